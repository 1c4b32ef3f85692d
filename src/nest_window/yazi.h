// Fitting a text into a width in pixels for the nesting window's lists:
// the text itself when it fits, else its longest prefix (trailing blanks
// dropped) followed by "…", found by bisection. One measuring font per font
// description, kept for the run.
#pragma once

#include <string>

#include "nest_window/levha_cizimi.h"
#include "tk/tk.h"

namespace velmorak::nest {

std::string sigdir_metin(tk::Yorumlayici& y, const std::string& metin, const YaziTipi& yazi, double genislik_px);

// The bisection over prefix lengths in code points, with any width measure.
std::string sigdir_metin(const std::string& metin, double genislik_px,
                         const std::function<double(const std::string&)>& olc);

}  // namespace velmorak::nest
