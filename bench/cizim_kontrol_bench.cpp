// Drawing check speed on drawings with thousands of contours: a perforated
// plate (n x n round holes, every third holding a countersink circle, and a
// marking line beside each hole) checked and built into parts, and the
// containment index alone on the same contours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "parts/cizim_kontrol.h"

namespace {

using namespace velmorak;

Nokta_listesi daire(double cx, double cy, double r) {
    Nokta_listesi p;
    for (int i = 0; i < 48; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 48;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

Cizim delikli_plaka(int n) {
    Oge_listesi o;
    const double adim = 20.0;
    o.push_back(oge_yap({{0, 0}, {n * adim, 0}, {n * adim, n * adim}, {0, n * adim}}, true, nullptr, "0"));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double cx = i * adim + 10, cy = j * adim + 10;
            o.push_back(oge_yap(daire(cx, cy, 5), true, nullptr, "0"));
            if ((i + j) % 3 == 0) o.push_back(oge_yap(daire(cx, cy, 3), true, nullptr, "0"));
            o.push_back(oge_yap({{cx - 8, cy - 8}, {cx - 6, cy - 8}}, false, nullptr, "MARK"));
        }
    return Cizim("plaka.dxf", nullptr, std::move(o), {}, 1.0);
}

void BM_AnalizVeParcalar(benchmark::State& state) {
    const auto c = std::make_shared<const Cizim>(delikli_plaka(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Analiz an = analiz_et(c);
        benchmark::DoNotOptimize(an.parcalar()->size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(c->ogeler.size()));
}
BENCHMARK(BM_AnalizVeParcalar)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_Kapsayanlar(benchmark::State& state) {
    const Cizim c = delikli_plaka(static_cast<int>(state.range(0)));
    std::vector<const Nokta_listesi*> polilar;
    std::vector<double> alanlar;
    std::vector<Nokta> ic;
    for (const auto& o : c.ogeler) {
        if (!o->kapali) continue;
        polilar.push_back(&o->pts);
        alanlar.push_back(std::abs(alan_hesapla(o->pts)));
        ic.push_back(_ic_nokta(o->pts));
    }
    for (auto _ : state) benchmark::DoNotOptimize(_kapsayanlar(polilar, alanlar, ic).size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(polilar.size()));
}
BENCHMARK(BM_Kapsayanlar)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
