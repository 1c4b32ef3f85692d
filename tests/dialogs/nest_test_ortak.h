// Shared by the window tests of the nesting window's dialogs: an owner
// window ".ana", a modal dialog driven from a timer once it is open, typing
// into an entry key by key, and the state and text of a widget.
#pragma once

#include "gui_ortak.h"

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
    // Runs `is` on the dialog once it is open; a stuck dialog is closed.
    void diyalogda(std::function<void(const std::string&)> is) {
        is_ = std::move(is);
        zaman_ = y->sonra(0, [this] {
            const std::string d = son_diyalog(*y, ".ana");
            if (d.empty()) return;
            y->cagir("update");
            is_(d);
        });
        guvenlik_ = y->sonra(8000, [this] {
            for (const auto& c : y->cagir("winfo", "children", ".ana").metinler()) y->cagir("destroy", c);
        });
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
    std::function<void(const std::string&)> is_;
    tk::Zamanlayici zaman_, guvenlik_, ic_;
};

}  // namespace velmorak::dialogs::test
