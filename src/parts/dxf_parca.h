// The part type record `Parca`, the polygon helpers every subsystem shares,
// and the DXF part-reading services beside them (block expansion, drawing
// unit, the stand-alone reader).
//
// Geometry types used throughout:
//   Nokta          one point (x, y) in millimetres
//   Nokta_listesi  a contour or polyline, points in drawing order; a closed
//                  contour is closed implicitly (the last point joins the
//                  first, which is not repeated)
//
// Which contour counts as inside which, everywhere in the program, follows
// from the exact comparisons of nokta_icinde_mi; do not "improve" them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "dxf/dxf.h"

namespace velmorak {

// A source entity of a read drawing and the document that owns it. Entities
// are shared: items and parts refer to the one object the reader made. An
// entity of model space keeps its document alive; one made by block
// expansion (a virtual entity, in no document) keeps alive the entities of
// the expansion it came from. Compare entities by pointer.
using VarlikRef = std::shared_ptr<const dxf::Varlik>;
using BelgeRef = std::shared_ptr<const dxf::Belge>;

struct Nokta {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Nokta&) const = default;
};

using Nokta_listesi = std::vector<Nokta>;

// The largest width or height of a part, in mm, that nesting can place
// (a quarter of the placement's integer range, so that a part, its sheet
// and their no-fit regions all stay inside it). The drawing check reports
// a larger outline; the engine lists such a copy as one that does not fit.
inline constexpr double AZAMI_PARCA_OLCUSU_MM = 2.5e6;

// ---------------------------------------------------------------- polygons

// Signed area by the shoelace formula: positive counter-clockwise (x right,
// y up). The closing edge is always part of the sum; empty input gives 0.
double alan_hesapla(const Nokta_listesi& nokta);

// The same area of the `n` points nokta(0), ..., nokta(n - 1), each asked
// once and in order, with alan_hesapla's sums in its order (the same value
// to the last bit): a list seen through a rounding, without making it.
template <class F>
double alan_hesapla_ile(std::size_t n, F&& nokta) {
    if (n == 0) return 0.0;
    double a = 0.0;
    const Nokta ilk = nokta(std::size_t{0});
    const double ox = ilk.x, oy = ilk.y;
    if (std::abs(ox) <= 1e5 && std::abs(oy) <= 1e5) {
        Nokta p1 = ilk;
        for (std::size_t i = 0; i < n; ++i) {
            const Nokta p2 = i + 1 < n ? nokta(i + 1) : ilk;
            a += p1.x * p2.y - p2.x * p1.y;
            p1 = p2;
        }
        return a / 2.0;
    }
    if (n < 3) return 0.0;
    Nokta p1 = nokta(std::size_t{1});
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Nokta p2 = nokta(i + 1);
        const double x1 = p1.x - ox, y1 = p1.y - oy;
        const double x2 = p2.x - ox, y2 = p2.y - oy;
        a += x1 * y2 - x2 * y1;
        p1 = p2;
    }
    return a / 2.0;
}

// Length of a polyline; when kapali and there are more than two points the
// edge from the last point back to the first is added.
double cevre(const Nokta_listesi& nokta, bool kapali = true);

// Even-odd crossing test with a ray towards +x. Points on the left and bottom
// sides of an axis-parallel rectangle count as inside, on the right and top
// sides as outside. An empty polygon contains nothing.
bool nokta_icinde_mi(Nokta p, const Nokta_listesi& poligon);

// A point strictly inside the polygon: the first edge midpoint, moved 0.001 mm
// inwards, that nokta_icinde_mi accepts; else the polygon's first point.
// A long outline is asked a bounded number of midpoints (all of them up to
// some seven thousand points); past those the middle of its widest stretch
// along a horizontal line is taken. An empty polygon throws DegerHatasi.
Nokta _ic_nokta(const Nokta_listesi& poligon);

// ------------------------------------------------------------- constants

// Chord tolerance and joining tolerance of the stand-alone reader (drawing
// units while flattening, millimetres while chaining).
inline constexpr double EGRI_HASSASIYETI_MM = 0.05;
inline constexpr double BIRLESTIRME_TOLERANSI_MM = 0.05;

// Entity types that carry no cutting geometry.
inline constexpr std::array<std::string_view, 14> _YOKSAYILAN_TURLER = {
    "HATCH", "MTEXT", "WIPEOUT", "IMAGE", "ATTDEF", "SOLID", "LEADER",
    "TEXT", "MLEADER", "ATTRIB", "VIEWPORT", "POINT", "TOLERANCE", "DIMENSION"};
bool yoksayilan_tur_mu(std::string_view tur);

struct Oge;  // parts/cizim_model.h

// ------------------------------------------------------------ part record

// One part type with its count. The constructor stores its arguments, sets
// adet = 1 and derives the five values below once; replacing dis, delikler or
// acik_cizgiler later does not recompute them. Records have no equality: two
// records are the same part only when they are one object (hold them by
// pointer where that matters).
struct Parca {
    Parca(std::string ad, std::string dosya, Nokta_listesi dis,
          std::vector<Nokta_listesi> delikler, std::vector<Nokta_listesi> acik_cizgiler,
          std::vector<VarlikRef> varliklar, Nokta ofset);

    std::string ad;
    std::string dosya;                          // "" when the part has no drawing
    Nokta_listesi dis;                          // outer contour, mm
    std::vector<Nokta_listesi> delikler;        // holes, mm
    std::vector<Nokta_listesi> acik_cizgiler;   // open cut lines, mm
    std::vector<VarlikRef> varliklar;           // source entities, drawing units
    Nokta ofset;                                // part origin in the drawing, drawing units
    int adet = 1;

    double genislik = 0.0;           // mm, from dis alone
    double yukseklik = 0.0;          // mm, from dis alone
    double alan = 0.0;               // mm², |dis| minus the holes' union (net_alan)
    double kesim_uzunlugu_mm = 0.0;  // dis and holes closed, open lines open
    int delme_sayisi = 1;            // 1 + holes + open lines

    // Attached later by other subsystems; absent means "the reader's default".
    // Drawing check / part building:
    std::optional<double> birim_carpani;                 // readers default to 1.0
    std::optional<bool> cizgi_ile_yaz;
    std::optional<std::vector<Nokta_listesi>> isaretleme;  // marking lines, mm
    std::optional<std::vector<Nokta_listesi>> tabaka;      // film-removal lines, mm
    std::optional<std::vector<std::shared_ptr<const Oge>>> uye_ogeler;
    std::optional<std::set<int>> ters;                   // reversed contour numbers
    std::optional<int> dosya_sira;
    BelgeRef _doc;                                       // keeps varliklar valid
    // Job model:
    std::optional<int> oncelik;
    std::optional<std::string> donme;
    std::optional<bool> ayna_izni;
    std::optional<bool> ic_yasak;
    std::optional<Json> grup;
    std::optional<int> renk_no;
    std::optional<double> liste_aci;
    std::optional<Json> ck;
    std::optional<bool> duzenlendi;
    std::optional<Json> teknik;
    std::optional<Json> elle_baslangic;
    std::optional<Json> elle_mikro;
    std::optional<Json> elle_sogutma;
    std::optional<Json> kontur_sira;
    std::optional<Json> kerf_yon;
    std::optional<std::array<double, 2>> _taban_aci;    // (point count, base angle)
    // The "geo" entry of the project file this part was built from: its
    // whole-number coordinates are written back as whole numbers while they
    // keep their values.
    std::optional<Json> _geo_kayit;
    // Standard parts: {"tur": shape, "degerler": its values}.
    std::optional<Json> standart;
    // Drawing editor and previews:
    std::optional<Json> _konum;
    std::optional<Nokta> _ofset_mm;
};

// "<Parca name 100.0x50.0 x1>" for logs.
std::string parca_metni(const Parca& p);

// ------------------------------------------------ block expansion, units

// Expansion depth: the 32nd nested level (depth 31) is still expanded, far
// deeper than any real drawing nests; a reference met at depth 32 is handed
// on unexpanded. A reference to a block that is already being expanded (a
// block that holds itself, directly or through others) is never expanded.
inline constexpr int BLOK_DERINLIK_SINIRI = 32;
// Entities that block expansion may make in one walk. Depth is limited but
// fan-out is not: ten levels of a block holding a thousand references would
// otherwise exhaust memory. Reaching it fails the whole reading.
inline constexpr std::size_t AZAMI_BLOK_VARLIGI = 500'000;

// Receives each drawable entity of a walk in turn; returns false to stop the
// walk (the stop reaches every nested expansion).
using Varlik_alici = std::function<bool(const VarlikRef&)>;

// Receives a block reference the walk leaves unexpanded, with the reason
// in the user's words.
// One layer per entity: a second group 8 (before embedded objects and
// extended data) means the record took in the groups of the entity after it,
// whose start line went missing or changed place.
// What a breach of the group table says, naming the group.
std::string grup_ihlali_metni(const dxf::GrupIhlali& h, const std::string& tur);
bool iki_katmanli(const dxf::Varlik& e);

using Acilmayan_alici = std::function<void(const VarlikRef&, const std::string& neden)>;

// Walks the entities with block references replaced in place by their
// blocks' entities (nested ones too, down to BLOK_DERINLIK_SINIRI) and the
// _YOKSAYILAN_TURLER left out at every depth. A reference whose expansion
// fails (a missing or broken block) ends silently: what it already gave
// stays, the walk goes on after it. A reference left unexpanded (too deep,
// or its block is being expanded already) goes to `acilmayan` when given,
// else to the receiver itself. Only the AZAMI_BLOK_VARLIGI cap fails
// (DegerHatasi). Returns false when the receiver stopped the walk.
//   belge:  the document the entities belong to (owner of model-space entities)
bool _duz_varliklar(const BelgeRef& belge, const std::vector<VarlikRef>& varliklar,
                    const Varlik_alici& alici, int derinlik = 0,
                    const Acilmayan_alici& acilmayan = {});

// The model space of a document as shared references (each keeps the
// document alive).
std::vector<VarlikRef> model_varliklari(const BelgeRef& belge);

// Millimetres per drawing unit from $INSUNITS (missing: millimetres; codes
// other than inch, foot, mm, cm, m: 1.0).
double _birim_carpani(const dxf::Belge& doc);
// The header's $INSUNITS text when it is there but names no unit that
// _birim_carpani turns into millimetres (not a whole number, or a code
// other than 0, 1, 2, 4, 5, 6): such a drawing is read as millimetres.
std::optional<std::string> _okunmayan_birim(const dxf::Belge& doc);

// ------------------------------------------------- stand-alone reading

// Flattens one entity into pieces in the drawing's own unit; closedness is
// decided from the points alone (more than two points, ends within
// BIRLESTIRME_TOLERANSI_MM).
struct Ham_parca {
    Nokta_listesi pts;
    bool kapali = false;
};
std::vector<Ham_parca> _parcalara_bol(const dxf::Varlik& e);

// An open piece with the source entities it came from (indices into the
// reader's entity list).
struct Kimlikli_parca {
    Nokta_listesi pts;
    std::set<std::size_t> idler;
};
struct Parca_zincirleri {
    std::vector<Kimlikli_parca> kapalilar;
    std::vector<Kimlikli_parca> aciklar;
};
// Joins open pieces end to end (grid of 4 x tol, nearest end first); a chain
// with more than two points whose ends meet within tol closes.
Parca_zincirleri _zincirle(const std::vector<Kimlikli_parca>& acik_parcalar, double tol);

struct Okuma_sonucu {
    std::vector<Parca> parcalar;
    std::vector<std::string> uyarilar;
};

// Reads a DXF file straight into parts without the drawing check: holes by
// nesting depth, open lines by their first point. No command reaches it.
Okuma_sonucu _dxf_oku_eski(const std::string& dosya_yolu);

}  // namespace velmorak
