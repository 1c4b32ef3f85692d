// The canvas interaction of the nesting window without Tk: reading the
// numbers of the bottom bar, the hit test, the box selection, the measuring
// snap and its text, the status line, the move drop with its snap and its
// checks, the drag fit check, the dynamic array's grid, the remnant point,
// and the part that follows the cursor (its fit, the nearest free position
// to the start corner, what is left to place and what comes next). The
// window (tuval_etkilesim.h) wires the canvas events to these.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/nest_model.h"
#include "nest_window/gorunum.h"
#include "nest_window/levha_cizimi.h"

namespace velmorak {
class Motor;
}

namespace velmorak::nest {

// ------------------------------------------------------------ numbers

// A number typed into a box of the bars: "," counts as ".", every "mm" and
// "°" is dropped, blanks are trimmed, and the rest goes through the core
// parser (no nan, no inf, nothing out of range). None for anything else.
std::optional<double> cubuk_sayisi(const std::string& metin);
inline double cubuk_sayisi(const std::string& metin, double varsayilan) {
    return cubuk_sayisi(metin).value_or(varsayilan);
}

// Modifier bits of a Tk event on X11, each tested on its own so that Caps
// Lock (2) and Num Lock (Mod2, 16) do no harm.
inline constexpr int SHIFT_BITI = 0x0001;
inline constexpr int CTRL_BITI = 0x0004;
inline constexpr int ALT_BITI = 0x0008;  // Mod1: Alt on X11
inline bool bit_var(int durum, int bit) { return (durum & bit) != 0; }

// The mouse cursor of a canvas mode ("arrow" for a mode not in the table).
std::string mod_imleci(const std::string& mod);

// ---------------------------------------------------------- hit testing

// The copy of `l` under the canvas point (sx, sy): inside its outer contour
// and outside its holes, the smallest part area winning, the lower index on
// equal areas. None without a sheet or a hit.
std::optional<int> isabet(const Is& is_, const Levha* l, const Gorunum& g, KonturOnbellegi& k, double sx,
                          double sy);

// Copies picked by a selection box dragged from canvas (x0, y0) to (x1, y1):
// leftwards a crossing box (boxes that touch it), else a window box (boxes
// wholly inside, edges included).
std::set<int> kutu_secimi(const Is& is_, const Levha& l, const Gorunum& g, KonturOnbellegi& k, double x0,
                          double y0, double x1, double y1);

// ----------------------------------------------------------- measuring

// The measuring point for a click at p (mm): the nearest sheet corner or
// contour point within 10 screen pixels when snapping is on; else p.
Nokta olcum_yakala(const Is& is_, const Levha* l, bool yapisma, double olcek, Nokta p);
// "ÖLÇÜM: 50.00 mm   (ΔX 30.00   ΔY 40.00)   — yeni ölçüm için tıklayın, Esc
// ile çık" for exactly two points, else "".
std::string olcum_metni(const std::vector<Nokta>& n);

// -------------------------------------------------------- status line

// "1,250.00, 312.45   |   Seçili: 2  (grubu taşımak: Alt + sürükle)   |   …   |   Hassas ayar 1"
std::string durum_sag_metni(Nokta imlec, std::size_t secili, const std::optional<std::string>& telafi,
                            const std::string& hassas);
// Whether the status bar's left text stands on a row of its own above the
// right-hand group (pointer, selection, fine step): when it is wider than
// the room beside the group (widths in pixels). Only a new left text or a
// new bar width (yeniden) may bring it back beside the group; the group
// growing under the pointer (a copy's own compensation) moves it up and
// leaves it there, so that the bar keeps its height while the pointer moves.
bool durum_ayri_satir(bool simdi, bool yeniden, double sol, double sag, double cubuk);
// "Özel telafi: dış 0.2 mm, delik 0.1 mm" of a per-copy record.
std::string ozel_telafi_metni(const Json& kayit);
// A number with two decimals and thousands commas (",.2f").
std::string binlikli(double v);

// ------------------------------------------------------------- the drop

// Positions and groups of one sheet's copies, to put a tentative change back.
struct KopyaDurumu {
    std::vector<std::pair<int, Yerlesim>> kopyalar;
    std::vector<Json> ortak_gruplar;
    static KopyaDurumu al(const Levha& l, const std::set<int>& secili);
    void uygula(Levha& l) const;
};

struct BirakmaSonucu {
    enum Tur { KABUL, UZAK, CAKISMA } tur = KABUL;
    double uzak = 0.0;       // how far the snap carried a copy (mm)
    int kismen_tasinan = 0;  // common-edge groups dissolved because only part of them moved
    bool yapisma_cozdu = false;  // the snap dissolved groups of the selection
};

// The move drop of the selected copies by (dx, dy) mm, snapped when
// `yapisma` is on, and checked: refused when the snap carried a copy
// further than max(30, half its larger box side) or when the drop made a
// new collision. A refused drop leaves the sheet exactly as it was; an
// accepted one leaves the copies at their new places. Takes no snapshot:
// the caller takes one only for an accepted drop. Snap failures go to
// `sistem_log`.
BirakmaSonucu birakmayi_dene(Motor& motor, const Is& is_, Levha& l, KonturOnbellegi& k,
                             const std::set<int>& secili, double dx, double dy, bool yapisma,
                             const std::function<void(const std::string&)>& sistem_log);

// Drops every common-edge group that holds one of `secili`; true when one went.
bool gruplari_dagit(Levha& l, const std::set<int>& secili);

// Drops every common-edge group that holds a copy of part type `tur` (its
// outline changed: the shared edges no longer lie where its copies' edges
// are); true when one went.
bool tur_gruplarini_coz(Levha& l, int tur);

// The common-edge groups after the selected copies moved by (dx, dy) mm: a
// group wholly selected moves along (its shared cuts with it), a group only
// partly selected is dissolved, the others stay; the order is kept. Answers
// how many were dissolved.
int grup_tasindi(Levha& l, const std::set<int>& secili, double dx, double dy);

// The same after copies moved each by a shift of its own (alignment, a push
// to an edge): `once` holds the moved copies as they were. A group whose
// members all moved by one shift moves along, one whose members moved apart
// or turned is dissolved. Answers how many were dissolved.
int gruplari_izle(Levha& l, const KopyaDurumu& once);

// The snap of the selected copies (common-edge groups holding them are
// dissolved first); an error of one copy goes to `sistem_log`. Answers
// whether a group was dissolved.
bool secimi_yapistir(Motor& motor, Levha& l, const std::set<int>& secili,
                     const std::function<void(const std::string&)>& sistem_log);

// The fit check of a move drag: the selected copies shifted by (dx, dy) mm
// for the test only and put back in every case; whether any would collide,
// and the outlines (outer contour, then holes) of at most 200 of them at
// the shifted place. Without an engine, the outlines alone (no collision).
struct TasiDenetimi {
    bool carpisma = false;
    std::vector<Nokta_listesi> konturlar;
};
TasiDenetimi tasi_denetle(Motor* motor, const Is& is_, Levha& l, KonturOnbellegi& k, const std::set<int>& secili,
                          double dx, double dy);

// --------------------------------------------------- rotate and mirror

// Turns (or, with ayna, mirrors) copy i about the centre of its box.
void yerinde_dondur(const Is& is_, Levha& l, KonturOnbellegi& k, int i, double derece, bool ayna);

// --------------------------------------------------------- the tools

// Rows, columns and their directions of the dynamic array for a pointer at
// `son` (mm) and a copy of box `kutu` with gap b; each count 1 … 60.
struct DiziBoyutu {
    int sat = 1, sut = 1, sx = 1, sy = 1;
    bool operator==(const DiziBoyutu&) const = default;
};
DiziBoyutu dinamik_sayilar(const std::array<double, 4>& kutu, double b, Nokta son);

// The cells of an array of copy idx: placeable (iyi), refused (red) and
// left out by the limit (sinir), as boxes in mm, tried row by row; the
// sheet is as before afterwards. With `ekle` the placeable copies stay on
// the sheet (their indices in `eklenen`).
struct DiziPlani {
    std::vector<std::array<double, 4>> iyi, red, sinir;
    std::vector<int> eklenen;
    int n = 0;
};
DiziPlani dizi_plani(Motor& motor, Levha& l, int idx, const DiziBoyutu& b, double ara, std::optional<int> limit,
                     double marj, bool ekle);

// The next point of a remnant path for a click at w: Shift keeps 0/45/90°
// steps to the previous point, points near the edges snap to the end gap.
Nokta artik_nokta(Nokta w, const std::vector<Nokta>& onceki, bool shift, const Levha* l, double yakalama,
                  double uc);

// Distance from p to the segment a–b.
double nokta_dogru(Nokta p, Nokta a, Nokta b);

// ------------------------------------------------- the part on the cursor

// Copies of part type `tur` still to place (never below 0).
int yapisik_kalan(const Is& is_, int tur);
// The part type that comes to the cursor after one of `tur` was placed.
std::optional<int> yapisik_sonraki(const Is& is_, int tur, const std::vector<int>& gorunen);

// The copy on the cursor centred under w (mm), snapped (not by more than
// the snap radius) unless ctrl, and whether it fits (always with ctrl).
// The sheet's list is as before afterwards.
std::pair<Yerlesim, bool> yapisik_hesapla(Motor& motor, const Is& is_, Levha& l, KonturOnbellegi& k, Nokta w,
                                          int tur, double aci, bool ayna, bool ctrl, bool yapisma);

// The free position nearest the sheet's start corner for a copy of `tur`
// (at most the 60 nearest corner points of the free region are tried);
// the copy, not added to the sheet, or none.
std::optional<Yerlesim> sifira_en_yakin(Motor& motor, const Is& is_, Levha& l, int tur, double aci, bool ayna);

// ------------------------------------------------------ copy and paste

// One copy on the window's clipboard: its part type by identity (so a
// deleted type or another job's type is never pasted by a stale number) and
// its placement as it was copied.
struct PanoKopyasi {
    std::weak_ptr<const Parca> tur;
    Yerlesim yer;
};
// The selected copies of `l` (ascending index) as clipboard entries.
std::vector<PanoKopyasi> panoya_al(const Is& is_, const Levha& l, const std::set<int>& secili);

struct Yapistirma {
    std::vector<int> eklenen;  // indices of the added copies in the sheet
    int sinirda = 0;           // left out: their type's planned quantity is placed
    int yersiz = 0;            // left out: no free place on the sheet
    int kayip = 0;             // left out: their part type is no longer in the job
    std::vector<int> buyuk;    // types left out because no copy of them can be placed (each once)
};
// Adds the clipboard's copies to `l` in order, each with its angle and
// mirror at the engine's best free place, the others already added counting
// as obstacles. `sinirli`: a type gets no more copies than it has still to
// place (a sheet cut several times counts each copy that often).
Yapistirma panodan_yapistir(Motor& motor, const Is& is_, Levha& l, const std::vector<PanoKopyasi>& pano,
                            bool sinirli);

}  // namespace velmorak::nest
