// G-code of one sheet with 500 copies of a flange (outline with rounded
// corners, a bore and six bolt holes, all flattened into chords): the whole
// program with arc fitting (the default) and without, and the cutting plan
// alone for comparison. Counters: program size in bytes and lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"

namespace {

using namespace velmorak;

Nokta_listesi daire(double cx, double cy, double r, int n) {
    Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// 60 x 60 with 8 mm corner radii, a 20 mm bore and six 5 mm holes.
std::shared_ptr<Parca> flans() {
    Nokta_listesi dis;
    const double R = 8, w = 60;
    const Nokta merkez[] = {{w - R, R}, {w - R, w - R}, {R, w - R}, {R, R}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 12; ++i) {
            const double a = (k * 90.0 - 90.0 + i * 7.5) * std::numbers::pi / 180;
            dis.push_back({merkez[k].x + R * std::cos(a), merkez[k].y + R * std::sin(a)});
        }
    std::vector<Nokta_listesi> delikler{daire(30, 30, 10, 64)};
    for (int k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3;
        delikler.push_back(daire(30 + 20 * std::cos(a), 30 + 20 * std::sin(a), 2.5, 32));
    }
    return geometriden_parca("FLANS", "", dis, delikler);
}

struct Fikstur {
    Is is_;
    Levha levha{0, 3000, 1500};
    Fikstur() {
        is_.parcalar.push_back(flans());
        // 25 x 20 copies, 65 mm apart.
        for (int i = 0; i < 500; ++i)
            levha.parcalar.push_back({0, 0, false, 10.0 + 65.0 * (i % 25), 10.0 + 65.0 * (i / 25)});
    }
};

void BM_Gkod(benchmark::State& state) {
    static const Fikstur f;
    const Json ayar = {{"yay", state.range(0) != 0}};
    std::string m;
    for (auto _ : state) {
        m = gkod(f.is_, f.levha, ayar);
        benchmark::DoNotOptimize(m.data());
    }
    state.counters["bayt"] = static_cast<double>(m.size());
    state.counters["satir"] = static_cast<double>(ozet(m).satir);
}
BENCHMARK(BM_Gkod)->ArgName("yay")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Plan(benchmark::State& state) {
    static const Fikstur f;
    for (auto _ : state) benchmark::DoNotOptimize(kesim_plani(f.is_, f.levha).adimlar.size());
}
BENCHMARK(BM_Plan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
