// Geometry of the drawing check: which contours enclose which (through a
// grid, for drawings with thousands of contours), the rectangle, circle and
// part-like tests of the outer-frame rule, the contour hierarchy itself and
// the position of a line against an outline. Pure functions; no tolerance
// beyond the fixed ones of the shape tests and the width tolerance that
// tells a contour inside another from one crossing it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <unordered_map>

#include <clipper.hpp>

#include "core/iptal.h"
#include "core/numbers.h"
#include "core/paralel_dongu.h"
#include "parts/cizim_kontrol.h"
#include "parts/parca_geometrisi.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

namespace {

struct Kutu4 {
    double xmin, ymin, xmax, ymax;
};

Kutu4 kutu4(const Nokta_listesi& p) {
    if (p.empty()) throw DegerHatasi("Noktasız konturun kutusu yok");
    Kutu4 k{p.front().x, p.front().y, p.front().x, p.front().y};
    for (const Nokta& q : p) {
        k.xmin = std::min(k.xmin, q.x);
        k.ymin = std::min(k.ymin, q.y);
        k.xmax = std::max(k.xmax, q.x);
        k.ymax = std::max(k.ymax, q.y);
    }
    return k;
}

// Contours of fewer points are tested edge by edge: banding them costs
// more than it saves.
constexpr std::size_t BANTLI_EN_AZ_NOKTA = 64;

// The boxes of many contours, each on its own.
std::vector<Kutu4> kutulari(const std::vector<const Nokta_listesi*>& polilar) {
    std::vector<Kutu4> k(polilar.size());
    paralel_dongu::her_biri(polilar.size(), [&](std::size_t i) { k[i] = kutu4(*polilar[i]); }, nokta_sayisi(polilar));
    return k;
}

// The corners of an outline the check takes as strictly convex,
// counter-clockwise; nullopt for any other.
std::optional<Nokta_listesi> kesin_disbukey_koseler(const Nokta_listesi& p) {
    if (!_kesin_disbukey(p)) return std::nullopt;
    Nokta_listesi k = p;
    if (alan_hesapla(k) < 0) std::reverse(k.begin(), k.end());
    return k;
}

// Is q strictly inside the strictly convex outline k (counter-clockwise)?
// The wedge from the first corner holding q, found by halving.
bool disbukey_icinde(const Nokta_listesi& k, Nokta q) {
    auto cap = [](Nokta o, Nokta a, Nokta b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    const std::size_t n = k.size();
    if (!(cap(k[0], k[1], q) > 0) || !(cap(k[0], k[n - 1], q) < 0)) return false;
    std::size_t lo = 1, hi = n - 1;
    while (hi - lo > 1) {
        const std::size_t m = (lo + hi) / 2;
        (cap(k[0], k[m], q) > 0 ? lo : hi) = m;
    }
    return cap(k[lo], k[lo + 1], q) > 0;
}

// The part of an outline inside a box: the outline cut at each side of the
// box in turn, stretches along the sides where it left the box. An outline
// around the whole box gives the box.
Nokta_listesi kutuda_kalan(const Nokta_listesi& p, const Kutu4& k) {
    Nokta_listesi giren = p, cikan;
    auto kes = [&](auto icinde, auto kesisim) {
        cikan.clear();
        for (std::size_t i = 0; i < giren.size(); ++i) {
            const Nokta a = giren[i], b = giren[(i + 1) % giren.size()];
            const bool ia = icinde(a), ib = icinde(b);
            if (ia) cikan.push_back(a);
            if (ia != ib) cikan.push_back(kesisim(a, b));
        }
        std::swap(giren, cikan);
    };
    auto dikey = [](double x) {
        return [x](Nokta a, Nokta b) { return Nokta{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto yatay = [](double y) {
        return [y](Nokta a, Nokta b) { return Nokta{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    kes([&](Nokta q) { return q.x >= k.xmin; }, dikey(k.xmin));
    kes([&](Nokta q) { return q.x <= k.xmax; }, dikey(k.xmax));
    kes([&](Nokta q) { return q.y >= k.ymin; }, yatay(k.ymin));
    kes([&](Nokta q) { return q.y <= k.ymax; }, yatay(k.ymax));
    return giren;
}

// Does outline a reach farther than the width tolerance out of outline b
// (`disari`: some point of a lies more than TEMEL_TOLERANS off b), or into
// it (some point of a lies deeper than that inside b)? The one rule of
// "inside" and "crossing" for outlines that meet, the one the boxes' test
// asks of the boxes: a corner of a hole out of another by more than that
// is no part in a hole (the other's cut takes it off), however small the
// sliver's area; two shapes reaching that far into each other are no two
// parts. b is taken only around a's box, wide enough that nothing left
// off, nor the cut's own sides, lies within the tolerance of a; made
// simple (where any turn of it covers) and widened or narrowed by the
// tolerance with round corners, in units of 0.001 mm; what of a is left
// outside or inside that answers. Adds the work it took to is. Coordinates
// it cannot take: no answer (false).
bool tasiyor(const Nokta_listesi& a, const Kutu4& ka, const Nokta_listesi& b, bool disari, std::size_t& is) {
    constexpr double BIRIM = 1000.0;  // Clipper units per millimetre
    const double pay = 2 * TEMEL_TOLERANS + 1e-3 * std::max({1.0, ka.xmax - ka.xmin, ka.ymax - ka.ymin});
    const Nokta_listesi kb = kutuda_kalan(b, {ka.xmin - pay, ka.ymin - pay, ka.xmax + pay, ka.ymax + pay});
    const std::size_t m = a.size() + kb.size();
    is += b.size() + 3 * m + m * m / 64;
    if (a.size() < 3) return false;
    if (kb.size() < 3) return disari;  // nothing of b near a
    try {
        ClipperLib::Paths yalin, b_tol, kalan;
        ClipperLib::SimplifyPolygon(tamsayi_yolu(kb), yalin, ClipperLib::pftNonZero);
        ClipperLib::ClipperOffset ofset;
        ofset.AddPaths(yalin, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ofset.Execute(b_tol, (disari ? 1 : -1) * TEMEL_TOLERANS * BIRIM);
        ClipperLib::Clipper c;
        c.AddPath(tamsayi_yolu(a), ClipperLib::ptSubject, true);
        c.AddPaths(b_tol, ClipperLib::ptClip, true);
        c.Execute(disari ? ClipperLib::ctDifference : ClipperLib::ctIntersection, kalan, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
        return std::any_of(kalan.begin(), kalan.end(), [](const ClipperLib::Path& y) { return ClipperLib::Area(y) != 0.0; });
    } catch (const Hata&) {
        return false;
    } catch (const ClipperLib::clipperException&) {
        return false;
    }
}

}  // namespace

// ------------------------------------------------------------ containment

namespace {

// Contours listed in the cells of a grid their boxes cover. Grid lines at
// quantiles of the inner points, not evenly over the drawing's box: a plate
// a hundred million times its holes' size would put every hole in one cell
// of an even grid. A point lies in the cell of the lines at or below it; a
// box covers the cells from its low corner's to its high corner's, so every
// contour whose box holds the point is listed in the point's cell. Each
// cell lists its contours in the order given. The cells' lists lie in one
// array, counted first; each column of cells is filled by its own thread.
// Without `listele` only the count of each cell's list is known (`kac`).
class Kutu_izgarasi {
public:
    Kutu_izgarasi(const std::vector<Nokta>& ic, const std::vector<Kutu4>& kutular, const std::vector<std::size_t>& sira,
                  bool listele = true) {
        const std::size_t n = ic.size();
        const long G = std::min<long>(64, static_cast<long>(std::sqrt(static_cast<double>(n))) + 1);
        // The lines at G - 1 even ranks of the finite coordinates: the
        // values a sort would put there, each rank selected in the part
        // of the list the ranks around it left (n log G, not n log n).
        auto cizgiler = [&](auto deger) {
            std::vector<double> v;
            v.reserve(n);
            for (const Nokta& p : ic)
                if (std::isfinite(deger(p))) v.push_back(deger(p));
            std::vector<double> c;
            if (v.empty()) return c;
            std::vector<std::size_t> siralar;
            for (long k = 1; k < G; ++k)
                siralar.push_back(static_cast<std::size_t>(k) * (v.size() - 1) / static_cast<std::size_t>(G));
            sec(v, 0, v.size(), siralar.data(), siralar.data() + siralar.size());
            for (const std::size_t r : siralar) c.push_back(v[r]);
            return c;
        };
        paralel_dongu::her_biri(2, [&](std::size_t eksen) {
            if (eksen == 0) xc_ = cizgiler([](const Nokta& p) { return p.x; });
            else yc_ = cizgiler([](const Nokta& p) { return p.y; });
        }, 2 * n);
        const long GX = static_cast<long>(xc_.size()) + 1;
        gy_ = static_cast<long>(yc_.size()) + 1;
        const std::size_t H = static_cast<std::size_t>(GX * gy_);
        // Each box's cells, and the boxes covering each cell counted by
        // their corners (a box adds one from its low corner's cell on).
        struct Hucreler {
            long cx0, cx1, cy0, cy1;
        };
        std::vector<Hucreler> kapsam(sira.size());
        std::vector<std::int64_t> fark(static_cast<std::size_t>((GX + 1) * (gy_ + 1)), 0);
        auto f = [&](long x, long y) -> std::int64_t& { return fark[static_cast<std::size_t>(x * (gy_ + 1) + y)]; };
        for (std::size_t s = 0; s < sira.size(); ++s) {
            const Kutu4& k = kutular[sira[s]];
            const long cx0 = hucre(k.xmin, xc_), cx1 = std::max(cx0, hucre(k.xmax, xc_));
            const long cy0 = hucre(k.ymin, yc_), cy1 = std::max(cy0, hucre(k.ymax, yc_));
            kapsam[s] = {cx0, cx1, cy0, cy1};
            ++f(cx0, cy0), --f(cx1 + 1, cy0), --f(cx0, cy1 + 1), ++f(cx1 + 1, cy1 + 1);
        }
        bas_.assign(H + 1, 0);
        for (long cx = 0; cx < GX; ++cx)
            for (long cy = 0; cy < gy_; ++cy) {
                const std::int64_t v = f(cx, cy) + (cx > 0 ? f(cx - 1, cy) : 0) + (cy > 0 ? f(cx, cy - 1) : 0) -
                                       (cx > 0 && cy > 0 ? f(cx - 1, cy - 1) : 0);
                f(cx, cy) = v;
                bas_[static_cast<std::size_t>(cx * gy_ + cy) + 1] = static_cast<std::size_t>(v);
            }
        for (std::size_t h = 0; h < H; ++h) bas_[h + 1] += bas_[h];
        if (!listele) return;
        // Every place is written below, each column's by its own thread:
        // the list is not cleared first (rings in rings list every ring in
        // nearly every cell, hundreds of megabytes).
        liste_.reset(new std::uint32_t[bas_[H]]);
        paralel_dongu::her_biri(static_cast<std::size_t>(GX), [&](std::size_t sx) {
            const long cx = static_cast<long>(sx);
            std::vector<std::size_t> dolu(bas_.begin() + cx * gy_, bas_.begin() + (cx + 1) * gy_);
            for (std::size_t s = 0; s < sira.size(); ++s) {
                const Hucreler& b = kapsam[s];
                if (cx < b.cx0 || cx > b.cx1) continue;
                for (long cy = b.cy0; cy <= b.cy1; ++cy)
                    liste_[dolu[static_cast<std::size_t>(cy)]++] = static_cast<std::uint32_t>(sira[s]);
            }
        }, bas_[H] + sira.size() * static_cast<std::size_t>(GX));
    }
    std::span<const std::uint32_t> liste(Nokta p) const {
        const std::size_t h = yer(p);
        return {liste_.get() + bas_[h], bas_[h + 1] - bas_[h]};
    }
    // How many contours the cell of p lists.
    std::size_t kac(Nokta p) const {
        const std::size_t h = yer(p);
        return bas_[h + 1] - bas_[h];
    }

private:
    // Puts the values of ranks [r, r_son) (ascending, within [bas, son))
    // where a sort of v[bas, son) would, the rest of that range around them.
    static void sec(std::vector<double>& v, std::size_t bas, std::size_t son, const std::size_t* r,
                    const std::size_t* r_son) {
        while (r != r_son) {
            const std::size_t* orta = r + (r_son - r) / 2;
            const std::size_t m = *orta;
            std::nth_element(v.begin() + static_cast<std::ptrdiff_t>(bas), v.begin() + static_cast<std::ptrdiff_t>(m),
                             v.begin() + static_cast<std::ptrdiff_t>(son));
            sec(v, bas, m, r, std::lower_bound(r, orta, m));
            bas = m + 1;
            r = std::upper_bound(orta, r_son, m);
        }
    }
    std::size_t yer(Nokta p) const { return static_cast<std::size_t>(hucre(p.x, xc_) * gy_ + hucre(p.y, yc_)); }
    // The cell of a coordinate: how many lines lie at or below it (NaN: the
    // last; its box test fails).
    static long hucre(double c, const std::vector<double>& l) {
        return static_cast<long>(std::upper_bound(l.begin(), l.end(), c) - l.begin());
    }
    std::vector<double> xc_, yc_;
    long gy_ = 1;
    std::vector<std::size_t> bas_;
    std::unique_ptr<std::uint32_t[]> liste_;
};

bool kutuda(const Kutu4& b, Nokta p) { return b.xmin <= p.x && p.x <= b.xmax && b.ymin <= p.y && p.y <= b.ymax; }

void girdileri_denetle(const std::vector<const Nokta_listesi*>& polilar, const std::vector<double>& alanlar,
                       const std::vector<Nokta>& ic) {
    if (alanlar.size() != polilar.size() || ic.size() != polilar.size())
        throw DegerHatasi("Kontur, alan ve iç nokta listeleri aynı uzunlukta değil");
    for (const auto* p : polilar)
        if (p->empty()) throw DegerHatasi("Noktasız kontur");
}

// Areas that agree to a billionth are one area: a contour of equal area
// never holds another, and which of two equal ones is larger must not
// follow the last bits of their sums, which change with the place the
// outline lies, the point it starts from and the way round it runs (a
// rectangle and its turned copy crossing it). Each run of areas within a
// billionth of the smallest of the run takes the smallest's value.
void esit_alanlari_birlestir(std::vector<double>& alanlar) {
    constexpr double PAY = 1e-9;
    std::vector<std::size_t> sira(alanlar.size());
    for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
    std::sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return alanlar[a] < alanlar[b]; });
    for (std::size_t r = 0; r < sira.size();) {
        const double ilk = alanlar[sira[r]];
        std::size_t s = r + 1;
        while (s < sira.size() && alanlar[sira[s]] <= ilk + PAY * ilk) alanlar[sira[s++]] = ilk;
        r = s;
    }
}

// Where no outline meets another, a contour's containers are its nearest
// container and that one's containers: the inner points of both lie in
// the nearest one, which lies wholly inside or wholly outside any larger
// contour. So each contour is asked only for its nearest container: the
// candidates whose box holds its inner point in ascending order of area,
// up to the first whose outline holds it, and those of the same area (two
// of them holding it: no answer, nullopt; with `esitte_ilk` the one whose
// box's centre lies nearest the point, the first of equally near ones).
// Rings in rings ask one ring each, not every ring around them.
std::optional<std::vector<std::size_t>> en_yakin_kapsayanlar(const std::vector<const Nokta_listesi*>& polilar,
                                                             const std::vector<double>& alanlar,
                                                             const std::vector<Nokta>& ic,
                                                             const std::vector<Kutu4>& kutular,
                                                             bool esitte_ilk = false) {
    const std::size_t n = polilar.size();
    std::vector<std::size_t> sira(n);
    for (std::size_t i = 0; i < n; ++i) sira[i] = i;
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return alanlar[a] < alanlar[b]; });
    std::vector<std::size_t> yer(n);
    for (std::size_t r = 0; r < n; ++r) yer[sira[r]] = r;
    const Kutu_izgarasi izgara(ic, kutular, sira);
    std::size_t bantlanacak = 0;
    for (const auto* p : polilar)
        if (p->size() >= BANTLI_EN_AZ_NOKTA) bantlanacak += p->size();
    std::vector<std::unique_ptr<Kontur_ici>> bantli(n);
    paralel_dongu::her_biri(n, [&](std::size_t k) {
        if (polilar[k]->size() >= BANTLI_EN_AZ_NOKTA) bantli[k] = std::make_unique<Kontur_ici>(*polilar[k]);
    }, bantlanacak);
    auto tutar = [&](std::size_t k, Nokta p) {
        return kutuda(kutular[k], p) && (bantli[k] ? bantli[k]->icinde(p) : nokta_icinde_mi(p, *polilar[k]));
    };
    std::vector<std::size_t> ust(n, Hiyerarsi::YOK);
    std::vector<char> esit(n, 0);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        const Nokta p = ic[i];
        const std::span<const std::uint32_t> l = izgara.liste(p);
        auto it = std::upper_bound(l.begin(), l.end(), yer[i], [&](std::size_t r, std::size_t k) { return r < yer[k]; });
        if (esitte_ilk) {
            // Of equal ones the nearest by its box's centre, then the first:
            // not the first the drawing lists, which its order decides.
            std::vector<std::pair<double, std::size_t>> esitler;
            while (it != l.end() && ust[i] == Hiyerarsi::YOK) {
                if (!(alanlar[*it] > alanlar[i])) {
                    ++it;
                    continue;
                }
                esitler.clear();
                const double a = alanlar[*it];
                for (; it != l.end() && alanlar[*it] == a; ++it) {
                    const Kutu4& b = kutular[*it];
                    if (!kutuda(b, p)) continue;
                    const double dx = (b.xmin + b.xmax) / 2 - p.x, dy = (b.ymin + b.ymax) / 2 - p.y;
                    esitler.push_back({dx * dx + dy * dy, *it});
                }
                std::sort(esitler.begin(), esitler.end());
                for (const auto& [d, k] : esitler)
                    if (tutar(k, p)) {
                        ust[i] = k;
                        break;
                    }
            }
            return;
        }
        for (; it != l.end(); ++it) {
            const std::size_t k = *it;
            if (ust[i] != Hiyerarsi::YOK && !(alanlar[k] == alanlar[ust[i]])) break;
            if (!(alanlar[k] > alanlar[i]) || !tutar(k, p)) continue;
            if (ust[i] != Hiyerarsi::YOK) {
                esit[i] = 1;
                break;
            }
            ust[i] = k;
        }
    }, nokta_sayisi(polilar) + 64 * n);
    if (std::find(esit.begin(), esit.end(), 1) != esit.end()) return std::nullopt;
    return ust;
}

// Every contour's containers (as _kapsayanlar), or none when the cells of
// the inner points list more than `butce` contours in all: the candidates
// are taken from those lists, so their length is the work.
std::optional<std::vector<std::vector<std::size_t>>> tum_kapsayanlar(const std::vector<const Nokta_listesi*>& polilar,
                                                                     const std::vector<double>& alanlar,
                                                                     const std::vector<Nokta>& ic,
                                                                     const std::vector<Kutu4>& kutular,
                                                                     std::size_t butce) {
    const std::size_t n = polilar.size();
    std::vector<std::size_t> sira(n);
    for (std::size_t i = 0; i < n; ++i) sira[i] = i;
    if (butce != std::numeric_limits<std::size_t>::max()) {
        const Kutu_izgarasi sayilar(ic, kutular, sira, false);
        std::size_t is = 0;
        for (std::size_t i = 0; i < n && is <= butce; ++i) is += sayilar.kac(ic[i]);
        if (is > butce) return std::nullopt;
    }
    const Kutu_izgarasi izgara(ic, kutular, sira);
    // The candidates of each inner point by area and box; the polygons
    // any of them needs are banded once, then every point is tested, each
    // point on its own, side by side.
    auto adaylari = [&](std::size_t i, auto&& her) {
        const Nokta p = ic[i];
        for (std::size_t k : izgara.liste(p)) {
            if (k == i) continue;
            if (!(alanlar[k] > alanlar[i])) continue;
            if (!kutuda(kutular[k], p)) continue;
            her(k);
        }
    };
    std::vector<char> gerekli(n, 0);
    std::size_t testler = 0;
    for (std::size_t i = 0; i < n; ++i)
        adaylari(i, [&](std::size_t k) {
            gerekli[k] = polilar[k]->size() >= BANTLI_EN_AZ_NOKTA;
            ++testler;
        });
    std::size_t bantlanacak = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (gerekli[k]) bantlanacak += polilar[k]->size();
    std::vector<std::unique_ptr<Kontur_ici>> bantli(n);
    paralel_dongu::her_biri(n, [&](std::size_t k) {
        if (gerekli[k]) bantli[k] = std::make_unique<Kontur_ici>(*polilar[k]);
    }, bantlanacak);
    std::vector<std::vector<std::size_t>> sonuc(n);
    paralel_dongu::her_biri(n, [&](std::size_t i) {
        adaylari(i, [&](std::size_t k) {
            if (bantli[k] ? bantli[k]->icinde(ic[i]) : nokta_icinde_mi(ic[i], *polilar[k])) sonuc[i].push_back(k);
        });
    }, 16 * testler);
    return sonuc;
}

}  // namespace

std::vector<std::vector<std::size_t>> _kapsayanlar(const std::vector<const Nokta_listesi*>& polilar,
                                                   const std::vector<double>& alanlar,
                                                   const std::vector<Nokta>& ic) {
    if (polilar.empty()) return {};
    girdileri_denetle(polilar, alanlar, ic);
    return *tum_kapsayanlar(polilar, alanlar, ic, kutulari(polilar), std::numeric_limits<std::size_t>::max());
}

// ------------------------------------------------------------ shape tests

bool _dikdortgen_mi(const Nokta_listesi& pts) {
    if (pts.empty()) return false;
    const Kutu4 k = kutu4(pts);
    const double kutu_alani = (k.xmax - k.xmin) * (k.ymax - k.ymin);
    return kutu_alani > 0 && std::abs(alan_hesapla(pts)) >= 0.995 * kutu_alani;
}

bool _daire_mi(const Nokta_listesi& pts) {
    if (pts.empty()) return false;
    const Kutu4 k = kutu4(pts);
    const double w = k.xmax - k.xmin, h = k.ymax - k.ymin;
    if (!(w > 0)) return false;
    if (!(std::abs(w - h) <= 0.02 * std::max(w, h))) return false;
    const double ref = ((std::numbers::pi * w) * h) / 4.0;
    return std::abs(std::abs(alan_hesapla(pts)) / ref - 1.0) < 0.03;
}

bool _parca_gibi(const Nokta_listesi& dis, const std::vector<const Nokta_listesi*>& icler) {
    if (!_daire_mi(dis)) return !icler.empty();
    const Kutu4 k = kutu4(dis);
    const double mx = (k.xmin + k.xmax) / 2.0, my = (k.ymin + k.ymax) / 2.0;
    const double tol = 0.02 * std::max(k.xmax - k.xmin, k.ymax - k.ymin);
    for (const auto* g : icler) {
        if (g->empty() || !_daire_mi(*g)) return true;
        const Kutu4 b = kutu4(*g);
        const double gx = (b.xmin + b.xmax) / 2.0, gy = (b.ymin + b.ymax) / 2.0;
        if (!(std::hypot(gx - mx, gy - my) <= tol)) return true;
    }
    return false;
}

// -------------------------------------------------------------- hierarchy

bool ayrik_mi(const Analiz& an, const std::vector<KonturRef>& konturlar) {
    if (!an._ayrik) return false;
    for (const auto& k : konturlar)
        if (!an._ayrik->count(k)) return false;
    return true;
}

double _kontur_alani(const Nokta_listesi& pts) {
    if (pts.empty()) return 0.0;
    const Nokta o = pts.front();
    return std::abs(alan_hesapla_ile(pts.size(), [&](std::size_t i) { return Nokta{pts[i].x - o.x, pts[i].y - o.y}; }));
}

bool _kontur_alanli(const Nokta_listesi& pts, double alan) {
    constexpr double EN_AZ = 0.0001;  // mm²
    if (!(alan > EN_AZ)) return false;
    // Rounding moves each point by at most 0.5e-5 mm each way, the area
    // by less than 1e-5 mm along the outline (measured |dx| + |dy|): only
    // near the bound is the rounded outline asked.
    const double pay = (alan - EN_AZ) / 2e-5;
    double yol = 0.0;
    for (std::size_t i = 0; i < pts.size() && yol <= pay; ++i) {
        const Nokta& a = pts[i];
        const Nokta& c = pts[i + 1 < pts.size() ? i + 1 : 0];
        yol += std::abs(c.x - a.x) + std::abs(c.y - a.y);
    }
    if (yol <= pay) return true;
    const Kutu4 b = kutu4(pts);
    return std::abs(alan_hesapla_ile(pts.size(), [&](std::size_t i) {
               return Nokta{yuvarla_ondalik(pts[i].x - b.xmin, KAYIT_ONDALIGI),
                            yuvarla_ondalik(pts[i].y - b.ymin, KAYIT_ONDALIGI)};
           })) > EN_AZ;
}

namespace {

// A box out of another by just the width tolerance is inside it, wherever
// the drawing lies: its last bits, which a turn or a move changes, do not
// take two near copies apart (a nanometre, or far off the coordinates'
// rounding, as the chaining's ties).
bool kutusu_icinde(const Kutu4& a, const Kutu4& b) {
    const double T = TEMEL_TOLERANS + UZAKLIK_PAYI +
                     8 * std::numeric_limits<double>::epsilon() *
                         std::max({std::abs(b.xmin), std::abs(b.xmax), std::abs(b.ymin), std::abs(b.ymax)});
    return a.xmin >= b.xmin - T && a.xmax <= b.xmax + T && a.ymin >= b.ymin - T && a.ymax <= b.ymax + T;
}

// What every step of the nesting reads: the contours with an area, their
// outlines, their areas as the nesting compares them (equal ones made
// one), their inner points and boxes.
struct Yuvalama {
    std::vector<const Nokta_listesi*> polilar;
    std::vector<double> alan;
    std::vector<Nokta> ic;
    std::vector<Kutu4> kutular;
    std::size_t n() const { return polilar.size(); }
};

// A contour taken apart from the hole it crosses (i from k), and the
// outline holding both: where that one turns out a frame, k is a part and
// i its notch.
struct Ayrilan {
    std::size_t i, k, c;
};

// The contours of more than the least area, each with its area, in the
// order given; and what the nesting reads of them.
Yuvalama alanli_konturlar(const std::vector<KonturRef>& tum, Hiyerarsi& h) {
    // Each contour's area and inner point on its own, side by side.
    std::vector<double> tum_alanlar(tum.size());
    std::vector<double> yerel_alanlar(tum.size());
    std::vector<char> alanli(tum.size());
    paralel_dongu::her_biri(
        tum.size(),
        [&](std::size_t i) {
            tum_alanlar[i] = std::abs(alan_hesapla(tum[i]->pts));
            yerel_alanlar[i] = _kontur_alani(tum[i]->pts);
            alanli[i] = _kontur_alanli(tum[i]->pts, yerel_alanlar[i]);
        },
        nokta_sayisi(tum));
    Yuvalama y;
    for (std::size_t i = 0; i < tum.size(); ++i)
        if (alanli[i]) {
            h.konturlar.push_back(tum[i]);
            h.alanlar.push_back(tum_alanlar[i]);
            y.alan.push_back(yerel_alanlar[i]);
        }
    const std::size_t n = h.konturlar.size();
    if (n == 0) return y;
    // The nesting judges by the areas as the place of the outline does not
    // change them, equal ones made one; the part order keeps the areas as
    // summed.
    esit_alanlari_birlestir(y.alan);
    y.polilar.reserve(n);
    for (const auto& k : h.konturlar) y.polilar.push_back(&k->pts);
    y.ic.resize(n);
    paralel_dongu::her_biri(n, [&](std::size_t i) { y.ic[i] = _ic_nokta(*y.polilar[i]); }, nokta_sayisi(y.polilar));
    y.kutular = kutulari(y.polilar);
    return y;
}

// Each contour's containers: the nearest one alone (`zincir`), where
// outlines meet nowhere and every box lies in its nearest container's, or
// where the crossing check gave up ("Kesişme çok fazla"): what the check
// did not judge stays unjudged, and what it found before its budget ran
// out, which follows the order it went through the drawing, decides
// nothing. Else every container of each, in a list.
void kapsayanlari_bul(const Yuvalama& y, bool ayrik, bool denetlenmedi, Hiyerarsi& h,
                      std::vector<std::vector<std::size_t>>& listeler) {
    const std::size_t n = y.n();
    if (ayrik) {
        // Outlines meeting nowhere: a contour lies inside each container
        // whole, its box in theirs, so no two holes cross. Any box found
        // reaching out of its nearest container's, or a tie, lists them all.
        if (auto ust = en_yakin_kapsayanlar(y.polilar, y.alan, y.ic, y.kutular)) {
            bool tutarli = true;
            for (std::size_t i = 0; i < n && tutarli; ++i)
                tutarli = (*ust)[i] == Hiyerarsi::YOK || kutusu_icinde(y.kutular[i], y.kutular[(*ust)[i]]);
            if (tutarli) {
                h.zincir = true;
                h.ust = std::move(*ust);
                h.kapsayan.assign(n, {});
                return;
            }
        }
    }
    std::optional<std::vector<std::vector<std::size_t>>> l;
    if (!denetlenmedi) l = tum_kapsayanlar(y.polilar, y.alan, y.ic, y.kutular, std::numeric_limits<std::size_t>::max());
    if (!l) {
        h.zincir = true;
        h.ust = *en_yakin_kapsayanlar(y.polilar, y.alan, y.ic, y.kutular, true);
        h.kapsayan.assign(n, {});
        return;
    }
    listeler = std::move(*l);
}

// The depths along the nearest containers: containers come before what
// they hold in descending order of area.
void zincir_derinlikleri(const Yuvalama& y, Hiyerarsi& h) {
    const std::size_t n = y.n();
    std::vector<std::size_t> sira(n);
    for (std::size_t i = 0; i < n; ++i) sira[i] = i;
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return y.alan[a] > y.alan[b]; });
    h.derinlik.assign(n, 0);
    for (const std::size_t i : sira)
        if (h.ust[i] != Hiyerarsi::YOK) h.derinlik[i] = h.derinlik[h.ust[i]] + 1;
}

// A contour meeting the outline of a larger one without crossing it lies
// all but a sliver inside or outside it (or is no wider than the width
// tolerance): where its inner point, near the first of its edges, falls in
// that sliver, it would nest by where its outline starts. More than half
// its area inside nests it, else not.
void degenleri_yerlestir(const std::vector<Analiz::Degme>& degenler,
                         const std::unordered_map<const Kontur_kaydi*, std::size_t>& sira, Hiyerarsi& h) {
    for (const Analiz::Degme& d : degenler) {
        const auto is = sira.find(d.kucuk.get()), ig = sira.find(d.buyuk.get());
        if (is == sira.end() || ig == sira.end()) continue;
        auto& l = h.kapsayan[is->second];
        const auto yer = std::lower_bound(l.begin(), l.end(), ig->second);
        const bool var = yer != l.end() && *yer == ig->second;
        if (d.icinde && !var) l.insert(yer, ig->second);
        if (!d.icinde && var) l.erase(yer);
    }
}

// A contour crossing the outline of a larger one that lies in the same
// containers is cut whole with it, as where its inner point falls inside:
// a circle on a plate's edge is its notch on every edge, a slot over it
// from whichever corner it starts. Of several such, the largest holds it
// (a contour is held by one of a level). Neither of two crossing contours
// lies in the other by its inner point (which falls on either side of the
// other's outline by where that outline starts and which way it runs): the
// larger is in no case inside the smaller, and their containers are
// compared without each other.
void kesisenleri_tut(const Yuvalama& y, const std::vector<std::pair<KonturRef, KonturRef>>& kesisenler,
                     const std::unordered_map<const Kontur_kaydi*, std::size_t>& sira, Hiyerarsi& h) {
    const std::size_t n = y.n();
    const std::vector<double>& alan = y.alan;
    std::vector<std::size_t> tutan(n, Hiyerarsi::YOK);
    auto disinda = [](const std::vector<std::size_t>& l, std::size_t x) {
        std::vector<std::size_t> r;
        for (const std::size_t z : l)
            if (z != x) r.push_back(z);
        return r;
    };
    auto cift = [&](const auto& ab) -> std::optional<std::pair<std::size_t, std::size_t>> {
        const auto ia = sira.find(ab.first.get()), ib = sira.find(ab.second.get());
        if (ia == sira.end() || ib == sira.end() || alan[ia->second] == alan[ib->second]) return std::nullopt;
        const bool a_kucuk = alan[ia->second] < alan[ib->second];
        return std::pair{a_kucuk ? ia->second : ib->second, a_kucuk ? ib->second : ia->second};
    };
    for (const auto& ab : kesisenler)
        if (const auto sg = cift(ab)) std::erase(h.kapsayan[sg->second], sg->first);
    for (const auto& ab : kesisenler) {
        const auto sg = cift(ab);
        if (!sg) continue;
        const auto [s, g] = *sg;
        if (disinda(h.kapsayan[s], g) != h.kapsayan[g]) continue;
        if (tutan[s] == Hiyerarsi::YOK || alan[g] > alan[tutan[s]] || (alan[g] == alan[tutan[s]] && g < tutan[s]))
            tutan[s] = g;
    }
    for (std::size_t s = 0; s < n; ++s)
        if (tutan[s] != Hiyerarsi::YOK) {
            auto& l = h.kapsayan[s];
            const auto yer = std::lower_bound(l.begin(), l.end(), tutan[s]);
            if (yer == l.end() || *yer != tutan[s]) l.insert(yer, tutan[s]);
        }
}

// Two holes of one outline crossing each other: the one whose inner point
// lies in the other is not inside it (its box reaches out of the other's),
// and both are holes of the outline (the cut is their union), never a hole
// with an island (which would make the plate a frame, or the island a
// part). Judged where the box of one lies in the box of an outline holding
// both, or where both reach out of it (a row of circles crossing each
// other on a plate's edge); anything else reads as before (a hole drawn
// across a plate's edge is its notch). The work is bounded: past the
// budget the rest stays as it was. `ilk`: the lists before this step.
void kutusu_tasan_delikleri_ayir(const Yuvalama& y, const std::vector<std::vector<std::size_t>>& ilk, Hiyerarsi& h) {
    const std::size_t n = y.n();
    std::size_t is = 0;
    const std::size_t butce = 16 * n + 4'000'000;
    for (std::size_t i = 0; i < n && is < butce; ++i) {
        const Kutu4& a = y.kutular[i];
        std::erase_if(h.kapsayan[i], [&](std::size_t k) {
            if (kutusu_icinde(a, y.kutular[k]) || is >= butce) return false;
            for (const std::size_t c : ilk[i]) {
                is += 1 + ilk[k].size();
                if (c != k && (kutusu_icinde(a, y.kutular[c]) || !kutusu_icinde(y.kutular[k], y.kutular[c])) &&
                    std::find(ilk[k].begin(), ilk[k].end(), c) != ilk[k].end()) {
                    h.kesisen_delikler.emplace_back(i, k);
                    return true;
                }
            }
            return false;
        });
    }
}

// The box of one lying in the box of the other tells nothing: a square
// whose corners reach out between a star's spikes has its inner point and
// its box in the star. Where of two contours held by one outline the one
// reaches out of the other farther than the width tolerance (as a box
// reaching out of the other's box does, above), it is not inside it
// either, however small the sliver. Asked from the innermost container
// out, and only as long as each crosses: a contour truly inside its
// innermost container is inside every one around it. Bounded by the
// points the outline tests take; past that the rest stays as it was.
// Gives the pairs taken apart.
std::vector<Ayrilan> disari_tasanlari_ayir(const Yuvalama& y, const std::vector<std::vector<std::size_t>>& ilk,
                                           Hiyerarsi& h) {
    const std::size_t n = y.n();
    const std::vector<double>& alan = y.alan;
    std::vector<Ayrilan> ayrilanlar;
    const std::size_t tum_noktalar = nokta_sayisi(y.polilar);
    const std::size_t nokta_butcesi = 16 * tum_noktalar + 4'000'000;
    std::size_t harcanan = 0;
    std::vector<char> disbukey_bakildi(n, 0);
    std::vector<std::optional<Nokta_listesi>> disbukey(n);
    // The innermost outline holding both: the innermost holding k, when
    // it holds i too (every outline holding both holds k).
    auto ortak_kapsayan = [&](std::size_t i, std::size_t k) -> std::optional<std::size_t> {
        auto en_kucuk = [&](const std::vector<std::size_t>& l, auto&& kabul) {
            std::optional<std::size_t> en;
            for (const std::size_t c : l)
                if (kabul(c) && (!en || alan[c] < alan[*en])) en = c;
            return en;
        };
        auto i_tutar = [&](std::size_t c) { return std::find(ilk[i].begin(), ilk[i].end(), c) != ilk[i].end(); };
        const std::optional<std::size_t> c = en_kucuk(ilk[k], [](std::size_t) { return true; });
        if (!c || i_tutar(*c)) return c;
        return en_kucuk(ilk[k], [&](std::size_t d) { return d != k && i_tutar(d); });
    };
    for (std::size_t i = 0; i < n && harcanan < nokta_butcesi; ++i) {
        auto& kap = h.kapsayan[i];
        while (!kap.empty() && harcanan < nokta_butcesi) {
            iptal::denetle();
            const auto en_ic = std::min_element(kap.begin(), kap.end(), [&](std::size_t x, std::size_t z) {
                return alan[x] < alan[z];
            });
            const std::size_t k = *en_ic;
            if (!kutusu_icinde(y.kutular[i], y.kutular[k])) break;
            const std::optional<std::size_t> c = ortak_kapsayan(i, k);
            if (!c) break;
            harcanan += y.polilar[i]->size();
            // Every corner inside a strictly convex container: inside
            // it, without the outline test (rings of circles).
            if (!disbukey_bakildi[k]) {
                disbukey[k] = kesin_disbukey_koseler(*y.polilar[k]);
                disbukey_bakildi[k] = 1;
            }
            const Nokta_listesi& pi = *y.polilar[i];
            if (const auto& d = disbukey[k];
                d && std::all_of(pi.begin(), pi.end(), [&](const Nokta& q) { return disbukey_icinde(*d, q); }))
                break;
            if (!tasiyor(*y.polilar[i], y.kutular[i], *y.polilar[k], true, harcanan)) break;
            ayrilanlar.push_back({i, k, *c});
            kap.erase(en_ic);
        }
    }
    return ayrilanlar;
}

// Where outlines may meet: the containers as listed, mended for the pairs
// the crossing check found meeting or crossing and for contours reaching
// out of their containers; the depths their lists' lengths. Gives the
// pairs taken apart by their outlines.
std::vector<Ayrilan> listeli_kapsayanlar(const Yuvalama& y, std::vector<std::vector<std::size_t>> listeler,
                                         const std::vector<std::pair<KonturRef, KonturRef>>* kesisenler,
                                         const std::vector<Analiz::Degme>* degenler, Hiyerarsi& h) {
    const std::size_t n = y.n();
    h.kapsayan = std::move(listeler);
    std::unordered_map<const Kontur_kaydi*, std::size_t> sira;
    if ((kesisenler && !kesisenler->empty()) || (degenler && !degenler->empty()))
        for (std::size_t i = 0; i < n; ++i) sira.emplace(h.konturlar[i].get(), i);
    if (degenler) degenleri_yerlestir(*degenler, sira, h);
    if (kesisenler && !kesisenler->empty()) kesisenleri_tut(y, *kesisenler, sira, h);
    const std::vector<std::vector<std::size_t>> ilk = h.kapsayan;
    kutusu_tasan_delikleri_ayir(y, ilk, h);
    std::vector<Ayrilan> kutusu_icinde = disari_tasanlari_ayir(y, ilk, h);
    for (const auto& l : h.kapsayan) h.derinlik.push_back(static_cast<int>(l.size()));
    return kutusu_icinde;
}

// The contours of depth 1 and 2 filed under each container: its children
// and grandchildren; a contour taken apart from the hole it crosses is one
// cut with it, filed apart (the frame rule counts them once).
struct Soy {
    std::vector<std::vector<std::size_t>> cocuklar, torunlar, ayrilanlar;
    std::vector<std::vector<std::size_t>> centikler;  // of each contour, those taken apart from it
};

Soy soy_kur(const Hiyerarsi& h, const std::vector<Ayrilan>& kutusu_icinde) {
    const std::size_t n = h.konturlar.size();
    Soy s{std::vector<std::vector<std::size_t>>(n), std::vector<std::vector<std::size_t>>(n),
          std::vector<std::vector<std::size_t>>(n), std::vector<std::vector<std::size_t>>(n)};
    std::vector<char> ayrilan(n, 0);
    for (const Ayrilan& a : kutusu_icinde) {
        ayrilan[a.i] = 1;
        s.centikler[a.k].push_back(a.i);
    }
    for (std::size_t j = 0; j < n; ++j) {
        if (h.derinlik[j] != 1 && h.derinlik[j] != 2) continue;
        if (h.derinlik[j] == 1 && ayrilan[j]) {
            h.kapsayanlar(j, [&](std::size_t i) { s.ayrilanlar[i].push_back(j); });
            continue;
        }
        h.kapsayanlar(j, [&](std::size_t i) { (h.derinlik[j] == 1 ? s.cocuklar : s.torunlar)[i].push_back(j); });
    }
    return s;
}

// The outer-frame rule: "Kesilmemiş", an outermost contour holding
// another; "Otomatik", an outermost rectangle holding at least two shapes,
// one of them a part with holes that no shape of the same outline reaches
// into.
void cerceveleri_bul(const Yuvalama& y, const Soy& soy, std::string_view cerceve, Hiyerarsi& h) {
    const std::size_t n = y.n();
    // A frame's parts lie apart: a shape another shape of the same outline
    // reaches into (past the width tolerance, the smaller into the larger)
    // is cut with it as one opening of a plate, never a part of its own. A
    // contour taken apart from it is its notch, not another shape. Outlines
    // meeting nowhere reach into none. Bounded by the boxes compared and
    // the points the tests take; past that a shape is taken as crossing
    // nothing, as before.
    std::size_t kutu_isi = 0, kesisme_isi = 0;
    const std::size_t kutu_butcesi = 16 * n + 4'000'000;
    const std::size_t tum_noktalar = nokta_sayisi(y.polilar);
    const std::size_t kesisme_butcesi = 16 * tum_noktalar + 4'000'000;
    auto kardesi_giriyor = [&](std::size_t c, std::size_t ust) {
        if (h.zincir) return false;
        const Kutu4& kc = y.kutular[c];
        auto giriyor = [&](std::size_t j) {
            if (j == c || kutu_isi >= kutu_butcesi || kesisme_isi >= kesisme_butcesi) return false;
            ++kutu_isi;
            const Kutu4& kj = y.kutular[j];
            if (kj.xmin > kc.xmax || kc.xmin > kj.xmax || kj.ymin > kc.ymax || kc.ymin > kj.ymax) return false;
            if (std::find(soy.centikler[c].begin(), soy.centikler[c].end(), j) != soy.centikler[c].end()) return false;
            iptal::denetle();
            const bool kucuk = y.alan[j] < y.alan[c];
            const std::size_t a = kucuk ? j : c, b = kucuk ? c : j;
            return tasiyor(*y.polilar[a], y.kutular[a], *y.polilar[b], false, kesisme_isi);
        };
        return std::any_of(soy.cocuklar[ust].begin(), soy.cocuklar[ust].end(), giriyor) ||
               std::any_of(soy.ayrilanlar[ust].begin(), soy.ayrilanlar[ust].end(), giriyor);
    };
    const bool kesilmemis = cerceve == "Kesilmemiş";
    const bool otomatik = cerceve == "Otomatik";
    if (!kesilmemis && !otomatik) return;
    for (std::size_t i = 0; i < n; ++i) {
        if (h.derinlik[i] != 0) continue;
        const auto& cocuk = soy.cocuklar[i];
        bool cerceve_mi = false;
        if (kesilmemis) {
            cerceve_mi = !cocuk.empty();
        } else if (cocuk.size() >= 2 && !soy.torunlar[i].empty() && _dikdortgen_mi(h.konturlar[i]->pts)) {
            for (std::size_t c : cocuk) {
                std::vector<const Nokta_listesi*> icler;
                for (std::size_t t : soy.torunlar[c]) icler.push_back(&h.konturlar[t]->pts);
                if (_parca_gibi(h.konturlar[c]->pts, icler) && !kardesi_giriyor(c, i)) {
                    cerceve_mi = true;
                    break;
                }
            }
        }
        if (cerceve_mi) h.cerceveler.insert(i);
    }
}

// A pair taken apart by their outlines: where the outline holding both is
// a frame, the contour goes back into the part it notches; else both are
// holes crossing each other.
void ayrilanlari_yerlestir(const std::vector<Ayrilan>& kutusu_icinde, Hiyerarsi& h) {
    for (const Ayrilan& a : kutusu_icinde) {
        if (h.cerceveler.count(a.c) > 0) {
            auto& l = h.kapsayan[a.i];
            l.insert(std::lower_bound(l.begin(), l.end(), a.k), a.k);
            ++h.derinlik[a.i];
        } else {
            h.kesisen_delikler.emplace_back(a.i, a.k);
        }
    }
}

// The frames out of the nesting: what they hold one level up, each frame
// at depth -1.
void cerceveleri_cikar(const Yuvalama& y, Hiyerarsi& h) {
    const std::size_t n = y.n();
    if (h.cerceveler.empty()) return;
    if (h.zincir) {
        // A frame is a contour of depth 0: the last container of all it holds.
        std::vector<std::size_t> sira(n), kok(n);
        for (std::size_t i = 0; i < n; ++i) sira[i] = i;
        std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return y.alan[a] > y.alan[b]; });
        for (const std::size_t i : sira) kok[i] = h.ust[i] == Hiyerarsi::YOK ? i : kok[h.ust[i]];
        for (std::size_t i = 0; i < n; ++i)
            if (kok[i] != i && h.cerceveler.count(kok[i])) --h.derinlik[i];
        for (std::size_t i = 0; i < n; ++i)
            if (h.ust[i] != Hiyerarsi::YOK && h.cerceveler.count(h.ust[i])) h.ust[i] = Hiyerarsi::YOK;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            auto& l = h.kapsayan[i];
            const auto eski = l.size();
            std::erase_if(l, [&](std::size_t k) { return h.cerceveler.count(k) > 0; });
            h.derinlik[i] -= static_cast<int>(eski - l.size());
        }
    }
    for (std::size_t c : h.cerceveler) h.derinlik[c] = -1;
}

}  // namespace

Hiyerarsi _hiyerarsi(const std::vector<KonturRef>& tum, std::string_view cerceve, bool ayrik, bool denetlenmedi,
                     const std::vector<std::pair<KonturRef, KonturRef>>* kesisenler,
                     const std::vector<Analiz::Degme>* degenler) {
    Hiyerarsi h;
    const Yuvalama y = alanli_konturlar(tum, h);
    const std::size_t n = y.n();
    if (n == 0) return h;
    std::vector<std::vector<std::size_t>> listeler;
    kapsayanlari_bul(y, ayrik, denetlenmedi, h, listeler);
    std::vector<Ayrilan> kutusu_icinde;
    if (h.zincir)
        zincir_derinlikleri(y, h);
    else
        kutusu_icinde = listeli_kapsayanlar(y, std::move(listeler), kesisenler, degenler, h);
    cerceveleri_bul(y, soy_kur(h, kutusu_icinde), cerceve, h);
    ayrilanlari_yerlestir(kutusu_icinde, h);
    cerceveleri_cikar(y, h);
    if (!h.zincir) {
        // Each contour's owner: its smallest container.
        h.ust.assign(n, Hiyerarsi::YOK);
        for (std::size_t i = 0; i < n; ++i)
            for (const std::size_t k : h.kapsayan[i])
                if (h.ust[i] == Hiyerarsi::YOK || y.alan[k] < y.alan[h.ust[i]]) h.ust[i] = k;
    }
    return h;
}

// --------------------------------------------------------- line positions

namespace {

// The point at half the length, found by the walk both midpoint users share.
std::optional<Nokta> yarim_yol(const Nokta_listesi& pts) {
    NeumaierToplam toplam;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        toplam.ekle(std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y));
    const double yari = toplam.deger() / 2.0;
    double yol = 0.0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Nokta& a = pts[i];
        const Nokta& b = pts[i + 1];
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        if (yol + d >= yari && d > 0) {
            const double t = (yari - yol) / d;
            return Nokta{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        }
        yol += d;
    }
    return std::nullopt;
}

}  // namespace

Nokta _orta_nokta(const Nokta_listesi& pts) {
    if (pts.empty()) throw DegerHatasi("Noktasız çizginin ortası yok");
    if (pts.size() < 2) return pts.front();
    return yarim_yol(pts).value_or(pts.front());
}

bool _cizgi_icinde(const Nokta_listesi& pts, const Nokta_listesi& dis) {
    if (pts.empty()) return false;
    // A point on the outline (within the base tolerance of it) tells
    // nothing: the inside test's answer there hangs on which edge it lies
    // on, and so on how the drawing is turned. A line whose points looked
    // at all lie on the outline (a film line drawn over it) is the part's.
    bool bir_yargi = false;
    const auto icte = [&](const Nokta& q) {
        if (_kenara_uzaklik(q, dis) <= TEMEL_TOLERANS) return false;
        bir_yargi = true;
        return nokta_icinde_mi(q, dis);
    };
    if (pts.size() == 1) return icte(pts.front()) || !bir_yargi;
    if (auto orta = yarim_yol(pts); orta && icte(*orta)) return true;
    return icte(pts.front()) || icte(pts.back()) || !bir_yargi;
}

bool _acik_icinde_baslar(const Nokta_listesi& pts, const Nokta_listesi& kontur, const Cizim_kutusu& b, bool sondan) {
    constexpr double T = TEMEL_TOLERANS;
    const auto genis = [&](const Nokta& p) {
        return b[0] - T <= p.x && p.x <= b[2] + T && b[1] - T <= p.y && p.y <= b[3] + T;
    };
    const auto kenarda = [&](const Nokta& p) { return genis(p) && _kenara_uzaklik(p, kontur) <= T; };
    const std::size_t n = pts.size();
    const auto nokta = [&](std::size_t i) -> const Nokta& { return sondan ? pts[n - 1 - i] : pts[i]; };
    if (!genis(nokta(0))) return false;
    // A chain running along an outline for more than a few corners is
    // rare; the bound keeps hostile chains traced over long outlines cheap.
    constexpr std::size_t EN_COK_ADAY = 17;
    const std::optional<Nokta> q = [&]() -> std::optional<Nokta> {
        std::size_t aday = 0;
        for (std::size_t i = 0; i < n && aday < EN_COK_ADAY; ++i) {
            if (i > 0) {
                const Nokta& a = nokta(i - 1);
                const Nokta orta{(a.x + nokta(i).x) / 2, (a.y + nokta(i).y) / 2};
                if (++aday, !kenarda(orta)) return orta;
            }
            if (++aday, !kenarda(nokta(i))) return nokta(i);
        }
        return std::nullopt;
    }();
    return q && b[0] <= q->x && q->x <= b[2] && b[1] <= q->y && q->y <= b[3] && nokta_icinde_mi(*q, kontur);
}

double _kenara_uzaklik(Nokta q, const Nokta_listesi& poli) {
    double en = std::numeric_limits<double>::infinity();
    const std::size_t n = poli.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta& a = poli[i];
        const Nokta& b = poli[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double L2 = dx * dx + dy * dy;
        double t = 0.0;
        if (L2 != 0.0) t = std::max(0.0, std::min(1.0, ((q.x - a.x) * dx + (q.y - a.y) * dy) / L2));
        en = std::min(en, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
    }
    return en;
}

// ------------------------------------------------------------ boxed outlines

Cizim_kutusu kutu(const Nokta_listesi& p) {
    const Kutu4 k = kutu4(p);
    return {k.xmin, k.ymin, k.xmax, k.ymax};
}

int say(Nokta m, const std::vector<Kutulu_kontur>& liste) {
    int n = 0;
    for (const auto& [b, pts] : liste)
        if (b[0] <= m.x && m.x <= b[2] && b[1] <= m.y && m.y <= b[3] && nokta_icinde_mi(m, *pts)) ++n;
    return n;
}

}  // namespace velmorak
