// Sizing the program's large windows to the screen: a design size scaled by
// K and fitted into the monitor's work area (the bottom buttons never under
// a panel), a size remembered by window name in "pencere_boyutlari.json",
// the zoomed toggle, and full screen on F11 / Escape. Used by the import
// review window, the drawing editor, the machine-style import window and
// the nest task window. The arithmetic is window-free and tested alone.
#pragma once

#include "tk/tk.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmorak::inceleme {

// Pixels kept free above a fitted window for its title bar.
inline constexpr int _BASLIK = tk::BASLIK_PAYI;

// A work area: x, y, width, height in screen pixels.
using Alan = platform::Dikdortgen;

// The fitting arithmetic (tk's, shared with the drawing editor).
using tk::Sigdirma;
using tk::sigdirma_hesapla;

// A remembered entry: width, height, x, y.
using Boyut_kaydi = std::array<int, 4>;
// Is the entry still usable in this work area (size inside it, corner at
// least 100 pixels from its right and bottom edges)?
bool kayit_uygun_mu(const Boyut_kaydi& k, const Alan& alan);
// A usable entry moved, size kept, so that the whole window with its title
// bar lies in the work area.
Boyut_kaydi alana_tasi(const Boyut_kaydi& k, const Alan& alan);
// Width, height, x and y of Tk's "WxH+X+Y" (`wm geometry`; "+-8" is x = −8);
// none for any other text, a place from the right or bottom edge among them.
std::optional<Boyut_kaydi> geometri_oku(std::string_view g);

// The sizes file in the program folder; none when the folder is unknown.
std::optional<std::filesystem::path> _boyut_dosyasi();
// The entry under `ad`; none when the file is missing, not JSON, not an
// object, or the entry is not a list of exactly four whole numbers that fit
// an int.
std::optional<Boyut_kaydi> boyut_kaydi_oku(const std::filesystem::path& dosya, std::string_view ad);
// Sets the entry under `ad`, keeping every other member, and writes the file
// atomically (temporary file, fsync, rename). A file that is not a JSON
// object is moved aside to "<name>.bozuk" first (false when that fails); a
// write failure throws DosyaHatasi.
bool boyut_kaydi_yaz(const std::filesystem::path& dosya, std::string_view ad, const Boyut_kaydi& k);

// K of the nesting windows (the screen scale), 1.0 when it cannot be had.
double _olcek(tk::Yorumlayici& y);
// The work area of the monitor of `p` (or of its owner's toplevel when that
// is shown).
Alan calisma_alani(tk::Yorumlayici& y, const std::string& p);
// Fits the toplevel `p`: minimum size and geometry.
void ekrana_sigdir(tk::Yorumlayici& y, const std::string& p, double w, double h, double mw, double mh);
// Sizes `p` from a design size at 100 % (times its own K), takes back the
// size remembered under `ad` when it still fits, and saves the size when
// `p` is destroyed in the normal state.
void pencere_boyutla(tk::Yorumlayici& y, const std::string& p, const std::string& ad, int w, int h, int mw, int mh);
// Toggles between zoomed and the former size (full screen left first).
void ekrani_kapla(tk::Yorumlayici& y, const std::string& p);

// The zoom at start (at once, after 60 and after 300 ms) and the F11 and
// Escape keys of one window. The timers are the owner's, so that they never
// outlive it.
class Tam_ekran {
public:
    Tam_ekran() = default;
    Tam_ekran(tk::Yorumlayici& y, const std::string& p, bool buyut = true);
    void iptal();

private:
    tk::Zamanlayici z60_, z300_;
};

}  // namespace velmorak::inceleme
