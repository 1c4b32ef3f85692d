// Opening a web page or a file with the desktop's default program.
#pragma once

#include <string>

namespace velmorak::platform {

// Starts "xdg-open <adres>" with an argument vector (never a shell) and
// returns at once; the child is reaped in the background. Throws
// DosyaHatasi when the program cannot be started.
void varsayilan_programla_ac(const std::string& adres);

}  // namespace velmorak::platform
