// Where popups and dialogs go on the screen: the work area of the monitor
// under a point, a popup kept inside it (the keypad under its box), a dialog
// centred over its owner, and a hint window kept inside the program window.
// The rules are pure functions; the Tk calls gather their inputs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmorak::tk {
class Yorumlayici;
}

namespace velmorak::dialogs {

// A monitor's area without the task bar: left, top, right, bottom; right and
// bottom exclusive.
struct CalismaAlani {
    int sol = 0, ust = 0, sag = 0, alt = 0;
    bool operator==(const CalismaAlani&) const = default;
};

struct Nokta {
    int x = 0, y = 0;
    bool operator==(const Nokta&) const = default;
};

// A popup of size g x h wanted at (x, y) under a widget whose top edge is
// ust_y: above the widget when it would pass the bottom of the area, at the
// area's bottom (or top) when it fits neither way, pulled inside sideways.
Nokta sigdir_hesapla(const CalismaAlani& alan, int g, int h, int x, int y, std::optional<int> ust_y);

// A dialog g x h over an owner window at (ux, uy) of size uw x uh: centred
// horizontally, a third of the free height down (floored), its top kept in
// the area and its bottom 40 pixels above the area's bottom when it fits.
Nokta diyalog_konumu(int ux, int uy, int uw, int uh, int g, int h, const std::optional<CalismaAlani>& alan);

// A hint window g x h near the screen point (fx, fy) inside the program
// window (px, py, pw, ph): 12 right and 18 below the point, clamped sideways
// when the program window is wide enough, above the point when it would pass
// the program window's bottom.
Nokta ipucu_konumu(int fx, int fy, int g, int h, std::optional<CalismaAlani> program);

// --- Tk (main thread) --------------------------------------------------------

// The work area of the monitor under the screen point, or none when it is not
// known (callers fall back to the whole screen).
std::optional<CalismaAlani> ekran_calisma_alani(tk::Yorumlayici& y, int x, int yy);

// Moves the built popup `pen` to (x, yy) kept inside the work area (or the
// whole screen when none is known).
void ekrana_sigdir(tk::Yorumlayici& y, std::string_view pen, int x, int yy, std::optional<int> ust_y);

// Gives the toplevel `pen` the size g x h and the least size min_g x min_h,
// each kept inside the work area of its screen (less room for the window
// frame), so a design size never puts a window's edges off a small screen.
void boyut_ver(tk::Yorumlayici& y, std::string_view pen, int g, int h, int min_g = 0, int min_h = 0);

// The place of a window g x h (already fitted to the area) over its owner
// at (ux, uy) of size uw x uh, as diyalog_konumu, kept inside the area
// sideways; without an owner on the screen (uw or uh under 2) the middle of
// the area.
Nokta sigdirip_ortala_hesapla(const CalismaAlani& alan, int ux, int uy, int uw, int uh, int g, int h);

// boyut_ver for a dialog taller than small screens hold: the size kept
// inside the work area of its owner's screen, the window placed over its
// owner `ust` inside that area, and left there when it is first shown (not
// grown to what its content asks for).
void ortalayarak_boyut_ver(tk::Yorumlayici& y, std::string_view pen, std::string_view ust, int g, int h,
                           int min_g = 0, int min_h = 0);

// The same for a large window that comes back at the size and place the user
// last left it at, remembered under its window name `ad`. The memory is the
// program's (set with hatirlanan_boyutu_kur); without it, boyut_ver.
using HatirlananBoyut = std::function<void(tk::Yorumlayici&, const std::string& pen, const std::string& ad, int g,
                                           int h, int min_g, int min_h)>;
void hatirlanan_boyutu_kur(HatirlananBoyut fn);
void boyut_ver(tk::Yorumlayici& y, const std::string& pen, const std::string& ad, int g, int h, int min_g, int min_h);

// Places the hint window `p` (content packed) near (fx, fy) inside the
// program window of `w`, above other windows, and raises it.
void ipucu_yerlestir(tk::Yorumlayici& y, std::string_view p, std::string_view w, int fx, int fy);

}  // namespace velmorak::dialogs
