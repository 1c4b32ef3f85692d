// The runs that tiny pieces make, step by step (see kucuk_kosular.h): the
// ends filed, the ends at each end's point, the copies set aside, the
// stretches the pieces make where they hand on at shared points (and the
// copies among them set aside), and the gaps bridged.
#include "parts/kucuk_kosular.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "core/paralel_dongu.h"
#include "parts/cizim_onarim.h"
#include "parts/hucre_tablosu.h"
#include "parts/iki_kez_cizilen.h"

namespace velmorak {

namespace {

constexpr std::size_t YOK = KUCUK_YOK;

double uzak(const Nokta& a, const Nokta& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether `a` and `b` lie within `r` of each other, as `uzak` judges: the
// root taken only where the squared distance lies about the bound (the
// searches ask this of millions of ends).
bool yakin_mi(const Nokta& a, const Nokta& b, double r) {
    const double dx = a.x - b.x, dy = a.y - b.y, d2 = dx * dx + dy * dy, r2 = r * r;
    return d2 < r2 * (1 - 1e-9) || (!(d2 > r2 * (1 + 1e-9)) && std::hypot(dx, dy) <= r);
}
// Whether `a` and `b` lie more than `r` apart, as `uzak` judges (a NaN
// distance is no distance, as there).
bool uzak_mi(const Nokta& a, const Nokta& b, double r) {
    const double dx = a.x - b.x, dy = a.y - b.y, d2 = dx * dx + dy * dy, r2 = r * r;
    return d2 > r2 * (1 + 1e-9) || (!(d2 < r2 * (1 - 1e-9)) && std::hypot(dx, dy) > r);
}

// The distance of `p` from the edge `u`-`v`.
double kenara_uzak(const Nokta& p, const Nokta& u, const Nokta& v) {
    const double ex = v.x - u.x, ey = v.y - u.y, e2 = ex * ex + ey * ey;
    const double t = e2 > 0.0 ? std::clamp(((p.x - u.x) * ex + (p.y - u.y) * ey) / e2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (u.x + t * ex), p.y - (u.y + t * ey));
}

// Whether every point of the open line `a` (its corners, and points along
// its edges a tolerance apart) lies within `tol` of an edge of the open
// line `b` walked alongside it from `b`'s first point (the same way round
// when `ters` is false, else from its last): each point's edge is sought
// from the last one's on, over as much of `b` as the step along `a` and a
// few tolerances. Two lines that run alongside each other, a copy and what
// it repeats, are so judged at a cost that grows with their points however
// fine their chords are beside the tolerance (where every point lies
// within it of dozens of the other's edges); past `is` edges asked, none.
bool boyunca_yakin(const Nokta_listesi& a, const Nokta_listesi& b, bool ters, double tol, std::size_t& is) {
    const std::size_t na = a.size(), nb = b.size();
    if (na < 2 || nb < 2 || !(tol > 0.0)) return false;
    auto bn = [&](std::size_t k) -> const Nokta& { return ters ? b[nb - 1 - k] : b[k]; };
    std::size_t j = 0;  // the edge bn(j), bn(j + 1) of the last point
    Nokta onceki = a.front();
    auto icinde = [&](const Nokta& p) {
        const double adim = uzak(p, onceki);
        onceki = p;
        double en = kenara_uzak(p, bn(j), bn(j + 1));
        std::size_t k = j;
        double yol = 0.0;  // along b from the end of edge j
        for (std::size_t t = j + 1; t + 1 < nb && yol <= adim + 3 * tol; ++t) {
            if (is == 0) return false;
            --is;
            const double d = kenara_uzak(p, bn(t), bn(t + 1));
            if (d < en) en = d, k = t;
            yol += uzak(bn(t), bn(t + 1));
        }
        j = k;
        return en <= tol;
    };
    constexpr std::size_t KENAR_NOKTASI = 64;  // points along one edge at most
    for (std::size_t i = 0; i + 1 < na; ++i) {
        const Nokta &u = a[i], &v = a[i + 1];
        const double q = uzak(u, v) / tol;
        const std::size_t k = q < 1.0                                  ? 1
                              : q < static_cast<double>(KENAR_NOKTASI) ? static_cast<std::size_t>(std::ceil(q))
                                                                       : KENAR_NOKTASI;
        for (std::size_t r = 0; r < k; ++r) {
            const double f = static_cast<double>(r) / static_cast<double>(k);
            if (!icinde({u.x + (v.x - u.x) * f, u.y + (v.y - u.y) * f})) return false;
        }
    }
    return icinde(a.back());
}

struct Uc {
    std::array<std::int64_t, 2> hucre;
    Nokta p;
    std::size_t uc;  // 2 * item + (0: its first point, 1: its last)
};

struct Hucre {
    std::size_t bas, son;  // the cell's ends: uclar[bas, son)
};

bool ayni_hucre(const Uc& a, const Uc& b) { return a.hucre[0] == b.hucre[0] && a.hucre[1] == b.hucre[1]; }

// hucre_no(floor(v)), the floor taken by the integer cut where the
// coordinate is in range (the steps file millions of ends)
[[gnu::always_inline]] inline std::int64_t hucre_sirasi(double v) {
    if (!(v > -4.0e18 && v < 4.0e18)) return hucre_no(std::floor(v));
    const auto i = static_cast<std::int64_t>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
}

[[gnu::always_inline]] inline std::array<std::int64_t, 2> hucresi(const Nokta& p, double s) {
    return {hucre_sirasi(p.x / s), hucre_sirasi(p.y / s)};
}

// Room for `n` values left unset, each written before it is read: a list
// of millions of ends is not filled with zeros first (a pass as long as
// the search that fills it).
template <class T>
std::unique_ptr<T[]> yer_ac(std::size_t n) {
    static_assert(std::is_trivially_default_constructible_v<T>);
    return std::unique_ptr<T[]>(new T[n]);
}

// Ends filed in cells of side `s`, by cell and in a cell by item (as they
// come): counted into their cells, not sorted, so a cloud of dust with
// hundreds of thousands of ends costs a few passes.
void dosyala(std::vector<Uc>& uclar, double s, Hucre_tablosu<2, Hucre>& hucreler) {
    hucreler.ayir(uclar.size());  // no growth below: the cells' places hold
    const std::unique_ptr<Hucre*[]> hucresinde = yer_ac<Hucre*>(uclar.size());
    std::vector<Hucre*> sirayla;
    for (std::size_t k = 0; k < uclar.size(); ++k) {
        Uc& u = uclar[k];
        u.hucre = hucresi(u.p, s);
        Hucre& h = hucreler.ekle(u.hucre);
        if (h.son == 0) sirayla.push_back(&h);
        ++h.son;  // counted here, the cell's end below
        hucresinde[k] = &h;
    }
    std::size_t bas = 0;
    for (Hucre* h : sirayla) {
        const std::size_t kac = h->son;
        h->bas = h->son = bas;
        bas += kac;
    }
    std::vector<Uc> dosyali(uclar.size());
    for (std::size_t k = 0; k < uclar.size(); ++k) dosyali[hucresinde[k]->son++] = uclar[k];
    uclar = std::move(dosyali);
}

// Calls `f` with the place of each end filed (`dosyala`) in the cell of `p`
// (of side `s`) and the eight about it, the first `en_cok` of them in all,
// until `f` says true; true where it did.
template <class F>
bool cevredekiler(const Hucre_tablosu<2, Hucre>& hucreler, const Nokta& p, double s, std::size_t en_cok, F&& f) {
    const std::array<std::int64_t, 2> h = hucresi(p, s);
    std::size_t bakilan = 0;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            if (const Hucre* c = hucreler.bul({h[0] + dx, h[1] + dy}))
                for (std::size_t j = c->bas; j < c->son && bakilan < en_cok; ++j, ++bakilan)
                    if (f(j)) return true;
    return false;
}

// Stretches or runs walked, one after another in one list: the pieces of
// the k-th are parcalar[bas[k], bas[k + 1]).
struct Diziler {
    std::vector<std::pair<std::size_t, bool>> parcalar;
    std::vector<char> bosluktan;  // a gap before the piece
    std::vector<std::size_t> bas{0};
    std::vector<char> kapali, kapanis_bosluklu;
    std::vector<std::size_t> ilk;  // the earliest piece of each
    std::size_t size() const { return kapali.size(); }
};

class Kosu_arayici {
public:
    Kosu_arayici(const Oge_listesi& kes, const std::vector<char>& aday, double bosluk, double cift_tol)
        : kes_(kes), aday_(&aday), bosluk_(bosluk), cift_tol_(cift_tol), n_(kes.size()) {
        katilir_.assign(n_, 0);
        for (std::size_t i = 0; i < n_; ++i) {
            const Oge& o = *kes[i];
            if (o.pts.size() < 2) continue;
            if (!aday[i]) {
                if (!o.kapali) en_kisa_cizgi_ = std::min(en_kisa_cizgi_, o.uzunluk);
                continue;
            }
            const Nokta &a = o.pts.front(), &b = o.pts.back();
            katilir_[i] = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) > UZAKLIK_PAYI * UZAKLIK_PAYI;
            if (katilir_[i] && !o.kapali) en_uzun_kucuk_ = std::max(en_uzun_kucuk_, o.uzunluk);
        }
        sonuc_.asil.assign(n_, YOK);
    }

    Kucuk_parcalar bul() {
        if (!uclari_dosyala()) return std::move(sonuc_);
        noktadaki_uclari_bul();
        // A point of more ends than an end can list: copies drawn point for
        // point, however many, are set aside first and the ends filed again
        // without them.
        if (kalabalik_var_ && ozdes_parcalari_ayir()) {
            if (!uclari_dosyala()) return std::move(sonuc_);
            noktadaki_uclari_bul();
        }
        // Lines that joined the tiny pieces: the ends filed again with them.
        if (cizgi_kopyalarini_ayir()) {
            uclari_dosyala();
            noktadaki_uclari_bul();
        }
        ayni_parcalari_ayir();
        // Copies set aside where more than two ends met free those points:
        // the stretches are sought again until no more such copies are found
        // (a few times at most). Copies found by their free ends alone leave
        // the rest as it was, but for the free ends about them.
        constexpr int KOPYA_TURU = 4;
        Diziler diziler;
        bool guncel = false;  // whether `diziler` were walked as the pieces stand
        for (int tur = 0;; ++tur) {
            noktadaki_esleri_bul();
            serbest_uclarin_yakinlari();
            // Stretches of chords at most half the tolerance long drawn again
            // are set aside whole before any piece is judged on its own: a
            // copy moved within the tolerance lines a chord up with one of
            // the original's a chord or three along, here and there round a
            // ring, and such pieces tell nothing of the two lines.
            if (tur == 0 && kopya_dizileri_ayir(yuru(true), true).bulundu) {
                noktadaki_esleri_bul();
                serbest_uclarin_yakinlari();
            }
            if (tur == 0 && serbest_parca_kopyalari_ayir()) {
                noktadaki_esleri_bul();
                serbest_uclarin_yakinlari();
            }
            diziler = yuru(true);
            guncel = true;
            if (tur == KOPYA_TURU) break;
            const Kopyalar k = kopya_dizileri_ayir(diziler);
            guncel = !k.bulundu;
            if (!k.noktada) {
                if (k.bulundu) serbest_yakinlari_kopyasiz();
                break;
            }
        }
        const bool artik = kopya_artiklarini_ayir(diziler);
        if (acikliktaki_kopyalari_ayir(diziler) || artik) {
            guncel = false;
            serbest_yakinlari_kopyasiz();
        }
        // Where no copy was set aside since the walk and no gap bridged, the
        // runs are those stretches, less the pieces that meet none.
        const bool ayni = bosluklari_kopru(diziler) ? false : guncel;
        Diziler yeni;
        if (!ayni) yeni = yuru(false);
        const Diziler& kosular = ayni ? diziler : yeni;
        // each piece's run of two pieces or more
        std::vector<std::size_t> kosusu(n_, YOK);
        for (std::size_t k = 0; k < kosular.size(); ++k)
            if (kosular.bas[k + 1] - kosular.bas[k] >= 2)
                for (std::size_t r = kosular.bas[k]; r < kosular.bas[k + 1]; ++r) kosusu[kosular.parcalar[r].first] = k;
        for (std::size_t k = 0; k < kosular.size(); ++k) {
            if (ayni && kosular.bas[k + 1] - kosular.bas[k] == 1) continue;
            Kucuk_kosu kosu;
            kosu.parcalar.assign(kosular.parcalar.begin() + static_cast<long>(kosular.bas[k]),
                                 kosular.parcalar.begin() + static_cast<long>(kosular.bas[k + 1]));
            kosu.bosluktan.assign(kosular.bosluktan.begin() + static_cast<long>(kosular.bas[k]),
                                  kosular.bosluktan.begin() + static_cast<long>(kosular.bas[k + 1]));
            kosu.kapali = kosular.kapali[k];
            kosu.kapanis_bosluklu = kosular.kapanis_bosluklu[k];
            kosu.cizgide = !kosu.kapali && (baska_cizgide(yer_[giris_ucu(kosu.parcalar.front())], k, kosusu) ||
                                            baska_cizgide(yer_[cikis_ucu(kosu.parcalar.back())], k, kosusu));
            sonuc_.kosular.push_back(std::move(kosu));
        }
        return std::move(sonuc_);
    }

private:
    bool sayilir(std::size_t k) const { return sonuc_.asil[uclar_[k].uc / 2] == YOK; }
    const Nokta& nokta(std::size_t uc) const { return uc & 1 ? kes_[uc / 2]->pts.back() : kes_[uc / 2]->pts.front(); }

    // The ends of the pieces that can join (tiny, their ends apart), filed in
    // cells as wide as the coordinates' rounding: what lies at a point is in
    // its cell or one beside it. False where fewer than two pieces can join.
    bool uclari_dosyala() {
        double buyuk = 0.0;
        std::size_t katilan = 0;
        uclar_.clear();
        hucreler_ = {};
        for (std::size_t i = 0; i < n_; ++i)
            if (katilir_[i]) {
                ++katilan;
                for (const Nokta* p : {&kes_[i]->pts.front(), &kes_[i]->pts.back()})
                    buyuk = std::max(buyuk, std::max(std::abs(p->x), std::abs(p->y)));
            }
        if (katilan < 2) return false;
        pay_ = 1e-6 + 8 * std::numeric_limits<double>::epsilon() * buyuk;
        uclar_.reserve(2 * katilan);
        for (std::size_t i = 0; i < n_; ++i)
            if (katilir_[i]) {
                uclar_.push_back({{}, kes_[i]->pts.front(), 2 * i});
                uclar_.push_back({{}, kes_[i]->pts.back(), 2 * i + 1});
            }
        dosyala(uclar_, pay_, hucreler_);
        yer_.assign(2 * n_, YOK);
        for (std::size_t k = 0; k < uclar_.size(); ++k) yer_[uclar_[k].uc] = k;
        return true;
    }

    // Each end's ends of other pieces at its point, a few dozen at most (so
    // a piece drawn many times over still finds its copies): an end among
    // more, or in a cell of many, is crowded and meets none. Runs of whole
    // cells are looked at side by side, each listing its ends' ends on its
    // own, and the lists then follow each other in the ends' order.
    void noktadaki_uclari_bul() {
        const std::size_t m = uclar_.size();
        yakin_bas_.assign(m + 1, 0);
        kalabalik_.assign(m, 0);
        const std::vector<std::size_t> pay = hucre_paylari(uclar_);
        const std::size_t pay_sayisi = pay.size() - 1;
        if (pay_sayisi == 1) {
            yakinlar_.clear();
            kalabalik_var_ = noktadaki_uclar(0, m, yakinlar_);
        } else {
            std::vector<std::vector<std::uint32_t>> listeler(pay_sayisi);
            std::vector<char> kalabalik(pay_sayisi, 0);
            paralel_dongu::her_biri(
                pay_sayisi, [&](std::size_t c) { kalabalik[c] = noktadaki_uclar(pay[c], pay[c + 1], listeler[c]); },
                YAKIN_ISI * m);
            std::vector<std::size_t> bas(pay_sayisi + 1, 0);
            for (std::size_t c = 0; c < pay_sayisi; ++c) bas[c + 1] = bas[c] + listeler[c].size();
            yakinlar_.resize(bas.back());
            paralel_dongu::her_biri(
                pay_sayisi,
                [&](std::size_t c) {
                    const auto b = static_cast<std::uint32_t>(bas[c]);
                    for (std::size_t k = pay[c]; k < pay[c + 1]; ++k) yakin_bas_[k] += b;
                    std::copy(listeler[c].begin(), listeler[c].end(), yakinlar_.begin() + static_cast<long>(bas[c]));
                },
                m);
            kalabalik_var_ = std::find(kalabalik.begin(), kalabalik.end(), 1) != kalabalik.end();
        }
        yakin_bas_[m] = static_cast<std::uint32_t>(yakinlar_.size());
    }

    // About this many units of work an end for the searches about it.
    static constexpr std::size_t YAKIN_ISI = 16;

    // Ends filed by cell (`dosyala`) in runs of whole cells to be looked at
    // side by side: the bounds of the runs, each beginning at a cell's first
    // end (one run for few ends, or on one thread).
    std::vector<std::size_t> hucre_paylari(const std::vector<Uc>& uclar) const {
        const std::size_t m = uclar.size();
        const std::size_t esler = std::min(paralel_dongu::is_parcacigi_sayisi(), YAKIN_ISI * m / paralel_dongu::IS_PARCACIGI_BASINA);
        const std::size_t kac = esler < 2 ? 1 : 8 * esler;
        std::vector<std::size_t> pay{0};
        // (each end walked over once at most: a crowded cell of many ends
        // is one run's)
        for (std::size_t c = 1, b = 0; c < kac && b < m; ++c) {
            b = std::max(b, m * c / kac);
            while (b > 0 && b < m && ayni_hucre(uclar[b], uclar[b - 1])) ++b;
            if (b > pay.back() && b < m) pay.push_back(b);
        }
        pay.push_back(m);
        return pay;
    }

    // noktadaki_uclari_bul for the ends uclar_[b0, e0), whole cells: their
    // lists go on `yakinlar`, each end's beginning there in yakin_bas_. True
    // where any is crowded.
    bool noktadaki_uclar(std::size_t b0, std::size_t e0, std::vector<std::uint32_t>& yakinlar) {
        constexpr std::size_t YAKIN = 32, KALABALIK = 64;
        bool kalabalik_var = false;
        const Uc* const u0 = uclar_.data();
        std::uint32_t* const bas = yakin_bas_.data();
        char* const kalabalik = kalabalik_.data();
        const double r = pay_, r2 = r * r, alt = r2 * (1 - 1e-9), ust = r2 * (1 + 1e-9);
        for (std::size_t b = b0, e = b0; b < e0; b = e) {
            while (e < e0 && ayni_hucre(u0[e], u0[b])) ++e;
            if (e - b >= KALABALIK) {
                for (std::size_t k = b; k < e; ++k) {
                    bas[k] = static_cast<std::uint32_t>(yakinlar.size());
                    kalabalik[k] = 1;
                }
                kalabalik_var = true;
                continue;
            }
            // the nine cells about this one, asked once for all its ends (in
            // their order, the empty ones left out)
            std::array<std::pair<std::size_t, std::size_t>, 9> komsular;
            std::size_t komsu = 0;
            for (int t = 0; t < 9; ++t)
                if (const Hucre* h = hucreler_.bul({u0[b].hucre[0] + t / 3 - 1, u0[b].hucre[1] + t % 3 - 1}))
                    komsular[komsu++] = {h->bas, h->son};
            // a cell alone with all its ends at one point (copies drawn over
            // each other): every end there is at the point, none measured
            bool tek_nokta = komsu == 1;
            for (std::size_t k = b + 1; k < e && tek_nokta; ++k)
                tek_nokta = u0[k].p.x == u0[b].p.x && u0[k].p.y == u0[b].p.y;
            if (tek_nokta) {
                for (std::size_t k = b; k < e; ++k) {
                    bas[k] = static_cast<std::uint32_t>(yakinlar.size());
                    const std::size_t parca = u0[k].uc / 2;
                    std::size_t kac = 0;
                    for (std::size_t j = b; j < e && kac <= YAKIN; ++j)
                        if (u0[j].uc / 2 != parca && ++kac <= YAKIN) yakinlar.push_back(static_cast<std::uint32_t>(j));
                    kalabalik[k] = kac > YAKIN;
                    kalabalik_var = kalabalik_var || kac > YAKIN;
                }
                continue;
            }
            for (std::size_t k = b; k < e; ++k) {
                bas[k] = static_cast<std::uint32_t>(yakinlar.size());
                const Nokta p = u0[k].p;
                const std::size_t parca = u0[k].uc / 2;
                std::size_t kac = 0;
                for (std::size_t t = 0; t < komsu && kac <= YAKIN; ++t)
                    for (std::size_t j = komsular[t].first; j < komsular[t].second && kac <= YAKIN; ++j) {
                        const double dx = u0[j].p.x - p.x, dy = u0[j].p.y - p.y, d2 = dx * dx + dy * dy;
                        // as yakin_mi judges, the root only about the bound
                        if (u0[j].uc / 2 != parca && (d2 < alt || (!(d2 > ust) && std::hypot(dx, dy) <= r)))
                            if (++kac <= YAKIN) yakinlar.push_back(static_cast<std::uint32_t>(j));
                    }
                kalabalik[k] = kac > YAKIN;
                kalabalik_var = kalabalik_var || kac > YAKIN;
            }
        }
        return kalabalik_var;
    }

    // Pieces drawn again with the very same points (either way round), among
    // those with an end at a crowded point: each is a copy of the earliest
    // (of many pieces with the same ends and other points, a few are asked).
    // True where any was found.
    bool ozdes_parcalari_ayir() {
        constexpr std::size_t SORULAN = 16;
        std::vector<char> kalabalikta(n_, 0);
        std::size_t kac = 0;
        for (std::size_t k = 0; k < uclar_.size(); ++k) {
            const std::size_t i = uclar_[k].uc / 2;
            const Nokta &a = kes_[i]->pts.front(), &b = kes_[i]->pts.back();
            if (kalabalik_[k] && !kalabalikta[i] && std::isfinite(a.x + a.y + b.x + b.y)) {
                kalabalikta[i] = 1;
                ++kac;
            }
        }
        // Filed by their ends' points, the lower end first (as bits: -0 is 0),
        // not sorted: a hundred thousand copies of one speck cost a look-up each.
        auto uclari = [&](std::size_t i) {
            const Nokta &a = kes_[i]->pts.front(), &b = kes_[i]->pts.back();
            const bool ters = b.x < a.x || (b.x == a.x && b.y < a.y);
            const Nokta &p = ters ? b : a, &q = ters ? a : b;
            return std::array<std::int64_t, 4>{std::bit_cast<std::int64_t>(p.x + 0.0), std::bit_cast<std::int64_t>(p.y + 0.0),
                                               std::bit_cast<std::int64_t>(q.x + 0.0), std::bit_cast<std::int64_t>(q.y + 0.0)};
        };
        auto ozdes = [&](const Oge& a, const Oge& b) {
            if (a.kapali != b.kapali || a.pts.size() != b.pts.size()) return false;
            return std::equal(a.pts.begin(), a.pts.end(), b.pts.begin(),
                              [](const Nokta& p, const Nokta& q) { return p.x == q.x && p.y == q.y; }) ||
                   std::equal(a.pts.begin(), a.pts.end(), b.pts.rbegin(),
                              [](const Nokta& p, const Nokta& q) { return p.x == q.x && p.y == q.y; });
        };
        // each set of ends' number (plus one), and the first few pieces drawn
        // once with those ends, in the order drawn: the ones a piece asks
        Hucre_tablosu<4, std::uint32_t> takimlar;
        takimlar.ayir(kac);
        std::vector<std::vector<std::size_t>> asillar;
        bool bulundu = false;
        for (std::size_t i = 0; i < n_; ++i) {
            if (!kalabalikta[i]) continue;
            std::uint32_t& t = takimlar.ekle(uclari(i));
            if (t == 0) {
                asillar.emplace_back();
                t = static_cast<std::uint32_t>(asillar.size());
            }
            std::vector<std::size_t>& onceki = asillar[t - 1];
            const auto asli = std::find_if(onceki.begin(), onceki.end(), [&](std::size_t m) { return ozdes(*kes_[m], *kes_[i]); });
            if (asli != onceki.end()) {
                sonuc_.asil[i] = *asli;
                katilir_[i] = 0;  // filed no more
                bulundu = true;
            } else if (onceki.size() < SORULAN) {
                onceki.push_back(i);
            }
        }
        return bulundu;
    }

    // The tolerance copies are judged by: the duplicate tolerance, not below
    // 0.1 µm (a coordinate written to 4 decimals), less a nanometre.
    double kopya_tol() const { return (cift_tol_ > 1e-4 ? cift_tol_ : 1e-4) - UZAKLIK_PAYI; }  // NaN too

    // Whether the open piece `o` repeats the open line `a`: its ends within
    // the copy tolerance of `a`'s either way round, and nearer them than
    // half the shorter of the two is long (a chord turning back on a shorter
    // one is no copy of it), its length within the tolerance too, the two
    // running alongside each other and their points within the base
    // tolerance of each other (as the duplicate step judges a copy).
    bool parca_kopyasi(const Oge& o, const Oge& a) const {
        const double tol = std::min(kopya_tol(), std::min(o.uzunluk, a.uzunluk) / 2);
        auto yakin = [&](const Nokta& p, const Nokta& q) { return std::abs(p.x - q.x) <= tol && std::abs(p.y - q.y) <= tol; };
        const Nokta &o1 = o.pts.front(), &o2 = o.pts.back(), &a1 = a.pts.front(), &a2 = a.pts.back();
        if (!((yakin(o1, a1) && yakin(o2, a2)) || (yakin(o1, a2) && yakin(o2, a1)))) return false;
        if (!(std::abs(o.uzunluk - a.uzunluk) <= tol) || !yan_yana(o, a)) return false;
        return (o.pts.size() == 2 && a.pts.size() == 2) || ayni_cizgi(a, o);
    }

    // Tiny pieces that repeat an open line that is not tiny, set aside as
    // its copies: where rounding carries a chord across the threshold, the
    // chord tiny in one copy is the other copy's line drawn again. Only
    // lines as short as a tiny piece and the tolerance are looked at, filed
    // by their ends in cells of the tolerance, the first few about a piece.
    // A tiny piece that hands on to another tiny piece is set aside by no
    // line: the line it repeats joins the tiny pieces instead (and is never
    // removed as one), so both copies make the same stretches and the later
    // is set aside as a stretch drawn again. True where any line joined.
    bool cizgi_kopyalarini_ayir() {
        const double tol = kopya_tol();
        if (!(tol > 0.0)) return false;
        // the shortest line longer than the longest tiny piece by more than
        // the tolerance: no line is looked at
        const double en_uzun = en_uzun_kucuk_;
        if (!(en_kisa_cizgi_ <= en_uzun + tol)) return false;
        std::vector<std::pair<std::array<std::int64_t, 2>, std::size_t>> uclar;  // a line end's cell, the end
        for (std::size_t i = 0; i < n_; ++i)
            if (cizgi_mi(i) && kes_[i]->pts.size() >= 2 && kes_[i]->uzunluk <= en_uzun + tol) {
                uclar.push_back({hucresi(kes_[i]->pts.front(), tol), 2 * i});
                uclar.push_back({hucresi(kes_[i]->pts.back(), tol), 2 * i + 1});
            }
        if (uclar.empty()) return false;
        std::sort(uclar.begin(), uclar.end());
        std::vector<std::size_t> katilan;  // lines that join the tiny pieces
        for (std::size_t i = 0; i < n_; ++i) {
            if (!katilir_[i] || sonuc_.asil[i] != YOK || kes_[i]->kapali) continue;
            const std::array<std::int64_t, 2> h = hucresi(kes_[i]->pts.front(), tol);
            std::size_t bulunan = YOK, bakilan = 0;
            for (std::int64_t dx = -1; dx <= 1 && bulunan == YOK; ++dx)
                for (std::int64_t dy = -1; dy <= 1 && bulunan == YOK; ++dy) {
                    const std::array<std::int64_t, 2> c{h[0] + dx, h[1] + dy};
                    auto it = std::lower_bound(uclar.begin(), uclar.end(), std::pair{c, std::size_t{0}});
                    for (; it != uclar.end() && it->first == c && bakilan < 64; ++it, ++bakilan) {
                        const std::size_t j = it->second / 2;
                        if (parca_kopyasi(*kes_[i], *kes_[j]) && (bulunan == YOK || j < bulunan)) bulunan = j;
                    }
                }
            if (bulunan == YOK) continue;
            if (kucuge_varir(i))
                katilan.push_back(bulunan);
            else
                sonuc_.asil[i] = bulunan;
        }
        if (katilan.empty()) return false;
        katilanlarla_ = *aday_;
        for (const std::size_t j : katilan) katilir_[j] = katilanlarla_[j] = 1;
        aday_ = &katilanlarla_;
        return true;
    }

    // Whether an end of the tiny piece `i` lies at an end of another tiny
    // piece drawn once (it hands on to it).
    bool kucuge_varir(std::size_t i) const {
        for (const std::size_t uc : {2 * i, 2 * i + 1}) {
            const std::size_t k = yer_[uc];
            for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j)
                if (sayilir(yakinlar_[j])) return true;
        }
        return false;
    }

    // Pieces drawn again point for point: a piece whose first end lies at an
    // end of an earlier piece drawn once, its last end at that one's other
    // end, its points alike, is a copy of the earliest such.
    void ayni_parcalari_ayir() {
        if (yakinlar_.empty()) return;
        for (std::size_t i = 0; i < n_; ++i) {
            if (!katilir_[i] || sonuc_.asil[i] != YOK) continue;
            const Oge& o = *kes_[i];
            const std::size_t k = yer_[2 * i];
            for (std::uint32_t m = yakin_bas_[k]; m < yakin_bas_[k + 1]; ++m) {
                const Uc& v = uclar_[yakinlar_[m]];
                const std::size_t j = v.uc / 2;
                if (j >= i || sonuc_.asil[j] != YOK || (sonuc_.asil[i] != YOK && sonuc_.asil[i] < j)) continue;
                const Oge& a = *kes_[j];
                if (uzak_mi(o.pts.back(), nokta(v.uc ^ 1), pay_) || a.kapali != o.kapali ||
                    std::abs(a.uzunluk - o.uzunluk) > pay_ * static_cast<double>(o.pts.size() + a.pts.size()))
                    continue;
                if ((o.pts.size() == 2 && a.pts.size() == 2) || ayni_cizgi(a, o)) sonuc_.asil[i] = j;
            }
        }
    }

    // Of the pieces not set aside as copies: the one end at each end's point
    // (`tek`, YOK for none or more, an open line's end that is not tiny
    // counted among them), whether there is none (`serbest`) or more than
    // one (`cok`); two ends each the other's one meet.
    void noktadaki_esleri_bul() {
        const std::size_t m = uclar_.size();
        const double tol = kopya_tol();
        for (int tur = 0;; ++tur) {
            tek_.assign(m, YOK);
            serbest_.assign(m, 0);
            cok_.assign(m, 0);
            noktadaki_uclari_say();
            es_.assign(2 * n_, YOK);
            es_bosluklu_.assign(2 * n_, 0);
            std::vector<std::pair<std::size_t, std::size_t>> kopyalar;
            for (std::size_t k = 0; k < m; ++k) {
                const std::size_t t = tek_[k];
                if (t == YOK || tek_[t] != k) continue;
                if (tur == 0 && t > k) bir_noktadaki_kopyasi(k, t, tol, kopyalar);
                es_[uclar_[k].uc] = uclar_[t].uc;
            }
            if (kopyalar.empty()) break;
            for (const auto& [i, j] : kopyalar) kopyayi_yay(i, j);
        }
    }

    // Whether of the two open pieces whose ends `k` and `t` meet alone at
    // one point, no open line's end there, the later repeats the earlier
    // (`parca_kopyasi`: a copy written to fewer decimals that meets its
    // original at one point, where the two would else hand on to each
    // other): it is set aside as a copy, and listed in `kopyalar` as (the
    // copy, the original) for the pieces it hands on to (`kopyayi_yay`).
    void bir_noktadaki_kopyasi(std::size_t k, std::size_t t, double tol,
                               std::vector<std::pair<std::size_t, std::size_t>>& kopyalar) {
        // the other ends, as filed
        const Nokta &p = uclar_[yer_[uclar_[k].uc ^ 1]].p, &q = uclar_[yer_[uclar_[t].uc ^ 1]].p;
        if (!(std::abs(p.x - q.x) <= tol && std::abs(p.y - q.y) <= tol)) return;
        const std::size_t a = uclar_[k].uc / 2, b = uclar_[t].uc / 2;
        const std::size_t i = std::max(a, b), j = std::min(a, b);
        if (sonuc_.asil[i] != YOK || sonuc_.asil[j] != YOK || kes_[i]->kapali || kes_[j]->kapali ||
            !parca_kopyasi(*kes_[i], *kes_[j]))
            return;
        sonuc_.asil[i] = j;
        kopyalar.emplace_back(i, j);
    }

    // Tiny pieces drawn again within the copy tolerance (`parca_kopyasi`)
    // of an earlier one and parted otherwise, an end of one free (another
    // free end within the gap, no dust about) where the other's end beside
    // it hands on at a shared point, or each on its own between free ends
    // (no stretch about it to be found as a copy): set aside before any gap is bridged, so
    // the free ends of a copy written to fewer decimals (its joints rounded
    // shut or open where the original's are not) neither stand beside the
    // original's joints nor take them, and the original and the copy each
    // make their own line. Copies parted alike make the same stretches and
    // are found as stretches drawn again. The shared ends are filed in
    // cells of the tolerance, the first few about each free end looked at.
    // True where any was set aside.
    bool serbest_parca_kopyalari_ayir() {
        const double tol = kopya_tol();
        if (!(tol > 0.0) || serbest_hucreler_.size() == 0) return false;
        auto acik_sayilir = [&](std::size_t k) {
            const std::size_t i = uclar_[k].uc / 2;
            return katilir_[i] && sonuc_.asil[i] == YOK && !kes_[i]->kapali;
        };
        auto tek_basina = [&](std::size_t i) { return serbest_[yer_[2 * i]] && serbest_[yer_[2 * i + 1]]; };
        std::vector<Uc> ortak;  // the shared ends
        for (std::size_t k = 0; k < uclar_.size(); ++k)
            if (acik_sayilir(k) && !serbest_[k] && !kalabalik_[k]) ortak.push_back(uclar_[k]);
        Hucre_tablosu<2, Hucre> hucreler;
        if (!ortak.empty()) dosyala(ortak, tol, hucreler);
        // each pair (the later, the earlier) whose later repeats the earlier
        std::vector<std::pair<std::size_t, std::size_t>> ciftler;
        for (std::size_t k = 0; k < uclar_.size(); ++k) {
            if (serbest_kac_[k] == 0 || serbest_kac_[k] > 4 || !acik_sayilir(k)) continue;
            const std::size_t i = uclar_[k].uc / 2;
            // a piece on its own between free ends, and another such about it
            if (uclar_[k].uc == 2 * i && tek_basina(i)) {
                auto bak = [&](std::uint32_t j) {
                    const std::size_t o = uclar_[j].uc / 2, son = std::max(i, o), once = std::min(i, o);
                    if (acik_sayilir(j) && tek_basina(o) && parca_kopyasi(*kes_[son], *kes_[once]))
                        ciftler.emplace_back(son, once);
                    return true;
                };
                // up to three are known, more are sought
                if (serbest_kac_[k] <= 3)
                    for (int j = 0; j < serbest_kac_[k]; ++j) bak(yakin_serbestler_[k][static_cast<std::size_t>(j)]);
                else
                    serbest_yakinlar(k, bak);
            }
            if (ortak.empty()) continue;
            cevredekiler(hucreler, uclar_[k].p, tol, 64, [&](std::size_t j) {
                const std::size_t o = ortak[j].uc / 2;
                const std::size_t son = std::max(i, o), once = std::min(i, o);
                if (o != i && ayri_parcalanir(son, once) && parca_kopyasi(*kes_[son], *kes_[once]))
                    ciftler.emplace_back(son, once);
                return false;
            });
        }
        if (ciftler.empty()) return false;
        std::sort(ciftler.begin(), ciftler.end());
        for (const auto& [son, once] : ciftler)
            if (sonuc_.asil[son] == YOK && sonuc_.asil[once] == YOK) {
                sonuc_.asil[son] = once;
                kopyayi_yay(son, once);
            }
        return true;
    }

    // The piece `a` set aside as a copy of `b`: the pieces that hand on to
    // it are set aside too where each repeats the piece beside it on `b`'s
    // line (the one that hands on to `b` there, at a shared point or over
    // the gap to a free end about it), the later of the two as the
    // earlier's copy, and so on along both lines, so that a line and its
    // copy do not each keep a part of the line they draw. A point where the
    // two lines touch (the copy's rounding met the original's vertex) is
    // passed where one other end of `a`'s line lies there; a chord both
    // lines draw (the copy's rounding drew the original's chord) is walked
    // over, the two parted again where two pieces at its far end repeat
    // each other. Each step sets a piece aside or walks on over a shared
    // one, a number of steps bounded by the pieces.
    void kopyayi_yay(std::size_t a, std::size_t b) {
        int ters = -1;  // whether b runs the other way, asked once needed
        for (std::size_t s = 0; s < 2; ++s) {
            std::size_t ua = 2 * a + s;
            if (es_[ua] == YOK && !cok_[yer_[ua]]) continue;  // a free end: nothing hands on
            if (ters < 0) {
                const Oge &p = *kes_[a], &q = *kes_[b];
                ters = uzak(p.pts.front(), q.pts.back()) + uzak(p.pts.back(), q.pts.front()) <
                       uzak(p.pts.front(), q.pts.front()) + uzak(p.pts.back(), q.pts.back());
            }
            std::size_t ub = 2 * b + (ters ? 1 - s : s);
            for (std::size_t adim = 0; adim <= n_; ++adim) {
                // the two lines' pieces here, a copy and what it repeats
                const std::size_t ak = ua / 2, bk = ub / 2;
                if (ua == ub) {
                    // one piece of both lines (the copy's rounding drew the
                    // original's chord): the pieces at its end, one that goes
                    // on with both, or two that repeat each other where the
                    // lines part again
                    std::array<std::size_t, 3> ad{};
                    std::size_t kac = 0;
                    auto ekle = [&](std::size_t v) {
                        if (v / 2 == ak) return true;
                        for (std::size_t i = 0; i < kac; ++i)
                            if (ad[i] / 2 == v / 2) return true;
                        if (kac < ad.size()) ad[kac] = v;
                        ++kac;
                        return kac <= ad.size();
                    };
                    const std::size_t k = yer_[ua];
                    for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j)
                        if (sayilir(yakinlar_[j])) ekle(uclar_[yakinlar_[j]].uc);
                    serbest_uclar_yaninda(uclar_[k].p, [&](std::size_t j) {
                        return !yakin_mi(uclar_[j].p, uclar_[k].p, KACIRMA + pay_) || ekle(uclar_[j].uc);
                    });
                    if (kac == 1) {  // (each of them counted, none set aside)
                        ua = ub = ad[0] ^ 1;
                        continue;
                    }
                    if (kac != 2) break;
                    const std::size_t x = ad[0] / 2, y = ad[1] / 2, son = std::max(x, y), once = std::min(x, y);
                    if (kes_[x]->kapali || kes_[y]->kapali || !katilir_[x] || !katilir_[y] ||
                        !parca_kopyasi(*kes_[son], *kes_[once]))
                        break;
                    sonuc_.asil[son] = once;
                    ua = ad[0] ^ 1;
                    ub = ad[1] ^ 1;
                    continue;
                }
                std::size_t va = es_[ua];
                if (va == YOK && cok_[yer_[ua]]) {
                    // the one counted end there of another piece than b's line's
                    const std::size_t k = yer_[ua];
                    std::size_t kac = 0;
                    for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j) {
                        const std::size_t v = uclar_[yakinlar_[j]].uc;
                        if (sayilir(yakinlar_[j]) && v / 2 != bk) {
                            va = v;
                            ++kac;
                        }
                    }
                    if (kac != 1) break;
                }
                if (va == YOK || va / 2 == bk || sonuc_.asil[va / 2] != YOK) break;
                const std::size_t a2 = va / 2;
                std::size_t vb = YOK;
                bool ortak = false;  // b's line goes on into a2 too
                auto dene = [&](std::size_t v) {
                    const std::size_t b2 = v / 2, son = std::max(a2, b2), once = std::min(a2, b2);
                    ortak = ortak || (b2 == a2 && v == va);
                    if (b2 == a2 || b2 == ak || b2 == bk || sonuc_.asil[b2] != YOK || kes_[b2]->kapali || !katilir_[b2] ||
                        !parca_kopyasi(*kes_[son], *kes_[once]))
                        return true;
                    vb = v;
                    return false;
                };
                if (es_[ub] != YOK) {
                    dene(es_[ub]);
                } else {
                    const std::size_t k = yer_[ub];
                    for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1] && vb == YOK; ++j)
                        if (sayilir(yakinlar_[j])) dene(uclar_[yakinlar_[j]].uc);
                    if (vb == YOK) serbest_uclar_yaninda(uclar_[k].p, [&](std::size_t j) { return dene(uclar_[j].uc); });
                }
                if (vb == YOK && ortak) {
                    ua = ub = va ^ 1;
                    continue;
                }
                if (vb == YOK) break;
                const std::size_t b2 = vb / 2;
                sonuc_.asil[std::max(a2, b2)] = std::min(a2, b2);
                ua = va ^ 1;
                ub = vb ^ 1;
            }
        }
    }

    // Calls `f` with each counted free end within the gap of `p` (as filed
    // by the last `serbest_uclarin_yakinlari`) while `f` asks for more;
    // none where a cell about it is crowded (dust).
    template <class F>
    void serbest_uclar_yaninda(const Nokta& p, F&& f) const {
        if (serbest_hucreler_.size() == 0) return;
        const std::array<std::int64_t, 2> h = hucresi(p, bosluk_);
        std::array<std::pair<std::uint32_t, std::uint32_t>, 9> araliklar;
        std::size_t kac = 0;
        for (int t = 0; t < 9; ++t)
            if (const std::uint32_t* c = serbest_hucreler_.bul({h[0] + t / 3 - 1, h[1] + t % 3 - 1})) {
                if (serbest_bas_[*c] - serbest_bas_[*c - 1] > KALABALIK_BOSLUK) return;
                araliklar[kac++] = {serbest_bas_[*c - 1], serbest_bas_[*c]};
            }
        for (std::size_t t = 0; t < kac; ++t)
            for (std::uint32_t j = araliklar[t].first; j < araliklar[t].second; ++j) {
                const std::size_t v = serbest_sira_[j];
                if (serbest_[v] && sayilir(v) && yakin_mi(uclar_[v].p, p, bosluk_) && !f(v)) return;
            }
    }

    // Whether the ends of pieces `a` and `b` that lie beside each other (the
    // nearer way round) are not both free or both shared.
    bool ayri_parcalanir(std::size_t a, std::size_t b) const {
        const Oge &p = *kes_[a], &q = *kes_[b];
        const bool ters = uzak(p.pts.front(), q.pts.back()) + uzak(p.pts.back(), q.pts.front()) <
                          uzak(p.pts.front(), q.pts.front()) + uzak(p.pts.back(), q.pts.back());
        auto serbest = [&](std::size_t uc) { return serbest_[yer_[uc]] != 0; };
        return serbest(2 * a) != serbest(2 * b + (ters ? 1 : 0)) || serbest(2 * a + 1) != serbest(2 * b + (ters ? 0 : 1));
    }

    // Each end's one counted end at its point, whether none or more.
    void noktadaki_uclari_say() {
        const std::size_t m = uclar_.size();
        for (std::size_t k = 0; k < m; ++k) {
            if (kalabalik_[k] || !sayilir(k)) continue;
            std::size_t bulunan = YOK, kac = 0;
            for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j)
                if (sayilir(yakinlar_[j])) {
                    bulunan = yakinlar_[j];
                    ++kac;
                }
            // the end of a line that is not tiny there is a third end too
            if (kac == 1 && cizgi_ucu_noktada(k)) kac = 2;
            if (kac == 1) tek_[k] = bulunan;
            serbest_[k] = kac == 0;
            cok_[k] = kac > 1;
        }
    }

    // The free ends, filed again by counting into cells of the gap (a cell's
    // order is of no matter here, and a cloud of dust has hundreds of
    // thousands of free ends): each learns the free ends of other pieces
    // within the gap, up to three (`yakin_serbestler`), where its cell and
    // those about it are not crowded; `serbest_kac` is how many (0 to 3),
    // 4 for more, 5 for a crowded cell about it (dust: no copies, no gaps).
    void serbest_uclarin_yakinlari() {
        const std::size_t m = uclar_.size();
        serbest_kac_.assign(m, 0);
        yakin_serbestler_ = yer_ac<std::array<std::uint32_t, 3>>(m);  // read only up to serbest_kac_
        serbest_hucreler_ = {};
        if (!(bosluk_ > pay_)) return;
        const auto serbest_say = static_cast<std::size_t>(std::count(serbest_.begin(), serbest_.end(), 1));
        if (serbest_say < 2) return;
        serbest_hucreler_.ayir(serbest_say);
        // (each of these asked only of a free end)
        serbest_hucresi_ = yer_ac<std::array<std::int64_t, 2>>(m);
        serbest_numara_ = yer_ac<std::uint32_t>(m);
        std::vector<std::uint32_t> say;
        for (std::size_t k = 0; k < m; ++k)
            if (serbest_[k]) {
                serbest_hucresi_[k] = hucresi(uclar_[k].p, bosluk_);
                std::uint32_t& c = serbest_hucreler_.ekle(serbest_hucresi_[k]);
                if (c == 0) {
                    say.push_back(0);
                    c = static_cast<std::uint32_t>(say.size());
                }
                ++say[c - 1];
                serbest_numara_[k] = c;
            }
        serbest_bas_.assign(say.size() + 1, 0);
        for (std::size_t c = 0; c < say.size(); ++c) serbest_bas_[c + 1] = serbest_bas_[c] + say[c];
        serbest_sira_.assign(serbest_say, 0);
        std::vector<std::uint32_t> dolan(serbest_bas_.begin(), serbest_bas_.end() - 1);
        for (std::size_t k = 0; k < m; ++k)
            if (serbest_[k]) serbest_sira_[dolan[serbest_numara_[k] - 1]++] = static_cast<std::uint32_t>(k);
        // (set for every free end below; the others are told none where the
        // gaps are bridged, before any is asked)
        en_yakin_serbest_ = yer_ac<std::size_t>(m);
        // cell by cell, the cells about each asked once for all its ends (as
        // `serbest_yakinlar` and `en_yakini_tut` would for each, the cells
        // up to the first crowded one looked at, the squared distance of the
        // test kept for the nearest); runs of cells side by side, each end's
        // answer its own
        const std::size_t hucre_sayisi = say.size();
        const std::size_t kac = std::min(hucre_sayisi, 8 * paralel_dongu::is_parcacigi_sayisi());
        paralel_dongu::her_biri(
            kac, [&](std::size_t r) { serbest_yakinlari_bul(hucre_sayisi * r / kac, hucre_sayisi * (r + 1) / kac); },
            YAKIN_ISI * serbest_say);
    }

    // serbest_uclarin_yakinlari for the free ends of the cells [c0, c1).
    void serbest_yakinlari_bul(std::size_t c0, std::size_t c1) {
        const Uc* const u0 = uclar_.data();
        const double r = bosluk_, r2 = r * r, alt = r2 * (1 - 1e-9), ust = r2 * (1 + 1e-9);
        for (std::size_t c = c0; c < c1; ++c) {
            const std::array<std::uint32_t, 9> komsular = serbest_komsu_hucreler(serbest_sira_[serbest_bas_[c]]);
            std::array<std::pair<std::uint32_t, std::uint32_t>, 9> araliklar;
            std::size_t kac_hucre = 0;
            bool kalabalik = false;
            for (const std::uint32_t h : komsular) {
                if (h == 0) continue;
                const std::uint32_t b = serbest_bas_[h - 1], e = serbest_bas_[h];
                if (e - b > KALABALIK_BOSLUK) {
                    kalabalik = true;
                    break;
                }
                araliklar[kac_hucre++] = {b, e};
            }
            for (std::uint32_t i = serbest_bas_[c]; i < serbest_bas_[c + 1]; ++i) {
                const std::size_t k = serbest_sira_[i];
                const Nokta p = u0[k].p;
                const std::size_t parca = u0[k].uc / 2;
                std::size_t kac = 0, en = YOK;
                double en_kare = 0.0;
                for (std::size_t t = 0; t < kac_hucre; ++t)
                    for (std::uint32_t q = araliklar[t].first; q < araliklar[t].second; ++q) {
                        const std::uint32_t j = serbest_sira_[q];
                        const double dx = u0[j].p.x - p.x, dy = u0[j].p.y - p.y, d2 = dx * dx + dy * dy;
                        if (u0[j].uc / 2 == parca || !(d2 < alt || (!(d2 > ust) && std::hypot(dx, dy) <= r))) continue;
                        if (kac < 3) yakin_serbestler_[k][kac] = j;
                        kac = std::min<std::size_t>(kac + 1, 4);
                        if (en == YOK || d2 < en_kare || (d2 == en_kare && j < en)) {
                            en = j;
                            en_kare = d2;
                        }
                    }
                en_yakin_serbest_[k] = en;
                serbest_kac_[k] = static_cast<char>(kalabalik ? 5 : kac);
            }
        }
    }

    static constexpr std::size_t KALABALIK_BOSLUK = 8;
    // a converter's chords miss each other by this much at most (a copy
    // written to 4 decimals by a little more than they were drawn)
    static constexpr double KACIRMA = 0.002;

    // The free end `j` kept as the nearest of `k` where it is nearer than
    // the one kept (of two as near, the earlier filed).
    void en_yakini_tut(std::size_t k, std::size_t j) {
        std::size_t& e = en_yakin_serbest_[k];
        auto kare = [&](std::size_t v) {
            const Nokta &a = uclar_[v].p, &b = uclar_[k].p;
            return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);  // no root for each of many ends
        };
        if (e == YOK || kare(j) < kare(e) || (kare(j) == kare(e) && j < e)) e = j;
    }

    // Calls `f` with each free end of another piece within the gap of the
    // free end `k` while `f` asks for more. False where a cell about `k`
    // holds more free ends than a line's joint has about it (dust).
    template <class F>
    bool serbest_yakinlar(std::size_t k, F&& f) const {
        return serbest_yakinlar(k, serbest_komsu_hucreler(k), f);
    }
    // The numbers of the free end `k`'s cell and of the eight about it (0
    // where a cell holds none): the cell itself first (in a crowded one
    // nothing more is asked), then the others.
    std::array<std::uint32_t, 9> serbest_komsu_hucreler(std::size_t k) const {
        std::array<std::uint32_t, 9> c{};
        c[0] = serbest_numara_[k];
        const std::array<std::int64_t, 2>& h0 = serbest_hucresi_[k];
        for (int t = 1; t < 9; ++t) {
            const int q = t <= 4 ? t - 1 : t;
            const std::uint32_t* b = serbest_hucreler_.bul({h0[0] + q / 3 - 1, h0[1] + q % 3 - 1});
            c[static_cast<std::size_t>(t)] = b ? *b : 0;
        }
        return c;
    }
    template <class F>
    bool serbest_yakinlar(std::size_t k, const std::array<std::uint32_t, 9>& komsular, F&& f) const {
        bool daha = true;
        const Uc& u = uclar_[k];
        for (const std::uint32_t c : komsular) {
            if (c == 0) continue;
            const std::uint32_t b = serbest_bas_[c - 1], e = serbest_bas_[c];
            if (e - b > KALABALIK_BOSLUK) return false;
            for (std::uint32_t j = b; j < e && daha; ++j) {
                const Uc& v = uclar_[serbest_sira_[j]];
                if (v.uc / 2 != u.uc / 2 && yakin_mi(v.p, u.p, bosluk_)) daha = f(serbest_sira_[j]);
            }
        }
        return true;
    }

    // The free ends about copies set aside, counted again without them.
    void serbest_yakinlari_kopyasiz() {
        for (std::size_t k = 0; k < uclar_.size(); ++k) {
            if (serbest_kac_[k] == 0 || serbest_kac_[k] > 3) continue;
            std::size_t kac = 0;
            for (std::size_t j = 0; j < static_cast<std::size_t>(serbest_kac_[k]); ++j)
                if (sayilir(yakin_serbestler_[k][j])) yakin_serbestler_[k][kac++] = yakin_serbestler_[k][j];
            serbest_kac_[k] = static_cast<char>(kac);
        }
    }

    // The runs the partners `es_` make, each piece once, in the order of
    // their earliest pieces; with `tekler` a piece that meets none is one
    // of its own.
    Diziler yuru(bool tekler) const {
        Diziler d;
        std::vector<char> gorulen(n_, 0);
        for (std::size_t i = 0; i < n_; ++i) {
            if (gorulen[i] || !katilir_[i] || sonuc_.asil[i] != YOK) continue;
            if (!tekler && es_[2 * i] == YOK && es_[2 * i + 1] == YOK) continue;
            // Back from i's first point to the run's start (i itself on a loop).
            bool kapali = false;
            std::size_t giris = 2 * i;
            for (std::size_t u = 2 * i, adim = 0; es_[u] != YOK && adim <= n_; ++adim) {
                const std::size_t v = es_[u];
                if (v / 2 == i) {
                    kapali = true;
                    giris = 2 * i;
                    break;
                }
                giris = u = v ^ 1;
            }
            bool kapanis = false;
            for (std::size_t u = giris, onceki = YOK;;) {
                const std::size_t oge = u / 2;
                d.parcalar.emplace_back(oge, (u & 1) != 0);
                d.bosluktan.push_back(onceki != YOK && es_bosluklu_[onceki]);
                gorulen[oge] = 1;
                const std::size_t v = es_[u ^ 1];
                if (v == YOK || gorulen[v / 2]) {
                    kapanis = kapali && es_bosluklu_[u ^ 1];
                    break;
                }
                onceki = u ^ 1;
                u = v;
            }
            d.bas.push_back(d.parcalar.size());
            d.kapali.push_back(kapali);
            d.kapanis_bosluklu.push_back(kapanis);
            d.ilk.push_back(i);
        }
        return d;
    }

    // Each stretch's length: its pieces' lengths summed.
    std::vector<double> boylari(const Diziler& d) const {
        std::vector<double> boy(d.size(), 0.0);
        for (std::size_t s = 0; s < d.size(); ++s)
            for (std::size_t r = d.bas[s]; r < d.bas[s + 1]; ++r) boy[s] += kes_[d.parcalar[r].first]->uzunluk;
        return boy;
    }

    // The end a run's piece is entered at, and left at.
    static std::size_t giris_ucu(const std::pair<std::size_t, bool>& p) { return 2 * p.first + (p.second ? 1 : 0); }
    static std::size_t cikis_ucu(const std::pair<std::size_t, bool>& p) { return 2 * p.first + (p.second ? 0 : 1); }

    // Stretches drawn again, set aside as copies: an open stretch ending
    // where more than two ends meet, or at a free end with other free ends
    // within the gap, is a copy of an earlier stretch ending there too that
    // lies within the duplicate tolerance of it alongside it (`kopyasi`).
    // Its pieces are copies of that one's earliest. `noktada`: a copy ended
    // where more than two ends met. With `ince`, only stretches of two pieces
    // or more whose chords are at most half the copy tolerance long on
    // average are judged, each only against such a one.
    struct Kopyalar {
        bool bulundu = false, noktada = false;
    };
    Kopyalar kopya_dizileri_ayir(const Diziler& d, bool ince = false) {
        Kopyalar sonuc;
        std::vector<double> boy;
        if (ince) boy = boylari(d);
        const double tol = kopya_tol();
        auto ince_mi = [&](std::size_t s) {
            const std::size_t kac = d.bas[s + 1] - d.bas[s];
            return !ince || (kac >= 2 && 2 * boy[s] <= tol * static_cast<double>(kac));
        };
        std::vector<std::size_t> dizisi(n_, YOK);
        for (std::size_t s = 0; s < d.size(); ++s)
            for (std::size_t r = d.bas[s]; r < d.bas[s + 1]; ++r) dizisi[d.parcalar[r].first] = s;
        std::vector<char> kopya(d.size(), 0);
        std::vector<OgeRef> cizgiler(d.size());
        std::vector<std::size_t> adaylar;
        for (std::size_t s = 0; s < d.size(); ++s) {
            if (d.kapali[s] || !ince_mi(s)) continue;
            adaylar.clear();
            bool noktada = false;
            for (const std::size_t uc : {giris_ucu(d.parcalar[d.bas[s]]), cikis_ucu(d.parcalar[d.bas[s + 1] - 1])}) {
                const std::size_t k = yer_[uc];
                if (cok_[k]) {
                    noktada = true;
                    for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j)
                        if (sayilir(yakinlar_[j])) adaylar.push_back(dizisi[uclar_[yakinlar_[j]].uc / 2]);
                }
                if (serbest_kac_[k] >= 1 && serbest_kac_[k] <= 3)
                    for (std::size_t j = 0; j < static_cast<std::size_t>(serbest_kac_[k]); ++j)
                        adaylar.push_back(dizisi[uclar_[yakin_serbestler_[k][j]].uc / 2]);
            }
            if (adaylar.empty()) continue;
            std::sort(adaylar.begin(), adaylar.end());
            adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
            if (boy.empty()) boy = boylari(d);
            for (const std::size_t t : adaylar) {
                // stretches are in the order of their earliest pieces
                if (t >= s) break;
                if (kopya[t] || d.kapali[t] || !ince_mi(t) || !kopyasi(d, s, t, boy, cizgiler)) continue;
                kopya[s] = 1;
                for (std::size_t r = d.bas[s]; r < d.bas[s + 1]; ++r) sonuc_.asil[d.parcalar[r].first] = d.ilk[t];
                sonuc.bulundu = true;
                sonuc.noktada = sonuc.noktada || noktada;
                break;
            }
        }
        return sonuc;
    }

    // What the search for the rest of copies keeps while it runs: whether
    // none of each stretch's pieces is set aside (0, 1; 2: not asked yet),
    // the candidates, each piece's stretch and its place in the walk, the
    // counted ends of stretches of two pieces or more filed in cells of the
    // tolerance, and the stretches' lengths and lines, made when first
    // needed.
    struct Artik_aramasi {
        const Diziler& d;
        double tol;
        std::vector<char> sayili, aday;
        std::vector<std::size_t> dizisi, sirasi;
        std::vector<Uc> uclar;
        Hucre_tablosu<2, Hucre> hucreler;
        std::vector<double> boy;
        std::vector<OgeRef> cizgiler;
        std::vector<std::size_t> l1, l2;
    };

    bool sayili_mi(Artik_aramasi& a, std::size_t s) {
        if (a.sayili[s] == 2) {
            a.sayili[s] = 1;
            for (std::size_t r = a.d.bas[s]; r < a.d.bas[s + 1] && a.sayili[s]; ++r)
                a.sayili[s] = sonuc_.asil[a.d.parcalar[r].first] == YOK;
        }
        return a.sayili[s] != 0;
    }

    // whether a piece set aside as a copy hands on to the end `uc`
    bool kopya_ucunda(std::size_t uc) const {
        const std::size_t k = yer_[uc];
        for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j)
            if (sonuc_.asil[uclar_[yakinlar_[j]].uc / 2] != YOK && katilir_[uclar_[yakinlar_[j]].uc / 2]) return true;
        return false;
    }

    // The candidates: open stretches of two pieces or more, none of their
    // pieces set aside, that a copy set aside hands on to at an end.
    std::vector<std::size_t> artik_adaylari(Artik_aramasi& a) {
        const Diziler& d = a.d;
        std::vector<std::size_t> adaylar;
        for (std::size_t s = 0; s < d.size(); ++s)
            if (!d.kapali[s] && d.bas[s + 1] - d.bas[s] >= 2 && sayili_mi(a, s) &&
                (kopya_ucunda(giris_ucu(d.parcalar[d.bas[s]])) || kopya_ucunda(cikis_ucu(d.parcalar[d.bas[s + 1] - 1]))))
                adaylar.push_back(s);
        return adaylar;
    }

    // Each piece's stretch and its place in the walk, and the counted ends
    // filed in cells.
    void artik_dizini(Artik_aramasi& a) {
        const Diziler& d = a.d;
        a.dizisi.assign(n_, YOK);
        a.sirasi.assign(n_, 0);
        for (std::size_t s = 0; s < d.size(); ++s)
            for (std::size_t r = d.bas[s]; r < d.bas[s + 1]; ++r) {
                a.dizisi[d.parcalar[r].first] = s;
                a.sirasi[d.parcalar[r].first] = r;
            }
        // (the ends of stretches of two pieces or more: a part of one piece
        // is no line that a stretch of two repeats)
        for (std::size_t k = 0; k < uclar_.size(); ++k) {
            const std::size_t t = a.dizisi[uclar_[k].uc / 2];
            if (t != YOK && d.bas[t + 1] - d.bas[t] >= 2 && sayilir(k)) a.uclar.push_back(uclar_[k]);
        }
        dosyala(a.uclar, a.tol, a.hucreler);
    }

    // the vertices of other stretches about `p`: (stretch, vertex number)
    void yakindakiler(const Artik_aramasi& a, const Nokta& p, std::size_t s,
                      std::vector<std::pair<std::size_t, std::size_t>>& l) const {
        const Diziler& d = a.d;
        const double tol = a.tol;
        l.clear();
        cevredekiler(a.hucreler, p, tol, 64, [&](std::size_t j) {
            const Uc& u = a.uclar[j];
            const std::size_t i = u.uc / 2, t = a.dizisi[i];
            if (t != s && std::abs(u.p.x - p.x) <= tol && std::abs(u.p.y - p.y) <= tol) {
                const std::size_t r = a.sirasi[i];
                l.emplace_back(t, r - d.bas[t] + (u.uc == cikis_ucu(d.parcalar[r]) ? 1 : 0));
            }
            return false;
        });
    }

    // the part of the stretch `t` from its vertex `x` on to `y` (round
    // past its last vertex where y < x: a closed one's last is its first)
    OgeRef parcasi(const Diziler& d, std::size_t t, std::size_t x, std::size_t y, double& boy) const {
        Nokta_listesi pts;
        boy = 0.0;
        const std::size_t n = d.bas[t + 1] - d.bas[t];
        for (std::size_t v = x; v != y; v = v + 1 == n && y < x ? 0 : v + 1) {
            const auto& [i, ters] = d.parcalar[d.bas[t] + v];
            const Nokta_listesi& p = kes_[i]->pts;
            const long atla = pts.empty() ? 0 : 1;  // a shared point once
            if (ters)
                pts.insert(pts.end(), p.rbegin() + atla, p.rend());
            else
                pts.insert(pts.end(), p.begin() + atla, p.end());
            boy += kes_[i]->uzunluk;
        }
        return oge_yap(std::move(pts), false, nullptr, {}, true);
    }

    // whether a counted piece of another stretch than `s` meets its end
    // `uc`, at its point or over the gap to a free end about it
    bool cizgiye_varir(const Artik_aramasi& a, std::size_t uc, std::size_t s) const {
        const std::size_t k = yer_[uc];
        for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j)
            if (sayilir(yakinlar_[j]) && a.dizisi[uclar_[yakinlar_[j]].uc / 2] != s) return true;
        bool var = false;
        serbest_uclar_yaninda(uclar_[k].p, [&](std::size_t v) {
            var = a.dizisi[uclar_[v].uc / 2] != s;
            return !var;
        });
        return var;
    }

    // Where at an end that no copy hands on to the line of `s` goes on
    // into another stretch over the gap, as the runs would bridge it
    // (the nearest counted free end there takes that end as its own
    // nearest), that stretch is the rest of the same copy too; and where
    // a piece of it is drawn again by a stretch of two pieces or more
    // (it lies beside the line the others draw) and it repeats no
    // stretch whole (which the duplicates would remove), taking `s`
    // would leave it alone beside that line, to be closed over its ends
    // into a hole of its own. (Each end is the nearest of one end at
    // most: a stretch is judged for two candidates at most.)
    std::size_t en_yakin_serbest(std::size_t k) {
        std::size_t en = YOK;
        if (!serbest_[k] || serbest_kac_[k] == 0 || serbest_kac_[k] > 4) return en;
        double en_kare = 0.0;
        const Nokta p = uclar_[k].p;
        serbest_yakinlar(k, [&](std::uint32_t j) {
            const double dx = uclar_[j].p.x - p.x, dy = uclar_[j].p.y - p.y, d2 = dx * dx + dy * dy;
            if (sayilir(j) && (en == YOK || d2 < en_kare || (d2 == en_kare && j < en))) {
                en = j;
                en_kare = d2;
            }
            return true;
        });
        return en;
    }

    // whether a counted piece of a stretch of two pieces or more other
    // than `s` and `s2` repeats a piece of `s2`
    bool yaninda_kopyasi(const Artik_aramasi& a, std::size_t s2, std::size_t s) const {
        const Diziler& d = a.d;
        for (std::size_t r = d.bas[s2]; r < d.bas[s2 + 1]; ++r) {
            const std::size_t i = d.parcalar[r].first;
            if (cevredekiler(a.hucreler, kes_[i]->pts.front(), a.tol, 64, [&](std::size_t j) {
                    const std::size_t o = a.uclar[j].uc / 2, t = a.dizisi[o];
                    return t != s && t != s2 && sonuc_.asil[o] == YOK && !kes_[o]->kapali && !kes_[i]->kapali &&
                           parca_kopyasi(*kes_[std::max(i, o)], *kes_[std::min(i, o)]);
                }))
                return true;
        }
        return false;
    }

    // the open stretches ending within the tolerance of `p`, an end of the
    // open stretch `s2`, at one of their ends
    void uctakiler(const Artik_aramasi& a, const Nokta& p, std::size_t s2, std::vector<std::size_t>& l) const {
        const Diziler& d = a.d;
        const double tol = a.tol;
        l.clear();
        cevredekiler(a.hucreler, p, tol, 64, [&](std::size_t j) {
            const Uc& u = a.uclar[j];
            const std::size_t t = a.dizisi[u.uc / 2];
            if (t != s2 && !d.kapali[t] && std::abs(u.p.x - p.x) <= tol && std::abs(u.p.y - p.y) <= tol &&
                (u.uc == giris_ucu(d.parcalar[d.bas[t]]) || u.uc == cikis_ucu(d.parcalar[d.bas[t + 1] - 1])))
                l.push_back(t);
            return false;
        });
    }

    // whether an open stretch ending within the tolerance of both ends
    // of the open stretch `s2` (of two pieces or more) and `s2` repeat
    // each other (`kopyasi`, the later of the two as the copy)
    bool butun_kopyasi(Artik_aramasi& a, std::size_t s2) {
        const Diziler& d = a.d;
        if (d.kapali[s2] || d.bas[s2 + 1] - d.bas[s2] < 2) return false;
        if (a.boy.empty()) a.boy = boylari(d);
        uctakiler(a, nokta(giris_ucu(d.parcalar[d.bas[s2]])), s2, a.l1);
        uctakiler(a, nokta(cikis_ucu(d.parcalar[d.bas[s2 + 1] - 1])), s2, a.l2);
        std::size_t denenen = 0;
        for (const std::size_t t : a.l1)
            if (std::find(a.l2.begin(), a.l2.end(), t) != a.l2.end() && denenen++ < 8 &&
                (t < s2 ? kopyasi(d, s2, t, a.boy, a.cizgiler) : kopyasi(d, t, s2, a.boy, a.cizgiler)))
                return true;
        return false;
    }

    bool kopyada_surer(Artik_aramasi& a, std::size_t uc, std::size_t s) {
        const std::size_t k = yer_[uc], e = en_yakin_serbest(k);
        if (e == YOK || a.dizisi[uclar_[e].uc / 2] == s || en_yakin_serbest(e) != k) return false;
        const std::size_t s2 = a.dizisi[uclar_[e].uc / 2];
        return yaninda_kopyasi(a, s2, s) && !butun_kopyasi(a, s2);
    }

    // Whether the candidate `s` repeats a part of another stretch between
    // two of that one's vertices about its ends; its pieces set aside as
    // copies of that stretch's earliest where it does.
    bool artigi_ayir(Artik_aramasi& a, std::size_t s, std::vector<std::pair<std::size_t, std::size_t>>& lp,
                     std::vector<std::pair<std::size_t, std::size_t>>& lq) {
        constexpr std::size_t DENENEN_PARCA = 8;
        const Diziler& d = a.d;
        const double tol = a.tol;
        const Nokta &p = nokta(giris_ucu(d.parcalar[d.bas[s]])), &q = nokta(cikis_ucu(d.parcalar[d.bas[s + 1] - 1]));
        yakindakiler(a, p, s, lp);
        if (lp.empty()) return false;
        // Where a copy set aside hands on to it, the rest of a copy goes
        // on from the copy alone: a stretch that the line the others draw
        // meets there too is a part of that line (the copies' roundings
        // met its joint), and left to it.
        const std::size_t u1 = giris_ucu(d.parcalar[d.bas[s]]), u2 = cikis_ucu(d.parcalar[d.bas[s + 1] - 1]);
        if ((kopya_ucunda(u1) && cizgiye_varir(a, u1, s)) || (kopya_ucunda(u2) && cizgiye_varir(a, u2, s))) return false;
        if ((!kopya_ucunda(u1) && kopyada_surer(a, u1, s)) || (!kopya_ucunda(u2) && kopyada_surer(a, u2, s))) return false;
        yakindakiler(a, q, s, lq);
        std::sort(lp.begin(), lp.end());
        lp.erase(std::unique(lp.begin(), lp.end()), lp.end());
        std::sort(lq.begin(), lq.end());
        lq.erase(std::unique(lq.begin(), lq.end()), lq.end());
        double boy_s = 0.0;
        OgeRef cizgi_s;  // made when first needed
        bool kopya = false;
        std::size_t denenen = 0;
        for (std::size_t i = 0; i < lp.size() && !kopya && denenen < DENENEN_PARCA; ++i)
            for (std::size_t j = 0; j < lq.size() && !kopya && denenen < DENENEN_PARCA; ++j) {
                const auto [t, v1] = lp[i];
                const std::size_t v2 = lq[j].second;
                if (lq[j].first != t || v1 == v2 || a.aday[t] || !sayili_mi(a, t)) continue;
                // along t, or round past its last vertex where closed
                const std::size_t n = d.bas[t + 1] - d.bas[t];
                std::size_t x = std::min(v1, v2), y = std::max(v1, v2);
                if (d.kapali[t] && y == n) y = 0, std::swap(x, y);
                for (const bool tur : {false, true}) {
                    if (kopya || (tur && !d.kapali[t]) || x == y || denenen++ == DENENEN_PARCA) continue;
                    double boy_t = 0.0;
                    const OgeRef parca = tur ? parcasi(d, t, y, x, boy_t) : parcasi(d, t, x, y, boy_t);
                    if (!cizgi_s) cizgi_s = parcasi(d, s, 0, d.bas[s + 1] - d.bas[s], boy_s);
                    if (!(std::abs(boy_s - boy_t) <= tol + 0.002 * std::min(boy_s, boy_t))) continue;
                    if (parca->pts.size() < 2 || !yan_yana(*cizgi_s, *parca) || !ayni_cizgi(*parca, *cizgi_s, tol)) continue;
                    for (std::size_t r = d.bas[s]; r < d.bas[s + 1]; ++r) sonuc_.asil[d.parcalar[r].first] = d.ilk[t];
                    a.sayili[s] = 0;
                    kopya = true;
                }
            }
        return kopya;
    }

    // Stretches left over of a copy: an open stretch of two pieces or more
    // that a piece set aside as a copy hands on to at one of its ends, no
    // other stretch meeting it at such an end (the rest of a copy's line
    // where the walk along it stopped, not a part of the line the copies draw
    // over that meets them there), and that repeats a part of another
    // stretch of two pieces or more, not such a stretch itself (its ends
    // within the copy tolerance of two of that one's vertices, its length
    // within it and two thousandths of the part's, the two alongside each
    // other and each within the copy tolerance of the other), is a copy of it
    // too, whichever of the two the file holds first (the copy that hands on
    // to it tells which is the rest): its pieces are set aside as copies of
    // that stretch's earliest, so a line drawn over by copies keeps no bit
    // of a copy the others did not take (a copy moved a few microns along
    // chords as short, whose pieces stop repeating its original's one by
    // one; the last chords of one of three copies of mixed kinds). The
    // counted ends are filed in cells of the tolerance, the first few about
    // each end of such a stretch looked at, and a few parts compared in
    // full. True where any was set aside.
    bool kopya_artiklarini_ayir(const Diziler& d) {
        const double tol = kopya_tol();
        if (!(tol > 0.0)) return false;
        Artik_aramasi a{d, tol, std::vector<char>(d.size(), 2), {}, {}, {}, {}, {}, {}, std::vector<OgeRef>(d.size()), {}, {}};
        const std::vector<std::size_t> adaylar = artik_adaylari(a);
        if (adaylar.empty()) return false;
        // (the rest of one copy repeating the rest of another tells nothing
        // of the line: no stretch is a copy of a part of such a one)
        a.aday.assign(d.size(), 0);
        for (const std::size_t s : adaylar) a.aday[s] = 1;
        artik_dizini(a);
        bool bulundu = false;
        std::vector<std::pair<std::size_t, std::size_t>> lp, lq;
        for (const std::size_t s : adaylar) bulundu = artigi_ayir(a, s, lp, lq) || bulundu;
        return bulundu;
    }

    // A piece left alone of a copy over the opening of the line it draws
    // over: a piece that stands on its own, that a piece set aside as a copy
    // hands on to at one end, nothing else at its other end, and whose two
    // ends lie within the copy tolerance of two free ends of other pieces
    // that are each other's nearest (its own aside) within the gap and miss
    // each other by more than a converter does (an opening, no joint), its
    // free end missing the nearer of them by more than that too (else it
    // goes on into that line as a chord of it), and that runs along the gap
    // between the two, as long to the tolerance, is the copy's chord over
    // that opening (a ring open at a joint with a copy moved along it by
    // about a chord): it is set aside as a copy of the piece at the end the
    // copy hands on to, and the gap is left to be bridged as it is where the
    // line is drawn once. True where any was set aside.
    bool acikliktaki_kopyalari_ayir(const Diziler& d) {
        const double tol = kopya_tol();
        if (!(tol > 0.0)) return false;
        // the counted ends of other pieces than `i` at the end `uc`'s point; a copy's among them
        auto noktadakiler = [&](std::size_t uc, std::size_t i, bool& kopya) {
            const std::size_t k = yer_[uc];
            std::size_t kac = 0;
            kopya = false;
            for (std::uint32_t j = yakin_bas_[k]; j < yakin_bas_[k + 1]; ++j) {
                const std::size_t o = uclar_[yakinlar_[j]].uc / 2;
                if (o == i) continue;
                if (sonuc_.asil[o] == YOK)
                    ++kac;
                else
                    kopya = kopya || katilir_[o];
            }
            return kac;
        };
        // the nearest counted free end within `r` of `p` of another piece than `i` and `haric`
        auto en_yakin = [&](const Nokta& p, std::size_t i, std::size_t haric, double r) {
            std::size_t en = YOK;
            double en_d = 0.0;
            serbest_uclar_yaninda(p, [&](std::size_t v) {
                const std::size_t o = uclar_[v].uc / 2;
                const double dv = uzak(uclar_[v].p, p);
                if (o != i && o != haric && dv <= r && (en == YOK || dv < en_d || (dv == en_d && v < en))) {
                    en = v;
                    en_d = dv;
                }
                return true;
            });
            return en;
        };
        bool bulundu = false;
        for (std::size_t s = 0; s < d.size(); ++s) {
            if (d.kapali[s] || d.bas[s + 1] - d.bas[s] != 1) continue;
            const std::size_t i = d.parcalar[d.bas[s]].first;
            if (sonuc_.asil[i] != YOK || !katilir_[i] || kes_[i]->kapali) continue;
            for (std::size_t yon = 0; yon < 2; ++yon) {
                const std::size_t u1 = 2 * i + yon, u2 = 2 * i + 1 - yon;
                bool k1 = false, k2 = false;
                if (noktadakiler(u1, i, k1) != 0 || !k1 || noktadakiler(u2, i, k2) != 0 || k2) continue;
                const Nokta &p1 = nokta(u1), &p2 = nokta(u2);
                const std::size_t a = en_yakin(p1, i, YOK, tol);
                if (a == YOK) continue;
                const std::size_t b = en_yakin(p2, i, uclar_[a].uc / 2, tol);
                if (b == YOK) continue;
                const Nokta &pa = uclar_[a].p, &pb = uclar_[b].p;
                const double bosluk = uzak(pa, pb);
                if (!(bosluk > KACIRMA && bosluk <= bosluk_) || !uzak_mi(p2, pb, KACIRMA + pay_) ||
                    !(std::abs(kes_[i]->uzunluk - bosluk) <= tol) || en_yakin(pa, i, uclar_[a].uc / 2, bosluk_) != b ||
                    en_yakin(pb, i, uclar_[b].uc / 2, bosluk_) != a)
                    continue;
                bool boyunca = true;
                for (const Nokta& p : kes_[i]->pts) boyunca = boyunca && kenara_uzak(p, pa, pb) <= tol;
                if (!boyunca) continue;
                sonuc_.asil[i] = uclar_[a].uc / 2;
                bulundu = true;
                break;
            }
        }
        return bulundu;
    }

    // Whether the open stretch `s` repeats the open stretch `t`: its ends
    // within the duplicate tolerance of `t`'s (either way round), its length
    // too (and two hundredths of it where the two have as many pieces: a copy
    // written chord for chord to fewer decimals zigzags about the line by its
    // rounding, chords of 0.003 mm written to 3 decimals a hundredth longer,
    // so a line of many chords is longer by more than the tolerance; any
    // length where each corner lies within the tolerance of the like corner
    // of the other; a stretch a chord longer or shorter is held to the
    // tolerance alone),
    // running alongside it, and its points (along the lines) within the base
    // tolerance of `t`'s and theirs of its (`ayni_cizgi`), as the duplicate
    // step judges a line drawn twice, or, where the two have as many pieces,
    // within the duplicate tolerance (a copy of chords far shorter than the
    // base tolerance, whose every point lies within it of dozens of the
    // other's chords, is judged at the tolerance its ends and length are).
    // `cizgiler`: each stretch's line, made when first needed.
    bool kopyasi(const Diziler& d, std::size_t s, std::size_t t, const std::vector<double>& boy,
                 std::vector<OgeRef>& cizgiler) const {
        const double tol = kopya_tol();
        auto yakin = [&](const Nokta& a, const Nokta& b) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; };
        const Nokta &s1 = nokta(giris_ucu(d.parcalar[d.bas[s]])), &s2 = nokta(cikis_ucu(d.parcalar[d.bas[s + 1] - 1]));
        const Nokta &t1 = nokta(giris_ucu(d.parcalar[d.bas[t]])), &t2 = nokta(cikis_ucu(d.parcalar[d.bas[t + 1] - 1]));
        if (!((yakin(s1, t1) && yakin(s2, t2)) || (yakin(s1, t2) && yakin(s2, t1)))) return false;
        const bool kiris_kiris = d.bas[s + 1] - d.bas[s] == d.bas[t + 1] - d.bas[t];
        // Two lines between the same two points (a copy whose corners touch
        // the line's at both ends) reach no further than each other: what the
        // one is longer by is how far it bows out beside the other, up to
        // twice the tolerance (a ring moved within it, parted where the two
        // cross, is longer on one side than the other by twice the move).
        const bool uc_uca = (yakin_mi(s1, t1, pay_) && yakin_mi(s2, t2, pay_)) ||
                            (yakin_mi(s1, t2, pay_) && yakin_mi(s2, t1, pay_));
        const bool boyda = std::abs(boy[s] - boy[t]) <=
                           (uc_uca ? 2 * tol : tol) + (kiris_kiris ? 0.02 * std::min(boy[s], boy[t]) : 0.0);
        if (!boyda && !kiris_kiris) return false;
        const OgeRef& a = cizgi(d, s, cizgiler);
        const OgeRef& b = cizgi(d, t, cizgiler);
        // A copy chord for chord whose every corner lies within the
        // tolerance of the like corner of the other (either way round, as
        // its ends match) is a copy however much longer its rounding made
        // it: chords of 0.002 mm written to 3 decimals zigzag by a third of
        // their length and more.
        if (!boyda) {
            const Nokta_listesi &p = a->pts, &q = b->pts;
            auto kose_kose = [&](bool ters) {
                if (!(ters ? yakin(s1, t2) && yakin(s2, t1) : yakin(s1, t1) && yakin(s2, t2))) return false;
                for (std::size_t i = 0; i < p.size(); ++i)
                    if (!yakin(p[i], q[ters ? q.size() - 1 - i : i])) return false;
                return true;
            };
            if (p.size() != q.size() || !(kose_kose(false) || kose_kose(true))) return false;
        }
        if (!yan_yana(*a, *b)) return false;
        if ((a->pts.size() == 2 && b->pts.size() == 2) || ayni_cizgi(*b, *a) || (kiris_kiris && ayni_cizgi(*b, *a, tol)))
            return true;
        // Where those gave up on work (chords so fine beside the tolerance
        // that every point lies within it of dozens of the other's), the two
        // walked alongside each other from the ends that match decide, at
        // the tolerance of the duplicate step and no looser: a copy moved a
        // few microns, whose chords' ends match none of the other's.
        const double pay = kiris_kiris ? tol : std::min(tol, TEMEL_TOLERANS);
        std::size_t is = 64 * (a->pts.size() + b->pts.size()) + 1'000;
        for (const bool ters : {false, true})
            if ((ters ? yakin(s1, t2) && yakin(s2, t1) : yakin(s1, t1) && yakin(s2, t2)) &&
                boyunca_yakin(a->pts, b->pts, ters, pay, is) && boyunca_yakin(b->pts, a->pts, ters, pay, is))
                return true;
        return false;
    }

    // A stretch's line: its one piece, or its pieces' points in order.
    const OgeRef& cizgi(const Diziler& d, std::size_t s, std::vector<OgeRef>& cizgiler) const {
        OgeRef& o = cizgiler[s];
        if (o) return o;
        const auto bas = d.parcalar.begin() + static_cast<long>(d.bas[s]);
        const auto son = d.parcalar.begin() + static_cast<long>(d.bas[s + 1]);
        if (son - bas == 1 && !kes_[bas->first]->kapali) {
            o = kes_[bas->first];
            return o;
        }
        Nokta_listesi pts;
        for (auto it = bas; it != son; ++it) {
            const Nokta_listesi& p = kes_[it->first]->pts;
            const long atla = it == bas ? 0 : 1;  // a shared point once
            if (it->second)
                pts.insert(pts.end(), p.rbegin() + atla, p.rend());
            else
                pts.insert(pts.end(), p.begin() + atla, p.end());
        }
        o = oge_yap(std::move(pts), false, nullptr, {}, true);
        return o;
    }

    // Whether the open line `o` runs alongside `k` (not on from its end):
    // their spans along `k`'s ends share more than half the shorter.
    bool yan_yana(const Oge& o, const Oge& k) const {
        const Nokta &k1 = k.pts.front(), &k2 = k.pts.back();
        const double boy = uzak(k1, k2);
        if (!(boy > pay_)) return true;  // no direction to tell by: its ends decide
        // A line that turns round (a ring open at a joint: longer than the
        // line between its ends by more than twice the tolerance), its ends
        // within four tolerances of each other, has no direction either that
        // a copy's ends, each strayed within the tolerance, keep: its ends
        // and points decide.
        const double tol = kopya_tol();
        if (boy <= 4 * tol && k.uzunluk > boy + 2 * tol) return true;
        const double ux = (k2.x - k1.x) / boy, uy = (k2.y - k1.y) / boy;
        double t1 = (o.pts.front().x - k1.x) * ux + (o.pts.front().y - k1.y) * uy;
        double t2 = (o.pts.back().x - k1.x) * ux + (o.pts.back().y - k1.y) * uy;
        if (t1 > t2) std::swap(t1, t2);
        return std::min(t2, boy) - std::max(t1, 0.0) > std::min(boy, t2 - t1) / 2;
    }

    // Two free ends meet over the gap between them where the pieces they end
    // draw one line, as a converter's chords that miss each other by a
    // micron or so do, and not dust that meets whatever end lies near: each
    // is the other's nearest free end; the gap is small beside the stretches
    // on both sides (a converter's miss and at most a third of the shorter,
    // or a fifth of it where the line goes on through the joint: dashes and
    // specks lie a good share of their length apart); and no third piece's
    // free end lies about the joint (within the shorter stretch's length, at
    // most twice the gap), but for the next joints of the same line where
    // the two miss by a converter's amount. True where any gap was bridged.
    bool bosluklari_kopru(const Diziler& d) {
        if (!(bosluk_ > pay_) || serbest_hucreler_.size() == 0) return false;
        // each piece's stretch and its length
        const std::vector<double> dizi_boyu = boylari(d);
        std::vector<double> boy(n_, 0.0);
        dizisi_.assign(n_, YOK);
        for (std::size_t s = 0; s < d.size(); ++s)
            for (std::size_t r = d.bas[s]; r < d.bas[s + 1]; ++r) {
                boy[d.parcalar[r].first] = dizi_boyu[s];
                dizisi_[d.parcalar[r].first] = s;
            }
        // each free end's nearest counted free end of another piece, sought
        // again only where the one found when they were filed was set aside;
        // then the joints, each pair of ends judged on its own (runs of ends
        // side by side: a pair is each other's nearest, so no end is of two)
        const std::size_t m = uclar_.size();
        const std::size_t kac = m < 2 * paralel_dongu::IS_PARCACIGI_BASINA ? 1 : 8 * paralel_dongu::is_parcacigi_sayisi();
        std::size_t* const en_yakin = en_yakin_serbest_.get();
        paralel_dongu::her_biri(
            kac,
            [&](std::size_t r) {
                for (std::size_t k = m * r / kac, son = m * (r + 1) / kac; k < son; ++k) {
                    if (serbest_kac_[k] == 0 || serbest_kac_[k] > 4 || !sayilir(k)) {
                        en_yakin[k] = YOK;
                    } else if (en_yakin[k] != YOK && !sayilir(en_yakin[k])) {
                        en_yakin[k] = YOK;
                        serbest_yakinlar(k, [&](std::uint32_t j) {
                            if (sayilir(j)) en_yakini_tut(k, j);
                            return true;
                        });
                    }
                }
            },
            m);
        // A free end at the end of a line that is not tiny goes on from that
        // line already and takes no gap: a joint there would part three ways
        // (a copy's last chord, moved a chord along the line, ends beside it).
        std::vector<char> cizgide(m, 0);
        for (std::size_t k = 0; k < m; ++k)
            if (en_yakin[k] != YOK) cizgide[k] = cizgi_ucu_noktada(k);
        std::vector<char> kopru(kac, 0);
        paralel_dongu::her_biri(
            kac,
            [&](std::size_t r) {
                for (std::size_t k = m * r / kac, son = m * (r + 1) / kac; k < son; ++k) {
                    const std::size_t e = en_yakin[k];
                    if (e == YOK || e < k || en_yakin[e] != k || cizgide[k] || cizgide[e]) continue;
                    const std::size_t a = uclar_[k].uc / 2, b = uclar_[e].uc / 2;
                    const double aralik = uzak(uclar_[k].p, uclar_[e].p), kisa = std::min(boy[a], boy[b]);
                    const bool kacirma = aralik <= KACIRMA + pay_ && 3 * aralik <= kisa;
                    if (!kacirma && !(5 * aralik <= kisa && devam_eder(uclar_[k].uc, uclar_[e].uc))) continue;
                    if (ucuncu_serbest(k, e, std::min(2 * bosluk_, kisa), a, b, kacirma)) continue;
                    es_[uclar_[k].uc] = uclar_[e].uc;
                    es_[uclar_[e].uc] = uclar_[k].uc;
                    es_bosluklu_[uclar_[k].uc] = es_bosluklu_[uclar_[e].uc] = 1;
                    kopru[r] = 1;
                }
            },
            YAKIN_ISI * m);
        return std::find(kopru.begin(), kopru.end(), 1) != kopru.end();
    }

    // Whether the piece entered at the end `v` goes on from the piece left at
    // the end `u` as the next chord of a line does: turning by less than 60
    // degrees (specks that meet by chance lie any way).
    bool devam_eder(std::size_t u, std::size_t v) const {
        // the last edge into u, the first edge out of v
        const Nokta_listesi &a = kes_[u / 2]->pts, &b = kes_[v / 2]->pts;
        const Nokta &a1 = u & 1 ? a[a.size() - 2] : a[1], &a2 = u & 1 ? a.back() : a.front();
        const Nokta &b1 = v & 1 ? b.back() : b.front(), &b2 = v & 1 ? b[b.size() - 2] : b[1];
        const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
        return 2 * (ux * vx + uy * vy) > std::hypot(ux, uy) * std::hypot(vx, vy);
    }

    // Whether the end `k` of the run `kosu` goes on from another line: an
    // end of a line that is not tiny at its point, or, where it is free, an
    // end of another run within the gap (the two parted where a joint was
    // not taken, as beside a copy not yet set aside).
    bool baska_cizgide(std::size_t k, std::size_t kosu, const std::vector<std::size_t>& kosusu) {
        if (cizgi_ucu_noktada(k)) return true;
        if (!serbest_[k] || serbest_kac_[k] == 0 || serbest_kac_[k] > 4) return false;
        bool var = false;
        serbest_yakinlar(k, [&](std::uint32_t j) {
            const std::size_t r = kosusu[uclar_[j].uc / 2];
            var = sayilir(j) && r != YOK && r != kosu;
            return !var;
        });
        return var;
    }

    // Whether a counted free end of a piece other than `a` and `b` lies
    // within `r` (at most twice the gap) of the free end `k` or of `e`, the
    // two ends meeting at a converter's miss where `kacirma`: the cells about
    // both looked at once.
    bool ucuncu_serbest(std::size_t k, std::size_t e, double r, std::size_t a, std::size_t b, bool kacirma) const {
        const Nokta &p = uclar_[k].p, &q = uclar_[e].p;
        // Where the two miss by a converter's amount, the next joints on
        // either side are no third ends: the two stretches' other ends, and
        // the free ends that meet those the same way, each the other's
        // nearest (a line of chords that miss at every joint, in any
        // direction, has such ends a chord away from each joint).
        const std::size_t sa = dizisi_[a], sb = dizisi_[b];
        auto bu_cizgide = [&](std::size_t v) {
            const std::size_t s = dizisi_[uclar_[v].uc / 2];
            return s == sa || s == sb;
        };
        auto komsu_kavsak = [&](std::size_t v) {
            if (!kacirma) return false;
            if (bu_cizgide(v)) return true;
            const std::size_t w = en_yakin_serbest_[v];
            return w != YOK && en_yakin_serbest_[w] == v && bu_cizgide(w) && yakin_mi(uclar_[v].p, uclar_[w].p, KACIRMA + pay_);
        };
        const std::array<std::int64_t, 2> h0 = hucresi({std::min(p.x, q.x) - r, std::min(p.y, q.y) - r}, bosluk_),
                                          h1 = hucresi({std::max(p.x, q.x) + r, std::max(p.y, q.y) + r}, bosluk_);
        // r at most two cells, the gap at most one: six cells a side at most
        if (!(h1[0] - h0[0] <= 6 && h1[1] - h0[1] <= 6)) return true;
        for (std::int64_t x = h0[0]; x <= h1[0]; ++x)
            for (std::int64_t y = h0[1]; y <= h1[1]; ++y) {
                const std::uint32_t* c = serbest_hucreler_.bul({x, y});
                if (!c) continue;
                if (serbest_bas_[*c] - serbest_bas_[*c - 1] > KALABALIK_BOSLUK) return true;  // dust about
                for (std::uint32_t j = serbest_bas_[*c - 1]; j < serbest_bas_[*c]; ++j) {
                    const std::size_t v = serbest_sira_[j], parca = uclar_[v].uc / 2;
                    if (parca != a && parca != b && sayilir(v) && (yakin_mi(uclar_[v].p, p, r) || yakin_mi(uclar_[v].p, q, r)) &&
                        !komsu_kavsak(v))
                        return true;
                }
            }
        return false;
    }

    // Whether an end of an open line that is not tiny lies at the point of
    // the end `k` (to the rounding). Fewer such ends than tiny ones (a plate
    // of chord holes): each marks the tiny ends at its point, once; else each
    // tiny end asks when first needed.
    bool cizgi_ucu_noktada(std::size_t k) {
        if (cizgide_.empty()) {
            std::size_t cizgi_uclari = 0;
            for (std::size_t i = 0; i < n_; ++i) cizgi_uclari += cizgi_mi(i) ? 2 : 0;
            cizgide_.assign(uclar_.size(), cizgi_uclari < uclar_.size() ? 0 : 2);  // 2: not asked yet
            if (cizgi_uclari < uclar_.size())
                for (std::size_t i = 0; i < n_; ++i)
                    if (cizgi_mi(i))
                        for (const Nokta* p : {&kes_[i]->pts.front(), &kes_[i]->pts.back()}) {
                            const std::array<std::int64_t, 2> h = hucresi(*p, pay_);
                            for (std::int64_t dx = -1; dx <= 1; ++dx)
                                for (std::int64_t dy = -1; dy <= 1; ++dy)
                                    if (const Hucre* c = hucreler_.bul({h[0] + dx, h[1] + dy}))
                                        for (std::size_t j = c->bas; j < c->son; ++j)
                                            if (uzak(uclar_[j].p, *p) <= pay_) cizgide_[j] = 1;
                        }
        }
        if (cizgide_[k] == 2) cizgide_[k] = cizgiye_varir(uclar_[k].p, pay_);
        return cizgide_[k] != 0;
    }
    bool cizgi_mi(std::size_t i) const { return !(*aday_)[i] && !kes_[i]->kapali && !kes_[i]->pts.empty(); }

    // Whether an end of an open line that is not tiny lies within `r` (at
    // most the gap) of `p` (of many ends about the point only the first few
    // are measured).
    bool cizgiye_varir(const Nokta& p, double r) {
        const double s = std::max(bosluk_, pay_);
        if (!cizgiler_dosyalandi_) {
            cizgiler_dosyalandi_ = true;
            for (std::size_t i = 0; i < n_; ++i)
                if (cizgi_mi(i)) {
                    cizgi_uclari_.push_back({{}, kes_[i]->pts.front(), 2 * i});
                    cizgi_uclari_.push_back({{}, kes_[i]->pts.back(), 2 * i + 1});
                }
            dosyala(cizgi_uclari_, s, cizgi_hucreleri_);
        }
        return cevredekiler(cizgi_hucreleri_, p, s, 64, [&](std::size_t j) { return uzak(cizgi_uclari_[j].p, p) <= r; });
    }
    const Oge_listesi& kes_;
    // the tiny pieces, and the lines that join them (`katilanlarla_`, where any)
    const std::vector<char>* aday_;
    std::vector<char> katilanlarla_;
    const double bosluk_, cift_tol_;
    const std::size_t n_;
    std::vector<char> katilir_;
    // the longest open tiny piece that can join, the shortest open line that is not tiny
    double en_uzun_kucuk_ = 0.0, en_kisa_cizgi_ = std::numeric_limits<double>::infinity();
    Kucuk_parcalar sonuc_;
    double pay_ = 0.0;
    std::vector<Uc> uclar_;
    Hucre_tablosu<2, Hucre> hucreler_;
    std::vector<std::size_t> yer_;  // each item end's place in uclar_
    std::vector<std::uint32_t> yakin_bas_, yakinlar_;
    std::vector<char> kalabalik_;
    bool kalabalik_var_ = false;
    std::vector<std::size_t> tek_;
    std::vector<char> serbest_, cok_, serbest_kac_;
    std::unique_ptr<std::array<std::uint32_t, 3>[]> yakin_serbestler_;
    // the free ends filed in cells of the gap: each cell's number (plus
    // one), each free end's cell and number, the cells' free ends in order
    Hucre_tablosu<2, std::uint32_t> serbest_hucreler_;
    std::unique_ptr<std::array<std::int64_t, 2>[]> serbest_hucresi_;
    std::unique_ptr<std::uint32_t[]> serbest_numara_;
    std::vector<std::uint32_t> serbest_bas_, serbest_sira_;
    std::unique_ptr<std::size_t[]> en_yakin_serbest_;  // each free end's nearest free end of another piece
    std::vector<std::size_t> dizisi_;            // each piece's stretch, where gaps are bridged
    std::vector<std::size_t> es_;  // each item end's partner end
    std::vector<char> es_bosluklu_;
    std::vector<Uc> cizgi_uclari_;
    Hucre_tablosu<2, Hucre> cizgi_hucreleri_;
    bool cizgiler_dosyalandi_ = false;
    std::vector<char> cizgide_;  // each end: an open line's end at its point (2: not asked yet)
};

}  // namespace

Kucuk_parcalar kucuk_kosular(const Oge_listesi& kes, const std::vector<char>& aday, double bosluk,
                             double cift_tol) {
    return Kosu_arayici(kes, aday, bosluk, cift_tol).bul();
}

}  // namespace velmorak
