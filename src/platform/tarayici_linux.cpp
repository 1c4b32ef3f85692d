/*
 * Passes the address to posix_spawnp as a single argument, turns a failed start into an exception
 * and leaves a detached thread waiting for the child.
 */
#include "platform/tarayici.h"

#include "core/errors.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace velmorak::platform {

void varsayilan_programla_ac(const std::string& adres) {
    std::string program = "xdg-open";
    // posix_spawnp takes pointers to writable characters, so the argument is copied.
    std::string arguman = adres;
    std::vector<char*> argv = {program.data(), arguman.data(), nullptr};
    pid_t pid = 0;
    const int hata = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (hata != 0) throw DosyaHatasi(std::string("xdg-open başlatılamadı: ") + std::strerror(hata), hata);
    std::thread([pid] {
        int durum = 0;
        while (waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace velmorak::platform
