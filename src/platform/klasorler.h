// Per-user folders of the desktop session (XDG base directories) and the
// location of the running executable.
#pragma once

#include <filesystem>

namespace velmorak::platform {

// The user's home folder: $HOME, else the password database entry.
std::filesystem::path ev_klasoru();

// Per-user data that roams with the user: $XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share. Not created here.
std::filesystem::path kullanici_veri_klasoru();

// Per-user runtime folder for locks and hand-over files: $XDG_RUNTIME_DIR
// when it is set, absolute and private to the user; otherwise
// "<temp>/velmorak-<uid>", created 0700. Throws DosyaHatasi when no private
// folder can be had (for example one owned by another user is in the way).
std::filesystem::path calisma_klasoru();

// Creates `klasor` (and missing parents) and makes sure the last level is a
// real folder (no symbolic link) owned by this user with mode 0700.
// Throws DosyaHatasi when that cannot be made true.
void ozel_klasor_hazirla(const std::filesystem::path& klasor);

// Absolute path of the running executable file.
std::filesystem::path yurutulebilir_yolu();

}  // namespace velmorak::platform
