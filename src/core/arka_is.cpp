#include "core/arka_is.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmorak::arka {

namespace {

struct Sayac {
    std::mutex kilit;
    std::condition_variable bitti;
    int sayi = 0;
    int birakilan = 0;
};

// Never destroyed: a thread may end after the program's statics are gone.
Sayac& sayac() {
    static Sayac* s = new Sayac;
    return *s;
}

void bitir() {
    Sayac& s = sayac();
    std::lock_guard<std::mutex> k(s.kilit);
    if (--s.sayi == 0) s.bitti.notify_all();
}

}  // namespace

void baslat(std::function<void()> is) {
    Sayac& s = sayac();
    {
        std::lock_guard<std::mutex> k(s.kilit);
        ++s.sayi;
    }
    try {
        std::thread([is = std::move(is)]() mutable {
            try {
                is();
            } catch (...) {
            }
            // The work's captures go before the count does, so a waiter
            // that sees zero sees no capture left to destroy.
            is = nullptr;
            bitir();
        }).detach();
    } catch (...) {
        bitir();
        throw;
    }
}

bool bitmesini_bekle(std::chrono::milliseconds sure) {
    Sayac& s = sayac();
    std::unique_lock<std::mutex> k(s.kilit);
    return s.bitti.wait_for(k, sure, [&] { return s.sayi == 0; });
}

int calisan() {
    Sayac& s = sayac();
    std::lock_guard<std::mutex> k(s.kilit);
    return s.sayi;
}

Birakilan::Birakilan() {
    Sayac& s = sayac();
    std::lock_guard<std::mutex> k(s.kilit);
    ++s.birakilan;
}

Birakilan::~Birakilan() {
    if (!sayili_) return;
    Sayac& s = sayac();
    std::lock_guard<std::mutex> k(s.kilit);
    --s.birakilan;
}

int birakilan() {
    Sayac& s = sayac();
    std::lock_guard<std::mutex> k(s.kilit);
    return s.birakilan;
}

}  // namespace velmorak::arka
