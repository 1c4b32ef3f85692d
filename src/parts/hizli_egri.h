// Fast flattening of the common curved entities (LINE, CIRCLE, ARC,
// LWPOLYLINE with bulges) straight from sine and cosine. The reader's general
// path (Bezier curves subdivided step by step) is far slower on these; every
// other entity, and curves off the drawing plane, are left to it (nullopt).
//
// Every quarter angle an arc passes is a point of the result, so that the
// bounding box of a flattened curve (the measure of a part) comes out exact.
#pragma once

#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "dxf/dxf.h"
#include "parts/dxf_parca.h"

namespace velmorak {

inline constexpr double _TAM = 2.0 * std::numbers::pi;

// Smallest step of arc subdivision (radians): a quarter turn never gets more
// than 15,708 chords, a full turn 62,832, whatever the radius and tolerance.
// Up to radii of 20 km at the reading's 0.025 mm every chord stays
// within the tolerance; a drawing whose curves then make too many points
// is refused by the point caps below and AZAMI_CIZIM_NOKTASI.
inline constexpr double EN_AZ_YAY_ADIMI = 0.0001;

// Coordinates beyond this (mm, either sign) are no drawing of a part: such
// an item fails the reading with its type, layer and handle named, before
// any integer grid or clipping sees it.
inline constexpr double AZAMI_KOORDINAT_MM = 1e12;

// Points one entity may flatten to. A circle or arc stays far below it (at
// most 62,832); a polyline of many huge bulged segments from a damaged or
// hostile file would otherwise ask for billions. Past it: DegerHatasi.
inline constexpr std::size_t AZAMI_EGRI_NOKTASI = 5'000'000;

// One flattened piece: points in the entity's drawing units, world plane.
struct EgriParcasi {
    Nokta_listesi pts;
    bool kapali = false;
};

// Equal pieces an arc of radius r and span aci (radians, absolute) needs so
// that no chord strays more than tol from it, at least 1, and no step below
// EN_AZ_YAY_ADIMI.
long _adim_sayisi(double r, double aci, double tol);

// Points of an arc from a0 over the signed sweep (radians, counter-clockwise
// positive), with a point on every quarter angle passed and on the end. A
// quarter angle within aci_payi of either end is not a point of its own (the
// ends of an arc worked out from points far from the origin carry their
// rounding).
Nokta_listesi _yay(double cx, double cy, double r, double a0, double sweep, double tol,
                   bool bas_dahil = true, double aci_payi = 1e-9);

// Sign carrying object x into the world plane: 1 for +Z extrusion, -1 for -Z,
// nullopt for any other direction.
std::optional<int> _ayna(const dxf::Varlik& e);

// The entity as one piece, or nullopt when the general path must take it.
// tol (drawing units, > 0) is halved inside. A circle and a closed polyline
// end on their first point again, exactly.
std::optional<std::vector<EgriParcasi>> noktalar(const dxf::Varlik& e, double tol);

// The entity as messages name it: its type, its layer ("0" when the file
// gives none) and, when the file gives one, its handle.
std::string varlik_adi(const dxf::Varlik& e);

// DegerHatasi naming e when the file gave it a nan, inf or overflowing
// number (the recovery read stored 0 for it).
void sonluluk_denetle(const dxf::Varlik& e);

// The same, and also when a point is not finite or lies beyond
// AZAMI_KOORDINAT_MM (pts in mm).
void koordinat_denetle(const Nokta_listesi& pts, const dxf::Varlik& e);

}  // namespace velmorak
