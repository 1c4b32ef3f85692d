// The piece a program cuts out around a copy, read as the laser leaves the
// sheet: every laser-on piece taken as a beam of width K (its centre line
// grown by K/2, round ends), the sheet less those beams, and of the pieces
// left the one that holds most of the copy's drawn material. Compared with
// the drawn part by the area of their symmetric difference.
#pragma once

#include <clipper.hpp>

#include <cmath>
#include <vector>

#include <map>

#include "cam/cam.h"
#include "cam/gkod_ayristir.h"

namespace velmorak::test {

namespace kesilen_parca_ic {

constexpr double O = 1000.0;  // units of 0.001 mm

inline ClipperLib::Path yol(const Nokta_listesi& n) {
    ClipperLib::Path p;
    for (Nokta q : n) p.emplace_back(std::llround(q.x * O), std::llround(q.y * O));
    return p;
}

// A closed contour counter-clockwise, so that crossing contours add up.
inline ClipperLib::Path kontur(const Nokta_listesi& n) {
    ClipperLib::Path p = yol(n);
    if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
    return p;
}

inline double alan(const ClipperLib::Paths& p) {
    double a = 0.0;
    for (const ClipperLib::Path& q : p) a += ClipperLib::Area(q);
    return std::fabs(a) / (O * O);
}

inline ClipperLib::Paths islem(const ClipperLib::Paths& a, const ClipperLib::Paths& b, ClipperLib::ClipType t) {
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths r;
    c.Execute(t, r, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return r;
}

// Even-odd contours as one non-zero region.
inline ClipperLib::Paths bolge(const ClipperLib::Paths& p) {
    ClipperLib::Clipper c;
    c.AddPaths(p, ClipperLib::ptSubject, true);
    ClipperLib::Paths r;
    c.Execute(ClipperLib::ctUnion, r, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return r;
}

// Area (mm²) of the symmetric difference of two regions given as even-odd contours.
inline double fark(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    const ClipperLib::Paths ba = bolge(a), bb = bolge(b);
    return alan(ba) + alan(bb) - 2 * alan(islem(ba, bb, ClipperLib::ctIntersection));
}

// A copy's drawn material: its outline less its holes, a hole drawn over
// the outline included.
inline ClipperLib::Paths cizilen(const ParcaKonturlari& k) {
    ClipperLib::Paths delikler;
    for (const Nokta_listesi& h : k.delikler) delikler.push_back(kontur(h));
    return islem({kontur(k.dis)}, delikler, ClipperLib::ctDifference);
}

}  // namespace kesilen_parca_ic

// The laser-on pieces of a program as a controller cuts them: the closed
// run of a piece in a block with "G41" (left of its travel) or "G42"
// (right) offset by the amount its D number stands for (d), corners
// rounded, its lead-in and lead-out left out (they cut scrap); every other
// piece as written.
inline std::vector<Nokta_listesi> makine_kesimi(const GProgram& g, const std::map<int, double>& d) {
    using namespace kesilen_parca_ic;
    std::vector<Nokta_listesi> r;
    for (const GBlok& b : g.bloklar)
        for (const GParca& q : b.parcalar) {
            Nokta_listesi n = orneklenmis(q);
            const auto miktar = d.find(b.d_no);
            std::size_t i0 = 0, i1 = 0;
            for (std::size_t i = 0; i < n.size() && !i1; ++i)
                for (std::size_t j = n.size(); j-- > i + 2;)
                    if (uzak(n[i], n[j]) < 1e-3) {
                        i0 = i, i1 = j;
                        break;
                    }
            if (b.telafi_yan == 0 || miktar == d.end() || !i1) {
                r.push_back(std::move(n));
                continue;
            }
            const Nokta_listesi halka(n.begin() + static_cast<std::ptrdiff_t>(i0), n.begin() + static_cast<std::ptrdiff_t>(i1));
            double A = 0.0;
            for (std::size_t k = 0; k < halka.size(); ++k) {
                const Nokta p = halka[k], s = halka[(k + 1) % halka.size()];
                A += p.x * s.y - s.x * p.y;
            }
            // Left of a clockwise run lies outside it.
            const bool buyur = (b.telafi_yan > 0) != (A > 0);
            ClipperLib::ClipperOffset co(2.0, 0.002 * O);
            co.AddPath(kontur(halka), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths sonuc;
            co.Execute(sonuc, (buyur ? 1 : -1) * miktar->second * O);
            for (const ClipperLib::Path& p : sonuc) {
                Nokta_listesi k;
                for (const ClipperLib::IntPoint& t : p) k.push_back({t.X / O, t.Y / O});
                if (!k.empty()) k.push_back(k.front());
                r.push_back(std::move(k));
            }
        }
    return r;
}

// The laser-on pieces of a program as written.
inline std::vector<Nokta_listesi> program_kesimi(const GProgram& g) {
    std::vector<Nokta_listesi> r;
    for (const GBlok& b : g.bloklar)
        for (const GParca& q : b.parcalar) r.push_back(orneklenmis(q));
    return r;
}

// The laser-on pieces of a sheet cut with a beam K wide.
class KesilenLevha {
public:
    KesilenLevha(const std::vector<Nokta_listesi>& lazer, double K) {
        using namespace ClipperLib;
        using namespace kesilen_parca_ic;
        ClipperOffset co(2.0, 0.002 * O);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const Nokta_listesi& l : lazer) {
            if (l.size() < 2) continue;
            co.AddPath(yol(l), jtRound, etOpenRound);
            for (Nokta p : l) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        Paths isin;
        co.Execute(isin, K / 2 * O);
        const Paths levha{yol({{x0 - 10, y0 - 10}, {x1 + 10, y0 - 10}, {x1 + 10, y1 + 10}, {x0 - 10, y1 + 10}})};
        Clipper c;
        c.AddPaths(levha, ptSubject, true);
        c.AddPaths(isin, ptClip, true);
        c.Execute(ctDifference, agac_, pftNonZero, pftNonZero);
    }

    // Area (mm²) of the symmetric difference between the piece cut out
    // around the drawn copy k and the copy's drawn material.
    double fark_mm2(const ParcaKonturlari& k) const {
        return kesilen_parca_ic::fark(kesilen_parca_ic::cizilen(k), parca(k));
    }

    // The piece cut out around the drawn copy k: of the pieces left, the one
    // holding most of its drawn material, as even-odd contours; none when
    // nothing is left.
    ClipperLib::Paths parca(const ParcaKonturlari& k) const {
        using namespace ClipperLib;
        using namespace kesilen_parca_ic;
        const Paths c = cizilen(k);
        Paths en;
        double en_ortak = -1.0;
        for (const PolyNode* n = agac_.GetFirst(); n; n = n->GetNext()) {
            if (n->IsHole()) continue;
            Paths parca{n->Contour};
            for (const PolyNode* h : n->Childs) parca.push_back(h->Contour);
            const double ortak = alan(islem(c, parca, ctIntersection));
            if (ortak > en_ortak) {
                en_ortak = ortak;
                en = std::move(parca);
            }
        }
        return en;
    }

private:
    ClipperLib::PolyTree agac_;
};

}  // namespace velmorak::test
