// Re-nesting sheets, measured as the nesting window's "Aktif yerleşimi
// yeniden diz" meets it, and the engine's spots on a round plate.
//
//   yeniden_diz [--nest S] [--coedge MODE|Yok] [--seconds S] [--kaydet DIR] JOB.nest...
//       Each sheet of each job nested again from scratch by the engine (with
//       --nest, or when the job holds no sheets, the job is first nested by
//       the engine for S seconds, default 2, with its own settings; --coedge
//       sets its common-edge mode, "Yok" turns it off). One JSON line per
//       sheet: the copies on it before and after (after as the window puts
//       the result in place: the given sheet where the engine keeps it), the
//       copies sent back to the list, whether the sheet was kept, the copy
//       test's faults (Motor::cakisanlar) before and after, the common-edge
//       groups before and after, and the seconds the re-nest took against
//       the seconds it was given (--seconds, default as the window gives:
//       the job's "sure", at most 10). A last line sums the job up.
//       --kaydet saves each job as it stands before the re-nest (nested by
//       the engine) into DIR under its own name, for bench/yol --proje;
//       --sonuc saves it with every sheet as the re-nest left it (the same
//       read-back of the result). --yeni-plaka tells the re-nest the copies
//       came onto a new plate, as the plate change does. Each line also
//       gives the copies the copy test without its tolerance names on the
//       result (nearer a neighbour than the part gap or past the margin, by
//       Motor::kesin_cakisanlar and on the placement shapes shrunk by
//       0.02 mm alone), those standing exactly where the user left them
//       unnamed apart ("aralik_alti_sonra"). A sheet cut off the roll also
//       gives its length before and after ("boy_once", "boy_sonra").
//       --kosu adds the engine's own run of the sheet's copies in the same
//       time: the copies it lays on one sheet of that plate ("kosu"), or on
//       a sheet cut off the roll the roll run of them, its coil sheets'
//       length in all and their copies ("kosu_boy", "kosu"), and the time
//       the roll run took ("kosu_sn").
//
//   yeniden_diz --plaka W,H [--sekil L|U|yarim_disk|delikli] [--seconds S] [--kaydet DIR] JOB.nest...
//   yeniden_diz --plaka D --yuvarlak [--seconds S] [--kaydet DIR] JOB.nest...
//       The plate change: each sheet (the job nested for 2 s when it holds
//       none) brought onto a new plain W × H plate, or a round one of
//       diameter D (4,000 chords), or a shaped plate in the W × H box
//       (--sekil: an L with its upper right quarter cut away, a U with a
//       slot 0.4 W wide and 0.58 H deep, a half ellipse on the lower side,
//       a plain plate with a round hole of a third of its lesser side at its
//       centre), and nested again as the plate change does; beside it the
//       most copies a layout made afresh on that plate by one of the
//       engine's start orders holds after the last check ("taze"), and the
//       copies the engine's own run lays of them on one sheet of that plate
//       in the same time, on an engine of its own that has built no shape
//       yet, as the plate change's has not ("kosu"; "kosudan_az": sheets
//       where the plate change lays fewer; "aralik_alti_sonra" and
//       "kosu_aralik_alti": the copies the copy test without its tolerance
//       names on each, as above). Each sheet is brought over on an
//       engine of its own too. One JSON line per sheet and a sum. --kaydet
//       saves each job with its sheets brought onto the new plate, not yet
//       nested again, into DIR: another build's `--yeni-plaka` measures the
//       same plate change from it.
//
//   yeniden_diz --disk JOB.nest [--margins 0,1] [--gaps 0.5,1,2,5,10] [--seconds S]
//       The job's first part alone, one copy, on its first stock at every
//       margin and part gap: whether a run (S seconds, default 1) places it,
//       whether "Seçiliyi aktif levhaya ekle" (Motor::tek_ekle) places it on
//       the empty plate, and the copy test on each. One JSON line each.
//
//   yeniden_diz --elle [--nest S] [--seconds S] [--moves 0.1,0.3,1] [--turns 1,5,15] [--ways W,...] [--raise MM]
//               [--coedge MODE|Yok] [JOB.nest...]
//       Each sheet of the engine's layout (each job nested for S seconds,
//       default 1) edited by hand as the nesting window edits it, then
//       nested again (--seconds, default 1). The ways (--ways, default
//       komsu,marj): for every distance of --moves, the copy nearest
//       another moved onto it ("komsu"), the copy nearest the plate's side
//       moved into the margin ("marj"), one more copy of the first copy laid
//       on it that far off ("ustune"); for every angle of --turns the copy
//       nearest another turned about its centre ("dondur"); the first copy
//       deleted ("sil"); the job's part gap ("aralik") or edge margin
//       ("kenar") raised by --raise mm (default 3), the sheet as it stands.
//       A copy moved alone leaves its common-edge group, as on the canvas.
//       Without jobs, generated ones: bars and mixed shapes on a plain,
//       round (Ø987, Ø2000), half-disc, L and U plate at margins 0 and 3, with common
//       edge off and "Hepsi" (--coedge sets one for all). One JSON line per
//       edit: whether the copy test names a copy before, the copies before
//       and after, those sent back, whether the sheet was kept, the copy
//       test on the result with and without its tolerance (as above) and the
//       groups; last lines sum them by way, with the longest re-nest.
//       --kaydet saves each job as nested into DIR (for another build).
//       --duzenli DIR re-nests nothing: each edit of the first sheet is
//       saved into DIR as a job of that one sheet (the part gap or margin
//       raised where the edit raises it), named JOB_WAY_MM.nest, for the
//       default mode of this build and of another (bench/yeniden_diz_derlem.sh).
//
//   yeniden_diz --doldur [--margins 0,1,2,3,5] [--gaps 5] [--plates yuvarlak,yuvarlak2000,yarim_disk,L,U]
//               [--parts dart60,plaka_140x90,kare20,kare10]
//       The fills on an empty round (Ø987 of 0.3 mm chords, Ø2000 of 1 mm
//       chords), half-disc, L and U plate (--plates: those named) at every
//       margin and gap: "Fill current" with each part of --parts (a 60°
//       dart and a 140 × 90 plate; 20 and 10 mm squares), as many as fit
//       (Motor::paneli_doldur), and the region run over the whole plate
//       (Motor::bolge_diz, 400 asked, 5,000 of a square, 4 s). One
//       JSON line each: the copies added, the copies the copy test names
//       and the seconds; for "Fill current" also the clean copies and the
//       seconds of the same fill taking every best place unchecked
//       ("denetimsiz_temiz", as the fill was before each copy was checked).
//       A last line sums them up, with the fills that keep fewer clean
//       copies than the unchecked one.
//
//   yeniden_diz --yigin N [--seconds S]
//       N copies of a 20 mm square laid on each other on a 3000 × 1500
//       sheet, nested again (S seconds, default 2): the seconds taken, the
//       copies after, those sent back and the copies the copy test names
//       on the result (a hostile sheet's bound).
//
// Builds of other commits: the tool reads the re-nest's answer whether it is
// the pair (sheet, copies that did not fit) or a record with the kept flag.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_temel.h"
#include "engine/yerlestirme.h"
#include "engine/paralel.h"

namespace {

using namespace velmorak;
using Saat = std::chrono::steady_clock;

double saniye(Saat::time_point bas) { return std::chrono::duration<double>(Saat::now() - bas).count(); }

[[noreturn]] void kullanim(const std::string& neden) {
    std::cerr << "yeniden_diz: " << neden << "\n"
              << "kullanım: yeniden_diz [--nest S] [--coedge KİP|Yok] [--seconds S] [--kaydet KLASÖR] [--sonuc KLASÖR] [--yeni-plaka] İŞ.nest...\n"
              << "          yeniden_diz --plaka G,Y [--sekil L|U|yarim_disk|delikli] | --plaka ÇAP --yuvarlak [--seconds S] [--kaydet KLASÖR] İŞ.nest...\n"
              << "          yeniden_diz --disk İŞ.nest [--margins 0,1] [--gaps 0.5,1,2,5,10] [--seconds S]\n"
              << "          yeniden_diz --elle [--nest S] [--seconds S] [--moves 0.1,0.3,1] [--turns 1,5,15] [--ways komsu,marj,...] [--raise MM] [--coedge KİP|Yok] [--kaydet KLASÖR] [--duzenli KLASÖR] [İŞ.nest...]\n"
              << "          yeniden_diz --doldur [--margins 0,1,2,3,5] [--gaps 5] [--plates AD,...] [--parts AD,...]\n"
              << "          yeniden_diz --yigin N [--seconds S]\n";
    std::exit(2);
}

template <class R>
const Levha& sonuc_levhasi(const R& r) {
    if constexpr (requires { r.levha; }) return r.levha;
    else return r.first;
}
template <class R>
const std::vector<int>& sonuc_sigmayan(const R& r) {
    if constexpr (requires { r.sigmayan; }) return r.sigmayan;
    else return r.second;
}
template <class R>
bool sonuc_yerinde(const R& r) {
    if constexpr (requires { r.yerinde; }) return r.yerinde;
    else return false;
}

// The re-nest as the window makes it (a coil sheet laid on the roll and
// cut off where the build does that), told the copies came onto a new
// plate where the build takes that.
template <class M>
auto yeni_plaka_ile(M& m, const Levha& l, double sure, bool yeni_plaka) {
    if constexpr (requires { m.ruloda_yeniden_diz(l, sure, true); }) return m.ruloda_yeniden_diz(l, sure, yeni_plaka);
    else if constexpr (requires { m.levhayi_yeniden_diz(l, sure, true); })
        return m.levhayi_yeniden_diz(l, sure, yeni_plaka);
    else return m.levhayi_yeniden_diz(l, sure);
}

std::vector<double> sayilar(const std::string& s) {
    std::vector<double> v;
    std::stringstream ss(s);
    for (std::string p; std::getline(ss, p, ',');) {
        const auto x = as_number(Json(p));
        if (!x) kullanim("sayı değil: " + p);
        v.push_back(*x);
    }
    return v;
}

// The window's time for a re-nest: the job's "sure", at most 10 s.
double pencere_suresi(const Json& ayarlar) {
    const auto s = ayarlar.contains("sure") ? as_number(ayarlar["sure"]) : std::optional<double>(6.0);
    return std::min(10.0, s.value_or(6.0));
}

std::shared_ptr<Is> is_ac(const std::string& yol) {
    auto [is, eksik] = Is::ac(yol);
    for (const std::string& e : eksik) std::cerr << yol << ": eksik " << e << "\n";
    return std::make_shared<Is>(std::move(is));
}

// Copies of yeni the copy test without its tolerance names (nearer a
// neighbour than the part gap, or past the margin) both on the true
// outlines (Motor::kesin_cakisanlar) and on the placement shapes shrunk by
// 0.02 mm alone (as the engine places them, touching), those left aside
// that stand exactly where the user left them in elle_ unnamed by the test
// with its tolerance (the re-nest keeps them as put).
std::size_t kesin_adlanan(Motor& m, const Levha& elle_, const Levha& yeni) {
    const std::set<int> adli = m.cakisanlar(elle_);
    std::set<std::tuple<int, double, double, double, bool>> yerinde;
    for (std::size_t i = 0; i < elle_.parcalar.size(); ++i)
        if (!adli.count(static_cast<int>(i))) {
            const Yerlesim& y = elle_.parcalar[i];
            yerinde.emplace(y.tur, y.x, y.y, y.aci, y.ayna);
        }
    const auto bolge = [&](const Yerlesim& y) { return _kucult(m._dolu_bolge(y).yollar, 0.02); };
    std::size_t n = 0;
    for (int i : m.kesin_cakisanlar(yeni)) {
        const Yerlesim& y = yeni.parcalar[static_cast<std::size_t>(i)];
        if (yerinde.count({y.tur, y.x, y.y, y.aci, y.ayna})) continue;
        if (m.tasiyor(yeni, static_cast<std::size_t>(i)) || m.engel_ihlali(yeni, static_cast<std::size_t>(i))) {
            ++n;
            continue;
        }
        const TamYollar a = bolge(y);
        for (std::size_t j = 0; j < yeni.parcalar.size(); ++j)
            if (static_cast<int>(j) != i && _kesisim_alani(a, bolge(yeni.parcalar[j])) > 0) {
                ++n;
                break;
            }
    }
    return n;
}

std::size_t kosu_sayisi(Motor& m, const Levha& l, int stok_no, double g, double h, double sure_sn);

// The engine's own run of l's copies in sure_sn seconds, beside its
// re-nest: on a sheet cut off the roll the roll run of them (new coil
// sheets, cut after their copies: their length in all and the copies they
// hold), on any other sheet the run on one empty sheet of its plate.
Json kosu_olcusu(Motor& m, const Levha& l, double sure_sn) {
    Kalanlar kalanlar;
    for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
    if (!l.rulo) return Json{{"kosu", kosu_sayisi(m, l, l.stok_no, l.genislik, l.yukseklik, sure_sn)}};
    Motor taze(*m.is_ptr);
    taze.gerekirse_yenile();
    const auto basi = std::chrono::steady_clock::now();
    const DizSonucu d = taze.diz(kalanlar, {}, sure_sn);
    const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - basi).count();
    double boy = 0.0;
    std::size_t kopya = 0;
    for (const Levha& k : d.levhalar) {
        boy += k.genislik;
        kopya += k.parcalar.size();
    }
    return Json{{"kosu", kopya}, {"kosu_boy", boy}, {"kosu_levha", d.levhalar.size()},
                {"kosu_sn", std::round(sn * 1000) / 1000}};
}

int yeniden(const std::vector<std::string>& isler, std::optional<double> diz_sn, std::optional<std::string> coedge,
            std::optional<double> sure_sn, const std::optional<std::string>& kaydet,
            const std::optional<std::string>& sonuc, bool yeni_plaka, bool kosu) {
    for (const std::string& yol : isler) try {
        auto is = is_ac(yol);
        if (coedge) {
            is->ayarlar["yuva"]["coedge"] = *coedge != "Yok";
            if (*coedge != "Yok") is->ayarlar["yuva"]["coedge_mod"] = *coedge;
        }
        double diz = 0.0;
        if (diz_sn || is->levhalar.empty()) {
            is->levhalar.clear();
            Motor m(*is);
            const auto t = Saat::now();
            is->levhalar = m.diz(is->kalanlar(), {}, diz_sn.value_or(2.0)).levhalar;
            diz = saniye(t);
        }
        if (kaydet) is->kaydet((std::filesystem::path(*kaydet) / std::filesystem::path(yol).filename()).string());
        const double verilen = sure_sn.value_or(pencere_suresi(is->ayarlar));
        Motor m(is);
        m.gerekirse_yenile();
        long long once = 0, sonra = 0, giden = 0, kaybeden = 0, kalan = 0, kirli = 0, kesin = 0;
        double en_uzun = 0.0;
        std::vector<Levha> yeniler;
        for (std::size_t k = 0; k < is->levhalar.size(); ++k) {
            const Levha& l = is->levhalar[k];
            yeniler.push_back(l.kopya());
            if (l.parcalar.empty()) continue;
            const std::size_t kirli_once = m.cakisanlar(l).size();
            const auto t = Saat::now();
            const auto r = yeni_plaka_ile(m, l, verilen, yeni_plaka);
            const double gecen = saniye(t);
            const bool yerinde = sonuc_yerinde(r);
            const Levha& yeni = yerinde ? l : sonuc_levhasi(r);
            yeniler.back() = yeni.kopya();
            const std::size_t kirli_sonra = m.cakisanlar(yeni).size();
            const std::size_t kesin_sonra = kesin_adlanan(m, l, yeni);
            kesin += kesin_sonra > 0;
            const long long kat = std::max(1, l.adet);
            const long long a = static_cast<long long>(l.parcalar.size()), b = static_cast<long long>(yeni.parcalar.size());
            once += a * kat;
            sonra += b * kat;
            giden += static_cast<long long>(sonuc_sigmayan(r).size()) * kat;
            if (b < a) ++kaybeden;
            if (yerinde) ++kalan;
            if (kirli_sonra) ++kirli;
            en_uzun = std::max(en_uzun, gecen);
            Json j = Json::object();
            j["is"] = yol;
            j["levha"] = k;
            j["adet"] = kat;
            j["once"] = a;
            j["sonra"] = b;
            j["listeye"] = sonuc_sigmayan(r).size();
            j["yerinde"] = yerinde;
            j["denetim_once"] = kirli_once;
            j["denetim_sonra"] = kirli_sonra;
            j["aralik_alti_once"] = m.kesin_cakisanlar(l).size();
            j["aralik_alti_sonra"] = kesin_sonra;
            j["grup_once"] = l.ortak_gruplar.size();
            j["grup_sonra"] = yeni.ortak_gruplar.size();
            j["sure_sn"] = std::round(gecen * 1000) / 1000;
            j["verilen_sn"] = verilen;
            if (l.rulo) j["boy_once"] = l.genislik;
            if (l.rulo || yeni.rulo) j["boy_sonra"] = yeni.genislik;
            // The re-nest's own account of its time: its mend, its search,
            // the run inside it and the copies that run laid.
            if constexpr (requires { m.son_yeniden_dizim->kosu_kopya; })
                if (m.son_yeniden_dizim) {
                    j["onarim_sn"] = std::round(m.son_yeniden_dizim->onarim_sn * 1000) / 1000;
                    j["ic_kosu_sn"] = std::round(m.son_yeniden_dizim->kosu_sn * 1000) / 1000;
                    j["ic_kosu"] = m.son_yeniden_dizim->kosu_kopya;
                }
            if (kosu) {
                const Json k = kosu_olcusu(m, l, verilen);
                for (const auto& [ad, v] : k.items()) j[ad] = v;
            }
            std::cout << json_yaz(j, {.ascii = false}) << std::endl;
        }
        Json j = Json::object();
        j["is"] = yol;
        j["ozet"] = true;
        j["diz_sn"] = std::round(diz * 1000) / 1000;
        j["levha"] = is->levhalar.size();
        j["kopya_once"] = once;
        j["kopya_sonra"] = sonra;
        j["listeye"] = giden;
        j["kaybeden_levha"] = kaybeden;
        j["yerinde_levha"] = kalan;
        j["denetimli_levha"] = kirli;
        j["aralik_alti_levha"] = kesin;
        j["en_uzun_sn"] = std::round(en_uzun * 1000) / 1000;
        j["verilen_sn"] = verilen;
        std::cout << json_yaz(j, {.ascii = false}) << std::endl;
        if (sonuc) {
            is->levhalar = std::move(yeniler);
            is->kaydet((std::filesystem::path(*sonuc) / std::filesystem::path(yol).filename()).string());
        }
    } catch (const std::exception& e) {
        // A job the engine refuses is named and the others go on.
        std::cout << json_yaz(Json{{"is", yol}, {"hata", hata_metni(e)}}, {.ascii = false}) << std::endl;
    }
    return 0;
}

int disk(const std::string& yol, const std::vector<double>& marjlar, const std::vector<double>& araliklar,
         double sure_sn) {
    for (const double mj : marjlar)
        for (const double g : araliklar) {
            auto is = is_ac(yol);
            if (is->parcalar.empty() || is->stoklar.empty()) throw DegerHatasi("İşte parça ya da stok yok");
            is->parcalar.resize(1);
            is->parcalar[0]->adet = 1;
            is->stoklar.erase(is->stoklar.begin() + 1, is->stoklar.end());
            is->stoklar[0].marj = mj;
            is->ayarlar["kenar_payi"] = mj;
            is->ayarlar["parca_araligi"] = g;
            is->levhalar.clear();
            Motor m(is);
            const DizSonucu s = m.diz(Kalanlar{{0, 1}}, {}, sure_sn);
            bool kosu = false, kosu_temiz = false;
            for (const Levha& l : s.levhalar)
                if (!l.parcalar.empty()) {
                    kosu = true;
                    kosu_temiz = m.cakisanlar(l).empty();
                }
            Levha elle(0, is->stoklar[0].genislik, is->stoklar[0].yukseklik);
            const auto eklenen = m.tek_ekle(elle, 0);
            Json j = Json::object();
            j["marj"] = mj;
            j["aralik"] = g;
            j["kosu_kondu"] = kosu;
            j["kosu_temiz"] = kosu_temiz;
            j["denetim"] = m.denetim_bilgi.value_or("");
            j["elle_kondu"] = eklenen.has_value();
            j["elle_temiz"] = eklenen.has_value() && m.cakisanlar(elle).empty();
            if (eklenen) j["elle_yer"] = Json::array({eklenen->x, eklenen->y, eklenen->aci});
            std::cout << json_yaz(j, {.ascii = false}) << std::endl;
        }
    return 0;
}

// ------------------------------------------------------------ generated plates and parts

Json sekil_json(const Nokta_listesi& dis) {
    Json s{{"dis", Json::array()}, {"delikler", Json::array()}};
    for (const Nokta& q : dis) s["dis"].push_back({q.x, q.y});
    return s;
}

Nokta_listesi yay(double cx, double cy, double r, double a0, double a1, int n) {
    Nokta_listesi p;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

struct Plaka {
    std::string ad;
    double g, y;
    std::optional<Nokta_listesi> dis;  // none: a plain sheet
};

// A plain sheet and four shaped plates: a round one of 0.3 mm chords (as a
// remnant drawn from a circle), a half disc, an L and a U.
std::vector<Plaka> plakalar(bool duz) {
    constexpr double PI = 3.14159265358979323846;
    std::vector<Plaka> v;
    if (duz) v.push_back({"duz", 1000, 600, std::nullopt});
    {
        constexpr double R = 493.7314;
        Nokta_listesi d = yay(R, R, R, 0, 2 * PI, 10340);
        d.pop_back();
        v.push_back({"yuvarlak", 2 * R, 2 * R, d});
    }
    {
        // Ø2000 of 1 mm chords.
        Nokta_listesi d = yay(1000, 1000, 1000, 0, 2 * PI, 6283);
        d.pop_back();
        v.push_back({"yuvarlak2000", 2000, 2000, d});
    }
    {
        Nokta_listesi d = yay(500, 0, 500, 0, PI, 5236);
        v.push_back({"yarim_disk", 1000, 500, d});
    }
    v.push_back({"L", 1000, 600, Nokta_listesi{{0, 0}, {1000, 0}, {1000, 300}, {500, 300}, {500, 600}, {0, 600}}});
    v.push_back({"U", 1000, 600,
                 Nokta_listesi{{0, 0}, {1000, 0}, {1000, 600}, {700, 600}, {700, 250}, {300, 250}, {300, 600}, {0, 600}}});
    return v;
}

Stok stok_yap(const Plaka& p, double marj) {
    Stok st(p.ad, p.g, p.y, 1, p.dis.has_value(), marj);
    if (p.dis) st.sekil = sekil_json(*p.dis);
    return st;
}

std::shared_ptr<Parca> parca_yap(const std::string& ad, const Nokta_listesi& dis) {
    return geometriden_parca(ad, "", dis, {}, {}, {}, {});
}

Nokta_listesi dikdortgen(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }
Nokta_listesi dart() { return {{-28.86751, 0.0}, {28.86751, 0.0}, {0.0, 50.0}}; }

std::shared_ptr<Is> uretilen_is(const Plaka& p, const std::string& parcalar, double marj, double aralik) {
    auto is = std::make_shared<Is>();
    if (parcalar == "cubuk") {
        is->parca_ekle({parca_yap("cubuk_400x40", dikdortgen(400, 40))});
        is->parcalar[0]->adet = 40;
    } else {
        Nokta_listesi disk = yay(25, 25, 25, 0, 2 * 3.14159265358979323846, 48);
        disk.pop_back();
        is->parca_ekle({parca_yap("plaka_140x90", dikdortgen(140, 90)),
                        parca_yap("dart60", dart()), parca_yap("disk_50", disk),
                        parca_yap("L_120x80", {{0, 0}, {120, 0}, {120, 30}, {30, 30}, {30, 80}, {0, 80}})});
        for (auto& q : is->parcalar) q->adet = 30;
    }
    is->ayarlar["parca_araligi"] = aralik;
    is->ayarlar["kenar_payi"] = marj;
    is->stoklar = {stok_yap(p, marj)};
    return is;
}

// ------------------------------------------------------------ the plate change

// Each sheet of each job brought onto a new plate (a plain W × H one, or a
// round one of diameter W) as the plate change brings it, nested again, and
// laid out afresh on that plate by each of the engine's start orders.
// The copies the engine's own run lays of l's copies on one empty sheet of
// plate stok_no (g x h), no new sheet, in sure_sn seconds.
std::size_t kosu_sayisi(Motor& m, const Levha& l, int stok_no, double g, double h, double sure_sn) {
    Kalanlar kalanlar;
    for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
    // On an engine of its own, its shapes built afresh as the re-nest's
    // were, so the sheets measured after it see an engine it left alone.
    Motor taze(*m.is_ptr);
    taze.gerekirse_yenile();
    const DizSonucu d = taze.diz(kalanlar, {Levha(stok_no, g, h)}, sure_sn, nullptr, false);
    return d.levhalar.empty() ? 0 : d.levhalar.front().parcalar.size();
}

// The new plate of the plate change: a plain W × H one, a round one of
// diameter W, or a shaped one in the W × H box.
Stok yeni_plaka_stogu(double g, double h, bool yuvarlak, const std::string& sekil) {
    constexpr double PI = 3.14159265358979323846;
    if (yuvarlak) {
        Stok st("yuvarlak", g, g, 1, true);
        Nokta_listesi d = yay(g / 2, g / 2, g / 2, 0, 2 * PI, 4000);
        d.pop_back();
        st.sekil = sekil_json(d);
        return st;
    }
    if (sekil.empty()) return Stok("yeni", g, h, 1, false);
    Stok st(sekil, g, h, 1, true);
    if (sekil == "L") {
        st.sekil = sekil_json({{0, 0}, {g, 0}, {g, h / 2}, {g / 2, h / 2}, {g / 2, h}, {0, h}});
    } else if (sekil == "U") {
        st.sekil = sekil_json(
            {{0, 0}, {g, 0}, {g, h}, {0.7 * g, h}, {0.7 * g, 0.42 * h}, {0.3 * g, 0.42 * h}, {0.3 * g, h}, {0, h}});
    } else if (sekil == "yarim_disk") {
        Nokta_listesi d;
        for (int k = 0; k <= 4000; ++k) {
            const double t = PI * k / 4000;
            d.push_back({g / 2 + g / 2 * std::cos(t), h * std::sin(t)});
        }
        st.sekil = sekil_json(d);
    } else if (sekil == "delikli") {
        st.sekil = sekil_json(dikdortgen(g, h));
        Nokta_listesi delik = yay(g / 2, h / 2, std::min(g, h) / 6, 0, 2 * PI, 1000);
        delik.pop_back();
        Json d = Json::array();
        for (const Nokta& q : delik) d.push_back({q.x, q.y});
        st.sekil->operator[]("delikler").push_back(std::move(d));
    } else {
        kullanim("bilinmeyen plaka şekli " + sekil);
    }
    return st;
}

int plaka_degisimi(const std::vector<std::string>& isler, const std::vector<double>& olcu, bool yuvarlak,
                   const std::string& sekil, std::optional<double> sure_sn, const std::optional<std::string>& kaydet) {
    long long sonra_top = 0, taze_top = 0, az = 0, durum = 0, kosu_top = 0, kosudan_az = 0;
    for (const std::string& yol : isler) try {
            auto is = is_ac(yol);
            if (is->levhalar.empty()) {
                Motor m(*is);
                is->levhalar = m.diz(is->kalanlar(), {}, 2.0).levhalar;
            }
            const double g = olcu.at(0), h = yuvarlak ? olcu.at(0) : olcu.at(1);
            is->stoklar.push_back(yeni_plaka_stogu(g, h, yuvarlak, sekil));
            const int sn = static_cast<int>(is->stoklar.size() - 1);
            const double verilen = sure_sn.value_or(pencere_suresi(is->ayarlar));
            if (kaydet) {
                Is tasinan = *is;
                for (Levha& l : tasinan.levhalar) {
                    Levha hedef(sn, g, h);
                    hedef.adet = l.adet;
                    for (const Yerlesim& y : l.parcalar) hedef.parcalar.push_back(y.kopya());
                    l = std::move(hedef);
                }
                tasinan.kaydet((std::filesystem::path(*kaydet) / std::filesystem::path(yol).filename()).string());
            }
            for (std::size_t k = 0; k < is->levhalar.size(); ++k) {
                const Levha& l = is->levhalar[k];
                if (l.parcalar.empty()) continue;
                Levha hedef(sn, g, h);
                for (const Yerlesim& y : l.parcalar) hedef.parcalar.push_back(y.kopya());
                Motor m(is);
                m.gerekirse_yenile();
                const auto t = Saat::now();
                const auto r = yeni_plaka_ile(m, hedef, verilen, true);
                const double gecen = saniye(t);
                const Levha& yeni = sonuc_yerinde(r) ? hedef : sonuc_levhasi(r);
                Kalanlar kalanlar;
                for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
                std::size_t taze = 0;
                const Levha bos(sn, g, h);
                for (const auto& sira : m._kopya_sirasi(kalanlar)) {
                    auto d = m._tek_levha(bos, sira);
                    std::vector<Levha> v{std::move(d.levha)};
                    std::vector<int> sigmayan;
                    m._cakisanlari_ayikla(v, {}, sigmayan);
                    taze = std::max(taze, v.front().parcalar.size());
                }
                Motor mk(is);
                mk.gerekirse_yenile();
                const DizSonucu kd = mk.diz(kalanlar, {Levha(sn, g, h)}, verilen, nullptr, false);
                const std::size_t kosu = kd.levhalar.empty() ? 0 : kd.levhalar.front().parcalar.size();
                // The copies the copy test without its tolerance names on the
                // run's own sheet, as on the plate change's.
                const std::size_t kosu_kesin = kd.levhalar.empty() ? 0 : kesin_adlanan(mk, bos, kd.levhalar.front());
                kosu_top += static_cast<long long>(kosu);
                kosudan_az += yeni.parcalar.size() < kosu;
                ++durum;
                sonra_top += static_cast<long long>(yeni.parcalar.size());
                taze_top += static_cast<long long>(taze);
                az += yeni.parcalar.size() < taze;
                Json ic = Json::object();
                if (m.son_yeniden_dizim) {
                    // The engine's run inside the plate change: its copies
                    // and seconds.
                    ic["ic_kosu"] = m.son_yeniden_dizim->kosu_kopya;
                    ic["ic_kosu_sn"] = std::round(m.son_yeniden_dizim->kosu_sn * 1000) / 1000;
                }
                std::cout << json_yaz(Json{{"is", yol},
                                           {"ic", ic},
                                           {"plaka", sekil.empty() ? (yuvarlak ? "yuvarlak" : "duz") : sekil},
                                           {"levha", k},
                                           {"once", l.parcalar.size()},
                                           {"sonra", yeni.parcalar.size()},
                                           {"listeye", sonuc_sigmayan(r).size()},
                                           {"taze", taze},
                                           {"kosu", kosu},
                                           {"kosu_aralik_alti", kosu_kesin},
                                           {"denetim_sonra", m.cakisanlar(yeni).size()},
                                           {"aralik_alti_sonra", kesin_adlanan(m, hedef, yeni)},
                                           {"sure_sn", std::round(gecen * 1000) / 1000},
                                           {"verilen_sn", verilen}},
                                      {.ascii = false})
                          << std::endl;
            }
        } catch (const std::exception& e) {
            std::cout << json_yaz(Json{{"is", yol}, {"hata", hata_metni(e)}}, {.ascii = false}) << std::endl;
        }
    std::cout << json_yaz(Json{{"ozet", true}, {"durum", durum}, {"sonra", sonra_top}, {"taze", taze_top},
                               {"tazeden_az", az}, {"kosu", kosu_top}, {"kosudan_az", kosudan_az}},
                          {.ascii = false})
              << std::endl;
    return 0;
}

// ------------------------------------------------------------ one copy moved by hand

struct Tasima {
    std::size_t i = 0;
    double dx = 0, dy = 0;
};

// The copy nearest another (by their boxes, side by side along one axis)
// moved d towards it.
std::optional<Tasima> komsuya(Motor& m, const Levha& l, double d) {
    std::optional<Tasima> en;
    double en_ara = 0;
    const std::size_t n = l.parcalar.size();
    std::vector<std::array<double, 4>> k(n);
    for (std::size_t i = 0; i < n; ++i) k[i] = m._gercek_kutu(l.parcalar[i]);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            const auto &a = k[i], &b = k[j];
            const bool y_ortak = a[1] < b[3] && b[1] < a[3], x_ortak = a[0] < b[2] && b[0] < a[2];
            if (y_ortak && b[0] >= a[2] && (!en || b[0] - a[2] < en_ara)) {
                en_ara = b[0] - a[2];
                en = Tasima{i, d, 0};
            }
            if (x_ortak && b[1] >= a[3] && (!en || b[1] - a[3] < en_ara)) {
                en_ara = b[1] - a[3];
                en = Tasima{i, 0, d};
            }
        }
    return en;
}

// The copy nearest a side of the sheet's inner region moved d towards it.
std::optional<Tasima> marja(Motor& m, const Levha& l, double d) {
    std::optional<Tasima> en;
    double en_ara = 0;
    const double mj = m.marj(l.stok_no);
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        const auto k = m._gercek_kutu(l.parcalar[i]);
        const std::array<std::pair<double, Tasima>, 4> yanlar{{{k[0] - mj, {i, -d, 0}},
                                                               {k[1] - mj, {i, 0, -d}},
                                                               {l.genislik - mj - k[2], {i, d, 0}},
                                                               {l.yukseklik - mj - k[3], {i, 0, d}}}};
        for (const auto& [ara, t] : yanlar)
            if (!en || ara < en_ara) {
                en_ara = ara;
                en = t;
            }
    }
    return en;
}

// The move as the canvas makes it: the copy shifted, and a common-edge
// group it stood in alone dissolved.
Levha tasi(const Levha& l, const Tasima& t, bool& gruptaydi) {
    Levha r = l.kopya();
    r.parcalar[t.i].x += t.dx;
    r.parcalar[t.i].y += t.dy;
    gruptaydi = false;
    std::erase_if(r.ortak_gruplar, [&](const Json& g) {
        const std::vector<int> u = grup_indeksleri(g);
        const bool icinde = std::find(u.begin(), u.end(), static_cast<int>(t.i)) != u.end();
        gruptaydi = gruptaydi || icinde;
        return icinde;
    });
    return r;
}

// Copy i turned by d degrees about its box's centre, as the canvas turns it.
Levha dondur(Motor& m, const Levha& l, std::size_t i, double d, bool& gruptaydi) {
    const auto k0 = m._gercek_kutu(l.parcalar[i]);
    Levha r = tasi(l, Tasima{i, 0, 0}, gruptaydi);
    Yerlesim& y = r.parcalar[i];
    y.aci += d;
    const auto k1 = m._gercek_kutu(y);
    y.x += (k0[0] + k0[2]) / 2 - (k1[0] + k1[2]) / 2;
    y.y += (k0[1] + k0[3]) / 2 - (k1[1] + k1[3]) / 2;
    return r;
}

// A job setting's number, else the default settings'.
double ayar_degeri(const Json& ayarlar, const char* anahtar, double varsayilan) {
    const auto v = ayarlar.contains(anahtar) ? as_number(ayarlar[anahtar]) : std::nullopt;
    return v.value_or(varsayilan);
}

struct ElleSecimi {
    std::vector<double> mesafeler, donmeler;
    std::vector<std::string> yollar;
    double artis = 3.0;
};

int elle(std::vector<std::string> isler, std::optional<double> diz_sn, std::optional<std::string> coedge,
         std::optional<double> sure_sn, const ElleSecimi& secim, const std::optional<std::string>& kaydet,
         const std::optional<std::string>& duzenli) {
    const std::vector<double>& mesafeler = secim.mesafeler;
    struct Kaynak {
        std::string ad;
        std::shared_ptr<Is> is;
    };
    std::vector<Kaynak> kaynaklar;
    for (const std::string& yol : isler) try {
            kaynaklar.push_back({yol, is_ac(yol)});
        } catch (const std::exception& e) {
            std::cout << json_yaz(Json{{"is", yol}, {"hata", hata_metni(e)}}, {.ascii = false}) << std::endl;
        }
    if (isler.empty())
        for (const Plaka& p : plakalar(true))
            for (const std::string& parca : std::initializer_list<std::string>{"cubuk", "karisik"})
                for (const double mj : {0.0, 3.0})
                    for (const std::string& ck : std::initializer_list<std::string>{"Yok", "Hepsi"}) {
                        auto is = uretilen_is(p, parca, mj, 5.0);
                        if (!coedge) {
                            is->ayarlar["yuva"]["coedge"] = ck != "Yok";
                            if (ck != "Yok") is->ayarlar["yuva"]["coedge_mod"] = ck;
                        }
                        kaynaklar.push_back({p.ad + "_" + parca + "_m" + g_bicimi(mj, 6) + "_" + ck, is});
                    }
    struct Toplam {
        long long durum = 0, adli = 0, once = 0, sonra = 0, listeye = 0, kirli = 0, yerinde = 0, kaybeden = 0,
                  aralik_alti = 0;
        double en_uzun = 0;
    };
    std::map<std::string, Toplam> toplam;
    for (Kaynak& k : kaynaklar) try {
            Is& is = *k.is;
            if (coedge) {
                is.ayarlar["yuva"]["coedge"] = *coedge != "Yok";
                if (*coedge != "Yok") is.ayarlar["yuva"]["coedge_mod"] = *coedge;
            }
            if (diz_sn || is.levhalar.empty()) {
                is.levhalar.clear();
                Motor m(is);
                is.levhalar = m.diz(is.kalanlar(), {}, diz_sn.value_or(1.0)).levhalar;
            }
            if (kaydet) {
                std::string ad = std::filesystem::path(k.ad).filename().string();
                if (!ad.ends_with(".nest")) ad += ".nest";
                is.kaydet((std::filesystem::path(*kaydet) / ad).string());
            }
            Motor m(k.is);
            m.gerekirse_yenile();
            const double verilen = sure_sn.value_or(1.0);
            // The job with its part gap or edge margin raised, the sheets
            // as they stand.
            std::map<std::string, std::shared_ptr<Is>> artan;
            for (const std::string& yol : secim.yollar)
                if (yol == "aralik" || yol == "kenar") {
                    auto kopya = std::make_shared<Is>(is);
                    if (yol == "aralik") {
                        kopya->ayarlar["parca_araligi"] = ayar_degeri(is.ayarlar, "parca_araligi", 5.0) + secim.artis;
                    } else {
                        kopya->ayarlar["kenar_payi"] = ayar_degeri(is.ayarlar, "kenar_payi", 10.0) + secim.artis;
                        for (Stok& st : kopya->stoklar)
                            if (st.marj) st.marj = *st.marj + secim.artis;
                    }
                    artan[yol] = kopya;
                }
            for (std::size_t s = 0; s < is.levhalar.size(); ++s) {
                const Levha& l = is.levhalar[s];
                if (l.parcalar.size() < 2) continue;
                if (duzenli && s > 0) break;
                struct Elle {
                    std::string tip;
                    double mm;
                    Levha levha;
                    bool gruptaydi;
                    Motor* motor;
                };
                std::vector<Elle> elleler;
                std::map<std::string, std::unique_ptr<Motor>> motorlar;
                for (const std::string& tip : secim.yollar) {
                    if (tip == "komsu" || tip == "marj") {
                        for (const double d : mesafeler) {
                            const std::optional<Tasima> t = tip == "komsu" ? komsuya(m, l, d) : marja(m, l, d);
                            if (!t) continue;
                            bool g = false;
                            Levha e = tasi(l, *t, g);
                            elleler.push_back({tip, d, std::move(e), g, &m});
                        }
                    } else if (tip == "dondur") {
                        const std::optional<Tasima> t = komsuya(m, l, 0.0);
                        if (!t) continue;
                        for (const double d : secim.donmeler) {
                            bool g = false;
                            Levha e = dondur(m, l, t->i, d, g);
                            elleler.push_back({tip, d, std::move(e), g, &m});
                        }
                    } else if (tip == "ustune") {
                        // One more copy of the first copy's type laid on it, d mm off.
                        for (const double d : mesafeler) {
                            Levha e = l.kopya();
                            Yerlesim y = e.parcalar[0];
                            y.x += d;
                            e.parcalar.push_back(y);
                            elleler.push_back({tip, d, std::move(e), false, &m});
                        }
                    } else if (tip == "sil") {
                        bool g = false;
                        Levha e = tasi(l, Tasima{0, 0, 0}, g);
                        std::map<int, int> esle;
                        Levha r = e.kopya();
                        r.parcalar.clear();
                        for (std::size_t i = 1; i < e.parcalar.size(); ++i) {
                            esle[static_cast<int>(i)] = static_cast<int>(r.parcalar.size());
                            r.parcalar.push_back(e.parcalar[i]);
                        }
                        r.indeksleri_esle(esle);
                        elleler.push_back({tip, 0.0, std::move(r), g, &m});
                    } else if (tip == "aralik" || tip == "kenar") {
                        auto& mp = motorlar[tip];
                        mp = std::make_unique<Motor>(artan.at(tip));
                        mp->gerekirse_yenile();
                        elleler.push_back({tip, secim.artis, l.kopya(), false, mp.get()});
                    }
                }
                if (duzenli) {
                    std::string ad = std::filesystem::path(k.ad).filename().string();
                    if (ad.ends_with(".nest")) ad.resize(ad.size() - 5);
                    for (Elle& el : elleler) {
                        Is kayit = el.motor == &m ? is : *artan.at(el.tip);
                        kayit.levhalar.clear();
                        kayit.levhalar.push_back(el.levha.kopya());
                        const std::string dosya = ad + "_" + el.tip + "_" + g_bicimi(el.mm, 6) + ".nest";
                        kayit.kaydet((std::filesystem::path(*duzenli) / dosya).string());
                    }
                    continue;
                }
                for (Elle& el : elleler) {
                        Motor& mm = *el.motor;
                        const std::string& tip = el.tip;
                        const double d = el.mm;
                        const bool gruptaydi = el.gruptaydi;
                        const Levha& elle_ = el.levha;
                        const std::size_t adli = mm.cakisanlar(elle_).size();
                        const auto bas = Saat::now();
                        const auto r = mm.levhayi_yeniden_diz(elle_, verilen);
                        const double gecen = saniye(bas);
                        const bool yerinde = sonuc_yerinde(r);
                        const Levha& yeni = yerinde ? elle_ : sonuc_levhasi(r);
                        const std::size_t kirli = mm.cakisanlar(yeni).size();
                        const std::size_t kesin = kesin_adlanan(mm, elle_, yeni);
                        const long long a = static_cast<long long>(elle_.parcalar.size());
                        const long long b = static_cast<long long>(yeni.parcalar.size());
                        const long long giden = static_cast<long long>(sonuc_sigmayan(r).size());
                        for (const std::string& anahtar : std::initializer_list<std::string>{tip + (gruptaydi ? "/grup" : ""), std::string("hepsi")}) {
                            Toplam& q = toplam[anahtar];
                            ++q.durum;
                            q.adli += adli > 0;
                            q.once += a;
                            q.sonra += b;
                            q.listeye += giden;
                            q.kirli += kirli > 0;
                            q.yerinde += yerinde;
                            q.kaybeden += b < a;
                            q.aralik_alti += kesin > 0;
                            q.en_uzun = std::max(q.en_uzun, gecen);
                        }
                        Json j = Json::object();
                        j["is"] = k.ad;
                        j["levha"] = s;
                        j["tasima"] = tip;
                        j["mm"] = d;
                        j["grupta"] = gruptaydi;
                        j["adlandirilan"] = adli;
                        j["once"] = a;
                        j["sonra"] = b;
                        j["listeye"] = giden;
                        j["yerinde"] = yerinde;
                        j["denetim_sonra"] = kirli;
                        j["aralik_alti_sonra"] = kesin;
                        j["grup_once"] = elle_.ortak_gruplar.size();
                        j["grup_sonra"] = yeni.ortak_gruplar.size();
                        j["sure_sn"] = std::round(gecen * 1000) / 1000;
                        std::cout << json_yaz(j, {.ascii = false}) << std::endl;
                }
            }
        } catch (const std::exception& e) {
            std::cout << json_yaz(Json{{"is", k.ad}, {"hata", hata_metni(e)}}, {.ascii = false}) << std::endl;
        }
    for (const auto& [anahtar, q] : toplam) {
        Json j = Json::object();
        j["ozet"] = anahtar;
        j["durum"] = q.durum;
        j["adlandirilan_durum"] = q.adli;
        j["kopya_once"] = q.once;
        j["kopya_sonra"] = q.sonra;
        j["listeye"] = q.listeye;
        j["kaybeden_levha"] = q.kaybeden;
        j["yerinde_levha"] = q.yerinde;
        j["denetimli_levha"] = q.kirli;
        j["aralik_alti_levha"] = q.aralik_alti;
        j["en_uzun_sn"] = std::round(q.en_uzun * 1000) / 1000;
        std::cout << json_yaz(j, {.ascii = false}) << std::endl;
    }
    return 0;
}

// ------------------------------------------------------------ fills on shaped plates

int doldur(const std::vector<double>& marjlar, const std::vector<double>& araliklar,
           const std::optional<std::vector<std::string>>& secili, const std::vector<std::string>& parcalar) {
    long long eklenen_top = 0, adli_top = 0, dolum = 0, kirli_dolum = 0, denetimsiz_top = 0, az_dolum = 0;
    for (const Plaka& p : plakalar(false))
        for (const double mj : marjlar)
            for (const double g : araliklar)
                for (const std::string& parca : parcalar)
                    for (const std::string& yol : std::initializer_list<std::string>{"panel", "bolge"}) {
                        if (secili && std::find(secili->begin(), secili->end(), p.ad) == secili->end()) continue;
                        auto is = std::make_shared<Is>();
                        const bool kare = parca.starts_with("kare");
                        is->parca_ekle({parca_yap(parca, parca == "dart60" ? dart()
                                                         : kare ? dikdortgen(parca == "kare10" ? 10 : 20, parca == "kare10" ? 10 : 20)
                                                                : dikdortgen(140, 90))});
                        is->parcalar[0]->adet = kare ? 5000 : 400;
                        is->ayarlar["parca_araligi"] = g;
                        is->ayarlar["kenar_payi"] = mj;
                        is->stoklar = {stok_yap(p, mj)};
                        Motor m(is);
                        m.gerekirse_yenile();
                        Levha l(0, p.g, p.y);
                        const auto bas = Saat::now();
                        long long eklenen = 0;
                        if (yol == "panel") {
                            for (const auto& [t, k] : m.paneli_doldur(l, {{0, std::nullopt}})) eklenen += k;
                        } else {
                            for (const auto& [t, k] : m.bolge_diz(l, Kalanlar{{0, is->parcalar[0]->adet}}, {0, 0, p.g, p.y}, 4.0))
                                eklenen += k;
                        }
                        const double gecen = saniye(bas);
                        const std::size_t adli = m.cakisanlar(l).size();
                        // The fill as it was before each copy was checked:
                        // every best place taken, the clean copies counted.
                        Levha d(0, p.g, p.y);
                        long long denetimsiz = 0;
                        double denetimsiz_sn = 0;
                        if (yol == "panel") {
                            const auto b2 = Saat::now();
                            YonPlaka pl = m._plaka_kur(d);
                            while (const auto r = m._en_iyi(pl, 0, m._aynalar(0))) {
                                pl.yerlestir(r->sekil, r->px, r->py);
                                d.parcalar.push_back(Motor::_yerlesime(*r->sekil, r->px, r->py, 0, r->ayna));
                            }
                            denetimsiz_sn = saniye(b2);
                            denetimsiz = static_cast<long long>(d.parcalar.size() - m.cakisanlar(d).size());
                            denetimsiz_top += denetimsiz;
                            az_dolum += eklenen - static_cast<long long>(adli) < denetimsiz;
                        }
                        eklenen_top += eklenen;
                        adli_top += static_cast<long long>(adli);
                        ++dolum;
                        kirli_dolum += adli > 0;
                        Json j = Json::object();
                        j["plaka"] = p.ad;
                        j["marj"] = mj;
                        j["aralik"] = g;
                        j["parca"] = parca;
                        j["yol"] = yol;
                        j["eklenen"] = eklenen;
                        j["levhada"] = l.parcalar.size();
                        j["adlandirilan"] = adli;
                        j["sure_sn"] = std::round(gecen * 1000) / 1000;
                        if (yol == "panel") {
                            j["denetimsiz_temiz"] = denetimsiz;
                            j["denetimsiz_sn"] = std::round(denetimsiz_sn * 1000) / 1000;
                        }
                        std::cout << json_yaz(j, {.ascii = false}) << std::endl;
                    }
    std::cout << json_yaz(Json{{"ozet", true},
                               {"dolum", dolum},
                               {"eklenen", eklenen_top},
                               {"adlandirilan", adli_top},
                               {"adlandirilan_dolum", kirli_dolum},
                               {"denetimsiz_temiz", denetimsiz_top},
                               {"denetimsizden_az_dolum", az_dolum}},
                          {.ascii = false})
              << std::endl;
    return 0;
}

int yigin(int n, double sure_sn) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca_yap("kare_20", dikdortgen(20, 20))});
    is->parcalar[0]->adet = n;
    is->stoklar = {Stok("S", 3000, 1500)};
    Levha l(0, 3000, 1500);
    for (int i = 0; i < n; ++i) l.parcalar.push_back(Yerlesim{0, 0, false, 100.0 + (i % 7), 100.0});
    Motor m(is);
    m.gerekirse_yenile();
    const auto bas = Saat::now();
    const auto r = m.levhayi_yeniden_diz(l, sure_sn);
    const double gecen = saniye(bas);
    const Levha& yeni = sonuc_yerinde(r) ? l : sonuc_levhasi(r);
    std::cout << json_yaz(Json{{"kopya", n},
                               {"sonra", yeni.parcalar.size()},
                               {"listeye", sonuc_sigmayan(r).size()},
                               {"denetim_sonra", m.cakisanlar(yeni).size()},
                               {"sure_sn", std::round(gecen * 1000) / 1000},
                               {"verilen_sn", sure_sn}},
                          {.ascii = false})
              << std::endl;
    return 0;
}

// "Mevcut sonucu ayarla…" on every sheet as the nesting window does it: with
// "Aralığı ayarla (Beta)" at the gap given (the gap change, the inner and the
// whole centring, a coil sheet cut off again in its own form), or without a
// gap the dialog's defaults (the inner and the whole centring alone): copies
// moved, copies the copy test names before and after at the gap, and, at no
// gap, copies on another or off the plate after the gap change and after the
// centring; whether the centring moved the copies and the copies off the
// plate or in its obstacles (Motor::tasiyor, Motor::engel_ihlali) before and
// after it; --sonuc saves the job so adjusted (for bench/yol --proje).
int aralik_ayari(const std::vector<std::string>& isler, std::optional<double> aralik, double maks_mesafe,
                 const std::optional<std::string>& sonuc) {
    for (const std::string& yol : isler) {
        try {
            auto is = is_ac(yol);
            Motor m(is);
            m.gerekirse_yenile();
            for (std::size_t i = 0; i < is->levhalar.size(); ++i) {
                Levha& l = is->levhalar[i];
                if (l.parcalar.empty()) continue;
                const auto disarida = [&] {
                    std::size_t d = 0;
                    for (std::size_t k = 0; k < l.parcalar.size(); ++k) d += m.tasiyor(l, k) || m.engel_ihlali(l, k);
                    return d;
                };
                const std::size_t once = m.cakisanlar(l).size();
                const std::size_t disarida_once = disarida();
                l.iskelet.clear();
                const bool kontur = l.rulo_kontur_kesimi();
                l.artik_cizgiler.clear();
                const auto bas = Saat::now();
                const int tasinan = aralik ? m.aralik_ayarla(l, *aralik, maks_mesafe) : 0;
                const double gecen = saniye(bas);
                const std::size_t yakin = m.cakisanlar(l).size();
                auto sifir = std::make_shared<Is>(is->hafif_kopya());
                sifir->ayarlar["parca_araligi"] = 0.0;
                Motor m0(sifir);
                const std::size_t ust_uste_aralik = m0.cakisanlar(l).size();
                const int ic = m.ic_parcalari_ortala(l);
                const std::size_t disarida_ortala_once = disarida();
                const auto ortala_bas = Saat::now();
                const bool ortalandi = m.tumunu_ortala(l, 100.0);
                const double ortala_sn = saniye(ortala_bas);
                const std::size_t disarida_sonra = disarida();
                if (l.rulo) m.rulodan_kes(l, kontur);
                Json satir{{"is", yol},
                           {"levha", i},
                           {"kopya", l.parcalar.size()},
                           {"tasinan", tasinan},
                           {"ic_ortalanan", ic},
                           {"denetim_once", once},
                           {"aralik_alti_sonra", yakin},
                           {"ust_uste_aralikta", ust_uste_aralik},
                           {"ust_uste", m0.cakisanlar(l).size()},
                           {"ortalandi", ortalandi},
                           {"disarida_once", disarida_once},
                           {"disarida_ortala_once", disarida_ortala_once},
                           {"disarida_sonra", disarida_sonra},
                           {"ortala_sn", std::round(ortala_sn * 1000) / 1000},
                           {"sure_sn", std::round(gecen * 1000) / 1000}};
                if (aralik) satir["aralik"] = *aralik;
                std::cout << json_yaz(satir, {.ascii = false}) << std::endl;
            }
            if (sonuc) is->kaydet((std::filesystem::path(*sonuc) / std::filesystem::path(yol).filename()).string());
        } catch (const std::exception& e) {
            std::cout << json_yaz(Json{{"is", yol}, {"hata", hata_metni(e)}}, {.ascii = false}) << std::endl;
        }
    }
    return 0;
}

int calistir(int argc, char** argv) {
    std::optional<double> diz_sn, sure_sn;
    std::optional<std::string> coedge, disk_isi, kaydet;
    std::optional<std::vector<double>> marj_secimi, aralik_secimi;
    ElleSecimi secim{{0.1, 0.3, 1}, {1, 5, 15}, {"komsu", "marj"}, 3.0};
    std::optional<std::string> sonuc, duzenli;
    std::optional<std::vector<double>> plaka;
    bool yuvarlak = false;
    std::string plaka_sekli;
    std::optional<std::vector<std::string>> plaka_secimi;
    std::vector<std::string> parca_secimi{"dart60", "plaka_140x90"};
    bool yeni_plaka = false, kosu = false;
    bool elle_kipi = false, doldur_kipi = false, ortala_kipi = false;
    std::optional<int> yigin_sayisi;
    std::optional<double> aralik, maks_mesafe;
    std::vector<std::string> isler;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto deger = [&]() -> std::string {
            if (i + 1 >= argc) kullanim(a + " için değer yok");
            return argv[++i];
        };
        if (a == "--nest") diz_sn = sayilar(deger()).at(0);
        else if (a == "--seconds") sure_sn = sayilar(deger()).at(0);
        else if (a == "--coedge") coedge = deger();
        else if (a == "--disk") disk_isi = deger();
        else if (a == "--kaydet") kaydet = deger();
        else if (a == "--margins") marj_secimi = sayilar(deger());
        else if (a == "--gaps") aralik_secimi = sayilar(deger());
        else if (a == "--moves") secim.mesafeler = sayilar(deger());
        else if (a == "--turns") secim.donmeler = sayilar(deger());
        else if (a == "--raise") secim.artis = sayilar(deger()).at(0);
        else if (a == "--ways") {
            secim.yollar.clear();
            std::stringstream ss(deger());
            for (std::string p; std::getline(ss, p, ',');) {
                static const std::set<std::string> bilinen{"komsu", "marj", "dondur", "ustune", "sil", "aralik", "kenar"};
                if (!bilinen.count(p)) kullanim("bilinmeyen düzenleme " + p);
                secim.yollar.push_back(p);
            }
        }
        else if (a == "--sonuc") sonuc = deger();
        else if (a == "--duzenli") duzenli = deger();
        else if (a == "--plaka") plaka = sayilar(deger());
        else if (a == "--yuvarlak") yuvarlak = true;
        else if (a == "--sekil") plaka_sekli = deger();
        else if (a == "--parts") {
            parca_secimi.clear();
            std::stringstream ss(deger());
            for (std::string p; std::getline(ss, p, ',');) {
                if (p != "dart60" && p != "plaka_140x90" && p != "kare20" && p != "kare10") kullanim("bilinmeyen parça " + p);
                parca_secimi.push_back(p);
            }
        }
        else if (a == "--plates") {
            plaka_secimi.emplace();
            std::stringstream ss(deger());
            for (std::string p; std::getline(ss, p, ',');) plaka_secimi->push_back(p);
        }
        else if (a == "--yeni-plaka") yeni_plaka = true;
        else if (a == "--kosu") kosu = true;
        else if (a == "--elle") elle_kipi = true;
        else if (a == "--doldur") doldur_kipi = true;
        else if (a == "--aralik") aralik = sayilar(deger()).at(0);
        else if (a == "--ortala") ortala_kipi = true;
        else if (a == "--maks") maks_mesafe = sayilar(deger()).at(0);
        else if (a == "--yigin") yigin_sayisi = static_cast<int>(std::clamp(sayilar(deger()).at(0), 1.0, 1e6));
        else if (a.rfind("--", 0) == 0) kullanim("bilinmeyen seçenek " + a);
        else isler.push_back(a);
    }
    if (aralik || ortala_kipi) return aralik_ayari(isler, aralik, maks_mesafe.value_or(50.0), sonuc);
    if (yigin_sayisi) return yigin(*yigin_sayisi, sure_sn.value_or(2.0));
    if (doldur_kipi)
        return doldur(marj_secimi.value_or(std::vector<double>{0, 1, 2, 3, 5}),
                      aralik_secimi.value_or(std::vector<double>{5}), plaka_secimi, parca_secimi);
    if (plaka) {
        if (plaka->size() < (yuvarlak ? 1u : 2u)) kullanim("--plaka G,Y ya da --yuvarlak ile çap");
        return plaka_degisimi(isler, *plaka, yuvarlak, plaka_sekli, sure_sn, kaydet);
    }
    if (elle_kipi) return elle(isler, diz_sn, coedge, sure_sn, secim, kaydet, duzenli);
    if (disk_isi)
        return disk(*disk_isi, marj_secimi.value_or(std::vector<double>{0, 1}),
                    aralik_secimi.value_or(std::vector<double>{0.5, 1, 2, 5, 10}), sure_sn.value_or(1.0));
    if (isler.empty()) kullanim("iş verilmedi");
    return yeniden(isler, diz_sn, coedge, sure_sn, kaydet, sonuc, yeni_plaka, kosu);
}

}  // namespace

int main(int argc, char** argv) {
    // A worker process of the island search runs only the worker side.
    if (const auto kod = velmorak::paralel::isci_girisi(argc, argv)) return *kod;
    try {
        return calistir(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "yeniden_diz: " << hata_metni(e) << "\n";
        return 1;
    }
}
