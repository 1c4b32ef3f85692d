#include "core/paralel_dongu.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velmorak::paralel_dongu {

namespace {
std::atomic<std::size_t> sinir{0};  // 0: none
}

std::size_t is_parcacigi_sayisi() {
    static const std::size_t n = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    const std::size_t s = sinir.load();
    return s == 0 ? n : std::min(n, s);
}

Sinir::Sinir(std::size_t n) : onceki_(sinir.exchange(std::max<std::size_t>(n, 1))) {}

Sinir::~Sinir() { sinir.store(onceki_); }

void her_biri(std::size_t n, const std::function<void(std::size_t)>& is, std::size_t agirlik) {
    const std::size_t esler = std::min({is_parcacigi_sayisi(), n, agirlik / IS_PARCACIGI_BASINA});
    if (esler < 2) {
        for (std::size_t i = 0; i < n; ++i) is(i);
        return;
    }
    std::atomic<std::size_t> siradaki{0};
    std::mutex kilit;
    std::size_t hata_yeri = n;
    std::exception_ptr hata;
    auto calis = [&] {
        for (std::size_t i; (i = siradaki.fetch_add(1, std::memory_order_relaxed)) < n;) {
            try {
                is(i);
            } catch (...) {
                std::lock_guard<std::mutex> k(kilit);
                if (i < hata_yeri) hata_yeri = i, hata = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> iplikler;
        iplikler.reserve(esler - 1);
        try {
            for (std::size_t t = 1; t < esler; ++t) iplikler.emplace_back(calis);
        } catch (const std::system_error&) {
            // Threads the system would not give: the ones started and this
            // one do the work.
        }
        calis();
    }
    if (hata) std::rethrow_exception(hata);
}

}  // namespace velmorak::paralel_dongu
