// The nesting window's full refresh (`_tumunu_yenile`: overlap check and
// the redraw of the sheet canvas from the cached outlines) of one sheet with
// 2,000 placed copies, and the drawing alone. Needs a display (Xvfb):
//   xvfb-run -a -s "-screen 0 1600x1000x24" nest_penceresi_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <tcl.h>
#include <cstdio>
#include <memory>

#include "nest_window/nest_penceresi.h"
#include "tests/nest_window/ornek_is.h"

namespace {

using namespace velmorak;
using namespace std::chrono_literals;

struct Ortam {
    std::unique_ptr<tk::Yorumlayici> y;
    std::unique_ptr<nest::NestPenceresi> n;
    Ortam() {
        y = std::make_unique<tk::Yorumlayici>();
        y->cagir("wm", "withdraw", ".");
        n = std::make_unique<nest::NestPenceresi>(*y, ".", nullptr, nest::ornek::kalabalik(2000));
        y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", n->pen(), "1400x860+0+0");
        y->bekle([&] { return n->tam_cizim_sayisi > 0; }, 5000ms);
        y->bekle([] { return false; }, 300ms);
        n->_tam_gorunum();
        std::printf("kopya: %zu, tuval ogesi: %lld\n", n->levha()->parcalar.size(),
                    static_cast<long long>(y->cagir(n->tuval, "find", "all").liste().size()));
    }
};

Ortam& ortam() {
    static Ortam o;
    return o;
}

void tumunu_yenile(benchmark::State& s) {
    Ortam& o = ortam();
    for (auto _ : s) o.n->_tumunu_yenile();
    s.counters["kopya"] = static_cast<double>(o.n->levha()->parcalar.size());
}
BENCHMARK(tumunu_yenile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The refresh and Tk's own painting of the canvas that follows it.
void tumunu_yenile_ve_boya(benchmark::State& s) {
    Ortam& o = ortam();
    for (auto _ : s) {
        o.n->_tumunu_yenile();
        o.y->cagir("update", "idletasks");
    }
}
BENCHMARK(tumunu_yenile_ve_boya)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The drawing logic alone, onto a recording surface (no Tk).
void kayit_cizimi(benchmark::State& s) {
    Ortam& o = ortam();
    nest::KayitYuzeyi k(1100, 640);
    for (auto _ : s) nest::levha_ciz(*o.n->is_, o.n->motor.get(), o.n->tv, k, false);
    std::size_t n = 0;
    for (const auto& g : k.ogeler) n += g.xy.size() / 2;
    s.counters["oge"] = static_cast<double>(k.ogeler.size());
    s.counters["nokta"] = static_cast<double>(n);
}
BENCHMARK(kayit_cizimi)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void cakisma(benchmark::State& s) {
    Ortam& o = ortam();
    for (auto _ : s) o.n->_cakismalari_guncelle();
}
BENCHMARK(cakisma)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Tk alone: 5,000 polygons of 40 points through the Tk layer and through
// Tcl_EvalObjv directly (where the time of the redraw goes).
void tk_poligon(benchmark::State& s) {
    Ortam& o = ortam();
    std::vector<Tcl_Obj*> xy;
    for (int i = 0; i < 40; ++i) {
        xy.push_back(Tcl_NewDoubleObj(100 + 20 * std::cos(i * 0.157)));
        xy.push_back(Tcl_NewDoubleObj(100 + 20 * std::sin(i * 0.157)));
    }
    tk::Nesne liste(Tcl_NewListObj(static_cast<int>(xy.size()), xy.data()));
    const bool ham = s.range(0) == 1;
    for (auto _ : s) {
        o.y->cagir(o.n->tuval, "delete", "all");
        for (int i = 0; i < 5000; ++i) {
            if (ham) {
                Tcl_Obj* w[] = {Tcl_NewStringObj(o.n->tuval.c_str(), -1), Tcl_NewStringObj("create", -1),
                                Tcl_NewStringObj("polygon", -1), liste.ham(), Tcl_NewStringObj("-fill", -1),
                                Tcl_NewStringObj("#4c4c4c", -1)};
                for (auto* x : w) Tcl_IncrRefCount(x);
                Tcl_EvalObjv(o.y->ham(), 6, w, 0);
                for (auto* x : w) Tcl_DecrRefCount(x);
            } else {
                o.y->cagir(o.n->tuval, "create", "polygon", liste, "-fill", "#4c4c4c");
            }
        }
    }
}
BENCHMARK(tk_poligon)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void hizli_ciz(benchmark::State& s) {
    Ortam& o = ortam();
    for (auto _ : s) o.n->_ciz(true);
}
BENCHMARK(hizli_ciz)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ortam().n.reset();
    return 0;
}
