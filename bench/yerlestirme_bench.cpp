// Placement core speed: no-fit polygons per second (computed, derived by
// rotation, found in the cache) and the time of one placement as a sheet
// fills (it should stay about flat: forbidden regions grow incrementally).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/yerlestirme.h"

namespace velmorak {
namespace {

Nokta_listesi dikdortgen(double g, double y) { return {{0, 0}, {g, 0}, {g, y}, {0, y}}; }

Nokta_listesi daire(double cx, double cy, double r, int n) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i)
        d.push_back({cx + r * std::cos(2 * M_PI * i / n), cy + r * std::sin(2 * M_PI * i / n)});
    return d;
}

// A small shop mix: plates, an L bracket, a U channel, a flange with holes
// and a toothed part, each with a few dozen vertices after inflation.
std::vector<TemelSekil> temeller() {
    const double s = 2.75;
    return {
        TemelSekil(dikdortgen(120, 80), {}, s),
        TemelSekil({{0, 0}, {150, 0}, {150, 40}, {40, 40}, {40, 120}, {0, 120}}, {}, s),
        TemelSekil({{0, 0}, {160, 0}, {160, 100}, {120, 100}, {120, 35}, {40, 35}, {40, 100}, {0, 100}}, {}, s),
        TemelSekil(daire(0, 0, 70, 72), {daire(0, 0, 35, 48), daire(50, 0, 6, 24)}, s),
        TemelSekil({{0, 0}, {200, 0}, {200, 30}, {170, 30}, {160, 70}, {150, 30}, {110, 30}, {100, 70},
                    {90, 30}, {50, 30}, {40, 70}, {30, 30}, {0, 30}},
                   {}, s),
    };
}

constexpr double ACILAR[] = {0, 90, 180, 270};

void tabloyu_doldur(SekilHaritasi& h, const std::vector<TemelSekil>& t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        for (double a : ACILAR) h.ekle(std::make_shared<const Sekil>(static_cast<TurId>(i), a, t[i]));
}

// Every pair of shape types with A at 0 and B at each angle: all computed.
void BM_NfpHesaplama(benchmark::State& state) {
    const auto t = temeller();
    std::int64_t sayi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<SekilHaritasi>();  // fresh shapes: no stored convex pieces
        tabloyu_doldur(*h, t);
        NfpOnbellek ob(*h);
        state.ResumeTiming();
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = 0; j < t.size(); ++j)
                for (double b : ACILAR) {
                    benchmark::DoNotOptimize(ob.nfp(*h->sekil(i, 0), *h->sekil(j, b)));
                    ++sayi;
                }
    }
    state.counters["nfp/s"] = benchmark::Counter(static_cast<double>(sayi), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NfpHesaplama)->Unit(benchmark::kMillisecond);

// A at 90, 180, 270 derived from the stored 0-degree entries by rotation.
void BM_NfpDonusturme(benchmark::State& state) {
    const auto t = temeller();
    SekilHaritasi h;
    tabloyu_doldur(h, t);
    std::int64_t sayi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NfpOnbellek ob(h);
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = 0; j < t.size(); ++j)
                for (double b : ACILAR) ob.nfp(*h.sekil(i, 0), *h.sekil(j, b));
        state.ResumeTiming();
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = 0; j < t.size(); ++j)
                for (double a : {90.0, 180.0, 270.0}) {
                    benchmark::DoNotOptimize(ob.nfp(*h.sekil(i, a), *h.sekil(j, 0)));
                    ++sayi;
                }
    }
    state.counters["nfp/s"] = benchmark::Counter(static_cast<double>(sayi), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NfpDonusturme)->Unit(benchmark::kMillisecond);

// Repeated questions: dictionary lookups only.
void BM_NfpOnbellekIsabet(benchmark::State& state) {
    const auto t = temeller();
    SekilHaritasi h;
    tabloyu_doldur(h, t);
    NfpOnbellek ob(h);
    std::vector<std::pair<std::shared_ptr<const Sekil>, std::shared_ptr<const Sekil>>> ciftler;
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t j = 0; j < t.size(); ++j)
            for (double a : ACILAR)
                for (double b : ACILAR) ciftler.emplace_back(h.sekil(i, a), h.sekil(j, b));
    for (const auto& [A, B] : ciftler) ob.nfp(*A, *B);
    std::int64_t sayi = 0;
    for (auto _ : state) {
        for (const auto& [A, B] : ciftler) benchmark::DoNotOptimize(&ob.nfp(*A, *B));
        sayi += static_cast<std::int64_t>(ciftler.size());
    }
    state.counters["nfp/s"] = benchmark::Counter(static_cast<double>(sayi), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NfpOnbellekIsabet);

// One placement (best position over four angles, then yerlestir) on a sheet
// that already holds range(0) parts; the cache is warm, as in a real run.
void BM_DolanLevhadaYerlestirme(benchmark::State& state) {
    const auto t = temeller();
    SekilHaritasi h;
    tabloyu_doldur(h, t);
    NfpOnbellek ob(h);
    const auto dolu = static_cast<std::size_t>(state.range(0));

    auto koy = [&](Plaka& p, std::size_t k) {
        const TurId tur = static_cast<TurId>(k % t.size());
        std::optional<Konum> en_iyi;
        std::shared_ptr<const Sekil> secilen;
        for (double a : ACILAR) {
            auto B = h.sekil(tur, a);
            const auto konum = p.en_iyi_konum(*B, ob);
            if (konum && (!en_iyi || konum->puan < en_iyi->puan)) {
                en_iyi = konum;
                secilen = B;
            }
        }
        if (en_iyi) p.yerlestir(secilen, en_iyi->px, en_iyi->py);
        return en_iyi.has_value();
    };

    Plaka hazir(0, {725, 725, 600000 - 725, 150000 - 725});  // 6000 x 1500 mm
    for (std::size_t k = 0; k < dolu; ++k) koy(hazir, k);
    for (std::size_t k = dolu; k < dolu + t.size(); ++k) {  // warm the forbidden regions of every shape
        Plaka deneme = hazir;
        koy(deneme, k);
    }
    std::size_t k = dolu;
    for (auto _ : state) {
        state.PauseTiming();
        Plaka p = hazir;
        state.ResumeTiming();
        benchmark::DoNotOptimize(koy(p, k++));
    }
    state.counters["yerlesen"] = static_cast<double>(hazir.yerlesenler.size());
}
BENCHMARK(BM_DolanLevhadaYerlestirme)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmorak

BENCHMARK_MAIN();
