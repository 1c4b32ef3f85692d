// Pairs of closed contours whose outlines cross, or lie one over the other:
// their edges met in a grid over the drawing, each pair whose edges meet
// judged by the areas it shares.
#pragma once

#include <cstddef>
#include <vector>

#include "parts/cizim_kontrol.h"

namespace velmorak {

struct Kesisme {
    std::size_t a, b;
    Nokta yer;
};

// Crossing pairs: the first few found, with their places, and how many
// more were found; `bakilmayan` pairs whose outlines meet were not judged
// (the work budget ran out), `eksik` also when edges were left unpaired.
struct Kesismeler {
    std::vector<Kesisme> ilkler;
    std::vector<std::pair<std::size_t, std::size_t>> kesisenler;  // every crossing pair judged
    // Every pair judged whose outlines meet without crossing, of unequal
    // areas (near copies of one size too): the smaller, the larger, and
    // whether more than half the smaller's area lies in the larger.
    struct Degme {
        std::size_t kucuk, buyuk;
        bool icinde;
    };
    std::vector<Degme> degenler;
    std::vector<Kesisme> ust_ustler;  // the first few pairs lying one over the other
    std::size_t ust_uste_daha = 0;    // and how many more
    std::size_t daha = 0;
    std::size_t bakilmayan = 0;
    bool eksik = false;
    // Known for sure: no edge of one outline meets an edge of another.
    bool hic_degmiyor = false;
};

// Pairs of closed contours whose outlines cross. Every edge of every contour
// goes into one grid over the drawing, each into the cells its box covers,
// and only edges of one cell are compared: a plate's box holds all its
// holes, but its edges share cells only with the holes along them. A pair
// of edges is compared once, in the cell holding the low corner of their
// boxes' overlap. Contours whose edges meet (touching included) are judged
// by the area test, in the order of their numbers; touching and nesting are
// no crossing there. The work grows with the edges and the meetings found:
// cells are sized from the edges' own lengths, and both the comparisons and
// the area tests have budgets of a few times the points; what is left past
// them is counted, never guessed.
Kesismeler kesisen_konturlar(const std::vector<KonturRef>& konturlar);

}  // namespace velmorak
