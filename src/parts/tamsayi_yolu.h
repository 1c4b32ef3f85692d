// An outline in Clipper's integer units (0.001 mm, the nearest), as
// every test that hands outlines to Clipper or compares their edges exactly
// takes it, and the exact tests on such points. A coordinate no 64-bit
// integer holds throws DegerHatasi.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <clipper.hpp>

#include "core/numbers.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// A point in whole units of 0.001 mm, the nearest: a coordinate drawn in
// such units (64.1 mm, whose product is 64099.99...) keeps its place, and
// two that differ only in the last bits take the same unit.
inline ClipperLib::IntPoint tamsayi_noktasi(const Nokta& q) {
    return {tamsayiya<ClipperLib::cInt>(std::nearbyint(q.x * 1000.0)),
            tamsayiya<ClipperLib::cInt>(std::nearbyint(q.y * 1000.0))};
}

inline ClipperLib::Path tamsayi_yolu(const Nokta_listesi& p) {
    ClipperLib::Path y;
    y.reserve(p.size());
    for (const Nokta& q : p) y.push_back(tamsayi_noktasi(q));
    return y;
}

// Sign of (b - a) x (c - a) on integer points, without overflow: the two
// products are compared, never subtracted. Inlined where it is asked: the
// edge comparisons ask it by the million.
[[gnu::always_inline]] inline int yonelim(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b,
                                           const ClipperLib::IntPoint& c) {
    // Points within 2^30 of the origin (a kilometre) give differences and
    // products that 64 bits hold.
    constexpr ClipperLib::cInt S = ClipperLib::cInt{1} << 30;
    auto kucuk = [](const ClipperLib::IntPoint& p) { return p.X < S && p.X > -S && p.Y < S && p.Y > -S; };
    if (kucuk(a) && kucuk(b) && kucuk(c)) {
        const std::int64_t sol = (b.X - a.X) * (c.Y - a.Y), sag = (b.Y - a.Y) * (c.X - a.X);
        return sol > sag ? 1 : sol < sag ? -1 : 0;
    }
    using Tam = __int128;
    const Tam sol = (static_cast<Tam>(b.X) - a.X) * (static_cast<Tam>(c.Y) - a.Y);
    const Tam sag = (static_cast<Tam>(b.Y) - a.Y) * (static_cast<Tam>(c.X) - a.X);
    return sol > sag ? 1 : sol < sag ? -1 : 0;
}

// p within the box of segment ab (on its line: on the segment).
inline bool aralikta(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& p) {
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// Do the closed segments ab and cd share a point (touching included)?
inline bool degiyor(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
                    const ClipperLib::IntPoint& d) {
    const int d1 = yonelim(c, d, a), d2 = yonelim(c, d, b), d3 = yonelim(a, b, c), d4 = yonelim(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && aralikta(c, d, a)) || (d2 == 0 && aralikta(c, d, b)) || (d3 == 0 && aralikta(a, b, c)) ||
           (d4 == 0 && aralikta(a, b, d));
}

// The cells of a grid (columns hx wide from x0, rows hy high from y0, at
// most `yan` rows) that the edge pq passes through, column by column: her(c,
// r0, r1) with the rows of column c the edge's heights in it reach, wider
// each way by more than their rounding. Stops where her says false.
template <class F>
bool kenar_hucreleri(const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q, ClipperLib::cInt x0,
                     ClipperLib::cInt y0, ClipperLib::cInt hx, ClipperLib::cInt hy, std::int64_t yan, F&& her) {
    const auto sutun = [&](ClipperLib::cInt x) { return static_cast<std::int64_t>((x - x0) / hx); };
    const auto satir = [&](double y) {
        return static_cast<std::int64_t>(std::clamp(std::floor((y - static_cast<double>(y0)) / static_cast<double>(hy)),
                                                    0.0, static_cast<double>(yan - 1)));
    };
    const std::int64_t c0 = sutun(std::min(p.X, q.X)), c1 = sutun(std::max(p.X, q.X));
    for (std::int64_t c = c0; c <= c1; ++c) {
        double ya = static_cast<double>(p.Y), yb = static_cast<double>(q.Y);
        if (p.X != q.X && c0 != c1) {
            const double xa = std::max(static_cast<double>(std::min(p.X, q.X)), static_cast<double>(x0 + c * hx));
            const double xb = std::min(static_cast<double>(std::max(p.X, q.X)), static_cast<double>(x0 + (c + 1) * hx));
            const double m = static_cast<double>(q.Y - p.Y) / static_cast<double>(q.X - p.X);
            ya = static_cast<double>(p.Y) + m * (xa - static_cast<double>(p.X));
            yb = static_cast<double>(p.Y) + m * (xb - static_cast<double>(p.X));
        }
        const double pay = 2.0 + 1e-9 * (std::abs(ya) + std::abs(yb));
        if (!her(c, satir(std::min(ya, yb) - pay), satir(std::max(ya, yb) + pay))) return false;
    }
    return true;
}

}  // namespace velmorak
