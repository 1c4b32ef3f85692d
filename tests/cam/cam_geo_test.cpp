// Path primitives, start point candidates and lead-in geometry of the
// contour step, against figures worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "cam/cam.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {
namespace {

// Checks the contour step's geometry helpers on shapes small enough to verify by hand, working up
// from path measures to start candidates to complete lead-ins. Paths are closed unless a helper
// treats them as open, and positions on them are distances travelled from vertex 0, so the corners
// of Q4 stand at 0, 100, 200 and 300. Most cases run through tables or the tolerant point
// comparisons below. The shared fixtures are constant, so no test depends on another having run.
const Nokta_listesi Q4 = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const Nokta_listesi O3 = {{0, 0}, {100, 0}, {100, 100}};
// Counter-clockwise rectangle used by the start candidates.
const Nokta_listesi DIKD = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

void yakin(Nokta a, Nokta b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// ASSERT_EQ leaves only this helper: a size mismatch skips the indexed loop below, while the
// calling test carries on.
void yakin(const Nokta_listesi& a, const Nokta_listesi& b, double tol = 1e-9) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) yakin(a[i], b[i], tol);
}

TEST(CamYol, AreaLengthAndDirections) {
    EXPECT_EQ(_alan(Q4), 10000.0);
    EXPECT_EQ(_alan({Q4.rbegin(), Q4.rend()}), -10000.0);
    EXPECT_EQ(_alan(Nokta_listesi{}), 0.0);
    EXPECT_EQ(_cevre(Q4), 400.0);
    EXPECT_EQ(_cevre(Q4, false), 300.0);
    EXPECT_EQ(_cevre({{1, 1}}), 0.0);
    EXPECT_EQ(_cevre(Nokta_listesi{}), 0.0);
    EXPECT_EQ(_cevre({{0, 0}, {3, 4}}), 10.0);  // two points: there and back
    yakin(_birim(3, 4), {0.6, 0.8});
    // A vector this short counts as having no direction and gives zero instead of being scaled up
    // to unit length.
    EXPECT_EQ(_birim(1e-13, 0), (Nokta{0.0, 0.0}));
    EXPECT_EQ(_sol_normal({1, 0}), (Nokta{-0.0, 1.0}));

    const Nokta_listesi y1 = {{0, 0}, {0.2, 0}, {10, 0}, {10, 10}};
    yakin(_yon(y1, true), {1.0, 0.0});
    yakin(_yon(y1, false), {-std::sqrt(0.5), -std::sqrt(0.5)});
    // Both neighbours of vertex 0 are close, and the expected figures look past them: the outgoing
    // direction aims at (0.2, 0.1) rather than (0.1, 0), and the incoming one comes from (0.1, 0)
    // rather than (0.2, 0.1).
    const Nokta_listesi y2 = {{0, 0}, {0.1, 0}, {0.2, 0.1}};
    yakin(_yon(y2, true), {0.2 / std::hypot(0.2, 0.1), 0.1 / std::hypot(0.2, 0.1)});
    yakin(_yon(y2, false), {-1.0, 0.0});
    yakin(_yon({{5, 5}}, true), {1.0, 0.0});
}

TEST(CamYol, NearestPositionAndInsertion) {
    struct Durum {
        Nokta p;
        int kenar;
        Nokta q;
        double s;
    };
    // Points off a corner are equally near two edges. The lower edge wins, so (-5, -5) gives edge
    // 0 at s = 0, not edge 3 at 400. The last row lies 50 along edge 3: 300 + 50 = 350.
    const Durum durumlar[] = {
        {{50, -10}, 0, {50, 0}, 50}, {{-5, -5}, 0, {0, 0}, 0},      {{105, -5}, 0, {100, 0}, 100},
        {{110, 50}, 1, {100, 50}, 150}, {{-5, 50}, 3, {0, 50}, 350},
    };
    for (const auto& d : durumlar) {
        const YolKonumu k = _en_yakin_konum(Q4, d.p);
        EXPECT_EQ(k.kenar, d.kenar) << d.p.x << "," << d.p.y;
        yakin(k.nokta, d.q);
        EXPECT_DOUBLE_EQ(k.s, d.s);
    }
    EXPECT_THROW(_en_yakin_konum({}, {0, 0}), DegerHatasi);

    // Edge 3 closes the path, so its new point goes after the last vertex, at index 4, and no
    // existing index shifts.
    const EklenenNokta e = _nokta_ekle(Q4, 3, {0, 50});
    EXPECT_EQ(e.indeks, 4);
    EXPECT_EQ(e.yol.size(), 5u);
    EXPECT_EQ(e.yol[4], (Nokta{0, 50}));
    // The point is 5e-7 from vertex 1, so that vertex is reused and the path stays free of a
    // near-zero edge.
    const EklenenNokta ayni = _nokta_ekle(Q4, 0, {100, 0.0000005});
    EXPECT_EQ(ayni.indeks, 1);
    EXPECT_EQ(ayni.yol, Q4);
}

TEST(CamYol, SectionsAndOpenIntervals) {
    yakin(_yol_kesiti(O3, 50, 150), {{50, 0}, {100, 0}, {100, 50}});
    yakin(_yol_kesiti(O3, -10, 500), O3);
    // A cut falling exactly on a vertex yields that point twice, once as the section's end and
    // once as the vertex. Callers must expect zero-length edges here.
    yakin(_yol_kesiti(O3, 100, 150), {{100, 0}, {100, 0}, {100, 50}});
    yakin(_yol_kesiti(O3, 50, 100), {{50, 0}, {100, 0}, {100, 0}});
    yakin(_yol_kesiti(O3, 50, 50), {{50, 0}, {50, 0}});
    EXPECT_TRUE(_yol_kesiti(O3, 300, 400).empty());
    EXPECT_TRUE(_yol_kesiti({{1, 1}}, 0, 1).empty());

    yakin(_yol_basi(Q4, 150), {{0, 0}, {100, 0}, {100, 50}});
    // Here the path is closed: the length is capped at the perimeter of 400, which ends back on
    // vertex 0.
    yakin(_yol_basi(Q4, 1000), {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    yakin(_yol_basi(Q4, 100), {{0, 0}, {100, 0}, {100, 0}});

    using A = std::vector<Aralik>;
    EXPECT_EQ(_acik_araliklar(400, {}), (A{{0, 400}}));
    EXPECT_EQ(_acik_araliklar(400, {{390, 410}}), (A{{0, 390}}));
    EXPECT_EQ(_acik_araliklar(400, {{-5, 5}}), (A{{5, 400}}));
    // Blocked stretches may come unsorted and overlapping: 10-20 and 15-30 act as one block from
    // 10 to 30.
    EXPECT_EQ(_acik_araliklar(400, {{150, 160}, {10, 20}, {15, 30}}), (A{{0, 10}, {30, 150}, {160, 400}}));
    EXPECT_EQ(_acik_araliklar(400, {{450, 460}}), (A{{0, 450}}));
    EXPECT_TRUE(_acik_araliklar(0, {}).empty());
}

TEST(CamBaslangic, CandidatesByMethod) {
    const Nokta kafa{-10, -10};
    struct Durum {
        const char* ad;
        Nokta_listesi yol;
        std::string yontem;
        double oran;
        std::optional<Nokta> elle;
        std::vector<int> bas;       // leading candidates
        std::size_t yol_boyu;
        std::optional<Nokta> eklenen;  // the start added to the path, at bas[0]
    };
    const Nokta_listesi saat = {DIKD.rbegin(), DIKD.rend()};
    const Nokta_listesi kare8 = {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}, {10, 20}, {0, 20}, {0, 10}};
    // The method's own picks come first, then a ranking of the vertices by distance, so an index
    // can appear twice. Ratio 0.25 of the 300 perimeter is 75, which inserts (75, 0) at index 1;
    // the ranking after it is measured from that start, not from the head. Ratio 0.5 lands on
    // vertex 2 and inserts nothing, 1.0 wraps to vertex 0, and -0.25 counts back to 225. A manual
    // point overrides the method. Eight equal edges get only six middles: 8 + 6 = 14 vertices.
    const Durum durumlar[] = {
        {"corners", DIKD, "Köşe", 0, {}, {0, 3, 1, 2, 0, 3, 1, 2}, 4, {}},
        {"corners clockwise", saat, "Köşe", 0, {}, {3, 0, 2, 1}, 4, {}},
        {"edge middles", DIKD, "Uzun kenar ortası", 0, {}, {1, 5, 3, 7}, 8, Nokta{50, 0}},
        {"eight equal edges", kare8, "Uzun kenar ortası", 0, {}, {1, 3, 5, 7, 9, 11}, 14, {}},
        {"ratio quarter", DIKD, "Oran", 0.25, {}, {1, 1, 2, 3, 0, 4}, 5, Nokta{75, 0}},
        {"ratio half", DIKD, "Oran", 0.5, {}, {2, 2, 1, 3, 0}, 4, {}},
        {"ratio one", DIKD, "Oran", 1.0, {}, {0, 0}, 4, {}},
        {"ratio negative", DIKD, "Oran", -0.25, {}, {3}, 5, Nokta{25, 50}},
        {"manual", DIKD, "Köşe", 0, Nokta{50, -5}, {1, 1, 0, 2, 3, 4}, 5, Nokta{50, 0}},
        {"nearest", DIKD, "En yakın", 0, {}, {0, 3, 1, 2}, 4, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const BaslangicAdaylari r = _baslangic_adaylari(d.yol, false, d.yontem, kafa, d.oran, d.elle);
        ASSERT_GE(r.adaylar.size(), d.bas.size());
        EXPECT_EQ(std::vector<int>(r.adaylar.begin(), r.adaylar.begin() + static_cast<long>(d.bas.size())), d.bas);
        EXPECT_EQ(r.yol.size(), d.yol_boyu);
        if (d.eklenen) yakin(r.yol[static_cast<std::size_t>(d.bas[0])], *d.eklenen);
    }

    // The reflex vertex of an L is no corner.
    const Nokta_listesi L = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    auto koseler = _baslangic_adaylari(L, false, "Köşe", kafa).adaylar;
    // Drops the closing ranking of all six vertices, which would list vertex 3 anyway, and leaves
    // the corner picks alone.
    koseler.resize(koseler.size() - 6);
    EXPECT_EQ(koseler.size(), 5u);
    EXPECT_EQ(std::count(koseler.begin(), koseler.end(), 3), 0);

    // A path of 100 vertices: 20 nearest, then every fifth.
    Nokta_listesi daire;
    for (int i = 0; i < 100; ++i) daire.push_back({std::cos(i * 0.0628), std::sin(i * 0.0628)});
    EXPECT_EQ(_baslangic_adaylari(daire, false, "En yakın", kafa).adaylar.size(), 36u);
    // Zero-length edges only: the ratio start falls back to the nearest ranking.
    EXPECT_EQ(_baslangic_adaylari({{1, 1}, {1, 1}, {1, 1}}, false, "Oran", kafa, 0.3).adaylar.size(), 3u);
}

TEST(CamBaslangic, CornerClassesAndTurns) {
    constexpr double pi = 3.14159265358979323846;
    // Vertex 1 turns left by `aci` degrees on a counter-clockwise path.
    auto yol = [&](double aci) {
        const double r = aci * pi / 180;
        return Nokta_listesi{{-100, 0}, {0, 0}, {100 * std::cos(r), 100 * std::sin(r)}, {-100, 100}};
    };
    auto kose_mu = [&](double aci) {
        auto a = _baslangic_adaylari(yol(aci), false, "Köşe", {0, 0}).adaylar;
        // The last four entries rank every vertex, so vertex 1 would be found at any angle if they
        // stayed.
        a.resize(a.size() - 4);
        return std::count(a.begin(), a.end(), 1) > 0;
    };
    EXPECT_FALSE(kose_mu(29));
    EXPECT_TRUE(kose_mu(31));

    // Turns of 44 (v1), 56 (v2), 130 (v3) and 130 (v0): the class beats nearness.
    const double h[] = {0, 44 * pi / 180, 100 * pi / 180, 230 * pi / 180};
    // Edges 0 and 1 are 100 mm; edges 2 and 3 close the polygon.
    const double bx = -100 - 100 * std::cos(h[1]), by = -100 * std::sin(h[1]);
    const double det = std::cos(h[2]) * std::sin(h[3]) - std::cos(h[3]) * std::sin(h[2]);
    const double L2 = (bx * std::sin(h[3]) - by * std::cos(h[3])) / det;
    const Nokta v1{100, 0}, v2{v1.x + 100 * std::cos(h[1]), v1.y + 100 * std::sin(h[1])};
    const Nokta v3{v2.x + L2 * std::cos(h[2]), v2.y + L2 * std::sin(h[2])};
    const auto a = _baslangic_adaylari({{0, 0}, v1, v2, v3}, false, "Köşe", {100, -1}).adaylar;
    // The head at (100, -1) is almost on v1, yet v1 comes last with its 44 degree turn. The two
    // 130 degree corners lead, the nearer v0 before v3, and v3 precedes v2 although it is farther
    // from the head.
    EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 4), (std::vector<int>{0, 3, 2, 1}));
}

TEST(CamUzunKenar, StraightRuns) {
    using V = std::vector<double>;
    EXPECT_EQ(_uzun_kenarlar(DIKD, 60), (V{50.0, 200.0}));
    // The minimum length is inclusive: the 50 mm edges now count. Each result is the position of a
    // run's middle, such as 100 + 25 = 125.
    EXPECT_EQ(_uzun_kenarlar(DIKD, 50), (V{50.0, 125.0, 200.0, 275.0}));
    // The third argument is an upper limit, which leaves out the 100 mm edges.
    EXPECT_EQ(_uzun_kenarlar(DIKD, 0, 60.0), (V{125.0, 275.0}));
    EXPECT_EQ(_uzun_kenarlar({{0, 0}, {50, 0}, {100, 0}, {100, 50}, {0, 50}}, 60), (V{50.0, 200.0}));
    // The bottom side is split at vertex 0, and runs are not joined across the path's start: each
    // 50 mm half stays below 60, leaving only the top side.
    EXPECT_EQ(_uzun_kenarlar({{50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, 60), (V{150.0}));
    // Chords turning 0.5 degrees each make runs of three; 2 degrees, runs of one.
    auto zincir = [](double derece) {
        Nokta_listesi y{{0, 0}};
        double a = 0;
        for (int i = 0; i < 9; ++i) {
            y.push_back({y.back().x + 10 * std::cos(a), y.back().y + 10 * std::sin(a)});
            a += derece * 3.14159265358979323846 / 180;
        }
        // A long drop closes the chain; it and the closing edge exceed the upper limits used
        // below, so only chords are counted.
        y.push_back({y.back().x, -1000});
        return y;
    };
    EXPECT_EQ(_uzun_kenarlar(zincir(0.5), 25, 35.0).size(), 3u);
    EXPECT_EQ(_uzun_kenarlar(zincir(2), 5, 15.0).size(), 9u);
}

TEST(CamGiris, LeadInShapes) {
    const Nokta_listesi kare = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};  // clockwise
    const Nokta_listesi kenar = {{0, 0}, {0, 50}, {0, 100}, {100, 100}, {100, 0}};
    Json a = IS_VARSAYILAN_AYARLAR();
    // Without the key the default angle applies; the cases below set it only where they name one.
    a.erase("giris_aci");

    GirisKurulumu g = _giris_kur(kare, 0, false, a, 3);
    yakin(g.S, {0, 0});
    yakin(g.n, {-std::sqrt(0.5), -std::sqrt(0.5)});
    yakin(g.delme, {-2.1213203435596424, -2.1213203435596424});
    EXPECT_EQ(g.giris.size(), 2u);
    EXPECT_EQ(g.yol, kare);

    struct AciDurum {
        const Nokta_listesi* yol;
        int i;
        Json aci;
        Nokta delme;
    };
    // The angle is measured from the path. At 30 degrees on the left edge the offset is 3 * (-sin
    // 30, -cos 30) = (-1.5, -2.598). A missing angle acts as 90, 0 is raised to 5 and 120 is
    // lowered to 90. At the corner the bisecting normal is mixed with the outgoing edge's
    // direction and the sum is rescaled to length 3.
    const AciDurum acilar[] = {
        {&kare, 0, 45.0, {-1.1480502970952693, -2.7716385975338604}},
        {&kenar, 1, nullptr, {-3, 50}},
        {&kenar, 1, 30.0, {-1.5, 47.40192378864668}},
        {&kenar, 1, 0.0, {-3 * std::sin(5 * M_PI / 180), 50 - 3 * std::cos(5 * M_PI / 180)}},
        {&kenar, 1, 120.0, {-3, 50}},
    };
    for (const auto& d : acilar) {
        Json b = a;
        if (!d.aci.is_null()) b["giris_aci"] = d.aci;
        yakin(_giris_kur(*d.yol, d.i, false, b, 3).delme, d.delme, 1e-9);
    }

    // Arc at a corner: the start moves 1.5 r along the first edge.
    a["giris_tipi"] = "Yay";
    g = _giris_kur(kare, 0, true, a, 3);
    yakin(g.S, {0, 4.5});
    // The path is rotated to begin at the new start, and the old corner stays as its last vertex
    // so the shape is unchanged.
    yakin(g.yol, {{0, 4.5}, {0, 100}, {100, 100}, {100, 0}, {0, 0}});
    yakin(g.n, {-1, 0});
    yakin(g.delme, {-3, 1.5});
    EXPECT_EQ(g.giris.size(), 11u);
    yakin(g.giris.back(), g.S, 1e-12);
    // A short first edge: the start goes to its middle.
    yakin(_giris_kur({{0, 0}, {0, 4}, {100, 4}, {100, 0}}, 0, false, a, 3).S, {0, 2});
    // No lead-in: the path, S as pierce point.
    g = _giris_kur(kare, 2, false, a, 0);
    yakin(g.S, {100, 100});
    EXPECT_EQ(g.giris, (Nokta_listesi{{100, 100}}));
    EXPECT_EQ(g.yol.size(), 4u);

    a["giris_tipi"] = "Düz+Yay";
    g = _giris_kur(kenar, 1, false, a, 4);
    EXPECT_EQ(g.giris.size(), 12u);
    // Without a set radius the length of 4 is halved: a straight of 2 from the pierce, then a
    // quarter arc of radius 2 into S.
    yakin(g.giris[0], {-4, 48});
    yakin(g.giris[1], {-2, 48});
    yakin(g.giris.back(), {0, 50}, 1e-12);
    // A radius beyond the lead-in length is cut to that length, so the arc starts at (-4, 46) and
    // no straight remains. The next case gives the radius as text, which is read as a number.
    a["giris_yaricap"] = 10;
    yakin(_giris_kur(kenar, 1, false, a, 4).giris[1], {-4, 46});
    a["giris_yaricap"] = "2.5";
    yakin(_giris_kur(kenar, 1, false, a, 4).giris[1], {-2.5, 47.5});

    // Reversal at S: the normals cancel, the outgoing one is taken.
    a["giris_tipi"] = "Düz";
    yakin(_giris_kur({{0, 0}, {10, 0}, {5, 0}}, 0, false, a, 1).n, {0, 1});

    // The arguments are end point, travel direction, normal and radius: the centre is (0, 1), and
    // ten equal steps cover the quarter turn, with point 5 at 45 degrees.
    const Nokta_listesi yay = _yay({0, 0}, {1, 0}, {0, 1}, 1);
    ASSERT_EQ(yay.size(), 11u);
    yakin(yay[0], {-1, 1});
    yakin(yay[5], {-std::sqrt(0.5), 1 - std::sqrt(0.5)});
    yakin(yay[10], {0, 0});
}

}  // namespace
}  // namespace velmorak
