// A drawing reads the same however it is drawn: on whichever edge a notch
// stands, from whichever vertex and in whichever direction its outline
// runs, turned, mirrored or moved far off, its entities in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "parts/cizim_kontrol.h"
#include "dxf_fikstur.h"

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

}  // namespace
}  // namespace velmorak
