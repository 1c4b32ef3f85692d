// Work of many independent pieces (one per contour, one per pair of
// contours, one per grid cell) spread over the machine's cores, for loops
// whose every piece writes only its own result: the caller then takes the
// results in their order, so the answer is the same as one thread's.
#pragma once

#include <cstddef>
#include <functional>

namespace velmorak::paralel_dongu {

// How many threads a loop uses at most (the calling one included): the
// machine's cores, at most 8.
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

// Runs is(i) for every i in [0, n) and returns when all have ended. With
// fewer than `tek_basina` pieces, or a single core, the calling thread runs
// them in order. Otherwise pieces go to threads as they ask for work; the
// threads end (are joined) before the call returns. An exception thrown by
// a piece is thrown again once all have ended: the one of the lowest i.
void her_biri(std::size_t n, const std::function<void(std::size_t)>& is, std::size_t tek_basina = 2);

}  // namespace velmorak::paralel_dongu
