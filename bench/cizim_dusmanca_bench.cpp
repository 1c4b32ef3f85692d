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
// Drawings the reader once misread, or read for seconds (release build, busy
// machine, read + check + parts in ms, before -> after):
//   perforated plates of Ø5 holes at 8 mm (R20 corners), 7,198 holes: 160
//   ("at least 0" more crossing pairs) -> 69, no finding; with one Ø20 hole
//   across the edge: 116 (the same finding, not placed) -> 71, that crossing
//   named and placed; 22,448: 412 -> 260; 50,000: 1,045 -> 597; a round
//   plate of 3,000: 55 -> 36; 500 nested squares: 34 -> 20, no finding;
//   a closed 100 mm SPLINE at +1e7: 42 (32,712 points) -> 0.11 (92); at
//   +1e9: 9,870 -> 0.08; as a hole of a plate at +1e9: 28,644 -> 0.15; at
//   +1e10: 115,223 -> 0.13;
//   the zigzag star with one crossing, 10,000 points: 8,330 -> 58; 14,000:
//   24,007 -> 115; the outline going round twice: 0.11, clean -> 0.09,
//   "Kendini kesen";
//   the gear with CR CR LF and one lone CR: refused -> 1.9; the block circle
//   at 2 x 1: an error -> 0.11, the oval hole.
// Reads that did not end, or took seconds (release, busy machine, wall ms,
// before -> after):
//   clean zigzag stars of 16,000 points: 141 ("Kesişme çok fazla") -> 93,
//   clean; 20,000: no answer within 60 s -> 480-570, clean;
//   80,000 CRs after a plate's end: 1,313 -> 10; 1 MB of CRs: no answer within
//   60 s -> 133;
//   50,000 holes in an outline of 1e11 mm: 20,657 -> 1,026;
//   the 2,000 crossing circles: 8,352 -> 7,637 (still over the goal).
// The crossing check filling its grid a row at a time (release, busy machine,
// this benchmark's ms, before -> after, two to three runs each):
//   the 2,000 crossing circles: 6,613-7,572 -> 5,379-6,852; of that the
//   check alone (bench/cizim_denetle) 6.3-7.9 s -> 4.0-4.9 s, the reading
//   1.0-1.3 s either way (19.9 M edges; still over the goal: the rest is the
//   circles flattened and the hole, outline and area checks over them);
//   every other case here the same within the machine's noise.
// Curves flattened, and contours, the crossing grid's cells and parts
// judged, side by side on up to eight cores (release, a shared machine of
// 15 cores, this benchmark's ms, before -> after, three runs each):
//   the 2,000 crossing circles: 6,614-8,270 -> 1,266-1,623; with
//   bench/cizim_denetle the reading 0.9-1.3 s -> 0.12-0.17 s and the check
//   4.0-4.9 s -> 1.0-1.3 s; held to 8, 4 and 2 cores (taskset) 1.8-1.9,
//   2.2-2.3 and 2.9-3.7 s (one core before: 5.3-5.5 s); the same findings,
//   places and parts;
//   every other case the same within the machine's noise (perforated
//   plates of 7,198 holes 49-91 -> 51-89, of 50,000 holes 515-676 ->
//   385-673, in an outline of 1e11 mm 552-900 -> 656-1,077; a loop of less
//   work than a hundred thousand points stays on the calling thread).
// Every outline check bounded by a sweep of the edges (release, a shared
// machine at load 35-40 of 15 cores, wall ms; families 1, 2, 5, 25 times):
//   clean zigzag stars 10,000 / 20,000 / 50,000 / 250,000 points: 26 / 60 /
//   150 / 642 (22,000 never answered before: 42); with one crossing 20 /
//   35 / 90 / 412, the crossing named; spiked stars round a hole 20,000 /
//   40,000 / 100,000: 49 / 90 / 231 (never answered before);
//   rings in rings 3,000 / 6,000 / 15,000: 2,850 / 8,007 / 11,814, no
//   crossing (before: "Kesişme çok fazla"; the hierarchy lists every ring's
//   enclosing rings, quadratic in their number); nested squares 500 /
//   1,000 / 2,500 / 12,500: 18 / 48 / 203 / 2,697;
//   perforated plates 7,198 / 14,396 / 35,990 / 179,950 holes: 84 / 149 /
//   439 / 3,917, with one hole across the edge 60 / 225 / 476 / 4,356;
//   CR runs 80,000 / 160,000 / 400,000 / 2,000,000: 20 / 22 / 39 / 121;
//   saved and opened, a comb of 100,000 / 200,000 / 500,000 teeth: 625 +
//   617 / 1,429 + 1,394 / 3,286 + 2,963 (before 3,400-4,000 + 3,200-4,100
//   at 100,000), a star of 1,000,000 / 2,000,000 points round a hole:
//   1,695 + 1,403 / 3,232 + 3,218 (the open before 8,000-10,000, 3.2 GB).
// Contours meeting nowhere nested by each one's nearest container, and the
// inner point and self-crossing of thin spikes bounded (release, a shared
// machine under two builds, this benchmark's wall ms; families 1, 2, 5,
// 25 times; bench/cizim_denetle's read + check seconds on a quieter machine
// in brackets):
//   rings in rings 3,000 / 6,000 / 15,000: 4,174 / 11,039 / 23,429 [2.0 /
//   6.1 / 8.2; before 2.2 / 7.3 / 11.3], no crossing up to 6,000 (15,000:
//   17 M edges, past the sweep's bound: "Kesişme çok fazla", as before); the
//   rest is the sweep showing that no two outlines meet;
//   nested squares 500 / 1,000 / 2,500 / 12,500: 29 / 36 / 124 / 577
//   (before 14 / 33 / 102 / 1,603; 30,000: 13.6 s and 7.2 GB -> 1.9 s and
//   0.66 GB; 50,000 before did not fit 6 GB);
//   spiked stars round a hole 20,000 / 40,000 / 100,000 / 500,000: 62 / 81
//   / 224 / 20,354 (before 64 / 109 / 219 / 480,361; 200,000 [89 -> 4.9]),
//   the self-crossing not judged at 500,000 ("Kontur çok karmaşık"), the
//   crossing check giving up ("Kesişme çok fazla"); a star of 200,000
//   points round a hole whose inner corners lie 0.00003 mm apart [before
//   over 300 -> 5.5];
//   perforated plates 7,198 / 14,396 / 35,990 / 179,950 holes: 148 / 225 /
//   483 / 5,911, with one hole across the edge 140 / 186 / 693 / 6,534
//   (179,950 [3.4-3.6 -> 3.0-3.5]: no step stands out, none quadratic);
//   clean zigzag stars 10,000 / 20,000 / 50,000 / 250,000: 29 / 53 / 141 /
//   671; with one crossing 26 / 56 / 171 / 1,031, the crossing named.
// The self-crossing comparisons past the sweeps within one budget linear in
// the edges, and corners turning back taken out before a sweep looks for a
// crossing (release, a shared machine at load 10-45 of 15 cores; families
// 1, 2, 5, 25 times; bench/cizim_denetle's check seconds before -> after,
// this benchmark's wall ms after):
//   spiked stars round a hole 20,000 / 40,000 / 100,000 / 500,000: [0.04 /
//   0.10 / 0.27 / 12.2 -> 0.05 / 0.11 / 0.18 / 1.8] 55 / 70 / 183 / 1,348;
//   the same at +1e5 mm: [0.05 / 0.08 / 0.16 / 12.2 -> 0.06 / 0.08 / 0.27 /
//   1.7] 34 / 64 / 187 / 1,456; at 500,000 still "Kontur çok karmaşık" (its
//   inner corners fall together in whole microns: only touches, too long
//   for Clipper's split), now within the budget;
//   zigzag stars with a spike of no width and a crossing to its right
//   10,000 / 20,000 / 50,000 / 250,000: [0.03 / 0.17 / 0.85 / 3.7 -> 0.01 /
//   0.03 / 0.07 / 0.26] 10 / 20 / 52 / 343, the crossing named at every
//   size (before: not judged from 50,000); with a crossing of a speck
//   instead: [0.01 / 0.13 / 0.81 / 0.19 -> 0.01 / 0.12 / 0.10 / 0.19] 8 /
//   117 / 96 / 276, the same answers (not judged at 50,000);
//   clean zigzag stars 11 / 21 / 56 / 413 and with one crossing 7 / 15 / 39
//   / 274, as before within the machine's noise.
// The sweep's corners placed straight in shares of their order and sorted
// side by side (no merge passes), its large arrays first touched by the
// threads that fill them, and its stretches cut four times finer and dealt
// to the threads as they end theirs (release, a shared machine at load
// 10-15 of 15 cores, this benchmark's wall ms, best of three runs beside
// the earlier build, before -> after):
//   rings in rings 3,000 / 6,000 / 15,000 / 16,500: 409 / 1,154 / 4,477 /
//   4,751 -> 433 / 1,087 / 3,463 / 3,656, clean as before (of 16,500 the
//   sweep from the crossing grid's handover on some 2.8 -> 1.3 s);
//   the 2,000 crossing circles 2,683 -> 3,001 and the perforated plates
//   the same within the noise (neither reaches the sweep); crowded cells
//   2,000 / 50,000: 71 / 1,058 -> 46 / 1,107.
// Rings in rings with one circle of radius 0.4 mm across a ring: past the
// crossing check's give-up ("Kesişme çok fazla") the nesting lists every
// ring's rings around it only while that takes less than its budget, and
// the grid of the contours' boxes is laid out in one array, column by
// column side by side (release, a shared machine at load 5-30 of 15 cores;
// bench/cizim_denetle's read + check seconds, before -> after, run beside
// each other; across the right, left and middle ring):
//   3,000 rings: 2.5 / 1.3 / 1.5 -> 1.6 / 1.0 / 1.3; 6,000: 5.1 / 3.3 / 4.5
//   -> 3.8 / 1.8 / 2.7; 15,000: 14.2 / 12.6 / 14.7 -> 5.8 / 5.6 / 4.9;
//   16,500 across the right: 23.4 -> 7.0 (3.6 on a quieter run), the same
//   parts and findings; this benchmark's wall ms after, two runs: 3,000
//   1,461-1,906 / 805-819 / 1,123-1,130, 6,000 2,588-3,294 / 907-960 /
//   1,738-2,183, 15,000 3,541-3,854 / 2,616-2,809 / 3,142-3,172, 16,500
//   3,979-5,354. The rest is the crossing check: the grid to its budget
//   and the sweeps (one stops at the meeting: across the left ring early);
// clean rings 3,000 / 6,000 / 15,000 / 16,500: 363-415 / 1,106 / 3,966-4,100
//   / 4,058-4,478 -> 238-276 / 636-789 / 2,184-2,690 / 2,618-3,307; nested
//   squares 2,500 / 12,500: 45 / 340-344 -> 24-25 / 185-230 (50,000 with
//   bench/cizim_denetle: 3.2 s and 1.1 GB -> 1.2 s and 0.58 GB); perforated
//   plates, crowded cells and the 2,000 crossing circles the same within
//   the machine's noise.
// The 2,000 crossing circles' peak memory (bench/cizim_denetle, the most
// resident memory /usr/bin/time gives, release, load 14-40 of 15 cores,
// three runs, before -> after): on every processor 1.33 GB -> 0.89 GB,
// check 1.6-1.8 s -> 1.3-1.5 s; on one (CIZIM_DENETLE_IPLIK=1) 1.26 GB ->
// 0.80 GB, 5.1-5.9 s -> 3.7-5.2 s; the same parts and findings to the bit.
// Each circle's contour reads the circle's own points instead of a copy
// (0.32 GB); the part whose 322 holes cross one another (2.9 M points) is
// built before the others, so the 0.44 GB its holes' union holds in
// Clipper is not added to the 0.13 GB of parts built beside it; the holes'
// integer outlines are let go as Clipper takes them (0.05 GB).
// Contours drawn twice found by distance, contours going round again and
// holes reaching past the outline measured off the plate (release, a
// shared machine under three builds, bench/cizim_denetle wall s and peak
// resident MB, before -> after): the 2,000 crossing circles 1.5-1.9 s /
// 885-900 MB -> 2.1-2.7 s / 885-896 MB (the part of 322 crossing holes the
// area once refused is now taken, its holes united with its outline once
// more); 3,000 rings 0.19-0.28 -> 0.19-0.29 s, 153 MB either way; the
// perforated plate of 7,198 holes 0.07-0.08 -> 0.08 s, 31 MB either way;
// 9,500 rings with a circle across 1.21-1.28 -> 1.17-1.20 s, 767 MB either
// way. This benchmark's new family of near-copies (n circles 0.001 mm
// apart in radius, n squares of one box), before -> after with
// bench/cizim_denetle: 1,000 0.18 -> 0.21 s, 3,000 0.52 -> 0.62 s, 10,000
// 1.12 -> 1.73 s (peak 0.30 -> 0.28 GB); the search stops at its
// budget, a few times the points, and counts the contours it left.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/buyuk_daireler.h"
#include "core/files.h"
#include "import/onizleme.h"
#include "import/pencere/onizleme_tuval.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "model/nest_model.h"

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
    std::size_t noktalar = 0, bulgular = 0, yerli = 0;
    for (auto _ : state) {
        std::optional<Dosya_okuma> okunan;
        try {
            okunan.emplace(dosyayi_oku(yol.string()));
        } catch (const std::exception& h) {
            state.SkipWithError(h.what());  // refused: no figure
            break;
        }
        Dosya_okuma& d = *okunan;
        noktalar = 0;
        for (const auto& o : d.analiz.cizim->ogeler) noktalar += o->pts.size();
        bulgular = d.analiz.sorunlar.size();
        yerli = 0;
        for (const Sorun& b : d.analiz.sorunlar) yerli += b.tur == "Kesişen konturlar" && b.konum;
        benchmark::DoNotOptimize(d.parcalar->size());
    }
    std::error_code hk;
    fs::remove(yol, hk);
    state.counters["nokta"] = static_cast<double>(noktalar);
    state.counters["bulgu"] = static_cast<double>(bulgular);
    state.counters["yerli_kesisme"] = static_cast<double>(yerli);  // crossings named with their place
}

void BM_KesisenDaireler(benchmark::State& state) { oku_denetle(state, "kesisen.dxf", bench::buyuk_daireler(500000)); }
// 2,000 circles of about 7,000 chords each: 2 times is some 28 M points,
// 5 and 25 times would not fit a machine's memory.
BENCHMARK(BM_KesisenDaireler)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ZikzakYildiz(benchmark::State& state) {
    oku_denetle(state, "yildiz.dxf", yildiz(static_cast<int>(state.range(0))));
}
// Each hostile shape as a family of sizes: 1, 2, 5 and 25 times its first.
#define AILE(ilk) Arg((ilk))->Arg(2 * (ilk))->Arg(5 * (ilk))->Arg(25 * (ilk))

// Clean, the 16,000 and 22,000 points past the budgets of the edge
// comparisons: the sweep of the edges answers at any size.
BENCHMARK(BM_ZikzakYildiz)->AILE(10000)->Arg(16000)->Arg(22000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A star of spikes from r 20 to r 1000 mm round a 10 mm square hole: the
// grids of both crossing checks give up on it (every spike through the
// middle cells).
// The spiked star round the square hole, all of it moved by `uzak` mm.
std::string dikenli_yildiz(int n, double uzak = 0) {
    std::ostringstream s;
    s << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" << n << "\n70\n1\n";
    s.setf(std::ios::fixed);
    s.precision(4);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, r = i % 2 ? 20.0 : 1000.0;
        s << "10\n" << uzak + 1000 + r * std::cos(a) << "\n20\n" << uzak + 1000 + r * std::sin(a) << "\n";
    }
    s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    for (const auto& [x, y] : {std::pair{995, 995}, {1005, 995}, {1005, 1005}, {995, 1005}})
        s << "10\n" << uzak + x << "\n20\n" << uzak + y << "\n";
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}
void BM_DikenliYildiz(benchmark::State& state) {
    oku_denetle(state, "dikenli.dxf", dikenli_yildiz(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DikenliYildiz)->AILE(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A drawing of a 3 x 3 m plate round the origin and the closed
// LWPOLYLINEs of `delikler` in it.
std::string levhada(const std::vector<std::vector<std::pair<double, double>>>& delikler) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(4);
    s << "0\nSECTION\n2\nENTITIES\n";
    const auto cokgen = [&](const std::vector<std::pair<double, double>>& k) {
        s << "0\nLWPOLYLINE\n8\n0\n90\n" << k.size() << "\n70\n1\n";
        for (auto [x, y] : k) s << "10\n" << x << "\n20\n" << y << "\n";
    };
    cokgen({{-1500, -1500}, {1500, -1500}, {1500, 1500}, {-1500, 1500}});
    for (const auto& d : delikler) cokgen(d);
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

// A star of n corners, spikes from r 20 to r 1000 mm round (cx, 0), turned
// by `faz`.
std::vector<std::pair<double, double>> dikenler(int n, double cx = 0, double faz = 0) {
    std::vector<std::pair<double, double>> k;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n + faz, r = i % 2 ? 20.0 : 1000.0;
        k.push_back({cx + r * std::cos(a), r * std::sin(a)});
    }
    return k;
}

// A plate holding a star hole of `n` corners (spikes from r 20 to r 1000
// mm) and some n / 5 small square holes in the corners of the star's box,
// meeting neither the star nor one another: one group of holes by their
// boxes, none to unite by their outlines.
void BM_YildizKutusundaDelikler(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::vector<std::pair<double, double>>> delikler{dikenler(n)};
    // The corners beyond r 1010 hold some 0.8 km² of the box.
    const double adim = std::sqrt(0.8e6 / (n / 5.0));
    for (double x = -995; x < 995; x += adim)
        for (double y = -995; y < 995; y += adim)
            if (std::hypot(x, y) > 1010) delikler.push_back({{x, y}, {x + 0.2, y}, {x + 0.2, y + 0.2}, {x, y + 0.2}});
    oku_denetle(state, "yildiz_kutusu.dxf", levhada(delikler));
}
BENCHMARK(BM_YildizKutusundaDelikler)->AILE(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
// A plate holding two star holes of `n` corners each (spikes from r 20 to
// r 1000 mm), 300 mm apart and turned a little: their spikes cross one
// another some n² / 16 times. The union of the holes is measured within
// its budget or the part is refused with a finding; up to 2,000 corners
// the union is measured. 200,000 corners: every budget runs out, the
// reading within two seconds all the same.
void BM_KesisenDikenliYildizlar(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    oku_denetle(state, "kesisen_yildizlar.dxf", levhada({dikenler(n), dikenler(n, 300, 3e-4)}));
}
BENCHMARK(BM_KesisenDikenliYildizlar)->Arg(400)->AILE(2000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_UzakDikenliYildiz(benchmark::State& state) {
    oku_denetle(state, "dikenli_uzak.dxf", dikenli_yildiz(static_cast<int>(state.range(0)), 1e5));
}
BENCHMARK(BM_UzakDikenliYildiz)->AILE(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The zigzag star (r 100 / 90 mm) whose outer corner at three fifths round
// goes back to the corner before it (a spike of no width: the sweeps stop
// there), with two outer corners at a tenth round swapped (a real crossing
// to the right of it); `kirinti`: it goes back to that edge's middle
// instead, a micron off its line (a crossing of a speck).
std::string donen_zikzak(int n, bool kirinti) {
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, r = i % 2 ? 90.0 : 100.0;
        p.push_back({std::round(r * std::cos(a) * 1e3) / 1e3, std::round(r * std::sin(a) * 1e3) / 1e3});
    }
    const int k = n / 10 / 2 * 2, g = 3 * n / 5 / 2 * 2;
    std::swap(p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k) + 2]);
    const auto a = p[static_cast<std::size_t>(g) - 1], b = p[static_cast<std::size_t>(g)];
    p.insert(p.begin() + g + 1, kirinti ? std::pair{(a.first + b.first) / 2, (a.second + b.second) / 2} : a);
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" << p.size() << "\n70\n1\n";
    for (const auto& [x, y] : p) s << "10\n" << x << "\n20\n" << y << "\n";
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}
void BM_DonenZikzak(benchmark::State& state) {
    oku_denetle(state, "donen.dxf", donen_zikzak(static_cast<int>(state.range(0)), false));
}
BENCHMARK(BM_DonenZikzak)->AILE(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_KirintiliZikzak(benchmark::State& state) {
    oku_denetle(state, "kirinti.dxf", donen_zikzak(static_cast<int>(state.range(0)), true));
}
BENCHMARK(BM_KirintiliZikzak)->AILE(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Concentric circles 1 mm apart, none crossing another: the crossing grid
// gives up on the rings through its cells.
void BM_EsMerkezliHalkalar(benchmark::State& state) {
    std::ostringstream s;
    s << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < state.range(0); ++i) s << "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" << 10 + i << "\n";
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "halkalar.dxf", s.str());
}
// 25 times would flatten to some 200 M points: 1, 2 and 5 times, and
// 16,500 rings, some 19.9 M points, just under the drawing's bound of
// 20 M (30,000 rings are refused by the reader).
BENCHMARK(BM_EsMerkezliHalkalar)
    ->Arg(3000)
    ->Arg(6000)
    ->Arg(15000)
    ->Arg(16500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same rings (radius 10 + i mm) and one circle of radius 0.4 mm across
// one ring: at the right of the rings (0), on their left (1) or across the
// middle ring's top (2). Once two outlines meet the nesting can no longer
// take each ring's nearest container alone.
void BM_HalkalarVeKesenDaire(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < n; ++i) s << "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" << 10 + i << "\n";
    const double r = state.range(1) == 2 ? 10 + n / 2 : 10 + n - 1;
    const double x = state.range(1) == 0 ? r : state.range(1) == 1 ? -r : 0.0;
    const double y = state.range(1) == 2 ? r : 0.0;
    s << "0\nCIRCLE\n8\n0\n10\n" << x << "\n20\n" << y << "\n40\n0.4\n";
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "halkalar_daire.dxf", s.str());
}
BENCHMARK(BM_HalkalarVeKesenDaire)
    ->ArgsProduct({{3000, 6000, 8900, 15000, 16500}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A 100 x 100 plate with two crossing holes of equal area, their sum past
// the plate, the drawing scaled by the argument.
void BM_KesisenDelikler(benchmark::State& state) {
    const double k = static_cast<double>(state.range(0));
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    auto dd = [&](double x, double y, double w, double h) {
        s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n" << x * k << "\n20\n" << y * k << "\n10\n" << (x + w) * k
          << "\n20\n" << y * k << "\n10\n" << (x + w) * k << "\n20\n" << (y + h) * k << "\n10\n" << x * k << "\n20\n"
          << (y + h) * k << "\n";
    };
    dd(0, 0, 100, 100);
    dd(10, 10, 80, 70);
    dd(10, 20, 80, 70);
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "delikler.dxf", s.str());
}
BENCHMARK(BM_KesisenDelikler)->AILE(1)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// A plate of 1000 x 500 proportions with R20 corners and a Ø5 hole every
// 8 mm (about `n` of them), with one more Ø20 hole across its right edge
// when asked; or a round plate holding its holes.
// With `dev` the outline is a square of 1e11 mm around the holes.
std::string delikli_levha(int n, bool kenarda, bool yuvarlak = false, double uzak = 0, bool dev = false) {
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    auto daire = [&](double x, double y, double r) {
        s << "0\nCIRCLE\n8\n0\n10\n" << x + uzak << "\n20\n" << y + uzak << "\n40\n" << r << "\n";
    };
    if (yuvarlak) {
        const double r = std::sqrt(n / std::numbers::pi) * 8 + 20;
        daire(0, 0, r);
        const int k = static_cast<int>(r / 8) + 1;
        for (int i = -k; i <= k; ++i)
            for (int j = -k; j <= k; ++j)
                if (std::hypot(i * 8.0, j * 8.0) + 2.5 < r - 10) daire(i * 8.0, j * 8.0, 2.5);
    } else {
        const int en = static_cast<int>(std::sqrt(2.0 * n)), boy = n / en;
        const double w = en * 8 + 32.0, h = boy * 8 + 32.0, b = std::tan(std::numbers::pi / 8);
        s << "0\nLWPOLYLINE\n8\n0\n90\n" << (dev ? 4 : 8) << "\n70\n1\n";
        const double k[8][3] = {{20, 0, 0}, {w - 20, 0, b}, {w, 20, 0}, {w, h - 20, b},
                                {w - 20, h, 0}, {20, h, b}, {0, h - 20, 0}, {0, 20, b}};
        if (dev) {
            s << "10\n0\n20\n0\n10\n1e11\n20\n0\n10\n1e11\n20\n1e11\n10\n0\n20\n1e11\n";
        } else {
            for (const auto& q : k) s << "10\n" << q[0] + uzak << "\n20\n" << q[1] + uzak << "\n42\n" << q[2] << "\n";
        }
        for (int i = 0; i < en; ++i)
            for (int j = 0; j < boy; ++j) daire(20 + i * 8.0, 20 + j * 8.0, 2.5);
        if (kenarda) daire(w, h / 2, 10);
    }
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

void BM_DelikliLevha(benchmark::State& state) {
    oku_denetle(state, "delikli.dxf", delikli_levha(static_cast<int>(state.range(0)), state.range(1) == 1,
                                                    state.range(1) == 2, state.range(1) == 3 ? 1e11 : 0.0,
                                                    state.range(1) == 4));
}
// Holes; 0 clean, 1 one hole across the edge, 2 a round plate, 3 clean at
// +1e11 mm, 4 in an outline of 1e11 mm (every hole in one cell of a grid
// even over the drawing).
BENCHMARK(BM_DelikliLevha)
    ->Args({7198, 0})
    ->Args({2 * 7198, 0})
    ->Args({5 * 7198, 0})
    ->Args({25 * 7198, 0})
    ->Args({7198, 1})
    ->Args({2 * 7198, 1})
    ->Args({5 * 7198, 1})
    ->Args({25 * 7198, 1})
    ->Args({22448, 0})
    ->Args({50000, 0})
    ->Args({3000, 2})
    ->Args({50000, 3})
    ->Args({50000, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A plate of touching 1 mm square holes, n x n of them, on the drawing's
// axes (0) or turned by 10 degrees (1): the corners and edges each hole
// shares with its neighbours, by the ten thousand. 10,000 holes and 2, 5
// and 25 times that.
void BM_DegenKareler(benchmark::State& state) {
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    const double a = state.range(1) == 1 ? 10 * std::numbers::pi / 180 : 0.0, c = std::cos(a), s_ = std::sin(a);
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    // The same corner of neighbouring squares is one point, to the last bit.
    auto kose = [&](double x, double y) { s << "10\n" << x * c - y * s_ << "\n20\n" << x * s_ + y * c << "\n"; };
    s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    kose(-1, -1), kose(n + 1, -1), kose(n + 1, n + 1), kose(-1, n + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
            kose(i, j), kose(i + 1, j), kose(i + 1, j + 1), kose(i, j + 1);
        }
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "degen_kareler.dxf", s.str());
}
BENCHMARK(BM_DegenKareler)
    ->ArgsProduct({{10000, 20000, 50000, 250000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Circles crowded into one cell of the crossing grid (a plate 10 km wide
// round them), two squares touching at a corner below them all and, above
// them all, a diamond crossing a square at two of its corners: the grid
// gives up after the touching pair, and the sweep past the touches names
// the crossing. 2,000 circles and 1, 2, 5 and 25 times that.
void BM_KalabalikHucre(benchmark::State& state) {
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    auto cokgen = [&](std::initializer_list<std::pair<double, double>> k) {
        s << "0\nLWPOLYLINE\n8\n0\n90\n" << k.size() << "\n70\n1\n";
        for (auto [x, y] : k) s << "10\n" << x << "\n20\n" << y << "\n";
    };
    cokgen({{-5e6, -5e6}, {5e6, -5e6}, {5e6, 5e6}, {-5e6, 5e6}});
    const int n = static_cast<int>(state.range(0)), en = static_cast<int>(std::sqrt(n));
    for (int i = 0; i < n; ++i)
        s << "0\nCIRCLE\n8\n0\n10\n" << (i % en) * 10.0 << "\n20\n" << (i / en) * 10.0 << "\n40\n2.5\n";
    cokgen({{-20, -20}, {-15, -20}, {-15, -15}, {-20, -15}});
    cokgen({{-15, -15}, {-10, -15}, {-10, -10}, {-15, -10}});
    const double y = (n / en + 2) * 10.0;
    cokgen({{0, y}, {10, y}, {10, y + 10}, {0, y + 10}});
    cokgen({{13, y + 5}, {10, y + 8}, {7, y + 5}, {10, y + 2}});
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "kalabalik.dxf", s.str());
}
BENCHMARK(BM_KalabalikHucre)->AILE(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IcIceKareler(benchmark::State& state) {
    std::ostringstream s;
    s << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 1; i <= state.range(0); ++i)
        s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n" << -i << "\n20\n" << -i << "\n10\n" << i << "\n20\n" << -i
          << "\n10\n" << i << "\n20\n" << i << "\n10\n" << -i << "\n20\n" << i << "\n";
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "kareler.dxf", s.str());
}
BENCHMARK(BM_IcIceKareler)->AILE(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// A closed 100 mm SPLINE of 5 control points moved by 10^range mm, alone
// or as one hole of a 200 x 100 plate with eight Ø10 circles.
std::string uzak_spline(double k, bool levha) {
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    if (levha) {
        s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n" << k << "\n20\n" << k << "\n10\n" << k + 200 << "\n20\n"
          << k << "\n10\n" << k + 200 << "\n20\n" << k + 100 << "\n10\n" << k << "\n20\n" << k + 100 << "\n";
        for (int i = 0; i < 8; ++i)
            s << "0\nCIRCLE\n8\n0\n10\n" << k + 20 + i * 20 << "\n20\n" << k + 80 << "\n40\n5\n";
    }
    const double o = levha ? k + 80 : k, u = levha ? 20 : 100;
    s << "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n9\n73\n5\n74\n0\n";
    for (const char* d : {"0", "0", "0", "0", "0.5", "1", "1", "1", "1"}) s << "40\n" << d << "\n";
    const double p[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (const auto& q : p) s << "10\n" << o + q[0] * u << "\n20\n" << (levha ? k + 20 : k) + q[1] * u << "\n30\n0\n";
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

void BM_UzakSpline(benchmark::State& state) {
    oku_denetle(state, "spline.dxf", uzak_spline(std::pow(10.0, static_cast<double>(state.range(0))), state.range(1)));
}
// Exponent of the distance; 0 alone, 1 a hole of the plate.
BENCHMARK(BM_UzakSpline)->Args({7, 0})->Args({9, 0})->Args({9, 1})->Args({10, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

// The zigzag star with two outer corners swapped (one real crossing), and
// the 100 x 50 outline whose vertices go round twice.
void BM_KesisenYildiz(benchmark::State& state) {
    std::string s = yildiz(static_cast<int>(state.range(0)));
    // The outer corners 2 and 4 (every second point is outer).
    const auto satir = [&](int i) {
        std::size_t yer = s.find("70\n1\n") + 5;
        for (int k = 0; k < 4 * i; ++k) yer = s.find('\n', yer) + 1;
        return yer;
    };
    const std::size_t a = satir(2), a_son = satir(3), b = satir(4), b_son = satir(5);
    const std::string ka = s.substr(a, a_son - a), kb = s.substr(b, b_son - b);
    s = s.substr(0, a) + kb + s.substr(a_son, b - a_son) + ka + s.substr(b_son);
    oku_denetle(state, "yildiz1.dxf", s);
}
BENCHMARK(BM_KesisenYildiz)->AILE(10000)->Arg(14000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A figure of eight: two rounds of a circle side by side, the outline
// passing twice through the corner where they meet, the argument its
// points. Its own loops run side by side; it reads as an outline not
// judged for self-crossing.
void BM_SekizCizen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)) / 2;
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" << 2 * n << "\n70\n1\n";
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < n; ++i) {
            const double a = k * std::numbers::pi + 2 * std::numbers::pi * i / n;
            s << "10\n" << (k ? 1000 : -1000) + 1000 * std::cos(a) << "\n20\n" << 1000 * std::sin(a) << "\n";
        }
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "sekiz.dxf", s.str());
}
BENCHMARK(BM_SekizCizen)->AILE(20000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Contours drawn twice found by distance, at their budget: n circles whose
// radii grow by 0.001 mm (each within the tolerance of dozens of others),
// and n squares sharing one box, each with a notch corner of its own (every
// box a candidate, every pair told apart at the notch).
void BM_IkiKezCizilenler(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < n; ++i) s << "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" << 500 + 0.001 * i << "\n";
    for (int i = 0; i < n; ++i)
        s << "0\nLWPOLYLINE\n8\n0\n90\n5\n70\n1\n10\n2000\n20\n0\n10\n" << 2001 + 98.0 * i / n
          << "\n20\n40\n10\n2100\n20\n0\n10\n2100\n20\n100\n10\n2000\n20\n100\n";
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "iki_kez_cizilenler.dxf", s.str());
}
BENCHMARK(BM_IkiKezCizilenler)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A plate of n Ø8 holes at 12 mm pitch, each drawn again 0.01 mm off: every
// copy is to be found. The copies are compared side by side, largest
// first, a contour of many candidates (outlines of one box) against the
// kept ones on the calling thread; then contours within 0.5 mm of each
// other are sought ("Yakın kontur"). Release, bench/cizim_denetle read +
// check s, a machine shared with two builds, before -> after: 10,000 holes
// 0.76-0.77 -> 0.16-0.22 s, 100,000 holes 7.3-7.5 -> 1.7-2.0 s, every copy
// found either way. The near-copies family above: 1,000 0.55 -> 0.66-0.69 s,
// 3,000 1.5 -> 1.8 s, 10,000 4.9 -> 6.1 s (more outlines of one box reach
// the search: duplicates are judged by their points, not their box and
// length, and the search still stops at its budget).
void BM_IkiKezCizilenDelikler(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), en = static_cast<int>(std::sqrt(n * 2.5));
    const int boy = (n + en - 1) / en;
    std::ostringstream s;
    s.precision(17);
    s << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n" << en * 12 + 10
      << "\n20\n0\n10\n" << en * 12 + 10 << "\n20\n" << boy * 12 + 10 << "\n10\n0\n20\n" << boy * 12 + 10 << "\n";
    for (int i = 0; i < n; ++i)
        for (const double d : {0.0, 0.01})
            s << "0\nCIRCLE\n8\n0\n10\n" << 10 + 12 * (i % en) + d << "\n20\n" << 10 + 12 * (i / en) << "\n40\n4\n";
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "iki_kez_delikler.dxf", s.str());
}
BENCHMARK(BM_IkiKezCizilenDelikler)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IkiKezDolanan(benchmark::State& state) {
    oku_denetle(state, "iki_kez.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n8\n70\n1\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n"
                "20\n50\n10\n0\n20\n50\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n50\n10\n0\n20\n50\n0\nENDSEC\n0\nEOF\n");
}
BENCHMARK(BM_IkiKezDolanan)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shared gear with CR CR LF line ends and one lone CR, and the 100 x 100
// plate whose Ø20 hole is a block's circle inserted at 2 x 1.
void BM_SatirSonlari(benchmark::State& state) {
    const char* ortam = std::getenv("VELMORAK_DXF_SAMPLES");
    const fs::path klasor = ortam ? fs::path(ortam) : fs::path(VELMORAK_KAYNAK) / "tests/data/dxf-samples";
    std::istringstream g(dosya_oku(klasor / "cq__gear.dxf", std::size_t{1} << 24));
    std::vector<std::string> l;
    for (std::string x; std::getline(g, x);) {
        if (!x.empty() && x.back() == '\r') x.pop_back();
        l.push_back(x);
    }
    std::string s;
    for (std::size_t i = 0; i < l.size(); ++i) s += l[i] + (i == l.size() / 2 ? "\r" : "\r\r\n");
    oku_denetle(state, "disli.dxf", s);
}
BENCHMARK(BM_SatirSonlari)->Unit(benchmark::kMillisecond)->Iterations(1);

// A run of CRs after a plate's end: 80,000 CRs, and 1 MB of them (each CR
// of a run once scanned the rest of it for an LF).
void BM_CrDizisi(benchmark::State& state) {
    oku_denetle(state, "cr.dxf", delikli_levha(1000, false) + std::string(static_cast<std::size_t>(state.range(0)), '\r'));
}
BENCHMARK(BM_CrDizisi)->AILE(80000)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OlcekliBlokDaire(benchmark::State& state) {
    oku_denetle(state, "blok.dxf",
                "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nD\n70\n0\n10\n0\n20\n0\n30\n0\n3\nD\n0\nCIRCLE\n8\n0\n10\n0\n"
                "20\n0\n40\n10\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
                "10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n100\n10\n0\n20\n100\n0\nINSERT\n8\n0\n2\nD\n10\n50\n20\n50\n"
                "41\n2\n42\n1\n0\nENDSEC\n0\nEOF\n");
}
BENCHMARK(BM_OlcekliBlokDaire)->Unit(benchmark::kMillisecond)->Iterations(1);

// Tiny pieces by the hundred thousand on a 100 x 60 plate (pieces under the
// 0.05 mm tiny-line threshold, each a LINE written to nine decimals), `n`
// pieces: 0, a cloud of pieces 0.03 long in 1 mm², lying apart (all go, as
// specks); 1, pieces of no length at one point (all go); 2, one line of
// pieces 0.03 long wandering over the plate, each starting where the last
// ended (one run, kept as one item); 3, holes of Ø1 mm drawn as 72 chords
// of 0.044 each (n / 72 holes, every one kept); 4, the same holes each
// drawn twice (n / 144 holes, each kept once, its copy "Çift çizgi"). The runs are found in
// linear time (each end looks round a cell of a micrometre and its
// neighbours); what is kept is chained like any drawn line. Release, a
// machine running the test suite beside it, read + check + parts, wall
// (CPU) ms, before -> after: cloud 200,000: 501 (137) -> 1,128 (603);
// one point 300,000: 884 (204) -> 591 (184); the wandering line 200,000:
// 520 (119), every piece gone -> 1,093 (411), kept as one line; the holes,
// 288,000 chords: 893 (255), 4,000 holes lost -> 1,568 (727), every hole
// kept.
void BM_KucukParcalar(benchmark::State& state) {
    const int tur = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(9);
    s << "0\nSECTION\n2\nENTITIES\n";
    auto cizgi = [&](double x1, double y1, double x2, double y2) {
        s << "0\nLINE\n8\n0\n10\n" << x1 << "\n20\n" << y1 << "\n11\n" << x2 << "\n21\n" << y2 << "\n";
    };
    cizgi(0, 0, 100, 0), cizgi(100, 0, 100, 60), cizgi(100, 60, 0, 60), cizgi(0, 60, 0, 0);
    std::mt19937 r(1);
    std::uniform_real_distribution<double> u(0, 1);
    double x = 50, y = 30;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * u(r);
        if (tur == 0) {
            const double px = 50 + u(r), py = 30 + u(r);
            cizgi(px, py, px + 0.03 * std::cos(a), py + 0.03 * std::sin(a));
        } else if (tur == 1) {
            cizgi(50, 30, 50, 30);
        } else if (tur == 2) {
            const double nx = std::clamp(x + 0.03 * std::cos(a), 1.0, 99.0), ny = std::clamp(y + 0.03 * std::sin(a), 1.0, 59.0);
            cizgi(x, y, nx, ny);
            x = nx, y = ny;
        } else {
            // 4: each hole's chords drawn twice, the copy right after the hole
            const int d = tur == 4 ? i / 144 : i / 72, k = tur == 4 ? i % 144 % 72 : i % 72;
            const double cx = 1.5 + 1.2 * (d % 82), cy = 1.5 + 1.2 * (d / 82);
            const double a0 = 2 * std::numbers::pi * k / 72, a1 = 2 * std::numbers::pi * (k + 1) / 72;
            cizgi(cx + 0.5 * std::cos(a0), cy + 0.5 * std::sin(a0), cx + 0.5 * std::cos(a1), cy + 0.5 * std::sin(a1));
        }
    }
    s << "0\nENDSEC\n0\nEOF\n";
    oku_denetle(state, "kucuk.dxf", s.str());
}
BENCHMARK(BM_KucukParcalar)
    ->Args({0, 200000})
    ->Args({1, 300000})
    ->Args({2, 200000})
    ->Args({3, 288000})
    ->Args({4, 288000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Saving and opening a job of one long part: a comb of `n` teeth (each
// tooth's edges over the whole height) or a star of `n` points round a
// square hole; the save's and the open's part checks over it.
// The open reading the lists of points straight from the text into pairs
// (long lists in pieces side by side, no JSON node a number), the part's
// check beside its building, the save's checks beside its text (release, a
// machine shared with three builds at load 10-16, save + open ms, four runs;
// comb 100,000 / 200,000 / 500,000 / 2,500,000 teeth, star 1 M / 2 M / 5 M
// points):
//   comb 139 + 680 / 202 + 1,264 / 522 + 3,319 / 2,762 + 18,158 (before)
//   -> 65-152 + 66-100 / 97-144 + 106-163 / 260-334 + 348-477 / 1,322-1,683
//   + 1,749-2,533; star 206 + 1,535 / 543 + 2,986 / 1,249 + 7,123 (before)
//   -> 137-208 + 141-190 / 275-601 + 296-388 / 760-1,729 + 920-1,319.
//   At 10 M points the rest is the part rule (parca_kusuru) over the
//   outline, 1.0-1.3 s of the save and of the open each, reading the file
//   (0.3-0.6 s) and the atomic write with its fsync (0.4-0.7 s).
// Rounded coordinates laid out from their whole number of units, reals of
// the pairs read by one exact division, large buffers touched side by side
// before they are filled (a 160 MB list faulted in page by page on one
// thread cost some 130 ms), the file read without growing its text and
// written to the disk block by block, the part rule's area taken without
// a rounded copy (load 8-21, save + open ms, three runs beside the base):
//   comb 100,000 / 500,000 / 2,500,000 teeth 71-91 + 61-66 / 210-273 +
//   244-324 / 1,099-1,224 + 1,377-1,404 (before) -> 38-42 + 45-49 /
//   112-147 + 147-163 / 623-691 + 615-654; star 1 M / 5 M points 182-189 +
//   111-132 / 766-876 + 788-920 (before) -> 69-79 + 80-83 / 305-323 +
//   379-432.
void BM_UzunParcaKaydetAc(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
    if (state.range(1) == 0) {
        for (std::size_t i = 0; i < 4 * n; ++i)
            dis.push_back({static_cast<double>((i + 1) / 2), i % 4 == 1 || i % 4 == 2 ? 100.0 : 0.0});
        dis.push_back({static_cast<double>(2 * n), -10.0});
        dis.push_back({0.0, -10.0});
        delikler.push_back({{0.2, -8}, {0.2, -2}, {10, -2}, {10, -8}});
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double r = i % 2 ? 20.0 : 1000.0;
            dis.push_back({1000 + r * std::cos(a), 1000 + r * std::sin(a)});
        }
        delikler.push_back({{995, 995}, {995, 1005}, {1005, 1005}, {1005, 995}});
    }
    const fs::path yol = fs::temp_directory_path() / ("cizim_dusmanca_" + std::to_string(::getpid()) + ".nest");
    double kaydet = 0, ac = 0;
    for (auto _ : state) {
        Is is;
        is.parca_ekle({geometriden_parca("uzun", "", dis, delikler)});
        const auto t0 = std::chrono::steady_clock::now();
        is.kaydet(yol.string());
        const auto t1 = std::chrono::steady_clock::now();
        auto acilan = Is::ac(yol.string());
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(acilan.first.parcalar.size());
        kaydet = std::chrono::duration<double, std::milli>(t1 - t0).count();
        ac = std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    std::error_code hk;
    fs::remove(yol, hk);
    state.counters["kaydet_ms"] = kaydet;
    state.counters["ac_ms"] = ac;
    state.counters["nokta"] = static_cast<double>(dis.size());
}
// Comb teeth 100,000 (x 1, 2, 5, 25); star points 1,000,000 (x 1, 2, 5: 25
// times is a file of some 1.5 GB).
BENCHMARK(BM_UzunParcaKaydetAc)
    ->Args({100000, 0})
    ->Args({200000, 0})
    ->Args({500000, 0})
    ->Args({2500000, 0})
    ->Args({1000000, 1})
    ->Args({2000000, 1})
    ->Args({5000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
