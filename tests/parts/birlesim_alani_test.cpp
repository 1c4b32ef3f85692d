// The area of a union of outlines, found from the pieces of their edges,
// against Clipper's union of the same outlines: shared edges, corners on
// edges, outlines drawn twice, turn-backs and outlines crossing
// themselves, on lattices fine enough that Clipper's rounding of the
// crossings is seen and coarse enough that corners meet edges.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <clipper.hpp>

#include "core/iptal.h"
#include "parts/birlesim_alani.h"

namespace velmorak {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

long double clipper_alani(const Paths& yollar) {
    ClipperLib::Clipper c;
    for (const Path& y : yollar) c.AddPath(y, ClipperLib::ptSubject, true);
    Paths u;
    c.Execute(ClipperLib::ctUnion, u, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    long double a = 0;
    for (const Path& y : u) a += ClipperLib::Area(y);
    return std::abs(a);
}

Path kare(cInt x, cInt y, cInt w, cInt h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }
Path ters(Path p) {
    std::reverse(p.begin(), p.end());
    return p;
}
Path daire(double cx, double cy, double r, int n) {
    Path p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        p.push_back({static_cast<cInt>(std::llround(cx + r * std::cos(a))), static_cast<cInt>(std::llround(cy + r * std::sin(a)))});
    }
    return p;
}
Path yildiz(double cx, double cy, double r0, double r1, int n, double faz = 0) {
    Path p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n + faz, r = i % 2 ? r0 : r1;
        p.push_back({static_cast<cInt>(std::llround(cx + r * std::cos(a))), static_cast<cInt>(std::llround(cy + r * std::sin(a)))});
    }
    return p;
}

long double alan(const Paths& yollar) {
    const Birlesim_olcusu o = birlesim_alani(yollar, std::size_t{1} << 40);
    EXPECT_EQ(o.durum, Birlesim_olcusu::olculdu);
    return o.alan;
}

TEST(BirlesimAlani, SinirlarinOrtakOlduguDurumlarClipperIleAyni) {
    // Every corner and crossing on the lattice: both answers exact.
    struct Durum {
        const char* ad;
        Paths yollar;
        long double beklenen;
    };
    const Durum durumlar[] = {
        {"one square", {kare(0, 0, 10, 10)}, 100},
        {"two crossing squares", {kare(0, 0, 10, 10), kare(5, 5, 10, 10)}, 175},
        {"one inside another", {kare(0, 0, 10, 10), kare(2, 2, 3, 3)}, 100},
        {"drawn twice", {kare(0, 0, 10, 10), kare(0, 0, 10, 10)}, 100},
        {"drawn twice, once the other way round", {kare(0, 0, 10, 10), ters(kare(0, 0, 10, 10))}, 0},
        {"sharing an edge", {kare(0, 0, 10, 10), kare(10, 0, 10, 10)}, 200},
        {"sharing part of an edge", {kare(0, 0, 10, 10), kare(10, 5, 10, 10)}, 200},
        {"touching at a corner", {kare(0, 0, 10, 10), kare(10, 10, 10, 10)}, 200},
        {"a corner on an edge", {kare(0, 0, 10, 10), {{10, 5}, {20, 0}, {20, 10}}}, 150},
        {"a spike turning back along an edge", {{{0, 0}, {10, 0}, {15, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
        {"a bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 50},
        {"a square wound twice", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
        {"a hole wound the other way inside", {kare(0, 0, 10, 10), ters(kare(2, 2, 3, 3))}, 91},
        {"three in a row sharing edges", {kare(0, 0, 10, 10), kare(10, 0, 10, 10), kare(20, 0, 10, 10)}, 300},
        {"four round one corner", {kare(0, 0, 5, 5), kare(5, 0, 5, 5), kare(0, 5, 5, 5), kare(5, 5, 5, 5)}, 100},
        {"a frame of four", {kare(0, 0, 30, 10), kare(0, 20, 30, 10), kare(0, 0, 10, 30), kare(20, 0, 10, 30)}, 800},
        {"collinear overlaps three deep", {kare(0, 0, 10, 10), kare(0, 0, 20, 10), kare(5, 0, 10, 10)}, 200},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(clipper_alani(d.yollar), d.beklenen);
        EXPECT_NEAR(static_cast<double>(alan(d.yollar)), static_cast<double>(d.beklenen), 1e-9);
    }
}

// Random outlines on a coarse lattice scaled up: corners on one another
// and on edges by the dozen, crossings everywhere; Clipper rounds each
// crossing to the unit, so the two agree within the crossings' rounding.
TEST(BirlesimAlani, RastgeleKonturlardaClipperIleAyni) {
    std::mt19937 r(7);
    for (int tur = 0; tur < 400; ++tur) {
        SCOPED_TRACE(tur);
        const int izgara = tur % 3 == 0 ? 3 : tur % 3 == 1 ? 6 : 20;
        const cInt olcek = 1'000'003;
        std::uniform_int_distribution<int> k(0, izgara);
        Paths yollar(1 + tur % 5);
        for (Path& y : yollar) {
            const int n = 3 + static_cast<int>(r() % 6);
            for (int i = 0; i < n; ++i) y.push_back({k(r) * olcek, k(r) * olcek});
            if (tur % 7 == 0) std::reverse(y.begin(), y.end());
        }
        const long double a = clipper_alani(yollar), b = alan(yollar);
        std::size_t kenar = 0;
        for (const Path& y : yollar) kenar += y.size();
        // Each crossing Clipper rounds moves its outline by under a unit
        // along edges no longer than the lattice.
        const long double pay = static_cast<long double>(kenar * kenar) * olcek * izgara;
        EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b), static_cast<double>(pay));
    }
}

// Rectangles on a lattice, some wound the other way: every crossing a
// lattice point, so both answers are exact.
TEST(BirlesimAlani, RastgeleDikdortgenlerdeClipperIleAyni) {
    std::mt19937 r(11);
    for (int tur = 0; tur < 300; ++tur) {
        SCOPED_TRACE(tur);
        std::uniform_int_distribution<int> k(0, 8);
        Paths yollar;
        for (int i = 0, n = 2 + tur % 12; i < n; ++i) {
            const int x = k(r), y = k(r);
            Path p = kare(x, y, 1 + k(r) % 5, 1 + k(r) % 5);
            if (tur % 4 == 0 && i % 3 == 2) p = ters(p);
            yollar.push_back(p);
        }
        EXPECT_NEAR(static_cast<double>(alan(yollar)), static_cast<double>(clipper_alani(yollar)), 1e-9);
    }
}

TEST(BirlesimAlani, EgriKonturlardaClipperIleAyni) {
    const Paths durumlar[] = {
        {daire(0, 0, 1e9, 400), daire(1.2e9, 0, 1e9, 400)},
        {daire(0, 0, 1e9, 400), daire(1.2e9, 0, 1e9, 400), daire(0.6e9, 1e9, 1e9, 400)},
        {yildiz(0, 0, 2e7, 1e9, 600), kare(-300'000'000, -300'000'000, 600'000'000, 600'000'000)},
        {yildiz(0, 0, 2e7, 1e9, 400), yildiz(3e8, 0, 2e7, 1e9, 400, 0.001)},
        {daire(0, 0, 1e9, 300), daire(0, 0, 1e9, 300)},
    };
    // Clipper's crossings rounded to the unit move the area by a few
    // millionths of it at most.
    for (const Paths& yollar : durumlar) {
        const long double a = clipper_alani(yollar), b = alan(yollar);
        EXPECT_NEAR(static_cast<double>(b / a), 1.0, 1e-5);
    }
}

TEST(BirlesimAlani, ButceBitinceOlculmez) {
    // Two stars of 4,000 spikes crossing one another: millions of crossings.
    const Paths yollar{yildiz(0, 0, 2e4, 1e6, 8000), yildiz(3e5, 0, 2e4, 1e6, 8000, 0.001)};
    const Birlesim_olcusu o = birlesim_alani(yollar, 1'000'000);
    EXPECT_EQ(o.durum, Birlesim_olcusu::butce_yetmedi);
    std::atomic<bool> dur{true};
    iptal::Kapsam k(dur);
    EXPECT_THROW(birlesim_alani(yollar, std::size_t{1} << 40), iptal::Edildi);
}

}  // namespace
}  // namespace velmorak
