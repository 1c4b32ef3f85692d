// Polyline kernel without Clipper: measures, positions, crossings, hit tests,
// trim / extend / split, joins, corners, transforms, shapes and the view box.
#include "editor/cizim_geo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "core/errors.h"
#include "core/numbers.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_onarim.h"

namespace velmorak::cizim_geo {

namespace {

// Measures, cuts, joins and reshapes polylines given as a point list and a closed flag, without
// changing the lists passed in. kenarlar turns a list into edges, and a place on a line is a
// length along those edges from the first point: en_yakin and kesisim_parametreleri produce such
// positions, while nokta, alt_yol, klip and bol consume them. Crossings all come from seg_kesisim,
// usually after a box test. Corner edits go through _kose and _kose_degistir, and curves are made
// of chords whose number follows from the allowed height error. No state is kept between calls.
constexpr double PI = std::numbers::pi;

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

Kutu kenar_kutusu(Nokta a, Nokta b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The box of one list (all zero when empty), without copying it.
Kutu tek_kutu(const Nokta_listesi& pts) {
    // An empty list has no first point to start a box from, so it is answered here.
    if (pts.empty()) return {0.0, 0.0, 0.0, 0.0};
    return velmorak::kutu(pts);
}

// Cumulative lengths of the edges: m + 1 values from 0.
std::vector<double> konumlar(const std::vector<Kenar>& k) {
    // Starting with 0 makes entry i the position where edge i begins and entry i + 1 where it
    // ends.
    std::vector<double> c{0.0};
    c.reserve(k.size() + 1);
    for (const auto& [a, b] : k) c.push_back(c.back() + uzaklik(a, b));
    return c;
}

// Chord-height step for radius r, never below 0.001 rad.
double kiris_adimi(double r, double hassasiyet) {
    // A chord over angle w lies r * (1 - cos(w / 2)) off the arc, solved here for w. With r = 10
    // and a tolerance of 0.05, q is 0.995 and the step about 0.2 rad. The clamps keep the division
    // and acos defined for tiny radii and large tolerances.
    const double q = std::max(-1.0, std::min(1.0, 1.0 - hassasiyet / std::max(r, 0.000001)));
    return 2.0 * std::acos(q);
}

long parca_sayisi(double aci, double adim, long en_az) {
    // Rounding up keeps the real step at or below the wanted one: a full circle at 0.2001 rad
    // needs 31.4, so 32 pieces. The floor of 0.001 rad stops a tiny tolerance from asking for an
    // unbounded count; a full circle stays at 6284 unless en_az is larger.
    return std::max(en_az, static_cast<long>(std::ceil(aci / std::max(adim, 0.001))));
}

}  // namespace

// ------------------------------------------------------ record, measures

std::vector<Kenar> kenarlar(const Nokta_listesi& pts, bool kapali) {
    const std::size_t n = pts.size();
    // A closed line has one edge more, from the last point back to the first. The test for zero
    // keeps the unsigned n - 1 from wrapping on an empty list.
    const std::size_t m = kapali ? n : (n == 0 ? 0 : n - 1);
    std::vector<Kenar> k;
    k.reserve(m);
    for (std::size_t i = 0; i < m; ++i) k.emplace_back(pts[i], pts[(i + 1) % n]);
    return k;
}

double uzunluk(const Nokta_listesi& pts, bool kapali) {
    double t = 0.0;
    for (const auto& [a, b] : kenarlar(pts, kapali)) t += uzaklik(a, b);
    return t;
}

Kutu kutu(const std::vector<Nokta_listesi>& cizgiler) {
    bool var = false;
    Kutu k{0.0, 0.0, 0.0, 0.0};
    for (const auto& c : cizgiler)
        for (const Nokta& p : c) {
            // The first point sets all four sides; starting from the zero box would pull the
            // origin into every result.
            if (!var) {
                k = {p.x, p.y, p.x, p.y};
                var = true;
                continue;
            }
            k[0] = std::min(k[0], p.x);
            k[1] = std::min(k[1], p.y);
            k[2] = std::max(k[2], p.x);
            k[3] = std::max(k[3], p.y);
        }
    return k;
}

// The sign carries the direction: positive for counter-clockwise, negative for clockwise.
double alan(const Nokta_listesi& pts) { return pts.size() < 3 ? 0.0 : alan_hesapla(pts); }

Nokta_listesi _temizle(const Nokta_listesi& pts, bool kapali, double tol) {
    Nokta_listesi r;
    for (const Nokta& p : pts)
        if (r.empty() || uzaklik(p, r.back()) > tol) r.push_back(p);
    // On a closed line the last point is a neighbour of the first, so a repeated start is dropped
    // here.
    if (kapali && r.size() > 2 && uzaklik(r.back(), r.front()) <= tol) r.pop_back();
    return r;
}

Nokta_listesi sadelestir(const Nokta_listesi& pts, bool kapali, double tol) {
    if (kapali) {
        if (pts.empty()) return pts;
        Nokta_listesi acik = pts;
        // Repeating the first point lets the closing edge take part in the simplification; the
        // copy is taken off again afterwards.
        acik.push_back(pts.front());
        Nokta_listesi r = _dp(acik, tol);
        r.pop_back();
        // Fewer than three points no longer enclose anything, so the line is then returned
        // unsimplified.
        return r.size() >= 3 ? r : pts;
    }
    Nokta_listesi r = _dp(pts, tol);
    return r.size() >= 2 ? r : pts;
}

// ----------------------------------------------------------- positions

En_yakin en_yakin(const Nokta_listesi& pts, bool kapali, Nokta p) {
    const auto k = kenarlar(pts, kapali);
    if (k.empty()) {
        // The infinite distance makes an empty line lose every nearest-line comparison.
        if (pts.empty()) return {std::numeric_limits<double>::infinity(), 0.0, p, 0};
        return {uzaklik(pts[0], p), 0.0, pts[0], 0};
    }
    std::optional<En_yakin> en;
    double s = 0.0;
    for (std::size_t i = 0; i < k.size(); ++i) {
        const auto [a, b] = k[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double L2 = dx * dx + dy * dy;
        const double L = std::sqrt(L2);
        double t = 0.0;
        // t is the foot of the perpendicular as a share of the edge, held within its ends. For an
        // edge from (0, 0) to (10, 0) and p = (4, 3), t is 0.4 and the distance 3. An edge without
        // length keeps t = 0, which avoids dividing by zero.
        if (L2 >= EPS) t = std::max(0.0, std::min(1.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2));
        const Nokta q{a.x + t * dx, a.y + t * dy};
        const double d = uzaklik(q, p);
        // The strict comparison keeps the earlier edge on a tie, as when p is nearest to a corner
        // shared by two edges.
        if (!en || d < en->mesafe) en = En_yakin{d, s + t * L, q, static_cast<int>(i)};
        s += L;
    }
    return *en;
}

Nokta nokta(const Nokta_listesi& pts, bool kapali, double s) {
    if (pts.empty()) throw DegerHatasi("Noktası olmayan çizgide konum aranamaz.");
    double r = s;
    for (const auto& [a, b] : kenarlar(pts, kapali)) {
        const double L = uzaklik(a, b);
        // r is what remains of s after the edges already passed. The slack lets a position on a
        // corner end on the edge before it despite rounding.
        if (r <= L + EPS) {
            const double t = L < EPS ? 0.0 : r / L;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        r -= L;
    }
    // A position past the end gives the end of the line, which on a closed line is its first
    // point.
    return kapali ? pts.front() : pts.back();
}

Nokta_listesi alt_yol(const Nokta_listesi& pts, bool kapali, double s0, double s1) {
    const double L = uzunluk(pts, kapali);
    // On a closed line an end before the start means the path runs through the first point.
    if (kapali && s1 < s0) {
        if (!(L > 0.0)) return {};
        // A start beyond the end (or an end before the start) is brought onto
        // the line first; otherwise the wrap below would wrap again forever.
        s0 = std::min(s0, L);
        s1 = std::max(s1, 0.0);
        if (s1 < s0) {
            Nokta_listesi a = alt_yol(pts, kapali, s0, L);
            // The first half ends on the start point of the line and the second begins there, so
            // one of the two is dropped. On a loop of length 100, 80 to 20 becomes 80..100
            // followed by 0..20.
            a.pop_back();
            const Nokta_listesi b = alt_yol(pts, kapali, 0.0, s1);
            a.insert(a.end(), b.begin(), b.end());
            return a;
        }
    }
    s0 = std::max(0.0, s0);
    s1 = std::min(L, s1);
    Nokta_listesi r{nokta(pts, kapali, s0)};
    double toplam = 0.0;
    for (const auto& [a, b] : kenarlar(pts, kapali)) {
        toplam += uzaklik(a, b);
        // Only corners strictly between the two positions are added, since the cut points
        // themselves are put in separately; a corner lying on a cut would otherwise appear twice.
        if (s0 + EPS < toplam && toplam < s1 - EPS) r.push_back(b);
    }
    r.push_back(nokta(pts, kapali, s1));
    return _temizle(r);
}

// -------------------------------------------------------- intersections

std::optional<std::pair<double, double>> seg_kesisim(Nokta a, Nokta b, Nokta c, Nokta d) {
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    // den is the cross product of the two directions. It vanishes for parallel edges and for edges
    // without length, so overlapping edges on one straight line report no crossing.
    if (std::abs(den) < 1e-12) return std::nullopt;
    const double qx = c.x - a.x, qy = c.y - a.y;
    // t is the share along a-b and u the share along c-d. For (0, 0)-(10, 0) against (4, -2)-(4,
    // 2), den is 40, t is 16 / 40 = 0.4 and u is 20 / 40 = 0.5.
    const double t = (qx * sy - qy * sx) / den;
    const double u = (qx * ry - qy * rx) / den;
    // The small slack catches edges that only touch at an end despite rounding; the result is then
    // clamped, so callers get shares within 0 and 1.
    if (-1e-09 <= t && t <= 1.000000001 && -1e-09 <= u && u <= 1.000000001)
        return std::pair{std::min(1.0, std::max(0.0, t)), std::min(1.0, std::max(0.0, u))};
    return std::nullopt;
}

bool _kutu_kesisir(const Kutu& k1, const Kutu& k2, double pay) {
    // Boxes that merely touch count as meeting, so a crossing on their border is not filtered out.
    // pay widens the test by a margin.
    return !(k1[2] < k2[0] - pay || k2[2] < k1[0] - pay || k1[3] < k2[1] - pay || k2[3] < k1[1] - pay);
}

std::vector<double> kesisim_parametreleri(const Nokta_listesi& pts, bool kapali, const Cizgi_listesi& digerleri,
                                          bool kendisi) {
    const Kutu k0 = tek_kutu(pts);
    const auto k = kenarlar(pts, kapali);
    const auto konum = konumlar(k);
    std::vector<Kutu> kenar_kutulari;
    kenar_kutulari.reserve(k.size());
    for (const auto& [a, b] : k) kenar_kutulari.push_back(kenar_kutusu(a, b));
    // Turns a share of edge i into a position along the whole line.
    auto yer = [&](std::size_t i, double t) { return konum[i] + t * (konum[i + 1] - konum[i]); };

    std::vector<double> s;
    for (const Cizgi& d : digerleri) {
        // The box tests run from line to edge to single pair, so the exact crossing is computed
        // only for pairs that can meet.
        if (!_kutu_kesisir(k0, tek_kutu(d.pts))) continue;
        for (const auto& [c, e] : kenarlar(d.pts, d.kapali)) {
            const Kutu kc = kenar_kutusu(c, e);
            if (!_kutu_kesisir(k0, kc)) continue;
            for (std::size_t i = 0; i < k.size(); ++i) {
                if (!_kutu_kesisir(kenar_kutulari[i], kc)) continue;
                if (auto tu = seg_kesisim(k[i].first, k[i].second, c, e)) s.push_back(yer(i, tu->first));
            }
        }
    }
    if (kendisi) {
        // Edges on either side of a repeated point are neighbours too: the
        // line is taken without its zero-length edges here (positions do not
        // change), or their shared point would count as a self-crossing.
        const auto kt = kenarlar(_temizle(pts, kapali, EPS), kapali);
        const auto kk = konumlar(kt);
        const std::size_t m = kt.size();
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = i + 2; j < m; ++j) {
                // On a closed line the first and last edges are neighbours as well.
                if (kapali && i == 0 && j == m - 1) continue;
                if (auto tu = seg_kesisim(kt[i].first, kt[i].second, kt[j].first, kt[j].second)) {
                    // A self-crossing is passed twice along the line, so both positions are
                    // recorded.
                    s.push_back(kk[i] + tu->first * (kk[i + 1] - kk[i]));
                    s.push_back(kk[j] + tu->second * (kk[j + 1] - kk[j]));
                }
            }
    }
    std::sort(s.begin(), s.end());
    std::vector<double> r;
    for (double v : s)
        if (r.empty() || v - r.back() > 1e-06) r.push_back(v);
    return r;
}

std::optional<std::pair<double, Nokta>> _isin_kesisim(Nokta p, Nokta yon, const Cizgi_listesi& digerleri,
                                                      double en_cok) {
    // The ray is handled as one long edge of length en_cok. yon must have length 1, or tu->first *
    // en_cok would not be a distance.
    const Nokta q{p.x + yon.x * en_cok, p.y + yon.y * en_cok};
    std::optional<double> en;
    for (const Cizgi& d : digerleri)
        for (const auto& [c, e] : kenarlar(d.pts, d.kapali))
            if (auto tu = seg_kesisim(p, q, c, e)) {
                const double m = tu->first * en_cok;
                // Hits within 0.0001 of the start are skipped, so a line already touching the
                // starting point does not stop the ray at once.
                if (m > 0.0001 && (!en || m < *en)) en = m;
            }
    if (!en) return std::nullopt;
    return std::pair{*en, Nokta{p.x + yon.x * *en, p.y + yon.y * *en}};
}

// ------------------------------------------------------------ hit tests

bool nokta_icinde(Nokta p, const Nokta_listesi& poligon) { return nokta_icinde_mi(p, poligon); }

bool dortgen_kesisir_mi(const Nokta_listesi& pts, bool kapali, double x0, double y0, double x1, double y1) {
    // One point inside is enough and also covers lines wholly within the box. The comparisons need
    // x0 <= x1 and y0 <= y1.
    for (const Nokta& p : pts)
        if (x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1) return true;
    const std::array<Nokta, 4> kose{Nokta{x0, y0}, Nokta{x1, y0}, Nokta{x1, y1}, Nokta{x0, y1}};
    // A long edge can pass through the box with both ends outside, which only the test against the
    // four sides finds.
    for (const auto& [a, b] : kenarlar(pts, kapali))
        for (std::size_t i = 0; i < 4; ++i)
            if (seg_kesisim(a, b, kose[i], kose[(i + 1) % 4])) return true;
    return false;
}

// -------------------------------------------------- trim, extend, split

Cizgi_listesi klip(const Nokta_listesi& pts, bool kapali, const std::vector<double>& kesisimler, double s_tik) {
    const double L = uzunluk(pts, kapali);
    std::vector<double> ic;
    for (double s : kesisimler)
        if (kapali || (0.000001 < s && s < L - 0.000001)) ic.push_back(s);
    std::vector<double> alt, ust;
    for (double s : ic) {
        // The crossings are sorted, so the last of alt and the first of ust are the neighbours of
        // the clicked position.
        if (s < s_tik) alt.push_back(s);
        if (s > s_tik) ust.push_back(s);
    }
    if (kapali) {
        // A single cut on a loop does not bound a piece to remove, so nothing is returned.
        if (ic.size() < 2) return {};
        // With no crossing on one side, the neighbour is found by going round the start. On a loop
        // of 100 cut at 10, 30 and 50, a click at 70 removes 50 to 10 and leaves 10 to 50.
        const double s0 = alt.empty() ? ic.back() : alt.back();
        const double s1 = ust.empty() ? ic.front() : ust.front();
        // What stays runs from the cut after the click round to the cut before it: a click at 20
        // between cuts at 10 and 30 keeps 30..100 and 0..10 as one open line.
        Nokta_listesi kalan = alt_yol(pts, true, s1, s0);
        if (kalan.size() >= 2) return {Cizgi{std::move(kalan), false}};
        return {};
    }
    // Without a crossing on a side, the removed piece reaches to that end. A line of 100 cut at 30
    // and 60 and clicked at 50 leaves 0..30 and 60..100; with no crossings nothing is left.
    const double s0 = alt.empty() ? 0.0 : alt.back();
    const double s1 = ust.empty() ? L : ust.front();
    Cizgi_listesi r;
    if (s0 > 0.000001) {
        Nokta_listesi a = alt_yol(pts, false, 0.0, s0);
        if (a.size() >= 2) r.push_back({std::move(a), false});
    }
    if (s1 < L - 0.000001) {
        Nokta_listesi b = alt_yol(pts, false, s1, L);
        if (b.size() >= 2) r.push_back({std::move(b), false});
    }
    return r;
}

std::optional<Nokta_listesi> uzat(const Nokta_listesi& pts, int uc, const Cizgi_listesi& digerleri) {
    if (pts.size() < 2) return std::nullopt;
    const std::size_t ui = uc == 0 ? 0 : pts.size() - 1;
    const Nokta p = pts[ui];
    // The neighbour of the chosen end gives the outward direction of the extension.
    const Nokta onceki = uc == 0 ? pts[1] : pts[pts.size() - 2];
    const double L = uzaklik(p, onceki);
    if (L < EPS) return std::nullopt;
    const Nokta yon{(p.x - onceki.x) / L, (p.y - onceki.y) / L};
    const auto r = _isin_kesisim(p, yon, digerleri);
    if (!r) return std::nullopt;
    Nokta_listesi yeni = pts;
    // The end point is moved rather than a new one added, so the last edge just grows longer.
    yeni[ui] = r->second;
    return yeni;
}

Cizgi_listesi bol(const Nokta_listesi& pts, bool kapali, double s) {
    const double L = uzunluk(pts, kapali);
    if (kapali) {
        if (L <= 0.0) return {Cizgi{pts, true}};
        const Nokta bas = nokta(pts, true, s);
        Nokta_listesi a = alt_yol(pts, true, s, L);
        const Nokta_listesi b = alt_yol(pts, true, 0.0, s);
        // The first point of b is the line's start, where a already ends.
        if (!b.empty()) a.insert(a.end(), b.begin() + 1, b.end());
        Nokta_listesi yol = _temizle(a);
        // The opened loop must end on the point it starts from; the cleaning may have removed that
        // last point or left the path just short of it.
        if (yol.empty() || uzaklik(yol.back(), bas) > 0.000001) yol.push_back(bas);
        return {Cizgi{std::move(yol), false}};
    }
    // A split at an end would give an empty half, so the line comes back whole.
    if (s <= 0.000001 || s >= L - 0.000001) return {Cizgi{pts, false}};
    return {Cizgi{alt_yol(pts, false, 0.0, s), false}, Cizgi{alt_yol(pts, false, s, L), false}};
}

// ------------------------------------------------------------------ join

Cizgi_listesi birlestir(const std::vector<Nokta_listesi>& cizgiler, double tol) {
    if (!std::isfinite(tol)) throw DegerHatasi("Birleştirme toleransı bir sayı olmalı.");
    // A cell at least twice tol wide ensures that any end within tol lies in the cell of p or one
    // of the eight around it.
    const double hucre = std::max(2.0 * tol, 0.2);
    using Anahtar = std::pair<std::int64_t, std::int64_t>;
    // Floor, not truncation: -0.1 lies in cell -1.
    auto anahtar = [&](Nokta p) {
        return Anahtar{tamsayiya<std::int64_t>(std::floor(p.x / hucre)),
                       tamsayiya<std::int64_t>(std::floor(p.y / hucre))};
    };
    // Each line is filed twice, under its first point (0) and its last point (1), so it can be
    // joined from either end.
    std::map<Anahtar, std::vector<std::pair<std::size_t, int>>> dizin;
    for (std::size_t i = 0; i < cizgiler.size(); ++i) {
        if (cizgiler[i].empty()) continue;
        dizin[anahtar(cizgiler[i].front())].emplace_back(i, 0);
        dizin[anahtar(cizgiler[i].back())].emplace_back(i, 1);
    }
    std::vector<char> kullanildi(cizgiler.size(), 0);

    struct Aday {
        double d;
        std::size_t i;
        int uc;
    };
    auto komsu = [&](Nokta p) -> std::optional<Aday> {
        const auto [kx, ky] = anahtar(p);
        std::optional<Aday> en;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = dizin.find({kx + dx, ky + dy});
                if (it == dizin.end()) continue;
                for (const auto& [i, uc] : it->second) {
                    // The chain's own lines are already marked as used, which keeps it from
                    // joining itself here; its closing is tested at the end.
                    if (kullanildi[i]) continue;
                    const Nokta q = uc == 0 ? cizgiler[i].front() : cizgiler[i].back();
                    const double d = uzaklik(p, q);
                    if (d <= tol && (!en || d < en->d)) en = Aday{d, i, uc};
                }
            }
        return en;
    };

    Cizgi_listesi sonuc;
    for (std::size_t bas = 0; bas < cizgiler.size(); ++bas) {
        if (kullanildi[bas]) continue;
        kullanildi[bas] = 1;
        Nokta_listesi zincir = cizgiler[bas];
        if (zincir.empty()) {
            sonuc.push_back({{}, false});
            continue;
        }
        // The first pass grows the chain at its back, the reversal puts the front there for the
        // second pass, and the second reversal restores the first line's direction.
        for (int gecis = 0; gecis < 2; ++gecis) {
            while (auto k = komsu(zincir.back())) {
                kullanildi[k->i] = 1;
                Nokta_listesi ek = cizgiler[k->i];
                // A line met at its last point is turned round, so that its near end comes first.
                if (k->uc == 1) std::reverse(ek.begin(), ek.end());
                // When the ends coincide the shared point is kept once. Over a real gap both
                // points stay and the edge between them bridges it.
                zincir.insert(zincir.end(), ek.begin() + (k->d <= 0.000000001 ? 1 : 0), ek.end());
            }
            std::reverse(zincir.begin(), zincir.end());
        }
        if (zincir.size() > 2 && uzaklik(zincir.front(), zincir.back()) <= tol)
            sonuc.push_back({_temizle(zincir, true), true});
        else
            sonuc.push_back({_temizle(zincir), false});
    }
    return sonuc;
}

// ------------------------------------------------------ fillet, chamfer

std::optional<Kose> _kose(const Nokta_listesi& pts, bool kapali, std::size_t i) {
    const std::size_t n = pts.size();
    if (i >= n) return std::nullopt;
    // Adding n before subtracting 1 keeps the unsigned index from going below zero at the first
    // corner.
    if (kapali) return Kose{pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]};
    // The ends of an open line have only one edge, so they are not corners.
    if (i == 0 || i + 1 >= n) return std::nullopt;
    return Kose{pts[i - 1], pts[i], pts[i + 1]};
}

Nokta_listesi _kose_degistir(const Nokta_listesi& pts, bool, std::size_t i, const Nokta_listesi& yeni) {
    Nokta_listesi r(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(std::min(i, pts.size())));
    r.insert(r.end(), yeni.begin(), yeni.end());
    if (i + 1 < pts.size()) r.insert(r.end(), pts.begin() + static_cast<std::ptrdiff_t>(i + 1), pts.end());
    return r;
}

std::optional<std::pair<double, std::size_t>> en_yakin_kose(const Nokta_listesi& pts, bool kapali, Nokta p) {
    const std::size_t n = pts.size();
    std::size_t bas = kapali ? 0 : 1;
    // An open line offers just its inner points; with fewer than three points the range is empty,
    // and n - 1 is not computed.
    std::size_t son = kapali ? n : (n >= 3 ? n - 1 : 0);
    std::optional<std::pair<double, std::size_t>> en;
    for (std::size_t i = bas; i < son; ++i) {
        const double d = uzaklik(pts[i], p);
        if (!en || d < en->first) en = std::pair{d, i};
    }
    return en;
}

std::optional<Nokta_listesi> filet(const Nokta_listesi& pts, bool kapali, std::size_t i, double R,
                                   double hassasiyet) {
    const auto k = _kose(pts, kapali, i);
    if (!k || !(R > 0.0)) return std::nullopt;
    const Nokta b = k->b;
    Nokta u{k->a.x - b.x, k->a.y - b.y}, v{k->c.x - b.x, k->c.y - b.y};
    const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    if (lu < EPS || lv < EPS) return std::nullopt;
    u = {u.x / lu, u.y / lu};
    v = {v.x / lv, v.y / lv};
    const double cs = std::max(-1.0, std::min(1.0, u.x * v.x + u.y * v.y));
    const double aci = std::acos(cs);
    // An almost straight or folded-back corner is refused. It would make the bisector or the
    // tangent vanish in the divisions below.
    if (aci < 0.001 || aci > PI - 0.001) return std::nullopt;
    // d is the distance from the corner to where the arc touches each edge. At a right angle with
    // R = 5, d is 5 and the centre lies h = 7.07 from the corner.
    const double d = R / std::tan(aci / 2.0);
    // The touching point must lie on the edge, so too large a radius for the shorter edge gives no
    // fillet.
    if (d > lu + 1e-9 || d > lv + 1e-9) return std::nullopt;
    const Nokta t1{b.x + u.x * d, b.y + u.y * d};
    const Nokta t2{b.x + v.x * d, b.y + v.y * d};
    const Nokta bis{u.x + v.x, u.y + v.y};
    const double lb = std::hypot(bis.x, bis.y);
    const double h = R / std::sin(aci / 2.0);
    const Nokta m{b.x + bis.x / lb * h, b.y + bis.y / lb * h};
    const double a1 = std::atan2(t1.y - m.y, t1.x - m.x);
    const double a2 = std::atan2(t2.y - m.y, t2.x - m.x);
    // Brings the difference into -PI up to PI, so the arc takes the short way between the touching
    // points even when the angles jump at PI.
    const double fark = floormod(a2 - a1 + PI, 2.0 * PI) - PI;
    const double adim = R > hassasiyet ? kiris_adimi(R, hassasiyet) : std::abs(fark);
    const long n = parca_sayisi(std::abs(fark), adim, 2);
    Nokta_listesi yay;
    yay.reserve(static_cast<std::size_t>(n) + 1);
    for (long j = 0; j <= n; ++j) {
        const double th = a1 + fark * static_cast<double>(j) / static_cast<double>(n);
        yay.push_back({m.x + R * std::cos(th), m.y + R * std::sin(th)});
    }
    // The arc runs from the incoming edge to the outgoing one, in the order of the line, so it can
    // replace the corner directly.
    return _kose_degistir(pts, kapali, i, yay);
}

std::optional<Nokta_listesi> pah(const Nokta_listesi& pts, bool kapali, std::size_t i, double d) {
    const auto k = _kose(pts, kapali, i);
    if (!k || !(d > 0.0)) return std::nullopt;
    const Nokta a = k->a, b = k->b, c = k->c;
    const double lu = uzaklik(a, b), lv = uzaklik(c, b);
    // Each chamfer point must lie within its edge; a cut as long as the edge is still accepted.
    if (d > lu + 1e-9 || d > lv + 1e-9) return std::nullopt;
    // An edge too short to have a direction gives no chamfer point on it.
    if (lu < EPS || lv < EPS) return std::nullopt;
    // Both points lie d from the corner. With the corner at (0, 0), neighbours at (10, 0) and (0,
    // 10) and d = 2, they are (2, 0) and (0, 2).
    const Nokta t1{b.x + (a.x - b.x) / lu * d, b.y + (a.y - b.y) / lu * d};
    const Nokta t2{b.x + (c.x - b.x) / lv * d, b.y + (c.y - b.y) / lv * d};
    return _kose_degistir(pts, kapali, i, {t1, t2});
}

// ------------------------------------------------------------ transforms

Nokta_listesi tasi(const Nokta_listesi& pts, double dx, double dy) {
    Nokta_listesi r;
    r.reserve(pts.size());
    for (const Nokta& p : pts) r.push_back({p.x + dx, p.y + dy});
    return r;
}

Nokta_listesi dondur(const Nokta_listesi& pts, Nokta merkez, double aci_derece) {
    const double a = aci_derece * (PI / 180.0);
    const double c = std::cos(a), s = std::sin(a);
    const double mx = merkez.x, my = merkez.y;
    Nokta_listesi r;
    r.reserve(pts.size());
    for (const Nokta& p : pts)
        r.push_back({mx + (p.x - mx) * c - (p.y - my) * s, my + (p.x - mx) * s + (p.y - my) * c});
    return r;
}

Nokta_listesi olcekle(const Nokta_listesi& pts, Nokta merkez, double sx, std::optional<double> sy) {
    // A missing sy means the same factor in both directions.
    const double fy = sy.value_or(sx);
    Nokta_listesi r;
    r.reserve(pts.size());
    for (const Nokta& p : pts) r.push_back({merkez.x + (p.x - merkez.x) * sx, merkez.y + (p.y - merkez.y) * fy});
    return r;
}

Nokta_listesi aynala(const Nokta_listesi& pts, Nokta merkez, bool yatay) {
    Nokta_listesi r;
    r.reserve(pts.size());
    for (const Nokta& p : pts)
        r.push_back(yatay ? Nokta{2.0 * merkez.x - p.x, p.y} : Nokta{p.x, 2.0 * merkez.y - p.y});
    return r;
}

// ---------------------------------------------------------- shape makers

Nokta_listesi daire(Nokta merkez, double r, double hassasiyet) {
    // A radius within the tolerance has no useful chord step; the fallback gives 8 pieces, which
    // the minimum of 24 then raises.
    const double adim = r > hassasiyet ? kiris_adimi(r, hassasiyet) : PI / 4.0;
    const long n = parca_sayisi(2.0 * PI, adim, 24);
    Nokta_listesi p;
    p.reserve(static_cast<std::size_t>(n));
    // The loop stops before n, as the closed line must not repeat its first point.
    for (long i = 0; i < n; ++i) {
        const double t = (2.0 * PI * static_cast<double>(i)) / static_cast<double>(n);
        p.push_back({merkez.x + r * std::cos(t), merkez.y + r * std::sin(t)});
    }
    return p;
}

std::optional<Nokta_listesi> yay_uc_noktadan(Nokta p1, Nokta p2, Nokta p3, double hassasiyet) {
    const double ax = p1.x, ay = p1.y, bx = p2.x, by = p2.y, cx = p3.x, cy = p3.y;
    const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    // d is four times the signed area of the triangle, so points on one line have no circle.
    // Written with a negation, the test also refuses a d that is not a number.
    if (!(std::abs(d) >= 1e-9)) return std::nullopt;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double r = std::hypot(ax - ux, ay - uy);
    const double t1 = std::atan2(ay - uy, ax - ux);
    const double t2 = std::atan2(by - uy, bx - ux);
    const double t3 = std::atan2(cy - uy, cx - ux);
    auto ccw_fark = [](double a, double b) { return floormod(b - a, 2.0 * PI); };
    // Going counter-clockwise from p1, p2 must be met before p3; otherwise the arc runs clockwise.
    // For (1, 0), (0, 1), (-1, 0) the sweep is PI; with (0, -1) in the middle it is -PI.
    const bool ccw = ccw_fark(t1, t2) <= ccw_fark(t1, t3);
    const double tarama = ccw ? ccw_fark(t1, t3) : -ccw_fark(t3, t1);
    const double adim = r > hassasiyet ? kiris_adimi(r, hassasiyet) : 0.2;
    const long n = parca_sayisi(std::abs(tarama), adim, 4);
    Nokta_listesi p;
    p.reserve(static_cast<std::size_t>(n) + 1);
    for (long i = 0; i <= n; ++i) {
        const double t = t1 + (tarama * static_cast<double>(i)) / static_cast<double>(n);
        p.push_back({ux + r * std::cos(t), uy + r * std::sin(t)});
    }
    return p;
}

// The direction follows from the two corners: lower left to upper right gives counter-clockwise,
// upper left to lower right gives clockwise.
Nokta_listesi dikdortgen(Nokta p1, Nokta p2) { return {{p1.x, p1.y}, {p2.x, p1.y}, {p2.x, p2.y}, {p1.x, p2.y}}; }

Nokta_listesi cokgen(Nokta merkez, double r, long kenar_sayisi, double baslangic_acisi) {
    if (kenar_sayisi > 1000000) throw DegerHatasi("Çokgenin kenar sayısı çok büyük.");
    Nokta_listesi p;
    // A side count of zero or less gives an empty list.
    for (long i = 0; i < kenar_sayisi; ++i) {
        const double derece =
            baslangic_acisi + (360.0 * static_cast<double>(i)) / static_cast<double>(kenar_sayisi);
        const double t = derece * (PI / 180.0);
        p.push_back({merkez.x + r * std::cos(t), merkez.y + r * std::sin(t)});
    }
    return p;
}

// --------------------------------------------------------- view-fit box

Kutu odak_kutusu(const std::vector<Nokta_listesi>& cizgiler, double pay, double esik) {
    std::vector<const Nokta_listesi*> l;
    l.reserve(cizgiler.size());
    // Only pointers are gathered, so the point lists are not copied; they stay valid because the
    // caller's vector outlives the call.
    for (const auto& c : cizgiler) l.push_back(&c);
    return odak_kutusu_yerinde(l, pay, esik);
}

Kutu odak_kutusu_yerinde(const std::vector<const Nokta_listesi*>& cizgiler, double pay, double esik) {
    std::vector<Kutu> kutular;
    for (const Nokta_listesi* c : cizgiler)
        if (c && !c->empty()) kutular.push_back(tek_kutu(*c));
    if (kutular.empty()) return {0.0, 0.0, 0.0, 0.0};
    // The box of every point: the union of the lists' boxes.
    auto hepsi = [&] {
        Kutu m = kutular[0];
        for (const Kutu& k : kutular) {
            m[0] = std::min(m[0], k[0]);
            m[1] = std::min(m[1], k[1]);
            m[2] = std::max(m[2], k[2]);
            m[3] = std::max(m[3], k[3]);
        }
        return m;
    };
    // An item's size is the longer side of its box, so a long flat line counts as large.
    auto boy = [](const Kutu& k) { return std::max(k[2] - k[0], k[3] - k[1]); };
    double en = 0.0;
    for (const Kutu& k : kutular) en = std::max(en, boy(k));
    // With single points only there are no sizes to compare.
    if (en == 0.0) return hepsi();
    // Items of at least this size make up the main box: with a largest size of 100 and esik = 0.1,
    // all from 10 up.
    const double sinir = esik * en;
    std::optional<Kutu> ana;
    for (const Kutu& k : kutular) {
        if (!(boy(k) >= sinir)) continue;
        if (!ana) {
            ana = k;
            continue;
        }
        (*ana)[0] = std::min((*ana)[0], k[0]);
        (*ana)[1] = std::min((*ana)[1], k[1]);
        (*ana)[2] = std::max((*ana)[2], k[2]);
        (*ana)[3] = std::max((*ana)[3], k[3]);
    }
    // A threshold above 1 leaves no main item: the box of everything.
    if (!ana) return hepsi();
    Kutu m = *ana;
    // The margin is a share of the main box and is fixed before the loop. The small addition keeps
    // touching items inside the margin when a side or pay is zero.
    const double dx = (m[2] - m[0]) * pay + 0.000001;
    const double dy = (m[3] - m[1]) * pay + 0.000001;
    for (const Kutu& k : kutular) {
        if (boy(k) >= sinir) continue;
        // A small item joins only if it reaches into the margin. With a main box of 0 to 100 and
        // pay = 0.05, one starting at x = 104 is taken and one at 106 is not. m grows with each
        // item taken, so the order of the list can matter for later ones.
        if (k[2] >= m[0] - dx && k[0] <= m[2] + dx && k[3] >= m[1] - dy && k[1] <= m[3] + dy) {
            m[0] = std::min(m[0], k[0]);
            m[1] = std::min(m[1], k[1]);
            m[2] = std::max(m[2], k[2]);
            m[3] = std::max(m[3], k[3]);
        }
    }
    return m;
}

}  // namespace velmorak::cizim_geo
