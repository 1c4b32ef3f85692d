// The runs that the tiny pieces of a drawing make (the drawing check's
// tiny-line step): which pieces hand on to which, which are copies of
// others, and where a run may go over a gap.
#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "parts/cizim_model.h"

namespace velmorak {

// A run of tiny pieces: each piece and whether it is walked from its last
// point to its first; closed when the last hands on to the first.
struct Kucuk_kosu {
    std::vector<std::pair<std::size_t, bool>> parcalar;
    // whether a gap lies before each piece (after the last: the closing one)
    std::vector<char> bosluktan;
    bool kapali = false, kapanis_bosluklu = false;
    // open, and going on from another line: an end at an end of a line
    // that is not tiny, or within the gap of another run's free end
    bool cizgide = false;
};

inline constexpr std::size_t KUCUK_YOK = std::numeric_limits<std::size_t>::max();

// The runs of the tiny pieces, and the pieces drawn again.
struct Kucuk_parcalar {
    std::vector<Kucuk_kosu> kosular;
    // The piece each one repeats, drawn before it (a piece of the line it
    // repeats, where it repeats a stretch of several; for the rest of a
    // copy, the earliest piece of the stretch it repeats, which may be drawn
    // after it); KUCUK_YOK for a piece drawn once.
    std::vector<std::size_t> asil;
};

// The runs of two pieces or more of the tiny pieces `aday` of `kes`.
//
// Two pieces are of one run where an end of each lies at one point (to the
// coordinates' rounding) with no third end there, a tiny piece's or an open
// line's, as the chords of a line hand on to each other at shared vertices,
// whatever their layers. A piece
// of no length is a point: it joins nothing and parts nothing. A piece
// meets at most one other at each end, so a run is a line or a loop.
//
// Copies are set aside before the runs are sought, so a line drawn again is
// found once, however many times: a piece whose ends are an earlier piece's
// and whose points are that one's; and a stretch (pieces handing on to each
// other at shared points) ending where more than two ends meet, or at a free
// end with other free ends within the gap, that repeats an earlier stretch
// ending there too within `cift_tol` (its ends within it of that one's
// either way round, its length too (within twice `cift_tol` where the two
// end at the same two points: a copy moved within the tolerance that
// touches its original at two points bows out beside it by the move on one
// side), and two hundredths of it for the rounding of a copy of many chords
// where the two have as many pieces, or any length where each corner of one
// lies within `cift_tol` of the like corner of the other, the two running
// alongside each other, its points within the base tolerance of that one's
// and theirs of its, or within `cift_tol` where the two have as many
// pieces): a copy a few microns off,
// or written to fewer decimals, or split at other points. Where neither of
// those can be measured for the work (chords so fine beside the tolerance
// that each point lies within it of dozens of the other's), the two are
// walked alongside each other from their ends, each point within the
// tolerance of the other's edges. A line that turns round, its ends within
// four times `cift_tol` of each other (a ring open at a joint), runs
// alongside whatever its ends and points say it does. Stretches of two
// pieces or more of chords at most half `cift_tol` long on average are so
// judged before any piece is judged on its own below: a copy moved within
// the tolerance lines a chord up with one of the original's a few chords
// along here and there, which tells nothing of the two lines. Points freed
// so are met again; free ends are counted again without the copies.
//
// Pieces drawn again with the very same points are set aside first where
// their ends crowd a point, however many; so are tiny pieces that repeat an
// open line that is not tiny (rounding carried a chord of one copy across
// the threshold), and a piece that meets its copy alone at one point. Where
// such a tiny piece hands on to another tiny piece, the line it repeats
// joins the tiny pieces instead (a run it is in is never too small), so the
// two copies make the same stretches. Before any gap is bridged, a tiny
// piece that repeats an earlier one (as `cift_tol` judges) parted
// otherwise, an end of one free where the other's beside it is shared (a
// copy at fewer decimals whose rounding shut or opened other joints), or
// each of the two on its own between free ends, is set aside too: its free
// ends neither stand beside the original's joints nor take them. A piece
// set aside so, or where it meets its copy alone at one point, takes with
// it the pieces that hand on to it where each repeats the piece beside its
// original on that one's line (at a shared point, or over the gap to a
// free end about it; a point where the two lines touch passed where one
// other end lies there, a chord both lines draw walked over and the two
// parted again where the pieces at its far end repeat each other), the
// later of each two as the earlier's copy, and so on along both lines, so
// that a line and its copy do not each keep a part of the line they draw;
// and a stretch of two pieces or more that such a piece hands on to, no
// other stretch meeting it there, that repeats within the copy tolerance a
// part of an earlier stretch of two or more that is not such a stretch
// itself (the rest of a copy's line where that walk stopped), goes as its
// copy too; so does a piece standing alone that such a piece hands on to,
// nothing else at its other end, lying along the gap between two free ends
// (each the other's nearest, more than a converter's miss apart, that far
// from its free end too) and as long within the copy tolerance: the copy's
// chord over the opening of a line open at a joint, which is bridged as it
// is where the line is drawn once.
//
// An end with no other end at its point (nor an end of an open line that is
// not tiny: it goes on from that line) meets the nearest such end of
// another piece within `bosluk` of it where the two draw one line, as a
// converter's chords that miss each other by a micron or so do: each is the
// other's nearest, the gap is small beside the stretches on both sides (at
// most a converter's miss of 0.002 mm and a third of the shorter stretch,
// or a fifth of it where the next piece goes on from the last, turning by
// less than 60 degrees), and no third piece's free end lies within the
// shorter stretch's length (at most twice `bosluk`) of either end. Where the
// two miss by a converter's amount, the next joints of the same line are no
// third ends: the two stretches' other ends, and the free ends that meet
// those at such a miss, each the other's nearest (chords whose ends miss
// across the chord at every joint, a chord apart, in any order). Specks
// and dashes, a good share of their length apart or meeting whatever end
// lies near, meet nothing over a gap, however fine the chords are beside
// the gap: the next chord's far end within `bosluk` too is no third end. A
// run over such gaps is a run like any other, open or closed; `cizgide`
// tells the open runs that go on from another line. Crowded
// points and cells (specks of dust) meet nothing, so no end looks at more
// than some hundred others.
Kucuk_parcalar kucuk_kosular(const Oge_listesi& kes, const std::vector<char>& aday, double bosluk,
                             double cift_tol);

}  // namespace velmorak
