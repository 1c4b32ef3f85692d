// The nesting window's side panels for the window picture tool, on a job of
// 40 part types: "nest_sol_panel" (the parts list with a selection, check
// marks and over- and fully placed rows) and "nest_sag_panel" (the result
// cards with a marked result, a sheet counted three times and the active
// second result).
#include "bench/pencere_resmi.h"

#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "tests/nest_window/ornek_turler.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<nest::NestPenceresi> ac(Ortam& o) {
    nest::panelleri_bagla();
    Is is_ = nest::ornek::cok_turlu(40, 4);
    // Most types still short of their count, some complete, part 5 over-placed.
    const std::vector<int> yer = is_.yerlesen_sayisi();
    for (std::size_t t = 0; t < yer.size(); ++t) is_.parcalar[t]->adet = yer[t] + static_cast<int>(t % 3) * 4;
    is_.parcalar[3]->adet = std::max(1, yer[3]);
    is_.parcalar[5]->adet = std::max(0, yer[5] - 2);
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, std::move(is_)));
    o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    const int w = o.genislik > 0 ? o.genislik : 1280, h = o.yukseklik > 0 ? o.yukseklik : 800;
    o.y.cagir("wm", "geometry", n->pen(), std::to_string(w) + "x" + std::to_string(h) + "+0+0");
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, std::chrono::milliseconds(3000));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    n->_tam_gorunum();
    return n;
}

pencere_resmi::Kayit sol_kaydi("nest_sol_panel", [](Ortam& o) {
    auto n = ac(o);
    n->liste_secili = {1, 2};
    n->liste_isaretli = {2, 4, 7};
    n->_tumunu_yenile();
    return n->pen();
});

pencere_resmi::Kayit sag_kaydi("nest_sag_panel", [](Ortam& o) {
    auto n = ac(o);
    n->is_->levhalar[0].isaretli = true;
    n->tv.aktif = 1;
    n->_tumunu_yenile(true);
    return n->pen();
});

}  // namespace
