// The machine-style import window for the window picture tool
// ("makine_ice_aktar"): a folder of sample drawings changed today, yesterday,
// last month and long ago, with one drawing selected and its preview drawn.
#include "bench/pencere_resmi.h"

#include "import/pencere/makine_penceresi.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using namespace velmorak;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

pencere_resmi::Kayit makine_ice_aktar("makine_ice_aktar", [](pencere_resmi::Ortam& o) {
    // The sample folder goes when the picture has been taken.
    auto klasor = o.tut(std::shared_ptr<fs::path>(
        new fs::path(fs::temp_directory_path() / ("velmorak_ithalat_" + std::to_string(::getpid()))),
        [](fs::path* p) {
            // The error_code form keeps a failed removal from throwing out of the deleter, and the
            // path object is freed either way.
            std::error_code e;
            fs::remove_all(*p, e);
            delete p;
        }));
    // The name holds only the process id, so a folder left under the same id is emptied first;
    // copy_file below refuses a target that exists.
    fs::remove_all(*klasor);
    fs::create_directories(*klasor / "Müşteri siparişleri");
    fs::create_directories(*klasor / "Arşiv");
    const fs::path ornek = o.veri / "dxf-samples";
    const auto simdi = fs::file_time_type::clock::now();
    const struct {
        const char* kaynak;
        const char* ad;
        std::chrono::hours yas;
    } dosyalar[] = {
        {"cq__gear.dxf", "disli_Z24.dxf", 1h},
        {"osc__polygon-many-holes.dxf", "flans_delikli.dxf", 3h},
        {"skd__1x1rectangle.dxf", "kapak_plakasi.DXF", 26h},
        {"vor__250_Deck_Panel.dxf", "panel_250.dxf", 24h * 40},
        {"osc__ellipse-arc-rot.dxf", "eliptik_kesit.dxf", 24h * 400},
    };
    for (const auto& d : dosyalar) {
        // Copying gives the file a fresh time, so its age is set afterwards. A sample that is
        // missing is left out without stopping the picture.
        std::error_code e;
        fs::copy_file(ornek / d.kaynak, *klasor / d.ad, e);
        fs::last_write_time(*klasor / d.ad, simdi - d.yas, e);
    }
    auto p = o.tut(std::make_shared<ithalat::IthalatPenceresi>(o.y, pencere_resmi::gorunur_sahip(o), klasor->string()));
    const int g = o.genislik > 0 ? o.genislik : 1100, h = o.yukseklik > 0 ? o.yukseklik : 640;
    o.y.cagir("wm", "geometry", p->pen(), std::to_string(g) + "x" + std::to_string(h) + "+0+0");
    o.y.cagir("update");
    // The tree's row id is "F|" and the full path. It goes to "selection set" as a list of one, so
    // that a space in the path does not split it.
    const std::string secilen = "F|" + (*klasor / "disli_Z24.dxf").string();
    o.y.cagir(p->agac(), "selection", "set", std::vector<std::string>{secilen});
    o.y.cagir(p->agac(), "focus", secilen);
    o.y.cagir(p->agac(), "see", secilen);
    // Ends as soon as the preview is in the cache, or after 30 seconds without it; the fixed 200
    // ms then leave time for drawing.
    o.y.bekle([&] { return p->onbellekte((*klasor / "disli_Z24.dxf").string()); }, 30s);
    o.y.bekle([] { return false; }, 200ms);
    return p->pen();
});

}  // namespace
