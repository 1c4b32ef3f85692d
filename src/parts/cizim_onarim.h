// Repair primitives the drawing check applies to the items of a read drawing:
// circle recognition and smoothing, polyline simplification, chaining of open
// items with the chain key and the merge of overlapping collinear lines.
//
// A primitive that finds nothing to do hands back the very item (the same
// OgeRef); the drawing check counts a repair only when another object comes
// back. None of them changes its arguments or keeps state.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/json.h"
#include "parts/cizim_model.h"

namespace velmorak {

// Number of the grid cell a coordinate (already divided by the cell's size
// and floored) falls in. Absurd coordinates are clamped, NaN to 0: the
// distance tests decide, a shared cell only costs time.
inline std::int64_t hucre_no(double v) {
    if (!(v > -4.0e18)) return std::isnan(v) ? 0 : static_cast<std::int64_t>(-4.0e18);
    if (v > 4.0e18) return static_cast<std::int64_t>(4.0e18);
    return static_cast<std::int64_t>(v);
}

// ----------------------------------------------------- circles, smoothing

struct Daire {
    Nokta merkez;
    double r = 0.0;
};

// Corners from which an evenly divided polygon counts as a circle.
inline constexpr std::size_t DAIRE_EN_AZ_KOSE = 24;

// The circle through pts (at least 8) when every vertex lies within tol of
// the mean radius about the vertex mean, and every edge midpoint (closing
// edge included) within tol plus EGRI_HASSASIYETI, or the vertices go once
// round the centre in DAIRE_EN_AZ_KOSE or more even steps (each within 10 %
// of the mean): a chord may sag by the deviation the program's own circles
// have, and a large circle drawn as an evenly divided polyline more, but a
// regular polygon's flat sides (an octagonal plate, a 16-gon) do not pass
// for a circle.
std::optional<Daire> daire_uydur(const Nokta_listesi& pts, double tol);

// n >= 16 points counter-clockwise from angle 0, chords within hassasiyet;
// the first point is not repeated.
Nokta_listesi daire_noktalari(Nokta merkez, double r, double hassasiyet = EGRI_HASSASIYETI);

// A closed item that fits a circle becomes a true circle (daire_tani); else a
// many-point item may be simplified (puruzsuz, puruzsuz_tol). Returns o itself
// when neither applies.
OgeRef _iyilestir(const OgeRef& o, const Json& a);

// The settings _iyilestir reads, taken once for a whole list of items
// (a setting of the wrong kind throws here).
struct Iyilestirme_ayari {
    explicit Iyilestirme_ayari(const Json& a);
    bool daire_tani, puruzsuz;
    double puruzsuz_tol;
};
OgeRef _iyilestir(const OgeRef& o, const Iyilestirme_ayari& a);

// Douglas-Peucker on an open point list; keeps the first and last point.
Nokta_listesi _dp(const Nokta_listesi& pts, double tol);

// ------------------------------------------------------------- chaining

struct KapaliZincir {
    Nokta_listesi pts;      // closing edge implied
    Oge_listesi uyeler;     // seed, then the items in the order found
    double bosluk = 0.0;    // largest gap bridged, closing included
};

struct AcikZincir {
    Nokta_listesi pts;
    Oge_listesi uyeler;
};

struct ZincirSonucu {
    std::vector<KapaliZincir> kapalilar;
    std::vector<AcikZincir> aciklar;
};

// Joins open items (each with at least one point) end to end, nearest free
// end within tol first; chains whose ends meet within tol close.
ZincirSonucu _zincirle(const Oge_listesi& ogeler, double tol);

// Both ends to one decimal (exact ties to even, -0 as 0), the smaller first.
using ZincirAnahtari = std::pair<Nokta, Nokta>;
ZincirAnahtari _zincir_anahtari(const Nokta_listesi& pts);

// ------------------------------------------------------ collinear merge

struct BirlesimSonucu {
    Oge_listesi ogeler;
    int birlesen = 0;
    std::vector<Nokta> konumlar;
};

// Merges open two-point items on one infinite line that overlap by more than
// TEMEL_TOLERANS into new items; unmerged items come back as the same objects.
BirlesimSonucu _cakisan_dogrulari_birlestir(const Oge_listesi& ogeler);

}  // namespace velmorak
