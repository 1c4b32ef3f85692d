// The drawing editor's polyline geometry kernel: measures and clean-up,
// positions along a line, crossings, hit tests, trim / extend / split, joins,
// fillets and chamfers, offsets and bridges (Clipper, 0.001 mm integers),
// transforms, shape makers and the view-fit box.
//
// Every function is pure: no state, no argument changed, new lists returned.
// A polyline is a point list in mm (y up) and a closed flag; a closed line
// does not repeat its first point. Positions `s` are arc lengths from the
// first point, the closing edge last. "Does not apply" is an empty result
// (std::nullopt or an empty list), never an error.
//
// Sources: cizim_geo.cpp (everything but Clipper), cizim_geo_ofset.cpp
// (offset and bridge).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "parts/dxf_parca.h"

namespace velmorak::cizim_geo {

inline constexpr double EPS = 1e-9;
inline constexpr double OLCEK = 1000.0;  // Clipper units per mm (0.001 mm)

// A polyline with its closed flag: the pieces that trim, split and join
// return, and the "other lines" that crossings and rays look at.
struct Cizgi {
    Nokta_listesi pts;
    bool kapali = false;
    bool operator==(const Cizgi&) const = default;
};
using Cizgi_listesi = std::vector<Cizgi>;

using Kenar = std::pair<Nokta, Nokta>;
using Kutu = std::array<double, 4>;  // x0, y0, x1, y1

// ------------------------------------------------------ record, measures

std::vector<Kenar> kenarlar(const Nokta_listesi& pts, bool kapali);
double uzunluk(const Nokta_listesi& pts, bool kapali);
// (0, 0, 0, 0) when there is no point at all.
Kutu kutu(const std::vector<Nokta_listesi>& cizgiler);
double alan(const Nokta_listesi& pts);  // counter-clockwise positive
// Drops points within tol of the last point kept; a closed list of more than
// two points also loses a last point within tol of its first.
Nokta_listesi _temizle(const Nokta_listesi& pts, bool kapali = false, double tol = 1e-7);
// Douglas-Peucker within tol; the input unchanged when too few points remain.
Nokta_listesi sadelestir(const Nokta_listesi& pts, bool kapali, double tol);

// ----------------------------------------------------------- positions

struct En_yakin {
    double mesafe = 0.0;
    double s = 0.0;
    Nokta nokta;
    int kenar_no = 0;
};
// An empty list gives (+inf, 0, p, 0).
En_yakin en_yakin(const Nokta_listesi& pts, bool kapali, Nokta p);
// The point at position s; beyond the end the last point (open) or the first
// (closed). An empty list throws DegerHatasi.
Nokta nokta(const Nokta_listesi& pts, bool kapali, double s);
// The open piece from s0 to s1; on a closed line s1 < s0 wraps through the
// first point. Positions off the line are clamped first, so a wrap always ends.
Nokta_listesi alt_yol(const Nokta_listesi& pts, bool kapali, double s0, double s1);

// -------------------------------------------------------- intersections

// (t, u) clamped into 0..1, or nothing for parallel / missing segments.
std::optional<std::pair<double, double>> seg_kesisim(Nokta a, Nokta b, Nokta c, Nokta d);
bool _kutu_kesisir(const Kutu& k1, const Kutu& k2, double pay = 1e-6);
// Ascending crossing positions on pts without repeats (1e-6 apart at least).
std::vector<double> kesisim_parametreleri(const Nokta_listesi& pts, bool kapali,
                                          const Cizgi_listesi& digerleri, bool kendisi = true);
// Nearest hit of a ray (unit direction) farther than 0.0001 mm: (distance, point).
std::optional<std::pair<double, Nokta>> _isin_kesisim(Nokta p, Nokta yon, const Cizgi_listesi& digerleri,
                                                      double en_cok = 100000.0);

// ------------------------------------------------------------ hit tests

bool nokta_icinde(Nokta p, const Nokta_listesi& poligon);  // even-odd
bool dortgen_kesisir_mi(const Nokta_listesi& pts, bool kapali, double x0, double y0, double x1, double y1);

// -------------------------------------------------- trim, extend, split

Cizgi_listesi klip(const Nokta_listesi& pts, bool kapali, const std::vector<double>& kesisimler, double s_tik);
// uc 0: the first point; any other value: the last point.
std::optional<Nokta_listesi> uzat(const Nokta_listesi& pts, int uc, const Cizgi_listesi& digerleri);
Cizgi_listesi bol(const Nokta_listesi& pts, bool kapali, double s);

// ------------------------------------------------------------------ join

Cizgi_listesi birlestir(const std::vector<Nokta_listesi>& cizgiler, double tol);

// ------------------------------------------------------ fillet, chamfer

struct Kose {
    Nokta a, b, c;
};
std::optional<Kose> _kose(const Nokta_listesi& pts, bool kapali, std::size_t i);
Nokta_listesi _kose_degistir(const Nokta_listesi& pts, bool kapali, std::size_t i, const Nokta_listesi& yeni);
// (distance, vertex index) of the nearest vertex that has a corner.
std::optional<std::pair<double, std::size_t>> en_yakin_kose(const Nokta_listesi& pts, bool kapali, Nokta p);
std::optional<Nokta_listesi> filet(const Nokta_listesi& pts, bool kapali, std::size_t i, double R,
                                   double hassasiyet = 0.05);
std::optional<Nokta_listesi> pah(const Nokta_listesi& pts, bool kapali, std::size_t i, double d);

// ------------------------------------------------------ offset, bridge

using Tam_nokta = std::pair<std::int64_t, std::int64_t>;
// mm -> 0.001 mm integers, halves to even; non-finite or huge values throw
// DegerHatasi.
std::vector<Tam_nokta> _int(const Nokta_listesi& n);
Nokta_listesi _mm(const std::vector<Tam_nokta>& n);

// Offsets one closed contour (d > 0 outwards, d < 0 inwards; miter limit 4,
// arc tolerance 0.01 mm). Every outer piece of the result is kept: an inward
// offset that cuts a neck gives several pieces, the largest first (equal
// areas in Clipper's order). Holes that an outward offset closes off are
// dropped. Each piece runs the same way round as pts. Empty when the contour
// vanishes; |d| < EPS gives a copy of pts.
std::vector<Nokta_listesi> ofset(const Nokta_listesi& pts, double d, bool yuvarlak = false);

// A strip of width genislik from p1 to p2 added to the even-odd material of
// the contours and clipped to their outer boundaries. Nothing for a degenerate
// strip, an empty list or material that Clipper refuses.
std::optional<std::vector<Nokta_listesi>> kopru(const std::vector<Nokta_listesi>& konturlar, Nokta p1, Nokta p2,
                                                double genislik);

// ------------------------------------------------------------ transforms

Nokta_listesi tasi(const Nokta_listesi& pts, double dx, double dy);
Nokta_listesi dondur(const Nokta_listesi& pts, Nokta merkez, double aci_derece);
Nokta_listesi olcekle(const Nokta_listesi& pts, Nokta merkez, double sx, std::optional<double> sy = std::nullopt);
Nokta_listesi aynala(const Nokta_listesi& pts, Nokta merkez, bool yatay = true);

// ---------------------------------------------------------- shape makers

Nokta_listesi daire(Nokta merkez, double r, double hassasiyet = 0.05);
std::optional<Nokta_listesi> yay_uc_noktadan(Nokta p1, Nokta p2, Nokta p3, double hassasiyet = 0.05);
Nokta_listesi dikdortgen(Nokta p1, Nokta p2);
// Zero or fewer sides give an empty list; more than 1,000,000 throw DegerHatasi.
Nokta_listesi cokgen(Nokta merkez, double r, long kenar_sayisi, double baslangic_acisi = 90.0);

// --------------------------------------------------------- view-fit box

Kutu odak_kutusu(const std::vector<Nokta_listesi>& cizgiler, double pay = 0.25, double esik = 0.05);
// The same over lists held elsewhere (null pointers are skipped).
Kutu odak_kutusu_yerinde(const std::vector<const Nokta_listesi*>& cizgiler, double pay = 0.25, double esik = 0.05);

}  // namespace velmorak::cizim_geo
