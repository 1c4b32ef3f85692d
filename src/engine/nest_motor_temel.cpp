// The engine's small region and angle helpers.
#include "engine/nest_motor_temel.h"

#include <cmath>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

TamYollar _kucult(const TamYollar& yollar, double mm) {
    try {
        ClipperLib::ClipperOffset co;
        co.AddPaths(yollar, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        TamYollar sonuc;
        // Clipper shrinks on a negative delta, hence the minus sign; a part narrower than twice mm
        // vanishes, so the result can be empty.
        co.Execute(sonuc, -mm * OLCEK);
        return sonuc;
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
}

TamYollar _kesisim(const TamYollar& a, const TamYollar& b) {
    // AddPaths reports failure for an empty set, so without this return an empty side would throw
    // below instead of giving an empty region.
    if (a.empty() || b.empty()) return {};
    try {
        ClipperLib::Clipper c;
        if (!c.AddPaths(a, ClipperLib::ptSubject, true) || !c.AddPaths(b, ClipperLib::ptClip, true))
            throw DegerHatasi("All paths are invalid for clipping");
        TamYollar sonuc;
        if (!c.Execute(ClipperLib::ctIntersection, sonuc, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            throw DegerHatasi("Execution of clipper did not succeed!");
        return sonuc;
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
}

double _aci_anahtar(double a) {
    if (!std::isfinite(a)) throw DegerHatasi("Açı bir sayı değil: " + std::to_string(a));
    // floormod adds 360 in double precision, so a tiny negative angle gives
    // exactly 360 and, after rounding, the key 0.
    const double r = yuvarla_ondalik(sifir_normalle(floormod(a, 360.0)), 4);
    // Rounding can reach the top of the range: 359.99996 becomes 360.0, which must share the key
    // of 0.
    if (r == 360.0) return 0.0;
    return sifir_normalle(r);
}

bool _ayni_aci(double a, double b) {
    // Adding 180 before the modulo handles the wrap: 359.9999999 against 0 gives 179.9999999 -
    // 180, about -1e-7, so they match.
    const double w = floormod(a - b + 180.0, 360.0) - 180.0;
    // Finer than the key: 0 and 0.00004 share a key but differ here.
    return std::fabs(w) < 1e-6;
}

}  // namespace velmorak
