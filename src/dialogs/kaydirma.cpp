// The scrolling page (see kaydirma.h).
#include "dialogs/kaydirma.h"

#include "core/errors.h"

#include <algorithm>

namespace velmorak::dialogs {

namespace {

constexpr const char* TUVAL = "kaydirma";  // the canvas, a child of the page
constexpr const char* CUBUK = "kcubuk";    // its scroll bar
constexpr const char* IC = "ic";           // the content frame, a child of the canvas

int tam(tk::Yorumlayici& y, std::string_view ne, const std::string& w) {
    return static_cast<int>(y.cagir("winfo", ne, w).tam());
}

// The content takes the canvas's width and at least its height; the bar
// stands only while the content is taller than the canvas.
void yerlestir(tk::Yorumlayici& y, const std::string& tuval, const std::string& cubuk, const std::string& ic) {
    if (!y.var_mi(tuval) || !y.var_mi(ic)) return;
    const int g = tam(y, "width", tuval), h = tam(y, "height", tuval), istek = tam(y, "reqheight", ic);
    if (g <= 1 || h <= 1) return;
    const int boy = std::max(h, istek);
    y.cagir(tuval, "itemconfigure", IC, "-width", g, "-height", boy);
    y.cagir(tuval, "configure", "-scrollregion", tk::liste(0, 0, g, boy));
    const bool gerek = istek > h;
    const bool gorunur = y.cagir("winfo", "manager", cubuk).metin() == "pack";
    if (gerek && !gorunur) {
        y.cagir("pack", cubuk, "-side", "right", "-fill", "y", "-before", tuval);
    } else if (!gerek && gorunur) {
        y.cagir("pack", "forget", cubuk);
        y.cagir(tuval, "yview", "moveto", 0);
    }
}

}  // namespace

std::string kaydirmali_alan(tk::Yorumlayici& y, const std::string& sayfa, int dolgu) {
    const std::string tuval = sayfa + "." + TUVAL, cubuk = sayfa + "." + CUBUK, ic = tuval + "." + IC;
    std::string zemin = y.cagir("ttk::style", "lookup", "TFrame", "-background").metin();
    if (zemin.empty()) zemin = y.cagir(sayfa, "cget", "-background").metin();
    y.cagir("canvas", tuval, "-highlightthickness", 0, "-borderwidth", 0, "-background",
            zemin);
    y.cagir("ttk::scrollbar", cubuk, "-orient", "vertical", "-command", tk::liste(tuval, "yview"));
    y.cagir(tuval, "configure", "-yscrollcommand", tk::liste(cubuk, "set"));
    y.cagir("pack", tuval, "-side", "left", "-fill", "both", "-expand", 1);
    y.cagir("ttk::frame", ic, "-padding", dolgu);
    y.cagir(tuval, "create", "window", 0, 0, "-window", ic, "-anchor", "nw", "-tags", IC);
    // The canvas asks for the content's own size, so that a window with
    // room lays out as without the area.
    y.bagla(ic, "<Configure>", [&y, tuval, cubuk, ic](tk::Olay&) {
        if (!y.var_mi(tuval)) return;
        const int g = tam(y, "reqwidth", ic), h = tam(y, "reqheight", ic);
        if (y.cagir(tuval, "cget", "-width").tam() != g) y.cagir(tuval, "configure", "-width", g);
        if (y.cagir(tuval, "cget", "-height").tam() != h) y.cagir(tuval, "configure", "-height", h);
        yerlestir(y, tuval, cubuk, ic);
    });
    y.bagla(tuval, "<Configure>", [&y, tuval, cubuk, ic](tk::Olay&) { yerlestir(y, tuval, cubuk, ic); });
    y.tekerlek_kaydet(tuval);
    return ic;
}

void gorunur_kaydir(tk::Yorumlayici& y, const std::string& w) {
    try {
        if (w.empty() || !y.var_mi(w)) return;
        // The nearest area holding w: a canvas named so with the content frame.
        std::string ic = w;
        const std::string son = std::string(".") + TUVAL + "." + IC;
        while (ic.size() > 1) {
            const std::size_t n = ic.rfind(son);
            if (n != std::string::npos && n + son.size() == ic.size()) break;
            ic = y.cagir("winfo", "parent", ic).metin();
        }
        if (ic.size() <= 1) return;
        const std::string tuval = y.cagir("winfo", "parent", ic).metin();
        if (y.cagir("winfo", "class", tuval).metin() != "Canvas") return;
        const double boy = static_cast<double>(std::max(1, tam(y, "height", ic)));
        const int h = tam(y, "height", tuval);
        const int ust = tam(y, "rooty", w) - tam(y, "rooty", ic), yuk = tam(y, "height", w);
        const int bas = static_cast<int>(y.cagir(tuval, "canvasy", 0).ondalik());
        int yeni = bas;
        if (ust < bas || yuk > h) yeni = ust;
        else if (ust + yuk > bas + h) yeni = ust + yuk - h;
        if (yeni != bas) y.cagir(tuval, "yview", "moveto", std::max(0, yeni) / boy);
    } catch (const TkHatasi&) {
    }
}

void odak_gorunur_kalsin(tk::Yorumlayici& y, const std::string& pen) {
    y.bagla(
        pen, "<FocusIn>",
        [&y](tk::Olay& o) {
            if (o.widget.find(std::string(".") + TUVAL + "." + IC) != std::string::npos) gorunur_kaydir(y, o.widget);
        },
        true);
}

}  // namespace velmorak::dialogs
