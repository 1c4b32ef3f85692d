// Offsets and bridges of the polyline kernel through Clipper on integer
// points of 0.001 mm (OLCEK); this scale is the kernel's own.
#include <algorithm>
#include <cmath>

#include <clipper.hpp>

#include "core/errors.h"
#include "core/numbers.h"
#include "editor/cizim_geo.h"

namespace velmorak::cizim_geo {

namespace {

namespace CL = ClipperLib;

// Rounds through _int, so ofset and kopru work on the same grid as every other caller of _int.
CL::Path yol_int(const Nokta_listesi& n) {
    CL::Path p;
    p.reserve(n.size());
    for (const auto& [x, y] : _int(n)) p.emplace_back(x, y);
    return p;
}

Nokta_listesi yol_mm(const CL::Path& p) {
    std::vector<Tam_nokta> t;
    t.reserve(p.size());
    for (const CL::IntPoint& q : p) t.emplace_back(q.X, q.Y);
    return _mm(t);
}

// Clipper throws its own exception for coordinates beyond its range.
[[noreturn]] void clipper_hatasi(const std::exception& e) {
    // Turns the library's exception into the program's own error type and keeps its text. Since
    // this never returns, the catch blocks that call it need no return value.
    throw DegerHatasi(std::string("Geometri işlenemedi: ") + e.what());
}

}  // namespace

// Rounds to the nearest grid point instead of cutting off: on the 0.001 mm grid 12.3456 mm becomes
// 12346. _mm undoes the scaling but not the rounding, so a round trip gives 12.346.
std::vector<Tam_nokta> _int(const Nokta_listesi& n) {
    std::vector<Tam_nokta> r;
    r.reserve(n.size());
    for (const Nokta& p : n)
        r.emplace_back(tamsayiya<std::int64_t>(yuvarla_cift(p.x * OLCEK)),
                       tamsayiya<std::int64_t>(yuvarla_cift(p.y * OLCEK)));
    return r;
}

Nokta_listesi _mm(const std::vector<Tam_nokta>& n) {
    Nokta_listesi r;
    r.reserve(n.size());
    for (const auto& [x, y] : n) r.push_back({static_cast<double>(x) / OLCEK, static_cast<double>(y) / OLCEK});
    return r;
}

std::vector<Nokta_listesi> ofset(const Nokta_listesi& pts, double d, bool yuvarlak) {
    // NaN is not smaller than EPS, so it passes this line and is refused by the next one. A
    // distance near zero returns the points as they came, without rounding to the grid.
    if (std::abs(d) < EPS) return {pts};
    if (!std::isfinite(d)) throw DegerHatasi("Ofset mesafesi bir sayı olmalı.");
    const CL::Path yol = yol_int(pts);
    // A ring without area (collinear or repeated points) is no region: Clipper
    // would still offset its edges into a stray box.
    if (CL::Area(yol) == 0.0) return {};
    CL::PolyTree agac;
    try {
        // The miter limit is 4 times the offset distance. The arc tolerance is in grid units, so
        // 10 lets a rounded corner deviate by 0.01 mm.
        CL::ClipperOffset co(4.0, 10.0);
        co.AddPath(yol, yuvarlak ? CL::jtRound : CL::jtMiter, CL::etClosedPolygon);
        // The distance needs the same scale as the points. A positive one grows the ring and a
        // negative one shrinks it, whichever way the ring runs. Shrinking can split it into
        // several pieces or leave none, which gives an empty result.
        co.Execute(agac, d * OLCEK);
    } catch (const CL::clipperException& e) {
        clipper_hatasi(e);
    }
    // Top-level nodes are the outer pieces; holes that an outward offset
    // closed off (and anything inside them) are not kept.
    std::vector<const CL::Path*> parcalar;
    for (const CL::PolyNode* n : agac.Childs)
        if (!n->IsHole() && n->Contour.size() >= 3) parcalar.push_back(&n->Contour);
    // Largest piece first; pieces of equal area keep Clipper's order.
    std::stable_sort(parcalar.begin(), parcalar.end(), [](const CL::Path* a, const CL::Path* b) {
        return std::abs(CL::Area(*a)) > std::abs(CL::Area(*b));
    });
    // Clipper picks its own direction for the outlines, so each piece is turned back to the
    // direction of the ring that came in.
    const bool ccw = alan(pts) > 0.0;
    std::vector<Nokta_listesi> sonuc;
    for (const CL::Path* p : parcalar) {
        Nokta_listesi yeni = yol_mm(*p);
        if ((alan(yeni) > 0.0) != ccw) std::reverse(yeni.begin(), yeni.end());
        sonuc.push_back(std::move(yeni));
    }
    return sonuc;
}

// Joins contours with a strip of width genislik from p1 to p2. The material and its filled
// silhouette are computed separately, the strip is added to the material, and the silhouette then
// trims whatever sticks out. Empty input, unusable points or paths give nullopt; a Clipper
// exception becomes DegerHatasi.
std::optional<std::vector<Nokta_listesi>> kopru(const std::vector<Nokta_listesi>& konturlar, Nokta p1, Nokta p2,
                                                double genislik) {
    const double L = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // The negated comparisons also catch NaN, which a plain "L < EPS" would let through to the
    // division below.
    if (!(L >= EPS) || !(genislik > 0.0) || konturlar.empty()) return std::nullopt;
    const double ux = (p2.x - p1.x) / L, uy = (p2.y - p1.y) / L;
    // Half the width along the normal. For p1 (0,0), p2 (10,0) and width 4 this is (0,2), and the
    // strip's corners are (0,2), (10,2), (10,-2) and (0,-2).
    const double nx = -uy * genislik / 2.0, ny = ux * genislik / 2.0;
    const Nokta_listesi serit{{p1.x + nx, p1.y + ny}, {p2.x + nx, p2.y + ny}, {p2.x - nx, p2.y - ny},
                              {p1.x - nx, p1.y - ny}};
    try {
        CL::Paths girdi;
        for (const auto& k : konturlar) girdi.push_back(yol_int(k));

        CL::Paths malzeme;
        {
            CL::Clipper c;
            if (!c.AddPaths(girdi, CL::ptSubject, true)) return std::nullopt;
            // Even-odd filling makes a ring inside another one a hole, whatever direction either
            // was drawn in.
            c.Execute(CL::ctUnion, malzeme, CL::pftEvenOdd, CL::pftEvenOdd);
        }
        CL::Paths dis;
        {
            CL::Paths yonlu = girdi;
            // With all rings turned the same way, non-zero filling adds the windings up instead of
            // cancelling them, so holes are filled and only the outer silhouette remains.
            for (auto& p : yonlu)
                if (CL::Area(p) < 0) std::reverse(p.begin(), p.end());
            CL::Clipper c;
            if (!c.AddPaths(yonlu, CL::ptSubject, true)) return std::nullopt;
            c.Execute(CL::ctUnion, dis, CL::pftNonZero, CL::pftNonZero);
        }
        CL::Paths yeni;
        {
            CL::Clipper c;
            if (!c.AddPaths(malzeme, CL::ptSubject, true)) return std::nullopt;
            if (!c.AddPath(yol_int(serit), CL::ptClip, true)) return std::nullopt;
            // The holes in malzeme run against their outer rings, so non-zero filling keeps them
            // open except where the strip covers them.
            c.Execute(CL::ctUnion, yeni, CL::pftNonZero, CL::pftNonZero);
        }
        CL::Paths sonuc;
        {
            CL::Clipper c;
            if (!c.AddPaths(yeni, CL::ptSubject, true)) return std::nullopt;
            if (!c.AddPaths(dis, CL::ptClip, true)) return std::nullopt;
            // Removes the parts of the strip that lie outside the silhouette, so its ends may be
            // placed beyond the outline.
            c.Execute(CL::ctIntersection, sonuc, CL::pftNonZero, CL::pftNonZero);
        }
        std::vector<Nokta_listesi> r;
        for (const auto& p : sonuc)
            if (p.size() >= 3) r.push_back(yol_mm(p));
        return r;
    } catch (const CL::clipperException& e) {
        clipper_hatasi(e);
    }
}

}  // namespace velmorak::cizim_geo
