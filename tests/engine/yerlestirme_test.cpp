// Integer path kit, polygon primitives, placement shapes, convex
// decomposition and the exact convex Minkowski sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "engine/yerlestirme.h"

namespace velmorak {
namespace {

using NL = Nokta_listesi;

// Counter-clockwise from the lower left corner for ordered arguments. Tests that need a hole or a
// clockwise path reverse the result.
TamYol kare(Tam x0, Tam y0, Tam x1, Tam y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Comparing text fixes the start vertex and the direction as well as the shape, and shows whole
// paths when a test fails.
std::string metin(const TamYol& y) {
    std::string s;
    for (const auto& p : y) s += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    return s;
}

// std::to_string prints six decimals, so smaller differences do not show; tests that need exact
// values compare the points themselves.
std::string metin(const NL& y) {
    std::string s;
    for (const auto& p : y) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// ------------------------------------------------------------ path kit

TEST(YolKiti, TamsayiYarimlarCifte) {
    // Halves go to the even neighbour: 12.5 becomes 12, 13.5 becomes 14, 0.5 becomes 0 and 1.5
    // becomes 2. The 1.005 ends as 100 because its product with 100 is just under 100.5.
    const NL girdi{{0.125, -0.125}, {0.135, 0.005}, {0.015, 1.005}, {3, 0}};
    EXPECT_EQ(metin(_tamsayi(girdi)), "(12,-12)(14,0)(2,100)(300,0)");
    EXPECT_THROW(_tamsayi({{std::nan(""), 0}}), DegerHatasi);
    // 1e12 mm would be 1e14 units, which a 64-bit integer could hold, so the accepted range is
    // narrower than the integer type.
    EXPECT_THROW(_tamsayi({{1e12, 0}}), DegerHatasi);
}

TEST(YolKiti, KaydirVeDondur) {
    EXPECT_TRUE(_kaydir({}, 3, 4).empty());
    EXPECT_EQ(_kaydir({kare(0, 0, 1, 1)}, 0, 0), TamYollar{kare(0, 0, 1, 1)});

    struct Durum { double aci; TamNokta beklenen; };
    // Quarter turns must be exact and angles are taken modulo 360: 450 acts as 90 and -90 as 270.
    // At 90 degrees (x, y) becomes (-y, x), so (10, 20) gives (-20, 10).
    for (const Durum& d : {Durum{90, {-20, 10}}, {180, {-10, -20}}, {270, {20, -10}}, {-90, {20, -10}},
                           {450, {-20, 10}}, {90.0, {-20, 10}}, {0, {10, 20}}, {360, {10, 20}}}) {
        EXPECT_EQ(_dondur_tam({{{10, 20}}}, d.aci)[0][0], d.beklenen) << d.aci;
    }
    // Other angles round each coordinate on its own: 70.7 becomes 71, 2.12 becomes 2, and (1, 1)
    // turns to (0, 1.41), stored as (0, 1).
    const TamYollar yarim = _dondur_tam({{{1000, 0}, {100, 0}, {3, 0}, {1, 1}}}, 45);
    EXPECT_EQ(metin(yarim[0]), "(707,707)(71,71)(2,2)(0,1)");
    EXPECT_THROW(_dondur_tam({{{1, 1}}}, std::nan("")), DegerHatasi);
}

TEST(YolKiti, PoligonIcNoktasi) {
    // The expected point is the middle of the first edge moved two units inwards, whichever way
    // the path runs: (500, 0) gives (500, 2), and on the clockwise square (0, 500) gives (2, 500).
    // Where two units would leave the polygon, as at height 1, the first vertex is returned
    // instead, so the answer is not strictly inside for such slivers.
    EXPECT_EQ(_poligon_ic_noktasi(kare(0, 0, 1000, 1000)), TamNokta(500, 2));
    EXPECT_EQ(_poligon_ic_noktasi({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}), TamNokta(2, 500));
    EXPECT_EQ(_poligon_ic_noktasi(kare(0, 0, 1000, 3)), TamNokta(500, 2));
    EXPECT_EQ(_poligon_ic_noktasi(kare(0, 0, 1000, 1)), TamNokta(0, 0));
    EXPECT_EQ(_poligon_ic_noktasi({{0, 0}, {1, 0}, {0, 1}}), TamNokta(0, 0));
    EXPECT_EQ(_poligon_ic_noktasi({{7, 7}, {7, 7}, {7, 7}}), TamNokta(7, 7));
}

TEST(YolKiti, Donustur) {
    const NL r0 = yerlestirme::donustur({{1, 2}}, 0, 10, 20);
    EXPECT_EQ(r0[0], (Nokta{11, 22}));
    const NL r90 = yerlestirme::donustur({{1, 0}}, 90, 0, 0);
    // The tiny x is the double value of cos(90°). Unlike _dondur_tam, this rotation does not snap
    // quarter turns, and the exact comparison holds it to that.
    EXPECT_EQ(r90[0].x, 6.123233995736766e-17);
    EXPECT_EQ(r90[0].y, 1.0);
}

// ------------------------------------------------------------ reduction

TEST(Sadelestirme, Rdp) {
    // Five points come back untouched although (1, 0) lies on a straight edge; the six-point
    // inputs below are reduced.
    const NL bes{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(_rdp(bes, 0.1), bes);
    // (5, 5) goes, but (5, 0) stays even though it is on a straight edge, because it is the start
    // point of the path.
    EXPECT_EQ(metin(_rdp({{5, 0}, {10, 0}, {10, 5}, {5, 5}, {0, 5}, {0, 0}}, 0.1)),
              metin(NL{{5, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
    EXPECT_EQ(metin(_rdp({{0, 0}, {4, 0}, {8, 0}, {12, 0}, {12, 0.05}, {6, 0.05}}, 0.1)),
              metin(NL{{0, 0}, {12, 0.05}}));
    // Six equal points collapse to one, and the flat strip above to two, so a result may have too
    // few points to be a polygon.
    EXPECT_EQ(_rdp(NL(6, Nokta{3, 4}), 0.1), (NL{{3, 4}}));
}

// The last case traced: both inner points are 3 from the chord, so (1, 3) splits. (7, 3) is then
// about 2.36 from the line (1, 3) to (8, 0), under the 2.5 tolerance, and is dropped.
TEST(Sadelestirme, Tek) {
    // (5, 1) is exactly 1.0 from the chord and goes: a point has to be farther away than the
    // tolerance to stay.
    EXPECT_EQ(tek({{0, 0}, {5, 1}, {10, 0}}, 1.0), (NL{{0, 0}, {10, 0}}));
    // With equal ends the chord has no length, and the inner points are dropped however far out
    // they lie. A closed ring passed in whole would therefore vanish.
    EXPECT_EQ(tek({{0, 0}, {5, 9}, {3, -4}, {0, 0}}, 1.0), (NL{{0, 0}, {0, 0}}));
    EXPECT_EQ(tek({{0, 0}, {1, 1}}, 0.0), (NL{{0, 0}, {1, 1}}));
    EXPECT_EQ(tek({{2, 2}}, 0.0), (NL{{2, 2}}));
    // Two interior points share the greatest distance: the earlier splits.
    EXPECT_EQ(tek({{0, 0}, {1, 3}, {7, 3}, {8, 0}}, 2.5), (NL{{0, 0}, {1, 3}, {8, 0}}));
}

TEST(Sadelestirme, TamsayiRdp) {
    const TamYol y{{0, 0}, {500, 0}, {1000, 0}, {1000, 500}, {1000, 1000}, {500, 1000}, {0, 1000}, {0, 500}};
    EXPECT_EQ(metin(_tamsayi_rdp(y, 0.125)), "(0,0)(1000,0)(1000,1000)(0,1000)");
    EXPECT_EQ(_tamsayi_rdp(kare(0, 0, 5, 5), 0.125), kare(0, 0, 5, 5));
}

// ------------------------------------------------------------ Clipper wrappers

TEST(Kirpma, AlanVeGecerli) {
    TamYol cw = kare(0, 0, 10, 10);
    std::reverse(cw.begin(), cw.end());
    EXPECT_EQ(_alan(cw), 100.0);
    EXPECT_EQ(_alan(kare(0, 0, 10, 10)), 100.0);
    EXPECT_EQ(_alan({{0, 0}, {5, 5}}), 0.0);
    // Both the two-point path and the three points on one line are removed: enough points alone do
    // not make a path valid, it needs area too.
    const TamYollar g = _gecerli({{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}}, kare(0, 0, 3, 3)});
    EXPECT_EQ(g, TamYollar{kare(0, 0, 3, 3)});
}

TEST(Kirpma, FarkKisayollari) {
    const TamYollar K{kare(0, 0, 10, 10), {{0, 0}, {5, 5}}};
    EXPECT_TRUE(_fark({}, K).empty());
    // With no cutters the subject comes back as it is, two-point path included. A cutter list
    // holding just a degenerate path, as in the next check, still removes that path from the
    // subject.
    EXPECT_EQ(_fark(K, {}), K);
    EXPECT_EQ(_fark(K, {{{0, 0}, {1, 1}}}), TamYollar{kare(0, 0, 10, 10)});
    EXPECT_TRUE(_fark({kare(0, 0, 10, 10)}, {kare(0, 0, 10, 10)}).empty());
}

// _fark answers a subject that lies wholly inside the cutters without a
// Clipper run; every answer must still be the one Clipper gives.
TEST(Kirpma, FarkClipperIleAyni) {
    // The reference answer: a plain Clipper difference with the non-zero rule for both sides, as
    // the cutters overlap and run in both directions.
    auto clipper_farki = [](const TamYollar& k, const TamYollar& c) {
        ClipperLib::Clipper cl;
        cl.AddPaths(k, ClipperLib::ptSubject, true);
        cl.AddPaths(c, ClipperLib::ptClip, true);
        TamYollar r;
        cl.Execute(ClipperLib::ctDifference, r, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        return r;
    };
    TamYol delik = kare(40, 40, 60, 60);
    std::reverse(delik.begin(), delik.end());
    TamYol ters = kare(120, 0, 150, 30);  // clockwise: winding -1
    std::reverse(ters.begin(), ters.end());
    // The cutters cover the awkward cases: a hole where the winding falls back to 0, a triangle
    // over the square's right edge where it reaches 2, a clockwise square with -1 that still cuts,
    // and a separate piece.
    const TamYollar kesen{kare(0, 0, 100, 100), delik, {{90, 10}, {130, 50}, {90, 90}}, ters,
                          {{-50, 0}, {-20, 0}, {-35, 40}}};
    int bos = 0, dolu = 0;
    // 32 x positions, 14 y positions and 4 sizes make 1792 squares, which fall inside, outside and
    // across the cutters' edges. Whole paths are compared, so vertex order has to match too.
    for (Tam x = -60; x <= 160; x += 7)
        for (Tam y = -10; y <= 110; y += 9)
            for (Tam g : {1, 3, 10, 25}) {
                const TamYollar k{kare(x, y, x + g, y + g)};
                const TamYollar beklenen = clipper_farki(k, kesen);
                EXPECT_EQ(_fark(k, kesen), beklenen) << x << "," << y << " +" << g;
                (beklenen.empty() ? bos : dolu)++;
            }
    // A subject with a hole and a second, touching piece.
    TamYol ic = kare(12, 12, 14, 14);
    std::reverse(ic.begin(), ic.end());
    // Besides the subject with a hole, these lie strictly inside the cutter's hole, fill it
    // exactly, start on the square's edge but within the triangle, and repeat a point.
    for (const TamYollar& k : {TamYollar{kare(10, 10, 20, 20), ic, kare(20, 10, 30, 20)},
                               TamYollar{kare(41, 41, 59, 59)}, TamYollar{kare(40, 40, 60, 60)},
                               TamYollar{kare(100, 40, 105, 45)}, TamYollar{{{5, 5}, {5, 5}, {9, 5}, {9, 9}}}})
        EXPECT_EQ(_fark(k, kesen), clipper_farki(k, kesen));
    // Guards the test itself: if nearly all answers were empty, or nearly none, one side of the
    // shortcut would go untested.
    EXPECT_GT(bos, 100);
    EXPECT_GT(dolu, 100);
}

TEST(Kirpma, KesisimAlani) {
    EXPECT_EQ(_kesisim_alani({kare(0, 0, 10, 10)}, {kare(10, 0, 20, 10)}), 0.0);
    EXPECT_EQ(_kesisim_alani({kare(0, 0, 10, 10)}, {kare(5, 0, 15, 10)}), 50.0);
    EXPECT_EQ(_kesisim_alani({kare(0, 0, 10, 10)}, {}), 0.0);
    EXPECT_EQ(_kesisim_alani({{{0, 0}, {1, 1}}}, {kare(0, 0, 10, 10)}), 0.0);
    TamYol delik = kare(3, 3, 7, 7);
    std::reverse(delik.begin(), delik.end());
    // The reversed inner square counts as a hole: 100 - 16 = 84.
    EXPECT_EQ(_kesisim_alani({kare(0, 0, 10, 10), delik}, {kare(-5, -5, 20, 20)}), 84.0);
}

TEST(Kirpma, Birlesim) {
    EXPECT_TRUE(_birlesim({}).empty());
    EXPECT_EQ(_birlesim({kare(0, 0, 10, 10), kare(5, 5, 15, 15)}).size(), 1u);
    // An empty list gives an empty union, but a list with nothing usable in it is an error. The
    // message text is fixed as well as the type.
    try {
        _birlesim({{{0, 0}, {10, 0}}});
        FAIL() << "union of degenerate paths must throw";
    } catch (const DegerHatasi& e) {
        EXPECT_STREQ(e.what(), "All paths are invalid for clipping");
    }
}

TEST(Kirpma, Ofset) {
    const TamYollar b = _ofset(kare(0, 0, 100, 100), 0.5);
    ASSERT_EQ(b.size(), 1u);
    // Starting from 0 is fine here because the grown square contains the origin.
    Tam x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const auto& p : b[0]) {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    EXPECT_EQ(x0, -50);
    EXPECT_EQ(x1, 150);
    EXPECT_EQ(y0, -50);
    EXPECT_EQ(y1, 150);
    EXPECT_GT(b[0].size(), 8u);  // rounded corners
    // Taking 0.6 mm off each side of a 1 mm square leaves nothing, which is an empty result and
    // not an error.
    EXPECT_TRUE(_ofset(kare(0, 0, 100, 100), -0.6).empty());
}

TEST(Kirpma, CcwAltBas) {
    const TamYol beklenen{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(_ccw_alt_bas({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), beklenen);
    EXPECT_EQ(_ccw_alt_bas({{10, 0}, {10, 10}, {0, 10}, {0, 0}}), beklenen);
    // (5, 0) and (0, 0) are equally low, and the one with the smaller x becomes the start.
    EXPECT_EQ(_ccw_alt_bas({{5, 0}, {10, 10}, {0, 10}, {0, 0}}), (TamYol{{0, 0}, {5, 0}, {10, 10}, {0, 10}}));
    // With zero area there is no direction to correct, so the points are just rotated to the
    // lowest one and keep their order.
    const TamYol sifir{{5, 5}, {0, 0}, {10, 10}};
    EXPECT_EQ(_ccw_alt_bas(sifir), (TamYol{{0, 0}, {10, 10}, {5, 5}}));
    EXPECT_THROW(_ccw_alt_bas({}), DegerHatasi);
}

// In the far-range check the product is 2^41 * 2^40 = 2^81, beyond 64 bits, so the predicate needs
// wider arithmetic to get the sign right.
TEST(Yuklemler, CaprazUcgenDisBukey) {
    EXPECT_EQ(_capraz({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(_capraz({0, 0}, {0, 1}, {1, 0}), -1);
    EXPECT_EQ(_capraz({0, 0}, {1, 1}, {2, 2}), 0);
    // Far beyond any sheet: the sign stays exact.
    EXPECT_GT(_capraz({-(Tam{1} << 40), 0}, {Tam{1} << 40, 0}, {0, Tam{1} << 40}), 0);

    const TamNokta a{0, 0}, b{10, 0}, c{0, 10};
    // Corners and edges count as inside. The triangle must be counter-clockwise: with b and c
    // swapped, the very same points are refused.
    for (const TamNokta& p : {a, TamNokta{5, 0}, TamNokta{2, 2}}) {
        EXPECT_TRUE(_ucgen_icinde(p, a, b, c));
        EXPECT_FALSE(_ucgen_icinde(p, a, c, b));
    }
    EXPECT_FALSE(_ucgen_icinde({8, 8}, a, b, c));

    const TamYol P{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    // The second argument picks vertices of P by index. A vertex on a straight edge, such as index
    // 1, is accepted; a clockwise order is not.
    EXPECT_TRUE(dis_bukey(P, {0, 2, 3, 4}));
    EXPECT_TRUE(dis_bukey(P, {0, 1, 2, 3, 4}));
    EXPECT_FALSE(dis_bukey(P, {4, 3, 2, 0}));
    EXPECT_FALSE(dis_bukey(P, {0, 2, 3, 5, 4}));  // arrow head: reflex at (5, 5)
}

// ------------------------------------------------------------ shapes

TEST(Sekiller, TemelSekilDikdortgenVeYon) {
    const NL dikdortgen_cw{{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    const TemelSekil t(dikdortgen_cw, {{{10, 10}, {10, 40}, {40, 40}, {40, 10}}}, 1.0);
    EXPECT_FALSE(t.alansiz);
    // Outline and holes both end up counter-clockwise, whatever their input direction, so code
    // using the holes must not expect them reversed.
    EXPECT_TRUE(ClipperLib::Orientation(t.dis));
    ASSERT_EQ(t.delikler.size(), 1u);
    EXPECT_TRUE(ClipperLib::Orientation(t.delikler[0]));
    Tam x0 = 0, x1 = 0;
    for (const auto& p : t.dis) x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
    EXPECT_NEAR(x0, -100, 13);  // within the simplification tolerance
    EXPECT_NEAR(x1, 10100, 13);
    // The hole shrank by 1 mm on each side: 28 x 28 mm.
    EXPECT_NEAR(_alan(t.delikler[0]), 2800.0 * 2800.0, 2800.0 * 50);
}

TEST(Sekiller, TemelSekilAlansizlar) {
    const TemelSekil cizgi({{0, 0}, {10, 0}}, {}, 0.0);
    EXPECT_TRUE(cizgi.alansiz);
    Tam ymax = 0;
    for (const auto& p : cizgi.dis) ymax = std::max(ymax, p.Y);
    // Even with no offset, a line gets 25 units, or 0.25 mm, on each side. The point below does
    // too: (100, 200) becomes the square from 75 to 125 and 175 to 225.
    EXPECT_EQ(ymax, 25);

    const TemelSekil nokta({{1, 2}}, {}, 2.5);
    EXPECT_TRUE(nokta.alansiz);
    EXPECT_EQ(nokta.dis, kare(100 - 250, 200 - 250, 100 + 250, 200 + 250));
    EXPECT_EQ(TemelSekil({{1, 2}}, {}, 0.0).dis, kare(75, 175, 125, 225));

    // An empty outline is treated like a point at the origin, so even such a part takes up room.
    const TemelSekil bos({}, {}, 2.5);
    EXPECT_TRUE(bos.alansiz);
    EXPECT_EQ(bos.dis, kare(-250, -250, 250, 250));

    // A tiny triangle: no usable area, yet the closed inflation is used.
    const TemelSekil ufak({{0, 0}, {0.05, 0}, {0, 0.05}}, {}, 1.0);
    EXPECT_TRUE(ufak.alansiz);
    EXPECT_GT(_alan(ufak.dis), 2.0e4);
}

TEST(Sekiller, DelikEsigi) {
    const NL dis{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    auto delik = [](double k) { return NL{{20, 20}, {20 + k, 20}, {20 + k, 20 + k}, {20, 20 + k}}; };
    // The hole loses 1 mm on each side: 7.00 leaves 5.00 and is dropped, 7.02 leaves 5.02 and is
    // kept. The 7 mm circle is dropped as well.
    EXPECT_TRUE(TemelSekil(dis, {delik(7.0)}, 1.0).delikler.empty());
    EXPECT_EQ(TemelSekil(dis, {delik(7.02)}, 1.0).delikler.size(), 1u);
    auto daire = [](double cap) {
        NL d;
        for (int i = 0; i < 72; ++i)
            d.push_back({50 + cap / 2 * std::cos(i * M_PI / 36), 50 + cap / 2 * std::sin(i * M_PI / 36)});
        return d;
    };
    EXPECT_EQ(TemelSekil(dis, {daire(10)}, 1.0).delikler.size(), 1u);
    EXPECT_TRUE(TemelSekil(dis, {daire(7)}, 1.0).delikler.empty());
    // A hole with a narrow neck falls apart into two pieces.
    const NL iki_oda{{10, 10}, {40, 10}, {40, 24}, {60, 24}, {60, 10}, {90, 10},
                     {90, 40}, {60, 40}, {60, 26}, {40, 26}, {40, 40}, {10, 40}};
    // The neck is 2 mm wide and closes under 2 * 1.5 mm, while the two 30 mm rooms stay open at 27
    // mm each. One input hole can thus give several.
    EXPECT_EQ(TemelSekil(dis, {iki_oda}, 1.5).delikler.size(), 2u);
}

TEST(Sekiller, AciSekli) {
    const TamYol d = kare(0, 0, 1000, 500);
    const Sekil s90(7, 90, d, {});
    // The turn puts the part at x from -500 to 0. The outline is then moved so that its lowest x
    // and y are 0, and kaydirma_mm holds that move in mm, here 5.0 and 0.0.
    EXPECT_EQ(s90.min_kose, TamNokta(-500, 0));
    EXPECT_EQ(metin(s90.dis), "(500,0)(500,1000)(0,1000)(0,0)");
    EXPECT_EQ(s90.kaydirma_mm, (std::pair<double, double>{5.0, 0.0}));
    EXPECT_EQ(s90.genislik, 500);
    EXPECT_EQ(s90.yukseklik, 1000);
    EXPECT_EQ(s90.tur_id, 7);

    const Sekil s0(7, 0, d, {});
    // Both coordinates change sign, which is a half turn and not a mirror image, so the path stays
    // counter-clockwise.
    EXPECT_EQ(metin(s0.negatif), "(0,0)(-1000,0)(-1000,-500)(0,-500)");
    EXPECT_GT(ClipperLib::Area(s0.negatif), 0.0);
    EXPECT_TRUE(s0.dis_bukey);
    EXPECT_EQ(s0.alan, 500000.0);

    const Sekil s370(1, 370, d, {});
    const Sekil s10(1, 10, d, {});
    // The angle is stored as given, yet the geometry equals that of 10 degrees point for point.
    EXPECT_EQ(s370.aci, 370);
    EXPECT_EQ(s370.dis, s10.dis);
}

// ------------------------------------------------------------ convex pieces

TEST(DisBukey, Test) {
    EXPECT_TRUE(_dis_bukey_mu({{0, 0}, {10, 0}, {0, 10}}));
    EXPECT_TRUE(_dis_bukey_mu({{0, 0}, {0, 10}, {10, 0}}));
    EXPECT_TRUE(_dis_bukey_mu({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(_dis_bukey_mu({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_FALSE(_dis_bukey_mu({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}));
    EXPECT_FALSE(_dis_bukey_mu({{0, 0}, {1, 1}}));
    // The star visits the five corners two steps at a time, so each turn goes the same way and the
    // test says convex although the path crosses itself. The answer can be relied on for simple
    // outlines alone.
    TamYol yildiz;
    for (int k = 0; k < 5; ++k) {
        const double a = (k * 2 % 5) * 2 * M_PI / 5;
        yildiz.emplace_back(static_cast<Tam>(1000 * std::cos(a)), static_cast<Tam>(1000 * std::sin(a)));
    }
    EXPECT_TRUE(_dis_bukey_mu(yildiz));
}

TEST(DisBukey, Parcalar) {
    struct Durum {
        const char* ad;
        TamYol girdi;
        std::vector<std::string> beklenen;
    };
    // The pieces are compared with their order and start vertex. The L has an area of 300 and
    // splits into two pieces of 150. The spike out to (10, 20) and back is dropped, and points on
    // one line give a present but empty list.
    const std::vector<Durum> durumlar{
        {"kare saat yönünde", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {"(0,0)(10,0)(10,10)(0,10)"}},
        {"ara nokta ve kapanis", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, {"(0,5)(0,0)(10,0)(10,5)"}},
        {"L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
         {"(0,0)(20,0)(20,10)(10,10)", "(0,20)(0,0)(10,10)(10,20)"}},
        {"U", {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
         {"(30,0)(30,20)(20,20)(20,10)", "(0,0)(30,0)(20,10)(10,10)", "(0,20)(0,0)(10,10)(10,20)"}},
        {"diken", {{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 10}, {0, 10}}, {"(0,10)(0,0)(10,0)(10,10)"}},
        {"kosegende icbukey", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}},
         {"(10,0)(10,10)(5,5)", "(0,10)(0,0)(10,0)"}},
        {"dogru", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
    };
    for (const Durum& d : durumlar) {
        const Parcalar p = _dis_bukey_parcalar(d.girdi);
        ASSERT_TRUE(p.has_value()) << d.ad;
        std::vector<std::string> m;
        for (const auto& y : *p) m.push_back(metin(y));
        EXPECT_EQ(m, d.beklenen) << d.ad;
    }
    // Fewer than three distinct points give no value at all, unlike the straight line above, so
    // callers have to tell the two results apart.
    EXPECT_FALSE(_dis_bukey_parcalar({{0, 0}, {0, 0}, {5, 5}, {5, 5}}).has_value());
    EXPECT_FALSE(_dis_bukey_parcalar({}).has_value());
}

TEST(DisBukey, OnbellekliYuva) {
    Sekil L(1, 0, {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, {});
    const Parcalar& a = _parcalar_onbellekli(L);
    const Parcalar& b = _parcalar_onbellekli(L);
    EXPECT_EQ(&a, &b);
    ASSERT_TRUE(a && a->size() == 2);
    // Overwriting the slot proves that the next call reads it; recomputing would bring back the
    // two pieces.
    L._parcalar = Parcalar(TamYollar{});  // a filled slot is never recomputed
    EXPECT_TRUE(_parcalar_onbellekli(L)->empty());

    const Sekil k(2, 0, kare(0, 0, 5, 5), {});
    // With true the pieces come from negatif, and a convex shape is its own single piece.
    EXPECT_EQ(*_parcalar_onbellekli(k, true), TamYollar{k.negatif});
}

// ------------------------------------------------------------ Minkowski sum

TEST(Minkowski, DisBukeyToplam) {
    struct Durum { TamYol p, q; const char* beklenen; };
    const TamYol kare4 = kare(0, 0, 4, 4);
    // In the triangle cases the edges of both shapes are joined in order of direction: 10 + 4
    // along the bottom, 4 up, the slanted edge, 4 back, 14 down. Input direction and operand order
    // do not change the result. A vertex on a straight edge is kept, as (7, 0) shows, and a
    // repeated start point leaves an extra (4, 0).
    const std::vector<Durum> durumlar{
        {kare(0, 0, 10, 10), kare(0, 0, 5, 5), "(0,0)(15,0)(15,15)(0,15)"},
        {{{0, 0}, {10, 0}, {0, 10}}, kare4, "(0,0)(14,0)(14,4)(4,14)(0,14)"},
        {{{0, 0}, {0, 10}, {10, 0}}, {{4, 4}, {0, 4}, {0, 0}, {4, 0}}, "(0,0)(14,0)(14,4)(4,14)(0,14)"},
        {kare4, {{0, 0}, {10, 0}, {0, 10}}, "(0,0)(14,0)(14,4)(4,14)(0,14)"},
        {kare(0, 0, 10, 10), kare(-5, -5, 0, 0), "(-5,-5)(10,-5)(10,10)(-5,10)"},
        {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, kare(0, 0, 2, 2), "(0,0)(7,0)(12,0)(12,12)(0,12)"},
        {{{0, 0}, {10, 0}, {10, 0}, {0, 10}}, kare4, "(0,0)(14,0)(14,4)(4,14)(0,14)"},
        {{{10, 0}, {0, 10}, {0, 0}, {0, 0}}, kare4, "(0,0)(4,0)(14,0)(14,4)(4,14)(0,14)"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(metin(_minkowski_dis_bukey(d.p, d.q)), d.beklenen);
}

}  // namespace
}  // namespace velmorak
