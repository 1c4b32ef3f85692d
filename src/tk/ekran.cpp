// The screen scale, the work area of a window's monitor and a window fitted into it.
#include "tk/tk.h"
#include "tk/ic.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

namespace velmorak::tk {

double ekran_olcegi(Yorumlayici& y) {
    // Measured once: windows built later must agree on their sizes even if
    // the display's resolution is changed while the program runs.
    static std::atomic<double> olcek{0.0};
    double k = olcek.load();
    if (k > 0) return k;
    const double dpi = y.cagir("winfo", "fpixels", ".", "1i").ondalik();
    k = std::max(1.0, dpi / 96.0);
    olcek.store(k);
    return k;
}

namespace {

// The work area of the window's monitor, asked through `cagir` (the
// translating call of a window or the door's own plain one).
template <class Cagir>
platform::Dikdortgen alan_bul(Cagir&& cagir, std::string_view pencere) {
    const int x = static_cast<int>(cagir("winfo", "rootx", pencere).tam() + cagir("winfo", "width", pencere).tam() / 2);
    const int yy = static_cast<int>(cagir("winfo", "rooty", pencere).tam() + cagir("winfo", "height", pencere).tam() / 2);
    const std::string ekran = cagir("winfo", "screen", pencere).metin();
    std::optional<platform::Dikdortgen> alan;
    try {
        alan = platform::calisma_alani(x, yy, ekran);
    } catch (const std::exception&) {
        // The display answers Tk but not a second connection: use the screen.
    }
    if (alan) return *alan;
    return platform::Dikdortgen{0, 0, static_cast<int>(cagir("winfo", "screenwidth", pencere).tam()),
                                static_cast<int>(cagir("winfo", "screenheight", pencere).tam())};
}

}  // namespace

platform::Dikdortgen calisma_alani(Yorumlayici& y, std::string_view pencere) {
    return alan_bul([&](const auto&... a) { return y.cagir(a...); }, pencere);
}

platform::Dikdortgen detail::calisma_alani(Cekirdek& c, std::string_view pencere) {
    return alan_bul([&](const auto&... a) { return c.ham_cagir(a...); }, pencere);
}

namespace {

int tamsayi(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

std::string Sigdirma::geometri() const {
    return std::to_string(genislik) + "x" + std::to_string(yukseklik) + "+" + std::to_string(x) + "+" +
           std::to_string(y);
}

Sigdirma sigdirma_hesapla(const platform::Dikdortgen& alan, double w, double h, double mw, double mh) {
    Sigdirma s;
    s.genislik = std::min(tamsayi(w), alan.genislik - 16);
    s.yukseklik = std::min(tamsayi(h), alan.yukseklik - BASLIK_PAYI);
    s.min_genislik = std::min(tamsayi(mw), s.genislik);
    s.min_yukseklik = std::min(tamsayi(mh), s.yukseklik);
    // Centred across; a third of the free height above, two thirds below.
    s.x = alan.x + std::max(0, (alan.genislik - s.genislik) / 2);
    s.y = alan.y + std::max(0, (alan.yukseklik - BASLIK_PAYI - s.yukseklik) / 3);
    return s;
}

}  // namespace velmorak::tk
