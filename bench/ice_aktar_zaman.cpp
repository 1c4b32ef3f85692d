// The road a person meets with a drawing of 2,000 large circles beside a
// plate, timed stage by stage (needs a display: run under xvfb-run):
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench/ice_aktar_zaman [YARICAP_MM | DOSYA.dxf ...]
//
// For each radius (400,000 and 500,000 mm when none is given), or each
// drawing named (copied to a temporary folder first): the read and
// check the import does on the calling thread, the machine-style chooser
// showing the drawing's preview once it is read and again from its cache,
// and the import review window built and shown with the drawing, then the
// drawing's own page, the findings list and the all-files grid again.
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
//   (6.8-7.1 before the checks ran side by side); 2.1; 1.1 + 0.11; 0.78.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/buyuk_daireler.h"
#include "import/pencere/inceleme_penceresi.h"
#include "import/pencere/makine_penceresi.h"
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

void bir_cizim(tk::Yorumlayici& y, const fs::path& klasor, const std::string& ad, const std::string& metin) {
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const fs::path yol = klasor / ad, kucuk = klasor / "kare_.dxf";
    std::ofstream(yol, std::ios::binary) << metin;
    std::ofstream(kucuk, std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n0\nENDSEC\n0\nEOF\n";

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
        };
        for (const auto& [ad, f] : adimlar)
            std::printf("  review: %s %.3f s\n", ad, olc([&] {
                            f();
                            y.cagir("update");
                        }));
    }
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
