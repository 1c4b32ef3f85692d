// The area of the union of closed outlines in Clipper's integer units, for
// outlines whose union Clipper would take a long time to make (spikes by
// the thousand crossing one another: its list of edges standing on a line
// is walked for every edge it takes in, and again for every outline it
// starts). Only the area is found, never the union's outline: each edge is
// cut where other edges meet it, and each piece of it counts toward the
// area where it bounds the union, that is where the outlines' winding is
// 0 on one side of it and not 0 on the other (Clipper's non-zero fill).
#pragma once

#include <cstddef>
#include <vector>

#include <clipper.hpp>

namespace velmorak {

struct Birlesim_olcusu {
    enum Durum {
        olculdu,
        butce_yetmedi,  // the edges meet too often for the budget
        olcusuz,        // coordinates past 2^50 units, or no one winding found
    } durum = olculdu;
    long double alan = 0.0;          // units²
    std::size_t kenar = 0;           // edges of the outlines (none of zero length)
    std::size_t en_cok_kenar = 0;    // the most edges any horizontal line crosses
    std::size_t sinirdaki_kesisme = 0;  // meetings where the union's outline turns from one edge to another
    // Set once every meeting of two edges is found, also where the budget
    // runs out after it (the windings of many outlines side by side):
    // the meetings inside an edge (crossings, corners on an edge), no
    // fewer than sinirdaki_kesisme.
    bool bulusmalar_bulundu = false;
    std::size_t kenar_icindeki_bulusma = 0;
    // Measured past the first budget, within the second (below).
    bool sonradan_olculdu = false;
};

// The union's area of `yollar` (each taken as it is wound; a hole wound
// clockwise counts -1 inside it, as Clipper's non-zero fill takes it).
// Every point where two edges meet is found in a grid of cells (crowded
// cells cut in four while that thins them, a cell's edges compared only
// where they overlap across their mean direction), the winding of one
// point of each outline by the edges in its row of cells, and the winding
// of every piece of edge from there by the exact sides of the edges met on
// the way, so touches, shared edges and corners on edges come out as
// Clipper's union has them. Nothing where the work would run past
// `butce` x `kat` steps (edges crossing one another by the million:
// butce_yetmedi) or where a coordinate lies past 2^50 units; the cancel is
// heard throughout.
//
// Where every meeting is found within that, but the rest would pass
// `butce` (the windings of thousands of outlines side by side), Clipper
// is left the union where its work stays short (butce_yetmedi, as ever);
// where it would be long the measure ends what it began, within a second
// `butce` x `kat` steps of the work it does (sonradan_olculdu). Whether
// the rest passes `butce` is judged without `kat`, so that a part the
// reading took is taken again the same way at every later judging.
Birlesim_olcusu birlesim_alani(const std::vector<ClipperLib::Path>& yollar, std::size_t butce, std::size_t kat = 1);

// No fewer than the edges of an outline a horizontal line crosses, found
// in one pass: twice its lowest turns. Summed over outlines, it bounds
// Clipper's list of edges standing on its line.
std::size_t en_cok_kenar_siniri(const ClipperLib::Path& yol);

// Below this many points, or where few edges stand on any line (n points,
// at most `hat` edges across a line, twice the outlines' lowest turns),
// Clipper unites or intersects outlines quickly whatever their shape: it
// walks at most `hat` edges for each edge it takes in, and for each piece
// of the union's outline it starts, of which turns so few make no more
// than some hat² (a second or so in all). Otherwise the edges are
// measured first.
inline constexpr std::size_t OLCULEN_NOKTA = 500;
inline bool clipper_her_halde_yeter(std::size_t n, std::size_t hat) {
    const double h = static_cast<double>(hat);
    return n < OLCULEN_NOKTA || (static_cast<double>(n) * h <= 4e9 && h * h * h <= 4e9);
}

// The steps a union of outlines of n points may take: some tenths of a
// second at any size.
inline std::size_t birlesim_butcesi(std::size_t n) { return 64 * n + 8'000'000; }

// Is Clipper's work on these outlines small? It walks the edges standing
// on its line (at most the most a line crosses) for each edge it takes in
// and for each piece of the union's outline it starts, about one for each
// meeting on that outline: up to a second or so of it Clipper is still
// asked, and answers as it always has.
inline bool clipper_yeter(const Birlesim_olcusu& o) {
    const double hat = static_cast<double>(o.en_cok_kenar);
    return static_cast<double>(o.kenar) * hat <= 4e9 && static_cast<double>(o.sinirdaki_kesisme) * hat <= 1e8;
}

// Where the measure ran out of its budget after finding every meeting
// (thousands of holes side by side, touching or overlapping: the winding
// of each outline's first corner walks its row of cells), is Clipper's
// work still small for certain? It walks at most the edges across a line
// for each edge it takes in, some 10 ns a step where many outlines touch
// (their corners inserted one by one), and once more for each meeting
// inside an edge it sorts in, a step far shorter: up to 1e8 and 1e9 such
// steps, some half a second each, for a new part (`kat` 1, as its budget),
// twice that for every later judging, so that a part the reading took is
// taken again, and by Clipper again.
inline bool clipper_yine_yeter_siniri(const Birlesim_olcusu& o, std::size_t kat) {
    const double hat = static_cast<double>(o.en_cok_kenar), k = static_cast<double>(kat);
    return static_cast<double>(o.kenar) * hat <= 1e8 * k && static_cast<double>(o.kenar_icindeki_bulusma) * hat <= 1e9 * k;
}
inline bool clipper_yine_yeter(const Birlesim_olcusu& o, std::size_t kat) {
    return o.durum == Birlesim_olcusu::butce_yetmedi && o.bulusmalar_bulundu && clipper_yine_yeter_siniri(o, kat);
}

// How a union so measured is taken: united by Clipper, by the measure's
// area, or not at all (the budget ran out and Clipper's work would be
// long).
enum class Birlesim_yolu { clipper, olcu, olculemedi };
inline Birlesim_yolu birlesim_yolu(const Birlesim_olcusu& o, std::size_t kat) {
    if (o.durum == Birlesim_olcusu::butce_yetmedi)
        return clipper_yine_yeter(o, kat) ? Birlesim_yolu::clipper : Birlesim_yolu::olculemedi;
    if (o.durum == Birlesim_olcusu::olculdu && (o.sonradan_olculdu || !clipper_yeter(o))) return Birlesim_yolu::olcu;
    return Birlesim_yolu::clipper;
}

}  // namespace velmorak
