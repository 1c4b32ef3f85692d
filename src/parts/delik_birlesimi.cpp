// The holes' union of a part: the holes whose boxes meet grouped through a
// grid of their boxes, large groups taken apart by their edges and
// windings, and the area each group covers more than once given back.
#include "parts/delik_birlesimi.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>

#include <clipper.hpp>

#include "core/errors.h"
#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/birlesim_alani.h"
#include "parts/cizim_kontrol.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

Kontur_kutusu kontur_kutusu(const Nokta_listesi& p) {
    Kontur_kutusu k{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Nokta& q : p) {
        k.x0 = std::min(k.x0, q.x), k.y0 = std::min(k.y0, q.y);
        k.x1 = std::max(k.x1, q.x), k.y1 = std::max(k.y1, q.y);
    }
    return k;
}

namespace {

ClipperLib::Path yolu(const Nokta_listesi& p) {
    ClipperLib::Path y = tamsayi_yolu(p);
    // One way round for all: the union fills where any hole does.
    if (ClipperLib::Area(y) < 0) std::reverse(y.begin(), y.end());
    return y;
}

// The holes joined into groups, each found through its lowest member;
// `ayri` counts the groups.
class Birlesenler {
public:
    explicit Birlesenler(std::size_t n) : ust_(n), ayri_(n) {
        for (std::size_t i = 0; i < n; ++i) ust_[i] = i;
    }
    std::size_t kok(std::size_t i) {
        while (ust_[i] != i) i = ust_[i] = ust_[ust_[i]];
        return i;
    }
    void birlestir(std::size_t a, std::size_t b) {
        const std::size_t ka = kok(a), kb = kok(b);
        if (ka != kb) ust_[std::max(ka, kb)] = std::min(ka, kb), --ayri_;
    }
    std::size_t ayri() const { return ayri_; }

private:
    std::vector<std::size_t> ust_;
    std::size_t ayri_;
};

// ---- the holes whose boxes meet

// Every hole of three points or more in one group: where the boxes cannot
// be compared within their budget.
std::vector<std::vector<std::size_t>> tek_grupta(const std::vector<Nokta_listesi>& delikler) {
    std::vector<std::size_t> g;
    for (std::size_t i = 0; i < delikler.size(); ++i)
        if (delikler[i].size() >= 3) g.push_back(i);
    return {std::move(g)};
}

// The holes of three points or more with a finite box.
std::vector<std::size_t> kutulu_delikler(const std::vector<Nokta_listesi>& delikler, const std::vector<Kontur_kutusu>& k) {
    std::vector<std::size_t> alinan;
    for (std::size_t i = 0; i < delikler.size(); ++i)
        if (delikler[i].size() >= 3 && std::isfinite(k[i].x0) && std::isfinite(k[i].x1) && std::isfinite(k[i].y0) &&
            std::isfinite(k[i].y1))
            alinan.push_back(i);
    return alinan;
}

// A grid over the holes' boxes, its cells about as large as the middle
// box, at most 2^20 a side (the cell numbers fit one key).
struct Kutu_izgarasi {
    Kontur_kutusu tum;
    double h;
    std::uint64_t hucre(double v, double o) const {
        return static_cast<std::uint64_t>(std::clamp(std::floor((v - o) / h), 0.0, 1048576.0));
    }
};
// None where the cells would have no finite size.
std::optional<Kutu_izgarasi> kutu_izgarasi(const std::vector<std::size_t>& alinan, const std::vector<Kontur_kutusu>& k) {
    Kontur_kutusu tum{INFINITY, INFINITY, -INFINITY, -INFINITY};
    std::vector<double> boylar;
    for (const std::size_t i : alinan) {
        tum.x0 = std::min(tum.x0, k[i].x0), tum.y0 = std::min(tum.y0, k[i].y0);
        tum.x1 = std::max(tum.x1, k[i].x1), tum.y1 = std::max(tum.y1, k[i].y1);
        boylar.push_back(std::max(k[i].x1 - k[i].x0, k[i].y1 - k[i].y0));
    }
    std::nth_element(boylar.begin(), boylar.begin() + static_cast<std::ptrdiff_t>(boylar.size() / 2), boylar.end());
    const double yayilim = std::max(tum.x1 - tum.x0, tum.y1 - tum.y0);
    const double h = std::max(boylar[boylar.size() / 2], yayilim / 1048576.0);
    if (!std::isfinite(h) || !(h > 0)) return std::nullopt;
    return Kutu_izgarasi{tum, h};
}

// Each box in the cells it covers, as (cell key, hole), in the order of
// (cell, hole); a box covering more than 64 cells is left to `buyukler`,
// to be compared with every other box.
struct Kutu_yerleri {
    std::vector<std::pair<std::uint64_t, std::size_t>> yerler;
    std::vector<std::size_t> buyukler;
};
Kutu_yerleri kutulari_yerlestir(const Kutu_izgarasi& z, const std::vector<std::size_t>& alinan,
                                const std::vector<Kontur_kutusu>& k) {
    Kutu_yerleri y;
    std::uint64_t en_x = 0, en_y = 0;
    for (const std::size_t i : alinan) {
        const std::uint64_t x0 = z.hucre(k[i].x0, z.tum.x0), x1 = z.hucre(k[i].x1, z.tum.x0);
        const std::uint64_t y0 = z.hucre(k[i].y0, z.tum.y0), y1 = z.hucre(k[i].y1, z.tum.y0);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 64) {
            y.buyukler.push_back(i);
            continue;
        }
        en_x = std::max(en_x, x1), en_y = std::max(en_y, y1);
        for (std::uint64_t x = x0; x <= x1; ++x)
            for (std::uint64_t yy = y0; yy <= y1; ++yy) y.yerler.push_back({(x << 21) | yy, i});
    }
    // Counted into the cells where the grid is not much larger than the
    // list (holes in rows and columns), sorted otherwise; the same order
    // either way.
    if (const std::uint64_t hucreler = (en_x + 1) * (en_y + 1); hucreler <= 4 * y.yerler.size() + 1024) {
        const auto no = [&](std::uint64_t anahtar) { return (anahtar >> 21) * (en_y + 1) + (anahtar & 0x1fffff); };
        std::vector<std::size_t> bas(hucreler + 1, 0);
        for (const auto& [anahtar, i] : y.yerler) ++bas[no(anahtar) + 1];
        for (std::uint64_t c = 0; c < hucreler; ++c) bas[c + 1] += bas[c];
        std::vector<std::pair<std::uint64_t, std::size_t>> sirali(y.yerler.size());
        for (const auto& p : y.yerler) sirali[bas[no(p.first)]++] = p;
        y.yerler = std::move(sirali);
    } else {
        std::sort(y.yerler.begin(), y.yerler.end());
    }
    return y;
}

// The holes whose boxes meet (touching included) joined, and marked in
// `bulusan`: the boxes sharing a cell compared, and each large box with
// every other. False past the budget (boxes lying over each other by the
// thousand).
bool kutulari_karsilastir(const Kutu_yerleri& y, const std::vector<std::size_t>& alinan,
                          const std::vector<Kontur_kutusu>& k, Birlesenler& b, std::vector<char>& bulusan) {
    std::size_t is = 0;
    const std::size_t butce = 64 * k.size() + 4'000'000;
    const auto karsilastir = [&](std::size_t p, std::size_t q) {
        if (k[p].x0 <= k[q].x1 && k[q].x0 <= k[p].x1 && k[p].y0 <= k[q].y1 && k[q].y0 <= k[p].y1) {
            bulusan[p] = bulusan[q] = 1;
            b.birlestir(p, q);
        }
    };
    for (std::size_t s = 0; s < y.yerler.size();) {
        std::size_t e = s;
        while (e < y.yerler.size() && y.yerler[e].first == y.yerler[s].first) ++e;
        is += (e - s) * (e - s);
        if (is > butce) return false;
        for (std::size_t p = s; p < e; ++p)
            for (std::size_t q = p + 1; q < e; ++q) karsilastir(y.yerler[p].second, y.yerler[q].second);
        s = e;
    }
    for (const std::size_t buyuk : y.buyukler) {
        is += alinan.size();
        if (is > butce) return false;
        for (const std::size_t i : alinan)
            if (i != buyuk) karsilastir(buyuk, i);
    }
    return true;
}

// The holes whose boxes meet another hole's box (touching included), in
// groups: the holes joined through boxes meeting one another, each group
// by its holes in their order. Boxes are listed in the cells of a grid
// they cover (cells about as large as the middle box; a box covering many
// cells is compared with every other box), and only boxes sharing a cell
// are compared, so holes apart in rows and columns cost as many steps as
// there are holes. Past the comparison budget (boxes lying over each other
// by the thousand) every hole is taken into one group.
std::vector<std::vector<std::size_t>> bulusan_gruplar(const std::vector<Nokta_listesi>& delikler,
                                                      const std::vector<Kontur_kutusu>& k) {
    const std::size_t n = delikler.size();
    const std::vector<std::size_t> alinan = kutulu_delikler(delikler, k);
    if (alinan.size() < 2) return {};
    const std::optional<Kutu_izgarasi> z = kutu_izgarasi(alinan, k);
    if (!z) return tek_grupta(delikler);
    const Kutu_yerleri y = kutulari_yerlestir(*z, alinan, k);
    Birlesenler b(n);
    std::vector<char> bulusan(n, 0);
    if (!kutulari_karsilastir(y, alinan, k, b, bulusan)) return tek_grupta(delikler);
    std::vector<std::vector<std::size_t>> gruplar;
    std::vector<std::size_t> grup_no(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!bulusan[i]) continue;
        const std::size_t r = b.kok(i);
        if (grup_no[r] == n) {
            grup_no[r] = gruplar.size();
            gruplar.emplace_back();
        }
        gruplar[grup_no[r]].push_back(i);
    }
    return gruplar;
}

// One union's worth of points: fewer are united in one call (as they come,
// in the holes' order), more group by group, the cancel heard between.
constexpr std::size_t TEK_BIRLESIM_NOKTASI = 200'000;

// From this many points to the most a group of holes whose boxes meet is
// taken apart by what their outlines do (otherwise: united as its boxes
// made it; past the most, the listing of its edges would cost more memory
// than it may save).
constexpr std::size_t AYRILAN_GRUP_NOKTASI = 20'000;
constexpr std::size_t AYRILAN_GRUP_EN_COK_NOKTASI = 1'000'000;

// The reading of a new part measures its holes' union within the budget,
// every later judging of the part (the save, the open, a copy) within
// twice it: a part the reading took is never refused later for a point
// the save's five decimals moved.
thread_local bool siki_butce = false;
std::size_t butce_kati() { return siki_butce ? 1 : 2; }

using ClipperLib::IntPoint;

// ---- large groups taken apart by their outlines

// Coordinates a group taken apart by its outlines may have.
constexpr ClipperLib::cInt GRUP_SINIRI = ClipperLib::cInt{1} << 60;

struct Tam_kutu {
    ClipperLib::cInt x0, y0, x1, y1;
};
constexpr Tam_kutu BOS_KUTU{GRUP_SINIRI, GRUP_SINIRI, -GRUP_SINIRI, -GRUP_SINIRI};

// An edge listed in a cell: edge `kenar` of the group's hole `kontur`.
struct Kenar_kaydi {
    std::uint32_t hucre, kontur, kenar;
    bool operator<(const Kenar_kaydi& o) const {
        return hucre != o.hucre ? hucre < o.hucre : kontur != o.kontur ? kontur < o.kontur : kenar < o.kenar;
    }
};

// A group's holes over a grid of cells: their box and each hole's, and
// about a cell for every sixteen edges, at most 2048 a side (fewer while
// the edges would be listed in more cells than their budget: long edges
// across the grid, a star of spikes a metre long).
struct Grup_izgarasi {
    const std::vector<ClipperLib::Path>& yollar;
    const std::vector<std::size_t>& g;
    Tam_kutu tum = BOS_KUTU;
    std::size_t kenar_sayisi = 0;
    std::vector<std::size_t> ilk_kenar{};  // where each hole's edges begin in the count of them all
    std::vector<Tam_kutu> kutu{};
    std::int64_t yan_hucre = 1;
    ClipperLib::cInt hx = 1, hy = 1;

    const ClipperLib::Path& yol(std::size_t k) const { return yollar[g[k]]; }
    std::int64_t sutun(ClipperLib::cInt x) const { return static_cast<std::int64_t>((x - tum.x0) / hx); }
    std::int64_t satir(double y) const {
        return static_cast<std::int64_t>(std::clamp(std::floor((y - static_cast<double>(tum.y0)) / static_cast<double>(hy)),
                                                    0.0, static_cast<double>(yan_hucre - 1)));
    }
    std::pair<const IntPoint&, const IntPoint&> kenar_uclari(const Kenar_kaydi& r) const {
        const ClipperLib::Path& y = yol(r.kontur);
        return {y[r.kenar], y[(r.kenar + 1) % y.size()]};
    }
    void boyutla() { hx = (tum.x1 - tum.x0) / yan_hucre + 1, hy = (tum.y1 - tum.y0) / yan_hucre + 1; }
};

Tam_kutu kutuya_ekle(Tam_kutu b, const IntPoint& p, const IntPoint& q) {
    b.x0 = std::min({b.x0, p.X, q.X}), b.y0 = std::min({b.y0, p.Y, q.Y});
    b.x1 = std::max({b.x1, p.X, q.X}), b.y1 = std::max({b.y1, p.Y, q.Y});
    return b;
}
bool kutuya_degiyor(const IntPoint& p, const IntPoint& q, const Tam_kutu& b) {
    return std::max(p.X, q.X) >= b.x0 && std::min(p.X, q.X) <= b.x1 && std::max(p.Y, q.Y) >= b.y0 &&
           std::min(p.Y, q.Y) <= b.y1;
}

// The group's box and its holes' boxes; false where a coordinate lies past
// the bound, or there are too few holes or too many for the numbers.
bool grubu_olc(Grup_izgarasi& z) {
    const std::size_t G = z.g.size();
    z.ilk_kenar.assign(G + 1, 0);
    for (std::size_t k = 0; k < G; ++k) {
        for (const IntPoint& q : z.yol(k)) {
            if (q.X <= -GRUP_SINIRI || q.X >= GRUP_SINIRI || q.Y <= -GRUP_SINIRI || q.Y >= GRUP_SINIRI) return false;
            z.tum.x0 = std::min(z.tum.x0, q.X), z.tum.y0 = std::min(z.tum.y0, q.Y);
            z.tum.x1 = std::max(z.tum.x1, q.X), z.tum.y1 = std::max(z.tum.y1, q.Y);
        }
        z.kenar_sayisi += z.yol(k).size();
        z.ilk_kenar[k + 1] = z.kenar_sayisi;
    }
    if (G < 2 || G >= (std::size_t{1} << 31) || z.kenar_sayisi >= (std::size_t{1} << 31)) return false;
    z.kutu.resize(G);
    for (std::size_t k = 0; k < G; ++k) {
        Tam_kutu b = BOS_KUTU;
        for (const IntPoint& q : z.yol(k))
            b.x0 = std::min(b.x0, q.X), b.y0 = std::min(b.y0, q.Y), b.x1 = std::max(b.x1, q.X), b.y1 = std::max(b.y1, q.Y);
        z.kutu[k] = b;
    }
    z.yan_hucre = static_cast<std::int64_t>(
        std::clamp(std::ceil(std::sqrt(static_cast<double>(z.kenar_sayisi)) / 4.0), 1.0, 2048.0));
    return true;
}

// The edges in stretches (a hole's edges one stretch or more), listed side
// by side, each stretch's records apart in the order of its edges.
struct Kesit {
    std::uint32_t kontur;
    std::size_t bas, son;
};
constexpr std::size_t KESIT_KENARI = 8192;

// Fewer records than the edges surely take: an edge is listed in each
// column it spans and in each row between its ends, a column's rows
// sharing the row of its border with the next column's. Each hole's count
// on its own, side by side, then added up.
std::size_t en_az_kayit(const Grup_izgarasi& z) {
    std::vector<std::size_t> sayilar(z.g.size(), 0);
    paralel_dongu::her_biri(z.g.size(), [&](std::size_t k) {
        const ClipperLib::Path& y = z.yol(k);
        std::size_t sayi = 0;
        for (std::size_t e = 0, n = y.size(); e < n; ++e) {
            const IntPoint &p = y[e], &q = y[(e + 1) % n];
            const std::int64_t sutunlar = z.sutun(std::max(p.X, q.X)) - z.sutun(std::min(p.X, q.X)) + 1;
            const std::int64_t satirlar =
                z.satir(static_cast<double>(std::max(p.Y, q.Y))) - z.satir(static_cast<double>(std::min(p.Y, q.Y))) + 1;
            sayi += static_cast<std::size_t>(sutunlar + satirlar - 1);
        }
        sayilar[k] = sayi;
    }, z.kenar_sayisi);
    std::size_t sayi = 0;
    for (const std::size_t v : sayilar) sayi += v;
    return sayi;
}

// Every edge listed in the cells it passes through, stretch by stretch,
// up to `sinir` records in all; false past it.
bool kesitleri_listele(const Grup_izgarasi& z, const std::vector<Kesit>& kesitler,
                       std::vector<std::vector<Kenar_kaydi>>& kesit_kayitlari, std::size_t sinir) {
    std::atomic<std::size_t> sayi{0};
    std::atomic<bool> asti{false};
    paralel_dongu::her_biri(kesitler.size(), [&](std::size_t i) {
        const Kesit& ks = kesitler[i];
        std::vector<Kenar_kaydi>& v = kesit_kayitlari[i];
        v.clear();
        const ClipperLib::Path& y = z.yol(ks.kontur);
        for (std::size_t e = ks.bas, n = y.size(); e < ks.son && !asti.load(std::memory_order_relaxed); ++e) {
            const std::size_t once = v.size();
            const IntPoint &p = y[e], &q = y[(e + 1) % n];
            kenar_hucreleri(p, q, z.tum.x0, z.tum.y0, z.hx, z.hy, z.yan_hucre, [&](std::int64_t c, std::int64_t r0, std::int64_t r1) {
                for (std::int64_t r = r0; r <= r1; ++r)
                    v.push_back({static_cast<std::uint32_t>(c * z.yan_hucre + r), ks.kontur, static_cast<std::uint32_t>(e)});
                return true;
            });
            const std::size_t eklenen = v.size() - once;
            if (sayi.fetch_add(eklenen, std::memory_order_relaxed) + eklenen > sinir)
                asti.store(true, std::memory_order_relaxed);
        }
    }, 4 * z.kenar_sayisi);
    return !asti.load();
}

// The listed edges by cell, as listed within each (hole by hole, edge by
// edge): the order of (cell, hole, edge), no record listed twice. Counted
// and placed by runs of stretches side by side: each run's records of a
// cell go after those of the runs before it, so the order is the one of
// placing the stretches one after another. Each stretch's list is freed
// once placed.
struct Hucre_kayitlari {
    std::vector<Kenar_kaydi> kayitlar;
    std::vector<std::size_t> bas;  // where each cell's records begin, and the end
};
Hucre_kayitlari hucrelere_yerlestir(std::size_t hucre_sayisi, std::vector<std::vector<Kenar_kaydi>>& kesit_kayitlari) {
    Hucre_kayitlari h;
    std::size_t toplam = 0;
    for (const auto& v : kesit_kayitlari) toplam += v.size();
    const std::size_t kesit_sayisi = kesit_kayitlari.size();
    // A run's counts are a list as long as the cells: a run for every few
    // times the cells' count of records.
    const std::size_t kosu_sayisi = std::max<std::size_t>(
        1, std::min({4 * paralel_dongu::is_parcacigi_sayisi(), kesit_sayisi, toplam / (4 * hucre_sayisi + 1)}));
    std::vector<std::size_t> kosu_bas(kosu_sayisi + 1);
    for (std::size_t j = 0; j <= kosu_sayisi; ++j) kosu_bas[j] = kesit_sayisi * j / kosu_sayisi;
    std::vector<std::size_t> yerler(kosu_sayisi * hucre_sayisi, 0);  // run j's of cell h at j * hucre_sayisi + h
    const std::size_t agirlik = kosu_sayisi > 1 ? toplam : 0;
    paralel_dongu::her_biri(kosu_sayisi, [&](std::size_t j) {
        std::size_t* say = yerler.data() + j * hucre_sayisi;
        for (std::size_t i = kosu_bas[j]; i < kosu_bas[j + 1]; ++i)
            for (const Kenar_kaydi& r : kesit_kayitlari[i]) ++say[r.hucre];
    }, agirlik);
    h.bas = paralel_dongu::paylarin_yerleri(yerler, kosu_sayisi, hucre_sayisi);
    h.kayitlar.resize(h.bas.back());
    paralel_dongu::her_biri(kosu_sayisi, [&](std::size_t j) {
        std::size_t* yer = yerler.data() + j * hucre_sayisi;
        for (std::size_t i = kosu_bas[j]; i < kosu_bas[j + 1]; ++i) {
            for (const Kenar_kaydi& r : kesit_kayitlari[i]) h.kayitlar[yer[r.hucre]++] = r;
            std::vector<Kenar_kaydi>().swap(kesit_kayitlari[i]);
        }
    }, agirlik);
    return h;
}

// The group's edges in the cells of its grid, the grid halved while the
// records would pass their bound; none where even one cell cannot hold
// them.
std::optional<Hucre_kayitlari> kenarlari_hucrele(Grup_izgarasi& z) {
    std::vector<Kesit> kesitler;
    for (std::size_t k = 0; k < z.g.size(); ++k)
        for (std::size_t b = 0, n = z.yol(k).size(); b < n; b += KESIT_KENARI)
            kesitler.push_back({static_cast<std::uint32_t>(k), b, std::min(n, b + KESIT_KENARI)});
    std::vector<std::vector<Kenar_kaydi>> kesit_kayitlari(kesitler.size());
    const std::size_t kayit_siniri = 16 * z.kenar_sayisi + 2'000'000;
    for (;; z.yan_hucre = std::max<std::int64_t>(1, z.yan_hucre / 2)) {
        z.boyutla();
        if (en_az_kayit(z) <= kayit_siniri && kesitleri_listele(z, kesitler, kesit_kayitlari, kayit_siniri)) break;
        if (z.yan_hucre == 1) return std::nullopt;
        iptal::denetle();
    }
    iptal::denetle();
    return hucrelere_yerlestir(static_cast<std::size_t>(z.yan_hucre * z.yan_hucre), kesit_kayitlari);
}

// Do any edges of two holes' runs in one cell meet? Only where their boxes
// do: the edges of the first reaching the box of the second's edges here,
// then those of the second reaching the box of the chosen ones.
bool kosular_bulusuyor(const Grup_izgarasi& z, const std::vector<Kenar_kaydi>& kayitlar, std::size_t i0,
                       std::size_t i1, std::size_t j0, std::size_t j1, std::vector<std::size_t>& secilen) {
    Tam_kutu kj = BOS_KUTU;
    for (std::size_t a = j0; a < j1; ++a) {
        const auto [p, q] = z.kenar_uclari(kayitlar[a]);
        kj = kutuya_ekle(kj, p, q);
    }
    secilen.clear();
    for (std::size_t a = i0; a < i1; ++a) {
        const auto [p, q] = z.kenar_uclari(kayitlar[a]);
        if (kutuya_degiyor(p, q, kj)) secilen.push_back(a);
    }
    if (secilen.empty()) return false;
    Tam_kutu ki = BOS_KUTU;
    for (const std::size_t a : secilen) {
        const auto [p, q] = z.kenar_uclari(kayitlar[a]);
        ki = kutuya_ekle(ki, p, q);
    }
    for (std::size_t b = j0; b < j1; ++b) {
        const auto [u, v] = z.kenar_uclari(kayitlar[b]);
        if (!kutuya_degiyor(u, v, ki)) continue;
        for (const std::size_t a : secilen) {
            const auto [p, q] = z.kenar_uclari(kayitlar[a]);
            if (degiyor(p, q, u, v)) return true;
        }
    }
    return false;
}

// The holes whose edges meet, joined: edges of different holes sharing a
// cell compared, hole by hole within the cell. False past the budget, or
// once every hole is joined into one (nothing is taken apart then).
bool kenarlari_bulusanlar(const Grup_izgarasi& z, const std::vector<Kenar_kaydi>& kayitlar, Birlesenler& b,
                          std::size_t& is, std::size_t butce) {
    std::vector<std::size_t> kosular, secilen;
    for (std::size_t s = 0; s < kayitlar.size();) {
        std::size_t e = s;
        kosular.clear();
        while (e < kayitlar.size() && kayitlar[e].hucre == kayitlar[s].hucre) {
            if (e == s || kayitlar[e].kontur != kayitlar[e - 1].kontur) kosular.push_back(e);
            ++e;
        }
        kosular.push_back(e);
        for (std::size_t i = 0; i + 2 < kosular.size(); ++i)
            for (std::size_t j = i + 1; j + 1 < kosular.size(); ++j) {
                const std::size_t ka = kayitlar[kosular[i]].kontur, kb = kayitlar[kosular[j]].kontur;
                ++is;
                if (b.kok(ka) == b.kok(kb)) continue;
                const Tam_kutu &ba = z.kutu[ka], &bb = z.kutu[kb];
                if (ba.x0 > bb.x1 || bb.x0 > ba.x1 || ba.y0 > bb.y1 || bb.y0 > ba.y1) continue;
                is += (kosular[i + 1] - kosular[i]) * (kosular[j + 1] - kosular[j]);
                if (is > butce) return false;
                if (kosular_bulusuyor(z, kayitlar, kosular[i], kosular[i + 1], kosular[j], kosular[j + 1], secilen)) {
                    b.birlestir(ka, kb);
                    if (b.ayri() == 1) return false;
                }
            }
        s = e;
    }
    return true;
}

// The holes whose box holds a corner, found from the cells of their boxes
// (a box over many cells, `buyukler`, is asked of every corner): each
// cell's holes in their order.
struct Kutu_hucreleri {
    std::vector<std::size_t> bas;  // where each cell's holes begin, and the end
    std::vector<std::uint32_t> delikler;
    std::vector<std::size_t> buyukler;
};
Kutu_hucreleri kutulari_hucrele(const Grup_izgarasi& z) {
    const std::size_t hucre_sayisi = static_cast<std::size_t>(z.yan_hucre * z.yan_hucre);
    Kutu_hucreleri h;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kutu_hucreleri;
    for (std::size_t k = 0; k < z.g.size(); ++k) {
        const Tam_kutu& b = z.kutu[k];
        const std::int64_t c0 = z.sutun(b.x0), c1 = z.sutun(b.x1);
        const std::int64_t r0 = z.satir(static_cast<double>(b.y0)), r1 = z.satir(static_cast<double>(b.y1));
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > 64) {
            h.buyukler.push_back(k);
            continue;
        }
        for (std::int64_t c = c0; c <= c1; ++c)
            for (std::int64_t r = r0; r <= r1; ++r)
                kutu_hucreleri.push_back({static_cast<std::uint32_t>(c * z.yan_hucre + r), static_cast<std::uint32_t>(k)});
    }
    h.bas.assign(hucre_sayisi + 1, 0);
    for (const auto& [c, k] : kutu_hucreleri) ++h.bas[c + 1];
    for (std::size_t c = 0; c < hucre_sayisi; ++c) h.bas[c + 1] += h.bas[c];
    std::vector<std::size_t> yer(h.bas.begin(), h.bas.end() - 1);
    h.delikler.resize(kutu_hucreleri.size());
    for (const auto& [c, k] : kutu_hucreleri) h.delikler[yer[c]++] = k;
    return h;
}

// Does hole a wind round the point v (its edges nowhere through v)? Its
// edges crossed along v's row of cells to the nearer side of its box, each
// once (stamped), each counted on `is`.
class Sarim {
public:
    Sarim(const Grup_izgarasi& z, const Hucre_kayitlari& h) : z_(z), h_(h), damga_(z.kenar_sayisi, 0) {}
    bool sarar(std::size_t a, const IntPoint& v, std::size_t& is) {
        const std::int64_t c = z_.sutun(v.X), r = z_.satir(static_cast<double>(v.Y));
        const std::int64_t ca = z_.sutun(z_.kutu[a].x0), cb = z_.sutun(z_.kutu[a].x1);
        const bool saga = cb - c <= c - ca;
        ++sorgu_;
        long w = 0;
        for (std::int64_t k = c; saga ? k <= cb : k >= ca; k += saga ? 1 : -1) {
            const auto hucre = static_cast<std::uint32_t>(k * z_.yan_hucre + r);
            const auto son = h_.kayitlar.begin() + static_cast<std::ptrdiff_t>(h_.bas[hucre + 1]);
            auto it = std::lower_bound(h_.kayitlar.begin() + static_cast<std::ptrdiff_t>(h_.bas[hucre]), son,
                                       Kenar_kaydi{hucre, static_cast<std::uint32_t>(a), 0});
            for (; it != son && it->kontur == a; ++it) {
                ++is;
                std::uint32_t& d = damga_[z_.ilk_kenar[a] + it->kenar];
                if (d == sorgu_) continue;
                d = sorgu_;
                const auto [p, q] = z_.kenar_uclari(*it);
                const int s_ = yonelim(p, q, v);
                if (p.Y <= v.Y && v.Y < q.Y && (saga ? s_ > 0 : s_ < 0)) ++w;
                else if (q.Y <= v.Y && v.Y < p.Y && (saga ? s_ < 0 : s_ > 0)) --w;
            }
            is += 1;
        }
        return w != 0;
    }

private:
    const Grup_izgarasi& z_;
    const Hucre_kayitlari& h_;
    std::vector<std::uint32_t> damga_;
    std::uint32_t sorgu_ = 0;
};

// Holes whose edges meet nowhere: one inside the other or apart. Each
// hole's first corner asked of the holes whose box holds it. False past
// the budget, or once every hole is joined into one.
bool icindekiler(const Grup_izgarasi& z, const Hucre_kayitlari& h, Birlesenler& b, std::size_t& is, std::size_t butce) {
    const Kutu_hucreleri kh = kutulari_hucrele(z);
    Sarim sarim(z, h);
    for (std::size_t d = 0; d < z.g.size(); ++d) {
        const IntPoint& v = z.yol(d)[0];
        const auto hucre = static_cast<std::uint32_t>(z.sutun(v.X) * z.yan_hucre + z.satir(static_cast<double>(v.Y)));
        const auto dene = [&](std::size_t a) {
            if (a == d || b.kok(a) == b.kok(d)) return;
            const Tam_kutu& k = z.kutu[a];
            if (v.X < k.x0 || v.X > k.x1 || v.Y < k.y0 || v.Y > k.y1) return;
            if (sarim.sarar(a, v, is)) b.birlestir(a, d);
        };
        if (b.ayri() == 1) return false;
        for (std::size_t i = kh.bas[hucre]; i < kh.bas[hucre + 1]; ++i) {
            ++is;
            dene(kh.delikler[i]);
        }
        for (const std::size_t a : kh.buyukler) dene(a);
        is += kh.buyukler.size();
        if (is > butce) return false;
    }
    return true;
}

// The groups of two or more holes, by their first member, each by its
// holes in their order.
std::vector<std::vector<std::size_t>> birlesen_gruplar(const std::vector<std::size_t>& g, Birlesenler& b) {
    std::vector<std::vector<std::size_t>> sonuc;
    // Each group's size by its root, then its place in `sonuc`.
    std::vector<std::size_t> boy(g.size(), 0);
    for (std::size_t k = 0; k < g.size(); ++k) ++boy[b.kok(k)];
    std::vector<std::size_t> no(g.size(), g.size());
    for (std::size_t k = 0; k < g.size(); ++k) {
        const std::size_t r = b.kok(k);
        if (boy[r] < 2) continue;
        if (no[r] == g.size()) {
            no[r] = sonuc.size();
            sonuc.emplace_back();
        }
        sonuc[no[r]].push_back(g[k]);
    }
    return sonuc;
}

// The holes of one group whose outlines meet one another: edges crossing
// or touching, or one inside another (its first corner wound round by the
// other's edges), in groups of two or more by their first member; a hole
// meeting none is left out, its union being itself. Edges are listed in
// the cells of a grid they pass through and only edges of different holes
// sharing a cell are compared; a corner's winding is counted along its row
// of cells to the nearer side of the other's box. Nothing where the work
// runs past its budget: the group stays as its boxes made it.
std::optional<std::vector<std::vector<std::size_t>>> bulusan_konturlar(const std::vector<ClipperLib::Path>& yollar,
                                                                       const std::vector<std::size_t>& g) {
    Grup_izgarasi z{yollar, g};
    if (!grubu_olc(z)) return std::nullopt;
    const std::size_t butce = 128 * z.kenar_sayisi + 16'000'000;
    std::size_t is = 0;
    const std::optional<Hucre_kayitlari> h = kenarlari_hucrele(z);
    if (!h) return std::nullopt;
    Birlesenler b(g.size());
    if (!kenarlari_bulusanlar(z, h->kayitlar, b, is, butce)) return std::nullopt;
    iptal::denetle();
    if (!icindekiler(z, *h, b, is, butce)) return std::nullopt;
    return birlesen_gruplar(g, b);
}

// ---- the union of each group

// Groups of few points in all are united in one call, as one group of
// their holes in order.
void azsa_tek_grup(std::vector<std::vector<std::size_t>>& gruplar, std::size_t noktalar) {
    if (noktalar > TEK_BIRLESIM_NOKTASI || gruplar.size() <= 1) return;
    std::vector<std::size_t> hepsi;
    for (const auto& g : gruplar) hepsi.insert(hepsi.end(), g.begin(), g.end());
    std::sort(hepsi.begin(), hepsi.end());
    gruplar = {std::move(hepsi)};
}

// Each grouped hole's integer outline on its own, side by side (a hole the
// conversion refuses throws as the first such one did in order). Outside
// the cancel and the progress, as in order: the shares reported stay those
// of the unions.
std::vector<ClipperLib::Path> tamsayi_yollari(const std::vector<Nokta_listesi>& delikler,
                                              const std::vector<std::vector<std::size_t>>& gruplar, std::size_t noktalar) {
    std::vector<ClipperLib::Path> yollar(delikler.size());
    std::vector<std::size_t> alinanlar;
    for (const auto& g : gruplar) alinanlar.insert(alinanlar.end(), g.begin(), g.end());
    const iptal::Kapsam sessiz(iptal::Baglam{});
    paralel_dongu::her_biri(
        alinanlar.size(), [&](std::size_t j) { yollar[alinanlar[j]] = yolu(delikler[alinanlar[j]]); }, noktalar);
    return yollar;
}

// Large groups by what their outlines do: a hole of long spikes whose box
// holds many holes it meets nowhere is not united with them (the areas
// come out the same, to the last bit).
std::vector<std::vector<std::size_t>> konturlariyla_ayir(std::vector<std::vector<std::size_t>> gruplar,
                                                      const std::vector<ClipperLib::Path>& yollar) {
    std::vector<std::vector<std::size_t>> ayrik;
    for (auto& g : gruplar) {
        std::size_t n = 0;
        for (const std::size_t i : g) n += yollar[i].size();
        auto parcalar = n >= AYRILAN_GRUP_NOKTASI && n <= AYRILAN_GRUP_EN_COK_NOKTASI ? bulusan_konturlar(yollar, g)
                                                                                   : std::nullopt;
        if (!parcalar) {
            ayrik.push_back(std::move(g));
            continue;
        }
        for (auto& p : *parcalar) ayrik.push_back(std::move(p));
    }
    return ayrik;
}

// One group's union added to `a` (units², piece by piece as it comes): a
// group Clipper cannot be sure to unite quickly is measured from its
// edges first, and Clipper unites it (as it always has) only where the
// measure shows its work small. The group's outlines are let go once
// taken. False where Clipper fails.
bool grubu_birlestir(std::vector<ClipperLib::Path>& yollar, const std::vector<std::size_t>& g, double& a) {
    std::size_t n = 0, hat = 0;
    for (const std::size_t i : g) n += yollar[i].size(), hat += en_cok_kenar_siniri(yollar[i]);
    std::vector<ClipperLib::Path> grup_yollari;
    for (const std::size_t i : g) grup_yollari.push_back(std::move(yollar[i]));
    if (!clipper_her_halde_yeter(n, hat)) {
        const Birlesim_olcusu o = birlesim_alani(grup_yollari, birlesim_butcesi(n), butce_kati());
        const Birlesim_yolu yol = birlesim_yolu(o, butce_kati());
        if (yol == Birlesim_yolu::olculemedi) throw Birlesim_olculemedi(BIRLESIM_OLCULEMEDI);
        if (yol == Birlesim_yolu::olcu) {
            a += static_cast<double>(o.alan);
            return true;
        }
    }
    ClipperLib::Clipper c;
    for (ClipperLib::Path& y : grup_yollari) {
        c.AddPath(y, ClipperLib::ptSubject, true);
        ClipperLib::Path().swap(y);
    }
    ClipperLib::Paths birlesim;
    if (!c.Execute(ClipperLib::ctUnion, birlesim, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    for (const auto& y : birlesim) a += ClipperLib::Area(y);
    return true;
}

// What the holes that meet cover more than once (mm²): their areas one by
// one less the area of their union, both of the same integer outlines, so
// that holes merely touching give nothing back. Groups whose boxes do not
// meet cover the plate apart: their unions' areas add up. Each sum is
// exact where the outlines' integer coordinates keep every product below
// 2^53 (a drawing within some thousand kilometres of its origin), whatever
// the order. Nothing where Clipper fails.
std::optional<double> iki_kez_kaplanan(const std::vector<Nokta_listesi>& delikler,
                                       std::vector<std::vector<std::size_t>> gruplar) {
    std::size_t noktalar = 0;
    for (const auto& g : gruplar)
        for (const std::size_t i : g) noktalar += delikler[i].size();
    azsa_tek_grup(gruplar, noktalar);
    iptal::denetle();
    std::vector<ClipperLib::Path> yollar = tamsayi_yollari(delikler, gruplar, noktalar);
    gruplar = konturlariyla_ayir(std::move(gruplar), yollar);
    double tek_tek = 0.0, a = 0.0;
    noktalar = 0;
    for (const auto& g : gruplar)
        for (const std::size_t i : g) {
            noktalar += yollar[i].size();
            tek_tek += ClipperLib::Area(yollar[i]);
        }
    azsa_tek_grup(gruplar, noktalar);
    // Many groups: a step of the work around, its share moving with the
    // points united.
    std::optional<iptal::Adim> adim;
    if (gruplar.size() > 1) adim.emplace(noktalar);
    std::size_t birlesen = 0;
    for (const auto& g : gruplar) {
        iptal::denetle();
        for (const std::size_t i : g) birlesen += yollar[i].size();
        if (!grubu_birlestir(yollar, g, a)) return std::nullopt;
        if (adim) iptal::ilerle(static_cast<double>(birlesen) / static_cast<double>(noktalar));
    }
    return (tek_tek - std::abs(a)) / 1e6;
}

// ---- holes reaching past the outline

// The holes the laser cuts partly off the plate: a corner outside the
// outline (beyond the margin of a hole drawn on its edge), or a corner of
// the outline well inside the hole (an edge of the hole leaving and coming
// back between two corners inside). Past the budget of the second test,
// every hole whose box meets an outline corner's is taken: one lying
// wholly inside changes nothing of what lies outside.
std::vector<std::size_t> disari_tasanlar(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                                         const std::vector<Kontur_kutusu>& kutular) {
    std::vector<std::size_t> tasan;
    const Kontur_kutusu d = kontur_kutusu(dis);
    if (dis.size() < 3 || !std::isfinite(d.x0) || !std::isfinite(d.x1) || !std::isfinite(d.y0) || !std::isfinite(d.y1))
        return tasan;
    std::optional<Kontur_ici> ici;
    std::vector<Nokta> koseler(dis.begin(), dis.end());
    std::sort(koseler.begin(), koseler.end(), [](const Nokta& a, const Nokta& b) { return a.x < b.x; });
    std::size_t is = 0;
    std::size_t noktalar = dis.size();
    for (const Nokta_listesi& h : delikler) noktalar += h.size();
    // Each corner of a hole is asked through the outline's band it lies in,
    // which an outline of many points can crowd with most of its edges:
    // past this many corners times outline points the holes are taken as
    // lying inside (what they cover is all taken off the plate, as before
    // this measure).
    if (static_cast<double>(dis.size()) * static_cast<double>(noktalar - dis.size()) > 4e8) return tasan;
    const std::size_t butce = 4 * noktalar + 1'000'000;
    for (std::size_t i = 0; i < delikler.size(); ++i) {
        const Nokta_listesi& h = delikler[i];
        const Kontur_kutusu& k = kutular[i];
        if (h.size() < 3) continue;
        bool disarida = k.x0 < d.x0 || k.y0 < d.y0 || k.x1 > d.x1 || k.y1 > d.y1;
        if (!disarida) {
            if (!ici) ici.emplace(dis);
            disarida = std::any_of(h.begin(), h.end(), [&](const Nokta& q) { return !ici->icinde_ya_da_yakin(q, DELIK_PAYI_MM); });
        }
        if (!disarida) {
            const auto bas = std::lower_bound(koseler.begin(), koseler.end(), k.x0,
                                              [](const Nokta& a, double x) { return a.x < x; });
            for (auto it = bas; it != koseler.end() && it->x <= k.x1 && !disarida; ++it) {
                if (it->y < k.y0 || it->y > k.y1) continue;
                if (is > butce) {
                    disarida = true;
                    break;
                }
                is += h.size();
                disarida = nokta_icinde_mi(*it, h) && _kenara_uzaklik(*it, h) > DELIK_PAYI_MM;
            }
        }
        if (disarida) tasan.push_back(i);
    }
    return tasan;
}

// What the holes cover off the outline (mm²): their union with the outline
// less the outline, of the same integer outlines. Nothing where there is no
// such hole, or where the union cannot be measured (the area stays as the
// holes' own).
double disaridaki_alan(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                       const std::vector<std::size_t>& tasan) {
    if (tasan.empty()) return 0.0;
    try {
        std::vector<ClipperLib::Path> yollar;
        yollar.reserve(tasan.size() + 1);
        yollar.push_back(yolu(dis));
        const double dis_alani = ClipperLib::Area(yollar.front());
        for (const std::size_t i : tasan) yollar.push_back(yolu(delikler[i]));
        std::vector<std::size_t> g(yollar.size());
        for (std::size_t i = 0; i < g.size(); ++i) g[i] = i;
        double birlesim = 0.0;
        if (!grubu_birlestir(yollar, g, birlesim)) return 0.0;
        return std::max(0.0, std::abs(birlesim) - dis_alani) / 1e6;
    } catch (const Birlesim_olculemedi&) {
        return 0.0;
    } catch (const Hata&) {
        return 0.0;
    } catch (const ClipperLib::clipperException&) {
        return 0.0;
    }
}

}  // namespace

namespace {

// The outline less each hole on its own, in the holes' order.
double tek_tek_alan(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    double delik_alani = 0.0;
    for (const auto& d : delikler) delik_alani += std::abs(alan_hesapla(d));
    return std::abs(alan_hesapla(dis)) - delik_alani;
}

}  // namespace

bool delikler_birlesir(const Parca& p) {
    if (p.delikler.empty()) return false;
    const double tek_tek = tek_tek_alan(p.dis, p.delikler);
    // More than the rounding of areas summed another way (a block of parts
    // keeps the sum of its parts' areas).
    return p.alan - tek_tek > 1e-9 * std::abs(alan_hesapla(p.dis)) + 1e-9;
}

double net_alan(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    const double duz = tek_tek_alan(dis, delikler);
    if (delikler.empty()) return duz;
    std::vector<Kontur_kutusu> kutular(delikler.size());
    for (std::size_t i = 0; i < delikler.size(); ++i) kutular[i] = kontur_kutusu(delikler[i]);
    // Holes reaching off the plate are cut there on bare sheet: what they
    // cover outside is no part of the plate's loss.
    const double disarida = disaridaki_alan(dis, delikler, disari_tasanlar(dis, delikler, kutular));
    const double ic = disarida > 0.0 ? duz + disarida : duz;
    if (delikler.size() < 2) return ic;
    std::vector<std::vector<std::size_t>> gruplar = bulusan_gruplar(delikler, kutular);
    if (gruplar.empty()) return ic;
    try {
        const std::optional<double> fazla = iki_kez_kaplanan(delikler, std::move(gruplar));
        if (!fazla) return ic;
        return *fazla > 0.0 ? ic + *fazla : ic;
    } catch (const Birlesim_olculemedi&) {
        throw;
    } catch (const Hata&) {
        return ic;  // coordinates Clipper cannot take: one by one
    } catch (const ClipperLib::clipperException&) {
        return ic;
    }
}

Yeni_parca_olcusu::Yeni_parca_olcusu() : onceki_(siki_butce) { siki_butce = true; }
Yeni_parca_olcusu::~Yeni_parca_olcusu() { siki_butce = onceki_; }

}  // namespace velmorak
