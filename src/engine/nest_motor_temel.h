// Footing of the nesting engine: its constants, the four small region and
// angle helpers used throughout the engine, the convex hull of the
// common-edge blocks and the live-preview summary of nested sheets.
// Shape caches are in engine/nest_motor_sekil.h, the directional sheet state
// in engine/nest_motor_plaka.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/yerlestirme.h"
#include "model/nest_model.h"

namespace velmorak {

// ------------------------------------------------------------ constants

// The greedy run stores its state every _ARA_ADIM copies so that a later
// run sharing the same first copies resumes from it.
inline constexpr std::size_t _ARA_ADIM = 8;
// Side of the free-region tiles (250 mm). A fixed unit count, not derived
// from OLCEK: a placement only recomputes the tiles it touches.
inline constexpr Tam _KARO = 25000;
// Best-point preference: a candidate at most IKINCIL_TOL worse across the
// advance direction but at least UCUNCUL_KAZANC nearer to the gathering
// edge wins over the plain best (1.5 mm and 20 mm, truncated to units).
inline constexpr Tam IKINCIL_TOL = static_cast<Tam>(1.5 * OLCEK);
inline constexpr Tam UCUNCUL_KAZANC = static_cast<Tam>(20 * OLCEK);
// The engine's overlap tests shrink every occupied region by this much
// (mm) before comparing, so touching inflated shapes never count.
inline constexpr double _CAKISMA_TOLERANSI_MM = 2 * SADELESTIRME_MM + 0.05;

// ------------------------------------------------------------ helpers

// The region shrunk by mm (mitred joins, Clipper's default miter limit and
// arc tolerance); a negative mm grows it. The distance is not rounded.
TamYollar _kucult(const TamYollar& yollar, double mm);

// Intersection of two regions (non-zero fill), flat result. Either side
// empty gives an empty set without a Clipper call; a non-empty side
// without a single usable path throws DegerHatasi (degenerate paths are
// not filtered first).
TamYollar _kesisim(const TamYollar& a, const TamYollar& b);

// Angle key in [0, 360): floor modulo 360, rounded to 4 decimals on the
// exact value, 360 becoming 0; -0.0 gives +0.0. A non-finite angle throws
// DegerHatasi.
double _aci_anahtar(double a);

// Same direction: |((a - b + 180) mod 360) - 180| < 1e-6 (floor modulo).
// Angles exactly 180 degrees apart are never the same.
bool _ayni_aci(double a, double b);

// Convex hull of mm points, counter-clockwise from the least (x, y) point,
// no collinear corners; coordinates rounded to 6 decimals. The job model
// already owns this computation; the engine's name is kept for its callers.
inline Nokta_listesi _dis_bukey_zarf(const Nokta_listesi& noktalar) { return _konveks_zarf(noktalar); }

// ------------------------------------------------------------ preview

// One sheet of the live preview, plain values that can cross processes:
// size in mm and every copy as (tur, aci, ayna, x, y), unrounded.
struct LevhaOzeti {
    double genislik = 0.0;
    double yukseklik = 0.0;
    std::vector<Yerlesim> parcalar;
};

inline const Levha& ozet_levhasi(const Levha& l) { return l; }
// The search keeps (sheet, sheet state) pairs; the state is left out.
template <class Durum>
const Levha& ozet_levhasi(const std::pair<Levha, Durum>& cift) {
    return cift.first;
}

// One entry per element of levhalar, in order; an element is a Levha or a
// pair whose first member is one.
template <class Aralik>
std::vector<LevhaOzeti> levha_ozeti(const Aralik& levhalar) {
    std::vector<LevhaOzeti> ozet;
    for (const auto& oge : levhalar) {
        const Levha& l = ozet_levhasi(oge);
        ozet.push_back({l.genislik, l.yukseklik, l.parcalar});
    }
    return ozet;
}

}  // namespace velmorak
