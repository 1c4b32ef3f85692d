// The step record's laser-on polylines and end point, open-line steps and
// the chaining of remnant lines.
#include <gtest/gtest.h>

#include "cam/cam.h"
#include "core/errors.h"

namespace velmorak {
namespace {

const Nokta S{0, 0}, B{100, 0}, C{100, 100}, D{0, 100}, P{-3, 0}, Q{0, -3};

void yakin(const std::vector<Nokta_listesi>& a, const std::vector<Nokta_listesi>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << "polyline " << i;
        for (std::size_t j = 0; j < a[i].size(); ++j) {
            EXPECT_NEAR(a[i][j].x, b[i][j].x, 1e-9) << i << "/" << j;
            EXPECT_NEAR(a[i][j].y, b[i][j].y, 1e-9) << i << "/" << j;
        }
    }
}

KonturAdimi kare(std::vector<Aralik> bosluklar, double kapama, Nokta_listesi giris = {P, S},
                 Nokta_listesi cikis = {S, Q}) {
    return KonturAdimi(0, false, {S, B, C, D}, giris.front(), giris, cikis, std::move(bosluklar), kapama, {});
}

TEST(CamKonturAdimi, LaserOnPolylines) {
    using V = std::vector<Nokta_listesi>;
    struct Durum {
        const char* ad;
        std::vector<Aralik> bosluklar;
        double kapama;
        V beklenen;
    };
    const Durum durumlar[] = {
        {"plain", {}, 0, V{{P, S, B, C, D, S, Q}}},
        {"overcut", {}, 2, V{{P, S, B, C, D, S, {2, 0}, Q}}},
        {"gap bound on a vertex", {{100, 150}}, 0, V{{P, S, B, B}, {{100, 50}, C, D, S, Q}}},
        {"overcut of more than a perimeter", {}, 500, V{{P, S, B, C, D, S, B, C, D, S, Q}}},
        {"closing gap", {{397, 400}}, 0, V{{P, S, B, C, D, {0, 3}, Q}}},
        {"unsorted joints", {{349.5, 350.5}, {149.5, 150.5}}, 0,
         V{{P, S, B, {100, 49.5}}, {{100, 50.5}, C, D, {0, 50.5}}, {{0, 49.5}, S, Q}}},
        {"overlapping gaps", {{110, 160}, {150, 190}}, 0, V{{P, S, B, {100, 10}}, {{100, 90}, C, D, S, Q}}},
        {"gap before the start", {{-1, 1}}, 0, V{{P, {1, 0}, B, C, D, S, Q}}},
        {"everything a gap", {{0, 400}}, 0, V{}},
        // A joint within the overcut's reach keeps its tab: the overcut stops at it.
        {"joint under the overcut", {{0.5, 1.5}}, 2, V{{P, S, {0.5, 0}}, {{1.5, 0}, B, C, D, S, {0.5, 0}, Q}}},
        {"joint past the overcut", {{2.5, 3.5}}, 2,
         V{{P, S, {2.5, 0}}, {{3.5, 0}, B, C, D, S, {2, 0}, Q}}},
        {"joint at the start", {{0, 1}}, 2, V{{P, {1, 0}, B, C, D, S, Q}}},
        {"joint over the end of the ring", {{399.5, 400.5}}, 2, V{{P, S, B, C, D, {0, 0.5}, Q}}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const KonturAdimi k = kare(d.bosluklar, d.kapama);
        yakin(k.kesim_parcalari(), d.beklenen);
        EXPECT_EQ(k.bitis(), Q);
        EXPECT_EQ(k.cevre, 400.0);
    }
    EXPECT_EQ(_kapama_siniri(400, 2, {{0.5, 1.5}}), 0.5);
    EXPECT_EQ(_kapama_siniri(400, 2, {{150, 160}}), 2.0);
    EXPECT_EQ(_kapama_siniri(400, -1, {}), 0.0);

    KonturAdimi kesilmez = kare({}, 0);
    kesilmez.cikis_kesilmez = true;
    yakin(kesilmez.kesim_parcalari(), V{{P, S, B, C, D, S}});
    EXPECT_EQ(kesilmez.bitis(), Q);

    const KonturAdimi cikissiz = kare({}, 2, {P, S}, {S});
    yakin(cikissiz.kesim_parcalari(), V{{P, S, B, C, D, S, {2, 0}}});
    EXPECT_EQ(cikissiz.bitis(), S);
    EXPECT_EQ(kare({}, 2, {P, S}, {}).bitis(), S);
    yakin(kare({}, 0, {S}, {S}).kesim_parcalari(), V{{S, B, C, D, S}});
}

TEST(CamKonturAdimi, OpenStepsAndTypes) {
    const Nokta U{0, 0}, Vn{10, 0}, W{10, 5};
    Nokta_listesi cizgi{U, Vn, W};
    const KonturAdimi a = _acik_adim(3, cizgi, "acik");
    cizgi[0] = {99, 99};  // the step keeps its own copy
    EXPECT_EQ(a.parca_idx, 3);
    EXPECT_TRUE(a.delik);
    EXPECT_FALSE(a.kapali);
    EXPECT_EQ(a.yol, (Nokta_listesi{U, Vn, W}));
    EXPECT_EQ(a.delme, U);
    EXPECT_EQ(a.giris, (Nokta_listesi{U}));
    EXPECT_EQ(a.cikis, (Nokta_listesi{W}));
    EXPECT_TRUE(a.bosluklar.empty());
    EXPECT_EQ(a.kapama, 0.0);
    EXPECT_EQ(a.bitis(), W);
    EXPECT_EQ(a.cevre, 15.0);
    EXPECT_EQ(a.kesim_parcalari(), (std::vector<Nokta_listesi>{{U, Vn, W}}));

    // An open line ignores the overcut; an empty lead-out leaves it at its last point.
    const KonturAdimi b(0, true, {U, Vn, W}, U, {U}, {}, {}, 5, {}, false, "ortak");
    EXPECT_EQ(b.kesim_parcalari(), (std::vector<Nokta_listesi>{{U, Vn, W}}));
    EXPECT_EQ(b.bitis(), W);

    const KonturAdimi nokta = _acik_adim(-1, {W}, "iskelet");
    EXPECT_EQ(nokta.delme, W);
    EXPECT_TRUE(nokta.kesim_parcalari().empty());
    EXPECT_THROW(_acik_adim(0, {}, "acik"), DegerHatasi);

    for (const char* tip : {"isaretleme", "tabaka"}) EXPECT_TRUE(_acik_adim(0, {U, W}, tip).isaretleme);
    for (const char* tip : {"acik", "ortak", "artik", "iskelet", "kontur"})
        EXPECT_FALSE(_acik_adim(0, {U, W}, tip).isaretleme);
    EXPECT_EQ(kare({}, 0).tip, "kontur");
    EXPECT_FALSE(kare({}, 0).duraklama);
    EXPECT_FALSE(kare({}, 0).giris_uyarisi);
}

TEST(CamZincirle, JoinsLinesEndToEnd) {
    using V = std::vector<Nokta_listesi>;
    const Nokta_listesi yol = {{0, 0}, {10, 0}, {10, 5}, {20, 5}};
    EXPECT_EQ(_cizgileri_zincirle({{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {20, 5}}}), V{yol});
    // Case 4 (start meets start) then case 3 (start meets end).
    EXPECT_EQ(_cizgileri_zincirle({{{10, 5}, {20, 5}}, {{10, 5}, {10, 0}}, {{0, 0}, {10, 0}}}), V{yol});
    // Case 2: end meets end.
    EXPECT_EQ(_cizgileri_zincirle({{{0, 0}, {10, 0}}, {{10, 5}, {10, 0}}}), (V{{{0, 0}, {10, 0}, {10, 5}}}));
    // Tolerance is strict.
    EXPECT_EQ(_cizgileri_zincirle({{{0, 0}, {10, 0}}, {{10.005, 0}, {20, 0}}}).size(), 1u);
    EXPECT_EQ(_cizgileri_zincirle({{{0, 0}, {10, 0}}, {{10.0, 0.01}, {20, 0}}}).size(), 2u);
    // A square's sides close into one polyline of five points.
    const V kare = _cizgileri_zincirle({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}});
    ASSERT_EQ(kare.size(), 1u);
    EXPECT_EQ(kare[0].size(), 5u);
    EXPECT_EQ(kare[0].front(), kare[0].back());
    // Separate groups in the order of their first lines; short lines dropped.
    const V girdi = {{{50, 50}, {60, 50}}, {{0, 0}, {1, 0}}, {{7, 7}}, {}, {{60, 50}, {60, 60}}};
    EXPECT_EQ(_cizgileri_zincirle(girdi), (V{{{50, 50}, {60, 50}, {60, 60}}, {{0, 0}, {1, 0}}}));
    EXPECT_EQ(girdi[0], (Nokta_listesi{{50, 50}, {60, 50}}));
    EXPECT_TRUE(_cizgileri_zincirle({}).empty());
}

}  // namespace
}  // namespace velmorak
