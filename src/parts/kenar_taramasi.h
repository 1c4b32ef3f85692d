// The sweep along x that tells whether edges of closed integer outlines
// meet, and the tests of two edges it and the self-crossing check share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <clipper.hpp>

#include "parts/cizim_kontrol.h"

namespace velmorak {

// ------------------------------------------------------------ two edges

// Do the insides of segments ab and cd cross, or does a stretch of one lie
// along the other (more than a point shared on one line)?
bool kesiyor(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
             const ClipperLib::IntPoint& d);

// How edges i < j of the closed outline meet: not at all (but at the corner
// neighbours share); at a point only (a corner on another edge, or a corner
// turning back along its edge); or crossing, which is a crossing of their
// insides or a stretch of one lying along the other.
enum class Temas { yok, dokunma, kesisme };

// Does the outline going a -> b -> c turn back along itself at b?
bool geri_donuyor(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c);

// Edges i < j, ab from corner i and cd from corner j: whether j follows i
// round the outline (sonraki), or i follows j (onceki), or neither.
enum class Komsu { degil, sonraki, onceki };
Komsu komsu_mu(std::size_t i, std::size_t j, std::size_t n);

Temas kenar_temasi(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
                   const ClipperLib::IntPoint& d, Komsu komsu);
// Edges i < j of the closed outline.
Temas kenar_temasi(std::span<const ClipperLib::IntPoint> yol, std::size_t i, std::size_t j);

// ------------------------------------------------------------ the sweep

// Two edges the sweep found meeting, each as (outline, edge from corner i
// to corner i + 1).
struct Bulusma {
    std::uint32_t k1, i1, k2, i2;
    Nokta yer;  // mm: where they cross, else the later one's left end
};
// The key of a pair of outlines, whichever comes first.
inline std::uint64_t cift_anahtari(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}
struct Supurme {
    bool bulustu = false;
    std::optional<Bulusma> ilk;  // the first meeting, when it is of two edges
    // Judging corners (`koseleri_tart`): two outlines crossing where a
    // corner of one lies on the other, before the sweep ended; one meeting
    // for each pair of outlines, in sweep order.
    std::vector<Bulusma> koseden;
    // A stretch of the sweep (below) that ended where the whole sweep ends
    // but cannot tell what the whole sweep finds there: met in a comparison
    // of the order (which edges a search compares depends on the tree), on
    // the status it began on, or past the bound of pairs it gathered alone.
    bool belirsiz = false;
};

// Does any edge of the closed integer outlines meet another one, beyond
// the corner two neighbours of one outline share? False is a sure answer
// for any size and shape, in time of n log n: a sweep along x (points in
// the order of x, then y) keeps the edges it stands on in the order of
// their heights, and compares each edge only with its neighbours in that
// order when it comes in, and its two neighbours with each other when it
// goes. Before the first meeting the order holds, and the leftmost meeting
// is between neighbours (a corner passed twice is a meeting found first).
// True only says that two edges meet somewhere: whether they cross is for
// the tests that compare them. Outlines of fewer than three corners, or
// with a corner repeated in a row, count as meeting.
//
// Passing touches (`dokunma_gecer`), the sweep goes on where edges only
// touch (a corner on another edge, corners in one place, an outline passing
// through a corner): the order of the edges holds there too, and it stops
// only where two edges' insides cross or one lies along another (or the
// order cannot be told); false then says for sure that no two edges meet
// so, and the pair it stops at is the leftmost such meeting.
//
// The whole sweep, one corner after another, is made for at most this many
// edges (eight million); past them the sweep in stretches below answers:
// no two edges meet at all, or the first meeting of the leftmost stretch
// that meets. Where it cannot (a stretch would begin on too many edges),
// the edges count as meeting, and the tests after judge them within their
// budgets.
std::size_t azami_supurme_kenari();
Supurme kenarlar_bulusuyor(const std::vector<std::span<const ClipperLib::IntPoint>>& yollar, bool dokunma_gecer = false,
                           bool koseleri_tart = false);

// Do the edges of any two closed contours of three corners or more (or of
// one of them) meet? The sweep of kenarlar_bulusuyor over all of them, in
// the contours' numbers; coordinates it cannot take count as meeting.
Supurme bulusan_var(const std::vector<KonturRef>& konturlar, bool dokunma_gecer = false, bool koseleri_tart = false);

}  // namespace velmorak
