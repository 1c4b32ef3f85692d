// A page whose content may be taller than the room a small screen leaves
// it: the content goes into a frame inside a canvas that scrolls up and
// down. With room to spare the frame fills the page as a plain one would and
// no bar shows; with less, a scroll bar comes, the mouse wheel scrolls, and
// a field the keyboard moves to is scrolled into view.
#pragma once

#include "tk/tk.h"

#include <string>

namespace velmorak::dialogs {

// Builds the scrolling area in the frame `sayfa` (packed to fill it) and
// returns the frame its content goes into, with the padding `dolgu`.
std::string kaydirmali_alan(tk::Yorumlayici& y, const std::string& sayfa, int dolgu);

// (A field the keyboard moves to is scrolled into view by the toolkit
// layer, tk::gorunur_kaydir, in this area as in every pane that scrolls.)

}  // namespace velmorak::dialogs
