// Shared by the standard-part window tests: an owner window, real pointer and
// key events on canvas coordinates, typing into the focused widget, and
// running steps inside a modal window's wait.
#pragma once

#include "dialogs/gui_ortak.h"
#include "parts/dxf_parca.h"
#include "standard_parts/ozel_cizim.h"
#include "ortak/bekleme.h"
#include "ortak/pencere_kosucusu.h"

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
        // A loaded shared display can take a while to map a window.
        return y->bekle([&] { return y->var_mi(w) && y->cagir("winfo", "viewable", w).mantik(); },
                        velmorak::test::BEKLEME);
    }
    void olay(const std::string& w, const char* tur, Nokta p, int durum = 0) {
        y->cagir("event", "generate", w, tur, "-x", static_cast<int>(std::lround(p.x)), "-y",
                 static_cast<int>(std::lround(p.y)), "-state", durum);
    }
    // Moves the pointer over the sketch canvas to `p`. Under the window's
    // input grab Tk hands a generated motion to the grab window unless the
    // real pointer has entered the canvas, which on a display shared with
    // other tests cannot be relied on; the grab (checked elsewhere) is let go
    // for the pointer steps.
    void hareket(OzelCizim& e, Nokta p) {
        if (const std::string g = y->cagir("grab", "current").metin(); !g.empty()) {
            y->cagir("grab", "release", g);
            y->cagir("update");
        }
        olay(e.tuval, "<Motion>", p);
    }
    // Gives `w` the keyboard focus and waits until the display agrees: a key
    // is delivered to the focus window, and on a display shared with other
    // tests the focus may be elsewhere. No event runs after the check, so
    // the keys that follow at once reach `w`.
    bool odakla(const std::string& w) {
        return bekle([&] {
            y->cagir("focus", "-force", w);
            return y->cagir("focus").metin() == w;
        });
    }
    // One key press on `w`, with the modifier state `durum`.
    void tus(const std::string& w, const std::string& keysym, int durum = 0) {
        EXPECT_TRUE(odakla(w)) << w;
        y->cagir("event", "generate", w, "<KeyPress>", "-keysym", keysym, "-state", durum);
    }
    // Types `s` into `w` and presses Return.
    void yaz(const std::string& w, const std::string& s) {
        for (char c : s)
            tus(w, c == ' '   ? std::string("space")
                   : c == '<' ? std::string("less")
                   : c == '-' ? std::string("minus")
                              : std::string(1, c));
        tus(w, "Return");
    }
    // Runs `is` on the newest window under ".ana" once the modal wait runs;
    // an exception from it, or the window still open after 8 s (then
    // closed), fails the test.
    void pencerede(std::function<void(const std::string&)> is) {
        kosucu_.baslat(*y, ".ana", [this] {
            const auto c = y->cagir("winfo", "children", ".ana").metinler();
            return c.empty() ? std::string() : c.back();
        }, std::move(is));
    }

private:
    velmorak::test::PencereKosucusu kosucu_;
};

}  // namespace velmorak::standard_parts::test
