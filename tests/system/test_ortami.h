// Private temp folders and environment for the system and platform tests:
// nothing may touch the user's real home or XDG folders, and tests run in
// parallel.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"

namespace velmorak::test {

// Points every XDG folder and HOME of this process (and its children) into
// `kok`, so that no test reaches the real ones.
inline void xdg_yonlendir(const std::filesystem::path& kok) {
    for (const char* ad : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        std::filesystem::path p = kok / ad;
        std::filesystem::create_directories(p);
        ::chmod(p.c_str(), 0700);
        ::setenv(ad, p.c_str(), 1);
    }
}

}  // namespace velmorak::test
