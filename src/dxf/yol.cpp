// Paths of entities (lines and cubic Bezier segments in world coordinates)
// and their flattening to a distance.
#include <algorithm>
#include <cmath>

#include "dxf/dxf.h"
#include "dxf/ic.h"

namespace velmorak::dxf {

namespace {

// Most control points a spline may have before it is refused as no path;
// keeps a hostile file from making a path of billions of segments.
constexpr std::size_t AZAMI_KONTROL = 1'000'000;
// Most segments a spline path and points a flattening may make: far above
// any real drawing, low enough that hostile values cannot exhaust memory.
constexpr std::size_t AZAMI_SEGMENT = 2'000'000;
constexpr std::size_t AZAMI_NOKTA = 20'000'000;

bool sonlu(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class Yapici {
public:
    Yol yol;

    void tasi(const Vec3& p) {
        yol.parcalar.push_back({p, {}});
    }
    bool bos() const { return yol.parcalar.empty(); }
    Vec3 son() const {
        const AltYol& a = yol.parcalar.back();
        return a.segmentler.empty() ? a.baslangic : a.segmentler.back().bitis;
    }
    void cizgi(const Vec3& p) {
        if (bos()) tasi(p);
        yol.parcalar.back().segmentler.push_back({SegmentTuru::dogru, {}, {}, p});
    }
    void kubik(const Vec3& k1, const Vec3& k2, const Vec3& p) {
        yol.parcalar.back().segmentler.push_back({SegmentTuru::kubik, k1, k2, p});
    }

    // Elliptic arc c + u cos t + v sin t for t from t0 over `acikli` (signed);
    // cubic pieces of at most 22.5 degrees, whose distance from the true arc
    // (about 1.4e-7 of the radius) stays far below any flattening distance
    // even for radii of metres; quarter-turn pieces would stray by 2.7e-4 of
    // the radius. The start
    // point is drawn with a line when `bagla`, else starts a new sub-path.
    void elips_yayi(const Vec3& c, const Vec3& u, const Vec3& v, double t0, double acikli, bool bagla,
                    const Ocs* ocs = nullptr) {
        auto nokta = [&](double t) {
            Vec3 p = c + u * std::cos(t) + v * std::sin(t);
            return ocs ? ocs->dunyaya(p) : p;
        };
        auto turev = [&](double t) {
            Vec3 d = u * -std::sin(t) + v * std::cos(t);
            return ocs ? ocs->dunyaya(d) : d;
        };
        Vec3 p0 = nokta(t0);
        if (bagla && !bos()) cizgi(p0);
        else tasi(p0);
        int n = std::max(1, static_cast<int>(std::ceil(std::fabs(acikli) / (PI / 8) - 1e-9)));
        double h = acikli / n;
        double k = 4.0 / 3.0 * std::tan(h / 4);
        for (int i = 0; i < n; ++i) {
            double a = t0 + h * i, b = (i + 1 == n) ? t0 + acikli : t0 + h * (i + 1);
            Vec3 pa = nokta(a), pb = nokta(b);
            kubik(pa + turev(a) * k, pb - turev(b) * k, pb);
        }
    }

    // Straight or bulged segment between OCS points; `ocs` maps to world.
    void bulge_segment(const Vec3& a, const Vec3& b, double bulge, const Ocs& ocs) {
        if (std::fabs(bulge) < 1e-12 || (std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12)) {
            cizgi(ocs.dunyaya(b));
            return;
        }
        double teta = 4 * std::atan(bulge);
        double kk = (1 - bulge * bulge) / (4 * bulge);
        double cx = (a.x + b.x) / 2 - (b.y - a.y) * kk;
        double cy = (a.y + b.y) / 2 + (b.x - a.x) * kk;
        double r = std::hypot(a.x - cx, a.y - cy);
        double a0 = std::atan2(a.y - cy, a.x - cx);
        Vec3 c{cx, cy, a.z};
        std::size_t onceki = yol.parcalar.size();
        elips_yayi(c, {r, 0, 0}, {0, r, 0}, a0, teta, true, &ocs);
        (void)onceki;
        // The arc ends exactly on the vertex.
        yol.parcalar.back().segmentler.back().bitis = ocs.dunyaya(b);
    }
};

void cokgen_koselerinden(Yapici& y, const std::vector<LwKose>& k, bool kapali, double z, const Ocs& ocs) {
    if (k.empty()) throw YolHatasi(YolHatasi::Neden::deger, "Çoklu çizginin köşesi yok.");
    y.tasi(ocs.dunyaya({k[0].x, k[0].y, z}));
    std::size_t n = k.size();
    std::size_t son = kapali && n > 1 ? n : n - 1;
    for (std::size_t i = 0; i < son; ++i) {
        const LwKose& a = k[i];
        const LwKose& b = k[(i + 1) % n];
        y.bulge_segment({a.x, a.y, z}, {b.x, b.y, z}, a.bulge, ocs);
    }
}

// --- B-splines

// De Boor evaluation in homogeneous coordinates.
Vec3 spline_nokta(const SplineVerisi& s, double t, std::vector<double>& w4) {
    const int p = s.derece;
    const auto& U = s.dugumler;
    const std::size_t n = s.kontrol.size();
    bool ras = s.agirliklar.size() == n;
    // Knot span.
    std::size_t k = static_cast<std::size_t>(p);
    std::size_t hi = n - 1;
    if (t >= U[hi + 1]) {
        k = hi;
    } else {
        auto it = std::upper_bound(U.begin() + p, U.begin() + hi + 2, t);
        k = static_cast<std::size_t>(it - U.begin()) - 1;
        if (k < static_cast<std::size_t>(p)) k = p;
        if (k > hi) k = hi;
    }
    w4.assign(4 * (p + 1), 0);
    for (int j = 0; j <= p; ++j) {
        const Vec3& c = s.kontrol[k - p + j];
        double w = ras ? s.agirliklar[k - p + j] : 1.0;
        w4[4 * j] = c.x * w;
        w4[4 * j + 1] = c.y * w;
        w4[4 * j + 2] = c.z * w;
        w4[4 * j + 3] = w;
    }
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            double u0 = U[k - p + j], u1 = U[k + 1 + j - r];
            double a = (u1 - u0) != 0 ? (t - u0) / (u1 - u0) : 0;
            for (int q = 0; q < 4; ++q) w4[4 * j + q] = (1 - a) * w4[4 * (j - 1) + q] + a * w4[4 * j + q];
        }
    double w = w4[4 * p + 3];
    if (w == 0) w = 1;
    return {w4[4 * p] / w, w4[4 * p + 1] / w, w4[4 * p + 2] / w};
}

// Each knot span is carried by cubic Beziers fitted to the curve (end
// points and end tangents); spans are split until the fit holds tightly,
// so that later flattening stays within its distance.
void spline_yolu(Yapici& y, const SplineVerisi& s) {
    const int p = s.derece;
    const std::size_t n = s.kontrol.size();
    if (p < 1 || p > 15) throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin derecesi geçersiz.");
    if (n < static_cast<std::size_t>(p) + 1 || n > AZAMI_KONTROL)
        throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin kontrol noktası sayısı geçersiz.");
    if (s.dugumler.size() != n + p + 1)
        throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin düğüm sayısı kontrol noktalarına uymuyor.");
    for (std::size_t i = 1; i < s.dugumler.size(); ++i)
        if (!(s.dugumler[i] >= s.dugumler[i - 1]))
            throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin düğümleri sıralı değil.");
    if (!s.agirliklar.empty() && s.agirliklar.size() != n)
        throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin ağırlık sayısı geçersiz.");
    for (double w : s.agirliklar)
        if (!(w > 0)) throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin ağırlığı geçersiz.");
    for (const Vec3& c : s.kontrol)
        if (!sonlu(c)) throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin noktası geçersiz.");
    const auto& U = s.dugumler;
    double t0 = U[p], t1 = U[n];
    if (!(t1 > t0)) throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin parametre aralığı boş.");
    std::vector<double> is;
    std::vector<double> kirik;
    kirik.push_back(t0);
    for (std::size_t i = p + 1; i < n; ++i)
        if (U[i] > kirik.back() && U[i] < t1) kirik.push_back(U[i]);
    kirik.push_back(t1);

    // Control polygon size bounds the curve; it sets the fitting tolerance.
    double olcu = 0;
    for (std::size_t i = 1; i < n; ++i) olcu = std::max(olcu, mesafe(s.kontrol[i], s.kontrol[0]));
    const double tol = std::max(1e-9, olcu * 1e-7);

    auto turev = [&](double t, double h) {
        double a = std::max(t0, t - h), b = std::min(t1, t + h);
        return (spline_nokta(s, b, is) - spline_nokta(s, a, is)) * (1.0 / (b - a));
    };
    y.tasi(spline_nokta(s, t0, is));
    // Iterative subdivision (explicit stack) keeps hostile input from deep recursion.
    struct Aralik { double a, b; int derin; };
    for (std::size_t k = 0; k + 1 < kirik.size(); ++k) {
        std::vector<Aralik> yigin{{kirik[k + 1], kirik[k + 1], -1}};
        yigin.clear();
        yigin.push_back({kirik[k], kirik[k + 1], 0});
        // Process left to right: push right halves first.
        while (!yigin.empty()) {
            Aralik ar = yigin.back();
            yigin.pop_back();
            double h = (ar.b - ar.a);
            double eps = h * 1e-6;
            Vec3 pa = spline_nokta(s, ar.a, is), pb = spline_nokta(s, ar.b, is);
            Vec3 da = turev(ar.a + eps, eps) * (h / 3), db = turev(ar.b - eps, eps) * (h / 3);
            Vec3 k1 = pa + da, k2 = pb - db;
            // Check the fit at interior parameters.
            double hata = 0;
            for (double f : {0.25, 0.5, 0.75}) {
                double u = 1 - f;
                Vec3 bz = pa * (u * u * u) + k1 * (3 * u * u * f) + k2 * (3 * u * f * f) + pb * (f * f * f);
                hata = std::max(hata, mesafe(bz, spline_nokta(s, ar.a + h * f, is)));
            }
            if (hata > tol && ar.derin < 12) {
                double m = ar.a + h / 2;
                yigin.push_back({m, ar.b, ar.derin + 1});
                yigin.push_back({ar.a, m, ar.derin + 1});
                continue;
            }
            y.kubik(k1, k2, pb);
            if (y.yol.parcalar.back().segmentler.size() > AZAMI_SEGMENT)
                throw YolHatasi(YolHatasi::Neden::deger, "Eğri çok fazla parçaya bölünüyor.");
        }
    }
}

// A spline flagged closed (group 70, bit 1) whose fit points do not come
// back to the first: the curve runs on from the last to the first.
bool uydurma_kapanir(const SplineVerisi& s) {
    const auto& f = s.uydurma;
    return (s.bayraklar & 1) != 0 && f.size() >= 3 && mesafe(f.front(), f.back()) > 1e-9 * (1 + uzunluk(f.front()));
}

// Fit points only: a cubic through each pair of neighbouring points, its
// tangents those of the chords about each point, a third of its chord long.
// The Bezier points of the whole curve: the first fit point, then per span
// its two inner points and its end. A closed one (uydurma_kapanir) has one
// span more, back to the first point, and its tangents go round: those at
// the first and the last point are taken about them as at any other.
std::vector<Vec3> uydurma_bezier(const SplineVerisi& s) {
    const auto& f = s.uydurma;
    if (f.size() < 2 || f.size() > AZAMI_KONTROL)
        throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin uydurma noktaları yetersiz.");
    for (const Vec3& c : f)
        if (!sonlu(c)) throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin noktası geçersiz.");
    const bool kapanir = uydurma_kapanir(s);
    std::size_t n = f.size();
    std::vector<Vec3> tg(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 a = f[i == 0 ? (kapanir ? n - 1 : 0) : i - 1], b = f[i + 1 == n ? (kapanir ? 0 : n - 1) : i + 1];
        tg[i] = birimle(b - a);
    }
    if (s.bas_teget && uzunluk(*s.bas_teget) > 0) tg[0] = birimle(*s.bas_teget);
    if (!kapanir && s.son_teget && uzunluk(*s.son_teget) > 0) tg[n - 1] = birimle(*s.son_teget);
    const std::size_t araliklar = kapanir ? n : n - 1;
    std::vector<Vec3> b{f[0]};
    b.reserve(3 * araliklar + 1);
    for (std::size_t i = 0; i < araliklar; ++i) {
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        double d = mesafe(f[i], f[j]) / 3;
        b.push_back(f[i] + tg[i] * d);
        b.push_back(f[j] - tg[j] * d);
        b.push_back(f[j]);
    }
    return b;
}

void uydurma_yolu(Yapici& y, const SplineVerisi& s) {
    const std::vector<Vec3> b = uydurma_bezier(s);
    y.tasi(b[0]);
    for (std::size_t i = 1; i + 2 < b.size(); i += 3) y.kubik(b[i], b[i + 1], b[i + 2]);
}

void hatch_yolu(Yapici& y, const Varlik& v) {
    Ocs ocs(v.ekstruzyon);
    double z = v.yukseklik;
    for (const HatchSiniri& h : v.sinirlar) {
        if (h.polyline) {
            if (h.koseler.empty()) continue;
            cokgen_koselerinden(y, h.koseler, h.kapali || true, z, ocs);
            continue;
        }
        bool ilk = true;
        for (const HatchKenari& e : h.kenarlar) {
            auto bagla = [&](const Vec3& p) {
                Vec3 w = ocs.dunyaya(p);
                if (ilk || mesafe(w, y.son()) > 1e-9 * (1 + uzunluk(w))) {
                    if (ilk) y.tasi(w);
                    else y.cizgi(w);
                }
                ilk = false;
            };
            switch (e.tur) {
                case HatchKenari::Tur::cizgi:
                    bagla({e.a.x, e.a.y, z});
                    y.cizgi(ocs.dunyaya({e.b.x, e.b.y, z}));
                    break;
                case HatchKenari::Tur::yay:
                case HatchKenari::Tur::elips: {
                    Vec3 c{e.a.x, e.a.y, z};
                    Vec3 u, vv;
                    if (e.tur == HatchKenari::Tur::yay) {
                        u = {e.yaricap, 0, 0};
                        vv = {0, e.yaricap, 0};
                    } else {
                        u = {e.b.x, e.b.y, 0};
                        vv = Vec3{-e.b.y, e.b.x, 0} * e.yaricap;
                    }
                    // Clockwise edges store their angles mirrored.
                    double a0 = e.bas_aci * PI / 180, a1 = e.son_aci * PI / 180;
                    double sweep;
                    if (e.saat_tersi) {
                        sweep = std::fmod(a1 - a0, TAM_TUR);
                        if (sweep <= 0) sweep += TAM_TUR;
                        if (std::fabs(e.son_aci - e.bas_aci) >= 360) sweep = TAM_TUR;
                    } else {
                        a0 = -a0;
                        a1 = -a1;
                        sweep = std::fmod(a1 - a0, TAM_TUR);
                        if (sweep >= 0) sweep -= TAM_TUR;
                        if (std::fabs(e.son_aci - e.bas_aci) >= 360) sweep = -TAM_TUR;
                    }
                    Vec3 p0 = c + u * std::cos(a0) + vv * std::sin(a0);
                    bagla(p0);
                    y.elips_yayi(c, u, vv, a0, sweep, true, &ocs);
                    break;
                }
                case HatchKenari::Tur::spline: {
                    Yapici ic;
                    SplineVerisi s = e.spline;
                    for (auto& p : s.kontrol) p.z = z;
                    for (auto& p : s.uydurma) p.z = z;
                    if (!s.kontrol.empty()) spline_yolu(ic, s);
                    else uydurma_yolu(ic, s);
                    const AltYol& a = ic.yol.parcalar.front();
                    bagla(ocs.nesneye(ocs.dunyaya(a.baslangic)));
                    for (const Segment& sg : a.segmentler) {
                        if (sg.tur == SegmentTuru::dogru) y.cizgi(ocs.dunyaya(sg.bitis));
                        else y.kubik(ocs.dunyaya(sg.k1), ocs.dunyaya(sg.k2), ocs.dunyaya(sg.bitis));
                    }
                    break;
                }
            }
        }
    }
}

// Counter-clockwise span from s to e within one turn `tam`: equal values
// give nothing, values a whole number of turns apart a full turn.
double acikligi(double s, double e, double tam) {
    if (s == e) return 0;
    double d = std::fmod(e - s, tam);
    if (d < 0) d += tam;
    if (d < 1e-9 * tam || d > tam * (1 - 1e-9)) return tam;
    return d;
}

void resim_cercevesi(Yapici& y, const Varlik& v) {
    std::vector<std::array<double, 2>> p;
    for (const LwKose& k : v.lw_koseler) p.push_back({k.x, k.y});
    if (p.size() < 2) p = {{-0.5, -0.5}, {v.p4.x - 0.5, v.p4.y - 0.5}};
    if (p.size() == 2) p = {p[0], {p[1][0], p[0][1]}, p[1], {p[0][0], p[1][1]}};
    // The clipping path has its origin in the image's top left corner.
    Vec3 kok = v.p1 + v.p2 * 0.5 - v.p3 * 0.5;
    double h = v.p4.y;
    auto nokta = [&](const std::array<double, 2>& q) { return kok + v.p2 * q[0] + v.p3 * (h - q[1]); };
    y.tasi(nokta(p[0]));
    for (std::size_t i = 1; i < p.size(); ++i) y.cizgi(nokta(p[i]));
    if (mesafe(nokta(p.back()), nokta(p[0])) > 1e-12) y.cizgi(nokta(p[0]));
}

// Moves every point of the path by o.
void kaydir(Yol& yol, const Vec3& o) {
    for (AltYol& a : yol.parcalar) {
        a.baslangic = a.baslangic + o;
        for (Segment& s : a.segmentler) {
            s.k1 = s.k1 + o;
            s.k2 = s.k2 + o;
            s.bitis = s.bitis + o;
        }
    }
}

}  // namespace

SplineVerisi kontrol_noktali(const SplineVerisi& s) {
    if (!s.kontrol.empty() || s.uydurma.empty()) return s;
    SplineVerisi r;
    r.derece = 3;
    r.bayraklar = s.bayraklar & 8;  // planar stays; the curve closes where its points do
    r.kontrol = uydurma_bezier(s);
    // Each span a Bezier of its own: every inner knot three times.
    const std::size_t araliklar = (r.kontrol.size() - 1) / 3;
    r.dugumler.assign(4, 0.0);
    for (std::size_t i = 1; i < araliklar; ++i) r.dugumler.insert(r.dugumler.end(), 3, static_cast<double>(i));
    r.dugumler.insert(r.dugumler.end(), 4, static_cast<double>(araliklar));
    return r;
}

namespace {

Yol yol_kur(const Varlik& v) {
    Yapici y;
    // Curves are fitted about a point of their own (the centre, the first
    // control point) and moved into place afterwards: far from the origin
    // the fit's differences would be lost in the coordinates' last bits,
    // and a curve there would not read as the same curve at 0.
    std::optional<Vec3> yerel;
    const std::string& t = v.tur;
    if (t == "LINE") {
        y.tasi(v.p1);
        y.cizgi(v.p2);
    } else if (t == "CIRCLE" || t == "ARC") {
        if (!(v.yaricap > 0) || !std::isfinite(v.yaricap))
            throw YolHatasi(YolHatasi::Neden::deger, "Yarıçap geçersiz.");
        Ocs ocs(v.ekstruzyon);
        double a0 = 0, sweep = TAM_TUR;
        if (t == "ARC") {
            sweep = acikligi(v.bas_aci, v.son_aci, 360.0) * PI / 180;
            a0 = v.bas_aci * PI / 180;
        }
        Vec3 c = v.p1;
        y.elips_yayi(c, {v.yaricap, 0, 0}, {0, v.yaricap, 0}, a0, sweep, false, &ocs);
    } else if (t == "ELLIPSE") {
        Vec3 n = birimle(v.ekstruzyon);
        if (uzunluk(n) == 0) n = {0, 0, 1};
        Vec3 u = v.p2;
        if (!(uzunluk(u) > 0) || !std::isfinite(v.oran))
            throw YolHatasi(YolHatasi::Neden::deger, "Elipsin ekseni geçersiz.");
        Vec3 vv = capraz(n, u) * v.oran;
        double s = v.bas_param;
        double sweep = acikligi(v.bas_param, v.son_param, TAM_TUR);
        y.elips_yayi({0, 0, 0}, u, vv, s, sweep, false);
        yerel = v.p1;
    } else if (t == "LWPOLYLINE") {
        cokgen_koselerinden(y, v.lw_koseler, v.kapali, v.yukseklik, Ocs(v.ekstruzyon));
    } else if (t == "POLYLINE") {
        if (v.yuzey_mi()) throw YolHatasi(YolHatasi::Neden::tur, "Yüzey ağı bir yol değildir.");
        std::vector<const Kose*> k;
        for (const Kose& q : v.koseler)
            if (!(q.bayraklar & 16)) k.push_back(&q);  // spline frame control points are not drawn
        if (k.empty()) throw YolHatasi(YolHatasi::Neden::deger, "Çoklu çizginin köşesi yok.");
        if (v.bayraklar & 8) {
            y.tasi(k[0]->p);
            for (std::size_t i = 1; i < k.size(); ++i) y.cizgi(k[i]->p);
            if (v.kapali && k.size() > 1) y.cizgi(k[0]->p);
        } else {
            std::vector<LwKose> lk;
            lk.reserve(k.size());
            for (const Kose* q : k) lk.push_back({q->p.x, q->p.y, q->bulge, 0, 0});
            cokgen_koselerinden(y, lk, v.kapali, v.yukseklik, Ocs(v.ekstruzyon));
        }
    } else if (t == "SPLINE") {
        if (v.spline.kontrol.empty() && v.spline.uydurma.empty())
            throw YolHatasi(YolHatasi::Neden::deger, "Eğrinin noktası yok.");
        const Vec3 o = !v.spline.kontrol.empty() ? v.spline.kontrol.front() : v.spline.uydurma.front();
        SplineVerisi sp = v.spline;
        if (sonlu(o)) {
            for (Vec3& c : sp.kontrol) c = c - o;
            for (Vec3& c : sp.uydurma) c = c - o;
            yerel = o;
        }
        if (!sp.kontrol.empty()) spline_yolu(y, sp);
        else uydurma_yolu(y, sp);
    } else if (t == "SOLID" || t == "TRACE" || t == "3DFACE") {
        std::vector<Vec3> p;
        bool yuz = t == "3DFACE";
        Vec3 p4 = v.p4_var ? v.p4 : v.p3;
        if (yuz) p = {v.p1, v.p2, v.p3, p4};
        else p = {v.p1, v.p2, p4, v.p3};  // SOLID corners run 1, 2, 4, 3
        if (p[2].x == p[3].x && p[2].y == p[3].y && p[2].z == p[3].z) p.pop_back();
        Ocs ocs(yuz ? Vec3{0, 0, 1} : v.ekstruzyon);
        y.tasi(ocs.dunyaya(p[0]));
        for (std::size_t i = 1; i < p.size(); ++i) y.cizgi(ocs.dunyaya(p[i]));
        y.cizgi(ocs.dunyaya(p[0]));
    } else if (t == "IMAGE" || t == "WIPEOUT") {
        resim_cercevesi(y, v);
    } else if (t == "HATCH") {
        hatch_yolu(y, v);
        if (y.bos()) throw YolHatasi(YolHatasi::Neden::deger, "Taramanın sınırı yok.");
    } else if (t == "TEXT" || t == "MTEXT" || t == "ATTRIB" || t == "ATTDEF" || t == "POINT" ||
               t == "INSERT" || t == "DIMENSION") {
        throw YolHatasi(YolHatasi::Neden::tur, t + " bir yol değildir.");
    } else {
        throw YolHatasi(YolHatasi::Neden::uygulanmamis, t + " için yol yapılamıyor.");
    }
    if (yerel) kaydir(y.yol, *yerel);
    return std::move(y.yol);
}

void bezier_duzlestir(const Vec3& p0, const Vec3& k1, const Vec3& k2, const Vec3& p3, double d,
                      std::vector<Vec3>& out) {
    auto nokta = [&](double t) {
        double u = 1 - t;
        return p0 * (u * u * u) + k1 * (3 * u * u * t) + k2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    constexpr int BOLUM = 4;
    // At most 4 x 2^8 points per cubic: a 22.5 degree arc piece needs 140 of
    // them for a 50 m radius at 0.05 mm; only absurd scales reach the cap.
    constexpr int AZAMI_DERINLIK = 8;
    struct Aralik { double t0, t1; Vec3 a, b; int derin; };
    std::vector<Aralik> yigin;
    Vec3 onceki = p0;
    for (int i = 0; i < BOLUM; ++i) {
        double t0 = double(i) / BOLUM, t1 = double(i + 1) / BOLUM;
        Vec3 b = i + 1 == BOLUM ? p3 : nokta(t1);
        yigin.push_back({t0, t1, onceki, b, 0});
        while (!yigin.empty()) {
            Aralik ar = yigin.back();
            yigin.pop_back();
            double tm = (ar.t0 + ar.t1) / 2;
            Vec3 m = nokta(tm);
            Vec3 orta = (ar.a + ar.b) * 0.5;
            if (ar.derin < AZAMI_DERINLIK && mesafe(m, orta) > d) {
                yigin.push_back({tm, ar.t1, m, ar.b, ar.derin + 1});
                yigin.push_back({ar.t0, tm, ar.a, m, ar.derin + 1});
                continue;
            }
            out.push_back(ar.b);
        }
        onceki = b;
    }
}

}  // namespace

std::vector<Yol> Yol::alt_yollar() const {
    std::vector<Yol> r;
    r.reserve(parcalar.size());
    for (const AltYol& a : parcalar) r.push_back(Yol{{a}});
    return r;
}

Yol yol_yap(const Varlik& v) {
    Yol y = yol_kur(v);
    if (v.ek_donusum) {
        const Matris44& m = *v.ek_donusum;
        for (AltYol& a : y.parcalar) {
            a.baslangic = m.nokta(a.baslangic);
            for (Segment& s : a.segmentler) {
                s.k1 = m.nokta(s.k1);
                s.k2 = m.nokta(s.k2);
                s.bitis = m.nokta(s.bitis);
            }
        }
    }
    for (const AltYol& a : y.parcalar) {
        if (!sonlu(a.baslangic)) throw YolHatasi(YolHatasi::Neden::deger, "Yolun noktası sonlu değil.");
        for (const Segment& s : a.segmentler)
            if (!sonlu(s.bitis) || !sonlu(s.k1) || !sonlu(s.k2))
                throw YolHatasi(YolHatasi::Neden::deger, "Yolun noktası sonlu değil.");
    }
    return y;
}

namespace {
// Each cubic is divided about its own start point, so that far from the
// origin its midpoints keep their digits.
void alt_duzlestir(const AltYol& a, double d, std::vector<Vec3>& out) {
    out.push_back(a.baslangic);
    Vec3 onceki = a.baslangic;
    std::vector<Vec3> ara;
    for (const Segment& s : a.segmentler) {
        if (s.tur == SegmentTuru::dogru) {
            out.push_back(s.bitis);
        } else {
            ara.clear();
            bezier_duzlestir({0, 0, 0}, s.k1 - onceki, s.k2 - onceki, s.bitis - onceki, d, ara);
            for (std::size_t i = 0; i + 1 < ara.size(); ++i) out.push_back(ara[i] + onceki);
            if (!ara.empty()) out.push_back(s.bitis);
        }
        onceki = s.bitis;
        if (out.size() > AZAMI_NOKTA) throw DegerHatasi("Yol çok fazla noktaya bölünüyor.");
    }
}
void mesafe_denetle(double d) {
    if (!(d > 0) || !std::isfinite(d)) throw DegerHatasi("Düzleştirme mesafesi pozitif olmalı.");
}
}  // namespace

std::vector<Vec3> duzlestir(const Yol& yol, double d) {
    mesafe_denetle(d);
    std::vector<Vec3> out;
    for (const AltYol& a : yol.parcalar) alt_duzlestir(a, d, out);
    return out;
}

std::vector<Vec3> duzlestir(const AltYol& a, double d) {
    mesafe_denetle(d);
    std::vector<Vec3> out;
    out.reserve(a.segmentler.size() + 1);
    alt_duzlestir(a, d, out);
    return out;
}

}  // namespace velmorak::dxf
