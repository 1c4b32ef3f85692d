// Work of many independent pieces (one per contour, one per pair of
// contours, one per grid cell) spread over the machine's cores, for loops
// whose every piece writes only its own result: the caller then takes the
// results in their order, so the answer is the same as one thread's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/iptal.h"

namespace velmorak::paralel_dongu {

// How many threads a loop uses at most (the calling one included): the
// machine's logical processors (at most 64).
std::size_t is_parcacigi_sayisi();

// While one lives, loops use at most `n` threads (1: the calling one
// only). Tests compare a loop's answer on one thread with its answer on
// many; the bound is the process's, for as long as the object lives.
class Sinir {
public:
    explicit Sinir(std::size_t n);
    ~Sinir();
    Sinir(const Sinir&) = delete;
    Sinir& operator=(const Sinir&) = delete;

private:
    std::size_t onceki_;
};

// Work of about this many units (points, edges) is worth one thread more.
inline constexpr std::size_t IS_PARCACIGI_BASINA = 100'000;

// Runs is(i) for every i in [0, n) and returns when all have ended. The
// caller says how much work the loop is (`agirlik`, in units of a point
// or an edge touched): a thread more for each IS_PARCACIGI_BASINA of it,
// so a small drawing's loop stays on the calling thread, in order. Pieces
// go to the threads as they ask for work; no piece still runs when the
// call returns. When pieces throw, the exception of the lowest i is thrown
// again once every running piece has ended: each piece before that one has
// run, pieces after it may not have (on one thread the loop stops there),
// so the error and the pieces run before it are the same on any machine.
// The caller's cancel (iptal::Kapsam) is heard before each piece, as an
// error of that piece, and the share of pieces ended is its progress.
void her_biri(std::size_t n, const std::function<void(std::size_t)>& is, std::size_t agirlik);

// Writes zeros over fresh memory side by side, each thread its share of
// the pages: a large buffer's first touch otherwise faults its pages in
// one at a time on one thread (a 160 MB list costs more so than all its
// later writes). Small blocks are left alone; neither cancel nor progress
// is heard.
void bellegi_hazirla(void* bas, std::size_t boy);

// Items dealt to shares by runs side by side: each run counted its items
// of each share in `sayilar[r * paylar + j]`. Each count becomes the place
// where run r's first item of share j goes (the shares one after another,
// within a share the runs in their order), so that the runs can then place
// theirs side by side. Returns where each share begins, and the end.
std::vector<std::size_t> paylarin_yerleri(std::vector<std::size_t>& sayilar, std::size_t kosu, std::size_t paylar);

// Room for `n` elements in a vector or string of trivially copyable
// elements, its fresh pages touched side by side (bellegi_hazirla) before
// the caller fills it; the contents stay as they are.
template <class K>
void yer_hazirla(K& kap, std::size_t n) {
    static_assert(std::is_trivially_copyable_v<typename K::value_type>);
    if (n <= kap.capacity()) return;
    kap.reserve(n);
    bellegi_hazirla(kap.data() + kap.size(), (kap.capacity() - kap.size()) * sizeof(typename K::value_type));
}

// Many items sorted side by side: each goes straight to its share of the
// order, between bounds taken from items spread over the list, and the
// shares are sorted side by side. Items `once` holds equal go to one share:
// where its order is total the result is one sort's. Few items, or one
// thread, are sorted in one.
template <class T, class Once = std::less<T>>
void sirala(std::vector<T>& v, Once once = {}) {
    static_assert(std::is_trivially_copyable_v<T>);
    const std::size_t n = v.size(), iplik = is_parcacigi_sayisi();
    if (iplik < 2 || n < 4 * IS_PARCACIGI_BASINA) {
        std::sort(v.begin(), v.end(), once);
        return;
    }
    const std::size_t pay_sayisi = 4 * iplik, ornek_sayisi = 256 * pay_sayisi, kosu = 4 * pay_sayisi;
    std::vector<T> ornek(ornek_sayisi);
    for (std::size_t s = 0; s < ornek_sayisi; ++s) ornek[s] = v[n * (2 * s + 1) / (2 * ornek_sayisi)];
    std::sort(ornek.begin(), ornek.end(), once);
    std::vector<T> sinir;  // share j holds the items from sinir[j - 1] on, before sinir[j]
    for (std::size_t j = 1; j < pay_sayisi; ++j) sinir.push_back(ornek[ornek_sayisi * j / pay_sayisi]);
    const auto pay = [&](const T& x) {
        return static_cast<std::size_t>(std::upper_bound(sinir.begin(), sinir.end(), x, once) - sinir.begin());
    };
    std::vector<std::size_t> kosu_pay(kosu * pay_sayisi, 0);
    her_biri(kosu, [&](std::size_t r) {
        for (std::size_t i = n * r / kosu, son = n * (r + 1) / kosu; i < son; ++i) ++kosu_pay[r * pay_sayisi + pay(v[i])];
    }, n);
    const std::vector<std::size_t> pay_bas = paylarin_yerleri(kosu_pay, kosu, pay_sayisi);
    std::vector<T> sirali;
    yer_hazirla(sirali, n);
    sirali.resize(n);
    her_biri(kosu, [&](std::size_t r) {
        for (std::size_t i = n * r / kosu, son = n * (r + 1) / kosu; i < son; ++i)
            sirali[kosu_pay[r * pay_sayisi + pay(v[i])]++] = v[i];
    }, n);
    iptal::denetle();
    her_biri(pay_sayisi, [&](std::size_t j) {
        std::sort(sirali.begin() + static_cast<std::ptrdiff_t>(pay_bas[j]),
                  sirali.begin() + static_cast<std::ptrdiff_t>(pay_bas[j + 1]), once);
    }, 24 * n);
    v = std::move(sirali);
}

}  // namespace velmorak::paralel_dongu
