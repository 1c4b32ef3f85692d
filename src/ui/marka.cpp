// Brand pictures: the logo, the square program icon and the icon of windows.
#include "ui/marka.h"

#include "system/uygulama_yollari.h"
#include "ui/resim_islem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace velmorak::ui {

namespace {

std::filesystem::path g_klasor;  // set by tests

// The font size at which `metin` is `genislik` pixels wide.
double yazi_boyu(Cizim& d, const char* metin, double genislik) {
    cairo_select_font_face(d.cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(d.cr(), 100);
    cairo_text_extents_t e;
    cairo_text_extents(d.cr(), metin, &e);
    return e.x_advance > 0 ? std::clamp(100 * genislik / e.x_advance, 8.0, 60.0) : 30.0;
}

// The drawn logo when the file is missing: a dark plate with the brand word.
Resim cizilmis_logo() {
    Cizim d(770, 370);
    d.yuvarlak_dikdortgen(0.0, 40.0 / 370, 770.0 / 770, 331.0 / 370, 40, Renk::rgb(22, 24, 28));
    // The library's default face, at the size that puts the word, starting
    // at x 300, in the middle of the plate.
    d.yazi_px(300, 160, PROGRAM_ADI, Renk::rgb(230, 230, 230), yazi_boyu(d, PROGRAM_ADI, 2 * (385 - 300)), true);
    return d.resim();
}

// The logo read once per brand folder: a folder set later (the tests set
// one without the files) is read again rather than served the old picture.
Resim ham_logo() {
    static std::mutex kilit;
    static std::optional<std::pair<std::filesystem::path, Resim>> logo;
    std::lock_guard<std::mutex> l(kilit);
    const std::filesystem::path yol = marka_yolu("daxtero_logo.png");
    if (!logo || logo->first != yol) {
        std::optional<Resim> r = png_oku(yol);
        logo.emplace(yol, r ? std::move(*r) : cizilmis_logo());
    }
    return logo->second;
}

// The icons of each window, held as long as the window may need them.
std::map<std::pair<unsigned long long, std::string>, std::vector<tk::Resim>>& ikonlar() {
    static std::map<std::pair<unsigned long long, std::string>, std::vector<tk::Resim>> m;
    return m;
}

}  // namespace

std::filesystem::path marka_yolu(std::string_view ad) {
    return (g_klasor.empty() ? kaynak_klasoru() / "resimler" : g_klasor) / std::string(ad);
}

namespace detail {
void marka_klasoru_ayarla(const std::filesystem::path& klasor) {
    g_klasor = klasor;
}
}  // namespace detail

Resim logo_resmi(double genislik) {
    const Resim& ham = ham_logo();
    const double g_ham = std::isfinite(genislik) ? std::trunc(genislik) : 0;
    const int g = static_cast<int>(std::clamp(g_ham, 8.0, 8192.0));
    const double h_ham = std::trunc(static_cast<double>(ham.yukseklik) * g / ham.genislik);
    const int h = static_cast<int>(std::clamp(h_ham, 4.0, 8192.0));
    return lanczos(ham, g, h);
}

Resim ikon_resmi(int boyut) {
    std::optional<Resim> r = png_oku(marka_yolu("daxtero_ikon.png"));
    if (!r) {
        r = bos_resim(64, 64);
        for (std::size_t p = 0; p < r->piksel.size(); p += 4) {
            r->piksel[p] = 22;
            r->piksel[p + 1] = 24;
            r->piksel[p + 2] = 28;
            r->piksel[p + 3] = 255;
        }
    }
    return lanczos(*r, std::max(1, boyut), std::max(1, boyut));
}

void ikon_uygula(tk::Yorumlayici& y, std::string_view pencere) {
    try {
        std::error_code ec;
        const std::filesystem::path ico = marka_yolu("daxtero.ico");
        if (std::filesystem::exists(ico, ec)) {
            try {
                y.cagir("wm", "iconbitmap", pencere, "-default", ico.string());
            } catch (const std::exception&) {
                // X11 Tk takes no icon files; the photos below serve.
            }
        }
        std::vector<tk::Resim> resimler;
        for (int boy : {16, 32, 64}) {
            const Resim r = ikon_resmi(boy);
            resimler.push_back(y.rgba_resmi(r.genislik, r.yukseklik, r.piksel));
        }
        y.cagir("wm", "iconphoto", pencere, "-default", resimler[0], resimler[1], resimler[2]);
        ikonlar()[{y.kimlik(), std::string(pencere)}] = std::move(resimler);
    } catch (const std::exception&) {
        // The window keeps the icon it had.
    }
}

}  // namespace velmorak::ui
