// Window helpers shared by every window, and the empty-window program entry.
#include "tk/tk.h"

#include <algorithm>
#include "tk/ondeki_pencere.h"

#include "core/errors.h"
#include "core/text.h"

#include <array>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace velmorak::tk {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> YAZI_TIPLERI{{
    {"Segoe UI", "DejaVu Sans"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Arial", "Liberation Sans"},
}};

}  // namespace

void maximize(Yorumlayici& y, std::string_view toplevel) {
    y.cagir("wm", "attributes", toplevel, "-zoomed", 1);
}

void program_gorunumu(Yorumlayici& y) {
    try {
        // Tk's scaling is pixels per point and an inch has 72 points, so a 96 dpi screen gives 96
        // / 72 = 1.33.
        const double p = y.cagir("winfo", "fpixels", ".", "1i").ondalik();
        y.cagir("tk", "scaling", p / 72.0);
    } catch (const std::exception&) {
    }
    for (const char* ad : {"TkDefaultFont", "TkTextFont", "TkMenuFont", "TkHeadingFont", "TkCaptionFont",
                           "TkSmallCaptionFont", "TkIconFont", "TkTooltipFont"}) {
        // One try per font, so a name Tk refuses does not keep the rest from being set.
        try {
            const long long s = y.cagir("font", "configure", ad, "-size").tam();
            // Tk reads a negative size as pixels and 0 as its default. The sign is dropped, so -12
            // becomes 12 points, while 0 and 7 both become 9.
            const long long boyut = std::max<long long>(9, s == 0 ? 9 : (s < 0 ? -s : s));
            // The family is mapped on the way through cagir (metinleri_cevir), so Tk receives
            // "DejaVu Sans".
            y.cagir("font", "configure", ad, "-family", "Segoe UI", "-size", boyut);
        } catch (const std::exception&) {
        }
    }
    try {
        y.cagir("ttk::style", "theme", "use", "clam");
    } catch (const std::exception&) {
    }
}

std::string pencere_durumu(Yorumlayici& y, std::string_view toplevel) {
    std::string durum = y.cagir("wm", "state", toplevel).metin();
    // Only "normal" is refined: an iconic or withdrawn window keeps its own state even if -zoomed
    // is set.
    if (durum == "normal" && y.cagir("wm", "attributes", toplevel, "-zoomed").mantik()) durum = "zoomed";
    return durum;
}

std::string ondeki_pencere(Yorumlayici& y, std::string_view yedek) {
    try {
        // From the bottom up; the root is among them while it is mapped.
        const std::vector<std::string> sira = y.cagir("wm", "stackorder", ".").metinler();
        // Walked from the end, so the first window to pass both tests is the topmost; a Tk error
        // midway ends in `yedek`.
        for (auto it = sira.rbegin(); it != sira.rend(); ++it) {
            if (!y.cagir("winfo", "viewable", *it).mantik()) continue;
            if (y.cagir("wm", "overrideredirect", *it).mantik()) continue;
            return *it;
        }
    } catch (const std::exception&) {
    }
    return std::string(yedek);
}

std::string yazi_tipi_esle(std::string_view aile) {
    for (const auto& [windows, burada] : YAZI_TIPLERI)
        if (ascii_esit_harfsiz(aile, windows)) return std::string(burada);
    return std::string(aile);
}

int calistir_bos_pencere(const char* argv0) {
    try {
        // Built inside the try, so a failed Tk start is printed and becomes exit code 1.
        Yorumlayici y(argv0);
        // Ham keeps the title out of the translation that cagir applies to `wm title`.
        y.cagir("wm", "title", ".", Ham{"VELMORAK"});
        y.ana_dongu();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "VELMORAK: %s\n", hata_metni(e).c_str());
        return 1;
    }
}

}  // namespace velmorak::tk
