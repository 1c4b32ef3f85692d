// Arc fitting on chord runs: the worked cases of the fitting rule (run
// lengths, split runs, limits that end a run), and on a rounded outline
// that every dropped point lies on its arc's circle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "cam/lazer_post.h"

namespace velmorak {
namespace {

constexpr double PI = std::numbers::pi;

// Points on a circle about (cx, cy) at the given angles in degrees.
Nokta_listesi cemberde(double r, const std::vector<double>& dereceler, double cx = 0, double cy = 0) {
    Nokta_listesi p;
    for (double d : dereceler) p.push_back({cx + r * std::cos(d * PI / 180), cy + r * std::sin(d * PI / 180)});
    return p;
}

std::vector<double> esit(double bas, double son, int kiris) {
    std::vector<double> a;
    for (int k = 0; k <= kiris; ++k) a.push_back(bas + (son - bas) * k / kiris);
    return a;
}

// The items as text: "L3" a line to point 3, "A3+" / "A3-" an arc to point 3
// counter-clockwise / clockwise; points found by identity of value.
std::string ozet_metni(const Nokta_listesi& P, const std::vector<HareketOgesi>& r) {
    std::string s;
    std::size_t son = 0;
    for (const HareketOgesi& o : r) {
        std::size_t k = son + 1;
        while (k < P.size() && !(P[k] == o.p)) ++k;
        if (!s.empty()) s += ' ';
        s += o.tur + std::to_string(k);
        if (o.tur == 'A') s += o.ccw ? '+' : '-';
        son = k;
    }
    return s;
}

TEST(YayUydur, OrnekDurumlar) {
    struct Durum {
        const char* ad;
        Nokta_listesi P;
        std::string beklenen;
    };
    Nokta_listesi ceyrek8 = cemberde(10, esit(0, 90, 8));
    Nokta_listesi tekrarli = ceyrek8;
    tekrarli.insert(tekrarli.begin() + 5, tekrarli[4]);
    Nokta_listesi tam = cemberde(10, esit(0, 360, 24));
    tam[24] = tam[0];
    Nokta_listesi buyuk;  // radius 6000, chords of 0.005 rad: shallow enough for the sagitta
    for (int k = 0; k < 10; ++k) buyuk.push_back({6000 * std::cos(k * 0.005), 6000 * std::sin(k * 0.005)});
    const std::vector<Durum> durumlar = {
        {"bos", {}, ""},
        {"tek nokta", {{1, 2}}, ""},
        {"iki nokta", {{0, 0}, {5, 0}}, "L1"},
        {"en_az'dan kisa", cemberde(10, esit(0, 40, 3)), "L1 L2 L3"},
        {"kare", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "L1 L2 L3 L4"},
        {"ceyrek 8 kiris", ceyrek8, "A4+ A8+"},
        {"ceyrek 7 kiris", cemberde(10, esit(0, 90, 7)), "A7+"},
        {"ceyrek 4 kiris: sehim", cemberde(10, esit(0, 90, 4)), "L1 L2 L3 L4"},
        {"yarim saat yonu", cemberde(10, esit(180, 0, 12)), "A6- A12-"},
        {"tam cember", tam, "A11+ A23+ L24"},
        {"dogru", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, "L1 L2 L3 L4 L5"},
        {"yaricap 5000 ustu", buyuk, "L1 L2 L3 L4 L5 L6 L7 L8 L9"},
        {"tekrarlanan nokta", tekrarli, "A4+ L5 A9+"},
        {"esit olmayan araliklar", cemberde(10, {0, 5, 7, 15, 20, 30, 31, 40, 50}), "A4+ A8+"},
        {"r=1, 30 derece: acikligi asar", cemberde(1, esit(0, 120, 4)), "L1 L2 L3 L4"},
        {"r=1, 24 derece", cemberde(1, esit(0, 96, 4)), "A4+"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(ozet_metni(d.P, yay_uydur(d.P)), d.beklenen) << d.ad;
}

TEST(YayUydur, MerkezVeYon) {
    const Nokta_listesi P = cemberde(10, esit(0, 90, 8), 3, -2);
    const auto r = yay_uydur(P);
    ASSERT_EQ(r.size(), 2u);
    for (const HareketOgesi& o : r) {
        EXPECT_NEAR(o.merkez.x, 3, 1e-9);
        EXPECT_NEAR(o.merkez.y, -2, 1e-9);
        EXPECT_TRUE(o.ccw);
    }
    EXPECT_EQ(r[1].p, P.back());
    EXPECT_EQ(_yon({0, 0}, {1, 0}, {1, 1}), 1.0);
    EXPECT_EQ(_yon({0, 0}, {1, 0}, {2, 0}), 0.0);
    EXPECT_FALSE(_cember({0, 0}, {1, 1}, {2, 2}));
    auto c = _cember({10, 0}, {0, 10}, {-10, 0});
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->ux, 0, 1e-12);
    EXPECT_NEAR(c->uy, 0, 1e-12);
    EXPECT_NEAR(c->r, 10, 1e-12);
}

// A rounded rectangle cut clockwise from its flattened drawing: corners
// become arcs, straight sides stay lines, and every point left out lies
// within the tolerance on the circle of the arc that replaced it.
TEST(YayUydur, YuvarlatilmisDikdortgen) {
    Nokta_listesi P;
    const double R = 8, w = 100, h = 60;
    const Nokta merkezler[] = {{w - R, R}, {R, R}, {R, h - R}, {w - R, h - R}};
    const double baslar[] = {0, -90, -180, -270};
    for (int k = 0; k < 4; ++k)
        for (double d : esit(baslar[k], baslar[k] - 90, 12))
            P.push_back({merkezler[k].x + R * std::cos(d * PI / 180), merkezler[k].y + R * std::sin(d * PI / 180)});
    P.push_back(P.front());
    const auto r = yay_uydur(P, 0.01);
    int yaylar = 0;
    std::size_t son = 0;
    for (const HareketOgesi& o : r) {
        std::size_t k = son + 1;
        while (k < P.size() && !(P[k] == o.p)) ++k;
        ASSERT_LT(k, P.size()) << "end points are a subsequence of the input";
        if (o.tur == 'A') {
            ++yaylar;
            EXPECT_FALSE(o.ccw);
            const double r0 = std::hypot(P[son].x - o.merkez.x, P[son].y - o.merkez.y);
            for (std::size_t q = son; q <= k; ++q)
                EXPECT_NEAR(std::hypot(P[q].x - o.merkez.x, P[q].y - o.merkez.y), r0, 0.01);
        }
        son = k;
    }
    EXPECT_EQ(son, P.size() - 1);
    EXPECT_GE(yaylar, 4);
    EXPECT_LT(r.size(), P.size() / 3);
}

// The fitting rule read literally: every longer candidate tests every one of
// its segments against its own circle. The fitting skips most of that work;
// its items must be these, to the bit.
std::vector<HareketOgesi> kurala_gore(const Nokta_listesi& P, double tol, int en_az, double sehim) {
    const auto d = [](Nokta a, Nokta b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); };
    const long n = static_cast<long>(P.size());
    const double sinir = std::sin(YAY_MAKS_ACI / 2);
    std::vector<HareketOgesi> r;
    long i = 1;
    while (i < n) {
        long en_j = -1;
        Nokta en_m;
        bool en_ccw = false;
        for (long j = i + en_az - 1; j < n; ++j) {
            const Nokta a = P[i - 1], b = P[(i - 1 + j) / 2], c = P[j];
            const auto ce = _cember(a, b, c);
            if (!ce || ce->r > 5000.0) break;
            const Nokta m{ce->ux, ce->uy};
            const double donus = _yon(a, b, c);
            bool gecti = true;
            for (long k = i; k <= j && gecti; ++k) {
                const Nokta orta{(P[k - 1].x + P[k].x) / 2, (P[k - 1].y + P[k].y) / 2};
                gecti = std::fabs(d(P[k], m) - ce->r) <= tol && ce->r - d(orta, m) <= sehim &&
                        d(P[k - 1], P[k]) <= 2 * ce->r * sinir + 1e-9 &&
                        (k + 1 > j || _yon(P[k - 1], P[k], P[k + 1]) * donus > 0);
            }
            if (!gecti) break;
            en_j = j, en_m = m, en_ccw = donus > 0;
        }
        if (en_j < 0) {
            r.push_back({'L', P[i], {}, false});
            ++i;
            continue;
        }
        const long orta = (i - 1 + en_j) / 2;
        if (orta > i - 1 && en_j - (i - 1) >= 2L * en_az) r.push_back({'A', P[orta], en_m, en_ccw});
        r.push_back({'A', P[en_j], en_m, en_ccw});
        i = en_j + 1;
    }
    return r;
}

// Chord runs of every kind: clean and noisy arcs (noise up to and beyond
// the tolerance, where the shortcut must give way to the full test), arcs
// joined by straight runs, far from the origin, repeated points.
TEST(YayUydur, KuralinKendisiyleAyni) {
    std::mt19937 rng(50);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int deneme = 0; deneme < 400; ++deneme) {
        const double tol = deneme % 3 == 0 ? 0.001 : deneme % 3 == 1 ? 0.01 : 0.05;
        const double gurultu = tol * (deneme % 4 == 0 ? 0.0 : deneme % 4 == 1 ? 0.3 : deneme % 4 == 2 ? 0.9 : 1.5);
        const double uzak = deneme % 5 == 0 ? 2.5e4 : 0.0;
        Nokta_listesi P{{uzak, uzak}};
        while (P.size() < 200) {
            const Nokta s = P.back();
            if (u(rng) < 0.3) {
                const int adim = 1 + static_cast<int>(u(rng) * 5);
                const double aci = u(rng) * 2 * PI;
                for (int k = 1; k <= adim; ++k)
                    P.push_back({s.x + 7 * k * std::cos(aci), s.y + 7 * k * std::sin(aci)});
            } else {
                const double R = 1 + u(rng) * (u(rng) < 0.2 ? 6000 : 80);
                const double a0 = u(rng) * 2 * PI;
                const double yon = u(rng) < 0.5 ? 1 : -1;
                const int kiris = 3 + static_cast<int>(u(rng) * 60);
                const double adim = yon * (0.01 + u(rng) * 0.4);
                const Nokta m{s.x - R * std::cos(a0), s.y - R * std::sin(a0)};
                for (int k = 1; k <= kiris; ++k) {
                    const double e = gurultu * (2 * u(rng) - 1);
                    P.push_back({m.x + (R + e) * std::cos(a0 + k * adim), m.y + (R + e) * std::sin(a0 + k * adim)});
                }
            }
            if (u(rng) < 0.05) P.push_back(P.back());
        }
        const auto beklenen = kurala_gore(P, tol, 4, 0.1);
        const auto r = yay_uydur(P, tol);
        ASSERT_EQ(r.size(), beklenen.size()) << deneme;
        for (std::size_t k = 0; k < r.size(); ++k) {
            ASSERT_EQ(r[k].tur, beklenen[k].tur) << deneme << " " << k;
            ASSERT_EQ(r[k].p, beklenen[k].p) << deneme << " " << k;
            ASSERT_EQ(r[k].ccw, beklenen[k].ccw) << deneme << " " << k;
            if (r[k].tur == 'A') {
                ASSERT_EQ(r[k].merkez, beklenen[k].merkez) << deneme << " " << k;
            }
        }
    }
    // A point that is no number ends every run that reaches it, as the rule says.
    Nokta_listesi P = cemberde(10, esit(0, 90, 12));
    P[6].x = std::nan("");
    EXPECT_EQ(ozet_metni(P, yay_uydur(P)), ozet_metni(P, kurala_gore(P, 0.01, 4, 0.1)));
}

}  // namespace
}  // namespace velmorak
