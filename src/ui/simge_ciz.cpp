// The icons the program draws itself. Each drawing is a fixed sequence of
// shapes in the unit box (x right, y down), on a canvas four times the icon's
// side; widths are multiples of the stroke unit w = max(1, canvas / 16).
// Names are tested in a fixed order; a name the first chain does not know
// goes to the second, and one that neither knows gets a light grey square.
#include "ui/simge_ic.h"

#include "ui/simge.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace velmorak::ui::detail {

namespace {

using V = std::vector<double>;

// Degrees become radians through this, because std::cos and std::sin take radians. The yay method
// of the surface takes plain degrees, so angles passed to it must not be converted.
constexpr double PI = std::numbers::pi;
// The move, rotate, best-place and mirror icons of the bar under the sheet:
// one dark slate, so that buttons that act do not look disabled.
constexpr const char* PANEL_SIMGE = "#4B5563";

// A filled arrowhead at the end of an arc of the circle (cx, cy, r) that
// ends at `aci` degrees, pointing the way the arc runs (clockwise when
// `saat_yonu`).
void yay_ucu(Cizim& d, double cx, double cy, double r, double aci, bool saat_yonu, Renk renk, double boy = 0.16) {
    // With y growing downwards, (cos a, sin a) moves clockwise on the screen as the angle grows,
    // the same sense as the degrees of yay. An angle can therefore be handed to both unchanged: 0
    // is three o'clock and 90 is the bottom.
    const double a = aci * PI / 180;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    // The tangent is the derivative of (cos a, sin a). At 0 degrees it is (0, 1), straight down
    // from three o'clock, which is the clockwise way.
    double tx = -std::sin(a), ty = std::cos(a);  // clockwise on the screen
    // The comma joins both assignments into one statement, so the condition governs the two of
    // them. Split by a semicolon, the second would run for clockwise arcs as well and skew the
    // head.
    if (!saat_yonu) tx = -tx, ty = -ty;
    const double nx = std::cos(a), ny = std::sin(a);
    // The tip lies `boy` ahead along the tangent, and the two base corners lie 0.6 × boy either
    // side of the arc's end along the radius. With boy = 0.2 the head is 0.2 long and 0.24 wide.
    // It reaches past the end of the arc, so the arc needs a gap there at least that long.
    d.cokgen({x + tx * boy, y + ty * boy, x - nx * boy * 0.6, y - ny * boy * 0.6, x + nx * boy * 0.6, y + ny * boy * 0.6},
             renk);
}

// Draws the picture of `ad` on the canvas and returns true, or returns false with the canvas
// untouched, so that ciz can pass the same surface on to ciz_ek. Names are compared whole and the
// first match wins. Inside a branch the order of calls is the stacking order: later shapes cover
// earlier ones. Points are flat lists of x, y pairs, so a polygon with 14 numbers has 7 corners.
bool ilk_zincir(std::string_view ad, Cizim& d) {
    // Kept as a double although w() gives an int, so that expressions such as w / 2 / s divide as
    // real numbers. A 16 px icon has a 64 px canvas and w = 4, which becomes about one pixel after
    // the reduction.
    const double w = d.w();
    // Stays an int, so the corner radii s / 8, s / 6, s / 12 and s / 16 below are whole canvas
    // pixels, rounded down: on a canvas of 64 they are 8, 10, 5 and 4.
    const int s = d.s();
    // --- nesting window: selection, view, techniques, nesting, output ---
    if (ad == "sec") {
        d.cokgen({0.28, 0.12, 0.28, 0.82, 0.45, 0.66, 0.58, 0.92, 0.68, 0.87, 0.55, 0.62, 0.78, 0.62}, "white", KOYU, w);
    } else if (ad == "goruntu") {
        // The three ellipses must stay in this order: the white shape, the blue disc on it, then
        // the small white spot, which sits off the centre of the disc and would vanish beneath it
        // if drawn earlier.
        d.elips(0.06, 0.26, 0.94, 0.74, "white", KOYU, w);
        d.elips(0.34, 0.34, 0.66, 0.66, MAVI);
        d.elips(0.42, 0.38, 0.52, 0.48, "white");
    } else if (ad == "rehber") {
        d.dikdortgen(0.45, 0.45, 0.9, 0.9, nullptr, KOYU, w);
        // The line ends at x = 0.45, on the left edge of the square, and starts at (0.12, 0.12),
        // the centre of the red dot. The dot comes last so that it hides the flat start of the
        // line.
        d.cizgi({0.12, 0.12, 0.45, 0.62}, YESIL, 2 * w);
        d.elips(0.05, 0.05, 0.19, 0.19, KIRMIZI);
    } else if (ad == "sil") {
        d.dikdortgen(0.1, 0.4, 0.6, 0.9, nullptr, KOYU, w);
        d.cizgi({0.55, 0.08, 0.92, 0.45}, KIRMIZI, 3 * w);
        d.cizgi({0.92, 0.08, 0.55, 0.45}, KIRMIZI, 3 * w);
    } else if (ad == "dizilim") {
        // The radius is in canvas pixels, unlike the four box positions, so it is derived from s
        // to keep the rounding in proportion at any icon size.
        d.yuvarlak_dikdortgen(0.06, 0.06, 0.94, 0.94, s / 8, "#FFE8CC", TURUNCU, w);
        d.cokgen({0.38, 0.27, 0.38, 0.73, 0.74, 0.5}, TURUNCU);
    } else if (ad == "dizilim_gri" || ad == "ortak_kenar") {
        if (ad == "ortak_kenar") {
            d.dikdortgen(0.08, 0.14, 0.92, 0.86, "#E8F1FD", MAVI, 2 * w);
            // 0.36 and 0.64 cut the plate, 0.08 to 0.92, into three equal widths of 0.28, and the
            // line at 0.5 halves its height. The red lines come after the plate because its fill
            // would cover them.
            for (double x : {0.36, 0.64}) d.cizgi({x, 0.14, x, 0.86}, KIRMIZI, 2 * w);
            d.cizgi({0.08, 0.5, 0.92, 0.5}, KIRMIZI, 2 * w);
        } else {
            // Nine squares of side 0.22 at a step of 0.3, which leaves gaps of 0.08; the last one
            // ends at 0.3 + 0.3 × 2 = 0.9. More squares at this step would run off the canvas.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // An odd sum of column and row picks the blue pair, an even one the orange
                    // pair, which gives a chequered pattern: (0, 0) is orange, (1, 0) blue, (1, 1)
                    // orange again.
                    const bool tek = (i + j) % 2 == 1;
                    d.dikdortgen(0.08 + 0.3 * i, 0.08 + 0.3 * j, 0.3 + 0.3 * i, 0.3 + 0.3 * j, tek ? "#CFE3FB" : "#FFE2C2",
                                 tek ? MAVI : TURUNCU, w);
                }
        }
    } else if (ad == "olcum") {
        d.dikdortgen(0.08, 0.3, 0.92, 0.7, "#E8F1FD", MAVI, w);
        // Eight ticks hang from the top edge, from x = 0.14 to 0.84. Those with an even index
        // reach down to 0.5 and those with an odd one stop at 0.42, so long and short alternate,
        // beginning with a long one.
        for (int i = 0; i < 8; ++i) {
            const double x = 0.14 + 0.1 * i;
            d.cizgi({x, 0.3, x, i % 2 ? 0.42 : 0.5}, MAVI, w);
        }
        // The font of yazi has a fixed size, so this text takes a smaller share of a larger
        // canvas: about half the width share at 32 px of what it has at 16 px. Marks that must
        // keep their proportion use yazi_ortala.
        d.yazi(0.3, 0.5, "mm", MAVI);
    } else if (ad == "yardim") {
        d.elips(0.22, 0.06, 0.78, 0.62, SARI, "#C99A00", w);
        d.dikdortgen(0.36, 0.62, 0.64, 0.9, "#B0B6C0");
        d.cizgi({0.36, 0.76, 0.64, 0.76}, "white", w);
        d.cizgi({0.5, 0.26, 0.5, 0.56}, "white", 2 * w);
    } else if (ad == "parametre") {
        // Eight spokes, 45 degrees apart, run from radius 0.22 to 0.42 and are a quarter of the
        // canvas wide, since 4 × w is 4 × s / 16. They form the teeth of the wheel once the disc
        // is laid over them.
        for (int k = 0; k < 8; ++k) {
            const double a = k * PI / 4;
            d.cizgi({0.5 + 0.22 * std::cos(a), 0.5 + 0.22 * std::sin(a), 0.5 + 0.42 * std::cos(a),
                     0.5 + 0.42 * std::sin(a)},
                    GRI, 4 * w);
        }
        // The disc has radius 0.3 and must follow the spokes: it hides their inner ends and leaves
        // 0.12 of each standing out. Drawn first, it would be crossed by eight thick bars.
        d.elips(0.2, 0.2, 0.8, 0.8, "#C7CDD6", GRI, 2 * w);
        d.elips(0.38, 0.38, 0.62, 0.62, "white", GRI, w);
    } else if (ad == "baslangic") {
        d.dikdortgen(0.4, 0.4, 0.9, 0.9, nullptr, KOYU, w);
        d.cizgi({0.08, 0.08, 0.4, 0.4}, MAVI, 2 * w);
        d.elips(0.32, 0.32, 0.48, 0.48, KIRMIZI);
    } else if (ad == "duraklama") {
        d.cizgi({0.5, 0.1, 0.5, 0.9}, MAVI, 2 * w);
        d.cizgi({0.1, 0.5, 0.9, 0.5}, MAVI, 2 * w);
    } else if (ad == "tazminat") {
        d.dikdortgen(0.27, 0.27, 0.73, 0.73, nullptr, KOYU, w);
        d.dikdortgen(0.08, 0.08, 0.92, 0.92, nullptr, ACIK_MAVI, w);
    } else if (ad == "mikro") {
        d.cizgi({0.05, 0.5, 0.38, 0.5}, MAVI, 2 * w);
        d.cizgi({0.62, 0.5, 0.95, 0.5}, MAVI, 2 * w);
        d.elips(0.32, 0.42, 0.48, 0.58, KIRMIZI);
        d.elips(0.52, 0.42, 0.68, 0.58, KIRMIZI);
    } else if (ad == "sogutma") {
        d.dikdortgen(0.2, 0.2, 0.8, 0.8, nullptr, KOYU, w);
        d.dikdortgen(0.08, 0.08, 0.32, 0.32, "#19B3D6");
        d.dikdortgen(0.68, 0.68, 0.92, 0.92, "#19B3D6");
    } else if (ad == "kapama") {
        // The arc runs clockwise from 30 to 330 degrees and leaves a gap of 60 degrees around
        // three o'clock, into which the head at 330 degrees points.
        d.yay(0.12, 0.12, 0.88, 0.88, 30, 330, YESIL, 2 * w);
        // The radius is that of the arc's box, 0.38, less half a stroke unit turned into a
        // fraction of the side. On a canvas of 64 that is 0.38 - 4 / 2 / 64 = 0.34875. With
        // whole-number division the correction would drop to zero.
        yay_ucu(d, 0.5, 0.5, 0.38 - w / 2 / s, 330, true, YESIL, 0.2);
    } else if (ad == "yeniden") {
        d.dikdortgen(0.08, 0.12, 0.92, 0.88, nullptr, GRI, w);
        d.dikdortgen(0.15, 0.19, 0.48, 0.47, ACIK_MAVI);
        d.dikdortgen(0.54, 0.19, 0.85, 0.81, YESIL);
        d.dikdortgen(0.15, 0.53, 0.48, 0.81, TURUNCU);
    } else if (ad == "doldur") {
        d.dikdortgen(0.08, 0.12, 0.92, 0.88, nullptr, GRI, w);
        d.dikdortgen(0.15, 0.52, 0.85, 0.81, YESIL);
        d.dikdortgen(0.15, 0.19, 0.43, 0.46, YESIL);
    } else if (ad == "malzeme") {
        // A width of 1 is one canvas pixel, not one stroke unit. After the reduction to a quarter
        // it is a faint edge, and it does not thicken as the icon grows, unlike outlines given in
        // w.
        d.cokgen({0.28, 0.18, 0.95, 0.18, 0.72, 0.82, 0.05, 0.82}, "#C9D3E0", GRI, 1);
        d.elips(0.52, 0.48, 0.8, 0.76, GRI);
        d.elips(0.6, 0.56, 0.72, 0.68, "white");
    } else if (ad == "kenar") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, nullptr, YESIL, w);
        d.dikdortgen(0.26, 0.26, 0.74, 0.74, "#BFE8C9");
    } else if (ad == "kenar2") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, nullptr, GRI, w);
        d.dikdortgen(0.2, 0.2, 0.5, 0.5, YESIL);
        d.cizgi({0.56, 0.35, 0.82, 0.35}, YESIL, w);
    } else if (ad == "gorev") {
        d.dikdortgen(0.18, 0.08, 0.82, 0.92, "white", MAVI, w);
        for (double y : {0.3, 0.5, 0.7}) d.cizgi({0.3, y, 0.7, y}, MAVI, w);
    } else if (ad == "gelismis") {
        d.dikdortgen(0.08, 0.08, 0.5, 0.5, YESIL);
        d.yazi(0.22, 0.12, "1", "white");
        d.dikdortgen(0.5, 0.5, 0.92, 0.92, MAVI);
        d.yazi(0.64, 0.54, "2", "white");
    } else if (ad == "otomatik") {
        // The end angle goes past 360 so that it stays larger than the start: 520 is 160 degrees
        // one turn later. The arc thus covers 320 degrees and leaves a gap of 40 around nine
        // o'clock, where the arrowhead is placed.
        d.yay(0.12, 0.12, 0.88, 0.88, 200, 520, KOYU, 2 * w);
        d.cokgen({0.05, 0.45, 0.25, 0.45, 0.15, 0.62}, KOYU);
    } else if (ad == "manuel") {
        d.dikdortgen(0.08, 0.08, 0.6, 0.6, "#F3B6C8", "#C2185B", 1);
        d.dikdortgen(0.4, 0.4, 0.92, 0.92, "#B9D7F5", MAVI, 1);
    } else if (ad == "sim") {
        d.cokgen({0.08, 0.2, 0.08, 0.8, 0.5, 0.5}, "#E8A317");
        d.cokgen({0.5, 0.2, 0.5, 0.8, 0.92, 0.5}, "#E8A317");
    } else if (ad == "artik") {
        // The fill shares its top, right and bottom edges with the frame, so the frame is drawn
        // second to keep its outline whole.
        d.dikdortgen(0.6, 0.12, 0.92, 0.88, "#7FB3E8");
        d.dikdortgen(0.08, 0.12, 0.92, 0.88, nullptr, GRI, w);
    } else if (ad == "cerceve") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, nullptr, GRI, 2 * w);
        d.cizgi({0.5, 0.1, 0.5, 0.9}, GRI, w);
    } else if (ad == "teknoloji") {
        d.dikdortgen(0.1, 0.14, 0.9, 0.32, "#B5E0B5");
        d.dikdortgen(0.1, 0.41, 0.9, 0.59, "#7BC67B");
        d.dikdortgen(0.1, 0.68, 0.9, 0.86, YESIL);
    } else if (ad == "etiket") {
        d.cokgen({0.08, 0.25, 0.64, 0.25, 0.92, 0.5, 0.64, 0.75, 0.08, 0.75}, "#7FB3E8", MAVI, 1);
        d.elips(0.62, 0.43, 0.75, 0.57, "white");
    } else if (ad == "gonder") {
        d.elips(0.08, 0.08, 0.92, 0.92, "#A5D6A7", YESIL, w);
        d.cizgi({0.08, 0.5, 0.92, 0.5}, YESIL, w);
        // The box is narrower than it is tall, so the full turn from 0 to 360 gives an upright
        // ellipse, not a circle. It touches the top and bottom of the disc's box and reads as a
        // meridian of the globe.
        d.yay(0.3, 0.08, 0.7, 0.92, 0, 360, YESIL, w);
    } else if (ad == "disa") {
        d.dikdortgen(0.08, 0.1, 0.58, 0.9, "white", MAVI, w);
        d.cizgi({0.38, 0.5, 0.76, 0.5}, YESIL, 2 * w);
        // The head starts at x = 0.72 while the shaft ends at 0.76. This overlap of 0.04 hides the
        // flat end of the shaft and avoids a slit between the two.
        d.cokgen({0.72, 0.3, 0.96, 0.5, 0.72, 0.7}, YESIL);
    }
    // --- commands and files ---
    else if (ad == "rapor") {
        d.dikdortgen(0.2, 0.08, 0.8, 0.92, "white", GRI, w);
        for (double y : {0.3, 0.45, 0.6, 0.75}) d.cizgi({0.3, y, 0.7, y}, GRI, w);
    } else if (ad == "ilk" || ad == "son") {
        // The shift of 0.38 equals the width of one triangle, so the two stand tip to base: for
        // "ilk" the first spans 0.88 to 0.5 and the second 0.5 to 0.12. "son" is the same pair
        // mirrored about the middle.
        for (double i : {0.0, 0.38}) {
            if (ad == "ilk")
                d.cokgen({0.88 - i, 0.2, 0.88 - i, 0.8, 0.5 - i, 0.5}, MAVI);
            else
                d.cokgen({0.12 + i, 0.2, 0.12 + i, 0.8, 0.5 + i, 0.5}, MAVI);
        }
    } else if (ad == "sira1" || ad == "sira2" || ad == "sira3" || ad == "sira4") {
        // Built once, on first use; the keys view string literals, which live as long as the
        // program. The names here must match those in the condition above, because at() throws
        // std::out_of_range for a name that passes the condition but has no colour.
        static const std::map<std::string_view, const char*> RENK = {
            {"sira1", "#F28C28"}, {"sira2", "#E0383E"}, {"sira3", "#F5A623"}, {"sira4", "#8E5CD9"}};
        d.dikdortgen(0.1, 0.1, 0.5, 0.5, RENK.at(ad));
        d.dikdortgen(0.5, 0.5, 0.9, 0.9, "#5AA9F7");
        d.cizgi({0.3, 0.5, 0.3, 0.7, 0.5, 0.7}, KOYU, w);
    } else if (ad == "yeni") {
        // A white page on the white top bar: its edge must read at 16 px.
        d.cokgen({0.2, 0.08, 0.6, 0.08, 0.8, 0.28, 0.8, 0.92, 0.2, 0.92}, "white", GRI, w);
        // The fold fills the corner cut from the page: it shares the slanted edge from (0.6, 0.08)
        // to (0.8, 0.28) with it and adds the inner corner (0.6, 0.28). Moving the cut means
        // changing both polygons.
        d.cokgen({0.6, 0.08, 0.6, 0.28, 0.8, 0.28}, "#E5E7EB", GRI, w);
        // This bar and the next cross at (0.76, 0.68) to make a plus sign with arms 0.4 long and
        // 0.12 thick. They overlap the page on purpose, so they come after it.
        d.dikdortgen(0.56, 0.62, 0.96, 0.74, YESIL);
        d.dikdortgen(0.7, 0.48, 0.82, 0.88, YESIL);
    } else if (ad == "ac") {
        d.cokgen({0.06, 0.2, 0.38, 0.2, 0.46, 0.3, 0.94, 0.3, 0.94, 0.86, 0.06, 0.86}, "#F7C548", "#C99A00");
    } else if (ad == "kaydet") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, "#4A78C2", "#2B4F8C");
        d.dikdortgen(0.3, 0.1, 0.7, 0.38, "white");
        d.dikdortgen(0.22, 0.56, 0.78, 0.9, "#DDE6F5");
    } else if (ad == "farkli") {
        d.dikdortgen(0.06, 0.06, 0.62, 0.62, "#4A78C2", "#2B4F8C");
        d.dikdortgen(0.2, 0.06, 0.48, 0.26, "white");
        d.cizgi({0.6, 0.95, 0.95, 0.6}, TURUNCU, 3 * w);
    } else if (ad == "geri") {
        // From 180 to 360 degrees the arc passes over the top, the upper half of its circle. The
        // "ileri" picture mirrors this one about x = 0.5 in grey, so 0.2 becomes 0.8 and 0.05
        // becomes 0.95; a change of shape here has to be repeated there to keep the pair alike.
        // "geri_al" takes its picture from this branch too.
        d.yay(0.2, 0.2, 0.9, 0.9, 180, 360, MAVI, 2 * w);
        d.cokgen({0.05, 0.55, 0.35, 0.55, 0.2, 0.3}, MAVI);
    } else if (ad == "ileri") {
        d.yay(0.1, 0.2, 0.8, 0.9, 180, 360, GRI, 2 * w);
        d.cokgen({0.65, 0.55, 0.95, 0.55, 0.8, 0.3}, GRI);
    } else if (ad == "yardim_k") {
        d.dikdortgen(0.12, 0.12, 0.88, 0.88, "white", GRI, w);
        // The mark grows with the icon: the default font's would be a dot.
        d.yazi_ortala(0.5, 0.5, "?", MAVI, 0.56);
    } else if (ad == "ara") {
        d.elips(0.12, 0.12, 0.62, 0.62, nullptr, MAVI, 2 * w);
        // The ring's centre is 0.37 and its radius 0.25, so its rim crosses the diagonal near 0.37
        // + 0.25 × 0.707 = 0.547. The handle starts at 0.55 and meets the rim without entering the
        // lens.
        d.cizgi({0.55, 0.55, 0.9, 0.9}, MAVI, 3 * w);
    } else if (ad == "arti") {
        d.dikdortgen(0.42, 0.1, 0.58, 0.9, MAVI);
        d.dikdortgen(0.1, 0.42, 0.9, 0.58, MAVI);
    } else if (ad == "eksi") {
        d.dikdortgen(0.1, 0.44, 0.9, 0.56, GRI);
    } else if (ad == "liste") {
        for (double y : {0.15, 0.45, 0.75}) {
            d.dikdortgen(0.1, y, 0.25, y + 0.12, MAVI);
            // The line runs at y + 0.06, the middle of the square beside it, which is 0.12 tall.
            // Changing the height of the square means changing this offset to half of it.
            d.cizgi({0.35, y + 0.06, 0.9, y + 0.06}, KOYU, w);
        }
    } else if (ad == "sirala") {
        d.cizgi({0.25, 0.1, 0.25, 0.9}, KOYU, w);
        d.cokgen({0.1, 0.7, 0.4, 0.7, 0.25, 0.92}, KOYU);
        for (double y : {0.15, 0.4, 0.65}) d.cizgi({0.5, y, 0.9, y}, MAVI, 2 * w);
    } else if (ad == "tablo") {
        d.dikdortgen(0.05, 0.15, 0.95, 0.85, "white", MAVI, w);
        d.cizgi({0.05, 0.38, 0.95, 0.38}, MAVI, w);
        d.cizgi({0.05, 0.62, 0.95, 0.62}, MAVI, w);
        d.cizgi({0.4, 0.15, 0.4, 0.85}, MAVI, w);
    } else if (ad == "sol" || ad == "sag" || ad == "yukari" || ad == "asagi") {
        // One triangle for each direction, as x, y pairs with the tip last. As with the colour
        // table above, a name added to the condition needs an entry here, or at() throws.
        static const std::map<std::string_view, V> OK = {
            {"sol", {0.75, 0.2, 0.75, 0.8, 0.2, 0.5}},
            {"sag", {0.25, 0.2, 0.25, 0.8, 0.8, 0.5}},
            {"yukari", {0.2, 0.75, 0.8, 0.75, 0.5, 0.2}},
            {"asagi", {0.2, 0.25, 0.8, 0.25, 0.5, 0.8}},
        };
        d.cokgen(OK.at(ad), PANEL_SIMGE);
    } else if (ad == "dondur_sol" || ad == "dondur_sag") {
        // Both names share this arc, which is open by 80 degrees on the right. The direction comes
        // from the head alone: at the upper end, 320 degrees, for "dondur_sol" and at the lower
        // end, 40 degrees, for "dondur_sag", with y mirrored (0.05 against 0.95).
        d.yay(0.15, 0.15, 0.85, 0.85, 40, 320, PANEL_SIMGE, 2 * w);
        if (ad == "dondur_sol")
            d.cokgen({0.72, 0.05, 0.95, 0.25, 0.68, 0.3}, PANEL_SIMGE);
        else
            d.cokgen({0.72, 0.95, 0.95, 0.75, 0.68, 0.7}, PANEL_SIMGE);
    } else if (ad == "d90_sol" || ad == "d90_sag") {
        d.dikdortgen(0.15, 0.45, 0.55, 0.85, nullptr, PANEL_SIMGE, w);
        if (ad == "d90_sol")
            d.yay(0.3, 0.1, 0.9, 0.7, 180, 270, PANEL_SIMGE, 2 * w);
        else
            d.yay(0.3, 0.1, 0.9, 0.7, 270, 360, PANEL_SIMGE, 2 * w);
    } else if (ad == "en_iyi") {
        d.dikdortgen(0.08, 0.08, 0.92, 0.92, nullptr, PANEL_SIMGE, w);
        d.dikdortgen(0.12, 0.55, 0.45, 0.88, PANEL_SIMGE);
    } else if (ad == "ayna") {
        d.cokgen({0.1, 0.2, 0.42, 0.5, 0.1, 0.8}, PANEL_SIMGE);
        // The mirror image of the triangle above, with x replaced by 1 - x: 0.1 becomes 0.9 and
        // 0.42 becomes 0.58. An empty fill leaves it as an outline, which tells the copy from the
        // filled original.
        d.cokgen({0.9, 0.2, 0.58, 0.5, 0.9, 0.8}, nullptr, PANEL_SIMGE);
        d.cizgi({0.5, 0.08, 0.5, 0.92}, PANEL_SIMGE, w);
    } else if (ad == "cizim_sekme") {
        d.cokgen({0.1, 0.9, 0.2, 0.6, 0.7, 0.1, 0.9, 0.3, 0.4, 0.8}, MAVI);
    } else if (ad == "sistem_sekme") {
        d.dikdortgen(0.08, 0.15, 0.92, 0.75, "white", MAVI, w);
        d.dikdortgen(0.35, 0.78, 0.65, 0.9, MAVI);
    } else if (ad == "uygulama") {
        d.yuvarlak_dikdortgen(0.05, 0.05, 0.95, 0.95, s / 6, TURUNCU);
        d.dikdortgen(0.25, 0.25, 0.55, 0.55, "white");
        d.dikdortgen(0.45, 0.45, 0.75, 0.75, "#FFE0B8");
    } else if (ad == "standart") {
        d.dikdortgen(0.08, 0.3, 0.58, 0.9, "#DBEAFE", MAVI, w);
        d.elips(0.45, 0.08, 0.92, 0.55, "#FFE8CC", TURUNCU, w);
    } else if (ad == "kanal") {
        d.dikdortgen(0.1, 0.25, 0.9, 0.75, nullptr, GRI, 2 * w);
        d.cizgi({0.1, 0.5, 0.9, 0.5}, GRI, w);
    } else if (ad == "cekme") {
        d.dikdortgen(0.1, 0.1, 0.6, 0.6, nullptr, YESIL, w);
        d.dikdortgen(0.4, 0.4, 0.9, 0.9, nullptr, MOR, w);
    } else if (ad == "excel") {
        d.dikdortgen(0.15, 0.08, 0.85, 0.92, "white", YESIL, w);
        for (int i = 0; i < 3; ++i) d.cizgi({0.25, 0.3 + 0.2 * i, 0.75, 0.3 + 0.2 * i}, YESIL, w);
        d.cokgen({0.55, 0.6, 0.95, 0.6, 0.75, 0.95}, TURUNCU);
    } else if (ad == "uc_d") {
        d.cokgen({0.2, 0.35, 0.55, 0.15, 0.9, 0.35, 0.55, 0.55}, "#CBD5E1", GRI);
        d.cokgen({0.2, 0.35, 0.55, 0.55, 0.55, 0.92, 0.2, 0.72}, "#E2E8F0", GRI);
        d.cokgen({0.55, 0.55, 0.9, 0.35, 0.9, 0.72, 0.55, 0.92}, "#94A3B8", GRI);
    } else if (ad == "kutuphane") {
        d.dikdortgen(0.08, 0.35, 0.92, 0.9, "#FFE8CC", TURUNCU, w);
        d.dikdortgen(0.08, 0.2, 0.45, 0.35, "#FFE8CC", TURUNCU, w);
        d.elips(0.5, 0.5, 0.8, 0.8, nullptr, MAVI, w);
    } else if (ad == "cizim" || ad == "a_coklu") {
        const V n = {0.1, 0.85, 0.35, 0.3, 0.6, 0.7, 0.9, 0.15};
        d.cizgi(n, MAVI, 2 * w);
        // Steps by two because the list alternates x and y; it must hold an even count, or n[i +
        // 1] would read past its end. Each of the four points gets a white handle of side 0.1
        // centred on it, drawn after the line so that the line does not cross it.
        for (std::size_t i = 0; i < n.size(); i += 2)
            d.dikdortgen(n[i] - 0.05, n[i + 1] - 0.05, n[i] + 0.05, n[i + 1] + 0.05, "white", KOYU);
    }
    // --- drawing editor, part mode, tools, layers ---
    else if (ad == "gruplandir") {
        d.dikdortgen(0.08, 0.08, 0.92, 0.92, nullptr, YESIL, w);
        d.dikdortgen(0.18, 0.2, 0.45, 0.8, "#2563EB");
        d.dikdortgen(0.55, 0.2, 0.82, 0.8, "#2563EB");
    } else if (ad == "tek_parca") {
        d.cokgen({0.12, 0.25, 0.88, 0.12, 0.88, 0.88, 0.12, 0.75}, "#2563EB", YESIL, 1);
        d.elips(0.4, 0.4, 0.6, 0.6, "white");
    } else if (ad == "kismi_sil") {
        d.cokgen({0.12, 0.25, 0.88, 0.12, 0.88, 0.88, 0.12, 0.75}, "#93C5FD", GRI, 1);
        d.cizgi({0.55, 0.55, 0.95, 0.95}, KIRMIZI, 2 * w);
        d.cizgi({0.55, 0.95, 0.95, 0.55}, KIRMIZI, 2 * w);
    } else if (ad == "olcek") {
        d.dikdortgen(0.1, 0.45, 0.55, 0.9, nullptr, GRI, w);
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, nullptr, MAVI, w);
        d.cizgi({0.4, 0.6, 0.85, 0.15}, MAVI, 2 * w);
        d.cokgen({0.88, 0.12, 0.62, 0.16, 0.84, 0.38}, MAVI);
    } else if (ad == "donustur") {
        d.dikdortgen(0.12, 0.45, 0.55, 0.88, nullptr, MAVI, w);
        d.yay(0.3, 0.1, 0.9, 0.7, 200, 340, MAVI, 2 * w);
        d.cokgen({0.85, 0.25, 0.95, 0.48, 0.7, 0.42}, MAVI);
    } else if (ad == "bol") {
        d.cizgi({0.05, 0.5, 0.4, 0.5}, MAVI, 3 * w);
        d.cizgi({0.6, 0.5, 0.95, 0.5}, MAVI, 3 * w);
        d.cokgen({0.4, 0.3, 0.5, 0.5, 0.4, 0.7}, KIRMIZI);
        d.cokgen({0.6, 0.3, 0.5, 0.5, 0.6, 0.7}, KIRMIZI);
    } else if (ad == "klip") {
        d.cizgi({0.05, 0.5, 0.45, 0.5}, MAVI, 3 * w);
        d.cizgi({0.55, 0.5, 0.95, 0.5}, MAVI, w);
        d.cizgi({0.5, 0.15, 0.5, 0.85}, KOYU, 2 * w);
    } else if (ad == "genislet") {
        d.cizgi({0.05, 0.5, 0.55, 0.5}, MAVI, 3 * w);
        // Three dashes 0.05 long with gaps of 0.05 carry the solid line on towards the wall at
        // 0.95; the last one ends at 0.87, short of it.
        for (double x : {0.62, 0.72, 0.82}) d.cizgi({x, 0.5, x + 0.05, 0.5}, MAVI, 3 * w);
        d.cizgi({0.95, 0.15, 0.95, 0.85}, KOYU, 2 * w);
    } else if (ad == "filet") {
        d.cizgi({0.15, 0.9, 0.15, 0.4}, MAVI, 2 * w);
        // The quarter circle joins the two lines: its box puts 180 degrees at (0.15, 0.4), where
        // the first line ends, and 270 degrees at (0.4, 0.15), where the second starts. A
        // different radius needs both of these ends moved as well.
        d.yay(0.15, 0.15, 0.65, 0.65, 180, 270, MAVI, 2 * w);
        d.cizgi({0.4, 0.15, 0.9, 0.15}, MAVI, 2 * w);
    } else if (ad == "pah") {
        d.cizgi({0.15, 0.9, 0.15, 0.45, 0.45, 0.15, 0.9, 0.15}, MAVI, 2 * w);
    } else if (ad == "kopru") {
        d.dikdortgen(0.1, 0.1, 0.4, 0.9, nullptr, MAVI, w);
        d.dikdortgen(0.6, 0.1, 0.9, 0.9, nullptr, MAVI, w);
        d.dikdortgen(0.4, 0.42, 0.6, 0.58, MAVI);
    } else if (ad == "serbest") {
        d.cizgi({0.1, 0.8, 0.4, 0.3}, MAVI, 2 * w);
        d.cizgi({0.5, 0.3, 0.9, 0.3}, TURUNCU, 2 * w);
        d.cizgi({0.9, 0.45, 0.9, 0.9}, YESIL, 2 * w);
    } else if (ad == "dizi_ed") {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                d.dikdortgen(0.08 + 0.3 * i, 0.15 + 0.4 * j, 0.3 + 0.3 * i, 0.45 + 0.4 * j, nullptr, MAVI, w);
    } else if (ad == "optimize") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, nullptr, YESIL, w);
        d.cizgi({0.25, 0.55, 0.45, 0.75, 0.8, 0.3}, YESIL, 2 * w);
    } else if (ad == "yazi" || ad == "a_yazi") {
        d.yazi(0.18, 0.05, "A", MAVI);
        d.cizgi({0.2, 0.9, 0.5, 0.1, 0.8, 0.9}, MAVI, 2 * w);
        d.cizgi({0.32, 0.6, 0.68, 0.6}, MAVI, 2 * w);
    } else if (ad == "sekil") {
        d.dikdortgen(0.08, 0.08, 0.5, 0.5, nullptr, MAVI, w);
        d.elips(0.45, 0.45, 0.92, 0.92, nullptr, TURUNCU, 2 * w);
    } else if (ad == "birlestir_ed") {
        d.cizgi({0.05, 0.7, 0.45, 0.3}, MAVI, 2 * w);
        d.cizgi({0.55, 0.3, 0.95, 0.7}, MAVI, 2 * w);
        d.elips(0.42, 0.2, 0.58, 0.38, YESIL);
    } else if (ad == "ihracat") {
        d.dikdortgen(0.15, 0.1, 0.7, 0.9, "white", GRI, w);
        d.cizgi({0.45, 0.5, 0.95, 0.5}, MAVI, 2 * w);
        d.cokgen({0.95, 0.5, 0.78, 0.35, 0.78, 0.65}, MAVI);
    } else if (ad == "yol") {
        d.cizgi({0.1, 0.85, 0.1, 0.15, 0.5, 0.15, 0.5, 0.85, 0.9, 0.85, 0.9, 0.15}, KIRMIZI, 2 * w);
    } else if (ad == "kutup") {
        d.elips(0.42, 0.42, 0.58, 0.58, KOYU);
        for (int k = 0; k < 6; ++k) {
            // Six circles at steps of 60 degrees. Their centres lie 0.35 from the middle and their
            // radius is 0.09, so the ring reaches at most 0.44 from the centre and stays within
            // the canvas.
            const double a = 60.0 * k * PI / 180;
            const double x = 0.5 + 0.35 * std::cos(a), y = 0.5 + 0.35 * std::sin(a);
            d.elips(x - 0.09, y - 0.09, x + 0.09, y + 0.09, nullptr, MAVI, w);
        }
    } else if (ad == "tamam") {
        d.cizgi({0.12, 0.55, 0.4, 0.82, 0.9, 0.2}, YESIL, 3 * w);
    } else if (ad == "iptal") {
        d.cizgi({0.18, 0.18, 0.82, 0.82}, KIRMIZI, 3 * w);
        d.cizgi({0.18, 0.82, 0.82, 0.18}, KIRMIZI, 3 * w);
    } else if (ad == "dis_kisim") {
        d.dikdortgen(0.25, 0.25, 0.75, 0.75, nullptr, GRI, w);
        d.dikdortgen(0.08, 0.08, 0.92, 0.92, nullptr, KIRMIZI, 2 * w);
    } else if (ad == "iceride") {
        d.dikdortgen(0.08, 0.08, 0.92, 0.92, nullptr, GRI, w);
        d.dikdortgen(0.25, 0.25, 0.75, 0.75, nullptr, MAVI, 2 * w);
    } else if (ad == "yuzuk") {
        d.elips(0.1, 0.1, 0.9, 0.9, nullptr, GRI, 2 * w);
        d.elips(0.35, 0.35, 0.65, 0.65, nullptr, GRI, w);
    } else if (ad == "muhur") {
        d.dikdortgen(0.3, 0.1, 0.7, 0.45, MOR);
        d.dikdortgen(0.15, 0.5, 0.85, 0.65, MOR);
        d.cizgi({0.1, 0.85, 0.9, 0.85}, MAVI, 2 * w);
    } else if (ad == "ters") {
        d.cizgi({0.3, 0.15, 0.3, 0.85}, MAVI, 2 * w);
        d.cokgen({0.3, 0.1, 0.15, 0.35, 0.45, 0.35}, MAVI);
        d.cizgi({0.7, 0.15, 0.7, 0.85}, TURUNCU, 2 * w);
        d.cokgen({0.7, 0.9, 0.55, 0.65, 0.85, 0.65}, TURUNCU);
    } else if (ad == "el") {
        d.yuvarlak_dikdortgen(0.25, 0.35, 0.8, 0.9, s / 6, "#FDE7C8", KOYU, w);
        // Left edges of the four fingers, 0.1 wide with gaps of 0.03. The loop lowers the top of
        // every second one by 0.05 and ends all of them at 0.5, below the palm's top edge at 0.35,
        // so they overlap it instead of floating above.
        const double xs[] = {0.3, 0.43, 0.56, 0.69};
        for (int n = 0; n < 4; ++n)
            d.yuvarlak_dikdortgen(xs[n], 0.1 + (n % 2) * 0.05, xs[n] + 0.1, 0.5, s / 16, "#FDE7C8", KOYU, 1);
    } else if (ad == "a_cizgi") {
        d.cizgi({0.12, 0.88, 0.88, 0.12}, MAVI, 2 * w);
        d.dikdortgen(0.06, 0.82, 0.18, 0.94, "white", KOYU, 1);
        d.dikdortgen(0.82, 0.06, 0.94, 0.18, "white", KOYU, 1);
    } else if (ad == "a_daire") {
        d.elips(0.1, 0.1, 0.9, 0.9, nullptr, MAVI, 2 * w);
        d.elips(0.45, 0.45, 0.55, 0.55, KOYU);
    } else if (ad == "a_yay") {
        // The box reaches down to 1.0, but the arc is its upper half, so the visible curve lies
        // between y = 0.2 and 0.6.
        d.yay(0.1, 0.2, 0.9, 1.0, 180, 360, MAVI, 2 * w);
    } else if (ad == "a_dikdortgen") {
        d.dikdortgen(0.1, 0.22, 0.9, 0.78, nullptr, MAVI, 2 * w);
    } else if (ad == "a_cokgen") {
        V xy;
        for (int k = 0; k < 6; ++k) {
            // The offset of 30 degrees turns the hexagon so that corners point up and down and the
            // left and right sides are upright. The first corner is at (0.5 + 0.42 × 0.866, 0.5 +
            // 0.42 × 0.5), about (0.864, 0.71).
            const double a = (60.0 * k + 30) * PI / 180;
            xy.push_back(0.5 + 0.42 * std::cos(a));
            xy.push_back(0.5 + 0.42 * std::sin(a));
        }
        d.cokgen(xy, nullptr, MAVI, 2 * w);
    } else if (ad == "ilk_katman") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, "#EDE9FE", MOR, w);
        d.cizgi({0.5, 0.2, 0.5, 0.7}, MOR, 2 * w);
        d.cizgi({0.25, 0.8, 0.75, 0.8}, MOR, 2 * w);
    } else if (ad == "son_katman") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, "#E0F2FE", MAVI, w);
        d.cizgi({0.5, 0.3, 0.5, 0.8}, MAVI, 2 * w);
        d.cizgi({0.25, 0.2, 0.75, 0.2}, MAVI, 2 * w);
    } else if (ad == "arka_katman") {
        d.dikdortgen(0.1, 0.1, 0.9, 0.9, "#F3F4F6", "#6B7280", w);
        for (double y : {0.3, 0.5, 0.7}) d.cizgi({0.2, y, 0.8, y}, "#9CA3AF", w);
        d.cizgi({0.15, 0.85, 0.85, 0.15}, KIRMIZI, 2 * w);
    } else if (ad == "kilit" || ad == "kilit_acik") {
        const Renk c = ad == "kilit" ? MAVI : KIRMIZI;
        if (ad == "kilit") {
            d.yay(0.28, 0.08, 0.72, 0.6, 180, 360, c, 2 * w);
            // The shackle's arc ends at y = 0.34, the middle height of its box. The legs carry it
            // down to 0.48, a little below the top of the body at 0.45, so no gap shows between
            // them.
            d.cizgi({0.28, 0.34, 0.28, 0.48}, c, 2 * w);
        } else {
            d.yay(0.5, 0.02, 0.94, 0.54, 180, 360, c, 2 * w);
        }
        d.cizgi({0.72, 0.34, 0.72, 0.48}, c, 2 * w);
        // Comes after the shackle so that the body covers the lower ends of the legs; the white
        // keyhole in turn has to follow the body.
        d.yuvarlak_dikdortgen(0.15, 0.45, 0.85, 0.92, s / 12, c);
        d.elips(0.44, 0.6, 0.56, 0.72, "white");
    } else {
        return false;
    }
    return true;
}

}  // namespace

// The second half of the name test, with the same contract as ilk_zincir: true once the picture is
// drawn, false with the canvas untouched. It is reached when the first chain has refused the name,
// so a branch added here for a name the first chain already handles would not run.
bool ciz_ek(std::string_view ad, Cizim& d) {
    const double w = d.w();
    if (ad == "giris") {
        d.cizgi({0.35, 0.9, 0.35, 0.35, 0.92, 0.35}, YESIL, 2 * w);
        d.cizgi({0.1, 0.1, 0.35, 0.55}, MAVI, 2 * w);
        d.elips(0.03, 0.03, 0.17, 0.17, KIRMIZI);
        d.elips(0.28, 0.48, 0.42, 0.62, SARI);
    } else if (ad == "teknik_sil") {
        d.dikdortgen(0.1, 0.25, 0.75, 0.9, nullptr, YESIL, 2 * w);
        d.cizgi({0.1, 0.25, 0.75, 0.9}, YESIL, w);
        d.cizgi({0.1, 0.9, 0.75, 0.25}, YESIL, w);
        d.cizgi({0.55, 0.05, 0.95, 0.45}, KIRMIZI, 3 * w);
        d.cizgi({0.95, 0.05, 0.55, 0.45}, KIRMIZI, 3 * w);
    } else if (ad == "sifir") {
        d.cizgi({0.5, 0.05, 0.5, 0.95}, KOYU, w);
        d.cizgi({0.05, 0.5, 0.95, 0.5}, KOYU, w);
        d.elips(0.38, 0.38, 0.62, 0.62, nullptr, KIRMIZI, 2 * w);
    } else if (ad == "yuva") {
        d.cokgen({0.18, 0.08, 0.18, 0.92, 0.9, 0.5}, TURUNCU, "#C26A12");
        // The lighter half reuses the upper left corner and the tip of the triangle and meets the
        // left side at its middle, (0.18, 0.5). It lies over the full triangle, so it also covers
        // the upper half of its thin outline.
        d.cokgen({0.18, 0.08, 0.18, 0.5, 0.9, 0.5}, "#F7A85A");
    } else if (ad == "yeniden_yuva") {
        d.dikdortgen(0.08, 0.12, 0.92, 0.88, nullptr, GRI, w);
        d.dikdortgen(0.14, 0.2, 0.44, 0.46, ACIK_MAVI);
        d.dikdortgen(0.5, 0.2, 0.84, 0.46, TURUNCU);
        d.yay(0.3, 0.42, 0.8, 0.92, 200, 20, YESIL, 2 * w);
        d.cokgen({0.76, 0.6, 0.9, 0.66, 0.76, 0.76}, YESIL);
    } else if (ad == "mevcut_doldur") {
        d.dikdortgen(0.08, 0.12, 0.92, 0.88, nullptr, GRI, w);
        d.dikdortgen(0.14, 0.2, 0.5, 0.8, ACIK_MAVI);
        // Three blocks 0.16 tall at a step of 0.21, so gaps of 0.05 remain; the last one ends at
        // 0.36 + 0.42 = 0.78, in line with the large block on the left, which ends at 0.8.
        for (int i = 0; i < 3; ++i) d.dikdortgen(0.56, 0.2 + 0.21 * i, 0.86, 0.36 + 0.21 * i, YESIL);
    } else if (ad == "sonuc_ayarla") {
        d.dikdortgen(0.08, 0.12, 0.92, 0.88, nullptr, GRI, w);
        d.dikdortgen(0.3, 0.3, 0.7, 0.7, ACIK_MAVI);
        d.cizgi({0.1, 0.5, 0.28, 0.5}, YESIL, 2 * w);
        d.cizgi({0.9, 0.5, 0.72, 0.5}, YESIL, 2 * w);
        d.cizgi({0.5, 0.14, 0.5, 0.28}, YESIL, 2 * w);
        d.cizgi({0.5, 0.86, 0.5, 0.72}, YESIL, 2 * w);
    } else if (ad == "parca_aralik") {
        d.dikdortgen(0.06, 0.25, 0.42, 0.75, ACIK_MAVI, MAVI, w);
        d.dikdortgen(0.58, 0.25, 0.94, 0.75, ACIK_MAVI, MAVI, w);
        d.cizgi({0.44, 0.5, 0.56, 0.5}, KIRMIZI, 2 * w);
    } else if (ad == "coedge_k") {
        d.dikdortgen(0.08, 0.25, 0.92, 0.75, "#CFE3FB", MAVI, w);
        d.cizgi({0.5, 0.25, 0.5, 0.75}, KIRMIZI, 3 * w);
    } else if (ad == "hizala") {
        d.cizgi({0.12, 0.08, 0.12, 0.92}, KOYU, 2 * w);
        d.dikdortgen(0.16, 0.18, 0.7, 0.42, ACIK_MAVI);
        d.dikdortgen(0.16, 0.58, 0.88, 0.82, TURUNCU);
    } else if (ad == "dizi") {
        // The sum of the two indices is zero for the top left cell alone, which makes it blue as
        // the source and the other eight green. The cells are 0.24 wide at a step of 0.31, so the
        // last ends at 0.92.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                d.dikdortgen(0.06 + 0.31 * i, 0.06 + 0.31 * j, 0.3 + 0.31 * i, 0.3 + 0.31 * j, i + j == 0 ? MAVI : YESIL);
    } else if (ad == "coedge_dizi") {
        d.dikdortgen(0.06, 0.06, 0.94, 0.94, "#C9EBD2", YESIL, 2 * w);
        for (double x : {0.36, 0.65}) d.cizgi({x, 0.06, x, 0.94}, YESIL, 2 * w);
        d.cizgi({0.06, 0.5, 0.94, 0.5}, YESIL, 2 * w);
    } else if (ad == "gelismis_sira") {
        d.dikdortgen(0.08, 0.08, 0.92, 0.92, nullptr, MAVI, w);
        const double ys[] = {0.25, 0.5, 0.75};
        for (int i = 0; i < 3; ++i) {
            // The digits 1 to 3 are made from the index, and the string keeps the characters alive
            // while the drawing call reads them through c_str(). A mark height of 0.18 fits the
            // row step of 0.25, so the digits do not touch.
            const std::string n = std::to_string(i + 1);
            d.yazi_ortala(0.22, ys[i], n.c_str(), KIRMIZI, 0.18);
            d.cizgi({0.35, ys[i], 0.85, ys[i]}, MAVI, 2 * w);
        }
    } else if (ad == "oto_sira") {
        d.dikdortgen(0.06, 0.06, 0.94, 0.94, nullptr, GRI, w);
        d.cizgi({0.2, 0.25, 0.8, 0.25, 0.2, 0.5, 0.8, 0.5, 0.2, 0.75, 0.8, 0.75}, MAVI, 2 * w);
        d.elips(0.12, 0.17, 0.28, 0.33, KIRMIZI);
    } else if (ad == "sira_elle") {
        d.dikdortgen(0.06, 0.06, 0.94, 0.94, nullptr, GRI, w);
        // A white pointer on the light ribbon: its outline a stroke wide,
        // the numbers as tall as a third of the icon.
        d.cokgen({0.4, 0.3, 0.4, 0.9, 0.55, 0.75, 0.66, 0.95, 0.74, 0.9, 0.63, 0.7, 0.82, 0.7}, "white", KOYU, w);
        d.yazi_ortala(0.22, 0.26, "1", KIRMIZI, 0.3);
        d.yazi_ortala(0.72, 0.26, "2", KIRMIZI, 0.3);
    } else if (ad == "iskelet") {
        d.dikdortgen(0.06, 0.06, 0.94, 0.94, "#FDE68A", TURUNCU, w);
        for (double x : {0.36, 0.64}) d.cizgi({x, 0.06, x, 0.94}, KIRMIZI, 2 * w);
        d.cizgi({0.06, 0.5, 0.94, 0.5}, KIRMIZI, 2 * w);
    } else if (ad == "artik_yol") {
        d.dikdortgen(0.06, 0.06, 0.94, 0.94, nullptr, GRI, w);
        d.dikdortgen(0.1, 0.1, 0.6, 0.9, YESIL);
        d.cizgi({0.66, 0.06, 0.66, 0.94}, KIRMIZI, 3 * w);
    } else if (ad == "katman") {
        const char* renkler[] = {MAVI, YESIL, TURUNCU};
        for (int i = 0; i < 3; ++i) {
            // The diamonds are 0.28 tall but only 0.22 apart, so each later one covers the lowest
            // 0.06 of the one before. The lowest lies on top, and the white outline keeps the
            // colours apart. The last ends at 0.64 + 0.28 = 0.92.
            const double y = 0.2 + 0.22 * i;
            d.cokgen({0.5, y, 0.92, y + 0.14, 0.5, y + 0.28, 0.08, y + 0.14}, renkler[i], "white");
        }
    } else if (ad == "itme") {
        d.dikdortgen(0.08, 0.5, 0.62, 0.92, "#E5E7EB", GRI, w);
        d.cizgi({0.35, 0.45, 0.8, 0.1}, MAVI, 3 * w);
        d.cokgen({0.86, 0.04, 0.9, 0.3, 0.62, 0.14}, MAVI);
    } else if (ad == "kullanici_ayar") {
        // Built like the "parametre" wheel: thick spokes first, from radius 0.2 to 0.4, then a
        // disc of radius 0.26 that hides their inner ends and leaves teeth of 0.14.
        for (int k = 0; k < 8; ++k) {
            const double a = k * PI / 4;
            d.cizgi({0.5 + 0.2 * std::cos(a), 0.5 + 0.2 * std::sin(a), 0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a)},
                    MAVI, 4 * w);
        }
        d.elips(0.24, 0.24, 0.76, 0.76, "#CFE3FB", MAVI, 2 * w);
        d.elips(0.4, 0.4, 0.6, 0.6, "white", MAVI, w);
    } else if (ad == "bolge") {
        d.dikdortgen(0.06, 0.06, 0.94, 0.94, nullptr, GRI, w);
        d.dikdortgen(0.3, 0.3, 0.85, 0.85, nullptr, KIRMIZI, 2 * w);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                d.dikdortgen(0.36 + 0.25 * i, 0.36 + 0.25 * j, 0.54 + 0.25 * i, 0.54 + 0.25 * j, YESIL);
    } else if (ad == "ince_ayar") {
        d.cizgi({0.5, 0.05, 0.5, 0.95}, MAVI, 2 * w);
        d.cizgi({0.05, 0.5, 0.95, 0.5}, MAVI, 2 * w);
        d.cokgen({0.5, 0.02, 0.4, 0.16, 0.6, 0.16}, MAVI);
        d.cokgen({0.5, 0.98, 0.4, 0.84, 0.6, 0.84}, MAVI);
        d.cokgen({0.02, 0.5, 0.16, 0.4, 0.16, 0.6}, MAVI);
        d.cokgen({0.98, 0.5, 0.84, 0.4, 0.84, 0.6}, MAVI);
    } else if (ad == "sifirla") {
        d.yay(0.12, 0.12, 0.88, 0.88, 60, 360, KOYU, 2 * w);
        d.cokgen({0.7, 0.05, 0.92, 0.2, 0.66, 0.3}, KOYU);
        d.yazi(0.38, 0.32, "0", KIRMIZI);
    } else if (ad == "yapis") {
        d.dikdortgen(0.06, 0.2, 0.46, 0.8, ACIK_MAVI, MAVI, w);
        d.dikdortgen(0.54, 0.2, 0.94, 0.8, TURUNCU);
        d.cizgi({0.5, 0.1, 0.5, 0.9}, KIRMIZI, w);
    } else if (ad == "hizali_dondur") {
        d.dikdortgen(0.3, 0.3, 0.7, 0.7, nullptr, MAVI, 2 * w);
        d.yay(0.08, 0.08, 0.92, 0.92, 200, 340, YESIL, 2 * w);
        d.cokgen({0.86, 0.28, 0.96, 0.46, 0.76, 0.42}, YESIL);
        d.cizgi({0.05, 0.95, 0.95, 0.95}, KOYU, w);
    } else if (ad == "telefon") {
        // A phone standing up: its body, the blue screen and the home button.
        d.yuvarlak_dikdortgen(0.27, 0.06, 0.73, 0.94, d.s() / 8.0, "white", KOYU, 2 * w);
        d.dikdortgen(0.34, 0.17, 0.66, 0.72, MAVI);
        d.elips(0.45, 0.77, 0.55, 0.87, KOYU);
    } else if (ad == "teklif") {
        // A price quote: a written page with a lira coin on its corner.
        d.dikdortgen(0.12, 0.05, 0.74, 0.9, "white", MAVI, w);
        for (double y : {0.22, 0.36, 0.5}) d.cizgi({0.24, y, 0.62, y}, GRI, w);
        // The box of the coin is centred on (0.7, 0.75), the point the lira sign is centred on
        // below; both have to move together. The coin covers the page's lower right corner and
        // reaches the bottom edge of the canvas.
        d.elips(0.44, 0.5, 0.96, 1.0, TURUNCU, "#C26A12", w);
        d.yazi_ortala(0.7, 0.75, "₺", "white", 0.3);
    } else if (ad == "baglanti") {
        d.elips(0.15, 0.15, 0.85, 0.85, nullptr, GRI, w);
        d.cizgi({0.5, 0.5, 0.85, 0.5}, KIRMIZI, 2 * w);
        d.elips(0.42, 0.42, 0.58, 0.58, MAVI);
    } else if (ad == "tam_ekran") {
        d.dikdortgen(0.22, 0.22, 0.78, 0.78, nullptr, GRI, w);
        // Four rows of x, y and the direction, dx and dy, that leads from that corner inwards. One
        // loop can then draw all the corner marks: {0.94, 0.06, -1, 1} gives strokes from (0.94,
        // 0.06) to (0.68, 0.06) and to (0.94, 0.32).
        const std::array<std::array<double, 4>, 4> koseler = {
            {{0.06, 0.06, 1, 1}, {0.94, 0.06, -1, 1}, {0.06, 0.94, 1, -1}, {0.94, 0.94, -1, -1}}};
        for (const auto& [x, y, dx, dy] : koseler) {
            d.cizgi({x, y, x + 0.26 * dx, y}, MAVI, 2 * w);
            d.cizgi({x, y, x, y + 0.26 * dy}, MAVI, 2 * w);
        }
    } else {
        return false;
    }
    return true;
}

// Gives the finished picture of a name at `boyut` pixels square. It does not check the size:
// simge_resmi refuses sizes outside 1 to 1024 before calling, and another caller has to do the
// same. An unknown name is no error here but yields the fallback square.
Resim ciz(std::string_view ad, int boyut) {
    // Two names are the pictures of others.
    if (ad == "ayar") return ciz("parametre", boyut);
    // The aliases are resolved before a canvas is made, so no surface is wasted on them. The call
    // goes one level deep, since "geri" and "parametre" are handled by the first chain.
    if (ad == "geri_al") return ciz("geri", boyut);
    // The side grows by the factor K, so the pixel count and the memory of the canvas grow by its
    // square.
    Cizim d(boyut * K);
    // The && stops at the first chain that returns true, so at most one of them draws. The square
    // appears when both have returned false, on a canvas that is still transparent.
    if (!ilk_zincir(ad, d) && !ciz_ek(ad, d)) d.dikdortgen(0.15, 0.15, 0.85, 0.85, "#D5D9E0", GRI, 1);
    // The reduction has to come first, because the mask works on final pixels and chooses by the
    // final side: a 32 px icon is sharpened, a 48 px one is not. png_simge ends with the same two
    // steps, so drawn and loaded icons are finished alike.
    return keskinlestir(lanczos(d.resim(), boyut, boyut), boyut);
}

// The list that simge_adlari hands out. It is kept by hand and ciz does not consult it: a new
// drawing works without an entry but stays unknown to whoever walks the list, and an entry without
// a drawing gives the grey square. The aliases "ayar" and "geri_al" are listed too.
const std::vector<std::string>& adlar() {
    // Built once, at the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const std::vector<std::string> a = {
        // first chain: nesting window
        "sec", "goruntu", "rehber", "sil", "dizilim", "dizilim_gri", "ortak_kenar", "olcum", "yardim", "parametre",
        "baslangic", "duraklama", "tazminat", "mikro", "sogutma", "kapama", "yeniden", "doldur", "malzeme", "kenar",
        "kenar2", "gorev", "gelismis", "otomatik", "manuel", "sim", "artik", "cerceve", "teknoloji", "etiket",
        "gonder", "disa",
        // commands and files
        "rapor", "ilk", "son", "sira1", "sira2", "sira3", "sira4", "yeni", "ac", "kaydet", "farkli", "geri", "ileri",
        "ayar", "yardim_k", "ara", "arti", "eksi", "liste", "sirala", "tablo", "sol", "sag", "yukari", "asagi",
        "dondur_sol", "dondur_sag", "d90_sol", "d90_sag", "en_iyi", "ayna", "geri_al", "cizim_sekme", "sistem_sekme",
        "uygulama", "standart", "kanal", "cekme", "excel", "uc_d", "kutuphane", "cizim", "a_coklu",
        // drawing editor and layers
        "gruplandir", "tek_parca", "kismi_sil", "olcek", "donustur", "bol", "klip", "genislet", "filet", "pah",
        "kopru", "serbest", "dizi_ed", "optimize", "yazi", "a_yazi", "sekil", "birlestir_ed", "ihracat", "yol",
        "kutup", "tamam", "iptal", "dis_kisim", "iceride", "yuzuk", "muhur", "ters", "el", "a_cizgi", "a_daire",
        "a_yay", "a_dikdortgen", "a_cokgen", "ilk_katman", "son_katman", "arka_katman", "kilit", "kilit_acik",
        // second chain
        "giris", "teknik_sil", "sifir", "yuva", "yeniden_yuva", "mevcut_doldur", "sonuc_ayarla", "parca_aralik",
        "coedge_k", "hizala", "dizi", "coedge_dizi", "gelismis_sira", "oto_sira", "sira_elle", "iskelet", "artik_yol",
        "katman", "itme", "kullanici_ayar", "bolge", "ince_ayar", "sifirla", "yapis", "hizali_dondur", "baglanti",
        "tam_ekran", "telefon", "teklif"};
    return a;
}

}  // namespace velmorak::ui::detail
