// Contours drawn twice and contours going round themselves again, told by
// distance: a grid over one outline's edges answers whether a point lies
// within the tolerance of it.
#include "parts/iki_kez_cizilen.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "core/dil.h"
#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/cizim_onarim.h"

namespace velmorak {

namespace {

// Distances are compared with this much more than the tolerance: the
// rounding of the points, far below any drawing's, and beside it a share
// of the outline's size for the cubic pieces curves are read through
// (about 1.4e-7 of a radius off the true arc).
constexpr double YUVARLAMA_PAYI = 1e-4;  // mm
constexpr double EGRI_PAYI_ORANI = 2e-7;

// At most this many points along one edge are asked besides its corners.
constexpr std::size_t KENAR_ORNEGI = 8;

// The curve an edge was flattened from: a circular arc through its ends of
// radius `r`, standing off to one side (+1 left of the edge's way, -1
// right; 0 a straight edge). An edge is a chord of a curve where the
// outline turns the same way at both its ends, the circle through them
// standing off the chord by no more than the flattening's deviation: a
// corner of a rectangle or of a coarse polygon turns far more.
// A distance as findings give it: two decimals, trailing zeros dropped.
std::string bicimli_mm(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The length of (x, y): the square root of the squares, at a tenth of
// hypot's cost; hypot where the squares pass the range.
inline double boy(double x, double y) {
    const double r = std::sqrt(x * x + y * y);
    return r < 1e150 ? r : std::hypot(x, y);
}

// Work counted in a local (kept in a register in the hot loops), handed
// back to the caller's count on every way out.
struct Geri_yaz {
    std::size_t& hedef;
    const std::size_t& is;
    ~Geri_yaz() { hedef = is; }
};

struct Yay {
    double r = 0;
    int yan = 0;
};
double donus(const Nokta& a, const Nokta& b, const Nokta& c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}
// The curvature (1/radius) of the circle through three points, signed as
// the turn. `ab`: the length from a to b; `bc` gets the one from b to c,
// the next corner's first.
double egrilik(const Nokta& a, const Nokta& b, const Nokta& c, double ab, double& bc) {
    bc = boy(c.x - b.x, c.y - b.y);
    const double ca = boy(a.x - c.x, a.y - c.y);
    const double pay = ab * bc * ca;
    return pay > 0 ? 2 * donus(a, b, c) / pay : 0.0;
}
constexpr double DUZ_SEHIM = 1e-6;  // mm
// An open path's first and last edges have no neighbour on one side: they
// are taken as straight.
void yaylar(const Nokta* p, std::size_t n, std::vector<Yay>& y, bool acik = false) {
    y.assign(n, Yay{});
    if (n < 4) return;
    const std::size_t i0 = acik ? 1 : 0;
    // the turn at an edge's far end is the next edge's at its near end, and
    // each edge's length is measured once
    const Nokta& o = p[(i0 + n - 1) % n];
    double kenar = 0;
    double k2 = egrilik(o, p[i0], p[(i0 + 1) % n], boy(p[i0].x - o.x, p[i0].y - o.y), kenar);
    for (std::size_t i = i0; i + (acik ? 2 : 0) < n; ++i) {
        const Nokta& a = p[i];
        const Nokta& b = p[(i + 1) % n];
        const double k1 = k2, ab = kenar;
        k2 = egrilik(a, b, p[(i + 2) % n], ab, kenar);
        if (!(k1 * k2 > 0)) continue;
        const double r = 2 / std::abs(k1 + k2), c = ab / 2;
        // An edge whose curve stands off it by less than DUZ_SEHIM is taken
        // as straight: noise in the last digits of a straight edge's points
        // reads as a turn, and the circle of a radius of 1e17 mm would put
        // points metres away within the tolerance.
        const double sehim = c * c / (r + std::sqrt(std::max(0.0, r * r - c * c)));
        if (!(r > c) || !(sehim <= EGRI_HASSASIYETI) || !(sehim >= DUZ_SEHIM)) continue;
        // Turning left, the circle's centre lies left: the curve stands off
        // to the right.
        y[i] = {r, k1 > 0 ? -1 : 1};
    }
}

// What the points along one edge share: its way, its length and, on an
// arc, the distance from the centre to the chord.
struct Kenar_yolu {
    double ux, uy, L, kok, rr, yan;  // rr: the radius squared; yan as a number
    bool egri;                        // an arc of some length: its points stand off the chord
};
Kenar_yolu kenar_yolu(const Nokta& a, const Nokta& b, const Yay& y) {
    const double ux = b.x - a.x, uy = b.y - a.y, L = boy(ux, uy), c = L / 2, rr = y.r * y.r;
    return {ux, uy, L, y.yan == 0 ? 0.0 : std::sqrt(rr - c * c), rr, static_cast<double>(y.yan), L > 0 && y.yan != 0};
}

// A point of the edge from a at t, on the curve it was flattened from: off
// the chord by how far the arc stands off it at (t - 0.5) L from its middle.
Nokta egri_noktasi(const Nokta& a, const Kenar_yolu& e, double t) {
    // (of a straight edge or one of no length, nothing: +0)
    const double x = (t - 0.5) * e.L;
    const double h = e.egri ? e.yan * (std::sqrt(e.rr - x * x) - e.kok) / e.L : 0.0;
    return {a.x + t * e.ux - h * e.uy, a.y + t * e.uy + h * e.ux};
}
Nokta egri_noktasi(const Nokta& a, const Nokta& b, const Yay& y, double t) {
    return egri_noktasi(a, kenar_yolu(a, b, y), t);
}

// A closed outline's edges (or an open path's) in the cells of a grid over its box widened by
// the tolerance and the flattening's deviation, each edge in every cell its
// widened box covers: the cell of a point lists every edge within the
// tolerance of it. Points are taken about the box's low corner. Distances
// are to the curves the edges were flattened from.
class Kenar_izgarasi {
public:
    // False where the outline is not finite or the listing would pass the
    // work left (counted on `is`). `yay`: the outline's curves where the
    // caller has them already (yaylar of the same points and `acik`).
    bool kur(const Nokta* p, std::size_t n, double pay, std::size_t& is_toplam, std::size_t sinir, bool acik = false,
             const std::vector<Yay>* yay = nullptr) {
        std::size_t is = is_toplam;
        const Geri_yaz geri{is_toplam, is};
        p_ = p, n_ = n, pay_ = pay;
        const std::size_t m = acik ? n - 1 : n;  // edges
        if (yay) {
            yp_ = yay->data();
        } else {
            yaylar(p, n, yay_, acik);
            yp_ = yay_.data();
        }
        is += n;
        const double kenar_payi = pay + EGRI_HASSASIYETI;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, uzunluk = 0;
        for (std::size_t i = 0; i < n; ++i) {
            x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y), x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
            const Nokta& q = p[i + 1 == n ? 0 : i + 1];
            if (i < m) uzunluk += std::abs(q.x - p[i].x) + std::abs(q.y - p[i].y);
        }
        if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0) || !std::isfinite(uzunluk)) return false;
        ox_ = x0 - kenar_payi, oy_ = y0 - kenar_payi, w_ = x1 - x0 + 2 * kenar_payi, h_ = y1 - y0 + 2 * kenar_payi;
        olcu_payi_ = YUVARLAMA_PAYI + EGRI_PAYI_ORANI * std::max(x1 - x0, y1 - y0);
        yakin_payi_ = pay_ + olcu_payi_;
        const double N = static_cast<double>(n);
        hucre_ = std::max({uzunluk / N, std::sqrt(w_ * h_ / (4.0 * N)), w_ / 1024.0, h_ / 1024.0, 2 * kenar_payi});
        gx_ = static_cast<std::size_t>(std::min(1024.0, std::floor(w_ / hucre_) + 1));
        gy_ = static_cast<std::size_t>(std::min(1024.0, std::floor(h_ / hucre_) + 1));
        gxd_ = static_cast<double>(gx_), gyd_ = static_cast<double>(gy_);
        bas_.assign(gx_ * gy_ + 1, 0);
        is += gx_ * gy_;
        if (is > sinir) return false;
        // each edge's cells found once for the count and the listing
        aralik_.resize(m);
        for (std::size_t i = 0; i < m; ++i) {
            aralik_[i] = aralik(i, kenar_payi);
            if (!hucreleri(aralik_[i], is, sinir, [&](std::size_t c) { ++bas_[c + 1]; })) return false;
        }
        for (std::size_t c = 1; c < bas_.size(); ++c) bas_[c] += bas_[c - 1];
        dolu_.assign(bas_.begin(), bas_.end() - 1);
        std::vector<std::uint32_t>& dolu = dolu_;
        kenar_.resize(bas_.back());
        for (std::size_t i = 0; i < m; ++i)
            hucreleri(aralik_[i], is, SIZE_MAX,
                      [&](std::size_t c) { kenar_[dolu[c]++] = static_cast<std::uint32_t>(i); });
        // What a distance to an edge needs of the edge alone, reckoned once
        // here as kenara_uzaklik did for every point: a chord's length, an
        // arc's centre and the turn from its centre to its ends.
        goreli_.resize(n + 1);
        for (std::size_t i = 0; i < n; ++i) goreli_[i] = {p[i].x - ox_, p[i].y - oy_};
        goreli_[n] = goreli_[0];
        olcu_.resize(m);
        for (std::size_t i = 0; i < m; ++i) {
            const double ax = goreli_[i].x, ay = goreli_[i].y, bx = goreli_[i + 1].x, by = goreli_[i + 1].y;
            const double ux = bx - ax, uy = by - ay, L2 = ux * ux + uy * uy;
            Olcu& o = olcu_[i];
            if (yp_[i].yan == 0) {
                o = {std::sqrt(L2), 0, 0};
            } else {
                const double L = std::sqrt(L2), r = yp_[i].r, mm = std::sqrt(r * r - L2 / 4);
                const double mx = (ax + bx) / 2 + yp_[i].yan * mm * uy / L, my = (ay + by) / 2 - yp_[i].yan * mm * ux / L;
                o = {mx, my, (ax - mx) * (by - my) - (ay - my) * (bx - mx)};
            }
        }
        return true;
    }

    // Is the point within the tolerance of an edge's curve? Adds the edges
    // asked.
    bool yakin(Nokta q, std::size_t& is) const {
        const double x = q.x - ox_, y = q.y - oy_;
        if (!(x >= 0 && x <= w_ && y >= 0 && y <= h_)) return false;
        const std::size_t c = sira_icinde(y, gy_, gyd_) * gx_ + sira_icinde(x, gx_, gxd_);
        const double d = yakin_payi_;
        int yan = 0;
        const std::uint32_t ilk = bas_[c], son = bas_[c + 1];
        for (std::uint32_t u = ilk; u < son; ++u)
            if (kenara_uzaklik(kenar_[u], x, y, yan) <= d) {
                is += u - ilk + 1;
                return true;
            }
        is += son - ilk;
        return false;
    }

    // The distance from the point to the nearest edge's curve, where one
    // lies within the grid's tolerance of it; infinity where none does.
    // `yan`: the side of that curve it lies on (+1 left of the outline's
    // way, -1 right; 0 nearest a corner).
    double uzaklik(Nokta q, std::size_t& is, int& yan) const {
        const double x = q.x - ox_, y = q.y - oy_;
        yan = 0;
        if (!(x >= 0 && x <= w_ && y >= 0 && y <= h_)) return INFINITY;
        const std::size_t c = sira_icinde(y, gy_, gyd_) * gx_ + sira_icinde(x, gx_, gxd_);
        double en = INFINITY;
        for (std::uint32_t u = bas_[c]; u < bas_[c + 1]; ++u) {
            ++is;
            int y_ = 0;
            const double d = kenara_uzaklik(kenar_[u], x, y, y_);
            if (d < en) en = d, yan = y_;
        }
        return en;
    }

private:
    // The distance from (x, y), taken from the grid's origin, to edge i's
    // curve: across a straight edge or to an arc where the point lies
    // beside it, else to its nearer end. `yan` as for uzaklik.
    double kenara_uzaklik(std::size_t i, double x, double y, int& yan) const {
        const double ax = goreli_[i].x, ay = goreli_[i].y, bx = goreli_[i + 1].x, by = goreli_[i + 1].y;
        const Olcu& o = olcu_[i];
        if (yp_[i].yan == 0) {
            const double ux = bx - ax, uy = by - ay, L2 = ux * ux + uy * uy;
            const double t = L2 > 0 ? ((x - ax) * ux + (y - ay) * uy) / L2 : 0.0;
            if (t > 0 && t < 1) {
                const double h = (uy * (ax - x) + ux * (y - ay)) / o.a;
                yan = h > 0 ? 1 : h < 0 ? -1 : 0;
                return std::abs(h);
            }
        } else {
            // To the arc, where the point lies in its wedge from the
            // centre (on the side it turns to): its distance from the
            // centre less the radius.
            const double r = yp_[i].r, mx = o.a, my = o.b, ab = o.c;
            const double ka = (ax - mx) * (y - my) - (ay - my) * (x - mx);
            if (ka * ab >= 0 && ((x - mx) * (by - my) - (y - my) * (bx - mx)) * ab >= 0) {
                // nearer the centre than the radius: on the centre's
                // side, away from the side the curve stands off to
                const double h = boy(x - mx, y - my) - r;
                yan = h < 0 ? -yp_[i].yan : h > 0 ? yp_[i].yan : 0;
                return std::abs(h);
            }
        }
        yan = 0;
        return std::min(boy(x - ax, y - ay), boy(x - bx, y - by));
    }

    // sira of a coordinate within the grid's span (0 .. w_ or h_): its
    // quotient is not below zero and not a NaN; nd: n as a number
    std::size_t sira_icinde(double v, std::size_t n, double nd) const {
        const double k = v / hucre_;
        return k < nd ? static_cast<std::size_t>(static_cast<std::int64_t>(k)) : n - 1;
    }
    std::size_t sira(double v, std::size_t n) const {
        const double k = v / hucre_;
        // within the grid the floor of a number not below zero is its
        // truncation, and the clamp changes nothing (the grid's sides, at
        // most 1024 cells, are exact as signed numbers)
        const double nd = static_cast<double>(static_cast<std::int64_t>(n));
        if (k >= 0 && k < nd) return static_cast<std::size_t>(static_cast<std::int64_t>(k));
        if (k < 0) return 0;
        if (k >= nd) return n - 1;
        return static_cast<std::size_t>(std::clamp(std::floor(k), 0.0, static_cast<double>(n - 1)));
    }
    // The columns and rows of the cells edge i's box widened by `pay`
    // covers (the grid's sides are at most 1024 cells).
    struct Aralik {
        std::uint16_t c0, c1, r0, r1;
    };
    Aralik aralik(std::size_t i, double pay) const {
        const Nokta& a = p_[i];
        const Nokta& b = p_[i + 1 == n_ ? 0 : i + 1];
        return {static_cast<std::uint16_t>(sira(std::min(a.x, b.x) - ox_ - pay, gx_)),
                static_cast<std::uint16_t>(sira(std::max(a.x, b.x) - ox_ + pay, gx_)),
                static_cast<std::uint16_t>(sira(std::min(a.y, b.y) - oy_ - pay, gy_)),
                static_cast<std::uint16_t>(sira(std::max(a.y, b.y) - oy_ + pay, gy_))};
    }
    template <class F>
    bool hucreleri(const Aralik& k, std::size_t& is, std::size_t sinir, F&& ziyaret) const {
        const std::size_t c0 = k.c0, c1 = k.c1, r0 = k.r0, r1 = k.r1;
        is += (c1 - c0 + 1) * (r1 - r0 + 1);
        if (is > sinir) return false;
        for (std::size_t r = r0; r <= r1; ++r)
            for (std::size_t c = c0; c <= c1; ++c) ziyaret(r * gx_ + c);
        return true;
    }

    const Nokta* p_ = nullptr;
    std::size_t n_ = 0;
    double pay_ = 0, olcu_payi_ = 0, yakin_payi_ = 0, ox_ = 0, oy_ = 0, w_ = 0, h_ = 0, hucre_ = 1;
    std::size_t gx_ = 1, gy_ = 1;
    double gxd_ = 1, gyd_ = 1;
    std::vector<Yay> yay_;
    const Yay* yp_ = nullptr;  // yay_, or the caller's
    // a straight edge's length (a); an arc's centre (a, b) and the cross
    // product of its ends about it (c)
    struct Olcu {
        double a, b, c;
    };
    std::vector<Olcu> olcu_;
    std::vector<Nokta> goreli_;
    std::vector<Aralik> aralik_;  // the points about (ox_, oy_), the first again at the end
    std::vector<std::uint32_t> bas_, kenar_, dolu_;

public:
    // A grid kept for the next outline of its thread lets go of what a
    // large one took.
    void buyukse_birak() {
        if (bas_.capacity() + kenar_.capacity() + dolu_.capacity() + yay_.capacity() + olcu_.capacity() + goreli_.capacity() +
                aralik_.capacity() >
            (1u << 20))
            *this = Kenar_izgarasi{};
    }
};

// Every corner of a[0 .. na) and up to KENAR_ORNEGI points along each of
// its edges' curves (about one a tolerance apart) near the grid's outline?
// `yay`: a's curves (yaylar), where the caller has them.
std::optional<bool> hep_yakin(const Nokta* a, std::size_t na, const Kenar_izgarasi& z, double pay,
                              std::size_t& is_toplam, std::size_t sinir, bool acik = false,
                              const std::vector<Yay>* hazir = nullptr) {
    thread_local std::vector<Yay> kendi;
    if (!hazir) {
        yaylar(a, na, kendi, acik);
        hazir = &kendi;
    }
    const std::vector<Yay>& yay = *hazir;
    std::size_t is = is_toplam + na;
    const Geri_yaz geri{is_toplam, is};
    if (acik && !z.yakin(a[na - 1], is)) return false;
    for (std::size_t i = 0; i + (acik ? 1 : 0) < na; ++i) {
        const Nokta& p = a[i];
        const Kenar_yolu e = kenar_yolu(p, a[i + 1 == na ? 0 : i + 1], yay[i]);
        const double L = e.L;
        // past KENAR_ORNEGI - 1 tolerances the clamp takes KENAR_ORNEGI
        // whatever the ceiling
        const double q = L / pay;
        const std::size_t k = !std::isfinite(L)                        ? 1
                              : q > static_cast<double>(KENAR_ORNEGI - 1) ? KENAR_ORNEGI
                                                                          : std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(q)), 1, KENAR_ORNEGI);
        // j and k at most KENAR_ORNEGI: exact as signed numbers, converted
        // the cheaper way
        const double kd = static_cast<double>(static_cast<std::int64_t>(k));
        for (std::size_t j = 0; j < k; ++j)
            if (!z.yakin(egri_noktasi(p, e, static_cast<double>(static_cast<std::int64_t>(j)) / kd), is)) return false;
        if (is > sinir) return std::nullopt;
    }
    return true;
}

// Does every point of the closed outline a[0 .. na) lie within `pay` of
// the closed outline b[0 .. nb)? None past the work left.
// `ya`, `yb`: the two outlines' curves (yaylar).
std::optional<bool> hep_yakin(const Nokta* a, std::size_t na, const Nokta* b, std::size_t nb, double pay,
                              std::size_t& is, std::size_t sinir, bool acik, const std::vector<Yay>& ya,
                              const std::vector<Yay>& yb) {
    if (na == 0 || nb == 0 || (acik && (na < 2 || nb < 2))) return false;
    // Each thread lists its outlines in one grid: a grid's lists made
    // afresh for every pair of small contours cost more than comparing.
    thread_local Kenar_izgarasi z;
    const std::optional<bool> r =
        z.kur(b, nb, pay, is, sinir, acik, &yb) ? hep_yakin(a, na, z, pay, is, sinir, acik, &ya) : std::nullopt;
    z.buyukse_birak();
    return r;
}

// Both ways: each outline (or open path) within the tolerance of the other.
std::optional<bool> birbirine_yakin(const Nokta* a, std::size_t na, const Nokta* b, std::size_t nb, std::size_t& is,
                                    std::size_t sinir, bool acik = false, double pay = TEMEL_TOLERANS) {
    // Each outline's curves reckoned once for both ways; a copy the same to
    // the last bit (an entity drawn twice over itself) has the same.
    const bool ayni = na == nb && (na == 0 || std::memcmp(a, b, na * sizeof(Nokta)) == 0);
    thread_local std::vector<Yay> ya, yb;
    yaylar(a, na, ya, acik);
    if (!ayni) yaylar(b, nb, yb, acik);
    const std::vector<Yay>& yay_b = ayni ? ya : yb;
    const std::size_t once = is;
    const std::optional<bool> ab = hep_yakin(a, na, b, nb, pay, is, sinir, acik, ya, yay_b);
    if (!ab || !*ab) return ab;
    // Such a copy gets the same answer back from the same work done again:
    // that work is charged, and only where the budget would run out on the
    // way is the way back walked.
    const std::size_t yol = is - once;
    if (ayni && is <= sinir && yol <= sinir - is) {
        is += yol;
        return true;
    }
    return hep_yakin(b, nb, a, na, pay, is, sinir, acik, yay_b, ya);
}

double uzaklik(const Nokta& a, const Nokta& b) { return boy(a.x - b.x, a.y - b.y); }

// ---- a path going round itself again

// A contour's path goes round more than once where it comes back within
// the tolerance of its first point at corner m, the rest of the path lies
// within the tolerance of its first round and the first round of the
// rest, and the rest is about as long as whole rounds: the number of its first
// round's points, or 0. Only the first few returns are tried. An outline
// hardly larger than the tolerance lies within it of any of its pieces:
// it is left as drawn.
constexpr std::size_t DENENEN_DONUS = 4;
std::size_t ilk_tur(const Nokta_listesi& p) {
    const std::size_t n = p.size();
    if (n < 6) return 0;
    const Cizim_kutusu b = kutu(p);
    if (!(std::max(b[2] - b[0], b[3] - b[1]) > 4 * TEMEL_TOLERANS)) return 0;
    std::size_t is = 0;
    const std::size_t sinir = 64 * n + 100'000;
    std::size_t denenen = 0;
    for (std::size_t m = 3; m + 3 <= n && denenen < DENENEN_DONUS; ++m) {
        if (!(uzaklik(p[m], p[0]) <= TEMEL_TOLERANS + YUVARLAMA_PAYI)) continue;
        ++denenen;
        const std::optional<bool> ayni = birbirine_yakin(p.data() + m, n - m, p.data(), m, is, sinir);
        if (!ayni) return 0;
        if (!*ayni) continue;
        const Nokta_listesi bir(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(m));
        const Nokta_listesi geri(p.begin() + static_cast<std::ptrdiff_t>(m), p.end());
        const double tur = cevre(geri, true) / cevre(bir, true);
        if (tur >= 0.85 && std::abs(tur - std::round(tur)) <= 0.15 * std::round(tur)) return m;
    }
    return 0;
}

// ---- two contours drawn one over the other

// A box's corners in cells twice KUTU_PAYI wide (about the drawing's low
// corner): two boxes within it of each other have, in each of the four
// numbers, the same cell or the one on the near side.
struct Kutu_anahtari {
    std::array<std::int64_t, 4> h;
    bool operator==(const Kutu_anahtari&) const = default;
};
struct Kutu_anahtari_ozeti {
    std::size_t operator()(const Kutu_anahtari& k) const {
        std::uint64_t s = 0x9e3779b97f4a7c15ull;
        for (const std::int64_t v : k.h) {
            s ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (s << 6) + (s >> 2);
            s = (s ^ (s >> 31)) * 0xbf58476d1ce4e5b9ull;
        }
        return static_cast<std::size_t>(s ^ (s >> 29));
    }
};

// How far apart the boxes of two contours within the tolerance of each
// other may lie: the tolerance, and the flattening's deviation on both
// (a circle's box is that of its chords).
constexpr double KUTU_PAYI = TEMEL_TOLERANS + 2 * EGRI_HASSASIYETI + YUVARLAMA_PAYI;
bool kutular_yakin(const Cizim_kutusu& a, const Cizim_kutusu& b) {
    const double pay =
        KUTU_PAYI + EGRI_PAYI_ORANI * std::max({a[2] - a[0], a[3] - a[1], b[2] - b[0], b[3] - b[1]});
    for (std::size_t k = 0; k < 4; ++k)
        if (!(std::abs(a[k] - b[k]) <= pay)) return false;
    return true;
}

// ---- contours running close beside each other

// Two contours run close where most of the shorter lies within YAKIN of the
// other, and a good share of it (YAKIN_PAYI of its length) off it by more
// than DEGME: stretches lying on the other (a part on a frame's edge,
// strips sharing their long edges, a slot drawn on the outline) are
// touching, no copy.
constexpr double YAKIN = 0.5;         // mm
constexpr double DEGME = 1e-3;        // mm, as outlines lying one over the other
constexpr double COGU = 0.5;          // of the shorter's length
constexpr double YAKIN_PAYI = 0.25;   // of the shorter's length
constexpr std::size_t ADI_VERILEN_YAKIN = 3;

struct Yakinlik {
    double yakin = 0, aralikli = 0, en_uzak = 0;  // shares of the length; mm
    double sol = 0, sag = 0;                       // of `aralikli`, the shares left and right of the other's way
    std::optional<Nokta> yer;                      // the first point lying close, off the other
};

// How much of a[0 .. na) lies within YAKIN of the grid's outline, and off
// it; points along each edge's curve about a tenth of YAKIN apart, each
// standing for its share of the edge. None past the work left.
std::optional<Yakinlik> yakinlik(const Nokta* a, std::size_t na, const Kenar_izgarasi& z, std::size_t& is,
                                 std::size_t sinir) {
    thread_local std::vector<Yay> yay;
    yaylar(a, na, yay);
    is += na;
    Yakinlik y;
    double toplam = 0;
    for (std::size_t i = 0; i < na; ++i) {
        const Nokta& p = a[i];
        const Nokta& q = a[i + 1 == na ? 0 : i + 1];
        const double L = boy(q.x - p.x, q.y - p.y);
        if (!std::isfinite(L)) return std::nullopt;
        const std::size_t k = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(10 * L / YAKIN)), 1, 16);
        const double w = L / static_cast<double>(k);
        for (std::size_t j = 0; j < k; ++j) {
            const Nokta m = egri_noktasi(p, q, yay[i], (static_cast<double>(j) + 0.5) / static_cast<double>(k));
            int yan = 0;
            const double d = z.uzaklik(m, is, yan);
            toplam += w;
            if (!(d <= YAKIN)) continue;
            y.yakin += w;
            y.en_uzak = std::max(y.en_uzak, d);
            if (d > DEGME) {
                y.aralikli += w;
                if (yan > 0) y.sol += w;
                if (yan < 0) y.sag += w;
                if (!y.yer) y.yer = m;
            }
        }
        if (is > sinir) return std::nullopt;
    }
    if (!(toplam > 0)) return std::nullopt;
    y.yakin /= toplam, y.aralikli /= toplam, y.sol /= toplam, y.sag /= toplam;
    return y;
}

// How two contours running close lie, said with the largest distance
// between them (`y`: the shorter's measure against the longer): crossing
// (as the crossing check found, or with stretches off either side),
// nested, or side by side.
std::string yakinlik_mesaji(const Nokta_listesi& kisa, const Nokta_listesi& uzun, const Yakinlik& y, bool kesisiyor) {
    const std::string uzak = bicimli_mm(std::max(y.en_uzak, 0.01));
    // Inside the longer is left of its way where it runs round
    // counter-clockwise.
    const bool sol_ic = alan_hesapla(uzun) > 0;
    const double ic = sol_ic ? y.sol : y.sag, dis = sol_ic ? y.sag : y.sol;
    constexpr double PAY = 0.05;  // of the shorter's length
    if (kesisiyor || (ic >= PAY && dis >= PAY))
        return t_doldur("İki kapalı kontur birbirini kesiyor ve yan yana gidiyor (aralarında en çok {0} mm): "
                        "aynı kontur kaydırılarak iki kez çizilmiş olabilir",
                        {uzak});
    if (ic >= PAY || (dis < PAY && nokta_icinde_mi(_ic_nokta(kisa), uzun)))
        return t_doldur("İki kapalı kontur iç içe, aralarında en çok {0} mm: aynı kontur iki kez çizilmiş "
                        "olabilir, aralarındaki ince şerit parça olarak çıkar",
                        {uzak});
    return t_doldur("İki kapalı kontur yan yana, aralarında en çok {0} mm: aynı kontur kaydırılarak iki "
                    "kez çizilmiş olabilir",
                    {uzak});
}

// Which contours have, at one of their box's corners, the same corner of
// another contour's box in one of the 3 x 3 cells about it (`kose`: corner
// k's cell): looked for in cells three times as wide, so a few lookups
// tell a contour with nothing near. Such a neighbour lies near both.
template <class Sonlu, class Kose_f>
std::vector<char> kosesi_yakin_olanlar(std::size_t n, Sonlu&& sonlu, Kose_f&& kose) {
    auto kaba = [](std::int64_t u) { return u >= 0 ? u / 3 : -((2 - u) / 3); };  // floored
    Hucre_tablosu<3, std::uint32_t> sayilar;
    sayilar.ayir(4 * n);
    for (std::size_t i = 0; i < n; ++i)
        if (sonlu(i))
            for (std::size_t k = 0; k < 4; ++k) {
                const auto c = kose(i, k);
                ++sayilar.ekle({static_cast<std::int64_t>(k), kaba(c.u), kaba(c.v)});
            }
    std::vector<char> yakin(n, 0);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        if (!sonlu(i)) return;
        std::uint64_t say = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const auto c = kose(i, k);
            for (std::int64_t u = kaba(c.u - 1); u <= kaba(c.u + 1); ++u)
                for (std::int64_t v = kaba(c.v - 1); v <= kaba(c.v + 1); ++v)
                    if (const std::uint32_t* s = sayilar.bul({static_cast<std::int64_t>(k), u, v})) say += *s;
        }
        yakin[i] = say > 4;  // its own four corners
    }, 16 * n);
    return yakin;
}

}  // namespace

void yakin_konturlar(Analiz& an, const std::vector<Cizim_kutusu>& kutular) {
    const std::size_t n = an.konturlar.size();
    if (n < 2) return;
    assert(kutular.size() == n);
    // A contour hardly larger than YAKIN lies within it of any neighbour
    // (the dots of a pattern): only those at least four times as large are
    // compared.
    auto kutusu_sonlu = [&](std::size_t i) {
        const Cizim_kutusu& b = kutular[i];
        return an.konturlar[i]->pts.size() >= 3 && std::isfinite(b[2] - b[0]) && std::isfinite(b[3] - b[1]) &&
               std::max(b[2] - b[0], b[3] - b[1]) >= 4 * YAKIN;
    };
    // Candidates: contours of about one length (within twice of each
    // other) whose boxes have a corner within YAKIN of each other's (a copy
    // moved by its tip or by two corners of a side keeps one), and overlap
    // over half the smaller one's on both axes. Found through cells of
    // 2 YAKIN about each corner; a contour with more than ADAY candidates
    // is judged against the first of them and counted.
    constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 4> KOSELER = {
        std::pair<std::uint8_t, std::uint8_t>{0, 1}, {0, 3}, {2, 1}, {2, 3}};
    auto sira = [](double v) { return static_cast<std::int64_t>(std::clamp(std::floor(v / (2 * YAKIN)), -4e18, 4e18)); };
    struct Kose {
        std::int64_t u, v;
    };
    auto kose = [&](std::size_t i, std::size_t k) {
        return Kose{sira(kutular[i][KOSELER[k].first]), sira(kutular[i][KOSELER[k].second])};
    };
    auto ozet = [](std::size_t k, std::int64_t u, std::int64_t v) {
        std::uint64_t s = (k + 1) * 0x9e3779b97f4a7c15ull;
        for (const std::int64_t x : {u, v}) {
            s ^= static_cast<std::uint64_t>(x) + 0x9e3779b97f4a7c15ull + (s << 6) + (s >> 2);
            s = (s ^ (s >> 31)) * 0xbf58476d1ce4e5b9ull;
        }
        return s ^ (s >> 29);
    };
    // Only a contour with a corner of another's near the same corner of its
    // own is measured; a drawing with none has no near copies.
    const std::vector<char> kosesi_yakin = kosesi_yakin_olanlar(n, kutusu_sonlu, kose);
    if (std::find(kosesi_yakin.begin(), kosesi_yakin.end(), 1) == kosesi_yakin.end()) return;
    std::vector<double> cevreler(n, 0.0);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        if (kosesi_yakin[i]) cevreler[i] = cevre(an.konturlar[i]->pts, true);
    }, nokta_sayisi(an.konturlar));
    // (a contour with a near corner has a finite box of some size)
    auto sonlu = [&](std::size_t i) { return kosesi_yakin[i] && std::isfinite(cevreler[i]); };
    // Each contour's four corners in one open table (contour * 4 + corner).
    std::size_t yuva_sayisi = 16;
    while (yuva_sayisi < 8 * n) yuva_sayisi *= 2;
    constexpr std::uint64_t BOS = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::uint64_t> yuvalar(yuva_sayisi, BOS);
    for (std::size_t i = 0; i < n; ++i) {
        if (!sonlu(i)) continue;
        for (std::size_t k = 0; k < 4; ++k) {
            const Kose c = kose(i, k);
            std::size_t y = ozet(k, c.u, c.v) & (yuva_sayisi - 1);
            while (yuvalar[y] != BOS) y = (y + 1) & (yuva_sayisi - 1);
            yuvalar[y] = 4 * i + k;
        }
    }
    auto ortusur = [&](std::size_t i, std::size_t j) {
        const Cizim_kutusu &a = kutular[i], &b = kutular[j];
        if (!(std::min(cevreler[i], cevreler[j]) * 2 >= std::max(cevreler[i], cevreler[j]))) return false;
        if (std::none_of(KOSELER.begin(), KOSELER.end(), [&](const auto& k) {
                return std::abs(a[k.first] - b[k.first]) <= YAKIN && std::abs(a[k.second] - b[k.second]) <= YAKIN;
            }))
            return false;
        for (std::size_t k = 0; k < 2; ++k) {
            const double ortak = std::min(a[k + 2], b[k + 2]) - std::max(a[k], b[k]) + 2 * YAKIN;
            if (!(ortak >= 0.5 * std::min(a[k + 2] - a[k], b[k + 2] - b[k]))) return false;
        }
        return true;
    };
    // Side by side, each contour its own list; a cell holding many corners
    // is read only so far.
    constexpr std::size_t ADAY = 64;
    std::vector<std::vector<std::uint32_t>> adaylar(n);
    std::vector<char> fazla(n, 0);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        if (!sonlu(i)) return;
        std::size_t okunan = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const Kose c = kose(i, k);
            for (std::int64_t du = -1; du <= 1; ++du)
                for (std::int64_t dv = -1; dv <= 1; ++dv) {
                    for (std::size_t y = ozet(k, c.u + du, c.v + dv) & (yuva_sayisi - 1); yuvalar[y] != BOS;
                         y = (y + 1) & (yuva_sayisi - 1)) {
                        const std::size_t j = yuvalar[y] / 4, kj = yuvalar[y] % 4;
                        if (kj != k) continue;
                        const Kose cj = kose(j, kj);
                        if (cj.u != c.u + du || cj.v != c.v + dv) continue;
                        if (++okunan > 16 * ADAY) {
                            fazla[i] = 1;
                            return;
                        }
                        if (j >= i || !ortusur(i, j)) continue;
                        auto& l = adaylar[i];
                        if (std::find(l.begin(), l.end(), j) != l.end()) continue;
                        if (l.size() == ADAY) {
                            fazla[i] = 1;
                            return;
                        }
                        l.push_back(static_cast<std::uint32_t>(j));
                    }
                }
        }
    }, 4 * n);
    std::vector<std::pair<std::size_t, std::size_t>> ciftler;
    for (std::size_t i = 0; i < n; ++i)
        for (const std::uint32_t j : adaylar[i]) ciftler.emplace_back(j, i);
    // the contours some of whose pairs were left unjudged
    std::vector<char>& yarim = fazla;
    auto birakildi = [&](std::size_t c) { yarim[ciftler[c].first] = yarim[ciftler[c].second] = 1; };
    // Each pair measured both ways side by side, in blocks, the work added
    // up in the pairs' order: past the budget the pairs left are counted.
    struct Olcum {
        std::optional<Yakinlik> ab, ba;
        std::size_t is = 0;
    };
    std::vector<Olcum> olcumler(ciftler.size());
    auto olc = [&](std::size_t c) {
        Olcum& o = olcumler[c];
        const Nokta_listesi& a = an.konturlar[ciftler[c].first]->pts;
        const Nokta_listesi& b = an.konturlar[ciftler[c].second]->pts;
        const std::size_t sinir = 64 * (a.size() + b.size()) + 10'000;
        thread_local Kenar_izgarasi z;
        if (z.kur(b.data(), b.size(), YAKIN, o.is, sinir)) o.ab = yakinlik(a.data(), a.size(), z, o.is, sinir);
        if (o.ab && o.ab->yakin > COGU && z.kur(a.data(), a.size(), YAKIN, o.is, sinir))
            o.ba = yakinlik(b.data(), b.size(), z, o.is, sinir);
        z.buyukse_birak();
    };
    std::set<std::pair<const Kontur_kaydi*, const Kontur_kaydi*>> kesisen;
    for (const auto& [a, b] : an._kesisenler) {
        kesisen.emplace(a.get(), b.get());
        kesisen.emplace(b.get(), a.get());
    }
    std::size_t is = 0, daha = 0, adli = 0;
    const std::size_t butce = 64 * nokta_sayisi(an.konturlar) + 1'000'000;
    constexpr std::size_t BLOK = 4096;
    for (std::size_t c0 = 0; c0 < ciftler.size(); c0 += BLOK) {
        const std::size_t c1 = std::min(ciftler.size(), c0 + BLOK);
        if (is > butce) {
            for (std::size_t c = c0; c < c1; ++c) birakildi(c);
            continue;
        }
        std::size_t agirlik = 0;
        for (std::size_t c = c0; c < c1; ++c)
            agirlik += 32 * (an.konturlar[ciftler[c].first]->pts.size() + an.konturlar[ciftler[c].second]->pts.size());
        paralel_dongu::her_biri(c1 - c0, [&](std::size_t k) { olc(c0 + k); }, agirlik);
        for (std::size_t c = c0; c < c1; ++c) {
            Olcum& o = olcumler[c];
            if (is > butce) {
                birakildi(c);
                continue;
            }
            is += o.is;
            const auto [i, j] = ciftler[c];
            if (o.ab && o.ab->yakin > COGU && !o.ba) {
                birakildi(c);
                continue;
            }
            // the shorter's measure; of two of one length the closer
            const bool i_kisa = cevreler[i] < cevreler[j] ||
                                (cevreler[i] == cevreler[j] && o.ba && o.ba->yakin <= o.ab->yakin);
            const std::optional<Yakinlik>& y = i_kisa ? o.ab : o.ba;
            if (!o.ab || !(o.ab->yakin > COGU) || !y || !(y->yakin > COGU) || !(y->aralikli >= YAKIN_PAYI)) continue;
            if (adli >= ADI_VERILEN_YAKIN) {
                ++daha;
                continue;
            }
            ++adli;
            const Nokta_listesi& kisa = an.konturlar[i_kisa ? i : j]->pts;
            const Nokta_listesi& uzun = an.konturlar[i_kisa ? j : i]->pts;
            const bool kesisiyor = kesisen.count({an.konturlar[i].get(), an.konturlar[j].get()}) > 0;
            an.sorunlar.push_back(
                {"uyari", "Yakın kontur", yakinlik_mesaji(kisa, uzun, *y, kesisiyor), y->yer ? *y->yer : kisa.front()});
        }
    }
    if (daha > 0)
        an.sorunlar.push_back(
            {"uyari", "Yakın kontur", t_doldur("{0} kontur çifti daha birbirine çok yakın", {std::to_string(daha)})});
    const auto bakilmayan = std::count(yarim.begin(), yarim.end(), 1);
    if (bakilmayan > 0)
        an.sorunlar.push_back({"uyari", "Yakın kontur",
                               t_doldur("Kontur çok: {0} kapalı konturun başka bir kontura çok yakın olup olmadığı "
                                        "tam denetlenmedi",
                                        {std::to_string(bakilmayan)})});
}

bool ayni_cizgi(const Oge& a, const Oge& b, double pay) {
    if (a.kapali != b.kapali) return false;
    std::size_t is = 0;
    const std::optional<bool> ayni = birbirine_yakin(a.pts.data(), a.pts.size(), b.pts.data(), b.pts.size(), is,
                                                     64 * (a.pts.size() + b.pts.size()) + 1'000, !a.kapali, pay);
    return ayni && *ayni;
}

namespace {

// An item's two ends, or its box's low and high corners when closed.
std::pair<Nokta, Nokta> cift_uclari(const Oge& o) {
    if (!o.kapali) return {o.pts.front(), o.pts.back()};
    Nokta a = o.pts.front(), b = a;
    for (const Nokta& p : o.pts) {
        a.x = std::min(a.x, p.x), a.y = std::min(a.y, p.y);
        b.x = std::max(b.x, p.x), b.y = std::max(b.y, p.y);
    }
    return {a, b};
}

// Nearer than the tolerance by more than a nanometre: copies drawn just the
// tolerance apart are not within it, wherever the drawing lies.
bool yakin_uc(const Nokta& p, const Nokta& q, double t) {
    return std::abs(p.x - q.x) <= t - UZAKLIK_PAYI && std::abs(p.y - q.y) <= t - UZAKLIK_PAYI;
}

// Cells of four times the tolerance, centred on its multiples (where drawn
// coordinates mostly lie), clamped (a shared cell only costs time: the
// distances decide): a coordinate's own cell, and the one beside it where
// the coordinate lies within the tolerance of their edge. Everything within
// the tolerance of it lies in one of them.
struct Hucreler {
    std::array<std::int64_t, 2> k;
    int n;
};
Hucreler yakin_hucreler(double v, double boy) {
    // A quarter of a cell is the tolerance; a twentieth more covers the
    // rounding of the division far off.
    const double u = v / boy + 0.5, k = std::floor(u), f = u - k;
    if (f < 0.3) return {{hucre_no(k), hucre_no(k - 1)}, 2};
    if (f > 0.7) return {{hucre_no(k), hucre_no(k + 1)}, 2};
    return {{hucre_no(k), 0}, 1};
}

}  // namespace

Cift_arayici::Cift_arayici(double tol) : t_(tol > 0.0001 ? tol : 0.0001) {}  // NaN too

bool Cift_arayici::cift_mi(const OgeRef& o) {
    constexpr std::size_t HUCREDE = 8;       // candidates kept about one pair of ends
    constexpr std::size_t KARSILASTIRILAN = 8;  // compared in full for one item
    if (o->pts.empty()) return false;
    const auto [a, b] = cift_uclari(*o);
    const double boy = 4 * t_;
    const std::int64_t kapali = o->kapali ? 1 : 0;
    // An open item's ends in either order are one key: the smaller cell pair first.
    auto anahtar = [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
        if (!o->kapali && std::pair(bx, by) < std::pair(ax, ay)) std::swap(ax, bx), std::swap(ay, by);
        return Hucre_tablosu<5, Hucre>::Anahtar{kapali, ax, ay, bx, by};
    };
    const Hucreler hax = yakin_hucreler(a.x, boy), hay = yakin_hucreler(a.y, boy);
    const Hucreler hbx = yakin_hucreler(b.x, boy), hby = yakin_hucreler(b.y, boy);
    // A candidate sharing a key has an end in a cell of this item's first end.
    bool yakin_uc_var = false;
    for (int i = 0; i < hax.n && !yakin_uc_var; ++i)
        for (int j = 0; j < hay.n && !yakin_uc_var; ++j)
            yakin_uc_var = uclar_.gorulmus_olabilir({kapali, hax.k[i], hay.k[j]});
    std::vector<std::size_t>& bakilan = bakilan_;
    bakilan.clear();
    if (yakin_uc_var)
        for (int i = 0; i < hax.n; ++i)
            for (int j = 0; j < hay.n; ++j)
                for (int k = 0; k < hbx.n; ++k)
                    for (int l = 0; l < hby.n; ++l)
                        if (const Hucre* h = hucreler_.bul(anahtar(hax.k[i], hay.k[j], hbx.k[k], hby.k[l])))
                            for (std::uint32_t c = h->ilk, s = 0; s < h->sayi; c = sonraki_[c], ++s)
                                bakilan.push_back(c);
    std::sort(bakilan.begin(), bakilan.end());
    bakilan.erase(std::unique(bakilan.begin(), bakilan.end()), bakilan.end());
    std::size_t karsilastirilan = 0;
    for (const std::size_t i : bakilan) {
        const Aday& k = adaylar_[i];
        const bool uclar = yakin_uc(a, k.a, t_) && yakin_uc(b, k.b, t_);
        const bool ters = !o->kapali && yakin_uc(a, k.b, t_) && yakin_uc(b, k.a, t_);
        if (!(uclar || ters) || !(std::abs(o->uzunluk - k.uzunluk) <= t_ - UZAKLIK_PAYI)) continue;
        if (karsilastirilan++ == KARSILASTIRILAN) break;
        if (ayni_cizgi(*k.oge, *o)) return true;
    }
    Hucre& hucre = hucreler_.ekle(anahtar(hax.k[0], hay.k[0], hbx.k[0], hby.k[0]));
    if (hucre.sayi < HUCREDE) {
        // in at the head: the candidates read are sorted before use
        const auto yeni = static_cast<std::uint32_t>(adaylar_.size());
        adaylar_.push_back({o, a, b, o->uzunluk});
        sonraki_.push_back(hucre.ilk);
        hucre.ilk = yeni;
        ++hucre.sayi;
        uclar_.ekle({kapali, hax.k[0], hay.k[0]});
        uclar_.ekle({kapali, hbx.k[0], hby.k[0]});
    }
    return false;
}

namespace {

// Which contours the search for copies must list: those with another
// contour's box low corner in a cell of their own (the cells a copy's box
// corner lies in, see iki_kez_cizilen_konturlar), and those such a contour
// finds there. A contour of neither has no box within the tolerance of its
// own, nor lies near one: where a drawing has none, nothing is drawn twice
// and the search lists nothing.
template <class Sonlu>
std::vector<char> kopyasi_olabilenler(std::size_t n, Sonlu&& sonlu, const std::vector<std::array<double, 4>>& hucreler,
                                      const std::vector<std::array<double, 4>>& yanlar) {
    struct Kose {
        std::uint32_t sayi = 0;
        bool bakilir = false;  // a contour with a copy near looks here
    };
    Hucre_tablosu<2, Kose> koseler;
    using Anahtar = typename Hucre_tablosu<2, Kose>::Anahtar;
    auto anahtar = [&](std::size_t i, unsigned secim) {
        return Anahtar{static_cast<std::int64_t>(secim & 1u ? yanlar[i][0] : hucreler[i][0]),
                       static_cast<std::int64_t>(secim & 2u ? yanlar[i][1] : hucreler[i][1])};
    };
    koseler.ayir(n);
    for (std::size_t i = 0; i < n; ++i)
        if (sonlu(i)) ++koseler.ekle(anahtar(i, 0)).sayi;
    std::vector<char> yakin(n, 0);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        if (!sonlu(i)) return;
        std::uint32_t say = 0;
        for (unsigned secim = 0; secim < 4; ++secim)
            if (const Kose* k = koseler.bul(anahtar(i, secim))) say += k->sayi;
        yakin[i] = say > 1;
    }, 4 * n);
    for (std::size_t i = 0; i < n; ++i)
        if (yakin[i])
            for (unsigned secim = 0; secim < 4; ++secim)
                if (Kose* k = koseler.bul(anahtar(i, secim))) k->bakilir = true;
    std::vector<char> dizinli(n, 0);
    for (std::size_t i = 0; i < n; ++i) dizinli[i] = yakin[i] || (sonlu(i) && koseler.bul(anahtar(i, 0))->bakilir);
    return dizinli;
}

}  // namespace

void tekrar_gecen_konturlar(Analiz& an) {
    std::vector<std::size_t> tur(an.konturlar.size(), 0);
    paralel_dongu::her_biri(an.konturlar.size(), [&](std::size_t i) { tur[i] = ilk_tur(an.konturlar[i]->pts); },
                            4 * nokta_sayisi(an.konturlar));
    for (std::size_t i = 0; i < an.konturlar.size(); ++i) {
        if (tur[i] == 0) continue;
        const Kontur_kaydi& k = *an.konturlar[i];
        Nokta_listesi bir(k.pts.begin(), k.pts.begin() + static_cast<std::ptrdiff_t>(tur[i]));
        const double kac = std::round(cevre(k.pts, true) / std::max(cevre(bir, true), 1e-300));
        const Nokta yer = bir.front();
        an.konturlar[i] = std::make_shared<const Kontur_kaydi>(std::move(bir), k.uyeler, true);
        an.sorunlar.push_back({"uyari", "Tekrar çizilen kontur",
                               t_doldur("Kontur aynı yoldan {0} kez geçiyor: bir kez kesilir ve bir kez sayılır",
                                        {std::to_string(static_cast<long long>(std::max(kac, 2.0)))}),
                               yer});
    }
}

namespace {

// The search for closed contours drawn twice, one drawing's: the contours
// are judged largest first (the first drawn of equal ones), and a contour
// is deleted where it lies within the tolerance of one kept before it. So
// a chain of near copies (each within the tolerance of the next, the ends
// not) reads the same in whatever order its entities come, and no contour
// leaves that is not within the tolerance of one that stays.
class Kopya_aramasi {
public:
    explicit Kopya_aramasi(Analiz& an)
        : an_(an), n_(an.konturlar.size()), kutular_(n_), hucreler_(n_), yanlar_(n_),
          sinir_(64 * nokta_sayisi(an.konturlar) + 1'000'000) {
        paralel_dongu::her_biri(n_, [&](std::size_t i) { kutular_[i] = kutu(an_.konturlar[i]->pts); },
                                nokta_sayisi(an_.konturlar));
    }

    // Each box in cells; false where no box is finite or none lies near
    // another's, so nothing can be drawn twice.
    bool hucrelere_koy() {
        double ox = INFINITY, oy = INFINITY, olcu = 0;
        for (std::size_t i = 0; i < n_; ++i)
            if (sonlu(i)) {
                const Cizim_kutusu& b = kutular_[i];
                ox = std::min(ox, b[0]), oy = std::min(oy, b[1]), olcu = std::max({olcu, b[2] - b[0], b[3] - b[1]});
            }
        if (!std::isfinite(ox) || !std::isfinite(olcu)) return false;
        const double h = 2 * (KUTU_PAYI + EGRI_PAYI_ORANI * olcu);
        // Cells about the low corner; a drawing wider than the cells' numbers
        // reach keeps its far boxes in the last cell, still compared exactly.
        auto hucre = [&](double v, double o) {
            return std::clamp(std::floor((v - o) / h), -4e18, 4e18);
        };
        // Each box's four numbers in cells, and the cell beside each on the
        // side its number lies nearer: two boxes within the tolerance of each
        // other have, in each number, the same cell or that one.
        paralel_dongu::her_biri(n_, [&](std::size_t i) {
            if (!sonlu(i)) return;
            const Cizim_kutusu& b = kutular_[i];
            for (std::size_t k = 0; k < 4; ++k) {
                const double o = k % 2 == 0 ? ox : oy, v = (b[k] - o) / h;
                hucreler_[i][k] = hucre(b[k], o);
                yanlar_[i][k] = v - hucreler_[i][k] < 0.5 ? hucreler_[i][k] - 1 : hucreler_[i][k] + 1;
            }
        }, 4 * n_);
        dizinli_ = kopyasi_olabilenler(n_, [&](std::size_t i) { return sonlu(i); }, hucreler_, yanlar_);
        return std::find(dizinli_.begin(), dizinli_.end(), 1) != dizinli_.end();
    }

    // The order judged, largest first, and the contours that may have a
    // copy listed by their boxes' cells in it.
    void sirala() {
        std::vector<double> alanlar(n_);
        paralel_dongu::her_biri(n_, [&](std::size_t i) { alanlar[i] = std::abs(alan_hesapla(an_.konturlar[i]->pts)); },
                                nokta_sayisi(an_.konturlar));
        sira_.reserve(n_);
        for (std::size_t i = 0; i < n_; ++i)
            if (sonlu(i)) sira_.push_back(i);
        std::stable_sort(sira_.begin(), sira_.end(),
                         [&](std::size_t a, std::size_t b) { return alanlar[a] > alanlar[b]; });
        yargi_.resize(n_);
        silinen_.assign(n_, 0);
        derece_.assign(n_, SIZE_MAX);
        for (std::size_t s = 0; s < sira_.size(); ++s) derece_[sira_[s]] = s;
        for (const std::size_t i : sira_)
            if (dizinli_[i]) kutu_hucreleri_[kendi_anahtari(i)].push_back(i);
    }

    // Up to the first candidate within the tolerance, side by side, in
    // blocks in the order judged: the work is added up in that order, so
    // the contours left unjudged past the budget are those one thread
    // leaves.
    void yargila() {
        constexpr std::size_t BLOK = 4096;
        for (std::size_t s0 = 0; s0 < sira_.size(); s0 += BLOK) {
            const std::size_t s1 = std::min(sira_.size(), s0 + BLOK);
            if (is_ > sinir_) {
                bakilmayan_ += s1 - s0;
                continue;
            }
            std::size_t agirlik = 0;
            for (std::size_t s = s0; s < s1; ++s) agirlik += 16 * an_.konturlar[sira_[s]]->pts.size();
            paralel_dongu::her_biri(s1 - s0, [&](std::size_t k) { ilk_kopyayi_ara(sira_[s0 + k]); }, agirlik);
            for (std::size_t s = s0; s < s1; ++s) karar_ver(sira_[s]);
        }
    }

    // The contours deleted leave `konturlar`, their items going to
    // `silinenler`, each with a warning; and one more for those unjudged.
    void silinenleri_cikar() {
        std::vector<KonturRef> kalan;
        kalan.reserve(n_);
        for (std::size_t i = 0; i < n_; ++i) {
            if (!silinen_[i]) {
                kalan.push_back(std::move(an_.konturlar[i]));
                continue;
            }
            const Kontur_kaydi& k = *an_.konturlar[i];
            an_.silinenler.insert(an_.silinenler.end(), k.uyeler.begin(), k.uyeler.end());
            an_.sorunlar.push_back({"uyari", "Çift kontur",
                                    t("Aynı kapalı kontur iki kez çizilmiş (biri ötekinden en çok 0.05 mm uzakta) — "
                                      "küçüğü silindi"),
                                    k.pts[k.pts.size() / 2]});
        }
        an_.konturlar = std::move(kalan);
        if (bakilmayan_ > 0)
            an_.sorunlar.push_back({"uyari", "Çift kontur",
                                    t_doldur("Kontur çok: {0} kapalı konturun iki kez çizilip çizilmediği denetlenmedi",
                                             {std::to_string(bakilmayan_)})});
    }

private:
    // A contour with more candidates than this (many outlines of one box)
    // is judged later on the calling thread against those kept alone, as
    // they are kept.
    static constexpr std::size_t SEYREK = 8;
    struct Yargi {
        std::vector<std::size_t> adaylar;
        std::size_t bakilan = 0;        // candidates passed
        std::size_t is = 0;             // the work it took
        bool yakin = false;             // the last compared lies within the tolerance
        bool yarim = false;             // a comparison passed its bound
        bool sik = false;               // more candidates than SEYREK
    };

    bool sonlu(std::size_t i) const {
        const Cizim_kutusu& b = kutular_[i];
        return an_.konturlar[i]->pts.size() >= 3 && std::isfinite(b[0]) && std::isfinite(b[1]) &&
               std::isfinite(b[2]) && std::isfinite(b[3]);
    }
    Kutu_anahtari anahtar(std::size_t i, unsigned secim) const {
        Kutu_anahtari a{};
        for (std::size_t k = 0; k < 4; ++k)
            a.h[k] = static_cast<std::int64_t>((secim >> k) & 1u ? yanlar_[i][k] : hucreler_[i][k]);
        return a;
    }
    Kutu_anahtari kendi_anahtari(std::size_t i) const { return anahtar(i, 0); }

    // Each contour's candidates: those judged before it whose boxes lie
    // within the tolerance of its own, in the order judged.
    void adaylar(std::size_t i) {
        Yargi& y = yargi_[i];
        const Cizim_kutusu& b = kutular_[i];
        for (unsigned secim = 0; secim < 16 && !y.sik; ++secim) {
            const auto it = kutu_hucreleri_.find(anahtar(i, secim));
            if (it == kutu_hucreleri_.end()) continue;
            for (const std::size_t j : it->second) {
                ++y.is;
                if (derece_[j] >= derece_[i] || silinen_[j] || !kutular_yakin(b, kutular_[j])) continue;
                if (y.adaylar.size() == SEYREK) {
                    y.sik = true;
                    y.adaylar.clear();
                    break;
                }
                y.adaylar.push_back(j);
            }
        }
        std::sort(y.adaylar.begin(), y.adaylar.end(),
                  [&](std::size_t a, std::size_t c) { return derece_[a] < derece_[c]; });
    }

    // Compares contour i with its next candidate not deleted; false when
    // none is left.
    bool karsilastir(std::size_t i) {
        Yargi& y = yargi_[i];
        while (y.bakilan < y.adaylar.size() && silinen_[y.adaylar[y.bakilan]]) ++y.bakilan;
        if (y.bakilan >= y.adaylar.size()) return false;
        const std::size_t j = y.adaylar[y.bakilan++];
        const Nokta_listesi& p = an_.konturlar[i]->pts;
        const Nokta_listesi& q = an_.konturlar[j]->pts;
        std::size_t is = 0;
        const std::optional<bool> ayni =
            birbirine_yakin(p.data(), p.size(), q.data(), q.size(), is, 64 * (p.size() + q.size()) + 10'000);
        y.is += is;
        y.yakin = ayni && *ayni;
        if (!ayni) y.yarim = true;
        return true;
    }

    // On a worker: contour i's candidates, compared up to the first within
    // the tolerance.
    void ilk_kopyayi_ara(std::size_t i) {
        // No box lies near its own: its own cell is all it looks in.
        if (!dizinli_[i]) {
            yargi_[i].is = 1;
            return;
        }
        adaylar(i);
        while (!yargi_[i].sik && karsilastir(i) && !yargi_[i].yakin) {
        }
    }

    // Against the kept ones, on the calling thread, within the budget left.
    std::optional<bool> sik_yargila(std::size_t i) {
        const Cizim_kutusu& b = kutular_[i];
        const Nokta_listesi& p = an_.konturlar[i]->pts;
        for (unsigned secim = 0; secim < 16; ++secim) {
            const auto it = tutulanlar_.find(anahtar(i, secim));
            if (it == tutulanlar_.end()) continue;
            for (const std::size_t j : it->second) {
                ++is_;
                if (!kutular_yakin(b, kutular_[j])) continue;
                const Nokta_listesi& q = an_.konturlar[j]->pts;
                const std::optional<bool> ayni = birbirine_yakin(p.data(), p.size(), q.data(), q.size(), is_, sinir_);
                if (!ayni) return std::nullopt;
                if (*ayni) return true;
            }
        }
        return false;
    }

    // On the calling thread, in the order judged: whether contour i is a
    // copy of one kept, its work added to the budget's.
    void karar_ver(std::size_t i) {
        Yargi& y = yargi_[i];
        if (is_ > sinir_) {
            ++bakilmayan_;
            return;
        }
        is_ += y.is;
        bool kopya = false;
        if (y.sik) {
            iptal::denetle();
            const std::optional<bool> r = sik_yargila(i);
            kopya = r && *r;
            if (!r || (!kopya && is_ > sinir_)) y.yarim = true;
        } else {
            // The copy found was itself deleted: the candidates after it
            // are asked (a chain of near copies).
            kopya = y.yakin && !silinen_[y.adaylar[y.bakilan - 1]];
            while (!kopya && is_ <= sinir_) {
                const std::size_t once = y.is;
                const bool var = karsilastir(i);
                is_ += y.is - once;
                if (!var) break;
                kopya = y.yakin;
            }
            if (!kopya && y.bakilan < y.adaylar.size()) y.yarim = true;
        }
        if (kopya) {
            silinen_[i] = 1;
        } else if (dizinli_[i]) {
            if (y.yarim) ++bakilmayan_;
            tutulanlar_[kendi_anahtari(i)].push_back(i);
        }
        y = Yargi{};
    }

    Analiz& an_;
    const std::size_t n_;
    std::vector<Cizim_kutusu> kutular_;
    std::vector<std::array<double, 4>> hucreler_, yanlar_;
    std::vector<char> dizinli_;
    std::vector<std::size_t> sira_, derece_;
    std::unordered_map<Kutu_anahtari, std::vector<std::size_t>, Kutu_anahtari_ozeti> kutu_hucreleri_;
    std::vector<Yargi> yargi_;
    std::vector<char> silinen_;
    // The contours kept so far, by their boxes' cells.
    std::unordered_map<Kutu_anahtari, std::vector<std::size_t>, Kutu_anahtari_ozeti> tutulanlar_;
    std::size_t is_ = 0, bakilmayan_ = 0;
    // As a contour's own rounds are sought: a pair of copies asks some 25
    // steps of each point (two grids listed, eight points along each edge).
    const std::size_t sinir_;
};

}  // namespace

void iki_kez_cizilen_konturlar(Analiz& an) {
    if (an.konturlar.size() < 2) return;
    Kopya_aramasi arama(an);
    if (!arama.hucrelere_koy()) return;
    arama.sirala();
    arama.yargila();
    arama.silinenleri_cikar();
}

}  // namespace velmorak
