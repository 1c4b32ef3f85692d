// An outline in Clipper's integer units (0.001 mm, cut toward zero), as
// every test that hands outlines to Clipper or compares their edges exactly
// takes it. A coordinate no 64-bit integer holds throws DegerHatasi.
#pragma once

#include <clipper.hpp>

#include "core/numbers.h"
#include "parts/dxf_parca.h"

namespace velmorak {

inline ClipperLib::Path tamsayi_yolu(const Nokta_listesi& p) {
    ClipperLib::Path y;
    y.reserve(p.size());
    for (const Nokta& q : p)
        y.emplace_back(tamsayiya<ClipperLib::cInt>(q.x * 1000.0), tamsayiya<ClipperLib::cInt>(q.y * 1000.0));
    return y;
}

}  // namespace velmorak
