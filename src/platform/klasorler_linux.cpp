// XDG folders and the private runtime folder on Linux.
#include "platform/klasorler.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "core/errors.h"

namespace velmorak::platform {

namespace fs = std::filesystem;

namespace {

// An empty path means "no usable value", so callers test empty() and move on to their fallback;
// unset, empty and relative variables all end that way.
fs::path mutlak_ortam(const char* ad) {
    const char* deger = std::getenv(ad);
    if (deger == nullptr || *deger == '\0') return {};
    fs::path yol(deger);
    if (!yol.is_absolute()) return {};  // the XDG rules ignore relative values
    return yol;
}

// True when `klasor` is a real folder of this user that nobody else may enter.
bool ozel_mi(const fs::path& klasor) {
    // lstat looks at the name itself, so a symbolic link fails S_ISDIR even when it points to a
    // private folder. Mask 077 covers the group and other bits: 0700 passes, 0750 does not.
    struct stat st {};
    if (::lstat(klasor.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

fs::path ev_klasoru() {
    if (fs::path ev = mutlak_ortam("HOME"); !ev.empty()) return ev;
    struct passwd* pw = ::getpwuid(::geteuid());
    if (pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0') return pw->pw_dir;
    return fs::path("/");
}

fs::path kullanici_veri_klasoru() {
    if (fs::path xdg = mutlak_ortam("XDG_DATA_HOME"); !xdg.empty()) return xdg;
    return ev_klasoru() / ".local" / "share";
}

void ozel_klasor_hazirla(const fs::path& klasor) {
    std::error_code ec;
    // The error is dropped on purpose: if a parent is still missing, the mkdir below fails and
    // reports it.
    if (klasor.has_parent_path()) fs::create_directories(klasor.parent_path(), ec);
    // An existing entry is accepted here whatever it is; the checks below decide whether it can be
    // used.
    if (::mkdir(klasor.c_str(), 0700) != 0 && errno != EEXIST)
        throw sistem_hatasi("Klasör oluşturulamadı", klasor.string(), errno);
    struct stat st {};
    if (::lstat(klasor.c_str(), &st) != 0)
        throw sistem_hatasi("Klasör okunamadı", klasor.string(), errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw DosyaHatasi("Klasör bu kullanıcıya ait değil: '" + klasor.string() + "'");
    // Reached only for a real folder of this user. It tightens an existing 0755 folder and
    // restores owner bits that the umask took from a new one.
    if ((st.st_mode & 0777) != 0700 && ::chmod(klasor.c_str(), 0700) != 0)
        throw sistem_hatasi("Klasör izinleri ayarlanamadı", klasor.string(), errno);
}

fs::path calisma_klasoru() {
    // A session folder that is not private is passed over, not repaired; the fallback below is the
    // one whose mode gets corrected.
    if (fs::path xdg = mutlak_ortam("XDG_RUNTIME_DIR"); !xdg.empty() && ozel_mi(xdg)) return xdg;
    fs::path gecici = mutlak_ortam("TMPDIR");
    if (gecici.empty()) gecici = "/tmp";
    // The uid keeps users apart in a shared temporary folder: uid 1000 gets "/tmp/velmorak-1000"
    // when TMPDIR is unusable.
    fs::path klasor = gecici / ("velmorak-" + std::to_string(::geteuid()));
    ozel_klasor_hazirla(klasor);
    return klasor;
}

fs::path yurutulebilir_yolu() {
    std::error_code ec;
    fs::path yol = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw DosyaHatasi("Programın yolu bulunamadı: " + ec.message(), ec.value());
    return yol;
}

}  // namespace velmorak::platform
