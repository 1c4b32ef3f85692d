// Drawing reading speed: the largest sample drawings read, expanded and
// flattened through cizim_oku; items per second and file megabytes per second.
// Samples come from VELMORAK_DXF_SAMPLES (default: the source tree's copy).
// Also drawings of kilometre-sized circles read, checked and built into parts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> en_buyuk_ornekler(std::size_t kac) {
    const char* ortam = std::getenv("VELMORAK_DXF_SAMPLES");
    const fs::path klasor = ortam ? fs::path(ortam) : fs::path(VELMORAK_KAYNAK) / "tests/data/dxf-samples";
    std::vector<std::pair<std::uintmax_t, fs::path>> dosyalar;
    std::error_code hk;
    for (fs::directory_iterator it(klasor, hk), son; !hk && it != son; it.increment(hk)) {
        std::string uz = it->path().extension().string();
        for (char& c : uz) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (uz == ".dxf") dosyalar.emplace_back(fs::file_size(it->path(), hk), it->path());
    }
    std::sort(dosyalar.begin(), dosyalar.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> r;
    for (std::size_t i = 0; i < dosyalar.size() && i < kac; ++i) r.push_back(dosyalar[i].second);
    return r;
}

void BM_CizimOku(benchmark::State& state, const fs::path& yol) {
    const auto boyut = static_cast<std::int64_t>(fs::file_size(yol));
    std::int64_t ogeler = 0, noktalar = 0;
    for (auto _ : state) {
        const velmorak::Cizim c = velmorak::cizim_oku(yol.string());
        ogeler += static_cast<std::int64_t>(c.ogeler.size());
        for (const auto& o : c.ogeler) noktalar += static_cast<std::int64_t>(o->pts.size());
        benchmark::DoNotOptimize(c.ogeler.data());
    }
    state.SetBytesProcessed(boyut * state.iterations());
    state.counters["oge/s"] = benchmark::Counter(static_cast<double>(ogeler), benchmark::Counter::kIsRate);
    state.counters["nokta/s"] = benchmark::Counter(static_cast<double>(noktalar), benchmark::Counter::kIsRate);
}

// Circles of a kilometre's radius: the arc subdivision gives each the most
// chords a full turn gets (62,832), and reading with the drawing check and
// part building must stay proportional to the points, not pathological.
// range(0) circles side by side, each with a small hole.
void BM_BuyukDaireler(benchmark::State& state) {
    const fs::path yol = fs::temp_directory_path() / ("cizim_oku_bench_daire_" + std::to_string(::getpid()) + ".dxf");
    {
        std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        for (long i = 0; i < state.range(0); ++i) {
            const std::string x = std::to_string(2.5e6 * static_cast<double>(i));
            s += "0\nCIRCLE\n8\n0\n10\n" + x + "\n20\n0\n40\n1000000\n";
            s += "0\nCIRCLE\n8\n0\n10\n" + x + "\n20\n0\n40\n50\n";
        }
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(yol) << s;
    }
    std::int64_t noktalar = 0;
    for (auto _ : state) {
        velmorak::Dosya_okuma d = velmorak::dosyayi_oku(yol.string());
        for (const auto& o : d.analiz.cizim->ogeler) noktalar += static_cast<std::int64_t>(o->pts.size());
        benchmark::DoNotOptimize(d.parcalar->size());
    }
    std::error_code hk;
    fs::remove(yol, hk);
    state.counters["nokta/s"] = benchmark::Counter(static_cast<double>(noktalar), benchmark::Counter::kIsRate);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_BuyukDaireler)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    const auto ornekler = en_buyuk_ornekler(6);
    for (const auto& yol : ornekler)
        benchmark::RegisterBenchmark(("BM_CizimOku/" + yol.filename().string()).c_str(), BM_CizimOku, yol)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (ornekler.empty()) {
        std::fprintf(stderr, "Örnek çizim bulunamadı (VELMORAK_DXF_SAMPLES).\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
