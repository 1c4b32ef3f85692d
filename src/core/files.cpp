// Power-cut-safe writing and bounded reading, on POSIX calls so that every
// step's errno reaches the message.
#include "core/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/errors.h"
#include "core/paralel_dongu.h"
#include "core/text.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// Written in blocks, the disk is given each block as soon as it is in
// (the fsync after it then waits for the rest only): a large file goes to
// the disk while the rest of it is still being copied.
void tamamini_yaz(int fd, std::string_view veri, const std::string& yol) {
    constexpr std::size_t BLOK = std::size_t{8} << 20;
    for (std::size_t bas = 0; bas < veri.size() || bas == 0; bas += BLOK) {
        const std::string_view blok = veri.substr(bas, BLOK);
        if (!hepsini_yaz(fd, blok)) throw sistem_hatasi("Dosya yazılamadı", yol, errno);
#ifdef SYNC_FILE_RANGE_WRITE
        // A hint only: the fsync tells whether the data reached the disk.
        if (veri.size() > BLOK)
            ::sync_file_range(fd, static_cast<off_t>(bas), static_cast<off_t>(blok.size()), SYNC_FILE_RANGE_WRITE);
#endif
        if (blok.size() < BLOK) break;
    }
}

// Writes, fsyncs and closes a fresh file; removes it again on failure.
// `kip`: permission bits to give it (a replaced file keeps its own, so a
// private file never becomes readable by others); -1 leaves the default.
void dosyaya_yaz_senkron(const std::string& yol, std::string_view veri, int kip = -1) {
    int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) throw sistem_hatasi("Dosya açılamadı", yol, errno);
    Tanitici t(fd);
    try {
        if (kip >= 0 && ::fchmod(fd, static_cast<mode_t>(kip)) != 0)
            throw sistem_hatasi("Dosya izinleri ayarlanamadı", yol, errno);
        tamamini_yaz(fd, veri, yol);
        if (::fsync(fd) != 0) throw sistem_hatasi("Dosya diske yazılamadı", yol, errno);
        if (::close(t.birak()) != 0) throw sistem_hatasi("Dosya kapatılamadı", yol, errno);
    } catch (...) {
        ::unlink(yol.c_str());
        throw;
    }
}

void klasoru_senkronla(const fs::path& klasor) {
    std::string k = klasor.empty() ? std::string(".") : klasor.string();
    int fd = ::open(k.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename already happened; durability is best effort here
    Tanitici t(fd);
    if (::fsync(fd) != 0 && errno == EIO) throw sistem_hatasi("Klasör diske yazılamadı", k, errno);
}

// Keeps the current target as "<name>.yedek": a hard link when the file
// system allows one (no copy, the old inode stays whole), else a copy.
// The backup is a courtesy: failing to make it must not stop the save,
// and an existing backup is only ever replaced whole.
void yedek_al(const std::string& hedef, const std::string& yedek) noexcept {
    try {
        struct stat st;
        if (::stat(hedef.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        const std::string ara = yedek + ".tmp";
        ::unlink(ara.c_str());
        if (::link(hedef.c_str(), ara.c_str()) != 0) {
            std::string eski = dosya_oku(hedef, static_cast<std::size_t>(st.st_size));
            dosyaya_yaz_senkron(ara, eski, static_cast<int>(st.st_mode & 07777));
        }
        if (::rename(ara.c_str(), yedek.c_str()) != 0) ::unlink(ara.c_str());
    } catch (...) {
    }
}

// Two threads saving the same file would share its temporary name and mix
// their bytes: writes to one target take turns.
std::mutex& hedef_kilidi(const std::string& hedef) {
    static std::mutex harita_kilidi;
    static std::map<std::string, std::unique_ptr<std::mutex>> kilitler;
    std::lock_guard<std::mutex> l(harita_kilidi);
    auto& k = kilitler[hedef];
    if (!k) k = std::make_unique<std::mutex>();
    return *k;
}

}  // namespace

void atomik_yaz(const fs::path& hedef, std::string_view veri, const AtomikYazim& secenek) {
    if (hedef.filename().empty()) throw DosyaHatasi("Dosya adı boş: '" + hedef.string() + "'");
    const std::string h = hedef.string();
    const std::string gecici = h + secenek.gecici_uzanti;
    std::lock_guard<std::mutex> kilit(hedef_kilidi(h));
    int kip = -1;
    struct stat st;
    if (::stat(h.c_str(), &st) == 0 && S_ISREG(st.st_mode)) kip = static_cast<int>(st.st_mode & 07777);
    try {
        dosyaya_yaz_senkron(gecici, veri, kip);
    } catch (const DosyaHatasi& e) {
        // The user chose the file, not its temporary name: the message names
        // the file (a folder without write permission fails here).
        std::string m = e.what();
        const std::string eski = "'" + gecici + "'";
        if (const auto k = m.find(eski); k != std::string::npos) m.replace(k, eski.size(), "'" + h + "'");
        throw DosyaHatasi(m, e.hata_no());
    }
    try {
        if (secenek.yedek) yedek_al(h, h + ".yedek");
        if (::rename(gecici.c_str(), h.c_str()) != 0)
            throw sistem_hatasi("Dosya yerine konamadı", h, errno);
    } catch (...) {
        ::unlink(gecici.c_str());
        throw;
    }
    klasoru_senkronla(hedef.parent_path());
}

namespace {

bool geciciyi_sil(const fs::path& hedef, const AtomikYazim& secenek) noexcept {
    try {
        const std::string h = hedef.string();
        if (hedef.filename().empty() || secenek.gecici_uzanti.empty()) return false;
        const std::string gecici = h + secenek.gecici_uzanti;
        // A write of the same target in this process ends first; its
        // temporary is then renamed away.
        std::lock_guard<std::mutex> kilit(hedef_kilidi(h));
        struct stat st;
        return ::lstat(gecici.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(gecici.c_str()) == 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

void kalan_geciciyi_sil(const fs::path& hedef, const AtomikYazim& secenek) noexcept {
    geciciyi_sil(hedef, secenek);
}

std::vector<fs::path> kalan_gecicileri_temizle(const std::vector<fs::path>& hedefler,
                                               const AtomikYazim& secenek) noexcept {
    std::vector<fs::path> silinen;
    try {
        for (const fs::path& h : hedefler)
            if (geciciyi_sil(h, secenek)) silinen.push_back(fs::path(h.string() + secenek.gecici_uzanti));
    } catch (...) {
    }
    return silinen;
}

Tanitici::~Tanitici() {
    if (fd_ >= 0) ::close(fd_);
}

bool hepsini_yaz(int fd, std::string_view veri) {
    const char* p = veri.data();
    std::size_t kalan = veri.size();
    while (kalan > 0) {
        ssize_t n = ::write(fd, p, kalan);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        kalan -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path bos_yol(const fs::path& yol) {
    auto dolu = [](const fs::path& p) {
        std::error_code hk;
        return fs::exists(fs::symlink_status(p, hk));
    };
    if (!dolu(yol)) return yol;
    const std::string kok = yol.stem().string(), uz = yol.extension().string();
    for (int k = 2;; ++k) {
        fs::path aday = yol.parent_path() / (kok + "_" + std::to_string(k) + uz);
        if (!dolu(aday)) return aday;
    }
}

std::string dosya_oku(const fs::path& yol, std::size_t azami_boyut) {
    const std::string y = yol.string();
    // O_NONBLOCK: opening a fifo must not wait for a writer.
    int fd = ::open(y.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw sistem_hatasi("Dosya açılamadı", y, errno);
    Tanitici t(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) throw sistem_hatasi("Dosya okunamadı", y, errno);
    if (!S_ISREG(st.st_mode)) throw DosyaHatasi("Normal bir dosya değil: '" + y + "'");
    if (static_cast<std::uint64_t>(st.st_size) > azami_boyut)
        throw DosyaHatasi("Dosya çok büyük (" + std::to_string(st.st_size) + " bayt, en çok " +
                          std::to_string(azami_boyut) + "): '" + y + "'");
    std::string veri;
    // A byte of room past the size: the read that finds the end finds it
    // there, without growing (and copying) the whole text.
    paralel_dongu::yer_hazirla(veri, static_cast<std::size_t>(st.st_size) + 1);
    veri.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t okunan = 0;
    // The file may grow while we read: never read more than one byte past the cap.
    const std::size_t sinir = azami_boyut == SIZE_MAX ? azami_boyut : azami_boyut + 1;
    for (;;) {
        if (okunan == veri.size()) {
            if (veri.size() >= sinir) break;
            veri.resize(veri.size() + std::min<std::size_t>(sinir - veri.size(), 65536));
        }
        ssize_t n = ::read(fd, veri.data() + okunan, veri.size() - okunan);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw sistem_hatasi("Dosya okunamadı", y, errno);
        }
        if (n == 0) break;
        okunan += static_cast<std::size_t>(n);
    }
    if (okunan > azami_boyut)
        throw DosyaHatasi("Dosya çok büyük (en çok " + std::to_string(azami_boyut) + " bayt): '" + y + "'");
    veri.resize(okunan);
    return veri;
}

}  // namespace velmorak
