// The area of a part: the plate less the union of its holes. Holes whose
// boxes meet are grouped, large groups taken apart by what their outlines
// do, and each group united by Clipper or measured from its edges.
#pragma once

#include "parts/parca_geometrisi.h"

namespace velmorak {

// The box of an outline's points (infinite bounds where it has none).
struct Kontur_kutusu {
    double x0, y0, x1, y1;
};
Kontur_kutusu kontur_kutusu(const Nokta_listesi& p);

}  // namespace velmorak
