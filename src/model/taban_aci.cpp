// Base angle of a part: the turn that makes its smallest enclosing rectangle
// axis-parallel, so that parts drawn askew nest along their own edges.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <numbers>

#include "core/numbers.h"
#include "model/nest_model.h"

namespace velmorak {

Nokta_listesi _konveks_zarf(const Nokta_listesi& noktalar) {
    Nokta_listesi p;
    p.reserve(noktalar.size());
    for (const Nokta& n : noktalar) p.push_back({yuvarla_ondalik(n.x, 6), yuvarla_ondalik(n.y, 6)});
    std::sort(p.begin(), p.end(), [](const Nokta& a, const Nokta& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;

    auto cap = [](const Nokta& o, const Nokta& a, const Nokta& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    Nokta_listesi alt, ust;
    for (const Nokta& n : p) {
        while (alt.size() >= 2 && cap(alt[alt.size() - 2], alt.back(), n) <= 0) alt.pop_back();
        alt.push_back(n);
    }
    for (auto it = p.rbegin(); it != p.rend(); ++it) {
        while (ust.size() >= 2 && cap(ust[ust.size() - 2], ust.back(), *it) <= 0) ust.pop_back();
        ust.push_back(*it);
    }
    alt.pop_back();
    ust.pop_back();
    alt.insert(alt.end(), ust.begin(), ust.end());
    return alt;
}

namespace {

// A fingerprint of the outline (FNV-1a over the point count and the bits of
// every coordinate), kept below 2^53 so that it is exact as a double.
double dis_parmak_izi(const Nokta_listesi& dis) {
    std::uint64_t h = 1469598103934665603ull;
    auto kat = [&](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    kat(dis.size());
    for (const Nokta& n : dis) {
        kat(std::bit_cast<std::uint64_t>(n.x));
        kat(std::bit_cast<std::uint64_t>(n.y));
    }
    return static_cast<double>(h & ((std::uint64_t{1} << 53) - 1));
}

double hesapla(const Nokta_listesi& dis) {
    const Nokta_listesi zarf = _konveks_zarf(dis);
    double aci = 0.0;
    if (zarf.size() < 3) return aci;

    double xmin = zarf[0].x, xmax = zarf[0].x, ymin = zarf[0].y, ymax = zarf[0].y;
    for (const Nokta& n : zarf) {
        xmin = std::min(xmin, n.x); xmax = std::max(xmax, n.x);
        ymin = std::min(ymin, n.y); ymax = std::max(ymax, n.y);
    }
    const double eksen_alani = (xmax - xmin) * (ymax - ymin);

    bool ilk = true;
    double en_iyi = 0.0;
    const std::size_t n = zarf.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta& a = zarf[i];
        const Nokta& b = zarf[(i + 1) % n];
        const double t = -std::atan2(b.y - a.y, b.x - a.x);
        const double c = std::cos(t), s = std::sin(t);
        double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
        for (const Nokta& q : zarf) {
            const double rx = q.x * c - q.y * s;
            const double ry = q.x * s + q.y * c;
            x0 = std::min(x0, rx); x1 = std::max(x1, rx);
            y0 = std::min(y0, ry); y1 = std::max(y1, ry);
        }
        const double alan = (x1 - x0) * (y1 - y0);
        if (ilk || alan < en_iyi) {
            ilk = false;
            en_iyi = alan;
            aci = t * 180.0 / std::numbers::pi;
        }
    }
    aci = floormod(aci + 45.0, 90.0) - 45.0;
    if (std::abs(aci) < 0.05 || en_iyi > 0.985 * eksen_alani) aci = 0.0;
    return aci;
}

}  // namespace

namespace {
// The main thread and the nesting thread may ask for the same part at
// once; the cache pair is read and written as a unit.
std::mutex kilit;
}  // namespace

bool taban_acisi_hazir(const Parca& parca) {
    const double iz = dis_parmak_izi(parca.dis);
    std::lock_guard<std::mutex> l(kilit);
    return parca._taban_aci && (*parca._taban_aci)[0] == iz;
}

double taban_acisi(Parca& parca) {
    // Keyed on the outline itself, not on its point count: an outline edited
    // in place with the same number of points must not keep a stale angle.
    const double iz = dis_parmak_izi(parca.dis);
    {
        std::lock_guard<std::mutex> l(kilit);
        if (parca._taban_aci && (*parca._taban_aci)[0] == iz) return (*parca._taban_aci)[1];
    }
    const double aci = hesapla(parca.dis);
    std::lock_guard<std::mutex> l(kilit);
    parca._taban_aci = std::array<double, 2>{iz, aci};
    return aci;
}

}  // namespace velmorak
