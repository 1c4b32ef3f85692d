// The one door to Tcl/Tk: include this header. Besides the interpreter owner
// (tk/yorumlayici.h), the error hook (tk/hata.h) and post_to_main
// (tk/ana_is.h) it holds the window helpers every window shares.
#pragma once

#include "tk/ana_is.h"
#include "tk/hata.h"
#include "tk/modal.h"
#include "tk/nesne.h"
#include "tk/yorumlayici.h"

#include "platform/pencere_resmi.h"

#include <string>
#include <string_view>

namespace velmorak::tk {

// The screen scale K: max(1, pixels per inch / 96), measured once per
// process on the first interpreter that asks (`winfo fpixels . 1i`). Sizes
// the design gives in pixels are multiplied by it.
double ekran_olcegi(Yorumlayici& y);

// The work area of the monitor that holds the middle of `pencere` (the
// screen less panels and docks, clipped to that monitor). Where the display
// tells nothing (bare X servers), the whole screen of the window.
platform::Dikdortgen calisma_alani(Yorumlayici& y, std::string_view pencere = ".");

// Pixels kept free above a fitted window for its title bar.
inline constexpr int BASLIK_PAYI = 40;

// Size, minimum size and place of a window fitted into a work area.
struct Sigdirma {
    int genislik = 0, yukseklik = 0;
    int min_genislik = 0, min_yukseklik = 0;
    int x = 0, y = 0;
    std::string geometri() const;  // "WxH+X+Y"
};
// A design size w × h with its minimum mw × mh (already multiplied by K;
// fractions are dropped) cut to the work area, centred across, a third of
// the free height above.
Sigdirma sigdirma_hesapla(const platform::Dikdortgen& alan, double w, double h, double mw, double mh);

// X11 Tk has no "zoomed" state; every window that opens maximised calls this.
void maximize(Yorumlayici& y, std::string_view toplevel);
// The program's look, given to every interpreter when it is made, so that
// the program, its window pictures and its window tests draw alike: Tk's
// scaling from the screen's resolution, Tk's own named fonts in "Segoe UI"
// (through the font table) at 9 points or more, and the themed widgets in
// the "clam" theme. Each step that Tk refuses is left out.
void program_gorunumu(Yorumlayici& y);

// Scrolls each pane that scrolls and holds `w` (a frame held in a canvas
// with a vertical scroll command) so that `w` is whole in view, or its top
// when it is taller than the pane. Every interpreter does so on its own for
// the widget the keyboard moves to (Tab, a click), in every window.
void gorunur_kaydir(Yorumlayici& y, const std::string& w);
namespace detail {
void odak_kaydirma_kur(Yorumlayici& y);
}

// The window's state as the window manager reports it: "zoomed" while X11
// keeps it maximised (`wm state` reads "normal" there; the state lives in
// `wm attributes -zoomed`), else what `wm state` says. A failing Tk call
// throws TkHatasi.
std::string pencere_durumu(Yorumlayici& y, std::string_view toplevel);

// Font families named by the Windows program mapped to installed ones
// ("Segoe UI" -> "DejaVu Sans", "Consolas" -> "DejaVu Sans Mono",
// "Arial" -> "Liberation Sans"); any other family comes back unchanged.
// Case is ignored, as Tk ignores it.
std::string yazi_tipi_esle(std::string_view aile);

// The program entry until the start-up code lands: the root window titled
// "VELMORAK" and the event loop until it is closed. Returns the exit code
// (0, or 1 when Tk cannot start).
int calistir_bos_pencere(const char* argv0);

}  // namespace velmorak::tk
