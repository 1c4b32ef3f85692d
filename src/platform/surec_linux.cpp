// Process liveness through kill(pid, 0) and the state field of /proc.
#include "platform/surec.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace velmorak::platform {

namespace {

// The state letter of /proc/<pid>/stat ('R', 'S', 'Z', ...); 0 when unknown.
char surec_durumu(long pid) {
    std::ifstream dosya("/proc/" + std::to_string(pid) + "/stat");
    std::string satir;
    if (!std::getline(dosya, satir)) return 0;
    // The command name in brackets may itself hold ") ", so look for the last one.
    auto kapanis = satir.rfind(')');
    if (kapanis == std::string::npos || kapanis + 2 >= satir.size()) return 0;
    return satir[kapanis + 2];
}

}  // namespace

bool surec_calisiyor(long pid) {
    if (pid <= 0 || pid != static_cast<long>(static_cast<pid_t>(pid))) return false;
    if (pid == static_cast<long>(::getpid())) return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    char durum = surec_durumu(pid);
    return durum != 'Z' && durum != 'X';
}

long surec_kimligi() { return static_cast<long>(::getpid()); }

}  // namespace velmorak::platform
