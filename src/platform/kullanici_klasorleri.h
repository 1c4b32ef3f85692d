// The desktop session's named user folders (the XDG user directories of
// "user-dirs.dirs": desktop, documents, downloads, pictures, ...) and the
// roots a file window offers in place of drive letters: "/" and the mounted
// file systems under /media/<user>, /run/media/<user> and /mnt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak::platform {

// The folder of `anahtar` ("DESKTOP", "DOCUMENTS", "DOWNLOAD", "PICTURES",
// ...) as XDG_<anahtar>_DIR of "user-dirs.dirs" in $XDG_CONFIG_HOME (when
// absolute) or ~/.config. "$HOME" at its start stands for the home folder.
// None when the file or the key is missing, the value is not absolute, or
// it names the home folder itself (the session's way of switching the
// folder off). Whether the folder exists is not tested.
std::optional<std::filesystem::path> kullanici_klasoru(std::string_view anahtar);

// The text of a "user-dirs.dirs" file read for `anahtar`, with `ev` the
// home folder (the reader behind kullanici_klasoru, for tests).
std::optional<std::filesystem::path> kullanici_klasoru_coz(std::string_view metin, std::string_view anahtar,
                                                          const std::filesystem::path& ev);

// "/" first, then the folders directly under /media/<user>, /run/media/<user>
// and /mnt, each in name order, that hold a mounted file system (a device
// other than their parent's). Folders that cannot be read are left out.
std::vector<std::filesystem::path> surucu_kokleri();

// The mount points directly under `klasor` (name order); for tests.
std::vector<std::filesystem::path> baglama_noktalari(const std::filesystem::path& klasor);

}  // namespace velmorak::platform
