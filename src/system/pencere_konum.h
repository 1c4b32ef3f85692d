// Placement of every top-level window the first time it is shown: it grows
// to what its content asks for, within the program's screen, and comes up
// over its parent (or over the remembered program screen). The rule is a
// pure function; the Tk hooks gather its inputs and apply its answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmorak::tk {
class Yorumlayici;
}

namespace velmorak::pencere_konum {

struct Alan {  // screen rectangle of a window's client area, root coordinates
    int x = 0, y = 0, genislik = 0, yukseklik = 0;
    bool operator==(const Alan&) const = default;
};

struct Boyut {
    int genislik = 0, yukseklik = 0;
};

struct Geometri {  // the geometry "%dx%d+%d+%d": size first, then position
    int genislik = 0, yukseklik = 0, x = 0, y = 0;
    bool operator==(const Geometri&) const = default;
};

// Grows `pencere` to what its content asks for (`gereken`) but not beyond
// the screen area `ekran` (whose limit is never below 200 pixels), centres
// it over `ust` when its centre lies outside that area, and pushes it into
// `ekran`. None when nothing changes.
std::optional<Geometri> hesapla(const Alan& pencere, const Boyut& gereken, const Alan& ust, const Alan& ekran);

// --- Tk hooks (main thread only; toolkit errors are swallowed) -------------

// Installs the bindings once on the root window: the root's <Configure> and
// <Map> remember the program screen, the class "Toplevel"'s <Map> places
// each window at its first showing.
void kur(tk::Yorumlayici& y);

// Remembers `pencere`'s rectangle as the program screen when it exists, is
// viewable and is more than 50 pixels wide.
void hatirla(tk::Yorumlayici& y, std::string_view pencere);

// A big window (a nesting window): 1500 ms later its moves and resizes keep
// the program screen up to date.
void ana_pencere_yap(tk::Yorumlayici& y, std::string_view pencere);

// Marks a window that places itself: it is never placed here. Call before
// it is first shown. (The mark goes with the window when it is destroyed.)
void konum_tamam(std::string_view pencere);

// The first-map handling of a top-level window (called by the binding).
void yerlestir(tk::Yorumlayici& y, std::string_view pencere);

// The remembered program screen, none before anything was remembered.
std::optional<Alan> son_alan();

// The rectangle of a window: root x, root y, width and height.
Alan alan(tk::Yorumlayici& y, std::string_view pencere);

}  // namespace velmorak::pencere_konum
