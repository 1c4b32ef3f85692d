// Repair primitives: circles and smoothing, simplification, chaining,
// duplicate keys and the collinear overlap merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "core/errors.h"
#include "parts/cizim_onarim.h"
#include "parts/iki_kez_cizilen.h"

namespace velmorak {
namespace {

constexpr double PI = std::numbers::pi;

Nokta_listesi cokgen(int n, double r, Nokta m = {0, 0}, double sapma = 0.0) {
    Nokta_listesi v;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * PI * i / n;
        const double rr = r + (i % 2 ? sapma : -sapma);
        v.push_back({m.x + rr * std::cos(a), m.y + rr * std::sin(a)});
    }
    return v;
}

OgeRef acik(Nokta_listesi pts, const char* katman = "0") {
    return oge_yap(std::move(pts), false, nullptr, katman);
}

dxf::Varlik kaynak(const char* tur) {
    dxf::Varlik v;
    v.tur = tur;
    return v;
}

// ----------------------------------------------------- circles, smoothing

TEST(DaireTest, TanimaVeYenidenCizim) {
    const Json a = VARSAYILAN_AYARLAR;
    const OgeRef o = oge_yap(cokgen(36, 20, {50, 50}), true, nullptr, "KES");
    const OgeRef d = _iyilestir(o, a);
    ASSERT_NE(d, o);
    EXPECT_EQ(d->pts.size(), 45u);
    EXPECT_NEAR(d->pts[0].x, 70, 1e-9);
    EXPECT_NEAR(d->pts[0].y, 50, 1e-9);
    EXPECT_TRUE(d->kapali);
    EXPECT_TRUE(d->sentetik);
    EXPECT_EQ(d->varlik, nullptr);
    EXPECT_EQ(d->katman, "KES");

    const OgeRef yedi = oge_yap(cokgen(7, 20), true, nullptr, "0");
    EXPECT_EQ(_iyilestir(yedi, a), yedi);
    // From circle, arc or ellipse entities: never refitted.
    for (const char* tur : {"CIRCLE", "ARC", "ELLIPSE"}) {
        const auto e = std::make_shared<const dxf::Varlik>(kaynak(tur));
        const OgeRef o2 = oge_yap(cokgen(36, 20), true, e, "0");
        EXPECT_EQ(_iyilestir(o2, a), o2) << tur;
    }
    for (const Json& kapali : {Json::object(), Json{{"daire_tani", false}, {"puruzsuz", false}}})
        EXPECT_EQ(_iyilestir(o, kapali), o);
}

TEST(DaireTest, DuzgunCokgenDaireSayilmaz) {
    // An octagonal plate (or a hexadecagon of size) has all its corners on a
    // circle but flat sides: it must stay as drawn.
    for (const auto& [n, r] : {std::pair{8, 10.0}, std::pair{8, 100.0}, std::pair{16, 50.0}}) {
        const OgeRef o = oge_yap(cokgen(n, r), true, nullptr, "0");
        EXPECT_FALSE(daire_uydur(o->pts, 0.05)) << n << " " << r;
        EXPECT_EQ(_iyilestir(o, VARSAYILAN_AYARLAR), o) << n << " " << r;
    }
    // A circle flattened finely enough passes at every size.
    for (double r : {1.0, 20.0, 500.0})
        EXPECT_TRUE(daire_uydur(daire_noktalari({0, 0}, r), 0.05)) << r;
}

TEST(DaireTest, BuyukCokgenDaireSayilir) {
    // Corners, radius, a circle? Large circles drawn as evenly divided
    // polylines sag well beyond the chord deviation between corners and are
    // still circles from 24 corners on; below that a regular polygon stays.
    const std::tuple<int, double, bool> durumlar[] = {
        {64, 100.0, true},  {24, 100.0, true},  {24, 1000.0, true}, {48, 300.0, true},
        {23, 100.0, false}, {16, 100.0, false}, {16, 50.0, false},  {8, 100.0, false},
        {12, 500.0, false},
    };
    for (const auto& [n, r, daire] : durumlar) {
        SCOPED_TRACE(std::to_string(n) + " corners, R" + std::to_string(r));
        const Nokta_listesi pts = cokgen(n, r, {200, -50});
        EXPECT_EQ(daire_uydur(pts, 0.02).has_value(), daire);
        const OgeRef o = oge_yap(pts, true, nullptr, "0");
        EXPECT_EQ(_iyilestir(o, VARSAYILAN_AYARLAR)->sentetik, daire);
    }
    // 64 corners on the circle, long and short sides by turns: no circle.
    Nokta_listesi dengesiz;
    for (int i = 0; i < 64; ++i) {
        const double a = 2 * PI * (i + (i % 2 ? 0.3 : 0.0)) / 64;
        dengesiz.push_back({100.0 * std::cos(a), 100.0 * std::sin(a)});
    }
    EXPECT_FALSE(daire_uydur(dengesiz, 0.02));
    // Running round twice is no circle either.
    Nokta_listesi iki_tur = cokgen(24, 100.0);
    for (int i = 0; i < 24; ++i) iki_tur.push_back(iki_tur[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(daire_uydur(iki_tur, 0.02));
}

TEST(DaireTest, ToleransSiniri) {
    // 0.03 mm out of round: fails under the 0.02 floor, passes at 0.05.
    const Nokta_listesi pts = cokgen(720, 20, {0, 0}, 0.03);
    EXPECT_FALSE(_iyilestir(oge_yap(pts, true, nullptr, "0"),
                            Json{{"daire_tani", true}, {"puruzsuz_tol", 0.01}})->sentetik);
    EXPECT_TRUE(_iyilestir(oge_yap(pts, true, nullptr, "0"),
                           Json{{"daire_tani", true}, {"puruzsuz_tol", 0.05}})->sentetik);
    EXPECT_FALSE(daire_uydur(Nokta_listesi(8, Nokta{3, 3}), 0.05));
}

TEST(DaireTest, DaireNoktalari) {
    const std::pair<double, std::size_t> sayilar[] = {{2.5, 16}, {3, 18},    {5, 23},    {10, 32},
                                                      {20, 45},  {50, 71},   {100, 100}, {500, 223},
                                                      {1000, 315}, {0.04, 16}, {0, 16}};
    for (const auto& [r, n] : sayilar) EXPECT_EQ(daire_noktalari({0, 0}, r).size(), n) << r;
    const Nokta_listesi d = daire_noktalari({0, 0}, 10);
    EXPECT_EQ(d[0], (Nokta{10, 0}));
    EXPECT_NEAR(d[1].x, 10 * std::cos(2 * PI / 32), 1e-12);
    EXPECT_NEAR(d.back().y, 10 * std::sin(2 * PI * 31 / 32), 1e-12);
}

TEST(PuruzsuzTest, Yumusatma) {
    const Json a = {{"puruzsuz", true}, {"puruzsuz_tol", 0.05}};
    Nokta_listesi duz;
    for (int i = 0; i < 10; ++i) duz.push_back({double(i), 0});
    const OgeRef o = _iyilestir(acik(duz), a);
    EXPECT_EQ(o->pts, (Nokta_listesi{{0, 0}, {9, 0}}));
    EXPECT_TRUE(o->sentetik);
    const OgeRef alti = acik({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    EXPECT_EQ(_iyilestir(alti, a), alti);
    // Closed rectangle of 12 points: 4 corners, or 5 when it starts mid-edge.
    const Nokta_listesi dikdortgen = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20},
                                      {20, 20}, {10, 20}, {0, 20}, {0, 13}, {0, 7}, {0, 3}};
    EXPECT_EQ(_iyilestir(oge_yap(dikdortgen, true, nullptr, "0"), a)->pts,
              (Nokta_listesi{{0, 0}, {30, 0}, {30, 20}, {0, 20}}));
    Nokta_listesi kayik(dikdortgen.begin() + 1, dikdortgen.end());
    kayik.push_back(dikdortgen.front());
    EXPECT_EQ(_iyilestir(oge_yap(kayik, true, nullptr, "0"), a)->pts.size(), 5u);
    // 10 points that only drop to 8 are kept.
    const OgeRef sekiz = oge_yap({{0, 0}, {5, 0.2}, {10, 0}, {10.2, 5}, {10, 10}, {7, 10}, {3, 10},
                                  {0, 10}, {0, 7}, {-0.3, 3}},
                                 true, nullptr, "0");
    EXPECT_EQ(_iyilestir(sekiz, a), sekiz);
}

TEST(DpTest, Kurallar) {
    EXPECT_TRUE(_dp({}, 1).empty());
    EXPECT_EQ(_dp({{1, 1}, {2, 2}}, 1).size(), 2u);
    EXPECT_EQ(_dp({{0, 0}, {1, 1}, {2, 2}}, 0.05), (Nokta_listesi{{0, 0}, {2, 2}}));
    EXPECT_EQ(_dp({{0, 0}, {5, 0.05}, {10, 0}}, 0.05).size(), 2u);
    EXPECT_EQ(_dp({{0, 0}, {5, 0.0500001}, {10, 0}}, 0.05).size(), 3u);
    EXPECT_EQ(_dp({{0, 0}, {20, 0}, {10, 0}}, 0.05), (Nokta_listesi{{0, 0}, {10, 0}}));
    const Nokta_listesi kare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(_dp(kare, 0.05), kare);
    // Equal largest distances: the split is at the first.
    EXPECT_EQ(_dp({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, 0.5), (Nokta_listesi{{0, 0}, {1, 1}, {3, 0}}));
    EXPECT_EQ(_dp({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, 2), (Nokta_listesi{{0, 0}, {3, 0}}));
    EXPECT_EQ(_dp({{0, 0}, {1, 0}, {2, 0}}, -1).size(), 3u);
}

// ------------------------------------------------------------- chaining

TEST(ZincirTest, KareHerSiradaVeYonde) {
    const Nokta A{0, 0}, B{100, 0}, C{100, 100}, D{0, 100};
    const std::vector<Oge_listesi> durumlar = {
        {acik({A, B}), acik({B, C}), acik({C, D}), acik({D, A})},
        {acik({C, D}), acik({B, A}), acik({D, A}), acik({C, B})},
    };
    for (const auto& ogeler : durumlar) {
        const ZincirSonucu z = _zincirle(ogeler, 0.2);
        ASSERT_EQ(z.kapalilar.size(), 1u);
        EXPECT_TRUE(z.aciklar.empty());
        EXPECT_EQ(z.kapalilar[0].pts.size(), 4u);
        EXPECT_EQ(z.kapalilar[0].uyeler.size(), 4u);
        EXPECT_EQ(z.kapalilar[0].uyeler[0], ogeler[0]);
        EXPECT_EQ(z.kapalilar[0].bosluk, 0.0);
        // Runs in the direction of the first line.
        const auto& p = z.kapalilar[0].pts;
        const Nokta bas = ogeler[0]->pts[0], son = ogeler[0]->pts[1];
        const auto i = std::find(p.begin(), p.end(), bas) - p.begin();
        EXPECT_EQ(p[(i + 1) % 4], son);
    }
    EXPECT_TRUE(_zincirle(Oge_listesi{}, 0.2).kapalilar.empty());
    EXPECT_THROW(_zincirle({acik({})}, 0.2), DegerHatasi);
    EXPECT_THROW(_zincir_anahtari({}), DegerHatasi);
}

TEST(ZincirTest, BosluklarVeTolerans) {
    const Nokta_listesi kisa_son = {{0, 100}, {0, 0.1}};
    const ZincirSonucu z = _zincirle({acik({{0, 0}, {100, 0}}), acik({{100, 0}, {100, 100}}),
                                      acik({{100, 100}, {0, 100}}), acik(kisa_son)},
                                     0.2);
    ASSERT_EQ(z.kapalilar.size(), 1u);
    EXPECT_EQ(z.kapalilar[0].pts.size(), 5u);
    EXPECT_EQ(z.kapalilar[0].pts.back(), (Nokta{0, 0.1}));
    EXPECT_NEAR(z.kapalilar[0].bosluk, 0.1, 1e-12);

    for (const auto& [tol, zincir_sayisi] : {std::pair{0.2, 1u}, std::pair{0.15, 1u}, std::pair{0.1, 2u}}) {
        const ZincirSonucu y = _zincirle({acik({{-50, 0}, {0, 0}}), acik({{0.15, 0}, {50, 0}})}, tol);
        ASSERT_EQ(y.aciklar.size(), zincir_sayisi) << tol;
        if (zincir_sayisi == 1u) {
            EXPECT_EQ(y.aciklar[0].pts, (Nokta_listesi{{-50, 0}, {0, 0}, {0.15, 0}, {50, 0}}));
        }
    }
    // Negative coordinates fall into the cell below (floor, not truncation).
    const ZincirSonucu n = _zincirle({acik({{-10, -0.1}, {-0.1, -0.1}}), acik({{-0.05, -0.1}, {5, 5}})}, 0.06);
    EXPECT_EQ(n.aciklar.size(), 1u);
    // Tol 0: only exactly meeting ends join.
    EXPECT_EQ(_zincirle({acik({{0, 0}, {1, 0}}), acik({{1, 0}, {2, 0}}), acik({{2.0000001, 0}, {3, 0}})}, 0)
                  .aciklar.size(),
              2u);
}

// The chains of a list of lines, each as its closedness and the positions
// of its members in the list.
std::vector<std::pair<bool, std::vector<std::size_t>>> zincir_kumesi(const Oge_listesi& ogeler, const ZincirSonucu& z) {
    std::vector<std::pair<bool, std::vector<std::size_t>>> k;
    auto ekle = [&](bool kapali, const Oge_listesi& uyeler) {
        std::vector<std::size_t> u;
        for (const auto& o : uyeler)
            u.push_back(static_cast<std::size_t>(std::find(ogeler.begin(), ogeler.end(), o) - ogeler.begin()));
        k.push_back({kapali, u});
    };
    for (const auto& c : z.kapalilar) ekle(true, c.uyeler);
    for (const auto& c : z.aciklar) ekle(false, c.uyeler);
    return k;
}

// Where more than two ends meet, the chains are the same in every order
// and direction of the lines: an outline closes though a line leads off
// one of its corners (from either corner; the walk in drawn order left it
// open or closed by which line came first), the straightest way runs on
// through a point where three meet, two outlines touching at a corner
// close each, and two rectangles drawn with their shared side once close
// round the outside with the shared side an open line.
TEST(ZincirTest, KavsaklarHerSiradaVeYondeAyni) {
    const Nokta A{0, 0}, B{10, 0}, C{10, 10}, D{0, 10};
    struct Durum {
        const char* ad;
        std::vector<Nokta_listesi> cizgiler;
        std::vector<std::pair<bool, std::vector<std::size_t>>> beklenen;
    };
    const std::vector<Durum> durumlar = {
        {"a line off corner A", {{A, B}, {B, C}, {C, D}, {D, A}, {A, {-10, -10}}}, {{false, {4}}, {true, {0, 1, 2, 3}}}},
        {"a line off corner C", {{A, B}, {B, C}, {C, D}, {D, A}, {C, {20, 20}}}, {{false, {4}}, {true, {0, 1, 2, 3}}}},
        {"a line on along a side", {{A, B}, {B, C}, {C, D}, {D, A}, {C, {20, 10}}}, {{false, {4}}, {true, {0, 1, 2, 3}}}},
        {"three lines meeting", {{{-10, 0}, A}, {A, {10, 0}}, {A, {0, 10}}}, {{false, {0, 1}}, {false, {2}}}},
        {"touching at a corner",
         {{A, B}, {B, C}, {C, D}, {D, A}, {C, {20, 10}}, {{20, 10}, {20, 20}}, {{20, 20}, {10, 20}}, {{10, 20}, C}},
         {{true, {0, 1, 2, 3}}, {true, {4, 5, 6, 7}}}},
        {"a shared side",
         {{A, B}, {B, C}, {C, D}, {D, A}, {B, {20, 0}}, {{20, 0}, {20, 10}}, {{20, 10}, C}},
         {{false, {1}}, {true, {0, 2, 3, 4, 5, 6}}}},
        // Each stub runs straight on from a side, so straightest first it
        // would take that side's place: left to the last, it leaves both.
        {"lines running straight on from two opposite corners",
         {{A, B}, {B, C}, {C, D}, {D, A}, {A, {0, -10}}, {C, {10, 20}}},
         {{false, {4}}, {false, {5}}, {true, {0, 1, 2, 3}}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const std::size_t n = d.cizgiler.size();
        std::vector<std::size_t> sira(n);
        for (std::size_t i = 0; i < n; ++i) sira[i] = i;
        std::size_t denenen = 0;
        do {
            for (unsigned ters = 0; ters < (1u << n); ters += 3) {
                Oge_listesi ogeler;
                for (std::size_t i = 0; i < n; ++i) {
                    Nokta_listesi p = d.cizgiler[sira[i]];
                    if (ters >> i & 1) std::reverse(p.begin(), p.end());
                    ogeler.push_back(acik(p));
                }
                // Members back to the lines they were drawn from.
                auto k = zincir_kumesi(ogeler, _zincirle(ogeler, 0.05));
                for (auto& [kapali, uyeler] : k) {
                    for (auto& u : uyeler) u = sira[u];
                    std::sort(uyeler.begin(), uyeler.end());
                }
                std::sort(k.begin(), k.end());
                ASSERT_EQ(k, d.beklenen) << "order " << denenen << ", reversed " << ters;
            }
            ++denenen;
        } while (std::next_permutation(sira.begin(), sira.end()) && denenen < 720);
    }
}

// Where more ends meet than are settled before the walk (seventy-two lines
// out of one point, each end with seventy-one others within the gap), the walk
// joins the earliest line's end of those equally near: the ends lie apart
// only by their last bits, on either side of the grid's cell lines, so
// the nearest by those bits or the first in the grid's order would pair
// them otherwise in another place or turned. The lines pair in drawn
// order everywhere.
TEST(ZincirTest, KalabalikNoktadaEnErkenKatilir) {
    constexpr int N = 72;
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{1e5, -1e5}, std::pair{0.2, 3e5}})
        for (int ceyrek = 0; ceyrek < 4; ++ceyrek) {
            SCOPED_TRACE("at " + std::to_string(ox) + ", " + std::to_string(oy) + ", turned " + std::to_string(ceyrek));
            auto n = [&](double x, double y) {
                for (int i = 0; i < ceyrek; ++i) std::tie(x, y) = std::pair{-y, x};
                return Nokta{ox + x, oy + y};
            };
            Oge_listesi ogeler;
            for (int k = 0; k < N; ++k) {
                // 1e-10 mm about the point, a later line's end the nearest to an earlier one's
                const double e = 1e-11 * static_cast<double>((k * 7) % N - N / 2);
                const double a = 2 * PI * k / N;
                ogeler.push_back(acik({n(e, -e), n(10 * std::cos(a), 10 * std::sin(a))}));
            }
            const ZincirSonucu z = _zincirle(ogeler, 0.05);
            EXPECT_TRUE(z.kapalilar.empty());
            ASSERT_EQ(z.aciklar.size(), static_cast<std::size_t>(N / 2));
            for (std::size_t c = 0; c < z.aciklar.size(); ++c) {
                ASSERT_EQ(z.aciklar[c].uyeler.size(), 2u);
                EXPECT_EQ(z.aciklar[c].uyeler[0], ogeler[2 * c]);
                EXPECT_EQ(z.aciklar[c].uyeler[1], ogeler[2 * c + 1]);
            }
        }
}

TEST(ZincirTest, KendiniKapatanVeDallanan) {
    const OgeRef u = acik({{0, 0}, {10, 0}, {10, 10}, {0.01, 0}});
    const ZincirSonucu z = _zincirle({u}, 0.05);
    ASSERT_EQ(z.kapalilar.size(), 1u);
    EXPECT_EQ(z.kapalilar[0].pts.size(), 4u);
    EXPECT_NEAR(z.kapalilar[0].bosluk, 0.01, 1e-12);
    EXPECT_EQ(_zincirle({acik({{1, 1}, {1, 1}})}, 0.05).aciklar[0].pts.size(), 2u);
    // A line's end nearer to it than its own other end joins it.
    const ZincirSonucu y = _zincirle({u, acik({{0, 0}, {-10, 0}})}, 0.05);
    EXPECT_TRUE(y.kapalilar.empty());
    ASSERT_EQ(y.aciklar.size(), 1u);
    EXPECT_EQ(y.aciklar[0].uyeler.size(), 2u);
}

// Two pieces near one line's end, across a gap, the second's end a hair
// nearer it: within rounding they are equally near and the earlier piece
// joins, wherever the drawing lies and however it is turned (moved 1e5 off,
// the hair is rounded away and the nearer one by its last bits changed);
// nearer by a micrometre, the nearer one joins everywhere. A gap of just
// the tolerance is bridged everywhere, between pieces and on closing (10.3
// - 10.1 is a hair over 0.2, moved 1e5 off a hair under it).
TEST(ZincirTest, BirKoseyeCizilenlerHerYerdeAyni) {
    for (const auto& [kil, katilan] : {std::pair{1e-13, 1u}, std::pair{1e-6, 2u}})
        for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{1e5, 1e5}, std::pair{-3e5, 1e5}})
            for (int ceyrek = 0; ceyrek < 2; ++ceyrek) {
                auto n = [&](double x, double y) {
                    return ceyrek ? Nokta{ox - y, oy + x} : Nokta{ox + x, oy + y};
                };
                const Oge_listesi ogeler = {acik({n(0, 0), n(10, 0)}), acik({n(10.1, 0.06), n(10.1, 5)}),
                                            acik({n(10.1, -0.06 + kil), n(10.1, -5)})};
                const ZincirSonucu z = _zincirle(ogeler, 0.2);
                SCOPED_TRACE(std::string(kil < 1e-9 ? "a hair" : "a micrometre") + " nearer, at " +
                             std::to_string(ox) + ", turned " + std::to_string(ceyrek));
                ASSERT_EQ(z.aciklar.size(), 2u);
                ASSERT_EQ(z.aciklar[0].uyeler.size(), 2u);
                EXPECT_EQ(z.aciklar[0].uyeler[1], ogeler[katilan]);
                EXPECT_EQ(_zincirle({acik({n(0, 0), n(10.1, 0)}), acik({n(10.3, 0), n(20, 0)})}, 0.2).aciklar.size(),
                          1u);
                EXPECT_EQ(_zincirle({acik({n(10.3, 0), n(10.3, 5), n(10.1, 5), n(10.1, 0)})}, 0.2).kapalilar.size(),
                          1u);
            }
}

TEST(ZincirTest, Anahtar) {
    const Nokta_listesi pts = {{0.04, 10.06}, {50, 50}, {100.0, 5.0}};
    const ZincirAnahtari k = _zincir_anahtari(pts);
    EXPECT_EQ(k, (ZincirAnahtari{{0.0, 10.1}, {100.0, 5.0}}));
    EXPECT_EQ(_zincir_anahtari({pts.rbegin(), pts.rend()}), k);
    EXPECT_FALSE(std::signbit(_zincir_anahtari({{-0.04, 0}, {5, 5}}).first.x));
    EXPECT_EQ(_zincir_anahtari({{0.25, 0.35}, {2.45, 0}}),
              (ZincirAnahtari{{0.2, 0.3}, {2.5, 0.0}}));
}

// ------------------------------------------- duplicates, collinear merge

// A duplicate by its ends (or box), its length and its points, measured
// between the two items: the same wherever the pair lies, however near a
// cell's edge, moved far off.
TEST(CiftTest, UclarUzunlukVeNoktalar) {
    const Nokta_listesi kare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Nokta_listesi T = {{0, 8}, {3.5, 8}, {3.5, 0}, {6.5, 0}, {6.5, 8}, {10, 8}, {10, 10}, {0, 10}};
    auto kapali = [](Nokta_listesi p, const char* katman = "0") { return oge_yap(std::move(p), true, nullptr, katman); };
    auto kaydir = [](Nokta_listesi p, double dx, double dy) {
        for (auto& q : p) q.x += dx, q.y += dy;
        return p;
    };
    struct Durum {
        const char* ad;
        OgeRef ilk, ikinci;
        double tol;
        bool cift;
    };
    std::vector<Durum> durumlar = {
        {"reversed", acik({{0, 0}, {10, 0}}), acik({{10, 0}, {0, 0}}), 0.01, true},
        {"arc and its mirror", acik({{0, 0}, {5, 1}, {10, 0}}), acik({{0, 0}, {5, -1}, {10, 0}}), 0.01, false},
        {"closed and open", kapali(kare), acik(kare), 0.01, false},
        {"started elsewhere, other layer", kapali(kare, "A"), kapali({{10, 10}, {0, 10}, {0, 0}, {10, 0}}, "B"), 0.01, true},
        {"T in its rectangle", kapali(kare), kapali(T), 0.01, false},
        {"0.02 off", acik({{0, 0}, {10, 0}}), acik({{0.02, 0.02}, {10.02, 0.02}}), 0.01, false},
        {"just the tolerance off", acik({{0.7, 0}, {10.7, 0}}), acik({{0.71, 0.01}, {10.71, 0.01}}), 0.01, false},
        {"far off, just the tolerance", acik({{1e5 + 0.7, 0}, {1e5 + 10.7, 0}}),
         acik({{1e5 + 0.71, 0.01}, {1e5 + 10.71, 0.01}}), 0.01, false},
        {"0.00005 off, no tolerance", acik({{0, 0}, {10, 0}}), acik({{0, 0.00005}, {10, 0.00005}}), 0, true},
        {"0.001 off, no tolerance", acik({{0, 0}, {10, 0}}), acik({{0, 0.001}, {10, 0.001}}), -5, false},
    };
    for (const double x : {0.0, 0.0049, 0.005, 0.0051, 0.0099, 0.01, 0.0101, -0.005, 1e5 + 0.005, 1e7 + 0.0199}) {
        durumlar.push_back({"line 0.003 off", acik({{x, x}, {x + 10, x}}), acik({{x + 10.003, x + 0.003}, {x + 0.003, x + 0.003}}),
                            0.01, true});
        durumlar.push_back({"square 0.003 off", kapali(kaydir(kare, x, x)), kapali(kaydir(kare, x + 0.003, x - 0.003)), 0.01, true});
    }
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.ad) + " at " + std::to_string(d.ilk->pts[0].x));
        Cift_arayici c(d.tol);
        EXPECT_FALSE(c.cift_mi(d.ilk));
        EXPECT_EQ(c.cift_mi(d.ikinci), d.cift);
    }
    // A star of lines from one point: every line keeps its own candidates,
    // so a copy of the last is still found.
    Cift_arayici yildiz(0.01);
    for (int i = 0; i < 1000; ++i) {
        const double a = i * 2 * std::numbers::pi / 1000;
        EXPECT_FALSE(yildiz.cift_mi(acik({{0, 0}, {100 * std::cos(a), 100 * std::sin(a)}})));
    }
    const double a = 999 * 2 * std::numbers::pi / 1000;
    EXPECT_TRUE(yildiz.cift_mi(acik({{100 * std::cos(a), 100 * std::sin(a)}, {0, 0}})));
}

std::vector<std::pair<double, double>> araliklar(const Oge_listesi& v) {
    std::vector<std::pair<double, double>> r;
    for (const auto& o : v) r.push_back({o->pts[0].x, o->pts[1].x});
    return r;
}

TEST(BirlesimTest, Tablo) {
    struct Durum {
        std::vector<std::pair<double, double>> girdi, cikti;
        int birlesen;
        std::vector<double> konumlar;
    };
    const Durum durumlar[] = {
        {{{0, 10}, {5, 15}}, {{0, 15}}, 1, {7.5}},
        {{{0, 10}, {5, 15}, {12, 20}}, {{0, 20}}, 2, {7.5, 13.5}},
        {{{0, 10}, {2, 3}}, {{0, 10}}, 1, {2.5}},
        {{{0, 10}, {10, 20}}, {{0, 10}, {10, 20}}, 0, {}},
        {{{0, 10}, {9.96, 20}}, {{0, 10}, {9.96, 20}}, 0, {}},
        {{{0, 10}, {9.9, 20}}, {{0, 20}}, 1, {9.95}},
        // unmerged lines in their drawn order; a merged line the way most
        // of its group was drawn, the first line's way where that is even
        {{{15, 10}, {0, 5}}, {{15, 10}, {0, 5}}, 0, {}},
        {{{10, 0}, {5, 15}}, {{15, 0}}, 1, {7.5}},
        {{{10, 0}, {5, 25}}, {{0, 25}}, 1, {7.5}},
        {{{30, 40}, {10, 0}, {5, 15}, {20, 25}}, {{30, 40}, {0, 15}, {20, 25}}, 1, {7.5}},
    };
    for (const auto& d : durumlar) {
        Oge_listesi ogeler;
        for (auto [a, b] : d.girdi) ogeler.push_back(acik({{a, 0}, {b, 0}}, "L"));
        const BirlesimSonucu s = _cakisan_dogrulari_birlestir(ogeler);
        EXPECT_EQ(araliklar(s.ogeler), d.cikti) << d.girdi.size();
        EXPECT_EQ(s.birlesen, d.birlesen);
        ASSERT_EQ(s.konumlar.size(), d.konumlar.size());
        for (std::size_t i = 0; i < d.konumlar.size(); ++i) {
            EXPECT_NEAR(s.konumlar[i].x, d.konumlar[i], 1e-9);
            EXPECT_EQ(s.konumlar[i].y, 0.0);
        }
        for (const auto& o : s.ogeler) {
            const bool eski = std::find(ogeler.begin(), ogeler.end(), o) != ogeler.end();
            EXPECT_EQ(o->sentetik, !eski);
            EXPECT_EQ(o->katman, "L");
        }
    }
}

TEST(BirlesimTest, SiraVeYuvarlama) {
    const OgeRef kapali = oge_yap({{0, 0}, {1, 0}, {1, 1}}, true, nullptr, "0");
    const OgeRef uclu = acik({{0, 0}, {1, 0}, {2, 0}});
    const OgeRef sifir = acik({{3, 3}, {3, 3}});
    const OgeRef dikey = acik({{0, 5}, {0, 0}});
    const BirlesimSonucu s = _cakisan_dogrulari_birlestir({dikey, sifir, kapali, uclu});
    EXPECT_EQ(s.ogeler, (Oge_listesi{kapali, uclu, sifir, dikey}));

    // Parallel lines closer than 0.01: one line, from the drawn end it
    // starts at to the one it ends at.
    const BirlesimSonucu y = _cakisan_dogrulari_birlestir({acik({{0, 0.001}, {10, 0.001}}),
                                                           acik({{5, 0.004}, {15, 0.004}})});
    ASSERT_EQ(y.ogeler.size(), 1u);
    EXPECT_EQ(y.ogeler[0]->pts, (Nokta_listesi{{0, 0.001}, {15, 0.004}}));
    // Drawn in opposite directions: one group; the merged line runs upwards.
    const BirlesimSonucu d = _cakisan_dogrulari_birlestir({acik({{2, 10}, {2, 0}}), acik({{2, 5}, {2, 20}})});
    ASSERT_EQ(d.ogeler.size(), 1u);
    EXPECT_NEAR(d.ogeler[0]->pts[0].y, 0, 1e-12);
    EXPECT_NEAR(d.ogeler[0]->pts[1].y, 20, 1e-12);
    EXPECT_NEAR(d.ogeler[0]->pts[0].x, 2, 1e-12);
    // Turned by quarter turns and mirrored, the same lines in the same order
    // and direction, turned and mirrored: nothing depends on the axes.
    const std::vector<std::pair<Nokta, Nokta>> cizilen = {
        {{20.0125, 3}, {30.0125, 3}}, {{0.0125, 3}, {10.0125, 3}}, {{15.0125, 3}, {5.0125, 3}}};
    const std::vector<std::pair<Nokta, Nokta>> beklenen = {{{20.0125, 3}, {30.0125, 3}}, {{0.0125, 3}, {15.0125, 3}}};
    for (int ceyrek = 0; ceyrek < 5; ++ceyrek) {
        SCOPED_TRACE(ceyrek < 4 ? "turned " + std::to_string(90 * ceyrek) : std::string("mirrored"));
        auto yerles = [&](Nokta q) {
            if (ceyrek == 4) return Nokta{-q.x, q.y};
            for (int i = 0; i < ceyrek; ++i) q = Nokta{-q.y, q.x};
            return q;
        };
        Oge_listesi ogeler;
        for (const auto& [a, b] : cizilen) ogeler.push_back(acik({yerles(a), yerles(b)}));
        const BirlesimSonucu t = _cakisan_dogrulari_birlestir(ogeler);
        ASSERT_EQ(t.ogeler.size(), beklenen.size());
        for (std::size_t i = 0; i < beklenen.size(); ++i)
            EXPECT_EQ(t.ogeler[i]->pts, (Nokta_listesi{yerles(beklenen[i].first), yerles(beklenen[i].second)})) << i;
    }
    // On one line is judged between the lines, not by a rounded distance
    // from the origin or a rounded direction: lines 0.003 mm apart merge
    // wherever they lie (a step of 0.01 from the origin fell between them at
    // some places), moved 1e5 off, turned slightly past vertical; lines
    // 0.02 mm apart or 0.002 degrees off stay two, wherever they lie.
    struct Yakin {
        const char* ad;
        double ara, aci;  // mm apart at the first line's start, degrees between them
        int birlesen;
    };
    for (const Yakin& y : {Yakin{"0.003 apart", 0.003, 0, 1}, Yakin{"0.009 apart", 0.009, 0, 1},
                           Yakin{"0.02 apart", 0.02, 0, 0}, Yakin{"0.0005 degrees", 0, 0.0005, 1},
                           Yakin{"0.002 degrees", 0, 0.002, 0}}) {
        for (const double yer : {0.0, 0.0035, 0.0049, 0.005, 0.0051, 1e5 + 0.0049, -7.3})
            for (const double derece : {0.0, 30.0, 89.99999, 90.0, 90.00001, 135.0}) {
                SCOPED_TRACE(std::string(y.ad) + " at " + std::to_string(yer) + ", turned " + std::to_string(derece));
                const double r = derece * std::numbers::pi / 180, c = std::cos(r), si = std::sin(r);
                auto yerles = [&](double x, double yy) { return Nokta{x * c - yy * si + yer, x * si + yy * c + yer}; };
                const double e = y.aci * std::numbers::pi / 180;
                const BirlesimSonucu b = _cakisan_dogrulari_birlestir(
                    {acik({yerles(0, 0), yerles(10, 0)}),
                     acik({yerles(20, y.ara + 20 * std::sin(e)), yerles(5, y.ara + 5 * std::sin(e))})});
                EXPECT_EQ(b.birlesen, y.birlesen);
            }
    }
    EXPECT_TRUE(_cakisan_dogrulari_birlestir({}).ogeler.empty());
}

}  // namespace
}  // namespace velmorak
