// Data sub-folders and the atomic write that the log, the crash reports and
// the recovery records rest on.
#pragma once

#include <filesystem>
#include <string_view>

namespace velmorak {

// The named sub-folder of the data folder (`ad` may have several levels),
// created with its parents when missing; a failure throws DosyaHatasi.
std::filesystem::path klasor(std::string_view ad);

// Writes `veri` to "<yol>.yaziliyor", fsyncs it, renames it over `yol` and
// fsyncs the folder, so that a reader (or a power cut) sees either the whole
// old file or the whole new one. Errors are thrown; the target stays whole.
void _atomik_yaz(const std::filesystem::path& yol, std::string_view veri);

}  // namespace velmorak
