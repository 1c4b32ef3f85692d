// The sheet canvas for the window picture tool: "nest_surukle", a copy of
// the sample job dragged by events over its neighbour, caught mid-drag with
// the red outline of the fit check; "ozel_telafi", the per-copy kerf
// question of two selected copies over the window.
#include "bench/pencere_resmi.h"

#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/tuval_etkilesim.h"
#include "editor/editor_diyalog.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

// The window on the sample job with its panels and canvas handling, at the
// size asked for, once it has drawn.
std::shared_ptr<nest::NestPenceresi> ac(Ortam& o) {
    nest::panelleri_bagla();
    nest::tuval_araclarini_bagla();
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, nest::ornek::iki_levhali()));
    if (o.genislik > 0 && o.yukseklik > 0) {
        o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        o.y.cagir("wm", "geometry", n->pen(),
                  std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, std::chrono::milliseconds(3000));
    return n;
}

pencere_resmi::Kayit surukle_kaydi("nest_surukle", [](Ortam& o) {
    auto n = ac(o);
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    n->_tam_gorunum();
    const Levha* l = n->levha();
    nest::TuvalEtkilesimi* t = n->tuval_etkilesimi;
    if (!l || l->parcalar.size() < 2 || !t) return n->pen();
    // Copy 1 is pressed on its material (its box centre may be a hole) and
    // dragged onto copy 0.
    auto merkez = [&](int i) {
        const auto& k = n->tv.kontur.al(*n->is_, l->parcalar[static_cast<std::size_t>(i)]).kutu;
        const Nokta a = n->tv.g.ekran(k[0], k[3]), b = n->tv.g.ekran(k[2], k[1]);
        for (double fy = 0.5; fy < 1.0; fy += 0.05)
            for (double fx = 0.5; fx < 1.0; fx += 0.05) {
                const double x = a.x + (b.x - a.x) * fx, y = a.y + (b.y - a.y) * fy;
                if (nest::isabet(*n->is_, l, n->tv.g, n->tv.kontur, x, y) == std::optional<int>(i)) return Nokta{x, y};
            }
        return n->tv.g.ekran((k[0] + k[2]) / 2, (k[1] + k[3]) / 2);
    };
    const Nokta a = merkez(1), b = merkez(0);
    auto olay = [&](const char* tur, double x, double y, int durum) {
        o.y.cagir("event", "generate", n->tuval, tur, "-x", static_cast<int>(std::lround(x)), "-y",
                  static_cast<int>(std::lround(y)), "-state", durum);
    };
    olay("<ButtonPress-1>", a.x, a.y, 0);
    for (int i = 1; i <= 6; ++i) olay("<Motion>", a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6, 0x100);
    o.y.bekle([&] { return t->tasi_denetim_sayisi > 0; }, std::chrono::milliseconds(2000));
    return n->pen();
});

pencere_resmi::Kayit telafi_kaydi("ozel_telafi", [](Ortam& o) {
    auto n = ac(o);
    // The question as the copy menu opens it, shown without waiting.
    const nest::OzelTelafiFormu f = nest::ozel_telafi_formu(2);
    const std::string yol =
        cizim_diyaloglari::sayilar_ac(o.y, n->pen(), f.baslik, f.alanlar,
                                      Json{{"kerf_dis", 0.15}, {"kerf_ic", 0.15}, {"kerf_mod", "İç daralt / dış genişlet"}},
                                      f.aciklama)
            .yol;
    o.y.cagir("update");
    return yol;
});

}  // namespace
