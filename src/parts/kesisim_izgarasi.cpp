// The crossing grid: every edge of the closed contours in the cells of one
// grid over the drawing, pairs of edges compared in the cell of their
// overlap, and each pair of contours whose edges meet judged by areas.
#include "parts/kesisim_izgarasi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include <clipper.hpp>

#include "core/buyuk_bellek.h"
#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/birlesim_alani.h"
#include "parts/kenar_taramasi.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

namespace {

// ---- contours crossing each other

double clipper_alani(const ClipperLib::Paths& p) {
    double a = 0;
    for (const auto& y : p) a += ClipperLib::Area(y);
    return std::abs(a) / 1e6;
}

// ---- outlines lying along each other

// Two edges lie on each other where they are this close at both ends of
// their overlap: one unit of the crossing check's integer grid.
constexpr double CAKISMA_PAYI = 0.001;  // mm
// Edges lying on each other over less than this in all are a touch at a
// point (a corner on an edge), no stretch.
constexpr double CAKISMA_BOYU = 2 * TEMEL_TOLERANS;  // mm
// An outline drawn twice with a corner of the copy moved runs along its
// copy over at least a third of the longer of the two (a triangle: one
// side of three); a part lying on a frame's edge, or a hole on its
// outline, over a small share of it only: they are no outline drawn twice.
constexpr double CAKISMA_ORANI = 0.25;

// How far the edge a–b lies along the edge p–q: the length of their
// overlap along p–q, where a–b is within `pay` of the line p–q at both ends
// of the overlap (and so all along it); 0 otherwise.
double boyunca_ortak(const Nokta& a, const Nokta& b, const Nokta& p, const Nokta& q, double pay) {
    const double ux = q.x - p.x, uy = q.y - p.y;
    const double L = std::hypot(ux, uy);
    if (!(L > 0)) return 0;
    const double ex = ux / L, ey = uy / L;
    const double sa = (a.x - p.x) * ex + (a.y - p.y) * ey, sb = (b.x - p.x) * ex + (b.y - p.y) * ey;
    const double ha = (a.y - p.y) * ex - (a.x - p.x) * ey, hb = (b.y - p.y) * ex - (b.x - p.x) * ey;
    if (sa == sb) return 0;
    const double s0 = std::max(std::min(sa, sb), 0.0), s1 = std::min(std::max(sa, sb), L);
    if (!(s1 > s0)) return 0;
    auto ara = [&](double s) { return ha + (hb - ha) * (s - sa) / (sb - sa); };
    if (!(std::abs(ara(s0)) <= pay) || !(std::abs(ara(s1)) <= pay)) return 0;
    return s1 - s0;
}

// A grid over the inner contour's box widened by CAKISMA_PAYI, its points
// taken about the box's low corner (far from the origin the distances
// keep their bits): cells about the mean edge long, and about as many as
// four times the edges at most, at most 1024 a side. Its work, the cells
// visited and the edges compared, is counted on `is` up to `is_siniri`.
struct Cakisma_izgarasi {
    double ox, oy, w, h;
    double hucre = 1;
    std::size_t gx = 1, gy = 1;
    std::size_t is = 0, is_siniri = 0;

    Nokta yerel(const Nokta& p) const { return Nokta{p.x - ox, p.y - oy}; }
    std::size_t sira(double v, std::size_t n) const {
        return static_cast<std::size_t>(std::clamp(std::floor(v / hucre), 0.0, static_cast<double>(n - 1)));
    }
    // The cells within `pay` of the edge a–b (in local points), row by row:
    // in each row, the columns of the edge's stretch in the row's band
    // widened by `pay`. False past the bound of the work.
    template <class F>
    bool hucreleri(const Nokta& a, const Nokta& b, double pay, F&& ziyaret) {
        const double ya = std::min(a.y, b.y) - pay, yb = std::max(a.y, b.y) + pay;
        if (yb < 0 || ya > h) return true;
        for (std::size_t r = sira(ya, gy), r1 = sira(yb, gy); r <= r1; ++r) {
            const double b0 = std::max(ya, static_cast<double>(r) * hucre - pay);
            const double b1 = std::min(yb, static_cast<double>(r + 1) * hucre + pay);
            double xa = std::min(a.x, b.x), xb = std::max(a.x, b.x);
            if (a.y != b.y) {
                const double t0 = std::clamp((b0 - a.y) / (b.y - a.y), 0.0, 1.0);
                const double t1 = std::clamp((b1 - a.y) / (b.y - a.y), 0.0, 1.0);
                const double xt0 = a.x + t0 * (b.x - a.x), xt1 = a.x + t1 * (b.x - a.x);
                xa = std::min(xt0, xt1), xb = std::max(xt0, xt1);
            }
            if (xb + pay < 0 || xa - pay > w) continue;
            for (std::size_t c = sira(xa - pay, gx), c1 = sira(xb + pay, gx); c <= c1; ++c) {
                if (++is > is_siniri) return false;
                ziyaret(r * gx + c);
            }
        }
        return true;
    }
};

// Edge i of a closed contour: its corner i and the next.
std::pair<const Nokta&, const Nokta&> kontur_kenari(const Nokta_listesi& k, std::size_t i) {
    return {k[i], k[i + 1 == k.size() ? 0 : i + 1]};
}

// The grid's box over the inner contour; none where it is not finite.
std::optional<Cakisma_izgarasi> cakisma_izgarasi(const Nokta_listesi& ic) {
    const double d = CAKISMA_PAYI;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Nokta& p : ic) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) return std::nullopt;
    return Cakisma_izgarasi{x0 - d, y0 - d, x1 - x0 + 2 * d, y1 - y0 + 2 * d};
}

// The outer edges whose boxes reach the grid's, in local points, and
// their length within it; none where one of them is not finite.
std::optional<std::vector<std::array<Nokta, 2>>> yakin_dis_kenarlar(const Cakisma_izgarasi& z, const Nokta_listesi& dis,
                                                                    double& uzunluk) {
    std::vector<std::array<Nokta, 2>> yakin;
    for (std::size_t i = 0; i < dis.size(); ++i) {
        const auto [p, q] = kontur_kenari(dis, i);
        if (std::max(p.x, q.x) < z.ox || std::min(p.x, q.x) > z.ox + z.w || std::max(p.y, q.y) < z.oy ||
            std::min(p.y, q.y) > z.oy + z.h)
            continue;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return std::nullopt;
        yakin.push_back({z.yerel(p), z.yerel(q)});
        uzunluk += std::min(std::abs(q.x - p.x) + std::abs(q.y - p.y), z.w + z.h);
    }
    return yakin;
}

// The cells sized for the edges, n of them, `uzunluk` long in all.
void hucreleri_boyutla(Cakisma_izgarasi& z, std::size_t N, double uzunluk) {
    z.hucre = std::max({uzunluk / static_cast<double>(N), std::sqrt(z.w * z.h / (4.0 * static_cast<double>(N))),
                        z.w / 1024.0, z.h / 1024.0, 4 * CAKISMA_PAYI});
    z.gx = static_cast<std::size_t>(std::min(1024.0, std::floor(z.w / z.hucre) + 1));
    z.gy = static_cast<std::size_t>(std::min(1024.0, std::floor(z.h / z.hucre) + 1));
    z.is_siniri = 16 * N + 1'000'000;
}

// The outer edges by cell, each in the cells it comes within the margin
// of: counted, then placed. None past the bound of the work.
struct Hucredeki_kenarlar {
    std::vector<std::uint32_t> bas, hucrede;
};
std::optional<Hucredeki_kenarlar> dis_kenarlari_hucrele(Cakisma_izgarasi& z,
                                                         const std::vector<std::array<Nokta, 2>>& yakin) {
    const double d = CAKISMA_PAYI;
    Hucredeki_kenarlar h;
    h.bas.assign(z.gx * z.gy + 1, 0);
    for (const auto& e : yakin)
        if (!z.hucreleri(e[0], e[1], d, [&](std::size_t c) { ++h.bas[c + 1]; })) return std::nullopt;
    for (std::size_t c = 1; c < h.bas.size(); ++c) h.bas[c] += h.bas[c - 1];
    std::vector<std::uint32_t> dolu(h.bas.begin(), h.bas.end() - 1);
    h.hucrede.resize(h.bas.back());
    for (std::size_t j = 0; j < yakin.size(); ++j)
        if (!z.hucreleri(yakin[j][0], yakin[j][1], d,
                         [&](std::size_t c) { h.hucrede[dolu[c]++] = static_cast<std::uint32_t>(j); }))
            return std::nullopt;
    return h;
}

// How far the inner edges lie along the outer ones in all: each inner
// edge against the outer edges of the cells it crosses, each once, until
// past `esik` or the bound of the work (what was measured stands).
double boyunca_ortak_boy(Cakisma_izgarasi& z, const Nokta_listesi& ic, const std::vector<std::array<Nokta, 2>>& yakin,
                         const Hucredeki_kenarlar& h, double esik) {
    const double d = CAKISMA_PAYI;
    std::vector<std::uint32_t> gorulen(yakin.size(), std::numeric_limits<std::uint32_t>::max());
    double ortak = 0;
    for (std::size_t i = 0; i < ic.size() && ortak <= esik; ++i) {
        const auto [a0, b0] = kontur_kenari(ic, i);
        const Nokta a = z.yerel(a0), b = z.yerel(b0);
        if (!z.hucreleri(a, b, 0.0, [&](std::size_t c) {
                for (std::uint32_t u = h.bas[c]; u < h.bas[c + 1]; ++u) {
                    const std::uint32_t j = h.hucrede[u];
                    if (gorulen[j] == i) continue;
                    gorulen[j] = static_cast<std::uint32_t>(i);
                    ++z.is;
                    ortak += boyunca_ortak(a, b, yakin[j][0], yakin[j][1], d);
                }
            }))
            break;
    }
    return ortak;
}

// Does the inner contour run along the outer one (or one drawn over the
// other) over a stretch: edges of the two lying on each other (within
// CAKISMA_PAYI) over more than CAKISMA_BOYU in all, and over more than
// CAKISMA_ORANI of the longer outline? No material is left between them
// there, whatever the sizes of the two and of the ring they leave.
// Measured by distance: a hole that comes close but leaves a web, one that
// touches at a point, and one lying on a short stretch of a long outline,
// do not. The outer's edges near the
// inner go into a grid over the inner's box, each into the cells it comes
// within the margin of, row by row; each inner edge is compared once with
// the outer edges of the cells it crosses. The work is bounded by a few
// times the points: past it, what was measured stands.
bool boyunca_cakisiyor(const Nokta_listesi& ic, const Nokta_listesi& dis) {
    if (ic.size() < 3 || dis.size() < 3) return false;
    std::optional<Cakisma_izgarasi> z = cakisma_izgarasi(ic);
    if (!z) return false;
    double uzunluk = 0;
    const std::optional<std::vector<std::array<Nokta, 2>>> yakin = yakin_dis_kenarlar(*z, dis, uzunluk);
    if (!yakin || yakin->empty()) return false;
    for (std::size_t i = 0; i < ic.size(); ++i) {
        const auto [a, b] = kontur_kenari(ic, i);
        uzunluk += std::abs(b.x - a.x) + std::abs(b.y - a.y);
    }
    hucreleri_boyutla(*z, yakin->size() + ic.size(), uzunluk);
    const std::optional<Hucredeki_kenarlar> h = dis_kenarlari_hucrele(*z, *yakin);
    if (!h) return false;
    const double esik = std::max(CAKISMA_BOYU, CAKISMA_ORANI * std::max(cevre(ic, true), cevre(dis, true)));
    return boyunca_ortak_boy(*z, ic, *yakin, *h, esik) > esik;
}

// Do the two closed contours cross, each holding material of the other and
// material outside it? Touching (sharing an edge or a point, or lying along
// each other within the flattening's chords) and nesting do not count: the
// areas of the overlap and of both remainders must each pass the width
// tolerance over the shorter outline.
//
// Or do they lie one over the other: one inside the other and running
// along it over a good share of it (boyunca_cakisiyor: an outline drawn
// twice with a corner of the copy moved), with no material between them
// there, at any size.
enum class Bulusma_turu : char { yok, kesisme, ust_uste };

// The area two outlines share, each filled by the non-zero rule: through
// Clipper where its work stays small (its intersection, as always), else
// from the areas of each and of their union measured from the edges.
// Nothing where the edges cross too often for the union's budget.
std::optional<double> ortak_alan(const Nokta_listesi& a, const Nokta_listesi& b) {
    ClipperLib::Path ya = tamsayi_yolu(a), yb = tamsayi_yolu(b);
    if (ya.size() + yb.size() >= OLCULEN_NOKTA &&
        !clipper_her_halde_yeter(ya.size() + yb.size(), en_cok_kenar_siniri(ya) + en_cok_kenar_siniri(yb))) {
        if (ClipperLib::Area(ya) < 0) std::reverse(ya.begin(), ya.end());
        if (ClipperLib::Area(yb) < 0) std::reverse(yb.begin(), yb.end());
        const std::size_t butce = birlesim_butcesi(ya.size() + yb.size());
        const Birlesim_olcusu u = birlesim_alani({ya, yb}, butce);
        const Birlesim_yolu yol = birlesim_yolu(u, 1);
        if (yol == Birlesim_yolu::olculemedi) return std::nullopt;
        if (yol == Birlesim_yolu::olcu) {
            const Birlesim_olcusu ua = birlesim_alani({ya}, butce), ub = birlesim_alani({yb}, butce);
            if (ua.durum == Birlesim_olcusu::olculdu && ub.durum == Birlesim_olcusu::olculdu)
                return static_cast<double>(std::max(0.0L, ua.alan + ub.alan - u.alan) / 1e6L);
        }
    }
    ClipperLib::Clipper c;
    c.AddPath(ya, ClipperLib::ptSubject, true);
    c.AddPath(yb, ClipperLib::ptClip, true);
    ClipperLib::Paths ortak;
    c.Execute(ClipperLib::ctIntersection, ortak, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return clipper_alani(ortak);
}

// How two outlines that meet lie: crossing, one over the other, or
// neither; and where they do not cross, whether the smaller has more than
// half its area in the larger (`icinde`). Of two that do not cross, the
// smaller lies all but a sliver of the width tolerance inside the larger
// or outside it, or it is itself no wider than that; the half tells which,
// however its outline is drawn, so it is what nests it, not the one inner
// point; near copies of one size, each more than half in the other, so
// too (the smaller in the larger). Nothing for areas equal to their
// rounding (which is the larger is in the last digits) or where the areas
// could not be had.
struct Bulusma_yargisi {
    Bulusma_turu tur = Bulusma_turu::yok;
    std::optional<bool> icinde;
    bool a_kucuk = false;  // the first is the smaller
};

Bulusma_yargisi konturlar_kesisiyor(const Nokta_listesi& a, const Nokta_listesi& b) {
    try {
        const std::optional<double> ortak = ortak_alan(a, b);
        // Edges crossing one another by the million: no touch.
        if (!ortak) return {Bulusma_turu::kesisme, std::nullopt};
        const double esik = TEMEL_TOLERANS * std::min(cevre(a, true), cevre(b, true));
        const double o = *ortak;
        const double aa = std::abs(alan_hesapla(a)), ab = std::abs(alan_hesapla(b));
        if (o > esik && aa - o > esik && ab - o > esik) return {Bulusma_turu::kesisme, std::nullopt};
        const double ic = std::min(aa, ab);
        // Near copies of one size lying more than half in each other (drawn
        // offset or crossing at a hair's breadth): the smaller is inside the
        // larger, where their inner points would tell it by where each
        // outline starts and which way it runs. Areas equal to their
        // rounding are left to the inner point.
        std::optional<bool> icinde;
        if (std::abs(aa - ab) > 1e-9 * std::max(aa, ab)) icinde = o > ic / 2;
        if (o > esik && ic - o <= esik && (aa <= ab ? boyunca_cakisiyor(a, b) : boyunca_cakisiyor(b, a)))
            return {Bulusma_turu::ust_uste, icinde, aa < ab};
        return {Bulusma_turu::yok, icinde, aa < ab};
    } catch (const Hata&) {
        return {};
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
}

// A set of pair numbers (never 0) in one open-addressed table: asked for
// every pair of edges that meet in a cell.
class Cift_kumesi {
public:
    void temizle() {
        if (n_ > 0) std::fill(t_.begin(), t_.end(), 0);
        n_ = 0;
    }
    bool var(std::uint64_t k) const {
        if (t_.empty()) return false;
        const std::size_t m = t_.size() - 1;
        for (std::size_t i = yer(k, m);; i = (i + 1) & m) {
            if (t_[i] == k) return true;
            if (t_[i] == 0) return false;
        }
    }
    void ekle(std::uint64_t k) {
        if (2 * (n_ + 1) > t_.size()) {
            std::vector<std::uint64_t> eski(std::max<std::size_t>(64, 2 * t_.size()), 0);
            eski.swap(t_);
            n_ = 0;
            for (const std::uint64_t e : eski)
                if (e != 0) koy(e);
        }
        koy(k);
    }

private:
    static std::size_t yer(std::uint64_t k, std::size_t m) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<std::size_t>(k) & m;
    }
    void koy(std::uint64_t k) {
        const std::size_t m = t_.size() - 1;
        std::size_t i = yer(k, m);
        for (; t_[i] != 0; i = (i + 1) & m)
            if (t_[i] == k) return;
        t_[i] = k;
        ++n_;
    }
    std::vector<std::uint64_t> t_;
    std::size_t n_ = 0;
};

constexpr std::size_t ADI_VERILEN_KESISME = 3;

// ---- the grid

// Each contour's edges in one array, numbered in the contours' order, and
// the grid over their box: cells about twice the mean edge long, at most
// 4096 a side and about as many cells as edges.
struct KenarYeri {
    std::uint32_t k, i;
};
struct Izgara {
    const std::vector<KonturRef>& konturlar;
    std::vector<std::size_t> ilk_kenar;
    std::size_t noktalar = 0, E = 0;
    Buyuk_dizi<KenarYeri> kenar_dizisi;
    KenarYeri* kenarlar = nullptr;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    double hucre = 0;
    std::size_t gx = 0, gy = 0;

    std::size_t sutun(double x) const {
        return static_cast<std::size_t>(std::clamp(std::floor((x - x0) / hucre), 0.0, static_cast<double>(gx - 1)));
    }
    std::size_t satir(double y) const {
        return static_cast<std::size_t>(std::clamp(std::floor((y - y0) / hucre), 0.0, static_cast<double>(gy - 1)));
    }
    std::pair<const Nokta&, const Nokta&> kenar_noktalari(std::uint32_t n) const {
        const KenarYeri& e = kenarlar[n];
        const Nokta_listesi& p = konturlar[e.k]->pts;
        return {p[e.i], p[e.i + 1 == p.size() ? 0 : e.i + 1]};
    }
};

// The cells an edge's box covers.
struct Kutu {
    std::size_t c0, c1, r0, r1;
};
Kutu kenar_kutusu(const Izgara& g, const KenarYeri& e) {
    const Nokta_listesi& p = g.konturlar[e.k]->pts;
    const Nokta& a = p[e.i];
    const Nokta& b = p[e.i + 1 == p.size() ? 0 : e.i + 1];
    return Kutu{g.sutun(std::min(a.x, b.x)), g.sutun(std::max(a.x, b.x)), g.satir(std::min(a.y, b.y)),
                g.satir(std::max(a.y, b.y))};
}

// The edges of the contours of three corners or more in one array, their
// box found contour by contour side by side; false where the box is not
// finite.
bool kenarlari_diz(Izgara& g) {
    const std::size_t K = g.konturlar.size();
    g.ilk_kenar.assign(K + 1, 0);
    for (std::size_t k = 0; k < K; ++k) {
        const std::size_t n = g.konturlar[k]->pts.size();
        g.noktalar += n;
        g.ilk_kenar[k + 1] = g.ilk_kenar[k] + (n < 3 ? 0 : n);
    }
    g.E = g.ilk_kenar[K];
    if (g.E == 0) return true;
    // Filled below, each contour's part by its own thread: not zeroed first.
    g.kenar_dizisi = buyuk_dizi<KenarYeri>(g.E);
    g.kenarlar = g.kenar_dizisi.get();
    struct Sinir {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    };
    std::vector<Sinir> sinirlar(K);
    paralel_dongu::her_biri(K, [&](std::size_t k) {
        const Nokta_listesi& p = g.konturlar[k]->pts;
        if (p.size() < 3) return;
        Sinir& s = sinirlar[k];
        KenarYeri* e = g.kenarlar + g.ilk_kenar[k];
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta& a = p[i];
            s.x0 = std::min(s.x0, a.x), s.x1 = std::max(s.x1, a.x), s.y0 = std::min(s.y0, a.y), s.y1 = std::max(s.y1, a.y);
            e[i] = {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(i)};
        }
    }, g.noktalar);
    for (const Sinir& s : sinirlar)
        g.x0 = std::min(g.x0, s.x0), g.x1 = std::max(g.x1, s.x1), g.y0 = std::min(g.y0, s.y0), g.y1 = std::max(g.y1, s.y1);
    return std::isfinite(g.x1 - g.x0) && std::isfinite(g.y1 - g.y0);
}

// The cells' size from the edges' lengths, summed in the edges' order: the
// size, and so which cell judges a pair, stays the same to the last bit.
void hucreleri_boyutla(Izgara& g) {
    double uzunluk = 0;
    for (std::size_t k = 0; k < g.konturlar.size(); ++k) {
        const Nokta_listesi& p = g.konturlar[k]->pts;
        if (p.size() < 3) continue;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta& a = p[i];
            const Nokta& b = p[i + 1 == p.size() ? 0 : i + 1];
            uzunluk += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        }
    }
    const double w = g.x1 - g.x0, h = g.y1 - g.y0;
    double hucre = std::max(2.0 * uzunluk / static_cast<double>(g.E), std::sqrt(w * h / static_cast<double>(g.E)));
    g.hucre = std::max({hucre, w / 4096.0, h / 4096.0, 1e-9});
    g.gx = static_cast<std::size_t>(std::min(4096.0, std::floor(w / g.hucre) + 1));
    g.gy = static_cast<std::size_t>(std::min(4096.0, std::floor(h / g.hucre) + 1));
}

// The edges registered in the grid, by their lowest row in the order of
// their numbers, each with the columns of its box and its last row beside
// it (a grid of at most 4096 a side): the rows take them in order.
struct SatirKutusu {
    std::uint16_t c0, c1, r1;
};
struct Satirlar {
    std::size_t kayitli = 0;  // the edges registered: those before it
    std::vector<std::uint32_t> bas;  // where each row's edges begin, and the end
    Buyuk_dizi<std::uint32_t> kenar;
    Buyuk_dizi<SatirKutusu> kutu;
};

// Each edge counted in the cells its box covers; past the bound (edges far
// longer than the rest; a plate of a few long sides would not get there)
// only the edges before it are registered (`eksik`): those are compared,
// the rest not. Counted and placed in runs of edges side by side: each run
// counts its cells and its rows, the runs' rows are added up in their
// order, and each run then places its own edges.
Satirlar satirlara_yerlestir(const Izgara& g, bool& eksik) {
    const std::size_t E = g.E, gy = g.gy;
    const std::size_t kayit_siniri = 4 * E + 1'000'000;
    const std::size_t parca_sayisi = std::min<std::size_t>(4 * paralel_dongu::is_parcacigi_sayisi(), (E + 65'535) / 65'536);
    std::vector<std::size_t> parca_bas(parca_sayisi + 1);
    for (std::size_t j = 0; j <= parca_sayisi; ++j) parca_bas[j] = E * j / parca_sayisi;
    std::vector<std::size_t> parca_kaydi(parca_sayisi, 0);
    std::vector<std::vector<std::uint32_t>> parca_satirlari(parca_sayisi);
    auto parca_say = [&](std::size_t j, std::size_t son) {
        std::vector<std::uint32_t>& s = parca_satirlari[j];
        s.assign(gy, 0);
        std::size_t kayit = 0;
        for (std::size_t n = parca_bas[j]; n < son; ++n) {
            const Kutu b = kenar_kutusu(g, g.kenarlar[n]);
            kayit += (b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1);
            ++s[b.r0];
        }
        parca_kaydi[j] = kayit;
    };
    paralel_dongu::her_biri(parca_sayisi, [&](std::size_t j) { parca_say(j, parca_bas[j + 1]); }, E);
    Satirlar s;
    s.kayitli = E;
    std::size_t kayit = 0, parca_son = parca_sayisi;
    for (std::size_t j = 0; j < parca_sayisi; ++j) {
        if (kayit + parca_kaydi[j] <= kayit_siniri) {
            kayit += parca_kaydi[j];
            continue;
        }
        // The bound falls in this run: the edge that passes it, and the
        // run counted again up to it.
        for (std::size_t n = parca_bas[j];; ++n) {
            const Kutu b = kenar_kutusu(g, g.kenarlar[n]);
            kayit += (b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1);
            if (kayit > kayit_siniri) {
                s.kayitli = n;
                break;
            }
        }
        eksik = true;
        parca_say(j, s.kayitli);
        parca_son = j + 1;
        break;
    }
    s.bas.assign(gy + 1, 0);
    for (std::size_t j = 0; j < parca_son; ++j)
        for (std::size_t y = 0; y < gy; ++y) s.bas[y + 1] += parca_satirlari[j][y];
    for (std::size_t y = 1; y < s.bas.size(); ++y) s.bas[y] += s.bas[y - 1];
    {
        // Where each run's edges of a row begin: after the row's edges of
        // the runs before it.
        std::vector<std::uint32_t> yer(s.bas.begin(), s.bas.end() - 1);
        for (std::size_t j = 0; j < parca_son; ++j)
            for (std::size_t y = 0; y < gy; ++y) {
                const std::uint32_t kac = parca_satirlari[j][y];
                parca_satirlari[j][y] = yer[y];
                yer[y] += kac;
            }
    }
    s.kenar = buyuk_dizi<std::uint32_t>(s.kayitli);
    s.kutu = buyuk_dizi<SatirKutusu>(s.kayitli);
    paralel_dongu::her_biri(parca_son, [&](std::size_t j) {
        std::vector<std::uint32_t>& dolu = parca_satirlari[j];
        const std::size_t son = std::min(parca_bas[j + 1], s.kayitli);
        for (std::size_t n = parca_bas[j]; n < son; ++n) {
            const Kutu b = kenar_kutusu(g, g.kenarlar[n]);
            const std::uint32_t yer = dolu[b.r0]++;
            s.kenar[yer] = static_cast<std::uint32_t>(n);
            s.kutu[yer] = {static_cast<std::uint16_t>(b.c0), static_cast<std::uint16_t>(b.c1), static_cast<std::uint16_t>(b.r1)};
        }
    }, s.kayitli);
    return s;
}

// Contour pairs whose edges meet, with the first meeting place. Whether a
// pair is one is asked for every pair of edges that meet in a cell: with a
// few thousand contours a bit per pair answers.
class Adaylar {
public:
    explicit Adaylar(std::size_t K) : K_(K), bitli_(K <= 8192), bitler_(bitli_ ? (K * K + 63) / 64 : 0) {}
    bool var(std::uint64_t anahtar) const {
        if (!bitli_) return liste_.count(anahtar) > 0;
        const std::uint64_t b = bit_no(anahtar);
        return ((bitler_[b >> 6] >> (b & 63)) & 1u) != 0;
    }
    bool ekle(std::uint64_t anahtar, Nokta yer) {
        if (!liste_.emplace(anahtar, yer).second) return false;
        if (const std::uint64_t b = bit_no(anahtar); bitli_) bitler_[b >> 6] |= std::uint64_t{1} << (b & 63);
        return true;
    }
    std::size_t size() const { return liste_.size(); }
    bool empty() const { return liste_.empty(); }
    // By their keys: the pairs in the order of their numbers.
    std::vector<std::pair<std::uint64_t, Nokta>> sirali() const {
        std::vector<std::pair<std::uint64_t, Nokta>> s(liste_.begin(), liste_.end());
        std::sort(s.begin(), s.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        return s;
    }

private:
    std::uint64_t bit_no(std::uint64_t anahtar) const { return (anahtar >> 32) * K_ + (anahtar & 0xffffffffu); }
    std::size_t K_;
    bool bitli_;
    std::vector<std::uint64_t> bitler_;
    std::unordered_map<std::uint64_t, Nokta> liste_;
};

// An edge's box and contour travel with it: most pairs are told apart by
// them, without reaching into the outlines' points.
struct Sirali {
    double y0, y1, x0, x1;
    std::uint32_t kenar, k;
};
// What one cell found: its comparisons, and each pair of contours it saw
// meet first (not met before this row), with the number of the comparison
// that found it and the place.
struct Bulunan {
    std::size_t sira;
    std::uint64_t anahtar;
    Nokta yer;
};
// An edge's points in whole units, for the exact test: none where a
// coordinate is out of their range (the edge then meets nothing).
struct Tam_kenar {
    ClipperLib::IntPoint a, b;
    bool var;
};
struct HucreSonucu {
    std::size_t karsilastirma = 0;
    std::vector<Bulunan> bulunanlar;
    bool dolu = false;  // stopped at its bound of new pairs, at pair (u, v)
    std::size_t u = 0, v = 0;
    std::vector<Sirali> sira;    // the cell's edges
    std::vector<Tam_kenar> tam;  // beside them, made when first asked
    std::vector<char> tam_var;
    Cift_kumesi kendi;  // the pairs it found
};
// An edge standing in the row being judged.
struct Etkin {
    std::uint32_t n;
    std::size_t c0, c1, r1;
};

// A row's cells are judged side by side in groups of this many when the
// row holds enough edges to be worth it.
constexpr std::size_t GRUP = 32;
// A cell judged beside others keeps at most this many new pairs.
constexpr std::size_t YAN_YANA_YENI = 4096;

// The grid's search for contour pairs whose edges meet. The cells are
// filled a row at a time from the edges standing in the row (kept in the
// order of their numbers) and judged row by row, column by column: a cell
// holds its edges in the order of their numbers. The pairs, the places and
// where the budgets end are those of one cell after another.
class Izgara_aramasi {
public:
    Izgara_aramasi(const Izgara& g, const Satirlar& s, Adaylar& adaylar, Kesismeler& r)
        : g_(g), s_(s), adaylar_(adaylar), r_(r), sutun_bas_(g.gx + 1), dolu_(g.gx), grup_(GRUP) {
        const std::size_t butce = g.noktalar / 4 + 1'000'000;
        aday_siniri_ = std::min<std::size_t>(100'000, butce / 12 + ADI_VERILEN_KESISME);
        karsilastirma_siniri_ = 8 * g.E + 4'000'000;
        erken_siniri_ = 2 * g.E + 1'000'000;
    }
    // False where the sweep, asked early, found no edges meeting at all.
    bool ara();
    // The sweep asked on the way, if it was.
    const std::optional<Supurme>& ilk_supurme() const { return ilk_supurme_; }

private:
    void satiri_doldur(std::size_t cy);
    void hucre_kur(std::size_t cx, HucreSonucu& s) const;
    void hucre_isle(std::size_t cx, std::size_t cy, std::size_t kalan, std::size_t yeni_siniri, HucreSonucu& s,
                    bool devam) const;
    void al(const HucreSonucu& s);
    std::size_t kalan() const { return karsilastirma_siniri_ - karsilastirma_; }
    std::size_t yeni_kalan() const { return aday_siniri_ - adaylar_.size(); }

    const Izgara& g_;
    const Satirlar& s_;
    Adaylar& adaylar_;
    Kesismeler& r_;
    std::size_t aday_siniri_ = 0, karsilastirma_siniri_ = 0, erken_siniri_ = 0;
    std::size_t karsilastirma_ = 0;
    bool dur_ = false;
    std::optional<Supurme> ilk_supurme_;
    std::vector<Etkin> etkin_, yeni_;
    std::vector<std::uint32_t> sutun_bas_, dolu_, hucreler_;
    std::vector<HucreSonucu> grup_;
};

// The edges standing in row cy, in the order of their numbers, listed by
// column.
void Izgara_aramasi::satiri_doldur(std::size_t cy) {
    yeni_.clear();
    std::size_t i = 0;
    for (std::size_t u = s_.bas[cy]; u < s_.bas[cy + 1]; ++u) {
        const std::uint32_t n = s_.kenar[u];
        for (; i < etkin_.size() && etkin_[i].n < n; ++i)
            if (etkin_[i].r1 >= cy) yeni_.push_back(etkin_[i]);
        const SatirKutusu& b = s_.kutu[u];
        yeni_.push_back({n, b.c0, b.c1, b.r1});
    }
    for (; i < etkin_.size(); ++i)
        if (etkin_[i].r1 >= cy) yeni_.push_back(etkin_[i]);
    std::swap(etkin_, yeni_);
    if (etkin_.empty()) return;
    std::fill(sutun_bas_.begin(), sutun_bas_.end(), 0);
    for (const Etkin& e : etkin_)
        for (std::size_t x = e.c0; x <= e.c1; ++x) ++sutun_bas_[x + 1];
    for (std::size_t x = 1; x < sutun_bas_.size(); ++x) sutun_bas_[x] += sutun_bas_[x - 1];
    hucreler_.resize(sutun_bas_.back());
    std::copy(sutun_bas_.begin(), sutun_bas_.end() - 1, dolu_.begin());
    for (const Etkin& e : etkin_)
        for (std::size_t x = e.c0; x <= e.c1; ++x) hucreler_[dolu_[x]++] = e.n;
}

// A cell's edges in order of their lowest y: each is compared only with
// those that start below its top, so edges lying side by side (rings, many
// arcs along each other) cost no pair each. A cell holding edges of one
// contour only has no pair to judge (a zigzag outline of thousands of
// spikes fills its cells alone): it gets no edges.
void Izgara_aramasi::hucre_kur(std::size_t cx, HucreSonucu& s) const {
    std::vector<Sirali>& sira = s.sira;
    sira.clear();
    s.kendi.temizle();
    s.u = 0;
    s.v = 1;
    const std::size_t h0 = sutun_bas_[cx], h1 = sutun_bas_[cx + 1];
    bool tek_kontur = true;
    for (std::size_t u = h0 + 1; u < h1 && tek_kontur; ++u)
        tek_kontur = g_.kenarlar[hucreler_[u]].k == g_.kenarlar[hucreler_[h0]].k;
    if (tek_kontur) return;
    for (std::size_t u = h0; u < h1; ++u) {
        const KenarYeri& e = g_.kenarlar[hucreler_[u]];
        const Nokta_listesi& p = g_.konturlar[e.k]->pts;
        const Nokta& pa = p[e.i];
        const Nokta& pb = p[(e.i + 1) % p.size()];
        sira.push_back({std::min(pa.y, pb.y), std::max(pa.y, pb.y), std::min(pa.x, pb.x), std::max(pa.x, pb.x),
                        hucreler_[u], e.k});
    }
    std::sort(sira.begin(), sira.end(), [](const Sirali& x, const Sirali& y) { return x.y0 < y.y0; });
    s.tam.resize(sira.size());
    s.tam_var.assign(sira.size(), 0);
}

// One cell judged on its own, from its first pair or (`devam`) from where
// it stopped. It stops past `kalan` comparisons or `yeni_siniri` pairs of
// its own: the row cannot go on past either. Its place and count are kept
// in locals while it runs, and the edges' points are reached only for the
// pairs the boxes and the cell let through.
void Izgara_aramasi::hucre_isle(std::size_t cx, std::size_t cy, std::size_t kalan, std::size_t yeni_siniri,
                                HucreSonucu& s, bool devam) const {
    s.karsilastirma = 0;
    s.bulunanlar.clear();
    s.dolu = false;
    if (!devam) hucre_kur(cx, s);
    const Sirali* const sira = s.sira.data();
    const std::size_t N = s.sira.size();
    Cift_kumesi& kendi = s.kendi;
    const bool aday_yok = adaylar_.empty();
    auto tami = [&](std::size_t j) -> const Tam_kenar& {
        Tam_kenar& t = s.tam[j];
        if (!s.tam_var[j]) {
            s.tam_var[j] = 1;
            const auto [a, b] = g_.kenar_noktalari(sira[j].kenar);
            try {
                t = {tamsayi_noktasi(a), tamsayi_noktasi(b), true};
            } catch (const Hata&) {
                t = {{}, {}, false};
            }
        }
        return t;
    };
    std::size_t u = s.u, v = s.v, kac = 0;
    auto birak = [&] { s.u = u, s.v = v, s.karsilastirma = kac; };
    for (; u < N; ++u, v = u + 1) {
        const Sirali su = sira[u];
        for (; v < N && sira[v].y0 <= su.y1; ++v) {
            if (++kac > kalan) return birak();
            if ((kac & 16383) == 0) iptal::denetle();
            const Sirali& sv = sira[v];
            if (sv.k == su.k || sv.x0 > su.x1 || su.x0 > sv.x1) continue;
            // Compared in the cell of their overlap's low corner only (the
            // boxes overlap: the one below starts first).
            const double ox0 = std::max(su.x0, sv.x0), oy0 = std::max(su.y0, sv.y0);
            if (g_.sutun(ox0) != cx || g_.satir(oy0) != cy) continue;
            const std::uint64_t anahtar = cift_anahtari(su.k, sv.k);
            if ((!aday_yok && adaylar_.var(anahtar)) || kendi.var(anahtar)) continue;
            const Tam_kenar& tu = tami(u);
            const Tam_kenar& tv = tami(v);
            if (!tu.var || !tv.var || !degiyor(tu.a, tu.b, tv.a, tv.b)) continue;
            // The place: where the two edges cross, else (lying along each
            // other) the middle of their overlap.
            const auto [a, b] = g_.kenar_noktalari(su.kenar);
            const auto [m, n] = g_.kenar_noktalari(sv.kenar);
            Nokta yer{(ox0 + std::min(su.x1, sv.x1)) / 2, (oy0 + std::min(su.y1, sv.y1)) / 2};
            const double dx = b.x - a.x, dy = b.y - a.y, ex = n.x - m.x, ey = n.y - m.y;
            const double payda = dx * ey - dy * ex;
            if (payda != 0) {
                const double t = std::clamp(((m.x - a.x) * ey - (m.y - a.y) * ex) / payda, 0.0, 1.0);
                yer = {a.x + t * dx, a.y + t * dy};
            }
            kendi.ekle(anahtar);
            s.bulunanlar.push_back({kac, anahtar, yer});
            if (s.bulunanlar.size() >= yeni_siniri) {
                s.dolu = true;  // goes on from the next pair when asked
                ++v;
                return birak();
            }
        }
    }
    birak();
}

// A cell's pairs and comparisons taken after the cells before it: a pair
// is the comparison's only while the budget lasts, and the pairs end the
// search at their bound.
void Izgara_aramasi::al(const HucreSonucu& s) {
    for (const Bulunan& b : s.bulunanlar) {
        if (karsilastirma_ + b.sira > karsilastirma_siniri_) break;
        if (!adaylar_.ekle(b.anahtar, b.yer)) continue;
        if (adaylar_.size() >= aday_siniri_) {
            r_.eksik = true;
            dur_ = true;
            return;
        }
    }
    karsilastirma_ += s.karsilastirma;
    if (karsilastirma_ > karsilastirma_siniri_) {
        r_.eksik = true;
        dur_ = true;
    }
}

// Row by row, each row's cells in groups: side by side when the row holds
// enough edges, each taken in its order; a cell that found more pairs
// beside others than it may keep goes on when its turn comes, alone, with
// the pairs and the budget left then.
bool Izgara_aramasi::ara() {
    for (std::size_t cy = 0; cy < g_.gy && !dur_; ++cy) {
        iptal::denetle();
        satiri_doldur(cy);
        if (etkin_.empty()) continue;
        const bool yan_yana = hucreler_.size() >= 20'000;
        for (std::size_t g0 = 0; g0 < g_.gx && !dur_; g0 += GRUP) {
            // Far into the budget with no two outlines met (rings in rings:
            // cells full of edges side by side), the sweep is asked whether
            // any edges meet at all: where none do, the grid would find
            // nothing to the end.
            if (!ilk_supurme_ && adaylar_.empty() && karsilastirma_ > erken_siniri_) {
                ilk_supurme_ = bulusan_var(g_.konturlar);
                if (!ilk_supurme_->bulustu) return false;
            }
            const std::size_t g1 = std::min(g_.gx, g0 + GRUP);
            if (yan_yana) {
                const std::size_t k = kalan(), yeni_siniri = std::min(YAN_YANA_YENI, yeni_kalan());
                paralel_dongu::her_biri(
                    g1 - g0, [&](std::size_t j) { hucre_isle(g0 + j, cy, k, yeni_siniri, grup_[j], false); },
                    64 * hucreler_.size());
            }
            for (std::size_t j = 0; j < g1 - g0 && !dur_; ++j) {
                HucreSonucu& s = grup_[j];
                if (!yan_yana) hucre_isle(g0 + j, cy, kalan(), yeni_kalan(), s, false);
                for (;;) {
                    al(s);
                    if (dur_ || !s.dolu) break;
                    hucre_isle(g0 + j, cy, kalan(), yeni_kalan(), s, true);
                }
            }
        }
    }
    return true;
}

// Where the grid gave up: the sweeps. Before any two outlines met (rings in
// rings, a long star round a hole: cells too full to judge), whether any
// edges meet at all is known for any size, and where none do nothing
// crosses (false); the first two outlines it found meeting are judged as
// any pair. Still given up, a sweep passing the touches goes on to the
// first two edges whose insides cross or lie along each other, and judges
// every point where a corner of one outline meets another on the way (two
// flattened circles may cross just at a shared corner). The outlines
// crossing there, and the two it stops at, are judged as any pair; where
// it goes to the end no other pair crosses.
bool supurmeyle_tamamla(const std::vector<KonturRef>& konturlar, const std::optional<Supurme>& ilk_supurme,
                        Adaylar& adaylar, Kesismeler& r) {
    auto ekle = [&](const Bulusma& m) {
        if (m.k1 != m.k2) adaylar.ekle(cift_anahtari(m.k1, m.k2), m.yer);
    };
    if (r.eksik && adaylar.empty()) {
        const Supurme b = ilk_supurme ? *ilk_supurme : bulusan_var(konturlar);
        if (!b.bulustu) return false;
        if (b.ilk) ekle(*b.ilk);
    }
    if (r.eksik) {
        const Supurme t = bulusan_var(konturlar, true, true);
        for (const Bulusma& m : t.koseden) ekle(m);
        if (t.ilk) ekle(*t.ilk);
        if (!t.bulustu) r.eksik = false;
    }
    return true;
}

// The pairs whose edges meet judged by their areas, in the order of their
// numbers. The pairs the budget reaches are known from their sizes alone;
// they are judged side by side and taken in their order.
void ciftleri_yargila(const std::vector<KonturRef>& konturlar, std::size_t noktalar, const Adaylar& adaylar,
                      Kesismeler& r) {
    const std::size_t butce = noktalar / 4 + 1'000'000;
    const std::vector<std::pair<std::uint64_t, Nokta>> sirali = adaylar.sirali();
    const auto ilki = [&](std::size_t n) { return static_cast<std::size_t>(sirali[n].first >> 32); };
    const auto ikincisi = [&](std::size_t n) { return static_cast<std::size_t>(sirali[n].first & 0xffffffffu); };
    std::size_t is = 0, bakilan = 0;
    for (; bakilan < sirali.size(); ++bakilan) {
        if (is > butce) {
            r.bakilmayan = sirali.size() - bakilan;
            r.eksik = true;
            break;
        }
        is += 2 * (konturlar[ilki(bakilan)]->pts.size() + konturlar[ikincisi(bakilan)]->pts.size());
    }
    std::vector<Bulusma_yargisi> yargi(bakilan);
    paralel_dongu::her_biri(bakilan, [&](std::size_t n) {
        yargi[n] = konturlar_kesisiyor(konturlar[ilki(n)]->pts, konturlar[ikincisi(n)]->pts);
    }, is);
    for (std::size_t n = 0; n < bakilan; ++n) {
        const Bulusma_turu tur = yargi[n].tur;
        if (const std::optional<bool> ic = yargi[n].icinde) {
            const std::size_t a = ilki(n), b = ikincisi(n);
            const bool k = yargi[n].a_kucuk;
            r.degenler.push_back({k ? a : b, k ? b : a, *ic});
        }
        if (tur == Bulusma_turu::ust_uste) {
            if (r.ust_ustler.size() < ADI_VERILEN_KESISME)
                r.ust_ustler.push_back({ilki(n), ikincisi(n), sirali[n].second});
            else
                ++r.ust_uste_daha;
        }
        if (tur != Bulusma_turu::kesisme) continue;
        r.kesisenler.emplace_back(ilki(n), ikincisi(n));
        if (r.ilkler.size() < ADI_VERILEN_KESISME)
            r.ilkler.push_back({ilki(n), ikincisi(n), sirali[n].second});
        else
            ++r.daha;
    }
}

}  // namespace

Kesismeler kesisen_konturlar(const std::vector<KonturRef>& konturlar) {
    Kesismeler r;
    r.hic_degmiyor = true;  // until an edge pair meets or a budget runs out
    Izgara g{konturlar, {}, 0, 0, nullptr, nullptr};
    if (!kenarlari_diz(g)) {
        r.hic_degmiyor = false;
        return r;
    }
    if (g.E == 0) return r;
    hucreleri_boyutla(g);
    const Satirlar satirlar = satirlara_yerlestir(g, r.eksik);
    Adaylar adaylar(konturlar.size());
    Kesismeler hic;
    hic.hic_degmiyor = true;
    {
        Izgara_aramasi arama(g, satirlar, adaylar, r);
        if (!arama.ara() || !supurmeyle_tamamla(konturlar, arama.ilk_supurme(), adaylar, r)) return hic;
    }
    r.hic_degmiyor = !r.eksik && adaylar.empty();
    ciftleri_yargila(konturlar, g.noktalar, adaylar, r);
    return r;
}

}  // namespace velmorak
