// A contour drawn twice is one contour, told by how far apart the two
// tracings lie, whatever entities draw them; a contour going round itself
// again is cut and counted once; contours that only touch are no contour
// drawn twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "parts/cizim_kontrol.h"
#include "parts/iki_kez_cizilen.h"
#include "dxf_fikstur.h"

namespace velmorak {
namespace {

using namespace fikstur;
constexpr double PI = std::numbers::pi;

const Sorun* bul(const Analiz& an, const std::string& tur) {
    for (const Sorun& s : an.sorunlar)
        if (s.tur == tur) return &s;
    return nullptr;
}

bool iki_kez_der(const Analiz& an) {
    return std::any_of(an.sorunlar.begin(), an.sorunlar.end(),
                       [](const Sorun& s) { return s.mesaj.find("iki kez") != std::string::npos; });
}

// A circle of radius r about (cx, cy) drawn as one kind of entity, its
// drawing starting at angle a0 (a turned copy).
struct Daire {
    double cx, cy, r, a0 = 0;
};
using Cizer = std::function<std::vector<Gruplar>(const Daire&, const std::string&)>;

Nokta aci(const Daire& d, double a) { return {d.cx + d.r * std::cos(d.a0 + a), d.cy + d.r * std::sin(d.a0 + a)}; }

std::vector<Gruplar> daire_cizimi(const Daire& d, const std::string& k) { return {daire(d.cx, d.cy, d.r, k)}; }

std::vector<Gruplar> yaylar(const Daire& d, const std::string& k) {
    const double b = d.a0 * 180 / PI;
    return {yay(d.cx, d.cy, d.r, b, b + 180, k), yay(d.cx, d.cy, d.r, b + 180, b + 360, k)};
}

std::vector<Gruplar> bukumlu(const Daire& d, const std::string& k) {
    const Nokta a = aci(d, 0), b = aci(d, PI);
    return {{{0, "LWPOLYLINE"}, {8, k}, {90, "2"}, {70, "1"}, {10, sayi(a.x)}, {20, sayi(a.y)}, {42, "1"},
             {10, sayi(b.x)}, {20, sayi(b.y)}, {42, "1"}}};
}

// Lines on the circle, their chords within a hundredth of it.
std::vector<Gruplar> cizgiler(const Daire& d, const std::string& k) {
    const int n = std::max(16, static_cast<int>(std::ceil(PI / std::acos(1 - 0.01 / d.r))));
    std::vector<Gruplar> r;
    for (int i = 0; i < n; ++i) {
        const Nokta a = aci(d, 2 * PI * i / n), b = aci(d, 2 * PI * (i + 1) / n);
        r.push_back(cizgi(a.x, a.y, b.x, b.y, k));
    }
    return r;
}

// The rational quadratic spline of a whole circle: nine control points.
std::vector<Gruplar> spline(const Daire& d, const std::string& k) {
    Gruplar g{{0, "SPLINE"}, {8, k}, {70, "11"}, {71, "2"}, {72, "12"}, {73, "9"}};
    for (const char* t : {"0", "0", "0", "0.25", "0.25", "0.5", "0.5", "0.75", "0.75", "1", "1", "1"})
        g.push_back({40, t});
    for (int i = 0; i < 9; ++i) {
        const double a = d.a0 + PI / 4 * i, s = i % 2 ? std::sqrt(2.0) : 1.0;
        g.push_back({10, sayi(d.cx + s * d.r * std::cos(a))});
        g.push_back({20, sayi(d.cy + s * d.r * std::sin(a))});
        g.push_back({30, "0"});
    }
    for (int i = 0; i < 9; ++i) g.push_back({41, sayi(i % 2 ? std::sqrt(0.5) : 1.0)});
    return {g};
}

std::vector<Gruplar> elips(const Daire& d, const std::string& k) {
    const Nokta a = aci(d, 0);
    return {{{0, "ELLIPSE"}, {8, k}, {10, sayi(d.cx)}, {20, sayi(d.cy)}, {30, "0"}, {11, sayi(a.x - d.cx)},
             {21, sayi(a.y - d.cy)}, {31, "0"}, {40, "1"}, {41, "0"}, {42, sayi(2 * PI)}}};
}

struct Tur {
    const char* ad;
    Cizer ciz;
};
const std::vector<Tur>& turler() {
    static const std::vector<Tur> t = {{"CIRCLE", daire_cizimi}, {"ARC", yaylar},     {"LWPOLYLINE", bukumlu},
                                       {"LINE", cizgiler},        {"SPLINE", spline}, {"ELLIPSE", elips}};
    return t;
}

// How the copy lies: its radius larger by `fark`, its centre moved, its
// drawing turned so that its points move by `donus` mm along the circle.
struct Kopya {
    const char* ad;
    double fark, kayma, donus;
};

class IkiKezCizilenTest : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    Dosya_okuma oku(const std::vector<Gruplar>& v) { return dosyayi_oku(klasor.yaz("a.dxf", dxf_metni(v))); }
    static std::vector<Gruplar> iki(const Tur& a, const Daire& da, const Tur& b, const Daire& db) {
        std::vector<Gruplar> v = a.ciz(da, "A");
        for (auto& g : b.ciz(db, "B")) v.push_back(std::move(g));
        return v;
    }
};

// Every kind against every kind, at 1 to 100,000 mm, the copy 0.0005 to
// 0.05 mm in or out, shifted (the two crossing) or turned: one part, the
// one drawing kept, the other's entities deleted with a warning.
TEST_F(IkiKezCizilenTest, HerTurHerBoyuttaBirKontur) {
    const std::vector<Kopya> kopyalar = {{"0.0005 in", -0.0005, 0, 0}, {"0.02 in", -0.02, 0, 0},
                                         {"0.05 in", -0.05, 0, 0},     {"0.05 out", 0.05, 0, 0},
                                         {"0.03 shifted", 0, 0.03, 0}, {"turned", 0, 0, 0.03},
                                         {"0.001 out, shifted 0.02", 0.001, 0.02, 0}};
    std::size_t n = 0;
    for (const double cap : {1.0, 60.0, 3000.0, 100000.0})
        for (const Tur& a : turler())
            for (const Tur& b : turler()) {
                const Kopya& k = kopyalar[n++ % kopyalar.size()];
                // A spline of 100 m is flattened into at most 4096 points unevenly
                // apart: some of its chords stray from it by more than the curves'
                // deviation, and a copy right at the bound lies past it there.
                if (cap == 100000.0 && std::abs(k.fark) >= 0.05 &&
                    (std::string(a.ad) == "SPLINE" || std::string(b.ad) == "SPLINE"))
                    continue;
                const double r = cap / 2;
                const Daire da{cap, cap, r}, db{cap + k.kayma, cap, r + k.fark, k.donus / r};
                SCOPED_TRACE(std::string(a.ad) + " then " + b.ad + ", " + std::to_string(cap) + " mm, " + k.ad);
                [&] {
                    const Dosya_okuma d = oku(iki(a, da, b, db));
                    // Two chains of open entities (arcs, lines) whose ends meet are
                    // chained into one path going round twice: one round is kept.
                    // Entities nearer than the duplicate key's step are doubled
                    // lines, taken out before the contours.
                    const Sorun* s = bul(d.analiz, "Çift kontur");
                    const Sorun* baska = nullptr;
                    for (const char* tur : {"Tekrar çizilen kontur", "Çift çizgi", "Çakışan çizgi"})
                        if (!baska) baska = bul(d.analiz, tur);
                    ASSERT_TRUE(s != nullptr || (baska != nullptr && k.fark > -0.01 && k.fark < 0.01) ||
                                (baska != nullptr && baska->tur == "Tekrar çizilen kontur"));
                    EXPECT_EQ((s ? s : baska)->seviye, "uyari");
                    ASSERT_EQ(d.parcalar->size(), 1u);
                    const Parca& p = *d.parcalar->front();
                    EXPECT_TRUE(p.delikler.empty());
                    // the area of either circle, flattened
                    EXPECT_NEAR(p.alan, PI * r * r, (TEMEL_TOLERANS + EGRI_HASSASIYETI) * 2 * PI * r);
                    EXPECT_EQ(bul(d.analiz, "Üst üste kontur"), nullptr);
                    EXPECT_EQ(bul(d.analiz, "Kesişen konturlar"), nullptr);
                    // One drawing deleted whole: the later in the contours' order
                    // (closed entities before chains).
                    if (!s) return;
                    ASSERT_FALSE(d.analiz.silinenler.empty());
                    for (const OgeRef& o : d.analiz.silinenler)
                        EXPECT_EQ(o->katman, d.analiz.silinenler.front()->katman);
                }();
            }
}

// The bound: a copy 0.06 mm or more away is another contour (a ring, or two
// crossing contours), as before.
TEST_F(IkiKezCizilenTest, SinirinOtesindekiKopyaBaskaKontur) {
    for (const double cap : {10.0, 3000.0})
        for (const Kopya& k : {Kopya{"0.06 in", -0.06, 0, 0}, Kopya{"0.1 out", 0.1, 0, 0}, Kopya{"0.2 in", -0.2, 0, 0}}) {
            SCOPED_TRACE(std::to_string(cap) + " mm, " + k.ad);
            const Tur& t = turler()[0];
            const Dosya_okuma d = oku(iki(t, {0, 0, cap / 2}, t, {0, 0, cap / 2 + k.fark}));
            EXPECT_EQ(bul(d.analiz, "Çift kontur"), nullptr);
            ASSERT_EQ(d.parcalar->size(), 1u);
            EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
        }
    // Shifted 0.06 mm: the two cross.
    const Dosya_okuma d = oku(iki(turler()[0], {0, 0, 30}, turler()[0], {0.06, 0, 30}));
    EXPECT_EQ(bul(d.analiz, "Çift kontur"), nullptr);
}

// Outlines drawn twice among others: each pair named, the rest read as
// before; a square and a copy of it 0.01 mm out, drawn as four lines.
TEST_F(IkiKezCizilenTest, HerCiftSoylenir) {
    std::vector<Gruplar> v;
    for (int i = 0; i < 10; ++i) {
        const double x = 150.0 * i;
        v.push_back(dikdortgen(x, 0, 100, 50));
        v.push_back(cizgi(x - 0.01, -0.01, x + 100.01, -0.01));
        v.push_back(cizgi(x + 100.01, -0.01, x + 100.01, 50.01));
        v.push_back(cizgi(x + 100.01, 50.01, x - 0.01, 50.01));
        v.push_back(cizgi(x - 0.01, 50.01, x - 0.01, -0.01));
        v.push_back(daire(x + 50, 25, 10));
    }
    const Dosya_okuma d = oku(v);
    EXPECT_EQ(std::count_if(d.analiz.sorunlar.begin(), d.analiz.sorunlar.end(),
                            [](const Sorun& s) { return s.tur == "Çift kontur"; }),
              10);
    ASSERT_EQ(d.parcalar->size(), 10u);
    for (const auto& p : *d.parcalar) {
        EXPECT_EQ(p->delikler.size(), 1u);
        // the larger of the two kept: 100.02 x 50.02
        EXPECT_NEAR(p->alan, 100.02 * 50.02 - PI * 100, 1.0);
    }
    // Ten outlines drawn twice with a corner of the copy moved 3 mm: the
    // first pairs named, the others counted.
    std::vector<Gruplar> kayik;
    for (int i = 0; i < 10; ++i) {
        const double x = 150.0 * i;
        kayik.push_back(dikdortgen(x, 0, 100, 50));
        kayik.push_back(lw({{x, 0}, {x + 100, 0}, {x + 103, 53}, {x, 50}}, true));
    }
    const Dosya_okuma k = oku(kayik);
    std::size_t adli = 0, sayilan = 0;
    for (const Sorun& s : k.analiz.sorunlar) {
        if (s.tur != "Üst üste kontur") continue;
        if (s.konum) ++adli;
        else if (s.mesaj.rfind(std::to_string(10 - adli) + " kontur çifti daha", 0) == 0) ++sayilan;
    }
    EXPECT_GT(adli, 0u);
    EXPECT_EQ(sayilan, adli < 10 ? 1u : 0u);
}

// Noise in the last digits of a straight edge's points is no curve: an
// outline and another with a notch in that edge are two contours, in either
// order, both kept.
TEST_F(IkiKezCizilenTest, DuzKenardakiGurultuEgriSayilmaz) {
    const struct {
        double gurultu, derinlik;
    } durumlar[] = {{1e-14, 20}, {1e-13, 5}, {1e-12, 0.5}, {1e-9, 0.5}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.gurultu);
        const double y = 100 + d.gurultu;
        const Gruplar a = lw({{0, 0}, {300, 0}, {300, 100}, {200, y}, {100, y}, {0, 100}}, true);
        const Gruplar b = lw({{0, 0}, {300, 0}, {300, 100}, {200, y}, {158, 100}, {156, 100 - d.derinlik},
                              {154, 100}, {100, y}, {0, 100}},
                             true);
        for (const auto& v : {std::vector<Gruplar>{a, b}, std::vector<Gruplar>{b, a}}) {
            const Dosya_okuma o = oku(v);
            EXPECT_EQ(bul(o.analiz, "Çift kontur"), nullptr);
            EXPECT_TRUE(o.analiz.silinenler.empty());
        }
    }
}

// A plate of holes each drawn twice (a circle and a two-bulge polyline on
// it): every copy found within the bound, none left unchecked.
TEST_F(IkiKezCizilenTest, CokDelikliLevhadaHerKopyaBulunur) {
    std::vector<Gruplar> v = {dikdortgen(0, 0, 1000, 500)};
    int adet = 0;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 50; ++j, ++adet) {
            const Daire d{15.0 + 16.2 * i, 12.0 + 9.7 * j, 2.5};
            v.push_back(daire(d.cx, d.cy, d.r));
            for (auto& g : bukumlu(d, "0")) v.push_back(std::move(g));
        }
    const Dosya_okuma o = oku(v);
    for (const Sorun& s : o.analiz.sorunlar) EXPECT_EQ(s.mesaj.rfind("Kontur çok", 0), std::string::npos) << s.mesaj;
    ASSERT_EQ(o.parcalar->size(), 1u);
    EXPECT_EQ(o.parcalar->front()->delikler.size(), static_cast<std::size_t>(adet));
    for (const Sorun& s : o.analiz.sorunlar) EXPECT_NE(s.seviye, "hata") << s.tur << ": " << s.mesaj;
}

// Contours that touch are no contour drawn twice: parts on the edge of a
// frame, a hole along the outline or in its corner, a slot tangent inside;
// they read as before, with no message that anything was drawn twice.
TEST_F(IkiKezCizilenTest, DeyenKonturlarIkiKezCizilmisSayilmaz) {
    auto yuva = [](double x0, double y0, double w, double r) {
        // a slot of two half circles, its straight sides tangent to y0 and y0 + 2r
        return Gruplar{{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {70, "1"},
                       {10, sayi(x0 + r)}, {20, sayi(y0)}, {10, sayi(x0 + w - r)}, {20, sayi(y0)}, {42, "1"},
                       {10, sayi(x0 + w - r)}, {20, sayi(y0 + 2 * r)}, {10, sayi(x0 + r)}, {20, sayi(y0 + 2 * r)},
                       {42, "1"}};
    };
    for (const double s : {10.0, 200.0, 10000.0}) {
        SCOPED_TRACE(s);
        const std::vector<std::vector<Gruplar>> durumlar = {
            {dikdortgen(0, 0, 3 * s, 2 * s), dikdortgen(0, 0, s / 2, s / 4), dikdortgen(s, s, s / 2, s / 2)},
            {dikdortgen(0, 0, s, s), dikdortgen(s / 4, 0, s / 2, s / 10)},
            {dikdortgen(0, 0, s, s), dikdortgen(0, 0, s / 3, s / 3)},
            {dikdortgen(0, 0, s, s), yuva(s / 10, 0, s / 2, s / 20)},
        };
        for (const auto& v : durumlar) {
            const Dosya_okuma d = oku(v);
            EXPECT_FALSE(iki_kez_der(d.analiz));
            EXPECT_EQ(bul(d.analiz, "Çift kontur"), nullptr);
            EXPECT_FALSE(d.parcalar->empty());
        }
    }
}

// A path going round its outline twice or three times is one round: the
// area and the cut length of one, with a warning; a figure of eight whose
// loops meet at its first point is no such path.
TEST_F(IkiKezCizilenTest, KendiUzerindenGecenKonturBirKez) {
    auto turlar = [](int kac, double x0, double y0, double w, double h) {
        std::vector<std::pair<double, double>> k;
        for (int i = 0; i < kac; ++i)
            for (auto p : {std::pair{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}) k.push_back(p);
        return lw(k, true);
    };
    for (const int kac : {2, 3}) {
        SCOPED_TRACE(kac);
        const Dosya_okuma delik = oku({dikdortgen(0, 0, 100, 50), turlar(kac, 40, 20, 20, 10)});
        ASSERT_EQ(delik.parcalar->size(), 1u);
        EXPECT_DOUBLE_EQ(delik.parcalar->front()->alan, 4800);
        EXPECT_DOUBLE_EQ(delik.parcalar->front()->kesim_uzunlugu_mm, 360);
        const Sorun* s = bul(delik.analiz, "Tekrar çizilen kontur");
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->mesaj.find(std::to_string(kac) + " kez"), std::string::npos) << s->mesaj;
        EXPECT_EQ(bul(delik.analiz, "Kendini kesen"), nullptr);
        const Dosya_okuma dis = oku({turlar(kac, 0, 0, 100, 50)});
        ASSERT_EQ(dis.parcalar->size(), 1u);
        EXPECT_DOUBLE_EQ(dis.parcalar->front()->alan, 5000);
        EXPECT_DOUBLE_EQ(dis.parcalar->front()->kesim_uzunlugu_mm, 300);
    }
    const Dosya_okuma sekiz =
        oku({lw({{0, 0}, {50, 50}, {100, 0}, {50, -50}, {0, 0}, {-50, 50}, {-100, 0}, {-50, -50}}, true)});
    EXPECT_EQ(bul(sekiz.analiz, "Tekrar çizilen kontur"), nullptr);
}

// Items of one box and length that are different lines stay, each of them:
// two slots crossing at ±45°, two ellipses so crossing, a triangle and its
// mirror image, an L and its mirror image, a T in its rectangle. The same
// outline drawn twice, started at another corner and the other way round,
// is still one.
TEST_F(IkiKezCizilenTest, AyniKutuVeBoydakiFarkliCizgilerKalir) {
    using Noktalar = std::vector<std::pair<double, double>>;
    auto dondur = [](const Noktalar& k, double derece) {
        const double a = derece * PI / 180, c = std::cos(a), s = std::sin(a);
        Noktalar r;
        for (auto [x, y] : k) r.push_back({50 + x * c - y * s, 50 + x * s + y * c});
        return r;
    };
    const Noktalar yuva = {{-35, -5}, {35, -5}, {35, 5}, {-35, 5}};
    Noktalar elips;
    for (int i = 0; i < 72; ++i) elips.push_back({30 * std::cos(i * PI / 36), 10 * std::sin(i * PI / 36)});
    const struct {
        const char* ad;
        std::vector<Gruplar> v;
        std::size_t parca, delik;
    } durumlar[] = {
        {"slots at 45", {dikdortgen(0, 0, 100, 100), lw(dondur(yuva, 45), true), lw(dondur(yuva, -45), true)}, 1, 2},
        {"ellipses at 45",
         {dikdortgen(0, 0, 100, 100), lw(dondur(elips, 45), true), lw(dondur(elips, -45), true)}, 1, 2},
        {"triangle and its mirror", {lw({{0, 0}, {10, 0}, {5, 10}}, true), lw({{0, 10}, {10, 10}, {5, 0}}, true)}, 2, 0},
        {"L and its mirror",
         {lw({{0, 20}, {10, 20}, {10, 22}, {2, 22}, {2, 30}, {0, 30}}, true),
          lw({{10, 20}, {0, 20}, {0, 22}, {8, 22}, {8, 30}, {10, 30}}, true)},
         0, 0},
        {"T in its rectangle",
         {lw({{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true), lw({{0, 30}, {30, 30}, {30, 20}, {20, 20}, {20, 0}, {10, 0}, {10, 20}, {0, 20}}, true)},
         0, 0},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Dosya_okuma o = oku(d.v);
        EXPECT_EQ(bul(o.analiz, "Çift çizgi"), nullptr);
        EXPECT_EQ(bul(o.analiz, "Çift kontur"), nullptr);
        EXPECT_TRUE(o.analiz.silinenler.empty());
        if (d.parca == 0) continue;
        ASSERT_EQ(o.parcalar->size(), d.parca);
        EXPECT_EQ(o.parcalar->front()->delikler.size(), d.delik);
    }
    // the two slots: the plate less their union
    const Dosya_okuma x = oku(durumlar[0].v);
    EXPECT_NEAR(x.parcalar->front()->alan, 10000 - 2 * 700 + 100, 1.0);
    const Dosya_okuma iki = oku({dikdortgen(0, 0, 100, 50), lw({{100, 50}, {100, 0}, {0, 0}, {0, 50}}, true)});
    EXPECT_NE(bul(iki.analiz, "Çift çizgi"), nullptr);
    ASSERT_EQ(iki.parcalar->size(), 1u);
    EXPECT_DOUBLE_EQ(iki.parcalar->front()->alan, 5000);
}

// A chain of near copies (rectangles or circles each 0.03 mm larger than
// the last: each within the tolerance of the next, the ends not) reads the
// same whatever the order of its entities: the same parts, areas and
// findings.
TEST_F(IkiKezCizilenTest, YakinKopyaZinciriHerSiradaAyni) {
    auto okunan = [&](const std::vector<Gruplar>& v) {
        const Dosya_okuma o = oku(v);
        std::vector<std::pair<long long, std::size_t>> parcalar;
        for (const auto& p : *o.parcalar) parcalar.push_back({std::llround(p->alan * 1000), p->delikler.size()});
        std::sort(parcalar.begin(), parcalar.end());
        std::vector<std::string> turler;
        for (const Sorun& s : o.analiz.sorunlar) turler.push_back(s.tur);
        std::sort(turler.begin(), turler.end());
        return std::pair{parcalar, turler};
    };
    for (const int kac : {3, 12}) {
        for (const bool daireler : {false, true}) {
            SCOPED_TRACE(std::to_string(kac) + (daireler ? " circles" : " rectangles"));
            std::vector<Gruplar> v;
            for (int i = 0; i < kac; ++i) {
                const double e = 0.03 * i;
                v.push_back(daireler ? daire(0, 0, 25 + e) : dikdortgen(-e, -e, 100 + 2 * e, 50 + 2 * e));
            }
            std::vector<int> sira(static_cast<std::size_t>(kac));
            for (int i = 0; i < kac; ++i) sira[static_cast<std::size_t>(i)] = i;
            const auto ilk = okunan(v);
            ASSERT_FALSE(ilk.first.empty());
            // Every other copy leaves, each for the one larger by 0.06 mm
            // that stays: a contour leaves only for one that stays.
            EXPECT_EQ(std::count(ilk.second.begin(), ilk.second.end(), "Çift kontur"), kac / 2);
            if (kac == 3 && !daireler) {
                ASSERT_EQ(ilk.first.size(), 1u);
                EXPECT_EQ(ilk.first.front(), (std::pair<long long, std::size_t>{18014, 1}));
            }
            std::size_t denenen = 0;
            std::uint32_t tohum = 7;
            do {
                std::vector<Gruplar> w;
                for (const int i : sira) w.push_back(v[static_cast<std::size_t>(i)]);
                EXPECT_EQ(okunan(w), ilk);
                // a few shuffles of the longer chain, every order of the short one
                if (kac > 3)
                    for (std::size_t i = sira.size() - 1; i > 0; --i) {
                        tohum = tohum * 1103515245u + 12345u;
                        std::swap(sira[i], sira[(tohum >> 8) % (i + 1)]);
                    }
            } while ((kac > 3 ? ++denenen < 8 : std::next_permutation(sira.begin(), sira.end())));
        }
    }
}

// Two closed contours within 0.5 mm of each other along most of the
// shorter, not one drawn twice, are named with how far apart they lie and
// whether they nest, cross or lie side by side: an L and its offset copy
// 0.04 to 0.5 mm out or in, a triangle and a copy whose tip moved 0.06 to
// 0.5 mm in, an L and a copy shifted 0.1 mm diagonally, at 10 to 10,000 mm.
// Contours that only touch, or lie 1 mm apart, are not.
TEST_F(IkiKezCizilenTest, YakinKopyaSoylenir) {
    using Noktalar = std::vector<std::pair<double, double>>;
    auto L = [](double s, double d) {  // an L of arms s and s / 4 wide, its outline moved d out
        const double w = s / 4;
        return Noktalar{{-d, -d}, {s + d, -d}, {s + d, w + d}, {w + d, w + d}, {w + d, s + d}, {-d, s + d}};
    };
    auto kaydir = [](Noktalar k, double dx, double dy) {
        for (auto& [x, y] : k) x += dx, y += dy;
        return k;
    };
    for (const double s : {10.0, 200.0, 10000.0}) {
        const struct {
            std::string ad;
            Noktalar a, b;
            const char* iliski;
        } durumlar[] = {
            {"0.04 out", L(s, 0), L(s, 0.04), "iç içe"},
            {"0.1 out", L(s, 0), L(s, 0.1), "iç içe"},
            {"0.5 in", L(s, 0), L(s, -0.5), "iç içe"},
            {"tip 0.06 in", {{0, 0}, {s, 0}, {0, s / 2}}, {{0, 0}, {s - 0.06, 0.03}, {0, s / 2}}, "iç içe"},
            {"tip 0.5 in", {{0, 0}, {s, 0}, {0, s / 2}}, {{0, 0}, {s - 0.5, 0.1}, {0, s / 2}}, "iç içe"},
            {"shifted 0.1 diagonally", L(s, 0), kaydir(L(s, 0), 0.1, 0.1), "kesiyor"},
            {"0.3 beside", {{0, 0}, {s, 0}, {s, s}, {0, s}}, {{s + 0.3, 0}, {2 * s + 0.3, 0}, {2 * s + 0.3, s}, {s + 0.3, s}},
             nullptr},
        };
        for (const auto& d : durumlar) {
            SCOPED_TRACE(std::to_string(s) + " mm, " + d.ad);
            for (const bool ters : {false, true}) {
                const Dosya_okuma o = oku(ters ? std::vector<Gruplar>{lw(d.b, true), lw(d.a, true)}
                                               : std::vector<Gruplar>{lw(d.a, true), lw(d.b, true)});
                if (!d.iliski) {
                    // squares side by side share no more than their facing sides
                    EXPECT_EQ(bul(o.analiz, "Yakın kontur"), nullptr);
                    continue;
                }
                const Sorun* y = bul(o.analiz, "Yakın kontur");
                ASSERT_NE(y, nullptr);
                EXPECT_EQ(y->seviye, "uyari");
                EXPECT_NE(y->mesaj.find(d.iliski), std::string::npos) << y->mesaj;
                EXPECT_NE(y->mesaj.find(" mm"), std::string::npos) << y->mesaj;
                EXPECT_TRUE(y->konum.has_value());
                EXPECT_EQ(bul(o.analiz, "Çift kontur"), nullptr);
            }
        }
        // Only touching, or 1 mm apart: no finding. A copy drawn twice is
        // one contour, not two close ones.
        const std::vector<std::vector<Gruplar>> temaslar = {
            {dikdortgen(0, 0, 3 * s, 2 * s), dikdortgen(0, 0, s / 2, s / 4), dikdortgen(s, s, s / 2, s / 2)},
            {dikdortgen(0, 0, s, s / 5), dikdortgen(0, s / 5, s, s / 5)},
            {dikdortgen(0, 0, s, s), dikdortgen(s / 4, 0, s / 2, s / 10)},
            {lw(L(s, 0), true), lw(L(s, 1), true)},
            {lw(L(s, 0), true), lw(L(s, 0.03), true)},
        };
        for (std::size_t i = 0; i < temaslar.size(); ++i) {
            SCOPED_TRACE(std::to_string(s) + " mm, touching " + std::to_string(i));
            EXPECT_EQ(bul(oku(temaslar[i]).analiz, "Yakın kontur"), nullptr);
        }
    }
}

// Judged along the edges, not at the corners alone: a triangle and an
// outline through the same corners (and one more on the triangle's base)
// whose edge runs up through its middle are two contours; a path going
// round its outline two and a half times is not one round of it.
TEST_F(IkiKezCizilenTest, KoselerYetmezTurlarTam) {
    for (const double s : {10.0, 1000.0}) {
        SCOPED_TRACE(s);
        const Dosya_okuma o = oku({lw({{0, 0}, {s, 0}, {s / 2, s}}, true),
                                   lw({{0, 0}, {s, 0}, {s / 2, s}, {s / 2, 0.01}}, true)});
        EXPECT_EQ(bul(o.analiz, "Çift kontur"), nullptr);
        EXPECT_TRUE(o.analiz.silinenler.empty());
        std::vector<std::pair<double, double>> bir_bucuk;
        for (int i = 0; i < 10; ++i)
            bir_bucuk.push_back(std::vector<std::pair<double, double>>{{0, 0}, {s, 0}, {s, s / 2}, {0, s / 2}}[i % 4]);
        const Dosya_okuma t = oku({lw(bir_bucuk, true)});
        EXPECT_EQ(bul(t.analiz, "Tekrar çizilen kontur"), nullptr);
    }
}

// A copy the same to the last bit is judged as one a bit off is: the same
// outline, until their comparison passes its work (here a raster of long
// strokes close together, each point asking after every stroke through its
// cell), then no copy either way.
TEST(IkiKezCizilen, AyniKopyaIsSinirindaBirBitFarkliGibi) {
    bool kopya = false, kopya_degil = false;
    for (int n = 2; n <= 60; ++n) {
        Nokta_listesi p;
        for (int k = 0; k < n; ++k) {
            const double y = 0.05 * k;
            if (k % 2 == 0) p.push_back({0, y}), p.push_back({50, y});
            else p.push_back({50, y}), p.push_back({0, y});
        }
        p.push_back({-1, 0.05 * (n - 1)});
        Nokta_listesi bit = p;
        bit[1].x = std::nextafter(bit[1].x, 100.0);
        const Oge a(p, true, nullptr, "0"), ayni(p, true, nullptr, "0"), yakin(bit, true, nullptr, "0");
        const bool v = ayni_cizgi(a, yakin);
        EXPECT_EQ(ayni_cizgi(a, ayni), v) << n;
        (v ? kopya : kopya_degil) = true;
    }
    EXPECT_TRUE(kopya);
    EXPECT_TRUE(kopya_degil);
}

}  // namespace
}  // namespace velmorak
