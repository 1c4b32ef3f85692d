// The union's area measured from the edges: the edges listed in a grid of
// cells, every meeting of two found cell by cell, the meetings put edge by
// edge, the winding of each outline's first corner, then a walk along every
// edge adding the pieces that bound the union.
#include "parts/birlesim_alani.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using Tam = __int128;

// Coordinates within 2^50 units: differences and their products (2^102)
// stay well inside 128 bits.
constexpr cInt SINIR = cInt{1} << 50;

struct Kenar {
    IntPoint a, b;
};

Tam carpraz(cInt ux, cInt uy, cInt vx, cInt vy) { return static_cast<Tam>(ux) * vy - static_cast<Tam>(uy) * vx; }
Tam carpraz(const IntPoint& u, const IntPoint& v) { return carpraz(u.X, u.Y, v.X, v.Y); }
Tam nokta(const IntPoint& u, const IntPoint& v) { return static_cast<Tam>(u.X) * v.X + static_cast<Tam>(u.Y) * v.Y; }
IntPoint fark(const IntPoint& a, const IntPoint& b) { return {a.X - b.X, a.Y - b.Y}; }

// Where on an edge another edge meets it: at its start, inside, at its end.
enum : std::uint8_t { BASTA = 0, ICINDE = 1, SONDA = 2 };
// What of the other edge leaves the point: the rest of it (it starts
// there), what came before (it ends there), or both (it passes through).
enum : std::uint8_t { CIKAN = 1, GIREN = 2, IKISI = 3 };

struct Olay {
    std::uint32_t kenar, diger;
    double t;  // along kenar, 0 at its start, 1 at its end
    std::uint8_t yer, tur;
    bool operator<(const Olay& o) const {
        if (kenar != o.kenar) return kenar < o.kenar;
        if (yer != o.yer) return yer < o.yer;
        if (t != o.t) return t < o.t;
        if (diger != o.diger) return diger < o.diger;
        return tur < o.tur;
    }
    bool operator==(const Olay& o) const {
        return kenar == o.kenar && diger == o.diger && t == o.t && yer == o.yer && tur == o.tur;
    }
};

// Another edge lying along an edge from t0 to t1 of it, the same way (+1)
// or the other (-1).
struct Ortak {
    std::uint32_t kenar, diger;
    double t0, t1;
    int yon;
    bool operator<(const Ortak& o) const { return kenar != o.kenar ? kenar < o.kenar : diger < o.diger; }
    bool operator==(const Ortak& o) const { return kenar == o.kenar && diger == o.diger; }
};

// Angles about a point, from the direction `a` counter-clockwise: which
// half of the turn a direction lies in, then the side of one to another.
struct Aci {
    IntPoint a;
    int yarim(const IntPoint& u) const {
        const Tam c = carpraz(a, u);
        return c > 0 || (c == 0 && nokta(a, u) > 0) ? 0 : 1;
    }
    bool sifir(const IntPoint& u) const { return carpraz(a, u) == 0 && nokta(a, u) > 0; }
    bool once(const IntPoint& u, const IntPoint& v) const {  // u turned less than v
        const int hu = yarim(u), hv = yarim(v);
        return hu != hv ? hu < hv : carpraz(u, v) > 0;
    }
};

struct Isin {
    IntPoint yon;
    int deger;  // +1: an edge leaving the point along yon, -1: one arriving against it
    std::uint32_t kenar;
};

}  // namespace

std::size_t en_cok_kenar_siniri(const ClipperLib::Path& y) {
    // A closed outline crosses a line twice for each of its lowest turns
    // at most.
    const std::size_t m = y.size();
    std::size_t i0 = 0;
    while (i0 < m && y[i0].Y == y[0].Y) ++i0;
    if (i0 == m) return 0;
    std::size_t donus = 0;
    int yon = y[i0].Y > y[0].Y ? 1 : -1;
    for (std::size_t k = 1; k <= m; ++k) {
        const cInt a = y[(i0 + k - 1) % m].Y, b = y[(i0 + k) % m].Y;
        if (a == b) continue;
        const int d = b > a ? 1 : -1;
        if (d > 0 && yon < 0) ++donus;
        yon = d;
    }
    return 2 * donus;
}

namespace {

// The most edges of the outlines any horizontal line crosses.
std::size_t en_cok_kenar(const std::vector<ClipperLib::Path>& yollar) {
    // Twice the height, and 1 for an edge's lower end: at one height the
    // edges ending there leave before those starting join.
    std::vector<std::int64_t> uclar;
    std::size_t n = 0;
    for (const auto& y : yollar) n += y.size();
    uclar.reserve(2 * n);
    for (const auto& y : yollar)
        for (std::size_t i = 0; i < y.size(); ++i) {
            const IntPoint &a = y[i], &b = y[(i + 1) % y.size()];
            if (a.Y != b.Y) uclar.push_back(2 * std::min(a.Y, b.Y) + 1), uclar.push_back(2 * std::max(a.Y, b.Y));
        }
    paralel_dongu::sirala(uclar);
    std::size_t sayi = 0, en_cok = 0;
    for (const std::int64_t u : uclar) {
        sayi = (u & 1) ? sayi + 1 : sayi - 1;
        en_cok = std::max(en_cok, sayi);
    }
    return en_cok;
}

}  // namespace

namespace {

// ---- the edges and the grid of cells

// The outlines' edges, outline by outline, and their box.
struct Kenar_listesi {
    std::vector<Kenar> kenarlar;
    std::vector<std::size_t> ilk{0};  // where each outline's edges begin, and the end
    cInt x0 = SINIR, y0 = SINIR, x1 = -SINIR, y1 = -SINIR;
};

// The edges outline by outline, repeated corners left out; false where a
// coordinate lies past 2^50 units, or the edges are too many to number.
bool kenarlari_al(const std::vector<ClipperLib::Path>& yollar, Kenar_listesi& k) {
    std::size_t toplam = 0;
    for (const auto& y : yollar) toplam += y.size();
    k.kenarlar.reserve(toplam);
    std::vector<IntPoint> p;
    for (const auto& y : yollar) {
        p.clear();
        for (const IntPoint& q : y) {
            if (q.X <= -SINIR || q.X >= SINIR || q.Y <= -SINIR || q.Y >= SINIR) return false;
            if (p.empty() || !(p.back() == q)) p.push_back(q);
        }
        while (p.size() > 1 && p.back() == p.front()) p.pop_back();
        if (p.size() >= 2) {
            for (std::size_t i = 0; i < p.size(); ++i) {
                k.kenarlar.push_back({p[i], p[(i + 1) % p.size()]});
                k.x0 = std::min(k.x0, p[i].X), k.y0 = std::min(k.y0, p[i].Y);
                k.x1 = std::max(k.x1, p[i].X), k.y1 = std::max(k.y1, p[i].Y);
            }
            k.ilk.push_back(k.kenarlar.size());
        }
        if (k.kenarlar.size() >= (std::size_t{1} << 31)) return false;
    }
    return true;
}

// The grid over the edges' box: cell c * satirlar + r is column c, row r.
// It roots the cutting of crowded cells, and its rows answer the windings
// of the outlines' first corners.
struct Izgara {
    cInt x0, y0, x1, y1;
    std::int64_t sutunlar = 1, satirlar = 1;
    cInt hx = 1, hy = 1;

    std::int64_t sutun(cInt x) const { return static_cast<std::int64_t>((x - x0) / hx); }
    std::int64_t satir(double y) const {
        return static_cast<std::int64_t>(std::clamp(std::floor((y - static_cast<double>(y0)) / static_cast<double>(hy)), 0.0,
                                                    static_cast<double>(satirlar - 1)));
    }
    std::size_t hucre_no(std::int64_t c, std::int64_t r) const { return static_cast<std::size_t>(c * satirlar + r); }
    std::size_t hucre_sayisi() const { return static_cast<std::size_t>(sutunlar * satirlar); }
    void boyutla() { hx = (x1 - x0) / sutunlar + 1, hy = (y1 - y0) / satirlar + 1; }
    void yarila() { sutunlar = std::max<std::int64_t>(1, sutunlar / 2), satirlar = std::max<std::int64_t>(1, satirlar / 2); }
};

// Some sixty edges a cell, the cells about square (a long strip of slots
// side by side gets many columns and few rows), at most 1024 cells a side.
Izgara ilk_izgara(const Kenar_listesi& k) {
    Izgara z{k.x0, k.y0, k.x1, k.y1};
    const double yan = std::ceil(std::sqrt(static_cast<double>(k.kenarlar.size())) / 8.0);
    const double oran = std::sqrt(static_cast<double>(k.x1 - k.x0 + 1) / static_cast<double>(k.y1 - k.y0 + 1));
    z.sutunlar = static_cast<std::int64_t>(std::clamp(std::round(yan * oran), 1.0, 1024.0));
    z.satirlar = static_cast<std::int64_t>(std::clamp(std::round(yan / oran), 1.0, 1024.0));
    return z;
}

// An edge listed in a cell.
struct Kayit {
    std::uint32_t hucre, kenar;
};

// Fewer records than the edges surely take: an edge is listed in each
// column it spans and in each row between its ends, a column's rows
// sharing the row of its border with the next column's.
std::size_t en_az_kayit(const std::vector<Kenar>& kenarlar, const Izgara& z) {
    std::size_t sayi = 0;
    for (const Kenar& k : kenarlar) {
        const std::int64_t sutunlar = z.sutun(std::max(k.a.X, k.b.X)) - z.sutun(std::min(k.a.X, k.b.X)) + 1;
        const std::int64_t satirlar =
            z.satir(static_cast<double>(std::max(k.a.Y, k.b.Y))) - z.satir(static_cast<double>(std::min(k.a.Y, k.b.Y))) + 1;
        sayi += static_cast<std::size_t>(sutunlar + satirlar - 1);
    }
    return sayi;
}

constexpr std::size_t KESIT_KENARI = 8192;

// The edges listed in the cells they pass through, in stretches of
// KESIT_KENARI edges side by side, each stretch's records apart in the
// order of its edges, then copied one after another into `kayitlar`; false
// past `sinir` records in all.
bool kesitlerle_listele(const std::vector<Kenar>& kenarlar, const Izgara& z, std::vector<std::vector<Kayit>>& kesitler,
                        std::vector<Kayit>& kayitlar, std::size_t sinir) {
    const std::size_t n = kenarlar.size();
    std::atomic<std::size_t> sayi{0};
    std::atomic<bool> asti{false};
    paralel_dongu::her_biri(kesitler.size(), [&](std::size_t k) {
        std::vector<Kayit>& v = kesitler[k];
        v.clear();
        const std::size_t son = std::min(n, (k + 1) * KESIT_KENARI);
        for (std::size_t e = k * KESIT_KENARI; e < son && !asti.load(std::memory_order_relaxed); ++e) {
            const std::size_t once = v.size();
            kenar_hucreleri(kenarlar[e].a, kenarlar[e].b, z.x0, z.y0, z.hx, z.hy, z.satirlar,
                            [&](std::int64_t c, std::int64_t r0, std::int64_t r1) {
                                for (std::int64_t r = r0; r <= r1; ++r)
                                    v.push_back({static_cast<std::uint32_t>(c * z.satirlar + r), static_cast<std::uint32_t>(e)});
                                return true;
                            });
            const std::size_t eklenen = v.size() - once;
            if (sayi.fetch_add(eklenen, std::memory_order_relaxed) + eklenen > sinir)
                asti.store(true, std::memory_order_relaxed);
        }
    }, 4 * n);
    if (asti.load()) return false;
    std::vector<std::size_t> kesit_bas(kesitler.size() + 1, 0);
    for (std::size_t k = 0; k < kesitler.size(); ++k) kesit_bas[k + 1] = kesit_bas[k] + kesitler[k].size();
    kayitlar.clear();
    paralel_dongu::yer_hazirla(kayitlar, kesit_bas.back());
    kayitlar.resize(kesit_bas.back());
    paralel_dongu::her_biri(kesitler.size(), [&](std::size_t k) {
        std::copy(kesitler[k].begin(), kesitler[k].end(), kayitlar.begin() + static_cast<std::ptrdiff_t>(kesit_bas[k]));
        std::vector<Kayit>().swap(kesitler[k]);
    }, kesit_bas.back());
    return true;
}

// The edges in the cells of the grid, the grid halved while long edges
// would be listed in more cells than their share (some four records an
// edge); false where even one cell cannot hold them.
bool kenarlari_listele(const std::vector<Kenar>& kenarlar, Izgara& z, std::vector<Kayit>& kayitlar) {
    const std::size_t n = kenarlar.size();
    std::vector<std::vector<Kayit>> kesitler((n + KESIT_KENARI - 1) / KESIT_KENARI);
    const std::size_t kayit_siniri = 4 * n + 1'000'000;
    for (;; z.yarila()) {
        z.boyutla();
        if (en_az_kayit(kenarlar, z) <= kayit_siniri && kesitlerle_listele(kenarlar, z, kesitler, kayitlar, kayit_siniri))
            return true;
        if (z.sutunlar == 1 && z.satirlar == 1) return false;
        iptal::denetle();
    }
}

// The records by cell, each cell's edges in their order (as listed);
// where each cell's records begin, and the end.
std::vector<std::uint32_t> hucrelere_diz(std::vector<Kayit>& kayitlar, std::size_t hucre_sayisi) {
    std::vector<std::uint32_t> bas(hucre_sayisi + 1, 0);
    for (const Kayit& k : kayitlar) ++bas[k.hucre + 1];
    for (std::size_t i = 1; i < bas.size(); ++i) bas[i] += bas[i - 1];
    std::vector<std::uint32_t> hucre_basi = bas;
    std::vector<Kayit> sirali(kayitlar.size());
    for (const Kayit& k : kayitlar) sirali[bas[k.hucre]++] = k;
    kayitlar = std::move(sirali);
    return hucre_basi;
}

// The grid's listing: its records by cell and where each cell's begin.
struct Hucreler {
    std::vector<Kayit> kayitlar;
    std::vector<std::uint32_t> bas;
};

// ---- where the edges meet

// A span across the cell's mean direction, of an edge.
struct Aralik {
    double alt, ust;
    std::uint32_t kenar;
};
// A cell, or a quarter of one, and the edges passing through it.
struct Dugum {
    double x0, y0, x1, y1;
    int derinlik;
    std::vector<std::uint32_t> kenarlar;
};
// What one run of cells finds: the meetings on each edge, the edges lying
// along each, and its working lists.
struct Cikti {
    std::vector<Olay> olaylar;
    std::vector<Ortak> ortaklar;
    std::vector<Aralik> araliklar;
    std::vector<Dugum> yigin;
};

// A cell of at most SEYREK edges is not cut in four, one of at most AZ has
// every pair compared.
constexpr std::size_t SEYREK = 64, AZ = 8;

// The edge after each along its outline: two edges one after the other
// meet at their corner only, unless one turns back along the other.
std::vector<std::uint32_t> sonraki_kenarlar(const Kenar_listesi& k) {
    std::vector<std::uint32_t> sonraki(k.kenarlar.size());
    for (std::size_t o = 0; o + 1 < k.ilk.size(); ++o)
        for (std::size_t e = k.ilk[o]; e < k.ilk[o + 1]; ++e)
            sonraki[e] = static_cast<std::uint32_t>(e + 1 < k.ilk[o + 1] ? e + 1 : k.ilk[o]);
    return sonraki;
}

// Every pair of edges sharing a cell, where they meet on each of them.
// Cells go side by side in runs, each run's meetings apart; the work and
// the meetings are counted over all runs, so that past the budget is past
// it on any machine.
class Bulusma_arayici {
public:
    Bulusma_arayici(const Kenar_listesi& k, std::size_t is, std::size_t butce)
        : kenarlar_(k.kenarlar), sonraki_(sonraki_kenarlar(k)), butce_(butce),
          olay_siniri_(butce / 4 + 4 * k.kenarlar.size()), ortak_is_(is) {}

    // The cells from hucre_bas[h0] to hucre_bas[h1] (each a run of the
    // records), into `c`.
    void kosu(const Hucreler& h, const Izgara& z, const std::vector<std::size_t>& hucre_bas, std::size_t h0, std::size_t h1,
              Cikti& c);
    bool asildi() const { return asildi_; }
    std::size_t is() const { return ortak_is_; }

private:
    bool harca(std::size_t k) {
        if (ortak_is_.fetch_add(k, std::memory_order_relaxed) + k > butce_) asildi_ = true;
        return !asildi_.load(std::memory_order_relaxed);
    }
    void uzerinde(Cikti& c, std::uint32_t ei, std::uint32_t fi) const;
    void ciftler(Cikti& c, const std::vector<std::uint32_t>& l) const;
    bool yansitarak(Cikti& c, const Dugum& d);
    bool dortle(const Dugum& d, Dugum (&cocuk)[4], bool& yaprak);
    bool yapragi_karsilastir(Cikti& c, const Dugum& d);

    const std::vector<Kenar>& kenarlar_;
    const std::vector<std::uint32_t> sonraki_;
    const std::size_t butce_, olay_siniri_;
    std::atomic<std::size_t> ortak_is_, olay_sayisi_{0};
    std::atomic<bool> asildi_{false};
};

// Where edge f meets edge ei (f = fi): a crossing inside both, f's ends on
// e, e's ends on f, and the stretch where f lies along e.
void Bulusma_arayici::uzerinde(Cikti& c, std::uint32_t ei, std::uint32_t fi) const {
    const Kenar &e = kenarlar_[ei], &f = kenarlar_[fi];
    const IntPoint de = fark(e.b, e.a), df = fark(f.b, f.a);
    if ((sonraki_[ei] == fi || sonraki_[fi] == ei) && carpraz(de, df) != 0) return;
    const int o1 = yonelim(e.a, e.b, f.a), o2 = yonelim(e.a, e.b, f.b);
    const int o3 = yonelim(f.a, f.b, e.a), o4 = yonelim(f.a, f.b, e.b);
    if (o1 * o2 < 0 && o3 * o4 < 0) {
        const double t = static_cast<double>(static_cast<long double>(carpraz(fark(f.a, e.a), df)) /
                                             static_cast<long double>(carpraz(de, df)));
        c.olaylar.push_back({ei, fi, t, ICINDE, IKISI});
        return;
    }
    const Tam uzunluk = nokta(de, de);
    const auto konum = [&](const IntPoint& p) {
        return static_cast<double>(static_cast<long double>(nokta(fark(p, e.a), de)) / static_cast<long double>(uzunluk));
    };
    const auto yer = [&](const IntPoint& p) { return p == e.a ? BASTA : p == e.b ? SONDA : ICINDE; };
    if (o1 == 0 && aralikta(e.a, e.b, f.a)) {
        const std::uint8_t y = yer(f.a);
        c.olaylar.push_back({ei, fi, y == BASTA ? 0.0 : y == SONDA ? 1.0 : konum(f.a), y, CIKAN});
    }
    if (o2 == 0 && aralikta(e.a, e.b, f.b)) {
        const std::uint8_t y = yer(f.b);
        c.olaylar.push_back({ei, fi, y == BASTA ? 0.0 : y == SONDA ? 1.0 : konum(f.b), y, GIREN});
    }
    if (o3 == 0 && aralikta(f.a, f.b, e.a) && !(e.a == f.a) && !(e.a == f.b)) c.olaylar.push_back({ei, fi, 0.0, BASTA, IKISI});
    if (o4 == 0 && aralikta(f.a, f.b, e.b) && !(e.b == f.a) && !(e.b == f.b)) c.olaylar.push_back({ei, fi, 1.0, SONDA, IKISI});
    if (o1 == 0 && o2 == 0) {
        const Tam sa = nokta(fark(f.a, e.a), de), sb = nokta(fark(f.b, e.a), de);
        const Tam alt = std::max<Tam>(0, std::min(sa, sb)), ust = std::min(uzunluk, std::max(sa, sb));
        if (alt < ust) {
            const auto t_ = [&](Tam s) {
                return s == 0         ? 0.0
                       : s == uzunluk ? 1.0
                                      : static_cast<double>(static_cast<long double>(s) / static_cast<long double>(uzunluk));
            };
            // The ends as the corners of the other edge are placed on this one.
            c.ortaklar.push_back({ei, fi, t_(alt), t_(ust), nokta(de, df) > 0 ? 1 : -1});
        }
    }
}

// Each pair of edges in a cell of few edges whose boxes meet.
void Bulusma_arayici::ciftler(Cikti& c, const std::vector<std::uint32_t>& l) const {
    for (std::size_t i = 0; i < l.size(); ++i) {
        const Kenar& e = kenarlar_[l[i]];
        const cInt ex0 = std::min(e.a.X, e.b.X), ex1 = std::max(e.a.X, e.b.X);
        const cInt ey0 = std::min(e.a.Y, e.b.Y), ey1 = std::max(e.a.Y, e.b.Y);
        for (std::size_t j = i + 1; j < l.size(); ++j) {
            const Kenar& f = kenarlar_[l[j]];
            if (std::max(f.a.X, f.b.X) < ex0 || std::min(f.a.X, f.b.X) > ex1 || std::max(f.a.Y, f.b.Y) < ey0 ||
                std::min(f.a.Y, f.b.Y) > ey1)
                continue;
            uzerinde(c, l[i], l[j]);
            uzerinde(c, l[j], l[i]);
        }
    }
}

// The pairs of a cell of many edges: each edge cut to the cell (a few
// units wider) and laid on the line across the edges' mean direction;
// only edges whose spans there overlap can meet, and are compared. Edges
// side by side along a cell meet few others so. False past the budget.
bool Bulusma_arayici::yansitarak(Cikti& c, const Dugum& d) {
    const std::vector<std::uint32_t>& l = d.kenarlar;
    const double bx0 = d.x0, by0 = d.y0, bx1 = d.x1, by1 = d.y1;
    constexpr double PAY = 2.0;
    double sx = 0.0, sy = 0.0;
    for (const std::uint32_t k : l) {
        const Kenar& e = kenarlar_[k];
        const double dx = static_cast<double>(e.b.X - e.a.X), dy = static_cast<double>(e.b.Y - e.a.Y);
        const double u2 = dx * dx + dy * dy;
        sx += (dx * dx - dy * dy) / u2, sy += 2 * dx * dy / u2;
    }
    const double aci = 0.5 * std::atan2(sy, sx), nx = -std::sin(aci), ny = std::cos(aci);
    c.araliklar.clear();
    for (const std::uint32_t k : l) {
        const Kenar& e = kenarlar_[k];
        const double ax = static_cast<double>(e.a.X), ay = static_cast<double>(e.a.Y);
        const double dx = static_cast<double>(e.b.X) - ax, dy = static_cast<double>(e.b.Y) - ay;
        double t0 = 0.0, t1 = 1.0;
        const auto kes = [&](double p, double q) {  // keeps p t <= q
            if (p == 0.0) return q >= 0.0;
            const double r = q / p;
            if (p < 0.0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
            return t0 <= t1;
        };
        if (!kes(-dx, ax - (bx0 - PAY)) || !kes(dx, (bx1 + PAY) - ax) || !kes(-dy, ay - (by0 - PAY)) ||
            !kes(dy, (by1 + PAY) - ay))
            continue;
        // A little more of the edge each way than the cut's rounding.
        const double uz = std::abs(dx) + std::abs(dy);
        const double ek = uz > 0 ? 4 * PAY / uz : 0.0;
        t0 = std::max(0.0, t0 - ek), t1 = std::min(1.0, t1 + ek);
        const double p0 = nx * (ax + t0 * dx) + ny * (ay + t0 * dy), p1 = nx * (ax + t1 * dx) + ny * (ay + t1 * dy);
        const double tol = 2 * PAY + 1e-14 * (std::abs(ax) + std::abs(ay) + std::abs(dx) + std::abs(dy));
        c.araliklar.push_back({std::min(p0, p1) - tol, std::max(p0, p1) + tol, k});
    }
    std::sort(c.araliklar.begin(), c.araliklar.end(), [](const Aralik& a, const Aralik& b) { return a.alt < b.alt; });
    if (!harca(c.araliklar.size() * 4)) return false;
    for (std::size_t i = 0; i < c.araliklar.size(); ++i) {
        std::size_t j = i + 1;
        for (; j < c.araliklar.size() && c.araliklar[j].alt <= c.araliklar[i].ust; ++j) {
            const Kenar &e = kenarlar_[c.araliklar[i].kenar], &f = kenarlar_[c.araliklar[j].kenar];
            if (std::max(f.a.X, f.b.X) < std::min(e.a.X, e.b.X) || std::min(f.a.X, f.b.X) > std::max(e.a.X, e.b.X) ||
                std::max(f.a.Y, f.b.Y) < std::min(e.a.Y, e.b.Y) || std::min(f.a.Y, f.b.Y) > std::max(e.a.Y, e.b.Y))
                continue;
            uzerinde(c, c.araliklar[i].kenar, c.araliklar[j].kenar);
            uzerinde(c, c.araliklar[j].kenar, c.araliklar[i].kenar);
        }
        if (!harca(j - i)) return false;
    }
    return true;
}

// A crowded cell (spikes running together) cut in four, each edge going
// to the quarters it passes through (not those whose four corners lie
// surely on one side of its line); `yaprak` where that does not thin it:
// quarters as full as the cell (edges through one point), or each edge in
// most of them (long edges side by side). False past the budget.
bool Bulusma_arayici::dortle(const Dugum& d, Dugum (&cocuk)[4], bool& yaprak) {
    const std::size_t m = d.kenarlar.size();
    if (!harca(4 * m)) return false;
    const double mx = std::floor((d.x0 + d.x1) / 2), my = std::floor((d.y0 + d.y1) / 2);
    const double kx[3] = {d.x0, mx, d.x1}, ky[3] = {d.y0, my, d.y1};
    for (int k = 0; k < 4; ++k) {
        Dugum& ch = cocuk[k];
        ch.x0 = kx[k % 2], ch.x1 = kx[k % 2 + 1], ch.y0 = ky[k / 2], ch.y1 = ky[k / 2 + 1];
        ch.derinlik = d.derinlik + 1;
    }
    for (const std::uint32_t e : d.kenarlar) {
        // The side of the edge's line each of the nine corners of the
        // quarters lies on (0: too near to tell).
        const Kenar& ke = kenarlar_[e];
        constexpr double PAY = 2.0;
        const double ax = static_cast<double>(ke.a.X), ay = static_cast<double>(ke.a.Y);
        const double bx = static_cast<double>(ke.b.X), by = static_cast<double>(ke.b.Y);
        const double ex0 = std::min(ax, bx) - PAY, ex1 = std::max(ax, bx) + PAY;
        const double ey0 = std::min(ay, by) - PAY, ey1 = std::max(ay, by) + PAY;
        const double dx = bx - ax, dy = by - ay, tol = (std::abs(dx) + std::abs(dy)) * PAY;
        int taraf[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double p1 = dx * (ky[j] - ay), p2 = dy * (kx[i] - ax);
                const double v = p1 - p2, hata = 1e-14 * (std::abs(p1) + std::abs(p2)) + tol;
                taraf[i][j] = v > hata ? 1 : v < -hata ? -1 : 0;
            }
        for (int k = 0; k < 4; ++k) {
            const int i = k % 2, j = k / 2;
            if (ex1 < kx[i] || ex0 > kx[i + 1] || ey1 < ky[j] || ey0 > ky[j + 1]) continue;
            const int a = taraf[i][j], b = taraf[i + 1][j], c = taraf[i][j + 1], d_ = taraf[i + 1][j + 1];
            const bool ayri = a != 0 && a == b && a == c && a == d_;
            if (!ayri) cocuk[k].kenarlar.push_back(e);
        }
    }
    std::size_t en_cok = 0, toplam = 0;
    for (const Dugum& ch : cocuk) en_cok = std::max(en_cok, ch.kenarlar.size());
    for (const Dugum& ch : cocuk) toplam += ch.kenarlar.size();
    yaprak = 10 * en_cok >= 9 * m || 2 * toplam > 5 * m;
    return true;
}

// The pairs of a cell no longer cut: every pair where the edges are few,
// else by their spans across the edges' direction; false past the budget
// or past the bound of meetings.
bool Bulusma_arayici::yapragi_karsilastir(Cikti& c, const Dugum& d) {
    const std::size_t m = d.kenarlar.size();
    const std::size_t once = c.olaylar.size();
    if (m <= AZ) {
        if (!harca(m * (m - 1) / 2)) return false;
        ciftler(c, d.kenarlar);
    } else if (!yansitarak(c, d)) {
        return false;
    }
    if (olay_sayisi_.fetch_add(c.olaylar.size() - once, std::memory_order_relaxed) + (c.olaylar.size() - once) >
        olay_siniri_) {
        asildi_ = true;
        return false;
    }
    return true;
}

void Bulusma_arayici::kosu(const Hucreler& hc, const Izgara& z, const std::vector<std::size_t>& hucre_bas,
                           std::size_t h0, std::size_t h1, Cikti& cikti) {
    std::size_t dugum_sayisi = 0;
    for (std::size_t h = h0; h < h1 && !asildi_; ++h) {
        const std::size_t s = hucre_bas[h], son = hucre_bas[h + 1];
        const std::int64_t c = hc.kayitlar[s].hucre / z.satirlar, r = hc.kayitlar[s].hucre % z.satirlar;
        Dugum kok{static_cast<double>(z.x0 + c * z.hx), static_cast<double>(z.y0 + r * z.hy),
                  static_cast<double>(z.x0 + (c + 1) * z.hx), static_cast<double>(z.y0 + (r + 1) * z.hy), 0, {}};
        for (std::size_t i = s; i < son; ++i) kok.kenarlar.push_back(hc.kayitlar[i].kenar);
        std::vector<Dugum>& yigin = cikti.yigin;
        yigin.push_back(std::move(kok));
        while (!yigin.empty()) {
            Dugum d = std::move(yigin.back());
            yigin.pop_back();
            if (++dugum_sayisi % 1024 == 0) iptal::denetle();
            const std::size_t m = d.kenarlar.size();
            bool yaprak = m <= SEYREK || d.derinlik >= 40 || (d.x1 - d.x0 <= 16 && d.y1 - d.y0 <= 16);
            Dugum cocuk[4];
            if (!yaprak && !dortle(d, cocuk, yaprak)) return;
            if (yaprak) {
                if (!yapragi_karsilastir(cikti, d)) return;
                continue;
            }
            for (Dugum& ch : cocuk)
                if (ch.kenarlar.size() > 1) yigin.push_back(std::move(ch));
        }
    }
}

// The listing's nonempty cells, as where their records begin (and the
// end), in runs of about equal listing, a few for each thread: run k is
// cells kosu_bas[k] to kosu_bas[k + 1].
struct Hucre_kosulari {
    std::vector<std::size_t> hucre_bas, kosu_bas;
};
Hucre_kosulari hucre_kosulari(const Hucreler& h) {
    Hucre_kosulari k;
    for (std::size_t c = 0; c + 1 < h.bas.size(); ++c)
        if (h.bas[c + 1] > h.bas[c]) k.hucre_bas.push_back(h.bas[c]);
    k.hucre_bas.push_back(h.kayitlar.size());
    const std::size_t kosu_sayisi = std::clamp<std::size_t>(h.kayitlar.size() / 16384, 1, 256);
    k.kosu_bas.push_back(0);
    for (std::size_t j = 1; j < kosu_sayisi; ++j) {
        const std::size_t hedef = h.kayitlar.size() * j / kosu_sayisi;
        const std::size_t c = static_cast<std::size_t>(
            std::lower_bound(k.hucre_bas.begin(), k.hucre_bas.end(), hedef) - k.hucre_bas.begin());
        if (c > k.kosu_bas.back() && c + 1 < k.hucre_bas.size()) k.kosu_bas.push_back(c);
    }
    k.kosu_bas.push_back(k.hucre_bas.size() - 1);
    return k;
}

// ---- the meetings edge by edge

// The meetings edge by edge, each edge's in their order (every field takes
// part in it) and once (a pair sharing more than one cell was met in
// each), and the edges lying along each, by the other edge. Those of edge
// e begin at olay_bas[e] (ortak_bas[e]) and end before olay_son[e]
// (ortak_son[e]), the places of the ones met twice left unused.
struct Kenar_bulusmalari {
    std::vector<std::size_t> olay_bas, ortak_bas, olay_son, ortak_son;
    std::unique_ptr<Olay[]> olaylar;
    std::unique_ptr<Ortak[]> ortaklar;
    std::size_t olay_toplami = 0, ortak_toplami = 0;  // each once
    std::size_t kenar_icindeki = 0;                   // the meetings inside an edge
};

// The runs' meetings counted and placed run by run side by side, each in
// any free place of its edge's (the sort puts them right); each run's
// lists freed once placed.
void kenar_kenar_yerlestir(std::vector<Cikti>& ciktilar, std::size_t n, Kenar_bulusmalari& b) {
    std::size_t toplam = 0;
    for (const Cikti& c : ciktilar) toplam += c.olaylar.size() + c.ortaklar.size();
    const std::size_t agirlik = toplam + n;
    b.olay_bas.assign(n + 1, 0), b.ortak_bas.assign(n + 1, 0);
    std::vector<std::atomic<std::size_t>> olay_yeri(n), ortak_yeri(n);
    paralel_dongu::her_biri(ciktilar.size(), [&](std::size_t r) {
        for (const Olay& o : ciktilar[r].olaylar) olay_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed);
        for (const Ortak& o : ciktilar[r].ortaklar) ortak_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed);
    }, agirlik);
    for (std::size_t e = 0; e < n; ++e) {
        b.olay_bas[e + 1] = b.olay_bas[e] + olay_yeri[e].load(std::memory_order_relaxed);
        b.ortak_bas[e + 1] = b.ortak_bas[e] + ortak_yeri[e].load(std::memory_order_relaxed);
        olay_yeri[e].store(b.olay_bas[e], std::memory_order_relaxed);
        ortak_yeri[e].store(b.ortak_bas[e], std::memory_order_relaxed);
    }
    b.olaylar.reset(new Olay[b.olay_bas[n]]);
    b.ortaklar.reset(new Ortak[b.ortak_bas[n]]);
    paralel_dongu::bellegi_hazirla(b.olaylar.get(), b.olay_bas[n] * sizeof(Olay));
    paralel_dongu::bellegi_hazirla(b.ortaklar.get(), b.ortak_bas[n] * sizeof(Ortak));
    paralel_dongu::her_biri(ciktilar.size(), [&](std::size_t r) {
        Cikti& c = ciktilar[r];
        for (const Olay& o : c.olaylar) b.olaylar[olay_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed)] = o;
        for (const Ortak& o : c.ortaklar) b.ortaklar[ortak_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed)] = o;
        c = Cikti{};
    }, agirlik);
}

// Each edge's lists sorted, each once, edge by edge side by side: the same
// lists one sort of them all would give. The meetings inside edges counted
// on the way.
void kenar_kenar_sirala(std::size_t n, std::size_t agirlik, Kenar_bulusmalari& b) {
    b.olay_son.assign(n, 0), b.ortak_son.assign(n, 0);
    constexpr std::size_t PAY = 256;
    std::vector<std::size_t> icindeki(PAY, 0), olay_kac(PAY, 0), ortak_kac(PAY, 0);
    paralel_dongu::her_biri(PAY, [&](std::size_t k) {
        for (std::size_t e = n * k / PAY, son = n * (k + 1) / PAY; e < son; ++e) {
            Olay* o0 = b.olaylar.get() + b.olay_bas[e];
            Olay* o1 = b.olaylar.get() + b.olay_bas[e + 1];
            std::sort(o0, o1);
            o1 = std::unique(o0, o1);
            b.olay_son[e] = b.olay_bas[e] + static_cast<std::size_t>(o1 - o0);
            olay_kac[k] += static_cast<std::size_t>(o1 - o0);
            icindeki[k] += static_cast<std::size_t>(std::count_if(o0, o1, [](const Olay& o) { return o.yer == ICINDE; }));
            Ortak* t0 = b.ortaklar.get() + b.ortak_bas[e];
            Ortak* t1 = b.ortaklar.get() + b.ortak_bas[e + 1];
            std::sort(t0, t1);
            b.ortak_son[e] = b.ortak_bas[e] + static_cast<std::size_t>(std::unique(t0, t1) - t0);
            ortak_kac[k] += b.ortak_son[e] - b.ortak_bas[e];
        }
    }, agirlik);
    for (std::size_t k = 0; k < PAY; ++k)
        b.kenar_icindeki += icindeki[k], b.olay_toplami += olay_kac[k], b.ortak_toplami += ortak_kac[k];
}

Kenar_bulusmalari kenar_kenar(std::vector<Cikti>& ciktilar, std::size_t n) {
    Kenar_bulusmalari b;
    std::size_t toplam = 0;
    for (const Cikti& c : ciktilar) toplam += c.olaylar.size() + c.ortaklar.size();
    kenar_kenar_yerlestir(ciktilar, n, b);
    kenar_kenar_sirala(n, toplam + n, b);
    return b;
}

// ---- the windings of the outlines' first corners

// Each outline's first corner v, its leftmost (the lowest of those), by
// its place among the outline's edges.
std::vector<std::uint32_t> ilk_koseler(const Kenar_listesi& k) {
    const std::size_t yol_sayisi = k.ilk.size() - 1;
    std::vector<std::uint32_t> ilk_kose(yol_sayisi);
    paralel_dongu::her_biri(yol_sayisi, [&](std::size_t o) {
        const std::size_t b0 = k.ilk[o], m = k.ilk[o + 1] - b0;
        std::size_t i0 = 0;
        for (std::size_t i = 1; i < m; ++i) {
            const IntPoint &p = k.kenarlar[b0 + i].a, &q = k.kenarlar[b0 + i0].a;
            if (p.X < q.X || (p.X == q.X && p.Y < q.Y)) i0 = i;
        }
        ilk_kose[o] = static_cast<std::uint32_t>(i0);
    }, k.kenarlar.size());
    return ilk_kose;
}

// The steps of walking a stretch of a row of cells: the records of row r
// in columns 0 to c, each cell a step more.
class Satir_adimlari {
public:
    Satir_adimlari(const Hucreler& h, const Izgara& z) : z_(z), onek_(z.hucre_sayisi()) {
        for (std::int64_t r = 0; r < z.satirlar; ++r) {
            std::size_t t = 0;
            for (std::int64_t c = 0; c < z.sutunlar; ++c) {
                const std::size_t i = z.hucre_no(c, r);
                t += h.bas[i + 1] - h.bas[i];
                onek_[i] = t;
            }
        }
    }
    // Walking columns c0 to c1 of row r.
    std::size_t operator()(std::int64_t r, std::int64_t c0, std::int64_t c1) const {
        return onek_[z_.hucre_no(c1, r)] - (c0 > 0 ? onek_[z_.hucre_no(c0 - 1, r)] : 0) +
               static_cast<std::size_t>(c1 - c0 + 1);
    }

private:
    const Izgara& z_;
    std::vector<std::size_t> onek_;
};

// The winding just above the line through each first corner v and left of
// it: that of the edges crossing the line to the left of v (edges through v
// are not crossed there), found in v's row of cells. Thousands of outlines
// side by side would each walk their row so: taken along their rows in
// the order of x, an outline's winding is also the one before it and the
// edges crossed on the way from there, along that one's line to below or
// above v, then up or down to v, each crossing judged exactly as the
// ray's. Each takes the shorter way, so every winding is the same either
// way.
struct Sarimlar {
    const Kenar_listesi& k;
    const Izgara& z;
    std::vector<std::uint32_t> ilk_kose;
    std::vector<std::uint32_t> sira;    // the outlines along their corners' rows, by x
    std::vector<std::int64_t> satiri;   // each first corner's row
    std::vector<std::int64_t> yoldan;   // the leftmost column of the way from the one before, -1 for the ray
    // The work of the rest: counted as the rays would take it (the budget
    // every reading has had), and as it is done; the windings' share.
    std::size_t isinlarla = 0, yapilan = 0, sarim_isi = 0;

    std::size_t yol_sayisi() const { return ilk_kose.size(); }
    const IntPoint& kose(std::size_t o) const { return k.kenarlar[k.ilk[o] + ilk_kose[o]].a; }
};

// The outlines in the order of their corners' rows, then of x.
void satirlara_diz(Sarimlar& s) {
    const std::size_t yol_sayisi = s.yol_sayisi();
    s.sira.resize(yol_sayisi);
    s.satiri.resize(yol_sayisi);
    for (std::size_t o = 0; o < yol_sayisi; ++o) {
        s.sira[o] = static_cast<std::uint32_t>(o);
        s.satiri[o] = s.z.satir(static_cast<double>(s.kose(o).Y));
    }
    std::sort(s.sira.begin(), s.sira.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (s.satiri[a] != s.satiri[b]) return s.satiri[a] < s.satiri[b];
        const IntPoint &p = s.kose(a), &q = s.kose(b);
        if (p.X != q.X) return p.X < q.X;
        if (p.Y != q.Y) return p.Y < q.Y;
        return a < b;
    });
}

// Each winding's way, the ray or from the outline before it, whichever
// walks fewer records; the work of both counted.
void yollari_sec(Sarimlar& s, const Satir_adimlari& adimlar) {
    const std::size_t yol_sayisi = s.yol_sayisi();
    s.yoldan.assign(yol_sayisi, -1);
    s.sarim_isi += yol_sayisi;
    for (std::size_t i = 0; i < yol_sayisi; ++i) {
        const std::uint32_t o = s.sira[i];
        const std::int64_t r = s.satiri[o], cv = s.z.sutun(s.kose(o).X);
        const std::size_t isin = adimlar(r, 0, cv);
        std::size_t en_az = isin;
        if (i > 0 && s.satiri[s.sira[i - 1]] == r) {
            const std::int64_t c0 = s.z.sutun(std::max(s.k.x0, s.kose(s.sira[i - 1]).X - 1));
            if (adimlar(r, c0, cv) < isin) s.yoldan[o] = c0, en_az = adimlar(r, c0, cv);
        }
        s.isinlarla += isin, s.yapilan += en_az, s.sarim_isi += en_az;
    }
}

// The work of walking the edges after the windings: each edge's meetings
// against the edges lying along it.
void yuruyus_isi(Sarimlar& s, const Kenar_bulusmalari& b) {
    for (std::size_t e = 0; e < s.k.kenarlar.size(); ++e) {
        const std::size_t c = 1 + (b.olay_son[e] - b.olay_bas[e]) * (1 + b.ortak_son[e] - b.ortak_bas[e]);
        s.isinlarla += c, s.yapilan += c;
    }
}

// Does the edge cross the line just above y left of x = X? An upward edge
// counts -1 there, a downward one +1.
int soldan(const Kenar& f, cInt X, cInt y) {
    if ((f.a.Y > y) == (f.b.Y > y)) return 0;
    const int o = yonelim(f.a, f.b, IntPoint{X, y});
    if (f.b.Y > f.a.Y) return o < 0 ? -1 : 0;
    return o > 0 ? 1 : 0;
}

// Does the edge cross the line just left of x = X below the height just
// above y? One going right counts +1 there, going left -1.
int alttan(const Kenar& f, cInt X, cInt y) {
    const bool saga = f.b.X > f.a.X;
    const IntPoint &l = saga ? f.a : f.b, &r = saga ? f.b : f.a;
    if (!(l.X < X && X <= r.X)) return 0;
    const int o = yonelim(l, r, IntPoint{X, y});
    if (!(o > 0 || (o == 0 && r.Y >= l.Y))) return 0;
    return saga ? 1 : -1;
}

// Stamps of the edges a walk has met, so that an edge listed in many cells
// of the way counts once.
struct Damga {
    std::vector<std::uint32_t> d;
    std::uint32_t sorgu = 0;
};

// Every edge listed in the cells of row r from column c0 to c1, once.
template <class F>
void satirda_gez(const Kenar_listesi& k, const Izgara& z, const Hucreler& h, Damga& dm, std::int64_t r,
                 std::int64_t c0, std::int64_t c1, F&& her) {
    const std::uint32_t sorgu = ++dm.sorgu;
    for (std::int64_t c = c1; c >= c0; --c) {
        const std::size_t i0 = z.hucre_no(c, r);
        for (std::size_t i = h.bas[i0]; i < h.bas[i0 + 1]; ++i) {
            std::uint32_t& d = dm.d[h.kayitlar[i].kenar];
            if (d == sorgu) continue;
            d = sorgu;
            her(k.kenarlar[h.kayitlar[i].kenar]);
        }
    }
}

// The outlines in runs of whole rows (a winding goes on from the one
// before it along its row only), some 256: run j is sira[kosu[j]] to
// sira[kosu[j + 1]].
std::vector<std::size_t> satir_kosulari(const Sarimlar& s) {
    constexpr std::size_t SATIR_KOSUSU = 256;
    const std::size_t yol_sayisi = s.yol_sayisi();
    std::vector<std::size_t> kosu{0};
    for (std::size_t j = 1; j < SATIR_KOSUSU; ++j) {
        std::size_t g = std::max(kosu.back(), yol_sayisi * j / SATIR_KOSUSU);
        while (g > 0 && g < yol_sayisi && s.satiri[s.sira[g]] == s.satiri[s.sira[g - 1]]) ++g;
        if (g > kosu.back() && g < yol_sayisi) kosu.push_back(g);
    }
    kosu.push_back(yol_sayisi);
    return kosu;
}

// The winding left of each outline's first corner. Runs of rows go side by
// side, each run stamping the edges it walks in stamps of its own: those a
// run before it left, or new ones.
std::vector<long> sol_sarimlar(const Sarimlar& s, const Hucreler& h) {
    const Kenar_listesi& k = s.k;
    const std::size_t n = k.kenarlar.size();
    std::vector<long> sol_sarim(s.yol_sayisi(), 0);
    std::mutex damga_kilidi;
    std::vector<std::unique_ptr<Damga>> bos_damgalar;
    const std::vector<std::size_t> kosu = satir_kosulari(s);
    paralel_dongu::her_biri(kosu.size() - 1, [&](std::size_t j) {
        std::unique_ptr<Damga> dm;
        {
            const std::lock_guard<std::mutex> kilit(damga_kilidi);
            if (!bos_damgalar.empty()) dm = std::move(bos_damgalar.back()), bos_damgalar.pop_back();
        }
        if (!dm) dm = std::make_unique<Damga>(Damga{std::vector<std::uint32_t>(n, 0), 0});
        for (std::size_t i = kosu[j]; i < kosu[j + 1]; ++i) {
            if ((i & 1023) == 0) iptal::denetle();
            const std::uint32_t o = s.sira[i];
            const IntPoint v = s.kose(o);
            const std::int64_t r = s.satiri[o], cv = s.z.sutun(v.X);
            long w = 0;
            if (s.yoldan[o] >= 0) {
                const IntPoint u = s.kose(s.sira[i - 1]);
                w = sol_sarim[s.sira[i - 1]];
                satirda_gez(k, s.z, h, *dm, r, s.yoldan[o], cv, [&](const Kenar& f) {
                    w += soldan(f, v.X, u.Y) - soldan(f, u.X, u.Y) + alttan(f, v.X, v.Y) - alttan(f, v.X, u.Y);
                });
            } else {
                satirda_gez(k, s.z, h, *dm, r, 0, cv, [&](const Kenar& f) { w += soldan(f, v.X, v.Y); });
            }
            sol_sarim[o] = w;
        }
        const std::lock_guard<std::mutex> kilit(damga_kilidi);
        bos_damgalar.push_back(std::move(dm));
    }, s.sarim_isi);
    return sol_sarim;
}

// ---- the walk along the edges

// Outlines go side by side in runs, each run's pieces of the area kept in
// their order, to be added in the order of one walk of them all: the same
// sum to the last bit.
struct Yuruyus {
    std::vector<long double> terimler;
    std::size_t sinirdaki = 0;
    bool bozuk = false;  // an outline not one winding round: the walk ends there
};

// The rays at a corner, each once (by edge and value).
void tekle(std::vector<Isin>& isinlar) {
    std::sort(isinlar.begin(), isinlar.end(),
              [](const Isin& a, const Isin& b) { return a.kenar != b.kenar ? a.kenar < b.kenar : a.deger < b.deger; });
    isinlar.erase(std::unique(isinlar.begin(), isinlar.end(),
                              [](const Isin& a, const Isin& b) { return a.kenar == b.kenar && a.deger == b.deger; }),
                  isinlar.end());
}

// Each outline from its leftmost corner: the winding just right of its
// first edge, then piece by piece along it, each piece counting where the
// winding is 0 on one side of it and not 0 on the other.
class Kenar_yuruyusu {
public:
    Kenar_yuruyusu(const Kenar_listesi& k, const Kenar_bulusmalari& b, const std::vector<std::uint32_t>& ilk_kose,
                   const std::vector<long>& sol_sarim)
        : k_(k), b_(b), ilk_kose_(ilk_kose), sol_sarim_(sol_sarim) {}
    void yuru(std::size_t o, Yuruyus& y, std::vector<Isin>& isinlar) const;

private:
    void kosedeki(std::uint32_t e, std::uint8_t yer, std::uint32_t h1, std::uint32_t h2, std::vector<Isin>& isinlar) const;
    void kosedeki_isinlar(std::uint32_t gelen, std::uint32_t giden, std::vector<Isin>& isinlar) const;
    long ilk_kenarin_sagi(std::uint32_t son, std::uint32_t e0, std::vector<Isin>& isinlar) const;
    void kenar_boyunca(std::uint32_t e, long& w, Yuruyus& y) const;
    void parca(std::uint32_t e, double t0, double t1, long w, Yuruyus& y) const;
    long koseden_donus(std::uint32_t e, std::uint32_t e2, std::vector<Isin>& isinlar) const;

    const Kenar_listesi& k_;
    const Kenar_bulusmalari& b_;
    const std::vector<std::uint32_t>& ilk_kose_;
    const std::vector<long>& sol_sarim_;
};

// The rays of the other edges leaving corner `yer` of edge e (BASTA or
// SONDA), but those of the edges h1 and h2.
void Kenar_yuruyusu::kosedeki(std::uint32_t e, std::uint8_t yer, std::uint32_t h1, std::uint32_t h2,
                              std::vector<Isin>& isinlar) const {
    for (std::size_t i = b_.olay_bas[e]; i < b_.olay_son[e]; ++i) {
        const Olay& o = b_.olaylar[i];
        if (o.yer != yer || o.diger == h1 || o.diger == h2) continue;
        const Kenar& f = k_.kenarlar[o.diger];
        const IntPoint df = fark(f.b, f.a);
        if (o.tur & CIKAN) isinlar.push_back({df, 1, o.diger});
        if (o.tur & GIREN) isinlar.push_back({IntPoint{-df.X, -df.Y}, -1, o.diger});
    }
}

// The rays at the corner where edge `gelen` ends and `giden` starts, of
// the other edges there, each once.
void Kenar_yuruyusu::kosedeki_isinlar(std::uint32_t gelen, std::uint32_t giden, std::vector<Isin>& isinlar) const {
    isinlar.clear();
    kosedeki(gelen, SONDA, gelen, giden, isinlar);
    kosedeki(giden, BASTA, gelen, giden, isinlar);
    tekle(isinlar);
}

// Turned from the left of the first corner, counter-clockwise, to just
// right of the first edge e0 (`son` the outline's last edge): what the
// rays of the edges there met on the way add to the winding.
long Kenar_yuruyusu::ilk_kenarin_sagi(std::uint32_t son, std::uint32_t e0, std::vector<Isin>& isinlar) const {
    const Kenar& ilk_k = k_.kenarlar[e0];
    const IntPoint d0 = fark(ilk_k.b, ilk_k.a);
    kosedeki_isinlar(son, e0, isinlar);
    const IntPoint dson = fark(k_.kenarlar[son].b, k_.kenarlar[son].a);
    isinlar.push_back({IntPoint{-dson.X, -dson.Y}, -1, son});
    const Aci aci{IntPoint{-1, 0}};
    long w = 0;
    if (!aci.sifir(d0))
        for (const Isin& r : isinlar)
            if (aci.sifir(r.yon) || aci.once(r.yon, d0)) w += r.deger;
    return w;
}

// The piece of edge e from t0 to t1, with winding w just right of it: its
// term of twice the area where it bounds the union. An edge lying along
// others counts on the one of the lowest number, its winding changed by
// each lying there.
void Kenar_yuruyusu::parca(std::uint32_t e, double t0, double t1, long w, Yuruyus& y) const {
    if (!(t1 > t0)) return;
    int c = 1;
    for (std::size_t i = b_.ortak_bas[e]; i < b_.ortak_son[e]; ++i) {
        const Ortak& o = b_.ortaklar[i];
        if (o.t0 <= t0 && t1 <= o.t1) {
            if (o.diger < e) return;  // counted on the edge of the lower number
            c += o.yon;
        }
    }
    const bool sag = w != 0, sol = w + c != 0;
    if (sag == sol) return;
    const Kenar& ke = k_.kenarlar[e];
    const IntPoint de = fark(ke.b, ke.a);
    const long double ax = static_cast<long double>(ke.a.X - k_.x0), ay = static_cast<long double>(ke.a.Y - k_.y0);
    const long double dx = static_cast<long double>(de.X), dy = static_cast<long double>(de.Y);
    const long double px = ax + dx * t0, py = ay + dy * t0, qx = ax + dx * t1, qy = ay + dy * t1;
    const long double terim = px * qy - py * qx;
    y.terimler.push_back(sol ? terim : -terim);
    if (t0 > 0.0) ++y.sinirdaki;
}

// Edge e piece by piece between the points inside it where other edges
// meet it, the winding changed at each by the rays right of e.
void Kenar_yuruyusu::kenar_boyunca(std::uint32_t e, long& w, Yuruyus& y) const {
    const Kenar& ke = k_.kenarlar[e];
    const IntPoint de = fark(ke.b, ke.a);
    double t = 0.0;
    for (std::size_t i = b_.olay_bas[e]; i < b_.olay_son[e];) {
        const Olay& o = b_.olaylar[i];
        if (o.yer != ICINDE) {
            ++i;
            continue;
        }
        parca(e, t, o.t, w, y);
        t = std::max(t, o.t);
        // Every edge meeting this one at the point: the rays right of it.
        for (; i < b_.olay_son[e] && b_.olaylar[i].yer == ICINDE && b_.olaylar[i].t == o.t; ++i) {
            const Olay& p = b_.olaylar[i];
            const Kenar& f = k_.kenarlar[p.diger];
            const IntPoint df = fark(f.b, f.a);
            const Tam c = carpraz(de, df);
            if (c == 0) continue;
            // Leaving along df lies right of e where de x df < 0; arriving
            // (the ray -df) where it is > 0.
            if ((p.tur & CIKAN) && c < 0) ++w;
            if ((p.tur & GIREN) && c > 0) --w;
        }
    }
    parca(e, t, 1.0, w, y);
}

// On from edge e to the next, e2, about their corner: from behind e,
// counter-clockwise, to just right of e2: what the rays met add.
long Kenar_yuruyusu::koseden_donus(std::uint32_t e, std::uint32_t e2, std::vector<Isin>& isinlar) const {
    const Kenar& ke = k_.kenarlar[e];
    const IntPoint de = fark(ke.b, ke.a);
    const Kenar& k2 = k_.kenarlar[e2];
    const IntPoint d2 = fark(k2.b, k2.a);
    kosedeki_isinlar(e, e2, isinlar);
    const Aci aci{IntPoint{-de.X, -de.Y}};
    const bool tam_tur = aci.sifir(d2);
    long w = 0;
    for (const Isin& r : isinlar)
        if (!aci.sifir(r.yon) && (tam_tur || aci.once(r.yon, d2))) w += r.deger;
    return w;
}

void Kenar_yuruyusu::yuru(std::size_t o, Yuruyus& y, std::vector<Isin>& isinlar) const {
    const std::size_t b0 = k_.ilk[o], m = k_.ilk[o + 1] - b0, i0 = ilk_kose_[o];
    const auto kenar_no = [&](std::size_t i) { return static_cast<std::uint32_t>(b0 + (i0 + i) % m); };
    long w = sol_sarim_[o] + ilk_kenarin_sagi(kenar_no(m - 1), kenar_no(0), isinlar);
    const long w_bas = w;
    for (std::size_t i = 0; i < m; ++i) {
        const std::uint32_t e = kenar_no(i);
        kenar_boyunca(e, w, y);
        w += koseden_donus(e, kenar_no(i + 1), isinlar);
    }
    if (w != w_bas) y.bozuk = true;  // not one winding round: no answer rather than a wrong one
}

// The outlines in runs of about equal edges, some 256: run j is outlines
// kosu[j] to kosu[j + 1].
std::vector<std::size_t> yol_kosulari(const Kenar_listesi& k) {
    constexpr std::size_t YOL_KOSUSU = 256;
    const std::size_t n = k.kenarlar.size(), yol_sayisi = k.ilk.size() - 1;
    std::vector<std::size_t> kosu{0};
    for (std::size_t j = 1; j < YOL_KOSUSU; ++j) {
        const std::size_t o =
            static_cast<std::size_t>(std::upper_bound(k.ilk.begin(), k.ilk.end(), n * j / YOL_KOSUSU) - k.ilk.begin()) - 1;
        if (o > kosu.back() && o < yol_sayisi) kosu.push_back(o);
    }
    kosu.push_back(yol_sayisi);
    return kosu;
}

// Every outline walked, runs side by side; the area from the pieces' terms
// in the order of one walk. False where an outline is not one winding
// round.
bool alani_yuruyerek_bul(const Kenar_yuruyusu& yuruyus, const Kenar_listesi& k, const Kenar_bulusmalari& b,
                         Birlesim_olcusu& olcu) {
    const std::vector<std::size_t> kosu = yol_kosulari(k);
    std::vector<Yuruyus> yuruyusler(kosu.size() - 1);
    paralel_dongu::her_biri(yuruyusler.size(), [&](std::size_t j) {
        std::vector<Isin> isinlar;
        for (std::size_t o = kosu[j]; o < kosu[j + 1] && !yuruyusler[j].bozuk; ++o) {
            iptal::denetle();
            yuruyus.yuru(o, yuruyusler[j], isinlar);
        }
    }, k.kenarlar.size() + b.olay_toplami);
    long double iki_alan = 0.0L;
    for (const Yuruyus& y : yuruyusler) {
        olcu.sinirdaki_kesisme += y.sinirdaki;
        if (y.bozuk) return false;
        for (const long double t : y.terimler) iki_alan += t;
    }
    olcu.alan = std::abs(iki_alan) / 2.0L;
    return true;
}

}  // namespace

Birlesim_olcusu birlesim_alani(const std::vector<ClipperLib::Path>& yollar, std::size_t ilk_butce, std::size_t kat) {
    const std::size_t butce = ilk_butce * kat;
    Birlesim_olcusu olcu;
    const auto sonuc = [&](Birlesim_olcusu::Durum d) {
        olcu.durum = d;
        return olcu;
    };
    Kenar_listesi k;
    if (!kenarlari_al(yollar, k)) return sonuc(Birlesim_olcusu::olcusuz);
    const std::size_t n = k.kenarlar.size();
    olcu.kenar = n;
    if (n == 0) return olcu;

    // The edges in the cells of the grid.
    Izgara z = ilk_izgara(k);
    Hucreler h;
    if (!kenarlari_listele(k.kenarlar, z, h.kayitlar)) return sonuc(Birlesim_olcusu::olcusuz);
    std::size_t is = h.kayitlar.size();
    if (is > butce) return sonuc(Birlesim_olcusu::butce_yetmedi);
    iptal::denetle();
    h.bas = hucrelere_diz(h.kayitlar, z.hucre_sayisi());

    // Every meeting of two edges, then edge by edge.
    Kenar_bulusmalari b;
    {
        const Hucre_kosulari kosular = hucre_kosulari(h);
        std::vector<Cikti> ciktilar(kosular.kosu_bas.size() - 1);
        Bulusma_arayici arayici(k, is, butce);
        paralel_dongu::her_biri(ciktilar.size(), [&](std::size_t j) {
            arayici.kosu(h, z, kosular.hucre_bas, kosular.kosu_bas[j], kosular.kosu_bas[j + 1], ciktilar[j]);
        }, 8 * h.kayitlar.size());
        is = arayici.is();
        if (arayici.asildi()) return sonuc(Birlesim_olcusu::butce_yetmedi);
        b = kenar_kenar(ciktilar, n);
    }
    olcu.kenar_icindeki_bulusma = b.kenar_icindeki;
    iptal::denetle();
    // Every meeting is found: what Clipper's work would be is known from
    // here on, should the windings below run out of the budget.
    olcu.en_cok_kenar = en_cok_kenar(yollar);
    olcu.bulusmalar_bulundu = true;

    // The work of the windings and of the walk.
    Sarimlar s{k, z, ilk_koseler(k), {}, {}, {}, b.olay_toplami + b.ortak_toplami, b.olay_toplami + b.ortak_toplami, 0};
    satirlara_diz(s);
    yollari_sec(s, Satir_adimlari(h, z));
    yuruyus_isi(s, b);
    // Past the first budget (thousands of holes side by side), the rest is
    // done within a budget of its own where Clipper's work would be long.
    // Where it is short Clipper unites them, as it always has, at every
    // judging; but where no meeting lies inside an edge (holes touching at
    // their corners and along their edges) the area measured is exactly
    // Clipper's, whose joining of the shared edges can take seconds.
    if (is + s.isinlarla > ilk_butce) {
        if ((olcu.kenar_icindeki_bulusma > 0 && clipper_yine_yeter_siniri(olcu, 1)) || s.yapilan > butce)
            return sonuc(Birlesim_olcusu::butce_yetmedi);
        olcu.sonradan_olculdu = true;
    }
    iptal::denetle();
    const std::vector<long> sol_sarim = sol_sarimlar(s, h);

    // Each outline walked from its first corner.
    const Kenar_yuruyusu yuruyus(k, b, s.ilk_kose, sol_sarim);
    if (!alani_yuruyerek_bul(yuruyus, k, b, olcu)) return sonuc(Birlesim_olcusu::olcusuz);
    return olcu;
}

}  // namespace velmorak
