/*
 * Exercises the sketch data core on its own: outlines are built in memory, the solver, corner
 * mover, value reader and undo are called directly, and no window is opened. Most checks compare
 * the corner list, the lock set and the undo stack after a call. Edge i runs from corner i to
 * corner i+1 and the last edge returns to corner 0, so changing one edge forces others to take up
 * the difference.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "standard_parts/ozel_cizim_cekirdek.h"

namespace velmorak {
namespace {

OzelCizimCekirdek cizim(Nokta_listesi n, std::set<int> kilit = {}) {
    OzelCizimCekirdek c;
    c.noktalar = std::move(n);
    c.kilit = std::move(kilit);
    c.kapali = true;
    return c;
}

// ASSERT_EQ leaves only this helper, which keeps the loop from indexing past a shorter list; the
// calling test goes on.
void ayni(const Nokta_listesi& a, const Nokta_listesi& b, double tol = 1e-4) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tol) << i;
        EXPECT_NEAR(a[i].y, b[i].y, tol) << i;
    }
}

const Nokta_listesi KARE = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const Nokta_listesi EV = {{0, 0}, {100, 0}, {100, 100}, {50, 150}, {0, 100}};

TEST(OzelCizimCozucu, LockedEdgesKeepTheirVectors) {
    struct Vaka {
        const char* ad;
        Nokta_listesi n;
        std::set<int> kilit;
        int i;
        // The edge's new vector, not an end point: the closing edge of KARE, cut to half its
        // length, is {0, -50}.
        Nokta yeni;
        std::set<int> yonu_sabit;
        Nokta_listesi beklenen;
    };
    // With edge 2 locked, stretching edge 0 by 50 leaves -50 in x to absorb: edge 1 becomes (-50,
    // 100), or, if its direction is fixed, edge 3 becomes (-50, -100). In the house with edge 4
    // locked, edges 2 and 3 share the -50 in y, changing by (25, -25) and (-25, -25).
    const Vaka tablo[] = {
        {"parallel edge", KARE, {}, 0, {150, 0}, {}, {{0, 0}, {150, 0}, {150, 100}, {0, 100}}},
        {"one edge turns", KARE, {2}, 0, {150, 0}, {}, {{0, 0}, {150, 0}, {100, 100}, {0, 100}}},
        {"the other edge turns", KARE, {2}, 0, {150, 0}, {1}, {{0, 0}, {150, 0}, {150, 100}, {50, 100}}},
        {"parallel edge of a house", EV, {}, 1, {0, 150}, {}, {{0, 0}, {100, 0}, {100, 150}, {50, 200}, {0, 150}}},
        {"smaller change of two edges", EV, {4}, 1, {0, 150}, {}, {{0, 0}, {100, 0}, {100, 150}, {75, 175}, {0, 100}}},
        {"closing edge", KARE, {}, 3, {0, -50}, {}, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
    };
    for (const Vaka& v : tablo) {
        SCOPED_TRACE(v.ad);
        OzelCizimCekirdek c = cizim(v.n, v.kilit);
        EXPECT_EQ(c._coz(v.i, v.yeni, v.yonu_sabit), std::nullopt);
        ayni(c.noktalar, v.beklenen);
        EXPECT_EQ(c.noktalar[0], v.n[0]) << "the first corner never moves";
        EXPECT_EQ(c.geri.size(), 1u);
        EXPECT_EQ(c.kilit, v.kilit) << "the solver never locks";
    }
}

TEST(OzelCizimCozucu, RefusalsChangeNothing) {
    OzelCizimCekirdek c = cizim(KARE, {1, 2, 3});
    EXPECT_EQ(c._coz(0, {150, 0}), "Bütün kenarlar kilitli: önce bir kenarın kilidini açın (kenara sağ tık).");
    EXPECT_EQ(c.noktalar, KARE);
    EXPECT_TRUE(c.geri.empty());
    // A change below 1e-7 mm never fails on locks; it still takes a snapshot.
    EXPECT_EQ(c._coz(0, {100.00000001, 0}), std::nullopt);
    EXPECT_EQ(c.geri.size(), 1u);

    // The only way out turns edge 2 back through edge 3.
    OzelCizimCekirdek s = cizim(KARE, {0});
    // Corner 2 would land on (-100, 100); with corner 3 still at (0, 100), edge 1 would cross edge
    // 3 at (0, 50).
    EXPECT_EQ(s._coz(1, {-200, 100}), "Bu değişiklikle şekil kendini keser.");
    EXPECT_EQ(s.noktalar, KARE);
    EXPECT_TRUE(s.geri.empty());
    // An index that no longer exists does nothing.
    EXPECT_EQ(s._coz(9, {1, 1}), std::nullopt);
    EXPECT_EQ(s.noktalar, KARE);
}

TEST(OzelCizimCozucu, ChainsAndCornerMoves) {
    OzelCizimCekirdek c = cizim(KARE);
    EXPECT_EQ(c._zincir(1), (std::set<int>{1}));
    c.kilit = {0, 1};
    EXPECT_EQ(c._zincir(1), (std::set<int>{0, 1, 2}));
    c.kilit = {0, 1, 2, 3};
    EXPECT_EQ(c._zincir(2), (std::set<int>{0, 1, 2, 3}));
    // An open outline ignores its locks: all four are still set, yet corner 2 moves alone.
    c.kapali = false;
    EXPECT_EQ(c._zincir(2), (std::set<int>{2}));

    c = cizim(KARE, {1});
    const Nokta_listesi taban = c.noktalar;
    c._kose_tasi(1, {110.00004, 5}, &taban);
    const Nokta_listesi bir = c.noktalar;
    // The shift is taken from taban, so repeating a drag step must not add another 10 to x. The
    // coordinates come out rounded, 110.00004 as 110.
    c._kose_tasi(1, {110.00004, 5}, &taban);
    EXPECT_EQ(c.noktalar, bir);
    ayni(c.noktalar, {{0, 0}, {110, 5}, {110, 105}, {0, 100}}, 1e-12);
    const std::set<int> bos;
    // An empty set of corners to carry moves nothing, not even corner 0.
    c._kose_tasi(0, {-50, -50}, nullptr, &bos);
    EXPECT_EQ(c.noktalar, bir);
}

TEST(OzelCizimCozucu, ValuesAndUndo) {
    OzelCizimCekirdek c = cizim(KARE);
    c.kapali = false;
    EXPECT_THROW(c.degerler(), DegerHatasi);
    c.kapali = true;
    EXPECT_EQ(c.degerler().r, 0.0);
    c.r_metni = "2,5";
    EXPECT_EQ(c.degerler().r, 2.5);
    // The box is read as its preview reads it: a blank only between thousands.
    c.r_metni = "1 250,5";
    EXPECT_EQ(c.degerler().r, 1250.5);
    for (const char* k : {"abc", "   ", "nan", "1 5", "2,5a", "5 mm 2"}) {
        c.r_metni = k;
        try {
            c.degerler();
            // Reached only when the text was accepted without an exception.
            ADD_FAILURE() << k;
        } catch (const DegerHatasi& e) {
            EXPECT_STREQ(e.what(), "Köşe yarıçapı sayı olmalı.");
        }
    }
    c.r_metni = "";
    const EskizDegerleri d = c.degerler();
    c.noktalar[1].x = 999;
    EXPECT_EQ(d.noktalar, KARE) << "a record handed out does not follow later edits";

    for (int i = 0; i < 60; ++i) c._kaydet();
    EXPECT_EQ(c.geri.size(), OzelCizimCekirdek::AZAMI_GERI);
    c.noktalar = KARE;
    // The undo stack is already full here, so the solver's own snapshot must still get in for the
    // undo to restore KARE.
    c._coz(0, {150, 0});
    EXPECT_TRUE(c._geri_al_veri());
    EXPECT_EQ(c.noktalar, KARE);
}

}  // namespace
}  // namespace velmorak
