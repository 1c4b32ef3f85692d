// Arc fitting: runs of chord points that lie on one circle become arc moves.
// Greedy from the left; each longer candidate gets a fresh circle through its
// first, middle and last point, and every segment is tested against it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "cam/lazer_post.h"

namespace velmorak {

namespace {

// Plain square root of the sum of squares: hypot's care for overflow costs
// much more, and sheet coordinates are far from it.
double uzaklik(Nokta a, Nokta b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The bodies of _cember and _yon, inlined into the fitting loop.
inline std::optional<Cember> cember(Nokta a, Nokta b, Nokta c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return std::nullopt;
    const double sa = a.x * a.x + a.y * a.y;
    const double sb = b.x * b.x + b.y * b.y;
    const double sc = c.x * c.x + c.y * c.y;
    const double ux = (sa * (b.y - c.y) + sb * (c.y - a.y) + sc * (a.y - b.y)) / d;
    const double uy = (sa * (c.x - b.x) + sb * (a.x - c.x) + sc * (b.x - a.x)) / d;
    return Cember{ux, uy, uzaklik(a, {ux, uy})};
}

inline double yon(Nokta a, Nokta b, Nokta c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

}  // namespace

std::optional<Cember> _cember(Nokta a, Nokta b, Nokta c) { return cember(a, b, c); }

double _yon(Nokta a, Nokta b, Nokta c) { return yon(a, b, c); }

std::vector<HareketOgesi> yay_uydur(const Nokta_listesi& P, double tol, int en_az, double maks_r,
                                    double maks_aci, double sehim) {
    std::vector<HareketOgesi> sonuc;
    sonuc.reserve(P.size());
    const long n = static_cast<long>(P.size());
    if (en_az < 1) en_az = 1;  // a run needs one segment at least
    const double aci_siniri = std::sin(maks_aci / 2);

    // Every candidate tests its segments again against a new circle, so what
    // does not depend on the circle is worked out once: segment k runs from
    // P[k - 1] to P[k], donusler[k] is the turn at P[k].
    std::vector<double> sayilar(2 * P.size(), 0.0);  // the lengths, then the turns: one allocation
    double* const boylar = sayilar.data();
    double* const donusler = sayilar.data() + P.size();
    std::vector<Nokta> ortalar(P.size());
    for (long k = 1; k < n; ++k) {
        const Nokta p0 = P[k - 1], p1 = P[k];
        boylar[k] = uzaklik(p0, p1);
        ortalar[k] = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
        if (k + 1 < n) donusler[k] = yon(p0, p1, P[k + 1]);
    }

    // A run from P[i - 1] to P[j] grows one point at a time, and the circle
    // of each longer candidate barely moves along a true arc. So the test of
    // the segments already passed is bounded instead of repeated: their worst
    // distance from the circle last tested in full (`taban`) plus how far the
    // circle has moved since. Only a bound that cannot decide sends the run
    // through the full test again. The outcome is the full test's, exactly:
    // the length and turn tests are exact through the run's extremes, and the
    // bound keeps a wide margin over the rounding of the computed distances.
    bool sonlu = true;
    for (long k = 0; k < n && sonlu; ++k)
        sonlu = std::isfinite(P[k].x) && std::isfinite(P[k].y) && std::isfinite(boylar[k]) &&
                std::isfinite(donusler[k]) && std::isfinite(ortalar[k].x) && std::isfinite(ortalar[k].y);
    double olcek = 0.0;
    for (long k = 0; sonlu && k < n; ++k) olcek = std::max({olcek, std::fabs(P[k].x), std::fabs(P[k].y)});

    // Every segment k of i..j against one circle, as the fitting rule says.
    const auto hepsi_gecer = [&](long i, long j, Nokta m, double r, double donus, double aciklik) {
        for (long k = i; k <= j; ++k)
            if (!(std::fabs(uzaklik(P[k], m) - r) <= tol &&   // end point on the circle
                  r - uzaklik(ortalar[k], m) <= sehim &&      // sagitta
                  boylar[k] <= aciklik &&                     // span at the centre
                  (k + 1 > j || donusler[k] * donus > 0)))    // bends like the run
                return false;
        return true;
    };

    struct Aday {
        long j;
        Nokta merkez;
        bool ccw;
    };
    long i = 1;
    while (i < n) {
        std::optional<Aday> en_iyi;
        struct Taban {
            Nokta m;
            double r;
            double sapma;   // worst |distance - r| of the segments' end points
            double sehim;   // worst r - distance of the segments' middles
        };
        std::optional<Taban> taban;
        long kapsanan = i - 1;  // segments i..kapsanan are within the bound of taban
        double en_uzun = 0.0, en_az_donus = 0.0, en_cok_donus = 0.0;
        long olculen = i - 1;         // lengths of segments i..olculen are in en_uzun
        long donus_olculen = i - 1;   // turns of segments i..donus_olculen in the extremes
        for (long j = i + en_az - 1; j < n; ++j) {
            const Nokta a = P[i - 1], b = P[(i - 1 + j) / 2], c = P[j];
            const std::optional<Cember> ce = cember(a, b, c);
            if (!ce || ce->r > maks_r) break;
            const Nokta m{ce->ux, ce->uy};
            const double r = ce->r;
            const double donus = yon(a, b, c);
            const double aciklik = 2 * r * aci_siniri + 1e-9;
            bool gecti;
            if (!sonlu || !std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(r) ||
                !std::isfinite(donus)) {
                gecti = hepsi_gecer(i, j, m, r, donus, aciklik);
            } else {
                for (; olculen < j; ++olculen)
                    en_uzun = olculen + 1 == i ? boylar[i] : std::max(en_uzun, boylar[olculen + 1]);
                for (; donus_olculen < j - 1; ++donus_olculen) {
                    const double d = donusler[donus_olculen + 1];
                    en_az_donus = donus_olculen + 1 == i ? d : std::min(en_az_donus, d);
                    en_cok_donus = donus_olculen + 1 == i ? d : std::max(en_cok_donus, d);
                }
                // Turns of segments i..j-1 all of the run's sign: the product
                // with the run's turn rounds monotonically, so the extreme decides.
                bool donus_tutar = true;
                if (j > i) {
                    if (donus > 0) donus_tutar = en_az_donus * donus > 0;
                    else if (donus < 0) donus_tutar = en_cok_donus * donus > 0;
                    else donus_tutar = false;
                }
                gecti = en_uzun <= aciklik && donus_tutar;
                if (gecti && taban) {
                    // The new segments exactly; their distances from the base
                    // circle are bounded through the move of the circle.
                    // |dx| + |dy| bounds the move of the centre without a root.
                    const double kayma =
                        std::fabs(m.x - taban->m.x) + std::fabs(m.y - taban->m.y) + std::fabs(r - taban->r);
                    double sapma = 0.0, sehim_ = -std::numeric_limits<double>::infinity();
                    for (long k = kapsanan + 1; k <= j && gecti; ++k) {
                        const double s1 = std::fabs(uzaklik(P[k], m) - r), s2 = r - uzaklik(ortalar[k], m);
                        gecti = s1 <= tol && s2 <= sehim;
                        sapma = std::max(sapma, s1);
                        sehim_ = std::max(sehim_, s2);
                    }
                    if (gecti) {
                        const double pay = 1e-9 + 1e-12 * (olcek + std::fabs(m.x) + std::fabs(m.y) + r +
                                                           std::fabs(taban->m.x) + std::fabs(taban->m.y) +
                                                           taban->r);
                        taban->sapma = std::max(taban->sapma, sapma + kayma);
                        taban->sehim = std::max(taban->sehim, sehim_ + kayma);
                        kapsanan = j;
                        if (!(taban->sapma + kayma + pay <= tol && taban->sehim + kayma + pay <= sehim))
                            taban.reset();  // the bound cannot tell: test in full below
                    }
                }
                if (gecti && !taban) {
                    gecti = hepsi_gecer(i, j, m, r, donus, aciklik);
                    if (gecti) {
                        Taban t{m, r, 0.0, -std::numeric_limits<double>::infinity()};
                        for (long k = i; k <= j; ++k) {
                            t.sapma = std::max(t.sapma, std::fabs(uzaklik(P[k], m) - r));
                            t.sehim = std::max(t.sehim, r - uzaklik(ortalar[k], m));
                        }
                        taban = t;
                        kapsanan = j;
                    }
                }
            }
            if (!gecti) break;
            en_iyi = Aday{j, m, donus > 0};
        }
        if (en_iyi) {
            const long j = en_iyi->j;
            const long orta = (i - 1 + j) / 2;
            if (orta > i - 1 && j - (i - 1) >= 2L * en_az)
                sonuc.push_back({'A', P[orta], en_iyi->merkez, en_iyi->ccw});
            sonuc.push_back({'A', P[j], en_iyi->merkez, en_iyi->ccw});
            i = j + 1;
        } else {
            sonuc.push_back({'L', P[i], {}, false});
            ++i;
        }
    }
    return sonuc;
}

}  // namespace velmorak
