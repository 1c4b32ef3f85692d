// The keyboard kept in sight: a widget that takes the focus inside a pane
// that scrolls (a frame held in a canvas with a vertical scroll command) is
// scrolled into view, in every window, whoever builds the pane.
#include "tk/tk.h"

#include "tk/hata.h"
#include "tk/yorumlayici.h"

#include <algorithm>

namespace velmorak::tk {

namespace {

int tam(Yorumlayici& y, std::string_view ne, const std::string& w) {
    return static_cast<int>(y.cagir("winfo", ne, w).tam());
}

// The canvas item that holds the window `w`, or "" when none does.
std::string ogesi(Yorumlayici& y, const std::string& tuval, const std::string& w) {
    for (const std::string& o : y.cagir(tuval, "find", "all").metinler())
        if (y.cagir(tuval, "type", o).metin() == "window" && y.cagir(tuval, "itemcget", o, "-window").metin() == w)
            return o;
    return "";
}

}  // namespace

void gorunur_kaydir(Yorumlayici& y, const std::string& w) {
    try {
        if (w.empty() || !y.var_mi(w)) return;
        std::string a = w;
        for (int adim = 0; adim < 64; ++adim) {
            if (y.cagir("winfo", "toplevel", a).metin() == a) return;
            const std::string ust = y.cagir("winfo", "parent", a).metin();
            if (ust.empty()) return;
            if (y.cagir("winfo", "manager", a).metin() == "canvas" &&
                y.cagir("winfo", "class", ust).metin() == "Canvas" &&
                !y.cagir(ust, "cget", "-yscrollcommand").metin().empty()) {
                const std::string o = ogesi(y, ust, a);
                const auto bolge = y.cagir(ust, "cget", "-scrollregion").metinler();
                const auto kutu = o.empty() ? std::vector<std::string>{} : y.cagir(ust, "bbox", o).metinler();
                const int h = tam(y, "height", ust);
                if (bolge.size() == 4 && kutu.size() == 4 && h > 1) {
                    const double y1 = std::stod(bolge[1]), y2 = std::stod(bolge[3]);
                    if (y2 - y1 > h) {
                        // Where `w` stands in the canvas: the item's top and its
                        // place inside the item (both known while it is out of
                        // sight and unmapped).
                        const int ust_kenar = std::stoi(kutu[1]) + tam(y, "rooty", w) - tam(y, "rooty", a);
                        const int boy = tam(y, "height", w);
                        // (the pane's whole content taking the focus has no part to show)
                        if (a == w && boy > h) {
                            a = ust;
                            continue;
                        }
                        const double bas = y.cagir(ust, "canvasy", 0).ondalik();
                        double yeni = bas;
                        if (ust_kenar < bas || boy > h) yeni = ust_kenar;
                        else if (ust_kenar + boy > bas + h) yeni = ust_kenar + boy - h;
                        if (yeni != bas) y.cagir(ust, "yview", "moveto", std::max(0.0, yeni - y1) / (y2 - y1));
                    }
                }
            }
            a = ust;
        }
    } catch (const std::exception&) {
    }
}

namespace detail {

void odak_kaydirma_kur(Yorumlayici& y) {
    Yorumlayici* yp = &y;
    y.bagla(
        "all", "<FocusIn>",
        [yp](Olay& o) {
            // (the focus's own arrival, not its passing through the parents)
            if (!o.widget.empty()) gorunur_kaydir(*yp, o.widget);
        },
        true);
}

}  // namespace detail

}  // namespace velmorak::tk
