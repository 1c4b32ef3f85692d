// One rule for a part's outline, holes and area: the plate less the union
// of its holes, in the part record, in the reader's parts and in the rule
// the save and the open judge by; and the point-in-outline test they share.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include <clipper.hpp>

#include "core/iptal.h"
#include "parts/cizim_kontrol.h"
#include "parts/dxf_parca.h"
#include "parts/parca_geometrisi.h"
#include "parts/tamsayi_yolu.h"
#include "dxf_fikstur.h"
#include "ortak/veri.h"

namespace velmorak {
namespace {

using namespace fikstur;

// A hole as drawn: a rectangle or a circle (centre, radius).
struct Delik {
    bool daire;
    double x, y, w, h;  // rectangle: corner and size; circle: centre, radius in w
};

struct Durum {
    const char* ad;
    std::vector<Delik> delikler;
    double net;  // the plate (100 x 100) less the holes' union, mm²
};

// Two circles of radius r whose centres are d apart cover this much twice.
double mercek(double r, double d) { return 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d); }

const double PI = std::numbers::pi;

const std::vector<Durum>& durumlar() {
    static const std::vector<Durum> d = {
        // Neither square's inner point lies in the other.
        {"çapraz kareler", {{false, 20, 20, 30, 30}, {false, 40, 35, 30, 30}}, 10000 - 1800 + 150},
        {"iki daire 12 mm arayla", {{true, 44, 50, 10, 0}, {true, 56, 50, 10, 0}}, 10000 - 2 * PI * 100 + mercek(10, 12)},
        {"daire ve kare", {{false, 30, 30, 30, 30}, {true, 60, 45, 10, 0}}, 10000 - 900 - PI * 100 / 2},
        {"üç daire sırada",
         {{true, 40, 50, 10, 0}, {true, 52, 50, 10, 0}, {true, 64, 50, 10, 0}},
         10000 - 3 * PI * 100 + 2 * mercek(10, 12)},
        // Equal areas whose sum passes the plate.
        {"levhadan büyük iki dikdörtgen", {{false, 10, 10, 80, 70}, {false, 10, 20, 80, 70}}, 10000 - 6400},
        // A ring of six circles each crossing the next.
        {"altı dairelik halka",
         {{true, 65, 50, 8, 0}, {true, 57.5, 62.99, 8, 0}, {true, 42.5, 62.99, 8, 0}, {true, 35, 50, 8, 0},
          {true, 42.5, 37.01, 8, 0}, {true, 57.5, 37.01, 8, 0}},
         10000 - 6 * PI * 64 + 6 * mercek(8, 15)},
        // Not crossing: the plain sum.
        {"ayrık delikler", {{false, 10, 10, 20, 20}, {true, 70, 70, 10, 0}}, 10000 - 400 - PI * 100},
        {"değen kareler", {{false, 10, 10, 20, 20}, {false, 30, 10, 20, 20}}, 10000 - 800},
    };
    return d;
}

Nokta_listesi daire_noktalari(double x, double y, double r, int n = 720) {
    Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = -2 * PI * i / n;  // clockwise, as the reader's holes
        p.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    return p;
}

Nokta_listesi kare_noktalari(double x, double y, double w, double h) {
    return {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
}

// Flattening keeps a circle's area within this share of the true one.
double pay(const Durum& d, double olcek) { return (2.0 + 0.002 * d.net) * olcek * olcek; }

// The part record's area is the plate less the holes' union, for every
// shape, size and place; holes meeting no other one keep the plain sum to
// the last bit.
TEST(ParcaGeometrisi, AlanLevhadanDeliklerinBirlesimiCikar) {
    for (const Durum& d : durumlar())
        for (const double olcek : {0.01, 1.0, 37.0, 1000.0})
            for (const double uzak : {0.0, 1e5}) {
                SCOPED_TRACE(std::string(d.ad) + " x" + sayi(olcek) + " +" + sayi(uzak));
                auto k = [&](double v) { return v * olcek + uzak; };
                std::vector<Nokta_listesi> delikler;
                for (const Delik& h : d.delikler)
                    delikler.push_back(h.daire ? daire_noktalari(k(h.x), k(h.y), h.w * olcek)
                                               : kare_noktalari(k(h.x), k(h.y), h.w * olcek, h.h * olcek));
                const Nokta_listesi dis = {{k(0), k(0)}, {k(100), k(0)}, {k(100), k(100)}, {k(0), k(100)}};
                const Parca p("p", "", dis, delikler, {}, {}, {0, 0});
                EXPECT_NEAR(p.alan, d.net * olcek * olcek, pay(d, olcek));
                EXPECT_EQ(p.alan, net_alan(dis, delikler));
                EXPECT_EQ(parca_kusuru(dis, delikler), std::nullopt);
            }
    // Holes apart: exactly the sum, taken in the holes' order.
    const Nokta_listesi dis = kare_noktalari(0, 0, 100, 100);
    const std::vector<Nokta_listesi> ayri = {daire_noktalari(20, 20, 5, 33), daire_noktalari(50, 50, 5, 33)};
    EXPECT_EQ(net_alan(dis, ayri), std::abs(alan_hesapla(dis)) - std::abs(alan_hesapla(ayri[0])) -
                                       std::abs(alan_hesapla(ayri[1])));
}

// The plate less the union of its holes, as Clipper finds it on the same
// points (in thousandths of a millimetre): the area the laser leaves.
double clipper_net(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    auto yol = [](const Nokta_listesi& p) {
        ClipperLib::Path y;
        for (const Nokta& q : p) y.push_back({std::llround(q.x * 1000), std::llround(q.y * 1000)});
        if (!ClipperLib::Orientation(y)) std::reverse(y.begin(), y.end());
        return y;
    };
    ClipperLib::Clipper c;
    c.AddPath(yol(dis), ClipperLib::ptSubject, true);
    for (const auto& h : delikler) c.AddPath(yol(h), ClipperLib::ptClip, true);
    ClipperLib::Paths r;
    c.Execute(ClipperLib::ctDifference, r, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double a = 0;
    for (const auto& y : r) a += ClipperLib::Area(y);
    return a / 1e6;
}

// Holes reaching past the outline are cut there on bare sheet: the area is
// the outline less the union of the holes inside it, as Clipper has it, at
// every size and place: a row of circles on the top edge, a hole over a
// corner, a slot through the notch of an L whose corners all lie inside the
// L, holes that also cross each other outside. Holes inside keep the plain
// sum to the last bit.
TEST(ParcaGeometrisi, DisariTasanDeliklerYalnizLevhadanCikar) {
    for (const double olcek : {0.01, 1.0, 1000.0})
        for (const double uzak : {0.0, 1e5}) {
            SCOPED_TRACE(sayi(olcek) + " +" + sayi(uzak));
            auto k = [&](double v) { return v * olcek + uzak; };
            const Nokta_listesi kare = {{k(0), k(0)}, {k(100), k(0)}, {k(100), k(100)}, {k(0), k(100)}};
            const Nokta_listesi L = {{k(0), k(0)},   {k(100), k(0)}, {k(100), k(40)},
                                     {k(40), k(40)}, {k(40), k(100)}, {k(0), k(100)}};
            std::vector<Nokta_listesi> sira;
            for (int i = 0; i < 10; ++i) sira.push_back(daire_noktalari(k(10 + 8 * i), k(100), 5 * olcek));
            sira.push_back(daire_noktalari(k(50), k(50), 3 * olcek));
            const std::vector<std::pair<Nokta_listesi, std::vector<Nokta_listesi>>> durumlar = {
                {kare, sira},
                {kare, {kare_noktalari(k(80), k(80), 30 * olcek, 30 * olcek), daire_noktalari(k(20), k(20), 5 * olcek)}},
                // a triangle whose corners all lie in the L, one edge across its notch
                {L, {{{k(30), k(30)}, {k(35), k(60)}, {k(60), k(35)}}}},
                {kare, {daire_noktalari(k(100), k(50), 10 * olcek), daire_noktalari(k(108), k(50), 10 * olcek)}},
            };
            for (const auto& [dis, delikler] : durumlar) {
                double cevre_top = cevre(dis, true);
                for (const auto& h : delikler) cevre_top += cevre(h, true);
                const double beklenen = clipper_net(dis, delikler);
                EXPECT_NEAR(net_alan(dis, delikler), beklenen, 1e-9 * beklenen + 1e-3 * cevre_top);
                EXPECT_LT(net_alan(dis, delikler), std::abs(alan_hesapla(dis)));
            }
        }
}

// The reader's part has that area too, and the part reads: one part with
// all its holes, never of area 0 or below.
TEST(ParcaGeometrisi, OkunanParcaninAlaniBirlesimle) {
    GeciciKlasor klasor;
    for (const Durum& d : durumlar())
        for (const double olcek : {1.0, 50.0})
            for (const double uzak : {0.0, 1e5}) {
                SCOPED_TRACE(std::string(d.ad) + " x" + sayi(olcek) + " +" + sayi(uzak));
                auto k = [&](double v) { return v * olcek + uzak; };
                std::vector<Gruplar> v = {dikdortgen(k(0), k(0), 100 * olcek, 100 * olcek)};
                for (const Delik& h : d.delikler)
                    v.push_back(h.daire ? daire(k(h.x), k(h.y), h.w * olcek)
                                        : dikdortgen(k(h.x), k(h.y), h.w * olcek, h.h * olcek));
                const Dosya_okuma o = dosyayi_oku(klasor.yaz("a.dxf", dxf_metni(v)));
                ASSERT_EQ(o.parcalar->size(), 1u);
                const Parca& p = *o.parcalar->front();
                EXPECT_EQ(p.delikler.size(), d.delikler.size());
                EXPECT_NEAR(p.alan, d.net * olcek * olcek, pay(d, olcek));
                EXPECT_EQ(parca_kusuru(p.dis, p.delikler), std::nullopt);
            }
}

// The area a set of closed outlines covers, by scan lines across it: on
// each line the covered stretches are joined exactly.
double kaplanan_alan(const std::vector<Nokta_listesi>& l) {
    double y0 = INFINITY, y1 = -INFINITY;
    for (const auto& p : l)
        for (const Nokta& q : p) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    const int M = 20000;
    const double h = (y1 - y0) / M;
    double alan = 0;
    for (int s = 0; s < M; ++s) {
        const double y = y0 + (s + 0.5) * h;
        std::vector<std::pair<double, double>> araliklar;
        for (const auto& p : l) {
            std::vector<double> xs;
            for (std::size_t i = 0; i < p.size(); ++i) {
                const Nokta a = p[i], b = p[(i + 1) % p.size()];
                if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) araliklar.push_back({xs[i], xs[i + 1]});
        }
        std::sort(araliklar.begin(), araliklar.end());
        double bas = 0, son = -INFINITY, uzunluk = 0;
        for (const auto& [a, b] : araliklar) {
            if (a > son) {
                if (son > bas) uzunluk += son - bas;
                bas = a, son = b;
            } else {
                son = std::max(son, b);
            }
        }
        if (son > bas) uzunluk += son - bas;
        alan += uzunluk * h;
    }
    return alan;
}

// A star of k spikes (2k corners) about (x, y), the first spike at angle a.
Nokta_listesi yildiz_noktalari(double x, double y, int k, double r_dis, double r_ic, double a) {
    Nokta_listesi p;
    for (int i = 0; i < 2 * k; ++i) {
        const double t = a + PI * i / k, r = i % 2 ? r_ic : r_dis;
        p.push_back({x + r * std::cos(t), y + r * std::sin(t)});
    }
    return p;
}

// Two holes crossing each other whose boxes lie one in the other: the
// inner point and the box of the one are in the other, its outline is not
// (a square's corners out between a star's spikes). They are holes of the
// plate, never a part in a hole (which made the plate a frame and lost it).
TEST(ParcaGeometrisi, KutusuIcindeKesisenDeliklerLevhadanCikar) {
    struct Kutulu {
        const char* ad;
        std::vector<Nokta_listesi> delikler;
    };
    // A square standing on a corner, its inner point in a star and its corners out between the spikes.
    const Nokta_listesi kare = {{44.418, 45.197}, {36.365, 37.514}, {44.048, 29.461}, {52.101, 37.144}};
    const Nokta_listesi yildiz = {{61.724, 48.11}, {51.651, 46.338}, {45.475, 54.492}, {44.047, 44.363},
                                  {34.384, 41.009}, {43.575, 36.522}, {43.779, 26.295}, {50.888, 33.65},
                                  {60.676, 30.684}, {55.878, 39.717}};
    const std::vector<Kutulu> durumlar = {
        {"yıldız ve kare", {yildiz, kare}},
        // A hole elsewhere made the plate a frame around two parts.
        {"yıldız, kare ve uzakta bir kare", {yildiz, kare, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}},
        {"yıldız, kare ve iki üçgen",
         {yildiz, kare, {{46.755, 37.031}, {33.307, 40.692}, {36.861, 27.215}},
          {{42.809, 54.601}, {32.652, 38.051}, {52.063, 37.53}}}},
        {"yıldızdaki yıldız", {yildiz_noktalari(50, 50, 6, 15, 7, 0), yildiz_noktalari(50, 50, 6, 12.5, 5, PI / 6)}},
    };
    GeciciKlasor klasor;
    for (const Kutulu& d : durumlar)
        for (const double olcek : {1.0, 37.0})
            for (const double uzak : {0.0, 1e5}) {
                SCOPED_TRACE(std::string(d.ad) + " x" + sayi(olcek) + " +" + sayi(uzak));
                auto tasi = [&](const Nokta_listesi& p) {
                    std::vector<std::pair<double, double>> k;
                    for (const Nokta& q : p) k.push_back({q.x * olcek + uzak, q.y * olcek + uzak});
                    return k;
                };
                std::vector<Gruplar> v = {dikdortgen(uzak, uzak, 100 * olcek, 100 * olcek)};
                for (const auto& h : d.delikler) v.push_back(lw(tasi(h), true));
                const Dosya_okuma o = dosyayi_oku(klasor.yaz("a.dxf", dxf_metni(v)));
                ASSERT_EQ(o.parcalar->size(), 1u);
                const Parca& p = *o.parcalar->front();
                EXPECT_NEAR(p.genislik, 100 * olcek, 1e-6 * olcek);
                EXPECT_EQ(p.delikler.size(), d.delikler.size());
                EXPECT_NEAR(p.alan, (10000 - kaplanan_alan(d.delikler)) * olcek * olcek, 0.05 * olcek * olcek);
                bool soylendi = false;
                for (const Sorun& s : o.analiz.sorunlar) soylendi |= s.tur == "Kesişen konturlar";
                EXPECT_TRUE(soylendi);
                EXPECT_NE(o.analiz.seviye(), "hata");
            }
}

// A hole lying in another all but a corner (or a notch of the other
// reaching into it) by more than the width tolerance, however small the
// sliver's area, and one lying wholly in a hole that crosses a third: the
// plate stays with its holes, its area the plate less their union. Before,
// a sliver below the crossing finding's area made the one a part in the
// other's hole, and with a second hole the plate read as a frame (lost).
// A part's hole touching its outline, or out by less than the tolerance,
// is still a part's hole in a frame.
TEST(ParcaGeometrisi, YakinIcIceDeliklerLevhayiGoturmez) {
    // A diamond hole; a square in it, its upper right corner 0.85 mm out
    // of the diamond's edge (at 0.1 mm: 0.085, past the 0.05 mm tolerance)
    // but inside its box, or on the edge.
    const Nokta_listesi karo = {{65, 45}, {45, 65}, {25, 45}, {45, 25}};
    const Nokta_listesi tasan = kare_noktalari(40, 40, 15.6, 15.6);
    const Nokta_listesi degen = kare_noktalari(40, 40, 15, 15);
    // A square with a notch 3 mm deep on its right side, and a rectangle
    // in it the notch reaches into.
    const Nokta_listesi centikli = {{30, 30}, {60, 30}, {60, 43}, {57, 45}, {60, 47}, {60, 60}, {30, 60}};
    const Nokta_listesi centikte = kare_noktalari(40, 40, 19.9, 10);
    const Nokta_listesi kesen = kare_noktalari(50, 15, 20, 23);  // crosses the diamond's lower right edge
    const Nokta_listesi uzakta = kare_noktalari(10, 70, 15, 15);
    struct Satir {
        const char* ad;
        std::vector<Nokta_listesi> delikler;
        std::size_t levha_delikleri;  // 0: a frame around two parts
        const char* bulgu;            // a finding the reading must give, or null
        double tas = 0;               // mm the second hole's corner at (55, 55) is moved right, at any scale
    };
    const std::vector<Satir> tablo = {
        {"köşesi taşan, yanında kesişen", {karo, tasan, kesen}, 3, nullptr},
        {"köşesi taşan, uzakta bir delik", {karo, tasan, uzakta}, 3, nullptr},
        {"çentiğin girdiği, uzakta bir delik", {centikli, centikte, uzakta}, 3, nullptr},
        // Wholly in a hole that crosses another: a drawing inside the
        // opening, asked about; the plate keeps the two holes.
        {"değen, yanında kesişen", {karo, degen, kesen}, 2, "Delik içinde"},
        {"değen, uzakta bir delik: çerçeve", {karo, degen, uzakta}, 0, nullptr},
        {"0.02 mm taşan, uzakta bir delik: çerçeve", {karo, degen, uzakta}, 0, nullptr, 0.02},
    };
    GeciciKlasor klasor;
    for (const Satir& d : tablo)
        for (const double olcek : {0.1, 1.0, 10.0})
            for (const double uzak : {0.0, 1e5}) {
                SCOPED_TRACE(std::string(d.ad) + " x" + sayi(olcek) + " +" + sayi(uzak));
                std::vector<Gruplar> v = {dikdortgen(uzak, uzak, 100 * olcek, 100 * olcek)};
                for (std::size_t i = 0; i < d.delikler.size(); ++i) {
                    std::vector<std::pair<double, double>> k;
                    for (const Nokta& q : d.delikler[i]) {
                        const bool kose = i == 1 && q.x == 55 && q.y == 55;
                        k.push_back({q.x * olcek + (kose ? d.tas : 0) + uzak, q.y * olcek + uzak});
                    }
                    v.push_back(lw(k, true));
                }
                const Dosya_okuma o = dosyayi_oku(klasor.yaz("a.dxf", dxf_metni(v)));
                const auto& parcalar = *o.parcalar;
                if (d.levha_delikleri == 0) {
                    EXPECT_EQ(o.analiz.cerceve_atlandi, 1);
                    if (parcalar.size() == 2) {
                        EXPECT_EQ(parcalar[0]->delikler.size() + parcalar[1]->delikler.size(), 1u);
                    } else {
                        ADD_FAILURE() << parcalar.size() << " parts";
                    }
                    continue;
                }
                if (parcalar.size() != 1) {
                    ADD_FAILURE() << "the plate is gone: " << parcalar.size() << " parts";
                    continue;
                }
                const Parca& p = *parcalar.front();
                EXPECT_NEAR(p.genislik, 100 * olcek, 1e-6 * olcek);
                EXPECT_EQ(p.delikler.size(), d.levha_delikleri);
                // The union is taken on the 0.001 mm grid: far off, a coordinate moves by up to a unit.
                EXPECT_NEAR(p.alan, (10000 - kaplanan_alan(d.delikler)) * olcek * olcek, 0.05 * olcek * olcek + 0.01);
                EXPECT_EQ(parca_kusuru(p.dis, p.delikler), std::nullopt);
                if (d.bulgu) {
                    bool soylendi = false;
                    for (const Sorun& s : o.analiz.sorunlar) soylendi |= s.tur == d.bulgu;
                    EXPECT_TRUE(soylendi);
                } else {
                    EXPECT_NE(o.analiz.seviye(), "hata");
                }
            }
}

// Thousands of pairs of crossing holes, more points than one union takes:
// "İptal" is heard between the pairs' unions, after a small share of the
// work (measured by the shares reported, not by the clock), and the area
// is the same with a scope as without.
TEST(ParcaGeometrisi, IptalBirlesimlerArasindaDuyulur) {
    const Nokta_listesi dis = kare_noktalari(0, 0, 250, 210);
    std::vector<Nokta_listesi> delikler;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 50; ++j) {
            delikler.push_back(daire_noktalari(5 + i * 4, 5 + j * 4, 1, 72));
            delikler.push_back(daire_noktalari(6.5 + i * 4, 5 + j * 4, 1, 72));
        }
    const double beklenen = net_alan(dis, delikler);
    EXPECT_NEAR(beklenen, 250 * 210 - 3000 * (2 * PI - mercek(1, 1.5)), 3000 * 0.01);

    // Cancelled as soon as any work is reported done.
    std::atomic<bool> bayrak{false};
    std::vector<double> paylar;
    const std::function<void(double)> ilerleme = [&](double o) {
        paylar.push_back(o);
        if (o > 0) bayrak = true;
    };
    {
        iptal::Kapsam kapsam(bayrak, &ilerleme);
        EXPECT_THROW(net_alan(dis, delikler), iptal::Edildi);
    }
    // The last share is the step's end, said as it closes; the work done
    // before it is one pair's union of 3,000.
    ASSERT_GE(paylar.size(), 2u);
    const double son = paylar.back();
    paylar.pop_back();
    EXPECT_LT(*std::max_element(paylar.begin(), paylar.end()), son / 100) << "the cancel was heard late";

    // Reported but not cancelled: the same area to the last bit.
    bayrak = false;
    const std::function<void(double)> yalniz = [](double) {};
    {
        iptal::Kapsam kapsam(bayrak, &yalniz);
        EXPECT_EQ(net_alan(dis, delikler), beklenen);
    }

    // A long slot across a row of a thousand small holes (its box over a
    // hundred cells of theirs) is found meeting each of them.
    std::vector<Nokta_listesi> sira;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 20; ++j) sira.push_back(daire_noktalari(5 + i * 4, 5 + j * 4, 1, 72));
    sira.push_back(kare_noktalari(2, 4.5, 200, 1));
    const double cokgen = 36 * std::sin(2 * PI / 72);                      // each hole's area
    const double serit = 2 * (0.5 * std::sqrt(0.75) + std::asin(0.5));  // a circle's share in the slot
    EXPECT_NEAR(net_alan(kare_noktalari(0, 0, 250, 100), sira), 25000 - 1000 * cokgen - 200 + 50 * serit, 0.1);
}

// The plate less the one union of every hole, as the part rule takes the
// holes (Clipper's integer outlines, each one way round).
double birlesimle(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    double delik_alani = 0, tek_tek = 0;
    ClipperLib::Clipper c;
    for (const Nokta_listesi& d : delikler) {
        delik_alani += std::abs(alan_hesapla(d));
        ClipperLib::Path y = tamsayi_yolu(d);
        if (ClipperLib::Area(y) < 0) std::reverse(y.begin(), y.end());
        tek_tek += ClipperLib::Area(y);
        c.AddPath(y, ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths b;
    c.Execute(ClipperLib::ctUnion, b, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double a = 0;
    for (const auto& y : b) a += ClipperLib::Area(y);
    const double duz = std::abs(alan_hesapla(dis)) - delik_alani, fazla = (tek_tek - std::abs(a)) / 1e6;
    return fazla > 0 ? duz + fazla : duz;
}

// A large group of holes (an outline of 20,000 corners and the holes in
// its box) is united by what the outlines do, not by their boxes: holes
// apart from the outline, in it, across it, touching a corner, one in
// another and one around the whole outline give the area of the one union
// of every hole, to the last bit, near the origin and far from it.
TEST(ParcaGeometrisi, BuyukDelikGrubuKonturlariylaBirlesir) {
    const auto kare = [](double x0, double y0, double x1, double y1) { return kare_noktalari(x0, y0, x1 - x0, y1 - y0); };
    // A wavy ring of 20,000 corners (its first at (900, 500)), few edges
    // across any height, so that the one union stays quick.
    Nokta_listesi yildiz;
    for (int i = 0; i < 20'000; ++i) {
        const double t = 2 * PI * i / 20'000, r = 400 + 5 * std::sin(100 * t);
        yildiz.push_back({500 + r * std::cos(t), 500 + r * std::sin(t)});
    }
    struct Hal {
        const char* ad;
        std::vector<Nokta_listesi> delikler;
    };
    std::vector<Hal> haller = {
        {"köşede ayrık kare", {kare(850, 850, 860, 860)}},
        {"içinde kare", {kare(495, 495, 505, 505)}},
        {"kenarını kesen kare", {kare(895, 480, 905, 490)}},
        {"köşesine değen kare", {kare(900, 500, 910, 510)}},
        {"kare içinde kare", {kare(800, 150, 840, 190), kare(810, 160, 820, 170)}},
        {"kenarı değen kareler", {kare(100, 850, 110, 860), kare(110, 850, 120, 860)}},
        {"hepsini saran kare", {kare(50, 50, 950, 950)}},
    };
    Hal hepsi{"hepsi", {}};
    for (const Hal& h : haller)
        if (std::string(h.ad) != "hepsini saran kare")
            hepsi.delikler.insert(hepsi.delikler.end(), h.delikler.begin(), h.delikler.end());
    haller.push_back(hepsi);
    for (const Hal& h : haller)
        for (const double uzak : {0.0, 1e5}) {
            SCOPED_TRACE(std::string(h.ad) + " +" + sayi(uzak));
            const auto tasi = [&](Nokta_listesi p) {
                for (Nokta& q : p) q.x += uzak, q.y += uzak;
                return p;
            };
            const Nokta_listesi dis = tasi(kare(0, 0, 1000, 1000));
            std::vector<Nokta_listesi> delikler = {tasi(yildiz)};
            for (const auto& d : h.delikler) delikler.push_back(tasi(d));
            EXPECT_EQ(net_alan(dis, delikler), birlesimle(dis, delikler));
        }
}

// Two star holes whose spikes cross one another: with a thousand spikes
// each, their union is measured from the edges and gives Clipper's area
// (within its rounding of 400,000 crossings); with four thousand (millions
// of crossings) it is not measured within its budget, and the part is
// refused by name, by the reading and by the rule the save and the open
// judge by, where the union once took minutes.
TEST(ParcaGeometrisi, CokKesisenDeliklerSinirdaReddedilir) {
    const auto yildiz = [](double cx, int n, double faz) {
        Nokta_listesi p;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * PI * i / n + faz, r = i % 2 ? 20.0 : 1000.0;
            p.push_back({cx + r * std::cos(a), r * std::sin(a)});
        }
        return p;
    };
    const Nokta_listesi dis = kare_noktalari(-1500, -1500, 3000, 3000);
    const std::vector<Nokta_listesi> az = {yildiz(0, 2000, 0), yildiz(300, 2000, 3e-4)};
    const double beklenen = birlesimle(dis, az);
    EXPECT_NEAR(net_alan(dis, az), beklenen, 1e-4 * beklenen);
    const std::vector<Nokta_listesi> cok = {yildiz(0, 8000, 0), yildiz(300, 8000, 3e-4)};
    EXPECT_THROW(net_alan(dis, cok), Birlesim_olculemedi);
    EXPECT_EQ(parca_kusuru(dis, cok), Parca_kusuru::alan_olculemedi);
    std::vector<Gruplar> ogeler = {dikdortgen(-1500, -1500, 3000, 3000)};
    for (const Nokta_listesi& d : cok) {
        std::vector<std::pair<double, double>> k;
        for (const Nokta& q : d) k.push_back({q.x, q.y});
        ogeler.push_back(lw(k, true));
    }
    GeciciKlasor klasor;
    const Dosya_okuma o = dosyayi_oku(klasor.yaz("yildizlar.dxf", dxf_metni(ogeler)));
    EXPECT_TRUE(o.parcalar->empty());
    bool soylendi = false;
    for (const Sorun& s : o.analiz.sorunlar)
        soylendi |= s.tur == "Parça alınmadı" && s.mesaj.find("çok kez kesiyor") != std::string::npos;
    EXPECT_TRUE(soylendi);
}

// Thousands of holes side by side, touching or overlapping their
// neighbours: the measure of their union runs out of its budget in the
// windings of so many outlines, but Clipper's work on them is small, so
// they are united as before the measure, and the part is taken by the
// reading and by every later judging alike. Sides of 1.1 mm put corners at
// 64.1 mm and the like, whose product with 1000 falls just short of the
// unit: each hole is taken as drawn, so the union is taken off exactly.
TEST(ParcaGeometrisi, YanYanaBinlerceDelikBirlesir) {
    const Nokta_listesi dis = kare_noktalari(-1, -1, 102, 102);
    for (const double kenar : {1.0, 1.1, 1.5}) {
        std::vector<Nokta_listesi> delikler;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) delikler.push_back(kare_noktalari(i, j, kenar, kenar));
        const double beklenen = 102.0 * 102.0 - (99.0 + kenar) * (99.0 + kenar);
        {
            Yeni_parca_olcusu yeni;
            EXPECT_NEAR(net_alan(dis, delikler), beklenen, 1e-6) << kenar;
            EXPECT_EQ(parca_kusuru(dis, delikler), std::nullopt) << kenar;
        }
        EXPECT_NEAR(net_alan(dis, delikler), beklenen, 1e-6) << kenar;
    }
}

// Touching holes by the thousand: 250 x 250 squares, whose union's measure
// runs out of its first budget in the windings and Clipper would take
// seconds to join their shared edges; 4,000 slots side by side along a
// long strip, whose cells were as flat as the strip. The measure goes on
// and the part is taken, by the reading and by every later judging (both
// were refused).
TEST(ParcaGeometrisi, DegenBinlerceDelikParcaOlur) {
    struct Durum {
        const char* ad;
        int sutun, satir;  // holes across and up, each 1 wide and `boy` tall
        double boy;
    };
    for (const Durum& d : {Durum{"squares", 250, 250, 1.0}, Durum{"slots", 4000, 1, 50.0}}) {
        SCOPED_TRACE(d.ad);
        const Nokta_listesi dis = kare_noktalari(-1, -1, d.sutun + 2, d.satir * d.boy + 2);
        std::vector<Nokta_listesi> delikler;
        for (int i = 0; i < d.sutun; ++i)
            for (int j = 0; j < d.satir; ++j) delikler.push_back(kare_noktalari(i, j * d.boy, 1, d.boy));
        const double beklenen = (d.sutun + 2.0) * (d.satir * d.boy + 2.0) - d.sutun * d.satir * d.boy;
        {
            Yeni_parca_olcusu yeni;
            EXPECT_NEAR(net_alan(dis, delikler), beklenen, 1e-6);
            EXPECT_EQ(parca_kusuru(dis, delikler), std::nullopt);
        }
        EXPECT_NEAR(net_alan(dis, delikler), beklenen, 1e-6);
    }
}

// Holes whose union covers the whole plate leave no part: the reading says
// so as an error instead of a part of no area.
TEST(ParcaGeometrisi, AlanKalmayanParcaAlinmaz) {
    GeciciKlasor klasor;
    const Dosya_okuma o = dosyayi_oku(klasor.yaz(
        "a.dxf", dxf_metni({dikdortgen(0, 0, 100, 100), dikdortgen(0, 0, 100, 60), dikdortgen(0, 40, 100, 60),
                            dikdortgen(200, 0, 50, 50)})));
    for (const auto& p : *o.parcalar) EXPECT_GT(p->alan, 0.0001) << p->ad;
    ASSERT_EQ(o.parcalar->size(), 1u);
    EXPECT_NEAR(o.parcalar->front()->alan, 2500, 1e-9);
    EXPECT_EQ(o.parcalar->front()->ad, "a");
    bool soylendi = false;
    for (const Sorun& s : o.analiz.sorunlar) soylendi |= s.seviye == "hata" && s.tur == "Parça alınmadı";
    EXPECT_TRUE(soylendi);
    EXPECT_EQ(o.analiz.seviye(), "hata");
}

// What the rule refuses, the three ways.
TEST(ParcaGeometrisi, KusurlarAdlandirilir) {
    const Nokta_listesi kare = kare_noktalari(0, 0, 100, 100);
    const Nokta_listesi L = {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}};
    EXPECT_EQ(parca_kusuru({{0, 0}, {100, 0}, {100, 0.000001}}, {}), Parca_kusuru::alansiz);
    EXPECT_EQ(parca_kusuru(kare, {kare_noktalari(400, 0, 10, 10)}), Parca_kusuru::delik_disarida);
    // In the empty corner of an L, inside its box.
    EXPECT_EQ(parca_kusuru(L, {kare_noktalari(60, 60, 10, 10)}), Parca_kusuru::delik_disarida);
    EXPECT_EQ(parca_kusuru(L, {kare_noktalari(5, 60, 10, 10)}), std::nullopt);
    // On the outline's edge, and across it: stays.
    EXPECT_EQ(parca_kusuru(kare, {kare_noktalari(90, 40, 10, 10)}), std::nullopt);
    EXPECT_EQ(parca_kusuru(kare, {kare_noktalari(95, 40, 10, 10)}), std::nullopt);
    EXPECT_EQ(parca_kusuru(kare, {kare_noktalari(-1, -1, 102, 102)}), Parca_kusuru::alan_kalmiyor);
    EXPECT_EQ(parca_kusuru(kare, {kare_noktalari(0, 0, 100, 60), kare_noktalari(0, 40, 100, 60)}),
              Parca_kusuru::alan_kalmiyor);
    EXPECT_EQ(parca_kusuru(kare, {kare_noktalari(10, 10, 80, 70), kare_noktalari(10, 20, 80, 70)}), std::nullopt);

    // The L of 100,000 corners and forty holes in its arm: the first holes
    // are asked through every edge, the later ones through the bands; a
    // hole in the empty corner is named first, last, or not at all.
    Nokta_listesi uzun_L;
    for (std::size_t i = 0; i < L.size(); ++i) {
        const Nokta a = L[i], b = L[(i + 1) % L.size()];
        for (int k = 0; k < 16'667; ++k)
            uzun_L.push_back({a.x + (b.x - a.x) * k / 16'667.0, a.y + (b.y - a.y) * k / 16'667.0});
    }
    std::vector<Nokta_listesi> kolda;
    for (int i = 0; i < 40; ++i) kolda.push_back(kare_noktalari(5, 30 + i * 1.5, 1, 1));
    EXPECT_EQ(parca_kusuru(uzun_L, kolda), std::nullopt);
    auto sonda = kolda, basta = kolda;
    sonda.push_back(kare_noktalari(60, 60, 10, 10));
    basta.insert(basta.begin(), kare_noktalari(60, 60, 10, 10));
    EXPECT_EQ(parca_kusuru(uzun_L, sonda), Parca_kusuru::delik_disarida);
    EXPECT_EQ(parca_kusuru(uzun_L, basta), Parca_kusuru::delik_disarida);
}

// Outlines of many shapes and sizes: stars of thin spikes, combs, zigzags
// of long edges over the whole height, circles.
std::vector<std::pair<std::string, Nokta_listesi>> aileler() {
    std::vector<std::pair<std::string, Nokta_listesi>> r;
    for (const int n : {3, 64, 1000, 20000}) {
        Nokta_listesi yildiz, tarak, zikzak, daire;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * PI * i / n;
            const double ry = i % 2 ? 20.0 : 1000.0;
            yildiz.push_back({ry * std::cos(a), ry * std::sin(a)});
            daire.push_back({50 * std::cos(a), 50 * std::sin(a)});
        }
        // Teeth standing over the whole height, and a zigzag whose every
        // edge crosses it.
        for (int i = 0; i < n; ++i)
            tarak.push_back({static_cast<double>((i + 1) / 2), i % 4 == 1 || i % 4 == 2 ? 100.0 : 0.0});
        tarak.push_back({static_cast<double>(n / 2), -10});
        tarak.push_back({0, -10});
        for (int i = 0; i < n; ++i) zikzak.push_back({i * 0.5, i % 2 ? 1000.0 : 0.0});
        zikzak.push_back({n * 0.5, 2000});
        r.push_back({"yıldız " + std::to_string(n), yildiz});
        r.push_back({"tarak " + std::to_string(n), tarak});
        r.push_back({"zikzak " + std::to_string(n), zikzak});
        r.push_back({"daire " + std::to_string(n), daire});
        for (Nokta& q : yildiz) q.x += 1e5, q.y -= 1e5;
        r.push_back({"uzak yıldız " + std::to_string(n), yildiz});
    }
    return r;
}

// The banded test answers as nokta_icinde_mi, to the bit, for points
// anywhere: corners, edge midpoints, random ones, outside the range, NaN;
// also once it asks the edges by their reach.
TEST(KonturIci, NoktaIcindeMiIleAyni) {
    std::mt19937_64 rng(7);
    for (const auto& [ad, p] : aileler()) {
        SCOPED_TRACE(ad);
        const Kontur_ici ici(p);
        const Cizim_kutusu b = kutu(p);
        std::uniform_real_distribution<double> x(b[0] - 5, b[2] + 5), y(b[1] - 5, b[3] + 5);
        std::vector<Nokta> noktalar = {{NAN, 0}, {0, NAN}, {b[0], b[1] - 1}, {b[2], b[3] + 1}};
        for (std::size_t i = 0; i < p.size(); i += 1 + p.size() / 200) {
            const Nokta& a = p[i];
            const Nokta& c = p[(i + 1) % p.size()];
            noktalar.push_back(a);
            noktalar.push_back({(a.x + c.x) / 2, (a.y + c.y) / 2});
        }
        for (int i = 0; i < 2000; ++i) noktalar.push_back({x(rng), y(rng)});
        std::vector<char> beklenen;
        for (const Nokta& q : noktalar) beklenen.push_back(nokta_icinde_mi(q, p));
        // Asked again and again: a long outline's edges come to be asked by
        // their reach, with the same answers.
        for (int tur = 0; tur < 12; ++tur)
            for (std::size_t i = 0; i < noktalar.size(); ++i) {
                const Nokta& q = noktalar[i];
                ASSERT_EQ(ici.icinde(q), static_cast<bool>(beklenen[i])) << q.x << " " << q.y << " round " << tur;
                if (tur == 0 && beklenen[i]) {
                    EXPECT_TRUE(ici.icinde_ya_da_yakin(q, 1e-3));
                }
            }
        // A corner is within any distance of its edges.
        EXPECT_TRUE(ici.icinde_ya_da_yakin(p.front(), 1e-9));
    }
}

}  // namespace
}  // namespace velmorak
