// Hostile drawings that once held the window for seconds to minutes, each
// read, checked and built into parts as the import does on the main thread
// (a batch of up to three files under 300 KB), and previewed:
//  - 2,000 circles of radius 500,000 mm, centres 10 mm apart, each crossing
//    every other, beside a 100 x 50 plate (crossing pairs: the first named,
//    the rest counted within a budget);
//  - a zigzag star outline of 10,000 and 12,000 points (self-intersection);
//  - the shared Deck Panel sample scaled about the origin by 1e5, 1e6 and
//    1e7 (its arcs become hundreds of thousands of chords);
//  - 2,000 circles of radius 400,000 mm drawn by the chooser's preview and
//    as the review's canvas items (at screen resolution).
// Release build figures, read + check + parts (seconds, on a machine busy
// with other builds), before -> after:
//   crossing circles: 4.8 before the crossing check, over 120 with it pair
//   by pair -> 4.2 (1.4 reading; 3 pairs named, some 150 more counted);
//   star 10,000: 3.4 -> 0.03; star 12,000: 7.9 -> 0.06;
//   Deck x1e5: 1.8 -> 0.013, x1e6: 17 -> 0.047, x1e7: 160 -> 0.13 (each
//   now also an error: too large to nest);
//   previews of the 400,000 mm circles, the chooser's picture and both
//   review canvases together: 1.8 (0.67 M coordinates instead of 24 M)
//   -> 1.2 (the same 0.67 M, no outline copied on the way).
// The whole road with the 2,000 circles (bench/ice_aktar_zaman, release,
// busy machine, before -> after, seconds; 400,000 mm | 500,000 mm):
//   read + check + parts on the calling thread: 3.2 | 3.3 -> 2.3-3.8 |
//   2.3-3.4 (unchanged within the machine's noise: 20 M points flattened,
//   the crossing and hole checks over them);
//   the chooser: selected -> preview shown 6.4 | 6.7 -> 4.0 | 3.4 (the
//   worker's read plus the drawing), drawn again from its cache 2.9 | 3.2
//   -> 0.46 | 0.36 (it drew every chord);
//   the review window built and shown 2.9 | 2.8 -> 1.2 | 1.4 (it drew the
//   drawing's page and then the grid over it, and each canvas again on a
//   <Configure> of the same size); the drawing's page 1.7 | 2.3 -> 0.81 |
//   0.66; the grid of all files 1.7 | 1.1 -> 0.60 | 0.39; the list of 819
//   findings 0.52 -> 0.016 (each text was measured by Tk once a row).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include <unistd.h>

#include "bench/buyuk_daireler.h"
#include "core/files.h"
#include "import/onizleme.h"
#include "import/pencere/onizleme_tuval.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

namespace {

namespace fs = std::filesystem;
using namespace velmorak;

fs::path gecici(const std::string& ad, const std::string& metin) {
    const fs::path yol = fs::temp_directory_path() / ("cizim_dusmanca_" + std::to_string(::getpid()) + "_" + ad);
    std::ofstream(yol, std::ios::binary) << metin;
    return yol;
}

std::string yildiz(int n) {
    std::ostringstream s;
    s << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" << n << "\n70\n1\n";
    s.setf(std::ios::fixed);
    s.precision(3);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, r = i % 2 ? 90.0 : 100.0;
        s << "10\n" << r * std::cos(a) << "\n20\n" << r * std::sin(a) << "\n";
    }
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

// The sample with every point and radius of its entities scaled about the
// origin (LWPOLYLINE bulges keep their arcs).
std::string olcekli_guverte(double olcek) {
    const char* ortam = std::getenv("VELMORAK_DXF_SAMPLES");
    const fs::path klasor = ortam ? fs::path(ortam) : fs::path(VELMORAK_KAYNAK) / "tests/data/dxf-samples";
    std::istringstream g(dosya_oku(klasor / "vor__250_Deck_Panel.dxf", std::size_t{1} << 24));
    std::string s, kod, deger;
    bool varliklar = false;
    while (std::getline(g, kod) && std::getline(g, deger)) {
        if (!kod.empty() && kod.back() == '\r') kod.pop_back();
        if (!deger.empty() && deger.back() == '\r') deger.pop_back();
        const std::string k = kod.substr(std::min(kod.find_first_not_of(' '), kod.size()));
        if (k == "2" && deger == "ENTITIES") varliklar = true;
        if (varliklar && (k == "10" || k == "20" || k == "40")) {
            std::ostringstream o;
            o.precision(17);
            o << std::stod(deger) * olcek;
            deger = o.str();
        }
        s += kod + "\n" + deger + "\n";
    }
    return s;
}

// Read, checked and built into parts, as the import does.
void oku_denetle(benchmark::State& state, const std::string& ad, const std::string& metin) {
    const fs::path yol = gecici(ad, metin);
    std::size_t noktalar = 0, bulgular = 0;
    for (auto _ : state) {
        Dosya_okuma d = dosyayi_oku(yol.string());
        noktalar = 0;
        for (const auto& o : d.analiz.cizim->ogeler) noktalar += o->pts.size();
        bulgular = d.analiz.sorunlar.size();
        benchmark::DoNotOptimize(d.parcalar->size());
    }
    std::error_code hk;
    fs::remove(yol, hk);
    state.counters["nokta"] = static_cast<double>(noktalar);
    state.counters["bulgu"] = static_cast<double>(bulgular);
}

void BM_KesisenDaireler(benchmark::State& state) { oku_denetle(state, "kesisen.dxf", bench::buyuk_daireler(500000)); }
BENCHMARK(BM_KesisenDaireler)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ZikzakYildiz(benchmark::State& state) {
    oku_denetle(state, "yildiz.dxf", yildiz(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ZikzakYildiz)->Arg(10000)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_OlcekliGuverte(benchmark::State& state) {
    oku_denetle(state, "guverte.dxf", olcekli_guverte(std::pow(10.0, static_cast<double>(state.range(0)))));
}
BENCHMARK(BM_OlcekliGuverte)->DenseRange(5, 7)->Unit(benchmark::kMillisecond);

// The previews of 2,000 circles of radius 400,000 mm: the chooser's picture
// and the review's canvas items, both at screen resolution.
void BM_BuyukDairelerOnizleme(benchmark::State& state) {
    const fs::path yol = gecici("onizleme.dxf", bench::buyuk_daireler(400000));
    Dosya_okuma d = dosyayi_oku(yol.string());
    std::error_code hk;
    fs::remove(yol, hk);
    std::vector<onizleme::Cizgi> cizgiler;
    for (const auto& o : d.analiz.cizim->ogeler) cizgiler.push_back({o->pts, o->kapali});
    std::size_t koordinat = 0;
    for (auto _ : state) {
        const onizleme::Resim r = onizleme::cizgi_resmi(cizgiler, {400, 300});
        benchmark::DoNotOptimize(r.rgb.data());
        koordinat = 0;
        for (const auto& o : onizleme::cizgi_ogeleri(d.analiz, 1000, 700).ogeler) koordinat += o.xy.size();
        for (const auto& o : onizleme::analiz_ogeleri(d.analiz, 1000, 700).ogeler) koordinat += o.xy.size();
    }
    state.counters["koordinat"] = static_cast<double>(koordinat);
}
BENCHMARK(BM_BuyukDairelerOnizleme)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
