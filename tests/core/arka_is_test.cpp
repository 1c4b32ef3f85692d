#include "core/arka_is.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace velmorak::arka {
namespace {

using namespace std::chrono_literals;

TEST(ArkaIs, BekleyenIsinVeYakaladiklarininBitmesiniGorur) {
    ASSERT_TRUE(bitmesini_bekle(10s));
    std::atomic<bool> birak{false};
    auto iz = std::make_shared<int>(7);
    std::weak_ptr<int> izci = iz;
    baslat([&birak, iz = std::move(iz)] {
        while (!birak) std::this_thread::sleep_for(1ms);
    });
    baslat([] { throw std::runtime_error("yutulur"); });  // must not end the program
    EXPECT_FALSE(bitmesini_bekle(50ms));
    EXPECT_GE(calisan(), 1);
    birak = true;
    ASSERT_TRUE(bitmesini_bekle(10s));
    EXPECT_EQ(calisan(), 0);
    // What the work held is gone once the wait says so.
    EXPECT_TRUE(izci.expired());
}

// Work the exit does not wait for is counted before its thread exists and
// hands the count to it: the count never reads 0 beside a thread that has
// just started, and a count that was moved away is given back once.
TEST(ArkaIs, BirakilanIsParcacigindanOnceSayilir) {
    const int once = birakilan();
    std::atomic<bool> birak{false};
    std::thread t([sayim = Birakilan(), &birak] {
        while (!birak) std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(birakilan(), once + 1);  // before the thread has run a line
    birak = true;
    t.join();
    EXPECT_EQ(birakilan(), once);
    {
        Birakilan a;
        Birakilan b(std::move(a));
        EXPECT_EQ(birakilan(), once + 1);
    }
    EXPECT_EQ(birakilan(), once);
}

}  // namespace
}  // namespace velmorak::arka
