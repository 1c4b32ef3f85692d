// Shared by the Tk tests: a fresh interpreter per test, skipped without a
// display, with the error handler and translator restored afterwards.
#pragma once

#include "core/dil.h"
#include "tk/tk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace velmorak::tk::test {

class TkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        y = std::make_unique<Yorumlayici>();
    }
    void TearDown() override {
        y.reset();
        hata_isleyici_kur({});
        t_kur({});
    }
    bool komut_var(const std::string& ad) {
        return !y->cagir("info", "commands", ad).liste().empty();
    }
    std::unique_ptr<Yorumlayici> y;
};

}  // namespace velmorak::tk::test
