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

}  // namespace velmorak::dialogs
