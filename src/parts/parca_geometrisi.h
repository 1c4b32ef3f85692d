// One rule for the geometry of a part, the same wherever a part is made or
// judged: the drawing's part building, the project's save and its open.
// A part's net area is its outline less the union of its holes (crossing
// holes cut one opening, counted once); a part whose outline keeps no area
// as saved, whose hole lies off it, or whose holes leave nothing of it is
// no part. Beside it the point-in-outline test the judging shares.
#pragma once

#include <atomic>
#include <mutex>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// Which points lie inside one outline, for many points: the answers of
// nokta_icinde_mi (the same expression, in the same order), found among the
// edges of one horizontal band. The bands come from a monotone function of
// y, so the band of a point's y lists every edge that test counts for it.
// The edges listed over all bands stay within a few times the outline's
// points at any size and shape (long edges crossing many bands make fewer,
// wider bands), so building takes time and memory of the outline's size.
// Keeps a reference to the outline: it must outlive the test.
class Kontur_ici {
public:
    explicit Kontur_ici(const Nokta_listesi& p);

    bool icinde(Nokta q) const;
    // Inside, or within `pay` of an edge.
    bool icinde_ya_da_yakin(Nokta q, double pay) const;

private:
    std::size_t bant(double y) const;
    template <class F>
    void kenarlar(std::size_t b0, std::size_t b1, F&& her) const;

    const Nokta_listesi& p_;
    double y0_ = 0.0, y1_ = 0.0, h_ = 0.0;
    std::size_t bant_sayisi_ = 0;           // 0: no bands, every edge is asked
    std::vector<std::uint32_t> bas_;        // band k: kenar_[bas_[k] .. bas_[k + 1])
    std::vector<std::uint32_t> kenar_;      // edge numbers (of their end vertex)
    // Once the points asked have cost some thirty times the listing, each band's
    // edges by their largest x (sag_) and by their smallest (sol_), laid
    // out as kenar_: a point is then asked only the edges on the side of
    // it where fewer can cross its line. Made once, by the first asking
    // thread past the mark (others past it wait for it).
    void sirala() const;
    bool siralanabilir_ = false;
    double pay_ = 0.0;  // more than the rounding of where an edge crosses a line
    mutable std::atomic<std::size_t> taranan_{0};
    mutable std::atomic<bool> sirali_{false};
    mutable std::once_flag siralama_;
    mutable std::vector<std::uint32_t> sag_, sol_;
};

// The net area in mm²: the outline's absolute area less the area of the
// union of the holes. Holes that meet no other hole are taken one by one
// (the plain sum, to the last bit); only holes whose boxes meet are united
// (in units of 0.001 mm: by Clipper where its work stays small, otherwise
// measured from their edges), and where they are many, group by group of
// boxes meeting one another, the cancel heard between groups. May be 0 or
// below for holes larger than the outline; the rule below refuses such a
// part. Holes that meet one another so often (edges crossing by the
// million) that their union is not measured within its budget throw
// Birlesim_olculemedi: such holes make no part.
double net_alan(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler);

// Do the part's holes cover a place twice or reach past its outline: is its
// net area more than the outline less each hole on its own? A picture
// filling the outline and its holes as one shape would then fill such
// places again.
bool delikler_birlesir(const Parca& p);

struct Birlesim_olculemedi : DegerHatasi {
    using DegerHatasi::DegerHatasi;
};
inline constexpr const char* BIRLESIM_OLCULEMEDI =
    "Delikler birbirini çok kez kesiyor: birleşimlerinin alanı ölçülemedi";

// While one lives, the net areas this thread finds are those of a part
// being made from a drawing: its holes' union is measured within half the
// budget a part already made gets, so that what a reading takes, every
// later judging of it takes too.
class Yeni_parca_olcusu {
public:
    Yeni_parca_olcusu();
    ~Yeni_parca_olcusu();
    Yeni_parca_olcusu(const Yeni_parca_olcusu&) = delete;
    Yeni_parca_olcusu& operator=(const Yeni_parca_olcusu&) = delete;

private:
    bool onceki_;
};

// What keeps an outline and its holes from being one part.
enum class Parca_kusuru {
    alansiz,         // the outline keeps no area as saved (five decimals)
    delik_disarida,  // a hole with no corner on the outline or near its edge
    alan_kalmiyor,   // the holes' union leaves no area of the outline
    alan_olculemedi, // the holes meet too often for their union to be measured
};

// Five decimals of a millimetre: the project file's coordinates.
inline constexpr int KAYIT_ONDALIGI = 5;
// How far a hole corner may stand off its outline: the file's five decimals
// and a little more (a hole drawn on the outline's edge).
inline constexpr double DELIK_PAYI_MM = 1e-3;

// The rule, as the project file keeps the part (coordinates to five
// decimals): nothing when the geometry makes a part. A hole across the
// outline stays (its corners partly on the part), as the drawing check
// reports such crossings and its parts are kept.
// `alan`: net_alan of the same outline and holes where the caller has it
// already (a part just built): the holes' union is not made twice.
std::optional<Parca_kusuru> parca_kusuru(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                                         std::optional<double> alan = std::nullopt);

}  // namespace velmorak
