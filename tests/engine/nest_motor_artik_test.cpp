// Remnant and skeleton lines: quick remnant lines and plates, the area
// outside the remnant, the free strip, the automatic remnant path in its
// shapes with the staircase bands, the skeleton region and its break lines
// kept clear of every part.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/nest_motor.h"
#include "ortak/kontur_uzakligi.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const std::string& ad, const Nokta_listesi& dis,
                             const std::vector<Nokta_listesi>& delikler = {}) {
    return geometriden_parca(ad, "", dis, delikler);
}

Nokta_listesi kare(double g, double y) { return {{0, 0}, {g, 0}, {g, y}, {0, y}}; }

// One part type per given size; gap 5, margin 10.
std::shared_ptr<Is> is_(const std::vector<std::pair<double, double>>& boyutlar) {
    auto is = std::make_shared<Is>();
    std::vector<std::shared_ptr<Parca>> p;
    for (const auto& [g, y] : boyutlar) p.push_back(parca("p", kare(g, y)));
    p.push_back(parca("halka", {{0, 0}, {200, 0}, {100, 150}}, {{{80, 20}, {120, 20}, {100, 60}}}));
    is->parca_ekle(p);
    is->stoklar = {Stok("S", 3000, 1500)};
    return is;
}

Yerlesim y(int tur, double x, double yy, double aci = 0) { return Yerlesim{tur, aci, false, x, yy}; }

using C = Kesim_cizgisi;

// ------------------------------------------------------------ quick remnant, free area, strip

TEST(ArtikCizgileri, Ornekler) {
    Motor m(is_({{1190.2, 690}}));
    const Levha l(0, 3000, 1500, {y(0, 10, 10)});
    struct Durum {
        const char* tip;
        double min;
        std::vector<C> cizgiler;
        Motor::ArtikPlakalari plakalar;
    };
    for (const Durum& d : {
             Durum{"Dikey", 100, {{1204, 0, 1204, 1500}}, {{1796, 1500}}},
             Durum{"Yatay", 100, {{0, 703, 3000, 703}}, {{3000, 797}}},
             Durum{"L", 100, {{1204, 0, 1204, 703}, {0, 703, 3000, 703}}, {{1796, 703}, {3000, 797}}},
             Durum{"L", 797.5, {{1204, 0, 1204, 1500}}, {{1796, 1500}}},  // top strip too low
             Durum{"L", 797, {{1204, 0, 1204, 703}, {0, 703, 3000, 703}}, {{1796, 703}, {3000, 797}}},
             Durum{"L", 1000, {{1204, 0, 1204, 1500}}, {{1796, 1500}}},
         }) {
        const auto r = m.artik_cizgileri(l, d.tip, d.min);
        ASSERT_TRUE(r) << d.tip << " " << d.min;
        EXPECT_EQ(r->cizgiler, d.cizgiler) << d.tip << " " << d.min;
        EXPECT_EQ(r->plakalar, d.plakalar) << d.tip << " " << d.min;
    }
    EXPECT_FALSE(m.artik_cizgileri(l, "Çapraz"));
    EXPECT_FALSE(m.artik_cizgileri(l, "L", 2000));
    EXPECT_FALSE(m.artik_cizgileri(Levha(0, 3000, 1500)));
    // A right strip too narrow: the top line alone.
    Motor g(is_({{2790, 300}}));
    const auto r = g.artik_cizgileri(Levha(0, 3000, 1500, {y(0, 10, 10)}), "L", 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{0, 313, 3000, 313}}));
    EXPECT_EQ(r->plakalar, (Motor::ArtikPlakalari{{3000, 1187}}));
}

TEST(ArtikDisiBolge, CizgilerdenDikdortgen) {
    Motor m(is_({{100, 100}}));
    Levha l(0, 3000, 1500);
    EXPECT_FALSE(m.artik_disi_bolge(l));
    l.artik_cizgiler = {{1204, 0, 1204, 703}, {0, 703, 3000, 703}};
    EXPECT_EQ(*m.artik_disi_bolge(l), (std::array<double, 4>{10, 10, 1201.5, 700.5}));
    // A staircase: the leftmost vertical and the lowest horizontal line.
    l.artik_cizgiler = {{900, 0, 900, 400}, {900, 400, 700, 400}, {700, 400, 700, 900}, {700, 900, 0, 900}};
    EXPECT_EQ(*m.artik_disi_bolge(l), (std::array<double, 4>{10, 10, 697.5, 397.5}));
    l.artik_cizgiler = {{0, 0, 100, 200}};
    EXPECT_EQ(*m.artik_disi_bolge(l), (std::array<double, 4>{10, 10, 2997.5, 1497.5}));
}

TEST(ArtikHesapla, SagSerit) {
    Motor m(is_({{1190.2, 690}}));
    // Nesting shape right edge 1200.2 + 2.75; + 2.5 = 1205.45 -> 1206.
    const Levha l(0, 3000, 1500, {y(0, 10, 10)});
    EXPECT_EQ(*m.artik_hesapla(l), (std::pair<double, double>{1206, 1794}));
    EXPECT_EQ(*m.artik_hesapla(l, 1794), (std::pair<double, double>{1206, 1794}));
    EXPECT_FALSE(m.artik_hesapla(l, 1794.5));
    EXPECT_FALSE(m.artik_hesapla(Levha(0, 3000, 1500)));
}

// ------------------------------------------------------------ staircase bands

bool ayni(const std::vector<Motor::Bant>& a, const std::vector<Motor::Bant>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].y0 != b[i].y0 || a[i].y1 != b[i].y1 || a[i].x != b[i].x) return false;
    return true;
}

TEST(BasamakBantlari, Tablo) {
    const std::vector<std::array<double, 4>> k{{0, 0, 500, 400}, {0, 400, 300, 450}, {0, 450, 520, 850}};
    using B = Motor::Bant;
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari(k, 850, 0, 10, 20), {B{0, 400, 500}, B{400, 450, 300}, B{450, 850, 520}}));
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari(k, 850, 0, 2, 20), {B{0, 450, 500}, B{450, 850, 520}}));
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari(k, 850, 0, 10, 60), {B{0, 450, 500}, B{450, 850, 520}}));
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari({}, 850, 1, 4, 20), {B{0, 850, 0}}));
    EXPECT_TRUE(Motor::_basamak_bantlari(k, 0, 0, 4, 20).empty());
    // Parts from 30 mm up: the empty band below joins the band above.
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari({{0, 30, 400, 300}}, 1000, 1, 4, 20), {B{0, 301, 401}, B{301, 1000, 0}}));
    // Two rows with a 60 mm gap: the gap joins the row below; 150 mm stays.
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari({{0, 0, 400, 300}, {0, 362, 600, 700}}, 1000, 1, 4, 20),
                     {B{0, 361, 401}, B{361, 701, 601}, B{701, 1000, 0}}));
    EXPECT_TRUE(ayni(Motor::_basamak_bantlari({{0, 0, 400, 300}, {0, 452, 600, 700}}, 1000, 1, 4, 20),
                     {B{0, 301, 401}, B{301, 451, 0}, B{451, 701, 601}, B{701, 1000, 0}}));
}

// ------------------------------------------------------------ automatic remnant path

double plaka_toplami(const Motor::ArtikPlakalari& p) {
    double s = 0;
    for (const auto& [g, y] : p) s += g * y;
    return s;
}

TEST(ArtikYolu, SekillerVeUclar) {
    Motor m(is_({{1190.2, 790}}));
    const Levha l(0, 3000, 1500, {y(0, 10, 10)});
    auto r = m.artik_yolu(l, "Çizgi", 1.0, 10.0, 20.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{1202, 10, 1202, 1490}}));
    EXPECT_EQ(r->plakalar, (Motor::ArtikPlakalari{{1798, 1500}}));
    EXPECT_EQ(r->alan, 2'697'000);
    r = m.artik_yolu(l, "Çizgi", 1.0, 10.0, 20.0, true);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{1202, -10, 1202, 1510}}));

    r = m.artik_yolu(l, "T", 1.0, 10.0, 20.0);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{10, 801, 2990, 801}, {1202, 10, 1202, 801}}));
    EXPECT_EQ(r->plakalar, (Motor::ArtikPlakalari{{3000, 699}, {1798, 801}}));
    EXPECT_EQ(r->alan, 3'537'198);
    EXPECT_EQ(plaka_toplami(r->plakalar), r->alan);
    r = m.artik_yolu(l, "Açı", 1.0, 0.0, 20.0);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{0, 801, 1202, 801}, {1202, 0, 1202, 801}}));
    EXPECT_EQ(plaka_toplami(r->plakalar), r->alan);
    // "T", "Açı" and the staircase free the same area: "T" comes first.
    r = m.artik_yolu(l, "Herhangi", 1.0, 0.0, 20.0);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{0, 801, 3000, 801}, {1202, 0, 1202, 801}}));

    // Both lines possible: the larger area wins unless maks_alan is off.
    Motor d(is_({{2590, 290}}));
    const Levha u(0, 3000, 1500, {y(0, 10, 10)});
    EXPECT_EQ(d.artik_yolu(u, "Çizgi", 1.0, 0.0, 20.0)->cizgiler, (std::vector<C>{{0, 301, 3000, 301}}));
    EXPECT_EQ(d.artik_yolu(u, "Çizgi", 1.0, 0.0, 20.0, false, false)->cizgiler, (std::vector<C>{{2601, 0, 2601, 1500}}));
    // W - kx equal to min_kenar: the vertical line is made (inclusive).
    EXPECT_TRUE(d.artik_yolu(u, "Çizgi", 1.0, 0.0, 399.0, false, false));
    EXPECT_EQ(d.artik_yolu(u, "Çizgi", 1.0, 0.0, 400.0, false, false)->cizgiler[0][1], 301);
    EXPECT_FALSE(d.artik_yolu(u, "T", 1.0, 0.0, 400.0));

    EXPECT_FALSE(m.artik_yolu(l, "Daire"));
    EXPECT_FALSE(m.artik_yolu(Levha(0, 3000, 1500)));
    EXPECT_THROW(m.artik_yolu(l, "Basamak", 1.0, 10.0, 20.0, false, true, std::nan("")), DegerHatasi);
}

TEST(ArtikYolu, Basamak) {
    Motor m(is_({{500, 400}, {300, 50}, {520, 400}}));
    const Levha l(0, 1000, 850, {y(0, 0, 0), y(1, 0, 400), y(2, 0, 450)});
    auto r = m.artik_yolu(l, "Basamak", 0.0, 0.0, 20.0, false, true, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cizgiler, (std::vector<C>{{500, 0, 500, 400},
                                           {500, 400, 300, 400},
                                           {300, 400, 300, 450},
                                           {300, 450, 520, 450},
                                           {520, 450, 520, 850}}));
    EXPECT_EQ(r->plakalar, (Motor::ArtikPlakalari{{480, 850}}));
    EXPECT_EQ(r->alan, 427'000);
    EXPECT_LE(plaka_toplami(r->plakalar), r->alan);
    r = m.artik_yolu(l, "Basamak", 0.0, 10.0, 20.0, false, true, 4);
    EXPECT_EQ(r->cizgiler.front(), (C{500, 10, 500, 400}));
    EXPECT_EQ(r->cizgiler.back(), (C{520, 450, 520, 840}));
    EXPECT_EQ(m.artik_yolu(l, "Basamak", 0.0, 0.0, 20.0, false, true, 2)->alan, 417'000);
    EXPECT_EQ(m.artik_yolu(l, "Basamak", 0.0, 0.0, 20.0, false, true, 2.9)->alan, 417'000);
    // A step count far beyond reason is bounded, not converted blindly.
    EXPECT_EQ(m.artik_yolu(l, "Basamak", 0.0, 0.0, 20.0, false, true, 1e300)->alan, 427'000);
    EXPECT_EQ(m.artik_yolu(l, "Herhangi", 0.0, 0.0, 20.0)->alan, 427'000);
}

// ------------------------------------------------------------ skeleton

// Least distance between the segment and the part outline (0 when the
// segment enters it).
double uzaklik(const C& c, const Nokta_listesi& kontur) {
    auto nokta_kenar = [](Nokta p, Nokta a, Nokta b) {
        const double dx = b.x - a.x, dy = b.y - a.y, L = dx * dx + dy * dy;
        const double t = L == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / L, 0.0, 1.0);
        return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
    };
    const Nokta a{c[0], c[1]}, b{c[2], c[3]};
    if (nokta_icinde_mi(a, kontur) || nokta_icinde_mi(b, kontur)) return 0;
    double d = 1e300;
    for (std::size_t i = 0; i < kontur.size(); ++i) {
        const Nokta p = kontur[i], q = kontur[(i + 1) % kontur.size()];
        // Segments that cross give 0.
        auto yon = [](Nokta o, Nokta u, Nokta v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
        if (yon(a, b, p) * yon(a, b, q) < 0 && yon(p, q, a) * yon(p, q, b) < 0) return 0;
        d = std::min({d, nokta_kenar(p, a, b), nokta_kenar(q, a, b), nokta_kenar(a, p, q), nokta_kenar(b, p, q)});
    }
    return d;
}

// A sample sheet: plates, rotated strips and triangles with a hole.
struct Ornek {
    Motor m{is_({{400, 300}, {250, 120}})};
    const Levha l{0, 3000, 1500, {y(0, 20, 20), y(0, 440, 20), y(1, 100, 340, 30), y(2, 900, 30),
                                  y(2, 1150, 300, 90), y(1, 600, 500)}};
    std::vector<Nokta_listesi> konturlar;
    Ornek() {
        for (const Yerlesim& k : l.parcalar)
            konturlar.push_back(donustur(m._tur(k.tur).dis(), k.aci, k.x, k.y, k.ayna));
    }
};

TEST(ArtikYolu, OrnekLevhadaParcalardanUzakPlakalarToplanir) {
    Ornek o;
    int yapilan = 0;
    for (const std::string& sekil : Motor::ARTIK_SEKILLERI()) {
        for (const double marj : {1.0, 4.0}) {
            const auto r = o.m.artik_yolu(o.l, sekil, marj, 0.0, 20.0);
            if (!r) continue;
            ++yapilan;
            for (const C& c : r->cizgiler)
                for (const Nokta_listesi& k : o.konturlar) EXPECT_GE(uzaklik(c, k), marj - 1e-9) << sekil;
            // The plates are the freed area, except for the staircase, whose
            // one plate is the full-height strip right of its highest step.
            if (r->cizgiler.size() > 2 || sekil == "Basamak")
                EXPECT_LE(plaka_toplami(r->plakalar), r->alan) << sekil;
            else
                EXPECT_EQ(plaka_toplami(r->plakalar), r->alan) << sekil;
        }
    }
    EXPECT_EQ(yapilan, 10);

    // Quick remnant: lines half the gap plus 0.5 mm clear; the plates and
    // the parts' corner rectangle make up the sheet.
    const auto q = o.m.artik_cizgileri(o.l, "L");
    ASSERT_TRUE(q);
    for (const C& c : q->cizgiler)
        for (const Nokta_listesi& k : o.konturlar) EXPECT_GE(uzaklik(c, k), 3.0 - 1e-9);
    const double kx = q->cizgiler[0][0], ky = q->cizgiler[1][1];
    EXPECT_EQ(plaka_toplami(q->plakalar) + kx * ky, 3000.0 * 1500.0);
}

TEST(Iskelet, OrnekLevhadaParcalardanUzak) {
    Ornek o;
    Motor& m = o.m;
    const Levha& l = o.l;
    const std::vector<Nokta_listesi>& konturlar = o.konturlar;
    const auto bolge = m.iskelet_bolgesi(l, 3.0);
    ASSERT_TRUE(bolge);
    for (const double mesafe : {1.0, 3.0, 8.0}) {
        for (const auto& [mod, n] : {std::pair<std::string, double>{"Adet", 9}, {"Aralık", 60}}) {
            const auto cizgiler = m.iskelet_kir(l, mod, n, n, mesafe, 5.0);
            ASSERT_GT(cizgiler.size(), 10u) << mod << " " << mesafe;
            const auto b = *m.iskelet_bolgesi(l, mesafe);
            for (const C& c : cizgiler) {
                EXPECT_TRUE(c[0] == c[2] || c[1] == c[3]);
                EXPECT_GE(std::hypot(c[2] - c[0], c[3] - c[1]), 5.0);
                for (double v : {c[0], c[2]}) EXPECT_TRUE(v >= b[0] - 1e-9 && v <= b[2] + 1e-9);
                for (double v : {c[1], c[3]}) EXPECT_TRUE(v >= b[1] - 1e-9 && v <= b[3] + 1e-9);
                // Kept clear by the distance, less the offset's arc tolerance
                // and the 0.01 mm grid.
                for (const Nokta_listesi& k : konturlar)
                    EXPECT_GE(uzaklik(c, k), mesafe - 0.12) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
            }
        }
    }
    // The edge gap moves only the ends that lie on a sheet edge.
    const auto ham = m.iskelet_kir(l, "Adet", 4, 4, 2.0, 1.0);
    const auto bos = m.iskelet_kir(l, "Adet", 4, 4, 2.0, 1.0, 5.0);
    bool kenarda = false;
    for (const C& c : bos)
        for (double v : c) {
            EXPECT_TRUE(std::fabs(v) > 1e-6 && std::fabs(v - 1500) > 1e-6 && std::fabs(v - 3000) > 1e-6);
            kenarda = kenarda || std::fabs(v - 5) < 1e-9;
        }
    EXPECT_TRUE(kenarda);
    EXPECT_EQ(ham.size(), bos.size());
}

TEST(Iskelet, AralikAdetVeBolge) {
    EXPECT_EQ(Motor::_aralikla(1000, 300), (std::vector<double>{300, 600, 900}));
    EXPECT_EQ(Motor::_aralikla(901, 300), (std::vector<double>{300, 600}));
    EXPECT_TRUE(Motor::_aralikla(300, 300).empty());
    EXPECT_TRUE(Motor::_aralikla(1000, 9.99).empty());
    EXPECT_TRUE(Motor::_aralikla(1000, std::nan("")).empty());

    Motor m(is_({{990, 420}}));
    const Levha l(0, 3000, 1500, {y(0, 10, 80)});
    EXPECT_EQ(*m.iskelet_bolgesi(l, 2.0), (std::array<double, 4>{0.0, 77, 1003, 503}));
    EXPECT_EQ(*m.iskelet_bolgesi(l, 2.0, 0.0), (std::array<double, 4>{7, 77, 1003, 503}));
    EXPECT_FALSE(m.iskelet_bolgesi(Levha(0, 3000, 1500)));
    EXPECT_TRUE(m.iskelet_kir(Levha(0, 3000, 1500)).empty());

    // Lines across the whole sheet without parts come back whole; positions
    // are cut to 0.01 mm.
    const Levha bos(0, 3000, 1500);
    EXPECT_EQ(m.iskelet_cizgileri(bos, "Dikey", 1000), (std::vector<C>{{1000, 0, 1000, 1500}, {2000, 0, 2000, 1500}}));
    EXPECT_EQ(m.iskelet_cizgileri(bos, "Dikey", 300, 2, 20, std::vector<double>{123.456}, std::vector<double>{}),
              (std::vector<C>{{123.45, 0, 123.45, 1500}}));
    EXPECT_TRUE(m.iskelet_cizgileri(bos, "İkisi", 300, 2, 20, std::vector<double>{}, std::vector<double>{}).empty());
    EXPECT_TRUE(m.iskelet_cizgileri(bos, "Çapraz").empty());
    // One vertical line through the part: two pieces, clear of it.
    const auto iki = m.iskelet_cizgileri(l, "Dikey", 300, 2, 20, std::vector<double>{500}, std::nullopt);
    ASSERT_EQ(iki.size(), 2u);
    for (const C& c : iki) EXPECT_TRUE(std::max(c[1], c[3]) <= 78 || std::min(c[1], c[3]) >= 502);
    // A count of 2.9 gives two lines; an absurd count is bounded.
    const Levha dolu(0, 3000, 1500, {y(0, 10, 10)});
    std::set<double> xler;
    for (const C& c : m.iskelet_kir(dolu, "Adet", 0, 2.9, 0, 1)) {
        EXPECT_EQ(c[0], c[2]);
        xler.insert(c[0]);
    }
    EXPECT_EQ(xler.size(), 2u);
    EXPECT_THROW(m.iskelet_kir(dolu, "Adet", std::nan(""), 2), DegerHatasi);
}

// On a remnant the break lines lie on its material only: the grid over the
// copies stops at a hole and at a bay in the plate's edge, as the manual
// break line does, and keeps off the copies as on a whole sheet.
TEST(Iskelet, ArtikPlakadaYalnizMalzemede) {
    auto is = is_({{20, 20}});
    Stok s("Artık", 200, 100, 1, true);
    const test::PlakaSekli plaka = test::artik_plaka();
    const Nokta_listesi& dis = plaka.dis;
    const Nokta_listesi& delik = plaka.delikler.front();
    s.sekil = test::sekil_json(plaka);
    is->stoklar.push_back(s);
    Motor m(is);
    const Levha l(1, 200, 100, {y(0, 10, 10), y(0, 170, 70)});
    // Every point of a line, every 0.05 mm, on the material or on one of
    // its edges (within the 0.01 mm grid of the clipping).
    const auto malzemede = [&](const C& c) {
        const double L = std::hypot(c[2] - c[0], c[3] - c[1]);
        for (int k = 0; k <= static_cast<int>(L / 0.05); ++k) {
            const double t = L > 0 ? k * 0.05 / L : 0.0;
            const Nokta p{c[0] + t * (c[2] - c[0]), c[1] + t * (c[3] - c[1])};
            if (nokta_icinde_mi(p, dis) && !nokta_icinde_mi(p, delik)) continue;
            if (std::min(test::kontura_uzaklik(p, dis), test::kontura_uzaklik(p, delik)) > 0.011) return false;
        }
        return true;
    };
    for (const auto& [mod, n] : {std::pair<std::string, double>{"Adet", 6}, {"Adet", 9}, {"Aralık", 10}}) {
        SCOPED_TRACE(mod + " " + std::to_string(n));
        const auto cizgiler = m.iskelet_kir(l, mod, n, n, 0.0, 1.0);
        ASSERT_FALSE(cizgiler.empty());
        for (const C& c : cizgiler) EXPECT_TRUE(malzemede(c)) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
    const auto el = m.iskelet_cizgileri(l, "Dikey", 0.0, 1.0, 1.0, std::vector<double>{100, 153}, std::vector<double>{});
    double mm = 0.0;
    for (const C& c : el) {
        EXPECT_TRUE(malzemede(c));
        mm += std::hypot(c[2] - c[0], c[3] - c[1]);
    }
    EXPECT_NEAR(mm, 70 + 60, 0.05);
}

}  // namespace
}  // namespace velmorak
