// Placement of popups, dialogs and hint windows (see yerlesim.h).
#include "dialogs/yerlesim.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "platform/pencere_resmi.h"
#include "system/pencere_konum.h"
#include "tk/tk.h"

#include <algorithm>
#include <utility>

namespace velmorak::dialogs {

namespace {

// Runs one three-word Tcl command and narrows its integer result to int; the geometry queries
// below go through here.
int tam(tk::Yorumlayici& y, std::string_view a, std::string_view b, std::string_view w) {
    return static_cast<int>(y.cagir(a, b, w).tam());
}

// The plus sign stays even for negative values: x = -5 gives "+-5", which Tk measures from the
// left edge, while "-5" would count from the right one.
std::string konum_metni(int x, int yy) {
    return "+" + std::to_string(x) + "+" + std::to_string(yy);
}

}  // namespace

Nokta sigdir_hesapla(const CalismaAlani& alan, int g, int h, int x, int y, std::optional<int> ust_y) {
    // A popup crossing the bottom edge flips so that it ends at ust_y, or at y when none is given.
    // With an area from 0 to 1000, y 800, ust_y 780 and h 300 it moves to 480. With h 900 the flip
    // would give -120, so it is pinned to the bottom edge at 100 instead.
    if (y + h > alan.alt) {
        y = (ust_y ? *ust_y : y) - h;
        if (y < alan.ust) y = std::max(alan.ust, alan.alt - h);
    }
    // The left edge wins when the popup is wider than the area, because the upper bound never
    // drops below alan.sol.
    x = std::min(std::max(x, alan.sol), std::max(alan.sol, alan.sag - g));
    return {x, y};
}

Nokta diyalog_konumu(int ux, int uy, int uw, int uh, int g, int h, const std::optional<CalismaAlani>& alan) {
    // Widened to 64 bits before subtracting. An owner at 100,100 sized 800x600 and a 400x300
    // dialog give 300,200: centred across, a third of the spare height down.
    int x = ux + static_cast<int>(floordiv(static_cast<std::int64_t>(uw) - g, 2));
    int y = uy + static_cast<int>(floordiv(static_cast<std::int64_t>(uh) - h, 3));
    // Keeps 40 pixels free below; the outer max puts the top edge first when the dialog is too
    // tall. x is not limited here.
    if (alan) y = std::max(alan->ust, std::min(y, alan->alt - h - 40));
    return {x, y};
}

Nokta ipucu_konumu(int fx, int fy, int g, int h, std::optional<CalismaAlani> program) {
    int x = fx + 12, y = fy + 18;
    if (program) {
        // Clamped only when the hint fits with room to spare; in a narrower window the right-hand
        // bound could fall left of the left-hand one.
        if (program->sag - program->sol > g + 8) x = std::min(std::max(x, program->sol + 2), program->sag - g - 2);
        if (y + h > program->alt - 2) y = fy - h - 6;
    }
    return {x, y};
}

std::optional<CalismaAlani> ekran_calisma_alani(tk::Yorumlayici& y, int x, int yy) {
    try {
        // Turns position and size into edges. An exception here counts as no known area, and
        // callers fall back to the whole screen.
        auto a = platform::calisma_alani(x, yy, y.cagir("winfo", "screen", ".").metin());
        if (a) return CalismaAlani{a->x, a->y, a->x + a->genislik, a->y + a->yukseklik};
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void ekrana_sigdir(tk::Yorumlayici& y, std::string_view pen, int x, int yy, std::optional<int> ust_y) {
    // Lets pending layout finish first, otherwise the requested size read next could be stale.
    y.cagir("update", "idletasks");
    const int g = tam(y, "winfo", "reqwidth", pen), h = tam(y, "winfo", "reqheight", pen);
    std::optional<CalismaAlani> alan = ekran_calisma_alani(y, x, yy);
    if (!alan) alan = CalismaAlani{0, 0, tam(y, "winfo", "screenwidth", pen), tam(y, "winfo", "screenheight", pen)};
    Nokta n = sigdir_hesapla(*alan, g, h, x, yy, ust_y);
    y.cagir("wm", "geometry", pen, konum_metni(n.x, n.y));
}

namespace {

constexpr int CERCEVE = 40;  // title bar and borders of the window manager

// The largest size a window may take inside the work area, less room for
// the frame the window manager puts around it.
std::pair<int, int> en_buyuk_boyut(const CalismaAlani& alan) {
    // A 1920x1040 area allows 1900x1000; neither side of the limit goes below 200.
    return {std::max(200, alan.sag - alan.sol - CERCEVE / 2), std::max(200, alan.alt - alan.ust - CERCEVE)};
}

CalismaAlani alan_ya_da_ekran(tk::Yorumlayici& y, std::string_view pen, int x, int yy) {
    if (std::optional<CalismaAlani> a = ekran_calisma_alani(y, x, yy)) return *a;
    return CalismaAlani{0, 0, tam(y, "winfo", "screenwidth", pen), tam(y, "winfo", "screenheight", pen)};
}

}  // namespace

void boyut_ver(tk::Yorumlayici& y, std::string_view pen, int g, int h, int min_g, int min_h) {
    // No position is known here, so the area is looked up at the screen origin.
    const auto [en, boy] = en_buyuk_boyut(alan_ya_da_ekran(y, pen, 0, 0));
    y.cagir("wm", "geometry", pen, std::to_string(std::min(g, en)) + "x" + std::to_string(std::min(h, boy)));
    // The minimum is capped too, or it could force the window past the size limit just applied.
    if (min_g > 0 || min_h > 0) y.cagir("wm", "minsize", pen, std::min(min_g, en), std::min(min_h, boy));
}

Nokta sigdirip_ortala_hesapla(const CalismaAlani& alan, int ux, int uy, int uw, int uh, int g, int h) {
    Nokta n;
    // Tk reports 1x1 for a window not yet laid out, and zeros arrive when no visible owner was
    // found.
    if (uw > 1 && uh > 1) {
        n = diyalog_konumu(ux, uy, uw, uh, g, h, alan);
    } else {
        // No owner on the screen: the middle of the work area.
        n = diyalog_konumu(alan.sol, alan.ust, alan.sag - alan.sol, alan.alt - alan.ust, g, h, alan);
    }
    n.x = std::min(std::max(n.x, alan.sol), std::max(alan.sol, alan.sag - g - CERCEVE / 2));
    return n;
}

void ortalayarak_boyut_ver(tk::Yorumlayici& y, std::string_view pen, std::string_view ust, int g, int h, int min_g,
                           int min_h) {
    int ux = 0, uy = 0, uw = 0, uh = 0;
    try {
        const std::string u = y.cagir("winfo", "toplevel", ust).metin();
        if (y.cagir("winfo", "viewable", u).mantik()) {
            ux = tam(y, "winfo", "rootx", u);
            uy = tam(y, "winfo", "rooty", u);
            uw = tam(y, "winfo", "width", u);
            // Read last: if a query fails earlier, uh stays 0 and the dialog is centred in the
            // work area.
            uh = tam(y, "winfo", "height", u);
        }
    } catch (const TkHatasi&) {
    }
    const CalismaAlani alan = alan_ya_da_ekran(y, pen, ux + uw / 2, uy + uh / 2);
    const auto [en, boy] = en_buyuk_boyut(alan);
    // Limited before placing, so the centring uses the size the window really gets.
    const int G = std::min(g, en), H = std::min(h, boy);
    const Nokta n = sigdirip_ortala_hesapla(alan, ux, uy, uw, uh, G, H);
    y.cagir("wm", "geometry", pen,
            std::to_string(G) + "x" + std::to_string(H) + "+" + std::to_string(n.x) + "+" + std::to_string(n.y));
    if (min_g > 0 || min_h > 0) y.cagir("wm", "minsize", pen, std::min(min_g, en), std::min(min_h, boy));
    // Placed here: the first showing neither moves it nor grows it to what
    // its content asks for, which may be more than the screen holds. It
    // still takes the keyboard when it comes up, as placed windows do.
    pencere_konum::konum_tamam(pen);
    // An owned copy, since the handler runs after the view passed in may have expired. The
    // interpreter is captured by reference and must outlive the binding.
    const std::string p(pen);
    y.bagla(
        p, "<Map>",
        [&y, p](tk::Olay& o) {
            // A binding on a toplevel also receives the events of its child widgets.
            if (o.widget != p) return;
            try {
                const std::string odak = y.cagir("focus").metin();
                // Focus already on a widget inside this window is left there.
                if (odak.empty() || y.cagir("winfo", "toplevel", odak).metin() != p) y.cagir("focus", p);
            } catch (const TkHatasi&) {
            }
        },
        true);
}

namespace {
HatirlananBoyut& hatirlanan_boyut() {
    static HatirlananBoyut fn;
    return fn;
}
}  // namespace

void hatirlanan_boyutu_kur(HatirlananBoyut fn) {
    hatirlanan_boyut() = std::move(fn);
}

void boyut_ver(tk::Yorumlayici& y, const std::string& pen, const std::string& ad, int g, int h, int min_g, int min_h) {
    // A hook that wants the plain sizing must call the overload without ad; calling this one would
    // recurse.
    if (hatirlanan_boyut())
        hatirlanan_boyut()(y, pen, ad, g, h, min_g, min_h);
    else
        boyut_ver(y, pen, g, h, min_g, min_h);
}

void ipucu_yerlestir(tk::Yorumlayici& y, std::string_view p, std::string_view w, int fx, int fy) {
    try {
        y.cagir("wm", "attributes", p, "-topmost", 1);
    } catch (const TkHatasi&) {
    }
    y.cagir("update", "idletasks");
    const int g = tam(y, "winfo", "reqwidth", p), h = tam(y, "winfo", "reqheight", p);
    std::optional<CalismaAlani> program;
    // If w can't be queried, program stays empty and the hint keeps its plain offset from fx, fy.
    try {
        std::string u = y.cagir("winfo", "toplevel", w).metin();
        int ux = tam(y, "winfo", "rootx", u), uy = tam(y, "winfo", "rooty", u);
        program = CalismaAlani{ux, uy, ux + tam(y, "winfo", "width", u), uy + tam(y, "winfo", "height", u)};
    } catch (const TkHatasi&) {
    }
    Nokta n = ipucu_konumu(fx, fy, g, h, program);
    y.cagir("wm", "geometry", p, konum_metni(n.x, n.y));
    y.cagir("raise", p);
}

}  // namespace velmorak::dialogs
