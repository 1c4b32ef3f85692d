// The nesting window's full refresh (`_tumunu_yenile`: overlap check and
// the redraw of the sheet canvas from the cached outlines) of one sheet with
// 2,000 placed copies, and the drawing alone. Needs a display (Xvfb):
//   xvfb-run -a -s "-screen 0 1600x1000x24" nest_penceresi_bench
#include <benchmark/benchmark.h>

#include <chrono>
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
