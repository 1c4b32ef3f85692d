// Power-cut-safe writing and bounded reading, on POSIX calls so that every
// step's errno reaches the message.
#include "core/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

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

// Writes, fsyncs and closes `fd` (the file at `yol`); removes the file
// again on failure. `kip`: permission bits to give it; -1 leaves those it
// was made with.
void senkron_yaz(Tanitici& t, const std::string& yol, std::string_view veri, int kip) {
    try {
        if (kip >= 0 && ::fchmod(t.get(), static_cast<mode_t>(kip)) != 0)
            throw sistem_hatasi("Dosya izinleri ayarlanamadı", yol, errno);
        tamamini_yaz(t.get(), veri, yol);
        if (::fsync(t.get()) != 0) throw sistem_hatasi("Dosya diske yazılamadı", yol, errno);
        if (::close(t.birak()) != 0) throw sistem_hatasi("Dosya kapatılamadı", yol, errno);
    } catch (...) {
        ::unlink(yol.c_str());
        throw;
    }
}

// The part of a temporary's name that makes it one writer's own:
// "<name>.<ISARET_BOYU letters and digits><extension>".
constexpr std::size_t ISARET_BOYU = 10;
constexpr std::string_view ISARET_HARFLERI = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string isaret() {
    static thread_local std::mt19937_64 uretec = [] {
        std::random_device rd;
        std::seed_seq tohum{rd(), rd(), rd(), rd(), static_cast<unsigned>(::getpid())};
        return std::mt19937_64(tohum);
    }();
    std::string s(ISARET_BOYU, 'a');
    std::uniform_int_distribution<std::size_t> harf(0, ISARET_HARFLERI.size() - 1);
    for (char& c : s) c = ISARET_HARFLERI[harf(uretec)];
    return s;
}

// The longest name a folder entry takes (NAME_MAX of Linux file systems).
constexpr std::size_t AD_AZAMI = 255;

// The name a temporary of the file `ad` starts with: the name itself, or
// as much of it as leaves room for the mark and `uzanti` (cut where a
// character starts): a name near the longest still saves.
std::string gecici_kok(const std::string& ad, std::size_t uzanti) {
    const std::size_t ek = 1 + ISARET_BOYU + uzanti;
    if (ad.size() + ek <= AD_AZAMI || ek >= AD_AZAMI) return ad;
    std::size_t n = AD_AZAMI - ek;
    while (n > 0 && (static_cast<unsigned char>(ad[n]) & 0xC0) == 0x80) --n;
    return ad.substr(0, n);
}

// "<folder>/<gecici_kok>" of the target `hedef`.
std::string gecici_on(const std::string& hedef, std::size_t uzanti) {
    const fs::path h(hedef);
    const std::string ad = h.filename().string();
    return hedef.substr(0, hedef.size() - ad.size()) + gecici_kok(ad, uzanti);
}

bool isaret_mi(std::string_view s) {
    return s.size() == ISARET_BOYU &&
           std::all_of(s.begin(), s.end(), [](char c) { return ISARET_HARFLERI.find(c) != std::string_view::npos; });
}

// A lock that tells a live writer's temporary from one a killed writer
// left: the writer holds it from the file's making to its rename, and the
// system lets it go when the writer dies. A file system without such
// locks leaves the temporary unlocked (and its cleaners pass it by).
bool kilitle(int fd, bool bekle) {
    for (;;) {
        if (::flock(fd, LOCK_EX | (bekle ? 0 : LOCK_NB)) == 0) return true;
        if (errno != EINTR) return false;
    }
}

bool ayni_dosya(int fd, const std::string& yol) {
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::lstat(yol.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes a temporary file of this writer's own beside `hedef` (a fresh name
// made with O_EXCL, never one another writer, in this program or another
// on a shared folder, is writing) and locks it. `yol` gets its name; the
// caller owns the descriptor.
int gecici_ac(const std::string& hedef, const std::string& uzanti, std::string& yol, int kip) {
    for (int deneme = 0;; ++deneme) {
        yol = gecici_on(hedef, uzanti.size()) + "." + isaret() + uzanti;
        // Made with the bits it is to have (a private file is never readable
        // by others, not even empty); the umask may take some, fchmod gives them.
        const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              static_cast<mode_t>(kip >= 0 ? kip : 0666));
        if (fd < 0) {
            if (errno == EEXIST && deneme < 100) continue;
            throw sistem_hatasi("Dosya açılamadı", yol, errno);
        }
        Tanitici t(fd);
        // A cleaner that found the file before it was locked has removed
        // it: another name.
        if (kilitle(fd, true) && !ayni_dosya(fd, yol) && deneme < 100) continue;
        return t.birak();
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
        const std::string ara_on = gecici_on(yedek, 4);
        std::string ara = ara_on + "." + isaret() + ".tmp";
        int deneme = 0;
        while (::link(hedef.c_str(), ara.c_str()) != 0) {
            if (errno != EEXIST || ++deneme > 100) {
                std::string eski = dosya_oku(hedef, static_cast<std::size_t>(st.st_size));
                Tanitici t(gecici_ac(yedek, ".tmp", ara, static_cast<int>(st.st_mode & 07777)));
                senkron_yaz(t, ara, eski, static_cast<int>(st.st_mode & 07777));
                break;
            }
            ara = ara_on + "." + isaret() + ".tmp";
        }
        if (::rename(ara.c_str(), yedek.c_str()) != 0) ::unlink(ara.c_str());
    } catch (...) {
    }
}

// Two threads saving the same file write in turns, so that the last to
// start is the last to land.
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
    std::lock_guard<std::mutex> kilit(hedef_kilidi(h));
    int kip = secenek.kip;
    struct stat st;
    if (kip < 0 && ::stat(h.c_str(), &st) == 0 && S_ISREG(st.st_mode)) kip = static_cast<int>(st.st_mode & 07777);
    std::string gecici;
    // Open till its rename: the lock goes with it.
    std::optional<Tanitici> acik;
    try {
        acik.emplace(gecici_ac(h, secenek.gecici_uzanti, gecici, kip));
        // The file stays open (and locked) through the rename below.
        Tanitici yazilan(::fcntl(acik->get(), F_DUPFD_CLOEXEC, 0));
        if (yazilan.get() < 0) throw sistem_hatasi("Dosya açılamadı", gecici, errno);
        senkron_yaz(yazilan, gecici, veri, kip);
    } catch (const DosyaHatasi& e) {
        // The user chose the file, not its temporary name: the message names
        // the file (a folder without write permission fails here).
        std::string m = e.what();
        if (!gecici.empty()) {
            const std::string eski = "'" + gecici + "'";
            if (const auto k = m.find(eski); k != std::string::npos) m.replace(k, eski.size(), "'" + h + "'");
        }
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
    acik.reset();
    klasoru_senkronla(hedef.parent_path());
}

HazirDosya::HazirDosya(fs::path hedef, const AtomikYazim& secenek) : hedef_(std::move(hedef)) {
    if (hedef_.filename().empty()) throw DosyaHatasi("Dosya adı boş: '" + hedef_.string() + "'");
    kip_ = secenek.kip;
    gecici_ = gecici_on(hedef_.string(), secenek.gecici_uzanti.size()) + "." + isaret() + secenek.gecici_uzanti;
}

HazirDosya::HazirDosya(HazirDosya&& o) noexcept
    : hedef_(std::move(o.hedef_)), gecici_(std::move(o.gecici_)), kip_(o.kip_) {
    o.gecici_.clear();
}

HazirDosya::~HazirDosya() {
    if (!gecici_.empty()) ::unlink(gecici_.c_str());
}

void HazirDosya::tamamla() {
    if (gecici_.empty()) throw DosyaHatasi("Dosya yerine konamadı: '" + hedef_.string() + "'");
    const std::string h = hedef_.string();
    {
        std::lock_guard<std::mutex> kilit(hedef_kilidi(h));
        // A replaced file keeps its own bits, as atomik_yaz keeps them.
        int kip = kip_;
        struct stat st;
        if (kip < 0 && ::stat(h.c_str(), &st) == 0 && S_ISREG(st.st_mode)) kip = static_cast<int>(st.st_mode & 07777);
        if (kip >= 0 && ::chmod(gecici_.c_str(), static_cast<mode_t>(kip)) != 0)
            throw sistem_hatasi("Dosya izinleri ayarlanamadı", h, errno);
        if (::rename(gecici_.c_str(), h.c_str()) != 0) throw sistem_hatasi("Dosya yerine konamadı", h, errno);
    }
    gecici_.clear();
    klasoru_senkronla(hedef_.parent_path());
}

std::string HazirDosya::hedef_adiyla(std::string metin) const {
    const std::string g = gecici_.string(), h = hedef_.string();
    if (g.empty()) return metin;
    for (std::size_t k = metin.find(g); k != std::string::npos; k = metin.find(g, k + h.size()))
        metin.replace(k, g.size(), h);
    return metin;
}

namespace {

// Removes the file at `yol` when no writer holds it: a temporary a live
// writer (in this program or another) is writing stays.
bool terk_edilmisse_sil(const std::string& yol) noexcept {
    const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    Tanitici t(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !kilitle(fd, false)) return false;
    return ayni_dosya(fd, yol) && ::unlink(yol.c_str()) == 0;
}

}  // namespace

std::vector<fs::path> kalan_gecicileri_temizle(const std::vector<fs::path>& hedefler,
                                               const AtomikYazim& secenek) noexcept {
    std::vector<fs::path> silinen;
    try {
        if (secenek.gecici_uzanti.empty()) return silinen;
        // Each folder is listed once: its targets' names (and the names
        // their temporaries start with), each with the place of its first
        // target in `hedefler` (the order of the result).
        struct Adlar {
            std::map<std::string, std::size_t> adlar, koklar;
        };
        const std::string& uz = secenek.gecici_uzanti;
        std::map<fs::path, Adlar> klasorler;
        for (std::size_t i = 0; i < hedefler.size(); ++i) {
            const fs::path& h = hedefler[i];
            if (h.filename().empty()) continue;
            Adlar& a = klasorler[h.parent_path()];
            a.adlar.emplace(h.filename().string(), i);
            a.koklar.emplace(gecici_kok(h.filename().string(), uz.size()), i);
        }
        std::vector<std::pair<std::size_t, fs::path>> bulunan;
        for (const auto& [klasor, a] : klasorler) {
            std::error_code e;
            fs::directory_iterator it(klasor.empty() ? fs::path(".") : klasor, e), son;
            for (; !e && it != son; it.increment(e)) {
                const std::string ad = it->path().filename().string();
                if (ad.size() <= uz.size() || !ad.ends_with(uz)) continue;
                // "<name>.<mark><extension>", or "<name><extension>" of earlier versions.
                const std::string kok = ad.substr(0, ad.size() - uz.size());
                std::optional<std::size_t> hedef;
                if (kok.size() > ISARET_BOYU + 1 && kok[kok.size() - ISARET_BOYU - 1] == '.' &&
                    isaret_mi(std::string_view(kok).substr(kok.size() - ISARET_BOYU)))
                    if (const auto k = a.koklar.find(kok.substr(0, kok.size() - ISARET_BOYU - 1)); k != a.koklar.end())
                        hedef = k->second;
                if (!hedef)
                    if (const auto k = a.adlar.find(kok); k != a.adlar.end()) hedef = k->second;
                if (!hedef) continue;
                const fs::path yol = klasor / ad;
                if (terk_edilmisse_sil(yol.string())) bulunan.emplace_back(*hedef, yol);
            }
        }
        std::stable_sort(bulunan.begin(), bulunan.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [i, yol] : bulunan) silinen.push_back(std::move(yol));
    } catch (...) {
    }
    return silinen;
}

void kalan_geciciyi_sil(const fs::path& hedef, const AtomikYazim& secenek) noexcept {
    (void)kalan_gecicileri_temizle({hedef}, secenek);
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
