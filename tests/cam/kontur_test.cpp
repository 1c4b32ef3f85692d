// The contour step builder: a table of contours by technique checked for
// geometry, then the start search, small holes, leads, micro-joints, closing
// and cooling one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "cam/cam.h"
#include "core/errors.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {
namespace {

constexpr double PI = std::numbers::pi;

Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Nokta_listesi daire(double cx, double cy, double r, int n) {
    Nokta_listesi k;
    for (int i = 0; i < n; ++i) k.push_back({cx + r * std::cos(2 * PI * i / n), cy + r * std::sin(2 * PI * i / n)});
    return k;
}

// Obround from (x0, y0) to (x1, y1), the round ends on the short sides.
Nokta_listesi kanal(double x0, double y0, double x1, double y1) {
    const double r = (y1 - y0) / 2, cy = (y0 + y1) / 2;
    Nokta_listesi k;
    for (int i = 0; i <= 16; ++i) {
        const double t = -PI / 2 + PI * i / 16;
        k.push_back({x1 - r + r * std::cos(t), cy + r * std::sin(t)});
    }
    for (int i = 0; i <= 16; ++i) {
        const double t = PI / 2 + PI * i / 16;
        k.push_back({x0 + r + r * std::cos(t), cy + r * std::sin(t)});
    }
    return k;
}

Nokta_listesi ters(Nokta_listesi k) {
    std::reverse(k.begin(), k.end());
    return k;
}

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance of p from the outline of a closed contour.
double kontura_uzaklik(const Nokta_listesi& k, Nokta p) { return uzaklik(p, _en_yakin_konum(k, p).nokta); }

// The point at arc length s along a closed path from its first point.
Nokta halka_noktasi(const Nokta_listesi& yol, double s) {
    Nokta_listesi halka = yol;
    halka.push_back(yol[0]);
    return _yol_kesiti(halka, s, s).at(0);
}

struct Sekil {
    const char* ad;
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
    int keskin_kose;  // corners of the outer contour under 100 degrees
};

const std::vector<Sekil>& sekiller() {
    static const std::vector<Sekil> s = {
        {"rectangle", dikdortgen(0, 0, 200, 100), {}, 4},
        {"circle", daire(50, 50, 25, 72), {}, 0},
        {"slot", kanal(10, 10, 90, 30), {}, 0},
        {"concave", {{0, 0}, {120, 0}, {120, 80}, {80, 80}, {80, 30}, {40, 30}, {40, 80}, {0, 80}}, {}, 6},
        {"tiny hole", dikdortgen(0, 0, 40, 40), {ters(daire(20, 20, 1.25, 24))}, 4},
        // A 1.5 mm web to the left edge, and a slot-shaped hole.
        {"hole near an edge", dikdortgen(0, 0, 60, 40),
         {ters(dikdortgen(1.5, 10, 21.5, 30)), ters(kanal(30, 17, 54, 23))}, 4},
    };
    return s;
}

bool malzeme(const Sekil& s, Nokta p) {
    if (!nokta_icinde_mi(p, s.dis)) return false;
    for (const auto& d : s.delikler)
        if (nokta_icinde_mi(p, d)) return false;
    return true;
}

// In the material by more than the drawing tolerance. Leads tangent to a
// chorded curve (an arc arriving at S along the first chord) may graze it by
// micrometres.
bool malzemede(const Sekil& s, Nokta p) {
    if (!malzeme(s, p)) return false;
    if (kontura_uzaklik(s.dis, p) <= GIRIS_DUVAR_TOLERANSI) return false;
    for (const auto& d : s.delikler)
        if (kontura_uzaklik(d, p) <= GIRIS_DUVAR_TOLERANSI) return false;
    return true;
}

struct Teknik {
    const char* ad;
    Json ayar;
    int kerf = 0;  // +1: kerf on the scrap side (left of the cut), -1: on the part side
};

const std::vector<Teknik>& teknikler() {
    static const std::vector<Teknik> t = {
        {"straight", Json::object()},
        {"straight 30", {{"giris_aci", 30.0}}},
        {"arc", {{"giris_tipi", "Yay"}}},
        {"straight+arc", {{"giris_tipi", "Düz+Yay"}, {"giris_uzunluk", 4.0}}},
        {"arc lead-out", {{"cikis_tipi", "Yay"}, {"cikis_uzunluk", 2.0}}},
        {"straight lead-out", {{"cikis_uzunluk", 2.0}, {"cikis_aci", 45.0}}},
        {"edge middle start", {{"baslangic", "Uzun kenar ortası"}}},
        {"nearest start", {{"baslangic", "En yakın"}}},
        {"overcut", {{"kapama", 1.5}}},
        {"gap closing", {{"kapama_tipi", "Boşluk"}, {"kapama", 1.0}}},
        {"joints by count", {{"mikro_aktif", true}, {"mikro_adet", 3}, {"mikro_sadece_dis", false}}},
        {"joints by distance",
         {{"mikro_aktif", true}, {"mikro_kural", "Her X mm"}, {"mikro_aralik", 50.0}, {"mikro_sadece_dis", false}}},
        {"joints and overcut", {{"mikro_aktif", true}, {"mikro_adet", 4}, {"mikro_sadece_dis", false}, {"kapama", 1.0}}},
        {"cooling", {{"sogutma_aktif", true}, {"sogutma_aci", 100.0}, {"sogutma_giriste", true}}},
        {"kerf left", {{"kerf_aktif", true}, {"kerf_dis", 0.2}, {"kerf_ic", 0.2}}, +1},
        {"kerf left sharp", {{"kerf_aktif", true}, {"kerf_dis", 0.2}, {"kerf_ic", 0.2}, {"kerf_kose", "Keskin"}}, +1},
        {"kerf right",
         {{"kerf_aktif", true}, {"kerf_dis", 0.2}, {"kerf_ic", 0.2}, {"kerf_mod", "İç genişlet / dış daralt"}},
         -1},
    };
    return t;
}

TEST(CamKonturAdimiKur, ContoursByTechnique) {
    std::vector<std::string> uyarilar;
    for (const Sekil& s : sekiller()) {
        for (const Teknik& t : teknikler()) {
            Json a = IS_VARSAYILAN_AYARLAR();
            a.update(t.ayar);
            const SerbestTesti serbest = [&](Nokta p) { return !malzeme(s, p); };
            for (std::size_t kno = 0; kno <= s.delikler.size(); ++kno) {
                const bool delik = kno > 0;
                const Nokta_listesi& kontur = delik ? s.delikler[kno - 1] : s.dis;
                const std::string durum = std::string(s.ad) + " / " + t.ad + " / contour " + std::to_string(kno);
                SCOPED_TRACE(durum);
                const auto adim = _kontur_adimi(0, kontur, delik, a, {-50, -50}, serbest);
                ASSERT_TRUE(adim);
                const KonturAdimi& k = *adim;
                const Nokta S = k.yol[0];

                // Direction rule.
                EXPECT_EQ(_alan(k.yol) > 0, delik);

                // Compensated paths keep the kerf distance, on the asked side.
                const double kerf = t.kerf ? 0.2 : 0.0;
                const bool keskin = a["kerf_kose"] == "Keskin";
                for (const Nokta& v : k.yol) {
                    const double d = kontura_uzaklik(kontur, v);
                    // A mitred corner lies farther off: up to 0.2·√2 at a right angle.
                    if (keskin) {
                        EXPECT_GE(d, kerf - 0.003);
                        EXPECT_LE(d, kerf * std::sqrt(2.0) + 0.003);
                    } else {
                        EXPECT_NEAR(d, kerf, 0.003) << v.x << "," << v.y;
                    }
                    if (t.kerf > 0) {
                        EXPECT_FALSE(malzeme(s, v));
                    }
                    if (t.kerf < 0) {
                        EXPECT_TRUE(malzeme(s, v));
                    }
                }

                // Leads start off the part's material; with no room, none at all.
                EXPECT_LT(uzaklik(k.giris.back(), S), 1e-9);
                EXPECT_EQ(k.delme, k.giris.front());
                if (k.giris_uyarisi) {
                    uyarilar.push_back(durum);
                    EXPECT_EQ(k.giris.size(), 1u);
                } else {
                    EXPECT_FALSE(malzeme(s, k.delme));
                    for (std::size_t i = 0; t.kerf >= 0 && i + 1 < k.giris.size(); ++i)
                        EXPECT_FALSE(malzemede(s, k.giris[i]));
                }
                for (std::size_t i = 1; t.kerf >= 0 && i < k.cikis.size(); ++i) EXPECT_FALSE(malzemede(s, k.cikis[i]));
                if (s.ad == std::string("tiny hole") && delik) {
                    EXPECT_LT(uzaklik(k.delme, {20, 20}), 0.01);  // pierced at the centre
                } else if (!k.giris_uyarisi) {
                    EXPECT_GT(k.giris.size(), 1u);
                }
                EXPECT_EQ(k.cikis.front(), S);

                // The laser-on length is lead-in + contour outside the gaps +
                // overcut + lead-out.
                const double cevre = _cevre(k.yol);
                double acik = 0.0;
                for (const Aralik& r : _acik_araliklar(cevre, k.bosluklar)) acik += r.s1 - r.s0;
                const auto parcalar = k.kesim_parcalari();
                double toplam = 0.0;
                for (const auto& p : parcalar) toplam += _cevre(p, false);
                EXPECT_NEAR(toplam, _cevre(k.giris, false) + acik + std::max(0.0, k.kapama) +
                                        (k.cikis_kesilmez ? 0.0 : _cevre(k.cikis, false)),
                            1e-6);

                // Micro-joint gaps sit at the asked positions and the cut stops at them.
                const bool mikro = truthy(a["mikro_aktif"]);
                std::vector<Aralik> eklem(k.bosluklar.begin(), k.bosluklar.end());
                if (mikro) {
                    const long n = a["mikro_kural"] == "Her X mm"
                                       ? std::max(1L, static_cast<long>(std::floor(cevre / 50.0)))
                                       : a["mikro_adet"].get<long>();
                    ASSERT_EQ(eklem.size(), static_cast<std::size_t>(n));
                    ASSERT_EQ(parcalar.size(), eklem.size() + 1);
                    for (long j = 0; j < n; ++j) {
                        const Aralik g = eklem[static_cast<std::size_t>(j)];
                        EXPECT_NEAR((g.s0 + g.s1) / 2, cevre * (j + 0.5) / n, 1e-9);
                        EXPECT_NEAR(g.s1 - g.s0, 0.5, 1e-12);
                        const Nokta bas = halka_noktasi(k.yol, g.s0), son = halka_noktasi(k.yol, g.s1);
                        EXPECT_LT(uzaklik(parcalar[static_cast<std::size_t>(j)].back(), bas), 1e-9);
                        EXPECT_LT(uzaklik(parcalar[static_cast<std::size_t>(j) + 1].front(), son), 1e-9);
                        EXPECT_NEAR(kontura_uzaklik(kontur, bas), kerf, 0.003);
                    }
                } else if (a["kapama_tipi"] != "Boşluk") {
                    EXPECT_TRUE(k.bosluklar.empty());
                }

                // Closing: the cut ends past the start or short of it.
                const bool kucuk = s.ad == std::string("tiny hole") && delik;
                if (k.cikis.size() == 1) {
                    Nokta son_beklenen = S;
                    if (!kucuk && a["kapama_tipi"] == "Boşluk") son_beklenen = halka_noktasi(k.yol, cevre - 1.0);
                    if (!kucuk && a["kapama_tipi"] != "Boşluk")
                        son_beklenen = halka_noktasi(k.yol, a["kapama"].get<double>());
                    EXPECT_LT(uzaklik(parcalar.back().back(), son_beklenen), 1e-9);
                }

                // Cooling points: sharp outer corners of the path, then the start.
                if (truthy(a["sogutma_aktif"])) {
                    const std::size_t koseler = delik ? 0 : static_cast<std::size_t>(s.keskin_kose);
                    ASSERT_EQ(k.sogutma.size(), koseler + 1);
                    EXPECT_EQ(k.sogutma.back(), S);
                    for (const Nokta& p : k.sogutma)
                        EXPECT_NE(std::find(k.yol.begin(), k.yol.end(), p), k.yol.end());
                } else {
                    EXPECT_TRUE(k.sogutma.empty());
                }
            }
        }
    }
    // An arc of 0.9 times the radius of a small round hole end grazes the
    // wall at every vertex; it fits at the middle of the slot's long side.
    EXPECT_EQ(uyarilar, std::vector<std::string>{});
}

TEST(CamKonturAdimiKur, DirectionAndVanishingContours) {
    Json a = IS_VARSAYILAN_AYARLAR();
    const Nokta_listesi ccw = dikdortgen(0, 0, 100, 50);
    EXPECT_LT(_alan(_kontur_adimi(0, ccw, false, a, {0, 0})->yol), 0);
    EXPECT_GT(_alan(_kontur_adimi(0, ccw, false, a, {0, 0}, {}, {}, {}, {}, true)->yol), 0);
    EXPECT_GT(_alan(_kontur_adimi(0, ters(ccw), true, a, {0, 0})->yol), 0);
    EXPECT_LT(_alan(_kontur_adimi(0, ccw, true, a, {0, 0}, {}, {}, {}, {}, true)->yol), 0);

    a["kerf_aktif"] = true;
    a["kerf_ic"] = 0.2;
    EXPECT_FALSE(_kontur_adimi(0, dikdortgen(0, 0, 0.3, 0.3), true, a, {0, 0}));
    EXPECT_TRUE(_kontur_adimi(0, dikdortgen(0, 0, 0.3, 0.3), true, a, {0, 0}, {}, {}, {}, {}, false, "yok"));
    EXPECT_TRUE(_kontur_adimi(0, dikdortgen(0, 0, 1, 1), true, a, {0, 0}));

    Json eksik = IS_VARSAYILAN_AYARLAR();
    eksik.erase("giris_aktif");
    EXPECT_THROW(_kontur_adimi(0, ccw, false, eksik, {0, 0}), AnahtarHatasi);
    Json bozuk = IS_VARSAYILAN_AYARLAR();
    bozuk["giris_uzunluk"] = "uzun";
    EXPECT_THROW(_kontur_adimi(0, ccw, false, bozuk, {0, 0}), DegerHatasi);
    EXPECT_FALSE(_kontur_adimi(0, {{0, 0}, {1, 1}}, false, IS_VARSAYILAN_AYARLAR(), {0, 0}));
}

TEST(CamKonturAdimiKur, FreeLeadInSearch) {
    const Json a = IS_VARSAYILAN_AYARLAR();
    const Nokta_listesi parca = dikdortgen(0, 0, 100, 50);
    // A neighbour covering the corner nearest the head.
    const Nokta_listesi komsu = dikdortgen(-10, -10, -0.5, 10);
    auto k = _kontur_adimi(0, parca, false, a, {-20, -20},
                           [&](Nokta p) { return !nokta_icinde_mi(p, parca) && !nokta_icinde_mi(p, komsu); });
    ASSERT_TRUE(k);
    EXPECT_NE(k->yol[0], (Nokta{0, 0}));
    EXPECT_FALSE(k->giris_uyarisi);
    EXPECT_NEAR(_cevre(k->giris, false), 3.0, 1e-12);

    // A pierce in free area but 0.02 mm from a neighbour's wall is not
    // taken when the plan's pierce test is given.
    const Nokta_listesi yakin = dikdortgen(-10, -10, -2.1413, -0.5);
    const auto serbest = [&](Nokta p) { return !nokta_icinde_mi(p, parca) && !nokta_icinde_mi(p, yakin); };
    const auto delme_testi = [&](Nokta p, double pay) {
        return serbest(p) && kontura_uzaklik(parca, p) >= pay && kontura_uzaklik(yakin, p) >= pay;
    };
    k = _kontur_adimi(0, parca, false, a, {-20, -20}, serbest);
    ASSERT_TRUE(k);
    EXPECT_NEAR(kontura_uzaklik(yakin, k->delme), 0.02, 1e-4);  // the free test alone takes it
    k = _kontur_adimi(0, parca, false, a, {-20, -20}, serbest, std::nullopt, {}, {}, false, std::nullopt,
                      delme_testi);
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->giris_uyarisi);
    EXPECT_GE(kontura_uzaklik(yakin, k->delme), delme_payi(a));
    EXPECT_NEAR(_cevre(k->giris, false), 3.0, 1e-12);

    // Blocked at full length everywhere, free at half length.
    k = _kontur_adimi(0, parca, false, a, {-20, -20}, [&](Nokta p) { return kontura_uzaklik(parca, p) < 2.0; });
    EXPECT_EQ(k->yol[0], (Nokta{0, 0}));
    EXPECT_NEAR(_cevre(k->giris, false), 1.5, 1e-12);
    EXPECT_FALSE(k->giris_uyarisi);

    // Nothing free: pierced on the contour at the first candidate, with a warning.
    Json b = a;
    b["giris_daire"] = true;
    k = _kontur_adimi(0, parca, false, b, {-20, -20}, [](Nokta) { return false; });
    EXPECT_TRUE(k->giris_uyarisi);
    EXPECT_EQ(k->delme, k->yol[0]);
    EXPECT_EQ(k->giris.size(), 1u);
    // No lead-in wanted: no warning.
    b["giris_aktif"] = false;
    EXPECT_FALSE(_kontur_adimi(0, parca, false, b, {-20, -20}, [](Nokta) { return false; })->giris_uyarisi);

    // Pierce circle of the default radius about the pierce point.
    b = a;
    b["giris_daire"] = true;
    b["giris_daire_r"] = 0;
    k = _kontur_adimi(0, parca, false, b, {-20, -20});
    ASSERT_EQ(k->giris.size(), 17u + 1u + 1u);
    EXPECT_EQ(k->giris[17], k->delme);
    EXPECT_LT(uzaklik(k->giris[0], k->giris[16]), 1e-12);
    EXPECT_NEAR(uzaklik(k->giris[4], k->delme), 0.5, 1e-12);
}

TEST(CamKonturAdimiKur, SmallHolesAndLeadLengths) {
    Json a = IS_VARSAYILAN_AYARLAR();
    auto kisa = [&](double cap, std::optional<Nokta> elle = {}) {
        return _kontur_adimi(0, daire(0, 0, cap / 2, 32), true, a, {50, 50}, {}, elle);
    };
    EXPECT_LT(uzaklik(kisa(2.9)->delme, {0, 0}), 1e-9);
    EXPECT_GT(uzaklik(kisa(3.0)->delme, {0, 0}), 0.1);
    EXPECT_GT(uzaklik(kisa(2.9, Nokta{1.45, 0})->delme, {0, 0}), 1e-3);
    a["giris_aktif"] = false;
    EXPECT_LT(uzaklik(kisa(2.9)->delme, {0, 0}), 1e-9);
    EXPECT_EQ(kisa(2.9)->giris.size(), 2u);
    // A small bent hole (a "C" 2.8 mm across) has its vertex mean in the
    // middle, on the material: the pierce goes inside the hole, and the
    // lead-in runs inside it to the wall.
    a = IS_VARSAYILAN_AYARLAR();
    Nokta_listesi c;
    for (int i = 0; i <= 20; ++i) {
        const double t = (30 + 300.0 * i / 20) * PI / 180;
        c.push_back({1.4 * std::cos(t), 1.4 * std::sin(t)});
    }
    for (int i = 20; i >= 0; --i) {
        const double t = (30 + 300.0 * i / 20) * PI / 180;
        c.push_back({0.9 * std::cos(t), 0.9 * std::sin(t)});
    }
    const auto bukuk = _kontur_adimi(0, c, true, a, {50, 50});
    ASSERT_TRUE(bukuk);
    ASSERT_EQ(bukuk->giris.size(), 2u);
    EXPECT_TRUE(nokta_icinde_mi(bukuk->delme, c));
    const Nokta orta{(bukuk->giris[0].x + bukuk->giris[1].x) / 2, (bukuk->giris[0].y + bukuk->giris[1].y) / 2};
    EXPECT_TRUE(nokta_icinde_mi(orta, c));

    // A 10 mm hole caps both leads at 4.5 mm; blocked, the lead-in halves.
    a = IS_VARSAYILAN_AYARLAR();
    a["giris_uzunluk"] = 6.0;
    a["cikis_uzunluk"] = 6.0;
    const Nokta_listesi delik = ters(dikdortgen(0, 0, 10, 20));
    auto k = _kontur_adimi(0, delik, true, a, {0, 0});
    EXPECT_NEAR(_cevre(k->giris, false), 4.5, 1e-12);
    EXPECT_NEAR(_cevre(k->cikis, false), 4.5, 1e-12);
    k = _kontur_adimi(0, delik, true, a, {0, 0}, [&](Nokta p) { return kontura_uzaklik(delik, p) < 3.0; });
    EXPECT_NEAR(_cevre(k->giris, false), 2.25, 1e-12);
    // No lead-in on holes, the lead-out stays.
    a["giris_ic"] = false;
    k = _kontur_adimi(0, delik, true, a, {0, 0});
    EXPECT_EQ(k->giris.size(), 1u);
    EXPECT_EQ(k->cikis.size(), 2u);

    // Lead-out: "Yok", clamped angle, laser off, dropped in material.
    a = IS_VARSAYILAN_AYARLAR();
    a["cikis_uzunluk"] = 5.0;
    const Nokta_listesi dis = dikdortgen(0, 0, 100, 50);
    k = _kontur_adimi(0, dis, false, a, {0, 0});
    ASSERT_EQ(k->cikis.size(), 2u);
    a["cikis_aci"] = 0.0;
    const Nokta_listesi c5 = _kontur_adimi(0, dis, false, a, {0, 0})->cikis;
    // S is the corner (0, 0) cut clockwise: the lead-out leans 5 degrees off the cut direction (0, 1).
    const double sin5 = std::sin(5 * PI / 180), cos5 = std::cos(5 * PI / 180);
    const Yon nb{-std::sqrt(0.5), -std::sqrt(0.5)};
    const Yon v = _birim(nb.x * sin5, nb.y * sin5 + cos5);
    EXPECT_NEAR(c5[1].x, 5 * v.x, 1e-9);
    EXPECT_NEAR(c5[1].y, 5 * v.y, 1e-9);
    a["cikis_lazer_kapali"] = true;
    EXPECT_TRUE(_kontur_adimi(0, dis, false, a, {0, 0})->cikis_kesilmez);
    k = _kontur_adimi(0, dis, false, a, {0, 0}, [&](Nokta p) { return uzaklik(p, {0, 0}) < 4.0; });
    EXPECT_EQ(k->cikis.size(), 1u);
    EXPECT_FALSE(k->cikis_kesilmez);
    a["cikis_tipi"] = "Yok";
    EXPECT_EQ(_kontur_adimi(0, dis, false, a, {0, 0})->cikis.size(), 1u);
}

TEST(CamKonturAdimiKur, StartTargetsAndCornerSkip) {
    Json a = IS_VARSAYILAN_AYARLAR();
    const Nokta_listesi dis = dikdortgen(0, 0, 200, 100);
    a["baslangic"] = "Yöne göre";
    a["giris_yon_kose"] = "Sağ alt";
    EXPECT_EQ(_kontur_adimi(0, dis, false, a, {0, 100})->yol[0], (Nokta{200, 0}));
    a["giris_yon_kose"] = "Sol üst";
    EXPECT_EQ(_kontur_adimi(0, dis, false, a, {200, 0})->yol[0], (Nokta{0, 100}));

    // Corner skip: the start moves 5 mm along an 11 mm edge, not along a 10 mm one.
    a = IS_VARSAYILAN_AYARLAR();
    a["giris_atlama"] = 5.0;
    EXPECT_EQ(_kontur_adimi(0, dikdortgen(0, 0, 100, 11), false, a, {-1, -1})->yol[0], (Nokta{0, 5}));
    EXPECT_EQ(_kontur_adimi(0, dikdortgen(0, 0, 100, 10), false, a, {-1, -1})->yol[0], (Nokta{0, 0}));
    // Blocked just after the corner: the corner itself is the next candidate.
    const auto k = _kontur_adimi(0, dikdortgen(0, 0, 100, 11), false, a, {-1, -1},
                                 [](Nokta p) { return !(p.x < 0 && p.y > 1); });
    EXPECT_EQ(k->yol[0], (Nokta{0, 0}));
    // A manual start point wins over the method.
    EXPECT_EQ(_kontur_adimi(0, dis, false, a, {-1, -1}, {}, Nokta{50, -3})->yol[0], (Nokta{50, 0}));
}

TEST(CamKonturAdimiKur, MicroJointsClosingAndCooling) {
    Json a = IS_VARSAYILAN_AYARLAR();
    const Nokta_listesi dis = dikdortgen(0, 0, 200, 100);
    a["mikro_aktif"] = true;
    EXPECT_EQ(_kontur_adimi(0, dis, false, a, {0, 0})->bosluklar,
              (std::vector<Aralik>{{149.75, 150.25}, {449.75, 450.25}}));
    a["mikro_kural"] = "Her X mm";
    for (auto [aralik, kenar, adet] : {std::tuple{300.0, 200.0, 2u}, {300.0, 199.5, 1u}, {300.0, 50.0, 1u},
                                       {0.5, 1.0, 202u}}) {
        Json b = a;
        b["mikro_aralik"] = aralik;
        EXPECT_EQ(_kontur_adimi(0, dikdortgen(0, 0, kenar, 100), false, b, {0, 0})->bosluklar.size(), adet)
            << aralik << " " << kenar;
    }
    a["mikro_kural"] = "Uzun kenarlarda";
    a["mikro_min_kenar"] = 150.0;
    // Starting at the corner (0, 0) clockwise: the 200 mm sides' middles lie 50 + 100 + 100 away.
    EXPECT_EQ(_kontur_adimi(0, dis, false, a, {0, 0})->bosluklar,
              (std::vector<Aralik>{{199.75, 200.25}, {499.75, 500.25}}));
    a["mikro_kural"] = "Sabit adet";
    a["mikro_adet"] = 0;
    EXPECT_TRUE(_kontur_adimi(0, dis, false, a, {0, 0})->bosluklar.empty());
    a["mikro_adet"] = 1e15;
    EXPECT_THROW(_kontur_adimi(0, dis, false, a, {0, 0}), DegerHatasi);
    // Holes: only manual joints when joints are for outer contours only; a
    // manual point off the path is moved onto it.
    a["mikro_adet"] = 2;
    const auto h = _kontur_adimi(0, ters(dis), true, a, {0, 0}, {}, {}, {{50, 3}});
    ASSERT_EQ(h->bosluklar.size(), 1u);
    EXPECT_LT(uzaklik(halka_noktasi(h->yol, (h->bosluklar[0].s0 + h->bosluklar[0].s1) / 2), {50, 0}), 1e-9);
    a["mikro_genislik"] = 0.5;
    EXPECT_TRUE(_kontur_adimi(0, {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}, false, a, {0, 0})->bosluklar.empty());

    // A manual joint near the start keeps its tab: the overcut stops short of it.
    a = IS_VARSAYILAN_AYARLAR();
    a["kapama"] = 3.0;
    auto k = _kontur_adimi(0, dis, false, a, {0, 0}, {}, {}, {{0, 2}});
    EXPECT_EQ(k->bosluklar, (std::vector<Aralik>{{1.75, 2.25}}));
    EXPECT_EQ(k->kapama, 1.75);
    for (const auto& p : k->kesim_parcalari())
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            // No cut segment crosses the tab between y = 1.75 and 2.25 on the edge x = 0.
            const bool kenarda = p[i].x == 0 && p[i + 1].x == 0;
            EXPECT_FALSE(kenarda && std::min(p[i].y, p[i + 1].y) < 2.25 - 1e-9 &&
                         std::max(p[i].y, p[i + 1].y) > 1.75 + 1e-9);
        }

    // Closing by the size table.
    a = IS_VARSAYILAN_AYARLAR();
    a["kapama"] = 2.0;
    a["kapama_kurallari"] = Json::array({{{"tip", "Boşluk"}, {"dis", false}, {"ic", true}, {"w0", 0}, {"w1", 50},
                                          {"h0", 0}, {"h1", 50}, {"boy", 1}}});
    struct Kapama {
        Nokta_listesi kontur;
        bool delik;
        double kapama;
        std::size_t bosluk;
    };
    for (const auto& d : {Kapama{ters(dikdortgen(0, 0, 30, 40)), true, 0.0, 1},
                          Kapama{dikdortgen(0, 0, 30, 40), false, 2.0, 0},
                          Kapama{ters(dikdortgen(0, 0, 50.5, 40)), true, 2.0, 0},
                          Kapama{ters(dikdortgen(0, 0, 50, 50)), true, 0.0, 1}}) {
        const auto s = _kontur_adimi(0, d.kontur, d.delik, a, {0, 0});
        EXPECT_EQ(s->kapama, d.kapama);
        ASSERT_EQ(s->bosluklar.size(), d.bosluk);
        if (d.bosluk) {
            EXPECT_EQ(s->bosluklar[0], (Aralik{_cevre(s->yol) - 1, _cevre(s->yol)}));
        }
    }
    a["kapama_kurallari"][0].erase("boy");
    a["kapama_kurallari"][0]["tip"] = "Aşırı kesim";
    EXPECT_EQ(_kontur_adimi(0, ters(dikdortgen(0, 0, 30, 40)), true, a, {0, 0})->kapama, 0.0);
    a["kapama_kurallari"] = Json::array({1});
    EXPECT_THROW(_kontur_adimi(0, dis, false, a, {0, 0}), DegerHatasi);
    a.erase("kapama_kurallari");
    a["kapama_tipi"] = "Yok";
    const auto yok = _kontur_adimi(0, dis, false, a, {0, 0});
    EXPECT_EQ(yok->kapama, 0.0);
    EXPECT_TRUE(yok->bosluklar.empty());

    // Cooling: a 30-degree tip, not a notch turning the other way.
    a = IS_VARSAYILAN_AYARLAR();
    a["sogutma_aktif"] = true;
    const double yari = 15 * PI / 180;
    const Nokta uc{0, 100};
    const Nokta_listesi ucgen = {{-100 * std::tan(yari), 0}, {100 * std::tan(yari), 0}, uc};
    const auto u = _kontur_adimi(0, ucgen, false, a, {0, 0});
    ASSERT_EQ(u->sogutma.size(), 1u);
    EXPECT_LT(uzaklik(u->sogutma[0], uc), 1e-9);
    const Nokta_listesi centik = {{0, 0}, {100, 0}, {100, 100}, {55, 100}, {50, 100 - 5 / std::tan(10 * PI / 180)},
                                  {45, 100}, {0, 100}};
    EXPECT_TRUE(_kontur_adimi(0, centik, false, a, {0, 0})->sogutma.empty());
    EXPECT_TRUE(_kontur_adimi(0, ters(ucgen), true, a, {0, 0})->sogutma.empty());
    // Manual cooling points land on the path.
    const auto m = _kontur_adimi(0, dis, false, a, {0, 0}, {}, {}, {}, {{100, -4}});
    EXPECT_EQ(m->sogutma, (Nokta_listesi{{100, 0}}));
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// Arc lead-ins in chorded holes: the points of the arc next to the start
// fall micrometres outside the chords, which must not count as material;
// every hole big enough for the lead-in gets it, pierced in the slug.
TEST(CamKonturAdimiKur, ArcLeadInsInChordedHoles) {
    struct Durum {
        const char* ad;
        Nokta_listesi delik;
        double giris;
    };
    const std::vector<Durum> durumlar = {
        {"50 mm, 72 chords", ters(daire(100, 100, 25, 72)), 3.0},
        {"50 mm, 72 chords, 5 mm arc", ters(daire(100, 100, 25, 72)), 5.0},
        {"12 mm, 48 chords", ters(daire(100, 100, 6, 48)), 3.0},
        {"8 mm, 16 chords", ters(daire(100, 100, 4, 16)), 3.0},
        {"slot 24 x 6", ters(kanal(88, 97, 112, 103)), 3.0},
    };
    const Nokta_listesi dis = dikdortgen(0, 0, 200, 200);
    for (const char* tip : {"Yay", "Düz+Yay"}) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(std::string(tip) + " / " + d.ad);
            const Sekil s{d.ad, dis, {d.delik}, 4};
            Json a = IS_VARSAYILAN_AYARLAR();
            a["giris_tipi"] = tip;
            a["giris_uzunluk"] = d.giris;
            const auto k = _kontur_adimi(0, d.delik, true, a, {0, 0}, [&](Nokta p) { return !malzeme(s, p); });
            ASSERT_TRUE(k);
            EXPECT_FALSE(k->giris_uyarisi);
            ASSERT_GT(k->giris.size(), 2u);
            EXPECT_TRUE(nokta_icinde_mi(k->delme, d.delik));
            for (const Nokta& p : k->giris) EXPECT_FALSE(malzemede(s, p)) << p.x << ", " << p.y;
            // The start stays on the hole's wall.
            EXPECT_LT(kontura_uzaklik(d.delik, k->yol[0]), 1e-9);
        }
    }
}

// A reversed contour is cut the other way round; its leads stay on the
// scrap side: outside an outer contour, inside a hole.
TEST(CamKonturAdimiKur, ReversedContoursKeepLeadsOnScrap) {
    const Nokta_listesi dis = dikdortgen(0, 0, 100, 60);
    const Nokta_listesi delik = ters(daire(50, 30, 15, 72));
    const Sekil s{"plate", dis, {delik}, 4};
    const SerbestTesti serbest = [&](Nokta p) { return !malzeme(s, p); };
    for (const char* tip : {"Düz", "Yay", "Düz+Yay"}) {
        for (const char* cikis : {"Düz", "Yay"}) {
            for (const bool d : {false, true}) {
                SCOPED_TRACE(std::string(tip) + " / lead-out " + cikis + (d ? " / hole" : " / outer"));
                Json a = IS_VARSAYILAN_AYARLAR();
                a["giris_tipi"] = tip;
                a["cikis_tipi"] = cikis;
                a["cikis_uzunluk"] = 2.0;
                const auto k = _kontur_adimi(0, d ? delik : dis, d, a, {-10, -10}, serbest, {}, {}, {}, true);
                ASSERT_TRUE(k);
                EXPECT_EQ(_alan(k->yol) > 0, !d);  // reversed
                EXPECT_FALSE(k->giris_uyarisi);
                ASSERT_GT(k->giris.size(), 1u);
                EXPECT_FALSE(malzeme(s, k->delme)) << k->delme.x << ", " << k->delme.y;
                for (const Nokta& p : k->giris) EXPECT_FALSE(malzemede(s, p));
                ASSERT_GT(k->cikis.size(), 1u);
                for (const Nokta& p : k->cikis) EXPECT_FALSE(malzemede(s, p));
                EXPECT_FALSE(malzeme(s, k->cikis.back()));
            }
        }
    }
}

}  // namespace
}  // namespace velmorak
