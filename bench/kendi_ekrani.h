// A virtual screen of a tool's own: an Xvfb server on the first free display
// number, which it names itself (-displayfd), ended with the object. Windows
// that size or place themselves by the screen (the monitor's work area, a
// maximised window) meet the size a user's screen has.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace velmorak::bench {

struct KendiEkrani {
    pid_t pid = -1;
    std::string ad;  // ":N", empty when none could be started
    // `boyut`: "WxH" in pixels.
    explicit KendiEkrani(const std::string& boyut) {
        int borular[2];
        if (pipe(borular) != 0) return;
        const std::string ekran = boyut + "x24";
        pid = fork();
        if (pid == 0) {
            close(borular[0]);
            const std::string fd = std::to_string(borular[1]);
            const int bos = open("/dev/null", O_WRONLY);
            if (bos >= 0) dup2(bos, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", ekran.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(borular[1]);
        if (pid < 0) {
            close(borular[0]);
            return;
        }
        std::string no;
        char c;
        while (read(borular[0], &c, 1) == 1 && c != '\n') no += c;
        close(borular[0]);
        if (!no.empty()) ad = ":" + no;
    }
    KendiEkrani(const KendiEkrani&) = delete;
    KendiEkrani& operator=(const KendiEkrani&) = delete;
    ~KendiEkrani() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace velmorak::bench
