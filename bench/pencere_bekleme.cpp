// The window's longest wait: how long the event loop of the program's own
// windows stands still while they open a job, draw its sheet, draw the
// pictures of the home screen's cards or of the review window. A 5 ms timer
// ticks through the whole road; the longest gap between two ticks is the
// longest time a person's click or key would have gone unanswered.
//
//   pencere_bekleme nest JOB.nest...        open each job in the nesting window
//   pencere_bekleme cikti JOB.nest...       on each job, opened afresh for each and calm: the first
//                                           geometry DXF of the active sheet, the first G-code, its
//                                           cut-path DXF and package, the G-code and geometry DXF of
//                                           every sheet, the parts' DXF, the PDF quote, the Excel and
//                                           single reports, the price summary, the first drop of a
//                                           dragged copy, the first nudge, copy and
//                                           paste, "best place", the part on the cursor, the dynamic
//                                           array and the skeleton lines
//   pencere_bekleme cikti-hemen JOB.nest... the same at once after the open, nothing made before
//   pencere_bekleme cikti-iptal JOB.nest... the same, every wait given up ("İptal") after 20 s
//   pencere_bekleme kart JOB.nest...        the home screen with the jobs as recent files
//   pencere_bekleme yuva JOB.nest...        on each job, opened afresh and calm: "Yuva başlat" with
//                                           the job's own settings, to its end: the longest wait, the
//                                           run's time and how often the progress label changed
//   pencere_bekleme inceleme DRAWING.dxf... the review window on the drawings
//   pencere_bekleme kurtarma [HOLES[:D[:K]]...]  the recovery record of a changed job of one
//                                           perforated plate of HOLES (100000 and 360000) holes of Ø D
//                                           (5) mm at 10 mm pitch, CIRCLEs or closed K-vertex polylines
//                                           (as perforated_plate.py N --vertices K draws it), xP: the
//                                           plate as P part types (past the project file's 512 MB): the
//                                           window's longest wait over the poll that writes it (and
//                                           over the one that takes a record made beside the window),
//                                           then over the next poll of the job unchanged, and the
//                                           record's size
//   pencere_bekleme uret-milyon OUT.nest [POINTS]    a job of one part of POINTS (1,000,000) points
//   pencere_bekleme uret-levhalar FOLDER [N] [HOLES] N (100) plates of HOLES (1,600) holes each
//   pencere_bekleme uret-delikli OUT.nest [HOLES]    a job of one plate of HOLES (100,000) Ø5 holes at
//                                                    10 mm pitch (perforated_plate.py's), placed once
//
// In the cikti modes PENCERE_BEKLEME_YOL=name[,name...] times those roads
// alone, PENCERE_BEKLEME_LEVHA=N makes sheet N (from 1) the active one and
// PENCERE_BEKLEME_KLASOR=folder writes the outputs there and keeps them.
// PENCERE_BEKLEME_DIL=en runs every mode with the English layer in use.
//
// Needs a display (Xvfb): DISPLAY=:N pencere_bekleme nest a.nest
//
// A job of one plate of 100,000 holes (uret-delikli), load 4 to 15, three
// runs each: the open's longest wait 1.29-1.43 s -> 0.79-0.90 (the job's
// read on the window's thread 0.62-0.81 of it), a click on the plate
// ("tik") 0.52-0.53 s -> 0.06-0.09, a drag and drop of it 0.56-0.59 s ->
// 0.46-0.50 (the drop's check).
//
// "Yuva başlat" on remnants_only_300_copies.nest (common edge "Kısmi", its
// two remnants running short: some six million progress texts in the 30 s
// run), load 5 to 12: the longest wait 30.5 s in Turkish and 98.4 s in
// English (the label never left "Hazırlanıyor…") -> 15 and 16 ms, the label
// changing at every read (249 texts); the same job with its full sheet on:
// 31 ms and 1.23 s -> 13 and 17 ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ana_ekran.h"
#include "app/fiyat_araci_baglantisi.h"
#include "app/uygulama.h"
#include "core/json.h"
#include "engine/nest_motor_sekil.h"
#include "import/pencere/inceleme_penceresi.h"
#include "nest_window/calistirici.h"
#include "nest_window/calistirma_isleri.h"
#include "nest_window/cikti.h"
#include "nest_window/duzenle.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/tuval_mantik.h"
#include "nest_window/yuva_durum.h"
#include "nest_window/yuva_komutlari.h"
#include "parts/cizim_kontrol.h"
#include "system/kurtarma.h"
#include "system/uygulama_yollari.h"
#include "tk/yorumlayici.h"
#include "ui/dil.h"

namespace {

using namespace velmorak;
using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ms(Saat::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Ticks every 5 ms and keeps the longest gap between two ticks.
class Olcer {
public:
    explicit Olcer(tk::Yorumlayici& y) : y_(y) {}
    void basla() {
        son_ = Saat::now();
        en_uzun_ = {};
        tik();
    }
    double en_uzun_ms() const { return ms(std::max(en_uzun_, Saat::now() - son_)); }

private:
    void tik() {
        const auto simdi = Saat::now();
        en_uzun_ = std::max(en_uzun_, simdi - son_);
        son_ = simdi;
        z_ = y_.sonra(5, [this] { tik(); });
    }
    tk::Yorumlayici& y_;
    Saat::time_point son_;
    Saat::duration en_uzun_{};
    tk::Zamanlayici z_;
};

// Whether the window still has work of its own in the background (a window
// that has no such work does everything on its thread).
template <class P>
bool arka_plan_isi(const P& p) {
    if constexpr (requires { p.arka_plan_isi_var(); }) return p.arka_plan_isi_var();
    else return false;
}

nest::Kutular sessiz_kutular(std::vector<std::string>& mesajlar) {
    nest::Kutular k;
    k.evet_hayir = [](const std::string&, const std::string&, const std::string&) { return false; };
    k.evet_hayir_iptal = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<bool>(false);
    };
    k.mesaj = [&mesajlar](const std::string&, const std::string&, const std::string& baslik, const std::string&) {
        mesajlar.push_back(baslik);
    };
    k.dosya = [](const std::string&, const nest::Kutular::DosyaSorusu&) { return std::string(); };
    return k;
}

// An empty nesting window of 1400 × 860 whose boxes answer nothing, its
// first refresh done.
std::unique_ptr<nest::NestPenceresi> nest_penceresi(tk::Yorumlayici& y, std::vector<std::string>& mesajlar) {
    y.cagir("wm", "withdraw", ".");
    nest::kabuga_bagla();
    auto n = std::make_unique<nest::NestPenceresi>(y, ".", nullptr, std::nullopt, sessiz_kutular(mesajlar));
    y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y.cagir("wm", "geometry", n->pen(), "1400x860+0+0");
    y.bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, 5000ms);
    return n;
}

int nest_ac(const std::vector<std::string>& yollar) {
    tk::Yorumlayici y;
    std::vector<std::string> mesajlar;
    auto n = nest_penceresi(y, mesajlar);
    std::printf("%-40s %12s %12s %12s %12s\n", "is", "en uzun ms", "acilis ms", "okuma ms", "sakin ms");
    for (const std::string& yol : yollar) {
        mesajlar.clear();
        // The reading alone (the job model's part of the opening).
        const auto o0 = Saat::now();
        try {
            (void)Is::ac(yol);
        } catch (const std::exception&) {
        }
        const double okuma = ms(Saat::now() - o0);
        Olcer o(y);
        o.basla();
        const auto t0 = Saat::now();
        bool bitti = false;
        Saat::duration acilis{};
        tk::Zamanlayici z = y.sonra(0, [&] {
            n->_proje_ac(yol);
            acilis = Saat::now() - t0;
            bitti = true;
        });
        // Opened, and nothing of the window's own left to do in the background.
        // (Work of the engine's that goes on alone for minutes is not waited
        // for past a minute: the window answers meanwhile.)
        y.bekle([&] { return bitti; }, 600000ms);
        y.bekle([&] { return !arka_plan_isi(*n); }, 60000ms);
        const bool arka = arka_plan_isi(*n);
        const auto sakin = Saat::now() - t0;
        // A little longer, for anything the open scheduled after it.
        y.bekle([] { return false; }, 300ms);
        std::printf("%-40s %12.0f %12.0f %12.0f %12.0f\n", fs::path(yol).filename().string().c_str(),
                    o.en_uzun_ms(), ms(acilis), okuma, ms(sakin));
        if (arka) std::printf("    (arka planda suruyor)\n");
        for (const std::string& m : mesajlar) std::printf("    kutu: %s\n", m.c_str());
        std::fflush(stdout);
    }
    n.reset();
    return 0;
}

// The automatic nest of each job with its own settings, as "Yuva başlat"
// runs it: the window's longest wait from the click to the applied result,
// the run's time, and the progress label as a person reads it (how many
// different texts it showed, sampled on every tick of the measure).
int yuva_ac(const std::vector<std::string>& yollar) {
    tk::Yorumlayici y;
    std::vector<std::string> mesajlar;
    auto n = nest_penceresi(y, mesajlar);
    nest::otomatik_yuva_sorusu() = [](nest::NestPenceresi&, int, const std::string&) { return true; };
    std::printf("%-40s %12s %12s %12s %8s\n", "is", "en uzun ms", "kosu ms", "ilk metin ms", "metin");
    for (const std::string& yol : yollar) {
        mesajlar.clear();
        n->_proje_ac(yol);
        y.bekle([&] { return !arka_plan_isi(*n); }, 60000ms);
        y.bekle([] { return false; }, 300ms);
        Olcer o(y);
        o.basla();
        const auto t0 = Saat::now();
        nest::komut_calistir(*n, "_dizilim");
        std::string son;
        int degisen = 0;
        std::optional<Saat::duration> ilk;
        const bool bitti = y.bekle(
            [&] {
                if (const auto g = nest::ilerleme_penceresi(*n)) {
                    try {
                        const std::string m = y.cagir(g->etiket, "cget", "-text").metin();
                        if (m != son) {
                            son = m;
                            ++degisen;
                            if (!ilk && degisen > 1) ilk = Saat::now() - t0;
                        }
                    } catch (const std::exception&) {
                    }
                }
                return !nest::is_calisiyor(*n);
            },
            3600000ms);
        const auto kosu = Saat::now() - t0;
        y.bekle([] { return false; }, 300ms);
        std::printf("%-40s %12.0f %12.0f %12.0f %8d%s\n", fs::path(yol).filename().string().c_str(), o.en_uzun_ms(),
                    ms(kosu), ilk ? ms(*ilk) : -1.0, degisen, bitti ? "" : "  (bitmedi)");
        std::printf("    son metin: %s\n", son.c_str());
        // The run's summary lines of the log.
        const std::string gunluk = y.cagir(n->log_cizim, "get", "1.0", "end").metin();
        for (std::size_t i = 0; i < gunluk.size();) {
            const std::size_t j = std::min(gunluk.find('\n', i), gunluk.size());
            const std::string satir = gunluk.substr(i, j - i);
            if (satir.find("Dizilim") != std::string::npos || satir.find("Nesting") != std::string::npos)
                std::printf("    gunluk: %s\n", satir.c_str());
            i = j + 1;
        }
        for (const std::string& m : mesajlar) std::printf("    kutu: %s\n", m.c_str());
        std::fflush(stdout);
    }
    n.reset();
    return 0;
}

// The first outputs and edits of each job, each on the job opened afresh
// and calm (nothing of the window's own left in the background), as a
// person who opens the job and asks for one thing: the longest wait of the
// window over it and the time until it was done.
int cikti_ac(const std::vector<std::string>& yollar, bool hemen, int iptal_sn = 0) {
    tk::Yorumlayici y;
    std::vector<std::string> mesajlar;
    auto n = nest_penceresi(y, mesajlar);
    // PENCERE_BEKLEME_KLASOR=folder: the outputs written there, and kept.
    const char* tutulan = std::getenv("PENCERE_BEKLEME_KLASOR");
    const fs::path klasor = tutulan && *tutulan ? fs::path(tutulan)
                                                : fs::temp_directory_path() /
                                                      ("pencere_bekleme_cikti_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    nest::CiktiDurumu& c = nest::cikti_durumu(*n);
    c.evet_hayir = [](const std::string&, const std::string&) { return true; };
    c.klasor = [&klasor](const std::string&, const std::string&) { return klasor.string(); };
    c.form = [](dialogs::AyarFormu f) -> std::optional<Json> {
        Json r = Json::object();
        for (const auto& a : f.alanlar)
            if (a.tur != "bilgi") r[a.anahtar] = f.degerler.value(a.anahtar, Json());
        return r;
    };
    // The quote's preview is not opened: its bytes are made all the same.
    c.onizleme = [](std::string, const std::string&, const std::string&) {};
    nest::duzenleme_diyaloglari().iskelet = [](nest::NestPenceresi&, const Json&) -> std::optional<Json> {
        return Json::object();
    };
    int dosya_no = 0;
    n->kutular.dosya = [&](const std::string&, const nest::Kutular::DosyaSorusu& s) {
        return (klasor / ("cikti_" + std::to_string(++dosya_no) + s.uzanti)).string();
    };
    // A press on copy 0 of the active sheet, where the canvas hits it.
    auto kopya_noktasi = [&]() -> std::optional<std::pair<int, int>> {
        const Levha* l = n->levha();
        if (!l || l->parcalar.empty()) return std::nullopt;
        const int w = static_cast<int>(y.cagir("winfo", "width", n->tuval).tam());
        const int h = static_cast<int>(y.cagir("winfo", "height", n->tuval).tam());
        for (int sy = 2; sy < h; sy += 3)
            for (int sx = 2; sx < w; sx += 3)
                if (nest::isabet(*n->is_, l, n->tv.g, n->tv.kontur, sx, sy) == 0) return std::make_pair(sx, sy);
        return std::nullopt;
    };
    // A command of the canvas on copy 0, selected.
    auto secili_ile = [&](std::function<void(nest::TuvalEtkilesimi&)> f) -> std::function<bool()> {
        return [&n, f] {
            n->tv.secili = {0};
            if (!n->tuval_etkilesimi) return false;
            f(*n->tuval_etkilesimi);
            return true;
        };
    };
    const std::vector<std::pair<const char*, std::function<bool()>>> yollar_ = {
        {"geometri DXF", [&] { nest::_dxf_aktar(*n, "geometri", false); return true; }},
        {"G-kodu", [&] { nest::_gkod_aktar(*n, false); return true; }},
        {"kesim yolu DXF", [&] { nest::_dxf_aktar(*n, "yol", false); return true; }},
        {"G-kodu hepsi", [&] { nest::_gkod_aktar(*n, true); return true; }},
        {"geometri DXF hepsi", [&] { nest::_dxf_aktar(*n, "geometri", true); return true; }},
        {"parca DXF", [&] { nest::_parcalari_aktar(*n); return true; }},
        {"makine paketi", [&] { nest::_makine_aktar(*n, "lxds", false); return true; }},
        {"PDF teklif", [&] { nest::_pdf(*n, true); return true; }},
        {"Excel raporu", [&] { nest::_csv_rapor(*n); return true; }},
        {"tek rapor", [&] { nest::komut_calistir(*n, "_tek_rapor"); return true; }},
        {"fiyat ozeti",
         [&] {
             const std::string w = nest::_fiyat_ozeti(*n);
             if (w.empty()) return false;
             y.cagir("destroy", w);
             return true;
         }},
        // A click on copy 0 (press and release where it stands): the
        // selection drawn.
        {"tik",
         [&] {
             const auto p = kopya_noktasi();
             if (!p) return false;
             y.cagir("event", "generate", n->tuval, "<ButtonPress-1>", "-x", p->first, "-y", p->second);
             y.cagir("event", "generate", n->tuval, "<ButtonRelease-1>", "-x", p->first, "-y", p->second);
             y.cagir("update");
             return true;
         }},
        {"surukle birak",
         [&] {
             const auto p = kopya_noktasi();
             if (!p) return false;
             const auto [sx, sy] = *p;
             y.cagir("event", "generate", n->tuval, "<ButtonPress-1>", "-x", sx, "-y", sy);
             for (int k = 1; k <= 10; ++k) {
                 y.cagir("event", "generate", n->tuval, "<B1-Motion>", "-x", sx + 3 * k, "-y", sy);
                 y.bekle([] { return false; }, 20ms);
             }
             y.cagir("event", "generate", n->tuval, "<ButtonRelease-1>", "-x", sx + 30, "-y", sy);
             return true;
         }},
        {"itme (sag ok)", secili_ile([](nest::TuvalEtkilesimi& t) { t._kaydir_secili(1, 0); })},
        {"kopyala yapistir",
         secili_ile([](nest::TuvalEtkilesimi& t) {
             t._kopyala();
             t._yapistir();
         })},
        {"en iyi yer", secili_ile([](nest::TuvalEtkilesimi& t) { t._en_iyi_yere(); })},
        {"imlecte parca",
         [&] {
             const auto p = kopya_noktasi();
             if (!p || !n->tuval_etkilesimi || !n->levha()) return false;
             n->tuval_etkilesimi->_yapisik_baslat(n->levha()->parcalar[0].tur);
             for (int k = 1; k <= 10; ++k) {
                 y.cagir("event", "generate", n->tuval, "<Motion>", "-x", p->first + 5 * k, "-y", p->second);
                 y.bekle([] { return false; }, 20ms);
             }
             n->tuval_etkilesimi->_yapisik_tikla(p->first + 50, p->second, 0);
             n->tuval_etkilesimi->_arac_bitir(true);
             return true;
         }},
        {"dinamik dizi",
         [&] {
             const auto p = kopya_noktasi();
             if (!p || !n->tuval_etkilesimi) return false;
             n->tv.secili = {0};
             n->tuval_etkilesimi->_arac_baslat("dizi_dinamik", Json{{"idx", 0}, {"bosluk", 5.0}});
             for (int k = 1; k <= 10; ++k) {
                 y.cagir("event", "generate", n->tuval, "<Motion>", "-x", p->first + 20 * k, "-y", p->second);
                 y.bekle([] { return false; }, 20ms);
             }
             if (n->tuval_etkilesimi->arac) n->tuval_etkilesimi->_arac_bitir(true);
             return true;
         }},
        {"iskelet", [&] { nest::komut_calistir(*n, "_iskelet"); return true; }},
    };
    tk::Zamanlayici z_iptal;
    std::printf("%-40s %-16s %12s %12s\n", "is", "yol", "en uzun ms", "sure ms");
    // PENCERE_BEKLEME_YOL=name[,name...]: those roads alone.
    const char* yalniz = std::getenv("PENCERE_BEKLEME_YOL");
    auto secili = [&](const std::string& ad) {
        if (!yalniz || !*yalniz) return true;
        const std::string liste = "," + std::string(yalniz) + ",";
        return liste.find("," + ad + ",") != std::string::npos;
    };
    for (const std::string& yol : yollar)
        for (const auto& [ad, yap] : yollar_) {
            if (!secili(ad)) continue;
            // At once: nothing made before (the program's store of part
            // bases emptied), the open's own check still running.
            if (hemen) TemelDeposu::ortak().temizle();
            n->_proje_ac(yol);
            // PENCERE_BEKLEME_LEVHA=N: sheet N (from 1) the active one.
            if (const char* l = std::getenv("PENCERE_BEKLEME_LEVHA"); l && std::atoi(l) > 0)
                n->tv.aktif = std::atoi(l) - 1;
            if (!hemen) {
                y.bekle([&] { return !arka_plan_isi(*n); }, 600000ms);
                y.bekle([] { return false; }, 300ms);
            }
            Olcer o(y);
            o.basla();
            const auto t0 = Saat::now();
            bool bitti = false, oldu = false;
            tk::Zamanlayici z = y.sonra(0, [&] {
                oldu = yap();
                bitti = true;
            });
            // A person who gives up a wait after `iptal_sn` seconds.
            const std::string bekleme = (n->pen() == "." ? std::string() : n->pen()) + ".arka_is.iptal";
            std::function<void()> vazgec = [&] {
                if (y.var_mi(bekleme)) y.cagir(bekleme, "invoke");
                if (!bitti) z_iptal = y.sonra(200, vazgec);
            };
            if (iptal_sn > 0) z_iptal = y.sonra(iptal_sn * 1000, vazgec);
            y.bekle([&] { return bitti; }, 1200000ms);
            // Given up, the sheet's own check may go on far longer.
            if (iptal_sn == 0) y.bekle([&] { return !arka_plan_isi(*n); }, 600000ms);
            const auto sure = Saat::now() - t0;
            y.bekle([] { return false; }, 300ms);
            std::printf("%-40s %-16s %12.0f %12.0f%s\n", fs::path(yol).filename().string().c_str(), ad, o.en_uzun_ms(),
                        ms(sure), oldu ? "" : "  (yapilamadi)");
            std::fflush(stdout);
        }
    n.reset();
    std::error_code e;
    if (!tutulan || !*tutulan) fs::remove_all(klasor, e);
    return 0;
}

// The home screen of a new user whose recent files are `yollar`: from the
// start of the program until every card has its picture.
int kart_ac(const std::vector<std::string>& yollar) {
    const fs::path veri = fs::temp_directory_path() / ("pencere_bekleme_" + std::to_string(::getpid()));
    fs::create_directories(veri);
    program_klasoru_ayarla(veri);
    Json son = Json::array();
    for (const std::string& y : yollar) son.push_back(fs::absolute(y).string());
    Json ayarlar = Json::object();
    ayarlar["son_dosyalar"] = son;
    std::ofstream(veri / "ayarlar.json") << ayarlar.dump();
    std::printf("%-40s %12s %12s\n", "ana ekran", "en uzun ms", "sakin ms");
    for (int tur = 0; tur < 2; ++tur) {
        tk::Yorumlayici y;
        app::UygulamaSecenekleri s;
        s.ayar_dosyasi = veri / "ayarlar.json";
        s.zaman.acilis = 40;
        s.zaman.surum_denetimi = false;
        s.tek_kopya_dinle = false;
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        app::fiyat_aracini_bagla();
        app::ana_ekran_kur();
        Olcer o(y);
        o.basla();
        const auto t0 = Saat::now();
        auto u = std::make_unique<app::Uygulama>(y, s);
        u->acilis_baslat();
        y.bekle([&] { return !u->adimlar().empty(); }, 600000ms);
        auto* e = static_cast<app::AnaEkran*>(u->ana_ekran_nesnesi.get());
        if (e) y.bekle([&] { return e->bekleyen_resim() == 0; }, 600000ms);
        const auto sakin = Saat::now() - t0;
        y.bekle([] { return false; }, 300ms);
        // The second start finds the pictures in the cache.
        std::printf("%-40s %12.0f %12.0f\n", tur == 0 ? "ilk acilis" : "ikinci acilis", o.en_uzun_ms(), ms(sakin));
        std::fflush(stdout);
        u.reset();
    }
    std::error_code e;
    fs::remove_all(veri, e);
    return 0;
}

// The review window on the drawings (read beforehand, as the progress
// window of the reading does): its making, its first pictures, and a walk
// through every file's page.
int inceleme_ac(const std::vector<std::string>& yollar) {
    yukleme::Analiz_haritasi h;
    const auto r0 = Saat::now();
    for (const std::string& yol : yollar) h.emplace_back(yol, std::make_shared<Analiz>(dosyayi_oku(yol).analiz));
    std::printf("okuma: %zu cizim, %.0f ms\n", yollar.size(), ms(Saat::now() - r0));
    tk::Yorumlayici y;
    y.cagir("wm", "withdraw", ".");
    Olcer o(y);
    o.basla();
    const auto t0 = Saat::now();
    auto w = std::make_unique<inceleme::OnTanimlama>(y, ".", h);
    y.bekle([] { return false; }, 3000ms);
    const double acilis = o.en_uzun_ms();
    std::printf("%-40s %12s %12s\n", "inceleme", "en uzun ms", "sure ms");
    std::printf("%-40s %12.0f %12.0f\n", "acilis ve tum dosyalar", acilis, ms(Saat::now() - t0));
    Olcer o2(y);
    o2.basla();
    const auto t1 = Saat::now();
    for (std::size_t i = 0; i < w->analizler.size(); ++i) {
        w->dosya_sec(w->analizler[i].first);
        y.bekle([] { return false; }, 30ms);
    }
    y.bekle([] { return false; }, 1000ms);
    std::printf("%-40s %12.0f %12.0f\n", "her dosyanin sayfasi", o2.en_uzun_ms(), ms(Saat::now() - t1));
    w.reset();
    return 0;
}

// Whether a recovery record is still being made beside the window (a
// window that makes none there makes it during the poll).
template <class D>
bool kurtarma_suruyor(const D& d) {
    if constexpr (requires { d.kurtarma_arka.bekliyor(); }) return d.kurtarma_arka.bekliyor() && !d.kurtarma_arka.hazir();
    else return false;
}
template <class D>
bool kurtarma_alinacak(const D& d) {
    if constexpr (requires { d.kurtarma_arka.bekliyor(); }) return d.kurtarma_arka.bekliyor();
    else return false;
}

// The plate of `perforated_plate.py N` (as cikti_olcek_bench makes it): a
// square of side ceil(sqrt N) * 10 + 20 with N holes of Ø `cap` on a 10 mm
// grid, CIRCLEs or, with `kose`, closed LWPOLYLINEs of that many vertices.
std::string delikli_plaka_dxf(int n, double cap, int kose) {
    const int kenar = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const double w = kenar * 10.0 + 20.0;
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    char t[160];
    for (const auto& [x, yy] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, w}, {0.0, w}}) {
        std::snprintf(t, sizeof t, "10\n%.4f\n20\n%.4f\n", x, yy);
        s += t;
    }
    for (int k = 0; k < n; ++k) {
        const double cx = 15.0 + (k / kenar) * 10.0, cy = 15.0 + (k % kenar) * 10.0;
        if (kose <= 0) {
            std::snprintf(t, sizeof t, "0\nCIRCLE\n8\n0\n10\n%.4f\n20\n%.4f\n40\n%.4f\n", cx, cy, cap / 2);
            s += t;
            continue;
        }
        std::snprintf(t, sizeof t, "0\nLWPOLYLINE\n8\n0\n90\n%d\n70\n1\n", kose);
        s += t;
        for (int i = 0; i < kose; ++i) {
            const double a = 2 * M_PI * i / kose;
            std::snprintf(t, sizeof t, "10\n%.4f\n20\n%.4f\n", cx + cap / 2 * std::cos(a), cy + cap / 2 * std::sin(a));
            s += t;
        }
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

struct DelikliPlaka {
    int delik = 0;
    double cap = 5.0;
    int kose = 0;
    int tur = 1;
};

int kurtarma_ac(const std::vector<DelikliPlaka>& plakalar) {
    const fs::path veri = fs::temp_directory_path() / ("pencere_bekleme_kurtarma_" + std::to_string(::getpid()));
    fs::create_directories(veri);
    // The folder goes also when a plate cannot be read.
    struct Sil {
        fs::path p;
        ~Sil() {
            std::error_code e;
            fs::remove_all(p, e);
        }
    } sil{veri};
    program_klasoru_ayarla(veri);
    tk::Yorumlayici y;
    y.cagir("wm", "withdraw", ".");
    nest::kabuga_bagla();
    std::printf("%-16s %12s %10s %10s %12s %12s %12s %12s %s\n", "delik", "nokta", "okuma ms", "acilis ms",
                "en uzun ms", "sure ms", "ikinci ms", "kayit MB", "sonuc");
    for (const auto& [adet, cap, kose, tur] : plakalar) {
        const fs::path dxf = veri / ("plaka_" + std::to_string(adet) + ".dxf");
        std::ofstream(dxf, std::ios::binary) << delikli_plaka_dxf(adet, cap, kose);
        const auto r0 = Saat::now();
        const Dosya_okuma d = dosyayi_oku(dxf.string());
        const double okuma = ms(Saat::now() - r0);
        fs::remove(dxf);
        if (!d.parcalar || d.parcalar->size() != 1) throw std::runtime_error("plaka okunamadı");
        Is is_;
        is_.ad = "KURTARMA";
        std::vector<std::shared_ptr<Parca>> p(d.parcalar->begin(), d.parcalar->end());
        p[0]->adet = 1;
        std::size_t nokta = p[0]->dis.size();
        for (const auto& h : p[0]->delikler) nokta += h.size();
        for (int k = 1; k < tur; ++k) {
            p.push_back(std::make_shared<Parca>(*p[0]));
            p.back()->ad += "_" + std::to_string(k + 1);
        }
        nokta *= static_cast<std::size_t>(std::max(1, tur));
        is_.parca_ekle(p);
        const double w = std::ceil(std::sqrt(static_cast<double>(adet))) * 10.0 + 20.0;
        Levha l(0, std::max(1500.0, w + 20), std::max(3000.0, w + 20));
        l.parcalar = {{0, 0, false, 10, 10}};
        is_.levhalar = {l};
        std::vector<std::string> mesajlar;
        const auto a0 = Saat::now();
        auto n = std::make_unique<nest::NestPenceresi>(y, ".", nullptr, std::move(is_), sessiz_kutular(mesajlar));
        // The polls are the bench's own.
        nest::yuva_durumu(*n).kurtarma_is.iptal();
        y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        y.cagir("wm", "geometry", n->pen(), "1400x860+0+0");
        y.bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, 600000ms);
        y.bekle([&] { return !arka_plan_isi(*n); }, 600000ms);
        const double acilis = ms(Saat::now() - a0);
        nest::YuvaDurumu& yd = nest::yuva_durumu(*n);
        // A changed job whose last change is quiet, and no record yet: the
        // next poll writes one.
        n->_son_degisim = nest::simdi_sn() - 10.0;
        yd.kurtarma_is.iptal();
        n->is_->degisti = true;
        yd.kurtarma_son = 0.0;
        yd.kurtarma_var = false;
        auto yokla = [&] {
            Olcer o(y);
            o.basla();
            const auto t0 = Saat::now();
            bool bitti = false;
            tk::Zamanlayici z = y.sonra(0, [&] {
                nest::_kurtarma_yokla(*n);
                yd.kurtarma_is.iptal();
                bitti = true;
            });
            y.bekle([&] { return bitti; }, 600000ms);
            // Made beside the window: the poll after it ends takes it.
            if (kurtarma_alinacak(yd)) {
                y.bekle([&] { return !kurtarma_suruyor(yd); }, 600000ms);
                bitti = false;
                z = y.sonra(0, [&] {
                    nest::_kurtarma_yokla(*n);
                    yd.kurtarma_is.iptal();
                    bitti = true;
                });
                y.bekle([&] { return bitti; }, 600000ms);
            }
            const auto sure = Saat::now() - t0;
            y.bekle([] { return false; }, 100ms);
            return std::pair{o.en_uzun_ms(), ms(sure)};
        };
        const auto [en_uzun, sure] = yokla();
        const fs::path kayit = kurtarma_yolu(nest::kurtarma_kimligi(*n));
        std::error_code e;
        const double boy = fs::exists(kayit, e) ? static_cast<double>(fs::file_size(kayit, e)) / 1048576.0 : 0.0;
        const bool yazildi = yd.kurtarma_var;
        // The next poll, the job unchanged.
        yd.kurtarma_is.iptal();
        const auto [ikinci, ikinci_sure] = yokla();
        (void)ikinci_sure;
        char ad[48];
        std::snprintf(ad, sizeof ad, "%d:%g:%dx%d", adet, cap, kose, tur);
        std::printf("%-16s %12zu %10.0f %10.0f %12.0f %12.0f %12.0f %12.1f %s\n", ad, nokta, okuma, acilis, en_uzun,
                    sure, ikinci, boy, yazildi ? "yazildi" : "yazilmadi");
        std::fflush(stdout);
        n->is_->degisti = false;
        n.reset();
        y.pompala();
    }
    return 0;
}

// ------------------------------------------------------------ generators

void json_yaz(const fs::path& p, const Json& j) {
    std::ofstream f(p, std::ios::binary);
    f << j.dump();
}

// One part of `nokta` points: a ring of fine teeth (every other point at r
// 400 mm, the others at r 380 mm: nothing a simplification may drop) with a
// round hole of Ø100 mm, one copy on a 3000 × 1500 sheet.
int uret_milyon(const fs::path& cikti, long long nokta) {
    nokta = std::max(16LL, nokta);
    Json dis = Json::array();
    for (long long i = 0; i < nokta; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(nokta);
        const double r = i % 2 ? 380.0 : 400.0;
        dis.push_back({std::round((500 + r * std::cos(a)) * 1e5) / 1e5, std::round((500 + r * std::sin(a)) * 1e5) / 1e5});
    }
    Json delik = Json::array();
    for (int i = 0; i < 360; ++i) {
        const double a = -2 * M_PI * i / 360.0;
        delik.push_back({500 + 50 * std::cos(a), 500 + 50 * std::sin(a)});
    }
    Json geo = {{"dis", dis}, {"delikler", Json::array({delik})}};
    Json parca = {{"dosya", ""}, {"ad", "milyon"}, {"adet", 1}, {"oncelik", 3}, {"geo", geo}};
    Json levha = {{"stok", 0}, {"g", 3000.0}, {"y", 1500.0}, {"adet", 1},
                  {"parcalar", Json::array({Json::array({0, 0.0, false, 100.0, 100.0})})}};
    Json stok = {{"ad", "Levha"}, {"g", 3000.0}, {"y", 1500.0}, {"aktif", true}};
    Json is_ = {{"surum", 2},
                {"ad", "milyon"},
                {"malzeme", {{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}}},
                {"ayarlar", {{"parca_araligi", 5.0}, {"kenar_payi", 10.0}}},
                {"stoklar", Json::array({stok})},
                {"parcalar", Json::array({parca})},
                {"levhalar", Json::array({levha})}};
    json_yaz(cikti, is_);
    std::printf("%s: %lld nokta\n", cikti.string().c_str(), nokta);
    return 0;
}

// `adet` plates of 1000 × 1000 mm, each with `delik` round holes of Ø8 in a
// square grid (40 × 40 for 1,600), as DXF drawings.
int uret_levhalar(const fs::path& klasor, int adet, int delik) {
    fs::create_directories(klasor);
    const int yan = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(delik)))));
    for (int p = 0; p < adet; ++p) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        auto cizgi = [&](double x0, double y0, double x1, double y1) {
            s += "0\nLINE\n8\n0\n10\n" + std::to_string(x0) + "\n20\n" + std::to_string(y0) + "\n11\n" +
                 std::to_string(x1) + "\n21\n" + std::to_string(y1) + "\n";
        };
        const double W = 1000 + p;  // plates differ, so none is taken for another
        cizgi(0, 0, W, 0);
        cizgi(W, 0, W, 1000);
        cizgi(W, 1000, 0, 1000);
        cizgi(0, 1000, 0, 0);
        const double adim = 1000.0 / (yan + 1);
        int n = 0;
        for (int i = 0; i < yan && n < delik; ++i)
            for (int j = 0; j < yan && n < delik; ++j, ++n)
                s += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(adim * (i + 1)) + "\n20\n" +
                     std::to_string(adim * (j + 1)) + "\n40\n4.0\n";
        s += "0\nENDSEC\n0\nEOF\n";
        char ad[64];
        std::snprintf(ad, sizeof ad, "levha_%03d.dxf", p + 1);
        std::ofstream(klasor / ad, std::ios::binary) << s;
    }
    std::printf("%s: %d levha, %d delik\n", klasor.string().c_str(), adet, delik);
    return 0;
}

// One plate of `delik` CIRCLEs of Ø5 on a 10 mm grid, as
// `perforated_plate.py N` draws it, read as the import reads it and placed
// once on a sheet it fits.
int uret_delikli(const fs::path& cikti, int delik) {
    delik = std::max(1, delik);
    const int yan = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(delik))));
    const double w = yan * 10.0 + 20.0;
    const std::string s = delikli_plaka_dxf(delik, 5.0, 0);
    const fs::path dxf = fs::path(cikti).replace_extension(".dxf");
    std::ofstream(dxf, std::ios::binary) << s;
    const Dosya_okuma d = dosyayi_oku(dxf.string());
    if (!d.parcalar || d.parcalar->size() != 1) {
        std::fprintf(stderr, "%s: plaka okunamadi\n", dxf.string().c_str());
        return 1;
    }
    Is is_;
    is_.ad = "delikli";
    std::vector<std::shared_ptr<Parca>> p(d.parcalar->begin(), d.parcalar->end());
    p[0]->adet = 1;
    is_.parca_ekle(p);
    const double g = std::max(3000.0, w + 20), yk = std::max(1500.0, w + 20);
    is_.stoklar = {Stok("Levha", g, yk)};
    Levha l(0, g, yk);
    l.parcalar = {{0, 0, false, 10, 10}};
    is_.levhalar = {l};
    is_.kaydet(cikti.string());
    std::printf("%s: 1 levha, %d delik\n", cikti.string().c_str(), delik);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "kurtarma") return kurtarma_ac({{100000, 5.0, 0, 1}, {360000, 5.0, 0, 1}});
    if (argc < 3) {
        std::fprintf(stderr,
                     "kullanim: pencere_bekleme nest|cikti|cikti-hemen|cikti-iptal|kart|yuva|inceleme DOSYA... | kurtarma [DELIK...] | uret-milyon CIKTI [NOKTA] | "
                     "uret-levhalar KLASOR [ADET] [DELIK] | uret-delikli CIKTI [DELIK]\n");
        return 2;
    }
    const std::string kip = argv[1];
    std::vector<std::string> yollar(argv + 2, argv + argc);
    try {
        if (const char* d = std::getenv("PENCERE_BEKLEME_DIL"); d && *d) dil::kur(d);
        if (kip == "uret-milyon") return uret_milyon(yollar[0], yollar.size() > 1 ? std::atoll(yollar[1].c_str()) : 1000000);
        if (kip == "uret-delikli")
            return uret_delikli(yollar[0], yollar.size() > 1 ? std::atoi(yollar[1].c_str()) : 100000);
        if (kip == "uret-levhalar")
            return uret_levhalar(yollar[0], yollar.size() > 1 ? std::atoi(yollar[1].c_str()) : 100,
                                 yollar.size() > 2 ? std::atoi(yollar[2].c_str()) : 1600);
        if (kip == "nest") return nest_ac(yollar);
        if (kip == "cikti") return cikti_ac(yollar, false);
        if (kip == "cikti-hemen") return cikti_ac(yollar, true);
        if (kip == "cikti-iptal") return cikti_ac(yollar, true, 20);
        if (kip == "kart") return kart_ac(yollar);
        if (kip == "yuva") return yuva_ac(yollar);
        if (kip == "inceleme") return inceleme_ac(yollar);
        if (kip == "kurtarma") {
            std::vector<DelikliPlaka> plakalar;
            for (const std::string& a : yollar) {
                DelikliPlaka p;
                p.delik = std::atoi(a.c_str());
                if (const auto x = a.find('x'); x != std::string::npos) p.tur = std::max(1, std::atoi(a.c_str() + x + 1));
                if (const auto i = a.find(':'); i != std::string::npos) {
                    p.cap = std::atof(a.c_str() + i + 1);
                    if (const auto j = a.find(':', i + 1); j != std::string::npos) p.kose = std::atoi(a.c_str() + j + 1);
                }
                plakalar.push_back(p);
            }
            return kurtarma_ac(plakalar);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hata: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "bilinmeyen kip: %s\n", kip.c_str());
    return 2;
}
