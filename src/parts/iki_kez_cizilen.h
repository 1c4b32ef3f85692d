// Closed contours drawn twice, found by how far apart the two tracings lie:
// two contours each of whose points lies within the base tolerance of the
// other are one contour, whatever their entity kinds, point counts, sizes,
// shifts, turns or crossings; and a contour whose path runs round itself
// again is one round of it. Both are told by distance alone, never by
// areas or by where the edges meet.
#pragma once

#include "parts/cizim_kontrol.h"

namespace velmorak {

// Each contour whose path goes round the same outline more than once is
// replaced, in its place, by one round of it (its points written afresh,
// `duz`), with a warning: it is cut, measured and counted once.
void tekrar_gecen_konturlar(Analiz& an);

// Of two closed contours lying within the base tolerance of each other the
// first is kept and the later one leaves `konturlar`, its items going to
// `silinenler`, with a warning at it. Candidates are the contours whose
// boxes lie within the tolerance of a kept one's; the work is bounded by a
// few times the points, and the contours left unjudged past it are counted
// in one more warning.
void iki_kez_cizilen_konturlar(Analiz& an);

}  // namespace velmorak
