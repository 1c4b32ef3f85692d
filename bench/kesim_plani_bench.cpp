// Cutting plan speed: the whole plan of a sheet of 500 placed copies (holes,
// marking, lead-ins tested against the free-area grid) for every order
// method, and the quick order alone. The quadratic orders must stay well
// under a second at this size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "cam/kesim_plani.h"

namespace velmorak {
namespace {

Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Nokta_listesi daire(double cx, double cy, double r, int n) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i)
        d.push_back({cx + r * std::cos(2 * M_PI * i / n), cy + r * std::sin(2 * M_PI * i / n)});
    return d;
}

// Two part types (a plate with a round and a square hole and a marking
// line; a small flange with a bolt hole) in a 25 x 20 grid of 500 copies,
// every fourth one turned.
struct Kurulum {
    Is is_;
    Levha levha{0, 3000, 1500};
    Kurulum() {
        is_.parcalar.push_back(geometriden_parca(
            "PLAKA", "", dikdortgen(0, 0, 100, 60), {daire(25, 30, 10, 48), dikdortgen(60, 20, 80, 40)}, {},
            {{{40, 50}, {60, 50}}}));
        is_.parcalar.push_back(geometriden_parca("FLANS", "", daire(30, 30, 30, 96), {daire(30, 30, 6, 32)}));
        for (int i = 0; i < 25; ++i)
            for (int j = 0; j < 20; ++j) {
                const int tur = (i + j) % 2;
                const double aci = (i * 20 + j) % 4 == 0 ? 180.0 : 0.0;
                const double x = 10 + i * 118.0 + (aci != 0 ? 100 : 0);
                const double y = 10 + j * 73.0 + (aci != 0 ? 60 : 0);
                levha.parcalar.push_back({tur, aci, false, x, y});
            }
    }
};

const Kurulum& kurulum() {
    static const Kurulum k;
    return k;
}

const std::vector<std::string> YONTEMLER = {"En yakın",    "X yönü",        "Y yönü", "Izgara (S)",
                                            "Isı dağıtma", "Küçükler önce", "Elle"};

void plan(benchmark::State& st, const std::string& yontem) {
    const Kurulum& k = kurulum();
    Json a = k.is_.ayarlar;
    a["sira_yontemi"] = yontem;
    for (auto _ : st) {
        KesimPlani p = kesim_plani(k.is_, k.levha, &a);
        benchmark::DoNotOptimize(p.adimlar.data());
        st.counters["adim"] = static_cast<double>(p.adimlar.size());
    }
}

void hizli_sira(benchmark::State& st, const std::string& yontem) {
    const Kurulum& k = kurulum();
    Json a = k.is_.ayarlar;
    a["sira_yontemi"] = yontem;
    for (auto _ : st) benchmark::DoNotOptimize(parca_sirasi(k.is_, k.levha, &a).data());
}

const bool kayit = [] {
    for (const std::string& y : YONTEMLER) {
        benchmark::RegisterBenchmark(("kesim_plani_500/" + y).c_str(), plan, y)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("parca_sirasi_500/" + y).c_str(), hizli_sira, y)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace velmorak

BENCHMARK_MAIN();
