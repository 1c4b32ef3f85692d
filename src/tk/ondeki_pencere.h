// Which of the program's windows the user has in front of him: a window he
// asks for, and a box that holds the input, open over that one, so that they
// never come up behind another window of the program.
#pragma once

#include <string>
#include <string_view>

namespace velmorak::tk {

class Yorumlayici;

// The top-level window that stands above all others of this interpreter (the
// last viewable one of `wm stackorder`, frameless windows such as tooltips
// left out), or `yedek` when none can be told. Never fails.
std::string ondeki_pencere(Yorumlayici& y, std::string_view yedek = ".");

}  // namespace velmorak::tk
