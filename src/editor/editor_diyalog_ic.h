// What the editor's small dialogs share inside their sources: the window
// fill and error colours, a fresh window path, the transient toplevel, the
// titled frame with its white header, and the modal grab with the focus.
#pragma once

#include <string>

#include "tk/tk.h"

namespace velmorak::cizim_diyaloglari::ic {

inline constexpr const char* ZEMIN = "#F3F3F3";
inline constexpr const char* KIRMIZI = "#DC2626";

// A child path of `ust` no widget has yet.
std::string yeni_yol(tk::Yorumlayici& y, const std::string& ust, const char* ad);
// Window, title, transient for the parent's toplevel, not resizable.
void pencere(tk::Yorumlayici& y, const std::string& p, const std::string& ust, const std::string& baslik);
// The modal grab (another grab is not fatal) and the focus in `odak` with
// its whole text selected.
void tut(tk::Yorumlayici& y, const std::string& p, const std::string& odak);
// The titled dialog frame: the window over `ust` on the light grey fill
// with a white header of the title and the subtitle; returns its path.
std::string _baslikli(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                      const std::string& alt_baslik, const char* ad);

// The style "Zemin.TRadiobutton": themed radio buttons on the dialogs' fill
// (set once; setting a style again makes every widget redo its layout).
void zemin_stili(tk::Yorumlayici& y);

}  // namespace velmorak::cizim_diyaloglari::ic
