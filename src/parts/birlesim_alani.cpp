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

Birlesim_olcusu birlesim_alani(const std::vector<ClipperLib::Path>& yollar, std::size_t ilk_butce, std::size_t kat) {
    const std::size_t butce = ilk_butce * kat;
    std::vector<Kenar> kenarlar;
    std::size_t is = 0;
    Birlesim_olcusu olcu;
    const auto olcusuz = [&] {
        olcu.durum = Birlesim_olcusu::olcusuz;
        return olcu;
    };
    const auto yetmedi = [&] {
        olcu.durum = Birlesim_olcusu::butce_yetmedi;
        return olcu;
    };
    // The edges outline by outline, repeated corners left out.
    std::vector<std::size_t> ilk{0};
    cInt x0 = SINIR, y0 = SINIR, x1 = -SINIR, y1 = -SINIR;
    {
        std::size_t toplam = 0;
        for (const auto& y : yollar) toplam += y.size();
        kenarlar.reserve(toplam);
        std::vector<IntPoint> p;
        for (const auto& y : yollar) {
            p.clear();
            for (const IntPoint& q : y) {
                if (q.X <= -SINIR || q.X >= SINIR || q.Y <= -SINIR || q.Y >= SINIR) return olcusuz();
                if (p.empty() || !(p.back() == q)) p.push_back(q);
            }
            while (p.size() > 1 && p.back() == p.front()) p.pop_back();
            if (p.size() >= 2) {
                for (std::size_t i = 0; i < p.size(); ++i) {
                    kenarlar.push_back({p[i], p[(i + 1) % p.size()]});
                    x0 = std::min(x0, p[i].X), y0 = std::min(y0, p[i].Y);
                    x1 = std::max(x1, p[i].X), y1 = std::max(y1, p[i].Y);
                }
                ilk.push_back(kenarlar.size());
            }
            if (kenarlar.size() >= (std::size_t{1} << 31)) return olcusuz();
        }
    }
    const std::size_t n = kenarlar.size();
    olcu.kenar = n;
    if (n == 0) return olcu;
    const auto harca = [&](std::size_t k) {
        is += k;
        return is <= butce;
    };

    // The grid: some sixty edges a cell, its cells about square (a long
    // strip of slots side by side gets many columns and few rows), at
    // most 1024 cells a side, fewer while long edges would be listed in
    // more cells than their share. It roots the cutting of crowded cells
    // below, and its rows answer the windings of the outlines' first
    // corners.
    std::int64_t sutunlar = 1, satirlar = 1;
    {
        const double yan = std::ceil(std::sqrt(static_cast<double>(n)) / 8.0);
        const double oran = std::sqrt(static_cast<double>(x1 - x0 + 1) / static_cast<double>(y1 - y0 + 1));
        sutunlar = static_cast<std::int64_t>(std::clamp(std::round(yan * oran), 1.0, 1024.0));
        satirlar = static_cast<std::int64_t>(std::clamp(std::round(yan / oran), 1.0, 1024.0));
    }
    cInt hx = 1, hy = 1;
    const auto sutun = [&](cInt x) { return static_cast<std::int64_t>((x - x0) / hx); };
    const auto satir = [&](double y) {
        return static_cast<std::int64_t>(std::clamp(std::floor((y - static_cast<double>(y0)) / static_cast<double>(hy)), 0.0,
                                                    static_cast<double>(satirlar - 1)));
    };
    struct Kayit {
        std::uint32_t hucre, kenar;
    };
    std::vector<Kayit> kayitlar;
    // The edges listed in stretches side by side, each stretch's records
    // apart in the order of its edges, then one after another; false past
    // `sinir` records in all.
    constexpr std::size_t KESIT_KENARI = 8192;
    std::vector<std::vector<Kayit>> kesitler((n + KESIT_KENARI - 1) / KESIT_KENARI);
    const auto listele = [&](std::size_t sinir) {
        std::atomic<std::size_t> sayi{0};
        std::atomic<bool> asti{false};
        paralel_dongu::her_biri(kesitler.size(), [&](std::size_t k) {
            std::vector<Kayit>& v = kesitler[k];
            v.clear();
            const std::size_t son = std::min(n, (k + 1) * KESIT_KENARI);
            for (std::size_t e = k * KESIT_KENARI; e < son && !asti.load(std::memory_order_relaxed); ++e) {
                const std::size_t once = v.size();
                kenar_hucreleri(kenarlar[e].a, kenarlar[e].b, x0, y0, hx, hy, satirlar, [&](std::int64_t c, std::int64_t r0, std::int64_t r1) {
                    for (std::int64_t r = r0; r <= r1; ++r)
                        v.push_back({static_cast<std::uint32_t>(c * satirlar + r), static_cast<std::uint32_t>(e)});
                    return true;
                });
                const std::size_t eklenen = v.size() - once;
                if (sayi.fetch_add(eklenen, std::memory_order_relaxed) + eklenen > sinir)
                    asti.store(true, std::memory_order_relaxed);
            }
        }, 4 * n);
        if (asti.load()) return false;
        // One after another, copied side by side.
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
    };
    // Fewer records than the edges surely take: an edge is listed in each
    // column it spans and in each row between its ends, a column's rows
    // sharing the row of its border with the next column's.
    const auto en_az = [&] {
        std::size_t sayi = 0;
        for (const Kenar& k : kenarlar) {
            const std::int64_t sutunlar = sutun(std::max(k.a.X, k.b.X)) - sutun(std::min(k.a.X, k.b.X)) + 1;
            const std::int64_t satirlar = satir(static_cast<double>(std::max(k.a.Y, k.b.Y))) -
                                          satir(static_cast<double>(std::min(k.a.Y, k.b.Y))) + 1;
            sayi += static_cast<std::size_t>(sutunlar + satirlar - 1);
        }
        return sayi;
    };
    const std::size_t kayit_siniri = 4 * n + 1'000'000;
    for (;; sutunlar = std::max<std::int64_t>(1, sutunlar / 2), satirlar = std::max<std::int64_t>(1, satirlar / 2)) {
        hx = (x1 - x0) / sutunlar + 1, hy = (y1 - y0) / satirlar + 1;
        if (en_az() <= kayit_siniri && listele(kayit_siniri)) break;
        if (sutunlar == 1 && satirlar == 1) return olcusuz();
        iptal::denetle();
    }
    if (!harca(kayitlar.size())) return yetmedi();
    iptal::denetle();
    // Where each cell's records begin (cell c * satirlar + r: column c, row r).
    std::vector<std::uint32_t> hucre_basi;
    {
        // By cell, each cell's edges in their order (as listed).
        std::vector<std::uint32_t> bas(static_cast<std::size_t>(sutunlar * satirlar) + 1, 0);
        for (const Kayit& k : kayitlar) ++bas[k.hucre + 1];
        for (std::size_t i = 1; i < bas.size(); ++i) bas[i] += bas[i - 1];
        hucre_basi = bas;
        std::vector<Kayit> sirali(kayitlar.size());
        for (const Kayit& k : kayitlar) sirali[bas[k.hucre]++] = k;
        kayitlar = std::move(sirali);
    }

    // Every pair of edges sharing a cell: where they meet, on each of them.
    // Cells go side by side in runs, each run's meetings apart; the work
    // and the meetings are counted over all runs, so that past the budget
    // is past it on any machine.
    struct Aralik {
        double alt, ust;
        std::uint32_t kenar;
    };
    struct Dugum {
        double x0, y0, x1, y1;
        int derinlik;
        std::vector<std::uint32_t> kenarlar;
    };
    struct Cikti {
        std::vector<Olay> olaylar;
        std::vector<Ortak> ortaklar;
        std::vector<Aralik> araliklar;
        std::vector<Dugum> yigin;
    };
    const std::size_t olay_siniri = butce / 4 + 4 * n;
    std::atomic<std::size_t> ortak_is{is}, olay_sayisi{0};
    std::atomic<bool> asildi{false};
    const auto harca_p = [&](std::size_t k) {
        if (ortak_is.fetch_add(k, std::memory_order_relaxed) + k > butce) asildi = true;
        return !asildi.load(std::memory_order_relaxed);
    };
    // The edge after each along its outline: two edges one after the other
    // meet at their corner only, unless one turns back along the other.
    std::vector<std::uint32_t> sonraki(n);
    for (std::size_t k = 0; k + 1 < ilk.size(); ++k)
        for (std::size_t e = ilk[k]; e < ilk[k + 1]; ++e)
            sonraki[e] = static_cast<std::uint32_t>(e + 1 < ilk[k + 1] ? e + 1 : ilk[k]);
    const auto uzerinde = [&](Cikti& c, std::uint32_t ei, std::uint32_t fi) {
        const Kenar &e = kenarlar[ei], &f = kenarlar[fi];
        const IntPoint de = fark(e.b, e.a), df = fark(f.b, f.a);
        if ((sonraki[ei] == fi || sonraki[fi] == ei) && carpraz(de, df) != 0) return;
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
                    return s == 0 ? 0.0
                           : s == uzunluk
                               ? 1.0
                               : static_cast<double>(static_cast<long double>(s) / static_cast<long double>(uzunluk));
                };
                // The ends as the corners of the other edge are placed on this one.
                c.ortaklar.push_back({ei, fi, t_(alt), t_(ust), nokta(de, df) > 0 ? 1 : -1});
            }
        }
    };
    // Each pair of edges in a cell of few edges; a crowded cell (spikes
    // running together) is cut in four, and so on while that thins it,
    // each edge going to the quarters it passes through.
    const auto ciftler = [&](Cikti& c, const std::vector<std::uint32_t>& l) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            const Kenar& e = kenarlar[l[i]];
            const cInt ex0 = std::min(e.a.X, e.b.X), ex1 = std::max(e.a.X, e.b.X);
            const cInt ey0 = std::min(e.a.Y, e.b.Y), ey1 = std::max(e.a.Y, e.b.Y);
            for (std::size_t j = i + 1; j < l.size(); ++j) {
                const Kenar& f = kenarlar[l[j]];
                if (std::max(f.a.X, f.b.X) < ex0 || std::min(f.a.X, f.b.X) > ex1 || std::max(f.a.Y, f.b.Y) < ey0 ||
                    std::min(f.a.Y, f.b.Y) > ey1)
                    continue;
                uzerinde(c, l[i], l[j]);
                uzerinde(c, l[j], l[i]);
            }
        }
    };
    // The pairs of a cell of many edges: each edge cut to the cell (a few
    // units wider) and laid on the line across the edges' mean direction;
    // only edges whose spans there overlap can meet, and are compared.
    // Edges side by side along a cell meet few others so. False past the
    // budget.
    const auto yansitarak = [&](Cikti& c, const std::vector<std::uint32_t>& l, double bx0, double by0, double bx1, double by1) {
        constexpr double PAY = 2.0;
        double sx = 0.0, sy = 0.0;
        for (const std::uint32_t k : l) {
            const Kenar& e = kenarlar[k];
            const double dx = static_cast<double>(e.b.X - e.a.X), dy = static_cast<double>(e.b.Y - e.a.Y);
            const double u2 = dx * dx + dy * dy;
            sx += (dx * dx - dy * dy) / u2, sy += 2 * dx * dy / u2;
        }
        const double aci = 0.5 * std::atan2(sy, sx), nx = -std::sin(aci), ny = std::cos(aci);
        c.araliklar.clear();
        for (const std::uint32_t k : l) {
            const Kenar& e = kenarlar[k];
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
        if (!harca_p(c.araliklar.size() * 4)) return false;
        for (std::size_t i = 0; i < c.araliklar.size(); ++i) {
            std::size_t j = i + 1;
            for (; j < c.araliklar.size() && c.araliklar[j].alt <= c.araliklar[i].ust; ++j) {
                const Kenar &e = kenarlar[c.araliklar[i].kenar], &f = kenarlar[c.araliklar[j].kenar];
                if (std::max(f.a.X, f.b.X) < std::min(e.a.X, e.b.X) || std::min(f.a.X, f.b.X) > std::max(e.a.X, e.b.X) ||
                    std::max(f.a.Y, f.b.Y) < std::min(e.a.Y, e.b.Y) || std::min(f.a.Y, f.b.Y) > std::max(e.a.Y, e.b.Y))
                    continue;
                uzerinde(c, c.araliklar[i].kenar, c.araliklar[j].kenar);
                uzerinde(c, c.araliklar[j].kenar, c.araliklar[i].kenar);
            }
            if (!harca_p(j - i)) return false;
        }
        return true;
    };
    constexpr std::size_t SEYREK = 64, AZ = 8;
    // The cells in runs of about equal listing, a few for each thread.
    std::vector<std::size_t> hucre_bas;
    for (std::size_t h = 0; h + 1 < hucre_basi.size(); ++h)
        if (hucre_basi[h + 1] > hucre_basi[h]) hucre_bas.push_back(hucre_basi[h]);
    hucre_bas.push_back(kayitlar.size());
    const std::size_t kosu_sayisi = std::clamp<std::size_t>(kayitlar.size() / 16384, 1, 256);
    std::vector<std::size_t> kosu_bas{0};
    for (std::size_t k = 1; k < kosu_sayisi; ++k) {
        const std::size_t hedef = kayitlar.size() * k / kosu_sayisi;
        const std::size_t h = static_cast<std::size_t>(
            std::lower_bound(hucre_bas.begin(), hucre_bas.end(), hedef) - hucre_bas.begin());
        if (h > kosu_bas.back() && h + 1 < hucre_bas.size()) kosu_bas.push_back(h);
    }
    kosu_bas.push_back(hucre_bas.size() - 1);
    std::vector<Cikti> ciktilar(kosu_bas.size() - 1);
    const auto kosu = [&](std::size_t k) {
      Cikti& cikti = ciktilar[k];
      std::size_t dugum_sayisi = 0;
      for (std::size_t h = kosu_bas[k]; h < kosu_bas[k + 1] && !asildi; ++h) {
        const std::size_t s = hucre_bas[h], son = hucre_bas[h + 1];
        const std::int64_t c = kayitlar[s].hucre / satirlar, r = kayitlar[s].hucre % satirlar;
        Dugum kok{static_cast<double>(x0 + c * hx), static_cast<double>(y0 + r * hy), static_cast<double>(x0 + (c + 1) * hx),
                  static_cast<double>(y0 + (r + 1) * hy), 0, {}};
        for (std::size_t i = s; i < son; ++i) kok.kenarlar.push_back(kayitlar[i].kenar);
        std::vector<Dugum>& yigin = cikti.yigin;
        yigin.push_back(std::move(kok));
        while (!yigin.empty()) {
            Dugum d = std::move(yigin.back());
            yigin.pop_back();
            if (++dugum_sayisi % 1024 == 0) iptal::denetle();
            const std::size_t m = d.kenarlar.size();
            bool yaprak = m <= SEYREK || d.derinlik >= 40 || (d.x1 - d.x0 <= 16 && d.y1 - d.y0 <= 16);
            Dugum cocuk[4];
            if (!yaprak) {
                if (!harca_p(4 * m)) return;
                const double mx = std::floor((d.x0 + d.x1) / 2), my = std::floor((d.y0 + d.y1) / 2);
                const double kx[3] = {d.x0, mx, d.x1}, ky[3] = {d.y0, my, d.y1};
                std::size_t en_cok = 0;
                for (int k = 0; k < 4; ++k) {
                    Dugum& ch = cocuk[k];
                    ch.x0 = kx[k % 2], ch.x1 = kx[k % 2 + 1], ch.y0 = ky[k / 2], ch.y1 = ky[k / 2 + 1];
                    ch.derinlik = d.derinlik + 1;
                }
                for (const std::uint32_t e : d.kenarlar) {
                    // The side of the edge's line each of the nine corners of
                    // the quarters lies on (0: too near to tell).
                    const Kenar& ke = kenarlar[e];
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
                for (const Dugum& ch : cocuk) en_cok = std::max(en_cok, ch.kenarlar.size());
                // Quarters as full as the cell (edges through one point), or
                // each edge in most of them (long edges side by side): no
                // thinner for cutting.
                std::size_t toplam = 0;
                for (const Dugum& ch : cocuk) toplam += ch.kenarlar.size();
                yaprak = 10 * en_cok >= 9 * m || 2 * toplam > 5 * m;
            }
            if (yaprak) {
                const std::size_t once = cikti.olaylar.size();
                if (m <= AZ) {
                    if (!harca_p(m * (m - 1) / 2)) return;
                    ciftler(cikti, d.kenarlar);
                } else if (!yansitarak(cikti, d.kenarlar, d.x0, d.y0, d.x1, d.y1)) {
                    return;
                }
                if (olay_sayisi.fetch_add(cikti.olaylar.size() - once, std::memory_order_relaxed) +
                        (cikti.olaylar.size() - once) >
                    olay_siniri) {
                    asildi = true;
                    return;
                }
                continue;
            }
            for (Dugum& ch : cocuk)
                if (ch.kenarlar.size() > 1) yigin.push_back(std::move(ch));
        }
      }
    };
    paralel_dongu::her_biri(ciktilar.size(), kosu, 8 * kayitlar.size());
    is = ortak_is;
    if (asildi) return yetmedi();
    // The meetings edge by edge, each edge's in their order (every field
    // takes part in it) and once (a pair sharing more than one cell was met
    // in each), and the edges lying along each, by the other edge: counted
    // and placed run by run side by side, each in any free place of its
    // edge's (the sort puts them right), then sorted edge by edge side by
    // side. Each edge's lists are the same as one sort of them all would
    // give; those of edge e begin at olay_bas[e] (ortak_bas[e]) and end
    // before olay_son[e] (ortak_son[e]), the places of the ones met twice
    // left unused.
    std::vector<std::size_t> olay_bas(n + 1, 0), ortak_bas(n + 1, 0), olay_son(n, 0), ortak_son(n, 0);
    std::unique_ptr<Olay[]> olay_bellegi;
    std::unique_ptr<Ortak[]> ortak_bellegi;
    std::size_t olay_toplami = 0, ortak_toplami = 0;
    {
        std::size_t toplam = 0;
        for (const Cikti& c : ciktilar) toplam += c.olaylar.size() + c.ortaklar.size();
        const std::size_t agirlik = toplam + n;
        std::vector<std::atomic<std::size_t>> olay_yeri(n), ortak_yeri(n);
        paralel_dongu::her_biri(ciktilar.size(), [&](std::size_t r) {
            for (const Olay& o : ciktilar[r].olaylar) olay_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed);
            for (const Ortak& o : ciktilar[r].ortaklar) ortak_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed);
        }, agirlik);
        for (std::size_t e = 0; e < n; ++e) {
            olay_bas[e + 1] = olay_bas[e] + olay_yeri[e].load(std::memory_order_relaxed);
            ortak_bas[e + 1] = ortak_bas[e] + ortak_yeri[e].load(std::memory_order_relaxed);
            olay_yeri[e].store(olay_bas[e], std::memory_order_relaxed);
            ortak_yeri[e].store(ortak_bas[e], std::memory_order_relaxed);
        }
        olay_bellegi.reset(new Olay[olay_bas[n]]);
        ortak_bellegi.reset(new Ortak[ortak_bas[n]]);
        paralel_dongu::bellegi_hazirla(olay_bellegi.get(), olay_bas[n] * sizeof(Olay));
        paralel_dongu::bellegi_hazirla(ortak_bellegi.get(), ortak_bas[n] * sizeof(Ortak));
        paralel_dongu::her_biri(ciktilar.size(), [&](std::size_t r) {
            Cikti& c = ciktilar[r];
            for (const Olay& o : c.olaylar) olay_bellegi[olay_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed)] = o;
            for (const Ortak& o : c.ortaklar) ortak_bellegi[ortak_yeri[o.kenar].fetch_add(1, std::memory_order_relaxed)] = o;
            c = Cikti{};
        }, agirlik);
        // Each edge's lists sorted, each once; the meetings inside edges
        // counted on the way.
        constexpr std::size_t PAY = 256;
        std::vector<std::size_t> icindeki(PAY, 0), olay_kac(PAY, 0), ortak_kac(PAY, 0);
        paralel_dongu::her_biri(PAY, [&](std::size_t k) {
            for (std::size_t e = n * k / PAY, son = n * (k + 1) / PAY; e < son; ++e) {
                Olay* o0 = olay_bellegi.get() + olay_bas[e];
                Olay* o1 = olay_bellegi.get() + olay_bas[e + 1];
                std::sort(o0, o1);
                o1 = std::unique(o0, o1);
                olay_son[e] = olay_bas[e] + static_cast<std::size_t>(o1 - o0);
                olay_kac[k] += static_cast<std::size_t>(o1 - o0);
                icindeki[k] += static_cast<std::size_t>(std::count_if(o0, o1, [](const Olay& o) { return o.yer == ICINDE; }));
                Ortak* t0 = ortak_bellegi.get() + ortak_bas[e];
                Ortak* t1 = ortak_bellegi.get() + ortak_bas[e + 1];
                std::sort(t0, t1);
                ortak_son[e] = ortak_bas[e] + static_cast<std::size_t>(std::unique(t0, t1) - t0);
                ortak_kac[k] += ortak_son[e] - ortak_bas[e];
            }
        }, agirlik);
        for (std::size_t k = 0; k < PAY; ++k)
            olcu.kenar_icindeki_bulusma += icindeki[k], olay_toplami += olay_kac[k], ortak_toplami += ortak_kac[k];
    }
    const Olay* const olaylar = olay_bellegi.get();
    const Ortak* const ortaklar = ortak_bellegi.get();
    iptal::denetle();
    // Every meeting is found: what Clipper's work would be is known from
    // here on, should the windings below run out of the budget.
    olcu.en_cok_kenar = en_cok_kenar(yollar);
    olcu.bulusmalar_bulundu = true;

    // Each outline's first corner v, its leftmost (the lowest of those),
    // and the winding just above the line through v and left of it: that
    // of the edges crossing the line to the left of v (edges through v are
    // not crossed there), found in v's row of cells. Thousands of outlines
    // side by side would each walk their row so: taken along their rows in
    // the order of x, an outline's winding is also the one before it and
    // the edges crossed on the way from there, along that one's line to
    // below or above v, then up or down to v, each crossing judged exactly
    // as the ray's. Each takes the shorter way, so every winding is the
    // same either way.
    const std::size_t yol_sayisi = ilk.size() - 1;
    std::vector<std::uint32_t> ilk_kose(yol_sayisi);
    paralel_dongu::her_biri(yol_sayisi, [&](std::size_t k) {
        const std::size_t b0 = ilk[k], m = ilk[k + 1] - b0;
        std::size_t i0 = 0;
        for (std::size_t i = 1; i < m; ++i) {
            const IntPoint &p = kenarlar[b0 + i].a, &q = kenarlar[b0 + i0].a;
            if (p.X < q.X || (p.X == q.X && p.Y < q.Y)) i0 = i;
        }
        ilk_kose[k] = static_cast<std::uint32_t>(i0);
    }, n);
    const auto kose = [&](std::size_t k) -> const IntPoint& { return kenarlar[ilk[k] + ilk_kose[k]].a; };
    const auto hucre_no = [&](std::int64_t c, std::int64_t r) { return static_cast<std::size_t>(c * satirlar + r); };
    // The records of row r in columns 0 to c, and the steps of walking
    // columns c0 to c1 of it.
    std::vector<std::size_t> onek(static_cast<std::size_t>(sutunlar * satirlar));
    for (std::int64_t r = 0; r < satirlar; ++r) {
        std::size_t t = 0;
        for (std::int64_t c = 0; c < sutunlar; ++c) {
            const std::size_t h = hucre_no(c, r);
            t += hucre_basi[h + 1] - hucre_basi[h];
            onek[h] = t;
        }
    }
    const auto adimlar = [&](std::int64_t r, std::int64_t c0, std::int64_t c1) {
        return onek[hucre_no(c1, r)] - (c0 > 0 ? onek[hucre_no(c0 - 1, r)] : 0) + static_cast<std::size_t>(c1 - c0 + 1);
    };
    std::vector<std::uint32_t> sira(yol_sayisi);
    std::vector<std::int64_t> satiri(yol_sayisi);
    for (std::size_t k = 0; k < yol_sayisi; ++k) {
        sira[k] = static_cast<std::uint32_t>(k);
        satiri[k] = satir(static_cast<double>(kose(k).Y));
    }
    std::sort(sira.begin(), sira.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (satiri[a] != satiri[b]) return satiri[a] < satiri[b];
        const IntPoint &p = kose(a), &q = kose(b);
        if (p.X != q.X) return p.X < q.X;
        if (p.Y != q.Y) return p.Y < q.Y;
        return a < b;
    });
    // The leftmost column the way from the outline before (in sira) walks,
    // -1 where the ray is shorter.
    std::vector<std::int64_t> yoldan(yol_sayisi, -1);
    // The work of the rest: counted as the rays would take it (the budget
    // every reading has had), and as it is done.
    std::size_t isinlarla = olay_toplami + ortak_toplami, yapilan = isinlarla;
    std::size_t sarim_isi = yol_sayisi;
    for (std::size_t s = 0; s < yol_sayisi; ++s) {
        const std::uint32_t k = sira[s];
        const std::int64_t r = satiri[k], cv = sutun(kose(k).X);
        const std::size_t isin = adimlar(r, 0, cv);
        std::size_t en_az = isin;
        if (s > 0 && satiri[sira[s - 1]] == r) {
            const std::int64_t c0 = sutun(std::max(x0, kose(sira[s - 1]).X - 1));
            if (adimlar(r, c0, cv) < isin) yoldan[k] = c0, en_az = adimlar(r, c0, cv);
        }
        isinlarla += isin, yapilan += en_az, sarim_isi += en_az;
    }
    for (std::size_t e = 0; e < n; ++e) {
        const std::size_t c = 1 + (olay_son[e] - olay_bas[e]) * (1 + ortak_son[e] - ortak_bas[e]);
        isinlarla += c, yapilan += c;
    }
    // Past the first budget (thousands of holes side by side), the rest is
    // done within a budget of its own where Clipper's work would be long.
    // Where it is short Clipper unites them, as it always has, at every
    // judging; but where no meeting lies inside an edge (holes touching at
    // their corners and along their edges) the area measured is exactly
    // Clipper's, whose joining of the shared edges can take seconds.
    if (is + isinlarla > ilk_butce) {
        if ((olcu.kenar_icindeki_bulusma > 0 && clipper_yine_yeter_siniri(olcu, 1)) || yapilan > butce) return yetmedi();
        olcu.sonradan_olculdu = true;
    }
    iptal::denetle();
    std::vector<long> sol_sarim(yol_sayisi, 0);
    {
        // Rows go side by side in runs of whole rows (a winding goes on
        // from the one before it along its row only), each run stamping the
        // edges it walks in stamps of its own: those a run before it left,
        // or new ones.
        struct Damga {
            std::vector<std::uint32_t> d;
            std::uint32_t sorgu = 0;
        };
        std::mutex damga_kilidi;
        std::vector<std::unique_ptr<Damga>> bos_damgalar;
        // Every edge listed in the cells of row r from column c0 to c1, once.
        const auto gez = [&](Damga& dm, std::int64_t r, std::int64_t c0, std::int64_t c1, auto&& her) {
            const std::uint32_t sorgu = ++dm.sorgu;
            for (std::int64_t c = c1; c >= c0; --c) {
                const std::size_t h = hucre_no(c, r);
                for (std::size_t i = hucre_basi[h]; i < hucre_basi[h + 1]; ++i) {
                    std::uint32_t& d = dm.d[kayitlar[i].kenar];
                    if (d == sorgu) continue;
                    d = sorgu;
                    her(kenarlar[kayitlar[i].kenar]);
                }
            }
        };
        // Does the edge cross the line just above y left of x = X? An
        // upward edge counts -1 there, a downward one +1.
        const auto soldan = [](const Kenar& f, cInt X, cInt y) {
            if ((f.a.Y > y) == (f.b.Y > y)) return 0;
            const int o = yonelim(f.a, f.b, IntPoint{X, y});
            if (f.b.Y > f.a.Y) return o < 0 ? -1 : 0;
            return o > 0 ? 1 : 0;
        };
        // Does the edge cross the line just left of x = X below the height
        // just above y? One going right counts +1 there, going left -1.
        const auto alttan = [](const Kenar& f, cInt X, cInt y) {
            const bool saga = f.b.X > f.a.X;
            const IntPoint &l = saga ? f.a : f.b, &r = saga ? f.b : f.a;
            if (!(l.X < X && X <= r.X)) return 0;
            const int o = yonelim(l, r, IntPoint{X, y});
            if (!(o > 0 || (o == 0 && r.Y >= l.Y))) return 0;
            return saga ? 1 : -1;
        };
        constexpr std::size_t SATIR_KOSUSU = 256;
        std::vector<std::size_t> satir_kosusu{0};
        for (std::size_t j = 1; j < SATIR_KOSUSU; ++j) {
            std::size_t g = std::max(satir_kosusu.back(), yol_sayisi * j / SATIR_KOSUSU);
            while (g > 0 && g < yol_sayisi && satiri[sira[g]] == satiri[sira[g - 1]]) ++g;
            if (g > satir_kosusu.back() && g < yol_sayisi) satir_kosusu.push_back(g);
        }
        satir_kosusu.push_back(yol_sayisi);
        paralel_dongu::her_biri(satir_kosusu.size() - 1, [&](std::size_t j) {
            std::unique_ptr<Damga> dm;
            {
                const std::lock_guard<std::mutex> k(damga_kilidi);
                if (!bos_damgalar.empty()) dm = std::move(bos_damgalar.back()), bos_damgalar.pop_back();
            }
            if (!dm) dm = std::make_unique<Damga>(Damga{std::vector<std::uint32_t>(n, 0), 0});
            for (std::size_t s = satir_kosusu[j]; s < satir_kosusu[j + 1]; ++s) {
                if ((s & 1023) == 0) iptal::denetle();
                const std::uint32_t k = sira[s];
                const IntPoint v = kose(k);
                const std::int64_t r = satiri[k], cv = sutun(v.X);
                long w = 0;
                if (yoldan[k] >= 0) {
                    const IntPoint u = kose(sira[s - 1]);
                    w = sol_sarim[sira[s - 1]];
                    gez(*dm, r, yoldan[k], cv, [&](const Kenar& f) {
                        w += soldan(f, v.X, u.Y) - soldan(f, u.X, u.Y) + alttan(f, v.X, v.Y) - alttan(f, v.X, u.Y);
                    });
                } else {
                    gez(*dm, r, 0, cv, [&](const Kenar& f) { w += soldan(f, v.X, v.Y); });
                }
                sol_sarim[k] = w;
            }
            const std::lock_guard<std::mutex> k(damga_kilidi);
            bos_damgalar.push_back(std::move(dm));
        }, sarim_isi);
    }

    // The rays of the other edges leaving a corner `v` of edge e (yer:
    // BASTA or SONDA), but those of the edges named in `haric`.
    const auto kosedeki = [&](std::uint32_t e, std::uint8_t yer, std::uint32_t h1, std::uint32_t h2,
                              std::vector<Isin>& isinlar) {
        for (std::size_t k = olay_bas[e]; k < olay_son[e]; ++k) {
            const Olay& o = olaylar[k];
            if (o.yer != yer || o.diger == h1 || o.diger == h2) continue;
            const Kenar& f = kenarlar[o.diger];
            const IntPoint df = fark(f.b, f.a);
            if (o.tur & CIKAN) isinlar.push_back({df, 1, o.diger});
            if (o.tur & GIREN) isinlar.push_back({IntPoint{-df.X, -df.Y}, -1, o.diger});
        }
    };
    const auto tekle = [](std::vector<Isin>& isinlar) {
        std::sort(isinlar.begin(), isinlar.end(),
                  [](const Isin& a, const Isin& b) { return a.kenar != b.kenar ? a.kenar < b.kenar : a.deger < b.deger; });
        isinlar.erase(std::unique(isinlar.begin(), isinlar.end(),
                                  [](const Isin& a, const Isin& b) { return a.kenar == b.kenar && a.deger == b.deger; }),
                      isinlar.end());
    };

    // Each outline from its leftmost corner: the winding just right of its
    // first edge, then piece by piece along it.
    // The rays at the corner where edge `gelen` ends and `giden` starts,
    // of the other edges there, each once.
    const auto kosedeki_isinlar = [&](std::uint32_t gelen, std::uint32_t giden, std::vector<Isin>& isinlar) {
        isinlar.clear();
        kosedeki(gelen, SONDA, gelen, giden, isinlar);
        kosedeki(giden, BASTA, gelen, giden, isinlar);
        tekle(isinlar);
    };
    // Outlines go side by side in runs, each run's pieces of the area kept
    // in their order, to be added in the order of one walk of them all:
    // the same sum to the last bit.
    struct Yuruyus {
        std::vector<long double> terimler;
        std::size_t sinirdaki = 0;
        bool bozuk = false;  // an outline not one winding round: the walk ends there
    };
    const auto yuru = [&](std::size_t k, Yuruyus& y, std::vector<Isin>& isinlar) {
        const std::size_t b0 = ilk[k], m = ilk[k + 1] - b0, i0 = ilk_kose[k];
        const auto kenar_no = [&](std::size_t i) { return static_cast<std::uint32_t>(b0 + (i0 + i) % m); };
        long w = sol_sarim[k];
        // Turned from the left of v, counter-clockwise, to just right of
        // the first edge: the rays of the edges at v met on the way.
        {
            const std::uint32_t e0 = kenar_no(0), son = kenar_no(m - 1);
            const Kenar& ilk_k = kenarlar[e0];
            const IntPoint d0 = fark(ilk_k.b, ilk_k.a);
            kosedeki_isinlar(son, e0, isinlar);
            const IntPoint dson = fark(kenarlar[son].b, kenarlar[son].a);
            isinlar.push_back({IntPoint{-dson.X, -dson.Y}, -1, son});
            const Aci aci{IntPoint{-1, 0}};
            if (!aci.sifir(d0))
                for (const Isin& r : isinlar)
                    if (aci.sifir(r.yon) || aci.once(r.yon, d0)) w += r.deger;
        }
        const long w_bas = w;
        for (std::size_t i = 0; i < m; ++i) {
            const std::uint32_t e = kenar_no(i);
            const Kenar& ke = kenarlar[e];
            const IntPoint de = fark(ke.b, ke.a);
            const long double ax = static_cast<long double>(ke.a.X - x0), ay = static_cast<long double>(ke.a.Y - y0);
            const long double dx = static_cast<long double>(de.X), dy = static_cast<long double>(de.Y);
            const auto parca = [&](double t0, double t1) {
                if (!(t1 > t0)) return;
                int c = 1;
                for (std::size_t k2 = ortak_bas[e]; k2 < ortak_son[e]; ++k2) {
                    const Ortak& o = ortaklar[k2];
                    if (o.t0 <= t0 && t1 <= o.t1) {
                        if (o.diger < e) return;  // counted on the edge of the lower number
                        c += o.yon;
                    }
                }
                const bool sag = w != 0, sol = w + c != 0;
                if (sag == sol) return;
                const long double px = ax + dx * t0, py = ay + dy * t0, qx = ax + dx * t1, qy = ay + dy * t1;
                const long double terim = px * qy - py * qx;
                y.terimler.push_back(sol ? terim : -terim);
                if (t0 > 0.0) ++y.sinirdaki;
            };
            double t = 0.0;
            for (std::size_t k2 = olay_bas[e]; k2 < olay_son[e];) {
                const Olay& o = olaylar[k2];
                if (o.yer != ICINDE) {
                    ++k2;
                    continue;
                }
                parca(t, o.t);
                t = std::max(t, o.t);
                // Every edge meeting this one at the point: the rays right of it.
                for (; k2 < olay_son[e] && olaylar[k2].yer == ICINDE && olaylar[k2].t == o.t; ++k2) {
                    const Olay& p = olaylar[k2];
                    const Kenar& f = kenarlar[p.diger];
                    const IntPoint df = fark(f.b, f.a);
                    const Tam c = carpraz(de, df);
                    if (c == 0) continue;
                    // Leaving along df lies right of e where de x df < 0;
                    // arriving (the ray -df) where it is > 0.
                    if ((p.tur & CIKAN) && c < 0) ++w;
                    if ((p.tur & GIREN) && c > 0) --w;
                }
            }
            parca(t, 1.0);
            // On to the next edge about their corner: from behind this one,
            // counter-clockwise, to just right of the next.
            const std::uint32_t e2 = kenar_no(i + 1);
            const Kenar& k2_ = kenarlar[e2];
            const IntPoint d2 = fark(k2_.b, k2_.a);
            kosedeki_isinlar(e, e2, isinlar);
            const Aci aci{IntPoint{-de.X, -de.Y}};
            const bool tam_tur = aci.sifir(d2);
            for (const Isin& r : isinlar)
                if (!aci.sifir(r.yon) && (tam_tur || aci.once(r.yon, d2))) w += r.deger;
        }
        if (w != w_bas) y.bozuk = true;  // not one winding round: no answer rather than a wrong one
    };
    constexpr std::size_t YOL_KOSUSU = 256;
    std::vector<std::size_t> yol_kosusu{0};
    for (std::size_t j = 1; j < YOL_KOSUSU; ++j) {
        const std::size_t k = static_cast<std::size_t>(std::upper_bound(ilk.begin(), ilk.end(), n * j / YOL_KOSUSU) - ilk.begin()) - 1;
        if (k > yol_kosusu.back() && k < yol_sayisi) yol_kosusu.push_back(k);
    }
    yol_kosusu.push_back(yol_sayisi);
    std::vector<Yuruyus> yuruyusler(yol_kosusu.size() - 1);
    paralel_dongu::her_biri(yuruyusler.size(), [&](std::size_t j) {
        std::vector<Isin> isinlar;
        for (std::size_t k = yol_kosusu[j]; k < yol_kosusu[j + 1] && !yuruyusler[j].bozuk; ++k) {
            iptal::denetle();
            yuru(k, yuruyusler[j], isinlar);
        }
    }, n + olay_toplami);
    long double iki_alan = 0.0L;
    for (const Yuruyus& y : yuruyusler) {
        olcu.sinirdaki_kesisme += y.sinirdaki;
        if (y.bozuk) return olcusuz();
        for (const long double t : y.terimler) iki_alan += t;
    }
    olcu.alan = std::abs(iki_alan) / 2.0L;
    return olcu;
}

}  // namespace velmorak
