// The copies among the chains closed over a gap and among the slivers: a
// chain's edges judged along their whole length against the edges of the
// contour it may repeat (and, for a chain closed over a gap, that contour's
// against the chain's), every edge found through the cells it is filed in.
#include "parts/kopya_zincirleri.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "parts/cizim_kontrol.h"
#include "parts/dxf_parca.h"
#include "parts/hucre_tablosu.h"

namespace velmorak {

namespace {

double uzunluk(const Nokta& a, const Nokta& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The centre of a closed outline's area (of its points where it has none),
// worked out from its first point.
Nokta alan_merkezi(const Nokta_listesi& p) {
    const Nokta o = p.front();
    double a = 0.0, x = 0.0, y = 0.0, ox = 0.0, oy = 0.0;
    for (std::size_t j = 0; j < p.size(); ++j) {
        const double ux = p[j].x - o.x, uy = p[j].y - o.y;
        const double vx = p[(j + 1) % p.size()].x - o.x, vy = p[(j + 1) % p.size()].y - o.y;
        const double c = ux * vy - vx * uy;
        a += c;
        x += (ux + vx) * c;
        y += (uy + vy) * c;
        ox += ux / static_cast<double>(p.size());
        oy += uy / static_cast<double>(p.size());
    }
    return a != 0.0 ? Nokta{o.x + x / (3.0 * a), o.y + y / (3.0 * a)} : Nokta{o.x + ox, o.y + oy};
}

// Which edges of a chain's outline (edge i from point i to the next, the
// closing one last) join two of its items, or its ends, over a gap rather
// than run along an item: an edge is an item's where one of its ends is a
// point of that item and the other that point's neighbour in it (to the
// nanometre a join of touching ends leaves out).
std::vector<char> kopruler(const KapaliZincir& z) {
    using Anahtar = std::pair<std::uint64_t, std::uint64_t>;
    auto anahtar = [](const Nokta& p) {
        return Anahtar{std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y)};
    };
    std::vector<std::pair<Anahtar, Nokta>> komsu;
    for (const OgeRef& o : z.uyeler)
        for (std::size_t j = 0; j + 1 < o->pts.size(); ++j) {
            komsu.push_back({anahtar(o->pts[j]), o->pts[j + 1]});
            komsu.push_back({anahtar(o->pts[j + 1]), o->pts[j]});
        }
    std::sort(komsu.begin(), komsu.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto komsusu = [&](const Nokta& a, const Nokta& b) {
        const Anahtar k = anahtar(a);
        auto it = std::lower_bound(komsu.begin(), komsu.end(), k,
                                   [](const auto& e, const Anahtar& x) { return e.first < x; });
        for (; it != komsu.end() && it->first == k; ++it)
            if (uzunluk(it->second, b) <= 2e-9) return true;
        return false;
    };
    const Nokta_listesi& p = z.pts;
    std::vector<char> kopru(p.size(), 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Nokta& a = p[i];
        const Nokta& b = p[(i + 1) % p.size()];
        kopru[i] = !komsusu(a, b) && !komsusu(b, a);
    }
    return kopru;
}

// A stretch of a line a + t·d: t from `alt` to `ust` (empty where alt > ust).
struct Aralik {
    double alt = 1.0, ust = 0.0;
    bool bos() const { return !(alt <= ust); }
};

Aralik kesisim(Aralik a, Aralik b) { return {std::max(a.alt, b.alt), std::min(a.ust, b.ust)}; }

// Where c + t·d lies within r of the origin (c: the line's start from the
// centre).
Aralik diskte(const Nokta& c, const Nokta& d, double r) {
    const double dd = d.x * d.x + d.y * d.y, dc = d.x * c.x + d.y * c.y, cc = c.x * c.x + c.y * c.y - r * r;
    if (dd == 0.0) return cc <= 0.0 ? Aralik{-INFINITY, INFINITY} : Aralik{};
    const double ayirt = dc * dc - dd * cc;
    if (ayirt < 0.0) return {};
    const double k = std::sqrt(ayirt);
    return {(-dc - k) / dd, (-dc + k) / dd};
}

// Where alfa·t + beta lies within [alt, ust].
Aralik seritte(double alfa, double beta, double alt, double ust) {
    if (alfa == 0.0) return alt <= beta && beta <= ust ? Aralik{-INFINITY, INFINITY} : Aralik{};
    const double t0 = (alt - beta) / alfa, t1 = (ust - beta) / alfa;
    return {std::min(t0, t1), std::max(t0, t1)};
}

// Where a + t·d lies within r of the segment c..e: the union of the two
// end discs and the band along it (one stretch: the three make a convex
// figure).
Aralik kapsulde(const Nokta& a, const Nokta& d, const Nokta& c, const Nokta& e, double r) {
    const Nokta ac{a.x - c.x, a.y - c.y}, ae{a.x - e.x, a.y - e.y};
    Aralik s = diskte(ac, d, r);
    const Aralik s2 = diskte(ae, d, r);
    auto birlestir = [&s](const Aralik& b) {
        if (b.bos()) return;
        s = s.bos() ? b : Aralik{std::min(s.alt, b.alt), std::max(s.ust, b.ust)};
    };
    birlestir(s2);
    const Nokta u{e.x - c.x, e.y - c.y};
    const double uu = u.x * u.x + u.y * u.y;
    if (uu > 0.0) {
        const double L = std::sqrt(uu);
        // along: (ac + t·d)·u in [0, uu]; across: |u × (ac + t·d)| <= r·L
        const Aralik boy = seritte(d.x * u.x + d.y * u.y, ac.x * u.x + ac.y * u.y, 0.0, uu);
        const Aralik en = seritte(u.x * d.y - u.y * d.x, u.x * ac.y - u.y * ac.x, -r * L, r * L);
        birlestir(kesisim(boy, en));
    }
    return s;
}

// The edges of every contour filed in square cells of levels whose side
// doubles from twice the reach of an edge drawn: each edge in the cells of
// the first level whose side is at least its box together with its reach
// about it, so in four cells at most. A line finds the edges about it
// through the cells it passes on each level, or walks the contour's edges
// where that is fewer.
class Kenar_hucreleri {
public:
    static constexpr std::uint32_t YERSIZ = std::numeric_limits<std::uint32_t>::max();
    // A cell's edges: kenarlar_[bas, son) (while counted, son is the count
    // and bas YERSIZ).
    struct Hucre {
        std::uint32_t bas = YERSIZ, son = 0;
    };

    // (edges are numbered in 32 bits: a drawing of more is not looked at)
    static constexpr std::size_t EN_COK = std::numeric_limits<std::uint32_t>::max() / 4;

    Kenar_hucreleri(std::vector<const Nokta_listesi*> konturlar, std::vector<const std::vector<char>*> kopru,
                    double r)
        : konturlar_(std::move(konturlar)), kopru_(std::move(kopru)), r_(r), s0_(2 * r) {
        bas_.assign(konturlar_.size() + 1, 0);
        for (std::size_t k = 0; k < konturlar_.size(); ++k) {
            const std::size_t n = konturlar_[k]->size();
            bas_[k + 1] = bas_[k] + (n >= 2 ? n : 0);
        }
        const std::size_t E = bas_.back() <= EN_COK ? bas_.back() : 0;
        if (E == 0) bas_.assign(konturlar_.size() + 1, 0);
        duzey_.assign(E, -1);
        kontur_.resize(E);
        for (std::size_t k = 0; k < konturlar_.size(); ++k)
            std::fill(kontur_.begin() + static_cast<long>(bas_[k]), kontur_.begin() + static_cast<long>(bas_[k + 1]),
                      static_cast<std::uint32_t>(k));
        damga_.assign(E, 0);
        // Counted, then placed and filled in the edges' order: each cell's
        // edges run contour by contour.
        std::array<std::int64_t, 5> h{};
        std::size_t toplam = 0;
        for (std::size_t e = 0; e < E; ++e) {
            if (!hucre_araligi(e, h)) continue;
            duzey_[e] = static_cast<int>(h[0]);
            const std::size_t l = static_cast<std::size_t>(h[0]);
            if (l >= duzeyler_.size()) duzeyler_.resize(l + 1);
            Duzey& d = duzeyler_[l];
            if (!d.dolu) d = {true, h[1], h[2], h[3], h[4]};
            d.i0 = std::min(d.i0, h[1]), d.i1 = std::max(d.i1, h[2]), d.j0 = std::min(d.j0, h[3]), d.j1 = std::max(d.j1, h[4]);
            her_hucre(h, [&](const Hucre_tablosu<3, Hucre>::Anahtar& k) {
                ++hucreler_.ekle(k).son;
                ++toplam;
            });
        }
        std::uint32_t yer = 0;
        kenarlar_.resize(toplam);
        for (std::size_t e = 0; e < E; ++e)
            if (duzey_[e] >= 0 && hucre_araligi(e, h))
                her_hucre(h, [&](const Hucre_tablosu<3, Hucre>::Anahtar& k) {
                    Hucre& c = *hucreler_.bul(k);
                    if (c.bas == YERSIZ) {
                        // placed where its first edge comes, its count reserved
                        const std::uint32_t n = c.son;
                        c.bas = c.son = yer;
                        yer += n;
                    }
                    kenarlar_[c.son++] = static_cast<std::uint32_t>(e);
                });
    }

    std::size_t kontur(std::size_t e) const { return kontur_[e]; }

    // Calls f(e) for each edge filed in the cell that holds p on its level
    // (so each edge once) until f says true; true where it did.
    template <class F>
    bool noktada(const Nokta& p, F&& f) {
        for (std::size_t l = 0; l < duzeyler_.size(); ++l) {
            if (!duzeyler_[l].dolu) continue;
            const double s = std::ldexp(s0_, static_cast<int>(l));
            const Hucre* h = hucreler_.bul({static_cast<std::int64_t>(l), hucre_no(std::floor(p.x / s)),
                                            hucre_no(std::floor(p.y / s))});
            if (!h) continue;
            for (std::size_t j = h->bas; j < h->son; ++j)
                if (f(kenarlar_[j])) return true;
        }
        return false;
    }

    // Does every edge of contour x drawn (bridges over a gap left out) lie
    // within the reach of contour y's edges all along?
    bool icinde(std::size_t x, std::size_t y) {
        for (std::size_t e = bas_[x]; e < bas_[x + 1]; ++e)
            if (!kopru_mu(e) && !kaplanmayan(e, y).empty()) return false;
        return bas_[x + 1] > bas_[x];
    }

    // Does contour y's line, drawn, lie within the reach of contour x's
    // edges all along, but for stretches that leave that reach and come
    // back to it about one of x's gaps (as far from both ends of a bridge as
    // they lie apart and twice the reach more)? Such a stretch may stay
    // about the gap (a corner the gap's closing cut off), or be the longer
    // part of y's line: x is then bits of a copy of y's other stretch,
    // closed across it. A shorter stretch that strays from the gap is a
    // line x does not have (a slit, a tab where x has a gap): the two
    // differ.
    bool bosluklar_disinda_icinde(std::size_t y, std::size_t x) {
        struct Parca {
            std::size_t e;
            Aralik a;
        };
        std::vector<Parca> disari;  // in y's order
        double cizili = 0.0;        // y's drawn length
        for (std::size_t e = bas_[y]; e < bas_[y + 1]; ++e)
            if (!kopru_mu(e)) {
                const auto [a, b] = uclar(e);
                cizili += uzunluk(a, b);
                for (const Aralik& u : kaplanmayan(e, x)) disari.push_back({e, u});
            }
        if (disari.empty()) return true;
        // the drawn edge after e, bridges passed over
        auto sonraki = [&](std::size_t e) {
            for (std::size_t k = 0; k < bas_[y + 1] - bas_[y]; ++k) {
                e = e + 1 < bas_[y + 1] ? e + 1 : bas_[y];
                if (!kopru_mu(e)) return e;
            }
            return e;
        };
        auto ulasti = [&](const Parca& u, const Parca& v) {
            return u.a.ust >= 1.0 && v.a.alt <= 0.0 && sonraki(u.e) == v.e;
        };
        auto nokta = [&](const Parca& u, double t) {
            const auto [a, b] = uclar(u.e);
            return Nokta{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        };
        auto boy = [&](const Parca& u) {
            const auto [a, b] = uclar(u.e);
            return (u.a.ust - u.a.alt) * uzunluk(a, b);
        };
        // a stretch begun in the last piece goes on into the first
        const std::size_t n = disari.size();
        std::size_t bas = 0;
        if (ulasti(disari.back(), disari.front())) {
            while (bas + 1 < n && ulasti(disari[bas], disari[bas + 1])) ++bas;
            if (bas + 1 == n) return false;  // all of it out of reach
            ++bas;
        }
        // each stretch: its pieces disari[bas + i0 .. bas + i1) (cyclic)
        std::vector<std::pair<std::size_t, std::size_t>> gezintiler;
        double disarida = 0.0;
        for (std::size_t i = 0; i < n;) {
            const std::size_t i0 = i;
            disarida += boy(disari[(bas + i) % n]);
            for (++i; i < n && ulasti(disari[(bas + i - 1) % n], disari[(bas + i) % n]); ++i)
                disarida += boy(disari[(bas + i) % n]);
            gezintiler.push_back({i0, i});
        }
        for (const auto& [i0, i1] : gezintiler) {
            double uzun = 0.0;
            for (std::size_t i = i0; i < i1; ++i) uzun += boy(disari[(bas + i) % n]);
            const Parca& ilk = disari[(bas + i0) % n];
            const Parca& son = disari[(bas + i1 - 1) % n];
            const std::size_t k = kopru_bul(x, nokta(ilk, ilk.a.alt), nokta(son, son.a.ust));
            if (k == YOK) return false;
            if (uzun > cizili - disarida) continue;  // the longer part
            for (std::size_t i = i0; i < i1; ++i) {
                const Parca& u = disari[(bas + i) % n];
                if (!boslukta(k, nokta(u, u.a.alt)) || !boslukta(k, nokta(u, u.a.ust))) return false;
            }
        }
        return true;
    }

    // Is p within the reach of edge e?
    bool ulasir(std::size_t e, const Nokta& p) const { return !araligi(e, p, {0.0, 0.0}).bos(); }

private:
    struct Duzey {
        bool dolu = false;
        std::int64_t i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    };

    // The level of edge e and the cells about it on that level: {level,
    // first column, last, first row, last}; false for an edge off any grid.
    bool hucre_araligi(std::size_t e, std::array<std::int64_t, 5>& h) const {
        const auto [a, b] = uclar(e);
        const double rk = ulasim(e);
        const double x0 = std::min(a.x, b.x) - rk, x1 = std::max(a.x, b.x) + rk;
        const double y0 = std::min(a.y, b.y) - rk, y1 = std::max(a.y, b.y) + rk;
        const double boy = std::max(x1 - x0, y1 - y0);
        if (!std::isfinite(boy) || !std::isfinite(x0) || !std::isfinite(y0)) return false;  // nothing it covers counts
        int l = 0;
        if (boy > s0_) l = std::max(0, std::ilogb(boy / s0_) + 1);
        const double s = std::ldexp(s0_, l);
        h = {l, hucre_no(std::floor(x0 / s)), hucre_no(std::floor(x1 / s)), hucre_no(std::floor(y0 / s)),
             hucre_no(std::floor(y1 / s))};
        return true;
    }
    template <class F>
    static void her_hucre(const std::array<std::int64_t, 5>& h, F&& f) {
        for (std::int64_t i = h[1]; i <= h[2]; ++i)
            for (std::int64_t j = h[3]; j <= h[4]; ++j) f({h[0], i, j});
    }
    std::pair<const Nokta&, const Nokta&> uclar(std::size_t e) const {
        const std::size_t k = kontur(e), i = e - bas_[k];
        const Nokta_listesi& p = *konturlar_[k];
        return {p[i], p[(i + 1) % p.size()]};
    }
    bool kopru_mu(std::size_t e) const {
        const std::size_t k = kontur(e);
        return kopru_[k] && (*kopru_[k])[e - bas_[k]];
    }
    // How far about an edge a line counts as along it: the reach of a
    // drawn edge; about a bridge over a gap, as far from both its ends as
    // they lie apart and the reach more, where the gap may leave out a
    // corner of the line it closes. Filed in the cells about a bridge: as
    // far as a stretch that leaves the reach at the gap may (`boslukta`).
    double ulasim(std::size_t e) const {
        if (!kopru_mu(e)) return r_;
        const auto [a, b] = uclar(e);
        return uzunluk(a, b) + 2 * r_;
    }
    static constexpr std::size_t YOK = std::numeric_limits<std::size_t>::max();

    // Does p lie about the gap bridge e closes?
    bool boslukta(std::size_t e, const Nokta& p) const {
        const auto [a, b] = uclar(e);
        const double g = uzunluk(a, b) + 2 * r_;
        return uzunluk(p, a) <= g && uzunluk(p, b) <= g;
    }
    // A bridge of contour x whose gap both u and v lie about, else YOK.
    std::size_t kopru_bul(std::size_t x, const Nokta& u, const Nokta& v) {
        std::size_t bulunan = YOK;
        noktada(u, [&](std::size_t e) {
            if (kontur_[e] != x || !kopru_mu(e) || !boslukta(e, u) || !boslukta(e, v)) return false;
            bulunan = e;
            return true;
        });
        return bulunan;
    }
    // Where a + t·d lies within edge e's reach, a and d taken from `o` (the
    // numbers kept small wherever the drawing lies).
    Aralik araligi(std::size_t e, const Nokta& a, const Nokta& d) const {
        const auto [c, f] = uclar(e);
        const double uzak = std::max({std::abs(a.x), std::abs(a.y), std::abs(c.x), std::abs(c.y)});
        const double r = r_ + 8 * std::numeric_limits<double>::epsilon() * uzak;
        const Nokta ca{c.x - a.x, c.y - a.y}, fa{f.x - a.x, f.y - a.y};
        if (!kopru_mu(e)) return kapsulde({0.0, 0.0}, d, ca, fa, r);
        const double rk = uzunluk(c, f) + r;
        return kesisim(diskte({-ca.x, -ca.y}, d, rk), diskte({-fa.x, -fa.y}, d, rk));
    }

    // The stretches of edge e (t from 0 to 1) out of the reach of contour
    // y's edges, in order.
    const std::vector<Aralik>& kaplanmayan(std::size_t e, std::size_t y) {
        const auto [a, b] = uclar(e);
        const Nokta d{b.x - a.x, b.y - a.y};
        araliklar_.clear();
        bos_.clear();
        auto ekle = [&](std::size_t f) {
            const Aralik s = araligi(f, a, d);
            if (!s.bos() && s.ust >= 0.0 && s.alt <= 1.0) araliklar_.push_back({std::max(0.0, s.alt), std::min(1.0, s.ust)});
        };
        if (hucre_tahmini(a, b) > bas_[y + 1] - bas_[y]) {
            for (std::size_t f = bas_[y]; f < bas_[y + 1]; ++f)
                if (duzey_[f] >= 0) ekle(f);
        } else {
            if (++damga_no_ == 0) {
                std::fill(damga_.begin(), damga_.end(), 0);
                damga_no_ = 1;
            }
            boyunca(a, b, [&](std::size_t j0, std::size_t j1) {
                const auto son = kenarlar_.begin() + static_cast<long>(j1);
                for (auto it = std::lower_bound(kenarlar_.begin() + static_cast<long>(j0), son, bas_[y]);
                     it != son && *it < bas_[y + 1]; ++it)
                    if (damga_[*it] != damga_no_) {
                        damga_[*it] = damga_no_;
                        ekle(*it);
                    }
            });
        }
        std::sort(araliklar_.begin(), araliklar_.end(), [](const Aralik& u, const Aralik& v) { return u.alt < v.alt; });
        double kadar = 0.0;
        for (const Aralik& s : araliklar_) {
            if (s.alt > kadar) bos_.push_back({kadar, s.alt});
            kadar = std::max(kadar, s.ust);
            if (kadar >= 1.0) return bos_;
        }
        bos_.push_back({kadar, 1.0});
        return bos_;
    }

    // The cells the segment a..b passes on every level, as many as walking
    // them would look up.
    std::size_t hucre_tahmini(const Nokta& a, const Nokta& b) const {
        double n = 0.0;
        for (std::size_t l = 0; l < duzeyler_.size(); ++l)
            if (duzeyler_[l].dolu) {
                const double s = std::ldexp(s0_, static_cast<int>(l));
                n += (std::abs(b.x - a.x) + std::abs(b.y - a.y)) / s + 4.0;
            }
        return n < 1e18 ? static_cast<std::size_t>(n) : std::numeric_limits<std::size_t>::max();
    }

    // Calls f(bas, son) with the edges of each cell the segment a..b passes,
    // on each level, within the cells that level fills.
    template <class F>
    void boyunca(const Nokta& a, const Nokta& b, F&& f) const {
        for (std::size_t l = 0; l < duzeyler_.size(); ++l) {
            const Duzey& dz = duzeyler_[l];
            if (!dz.dolu) continue;
            const double s = std::ldexp(s0_, static_cast<int>(l)), pay = s * 1e-9;
            const std::int64_t i0 = std::max(dz.i0, hucre_no(std::floor((std::min(a.x, b.x) - pay) / s)));
            const std::int64_t i1 = std::min(dz.i1, hucre_no(std::floor((std::max(a.x, b.x) + pay) / s)));
            for (std::int64_t i = i0; i <= i1; ++i) {
                // the segment's heights over the column
                double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
                if (a.x != b.x) {
                    const double xa = std::max(std::min(a.x, b.x), static_cast<double>(i) * s - pay);
                    const double xb = std::min(std::max(a.x, b.x), static_cast<double>(i + 1) * s + pay);
                    const double ya = a.y + (xa - a.x) / (b.x - a.x) * (b.y - a.y);
                    const double yb = a.y + (xb - a.x) / (b.x - a.x) * (b.y - a.y);
                    y0 = std::max(y0, std::min(ya, yb) - pay);
                    y1 = std::min(y1, std::max(ya, yb) + pay);
                }
                const std::int64_t j0 = std::max(dz.j0, hucre_no(std::floor((y0 - pay) / s)));
                const std::int64_t j1 = std::min(dz.j1, hucre_no(std::floor((y1 + pay) / s)));
                for (std::int64_t j = j0; j <= j1; ++j)
                    if (const Hucre* h = hucreler_.bul({static_cast<std::int64_t>(l), i, j})) f(h->bas, h->son);
            }
        }
    }

    std::vector<const Nokta_listesi*> konturlar_;
    std::vector<const std::vector<char>*> kopru_;
    const double r_, s0_;
    std::vector<std::size_t> bas_;  // contour k's edges: bas_[k] .. bas_[k + 1]
    std::vector<std::uint32_t> kontur_;  // each edge's contour
    std::vector<int> duzey_;        // each edge's level (-1: not filed)
    std::vector<Duzey> duzeyler_;
    Hucre_tablosu<3, Hucre> hucreler_;
    std::vector<std::uint32_t> kenarlar_;
    std::vector<std::uint32_t> damga_;
    std::uint32_t damga_no_ = 0;
    std::vector<Aralik> araliklar_, bos_;
};

}  // namespace

// The chains closed over a gap (`bosluklu`), and the slivers (chains closed,
// touching or over a gap, whose area is tiny against their length: on the
// average no wider than half the tolerance), that another contour (closed
// items and chains, `kapali` then the chains) repeats within the duplicate
// tolerance: every edge of the chain's items within the tolerance of that
// contour's line all along, and for a chain closed over a gap that
// contour's line all along within the tolerance of the chain's too, where
// the chain's bridges over gaps reach as far from both their ends as the
// gap is wide (the corner a gap's closing leaves out); a sliver follows a
// stretch of its contour only. Such a chain is bits of a copy of that
// contour's line handing on to each other, which cut would be a sliver of a
// hole on its rim: it is named as the copy it is, never cut. Two contours
// that differ anywhere by more are both kept. The contour a chain closed
// over a gap lies along is closed over no gap wider than the tolerance, or
// than half as much again as the longest edge of its items (a chord of a
// ring of chords left out, closed as that chord): along a contour closed
// across a wider gap the chain may be the part of the line that closing
// left out, and is left to be told of. A sliver is judged along such a
// contour too (every line of it lies within the tolerance of that contour,
// so the cut leaves out nothing of it), but for one whose area's centre lies
// inside that contour: it may be what the closing cut off, and is left to be
// told of. Judged shortest first, along contours not so named (of two copies
// of one line each closed over a gap, one stays). The contours looked at are
// those an edge of which reaches the chain's first point, found through the
// cells of the edges; each edge is judged against the edges in the cells it
// passes, so a chain costs what lies about it, wherever it lies (a crowd of
// lines through one point bounded as said below).
std::vector<char> kopya_zincirleri(const Oge_listesi& kapali, const std::vector<KapaliZincir>& zincirler,
                                   const std::vector<char>& bosluklu, double tol) {
    constexpr double KAPANIS_PAYI = 1.5;
    std::vector<char> kopya(zincirler.size(), 0);
    if (!(tol > 0.0)) return kopya;
    std::vector<char> aday(zincirler.size(), 0), ince(zincirler.size(), 0);
    std::vector<double> boy(zincirler.size(), 0.0);
    std::vector<Nokta> agirlik(zincirler.size());
    for (std::size_t z = 0; z < zincirler.size(); ++z) {
        const Nokta_listesi& p = zincirler[z].pts;
        if (p.size() < 2) continue;
        for (std::size_t j = 0; j + 1 < p.size(); ++j) boy[z] += uzunluk(p[j], p[j + 1]);
        const double cevre = boy[z] + uzunluk(p.back(), p.front());
        ince[z] = 4.0 * std::abs(alan_hesapla(p)) <= tol * cevre;
        aday[z] = bosluklu[z] || ince[z];
        if (ince[z]) agirlik[z] = alan_merkezi(p);
    }
    if (std::find(aday.begin(), aday.end(), 1) == aday.end()) return kopya;
    const std::size_t n = kapali.size() + zincirler.size();
    std::vector<const Nokta_listesi*> noktalar(n);
    for (std::size_t k = 0; k < kapali.size(); ++k) noktalar[k] = &kapali[k]->pts;
    for (std::size_t z = 0; z < zincirler.size(); ++z) noktalar[kapali.size() + z] = &zincirler[z].pts;
    // whether each chain closed over no gap too wide to lie along
    std::vector<char> kapanisi_dar(zincirler.size(), 0);
    for (std::size_t z = 0; z < zincirler.size(); ++z) {
        double en_uzun = 0.0;
        for (const OgeRef& o : zincirler[z].uyeler)
            for (std::size_t j = 0; j + 1 < o->pts.size(); ++j) en_uzun = std::max(en_uzun, uzunluk(o->pts[j], o->pts[j + 1]));
        kapanisi_dar[z] = zincirler[z].bosluk <= std::max(tol, KAPANIS_PAYI * en_uzun);
    }
    std::vector<Cizim_kutusu> kutular(n);
    for (std::size_t k = 0; k < n; ++k) kutular[k] = kutu(*noktalar[k]);
    std::vector<std::vector<char>> kopru(zincirler.size());
    std::vector<const std::vector<char>*> kopru_yeri(n, nullptr);
    for (std::size_t z = 0; z < zincirler.size(); ++z) {
        kopru[z] = kopruler(zincirler[z]);
        kopru_yeri[kapali.size() + z] = &kopru[z];
    }
    Kenar_hucreleri hucreler(noktalar, kopru_yeri, tol + UZAKLIK_PAYI);
    std::vector<std::size_t> sira;
    for (std::size_t z = 0; z < zincirler.size(); ++z)
        if (aday[z]) sira.push_back(z);
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t x, std::size_t y) { return boy[x] < boy[y]; });
    auto kutuda = [tol](const Cizim_kutusu& b, const Cizim_kutusu& c) {
        return b[0] >= c[0] - tol && b[1] >= c[1] - tol && b[2] <= c[2] + tol && b[3] <= c[3] + tol;
    };
    // In a crowd of lines through one point (copies by the thousand) a chain
    // looks at so many edges about its first point and tries so many
    // contours at most, wherever it lies: past them it is no copy.
    constexpr std::size_t BAKILAN_KENAR = 1 << 16, DENENEN_KONTUR = 64;
    std::vector<std::size_t> bakildi(n, 0);
    for (const std::size_t z : sira) {
        const Nokta_listesi& p = zincirler[z].pts;
        const std::size_t zk = kapali.size() + z;
        const Cizim_kutusu& b = kutular[zk];
        std::size_t bakilan = 0, denenen = 0;
        bool bulundu = false;
        hucreler.noktada(p.front(), [&](std::size_t e) {
            if (++bakilan > BAKILAN_KENAR) return true;
            const std::size_t k = hucreler.kontur(e);
            if (bakildi[k] == zk + 1 || !hucreler.ulasir(e, p.front())) return false;
            bakildi[k] = zk + 1;
            if (++denenen > DENENEN_KONTUR) return true;
            const bool zincir = k >= kapali.size();
            if (k == zk || (zincir && kopya[k - kapali.size()])) return false;
            const bool genis = zincir && !kapanisi_dar[k - kapali.size()];
            if (genis && !ince[z]) return false;
            const Cizim_kutusu& c = kutular[k];
            if (!kutuda(b, c)) return false;
            const Nokta_listesi& q = *noktalar[k];
            if (q.size() < 3) return false;
            if (genis && nokta_icinde_mi(agirlik[z], q)) return false;
            bulundu = hucreler.icinde(zk, k) && (ince[z] || hucreler.bosluklar_disinda_icinde(k, zk));
            return bulundu;
        });
        kopya[z] = bulundu;
    }
    return kopya;
}

}  // namespace velmorak
