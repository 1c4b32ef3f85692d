// Work of many independent pieces (one per contour, one per pair of
// contours, one per grid cell) spread over the machine's cores, for loops
// whose every piece writes only its own result: the caller then takes the
// results in their order, so the answer is the same as one thread's.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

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

}  // namespace velmorak::paralel_dongu
