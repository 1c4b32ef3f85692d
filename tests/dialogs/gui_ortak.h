// Shared by the window tests of the dialogs: the Tk fixture, a message box
// answered the way a person does, and waiting on conditions with a bound.
#pragma once

#include "tk/tk_test_ortak.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace velmorak::dialogs::test {

using namespace std::chrono_literals;

class DiyalogTest : public tk::test::TkTest {
protected:
    // Answers the next error box under `ust` with OK and keeps its message.
    void mesaji_yanitla(const std::string& ust) {
        kutu_ = (ust == "." ? std::string() : ust) + ".__tk__messagebox";
        bekleyen_ = y->sonra(20, [this] { yokla(); });
    }
    std::vector<std::string> mesajlar;

    bool bekle(const std::function<bool()>& k) { return y->bekle(k, 3000ms); }

private:
    void yokla() {
        if (y->var_mi(kutu_) && y->cagir("winfo", "viewable", kutu_).mantik()) {
            mesajlar.push_back(y->cagir(kutu_ + ".msg", "cget", "-text").metin());
            y->cagir(kutu_ + ".ok", "invoke");
            return;
        }
        bekleyen_ = y->sonra(20, [this] { yokla(); });
    }
    std::string kutu_;
    tk::Zamanlayici bekleyen_;
};

}  // namespace velmorak::dialogs::test
