// Arc subdivision and fast curve flattening.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/errors.h"
#include "parts/hizli_egri.h"

namespace velmorak {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double DERECE = PI / 180.0;

dxf::Varlik varlik(const char* tur) {
    dxf::Varlik v;
    v.tur = tur;
    return v;
}

dxf::Varlik daire(double cx, double cy, double r, dxf::Vec3 ekstruzyon = {0, 0, 1}) {
    dxf::Varlik v = varlik("CIRCLE");
    v.p1 = {cx, cy, 0};
    v.yaricap = r;
    v.ekstruzyon = ekstruzyon;
    return v;
}

// Angles are in degrees here, as the callers below pass them, while _yay takes radians and a
// signed sweep instead of an end angle.
dxf::Varlik yay(double r, double bas, double son) {
    dxf::Varlik v = varlik("ARC");
    v.yaricap = r;
    v.bas_aci = bas;
    v.son_aci = son;
    return v;
}

dxf::Varlik lw(std::vector<dxf::LwKose> koseler, bool kapali) {
    dxf::Varlik v = varlik("LWPOLYLINE");
    v.lw_koseler = std::move(koseler);
    v.kapali = kapali;
    return v;
}

// Pins the chord count per arc. The rows fit a step of 2·acos(1 - tol/r): for r = 10 and tol =
// 0.025 that is about 0.1414 rad, so a quarter turn needs 11.1 steps, rounded up to 12. A zero
// angle still yields one chord, and a zero or tiny radius still splits a quarter turn in two.
TEST(AdimSayisiTest, Tablo) {
    struct Durum {
        double r, aci, tol;
        long beklenen;
    };
    const Durum durumlar[] = {
        {10, 0, 0.025, 1},          {0, PI / 2, 0.0, 2},        {0, PI / 2, 0.5, 2},
        {10, PI / 2, 0.0, 15708},   {0.02, PI / 2, 0.025, 2},   {0.5, PI / 2, 0.025, 3},
        {1, PI / 2, 0.025, 4},      {5, PI / 2, 0.025, 8},      {10, PI / 2, 0.025, 12},
        {100, PI / 2, 0.025, 36},   {1000, PI / 2, 0.025, 112},
        // Large radii keep the tolerance: the chords get more, not coarser,
        // down to the 0.0001 rad step (a quarter turn: 15,708 at most).
        {5000, PI / 2, 0.025, 249}, {5400, PI / 2, 0.025, 259}, {1e5, PI / 2, 0.025, 1111},
        {5e7, 2 * PI, 0.025, 62832}, {1e300, PI, 0.025, 31416},
    };
    for (const auto& d : durumlar) EXPECT_EQ(_adim_sayisi(d.r, d.aci, d.tol), d.beklenen) << d.r << " " << d.tol;
    // A NaN tolerance falls back to the smallest step, the same count as tolerance 0 (1.5708 /
    // 0.0001 rounded up), whereas a NaN angle has no usable count and throws.
    EXPECT_EQ(_adim_sayisi(10, PI / 2, std::nan("")), 15708);
    EXPECT_THROW(_adim_sayisi(10, std::nan(""), 0.025), DegerHatasi);
}

TEST(YayTest, KirilmaAcilariVeSayilar) {
    // Full turn counter-clockwise: every quarter point is a vertex.
    const Nokta_listesi tam = _yay(1, 2, 10, 0, _TAM, 0.025);
    EXPECT_EQ(tam.size(), 49u);
    // Four quarters of 12 chords give 49 points, so each multiple of 12 must land on an axis;
    // integer division turns the index back into its quarter.
    for (std::size_t i : {0u, 12u, 24u, 36u, 48u}) {
        const double a = static_cast<double>(i / 12) * PI / 2;
        EXPECT_NEAR(tam[i].x, 1 + 10 * std::cos(a), 1e-12);
        EXPECT_NEAR(tam[i].y, 2 + 10 * std::sin(a), 1e-12);
    }
    const Nokta_listesi saat = _yay(0, 0, 10, 0, -_TAM, 0.025);
    EXPECT_NEAR(saat[12].x, 0, 1e-12);
    EXPECT_NEAR(saat[12].y, -10, 1e-12);

    // The fifth argument is the sweep, not the end angle: 350° plus 20° crosses 0°, where the arc
    // is broken. Each 10° half needs two chords, giving 2 + 2 + 1 points.
    EXPECT_EQ(_yay(0, 0, 10, 350 * DERECE, 20 * DERECE, 0.025).size(), 5u);
    EXPECT_EQ(_yay(0, 0, 10, 0, PI / 2, 0.025).size(), 13u);
    // The last argument set to false leaves one end point out, so 12 chords give 12 points.
    EXPECT_EQ(_yay(0, 0, 10, 0, PI / 2, 0.025, false).size(), 12u);
    const Nokta_listesi sifir = _yay(0, 0, 10, 1, 0, 0.025);
    ASSERT_EQ(sifir.size(), 2u);
    EXPECT_EQ(sifir[0], sifir[1]);
    EXPECT_EQ(_yay(0, 0, 10, 1, 0, 0.025, false).size(), 1u);
    // A start just below a quarter angle does not make it a separate break.
    EXPECT_EQ(_yay(0, 0, 10, PI / 2 - 1e-12, PI / 2, 0.025).size(), 13u);
}

TEST(AynaTest, Ekstruzyon) {
    EXPECT_EQ(_ayna(daire(0, 0, 1)), 1);
    EXPECT_EQ(_ayna(daire(0, 0, 1, {0, 0, -1})), -1);
    // Even a slight tilt gives no mirror sign at all; only the two vertical directions tested
    // above have one.
    EXPECT_EQ(_ayna(daire(0, 0, 1, {0.00001, 0, 1})), std::nullopt);
}

TEST(NoktalarTest, CizgiVeDaire) {
    dxf::Varlik cizgi = varlik("LINE");
    cizgi.p1 = {1, 2, 3};
    cizgi.p2 = {4, 5, 6};
    cizgi.ekstruzyon = {0, 0, -1};
    auto c = noktalar(cizgi, 0.05);
    ASSERT_TRUE(c);
    // A line's end points are taken as they stand: the downward extrusion does not negate x,
    // unlike for the circle below, and z is dropped.
    EXPECT_EQ((*c)[0].pts, (Nokta_listesi{{1, 2}, {4, 5}}));
    EXPECT_FALSE((*c)[0].kapali);

    auto d = noktalar(daire(0, 0, 10), 0.05);
    ASSERT_TRUE(d);
    const auto& p = (*d)[0].pts;
    // The count equals the 0.025 row of the table, four times 12 chords plus one, though 0.05 is
    // passed in: the chords are held to half the given tolerance.
    ASSERT_EQ(p.size(), 49u);
    EXPECT_TRUE((*d)[0].kapali);
    EXPECT_EQ(p.front(), (Nokta{10, 0}));
    EXPECT_NEAR(p[1].x, 9.9144, 1e-4);
    // The second point lies at -7.5°, so an unmirrored circle runs clockwise. Mirroring negates x,
    // which moves the start to (-10, 0) and reverses the turn.
    EXPECT_NEAR(p[1].y, -1.3053, 1e-4);
    EXPECT_EQ(p.back(), p.front());

    auto ayna = noktalar(daire(0, 0, 10, {0, 0, -1}), 0.05);
    EXPECT_EQ((*ayna)[0].pts.front(), (Nokta{-10, 0}));
    EXPECT_GT(alan_hesapla((*ayna)[0].pts), 0) << "counter-clockwise in the world";
    EXPECT_LT(alan_hesapla(p), 0);
}

TEST(NoktalarTest, YaylarVeReddedilenler) {
    auto a = noktalar(yay(10, 350, 10), 0.05);
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)[0].pts.size(), 5u);
    EXPECT_FALSE((*a)[0].kapali);
    EXPECT_NEAR((*a)[0].pts[2].x, 10, 1e-12);  // passes 0 degrees
    EXPECT_TRUE(noktalar(yay(10, 10, 350), 0.05));

    // Equal angles, or angles a full turn apart, are refused rather than read as a whole circle.
    // Refusal is an empty result, not an exception.
    std::vector<dxf::Varlik> reddedilen = {yay(10, 90, 90), yay(10, 0, 360), yay(0, 0, 90),
                                           daire(0, 0, 0), daire(0, 0, -1),
                                           daire(0, 0, 1, {0, 0.00001, 1}), lw({}, false),
                                           varlik("ELLIPSE"), varlik("SPLINE"), varlik("POLYLINE")};
    for (const auto& v : reddedilen) EXPECT_FALSE(noktalar(v, 0.05)) << v.tur;
    // A transform that block expansion could not fold in: the general path.
    dxf::Varlik donusumlu = daire(0, 0, 5);
    donusumlu.ek_donusum = dxf::Matris44::olcekleme(2, 1);
    EXPECT_FALSE(noktalar(donusumlu, 0.05));
}

TEST(NoktalarTest, Lwpolyline) {
    auto kare = noktalar(lw({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), 0.05);
    ASSERT_TRUE(kare);
    EXPECT_EQ((*kare)[0].pts.size(), 5u);
    EXPECT_EQ((*kare)[0].pts.back(), (Nokta{0, 0}));
    EXPECT_TRUE((*kare)[0].kapali);

    auto tek = noktalar(lw({{3, 4}}, true), 0.05);
    // A single vertex is not repeated to close the path, even with the closed flag set.
    EXPECT_EQ((*tek)[0].pts, (Nokta_listesi{{3, 4}}));

    dxf::LwKose b{0, 0};
    // Bulge is the tangent of a quarter of the arc's angle, so 1 is a half turn. Over a 10 mm
    // chord the radius is 5, with 8 chords per quarter: 17 points, the middle one at index 8. A
    // positive bulge turns counter-clockwise, which takes this arc below the chord.
    b.bulge = 1;
    auto yarim = noktalar(lw({b, {10, 0}}, false), 0.05);
    const auto& p = (*yarim)[0].pts;
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p.back(), (Nokta{10, 0}));
    EXPECT_NEAR(p[8].x, 5, 1e-12);
    EXPECT_NEAR(p[8].y, -5, 1e-12);
    b.bulge = -1;
    EXPECT_NEAR((*noktalar(lw({b, {10, 0}}, false), 0.05))[0].pts[8].y, 5, 1e-12);

    // The closing segment uses the last vertex's bulge; an open one ignores it.
    dxf::LwKose son{10, 0};
    son.bulge = 1;
    EXPECT_EQ((*noktalar(lw({{0, 0}, son}, false), 0.05))[0].pts.size(), 2u);
    EXPECT_GT((*noktalar(lw({{0, 0}, son}, true), 0.05))[0].pts.size(), 10u);

    dxf::LwKose cakisik{1, 1};
    cakisik.bulge = 0.5;
    // Coincident vertices leave no chord to derive a radius from, so the bulge is ignored and both
    // points are kept.
    EXPECT_EQ((*noktalar(lw({cakisik, {1, 1}}, false), 0.05))[0].pts, (Nokta_listesi{{1, 1}, {1, 1}}));
    // Huge bulged segments: each is bounded to 31,416 chords (a half turn at
    // the smallest step), and a polyline of ten thousand of them is refused
    // with a clear error.
    std::vector<dxf::LwKose> dev;
    for (int i = 0; i < 2; ++i) {
        dxf::LwKose k{i % 2 ? 1e9 : 0.0, 0};
        k.bulge = 1;
        dev.push_back(k);
    }
    EXPECT_EQ((*noktalar(lw(dev, false), 0.05))[0].pts.size(), 31417u);
    dev.clear();
    for (int i = 0; i < 10000; ++i) {
        dxf::LwKose k{i % 2 ? 1e9 : 0.0, 0};
        k.bulge = 1;
        dev.push_back(k);
    }
    // 9,999 open segments of 31,416 chords would come to about 314 million points.
    EXPECT_THROW(noktalar(lw(dev, false), 0.05), DegerHatasi);
    dxf::LwKose kucuk{0, 0};
    // Over 5 mm this bulge rises only 2.5e-13 mm while its radius would be about 1.25e13, so the
    // result is just the straight edge's two ends.
    kucuk.bulge = 1e-13;
    EXPECT_EQ((*noktalar(lw({kucuk, {5, 0}}, false), 0.05))[0].pts.size(), 2u);
}

}  // namespace
}  // namespace velmorak
