// Common-edge pairing: two parts laid side by side so that a straight edge
// of one faces an antiparallel straight edge of the other at exactly the gap
// (the cut width), the line in the middle of the gap being cut once. Holds
// the straight edges of an outline, the clearance and fill measures, the best
// pairing `en_iyi_eslesme`, the pair outline `blok_dis` and the remainder of
// a member's contour off the shared lines `kalan_yollar`.
//
// Pure functions of their arguments: outlines are (x, y) mm, closed
// implicitly, made counter-clockwise before use; angles are degrees
// counter-clockwise. Clipper works here on mm × 1000 with halves to even.
#pragma once

#include <clipper.hpp>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "parts/dxf_parca.h"

namespace velmorak::ortak_kenar {

// Millimetres to Clipper units of this module (0.001 mm).
inline constexpr double _OLCEK = 1000.0;
// Largest distance from a line at which a point still lies on it (mm).
inline constexpr double _DOGRU_TOL = 0.05;
// Two edge directions are parallel when |cross| of their unit vectors is at most this: sin(0.25°).
extern const double _ACI_TOL;

// A straight edge (start, end) in the outline's direction.
using Kenar = std::pair<Nokta, Nokta>;
// A shared line: its two ends.
using OrtakCizgi = std::pair<Nokta, Nokta>;

// Signed area (shoelace), counter-clockwise positive.
double _alan(const Nokta_listesi& n);
// The outline counter-clockwise (a zero-area outline comes back unchanged).
Nokta_listesi ccw(const Nokta_listesi& n);
// Clipper path of (x + dx, y + dy) × _OLCEK, halves to even; a coordinate
// Clipper cannot hold throws DegerHatasi.
ClipperLib::Path _int(const Nokta_listesi& n, double dx = 0.0, double dy = 0.0);
// Distance of p from the infinite line through a and b; from a when a and b coincide.
double _nokta_dogru_uzakligi(Nokta p, Nokta a, Nokta b);
// The outline turned by aci about its own origin, counter-clockwise.
Nokta_listesi _yerlesik(const Nokta_listesi& dis, double aci);
// Straight edges of at least en_az mm, split pieces merged, chords of arcs
// not: in outline order, the first beginning at the first true corner.
std::vector<Kenar> duz_kenarlar(const Nokta_listesi& poligon, double en_az = 10.0);

// True when b keeps about g clear of a everywhere (a grown by g − 0.02 mm,
// round at its corners, overlaps b by less than 0.0001 mm²).
bool _cakisma_yok(const Nokta_listesi& a, const Nokta_listesi& b, double g);
// Convex-hull area of points rounded to 4 decimals (0 for fewer than three).
double _zarf_alani(const Nokta_listesi& noktalar);
// Bounding-box area; an empty set throws DegerHatasi.
double _kutu_alani(const Nokta_listesi& noktalar);

// Two parts side by side along a common edge, in block coordinates whose
// lower-left corner is (0, 0).
struct Eslesme {
    double aci_a = 0.0;
    double aci_b = 0.0;
    Nokta kay_a;
    Nokta kay_b;
    OrtakCizgi ortak;                // the shared line, in the direction of A's edge
    double uzunluk = 0.0;            // shared length, unrounded
    std::array<double, 3> puan{};    // box fill, hull fill, shared length (larger wins)
    Nokta_listesi dis_a;
    Nokta_listesi dis_b;
    double g = 0.0;
};

// Best pairing of two outlines at their allowed angles; none when no pair
// of antiparallel edges shares en_az mm with the parts clear elsewhere.
// en_az must be positive (DegerHatasi otherwise).
std::optional<Eslesme> en_iyi_eslesme(const Nokta_listesi& dis_a, const std::vector<double>& acilar_a,
                                      const Nokta_listesi& dis_b, const std::vector<double>& acilar_b, double g,
                                      double en_az = 10.0, bool ayni_tur = false);

// Outer outline of a pair: both parts united with the strip over the shared
// line, counter-clockwise. A shared line of zero length or a union with no
// polygon throws DegerHatasi.
Nokta_listesi blok_dis(const Eslesme& e);

// The parts of a closed contour on no shared line (within tol mm), as open
// polylines in the contour's direction, each starting right after a shared
// stretch; with nothing shared, the whole contour closed on its first point.
std::vector<Nokta_listesi> kalan_yollar(const Nokta_listesi& kontur, const std::vector<OrtakCizgi>& ortaklar,
                                        double tol);

}  // namespace velmorak::ortak_kenar
