// The screen scale and the work area of a window's monitor.
#include "tk/tk.h"

#include <algorithm>
#include <atomic>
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

platform::Dikdortgen calisma_alani(Yorumlayici& y, std::string_view pencere) {
    const int x = static_cast<int>(y.cagir("winfo", "rootx", pencere).tam() + y.cagir("winfo", "width", pencere).tam() / 2);
    const int yy = static_cast<int>(y.cagir("winfo", "rooty", pencere).tam() + y.cagir("winfo", "height", pencere).tam() / 2);
    const std::string ekran = y.cagir("winfo", "screen", pencere).metin();
    std::optional<platform::Dikdortgen> alan;
    try {
        alan = platform::calisma_alani(x, yy, ekran);
    } catch (const std::exception&) {
        // The display answers Tk but not a second connection: use the screen.
    }
    if (alan) return *alan;
    return platform::Dikdortgen{0, 0, static_cast<int>(y.cagir("winfo", "screenwidth", pencere).tam()),
                                static_cast<int>(y.cagir("winfo", "screenheight", pencere).tam())};
}

}  // namespace velmorak::tk
