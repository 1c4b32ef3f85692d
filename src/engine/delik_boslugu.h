#pragma once

// The room a part leaves free in its holes.
//
// The laser cuts every contour of a part whole. Where two holes cross, or
// one hole's contour stands in another hole's opening (a hole drawn inside
// a hole, an island), a stretch of a contour runs through the opening: a
// copy placed over it would be cut through. The room free inside a part is
// therefore its holes' union less every cut contour of the part widened by
// the clearance a copy keeps from a wall, one rule for crossing, touching
// and nested holes alike. A hole that shares area with no other contour
// gives the same room as the hole shrunk by the clearance, so such holes
// are left to the callers' own shrinking and keep their results exactly.

#include <vector>

#include "engine/yerlestirme.h"

namespace velmorak {

struct DelikBoslugu {
    // Per hole of `delikler`: whether it shares area with another contour
    // (crossing or nested), so that its room is in `parcalar`.
    std::vector<char> ortusen;
    // Per hole of `delikler`: whether its contour is in `kesimler` (it
    // crosses, holds or touches another contour).
    std::vector<char> kesilen;
    // The room of those holes, in groups: each outer path counter-clockwise,
    // followed by the clockwise paths of the cut contours standing inside it.
    TamYollar parcalar;
    // The whole contours of the holes that share area with another one or
    // touch it, making one opening (those of `delikler` and of `katilan`):
    // the lines the laser cuts through the openings.
    TamYollar kesimler;
};

// delikler: the part's holes; katilan: holes joined to the outline because
// they run out past it (cut whole all the same, not free room); pay: the
// clearance in path units (<= 0: the contours as lines of no width);
// yay_toleransi: the arc tolerance of the widening in path units. The
// outline itself is left out: a hole inside it is at least as far from it
// as from its own wall, and one that runs out past it is in `katilan`.
DelikBoslugu delik_boslugu(const TamYollar& delikler, const TamYollar& katilan, double pay, double yay_toleransi);

// The holes of `once` that `sonra` no longer holds, in order (`sonra` is
// `once` with some paths taken out, as tasan_delikleri_kat leaves it).
TamYollar cikarilan_delikler(const TamYollar& once, const TamYollar& sonra);

// The widest band a cut contour of a part needs, in the units of `dis`
// (its outline): half the perimeter of the outline's box. A band that wide
// covers every opening inside the outline already; a wider one (a kerf of
// no real size) adds nothing.
double serit_siniri(const TamYol& dis);

// The closed contours `cizgiler` as bands `yari` units wide on each side
// (at least one unit), round joins within `yay_toleransi` units.
TamYollar kesim_seritleri(const TamYollar& cizgiler, double yari, double yay_toleransi);

}  // namespace velmorak
