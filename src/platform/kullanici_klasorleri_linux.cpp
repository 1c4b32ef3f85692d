// XDG user folders and mounted file systems on Linux.
#include "platform/kullanici_klasorleri.h"

#include "core/files.h"
#include "platform/klasorler.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace velmorak::platform {

namespace fs = std::filesystem;

// Reads line by line. A line that does not parse is skipped and leaves an earlier result for the
// same key standing.
std::optional<fs::path> kullanici_klasoru_coz(std::string_view metin, std::string_view anahtar, const fs::path& ev) {
    // The "=" is part of the searched prefix, so a longer key that begins with the same letters
    // cannot match.
    const std::string aranan = "XDG_" + std::string(anahtar) + "_DIR=";
    std::optional<fs::path> sonuc;
    while (!metin.empty()) {
        const auto son = metin.find('\n');
        std::string_view satir = metin.substr(0, son);
        metin = son == std::string_view::npos ? std::string_view() : metin.substr(son + 1);
        while (!satir.empty() && (satir.front() == ' ' || satir.front() == '\t')) satir.remove_prefix(1);
        if (!satir.starts_with(aranan)) continue;
        satir.remove_prefix(aranan.size());
        if (satir.empty() || satir.front() != '"') continue;
        satir.remove_prefix(1);
        std::string deger;
        bool kapandi = false;
        for (std::size_t i = 0; i < satir.size(); ++i) {
            if (satir[i] == '\\' && i + 1 < satir.size()) {
                deger += satir[++i];
            } else if (satir[i] == '"') {
                kapandi = true;
                break;
            } else {
                deger += satir[i];
            }
        }
        // Without a closing quote the value is incomplete. Text after the closing quote is
        // ignored.
        if (!kapandi) continue;
        fs::path yol;
        if (deger.starts_with("$HOME")) {
            // The leading slashes must go before joining, because path's operator/ drops the left
            // side when the right one is absolute. "$HOME/Belgeler" with home "/home/a" becomes
            // "/home/a/Belgeler"; a bare "$HOME" or "$HOME/" gives the home folder.
            std::string kalan = deger.substr(5);
            if (!kalan.empty() && kalan.front() != '/') continue;  // "$HOMEX" is no home path
            while (!kalan.empty() && kalan.front() == '/') kalan.erase(0, 1);
            yol = kalan.empty() ? ev : ev / kalan;
        } else if (!deger.empty() && deger.front() == '/') {
            yol = deger;
        } else {
            continue;
        }
        yol = yol.lexically_normal();
        // Normalising keeps a trailing slash, so "/veri/cizim/" has an empty file name and is cut
        // to "/veri/cizim". The root "/" stays whole.
        if (yol.has_filename() == false && yol != yol.root_path()) yol = yol.parent_path();
        sonuc = yol;  // the last line of a key wins, as the shell that reads it would
    }
    // Tested after the loop, so a last line naming the home folder switches the key off even if an
    // earlier line named another folder. Appending "" gives both sides a trailing slash, so
    // "/home/a" and "/home/a/" compare equal.
    if (sonuc && (*sonuc == ev.lexically_normal() || *sonuc / "" == ev.lexically_normal() / "")) return std::nullopt;
    return sonuc;
}

std::optional<fs::path> kullanici_klasoru(std::string_view anahtar) {
    const fs::path ev = ev_klasoru();
    fs::path ayar;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        ayar = x;
    else
        ayar = ev / ".config";
    try {
        // An exception while reading or parsing the file ends as "no folder", the same answer as
        // for a missing key.
        return kullanici_klasoru_coz(dosya_oku(ayar / "user-dirs.dirs", 1 << 16), anahtar, ev);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<fs::path> baglama_noktalari(const fs::path& klasor) {
    std::vector<fs::path> r;
    struct stat ust {};
    if (::stat(klasor.c_str(), &ust) != 0) return r;
    std::error_code e;
    // The error_code forms keep an unreadable folder from throwing; if reading stops midway, the
    // entries found so far are still returned.
    fs::directory_iterator it(klasor, e), son;
    for (; !e && it != son; it.increment(e)) {
        struct stat st {};
        const fs::path yol = it->path();
        if (::stat(yol.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        // A plain subfolder shares its parent's device number; a different number shows that
        // another file system begins there.
        if (st.st_dev != ust.st_dev) r.push_back(yol);
    }
    // Directory iteration has no defined order.
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<fs::path> surucu_kokleri() {
    std::vector<fs::path> r = {"/"};
    std::string kullanici;
    if (struct passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) kullanici = pw->pw_name;
    // With neither a password entry nor USER, the two per-user folders are skipped and only /mnt
    // is searched.
    if (kullanici.empty())
        if (const char* u = std::getenv("USER")) kullanici = u;
    std::vector<fs::path> klasorler;
    if (!kullanici.empty()) {
        klasorler.push_back(fs::path("/media") / kullanici);
        klasorler.push_back(fs::path("/run/media") / kullanici);
    }
    klasorler.push_back("/mnt");
    for (const fs::path& k : klasorler)
        for (fs::path& p : baglama_noktalari(k))
            if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(std::move(p));
    return r;
}

}  // namespace velmorak::platform
