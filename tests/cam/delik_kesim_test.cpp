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

// Two letters cut as holes a web of under a millimetre apart (from a shop's
// engraved plate): a hole's straight lead-in whose pierce lands in the next
// letter's opening crossed the web between them. No laser-on piece of the
// plan (what the road tool's measure reads) nor of its G-code read back runs
// into the copy's own material, turned or not.
TEST(DelikKesim, DelikGirisiKomsuDeliktenWebiKesmez) {
    const std::vector<Nokta_listesi> harfler{
        {{14.38, 19.98}, {14.89, 19.45}, {15.25, 18.99}, {15.41, 18.67}, {15.46, 18.39}, {15.34, 17.94},
         {15.09, 17.67}, {14.83, 17.54}, {14.55, 17.5}, {14.26, 17.54}, {14, 17.68}, {13.77, 17.8}, {13.57, 17.82},
         {13.31, 17.69}, {13.12, 17.56}, {12.7, 16.97}, {12.43, 16.29}, {12.34, 15.56}, {12.34, 15.41},
         {12.45, 13.33}, {13.09, 11.84}, {13.46, 11.46}, {13.93, 11.21}, {14.46, 11.13}, {14.96, 11.21},
         {15.42, 11.44}, {15.96, 11.99}, {16.28, 12.51}, {16.52, 13.14}, {16.69, 13.64}, {16.87, 14.09},
         {17.1, 14.39}, {17.49, 14.56}, {17.82, 14.55}, {18.19, 14.4}, {18.41, 14.19}, {18.57, 13.77},
         {18.55, 13.42}, {17.72, 11.29}, {16.51, 9.96}, {15.09, 9.33}, {13.86, 9.34}, {12.47, 9.9}, {11.62, 10.73},
         {11.12, 11.62}, {10.75, 12.58}, {10.52, 13.59}, {10.44, 14.62}, {10.5, 15.49}, {10.97, 17.66},
         {12.03, 19.04}, {12.46, 19.33}, {12.83, 19.53}, {13.01, 19.9}, {13.25, 20.12}, {13.56, 20.28},
         {13.91, 20.27}},
        {{10.57, 8.4}, {10.83, 8.88}, {11.11, 9.18}, {11.3, 9.28}, {11.51, 9.32}, {11.75, 9.27}, {11.95, 9.15},
         {12.09, 8.95}, {12.24, 8.59}, {12.29, 8.21}, {12.2, 7.69}, {11.93, 7.23}, {11.25, 6.35}, {10.56, 5.79},
         {9.2, 5.14}, {8.03, 5}, {6.63, 5.48}, {5.83, 6.32}, {5.14, 7.83}, {5, 9.12}, {5.5, 10.68}, {6.43, 11.59},
         {7.37, 12.09}, {8.18, 12.29}, {8.44, 12.31}, {8.99, 12.22}, {9.48, 11.95}, {9.85, 11.53}, {10.02, 11.13},
         {10.08, 10.7}, {10.04, 10.34}, {9.91, 9.99}, {9.5, 9.16}, {9.12, 8.54}, {7.86, 6.49}, {8.83, 6.83},
         {9.53, 7.24}, {10.2, 7.82}}};
    Is is_;
    is_.ad = "HARF";
    is_.stoklar = {Stok("S", 100, 100)};
    auto p = geometriden_parca("harfler", "", kare(0, 0, 24, 26), harfler);
    p->adet = 2;
    is_.parca_ekle({p});
    Levha l(0, 100, 100);
    l.parcalar = {{0, 0.0, false, 10, 10}, {0, 180.0, false, 80, 80}};
    is_.levhalar = {l};
    const LevhaIzgarasi izgara(is_, l);
    const auto& K = izgara.konturlar();
    // The length of the polyline sampled every 0.02 mm that lies deeper
    // than `derin` in a copy's material.
    const auto icinde_mm = [&](const Nokta_listesi& n, double derin) {
        double mm = 0.0;
        for (std::size_t k = 1; k < n.size(); ++k) {
            const double L = uzak(n[k - 1], n[k]);
            const int adim = std::max(1, static_cast<int>(std::ceil(L / 0.02)));
            for (int t = 0; t < adim; ++t) {
                const double u = (t + 0.5) / adim;
                const Nokta q{n[k - 1].x + u * (n[k].x - n[k - 1].x), n[k - 1].y + u * (n[k].y - n[k - 1].y)};
                for (const ParcaKonturlari& c : K)
                    if (malzeme_derinligi(c, q) > derin) mm += L / adim;
            }
        }
        return mm;
    };
    double plan_mm = 0.0, gkod_mm = 0.0;
    int girisler = 0;
    const KesimPlani plan = kesim_plani(is_, l);
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.isaretleme) continue;
        girisler += a.delik && a.giris.size() > 1;
        for (const Nokta_listesi& n : a.kesim_parcalari()) plan_mm += icinde_mm(n, 0.05);
    }
    // The program's arcs keep to the chords' points within its arc
    // tolerance (0.05 mm), bulging past the chords between them as the
    // drawn curve does.
    for (const GBlok& b : gkod_ayristir(gkod(is_, l)).bloklar)
        for (const GParca& g : b.parcalar) gkod_mm += icinde_mm(orneklenmis(g), 0.1);
    EXPECT_EQ(girisler, 4);
    EXPECT_LT(plan_mm, 0.02);
    EXPECT_LT(gkod_mm, 0.02);
}

}  // namespace
}  // namespace velmorak
