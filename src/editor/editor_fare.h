// What lies under the pointer in the drawing editor, without a window: the
// view transform (canvas pixels <-> drawing mm, fit, zoom about a point, grid
// step), picking a line, snapping to ends, corners, midpoints and centres,
// the part definition under a point, corner grips and the ends joined to a
// grip, window and crossing box selection, and the number texts of the status
// bar and the pointer readout.
//
// The window (editor_penceresi) wires Tk events to these; tests drive them
// with tables of pointer positions.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/cizim_editoru.h"
#include "editor/editor_modeli.h"

namespace velmorak {

// Canvas pixels per mm and the canvas position of the drawing origin.
struct Gorunum {
    double olcek = 1.0;
    double ox = 0.0;
    double oy = 0.0;

    static constexpr double EN_KUCUK = 0.0001;
    static constexpr double EN_BUYUK = 2000.0;

    Nokta ekran(Nokta p) const { return {ox + p.x * olcek, oy - p.y * olcek}; }
    Nokta dunya(double sx, double sy) const { return {(sx - ox) / olcek, (oy - sy) / olcek}; }
    // Flat sx0, sy0, sx1, sy1, ... (a closed line repeats its first point
    // when kapat is true).
    std::vector<double> duz(const Nokta_listesi& pts, bool kapat = false) const;
    // Fits the box into a canvas of w x h pixels (each floored at 200) with
    // 40 px on every side; extents below 1 mm count as 1 mm.
    void sigdir(const cizim_geo::Kutu& k, double w, double h);
    // Zooms by k about the canvas point, the scale kept in 0.0001..2000.
    void yakinlas(double sx, double sy, double k);
    // Grid step in mm: the first of 1, 2, 5 x 10^n that spans >= 40 px.
    double izgara_adimi() const;
    // Indices i of the grid steps i * adim that lie in [a0, a1] (a step
    // before a0 included, as the grid and the rulers start there), or none
    // when a step spans fewer than en_az_px pixels: a view zoomed past the
    // smallest step would otherwise ask for one line or tick per step across
    // the whole drawing.
    std::optional<std::pair<long long, long long>> izgara_sirasi(double a0, double a1, double adim,
                                                                 double en_az_px) const;
    // A tolerance of px pixels in mm.
    double mm(double px) const;
};

// The drawing's box for a full view: the focus box of every line, or
// (0, 0, 500, 300) for an empty drawing.
cizim_geo::Kutu tum_kutu(const EOge_listesi& ogeler);

inline constexpr double ISABET_PX = 7.0;
inline constexpr double YAKALAMA_PX = 10.0;
// Pointer travel (across plus down, in pixels) after which a press on a
// selected line becomes a move; below it the press stays a click.
inline constexpr double TASIMA_ESIGI = 6.0;

struct Isabet {
    std::size_t indeks;  // into the line list
    double mesafe;       // mm
    double s;            // arc length to the nearest point
    Nokta nokta;
};

// The nearest line within tol_px of the canvas point (the first at equal
// distance). With arka_kilit, background lines ("arka") are never picked.
std::optional<Isabet> isabet(const EOge_listesi& ogeler, const Gorunum& g, double sx, double sy,
                             double tol_px = ISABET_PX, bool arka_kilit = false);

struct Yakalama {
    Nokta nokta;
    std::string tur;  // "uç", "orta", "köşe", "merkez"
};

// The snap point within 10 px: ends of open lines (then the midpoint of a
// two-point line), corners of closed lines of at most 64 points, then the
// fitted centre of a closed line of at least 8 points. A line without points
// offers nothing. Lines whose id is in haric are left out.
std::optional<Yakalama> yakala(const EOge_listesi& ogeler, const Gorunum& g, double sx, double sy,
                               const Kimlikler& haric = {});

// The point a drawing tool's click stands for: the snap point or the point
// under the pointer; with Shift and a previous point, locked to a horizontal
// (ties) or vertical step from that point.
Nokta nokta_al(const EOge_listesi& ogeler, const Gorunum& g, double sx, double sy, bool shift,
               const Nokta_listesi& gecici);

// The first definition whose outline holds the point outside its holes.
std::optional<std::size_t> tanim_isabet(const std::vector<Tanim>& tanimlar, const Gorunum& g, double sx, double sy);

// ------------------------------------------------------------- grips

// Points of a line that get a grip (sharp corners and open ends).
std::vector<std::size_t> kose_indeksleri(const EOge& o);

inline constexpr std::size_t TUTAMAK_SINIRI = 20;  // most selected lines with grips

struct Tutamak {
    std::size_t indeks;  // line index in the list
    std::size_t nokta;   // point index
};
// The grip nearest to the canvas point within 7 px among the selected lines.
std::optional<Tutamak> tutamak_isabet(const EOge_listesi& ogeler, const Kimlikler& secili, const Gorunum& g,
                                      double sx, double sy);
// Ends of other open lines lying on point i of line `indeks` (closer than
// 1e-6 mm): they move with a dragged grip.
std::vector<Tutamak> bagli_uclar(const EOge_listesi& ogeler, Tutamak t);
// Moves the grip and its joined ends to p; the ids of the changed lines.
Kimlikler kose_tasi(EOge_listesi& ogeler, Tutamak t, const std::vector<Tutamak>& bagli, Nokta p);

// ------------------------------------------------------- box selection

// Ids of the lines a box from canvas (x0, y0) to (x1, y1) selects: dragged to
// the left (x1 < x0) a crossing box takes every line touching it, otherwise a
// window box takes the lines whose box lies wholly inside.
Kimlikler kutu_secimi(const EOge_listesi& ogeler, const Gorunum& g, double x0, double y0, double x1, double y1,
                      bool arka_kilit = false);

// ------------------------------------------------------------ numbers

// Two decimals, "." between thousands, "," as the decimal mark: 1.234,57.
std::string durum_sayisi(double x);
// The pointer readout "x, y" in that form: "1.234,57, -5,00".
std::string konum_metni(Nokta p);
// Two decimals with a point: "120.00" (non-finite values as "-").
std::string iki_ondalik(double x);

// The status line: the selection's count, size and length, or the line and
// definition counts.
std::string durum_metni(const EOge_listesi& ogeler, const Kimlikler& secili, std::size_t tanim_sayisi, bool mod_parca);

}  // namespace velmorak
