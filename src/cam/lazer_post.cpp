// The G-code program of one nested sheet: the sheet's cutting plan written
// step by step through the chosen template; the program file; the summary.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <string_view>

#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "engine/motor_gunluk.h"

namespace velmorak {

namespace {

const Json& alan(const Json& s, const char* ad) {
    auto it = s.find(ad);
    if (it == s.end()) throw AnahtarHatasi(std::string("G-kodu şablonunda alan eksik: ") + ad);
    return *it;
}

// The step's layer: marking, film removal, or cutting for every other kind.
const char* katman_adi(const KonturAdimi& a) {
    if (a.tip == "isaretleme") return "isaretleme";
    if (a.tip == "tabaka") return "tabaka";
    return "kesim";
}

std::string simdi() {
    const std::time_t t = std::time(nullptr);
    std::tm yerel{};
    localtime_r(&t, &yerel);
    char tampon[64];
    std::strftime(tampon, sizeof tampon, "%d.%m.%Y %H:%M", &yerel);
    return tampon;
}

std::string metin_degeri(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    return json_yaz(v, {.ascii = false});
}

// The copies' own settings (taken from the job's own settings) for the
// copies whose contours the machine compensates: compensation on and no
// values of their own; none for the others.
std::vector<std::optional<Json>> telafili_kopyalar(const Is& is_, const Levha& levha, const Json& a_levha) {
    std::vector<std::optional<Json>> r(levha.parcalar.size());
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        const int tur = levha.parcalar[i].tur;
        if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !is_.parcalar[tur])
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(tur));
        const int idx = static_cast<int>(i);
        Json ap = yerlesim_ayarlari(a_levha, *is_.parcalar[tur], &levha, idx);
        auto it = ap.find("kerf_aktif");
        if (it != ap.end() && truthy(*it) && ozel_telafi(levha, idx) == nullptr) r[i] = std::move(ap);
    }
    return r;
}

// Whether the compensation splits a contour of the part into pieces, which
// one block on the contour cannot cut.
bool telafi_boler(const Parca& p, const Json& ap) {
    for (std::size_t kno = 0; kno <= p.delikler.size(); ++kno) {
        const bool delik = kno != 0;
        const KerfYonu yon = kerf_yonu(p, static_cast<int>(kno));
        if (telafi_isareti(ap, delik, yon) != 0 &&
            telafi_parcalari(delik ? p.delikler[kno - 1] : p.dis, delik, ap, yon).size() > 1)
            return true;
    }
    return false;
}

// Which contours of a copy the program offsets itself under the
// controller's compensation: the outline, the holes, or both.
struct Programlanan {
    bool dis = false;
    bool delik = false;
    bool hepsi() const { return dis && delik; }
    bool biri() const { return dis || delik; }
};

// The contours of a part that ask an amount other than the D number's
// (d_miktari): one D number carries one amount for every block.
Programlanan baska_miktar(const Parca& p, const Json& ap, double d_miktari) {
    constexpr double TOLERANS = 1e-9;
    Programlanan r;
    for (std::size_t kno = 0; kno <= p.delikler.size(); ++kno) {
        const bool delik = kno != 0;
        if (telafi_isareti(ap, delik, kerf_yonu(p, static_cast<int>(kno))) == 0) continue;
        if (std::fabs(telafi_miktari(ap, delik) - d_miktari) > TOLERANS) (delik ? r.delik : r.dis) = true;
    }
    return r;
}

// The sheet as the controller's compensation cuts it, and the groups the
// plan cuts copy by copy. The members of a common-edge group cut as one run
// along open pieces, which no compensation block serves, and a copy whose
// contour the compensation splits needs each piece cut: the program offsets
// those copies itself (as it does a copy with values of its own). A group
// the program's own plan cuts copy by copy is cut so here as well, each
// copy's contours with the blocks its own settings ask. A contour asking
// another amount than the D number's (holes of another amount, a part's own
// technique) is offset by the program too, the others of its copy left to
// the controller. Copies the program offsets whole leave telafili; of the
// others, programlanan tells which contours the program offsets.
struct MakineLevhasi {
    Levha levha;
    std::vector<std::size_t> tek_tek_gruplar;
    std::vector<Programlanan> programlanan;  // per copy
    std::vector<int> baska_miktarli;         // copies with a contour of another amount, in order
};

// Copy i's contours ne offset by the program from now on (a copy the
// program offsets whole leaves telafili).
void programla(MakineLevhasi& m, std::vector<std::optional<Json>>& telafili, int i, Programlanan ne) {
    const auto k = static_cast<std::size_t>(i);
    if (i < 0 || k >= telafili.size() || !telafili[k] || m.programlanan[k].hepsi()) return;
    Programlanan& p = m.programlanan[k];
    p.dis = p.dis || ne.dis;
    p.delik = p.delik || ne.delik;
    // A contour left to the controller gets no amount here, so the
    // program offsets only the others.
    Json kayit{{"aktif", true}};
    if (!p.dis) kayit["kerf_dis"] = 0.0;
    if (!p.delik) kayit["kerf_ic"] = 0.0;
    m.levha.telafi[i] = std::move(kayit);
}

MakineLevhasi makine_levhasi(const Is& is_, const Levha& levha, std::vector<std::optional<Json>>& telafili,
                             double d_miktari) {
    MakineLevhasi m{levha, {}, std::vector<Programlanan>(levha.parcalar.size()), {}};
    const auto programla = [&](int i, Programlanan ne) { velmorak::programla(m, telafili, i, ne); };
    constexpr Programlanan HEPSI{true, true};
    for (std::size_t gi = 0; gi < levha.ortak_gruplar.size(); ++gi) {
        if (ortak_grup_sorunu(is_, levha, gi)) {
            m.tek_tek_gruplar.push_back(gi);
            continue;
        }
        for (int i : grup_indeksleri(levha.ortak_gruplar[gi])) programla(i, HEPSI);
    }
    // Copies of no own values share their part type's settings.
    std::map<int, std::pair<bool, Programlanan>> tur_karari;  // part type -> (splits, another amount)
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        if (!telafili[i] || m.programlanan[i].hepsi()) continue;
        const int tur = levha.parcalar[i].tur;
        auto it = tur_karari.find(tur);
        if (it == tur_karari.end()) {
            const Parca& p = *is_.parcalar[static_cast<std::size_t>(tur)];
            it = tur_karari.emplace(tur, std::pair{telafi_boler(p, *telafili[i]), baska_miktar(p, *telafili[i], d_miktari)})
                     .first;
        }
        const auto& [boler, baska] = it->second;
        if (baska.biri()) m.baska_miktarli.push_back(static_cast<int>(i));
        if (boler) programla(static_cast<int>(i), HEPSI);
        else if (baska.biri()) programla(static_cast<int>(i), baska);
    }
    for (std::size_t i = 0; i < telafili.size(); ++i)
        if (m.programlanan[i].hepsi()) telafili[i].reset();
    return m;
}

// The D number's amount: the outline amount of the job's settings, the
// same on every sheet of the job (a sheet of its own amount is offset by the
// program where it asks another).
double d_miktari(const Is& is_) { return telafi_miktari(levha_ayarlari(is_, nullptr), false); }

// The copies of a note (the first 20 named on a sheet of many).
std::string kopya_listesi(const std::vector<int>& kopyalar) {
    constexpr std::size_t EN_COK = 20;
    std::string liste;
    for (std::size_t k = 0; k < kopyalar.size() && k < EN_COK; ++k)
        liste += (liste.empty() ? "" : ", ") + std::to_string(kopyalar[k]);
    if (kopyalar.size() > EN_COK) liste += ", …";
    return liste;
}

// The note of the copies with a contour of another amount.
std::string makine_notu(const std::vector<int>& kopyalar, double miktar) {
    const std::string liste = kopya_listesi(kopyalar);
    return t_doldur("G-kodu telafisi 'Makine (G41/G42)' seçili. Makineye kontur başına miktar verilemediği için "
                    "{0} mm dışında telafi isteyen konturlar G-kodunda programla (ofsetli kontur) yazıldı "
                    "(kopya {1}); diğer konturlar G41/G42 ile.",
                    {g_bicimi(miktar), liste});
}

// The note of the copies with a contour the plan gives no lead-in: the
// controller cannot enter its compensation from a point on the contour.
std::string girissiz_notu(const std::vector<int>& kopyalar) {
    return t_doldur("G-kodu telafisi 'Makine (G41/G42)' seçili. Makine telafiye konturun üstündeki bir noktadan "
                    "giremediği için giriş yolu olmayan konturlar G-kodunda programla (ofsetli kontur) yazıldı "
                    "(kopya {0}); diğer konturlar G41/G42 ile.",
                    {kopya_listesi(kopyalar)});
}

}  // namespace

std::string gkod(const Is& is_, const Levha& levha, const Json& ayar, const Json& kanallar,
                 const std::optional<std::string>& ad, std::vector<std::string>* notlar) {
    const Json ay = alt_ayar(ayar, VARSAYILAN());

    const Json set = sablonlar();
    const Json* s = nullptr;
    if (const Json& ad_s = ay["sablon"]; ad_s.is_string()) {
        auto it = set.find(ad_s.get<std::string>());
        if (it != set.end() && it->is_object()) s = &*it;
    }
    if (!s) {
        if (ay["sablon"].is_string() && ay["sablon"].get<std::string>() != "ISO / Fanuc lazer")
            motor_gunlugu("gkod", GunlukSeviye::uyari,
                          "G-kodu şablonu bulunamadı: \"" + ay["sablon"].get<std::string>() +
                              "\"; \"ISO / Fanuc lazer\" ile yazıldı.");
        s = &SABLONLAR()["ISO / Fanuc lazer"];
    }

    Json kanal = {{"kesim", 1}, {"isaretleme", 15}, {"tabaka", 14}};
    if (kanallar.is_object())
        for (const auto& [k, v] : kanallar.items())
            if (!v.is_null()) kanal[k] = v;

    const bool makine = ay["telafi"].is_string() &&
                        ay["telafi"].get_ref<const std::string&>().rfind("Makine", 0) == 0;
    const long long program_no = gkod_tam_sayi(ay["program_no"], "program_no");
    const bool yay = truthy(ay["yay"]);
    const double yay_tol = yay ? gkod_sayi(ay["yay_tol"], "yay_tol") : 0.0;

    std::vector<std::optional<Json>> telafili;
    std::optional<MakineLevhasi> makine_l;
    const auto not_ver = [&](std::string not_) {
        motor_gunlugu("gkod", GunlukSeviye::uyari, not_);
        if (notlar) notlar->push_back(std::move(not_));
    };
    if (makine) {
        const Json a_levha = levha_ayarlari(is_, &levha);
        telafili = telafili_kopyalar(is_, levha, a_levha);
        makine_l = makine_levhasi(is_, levha, telafili, d_miktari(is_));
        if (!makine_l->baska_miktarli.empty()) not_ver(makine_notu(makine_l->baska_miktarli, d_miktari(is_)));
    }

    // A contour of a copy the controller compensates (and the plan has not
    // offset already) takes its block on the side its settings, the
    // direction mode and the contour's own direction ask (none for a contour
    // set to "yok"); a contour the compensation consumes is not cut
    // (atla), as the program's own offset leaves it out.
    struct TelafiBlogu {
        bool atla = false;
        const Json* blok = nullptr;
    };
    const auto telafi_blogu = [&](const KonturAdimi& adim) -> TelafiBlogu {
        if (!(makine && adim.kapali && !adim.isaretleme && (adim.tip == "kontur" || adim.tip == "ortak") &&
              adim.parca_idx >= 0 && static_cast<std::size_t>(adim.parca_idx) < telafili.size() &&
              telafili[static_cast<std::size_t>(adim.parca_idx)]))
            return {};
        const Programlanan& pr = makine_l->programlanan[static_cast<std::size_t>(adim.parca_idx)];
        if (adim.delik ? pr.delik : pr.dis) return {};
        const Json& ap = *telafili[static_cast<std::size_t>(adim.parca_idx)];
        const Parca& tur = *is_.parcalar[static_cast<std::size_t>(levha.parcalar[static_cast<std::size_t>(adim.parca_idx)].tur)];
        const KerfYonu yon = adim.kontur_no >= 0 ? kerf_yonu(tur, adim.kontur_no) : KerfYonu{};
        const int isaret = telafi_isareti(ap, adim.delik, yon);
        if (isaret != 0 && adim.kontur_no >= 0 && telafi_parcalari(adim.yol, adim.delik, ap, yon).empty())
            return {true, nullptr};
        double A = 0.0;
        const std::size_t m = adim.yol.size();
        for (std::size_t k = 0; k < m; ++k) {
            const Nokta p = adim.yol[k], q = adim.yol[(k + 1) % m];
            A += p.x * q.y - q.x * p.y;
        }
        const bool ccw = A > 0;
        // Growing the contour keeps the beam outside it: on the left of
        // a clockwise path, on the right of a counter-clockwise one.
        const bool sol = (isaret > 0) != ccw;
        const Json& b = alan(*s, sol ? "telafi_sol" : "telafi_sag");
        if (isaret != 0 && b.is_string() && !b.get_ref<const std::string&>().empty()) return {false, &b};
        return {};
    };

    // Settings go to the plan builder as an argument: the job is only read,
    // so other threads may read the same job meanwhile.
    Json plan_ayari = etkin_ayarlar(is_);
    if (makine) {
        plan_ayari["kerf_aktif"] = false;
        plan_ayari["_telafisiz"] = "makine";
        plan_ayari["_ortak_tek_tek"] = makine_l->tek_tek_gruplar;
    }
    KesimPlani plan = kesim_plani(is_, makine_l ? makine_l->levha : levha, &plan_ayari);
    if (makine) {
        // The controller enters its compensation on a move from scrap: a
        // contour the plan gives no lead-in would be pierced on its drawn
        // line, the start-up move along the part's edge. Such a contour is
        // offset by the program, and the plan made again (its lead-ins may
        // then change, so a few rounds, each offsetting one contour more).
        constexpr int TUR_SINIRI = 8;
        std::vector<int> girissiz;
        for (int tur = 0; tur < TUR_SINIRI; ++tur) {
            bool yeni = false;
            for (const KonturAdimi& adim : plan.adimlar) {
                if (adim.giris.size() >= 2 || !telafi_blogu(adim).blok) continue;
                const bool hepsiydi = makine_l->programlanan[static_cast<std::size_t>(adim.parca_idx)].hepsi();
                programla(*makine_l, telafili, adim.parca_idx, adim.delik ? Programlanan{false, true} : Programlanan{true, false});
                if (makine_l->programlanan[static_cast<std::size_t>(adim.parca_idx)].hepsi() && !hepsiydi)
                    telafili[static_cast<std::size_t>(adim.parca_idx)].reset();
                girissiz.push_back(adim.parca_idx);
                yeni = true;
            }
            if (!yeni) break;
            plan = kesim_plani(is_, makine_l->levha, &plan_ayari);
        }
        if (!girissiz.empty()) {
            std::sort(girissiz.begin(), girissiz.end());
            girissiz.erase(std::unique(girissiz.begin(), girissiz.end()), girissiz.end());
            not_ver(girissiz_notu(girissiz));
        }
    }

    const Json hizlar = _hizlar(is_);
    const Json malzeme = is_.malzeme.is_object() ? is_.malzeme : Json::object();

    _Yaz w(*s);
    const Json& sab = w.s;

    std::string program_adi = ad.value_or("");
    if (program_adi.empty()) program_adi = is_.ad;
    if (program_adi.empty()) program_adi = "VELMORAK";
    std::string malzeme_adi;
    // picked from the program's list: in the language shown, as every output names it
    if (auto it = malzeme.find("ad"); it != malzeme.end() && truthy(*it)) malzeme_adi = secilen(metin_degeri(*it), {MALZEME_LISTESI});
    double kalinlik = 0.0;
    if (auto it = malzeme.find("kalinlik"); it != malzeme.end() && truthy(*it))
        kalinlik = gkod_sayi(*it, "kalinlik");

    // Names come from users and packages: a ")" or a line feed in one would
    // end the comment and put machine words into a program that drives a laser.
    w.ekle(alan(sab, "baslik"), {{"program_no", program_no},
                                 {"ad", gkod_metni_temizle(program_adi)},
                                 {"malzeme", gkod_metni_temizle(malzeme_adi)},
                                 {"kalinlik", w.sayi(kalinlik)},
                                 {"levha_g", w.sayi(levha.genislik)},
                                 {"levha_y", w.sayi(levha.yukseklik)},
                                 {"tarih", simdi()}});

    const bool satir_no = truthy(sab.value("satir_no", Json(false)));
    const Json& dogrusal = alan(sab, "dogrusal");
    const Json& yay_sag = alan(sab, "yay_sag");
    const Json& yay_sol = alan(sab, "yay_sol");
    std::optional<long long> d_no;

    // What a step reads of the template and the layers, looked up when a
    // step first needs it (a missing block is an error only then).
    struct Katman {
        std::optional<std::pair<long long, double>> kanal_ilerleme;
    };
    std::map<std::string, Katman, std::less<>> katmanlar;
    std::map<std::string, const Json*, std::less<>> bloklar;
    const auto blok = [&](const char* ad) -> const Json& {
        auto it = bloklar.find(std::string_view(ad));
        if (it == bloklar.end()) it = bloklar.emplace(ad, &alan(sab, ad)).first;
        return *it->second;
    };

    for (std::size_t n0 = 0; n0 < plan.adimlar.size(); ++n0) {
        const KonturAdimi& adim = plan.adimlar[n0];
        const std::vector<Nokta_listesi> parcalar = adim.kesim_parcalari();
        if (parcalar.empty()) continue;
        const std::string n = std::to_string(n0 + 1);

        const char* katman_ad = katman_adi(adim);
        auto& ki = katmanlar[katman_ad].kanal_ilerleme;
        if (!ki) {
            const long long kanal_no = gkod_tam_sayi(kanal[katman_ad], katman_ad);
            ki.emplace(kanal_no, katman_ilerlemesi(hizlar, katman_ad));
        }
        const long long katman = ki->first;
        const double F = ki->second;
        const Json& basla = blok(adim.isaretleme ? "isaret_basla" : "kesim_basla");
        const Json& bitir = blok(adim.isaretleme ? "isaret_bitir" : "kesim_bitir");

        const TelafiBlogu tb = telafi_blogu(adim);
        if (tb.atla) continue;
        const Json* telafi = tb.blok;

        std::string yorum;
        if (satir_no) {
            yorum = "; KONTUR " + n;
        } else {
            yorum = "(KONTUR " + n;
            if (adim.delik) yorum += " DELIK";
            if (adim.isaretleme) yorum += " MARKALAMA";
            yorum += ")";
        }
        w.duz(std::move(yorum));

        const GkodDegerleri k_deger = {{"katman", katman}};
        for (std::size_t pi = 0; pi < parcalar.size(); ++pi) {
            const Nokta_listesi& parca = parcalar[pi];
            w.hizli(parca.front());
            if (pi == 0) {
                if (telafi) {
                    if (!d_no) d_no = gkod_tam_sayi(ay["d_no"], "d_no");
                    w.ekle(*telafi, {{"d", *d_no}});
                }
                w.ekle(basla, k_deger);
            } else {
                w.ekle(blok("bosluk_bitir"), k_deger);
            }
            // A straight move that would be written onto the current
            // position is left out; arcs are always written.
            auto cizgi = [&](Nokta p) {
                if (w.ayni_yer(p)) return;
                w.hareket(dogrusal, p, F);
            };
            if (yay) {
                for (const HareketOgesi& o : yay_uydur(parca, yay_tol)) {
                    if (o.tur == 'L') {
                        cizgi(o.p);
                    } else {
                        const double i = o.merkez.x - *w.x, j = o.merkez.y - *w.y;
                        w.yay(o.ccw ? yay_sol : yay_sag, o.p, F, i, j);
                    }
                }
            } else {
                for (std::size_t k = 1; k < parca.size(); ++k) cizgi(parca[k]);
            }
            if (pi + 1 < parcalar.size()) w.ekle(blok("bosluk_basla"), k_deger);
        }
        w.ekle(bitir, k_deger);
        if (telafi) w.ekle(blok("telafi_iptal"));
        if (adim.duraklama) w.ekle(blok("duraklama"));
    }
    w.ekle(alan(sab, "bitis"));

    std::size_t boy = 0;
    for (const std::string& s_ : w.satirlar) boy += s_.size() + 1;
    std::string metin;
    metin.reserve(boy);
    for (const std::string& s_ : w.satirlar) {
        metin += s_;
        metin += '\n';
    }
    if (w.satirlar.empty()) metin = "\n";
    return metin;
}

std::string gkod_dosya_metni(std::string_view metin) {
    std::string r;
    r.reserve(metin.size() + metin.size() / 16);
    for (std::size_t i = 0; i < metin.size();) {
        const auto b = static_cast<unsigned char>(metin[i]);
        if (b < 0x80) {
            if (b == '\n') r += '\r';
            r += static_cast<char>(b);
            ++i;
            continue;
        }
        // One "?" per character: the length of a well-formed sequence, else one byte.
        std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
        if (b > 0xF4) n = 1;
        bool gecerli = i + n <= metin.size();
        for (std::size_t k = 1; gecerli && k < n; ++k)
            gecerli = (static_cast<unsigned char>(metin[i + k]) & 0xC0) == 0x80;
        r += '?';
        i += gecerli ? n : 1;
    }
    return r;
}

void gkod_dosyaya_yaz(const std::filesystem::path& yol, std::string_view metin) {
    atomik_yaz(yol, gkod_dosya_metni(metin), {.gecici_uzanti = ".tmp"});
}

GkodOzeti ozet(std::string_view metin) {
    static constexpr std::string_view HIZLI[] = {" G0 ", " G00 "};
    static constexpr std::string_view YAY[] = {" G2 ", " G3 ", " G02 ", " G03 "};
    GkodOzeti o;
    std::string satir;
    auto say = [&](std::string_view s) {
        ++o.satir;
        satir.assign(1, ' ');
        satir.append(s);
        for (std::string_view k : HIZLI)
            if (satir.find(k) != std::string::npos) ++o.hizli;
        for (std::string_view k : YAY)
            if (satir.find(k) != std::string::npos) ++o.yay;
    };
    std::size_t bas = 0, i = 0;
    while (i < metin.size()) {
        const auto c = static_cast<unsigned char>(metin[i]);
        std::size_t ayrac = 0;
        if (c == '\r') ayrac = (i + 1 < metin.size() && metin[i + 1] == '\n') ? 2 : 1;
        else if (c == '\n' || c == '\v' || c == '\f' || (c >= 0x1c && c <= 0x1e)) ayrac = 1;
        else if (c == 0xC2 && i + 1 < metin.size() && static_cast<unsigned char>(metin[i + 1]) == 0x85)
            ayrac = 2;
        else if (c == 0xE2 && i + 2 < metin.size() && static_cast<unsigned char>(metin[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(metin[i + 2]) == 0xA8 ||
                  static_cast<unsigned char>(metin[i + 2]) == 0xA9))
            ayrac = 3;
        if (ayrac) {
            say(metin.substr(bas, i - bas));
            i += ayrac;
            bas = i;
        } else {
            ++i;
        }
    }
    if (bas < metin.size()) say(metin.substr(bas));
    return o;
}

}  // namespace velmorak
