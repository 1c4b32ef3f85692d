// Free-region tiles of the directional sheet state: the inner-fit rectangle,
// the tile grid laid over it, and the incremental upkeep of every shape
// key's free region (placed copies subtracted, hole fits given back) one
// tile at a time.
#include <algorithm>
#include <array>
#include <memory>
#include <map>
#include <optional>
#include <string>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor_plaka.h"

namespace velmorak {

void karo_disinda(Karo k) {
    throw DegerHatasi("Karo ızgaranın dışında: (" + std::to_string(k.first) + ", " +
                      std::to_string(k.second) + ")");
}

void izgara_cok_buyuk(Tam nx, Tam ny) {
    throw DegerHatasi("Karo ızgarası çok büyük: " + std::to_string(nx) + " x " + std::to_string(ny));
}

std::optional<Kutu> YonPlaka::_ifp(const Sekil& B) const {
    const auto [x0, y0, x1, y1] = ic;
    if (B.genislik > x1 - x0 || B.yukseklik > y1 - y0) return std::nullopt;
    return Kutu{x0, y0, std::max(x0 + 1, x1 - B.genislik), std::max(y0 + 1, y1 - B.yukseklik)};
}

namespace {

// The box of one path that has points.
Kutu yol_kutusu(const TamYol& yol) {
    Kutu kutu{yol[0].X, yol[0].Y, yol[0].X, yol[0].Y};
    for (const TamNokta& p : yol) {
        kutu.x0 = std::min(kutu.x0, p.X);
        kutu.y0 = std::min(kutu.y0, p.Y);
        kutu.x1 = std::max(kutu.x1, p.X);
        kutu.y1 = std::max(kutu.y1, p.Y);
    }
    return kutu;
}

}  // namespace

Kutu YonPlaka::_kutu(const TamYollar& yollar) {
    std::optional<Kutu> k;
    for (const TamYol& yol : yollar) {
        if (yol.empty()) continue;
        const Kutu y = yol_kutusu(yol);
        if (!k) {
            k = y;
            continue;
        }
        k->x0 = std::min(k->x0, y.x0);
        k->y0 = std::min(k->y0, y.y0);
        k->x1 = std::max(k->x1, y.x1);
        k->y1 = std::max(k->y1, y.y1);
    }
    if (!k) throw DegerHatasi("Noktasız yol kümesinin kutusu olmaz");
    return *k;
}

std::vector<Karo> YonPlaka::_hucreler(const Kutu& kutu, const Kutu& ifp) {
    const Tam x0 = std::max(kutu.x0, ifp.x0), y0 = std::max(kutu.y0, ifp.y0);
    const Tam x1 = std::min(kutu.x1, ifp.x1), y1 = std::min(kutu.y1, ifp.y1);
    if (x0 > x1 || y0 > y1) return {};
    // The clipped box lies inside ifp, so every operand is non-negative.
    std::vector<Karo> sonuc;
    for (Tam i = (x0 - ifp.x0) / _KARO; i <= (x1 - ifp.x0) / _KARO; ++i)
        for (Tam j = (y0 - ifp.y0) / _KARO; j <= (y1 - ifp.y0) / _KARO; ++j) sonuc.emplace_back(i, j);
    return sonuc;
}

TamYollar YonPlaka::_karo_dikdortgen(Karo h, const Kutu& ifp) {
    const Tam ax0 = ifp.x0 + h.first * _KARO, ay0 = ifp.y0 + h.second * _KARO;
    const Tam ax1 = std::min(ifp.x1, ax0 + _KARO), ay1 = std::min(ifp.y1, ay0 + _KARO);
    return {{{ax0, ay0}, {ax1, ay0}, {ax1, ay1}, {ax0, ay1}}};
}

namespace {

// One side of a box: a point is beyond it when it lies strictly outside.
template <class Disarida>
void yana_kirp(const TamYol& yol, Disarida disarida, TamYol& sonuc) {
    sonuc.clear();
    const std::size_t n = yol.size();
    std::size_t bas = n;
    for (std::size_t i = 0; i < n; ++i)
        if (!disarida(yol[i])) {
            bas = i;
            break;
        }
    if (bas == n) return;
    // From a vertex inside: a run beyond the side keeps its two ends.
    for (std::size_t k = 0; k < n;) {
        const TamNokta& p = yol[(bas + k) % n];
        if (!disarida(p)) {
            sonuc.push_back(p);
            ++k;
            continue;
        }
        std::size_t son = k;
        while (son + 1 < n && disarida(yol[(bas + son + 1) % n])) ++son;
        sonuc.push_back(p);
        if (son > k) sonuc.push_back(yol[(bas + son) % n]);
        k = son + 1;
    }
}

}  // namespace

TamYol YonPlaka::_kutuya_kirp(const TamYol& yol, const Kutu& kutu) {
    // The passes work in this thread's scratch paths; only the answer is new.
    thread_local TamYol a, b;
    yana_kirp(yol, [&](const TamNokta& p) { return p.X < kutu.x0; }, a);
    yana_kirp(a, [&](const TamNokta& p) { return p.X > kutu.x1; }, b);
    yana_kirp(b, [&](const TamNokta& p) { return p.Y < kutu.y0; }, a);
    yana_kirp(a, [&](const TamNokta& p) { return p.Y > kutu.y1; }, b);
    return TamYol(b.begin(), b.end());
}

namespace {

bool kutular_degar(const Kutu& a, const Kutu& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Paths sorted into the tiles their boxes touch, tiles in order of arrival;
// each path is kept once with its box.
class Dagitim {
public:
    explicit Dagitim(const Kutu& ifp) : ifp_(ifp) {}

    void ekle(TamYol&& yol) {
        if (yol.empty()) return;
        const Kutu kutu = yol_kutusu(yol);
        const std::size_t no = yollar_.size();
        for (const Karo& k : YonPlaka::_hucreler(kutu, ifp_)) {
            auto [it, yeni] = konum_.emplace(k, karolar_.size());
            if (yeni) karolar_.push_back({k, {}});
            karolar_[it->second].second.push_back(no);
        }
        yollar_.push_back(std::move(yol));
        kutular_.push_back(kutu);
    }
    const std::vector<std::pair<Karo, std::vector<std::size_t>>>& karolar() const { return karolar_; }

    // The paths of one tile that can reach the region: those whose box
    // meets the region's box (the others leave it as it is), each cut
    // short beyond that box (a jagged region wider than the tile would
    // give the clipping all its vertices).
    TamYollar kesenler(const std::vector<std::size_t>& nolar, const TamYollar& bolge) const {
        TamYollar sonuc;
        if (bolge.empty() || bolge[0].empty()) return sonuc;
        const Kutu b = YonPlaka::_kutu(bolge);
        for (std::size_t no : nolar) {
            if (!kutular_degar(kutular_[no], b)) continue;
            const Kutu& k = kutular_[no];
            if (k.x0 >= b.x0 && k.y0 >= b.y0 && k.x1 <= b.x1 && k.y1 <= b.y1) {
                sonuc.push_back(yollar_[no]);
                continue;
            }
            TamYol kisa = YonPlaka::_kutuya_kirp(yollar_[no], b);
            if (kisa.size() >= 3) sonuc.push_back(std::move(kisa));
        }
        return sonuc;
    }

private:
    Kutu ifp_;
    std::map<Karo, std::size_t> konum_;
    std::vector<std::pair<Karo, std::vector<std::size_t>>> karolar_;
    std::vector<TamYol> yollar_;
    std::vector<Kutu> kutular_;
};

void koy_ya_da_sil(KaroBolgeleri& harita, const Karo& k, TamYollar&& r) {
    if (r.empty())
        harita.sil(k);
    else
        harita.koy(k, std::make_shared<const TamYollar>(std::move(r)));
}

// The tile's region less the paths that reach it; none when nothing reaches
// it (the region and its candidate points stay).
std::optional<TamYollar> cikarilmis(const KaroBolgeleri& harita, const Karo& k, const Dagitim& d,
                                    const std::vector<std::size_t>& nolar) {
    const Bolge* b = harita.bul(k);
    if (!b) return std::nullopt;
    const TamYollar kesen = d.kesenler(nolar, **b);
    if (kesen.empty()) return std::nullopt;
    return _fark(**b, kesen);
}

void birlestir(KaroBolgeleri& harita, const Karo& k, const TamYollar& parca) {
    TamYollar hepsi;
    if (const Bolge* b = harita.bul(k)) hepsi = **b;
    hepsi.insert(hepsi.end(), parca.begin(), parca.end());
    harita.koy(k, std::make_shared<const TamYollar>(_birlesim(hepsi)));
}

// Fills a new entry's grid with its whole tiles. A tile that the inner-fit
// rectangle does not clip depends only on the grid's origin and its index:
// such tiles are made once per origin on this thread and shared by every
// entry over a grid from that origin (a tile's region is replaced, never
// changed, so sharing is safe); only the clipped last column and row are
// made for the entry. The shared tiles are forgotten once there are more
// than EN_COK_KARO of them.
void butun_karolar(KaroBolgeleri& harita, const Kutu& f, Tam nx, Tam ny) {
    thread_local std::map<std::pair<Tam, Tam>, std::vector<std::vector<Bolge>>> ortak;
    thread_local std::size_t ortak_sayisi = 0;
    std::vector<std::vector<Bolge>>* sutunlar = &ortak[{f.x0, f.y0}];
    harita.reserve(static_cast<std::size_t>(nx * ny));
    for (Tam i = 0; i < nx; ++i)
        for (Tam j = 0; j < ny; ++j) {
            const Tam ax0 = f.x0 + i * _KARO, ay0 = f.y0 + j * _KARO;
            if (ax0 + _KARO > f.x1 || ay0 + _KARO > f.y1) {
                harita.koy({i, j}, std::make_shared<const TamYollar>(YonPlaka::_karo_dikdortgen({i, j}, f)));
                continue;
            }
            if (ortak_sayisi > static_cast<std::size_t>(EN_COK_KARO)) {
                ortak.clear();
                ortak_sayisi = 0;
                sutunlar = &ortak[{f.x0, f.y0}];
            }
            if (sutunlar->size() <= static_cast<std::size_t>(i)) sutunlar->resize(static_cast<std::size_t>(i) + 1);
            std::vector<Bolge>& sutun = (*sutunlar)[static_cast<std::size_t>(i)];
            while (sutun.size() <= static_cast<std::size_t>(j)) {
                sutun.push_back(std::make_shared<const TamYollar>(
                    YonPlaka::_karo_dikdortgen({i, static_cast<Tam>(sutun.size())}, f)));
                ++ortak_sayisi;
            }
            harita.koy({i, j}, sutun[static_cast<std::size_t>(j)]);
        }
}

bool noktasi_var(const TamYollar& yollar) {
    return std::any_of(yollar.begin(), yollar.end(), [](const TamYol& y) { return !y.empty(); });
}

}  // namespace

BolgeGirdisi& YonPlaka::bolgeler(const Sekil& B, NfpOnbellek& onbellek) {
    const TurId tur = floordiv(static_cast<std::int64_t>(B.tur_id), std::int64_t{2});
    const bool delige = delik_kullan && ic_yasak.count(tur) == 0;
    const std::pair<SekilOzeti, bool> anahtar{B.ozet, delige};
    auto it = _bolge.find(anahtar);
    if (it == _bolge.end()) {
        BolgeGirdisi g;
        g.ifp = _ifp(B);
        if (g.ifp) {
            const Kutu& f = *g.ifp;
            const Tam nx = (f.x1 - f.x0) / _KARO + 1, ny = (f.y1 - f.y0) / _KARO + 1;
            if (nx > EN_COK_KARO / ny)
                throw DegerHatasi(t_doldur("Levhanın iç bölgesi yerleşim için çok büyük: {0} x {1} mm",
                                           {std::to_string((ic.x1 - ic.x0) / OLCEK),
                                            std::to_string((ic.y1 - ic.y0) / OLCEK)}));
            g.serbest = KaroBolgeleri(nx, ny);
            g.delik = KaroBolgeleri(nx, ny);
            g.dz_s = KaroDizileri(nx, ny);
            g.dz_d = KaroDizileri(nx, ny);
            if (onbellek.iptal && onbellek.iptal()) throw Kesinti();
            butun_karolar(g.serbest, f, nx, ny);
            if (!engeller.empty()) {
                Dagitim d(f);
                for (TamYol& p : engel_yasagi(B, onbellek)) d.ekle(std::move(p));
                for (const auto& [k, nolar] : d.karolar())
                    if (auto r = cikarilmis(g.serbest, k, d, nolar)) koy_ya_da_sil(g.serbest, k, std::move(*r));
            }
        }
        it = _bolge.emplace(anahtar, std::move(g)).first;
    }
    BolgeGirdisi& g = it->second;
    const std::size_t n = yerlesenler.size();
    if (!g.ifp || g.dahil >= n) return g;
    const Kutu f = *g.ifp;

    // New copies: their no-fit regions leave the tiles they touch. Built
    // from the outer contours, they also take the holes, given back below.
    Dagitim d(f);
    for (std::size_t k = g.dahil; k < n; ++k) {
        const Yerlesen& y = yerlesenler[k];
        for (TamYol& p : _kaydir(onbellek.nfp(*y.sekil, B), y.px, y.py)) d.ekle(std::move(p));
    }
    const auto& karolar = d.karolar();
    std::vector<std::optional<TamYollar>> s(karolar.size()), dl(karolar.size());
    auto fark = [&](std::size_t i) {
        const auto& [k, nolar] = karolar[i];
        s[i] = cikarilmis(g.serbest, k, d, nolar);
        dl[i] = cikarilmis(g.delik, k, d, nolar);
    };
    if (onbellek.is_parcacigi > 1 && karolar.size() > 1)
        // A run's first layout: the tiles' differences on every processor.
        paralel_dongu(karolar.size(), onbellek.is_parcacigi, fark);
    else
        for (std::size_t i = 0; i < karolar.size(); ++i) fark(i);
    for (std::size_t i = 0; i < karolar.size(); ++i) {
        const Karo& k = karolar[i].first;
        if (s[i]) {
            g.dz_s.sil(k);
            koy_ya_da_sil(g.serbest, k, std::move(*s[i]));
        }
        if (dl[i]) {
            g.dz_d.sil(k);
            koy_ya_da_sil(g.delik, k, std::move(*dl[i]));
        }
    }

    if (delige) {
        for (std::size_t k = g.dahil; k < n; ++k) {
            const Yerlesen& a = yerlesenler[k];
            const Sekil& A = *a.sekil;
            if (A.delikler.empty()) continue;
            const TamYollar& uyum = onbellek.delik_uyumu(A, B);
            if (!noktasi_var(uyum)) continue;
            const TamYollar hf = _kaydir(uyum, a.px, a.py);
            const Tam ax0 = a.px, ay0 = a.py, ax1 = a.px + A.genislik, ay1 = a.py + A.yukseklik;

            // The copies whose no-fit regions can reach into A's box.
            TamYollar diger;
            for (const Yerlesen& c : yerlesenler) {
                if (c.sekil.get() == a.sekil.get() && c.px == a.px && c.py == a.py) continue;
                if (c.px - B.genislik > ax1 || c.py - B.yukseklik > ay1 || c.px + c.sekil->genislik < ax0 ||
                    c.py + c.sekil->yukseklik < ay0)
                    continue;
                for (TamYol& p : _kaydir(onbellek.nfp(*c.sekil, B), c.px, c.py)) diger.push_back(std::move(p));
            }

            for (const Karo& h : _hucreler(_kutu(hf), f)) {
                const TamYollar dikdortgen = _karo_dikdortgen(h, f);
                const TamNokta &a0 = dikdortgen[0][0], &a1 = dikdortgen[0][2];
                // A zero-width tile holds no area of a hole fit, and Clipper
                // would refuse it as a clip set.
                if (a0.X == a1.X || a0.Y == a1.Y) continue;
                TamYollar parca = _kesisim(hf, dikdortgen);
                if (!parca.empty() && !diger.empty()) parca = _fark(parca, diger);
                if (parca.empty()) continue;
                birlestir(g.serbest, h, parca);
                birlestir(g.delik, h, parca);
                g.dz_s.sil(h);
                g.dz_d.sil(h);
            }
        }
    }
    g.dahil = n;
    return g;
}

}  // namespace velmorak
