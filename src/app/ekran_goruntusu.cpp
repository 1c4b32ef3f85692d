/*
 * Saves windows of the program as PNG files on two key combinations. A key handler finds the
 * toplevel of the focused widget, and `kaydet` captures it by its X window id, pastes the shown
 * toplevels below it when asked, and writes the result under a free name. Captures carry their
 * screen position, because the offset between two of them decides where one is pasted into the
 * other. The one state shared between calls is a picture counter. Errors leave `kaydet` as
 * exceptions, and the key handlers end them quietly.
 */
#include "app/ekran_goruntusu.h"

#include "core/files.h"
#include "platform/klasorler.h"
#include "platform/kullanici_klasorleri.h"
#include "system/uygulama_yollari.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ctime>
#include <string_view>

namespace fs = std::filesystem;

namespace velmorak::app::ekran_goruntusu {

namespace {

// Raised before the file name is built, so the first picture ends in "_01". A picture whose
// writing fails has still used up its number.
int sayac_ = 0;

// A capture and the screen position of its top-left pixel.
struct Yakalama {
    platform::RgbaResim resim;
    int x = 0, y = 0;
};

Yakalama al(tk::Yorumlayici& y, const std::string& w) {
    y.guncelle_bosta();
    const std::string cerceve = y.cagir("wm", "frame", w).metin();
    // `wm frame` answers in hexadecimal with a "0x" prefix, which base 16 accepts. Text that is no
    // number makes `stoul` throw.
    const unsigned long kimlik = std::stoul(cerceve, nullptr, 16);
    // The place as the X server has it: `wm geometry` tells where the window
    // manager's frame was asked to go, which a maximised or moved window need
    // not match, and the windows over it would be pasted beside their place.
    platform::EkrandakiResim r = platform::pencere_yakala_yerinde(kimlik);
    return Yakalama{std::move(r.resim), r.x, r.y};
}

std::string tepe(tk::Yorumlayici& y, const std::string& w) {
    try {
        return y.cagir("winfo", "toplevel", w).metin();
    } catch (const std::exception&) {
        return ".";
    }
}

}  // namespace

std::string dosya_adi(std::time_t zaman, int sayac) {
    std::tm tm{};
    localtime_r(&zaman, &tm);
    char z[32];
    std::strftime(z, sizeof z, "%Y%m%d_%H%M%S", &tm);
    char ad[64];
    std::snprintf(ad, sizeof ad, "%s_%02d.png", z, sayac);
    return ad;
}

fs::path resim_klasoru() {
    if (auto k = platform::kullanici_klasoru("PICTURES")) return *k;
    return platform::ev_klasoru() / "Pictures";
}

fs::path klasor() {
    try {
        fs::path k = resim_klasoru() / "VELMORAK";
        fs::create_directories(k);
        return k;
    } catch (const std::exception&) {
    }
    // No Pictures folder can be made: the program's own data folder.
    fs::path taban;
    try {
        taban = program_klasoru();
    } catch (const std::exception&) {
        taban = platform::yurutulebilir_yolu().parent_path();
    }
    fs::path k = taban / "ekran_goruntuleri";
    fs::create_directories(k);
    return k;
}

// Pixels are replaced, not blended. With x = -10, a 100 pixel wide `ust` and a 60 pixel wide
// `alt`, i0 is 10 and i1 is 70, so 60 pixels land in columns 0 to 59.
void yapistir(platform::RgbaResim& alt, const platform::RgbaResim& ust, int x, int y) {
    for (int j = std::max(0, -y); j < ust.yukseklik && y + j < alt.yukseklik; ++j) {
        const int i0 = std::max(0, -x);
        const int i1 = std::min(ust.genislik, alt.genislik - x);
        // Skipped before the addresses are formed: a row with no overlap would point outside the
        // buffers.
        if (i1 <= i0) continue;
        const auto* kaynak = &ust.piksel[(static_cast<std::size_t>(j) * ust.genislik + i0) * 4];
        auto* hedef = &alt.piksel[(static_cast<std::size_t>(y + j) * alt.genislik + x + i0) * 4];
        std::copy(kaynak, kaynak + static_cast<std::size_t>(i1 - i0) * 4, hedef);
    }
}

std::vector<std::string> alt_pencereler(tk::Yorumlayici& y, const std::string& w) {
    std::vector<std::string> out;
    std::function<void(const std::string&)> gez = [&](const std::string& p) {
        for (const auto& c : y.cagir("winfo", "children", p).metinler()) {
            try {
                if (y.cagir("winfo", "class", c).metin() != "Menu" && y.cagir("winfo", "toplevel", c).metin() == c &&
                    y.cagir("winfo", "viewable", c).mantik())
                    out.push_back(c);
            } catch (const std::exception&) {
            }
            // Goes on below children that were not listed too, since a shown toplevel can hang
            // below a plain frame.
            gez(c);
        }
    };
    gez(w);
    return out;
}

// The main capture has to succeed, while a window over it that cannot be captured is left out.
// With the main window at (100, 50) and a dialog at (340, 210), the dialog is pasted at (240,
// 160).
fs::path kaydet(tk::Yorumlayici& y, const std::string& pencere, bool ustundekilerle) {
    Yakalama ana = al(y, pencere);
    if (ustundekilerle) {
        for (const auto& w : alt_pencereler(y, pencere)) {
            try {
                Yakalama k = al(y, w);
                yapistir(ana.resim, k.resim, k.x - ana.x, k.y - ana.y);
            } catch (const std::exception&) {
            }
        }
    }
    ++sayac_;
    // The counter starts again with every start of the program: a picture
    // of an earlier run in the same second keeps its file.
    const fs::path yol = bos_yol(klasor() / dosya_adi(std::time(nullptr), sayac_));
    platform::png_kaydet(ana.resim, yol);
    return yol;
}

void kur(tk::Yorumlayici& y) {
    tk::Yorumlayici* yp = &y;
    y.bagla(
        "all", "<Control-Shift-Key-F12>",
        [yp](tk::Olay& o) {
            o.kes = true;
            try {
                kaydet(*yp, tepe(*yp, o.widget));
                yp->cagir("bell");
            } catch (const std::exception&) {
            }
        },
        true);
    y.bagla(
        "all", "<Control-Shift-Key-F11>",
        [yp](tk::Olay& o) {
            o.kes = true;
            try {
                std::string w = tepe(*yp, o.widget);
                // Climbs by path: for ".a.f.b" the parent is ".a.f", whose toplevel might be ".a",
                // and from there the next step is ".". A hidden toplevel on the way ends the climb
                // at the last shown one.
                while (w != ".") {
                    std::string ust = w.substr(0, w.rfind('.'));
                    if (ust.empty()) ust = ".";
                    const std::string aday = tepe(*yp, ust);
                    if (aday == w || !yp->cagir("winfo", "viewable", aday).mantik()) break;
                    w = aday;
                }
                kaydet(*yp, w, true);
                yp->cagir("bell");
            } catch (const std::exception&) {
            }
        },
        true);
}

}  // namespace velmorak::app::ekran_goruntusu
