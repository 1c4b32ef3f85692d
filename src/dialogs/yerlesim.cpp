// Placement of popups, dialogs and hint windows (see yerlesim.h).
#include "dialogs/yerlesim.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "platform/pencere_resmi.h"
#include "tk/tk.h"

#include <algorithm>

namespace velmorak::dialogs {

namespace {

int tam(tk::Yorumlayici& y, std::string_view a, std::string_view b, std::string_view w) {
    return static_cast<int>(y.cagir(a, b, w).tam());
}

std::string konum_metni(int x, int yy) {
    return "+" + std::to_string(x) + "+" + std::to_string(yy);
}

}  // namespace

Nokta sigdir_hesapla(const CalismaAlani& alan, int g, int h, int x, int y, std::optional<int> ust_y) {
    if (y + h > alan.alt) {
        y = (ust_y ? *ust_y : y) - h;
        if (y < alan.ust) y = std::max(alan.ust, alan.alt - h);
    }
    x = std::min(std::max(x, alan.sol), std::max(alan.sol, alan.sag - g));
    return {x, y};
}

Nokta diyalog_konumu(int ux, int uy, int uw, int uh, int g, int h, const std::optional<CalismaAlani>& alan) {
    int x = ux + static_cast<int>(floordiv(static_cast<std::int64_t>(uw) - g, 2));
    int y = uy + static_cast<int>(floordiv(static_cast<std::int64_t>(uh) - h, 3));
    if (alan) y = std::max(alan->ust, std::min(y, alan->alt - h - 40));
    return {x, y};
}

Nokta ipucu_konumu(int fx, int fy, int g, int h, std::optional<CalismaAlani> program) {
    int x = fx + 12, y = fy + 18;
    if (program) {
        if (program->sag - program->sol > g + 8) x = std::min(std::max(x, program->sol + 2), program->sag - g - 2);
        if (y + h > program->alt - 2) y = fy - h - 6;
    }
    return {x, y};
}

std::optional<CalismaAlani> ekran_calisma_alani(tk::Yorumlayici& y, int x, int yy) {
    try {
        auto a = platform::calisma_alani(x, yy, y.cagir("winfo", "screen", ".").metin());
        if (a) return CalismaAlani{a->x, a->y, a->x + a->genislik, a->y + a->yukseklik};
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void ekrana_sigdir(tk::Yorumlayici& y, std::string_view pen, int x, int yy, std::optional<int> ust_y) {
    y.cagir("update", "idletasks");
    const int g = tam(y, "winfo", "reqwidth", pen), h = tam(y, "winfo", "reqheight", pen);
    std::optional<CalismaAlani> alan = ekran_calisma_alani(y, x, yy);
    if (!alan) alan = CalismaAlani{0, 0, tam(y, "winfo", "screenwidth", pen), tam(y, "winfo", "screenheight", pen)};
    Nokta n = sigdir_hesapla(*alan, g, h, x, yy, ust_y);
    y.cagir("wm", "geometry", pen, konum_metni(n.x, n.y));
}

void boyut_ver(tk::Yorumlayici& y, std::string_view pen, int g, int h, int min_g, int min_h) {
    std::optional<CalismaAlani> alan = ekran_calisma_alani(y, 0, 0);
    if (!alan) alan = CalismaAlani{0, 0, tam(y, "winfo", "screenwidth", pen), tam(y, "winfo", "screenheight", pen)};
    constexpr int CERCEVE = 40;  // title bar and borders of the window manager
    const int en = std::max(200, alan->sag - alan->sol - CERCEVE / 2);
    const int boy = std::max(200, alan->alt - alan->ust - CERCEVE);
    y.cagir("wm", "geometry", pen, std::to_string(std::min(g, en)) + "x" + std::to_string(std::min(h, boy)));
    if (min_g > 0 || min_h > 0) y.cagir("wm", "minsize", pen, std::min(min_g, en), std::min(min_h, boy));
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
