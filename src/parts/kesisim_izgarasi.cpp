// The crossing grid: every edge of the closed contours in the cells of one
// grid over the drawing, pairs of edges compared in the cell of their
// overlap, and each pair of contours whose edges meet judged by areas.
#include "parts/kesisim_izgarasi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Do the two closed contours cross, each holding material of the other and
// material outside it? Touching (sharing an edge or a point, or lying along
// each other within the flattening's chords) and nesting do not count: the
// areas of the overlap and of both remainders must each pass the width
// tolerance over the shorter outline.
//
// Or do they lie one over the other: one inside the other and touching it,
// the outer holding less than a twentieth more (an outline drawn twice with
// a corner of the copy moved): as a part they would make a thin strip.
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

Bulusma_turu konturlar_kesisiyor(const Nokta_listesi& a, const Nokta_listesi& b) {
    try {
        const std::optional<double> ortak = ortak_alan(a, b);
        // Edges crossing one another by the million: no touch.
        if (!ortak) return Bulusma_turu::kesisme;
        const double esik = TEMEL_TOLERANS * std::min(cevre(a, true), cevre(b, true));
        const double o = *ortak;
        const double aa = std::abs(alan_hesapla(a)), ab = std::abs(alan_hesapla(b));
        if (o > esik && aa - o > esik && ab - o > esik) return Bulusma_turu::kesisme;
        const double ic = std::min(aa, ab), dis = std::max(aa, ab);
        if (o > esik && ic - o <= esik && dis - o < 0.05 * dis) return Bulusma_turu::ust_uste;
        return Bulusma_turu::yok;
    } catch (const Hata&) {
        return Bulusma_turu::yok;
    } catch (const ClipperLib::clipperException&) {
        return Bulusma_turu::yok;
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

}  // namespace

Kesismeler kesisen_konturlar(const std::vector<KonturRef>& konturlar) {
    Kesismeler r;
    r.hic_degmiyor = true;  // until an edge pair meets or a budget runs out
    struct KenarYeri {
        std::uint32_t k, i;
    };
    // Each contour's edges in one array, numbered in the contours' order;
    // a contour's box and its edges are found on its own, side by side.
    const std::size_t K = konturlar.size();
    std::vector<std::size_t> ilk_kenar(K + 1, 0);
    std::size_t noktalar = 0;
    for (std::size_t k = 0; k < K; ++k) {
        const std::size_t n = konturlar[k]->pts.size();
        noktalar += n;
        ilk_kenar[k + 1] = ilk_kenar[k] + (n < 3 ? 0 : n);
    }
    const std::size_t E = ilk_kenar[K];
    if (E == 0) return r;
    // Filled below, each contour's part by its own thread: not zeroed first.
    const Buyuk_dizi<KenarYeri> kenar_dizisi = buyuk_dizi<KenarYeri>(E);
    KenarYeri* const kenarlar = kenar_dizisi.get();
    struct Sinir {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    };
    std::vector<Sinir> sinirlar(K);
    paralel_dongu::her_biri(K, [&](std::size_t k) {
        const Nokta_listesi& p = konturlar[k]->pts;
        if (p.size() < 3) return;
        Sinir& s = sinirlar[k];
        KenarYeri* e = kenarlar + ilk_kenar[k];
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta& a = p[i];
            s.x0 = std::min(s.x0, a.x), s.x1 = std::max(s.x1, a.x), s.y0 = std::min(s.y0, a.y), s.y1 = std::max(s.y1, a.y);
            e[i] = {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(i)};
        }
    }, noktalar);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, uzunluk = 0;
    for (const Sinir& s : sinirlar)
        x0 = std::min(x0, s.x0), x1 = std::max(x1, s.x1), y0 = std::min(y0, s.y0), y1 = std::max(y1, s.y1);
    // The length is summed in the edges' order: the cells' size, and so
    // which cell judges a pair, stays the same to the last bit.
    for (std::size_t k = 0; k < K; ++k) {
        const Nokta_listesi& p = konturlar[k]->pts;
        if (p.size() < 3) continue;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta& a = p[i];
            const Nokta& b = p[i + 1 == p.size() ? 0 : i + 1];
            uzunluk += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        }
    }
    if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) {
        r.hic_degmiyor = false;
        return r;
    }
    // Cells about twice the mean edge long, at most 4096 a side and about
    // as many cells as edges.
    const double w = x1 - x0, h = y1 - y0;
    double hucre = std::max(2.0 * uzunluk / static_cast<double>(E), std::sqrt(w * h / static_cast<double>(E)));
    hucre = std::max({hucre, w / 4096.0, h / 4096.0, 1e-9});
    const auto gx = static_cast<std::size_t>(std::min(4096.0, std::floor(w / hucre) + 1));
    const auto gy = static_cast<std::size_t>(std::min(4096.0, std::floor(h / hucre) + 1));
    auto sutun = [&](double x) {
        return static_cast<std::size_t>(std::clamp(std::floor((x - x0) / hucre), 0.0, static_cast<double>(gx - 1)));
    };
    auto satir = [&](double y) {
        return static_cast<std::size_t>(std::clamp(std::floor((y - y0) / hucre), 0.0, static_cast<double>(gy - 1)));
    };
    struct Kutu {
        std::size_t c0, c1, r0, r1;
    };
    auto kenar_kutusu = [&](const KenarYeri& e) {
        const Nokta_listesi& p = konturlar[e.k]->pts;
        const Nokta& a = p[e.i];
        const Nokta& b = p[e.i + 1 == p.size() ? 0 : e.i + 1];
        return Kutu{sutun(std::min(a.x, b.x)), sutun(std::max(a.x, b.x)), satir(std::min(a.y, b.y)),
                    satir(std::max(a.y, b.y))};
    };
    // Each edge counted in the cells its box covers; past the bound (edges
    // far longer than the rest; a plate of a few long sides would not get
    // there) only the edges before it are registered: those are compared,
    // the rest not. The registered ones go by their lowest row, in the
    // order of their numbers. Counted and placed in runs of edges side by
    // side: each run counts its cells and its rows, the runs' rows are
    // added up in their order, and each run then places its own edges.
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
            const Kutu b = kenar_kutusu(kenarlar[n]);
            kayit += (b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1);
            ++s[b.r0];
        }
        parca_kaydi[j] = kayit;
    };
    paralel_dongu::her_biri(parca_sayisi, [&](std::size_t j) { parca_say(j, parca_bas[j + 1]); }, E);
    std::size_t kayitli = E, kayit = 0, parca_son = parca_sayisi;
    for (std::size_t j = 0; j < parca_sayisi; ++j) {
        if (kayit + parca_kaydi[j] <= kayit_siniri) {
            kayit += parca_kaydi[j];
            continue;
        }
        // The bound falls in this run: the edge that passes it, and the
        // run counted again up to it.
        for (std::size_t n = parca_bas[j];; ++n) {
            const Kutu b = kenar_kutusu(kenarlar[n]);
            kayit += (b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1);
            if (kayit > kayit_siniri) {
                kayitli = n;
                break;
            }
        }
        r.eksik = true;
        parca_say(j, kayitli);
        parca_son = j + 1;
        break;
    }
    std::vector<std::uint32_t> satir_bas(gy + 1, 0);
    for (std::size_t j = 0; j < parca_son; ++j)
        for (std::size_t y = 0; y < gy; ++y) satir_bas[y + 1] += parca_satirlari[j][y];
    for (std::size_t y = 1; y < satir_bas.size(); ++y) satir_bas[y] += satir_bas[y - 1];
    {
        // Where each run's edges of a row begin: after the row's edges of
        // the runs before it.
        std::vector<std::uint32_t> yer(satir_bas.begin(), satir_bas.end() - 1);
        for (std::size_t j = 0; j < parca_son; ++j)
            for (std::size_t y = 0; y < gy; ++y) {
                const std::uint32_t kac = parca_satirlari[j][y];
                parca_satirlari[j][y] = yer[y];
                yer[y] += kac;
            }
    }
    // Beside each edge in row order, the columns of its box and its last
    // row (a grid of at most 4096 a side): the rows take them in order.
    struct SatirKutusu {
        std::uint16_t c0, c1, r1;
    };
    const Buyuk_dizi<std::uint32_t> satira_gore = buyuk_dizi<std::uint32_t>(kayitli);
    const Buyuk_dizi<SatirKutusu> satir_kutusu = buyuk_dizi<SatirKutusu>(kayitli);
    paralel_dongu::her_biri(parca_son, [&](std::size_t j) {
        std::vector<std::uint32_t>& dolu = parca_satirlari[j];
        const std::size_t son = std::min(parca_bas[j + 1], kayitli);
        for (std::size_t n = parca_bas[j]; n < son; ++n) {
            const Kutu b = kenar_kutusu(kenarlar[n]);
            const std::uint32_t yer = dolu[b.r0]++;
            satira_gore[yer] = static_cast<std::uint32_t>(n);
            satir_kutusu[yer] = {static_cast<std::uint16_t>(b.c0), static_cast<std::uint16_t>(b.c1),
                                 static_cast<std::uint16_t>(b.r1)};
        }
    }, kayitli);
    parca_satirlari.clear();
    parca_satirlari.shrink_to_fit();
    auto tam = [](const Nokta& p) { return tamsayi_noktasi(p); };
    // Contour pairs whose edges meet, with the first meeting place.
    // The area tests' budget (below) judges at most this many pairs: more
    // are not looked for.
    const std::size_t butce = noktalar / 4 + 1'000'000;
    const std::size_t aday_siniri = std::min<std::size_t>(100'000, butce / 12 + ADI_VERILEN_KESISME);
    std::unordered_map<std::uint64_t, Nokta> adaylar;
    // Whether a pair is a candidate is asked for every pair of edges that
    // meet in a cell: with a few thousand contours a bit per pair answers.
    const bool bitli = K <= 8192;
    std::vector<std::uint64_t> aday_bitleri(bitli ? (K * K + 63) / 64 : 0);
    auto bit_no = [&](std::uint64_t anahtar) { return (anahtar >> 32) * K + (anahtar & 0xffffffffu); };
    auto aday_mi = [&](std::uint64_t anahtar) {
        if (!bitli) return adaylar.count(anahtar) > 0;
        const std::uint64_t b = bit_no(anahtar);
        return ((aday_bitleri[b >> 6] >> (b & 63)) & 1u) != 0;
    };
    auto aday_ekle = [&](std::uint64_t anahtar, Nokta yer) {
        if (!adaylar.emplace(anahtar, yer).second) return false;
        if (const std::uint64_t b = bit_no(anahtar); bitli) aday_bitleri[b >> 6] |= std::uint64_t{1} << (b & 63);
        return true;
    };
    const std::size_t karsilastirma_siniri = 8 * E + 4'000'000;
    std::size_t karsilastirma = 0;
    // An edge's box and contour travel with it: most pairs are told apart
    // by them, without reaching into the outlines' points.
    struct Sirali {
        double y0, y1, x0, x1;
        std::uint32_t kenar, k;
    };
    // What one cell found: its comparisons, and each pair of contours it
    // saw meet first (not met before this row), with the number of the
    // comparison that found it and the place.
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
    // The cells are filled a row at a time from the edges standing in the
    // row (kept in the order of their numbers) and judged row by row, column
    // by column: a cell holds its edges in the order of their numbers.
    struct Etkin {
        std::uint32_t n;
        std::size_t c0, c1, r1;
    };
    std::vector<Etkin> etkin, yeni;
    std::vector<std::uint32_t> sutun_bas(gx + 1), dolu(gx), hucreler;
    // A cell's edges in order of their lowest y: each is compared only
    // with those that start below its top, so edges lying side by side
    // (rings, many arcs along each other) cost no pair each. A cell holding
    // edges of one contour only has no pair to judge (a zigzag outline of
    // thousands of spikes fills its cells alone): it gets no edges.
    auto hucre_kur = [&](std::size_t cx, HucreSonucu& s) {
        std::vector<Sirali>& sira = s.sira;
        sira.clear();
        s.kendi.temizle();
        s.u = 0;
        s.v = 1;
        const std::size_t h0 = sutun_bas[cx], h1 = sutun_bas[cx + 1];
        bool tek_kontur = true;
        for (std::size_t u = h0 + 1; u < h1 && tek_kontur; ++u)
            tek_kontur = kenarlar[hucreler[u]].k == kenarlar[hucreler[h0]].k;
        if (tek_kontur) return;
        for (std::size_t u = h0; u < h1; ++u) {
            const KenarYeri& e = kenarlar[hucreler[u]];
            const Nokta_listesi& p = konturlar[e.k]->pts;
            const Nokta& pa = p[e.i];
            const Nokta& pb = p[(e.i + 1) % p.size()];
            sira.push_back({std::min(pa.y, pb.y), std::max(pa.y, pb.y), std::min(pa.x, pb.x), std::max(pa.x, pb.x),
                            hucreler[u], e.k});
        }
        std::sort(sira.begin(), sira.end(), [](const Sirali& x, const Sirali& y) { return x.y0 < y.y0; });
        s.tam.resize(sira.size());
        s.tam_var.assign(sira.size(), 0);
    };
    auto kenar_noktalari = [&](std::uint32_t n) {
        const KenarYeri& e = kenarlar[n];
        const Nokta_listesi& p = konturlar[e.k]->pts;
        return std::pair<const Nokta&, const Nokta&>{p[e.i], p[e.i + 1 == p.size() ? 0 : e.i + 1]};
    };
    // One cell judged on its own, from its first pair or (`devam`) from
    // where it stopped. It stops past `kalan` comparisons or `yeni_siniri`
    // pairs of its own: the row cannot go on past either. Its place and
    // count are kept in locals while it runs, and the edges' points are
    // reached only for the pairs the boxes and the cell let through.
    auto hucre_isle = [&](std::size_t cx, std::size_t cy, std::size_t kalan, std::size_t yeni_siniri, HucreSonucu& s,
                          bool devam) {
        s.karsilastirma = 0;
        s.bulunanlar.clear();
        s.dolu = false;
        if (!devam) hucre_kur(cx, s);
        const Sirali* const sira = s.sira.data();
        const std::size_t N = s.sira.size();
        Cift_kumesi& kendi = s.kendi;
        const bool aday_yok = adaylar.empty();
        auto tami = [&](std::size_t j) -> const Tam_kenar& {
            Tam_kenar& t = s.tam[j];
            if (!s.tam_var[j]) {
                s.tam_var[j] = 1;
                const auto [a, b] = kenar_noktalari(sira[j].kenar);
                try {
                    t = {tam(a), tam(b), true};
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
                // Compared in the cell of their overlap's low corner only
                // (the boxes overlap: the one below starts first).
                const double ox0 = std::max(su.x0, sv.x0), oy0 = std::max(su.y0, sv.y0);
                if (sutun(ox0) != cx || satir(oy0) != cy) continue;
                const std::uint64_t anahtar = cift_anahtari(su.k, sv.k);
                if ((!aday_yok && aday_mi(anahtar)) || kendi.var(anahtar)) continue;
                const Tam_kenar& tu = tami(u);
                const Tam_kenar& tv = tami(v);
                if (!tu.var || !tv.var || !degiyor(tu.a, tu.b, tv.a, tv.b)) continue;
                // The place: where the two edges cross, else (lying along
                // each other) the middle of their overlap.
                const auto [a, b] = kenar_noktalari(su.kenar);
                const auto [m, n] = kenar_noktalari(sv.kenar);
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
    };
    // A row's cells are judged side by side in groups when the row holds
    // enough edges to be worth it, and taken in their order: the pairs, the
    // places and where the budgets end are those of one cell after another.
    // A cell judged beside others keeps at most some thousands of new pairs;
    // one that found more goes on when its turn comes, alone, with the
    // pairs and the budget left then.
    constexpr std::size_t GRUP = 32;
    const std::size_t erken_siniri = 2 * E + 1'000'000;
    std::optional<Supurme> ilk_supurme;
    constexpr std::size_t YAN_YANA_YENI = 4096;
    bool dur = false;
    // A cell's pairs and comparisons taken after the cells before it: a
    // pair is the comparison's only while the budget lasts, and the pairs
    // end the search at their bound.
    auto al = [&](const HucreSonucu& s) {
        for (const Bulunan& b : s.bulunanlar) {
            if (karsilastirma + b.sira > karsilastirma_siniri) break;
            if (!aday_ekle(b.anahtar, b.yer)) continue;
            if (adaylar.size() >= aday_siniri) {
                r.eksik = true;
                dur = true;
                return;
            }
        }
        karsilastirma += s.karsilastirma;
        if (karsilastirma > karsilastirma_siniri) {
            r.eksik = true;
            dur = true;
        }
    };
    std::vector<HucreSonucu> grup(GRUP);
    for (std::size_t cy = 0; cy < gy && !dur; ++cy) {
        iptal::denetle();
        yeni.clear();
        std::size_t i = 0;
        for (std::size_t u = satir_bas[cy]; u < satir_bas[cy + 1]; ++u) {
            const std::uint32_t n = satira_gore[u];
            for (; i < etkin.size() && etkin[i].n < n; ++i)
                if (etkin[i].r1 >= cy) yeni.push_back(etkin[i]);
            const SatirKutusu& b = satir_kutusu[u];
            yeni.push_back({n, b.c0, b.c1, b.r1});
        }
        for (; i < etkin.size(); ++i)
            if (etkin[i].r1 >= cy) yeni.push_back(etkin[i]);
        std::swap(etkin, yeni);
        if (etkin.empty()) continue;
        std::fill(sutun_bas.begin(), sutun_bas.end(), 0);
        for (const Etkin& e : etkin)
            for (std::size_t x = e.c0; x <= e.c1; ++x) ++sutun_bas[x + 1];
        for (std::size_t x = 1; x < sutun_bas.size(); ++x) sutun_bas[x] += sutun_bas[x - 1];
        hucreler.resize(sutun_bas.back());
        std::copy(sutun_bas.begin(), sutun_bas.end() - 1, dolu.begin());
        for (const Etkin& e : etkin)
            for (std::size_t x = e.c0; x <= e.c1; ++x) hucreler[dolu[x]++] = e.n;
        const bool yan_yana = hucreler.size() >= 20'000;
        for (std::size_t g0 = 0; g0 < gx && !dur; g0 += GRUP) {
            // Far into the budget with no two outlines met (rings in rings:
            // cells full of edges side by side), the sweep is asked whether
            // any edges meet at all: where none do, the grid would find
            // nothing to the end.
            if (!ilk_supurme && adaylar.empty() && karsilastirma > erken_siniri) {
                ilk_supurme = bulusan_var(konturlar);
                if (!ilk_supurme->bulustu) {
                    Kesismeler hic;
                    hic.hic_degmiyor = true;
                    return hic;
                }
            }
            const std::size_t g1 = std::min(gx, g0 + GRUP);
            const std::size_t kalan = karsilastirma_siniri - karsilastirma;
            if (yan_yana) {
                const std::size_t yeni_siniri = std::min(YAN_YANA_YENI, aday_siniri - adaylar.size());
                paralel_dongu::her_biri(
                    g1 - g0, [&](std::size_t j) { hucre_isle(g0 + j, cy, kalan, yeni_siniri, grup[j], false); },
                    64 * hucreler.size());
            }
            for (std::size_t j = 0; j < g1 - g0 && !dur; ++j) {
                HucreSonucu& s = grup[j];
                if (!yan_yana)
                    hucre_isle(g0 + j, cy, karsilastirma_siniri - karsilastirma, aday_siniri - adaylar.size(), s, false);
                for (;;) {
                    al(s);
                    if (dur || !s.dolu) break;
                    hucre_isle(g0 + j, cy, karsilastirma_siniri - karsilastirma, aday_siniri - adaylar.size(), s, true);
                }
            }
        }
    }
    // The grid gave up before any two outlines met (rings in rings, a long
    // star round a hole: cells too full to judge): whether any edges meet
    // at all is known for any size, and where none do nothing crosses.
    if (r.eksik && adaylar.empty()) {
        const Supurme b = ilk_supurme ? *ilk_supurme : bulusan_var(konturlar);
        if (!b.bulustu) {
            Kesismeler hic;
            hic.hic_degmiyor = true;
            return hic;
        }
        // The first two outlines it found meeting are judged as any pair.
        if (b.ilk && b.ilk->k1 != b.ilk->k2) {
            aday_ekle(cift_anahtari(b.ilk->k1, b.ilk->k2), b.ilk->yer);
        }
    }
    // Still given up: a sweep passing the touches goes on to the first two
    // edges whose insides cross or lie along each other, and judges every
    // point where a corner of one outline meets another on the way (two
    // flattened circles may cross just at a shared corner). The outlines
    // crossing there, and the two it stops at, are judged as any pair;
    // where it goes to the end no other pair crosses.
    if (r.eksik) {
        const Supurme t = bulusan_var(konturlar, true, true);
        auto ekle = [&](const Bulusma& m) {
            if (m.k1 != m.k2)
                aday_ekle(cift_anahtari(m.k1, m.k2), m.yer);
        };
        for (const Bulusma& m : t.koseden) ekle(m);
        if (t.ilk) ekle(*t.ilk);
        if (!t.bulustu) r.eksik = false;
    }
    r.hic_degmiyor = !r.eksik && adaylar.empty();
    std::vector<std::pair<std::uint64_t, Nokta>> sirali(adaylar.begin(), adaylar.end());
    std::sort(sirali.begin(), sirali.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The pairs the budget reaches are known from their sizes alone; they
    // are judged side by side and taken in their order.
    std::size_t is = 0, bakilan = 0;
    for (; bakilan < sirali.size(); ++bakilan) {
        const std::size_t i = sirali[bakilan].first >> 32, j = sirali[bakilan].first & 0xffffffffu;
        if (is > butce) {
            r.bakilmayan = sirali.size() - bakilan;
            r.eksik = true;
            break;
        }
        is += 2 * (konturlar[i]->pts.size() + konturlar[j]->pts.size());
    }
    std::vector<Bulusma_turu> kesiyor(bakilan, Bulusma_turu::yok);
    paralel_dongu::her_biri(bakilan, [&](std::size_t n) {
        kesiyor[n] = konturlar_kesisiyor(konturlar[sirali[n].first >> 32]->pts,
                                         konturlar[sirali[n].first & 0xffffffffu]->pts);
    }, is);
    for (std::size_t n = 0; n < bakilan; ++n) {
        if (kesiyor[n] == Bulusma_turu::ust_uste && r.ust_ustler.size() < ADI_VERILEN_KESISME)
            r.ust_ustler.push_back({sirali[n].first >> 32, sirali[n].first & 0xffffffffu, sirali[n].second});
        if (kesiyor[n] != Bulusma_turu::kesisme) continue;
        if (r.ilkler.size() < ADI_VERILEN_KESISME)
            r.ilkler.push_back({sirali[n].first >> 32, sirali[n].first & 0xffffffffu, sirali[n].second});
        else
            ++r.daha;
    }
    return r;
}

}  // namespace velmorak
