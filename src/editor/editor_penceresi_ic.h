// What the drawing editor window's own files share: the panel colours and
// the canvas's coordinate list.
#pragma once

#include <tcl.h>

#include <vector>

#include "tk/tk.h"

namespace velmorak::editor_ic {

inline constexpr const char* PANEL_BG = "#F0F0F0";
inline constexpr const char* CIZGI_RENK = "#D4D7DC";
// The background of the columns beside the canvas and their buttons.
inline constexpr const char* SUTUN_BG = "#F3F4F6";
// The background of the active tool's buttons (ribbon and tool column).
inline constexpr const char* ARAC_VURGU = "#BFDBFE";

// A Tcl list of the flat canvas coordinates, built without one Nesne per number.
inline tk::Nesne koordinatlar(const std::vector<double>& v) {
    std::vector<Tcl_Obj*> o;
    o.reserve(v.size());
    for (double d : v) o.push_back(Tcl_NewDoubleObj(d));
    return tk::Nesne(Tcl_NewListObj(static_cast<int>(o.size()), o.data()));
}

}  // namespace velmorak::editor_ic
