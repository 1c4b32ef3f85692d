// Contours drawn twice and contours going round themselves again, told by
// distance: a grid over one outline's edges answers whether a point lies
// within the tolerance of it.
#include "parts/iki_kez_cizilen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/dil.h"
#include "core/paralel_dongu.h"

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
// The length of (x, y): the square root of the squares, at a tenth of
// hypot's cost; hypot where the squares pass the range.
inline double boy(double x, double y) {
    const double r = std::sqrt(x * x + y * y);
    return r < 1e150 ? r : std::hypot(x, y);
}

struct Yay {
    double r = 0;
    int yan = 0;
};
double donus(const Nokta& a, const Nokta& b, const Nokta& c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}
// The curvature (1/radius) of the circle through three points, signed as
// the turn.
double egrilik(const Nokta& a, const Nokta& b, const Nokta& c) {
    const double ab = boy(b.x - a.x, b.y - a.y), bc = boy(c.x - b.x, c.y - b.y),
                 ca = boy(a.x - c.x, a.y - c.y);
    const double pay = ab * bc * ca;
    return pay > 0 ? 2 * donus(a, b, c) / pay : 0.0;
}
constexpr double DUZ_SEHIM = 1e-6;  // mm
// An open path's first and last edges have no neighbour on one side: they
// are taken as straight.
std::vector<Yay> yaylar(const Nokta* p, std::size_t n, bool acik = false) {
    std::vector<Yay> y(n);
    if (n < 4) return y;
    for (std::size_t i = acik ? 1 : 0; i + (acik ? 2 : 0) < n; ++i) {
        const Nokta& a = p[i];
        const Nokta& b = p[(i + 1) % n];
        const double k1 = egrilik(p[(i + n - 1) % n], a, b), k2 = egrilik(a, b, p[(i + 2) % n]);
        if (!(k1 * k2 > 0)) continue;
        const double r = 2 / std::abs(k1 + k2), c = boy(b.x - a.x, b.y - a.y) / 2;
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
    return y;
}

// How far the arc stands off its chord of half-length c at x from the
// chord's middle.
double sehim(const Yay& y, double c, double x) {
    return y.yan == 0 ? 0.0 : std::sqrt(y.r * y.r - x * x) - std::sqrt(y.r * y.r - c * c);
}

// A point of edge (a, b) at t, on the curve it was flattened from.
Nokta egri_noktasi(const Nokta& a, const Nokta& b, const Yay& y, double t) {
    const double ux = b.x - a.x, uy = b.y - a.y, L = boy(ux, uy);
    const double h = L > 0 ? y.yan * sehim(y, L / 2, (t - 0.5) * L) / L : 0.0;
    return {a.x + t * ux - h * uy, a.y + t * uy + h * ux};
}

// A closed outline's edges (or an open path's) in the cells of a grid over its box widened by
// the tolerance and the flattening's deviation, each edge in every cell its
// widened box covers: the cell of a point lists every edge within the
// tolerance of it. Points are taken about the box's low corner. Distances
// are to the curves the edges were flattened from.
class Kenar_izgarasi {
public:
    // False where the outline is not finite or the listing would pass the
    // work left (counted on `is`).
    bool kur(const Nokta* p, std::size_t n, double pay, std::size_t& is, std::size_t sinir, bool acik = false) {
        p_ = p, n_ = n, pay_ = pay;
        const std::size_t m = acik ? n - 1 : n;  // edges
        yay_ = yaylar(p, n, acik);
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
        const double N = static_cast<double>(n);
        hucre_ = std::max({uzunluk / N, std::sqrt(w_ * h_ / (4.0 * N)), w_ / 1024.0, h_ / 1024.0, 2 * kenar_payi});
        gx_ = static_cast<std::size_t>(std::min(1024.0, std::floor(w_ / hucre_) + 1));
        gy_ = static_cast<std::size_t>(std::min(1024.0, std::floor(h_ / hucre_) + 1));
        bas_.assign(gx_ * gy_ + 1, 0);
        is += gx_ * gy_;
        if (is > sinir) return false;
        for (std::size_t i = 0; i < m; ++i)
            if (!hucreleri(i, kenar_payi, is, sinir, [&](std::size_t c) { ++bas_[c + 1]; })) return false;
        for (std::size_t c = 1; c < bas_.size(); ++c) bas_[c] += bas_[c - 1];
        std::vector<std::uint32_t> dolu(bas_.begin(), bas_.end() - 1);
        kenar_.resize(bas_.back());
        for (std::size_t i = 0; i < m; ++i)
            hucreleri(i, kenar_payi, is, SIZE_MAX,
                      [&](std::size_t c) { kenar_[dolu[c]++] = static_cast<std::uint32_t>(i); });
        return true;
    }

    // Is the point within the tolerance of an edge's curve? Adds the edges
    // asked.
    bool yakin(Nokta q, std::size_t& is) const {
        const double x = q.x - ox_, y = q.y - oy_;
        if (!(x >= 0 && x <= w_ && y >= 0 && y <= h_)) return false;
        const std::size_t c = sira(y, gy_) * gx_ + sira(x, gx_);
        const double d = pay_ + olcu_payi_;
        for (std::uint32_t u = bas_[c]; u < bas_[c + 1]; ++u) {
            ++is;
            const std::size_t i = kenar_[u];
            const Nokta& a = p_[i];
            const Nokta& b = p_[i + 1 == n_ ? 0 : i + 1];
            const double ax = a.x - ox_, ay = a.y - oy_, bx = b.x - ox_, by = b.y - oy_;
            const double ux = bx - ax, uy = by - ay, L2 = ux * ux + uy * uy;
            if (yay_[i].yan == 0) {
                const double t = L2 > 0 ? ((x - ax) * ux + (y - ay) * uy) / L2 : 0.0;
                if (t > 0 && t < 1) {
                    const double h = (uy * (ax - x) + ux * (y - ay)) / std::sqrt(L2);
                    if (std::abs(h) <= d) return true;
                    continue;
                }
            } else {
                // To the arc, where the point lies in its wedge from the
                // centre (on the side it turns to): its distance from the
                // centre less the radius.
                const double L = std::sqrt(L2), r = yay_[i].r, m = std::sqrt(r * r - L2 / 4);
                const double mx = (ax + bx) / 2 + yay_[i].yan * m * uy / L, my = (ay + by) / 2 - yay_[i].yan * m * ux / L;
                const double ka = (ax - mx) * (y - my) - (ay - my) * (x - mx);
                const double kb = (x - mx) * (by - my) - (y - my) * (bx - mx);
                const double ab = (ax - mx) * (by - my) - (ay - my) * (bx - mx);
                if (ka * ab >= 0 && kb * ab >= 0) {
                    if (std::abs(boy(x - mx, y - my) - r) <= d) return true;
                    continue;
                }
            }
            const double da = (x - ax) * (x - ax) + (y - ay) * (y - ay), db = (x - bx) * (x - bx) + (y - by) * (y - by);
            if (std::min(da, db) <= d * d) return true;
        }
        return false;
    }

private:
    std::size_t sira(double v, std::size_t n) const {
        return static_cast<std::size_t>(std::clamp(std::floor(v / hucre_), 0.0, static_cast<double>(n - 1)));
    }
    template <class F>
    bool hucreleri(std::size_t i, double pay, std::size_t& is, std::size_t sinir, F&& ziyaret) const {
        const Nokta& a = p_[i];
        const Nokta& b = p_[i + 1 == n_ ? 0 : i + 1];
        const std::size_t c0 = sira(std::min(a.x, b.x) - ox_ - pay, gx_), c1 = sira(std::max(a.x, b.x) - ox_ + pay, gx_);
        const std::size_t r0 = sira(std::min(a.y, b.y) - oy_ - pay, gy_), r1 = sira(std::max(a.y, b.y) - oy_ + pay, gy_);
        is += (c1 - c0 + 1) * (r1 - r0 + 1);
        if (is > sinir) return false;
        for (std::size_t r = r0; r <= r1; ++r)
            for (std::size_t c = c0; c <= c1; ++c) ziyaret(r * gx_ + c);
        return true;
    }

    const Nokta* p_ = nullptr;
    std::size_t n_ = 0;
    double pay_ = 0, olcu_payi_ = 0, ox_ = 0, oy_ = 0, w_ = 0, h_ = 0, hucre_ = 1;
    std::size_t gx_ = 1, gy_ = 1;
    std::vector<Yay> yay_;
    std::vector<std::uint32_t> bas_, kenar_;
};

// Every corner of a[0 .. na) and up to KENAR_ORNEGI points along each of
// its edges' curves (about one a tolerance apart) near the grid's outline?
std::optional<bool> hep_yakin(const Nokta* a, std::size_t na, const Kenar_izgarasi& z, double pay, std::size_t& is,
                              std::size_t sinir, bool acik = false) {
    const std::vector<Yay> yay = yaylar(a, na, acik);
    is += na;
    if (acik && !z.yakin(a[na - 1], is)) return false;
    for (std::size_t i = 0; i + (acik ? 1 : 0) < na; ++i) {
        const Nokta& p = a[i];
        const Nokta& q = a[i + 1 == na ? 0 : i + 1];
        const double L = boy(q.x - p.x, q.y - p.y);
        const std::size_t k =
            std::isfinite(L) ? std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(L / pay)), 1, KENAR_ORNEGI) : 1;
        for (std::size_t j = 0; j < k; ++j)
            if (!z.yakin(egri_noktasi(p, q, yay[i], static_cast<double>(j) / static_cast<double>(k)), is)) return false;
        if (is > sinir) return std::nullopt;
    }
    return true;
}

// Does every point of the closed outline a[0 .. na) lie within `pay` of
// the closed outline b[0 .. nb)? None past the work left.
std::optional<bool> hep_yakin(const Nokta* a, std::size_t na, const Nokta* b, std::size_t nb, double pay,
                              std::size_t& is, std::size_t sinir, bool acik = false) {
    if (na == 0 || nb == 0 || (acik && (na < 2 || nb < 2))) return false;
    Kenar_izgarasi z;
    if (!z.kur(b, nb, pay, is, sinir, acik)) return std::nullopt;
    return hep_yakin(a, na, z, pay, is, sinir, acik);
}

// Both ways: each outline (or open path) within the tolerance of the other.
std::optional<bool> birbirine_yakin(const Nokta* a, std::size_t na, const Nokta* b, std::size_t nb, std::size_t& is,
                                    std::size_t sinir, bool acik = false) {
    const std::optional<bool> ab = hep_yakin(a, na, b, nb, TEMEL_TOLERANS, is, sinir, acik);
    if (!ab || !*ab) return ab;
    return hep_yakin(b, nb, a, na, TEMEL_TOLERANS, is, sinir, acik);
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

}  // namespace

bool ayni_cizgi(const Oge& a, const Oge& b) {
    if (a.kapali != b.kapali) return false;
    std::size_t is = 0;
    const std::optional<bool> ayni = birbirine_yakin(a.pts.data(), a.pts.size(), b.pts.data(), b.pts.size(), is,
                                                     64 * (a.pts.size() + b.pts.size()) + 1'000, !a.kapali);
    return ayni && *ayni;
}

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

void iki_kez_cizilen_konturlar(Analiz& an) {
    const std::size_t n = an.konturlar.size();
    if (n < 2) return;
    std::vector<Cizim_kutusu> kutular(n);
    std::vector<double> alanlar(n);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        kutular[i] = kutu(an.konturlar[i]->pts);
        alanlar[i] = std::abs(alan_hesapla(an.konturlar[i]->pts));
    }, 2 * nokta_sayisi(an.konturlar));
    auto sonlu = [&](std::size_t i) {
        const Cizim_kutusu& b = kutular[i];
        return an.konturlar[i]->pts.size() >= 3 && std::isfinite(b[0]) && std::isfinite(b[1]) &&
               std::isfinite(b[2]) && std::isfinite(b[3]);
    };
    double ox = INFINITY, oy = INFINITY, olcu = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (sonlu(i)) {
            const Cizim_kutusu& b = kutular[i];
            ox = std::min(ox, b[0]), oy = std::min(oy, b[1]), olcu = std::max({olcu, b[2] - b[0], b[3] - b[1]});
        }
    if (!std::isfinite(ox) || !std::isfinite(olcu)) return;
    const double h = 2 * (KUTU_PAYI + EGRI_PAYI_ORANI * olcu);
    // Cells about the low corner; a drawing wider than the cells' numbers
    // reach keeps its far boxes in the last cell, still compared exactly.
    auto hucre = [&](double v, double o) {
        return std::clamp(std::floor((v - o) / h), -4e18, 4e18);
    };
    // The contours are judged largest first (the first drawn of equal
    // ones): a contour is deleted where it lies within the tolerance of one
    // kept before it. So a chain of near copies (each within the tolerance
    // of the next, the ends not) reads the same in whatever order its
    // entities come, and no contour leaves that is not within the tolerance
    // of one that stays.
    std::vector<std::size_t> sira;
    sira.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (sonlu(i)) sira.push_back(i);
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return alanlar[a] > alanlar[b]; });
    std::vector<std::size_t> derece(n, SIZE_MAX);
    for (std::size_t s = 0; s < sira.size(); ++s) derece[sira[s]] = s;
    std::vector<std::array<double, 4>> hucreler(n), yanlar(n);
    std::unordered_map<Kutu_anahtari, std::vector<std::size_t>, Kutu_anahtari_ozeti> kutu_hucreleri;
    for (const std::size_t i : sira) {
        const Cizim_kutusu& b = kutular[i];
        Kutu_anahtari kendi{};
        for (std::size_t k = 0; k < 4; ++k) {
            const double o = k % 2 == 0 ? ox : oy, v = (b[k] - o) / h;
            hucreler[i][k] = hucre(b[k], o);
            yanlar[i][k] = v - hucreler[i][k] < 0.5 ? hucreler[i][k] - 1 : hucreler[i][k] + 1;
            kendi.h[k] = static_cast<std::int64_t>(hucreler[i][k]);
        }
        kutu_hucreleri[kendi].push_back(i);
    }
    // Each contour's candidates: those judged before it whose boxes lie
    // within the tolerance of its own, in the order judged, at most ADAY;
    // one with more is judged against those alone, and left unjudged where
    // none of them is a copy of it.
    constexpr std::size_t ADAY = 64;
    struct Yargi {
        std::vector<std::size_t> adaylar;
        std::size_t bakilan = 0;        // candidates compared
        std::size_t is = 0;             // the work it took
        bool yakin = false;             // the last compared lies within the tolerance
        bool yarim = false;             // a comparison passed its bound, or candidates were left
    };
    std::vector<Yargi> yargi(n);
    auto adaylar = [&](std::size_t i) {
        Yargi& y = yargi[i];
        const Cizim_kutusu& b = kutular[i];
        for (unsigned secim = 0; secim < 16; ++secim) {
            Kutu_anahtari a{};
            for (std::size_t k = 0; k < 4; ++k)
                a.h[k] = static_cast<std::int64_t>((secim >> k) & 1u ? yanlar[i][k] : hucreler[i][k]);
            const auto it = kutu_hucreleri.find(a);
            if (it == kutu_hucreleri.end()) continue;
            for (const std::size_t j : it->second) {
                ++y.is;
                if (derece[j] < derece[i] && kutular_yakin(b, kutular[j])) y.adaylar.push_back(j);
            }
        }
        std::sort(y.adaylar.begin(), y.adaylar.end(), [&](std::size_t a, std::size_t c) { return derece[a] < derece[c]; });
        if (y.adaylar.size() > ADAY) {
            y.adaylar.resize(ADAY);
            y.yarim = true;
        }
    };
    // Compares contour i with its next candidate; false when none is left.
    auto karsilastir = [&](std::size_t i) {
        Yargi& y = yargi[i];
        if (y.bakilan >= y.adaylar.size()) return false;
        const std::size_t j = y.adaylar[y.bakilan++];
        const Nokta_listesi& p = an.konturlar[i]->pts;
        const Nokta_listesi& q = an.konturlar[j]->pts;
        std::size_t is = 0;
        const std::optional<bool> ayni =
            birbirine_yakin(p.data(), p.size(), q.data(), q.size(), is, 64 * (p.size() + q.size()) + 10'000);
        y.is += is;
        y.yakin = ayni && *ayni;
        if (!ayni) y.yarim = true;
        return true;
    };
    // Up to the first candidate within the tolerance, side by side, in
    // blocks in the order judged: the work is added up in that order, so
    // the contours left unjudged past the budget are those one thread
    // leaves.
    std::vector<char> silinen(n, 0);
    std::size_t is = 0, bakilmayan = 0;
    // As a contour's own rounds are sought: a pair of copies asks some 25
    // steps of each point (two grids listed, eight points along each edge).
    const std::size_t sinir = 64 * nokta_sayisi(an.konturlar) + 1'000'000;
    constexpr std::size_t BLOK = 4096;
    for (std::size_t s0 = 0; s0 < sira.size(); s0 += BLOK) {
        const std::size_t s1 = std::min(sira.size(), s0 + BLOK);
        if (is > sinir) {
            bakilmayan += s1 - s0;
            continue;
        }
        std::size_t agirlik = 0;
        for (std::size_t s = s0; s < s1; ++s) agirlik += 16 * an.konturlar[sira[s]]->pts.size();
        paralel_dongu::her_biri(s1 - s0, [&](std::size_t k) {
            const std::size_t i = sira[s0 + k];
            adaylar(i);
            while (karsilastir(i) && !yargi[i].yakin) {
            }
        }, agirlik);
        for (std::size_t s = s0; s < s1; ++s) {
            const std::size_t i = sira[s];
            Yargi& y = yargi[i];
            if (is > sinir) {
                ++bakilmayan;
                continue;
            }
            // The copy found was itself deleted: the candidates after it
            // are asked (a chain of near copies).
            auto kopya = [&] { return y.yakin && !silinen[y.adaylar[y.bakilan - 1]]; };
            if (y.yakin && !kopya())
                while (!kopya() && is + y.is <= sinir && karsilastir(i)) {
                }
            if (!kopya() && y.bakilan < y.adaylar.size()) y.yarim = true;
            is += y.is;
            if (kopya()) silinen[i] = 1;
            else if (y.yarim) ++bakilmayan;
            y = Yargi{};
        }
    }
    std::vector<KonturRef> kalan;
    kalan.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!silinen[i]) {
            kalan.push_back(std::move(an.konturlar[i]));
            continue;
        }
        const Kontur_kaydi& k = *an.konturlar[i];
        an.silinenler.insert(an.silinenler.end(), k.uyeler.begin(), k.uyeler.end());
        an.sorunlar.push_back({"uyari", "Çift kontur",
                               t("Aynı kapalı kontur iki kez çizilmiş (biri ötekinden en çok 0.05 mm uzakta) — "
                                 "ikincisi silindi"),
                               k.pts[k.pts.size() / 2]});
    }
    an.konturlar = std::move(kalan);
    if (bakilmayan > 0)
        an.sorunlar.push_back({"uyari", "Çift kontur",
                               t_doldur("Kontur çok: {0} kapalı konturun iki kez çizilip çizilmediği denetlenmedi",
                                        {std::to_string(bakilmayan)})});
}

}  // namespace velmorak
