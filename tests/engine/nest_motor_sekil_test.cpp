// Lazy base and angle shapes, preset convex pieces of blocks, shaped-sheet
// obstacles and the forbidden regions of a shaped sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "engine/nest_motor_sekil.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return std::make_shared<Parca>("p", "", std::move(dis), std::move(delikler), std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

double alan_toplami(const TamYollar& yollar) {
    double a = 0;
    for (const auto& y : yollar) a += ClipperLib::Area(y);
    return a;
}

bool icinde(const TamYollar& yollar, Tam x, Tam y) {
    for (const auto& yol : yollar)
        if (ClipperLib::PointInPolygon({x, y}, yol) == 1) return true;
    return false;
}

ParcaTurleri dort_parca() {
    return ParcaTurleri({parca(dikdortgen(0, 0, 100, 50)),
                         parca({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}),
                         parca(dikdortgen(0, 0, 40, 40)),
                         parca({{0, 0}, {120, 0}, {120, 30}, {0, 70}},
                               {dikdortgen(10, 5, 30, 20), dikdortgen(50, 5, 90, 15)})});
}

TEST(TembelTemeller, BirKezKurarAynadaNoktalariCevirir) {
    const ParcaTurleri turler = dort_parca();
    TembelTemeller temeller(turler, 2.75);
    EXPECT_FALSE(temeller.contains(6));
    const auto t6 = temeller[6];
    EXPECT_EQ(temeller[6], t6);
    EXPECT_EQ(temeller.size(), 1u);

    // The mirrored key builds from the x-negated, reversed outline and
    // holes; the holes keep their order.
    const auto t7 = temeller[7];
    EXPECT_NE(t6, t7);
    const Parca& p = *turler.parcalar[3];
    auto ayna = [](const Nokta_listesi& n) {
        Nokta_listesi s;
        for (auto it = n.rbegin(); it != n.rend(); ++it) s.push_back({-it->x, it->y});
        return s;
    };
    const TemelSekil beklenen(ayna(p.dis), {ayna(p.delikler[0]), ayna(p.delikler[1])}, 2.75);
    EXPECT_EQ(t7->dis, beklenen.dis);
    EXPECT_EQ(t7->delikler, beklenen.delikler);
    EXPECT_EQ(p.dis[1].x, 120);  // the record is left as it was

    // An outline without area still gets its entry.
    const ParcaTurleri cizgi({parca({{0, 0}, {50, 0}, {100, 0}})});
    TembelTemeller cizgi_temeller(cizgi, 2.75);
    EXPECT_TRUE(cizgi_temeller[0]->alansiz);

    EXPECT_THROW(temeller[8], AnahtarHatasi);
    EXPECT_THROW(temeller[-1], AnahtarHatasi);
    EXPECT_EQ(temeller.size(), 2u);
}

// A toothed ring of `n` points, past what is made where it is asked for.
Nokta_listesi disli(int n, double kay = 0.0) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, r = i % 2 ? 95.0 : 100.0;
        d.push_back({100 + r * std::cos(a) + (i == 7 ? kay : 0.0), 100 + r * std::sin(a)});
    }
    return d;
}

TEST(TemelDeposu, BirMotorunYaptiginiDigerleriAlir) {
    TemelDeposu::ortak().temizle();
    const Nokta_listesi d = disli(2400);
    const std::vector<Nokta_listesi> delik = {dikdortgen(90, 90, 110, 110)};
    // The store's use: every engine of the program has its own list of the
    // job's types (copies of the parts) and its own lazy bases.
    const ParcaTurleri a({parca(d, delik)});
    TembelTemeller ta(a, 2.5, 0.1);
    const std::size_t once = TemelDeposu::bu_iplikte_yapilan();
    const auto t0 = ta[0];
    EXPECT_EQ(TemelDeposu::bu_iplikte_yapilan(), once + 1);

    struct Durum {
        const char* ad;
        Nokta_listesi dis;
        double sisirme, kesim;
        TurId gid;
        bool alinir;
    };
    const Durum durumlar[] = {
        {"the same part, another engine", d, 2.5, 0.1, 0, true},
        {"one point 0.001 mm apart", disli(2400, 0.001), 2.5, 0.1, 0, false},
        {"another gap", d, 2.6, 0.1, 0, false},
        {"another kerf", d, 2.5, 0.2, 0, false},
        {"mirrored", d, 2.5, 0.1, 1, false},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        const ParcaTurleri b({parca(c.dis, delik)});
        TembelTemeller tb(b, c.sisirme, c.kesim);
        EXPECT_EQ(tb.hazir(c.gid), c.alinir);
        const std::size_t k = TemelDeposu::bu_iplikte_yapilan();
        const auto t = tb[c.gid];
        EXPECT_EQ(TemelDeposu::bu_iplikte_yapilan(), k + (c.alinir ? 0 : 1));
        EXPECT_EQ(t == t0, c.alinir);
        EXPECT_TRUE(tb.hazir(c.gid));
    }
    // Made on another thread, taken here as made.
    const ParcaTurleri c({parca(disli(2600), delik)});
    std::thread([&] { TembelTemeller(c, 2.5, 0.1)[0]; }).join();
    TembelTemeller tc(c, 2.5, 0.1);
    const std::size_t k = TemelDeposu::bu_iplikte_yapilan();
    EXPECT_TRUE(tc.hazir(0));
    tc[0];
    EXPECT_EQ(TemelDeposu::bu_iplikte_yapilan(), k);
    // A small part is made where it is asked for, never kept.
    const ParcaTurleri kucuk({parca(dikdortgen(0, 0, 10, 10))});
    TembelTemeller(kucuk, 2.5, 0.1)[0];
    EXPECT_FALSE(TembelTemeller(kucuk, 2.5, 0.1).hazir(0));
}

TEST(TemelDeposu, SiniriAsinceEnEskiCikar) {
    TemelDeposu::ortak().temizle();
    std::vector<ParcaTurleri> turler;
    for (std::size_t i = 0; i <= DEPO_EN_COK_KAYIT; ++i) turler.emplace_back(std::vector{parca(disli(2002 + 2 * static_cast<int>(i)))});
    for (const ParcaTurleri& t : turler) TembelTemeller(t, 0.5)[0];
    EXPECT_EQ(TemelDeposu::ortak().size(), DEPO_EN_COK_KAYIT);
    // Made again by an engine that did not look first: still one entry.
    TembelTemeller(turler.back(), 0.5).paylas(0);
    TemelDeposu::ortak().koy(turler.back().tur(0), false, 0.5, 0.0, TembelTemeller(turler.back(), 0.5)[0]);
    EXPECT_EQ(TemelDeposu::ortak().size(), DEPO_EN_COK_KAYIT);
    EXPECT_FALSE(TembelTemeller(turler.front(), 0.5).hazir(0));
    EXPECT_TRUE(TembelTemeller(turler.back(), 0.5).hazir(0));
    TemelDeposu::ortak().temizle();
}

TEST(TembelSekiller, AciAnahtariIleTekNesne) {
    const ParcaTurleri turler = dort_parca();
    TembelTemeller temeller(turler, 2.75);
    TembelSekiller sekiller(temeller);
    const auto s = sekiller(6, 90);
    for (double a : {450.0, -270.0, 90.0, 90.00001}) EXPECT_EQ(sekiller(6, a), s) << a;
    EXPECT_EQ(sekiller.size(), 1u);
    EXPECT_EQ(s->aci, 90.0);
    EXPECT_EQ(s->tur_id, 6);
    EXPECT_EQ(sekiller(6, 359.99996), sekiller(6, 0));
    EXPECT_NE(sekiller(7, 90), s);
    EXPECT_EQ(sekiller.size(), 3u);
    EXPECT_EQ(temeller.size(), 2u);  // a second angle builds no base shape
    EXPECT_FALSE(s->_parcalar.has_value());
    EXPECT_TRUE(sekiller.contains(6, 450));
    EXPECT_FALSE(sekiller.contains(4, 0));
}

// A block of two squares with convex member rings; an empty ring gives no
// offset and is dropped.
class BlokTurleri : public TurKaynagi {
public:
    std::size_t size() const override { return 1; }
    TurSekli tur(std::size_t i) const override {
        if (i >= 1) throw AnahtarHatasi("yok");
        return {dis, delikler, &halkalar};
    }
    Nokta_listesi dis = dikdortgen(0, 0, 100, 40);
    std::vector<Nokta_listesi> delikler;
    std::vector<Nokta_listesi> halkalar{dikdortgen(0, 0, 40, 40), {}, dikdortgen(60, 0, 100, 40)};
};

TEST(TembelSekiller, BlokParcalariHazirlanir) {
    const BlokTurleri turler;
    TembelTemeller temeller(turler, 2.75);
    TembelSekiller sekiller(temeller);
    for (double aci : {0.0, 90.0}) {
        SCOPED_TRACE(aci);
        const auto s = sekiller(0, aci);
        ASSERT_TRUE(s->_parcalar.has_value() && s->_parcalar->has_value());
        const TamYollar& p = **s->_parcalar;
        ASSERT_EQ(p.size(), 2u);
        const TamYollar& n = **s->_parcalar_neg;
        ASSERT_EQ(n.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_TRUE(ClipperLib::Orientation(p[k]));
            EXPECT_NEAR(ClipperLib::Area(p[k]), 4550.0 * 4550.0, 1.0);  // mitred: square corners
            ASSERT_EQ(n[k].size(), p[k].size());
            for (std::size_t j = 0; j < p[k].size(); ++j) {
                EXPECT_EQ(n[k][j].X, -p[k][j].X);
                EXPECT_EQ(n[k][j].Y, -p[k][j].Y);
            }
            // In the frame of dis: inside the shape's box.
            for (const auto& q : p[k]) {
                EXPECT_GE(q.X, -2);
                EXPECT_GE(q.Y, -2);
                EXPECT_LE(q.X, s->genislik + 2);
                EXPECT_LE(q.Y, s->yukseklik + 2);
            }
        }
        // The first member stays first: at 0 degrees it is the left square.
        if (aci == 0.0) {
            EXPECT_LT(p[0][0].X + p[0][2].X, p[1][0].X + p[1][2].X);
        }
    }
}

TEST(Engel, AlanlarVeYon) {
    const TamYol yol{{100, 200}, {400, 200}, {400, 300}, {100, 300}};
    const Engel e(engel_kimligi(0, 0), yol);
    EXPECT_LT(e.tur_id, 0);
    EXPECT_EQ(e.px, 100);
    EXPECT_EQ(e.py, 200);
    EXPECT_EQ(e.dis, (TamYol{{0, 0}, {300, 0}, {300, 100}, {0, 100}}));
    EXPECT_EQ(e.genislik, 300);
    EXPECT_EQ(e.yukseklik, 100);
    EXPECT_EQ(e.alan, 30000.0);
    EXPECT_EQ(e.negatif, (TamYol{{0, 0}, {-300, 0}, {-300, -100}, {0, -100}}));
    EXPECT_TRUE(e.dis_bukey);
    EXPECT_EQ(e.aci, 0.0);
    EXPECT_EQ(e.min_kose, TamNokta(0, 0));
    EXPECT_TRUE(e.delikler.empty());
    EXPECT_FALSE(e._parcalar.has_value());

    // Clockwise input is reversed in the obstacle's own copy only.
    TamYol ters(yol.rbegin(), yol.rend());
    const TamYol once = ters;
    const Engel t(engel_kimligi(0, 1), ters);
    EXPECT_EQ(ters, once);
    EXPECT_TRUE(ClipperLib::Orientation(t.mutlak));
    EXPECT_EQ(t.mutlak, yol);

    // Eight points stay; nine are simplified (the extra points lie on edges).
    TamYol sekiz{{0, 0}, {500, 0}, {1000, 0}, {1000, 500}, {1000, 1000}, {500, 1000}, {0, 1000}, {0, 500}};
    EXPECT_EQ(Engel(engel_kimligi(1, 0), sekiz).mutlak.size(), 8u);
    sekiz.insert(sekiz.begin() + 1, TamNokta(250, 0));
    EXPECT_LT(Engel(engel_kimligi(1, 1), sekiz).mutlak.size(), 9u);

    EXPECT_THROW(Engel(6, yol), DegerHatasi);
    EXPECT_THROW(Engel(-1, TamYol{}), DegerHatasi);
    EXPECT_NE(engel_kimligi(0, 1), engel_kimligi(1, 0));
}

Json sekil_json(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler = {}) {
    Json j = Json::object();
    auto liste = [](const Nokta_listesi& n) {
        Json l = Json::array();
        for (const auto& p : n) l.push_back(Json::array({p.x, p.y}));
        return l;
    };
    j["dis"] = liste(dis);
    j["delikler"] = Json::array();
    for (const auto& d : delikler) j["delikler"].push_back(liste(d));
    return j;
}

void gecerli_yollar(const TamYollar& yollar) {
    for (const auto& y : yollar) {
        EXPECT_GE(y.size(), 3u);
        EXPECT_GT(std::fabs(ClipperLib::Area(y)), 1.0);
    }
}

TEST(PlakaEngelleri, DikdortgenLevha) {
    const Json s = sekil_json(dikdortgen(0, 0, 1000, 500));
    const TamYollar levha{{{0, 0}, {100000, 0}, {100000, 50000}, {0, 50000}}};
    const double kutu = 100200.0 * 50200.0, ic = 100000.0 * 50000.0;

    const TamYollar p0 = plaka_engelleri(s, 0.0);
    ASSERT_EQ(p0.size(), 4u);  // four L-shaped corner pieces of the 1 mm frame
    gecerli_yollar(p0);
    for (const auto& y : p0) EXPECT_TRUE(ClipperLib::Orientation(y));
    EXPECT_EQ(_kesisim_alani(p0, levha), 0.0);
    EXPECT_EQ(alan_toplami(p0), kutu - ic);

    const TamYollar p10 = plaka_engelleri(s, 10.0);
    EXPECT_EQ(_kesisim_alani(p10, levha), ic - 98000.0 * 48000.0);

    // A negative pay grows the outline past its box: the outside still
    // holds, 1 mm past the grown outline, so a grown part is kept from the
    // plate's edge there as everywhere else.
    const TamYollar p_2 = plaka_engelleri(s, -2.0);
    ASSERT_FALSE(p_2.empty());
    gecerli_yollar(p_2);
    const double buyuk = 100000.0 * 50000.0 + 200.0 * 2 * (100000.0 + 50000.0) + std::numbers::pi * 200.0 * 200.0;
    EXPECT_NEAR(alan_toplami(p_2), 100600.0 * 50600.0 - buyuk, 1e-3 * (100600.0 * 50600.0 - buyuk));
    EXPECT_EQ(_kesisim_alani(p_2, _ofset(levha[0], 1.99)), 0.0);

    // A clockwise outline forbids the same region.
    Nokta_listesi ters = dikdortgen(0, 0, 1000, 500);
    std::reverse(ters.begin(), ters.end());
    EXPECT_EQ(alan_toplami(plaka_engelleri(sekil_json(ters), 10.0)), alan_toplami(p10));
}

TEST(PlakaEngelleri, Delikler) {
    const Nokta_listesi dis = dikdortgen(0, 0, 1000, 500);
    const Nokta_listesi delik = dikdortgen(400, 200, 500, 300);
    const TamYollar p5 = plaka_engelleri(sekil_json(dis, {delik, {{10, 10}, {20, 20}}}), 5.0);
    ASSERT_EQ(p5.size(), 5u);  // the two-point hole is ignored
    gecerli_yollar(p5);
    const double beklenen = (11000.0 * 11000.0) - (4 - std::numbers::pi) * 500.0 * 500.0;
    EXPECT_NEAR(alan_toplami({p5.back()}), beklenen, beklenen * 1e-3);

    Nokta_listesi ters(delik.rbegin(), delik.rend());
    const TamYollar p3 = plaka_engelleri(sekil_json(dis, {ters}), -3.0);
    ASSERT_GE(p3.size(), 2u);  // the band outside the grown outline, and the hole itself
    EXPECT_EQ(alan_toplami({p3.back()}), 10000.0 * 10000.0);
}

TEST(PlakaEngelleri, LSeklindeLevhaVeHatalar) {
    const Nokta_listesi l{{0, 0}, {1000, 0}, {1000, 400}, {400, 400}, {400, 1000}, {0, 1000}};
    const TamYollar p = plaka_engelleri(sekil_json(l), 5.0);
    gecerli_yollar(p);
    for (const auto& y : p) EXPECT_TRUE(ClipperLib::Orientation(y));
    EXPECT_TRUE(icinde(p, 70000, 70000));   // in the notch
    EXPECT_TRUE(icinde(p, 20000, 99800));   // in the band along the top edge
    EXPECT_FALSE(icinde(p, 20000, 20000));  // on the sheet
    EXPECT_FALSE(icinde(p, 20000, 90000));

    // A margin below the growth: the band starts 2.75 mm past the edges,
    // but in the notch's inner corner it comes back to r/sqrt2 of the
    // corner (400, 400) on the diagonal, so that no part grown by 2.75 mm
    // reaches past the corner; along the edges it stays out.
    const TamYollar eksi = plaka_engelleri(sekil_json(l), -2.75);
    gecerli_yollar(eksi);
    EXPECT_TRUE(icinde(eksi, 40000 + 200, 40000 + 200));
    EXPECT_FALSE(icinde(eksi, 40000 + 180, 40000 + 180));
    EXPECT_FALSE(icinde(eksi, 40000 + 200, 60000));
    EXPECT_FALSE(icinde(eksi, 60000, 40000 + 200));
    EXPECT_TRUE(icinde(eksi, 40000 + 280, 60000));

    EXPECT_THROW(plaka_engelleri(Json::object(), 0.0), DegerHatasi);
    Json bozuk = sekil_json(l);
    bozuk["dis"][1][0] = "x";
    EXPECT_THROW(plaka_engelleri(bozuk, 0.0), DegerHatasi);
}

}  // namespace
}  // namespace velmorak
