// Shared by the standard-part window tests: an owner window, real pointer and
// key events on canvas coordinates, typing into the focused widget, and
// running steps inside a modal window's wait.
#pragma once

#include "dialogs/gui_ortak.h"
#include "parts/dxf_parca.h"

#include <cmath>
#include <functional>
#include <string>

namespace velmorak::standard_parts::test {

class PencereTest : public dialogs::test::DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        y->cagir("toplevel", ".ana");
        y->cagir("wm", "geometry", ".ana", "300x200+20+20");
    }
    void TearDown() override {
        if (y && y->var_mi(".ana")) y->cagir("destroy", ".ana");
        DiyalogTest::TearDown();
    }
    std::string metin(const std::string& w) { return y->cagir(w, "cget", "-text").metin(); }
    bool gorunur(const std::string& w) {
        return bekle([&] { return y->var_mi(w) && y->cagir("winfo", "viewable", w).mantik(); });
    }
    void olay(const std::string& w, const char* tur, Nokta p, int durum = 0) {
        y->cagir("event", "generate", w, tur, "-x", static_cast<int>(std::lround(p.x)), "-y",
                 static_cast<int>(std::lround(p.y)), "-state", durum);
    }
    // One key to the focused widget.
    void tus(const std::string& w, const std::string& keysym) {
        y->cagir("event", "generate", w, "<KeyPress>", "-keysym", keysym);
    }
    // Types `s` into `w` and presses Return. A widget without the focus gets
    // it first (pending events run then, so give it before pointer moves).
    void yaz(const std::string& w, const std::string& s) {
        if (y->cagir("focus").metin() != w) {
            y->cagir("focus", "-force", w);
            y->cagir("update");
        }
        for (char c : s)
            tus(w, c == ' '   ? std::string("space")
                   : c == '<' ? std::string("less")
                   : c == '-' ? std::string("minus")
                              : std::string(1, c));
        tus(w, "Return");
    }
    // Runs `is` on the newest window under ".ana" once the modal wait runs;
    // a stuck window is closed.
    void pencerede(std::function<void(const std::string&)> is) {
        is_ = std::move(is);
        zaman_ = y->sonra(0, [this] {
            const auto c = y->cagir("winfo", "children", ".ana").metinler();
            if (!c.empty()) is_(c.back());
        });
        guvenlik_ = y->sonra(8000, [this] {
            for (const auto& c : y->cagir("winfo", "children", ".ana").metinler()) y->cagir("destroy", c);
        });
    }

private:
    std::function<void(const std::string&)> is_;
    tk::Zamanlayici zaman_, guvenlik_;
};

}  // namespace velmorak::standard_parts::test
