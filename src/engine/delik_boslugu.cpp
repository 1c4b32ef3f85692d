/*
 * Works out where a part's holes leave room once their contours cross, nest or touch. Holes and
 * joined holes are boxed and swept into groups, a union per group shows whether area is shared,
 * and only groups that share area go on to the difference of holes and widened contours. The
 * resulting tree is then flattened into oriented paths. The flags and the lists are filled side by
 * side, so a group can have its contours recorded without getting any room computed. Clipper's
 * exceptions leave as DegerHatasi.
 */
#include "engine/delik_boslugu.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/errors.h"

namespace velmorak {

namespace {

// Has to be asked before kutusu, which reads the first point of the path without checking that
// there is one.
bool alanli(const TamYol& y) { return y.size() >= 3 && ClipperLib::Area(y) != 0.0; }

TamYol yonlu(TamYol y, bool ccw) {
    if (ClipperLib::Orientation(y) != ccw) std::reverse(y.begin(), y.end());
    return y;
}

struct Kutu4 {
    Tam x0, y0, x1, y1;
};

Kutu4 kutusu(const TamYol& y) {
    Kutu4 k{y[0].X, y[0].Y, y[0].X, y[0].Y};
    for (const TamNokta& p : y) {
        k.x0 = std::min(k.x0, p.X);
        k.y0 = std::min(k.y0, p.Y);
        k.x1 = std::max(k.x1, p.X);
        k.y1 = std::max(k.y1, p.Y);
    }
    return k;
}

// Root lookup of a union-find forest: a root is an index that is its own entry. Each step also
// points the visited entry at its grandparent, which keeps later lookups short.
std::size_t kok(std::vector<std::size_t>& ust, std::size_t i) {
    while (ust[i] != i) i = ust[i] = ust[ust[i]];
    return i;
}

// Outer paths counter-clockwise, each followed by its holes clockwise; the
// outer paths inside those holes come as groups of their own.
void gruplara_dok(const ClipperLib::PolyNode& dugum, TamYollar& sonuc) {
    for (const ClipperLib::PolyNode* d : dugum.Childs) {
        if (d->IsOpen() || d->IsHole()) continue;
        // A contour without area is dropped together with everything nested below it, because the
        // recursion is not reached.
        if (!alanli(d->Contour)) continue;
        sonuc.push_back(yonlu(d->Contour, true));
        for (const ClipperLib::PolyNode* h : d->Childs)
            if (alanli(h->Contour)) sonuc.push_back(yonlu(h->Contour, false));
        // Levels of a PolyTree alternate between outer paths and holes, so the children of h are
        // outer paths again.
        for (const ClipperLib::PolyNode* h : d->Childs) gruplara_dok(*h, sonuc);
    }
}

}  // namespace

double serit_siniri(const TamYol& dis) {
    if (dis.empty()) return 0.0;
    const Kutu4 k = kutusu(dis);
    // A box of 300 by 200 units gives 500.
    return static_cast<double>(k.x1 - k.x0) + static_cast<double>(k.y1 - k.y0);
}

TamYollar kesim_seritleri(const TamYollar& cizgiler, double yari, double yay_toleransi) {
    TamYollar sonuc;
    if (cizgiler.empty()) return sonuc;
    // Tested before the max below, which would turn a NaN into 1 without a word and let an
    // infinite width through.
    if (!std::isfinite(yari)) throw DegerHatasi("Kesim çizgisinin genişliği bir sayı değil.");
    yari = std::max(1.0, yari);
    try {
        // The arcs' steps stay bounded at any width: at most about 70 per
        // corner, a thousandth of the width off the true round.
        ClipperLib::ClipperOffset co(2.0, std::max({1.0, yay_toleransi, yari * 1e-3}));
        // etClosedLine widens the contour to both sides, which leaves a ring; a polygon offset
        // would fill the opening.
        co.AddPaths(cizgiler, ClipperLib::jtRound, ClipperLib::etClosedLine);
        co.Execute(sonuc, yari);
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
    return sonuc;
}

TamYollar cikarilan_delikler(const TamYollar& once, const TamYollar& sonra) {
    TamYollar sonuc;
    // j points at the next survivor. With holes A, B, C before and A, C after, B fails to match C
    // and is the one returned. The walk relies on both lists having the same order.
    std::size_t j = 0;
    for (const TamYol& h : once) {
        if (j < sonra.size() && sonra[j] == h)
            ++j;
        else
            sonuc.push_back(h);
    }
    return sonuc;
}

DelikBoslugu delik_boslugu(const TamYollar& delikler, const TamYollar& katilan, double pay, double yay_toleransi) {
    DelikBoslugu s;
    const std::size_t n = delikler.size(), m = n + katilan.size();
    s.ortusen.assign(n, 0);
    s.kesilen.assign(n, 0);
    if (m < 2 || delikler.empty()) return s;
    auto yol = [&](std::size_t i) -> const TamYol& { return i < n ? delikler[i] : katilan[i - n]; };

    // Holes whose boxes meet, in groups (a sweep along x).
    std::vector<std::size_t> sira;
    std::vector<Kutu4> kutular(m);
    for (std::size_t i = 0; i < m; ++i) {
        // Holes without area never enter the sweep; their flags stay 0 and their indices keep
        // their meaning.
        if (!alanli(yol(i))) continue;
        kutular[i] = kutusu(yol(i));
        sira.push_back(i);
    }
    std::sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) {
        return kutular[a].x0 < kutular[b].x0 || (kutular[a].x0 == kutular[b].x0 && a < b);
    });
    std::vector<std::size_t> ust(m);
    std::iota(ust.begin(), ust.end(), std::size_t{0});
    std::vector<std::size_t> acik;
    for (std::size_t i : sira) {
        const Kutu4& b = kutular[i];
        // The order by left edge makes this final: a box that ends left of b also ends left of
        // every later one. The strict test keeps boxes that only touch.
        std::erase_if(acik, [&](std::size_t a) { return kutular[a].x1 < b.x0; });
        for (std::size_t a : acik)
            if (kutular[a].y0 <= b.y1 && b.y0 <= kutular[a].y1) ust[kok(ust, a)] = kok(ust, i);
        acik.push_back(i);
    }
    std::vector<std::vector<std::size_t>> gruplar(m);
    for (std::size_t i : sira) gruplar[kok(ust, i)].push_back(i);

    try {
        for (std::vector<std::size_t>& g : gruplar) {
            if (g.size() < 2) continue;
            // Sorted, the front is the lowest index, so the test below sees whether the group has
            // a hole of the part itself. It also keeps the output in input order.
            std::sort(g.begin(), g.end());
            if (g.front() >= n) continue;  // joined holes alone: no free room
            // Whether the group's holes share area: the union is smaller
            // than the sum (by more than a square unit of rounding).
            double toplam = 0.0;
            TamYollar hepsi;
            for (std::size_t i : g) {
                toplam += std::fabs(ClipperLib::Area(yol(i)));
                // All turned the same way, so that under the non-zero rule overlapping paths add
                // up and do not cancel.
                hepsi.push_back(yonlu(yol(i), true));
            }
            TamYollar birlesim;
            {
                ClipperLib::Clipper c;
                c.AddPaths(hepsi, ClipperLib::ptSubject, true);
                c.Execute(ClipperLib::ctUnion, birlesim, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            }
            double alan = 0.0;
            std::size_t dislar = 0;
            for (const TamYol& y : birlesim) {
                // Holes of the union count negative, which makes the sum its net area. Two 100 x
                // 100 squares overlapping by 10 x 100 have a sum of 20000 and a union of 19000:
                // 1000 units are shared.
                alan += ClipperLib::Area(y);
                dislar += ClipperLib::Orientation(y);
            }
            // Holes that only touch make one opening, their shared stretch
            // cut in it: their room is each hole shrunk, as before, but the
            // check is to see the stretch.
            if (dislar >= g.size() && !(toplam - alan > 1.0)) continue;
            for (std::size_t i : g) {
                s.kesimler.push_back(yol(i));
                if (i < n) s.kesilen[i] = 1;
            }
            // Reached without shared area by groups that merely touch: their contours are recorded
            // above, their room is left to the caller.
            if (!(toplam - alan > 1.0)) continue;

            TamYollar serbest;
            for (std::size_t k = 0; k < g.size(); ++k) {
                // Joined holes give no room of their own, yet their bands are still cut out, as
                // hepsi holds the whole group. hepsi[k] belongs to g[k].
                if (g[k] < n) {
                    s.ortusen[g[k]] = 1;
                    serbest.push_back(hepsi[k]);
                }
            }
            const TamYollar seritler = pay > 0 ? kesim_seritleri(hepsi, pay, yay_toleransi) : TamYollar{};
            ClipperLib::Clipper c;
            c.AddPaths(serbest, ClipperLib::ptSubject, true);
            if (!seritler.empty()) c.AddPaths(seritler, ClipperLib::ptClip, true);
            ClipperLib::PolyTree agac;
            // A tree and not a flat list, because gruplara_dok needs to know which hole lies in
            // which outer path.
            c.Execute(ClipperLib::ctDifference, agac, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            gruplara_dok(agac, s.parcalar);
        }
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
    return s;
}

}  // namespace velmorak
