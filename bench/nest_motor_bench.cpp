// Directional sheet state speed, linked into the placement benchmark: the
// time of one best-position question as a 3000 x 1500 mm sheet fills with
// 200 copies of mixed parts. Each question first folds in the copy placed
// since the last one, only in the tiles it touches, so the time should stay
// about flat as the sheet fills.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/nest_motor_plaka.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return std::make_shared<Parca>("p", "", std::move(dis), std::move(delikler), std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

Nokta_listesi daire(double cx, double cy, double r, int n) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i)
        d.push_back({cx + r * std::cos(2 * std::numbers::pi * i / n), cy + r * std::sin(2 * std::numbers::pi * i / n)});
    return d;
}

// Plate, L bracket, U channel, flange with holes, toothed strip, small
// square (which also goes into the flange's bore).
std::vector<std::shared_ptr<Parca>> karisik_parcalar() {
    return {
        parca({{0, 0}, {120, 0}, {120, 80}, {0, 80}}),
        parca({{0, 0}, {150, 0}, {150, 40}, {40, 40}, {40, 120}, {0, 120}}),
        parca({{0, 0}, {160, 0}, {160, 100}, {120, 100}, {120, 35}, {40, 35}, {40, 100}, {0, 100}}),
        parca(daire(0, 0, 90, 72), {daire(0, 0, 50, 48), daire(70, 0, 6, 24)}),
        parca({{0, 0}, {200, 0}, {200, 30}, {170, 30}, {160, 70}, {150, 30}, {110, 30}, {100, 70}, {90, 30},
               {50, 30}, {40, 70}, {30, 30}, {0, 30}}),
        parca({{0, 0}, {45, 0}, {45, 45}, {0, 45}}),
    };
}

constexpr double ACILAR[] = {0, 90, 180, 270};

struct Ortam {
    Ortam() : turler(karisik_parcalar()), temeller(turler, 2.75), sekiller(temeller), onbellek(sekiller) {}
    ParcaTurleri turler;
    TembelTemeller temeller;
    TembelSekiller sekiller;
    NfpOnbellek onbellek;
};

struct Secim {
    YonKonum konum;
    std::shared_ptr<const Sekil> sekil;
};

// The engine's question for one copy: every angle, the best score wins.
std::optional<Secim> en_iyi(YonPlaka& p, Ortam& o, TurId tur, std::int64_t& sorgu) {
    std::optional<Secim> en;
    for (double a : ACILAR) {
        auto B = o.sekiller(2 * tur, a);
        const auto r = p.en_iyi_yon_konum(*B, o.onbellek);
        ++sorgu;
        if (r && (!en || r->puan < en->konum.puan)) en = Secim{*r, B};
    }
    return en;
}

// range(0) copies already on the sheet; each iteration places one more copy
// on a copy of that state and asks for the next copy's best position.
void BM_YonPlakaDolarkenEnIyiKonum(benchmark::State& state) {
    Ortam o;
    const TurId tur_sayisi = static_cast<TurId>(o.turler.size());
    YonPlaka hazir(0, {725, 725, 300000 - 725, 150000 - 725}, "Otomatik", true, true);
    std::int64_t bos = 0;
    const auto dolu = static_cast<TurId>(state.range(0));
    for (TurId k = 0; k < dolu; ++k)
        if (const auto s = en_iyi(hazir, o, k % tur_sayisi, bos)) hazir.yerlestir(s->sekil, s->konum.px, s->konum.py);
    // Warm every shape key and the no-fit polygons, as a running search has.
    for (TurId t = 0; t < tur_sayisi; ++t) en_iyi(hazir, o, t, bos);
    const auto sonraki = en_iyi(hazir, o, dolu % tur_sayisi, bos);

    std::int64_t sorgu = 0;
    TurId k = dolu + 1;
    for (auto _ : state) {
        state.PauseTiming();
        YonPlaka p = hazir.kopya();
        if (sonraki) p.yerlestir(sonraki->sekil, sonraki->konum.px, sonraki->konum.py);
        state.ResumeTiming();
        benchmark::DoNotOptimize(en_iyi(p, o, k % tur_sayisi, sorgu));
        ++k;
    }
    state.counters["yerlesen"] = static_cast<double>(hazir.yerlesenler.size());
    state.counters["sorgu_basi"] =
        benchmark::Counter(static_cast<double>(sorgu), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_YonPlakaDolarkenEnIyiKonum)->Arg(0)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmorak
