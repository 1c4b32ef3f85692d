// Cutting paths of common-edge groups (see the header).
#include "cam/ortak_kesim.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "cam/cam_ic.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/ortak_kenar.h"

namespace velmorak {

namespace {

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A gap or other optional number of a record: missing, null or 0 gives 0.
double bosluk_oku(const Json& g) {
    const Json* v = cam_ic::bul(g, "bosluk");
    if (!v || !truthy(*v)) return 0.0;
    return cam_ic::sayi(*v, "bosluk");
}

// Entries beyond the first two are ignored, while a point with fewer than two numbers throws
// instead of being skipped.
Nokta nokta_oku(const Json& v) {
    if (!v.is_array() || v.size() < 2) throw DegerHatasi("Ortak kenar grubunda bir nokta okunamadı.");
    return {cam_ic::sayi(v[0], "ortak"), cam_ic::sayi(v[1], "ortak")};
}

// A missing or null "ortak" gives an empty list, and any other value that is not a list of lists
// throws. The number of points in a line is not checked here; _genel_grup_kes asks for exactly
// two, the other callers take what comes.
std::vector<Nokta_listesi> ortak_cizgileri(const Json& g) {
    std::vector<Nokta_listesi> c;
    const Json* o = cam_ic::bul(g, "ortak");
    if (!o || o->is_null()) return c;
    if (!o->is_array()) throw DegerHatasi("Ortak kenar grubunun çizgileri bir liste değil.");
    for (const Json& cizgi : *o) {
        if (!cizgi.is_array()) throw DegerHatasi("Ortak kenar grubunun bir çizgisi okunamadı.");
        Nokta_listesi n;
        for (const Json& p : cizgi) n.push_back(nokta_oku(p));
        c.push_back(std::move(n));
    }
    return c;
}

// Sides of a cell that lie on the frame stay; the others move out by g/2.
std::vector<Hucre> yol_hucreleri(const std::vector<Hucre>& hucreler, double g, const Hucre& F) {
    // The frame is the min and max of the same cells, so a side within 0.0001 mm of it is taken to
    // lie on it despite rounding.
    constexpr double e = 0.0001;
    std::vector<Hucre> gen;
    // Moving inner sides by half the gap brings neighbours onto one line. With g = 0.2 and cells
    // 0..100 and 100.2..200.2, the facing sides both land at 100.1, while 0 and 200.2 stay on the
    // frame.
    for (const Hucre& c : hucreler)
        gen.push_back({std::fabs(c[0] - F[0]) < e ? c[0] : c[0] - g / 2, std::fabs(c[1] - F[1]) < e ? c[1] : c[1] - g / 2,
                       std::fabs(c[2] - F[2]) < e ? c[2] : c[2] + g / 2, std::fabs(c[3] - F[3]) < e ? c[3] : c[3] + g / 2});
    return gen;
}

// Joins spans that overlap, touch or stand at most 0.001 mm apart.
std::vector<AralikCifti> birlestir(std::vector<AralikCifti> araliklar) {
    // The sort is needed because each span is compared only with the last joined one.
    std::sort(araliklar.begin(), araliklar.end());
    std::vector<AralikCifti> sonuc;
    for (const auto& [a, b] : araliklar) {
        // The larger end is kept because a span can lie inside the one before it: (0, 10) followed
        // by (2, 5) stays (0, 10).
        if (!sonuc.empty() && a <= sonuc.back().second + 0.001) sonuc.back().second = std::max(sonuc.back().second, b);
        else sonuc.emplace_back(a, b);
    }
    return sonuc;
}

// Rounds a coordinate into a map key, so that sides which differ only by calculation noise share
// one entry: with 4 digits, 100.1 and 100.10000001 both give 100.1.
double anahtar(double x, int basamak) { return sifir_normalle(yuvarla_ondalik(x, basamak)); }

}  // namespace

// ------------------------------------------------------------ group record

bool ortak_grup_genel_mi(const Json& grup) {
    // A record whose "tip" is missing or not a string counts as a grid group, and so does any
    // other text.
    const Json* t = cam_ic::bul(grup, "tip");
    return t && t->is_string() && t->get<std::string>() == "genel";
}

// Reads one of three record shapes. A "genel" record has no cells and gives only its gap; a filled
// "hucreler" list gives its cells and the gap; otherwise a regular grid is built from its origin,
// cell size and counts, with gap 0. An empty cell list falls through to the grid shape.
std::pair<std::vector<Hucre>, double> ortak_grup_hucreleri(const Json& grup) {
    if (ortak_grup_genel_mi(grup)) return {{}, bosluk_oku(grup)};
    std::vector<Hucre> hucreler;
    if (const Json* h = cam_ic::bul(grup, "hucreler"); h && h->is_array() && !h->empty()) {
        for (const Json& c : *h) {
            if (!c.is_array() || c.size() < 4) throw DegerHatasi("Ortak kenar grubunda bir hücre okunamadı.");
            hucreler.push_back({cam_ic::sayi(c[0], "hucreler"), cam_ic::sayi(c[1], "hucreler"),
                                cam_ic::sayi(c[2], "hucreler"), cam_ic::sayi(c[3], "hucreler")});
        }
        return {hucreler, bosluk_oku(grup)};
    }
    // A grid record that lacks one of these six fields is no error: it gives no cells, and callers
    // treat the group as empty.
    for (const char* k : {"x0", "y0", "w", "h", "satir", "sutun"})
        if (!cam_ic::bul(grup, k)) return {{}, 0.0};
    const double x0 = cam_ic::sayi_ad(grup, "x0"), y0 = cam_ic::sayi_ad(grup, "y0");
    const double w = cam_ic::sayi_ad(grup, "w"), h = cam_ic::sayi_ad(grup, "h");
    const double satir = std::trunc(cam_ic::sayi_ad(grup, "satir")), sutun = std::trunc(cam_ic::sayi_ad(grup, "sutun"));
    // The condition is negated as a whole so that a NaN count fails it too. The product cap bounds
    // the cell list at a million entries.
    if (!(satir >= 0 && sutun >= 0 && satir * sutun <= 1e6))
        throw DegerHatasi("Ortak kenar grubunun satır ve sütun sayısı geçersiz.");
    // Cells come row by row, and that order gives the indexes used by _ortak_parca_yollari. With
    // x0 = 10 and w = 50 the first row is 10..60, 60..110 and so on. Neighbours compute their
    // common side with the same expression, so it is the same number in both.
    for (int i = 0; i < static_cast<int>(satir); ++i)
        for (int j = 0; j < static_cast<int>(sutun); ++j)
            hucreler.push_back({x0 + j * w, y0 + i * h, x0 + (j + 1) * w, y0 + (i + 1) * h});
    return {hucreler, 0.0};
}

// For a "genel" group this is the box round its shared lines, not round its parts. A group without
// points gives a frame of four zeros.
Hucre ortak_grup_cercevesi(const Json& grup) {
    std::vector<Nokta> noktalar;
    if (ortak_grup_genel_mi(grup)) {
        for (const Nokta_listesi& c : ortak_cizgileri(grup)) noktalar.insert(noktalar.end(), c.begin(), c.end());
    } else {
        for (const Hucre& c : ortak_grup_hucreleri(grup).first) {
            // Two opposite corners are enough for the box of a rectangle.
            noktalar.push_back({c[0], c[1]});
            noktalar.push_back({c[2], c[3]});
        }
    }
    if (noktalar.empty()) return {0.0, 0.0, 0.0, 0.0};
    Hucre F{noktalar[0].x, noktalar[0].y, noktalar[0].x, noktalar[0].y};
    for (Nokta p : noktalar) F = {std::min(F[0], p.x), std::min(F[1], p.y), std::max(F[2], p.x), std::max(F[3], p.y)};
    return F;
}

// Returns a moved copy; fields that hold no position, such as the gap or the counts, are carried
// over unchanged. The branches test the record in the same order as ortak_grup_hucreleri, so the
// shape that is read is the shape that moves. If the order differed, a record holding both cells
// and x0/y0 would move the wrong one.
Json ortak_grup_kaydir(const Json& grup, double dx, double dy) {
    Json yeni = grup;
    if (ortak_grup_genel_mi(grup)) {
        Json ortak = Json::array();
        for (const Nokta_listesi& c : ortak_cizgileri(grup)) {
            Json cizgi = Json::array();
            for (Nokta p : c) cizgi.push_back(Json::array({p.x + dx, p.y + dy}));
            ortak.push_back(std::move(cizgi));
        }
        yeni["ortak"] = std::move(ortak);
    } else if (const Json* h = cam_ic::bul(grup, "hucreler"); h && h->is_array() && !h->empty()) {
        Json hucreler = Json::array();
        for (const Hucre& c : ortak_grup_hucreleri(grup).first)
            hucreler.push_back(Json::array({c[0] + dx, c[1] + dy, c[2] + dx, c[3] + dy}));
        yeni["hucreler"] = std::move(hucreler);
    } else if (cam_ic::bul(grup, "x0") && cam_ic::bul(grup, "y0")) {
        // The cells are derived from the origin, so moving x0 and y0 moves the whole grid while w,
        // h and the counts stay.
        yeni["x0"] = cam_ic::sayi_ad(grup, "x0") + dx;
        yeni["y0"] = cam_ic::sayi_ad(grup, "y0") + dy;
    }
    return yeni;
}

// Tells whether the cells, widened to the middle of their gaps, cover the whole frame. It compares
// the area of their union with the area of the frame. Groups of "genel" type and groups of fewer
// than two cells count as filled without a calculation.
bool ortak_grup_dolu_mu(const Json& grup) {
    if (ortak_grup_genel_mi(grup)) return true;
    const auto [hucreler, g] = ortak_grup_hucreleri(grup);
    if (hucreler.size() < 2) return true;
    const Hucre F = ortak_grup_cercevesi(grup);
    // Clipper works on integers, so coordinates go in as thousandths of a millimetre; areas
    // therefore come out a million times too large and are divided by 1e6 below.
    const auto birim = [](double v) { return tamsayiya<ClipperLib::cInt>(yuvarla_cift(v * 1000.0)); };
    ClipperLib::Clipper c;
    for (const Hucre& h : yol_hucreleri(hucreler, g, F)) {
        const ClipperLib::Path p{{birim(h[0]), birim(h[1])}, {birim(h[2]), birim(h[1])},
                                 {birim(h[2]), birim(h[3])}, {birim(h[0]), birim(h[3])}};
        c.AddPath(p, ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths birlesim;
    // A union is needed because widened cells may overlap, and a plain sum of their areas would
    // count the overlap twice and hide a missing cell.
    c.Execute(ClipperLib::ctUnion, birlesim, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double alan = 0.0;
    // Clipper gives holes the opposite orientation to outer rings, so their signed areas subtract
    // themselves from the sum.
    for (const ClipperLib::Path& p : birlesim) alan += ClipperLib::Area(p);
    alan /= 1e6;
    // A sliver thinner than 0.05 mm along the frame still counts as filled.
    const double cerceve = (F[2] - F[0]) * (F[3] - F[1]);
    // The allowance is 0.05 mm times the frame's perimeter. A 200 x 100 frame allows 30 mm²; a 2 x
    // 2 grid of 100 x 50 cells with one missing lacks 5000 mm² and is not filled.
    return cerceve - alan <= 0.05 * 2 * ((F[2] - F[0]) + (F[3] - F[1]));
}

// ------------------------------------------------------------ grid groups

std::pair<std::vector<Nokta_listesi>, std::optional<Nokta_listesi>> _ortak_grup_cizgileri(const Json& grup,
                                                                                       double L) {
    // A "genel" group gives its stored lines as they are: L has no effect on them and there is no
    // frame.
    if (ortak_grup_genel_mi(grup)) return {ortak_cizgileri(grup), std::nullopt};
    const auto [hucreler, g] = ortak_grup_hucreleri(grup);
    if (hucreler.empty()) return {{}, std::nullopt};
    const Hucre F = ortak_grup_cercevesi(grup);
    constexpr double e = 0.0001;
    // Vertical lines are keyed by x and hold spans in y, horizontal ones the reverse. The ordered
    // maps also give the lines in ascending position.
    std::map<double, std::vector<AralikCifti>> dikey, yatay;
    const auto ekle = [](auto& sozluk, double sabit, double a, double b) { sozluk[anahtar(sabit, 4)].emplace_back(a, b); };
    for (const Hucre& c : hucreler) {
        // An end on the frame runs L past it, and an end inside the group stops at the middle of
        // the gap, where it meets the crossing line.
        const double ya = std::fabs(c[1] - F[1]) < e ? F[1] - L : c[1] - g / 2;
        const double yb = std::fabs(c[3] - F[3]) < e ? F[3] + L : c[3] + g / 2;
        const double xa = std::fabs(c[0] - F[0]) < e ? F[0] - L : c[0] - g / 2;
        const double xb = std::fabs(c[2] - F[2]) < e ? F[2] + L : c[2] + g / 2;
        // Sides on the frame are left out here because they belong to the returned frame outline.
        // An inner side is entered by both neighbours, for example at 100.1 from cells ending at
        // 100 and starting at 100.2 with g = 0.2; birlestir then makes one line of the two spans.
        if (std::fabs(c[0] - F[0]) > e) ekle(dikey, c[0] - g / 2, ya, yb);
        if (std::fabs(c[2] - F[2]) > e) ekle(dikey, c[2] + g / 2, ya, yb);
        if (std::fabs(c[1] - F[1]) > e) ekle(yatay, c[1] - g / 2, xa, xb);
        if (std::fabs(c[3] - F[3]) > e) ekle(yatay, c[3] + g / 2, xa, xb);
    }
    std::vector<Nokta_listesi> cizgiler;
    // The counter runs over all lines of one direction, so every second line is reversed and the
    // head goes back and forth: at y = 50 left to right, at y = 100 right to left. It starts again
    // for the vertical lines.
    int k = 0;
    for (const auto& [y, araliklar] : yatay)
        for (const auto& [a, b] : birlestir(araliklar))
            cizgiler.push_back(k++ % 2 == 0 ? Nokta_listesi{{a, y}, {b, y}} : Nokta_listesi{{b, y}, {a, y}});
    k = 0;
    for (const auto& [x, araliklar] : dikey)
        for (const auto& [a, b] : birlestir(araliklar))
            cizgiler.push_back(k++ % 2 == 0 ? Nokta_listesi{{x, a}, {x, b}} : Nokta_listesi{{x, b}, {x, a}});
    // The frame is four corners without the first one repeated, and it is not lengthened by L.
    return {cizgiler, Nokta_listesi{{F[0], F[1]}, {F[0], F[3]}, {F[2], F[3]}, {F[2], F[1]}}};
}

// Contour groups have no stored lines to show, so their shared spans are worked out from the
// placed parts and come without a frame. All other groups use L = 0, which ends grid lines at the
// frame.
std::pair<std::vector<Nokta_listesi>, std::optional<Nokta_listesi>> ortak_grup_cizimi(const Is& is_,
                                                                                    const Levha& levha,
                                                                                    const Json& g) {
    if (cam_ic::dogru(g, "kontur")) return {ortak_kontur_yollari(is_, levha, g).second, std::nullopt};
    return _ortak_grup_cizgileri(g, 0.0);
}

std::pair<std::vector<AralikCifti>, std::vector<AralikCifti>> _aralik_cikar(const std::vector<AralikCifti>& araliklar,
                                                                            double a, double b) {
    std::vector<AralikCifti> kalan{{a, b}}, cikan;
    for (const auto& [c, d] : araliklar) {
        std::vector<AralikCifti> yeni;
        for (const auto& [p, q] : kalan) {
            // A span that merely touches this piece takes nothing from it; the small margin keeps
            // rounding noise from counting as overlap.
            if (d <= p + 0.000001 || c >= q - 0.000001) {
                yeni.emplace_back(p, q);
                continue;
            }
            if (c > p + 0.000001) yeni.emplace_back(p, c);
            if (d < q - 0.000001) yeni.emplace_back(d, q);
            // Only what was still left is recorded, so the taken parts never overlap. With (20,
            // 50) and (40, 60), the second adds just (50, 60).
            cikan.emplace_back(std::max(p, c), std::min(q, d));
        }
        kalan = std::move(yeni);
    }
    const auto kisa = [](const AralikCifti& r) { return r.second - r.first <= 0.001; };
    // Scraps of 0.001 mm or less are dropped from both lists, so they become neither cuts nor
    // shared lines.
    std::erase_if(kalan, kisa);
    std::erase_if(cikan, kisa);
    return {kalan, cikan};
}

// Walks the members in cutting order and gives each one the parts of its four sides that are not
// cut yet. With c_tipi a member also leaves the sides it shares with later members to them. For
// cells 0..100 and 100..200, 50 high, the first path is otherwise a closed loop and the second
// lacks x = 100; with c_tipi the first is the open path (100,0), (0,0), (0,50), (100,50) and the
// second is closed.
std::vector<GrupYolu> _ortak_parca_yollari(const Json& grup, const std::vector<int>& uyeler, bool c_tipi) {
    const auto [hucreler, g] = ortak_grup_hucreleri(grup);
    const std::vector<Hucre> gen = yol_hucreleri(hucreler, g, ortak_grup_cercevesi(grup));
    // One side of a cell: eksen names the coordinate that stays constant at sabit, a..b is the
    // upward span along the other one, and yon is the direction of travel.
    struct Kenar {
        char eksen;
        double sabit, a, b;
        int yon;
    };
    const auto kenarlar = [&](int k) {
        const Hucre& c = gen[static_cast<std::size_t>(k)];
        // The order is left side up, top to the right, right side down, bottom to the left. Each
        // side starts where the one before ends, which the joining below relies on.
        return std::array<Kenar, 4>{Kenar{'x', c[0], c[1], c[3], +1}, Kenar{'y', c[3], c[0], c[2], +1},
                                    Kenar{'x', c[2], c[1], c[3], -1}, Kenar{'y', c[1], c[0], c[2], -1}};
    };
    // Members are indexes into the cell list here, and one outside it is passed over without an
    // error.
    const auto gecerli = [&](int k) { return k >= 0 && static_cast<std::size_t>(k) < gen.size(); };
    std::map<std::pair<char, double>, std::vector<AralikCifti>> kesilen;
    std::vector<GrupYolu> yollar;
    for (std::size_t n = 0; n < uyeler.size(); ++n) {
        const int k = uyeler[n];
        if (!gecerli(k)) continue;
        std::vector<Nokta_listesi> poly;
        for (const Kenar& e : kenarlar(k)) {
            // Both neighbours must reach the same entry for a shared side, hence the rounded key;
            // the axis is part of it because x = 100 and y = 100 are different lines.
            const std::pair<char, double> ah{e.eksen, anahtar(e.sabit, 3)};
            std::vector<AralikCifti> parca = _aralik_cikar(kesilen[ah], e.a, e.b).first;
            if (c_tipi)
                for (std::size_t m = n + 1; m < uyeler.size(); ++m) {
                    if (!gecerli(uyeler[m])) continue;
                    for (const Kenar& ej : kenarlar(uyeler[m])) {
                        if (ej.eksen != e.eksen || std::fabs(ej.sabit - e.sabit) >= 0.001) continue;
                        std::vector<AralikCifti> yeni;
                        // Each remaining piece loses the stretch covered by the later member's
                        // side, so a side shared only in part is still cut where it is free.
                        for (const auto& [p, q] : parca)
                            for (const AralikCifti& r : _aralik_cikar({{ej.a, ej.b}}, p, q).first) yeni.push_back(r);
                        parca = std::move(yeni);
                    }
                }
            // The pieces were worked out upwards. For a side travelled downwards both their order
            // and their ends are turned: (0, 30), (50, 100) becomes (100, 50), (30, 0).
            if (e.yon == -1) {
                std::reverse(parca.begin(), parca.end());
                for (auto& [p, q] : parca) std::swap(p, q);
            }
            for (const auto& [p, q] : parca) {
                const Nokta bas = e.eksen == 'x' ? Nokta{e.sabit, p} : Nokta{p, e.sabit};
                const Nokta son = e.eksen == 'x' ? Nokta{e.sabit, q} : Nokta{q, e.sabit};
                // A piece that starts where the last one ended carries that path on; a gap left by
                // a shared stretch starts a new path.
                if (!poly.empty() && uzaklik(poly.back().back(), bas) < 0.001) poly.back().push_back(son);
                else poly.push_back({bas, son});
                // Only what is really cut is recorded, with its ends put back in upward order.
                // Recording the whole side would make a later member skip the stretch that c_tipi
                // left to it.
                kesilen[ah].emplace_back(std::min(p, q), std::max(p, q));
            }
        }
        // The walk starts at the lower left corner even when the cut runs through it. The last
        // path is then put in front of the first, so that the beam does not stop and pierce again
        // there.
        if (poly.size() > 1 && uzaklik(poly.back().back(), poly.front().front()) < 0.001) {
            Nokta_listesi birlesik = std::move(poly.back());
            poly.pop_back();
            // The first point is skipped because the path before it already ends on that corner.
            birlesik.insert(birlesik.end(), poly.front().begin() + 1, poly.front().end());
            poly.front() = std::move(birlesik);
        }
        for (Nokta_listesi& p : poly) yollar.emplace_back(k, std::move(p));
    }
    return yollar;
}

// ------------------------------------------------------------ contour groups

Nokta_listesi _ofset_keskin(const Nokta_listesi& n, double d) {
    if (std::fabs(d) < 1e-9) return n;
    // Clipper needs integers, and this scale keeps steps of 0.0001 mm.
    constexpr double O = 10000.0;
    ClipperLib::Path yol;
    for (Nokta p : n)
        yol.emplace_back(tamsayiya<ClipperLib::cInt>(yuvarla_cift(p.x * O)), tamsayiya<ClipperLib::cInt>(yuvarla_cift(p.y * O)));
    ClipperLib::Paths sonuc;
    try {
        // The miter limit of 8 keeps corners sharp until their tip would stand more than eight
        // times the offset away; sharper ones are cut off square.
        ClipperLib::ClipperOffset ofset(8.0, 10.0);
        ofset.AddPath(yol, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ofset.Execute(sonuc, d * O);
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(std::string("Ortak kenar konturu büyütülemedi: ") + e.what());
    }
    // If the offset leaves nothing, the outline comes back unchanged, so callers get a contour in
    // any case.
    if (sonuc.empty()) return n;
    std::size_t en = 0;
    // An offset can fall into several rings; the one with the largest area, whatever its sign, is
    // taken as the outline.
    for (std::size_t i = 1; i < sonuc.size(); ++i)
        if (std::fabs(ClipperLib::Area(sonuc[i])) > std::fabs(ClipperLib::Area(sonuc[en]))) en = i;
    Nokta_listesi m;
    for (const ClipperLib::IntPoint& q : sonuc[en]) m.push_back({static_cast<double>(q.X) / O, static_cast<double>(q.Y) / O});
    return m;
}

// Gives the cutting paths of a contour group and, separately, the stretches its members share.
// Each member's outline is grown by half the gap, and straight sides along x or y are cut only
// where no earlier member has cut them. The order therefore decides which member cuts a shared
// side. The index in each path is the copy's place in levha.parcalar.
std::pair<std::vector<GrupYolu>, std::vector<Nokta_listesi>> ortak_kontur_yollari(const Is& is_, const Levha& levha,
                                                                                  const Json& g,
                                                                                  const std::vector<int>& sira) {
    const double aralik = ortak_grup_hucreleri(g).second;
    std::vector<int> uyeler;
    // An empty order means the group's own member list. Indexes outside the sheet are dropped, but
    // a copy whose part type is unknown throws below.
    for (int j : sira.empty() ? grup_indeksleri(g) : sira)
        if (j >= 0 && static_cast<std::size_t>(j) < levha.parcalar.size()) uyeler.push_back(j);
    std::map<std::pair<char, double>, std::vector<AralikCifti>> kesilen;
    std::vector<GrupYolu> yollar;
    std::vector<Nokta_listesi> ortak;
    for (int j : uyeler) {
        const Yerlesim& y = levha.parcalar[static_cast<std::size_t>(j)];
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[y.tur])
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(y.tur));
        // Growing by half the gap puts facing sides on one line: with a gap of 0.2, sides at 100
        // and 100.2 both move to 100.1.
        Nokta_listesi P = _ofset_keskin(parca_konturlari(*is_.parcalar[y.tur], y).dis, aralik / 2);
        // Gives every outline a positive area, so all members are travelled in the same sense.
        if (_alan(P) < 0) std::reverse(P.begin(), P.end());
        std::vector<std::pair<Nokta, Nokta>> parcalar;
        const std::size_t n = P.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Nokta a = P[i], b = P[(i + 1) % n];
            const bool yatay = std::fabs(a.y - b.y) < 0.0001, dikey = std::fabs(a.x - b.x) < 0.0001;
            // Slanted sides are never compared with other members and are cut whole, as are sides
            // too short to have a direction.
            if ((!yatay && !dikey) || uzaklik(a, b) < 0.000001) {
                parcalar.emplace_back(a, b);
                continue;
            }
            // Two decimals are used here, coarser than the three of the grid paths, since the
            // sides come from separately offset outlines. The mean of both ends evens out the
            // small slope still allowed above.
            const std::pair<char, double> ah =
                yatay ? std::pair{'y', anahtar((a.y + b.y) / 2, 2)} : std::pair{'x', anahtar((a.x + b.x) / 2, 2)};
            const double u0 = yatay ? a.x : a.y, u1 = yatay ? b.x : b.y;
            const double lo = std::min(u0, u1), hi = std::max(u0, u1);
            auto [kalan, cikan] = _aralik_cikar(kesilen[ah], lo, hi);
            // What an earlier member has cut is by definition the shared stretch. It is drawn at
            // the rounded key rather than at this member's own coordinate.
            for (const auto& [p, q] : cikan)
                ortak.push_back(yatay ? Nokta_listesi{{p, ah.second}, {q, ah.second}}
                                      : Nokta_listesi{{ah.second, p}, {ah.second, q}});
            // The full side can be recorded, because the part not cut now was already in the list.
            kesilen[ah].emplace_back(lo, hi);
            if (u1 < u0) {
                std::reverse(kalan.begin(), kalan.end());
                for (auto& [p, q] : kalan) std::swap(p, q);
            }
            for (const auto& [p, q] : kalan)
                parcalar.emplace_back(yatay ? std::pair{Nokta{p, a.y}, Nokta{q, b.y}}
                                            : std::pair{Nokta{a.x, p}, Nokta{b.x, q}});
        }
        std::vector<Nokta_listesi> zincir;
        for (const auto& [a, b] : parcalar) {
            if (!zincir.empty() && uzaklik(a, zincir.back().back()) < 0.0001) zincir.back().push_back(b);
            else zincir.push_back({a, b});
        }
        // The outline may begin in the middle of an uncut run; the last chain is then joined to
        // the front of the first, so that the run is cut in one go.
        if (zincir.size() >= 2 && uzaklik(zincir.back().back(), zincir.front().front()) < 0.0001) {
            Nokta_listesi son = std::move(zincir.back());
            zincir.pop_back();
            son.insert(son.end(), zincir.front().begin() + 1, zincir.front().end());
            zincir.front() = std::move(son);
        }
        for (Nokta_listesi& z : zincir)
            if (_cevre(z, false) > 0.001) yollar.emplace_back(j, std::move(z));
    }
    return {yollar, ortak};
}

// ------------------------------------------------------------ micro-joints

std::vector<Aralik> ortak_mikro_bosluklari(const Nokta_listesi& yol, int adet, double genislik) {
    // The negated comparison also turns away a NaN width.
    if (adet <= 0 || !(genislik > 0)) return {};
    const double L = _cevre(yol, false);
    // Below this length the centres would stand closer than one gap width and the gaps would
    // overlap. Two gaps of 0.5 need at least 1.5 mm.
    if (L < genislik * (adet + 1)) return {};
    std::vector<Aralik> b;
    for (int k = 1; k <= adet; ++k) {
        // The centres split the path into equal parts: for L = 300 and two gaps of 0.5 they lie at
        // 100 and 200, giving 99.75..100.25 and 199.75..200.25.
        const double m = L * k / (adet + 1);
        b.push_back({m - genislik / 2, m + genislik / 2});
    }
    return b;
}

// Finds where the straight line c is crossed by the other lines and leaves a gap of length boy
// round each crossing. Only the first and last point of a line count, so bent paths are treated as
// their chord.
std::vector<Aralik> capraz_bosluklari(const Nokta_listesi& c, const std::vector<Nokta_listesi>& cizgiler,
                                      double boy) {
    if (c.size() < 2) return {};
    const Nokta a = c.front(), b = c.back();
    const double L = uzaklik(a, b);
    if (!(L > 0)) return {};
    const auto capraz = [](Nokta u, Nokta v) { return u.x * v.y - u.y * v.x; };
    const Nokta r{b.x - a.x, b.y - a.y};
    std::vector<Aralik> sonuc;
    for (const Nokta_listesi& d : cizgiler) {
        // The line itself is recognised by its address in the list; a copy of it would drop out at
        // the next test, being parallel.
        if (&d == &c || d.size() < 2) continue;
        const Nokta p = d.front(), q = d.back();
        const Nokta s{q.x - p.x, q.y - p.y};
        const double rxs = capraz(r, s);
        if (std::fabs(rxs) < 1e-12) continue;
        const Nokta pa{p.x - a.x, p.y - a.y};
        // Solves a + t·r = p + u·s, where t is the place on c and u the place on the other line,
        // both as fractions from 0 to 1.
        const double t = capraz(pa, s) / rxs, u = capraz(pa, r) / rxs;
        // A crossing at the ends of c is ignored, but one at the end of the other line counts, so
        // a line that merely butts against c still makes a gap.
        if (!(1e-6 < t && t < 0.999999) || !(-1e-6 <= u && u <= 1.000001)) continue;
        // For c from (0,0) to (200,0), a line crossing at x = 50 and boy = 2, t is 0.25 and the
        // gap runs from 49 to 51.
        sonuc.push_back({t * L - boy / 2, t * L + boy / 2});
    }
    std::sort(sonuc.begin(), sonuc.end(),
              [](const Aralik& x, const Aralik& y) { return x.s0 < y.s0 || (x.s0 == y.s0 && x.s1 < y.s1); });
    return sonuc;
}

// ------------------------------------------------------------ any-shape groups

double nokta_parca_uzakligi(Nokta p, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    // The foot of the perpendicular is clamped to the segment, so beyond an end the distance is to
    // that end. A segment of length 0 is treated as its point a.
    const double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double parca_parca_uzakligi(Nokta a, Nokta b, Nokta c, Nokta d) {
    const auto yon = [](Nokta o, Nokta u, Nokta v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const double d1 = yon(a, b, c), d2 = yon(a, b, d), d3 = yon(c, d, a), d4 = yon(c, d, b);
    // Distance 0 is returned here only for a true crossing, where each segment has its ends
    // strictly on opposite sides of the other. Segments that touch or lie on each other come out
    // as 0 through the end distances below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0.0;
    return std::min({nokta_parca_uzakligi(c, a, b), nokta_parca_uzakligi(d, a, b), nokta_parca_uzakligi(a, c, d),
                     nokta_parca_uzakligi(b, c, d)});
}

// Whether the closed path comes nearer than `pay` to the outline of one of
// the copies `digerleri`, or runs into its material.
bool uyeye_yaklasir(const Nokta_listesi& yol, const std::vector<ParcaKonturlari>& konturlar,
                    const std::vector<int>& digerleri, double pay) {
    const std::size_t n = yol.size();
    for (int k : digerleri) {
        if (k < 0 || static_cast<std::size_t>(k) >= konturlar.size()) continue;
        const Nokta_listesi& d = konturlar[static_cast<std::size_t>(k)].dis;
        const std::size_t m = d.size();
        if (m < 3 || n < 2) continue;
        // One point is enough for a path lying wholly inside the material; a path that crosses the
        // outline is found by the side-by-side test.
        if (_nokta_icinde(yol[0], d)) return true;
        for (std::size_t i = 0; i < n; ++i) {
            const Nokta a = yol[i], b = yol[(i + 1) % n];
            // The box of this side, widened by pay, rules out far sides cheaply before the exact
            // distance is worked out.
            const double x0 = std::min(a.x, b.x) - pay, x1 = std::max(a.x, b.x) + pay;
            const double y0 = std::min(a.y, b.y) - pay, y1 = std::max(a.y, b.y) + pay;
            for (std::size_t j = 0; j < m; ++j) {
                const Nokta c = d[j], e = d[(j + 1) % m];
                if (std::max(c.x, e.x) < x0 || std::min(c.x, e.x) > x1 || std::max(c.y, e.y) < y0 ||
                    std::min(c.y, e.y) > y1)
                    continue;
                if (parca_parca_uzakligi(a, b, c, e) < pay) return true;
            }
        }
    }
    return false;
}

// Adds the steps of a "genel" group to the plan. The first member's turn holds all shared lines,
// each cut once, and every member's turn then cuts what is left of its own outline. The order of
// uyeler is the cutting order.
void _genel_grup_kes(const Json& g, const std::vector<int>& uyeler, const Json& a,
                     const std::vector<ParcaKonturlari>& konturlar, const PlanIslemleri& plan, int mik_n,
                     double mik_w) {
    const double bosluk = bosluk_oku(g);
    const double L = cam_ic::dogru(a, "giris_aktif") ? cam_ic::sayi_ad(a, "giris_uzunluk") : 0.0;
    std::vector<ortak_kenar::OrtakCizgi> cizgiler;
    for (const Nokta_listesi& c : ortak_cizgileri(g)) {
        if (c.size() != 2) throw DegerHatasi("Ortak kenar grubunun bir çizgisi iki noktalı değil.");
        cizgiler.emplace_back(c[0], c[1]);
    }
    const double tel = cam_ic::dogru(a, "kerf_aktif") ? telafi_miktari(a, false) : 0.0;
    // A shared line in the middle of the gap is bosluk/2 from the outline, and the compensated
    // path is tel from it. The tolerance is the difference plus 0.05 mm: a gap of 0.3 with tel =
    // 0.1 gives 0.10.
    const double tol = std::fabs(bosluk / 2 - tel) + 0.05;
    const double yari = kerf_yarisi(a);
    for (std::size_t n = 0; n < uyeler.size(); ++n) {
        const int j = uyeler[n];
        if (j < 0 || static_cast<std::size_t>(j) >= konturlar.size())
            throw DegerHatasi("Levhada böyle bir parça yok: " + std::to_string(j));
        plan.parca_kes(j, false);
        if (n == 0)
            for (auto [p0, p1] : cizgiler) {
                // The head position is read anew for each line, so that each starts from the end
                // nearer to where the head stands in the plan at that moment.
                const Nokta h = plan.kafa();
                if (uzaklik(h, p1) < uzaklik(h, p0)) std::swap(p0, p1);
                const Yon d = _birim(p1.x - p0.x, p1.y - p0.y);
                Nokta_listesi yol{p0, p1};
                if (L > 0) {
                    // A run-out past either end, as long as the lead-in, only
                    // where its beam keeps off every copy that is not a member.
                    const Nokta bas{p0.x - d.x * L, p0.y - d.y * L}, son{p1.x + d.x * L, p1.y + d.y * L};
                    const auto serbest = [&](Nokta q, Nokta uc) { return plan.grup_yolu_serbest_mi({uc, q}, yari); };
                    if (serbest(bas, p0)) yol.insert(yol.begin(), bas);
                    if (serbest(son, p1)) yol.push_back(son);
                }
                KonturAdimi adim = _acik_adim(j, yol, "ortak");
                // The gaps are spread over the path with its run-outs. For a 100 mm line with L =
                // 5 at both ends, a single gap sits at 55 of 110, the middle of the line; with
                // only the first run-out it sits 47.5 mm from p0.
                adim.bosluklar = ortak_mikro_bosluklari(yol, mik_n, mik_w);
                plan.ekle(std::move(adim));
            }
        Nokta_listesi kontur = konturlar[static_cast<std::size_t>(j)].dis;
        if (tel > 0) {
            // The members stand twice the compensation apart, so the beam
            // keeps off a partner only where the path keeps the compensation
            // from its own outline: a mitred tip (a star's point in its
            // partner's notch) stands farther out and runs into the partner.
            // Such an outline takes round corners, which never stand out;
            // so does one whose tip would reach a copy beside the group,
            // which keeps only the compensation's reach from it.
            std::vector<int> digerleri;
            for (int k : uyeler)
                if (k != j) digerleri.push_back(k);
            const auto komsuya = [&](const Nokta_listesi& y) {
                Nokta_listesi kapali = y;
                // The first point is added again so that the closing side is checked as well.
                kapali.push_back(y.front());
                return !plan.komsulardan_uzak_mi(kapali, yari - KESIM_DENETIM_TOLERANSI);
            };
            std::optional<Nokta_listesi> o = _ofset(kontur, tel, true);
            if (o && o->size() >= 3 &&
                (uyeye_yaklasir(*o, konturlar, digerleri, tel - KESIM_DENETIM_TOLERANSI) || komsuya(*o)))
                o = _ofset(kontur, tel, false);
            if (o && o->size() >= 3) kontur = std::move(*o);
        }
        // Here the outline gets a negative area, the opposite sense to ortak_kontur_yollari.
        if (_alan(kontur) > 0) std::reverse(kontur.begin(), kontur.end());
        for (const Nokta_listesi& y : ortak_kenar::kalan_yollar(kontur, cizgiler, tol))
            plan.ekle(_acik_adim(j, y, "ortak"));
        // The hook is optional; when set, it is called once per member, after that member's last
        // path.
        if (plan.parca_bitir) plan.parca_bitir(j);
    }
}

// ------------------------------------------------------------ the seam

std::shared_ptr<const OrtakKesimHizmetleri> varsayilan_ortak_kesim_hizmetleri() {
    // Fills the table of functions through which common-edge cutting is called. Where a function
    // here returns a pair, the lambdas pass on only the first half: the cells without the gap, and
    // the paths without the shared stretches.
    auto h = std::make_shared<OrtakKesimHizmetleri>();
    h->ortak_grup_genel_mi = ortak_grup_genel_mi;
    h->ortak_grup_hucreleri = [](const Json& g) { return ortak_grup_hucreleri(g).first; };
    h->ortak_kontur_yollari = [](const Is& is_, const Levha& levha, const Json& g, const std::vector<int>& sira) {
        return ortak_kontur_yollari(is_, levha, g, sira).first;
    };
    h->ortak_parca_yollari = _ortak_parca_yollari;
    h->ortak_grup_cizgileri = _ortak_grup_cizgileri;
    h->genel_grup_kes = _genel_grup_kes;
    h->ortak_mikro_bosluklari = ortak_mikro_bosluklari;
    h->capraz_bosluklari = capraz_bosluklari;
    h->ortak_grup_dolu_mu = ortak_grup_dolu_mu;
    return h;
}

}  // namespace velmorak
