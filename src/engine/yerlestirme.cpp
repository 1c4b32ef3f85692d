// Integer path kit and polygon primitives of the placement core: unit
// conversion, moves and rotations, point reduction, Clipper wrappers and the
// exact predicates of the convex decomposition.
#include "engine/yerlestirme.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

constexpr double DERECE = std::numbers::pi / 180.0;

// Clipper reports some failures by exception of its own type; callers see
// ours with the same text.
template <class F>
auto clipper_ile(F&& f) {
    try {
        return f();
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
}

Tam tam_koordinat(double v) {
    const double r = yuvarla_cift(v);
    if (!std::isfinite(r) || std::fabs(r) > static_cast<double>(TAM_SINIR))
        throw DegerHatasi("Koordinat yerleştirme aralığının dışında: " + std::to_string(v / OLCEK) +
                          " mm");
    return static_cast<Tam>(r);
}

// Signed turn of a -> b -> c in 128 bits: exact for any Clipper coordinate.
__int128 capraz128(const TamNokta& a, const TamNokta& b, const TamNokta& c) {
    using G = __int128;
    return (G{b.X} - a.X) * (G{c.Y} - a.Y) - (G{b.Y} - a.Y) * (G{c.X} - a.X);
}

// Whether the closed segment a-b meets the closed box: the boxes overlap and
// the box corners do not all lie strictly on one side of the segment's line.
bool kutuya_degiyor(const TamNokta& a, const TamNokta& b, Tam x0, Tam y0, Tam x1, Tam y1) {
    if (std::max(a.X, b.X) < x0 || std::min(a.X, b.X) > x1 || std::max(a.Y, b.Y) < y0 || std::min(a.Y, b.Y) > y1)
        return false;
    const __int128 k[4] = {capraz128(a, b, TamNokta(x0, y0)), capraz128(a, b, TamNokta(x1, y0)),
                           capraz128(a, b, TamNokta(x1, y1)), capraz128(a, b, TamNokta(x0, y1))};
    bool arti = false, eksi = false;
    for (const __int128 v : k) {
        if (v >= 0) arti = true;
        if (v <= 0) eksi = true;
    }
    return arti && eksi;
}

// True when every path of konu lies inside the non-zero region of kesen and
// no edge of kesen touches konu's bounding box. Clipper's difference is then
// empty: no subject edge has a clip winding of zero, no clip edge lies where
// the subject winds, and no edges of the two sets cross. Most tile updates
// of the engine remove a tile that lies deep inside a no-fit polygon; this
// answers them without building the sweep. Both sets come filtered; konu
// must hold a path that is not all on one line (Clipper would refuse such a
// subject set, and the caller must see that error).
bool tamamen_kesilir(const TamYollar& konu, const TamYollar& kesen) {
    Tam x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool ilk = true, duz_degil = false;
    for (const TamYol& y : konu) {
        for (const TamNokta& p : y) {
            if (ilk) {
                x0 = x1 = p.X;
                y0 = y1 = p.Y;
                ilk = false;
            }
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        if (duz_degil) continue;
        std::size_t q = 1;
        while (q < y.size() && y[q] == y[0]) ++q;
        for (std::size_t i = q + 1; i < y.size() && !duz_degil; ++i)
            if (capraz128(y[0], y[q], y[i]) != 0) duz_degil = true;
    }
    if (ilk || !duz_degil) return false;

    // Winding number of kesen at the box corner (x0, y0); with no edge
    // meeting the box it holds over the whole box.
    const TamNokta p(x0, y0);
    long long sarim = 0;
    for (const TamYol& y : kesen) {
        const std::size_t n = y.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TamNokta& a = y[i];
            const TamNokta& b = y[(i + 1) % n];
            if (kutuya_degiyor(a, b, x0, y0, x1, y1)) return false;
            if (a.Y <= p.Y) {
                if (b.Y > p.Y && capraz128(a, b, p) > 0) ++sarim;
            } else if (b.Y <= p.Y && capraz128(a, b, p) < 0) {
                --sarim;
            }
        }
    }
    return sarim != 0;
}

TamYollar calistir(ClipperLib::ClipType tur, const TamYollar& konu, const TamYollar* kesen) {
    return clipper_ile([&] {
        ClipperLib::Clipper c;
        if (!c.AddPaths(konu, ClipperLib::ptSubject, true))
            throw DegerHatasi("All paths are invalid for clipping");
        if (kesen && !c.AddPaths(*kesen, ClipperLib::ptClip, true))
            throw DegerHatasi("All paths are invalid for clipping");
        TamYollar sonuc;
        if (!c.Execute(tur, sonuc, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            throw DegerHatasi("Execution of clipper did not succeed!");
        return sonuc;
    });
}

}  // namespace

// ------------------------------------------------------------ path kit

TamYol _tamsayi(const Nokta_listesi& noktalar) {
    TamYol sonuc;
    sonuc.reserve(noktalar.size());
    for (const Nokta& p : noktalar)
        sonuc.emplace_back(tam_koordinat(p.x * OLCEK), tam_koordinat(p.y * OLCEK));
    return sonuc;
}

TamYollar _kaydir(const TamYollar& yollar, Tam dx, Tam dy) {
    TamYollar sonuc;
    sonuc.reserve(yollar.size());
    for (const TamYol& yol : yollar) {
        TamYol y;
        y.reserve(yol.size());
        for (const TamNokta& p : yol) y.emplace_back(p.X + dx, p.Y + dy);
        sonuc.push_back(std::move(y));
    }
    return sonuc;
}

TamYollar _dondur_tam(const TamYollar& yollar, double aci) {
    if (!std::isfinite(aci)) throw DegerHatasi("Geçersiz açı: " + std::to_string(aci));
    const double a = floormod(aci, 360.0);
    TamYollar sonuc;
    sonuc.reserve(yollar.size());
    if (a == 0.0) return yollar;
    double c = 0.0, s = 0.0;
    const bool dik = a == 90.0 || a == 180.0 || a == 270.0;
    if (!dik) {
        c = std::cos(a * DERECE);
        s = std::sin(a * DERECE);
    }
    for (const TamYol& yol : yollar) {
        TamYol y;
        y.reserve(yol.size());
        for (const TamNokta& p : yol) {
            if (a == 90.0)
                y.emplace_back(-p.Y, p.X);
            else if (a == 180.0)
                y.emplace_back(-p.X, -p.Y);
            else if (a == 270.0)
                y.emplace_back(p.Y, -p.X);
            else {
                const double x = static_cast<double>(p.X), yy = static_cast<double>(p.Y);
                y.emplace_back(static_cast<Tam>(std::nearbyint(x * c - yy * s)),
                               static_cast<Tam>(std::nearbyint(x * s + yy * c)));
            }
        }
        sonuc.push_back(std::move(y));
    }
    return sonuc;
}

TamNokta _poligon_ic_noktasi(const TamYol& yol) {
    if (yol.empty()) throw DegerHatasi("Boş çokgenin iç noktası yok");
    const std::size_t n = yol.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double x1 = static_cast<double>(yol[i].X), y1 = static_cast<double>(yol[i].Y);
        const double x2 = static_cast<double>(yol[(i + 1) % n].X);
        const double y2 = static_cast<double>(yol[(i + 1) % n].Y);
        const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
        const double L = std::hypot(x2 - x1, y2 - y1);
        if (L == 0.0) continue;
        for (const double isaret : {1.0, -1.0}) {
            for (const double adim : {2.0, 10.0, 50.0}) {
                const double px = mx - (y2 - y1) / L * adim * isaret;
                const double py = my + (x2 - x1) / L * adim * isaret;
                const TamNokta p(static_cast<Tam>(std::trunc(px)),
                                 static_cast<Tam>(std::trunc(py)));
                if (ClipperLib::PointInPolygon(p, yol) == 1) return p;
            }
        }
    }
    return yol[0];
}

namespace yerlestirme {
Nokta_listesi donustur(const Nokta_listesi& noktalar, double aci, double tx, double ty) {
    const double c = std::cos(aci * DERECE), s = std::sin(aci * DERECE);
    Nokta_listesi sonuc;
    sonuc.reserve(noktalar.size());
    for (const Nokta& p : noktalar) sonuc.push_back({p.x * c - p.y * s + tx, p.x * s + p.y * c + ty});
    return sonuc;
}
}  // namespace yerlestirme

// ------------------------------------------------------------ reduction

namespace {

// Appends the kept points of the chain n[lo..hi] except its last one. An
// explicit stack keeps the depth independent of the chain length.
void tek_ekle(const Nokta_listesi& n, std::size_t lo, std::size_t hi, double tol,
              Nokta_listesi& cikti) {
    std::vector<std::pair<std::size_t, std::size_t>> yigin{{lo, hi}};
    while (!yigin.empty()) {
        auto [a, b] = yigin.back();
        yigin.pop_back();
        if (b - a + 1 < 3) {
            for (std::size_t i = a; i < b; ++i) cikti.push_back(n[i]);
            continue;
        }
        const double x1 = n[a].x, y1 = n[a].y, x2 = n[b].x, y2 = n[b].y;
        const double dx = x2 - x1, dy = y2 - y1;
        double uz = std::hypot(dx, dy);
        if (uz == 0.0) uz = 1e-12;
        double en_buyuk = 0.0;
        std::size_t idx = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = std::fabs(dy * n[i].x - dx * n[i].y + x2 * y1 - y2 * x1) / uz;
            if (d > en_buyuk) {
                en_buyuk = d;
                idx = i;
            }
        }
        if (en_buyuk > tol) {
            yigin.emplace_back(idx, b);  // popped second
            yigin.emplace_back(a, idx);
        } else {
            cikti.push_back(n[a]);
        }
    }
}

}  // namespace

Nokta_listesi tek(const Nokta_listesi& n, double tol) {
    if (n.size() < 3) return n;
    Nokta_listesi sonuc;
    tek_ekle(n, 0, n.size() - 1, tol, sonuc);
    sonuc.push_back(n.back());
    return sonuc;
}

Nokta_listesi _rdp(const Nokta_listesi& noktalar, double tol) {
    const std::size_t n = noktalar.size();
    if (n < 6) return noktalar;
    std::size_t k = 0;
    double en_uzak = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = std::hypot(noktalar[i].x - noktalar[0].x, noktalar[i].y - noktalar[0].y);
        if (d > en_uzak) {
            en_uzak = d;
            k = i;
        }
    }
    Nokta_listesi zincir_b(noktalar.begin() + static_cast<std::ptrdiff_t>(k), noktalar.end());
    zincir_b.push_back(noktalar[0]);
    Nokta_listesi sonuc;
    tek_ekle(noktalar, 0, k, tol, sonuc);
    tek_ekle(zincir_b, 0, zincir_b.size() - 1, tol, sonuc);
    return sonuc;
}

TamYol _tamsayi_rdp(const TamYol& yol, double tol_mm) {
    Nokta_listesi g;
    g.reserve(yol.size());
    for (const TamNokta& p : yol) g.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
    const Nokta_listesi r = _rdp(g, tol_mm * OLCEK);
    TamYol sonuc;
    sonuc.reserve(r.size());
    for (const Nokta& p : r)
        sonuc.emplace_back(static_cast<Tam>(std::trunc(p.x)),
                           static_cast<Tam>(std::trunc(p.y)));
    return sonuc;
}

// ------------------------------------------------------------ Clipper wrappers

double _alan(const TamYol& yol) {
    if (yol.size() < 3) return 0.0;
    return std::fabs(ClipperLib::Area(yol));
}

// Rounding crossings to units can leave a region's union a spike: the way
// runs out along an edge and back, a sliver of less than a unit's width. As
// a set it is nothing, but its tip is a vertex, and a vertex of a region is
// where the decoder looks for places: a crack running into the region
// offered a place where B overlapped A (9 units deep on one of gardeyn9's
// pairs). Every vertex where the way turns back (by more than a right
// angle) and the sliver it makes is at most a unit wide is dropped, until
// none is left; the region moves by less than the unit.
TamYollar _sivrisiz(TamYollar yollar) {
    TamYollar sonuc;
    sonuc.reserve(yollar.size());
    for (TamYol& y : yollar) {
        _koseleri_ele(y, [](const TamNokta& u, const TamNokta& v) {
            if (double(u.X) * double(v.X) + double(u.Y) * double(v.Y) >= 0) return false;
            // Twice the sliver's area over its longest side, which is one
            // of the two at the sharp vertex.
            const double iki_alan = std::fabs(double(u.X) * double(v.Y) - double(u.Y) * double(v.X));
            return iki_alan <= std::max(std::hypot(double(u.X), double(u.Y)), std::hypot(double(v.X), double(v.Y)));
        });
        if (y.size() >= 3 && ClipperLib::Area(y) != 0.0) sonuc.push_back(std::move(y));
    }
    return sonuc;
}

namespace {

// A path the clipping can take: three vertices or more, an area.
bool gecerli_yol(const TamYol& y) { return y.size() >= 3 && ClipperLib::Area(y) != 0.0; }

// The set itself when every path is valid (most come whole), else its valid
// paths, copied into `kopya`.
const TamYollar& gecerli_olanlar(const TamYollar& yollar, TamYollar& kopya) {
    if (std::all_of(yollar.begin(), yollar.end(), gecerli_yol)) return yollar;
    kopya = _gecerli(yollar);
    return kopya;
}

}  // namespace

TamYollar _gecerli(const TamYollar& yollar) {
    TamYollar sonuc;
    for (const TamYol& y : yollar)
        if (gecerli_yol(y)) sonuc.push_back(y);
    return sonuc;
}

TamYollar _birlesim(const TamYollar& yollar) {
    if (yollar.empty()) return {};
    return calistir(ClipperLib::ctUnion, yollar, nullptr);
}

TamYollar _fark(const TamYollar& konu, const TamYollar& kesen) {
    if (konu.empty()) return {};
    if (kesen.empty()) return konu;
    TamYollar k_kopya, c_kopya;
    const TamYollar& k = gecerli_olanlar(konu, k_kopya);
    if (k.empty()) return {};
    const TamYollar& c = gecerli_olanlar(kesen, c_kopya);
    if (c.empty()) return k;
    if (tamamen_kesilir(k, c)) return {};
    return calistir(ClipperLib::ctDifference, k, &c);
}

double _kesisim_alani(const TamYollar& a_yollar, const TamYollar& b_yollar) {
    const TamYollar a = _gecerli(a_yollar);
    if (a.empty()) return 0.0;
    const TamYollar b = _gecerli(b_yollar);
    if (b.empty()) return 0.0;
    double toplam = 0.0;
    for (const TamYol& y : calistir(ClipperLib::ctIntersection, a, &b)) toplam += ClipperLib::Area(y);
    return toplam;
}

TamYollar _ofset(const TamYol& yol, double mesafe_mm, double yay_toleransi_mm) {
    return clipper_ile([&] {
        ClipperLib::ClipperOffset co(2.0, yay_toleransi_mm * OLCEK);
        co.AddPath(yol, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        TamYollar sonuc;
        co.Execute(sonuc, mesafe_mm * OLCEK);
        return sonuc;
    });
}

TamYol _ccw_alt_bas(const TamYol& yol) {
    if (yol.empty()) throw DegerHatasi("Boş çokgenin en alt noktası yok");
    TamYol p = yol;
    if (!ClipperLib::Orientation(p)) std::reverse(p.begin(), p.end());
    std::size_t i = 0;
    for (std::size_t k = 1; k < p.size(); ++k)
        if (p[k].Y < p[i].Y || (p[k].Y == p[i].Y && p[k].X < p[i].X)) i = k;
    std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(i), p.end());
    return p;
}

// ------------------------------------------------------------ predicates

Tam _capraz(const TamNokta& a, const TamNokta& b, const TamNokta& c) {
    using I = __int128;
    const I v = (I(b.X) - a.X) * (I(c.Y) - a.Y) - (I(b.Y) - a.Y) * (I(c.X) - a.X);
    constexpr I ust = std::numeric_limits<Tam>::max();
    constexpr I alt = std::numeric_limits<Tam>::min();
    return static_cast<Tam>(std::clamp(v, alt, ust));
}

bool _ucgen_icinde(const TamNokta& p, const TamNokta& a, const TamNokta& b, const TamNokta& c) {
    return _capraz(a, b, p) >= 0 && _capraz(b, c, p) >= 0 && _capraz(c, a, p) >= 0;
}

bool dis_bukey(const TamYol& P, const std::vector<std::size_t>& parca) {
    const std::size_t k = parca.size();
    for (std::size_t i = 0; i < k; ++i) {
        const TamNokta& onceki = P[parca[(i + k - 1) % k]];
        if (_capraz(onceki, P[parca[i]], P[parca[(i + 1) % k]]) < 0) return false;
    }
    return true;
}

}  // namespace velmorak
