// Part record and polygon helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/errors.h"
#include "parts/dxf_parca.h"

namespace velmorak {
namespace {

// Listed counter-clockwise, so its signed area is positive; the tests pass it through ters to get
// the clockwise case.
const Nokta_listesi KARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Takes the list by value, so reversing it leaves the caller's points, including the shared KARE,
// unchanged.
Nokta_listesi ters(Nokta_listesi v) {
    std::reverse(v.begin(), v.end());
    return v;
}

TEST(PoligonTest, AlanVeCevre) {
    EXPECT_DOUBLE_EQ(alan_hesapla(KARE), 100.0);
    EXPECT_DOUBLE_EQ(alan_hesapla(ters(KARE)), -100.0);
    EXPECT_DOUBLE_EQ(cevre(KARE), 40.0);
    // With false the closing edge from (0,10) back to (0,0) is left out: three sides of 10 give
    // 30.
    EXPECT_DOUBLE_EQ(cevre(KARE, false), 30.0);
    for (const Nokta_listesi& bos : {Nokta_listesi{{0, 0}, {1, 1}, {2, 2}},
                                     Nokta_listesi{{0, 0}, {3, 4}}, Nokta_listesi{{1, 1}},
                                     Nokta_listesi{}})
        EXPECT_EQ(alan_hesapla(bos), 0.0);
    // Two points closed: the segment counts once; repeating the first point
    // makes a third point and so the closing edge.
    EXPECT_DOUBLE_EQ(cevre({{0, 0}, {3, 4}}, true), 5.0);
    EXPECT_DOUBLE_EQ(cevre({{0, 0}, {3, 4}, {0, 0}}, true), 10.0);
    EXPECT_EQ(cevre({{1, 1}}), 0.0);
    EXPECT_EQ(cevre({}), 0.0);
}

// Long outlines: the perimeter's edges measured side by side and the area
// of a list seen through a rounding are the one-by-one sums to the last
// bit, near the origin and far from it.
TEST(PoligonTest, UzunKonturToplamlariSiraylaAyni) {
    // The fixed seed gives the same points on every run, so a mismatch in the last bit can be
    // reproduced.
    std::mt19937_64 u(9);
    std::uniform_real_distribution<double> d(-1000.0, 1000.0);
    for (const double uzak : {0.0, 3e6}) {
        Nokta_listesi c(300'001);
        for (Nokta& n : c) n = {uzak + d(u), d(u)};
        double beklenen = 0.0;
        // Floating-point addition depends on order, so this plain loop sets the reference order,
        // and EXPECT_EQ then accepts no tolerance.
        for (std::size_t i = 0; i + 1 < c.size(); ++i) beklenen += std::hypot(c[i + 1].x - c[i].x, c[i + 1].y - c[i].y);
        EXPECT_EQ(beklenen, cevre(c, false));
        // The closing edge is added last, after all the open edges; adding it earlier could change
        // the last bit.
        EXPECT_EQ(beklenen + std::hypot(c[0].x - c.back().x, c[0].y - c.back().y), cevre(c));
        // The shoelace sums one by one (from the first point when it lies
        // far from the origin).
        Nokta_listesi y;
        // Multiples of 1/8 are exact in a double at these sizes. The lambda below must round the
        // same way, or the two areas would differ.
        for (const Nokta& n : c) y.push_back({std::round(n.x * 8) / 8, std::round(n.y * 8) / 8});
        double a = 0.0;
        if (uzak == 0.0) {
            for (std::size_t i = 0; i < y.size(); ++i) {
                const Nokta& p = y[i];
                const Nokta& q = y[(i + 1) % y.size()];
                a += p.x * q.y - q.x * p.y;
            }
        } else {
            // Measured from y[0], the terms that touch the first point are zero, so the loop runs
            // from 1 to the last pair. The subtraction also shrinks x from about 3e6 to at most
            // about 2000 before multiplying.
            for (std::size_t i = 1; i + 1 < y.size(); ++i)
                a += (y[i].x - y[0].x) * (y[i + 1].y - y[0].y) - (y[i + 1].x - y[0].x) * (y[i].y - y[0].y);
        }
        EXPECT_EQ(a / 2.0, alan_hesapla(y));
        EXPECT_EQ(a / 2.0, alan_hesapla_ile(c.size(), [&](std::size_t i) {
                      return Nokta{std::round(c[i].x * 8) / 8, std::round(c[i].y * 8) / 8};
                  }));
    }
}

TEST(PoligonTest, NoktaIcindeMiKenarKurallari) {
    struct Durum {
        Nokta p;
        bool beklenen;
    };
    // Left and bottom edges count as inside, right and top edges as outside. A point on the border
    // of two abutting squares, such as (10,5), thus belongs to just one of them.
    const Durum durumlar[] = {
        {{5, 5}, true},    {{0, 5}, true},     {{5, 0}, true},   {{0, 0}, true},
        {{10, 5}, false},  {{5, 10}, false},   {{10, 0}, false}, {{10, 10}, false},
        {{0, 10}, false},  {{-1, 5}, false},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(nokta_icinde_mi(d.p, KARE), d.beklenen) << d.p.x << "," << d.p.y;
        EXPECT_EQ(nokta_icinde_mi(d.p, ters(KARE)), d.beklenen) << "ters " << d.p.x << "," << d.p.y;
    }
    EXPECT_FALSE(nokta_icinde_mi({5, 5}, {}));
    // Two points enclose nothing, even when the test point is level with the middle of the
    // segment.
    EXPECT_FALSE(nokta_icinde_mi({-1, 5}, {{0, 0}, {0, 10}}));
}

TEST(PoligonTest, IcNokta) {
    const Nokta a = _ic_nokta(KARE);
    // The midpoint of the first edge, (5,0), moved 0.001 into the shape.
    EXPECT_DOUBLE_EQ(a.x, 5.0);
    EXPECT_DOUBLE_EQ(a.y, 0.001);
    // Same square clockwise: the first edge is now the left one, and the step must still go
    // inward, from (0,5) to (0.001,5).
    const Nokta b = _ic_nokta({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_DOUBLE_EQ(b.x, 0.001);
    EXPECT_DOUBLE_EQ(b.y, 5.0);
    // The first edge's candidate leaves the thin strip; the second edge wins.
    const Nokta c = _ic_nokta({{0, 0}, {10, 0}, {10, 0.0005}, {0, 0.0005}});
    EXPECT_DOUBLE_EQ(c.x, 9.999);
    EXPECT_DOUBLE_EQ(c.y, 0.00025);
    // When no edge yields an inside point, the first vertex is returned; an empty list has none,
    // hence the throw below.
    EXPECT_EQ(_ic_nokta({{0, 0}, {10, 0}}), (Nokta{0, 0}));
    EXPECT_EQ(_ic_nokta({{1, 1}, {1, 1.0000001}, {1.0000001, 1}}), (Nokta{1, 1}));
    EXPECT_THROW(_ic_nokta({}), DegerHatasi);
}

Parca ornek_parca(Nokta_listesi dis, Nokta_listesi delik) {
    return Parca("p", "", std::move(dis), {std::move(delik)}, {{{20, 20}, {40, 20}}}, {}, {0, 0});
}

TEST(ParcaTest, TuretilenDegerler) {
    const Nokta_listesi dis = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const Nokta_listesi delik = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    Nokta_listesi dis_tekrar = dis;
    dis_tekrar.push_back(dis.front());
    for (const Parca& p : {ornek_parca(dis, delik), ornek_parca(ters(dis), delik),
                           ornek_parca(dis_tekrar, ters(delik))}) {
        EXPECT_DOUBLE_EQ(p.genislik, 100.0);
        EXPECT_DOUBLE_EQ(p.yukseklik, 50.0);
        // Outline minus hole, 5000 - 100, whatever the direction of either list.
        EXPECT_DOUBLE_EQ(p.alan, 4900.0);
        EXPECT_DOUBLE_EQ(p.kesim_uzunlugu_mm, 360.0);
        // One pierce each for the outline, the hole and the open line.
        EXPECT_EQ(p.delme_sayisi, 3);
        EXPECT_EQ(p.adet, 1);
    }
    const Parca yalin("y", "a.dxf", dis, {}, {}, {}, {1.5, 2.5});
    EXPECT_EQ(yalin.delme_sayisi, 1);
    EXPECT_DOUBLE_EQ(yalin.alan, 5000.0);
    EXPECT_EQ(yalin.ofset, (Nokta{1.5, 2.5}));
    EXPECT_FALSE(yalin.birim_carpani.has_value());
}

TEST(ParcaTest, UcDurumlar) {
    const Parca tek("t", "", {{3, 4}}, {}, {}, {}, {0, 0});
    EXPECT_EQ(tek.genislik, 0.0);
    EXPECT_EQ(tek.yukseklik, 0.0);
    EXPECT_EQ(tek.alan, 0.0);
    EXPECT_EQ(tek.kesim_uzunlugu_mm, 0.0);
    EXPECT_EQ(tek.delme_sayisi, 1);
    const Parca iki("i", "", {{0, 0}, {3, 4}}, {}, {}, {}, {0, 0});
    EXPECT_DOUBLE_EQ(iki.kesim_uzunlugu_mm, 5.0);
    // An open line beyond the outline adds length and a pierce, not size.
    const Parca tasan("t", "", KARE, {}, {{{5, 5}, {50, 5}}}, {}, {0, 0});
    EXPECT_DOUBLE_EQ(tasan.genislik, 10.0);
    // 40 around the square plus the 45 long open line.
    EXPECT_DOUBLE_EQ(tasan.kesim_uzunlugu_mm, 85.0);
    EXPECT_EQ(tasan.delme_sayisi, 2);
    // A single point is accepted as an outline, an empty one is not.
    EXPECT_THROW(Parca("b", "", {}, {}, {}, {}, {0, 0}), DegerHatasi);
}

TEST(ParcaTest, Metin) {
    Parca p("flans", "", {{0, 0}, {99.96, 0}, {99.96, 20.04}}, {}, {}, {}, {0, 0});
    p.adet = 7;
    // Sizes are printed to one decimal, so 99.96 becomes 100.0 and 20.04 becomes 20.0.
    EXPECT_EQ(parca_metni(p), "<Parca flans 100.0x20.0 x7>");
}

}  // namespace
}  // namespace velmorak
