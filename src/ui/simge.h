// The icon service: small pictures by name, drawn by the program itself (on
// a canvas four times the icon's side, reduced with a premultiplied Lanczos
// filter and sharpened at 40 px and less), or taken from
// <resources>/simgeler_png/<name>.png when that file exists. A name that no
// drawing knows gives a light grey square.
#pragma once

#include "platform/pencere_resmi.h"
#include "tk/tk.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmorak::ui {

using Resim = platform::RgbaResim;

// The icon palette.
inline constexpr const char* MAVI = "#1E6FD9";
inline constexpr const char* ACIK_MAVI = "#5AA9F7";
inline constexpr const char* YESIL = "#2FA84F";
inline constexpr const char* TURUNCU = "#F28C28";
inline constexpr const char* KIRMIZI = "#E0383E";
inline constexpr const char* SARI = "#F5C518";
inline constexpr const char* GRI = "#8A94A6";
inline constexpr const char* KOYU = "#2E3440";
inline constexpr const char* MOR = "#8E5CD9";

// The screen scale the service multiplies sizes by (1.0 until set). The
// application shell sets it to tk::ekran_olcegi() once the root window
// exists; a change acts on later requests only.
void ekran_olcegi_ayarla(double olcek);
double ekran_olcegi();

// The icon side in pixels for a requested side: max(8, boyut × scale
// rounded half to even), at most 256.
int simge_kenari(double boyut);

// The Tk photo image of an icon, `boyut` logical pixels square, grey (luma,
// alpha halved) when `gri`. Made once per (interpreter, name, pixel side,
// grey) and kept for the whole run: the same request gives the same image.
// Main thread only.
const tk::Resim& simge(tk::Yorumlayici& y, std::string_view ad, double boyut = 16, bool gri = false);

// The same picture as straight RGBA, without Tk: side `n` in pixels (no
// scale applied, 1 to 1024, else DegerHatasi). The override PNG wins over
// the drawing.
Resim simge_resmi(std::string_view ad, int n, bool gri = false);

// Every name the drawings know, in the order they are tested.
const std::vector<std::string>& simge_adlari();

}  // namespace velmorak::ui
