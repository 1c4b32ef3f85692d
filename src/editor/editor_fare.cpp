/*
 * Turns canvas pixels into drawing millimetres and answers from there what a pointer position
 * means. Gorunum holds the only view state, a scale and an origin. Picking, snapping, part lookup
 * and box selection convert the pointer with dunya first and compare in mm, while the grip search
 * goes the other way and measures in pixels through ekran. The functions keep nothing between
 * calls: they read the line list they are given, and kose_tasi alone changes it. For a grip drag,
 * tutamak_isabet finds the handle, bagli_uclar collects the ends on it while it is still in place,
 * and kose_tasi then moves them together.
 */
#include "editor/editor_fare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "parts/cizim_onarim.h"

namespace velmorak {

namespace {

// Lower bound for the scale wherever it is a divisor below, so a zero scale gives a huge but
// finite length instead of infinity.
constexpr double OLCEK_TABANI = 1e-9;
constexpr std::size_t KOSE_SINIRI = 64;
constexpr std::size_t DAIRE_EN_AZ = 8;
constexpr double DAIRE_TOL = 0.05;

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The box is ordered min x, min y, max x, max y. A point exactly tol away from an edge still
// counts as inside, which matches the inclusive mesafe <= tol test made afterwards.
bool kutu_disinda(const cizim_geo::Kutu& k, Nokta p, double tol) {
    return p.x < k[0] - tol || p.x > k[2] + tol || p.y < k[1] - tol || p.y > k[3] + tol;
}

}  // namespace

// ------------------------------------------------------------------ view

std::vector<double> Gorunum::duz(const Nokta_listesi& pts, bool kapat) const {
    std::vector<double> v;
    // Two numbers per point, plus two for the repeated first point.
    v.reserve(pts.size() * 2 + 2);
    const double o = olcek, x0 = ox, y0 = oy;
    for (const Nokta& p : pts) {
        v.push_back(x0 + p.x * o);
        // Canvas y grows downwards and drawing y upwards, so y is subtracted from the origin, as
        // in ekran.
        v.push_back(y0 - p.y * o);
    }
    if (kapat && !pts.empty()) {
        v.push_back(x0 + pts.front().x * o);
        v.push_back(y0 - pts.front().y * o);
    }
    return v;
}

void Gorunum::sigdir(const cizim_geo::Kutu& k, double w, double h) {
    const double W = std::max(w, 200.0), H = std::max(h, 200.0);
    const double bw = std::max(k[2] - k[0], 1.0), bh = std::max(k[3] - k[1], 1.0);
    // The smaller ratio wins so that both extents fit. For the box (0, 0, 500, 300) on a 1080 x
    // 680 canvas both ratios are 2; ox becomes 540 - 250 * 2 = 40 and oy 340 + 150 * 2 = 640, so
    // the drawing's lower left corner lands at (40, 640) and its upper right at (1040, 40).
    olcek = std::min((W - 80) / bw, (H - 80) / bh);
    ox = W / 2 - (k[0] + k[2]) / 2 * olcek;
    oy = H / 2 + (k[1] + k[3]) / 2 * olcek;
}

void Gorunum::yakinlas(double sx, double sy, double k) {
    // The drawing point under the pointer has to be read before the scale changes. The two origin
    // lines below then solve ekran for ox and oy, so the same point stays under the pointer, also
    // when the scale is clamped.
    const Nokta w = dunya(sx, sy);
    olcek = std::max(EN_KUCUK, std::min(EN_BUYUK, olcek * k));
    ox = sx - w.x * olcek;
    oy = sy + w.y * olcek;
}

double Gorunum::izgara_adimi() const {
    // The length in mm that 40 px cover. At scale 2 it is 20: the power of ten is 10, 1 x 10 is
    // too small and 2 x 10 fits, so the step is 20. At scale 0.5 it is 80: 10, 20 and 50 all fall
    // short and the last return gives 100.
    const double hedef = 40.0 / std::max(olcek, OLCEK_TABANI);
    const double on = std::pow(10.0, std::floor(std::log10(std::max(hedef, 1e-9))));
    for (double c : {1.0, 2.0, 5.0})
        if (on * c >= hedef) return on * c;
    return on * 10;
}

std::optional<std::pair<long long, long long>> Gorunum::izgara_sirasi(double a0, double a1, double adim,
                                                                       double en_az_px) const {
    // The comparisons are written negated so that a NaN in any of them also ends in "none".
    if (!(adim > 0) || !(adim * olcek >= en_az_px) || !(a0 <= a1)) return std::nullopt;
    // Rounding down, not towards zero, is what includes the step before a0 on the negative side
    // too: with a step of 20, the range -5 to 45 gives the indices -1 to 2.
    const double i0 = std::floor(a0 / adim), i1 = std::floor(a1 / adim);
    // Far beyond any drawing the index leaves the integers a double holds.
    constexpr double SINIR = 9.0e15;
    // Checked before the casts, because converting a double outside the range of long long is
    // undefined. Infinite and NaN indices fail the test as well.
    if (!(std::abs(i0) < SINIR && std::abs(i1) < SINIR)) return std::nullopt;
    return std::pair{static_cast<long long>(i0), static_cast<long long>(i1)};
}

double Gorunum::mm(double px) const { return px / std::max(olcek, OLCEK_TABANI); }

cizim_geo::Kutu tum_kutu(const EOge_listesi& ogeler) {
    if (ogeler.empty()) return {0.0, 0.0, 500.0, 300.0};
    std::vector<Nokta_listesi> c;
    c.reserve(ogeler.size());
    for (const EOge& o : ogeler) c.push_back(o.pts);
    return cizim_geo::odak_kutusu(c);
}

// ------------------------------------------------------ picking, snapping

std::optional<Isabet> isabet(const EOge_listesi& ogeler, const Gorunum& g, double sx, double sy, double tol_px,
                             bool arka_kilit) {
    const Nokta p = g.dunya(sx, sy);
    const double tol = g.mm(tol_px);
    std::optional<Isabet> en;
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        const EOge& o = ogeler[i];
        if (arka_kilit && o.tur == "arka") continue;
        // A cheap box test spares most distant lines the walk over their segments. It is widened
        // by tol, so a line just within reach is not lost.
        if (o.pts.empty() || kutu_disinda(o.kutu(), p, tol)) continue;
        const auto y = cizim_geo::en_yakin(o.pts, o.kapali, p);
        // The strict < keeps the earlier line at equal distance; with <= the later one would win.
        if (y.mesafe <= tol && (!en || y.mesafe < en->mesafe)) en = Isabet{i, y.mesafe, y.s, y.nokta};
    }
    return en;
}

std::optional<Yakalama> yakala(const EOge_listesi& ogeler, const Gorunum& g, double sx, double sy,
                               const Kimlikler& haric) {
    const Nokta p = g.dunya(sx, sy);
    const double tol = g.mm(YAKALAMA_PX);
    std::optional<Yakalama> en;
    double en_d = std::numeric_limits<double>::infinity();
    // Offers one candidate point. Since a later candidate must be strictly nearer to replace the
    // current one, the order of the aday calls below decides ties: an end is preferred to a
    // midpoint, and a corner to a centre, of the same line.
    auto aday = [&](Nokta q, const char* tur) {
        const double d = uzaklik(q, p);
        if (d <= tol && (!en || d < en_d)) {
            en = Yakalama{q, tur};
            en_d = d;
        }
    };
    for (const EOge& o : ogeler) {
        // A line without points has nothing to snap to (its box would be
        // the origin and its "ends" do not exist).
        if (o.pts.empty() || haric.count(o.id)) continue;
        if (kutu_disinda(o.kutu(), p, tol)) continue;
        if (!o.kapali) {
            aday(o.pts.front(), "uç");
            aday(o.pts.back(), "uç");
            if (o.pts.size() == 2)
                aday({(o.pts[0].x + o.pts[1].x) / 2, (o.pts[0].y + o.pts[1].y) / 2}, "orta");
        } else {
            // The two size tests overlap on purpose of reach: a closed line of 8 to 64 points can
            // offer both its corners and, if a circle fits it, its centre.
            if (o.pts.size() <= KOSE_SINIRI)
                for (const Nokta& q : o.pts) aday(q, "köşe");
            if (o.pts.size() >= DAIRE_EN_AZ)
                if (auto d = daire_uydur(o.pts, DAIRE_TOL)) aday(d->merkez, "merkez");
        }
    }
    return en;
}

Nokta nokta_al(const EOge_listesi& ogeler, const Gorunum& g, double sx, double sy, bool shift,
               const Nokta_listesi& gecici) {
    const auto y = yakala(ogeler, g, sx, sy);
    Nokta p = y ? y->nokta : g.dunya(sx, sy);
    // The lock comes after snapping and moves the snapped point onto the axis. With the last point
    // at (0, 0) and a snap at (10, 3), the result is (10, 0): it keeps the snap's x but no longer
    // lies on the snap point.
    if (shift && !gecici.empty()) {
        const Nokta a = gecici.back();
        p = std::abs(p.x - a.x) >= std::abs(p.y - a.y) ? Nokta{p.x, a.y} : Nokta{a.x, p.y};
    }
    return p;
}

std::optional<std::size_t> tanim_isabet(const std::vector<Tanim>& tanimlar, const Gorunum& g, double sx,
                                        double sy) {
    const Nokta p = g.dunya(sx, sy);
    for (std::size_t i = 0; i < tanimlar.size(); ++i) {
        const Tanim& t = tanimlar[i];
        if (!t.parca) continue;
        // The pointer is shifted into the part's own coordinates, which is cheaper than moving the
        // outline and every hole to the placed position.
        const Nokta q{p.x - t.konum.x, p.y - t.konum.y};
        if (!cizim_geo::nokta_icinde(q, t.parca->dis)) continue;
        bool delikte = false;
        for (const auto& h : t.parca->delikler)
            if (cizim_geo::nokta_icinde(q, h)) {
                delikte = true;
                break;
            }
        // A hit inside a hole does not end the search, so a smaller part lying in the hole of a
        // larger one can still be found further on in the list.
        if (!delikte) return i;
    }
    return std::nullopt;
}

// ----------------------------------------------------------------- grips

std::vector<std::size_t> kose_indeksleri(const EOge& o) {
    const std::size_t n = o.pts.size();
    if (n < 2) return {};
    // Long point lists are treated as curves: an open one gets grips at its two ends only, a
    // closed one gets none.
    if (n > 200) return o.kapali ? std::vector<std::size_t>{} : std::vector<std::size_t>{0, n - 1};
    if (o.kapali && n >= 15 && daire_uydur(o.pts, 0.1)) return {};
    // The turning angle at each point in degrees: 0 where the line runs straight on, 90 at a
    // square's corner. The ends of an open line have no angle and stay empty, which the second
    // loop reads as "always a grip".
    std::vector<std::optional<double>> acilar(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!o.kapali && (i == 0 || i == n - 1)) continue;
        const Nokta a = o.pts[i == 0 ? n - 1 : i - 1], b = o.pts[i], c = o.pts[(i + 1) % n];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        // An edge without length has no direction, and dividing by lu * lv would give NaN.
        if (lu < 1e-9 || lv < 1e-9) {
            acilar[i] = 0.0;
            continue;
        }
        // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN.
        const double cs = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
        acilar[i] = std::acos(cs) * 180.0 / M_PI;
    }
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < n; ++i) {
        if (!acilar[i]) {
            r.push_back(i);
            continue;
        }
        const double a = *acilar[i];
        double komsu = 0.0;
        const std::size_t onceki = i == 0 ? n - 1 : i - 1, sonraki = (i + 1) % n;
        if (acilar[onceki]) komsu = std::max(komsu, *acilar[onceki]);
        if (acilar[sonraki]) komsu = std::max(komsu, *acilar[sonraki]);
        // A turn above 25 degrees is a corner by itself. A turn between 10 and 25 must be more
        // than twice the larger neighbouring turn, which tells a corner from the even steps of a
        // curve: 12 degrees beside 5 gets a grip, 12 beside 7 does not.
        if (a > 25 || (a > 10 && komsu < a / 2)) r.push_back(i);
    }
    return r;
}

std::optional<Tutamak> tutamak_isabet(const EOge_listesi& ogeler, const Kimlikler& secili, const Gorunum& g,
                                      double sx, double sy) {
    if (secili.empty()) return std::nullopt;
    std::size_t sayi = 0;
    // Counts lines present in the list, not entries of secili, so an id without a line does not
    // use up the limit.
    for (const EOge& o : ogeler) sayi += secili.count(o.id);
    if (sayi == 0 || sayi > TUTAMAK_SINIRI) return std::nullopt;
    std::optional<Tutamak> en;
    double en_d = 0;
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        if (!secili.count(ogeler[i].id)) continue;
        for (std::size_t k : kose_indeksleri(ogeler[i])) {
            // Measured on the canvas, so the reach is 7 px at every zoom.
            const Nokta s = g.ekran(ogeler[i].pts[k]);
            const double d = std::hypot(s.x - sx, s.y - sy);
            if (d <= 7.0 && (!en || d < en_d)) {
                en = Tutamak{i, k};
                en_d = d;
            }
        }
    }
    return en;
}

// Compares with the grip's present position, so it has to run before kose_tasi moves that point.
// The indices in t are not checked here and must be valid.
std::vector<Tutamak> bagli_uclar(const EOge_listesi& ogeler, Tutamak t) {
    std::vector<Tutamak> r;
    const Nokta q = ogeler[t.indeks].pts[t.nokta];
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        const EOge& b = ogeler[i];
        if (i == t.indeks || b.kapali || b.pts.size() < 2) continue;
        if (uzaklik(b.pts.front(), q) < 1e-6) r.push_back({i, 0});
        if (uzaklik(b.pts.back(), q) < 1e-6) r.push_back({i, b.pts.size() - 1});
    }
    return r;
}

Kimlikler kose_tasi(EOge_listesi& ogeler, Tutamak t, const std::vector<Tutamak>& bagli, Nokta p) {
    Kimlikler degisen;
    auto tasi = [&](Tutamak u) {
        // Handles that no longer fit the list are skipped, so their lines are not reported as
        // changed either.
        if (u.indeks >= ogeler.size() || u.nokta >= ogeler[u.indeks].pts.size()) return;
        ogeler[u.indeks].pts[u.nokta] = p;
        degisen.insert(ogeler[u.indeks].id);
    };
    tasi(t);
    for (Tutamak u : bagli) tasi(u);
    return degisen;
}

// -------------------------------------------------------- box selection

Kimlikler kutu_secimi(const EOge_listesi& ogeler, const Gorunum& g, double sx0, double sy0, double sx1, double sy1,
                      bool arka_kilit) {
    // A drag straight up or down (sx1 equal to sx0) counts as a window box.
    const bool kesisen = sx1 < sx0;
    const Nokta a = g.dunya(std::min(sx0, sx1), std::min(sy0, sy1));
    const Nokta b = g.dunya(std::max(sx0, sx1), std::max(sy0, sy1));
    // The smaller canvas y is the upper edge, which is the larger y in the drawing; that is why y1
    // comes from a and y0 from b.
    const double x0 = a.x, y1 = a.y, x1 = b.x, y0 = b.y;
    Kimlikler r;
    for (const EOge& o : ogeler) {
        if (arka_kilit && o.tur == "arka") continue;
        if (o.pts.empty()) continue;
        if (kesisen) {
            if (cizim_geo::dortgen_kesisir_mi(o.pts, o.kapali, x0, y0, x1, y1)) r.insert(o.id);
        } else {
            const auto k = o.kutu();
            if (k[0] >= x0 && k[2] <= x1 && k[1] >= y0 && k[3] <= y1) r.insert(o.id);
        }
    }
    return r;
}

// --------------------------------------------------------------- numbers

std::string iki_ondalik(double x) {
    if (!std::isfinite(x)) return "-";
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", x);
    std::string s = b;
    // A tiny negative value such as -0.001 is printed as "-0.00"; the sign is dropped so the
    // readout does not flicker around zero.
    if (s == "-0.00") s = "0.00";
    return s;
}

std::string durum_sayisi(double x) {
    std::string s = iki_ondalik(x);
    if (s == "-") return s;
    const bool eksi = s[0] == '-';
    // The sign goes first because the grouping counts characters: with it, -123 would become
    // "-.123".
    if (eksi) s.erase(0, 1);
    const auto nokta = s.find('.');
    std::string tam = s.substr(0, nokta), kesir = s.substr(nokta + 1);
    std::string r;
    for (std::size_t i = 0; i < tam.size(); ++i) {
        // A point goes in wherever the digits left are a multiple of three. "1234567" has seven,
        // so points precede the second and the fifth digit: 1.234.567.
        if (i > 0 && (tam.size() - i) % 3 == 0) r += '.';
        r += tam[i];
    }
    return (eksi ? "-" : "") + r + "," + kesir;
}

std::string konum_metni(Nokta p) { return durum_sayisi(p.x) + ", " + durum_sayisi(p.y); }

std::string durum_metni(const EOge_listesi& ogeler, const Kimlikler& secili, std::size_t tanim_sayisi,
                        bool mod_parca) {
    std::vector<Nokta_listesi> c;
    double L = 0;
    // Counts and measures only selected ids that have a line in the list; when none has, the text
    // falls through to the totals.
    for (const EOge& o : ogeler)
        if (secili.count(o.id)) {
            c.push_back(o.pts);
            L += cizim_geo::uzunluk(o.pts, o.kapali);
        }
    if (!c.empty()) {
        const auto k = cizim_geo::kutu(c);
        return std::to_string(c.size()) + " grafiği seçin, boyutu:" + iki_ondalik(k[2] - k[0]) + " x " +
               iki_ondalik(k[3] - k[1]) + " mm   Grafik toplam uzunluğu: " + iki_ondalik(L) + " mm";
    }
    std::string s = std::to_string(ogeler.size()) + " grafik";
    if (!mod_parca) s += "   •   " + std::to_string(tanim_sayisi) + " parça tanımlı";
    return s;
}

}  // namespace velmorak
