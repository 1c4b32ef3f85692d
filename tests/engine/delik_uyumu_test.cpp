// Copies placed into holes of other copies: the hole fit of a thin,
// non-convex hole holds no position where the shape stands in the material
// beside the hole.
#include <gtest/gtest.h>

#include <string>

#include "engine/yerlestirme.h"

namespace velmorak {
namespace {

// Placement shapes (0.01 mm, gap already applied) of a 195.5 mm square form
// with a cross-shaped hole whose arms are 4.44 mm wide, and of a small
// rounded square of 9.15 x 10.15 mm: the small one fits nowhere in the hole.
const TamYol KARE{{0, 0}, {19550, 0}, {19550, 19550}, {0, 19550}};
const TamYol HAC{{9997, 9278},   {10046, 9434},  {10175, 9535},  {10272, 9553},  {14000, 9553},
                 {14000, 9997},  {10272, 9997},  {10116, 10046}, {10015, 10175}, {9997, 10272},
                 {9997, 14000},  {9553, 14000},  {9553, 10272},  {9504, 10116},  {9375, 10015},
                 {9278, 9997},   {5550, 9997},   {5550, 9553},   {9278, 9553},   {9434, 9504},
                 {9535, 9375},   {9553, 9278},   {9553, 5550},   {9997, 5550}};
const TamYol KUCUK{{131, 970}, {20, 836},  {0, 733},   {0, 282},   {49, 126},  {178, 25},
                   {270, 7},   {628, 0},   {785, 46},  {888, 173}, {908, 271}, {915, 727},
                   {869, 884}, {741, 987}, {647, 1006}, {289, 1015}};

TEST(DelikUyumu, InceHacDeligindeMalzemeyeYerYok) {
    for (double a : {0.0, 90.0})
        for (double b : {0.0, 90.0, 180.0, 270.0}) {
            const Sekil A(0, a, KARE, {HAC});
            const Sekil B(2, b, KUCUK, {});
            const TamYollar malzeme = _fark({A.dis}, A.delikler);
            const TamYollar uyum = NfpOnbellek::_delik_hesapla(A, B);
            EXPECT_TRUE(uyum.empty()) << "A " << a << "°, B " << b << "°";
            // Every vertex of the region would be a candidate position of B.
            for (const TamYol& yol : uyum)
                for (const TamNokta& p : yol)
                    EXPECT_LE(_kesisim_alani(malzeme, _kaydir({B.dis}, p.X, p.Y)), 1.0)
                        << "A " << a << "°, B " << b << "° at (" << p.X << ", " << p.Y << ")";
        }
}

}  // namespace
}  // namespace velmorak
