// The drawing check step by step: settings and layer roles, what the reading
// set aside, the cleaning of the cut items (curves, tiny and doubled lines),
// contours and open chains with the user's decisions, the outline checks
// (size, self-crossing, crossing one another), line layers and drawings
// inside holes; and the one-call reading of a drawing file into parts.
#include <algorithm>
#include <array>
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
std::string F3(double v) { return bicim("%.3f", v); }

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

// A run of tiny pieces: each piece and whether it is walked from its last
// point to its first; closed when the last hands on to the first.
struct Kucuk_kosu {
    std::vector<std::pair<std::size_t, bool>> parcalar;
    // whether a gap lies before each piece (after the last: the closing one)
    std::vector<char> bosluktan;
    bool kapali = false, kapanis_bosluklu = false;
};

// The runs of the tiny pieces `aday`, and the pieces drawn again.
struct Kucuk_parcalar {
    std::vector<Kucuk_kosu> kosular;
    // The earlier piece each one repeats (its ends the same points, either
    // way round, and its points alike); YOK for a piece drawn once.
    std::vector<std::size_t> asil;
};

constexpr std::size_t YOK = std::numeric_limits<std::size_t>::max();

// The runs of the tiny pieces `aday` (of two pieces or more). Two pieces
// are of one run where an end of each lies at one point with no third end
// there, as the pieces of a line drawn as many chords hand on to each
// other at shared vertices, whatever their layers (all are cut). "One
// point" is to the coordinates' rounding. A piece whose two ends are the
// same points as an earlier piece's (either way round) and whose points are
// that one's is a copy of it, as a drawing exported twice holds every
// chord again: the copy is set aside before the runs are sought, so the
// line is found once. An end with no other end at its point meets the one
// free end of another piece lying within `bosluk` of it with no third
// there, as a converter's chords that miss each other by a few microns do;
// a run keeps such a gap only where it closes on itself or leads from the
// end of a line that is not tiny to another's (a fillet between two
// sides): taken on any open run, a gap would tie specks lying by chance
// near one another into lines. A piece of no length is a point, not a
// piece of a line: it joins nothing and parts nothing. A piece meets at
// most one other at each end, so a run is a line or a loop. Ends are filed
// in cells of the rounding, and the free ones again in cells of the gap; a
// cell holding more than a few is too crowded to tell which meets which
// (specks of dust): its ends meet none, so no end looks at more than some
// hundred others.
Kucuk_parcalar kucuk_kosular(const Oge_listesi& kes, const std::vector<char>& aday, double bosluk) {
    const std::size_t n = kes.size();
    auto uzak = [](const Nokta& a, const Nokta& b) { return std::hypot(a.x - b.x, a.y - b.y); };
    auto katilir = [&](std::size_t i) {
        if (!aday[i] || kes[i]->pts.size() < 2) return false;
        const Nokta &a = kes[i]->pts.front(), &b = kes[i]->pts.back();
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) > UZAKLIK_PAYI * UZAKLIK_PAYI;
    };
    Kucuk_parcalar sonuc;
    sonuc.asil.assign(n, YOK);
    double buyuk = 0.0;
    std::size_t katilan = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (katilir(i)) {
            ++katilan;
            for (const Nokta* p : {&kes[i]->pts.front(), &kes[i]->pts.back()})
                buyuk = std::max({buyuk, std::abs(p->x), std::abs(p->y)});
        }
    if (katilan < 2) return sonuc;
    const double pay = 1e-6 + 8 * std::numeric_limits<double>::epsilon() * buyuk;
    struct Uc {
        std::array<std::int64_t, 2> hucre;
        Nokta p;
        std::size_t uc;  // 2 * item + (0: its first point, 1: its last)
    };
    struct Hucre {
        std::size_t bas, son;  // the cell's ends: uclar[bas, son)
    };
    auto ayni_hucre = [](const Uc& a, const Uc& b) { return a.hucre[0] == b.hucre[0] && a.hucre[1] == b.hucre[1]; };
    // Ends filed in cells of side `s`, by cell and in a cell by item.
    auto dosyala = [&](std::vector<Uc>& uclar, double s, Hucre_tablosu<2, Hucre>& hucreler) {
        for (Uc& u : uclar) u.hucre = {hucre_no(std::floor(u.p.x / s)), hucre_no(std::floor(u.p.y / s))};
        // number by number: the arrays' own comparisons call memcmp
        std::sort(uclar.begin(), uclar.end(), [](const Uc& a, const Uc& b) {
            if (a.hucre[0] != b.hucre[0]) return a.hucre[0] < b.hucre[0];
            if (a.hucre[1] != b.hucre[1]) return a.hucre[1] < b.hucre[1];
            return a.uc < b.uc;
        });
        hucreler.ayir(uclar.size());
        for (std::size_t b = 0, e = 0; b < uclar.size(); b = e) {
            while (e < uclar.size() && ayni_hucre(uclar[e], uclar[b])) ++e;
            hucreler.ekle(uclar[b].hucre) = {b, e};
        }
    };
    std::vector<Uc> uclar;
    uclar.reserve(2 * katilan);
    for (std::size_t i = 0; i < n; ++i)
        if (katilir(i)) {
            uclar.push_back({{}, kes[i]->pts.front(), 2 * i});
            uclar.push_back({{}, kes[i]->pts.back(), 2 * i + 1});
        }
    // Cells as wide as the rounding: what lies at a point is in its cell or
    // one beside it.
    Hucre_tablosu<2, Hucre> hucreler;
    dosyala(uclar, pay, hucreler);
    std::vector<std::size_t> yer(2 * n, YOK);  // each item end's place in uclar
    for (std::size_t k = 0; k < uclar.size(); ++k) yer[uclar[k].uc] = k;
    // Each end's ends of other pieces at its point, a few at most: an end
    // among more, or in a cell of many, is crowded and meets none.
    constexpr std::size_t YAKIN = 8, KALABALIK = 16;
    std::vector<std::uint32_t> yakin_bas(uclar.size() + 1, 0), yakinlar;
    std::vector<char> kalabalik(uclar.size(), 0);
    for (std::size_t b = 0, e = 0; b < uclar.size(); b = e) {
        while (e < uclar.size() && ayni_hucre(uclar[e], uclar[b])) ++e;
        for (std::size_t k = b; k < e; ++k) {
            yakin_bas[k] = static_cast<std::uint32_t>(yakinlar.size());
            if (e - b >= KALABALIK) {
                kalabalik[k] = 1;
                continue;
            }
            const Uc& u = uclar[k];
            std::size_t kac = 0;
            for (std::int64_t dx = -1; dx <= 1 && kac <= YAKIN; ++dx)
                for (std::int64_t dy = -1; dy <= 1 && kac <= YAKIN; ++dy) {
                    const Hucre* h = hucreler.bul({u.hucre[0] + dx, u.hucre[1] + dy});
                    if (!h) continue;
                    for (std::size_t j = h->bas; j < h->son && kac <= YAKIN; ++j)
                        if (uclar[j].uc / 2 != u.uc / 2 && uzak(uclar[j].p, u.p) <= pay) {
                            if (++kac <= YAKIN) yakinlar.push_back(static_cast<std::uint32_t>(j));
                        }
                }
            kalabalik[k] = kac > YAKIN;
        }
    }
    yakin_bas[uclar.size()] = static_cast<std::uint32_t>(yakinlar.size());
    // Copies: a piece whose first end lies at an end of an earlier piece
    // drawn once, its last end at that one's other end, its points alike;
    // a copy of the earliest such.
    if (!yakinlar.empty())
        for (std::size_t i = 0; i < n; ++i) {
            if (!katilir(i)) continue;
            const Oge& o = *kes[i];
            const std::size_t k = yer[2 * i];
            for (std::uint32_t m = yakin_bas[k]; m < yakin_bas[k + 1]; ++m) {
                const Uc& v = uclar[yakinlar[m]];
                const std::size_t j = v.uc / 2;
                if (j >= i || sonuc.asil[j] != YOK || (sonuc.asil[i] != YOK && sonuc.asil[i] < j)) continue;
                const Oge& a = *kes[j];
                const Nokta& diger = (v.uc & 1) != 0 ? a.pts.front() : a.pts.back();
                if (uzak(o.pts.back(), diger) > pay || a.kapali != o.kapali ||
                    std::abs(a.uzunluk - o.uzunluk) > pay * static_cast<double>(o.pts.size() + a.pts.size()))
                    continue;
                if ((o.pts.size() == 2 && a.pts.size() == 2) || ayni_cizgi(a, o)) sonuc.asil[i] = j;
            }
        }
    auto sayilir = [&](const Uc& v) { return sonuc.asil[v.uc / 2] == YOK; };
    // The one end of a piece drawn once at each end's point; YOK for none
    // or more. `serbest`: no other end there at all.
    std::vector<std::size_t> tek(uclar.size(), YOK);
    std::vector<char> serbest(uclar.size(), 0), bosluklu(uclar.size(), 0);
    for (std::size_t k = 0; k < uclar.size(); ++k) {
        if (kalabalik[k] || !sayilir(uclar[k])) continue;
        std::size_t bulunan = YOK, kac = 0;
        for (std::uint32_t m = yakin_bas[k]; m < yakin_bas[k + 1]; ++m)
            if (sayilir(uclar[yakinlar[m]])) {
                bulunan = yakinlar[m];
                ++kac;
            }
        if (kac == 1) tek[k] = bulunan;
        serbest[k] = kac == 0;
    }
    // The free ends, in cells of the gap: each meets the one free end of
    // another piece within it, where its cell and those about it are not
    // crowded.
    if (bosluk > pay) {
        // Filed by counting, not sorted: a cell's order is of no matter here,
        // and a cloud of dust has hundreds of thousands of free ends.
        Hucre_tablosu<2, std::uint32_t> kaba;  // each cell's number, plus one
        std::vector<std::array<std::int64_t, 2>> kaba_hucre(uclar.size());
        std::vector<std::uint32_t> say;
        std::size_t serbest_say = 0;
        for (std::size_t k = 0; k < uclar.size(); ++k)
            if (serbest[k]) {
                const Nokta& p = uclar[k].p;
                kaba_hucre[k] = {hucre_no(std::floor(p.x / bosluk)), hucre_no(std::floor(p.y / bosluk))};
                std::uint32_t& c = kaba.ekle(kaba_hucre[k]);
                if (c == 0) {
                    say.push_back(0);
                    c = static_cast<std::uint32_t>(say.size());
                }
                ++say[c - 1];
                ++serbest_say;
            }
        std::vector<std::uint32_t> bas(say.size() + 1, 0);
        for (std::size_t c = 0; c < say.size(); ++c) bas[c + 1] = bas[c] + say[c];
        std::vector<std::uint32_t> sira(serbest_say), dolan(bas.begin(), bas.end() - 1);
        for (std::size_t k = 0; k < uclar.size(); ++k)
            if (serbest[k]) sira[dolan[*kaba.bul(kaba_hucre[k]) - 1]++] = static_cast<std::uint32_t>(k);
        constexpr std::size_t KALABALIK_BOSLUK = 8;
        for (std::size_t k = 0; k < uclar.size(); ++k) {
            if (!serbest[k]) continue;
            const Uc& u = uclar[k];
            std::size_t bulunan = YOK, kac = 0;
            const std::array<std::int64_t, 2>& h0 = kaba_hucre[k];
            for (int t = 0; t < 9 && kac < 2; ++t) {
                // the cell itself first (in a crowded one nothing more is asked), then the eight about it
                const int q = t == 0 ? 4 : (t <= 4 ? t - 1 : t);
                const std::uint32_t* c = kaba.bul({h0[0] + q / 3 - 1, h0[1] + q % 3 - 1});
                if (!c) continue;
                const std::uint32_t b = bas[*c - 1], e = bas[*c];
                if (e - b > KALABALIK_BOSLUK) {
                    kac = 2;
                    break;
                }
                for (std::uint32_t j = b; j < e && kac < 2; ++j) {
                    const Uc& v = uclar[sira[j]];
                    if (v.uc / 2 != u.uc / 2 && uzak(v.p, u.p) <= bosluk) {
                        bulunan = sira[j];
                        ++kac;
                    }
                }
            }
            if (kac == 1) {
                tek[k] = bulunan;
                bosluklu[k] = 1;
            }
        }
    }
    // Each item end's partner end, and whether a gap parts them.
    std::vector<std::size_t> es(2 * n, YOK);
    std::vector<char> es_bosluklu(2 * n, 0);
    for (std::size_t k = 0; k < uclar.size(); ++k) {
        const std::size_t m = tek[k];
        if (m == YOK || tek[m] != k) continue;
        es[uclar[k].uc] = uclar[m].uc;
        es_bosluklu[uclar[k].uc] = bosluklu[k] || bosluklu[m];
    }
    auto kosulari_bul = [&] {
        std::vector<Kucuk_kosu> kosular;
        std::vector<char> gorulen(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            if (gorulen[i] || sonuc.asil[i] != YOK || (es[2 * i] == YOK && es[2 * i + 1] == YOK)) continue;
            // Back from i's first point to the run's start (i itself on a loop).
            Kucuk_kosu k;
            std::size_t giris = 2 * i;
            for (std::size_t u = 2 * i, adim = 0; es[u] != YOK && adim <= n; ++adim) {
                const std::size_t v = es[u];
                if (v / 2 == i) {
                    k.kapali = true;
                    giris = 2 * i;
                    break;
                }
                giris = u = v ^ 1;
            }
            for (std::size_t u = giris, onceki = YOK;;) {
                const std::size_t oge = u / 2;
                k.parcalar.emplace_back(oge, (u & 1) != 0);
                k.bosluktan.push_back(onceki != YOK && es_bosluklu[onceki]);
                gorulen[oge] = 1;
                const std::size_t v = es[u ^ 1];
                if (v == YOK || gorulen[v / 2]) {
                    k.kapanis_bosluklu = k.kapali && es_bosluklu[u ^ 1];
                    break;
                }
                onceki = u ^ 1;
                u = v;
            }
            kosular.push_back(std::move(k));
        }
        return kosular;
    };
    std::vector<Kucuk_kosu> kosular = kosulari_bul();
    // An open run keeps its gaps only from the end of a line to the end of
    // another (a fillet's chords between two sides): else it falls into the
    // runs its pieces make where they meet at one point.
    auto bosluklu_mu = [&](const Kucuk_kosu& k) {
        return std::any_of(k.bosluktan.begin(), k.bosluktan.end(), [](char c) { return c != 0; });
    };
    auto giris = [&](const std::pair<std::size_t, bool>& p) -> const Nokta& {
        return p.second ? kes[p.first]->pts.back() : kes[p.first]->pts.front();
    };
    auto cikis = [&](const std::pair<std::size_t, bool>& p) -> const Nokta& {
        return p.second ? kes[p.first]->pts.front() : kes[p.first]->pts.back();
    };
    std::vector<Uc> cizgi_uclari;
    Hucre_tablosu<2, Hucre> cizgi_hucreleri;
    bool cizgiler_dosyalandi = false;
    auto cizgiye_varir = [&](const Nokta& p) {
        if (!cizgiler_dosyalandi) {
            cizgiler_dosyalandi = true;
            for (std::size_t i = 0; i < n; ++i)
                if (!aday[i] && !kes[i]->kapali && !kes[i]->pts.empty()) {
                    cizgi_uclari.push_back({{}, kes[i]->pts.front(), 2 * i});
                    cizgi_uclari.push_back({{}, kes[i]->pts.back(), 2 * i + 1});
                }
            dosyala(cizgi_uclari, std::max(bosluk, pay), cizgi_hucreleri);
        }
        // Of many ends about the point only the first few are measured.
        const double s = std::max(bosluk, pay);
        const std::array<std::int64_t, 2> h{hucre_no(std::floor(p.x / s)), hucre_no(std::floor(p.y / s))};
        std::size_t bakilan = 0;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                if (const Hucre* c = cizgi_hucreleri.bul({h[0] + dx, h[1] + dy}))
                    for (std::size_t j = c->bas; j < c->son && bakilan < 64; ++j, ++bakilan)
                        if (uzak(cizgi_uclari[j].p, p) <= s) return true;
        return false;
    };
    bool kesildi = false;
    for (const Kucuk_kosu& k : kosular) {
        if (k.kapali || !bosluklu_mu(k)) continue;
        if (cizgiye_varir(giris(k.parcalar.front())) && cizgiye_varir(cikis(k.parcalar.back()))) continue;
        for (const auto& [i, ters] : k.parcalar)
            for (const std::size_t u : {2 * i, 2 * i + 1})
                if (es[u] != YOK && (es_bosluklu[u] || es_bosluklu[es[u]])) {
                    es[es[u]] = YOK;
                    es[u] = YOK;
                    kesildi = true;
                }
    }
    sonuc.kosular = kesildi ? kosulari_bul() : std::move(kosular);
    return sonuc;
}

// 9. Lines too small to see, removed. Such an item goes only where it is a
// speck on its own: the tiny pieces of a run (a circle or a fillet a
// converter wrote as chords of a few hundredths) are judged as the one
// item they make, by their summed length and their joint box, and a run
// that is not too small stays to be chained like any other item. A tiny
// piece the reader closed over the gap between its ends (a bit of three
// points) is judged as the open piece it was drawn as where its ends hand
// on to others. A piece drawn again over a piece of a run that stays is
// left for the duplicates (step 10) to remove as a copy: it is marked in
// the returned flags, one per item of `kes` as left; a copy of a speck goes
// with it.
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
    // A run not too small as one item stays as that item, its pieces' points
    // in run order (each shared vertex once), made by the program.
    std::vector<OgeRef> kosu_ogesi(kes.size());
    std::vector<char> kosuda(kes.size(), 0), kopya(kes.size(), 0);
    if (kucuk_say >= 2) {
        // A closed piece, walked open, leaves out its longest edge (the gap the
        // reader closed a bit of three points over), wherever its points
        // start: of edges equally long, the one ending at the lowest point.
        Oge_listesi acik_haller;
        for (std::size_t i = 0; i < kes.size(); ++i) {
            const Nokta_listesi& p = kes[i]->pts;
            if (!kucuk[i] || !kes[i]->kapali || p.size() < 3) continue;
            const std::size_t m = p.size();
            auto boy = [&](std::size_t j) { return std::hypot(p[(j + 1) % m].x - p[j].x, p[(j + 1) % m].y - p[j].y); };
            auto once = [](const Nokta& a, const Nokta& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
            std::size_t en = m - 1;
            for (std::size_t j = 0; j + 1 < m; ++j) {
                const double d = boy(j), e_ = boy(en);
                if (d > e_ + UZAKLIK_PAYI || (d >= e_ - UZAKLIK_PAYI && once(p[j + 1], p[(en + 1) % m]))) en = j;
            }
            if (en == m - 1) continue;
            if (acik_haller.empty()) acik_haller = kes;
            Nokta_listesi q(p.begin() + static_cast<long>(en + 1), p.end());
            q.insert(q.end(), p.begin(), p.begin() + static_cast<long>(en + 1));
            acik_haller[i] = oge_yap(std::move(q), true, kes[i]->varlik, kes[i]->katman, kes[i]->sentetik);
        }
        const Oge_listesi& parcalar = acik_haller.empty() ? kes : acik_haller;
        const Kucuk_parcalar kp = kucuk_kosular(parcalar, kucuk, bosluk);
        for (const Kucuk_kosu& k : kp.kosular) {
            double boy = 0.0;
            Cizim_kutusu t = kutular[k.parcalar.front().first];
            for (const auto& [i, ters] : k.parcalar) {
                const Cizim_kutusu& b = kutular[i];
                const Oge& o = *parcalar[i];
                // a closed piece walked open: its closing edge is no part of the run
                boy += o.kapali ? o.uzunluk - std::hypot(o.pts.back().x - o.pts.front().x,
                                                         o.pts.back().y - o.pts.front().y)
                                : o.uzunluk;
                t = {std::min(t[0], b[0]), std::min(t[1], b[1]), std::max(t[2], b[2]), std::max(t[3], b[3])};
            }
            if (kucuk_mu(boy, t)) continue;
            Nokta_listesi pts;
            std::size_t ilk_parca = kes.size();
            for (std::size_t r = 0; r < k.parcalar.size(); ++r) {
                const auto [i, ters] = k.parcalar[r];
                const Nokta_listesi& p = parcalar[i]->pts;
                // A shared point once; ends a gap apart both: the line runs over the gap.
                const std::size_t bas = pts.empty() || k.bosluktan[r] ? 0 : 1;
                if (ters)
                    pts.insert(pts.end(), p.rbegin() + static_cast<long>(bas), p.rend());
                else
                    pts.insert(pts.end(), p.begin() + static_cast<long>(bas), p.end());
                kosuda[i] = 1;
                kucuk[i] = 0;
                ilk_parca = std::min(ilk_parca, i);
            }
            if (k.kapali && !k.kapanis_bosluklu) pts.pop_back();
            kosu_ogesi[ilk_parca] = oge_yap(std::move(pts), k.kapali, nullptr, kes[ilk_parca]->katman, true);
        }
        if (cift_sil)
            for (std::size_t i = 0; i < kes.size(); ++i)
                if (kp.asil[i] != YOK && kosuda[kp.asil[i]]) {
                    kopya[i] = 1;
                    kucuk[i] = 0;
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
            if (kopyali) kalan_kopya.push_back(0);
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
    for (auto& z : zincirler.kapalilar) {
        // A gap of just the tolerance is touching, wherever the drawing lies.
        const bool bosluklu = z.bosluk > TEMEL_TOLERANS + UZAKLIK_PAYI;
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
