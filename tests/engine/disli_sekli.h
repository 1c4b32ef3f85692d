// A gear outline for the engine tests: n teeth between radii r0 and r1,
// centred at (r1, r1) so that it lies in the first quadrant.
#pragma once

#include <cmath>
#include <numbers>

#include "parts/dxf_parca.h"

namespace velmorak {

inline Nokta_listesi disli(int n, double r0, double r1) {
    Nokta_listesi p;
    for (int i = 0; i < 4 * n; ++i) {
        const double a = 2 * std::numbers::pi * i / (4 * n), r = (i % 4) < 2 ? r1 : r0;
        p.push_back({r1 + r * std::cos(a), r1 + r * std::sin(a)});
    }
    return p;
}

}  // namespace velmorak
