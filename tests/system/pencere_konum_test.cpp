#include <gtest/gtest.h>

#include "system/pencere_konum.h"

namespace velmorak::pencere_konum {
namespace {

TEST(PencereKonum, Ornekler) {
    struct Durum {
        Alan pencere;
        Boyut gereken;
        Alan ust, ekran;
        std::optional<Geometri> beklenen;
    };
    const Alan ikinci{1920, 0, 1920, 1040};
    const Alan ana{0, 0, 1920, 1040};
    const std::vector<Durum> durumlar = {
        // grown and centred over the parent on a second monitor
        {{0, 0, 470, 640}, {520, 700}, ikinci, ikinci, Geometri{520, 700, 2620, 170}},
        // never shrinks; already in place
        {{100, 100, 400, 300}, {380, 280}, ana, ana, std::nullopt},
        // only the width grows, the corner stays
        {{100, 100, 400, 300}, {450, 280}, ana, ana, Geometri{450, 300, 100, 100}},
        // centre below the parent: centred
        {{1700, 900, 400, 300}, {400, 300}, ana, ana, Geometri{400, 300, 760, 370}},
        // narrowed to the area
        {{0, 0, 2500, 300}, {100, 100}, ana, ana, Geometri{1920, 300, 0, 0}},
        // a centre exactly on the parent's right edge is inside
        {{1720, 0, 400, 300}, {400, 300}, ana, {0, 0, 2200, 1040}, std::nullopt},
        // an area below 200 pixels: the window may reach 200 and hangs out left and up
        {{10, 10, 300, 300}, {300, 300}, {0, 0, 150, 120}, {0, 0, 150, 120}, Geometri{200, 200, -50, -80}},
        // halving rounds towards minus infinity: (-101) / 2 = -51
        {{5000, 5000, 301, 301}, {301, 301}, {0, 0, 200, 200}, {-1000, -1000, 4000, 4000}, Geometri{301, 301, -51, -51}},
    };
    for (std::size_t i = 0; i < durumlar.size(); ++i) {
        const Durum& d = durumlar[i];
        EXPECT_EQ(hesapla(d.pencere, d.gereken, d.ust, d.ekran), d.beklenen) << "case " << i;
    }
}

}  // namespace
}  // namespace velmorak::pencere_konum
