/*
 * Drives the freeze watchdog with made-up times instead of a clock, so one test can play through
 * two freezes and their recoveries at once.
 */
#include <gtest/gtest.h>

#include "system/sistem_tk.h"

namespace velmorak {
namespace {

TEST(DonmaBekcisi, HerTakilmaBirCiftUyariVerir) {
    DonmaBekcisi b(1.0, 0.0);
    int yigin_sorulma = 0;
    auto yigin = [&] {
        ++yigin_sorulma;
        return std::string("  a\n  b\n");
    };
    EXPECT_EQ(b.gecis(0.5, yigin), std::nullopt);
    EXPECT_EQ(b.gecis(1.0, yigin), std::nullopt) << "a heartbeat exactly at the threshold is fresh";
    EXPECT_EQ(b.gecis(1.3, yigin), "ARAYÜZ TAKILDI (1.3 sn ve sürüyor). Ana iş parçacığı şurada:\n  a\n  b\n");
    EXPECT_EQ(b.gecis(2.8, yigin), std::nullopt) << "one warning however long it lasts";
    b.kalp(3.1);
    // The length runs from the last heartbeat before the freeze to the first one after it: 3.1 -
    // 0.0 here, 6.0 - 4.0 below.
    EXPECT_EQ(b.gecis(3.2, yigin), "Arayüz yeniden cevap veriyor (takılma ~3.1 sn).");
    EXPECT_EQ(b.gecis(3.4, yigin), std::nullopt);
    // The stack is fetched only for the warning itself.
    EXPECT_EQ(yigin_sorulma, 1);
    // A second freeze gives a second pair.
    b.kalp(4.0);
    ASSERT_TRUE(b.gecis(5.5, yigin).has_value());
    b.kalp(6.0);
    EXPECT_EQ(b.gecis(6.1, yigin), "Arayüz yeniden cevap veriyor (takılma ~2.0 sn).");
}

}  // namespace
}  // namespace velmorak
