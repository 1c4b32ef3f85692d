// Chains closed over a gap, and slivers, that are copies of another contour
// (the drawing check's contour step): found through the cells of the
// contours' edges, judged along each edge's whole length.
#pragma once

#include <vector>

#include "parts/cizim_onarim.h"

namespace velmorak {

// One flag per chain of `zincirler`: set where the chain is a copy of
// another contour (of the closed items `kapali`, or of the other chains)
// within the duplicate tolerance `tol`. `bosluklu`: the chains closed over
// a gap.
std::vector<char> kopya_zincirleri(const Oge_listesi& kapali, const std::vector<KapaliZincir>& zincirler,
                                   const std::vector<char>& bosluklu, double tol);

}  // namespace velmorak
