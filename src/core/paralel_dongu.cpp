#include "core/paralel_dongu.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/iptal.h"

namespace velmorak::paralel_dongu {

namespace {

std::atomic<std::size_t> sinir{0};  // 0: none
// Set while a thread runs a loop's pieces: a loop started from inside a
// piece runs in order on that thread.
thread_local bool dongude = false;

std::size_t makine() {
    static const std::size_t n = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 64);
    return n;
}

// One loop being run: its pieces are taken in runs from a shared counter.
struct Dongu {
    std::size_t n = 0, parca = 1;
    const std::function<void(std::size_t)>* is = nullptr;
    std::atomic<std::size_t> siradaki{0};
    std::mutex kilit;
    // The lowest piece that failed (n: none yet). Pieces after it are not
    // started: they could not change which error is thrown.
    std::atomic<std::size_t> hata_yeri{0};
    std::exception_ptr hata;
    // The caller's work: its cancel is heard before each piece, and the
    // pieces ended are its progress.
    iptal::Baglam baglam;
    std::atomic<std::size_t> biten{0};

    void calis() {
        const bool onceki = dongude;
        dongude = true;
        const iptal::Kapsam kapsam(baglam);
        for (std::size_t bas; (bas = siradaki.fetch_add(parca, std::memory_order_relaxed)) < n;) {
            const std::size_t son = std::min(n, bas + parca);
            for (std::size_t i = bas; i < son && i < hata_yeri.load(std::memory_order_relaxed); ++i) {
                try {
                    iptal::denetle();
                    (*is)(i);
                } catch (...) {
                    std::lock_guard<std::mutex> k(kilit);
                    if (i < hata_yeri.load(std::memory_order_relaxed)) {
                        hata_yeri.store(i, std::memory_order_relaxed);
                        hata = std::current_exception();
                    }
                }
            }
            iptal::ilerle(static_cast<double>(biten.fetch_add(son - bas) + (son - bas)) / static_cast<double>(n));
        }
        dongude = onceki;
    }
};

// Threads kept for the program's life, waiting for a loop: starting
// threads for every loop cost more than a small loop's work. The pool is
// never destroyed (a loop may still run on a background thread at exit);
// one loop at a time uses it, another caller meanwhile runs its own loop
// on its own thread.
class Havuz {
public:
    static Havuz& al() {
        static Havuz* h = new Havuz;
        return *h;
    }

    // Runs the loop with up to `esler` threads, the caller's among them;
    // false when the pool is busy with another loop.
    bool calistir(Dongu& d, std::size_t esler) {
        std::unique_lock<std::mutex> kullanim(kullanim_, std::try_to_lock);
        if (!kullanim.owns_lock()) return false;
        {
            std::lock_guard<std::mutex> k(kilit_);
            while (iplikler_.size() + 1 < esler) {
                try {
                    iplikler_.emplace_back([this] { bekle(); });
                } catch (const std::system_error&) {
                    break;  // threads the system would not give: the ones there do the work
                }
            }
            dongu_ = &d;
            istenen_ = std::min(esler - 1, iplikler_.size());
            calisan_ = 0;
            ++kusak_;
        }
        uyan_.notify_all();
        d.calis();
        std::unique_lock<std::mutex> k(kilit_);
        // Every thread that took this loop has left it before the caller's
        // data goes out of scope.
        bitti_.wait(k, [&] { return calisan_ == 0 && istenen_ == 0; });
        dongu_ = nullptr;
        return true;
    }

private:
    void bekle() {
        std::size_t gordugum = 0;
        std::unique_lock<std::mutex> k(kilit_);
        for (;;) {
            uyan_.wait(k, [&] { return kusak_ != gordugum && istenen_ > 0; });
            gordugum = kusak_;
            --istenen_;
            ++calisan_;
            Dongu* d = dongu_;
            k.unlock();
            d->calis();
            k.lock();
            --calisan_;
            if (calisan_ == 0 && istenen_ == 0) bitti_.notify_all();
        }
    }

    std::mutex kullanim_;  // held for the length of one loop
    std::mutex kilit_;
    std::condition_variable uyan_, bitti_;
    std::vector<std::thread> iplikler_;
    Dongu* dongu_ = nullptr;
    std::size_t istenen_ = 0, calisan_ = 0, kusak_ = 0;
};

}  // namespace

std::size_t is_parcacigi_sayisi() {
    const std::size_t s = sinir.load();
    return s == 0 ? makine() : std::min(makine(), s);
}

Sinir::Sinir(std::size_t n) : onceki_(sinir.exchange(std::max<std::size_t>(n, 1))) {}

Sinir::~Sinir() { sinir.store(onceki_); }

void her_biri(std::size_t n, const std::function<void(std::size_t)>& is, std::size_t agirlik) {
    const std::size_t esler = std::min({is_parcacigi_sayisi(), n, agirlik / IS_PARCACIGI_BASINA});
    const iptal::Adim adim(agirlik);
    if (esler < 2 || dongude) {
        const std::size_t adim = std::max<std::size_t>(1, n / 64);
        for (std::size_t i = 0; i < n; ++i) {
            iptal::denetle();
            is(i);
            if ((i + 1) % adim == 0) iptal::ilerle(static_cast<double>(i + 1) / static_cast<double>(n));
        }
        return;
    }
    Dongu d;
    d.baglam = iptal::baglam();
    d.n = n;
    d.is = &is;
    d.hata_yeri.store(n);
    // Runs of pieces, a few dozen runs a thread: the counter is not
    // fought over for every small piece.
    d.parca = std::max<std::size_t>(1, n / (esler * 32));
    if (!Havuz::al().calistir(d, esler)) d.calis();
    if (d.hata) std::rethrow_exception(d.hata);
}

std::vector<std::size_t> paylarin_yerleri(std::vector<std::size_t>& sayilar, std::size_t kosu, std::size_t paylar) {
    std::vector<std::size_t> pay_bas(paylar + 1, 0);
    for (std::size_t j = 0; j < paylar; ++j) {
        std::size_t yer = pay_bas[j];
        for (std::size_t r = 0; r < kosu; ++r) {
            const std::size_t kac = sayilar[r * paylar + j];
            sayilar[r * paylar + j] = yer;
            yer += kac;
        }
        pay_bas[j + 1] = yer;
    }
    return pay_bas;
}

void bellegi_hazirla(void* bas, std::size_t boy) {
    constexpr std::size_t PARCA = std::size_t{1} << 21;
    if (boy < 4 * PARCA) return;
    const iptal::Kapsam sessiz(iptal::Baglam{});
    char* p = static_cast<char*>(bas);
    her_biri(
        (boy + PARCA - 1) / PARCA, [&](std::size_t k) { std::memset(p + k * PARCA, 0, std::min(PARCA, boy - k * PARCA)); },
        boy / 16);
}

}  // namespace velmorak::paralel_dongu
