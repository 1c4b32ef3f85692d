// Hand editing of nested sheets: the overlap check, free region, slide limit
// and nearest edge point, snapping and the gap change, arrays, centring on
// the plate and in holes, panel fill, best place, one added copy, re-nesting
// a sheet and nesting into a rectangle. Small sheets with known answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_sekil.h"
#include "model/varsayilan_ayarlar.h"
#include "ortak/tam_aralik.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const std::string& ad, const Nokta_listesi& dis,
                             const std::vector<Nokta_listesi>& delikler = {}) {
    return geometriden_parca(ad, "", dis, delikler);
}

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

enum Tur { PLAKA = 0, HALKA = 1, KUCUK = 2, DEV = 3 };

// Part gap 5 mm (inflation 2.75 mm), edge margin 10 mm, right angles only.
std::shared_ptr<Is> ornek_is(double g = 500, double y = 300) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", kare(0, 0, 100, 50)), parca("halka", kare(0, 0, 100, 100), {kare(20, 20, 80, 80)}),
                    parca("kucuk", kare(0, 0, 20, 20)), parca("dev", kare(0, 0, 2000, 2000))});
    is->stoklar = {Stok("S", g, y)};
    return is;
}

Yerlesim kopya(int tur, double x, double y, double aci = 0) { return Yerlesim{tur, aci, false, x, y}; }

// Every copy inside the margins and no overlap, by the engine's own check.
void duzgun(Motor& m, const Levha& l) {
    EXPECT_TRUE(m.cakisanlar(l).empty());
    for (const Yerlesim& y : l.parcalar) {
        const auto k = m._gercek_kutu(y);
        EXPECT_GE(k[0], 10 - 1e-6);
        EXPECT_GE(k[1], 10 - 1e-6);
        EXPECT_LE(k[2], l.genislik - 10 + 1e-6);
        EXPECT_LE(k[3], l.yukseklik - 10 + 1e-6);
    }
}

// ------------------------------------------------------------ overlap check

TEST(Cakisanlar, KenarArasiTablosu) {
    // Two 100 x 50 plates side by side, the second g mm to the right of the
    // first: touching inflated outlines (5.5) and the part gap (5) pass, an
    // overlap of the inflated outlines up to 1.1 mm passes, 1.2 mm does not.
    struct Durum {
        double g;
        bool cakisir;
    };
    for (const Durum d : {Durum{105, false}, Durum{5.5, false}, Durum{5, false}, Durum{4.5, false}, Durum{4.4, false},
                          Durum{4.3, true}, Durum{0, true}, Durum{-50, true}}) {
        Motor m(ornek_is());
        Levha l(0, 500, 300, {kopya(PLAKA, 100, 100), kopya(PLAKA, 200 + d.g, 100)});
        const std::set<int> beklenen = d.cakisir ? std::set<int>{0, 1} : std::set<int>{};
        EXPECT_EQ(m.cakisanlar(l), beklenen) << "g = " << d.g;
        EXPECT_EQ(m.cakisanlar(l, std::set<int>{1}), beklenen) << "g = " << d.g;
    }
}

TEST(Cakisanlar, LevhaDisiGrupVeKontrol) {
    Motor m(ornek_is());
    // The inflated box may pass the inner region by 2 units, not by 3.
    EXPECT_TRUE(m.cakisanlar(Levha(0, 500, 300, {kopya(PLAKA, 9.98, 100)})).empty());
    EXPECT_EQ(m.cakisanlar(Levha(0, 500, 300, {kopya(PLAKA, 9.97, 100)})), std::set<int>{0});
    // Wholly left of the sheet: negative grid cells, still judged and compared.
    EXPECT_EQ(m.cakisanlar(Levha(0, 500, 300, {kopya(PLAKA, -300, 100), kopya(PLAKA, -280, 100)})),
              (std::set<int>{0, 1}));

    // i overlaps j, and elsewhere k overlaps l: checking i alone gives {i, j}.
    Levha l(0, 500, 300, {kopya(PLAKA, 20, 20), kopya(PLAKA, 60, 20), kopya(PLAKA, 300, 200), kopya(PLAKA, 340, 200)});
    EXPECT_EQ(m.cakisanlar(l, std::set<int>{0}), (std::set<int>{0, 1}));
    EXPECT_EQ(m.cakisanlar(l), (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(m.cakisanlar(l, std::set<int>{}).empty());
    EXPECT_THROW(m.cakisanlar(l, std::set<int>{4}), DegerHatasi);

    // Members of one common-edge group are never compared with each other.
    l.ortak_gruplar.push_back(Json{{"indeksler", {0, 1}}});
    EXPECT_EQ(m.cakisanlar(l), (std::set<int>{2, 3}));
    l.ortak_gruplar.push_back(Json{{"indeksler", {2}}});
    EXPECT_EQ(m.cakisanlar(l), (std::set<int>{2, 3}));
}

// A shop's day as the window nests it: an L-shaped remnant with a round
// hole and a sheet at margin 0 beside a sheet at margin 10 (the job's), one
// copy on the remnant cut with its own kerf compensation. Each sheet is
// judged by its own plate and margin and each copy by its own path's reach:
// the fresh layout names nothing (copies flush on a margin-0 edge and along
// the L's edges included), and a copy moved across an edge, into the
// remnant's bay or onto another is named, with the copy it overlaps.
TEST(Cakisanlar, HerLevhaKendiPlakasiVeKenarPayiyla) {
    auto is = ornek_is();
    is->parcalar[PLAKA]->adet = 40;
    is->parcalar[KUCUK]->adet = 30;
    is->parcalar[HALKA]->adet = 0;
    is->parcalar[DEV]->adet = 0;
    is->ayarlar["kenar_payi"] = 10.0;
    is->ayarlar["kerf"] = 0.2;
    is->ayarlar["kerf_dis"] = 0.1;
    Stok artik("Artık", 500, 300, 1, true, 0.0);
    artik.sekil = Json{{"dis", {{0, 0}, {500, 0}, {500, 150}, {300, 150}, {300, 300}, {0, 300}}},
                       {"delikler", Json::array()}};
    {
        Json daire = Json::array();
        for (int k = 0; k < 48; ++k)
            daire.push_back({150 + 30 * std::cos(k * std::numbers::pi / 24), 150 + 30 * std::sin(k * std::numbers::pi / 24)});
        artik.sekil->at("delikler").push_back(daire);
    }
    is->stoklar = {artik, Stok("Küçük", 300, 200, 1, false, 0.0), Stok("Büyük", 400, 300)};
    {
        Motor m(is);
        m.secenek_ayarla(yuva_secenekleri(is->ayarlar));
        auto [levhalar, kalan] = m.diz(is->kalanlar(), {}, 1.0);
        is->levhalar = levhalar;
    }
    const auto levhasi = [&](int stok) -> Levha* {
        for (Levha& l : is->levhalar)
            if (l.stok_no == stok) return &l;
        return nullptr;
    };
    Levha* L = levhasi(0);
    Levha* K = levhasi(1);
    ASSERT_TRUE(L && K && levhasi(2));
    ASSERT_GE(L->parcalar.size(), 3u);
    // The margin-0 sheets hold copies flush on their edges: what the check
    // must let stand.
    Motor m(is);
    int kenarda = 0;
    for (const Levha* l : {L, K})
        for (const Yerlesim& y : l->parcalar) {
            const auto k = m._gercek_kutu(y);
            kenarda += k[0] < 0.01 || k[1] < 0.01 || k[2] > l->genislik - 0.01 || k[3] > l->yukseklik - 0.01;
        }
    ASSERT_GT(kenarda, 0);
    // One copy of the remnant in the open, away from its edges, cut
    // compensated.
    std::size_t ic = L->parcalar.size();
    for (std::size_t i = 0; i < L->parcalar.size() && ic == L->parcalar.size(); ++i) {
        const auto k = m._gercek_kutu(L->parcalar[i]);
        if (k[0] > 1 && k[1] > 1 && k[2] < 499 && k[3] < 299) ic = i;
    }
    ASSERT_LT(ic, L->parcalar.size());
    L->telafi[static_cast<int>(ic)] = true;
    m.yenile();
    for (const Levha& l : is->levhalar) {
        SCOPED_TRACE("stock " + std::to_string(l.stok_no));
        EXPECT_EQ(m.cakisanlar(l), std::set<int>{});
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) EXPECT_FALSE(m.tasiyor(l, i) || m.engel_ihlali(l, i)) << i;
    }

    // Each move named alone (with the copy it lands on).
    const auto tasi = [&](Levha l, std::size_t i, double x, double y) {
        const auto k = m._gercek_kutu(l.parcalar[i]);
        l.parcalar[i].x += x - k[0];
        l.parcalar[i].y += y - k[1];
        return l;
    };
    const int n = static_cast<int>(ic);
    // Across the margin-0 sheet's left edge by 0.1 mm.
    EXPECT_EQ(m.cakisanlar(tasi(*K, 0, -0.1, m._gercek_kutu(K->parcalar[0])[1])), std::set<int>{0});
    // Into the L's bay.
    EXPECT_EQ(m.cakisanlar(tasi(*L, ic, 400, 200)), std::set<int>{n});
    // Into the remnant's round hole.
    EXPECT_EQ(m.cakisanlar(tasi(*L, ic, 140, 140)).count(n), 1u);
    // The compensated copy flush on the remnant's edge: its path would run
    // off the plate.
    const Levha kenarda_telafili = tasi(*L, ic, 0.0, m._gercek_kutu(L->parcalar[ic])[1]);
    EXPECT_TRUE(m.cakisanlar(kenarda_telafili, std::set<int>{n}).count(n));
    // Onto its neighbour: both named.
    {
        const std::size_t j = ic == 0 ? 1 : 0;
        const auto kj = m._gercek_kutu(L->parcalar[j]);
        const std::set<int> c = m.cakisanlar(tasi(*L, ic, kj[0] + 2, kj[1] + 2));
        EXPECT_TRUE(c.count(n) && c.count(static_cast<int>(j)));
    }
}

// A sheet at margin 0 whose copies are cut with compensation of their own,
// by their type's page or by the copy's own: a compensated copy whose path
// (0.3 mm past its outline) would run off the plate is named, one that
// keeps that much off an edge is not, and a copy cut without compensation
// stands flush on an edge, whatever the other copies of the job reach.
TEST(Cakisanlar, KopyaKendiTelafisiyleLevhaKenarinda) {
    auto is = ornek_is();
    is->ayarlar["kerf"] = 0.2;
    is->stoklar = {Stok("S", 500, 300, 1, false, 0.0)};
    const Json telafi{{"kerf_aktif", true}, {"kerf_dis", 0.3}, {"kerf_ic", 0.3}};
    is->parcalar[PLAKA]->teknik = telafi;
    Json kendi = telafi;
    kendi.erase("kerf_aktif");
    kendi["aktif"] = true;
    enum Kopya { SOLDA, ALTTA_ARALIKLI, SAGDA, USTTE_KENDI, USTTE_ARALIKLI_KENDI };
    // Copies placed by their outline's box: x0, y0.
    Levha l(0, 500, 300, {});
    Motor olcu(is);
    const auto koy = [&](int tur, double x0, double y0) {
        Yerlesim y = kopya(tur, 0, 0);
        const auto k = olcu._gercek_kutu(y);
        y.x = x0 - k[0];
        y.y = y0 - k[1];
        l.parcalar.push_back(y);
    };
    koy(PLAKA, 0.0, 100);       // compensated by its type, flush on the left edge
    koy(PLAKA, 200, 0.4);       // the same, 0.4 mm off the bottom edge
    koy(KUCUK, 480.0, 100);     // uncompensated, flush on the right edge
    koy(KUCUK, 100, 280.0);     // compensated by its own, flush on the top edge
    koy(KUCUK, 300, 279.6);     // the same, 0.4 mm off the top edge
    l.telafi[USTTE_KENDI] = kendi;
    l.telafi[USTTE_ARALIKLI_KENDI] = kendi;
    is->levhalar = {l};

    Motor m(is);
    m.secenek_ayarla(yuva_secenekleri(is->ayarlar));
    EXPECT_EQ(m.cakisanlar(l), (std::set<int>{SOLDA, USTTE_KENDI}));
    EXPECT_EQ(m.kesin_cakisanlar(l), (std::set<int>{SOLDA, USTTE_KENDI}));
    for (int i : {SOLDA, USTTE_KENDI}) EXPECT_EQ(m.cakisanlar(l, std::set<int>{i}), std::set<int>{i});
    for (int i : {ALTTA_ARALIKLI, SAGDA, USTTE_ARALIKLI_KENDI})
        EXPECT_TRUE(m.cakisanlar(l, std::set<int>{i}).empty()) << i;
    // The run's last check takes the named ones off as reaching outside.
    for (std::size_t i = 0; i < l.parcalar.size(); ++i)
        EXPECT_EQ(m.tasiyor(l, i), i == SOLDA || i == USTTE_KENDI) << i;

    // Without its own compensation the copy on the top edge stands.
    Levha kendisiz = l.kopya();
    kendisiz.telafi.erase(USTTE_KENDI);
    EXPECT_EQ(m.cakisanlar(kendisiz), std::set<int>{SOLDA});
}

// ------------------------------------------------------------ slide limit, nearest point, winding

TEST(KaydirLimit, DuvarDelikVeTolerans) {
    // The free region 0..1000 x 0..500 with a hole 300..400 x 200..300.
    const TamYollar bolge{{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, {{300, 200}, {300, 300}, {400, 300}, {400, 200}}};
    struct Durum {
        TamNokta p;
        const char* yon;
        TamNokta beklenen;
    };
    for (const Durum& d : {
             Durum{{800, 250}, "sol", {400, 250}},  // stops at the hole, not at the wall
             Durum{{800, 100}, "sol", {0, 100}},    // against the wall
             Durum{{0, 100}, "sol", {0, 100}},      // already on the wall
             Durum{{350, 450}, "alt", {350, 300}},
             Durum{{350, 450}, "yukari", {350, 300}},  // any other direction slides down
             Durum{{1002, 100}, "sol", {0, 100}},   // a piece ending 2 units away holds p
             Durum{{1003, 100}, "sol", {1003, 100}},
             Durum{{350, 250}, "sol", {350, 250}},  // inside the hole: outside the region
             Durum{{800, 0}, "sol", {0, 0}},        // along the bottom edge
             Durum{{800, 500}, "sol", {0, 500}},    // along the top edge
             Durum{{1000, 450}, "alt", {1000, 0}},  // down the right edge
             Durum{{0, 450}, "alt", {0, 0}},        // down the left edge
             Durum{{350, 200}, "sol", {0, 200}},    // along the hole's lower side
             Durum{{0, 0}, "sol", {0, 0}},          // a corner
         })
        EXPECT_EQ(Motor::_kaydir_limit(d.p, bolge, d.yon), d.beklenen) << d.p.X << "," << d.p.Y << " " << d.yon;
    EXPECT_EQ(Motor::_kaydir_limit({5, 5}, {}, "sol"), (TamNokta{5, 5}));

    EXPECT_TRUE(Motor::_icinde_mi({500, 100}, bolge));
    EXPECT_TRUE(Motor::_icinde_mi({1000, 100}, bolge));  // on the outer contour
    EXPECT_FALSE(Motor::_icinde_mi({350, 250}, bolge));
    EXPECT_FALSE(Motor::_icinde_mi({300, 250}, bolge));  // on the hole's contour
    EXPECT_FALSE(Motor::_icinde_mi({5, 5}, {}));
    TamYollar ada = bolge;
    ada.push_back({{320, 220}, {380, 220}, {380, 280}, {320, 280}});
    EXPECT_TRUE(Motor::_icinde_mi({350, 250}, ada));
}

TEST(EnYakinNokta, KapanisKenariVeEsitlik) {
    const auto q = Motor::_en_yakin_nokta({0, 0}, {{{10, -5}, {20, -5}, {20, 5}, {10, 5}}});
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(q->first, 10.0);
    EXPECT_DOUBLE_EQ(q->second, 0.0);
    EXPECT_FALSE(Motor::_en_yakin_nokta({0, 0}, {}));
    const auto tek = Motor::_en_yakin_nokta({0, 0}, {{{3, 4}}});
    ASSERT_TRUE(tek);
    EXPECT_EQ(*tek, (std::pair<double, double>{3.0, 4.0}));
    // Two edges at the same distance: the first found wins.
    const auto esit = Motor::_en_yakin_nokta({0, 0}, {{{-5, 10}, {5, 10}}, {{-5, -10}, {5, -10}}});
    EXPECT_EQ(*esit, (std::pair<double, double>{0.0, 10.0}));
}

// ------------------------------------------------------------ free region and snapping

TEST(SerbestBolge, YalnizKopyaVePencere) {
    Motor m(ornek_is());
    Levha l(0, 500, 300, {kopya(PLAKA, 200, 100)});
    const auto b = m._serbest_bolge(l, 0);
    // Inner region 725..49275 x 725..29275; the shape is 10550 x 5550.
    ASSERT_EQ(b.serbest.size(), 1u);
    EXPECT_EQ(b.serbest[0], (TamYol{{725, 725}, {38725, 725}, {38725, 23725}, {725, 23725}}));
    const auto w = m._serbest_bolge(l, 0, 50.009);  // M = 5000
    ASSERT_EQ(w.serbest.size(), 1u);
    EXPECT_EQ(w.serbest[0], (TamYol{{14725, 4725}, {24725, 4725}, {24725, 14725}, {14725, 14725}}));
    EXPECT_THROW(m._serbest_bolge(l, 1), DegerHatasi);
    Levha dev(0, 500, 300, {kopya(DEV, 0, 0)});
    EXPECT_TRUE(m._serbest_bolge(dev, 0).serbest.empty());
}

TEST(Yapistir, DuvaraVeKomsuyaYaslanir) {
    Motor m(ornek_is());
    // 20 mm from the left margin, 190 mm above the bottom one: leans left only.
    Levha l(0, 500, 300, {kopya(PLAKA, 30, 200)});
    EXPECT_TRUE(m.yapistir(l, 0));
    EXPECT_NEAR(l.parcalar[0].x, 10, 1e-9);
    EXPECT_NEAR(l.parcalar[0].y, 200, 1e-9);
    // 40 mm away: no lean; on the grid already, so unchanged.
    Levha uzak(0, 500, 300, {kopya(PLAKA, 50, 200)});
    EXPECT_FALSE(m.yapistir(uzak, 0));
    EXPECT_NEAR(uzak.parcalar[0].x, 50, 1e-9);
    // Distance 0: only put on the 0.01 mm grid.
    Levha kayik(0, 500, 300, {kopya(PLAKA, 30.004, 200)});
    EXPECT_TRUE(m.yapistir(kayik, 0, 0.0));
    EXPECT_NEAR(kayik.parcalar[0].x, 30.0, 1e-9);

    // A neighbour 20 mm away: the copy ends where the inflated outlines
    // touch, the part edges 5.5 mm apart, and the check passes.
    Levha k(0, 500, 300, {kopya(PLAKA, 10, 10), kopya(PLAKA, 135.5, 10)});
    EXPECT_TRUE(m.yapistir(k, 1));
    EXPECT_NEAR(k.parcalar[1].x, 115.5, 1e-9);
    EXPECT_NEAR(k.parcalar[1].y, 10, 1e-9);
    EXPECT_TRUE(m.cakisanlar(k).empty());

    // An overlapping copy is pushed out to the nearest free place.
    Levha c(0, 500, 300, {kopya(PLAKA, 10, 10), kopya(PLAKA, 100, 10)});
    EXPECT_TRUE(m.yapistir(c, 1));
    EXPECT_TRUE(m.cakisanlar(c).empty());
    EXPECT_NEAR(c.parcalar[1].x, 115.5, 1e-9);

    // No room anywhere: unchanged.
    Levha dolu(0, 500, 300, {kopya(DEV, 0, 0)});
    EXPECT_FALSE(m.yapistir(dolu, 0));
    EXPECT_EQ(dolu.parcalar[0].x, 0);
}

TEST(AralikAyarla, YeniAralikKomsulariAyirir) {
    auto is = ornek_is();
    Motor m(is);
    Levha l(0, 500, 300, {kopya(PLAKA, 115.5, 10), kopya(PLAKA, 10, 10)});
    EXPECT_EQ(m.aralik_ayarla(l, 10.0), 1);
    EXPECT_EQ(is->ayarlar["parca_araligi"].get<double>(), 10.0);
    EXPECT_NEAR(l.parcalar[1].x, 10, 1e-9);
    EXPECT_NEAR(l.parcalar[0].x, 120.5, 1e-9);
    EXPECT_TRUE(m.cakisanlar(l).empty());
    // A row of plates touching at gap 5, listed out of order: a larger gap
    // pushes each away from the one before, a smaller one closes them up.
    struct Durum {
        double aralik;
        std::vector<double> x;
    };
    for (const Durum& d : {Durum{10, {10, 120.5, 231, 341.5}}, Durum{2, {10, 112.5, 215, 317.5}}}) {
        auto is2 = ornek_is();
        Motor m2(is2);
        Levha s(0, 500, 300, {kopya(PLAKA, 221, 10), kopya(PLAKA, 10, 10), kopya(PLAKA, 326.5, 10),
                              kopya(PLAKA, 115.5, 10)});
        EXPECT_EQ(m2.aralik_ayarla(s, d.aralik), 3) << d.aralik;
        const std::vector<double> x{s.parcalar[1].x, s.parcalar[3].x, s.parcalar[0].x, s.parcalar[2].x};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(x[i], d.x[i], 1e-9) << d.aralik << " " << i;
            EXPECT_NEAR(s.parcalar[i].y, 10, 1e-9);
        }
        EXPECT_TRUE(m2.cakisanlar(s).empty());
    }

    // Group members stay; the gap changes all the same.
    Levha g(0, 500, 300, {kopya(PLAKA, 40, 40)});
    g.ortak_gruplar.push_back(Json{{"indeksler", {0}}});
    EXPECT_EQ(m.aralik_ayarla(g, 4.0), 0);
    EXPECT_EQ(is->ayarlar["parca_araligi"].get<double>(), 4.0);
    EXPECT_THROW(m.aralik_ayarla(g, -1.0), DegerHatasi);
    EXPECT_THROW(m.aralik_ayarla(g, std::nan("")), DegerHatasi);
    EXPECT_EQ(is->ayarlar["parca_araligi"].get<double>(), 4.0);
}

// A copy moves only to where it stands clean at the new gap, else keeps its
// place, and what is left nearer than the gap is counted: four plates in a
// row at gap 5 on a sheet of one row, the gap raised to 40, which the row
// cannot take. The third plate stepped onto the fourth, which was to step
// away and found no place (a copy laid 64.5 mm into another, reported as
// moved); now the first three keep their places and the fourth, clean
// 35 mm to the right, moves. Raised to 25 the row takes it, and every
// plate steps apart.
TEST(AralikAyarla, TemizYerBulamayanYerindeKalirYakinKalanSayilir) {
    struct Durum {
        double aralik;
        int tasinan, yakin;
        std::vector<double> x;
    };
    for (const Durum& d : {Durum{40, 1, 3, {10, 115.5, 221, 361.5}}, Durum{25, 3, 0, {10, 135.5, 261, 386.5}}}) {
        SCOPED_TRACE(d.aralik);
        auto is = ornek_is(500, 70);
        Motor m(is);
        Levha l(0, 500, 70, {kopya(PLAKA, 10, 10), kopya(PLAKA, 115.5, 10), kopya(PLAKA, 221, 10),
                             kopya(PLAKA, 326.5, 10)});
        int yakin = -1;
        EXPECT_EQ(m.aralik_ayarla(l, d.aralik, 50.0, &yakin), d.tasinan);
        EXPECT_EQ(yakin, d.yakin);
        EXPECT_EQ(static_cast<int>(m.cakisanlar(l).size()), d.yakin);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(l.parcalar[i].x, d.x[i], 1e-9) << i;
            EXPECT_NEAR(l.parcalar[i].y, 10, 1e-9) << i;
        }
        // No plate on another, whatever the gap.
        for (std::size_t i = 0; i + 1 < 4; ++i) EXPECT_LE(m._gercek_kutu(l.parcalar[i])[2], m._gercek_kutu(l.parcalar[i + 1])[0]);
    }
}

TEST(SerbestBolge, DelikVeSekilliLevha) {
    // The ring's bore holds places for the small square only while copies
    // may stand in holes.
    for (const bool delik : {true, false}) {
        auto is = ornek_is();
        is->ayarlar["deliklere_yerlestir"] = delik;
        Motor m(is);
        Levha l(0, 500, 300, {kopya(HALKA, 10, 10), kopya(KUCUK, 300, 200)});
        const auto b = m._serbest_bolge(l, 1);
        EXPECT_EQ(Motor::_icinde_mi({4225, 4225}, b.serbest), delik);  // the square at (45, 45)
        EXPECT_FALSE(Motor::_icinde_mi({2225, 2225}, b.serbest));      // on the ring itself
    }

    // A plate with a cut-out 200..300 x 100..200: a copy standing in it is
    // reported, and snapping takes it out.
    auto is = ornek_is();
    is->stoklar[0].sekil = Json{{"dis", {{0, 0}, {500, 0}, {500, 300}, {0, 300}}},
                                {"delikler", {{{200, 100}, {300, 100}, {300, 200}, {200, 200}}}}};
    Motor m(is);
    Levha l(0, 500, 300, {kopya(KUCUK, 240, 140), kopya(KUCUK, 400, 40)});
    EXPECT_EQ(m.cakisanlar(l), std::set<int>{0});
    m.yapistir(l, 0);
    EXPECT_TRUE(m.cakisanlar(l).empty());
    const auto k = m._gercek_kutu(l.parcalar[0]);
    EXPECT_TRUE(k[2] <= 190 + 1e-6 || k[0] >= 310 - 1e-6 || k[3] <= 90 + 1e-6 || k[1] >= 210 - 1e-6);
}

// ------------------------------------------------------------ arrays

TEST(Dizi, LevhaKenarindaDurur) {
    // 100 x 50 plates with gaps of 5 on a 500 x 300 sheet, margin 10:
    // 4 columns (the 5th would end at 530 > 490) and 5 rows (335 > 290).
    for (const bool doldur : {false, true}) {
        for (const double n : {10.0, 1e12}) {
            Motor m(ornek_is());
            Levha l(0, 500, 300, {kopya(PLAKA, 10, 10)});
            const auto r = m.dizi_olustur(l, 0, n, n, 5, 5, doldur);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->size(), 19u);
            EXPECT_EQ(l.parcalar.size(), 20u);
            duzgun(m, l);
        }
    }
    Motor m(ornek_is());
    Levha l(0, 500, 300, {kopya(PLAKA, 10, 10)});
    EXPECT_EQ(m.dizi_olustur(l, 0, 1, 1, 5, 5), std::vector<int>{});
    // A step of zero or less is refused instead of dividing by zero.
    EXPECT_THROW(m.dizi_olustur(l, 0, 2, 2, -100, 5, true), DegerHatasi);
    EXPECT_THROW(m.dizi_olustur(l, 0, 2, 2, 5, -60), DegerHatasi);
    EXPECT_THROW(m.dizi_olustur(l, 0, std::nan(""), 2, 5, 5), DegerHatasi);
    EXPECT_EQ(l.parcalar.size(), 1u);
    // A copy in the way is skipped.
    Levha engel(0, 500, 300, {kopya(PLAKA, 10, 10), kopya(KUCUK, 130, 20)});
    const auto r = m.dizi_olustur(engel, 0, 1, 3, 5, 5);
    EXPECT_EQ(r, std::vector<int>{2});
    EXPECT_NEAR(engel.parcalar[2].x, 220, 1e-9);
}

TEST(Dizi, OrtakKenarTamYaDaHic) {
    Motor m(ornek_is());
    Levha l(0, 500, 300, {kopya(PLAKA, 10, 10)});
    const auto r = m.dizi_olustur(l, 0, 2, 3, 7, 7, false, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NEAR(l.parcalar[1].x, 110, 1e-9);  // gaps ignored: the copies touch
    ASSERT_EQ(l.ortak_gruplar.size(), 1u);
    EXPECT_EQ(grup_indeksleri(l.ortak_gruplar[0]), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(l.ortak_gruplar[0]["satir"], 2);
    EXPECT_FALSE(l.ortak_gruplar[0].contains("_gecici"));
    EXPECT_TRUE(m.cakisanlar(l).empty());

    // One blocked position: nothing stays and no group is recorded.
    Levha b(0, 500, 300, {kopya(PLAKA, 10, 10), kopya(KUCUK, 250, 30)});
    EXPECT_FALSE(m.dizi_olustur(b, 0, 1, 3, 0, 0, false, true));
    EXPECT_EQ(b.parcalar.size(), 2u);
    EXPECT_TRUE(b.ortak_gruplar.empty());
    // Its only copy blocked: an empty list, no group.
    Levha c(0, 500, 300, {kopya(PLAKA, 10, 10), kopya(KUCUK, 150, 30)});
    EXPECT_EQ(m.dizi_olustur(c, 0, 1, 2, 0, 0, false, true), std::vector<int>{});
    EXPECT_TRUE(c.ortak_gruplar.empty());
}

// ------------------------------------------------------------ centring

TEST(Ortala, TabloVeGruplar) {
    struct Durum {
        double g, y, maks;
        bool sonuc;
        double dx, dy;
    };
    // Plate 100 x 50 at (10, 10), margin 10.
    for (const Durum& d : {Durum{160, 300, 100, true, 20, 0},      // 40 mm along x: 20 mm right
                           Durum{270, 130, 100, true, 0, 30},      // 150 along x (too much), 60 along y
                           Durum{220, 300, 100, true, 50, 0},      // exactly maks_artik
                           Durum{120, 70, 100, false, 0, 0},       // no empty width
                           Durum{100, 70, 100, false, 0, 0}}) {    // beyond the margins
        Motor m(ornek_is(d.g, d.y));
        Levha l(0, d.g, d.y, {kopya(PLAKA, 10, 10)});
        l.ortak_gruplar.push_back(Json{{"indeksler", {0}}, {"x0", 10.0}, {"y0", 10.0}});
        EXPECT_EQ(m.tumunu_ortala(l, d.maks), d.sonuc) << d.g << "x" << d.y;
        EXPECT_NEAR(l.parcalar[0].x, 10 + d.dx, 1e-9);
        EXPECT_NEAR(l.parcalar[0].y, 10 + d.dy, 1e-9);
        EXPECT_NEAR(l.ortak_gruplar[0]["x0"].get<double>(), 10 + d.dx, 1e-9);
    }
    Motor m(ornek_is());
    Levha bos(0, 500, 300);
    EXPECT_FALSE(m.tumunu_ortala(bos));

    // Shared lines of an any-shape group and the cells of a grid group move too.
    Motor g(ornek_is(160, 300));
    Levha l(0, 160, 300, {kopya(PLAKA, 10, 10)});
    l.ortak_gruplar.push_back(Json{{"tip", "genel"}, {"indeksler", {0}}, {"ortak", {{{110, 10}, {110, 60}}}}});
    l.ortak_gruplar.push_back(Json{{"indeksler", {0}}, {"hucreler", {{10, 10, 110, 60}}}, {"x0", 10.0}});
    EXPECT_TRUE(g.tumunu_ortala(l));
    EXPECT_EQ(l.ortak_gruplar[0]["ortak"], Json::parse("[[[130.0, 10.0], [130.0, 60.0]]]"));
    EXPECT_EQ(l.ortak_gruplar[1]["hucreler"], Json::parse("[[30.0, 10.0, 130.0, 60.0]]"));
    EXPECT_EQ(l.ortak_gruplar[1]["x0"], 10.0);
    EXPECT_EQ(grup_indeksleri(l.ortak_gruplar[0]), std::vector<int>{0});
}

// On a shaped plate the box of the copies says nothing of the material
// under them: an L whose bay, a U whose notch, a disc whose rim the centring
// shift would carry a copy into. A shift is made only where every copy then
// still stands on the plate and clean: both axes, else the one the plate
// takes, else none (the copies stay where they stood).
TEST(Ortala, SekilliLevhadaKopyaPlakadaKalir) {
    Json daire = Json::array();
    for (int k = 0; k < 96; ++k)
        daire.push_back({200 + 200 * std::cos(k * std::numbers::pi / 48), 200 + 200 * std::sin(k * std::numbers::pi / 48)});
    struct Durum {
        const char* ad;
        double g, y;
        Json dis;
        std::vector<Yerlesim> kopyalar;
        bool sonuc;
        double dx, dy;
    };
    const std::vector<Durum> durumlar{
        // The L's bay 300..500 x 150..300; the square at the top stands
        // 10 mm (the margin) left of it. Along x 20 mm left over, along y none.
        {"L", 500, 300, Json{{0, 0}, {500, 0}, {500, 150}, {300, 150}, {300, 300}, {0, 300}},
         {kopya(KUCUK, 270, 270), kopya(PLAKA, 370, 10), kopya(KUCUK, 10, 10)}, false, 0, 0},
        // The U's notch 150..350 x 150..300; the square on its left arm
        // stands against it. 10 mm left over along each axis: only y moves.
        {"U", 500, 300,
         Json{{0, 0}, {500, 0}, {500, 300}, {350, 300}, {350, 150}, {150, 150}, {150, 300}, {0, 300}},
         {kopya(KUCUK, 120, 260), kopya(KUCUK, 460, 260), kopya(PLAKA, 200, 10), kopya(KUCUK, 10, 100)}, true, 0, 5},
        // A disc of 400: the square towards the upper right has its corner
        // 1.2 mm inside the rim less the margin; each axis would take it
        // 2.5 mm right and up.
        {"disc", 400, 400, daire,
         {kopya(KUCUK, 15, 190), kopya(KUCUK, 190, 15), kopya(KUCUK, 360, 190), kopya(KUCUK, 190, 360),
          kopya(KUCUK, 313.5, 313.5)},
         false, 0, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto is = ornek_is(d.g, d.y);
        is->stoklar[0].sekil = Json{{"dis", d.dis}, {"delikler", Json::array()}};
        Motor m(is);
        Levha l(0, d.g, d.y, d.kopyalar);
        l.ortak_gruplar.push_back(Json{{"indeksler", {0}}, {"x0", 10.0}, {"y0", 10.0}});
        ASSERT_TRUE(m.cakisanlar(l).empty());
        EXPECT_EQ(m.tumunu_ortala(l), d.sonuc);
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
            EXPECT_NEAR(l.parcalar[i].x, d.kopyalar[i].x + d.dx, 1e-9) << i;
            EXPECT_NEAR(l.parcalar[i].y, d.kopyalar[i].y + d.dy, 1e-9) << i;
            EXPECT_FALSE(m.tasiyor(l, i) || m.engel_ihlali(l, i)) << i;
        }
        EXPECT_TRUE(m.cakisanlar(l).empty());
        EXPECT_NEAR(l.ortak_gruplar[0]["x0"].get<double>(), 10 + d.dx, 1e-9);
        EXPECT_NEAR(l.ortak_gruplar[0]["y0"].get<double>(), 10 + d.dy, 1e-9);
    }
}

TEST(Ortala, DeliktekiParca) {
    Motor m(ornek_is());
    // Bore 20..80 of the ring at (10, 10): centre (60, 60). The small square
    // stands at (35, 35), centre (45, 45).
    Levha l(0, 500, 300, {kopya(HALKA, 10, 10), kopya(KUCUK, 35, 35)});
    EXPECT_EQ(m.ic_parcalari_ortala(l), 1);
    EXPECT_NEAR(l.parcalar[1].x, 50, 1e-9);
    EXPECT_NEAR(l.parcalar[1].y, 50, 1e-9);
    EXPECT_NEAR(l.parcalar[0].x, 10, 1e-9);
    // A ring too small for the centred copy to pass the check: put back.
    Levha y(0, 500, 300, {kopya(HALKA, 10, 10), kopya(PLAKA, 30, 30, 0)});
    EXPECT_EQ(m.ic_parcalari_ortala(y), 0);
    EXPECT_EQ(y.parcalar[1].x, 30);
    EXPECT_EQ(y.parcalar[1].y, 30);
    Levha delksiz(0, 500, 300, {kopya(PLAKA, 10, 10), kopya(PLAKA, 200, 10)});
    EXPECT_EQ(m.ic_parcalari_ortala(delksiz), 0);
}

// ------------------------------------------------------------ placing on a sheet, re-nesting

TEST(PaneliDoldur, SirayaVeSayiyaGore) {
    Motor m(ornek_is());
    Levha l(0, 500, 300, {kopya(PLAKA, 10, 10)});
    const auto r = m.paneli_doldur(l, {{DEV, std::nullopt}, {KUCUK, 0}, {PLAKA, 3}, {KUCUK, std::nullopt}});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (std::pair<int, int>{PLAKA, 3}));
    EXPECT_EQ(r[1].first, KUCUK);
    EXPECT_GT(r[1].second, 50);
    EXPECT_EQ(l.parcalar.size(), 1u + 3u + static_cast<std::size_t>(r[1].second));
    duzgun(m, l);
    EXPECT_TRUE(m.paneli_doldur(l, {{KUCUK, std::nullopt}}).empty());  // full

    m.durdur = true;
    Levha d(0, 500, 300);
    EXPECT_TRUE(m.paneli_doldur(d, {{PLAKA, 2}}).empty());
    EXPECT_TRUE(d.parcalar.empty());
}

TEST(TekEkle, EnIyiYerVeYerYok) {
    Motor m(ornek_is());
    Levha l(0, 500, 300, {kopya(PLAKA, 200, 100)});
    EXPECT_TRUE(m.en_iyi_yere_gec(l, 0));
    EXPECT_NEAR(l.parcalar[0].x, 10, 1e-9);
    EXPECT_NEAR(l.parcalar[0].y, 10, 1e-9);
    const auto y = m.tek_ekle(l, PLAKA, std::vector<double>{90});
    ASSERT_TRUE(y);
    EXPECT_EQ(y->aci, 90);
    EXPECT_EQ(l.parcalar.size(), 2u);
    duzgun(m, l);
    EXPECT_FALSE(m.tek_ekle(l, DEV));
    EXPECT_EQ(l.parcalar.size(), 2u);
    Levha dolu(0, 500, 300, {kopya(DEV, 0, 0), kopya(PLAKA, 10, 10)});
    EXPECT_FALSE(m.en_iyi_yere_gec(dolu, 1));
    EXPECT_EQ(dolu.parcalar[1].x, 10);
}

TEST(YenidenDiz, AdetTeknikVeIsaretKalir) {
    Motor m(ornek_is());
    Levha l(0, 500, 300, {kopya(PLAKA, 300, 200), kopya(KUCUK, 100, 100), kopya(PLAKA, 200, 30),
                          kopya(HALKA, 40, 150)});
    l.adet = 3;
    l.isaretli = true;
    l.teknik = Json{{"sira_yontemi", "Izgara"}};
    l.artik_cizgiler.push_back({400, 0, 400, 300});
    l.duraklama.insert(1);
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.0);
    EXPECT_TRUE(sigmayan.empty());
    EXPECT_EQ(yeni.parcalar.size(), 4u);
    EXPECT_EQ(yeni.adet, 3);
    EXPECT_TRUE(yeni.isaretli);
    EXPECT_EQ(yeni.teknik, l.teknik);
    EXPECT_TRUE(yeni.artik_cizgiler.empty());
    EXPECT_TRUE(yeni.duraklama.empty());
    EXPECT_EQ(l.parcalar.size(), 4u);
    duzgun(m, yeni);

    // With time left the best order is varied; nothing is lost on the way.
    const auto [uzun, s1, y1] = m.levhayi_yeniden_diz(l, 0.3);
    EXPECT_TRUE(s1.empty());
    EXPECT_EQ(uzun.parcalar.size(), 4u);
    EXPECT_EQ(uzun.adet, 3);
    duzgun(m, uzun);

    // Copies that do not fit are listed once each.
    Levha k(0, 500, 300, {kopya(DEV, 0, 0), kopya(PLAKA, 10, 10), kopya(DEV, 0, 0)});
    const auto [y2, s2, k2] = m.levhayi_yeniden_diz(k, 0.0);
    EXPECT_EQ(s2, (std::vector<int>{DEV, DEV}));
    EXPECT_EQ(y2.parcalar.size(), 1u);
    const auto [y3, s3, k3] = m.levhayi_yeniden_diz(Levha(0, 500, 300), 0.0);
    EXPECT_TRUE(y3.parcalar.empty() && s3.empty());
}

// The sheet nested again is the proof of what fits on it: a layout that
// leaves out a copy it held clean, or runs longer, never takes its place.
// Four 140 x 90 plates in a 2 x 2 grid with 20 mm to spare (laid one at a
// time at their best angle, three stand turned side by side and the fourth
// finds no room); four 100 x 50 plates that fit their sheet only as the
// engine's 2 x 2 common-edge block, which a re-nest does not form.
TEST(YenidenDiz, LevhaninKopyalariKaybolmaz) {
    {
        auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_2x2_marj10.nest");
        ASSERT_TRUE(eksik.empty());
        auto is = std::make_shared<Is>(std::move(acilan));
        ASSERT_EQ(is->levhalar.size(), 1u);
        const Levha eski = is->levhalar[0].kopya();
        ASSERT_EQ(eski.parcalar.size(), 4u);
        Motor m(is);
        ASSERT_TRUE(m.cakisanlar(eski).empty());
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(eski, 0.5);
        EXPECT_TRUE(sigmayan.empty());
        EXPECT_EQ(yeni.parcalar.size(), 4u);
        EXPECT_TRUE(m.cakisanlar(yeni).empty());
        if (yerinde) {
            ASSERT_EQ(yeni.parcalar.size(), eski.parcalar.size());
            for (std::size_t i = 0; i < yeni.parcalar.size(); ++i) {
                EXPECT_EQ(yeni.parcalar[i].x, eski.parcalar[i].x);
                EXPECT_EQ(yeni.parcalar[i].y, eski.parcalar[i].y);
            }
        }
    }
    {
        auto is = std::make_shared<Is>();
        is->parca_ekle({parca("plaka", kare(0, 0, 100, 50))});
        is->parcalar[0]->adet = 4;
        is->ayarlar["parca_araligi"] = 5.0;
        is->ayarlar["kenar_payi"] = 5.0;
        is->ayarlar["yuva"]["coedge"] = true;
        is->ayarlar["yuva"]["coedge_mod"] = "Hepsi";
        is->stoklar = {Stok("S", 210.5, 110.5, 1)};
        Motor m(is);
        const DizSonucu s = m.diz(is->kalanlar(), {}, 1.0);
        ASSERT_TRUE(s.yerlesmeyen.empty());
        ASSERT_EQ(s.levhalar.size(), 1u);
        const Levha& eski = s.levhalar[0];
        ASSERT_EQ(eski.parcalar.size(), 4u);
        ASSERT_FALSE(eski.ortak_gruplar.empty());
        ASSERT_TRUE(m.cakisanlar(eski).empty());
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(eski, 0.3);
        EXPECT_TRUE(yerinde);
        EXPECT_TRUE(sigmayan.empty());
        EXPECT_EQ(yeni.parcalar.size(), 4u);
        EXPECT_EQ(yeni.ortak_gruplar, eski.ortak_gruplar);
        EXPECT_TRUE(m.cakisanlar(yeni).empty());
    }
}

// A copy moved by hand a little too far (into the margin, onto its
// neighbour) is named by the copy test; nested again, the sheet sends back
// no copy that stood clean: the named copy goes back near where it stood
// and every other copy, with its common-edge group, stays. The 2 x 2 grid
// above, whose fourth plate a search finds no room for, and the engine's
// layout of 27 bars in five common-edge groups on an arc remnant, one bar
// moved 0.3 mm into the margin.
TEST(YenidenDiz, ElleKaydirilanKopyaTemizKopyalariGeriGondermez) {
    struct Durum {
        const char* dosya;
        std::size_t kopya;
        double dx, dy;
    };
    for (const Durum& d : {Durum{"yeniden_diz_2x2_marj10.nest", 0, -0.3, 0}, Durum{"yeniden_diz_2x2_marj10.nest", 0, 0, -1.0},
                           Durum{"yeniden_diz_2x2_marj10.nest", 0, 1.5, 0}, Durum{"yeniden_diz_2x2_marj10.nest", 1, 0, -0.6},
                           Durum{"yeniden_diz_27_cubuk_biri_kaymis.nest", 0, 0, 0}}) {
        SCOPED_TRACE(std::string(d.dosya) + " " + std::to_string(d.kopya) + " " + std::to_string(d.dx) + "," +
                     std::to_string(d.dy));
        auto [acilan, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/") + d.dosya);
        ASSERT_TRUE(eksik.empty());
        auto is = std::make_shared<Is>(std::move(acilan));
        ASSERT_EQ(is->levhalar.size(), 1u);
        Levha elle = is->levhalar[0].kopya();
        elle.parcalar[d.kopya].x += d.dx;
        elle.parcalar[d.kopya].y += d.dy;
        Motor m(is);
        ASSERT_FALSE(m.cakisanlar(elle).empty());
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(elle, 0.5);
        EXPECT_FALSE(yerinde);
        EXPECT_TRUE(sigmayan.empty());
        EXPECT_EQ(yeni.parcalar.size(), elle.parcalar.size());
        EXPECT_TRUE(m.cakisanlar(yeni).empty());
    }
    // A copy with no clean place near or far goes back alone: a fifth plate
    // laid on the first of the grid.
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_2x2_marj10.nest");
    auto is = std::make_shared<Is>(std::move(acilan));
    Levha bes = is->levhalar[0].kopya();
    bes.parcalar.push_back(bes.parcalar[0]);
    Motor m(is);
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(bes, 0.3);
    EXPECT_EQ(sigmayan.size(), 1u);
    EXPECT_EQ(yeni.parcalar.size(), 4u);
    EXPECT_TRUE(m.cakisanlar(yeni).empty());
}

// A copy the re-nest moves or places stands where the engine itself would
// place it: at the whole part gap and margin, by the copy test without its
// tolerance (which forgives 0.55 mm), so that the laser cuts no neighbour.
// Rows: the 2 x 2 grid at gap 5 with a copy moved onto its neighbour and
// into the margin (also 3 mm, farther than a step of 2 mm: its own place is
// free), and 144 gussets at gap 0.5 with compensation 0.15, one
// moved 1 mm towards its neighbour by the arrow key (there the tolerance
// exceeds the gap: the copies overlap). A copy the copy test does not name
// stays as the user put it: every other one of the sheet, and a copy moved
// 0.3 mm.
TEST(YenidenDiz, TasinanKopyaTamAralikVeMarjdaDurur) {
    struct Durum {
        const char* dosya;
        std::size_t kopya;
        double dx, dy;
    };
    for (const Durum& d : {Durum{"yeniden_diz_2x2_marj10.nest", 0, 1.0, 0}, Durum{"yeniden_diz_2x2_marj10.nest", 0, 0, 1.5},
                           Durum{"yeniden_diz_2x2_marj10.nest", 3, -1.0, 0}, Durum{"yeniden_diz_2x2_marj10.nest", 1, 0, -1.0},
                           Durum{"yeniden_diz_2x2_marj10.nest", 0, 3.0, 0}, Durum{"yeniden_diz_kosebent_ok_1mm.nest", 0, 0, 0}}) {
        SCOPED_TRACE(std::string(d.dosya) + " " + std::to_string(d.kopya) + " " + std::to_string(d.dx) + "," +
                     std::to_string(d.dy));
        auto [acilan, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/") + d.dosya);
        ASSERT_TRUE(eksik.empty());
        auto is = std::make_shared<Is>(std::move(acilan));
        ASSERT_EQ(is->levhalar.size(), 1u);
        Levha elle = is->levhalar[0].kopya();
        elle.parcalar[d.kopya].x += d.dx;
        elle.parcalar[d.kopya].y += d.dy;
        Motor m(is);
        ASSERT_FALSE(m.cakisanlar(elle).empty());
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(elle, 0.5);
        EXPECT_TRUE(sigmayan.empty());
        EXPECT_EQ(yeni.parcalar.size(), elle.parcalar.size());
        // Where the user did not leave it, no copy stands nearer a
        // neighbour than the part gap.
        EXPECT_EQ(test::aralik_altinda_tasinanlar(m, elle, yeni), std::vector<int>{});
    }
    // A copy nearer its neighbour than the gap, though the tolerant copy
    // test passes it (moved 0.3 mm), is mended too: back at the full gap.
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_2x2_marj10.nest");
    auto is = std::make_shared<Is>(std::move(acilan));
    Levha elle = is->levhalar[0].kopya();
    elle.parcalar[0].x += 0.3;
    Motor m(is);
    ASSERT_TRUE(m.cakisanlar(elle).empty());
    ASSERT_FALSE(m.kesin_cakisanlar(elle).empty());
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(elle, 0.3);
    EXPECT_FALSE(yerinde);
    EXPECT_TRUE(sigmayan.empty());
    ASSERT_EQ(yeni.parcalar.size(), 4u);
    EXPECT_TRUE(m.kesin_cakisanlar(yeni).empty());
}

// The test the engine places by passes every copy of the engine's own
// layouts: gussets the run lays in pairs, long edges the gap apart, at gaps
// 0.3 to 1 with compensation 0 to 0.3 (the true outlines grown by half the
// gap forgive only the engine's own rounding of a place to 0.01 mm), and the
// two gussets a run laid 0.5 mm apart at gap 0.5.
TEST(YenidenDiz, MotorunKendiDizimiKesinTestiGecer) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_kosebent_ok_1mm.nest");
    ASSERT_TRUE(eksik.empty());
    for (const double aralik : {0.3, 0.5, 1.0})
        for (const double telafi : {0.0, 0.3}) {
            SCOPED_TRACE(std::to_string(aralik) + " " + std::to_string(telafi));
            auto is = std::make_shared<Is>(acilan);
            is->ayarlar["parca_araligi"] = aralik;
            is->ayarlar["kerf_aktif"] = telafi > 0;
            if (telafi > 0) is->ayarlar["kerf"] = telafi;
            is->levhalar.clear();
            is->stoklar.at(0).genislik = 500;
            is->stoklar.at(0).yukseklik = 300;
            Motor m(is);
            m.gerekirse_yenile();
            const DizSonucu d = m.diz(Kalanlar{{0, 16}}, {}, 0.1);
            ASSERT_FALSE(d.levhalar.empty());
            for (const Levha& l : d.levhalar) {
                ASSERT_TRUE(m.cakisanlar(l).empty());
                EXPECT_EQ(m.kesin_cakisanlar(l), std::set<int>{});
            }
        }
    auto [iki, e2] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_iki_kosebent_0.5_aralik.nest");
    auto is = std::make_shared<Is>(std::move(iki));
    Motor m(is);
    EXPECT_EQ(m.kesin_cakisanlar(is->levhalar.at(0)), std::set<int>{});
}

// After the gap is raised the copies stand nearer each other than the gap
// now set though the tolerant copy test passes them: nested again, the
// sheet is mended to the new gap (the 2 x 2 grid laid at gap 5, raised to 5.4).
TEST(YenidenDiz, ArtanAralikOnarilir) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_2x2_marj10.nest");
    auto is = std::make_shared<Is>(std::move(acilan));
    is->ayarlar["parca_araligi"] = 5.4;
    const Levha l = is->levhalar[0].kopya();
    Motor m(is);
    m.gerekirse_yenile();
    ASSERT_TRUE(m.cakisanlar(l).empty());
    ASSERT_FALSE(m.kesin_cakisanlar(l).empty());
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.3);
    EXPECT_FALSE(yerinde);
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), 4u);
    EXPECT_EQ(m.kesin_cakisanlar(yeni), std::set<int>{});
}

// After the part gap is raised no copy stands clean, and the mended sheet
// may leave out many that a layout made afresh places: 174 copies of 11
// types laid at gap 1, the gap then raised to 4. The sheet nested again
// leaves out no more than the engine's layouts of its copies by its start
// orders (after the run's last check) on an empty plate of its own.
TEST(YenidenDiz, AralikArtincaTazeDizimdenAzKoymaz) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_karisik_aralik_1den_4e.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    ASSERT_EQ(is->levhalar.size(), 1u);
    const Levha& l = is->levhalar[0];
    Motor m(is);
    Kalanlar kalanlar;
    for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
    std::size_t taze = l.parcalar.size();
    for (const auto& sira : m._kopya_sirasi(kalanlar)) {
        auto d = m._tek_levha(Levha(l.stok_no, l.genislik, l.yukseklik), sira);
        std::vector<Levha> v{std::move(d.levha)};
        std::vector<int> taze_sigmayan = d.sigmayan;
        m._cakisanlari_ayikla(v, {}, taze_sigmayan);
        taze = std::min(taze, taze_sigmayan.size());
    }
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.5);
    EXPECT_LE(sigmayan.size(), taze);
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_TRUE(m.cakisanlar(yeni).empty());
}

// The last check takes off first the copy that overlaps the most others:
// a 300 x 30 bar laid across five 40 x 40 squares that stood clean comes
// off and is placed again, and the squares keep their places (taking the
// smaller of each pair first sent all five away instead).
TEST(SonDenetim, EnCokKomsuyaBineniOnceAlir) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("kare", kare(0, 0, 40, 40)), parca("cubuk", kare(0, 0, 300, 30))});
    is->ayarlar["parca_araligi"] = 5.0;
    is->ayarlar["kenar_payi"] = 10.0;
    is->stoklar = {Stok("S", 400, 200)};
    Motor m(is);
    Levha l(0, 400, 200);
    for (int k = 0; k < 5; ++k) l.parcalar.push_back(kopya(0, 20 + 60 * k, 30));
    l.parcalar.push_back(kopya(1, 15, 45));
    ASSERT_EQ(m.cakisanlar(l).size(), 6u);
    std::vector<Levha> v{l.kopya()};
    std::vector<int> sigmayan;
    m._cakisanlari_ayikla(v, {}, sigmayan);
    EXPECT_TRUE(sigmayan.empty());
    ASSERT_EQ(v[0].parcalar.size(), 6u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(v[0].parcalar[static_cast<std::size_t>(k)].tur, 0);
        EXPECT_EQ(v[0].parcalar[static_cast<std::size_t>(k)].x, 20 + 60 * k);
        EXPECT_EQ(v[0].parcalar[static_cast<std::size_t>(k)].y, 30);
    }
    EXPECT_TRUE(m.cakisanlar(v[0]).empty());
}

// Piles of 20 mm squares laid on each other, as an old file or a plate
// change can bring: the re-nest stays bounded (the last check's cut-off
// takes off at once all that still overlap, a pile past the cap on named
// copies is not mended, the mend has a time of its own), every copy is on
// the result or in the list, and the result is clean.
TEST(YenidenDiz, YiginlarSinirliVeTemizDoner) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("kare", kare(0, 0, 20, 20))});
    is->stoklar = {Stok("S", 3000, 1500)};
    Motor m(is);
    for (const int n : {20, 300, 500, 501, 1500}) {
        SCOPED_TRACE(n);
        Levha l(0, 3000, 1500);
        for (int i = 0; i < n; ++i) l.parcalar.push_back(kopya(0, 100.0 + (i % 7), 100.0));
        const auto saniye = [](auto t0) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        // What a re-nest of the pile cannot leave out, as this machine and
        // build take it: the first layout, and the copy test of the whole
        // sheet, which a pile of up to 500 copies named is mended after.
        auto t0 = std::chrono::steady_clock::now();
        if (n <= 500) (void)m.cakisanlar(l);
        const double denetim = saniye(t0);
        (void)m._tek_levha(Levha(0, 3000, 1500), std::vector<int>(static_cast<std::size_t>(n), 0));
        const double taban = saniye(t0);
        // and the engine's run beside it, which the re-nest waits for until
        // its first complete layout: that run alone, on an engine of its own.
        t0 = std::chrono::steady_clock::now();
        {
            Kalanlar kalanlar;
            kalanlar[0] = n;
            (void)m._kosu_motoru()->_tek_levha_kosusu(Levha(0, 3000, 1500), kalanlar, 0.5, 0.5);
        }
        const double kosu = saniye(t0);
        t0 = std::chrono::steady_clock::now();
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.5);
        const double gecen = saniye(t0);
        // The mend ends by its own three quarters of a second but for the
        // whole checks of the pile it cannot cut (its steps and placing
        // again end by its end, not two seconds each after they start), and
        // what it ran past that the search gives up.
        ASSERT_TRUE(m.son_yeniden_dizim);
        const double onarim = m.son_yeniden_dizim->onarim_sn, arama = m.son_yeniden_dizim->arama_sn;
        EXPECT_LT(onarim, 0.75 + 5 * denetim + 0.3) << denetim;
        EXPECT_LE(arama, std::max(0.0, 0.5 - std::max(0.0, onarim - 0.75)) + 1e-9) << onarim << " " << arama;
        EXPECT_FALSE(yerinde);
        EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
        // The time given, the mend's and the last check's own, and those
        // steps a few times over; a check of every pair of the pile again
        // and again, or steps past their time, take far longer.
        EXPECT_LT(gecen, 0.5 + 2.0 + 6 * taban + 2 * kosu) << taban << " " << kosu;
    }
}

namespace {
// The longest search an engine's runs give its search hook, the real one
// run through (that of an engine a run is handed on to as well).
void arama_suresini_olc(Motor& mm, double& en_uzun) {
    auto asil = mm.kancalar.ara;
    mm.kancalar.ara = [asil, &en_uzun](Motor& m2, const Kalanlar& k, const std::vector<Levha>& sabit, double sure,
                                       const AramaIlerleme& i, const std::vector<Levha>& sayim) {
        en_uzun = std::max(en_uzun, sure);
        return asil(m2, k, sabit, sure, i, sayim);
    };
}
}  // namespace

// After a margin or gap raise the re-nest lays no fewer copies than the
// engine's own run on one sheet of that plate in the same time, though each
// start order is slowed as a busy machine slows it: 832 copies of 11 types
// on a Ø2000 plate, its margin raised 1 → 6 (the run had only what the start
// orders left of the time, and the mended sheet of 739 stayed), and 54 L
// parts on a Ø1000 plate with a hole, the gap raised 7 → 8. The run inside
// searches beside the walk for the whole search, as the run it is held
// against (it had three fifths of it, and on a busy machine laid fewer):
// the time each search of the two runs is given is held alike. On both the
// re-nest keeps at least what its own run laid (the layout of fewer copies
// left out wins, whatever copies stood clean); on the ring also within a
// hundredth of the run alone: the engine's run of the 832 copies under the
// sanitizers on a loaded machine lands on one of two results from one
// invocation to the next (705 and 796).
TEST(YenidenDiz, MotorunKosusuKadarKoyarSiralarYavaslasaDa) {
    struct Durum {
        const char* dosya;
        bool kopyalar;
    };
    for (const auto [dosya, kopyalar] : {Durum{"renest_round2000_832_margin1_raised_to6.nest", false},
                                         Durum{"renest_ring1000_54_L_gap7_raised_to8.nest", true}}) {
        SCOPED_TRACE(dosya);
        auto [acilan, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/") + dosya);
        ASSERT_TRUE(eksik.empty());
        auto is = std::make_shared<Is>(std::move(acilan));
        const Levha l = is->levhalar.at(0).kopya();
        Motor m(is);
        m.gerekirse_yenile();
        double icteki = 0;
        arama_suresini_olc(m, icteki);
        m._sira_kancasi = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 3.0);
        m._sira_kancasi = nullptr;
        // The engine's run on one empty sheet of the plate by an engine of
        // its own (its shapes built afresh, as the re-nest's were), given
        // the time the re-nest was given and stopped where the re-nest
        // stops its run.
        ASSERT_TRUE(m.son_yeniden_dizim);
        const auto s = *m.son_yeniden_dizim;
        Kalanlar kalanlar;
        for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
        Motor taze(is);
        taze.gerekirse_yenile();
        double kendi = 0;
        arama_suresini_olc(taze, kendi);
        const auto kosu = taze._tek_levha_kosusu(Levha(l.stok_no, l.genislik, l.yukseklik), kalanlar, 3.0, 3.75);
        ASSERT_TRUE(kosu);
        ASSERT_GT(kendi, 0.0);
        EXPECT_GE(icteki, 0.95 * kendi) << s.arama_sn;
        EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
        EXPECT_GE(yeni.parcalar.size(), s.kosu_kopya);
        if (kopyalar) {
            EXPECT_GE(yeni.parcalar.size() * 100, kosu->levha.parcalar.size() * 99)
                << kosu->levha.parcalar.size() << " " << s.onarim_sn << " " << s.arama_sn;
        }
        EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
        EXPECT_EQ(test::aralik_altinda_tasinanlar(m, l, yeni), std::vector<int>{});
    }
}

// "Change plate" onto a smaller L or U plate gives the engine's run on one
// sheet of that plate the time a run of those copies on such a sheet has,
// and keeps what it lays: 832 copies of 11 types from a Ø2000 plate, and
// 174 of 11 types. On a new plate nothing stood to be kept, yet the run
// inside had only three fifths of the search (the Ø2000 sheet onto the L:
// 568 where a run of the whole time lays 609, onto the U 571 where 681,
// under the sanitizers). The run it is held against is on an engine of its
// own (its shapes built afresh, as the plate change's were), given the
// time the plate change was given and stopped where the plate change stops
// its run; the time each search of the two runs is given is held
// alike, since on a busy machine two runs of the same copies and time can
// lay far apart (546 and 681 onto the U).
TEST(YenidenDiz, PlakaDegisimiMotorunKosusuKadarKoyar) {
    struct Durum {
        const char* dosya;
        double g, h;
        bool u;
    };
    for (const Durum& d : {Durum{"renest_round2000_832_margin1_raised_to6.nest", 2000, 1500, false},
                           Durum{"renest_round2000_832_margin1_raised_to6.nest", 2000, 1500, true},
                           Durum{"yeniden_diz_karisik_aralik_1den_4e.nest", 1000, 800, false}}) {
        SCOPED_TRACE(std::string(d.dosya) + " " + std::to_string(d.h) + (d.u ? " U" : " L"));
        auto [acilan, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/") + d.dosya);
        ASSERT_TRUE(eksik.empty());
        auto is = std::make_shared<Is>(std::move(acilan));
        Stok L("L", d.g, d.h, 1, true);
        L.sekil = Json{{"dis", {{0, 0}, {d.g, 0}, {d.g, d.h / 2}, {d.g / 2, d.h / 2}, {d.g / 2, d.h}, {0, d.h}}},
                       {"delikler", Json::array()}};
        if (d.u)
            L.sekil = Json{{"dis", {{0, 0}, {d.g, 0}, {d.g, d.h}, {0.7 * d.g, d.h}, {0.7 * d.g, 0.42 * d.h}, {0.3 * d.g, 0.42 * d.h}, {0.3 * d.g, d.h}, {0, d.h}}},
                           {"delikler", Json::array()}};
        is->stoklar.push_back(L);
        const int sn = static_cast<int>(is->stoklar.size()) - 1;
        const Levha& eski = is->levhalar.at(0);
        Levha hedef(sn, d.g, d.h);
        Kalanlar kalanlar;
        for (const Yerlesim& y : eski.parcalar) {
            hedef.parcalar.push_back(y.kopya());
            kalanlar[y.tur] += 1;
        }
        Motor m(is);
        m.gerekirse_yenile();
        double icteki = 0;
        arama_suresini_olc(m, icteki);
        const auto [yeni, sigmayan, yerinde] = m.ruloda_yeniden_diz(hedef, 2.0, true);
        ASSERT_TRUE(m.son_yeniden_dizim);
        const auto s = *m.son_yeniden_dizim;
        Motor taze(is);
        taze.gerekirse_yenile();
        double kendi = 0;
        arama_suresini_olc(taze, kendi);
        const auto kosu = taze._tek_levha_kosusu(Levha(sn, d.g, d.h), kalanlar, 2.0, 2.75);
        ASSERT_TRUE(kosu);
        EXPECT_FALSE(yerinde);
        EXPECT_EQ(yeni.stok_no, sn);
        EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), hedef.parcalar.size());
        ASSERT_GT(kendi, 0.0);
        EXPECT_GE(icteki, 0.95 * kendi) << s.arama_sn;
        EXPECT_GE(yeni.parcalar.size(), s.kosu_kopya);
        EXPECT_GT(s.kosu_kopya, 0u);
        EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
        EXPECT_EQ(test::aralik_altinda_tasinanlar(m, hedef, yeni), std::vector<int>{});
    }
}

// The random neighbours of the best start order keep their share of a
// re-nest's search after the engine's run, and each is laid on from the
// copy it changes: 54 L parts on a Ø1000 plate with a hole, the gap raised
// 7 → 8, where the run lays 47 and the neighbours' walk finds 52 after some
// 170 layouts (a re-nest kept 50 of 54, its neighbours left a tenth of the
// search and each laid from the first copy). The time given is sized by
// what one layout of the sheet takes on this machine and build, so that a
// busy machine or the sanitizers give the walk as many layouts.
TEST(YenidenDiz, HalkaLevhasindaKomsuAramasiBulduguKadarKoyar) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/renest_ring1000_54_L_gap7_raised_to8.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    Motor m(is);
    m.gerekirse_yenile();
    std::vector<int> sira;
    for (const Yerlesim& y : l.parcalar) sira.push_back(y.tur);
    const Levha bos(l.stok_no, l.genislik, l.yukseklik);
    double bir = 0;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        (void)m._tek_levha(bos, sira);
        bir = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double sure = std::clamp(350 * bir, 1.0, 40.0);
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, sure);
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_GE(yeni.parcalar.size(), 52u) << bir << " s a layout, " << sure << " s given";
    EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    EXPECT_EQ(test::aralik_altinda_tasinanlar(m, l, yeni), std::vector<int>{});
}

// A re-nest keeps the layout the engine's own standard prefers (what it
// leaves out, then its length); the copies that stood clean decide only
// between layouts that standard holds equal: 201 copies of eleven types on
// a Ø1400 ring plate with a Ø400 hole, the margin raised 2 → 4. The mend
// keeps the nine trapezoids that stood clean and sends twelve others back
// (189 kept), where the run inside lays 196 and more, two trapezoids out:
// the mended sheet was kept, and copies that fit went back to the list.
TEST(YenidenDiz, MotorunOlcutuneGoreSecerTemizDuranlarEsitlikteKarar) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/renest_ring1400_201_margin2_raised_to4.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    Motor m(is);
    m.gerekirse_yenile();
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 2.0);
    ASSERT_TRUE(m.son_yeniden_dizim);
    const auto s = *m.son_yeniden_dizim;
    EXPECT_GT(s.kosu_kopya, 0u);
    EXPECT_GE(yeni.parcalar.size(), s.kosu_kopya) << sigmayan.size() << " back to the list";
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    EXPECT_EQ(test::aralik_altinda_tasinanlar(m, l, yeni), std::vector<int>{});
}

// The engine's run inside a re-nest finishes its first complete layout, as
// a run alone does, however far past the time given that comes (a large
// sheet on a busy machine), and the re-nest waits for it: a stand-in search
// whose first layout comes 2.5 s after it starts, in a re-nest of 0.5 s
// (the run was cut at 1.25 s with nothing laid). A stop request still ends
// the re-nest within a second, with the best found so far. 54 L parts on a
// Ø1000 plate with a hole, the gap raised 7 → 8.
TEST(YenidenDiz, MotorunIlkDizilimiSureyiAssaDaBeklenirDurdurKeser) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/renest_ring1000_54_L_gap7_raised_to8.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    Motor m(is);
    m.gerekirse_yenile();
    m._ada_siniri = 1;
    const auto saniye = [](auto t0) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    double ilk_sn = 2.5;
    std::size_t ilk_kopya = 0;
    m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double, const AramaIlerleme& i,
                         const std::vector<Levha>& sayim) {
        const auto t0 = std::chrono::steady_clock::now();
        while (!mm.durdur && saniye(t0) < ilk_sn) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (mm.durdur) {
            // Cut short: no copy laid yet.
            DizSonucu r;
            r.levhalar = sabit;
            for (const auto& [t, n] : k) r.yerlesmeyen.insert(r.yerlesmeyen.end(), static_cast<std::size_t>(n), t);
            return r;
        }
        DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
        // The run's first search (a pairs search may follow it).
        if (!r.levhalar.empty() && ilk_kopya == 0) ilk_kopya = r.levhalar.front().parcalar.size();
        return r;
    };
    const auto t0 = std::chrono::steady_clock::now();
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.5);
    const double sure = saniye(t0);
    ASSERT_TRUE(m.son_yeniden_dizim);
    const auto s = *m.son_yeniden_dizim;
    EXPECT_GT(ilk_kopya, 0u) << s.kosu_sn << " s of the run";
    EXPECT_EQ(s.kosu_kopya, ilk_kopya);
    EXPECT_GE(sure, ilk_sn);
    EXPECT_GE(yeni.parcalar.size(), ilk_kopya);
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    EXPECT_FALSE(m.durdur);

    // The same run's first layout 30 s off, stopped 0.8 s in.
    ilk_sn = 30;
    ilk_kopya = 0;
    const auto t1 = std::chrono::steady_clock::now();
    std::jthread durduran([&m] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        m.durdur = true;
    });
    const auto [durdurulan, geri_donen, kaldi] = m.levhayi_yeniden_diz(l, 0.5);
    EXPECT_LT(saniye(t1), 0.8 + 1.0 + 0.5);
    EXPECT_EQ(ilk_kopya, 0u);
    EXPECT_EQ(durdurulan.parcalar.size() + geri_donen.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(durdurulan), std::set<int>{});
}

// "Change plate" of a coil sheet lays its copies as a run on the plate
// chosen lays them, beside the mend: onto a coil plate of another width
// the roll run of that width (it ran none there, the options' roll being
// another: 746 mm of roll where the roll run takes 692), onto a plain plate
// the run on one sheet of it (in roll mode it ran none either). 60 copies
// cut off a roll 1000 wide, onto "Rulo 1250" and onto the 3000 × 1500
// "Plate 1".
TEST(YenidenDiz, RuloLevhasiPlakaDegisiminceYeniPlakaninKosusunuKosar) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/coil_sheet_w1000_60_onto_coil_plate_1250.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    ASSERT_TRUE(is->levhalar.at(0).rulo);
    for (const char* ad : {"Rulo 1250", "Plate 1"}) {
        SCOPED_TRACE(ad);
        int sn = -1;
        for (std::size_t k = 0; k < is->stoklar.size(); ++k)
            if (is->stoklar[k].ad == ad) sn = static_cast<int>(k);
        ASSERT_GE(sn, 0);
        const Stok& st = is->stoklar[static_cast<std::size_t>(sn)];
        Levha hedef(sn, st.genislik, st.yukseklik);
        for (const Yerlesim& y : is->levhalar[0].parcalar) hedef.parcalar.push_back(y.kopya());
        Motor m(is);
        m.gerekirse_yenile();
        const bool rulo = m.ruloya_dizilir(hedef, true);
        EXPECT_EQ(rulo, std::string(ad) == "Rulo 1250");
        const auto [yeni, sigmayan, yerinde] = m.ruloda_yeniden_diz(hedef, 2.0, true);
        ASSERT_TRUE(m.son_yeniden_dizim);
        const auto s = *m.son_yeniden_dizim;
        EXPECT_GT(s.kosu_kopya, 0u) << "no run beside the mend";
        EXPECT_GE(yeni.parcalar.size(), s.kosu_kopya);
        EXPECT_EQ(yeni.stok_no, sn);
        EXPECT_EQ(yeni.rulo, rulo);
        EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), hedef.parcalar.size());
        EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    }
}

// The engine's run in a re-nest is stopped where the time given and the
// mend's unused share end (the pairs search after them keeping the second
// it has in a run alone), with the best layout it has, so a re-nest ends
// within the time given and two seconds once the run has its first complete
// layout: a search that has it at once and would go on for half a minute,
// in a re-nest of 0.3 s of 174 copies (11 types, gap 1 → 4), gives way. A stop request of a re-nest (the progress window's
// "Durdur", from another thread) reaches the run searching beside it on its
// own engine: the same search in a re-nest of 20 s ends soon after a stop,
// with every copy on the sheet or in the list.
TEST(YenidenDiz, MotorunKosusuVerilenSuredeDurdurulur) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_karisik_aralik_1den_4e.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    Motor m(is);
    m.gerekirse_yenile();
    const auto saniye = [](auto t0) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    double ilk = 0;
    m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double, const AramaIlerleme& i,
                         const std::vector<Levha>& sayim) {
        // Its first complete layout, then the search goes on until stopped.
        const auto t1 = std::chrono::steady_clock::now();
        DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
        ilk = std::max(ilk, saniye(t1));
        mm._ilk_sonuc_bekleniyor = false;
        const auto t0 = std::chrono::steady_clock::now();
        while (!mm.durdur && saniye(t0) < 30) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return r;
    };
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.3);
    ASSERT_TRUE(m.son_yeniden_dizim);
    const auto& s = *m.son_yeniden_dizim;
    EXPECT_GT(s.kosu_sn, 0.0);
    // The 0.3 s and the mend's time beside it, the second the pairs search
    // has of its own as in a run alone, then the stand-in's first layouts
    // (a run with pairs searches twice).
    EXPECT_LT(s.kosu_sn, 0.3 + 0.75 + 1.0 + 2 * ilk + 0.5) << ilk;
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_FALSE(m.durdur);

    const auto t0 = std::chrono::steady_clock::now();
    std::jthread durduran([&m] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        m.durdur = true;
    });
    const auto [durdurulan, geri_donen, kaldi] = m.levhayi_yeniden_diz(l, 20.0);
    EXPECT_LT(m.son_yeniden_dizim->kosu_sn, 10.0);
    EXPECT_LT(saniye(t0), 10.0);
    EXPECT_EQ(durdurulan.parcalar.size() + geri_donen.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(durdurulan), std::set<int>{});
}

// The engine's run inside a re-nest whose first layout takes long (a large
// sheet on a busy machine) is not cut in the middle of that layout, which
// would hold only the copies laid by then: it keeps its first complete
// layout where that comes before the search's end. A stand-in search gives
// its first complete layout 4.8 s after it starts, in a re-nest of 6 s,
// where the run had three fifths of the search (3.6 s and what the mend
// left of its 0.75 s); a stop before then cuts it with nothing laid. 54 L
// parts on a Ø1000 plate with a hole, the gap raised 7 → 8.
TEST(YenidenDiz, MotorunIlkDizilimiPayiniAssaDaKesilmez) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/renest_ring1000_54_L_gap7_raised_to8.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    Motor m(is);
    m.gerekirse_yenile();
    m._ada_siniri = 1;
    const auto saniye = [](auto t0) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    std::size_t ilk_kopya = 0;
    m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double, const AramaIlerleme& i,
                         const std::vector<Levha>& sayim) {
        const auto t0 = std::chrono::steady_clock::now();
        while (!mm.durdur && saniye(t0) < 4.8) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (mm.durdur) {
            // Cut short: no copy laid yet.
            DizSonucu r;
            r.levhalar = sabit;
            for (const auto& [t, n] : k) r.yerlesmeyen.insert(r.yerlesmeyen.end(), static_cast<std::size_t>(n), t);
            return r;
        }
        DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
        // The run's first search (a pairs search may follow it).
        if (!r.levhalar.empty() && ilk_kopya == 0) ilk_kopya = r.levhalar.front().parcalar.size();
        return r;
    };
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 6.0);
    ASSERT_TRUE(m.son_yeniden_dizim);
    const auto s = *m.son_yeniden_dizim;
    EXPECT_GT(ilk_kopya, 0u) << s.kosu_sn << " s of a search of " << s.arama_sn << " s after a mend of " << s.onarim_sn
                             << " s";
    EXPECT_EQ(s.kosu_kopya, ilk_kopya);
    EXPECT_GE(yeni.parcalar.size(), ilk_kopya);
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    EXPECT_FALSE(m.durdur);
}

// The engine's run inside a re-nest searches twice where its parts pair
// up, and each search ends its first decoding as in a run alone: the pairs
// search after the first one too, however late past the re-nest's time
// that comes within the search's own (a large sheet on a busy machine); a
// cut for the time stops the first search, not the next. A stand-in first search lays half the copies at
// once and searches on until cut at the 0.5 s and the mend's share; the
// pairs search lays every copy it lays, its first layout 2.5 s after the
// re-nest began (the run left the pairs untried, or cut them with nothing
// laid, and kept the half). A stop request before that ends the re-nest
// within a second. 54 L parts on a Ø1000 plate with a hole, the gap raised
// 7 → 8.
TEST(YenidenDiz, MotorunCiftAramasiDaIlkDizilimineVarir) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/renest_ring1000_54_L_gap7_raised_to8.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    const std::size_t n_tur = is->parcalar.size();
    Motor m(is);
    m.gerekirse_yenile();
    m._ada_siniri = 1;
    const auto saniye = [](auto t0) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    auto t0 = std::chrono::steady_clock::now();
    std::size_t ilk_kopya = 0, cift_kopya = 0;
    bool cift_arandi = false;
    double cift_sn = 0;  // when the pairs' first layout came
    m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double, const AramaIlerleme& i,
                         const std::vector<Levha>& sayim) {
        const bool ciftli =
            std::any_of(k.begin(), k.end(), [&](const auto& tn) { return tn.first >= static_cast<int>(n_tur); });
        if (!ciftli) {
            DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
            mm._ilk_sonuc_bekleniyor = false;
            if (!r.levhalar.empty()) {
                auto& p = r.levhalar.front().parcalar;
                while (p.size() > 1 && 2 * p.size() > l.parcalar.size()) {
                    r.yerlesmeyen.push_back(p.back().tur);
                    p.pop_back();
                }
                ilk_kopya = p.size();
            }
            while (!mm.durdur && saniye(t0) < 30) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return r;
        }
        cift_arandi = true;
        while (!mm.durdur && saniye(t0) < 2.5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (mm.durdur) {
            // Cut short: no copy laid yet.
            DizSonucu r;
            r.levhalar = sabit;
            for (const auto& [t, n] : k) r.yerlesmeyen.insert(r.yerlesmeyen.end(), static_cast<std::size_t>(n), t);
            return r;
        }
        // A decoding that ended within the search's own time, slowly.
        mm._son_an.reset();
        DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
        if (!r.levhalar.empty()) cift_kopya = r.levhalar.front().parcalar.size();
        cift_sn = saniye(t0);
        return r;
    };
    t0 = std::chrono::steady_clock::now();
    const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.5);
    const double sure = saniye(t0);
    ASSERT_TRUE(m.son_yeniden_dizim);
    const auto s = *m.son_yeniden_dizim;
    ASSERT_GT(ilk_kopya, 0u);
    EXPECT_TRUE(cift_arandi) << "the pairs left untried";
    EXPECT_GT(cift_kopya, 0u) << "the pairs search cut before its first layout";
    EXPECT_GE(sure, 2.5);
    // Cut right after it.
    EXPECT_LT(sure, cift_sn + 1.0);
    // Its pairs opened, more copies than the first search's half.
    EXPECT_GT(s.kosu_kopya, ilk_kopya);
    EXPECT_GE(yeni.parcalar.size(), s.kosu_kopya);
    EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    EXPECT_FALSE(m.durdur);

    cift_kopya = 0;
    cift_arandi = false;
    std::jthread durduran([&m] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        m.durdur = true;
    });
    t0 = std::chrono::steady_clock::now();
    const auto [durdurulan, geri_donen, kaldi] = m.levhayi_yeniden_diz(l, 0.5);
    EXPECT_LT(saniye(t0), 1.8 + 1.0);
    EXPECT_EQ(cift_kopya, 0u);
    EXPECT_EQ(durdurulan.parcalar.size() + geri_donen.size(), l.parcalar.size());
    EXPECT_EQ(m.cakisanlar(durdurulan), std::set<int>{});
}

// A later search of a re-nest's run begun past the re-nest's time (the
// first layout late on a busy machine) keeps the time a run alone gives it
// (the pairs search a second at least, a later priority level its share),
// and the run lays what that run lays, instead of being cut at its first
// decoding: a coil sheet of 1,001 copies with every core busy came back
// 8,460 mm long where the roll run of them takes 8,217. A stand-in first
// search lays half the copies 1.6 s in, past the 0.5 s and the mend's
// share; the later search lays one at once and every copy it lays when
// three fifths of its own time have passed. The pairs: 54 L parts on a
// Ø1000 plate with a hole, the gap raised 7 → 8; the levels: 174 copies of
// eleven types, every other type of the second priority, the gap raised
// 1 → 4.
TEST(YenidenDiz, MotorunGecBaslayanAramasiKendiSuresiniKullanir) {
    for (const bool oncelikli : {false, true}) {
        SCOPED_TRACE(oncelikli ? "a later priority level" : "the pairs search");
        auto [acilan, eksik] =
            Is::ac(oncelikli ? VELMORAK_TEST_VERISI "/projeler/yeniden_diz_karisik_aralik_1den_4e.nest"
                             : VELMORAK_TEST_VERISI "/projeler/renest_ring1000_54_L_gap7_raised_to8.nest");
        ASSERT_TRUE(eksik.empty());
        auto is = std::make_shared<Is>(std::move(acilan));
        if (oncelikli)
            for (std::size_t k = 0; k < is->parcalar.size(); ++k) is->parcalar[k]->oncelik = 1 + static_cast<int>(k % 2);
        const Levha l = is->levhalar.at(0).kopya();
        Motor m(is);
        if (oncelikli) {
            m.secenek["oncelik_kullan"] = true;
            m.secenek["cift_modul"] = false;
        }
        m.gerekirse_yenile();
        m._ada_siniri = 1;
        const auto saniye = [](auto t0) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        const auto kirp = [](DizSonucu& r, std::size_t n) {
            if (r.levhalar.empty()) return;
            auto& p = r.levhalar.front().parcalar;
            while (p.size() > 1 && p.size() > n) {
                r.yerlesmeyen.push_back(p.back().tur);
                p.pop_back();
            }
        };
        auto t0 = std::chrono::steady_clock::now();
        int arama = 0;
        double sonraki_sure = 0, sonraki_basi = 0;
        m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double sure,
                             const AramaIlerleme& i, const std::vector<Levha>& sayim) {
            if (arama++ == 0) {
                while (!mm.durdur && saniye(t0) < 1.6) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
                mm._ilk_sonuc_bekleniyor = false;
                std::size_t n = 0;
                for (const auto& [t, a] : k) n += static_cast<std::size_t>(a);
                kirp(r, sabit.empty() || sabit.front().parcalar.empty() ? n / 2 : sabit.front().parcalar.size() + n / 2);
                return r;
            }
            sonraki_sure = sure;
            sonraki_basi = saniye(t0);
            const auto c0 = std::chrono::steady_clock::now();
            mm._son_an.reset();
            DizSonucu r = mm._ara_acgozlu(k, sabit, 0.0, i, sayim);
            mm._ilk_sonuc_bekleniyor = false;
            DizSonucu ilk = r;
            kirp(ilk, (sabit.empty() ? 0 : sabit.front().parcalar.size()) + 1);
            while (!mm.durdur && saniye(c0) < 0.6 * sure) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return mm.durdur ? ilk : r;
        };
        // The run alone of the same copies on one sheet of the plate, with
        // the same stand-ins.
        Kalanlar kalanlar;
        for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
        std::size_t tek_basina = 0;
        {
            const std::unique_ptr<Motor> taze = m._kosu_motoru();
            t0 = std::chrono::steady_clock::now();
            const DizSonucu d = taze->diz(kalanlar, {Levha(l.stok_no, l.genislik, l.yukseklik)}, 0.5, nullptr, false);
            ASSERT_EQ(d.levhalar.size(), 1u);
            tek_basina = d.levhalar.front().parcalar.size();
        }
        arama = 0;
        t0 = std::chrono::steady_clock::now();
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(l, 0.5);
        const double sure = saniye(t0);
        ASSERT_TRUE(m.son_yeniden_dizim);
        const auto s = *m.son_yeniden_dizim;
        EXPECT_EQ(arama, 2);
        EXPECT_GE(sonraki_basi, 1.6);
        if (!oncelikli) {
            EXPECT_GE(sonraki_sure, 1.0);
        }
        EXPECT_EQ(s.kosu_kopya, tek_basina) << "the later search cut at its first decoding";
        EXPECT_GE(yeni.parcalar.size(), s.kosu_kopya);
        EXPECT_LT(sure, sonraki_basi + sonraki_sure + 1.0);
        EXPECT_EQ(yeni.parcalar.size() + sigmayan.size(), l.parcalar.size());
        EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
        EXPECT_FALSE(m.durdur);
    }
}

// A coil sheet nested again takes no more roll than the roll run of its
// copies in the same time and lays all it lays: 91 copies on a roll 1500
// wide, the gap raised 7 → 9 (the engine's run was left out on the roll,
// and the sheet came back 753 mm long where the roll run takes 726). Two
// runs of the same copies differ by the machine's timing: within a
// hundredth.
TEST(YenidenDiz, RuloLevhasiRuloKosusundanUzunOlmaz) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/coil_renest_91_w1500_gap7_raised_to9.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    const Levha l = is->levhalar.at(0).kopya();
    ASSERT_TRUE(l.rulo);
    Motor m(is);
    m.gerekirse_yenile();
    constexpr double SURE = 6.0;
    Kalanlar kalanlar;
    for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
    const auto [yeni, sigmayan, yerinde] = m.ruloda_yeniden_diz(l, SURE);
    // The roll run of the same copies by an engine of its own (its shapes
    // built afresh, as the re-nest's were), in the same time.
    ASSERT_TRUE(m.son_yeniden_dizim);
    Motor taze(is);
    taze.gerekirse_yenile();
    const DizSonucu kosu = taze.diz(kalanlar, {}, SURE);
    ASSERT_EQ(kosu.levhalar.size(), 1u);
    ASSERT_TRUE(kosu.levhalar[0].rulo);
    EXPECT_TRUE(yeni.rulo);
    EXPECT_GE(yeni.parcalar.size(), kosu.levhalar[0].parcalar.size());
    EXPECT_LE(yeni.genislik * 100, kosu.levhalar[0].genislik * 101)
        << kosu.levhalar[0].genislik << "; the re-nest's run laid " << m.son_yeniden_dizim->kosu_kopya << " in "
        << m.son_yeniden_dizim->kosu_sn << " s of a search of " << m.son_yeniden_dizim->arama_sn << " s";
    EXPECT_EQ(m.cakisanlar(yeni), std::set<int>{});
    // The roll run's own plates are as they were.
    EXPECT_EQ(is->stoklar.size(), Is::ac(VELMORAK_TEST_VERISI "/projeler/coil_renest_91_w1500_gap7_raised_to9.nest").first.stoklar.size());
}

// A Ø987 round plate of 0.3 mm chords: every copy "Fill current" and the
// region run place stands on the material less the margin by the copy test.
TEST(PaneliDoldur, YuvarlakPlakadaKopyalarMalzemede) {
    constexpr double R = 493.7314;
    constexpr int N = 10340;
    Json sekil{{"dis", Json::array()}, {"delikler", Json::array()}};
    for (int k = 0; k < N; ++k) {
        const double a = 2 * std::numbers::pi * k / N;
        sekil["dis"].push_back({R + R * std::cos(a), R + R * std::sin(a)});
    }
    for (const double marj : {2.0, 5.0}) {
        SCOPED_TRACE(marj);
        auto is = std::make_shared<Is>();
        is->parca_ekle({parca("dart60", {{-28.86751, 0.0}, {28.86751, 0.0}, {0.0, 50.0}})});
        is->ayarlar["parca_araligi"] = 5.0;
        is->ayarlar["kenar_payi"] = marj;
        is->stoklar = {Stok("yuvarlak", 2 * R, 2 * R, 1, true, marj)};
        is->stoklar[0].sekil = sekil;
        Motor m(is);
        Levha panel(0, 2 * R, 2 * R);
        const auto r = m.paneli_doldur(panel, {{0, std::nullopt}});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_GT(r[0].second, 200);
        EXPECT_EQ(panel.parcalar.size(), static_cast<std::size_t>(r[0].second));
        EXPECT_EQ(m.cakisanlar(panel), std::set<int>{});
        Levha bolge(0, 2 * R, 2 * R);
        const auto b = m.bolge_diz(bolge, Kalanlar{{0, 400}}, {0, 0, 2 * R, 2 * R}, 0.5);
        EXPECT_GT(b.at(0), 200);
        EXPECT_EQ(bolge.parcalar.size(), static_cast<std::size_t>(b.at(0)));
        EXPECT_EQ(m.cakisanlar(bolge), std::set<int>{});
    }
}

// "Fill current" on a shaped plate closes a place the copy test refuses
// and goes on at the next: it keeps no fewer clean copies than the same
// fill taking every best place unchecked (those the test names left out).
// A Ø2000 round plate of 1 mm chords, 60° darts at gap 0.5.
TEST(PaneliDoldur, ReddedilenYerKapanirDoldurmaSurer) {
    constexpr int N = 6283;
    Json sekil{{"dis", Json::array()}, {"delikler", Json::array()}};
    for (int k = 0; k < N; ++k) {
        const double a = 2 * std::numbers::pi * k / N;
        sekil["dis"].push_back({1000 + 1000 * std::cos(a), 1000 + 1000 * std::sin(a)});
    }
    for (const double marj : {1.0, 2.0}) {
        SCOPED_TRACE(marj);
        auto is = std::make_shared<Is>();
        is->parca_ekle({parca("dart60", {{-28.86751, 0.0}, {28.86751, 0.0}, {0.0, 50.0}})});
        is->ayarlar["parca_araligi"] = 0.5;
        is->ayarlar["kenar_payi"] = marj;
        is->stoklar = {Stok("yuvarlak", 2000, 2000, 1, true, marj)};
        is->stoklar[0].sekil = sekil;
        Motor m(is);
        Levha denetimsiz(0, 2000, 2000);
        YonPlaka p = m._plaka_kur(denetimsiz);
        while (const auto r = m._en_iyi(p, 0, m._aynalar(0))) {
            p.yerlestir(r->sekil, r->px, r->py);
            denetimsiz.parcalar.push_back(Motor::_yerlesime(*r->sekil, r->px, r->py, 0, r->ayna));
        }
        const std::size_t temiz = denetimsiz.parcalar.size() - m.cakisanlar(denetimsiz).size();
        Levha panel(0, 2000, 2000);
        const auto r = m.paneli_doldur(panel, {{0, std::nullopt}});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(m.cakisanlar(panel), std::set<int>{});
        EXPECT_GE(panel.parcalar.size(), temiz);
    }
}

TEST(BolgeDiz, DikdortgenIcindeKalir) {
    for (const bool ters : {false, true}) {
        Motor m(ornek_is());
        Levha l(0, 500, 300, {kopya(PLAKA, 10, 10)});
        const std::array<double, 4> kutu = ters ? std::array<double, 4>{400, 250, 150, 20}
                                                : std::array<double, 4>{150, 20, 400, 250};
        Kalanlar k;
        k[KUCUK] = 30;
        k[PLAKA] = 2;
        const auto r = m.bolge_diz(l, k, kutu, 0.2);
        EXPECT_EQ(r, (std::map<int, int>{{PLAKA, 2}, {KUCUK, 30}}));
        for (std::size_t i = 1; i < l.parcalar.size(); ++i) {
            const auto b = m._gercek_kutu(l.parcalar[i]);
            EXPECT_GE(b[0], 150 - 1e-6);
            EXPECT_GE(b[1], 20 - 1e-6);
            EXPECT_LE(b[2], 400 + 1e-6);
            EXPECT_LE(b[3], 250 + 1e-6);
        }
        duzgun(m, l);
        EXPECT_EQ(k.size(), 2u);
    }
    Motor m(ornek_is());
    Levha l(0, 500, 300);
    Kalanlar k;
    k[PLAKA] = 1;
    EXPECT_TRUE(m.bolge_diz(l, k, {0, 0, 4, 4}).empty());  // inside the margin only
    EXPECT_TRUE(l.parcalar.empty());
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// A part past the largest size the engine places and an outline of no area
// stand in as a small square: every road that places copies sets them
// aside, and the overlap check judges the outline that is cut.
TEST(Yerlestirilemez, HerYoldaKenaraKonur) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", kare(0, 0, 100, 50)), parca("cubuk", kare(0, 0, 3000000, 10)),
                    parca("cizgi", {{0, 0}, {100, 0}, {100, 0.00001}, {0, 0.00001}})});
    is->stoklar = {Stok("S", 3000, 1500)};
    enum { PL = 0, CUBUK = 1, CIZGI = 2 };
    Motor m(is);
    EXPECT_TRUE(m.yerlestirilebilir(PL));
    for (const int t : {CUBUK, CIZGI}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(m.yerlestirilebilir(t));
        Levha l(0, 3000, 1500);
        EXPECT_FALSE(m.tek_ekle(l, t));
        EXPECT_TRUE(m.paneli_doldur(l, {{t, std::nullopt}}).empty());
        EXPECT_TRUE(m.bolge_diz(l, Kalanlar{{t, 3}}, {0, 0, 3000, 1500}, 0.2).empty());
        EXPECT_TRUE(l.parcalar.empty());
        // A copy that came with the job: not moved, not arrayed, and a
        // re-nest hands it back to the list, unless the copy test finds it
        // clean where it stands (the line): then the sheet that holds it
        // stays as it is.
        Levha v(0, 3000, 1500, {kopya(PL, 500, 500), kopya(t, 100, 100)});
        EXPECT_FALSE(m.en_iyi_yere_gec(v, 1));
        EXPECT_FALSE(m.yapistir(v, 1));
        EXPECT_THROW(m.dizi_olustur(v, 1, 2, 2, 5, 5), DegerHatasi);
        const bool temiz = m.cakisanlar(v).empty();
        EXPECT_EQ(temiz, t == CIZGI);
        const auto [yeni, sigmayan, yerinde] = m.levhayi_yeniden_diz(v, 0.2);
        EXPECT_EQ(yerinde, temiz);
        if (temiz) {
            EXPECT_TRUE(sigmayan.empty());
            ASSERT_EQ(yeni.parcalar.size(), 2u);
            EXPECT_EQ(yeni.parcalar[1].tur, t);
            continue;
        }
        EXPECT_EQ(sigmayan, (std::vector<int>{t}));
        ASSERT_EQ(yeni.parcalar.size(), 1u);
        EXPECT_EQ(yeni.parcalar[0].tur, PL);
    }
    // The run's line names each kind once.
    EXPECT_EQ(m.yerlestirilemez_notu({PL, CUBUK, CIZGI, CUBUK}).value_or(""),
              "Dış hattı alansız olduğu için dizilmedi (tek çizgi ya da üst üste binmiş çizgi — çizimi kontrol "
              "edin): cizgi\nYerleştirilebilecek ölçüden (2500000 mm) büyük olduğu için dizilmedi: cubuk");
    EXPECT_FALSE(m.yerlestirilemez_notu({PL}));

    // The overlap check sees the true outlines.
    struct Durum {
        std::vector<Yerlesim> kopyalar;
        std::set<int> hatali;
    };
    const std::vector<Durum> durumlar = {
        {{kopya(CUBUK, 100, 100)}, {0}},                        // 3,000 km on a 3 m sheet
        {{kopya(CIZGI, 100, 100), kopya(PL, 500, 500)}, {}},    // a line on its own
        {{kopya(CIZGI, 450, 520), kopya(PL, 500, 500)}, {0, 1}},  // a line across a part
        {{kopya(CIZGI, 2950, 100)}, {0}},                       // a line past the edge
    };
    for (const Durum& d : durumlar) {
        const Levha l(0, 3000, 1500, d.kopyalar);
        EXPECT_EQ(m.cakisanlar(l), d.hatali) << d.kopyalar.size() << " " << d.kopyalar[0].x;
    }
    EXPECT_TRUE(m.tasiyor(Levha(0, 3000, 1500, {kopya(CUBUK, 100, 100)}), 0));
}

}  // namespace
// A costly part's base taken from the program's store places copies where
// the engine that made it placed them.
TEST(TemelDeposuIleYerlesim, AlinanTemelAyniYerlereKoyar) {
    Nokta_listesi dis;
    for (int i = 0; i < 2400; ++i) {
        const double a = 2 * M_PI * i / 2400, r = i % 2 ? 40.0 : 60.0;
        dis.push_back({60 + r * std::cos(a), 60 + r * std::sin(a)});
    }
    auto yerlesim = [&](std::size_t& yapilan) {
        auto is = std::make_shared<Is>();
        is->parca_ekle({parca("yildiz", dis, {kare(50, 50, 70, 70)})});
        is->stoklar = {Stok("S", 500, 300)};
        Motor m(is);
        Levha l(0, 500, 300);
        const std::size_t once = TemelDeposu::bu_iplikte_yapilan();
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(m.tek_ekle(l, 0));
        yapilan = TemelDeposu::bu_iplikte_yapilan() - once;
        return l.parcalar;
    };
    TemelDeposu::ortak().temizle();
    std::size_t ilk = 0, ikinci = 0;
    const std::vector<Yerlesim> a = yerlesim(ilk), b = yerlesim(ikinci);
    EXPECT_GE(ilk, 1u);
    EXPECT_EQ(ikinci, 0u);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].aci, b[i].aci);
        EXPECT_EQ(a[i].ayna, b[i].ayna);
    }
}

}  // namespace velmorak
