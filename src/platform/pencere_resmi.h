// Pictures of windows on the screen (the screenshot keys and the window
// picture tool), and the work area of the monitor a window stands on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::platform {

// A picture in straight (not premultiplied) RGBA, rows top down.
struct RgbaResim {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> piksel;  // 4 * genislik * yukseklik bytes
};

// Captures the window `pencere` (an X11 window id, e.g. Tk's `wm frame` of
// a toplevel, so that the menu bar is in the picture) as it stands on the
// screen of the display `ekran` ("" for $DISPLAY). Parts covered by other
// windows show what covers them, as on the screen. Throws Hata when the
// display cannot be opened or the window is not viewable.
RgbaResim pencere_yakala(unsigned long pencere, const std::string& ekran = "");

// The same with the screen position of the picture's top-left pixel, as the
// X server has it (the part of the window off the screen is not in the
// picture, and the position is that of its first pixel on the screen).
struct EkrandakiResim {
    RgbaResim resim;
    int x = 0, y = 0;
};
EkrandakiResim pencere_yakala_yerinde(unsigned long pencere, const std::string& ekran = "");

// Writes a picture as a PNG file (through a temporary name); DosyaHatasi on
// failure.
void png_kaydet(const RgbaResim& resim, const std::filesystem::path& yol);

// The bytes of a PNG file of the picture.
std::string png_baytlari(const RgbaResim& resim);

// A screen rectangle in pixels.
struct Dikdortgen {
    int x = 0, y = 0, genislik = 0, yukseklik = 0;
};

// The work area (the screen less docks and panels, _NET_WORKAREA) clipped to
// the monitor that holds the point (x, y) on the screen (XRandR); without
// either the whole monitor, or nothing when the display tells us nothing
// (callers then use the whole screen).
std::optional<Dikdortgen> calisma_alani(int x, int y, const std::string& ekran = "");

}  // namespace velmorak::platform
