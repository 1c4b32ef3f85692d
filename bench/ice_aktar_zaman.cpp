// The road a person meets with a drawing of 2,000 large circles beside a
// plate, timed stage by stage (needs a display: run under xvfb-run):
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench/ice_aktar_zaman [YARICAP_MM ...]
//
// For each radius (400,000 and 500,000 mm when none is given): the read and
// check the import does on the calling thread, the machine-style chooser
// showing the drawing's preview once it is read and again from its cache,
// and the import review window built and shown with the drawing, then the
// drawing's own page, the findings list and the all-files grid again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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

void bir_yaricap(tk::Yorumlayici& y, const fs::path& klasor, double r) {
    fs::remove_all(klasor);
    fs::create_directories(klasor);
    const fs::path yol = klasor / "daireler.dxf", kucuk = klasor / "kare.dxf";
    std::ofstream(yol, std::ios::binary) << bench::buyuk_daireler(r);
    std::ofstream(kucuk, std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n0\nENDSEC\n0\nEOF\n";
    std::printf("radius %.0f mm\n", r);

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
    std::vector<double> yaricaplar;
    for (int i = 1; i < argc; ++i) yaricaplar.push_back(std::atof(argv[i]));
    if (yaricaplar.empty()) yaricaplar = {400000, 500000};
    tk::Yorumlayici y;
    const fs::path klasor = fs::temp_directory_path() / ("ice_aktar_zaman_" + std::to_string(::getpid()));
    for (double r : yaricaplar) bir_yaricap(y, klasor, r);
    return 0;
}
