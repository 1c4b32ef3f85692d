// Single-instance lock through flock(2) on a file in the private runtime folder.
#include "platform/tek_kopya_kilidi.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/errors.h"

namespace velmorak::platform {

bool tek_kopya_kilidi_al(const std::filesystem::path& kilit) {
    int fd = ::open(kilit.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw sistem_hatasi("Kilit dosyası açılamadı", kilit.string(), errno);
    int sonuc;
    do {
        sonuc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (sonuc != 0 && errno == EINTR);
    if (sonuc != 0) {
        int hata = errno;
        ::close(fd);
        if (hata == EWOULDBLOCK) return false;
        throw sistem_hatasi("Kilit alınamadı", kilit.string(), hata);
    }
    // The descriptor stays open on purpose: the lock lives as long as the process.
    return true;
}

}  // namespace velmorak::platform
