// The Tk side of window placement: bindings, the program screen and the
// first-map placement of each top-level window.
#include "system/pencere_konum.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "tk/tk.h"

namespace velmorak::pencere_konum {

namespace {

// Main thread only, like every Tk call.
std::optional<Alan> g_son_alan;
std::set<std::string, std::less<>> g_tamam;  // windows already handled (`_konum_tamam`)

bool gorunur(tk::Yorumlayici& y, std::string_view w) { return y.cagir("winfo", "viewable", w).mantik(); }

std::string ust_widget(std::string_view w) {
    if (w == "." || w.empty()) return {};
    auto p = w.rfind('.');
    return p == 0 ? std::string(".") : std::string(w.substr(0, p));
}

std::string ust_pencere(tk::Yorumlayici& y, std::string_view w) {
    return y.cagir("winfo", "toplevel", w).metin();
}

// The nearest visible top-level window above `w`, or "".
std::string gorunur_ust(tk::Yorumlayici& y, std::string_view w) {
    try {
        std::string widget = ust_widget(w);
        while (!widget.empty()) {
            std::string top = ust_pencere(y, widget);
            if (top != w && gorunur(y, top)) return top;
            widget = ust_widget(top);
        }
    } catch (...) {
    }
    return {};
}

// The topmost visible top-level window of the parent chain, or "".
std::string en_ust(tk::Yorumlayici& y, std::string_view w) {
    std::string son;
    std::string simdiki(w);
    for (int i = 0; i < 64; ++i) {
        std::string u = gorunur_ust(y, simdiki);
        if (u.empty()) break;
        son = u;
        simdiki = u;
    }
    return son;
}

Boyut istenen(tk::Yorumlayici& y, std::string_view w) {
    return {static_cast<int>(y.cagir("winfo", "reqwidth", w).tam()),
            static_cast<int>(y.cagir("winfo", "reqheight", w).tam())};
}

bool buyuk_mu(tk::Yorumlayici& y, std::string_view w) {
    try {
        return y.cagir("wm", "attributes", w, "-zoomed").mantik();
    } catch (...) {
        return false;
    }
}

// How far a window stands inside the frame a window manager put around it
// (its border and title bar; none on a bare display): `wm geometry` places
// the frame while the rule works on the window's inside. An answer that does
// not look like a frame (the manager moved the window and Tk was not told)
// counts as none.
std::pair<int, int> cerceve_payi(tk::Yorumlayici& y, const std::string& w) {
    int gx = 0, gy = 0;
    char isx = 0, isy = 0;
    const std::string g = y.cagir("wm", "geometry", w).metin();
    if (std::sscanf(g.c_str(), "%*dx%*d%c%d%c%d", &isx, &gx, &isy, &gy) != 4 || isx != '+' || isy != '+') return {0, 0};
    const int dx = static_cast<int>(y.cagir("winfo", "rootx", w).tam()) - gx;
    const int dy = static_cast<int>(y.cagir("winfo", "rooty", w).tam()) - gy;
    if (dx < 0 || dx > 50 || dy < 0 || dy > 100) return {0, 0};
    return {dx, dy};
}

void uygula(tk::Yorumlayici& y, const std::string& w, const std::optional<Geometri>& g) {
    tk::koruyarak("pencere yerleştirme", [&] {
        try {
            if (!y.var_mi(w)) return;
            if (g) {
                bool buyuk = buyuk_mu(y, w);
                if (buyuk) y.cagir("wm", "attributes", w, "-zoomed", 0);
                // The frame goes where the window's inside is to stand less
                // the frame's share, so that a window as tall as the program's
                // screen keeps its bottom on the screen under a window manager.
                const auto [dx, dy] = cerceve_payi(y, w);
                y.cagir("wm", "geometry", w,
                        std::to_string(g->genislik) + "x" + std::to_string(g->yukseklik) + "+" +
                            std::to_string(g->x - dx) + "+" + std::to_string(g->y - dy));
                if (buyuk)
                    y.sonra(50, [&y, w] {
                         try {
                             if (y.var_mi(w)) tk::maximize(y, w);
                         } catch (...) {
                         }
                     }).birak();
            }
            std::string odak = y.cagir("focus").metin();
            if (odak.empty() || ust_pencere(y, odak) != w) y.cagir("focus", w);
        } catch (...) {
        }
    });
}

}  // namespace

std::optional<Alan> son_alan() { return g_son_alan; }

Alan alan(tk::Yorumlayici& y, std::string_view w) {
    return {static_cast<int>(y.cagir("winfo", "rootx", w).tam()), static_cast<int>(y.cagir("winfo", "rooty", w).tam()),
            static_cast<int>(y.cagir("winfo", "width", w).tam()), static_cast<int>(y.cagir("winfo", "height", w).tam())};
}

void hatirla(tk::Yorumlayici& y, std::string_view w) {
    try {
        if (y.var_mi(w) && gorunur(y, w) && y.cagir("winfo", "width", w).tam() > 50) g_son_alan = alan(y, w);
    } catch (...) {
    }
}

void ana_pencere_yap(tk::Yorumlayici& y, std::string_view pencere) {
    std::string w(pencere);
    y.sonra(1500, [&y, w] {
         try {
             if (!y.var_mi(w)) return;
             y.bagla(
                 w, "<Configure>",
                 [&y, w](tk::Olay& o) {
                     if (o.widget == w) hatirla(y, w);
                 },
                 true);
         } catch (...) {
         }
     }).birak();
}

void konum_tamam(std::string_view pencere) { g_tamam.emplace(pencere); }

void yerlestir(tk::Yorumlayici& y, std::string_view pencere) {
    const std::string w(pencere);
    try {
        if (!y.var_mi(w) || g_tamam.count(w) != 0) return;
        g_tamam.insert(w);  // from here on the window is never handled again
        if (y.cagir("wm", "overrideredirect", w).mantik()) return;

        bool gecici = !y.cagir("wm", "transient", w).metin().empty();
        if (!gecici) {
            std::string ust = ust_widget(w);
            if (ust.empty()) return;
            std::string top = ust_pencere(y, ust);
            if (top.empty()) return;
            if (top != "." && gorunur(y, top)) {
                gecici = true;
            } else {
                if (gorunur(y, top)) hatirla(y, top);
                std::optional<Alan> ekran = g_son_alan;
                if (!ekran) return;
                y.guncelle_bosta();
                auto g = hesapla(alan(y, w), istenen(y, w), *ekran, *ekran);
                y.bosta([&y, w, g] { uygula(y, w, g); }).birak();
                return;
            }
        }
        std::string ust = gorunur_ust(y, w);
        if (ust.empty()) return;
        std::string ekran = en_ust(y, w);
        if (ekran.empty()) ekran = ust;
        y.guncelle_bosta();
        auto g = hesapla(alan(y, w), istenen(y, w), alan(y, ust), alan(y, ekran));
        y.bosta([&y, w, g] { uygula(y, w, g); }).birak();
    } catch (...) {
        // a toolkit error ends the handling quietly; the window stays where it came up
    }
}

void kur(tk::Yorumlayici& y) {
    y.bagla(
        ".", "<Configure>",
        [&y](tk::Olay& o) {
            if (o.widget == ".") hatirla(y, ".");
        },
        true);
    y.bagla(
        ".", "<Map>",
        [&y](tk::Olay& o) {
            if (o.widget == ".") y.sonra(300, [&y] { hatirla(y, "."); }).birak();
        },
        true);
    y.bagla(
        "Toplevel", "<Map>", [&y](tk::Olay& o) { yerlestir(y, o.widget); }, true);
    // A destroyed window's path may be used again by a new window: forget the mark.
    y.bagla(
        "Toplevel", "<Destroy>", [](tk::Olay& o) { g_tamam.erase(o.widget); }, true);
}

}  // namespace velmorak::pencere_konum
