// Fatal-signal handlers. Everything the handler needs is prepared at install
// time in static buffers; in the handler only write(2), open(2), backtrace
// (warmed up beforehand) and plain arithmetic run.
#include "platform/olumcul_sinyal.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace velmorak::platform {

namespace {

constexpr int SINYALLER[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

char g_klasor[4096];
char g_surum[256];
char g_sistem[512];
// Saved at install because the handler cannot call localtime_r, which may take locks and read zone
// files. A later clock change for summer time is not followed until the next install.
long g_utc_farki = 0;  // seconds east of UTC at install time
// Two separate reasons to skip the report: the terminate hook has already written one, or a
// handler has already started one.
std::atomic<bool> g_rapor_yazildi{false};
std::atomic<bool> g_isleniyor{false};

// Cuts text that is too long to boy - 1 bytes and always terminates it; boy must be at least 1.
void kopyala(char* hedef, std::size_t boy, const std::string& kaynak) {
    std::size_t n = kaynak.size() < boy - 1 ? kaynak.size() : boy - 1;
    std::memcpy(hedef, kaynak.data(), n);
    hedef[n] = '\0';
}

// Appends text to a buffer; returns the new end (never past `son`).
char* ekle(char* p, char* son, const char* metin) {
    while (*metin != '\0' && p < son) *p++ = *metin++;
    return p;
}

// Writes `deger` in decimal, padded with zeros to `basamak` digits; a negative value counts as 0.
// Digits are collected from the last to the first and then copied backwards: 7 with two digits is
// stored as '7', '0' and comes out as "07".
char* sayi_ekle(char* p, char* son, long deger, int basamak) {
    char tampon[24];
    int n = 0;
    unsigned long u = deger < 0 ? 0UL : static_cast<unsigned long>(deger);
    do {
        tampon[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0 && n < 20);
    while (n < basamak && n < 20) tampon[n++] = '0';
    while (n > 0 && p < son) *p++ = tampon[--n];
    return p;
}

// write may take only part of the data or be interrupted by a signal, so the loop goes on from
// where it stopped. Other errors drop the rest, as the handler has nowhere to report them.
void yaz(int fd, const char* bas, std::size_t n) {
    while (n > 0) {
        ssize_t r = ::write(fd, bas, n);
        if (r < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bas += r;
        n -= static_cast<std::size_t>(r);
    }
}

void yaz(int fd, const char* metin) { yaz(fd, metin, std::strlen(metin)); }

// Civil date from days since 1970-01-01 (H. Hinnant's algorithm): no locks, no tz files.
std::tm yerel_zaman(std::time_t simdi) {
    long long s = static_cast<long long>(simdi) + g_utc_farki;
    // Rounds down for times before 1970 too: s = -1 gives day -1 and second 86399, which is
    // 23:59:59 of the day before.
    long long gun = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    long long saniye = s - gun * 86400;
    // Counts days from 0000-03-01. With years starting in March the leap day comes last, so month
    // lengths need no leap-year case.
    long long z = gun + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February of the next civil year.
    // Day 0 gives doy 306, mp 10, d 1, m 1 and, with the added year, 1970-01-01.
    long long m = mp < 10 ? mp + 3 : mp - 9;
    long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    std::tm t{};
    t.tm_year = static_cast<int>(y - 1900);
    t.tm_mon = static_cast<int>(m - 1);
    t.tm_mday = static_cast<int>(d);
    t.tm_hour = static_cast<int>(saniye / 3600);
    t.tm_min = static_cast<int>(saniye % 3600 / 60);
    t.tm_sec = static_cast<int>(saniye % 60);
    return t;
}

const char* sinyal_adi(int sinyal) {
    switch (sinyal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "?";
    }
}

void isleyici(int sinyal) {
    // exchange lets one handler run write the report. A second fault, in another thread or inside
    // the report itself, goes straight to the default action below instead of recursing.
    if (!g_rapor_yazildi.load() && !g_isleniyor.exchange(true)) {
        std::tm t = yerel_zaman(::time(nullptr));
        char yol[4352];
        int fd = rapor_dosyasi_olustur(g_klasor, t, yol, sizeof yol);
        // Without a file the report is skipped, but the process still ends by the signal.
        if (fd >= 0) {
            char satir[160];
            char* son = satir + sizeof satir - 1;
            char* p = ekle(satir, son, "VELMORAK çökme raporu\r\nZaman   : ");
            p = sayi_ekle(p, son, t.tm_year + 1900, 4);
            p = ekle(p, son, "-");
            p = sayi_ekle(p, son, t.tm_mon + 1, 2);
            p = ekle(p, son, "-");
            p = sayi_ekle(p, son, t.tm_mday, 2);
            p = ekle(p, son, " ");
            p = sayi_ekle(p, son, t.tm_hour, 2);
            p = ekle(p, son, ":");
            p = sayi_ekle(p, son, t.tm_min, 2);
            p = ekle(p, son, ":");
            p = sayi_ekle(p, son, t.tm_sec, 2);
            p = ekle(p, son, "\r\n");
            yaz(fd, satir, static_cast<std::size_t>(p - satir));
            yaz(fd, "Sürüm   : ");
            yaz(fd, g_surum);
            yaz(fd, "\r\nNerede  : sinyal ");
            yaz(fd, sinyal_adi(sinyal));
            yaz(fd, "\r\nSistem  : ");
            yaz(fd, g_sistem);
            yaz(fd, "\r\nHesap   : ?\r\n\r\n");
            void* adresler[64];
            int n = ::backtrace(adresler, 64);
            ::backtrace_symbols_fd(adresler, n, fd);
            yaz(fd, "Ölümcül sinyal: ");
            yaz(fd, sinyal_adi(sinyal));
            yaz(fd, "\r\n");
            ::fsync(fd);
            ::close(fd);
        }
    }
    // The default action ends the process (and leaves a core where enabled).
    struct sigaction sa {};
    // Restored explicitly so that raise ends the process with the original signal, which its
    // parent then sees as the cause.
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sinyal, &sa, nullptr);
    ::raise(sinyal);
}

}  // namespace

int rapor_dosyasi_olustur(const char* klasor, const std::tm& yerel, char* yol, std::size_t yol_boyu) {
    if (yol_boyu < 64) return -1;
    for (int sayac = 1; sayac < 1000; ++sayac) {
        // Keeps the last byte for the terminator. The whole name is rebuilt on each try, so a
        // third report in one second ends in "_3.txt".
        char* son = yol + yol_boyu - 1;
        char* p = ekle(yol, son, klasor);
        p = ekle(p, son, "/cokme_");
        p = sayi_ekle(p, son, yerel.tm_year + 1900, 4);
        p = sayi_ekle(p, son, yerel.tm_mon + 1, 2);
        p = sayi_ekle(p, son, yerel.tm_mday, 2);
        p = ekle(p, son, "_");
        p = sayi_ekle(p, son, yerel.tm_hour, 2);
        p = sayi_ekle(p, son, yerel.tm_min, 2);
        p = sayi_ekle(p, son, yerel.tm_sec, 2);
        if (sayac > 1) {
            p = ekle(p, son, "_");
            p = sayi_ekle(p, son, sayac, 1);
        }
        p = ekle(p, son, ".txt");
        // ekle and sayi_ekle stop silently at `son`, so reaching it means the path may be cut; a
        // shortened name is refused.
        if (p >= son) return -1;
        *p = '\0';
        // O_EXCL makes the test for a free name and its creation one step, so two processes cannot
        // get the same file. Only EEXIST leads to the next counter; other errors would repeat.
        int fd = ::open(yol, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

void olumcul_sinyalleri_kur(const OlumculRaporBilgisi& bilgi) {
    // Orders concurrent installers among themselves; the handler does not take this lock.
    static std::mutex kurulum;
    std::lock_guard kilit(kurulum);
    kopyala(g_klasor, sizeof g_klasor, bilgi.klasor.string());
    kopyala(g_surum, sizeof g_surum, bilgi.surum);
    kopyala(g_sistem, sizeof g_sistem, bilgi.sistem);
    std::time_t simdi = ::time(nullptr);
    std::tm yerel{};
    ::localtime_r(&simdi, &yerel);
    g_utc_farki = yerel.tm_gmtoff;
    void* isinma[2];
    ::backtrace(isinma, 2);  // loads the unwinder now, not inside the handler
    // A stack overflow leaves no room for the handler on the thread's own
    // stack: the installing (main) thread gets a separate one.
    static char ayri_yigin[64 * 1024];
    // The alternate stack belongs to the calling thread only and must outlive this call, hence the
    // static buffer.
    stack_t ss{};
    ss.ss_sp = ayri_yigin;
    ss.ss_size = sizeof ayri_yigin;
    ::sigaltstack(&ss, nullptr);
    for (int sinyal : SINYALLER) {
        struct sigaction sa {};
        sa.sa_handler = isleyici;
        sigemptyset(&sa.sa_mask);
        // SA_ONSTACK selects the separate stack. SA_RESETHAND puts the default action back on
        // entry, and SA_NODEFER leaves the signal unblocked, so a repeat or the final raise acts
        // at once.
        sa.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        ::sigaction(sinyal, &sa, nullptr);
    }
}

void olumcul_rapor_yazildi() { g_rapor_yazildi.store(true); }

}  // namespace velmorak::platform
