// Small gears nested with a plate whose holes cross, touch or hold one
// another: the laser cuts every contour of the plate whole, also the
// stretches that run through the opening. The written G-code is read back
// and no cutting move (laser on, straight or arc, lead-ins included) may
// pass through a copy's material.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "cam/gkod_ayristir.h"
#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "engine/nest_motor.h"

namespace velmorak {
namespace {

using namespace velmorak::test;

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Nokta_listesi daire(double cx, double cy, double r, int n = 48) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        d.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return d;
}

// A gear of 12 teeth between radii 11 and 13.4 mm with a 4 mm bore.
std::shared_ptr<Parca> disli() {
    Nokta_listesi p;
    constexpr int N = 12;
    for (int i = 0; i < 4 * N; ++i) {
        const double a = 2 * std::numbers::pi * i / (4 * N), r = (i % 4) < 2 ? 13.4 : 11.0;
        p.push_back({13.4 + r * std::cos(a), 13.4 + r * std::sin(a)});
    }
    return geometriden_parca("disli", "", p, {daire(13.4, 13.4, 2)});
}

// Depth of p in copy c's material: its distance to the copy's nearest
// contour when p lies inside the outline and in none of the holes, else 0.
double malzeme_derinligi(const ParcaKonturlari& c, Nokta p) {
    if (!nokta_icinde_mi(p, c.dis)) return 0.0;
    auto uzaklik = [&](Nokta_listesi k) {
        k.push_back(k.front());
        return nokta_yol_uzakligi(p, k);
    };
    double d = uzaklik(c.dis);
    for (const Nokta_listesi& h : c.delikler) {
        if (nokta_icinde_mi(p, h)) return 0.0;
        d = std::min(d, uzaklik(h));
    }
    return d;
}

TEST(DelikKesim, KesimYoluKopyadanGecmez) {
    struct Durum {
        const char* ad;
        std::vector<Nokta_listesi> delikler;
        double aralik;
        bool kerf_aktif;
        double boy = 100;   // the plate's side
        double kerf = 0.2;  // the cut's width, compensation off
    };
    const std::vector<Durum> durumlar{
        // Two crossing slots: a cross-shaped opening.
        {"kesisen", {kare(5, 20, 95, 80), kare(20, 4, 80, 96)}, 5.0, false},
        {"kesisen, kerf telafili", {kare(5, 20, 95, 80), kare(20, 4, 80, 96)}, 5.0, true},
        {"kesisen, aralik 0", {kare(5, 20, 95, 80), kare(20, 4, 80, 96)}, 0.0, false},
        // A cut wider than the gap: the room keeps the copies off by half
        // the cut, so the run's last check takes none of them off.
        {"kesisen, aralik 0, kerf 3", {kare(5, 20, 95, 80), kare(20, 4, 80, 96)}, 0.0, false, 100, 3.0},
        {"dokunan, aralik 0, kerf 3", {kare(5, 5, 50, 95), kare(50, 5, 95, 95)}, 0.0, false, 100, 3.0},
        // A kerf of no real size: the holes hold no copy, the rest nests.
        {"kesisen, kerf 1e300", {kare(5, 20, 95, 80), kare(20, 4, 80, 96)}, 5.0, false, 100, 1e300},
        // Two slots sharing an edge.
        {"dokunan", {kare(5, 5, 50, 95), kare(50, 5, 95, 95)}, 5.0, false},
        // A round hole inside a square one; a small one, less than a gear.
        {"ic ice", {kare(5, 5, 95, 95), daire(50, 50, 15)}, 5.0, false},
        {"ic ice kucuk", {kare(5, 5, 95, 95), daire(50, 50, 3)}, 5.0, false},
        // A square contour inside a square hole, a round one inside that.
        {"iki kat ic ice", {kare(5, 5, 135, 135), kare(50, 50, 90, 90), daire(70, 70, 6)}, 5.0, false, 140},
        // A slot out past the right edge across one inside.
        {"disa tasan", {kare(60, 30, 110, 70), kare(10, 10, 80, 90)}, 5.0, false},
    };
    constexpr double DERIN = 0.05;  // written decimals and arc chords
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.ad = "DELIK";
        is_.ayarlar["parca_araligi"] = d.aralik;
        is_.ayarlar["kerf_aktif"] = d.kerf_aktif;
        is_.ayarlar["kerf"] = d.kerf;
        is_.stoklar = {Stok("S", 300, 200)};
        auto plaka = geometriden_parca("plaka", "", kare(0, 0, d.boy, d.boy), d.delikler);
        plaka->adet = 1;
        auto g = disli();
        g->adet = 12;
        is_.parca_ekle({plaka, g});
        auto [levhalar, kalan] = Motor(is_).diz(is_.kalanlar(), {}, 1.0);
        ASSERT_FALSE(levhalar.empty());
        EXPECT_TRUE(kalan.empty());  // every copy placed, none taken off by the last check
        is_.levhalar = levhalar;

        int delikte = 0;  // gears standing in the plate's holes
        double kesik_mm = 0.0;
        std::map<int, double> kesilen;  // copy -> length cut through it
        for (const Levha& l : is_.levhalar) {
            const LevhaIzgarasi izgara(is_, l);
            const auto& K = izgara.konturlar();
            for (std::size_t i = 0; i < l.parcalar.size(); ++i)
                if (l.parcalar[i].tur == 1)
                    for (std::size_t j = 0; j < l.parcalar.size(); ++j)
                        if (l.parcalar[j].tur == 0 && nokta_icinde_mi(K[i].dis.front(), K[j].dis)) ++delikte;
            const GProgram gp = gkod_ayristir(gkod(is_, l));
            for (const GBlok& b : gp.bloklar)
                for (const GParca& p : b.parcalar) {
                    const Nokta_listesi n = orneklenmis(p);
                    for (std::size_t k = 1; k < n.size(); ++k) {
                        const double L = uzak(n[k - 1], n[k]);
                        const int adim = std::max(1, static_cast<int>(std::ceil(L / 0.1)));
                        for (int t = 0; t < adim; ++t) {
                            const double u = (t + 0.5) / adim;
                            const Nokta q{n[k - 1].x + u * (n[k].x - n[k - 1].x), n[k - 1].y + u * (n[k].y - n[k - 1].y)};
                            if (izgara.serbest_mi(q)) continue;
                            for (std::size_t c = 0; c < K.size(); ++c)
                                if (malzeme_derinligi(K[c], q) > DERIN) {
                                    kesik_mm += L / adim;
                                    kesilen[static_cast<int>(c)] += L / adim;
                                }
                        }
                    }
                }
        }
        // The fixture shows something only with gears in the holes.
        if (d.kerf < 100) {
            EXPECT_GT(delikte, 0);
        }
        EXPECT_LT(kesik_mm, 0.05);
        for (const auto& [c, mm] : kesilen) ADD_FAILURE() << "copy " << c << " cut through over " << mm << " mm";
    }
}

}  // namespace
}  // namespace velmorak
