// Hand-editing speed on a crowded sheet: 1,000 copies of mixed parts on a
// 3000 x 1500 mm sheet. The canvas asks the overlap check for the dragged
// copy every 60 ms, so one check of a copy that just moved (its region not
// cached yet) must answer well inside that, under 5 ms in a release build.
// Also timed: the check of every copy with all regions cached, and one snap
// of a copy after a small move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/nest_motor.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler = {}) {
    return geometriden_parca("p", "", dis, delikler);
}

Nokta_listesi daire(double cx, double cy, double r, int n) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i)
        d.push_back({cx + r * std::cos(2 * std::numbers::pi * i / n), cy + r * std::sin(2 * std::numbers::pi * i / n)});
    return d;
}

// Plate, L bracket, flange with a bore, toothed strip: each fits a 60 x 40 mm cell.
std::shared_ptr<Is> kalabalik_is() {
    auto is = std::make_shared<Is>();
    is->parca_ekle({
        parca({{0, 0}, {55, 0}, {55, 36}, {0, 36}}),
        parca({{0, 0}, {55, 0}, {55, 12}, {14, 12}, {14, 36}, {0, 36}}),
        parca(daire(18, 18, 18, 72), {daire(18, 18, 8, 48)}),
        parca({{0, 0}, {55, 0}, {55, 12}, {47, 12}, {43, 30}, {39, 12}, {27, 12}, {23, 30}, {19, 12}, {11, 12},
               {7, 30}, {3, 12}, {0, 12}}),
    });
    is->stoklar = {Stok("S", 3000, 1500)};
    return is;
}

// 1,000 copies on a grid of 60.5 x 41 mm cells (part gap 5 mm kept).
Levha kalabalik_levha() {
    Levha l(0, 3000, 1500);
    for (int i = 0; l.parcalar.size() < 1000; ++i) {
        const int c = i % 48, r = i / 48;
        l.parcalar.push_back(Yerlesim{i % 4, 0.0, false, 12.0 + c * 60.5, 12.0 + r * 41.0});
    }
    return l;
}

void BM_CakisanlarTasinanKopya(benchmark::State& state) {
    Motor m(kalabalik_is());
    Levha l = kalabalik_levha();
    m.cakisanlar(l);  // regions of the copies that stand still are cached
    const std::set<int> kontrol{500};
    const double x0 = l.parcalar[500].x;
    long k = 0;
    for (auto _ : state) {
        // A new position on every call, as while dragging.
        l.parcalar[500].x = x0 + 1e-5 * static_cast<double>(++k);
        benchmark::DoNotOptimize(m.cakisanlar(l, kontrol));
    }
    state.SetLabel("1000 kopya, tasinan kopyanin bolgesi her seferinde yeni");
}
BENCHMARK(BM_CakisanlarTasinanKopya)->Unit(benchmark::kMillisecond);

void BM_CakisanlarTumLevha(benchmark::State& state) {
    Motor m(kalabalik_is());
    const Levha l = kalabalik_levha();
    m.cakisanlar(l);
    for (auto _ : state) benchmark::DoNotOptimize(m.cakisanlar(l));
    state.SetLabel("1000 kopya, bolgeler onbellekte");
}
BENCHMARK(BM_CakisanlarTumLevha)->Unit(benchmark::kMillisecond);

void BM_YapistirKalabalik(benchmark::State& state) {
    Motor m(kalabalik_is());
    Levha l = kalabalik_levha();
    const Yerlesim ilk = l.parcalar[500];
    for (auto _ : state) {
        l.parcalar[500] = ilk;
        l.parcalar[500].x += 3.0;
        benchmark::DoNotOptimize(m.yapistir(l, 500));
    }
}
BENCHMARK(BM_YapistirKalabalik)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmorak

BENCHMARK_MAIN();
