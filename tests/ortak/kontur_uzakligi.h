// The distance from a point to the nearest edge of a closed contour,
// measured on its own for the tests that judge paths against plates.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/nest_model.h"

namespace velmorak::test {

inline double kontura_uzaklik(Nokta p, const Nokta_listesi& c) {
    double en = INFINITY;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Nokta a = c[i], b = c[(i + 1) % c.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
        const double t = L2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / L2, 0.0, 1.0) : 0.0;
        en = std::min(en, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return en;
}

}  // namespace velmorak::test
