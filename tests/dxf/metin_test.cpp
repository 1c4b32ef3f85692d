// Text outlines: glyph contours, height, placement, mirroring, MTEXT lines.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf/dxf.h"

using namespace velmorak;
using namespace velmorak::dxf;

namespace {

// The sides start inverted, so the first point added sets all four. A box that got no point stays
// inverted, with x0 above x1, and its width comes out hugely negative.
struct Kutu {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void ekle(const Vec3& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// Flattens each path to 0.001 and merges the points into one box, so it measures the drawn outline
// in world x and y and ignores z.
Kutu kutu(const std::vector<Yol>& yollar) {
    Kutu k;
    for (const Yol& y : yollar)
        for (const Vec3& p : duzlestir(y, 0.001)) k.ekle(p);
    return k;
}

Varlik metin(const std::string& s, double h, Vec3 p = {}) {
    Varlik v;
    v.tur = "TEXT";
    v.metin = s;
    v.metin_yuksekligi = h;
    v.p1 = p;
    return v;
}

}  // namespace

class DxfMetin : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and the test body does not run, so a machine without the
    // renderer reports skips and not failures.
    void SetUp() override {
        if (!metin_cizici_var()) GTEST_SKIP() << "FreeType/fontconfig or DejaVu Sans missing";
        belge = yeni_belge();
        belge.stiller.push_back({"SHX", "romans.shx", "", 0, 1, 0, 0, ""});
        belge.stiller.push_back({"ARIAL", "arial.ttf", "", 0, 1, 0, 0, ""});
        // The styles were pushed straight into the vector, so the indexes are built again after
        // them.
        belge.dizinleri_kur();
    }
    Belge belge;
};

TEST_F(DxfMetin, HarflerVeKonturlar) {
    // A capital O: one glyph, outer and inner contour, each closed.
    auto o = metin_yollari(belge, metin("O", 10));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_TRUE(o[0].alt_yollu());
    ASSERT_EQ(o[0].alt_yollar().size(), 2u);
    for (const Yol& a : o[0].alt_yollar()) {
        auto p = duzlestir(a, 0.01);
        EXPECT_NEAR(p.front().x, p.back().x, 1e-9);
        EXPECT_NEAR(p.front().y, p.back().y, 1e-9);
    }
    // Capitals as high as the text, standing on the baseline at the insertion point.
    for (const char* stil : {"Standard", "SHX", "ARIAL", "YOK"}) {
        // "YOK" is not among the styles added in SetUp, yet its H must come out at the same place
        // and height as the others.
        Varlik h = metin("H", 10, {100, 50, 0});
        h.stil = stil;
        Kutu k = kutu(metin_yollari(belge, h));
        EXPECT_NEAR(k.y0, 50, 0.05) << stil;
        EXPECT_NEAR(k.y1, 60, 0.3) << stil;
        EXPECT_GT(k.x0, 100) << stil;
        EXPECT_LT(k.x1, 110) << stil;
    }
    // A blank gives no path at all, while a zero height or an entity that is not text throws.
    EXPECT_TRUE(metin_yollari(belge, metin(" ", 10)).empty());
    EXPECT_THROW(metin_yollari(belge, metin("A", 0)), DegerHatasi);
    Varlik c;
    c.tur = "LINE";
    EXPECT_THROW(metin_yollari(belge, c), DegerHatasi);
}

TEST_F(DxfMetin, YerlestirmeVeAyna) {
    // Unrotated reference at the origin: the cases below compare with its outline width w and its
    // left edge duz.x0.
    Kutu duz = kutu(metin_yollari(belge, metin("AB", 10)));
    double w = duz.x1 - duz.x0;

    Varlik genis = metin("AB", 10);
    genis.genislik_carpani = 2;
    Kutu kg = kutu(metin_yollari(belge, genis));
    EXPECT_NEAR(kg.x1 - kg.x0, 2 * w, 0.05);

    Varlik don = metin("AB", 10, {5, 5, 0});
    don.donme = 90;
    Kutu kd = kutu(metin_yollari(belge, don));
    EXPECT_NEAR(kd.y1 - kd.y0, w, 0.05);
    EXPECT_LT(kd.x1, 5.01);  // turned left of the insertion point

    // Centred on the alignment point.
    Varlik orta = metin("AB", 10);
    orta.yatay_hiza = 1;
    // The insertion point stays at the origin, so a box centred near 50 shows that p2 places the
    // text.
    orta.p2 = {50, 0, 0};
    orta.p2_var = true;
    Kutu ko = kutu(metin_yollari(belge, orta));
    EXPECT_NEAR((ko.x0 + ko.x1) / 2, 50, 1.0);

    // Extrusion (0, 0, -1) mirrors x in the world; the backward flag as well.
    Varlik ayna = metin("AB", 10, {20, 0, 0});
    ayna.ekstruzyon = {0, 0, -1};
    Kutu ka = kutu(metin_yollari(belge, ayna));
    // The left edge at 20 + duz.x0 becomes the right edge after mirroring: with duz.x0 = 0.5, 20.5
    // turns into -20.5.
    EXPECT_NEAR(ka.x1, -20 - duz.x0, 0.01);
    EXPECT_NEAR(ka.x1 - ka.x0, w, 0.01);
    Varlik geri = metin("AB", 10);
    geri.uretim_bayraklari = 2;
    Kutu kr = kutu(metin_yollari(belge, geri));
    EXPECT_NEAR(kr.x1, -duz.x0, 0.01);
}

TEST_F(DxfMetin, MtextSatirlari) {
    Varlik m;
    m.tur = "MTEXT";
    m.metin = "{\\fArial|b0;A}\\PB\\P%%c";
    m.metin_yuksekligi = 10;
    m.p1 = {0, 100, 0};
    m.baglanti = 1;  // top left
    auto y = metin_yollari(belge, m);
    EXPECT_EQ(y.size(), 3u);  // A, B and the diameter sign; the codes draw nothing
    Kutu k = kutu(y);
    EXPECT_NEAR(k.y1, 100, 0.5);
    // Two line steps of 5/3 of the height lie between the first and third lines: 2 * 16.67 =
    // 33.33, so the lowest point must be below about 67.67.
    EXPECT_LT(k.y0, 100 - 2 * 10 * 5.0 / 3.0 + 1);

    // Words wrap at the reference column width given in group 41.
    Varlik s = m;
    s.metin = "AAA BBB CCC";
    Kutu tek = kutu(metin_yollari(belge, s));
    // For MTEXT this field holds the column width in drawing units, not a factor. Half the
    // single-line width fits one of the three words but not two.
    s.genislik_carpani = (tek.x1 - tek.x0) * 0.5;
    s.gruplar.push_back({41, "x"});
    Kutu sarili = kutu(metin_yollari(belge, s));
    EXPECT_LT(sarili.x1 - sarili.x0, (tek.x1 - tek.x0) * 0.5 + 0.01);
    EXPECT_GT(tek.y0 - sarili.y0, 10);  // more lines below
}

// A mirrored text rewritten to extrusion (0, 0, 1) keeps its letters in place.
TEST_F(DxfMetin, EkstruzyonDuzeltmeHarfleriKorur) {
    for (double donme : {0.0, 30.0}) {
        for (int yh : {0, 1}) {
            Varlik v = metin("Ag", 10, {20, 5, 0});
            v.ekstruzyon = {0, 0, -1};
            v.donme = donme;
            v.egiklik = 15;
            if (yh) {
                v.yatay_hiza = yh;
                v.p2 = {25, 5, 0};
                v.p2_var = true;
            }
            // Taken before the rewrite, because ekstruzyonu_duzelt changes v in place.
            auto once = metin_yollari(belge, v);
            ASSERT_TRUE(ekstruzyonu_duzelt(v));
            auto sonra = metin_yollari(belge, v);
            ASSERT_EQ(once.size(), sonra.size());
            for (std::size_t i = 0; i < once.size(); ++i) {
                auto a = duzlestir(once[i], 0.01), b = duzlestir(sonra[i], 0.01);
                // Points are compared pair by pair, so the rewrite must keep glyph order, contour
                // direction and point count, not just the overall box.
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t k = 0; k < a.size(); ++k) {
                    EXPECT_NEAR(a[k].x, b[k].x, 1e-9);
                    EXPECT_NEAR(a[k].y, b[k].y, 1e-9);
                }
            }
        }
    }
}
