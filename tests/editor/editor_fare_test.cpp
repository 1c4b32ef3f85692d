// Pointer questions of the drawing editor without a window: a table of
// pointer positions against a small drawing, the view transform, grips,
// box selection and the number texts.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/editor_fare.h"
#include "editor/editor_penceresi.h"
#include "editor_fikstur.h"

namespace velmorak {
namespace {

using editor_test::cizgi;
using editor_test::daire;
using editor_test::kare;

// Scale 2 px/mm, origin at canvas (100, 500): mm (x, y) is canvas
// (100 + 2x, 500 - 2y). Snap radius 10 px = 5 mm, pick 7 px = 3.5 mm.
Gorunum gorunum() { return Gorunum{2.0, 100.0, 500.0}; }

struct Cizim_fx {
    EOge_listesi o;
    Cizim_fx() {
        o.push_back(cizgi(0, 0, 100, 0));                                        // 0: two-point line
        o.push_back(kare(200, 0, 240, 40));                                       // 1: rectangle
        Nokta_listesi c;  // 2: a circle of 72 chords
        for (int i = 0; i < 72; ++i) c.push_back({100 + 20 * std::cos(i * M_PI / 36), 100 + 20 * std::sin(i * M_PI / 36)});
        o.push_back(EOge(c, true));
        o.push_back(EOge({{0, 50}, {30, 60}, {60, 50}}, false));                  // 3: open polyline
        o.push_back(EOge({}, false));                                             // 4: a line without points
        o.push_back(cizgi(0, 200, 50, 200, "arka"));                              // 5: background line
        o.push_back(cizgi(0, 203, 50, 203));                                      // 6: parallel above it
    }
    Nokta s(double x, double y) const { return gorunum().ekran({x, y}); }
};

TEST(EditorFare, SnapTable) {
    Cizim_fx f;
    const Gorunum g = gorunum();
    struct Durum {
        Nokta mm;  // pointer in mm
        std::optional<Nokta> nokta;
        const char* tur;
    };
    const Durum tablo[] = {
        {{1, 1}, Nokta{0, 0}, "uç"},               // near the first end
        {{99, -2}, Nokta{100, 0}, "uç"},           // near the last end
        {{50, 1}, Nokta{50, 0}, "orta"},           // midpoint of a two-point line
        {{30, 58}, std::nullopt, ""},              // middle of a 3-point polyline: no midpoint
        {{59, 51}, Nokta{60, 50}, "uç"},           // its end
        {{238, 38}, Nokta{240, 40}, "köşe"},       // rectangle corner
        {{220, 20}, std::nullopt, ""},             // rectangle middle: no centre for 4 points
        {{101, 99}, Nokta{100, 100}, "merkez"},    // circle centre (too many points for corners)
        {{120, 100}, std::nullopt, ""},            // on the circle itself: no corner candidates
        {{0, 0.5}, Nokta{0, 0}, "uç"},             // the empty line at the origin offers nothing else
        {{1, 201}, Nokta{0, 200}, "uç"},           // background lines still attract snaps
        {{106, 0}, std::nullopt, ""},              // 6 mm away: beyond 10 px
    };
    for (const Durum& d : tablo) {
        const Nokta s = f.s(d.mm.x, d.mm.y);
        const auto y = yakala(f.o, g, s.x, s.y);
        if (!d.nokta) {
            EXPECT_FALSE(y) << d.mm.x << "," << d.mm.y << " -> " << (y ? y->tur : "");
            continue;
        }
        ASSERT_TRUE(y) << d.mm.x << "," << d.mm.y;
        EXPECT_NEAR(y->nokta.x, d.nokta->x, 1e-6) << d.mm.x << "," << d.mm.y;
        EXPECT_NEAR(y->nokta.y, d.nokta->y, 1e-6) << d.mm.x << "," << d.mm.y;
        EXPECT_EQ(y->tur, d.tur) << d.mm.x << "," << d.mm.y;
    }
    // A line without points alone offers nothing (it does not snap to the origin).
    EOge_listesi bos;
    bos.push_back(EOge({}, false));
    const Nokta s0 = f.s(0, 0);
    EXPECT_FALSE(yakala(bos, g, s0.x, s0.y));
    // Leaving lines out: the rectangle's corner is gone.
    const Nokta sk = f.s(238, 38);
    EXPECT_FALSE(yakala(f.o, g, sk.x, sk.y, {f.o[1].id}));
    // An end beats the midpoint at equal distance; the first end beats the last.
    EOge_listesi kisa;
    kisa.push_back(cizgi(0, 0, 4, 0));
    const Nokta sm = f.s(1, 0);
    auto y = yakala(kisa, g, sm.x, sm.y);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->tur, "uç");
    EXPECT_EQ(y->nokta, (Nokta{0, 0}));
}

TEST(EditorFare, PickTable) {
    Cizim_fx f;
    const Gorunum g = gorunum();
    struct Durum {
        Nokta mm;
        int indeks;  // -1: nothing
        bool arka_kilit;
    };
    const Durum tablo[] = {
        {{50, 3.5}, 0, false},     // exactly 7 px away: hit
        {{50, 3.6}, -1, false},    // a little further: none
        {{220, 41}, 1, false},     // rectangle edge
        {{120, 100}, 2, false},    // on the circle
        {{0, 0}, 0, false},        // the empty line is never picked
        {{25, 201.5}, 5, false},   // equal distance to both parallels: the earlier one
        {{25, 201.5}, 6, true},    // background locked: the other one
        {{25, 200}, 5, false},
    };
    for (const Durum& d : tablo) {
        const Nokta s = f.s(d.mm.x, d.mm.y);
        const auto h = isabet(f.o, g, s.x, s.y, ISABET_PX, d.arka_kilit);
        if (d.indeks < 0) {
            EXPECT_FALSE(h) << d.mm.x << "," << d.mm.y;
        } else {
            ASSERT_TRUE(h) << d.mm.x << "," << d.mm.y;
            EXPECT_EQ(h->indeks, static_cast<std::size_t>(d.indeks)) << d.mm.x << "," << d.mm.y;
        }
    }
}

TEST(EditorFare, PointLockAndDefinitionHit) {
    Cizim_fx f;
    const Gorunum g = gorunum();
    // Shift locks to a horizontal step on equal offsets, after snapping.
    const Nokta s = f.s(310, 10);
    EXPECT_EQ(nokta_al(f.o, g, s.x, s.y, true, {{300, 0}}), (Nokta{310, 0}));
    const Nokta s2 = f.s(302, 10);
    EXPECT_EQ(nokta_al(f.o, g, s2.x, s2.y, true, {{300, 0}}), (Nokta{300, 10}));
    const Nokta s3 = f.s(239, 39);
    EXPECT_EQ(nokta_al(f.o, g, s3.x, s3.y, true, {}), (Nokta{240, 40}));

    auto parca = _parca_olustur("p", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{{40, 40}, {60, 40}, {60, 60}, {40, 60}}});
    std::vector<Tanim> t(2);
    t[0].parca = parca;
    t[0].konum = {0, 0};
    t[1].parca = _parca_olustur("q", {{45, 45}, {55, 45}, {55, 55}, {45, 55}}, {});
    t[1].konum = {45, 45};
    auto sx = [&](double x, double y) { return tanim_isabet(t, g, f.s(x, y).x, f.s(x, y).y); };
    EXPECT_EQ(sx(10, 10), 0u);
    EXPECT_EQ(sx(50, 50), 1u);  // in the first one's hole and the second's outline
    EXPECT_FALSE(sx(42, 42));   // in the hole only
    EXPECT_FALSE(sx(200, 200));
}

TEST(EditorFare, ViewFitZoomGrid) {
    Gorunum g;
    g.sigdir(tum_kutu({}), 1000, 700);
    EXPECT_NEAR(g.olcek, 1.84, 1e-12);
    EXPECT_NEAR(g.ox, 40.0, 1e-9);
    EXPECT_NEAR(g.oy, 626.0, 1e-9);
    g.sigdir(tum_kutu({}), 1, 1);
    EXPECT_NEAR(g.olcek, 0.24, 1e-12);
    EXPECT_NEAR(g.oy, 136.0, 1e-9);
    g.sigdir({10, 10, 10, 10}, 1000, 700);
    EXPECT_NEAR(g.olcek, 620.0, 1e-9);
    EXPECT_NEAR(g.ox, -5700.0, 1e-6);
    EXPECT_NEAR(g.oy, 6550.0, 1e-6);
    // Zoom keeps the point under the pointer and the limits.
    Gorunum z{2.0, 100, 300};
    const Nokta once = z.dunya(321, 123);
    z.yakinlas(321, 123, 1.25);
    EXPECT_NEAR(z.dunya(321, 123).x, once.x, 1e-9);
    EXPECT_NEAR(z.dunya(321, 123).y, once.y, 1e-9);
    Gorunum ust{2000.0, 0, 0};
    ust.yakinlas(5, 5, 1.25);
    EXPECT_EQ(ust.olcek, 2000.0);
    Gorunum alt{0.0001, 0, 0};
    alt.yakinlas(5, 5, 0.8);
    EXPECT_EQ(alt.olcek, 0.0001);
    EXPECT_EQ((Gorunum{2.0, 100, 300}.duz({{0, 0}, {10, 5}})), (std::vector<double>{100, 300, 120, 290}));
    struct A {
        double olcek, adim;
    };
    for (A a : {A{0.0001, 500000}, A{0.02, 2000}, A{0.5, 100}, A{0.8, 50}, A{1, 50}, A{2, 20}, A{2.5, 20}, A{4, 10},
                A{8, 5}, A{100, 0.5}, A{2000, 0.02}, A{0.41, 100}, A{0.39, 200}})
        EXPECT_NEAR((Gorunum{a.olcek, 0, 0}.izgara_adimi()), a.adim, a.adim * 1e-9) << a.olcek;
}

TEST(EditorFare, GripsJoinedEndsAndBoxes) {
    // Grip indices.
    EXPECT_EQ(kose_indeksleri(cizgi(0, 0, 1, 1)), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(kose_indeksleri(EOge({{0, 0}}, false)).empty());
    EXPECT_EQ(kose_indeksleri(kare(0, 0, 10, 10)), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(kose_indeksleri(daire(0, 0, 50)).empty());
    Nokta_listesi yay;
    for (int i = 0; i <= 30; ++i) yay.push_back({100 * std::cos(i * 3 * M_PI / 180), 100 * std::sin(i * 3 * M_PI / 180)});
    EXPECT_EQ(kose_indeksleri(EOge(yay, false)), (std::vector<std::size_t>{0, 30}));

    // Two open lines joined at (10, 0) and a closed square touching it: the
    // grip moves the joined end, not the square.
    EOge_listesi o;
    o.push_back(cizgi(0, 0, 10, 0));
    o.push_back(cizgi(10, 0, 10, 10));
    o.push_back(kare(10, 0, 20, -10));
    const Gorunum g = gorunum();
    Kimlikler secili{o[0].id};
    const Nokta s = g.ekran({10, 0});
    auto t = tutamak_isabet(o, secili, g, s.x + 3, s.y);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->indeks, 0u);
    EXPECT_EQ(t->nokta, 1u);
    const auto bagli = bagli_uclar(o, *t);
    ASSERT_EQ(bagli.size(), 1u);
    EXPECT_EQ(bagli[0].indeks, 1u);
    EXPECT_EQ(bagli[0].nokta, 0u);
    EXPECT_EQ(kose_tasi(o, *t, bagli, {12, 3}), (Kimlikler{o[0].id, o[1].id}));
    EXPECT_EQ(o[0].pts[1], (Nokta{12, 3}));
    EXPECT_EQ(o[1].pts[0], (Nokta{12, 3}));
    EXPECT_EQ(o[2].pts[0], (Nokta{10, 0}));

    // Window box (dragged right) takes lines wholly inside; crossing box
    // (dragged left) every line touching it.
    EOge_listesi b;
    b.push_back(kare(0, 0, 10, 10));
    b.push_back(cizgi(5, 5, 50, 5));
    b.push_back(kare(100, 100, 110, 110));
    b.push_back(cizgi(-5, 12, 30, 12));  // crosses the box without a point inside
    const Nokta a0 = g.ekran({-1, 15}), a1 = g.ekran({20, -1});
    EXPECT_EQ(kutu_secimi(b, g, a0.x, a0.y, a1.x, a1.y), (Kimlikler{b[0].id}));
    EXPECT_EQ(kutu_secimi(b, g, a1.x, a1.y, a0.x, a0.y), (Kimlikler{b[0].id, b[1].id, b[3].id}));
}

TEST(EditorFare, NumberTextsAndQuantities) {
    EXPECT_EQ(durum_sayisi(1234.567), "1.234,57");
    EXPECT_EQ(durum_sayisi(-5), "-5,00");
    EXPECT_EQ(durum_sayisi(-0.001), "0,00");
    EXPECT_EQ(durum_sayisi(1234567.891), "1.234.567,89");
    EXPECT_EQ(konum_metni({1234.567, -5}), "1.234,57, -5,00");
    EXPECT_EQ(iki_ondalik(120), "120.00");
    EXPECT_EQ(iki_ondalik(NAN), "-");
    EOge_listesi o;
    o.push_back(EOge({{0, 0}, {120, 0}, {120, 45.5}}, false));
    o.push_back(EOge({{0, 0}, {0, 45.5}, {120, 45.5}}, false));
    EXPECT_EQ(durum_metni(o, {o[0].id, o[1].id}, 0, false),
              "2 grafiği seçin, boyutu:120.00 x 45.50 mm   Grafik toplam uzunluğu: 331.00 mm");
    EXPECT_EQ(durum_metni(o, {}, 3, false), "2 grafik   •   3 parça tanımlı");
    EXPECT_EQ(durum_metni(o, {}, 3, true), "2 grafik");
    // A typed quantity: cut toward zero, at least 1, a comma is the decimal
    // point; a text that is no finite number, or one that reads two ways
    // ("1,000": 1 or 1000), leaves the quantity alone.
    const std::pair<const char*, std::optional<int>> adetler[] = {
        {"2,5", 2},        {"3.99", 3},      {"0", 1},          {"-7", 1},        {"1e3", 1000},
        {"1,000", std::nullopt}, {" 12 ", 12},     {"250000", 250000}, {"0,4", 1},      {"1e9", EN_COK_ADET},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1.000,5", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt}, {"1e999", std::nullopt}};
    for (const auto& [metin, beklenen] : adetler) EXPECT_EQ(adet_oku(metin), beklenen) << metin;
}

// The problem list's order and the banner's text.
TEST(EditorFare, ProblemOrderAndBanner) {
    const std::vector<Sorun> s = {{"bilgi", "b", "b1"}, {"hata", "Parça yok", "h1"}, {"uyari", "u", "u1"},
                                  {"hata", "x", "h2"}};
    auto mesajlar = [](const std::vector<const Sorun*>& l) {
        std::vector<std::string> r;
        for (const Sorun* p : l) r.push_back(p->mesaj);
        return r;
    };
    EXPECT_EQ(mesajlar(sirali_sorunlar(s, false)), (std::vector<std::string>{"h1", "h2", "u1", "b1"}));
    EXPECT_EQ(mesajlar(sirali_sorunlar(s, true)), (std::vector<std::string>{"h2", "u1", "b1"}));

    Analiz hatali(nullptr, Json::object()), uyarili(nullptr, Json::object());
    hatali.sorunlar = {{"uyari", "u", "u"}, {"hata", "h", "h"}};
    uyarili.sorunlar = {{"uyari", "u", "u"}, {"bilgi", "b", "b"}};
    const std::string kirmizi = "yasadışı şekiller yuva için tanımlanamaz. lütfen sol taraftaki sorun açıklamasına göre değiştirin.";
    const std::string sari =
        "3 çizgi parça olarak tanımlanmadı — 'yeniden gruplandırma' (E) veya 'Bir parça olarak ayarlanmış' (W) ile tanımlayın.";
    struct Satir {
        const Analiz* an;
        bool parca;
        std::size_t tanimsiz;
        std::string metin;
    };
    for (const Satir& r : {Satir{&hatali, true, 3, "Konturları kapatın — açık dış hat ile kaydedilemez."},
                           Satir{&uyarili, true, 3, ""}, Satir{&hatali, false, 3, kirmizi}, Satir{&uyarili, false, 3, sari},
                           Satir{&uyarili, false, 0, ""}, Satir{nullptr, false, 3, sari}, Satir{nullptr, true, 3, ""}})
        EXPECT_EQ(afis_metni(r.an, r.parca, r.tanimsiz), r.metin) << r.parca << " " << r.tanimsiz;
}

// The part list's picture: the box centred, holes white again, y up.
TEST(EditorFare, PartPicture) {
    auto piksel = [](const std::vector<unsigned char>& v, int n, int x, int y) {
        const unsigned char* q = &v[(static_cast<std::size_t>(y) * n + x) * 4];
        return (q[0] << 16) | (q[1] << 8) | q[2];
    };
    constexpr int MAVI = 0x1565C0, BEYAZ = 0xFFFFFF;
    // 200 x 100 mm at 56 px: k = 0.25, the outline spans x 3..53, y 15.5..40.5.
    const ParcaRef p = _parca_olustur("a", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {{{80, 30}, {120, 30}, {120, 70}, {80, 70}}});
    const auto v = parca_resmi(*p, 56);
    ASSERT_EQ(v.size(), 56u * 56u * 4u);
    EXPECT_EQ(piksel(v, 56, 3, 16), MAVI);
    EXPECT_EQ(piksel(v, 56, 52, 39), MAVI);
    EXPECT_EQ(piksel(v, 56, 2, 28), BEYAZ);
    EXPECT_EQ(piksel(v, 56, 53, 28), BEYAZ);
    EXPECT_EQ(piksel(v, 56, 28, 14), BEYAZ);
    EXPECT_EQ(piksel(v, 56, 28, 41), BEYAZ);
    EXPECT_EQ(piksel(v, 56, 28, 28), BEYAZ);  // the hole
    EXPECT_EQ(piksel(v, 56, 10, 28), MAVI);
    // A triangle with its point at the top: the top rows are narrow.
    const ParcaRef u = _parca_olustur("u", {{0, 0}, {100, 0}, {50, 100}}, {});
    const auto w = parca_resmi(*u, 56);
    EXPECT_EQ(piksel(w, 56, 10, 50), MAVI);
    EXPECT_EQ(piksel(w, 56, 10, 6), BEYAZ);
}

}  // namespace
}  // namespace velmorak
