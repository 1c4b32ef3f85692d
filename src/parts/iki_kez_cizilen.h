// Closed contours drawn twice, found by how far apart the two tracings lie:
// two contours each of whose points lies within the base tolerance of the
// other are one contour, whatever their entity kinds, point counts, sizes,
// shifts, turns or crossings; and a contour whose path runs round itself
// again is one round of it. Both are told by distance alone, never by
// areas or by where the edges meet.
#pragma once

#include <cstdint>
#include <vector>

#include "parts/cizim_kontrol.h"
#include "parts/hucre_tablosu.h"

namespace velmorak {

// Each contour whose path goes round the same outline more than once is
// replaced, in its place, by one round of it (its points written afresh,
// `duz`), with a warning: it is cut, measured and counted once.
void tekrar_gecen_konturlar(Analiz& an);

// Are two items one line drawn twice: both closed or both open, each of
// their points (along the curves they were flattened from) within the base
// tolerance (or `pay`) of the other? Past a few times their points' work: no.
bool ayni_cizgi(const Oge& a, const Oge& b, double pay = TEMEL_TOLERANS);

// Items drawn twice, taken in drawn order: an item is a duplicate of one
// kept before it when its ends (an open item's, either way round) or its
// box's corners (a closed item's) and its length lie nearer than `tol` to that
// one's, and `ayni_cizgi` holds for the two. Measured between the items, not
// by a rounded key: a key cell's edge fell between two copies 0.003 mm apart
// in one place and not in another. Of many different items about one pair
// of ends only the first few are kept as candidates, and only a few are
// compared in full for any item.
class Cift_arayici {
public:
    explicit Cift_arayici(double tol);
    // Whether `o` is a duplicate of an item kept before; if not, it is kept
    // as a candidate for the items after it.
    bool cift_mi(const OgeRef& o);

private:
    // A cell's candidates: the last kept, linked to the earlier ones
    // through `sonraki_`.
    struct Hucre {
        std::uint32_t ilk = 0, sayi = 0;
    };
    struct Aday {
        OgeRef oge;
        Nokta a, b;
        double uzunluk;
    };
    double t_;
    std::vector<Aday> adaylar_;
    std::vector<std::uint32_t> sonraki_;
    // closed or not, and the cells of both ends (or box corners), ordered
    Hucre_tablosu<5, Hucre> hucreler_;
    // closed or not, and the cell of either end of a candidate: where none
    // lies at an item's first end, nothing kept can be its copy
    Hucre_izi<3> uclar_;
    std::vector<std::size_t> bakilan_;  // one item's candidates, kept for the next
};

// Of two closed contours lying within the base tolerance of each other the
// larger is kept (the first of equal ones) and the other leaves
// `konturlar`, its items going to `silinenler`, with a warning at it; a
// contour leaves only for one that stays, so a chain of near copies reads
// the same in any order. Candidates are the contours whose boxes lie
// within the tolerance of its own; the work is bounded by a few times the
// points, and the contours left unjudged past it are counted in one more
// warning.
void iki_kez_cizilen_konturlar(Analiz& an);

// Two closed contours running within 0.5 mm of each other along most of
// the shorter, off each other there (not only touching), that are not one
// drawn twice: a warning saying how far apart they lie and whether they
// cross (as the crossing check found, Analiz::_kesisenler), nest or lie
// side by side; the first few pairs named, the rest counted. Contours of
// about one size are compared; the work is bounded by a few times the
// points, and the pairs left past it are counted. `kutular`: the boxes of
// `konturlar`, one each, as the check already has them.
void yakin_konturlar(Analiz& an, const std::vector<Cizim_kutusu>& kutular);

}  // namespace velmorak
