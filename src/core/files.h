// File writing that survives a power cut, and bounded reading of regular files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// Removes "<hedef><gecici_uzanti>" that a write cut short (the program
// killed mid-save) left beside the target; only a regular file, and not
// while a write of the same target is under way in this process.
void kalan_geciciyi_sil(const std::filesystem::path& hedef, const AtomikYazim& secenek = {}) noexcept;

// Removes from `klasor` the temporaries that writes cut short left there
// (the program killed mid-write): regular files named
// "<name><uzanti><gecici_uzanti>" for one of `uzantilar` (letter case aside,
// <name> not empty), none whose target a write of this process has under
// way. Anything else in the folder is left alone. Returns the names
// removed, sorted.
std::vector<std::string> kalan_gecicileri_temizle(const std::filesystem::path& klasor,
                                                  const std::vector<std::string>& uzantilar,
                                                  const AtomikYazim& secenek = {}) noexcept;

// yol when nothing is there (not even a dangling link), else the first of
// "<stem>_2<ext>", "<stem>_3<ext>", ... beside it that is free: an output
// written there replaces nobody's file.
std::filesystem::path bos_yol(const std::filesystem::path& yol);

// Reads a regular file (no device, fifo or folder) of at most azami_boyut bytes.
std::string dosya_oku(const std::filesystem::path& yol, std::size_t azami_boyut);

// Owns a file or socket descriptor: closes it on every path out unless
// given up with birak(). A negative one is not closed.
class Tanitici {
public:
    explicit Tanitici(int fd) : fd_(fd) {}
    ~Tanitici();
    Tanitici(const Tanitici&) = delete;
    Tanitici& operator=(const Tanitici&) = delete;
    int get() const { return fd_; }
    int birak() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

// Writes all of veri, going on after a signal and a short write. On false
// errno tells why.
bool hepsini_yaz(int fd, std::string_view veri);

}  // namespace velmorak
