// The lock that tells the first running copy of the program from later ones.
#pragma once

#include <filesystem>

namespace velmorak::platform {

// Takes an exclusive lock on `kilit` (created 0600 when missing) without
// waiting and keeps it for the rest of the process. True when this process
// now holds it; false when another process does. The lock goes with the
// process, so a copy that crashed leaves nothing stale behind.
// Throws DosyaHatasi when the lock file cannot be opened.
bool tek_kopya_kilidi_al(const std::filesystem::path& kilit);

}  // namespace velmorak::platform
