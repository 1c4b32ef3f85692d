// Common-edge blocks and arrays of the nesting engine: the co-edge gap and
// rectangle tests, the edge profile, rectangle blocks with their true
// outline, any-shape pair blocks with the engine's pairing cache, the
// pairing of leftover copies, the block preparation before a search, the
// group a placed block leaves on its sheet, and the co-edge pair array of a
// non-rectangular copy on a finished sheet.
//
// `ortak_kenar_kancalari` fills the engine's hooks `coedge_hazirla`,
// `coedge_boslugu`, `eslesme` and `genel_blok`; every engine gets them at
// construction. The pairing cache lives in the `eslesme` hook, so it belongs
// to one engine; its key holds a hash of both outlines' coordinates, so an
// edited outline is paired again.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json.h"
#include "engine/nest_motor.h"
#include "engine/ortak_kenar.h"

namespace velmorak {

// Fills the common-edge hooks of k.
void ortak_kenar_kancalari(MotorKancalari& k);

// ------------------------------------------------------------ the outline a type takes up

// The outline a part type takes up as it is cut: its outer contour joined
// with every hole that runs out past it (a round notch drawn as a whole
// circle over an edge is cut outside the part too), as the placement shapes
// join them; the outer contour itself, point for point, when no hole does.
// The common-edge blocks and pairings see a type by it, so a stretch that
// such a hole crosses is never shared and no neighbour is laid into the
// hole's reach; the straight stretches beside it still are.
Nokta_listesi kapladigi_dis(const Parca& p);

// ------------------------------------------------------------ gap and rectangle tests

// Co-edge gap (mm): twice the outer compensation in force when kerf
// compensation is on, else the job's kerf (missing or null: 0).
double coedge_boslugu(const Motor& m);
// The gap a compensated cut needs from its neighbours (mm), over every
// compensation the job sets (its settings, a sheet's technique, a part's
// technique page, a copy's own): how far a beam reaches past its contour
// (the larger of the outer and inner compensation and half the cut's width)
// and how far a neighbour's piece stands out past its own outline (its
// compensation past half the kerf); 0 with kerf compensation off
// everywhere. Copies that keep this much apart are cut without the beam
// entering a neighbour, its as-cut piece included.
double telafi_erimi(const Motor& m);
double telafi_erimi(const Is& is_);
// How far the path of a compensated outline runs past its copy's outline
// (mm), the largest over every compensation the job sets, as telafi_erimi
// counts them; 0 with kerf compensation off everywhere. A copy that keeps
// this much off the plate's edge is cut with its path on the plate.
double kenar_erimi(const Is& is_);
// The same for the copies of one sheet as that sheet cuts them (its
// technique, each type's page, each copy's own compensation): per copy, in
// the sheet's order.
std::vector<double> kopya_kenar_erimleri(const Is& is_, const Levha& levha);
double kopya_kenar_erimi(const Is& is_, const Levha& levha, std::size_t i);
// Half the gap each job part type keeps under part gap g (mm, one per
// type): two copies keep the sum of their types' shares, which covers g
// and each one's beam reaching past its outline onto the other's as-cut
// piece (the reach and oversize telafi_erimi counts, taken per type over
// the sheets' techniques, its page and its copies' own compensation). An
// uncompensated type keeps g / 2 beside a compensated one, so its copies
// keep the part gap alone among themselves; without compensation anywhere
// every share is g / 2, and with one compensation everywhere every share
// is half the larger of g and telafi_erimi.
std::vector<double> aralik_paylari(const Is& is_, double g);
// (base angle, width, height) when job part type t, turned to its base
// angle, fills at least 99.5 % of the box of the outline it takes up
// (kapladigi_dis) with its net area and no hole reaches past its outer
// contour; else none.
std::optional<std::array<double, 3>> _dikdortgen_tur(Motor& m, int t);
// Whether the placed copy's outer contour fills 99.5 % of its box on the
// sheet and no hole of it reaches past that contour.
bool dikdortgen_mi(const Motor& m, const Yerlesim& y);

// ------------------------------------------------------------ edge profile

struct KenarProfili {
    double m = 0.0;      // direction, degrees
    double w = 0.0;      // box of the turned contour, mm
    double h = 0.0;
    double yan = 0.0;    // straight length shared side by side, mm
    double ust = 0.0;    // straight length shared one above the other, mm
    bool dik = false;    // a full rectangle in this direction, no hole over its edge
    double doluluk = 0.0;
};
// Of the outline the type takes up (kapladigi_dis): base direction first,
// then the base direction + 90°.
std::vector<KenarProfili> _kenar_profili(Motor& m, int t);

// ------------------------------------------------------------ blocks

// One member placement of a rectangle block: type, angle, cell corner, cell size.
struct UyeYeri {
    int t = 0;
    double m = 0.0;
    Nokta hucre;
    Nokta boyut;
};
// Rows and columns of a block of k equal cells: one row when rows may not
// stack, else the most nearly square divisor arrangement (fewer rows on ties).
std::pair<int, int> izgara(int k, double cw, double ch, double ust, double g, double lmin, bool sadece_sira);
// A rectangle block: members in cells, the box of the cells as outline.
std::shared_ptr<SanalTur> dikdortgen_blok(const std::vector<UyeYeri>& uyeler, const Is& is_,
                                          const std::vector<double>& acilar, double bosluk);
// True outline of a block of shaped members (union with the gaps closed,
// enclosed gaps as holes, one convex piece per member); false leaves the
// block as it was.
bool gercek_sekil(SanalTur& b, const Is& is_);
// Any-shape pair block of a pairing of t_a (A) and t_b (B).
std::shared_ptr<SanalTur> genel_blok(const Is& is_, int t_a, int t_b, const Eslesme& e,
                                     const std::vector<double>& acilar);
// The pairing record with both members' outlines in block coordinates,
// rebuilt from the job's part types (the outlines they take up when the
// pairing was made on those).
ortak_kenar::Eslesme tam_eslesme(const Is& is_, int t_a, int t_b, const Eslesme& e);

// Block preparation of one search: grid blocks, same-part pairs, mixed rows
// and mixed pairs; returns the new counts (positive entries, blocks last)
// and records in coedge_disi why a type stayed out.
Kalanlar _coedge_hazirla(Motor& m, Kalanlar kalanlar);

// The group a placed block leaves on its sheet (none for a pair of the pair
// module): member indices, cells or shared lines carried onto the sheet.
std::optional<Json> ortak_grubu_ac(const SanalTur& b, const Yerlesim& yer, const Json& indeksler);

// ------------------------------------------------------------ pair array

// Pairs copy idx with a partner along a straight edge and repeats the pair
// as satir × sutun cells on the sheet; each placed pair is an any-shape
// group. (Added indices, none) or (empty, the reason).
std::pair<std::vector<int>, std::optional<std::string>> genel_coedge_dizisi(
    Motor& m, Levha& levha, int idx, double satir, double sutun, std::optional<double> ara = std::nullopt,
    std::optional<double> mikro_adet = 0.0, std::optional<double> mikro_boyut = 0.5);

}  // namespace velmorak
