// The preview's arithmetic: zoom steps, fit to width, page places, the page
// under view and the bounded store of rendered pages.
#include "quote/onizleme_duzeni.h"

#include <gtest/gtest.h>

#include <string>

namespace velmorak {
namespace {

TEST(OnizlemeDuzeni, ZoomAdimlariVeSigdirma) {
    struct Durum {
        double olcek;
        int yon;
        // No value means there is no further step that way, as at 2.0 going up or 0.5 going down.
        std::optional<double> beklenen;
    };
    // A scale between steps moves to the nearest step in the given direction: 1.1 goes to 1.25 or
    // 1.0. One within a tiny distance of a step counts as on it, so 1.0000005 goes down to 0.75,
    // not to 1.0.
    for (const Durum& d : {Durum{1.0, 1, 1.25}, Durum{1.0, -1, 0.75}, Durum{2.0, 1, std::nullopt},
                           Durum{0.5, -1, std::nullopt}, Durum{1.1, 1, 1.25}, Durum{1.1, -1, 1.0},
                           Durum{0.3, 1, 0.5}, Durum{0.3, -1, std::nullopt}, Durum{3.0, -1, 2.0},
                           Durum{1.0000005, 1, 1.25}, Durum{1.0000005, -1, 0.75}}) {
        SCOPED_TRACE(d.olcek);
        EXPECT_EQ(zoom_adimi(d.olcek, d.yon), d.beklenen);
    }
    const std::vector<std::pair<double, double>> a4 = {{595, 842}, {595, 842}};
    // 400 less 48 px of margin leaves 352; 595 points are 793.3 px at 96 dpi, so the scale is
    // about 0.44. The next two checks hit the limits 0.3 and 3.0.
    EXPECT_NEAR(sigdir_olcegi(400, a4), 352.0 / (595 * 96.0 / 72), 1e-12);
    EXPECT_EQ(sigdir_olcegi(100, a4), 0.3);
    EXPECT_EQ(sigdir_olcegi(10000, a4), 3.0);
    // No pages are fitted as if one were 595 points wide; the height plays no part.
    EXPECT_EQ(sigdir_olcegi(400, {}), sigdir_olcegi(400, {{595, 1}}));
}

TEST(OnizlemeDuzeni, SayfaYerleriVeGecerliSayfa) {
    const std::vector<std::pair<double, double>> sayfalar = {{595.5, 842}, {842, 595.5}};
    const SayfaDuzeni d = sayfa_duzeni(1000, sayfalar, 1.0);
    ASSERT_EQ(d.sayfalar.size(), 2u);
    // 595.5 × 96 / 72 = 794; the 842 points of the second page give 1122.67, rounded to 1123.
    EXPECT_EQ(d.sayfalar[0].w, 794);
    EXPECT_EQ(d.sayfalar[0].x, (1000 - 794) / 2);
    EXPECT_EQ(d.sayfalar[0].y, BOSLUK);
    EXPECT_EQ(d.sayfalar[1].w, 1123);
    EXPECT_EQ(d.sayfalar[1].x, BOSLUK);  // wider than the canvas
    EXPECT_EQ(d.sayfalar[1].y, BOSLUK + d.sayfalar[0].h + BOSLUK);
    EXPECT_EQ(d.bolge_genislik, 1123 + 2 * BOSLUK);
    EXPECT_EQ(d.bolge_yukseklik, d.sayfalar[1].y + d.sayfalar[1].h + BOSLUK);
    // Page numbers start at 1, also for an empty list.
    EXPECT_EQ(gecerli_sayfa(d.sayfalar, 0), 1);
    EXPECT_EQ(gecerli_sayfa(d.sayfalar, d.sayfalar[1].y), 2);
    EXPECT_EQ(gecerli_sayfa({}, 100), 1);
}

TEST(OnizlemeDuzeni, OnbellekSiniri) {
    SayfaOnbellegi<std::string> o(100);
    using O = SayfaOnbellegi<std::string>;
    EXPECT_TRUE(o.koy(O::anahtar(0, 1.0), "a", 40).empty());
    EXPECT_TRUE(o.koy(O::anahtar(1, 1.0), "b", 40).empty());
    ASSERT_NE(o.al(O::anahtar(0, 1.0)), nullptr);  // page 0 becomes the most recent
    const auto atilan = o.koy(O::anahtar(2, 1.0), "c", 40);
    ASSERT_EQ(atilan.size(), 1u);
    EXPECT_EQ(atilan[0], O::anahtar(1, 1.0));
    // The third page made 120 bytes against a bound of 100; dropping page 1 leaves 80.
    EXPECT_EQ(o.bayt(), 80u);
    // A page larger than the bound still stays alone.
    EXPECT_EQ(o.koy(O::anahtar(0, 3.0), "dev", 500).size(), 2u);
    EXPECT_EQ(o.sayi(), 1u);
    EXPECT_EQ(*o.al(O::anahtar(0, 3.0)), "dev");
    // The key holds the scale too: page 0 is stored at 3.0, but its entry at 1.0 was dropped.
    EXPECT_EQ(o.al(O::anahtar(0, 1.0)), nullptr);
}

}  // namespace
}  // namespace velmorak
