// Where the program writes its data and where it reads the files it ships
// with. Every module asks here instead of working out a place of its own.
#pragma once

#include <filesystem>

namespace velmorak {

// True in an installed build (configured with VELMORAK_KURULU=ON), false in
// a development build.
bool dondurulmus_mu();

// Read-only resources (icons, brand pictures). A development build reads
// them from the source tree; an installed build from the executable's folder.
std::filesystem::path kaynak_klasoru();

// The writable data folder, for every build: the executable's folder when a
// real test write there succeeds, else the per-user folder of
// `_appdata_yedek_klasoru` (created). Never the source tree.
// Decided once per process; a failure to create the fallback is thrown and
// the next call tries again.
std::filesystem::path program_klasoru();

// Fixes the data folder for the rest of the process (created when missing).
// For tests and tools that must not write into the program's folders.
void program_klasoru_ayarla(const std::filesystem::path& klasor);

// Proves that `klasor` takes a file: creates it when missing, writes and
// deletes ".yazma_testi.tmp". Any operating-system error gives false.
bool _klasore_gercekten_yazilabiliyor_mu(const std::filesystem::path& klasor);

// The per-user fallback: "Tolvessa" in the user's XDG data folder. Not created.
std::filesystem::path _appdata_yedek_klasoru();

// The choice of an installed build for an executable in `exe_klasoru`
// (without the cache); creates the fallback when it is taken.
std::filesystem::path _kurulu_program_klasoru(const std::filesystem::path& exe_klasoru);

}  // namespace velmorak
