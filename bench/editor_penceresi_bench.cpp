// The drawing editor with a drawing of 20,000 lines: a full canvas redraw
// (needs a display: run under xvfb-run) and the snap and pick queries the
// pointer runs on every motion.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench/editor_penceresi_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "editor/editor_fare.h"
#include "editor/editor_penceresi.h"
#include "tk/tk.h"

namespace {

using namespace velmorak;

// 20,000 lines: 100 x 50 cells, each a closed 4-point plate, a 24-point
// circle, and two open lines.
EOge_listesi buyuk_cizim() {
    EOge_listesi o;
    o.reserve(20000);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 50; ++j) {
            const double x = i * 60.0, y = j * 60.0;
            o.emplace_back(Nokta_listesi{{x, y}, {x + 50, y}, {x + 50, y + 50}, {x, y + 50}}, true);
            Nokta_listesi c;
            for (int k = 0; k < 24; ++k) c.push_back({x + 25 + 8 * std::cos(k * M_PI / 12), y + 25 + 8 * std::sin(k * M_PI / 12)});
            o.emplace_back(c, true);
            o.emplace_back(Nokta_listesi{{x + 5, y + 5}, {x + 15, y + 5}}, false);
            o.emplace_back(Nokta_listesi{{x + 15, y + 5}, {x + 15, y + 15}, {x + 5, y + 15}}, false);
        }
    return o;
}

tk::Yorumlayici& yorumlayici() {
    static tk::Yorumlayici y;
    return y;
}

void BM_TamCizim(benchmark::State& st) {
    tk::Yorumlayici& y = yorumlayici();
    Editor_acilisi a;
    a.model.ogeler = buyuk_cizim();
    a.model.mod = "parca";  // no automatic definition: the redraw alone
    EditorPenceresi p(y, std::move(a));
    y.cagir("grab", "release", p.pen);
    y.bekle([] { return false; }, std::chrono::milliseconds(1500));
    p.tam_gorunum();
    y.cagir("update");
    for (auto _ : st) {
        p.ciz();
        y.cagir("update", "idletasks");
    }
    st.counters["lines"] = static_cast<double>(p.m.ogeler.size());
}
BENCHMARK(BM_TamCizim)->Unit(benchmark::kMillisecond)->Iterations(5);

// One pointer query along a row of the fitted drawing per iteration.
template <class F>
void sorgu(benchmark::State& st, F f) {
    const EOge_listesi o = buyuk_cizim();
    Gorunum g;
    g.sigdir(tum_kutu(o), 1400, 800);
    double sx = 0;
    for (auto _ : st) {
        sx = std::fmod(sx + 37.0, 1400.0);
        benchmark::DoNotOptimize(f(o, g, sx));
    }
}

void BM_Yakala(benchmark::State& st) {
    sorgu(st, [](const EOge_listesi& o, const Gorunum& g, double sx) { return yakala(o, g, sx, 400); });
}
BENCHMARK(BM_Yakala)->Unit(benchmark::kMillisecond);

void BM_Isabet(benchmark::State& st) {
    sorgu(st, [](const EOge_listesi& o, const Gorunum& g, double sx) { return isabet(o, g, sx, 400); });
}
BENCHMARK(BM_Isabet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
