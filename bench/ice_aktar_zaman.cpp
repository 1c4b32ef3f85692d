// The road a person meets with a drawing of 2,000 large circles beside a
// plate, timed stage by stage (needs a display: run under xvfb-run):
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench/ice_aktar_zaman [YARICAP_MM | DOSYA.dxf ...]
//
// (ICE_AKTAR_ZAMAN_YOL=ana: the home screen's road alone, for each drawing.)
//
// For each radius (400,000 and 500,000 mm when none is given), or each
// drawing named (copied to a temporary folder first): the read and
// check the import does on the calling thread, the machine-style chooser
// showing the drawing's preview once it is read and again from its cache,
// and the import review window built and shown with the drawing, then the
// drawing's own page, the findings list and the all-files grid again; then
// the home screen's new nest from drawings on the program's shell, from the
// chooser's Open to the review shown and from the review's parts taken to
// the parts in the job, each with the longest time the window's thread
// answered nothing. A drawing that reads "hata" ends its road at the
// review, whose parts cannot be taken: the review is cancelled.
//
// Release build, seconds (read + check + parts; chooser selected -> preview
// shown; review built + shown; the slowest later step):
//   the block circle at 2 x 1, the gear with CR CR LF and a lone CR, the
//   SPLINEs at +1e7 and +1e9 and the plate with such a hole, the outline and
//   the hole going round twice: each under 0.003; 0.17; 0.06; under 0.01;
//   perforated plate of 7,198 holes (also with one across the edge): 0.066;
//   0.29; 0.11; 0.045;  500 nested squares: 0.009; 0.17; 0.055; 0.008;
//   the star of 10,000 points with one crossing: 0.036; 0.25; 0.065; 0.012;
//   perforated plate of 50,000 holes (bench/cizim_karsilastir.py's
//   delikli_levha): 0.47; 0.86; 0.54; 0.27 (the drawing's page);
//   the 2,000 crossing circles of radius 500,000 mm (shared/repro): 1.41
//   (6.8-7.1 before the checks ran side by side); 2.1; 1.1 + 0.11; 0.78;
//   the home screen's road on a loaded machine (read 3.6 there): Open ->
//   review 2.8, stall 2.1 (7.1 and 6.3 while that road read the drawing a
//   second time on the window's thread); a plate of 10,000 holes each drawn
//   twice 0.01 mm off: stall 0.27 (1.48 with a log line per finding), of
//   100,000 such holes: 1.94 (16.1), most of it the review built; the
//   review's parts then taken into the job: 0.04 and 0.29, stall under 0.2.
//   Again later on a machine shared with two other builds: 100,000 holes
//   each a CIRCLE drawn twice 0.01 mm off: read 4.8, review built 1.68
//   (its findings list of 100,000 rows 1.48), stall 1.77; 100,000 holes
//   each left open over a 0.1 mm gap ("Açıklık kapatıldı" each): read 0.59,
//   review built 1.24 (findings list 0.99), stall 1.38. With the findings
//   list filled in pieces: built 0.50 and 0.48, stall 0.54 for both (the
//   review's steps below then time the list's whole filling, the window
//   answering between its pieces).
//   A plate of 10,000 Ø1 holes of 72 LINE chords each (perforated_plate.py
//   10000 --pitch 5 --diameter 1 --vertices 72 --lines, 720,000 LINEs),
//   three runs, load 7 to 15 (45 to 50 in brackets): the chooser's preview
//   again from the cache 1.45-1.58 s, 720,001 items (1.9-3.9) -> 0.19-0.20
//   s, 10,001 items (0.19-0.33); the review's drawing page 2.95-3.23 (4.2-
//   9.5) -> 0.19-0.22 (0.19-0.23), its canvas 3.07-3.28 (5.5-8.1) -> 0.15-
//   0.18 (0.15-0.22), all files 0.63 (1.0-1.6) -> 0.08, the difference view
//   5.5 -> 0.48; the home screen's road: the chooser's preview held the
//   window 1.6-2.3 s just before Open (told as Open -> review in runs where
//   the Open's timer ran first) -> 0.24-0.26, Open -> review 0.67-0.69 s,
//   stall 0.14-0.15. 100,000 such holes each a CIRCLE: every step under 0.5
//   s but the difference view (0.82) and Open -> review (1.0, stall 0.43).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/uygulama.h"
#include "bench/buyuk_daireler.h"
#include "import/pencere/inceleme_penceresi.h"
#include "import/pencere/makine_penceresi.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "system/uygulama_yollari.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "tk/tk.h"

namespace {

namespace fs = std::filesystem;
using namespace velmorak;
using Saat = std::chrono::steady_clock;

double saniye(Saat::time_point t0) { return std::chrono::duration<double>(Saat::now() - t0).count(); }

template <class F>
double olc(F&& f) {
    const auto t0 = Saat::now();
    f();
    return saniye(t0);
}

// The home screen's "Çizimlerden (DXF) yeni yuva…" on the program's shell:
// the drawing chosen once its preview is shown, the task window's OK, until
// the nest's review is shown. A ticker every 10 ms on the window's thread
// gives the longest time the window answered nothing.
void ana_ekran_yolu(tk::Yorumlayici& y, const fs::path& klasor, const fs::path& yol) {
    program_klasoru_ayarla(klasor / "veri");
    app::kancalar() = {};
    nest::kabuga_bagla();
    ithalat::kabuga_bagla();
    app::UygulamaSecenekleri s;
    s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
    s.tek_kopya_dinle = false;
    s.ekran_goruntusu = false;
    s.cokme_yakala = false;
    s.zaman.surum_denetimi = false;
    app::Kutular k;
    k.mesaj = [](const std::string&, const std::string&, const std::string& b, const std::string& m) {
        std::printf("  home screen road: box %s: %s\n", b.c_str(), m.c_str());
    };
    k.evet_hayir = [](const std::string&, const std::string&, const std::string&) { return false; };
    k.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
    s.kutular = k;
    auto u = std::make_unique<app::Uygulama>(y, std::move(s));
    u->ayarlar()["nest"] = {{"son_klasor", klasor.string()}};

    std::optional<Saat::time_point> acildi, gosterildi, son_tik, alindi, eklendi;
    std::string secici;
    bool secildi = false;
    bool alinamaz = false;  // the review's parts could not be taken (a drawing reading "hata")
    double en_uzun = 0, alista_en_uzun = 0, onizlemede_en_uzun = 0;
    tk::Zamanlayici tik;
    // A stall counts for the road during which it began: one that began
    // before Open (the chooser drawing its preview) and ended after it is
    // the chooser's, whichever of this ticker and the Open's timer Tk runs
    // first once the stall is over.
    std::function<void()> say = [&] {
        const auto simdi = Saat::now();
        if (son_tik && !gosterildi) {
            const double bosluk = std::chrono::duration<double>(simdi - *son_tik).count();
            if (acildi && *son_tik >= *acildi) en_uzun = std::max(en_uzun, bosluk);
            else if (secildi) onizlemede_en_uzun = std::max(onizlemede_en_uzun, bosluk);
        }
        if (alindi && !eklendi && son_tik)
            alista_en_uzun = std::max(alista_en_uzun, std::chrono::duration<double>(simdi - *son_tik).count());
        son_tik = simdi;
        tik = y.sonra(10, say);
    };
    tik = y.sonra(10, say);
    tk::Zamanlayici zaman;
    std::function<void()> adim = [&] {
        for (const std::string& c : y.cagir("winfo", "children", ".").metinler()) {
            if (c.starts_with(".yuva_gorevi")) {
                y.cagir(c + ".alt.tamam", "invoke");
                return;
            }
            if (c.starts_with(".ithalat") && y.var_mi(c + ".govde.orta.agac")) secici = c;
        }
        if (!secici.empty() && y.var_mi(secici)) {
            const std::string agac = secici + ".govde.orta.agac", id = "F|" + yol.string();
            if (!secildi) {
                y.cagir(agac, "selection", "set", std::vector<std::string>{id});
                y.cagir(agac, "focus", id);
                secildi = true;
            } else if (y.cagir(secici + ".alt.bilgi", "cget", "-text").metin().find("Entities") != std::string::npos) {
                acildi = Saat::now();
                y.cagir(secici + ".alt.sol.ac", "invoke");
            }
        }
        zaman = y.sonra(50, adim);
    };
    zaman = y.sonra(50, adim);
    nest::kaynak_kancalari().inceleme_acildi = [&](inceleme::OnTanimlama& ot) {
        y.cagir("update");
        gosterildi = Saat::now();
        // The parts taken into the job, as the review's button does. A
        // drawing reading "hata" leaves the button disabled: the review is
        // cancelled and the road ends there, with nothing to take.
        const std::string al = ot.b_al, pen = ot.p;
        inceleme::OnTanimlama* ot_p = &ot;
        zaman = y.sonra(50, [&y, &alindi, &alinamaz, al, pen, ot_p] {
            if (!y.var_mi(al) || !y.var_mi(pen)) return;
            if (y.cagir(al, "instate", "disabled").metin() == "1") {
                alinamaz = true;
                ot_p->iptal();
                return;
            }
            alindi = Saat::now();
            y.cagir(al, "invoke");
        });
    };
    auto parcali = [&] {
        for (const auto& n : u->nestler)
            if (auto* np = dynamic_cast<nest::NestPenceresi*>(n.get()); np && !np->is_->parcalar.empty()) return true;
        return false;
    };
    u->_dxf_ile_yeni();
    y.bekle([&] { return gosterildi.has_value(); }, std::chrono::seconds(300));
    if (acildi && gosterildi)
        std::printf("  home screen road: chooser's preview, the window's longest stall %.3f s; Open -> review "
                    "shown %.3f s, the window's longest stall %.3f s\n",
                    onizlemede_en_uzun, std::chrono::duration<double>(*gosterildi - *acildi).count(), en_uzun);
    else
        std::printf("  home screen road: the review never opened\n");
    if (gosterildi && y.bekle([&] { return alinamaz || parcali(); }, std::chrono::seconds(300)) && alinamaz) {
        std::printf("  home screen road: the review's parts cannot be taken (the drawing reads \"hata\"): "
                    "review cancelled\n");
    } else if (gosterildi && parcali()) {
        eklendi = Saat::now();
        if (alindi)
            std::printf("  home screen road: review's parts taken -> in the job %.3f s, the window's longest stall %.3f s\n",
                        std::chrono::duration<double>(*eklendi - *alindi).count(), alista_en_uzun);
    }
    y.bekle([] { return false; }, std::chrono::milliseconds(200));
    for (const auto& n : std::vector(u->nestler))
        if (n && y.var_mi(n->pen())) y.cagir("destroy", n->pen());
    y.cagir("update");
    nest::kaynak_kancalari().inceleme_acildi = nullptr;
    u.reset();
    app::kancalar() = {};
    // The shell leaves its home screen's frames to the program's end: the
    // next drawing's road builds them again on this interpreter.
    for (const std::string& c : y.cagir("winfo", "children", ".").metinler()) y.cagir("destroy", c);
}

void bir_cizim(tk::Yorumlayici& y, const fs::path& klasor, const std::string& ad, const std::string& metin) {
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const fs::path yol = klasor / ad, kucuk = klasor / "kare_.dxf";
    std::ofstream(yol, std::ios::binary) << metin;
    std::ofstream(kucuk, std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n0\nENDSEC\n0\nEOF\n";

    // ICE_AKTAR_ZAMAN_YOL=ana: the home screen's road alone (run it many
    // times by naming the drawing many times).
    if (const char* e = std::getenv("ICE_AKTAR_ZAMAN_YOL"); e && std::string(e) == "ana") {
        ana_ekran_yolu(y, klasor, yol);
        fs::remove_all(klasor);
        return;
    }
    std::shared_ptr<Analiz> an;
    std::size_t parca = 0;
    const double t_oku = olc([&] {
        an = std::make_shared<Analiz>(dosyayi_oku(yol.string()).analiz);
        parca = an->parcalar()->size();
    });
    std::printf("  read + check + parts (calling thread): %.3f s  (%zu parts, %zu findings)\n", t_oku, parca,
                an->sorunlar.size());

    {
        ithalat::IthalatPenceresi p(y, ".", klasor.string());
        y.cagir("wm", "geometry", p.pen(), "1100x640+0+0");
        y.cagir("update");
        const std::string id = "F|" + yol.string(), kid = "F|" + kucuk.string();
        auto sec = [&](const std::string& i) {
            y.cagir(p.agac(), "selection", "set", std::vector<std::string>{i});
            y.cagir(p.agac(), "focus", i);
        };
        const double t_ilk = olc([&] {
            sec(id);
            y.bekle([&] { return p.onbellekte(yol.string()); }, std::chrono::seconds(120));
            y.cagir("update");
        });
        std::printf("  chooser: selected -> preview shown (150 ms wait, worker read, draw): %.3f s\n", t_ilk);
        sec(kid);
        y.bekle([&] { return p.onbellekte(kucuk.string()); }, std::chrono::seconds(10));
        y.cagir("update");
        const double t_onbellek = olc([&] {
            sec(id);
            y.cagir("update");
        });
        std::printf("  chooser: preview drawn again from the cache: %.3f s (%s items)\n", t_onbellek,
                    y.cagir("llength", y.cagir(p.onizleme(), "find", "all")).metin().c_str());
    }

    {
        yukleme::Analiz_haritasi h;
        h.emplace_back(yol.string(), an);
        std::unique_ptr<inceleme::OnTanimlama> w;
        const double t_kur = olc([&] { w = std::make_unique<inceleme::OnTanimlama>(y, ".", h); });
        const double t_goster = olc([&] { y.cagir("update"); });
        std::printf("  review: built %.3f s, shown (update) %.3f s\n", t_kur, t_goster);
        // Each step as a click or a change would run it, and the window
        // updated after it.
        const std::pair<const char*, std::function<void()>> adimlar[] = {
            {"drawing's page", [&] { w->dosya_sec(yol.string()); }},
            {"findings list", [&] { w->sorunlari_listele(); }},
            {"parts list", [&] { w->parcalari_listele(); }},
            {"canvas", [&] { w->ciz(); }},
            {"all files", [&] { w->hepsi_goster(); }},
            {"drawing's page again", [&] { w->dosya_sec(yol.string()); }},
            // The check box "dosya farklılığını göster": the drawing as read
            // beside the one recognised.
            {"difference view",
             [&] { y.cagir(w->cizim_cer.substr(0, w->cizim_cer.rfind('.')) + ".ust.fark", "invoke"); }},
        };
        for (const auto& [ad, f] : adimlar)
            std::printf("  review: %s %.3f s\n", ad, olc([&] {
                            f();
                            y.cagir("update");
                        }));
    }
    ana_ekran_yolu(y, klasor, yol);
    fs::remove_all(klasor);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> argumanlar(argv + 1, argv + argc);
    if (argumanlar.empty()) argumanlar = {"400000", "500000"};
    tk::Yorumlayici y;
    const fs::path klasor = fs::temp_directory_path() / ("ice_aktar_zaman_" + std::to_string(::getpid()));
    for (const std::string& a : argumanlar) {
        std::error_code hata;
        if (fs::is_regular_file(a, hata)) {
            std::ifstream girdi(a, std::ios::binary);
            std::ostringstream metin;
            metin << girdi.rdbuf();
            std::printf("%s\n", a.c_str());
            bir_cizim(y, klasor, fs::path(a).filename().string(), metin.str());
        } else {
            const double r = std::atof(a.c_str());
            std::printf("radius %.0f mm\n", r);
            bir_cizim(y, klasor, "daireler.dxf", bench::buyuk_daireler(r));
        }
    }
    return 0;
}
