// Small drawings built in code for the drawing-check tests: items without
// source entities on named layers, gathered into a Cizim.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "parts/cizim_kontrol.h"

namespace velmorak::kontrol {

inline OgeRef cizgi(double x1, double y1, double x2, double y2, const std::string& katman = "0") {
    return oge_yap({{x1, y1}, {x2, y2}}, false, nullptr, katman);
}

inline OgeRef yol(Nokta_listesi p, bool kapali, const std::string& katman = "0") {
    return oge_yap(std::move(p), kapali, nullptr, katman);
}

inline Nokta_listesi dikdortgen_n(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline OgeRef dikdortgen(double x0, double y0, double x1, double y1, const std::string& katman = "0") {
    return yol(dikdortgen_n(x0, y0, x1, y1), true, katman);
}

inline Nokta_listesi daire_n(double cx, double cy, double r, int n = 72) {
    Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

inline OgeRef daire(double cx, double cy, double r, const std::string& katman = "0") {
    return yol(daire_n(cx, cy, r), true, katman);
}

// The four sides of a rectangle as separate lines (chained by the check).
inline Oge_listesi kenarlar(double x0, double y0, double x1, double y1) {
    return {cizgi(x0, y0, x1, y0), cizgi(x1, y0, x1, y1), cizgi(x1, y1, x0, y1), cizgi(x0, y1, x0, y0)};
}

inline Cizim cizim(Oge_listesi ogeler, const std::string& yol = "/isler/parca.dxf", double birim = 1.0) {
    return Cizim(yol, nullptr, std::move(ogeler), {}, birim);
}

inline KonturRef kontur(Nokta_listesi p) { return std::make_shared<const Kontur_kaydi>(std::move(p), Oge_listesi{}, false); }

}  // namespace velmorak::kontrol
