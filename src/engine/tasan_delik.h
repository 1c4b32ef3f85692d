#pragma once

// Holes that reach past a part's outline.
//
// A part record keeps its contours as drawn, so a round notch drawn as a
// whole circle over the edge stays a hole that runs outside the outline.
// The laser cuts every contour whole: such a hole is cut outside the part
// too, and the part takes up the room of its outline and of those holes
// together. Nothing may be nested into a hole that opens to the outside.

#include "engine/yerlestirme.h"

namespace velmorak {

// Joins to `dis` every hole of `delikler` that reaches more than `pay`
// units past it (the same units as the paths; `pay` keeps a hole that only
// touches the outline, or meets it within the simplification, inside) and
// takes those holes out of `delikler`. Returns the largest outer contour of
// the union, counter-clockwise; `dis` itself when no hole reaches out.
TamYol tasan_delikleri_kat(const TamYol& dis, TamYollar& delikler, Tam pay);

}  // namespace velmorak
