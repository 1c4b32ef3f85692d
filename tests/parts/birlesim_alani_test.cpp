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
#include "core/paralel_dongu.h"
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

// Outlines by the thousand side by side, in rows: each one's winding is
// taken on from the one before it in its row of cells (along a line, then
// up or down), and must be the ray's. Shapes on a lattice of 1,000 units,
// so that corners share lines, lie on edges and on the cells' borders;
// each area against the cells wound round, or Clipper's union (which
// loses outlines drawn over one another the other way round).
TEST(BirlesimAlani, SiraSiraKonturlarinSarimiIsinlaAyni) {
    // Where edges run along x and y on a lattice of `adim`: the cells whose
    // middles the outlines wind round, one by one.
    const auto kafes_alani = [](const Paths& yollar, cInt adim) {
        cInt x1 = 0, y1 = 0;
        for (const Path& y : yollar)
            for (const IntPoint& q : y) x1 = std::max(x1, q.X), y1 = std::max(y1, q.Y);
        long double a = 0;
        for (cInt x = adim / 2; x < x1; x += adim)
            for (cInt y = adim / 2; y < y1; y += adim) {
                int w = 0;
                for (const Path& p : yollar)
                    for (std::size_t i = 0; i < p.size(); ++i) {
                        const IntPoint &u = p[i], &v = p[(i + 1) % p.size()];
                        if (u.X == v.X && u.X < x && (u.Y > y) != (v.Y > y)) w += v.Y > u.Y ? 1 : -1;
                    }
                if (w != 0) a += static_cast<long double>(adim) * adim;
            }
        return a;
    };
    struct Durum {
        const char* ad;
        Paths yollar;
        long double beklenen;  // exact, or 0: Clipper's, its crossings rounded
    };
    std::vector<Durum> durumlar;
    constexpr cInt B = 1000;
    {
        Paths p;  // touching squares, a plate's worth
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) p.push_back(kare(i * B, j * B, B, B));
        durumlar.push_back({"touching squares", p, clipper_alani(p)});
    }
    {
        Paths p;  // the same lattice turned, every square's corners shared
        const double c = std::cos(0.3), s_ = std::sin(0.3);
        const auto nokta = [&](int i, int j) {
            return IntPoint{static_cast<cInt>(std::llround((i * c - j * s_) * B)), static_cast<cInt>(std::llround((i * s_ + j * c) * B))};
        };
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) p.push_back({nokta(i, j), nokta(i + 1, j), nokta(i + 1, j + 1), nokta(i, j + 1)});
        durumlar.push_back({"touching squares turned", p, clipper_alani(p)});
    }
    {
        Paths p;  // rectangles of a row sharing their lowest line, some apart,
                  // some overlapping, some wound the other way
        std::mt19937 r(5);
        for (int j = 0; j < 30; ++j)
            for (cInt x = 0; x < 60 * B;) {
                const cInt w = (1 + static_cast<cInt>(r() % 3)) * B / 2, h = (1 + static_cast<cInt>(r() % 4)) * B / 2;
                Path k = kare(x, j * B, w, h);
                if (r() % 5 == 0) k = ters(k);
                p.push_back(k);
                x += static_cast<cInt>(r() % 3) * B / 2;
            }
        durumlar.push_back({"rectangles in rows", p, kafes_alani(p, B / 2)});
    }
    {
        Paths p;  // triangles and diamonds on the lattice, crossing one another
        std::mt19937 r(9);
        std::uniform_int_distribution<int> k(0, 2);
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 30; ++j) {
                const cInt x = i * B, y = j * B;
                if ((i + j) % 2)
                    p.push_back({{x, y}, {x + (1 + k(r)) * B, y + k(r) * B / 2}, {x + k(r) * B / 2, y + (1 + k(r)) * B}});
                else
                    p.push_back({{x, y + B}, {x + B, y}, {x + 2 * B, y + B}, {x + B, y + 2 * B}});
            }
        durumlar.push_back({"triangles and diamonds crossing", p, 0});
    }
    {
        Paths p;  // circles in rows, their leftmost corners on one line
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 25; ++j) p.push_back(daire(i * 900.0, j * 1300.0, 600, 24));
        durumlar.push_back({"circles in rows", p, 0});
    }
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const long double b = alan(d.yollar);
        if (d.beklenen > 0)
            EXPECT_NEAR(static_cast<double>(b), static_cast<double>(d.beklenen), 1.0);  // units²
        else
            EXPECT_NEAR(static_cast<double>(b / clipper_alani(d.yollar)), 1.0, 1e-4);
    }
}

// A turned lattice of touching squares, every corner shared: the rays of
// the windings pass the first budget, and Clipper would join the shared
// edges for seconds (10 s at 200 x 200). The measure goes on and its area
// is taken: the lattice's outline, exactly.
TEST(BirlesimAlani, DonukDegenKarelerOlcuyleAlinir) {
    constexpr int N = 120;
    const double c = std::cos(0.17), s_ = std::sin(0.17);
    const auto nokta = [&](int i, int j) {
        return IntPoint{static_cast<cInt>(std::llround((i * c - j * s_) * 1000)), static_cast<cInt>(std::llround((i * s_ + j * c) * 1000))};
    };
    Paths yollar;
    std::size_t n = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) yollar.push_back({nokta(i, j), nokta(i + 1, j), nokta(i + 1, j + 1), nokta(i, j + 1)}), n += 4;
    Path cevre;
    for (int i = 0; i < N; ++i) cevre.push_back(nokta(i, 0));
    for (int j = 0; j < N; ++j) cevre.push_back(nokta(N, j));
    for (int i = N; i > 0; --i) cevre.push_back(nokta(i, N));
    for (int j = N; j > 0; --j) cevre.push_back(nokta(0, j));
    const Birlesim_olcusu o = birlesim_alani(yollar, birlesim_butcesi(n));
    EXPECT_EQ(o.durum, Birlesim_olcusu::olculdu);
    EXPECT_TRUE(o.sonradan_olculdu);
    EXPECT_EQ(birlesim_yolu(o, 1), Birlesim_yolu::olcu);
    EXPECT_EQ(o.alan, std::abs(static_cast<long double>(ClipperLib::Area(cevre))));
}

// Past some hundred thousand edges the meetings are gathered, the windings
// found and the edges walked side by side: every figure the same as on
// one thread, the area to the last bit. Touching squares turned (shared
// edges, corners on corners) and squares overlapping at random (crossings
// inside edges).
TEST(BirlesimAlani, TekIpliktekiyleAyni) {
    const double c = std::cos(0.17), s_ = std::sin(0.17);
    const auto nokta = [&](int i, int j) {
        return IntPoint{static_cast<cInt>(std::llround((i * c - j * s_) * 1000)), static_cast<cInt>(std::llround((i * s_ + j * c) * 1000))};
    };
    Paths degen, rastgele;
    for (int i = 0; i < 260; ++i)
        for (int j = 0; j < 260; ++j) degen.push_back({nokta(i, j), nokta(i + 1, j), nokta(i + 1, j + 1), nokta(i, j + 1)});
    std::mt19937 u(7);
    std::uniform_int_distribution<cInt> yer(0, 2'000'000), boy(500, 12'000);
    for (int i = 0; i < 40'000; ++i) rastgele.push_back(kare(yer(u), yer(u), boy(u), boy(u)));
    for (const Paths* yollar : {&degen, &rastgele}) {
        Birlesim_olcusu tek;
        {
            paralel_dongu::Sinir bir(1);
            tek = birlesim_alani(*yollar, std::size_t{1} << 40);
        }
        const Birlesim_olcusu cok = birlesim_alani(*yollar, std::size_t{1} << 40);
        ASSERT_EQ(tek.durum, Birlesim_olcusu::olculdu);
        EXPECT_EQ(cok.durum, tek.durum);
        EXPECT_EQ(cok.alan, tek.alan);
        EXPECT_EQ(cok.kenar, tek.kenar);
        EXPECT_EQ(cok.en_cok_kenar, tek.en_cok_kenar);
        EXPECT_EQ(cok.sinirdaki_kesisme, tek.sinirdaki_kesisme);
        EXPECT_EQ(cok.kenar_icindeki_bulusma, tek.kenar_icindeki_bulusma);
        EXPECT_EQ(cok.sonradan_olculdu, tek.sonradan_olculdu);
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
