// The arithmetic of the PDF preview (see onizleme_duzeni.h).
#include "quote/onizleme_duzeni.h"

#include <algorithm>
#include <cmath>

namespace velmorak {

// Scans every step and keeps the nearest on the wanted side, so OLCEKLER needs no sorted order; a
// yon of 0 counts as down. Going up from 1.1, the steps 1.25, 1.5 and 2.0 qualify and 1.25 stays.
std::optional<double> zoom_adimi(double olcek, int yon) {
    std::optional<double> aday;
    for (double s : OLCEKLER) {
        if (yon > 0 && s > olcek + 1e-6 && (!aday || s < *aday)) aday = s;
        if (yon <= 0 && s < olcek - 1e-6 && (!aday || s > *aday)) aday = s;
    }
    return aday;
}

double sigdir_olcegi(double tuval_genislik, const std::vector<std::pair<double, double>>& boyutlar) {
    const double a = tuval_genislik - 3 * BOSLUK;
    double p = 0;
    for (const auto& [g, h] : boyutlar) p = std::max(p, g);
    if (boyutlar.empty() || !(p > 0)) p = 595;
    // A canvas of 1000 and a page of 595 pt give 952 / 793.33 = 1.2. A canvas narrower than 48
    // makes the quotient negative, which the lower limit turns into 0.3.
    return std::max(0.3, std::min(3.0, a / (p * 96.0 / 72.0)));
}

SayfaDuzeni sayfa_duzeni(double W, const std::vector<std::pair<double, double>>& boyutlar, double olcek) {
    SayfaDuzeni d;
    const double s = olcek * 96.0 / 72.0;
    int y = BOSLUK, en_genis = 0;
    for (const auto& [g, h] : boyutlar) {
        SayfaKutusu k;
        k.w = std::max(1, static_cast<int>(std::lround(g * s)));
        k.h = std::max(1, static_cast<int>(std::lround(h * s)));
        k.x = std::max(BOSLUK, static_cast<int>(std::floor((W - k.w) / 2.0)));
        k.y = y;
        d.sayfalar.push_back(k);
        y += k.h + BOSLUK;
        en_genis = std::max(en_genis, k.w + 2 * BOSLUK);
    }
    d.bolge_genislik = std::max(static_cast<int>(W), en_genis);
    d.bolge_yukseklik = y;
    return d;
}

int gecerli_sayfa(const std::vector<SayfaKutusu>& sayfalar, double referans_y) {
    // The count equals the page number because sayfa_duzeni stores the boxes from top to bottom.
    int k = 0;
    for (const SayfaKutusu& s : sayfalar)
        if (s.y <= referans_y) ++k;
    return std::max(1, k);
}

}  // namespace velmorak
