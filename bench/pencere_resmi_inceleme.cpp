// The import review window for the window picture tool: three sample
// drawings, one with errors, on the all-files grid ("ice_aktar"), and the
// layer page of a drawing with many layers ("ice_aktar_katman"), and a
// drawing of many holes on its own page ("ice_aktar_delikli"), and 2,000
// circles of 500,000 mm crossing each other beside a plate, with their 800
// findings ("ice_aktar_daireler").
#include "bench/pencere_resmi.h"

#include "bench/buyuk_daireler.h"

#include "import/pencere/inceleme_penceresi.h"
#include "parts/cizim_kontrol.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<inceleme::OnTanimlama> pencere(Ortam& o, const std::vector<const char*>& ornekler) {
    yukleme::Analiz_haritasi h;
    for (const char* ad : ornekler) {
        const std::string yol = (o.veri / "dxf-samples" / ad).string();
        auto an = std::make_shared<Analiz>(dosyayi_oku(yol).analiz);
        h.emplace_back(yol, an);
    }
    auto w = o.tut(std::make_shared<inceleme::OnTanimlama>(o.y, ".", h));
    if (o.genislik > 0 && o.yukseklik > 0) {
        // The window opens zoomed; a given size is its normal size.
        o.y.cagir("wm", "attributes", w->p, "-zoomed", 0);
        o.y.bekle([] { return false; }, std::chrono::milliseconds(400));
        o.y.cagir("wm", "attributes", w->p, "-zoomed", 0);
        o.y.cagir("wm", "geometry", w->p,
                  std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    o.y.bekle([] { return false; }, std::chrono::milliseconds(800));
    return w;
}

pencere_resmi::Kayit ice_aktar("ice_aktar", [](Ortam& o) {
    return pencere(o, {"osc__ellipse-arc-rot.dxf", "cq__gear.dxf", "dxp__arcs-as-splines.dxf"})->p;
});

// One drawing of many holes on its own page: every hole in the preview.
pencere_resmi::Kayit ice_aktar_delikli("ice_aktar_delikli", [](Ortam& o) {
    auto w = pencere(o, {"osc__polygon-many-holes.dxf", "cq__gear.dxf"});
    w->dosya_sec(w->analizler[0].first);
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    return w->p;
});

// Seven drawings with long names, several of them with errors: the grid
// of all files, names wrapping over two lines in the cells.
pencere_resmi::Kayit ice_aktar_yedi("ice_aktar_yedi", [](Ortam& o) {
    return pencere(o, {"ezd__insert_bricscad_level_1.dxf", "smc__84401 Top Base Plate.DXF", "crk__crkbd-F.Cu.dxf",
                       "ezd__r12_blocks_with_no_names.dxf", "skd__supported_entities.dxf", "dxp__api-cw750-details.dxf",
                       "vor__250_Deck_Panel.dxf"})
        ->p;
});

pencere_resmi::Kayit ice_aktar_daireler("ice_aktar_daireler", [](Ortam& o) {
    namespace fs = std::filesystem;
    const fs::path klasor = fs::temp_directory_path() / ("ice_aktar_daireler_" + std::to_string(::getpid()));
    const fs::path yol = klasor / "daireler_500000.dxf";
    fs::create_directories(klasor);
    std::ofstream(yol, std::ios::binary) << bench::buyuk_daireler(500000);
    yukleme::Analiz_haritasi h;
    h.emplace_back(yol.string(), std::make_shared<Analiz>(dosyayi_oku(yol.string()).analiz));
    // The parts are named after the tool's own drawing ("daireler_500000-12"):
    // its name is the tool's data, not a text of the program.
    pencere_resmi::veri_ekle(yol.stem().string());
    std::error_code e;
    fs::remove_all(klasor, e);
    auto w = o.tut(std::make_shared<inceleme::OnTanimlama>(o.y, ".", h));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(800));
    return w->p;
});

pencere_resmi::Kayit ice_aktar_katman("ice_aktar_katman", [](Ortam& o) {
    auto w = pencere(o, {"osc__ellipse-arc-rot.dxf", "skd__floorplan.dxf", "cq__gear.dxf"});
    w->dosya_sec(w->analizler[1].first);
    w->sekme("harita");
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    return w->p;
});

}  // namespace
