// The piece a program cuts out around a copy, read as the laser leaves the
// sheet: every laser-on piece taken as a beam of width K (its centre line
// grown by K/2, round ends), the sheet less those beams, and of the pieces
// left the one that holds most of the copy's drawn material. Compared with
// the drawn part by the area of their symmetric difference.
#pragma once

#include <clipper.hpp>

#include <cmath>
#include <vector>

#include "cam/cam.h"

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

}  // namespace kesilen_parca_ic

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
        using namespace ClipperLib;
        using namespace kesilen_parca_ic;
        // The outline less its holes, a hole drawn over the outline included.
        Paths delikler;
        for (const Nokta_listesi& h : k.delikler) delikler.push_back(kontur(h));
        const Paths cizilen = islem({kontur(k.dis)}, delikler, ctDifference);
        const double cizilen_alan = alan(cizilen);
        Paths en;
        double en_ortak = -1.0;
        for (const PolyNode* n = agac_.GetFirst(); n; n = n->GetNext()) {
            if (n->IsHole()) continue;
            Paths parca{n->Contour};
            for (const PolyNode* h : n->Childs) parca.push_back(h->Contour);
            const double ortak = alan(islem(cizilen, parca, ctIntersection));
            if (ortak > en_ortak) {
                en_ortak = ortak;
                en = std::move(parca);
            }
        }
        if (en.empty()) return cizilen_alan;
        Clipper c;
        c.AddPaths(en, ptSubject, true);
        Paths parca_alan;
        c.Execute(ctUnion, parca_alan, pftEvenOdd, pftEvenOdd);
        return alan(parca_alan) + cizilen_alan - 2 * en_ortak;
    }

private:
    ClipperLib::PolyTree agac_;
};

}  // namespace velmorak::test
