// Linked into every test program: before the program ends, the background
// threads its tests left running (a file still being read after its window
// was cancelled) end, so none reads a static the program is destroying.
#include "core/arka_is.h"

#include <gtest/gtest.h>

namespace {

class ArkaIslerBitsin : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_TRUE(velmorak::arka::bitmesini_bekle(std::chrono::seconds(60)))
            << velmorak::arka::calisan() << " arka plan işi 60 s içinde bitmedi";
    }
};

[[maybe_unused]] const ::testing::Environment* const kayit =
    ::testing::AddGlobalTestEnvironment(new ArkaIslerBitsin);

}  // namespace
