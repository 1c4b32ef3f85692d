// The sketch editor's logic without widgets: number texts, the view fit and
// zoom, the grid step, hit testing, snapping, the typed edge and the editing
// operations with their lock renumbering and stale indices.
#include "standard_parts/ozel_cizim_mantik.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"

using namespace velmorak;

// Runs the sketch editor's calculations with plain numbers, no window needed. The first tests
// cover free functions: reading and writing numbers, fitting and zooming the view, finding what
// lies under the cursor, snapping a point and turning a typed length into an edge. The last three
// drive OzelCizimDuzeni, which holds the corners, holes, locked edges and undo steps that the
// editing calls change together. Edge i runs from corner i to the next, so adding or deleting a
// corner must renumber the locks.
TEST(OzelCizimSayilar, YuvarlaVeOkuyucular) {
    // Two decimals at most, with trailing zeros dropped and no "-0". 0.005 and 0.015 both become
    // 0.01, because the double nearest 0.005 lies just above the half and the one nearest 0.015
    // just below it.
    const std::pair<double, const char*> yuvarla[] = {
        {90, "90"},   {135.5, "135.5"},  {-90, "-90"},     {250.0, "250"}, {1.0 / 3, "0.33"},  {0.004, "0"},
        {-0.004, "0"}, {0.005, "0.01"},  {0.015, "0.01"},  {-179.999, "-180"}, {359.996, "360"}, {100, "100"}};
    for (auto [v, s] : yuvarla) EXPECT_EQ(_yuvarla(v), s) << v;

    EXPECT_DOUBLE_EQ(_sayi("150,5"), 150.5);
    EXPECT_DOUBLE_EQ(_sayi(" 150 "), 150.0);
    EXPECT_DOUBLE_EQ(_sayi("2e3"), 2000.0);
    // Texts that a number parser may accept, such as "nan", "inf" or the overflowing "1e999", are
    // refused too, so that no endless value gets into the geometry.
    for (const char* kotu : {"", "abc", "nan", "inf", "-Infinity", "1e999", "1,2,3"})
        EXPECT_THROW(_sayi(kotu), DegerHatasi) << kotu;

    // The second argument is the least count, not the exact one: three numbers pass where two are
    // asked for.
    EXPECT_EQ(_sayilar("3 4 5", 2), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(_sayilar("60x20", 2), (std::vector<double>{60, 20}));
    EXPECT_EQ(_sayilar("60×20", 2), (std::vector<double>{60, 20}));
    // The comma is a decimal sign here and does not part two numbers, so one value, 250.3, comes
    // back.
    EXPECT_EQ(_sayilar("250,30", 1), (std::vector<double>{250.3}));
    for (const char* kotu : {"", "60X20", "10 nan", "inf", "1e999 5"}) EXPECT_THROW(_sayilar(kotu, 1), DegerHatasi) << kotu;
    EXPECT_THROW(_sayilar("60", 2), DegerHatasi);
}

TEST(OzelCizimGorunum, SigdirYakinlastirIzgara) {
    // With nothing drawn the view fits a box of 400 by 250 mm. The margins leave 920 by 530 px,
    // and the tighter side decides: 530 / 250 = 2.12 against 920 / 400 = 2.3. Centring gives ox =
    // 500 - 200 * 2.12 = 76 and oy = 300 + 125 * 2.12 = 565.
    auto g = sigdir_hesapla(1000, 600, {}, std::nullopt);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->k, 2.12, 1e-12);
    EXPECT_NEAR(g->ox, 76.0, 1e-9);
    EXPECT_NEAR(g->oy, 565.0, 1e-9);
    // The box of the corners is 200 by 100 mm, so this time the width decides: 920 / 200 = 4.6.
    g = sigdir_hesapla(1000, 600, {{50, 20}, {250, 20}, {250, 120}, {50, 120}}, std::nullopt);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->k, 4.6, 1e-12);
    EXPECT_NEAR(g->ox, -190.0, 1e-9);
    EXPECT_NEAR(g->oy, 622.0, 1e-9);
    // A remnant is the box; one corner alone does not count; a vertical line
    // counts as 1 mm wide.
    g = sigdir_hesapla(1000, 600, {{10, 10}}, std::make_pair(3000.0, 1500.0));
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->k, std::min(920.0 / 3000, 530.0 / 1500), 1e-12);
    g = sigdir_hesapla(1000, 600, {{5, 0}, {5, 100}}, std::nullopt);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->k, 5.3, 1e-12);
    // Too small: under 50 px, and a canvas the margins leave no room in.
    for (auto [W, H] : {std::pair{40.0, 400.0}, {400.0, 49.0}, {60.0, 400.0}, {80.0, 400.0}, {400.0, 70.0}})
        EXPECT_FALSE(sigdir_hesapla(W, H, {}, std::nullopt)) << W << "x" << H;

    EskizGorunumu z;
    // Zooming must keep the sketch point under the cursor in place, so the same canvas point is
    // turned back into sketch coordinates before and after.
    const Nokta once = z.dunya(300, 200);
    z = yakinlastir(z, true, 300, 200);
    EXPECT_NEAR(z.k, 1.2, 1e-12);
    const Nokta sonra = z.dunya(300, 200);
    EXPECT_NEAR(sonra.x, once.x, 1e-9);
    EXPECT_NEAR(sonra.y, once.y, 1e-9);
    EskizGorunumu u;
    // Each step multiplies by 1.2, and 1.2 to the 24th is about 79.5. One more step would give
    // 95.4 and is held at 80. Going out, 22 steps would give 0.018 and are held at 0.02.
    for (int i = 0; i < 24; ++i) u = yakinlastir(u, true, 0, 0);
    EXPECT_NEAR(u.k, 79.5, 0.05);
    u = yakinlastir(u, true, 0, 0);
    EXPECT_DOUBLE_EQ(u.k, 80.0);
    EskizGorunumu d;
    for (int i = 0; i < 22; ++i) d = yakinlastir(d, false, 0, 0);
    EXPECT_DOUBLE_EQ(d.k, 0.02);

    // Readable steps below 0.1 are raised to 0.1, while texts that give no finite number fall back
    // to 10.
    const std::pair<const char*, double> izgara[] = {{"25", 25},   {"1,5", 1.5}, {" 2.5 ", 2.5}, {"0", 0.1},
                                                     {"-5", 0.1},  {"", 10},     {"abc", 10},    {"nan", 10},
                                                     {"inf", 10}, {"1e999", 10}};
    for (auto [s, a] : izgara) EXPECT_DOUBLE_EQ(izgara_adimi(s), a) << s;
    // Lines too close on the canvas are drawn five times coarser: 1 mm at scale 2 is 2 px apart,
    // so 5 mm is drawn. A spacing of 5 px is still too close, 8 px is kept.
    EXPECT_DOUBLE_EQ(cizilen_izgara_adimi(1, 2), 5);
    EXPECT_DOUBLE_EQ(cizilen_izgara_adimi(10, 0.5), 50);
    EXPECT_DOUBLE_EQ(cizilen_izgara_adimi(10, 0.8), 10);
}

TEST(OzelCizimBul, OncelikVeUzakliklar) {
    // An edge of no length is measured as a point, which avoids a division by zero. Beyond an end
    // the distance runs to that end, not to the line drawn on: (-3, 4) is 5 away from (0, 0).
    EXPECT_DOUBLE_EQ(_nokta_dogru(3, 4, {0, 0}, {0, 0}), 5);
    EXPECT_DOUBLE_EQ(_nokta_dogru(5, 5, {0, 0}, {10, 0}), 5);
    EXPECT_DOUBLE_EQ(_nokta_dogru(-3, 4, {0, 0}, {10, 0}), 5);

    EskizGorunumu g;  // k 1: a sketch point (x, y) lies at canvas (x, -y)
    const Nokta_listesi kare{{0, 0}, {100, 0}, {100, -100}};
    // The point lies right on edge 0 as well, yet the corner 7 px away wins. The limit itself
    // counts; 7.01 px is too far.
    EXPECT_EQ(bul(g, kare, false, {}, 7, 0), (Isaret{"kose", 0}));
    EXPECT_EQ(bul(g, kare, false, {}, 50, 4), (Isaret{"kenar", 0}));
    EXPECT_FALSE(bul(g, kare, false, {}, 50, 50));  // on the closing line of an open outline
    // Once the outline is closed, the line from the last corner back to the first is an edge too,
    // numbered after its starting corner.
    EXPECT_EQ(bul(g, kare, true, {}, 50, 50), (Isaret{"kenar", 2}));
    EXPECT_FALSE(bul(g, {{0, 0}}, false, {}, 7.01, 0));
    // Two corners 4 px apart: the lower index wins.
    EXPECT_EQ(bul(g, {{0, 0}, {4, 0}}, false, {}, 2, 0), (Isaret{"kose", 0}));

    EskizDeligi daire;
    // The radius is only 0.5 mm, but a small hole gets a wider reach so that it can still be
    // picked.
    daire.x = 50, daire.y = 50, daire.D = 1;
    EskizGorunumu k2;
    k2.k = 2;
    EXPECT_EQ(bul(k2, {}, false, {daire}, 100 + 5.9, -100), (Isaret{"delik", 0}));  // 2.95 mm < 3 mm
    EXPECT_FALSE(bul(k2, {}, false, {daire}, 100 + 6.1, -100));
    EskizDeligi d2;
    d2.tur = "dikdortgen", d2.x = 50, d2.y = 50, d2.g = 10, d2.h = 4, d2.r = 2;
    // The very corner of the 10 by 4 rectangle is a hit although r is 2, so the test uses the full
    // box and ignores the rounding.
    EXPECT_EQ(bul(g, {}, false, {d2}, 55, -52), (Isaret{"delik", 0}));
    EXPECT_FALSE(bul(g, {}, false, {d2}, 55.01, -50));
    // A hole across an edge wins over the edge.
    EXPECT_EQ(bul(g, {{0, 50}, {100, 50}}, false, {d2}, 48, -50), (Isaret{"delik", 0}));
}

TEST(OzelCizimYakala, IzgaraKoseKalanVeKilit) {
    EskizGorunumu g;
    g.k = 9;  // the snap radius is 1 mm
    auto ekran = [&](double x, double y) { return g.ekran(x, y); };
    auto yak = [&](const Nokta_listesi& n, Kalan kal, double x, double y, bool kilit = false,
                   const std::set<int>* haric = nullptr) {
        const Nokta e = ekran(x, y);
        return yakala(g, n, kal, 10, e.x, e.y, haric, kilit);
    };
    EskizYakalamasi s = yak({}, std::nullopt, 14, 26);
    EXPECT_EQ(s.q, (Nokta{10, 30}));
    EXPECT_FALSE(s.yakalanan);
    EXPECT_EQ(yak({}, std::nullopt, 15, 25).q, (Nokta{20, 20}));  // halves to even
    // The corner at 33 is off the 10 mm grid, so the result shows which of the two won. 8.9 px is
    // within the 9 px reach, 9.1 px is not.
    s = yak({{33, 33}}, std::nullopt, 33 + 8.9 / 9, 33);
    EXPECT_EQ(s.q, (Nokta{33, 33}));
    EXPECT_EQ(s.yakalanan, "kose");
    EXPECT_FALSE(yak({{33, 33}}, std::nullopt, 33 + 9.1 / 9, 33).yakalanan);
    // The axes snap apart from each other: x takes the remnant's side at 297, y has no side near
    // and goes to the grid.
    s = yak({}, std::make_pair(297.0, 200.0), 296.5, 103);
    EXPECT_EQ(s.q, (Nokta{297, 100}));
    EXPECT_EQ(s.yakalanan, "kalan");
    EXPECT_EQ(yak({}, std::make_pair(1.5, 200.0), 1, 50).q.x, 1.5);  // both x lines in reach: W

    // The lock: horizontal on a tie, vertical with the line-up.
    EXPECT_EQ(yak({{0, 0}}, std::nullopt, 100, 30, true).q, (Nokta{100, 0}));
    EXPECT_EQ(yak({{0, 0}}, std::nullopt, 30, 30, true).q, (Nokta{30, 0}));
    // The last corner is (100, 0), so the vertical lock sets x to 100. The free y then lines up
    // with the first corner, 0.3 mm away, and hiza names that corner for the guide.
    s = yak({{0, 57.3}, {100, 0}}, std::nullopt, 102, 57, true);
    EXPECT_EQ(s.q, (Nokta{100, 57.3}));
    EXPECT_EQ(s.hiza, (Nokta{0, 57.3}));
    EXPECT_EQ(s.yakalanan, "kose");
    // Under the lock the free x can also catch the remnant's side at 300, while y stays at the
    // last corner's 50.
    s = yak({{50, 50}}, std::make_pair(300.0, 200.0), 299.5, 199.5, true);
    EXPECT_EQ(s.q, (Nokta{300, 50}));
    EXPECT_EQ(s.yakalanan, "kose");
    EXPECT_FALSE(s.hiza);
    // A dragged chain never catches itself and never locks.
    const std::set<int> grup{0};
    // A lock to the last corner, (80, 80), would have pulled one coordinate to 80.
    s = yak({{50, 50}, {80, 80}}, std::nullopt, 50.2, 50.2, true, &grup);
    EXPECT_EQ(s.q, (Nokta{50, 50}));  // the grid, not the excluded corner
    EXPECT_FALSE(s.yakalanan);
}

TEST(OzelCizimYazilan, KenarVeAci) {
    struct Durum {
        const char* yazilan;
        std::optional<Nokta> fare;
        std::optional<Nokta> uc;
        const char* hata;
    };
    const char* yaz = "Uzunluk yazın (ör. 250 ya da 250 30).";
    const char* sifir = "Uzunluk sıfırdan büyük olmalı.";
    // The table below keeps only a pointer to this text, so it needs a named string that lives as
    // long as the table.
    const std::string uzun(400, '9');
    // Ends are rounded to four decimals: 250 * cos 30° = 216.50635 becomes 216.5064. Without an
    // angle the cursor picks the nearest of the four axis directions, and without a cursor the
    // edge goes right. 135° and 45° lie halfway and both end up horizontal.
    const Durum durumlar[] = {
        {"250 30", std::nullopt, Nokta{216.5064, 125.0}, ""},
        {"250<30", std::nullopt, Nokta{216.5064, 125.0}, ""},
        {"250<-90", std::nullopt, Nokta{0, -250}, ""},
        {"12,5", std::nullopt, Nokta{12.5, 0}, ""},
        {"250,30", Nokta{0, 10}, Nokta{0, 250.3}, ""},
        {"100", Nokta{-10 * std::sqrt(3.0), 10}, Nokta{-100, 0}, ""},  // 150° goes left
        {"100", Nokta{-10, 10}, Nokta{-100, 0}, ""},                    // 135° goes left
        {"100", Nokta{10, 10}, Nokta{100, 0}, ""},                      // 45° goes right
        {"-5", std::nullopt, std::nullopt, sifir},
        {"0", std::nullopt, std::nullopt, sifir},
        {"", std::nullopt, std::nullopt, yaz},
        {"-", std::nullopt, std::nullopt, yaz},
        {"1.2.3", std::nullopt, std::nullopt, yaz},
        {"5-", std::nullopt, std::nullopt, yaz},
        {uzun.c_str(), std::nullopt, std::nullopt, yaz},  // overflows: refused
    };
    for (const Durum& d : durumlar) {
        YazilanKenar k = yazilan_kenar(d.yazilan, d.fare, {0, 0});
        EXPECT_EQ(k.uc.has_value(), d.uc.has_value()) << d.yazilan;
        // EXPECT does not stop the test, so a mismatch in has_value must not lead to reading an
        // empty end.
        if (k.uc && d.uc) {
            EXPECT_NEAR(k.uc->x, d.uc->x, 1e-9) << d.yazilan;
            EXPECT_NEAR(k.uc->y, d.uc->y, 1e-9) << d.yazilan;
        }
        EXPECT_EQ(k.hata, d.hata) << d.yazilan;
    }
    const Nokta_listesi kare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // The same square in the other direction: the inner angle must not depend on the order of
    // drawing.
    const Nokta_listesi ters(kare.rbegin(), kare.rend());
    const Nokta_listesi L{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ic_aci(kare, i), 90, 1e-9);
        EXPECT_NEAR(ic_aci(ters, i), 90, 1e-9);
    }
    // Corner 3 is the notch of the L, where the inner angle exceeds 180.
    EXPECT_NEAR(ic_aci(L, 3), 270, 1e-9);
    EXPECT_EQ(ic_aci({{0, 0}, {1, 0}}, 0), 0.0);
}

namespace {

// Collects the messages the editor would show. The callback holds the address of this object, so a
// copy would go on writing into the first object's list.
struct Duzen : OzelCizimDuzeni {
    std::vector<std::string> mesajlar;
    Duzen() {
        hata = [this](const std::string& m) { mesajlar.push_back(m); };
    }
};

}  // namespace

TEST(OzelCizimDuzen, YazilanKenarlarKilitVeGeri) {
    Duzen d;
    d.yazilan = "250";
    // With no corner yet, the typed edge starts at the origin, so one entry adds two corners and
    // leaves two undo steps. A typed edge is locked at its length.
    d._yazilani_uygula();
    EXPECT_EQ(d.noktalar, (Nokta_listesi{{0, 0}, {250, 0}}));
    EXPECT_EQ(d.kilit, (std::set<int>{0}));
    EXPECT_EQ(d.geri.size(), 2u);
    EXPECT_TRUE(d.yazilan.empty());
    d.yazilan = "0.00004";  // rounds onto the last corner: nothing
    d._yazilani_uygula();
    EXPECT_EQ(d.noktalar.size(), 2u);
    EXPECT_EQ(d.geri.size(), 2u);
    d.yazilan = "100 90";
    d._yazilani_uygula();
    // Deleting the corner takes the lock of its edge along; a lock left on edge 1 would point past
    // the end.
    d._son_koseyi_sil();
    EXPECT_EQ(d.noktalar.size(), 2u);
    EXPECT_EQ(d.kilit, (std::set<int>{0}));
    Duzen bos;
    bos._son_koseyi_sil();
    EXPECT_TRUE(bos.geri.empty());
}

TEST(OzelCizimDuzen, KoseEkleSilVeEskiIndeks) {
    Duzen d;
    d.noktalar = {{0, 0}, {100, 0}, {100, 100}, {50, 150}, {0, 100}};
    d.kapali = true;
    d.kilit = {0, 2, 4};
    // The new corner splits edge 2 into edges 2 and 3, and neither keeps the lock since the typed
    // length is gone. Edge 4 becomes 5, so {0, 2, 4} turns into {0, 5}.
    d._kose_ekle(2, {120, 130});
    EXPECT_EQ(d.kilit, (std::set<int>{0, 5}));
    EXPECT_EQ(d.noktalar.size(), 6u);
    EXPECT_EQ(d.noktalar[3], (Nokta{120, 130}));

    Duzen k;
    k.noktalar = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    k.kapali = true;
    k.kilit = {0, 1, 2, 3};
    k.uzerinde = Isaret{"kose", 1};
    // Edges 0 and 1 met at the deleted corner and merge into a new, unlocked edge 0. The old edges
    // 2 and 3 move down to 1 and 2 with their locks.
    k._ogeyi_sil();
    EXPECT_EQ(k.kilit, (std::set<int>{1, 2}));
    EXPECT_EQ(k.noktalar, (Nokta_listesi{{0, 0}, {100, 100}, {0, 100}}));
    k.uzerinde = Isaret{"kose", 0};  // three corners left: kept
    k._ogeyi_sil();
    EXPECT_EQ(k.noktalar.size(), 3u);

    // Indices an undo or a delete left behind do nothing.
    const auto geri = k.geri.size();
    const auto noktalar = k.noktalar;
    k.uzerinde = Isaret{"delik", 4};
    k._ogeyi_sil();
    k._kenar_boyu(7, "50");
    k._kose_koy(9, "10 10");
    k._kose_koy(9, "90");
    k._delik_koy(3, "1 2 3");
    k._kilit_degistir(12);
    k._kose_ekle(-1, {1, 1});
    EXPECT_EQ(k.geri.size(), geri);
    EXPECT_EQ(k.noktalar, noktalar);
    EXPECT_TRUE(k.delikler.empty());
}

TEST(OzelCizimDuzen, TipliOlculerVeDelikler) {
    Duzen d;
    d.noktalar = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    d.kapali = true;
    d.kilit = {1};
    // Edge 0 grows by 50, which moves corner 1. Edge 1 is locked, so corner 2 moves with it and
    // its length holds; edge 2 is free and takes up the change. The edited edge becomes locked
    // itself.
    d._kenar_boyu(0, "250");
    EXPECT_EQ(d.noktalar, (Nokta_listesi{{0, 0}, {250, 0}, {250, 100}, {0, 100}}));
    EXPECT_EQ(d.kilit, (std::set<int>{0, 1}));
    for (const char* kotu : {"", "abc", "inf", "nan 5", "1e999"}) d._kenar_boyu(0, kotu);
    d._kenar_boyu(0, "-3");
    EXPECT_EQ(d.mesajlar.back(), "Uzunluk sıfırdan büyük olmalı.");
    EXPECT_EQ(d.mesajlar.front(), "Uzunluk sayı olmalı.");
    EXPECT_EQ(d.noktalar[1], (Nokta{250, 0}));

    // One number sets the inner angle, two set the position. At 180 the corner would lie flat on a
    // straight line, so that value is refused.
    d._kose_koy(2, "180");
    EXPECT_EQ(d.mesajlar.back(), "İç açı 0 ile 360 arasında olmalı (180 hariç).");
    d._kose_koy(2, "x");
    EXPECT_EQ(d.mesajlar.back(), "Açı ya da X Y yazın (ör. 135 ya da 100 50).");
    d._kose_koy(2, "inf");
    EXPECT_EQ(d.mesajlar.back(), "Açı ya da X Y yazın (ör. 135 ya da 100 50).");
    // A corner or a hole far beyond any sheet is refused with the limit, and nothing moves.
    const Nokta_listesi once = d.noktalar;
    for (const char* uzak : {"1e308 1e308", "100000.5 10"}) {
        d._kose_koy(2, uzak);
        EXPECT_EQ(d.mesajlar.back(), OLCU_SINIRI_HATASI) << uzak;
    }
    // The limit itself is allowed: 100000 passes where 100000.5 did not.
    d._kose_koy(2, "100000 100");
    EXPECT_EQ(d.noktalar[2], (Nokta{100000, 100}));
    d.noktalar = once;
    d._delik_ekle("daire", {50, 50}, "1e308");
    EXPECT_EQ(d.mesajlar.back(), OLCU_SINIRI_HATASI);
    EXPECT_TRUE(d.delikler.empty());
    EXPECT_EQ(yazilan_kenar("1e306", std::nullopt, {0, 0}).hata, OLCU_SINIRI_HATASI);
    EskizDegerleri genis;
    genis.noktalar = {{0, 0}, {1e308, 0}, {1e308, 1e308}};
    // The geometry checks the limit again for values that did not come through the editor. A try
    // block is used because the text of the message counts, not just the type.
    try {
        ozel_geometri(genis);
        ADD_FAILURE() << "a sketch 1e308 mm wide was built";
    } catch (const DegerHatasi& e) {
        EXPECT_EQ(e.what(), OLCU_SINIRI_HATASI);
    }

    // A round hole needs one number, so the 5 is ignored and D becomes 10.
    d._delik_ekle("daire", {50, 50}, "10 5");
    d._delik_ekle("dikdortgen", {150, 50}, "60x20");
    d._delik_ekle("dikdortgen", {150, 50}, "60X20");
    EXPECT_EQ(d.mesajlar.back(), "Delik ölçüsünü sayı olarak yazın.");
    ASSERT_EQ(d.delikler.size(), 2u);
    EXPECT_EQ(d.delikler[0].D, 10);
    EXPECT_EQ(d.delikler[1].g, 60);
    EXPECT_EQ(d.delikler[1].h, 20);
    EXPECT_EQ(d.delikler[1].r, 0);
    // For a rectangle the order is x, y, g, h, r; D stays 0.
    d._delik_koy(1, "150 40 30 10 2");
    EXPECT_EQ(d.delikler[1], (EskizDeligi{"dikdortgen", 150, 40, 0, 30, 10, 2}));
    d._delik_koy(0, "1 2");
    EXPECT_EQ(d.mesajlar.back(), "Delik değerlerini sayı olarak yazın.");
    // An endless diameter refuses the entry, and the hole keeps its old D.
    d._delik_koy(0, "1 2 inf");
    EXPECT_EQ(d.delikler[0].D, 10);
}
