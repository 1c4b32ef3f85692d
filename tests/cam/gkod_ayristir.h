// Reads a written G-code program back into laser-on paths, for tests: each
// contour comment opens a block, each beam-on stretch is one piece of moves
// (straight, or an arc with its centre from I and J). Knows the words of the
// built-in templates (G0/G00 ... G3/G03, "I=", M07/M08, TC_LASER_ON/OFF).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cam/kesim_plani.h"
#include "parts/dxf_parca.h"

namespace velmorak::test {

struct GHareket {
    bool yay = false;
    bool ccw = false;
    Nokta bas, son, merkez;
};

struct GParca {
    std::vector<GHareket> hareketler;
};

struct GBlok {
    int no = 0;
    bool delik = false;
    bool markalama = false;
    bool bayrakli = false;  // the "(KONTUR n ...)" form, which names holes and marking
    int telafi_yan = 0;     // the controller's compensation: +1 "G41" (left of travel), -1 "G42" (right)
    int d_no = 0;           // its D number
    std::vector<GParca> parcalar;
};

struct GProgram {
    std::vector<GBlok> bloklar;
    int hizli = 0;
    int yay = 0;
    int satir = 0;
    std::vector<double> fler;  // every feed written, in order
};

inline double uzak(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Value after a letter word ("X12.5" or "I=3"); none when the word is absent.
inline std::optional<double> kelime(const std::string& satir, char harf) {
    std::istringstream ss(satir);
    std::string w;
    while (ss >> w) {
        if (w.size() >= 2 && w[0] == harf) {
            std::string v = w.substr(1);
            if (!v.empty() && v[0] == '=') v = v.substr(1);
            try {
                std::size_t n = 0;
                double x = std::stod(v, &n);
                if (n == v.size()) return x;
            } catch (...) {
            }
        }
    }
    return std::nullopt;
}

inline GProgram gkod_ayristir(const std::string& metin) {
    GProgram g;
    std::istringstream ss(metin);
    std::string satir;
    std::optional<Nokta> konum;
    bool isin = false;
    while (std::getline(ss, satir)) {
        if (!satir.empty() && satir.back() == '\r') satir.pop_back();
        ++g.satir;
        // Line numbers go.
        if (satir.size() > 1 && satir[0] == 'N' && std::isdigit(static_cast<unsigned char>(satir[1]))) {
            auto b = satir.find(' ');
            satir = b == std::string::npos ? "" : satir.substr(b + 1);
        }
        if (satir.rfind("(KONTUR ", 0) == 0 || satir.rfind("; KONTUR ", 0) == 0) {
            GBlok b;
            b.no = std::stoi(satir.substr(satir[0] == '(' ? 8 : 9));
            b.delik = satir.find(" DELIK") != std::string::npos;
            b.markalama = satir.find(" MARKALAMA") != std::string::npos;
            b.bayrakli = satir[0] == '(';
            g.bloklar.push_back(b);
            continue;
        }
        if (satir.empty() || satir[0] == '(' || satir[0] == ';' || satir[0] == '%') continue;
        const std::string ilk = satir.substr(0, satir.find(' '));
        if ((ilk == "G41" || ilk == "G42") && !g.bloklar.empty()) {
            g.bloklar.back().telafi_yan = ilk == "G41" ? 1 : -1;
            g.bloklar.back().d_no = static_cast<int>(kelime(satir, 'D').value_or(0));
            continue;
        }
        if (ilk == "M07" || satir.rfind("TC_LASER_ON", 0) == 0) {
            EXPECT_FALSE(isin) << "beam on twice";
            isin = true;
            EXPECT_FALSE(g.bloklar.empty()) << "beam on outside a contour block";
            if (!g.bloklar.empty()) g.bloklar.back().parcalar.emplace_back();
            continue;
        }
        if (ilk == "M08" || satir.rfind("TC_LASER_OFF", 0) == 0) {
            isin = false;
            continue;
        }
        if (auto f = kelime(satir, 'F')) g.fler.push_back(*f);
        const bool hizli = ilk == "G0" || ilk == "G00";
        const bool dogru = ilk == "G1" || ilk == "G01";
        const bool yay = ilk == "G2" || ilk == "G02" || ilk == "G3" || ilk == "G03";
        if (!hizli && !dogru && !yay) continue;
        auto x = kelime(satir, 'X'), y = kelime(satir, 'Y');
        EXPECT_TRUE(x && y) << satir;
        if (!x || !y) continue;
        const Nokta p{*x, *y};
        if (hizli) {
            ++g.hizli;
            EXPECT_FALSE(isin) << "rapid move with the beam on: " << satir;
            konum = p;
            continue;
        }
        EXPECT_TRUE(isin) << "cutting move with the beam off: " << satir;
        EXPECT_TRUE(konum.has_value());
        if (!konum || g.bloklar.empty() || g.bloklar.back().parcalar.empty()) continue;
        GHareket h;
        h.bas = *konum;
        h.son = p;
        if (yay) {
            ++g.yay;
            h.yay = true;
            h.ccw = ilk == "G3" || ilk == "G03";
            auto i = kelime(satir, 'I'), j = kelime(satir, 'J');
            EXPECT_TRUE(i && j) << satir;
            h.merkez = {konum->x + i.value_or(0), konum->y + j.value_or(0)};
        }
        g.bloklar.back().parcalar.back().hareketler.push_back(h);
        konum = p;
    }
    return g;
}

// Sweep of an arc move in radians (positive), from its start to its end.
inline double yay_acisi(const GHareket& h) {
    const double a0 = std::atan2(h.bas.y - h.merkez.y, h.bas.x - h.merkez.x);
    const double a1 = std::atan2(h.son.y - h.merkez.y, h.son.x - h.merkez.x);
    double d = h.ccw ? a1 - a0 : a0 - a1;
    while (d <= 0) d += 2 * std::numbers::pi;
    return d;
}

inline double hareket_boyu(const GHareket& h) {
    if (!h.yay) return uzak(h.bas, h.son);
    return uzak(h.bas, h.merkez) * yay_acisi(h);
}

// A piece as a polyline, arcs in chords of at most 0.5 degree.
inline Nokta_listesi orneklenmis(const GParca& p) {
    Nokta_listesi r;
    if (p.hareketler.empty()) return r;
    r.push_back(p.hareketler.front().bas);
    for (const GHareket& h : p.hareketler) {
        if (h.yay) {
            const double R = uzak(h.bas, h.merkez);
            const double a0 = std::atan2(h.bas.y - h.merkez.y, h.bas.x - h.merkez.x);
            const double d = yay_acisi(h);
            const int n = std::max(1, static_cast<int>(std::ceil(d / (0.5 * std::numbers::pi / 180))));
            for (int k = 1; k < n; ++k) {
                const double a = a0 + (h.ccw ? 1 : -1) * d * k / n;
                r.push_back({h.merkez.x + R * std::cos(a), h.merkez.y + R * std::sin(a)});
            }
        }
        r.push_back(h.son);
    }
    return r;
}

inline double nokta_dogru_uzakligi(Nokta p, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
    double t = L2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return uzak(p, {a.x + t * dx, a.y + t * dy});
}

inline double nokta_yol_uzakligi(Nokta p, const Nokta_listesi& yol) {
    if (yol.size() == 1) return uzak(p, yol[0]);
    double d = 1e300;
    for (std::size_t k = 1; k < yol.size(); ++k) d = std::min(d, nokta_dogru_uzakligi(p, yol[k - 1], yol[k]));
    return d;
}


// The program follows the plan exactly: one block per step with laser-on
// pieces, numbered by its place in the plan, the same pieces in the same
// order, each move ending on a point of its piece (in order, the last one
// at its end) and every point an arc leaves out lying on that arc's circle.
// Coordinates are written with three decimals.
inline void plana_uyar(const KesimPlani& plan, const GProgram& g, double tol = 0.01) {
    constexpr double YUV = 1e-3;
    std::size_t b = 0;
    for (std::size_t n = 0; n < plan.adimlar.size(); ++n) {
        const KonturAdimi& a = plan.adimlar[n];
        const std::vector<Nokta_listesi> parcalar = a.kesim_parcalari();
        if (parcalar.empty()) continue;
        ASSERT_LT(b, g.bloklar.size()) << "no block for step " << n + 1;
        const GBlok& blok = g.bloklar[b++];
        ASSERT_EQ(blok.no, static_cast<int>(n + 1));
        if (blok.bayrakli) {
            EXPECT_EQ(blok.delik, a.delik) << n + 1;
            EXPECT_EQ(blok.markalama, a.isaretleme) << n + 1;
        }
        ASSERT_EQ(blok.parcalar.size(), parcalar.size()) << "pieces of step " << n + 1;
        for (std::size_t k = 0; k < parcalar.size(); ++k) {
            const Nokta_listesi& P = parcalar[k];
            const std::vector<GHareket>& H = blok.parcalar[k].hareketler;
            ASSERT_FALSE(H.empty()) << n + 1;
            EXPECT_LT(uzak(H.front().bas, P.front()), YUV) << n + 1;
            std::size_t q = 0;
            for (const GHareket& h : H) {
                std::size_t r = q + 1;
                while (r < P.size() && uzak(P[r], h.son) > YUV) ++r;
                ASSERT_LT(r, P.size()) << "a move of step " << n + 1 << " ends off its piece";
                if (h.yay) {
                    const double R = uzak(h.bas, h.merkez);
                    EXPECT_NEAR(uzak(h.son, h.merkez), R, tol + 2 * YUV);
                    for (std::size_t t = q; t <= r; ++t)
                        EXPECT_NEAR(uzak(P[t], h.merkez), R, tol + 2 * YUV) << n + 1;
                } else {
                    for (std::size_t t = q + 1; t < r; ++t)  // only repeated points are left out
                        EXPECT_LT(uzak(P[t], h.bas), 1e-6 + YUV) << n + 1;
                }
                q = r;
            }
            EXPECT_LT(uzak(H.back().son, P.back()), YUV) << n + 1;
        }
    }
    EXPECT_EQ(b, g.bloklar.size()) << "blocks without a step";
}

// Straight moves of a program (G1/G01 lines with X and Y) and, of them,
// those written onto the coordinates the program already stands on.
struct YerindeSayimi {
    int dogru = 0;
    int yerinde = 0;
};
inline YerindeSayimi yerinde_hareketler(const std::string& metin) {
    YerindeSayimi s;
    std::istringstream ss(metin);
    std::string satir, x, y;
    while (std::getline(ss, satir)) {
        std::istringstream ks(satir);
        std::string kelime, g, yx, yy;
        while (ks >> kelime) {
            if (kelime == "G0" || kelime == "G00" || kelime == "G1" || kelime == "G01" || kelime == "G2" ||
                kelime == "G02" || kelime == "G3" || kelime == "G03")
                g = kelime;
            else if (kelime.size() > 1 && kelime[0] == 'X') yx = kelime.substr(1);
            else if (kelime.size() > 1 && kelime[0] == 'Y') yy = kelime.substr(1);
        }
        if (g.empty() || yx.empty() || yy.empty()) continue;
        if (g == "G1" || g == "G01") {
            ++s.dogru;
            s.yerinde += yx == x && yy == y;
        }
        x = yx;
        y = yy;
    }
    return s;
}

}  // namespace velmorak::test
