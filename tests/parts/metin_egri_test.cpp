// Text to outline items.
#include <gtest/gtest.h>

#include <algorithm>

#include "parts/cizim_oku.h"
#include "dxf_fikstur.h"

namespace velmorak {
namespace {

using namespace fikstur;

// Turns text written to a small DXF file and read back into outline items, then checks their
// shape, layer, position and scale. Each test passes the Cizim from oku to _metin_ogeleri and
// inspects the returned list, so both reading and conversion are exercised.
class MetinEgriTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a missing renderer shows as a
        // skip, not a failure.
        if (!dxf::metin_cizici_var()) GTEST_SKIP() << "metin çizici yok";
    }
    GeciciKlasor klasor;
    // insunits is the DXF unit code: 4 means millimetres, 1 means inches.
    Cizim oku(const std::vector<Gruplar>& varliklar, int insunits = 4) {
        return cizim_oku(klasor.yaz("m.dxf", dxf_metni(varliklar, insunits)));
    }
};

TEST_F(MetinEgriTest, HarfKonturlari) {
    EXPECT_TRUE(_metin_ogeleri(oku({cizgi(0, 0, 1, 0)}), "__METIN__").empty());

    const Cizim c = oku({yazi(10, 20, "O")});
    const Oge_listesi o = _metin_ogeleri(c, "__METIN__");
    ASSERT_EQ(o.size(), 2u);  // outer and inner contour of the letter
    for (const auto& oge : o) {
        EXPECT_TRUE(oge->kapali);
        EXPECT_TRUE(oge->sentetik);
        EXPECT_EQ(oge->varlik, nullptr);
        EXPECT_EQ(oge->katman, "__METIN__");
        // The closing edge is implied by kapali, so the first point must not be repeated at the
        // end.
        EXPECT_NE(oge->pts.front(), oge->pts.back());
        for (const auto& p : oge->pts) {
            EXPECT_GT(p.x, 9.0);
            EXPECT_LT(p.x, 13.5);
            EXPECT_GT(p.y, 19.0);
            EXPECT_LT(p.y, 23.5);
        }
    }
    // The drawing itself is not changed.
    EXPECT_TRUE(c.ogeler.empty());
}

TEST_F(MetinEgriTest, BirimVeReddedilenMetin) {
    const Oge_listesi mm = _metin_ogeleri(oku({yazi(1, 1, "I")}), "M");
    const Oge_listesi inc = _metin_ogeleri(oku({yazi(1, 1, "I")}, 1), "M");
    ASSERT_FALSE(mm.empty());
    ASSERT_EQ(mm.size(), inc.size());
    // Insertion point and letter shape scale together: an x of 1 inch must come out as 25.4 mm.
    EXPECT_NEAR(inc[0]->pts[0].x, mm[0]->pts[0].x * 25.4, 1e-9);
    EXPECT_NEAR(inc[0]->pts[0].y, mm[0]->pts[0].y * 25.4, 1e-9);

    // An entity the renderer rejects gives nothing; the others still convert.
    const Cizim c = oku({cizgi(0, 0, 1, 0), yazi(0, 0, "I")});
    // The line's entity goes first, so a conversion that stopped at the rejected entity would lose
    // the text after it and fail the count.
    std::vector<VarlikRef> metinler{c.ogeler[0]->varlik};
    metinler.insert(metinler.end(), c.metinler.begin(), c.metinler.end());
    const Cizim karisik(c.yol, c.doc, c.ogeler, c.yok_sayilan, c.birim, metinler);
    EXPECT_EQ(_metin_ogeleri(karisik, "M").size(), mm.size());
}

}  // namespace
}  // namespace velmorak
