// The hidden screenshot keys: Ctrl+Shift+F12 saves the window that has the
// focus, Ctrl+Shift+F11 the program's outermost shown window with every shown
// window over it pasted at its place. Pictures are PNG files named
// "%Y%m%d_%H%M%S_NN.png" in the pictures folder under "VELMORAK" (a
// development run: "ekran_goruntuleri" beside the program folder). A saved
// picture rings the bell once; a failure does nothing at all.
#pragma once

#include "platform/pencere_resmi.h"
#include "tk/tk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmorak::app::ekran_goruntusu {

void kur(tk::Yorumlayici& y);

// Saves `pencere` (a toplevel); with `ustundekilerle` the shown toplevels
// below it are pasted in. Answers the file written; throws on failure.
std::filesystem::path kaydet(tk::Yorumlayici& y, const std::string& pencere, bool ustundekilerle = false);

// The save folder, created when missing.
std::filesystem::path klasor();

// The pictures folder of the desktop session: XDG_PICTURES_DIR of
// "user-dirs.dirs" in the configuration folder, else "~/Pictures".
std::filesystem::path resim_klasoru();

// The file name of the `sayac`th picture at local time `zaman`.
std::string dosya_adi(std::time_t zaman, int sayac);

// Pastes `ust` into `alt` with its top-left corner at (x, y), clipped.
void yapistir(platform::RgbaResim& alt, const platform::RgbaResim& ust, int x, int y);

// The shown toplevels below `w`, depth first (menus left out).
std::vector<std::string> alt_pencereler(tk::Yorumlayici& y, const std::string& w);

}  // namespace velmorak::app::ekran_goruntusu
