// A drawing reads the same however it is drawn: on whichever edge a notch
// stands, from whichever vertex and in whichever direction its outline
// runs, turned, mirrored or moved far off, its entities in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "dxf_fikstur.h"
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

// What a reading gives, compared across the ways a drawing is drawn: the
// parts (holes, area), the kinds of findings.
struct Okuma {
    std::vector<std::pair<std::size_t, double>> parcalar;  // holes and area, by area
    std::set<std::string> turler;
};

Okuma okuma(std::shared_ptr<const Cizim> c) {
    Analiz an = analiz_et(c, Json::object());
    Okuma o;
    for (const auto& p : *an.parcalar()) o.parcalar.push_back({p->delikler.size(), p->alan});
    std::sort(o.parcalar.begin(), o.parcalar.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const Sorun& s : an.sorunlar) o.turler.insert(s.tur);
    return o;
}

// The same drawing, its items' points carried by `f`, then reordered by
// `sira` (a list of item positions), each closed item started at another
// point when `bas` is set.
std::shared_ptr<const Cizim> yeniden_cizilmis(const Cizim& c, const std::function<Nokta(Nokta)>& f,
                                              const std::vector<std::size_t>& sira, bool bas) {
    Oge_listesi ogeler;
    for (const std::size_t i : sira) {
        const Oge& o = *c.ogeler[i];
        Nokta_listesi pts;
        for (const Nokta& q : o.pts) pts.push_back(f(q));
        if (bas && o.kapali && pts.size() > 2) {
            std::rotate(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(pts.size() / 3), pts.end());
            std::reverse(pts.begin(), pts.end());
        }
        ogeler.push_back(std::make_shared<const Oge>(std::move(pts), o.kapali, o.varlik, o.katman, o.sentetik));
    }
    auto y = std::make_shared<Cizim>(c.yol, c.doc, std::move(ogeler), c.yok_sayilan, c.birim, c.metinler);
    y->okunamayanlar = c.okunamayanlar;
    y->hasarli_oge = c.hasarli_oge;
    return y;
}

void ayni_okunur(const Okuma& a, const Okuma& b) {
    EXPECT_EQ(a.turler, b.turler);
    ASSERT_EQ(a.parcalar.size(), b.parcalar.size());
    for (std::size_t i = 0; i < a.parcalar.size(); ++i) {
        EXPECT_EQ(a.parcalar[i].first, b.parcalar[i].first) << "part " << i;
        EXPECT_NEAR(a.parcalar[i].second, b.parcalar[i].second, 1e-3 * std::abs(a.parcalar[i].second) + 1e-6)
            << "part " << i;
    }
}

// A drawing read the same turned by 90, 180 and 270 degrees, mirrored,
// moved by 1e5 mm, its items reversed and shuffled and its closed items
// started at another point the other way round.
void her_cizilisle_ayni(const std::shared_ptr<const Cizim>& c) {
    const std::vector<std::pair<const char*, std::function<Nokta(Nokta)>>> donusumler = {
        {"as read", [](Nokta q) { return q; }},
        {"turned 90", [](Nokta q) { return Nokta{-q.y, q.x}; }},
        {"turned 180", [](Nokta q) { return Nokta{-q.x, -q.y}; }},
        {"turned 270", [](Nokta q) { return Nokta{q.y, -q.x}; }},
        {"mirrored", [](Nokta q) { return Nokta{-q.x, q.y}; }},
        {"moved 1e5", [](Nokta q) { return Nokta{q.x + 1e5, q.y + 1e5}; }},
    };
    {
        const Okuma ilk = okuma(c);
        std::vector<std::size_t> sira(c->ogeler.size());
        for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
        std::vector<std::size_t> ters(sira.rbegin(), sira.rend()), karisik = sira;
        std::shuffle(karisik.begin(), karisik.end(), std::mt19937(20261231));
        for (const auto& [ad, f] : donusumler) {
            SCOPED_TRACE(ad);
            if (std::string(ad) != "as read") ayni_okunur(ilk, okuma(yeniden_cizilmis(*c, f, sira, false)));
        }
        {
            SCOPED_TRACE("reversed");
            ayni_okunur(ilk, okuma(yeniden_cizilmis(*c, donusumler[0].second, ters, false)));
        }
        {
            SCOPED_TRACE("shuffled, started elsewhere");
            ayni_okunur(ilk, okuma(yeniden_cizilmis(*c, donusumler[0].second, karisik, true)));
        }
    }
}

// Every sample drawing of the project's test data that its reading judges
// by closed contours alone. Left out, until the open chains' closing and
// the decisions on open lines read the same in any order and orientation:
// drawings whose gaps are closed or left by the order and direction of
// their open items.
TEST_F(CizimDegismezlikTest, HerOrnekHerCizilisteAyniOkunur) {
    const std::set<std::string> acik_zincirli = {
        "acs__sample_AC1009_ascii.dxf", "crk__crkbd-Edge.Cuts.dxf", "crk__crkbd-F.Cu.dxf",
        "dxp__api-cw750-details.dxf", "ezd__3_us_main.dxf", "ezd__AC1003_LINE_Example.dxf",
        "ezd__recover01.dxf", "ezd__small_r13.dxf", "ezd__text_negative_extrusion.dxf",
        "lc__screw2012binary.dxf", "skd__entities.dxf", "skd__floorplan.dxf",
        "skd__openscad_export.dxf", "skd__supported_entities.dxf", "smc__84401 Top Base Plate.DXF",
        "smc__DUAL_EZRPLATES.DXF"};
    std::vector<std::filesystem::path> yollar;
    for (const auto& e : std::filesystem::directory_iterator(test::dxf_ornekleri()))
        if ((e.path().extension() == ".dxf" || e.path().extension() == ".DXF") &&
            !acik_zincirli.count(e.path().filename().string()))
            yollar.push_back(e.path());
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
        her_cizilisle_ayni(c);
    }
}

// The families of notches, duplicates of one box and length, chains of
// near copies and near copies, at 10 to 10,000 mm: each reads the same
// however it is drawn.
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

}  // namespace
}  // namespace velmorak
