// Arc fitting: runs of chord points that lie on one circle become arc moves.
// Greedy from the left; each longer candidate gets a fresh circle through its
// first, middle and last point, and every segment is tested against it.
#include <cmath>

#include "cam/lazer_post.h"

namespace velmorak {

namespace {

// Plain square root of the sum of squares: hypot's care for overflow costs
// much more, and sheet coordinates are far from it.
double uzaklik(Nokta a, Nokta b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

std::optional<Cember> _cember(Nokta a, Nokta b, Nokta c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return std::nullopt;
    const double sa = a.x * a.x + a.y * a.y;
    const double sb = b.x * b.x + b.y * b.y;
    const double sc = c.x * c.x + c.y * c.y;
    const double ux = (sa * (b.y - c.y) + sb * (c.y - a.y) + sc * (a.y - b.y)) / d;
    const double uy = (sa * (c.x - b.x) + sb * (a.x - c.x) + sc * (b.x - a.x)) / d;
    return Cember{ux, uy, uzaklik(a, {ux, uy})};
}

double _yon(Nokta a, Nokta b, Nokta c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

std::vector<HareketOgesi> yay_uydur(const Nokta_listesi& P, double tol, int en_az, double maks_r,
                                    double maks_aci, double sehim) {
    std::vector<HareketOgesi> sonuc;
    const long n = static_cast<long>(P.size());
    if (en_az < 1) en_az = 1;  // a run needs one segment at least
    const double aci_siniri = std::sin(maks_aci / 2);

    // Every candidate tests its segments again against a new circle, so what
    // does not depend on the circle is worked out once: segment k runs from
    // P[k - 1] to P[k], donusler[k] is the turn at P[k].
    std::vector<double> boylar(P.size(), 0.0), donusler(P.size(), 0.0);
    std::vector<Nokta> ortalar(P.size());
    for (long k = 1; k < n; ++k) {
        const Nokta p0 = P[k - 1], p1 = P[k];
        boylar[k] = uzaklik(p0, p1);
        ortalar[k] = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
        if (k + 1 < n) donusler[k] = _yon(p0, p1, P[k + 1]);
    }

    struct Aday {
        long j;
        Nokta merkez;
        bool ccw;
    };
    long i = 1;
    while (i < n) {
        std::optional<Aday> en_iyi;
        for (long j = i + en_az - 1; j < n; ++j) {
            const Nokta a = P[i - 1], b = P[(i - 1 + j) / 2], c = P[j];
            const std::optional<Cember> ce = _cember(a, b, c);
            if (!ce || ce->r > maks_r) break;
            const Nokta m{ce->ux, ce->uy};
            const double r = ce->r;
            const double donus = _yon(a, b, c);
            const double aciklik = 2 * r * aci_siniri + 1e-9;
            bool gecti = true;
            for (long k = i; k <= j && gecti; ++k) {
                gecti = std::fabs(uzaklik(P[k], m) - r) <= tol &&   // end point on the circle
                        r - uzaklik(ortalar[k], m) <= sehim &&      // sagitta
                        boylar[k] <= aciklik &&                     // span at the centre
                        (k + 1 > j || donusler[k] * donus > 0);     // bends like the run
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
