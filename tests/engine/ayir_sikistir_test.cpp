// The overlap-tolerant compaction's parts: the raster over the used length
// plus one unit with its cell size, the cell, thinned and widened masks
// with their row runs, the weighted raster (asymmetric counts, prefix-sum
// prices, increments that keep the running sums), and the exact repair to
// the nearest free point within 20 mm, and a compacted sheet taken only
// when no two copies' true outlines (with the part gap) overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/ayir_sikistir.h"
#include "engine/nest_motor.h"

namespace velmorak {
namespace {

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Part gap 4.5 mm (inflation 2.5 mm: a 20 mm square's shape is 25 mm), edge
// margin 10 mm (inner region 7.5 mm in from every edge), no turning.
std::shared_ptr<Is> ornek_is(double g, double y, double kenar = 20) {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("kare", "", kare(0, 0, kenar, kenar), {});
    p->donme = "Sabit (döndürme yok)";
    is->parca_ekle({p});
    is->stoklar = {Stok("S", g, y)};
    is->ayarlar["parca_araligi"] = 4.5;
    is->ayarlar["kenar_payi"] = 10.0;
    return is;
}

// A copy whose shape's lower-left corner stands at (px, py) (0.01 mm).
Yerlesim kopya_at(Motor& m, Tam px, Tam py) {
    return Motor::_yerlesime(*m.sekil(Yerlesim{0, 0, false, 0, 0}), px, py, 0, false);
}

TEST(AyirSikistir, RasterKullanilanBoyuArtiBirBirimiKaplar) {
    // 100 mm squares (105 mm shapes) on 3000 x 1500 mm: inner region
    // (750, 750, 299250, 149250).
    Motor m(ornek_is(3000, 1500, 100));
    m.secenek["yon"] = "Sol";
    Levha l(0, 3000, 1500);
    l.parcalar = {kopya_at(m, 750, 750), kopya_at(m, 200750 - 10500, 750)};  // used length 200000
    AyirSikistir a(m, l);
    EXPECT_EQ(a.ic, (IcBolge{750, 750, 299250, 149250}));
    EXPECT_EQ(a.h, 100);
    EXPECT_EQ(a.R, 1485);
    EXPECT_EQ(a.C, 2001);

    // Gathered downwards over the whole height: the length is capped at
    // the inner region, 0.5 mm cells would pass the cell budget.
    m.secenek["yon"] = "Alt";
    l.parcalar = {kopya_at(m, 750, 750), kopya_at(m, 750, 149250 - 10500)};
    AyirSikistir b(m, l);
    EXPECT_EQ(b.h, 122);
    EXPECT_EQ(b.R, 1218);
    EXPECT_EQ(b.C, 2446);
    EXPECT_LE(static_cast<long long>(b.R - 1) * b.C, 3000000);

    // A short layout on a small sheet: 0.5 mm cells over its length only.
    Motor k(ornek_is(1005, 505));
    k.secenek["yon"] = "Alt";
    Levha s(0, 1005, 505);
    s.parcalar = {kopya_at(k, 750, 750), kopya_at(k, 750, 750 + 30000 - 2500)};
    AyirSikistir c(k, s);
    EXPECT_EQ(c.h, 50);
    EXPECT_EQ(c.R, 601);
    EXPECT_EQ(c.C, 1980);
}

long long say(const std::vector<std::uint8_t>& g) { return std::accumulate(g.begin(), g.end(), 0LL); }

AyirMaske maske_of(const TamYol& dis, Tam h, const TamYollar& delikler = {}) {
    return ayir_maske(Sekil(0, 0.0, dis, delikler), h);
}

TamYol tkare(Tam x0, Tam y0, Tam x1, Tam y1) {
    return {TamNokta(x0, y0), TamNokta(x1, y0), TamNokta(x1, y1), TamNokta(x0, y1)};
}

TEST(AyirSikistir, HucreInceVeGenisMaskeler) {
    {
        const AyirMaske M = maske_of(tkare(0, 0, 1000, 500), 100);
        EXPECT_EQ(M.mw, 10);
        EXPECT_EQ(M.mh, 5);
        EXPECT_EQ(say(M.m), 50);
        EXPECT_EQ(M.en, 24);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 10; ++c)
                EXPECT_EQ(M.e[static_cast<std::size_t>(r * 10 + c)], r >= 1 && r <= 3 && c >= 1 && c <= 8) << r << "," << c;
        EXPECT_EQ(say(M.d), 7 * 12);
        EXPECT_EQ(M.da, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(M.db0, std::vector<std::int64_t>(7, 0));
        EXPECT_EQ(M.db1, std::vector<std::int64_t>(7, 11));
    }
    {
        // A centre past the right edge leaves the spare column empty.
        const AyirMaske M = maske_of(tkare(0, 0, 1030, 500), 100);
        EXPECT_EQ(M.mw, 11);
        for (int r = 0; r < M.mh; ++r) EXPECT_EQ(M.m[static_cast<std::size_t>(r * 11 + 10)], 0);
    }
    {
        // A hole: its cells stay empty in m, and d keeps only its middle.
        TamYol delik = tkare(300, 300, 700, 700);
        std::reverse(delik.begin(), delik.end());
        const AyirMaske M = maske_of(tkare(0, 0, 1000, 1000), 100, {delik});
        EXPECT_EQ(say(M.m), 84);
        EXPECT_EQ(M.en, 32);
        EXPECT_EQ(say(M.d), 140);
        EXPECT_EQ(M.da.size(), 14u);
    }
    {
        // Two rows: thinning leaves nothing, the first cell of m stays.
        const AyirMaske M = maske_of(tkare(0, 0, 1000, 200), 100);
        EXPECT_EQ(M.en, 1);
        EXPECT_EQ(M.e[0], 1);
    }
    {
        // No cell centre inside: the middle cell, thinned and widened.
        const AyirMaske M = maske_of(tkare(0, 0, 20, 20), 50);
        EXPECT_EQ(M.mw, 1);
        EXPECT_EQ(M.mh, 1);
        EXPECT_EQ(M.m, std::vector<std::uint8_t>{1});
        EXPECT_EQ(M.en, 1);
        EXPECT_EQ(say(M.d), 9);
    }
    {
        // A centre on the slanted edge counts as inside.
        const AyirMaske M = maske_of({TamNokta(0, 0), TamNokta(600, 0), TamNokta(0, 600)}, 100);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_EQ(M.m[static_cast<std::size_t>(r * 6 + c)], c <= 5 - r) << r << "," << c;
    }
}

// The running sums of W, freshly computed.
std::vector<double> taze_p(const AyirSikistir& a) {
    std::vector<double> p(static_cast<std::size_t>(a.R + 2) * static_cast<std::size_t>(a.C + 3), 0.0);
    for (int r = 0; r < a.R + 2; ++r)
        for (int c = 0; c < a.C + 2; ++c)
            p[static_cast<std::size_t>(r * (a.C + 3) + c + 1)] =
                p[static_cast<std::size_t>(r * (a.C + 3) + c)] + a.W[static_cast<std::size_t>(r * (a.C + 2) + c)];
    return p;
}

TEST(AyirSikistir, AgirlikliRasterAsimetrikSayimVeFiyat) {
    // 20 mm squares (25 mm shapes, 50 x 50 cells of 0.5 mm).
    Motor m(ornek_is(500, 300));
    m.secenek["yon"] = "Sol";
    Levha l(0, 500, 300);
    l.parcalar = {kopya_at(m, 750, 750), kopya_at(m, 750 + 2450, 750), kopya_at(m, 30000, 750)};
    AyirSikistir a(m, l);
    ASSERT_EQ(a.h, 50);
    const AyirMaske& M = a.maske(0, 0.0);
    ASSERT_EQ(M.mw, 50);
    // Parts 0 and 1 share one column of cells, outside both thinned masks.
    const AyirSikistir::Durum d{{0, 0, 0.0}, {0, 49, 0.0}, {20, 200, 0.0}};
    const std::vector<double> w{1.0, 2.5, 4.0};
    std::set<std::size_t> tas;
    a._tas = &tas;
    a._kur(d, w);
    EXPECT_EQ(a.P, taze_p(a));
    EXPECT_EQ(a._cakisma(0, 0, 0, 0.0), 0);
    EXPECT_EQ(a._cakisma(1, 0, 49, 0.0), 0);
    // Once moved, part 1 is tested with its widened mask: it reaches part
    // 0's thinned mask in column 48, while part 0 still counts 0.
    tas.insert(1);
    EXPECT_GT(a._cakisma(1, 0, 49, 0.0), 40);
    EXPECT_EQ(a._cakisma(0, 0, 0, 0.0), 0);

    // Part 2 lifted: the price of a position is the weight under its
    // widened mask, counted cell by cell.
    a._damga(2, 20, 200, 0.0, w[2], -1);
    const std::vector<int> rs{0, 0, 10, 0, 40};
    const std::vector<int> cs{0, 49, 30, 120, 98};
    const std::vector<double> f = a._maliyetler(M, rs, cs);
    for (std::size_t i = 0; i < rs.size(); ++i) {
        double b = 0.0;
        for (int r = 0; r < M.mh + 2; ++r)
            for (int c = 0; c < M.mw + 2; ++c)
                if (M.d[static_cast<std::size_t>(r * (M.mw + 2) + c)])
                    b += a.W[static_cast<std::size_t>((rs[i] + r) * (a.C + 2) + cs[i] + c)];
        EXPECT_NEAR(f[i], b, 1e-9) << i;
    }
    EXPECT_NEAR(f[3], 0.0, 1e-9);
    // Stamps, lifts and weight changes keep P the running sums of W and N
    // the count; rows the mask does not cover are untouched.
    const std::vector<double> once = a.P;
    a._w_ekle(M, 100, 300, 3.0);
    for (int r = 0; r < a.R + 2; ++r)
        if (r < 101 || r > 150) {
            for (int c = 0; c < a.C + 3; ++c)
                ASSERT_EQ(a.P[static_cast<std::size_t>(r * (a.C + 3) + c)], once[static_cast<std::size_t>(r * (a.C + 3) + c)]);
        }
    a._w_ekle(M, 100, 300, -3.0);
    a._damga(2, 5, 120, 0.0, w[2], 1);
    const std::vector<double> p = taze_p(a);
    for (std::size_t i = 0; i < p.size(); ++i) ASSERT_NEAR(a.P[i], p[i], 1e-9);
    long long n = 0;
    for (std::int16_t x : a.N) n += x;
    EXPECT_EQ(n, 3 * M.en);
}

TEST(AyirSikistir, KesinOnarimEnYakinSerbestNoktayaEnCok20mm) {
    Motor m(ornek_is(500, 300));
    m.secenek["yon"] = "Sol";
    Levha l(0, 500, 300);
    // Part 1 reaches 3 mm into part 0 from the right.
    l.parcalar = {kopya_at(m, 750, 750), kopya_at(m, 750 + 2200, 750), kopya_at(m, 20000, 10000)};
    AyirSikistir a(m, l);
    ASSERT_EQ(m.cakisanlar(l), (std::set<int>{0, 1}));
    Levha k = l.kopya();
    EXPECT_TRUE(a._en_yakina(k, 2));
    EXPECT_EQ(a._neden, "zaten serbest");
    EXPECT_TRUE(a._onar(k, {1}));
    EXPECT_EQ(a._neden, "taşındı 3.00 mm");
    EXPECT_EQ(m._konum_int(k.parcalar[1], m.sekil(k.parcalar[1])), (std::pair<Tam, Tam>{750 + 2500, 750}));
    EXPECT_EQ(m._konum_int(k.parcalar[0], m.sekil(k.parcalar[0])), (std::pair<Tam, Tam>{750, 750}));
    EXPECT_TRUE(m.cakisanlar(k).empty());

    // On top of part 0 in the sheet's corner: the nearest free point is
    // 25 mm away, so neither moves (no carrying across the sheet).
    Levha u = l.kopya();
    u.parcalar[1] = kopya_at(m, 750, 750);
    EXPECT_FALSE(a._en_yakina(u, 1));
    EXPECT_EQ(a._neden, "uzak 25.0");
    EXPECT_FALSE(a._onar(u, {1}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(u.parcalar[i].x, l.parcalar[i == 1 ? 0 : i].x);
        EXPECT_EQ(u.parcalar[i].y, l.parcalar[i == 1 ? 0 : i].y);
    }

    // Hemmed in on a sheet just one shape wide and tall: no free point.
    Motor d(ornek_is(40, 40));
    Levha v(0, 40, 40);
    v.parcalar = {kopya_at(d, 750, 750), kopya_at(d, 760, 760)};
    AyirSikistir b(d, v);
    EXPECT_FALSE(b._en_yakina(v, 1));
    EXPECT_EQ(b._neden, "serbest yok");
}

// Two 100 x 50 mm rectangles side by side, the second 0.05 mm closer than
// the part gap: a sliver of 0.05 x 50 mm that the tolerant check lets
// through. The gap between two rectangles standing in one row.
double satir_araligi(const Levha& l) {
    double en = 1e9;
    for (std::size_t i = 0; i < l.parcalar.size(); ++i)
        for (std::size_t j = 0; j < l.parcalar.size(); ++j)
            if (i != j && l.parcalar[j].x >= l.parcalar[i].x && std::abs(l.parcalar[j].y - l.parcalar[i].y) < 50)
                en = std::min(en, l.parcalar[j].x - l.parcalar[i].x - 100);
    return en;
}

std::shared_ptr<Is> dikdortgen_is(double aralik) {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("dikdortgen", "", kare(0, 0, 100, 50), {});
    p->donme = "Sabit (döndürme yok)";
    is->parca_ekle({p});
    is->stoklar = {Stok("S", 500, 300)};
    is->ayarlar["parca_araligi"] = aralik;
    is->ayarlar["kenar_payi"] = 10.0;
    is->ayarlar["paralel_arama"] = false;
    return is;
}

TEST(AyirSikistir, GercekHatlarBinenLevhaAlinmaz) {
    for (const double aralik : {0.0, 5.0}) {
        SCOPED_TRACE("gap " + std::to_string(aralik));
        auto is = dikdortgen_is(aralik);
        Motor m(is);
        m.secenek["yon"] = "Sol";
        Levha kotu(0, 500, 300);
        kotu.parcalar = {Yerlesim{0, 0, false, 50, 50}, Yerlesim{0, 0, false, 150 + aralik - 0.05, 50}};
        Levha tam = kotu.kopya();
        tam.parcalar[1].x = 150 + aralik;
        EXPECT_TRUE(m.cakisanlar(kotu).empty());  // the tolerant check does not see it
        EXPECT_EQ(m.kesin_cakisanlar(kotu), (std::set<int>{0, 1}));
        EXPECT_TRUE(m.kesin_cakisanlar(tam).empty());  // at the full gap they only touch

        // The exact repair does not leave the sliver: it moves the copy to
        // the full gap or gives up.
        AyirSikistir a(m, kotu);
        Levha k = kotu.kopya();
        EXPECT_TRUE(a._onar(k, {1}));
        EXPECT_GE(satir_araligi(k), aralik - 1e-6);
        EXPECT_TRUE(m.kesin_cakisanlar(k).empty());

        // The run keeps its sheet when the compaction hands back one with
        // the sliver, however much shorter it is.
        m.kancalar.sikistir = nullptr;
        m.kancalar.duz_zemin = nullptr;
        m.kancalar.ayir_sikistir = [&](Motor&, const Levha& l, const std::set<int>&, double) {
            Levha r = l.kopya();
            r.parcalar = kotu.parcalar;
            return std::pair<Levha, double>{std::move(r), 40.0};
        };
        m.secenek["ayir_sikistir"] = true;
        m.secenek["desen"] = "Kapalı";
        const DizSonucu s = m.diz({{0, 2}}, {}, 2.0);
        ASSERT_EQ(s.levhalar.size(), 1u);
        ASSERT_EQ(s.levhalar[0].parcalar.size(), 2u);
        EXPECT_GE(satir_araligi(s.levhalar[0]), aralik - 1e-6);
        EXPECT_FALSE(m.sikistirma_bilgi.has_value());
    }
}

}  // namespace
}  // namespace velmorak
