// The placement rule of top-level windows (pure; the Tk side is in pencere_konum_tk.cpp).
#include "system/pencere_konum.h"

#include <algorithm>

namespace velmorak::pencere_konum {

namespace {

// Halving rounded towards minus infinity (-101 / 2 = -51).
long long yari_taban(long long fark) { return fark >= 0 ? fark / 2 : -((-fark + 1) / 2); }

}  // namespace

std::optional<Geometri> hesapla(const Alan& pencere, const Boyut& gereken, const Alan& ust, const Alan& ekran) {
    long long yg = std::min<long long>(std::max(pencere.genislik, gereken.genislik), std::max(ekran.genislik, 200));
    long long yh = std::min<long long>(std::max(pencere.yukseklik, gereken.yukseklik), std::max(ekran.yukseklik, 200));
    long long x = pencere.x;
    long long y = pencere.y;
    // The centre at the present corner with the new size, in halves kept exact (doubled).
    long long merkez_x2 = 2 * x + yg;
    long long merkez_y2 = 2 * y + yh;
    bool icinde = 2LL * ust.x <= merkez_x2 && merkez_x2 <= 2LL * (ust.x + ust.genislik) && 2LL * ust.y <= merkez_y2 &&
                  merkez_y2 <= 2LL * (ust.y + ust.yukseklik);
    if (!icinde) {
        x = ust.x + yari_taban(ust.genislik - yg);
        y = ust.y + yari_taban(ust.yukseklik - yh);
    }
    // The outer bound last: a window larger than the area lines up with its right and bottom edges.
    x = std::min<long long>(std::max<long long>(x, ekran.x), ekran.x + ekran.genislik - yg);
    y = std::min<long long>(std::max<long long>(y, ekran.y), ekran.y + ekran.yukseklik - yh);
    if (yg == pencere.genislik && yh == pencere.yukseklik && x == pencere.x && y == pencere.y) return std::nullopt;
    return Geometri{static_cast<int>(yg), static_cast<int>(yh), static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace velmorak::pencere_konum
