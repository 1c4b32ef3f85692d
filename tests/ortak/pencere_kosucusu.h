// The runner of a window test's body: the body runs from a timer on the
// window a modal wait shows, and a time-out closes a window left open so
// that the wait ends. An exception from the body fails the test (and closes
// the windows under the owner, so the wait ends at once), and so does the
// time-out: neither reaches the program's handler of callbacks, which would
// only print it and let the test pass.
#pragma once

#include "tk/tk.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace velmorak::test {

// Destroys every window under `ust`.
inline void pencereleri_kapat(tk::Yorumlayici& y, const std::string& ust) {
    if (!y.var_mi(ust)) return;
    for (const auto& c : y.cagir("winfo", "children", ust).metinler())
        if (y.var_mi(c)) y.cagir("destroy", c);
}

// Runs a window test's body where the event loop calls it: an exception
// fails the test with its message and closes the windows under `ust`.
inline void govdeyi_calistir(tk::Yorumlayici& y, const std::string& ust, const std::function<void()>& govde) {
    try {
        govde();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the window test's body threw: " << e.what();
        pencereleri_kapat(y, ust);
    } catch (...) {
        ADD_FAILURE() << "the window test's body threw";
        pencereleri_kapat(y, ust);
    }
}

// A guard of `ms` milliseconds: when `acik` says a window of the test is
// still open then, the test fails and `kapat` closes it (so that the wait
// on it ends).
inline tk::Zamanlayici pencere_bekcisi(tk::Yorumlayici& y, int ms, std::function<bool()> acik,
                                       std::function<void()> kapat) {
    return y.sonra(ms, [ms, acik = std::move(acik), kapat = std::move(kapat)] {
        if (!acik()) return;
        ADD_FAILURE() << "a window was still open after " << ms << " ms (closed by the test's guard)";
        kapat();
    });
}
// The same over the windows under `ust`: any still open fails the test.
inline tk::Zamanlayici pencere_bekcisi(tk::Yorumlayici& y, const std::string& ust, int ms) {
    return pencere_bekcisi(
        y, ms, [&y, ust] { return y.var_mi(ust) && !y.cagir("winfo", "children", ust).metinler().empty(); },
        [&y, ust] { pencereleri_kapat(y, ust); });
}

// The two together: `is` runs once on the window `bul` finds under `ust`
// when the timer first runs; the guard fails the test when that window (or,
// where none was found, any window under `ust`) is still open after `ms`.
class PencereKosucusu {
public:
    void baslat(tk::Yorumlayici& y, const std::string& ust, std::function<std::string()> bul,
                std::function<void(const std::string&)> is, int ms = 8000) {
        auto acilan = std::make_shared<std::string>();
        auto govde = std::make_shared<std::function<void(const std::string&)>>(std::move(is));
        zaman_ = y.sonra(0, [&y, ust, bul = std::move(bul), govde, acilan] {
            const std::string d = bul();
            if (d.empty()) return;
            *acilan = d;
            // The body may arm the runner again for a window it opens, which
            // drops this callback: what it runs with is its own.
            auto g = govde;
            const std::string sahip = ust;
            tk::Yorumlayici& yy = y;
            govdeyi_calistir(yy, sahip, [g, d] { (*g)(d); });
        });
        bekci_ = pencere_bekcisi(
            y, ms,
            [&y, ust, acilan] {
                if (!acilan->empty()) return y.var_mi(*acilan);
                return y.var_mi(ust) && !y.cagir("winfo", "children", ust).metinler().empty();
            },
            [&y, ust] { pencereleri_kapat(y, ust); });
    }

private:
    tk::Zamanlayici zaman_, bekci_;
};

}  // namespace velmorak::test
