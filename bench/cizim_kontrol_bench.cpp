// Drawing check speed on drawings with thousands of contours: a perforated
// plate (n x n round holes, every third holding a countersink circle, and a
// marking line beside each hole) checked and built into parts, and the
// containment index alone on the same contours. Then the self-intersection
// check on one long outline that does not cross itself (a wavy ring of n
// points, far from convex) and on the arc of a polyline bulge of 1e6 (25 km, some
// 60,000 chords): both answered "no crossing" before Clipper's split, in
// time that grows with n log n at most.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "dxf/dxf.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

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

// A wavy ring (a gear of 60 teeth, Ø1 m) flattened into n points.
Cizim dalgali(long n) {
    Nokta_listesi p;
    for (long i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const double r = 500.0 + 5.0 * std::sin(60.0 * a);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return Cizim("dalgali.dxf", nullptr, {oge_yap(std::move(p), true, nullptr, "0")}, {}, 1.0);
}

void BM_KendiniKesmeyenUzunKontur(benchmark::State& state) {
    const auto c = std::make_shared<const Cizim>(dalgali(state.range(0)));
    for (auto _ : state) {
        Analiz an = analiz_et(c);
        benchmark::DoNotOptimize(an.sorunlar.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KendiniKesmeyenUzunKontur)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_BuyukBulge(benchmark::State& state) {
    const std::string metin =
        "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2\n70\n1\n10\n0\n20\n0\n42\n1000000\n10\n100\n20\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const BelgeRef doc = std::make_shared<const dxf::Belge>(dxf::oku_bellekten(metin));
    const auto c = std::make_shared<const Cizim>(_belgeden_cizim("bulge.dxf", doc, std::nullopt));
    for (auto _ : state) {
        Analiz an = analiz_et(c);
        benchmark::DoNotOptimize(an.sorunlar.size());
    }
    state.counters["nokta"] = static_cast<double>(c->ogeler.front()->pts.size());
}
BENCHMARK(BM_BuyukBulge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
