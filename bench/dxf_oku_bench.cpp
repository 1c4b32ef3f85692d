// Reading and flattening the largest sample drawings: MB/s, and the ratio
// against the independent reader (python3-ezdxf) doing the same in this run.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/files.h"
#include "dxf/dxf.h"
#include "dxf/ozet.h"

using namespace velmorak;
using namespace velmorak::dxf;
namespace fs = std::filesystem;

namespace {

fs::path klasor() {
    if (const char* e = std::getenv("VELMORAK_DXF_SAMPLES")) return e;
    return fs::path(VELMORAK_KAYNAK) / "tests/data/dxf-samples";
}

// Seconds ezdxf needs to read the file and flatten every model-space entity
// (block references expanded) at 0.05; negative when it is not installed.
double ezdxf_suresi(const fs::path& dosya) {
    static std::map<std::string, double> onbellek;
    auto it = onbellek.find(dosya.string());
    if (it != onbellek.end()) return it->second;
    std::string betik =
        "import sys, time\n"
        "try:\n"
        "    import ezdxf\n"
        "    from ezdxf import path\n"
        "except ImportError:\n"
        "    print(-1); sys.exit(0)\n"
        "def walk(es, d=0):\n"
        "    for e in es:\n"
        "        if e.dxftype() == 'INSERT':\n"
        "            if d < 8:\n"
        "                try: walk(e.virtual_entities(), d + 1)\n"
        "                except Exception: pass\n"
        "            continue\n"
        "        try: p = path.make_path(e)\n"
        "        except Exception: continue\n"
        "        for s in (p.sub_paths() if p.has_sub_paths else [p]):\n"
        "            list(s.flattening(0.05, 16))\n"
        "best = 1e9\n"
        "for _ in range(2):\n"
        "    t = time.perf_counter()\n"
        "    doc = ezdxf.readfile(sys.argv[1])\n"
        "    walk(doc.modelspace())\n"
        "    best = min(best, time.perf_counter() - t)\n"
        "print(best)\n";
    fs::path b = fs::temp_directory_path() / "dxf_oku_bench_ezdxf.py";
    if (FILE* f = std::fopen(b.c_str(), "w")) {
        std::fputs(betik.c_str(), f);
        std::fclose(f);
    }
    double sure = -1;
    std::string komut = "/usr/bin/python3 '" + b.string() + "' '" + dosya.string() + "' 2>/dev/null";
    if (FILE* p = popen(komut.c_str(), "r")) {
        std::array<char, 64> t{};
        if (std::fgets(t.data(), t.size(), p)) sure = std::atof(t.data());
        pclose(p);
    }
    onbellek[dosya.string()] = sure;
    return sure;
}

void OkuVeDuzlestir(benchmark::State& state, const char* ad) {
    fs::path f = klasor() / ad;
    std::string veri = dosya_oku(f, std::size_t{1} << 30);
    for (auto _ : state) {
        Belge b = oku_bellekten(veri);
        Ozet o = ozet_cikar(b, 0.05);
        benchmark::DoNotOptimize(o.uzunluk);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(veri.size()));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(veri.size()) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
    double ez = ezdxf_suresi(f);
    if (ez > 0) {
        state.counters["ezdxf_s"] = ez;
        // Our time per iteration against ezdxf's, in the same run.
        state.counters["kat"] = benchmark::Counter(ez * state.iterations(), benchmark::Counter::kIsRate);
    }
}

// A drawing of n ENTITIES sections holding one line each (some writers
// start a section per entity). Reading must stay linear in n: the fit
// against O(N) below should leave a small RMS, and the time per N steady.
std::string cok_bolumlu(long n) {
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
    s.reserve(static_cast<std::size_t>(n) * 80 + 64);
    for (long i = 0; i < n; ++i) {
        const std::string x = std::to_string(i), x2 = std::to_string(i + 1);
        s += "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n" + x + "\n20\n0\n11\n" + x2 +
             "\n21\n0\n0\nENDSEC\n";
    }
    s += "0\nEOF\n";
    return s;
}

void CokBolum(benchmark::State& state) {
    const std::string veri = cok_bolumlu(state.range(0));
    for (auto _ : state) {
        Belge b = oku_bellekten(veri);
        benchmark::DoNotOptimize(b.model.size());
    }
    state.SetComplexityN(state.range(0));
}

// The same for n HEADER sections of one variable each: every section's
// texts are decoded once, and the lookups of the version and code page run
// only for the first section that names them.
std::string cok_baslikli(long n) {
    std::string s;
    s.reserve(static_cast<std::size_t>(n) * 60 + 128);
    for (long i = 0; i < n; ++i)
        s += "0\nSECTION\n2\nHEADER\n9\n$DEGISKEN" + std::to_string(i) + "\n1\nmetin\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n";
    return s;
}

void CokBaslik(benchmark::State& state) {
    const std::string veri = cok_baslikli(state.range(0));
    for (auto _ : state) {
        Belge b = oku_bellekten(veri);
        benchmark::DoNotOptimize(b.baslik.size());
    }
    state.SetComplexityN(state.range(0));
}

// n turned squares of 4 vertices written with 17 digits (the drawing of
// cizim_dusmanca_bench's BM_DegenKareler): the read alone, and the read's
// release, each timed on its own.
std::string kareler(long n) {
    const long k = std::lround(std::sqrt(static_cast<double>(n)));
    const double a = 10 * 3.14159265358979323846 / 180, c = std::cos(a), s_ = std::sin(a);
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    auto kose = [&](double x, double y) { s << "10\n" << x * c - y * s_ << "\n20\n" << x * s_ + y * c << "\n"; };
    for (long i = 0; i < k; ++i)
        for (long j = 0; j < k; ++j) {
            s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
            kose(i, j), kose(i + 1, j), kose(i + 1, j + 1), kose(i, j + 1);
        }
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

void Kareler(benchmark::State& state) {
    const std::string veri = kareler(state.range(0));
    double birakma = 0;
    for (auto _ : state) {
        auto b = std::make_unique<Belge>(oku_bellekten(veri));
        benchmark::DoNotOptimize(b->model.size());
        const auto t0 = std::chrono::steady_clock::now();
        b.reset();
        birakma += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["birakma_ms"] = birakma / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(Kareler)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CokBaslik)->RangeMultiplier(2)->Range(5000, 40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(CokBolum)->RangeMultiplier(2)->Range(2500, 20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(OkuVeDuzlestir, kicad_3MB, "crk__crkbd-F.Cu.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OkuVeDuzlestir, autocad_2_7MB, "dxp__api-cw750-details.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OkuVeDuzlestir, cizgiler_1_8MB, "ezd__3_us_main.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OkuVeDuzlestir, ikili_1_4MB, "acs__sample_AC1015_binary.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OkuVeDuzlestir, plakalar, "smc__DUAL_EZRPLATES.DXF")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
