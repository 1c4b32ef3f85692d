// Stack walking with glibc's backtrace(); another thread's stack is read by
// interrupting it with a real-time signal whose handler walks its own stack.
#include "platform/yigin.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <semaphore.h>
#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace velmorak::platform {

namespace {

constexpr int AZAMI_CERCEVE = 64;

int yakalama_sinyali() { return SIGRTMIN + 4; }

struct Yakalama {
    std::mutex sira;                 // one capture at a time
    sem_t hazir;                     // posted by the handler
    void* adresler[AZAMI_CERCEVE];
    void* kesilen = nullptr;  // the program counter where the thread was interrupted
    std::atomic<int> adet{0};
    std::atomic<bool> bekleniyor{false};
};

Yakalama& yakalama() {
    static Yakalama* y = [] {
        auto* yeni = new Yakalama();  // lives to the end: a late signal may still use it
        ::sem_init(&yeni->hazir, 0, 0);
        return yeni;
    }();
    return *y;
}

void yakalama_isleyicisi(int, siginfo_t*, void* baglam) {
    int eski_errno = errno;
    Yakalama& y = yakalama();
    if (y.bekleniyor.exchange(false)) {
#if defined(__x86_64__)
        y.kesilen = reinterpret_cast<void*>(static_cast<ucontext_t*>(baglam)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
        y.kesilen = reinterpret_cast<void*>(static_cast<ucontext_t*>(baglam)->uc_mcontext.pc);
#else
        (void)baglam;
        y.kesilen = nullptr;
#endif
        int n = ::backtrace(y.adresler, AZAMI_CERCEVE);
        y.adet.store(n);
        ::sem_post(&y.hazir);
    }
    errno = eski_errno;
}

std::string cerceve_satiri(void* adres) {
    Dl_info bilgi{};
    std::string modul = "?";
    std::string fonksiyon = "?";
    long fark = 0;
    if (::dladdr(adres, &bilgi) != 0) {
        if (bilgi.dli_fname != nullptr) {
            modul = bilgi.dli_fname;
            auto bolu = modul.rfind('/');
            if (bolu != std::string::npos) modul = modul.substr(bolu + 1);
        }
        if (bilgi.dli_sname != nullptr) {
            int durum = 0;
            char* acik = abi::__cxa_demangle(bilgi.dli_sname, nullptr, nullptr, &durum);
            fonksiyon = (durum == 0 && acik != nullptr) ? acik : bilgi.dli_sname;
            std::free(acik);
            fark = static_cast<long>(static_cast<char*>(adres) - static_cast<char*>(bilgi.dli_saddr));
        } else if (bilgi.dli_fbase != nullptr) {
            fark = static_cast<long>(static_cast<char*>(adres) - static_cast<char*>(bilgi.dli_fbase));
        }
    }
    char ek[64];
    std::snprintf(ek, sizeof ek, "+0x%lx [%p]", fark, adres);
    return "  " + modul + " " + fonksiyon + ek + "\n";
}

}  // namespace

std::vector<void*> yigin_al(int atla, int en_fazla) {
    void* tampon[AZAMI_CERCEVE];
    int n = ::backtrace(tampon, AZAMI_CERCEVE);
    std::vector<void*> sonuc;
    for (int i = atla + 1; i < n && static_cast<int>(sonuc.size()) < en_fazla; ++i)
        sonuc.push_back(tampon[i]);
    return sonuc;
}

std::string yigin_metni(const std::vector<void*>& adresler) {
    std::string metin;
    for (auto it = adresler.rbegin(); it != adresler.rend(); ++it) metin += cerceve_satiri(*it);
    return metin;
}

void yigin_yakalamayi_hazirla() {
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] {
        // The first backtrace() loads the unwinder; do it here, not in a handler.
        void* isinma[2];
        ::backtrace(isinma, 2);
        yakalama();
        struct sigaction sa {};
        sa.sa_sigaction = yakalama_isleyicisi;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART | SA_SIGINFO;
        ::sigaction(yakalama_sinyali(), &sa, nullptr);
    });
}

std::optional<std::vector<void*>> is_parcacigi_yigini(pthread_t hedef, std::chrono::milliseconds bekle) {
    yigin_yakalamayi_hazirla();
    Yakalama& y = yakalama();
    std::lock_guard kilit(y.sira);
    while (::sem_trywait(&y.hazir) == 0) {
    }  // a late answer of an earlier capture
    y.adet.store(0);
    y.bekleniyor.store(true);
    if (::pthread_kill(hedef, yakalama_sinyali()) != 0) {
        y.bekleniyor.store(false);
        return std::nullopt;
    }
    timespec son{};
    ::clock_gettime(CLOCK_REALTIME, &son);
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(bekle).count();
    son.tv_sec += static_cast<time_t>(ns / 1000000000);
    son.tv_nsec += static_cast<long>(ns % 1000000000);
    if (son.tv_nsec >= 1000000000) {
        son.tv_sec += 1;
        son.tv_nsec -= 1000000000;
    }
    int sonuc;
    do {
        sonuc = ::sem_timedwait(&y.hazir, &son);
    } while (sonuc != 0 && errno == EINTR);
    if (sonuc != 0) {
        y.bekleniyor.store(false);
        return std::nullopt;
    }
    int n = y.adet.load();
    // The handler's own frames (and those of any wrapper a sanitizer puts
    // around it) come first; the thread's stack starts at the interrupted
    // program counter, just past the signal trampoline.
    int bas = -1;
    for (int i = 0; i < n && bas < 0; ++i)
        if (y.kesilen != nullptr && y.adresler[i] == y.kesilen) bas = i;
    if (bas < 0) bas = n > 2 ? 2 : n;
    return std::vector<void*>(y.adresler + bas, y.adresler + n);
}

}  // namespace velmorak::platform
