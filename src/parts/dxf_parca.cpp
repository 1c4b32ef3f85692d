#include "parts/dxf_parca.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/parca_geometrisi.h"

namespace velmorak {

// The shoelace sum. Far from the origin it is taken about the first point:
// the same area, but the products stay of the outline's own size. Over
// absolute coordinates a plate drawn 1e10 mm away sums terms of 1e20 mm²,
// whose rounding swallows its whole area. Near the origin the plain sum
// stands, so that every drawing there keeps its areas to the last bit.
double alan_hesapla(const Nokta_listesi& nokta) {
    return alan_hesapla_ile(nokta.size(), [&](std::size_t i) { return nokta[i]; });
}

double cevre(const Nokta_listesi& nokta, bool kapali) {
    const std::size_t n = nokta.size();
    double t = 0.0;
    const auto kenar = [&](std::size_t i) {
        return std::hypot(nokta[i + 1].x - nokta[i].x, nokta[i + 1].y - nokta[i].y);
    };
    constexpr std::size_t KOSU = 65536;
    if (n > 4 * KOSU) {
        // A long outline's edge lengths side by side, added in order: the
        // same sum to the last bit.
        const std::size_t kenarlar = n - 1;
        std::vector<std::vector<double>> uzunluklar((kenarlar + KOSU - 1) / KOSU);
        {
            const iptal::Kapsam sessiz(iptal::Baglam{});  // as quiet as the one-thread loop
            paralel_dongu::her_biri(
                uzunluklar.size(),
                [&](std::size_t k) {
                    std::vector<double>& u = uzunluklar[k];
                    u.resize(std::min(kenarlar, (k + 1) * KOSU) - k * KOSU);
                    for (std::size_t j = 0; j < u.size(); ++j) u[j] = kenar(k * KOSU + j);
                },
                n);
        }
        for (const std::vector<double>& u : uzunluklar)
            for (const double d : u) t += d;
    } else {
        for (std::size_t i = 0; i + 1 < n; ++i) t += kenar(i);
    }
    if (kapali && n > 2) t += std::hypot(nokta[0].x - nokta[n - 1].x, nokta[0].y - nokta[n - 1].y);
    return t;
}

bool nokta_icinde_mi(Nokta p, const Nokta_listesi& poligon) {
    const std::size_t n = poligon.size();
    bool icinde = false;
    if (n == 0) return false;
    std::size_t j = n - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = poligon[i].x, yi = poligon[i].y;
        const double xj = poligon[j].x, yj = poligon[j].y;
        if ((yi > p.y) != (yj > p.y)) {
            // Product first, then the division, then the addition: callers rely
            // on the exact boundary answers this order gives.
            const double kesisim = (xj - xi) * (p.y - yi) / (yj - yi) + xi;
            if (p.x < kesisim) icinde = !icinde;
        }
        j = i;
    }
    return icinde;
}

namespace {

// A point inside the outline found along one horizontal line: the middle of
// the widest stretch the line runs inside. The line lies halfway across the
// widest gap between the corners' heights, away from every corner; its
// crossings are those nokta_icinde_mi counts (the same expression), so a
// point strictly between the crossings 2m and 2m + 1 (in order of x) has an
// odd count to its right. Time of n log n for any shape.
std::optional<Nokta> tarama_ic_noktasi(const Nokta_listesi& poligon) {
    const std::size_t n = poligon.size();
    std::vector<double> yler;
    yler.reserve(n);
    for (const Nokta& p : poligon)
        if (std::isfinite(p.y)) yler.push_back(p.y);
    std::sort(yler.begin(), yler.end());
    double y = 0, bosluk = 0;
    for (std::size_t i = 1; i < yler.size(); ++i)
        if (yler[i] - yler[i - 1] > bosluk) bosluk = yler[i] - yler[i - 1], y = yler[i - 1] + bosluk / 2;
    if (!(bosluk > 0)) return std::nullopt;
    std::vector<double> xler;
    std::size_t j = n - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = poligon[i].x, yi = poligon[i].y;
        const double xj = poligon[j].x, yj = poligon[j].y;
        if ((yi > y) != (yj > y)) xler.push_back((xj - xi) * (y - yi) / (yj - yi) + xi);
        j = i;
    }
    std::sort(xler.begin(), xler.end());
    std::optional<Nokta> en;
    double genislik = 0;
    for (std::size_t m = 0; m + 1 < xler.size(); m += 2)
        if (xler[m + 1] - xler[m] > genislik) genislik = xler[m + 1] - xler[m], en = Nokta{xler[m] + genislik / 2, y};
    return en;
}

}  // namespace

Nokta _ic_nokta(const Nokta_listesi& poligon) {
    if (poligon.empty()) throw DegerHatasi("Boş poligonun iç noktası yok.");
    const double yon = alan_hesapla(poligon) > 0.0 ? 1.0 : -1.0;
    const std::size_t n = poligon.size();
    // A long outline whose first midpoints fall outside (spikes thinner
    // than the step) is asked many times: through the banded test, which
    // answers the same.
    std::optional<Kontur_ici> bantli;
    if (n >= 64) bantli.emplace(poligon);
    auto icinde = [&](Nokta p) { return bantli ? bantli->icinde(p) : nokta_icinde_mi(p, poligon); };
    // Each midpoint asked costs up to the outline's points: past this many
    // (every one of an outline of up to a few thousand points) the point
    // is found along a line across the outline instead.
    const std::size_t sorulacak = 64 + 50'000'000 / n;
    std::size_t sorulan = 0;
    for (std::size_t i = 0; i < n && sorulan < sorulacak; ++i) {
        const Nokta& a = poligon[i];
        const Nokta& b = poligon[(i + 1) % n];
        const double uz = std::hypot(b.x - a.x, b.y - a.y);
        if (uz < 0.000001) continue;
        const double nx = -(b.y - a.y) / uz * yon;
        const double ny = (b.x - a.x) / uz * yon;
        const Nokta aday{(a.x + b.x) / 2.0 + nx * 0.001, (a.y + b.y) / 2.0 + ny * 0.001};
        ++sorulan;
        if (icinde(aday)) return aday;
    }
    if (sorulan >= sorulacak)
        if (const auto p = tarama_ic_noktasi(poligon); p && icinde(*p)) return *p;
    return poligon.front();
}

bool yoksayilan_tur_mu(std::string_view tur) {
    return std::find(_YOKSAYILAN_TURLER.begin(), _YOKSAYILAN_TURLER.end(), tur) !=
           _YOKSAYILAN_TURLER.end();
}

Parca::Parca(std::string ad_, std::string dosya_, Nokta_listesi dis_,
             std::vector<Nokta_listesi> delikler_, std::vector<Nokta_listesi> acik_cizgiler_,
             std::vector<VarlikRef> varliklar_, Nokta ofset_)
    : ad(std::move(ad_)),
      dosya(std::move(dosya_)),
      dis(std::move(dis_)),
      delikler(std::move(delikler_)),
      acik_cizgiler(std::move(acik_cizgiler_)),
      varliklar(std::move(varliklar_)),
      ofset(ofset_) {
    if (dis.empty()) throw DegerHatasi("Parçanın dış konturu boş.");
    auto [xmin, xmax] = std::minmax_element(dis.begin(), dis.end(),
                                            [](const Nokta& a, const Nokta& b) { return a.x < b.x; });
    auto [ymin, ymax] = std::minmax_element(dis.begin(), dis.end(),
                                            [](const Nokta& a, const Nokta& b) { return a.y < b.y; });
    genislik = xmax->x - xmin->x;
    yukseklik = ymax->y - ymin->y;
    alan = net_alan(dis, delikler);
    double uzunluk = cevre(dis, true);
    for (const auto& d : delikler) uzunluk += cevre(d, true);
    for (const auto& c : acik_cizgiler) uzunluk += cevre(c, false);
    kesim_uzunlugu_mm = uzunluk;
    delme_sayisi = static_cast<int>(delikler.size()) + 1 + static_cast<int>(acik_cizgiler.size());
}

std::string parca_metni(const Parca& p) {
    char olcu[96];
    std::snprintf(olcu, sizeof olcu, "%.1fx%.1f", p.genislik, p.yukseklik);
    return "<Parca " + p.ad + " " + olcu + " x" + std::to_string(p.adet) + ">";
}

}  // namespace velmorak
