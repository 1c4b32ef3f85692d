// Placement of top-level windows the first time they are shown: the pure
// rule here; the Tk hooks that apply it are in pencere_konum_tk.h.
#pragma once

#include <optional>

namespace velmorak {

struct Alan {  // screen rectangle of a window's client area, root coordinates
    int x = 0, y = 0, genislik = 0, yukseklik = 0;
    bool operator==(const Alan&) const = default;
};

struct Boyut {
    int genislik = 0, yukseklik = 0;
};

struct Yerlesim {  // the geometry "%dx%d+%d+%d": size first, then position
    int genislik = 0, yukseklik = 0, x = 0, y = 0;
    bool operator==(const Yerlesim&) const = default;
};

// Grows `pencere` to what its content asks for (`gereken`) but not beyond
// the screen area `ekran` (whose limit is never below 200 pixels), centres
// it over `ust` when its centre lies outside that area, and pushes it into
// `ekran`. None when nothing changes.
std::optional<Yerlesim> hesapla(const Alan& pencere, const Boyut& gereken, const Alan& ust, const Alan& ekran);

}  // namespace velmorak
