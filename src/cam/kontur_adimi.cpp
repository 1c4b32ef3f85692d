// The step record `KonturAdimi` with its laser-on polylines and end point,
// the open-line step and the chaining of remnant lines.
#include <algorithm>
#include <cmath>
#include <list>

#include "cam/cam.h"
#include "core/errors.h"

namespace velmorak {

// Turns a step's path, tabs, overcut, lead-in and lead-out into the polylines cut with the laser
// on. Positions along a contour are lengths from its first point, and a closed path does not
// repeat that point at its end. kesim_parcalari closes the ring, adds the overcut that
// _kapama_siniri allows, takes the gaps out and only then joins the leads. The constructor derives
// isaretleme and cevre from members it has just filled, so tip, yol and kapali must stay declared
// before them. Open steps use the same record with one-point leads, and _cizgileri_zincirle joins
// loose lines into longer ones.
KonturAdimi::KonturAdimi(int parca_idx_, bool delik_, Nokta_listesi yol_, Nokta delme_,
                         Nokta_listesi giris_, Nokta_listesi cikis_,
                         std::vector<Aralik> bosluklar_, double kapama_, Nokta_listesi sogutma_,
                         bool kapali_, std::string tip_, std::optional<double> olculen_cevre)
    : parca_idx(parca_idx_),
      delik(delik_),
      yol(std::move(yol_)),
      delme(delme_),
      giris(std::move(giris_)),
      cikis(std::move(cikis_)),
      bosluklar(std::move(bosluklar_)),
      kapama(kapama_),
      sogutma(std::move(sogutma_)),
      kapali(kapali_),
      tip(std::move(tip_)),
      isaretleme(tip == "isaretleme" || tip == "tabaka"),
      cevre(olculen_cevre ? *olculen_cevre : _cevre(yol, kapali)) {}

// The limit starts at one full lap at most, and each gap can only lower it. With a perimeter of
// 100 and an overcut of 20, a gap from 5 to 8 leaves 5, and a gap from 98 to 103 leaves 0.
double _kapama_siniri(double cevre, double kapama, const std::vector<Aralik>& bosluklar) {
    if (!(kapama > 0)) return 0.0;
    double k = std::min(kapama, cevre);
    for (const Aralik& b : bosluklar) {
        // A gap on the first stretch of the contour: a tab the overcut must not cut.
        if (b.s1 > 0 && b.s0 < k) k = std::max(0.0, b.s0);
        // A gap running past the perimeter covers the start of the ring too.
        if (b.s1 > cevre && b.s0 < cevre + k) k = std::max(0.0, b.s0 - cevre);
    }
    return k;
}

std::vector<Nokta_listesi> KonturAdimi::kesim_parcalari() const {
    Nokta_listesi yolculuk;
    yolculuk.reserve(yol.size() + 2);
    yolculuk = yol;
    if (kapali && !yol.empty()) {
        yolculuk.push_back(yol[0]);
        // Without an overcut the limit is 0 whatever the perimeter.
        const double k = kapama > 0 ? _kapama_siniri(_cevre(yol, true), kapama, bosluklar) : 0.0;
        if (k > 0) {
            // The overcut begins on the point that has just closed the ring, so its first point is
            // skipped.
            const Nokta_listesi bas = _yol_basi(yol, k);
            if (bas.size() > 1) yolculuk.insert(yolculuk.end(), bas.begin() + 1, bas.end());
        }
    }
    // The segment lengths once, for the length of the run (summed as _cevre
    // sums them) and for every section of it.
    std::vector<double> boylar(yolculuk.empty() ? 0 : yolculuk.size() - 1);
    double T = 0.0;
    for (std::size_t i = 0; i < boylar.size(); ++i) {
        boylar[i] = std::hypot(yolculuk[i + 1].x - yolculuk[i].x, yolculuk[i + 1].y - yolculuk[i].y);
        T += boylar[i];
    }

    std::vector<Nokta_listesi> parcalar;
    // T includes the overcut, so the sections left between the gaps can reach past the perimeter.
    for (const Aralik& r : _acik_araliklar(T, bosluklar)) {
        Nokta_listesi p = _yol_kesiti(yolculuk, boylar, r.s0, r.s1);
        if (p.size() >= 2) parcalar.push_back(std::move(p));
    }
    // With nothing left to cut the leads are dropped too; front() and back() below need at least
    // one piece.
    if (parcalar.empty()) return parcalar;
    // The lead-in's last point gives way to the first point of the piece, so a one-point lead-in
    // adds nothing.
    if (giris.size() > 1) parcalar.front().insert(parcalar.front().begin(), giris.begin(), giris.end() - 1);
    if (cikis.size() > 1 && !cikis_kesilmez)
        parcalar.back().insert(parcalar.back().end(), cikis.begin() + 1, cikis.end());
    return parcalar;
}

// A lead-out decides the end first, so an empty path throws only when there is no lead-out either.
Nokta KonturAdimi::bitis() const {
    if (!cikis.empty()) return cikis.back();
    if (yol.empty()) throw DegerHatasi("Kesim adımının yolu boş.");
    return kapali ? yol.front() : yol.back();
}

// The single-point leads add nothing in kesim_parcalari, yet they let bitis answer the line's last
// point.
KonturAdimi _acik_adim(int parca_idx, const Nokta_listesi& c, std::string tip) {
    if (c.empty()) throw DegerHatasi("Açık çizgi adımı için nokta yok.");
    return KonturAdimi(parca_idx, true, c, c.front(), {c.front()}, {c.back()}, {}, 0.0, {}, false,
                       std::move(tip));
}

// Greedy: a chain grows at either end until no remaining line meets it, then the next one starts.
// Lines of fewer than two points are dropped, and a tol of 0 joins nothing, as the distance must
// be below it.
std::vector<Nokta_listesi> _cizgileri_zincirle(const std::vector<Nokta_listesi>& cizgiler, double tol) {
    auto bulusur = [tol](Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y) < tol; };
    std::list<Nokta_listesi> kalan;
    for (const auto& c : cizgiler)
        if (c.size() >= 2) kalan.push_back(c);
    std::vector<Nokta_listesi> sonuc;
    while (!kalan.empty()) {
        Nokta_listesi z = std::move(kalan.front());
        kalan.pop_front();
        bool eklendi = true;
        while (eklendi) {
            eklendi = false;
            for (auto it = kalan.begin(); it != kalan.end(); ++it) {
                Nokta_listesi& c = *it;
                if (bulusur(z.back(), c.front())) {
                    z.insert(z.end(), c.begin() + 1, c.end());
                } else if (bulusur(z.back(), c.back())) {
                    // The line meets the chain with its end, so it goes in backwards: (0,0)-(1,0)
                    // and (2,0)-(1,0) give (0,0), (1,0), (2,0).
                    z.insert(z.end(), c.rbegin() + 1, c.rend());
                } else if (bulusur(z.front(), c.back())) {
                    z.insert(z.begin(), c.begin(), c.end() - 1);
                } else if (bulusur(z.front(), c.front())) {
                    z.insert(z.begin(), c.rbegin(), c.rend() - 1);
                } else {
                    continue;
                }
                kalan.erase(it);
                eklendi = true;
                // The join has moved an end of the chain and the iterator is gone, so the scan
                // starts again from the first remaining line.
                break;
            }
        }
        sonuc.push_back(std::move(z));
    }
    return sonuc;
}

}  // namespace velmorak
