// The canvas interaction's logic without Tk: the bar's number reading (no
// nan/inf, bounded), the measuring text and snap, the status line's number
// form, the dynamic array's grid, the remnant point, the hit test through a
// hole, the drop that is refused without touching the sheet, and the points
// a path hands the canvas.
#include "nest_window/tuval_mantik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/nest_motor.h"
#include "nest_window/cakisma_denetimi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/tk_yuzey.h"

using namespace velmorak;
using namespace velmorak::nest;

// The key under which the worker's engine stays valid follows every value
// the gap and the kerf read: the job's kerf fields (compensation on or off:
// the common-edge gap reads the kerf), the cutting layer, and compensation
// set on a part's page, a sheet or one copy.
TEST(TuvalMantik, DenetimAnahtariKerfiIzler) {
    const Is is_ = ornek::yildiz_isi(12, 300.0);
    const std::function<void(Is&)> degisimler[] = {
        [](Is& i) { i.ayarlar["kerf"] = 0.4; },
        [](Is& i) { i.ayarlar["kerf_aktif"] = true; },
        [](Is& i) {
            i.ayarlar["kerf_aktif"] = true;
            i.ayarlar["kerf_dis"] = 0.3;
        },
        [](Is& i) {
            i.ayarlar["kerf_aktif"] = true;
            i.ayarlar["kerf_parametreden"] = true;
            i.katman_parametreleri = {{"kesim", {{"kesim", {{"kerf", 3.0}}}}}};
        },
        [](Is& i) { i.parcalar[0]->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}}; },
        [](Is& i) { i.levhalar[0].teknik = Json{{"kerf_aktif", true}}; },
        [](Is& i) { i.levhalar[0].telafi[0] = Json{{"kerf_dis", 2.0}}; },
    };
    const std::string once = denetim_anahtari(is_, nullptr);
    for (std::size_t k = 0; k < std::size(degisimler); ++k) {
        Is b = is_.hafif_kopya();  // part records of its own
        degisimler[k](b);
        EXPECT_NE(denetim_anahtari(b, nullptr), once) << k;
    }
}

TEST(TuvalMantik, CubukSayisi) {
    struct Durum {
        const char* metin;
        std::optional<double> beklenen;
    };
    for (const Durum& d : std::vector<Durum>{{"1,5 mm", 1.5},
                                           {"90°", 90.0},
                                           {"  2  ", 2.0},
                                           {"-3mm", -3.0},
                                           {"1e2", 100.0},
                                           {"", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"1.2.3", std::nullopt},
                                           {"1,2,3", std::nullopt},
                                           {"nan", std::nullopt},
                                           {"inf", std::nullopt},
                                           {"-infinity", std::nullopt},
                                           {"1e400", std::nullopt},
                                           // the task window's reading: blanks group thousands only,
                                           // a unit stands after the number
                                           {"7 850", 7850.0},
                                           {"7 850 mm", 7850.0},
                                           {"1 5", std::nullopt},
                                           {"0 15", std::nullopt},
                                           {"1mm5", std::nullopt},
                                           {"mm5", std::nullopt}}) {
        SCOPED_TRACE(d.metin);
        const auto v = cubuk_sayisi(d.metin);
        ASSERT_EQ(v.has_value(), d.beklenen.has_value());
        if (v) { EXPECT_DOUBLE_EQ(*v, *d.beklenen); }
    }
    EXPECT_EQ(cubuk_sayisi("nan", 1.0), 1.0);
}

TEST(TuvalMantik, MetinlerVeBicimler) {
    EXPECT_EQ(olcum_metni({{0, 0}, {30, 40}}),
              "ÖLÇÜM: 50.00 mm   (ΔX 30.00   ΔY 40.00)   — yeni ölçüm için tıklayın, Esc ile çık");
    EXPECT_EQ(olcum_metni({{30, 40}, {0, 0}}), olcum_metni({{0, 0}, {30, 40}}));
    EXPECT_EQ(olcum_metni({{0, 0}}), "");
    EXPECT_EQ(binlikli(1234.5), "1,234.50");
    EXPECT_EQ(binlikli(-3), "-3.00");
    EXPECT_EQ(binlikli(-0.004), "-0.00");
    EXPECT_EQ(binlikli(-1234567.891), "-1,234,567.89");
    EXPECT_EQ(durum_sag_metni({1250, 312.45}, 2, std::string("Özel telafi: dış 0.2 mm, delik 0.1 mm"), "1"),
              "1,250.00, 312.45   |   Seçili: 2  (grubu taşımak: Alt + sürükle)   |   Özel telafi: dış 0.2 mm, "
              "delik 0.1 mm   |   Hassas ayar 1");
    EXPECT_EQ(durum_sag_metni({0, 0}, 1, std::nullopt, "2.5"), "0.00, 0.00   |   Seçili: 1   |   Hassas ayar 2.5");
    EXPECT_EQ(ozel_telafi_metni(Json{{"kerf_dis", "0.3"}}), "Özel telafi: dış 0.3 mm, delik 0 mm");
    EXPECT_EQ(mod_imleci("olc"), "crosshair");
    EXPECT_EQ(mod_imleci("yok"), "arrow");
}

TEST(TuvalMantik, DurumYazisiAyriSatiraGecer) {
    // (now apart, new text or width, left, right, bar) -> apart
    struct Durum {
        bool simdi, yeniden;
        double sol, sag, cubuk;
        bool ayri;
    };
    for (const Durum& d : std::vector<Durum>{{false, true, 400, 500, 1024, false},
                                           {false, true, 776, 500, 1024, true},     // too wide beside the group
                                           {true, true, 400, 500, 1024, false},     // a new text fits again
                                           {false, false, 400, 760, 1024, true},    // the group grows: up
                                           {true, false, 400, 500, 1366, true},     // and stays up meanwhile
                                           {false, false, 400, 500, 1024, false},
                                           {false, true, 0, 500, 1024, false}}) {
        SCOPED_TRACE(testing::Message() << d.sol << "+" << d.sag << " in " << d.cubuk);
        EXPECT_EQ(durum_ayri_satir(d.simdi, d.yeniden, d.sol, d.sag, d.cubuk), d.ayri);
    }
}

TEST(TuvalMantik, DinamikDiziSayilari) {
    // A copy 100 mm wide with a 10 mm gap: one column up to 59 mm right of
    // its centre, two from 60 mm, three at 170 mm; the left side mirrors it.
    const std::array<double, 4> k = {0, 0, 100, 40};
    struct Durum {
        double dx;
        int sut, sx;
    };
    for (const Durum& d : std::vector<Durum>{{59, 1, 1}, {60, 2, 1}, {170, 3, 1}, {-60, 2, -1}, {-59, 1, -1}}) {
        const DiziBoyutu b = dinamik_sayilar(k, 10, {50 + d.dx, 20});
        EXPECT_EQ(b.sut, d.sut) << d.dx;
        EXPECT_EQ(b.sx, d.sx) << d.dx;
        EXPECT_EQ(b.sat, 1);
        EXPECT_EQ(b.sy, 1);  // level with the centre counts as up
    }
    const DiziBoyutu uzak = dinamik_sayilar(k, 10, {1e9, -1e9});
    EXPECT_EQ(uzak.sut, 60);
    EXPECT_EQ(uzak.sat, 60);
    EXPECT_EQ(uzak.sy, -1);
}

TEST(TuvalMantik, ArtikNokta) {
    const std::vector<Nokta> o = {{0, 0}};
    Nokta p = artik_nokta({10, 3}, o, true, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(p.x, 10.44);
    EXPECT_EQ(p.y, 0.0);
    p = artik_nokta({10, 9}, o, true, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(p.x, 9.513);
    EXPECT_DOUBLE_EQ(p.y, 9.513);
    p = artik_nokta({1, 2.414213562373095}, o, true, nullptr, 0, 0);  // exactly 67.5°: the axis wins
    EXPECT_EQ(p.x, 0.0);
    p = artik_nokta({10, 3}, {}, true, nullptr, 0, 0);  // the first point is free
    EXPECT_DOUBLE_EQ(p.y, 3.0);
    Levha l(0, 1000, 500);
    EXPECT_DOUBLE_EQ(artik_nokta({9.999, 250}, {}, false, &l, 10, 2).x, 2.0);
    EXPECT_DOUBLE_EQ(artik_nokta({10, 250}, {}, false, &l, 10, 2).x, 10.0);
    EXPECT_DOUBLE_EQ(artik_nokta({990.5, 250}, {}, false, &l, 10, 2).x, 998.0);
    EXPECT_DOUBLE_EQ(artik_nokta({-5, 250}, {}, false, &l, 0, 2).x, -5.0);
}

namespace {

// A 1000 × 500 sheet with two 100 × 50 plates and a ring (hole 60 wide).
Is kucuk_is() {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha", 1000.0, 500.0);
    is_.parca_ekle({geometriden_parca("Plaka", "", ornek::dikdortgen(0, 0, 100, 50), {}),
                    geometriden_parca("Halka", "", ornek::dikdortgen(0, 0, 100, 100),
                                      {ornek::dikdortgen(20, 20, 80, 80)})});
    Levha l(0, 1000.0, 500.0);
    l.parcalar.push_back(Yerlesim{0, 0.0, false, 100, 100});
    l.parcalar.push_back(Yerlesim{0, 0.0, false, 300, 100});
    l.parcalar.push_back(Yerlesim{1, 0.0, false, 600, 100});
    is_.levhalar.push_back(l);
    return is_;
}

}  // namespace

TEST(TuvalMantik, IsabetVeKutuSecimi) {
    Is is_ = kucuk_is();
    KonturOnbellegi k;
    Gorunum g;
    g.olcek = 1.0;
    g.ox = 0;
    g.oy = 500;
    auto ekran = [&](double x, double y) { return g.ekran(x, y); };
    const Levha& l = is_.levhalar[0];
    Nokta p = ekran(150, 120);
    EXPECT_EQ(isabet(is_, &l, g, k, p.x, p.y), std::optional<int>(0));
    p = ekran(650, 150);  // in the ring's hole
    EXPECT_EQ(isabet(is_, &l, g, k, p.x, p.y), std::nullopt);
    p = ekran(610, 150);  // on the ring
    EXPECT_EQ(isabet(is_, &l, g, k, p.x, p.y), std::optional<int>(2));
    EXPECT_EQ(isabet(is_, nullptr, g, k, p.x, p.y), std::nullopt);
    // A window box takes only copy 0, a crossing box over the same corners
    // also the copy it touches.
    const Nokta a = ekran(90, 160), b = ekran(350, 90);
    EXPECT_EQ(kutu_secimi(is_, l, g, k, a.x, a.y, b.x, b.y), (std::set<int>{0}));
    EXPECT_EQ(kutu_secimi(is_, l, g, k, b.x, b.y, a.x, a.y), (std::set<int>{0, 1}));
}

TEST(TuvalMantik, ReddedilenBirakmaLevhayiDegistirmez) {
    auto is_ = std::make_shared<Is>(kucuk_is());
    is_->ayarlar["parca_araligi"] = 5.0;
    is_->ayarlar["kenar_payi"] = 10.0;
    Motor m(is_);
    KonturOnbellegi k;
    Levha& l = is_->levhalar[0];
    const Levha once = l.kopya();
    // Copy 1 dropped onto copy 0 with snapping off: refused, nothing moved.
    BirakmaSonucu r = birakmayi_dene(m, *is_, l, k, {1}, -180, 10, false, {});
    EXPECT_EQ(r.tur, BirakmaSonucu::CAKISMA);
    EXPECT_EQ(l.parcalar[1].x, once.parcalar[1].x);
    EXPECT_EQ(l.parcalar[1].y, once.parcalar[1].y);
    // Off the sheet: refused too.
    r = birakmayi_dene(m, *is_, l, k, {1}, 800, 0, false, {});
    EXPECT_EQ(r.tur, BirakmaSonucu::CAKISMA);
    // A free drop stands.
    r = birakmayi_dene(m, *is_, l, k, {1}, 0, 200, false, {});
    EXPECT_EQ(r.tur, BirakmaSonucu::KABUL);
    EXPECT_DOUBLE_EQ(l.parcalar[1].y, 300.0);
    // The fit check puts every copy back.
    const TasiDenetimi d = tasi_denetle(&m, *is_, l, k, {1}, -200, -200);
    EXPECT_TRUE(d.carpisma);
    EXPECT_EQ(d.konturlar.size(), 1u);
    EXPECT_DOUBLE_EQ(l.parcalar[1].x, 300.0);
    EXPECT_DOUBLE_EQ(l.parcalar[1].y, 300.0);
}

TEST(TuvalMantik, SifiraEnYakin) {
    auto is_ = std::make_shared<Is>(kucuk_is());
    is_->ayarlar["parca_araligi"] = 0.0;
    is_->ayarlar["kenar_payi"] = 10.0;
    Motor m(is_);
    Levha& l = is_->levhalar[0];
    const std::size_t n = l.parcalar.size();
    const auto y = sifira_en_yakin(m, *is_, l, 0, 0.0, false);
    ASSERT_TRUE(y);
    EXPECT_EQ(l.parcalar.size(), n);
    const auto q = m._gercek_kutu(*y);
    EXPECT_NEAR(q[0], 10.0, 0.05);
    EXPECT_NEAR(q[1], 10.0, 0.05);
    is_->levhalar[0].teknik["sira_kose"] = "Sağ üst";
    const auto z = sifira_en_yakin(m, *is_, l, 0, 0.0, false);
    ASSERT_TRUE(z);
    const auto r = m._gercek_kutu(*z);
    EXPECT_NEAR(r[2], 990.0, 0.05);
    EXPECT_NEAR(r[3], 490.0, 0.05);
}

TEST(TuvalMantik, TasinanSecimOrtakGruplariTasirVeyaCozer) {
    // Groups A {0, 1} (cells), B {2, 3} (any shape), C {4, 5} (a grid).
    Levha l(0, 1000.0, 500.0);
    for (int i = 0; i < 6; ++i) l.parcalar.push_back(Yerlesim{0, 0.0, false, 100.0 * i, 0.0});
    const Json a{{"indeksler", {0, 1}}, {"hucreler", {{0, 0, 100, 50}, {100, 0, 200, 50}}}, {"bosluk", 0.2},
                 {"kesim_tipi", "C tipi"}};
    const Json b{{"indeksler", {2, 3}}, {"tip", "genel"}, {"ortak", {{{300, 0}, {300, 50}}}}};
    const Json c{{"indeksler", {4, 5}}, {"x0", 400}, {"y0", 0}, {"w", 100}, {"h", 50}, {"satir", 1}, {"sutun", 2}};
    l.ortak_gruplar = {a, b, c};

    Levha t = l;
    EXPECT_EQ(grup_tasindi(t, {0, 1, 2}, 10, 0), 1);
    ASSERT_EQ(t.ortak_gruplar.size(), 2u);
    EXPECT_EQ(t.ortak_gruplar[0]["hucreler"], Json({{10, 0, 110, 50}, {110, 0, 210, 50}}));
    EXPECT_EQ(t.ortak_gruplar[0]["kesim_tipi"], "C tipi");
    EXPECT_EQ(t.ortak_gruplar[1], c);
    // Two groups only partly moved: two dissolved; a grid moved along changes only its origin.
    t = l;
    EXPECT_EQ(grup_tasindi(t, {0, 2, 4, 5}, 0, -5), 2);
    ASSERT_EQ(t.ortak_gruplar.size(), 1u);
    Json c2 = c;
    c2["y0"] = -5.0;
    c2["x0"] = 400.0;
    EXPECT_EQ(t.ortak_gruplar[0], c2);
    t = l;
    EXPECT_EQ(grup_tasindi(t, {}, 5, 5), 0);
    EXPECT_EQ(t.ortak_gruplar, l.ortak_gruplar);

    // Copies moved each its own way: a group moves along only when all of
    // it went one way, and a turned member dissolves its group.
    t = l;
    const KopyaDurumu once = KopyaDurumu::al(t, {0, 1, 2, 3, 4});
    t.parcalar[0].y += 7;
    t.parcalar[1].y += 7;
    t.parcalar[2].x -= 3;
    t.parcalar[4].aci = 90;
    EXPECT_EQ(gruplari_izle(t, once), 2);
    ASSERT_EQ(t.ortak_gruplar.size(), 1u);
    EXPECT_EQ(t.ortak_gruplar[0]["hucreler"], Json({{0, 7, 100, 57}, {100, 7, 200, 57}}));
}

TEST(TuvalMantik, DegisenTurunOrtakGruplariCozulur) {
    // Copies 0, 1 of type 0 in group A, copies 2, 3 of type 1 in group B,
    // group C mixes types 0 and 1: type 1 changed takes B and C along.
    Levha l(0, 1000.0, 500.0);
    for (int i = 0; i < 6; ++i) l.parcalar.push_back(Yerlesim{i == 2 || i == 3 || i == 5 ? 1 : 0, 0.0, false, 100.0 * i, 0.0});
    const Json a{{"indeksler", {0, 1}}, {"hucreler", {{0, 0, 100, 50}, {100, 0, 200, 50}}}};
    const Json b{{"indeksler", {2, 3}}, {"tip", "genel"}, {"ortak", {{{300, 0}, {300, 50}}}}};
    const Json c{{"indeksler", {4, 5}}, {"x0", 400}, {"y0", 0}, {"w", 100}, {"h", 50}, {"satir", 1}, {"sutun", 2}};
    l.ortak_gruplar = {a, b, c};
    Levha t = l;
    EXPECT_TRUE(tur_gruplarini_coz(t, 1));
    EXPECT_EQ(t.ortak_gruplar, std::vector<Json>{a});
    EXPECT_FALSE(tur_gruplarini_coz(t, 2));  // no copy of it
    EXPECT_EQ(t.ortak_gruplar, std::vector<Json>{a});
}

namespace {

std::vector<double> daire(std::size_t n, double r, double cx, double cy) {
    std::vector<double> xy;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return xy;
}

std::array<double, 4> kutu(const std::vector<double>& xy) {
    std::array<double, 4> k{1e300, 1e300, -1e300, -1e300};
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        k[0] = std::min(k[0], xy[i]);
        k[1] = std::min(k[1], xy[i + 1]);
        k[2] = std::max(k[2], xy[i]);
        k[3] = std::max(k[3], xy[i + 1]);
    }
    return k;
}

}  // namespace

// What the canvas gets of a path: an outline of a million fine teeth (each
// crossing several pixels and back) goes in as one point for each pixel it
// crosses, over the same place; a path whose points each stand on a pixel
// of their own goes in whole, however many (a large circle past the bound
// too); a path of fewer points keeps the points it had.
TEST(TuvalMantik, PikseldeSadelestirmeBuyukYolu) {
    std::vector<double> disli;
    for (std::size_t i = 0; i < 1'000'000; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / 1e6, r = i % 2 ? 280.0 : 300.0;
        disli.push_back(600 + r * std::cos(a));
        disli.push_back(400 + r * std::sin(a));
    }
    const std::vector<double> s = pikselde_sadelestir(disli, 3);
    EXPECT_LE(s.size(), 2 * SADE_NOKTA_SINIRI);
    EXPECT_GE(s.size(), 6u);
    const auto a = kutu(disli), b = kutu(s);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1.5) << i;

    for (const std::size_t n : {std::size_t{4'000}, std::size_t{30'000}}) {
        // 2 px and more between points: nothing on a shared pixel.
        const std::vector<double> c = daire(n, static_cast<double>(n) / 2.0, 20'000, 20'000);
        EXPECT_EQ(pikselde_sadelestir(c, 3), c) << n;
    }
    // A slit no pixel wide into a square: under the bound it keeps its far
    // end (only the point on the pixel before it goes).
    const std::vector<double> yarik{0, 0, 100, 0, 100, 50, 40.2, 50, 40.2, 90, 40.4, 90, 40.4, 50, 0, 50};
    EXPECT_EQ(pikselde_sadelestir(yarik, 3),
              (std::vector<double>{0, 0, 100, 0, 100, 50, 40.2, 50, 40.2, 90, 40.4, 50, 0, 50}));
}
