// The brand: the program's name, version and colours, the logo, the square
// program icon and the icon of windows. Pictures come from the "resimler"
// folder of the resources; a missing or unreadable file gives a drawn
// replacement, so the program never lacks a logo or an icon.
#pragma once

#include "platform/pencere_resmi.h"
#include "tk/tk.h"

#include <filesystem>
#include <string_view>

namespace velmorak::ui {

inline constexpr const char* PROGRAM_ADI = "DAXTERO";
inline constexpr const char* URUN_ADI = "VELMORAK";
inline constexpr const char* SURUM = "1.3.27";
inline constexpr const char* MARKA_KOYU = "#16181C";     // 22, 24, 28
inline constexpr const char* MARKA_KIRMIZI = "#D9232D";  // 217, 35, 45

// <resources>/resimler/<ad>; existence is not checked.
std::filesystem::path marka_yolu(std::string_view ad);

namespace detail {
// Tests: the folder that stands for <resources>/resimler (empty: the real
// one). The logo is still read only once per run.
void marka_klasoru_ayarla(const std::filesystem::path& klasor);
}  // namespace detail

// The logo `genislik` pixels wide (fraction cut off, at least 8), height in
// proportion (at least 4). The file is read once per run.
platform::RgbaResim logo_resmi(double genislik);

// The square program icon, `boyut` × `boyut` pixels (read on every call).
platform::RgbaResim ikon_resmi(int boyut);

// Gives a toplevel (or ".") its title-bar and taskbar icon: `wm iconphoto
// -default` with the icon at 16, 32 and 64 px, so later toplevels get it
// too. Never throws; on a Tk error the window keeps the icon it had.
void ikon_uygula(tk::Yorumlayici& y, std::string_view pencere);

}  // namespace velmorak::ui
