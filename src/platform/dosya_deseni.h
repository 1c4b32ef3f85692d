// File-dialog patterns as the system's own dialog reads them.
#pragma once

#include <string>
#include <vector>

namespace velmorak::platform {

// A file dialog on Windows matches "*.dxf" whatever the case of the name;
// Tk's dialog on X11 tells case apart. So each "*.ext" is joined by its
// upper-case form (once), and "*.*" becomes "*", which lists every file.
std::vector<std::string> dosya_desenleri(const std::vector<std::string>& desenler);

}  // namespace velmorak::platform
