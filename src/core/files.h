// File writing that survives a power cut, and bounded reading of regular files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak {

struct AtomikYazim {
    std::string gecici_uzanti = ".tmp";  // ends the temporary's name
    bool yedek = false;                  // keep the previous file as "<name>.yedek" (best effort)
    int kip = -1;                        // permission bits of the file written; -1: a replaced
                                         // file keeps its own, a new one 0666 less the umask
};

// Writes a temporary of this write's own beside the target,
// "<hedef>.<mark><gecici_uzanti>" (a fresh mark of ten letters and digits,
// made with O_EXCL and locked while it is written: two programs saving
// one file on a shared folder never write into one temporary), fsyncs it,
// renames it over the target and fsyncs the folder. On failure the old
// file stays whole, the temporary goes, and DosyaHatasi carries the path
// and the system's reason.
void atomik_yaz(const std::filesystem::path& hedef, std::string_view veri,
                const AtomikYazim& secenek = {});

// A file made whole beside its target under a temporary name of its own
// ("<hedef>.<mark><gecici_uzanti>", a fresh mark; nothing is made there
// until a writer writes it, whole, as atomik_yaz does) and put in its place
// later by tamamla(), with the bits a replaced file had: the files of one
// export can be made on another thread and appear together, or none of
// them. One dropped before tamamla() takes its temporary with it.
class HazirDosya {
public:
    explicit HazirDosya(std::filesystem::path hedef, const AtomikYazim& secenek = {});
    ~HazirDosya();
    HazirDosya(HazirDosya&& o) noexcept;
    HazirDosya(const HazirDosya&) = delete;
    HazirDosya& operator=(const HazirDosya&) = delete;
    HazirDosya& operator=(HazirDosya&&) = delete;

    const std::filesystem::path& hedef() const { return hedef_; }
    const std::filesystem::path& gecici() const { return gecici_; }
    // Renames the temporary over the target and fsyncs the folder;
    // DosyaHatasi naming the target when it cannot (the temporary goes).
    void tamamla();
    // A failure's text with the temporary's name given as the target's.
    std::string hedef_adiyla(std::string metin) const;

private:
    std::filesystem::path hedef_, gecici_;
    int kip_ = -1;
};

// Removes the temporaries of `hedef` that writes cut short (the program
// killed mid-save) left beside it; see kalan_gecicileri_temizle.
void kalan_geciciyi_sil(const std::filesystem::path& hedef, const AtomikYazim& secenek = {}) noexcept;

// Removes the temporaries that writes of these very targets cut short (the
// program killed mid-write) left beside them: "<name>.<mark><gecici_uzanti>"
// and the "<name><gecici_uzanti>" of earlier versions, the same names in the
// same case, regular files only, none a live write (of this program or
// another) holds locked. Nothing else of a folder is touched: a file of
// the user's that merely looks like a temporary stays. Returns the paths
// removed, in the order of `hedefler`.
std::vector<std::filesystem::path> kalan_gecicileri_temizle(const std::vector<std::filesystem::path>& hedefler,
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
