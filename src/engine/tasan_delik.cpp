/*
 * Finds the holes that stick out of a part and merges them into its outline. The outline is first
 * grown by `pay`; a hole counts as reaching out when the area left after subtracting that grown
 * outline exceeds a threshold. The outline and those holes are then united, and the largest outer
 * contour becomes the new outline.
 */
#include "engine/tasan_delik.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"

namespace velmorak {

namespace {

bool alanli(const TamYol& y) { return y.size() >= 3 && ClipperLib::Area(y) != 0.0; }

// Under non-zero filling, overlapping paths of opposite direction cancel to winding zero, so paths
// to be united must first turn the same way.
TamYol ccw(TamYol y) {
    if (!ClipperLib::Orientation(y)) std::reverse(y.begin(), y.end());
    return y;
}

}  // namespace

TamYol tasan_delikleri_kat(const TamYol& dis, TamYollar& delikler, Tam pay) {
    if (delikler.empty() || !alanli(dis)) return dis;
    try {
        TamYollar genis;
        {
            ClipperLib::ClipperOffset co(2.0, std::max<double>(1.0, static_cast<double>(pay) / 8.0));
            co.AddPath(dis, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            co.Execute(genis, static_cast<double>(std::max<Tam>(pay, 0)));
        }
        // Square units: a `pay` of 100 lets up to 10000 stick out beyond the grown outline.
        const double esik = static_cast<double>(std::max<Tam>(pay, 1)) * static_cast<double>(std::max<Tam>(pay, 1));
        TamYollar tasan, kalan;
        for (const TamYol& h : delikler) {
            bool disarida = false;
            if (alanli(h)) {
                ClipperLib::Clipper c;
                c.AddPath(ccw(h), ClipperLib::ptSubject, true);
                c.AddPaths(genis, ClipperLib::ptClip, true);
                TamYollar fark;
                c.Execute(ClipperLib::ctDifference, fark, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                double alan = 0.0;
                for (const TamYol& f : fark) alan += std::fabs(ClipperLib::Area(f));
                disarida = alan > esik;
            }
            (disarida ? tasan : kalan).push_back(h);
        }
        if (tasan.empty()) return dis;

        ClipperLib::Clipper c;
        c.AddPath(ccw(dis), ClipperLib::ptSubject, true);
        for (const TamYol& h : tasan) c.AddPath(ccw(h), ClipperLib::ptSubject, true);
        TamYollar birlesim;
        c.Execute(ClipperLib::ctUnion, birlesim, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        const TamYol* en = nullptr;
        for (const TamYol& y : birlesim)
            if (ClipperLib::Orientation(y) && (!en || ClipperLib::Area(y) > ClipperLib::Area(*en))) en = &y;
        if (!en) return dis;
        // Assigned only once a contour is found, so an earlier return or a Clipper error leaves
        // the caller's holes untouched.
        delikler = std::move(kalan);
        return ccw(*en);
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
}

}  // namespace velmorak
