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
//       the engine) into DIR under its own name, for bench/yol --proje.
//
//   yeniden_diz --disk JOB.nest [--margins 0,1] [--gaps 0.5,1,2,5,10] [--seconds S]
//       The job's first part alone, one copy, on its first stock at every
//       margin and part gap: whether a run (S seconds, default 1) places it,
//       whether "Seçiliyi aktif levhaya ekle" (Motor::tek_ekle) places it on
//       the empty plate, and the copy test on each. One JSON line each.
//
// Builds of other commits: the tool reads the re-nest's answer whether it is
// the pair (sheet, copies that did not fit) or a record with the kept flag.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "engine/paralel.h"

namespace {

using namespace velmorak;
using Saat = std::chrono::steady_clock;

double saniye(Saat::time_point bas) { return std::chrono::duration<double>(Saat::now() - bas).count(); }

[[noreturn]] void kullanim(const std::string& neden) {
    std::cerr << "yeniden_diz: " << neden << "\n"
              << "kullanım: yeniden_diz [--nest S] [--coedge KİP|Yok] [--seconds S] [--kaydet KLASÖR] İŞ.nest...\n"
              << "          yeniden_diz --disk İŞ.nest [--margins 0,1] [--gaps 0.5,1,2,5,10] [--seconds S]\n";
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

int yeniden(const std::vector<std::string>& isler, std::optional<double> diz_sn, std::optional<std::string> coedge,
            std::optional<double> sure_sn, const std::optional<std::string>& kaydet) {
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
        long long once = 0, sonra = 0, giden = 0, kaybeden = 0, kalan = 0, kirli = 0;
        double en_uzun = 0.0;
        for (std::size_t k = 0; k < is->levhalar.size(); ++k) {
            const Levha& l = is->levhalar[k];
            if (l.parcalar.empty()) continue;
            const std::size_t kirli_once = m.cakisanlar(l).size();
            const auto t = Saat::now();
            const auto r = m.levhayi_yeniden_diz(l, verilen);
            const double gecen = saniye(t);
            const bool yerinde = sonuc_yerinde(r);
            const Levha& yeni = yerinde ? l : sonuc_levhasi(r);
            const std::size_t kirli_sonra = m.cakisanlar(yeni).size();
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
            j["grup_once"] = l.ortak_gruplar.size();
            j["grup_sonra"] = yeni.ortak_gruplar.size();
            j["sure_sn"] = std::round(gecen * 1000) / 1000;
            j["verilen_sn"] = verilen;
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
        j["en_uzun_sn"] = std::round(en_uzun * 1000) / 1000;
        j["verilen_sn"] = verilen;
        std::cout << json_yaz(j, {.ascii = false}) << std::endl;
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

int calistir(int argc, char** argv) {
    std::optional<double> diz_sn, sure_sn;
    std::optional<std::string> coedge, disk_isi, kaydet;
    std::vector<double> marjlar{0, 1}, araliklar{0.5, 1, 2, 5, 10};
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
        else if (a == "--margins") marjlar = sayilar(deger());
        else if (a == "--gaps") araliklar = sayilar(deger());
        else if (a.rfind("--", 0) == 0) kullanim("bilinmeyen seçenek " + a);
        else isler.push_back(a);
    }
    if (disk_isi) return disk(*disk_isi, marjlar, araliklar, sure_sn.value_or(1.0));
    if (isler.empty()) kullanim("iş verilmedi");
    return yeniden(isler, diz_sn, coedge, sure_sn, kaydet);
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
