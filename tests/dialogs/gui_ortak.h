// Shared by the window tests of the dialogs: the Tk fixture, a message box
// answered the way a person does, and waiting on conditions with a bound.
#pragma once

#include "core/dil.h"

#include "core/errors.h"
#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"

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

    bool bekle(const std::function<bool()>& k) { return y->bekle(k, velmorak::test::BEKLEME); }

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

namespace velmorak::dialogs::test {

// Every descendant of `w`, depth first.
inline std::vector<std::string> torunlar(tk::Yorumlayici& y, const std::string& w) {
    std::vector<std::string> s;
    for (const auto& c : y.cagir("winfo", "children", w).metinler()) {
        s.push_back(c);
        auto alt = torunlar(y, c);
        s.insert(s.end(), alt.begin(), alt.end());
    }
    return s;
}

// The widget under `ust` whose -text is `metin` as the screen shows it
// ("" when none), in either language.
inline std::string metinli(tk::Yorumlayici& y, const std::string& ust, const std::string& metin) {
    const std::string gosterilen = velmorak::t(metin);
    for (const auto& w : torunlar(y, ust)) {
        try {
            const std::string m = y.cagir(w, "cget", "-text").metin();
            if (m == metin || m == gosterilen) return w;
        } catch (const velmorak::TkHatasi&) {
        }
    }
    return "";
}

// The input beside the label `etiket` as a person finds it: in the label's
// row of a grid, or after it in a packed row.
inline std::string alan_girisi(tk::Yorumlayici& y, const std::string& ust, const std::string& etiket) {
    const std::string l = metinli(y, ust, etiket);
    if (l.empty()) return "";
    const std::string p = y.cagir("winfo", "parent", l).metin();
    auto girdi = [&](const std::string& w) -> std::string {
        const std::string s = y.cagir("winfo", "class", w).metin();
        if (s == "SayiKutusu") return w + ".e";
        if (s == "TEntry" || s == "TCombobox" || s == "Entry") return w;
        return "";
    };
    if (y.cagir("winfo", "manager", l).metin() == "grid") {
        auto yer = y.cagir("grid", "info", l).metinler();
        std::string satir, sutun;
        for (std::size_t i = 0; i + 1 < yer.size(); i += 2) {
            if (yer[i] == "-row") satir = yer[i + 1];
            if (yer[i] == "-column") sutun = yer[i + 1];
        }
        for (const auto& w :
             y.cagir("grid", "slaves", p, "-row", satir, "-column", std::stoi(sutun) + 1).metinler())
            if (auto g = girdi(w); !g.empty()) return g;
        return "";
    }
    bool sonra = false;
    for (const auto& w : y.cagir("pack", "slaves", p).metinler()) {
        if (w == l) sonra = true;
        else if (sonra)
            if (auto g = girdi(w); !g.empty()) return g;
    }
    return "";
}

// Types `metin` into an entry in place of what it held.
inline void giris_yaz(tk::Yorumlayici& y, const std::string& giris, const std::string& metin) {
    y.cagir(giris, "delete", 0, "end");
    y.cagir(giris, "insert", 0, metin);
}

// The last dialog window opened under `ust`.
inline std::string son_diyalog(tk::Yorumlayici& y, const std::string& ust) {
    std::string son;
    for (const auto& c : y.cagir("winfo", "children", ust).metinler())
        if (c.find(".diyalog") != std::string::npos) son = c;
    return son;
}

}  // namespace velmorak::dialogs::test
