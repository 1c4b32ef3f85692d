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

}  // namespace
}  // namespace velmorak::arka
