// Standard-part geometry: catalogue, primitives, the 21 shapes, the free
// sketch and the polygon tests beside them.
#include "standard_parts/standart_parca.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/errors.h"
#include "core/numbers.h"
#include "model/nest_model.h"
#include "parts/cizim_model.h"
#include "parts/cizim_onarim.h"

namespace velmorak {

namespace {

const std::string OLCU_HATASI = "Ölçüler sıfırdan büyük olmalı.";
const std::string DEGER_HATASI = "Değerleri kontrol edin.";

// Marked noreturn so that code after a failed check can rely on the check having held, as `oku`
// does when it dereferences its iterator.
[[noreturn]] void hata(const std::string& m) { throw DegerHatasi(m); }

double rad(double derece) { return derece * std::numbers::pi / 180.0; }

// A value read with the default of 0.
double oku0(const Degerler& v, const char* k) {
    // A missing key and a stored 0 look the same to the caller. That suits optional fields such as
    // a corner radius, where 0 already means none.
    auto it = v.find(k);
    return it == v.end() ? 0.0 : it->second;
}

// A required value; the window always passes every field of the shape.
double oku(const Degerler& v, const char* k) {
    auto it = v.find(k);
    if (it == v.end()) hata(DEGER_HATASI);
    return it->second;
}

// A count, cut toward zero. Counts beyond AZAMI_SAYI are refused before any
// conversion so a typed 1e9 neither overflows nor builds a billion holes.
long sayi(double x) {
    // The cut comes before the callers test their minimum, so 2.9 sides become 2 and fail the
    // polygon's minimum of 3.
    if (x > AZAMI_SAYI) hata("Delik, kanal ve kenar sayısı en fazla 1000 olabilir.");
    return static_cast<long>(std::trunc(x));
}

Nokta_listesi daire(double cx, double cy, double r) { return daire_noktalari({cx, cy}, r); }

struct Kutu {
    double x0, y0, x1, y1;
};

// Needs at least one point, because p[0] seeds all four limits.
Kutu kutu(const Nokta_listesi& p) {
    Kutu k{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Nokta& q : p) {
        k.x0 = std::min(k.x0, q.x);
        k.y0 = std::min(k.y0, q.y);
        k.x1 = std::max(k.x1, q.x);
        k.y1 = std::max(k.y1, q.y);
    }
    return k;
}

}  // namespace

// ------------------------------------------------------------ catalogue

const std::vector<StandartTur>& TURLER() {
    // Built once and handed out by reference, so pointers that `tur_kaydi` takes into it stay
    // valid. The shape names are also compared as plain strings in `_geometri`, the builders it
    // calls and `_ad_oner`, so a rename has to reach all of them. Field keys are case sensitive:
    // the flange uses "D" for the outer and "d" for the inner diameter.
    static const std::vector<StandartTur> t = {
        {"Dikdörtgen", {{"g", "Genişlik (mm)", 200}, {"y", "Yükseklik (mm)", 100},
                        {"r", "Köşe yarıçapı (mm)", 0}}},
        {"Pahlı dikdörtgen", {{"g", "Genişlik (mm)", 200}, {"y", "Yükseklik (mm)", 100},
                              {"c", "Köşe pahı (mm)", 15}}},
        {"Delikli dikdörtgen", {{"g", "Genişlik (mm)", 200}, {"y", "Yükseklik (mm)", 100},
                                {"r", "Köşe yarıçapı (mm)", 0}, {"d", "Delik çapı (mm)", 10},
                                {"e", "Delik merkezi kenardan (mm)", 15}}},
        {"Ortası delikli plaka", {{"g", "Genişlik (mm)", 150}, {"y", "Yükseklik (mm)", 150},
                                  {"r", "Köşe yarıçapı (mm)", 0},
                                  {"d", "Orta delik çapı (mm)", 50}}},
        {"Ankraj plakası", {{"g", "Genişlik (mm)", 250}, {"y", "Yükseklik (mm)", 250},
                            {"r", "Köşe yarıçapı (mm)", 0}, {"d", "Delik çapı (mm)", 18},
                            {"e", "Delik merkezi kenardan (mm)", 30},
                            {"nx", "Yatayda delik sayısı", 3}, {"ny", "Dikeyde delik sayısı", 3},
                            {"D0", "Orta delik çapı (0 = yok)", 0}}},
        {"Çerçeve (pencereli)", {{"g", "Dış genişlik (mm)", 300}, {"y", "Dış yükseklik (mm)", 200},
                                 {"r", "Dış köşe yarıçapı (mm)", 0},
                                 {"ig", "Pencere genişliği (mm)", 220},
                                 {"iy", "Pencere yüksekliği (mm)", 120},
                                 {"ir", "Pencere köşe yarıçapı (mm)", 0}}},
        {"Kanallı plaka", {{"g", "Genişlik (mm)", 250}, {"y", "Yükseklik (mm)", 150},
                           {"r", "Köşe yarıçapı (mm)", 0}, {"L", "Kanal boyu (mm)", 120},
                           {"W", "Kanal eni (mm)", 14}, {"n", "Kanal sayısı", 2}}},
        {"Daire", {{"D", "Çap (mm)", 100}}},
        {"Halka (pul)", {{"D", "Dış çap (mm)", 100}, {"d", "İç çap (mm)", 50}}},
        {"Flanş", {{"D", "Dış çap (mm)", 200}, {"d", "İç çap (mm)", 80}, {"n", "Delik sayısı", 6},
                   {"dd", "Delik çapı (mm)", 14}, {"pcd", "Delik çemberi çapı (mm)", 150}}},
        {"Yarım daire", {{"D", "Çap (mm)", 200}}},
        {"Daire dilimi / yay parça", {{"R", "Dış yarıçap (mm)", 150},
                                      {"r", "İç yarıçap (0 = dilim) (mm)", 80},
                                      {"a", "Açı (°)", 90}}},
        {"Elips / oval", {{"a", "Boy (mm)", 200}, {"b", "En (mm)", 100}}},
        {"Oblong / kanal", {{"L", "Boy (mm)", 150}, {"W", "En (mm)", 40}}},
        {"Çokgen", {{"n", "Kenar sayısı", 6}, {"D", "Köşeden köşeye çap (mm)", 150},
                    {"d", "Orta delik çapı (0 = yok)", 0}}},
        {"Guse (dik üçgen)", {{"a", "Taban (mm)", 150}, {"b", "Yükseklik (mm)", 150},
                              {"c", "Dik köşe pahı (0 = yok) (mm)", 15}}},
        {"İkizkenar üçgen", {{"a", "Taban (mm)", 200}, {"h", "Yükseklik (mm)", 150}}},
        {"Trapez", {{"a", "Alt kenar (mm)", 200}, {"b", "Üst kenar (mm)", 120},
                    {"h", "Yükseklik (mm)", 100}}},
        {"L parça", {{"A", "Yatay boy (mm)", 200}, {"B", "Dikey boy (mm)", 150},
                     {"tA", "Yatay kol eni (mm)", 40}, {"tB", "Dikey kol eni (mm)", 40}}},
        {"U parça", {{"G", "Genişlik (mm)", 200}, {"Y", "Yükseklik (mm)", 150},
                     {"t", "Yan kol eni (mm)", 40}, {"tb", "Taban eni (mm)", 40}}},
        {"T parça", {{"G", "Üst genişlik (mm)", 200}, {"Y", "Toplam yükseklik (mm)", 150},
                     {"tu", "Üst kol yüksekliği (mm)", 40}, {"tg", "Gövde eni (mm)", 40}}},
    };
    return t;
}

const StandartTur* tur_kaydi(const std::string& tur) {
    for (const StandartTur& k : TURLER())
        if (k.ad == tur) return &k;
    return nullptr;
}

// An unknown name gives an empty map rather than an error.
Degerler varsayilan_degerler(const std::string& tur) {
    Degerler v;
    if (const StandartTur* k = tur_kaydi(tur))
        for (const StandartAlan& a : k->alanlar) v[a.anahtar] = a.varsayilan;
    return v;
}

// ------------------------------------------------------------ primitives

Nokta_listesi _yay(double cx, double cy, double r, double a0, double a1) {
    // A chord spanning the angle s on radius r strays from the arc by r * (1 - cos(s / 2)).
    // Setting that equal to t gives the step 2 * acos(1 - t / r). Were t 0.1 and r 100, the step
    // would be about 0.0894 rad, and a quarter turn would need 17.6 steps, rounded up to 18
    // segments and 19 points. A radius no larger than t takes steps of 45 degrees instead.
    const double t = EGRI_HASSASIYETI;
    const double adim = r > t
        ? 2.0 * std::acos(std::max(-1.0, std::min(1.0, 1.0 - t / std::max(r, 1e-06))))
        : std::numbers::pi / 4.0;
    // The 0.001 floor bounds the count at about 6,300 per turn for any radius;
    // a NaN sweep falls to the two-segment minimum.
    const double kac = std::ceil(std::fabs(rad(a1 - a0)) / std::max(adim, 0.001));
    // The cap is applied before the conversion, so the value always fits the integer.
    const long n = kac > 2.0 ? static_cast<long>(std::min(kac, 1e7)) : 2L;
    Nokta_listesi p;
    p.reserve(static_cast<std::size_t>(n) + 1);
    for (long i = 0; i <= n; ++i) {
        // Each angle is worked out from the index, so rounding does not build up along the arc,
        // and both end points are included. With a1 below a0 the arc runs clockwise, which the
        // ring segment in `yuvarlak` uses for its inner edge.
        const double th = rad(a0 + (a1 - a0) * static_cast<double>(i) / static_cast<double>(n));
        p.push_back({cx + r * std::cos(th), cy + r * std::sin(th)});
    }
    return p;
}

// Relies on `alan_hesapla` giving a signed area, positive for a counter-clockwise ring. Only the
// order of the points changes, not the shape.
Nokta_listesi _ccw(const Nokta_listesi& n) {
    if (alan_hesapla(n) > 0) return n;
    return Nokta_listesi(n.rbegin(), n.rend());
}

Nokta_listesi _cw(const Nokta_listesi& n) {
    if (alan_hesapla(n) > 0) return Nokta_listesi(n.rbegin(), n.rend());
    return n;
}

// The offset comes from the outline's box alone and is applied to the holes as well, so they keep
// their place in the part. If the outline's box starts at (-150, 0), a hole point at (0, 20) moves
// to (150, 20). The outline must not be empty.
StandartSekil _sifirla(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    const Kutu k = kutu(dis);
    auto tasi = [&](const Nokta_listesi& p) {
        Nokta_listesi q;
        q.reserve(p.size());
        for (const Nokta& a : p) q.push_back({a.x - k.x0, a.y - k.y0});
        return q;
    };
    StandartSekil s{tasi(dis), {}};
    for (const Nokta_listesi& d : delikler) s.delikler.push_back(tasi(d));
    return s;
}

Nokta_listesi _yuvarlak_dikdortgen(double x0, double y0, double g, double y, double r) {
    // The radius stops a millionth short of half the shorter side, so opposite arcs do not meet in
    // a repeated point. A 150 x 40 slot asked for r = 20 gets 19.999999. A negative radius becomes
    // 0.
    const double rr = std::max(0.0, std::min({r, g / 2 - 0.000001, y / 2 - 0.000001}));
    // Below 0.01 the corners are left sharp, and the plate has exactly four points.
    if (!(rr >= 0.01)) return {{x0, y0}, {x0 + g, y0}, {x0 + g, y0 + y}, {x0, y0 + y}};
    Nokta_listesi p;
    // Each row holds a corner's centre and its start and end angle, in the order lower right,
    // upper right, upper left, lower left. The arcs run counter-clockwise, and the straight sides
    // arise simply from joining the end of one arc to the start of the next. Another row order
    // would make the outline cross itself.
    const double merkez[4][4] = {{x0 + g - rr, y0 + rr, -90, 0},
                                 {x0 + g - rr, y0 + y - rr, 0, 90},
                                 {x0 + rr, y0 + y - rr, 90, 180},
                                 {x0 + rr, y0 + rr, 180, 270}};
    for (const auto& m : merkez) {
        Nokta_listesi yay = _yay(m[0], m[1], rr, m[2], m[3]);
        p.insert(p.end(), yay.begin(), yay.end());
    }
    return p;
}

Nokta_listesi koseleri_yuvarla(const Nokta_listesi& pts, double r) {
    // A radius of 0.01 or less, or a list too short to be a polygon, comes back unchanged.
    if (!(r > 0.01) || pts.size() < 3) return pts;
    const std::size_t n = pts.size();
    Nokta_listesi yeni;
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0, where the previous corner is the last point.
        const Nokta P0 = pts[(i + n - 1) % n];
        const Nokta P1 = pts[i];
        const Nokta P2 = pts[(i + 1) % n];
        const double l1 = std::hypot(P0.x - P1.x, P0.y - P1.y);
        const double l2 = std::hypot(P2.x - P1.x, P2.y - P1.y);
        // A side with no length has no direction, and dividing by it below would give values that
        // are not numbers. `ozel_geometri` drops repeated neighbours before it calls this.
        if (l1 < 1e-9 || l2 < 1e-9) continue;
        const Nokta u1{(P0.x - P1.x) / l1, (P0.y - P1.y) / l1};
        const Nokta u2{(P2.x - P1.x) / l2, (P2.y - P1.y) / l2};
        // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
        // has no result, hence the clamp. The angle is the one between the two sides, at most 180
        // degrees, for inward and outward corners alike.
        const double teta = std::acos(std::max(-1.0, std::min(1.0, u1.x * u2.x + u1.y * u2.y)));
        // On a nearly straight corner the two directions cancel out and the bisector below would
        // have almost no length. On a corner folded back on itself tan(teta / 2) nears zero. Both
        // keep their original point.
        if (teta > std::numbers::pi - 0.001 || teta < 0.001) {
            yeni.push_back(P1);
            continue;
        }
        // t is the distance from the corner to where the arc touches each side. It may use at most
        // half of the shorter side, so that the arcs at both ends of a side cannot overlap; beyond
        // that the radius shrinks to match. A right angle with r = 10 between sides of 12 and 30
        // wants t = 10, is held to 6, and is rounded with radius 6.
        double t = r / std::tan(teta / 2);
        double rr = r;
        const double tmax = 0.5 * std::min(l1, l2);
        if (t > tmax) {
            t = tmax;
            rr = tmax * std::tan(teta / 2);
        }
        const Nokta A{P1.x + u1.x * t, P1.y + u1.y * t};
        const Nokta B{P1.x + u2.x * t, P1.y + u2.y * t};
        Nokta bis{u1.x + u2.x, u1.y + u2.y};
        const double bl = std::hypot(bis.x, bis.y);
        bis = {bis.x / bl, bis.y / bl};
        // The arc's centre lies on the bisector at rr / sin(teta / 2) from the corner. For a right
        // angle and a radius of 6 that is about 8.49.
        const double uz = rr / std::sin(teta / 2);
        const Nokta c{P1.x + bis.x * uz, P1.y + bis.y * uz};
        const double a0 = std::atan2(A.y - c.y, A.x - c.x) * 180.0 / std::numbers::pi;
        const double a1 = std::atan2(B.y - c.y, B.x - c.x) * 180.0 / std::numbers::pi;
        // Brings the sweep into the range from -180 up to 180, so that the arc takes the short way
        // round. From 170 to -100 degrees the plain difference is -270; adding 540 gives 270, and
        // taking 180 off leaves a sweep of 90. At an inward corner of a counter-clockwise outline
        // the sweep comes out negative.
        const double fark = floormod(a1 - a0 + 540.0, 360.0) - 180.0;
        Nokta_listesi yay = _yay(c.x, c.y, rr, a0, a0 + fark);
        yeni.insert(yeni.end(), yay.begin(), yay.end());
    }
    return yeni;
}

// ------------------------------------------------------------ polygon tests

double cap(Nokta o, Nokta p, Nokta q) {
    // The cross product of o-p and o-q, which is twice the signed area of the triangle: positive
    // when q lies to the left of the line from o to p, zero when the three points are in line.
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

bool _kesisir(Nokta a, Nokta b, Nokta c, Nokta d) {
    // Both ends of each segment must lie clearly on opposite sides of the other one. Segments that
    // merely touch, share an end point or lie along each other do not count as crossing. The
    // margin applies to the cross product, so it is an area and not a distance.
    constexpr double e = 1e-9;
    const double d1 = cap(c, d, a), d2 = cap(c, d, b);
    const double d3 = cap(a, b, c), d4 = cap(a, b, d);
    return ((d1 > e && d2 < -e) || (d1 < -e && d2 > e)) &&
           ((d3 > e && d4 < -e) || (d3 < -e && d4 > e));
}

bool _icinde(Nokta q, const Nokta_listesi& poly) { return nokta_icinde_mi(q, poly); }

bool _kenarlar_kesisir(const Nokta_listesi& A, const Nokta_listesi& B) {
    // A result of false means that no edges cross, not that the shapes are apart: one may lie
    // wholly inside the other. The callers therefore pair this with `_icinde`.
    if (A.empty() || B.empty()) return false;
    const Kutu ka = kutu(A), kb = kutu(B);
    // Shapes whose boxes are apart cannot cross, which saves the pairwise loop. Boxes that just
    // touch still go through it.
    if (ka.x1 < kb.x0 || kb.x1 < ka.x0 || ka.y1 < kb.y0 || kb.y1 < ka.y0) return false;
    const std::size_t m = B.size(), n = A.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta a = A[i], b = A[(i + 1) % n];
        const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        for (std::size_t j = 0; j < m; ++j) {
            const Nokta c = B[j], d = B[(j + 1) % m];
            // The same box test for a single pair of edges, done before the four cross products.
            if (std::max(c.x, d.x) < x0 || std::min(c.x, d.x) > x1 || std::max(c.y, d.y) < y0 ||
                std::min(c.y, d.y) > y1)
                continue;
            if (_kesisir(a, b, c, d)) return true;
        }
    }
    return false;
}

// Compares each pair of sides that are not neighbours, including the side that closes the ring.
// The work grows with the square of the point count. A triangle has no such pair and always
// passes.
bool kendini_kesiyor(const Nokta_listesi& n) {
    const std::size_t m = n.size();
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i + 2; j < m; ++j) {
            // The first and the last side meet at point 0, so they are neighbours too, although
            // their indices are far apart.
            if (i == 0 && j == m - 1) continue;
            if (_kesisir(n[i], n[(i + 1) % m], n[j], n[(j + 1) % m])) return true;
        }
    return false;
}

// Stops at the first hole that fails. Holes are numbered from 1 in the messages, in the order in
// which they were given.
void delikleri_dogrula(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    for (std::size_t k = 0; k < delikler.size(); ++k) {
        const Nokta_listesi& h = delikler[k];
        if (h.empty()) hata(std::to_string(k + 1) + ". delik dış hattın dışına taşıyor.");
        // The point test is needed beside the edge test because a hole lying completely outside
        // crosses nothing.
        if (!_icinde(h[0], dis) || _kenarlar_kesisir(h, dis))
            hata(std::to_string(k + 1) + ". delik dış hattın dışına taşıyor.");
        for (std::size_t m = 0; m < k; ++m) {
            const Nokta_listesi& o = delikler[m];
            if (o.empty()) continue;
            // The point test runs both ways, since either hole may be the one that swallows the
            // other without any edges crossing.
            if (_kenarlar_kesisir(h, o) || _icinde(h[0], o) || _icinde(o[0], h))
                hata(std::to_string(m + 1) + ". ve " + std::to_string(k + 1) +
                     ". delik üst üste biniyor.");
        }
    }
}

// The first result is for the part as drawn, the second for the part turned by 90 degrees. Only
// the bounding box counts, with a slack of 1e-6 for rounding. A 200 x 100 part against a space of
// 120 x 210 gives {false, true}.
std::pair<bool, bool> kalana_sigar_mi(const Nokta_listesi& dis, double g, double y) {
    if (dis.empty()) return {false, false};
    const Kutu k = kutu(dis);
    const double w = k.x1 - k.x0, h = k.y1 - k.y0;
    return {w <= g + 1e-6 && h <= y + 1e-6, h <= g + 1e-6 && w <= y + 1e-6};
}

// ------------------------------------------------------------ shapes

void _pozitif(const Degerler& v, std::initializer_list<const char*> anahtarlar) {
    // A missing key reads as 0 and is refused like a typed 0. Writing the test as a negated
    // comparison refuses a NaN as well.
    for (const char* k : anahtarlar)
        if (!(oku0(v, k) > 0)) hata(OLCU_HATASI);
}

namespace {

// A plate's holes must lie inside its outline and apart from one another:
// an outline that a hole crosses or leaves, or two holes that overlap, is
// no part (its net area would come out wrong, even negative). The plates'
// own checks name the usual causes first; this catches what the corner
// radii or the counts bring in beyond them.
void plaka_deliklerini_dogrula(const StandartSekil& s, const std::string& disari, const std::string& ust_uste) {
    // The caller supplies both messages, so each plate type can name its own likely cause. Every
    // hole is compared with the ones before it, which covers each pair once.
    for (std::size_t k = 0; k < s.delikler.size(); ++k) {
        const Nokta_listesi& h = s.delikler[k];
        if (h.empty()) continue;
        // Every vertex is tested, not just the first, because `_kesisir` does not count a touch:
        // an outline passed exactly at a shared point would not show up as a crossing.
        bool icinde = !_kenarlar_kesisir(h, s.dis);
        for (std::size_t i = 0; icinde && i < h.size(); ++i) icinde = _icinde(h[i], s.dis);
        if (!icinde) hata(disari);
        for (std::size_t m = 0; m < k; ++m) {
            const Nokta_listesi& o = s.delikler[m];
            if (o.empty()) continue;
            if (_kenarlar_kesisir(h, o) || _icinde(h[0], o) || _icinde(o[0], h)) hata(ust_uste);
        }
    }
}

// The plate is built first, and the branches then add their holes to it. A plain "Dikdörtgen"
// matches no branch and leaves with the bare plate. The corner radius is optional, with a missing
// one read as 0.
StandartSekil dikdortgen_grubu(const std::string& tur, const Degerler& v) {
    _pozitif(v, {"g", "y"});
    const double g = oku(v, "g"), y = oku(v, "y");
    StandartSekil s{_yuvarlak_dikdortgen(0, 0, g, y, oku0(v, "r")), {}};
    if (tur == "Delikli dikdörtgen") {
        const double d = oku(v, "d");
        // Without a hole diameter this is a plain plate, and the edge distance is not even read.
        if (!(d > 0)) return s;
        const double e = oku(v, "e");
        // The hole must stay clear of the edge, and neighbouring centres must be more than one
        // diameter apart along the shorter side. With the defaults 200 x 100, d = 10 and e = 15,
        // the edge gap is 10 and the centres are 70 apart, so the plate passes.
        if (e - d / 2 <= 0 || 2 * e >= std::min(g, y) || std::min(g, y) - 2 * e <= d)
            hata("Delik kenara / birbirine taşıyor (kenar mesafesini kontrol edin).");
        for (Nokta c : {Nokta{e, e}, Nokta{g - e, e}, Nokta{g - e, y - e}, Nokta{e, y - e}})
            s.delikler.push_back(daire(c.x, c.y, d / 2));
        // The test above knows nothing of the corner radius. With r = 50 on a 200 x 100 plate and
        // e = 15, the hole centre is about 49.5 from the corner arc's centre. Its far side at 54.5
        // lies beyond the arc, and the plate is refused here.
        plaka_deliklerini_dogrula(s, "Delik kenara / birbirine taşıyor (kenar mesafesini kontrol edin).",
                                  "Delik kenara / birbirine taşıyor (kenar mesafesini kontrol edin).");
    } else if (tur == "Ortası delikli plaka") {
        _pozitif(v, {"d"});
        const double d = oku(v, "d");
        if (d >= std::min(g, y)) hata("Orta delik plakadan büyük.");
        s.delikler.push_back(daire(g / 2, y / 2, d / 2));
        plaka_deliklerini_dogrula(s, "Orta delik plakadan büyük.", "Orta delik plakadan büyük.");
    } else if (tur == "Ankraj plakası") {
        const long nx = sayi(oku(v, "nx")), ny = sayi(oku(v, "ny"));
        const double e = oku(v, "e"), d = oku(v, "d");
        // The minimum of two also protects the divisions by nx - 1 and ny - 1 below.
        if (nx < 2 || ny < 2) hata("Her yönde en az 2 delik olmalı.");
        if (d <= 0 || e - d / 2 <= 0 || 2 * e >= std::min(g, y))
            hata("Delik kenara taşıyor (kenar mesafesini kontrol edin).");
        const std::string ust_uste = "Delikler birbirine taşıyor (delik sayısını ya da çapını kontrol edin).";
        // Compares the distance between centres with the diameter in both directions. For g = 250,
        // e = 30 and three holes the distance is 190 / 2 = 95.
        if ((g - 2 * e) / static_cast<double>(nx - 1) <= d || (y - 2 * e) / static_cast<double>(ny - 1) <= d)
            hata(ust_uste);
        std::vector<double> xs, ys;
        // The first and last centres sit at e from the edges and the rest are spread evenly
        // between them: 30, 125 and 220 for the defaults.
        for (long i = 0; i < nx; ++i) xs.push_back(e + (g - 2 * e) * i / static_cast<double>(nx - 1));
        for (long j = 0; j < ny; ++j) ys.push_back(e + (y - 2 * e) * j / static_cast<double>(ny - 1));
        // Holes go only on the border of the grid, 2 * (nx + ny) - 4 of them. A 3 x 3 grid gives 8
        // and leaves the middle free for the optional centre hole.
        for (long j = 0; j < ny; ++j)
            for (long i = 0; i < nx; ++i)
                if (i == 0 || i == nx - 1 || j == 0 || j == ny - 1)
                    s.delikler.push_back(daire(xs[i], ys[j], d / 2));
        plaka_deliklerini_dogrula(s, "Delik kenara taşıyor (kenar mesafesini kontrol edin).", ust_uste);
        const double D0 = oku0(v, "D0");
        // The centre hole is added after the general check and so has its own tests. With the
        // defaults the nearest border holes are 95 from the middle, so (D0 + 18) / 2 must stay
        // below 95 and D0 below 172.
        if (D0 > 0) {
            if (D0 >= std::min(g, y)) hata("Orta delik plakadan büyük.");
            // The centre hole keeps clear of every border hole.
            for (long j = 0; j < ny; ++j)
                for (long i = 0; i < nx; ++i)
                    if ((i == 0 || i == nx - 1 || j == 0 || j == ny - 1) &&
                        std::hypot(xs[i] - g / 2, ys[j] - y / 2) <= (D0 + d) / 2)
                        hata("Orta delik kenar deliklerine taşıyor (orta delik çapını kontrol edin).");
            s.delikler.push_back(daire(g / 2, y / 2, D0 / 2));
        }
    } else if (tur == "Kanallı plaka") {
        const long n = sayi(oku(v, "n"));
        const double L = oku(v, "L"), W = oku(v, "W");
        // A length equal to the width is allowed and gives a practically round hole.
        if (n < 1 || W <= 0 || L < W) hata("Kanal boyu enden büyük, kanal sayısı en az 1 olmalı.");
        if (L >= g) hata("Kanal plakadan uzun (kanal boyunu kontrol edin).");
        // Slots lie y / (n + 1) apart, the outer ones as far from the edges.
        const std::string ust_uste = "Kanallar birbirine ya da kenara taşıyor (kanal enini ya da sayısını kontrol edin).";
        if (W >= y / static_cast<double>(n + 1)) hata(ust_uste);
        for (long i = 0; i < n; ++i) {
            // For y = 150 and two slots the pitch is 50, with centre lines at 50 and 100.
            const double cy = y * static_cast<double>(i + 1) / static_cast<double>(n + 1);
            // A radius of half the width turns both ends of the slot into half circles.
            s.delikler.push_back(_yuvarlak_dikdortgen(g / 2 - L / 2, cy - W / 2, L, W, W / 2));
        }
        plaka_deliklerini_dogrula(s, "Kanal plakanın dışına taşıyor (kanal boyunu ve köşe yarıçapını kontrol edin).",
                                  ust_uste);
    }
    return s;
}

// The branches return early and whatever is left is drawn as a polygon. `_geometri` lets in only
// the names in its set, so a name added there without a branch here would also come out as a
// polygon.
StandartSekil yuvarlak(const std::string& tur, const Degerler& v) {
    if (tur == "Daire") {
        _pozitif(v, {"D"});
        const double r = oku(v, "D") / 2;
        return {daire(r, r, r), {}};
    }
    if (tur == "Halka (pul)") {
        const double R = oku(v, "D") / 2, r = oku(v, "d") / 2;
        if (!(0 < r && r < R)) hata("İç çap, dış çaptan küçük olmalı.");
        return {daire(R, R, R), {daire(R, R, r)}};
    }
    if (tur == "Flanş") {
        const double R = oku(v, "D") / 2, r = oku(v, "d") / 2;
        const long n = sayi(oku(v, "n"));
        const double rd = oku(v, "dd") / 2, p = oku(v, "pcd") / 2;
        // Bolt holes of no size would pass the ring test below and be built.
        if (n > 0 && !(rd > 0)) hata(OLCU_HATASI);
        // The bolt holes must fit between the bore and the outer edge. With the defaults in radii,
        // 40 < 75 - 7 and 75 + 7 < 100 hold. A bore of 0 is allowed and means no bore.
        if (!(0 <= r && r < p - rd && p + rd < R))
            hata("Delik çemberi, iç ve dış çap arasında kalmalı.");
        // One hole has no neighbour: the chord test is for two holes and more.
        if (n >= 2 && 2 * p * std::sin(std::numbers::pi / static_cast<double>(n)) <= 2 * rd)
            hata("Delikler birbirine değiyor (delik sayısını / çapını azaltın).");
        StandartSekil s{daire(R, R, R), {}};
        if (r > 0) s.delikler.push_back(daire(R, R, r));
        for (long k = 0; k < n; ++k) {
            // The added quarter turn puts the first hole at the top, at 90 degrees.
            const double th = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n) +
                              std::numbers::pi / 2;
            s.delikler.push_back(daire(R + p * std::cos(th), R + p * std::sin(th), rd));
        }
        return s;
    }
    if (tur == "Yarım daire") {
        _pozitif(v, {"D"});
        const double r = oku(v, "D") / 2;
        // The arc includes both of its ends, so the side that closes the ring is the diameter
        // itself.
        return {_yay(r, 0, r, 0, 180), {}};
    }
    if (tur == "Daire dilimi / yay parça") {
        const double R = oku(v, "R"), r = std::max(0.0, oku(v, "r")), a = oku(v, "a");
        if (!(R > 0) || r >= R) hata("İç yarıçap dış yarıçaptan küçük olmalı.");
        // A full turn is excluded because this shape is a single ring with no hole; "Halka (pul)"
        // covers the closed case.
        if (!(0 < a && a < 360)) hata("Açı 0 ile 360 arasında olmalı.");
        Nokta_listesi dis = _yay(0, 0, R, 0, a);
        // The inner arc runs back from a to 0, which joins both arcs into one ring. Running it
        // forward would make the two joining sides cross the part. A slice without an inner radius
        // closes through the centre point instead.
        if (r > 0) {
            Nokta_listesi ic = _yay(0, 0, r, a, 0);
            dis.insert(dis.end(), ic.begin(), ic.end());
        } else {
            dis.push_back({0.0, 0.0});
        }
        return {dis, {}};
    }
    if (tur == "Elips / oval") {
        _pozitif(v, {"a", "b"});
        const double A = oku(v, "a") / 2, B = oku(v, "b") / 2;
        // The circle is built just for its point count, taken from the longer half axis so that
        // the curve is divided finely enough there.
        const std::size_t n = daire_noktalari({0, 0}, std::max(A, B)).size();
        Nokta_listesi dis;
        for (std::size_t i = 0; i < n; ++i) {
            const double th = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            dis.push_back({A + A * std::cos(th), B + B * std::sin(th)});
        }
        return {dis, {}};
    }
    if (tur == "Oblong / kanal") {
        const double L = oku(v, "L"), W = oku(v, "W");
        if (W <= 0 || L < W) hata("Boy, enden büyük ya da eşit olmalı.");
        return {_yuvarlak_dikdortgen(0, 0, L, W, W / 2), {}};
    }
    // "Çokgen"
    const long n = sayi(oku(v, "n"));
    const double R = oku(v, "D") / 2, d = oku0(v, "d");
    if (n < 3 || !(R > 0)) hata("En az 3 kenar ve sıfırdan büyük çap olmalı.");
    // This start angle makes the bottom side horizontal. For six sides the corners begin at -60
    // degrees and end at 240, and those two form the base.
    const double a0 = -90.0 + 180.0 / static_cast<double>(n);
    Nokta_listesi dis;
    for (long k = 0; k < n; ++k) {
        const double th = rad(a0 + 360.0 * static_cast<double>(k) / static_cast<double>(n));
        dis.push_back({R * std::cos(th), R * std::sin(th)});
    }
    StandartSekil s{dis, {}};
    if (d > 0) {
        // R * cos(pi / n) is the distance from the centre to the middle of a side. For a hexagon
        // with D = 150 it is about 64.95, so the hole must stay under about 129.9.
        if (d / 2 >= R * std::cos(std::numbers::pi / static_cast<double>(n)))
            hata("Orta delik çokgenden büyük.");
        s.delikler.push_back(daire(0, 0, d / 2));
    }
    return s;
}

// Each outline is listed counter-clockwise and has no holes. As in `yuvarlak`, the last shape
// takes whatever name is left over.
StandartSekil profil(const std::string& tur, const Degerler& v) {
    if (tur == "Guse (dik üçgen)") {
        _pozitif(v, {"a", "b"});
        const double a = oku(v, "a"), b = oku(v, "b"), c = std::max(0.0, oku(v, "c"));
        if (c >= std::min(a, b) / 2) hata("Pah, kısa kenarın yarısından küçük olmalı.");
        // The chamfer replaces the right-angled corner at the origin with two points. Without one
        // the corner must stay a single point, or the outline would hold it twice.
        if (c > 0) return {{{c, 0}, {a, 0}, {0, b}, {0, c}}, {}};
        return {{{0, 0}, {a, 0}, {0, b}}, {}};
    }
    if (tur == "İkizkenar üçgen") {
        _pozitif(v, {"a", "h"});
        const double a = oku(v, "a"), h = oku(v, "h");
        return {{{0, 0}, {a, 0}, {a / 2, h}}, {}};
    }
    if (tur == "Trapez") {
        _pozitif(v, {"a", "b", "h"});
        const double a = oku(v, "a"), b = oku(v, "b"), h = oku(v, "h");
        // The upper side is centred over the lower one: 200 and 120 put it from 40 to 160. An
        // upper side longer than the lower one starts at a negative x, which `_sifirla` later
        // moves to 0.
        return {{{0, 0}, {a, 0}, {(a + b) / 2, h}, {(a - b) / 2, h}}, {}};
    }
    if (tur == "L parça") {
        _pozitif(v, {"A", "B", "tA", "tB"});
        const double A = oku(v, "A"), B = oku(v, "B"), tA = oku(v, "tA"), tB = oku(v, "tB");
        // tA is the height of the horizontal arm and is therefore measured against the vertical
        // length B, and tB likewise against A.
        if (tA >= B || tB >= A) hata("Kol eni, diğer kolun boyundan küçük olmalı.");
        return {{{0, 0}, {A, 0}, {A, tA}, {tB, tA}, {tB, B}, {0, B}}, {}};
    }
    if (tur == "U parça") {
        _pozitif(v, {"G", "Y", "t", "tb"});
        const double G = oku(v, "G"), Y = oku(v, "Y"), t = oku(v, "t"), tb = oku(v, "tb");
        // Both arms together must leave a gap, and the base must be lower than the whole, or the
        // inner corners would fall together or swap places.
        if (2 * t >= G || tb >= Y) hata("Kol enleri genişliğe / yüksekliğe sığmıyor.");
        return {{{0, 0}, {G, 0}, {G, Y}, {G - t, Y}, {G - t, tb}, {t, tb}, {t, Y}, {0, Y}}, {}};
    }
    // "T parça"
    _pozitif(v, {"G", "Y", "tu", "tg"});
    const double G = oku(v, "G"), Y = oku(v, "Y"), tu = oku(v, "tu"), tg = oku(v, "tg");
    if (tg >= G || tu >= Y)
        hata("Gövde eni genişlikten, üst kol yüksekliği toplamdan küçük olmalı.");
    // The stem is centred under the bar: G = 200 and tg = 40 put it between 80 and 120.
    const double sol = (G - tg) / 2, sag = (G + tg) / 2;
    return {{{sol, 0}, {sag, 0}, {sag, Y - tu}, {G, Y - tu}, {G, Y}, {0, Y}, {0, Y - tu},
             {sol, Y - tu}},
            {}};
}

}  // namespace

// Checks the name, then the values, and only then picks a builder, which can count on finite sizes
// within bounds. A new shape needs its name here as well as in `TURLER`. The result may lie
// anywhere in the plane; `geometri` moves it to the origin.
StandartSekil _geometri(const std::string& tur, const Degerler& v) {
    static const std::set<std::string> grup = {"Dikdörtgen", "Delikli dikdörtgen",
                                               "Ortası delikli plaka", "Ankraj plakası",
                                               "Kanallı plaka"};
    static const std::set<std::string> yuvarlaklar = {
        "Daire", "Halka (pul)", "Flanş", "Yarım daire", "Daire dilimi / yay parça",
        "Elips / oval", "Oblong / kanal", "Çokgen"};
    static const std::set<std::string> profiller = {"Guse (dik üçgen)", "İkizkenar üçgen", "Trapez",
                                                    "L parça", "U parça", "T parça"};
    const bool bilinen = grup.count(tur) || tur == "Pahlı dikdörtgen" ||
                         tur == "Çerçeve (pencereli)" || yuvarlaklar.count(tur) ||
                         profiller.count(tur);
    if (!bilinen) hata("Bilinmeyen tür");
    // The parser refuses nan and inf, but values come from stored parts too.
    for (const auto& [k, x] : v) {
        // Runs over every value in the map, so a bad value is refused even under a key that this
        // shape does not read.
        if (!std::isfinite(x)) hata(DEGER_HATASI);
        // Counts have their own, smaller bound and message (`sayi`).
        const bool adet = k == "n" || k == "nx" || k == "ny";
        if (!adet && std::fabs(x) > AZAMI_OLCU) hata(OLCU_SINIRI_HATASI);
    }
    if (grup.count(tur)) return dikdortgen_grubu(tur, v);
    if (tur == "Pahlı dikdörtgen") {
        _pozitif(v, {"g", "y"});
        const double g = oku(v, "g"), y = oku(v, "y"), c = std::max(0.0, oku(v, "c"));
        // At exactly half the shorter side two corner points would coincide, so that is refused
        // too. A negative chamfer has already become 0.
        if (2 * c >= std::min(g, y)) hata("Pah, kenarın yarısından küçük olmalı.");
        if (c <= 0) return {{{0, 0}, {g, 0}, {g, y}, {0, y}}, {}};
        return {{{c, 0}, {g - c, 0}, {g, c}, {g, y - c}, {g - c, y}, {c, y}, {0, y - c}, {0, c}},
                {}};
    }
    if (tur == "Çerçeve (pencereli)") {
        _pozitif(v, {"g", "y", "ig", "iy"});
        const double g = oku(v, "g"), y = oku(v, "y"), ig = oku(v, "ig"), iy = oku(v, "iy");
        if (ig >= g || iy >= y) hata("Pencere dış ölçüden küçük olmalı.");
        // The window is centred: 300 x 200 around 220 x 120 leaves 40 on each side. Being the sole
        // hole, it has no other to overlap, so the empty second message below is not used.
        StandartSekil s{_yuvarlak_dikdortgen(0, 0, g, y, oku0(v, "r")),
                        {_yuvarlak_dikdortgen((g - ig) / 2, (y - iy) / 2, ig, iy, oku0(v, "ir"))}};
        // A large outer radius rounds the outline into the window's corners.
        plaka_deliklerini_dogrula(s, "Pencere dış hatta taşıyor (köşe yarıçaplarını kontrol edin).", "");
        return s;
    }
    if (yuvarlaklar.count(tur)) return yuvarlak(tur, v);
    return profil(tur, v);
}

// The order matters: values are checked first, then repeated points dropped, the sharp outline
// tested, its corners rounded, and the holes tested against the rounded outline.
StandartSekil ozel_geometri(const EskizDegerleri& v) {
    // Throws by itself for a finite value that is too large, and returns false for a NaN or
    // infinity, which the callers report with a different message.
    auto sonlu = [](double x) {
        if (std::isfinite(x) && std::fabs(x) > AZAMI_OLCU) hata(OLCU_SINIRI_HATASI);
        return std::isfinite(x);
    };
    for (const Nokta& p : v.noktalar)
        if (!sonlu(p.x) || !sonlu(p.y)) hata(DEGER_HATASI);
    if (!sonlu(v.r)) hata(DEGER_HATASI);
    // A point within 1e-6 of the last one kept is dropped, because a side without length has no
    // direction for the rounding.
    Nokta_listesi k;
    for (const Nokta& p : v.noktalar)
        if (k.empty() || std::hypot(p.x - k.back().x, p.y - k.back().y) > 1e-6) k.push_back(p);
    // The ring closes by itself, so a last point that repeats the first is removed. A square typed
    // as five points becomes four.
    if (k.size() >= 2 && std::hypot(k.back().x - k[0].x, k.back().y - k[0].y) < 1e-6) k.pop_back();
    if (k.size() < 3) hata("Dış hat için en az 3 köşe girin.");
    // Tested before the area because the two loops of a crossed outline can cancel to zero, and
    // the user would then be told that the points lie on one line.
    if (kendini_kesiyor(k)) hata("Dış hat kendini kesiyor (köşe sırasını kontrol edin).");
    // The absolute value is used since points typed clockwise give a negative area and are still
    // valid.
    if (std::fabs(alan_hesapla(k)) < 0.001)
        hata("Dış hattın alanı yok (noktalar aynı doğru üzerinde).");
    const Nokta_listesi dis = koseleri_yuvarla(k, v.r);
    std::vector<Nokta_listesi> delikler;
    for (const EskizDeligi& d : v.delikler) {
        for (double x : {d.x, d.y, d.D, d.g, d.h, d.r})
            if (!sonlu(x)) hata(DEGER_HATASI);
        // Any kind other than "daire" is treated as a rectangle, here and in the stored form. Both
        // kinds are placed by their centre, so the rectangle's corner is half its size away.
        if (d.tur == "daire") {
            if (d.D <= 0) hata("Delik çapı sıfırdan büyük olmalı.");
            delikler.push_back(daire(d.x, d.y, d.D / 2));
        } else {
            if (d.g <= 0 || d.h <= 0) hata("Dikdörtgen delik ölçüleri sıfırdan büyük olmalı.");
            delikler.push_back(_yuvarlak_dikdortgen(d.x - d.g / 2, d.y - d.h / 2, d.g, d.h, d.r));
        }
    }
    // Tested before the shift, while the holes and the outline still share the coordinates that
    // were typed in.
    delikleri_dogrula(dis, delikler);
    return _sifirla(dis, delikler);
}

// The kind of value must match the name: a sketch for OZEL, a map of fields for the catalogue
// shapes. Either way the result has its box starting at (0, 0).
StandartSekil geometri(const std::string& tur, const SekilDegerleri& v) {
    if (tur == OZEL) {
        const auto* e = std::get_if<EskizDegerleri>(&v);
        if (!e) hata(DEGER_HATASI);
        return ozel_geometri(*e);
    }
    const auto* d = std::get_if<Degerler>(&v);
    // A known name with the wrong kind of value is a value error; an unknown name is reported as
    // such.
    if (!d) hata(tur_kaydi(tur) ? DEGER_HATASI : std::string("Bilinmeyen tür"));
    const StandartSekil s = _geometri(tur, *d);
    return _sifirla(s.dis, s.delikler);
}

std::string _f(double v) { return g_bicimi(v, 6); }

// Does not check the values: a missing field shows as 0, and a name not listed here is returned as
// it is.
std::string _ad_oner(const std::string& tur, const Degerler& v) {
    auto f = [&](const char* k) { return _f(oku0(v, k)); };
    if (tur == "Dikdörtgen") return "Dikdörtgen " + f("g") + "x" + f("y");
    if (tur == "Pahlı dikdörtgen") return "Pahlı " + f("g") + "x" + f("y");
    if (tur == "Delikli dikdörtgen") return "Delikli " + f("g") + "x" + f("y");
    if (tur == "Ortası delikli plaka") return "Plaka " + f("g") + "x" + f("y") + " Ø" + f("d");
    if (tur == "Ankraj plakası") return "Ankraj " + f("g") + "x" + f("y");
    if (tur == "Çerçeve (pencereli)") return "Çerçeve " + f("g") + "x" + f("y");
    if (tur == "Kanallı plaka") return "Kanallı " + f("g") + "x" + f("y");
    if (tur == "Daire") return "Daire Ø" + f("D");
    if (tur == "Halka (pul)") return "Pul Ø" + f("D") + "/" + f("d");
    if (tur == "Flanş") return "Flanş Ø" + f("D");
    if (tur == "Yarım daire") return "Yarım daire Ø" + f("D");
    if (tur == "Daire dilimi / yay parça") return "Dilim R" + f("R") + " " + f("a") + "°";
    if (tur == "Elips / oval") return "Elips " + f("a") + "x" + f("b");
    if (tur == "Oblong / kanal") return "Oblong " + f("L") + "x" + f("W");
    if (tur == "Çokgen") {
        // A whole number in plain digits; a side count beyond any sensible
        // polygon is shown through the general format rather than overflowing.
        const double n = std::trunc(oku0(v, "n"));
        // The bound lies well within the range of long long. A NaN fails the comparison and goes
        // to `_f`, so it is not converted.
        const std::string ns = std::fabs(n) < 1e15 ? std::to_string(static_cast<long long>(n)) : _f(n);
        return "Çokgen " + ns + " Ø" + f("D");
    }
    if (tur == "Guse (dik üçgen)") return "Guse " + f("a") + "x" + f("b");
    if (tur == "İkizkenar üçgen") return "Üçgen " + f("a") + "x" + f("h");
    if (tur == "Trapez") return "Trapez " + f("a") + "/" + f("b") + "x" + f("h");
    if (tur == "L parça") return "L " + f("A") + "x" + f("B");
    if (tur == "U parça") return "U " + f("G") + "x" + f("Y");
    if (tur == "T parça") return "T " + f("G") + "x" + f("Y");
    return tur;
}

namespace {

Json degerler_json(const std::string& tur, const SekilDegerleri& v) {
    if (const auto* d = std::get_if<Degerler>(&v)) {
        Json j = Json::object();
        // Catalogue order first, then any further keys.
        if (const StandartTur* k = tur_kaydi(tur))
            for (const StandartAlan& a : k->alanlar)
                if (d->count(a.anahtar)) j[a.anahtar] = d->at(a.anahtar);
        // Keys outside the catalogue are kept, so nothing in the map is lost when the part is
        // stored.
        for (const auto& [a, x] : *d)
            if (!j.contains(a)) j[a] = x;
        return j;
    }
    // The sketch is stored here with an empty "kilit" list.
    return eskiz_json(std::get<EskizDegerleri>(v), {});
}

}  // namespace

std::shared_ptr<Parca> parca_olustur(const std::string& tur, const SekilDegerleri& v,
                                     const std::string& ad, double adet) {
    // Does all the checking of the shape, so a bad shape throws before a part exists.
    const StandartSekil s = geometri(tur, v);
    std::vector<Nokta_listesi> delikler;
    // Holes are turned clockwise and the outline counter-clockwise, whichever way the shape was
    // built or typed.
    for (const Nokta_listesi& h : s.delikler) delikler.push_back(_cw(h));
    const double kesik = std::trunc(adet);
    // The comparison is written so that a NaN or infinity is refused too, before the conversion to
    // int below.
    if (!(kesik <= static_cast<double>(std::numeric_limits<int>::max())))
        hata("Adet geçerli bir tam sayı olmalı.");
    auto p = geometriden_parca(ad.empty() ? tur : ad, "", _ccw(s.dis), delikler);
    // Fractions are cut and anything below one counts as one: 3.9 gives 3, while 0.5 and -2 both
    // give 1.
    p->adet = std::max(1, kesik < 1 ? 1 : static_cast<int>(kesik));
    Json st = Json::object();
    st["tur"] = tur;
    // Stores the values as entered, not the shifted outline, so the shape can be built again from
    // them.
    st["degerler"] = degerler_json(tur, v);
    p->standart = st;
    return p;
}

// ------------------------------------------------------------ stored sketch

Json eskiz_json(const EskizDegerleri& v, const std::set<int>& kilit) {
    // Holes are written as arrays whose meaning depends on position, and `eskiz_oku` reads them by
    // the same positions. A change to the order or length here must be made there too.
    Json j = Json::object();
    Json n = Json::array();
    for (const Nokta& p : v.noktalar) n.push_back(Json::array({p.x, p.y}));
    j["noktalar"] = n;
    j["r"] = v.r;
    Json d = Json::array();
    for (const EskizDeligi& h : v.delikler) {
        if (h.tur == "daire")
            d.push_back(Json::array({h.tur, h.x, h.y, h.D}));
        else
            d.push_back(Json::array({h.tur, h.x, h.y, h.g, h.h, h.r}));
    }
    j["delikler"] = d;
    Json k = Json::array();
    for (int i : kilit) k.push_back(i);
    j["kilit"] = k;
    return j;
}

// Checks the form of the data only; sizes, crossings and overlaps are left to `ozel_geometri`. A
// missing or null section keeps its default, while one of the wrong type fails with the same
// message as any other damage.
EskizKaydi eskiz_oku(const Json& j) {
    const std::string bozuk = "Kayıtlı çizim okunamadı.";
    if (!j.is_object()) hata(bozuk);
    auto sayi_al = [&](const Json& x) {
        if (!x.is_number()) hata(bozuk);
        const double d = x.get<double>();
        if (!std::isfinite(d)) hata(bozuk);
        return d;
    };
    // Returns a pointer into j, or null when the section is absent, so that an absent list differs
    // from one that is not a list.
    auto liste = [&](const char* k) -> const Json* {
        auto it = j.find(k);
        if (it == j.end() || it->is_null()) return nullptr;
        if (!it->is_array()) hata(bozuk);
        return &*it;
    };
    EskizKaydi e;
    if (const Json* n = liste("noktalar"))
        for (const Json& p : *n) {
            if (!p.is_array() || p.size() < 2) hata(bozuk);
            e.degerler.noktalar.push_back({sayi_al(p[0]), sayi_al(p[1])});
        }
    // An empty string is accepted as no radius, as are null and a missing key. Any other text is
    // refused by `sayi_al`.
    if (auto it = j.find("r"); it != j.end() && !it->is_null() &&
                               !(it->is_string() && it->get<std::string>().empty()))
        e.degerler.r = sayi_al(*it);
    if (const Json* d = liste("delikler"))
        for (const Json& h : *d) {
            if (!h.is_array() || h.empty() || !h[0].is_string()) hata(bozuk);
            EskizDeligi x;
            x.tur = h[0].get<std::string>();
            if (x.tur == "daire") {
                // The length is checked before the elements are read. Further elements are
                // ignored.
                if (h.size() < 4) hata(bozuk);
                x.x = sayi_al(h[1]), x.y = sayi_al(h[2]), x.D = sayi_al(h[3]);
            } else {
                if (h.size() < 6) hata(bozuk);
                x.x = sayi_al(h[1]), x.y = sayi_al(h[2]);
                x.g = sayi_al(h[3]), x.h = sayi_al(h[4]), x.r = sayi_al(h[5]);
            }
            e.degerler.delikler.push_back(x);
        }
    // Has to come after the points, because each entry is an index checked against their number:
    // with four points 0 to 3 are valid. Repeated entries merge in the set.
    if (const Json* k = liste("kilit"))
        for (const Json& i : *k) {
            if (!i.is_number_integer()) hata(bozuk);
            const auto v = i.get<long long>();
            if (v < 0 || v >= static_cast<long long>(e.degerler.noktalar.size())) hata(bozuk);
            e.kilit.insert(static_cast<int>(v));
        }
    return e;
}

}  // namespace velmorak
