// Drawing editor model timings: the crossing search the trim preview runs on
// every pointer move, joining many loose lines, offsetting a fine circle, and
// the automatic part definition of a sheet full of parts.
#include <benchmark/benchmark.h>

#include "editor/cizim_editoru.h"

using namespace velmorak;
namespace cg = velmorak::cizim_geo;

namespace {

// A grid of n x n plates of 40 x 30 mm, each with two round holes and one
// slot, as separate editor lines.
EOge_listesi plakalar(int n) {
    EOge_listesi l;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = i * 60.0, y = j * 50.0;
            l.emplace_back(cg::dikdortgen({x, y}, {x + 40, y + 30}), true);
            l.emplace_back(cg::daire({x + 10, y + 15}, 4), true);
            l.emplace_back(cg::daire({x + 30, y + 15}, 4), true);
            l.emplace_back(cg::dikdortgen({x + 17, y + 5}, {x + 23, y + 25}), true);
        }
    return l;
}

cg::Cizgi_listesi diger_cizgiler(const EOge_listesi& l) {
    cg::Cizgi_listesi r;
    for (const EOge& o : l) r.push_back({o.pts, o.kapali});
    return r;
}

void BM_kesisim_parametreleri(benchmark::State& st) {
    const auto diger = diger_cizgiler(plakalar(static_cast<int>(st.range(0))));
    const Nokta_listesi cizgi{{-10, 12}, {3000, 12}};
    for (auto _ : st) benchmark::DoNotOptimize(cg::kesisim_parametreleri(cizgi, false, diger));
    st.counters["cizgi"] = static_cast<double>(diger.size());
}
BENCHMARK(BM_kesisim_parametreleri)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_birlestir(benchmark::State& st) {
    std::vector<Nokta_listesi> kenarlar;
    const int n = static_cast<int>(st.range(0));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = i * 20.0, y = j * 20.0;
            kenarlar.push_back({{x, y}, {x + 10, y}});
            kenarlar.push_back({{x + 10, y + 10}, {x + 10, y + 0.1}});
            kenarlar.push_back({{x + 10, y + 10}, {x, y + 10}});
            kenarlar.push_back({{x, y + 10}, {x, y}});
        }
    for (auto _ : st) benchmark::DoNotOptimize(cg::birlestir(kenarlar, 0.5));
    st.counters["cizgi"] = static_cast<double>(kenarlar.size());
}
BENCHMARK(BM_birlestir)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ofset(benchmark::State& st) {
    const Nokta_listesi daire = cg::daire({0, 0}, 500, 0.001);
    for (auto _ : st) benchmark::DoNotOptimize(cg::ofset(daire, -2.5, st.range(0) != 0));
    st.counters["nokta"] = static_cast<double>(daire.size());
}
BENCHMARK(BM_ofset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_parcalari_tanimla(benchmark::State& st) {
    const EOge_listesi l = plakalar(static_cast<int>(st.range(0)));
    std::size_t n = 0;
    for (auto _ : st) {
        const auto t = parcalari_tanimla(l, Json());
        n = temiz_parcalar(t.sonuc, *t.an).size();
    }
    st.counters["cizgi"] = static_cast<double>(l.size());
    st.counters["parca"] = static_cast<double>(n);
}
BENCHMARK(BM_parcalari_tanimla)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
