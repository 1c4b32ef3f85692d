/*
 * Fits windows into the usable part of the screen, remembers their size and place between
 * openings, and switches them between normal, zoomed and full screen. pencere_boyutla first
 * applies a scaled design size, then replaces it with the stored entry if that passes
 * kayit_uygun_mu, and leaves a handler that writes the entry when the window is destroyed. All
 * windows share one JSON file, so each write reads it again and changes a single member. Tk errors
 * in the optional steps are swallowed, and the window then keeps the state it has.
 */
#include "import/pencere/inceleme_boyut.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "system/uygulama_yollari.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmorak::inceleme {

namespace {

constexpr std::size_t AZAMI_DOSYA = 1 << 20;

// The object in the sizes file; none when the file cannot be read or is not
// an object. `yok`: the file is missing (or empty), which counts as {}.
std::optional<Json> dosya_nesnesi(const std::filesystem::path& dosya, bool& yok) {
    yok = false;
    std::error_code e;
    if (!std::filesystem::exists(dosya, e)) {
        yok = true;
        return std::nullopt;
    }
    // Text that does not parse and valid JSON of another kind, such as [1, 2], end alike: none,
    // with yok still false. That pair of answers tells boyut_kaydi_yaz to move the file aside.
    try {
        Json j = json_oku(dosya_oku(dosya, AZAMI_DOSYA));
        if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

// One index runs through the whole text, and each call of sayi continues where the last one
// stopped. "800x600+-8+30" gives {800, 600, -8, 30}; "800x600-12+30" fails at the "-", because a
// place must begin with "+".
std::optional<Boyut_kaydi> geometri_oku(std::string_view g) {
    // "WxH+X+Y"; X and Y read "+-12" left of or above the screen. A place
    // counted from the right or bottom edge ("-12") is not ours: none.
    Boyut_kaydi k{};
    std::size_t i = 0;
    auto sayi = [&](int& v, bool isaretli) {
        bool eksi = false;
        if (isaretli) {
            if (i >= g.size() || g[i++] != '+') return false;
            if (i < g.size() && g[i] == '-') {
                eksi = true;
                ++i;
            }
        }
        // At most nine digits are taken, so the value stays within an int. A tenth digit is left
        // in the text and fails the next check.
        const std::size_t bas = i;
        long long n = 0;
        while (i < g.size() && g[i] >= '0' && g[i] <= '9' && i - bas < 9) n = n * 10 + (g[i++] - '0');
        if (i == bas) return false;
        v = static_cast<int>(eksi ? -n : n);
        return true;
    };
    // The order of the tests is the grammar: || stops at the first failure, and every test
    // consumes its part of the text. The last one refuses anything left over.
    if (!sayi(k[0], false) || i >= g.size() || g[i++] != 'x' || !sayi(k[1], false) || !sayi(k[2], true) ||
        !sayi(k[3], true) || i != g.size())
        return std::nullopt;
    return k;
}

// In an area 1920 wide starting at 0, a window 800 wide at x = 1500 moves to 1920 - 800 = 1120.
// The outer max comes last, so if the window were larger than the area, its left and top edges
// would stay inside.
Boyut_kaydi alana_tasi(const Boyut_kaydi& k, const Alan& a) {
    Boyut_kaydi r = k;
    r[2] = std::max(a.x, std::min(r[2], a.x + a.genislik - r[0]));
    r[3] = std::max(a.y, std::min(r[3], a.y + a.yukseklik - _BASLIK - r[1]));
    return r;
}

// The limits are inclusive: in an area 1920 wide starting at 0, x may be 0 to 1820. Part of the
// window may still hang outside, which is why alana_tasi follows a positive answer.
bool kayit_uygun_mu(const Boyut_kaydi& k, const Alan& a) {
    const auto [kw, kh, kx, ky] = k;
    return kw <= a.genislik && kh <= a.yukseklik - _BASLIK && a.x <= kx && kx <= a.x + a.genislik - 100 &&
           a.y <= ky && ky <= a.y + a.yukseklik - 100;
}

// A program folder that cannot be determined turns remembering off, and pencere_boyutla then stops
// after the fitted size.
std::optional<std::filesystem::path> _boyut_dosyasi() {
    try {
        return program_klasoru() / "pencere_boyutlari.json";
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Boyut_kaydi> boyut_kaydi_oku(const std::filesystem::path& dosya, std::string_view ad) {
    bool yok = false;
    const auto j = dosya_nesnesi(dosya, yok);
    if (!j) return std::nullopt;
    const auto it = j->find(std::string(ad));
    if (it == j->end() || !it->is_array() || it->size() != 4) return std::nullopt;
    Boyut_kaydi k{};
    for (std::size_t i = 0; i < 4; ++i) {
        const Json& v = (*it)[i];
        if (!v.is_number_integer()) return std::nullopt;
        // The number is read in the wider type so that the range is tested before the cast;
        // 3000000000 is refused instead of turning into another number.
        const auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        k[i] = static_cast<int>(n);
    }
    return k;
}

bool boyut_kaydi_yaz(const std::filesystem::path& dosya, std::string_view ad, const Boyut_kaydi& k) {
    bool yok = false;
    // The file is read at the moment of writing, not when the window opened, so entries saved by
    // other windows in between are kept.
    auto j = dosya_nesnesi(dosya, yok);
    if (!j) {
        // A file that is not an object is kept aside as ".bozuk" (never
        // silently overwritten) and a new one holds this window's entry.
        if (!yok) {
            std::error_code e;
            std::filesystem::rename(dosya, std::filesystem::path(dosya.string() + ".bozuk"), e);
            // If the file cannot be moved aside, nothing is written and its content stays where it
            // is.
            if (e) return false;
        }
        j = Json::object();
    }
    (*j)[std::string(ad)] = Json::array({k[0], k[1], k[2], k[3]});
    atomik_yaz(dosya, json_yaz(*j));
    return true;
}

double _olcek(tk::Yorumlayici& y) {
    try {
        return std::max(1.0, tk::ekran_olcegi(y));
    } catch (const std::exception&) {
        return 1.0;
    }
}

// The owner's toplevel decides the monitor only if it is viewable; a hidden owner, a window
// without a parent or a Tk error leaves p itself as the reference.
Alan calisma_alani(tk::Yorumlayici& y, const std::string& p) {
    std::string ref = p;
    try {
        const std::string ust = y.cagir("winfo", "parent", p).metin();
        if (!ust.empty()) {
            const std::string tl = y.cagir("winfo", "toplevel", ust).metin();
            if (!tl.empty() && y.cagir("winfo", "viewable", tl).tam() != 0) ref = tl;
        }
    } catch (const TkHatasi&) {
    }
    Alan a = tk::calisma_alani(y, ref);
    // An area of 200 pixels or less in either direction is not taken as usable. The whole screen
    // less 48 pixels at the bottom replaces it, so a height of 1080 gives 1032.
    if (a.genislik <= 200 || a.yukseklik <= 200) {
        a = Alan{0, 0, static_cast<int>(y.cagir("winfo", "screenwidth", p).tam()),
                 static_cast<int>(y.cagir("winfo", "screenheight", p).tam()) - 48};
    }
    return a;
}

// The sizes must already be in screen pixels, since no scale is applied here.
void ekrana_sigdir(tk::Yorumlayici& y, const std::string& p, double w, double h, double mw, double mh) {
    const Sigdirma s = sigdirma_hesapla(calisma_alani(y, p), w, h, mw, mh);
    y.cagir("wm", "minsize", p, s.min_genislik, s.min_yukseklik);
    y.cagir("wm", "geometry", p, s.geometri());
}

void pencere_boyutla(tk::Yorumlayici& y, const std::string& p, const std::string& ad, int w, int h, int mw,
                     int mh) {
    double K = 1.0;
    try {
        // Tk's pixels per inch are set against 96: 144 gives 1.5, and a design width of 1000
        // becomes 1500. At 72 the ratio of 0.75 is raised to 1.0, so a design size is never shrunk
        // by the scale.
        K = std::max(1.0, y.cagir("winfo", "fpixels", p, "1i").ondalik() / 96.0);
    } catch (const TkHatasi&) {
    }
    ekrana_sigdir(y, p, w * K, h * K, mw * K, mh * K);
    const auto dosya = _boyut_dosyasi();
    if (!dosya) return;
    const Alan alan = calisma_alani(y, p);
    // Only the geometry is replaced; the minimum size set by ekrana_sigdir stays in force.
    if (auto k = boyut_kaydi_oku(*dosya, ad); k && kayit_uygun_mu(*k, alan)) {
        k = alana_tasi(*k, alan);
        y.cagir("wm", "geometry", p, Sigdirma{(*k)[0], (*k)[1], 0, 0, (*k)[2], (*k)[3]}.geometri());
    }
    y.bagla(
        p, "<Destroy>",
        [&y, p, ad, dosya = *dosya](tk::Olay& e) {
            // A binding on a toplevel also receives the events of the widgets inside it, so the
            // <Destroy> of each child arrives here too.
            if (e.widget != p) return;
            try {
                if (y.cagir("wm", "state", p).metin() != "normal") return;
                // The place as `wm geometry` reads it, the frame's corner, is
                // the one `wm geometry` sets again; `winfo y` lies below the
                // title bar, and the window would creep down at every opening.
                auto k = geometri_oku(y.cagir("wm", "geometry", p).metin());
                // From here on only the place is kept from the text. Width and height are taken
                // from winfo, which answers in pixels, whereas `wm geometry` counts grid units in
                // a gridded window.
                if (!k) return;
                (*k)[0] = static_cast<int>(y.cagir("winfo", "width", p).tam());
                (*k)[1] = static_cast<int>(y.cagir("winfo", "height", p).tam());
                boyut_kaydi_yaz(dosya, ad, *k);
            } catch (const std::exception&) {
                // A size that cannot be saved is not worth a message.
            }
        },
        true);
}

namespace {

bool tam_ekranda(tk::Yorumlayici& y, const std::string& p) {
    return y.cagir("wm", "attributes", p, "-fullscreen").mantik();
}

// Two of the calls come from timers, by which time the window may have been closed. Where the
// zoomed state is refused, tk::maximize is tried, and an error from that is ignored as well.
void buyult(tk::Yorumlayici& y, const std::string& p) {
    if (!y.var_mi(p)) return;
    try {
        y.cagir("wm", "state", p, "zoomed");
    } catch (const TkHatasi&) {
        try {
            tk::maximize(y, p);
        } catch (const TkHatasi&) {
        }
    }
}

}  // namespace

// On X11 the state never reads "zoomed", so the request for it raises the error that leads to the
// attribute branch below.
void ekrani_kapla(tk::Yorumlayici& y, const std::string& p) {
    try {
        if (tam_ekranda(y, p)) y.cagir("wm", "attributes", p, "-fullscreen", 0);
        const bool zoomed = y.cagir("wm", "state", p).metin() == "zoomed";
        y.cagir("wm", "state", p, zoomed ? "normal" : "zoomed");
    } catch (const TkHatasi&) {
        // X11 has no zoomed state: the window manager's maximised attribute.
        try {
            const bool z = y.cagir("wm", "attributes", p, "-zoomed").mantik();
            y.cagir("wm", "attributes", p, "-zoomed", z ? 0 : 1);
        } catch (const TkHatasi&) {
        }
    }
}

// The lambdas hold y and a copy of p but not this, so they do not depend on where the object
// lives. With buyut false, only the resizing permission and the keys are set up.
Tam_ekran::Tam_ekran(tk::Yorumlayici& y, const std::string& p, bool buyut) {
    try {
        y.cagir("wm", "resizable", p, 1, 1);
    } catch (const TkHatasi&) {
    }
    if (buyut) {
        buyult(y, p);
        z60_ = y.sonra(60, [&y, p] { buyult(y, p); });
        z300_ = y.sonra(300, [&y, p] { buyult(y, p); });
    }
    y.bagla(
        p, "<F11>",
        [&y, p](tk::Olay& e) {
            try {
                y.cagir("wm", "attributes", p, "-fullscreen", tam_ekranda(y, p) ? 0 : 1);
            } catch (const TkHatasi&) {
            }
            e.kes = true;
        },
        true);
    y.bagla(
        p, "<Escape>",
        [&y, p](tk::Olay& e) {
            try {
                // kes is set only when full screen is really left, so an Escape in an ordinary
                // window is not marked.
                if (tam_ekranda(y, p)) {
                    y.cagir("wm", "attributes", p, "-fullscreen", 0);
                    e.kes = true;
                }
            } catch (const TkHatasi&) {
            }
        },
        true);
}

// This stops the two pending zooms only; the key bindings stay with the window.
void Tam_ekran::iptal() {
    z60_.iptal();
    z300_.iptal();
}

}  // namespace velmorak::inceleme
