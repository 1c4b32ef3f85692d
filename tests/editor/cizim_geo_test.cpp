// Polyline kernel: small hand-made lines whose results are known exactly.
#include "editor/cizim_geo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace velmorak;
using namespace velmorak::cizim_geo;

namespace {

const double PI = std::numbers::pi;
const double KOK2 = std::sqrt(2.0);

// Counter-clockwise with y pointing up, perimeter 40. Positions along it are measured from (0, 0):
// 0-10 is the bottom edge, 10-20 the right, 20-30 the top, and 30-40 the closing edge, which
// exists only when the line is treated as closed.
const Nokta_listesi KARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// An open L of length 20 with its bend at position 10, so position 15 is (10, 5).
const Nokta_listesi L_CIZGI{{0, 0}, {10, 0}, {10, 10}};

void noktalar_yakin(const Nokta_listesi& a, const Nokta_listesi& b, double tol = 1e-9) {
    // The size check has to be fatal because the loop indexes b by a's size. ASSERT_EQ leaves only
    // this helper; the calling test carries on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tol) << "nokta " << i;
        EXPECT_NEAR(a[i].y, b[i].y, tol) << "nokta " << i;
    }
}

// Same closed ring up to its start point (direction kept).
bool ayni_halka(const Nokta_listesi& a, const Nokta_listesi& b, double tol = 1e-9) {
    if (a.size() != b.size()) return false;
    // Tries every start offset k into b and walks both rings forward, so a reversed ring with the
    // same corners does not match. Two empty rings also give false, since there is no offset to
    // try.
    for (std::size_t k = 0; k < b.size(); ++k) {
        bool tamam = true;
        for (std::size_t i = 0; i < a.size() && tamam; ++i) {
            const Nokta& q = b[(i + k) % b.size()];
            tamam = std::abs(a[i].x - q.x) <= tol && std::abs(a[i].y - q.y) <= tol;
        }
        if (tamam) return true;
    }
    return false;
}

}  // namespace

// ------------------------------------------------------ record, measures

TEST(CizimGeo, KenarUzunlukKutuAlan) {
    // A closed single point still yields one edge, while an open one yields none.
    EXPECT_TRUE(kenarlar({}, true).empty());
    EXPECT_TRUE(kenarlar({{1, 1}}, false).empty());
    ASSERT_EQ(kenarlar({{1, 1}}, true).size(), 1u);
    const auto k = kenarlar({{0, 0}, {1, 0}, {1, 1}}, true);
    ASSERT_EQ(k.size(), 3u);
    // The closing edge comes last and runs from the last point back to the first; the same three
    // points taken as an open line have just two edges.
    EXPECT_EQ(k[2], (Kenar{{1, 1}, {0, 0}}));
    EXPECT_EQ(kenarlar({{0, 0}, {1, 0}, {1, 1}}, false).size(), 2u);

    const Nokta_listesi birim{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_DOUBLE_EQ(uzunluk(birim, true), 4.0);
    EXPECT_DOUBLE_EQ(uzunluk(birim, false), 3.0);
    EXPECT_DOUBLE_EQ(uzunluk({{3, 3}}, true), 0.0);

    // With no points at all, whether there are no lines or only empty ones, the box is all zeros
    // rather than an inverted or infinite one.
    EXPECT_EQ(kutu({}), (Kutu{0, 0, 0, 0}));
    EXPECT_EQ(kutu({{}, {}}), (Kutu{0, 0, 0, 0}));
    // Box order is min x, min y, max x, max y over all lines together: x spans -2 to 3 and y spans
    // 2 to 5, with the single-point line supplying the -2.
    EXPECT_EQ(kutu({{{1, 5}, {3, 2}}, {{-2, 4}}}), (Kutu{-2, 2, 3, 5}));

    // The area is signed: counter-clockwise is positive, clockwise negative. Repeating the first
    // point at the end adds a zero-length edge and no area. The bridge test relies on this sign to
    // tell outer boundary from hole.
    EXPECT_DOUBLE_EQ(alan(birim), 1.0);
    EXPECT_DOUBLE_EQ(alan({{0, 1}, {1, 1}, {1, 0}, {0, 0}}), -1.0);
    EXPECT_DOUBLE_EQ(alan({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1.0);
    EXPECT_DOUBLE_EQ(alan({{0, 0}, {1, 0}}), 0.0);
}

TEST(CizimGeo, TemizleVeSadelestir) {
    struct Durum {
        Nokta_listesi girdi;
        bool kapali;
        Nokta_listesi beklenen;
    };
    // In the second row both steps are 0.6e-7, yet only the middle point goes: distance is
    // measured from the last point kept, and the third lies 1.2e-7 from the first. A last point
    // equal to the first is dropped on a closed line but kept on an open one, where it is a real
    // end.
    const Durum durumlar[] = {
        {{{0, 0}, {0, 0}, {1, 0}}, false, {{0, 0}, {1, 0}}},
        {{{0, 0}, {0.6e-7, 0}, {1.2e-7, 0}}, false, {{0, 0}, {1.2e-7, 0}}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, true, {{0, 0}, {1, 0}, {1, 1}}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, false, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
        {{{0, 0}, {1, 0}, {0, 0}}, true, {{0, 0}, {1, 0}}},
        {{}, false, {}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(_temizle(d.girdi, d.kapali), d.beklenen);

    // (1, 0) lies on the straight run from (0, 0) to (2, 0) and goes; the true corners stay in
    // order.
    EXPECT_EQ(sadelestir({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 0.01),
              (Nokta_listesi{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    // The middle point is 0.005 off the chord, inside the tolerance of 0.01, so just the two ends
    // remain.
    EXPECT_EQ(sadelestir({{0, 0}, {1, 0.005}, {2, 0}}, false, 0.01), (Nokta_listesi{{0, 0}, {2, 0}}));
    // This whole triangle is smaller than the tolerance. Simplifying it would leave no ring, so it
    // must come back unchanged.
    const Nokta_listesi ufak{{0, 0}, {0.001, 0}, {0, 0.001}};
    EXPECT_EQ(sadelestir(ufak, true, 0.01), ufak);
    // The ends of an open line survive whatever the tolerance.
    EXPECT_EQ(sadelestir({{0, 0}, {5, 5}}, false, 1.0), (Nokta_listesi{{0, 0}, {5, 5}}));
    EXPECT_TRUE(sadelestir({}, true, 0.1).empty());
}

// ----------------------------------------------------------- positions

TEST(CizimGeo, EnYakin) {
    struct Durum {
        Nokta_listesi pts;
        bool kapali;
        Nokta p;
        double mesafe, s;
        Nokta nokta;
        int kenar;
    };
    // Here s is the distance along the line to the nearest point. The query (12, 1) lies past the
    // end, so the result sticks to (10, 0) at distance sqrt(2*2 + 1*1). For the square, (-1, 5) is
    // nearest to the closing edge, number 3, at 30 + 5 = 35. A single point gives s 0 and edge 0,
    // at distance 5 from the offsets 3 and 4.
    const Durum durumlar[] = {
        {{{0, 0}, {10, 0}}, false, {5, 3}, 3.0, 5.0, {5, 0}, 0},
        {{{0, 0}, {10, 0}}, false, {12, 1}, std::sqrt(5.0), 10.0, {10, 0}, 0},
        {L_CIZGI, false, {5, 5}, 5.0, 5.0, {5, 0}, 0},  // tie: the first edge keeps the place
        {KARE, true, {-1, 5}, 1.0, 35.0, {0, 5}, 3},
        {{{1, 1}}, false, {4, 5}, 5.0, 0.0, {1, 1}, 0},
        {{{1, 1}}, true, {4, 5}, 5.0, 0.0, {1, 1}, 0},
    };
    for (const auto& d : durumlar) {
        const En_yakin e = en_yakin(d.pts, d.kapali, d.p);
        EXPECT_DOUBLE_EQ(e.mesafe, d.mesafe);
        EXPECT_DOUBLE_EQ(e.s, d.s);
        EXPECT_EQ(e.nokta, d.nokta);
        EXPECT_EQ(e.kenar_no, d.kenar);
    }
    // An empty line reports infinite distance and hands the query point back, so a caller
    // comparing distances will not pick it over a real line.
    const En_yakin bos = en_yakin({}, false, {2, 3});
    EXPECT_TRUE(std::isinf(bos.mesafe));
    EXPECT_EQ(bos.nokta, (Nokta{2, 3}));
}

TEST(CizimGeo, NoktaKonumda) {
    struct Durum {
        const Nokta_listesi* pts;
        bool kapali;
        double s;
        Nokta beklenen;
    };
    // The two ends behave differently. Position 25 on the 20 long line stops at the last point,
    // but -2 continues backwards along the first edge to (-2, 0). A closed line does not wrap: 45
    // on the square gives the start point, not (5, 0).
    const Durum durumlar[] = {
        {&L_CIZGI, false, 15, {10, 5}}, {&L_CIZGI, false, 10, {10, 0}}, {&L_CIZGI, false, 25, {10, 10}},
        {&L_CIZGI, false, -2, {-2, 0}}, {&KARE, true, 35, {0, 5}},      {&KARE, true, 40, {0, 0}},
        {&KARE, true, 45, {0, 0}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(nokta(*d.pts, d.kapali, d.s), d.beklenen) << d.s;
    // An empty line has no point to return, so this throws instead of inventing one.
    EXPECT_THROW(nokta({}, false, 1.0), Hata);
}

TEST(CizimGeo, AltYol) {
    struct Durum {
        const Nokta_listesi* pts;
        bool kapali;
        double s0, s1;
        Nokta_listesi beklenen;
    };
    // An open line with s0 greater than s1 gives the same piece reversed, whereas a closed line
    // walks forward through its start: 35 to 5 passes (0, 0). Unlike a single position lookup,
    // both limits are clamped here, so -3 to 100 yields the whole L, and an end of -7 on the
    // square becomes 0. Equal limits give one point.
    const Durum durumlar[] = {
        {&L_CIZGI, false, 5, 15, {{5, 0}, {10, 0}, {10, 5}}},
        {&L_CIZGI, false, 10, 15, {{10, 0}, {10, 5}}},
        {&L_CIZGI, false, 7, 7, {{7, 0}}},
        {&L_CIZGI, false, -3, 100, L_CIZGI},
        {&L_CIZGI, false, 15, 5, {{10, 5}, {5, 0}}},
        {&KARE, true, 5, 35, {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}},
        {&KARE, true, 35, 5, {{0, 5}, {0, 0}, {5, 0}}},
        // A start beyond the length is brought back onto the line: the wrap ends.
        {&KARE, true, 55, 5, {{0, 0}, {5, 0}}},
        {&KARE, true, 35, -7, {{0, 5}, {0, 0}}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(alt_yol(*d.pts, d.kapali, d.s0, d.s1), d.beklenen) << d.s0 << " " << d.s1;
    // Two coincident points form a closed line of zero length, which has no stretch to return.
    EXPECT_TRUE(alt_yol({{1, 1}, {1, 1}}, true, 5, 1).empty());
}

// -------------------------------------------------------- intersections

TEST(CizimGeo, SegKesisimVeKutu) {
    struct Durum {
        Nokta a, b, c, d;
        std::optional<std::pair<double, double>> beklenen;
    };
    // The pair holds the fractions along a-b and c-d. A crossing just past an end is accepted and
    // clamped: x = 10.000000005 is fraction 1.0000000005 and comes back as exactly 1.0, while
    // 10.00000002, fraction 1.000000002, is refused. Without this slack, lines meeting at an end
    // could miss each other through rounding.
    const Durum durumlar[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, std::pair{0.5, 0.5}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 5}, std::pair{1.0, 0.0}},
        {{0, 0}, {10, 0}, {10.000000005, -1}, {10.000000005, 1}, std::pair{1.0, 0.5}},
        {{0, 0}, {10, 0}, {10.00000002, -1}, {10.00000002, 1}, std::nullopt},
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt},  // collinear overlap
        {{0, 0}, {10, 0}, {3, 3}, {3, 3}, std::nullopt},   // zero length
    };
    for (const auto& d : durumlar) {
        const auto r = seg_kesisim(d.a, d.b, d.c, d.d);
        ASSERT_EQ(r.has_value(), d.beklenen.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(r->first, d.beklenen->first);
            EXPECT_DOUBLE_EQ(r->second, d.beklenen->second);
        }
    }
    // Boxes 5e-7 apart count as touching and boxes 2e-6 apart do not, in either argument order. A
    // stricter box test would discard pairs before the finer segment test could accept them.
    EXPECT_TRUE(_kutu_kesisir({0, 0, 1, 1}, {1.0000005, 0, 2, 1}));
    EXPECT_FALSE(_kutu_kesisir({0, 0, 1, 1}, {1.000002, 0, 2, 1}));
    EXPECT_FALSE(_kutu_kesisir({1.000002, 0, 2, 1}, {0, 0, 1, 1}));
}

TEST(CizimGeo, KesisimParametreleri) {
    // A short vertical line at x, crossing the x axis at its middle.
    auto dik = [](double x) { return Cizgi{{{x, -1}, {x, 1}}, false}; };
    struct Durum {
        Nokta_listesi pts;
        bool kapali;
        Cizgi_listesi diger;
        bool kendisi;
        std::vector<double> beklenen;
    };
    // Results are sorted positions along pts. A crossing at the shared vertex of two edges is
    // reported once, but one through the square's start gives both 0 and 40, because those
    // positions are far apart. In the self-crossing row the lines meet at (5, 5): half of the
    // first edge is 5*sqrt(2), and on the third edge it is 10*sqrt(2) + 10 + 5*sqrt(2). In the
    // last row 4.0000012 is compared with the kept 4.0, not with the dropped 4.0000005, so it
    // stays.
    const Durum durumlar[] = {
        {{{0, 0}, {10, 0}}, false, {dik(4)}, true, {4.0}},
        {{{0, 0}, {10, 0}, {20, 0}}, false, {dik(10)}, true, {10.0}},
        {KARE, true, {Cizgi{{{-1, -1}, {1, 1}}, false}}, true, {0.0, 40.0}},
        {KARE, true, {Cizgi{{{5, -1}, {5, 11}}, false}}, true, {5.0, 25.0}},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, {}, true, {5 * KOK2, 10 + 15 * KOK2}},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, {}, false, {}},
        {KARE, true, {}, true, {}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, false, {}, true, {0.0, 20 + 10 * KOK2}},
        // Collinear overlap with another line is no crossing.
        {{{0, 0}, {10, 0}}, false, {Cizgi{{{5, 0}, {15, 0}}, false}}, true, {}},
        // Repeats within 1e-6 of the last one taken collapse.
        {{{0, 0}, {10, 0}}, false, {dik(4.0), dik(4.0000005), dik(4.0000012)}, true, {4.0, 4.0000012}},
    };
    for (const auto& d : durumlar) {
        // The last argument turns crossings of the line with itself on or off. Edges that merely
        // share a corner, as in the plain square, are not self-crossings.
        const auto r = kesisim_parametreleri(d.pts, d.kapali, d.diger, d.kendisi);
        ASSERT_EQ(r.size(), d.beklenen.size());
        for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], d.beklenen[i], 1e-9);
    }
}

TEST(CizimGeo, IsinKesisim) {
    auto dik = [](double x) { return Cizgi{{{x, -1}, {x, 1}}, false}; };
    // The result pairs the distance from the start with the point hit.
    auto r = _isin_kesisim({0, 0}, {1, 0}, {dik(5)});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->first, 5.0);
    EXPECT_EQ(r->second, (Nokta{5, 0}));
    // A hit at distance 0 has to be skipped: a line end being extended may already touch another
    // line, and would otherwise stop where it stands.
    r = _isin_kesisim({0, 0}, {1, 0}, {dik(0), dik(5)});  // through the start: passed over
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->first, 5.0);
    // The nearest hit wins, not the first in the list.
    r = _isin_kesisim({0, 0}, {1, 0}, {dik(5), dik(3)});
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->first, 3.0);
    EXPECT_FALSE(_isin_kesisim({0, 0}, {1, 0}, {dik(200000)}));
    EXPECT_FALSE(_isin_kesisim({0, 0}, {1, 0}, {}));
}

// ------------------------------------------------------------ hit tests

TEST(CizimGeo, NoktaIcinde) {
    // The same square walked clockwise from another corner, to show that neither direction nor
    // start point affects the answer.
    const Nokta_listesi ters{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    Nokta_listesi tekrarli = KARE;
    // The first point repeated at the end, as a ring stored with an explicit closing point would
    // have it.
    tekrarli.push_back(KARE.front());
    struct Durum {
        Nokta p;
        bool ic;
    };
    // The boundary is half open: points on the left and bottom edges are inside, those on the
    // right and top edges outside. Of the corners, just (0, 0) is inside. Two squares sharing an
    // edge therefore do not both claim a point on it.
    const Durum durumlar[] = {{{5, 5}, true},   {{-1, 5}, false},  {{0, 5}, true},    {{5, 0}, true},
                              {{0, 0}, true},   {{10, 5}, false},  {{5, 10}, false},  {{10, 0}, false},
                              {{10, 10}, false}, {{0, 10}, false}};
    for (const auto& d : durumlar) {
        EXPECT_EQ(nokta_icinde(d.p, KARE), d.ic) << d.p.x << "," << d.p.y;
        EXPECT_EQ(nokta_icinde(d.p, ters), d.ic);
        EXPECT_EQ(nokta_icinde(d.p, tekrarli), d.ic);
    }
    EXPECT_FALSE(nokta_icinde({0, 0}, {}));
    // Two points enclose nothing, even for a query lying on the segment between them.
    EXPECT_FALSE(nokta_icinde({0.5, 0}, {{0, 0}, {1, 0}}));
}

TEST(CizimGeo, DortgenKesisir) {
    struct Durum {
        Nokta_listesi pts;
        bool kapali;
        bool beklenen;
    };
    // What counts is the line, not the area it encloses: a ring running all the way around the
    // rectangle does not hit it. Touching a corner or running along an edge does. The U-shaped
    // line passes outside while open and hits once closed, because the closing edge runs from (15,
    // 5) to (-5, 5) straight through.
    const Durum durumlar[] = {
        {{{-5, 5}, {15, 5}}, false, true},
        {{{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}, true, false},
        {{{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}, false, false},
        {{{-5, -5}, {0, 0}}, false, true},
        {{{-5, 10}, {15, 10}}, false, true},
        {{{-5, 5}, {-5, 20}, {15, 20}, {15, 5}}, false, false},
        {{{-5, 5}, {-5, 20}, {15, 20}, {15, 5}}, true, true},
        {{}, false, false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(dortgen_kesisir_mi(d.pts, d.kapali, 0, 0, 10, 10), d.beklenen);
    // A rectangle may have zero width and still be crossed. Shrunk to a single point it misses an
    // edge passing through it, but is hit when a vertex lies there.
    EXPECT_TRUE(dortgen_kesisir_mi({{0, 5}, {10, 5}}, false, 5, 0, 5, 10));
    EXPECT_FALSE(dortgen_kesisir_mi({{0, 5}, {10, 5}}, false, 5, 5, 5, 5));
    EXPECT_TRUE(dortgen_kesisir_mi({{0, 5}, {5, 5}, {10, 5}}, false, 5, 5, 5, 5));
}

// -------------------------------------------------- trim, extend, split

TEST(CizimGeo, Klip) {
    const Nokta_listesi duz{{0, 0}, {100, 0}};
    struct Durum {
        const Nokta_listesi* pts;
        bool kapali;
        std::vector<double> kes;
        double tik;
        Cizgi_listesi beklenen;
    };
    // kes holds crossing positions and tik the clicked one; the stretch between the crossings
    // around the click is removed. Without a usable crossing nothing remains, and crossings within
    // 1e-6 of an open line's ends are not usable. A ring with one crossing goes entirely; with two
    // it leaves one open piece. Clicking at 20 removes 10 to 30, so the rest runs from 30 through
    // the start to 10, while clicking at 35 removes that wrapped part.
    const Durum durumlar[] = {
        {&duz, false, {}, 50, {}},
        {&duz, false, {0.0000005, 99.9999995}, 50, {}},
        {&duz, false, {30, 70}, 50, {{{{0, 0}, {30, 0}}, false}, {{{70, 0}, {100, 0}}, false}}},
        {&duz, false, {30, 70}, 10, {{{{30, 0}, {100, 0}}, false}}},
        {&duz, false, {30, 70}, 90, {{{{0, 0}, {70, 0}}, false}}},
        // A click exactly on a crossing: that crossing lies on neither side.
        {&duz, false, {30, 70}, 30, {{{{70, 0}, {100, 0}}, false}}},
        {&KARE, true, {15}, 20, {}},
        {&KARE, true, {10, 30}, 20, {{{{0, 10}, {0, 0}, {10, 0}}, false}}},
        {&KARE, true, {10, 30}, 35, {{{{10, 0}, {10, 10}, {0, 10}}, false}}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(klip(*d.pts, d.kapali, d.kes, d.tik), d.beklenen) << d.tik;

    // Trim at real crossings: a line crossed by two others loses its middle.
    const Nokta_listesi yatay{{0, 5}, {20, 5}};
    const Cizgi_listesi digerleri{{{{5, 0}, {5, 10}}, false}, {{{15, 0}, {15, 10}}, false}};
    // The crossing positions come out as 5 and 15, and the click at 10 falls between them.
    const auto kes = kesisim_parametreleri(yatay, false, digerleri);
    EXPECT_EQ(klip(yatay, false, kes, 10.0),
              (Cizgi_listesi{{{{0, 5}, {5, 5}}, false}, {{{15, 5}, {20, 5}}, false}}));
}

TEST(CizimGeo, Uzat) {
    const Cizgi_listesi sag{{{{25, -5}, {25, 5}}, false}};
    const Cizgi_listesi sol{{{{-5, -5}, {-5, 5}}, false}};
    // The index picks the end: -1 is the last point, 0 the first. The end point itself moves to
    // the hit, so no point is added.
    EXPECT_EQ(uzat({{0, 0}, {10, 0}}, -1, sag), (Nokta_listesi{{0, 0}, {25, 0}}));
    EXPECT_EQ(uzat({{0, 0}, {10, 0}}, 0, sol), (Nokta_listesi{{-5, 0}, {10, 0}}));
    // The last edge has zero length and so gives no direction to extend in. The cases after it
    // fail because the target is out of reach and because one point has no edge.
    EXPECT_FALSE(uzat({{0, 0}, {10, 0}, {10, 0}}, -1, sag));
    EXPECT_FALSE(uzat({{0, 0}, {10, 0}}, -1, {{{{200000, -5}, {200000, 5}}, false}}));
    EXPECT_FALSE(uzat({{0, 0}}, -1, sag));
}

TEST(CizimGeo, Bol) {
    const Nokta_listesi duz{{0, 0}, {10, 0}};
    // Splitting at an end, or within 1e-6 of one, returns the line whole rather than adding a
    // piece of almost no length.
    EXPECT_EQ(bol(duz, false, 0), (Cizgi_listesi{{duz, false}}));
    EXPECT_EQ(bol(duz, false, 10), (Cizgi_listesi{{duz, false}}));
    EXPECT_EQ(bol(duz, false, 9.9999995), (Cizgi_listesi{{duz, false}}));
    EXPECT_EQ(bol(duz, false, 4), (Cizgi_listesi{{{{0, 0}, {4, 0}}, false}, {{{4, 0}, {10, 0}}, false}}));
    // Splitting a ring opens it into a single line that starts and ends at the cut, so (10, 5)
    // appears twice.
    EXPECT_EQ(bol(KARE, true, 15),
              (Cizgi_listesi{{{{10, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}, false}}));
    // A ring of zero length has no loop to walk; it comes back unchanged and still closed.
    const Nokta_listesi nokta_kare{{2, 2}, {2, 2}};
    EXPECT_EQ(bol(nokta_kare, true, 0), (Cizgi_listesi{{nokta_kare, true}}));
    // A split at the first point of a closed line walks the whole loop once.
    EXPECT_EQ(bol(KARE, true, 0), (Cizgi_listesi{{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false}}));
}

// ------------------------------------------------------------------ join

TEST(CizimGeo, Birlestir) {
    using L = std::vector<Nokta_listesi>;
    struct Durum {
        L girdi;
        double tol;
        Cizgi_listesi beklenen;
    };
    // Lines are turned round when their last points meet, and a chain can grow at both ends, so
    // the middle piece may come first in the input. Four sides become a closed ring with each
    // shared corner kept once. A single line whose ends are 0.1 apart closes, but a two-point line
    // that short stays open, since two points cannot form a ring. With tolerance 0, a gap of 1e-7
    // remains a gap.
    const Durum durumlar[] = {
        {{}, 0.5, {}},
        // Gap within the tolerance: bridged by a straight edge.
        {{{{0, 0}, {10, 0}}, {{10.3, 0}, {20, 0}}}, 0.5, {{{{0, 0}, {10, 0}, {10.3, 0}, {20, 0}}, false}}},
        // Gap beyond the tolerance: two chains in input order.
        {{{{0, 0}, {10, 0}}, {{10.3, 0}, {20, 0}}}, 0.2,
         {{{{0, 0}, {10, 0}}, false}, {{{10.3, 0}, {20, 0}}, false}}},
        {{{{0, 0}, {10, 0}}, {{20, 0}, {10, 0}}}, 0.5, {{{{0, 0}, {10, 0}, {20, 0}}, false}}},
        {{{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}}, 0.5, {{KARE, true}}},
        {{{{10, 0}, {20, 0}}, {{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}, 0.5,
         {{{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false}}},
        {{{{0, 0}, {10, 0}, {10, 10}, {0, 0.1}}}, 0.5, {{{{0, 0}, {10, 0}, {10, 10}, {0, 0.1}}, true}}},
        {{{{0, 0}, {0.1, 0}}}, 0.5, {{{{0, 0}, {0.1, 0}}, false}}},
        // A gap of exactly tol is bridged, one just above is not.
        {{{{0, 0}, {1, 0}}, {{1.5, 0}, {3, 0}}}, 0.5, {{{{0, 0}, {1, 0}, {1.5, 0}, {3, 0}}, false}}},
        {{{{0, 0}, {1, 0}}, {{1.5000001, 0}, {3, 0}}}, 0.5,
         {{{{0, 0}, {1, 0}}, false}, {{{1.5000001, 0}, {3, 0}}, false}}},
        // Ends just left of zero fall into cell -1 and are still found.
        {{{{-5, -0.05}, {-0.05, -0.05}}, {{0.05, -0.05}, {5, -0.05}}}, 0.2,
         {{{{-5, -0.05}, {-0.05, -0.05}, {0.05, -0.05}, {5, -0.05}}, false}}},
        {{{{0, 0}, {1, 0}}, {{1.0000001, 0}, {2, 0}}}, 0.0, {{{{0, 0}, {1, 0}}, false}, {{{1.0000001, 0}, {2, 0}}, false}}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(birlestir(d.girdi, d.tol), d.beklenen);
    // Two free ends equally near: the one registered first in cell order wins.
    const auto r = birlestir({{{0, 0}, {10, 0}}, {{10, 0.3}, {10, 5}}, {{10, -0.3}, {10, -5}}}, 0.5);
    ASSERT_EQ(r.size(), 2u);
    // Both candidates are 0.3 from the chain end (10, 0). The one below it is taken although its
    // line comes later in the input, and the other line stays a chain of its own.
    EXPECT_EQ(r[0].pts.back(), (Nokta{10, -5}));
}

// ------------------------------------------------------ fillet, chamfer

TEST(CizimGeo, FiletVePah) {
    const Nokta_listesi kare20{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // At a right angle the tangent points lie one radius from the corner, here (0, 5) and (5, 0).
    // Seven arc points replace the one corner: 4 - 1 + 7 = 10, with indexes 0 to 6 on the arc and
    // (20, 0) next.
    auto f = filet(kare20, true, 0, 5);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->size(), 10u);
    EXPECT_NEAR((*f)[0].x, 0, 1e-9);
    EXPECT_NEAR((*f)[0].y, 5, 1e-9);
    EXPECT_NEAR((*f)[6].x, 5, 1e-9);
    EXPECT_NEAR((*f)[6].y, 0, 1e-9);
    EXPECT_EQ((*f)[7], (Nokta{20, 0}));
    // Rounding the last corner leaves the earlier points in place; the arc ends on the closing
    // edge, 5 below (0, 20).
    f = filet(kare20, true, 3, 5);
    ASSERT_TRUE(f);
    EXPECT_EQ((Nokta_listesi{f->begin(), f->begin() + 3}), (Nokta_listesi{{0, 0}, {20, 0}, {20, 20}}));
    EXPECT_NEAR(f->back().x, 0, 1e-9);
    EXPECT_NEAR(f->back().y, 15, 1e-9);

    // A chamfer puts two points in place of the corner, first the one on the incoming edge, then
    // the one on the outgoing edge.
    EXPECT_EQ(pah(kare20, true, 0, 3), (Nokta_listesi{{0, 3}, {3, 0}, {20, 0}, {20, 20}, {0, 20}}));

    // Corners of an open line: none at its ends.
    const Nokta_listesi acik{{0, 0}, {20, 0}, {20, 20}};
    EXPECT_FALSE(filet(acik, false, 0, 1));
    EXPECT_FALSE(pah(acik, false, 2, 1));
    // The pair is distance, then corner index. The query sits on the open end (0, 0), yet index 1
    // is returned because an end is no corner.
    EXPECT_EQ(en_yakin_kose(acik, false, {0, 0})->second, 1u);
    EXPECT_FALSE(en_yakin_kose({{0, 0}, {1, 0}}, false, {0, 0}));
    const auto k = en_yakin_kose(kare20, true, {10, 10});
    // All four corners are equally far from the centre, and the lowest index wins.
    EXPECT_EQ(k->second, 0u);
    EXPECT_DOUBLE_EQ(k->first, std::sqrt(200.0));

    // Radius too large for the edges; the fit tolerance of 1e-9 mm.
    const Nokta_listesi dik{{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    // The corner is square, so the tangent length equals the radius. Radius 10 uses up the 10 long
    // edge exactly; 1e-7 more no longer fits.
    EXPECT_TRUE(filet(dik, true, 1, 10));
    EXPECT_FALSE(filet(dik, true, 1, 10.0000001));
    EXPECT_FALSE(filet(kare20, true, 0, 25));
    // The chamfer consumes the whole edge, so its first new point falls on the neighbouring corner
    // (0, 0).
    EXPECT_EQ((*pah(dik, true, 1, 10))[1], (Nokta{0, 0}));
    EXPECT_TRUE(pah(dik, true, 1, 10.000000001));
    EXPECT_FALSE(pah(dik, true, 1, 10.0000000011));
    EXPECT_FALSE(pah(dik, true, 1, 0));
    EXPECT_FALSE(filet(dik, true, 1, -1));

    // Collinear corner: no fillet, but a chamfer on the straight line.
    const Nokta_listesi duz{{0, 0}, {10, 0}, {20, 0}};
    EXPECT_FALSE(filet(duz, false, 1, 1));
    EXPECT_EQ(pah(duz, false, 1, 2), (Nokta_listesi{{0, 0}, {8, 0}, {12, 0}, {20, 0}}));
    // Makes a line that turns by angle a at the origin: near 0 it runs almost straight on, near PI
    // it folds back on itself.
    auto bukum = [](double a) { return Nokta_listesi{{-10, 0}, {0, 0}, {10 * std::cos(a), 10 * std::sin(a)}}; };
    EXPECT_FALSE(filet(bukum(0.0009), false, 1, 1));
    EXPECT_TRUE(filet(bukum(0.0011), false, 1, 1));
    // The tangent length is R * tan(turn / 2). For a turn of PI - 0.0011 the tangent is about
    // 1818, so radius 1 would never fit on the 10 long edges. Radius 0.001 needs about 1.8, which
    // leaves the angle limit as the one thing tested.
    EXPECT_FALSE(filet(bukum(PI - 0.0009), false, 1, 0.001));
    EXPECT_TRUE(filet(bukum(PI - 0.0011), false, 1, 0.001));

    // Zero-length corner edge.
    const Nokta_listesi sifir{{0, 0}, {0, 0}, {10, 0}, {10, 10}};
    EXPECT_FALSE(filet(sifir, true, 1, 1));
    EXPECT_FALSE(pah(sifir, true, 1, 1));
    // The distance 1e-10 is below the fit tolerance of 1e-9, so the length check alone would let
    // it pass on an edge of length 0. Such an edge has no direction, and the corner must still be
    // refused.
    EXPECT_FALSE(pah(sifir, true, 1, 1e-10));
}

TEST(CizimGeo, FiletParcaSayilari) {
    struct Durum {
        double aci_derece, R;
        std::size_t yay_noktasi;
    };
    // The counts match a chord deviation of 0.05. For 90 degrees and R 5 the largest step is 2 *
    // acos(1 - 0.05 / 5), about 0.283 rad; 1.571 / 0.283 = 5.55 rounds up to 6 segments, hence 7
    // points. The arc sweeps 180 degrees minus the corner angle, so sharper corners get more
    // points. Very small radii and nearly straight corners still get 3.
    const Durum durumlar[] = {{90, 0.05, 3}, {90, 1, 4},   {90, 5, 7},      {90, 20, 13},
                              {60, 5, 9},    {120, 5, 5},  {30, 5, 11},     {179.9, 5, 3}};
    for (const auto& d : durumlar) {
        const double a = d.aci_derece * PI / 180.0;
        const Nokta_listesi k{{1000, 0}, {0, 0}, {1000 * std::cos(a), 1000 * std::sin(a)}};
        const auto f = filet(k, false, 1, d.R);
        ASSERT_TRUE(f) << d.aci_derece;
        // The two extra points are the line's untouched ends.
        EXPECT_EQ(f->size(), d.yay_noktasi + 2) << d.aci_derece << " " << d.R;
    }
    // Zero tolerance would ask for endless segments. The step stops at 0.001 rad instead: 1.5708 /
    // 0.001 rounds up to 1571 segments, plus one for the last arc point and two for the line ends.
    const auto ince = filet({{100, 0}, {0, 0}, {0, 100}}, false, 1, 5, 0);
    EXPECT_EQ(ince->size(), 1571u + 1 + 2);
}

// ------------------------------------------------------ offset, bridge

TEST(CizimGeo, IntMm) {
    const auto t = _int({{0.0005, 0.0015}, {0.0025, -0.0015}, {1.0005, 2.0}});
    // Coordinates become whole thousandths, with halves going to the even neighbour: 0.5 gives 0,
    // while 1.5 and 2.5 both give 2.
    EXPECT_EQ(t, (std::vector<Tam_nokta>{{0, 2}, {2, -2}, {1000, 2000}}));
    EXPECT_EQ(_mm({{1, -2500}}), (Nokta_listesi{{0.001, -2.5}}));
    // Values with no integer counterpart, whether not a number or too large, must throw, because
    // converting them to an integer is undefined behaviour in C++.
    EXPECT_THROW(_int({{std::nan(""), 0}}), Hata);
    EXPECT_THROW(_int({{1e300, 0}}), Hata);
}

TEST(CizimGeo, Ofset) {
    // Distance 0 returns the input without the integer round trip; in whole thousandths 0.00001
    // would have become 0.
    EXPECT_EQ(ofset({{0.00001, 0}, {10, 0}, {10, 10}}, 0), (std::vector<Nokta_listesi>{{{0.00001, 0}, {10, 0}, {10, 10}}}));

    auto r = ofset(KARE, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(ayni_halka(r[0], {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}));
    // A clockwise ring still grows for a positive distance, and the result keeps its clockwise
    // direction. The sign means outward or inward, not left or right of the line.
    const Nokta_listesi ters(KARE.rbegin(), KARE.rend());
    r = ofset(ters, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(ayni_halka(r[0], {{-1, 11}, {11, 11}, {11, -1}, {-1, -1}}));

    // The third argument rounds the corners: the area is the square 100, four side strips of 10
    // each, and four quarter circles that together make PI.
    r = ofset(KARE, 1, true);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_GT(r[0].size(), 8u);
    EXPECT_NEAR(alan(r[0]), 100 + 40 + PI, 0.1);
    const auto k = kutu({r[0]});
    EXPECT_NEAR(k[0], -1, 1e-9);
    EXPECT_NEAR(k[3], 11, 1e-9);

    r = ofset(KARE, -4);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(ayni_halka(r[0], {{4, 4}, {6, 4}, {6, 6}, {4, 6}}));
    // Moving both sides in by 6 needs a width of 12, but the square has 10, so nothing is left.
    EXPECT_TRUE(ofset(KARE, -6).empty());
    EXPECT_TRUE(ofset({{0, 0}, {1, 0}, {2, 0}}, 1).empty());  // no area

    // A thin neck splits under an inward offset: both pieces are kept, the
    // larger first.
    const Nokta_listesi boyun{{0, 0}, {10, 0}, {10, 4}, {12, 4}, {12, 1}, {20, 1}, {20, 9},
                              {12, 9}, {12, 6}, {10, 6}, {10, 10}, {0, 10}};
    // The neck is 2 high and loses 1.5 from both sides, so it vanishes. The blocks of 10 and 8
    // shrink to squares of 7 and 5, areas 49 and 25.
    r = ofset(boyun, -1.5);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(ayni_halka(r[0], {{1.5, 1.5}, {8.5, 1.5}, {8.5, 8.5}, {1.5, 8.5}}));
    EXPECT_TRUE(ayni_halka(r[1], {{13.5, 2.5}, {18.5, 2.5}, {18.5, 7.5}, {13.5, 7.5}}));

    // Spike of 10 degrees: squared off at |d| beyond the tip, not mitred far out.
    const double yari = 5 * PI / 180;
    const Nokta_listesi sivri{{0, 0}, {100 * std::cos(yari), -100 * std::sin(yari)},
                              {100 * std::cos(yari), 100 * std::sin(yari)}};
    r = ofset(sivri, 1);
    ASSERT_EQ(r.size(), 1u);
    // A full mitre would put the tip at 1 / sin(5 degrees), about 11.5, beyond the point; here it
    // must stay at 1.
    EXPECT_NEAR(kutu({r[0]})[0], -1.0, 0.01);

    // A cavity whose mouth closes: the outer boundary alone comes back.
    const Nokta_listesi kovuk{{0, 0}, {30, 0}, {30, 30}, {16, 30}, {16, 28}, {25, 28}, {25, 5},
                              {5, 5}, {5, 28}, {14, 28}, {14, 30}, {0, 30}};
    // The mouth is 2 wide and closes because both sides move in by 1.5. What remains of the cavity
    // would be a separate inner ring, which is not returned.
    r = ofset(kovuk, 1.5);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(ayni_halka(r[0], {{-1.5, -1.5}, {31.5, -1.5}, {31.5, 31.5}, {-1.5, 31.5}}));
}

TEST(CizimGeo, Kopru) {
    const Nokta_listesi plaka{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Nokta_listesi oyuk{{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    const Nokta_listesi ada{{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    // The hole after the bridge is built: the strip, 4 wide around x = 50, joins the island's top
    // at y = 60 to the plate at y = 80. Its corners run clockwise, as a hole's do.
    const Nokta_listesi beklenen_delik{{20, 20}, {20, 80}, {48, 80}, {48, 60}, {40, 60}, {40, 40},
                                       {60, 40}, {60, 60}, {52, 60}, {52, 80}, {80, 80}, {80, 20}};
    // The second end point lies outside the plate, and the outer boundary must not change: the
    // strip adds no material beyond it. Reversing the cavity checks that the input direction does
    // not decide what is a hole.
    for (const Nokta p2 : {Nokta{50, 90}, Nokta{50, 120}}) {
        for (bool ters : {false, true}) {
            Nokta_listesi o = oyuk;
            if (ters) std::reverse(o.begin(), o.end());
            const auto r = kopru({plaka, o, ada}, {50, 50}, p2, 4);
            ASSERT_TRUE(r);
            ASSERT_EQ(r->size(), 2u);
            // The order of the returned rings is not relied on; the sign of the area tells them
            // apart.
            const Nokta_listesi& dis = alan((*r)[0]) > 0 ? (*r)[0] : (*r)[1];
            const Nokta_listesi& delik = alan((*r)[0]) > 0 ? (*r)[1] : (*r)[0];
            EXPECT_TRUE(ayni_halka(dis, plaka));
            // Cavity 3600, minus island 400, minus strip 4 * 20 = 80, leaves 3120, negative
            // because a hole runs clockwise.
            EXPECT_DOUBLE_EQ(alan(delik), -3120.0);
            EXPECT_TRUE(ayni_halka(delik, beklenen_delik));
        }
    }
    // A strip lying wholly in material changes nothing.
    const auto r = kopru({plaka, oyuk, ada}, {5, 5}, {5, 95}, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 3u);
    // Equal end points give the strip no direction. The refusals that follow cover zero and
    // negative width, no outlines, a width below the 0.001 step of the integer coordinates, and
    // the same outline given twice.
    EXPECT_FALSE(kopru({plaka}, {1, 1}, {1, 1}, 4));
    EXPECT_FALSE(kopru({plaka}, {1, 1}, {5, 5}, 0));
    EXPECT_FALSE(kopru({plaka}, {1, 1}, {5, 5}, -1));
    EXPECT_FALSE(kopru({}, {1, 1}, {5, 5}, 4));
    EXPECT_FALSE(kopru({plaka, oyuk, ada}, {50, 50}, {50, 90}, 0.0001));
    EXPECT_FALSE(kopru({plaka, plaka}, {50, 50}, {50, 90}, 4));
}

// ------------------------------------------------------------ transforms

TEST(CizimGeo, Donusumler) {
    const Nokta_listesi girdi{{1, 2}, {3, 4}};
    EXPECT_EQ(tasi(girdi, 10, -1), (Nokta_listesi{{11, 1}, {13, 3}}));
    // Transforms return a new list and leave their input as it was.
    EXPECT_EQ(girdi, (Nokta_listesi{{1, 2}, {3, 4}}));
    const auto d = dondur({{10, 0}}, {0, 0}, 90);
    // The cosine of 90 degrees is not exactly zero in floating point, and the tiny remainder is
    // passed on rather than snapped to 0.
    EXPECT_NE(d[0].x, 0.0);
    EXPECT_NEAR(d[0].x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(d[0].y, 10.0);
    noktalar_yakin(dondur({{2, 1}}, {1, 1}, 180), {{0, 1}}, 1e-12);
    noktalar_yakin(dondur({{0, 1}}, {0, 0}, -90), {{1, 0}}, 1e-12);
    // With one factor both axes scale: 1 + 2*2 = 5 and 1 + 4*2 = 9. The optional second factor
    // applies to y alone.
    EXPECT_EQ(olcekle({{3, 5}}, {1, 1}, 2), (Nokta_listesi{{5, 9}}));
    EXPECT_EQ(olcekle({{3, 5}}, {1, 1}, 2, 1), (Nokta_listesi{{5, 5}}));
    // The default mirrors x about the centre, 2*1 - 3 = -1; passing false mirrors y, 2*1 - 5 = -3.
    EXPECT_EQ(aynala({{3, 5}}, {1, 1}), (Nokta_listesi{{-1, 5}}));
    EXPECT_EQ(aynala({{3, 5}}, {1, 1}, false), (Nokta_listesi{{3, -3}}));
    // Mirroring keeps the point order, so a counter-clockwise ring comes out clockwise and its
    // area changes sign.
    EXPECT_EQ(aynala({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0.5, 0.5}), (Nokta_listesi{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
    EXPECT_TRUE(tasi({}, 1, 1).empty());
    EXPECT_TRUE(dondur({}, {0, 0}, 1).empty());
}

// ---------------------------------------------------------- shape makers

TEST(CizimGeo, SekilYapicilar) {
    const auto c = daire({0, 0}, 10);
    // The ring starts at angle 0 and does not repeat its first point, so 32 points mean 32 equal
    // steps including the closing edge.
    ASSERT_EQ(c.size(), 32u);
    EXPECT_EQ(c[0], (Nokta{10, 0}));
    EXPECT_NEAR(c[1].x, 10 * std::cos(2 * PI / 32), 1e-12);
    struct Durum {
        double r, hassasiyet;
        std::size_t n;
    };
    // At least 24 points are used, even for radius 0. Radii 5.84 and 5.85 straddle the place where
    // the 0.05 deviation first demands a 25th. Zero deviation falls back to a 0.001 rad step:
    // 6283.2 rounds up to 6284.
    const Durum durumlar[] = {{0.05, 0.05, 24}, {5.84, 0.05, 24}, {5.85, 0.05, 25}, {25, 0.05, 50},
                              {50, 0.05, 71},   {100, 0.05, 100}, {1000, 0.05, 315}, {10, 0, 6284}, {0, 0.05, 24}};
    for (const auto& d : durumlar) EXPECT_EQ(daire({0, 0}, d.r, d.hassasiyet).size(), d.n) << d.r;

    // Half a circle of radius 1 makes five steps and six points, so index 2 lies two fifths of the
    // way round.
    auto y = yay_uc_noktadan({1, 0}, {0, 1}, {-1, 0});
    ASSERT_TRUE(y);
    ASSERT_EQ(y->size(), 6u);
    EXPECT_NEAR(y->back().x, -1, 1e-12);
    EXPECT_NEAR((*y)[2].y, std::sin(2 * PI / 5), 1e-12);
    y = yay_uc_noktadan({-1, 0}, {0, 1}, {1, 0});
    ASSERT_EQ(y->size(), 6u);
    EXPECT_NEAR((*y)[2].y, std::sin(2 * PI / 5), 1e-12);  // clockwise over the top
    // The middle point decides the direction: the arc takes the long way, 270 degrees through (0,
    // -1), rather than the short quarter to (0, 1).
    y = yay_uc_noktadan({1, 0}, {0, -1}, {0, 1});
    ASSERT_EQ(y->size(), 9u);
    EXPECT_LT((*y)[2].y, 0.0);  // through the lower half
    EXPECT_NEAR(y->back().x, 0, 1e-12);
    EXPECT_NEAR(y->back().y, 1, 1e-12);
    // A tiny arc still gets 16 segments over its half circle.
    EXPECT_EQ(yay_uc_noktadan({0.01, 0}, {0, 0.01}, {-0.01, 0})->size(), 17u);
    // No circle is defined by points on one line, by equal start and end points, or by a middle
    // point just 1e-10 off the chord.
    EXPECT_FALSE(yay_uc_noktadan({0, 0}, {1, 1}, {2, 2}));
    EXPECT_FALSE(yay_uc_noktadan({0, 0}, {1, 1}, {0, 0}));
    EXPECT_FALSE(yay_uc_noktadan({0, 0}, {1, 1e-10}, {2, 0}));

    EXPECT_EQ(dikdortgen({0, 0}, {4, 2}), (Nokta_listesi{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
    // The corners are not sorted: the ring starts at the first one given, so this drag direction
    // produces a clockwise rectangle.
    EXPECT_EQ(dikdortgen({0, 2}, {4, 0}), (Nokta_listesi{{0, 2}, {4, 2}, {4, 0}, {0, 0}}));
    // Without a start angle the first corner points straight up, and the others follow
    // counter-clockwise.
    noktalar_yakin(cokgen({0, 0}, 10, 4), {{0, 10}, {-10, 0}, {0, -10}, {10, 0}}, 1e-12);
    const auto alti = cokgen({0, 0}, 10, 6, 0);
    EXPECT_EQ(alti[0], (Nokta{10, 0}));
    EXPECT_NEAR(alti[1].y, 8.660254037844386, 1e-12);
    EXPECT_TRUE(cokgen({0, 0}, 10, 0).empty());
    EXPECT_TRUE(cokgen({0, 0}, 10, -3).empty());
}

// --------------------------------------------------------- view-fit box

TEST(CizimGeo, OdakKutusu) {
    const Nokta_listesi parca{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    EXPECT_EQ(odak_kutusu({}), (Kutu{0, 0, 0, 0}));
    EXPECT_EQ(odak_kutusu({{}, {}}), (Kutu{0, 0, 0, 0}));
    EXPECT_EQ(odak_kutusu({parca}), (Kutu{0, 0, 100, 50}));
    // Both items have zero size, so neither counts as small beside the other, and the box covers
    // both.
    EXPECT_EQ(odak_kutusu({{{0, 0}}, {{500, -3}}}), (Kutu{0, -3, 500, 0}));
    // A small item 30 from the main part is left out of the box, while one 20 away is taken in.
    EXPECT_EQ(odak_kutusu({parca, {{130, 25}}}), (Kutu{0, 0, 100, 50}));
    EXPECT_EQ(odak_kutusu({parca, {{120, 25}}}), (Kutu{0, 0, 120, 50}));
    // Chains of small items: order matters.
    const Nokta_listesi a{{110, 25}, {112, 25}}, b{{135, 25}, {137, 25}};
    // Taking a first stretches the box to x = 112, which brings b within 23. In the other order b
    // is judged 35 away and dropped, and it is not looked at again after a joins.
    EXPECT_EQ(odak_kutusu({parca, a, b}), (Kutu{0, 0, 137, 50}));
    EXPECT_EQ(odak_kutusu({parca, b, a}), (Kutu{0, 0, 112, 50}));
    // An item exactly esik * en in size is main.
    EXPECT_EQ(odak_kutusu({parca, {{1000, 0}, {1005, 0}}}), (Kutu{0, 0, 1005, 50}));
}

// Repeated points (edges of zero length) anywhere in a line change no result.
TEST(CizimGeo, SifirUzunluktaKenarlar) {
    const Nokta_listesi tekrarli{{0, 0}, {10, 0}, {10, 0}, {10, 10}};
    const En_yakin e = en_yakin(tekrarli, false, {12, 0});
    EXPECT_DOUBLE_EQ(e.mesafe, 2.0);
    EXPECT_DOUBLE_EQ(e.s, 10.0);
    // The repeated point makes edge 1 zero length. It still takes a number, so the vertical edge
    // is number 2, but a tie at (10, 0) stays with edge 0.
    EXPECT_EQ(e.kenar_no, 0);
    EXPECT_EQ(en_yakin(tekrarli, false, {12, 5}).kenar_no, 2);
    EXPECT_EQ(nokta(tekrarli, false, 15), (Nokta{10, 5}));
    EXPECT_EQ(alt_yol(tekrarli, false, 5, 15), (Nokta_listesi{{5, 0}, {10, 0}, {10, 5}}));
    EXPECT_EQ(kesisim_parametreleri(tekrarli, false, {{{{-1, 5}, {11, 5}}, false}}), (std::vector<double>{15.0}));
    // The cut falls on the repeated point, and neither piece may start or end with a zero-length
    // edge.
    EXPECT_EQ(bol(tekrarli, false, 10),
              (Cizgi_listesi{{{{0, 0}, {10, 0}}, false}, {{{10, 0}, {10, 10}}, false}}));
    EXPECT_EQ(klip(tekrarli, false, {5, 15}, 10), (Cizgi_listesi{{{{0, 0}, {5, 0}}, false}, {{{10, 5}, {10, 10}}, false}}));
    const Nokta_listesi kapali_tekrarli{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_DOUBLE_EQ(uzunluk(kapali_tekrarli, true), 40.0);
    EXPECT_EQ(bol(kapali_tekrarli, true, 15),
              (Cizgi_listesi{{{{10, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}, false}}));
    // A joined chain loses the repeated point where two lines meet.
    EXPECT_EQ(birlestir({{{0, 0}, {5, 0}, {5, 0}}, {{5, 0}, {5, 5}}}, 0.1),
              (Cizgi_listesi{{{{0, 0}, {5, 0}, {5, 5}}, false}}));
    EXPECT_EQ(ofset(kapali_tekrarli, -1).size(), 1u);
}

// Random lines with repeated and collinear points through every operation:
// nothing crashes or runs away, and the pieces stay on the line they came from.
TEST(CizimGeo, RastgeleCizgilerdeOzellikler) {
    // The fixed seed makes failures repeatable with one standard library. The distributions are
    // implementation-defined, so another library may draw different lines.
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> koord(-5, 5), adet(1, 9), secim(0, 3);
    auto rastgele = [&] {
        Nokta_listesi p;
        const int n = adet(rng);
        for (int i = 0; i < n; ++i) {
            // One draw in four repeats the previous point; the small integer grid also makes
            // collinear and crossing edges frequent.
            if (!p.empty() && secim(rng) == 0)
                p.push_back(p.back());  // a repeated point
            else
                p.push_back({static_cast<double>(koord(rng)), static_cast<double>(koord(rng))});
        }
        return p;
    };
    // Checks the points of a piece, not its edges: each has to lie within 1e-6 of the source line.
    auto uzerinde = [](const Nokta_listesi& parca, const Nokta_listesi& pts, bool kapali) {
        for (const Nokta& q : parca)
            if (en_yakin(pts, kapali, q).mesafe > 1e-6) return false;
        return true;
    };
    for (int tur = 0; tur < 500; ++tur) {
        const Nokta_listesi pts = rastgele();
        const bool kapali = secim(rng) < 2;
        const Cizgi_listesi diger{{rastgele(), false}, {rastgele(), true}};
        const double L = uzunluk(pts, kapali);
        // Positions on the line, as the editor takes them from en_yakin.
        double s = std::uniform_real_distribution<double>(0, L)(rng);
        // The length of the first few points, taken as an open line, is exactly the position of
        // the last of them. A prefix of one point gives position 0.
        if (secim(rng) == 0 && !pts.empty())  // now and then exactly on a vertex
            s = uzunluk(Nokta_listesi(pts.begin(), pts.begin() + std::uniform_int_distribution<long>(
                                                                      1, static_cast<long>(pts.size()))(rng)),
                        false);

        const auto kes = kesisim_parametreleri(pts, kapali, diger);
        // The trim that follows takes these positions as they are.
        ASSERT_TRUE(std::is_sorted(kes.begin(), kes.end()));
        double kalan = 0;
        for (const Cizgi& c : klip(pts, kapali, kes, s)) {
            EXPECT_TRUE(uzerinde(c.pts, pts, kapali));
            kalan += uzunluk(c.pts, false);
        }
        // Trimming may remove length but must not add any; the slack covers rounding.
        EXPECT_LE(kalan, L + 1e-6);
        for (const Cizgi& c : bol(pts, kapali, s)) EXPECT_TRUE(uzerinde(c.pts, pts, kapali));
        // Opening a ring loses nothing: its single piece is as long as the whole loop. Zero-length
        // rings are excluded because they come back closed and uncut.
        if (kapali && L > 0) { EXPECT_NEAR(uzunluk(bol(pts, true, s)[0].pts, false), L, 1e-6); }
        if (!pts.empty()) {
            // s + 3 may lie beyond the end, so clamping is exercised too. The swapped call runs
            // backwards on open lines and through the start on closed ones.
            EXPECT_TRUE(uzerinde(alt_yol(pts, kapali, s, s + 3), pts, kapali));
            EXPECT_TRUE(uzerinde(alt_yol(pts, kapali, s + 3, s), pts, kapali));
        }
        // Alternates between the two ends; a successful extension moves a point and adds none.
        if (auto u = uzat(pts, tur % 2 ? 0 : -1, diger)) { EXPECT_EQ(u->size(), pts.size()); }
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // An arc has at least 3 points in place of one corner, hence two more at minimum; a
            // chamfer adds exactly one.
            if (auto f = filet(pts, kapali, i, 1.0)) { EXPECT_GE(f->size(), pts.size() + 2); }
            if (auto c = pah(pts, kapali, i, 0.5)) { EXPECT_EQ(c->size(), pts.size() + 1); }
        }
        // Input that is self-crossing or without area may yield nothing, but a ring that is
        // returned needs at least three points.
        for (const auto& o : ofset(pts, -0.5)) EXPECT_GE(o.size(), 3u);
        for (const auto& o : ofset(pts, 0.5, true)) EXPECT_GE(o.size(), 3u);
        (void)kopru({pts, diger[1].pts}, {0, 0}, {3, 1}, 1);
        const auto zincirler = birlestir({pts, diger[0].pts}, 0.5);
        // Joining can merge lines but must not split them, so two inputs give at most two chains.
        EXPECT_LE(zincirler.size(), 2u);
        (void)odak_kutusu({pts, diger[0].pts});
    }
}
