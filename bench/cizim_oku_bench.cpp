// Drawing reading speed: the largest sample drawings read, expanded and
// flattened through cizim_oku; items per second and file megabytes per second.
// Samples come from VELMORAK_DXF_SAMPLES (default: the source tree's copy).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace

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
