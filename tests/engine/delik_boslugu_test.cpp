// Copies standing in the holes of a plate whose holes cross, touch or hold
// one another: the laser cuts every contour whole, so a copy over a stretch
// of one that runs through the opening is cut through. The overlap check
// (hand editing, the export's check, the run's last check) finds such a
// copy at any part gap, and passes one that keeps clear of every contour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/delik_boslugu.h"
#include "engine/nest_motor.h"

namespace velmorak {
namespace {

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Nokta_listesi daire(double cx, double cy, double r, int n = 48) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        d.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return d;
}

// 100 x 100 plates (lower-left at the origin) and the holes that make them.
struct Plaka {
    const char* ad;
    std::vector<Nokta_listesi> delikler;
};

const std::vector<Plaka>& plakalar() {
    static const std::vector<Plaka> p{
        // Two crossing slots: a cross-shaped opening.
        {"kesisen", {kare(5, 20, 95, 80), kare(20, 4, 80, 96)}},
        // Two slots side by side sharing an edge: cut twice along x = 50.
        {"dokunan", {kare(5, 5, 50, 95), kare(50, 5, 95, 95)}},
        // A round hole drawn inside a square one.
        {"ic_ice", {kare(5, 5, 95, 95), daire(50, 50, 10)}},
        // A small round hole inside a square one.
        {"ic_ice_kucuk", {kare(5, 5, 95, 95), daire(50, 50, 3)}},
        // A slot running out past the right edge (joined to the outline)
        // across one inside.
        {"disa_tasan", {kare(60, 30, 110, 70), kare(10, 10, 80, 90)}},
    };
    return p;
}

std::shared_ptr<Is> is_kur(const Plaka& p, double aralik, const Nokta_listesi& kopya_dis) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({geometriden_parca(p.ad, "", kare(0, 0, 100, 100), p.delikler),
                    geometriden_parca("kopya", "", kopya_dis, {})});
    is->stoklar = {Stok("S", 300, 300)};
    is->ayarlar["parca_araligi"] = aralik;
    return is;
}

TEST(DelikBoslugu, OrtakAlanliDeliklerinOdasi) {
    // Holes sharing area with another contour leave the room between the
    // contours, widened by the clearance (2.75 mm here); the others are
    // left to the callers' own shrinking (results as before).
    struct Durum {
        const char* plaka;
        std::vector<char> ortusen;
        std::size_t dis_sayisi;  // outer paths of the room
        std::size_t ic_sayisi;   // contours standing inside them
    };
    const std::vector<Durum> durumlar{
        {"kesisen", {1, 1}, 5, 0},     // the middle and four arms
        {"dokunan", {0, 0}, 0, 0},     // no shared area: each hole shrunk on its own
        {"ic_ice", {1, 1}, 2, 1},      // the ring round the round hole, and the round hole
        {"ic_ice_kucuk", {1, 1}, 1, 1},  // the round hole is too small to keep room of its own
        {"disa_tasan", {1}, 2, 0},     // the inner slot less the outer one's contour
    };
    for (const Durum& d : durumlar) {
        const Plaka* p = nullptr;
        for (const Plaka& q : plakalar())
            if (std::string(q.ad) == d.plaka) p = &q;
        ASSERT_NE(p, nullptr);
        TamYollar delikler, katilan;
        for (const Nokta_listesi& h : p->delikler) {
            bool disari = false;
            for (const Nokta& q : h) disari = disari || q.x > 100;
            (disari ? katilan : delikler).push_back(_tamsayi(h));
        }
        const DelikBoslugu b = delik_boslugu(delikler, katilan, 2.75 * OLCEK, 0.1 * OLCEK);
        EXPECT_EQ(b.ortusen, d.ortusen) << d.plaka;
        std::size_t dis = 0, ic = 0;
        for (const TamYol& y : b.parcalar) {
            const bool ccw = ClipperLib::Orientation(y);
            if (ccw && !(_alan(y) > OLCEK * OLCEK)) continue;  // a round hole's rest under 1 mm²
            (ccw ? dis : ic) += 1;
        }
        EXPECT_EQ(dis, d.dis_sayisi) << d.plaka;
        EXPECT_EQ(ic, d.ic_sayisi) << d.plaka;
        // No point of the room lies within the clearance of a contour.
        if (!b.parcalar.empty()) {
            const TamYollar seritler = kesim_seritleri(b.kesimler, 2.7 * OLCEK, 0.1 * OLCEK);
            EXPECT_EQ(_kesisim_alani(b.parcalar, seritler), 0.0) << d.plaka;
        }
    }
}

// A cut wider than the part gap: the placement room inside holes that
// cross, touch or hold one another keeps a copy off their cut contours by
// half the cut's width, not by the gap alone.
TEST(DelikBoslugu, OdaKesiminYarisiKadarUzakta) {
    for (const Plaka& p : plakalar()) {
        for (const auto& [sisirme, kesim_yarisi] : std::vector<std::pair<double, double>>{{0.0, 1.5}, {0.5, 2.0}}) {
            const TemelSekil dar(kare(0, 0, 100, 100), p.delikler, sisirme, kesim_yarisi);
            const TemelSekil genis(kare(0, 0, 100, 100), p.delikler, sisirme, 0.0);
            ASSERT_FALSE(dar.kesim_cizgileri.empty()) << p.ad;
            double oda_dar = 0.0, oda_genis = 0.0;
            for (const TamYol& y : dar.delikler) oda_dar += ClipperLib::Area(y);
            for (const TamYol& y : genis.delikler) oda_genis += ClipperLib::Area(y);
            // less room than the gap alone leaves, by a band along the cut contours
            EXPECT_LT(oda_dar, oda_genis - 10.0 * OLCEK * OLCEK) << p.ad << " " << kesim_yarisi;
            // (less the simplification of the shapes' paths)
            const double pay = kesim_yarisi - SADELESTIRME_MM - 0.05;
            const TamYollar serit = kesim_seritleri(dar.kesim_cizgileri, pay * OLCEK, 0.01 * OLCEK);
            EXPECT_EQ(_kesisim_alani(dar.delikler, serit), 0.0) << p.ad << " " << kesim_yarisi;
        }
    }
}

TEST(DelikBoslugu, KopyaKesimCizgisiUzerindeBulunur) {
    // A square copy, its lower-left corner at (x, y) of the plate's own
    // coordinates (the plate stands at (50, 50) on the sheet).
    struct Durum {
        const char* plaka;
        Nokta_listesi kopya;
        double x, y;
        bool cakisir;
        const char* ne;
    };
    const Nokta_listesi K16 = kare(0, 0, 16, 16), K40 = kare(0, 0, 40, 40);
    const std::vector<Durum> durumlar{
        {"kesisen", K16, 42, 72, true, "across the top of the wide slot, in the tall slot's arm"},
        {"kesisen", K16, 12, 42, true, "across the tall slot's left side, in the wide slot's arm"},
        {"kesisen", K16, 42, 42, false, "in the middle, clear of every contour"},
        {"dokunan", K16, 42, 42, true, "across the shared edge"},
        {"dokunan", K16, 15, 42, false, "in the left slot"},
        {"ic_ice", K16, 55, 42, true, "across the round hole's contour"},
        {"ic_ice", K16, 70, 70, false, "in a corner, clear of the round hole"},
        {"ic_ice_kucuk", K40, 30, 30, true, "over the small round hole whole"},
        {"disa_tasan", K16, 52, 42, true, "across the outer slot's contour inside the inner one"},
        {"disa_tasan", K16, 20, 42, false, "in the inner slot, clear of the outer slot"},
    };
    for (double aralik : {5.0, 1.0, 0.0})
        for (const Durum& d : durumlar) {
            const Plaka* p = nullptr;
            for (const Plaka& q : plakalar())
                if (std::string(q.ad) == d.plaka) p = &q;
            ASSERT_NE(p, nullptr);
            Motor m(is_kur(*p, aralik, d.kopya));
            const Levha l(0, 300, 300, {Yerlesim{0, 0.0, false, 50, 50}, Yerlesim{1, 0.0, false, 50 + d.x, 50 + d.y}});
            const std::set<int> beklenen = d.cakisir ? std::set<int>{0, 1} : std::set<int>{};
            EXPECT_EQ(m.cakisanlar(l), beklenen) << d.plaka << ": " << d.ne << ", gap " << aralik;
            EXPECT_EQ(m.cakisanlar(l, std::set<int>{1}), beklenen) << d.plaka << ": " << d.ne << ", gap " << aralik;
            EXPECT_EQ(m.kesin_cakisanlar(l), beklenen) << d.plaka << ": " << d.ne << ", gap " << aralik << " (exact)";
        }
}

}  // namespace
}  // namespace velmorak
