// The drawing check step by step: settings and layer roles, what the reading
// set aside, the cleaning of the cut items (curves, tiny and doubled lines),
// contours and open chains with the user's decisions, the outline checks
// (size, self-crossing, crossing one another), line layers and drawings
// inside holes; and the one-call reading of a drawing file into parts.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/paralel_dongu.h"
#include "core/text.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "parts/hucre_tablosu.h"
#include "parts/iki_kez_cizilen.h"
#include "parts/kesisim_izgarasi.h"
#include "parts/kopya_zincirleri.h"
#include "parts/kucuk_kosular.h"

namespace velmorak {

namespace {

// ------------------------------------------------------------- settings

std::string bicim(const char* kalip, double v) {
    char b[64];
    std::snprintf(b, sizeof b, kalip, v);
    return b;
}

// %g: at most six significant digits, no trailing zeros.
std::string G(double v) { return bicim("%g", v); }
std::string F2(double v) { return bicim("%.2f", v); }
// As %.3f writes it, without printf's exact decimal expansion (a drawing
// may have thousands of gaps named).
std::string F3(double v) {
    char b[64];
    const auto [son, hata] = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 3);
    return hata == std::errc() ? std::string(b, son) : bicim("%.3f", v);
}

double uc_mesafesi(const Nokta_listesi& p) {
    return std::hypot(p.back().x - p.front().x, p.back().y - p.front().y);
}

bool acik_mi(const Json& a, const char* anahtar) {
    auto it = a.find(anahtar);
    return it != a.end() && truthy(*it);
}

double sayi_ayar(const Json& a, const char* anahtar, double varsayilan) {
    auto it = a.find(anahtar);
    if (it == a.end()) return varsayilan;
    if (auto v = as_number(*it)) return *v;
    throw DegerHatasi(std::string("Ayar sayı olmalı: ") + anahtar);
}

std::string metin_ayar(const Json& a, const char* anahtar, const std::string& varsayilan) {
    auto it = a.find(anahtar);
    if (it == a.end()) return varsayilan;
    return it->is_string() ? it->get<std::string>() : std::string();
}

// The caller's settings as a map: an object, a list of [key, value] pairs,
// or nothing.
Json ayar_sozlugu(const Json& ayarlar) {
    if (ayarlar.is_null()) return Json::object();
    if (ayarlar.is_object()) return ayarlar;
    if (ayarlar.is_array()) {
        Json s = Json::object();
        for (const Json& c : ayarlar) {
            if (!c.is_array() || c.size() != 2 || !c[0].is_string())
                throw DegerHatasi("Analiz ayarları anahtar ve değer çiftleri olmalı");
            s[c[0].get<std::string>()] = c[1];
        }
        return s;
    }
    throw DegerHatasi("Analiz ayarları sözlük olmalı");
}

void kutu_boyu(const Nokta_listesi& p, double& w, double& h) {
    const Cizim_kutusu b = kutu(p);
    w = b[2] - b[0];
    h = b[3] - b[1];
}

std::shared_ptr<const Cizgi_kaydi> cizgi(Nokta_listesi pts, Oge_listesi uyeler) {
    return std::make_shared<const Cizgi_kaydi>(Cizgi_kaydi{std::move(pts), std::move(uyeler)});
}

// ------------------------------------------------------------- steps

// 1-2. The settings over the defaults, with every layer of the drawing in
// the layer map (the given role, else the layer's default). Layers are
// looked up through hash maps here and in rollere_ayir: a drawing may have
// tens of thousands of layers, and ordered_json finds and adds keys one by
// one, which made the check quadratic in the layer count.
Json ayarlari_kur(const Cizim& cizim, const Json& ayarlar) {
    Json a = alt_ayar(ayar_sozlugu(ayarlar), VARSAYILAN_AYARLAR);
    const Json verilen = a["katman_esleme"].is_object() ? a["katman_esleme"] : Json::object();
    Json esleme = Json::object();
    {
        std::unordered_map<std::string_view, const Json*> verilen_yer;
        for (const auto& [k, v] : verilen.get_ref<const Json::object_t&>()) verilen_yer.emplace(k, &v);
        Anahtarli ekle(esleme);
        for (const auto& k : cizim.katmanlar) {
            const auto it = verilen_yer.find(k);
            ekle.koy(k, it != verilen_yer.end() ? *it->second : Json(varsayilan_esleme(k)));
        }
    }
    a["katman_esleme"] = esleme;
    return a;
}

// 3-4. Entities the reader set aside.
void yok_sayilanlar(const Cizim& cizim, std::vector<Sorun>& sorunlar) {
    if (cizim.yok_sayilan.empty()) return;
    Tur_sayimi s = cizim.yok_sayilan;
    std::stable_sort(s.begin(), s.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string liste;
    for (const auto& [tur, kac] : s) liste += (liste.empty() ? "" : ", ") + tur + " ×" + std::to_string(kac);
    sorunlar.push_back({"bilgi", "Yok sayıldı", t_doldur("Kesim dışı varlıklar: {0}", {liste})});
}

// A file that ends before its end marker is not known to be the whole
// drawing: what was read of it may look like a part and be another one.
// Cut off inside a section it surely is not; without only the marker,
// whole sections (entities among them) may be gone.
void eksik_dosya(const Cizim& cizim, std::vector<Sorun>& sorunlar) {
    if (cizim.doc && cizim.doc->kesik)
        sorunlar.push_back({"hata", "Eksik dosya",
                            t("Dosya eksik: çizim bir bölümün ortasında bitiyor (dosya kesik). Okunan şekiller "
                              "dosyadakilerden eksik ya da farklı olabilir.")});
    else if (cizim.doc && cizim.doc->eof_eksik)
        sorunlar.push_back({"hata", "Eksik dosya",
                            t("Dosya eksik: bitiş işareti (EOF) yok, dosya kesilmiş olabilir. Okunan şekiller "
                              "dosyadakilerden eksik olabilir.")});
}

// A file the strict read refused was mended by the recovery read: lines
// it skipped shift or drop values, and the part may be another one.
// Said once, at the first damaged line; an error when an entity meant
// to be cut was among the mended ones. A file cut off says so above.
void hasarli_dosya(const Cizim& cizim, std::vector<Sorun>& sorunlar) {
    if (!cizim.doc || !cizim.doc->ilk_hasar || cizim.doc->kesik) return;
    const std::string kac = std::to_string(std::max<std::size_t>(cizim.doc->hasar_sayisi, 1));
    const std::string yer = std::to_string(*cizim.doc->ilk_hasar);
    const bool ikili = cizim.doc->ikili;
    if (cizim.hasarli_oge)
        sorunlar.push_back(
            {"hata", "Hasarlı dosya",
             t_doldur(ikili ? "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki bayt {1}); kesilecek bir "
                              "öğenin değerleri eksik ya da kaymış olabilir: {2}"
                            : "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki satır {1}); kesilecek bir "
                              "öğenin değerleri eksik ya da kaymış olabilir: {2}",
                      {kac, yer, cizim.hasarli_oge->varlik}),
             cizim.hasarli_oge->konum});
    else
        sorunlar.push_back(
            {"uyari", "Hasarlı dosya",
             t_doldur(ikili ? "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki bayt {1}). Okunan şekiller "
                              "dosyadakilerden farklı olabilir."
                            : "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki satır {1}). Okunan şekiller "
                              "dosyadakilerden farklı olabilir.",
                      {kac, yer})});
}

// A unit the header names but the reader cannot take: the drawing was
// read as millimetres, which an inch drawing is not.
void okunmayan_birim(const Cizim& cizim, const Json& a, std::vector<Sorun>& sorunlar) {
    if (cizim.doc && metin_ayar(a, "birim_modu", "Dosyadan") != "Metrik" &&
        metin_ayar(a, "birim_modu", "Dosyadan") != "İmparatorluk")
        if (const auto birim = _okunmayan_birim(*cizim.doc))
            sorunlar.push_back({"uyari", "Birim",
                                t_doldur("Çizimin birimi ($INSUNITS \"{0}\") alınamadı: çizim milimetre sayılarak "
                                         "okundu, ölçüleri denetleyin",
                                         {*birim})});
}

// Entities meant to be cut that reading could not take: one error per
// kind and reason, naming the first such entity.
void okunamayan_ogeler(const Cizim& cizim, std::vector<Sorun>& sorunlar) {
    struct Grup {
        const Okunamayan* ilk;
        std::size_t kac;
    };
    std::vector<Grup> gruplar;
    std::unordered_map<std::string, std::size_t> yer;
    for (const Okunamayan& o : cizim.okunamayanlar) {
        const auto [it, yeni] = yer.try_emplace(o.tur + '\n' + o.neden, gruplar.size());
        if (yeni) gruplar.push_back({&o, 1});
        else ++gruplar[it->second].kac;
    }
    for (const Grup& g : gruplar) {
        // the entity's name and the reason are our words too ("katman", "tutamaç")
        const std::string varlik = velmorak::t(g.ilk->varlik), neden = velmorak::t(g.ilk->neden);
        sorunlar.push_back({"hata", "Okunamayan öğe",
                            g.kac == 1 ? t_doldur("Kesilecek bir öğe okunamadı: {0} ({1})", {varlik, neden})
                                       : t_doldur("Kesilecek {0} öğe okunamadı ({1}); ilki: {2}",
                                                  {std::to_string(g.kac), neden, varlik}),
                            g.ilk->konum});
    }
}

// 5-6. The items checked, with text outlines when asked for: the drawing's
// own list unless text joins it (each copy of an item reaches into its
// count, a miss of the cache per item). Text goes to a layer of its own.
const Oge_listesi& metinle_ogeler(const Cizim& cizim, Json& a, Oge_listesi& metinli, std::vector<Sorun>& sorunlar) {
    if (!acik_mi(a, "metin_egri") || cizim.metinler.empty()) return cizim.ogeler;
    const Oge_listesi metin = _metin_ogeleri(cizim, "__METIN__");
    a["katman_esleme"]["__METIN__"] = a.contains("metin_katmani") ? a["metin_katmani"] : Json("İşaretle");
    metinli = cizim.ogeler;
    metinli.insert(metinli.end(), metin.begin(), metin.end());
    sorunlar.push_back({"bilgi", "Yazı",
                        t_doldur("{0} yazı eğriye çevrildi ({1} çizgi)",
                                 {std::to_string(cizim.metinler.size()), std::to_string(metin.size())})});
    return metinli;
}

// 7. The items by their layer's role. Items without points carry no
// geometry at all.
struct Roller {
    Oge_listesi kes, isaret, tabaka;
};
Roller rollere_ayir(const Oge_listesi& ogeler, const Json& roller, Analiz& an) {
    Roller r;
    std::unordered_map<std::string_view, const Json*> rol_yeri;
    for (const auto& [k, v] : roller.get_ref<const Json::object_t&>()) rol_yeri.emplace(k, &v);
    for (const auto& o : ogeler) {
        std::string_view rol = "Kes";
        if (auto it = rol_yeri.find(o->katman); it != rol_yeri.end())
            rol = it->second->is_string() ? std::string_view(it->second->get_ref<const std::string&>())
                                          : std::string_view();
        if (o->pts.empty()) {
            an.silinenler.push_back(o);
        } else if (rol == "Kes") {
            r.kes.push_back(o);
        } else if (rol == "İşaretle") {
            r.isaret.push_back(o);
        } else if (rol == "Tabaka") {
            r.tabaka.push_back(o);
        } else {
            an.silinenler.push_back(o);
        }
    }
    return r;
}

// 8. Circle recognition and smoothing, each item on its own, side by side
// (a setting of the wrong kind throws before any item, as it did at the
// first one).
void egrileri_iyilestir(const Json& a, Oge_listesi& kes) {
    if ((!acik_mi(a, "puruzsuz") && !acik_mi(a, "daire_tani")) || kes.empty()) return;
    const Iyilestirme_ayari iyi(a);
    paralel_dongu::her_biri(kes.size(), [&](std::size_t i) { kes[i] = _iyilestir(kes[i], iyi); }, nokta_sayisi(kes));
}

// The tiny closed pieces walked open (the rest as they are; empty where
// there is none): a closed piece leaves out its longest edge (the gap the
// reader closed a bit of three points over), wherever its points start: of
// edges equally long, the one ending at the lowest point.
Oge_listesi acik_haller(const Oge_listesi& kes, const std::vector<char>& kucuk) {
    Oge_listesi acik;
    for (std::size_t i = 0; i < kes.size(); ++i) {
        const Nokta_listesi& p = kes[i]->pts;
        if (!kucuk[i] || !kes[i]->kapali || p.size() < 3) continue;
        const std::size_t m = p.size();
        auto boy = [&](std::size_t j) { return std::hypot(p[(j + 1) % m].x - p[j].x, p[(j + 1) % m].y - p[j].y); };
        auto once = [](const Nokta& a, const Nokta& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
        std::size_t en = m - 1;
        for (std::size_t j = 0; j + 1 < m; ++j) {
            const double d = boy(j), e = boy(en);
            if (d > e + UZAKLIK_PAYI || (d >= e - UZAKLIK_PAYI && once(p[j + 1], p[(en + 1) % m]))) en = j;
        }
        if (en == m - 1) continue;
        if (acik.empty()) acik = kes;
        Nokta_listesi q(p.begin() + static_cast<long>(en + 1), p.end());
        q.insert(q.end(), p.begin(), p.begin() + static_cast<long>(en + 1));
        acik[i] = oge_yap(std::move(q), true, kes[i]->varlik, kes[i]->katman, kes[i]->sentetik);
    }
    return acik;
}

// A run's points in run order, each shared vertex once (ends a gap apart
// both: the line runs over the gap, the closing one too), its earliest
// piece and the widest gap it runs over (0: none).
struct Kosu_cizgisi {
    Nokta_listesi pts;
    std::size_t ilk_parca;
    double en_bosluk = 0.0;
};
Kosu_cizgisi kosu_cizgisi(const Kucuk_kosu& k, const Oge_listesi& parcalar) {
    Kosu_cizgisi c;
    c.ilk_parca = parcalar.size();
    for (std::size_t r = 0; r < k.parcalar.size(); ++r) {
        const auto [i, ters] = k.parcalar[r];
        const Nokta_listesi& p = parcalar[i]->pts;
        if (k.bosluktan[r] && !c.pts.empty()) {  // squared here, the root once below
            const Nokta &q = ters ? p.back() : p.front(), &o = c.pts.back();
            c.en_bosluk = std::max(c.en_bosluk, (q.x - o.x) * (q.x - o.x) + (q.y - o.y) * (q.y - o.y));
        }
        const std::size_t bas = c.pts.empty() || k.bosluktan[r] ? 0 : 1;
        if (ters)
            c.pts.insert(c.pts.end(), p.rbegin() + static_cast<long>(bas), p.rend());
        else
            c.pts.insert(c.pts.end(), p.begin() + static_cast<long>(bas), p.end());
        c.ilk_parca = std::min(c.ilk_parca, i);
    }
    c.en_bosluk = std::sqrt(c.en_bosluk);
    if (k.kapali && k.kapanis_bosluklu)
        c.en_bosluk = std::max(c.en_bosluk, uc_mesafesi(c.pts));
    else if (k.kapali)
        c.pts.pop_back();
    return c;
}

// The copies of lines kept (`kopyalar`, places in `parcalar`) as the lines
// they draw themselves: each run they make is one item of the program's
// making in their first piece's place, flagged as a copy like them, so a
// hole of chords drawn again is one copy removed and named once, not a
// copy a chord. Copies of copies (a line drawn several times over) make
// their runs in turn, a few layers at most; what makes no run stays a
// copy piece by piece.
void kopya_kosulari(const Oge_listesi& parcalar, std::vector<std::size_t> kopyalar, double bosluk, double cift_tol,
                    const Oge_listesi& kes, std::vector<OgeRef>& kosu_ogesi, std::vector<char>& kosuda,
                    std::vector<char>& kopya) {
    constexpr int KAT = 4;
    for (int kat = 0; kat < KAT && kopyalar.size() >= 2; ++kat) {
        Oge_listesi l;
        l.reserve(kopyalar.size());
        for (const std::size_t i : kopyalar) l.push_back(parcalar[i]);
        const Kucuk_parcalar kp = kucuk_kosular(l, std::vector<char>(l.size(), 1), bosluk, cift_tol);
        for (const Kucuk_kosu& k : kp.kosular) {
            Kosu_cizgisi c = kosu_cizgisi(k, l);
            const std::size_t ilk = kopyalar[c.ilk_parca];
            for (const auto& [j, ters] : k.parcalar) kosuda[kopyalar[j]] = 1;
            kosu_ogesi[ilk] = oge_yap(std::move(c.pts), k.kapali, nullptr, kes[ilk]->katman, true);
            kopya[ilk] = 1;
        }
        // the copies of these copies, for the next layer
        std::vector<std::size_t> kalan;
        for (std::size_t j = 0; j < kopyalar.size(); ++j)
            if (kp.asil[j] != KUCUK_YOK) kalan.push_back(kopyalar[j]);
        kopyalar = std::move(kalan);
    }
}

// 9. Lines too small to see, removed. Such an item goes only where it is a
// speck on its own: the tiny pieces of a run (a circle or a fillet a
// converter wrote as chords of a few hundredths) are judged as the one
// item they make, by their summed length (without its longest piece too,
// where the run hands on to no line that is not tiny) and their joint box,
// and a run that is not too small stays to be chained like any other item. A tiny
// piece the reader closed over the gap between its ends (a bit of three
// points) is judged as the open piece it was drawn as where its ends hand
// on to others. A piece drawn again (within the duplicate tolerance, see
// kucuk_kosular) over a piece of a run that stays is left for the
// duplicates (step 10) to remove as a copy: it is marked in the returned
// flags, one per item of `kes` as left; a copy of a speck goes with it. A
// run kept over gaps is named, one warning for each.
std::vector<char> kucuk_cizgileri_sil(const Json& a, Oge_listesi& kes, Analiz& an) {
    if (!acik_mi(a, "kucuk_sil")) return {};
    const double e = sayi_ayar(a, "kucuk_esik", 0.05);
    // A gap between chords as narrow as the duplicate tolerance is none (two
    // ends that near are one end to the duplicate search too), and never as
    // wide as half the threshold: specks that far apart are apart.
    // (Read here without a complaint: a setting of the wrong kind is the
    // duplicate step's to refuse, and only where it runs.)
    double cift_tol = 0.01;
    if (const auto it = a.find("cift_tol"); it != a.end())
        if (const auto v = as_number(*it)) cift_tol = *v;
    const double bosluk =
        (cift_tol > 0.0 && e > 0.0 ? std::min(cift_tol, e / 2) : 0.0) + UZAKLIK_PAYI;  // NaN: no gap
    const bool cift_sil = acik_mi(a, "cift_sil");
    std::vector<Cizim_kutusu> kutular(kes.size());
    paralel_dongu::her_biri(kes.size(), [&](std::size_t i) { kutular[i] = kutu(kes[i]->pts); }, nokta_sayisi(kes));
    // Just the threshold long is not too small, wherever the drawing lies:
    // far off, a length is known only to its coordinates' rounding.
    auto kucuk_mu = [&](double boy, const Cizim_kutusu& k) {
        const double uzak = std::max({std::abs(k[0]), std::abs(k[1]), std::abs(k[2]), std::abs(k[3])});
        const double sinir = e - UZAKLIK_PAYI - 8 * std::numeric_limits<double>::epsilon() * uzak;
        return boy < sinir || (k[2] - k[0] < sinir && k[3] - k[1] < sinir);
    };
    std::vector<char> kucuk(kes.size(), 0);
    std::size_t kucuk_say = 0;
    for (std::size_t i = 0; i < kes.size(); ++i) {
        kucuk[i] = kucuk_mu(kes[i]->uzunluk, kutular[i]);
        kucuk_say += kucuk[i];
    }
    if (kucuk_say == 0) return {};
    // A run not too small as one item stays as that item, its pieces' points
    // in run order (each shared vertex once), made by the program.
    std::vector<OgeRef> kosu_ogesi(kes.size());
    std::vector<char> kosuda(kes.size(), 0), kopya(kes.size(), 0);
    if (kucuk_say >= 2) {
        const Oge_listesi acik = acik_haller(kes, kucuk);
        const Oge_listesi& parcalar = acik.empty() ? kes : acik;
        const Kucuk_parcalar kp = kucuk_kosular(parcalar, kucuk, bosluk, cift_tol);
        for (const Kucuk_kosu& k : kp.kosular) {
            double boy = 0.0, en_uzun = 0.0;
            Cizim_kutusu t = kutular[k.parcalar.front().first];
            for (const auto& [i, ters] : k.parcalar) {
                const Cizim_kutusu& b = kutular[i];
                const Oge& o = *parcalar[i];
                // a closed piece walked open: its closing edge is no part of the run
                const double l = o.kapali ? o.uzunluk - std::hypot(o.pts.back().x - o.pts.front().x,
                                                                   o.pts.back().y - o.pts.front().y)
                                          : o.uzunluk;
                boy += l;
                en_uzun = std::max(en_uzun, l);
                t = {std::min(t[0], b[0]), std::min(t[1], b[1]), std::max(t[2], b[2]), std::max(t[3], b[3])};
            }
            // A line of tiny pieces on its own reaches past the threshold
            // without any one of them: two specks that touch are dust, not a
            // line (pieces that go on from another line are of it).
            if (kucuk_mu(boy, t) || (!k.cizgide && kucuk_mu(boy - en_uzun, t))) continue;
            Kosu_cizgisi c = kosu_cizgisi(k, parcalar);
            for (const auto& [i, ters] : k.parcalar) {
                kosuda[i] = 1;
                kucuk[i] = 0;
            }
            // A line the program made over gaps is named, as a chain closed
            // over a gap is: no contour of pieces that do not meet is made unsaid.
            if (c.en_bosluk > 0.0)
                an.sorunlar.push_back({"uyari", "Açıklık kapatıldı",
                                       t_doldur("{0} mm açıklık birleştirildi", {F3(c.en_bosluk)}), c.pts.front()});
            kosu_ogesi[c.ilk_parca] = oge_yap(std::move(c.pts), k.kapali, nullptr, kes[c.ilk_parca]->katman, true);
        }
        if (cift_sil) {
            std::vector<std::size_t> kopyalar;  // their places in `parcalar`
            for (std::size_t i = 0; i < kes.size(); ++i)
                if (kp.asil[i] != KUCUK_YOK && !kucuk[kp.asil[i]]) {
                    kopya[i] = 1;
                    kucuk[i] = 0;
                    kopyalar.push_back(i);
                }
            kopya_kosulari(parcalar, kopyalar, bosluk, cift_tol, kes, kosu_ogesi, kosuda, kopya);
        }
    }
    Oge_listesi kalan;
    std::vector<char> kalan_kopya;  // only where there are copies
    const bool kopyali = std::find(kopya.begin(), kopya.end(), 1) != kopya.end();
    std::size_t kac = 0;
    std::optional<Nokta> ilk;
    kalan.reserve(kes.size());
    for (std::size_t i = 0; i < kes.size(); ++i) {
        OgeRef& o = kes[i];
        if (kosu_ogesi[i]) {
            kalan.push_back(std::move(kosu_ogesi[i]));
            // a copy's run is a copy as one line (its first piece's flag)
            if (kopyali) kalan_kopya.push_back(kopya[i]);
        } else if (kosuda[i]) {
            continue;
        } else if (kucuk[i]) {
            if (!ilk) ilk = o->pts.front();
            ++kac;
            an.silinenler.push_back(std::move(o));
        } else {
            kalan.push_back(std::move(o));
            if (kopyali) kalan_kopya.push_back(kopya[i]);
        }
    }
    kes = std::move(kalan);
    if (kac > 0)
        an.sorunlar.push_back({"uyari", "Küçük çizgi",
                               t_doldur("{0} adet görünmeyecek kadar küçük çizgi silindi (< {1} mm)",
                                        {std::to_string(kac), G(e)}),
                               ilk});
    return kalan_kopya;
}

// 10. Duplicates removed, then collinear overlaps joined. An item is a
// duplicate where its ends (or box) and length lie within `cift_tol` of an
// earlier item's and its points within the base tolerance of that one's,
// and those points' of it (`Cift_arayici`). `kopya`: the tiny pieces step 9
// found drawn again over a run it kept (empty: none), one flag per item.
void cift_cizgileri_sil(const Json& a, Oge_listesi& kes, const std::vector<char>& kopya, Analiz& an) {
    if (!acik_mi(a, "cift_sil")) return;
    Cift_arayici arayici(sayi_ayar(a, "cift_tol", 0.01));
    Oge_listesi kalan;
    kalan.reserve(kes.size());
    for (std::size_t i = 0; i < kes.size(); ++i) {
        OgeRef& o = kes[i];
        if (!(i < kopya.size() && kopya[i]) && !arayici.cift_mi(o)) {
            kalan.push_back(std::move(o));
            continue;
        }
        an.sorunlar.push_back(
            {"uyari", "Çift çizgi", "Üst üste iki aynı çizgi — biri silindi", o->pts[o->pts.size() / 2]});
        an.silinenler.push_back(std::move(o));
    }
    BirlesimSonucu b = _cakisan_dogrulari_birlestir(kalan);
    kes = std::move(b.ogeler);
    for (const Nokta& k : b.konumlar)
        an.sorunlar.push_back({"uyari", "Çakışan çizgi", "Aynı doğru üzerinde üst üste binen çizgiler birleştirildi", k});
}

// 11-12. Chaining; closed items and closed chains become contours (a chain
// closed over a gap says so). Each closed item's contour reads the item's
// points. The open chains are returned.
std::vector<AcikZincir> konturlari_kur(const Json& a, Oge_listesi kes, Analiz& an) {
    Oge_listesi kapali, acik;
    for (auto& o : kes) (o->kapali ? kapali : acik).push_back(std::move(o));
    kes.clear();
    double tol = acik_mi(a, "yakin_birlestir") ? sayi_ayar(a, "birlestirme_tol", 0.2) : TEMEL_TOLERANS;
    tol = std::max(tol, TEMEL_TOLERANS);
    ZincirSonucu zincirler = _zincirle(acik, tol);
    an.konturlar.clear();
    an.konturlar.reserve(kapali.size() + zincirler.kapalilar.size());
    for (const OgeRef& o : kapali) an.konturlar.push_back(std::make_shared<const Kontur_kaydi>(o));
    // A gap of just the tolerance is touching, wherever the drawing lies.
    std::vector<char> bosluklar(zincirler.kapalilar.size(), 0);
    for (std::size_t z = 0; z < bosluklar.size(); ++z)
        bosluklar[z] = zincirler.kapalilar[z].bosluk > TEMEL_TOLERANS + UZAKLIK_PAYI;
    const std::vector<char> kopya = acik_mi(a, "cift_sil")
                                        ? kopya_zincirleri(kapali, zincirler.kapalilar, bosluklar,
                                                           sayi_ayar(a, "cift_tol", 0.01))
                                        : std::vector<char>(bosluklar.size(), 0);
    for (std::size_t zi = 0; zi < zincirler.kapalilar.size(); ++zi) {
        KapaliZincir& z = zincirler.kapalilar[zi];
        if (kopya[zi]) {
            an.sorunlar.push_back(
                {"uyari", "Çift çizgi", "Üst üste iki aynı çizgi — biri silindi", z.pts[z.pts.size() / 2]});
            an.silinenler.insert(an.silinenler.end(), z.uyeler.begin(), z.uyeler.end());
            continue;
        }
        const bool bosluklu = bosluklar[zi];
        bool duz = bosluklu;
        for (const auto& o : z.uyeler) duz = duz || o->sentetik;
        if (bosluklu)
            an.sorunlar.push_back({"uyari", "Açıklık kapatıldı",
                                   t_doldur("{0} mm açıklık birleştirildi", {F3(z.bosluk)}), z.pts.front()});
        an.konturlar.push_back(std::make_shared<const Kontur_kaydi>(std::move(z.pts), std::move(z.uyeler), duz));
    }
    return std::move(zincirler.aciklar);
}

// 13. Closed contours smaller than the threshold: removed or turned into
// marking, as set.
void kucuk_konturlar(const Json& a, Analiz& an) {
    const std::string kucuk_islem = metin_ayar(a, "kucuk_kontur_islem", "Bırak");
    if (kucuk_islem == "Bırak") return;
    const double esik = sayi_ayar(a, "kucuk_kontur_esik", 1.0);
    std::vector<KonturRef> kalan;
    std::size_t kac = 0;
    for (const auto& k : an.konturlar) {
        double w = 0, h = 0;
        kutu_boyu(k->pts, w, h);
        if (!(std::max(w, h) < esik)) {
            kalan.push_back(k);
            continue;
        }
        ++kac;
        if (kucuk_islem == "Sil") {
            an.silinenler.insert(an.silinenler.end(), k->uyeler.begin(), k->uyeler.end());
        } else {
            Nokta_listesi p = k->pts;
            p.push_back(p.front());
            an.isaretleme.push_back(cizgi(std::move(p), k->uyeler));
        }
    }
    an.konturlar = std::move(kalan);
    if (kac > 0)
        an.sorunlar.push_back({"uyari", "Küçük kontur",
                               t_doldur(kucuk_islem == "Sil" ? "{0} küçük kapalı kontur silindi (< {1} mm)"
                                                             : "{0} küçük kapalı kontur işaretlemeye çevrildi (< {1} mm)",
                                        {std::to_string(kac), G(esik)})});
}

// Second stage: the user's decisions on open chains (deleted, closed by
// force, else left open).
void acik_zincir_kararlari(std::vector<AcikZincir>& aciklar, const Kararlar& kararlar, Analiz& an) {
    const Anahtar_kumesi& kapat = kararlar.zorla_kapat;
    const Anahtar_kumesi& sil = kararlar.zincir_sil;
    for (auto& z : aciklar) {
        const KararAnahtari anahtar = _zincir_anahtari(z.pts);
        if (sil.count(anahtar)) {
            an.silinenler.insert(an.silinenler.end(), z.uyeler.begin(), z.uyeler.end());
            continue;
        }
        if (kapat.count(anahtar) && z.pts.size() > 2) {
            const double D = uc_mesafesi(z.pts);
            const Nokta ilk = z.pts.front();
            an.konturlar.push_back(std::make_shared<const Kontur_kaydi>(std::move(z.pts), std::move(z.uyeler), true));
            an.sorunlar.push_back({"uyari", "Zorla kapatıldı",
                                   t_doldur("Açık kontur uçları birleştirildi ({0} mm)", {F2(D)}), ilk, anahtar});
            continue;
        }
        an.aciklar.push_back(cizgi(std::move(z.pts), std::move(z.uyeler)));
    }
}

// Does the chain start inside one of the contours (of three corners or
// more), from either of its ends? A start on a contour's outline is judged
// as part building judges it (_acik_icinde_baslar).
bool kontur_icinde(const Analiz& an, const std::vector<Cizim_kutusu>& kutular, const Nokta_listesi& pts) {
    for (std::size_t i = 0; i < an.konturlar.size(); ++i)
        if (an.konturlar[i]->pts.size() > 2)
            for (const bool sondan : {false, true})
                if (_acik_icinde_baslar(pts, an.konturlar[i]->pts, kutular[i], sondan)) return true;
    return false;
}

// Inner open lines and open contours, as decided (where a line starts says
// whether it lies inside a contour): cut, marked, or an error asking for a
// decision.
void acik_cizgiler(const Kararlar& kararlar, const std::vector<Cizim_kutusu>& kontur_kutulari, Analiz& an) {
    const Anahtar_kumesi& kes_kume = kararlar.zincir_kes;
    const Anahtar_kumesi& isaret_kume = kararlar.zincir_isaret;
    an._acik_disla = Kimlik_kumesi{};
    std::vector<CizgiRef> tutulan;
    auto& sorunlar = an.sorunlar;
    for (const auto& c : an.aciklar) {
        const double D = uc_mesafesi(c->pts);
        const Nokta ilk = c->pts.front();
        const bool icte = kontur_icinde(an, kontur_kutulari, c->pts);
        const KararAnahtari anahtar = _zincir_anahtari(c->pts);
        if (icte && kes_kume.count(anahtar)) {
            tutulan.push_back(c);
            sorunlar.push_back({"uyari", "Açık çizgi (iç)",
                                t_doldur("Parça içinde kapanmayan çizgi (uçlar arası {0} mm) — KESİLECEK (açık çizgi)",
                                         {F2(D)}),
                                ilk, anahtar});
        } else if (icte && (isaret_kume.count(anahtar) || kararlar.ic_acik == "isaret")) {
            an.isaretleme.push_back(c);
            sorunlar.push_back({"uyari", "Açık çizgi (iç)",
                                t_doldur("Parça içinde kapanmayan çizgi (uçlar arası {0} mm) — işaretleme "
                                         "(markalama) olarak alınacak; Kes / Sil seçilebilir",
                                         {F2(D)}),
                                ilk, anahtar});
        } else if (icte) {
            auto yeni = cizgi(c->pts, c->uyeler);
            an._acik_disla->insert(yeni);
            tutulan.push_back(std::move(yeni));
            sorunlar.push_back({"hata", "Açık çizgi (iç)",
                                t_doldur("Parça içinde kapanmayan çizgi (uçlar arası {0} mm) — kesim katmanında, "
                                         "kapalı değil. İşaretleme / Kes / Sil / Zorla kapat seçin",
                                         {F2(D)}),
                                ilk, anahtar});
        } else {
            tutulan.push_back(c);
            sorunlar.push_back({"hata", "Açık kontur",
                                t_doldur("Kapanmayan kontur — uçlar arası {0} mm (Zorla kapat veya Sil)", {F2(D)}),
                                ilk, anahtar});
        }
    }
    an.aciklar = std::move(tutulan);
}

// An outline larger than nesting can place: it would pass as a part and
// stop the next automatic nest. The first one is named.
void cok_buyuk_parca(const std::vector<Cizim_kutusu>& kontur_kutulari, Analiz& an) {
    for (std::size_t i = 0; i < an.konturlar.size(); ++i) {
        const Cizim_kutusu& b = kontur_kutulari[i];
        const double w = b[2] - b[0], h = b[3] - b[1];
        if (w > AZAMI_PARCA_OLCUSU_MM || h > AZAMI_PARCA_OLCUSU_MM) {
            an.sorunlar.push_back({"hata", "Parça çok büyük",
                                   t_doldur("Kontur {0} × {1} mm: dizilebilecek en büyük ölçü {2} mm",
                                            {F2(w), F2(h), std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM))}),
                                   an.konturlar[i]->pts.front()});
            return;
        }
    }
}

// Self-intersection, each contour on its own; one that could not be judged
// within the bounds says so. An outline of many points is judged on its
// own first, its own loops side by side (inside the loop over the outlines
// they would run on one thread), then the rest side by side. Whichever
// fails first, the finding is the same. True when every contour is known
// not to cross itself.
bool kendini_kesenler(Analiz& an) {
    constexpr std::size_t COK_NOKTA = 2 * paralel_dongu::IS_PARCACIGI_BASINA;
    std::vector<std::optional<bool>> kesiyor(an.konturlar.size(), false);
    std::size_t kalan_nokta = 0;
    for (std::size_t i = 0; i < an.konturlar.size(); ++i) {
        const Nokta_listesi& p = an.konturlar[i]->pts;
        if (p.size() >= COK_NOKTA)
            kesiyor[i] = _kendini_kesiyor(p);
        else
            kalan_nokta += p.size();
    }
    paralel_dongu::her_biri(an.konturlar.size(), [&](std::size_t i) {
        const Nokta_listesi& p = an.konturlar[i]->pts;
        if (p.size() >= 4 && p.size() < COK_NOKTA) kesiyor[i] = _kendini_kesiyor(p);
    }, kalan_nokta);
    bool hic_kendini_kesmiyor = true;
    for (const auto& k : kesiyor) hic_kendini_kesmiyor = hic_kendini_kesmiyor && k.has_value() && !*k;
    for (std::size_t i = 0; i < an.konturlar.size(); ++i)
        if (!kesiyor[i])
            an.sorunlar.push_back({"uyari", "Kendini kesen",
                                   t_doldur("Kontur çok karmaşık ({0} nokta; kenarları birbirine değiyor): kendi "
                                            "kendini kesip kesmediği denetlenmedi",
                                            {std::to_string(an.konturlar[i]->pts.size())}),
                                   an.konturlar[i]->pts.front()});
        else if (*kesiyor[i])
            an.sorunlar.push_back(
                {"uyari", "Kendini kesen", t("Kontur kendi kendini kesiyor"), an.konturlar[i]->pts.front()});
    return hic_kendini_kesmiyor;
}

// Closed contours crossing each other: the nesting looks at one inner point
// of each, so a hole drawn across the outline would make two parts (the
// plate without its notch and a whole disc). The user decides; touching
// and nesting contours are no finding. Contours known apart (and none
// crossing itself) are marked so for the parts' building.
void kesisen_konturlar_bul(bool hic_kendini_kesmiyor, Analiz& an) {
    auto& sorunlar = an.sorunlar;
    const Kesismeler ks = kesisen_konturlar(an.konturlar);
    if (ks.hic_degmiyor && hic_kendini_kesmiyor) an._ayrik = Kimlik_kumesi(an.konturlar.begin(), an.konturlar.end());
    an._kesisme_denetlenmedi = ks.eksik;
    for (const auto& [a, b] : ks.kesisenler) an._kesisenler.emplace_back(an.konturlar[a], an.konturlar[b]);
    for (const auto& d : ks.degenler) an._degenler.push_back({an.konturlar[d.kucuk], an.konturlar[d.buyuk], d.icinde});
    for (const Kesisme& k : ks.ust_ustler)
        sorunlar.push_back({"uyari", "Üst üste kontur",
                            t("İki kapalı kontur üst üste, birbirine değiyor (aynı kontur iki kez çizilmiş "
                              "olabilir): aralarındaki ince şerit parça olarak çıkar"),
                            k.yer});
    if (ks.ust_uste_daha > 0)
        sorunlar.push_back({"uyari", "Üst üste kontur",
                            t_doldur("{0} kontur çifti daha üst üste", {std::to_string(ks.ust_uste_daha)})});
    for (const Kesisme& k : ks.ilkler)
        sorunlar.push_back({"uyari", "Kesişen konturlar",
                            t("İki kapalı kontur birbirini kesiyor: parçalar çizimdekinden farklı çıkabilir"), k.yer});
    // Past the work budget: the pairs left are counted as pairs whose
    // outlines meet; with none counted the finding says only that the
    // rest was not looked at.
    const std::size_t kalan = ks.daha + ks.bakilmayan;
    if (ks.eksik && kalan > 0)
        sorunlar.push_back({"uyari", "Kesişen konturlar",
                            t_doldur("En az {0} kontur çifti daha birbirine değiyor ya da birbirini kesiyor; "
                                     "kesişme çok fazla, gerisi denetlenmedi",
                                     {std::to_string(kalan)})});
    else if (ks.eksik)
        sorunlar.push_back({"uyari", "Kesişen konturlar", t("Kesişme çok fazla: konturların geri kalanı denetlenmedi")});
    else if (ks.daha > 0)
        sorunlar.push_back({"uyari", "Kesişen konturlar",
                            t_doldur("{0} kontur çifti daha birbirini kesiyor", {std::to_string(ks.daha)})});
}

// Film and marking items: closed items and closed chains as closed lines
// (first point repeated), then the open chains.
void cizgileri_topla(const Oge_listesi& ogeler, std::vector<CizgiRef>& hedef) {
    Oge_listesi acik;
    for (const auto& o : ogeler)
        if (!o->kapali) acik.push_back(o);
    const ZincirSonucu z = _zincirle(acik, TEMEL_TOLERANS);
    for (const auto& o : ogeler) {
        if (!o->kapali) continue;
        Nokta_listesi p = o->pts;
        p.push_back(p.front());
        hedef.push_back(cizgi(std::move(p), {o}));
    }
    for (const auto& k : z.kapalilar) {
        Nokta_listesi p = k.pts;
        p.push_back(p.front());
        hedef.push_back(cizgi(std::move(p), k.uyeler));
    }
    for (const auto& a : z.aciklar) hedef.push_back(cizgi(a.pts, a.uyeler));
}

// Film-removal and marking lines.
void cizgi_katmanlari(const Roller& r, Analiz& an) {
    if (!r.tabaka.empty()) {
        cizgileri_topla(r.tabaka, an.tabaka);
        an.sorunlar.push_back({"bilgi", "Tabaka",
                               t_doldur("{0} tabaka kaldırma çizgisi (kesimden önce yakılır)",
                                        {std::to_string(an.tabaka.size())})});
    }
    if (!r.isaret.empty()) {
        cizgileri_topla(r.isaret, an.isaretleme);
        an.sorunlar.push_back({"bilgi", "İşaretleme",
                               t_doldur("{0} işaretleme çizgisi (kesilmez, markalanır)",
                                        {std::to_string(an.isaretleme.size())})});
    }
}

// Drawings inside holes: the cut set plus the undecided inner lines.
void delik_icleri(const Json& a, const Kararlar& kararlar, Analiz& an) {
    Anahtar_kumesi delik_kes = kararlar.zincir_kes;
    for (const auto& c : an.aciklar)
        if (disli_mi(an._acik_disla, c)) delik_kes.insert(_zincir_anahtari(c->pts));
    _delik_ici(an, a, kararlar.zincir_sil, kararlar.delik_birak, delik_kes);
}

// An outermost outline the frame rule took for a frame drawn about the
// parts (a sheet's edge, a drawing's border) is not cut, and what it holds
// is cut as parts of their own: said, with its size, at the frame's first
// point, so that a plate the rule took so is seen before the job is cut.
// A warning, since it was done on the user's behalf; the rule "Parça"
// cuts it.
void dis_cerceveler(Analiz& an) {
    if (!an._hiyerarsi_kaydi) return;
    const Hiyerarsi& h = an._hiyerarsi_kaydi->h;
    for (const std::size_t c : h.cerceveler) {
        const Nokta_listesi& p = h.konturlar[c]->pts;
        double w = 0, hy = 0;
        kutu_boyu(p, w, hy);
        an.sorunlar.push_back({"uyari", "Dış çerçeve",
                               t_doldur("Dış çerçeve kesilmeyecek: {0} × {1} mm kontur, parçaların çevresine "
                                        "çizilmiş çerçeve sayıldı; içindekiler ayrı parça olarak kesilecek. "
                                        "Levhaysa dış çerçeve için 'Parça' seçin",
                                        {F2(w), F2(hy)}),
                               p.front()});
    }
}

// Closed contours there are, but none with the area a part needs (a 100 mm
// outline a millionth of a millimetre wide): the drawing gives no part, as
// one without contours. The first point of the first, where there is one.
std::optional<Nokta> alansiz_konturlar(const std::vector<KonturRef>& konturlar) {
    if (konturlar.empty()) return std::nullopt;
    for (const auto& k : konturlar)
        if (_kontur_alanli(k->pts, _kontur_alani(k->pts))) return std::nullopt;
    const Nokta_listesi& p = konturlar.front()->pts;
    return p.empty() ? Nokta{0, 0} : p.front();
}

// Of the first few area-less contours, the first that crosses itself: its
// loops turn opposite ways and their areas cancel (a bow tie), however
// wide they are.
const Kontur_kaydi* kendini_kesen_alansiz(const std::vector<KonturRef>& konturlar) {
    constexpr std::size_t BAKILAN = 64;
    for (std::size_t i = 0; i < konturlar.size() && i < BAKILAN; ++i)
        if (konturlar[i]->pts.size() >= 4 && _kendini_kesiyor(konturlar[i]->pts).value_or(false))
            return konturlar[i].get();
    return nullptr;
}

// A drawing that gives no part: no closed contours, or none with the area
// a part needs, said for what they are: too thin, or crossing themselves.
void parca_yok(Analiz& an) {
    if (an.konturlar.empty()) {
        an.sorunlar.push_back({"hata", "Parça yok", t("Kapalı kontur bulunamadı")});
    } else if (const std::optional<Nokta> yer = alansiz_konturlar(an.konturlar)) {
        if (const Kontur_kaydi* k = kendini_kesen_alansiz(an.konturlar))
            an.sorunlar.push_back({"hata", "Parça yok",
                                   t("Kapalı kontur kendi kendini kesiyor ve iki yana dönen halkalarının alanları "
                                     "birbirini götürüyor: parça çıkmaz"),
                                   k->pts.front()});
        else
            an.sorunlar.push_back(
                {"hata", "Parça yok", t("Kapalı konturların hiçbirinin alanı yok (çok ince): parça çıkmaz"), *yer});
    }
}

}  // namespace

// ------------------------------------------------------------------ check

Analiz analiz_et(const Cizim& cizim, const Json& ayarlar, const Kararlar& kararlar) {
    return analiz_et(std::make_shared<const Cizim>(cizim), ayarlar, kararlar);
}

Analiz analiz_et(std::shared_ptr<const Cizim> cizim_ref, const Json& ayarlar, const Kararlar& kararlar) {
    if (!cizim_ref) throw DegerHatasi("Analiz edilecek çizim yok");
    const Cizim& cizim = *cizim_ref;
    // First stage: preparation and repairs.
    Json a = ayarlari_kur(cizim, ayarlar);
    Analiz an(cizim_ref, a);
    yok_sayilanlar(cizim, an.sorunlar);
    eksik_dosya(cizim, an.sorunlar);
    hasarli_dosya(cizim, an.sorunlar);
    okunmayan_birim(cizim, a, an.sorunlar);
    okunamayan_ogeler(cizim, an.sorunlar);
    Oge_listesi metinli;
    const Oge_listesi& ogeler = metinle_ogeler(cizim, a, metinli, an.sorunlar);
    an.ayarlar["katman_esleme"] = a["katman_esleme"];
    Roller roller = rollere_ayir(ogeler, a["katman_esleme"], an);
    egrileri_iyilestir(a, roller.kes);
    const std::vector<char> kopya = kucuk_cizgileri_sil(a, roller.kes, an);
    cift_cizgileri_sil(a, roller.kes, kopya, an);
    std::vector<AcikZincir> aciklar = konturlari_kur(a, std::move(roller.kes), an);
    kucuk_konturlar(a, an);
    tekrar_gecen_konturlar(an);
    iki_kez_cizilen_konturlar(an);
    // Second stage: decisions on open chains, then the outlines' checks.
    acik_zincir_kararlari(aciklar, kararlar, an);
    std::vector<Cizim_kutusu> kontur_kutulari(an.konturlar.size());
    paralel_dongu::her_biri(
        an.konturlar.size(), [&](std::size_t i) { kontur_kutulari[i] = kutu(an.konturlar[i]->pts); },
        nokta_sayisi(an.konturlar));
    acik_cizgiler(kararlar, kontur_kutulari, an);
    cok_buyuk_parca(kontur_kutulari, an);
    const bool hic_kendini_kesmiyor = kendini_kesenler(an);
    kesisen_konturlar_bul(hic_kendini_kesmiyor, an);
    yakin_konturlar(an, kontur_kutulari);
    cizgi_katmanlari(roller, an);
    delik_icleri(a, kararlar, an);
    dis_cerceveler(an);
    parca_yok(an);
    return an;
}

// ---------------------------------------------------------- one-call reading

Dosya_okuma dosyayi_oku(const std::string& yol, const Json& ayarlar) {
    std::optional<std::string> birim_modu;
    const Json s = ayar_sozlugu(ayarlar);
    if (auto it = s.find("birim_modu"); it != s.end() && it->is_string()) birim_modu = it->get<std::string>();
    auto cizim = std::make_shared<const Cizim>(cizim_oku(yol, birim_modu));
    Analiz an = analiz_et(cizim, ayarlar);
    auto parcalar = an.parcalar();
    return {std::move(parcalar), std::move(an)};
}

Parca_okuma dxf_oku(const std::string& dosya_yolu, const Json& ayarlar) {
    Dosya_okuma o = dosyayi_oku(dosya_yolu, ayarlar);
    if (o.parcalar->empty()) {
        std::string hatalar;
        for (const auto& s : o.analiz.sorunlar)
            if (s.seviye == "hata") hatalar += (hatalar.empty() ? "" : "; ") + s.mesaj;
        throw DegerHatasi(hatalar.empty() ? "Dosyada parça bulunamadı." : hatalar);
    }
    const std::string ad = taban_ad(dosya_yolu);
    std::vector<std::string> uyarilar;
    for (const auto& s : o.analiz.sorunlar)
        if (s.seviye != "bilgi") uyarilar.push_back(ad + ": " + s.mesaj);
    return {std::move(o.parcalar), std::move(uyarilar)};
}

}  // namespace velmorak
