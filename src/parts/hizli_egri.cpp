#include "parts/hizli_egri.h"
#include "core/dil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/errors.h"

namespace velmorak {

namespace {
constexpr double CEYREK = std::numbers::pi / 2.0;
}

long _adim_sayisi(double r, double aci, double tol) {
    double adim;
    if (r <= tol) {
        adim = std::numbers::pi / 4.0;
    } else {
        const double c = std::clamp(1.0 - tol / r, -1.0, 1.0);
        adim = 2.0 * std::acos(c);
    }
    if (!(adim >= EN_AZ_YAY_ADIMI)) adim = EN_AZ_YAY_ADIMI;  // also a NaN step from a NaN tolerance
    // A span that is not finite has no count; callers pass arcs of at most a
    // full turn, so this only guards values read from a damaged file.
    if (!std::isfinite(aci)) throw DegerHatasi("Yay açısı geçersiz.");
    const double n = std::ceil(aci / adim);
    return n < 1.0 ? 1L : static_cast<long>(n);
}

Nokta_listesi _yay(double cx, double cy, double r, double a0, double sweep, double tol,
                   bool bas_dahil, double aci_payi) {
    const double yon = sweep >= 0.0 ? 1.0 : -1.0;
    const double son = a0 + sweep;
    if (!std::isfinite(son)) throw DegerHatasi("Yay açısı geçersiz.");
    std::vector<double> kirilma{a0};
    if (yon > 0) {
        for (double k = std::floor(a0 / CEYREK + aci_payi) + 1; k * CEYREK < son - aci_payi; k += 1)
            kirilma.push_back(k * CEYREK);
    } else {
        for (double k = std::ceil(a0 / CEYREK - aci_payi) - 1; k * CEYREK > son + aci_payi; k -= 1)
            kirilma.push_back(k * CEYREK);
    }
    kirilma.push_back(son);

    std::vector<long> adimlar;
    long toplam = bas_dahil ? 1 : 0;
    for (std::size_t j = 0; j + 1 < kirilma.size(); ++j) {
        adimlar.push_back(_adim_sayisi(r, std::abs(kirilma[j + 1] - kirilma[j]), tol));
        toplam += adimlar.back();
    }
    Nokta_listesi pts;
    pts.reserve(static_cast<std::size_t>(toplam));
    if (bas_dahil) pts.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0)});
    for (std::size_t j = 0; j + 1 < kirilma.size(); ++j) {
        const double b0 = kirilma[j], b1 = kirilma[j + 1];
        const long n = adimlar[j];
        for (long i = 1; i <= n; ++i) {
            const double a = b0 + (b1 - b0) * static_cast<double>(i) / static_cast<double>(n);
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    }
    return pts;
}

std::optional<int> _ayna(const dxf::Varlik& e) {
    const dxf::Vec3& z = e.ekstruzyon;
    if (std::abs(z.x) < 1e-9 && std::abs(z.y) < 1e-9) return z.z > 0 ? 1 : -1;
    return std::nullopt;
}

namespace {

void aynala(Nokta_listesi& pts, int sx) {
    if (sx == 1) return;
    for (auto& p : pts) p.x *= sx;
}

}  // namespace

std::optional<std::vector<EgriParcasi>> noktalar(const dxf::Varlik& e, double tol) {
    tol *= 0.5;
    const std::string& tur = e.tur;
    // Block expansion leaves a transform it could not fold into the values
    // (a circle under non-uniform scaling, bulges of a sheared polyline); the
    // values alone would give the wrong shape, so the general path takes it.
    if (e.ek_donusum) return std::nullopt;
    if (tur == "LINE") return std::vector<EgriParcasi>{{{{e.p1.x, e.p1.y}, {e.p2.x, e.p2.y}}, false}};
    if (tur != "CIRCLE" && tur != "ARC" && tur != "LWPOLYLINE") return std::nullopt;
    const std::optional<int> sx = _ayna(e);
    if (!sx) return std::nullopt;

    if (tur == "CIRCLE") {
        const double r = e.yaricap;
        if (!(r > 0)) return std::nullopt;
        Nokta_listesi pts = _yay(e.p1.x, e.p1.y, r, 0.0, -_TAM, tol);
        pts.back() = pts.front();
        aynala(pts, *sx);
        return std::vector<EgriParcasi>{{std::move(pts), true}};
    }
    if (tur == "ARC") {
        const double r = e.yaricap;
        const double a0 = e.bas_aci * (std::numbers::pi / 180.0);
        const double a1 = e.son_aci * (std::numbers::pi / 180.0);
        double sweep = std::fmod(a1 - a0, _TAM);
        if (sweep < 0) sweep += _TAM;
        if (sweep >= _TAM) sweep = 0.0;  // -tiny + _TAM rounds up to _TAM
        if (!(r > 0) || !(sweep >= 1e-9)) return std::nullopt;
        Nokta_listesi pts = _yay(e.p1.x, e.p1.y, r, a0, sweep, tol);
        aynala(pts, *sx);
        return std::vector<EgriParcasi>{{std::move(pts), false}};
    }

    // LWPOLYLINE
    const auto& v = e.lw_koseler;
    if (v.empty()) return std::nullopt;
    const bool kapali = e.kapali;
    std::vector<const dxf::LwKose*> sira;
    sira.reserve(v.size() + 1);
    for (const auto& k : v) sira.push_back(&k);
    if (kapali && v.size() > 1) sira.push_back(&v.front());

    Nokta_listesi pts{{v.front().x, v.front().y}};
    for (std::size_t i = 0; i + 1 < sira.size(); ++i) {
        const double x1 = sira[i]->x, y1 = sira[i]->y, b = sira[i]->bulge;
        const double x2 = sira[i + 1]->x, y2 = sira[i + 1]->y;
        if (std::abs(b) < 1e-12 || (std::abs(x2 - x1) < 1e-12 && std::abs(y2 - y1) < 1e-12)) {
            pts.push_back({x2, y2});
            continue;
        }
        const double teta = 4.0 * std::atan(b);
        const double k = (1.0 - b * b) / (4.0 * b);
        const double cx = (x1 + x2) / 2.0 - (y2 - y1) * k;
        const double cy = (y1 + y2) / 2.0 + (x2 - x1) * k;
        const double r = std::hypot(x1 - cx, y1 - cy);
        const double a0 = std::atan2(y1 - cy, x1 - cx);
        // The centre and the start angle carry the rounding of coordinates
        // this far out (a few units in their last place, seen from the
        // centre): a quarter angle that close to an end is that end, as it
        // is at the origin.
        const double uzaklik = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)});
        const double pay = std::max(1e-9, 16.0 * std::numeric_limits<double>::epsilon() * uzaklik / r);
        Nokta_listesi ara = _yay(cx, cy, r, a0, teta, tol, false, pay);
        ara.back() = {x2, y2};
        pts.insert(pts.end(), ara.begin(), ara.end());
        if (pts.size() > AZAMI_EGRI_NOKTASI)
            throw DegerHatasi("Çizimdeki bir çoklu çizgi çok fazla nokta üretiyor (en çok " +
                              std::to_string(AZAMI_EGRI_NOKTASI) + ").");
    }
    aynala(pts, *sx);
    return std::vector<EgriParcasi>{{std::move(pts), kapali}};
}

std::string varlik_adi(const dxf::Varlik& e) {
    // The drawing's own words (type, layer, handle) as values; each piece in
    // the language shown.
    std::string s = t_doldur("{0}, katman \"{1}\"", {e.tur, e.katman && !e.katman->empty() ? *e.katman : std::string("0")});
    if (!e.tutamac.empty()) s += t_doldur(", tutamaç {0}", {e.tutamac});
    return s;
}

namespace {

[[noreturn]] void koordinat_hatasi(const dxf::Varlik& e) {
    throw DegerHatasi("Çizimdeki bir öğenin koordinatları geçersiz ya da çok büyük (" + varlik_adi(e) +
                      "); dosya okunamadı.");
}

}  // namespace

void sonluluk_denetle(const dxf::Varlik& e) {
    if (e.sonlu_degil) koordinat_hatasi(e);
}

void koordinat_denetle(const Nokta_listesi& pts, const dxf::Varlik& e) {
    sonluluk_denetle(e);
    for (const Nokta& p : pts)
        if (!(std::abs(p.x) <= AZAMI_KOORDINAT_MM && std::abs(p.y) <= AZAMI_KOORDINAT_MM)) koordinat_hatasi(e);
}

}  // namespace velmorak
