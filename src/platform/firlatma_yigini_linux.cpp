// Records the stack of every throw by standing in front of the C++ runtime's
// __cxa_throw (Itanium C++ ABI, as GCC and Clang use on Linux): the program's
// own definition comes first in symbol lookup, records, and hands over to
// the next one (the sanitizer's or the runtime's).
#include "platform/firlatma_yigini.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>

namespace velmorak::platform {

namespace {

constexpr int CERCEVE = 48;
constexpr int KAYIT = 4;  // the last few throws of a thread

struct Firlatma {
    void* nesne = nullptr;
    int adet = 0;
    void* adresler[CERCEVE];
};

struct Son {
    Firlatma kayitlar[KAYIT];
    int sira = 0;
    bool iceride = false;  // a throw while recording (never expected) is not recorded
};

thread_local Son t_son;

// The compiler declares the entry itself with the type information as void*.
using CxaThrow = void (*)(void*, void*, void (*)(void*));

CxaThrow gercek_firlatma() {
    static CxaThrow gercek = [] {
        auto f = reinterpret_cast<CxaThrow>(::dlsym(RTLD_NEXT, "__cxa_throw"));
        if (f == nullptr) std::abort();
        return f;
    }();
    return gercek;
}

}  // namespace

std::optional<std::vector<void*>> firlatma_yigini(const std::exception_ptr& hata) {
    static_assert(sizeof(std::exception_ptr) == sizeof(void*), "exception_ptr holds the thrown object's address");
    if (!hata) return std::nullopt;
    void* nesne = nullptr;
    std::memcpy(&nesne, &hata, sizeof nesne);
    for (const Firlatma& f : t_son.kayitlar)
        if (f.nesne == nesne && f.adet > 0) return std::vector<void*>(f.adresler, f.adresler + f.adet);
    return std::nullopt;
}

}  // namespace velmorak::platform

extern "C" [[noreturn]] void __cxa_throw(void* nesne, void* tur, void (*yikici)(void*)) {
    using namespace velmorak::platform;
    Son& s = t_son;
    if (!s.iceride) {
        s.iceride = true;
        Firlatma& f = s.kayitlar[s.sira];
        s.sira = (s.sira + 1) % KAYIT;
        void* tampon[CERCEVE + 1];
        int n = ::backtrace(tampon, CERCEVE + 1);
        // Start at the throwing code: skip this function's own frames.
        void* donus = __builtin_return_address(0);
        int bas = 0;
        while (bas < n && tampon[bas] != donus) ++bas;
        if (bas == n) bas = n > 1 ? 1 : 0;
        f.adet = n - bas;
        std::memcpy(f.adresler, tampon + bas, sizeof(void*) * static_cast<std::size_t>(f.adet));
        f.nesne = nesne;
        s.iceride = false;
    }
    gercek_firlatma()(nesne, tur, yikici);
    __builtin_unreachable();
}
