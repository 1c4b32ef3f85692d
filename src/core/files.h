// File writing that survives a power cut, and bounded reading of regular files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmorak {

struct AtomikYazim {
    std::string gecici_uzanti = ".tmp";  // appended to the full file name
    bool yedek = false;                  // keep the previous file as "<name>.yedek" (best effort)
};

// Writes "<hedef><gecici_uzanti>" in the same folder, fsyncs it, renames it
// over the target and fsyncs the folder. On failure the old file stays whole
// and DosyaHatasi carries the path and the system's reason.
void atomik_yaz(const std::filesystem::path& hedef, std::string_view veri,
                const AtomikYazim& secenek = {});

// Reads a regular file (no device, fifo or folder) of at most azami_boyut bytes.
std::string dosya_oku(const std::filesystem::path& yol, std::size_t azami_boyut);

}  // namespace velmorak
