// Engine constants, angle keys and equality, region shrink and intersection,
// and the live-preview summary.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/nest_motor_temel.h"

namespace velmorak {
namespace {

// Checks the engine's basic helpers with small inputs whose exact results can be worked out by
// hand. The region tests build integer squares, pass them to the shrink or intersection call, and
// reduce the returned paths to a bounding box or a summed area, so they do not depend on the
// vertex a path starts at. Coordinates there are hundredths of a millimetre, while the shrink
// distance is given in millimetres. The angle, hull and summary tests compare returned values
// directly, and no state passes from one test to another.
TamYol kare(Tam x0, Tam y0, Tam x1, Tam y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Needs at least one path, and a point in the first: the box is seeded from that point, and at()
// throws on an empty set.
IcBolge kutusu(const TamYollar& yollar) {
    IcBolge k{yollar.at(0).at(0).X, yollar[0][0].Y, yollar[0][0].X, yollar[0][0].Y};
    for (const auto& y : yollar)
        for (const auto& p : y) {
            k.x0 = std::min(k.x0, p.X);
            k.y0 = std::min(k.y0, p.Y);
            k.x1 = std::max(k.x1, p.X);
            k.y1 = std::max(k.y1, p.Y);
        }
    return k;
}

// Areas are signed by orientation, so paths wound in opposite directions cancel in the sum.
double toplam_alan(const TamYollar& yollar) {
    double a = 0;
    for (const auto& y : yollar) a += ClipperLib::Area(y);
    return a;
}

TEST(NestMotorSabitleri, TurediklerininDegerleri) {
    EXPECT_EQ(IKINCIL_TOL, 150);
    EXPECT_EQ(UCUNCUL_KAZANC, 2000);
    EXPECT_EQ(_CAKISMA_TOLERANSI_MM, 0.55);
    EXPECT_EQ(_KARO, 25000);
    EXPECT_EQ(_ARA_ADIM, 8u);
}

TEST(AciAnahtari, Tablo) {
    // Rounding to four decimals can reach a full turn, which must wrap: 359.99996 becomes 360.0000
    // and so 0, while 359.99994 stays at 359.9999.
    const std::vector<std::pair<double, double>> tablo = {
        {0, 0},          {90, 90},           {450, 90},         {-90, 270},       {360, 0},
        {720, 0},        {-360, 0},          {90.00001, 90},    {89.99996, 90},   {359.99996, 0},
        {359.99994, 359.9999}, {-0.00001, 0}, {720.5, 0.5},     {-45.5, 314.5},   {12.34565, 12.3456},
        {0.00005, 0.0001},
    };
    for (const auto& [a, beklenen] : tablo) {
        SCOPED_TRACE(a);
        EXPECT_EQ(_aci_anahtar(a), beklenen);
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(_aci_anahtar(-0.0)));
    EXPECT_FALSE(std::signbit(_aci_anahtar(-360.0)));
    // Keys of 90 and 90.0 find one and the same entry.
    std::map<double, int> m;
    m[_aci_anahtar(90)] = 1;
    m[_aci_anahtar(90.0)] += 1;
    EXPECT_EQ(m.size(), 1u);
    // NaN compares false with every number and would break the ordering of a map keyed by angle.
    EXPECT_THROW(_aci_anahtar(std::nan("")), DegerHatasi);
}

TEST(AyniAci, Tablo) {
    struct Durum {
        double a, b;
        bool ayni;
    };
    // The difference is taken around the circle with a tolerance near 1e-6: 359.9999995 matches 0
    // across the wrap, 90.0000011 does not match 90, and opposite directions stay distinct.
    const std::vector<Durum> tablo = {
        {0, 360, true},          {10, 370, true},          {720, 0, true},          {-90, 270, true},
        {0, 180, false},         {180, 0, false},          {0, -180, false},        {90, 90.0000005, true},
        {90, 90.0000011, false}, {359.9999995, 0, true},   {0, 359.9999995, true},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(testing::Message() << d.a << " " << d.b);
        EXPECT_EQ(_ayni_aci(d.a, d.b), d.ayni);
    }
}

TEST(Kucult, KareSeritVeBos) {
    // 0.55 mm is 55 units, taken off each side: 0..1000 becomes 55..945, a side of 890.
    const TamYollar k = _kucult({kare(0, 0, 1000, 1000)}, 0.55);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(kutusu(k), (IcBolge{55, 55, 945, 945}));
    // The absolute value keeps this check independent of the result's orientation.
    EXPECT_EQ(std::fabs(toplam_alan(k)), 890.0 * 890.0);
    // The strip is 100 units wide and loses 2 × 55 = 110, so nothing is left.
    EXPECT_TRUE(_kucult({kare(0, 0, 100, 5000)}, 0.55).empty());
    EXPECT_TRUE(_kucult({}, 0.55).empty());
    // A negative distance grows the region (mitred corners stay square).
    EXPECT_EQ(kutusu(_kucult({kare(0, 0, 1000, 1000)}, -1.0)), (IcBolge{-100, -100, 1100, 1100}));
}

TEST(Kesisim, BosKesisenAyrikVeSifirDolgu) {
    const TamYollar a{kare(0, 0, 1000, 1000)};
    EXPECT_TRUE(_kesisim({}, a).empty());
    EXPECT_TRUE(_kesisim(a, {}).empty());
    // An empty side returns before Clipper: even a degenerate other side passes.
    EXPECT_TRUE(_kesisim({}, {{{0, 0}, {1, 1}}}).empty());

    const TamYollar k = _kesisim(a, {kare(500, 500, 1500, 1500)});
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(kutusu(k), (IcBolge{500, 500, 1000, 1000}));
    EXPECT_TRUE(_kesisim(a, {kare(2000, 0, 3000, 1000)}).empty());

    // Non-zero: a "hole" with the outline's orientation does not cut, and two
    // overlapping paths of one set count as their union.
    const TamYollar delikli{kare(0, 0, 1000, 1000), kare(200, 200, 800, 800)};
    // The inner square lies where the winding number is 2, which non-zero filling counts as solid;
    // even-odd filling would give 0 here.
    EXPECT_EQ(toplam_alan(_kesisim(delikli, {kare(400, 400, 600, 600)})), 200.0 * 200.0);
    const TamYollar iki{kare(0, 0, 600, 1000), kare(400, 0, 1000, 1000)};
    // The two paths measure 600,000 each and share 200,000, so counting the overlap once gives
    // 1,000,000.
    EXPECT_EQ(toplam_alan(_kesisim(iki, {kare(0, 0, 1000, 1000)})), 1000.0 * 1000.0);

    // A set without one usable path is refused.
    EXPECT_THROW(_kesisim(a, {{{0, 0}, {10, 0}, {20, 0}}}), DegerHatasi);
}

TEST(DisBukeyZarf, DogrusalVeYuvarlanmisNoktalar) {
    // The middle point of a straight run is dropped, leaving only true corners.
    EXPECT_EQ(_dis_bukey_zarf({{0, 0}, {1, 0}, {2, 0}, {2, 2}}), (Nokta_listesi{{0, 0}, {2, 0}, {2, 2}}));
    // Duplicates merge, and two distinct points come back as a two-point list in sorted order.
    EXPECT_EQ(_dis_bukey_zarf({{1, 1}, {0, 0}, {1, 1}}), (Nokta_listesi{{0, 0}, {1, 1}}));
    // Points 1e-7 apart count as one.
    EXPECT_EQ(_dis_bukey_zarf({{0.0000001, 0}, {0, 0}}).size(), 1u);
    EXPECT_EQ(_dis_bukey_zarf({{1, 1}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {1, 0}, {0, 0}}),
              (Nokta_listesi{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(LevhaOzeti, LevhalarVeCiftlerKarisik) {
    Levha a(0, 3000, 1500, {Yerlesim{2, 90, true, 12.345, 7.5}});
    Levha b(1, 1000, 500);
    // One pair holds a null second element and the other a real one; the summary must read only
    // the sheets.
    std::vector<std::pair<Levha, std::shared_ptr<int>>> ciftler{{a, nullptr}, {b, std::make_shared<int>(1)}};
    const auto o = levha_ozeti(ciftler);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].genislik, 3000);
    EXPECT_EQ(o[0].yukseklik, 1500);
    ASSERT_EQ(o[0].parcalar.size(), 1u);
    EXPECT_EQ(o[0].parcalar[0].tur, 2);
    EXPECT_EQ(o[0].parcalar[0].aci, 90);
    EXPECT_TRUE(o[0].parcalar[0].ayna);
    EXPECT_EQ(o[0].parcalar[0].x, 12.345);
    EXPECT_EQ(o[0].parcalar[0].y, 7.5);
    EXPECT_TRUE(o[1].parcalar.empty());
    // Plain sheets are accepted too, and input order is kept: a, with its single copy, is now at
    // index 1.
    EXPECT_EQ(levha_ozeti(std::vector<Levha>{b, a}).at(1).parcalar.size(), 1u);
    EXPECT_TRUE(levha_ozeti(std::vector<Levha>{}).empty());
}

}  // namespace
}  // namespace velmorak
