/*
 * Computes what the review window shows and decides as plain values: state lines, sorted findings,
 * button sets, zoom views, grid sizes, settings records and the parts handed over. Nothing is
 * remembered between calls; the window passes in its analysis map, decision sets and JSON records
 * and stores what comes back. form_degerleri turns stored settings into box contents and ayar_oku
 * turns those contents back, while kararlar converts the decision sets into the record the drawing
 * check takes. Levels and kinds of findings are compared in their stored Turkish form, so their
 * spelling here has to match what the check writes.
 */
#include "import/pencere/inceleme_mantik.h"

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/yazilan_sayi.h"
#include "parts/cizim_model.h"
#include "parts/cizim_onarim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace velmorak::inceleme {

std::optional<std::string> seviye_rengi(const std::string& seviye) {
    for (const auto& [s, r] : SEVIYE_RENK)
        if (seviye == s) return std::string(r);
    return std::nullopt;
}

Duzeltme_kumeleri bos_duzeltme() {
    return {{"kapat", {}}, {"sil", {}}, {"kes", {}}};
}

// A kind that is absent from the map gives an empty set. The record made by bos_duzeltme holds
// three of the five kinds read here, so "birak" and "isaret" appear in it only after the user's
// first decision of that kind.
Kararlar kararlar(const Duzeltme_kumeleri& d) {
    auto al = [&](const char* tur) {
        const auto it = d.find(tur);
        return it == d.end() ? Anahtar_kumesi{} : it->second;
    };
    Kararlar k;
    k.zorla_kapat = al("kapat");
    k.zincir_sil = al("sil");
    k.zincir_kes = al("kes");
    k.delik_birak = al("birak");
    k.zincir_isaret = al("isaret");
    return k;
}

AnalizRef bul(const Analiz_haritasi& h, const std::string& yol) {
    // The map is a sequence of pairs in file order, not a keyed container, so a lookup walks it
    // from the start. That order is what the file list, the grid and the issue sort show.
    for (const auto& [y, a] : h)
        if (y == yol) return a;
    return nullptr;
}

void koy(Analiz_haritasi& h, const std::string& yol, AnalizRef an) {
    // An existing file is replaced in its place, so a re-check does not move it in the list; an
    // unknown path goes to the end.
    for (auto& [y, a] : h)
        if (y == yol) {
            a = std::move(an);
            return;
        }
    h.emplace_back(yol, std::move(an));
}

std::string dosya_adi(const std::string& yol) {
    return taban_ad(yol);
}

std::string orta_kisalt(const std::string& metin, std::size_t n) {
    // Character starts (UTF-8 lead bytes).
    std::vector<std::size_t> bas;
    for (std::size_t i = 0; i < metin.size(); ++i)
        if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80) bas.push_back(i);
    // Below three characters there is no room for a start, the mark and an end, so such a limit
    // returns the text uncut.
    if (bas.size() <= n || n < 3) return metin;
    // The mark takes one of the n places and an odd remainder goes to the end. For n = 16 that is
    // 7 characters, the mark and 8 characters.
    const std::size_t on = (n - 1) / 2, arka = n - 1 - on;
    return metin.substr(0, bas[on]) + "…" + metin.substr(bas[bas.size() - arka]);
}

std::string sigan_metin(const std::string& metin, double yer, const std::function<double(const std::string&)>& olc,
                        bool orta) {
    if (olc(metin) <= yer) return metin;
    std::vector<std::size_t> bas;
    for (std::size_t i = 0; i < metin.size(); ++i)
        if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80) bas.push_back(i);
    std::string m;
    // Tries ever shorter cuts until one fits, measuring each. A five-character text cut at its end
    // is tried with 4, 3, 2 and then 1 character before the mark. orta_kisalt counts the mark in
    // its limit, hence n + 1 there; under three kept characters the cut moves to the end.
    for (std::size_t n = bas.size(); n-- > 1;) {
        m = orta && n >= 3 ? orta_kisalt(metin, n + 1) : metin.substr(0, bas[n]) + "…";
        if (olc(m) <= yer) return m;
    }
    // Reached when even one character with the mark is too wide; that shortest form is returned
    // all the same. A text without any character start comes back unchanged.
    return bas.empty() ? metin : metin.substr(0, bas.size() > 1 ? bas[1] : metin.size()) + "…";
}

bool hatali_mi(const Analiz& an) {
    return an.seviye() == "hata";
}

Durum_satiri durum_satiri(bool hatali, bool alindi, std::size_t parca_sayisi) {
    if (hatali) return {"hatalı — alınmayacak", "#DC2626"};
    std::string m = std::to_string(parca_sayisi) + " parça";
    if (alindi) return {m + "   ✔ içeri alınacak", "#15803D"};
    return {m, "#6B7280"};
}

std::pair<std::string, std::size_t> dosya_olcusu(Analiz& an) {
    const auto ps = an.parcalar();
    // The bounds start inverted, so without a single point x1 stays below x0 and the size text
    // stays empty. With points they span all parts together, gaps between the parts included.
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const ParcaRef& p : *ps)
        for (const Nokta& n : onizleme::_dunya_dis(*p)) {
            x0 = std::min(x0, n.x);
            x1 = std::max(x1, n.x);
            y0 = std::min(y0, n.y);
            y1 = std::max(y1, n.y);
        }
    std::string olcu;
    if (x1 >= x0) {
        char b[96];
        std::snprintf(b, sizeof b, "%.2fx%.2f", x1 - x0, y1 - y0);
        olcu = b;
    }
    return {olcu, ps->size()};
}

Sorun_listesi sorunlari_sirala(const Analiz_haritasi& analizler) {
    auto sira = [](const std::string& s) { return s == "hata" ? 0 : s == "uyari" ? 1 : s == "bilgi" ? 2 : 3; };
    struct Oge {
        int seviye;
        std::size_t dosya;
        const std::string* yol;
        const Sorun* sorun;
    };
    // The entries point into the map while they are sorted, so the findings are not moved about.
    // The returned list holds copies and stays valid when an analysis is replaced later.
    std::vector<Oge> hepsi;
    for (std::size_t d = 0; d < analizler.size(); ++d) {
        if (!analizler[d].second) continue;
        for (const Sorun& s : analizler[d].second->sorunlar) hepsi.push_back({sira(s.seviye), d, &analizler[d].first, &s});
    }
    // Level comes first, then the file's position. Findings equal in both keep the order the check
    // gave them because the sort is stable.
    std::stable_sort(hepsi.begin(), hepsi.end(), [](const Oge& a, const Oge& b) {
        return std::pair(a.seviye, a.dosya) < std::pair(b.seviye, b.dosya);
    });
    Sorun_listesi r;
    for (const Oge& o : hepsi) r.emplace_back(*o.yol, *o.sorun);
    return r;
}

Dugme_durumu dugme_durumu(const Sorun& s) {
    Dugme_durumu d;
    // Without a key a decision could not be tied to anything in the drawing, so such a finding
    // enables no button.
    if (!s.zincir_anahtari) return d;
    // The key's type matters as well as the kind: "Ayrı parça" is offered for a finding in a hole
    // when its key is an AdaAnahtari, whereas "Sil" is offered for either type of key.
    const bool ada = std::holds_alternative<AdaAnahtari>(*s.zincir_anahtari);
    if (s.tur == "Açık kontur") {
        d.kapat = d.sil = true;
    } else if (s.tur == "Açık çizgi (iç)") {
        d.kapat = d.sil = d.isaret = d.kes = true;
    } else if (s.tur == "Delik içinde") {
        d.sil = true;
        d.birak = ada;
    }
    return d;
}

std::string hucre_durumu(const Analiz& an) {
    if (an.seviye() == "hata") return "hata";
    for (const Sorun& s : an.sorunlar)
        if (s.seviye == "uyari") return "uyari";
    return "tamam";
}

std::string hucre_alt_satiri(const Analiz& an, const std::string& durum, std::size_t sayi, const std::string& olcu) {
    if (durum == "hata") {
        // Stays null when the analysis is at error level without a finding of that level; the tile
        // then shows the general word. With three error findings the tile names the first one and
        // adds (+2).
        const Sorun* ilk = nullptr;
        std::size_t n = 0;
        for (const Sorun& s : an.sorunlar)
            if (s.seviye == "hata") {
                if (!ilk) ilk = &s;
                ++n;
            }
        // The finding's kind is stored in Turkish (the buttons and the
        // decisions key on it); only the tile shows it translated.
        const std::string tur = t(ilk ? std::string_view(ilk->tur) : std::string_view("hata"));
        return n > 1 ? doldur("✖ {0} (+{1})", {tur, std::to_string(n - 1)}) : "✖ " + tur;
    }
    std::string m = t_doldur("{0} parça  •  {1}", {std::to_string(sayi), olcu});
    if (durum == "uyari") m += "  •  ⚠";
    return m;
}

Gorunum konuma_git(const onizleme::Kutu& k, Nokta konum, double W, double H) {
    const double gx = k[2] - k[0], gy = k[3] - k[1];
    // The scale that fits the whole drawing with 14 pixels free on each side. The 1e-6 floor keeps
    // the division finite for a drawing without width or height.
    const double s0 = std::min((W - 28) / std::max(gx, 1e-6), (H - 28) / std::max(gy, 1e-6));
    // Half the stretch to show around the spot: 12 % of the longer side, at least 15 drawing
    // units. A 1000 x 500 drawing on an 800 x 600 canvas has s0 = 0.772 and a stretch of 120,
    // giving 600 / 240 = 2.5. For a 20 x 20 drawing the fitting scale of 28.6 beats 20, so the
    // view never shows less detail than the fitted one.
    const double bolge = std::max(15.0, 0.12 * std::max(gx, gy));
    const double s = std::max(s0, std::min(W, H) / (2.0 * bolge));
    // A view maps x to ox + x * scale and y to oy - y * scale, since canvas y grows downwards.
    // Solving for the canvas centre gives these two offsets.
    return {s, W / 2 - konum.x * s, H / 2 + konum.y * s};
}

Gorunum yakinlas(const Gorunum& g, double sx, double sy, double k) {
    // The drawing point under the pointer is found with the old view and pinned to the same pixel
    // in the new one. With ox = 0, scale 2 and sx = 100 it is x = 50; zooming by 1.2 gives scale
    // 2.4 and ox = -20, and -20 + 50 * 2.4 is 100 again.
    const double wx = (sx - g.ox) / g.olcek, wy = (g.oy - sy) / g.olcek;
    const double s = g.olcek * k;
    return {s, sx - wx * s, sy + wy * s};
}

Izgara izgara_sec(std::size_t n, double W, double H, int ust, int yazi) {
    Izgara iz;
    if (n == 0) return iz;
    // Starts below every number because a low canvas can make each candidate's drawing height
    // negative, and one grid must still be chosen.
    double en_iyi = -std::numeric_limits<double>::infinity();
    for (std::size_t sut = 1; sut <= n; ++sut) {
        const std::size_t sat = (n + sut - 1) / sut;
        // A candidate is judged by the shorter side of the room left for a drawing. Four files on
        // 800 x 630 with ust = 30 and yazi = 44 give 106, 256, 256 and 200 for one to four
        // columns; the strict comparison keeps the earlier of equals, so two columns win.
        const double boy = std::min(W / sut, (H - ust) / sat - yazi);
        if (boy > en_iyi) {
            en_iyi = boy;
            iz.sutun = static_cast<int>(sut);
            iz.satir = static_cast<int>(sat);
        }
    }
    iz.hw = W / iz.sutun;
    iz.hh = (H - ust) / iz.satir;
    return iz;
}

double hucre_bandi(int yazi, double K, double ad_h, double alt_h, double ic_h) {
    const double gereken = 2 * K + ad_h + 1 + alt_h + 2 * K;
    const double bant = std::max<double>(yazi, gereken);
    // The design height, limited to the frame's inside, is the lower bound; growth beyond it stops
    // at four fifths of the inside. With yazi = 44 and a need of 48, an inside of 100 gives 48,
    // while an inside of 50 caps the need at 40 and the result is 44.
    return std::max<double>(std::min<double>(yazi, ic_h), std::min(bant, ic_h * 0.8));
}

int durum_bandi(int ust, double K, double metin_h) {
    return std::max(ust, static_cast<int>(std::ceil(metin_h + 4 * K)));
}

// ------------------------------------------------------------- settings form

namespace {

// Both directions of the form walk this list. Each key needs a numeric entry in
// VARSAYILAN_AYARLAR, since sayi_ya_da reads the default without checking it.
constexpr std::array<const char*, 5> UZUNLUKLAR = {"kucuk_esik", "birlestirme_tol", "cift_tol", "puruzsuz_tol",
                                                   "kucuk_kontur_esik"};

// The stored number of a length, else its default.
double sayi_ya_da(const Json& ayar, const char* k) {
    // contains has to come first: the subscript of a const JSON object requires the key to exist.
    // A value that does not convert to a number falls through to the default.
    if (ayar.is_object() && ayar.contains(k))
        if (const auto v = as_number(ayar[k])) return *v;
    return VARSAYILAN_AYARLAR[k].get<double>();
}

bool mantik_ya_da(const Json& ayar, const char* k, bool varsayilan) {
    if (ayar.is_object() && ayar.contains(k)) return truthy(ayar[k]);
    return varsayilan;
}

std::string metin_ya_da(const Json& ayar, const char* k, const char* varsayilan) {
    if (ayar.is_object() && ayar.contains(k) && ayar[k].is_string()) return ayar[k].get<std::string>();
    return varsayilan;
}

}  // namespace

std::string uzunluk_metni(double mm) {
    return tek_okunur(g_bicimi(mm)) + "mm";
}

std::optional<double> uzunluk_oku(const std::string& metin) {
    // The one reading of typed numbers, its unit cut off the end only; it
    // refuses "nan", "inf" and values beyond a double.
    const SayiOkumasi o = yazilan_sayi_oku(metin, {"mm"}, true);
    if (!o.deger || !std::isfinite(*o.deger)) return std::nullopt;
    // A typed minus zero compares equal to 0 and is returned as plain 0.0, without its sign.
    return *o.deger == 0 ? 0.0 : *o.deger;
}

std::optional<std::string> uzunluk_hatasi(const Json& form) {
    // Each length box by the words shown before it.
    static constexpr std::pair<const char*, const char*> ETIKETLER[] = {
        {"kucuk_esik", "Şundan küçükler"},      {"birlestirme_tol", "Birleşme hassasiyeti"},
        {"cift_tol", "Tolerans"},               {"puruzsuz_tol", "Pürüzsüzlük"},
        {"kucuk_kontur_esik", "En büyük ölçüsü şundan küçük"}};
    // The order of this table decides which box is named when several are wrong. Missing and
    // non-text entries are passed over, so a caller may hand in the text boxes alone.
    for (const auto& [k, etiket] : ETIKETLER) {
        if (!form.contains(k) || !form[k].is_string()) continue;
        const std::string& metin = form[k].get_ref<const std::string&>();
        if (!uzunluk_oku(metin))
            return t_doldur("{0} alanında geçersiz sayı: {1}", {t(etiket), oldugu_gibi(ascii_kirp(metin))});
    }
    return std::nullopt;
}

Json form_degerleri(const Json& ayar) {
    // The JSON type of each value matters to the window: degiskenler makes a switch of a boolean
    // and reads everything else as text. The lengths are therefore stored as text here.
    Json f = Json::object();
    f["kucuk_sil"] = mantik_ya_da(ayar, "kucuk_sil", true);
    f["yakin_birlestir"] = mantik_ya_da(ayar, "yakin_birlestir", true);
    f["cift_sil"] = mantik_ya_da(ayar, "cift_sil", true);
    f["puruzsuz"] = mantik_ya_da(ayar, "puruzsuz", false);
    f["daire_tani"] = mantik_ya_da(ayar, "daire_tani", true);
    f["metin_egri"] = mantik_ya_da(ayar, "metin_egri", false);
    const std::string yon = metin_ya_da(ayar, "dis_yon", "Otomatik");
    // One stored direction becomes two switches; any value other than "CW" and "CCW" leaves both
    // off, which ayar_oku reads back as "Otomatik".
    f["dis_cw"] = yon == "CW";
    f["dis_ccw"] = yon == "CCW";
    for (const char* k : UZUNLUKLAR) f[k] = uzunluk_metni(sayi_ya_da(ayar, k));
    f["dis_cerceve"] = metin_ya_da(ayar, "dis_cerceve", "Otomatik");
    f["metin_katmani"] = metin_ya_da(ayar, "metin_katmani", "İşaretle");
    f["kucuk_kontur_islem"] = metin_ya_da(ayar, "kucuk_kontur_islem", "Bırak");
    return f;
}

Json ayar_oku(const Json& ayar, const Json& form) {
    // Starting from a copy carries along keys the form does not show, such as a layer map.
    Json yeni = ayar.is_object() ? ayar : Json::object();
    for (const char* k : {"kucuk_sil", "yakin_birlestir", "cift_sil", "puruzsuz", "daire_tani", "metin_egri"})
        if (form.contains(k)) yeni[k] = truthy(form[k]);
    for (const char* k : {"dis_cerceve", "metin_katmani", "kucuk_kontur_islem"})
        if (form.contains(k) && form[k].is_string()) yeni[k] = form[k];
    for (const char* k : UZUNLUKLAR) {
        std::optional<double> v;
        if (form.contains(k) && form[k].is_string()) v = uzunluk_oku(form[k].get<std::string>());
        yeni[k] = v ? *v : sayi_ya_da(ayar, k);
    }
    const bool cw = form.contains("dis_cw") && truthy(form["dis_cw"]);
    const bool ccw = form.contains("dis_ccw") && truthy(form["dis_ccw"]);
    // If both switches are on, "CW" takes precedence.
    yeni["dis_yon"] = cw ? "CW" : ccw ? "CCW" : "Otomatik";
    return yeni;
}

std::string katman_rolu(const Json& dosya_ayari, const std::string& katman) {
    if (dosya_ayari.is_object() && dosya_ayari.contains("katman_esleme")) {
        const Json& e = dosya_ayari["katman_esleme"];
        if (e.is_object() && e.contains(katman) && e[katman].is_string()) return e[katman].get<std::string>();
    }
    return varsayilan_esleme(katman);
}

Json katman_esleme_birlestir(const Json& dosya_ayari,
                             const std::vector<std::pair<std::string, std::string>>& satirlar) {
    Json e = Json::object();
    if (dosya_ayari.is_object() && dosya_ayari.contains("katman_esleme") && dosya_ayari["katman_esleme"].is_object())
        e = dosya_ayari["katman_esleme"];
    // The page's rows win over stored entries of the same name; stored layers without a row keep
    // their role.
    for (const auto& [katman, rol] : satirlar) e[katman] = rol;
    return e;
}

void kesilmeyen_katman_silmelerini_geri_al(Duzeltme_kumeleri& d, Delik_silme_katmanlari& nedenler,
                                           const Json& katman_esleme) {
    auto& sil = d["sil"];
    for (auto it = nedenler.begin(); it != nedenler.end();) {
        std::string rol = varsayilan_esleme(it->second);
        // An entry in the map overrides the layer's default role. An entry that is not text counts
        // as an empty role, which is not "Kes", so its deletions are withdrawn.
        if (katman_esleme.is_object())
            if (auto r = katman_esleme.find(it->second); r != katman_esleme.end())
                rol = r->is_string() ? r->get<std::string>() : std::string();
        if (rol == "Kes") {
            ++it;
            continue;
        }
        // The decision and its reason leave together, so every remaining reason still stands for a
        // hole that is cut. erase returns the next position, hence no increment on this path.
        sil.erase(it->first);
        it = nedenler.erase(it);
    }
}

// ------------------------------------------------------------------ taking in

namespace {

std::string ilk_on(const std::vector<std::string>& adlar) {
    std::string m;
    for (std::size_t i = 0; i < adlar.size() && i < 10; ++i) m += (i ? "\n" : "") + adlar[i];
    return m;
}

}  // namespace

Yuva_karari yuva_karari(const Analiz_haritasi& analizler) {
    // The checks run from strictest to mildest: drawings in holes stop everything, then a set made
    // up of faulty files alone, and a mix leads to a question. A file is listed once however many
    // such findings it has.
    std::vector<std::string> delikli, hatali;
    for (const auto& [yol, an] : analizler) {
        if (!an) continue;
        for (const Sorun& s : an->sorunlar)
            if (s.tur == "Delik içinde" && s.seviye == "hata") {
                delikli.push_back(dosya_adi(yol));
                break;
            }
    }
    if (!delikli.empty())
        return {Yuva_karari::delik,
                t("Şu dosyalarda deliklerin içine çizilmiş şekil / çizgi var:\n") + ilk_on(delikli) +
                    t("\n\nBunlar alınmaz. Sorunlar listesinden 'Delik içindekileri sil', 'Havşa / diş: iç daireleri "
                      "kes' ya da (gerçek parçaysa) 'Ayrı parça' ile düzeltin.")};
    for (const auto& [yol, an] : analizler)
        if (an && hatali_mi(*an)) hatali.push_back(dosya_adi(yol));
    if (hatali.empty()) return {};
    if (hatali.size() == analizler.size())
        return {Yuva_karari::hepsi_hatali,
                t("Bütün dosyalarda hata var; hiçbir parça alınmaz.\n\nÖnce hataları düzeltin (Zorla kapat / Sil) ya "
                  "da 'Çizimi düzenle' ile parçayı tanımlayın.")};
    std::string m = t("Şu dosyalar hatalı:\n") + ilk_on(hatali);
    // The list shows ten names at most; with twelve faulty files this adds "… (+2)".
    if (hatali.size() > 10) m += "\n… (+" + std::to_string(hatali.size() - 10) + ")";
    m += t("\n\nBunlardan HİÇBİR parça alınmayacak (delikler / iç şekiller dahil). Yalnız hatasız dosyalar alınacak. "
           "Devam edilsin mi?");
    return {Yuva_karari::sor, m};
}

Alinan_parcalar alinan_parcalar(const Analiz_haritasi& analizler, const std::vector<std::string>& yollar) {
    Alinan_parcalar r;
    // The order of `yollar` decides the order of the parts. Unknown and faulty files drop out
    // here, whatever the caller had marked.
    for (const std::string& yol : yollar) {
        const AnalizRef an = bul(analizler, yol);
        if (!an || hatali_mi(*an)) continue;
        const auto ps = an->parcalar();
        r.parcalar.insert(r.parcalar.end(), ps->begin(), ps->end());
        r.analizler.emplace_back(yol, an);
    }
    return r;
}

std::shared_ptr<const Analiz> duzenleyici_analizi(const std::shared_ptr<const Analiz>& an) {
    if (!an || !an->cizim || an->silinenler.empty()) return an;
    const Oge_listesi& ogeler = an->cizim->ogeler;
    // Items are matched by identity, that is by the address of the shared record, before any
    // comparison of their geometry.
    std::unordered_set<const Oge*> cizimde, silinecek;
    for (const OgeRef& o : ogeler) cizimde.insert(o.get());
    bool bulunmayan = false;
    for (const OgeRef& o : an->silinenler) {
        if (!o) continue;
        if (cizimde.count(o.get())) silinecek.insert(o.get());
        else bulunmayan = true;
    }
    if (bulunmayan) {
        // The check smooths and recognises items the same way every time:
        // the form it took out leads back to the drawing's item.
        auto anahtar = [](const Oge& o) {
            // The key is the exact bytes of the points plus the closed flag, so two forms match
            // only when they agree bit for bit. That holds because the same function with the same
            // settings is run again on the same items.
            std::string k(reinterpret_cast<const char*>(o.pts.data()), o.pts.size() * sizeof(Nokta));
            return k + (o.kapali ? '1' : '0');
        };
        std::unordered_map<std::string, const Oge*> bicimden;
        for (const OgeRef& o : ogeler) {
            const OgeRef b = _iyilestir(o, an->ayarlar);
            // An item that _iyilestir returns unchanged was already covered by identity, so just
            // the replaced ones are indexed. If two items give the same form, the first one is
            // kept.
            if (b != o) bicimden.emplace(anahtar(*b), o.get());
        }
        for (const OgeRef& o : an->silinenler)
            if (o && !cizimde.count(o.get()))
                if (auto it = bicimden.find(anahtar(*o)); it != bicimden.end()) silinecek.insert(it->second);
    }
    if (silinecek.empty()) return an;
    Oge_listesi kalan;
    kalan.reserve(ogeler.size() - silinecek.size());
    for (const OgeRef& o : ogeler)
        if (!silinecek.count(o.get())) kalan.push_back(o);
    // Drawing and analysis are both copied before the change. The original is shared with the
    // review window, and this function runs on a worker thread there.
    auto cizim = std::make_shared<Cizim>(*an->cizim);
    cizim->ogeler = std::move(kalan);
    auto yeni = std::make_shared<Analiz>(*an);
    yeni->cizim = std::move(cizim);
    return yeni;
}

std::string ilerleme_metni(int i, int n, const std::string& ad) {
    // `i` counts from zero: i = 0 of n = 3 reads 1/3, and i = 3 means every file is done and the
    // analysis step has begun.
    if (i >= n) return t("Çizim analiz ediliyor…");
    return t("Hazırlanıyor… ") + std::to_string(std::min(i + 1, n)) + "/" + std::to_string(n) + t(" dosya — ") + ad;
}

}  // namespace velmorak::inceleme
