// Common-edge pairing on small hand-made shapes: straight edges, the
// clearance and fill measures, the best pairing (rectangles, two right
// triangles making a rectangle, a trapezoid pair, no pair for a circle), the
// pair outline and the contour remainder off shared lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/errors.h"
#include "engine/ortak_kenar.h"

namespace velmorak {
namespace {

using namespace ortak_kenar;

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Nokta_listesi cokgen(int n, double r) {
    Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

std::array<double, 4> kutu(const std::vector<const Nokta_listesi*>& n) {
    std::array<double, 4> k{1e300, 1e300, -1e300, -1e300};
    for (const Nokta_listesi* l : n)
        for (Nokta q : *l) k = {std::min(k[0], q.x), std::min(k[1], q.y), std::max(k[2], q.x), std::max(k[3], q.y)};
    return k;
}

TEST(OrtakKenar, DuzKenarlar) {
    struct Durum {
        const char* ad;
        Nokta_listesi poligon;
        std::vector<Kenar> beklenen;
    };
    const Durum durumlar[] = {
        {"kare", kare(0, 0, 100, 100), {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}}},
        {"bolunmus", {{0, 0}, {30, 0}, {60, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}}},
        {"ortadan", {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         {{{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}, {{0, 0}, {100, 0}}}},
        {"0.04", {{0, 0}, {50, 0.04}, {100, 0}, {100, 100}, {0, 100}},
         {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}}},
        {"0.06", {{0, 0}, {50, 0.06}, {100, 0}, {100, 100}, {0, 100}},
         {{{0, 0}, {50, 0.06}}, {{50, 0.06}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}}},
        {"dogru", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{{0, 0}, {30, 0}}, {{30, 0}, {0, 0}}}},
        {"iki nokta", {{0, 0}, {500, 0}}, {}},
        {"daire", cokgen(45, 20), {}},
        {"tekrar", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         {{{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}, {{0, 0}, {100, 0}}}},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(duz_kenarlar(d.poligon, 10.0), d.beklenen) << d.ad;
    EXPECT_EQ(duz_kenarlar(cokgen(173, 300), 10.0).size(), 173u);
    EXPECT_EQ(duz_kenarlar(kare(0, 0, 10, 9.99), 10.0).size(), 2u);  // 9.99 mm sides drop out

    EXPECT_DOUBLE_EQ(_nokta_dogru_uzakligi({200, 5}, {0, 0}, {100, 0}), 5.0);
    EXPECT_DOUBLE_EQ(_nokta_dogru_uzakligi({3, 4}, {0, 0}, {0, 0}), 5.0);
    EXPECT_EQ(ccw({{0, 0}, {0, 100}, {100, 100}, {100, 0}}), (Nokta_listesi{{100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    // Halves to even at mm × 1000.
    const ClipperLib::Path p = _int({{0.0025, 0.0035}, {-0.0025, 1.0}});
    EXPECT_EQ(p[0].X, 2);
    EXPECT_EQ(p[0].Y, 4);
    EXPECT_EQ(p[1].X, -2);
}

TEST(OrtakKenar, AciklikVeDoluluk) {
    // Two 10 mm squares side by side, g = 0.2: overlap of the grown square
    // 0 / 0.3 / 0.8 mm². Any overlap past rounding is a beam in a partner.
    const Nokta_listesi a = kare(0, 0, 10, 10);
    EXPECT_TRUE(_cakisma_yok(a, kare(10.2, 0, 20.2, 10), 0.2));
    EXPECT_FALSE(_cakisma_yok(a, kare(10.15, 0, 20.15, 10), 0.2));
    EXPECT_FALSE(_cakisma_yok(a, kare(10.1, 0, 20.1, 10), 0.2));
    // A point 0.06 mm from a partner's notch edge (a star's point paired in
    // its partner's notch), a sliver of overlap: refused. The same point
    // 0.2 clear, the partner beyond its mitre, keeps.
    const Nokta_listesi uc{{0, 0}, {5, 0}, {5, 20}};
    EXPECT_FALSE(_cakisma_yok(uc, {{5.2, 0}, {15, 0}, {15, 30}, {0, 30}, {0, 20.06}, {5.2, 20.06}}, 0.2));
    EXPECT_TRUE(_cakisma_yok(uc, {{5.2, 0}, {15, 0}, {15, 30}, {0, 30}, {0, 20.2}, {5.2, 20.2}}, 0.2));
    EXPECT_TRUE(_cakisma_yok(a, kare(10, 0, 20, 10), 0.0));  // touching at g = 0

    Nokta_listesi dikd = kare(0, 0, 10, 5);
    dikd.push_back({5, 2.5});
    EXPECT_DOUBLE_EQ(_zarf_alani(dikd), 50.0);
    EXPECT_DOUBLE_EQ(_zarf_alani({{0, 0}, {1, 1}, {2, 2}}), 0.0);
    EXPECT_DOUBLE_EQ(_zarf_alani({{0, 0}, {0.00001, 0}, {0.00002, 0}, {5, 5}}), 0.0);
    EXPECT_DOUBLE_EQ(_kutu_alani({{3, 4}}), 0.0);
    EXPECT_THROW(_kutu_alani({}), DegerHatasi);
}

TEST(OrtakKenar, DikdortgenlerKisaKenardanEslesir) {
    const std::optional<Eslesme> e = en_iyi_eslesme(kare(0, 0, 100, 50), {0, 180}, kare(0, 0, 100, 50), {0, 180}, 1.0,
                                                     10.0, true);
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->uzunluk, 50.0);
    EXPECT_EQ(e->puan, (std::array<double, 3>{1.0, 1.0, 50.0}));
    const auto k = kutu({&e->dis_a, &e->dis_b});
    EXPECT_NEAR(k[0], 0, 1e-9);
    EXPECT_NEAR(k[1], 0, 1e-9);
    EXPECT_NEAR(k[2], 201, 1e-9);
    EXPECT_NEAR(k[3], 50, 1e-9);
    // The shared line lies in the middle of the gap.
    EXPECT_NEAR(e->ortak.first.x, 100.5, 1e-9);
    EXPECT_NEAR(e->ortak.second.x, 100.5, 1e-9);

    // The pair outline: one 201 × 50 rectangle with four corners.
    const Nokta_listesi d = blok_dis(*e);
    EXPECT_EQ(d.size(), 4u);
    EXPECT_NEAR(_alan(d), 201.0 * 50.0, 1e-6);

    // Clockwise input gives the same.
    const Nokta_listesi cw{{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    const auto e2 = en_iyi_eslesme(cw, {0, 180}, cw, {0, 180}, 1.0, 10.0, true);
    ASSERT_TRUE(e2);
    EXPECT_EQ(e2->puan, e->puan);
}

TEST(OrtakKenar, IkiDikUcgenDikdortgenOlur) {
    const Nokta_listesi ucgen{{0, 0}, {100, 0}, {0, 50}};
    // Gap 0: the pair is exactly the 100 × 50 rectangle.
    std::optional<Eslesme> e = en_iyi_eslesme(ucgen, {0, 180}, ucgen, {0, 180}, 0.0, 10.0, true);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->uzunluk, std::hypot(100, 50), 1e-9);
    EXPECT_EQ(e->puan[0], 1.0);
    // Cleaning at 0.05 mm may take a corner's spike of the strip instead of the corner.
    const Nokta_listesi d = blok_dis(*e);
    ASSERT_EQ(d.size(), 4u);
    const auto k = kutu({&d});
    EXPECT_NEAR(k[2] - k[0], 100, 0.02);
    EXPECT_NEAR(k[3] - k[1], 50, 0.02);
    EXPECT_NEAR(_alan(d), 5000, 2.0);

    // At the cut width the hypotenuses face each other 0.2 mm apart and the
    // outline is that rectangle grown by the gap's offset.
    e = en_iyi_eslesme(ucgen, {0, 180}, ucgen, {0, 180}, 0.2, 10.0, true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->puan[0], 1.0);
    const double nx = 50 / std::hypot(100, 50), ny = 100 / std::hypot(100, 50);
    const Nokta_listesi d2 = blok_dis(*e);
    const auto k2 = kutu({&d2});
    EXPECT_NEAR(k2[2] - k2[0], 100 + 0.2 * nx, 2e-3);
    EXPECT_NEAR(k2[3] - k2[1], 50 + 0.2 * ny, 2e-3);
    EXPECT_NEAR(_alan(d2), (100 + 0.2 * nx) * (50 + 0.2 * ny), 0.1);
    // The two parts keep the gap everywhere: their outlines never overlap.
    EXPECT_TRUE(_cakisma_yok(e->dis_a, e->dis_b, 0.2));
}

TEST(OrtakKenar, YamukCiftiVeDaireyeEsYok) {
    // A right trapezoid with its 180° twin along the slanted side: a 160 × 40 rectangle.
    const Nokta_listesi yamuk{{0, 0}, {100, 0}, {60, 40}, {0, 40}};
    const std::optional<Eslesme> e = en_iyi_eslesme(yamuk, {0, 180}, yamuk, {0, 180}, 0.0, 10.0, true);
    ASSERT_TRUE(e);
    EXPECT_NE(std::fmod(std::fabs(e->aci_a - e->aci_b), 360.0), 0.0);
    const Nokta_listesi d = blok_dis(*e);
    const auto k = kutu({&d});
    EXPECT_NEAR(k[2] - k[0], 160, 1e-3);
    EXPECT_NEAR(k[3] - k[1], 40, 1e-3);
    EXPECT_EQ(d.size(), 4u);

    EXPECT_FALSE(en_iyi_eslesme(cokgen(45, 20), {0, 90, 180, 270}, cokgen(45, 20), {0, 90, 180, 270}, 0.2, 10.0, true));
    // Only short edges: no pairing.
    EXPECT_FALSE(en_iyi_eslesme(kare(0, 0, 8, 8), {0}, kare(0, 0, 8, 8), {0}, 0.2, 10.0, true));
    EXPECT_THROW(en_iyi_eslesme(yamuk, {0}, yamuk, {0}, 0.2, 0.0), DegerHatasi);
}

TEST(OrtakKenar, BlokDisSifirUzunluktaHataVerir) {
    Eslesme e;
    e.dis_a = kare(0, 0, 10, 10);
    e.dis_b = kare(10.2, 0, 20.2, 10);
    e.ortak = {{10.1, 5}, {10.1, 5}};
    e.g = 0.2;
    EXPECT_THROW(blok_dis(e), DegerHatasi);
    // A strip over part of the edge only: the gap stays open beside it.
    e.ortak = {{10.1, 0}, {10.1, 5}};
    const Nokta_listesi d = blok_dis(e);
    EXPECT_NEAR(_alan(d), 200 + 0.22 * 5 - 2 * 0.01 * 5, 0.01);
    EXPECT_GT(_alan(d), 0);
}

TEST(OrtakKenar, KalanYollar) {
    const Nokta_listesi kare100 = kare(0, 0, 100, 100);
    const Nokta_listesi beklenen{{70, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {30, 0}};
    EXPECT_EQ(kalan_yollar(kare100, {{{30, 0}, {70, 0}}}, 0.05), std::vector<Nokta_listesi>{beklenen});
    EXPECT_EQ(kalan_yollar(kare100, {{{70, 0}, {30, 0}}}, 0.05), std::vector<Nokta_listesi>{beklenen});
    // No shared line: the whole ring, closed on its first point.
    const auto hepsi = kalan_yollar(kare100, {}, 0.05);
    ASSERT_EQ(hepsi.size(), 1u);
    EXPECT_EQ(hepsi[0].size(), 5u);
    // Parallel but farther than tol, or beyond the segment: nothing covered.
    EXPECT_EQ(kalan_yollar(kare100, {{{0, 0.2}, {100, 0.2}}}, 0.05), hepsi);
    EXPECT_EQ(kalan_yollar(kare100, {{{120, 0}, {150, 0}}}, 0.05), hepsi);
    EXPECT_EQ(kalan_yollar(kare100, {{{50, 0}, {50, 0}}}, 0.05), hepsi);
    // Clamped to the segment: (-50, 0)-(30, 0) covers 0..30.
    const auto kirp = kalan_yollar(kare100, {{{-50, 0}, {30, 0}}}, 0.05);
    ASSERT_EQ(kirp.size(), 1u);
    EXPECT_EQ(kirp[0].front(), (Nokta{30, 0}));
    EXPECT_EQ(kirp[0].back(), (Nokta{0, 0}));
    // Every side shared: nothing left.
    EXPECT_TRUE(kalan_yollar(kare100, {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{0, 100}, {0, 0}}}, 0.05)
                    .empty());
    // Two lines with a gap of 0.04 mm between them: the sliver is dropped.
    EXPECT_EQ(kalan_yollar(kare100, {{{0, 0}, {50, 0}}, {{50.04, 0}, {100, 0}}}, 0.05).size(), 1u);
    EXPECT_TRUE(kalan_yollar({{0, 0}}, {}, 0.05).empty());
}

}  // namespace
}  // namespace velmorak
