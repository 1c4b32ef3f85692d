// Lattice patterns of many copies of one part type: prepared no-fit
// polygons with the exact forbidden-position test and the line crossings,
// the pattern unit (one copy or a tight pair), the tightest pairs, the
// smallest collision-free lattice of a unit, the densest pattern of a type
// for a region and the tiling of a lattice over a rectangle.
//
// Units are the placement core's integers of 0.01 mm on nesting shapes
// (outlines inflated by half the part gap, reference point at the lower-left
// corner of the box). Touching is free, overlap is forbidden: a position on
// a no-fit-polygon path is free, one strictly inside is not.
//
// Filling axis ax: 0 = X, 1 = Y; rows run along it and follow each other
// along the other (advancing) axis.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/yerlestirme.h"

namespace velmorak {

class Motor;

namespace desen {

// Fewest remaining copies for which a part type is given a pattern.
inline constexpr int ESIK = 8;

// One path of a prepared no-fit polygon with its orientation and box.
struct HazirYol {
    TamYol yol;
    int yon = 1;                  // +1 outer boundary, -1 hole
    std::array<Tam, 4> kutu{};    // x0, y0, x1, y1
};
using HazirNfp = std::vector<HazirYol>;

// Paths of fewer than 3 points are dropped.
HazirNfp _hazirla(const TamYollar& nfp);
// True when (x, y), truncated toward zero, lies strictly inside the region.
bool _yasak(const HazirNfp& hn, double x, double y);
// Positions along ax where the line (other axis = sabit) meets the edges,
// less taban; unsorted, duplicates kept.
std::vector<double> _kesisimler(const HazirNfp& hn, int ax, double sabit, double taban);

struct Uye {
    std::shared_ptr<const Sekil> sek;
    Tam ox = 0;
    Tam oy = 0;
};

// The unit a lattice repeats; members shifted so that the box starts at 0.
struct Blok {
    explicit Blok(std::vector<Uye> uyeler);  // an empty list throws DegerHatasi
    std::vector<Uye> uyeler;
    Tam gen = 0;
    Tam yuk = 0;
    double alan = 0.0;
};

using Vektor = std::array<Tam, 2>;

// The positions (x, y) of B beside A at a no-fit-polygon vertex with the
// smallest joint box, at most sayi of them, more than 50 units apart.
std::vector<std::array<Tam, 2>> _ikili_adaylari(NfpOnbellek& onb, const Sekil& A, const Sekil& B, int sayi = 5);

struct Kafes {
    Tam hucre = 0;
    Vektor v1{};
    Vektor v2{};
};
// Smallest lattice of the unit; none when its extent along ax is not positive.
// Every translation k * v1 (k = 1 ... kmax) of a row is tested, so a comb
// whose second neighbour would reach into the unit gets a longer step.
std::optional<Kafes> _kafes(NfpOnbellek& onb, const Blok& blok, int ax);

struct Desen {
    double doluluk = 0.0;
    std::shared_ptr<const Blok> blok;
    Vektor v1{};
    Vektor v2{};
};
// The densest pattern of part type tur whose unit fits W x H, tried on the
// region ic when given; none when the type yields no candidate.
std::optional<Desen> en_iyi_desen(Motor& motor, int tur, int ax, std::array<Tam, 2> ic_boyut,
                                  const std::optional<IcBolge>& ic = std::nullopt);

struct Yer {
    std::shared_ptr<const Sekil> sek;
    Tam px = 0;
    Tam py = 0;
};
// Copies of the lattice lying wholly inside ic, along the advancing axis
// first; a row pitch or a filling step of 0 or less, or a lattice of more
// copies than a run may place (EN_COK_KOPYA), gives nothing.
std::vector<Yer> dose(const Blok& blok, Vektor v1, Vektor v2, const IcBolge& ic, int ax);
// The same copies grouped per lattice cell, cells in advancing order.
std::vector<std::vector<Yer>> dose_gruplu(const Blok& blok, Vektor v1, Vektor v2, const IcBolge& ic, int ax);

}  // namespace desen
}  // namespace velmorak
