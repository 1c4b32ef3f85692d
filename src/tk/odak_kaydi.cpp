// The display's own record of the focused window cleared of an interpreter's
// windows as the interpreter goes. Tk 8.6 keeps one focused window per
// display, shared by every interpreter on it, and leaves it naming the main
// window of an interpreter deleted after the focus that window had taken from
// the pointer was given up (a fresh display, a window manager just started or
// gone): the next `focus -force` on that display, from any interpreter, reads
// the dead window's application from freed memory and writes through what it
// finds. Only a process that makes several interpreters one after another
// meets it (the window tests do).
#include "tk/ic.h"

#include <tk.h>

// Tk's private layout (tk8.6-dev ships it for this very release).
#include <tk-private/generic/tkInt.h>

#include <algorithm>

namespace velmorak::tk::detail {

GidenPencereler gidecek_pencereler(Tcl_Interp* in) {
    GidenPencereler g;
    auto* ana = reinterpret_cast<TkWindow*>(Tk_MainWindow(in));
    if (!ana) return g;
    g.ekran = ana->dispPtr;
    std::vector<TkWindow*> sira{ana};
    while (!sira.empty()) {
        TkWindow* w = sira.back();
        sira.pop_back();
        g.pencereler.push_back(w);
        for (TkWindow* c = w->childList; c; c = c->nextPtr) sira.push_back(c);
    }
    return g;
}

void odak_kaydindan_sil(const GidenPencereler& g) {
    auto* ekran = static_cast<TkDisplay*>(g.ekran);
    if (!ekran) return;
    // (Only the addresses are compared: the windows are freed.)
    auto giden = [&](const TkWindow* w) {
        return w && std::find(g.pencereler.begin(), g.pencereler.end(), w) != g.pencereler.end();
    };
    if (giden(ekran->focusPtr)) ekran->focusPtr = nullptr;
    if (giden(ekran->implicitWinPtr)) ekran->implicitWinPtr = nullptr;
}

}  // namespace velmorak::tk::detail
