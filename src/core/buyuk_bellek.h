// Scratch arrays of many megabytes (the drawing check's corners and edges
// by the ten million), left unwritten until their users fill them. They
// are asked for on the system's large pages where it gives them on asking:
// their first touch and their release then take some five hundred times
// fewer page faults and unmappings, and reads at random across them fewer
// misses of the processor's address cache. Smaller ones come from malloc.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velmorak {

struct Buyuk_bellek_birak {
    void operator()(void* p) const noexcept { std::free(p); }
};

template <class T>
using Buyuk_dizi = std::unique_ptr<T[], Buyuk_bellek_birak>;

// Room for n items of T, unwritten: T is filled by assignment, its objects
// never constructed or destroyed one by one.
template <class T>
Buyuk_dizi<T> buyuk_dizi(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
    if (n > SIZE_MAX / sizeof(T) / 2) throw std::bad_alloc();
    constexpr std::size_t BUYUK_SAYFA = std::size_t{2} << 20;
    const std::size_t bayt = std::max<std::size_t>(1, n * sizeof(T));
    void* p = nullptr;
    if (bayt >= 4 * BUYUK_SAYFA) {
        const std::size_t yuvarlak = (bayt + BUYUK_SAYFA - 1) / BUYUK_SAYFA * BUYUK_SAYFA;
        p = std::aligned_alloc(BUYUK_SAYFA, yuvarlak);
#if defined(MADV_HUGEPAGE)
        // A hint only: where the system says no, the pages stay small.
        if (p != nullptr) madvise(p, yuvarlak, MADV_HUGEPAGE);
#endif
    } else {
        p = std::malloc(bayt);
    }
    if (p == nullptr) throw std::bad_alloc();
    return Buyuk_dizi<T>(static_cast<T*>(p));
}

}  // namespace velmorak
