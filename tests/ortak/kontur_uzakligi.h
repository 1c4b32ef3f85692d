// The distance from a point to the nearest edge of a closed contour,
// measured on its own for the tests that judge paths against plates, and
// the shaped plate they judge them on.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"

namespace velmorak::test {

// A shaped plate as a remnant stock holds it: the outline and its holes.
struct PlakaSekli {
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
};

// A remnant of 200 × 100 with a bay of 40 × 30 in its top edge (x 80–120,
// y 70–100) and a slot of 6 × 40 (x 150–156, y 20–60).
inline PlakaSekli artik_plaka() {
    return {{{0, 0}, {200, 0}, {200, 100}, {120, 100}, {120, 70}, {80, 70}, {80, 100}, {0, 100}},
            {{{150, 20}, {156, 20}, {156, 60}, {150, 60}}}};
}

inline Json sekil_json(const PlakaSekli& s) {
    const auto liste = [](const Nokta_listesi& n) {
        Json j = Json::array();
        for (Nokta p : n) j.push_back(Json::array({p.x, p.y}));
        return j;
    };
    Json d = Json::array();
    for (const Nokta_listesi& h : s.delikler) d.push_back(liste(h));
    return Json{{"dis", liste(s.dis)}, {"delikler", d}};
}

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
