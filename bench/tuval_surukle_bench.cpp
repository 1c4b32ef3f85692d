// Dragging on a crowded sheet: the fit check of one move of a drag (the
// selected copy shifted, the engine's collision check restricted to it,
// the copy put back, its outline at the shifted place) on a sheet of 1,000
// copies, for one copy and for a group of 20; the drop of one copy with its
// snap and checks; and the part on the cursor's position and fit. The
// target: one fit check under 16 ms in a Release build. No display needed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/nest_motor.h"
#include "nest_window/tuval_mantik.h"
#include "tests/nest_window/ornek_is.h"

namespace {

using namespace velmorak;
using namespace velmorak::nest;

struct Ortam {
    std::shared_ptr<Is> is_;
    std::unique_ptr<Motor> motor;
    KonturOnbellegi kontur;
    Ortam() {
        is_ = std::make_shared<Is>(ornek::kalabalik(1000));
        is_->ayarlar["parca_araligi"] = 3.0;
        is_->ayarlar["kenar_payi"] = 10.0;
        motor = std::make_unique<Motor>(is_);
        motor->cakisanlar(is_->levhalar[0]);  // the shapes of the sheet cached, as after the window's refresh
    }
    Levha& l() { return is_->levhalar[0]; }
};

Ortam& ortam() {
    static Ortam o;
    return o;
}

void BM_TasiDenetle(benchmark::State& s) {
    Ortam& o = ortam();
    const int n = static_cast<int>(o.l().parcalar.size());
    std::set<int> secili;
    for (int i = 0; i < s.range(0); ++i) secili.insert(n / 2 + i);
    double dx = 0.0;
    for (auto _ : s) {
        dx += 0.37;  // every move a new place, as under a hand
        TasiDenetimi d = tasi_denetle(o.motor.get(), *o.is_, o.l(), o.kontur, secili, dx, dx / 2);
        benchmark::DoNotOptimize(d);
    }
    s.counters["kopya"] = n;
}
BENCHMARK(BM_TasiDenetle)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Birak(benchmark::State& s) {
    Ortam& o = ortam();
    const int i = static_cast<int>(o.l().parcalar.size()) / 2;
    for (auto _ : s) {
        // Onto the neighbour and refused (the sheet stays as it was).
        BirakmaSonucu r = birakmayi_dene(*o.motor, *o.is_, o.l(), o.kontur, {i}, 6.0, 0.0, true, {});
        benchmark::DoNotOptimize(r);
        s.PauseTiming();
        if (r.tur == BirakmaSonucu::KABUL) o.l().parcalar[static_cast<std::size_t>(i)].x -= 6.0;
        s.ResumeTiming();
    }
}
BENCHMARK(BM_Birak)->Unit(benchmark::kMillisecond);

void BM_YapisikHesapla(benchmark::State& s) {
    Ortam& o = ortam();
    double x = 500.0;
    for (auto _ : s) {
        x += 0.5;
        auto r = yapisik_hesapla(*o.motor, *o.is_, o.l(), o.kontur, {x, 700.0}, 0, 0.0, false, false, true);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_YapisikHesapla)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
