// The contour cutting step: one laser-on step `KonturAdimi` per closed contour
// (compensated, oriented, started, led in and out, micro-jointed, closed,
// cooled) or open line of a sheet's cutting plan, together with the path
// primitives, the technique settings layers and kerf compensation it rests on.
//
// Files: cam_geo.cpp (path primitives, start candidates, lead-in geometry),
// kontur_adimi.cpp (the step record, open-line steps, line chaining),
// teknik_ayar.cpp (settings layers), kerf.cpp (compensation), cam.cpp (the
// contour step builder and its micro-joint / closing / cooling stage).
//
// Conventions used throughout:
//   - millimetres in sheet coordinates, y up; a closed path lists its n
//     vertices without repeating the first, edge k runs from vertex k to
//     vertex (k + 1) mod n;
//   - an arc-length position is the distance along a path from its first
//     point; gaps and laser-on stretches are intervals of such positions;
//   - direction rule: outer contours are cut clockwise, holes
//     counter-clockwise, so the left of the cutting direction (where leads
//     go) is the scrap side;
//   - settings are the merged technique dictionary of one copy; keys the
//     job defaults always hold are read "by name" (missing: AnahtarHatasi),
//     the others with their documented defaults. A value that should be a
//     number and is not throws DegerHatasi.
// Everything here is stateless and changes none of its arguments.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// A unit direction (dx, dy); (0, 0) stands for "no direction".
using Yon = Nokta;

// A laser-off interval (s0, s1) of arc-length positions, mm.
struct Aralik {
    double s0 = 0.0;
    double s1 = 0.0;
    bool operator==(const Aralik&) const = default;
};

// Sheet corners in the order the corner settings list them.
inline constexpr std::array<std::string_view, 4> KOSELER = {"Sol alt", "Sağ alt", "Sol üst",
                                                            "Sağ üst"};

// =====================================================================
// Path primitives (cam_geo.cpp)
// =====================================================================

// Signed area, positive counter-clockwise; empty path 0.
double _alan(const Nokta_listesi& yol);
// Length; the closing edge counts when kapali and there are two points or more.
double _cevre(const Nokta_listesi& yol, bool kapali = true);
// Unit vector of (dx, dy); (0, 0) when its length is not above 1e-12.
Yon _birim(double dx, double dy);
// d turned 90° counter-clockwise (to the left of travel).
Yon _sol_normal(Yon d);
// Direction of travel at yol[0]: towards the first vertex at least en_az away
// walking forward, or arriving from the first such vertex walking backward
// (the last vertex examined when none is that far); (1, 0) for fewer than
// two points.
Yon _yon(const Nokta_listesi& yol, bool ileri, double en_az = 0.5);

// Nearest point of a closed path: edge index, the point, its arc length.
// Ties keep the lower edge. An empty path throws DegerHatasi.
struct YolKonumu {
    int kenar = 0;
    Nokta nokta;
    double s = 0.0;
};
YolKonumu _en_yakin_konum(const Nokta_listesi& yol, Nokta p);

// q put into edge i of a closed path; within 1e-6 mm of an end of the edge the
// path stays as it is and the index is that end's.
struct EklenenNokta {
    Nokta_listesi yol;
    int indeks = 0;
};
EklenenNokta _nokta_ekle(const Nokta_listesi& yol, int i, Nokta q);

// The first `uzunluk` mm of the closed ring from yol[0], at most one perimeter.
Nokta_listesi _yol_basi(const Nokta_listesi& yol, double uzunluk);
// Section of an open path between arc lengths s0 and s1. A bound exactly on an
// inner vertex repeats that vertex; a range no segment reaches gives [].
Nokta_listesi _yol_kesiti(const Nokta_listesi& yol, double s0, double s1);
// The same with the segment lengths known: boylar[i] is the length of the
// segment from yol[i] to yol[i + 1], as _yol_kesiti measures it.
Nokta_listesi _yol_kesiti(const Nokta_listesi& yol, std::span<const double> boylar, double s0, double s1);
// Laser-on intervals of [0, toplam] outside the gaps, ascending, each of
// positive length; overlapping gaps act as one.
std::vector<Aralik> _acik_araliklar(double toplam, std::vector<Aralik> bosluklar);

// =====================================================================
// The step record (kontur_adimi.cpp)
// =====================================================================

// One laser-on step of a cutting plan: a closed contour of a placed copy (its
// outer contour or a hole) or an open line. Readers of a plan need only
// kesim_parcalari() (laser-on polylines in cutting order) and bitis() (where
// the head is left); the other fields describe how they came about.
struct KonturAdimi {
    // olculen_cevre: _cevre(yol, kapali) when the caller has measured it already.
    KonturAdimi(int parca_idx, bool delik, Nokta_listesi yol, Nokta delme, Nokta_listesi giris,
                Nokta_listesi cikis, std::vector<Aralik> bosluklar, double kapama,
                Nokta_listesi sogutma, bool kapali = true, std::string tip = "kontur",
                std::optional<double> olculen_cevre = std::nullopt);

    int parca_idx;                   // copy index on the sheet; -1 for the sheet's own lines
    bool delik;                      // hole (open steps carry true)
    Nokta_listesi yol;               // closed: yol[0] is the start, not repeated; open: first to last
    Nokta delme;                     // pierce point
    Nokta_listesi giris;             // lead-in, ending at yol[0]; one point or none: no lead-in
    Nokta_listesi cikis;             // lead-out from yol[0] (open: from the last point)
    std::vector<Aralik> bosluklar;   // laser-off gaps along yol from yol[0]: micro-joints, closing gap
    double kapama;                   // overcut length past the start, mm; <= 0: none
    Nokta_listesi sogutma;           // cooling points
    bool kapali;                     // closed contour
    std::string tip;                 // "kontur", "acik", "isaretleme", "tabaka", "ortak", "artik", "iskelet"

    bool isaretleme;                 // tip was "isaretleme" or "tabaka" when made: counts as marking
    bool cikis_kesilmez = false;     // lead-out travelled with the laser off
    bool duraklama = false;          // machine pauses after this step (set by the plan)
    bool giris_uyarisi = false;      // a lead-in was wanted but none fitted
    int kontur_no = -1;              // the copy's contour (0 outline, 1.. holes) it cuts; -1: another path
    double cevre;                    // length of yol when made (closed perimeter or open length)

    // Laser-on polylines in cutting order, each of two points or more: the
    // lead-in joined to the first piece, the pieces between the gaps, the
    // overcut, the lead-out joined to the last piece (unless cikis_kesilmez).
    // The overcut stops where the first gap in its way begins, so a
    // micro-joint near the start is not cut over. No piece: empty list.
    std::vector<Nokta_listesi> kesim_parcalari() const;
    // Where the head is left: the last lead-out point, else yol[0] (closed)
    // or the last point of yol (open). Both empty: DegerHatasi.
    Nokta bitis() const;
};

// The overcut that kesim_parcalari really cuts: kapama, at most one
// perimeter, stopped at the start of the first gap lying within it (a gap
// reaching past the perimeter lies, on the ring, at the start too).
double _kapama_siniri(double cevre, double kapama, const std::vector<Aralik>& bosluklar);

// One open line as a step: pierced at its first point, no lead-in or
// lead-out, no gaps, no closing, not closed, hole flag true. An empty line
// throws DegerHatasi.
KonturAdimi _acik_adim(int parca_idx, const Nokta_listesi& c, std::string tip);

// Joins lines whose ends meet (strictly closer than tol) into polylines,
// greedily from the first remaining line; lines of fewer than two points are
// dropped. Chains come out in the order of their seed lines.
std::vector<Nokta_listesi> _cizgileri_zincirle(const std::vector<Nokta_listesi>& cizgiler,
                                               double tol = 0.01);

// =====================================================================
// Technique settings layers (teknik_ayar.cpp)
// =====================================================================
//
// Layers, lowest first: job settings, cutting layer's kerf (when
// "kerf_parametreden"), sheet overrides, the output flag "_telafisiz", the
// part's own technique, the copy's manual compensation entry. Whether a copy
// is compensated is decided in yerlesim_ayarlari alone.
//
// `ayarlar`, where taken, stands in for the job's settings (a plan or an
// output built with other settings); nullptr means is_.ayarlar.

// Keys a per-copy compensation dictionary may override, in this order.
inline constexpr std::array<std::string_view, 3> OZEL_TELAFI_ANAHTARLARI = {"kerf_dis", "kerf_ic",
                                                                            "kerf_mod"};

// Job settings with the cutting layer's kerf (k, k/2, k/2) when chosen.
Json etkin_ayarlar(const Is& is_, const Json* ayarlar = nullptr);
// Settings of one sheet (levha may be nullptr); "_telafisiz" forces
// "kerf_aktif" off.
Json levha_ayarlari(const Is& is_, const Levha* levha, const Json* ayarlar = nullptr);
// a with the part's own technique laid over it (an older technique holding
// only "kerf" gives both sides half of it).
Json parca_ayarlari(const Json& a, const Parca& p);
// The copy's per-copy compensation dictionary on the sheet, or nullptr.
const Json* ozel_telafi(const Levha& levha, int idx);
// Settings of one placed copy with the compensation decision in "kerf_aktif":
// "_telafisiz" first (off, except "makine" with a per-copy dictionary), then
// the copy's entry in levha->telafi (needs levha and idx), then the part's
// own "kerf_aktif" (its technique page), then "kerf_aktif" of a_levha.
Json yerlesim_ayarlari(const Json& a_levha, const Parca& parca, const Levha* levha = nullptr,
                       std::optional<int> idx = std::nullopt);

// =====================================================================
// Kerf compensation (kerf.cpp)
// =====================================================================

// Offsets work in integer units of 0.001 mm.
inline constexpr double _OLCEK = 1000.0;

// Direction mode "kerf_mod" -> signs of (outer contour, hole); +1 grows the
// enclosed region, -1 shrinks it. Unknown modes take the first row.
struct KerfIsareti {
    std::string_view mod;
    int dis;
    int delik;
};
inline constexpr std::array<KerfIsareti, 4> _KERF_ISARET = {{
    {"İç daralt / dış genişlet", +1, -1},
    {"Hepsini daralt", -1, -1},
    {"Hepsini genişlet", +1, +1},
    {"İç genişlet / dış daralt", -1, +1},
}};

// Per-contour kerf side of a part: "dis", "ic", "yok", or none (follow the mode).
using KerfYonu = std::optional<std::string>;

// The part's "kerf_yon" entry for contour number kno (0 outer, 1.. holes).
KerfYonu kerf_yonu(const Parca& parca, int kno);

// Compensation amount in mm, >= 0: "kerf_ic" / "kerf_dis", half of "kerf"
// only when that key is missing or null; unreadable gives 0.
double telafi_miktari(const Json& a, bool delik);
// +1, -1 or 0 (off, no amount, or side "yok").
int telafi_isareti(const Json& a, bool delik, const KerfYonu& kerf_yon = std::nullopt);
// The contour itself under sign 0; else the offset contour, or none when
// nothing is left. Callers treat fewer than three points like none.
std::optional<Nokta_listesi> telafi_konturu(const Nokta_listesi& kontur, bool delik, const Json& a,
                                            const KerfYonu& kerf_yon = std::nullopt);
// Every piece the compensation leaves of the contour, largest first: the
// contour itself under sign 0; none when the offset consumes it; several
// when a narrow neck splits it. Each has at least three points.
std::vector<Nokta_listesi> telafi_parcalari(const Nokta_listesi& kontur, bool delik, const Json& a,
                                            const KerfYonu& kerf_yon = std::nullopt);
// Clipper offset of one closed polygon by d mm (positive grows), mitred
// (limit 4) when keskin, else round (0.01 mm tolerance). Keeps the largest
// piece, cleaned at 0.02 mm; none when nothing is left; the input when
// |d| < 1e-9. Coordinates Clipper cannot hold throw DegerHatasi.
std::optional<Nokta_listesi> _ofset(const Nokta_listesi& n, double d, bool keskin = false);
// The same offset with every piece it leaves: the largest first (as _ofset
// gives it), then the other pieces of its orientation by falling area,
// those cleaned to fewer than three points left out; empty when nothing is
// left.
std::vector<Nokta_listesi> _ofset_parcalari(const Nokta_listesi& n, double d, bool keskin = false);

// The geometry of one placed copy in sheet coordinates.
struct ParcaKonturlari {
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
    std::vector<Nokta_listesi> aciklar;
};
ParcaKonturlari parca_konturlari(const Parca& parca, const Yerlesim& y);

// One compensated contour: contour number, hole flag (kno != 0), outline.
struct TelafiKonturu {
    int kno = 0;
    bool delik = false;
    Nokta_listesi kontur;
};
// Compensated contours of a copy (y nullptr: part-local), in contour order,
// leaving out uncompensated and vanished contours; a contour the offset
// splits gives one entry per piece, largest first. With a sheet and idx the
// settings take the cutting plan's road; without a sheet the part's own
// technique, its "kerf_aktif" included, counts.
std::vector<TelafiKonturu> parca_telafisi(const Is& is_, const Parca& parca, const Yerlesim* y,
                                          const Levha* levha = nullptr,
                                          std::optional<int> idx = std::nullopt,
                                          const Json* ayarlar = nullptr);
// True when at least one copy on the sheet is cut with compensation and a
// positive amount (per-contour sides are not looked at).
bool telafi_var(const Is& is_, const Levha& levha, const Json* ayarlar = nullptr);

// =====================================================================
// Start point candidates and lead-in geometry (cam_geo.cpp)
// =====================================================================

// Candidate start vertices of a closed path, best first (repeats possible;
// only the first occurrence counts), as indices into the returned path, which
// may hold added points (manual point, "Oran" point, edge midpoints).
// yontem: "Köşe", "Uzun kenar ortası", "Oran"; anything else ranks by
// nearness to kafa. A manual point elle decides alone. delik is not used.
struct BaslangicAdaylari {
    Nokta_listesi yol;
    std::vector<int> adaylar;
};
BaslangicAdaylari _baslangic_adaylari(const Nokta_listesi& yol, bool delik, std::string_view yontem,
                                      Nokta kafa, double oran = 0.0,
                                      std::optional<Nokta> elle = std::nullopt);

// Arc-length middles of the straight runs (edges within about 1.15° of the
// run's first edge) whose length lies in [min_uz, maks_uz]; maks_uz none or
// 0: no upper limit. A run never wraps past vertex 0.
std::vector<double> _uzun_kenarlar(const Nokta_listesi& yol, double min_uz,
                                   std::optional<double> maks_uz = std::nullopt);
// The straight runs of a closed path as arc-length intervals, in path order,
// by the same rule as _uzun_kenarlar.
std::vector<Aralik> _duz_kosular(const Nokta_listesi& yol);
// The point at arc length s of a closed path put into its edge (_nokta_ekle);
// none when no edge of positive length reaches s.
std::optional<EklenenNokta> _konuma_nokta_ekle(const Nokta_listesi& yol, double s);

// A closed path re-started at vertex i with its lead-in of length L ("Düz",
// "Yay", "Düz+Yay", "Yok" from "giris_tipi"), on the left of the cutting
// direction (on its right with sag: the scrap side of a reversed contour).
// An arc lead-in at a corner moves the start onto the first edge (the path
// then gains a vertex and cuts the corner last).
struct GirisKurulumu {
    Nokta_listesi yol;     // the path, starting at S
    Nokta S;               // start point
    Yon n;                 // unit normal at S on the lead-in side
    Nokta delme;           // pierce point, the first lead-in point
    Nokta_listesi giris;   // lead-in from delme to S
};
GirisKurulumu _giris_kur(const Nokta_listesi& yol, int i, bool delik, const Json& a, double L,
                         bool sag = false);
// The left normal of d, or the right one with sag.
Yon _yan_normal(Yon d, bool sag);

// Quarter arc of eleven points, radius r about S + r·nl, ending at S while
// travelling in direction d.
Nokta_listesi _yay(Nokta S, Yon d, Yon nl, double r);

// =====================================================================
// The contour step builder (cam.cpp)
// =====================================================================

// Free-area test of the plan: true when p lies in no placed copy's material.
// An empty function counts every point as free.
using SerbestTesti = std::function<bool(Nokta)>;

// Lead-in control points this close to the contour being cut (mm, the
// drawing tolerance) count as free: chords put them a few micrometres either
// side of the wall.
inline constexpr double GIRIS_DUVAR_TOLERANSI = 0.05;

// Pierce test of a plan: true when p lies in no placed copy's material and at
// least pay mm from every contour on the sheet. An empty function leaves the
// pierce to the free test and the contour being cut.
using DelmeTesti = std::function<bool(Nokta p, double pay)>;
// Path test of a plan: true when the open path, widened by pay mm on either
// side, runs through free area: into no other copy's material and nowhere
// nearer one of its contours than pay. An empty function leaves lead-ins and
// lead-outs to the point tests alone.
using YolTesti = std::function<bool(const Nokta_listesi& yol, double pay)>;
// Half the cut width "kerf" of the settings (0 for none or no number): how
// far the beam reaches past the path it follows.
double kerf_yarisi(const Json& a);
// Least distance in mm a pierce with a lead-in keeps from every contour: half
// the cut width "kerf" plus the drawing tolerance, plus the radius of the
// pierce circle when one is cut ("giris_daire").
double delme_payi(const Json& a);
// Straight-run middles offered as extra starts for arc lead-ins.
inline constexpr std::size_t AZAMI_ORTA_ADAY = 6;

// Automatic micro-joints of one contour above this count are refused
// (DegerHatasi) rather than filling memory.
inline constexpr long long AZAMI_MIKRO_BAGLANTI = 100000;

// The closing table "kapama_kurallari": type and length of the first row that
// applies to the contour kind and whose size ranges hold w x h (inclusive).
struct KapamaKurali {
    std::string tip;
    double boy = 0.0;
};
std::optional<KapamaKurali> boyut_kurali(const Json& a, bool delik, double w, double h);

// The step of one closed contour of copy parca_idx, in this order: kerf
// compensation (none left: no step), direction rule (reversed under ters),
// small holes pierced at their centre, start candidates towards kafa, the
// first candidate whose lead-in control points serbest_mi finds free or
// (but for the pierce point) within GIRIS_DUVAR_TOLERANSI of the contour,
// its pierce point at least delme_payi from the contour and, by
// delme_serbest_mi when given, from every other contour on the sheet, and
// whose whole path, by yol_serbest_mi when given, keeps half the kerf from
// every other copy's material (vertex candidates, then for
// arc lead-ins the middles of the longest straight runs; full length, then
// half; none: first candidate without lead-in and giris_uyarisi), pierce
// circle, lead-out (dropped when it ends in material or yol_serbest_mi
// refuses it), then micro-joints,
// closing and cooling points. Leads lie on the left of the cutting
// direction, the scrap side; on a reversed contour (ters) on its right,
// which is the scrap side there.
//   kontur:        sheet coordinates, any orientation, three points or more
//   a:             the copy's settings (yerlesim_ayarlari)
//   kafa:          current head position
//   elle_*:        the contour's manual start, micro-joint and cooling points
//   kerf_yon:      this contour's kerf side (kerf_yonu of the part)
// Returns none only for a contour of fewer than three points, before or
// after compensation (a hole the kerf consumes is not cut).
std::optional<KonturAdimi> _kontur_adimi(int parca_idx, const Nokta_listesi& kontur, bool delik,
                                         const Json& a, Nokta kafa,
                                         const SerbestTesti& serbest_mi = {},
                                         std::optional<Nokta> elle_baslangic = std::nullopt,
                                         const Nokta_listesi& elle_mikro = {},
                                         const Nokta_listesi& elle_sogutma = {},
                                         bool ters = false,
                                         const KerfYonu& kerf_yon = std::nullopt,
                                         const DelmeTesti& delme_serbest_mi = {},
                                         const YolTesti& yol_serbest_mi = {});

}  // namespace velmorak
