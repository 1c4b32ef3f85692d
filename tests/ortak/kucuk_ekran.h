// An X server of the test's own at a given size (a shop's 1366×768 laptop
// screen by default), for windows that must fit it: started on a free
// display number, stopped with the object; an empty name when Xvfb cannot
// be started. Tk keeps a display it has opened until the program ends and
// a server stopped sooner ends the program at its next event, so a test
// that opens windows on it takes kucuk_ekran(), which lives that long.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ortak/bekleme.h"

namespace velmorak::test {

class KucukEkran {
public:
    explicit KucukEkran(const std::string& boyut = "1366x768x24") {
        int boru[2];
        if (::pipe(boru) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(boru[0]);
            const std::string fd = std::to_string(boru[1]);
            const int bos = ::open("/dev/null", O_WRONLY);
            ::dup2(bos, 1);
            ::dup2(bos, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", boyut.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(boru[1]);
        std::string no;
        pollfd p{boru[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, static_cast<int>(BEKLEME.count())) > 0 && ::read(boru[0], &c, 1) == 1 && c != '\n') no += c;
        ::close(boru[0]);
        if (!no.empty()) ad_ = ":" + no;
    }
    ~KucukEkran() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    KucukEkran(const KucukEkran&) = delete;
    KucukEkran& operator=(const KucukEkran&) = delete;
    const std::string& ad() const { return ad_; }

private:
    pid_t pid_ = -1;
    std::string ad_;
};

inline const std::string& kucuk_ekran() {
    static KucukEkran e;
    return e.ad();
}

// The smaller screen windows must also fit: 1024×700.
inline const std::string& dar_ekran() {
    static KucukEkran e("1024x700x24");
    return e.ad();
}

// Points DISPLAY at `ekran` for the object's life.
class EkranDegistir {
public:
    explicit EkranDegistir(const std::string& ekran) {
        if (const char* d = std::getenv("DISPLAY")) eski_ = d, vardi_ = true;
        ::setenv("DISPLAY", ekran.c_str(), 1);
    }
    ~EkranDegistir() {
        if (vardi_) ::setenv("DISPLAY", eski_.c_str(), 1);
        else ::unsetenv("DISPLAY");
    }
    EkranDegistir(const EkranDegistir&) = delete;
    EkranDegistir& operator=(const EkranDegistir&) = delete;

private:
    std::string eski_;
    bool vardi_ = false;
};

}  // namespace velmorak::test
