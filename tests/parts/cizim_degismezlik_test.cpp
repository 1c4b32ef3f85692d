// A drawing reads the same however it is drawn: on whichever edge a notch
// stands, from whichever vertex and in whichever direction its outline
// runs, turned, mirrored or moved far off, its entities in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "dxf_fikstur.h"
#include "yeniden_cizim.h"
#include "ortak/veri.h"

namespace velmorak {
namespace {

using namespace fikstur;
constexpr double PI = std::numbers::pi;
using Noktalar = std::vector<std::pair<double, double>>;

// A turn by a quarter turns, then a mirror image about the y axis.
struct Yerlesim {
    int ceyrek = 0;
    bool ayna = false;
    std::pair<double, double> operator()(double x, double y) const {
        for (int i = 0; i < ceyrek; ++i) std::tie(x, y) = std::pair{-y, x};
        return {ayna ? -x : x, y};
    }
};

class CizimDegismezlikTest : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    Dosya_okuma oku(const std::vector<Gruplar>& v) { return dosyayi_oku(klasor.yaz("a.dxf", dxf_metni(v))); }
};

// A 140 x 90 plate with a 10 mm circle centred on one of its edges, or a
// 20 x 10 slot across it: the notched plate, one part with one hole, on
// every edge, the slot's polyline from every vertex either way round, the
// circle as a CIRCLE or a two-bulge polyline either way round, the whole
// turned and mirrored.
TEST_F(CizimDegismezlikTest, KenardakiCentikHerKenardaAyni) {
    const Noktalar kenar_ortalari = {{70, 0}, {140, 45}, {70, 90}, {0, 45}};
    for (int kenar = 0; kenar < 4; ++kenar)
        for (const Yerlesim y : {Yerlesim{0, false}, Yerlesim{1, false}, Yerlesim{2, true}, Yerlesim{3, true}})
            for (int bicim = 0; bicim < 11; ++bicim) {
                SCOPED_TRACE("edge " + std::to_string(kenar) + ", turned " + std::to_string(y.ceyrek) +
                             (y.ayna ? " mirrored" : "") + ", drawing " + std::to_string(bicim));
                auto lw_yerlesik = [&](const Noktalar& k, std::vector<std::pair<int, std::string>> ek = {}) {
                    Noktalar t;
                    for (auto [px, py] : k) t.push_back(y(px, py));
                    Gruplar g = lw(t, true);
                    // bulges after each vertex, turned with the drawing
                    if (!ek.empty()) {
                        Gruplar b{g.begin(), g.begin() + 4};
                        for (std::size_t i = 0; i < t.size(); ++i) {
                            b.push_back({10, sayi(t[i].first)});
                            b.push_back({20, sayi(t[i].second)});
                            b.push_back({42, sayi((y.ayna ? -1 : 1) * std::stod(ek[i].second))});
                        }
                        g = b;
                    }
                    return g;
                };
                const auto [cx, cy] = kenar_ortalari[static_cast<std::size_t>(kenar)];
                std::vector<Gruplar> v = {lw_yerlesik({{0, 0}, {140, 0}, {140, 90}, {0, 90}})};
                double beklenen = 0;
                if (bicim < 8) {
                    // the slot: its long side across the edge
                    const bool yatay = kenar % 2 == 1;
                    const double w = yatay ? 10 : 5, h = yatay ? 5 : 10;
                    Noktalar k = {{cx - w, cy - h}, {cx + w, cy - h}, {cx + w, cy + h}, {cx - w, cy + h}};
                    std::rotate(k.begin(), k.begin() + bicim % 4, k.end());
                    if (bicim >= 4) std::reverse(k.begin(), k.end());
                    v.push_back(lw_yerlesik(k));
                    beklenen = 12600 - 100;
                } else {
                    if (bicim == 8) {
                        const auto [px, py] = y(cx, cy);
                        v.push_back(daire(px, py, 5));
                    } else {
                        const std::string b = bicim == 9 ? "1" : "-1";
                        v.push_back(lw_yerlesik({{cx - 5, cy}, {cx + 5, cy}}, {{42, b}, {42, b}}));
                    }
                    beklenen = 12600 - PI * 25 / 2;
                }
                const Dosya_okuma d = oku(v);
                ASSERT_EQ(d.parcalar->size(), 1u);
                EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
                EXPECT_NEAR(d.parcalar->front()->alan, beklenen, 0.5);
            }
}

// A contour over a plate's top edge by less than the width tolerance, no
// crossing: one lying outside it but for 0.02 mm is a part of its own, one
// inside it but for 0.02 mm is its hole, and a slit no wider than the
// tolerance goes with the side holding most of it; from every vertex,
// either way round, turned and mirrored.
TEST_F(CizimDegismezlikTest, KenaraDegenKonturHerBaslangictaAyni) {
    struct Durum {
        const char* ad;
        Noktalar k;
        std::size_t parca, delik;
        double alan;  // of the plate (less the part of its hole inside it)
    };
    const Durum durumlar[] = {
        {"outside but for 0.02", {{40, 49.98}, {60, 49.98}, {60, 59.98}, {40, 59.98}}, 2, 0, 5000},
        {"inside but for 0.02", {{40, 40.02}, {60, 40.02}, {60, 50.02}, {40, 50.02}}, 1, 1, 4800.4},
        {"slit mostly inside", {{50, 43}, {50.04, 43}, {50.04, 53}, {50, 53}}, 1, 1, 5000 - 0.28},
        {"slit mostly outside", {{50, 47}, {50.04, 47}, {50.04, 57}, {50, 57}}, 2, 0, 5000},
    };
    for (const Durum& d : durumlar)
        for (const Yerlesim y : {Yerlesim{0, false}, Yerlesim{1, false}, Yerlesim{2, true}, Yerlesim{3, true}})
            for (int bas = 0; bas < 8; ++bas) {
                SCOPED_TRACE(std::string(d.ad) + ", turned " + std::to_string(y.ceyrek) + (y.ayna ? " mirrored" : "") +
                             ", from vertex " + std::to_string(bas % 4) + (bas >= 4 ? " reversed" : ""));
                Noktalar k = d.k, levha = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
                std::rotate(k.begin(), k.begin() + bas % 4, k.end());
                if (bas >= 4) std::reverse(k.begin(), k.end());
                for (auto& [px, py] : k) std::tie(px, py) = y(px, py);
                for (auto& [px, py] : levha) std::tie(px, py) = y(px, py);
                const Dosya_okuma o = oku({lw(levha, true), lw(k, true)});
                EXPECT_EQ(o.parcalar->size(), d.parca);
                if (o.parcalar->size() != d.parca) continue;
                const auto levha_parcasi = std::max_element(o.parcalar->begin(), o.parcalar->end(),
                    [](const auto& a, const auto& b) { return a->alan < b->alan; });
                EXPECT_EQ((*levha_parcasi)->delikler.size(), d.delik);
                EXPECT_NEAR((*levha_parcasi)->alan, d.alan, 0.01);
            }
}

// A quadrilateral of lines whose left side is drawn again over most of its
// length, 0.0025 mm off the 0.01 mm steps, beside a corner's slanting side:
// the merged side stays where it was drawn, the outline reads as drawn,
// one part crossing nothing, turned and mirrored (laid on the rounded
// line it crossed the slanting side and read "Kendini kesen").
TEST_F(CizimDegismezlikTest, BirlesenCizgiCizildigiYerde) {
    const double x0 = 0.0175;
    const Noktalar k = {{x0, 0}, {x0 + 1.5, 1.5}, {x0 + 1.5, 10.5}, {x0, 10.5}};
    for (const Yerlesim y : {Yerlesim{0, false}, Yerlesim{1, false}, Yerlesim{2, false}, Yerlesim{3, false},
                             Yerlesim{0, true}}) {
        SCOPED_TRACE("turned " + std::to_string(y.ceyrek) + (y.ayna ? " mirrored" : ""));
        std::vector<Gruplar> v;
        auto ciz = [&](std::pair<double, double> a, std::pair<double, double> b) {
            const auto [ax, ay] = y(a.first, a.second);
            const auto [bx, by] = y(b.first, b.second);
            v.push_back(cizgi(ax, ay, bx, by));
        };
        for (std::size_t i = 0; i < 4; ++i) ciz(k[i], k[(i + 1) % 4]);
        ciz({x0, 0}, {x0, 8.25});
        const Dosya_okuma o = oku(v);
        ASSERT_EQ(o.parcalar->size(), 1u);
        EXPECT_NEAR(o.parcalar->front()->alan, 1.5 * 9 + 1.5 * 1.5 / 2, 1e-9);
        for (const Sorun& s : o.analiz.sorunlar) EXPECT_NE(s.tur, "Kendini kesen");
    }
}

// A plate with a hole and an open line starting on one of their edges:
// going into the plate it is a line inside it (its part's open cut line
// when so decided), going outward an open contour, touching the hole a
// line by a hole, on every edge, turned and mirrored (a start on an
// outline counted inside on the left and bottom edges only).
TEST_F(CizimDegismezlikTest, KenardanBaslayanAcikCizgiHerYondeAyni) {
    const std::string ic = "Açık çizgi (iç)", acik = "Açık kontur", delikte = "Delik içinde";
    struct Durum {
        const char* ad;
        Noktalar c;
        std::string tur;
    };
    const Durum durumlar[] = {
        {"from the top edge inward", {{50, 50}, {50, 30}}, ic},
        {"from the right edge inward, bent", {{100, 25}, {80, 25}, {80, 10}}, ic},
        {"from the bottom edge outward", {{50, 0}, {50, -20}}, acik},
        {"from the left edge outward", {{0, 25}, {-20, 25}}, acik},
        {"from edge to edge across the plate", {{50, 50}, {50, 0}}, ic},
        {"along the top edge, then inward", {{10, 50}, {30, 50}, {30, 30}}, ic},
        {"along the top edge, then outward", {{10, 50}, {30, 50}, {30, 70}}, acik},
        {"0.01 inside the top edge, inward", {{50, 49.99}, {50, 30}}, ic},
        {"from the hole's bottom edge into the plate", {{65, 30}, {65, 10}}, delikte},
        {"along the hole's top edge", {{60, 40}, {70, 40}}, delikte},
    };
    for (const Durum& d : durumlar)
        for (const Yerlesim y : {Yerlesim{0, false}, Yerlesim{1, false}, Yerlesim{2, false}, Yerlesim{3, false},
                                 Yerlesim{0, true}, Yerlesim{1, true}, Yerlesim{2, true}, Yerlesim{3, true}}) {
            SCOPED_TRACE(std::string(d.ad) + ", turned " + std::to_string(y.ceyrek) + (y.ayna ? " mirrored" : ""));
            Noktalar levha = {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, delik = {{60, 30}, {70, 30}, {70, 40}, {60, 40}};
            Noktalar c = d.c;
            for (auto& [px, py] : levha) std::tie(px, py) = y(px, py);
            for (auto& [px, py] : delik) std::tie(px, py) = y(px, py);
            Nokta_listesi pts;
            for (auto& [px, py] : c) std::tie(px, py) = y(px, py), pts.push_back({px, py});
            const Cizim cizim =
                cizim_oku(klasor.yaz("a.dxf", dxf_metni({lw(levha, true), lw(delik, true), lw(c, false)})));
            const Analiz an = analiz_et(cizim);
            std::multiset<std::string> turler;
            for (const Sorun& s : an.sorunlar) turler.insert(s.tur);
            for (const std::string& t : {ic, acik, delikte}) EXPECT_EQ(turler.count(t), t == d.tur ? 1u : 0u) << t;
            if (d.tur == delikte) continue;
            Analiz kes = analiz_et(cizim, Json(), {.zincir_kes = {_zincir_anahtari(pts)}});
            ASSERT_EQ(kes.parcalar()->size(), 1u);
            EXPECT_EQ(kes.parcalar()->front()->delikler.size(), 1u);
            EXPECT_EQ(kes.parcalar()->front()->acik_cizgiler.size(), d.tur == ic ? 1u : 0u);
        }
}

// A marking or film line starting on a plate's edge is the plate's by
// where it lies, not by which edge it starts on: going outward it is not,
// going inward it is, and one drawn over the outline is, turned and
// mirrored.
TEST_F(CizimDegismezlikTest, KenardakiIsaretCizgisiHerYondeAyni) {
    struct Durum {
        const char* ad;
        Noktalar c;
        bool kapali;
        const char* katman;
        std::size_t isaret, tabaka;
    };
    const Durum durumlar[] = {
        {"marking from the top edge outward", {{50, 50}, {50, 70}}, false, "MARK", 0, 0},
        {"marking from the top edge inward", {{50, 50}, {50, 30}}, false, "MARK", 1, 0},
        {"marking along the top edge", {{20, 50}, {80, 50}}, false, "MARK", 1, 0},
        {"film over the outline", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true, "FILM_1", 0, 1},
    };
    for (const Durum& d : durumlar)
        for (const Yerlesim y : {Yerlesim{0, false}, Yerlesim{1, false}, Yerlesim{2, false}, Yerlesim{3, false},
                                 Yerlesim{0, true}, Yerlesim{1, true}, Yerlesim{2, true}, Yerlesim{3, true}}) {
            SCOPED_TRACE(std::string(d.ad) + ", turned " + std::to_string(y.ceyrek) + (y.ayna ? " mirrored" : ""));
            Noktalar levha = {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, c = d.c;
            for (auto& [px, py] : levha) std::tie(px, py) = y(px, py);
            for (auto& [px, py] : c) std::tie(px, py) = y(px, py);
            Analiz an = analiz_et(
                cizim_oku(klasor.yaz("a.dxf", dxf_metni({lw(levha, true), lw(c, d.kapali, d.katman)}))));
            ASSERT_EQ(an.parcalar()->size(), 1u);
            const Parca& p = *an.parcalar()->front();
            EXPECT_EQ(p.isaretleme ? p.isaretleme->size() : 0u, d.isaret);
            EXPECT_EQ(p.tabaka ? p.tabaka->size() : 0u, d.tabaka);
        }
}

// A drawing read the same every way the shared list draws it again but
// those named in `birakilan`.
void her_cizilisle_ayni(const std::shared_ptr<const Cizim>& c, const std::set<std::string>& birakilan = {}) {
    const yeniden_cizim::Okuma ilk = yeniden_cizim::okuma(c);
    for (const auto& y : yeniden_cizim::cizilisler()) {
        if (birakilan.count(y.ad)) continue;
        EXPECT_EQ(yeniden_cizim::fark(ilk, yeniden_cizim::okuma(y.ciz(*c))), "") << y.ad;
    }
}

// Every sample drawing of the project's test data, every way but one: a
// hatch fill drawn as loose dashes 0.18 mm apart (192 ends within the gap
// tolerance of each other at one point, at equal distances and angles in a
// regular lattice), where the earliest drawn end wins the tie, chains
// otherwise shuffled.
TEST_F(CizimDegismezlikTest, HerOrnekHerCizilisteAyniOkunur) {
    const std::map<std::string, std::set<std::string>> birakilan = {
        {"acs__sample_AC1009_ascii.dxf", {"shuffled, started elsewhere"}}};
    std::vector<std::filesystem::path> yollar;
    for (const auto& e : std::filesystem::directory_iterator(test::dxf_ornekleri()))
        if (e.path().extension() == ".dxf" || e.path().extension() == ".DXF") yollar.push_back(e.path());
    std::sort(yollar.begin(), yollar.end());
    ASSERT_GT(yollar.size(), 20u);
    for (const auto& yol : yollar) {
        SCOPED_TRACE(yol.filename().string());
        std::shared_ptr<const Cizim> c;
        try {
            c = std::make_shared<const Cizim>(cizim_oku(yol.string()));
        } catch (const std::exception&) {
            continue;  // a file the reader refuses has no parts to compare
        }
        const auto b = birakilan.find(yol.filename().string());
        her_cizilisle_ayni(c, b == birakilan.end() ? std::set<std::string>{} : b->second);
    }
}

// The families of notches, contours over an edge by less than the
// tolerance, duplicates of one box and length, chains of near copies and
// near copies, at 10 to 10,000 mm: each reads the same however it is drawn.
TEST_F(CizimDegismezlikTest, AileleriHerCizilisteAyniOkunur) {
    using Noktalar = std::vector<std::pair<double, double>>;
    for (const double s : {10.0, 100.0, 10000.0}) {
        const double k = s / 100;  // the plates' scale; offsets and moves stay in millimetres
        auto olcekli = [&](Noktalar n) {
            for (auto& [x, y] : n) x *= k, y *= k;
            return n;
        };
        auto L = [&](double d, double dx = 0, double dy = 0) {
            const double a = 100 * k, w = 25 * k;
            return Noktalar{{-d + dx, -d + dy}, {a + d + dx, -d + dy}, {a + d + dx, w + d + dy},
                            {w + d + dx, w + d + dy}, {w + d + dx, a + d + dy}, {-d + dx, a + d + dy}};
        };
        const Noktalar yuva = {{-35, -5}, {35, -5}, {35, 5}, {-35, 5}};
        auto donmus = [&](const Noktalar& n, double derece) {
            const double a = derece * PI / 180, c = std::cos(a), si = std::sin(a);
            Noktalar r;
            for (auto [x, y] : n) r.push_back({(50 + x * c - y * si) * k, (50 + x * si + y * c) * k});
            return r;
        };
        const std::vector<std::pair<std::string, std::vector<Gruplar>>> aileler = {
            {"circle on the bottom edge", {lw(olcekli({{0, 0}, {140, 0}, {140, 90}, {0, 90}}), true), daire(70 * k, 0, 5 * k)}},
            {"rectangle over the top edge by 0.02",
             {lw(olcekli({{0, 0}, {140, 0}, {140, 90}, {0, 90}}), true),
              lw({{60 * k, 90 * k - 0.02}, {80 * k, 90 * k - 0.02}, {80 * k, 100 * k}, {60 * k, 100 * k}}, true)}},
            {"slot over the right edge",
             {lw(olcekli({{0, 0}, {140, 0}, {140, 90}, {0, 90}}), true),
              lw(olcekli({{130, 40}, {150, 40}, {150, 50}, {130, 50}}), true)}},
            {"slots crossing at 45",
             {lw(olcekli({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), true), lw(donmus(yuva, 45), true),
              lw(donmus(yuva, -45), true)}},
            {"T in its rectangle",
             {lw(olcekli({{0, 0}, {100, 0}, {100, 60}, {0, 60}}), true),
              lw(olcekli({{0, 40}, {35, 40}, {35, 0}, {65, 0}, {65, 40}, {100, 40}, {100, 60}, {0, 60}}), true)}},
            {"three rectangles 0.03 apart",
             {dikdortgen(0, 0, 100 * k, 50 * k), dikdortgen(-0.03, -0.03, 100 * k + 0.06, 50 * k + 0.06),
              dikdortgen(-0.06, -0.06, 100 * k + 0.12, 50 * k + 0.12)}},
            {"offset copy 0.1 out", {lw(L(0), true), lw(L(0.1), true)}},
            {"L shifted 0.1 diagonally", {lw(L(0), true), lw(L(0, 0.1, 0.1), true)}},
            {"triangle tip moved 0.5",
             {lw(olcekli({{0, 0}, {100, 0}, {0, 50}}), true), lw({{0, 0}, {100 * k - 0.5, 0.1}, {0, 50 * k}}, true)}},
        };
        for (const auto& [ad, v] : aileler) {
            SCOPED_TRACE(std::to_string(s) + " mm, " + ad);
            const std::string yol = klasor.yaz("aile.dxf", dxf_metni(v));
            her_cizilisle_ayni(std::make_shared<const Cizim>(cizim_oku(yol)));
        }
    }
}

// A triangle whose long side is drawn as two pieces overlapping by a fifth
// of it, the one 0.003 mm beside the other's line: one part with the
// overlap merged wherever the triangle lies (a distance from the origin
// rounded to 0.01 mm fell between the two pieces at some places, which then
// stayed apart and left no part), and the same however it is drawn.
TEST_F(CizimDegismezlikTest, YanindaCizilenParcalarHerYerdeBirlesir) {
    for (int i = 0; i < 40; ++i) {
        const double kay = i * 0.0007;
        SCOPED_TRACE("moved " + std::to_string(kay));
        const double h = 100 * std::tan(PI / 6), nx = -0.5 * 0.003, ny = std::sqrt(3.0) / 2 * 0.003;
        auto P = [&](double x, double y) { return std::pair{x + kay * 0.37, y + kay}; };
        const auto [ax, ay] = P(0, 0);
        const auto [bx, by] = P(100, 0);
        const auto [cx, cy] = P(100, h);
        const std::vector<Gruplar> v = {cizgi(ax, ay, bx, by), cizgi(bx, by, cx, cy),
                                        cizgi(cx, cy, ax + 0.4 * (cx - ax), ay + 0.4 * (cy - ay)),
                                        cizgi(ax + 0.6 * (cx - ax) + nx, ay + 0.6 * (cy - ay) + ny, ax + nx, ay + ny)};
        auto c = std::make_shared<const Cizim>(cizim_oku(klasor.yaz("a.dxf", dxf_metni(v))));
        Analiz an = analiz_et(c);
        ASSERT_EQ(an.parcalar()->size(), 1u);
        EXPECT_NEAR(an.parcalar()->front()->alan, 100 * h / 2, 0.5);
        EXPECT_TRUE(std::any_of(an.sorunlar.begin(), an.sorunlar.end(),
                                [](const Sorun& s) { return s.tur == "Çakışan çizgi"; }));
        her_cizilisle_ayni(c);
    }
}

// A plate whose bottom side and whose hole are each drawn twice, the copy
// 0.003 mm off: the copies are duplicates wherever the plate lies (a key
// rounded to 0.01 mm from the origin split them at some places, and the
// side's copy was then merged over the corner, "Kendini kesen"), and the
// plate reads the same however it is drawn but in another order (the
// first drawn of two copies stays, and kept, the one 0.003 mm off crosses
// the corner by as much).
TEST_F(CizimDegismezlikTest, KaymisKopyaHerYerdeCiftCizgi) {
    for (int i = 0; i < 40; ++i) {
        const double o = i * 0.0007, e = 0.003;
        SCOPED_TRACE("moved " + std::to_string(o));
        const std::vector<Gruplar> v = {
            cizgi(o, 0.3 * o, 100 + o, 0.3 * o), cizgi(100 + o, 0.3 * o, 100 + o, 50 + 0.3 * o),
            cizgi(100 + o, 50 + 0.3 * o, o, 50 + 0.3 * o), cizgi(o, 50 + 0.3 * o, o, 0.3 * o),
            cizgi(o + e, 0.3 * o + e, 100 + o + e, 0.3 * o + e),
            lw({{20 + o, 10}, {40 + o, 10}, {40 + o, 30}, {20 + o, 30}}, true),
            lw({{20 + o + e, 10 + e}, {40 + o + e, 10 + e}, {40 + o + e, 30 + e}, {20 + o + e, 30 + e}}, true)};
        auto c = std::make_shared<const Cizim>(cizim_oku(klasor.yaz("a.dxf", dxf_metni(v))));
        Analiz an = analiz_et(c);
        ASSERT_EQ(an.parcalar()->size(), 1u);
        EXPECT_EQ(an.parcalar()->front()->delikler.size(), 1u);
        std::set<std::string> turler;
        for (const Sorun& s : an.sorunlar) turler.insert(s.tur);
        EXPECT_EQ(turler, (std::set<std::string>{"Çift çizgi"}));
        her_cizilisle_ayni(c, {"reversed", "shuffled, started elsewhere"});
    }
}

// Just the base tolerance, on a slant, wherever the drawing lies (in the
// file as well as moved after reading): a long side in two pieces
// overlapping by 0.05 mm stays two pieces that touch, a last side ending
// 0.05 mm short of the first one's start closes without a gap reported, and
// a polyline's ends 0.05 mm apart close it; each read "Çakışan çizgi" or
// "Açıklık kapatıldı" at some places and not at others, as the last bits of
// the coordinates fell.
TEST_F(CizimDegismezlikTest, TamToleransHerYerdeAyni) {
    const double aci = 37 * PI / 180, t = TEMEL_TOLERANS;
    std::vector<double> yerler;
    for (int i = 0; i < 30; ++i) yerler.push_back(0.3 + i * 0.00137);
    for (int i = 0; i < 10; ++i) yerler.push_back(1e5 + 0.3 + i * 0.00137);
    for (const double o : yerler) {
        const std::pair<double, double> A{o, o}, B{100 + o, o}, C{100 + o, 60 + o};
        const double L = std::hypot(100, 60), ux = 100 / L, uy = 60 / L;
        const std::pair<double, double> M{o + 50 * ux, o + 50 * uy}, M2{M.first - t * ux, M.second - t * uy};
        const std::pair<double, double> A2{o + t * std::cos(aci), o + t * std::sin(aci)};
        auto c = [](std::pair<double, double> p, std::pair<double, double> q) { return cizgi(p.first, p.second, q.first, q.second); };
        const std::vector<std::pair<std::string, std::vector<Gruplar>>> cizimler = {
            {"pieces overlapping by the tolerance", {c(A, B), c(B, C), c(C, M2), c(M, A)}},
            {"a last side the tolerance short", {c(A, B), c(B, C), c(C, A2)}},
            {"a polyline's ends the tolerance apart", {lw({A, B, C, A2}, false)}},
            {"a last piece just the small-line threshold long",
             {c(A, B), c(B, C), c(C, {o, 60 + o}), c({o, 60 + o}, {o, o + t}), c({o, o + t}, A)}},
        };
        for (const auto& [ad, v] : cizimler) {
            SCOPED_TRACE(ad + " at " + std::to_string(o));
            auto cz = std::make_shared<const Cizim>(cizim_oku(klasor.yaz("a.dxf", dxf_metni(v))));
            Analiz an = analiz_et(cz);
            ASSERT_EQ(an.parcalar()->size(), 1u);
            for (const Sorun& s : an.sorunlar) ADD_FAILURE() << s.tur << ": " << s.mesaj;
            her_cizilisle_ayni(cz);
        }
    }
}

// Two near copies of a round hole crossing each other (0.1 mm apart at
// most, each more than half in the other), in a plate: the smaller lies in
// the larger however either is drawn, not as the inner point near where
// its outline starts falls.
TEST_F(CizimDegismezlikTest, KesisenYakinKopyalarHerYondeAyniIcIce) {
    for (int bas = 0; bas < 64; bas += 3) {
        SCOPED_TRACE("started at corner " + std::to_string(bas));
        Noktalar a, b;
        for (int i = 0; i < 64; ++i) {
            const double u = 2 * PI * (i + bas) / 64, v = 2 * PI * (i + 2 * bas) / 64;
            a.push_back({50 + 10 * std::cos(u), 50 + 10 * std::sin(u)});
            b.push_back({50.06 + 10.02 * std::cos(v), 50 + 10.02 * std::sin(v)});
        }
        auto cz = std::make_shared<const Cizim>(
            cizim_oku(klasor.yaz("a.dxf", dxf_metni({lw({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true), lw(a, true),
                                                    lw(b, true)}))));
        Analiz an = analiz_et(cz);
        ASSERT_EQ(an.parcalar()->size(), 1u);
        EXPECT_EQ(an.parcalar()->front()->delikler.size(), 1u);
        her_cizilisle_ayni(cz);
    }
    // Two 72-corner circles, the second 0.05 mm larger and 0.1 mm off the
    // first: where it leans out the first reaches just the width tolerance
    // out of the second's box and corner, which the last bits of each start
    // and turn put over or under it. Nested from every corner, either way
    // round, in place and 1e7 mm off.
    for (const double d : {0.0, 1e7})
        for (int bas = 0; bas < 72; bas += 9)
            for (const bool ters : {false, true}) {
                SCOPED_TRACE("the copy started at corner " + std::to_string(bas) + (ters ? ", reversed" : "") +
                             (d > 0 ? ", moved off" : ""));
                Noktalar a, b;
                for (int i = 0; i < 72; ++i) {
                    const double u = 2 * PI * i / 72, v = 2 * PI * (ters ? bas - i : bas + i) / 72 + PI / 4;
                    a.push_back({d + 70 + 10 * std::cos(u), d + 45 + 10 * std::sin(u)});
                    b.push_back({d + 70.1 + 10.05 * std::cos(v), d + 45 + 10.05 * std::sin(v)});
                }
                auto cz = std::make_shared<const Cizim>(cizim_oku(klasor.yaz(
                    "b.dxf", dxf_metni({lw({{d, d}, {d + 140, d}, {d + 140, d + 90}, {d, d + 90}}, true), lw(a, true),
                                        lw(b, true)}))));
                Analiz an = analiz_et(cz);
                ASSERT_EQ(an.parcalar()->size(), 1u);
                EXPECT_EQ(an.parcalar()->front()->delikler.size(), 1u);
                EXPECT_TRUE(std::any_of(an.sorunlar.begin(), an.sorunlar.end(),
                                        [](const Sorun& s) { return s.tur == "Delik içinde"; }));
                if (bas == 0 && d == 0) her_cizilisle_ayni(cz);
            }
}

// Bounds that the last bits of a sum decide, read alike in every place:
// two rectangles of one area, the one turned and crossing the other, with
// a larger one under them (from a lettering drawing: which of the two is
// the larger followed the sums' rounding, so moved off the one was lost);
// an outline exactly on the least area a contour needs (no part, the
// same finding moved off as in place).
TEST_F(CizimDegismezlikTest, SinirdakiAlanlarHerYerdeAyniOkunur) {
    const std::vector<std::vector<Gruplar>> cizimler = {
        {lw({{1657.8947004936799, 2985.4650587347919}, {1657.1406695425951, 2519.2499692026149},
             {1891.1905631713739, 2519.2499692026149}, {1891.1905631713739, 2985.5042015222061}},
            true),
         lw({{1852.8761184474531, 2816.161251535987}, {1478.731966237116, 2538.0008092783251},
             {1618.6778433420491, 2350.3988258427189}, {1992.402511241859, 2629.18706404352}},
            true),
         lw({{1259.4650699247261, 2599.4670703642769}, {1258.7110389736399, 1998.7039998127659},
             {1492.760932602419, 1998.7039998127659}, {1492.760932602419, 2599.5062131516911}},
            true)},
        {lw({{0, 0}, {100, 0}, {100, 1e-6}, {0, 1e-6}}, true)},
    };
    for (std::size_t i = 0; i < cizimler.size(); ++i) {
        SCOPED_TRACE("drawing " + std::to_string(i));
        her_cizilisle_ayni(std::make_shared<const Cizim>(cizim_oku(klasor.yaz("s.dxf", dxf_metni(cizimler[i])))));
    }
}

// Past the crossing check's work budget (450 circles, each crossing all
// the others, a plate among them) what it found before it stopped follows
// the order it went through the drawing: the nesting takes none of it,
// each contour its nearest container (of equal ones the nearest, not the
// first listed), and reads the same in any order. Crossing contours are
// held by where their inner points fall, near their first edges: started
// elsewhere they may nest otherwise.
TEST_F(CizimDegismezlikTest, KesismeButcesiAsilincaSiradanBagimsiz) {
    for (const double buyume : {0.01, 0.0}) {
        SCOPED_TRACE("radii growing by " + std::to_string(buyume));
        std::vector<Gruplar> v = {dikdortgen(0, 0, 100, 50)};
        for (int i = 0; i < 450; ++i) v.push_back(daire(i, 0, 100 + buyume * i));
        const Dosya_okuma d = oku(v);
        ASSERT_TRUE(d.analiz._kesisme_denetlenmedi);
        her_cizilisle_ayni(d.analiz.cizim, {"started elsewhere", "shuffled, started elsewhere"});
    }
}

}  // namespace
}  // namespace velmorak
