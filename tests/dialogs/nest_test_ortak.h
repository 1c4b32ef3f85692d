// Shared by the window tests of the nesting window's dialogs: an owner
// window ".ana", a modal dialog driven from a timer once it is open, typing
// into an entry key by key, and the state and text of a widget.
#pragma once

#include "gui_ortak.h"
#include "ortak/pencere_kosucusu.h"

#include <functional>
#include <string>

namespace velmorak::dialogs::test {

class NestDiyalogTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        y->cagir("toplevel", ".ana");
        y->cagir("wm", "geometry", ".ana", "900x700+20+20");
        y->cagir("update");
    }
    void TearDown() override {
        if (y && y->var_mi(".ana")) y->cagir("destroy", ".ana");
        DiyalogTest::TearDown();
    }
    // Runs `is` on the dialog once it is open; an exception from it, or the
    // dialog still open after 8 s (then closed), fails the test.
    void diyalogda(std::function<void(const std::string&)> is) {
        kosucu_.baslat(*y, ".ana", [this] {
            const std::string d = son_diyalog(*y, ".ana");
            if (!d.empty()) y->cagir("update");
            return d;
        }, std::move(is));
    }
    // Clears an entry and types `metin` into it key by key.
    void yaz(const std::string& giris, const std::string& metin) {
        y->cagir("focus", "-force", giris);
        y->cagir(giris, "delete", 0, "end");
        for (char c : metin) {
            std::string k(1, c);
            if (c == ',') k = "comma";
            else if (c == '.') k = "period";
            else if (c == '-') k = "minus";
            else if (c == ' ') k = "space";
            y->cagir("event", "generate", giris, "<KeyPress>", "-keysym", k, "-when", "now");
        }
    }
    void tus(const std::string& w, const std::string& k) {
        y->cagir("focus", "-force", w);
        y->cagir("event", "generate", w, "<KeyPress>", "-keysym", k, "-when", "now");
    }
    std::string durum(const std::string& w) { return y->cagir(w, "cget", "-state").metin(); }
    std::string deger(const std::string& w) { return y->cagir(w, "get").metin(); }
    bool isaretli(const std::string& w) {
        return y->cagir("set", y->cagir(w, "cget", "-variable").metin()).metin() ==
               y->cagir(w, "cget", "-onvalue").metin();
    }
    velmorak::test::PencereKosucusu kosucu_;
    tk::Zamanlayici ic_;
};

}  // namespace velmorak::dialogs::test
