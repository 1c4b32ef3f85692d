// Cutting paths of common-edge groups: the group record's geometry, shared
// lines and frame, interval subtraction, cell-by-cell and contour paths,
// micro-joints, and whole cutting plans of grid, L-shaped and any-shape
// groups in which every edge is cut exactly once.
#include <gtest/gtest.h>

#include <cmath>

#include "cam/ortak_kesim.h"
#include "core/errors.h"

namespace velmorak {
namespace {

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis) {
    return std::make_shared<Parca>(ad, "", std::move(dis), std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

// ------------------------------------------------------------ record and lines

void yakin(const GrupYolu& a, const GrupYolu& b) {
    EXPECT_EQ(a.first, b.first);
    ASSERT_EQ(a.second.size(), b.second.size());
    for (std::size_t i = 0; i < a.second.size(); ++i) {
        EXPECT_NEAR(a.second[i].x, b.second[i].x, 1e-9) << i;
        EXPECT_NEAR(a.second[i].y, b.second[i].y, 1e-9) << i;
    }
}

TEST(OrtakKesim, GrupGeometrisi) {
    const Json kafes{{"indeksler", {0, 1, 2, 3, 4, 5}}, {"x0", 10}, {"y0", 20}, {"w", 5}, {"h", 4},
                     {"satir", 2}, {"sutun", 3}, {"bosluk", 0.3}};
    const auto [hucreler, g] = ortak_grup_hucreleri(kafes);
    ASSERT_EQ(hucreler.size(), 6u);
    EXPECT_EQ(hucreler[1], (Hucre{15, 20, 20, 24}));
    EXPECT_EQ(hucreler[3], (Hucre{10, 24, 15, 28}));
    EXPECT_EQ(g, 0.0);
    const Json acik{{"indeksler", {0, 1}}, {"hucreler", {{0, 0, 100, 50}, {100.2, 0, 200.2, 50}}}, {"bosluk", nullptr}};
    EXPECT_EQ(ortak_grup_hucreleri(acik).second, 0.0);
    EXPECT_EQ(ortak_grup_cercevesi(acik), (Hucre{0, 0, 200.2, 50}));
    const Json genel{{"tip", "genel"}, {"indeksler", {0, 1}}, {"ortak", {{{10, 5}, {10, 40}}, {{12, 2}, {30, 2}}}}};
    EXPECT_TRUE(ortak_grup_genel_mi(genel));
    EXPECT_FALSE(ortak_grup_genel_mi(Json{{"tip", "Genel"}}));
    EXPECT_EQ(ortak_grup_cercevesi(genel), (Hucre{10, 2, 30, 40}));
    EXPECT_EQ(ortak_grup_cercevesi(Json{{"tip", "genel"}}), (Hucre{0, 0, 0, 0}));

    const Json k = ortak_grup_kaydir(kafes, 5, -3);
    EXPECT_EQ(k["x0"], 15.0);
    EXPECT_EQ(k["y0"], 17.0);
    EXPECT_EQ(kafes["x0"], 10);
    const Json a2 = ortak_grup_kaydir(acik, 1, 1);
    EXPECT_EQ(a2["hucreler"][1], Json::array({101.2, 1.0, 201.2, 51.0}));
    EXPECT_EQ(a2["indeksler"], acik["indeksler"]);
    EXPECT_EQ(ortak_grup_kaydir(genel, 1, 2)["ortak"][0][1], Json::array({11.0, 42.0}));
}

TEST(OrtakKesim, OrtakCizgilerVeCerceve) {
    const Json iki{{"indeksler", {0, 1}}, {"hucreler", {{0, 0, 100, 50}, {100.2, 0, 200.2, 50}}}, {"bosluk", 0.2}};
    auto [c3, f3] = _ortak_grup_cizgileri(iki, 3);
    ASSERT_EQ(c3.size(), 1u);
    EXPECT_EQ(c3[0], (Nokta_listesi{{100.1, -3}, {100.1, 53}}));
    EXPECT_EQ(*f3, (Nokta_listesi{{0, 0}, {0, 50}, {200.2, 50}, {200.2, 0}}));
    EXPECT_EQ(_ortak_grup_cizgileri(iki, 0).first[0], (Nokta_listesi{{100.1, 0}, {100.1, 50}}));

    const Json izgara{{"indeksler", {0, 1, 2, 3}},
                      {"hucreler", {{0, 0, 100, 50}, {100.2, 0, 200.2, 50}, {0, 50.2, 100, 100.2}, {100.2, 50.2, 200.2, 100.2}}},
                      {"bosluk", 0.2}};
    const auto [c4, f4] = _ortak_grup_cizgileri(izgara, 0);
    ASSERT_EQ(c4.size(), 2u);
    EXPECT_EQ(c4[0], (Nokta_listesi{{0, 50.1}, {200.2, 50.1}}));
    EXPECT_EQ(c4[1], (Nokta_listesi{{100.1, 0}, {100.1, 100.2}}));

    const Json sira{{"indeksler", {0, 1, 2}}, {"hucreler", {{0, 0, 10, 10}, {10.2, 0, 20.2, 10}, {20.4, 0, 30.4, 10}}}, {"bosluk", 0.2}};
    const auto c5 = _ortak_grup_cizgileri(sira, 0).first;
    ASSERT_EQ(c5.size(), 2u);
    EXPECT_LT(c5[0][0].y, c5[0][1].y);
    EXPECT_GT(c5[1][0].y, c5[1][1].y);
    // Lattice form: the line lies on the common edge.
    const Json kafes{{"indeksler", {0, 1}}, {"x0", 0}, {"y0", 0}, {"w", 10}, {"h", 5}, {"satir", 1}, {"sutun", 2}};
    EXPECT_EQ(_ortak_grup_cizgileri(kafes, 0).first[0], (Nokta_listesi{{10, 0}, {10, 5}}));
    // Any-shape groups give their lines back whole; no frame.
    const Json genel{{"tip", "genel"}, {"ortak", {{{10, 5}, {10, 20}, {12, 40}}}}};
    const auto [cg, fg] = _ortak_grup_cizgileri(genel, 5);
    EXPECT_EQ(cg[0].size(), 3u);
    EXPECT_FALSE(fg);
    // Whether the cells fill the frame.
    EXPECT_TRUE(ortak_grup_dolu_mu(izgara));
    Json l = izgara;
    l["hucreler"].erase(3);
    l["indeksler"].erase(3);
    EXPECT_FALSE(ortak_grup_dolu_mu(l));
}

TEST(OrtakKesim, AralikCikar) {
    using A = std::vector<AralikCifti>;
    struct Durum {
        A araliklar;
        double a, b;
        A kalan, cikan;
    };
    const Durum durumlar[] = {
        {{}, 0, 10, {{0, 10}}, {}},
        {{}, 0, 0.001, {}, {}},
        {{{10, 12}}, 0, 10, {{0, 10}}, {}},
        {{{-1, 11}}, 0, 10, {}, {{0, 10}}},
        {{{3, 4}}, 0, 10, {{0, 3}, {4, 10}}, {{3, 4}}},
        {{{1, 5}, {3, 7}}, 0, 10, {{0, 1}, {7, 10}}, {{1, 5}, {5, 7}}},
        {{{2, 9.9995}}, 0, 10, {{0, 2}}, {{2, 9.9995}}},
    };
    for (const Durum& d : durumlar) {
        const auto [kalan, cikan] = _aralik_cikar(d.araliklar, d.a, d.b);
        EXPECT_EQ(kalan, d.kalan);
        EXPECT_EQ(cikan, d.cikan);
    }
}

TEST(OrtakKesim, HucreHucreYollar) {
    const Json tek{{"indeksler", {0}}, {"hucreler", {{0, 0, 10, 5}}}, {"bosluk", 0.2}};
    const auto y1 = _ortak_parca_yollari(tek, {0}, false);
    ASSERT_EQ(y1.size(), 1u);
    EXPECT_EQ(y1[0].second, (Nokta_listesi{{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}}));

    const Json iki{{"indeksler", {0, 1}}, {"hucreler", {{0, 0, 100, 50}, {100.2, 0, 200.2, 50}}}, {"bosluk", 0.2}};
    const auto pp = _ortak_parca_yollari(iki, {0, 1}, false);
    ASSERT_EQ(pp.size(), 2u);
    yakin(pp[0], {0, {{0, 0}, {0, 50}, {100.1, 50}, {100.1, 0}, {0, 0}}});
    yakin(pp[1], {1, {{100.1, 50}, {200.2, 50}, {200.2, 0}, {100.1, 0}}});
    const auto ct = _ortak_parca_yollari(iki, {0, 1}, true);
    ASSERT_EQ(ct.size(), 2u);
    yakin(ct[0], {0, {{100.1, 0}, {0, 0}, {0, 50}, {100.1, 50}}});
    yakin(ct[1], {1, {{100.1, 0}, {100.1, 50}, {200.2, 50}, {200.2, 0}, {100.1, 0}}});
    EXPECT_TRUE(_ortak_parca_yollari(iki, {}, false).empty());
}

TEST(OrtakKesim, MikroBaglantilar) {
    const Nokta_listesi c{{0, 0}, {100, 0}};
    EXPECT_EQ(ortak_mikro_bosluklari(c, 3, 1), (std::vector<Aralik>{{24.5, 25.5}, {49.5, 50.5}, {74.5, 75.5}}));
    EXPECT_EQ(ortak_mikro_bosluklari({{0, 0}, {10, 0}}, 4, 2), (std::vector<Aralik>{{1, 3}, {3, 5}, {5, 7}, {7, 9}}));
    EXPECT_TRUE(ortak_mikro_bosluklari({{0, 0}, {9.99, 0}}, 4, 2).empty());
    EXPECT_TRUE(ortak_mikro_bosluklari(c, 0, 2).empty());
    EXPECT_TRUE(ortak_mikro_bosluklari(c, 2, 0).empty());
    // Along a polyline, not the straight distance between its ends.
    EXPECT_EQ(ortak_mikro_bosluklari({{0, 0}, {50, 0}, {50, 50}}, 1, 2), (std::vector<Aralik>{{49, 51}}));

    const std::vector<Nokta_listesi> cizgiler{{{0, 0}, {100, 0}}, {{60, 0}, {60, 40}}, {{30, -50}, {30, 50}}, {{0, 5}, {100, 5}}};
    EXPECT_EQ(capraz_bosluklari(cizgiler[0], cizgiler, 2), (std::vector<Aralik>{{29, 31}, {59, 61}}));
    // A copy of the line (not the very entry) is parallel: no gap either.
    EXPECT_TRUE(capraz_bosluklari({{0, 0}, {0, 0}}, cizgiler, 2).empty());
    EXPECT_EQ(capraz_bosluklari({{0, 0}, {100, 0}}, {{{0.5, -1}, {0.5, 1}}}, 2), (std::vector<Aralik>{{-0.5, 1.5}}));
}

TEST(OrtakKesim, KonturGrubuYollari) {
    // Two 100 × 50 plates with chamfered outer corners, 0.2 apart.
    const Nokta_listesi pah{{5, 0}, {100, 0}, {100, 50}, {5, 50}, {0, 45}, {0, 5}};
    Is is_;
    is_.parca_ekle({parca("pah", pah)});
    Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 0, 0}, Yerlesim{0, 180, false, 200.2, 50}});
    const Json g{{"indeksler", {0, 1}}, {"hucreler", {{0, 0, 100, 50}, {100.2, 0, 200.2, 50}}}, {"bosluk", 0.2}, {"kontur", true}};
    const auto [yollar, ortak] = ortak_kontur_yollari(is_, l, g);
    ASSERT_EQ(ortak.size(), 1u);
    EXPECT_NEAR(ortak[0][0].x, 100.1, 1e-9);
    EXPECT_NEAR(std::fabs(ortak[0][1].y - ortak[0][0].y), 50.2, 1e-6);
    ASSERT_EQ(yollar.size(), 2u);
    EXPECT_EQ(yollar[0].first, 0);
    EXPECT_EQ(yollar[0].second.front(), yollar[0].second.back());  // the whole grown ring
    EXPECT_NE(yollar[1].second.front(), yollar[1].second.back());  // open where the first one cut
    double uz = 0;
    for (const auto& [k, y] : yollar) uz += _cevre(y, false);
    const double halka = _cevre(_ofset_keskin(pah, 0.1), true);
    EXPECT_NEAR(uz, 2 * halka - 50.2, 1e-3);
    // Swapping the order swaps who cuts the shared stretch.
    const auto ters = ortak_kontur_yollari(is_, l, g, {1, 0}).first;
    EXPECT_EQ(ters[0].first, 1);
    EXPECT_EQ(ters[0].second.front(), ters[0].second.back());
    // Drawing a contour group gives its shared stretches and no frame.
    EXPECT_FALSE(ortak_grup_cizimi(is_, l, g).second);
    EXPECT_EQ(ortak_grup_cizimi(is_, l, g).first.size(), 1u);
}

// ------------------------------------------------------------ whole plans

struct PlanDurumu {
    Is is_;
    Levha levha{0, 1000, 500};

    explicit PlanDurumu(std::vector<Hucre> hucreler, Json ek = Json::object()) {
        is_.parca_ekle({parca("p", kare(0, 0, 100, 50))});
        is_.stoklar = {Stok("S", 1000, 500)};
        Json g{{"indeksler", Json::array()}, {"hucreler", Json::array()}, {"bosluk", 0.2}};
        for (const Hucre& h : hucreler) {
            g["indeksler"].push_back(static_cast<int>(levha.parcalar.size()));
            g["hucreler"].push_back(Json::array({h[0], h[1], h[2], h[3]}));
            levha.parcalar.push_back(Yerlesim{0, 0, false, h[0] + 10, h[1] + 10});
        }
        for (Json& h : g["hucreler"])
            for (Json& v : h) v = v.get<double>() + 10;
        g.update(ek);
        levha.ortak_gruplar.push_back(g);
    }

    // Laser-on pieces of the group's steps.
    std::vector<Nokta_listesi> parcalar(const KesimPlani& plan) const {
        std::vector<Nokta_listesi> p;
        const std::vector<int> uyeler = grup_indeksleri(levha.ortak_gruplar[0]);
        for (const KonturAdimi& s : plan.adimlar) {
            if (std::find(uyeler.begin(), uyeler.end(), s.parca_idx) == uyeler.end()) continue;
            EXPECT_EQ(s.tip, "ortak");
            for (const Nokta_listesi& q : s.kesim_parcalari()) p.push_back(q);
        }
        return p;
    }
};

double yol_uzakligi(Nokta p, const Nokta_listesi& y) {
    double d = 1e300;
    for (std::size_t i = 0; i + 1 < y.size(); ++i) {
        const Nokta a = y[i], b = y[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
        const double t = L2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / L2, 0.0, 1.0) : 0.0;
        d = std::min(d, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return d;
}

// How many pieces pass within 0.01 mm of p.
int kaplama(const std::vector<Nokta_listesi>& parcalar, Nokta p) {
    int n = 0;
    for (const Nokta_listesi& q : parcalar) n += yol_uzakligi(p, q) < 0.01;
    return n;
}

// Every line of cizgiler is cut exactly once at eight points along it.
void her_cizgi_bir_kez(const std::vector<Nokta_listesi>& parcalar, const std::vector<Nokta_listesi>& cizgiler) {
    for (const Nokta_listesi& c : cizgiler)
        for (double t = 0.0625; t < 1; t += 0.125) {
            const Nokta p{c[0].x + t * (c[1].x - c[0].x), c[0].y + t * (c[1].y - c[0].y)};
            EXPECT_EQ(kaplama(parcalar, p), 1) << "at " << p.x << ", " << p.y;
        }
}

double toplam(const std::vector<Nokta_listesi>& parcalar) {
    double s = 0;
    for (const Nokta_listesi& p : parcalar) s += _cevre(p, false);
    return s;
}

TEST(OrtakKesimPlani, IkiyeIkiIzgaraHerKenarBirKez) {
    // Cells (offset by 10 on the sheet): the frame 200.2 × 100.2 and the
    // shared lines x = 100.1 and y = 50.1.
    const std::vector<Nokta_listesi> cizgiler{
        {{10, 10}, {210.2, 10}},     {{10, 110.2}, {210.2, 110.2}}, {{10, 10}, {10, 110.2}},
        {{210.2, 10}, {210.2, 110.2}}, {{10, 60.1}, {210.2, 60.1}},   {{110.1, 10}, {110.1, 110.2}}};
    for (const char* tip : {"Parça parça", "C tipi", "Ortak kenar önce"}) {
        SCOPED_TRACE(tip);
        PlanDurumu d({{0, 0, 100, 50}, {100.2, 0, 200.2, 50}, {0, 50.2, 100, 100.2}, {100.2, 50.2, 200.2, 100.2}},
                     {{"kesim_tipi", tip}});
        const KesimPlani plan = kesim_plani(d.is_, d.levha);
        const auto p = d.parcalar(plan);
        her_cizgi_bir_kez(p, cizgiler);
        EXPECT_FALSE(kesim_kopyaya_giriyor(d.is_, d.levha, plan));  // members share their lines
        if (std::string(tip) != "Ortak kenar önce") { EXPECT_NEAR(toplam(p), 2 * (200.2 + 100.2) + 200.2 + 100.2, 1e-6); }
        // The shared lines are cut once: by one step each, counted in the plan.
        int ortak_adim = 0;
        for (const KonturAdimi& s : plan.adimlar) ortak_adim += s.tip == "ortak";
        if (std::string(tip) == "Ortak kenar önce") { EXPECT_EQ(ortak_adim, 3); }  // two lines and the frame
        // Advanced order cuts the same lines, member by member.
        Json a = d.is_.ayarlar;
        a["gelismis_sira"] = true;
        her_cizgi_bir_kez(d.parcalar(kesim_plani(d.is_, d.levha, &a)), cizgiler);
    }
}

TEST(OrtakKesimPlani, EksikHucreliGrupHucreHucreKesilir) {
    // An L of three cells, cut "shared lines first": the frame would run
    // through the missing cell, where another copy stands.
    PlanDurumu d({{0, 0, 100, 50}, {100.2, 0, 200.2, 50}, {0, 50.2, 100, 100.2}}, {{"kesim_tipi", "Ortak kenar önce"}});
    d.levha.parcalar.push_back(Yerlesim{0, 0, false, 115, 65});  // in the missing cell, not a member
    const KesimPlani plan = kesim_plani(d.is_, d.levha);
    const auto p = d.parcalar(plan);
    for (const Nokta_listesi& q : p)
        for (std::size_t i = 0; i + 1 < q.size(); ++i)
            for (double t = 0; t <= 1; t += 0.01) {
                const Nokta r{q[i].x + t * (q[i + 1].x - q[i].x), q[i].y + t * (q[i + 1].y - q[i].y)};
                // Nothing in or around the missing cell, its outer sides included.
                EXPECT_FALSE(r.x > 111 && r.y > 61) << r.x << ", " << r.y;
            }
    her_cizgi_bir_kez(p, {{{10, 10}, {210.2, 10}}, {{10, 10}, {10, 110.2}}, {{210.2, 10}, {210.2, 60.1}},
                          {{110.1, 60.1}, {210.2, 60.1}}, {{110.1, 60.1}, {110.1, 110.2}}, {{10, 110.2}, {110.1, 110.2}},
                          {{10, 60.1}, {110.1, 60.1}}, {{110.1, 10}, {110.1, 60.1}}});
    EXPECT_NEAR(toplam(p), 751.0, 1e-6);
    // The copy in the gap is cut whole, by its own contour.
    int kendi = 0;
    for (const KonturAdimi& s : plan.adimlar) kendi += s.parca_idx == 3 && s.tip == "kontur";
    EXPECT_EQ(kendi, 1);
}

TEST(OrtakKesimPlani, OrtakCizgilerdeMikroBaglanti) {
    const std::vector<Hucre> izgara{{0, 0, 100, 50}, {100.2, 0, 200.2, 50}, {0, 50.2, 100, 100.2}, {100.2, 50.2, 200.2, 100.2}};
    // Even micro-joints on the cell paths.
    PlanDurumu d(izgara, {{"kesim_tipi", "Parça parça"}, {"mikro_adet", 2}});
    for (const KonturAdimi& s : kesim_plani(d.is_, d.levha).adimlar)
        if (s.tip == "ortak") {
            ASSERT_EQ(s.bosluklar.size(), 2u);
            EXPECT_NEAR(s.bosluklar[0].s1 - s.bosluklar[0].s0, 0.5, 1e-12);
        }
    // Cross micro-joints where the shared lines cross.
    PlanDurumu c(izgara, {{"kesim_tipi", "Ortak kenar önce"}, {"capraz_mikro", 1.0}});
    Json a = c.is_.ayarlar;
    a["giris_aktif"] = false;
    int cizgi = 0;
    for (const KonturAdimi& s : kesim_plani(c.is_, c.levha, &a).adimlar)
        if (s.tip == "ortak" && !s.kapali) {
            ++cizgi;
            ASSERT_EQ(s.bosluklar.size(), 1u);
            const double orta = _cevre(s.yol, false) / 2;
            EXPECT_NEAR(s.bosluklar[0].s0, orta - 0.5, 1e-9);
        }
    EXPECT_EQ(cizgi, 2);
}

TEST(OrtakKesimPlani, GenelGrupUyeUye) {
    // Two plates 0.2 apart with one shared line, compensation on (0.1 mm):
    // the shared line once, then each plate's compensated outline without it.
    Is is_;
    is_.parca_ekle({parca("p", kare(0, 0, 100, 50))});
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf_dis"] = 0.1;
    is_.ayarlar["giris_aktif"] = false;
    Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 10, 10}, Yerlesim{0, 0, false, 110.2, 10}});
    l.ortak_gruplar.push_back(Json{{"tip", "genel"}, {"indeksler", {0, 1}}, {"ortak", {{{110.1, 10}, {110.1, 60}}}},
                                   {"bosluk", 0.2}, {"mikro_adet", 2}});
    const KesimPlani plan = kesim_plani(is_, l);
    std::vector<Nokta_listesi> p;
    int gapli = 0;
    for (const KonturAdimi& s : plan.adimlar) {
        EXPECT_EQ(s.tip, "ortak");
        gapli += !s.bosluklar.empty();
        for (const Nokta_listesi& q : s.kesim_parcalari()) p.push_back(q);
    }
    EXPECT_EQ(plan.adimlar.size(), 3u);
    EXPECT_FALSE(kesim_kopyaya_giriyor(is_, l, plan));
    EXPECT_EQ(gapli, 1);  // only the shared line carries micro-joints
    EXPECT_NEAR(toplam(p), 50 - 1.0 + 2 * (2 * (100.2 + 50.2) - 50), 1e-6);
    her_cizgi_bir_kez(p, {{{110.1, 10}, {110.1, 30}}, {{9.9, 9.9}, {110, 9.9}}, {{110.3, 60.1}, {210.3, 60.1}}});
}

TEST(OrtakKesimPlani, GenelGrupUyeUcuOrtagaGirmez) {
    // A sharp point 0.2 from its partner's overhang, as a star's point sits
    // in its partner's notch: the mitred compensated point would stand 0.29 mm
    // out and cut into the partner; the members' paths keep off each other
    // everywhere but on the shared line, and the outlines stay cut.
    Is is_;
    is_.parca_ekle({parca("uc", {{0, 0}, {16.8, 0}, {16.8, 20}}),  // a 40° point
                    parca("cikinti", {{17, 0}, {27, 0}, {27, 30}, {0, 30}, {0, 20.2}, {17, 20.2}})});
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf_dis"] = 0.1;
    is_.ayarlar["giris_aktif"] = false;
    Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 20, 30}, Yerlesim{1, 0, false, 20, 30}});
    l.ortak_gruplar.push_back(
        Json{{"tip", "genel"}, {"indeksler", {0, 1}}, {"ortak", {{{36.9, 30}, {36.9, 50}}}}, {"bosluk", 0.2}});
    const KesimPlani plan = kesim_plani(is_, l);
    ASSERT_EQ(plan.adimlar.size(), 3u);
    EXPECT_FALSE(kesim_denetimi(is_, l, plan).kopyada);
    EXPECT_FALSE(kesim_kopyaya_giriyor(is_, l, plan));
    // The point is cut round it, 0.1 out, up to the shared line's end.
    double en_ust = 0.0;
    for (const KonturAdimi& s : plan.adimlar)
        if (s.parca_idx == 0 && s.yol.size() > 2)
            for (const Nokta& q : s.yol) en_ust = std::max(en_ust, q.y);
    EXPECT_NEAR(en_ust, 50.1, 0.01);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// A group that names a copy the sheet does not have, holds one copy, or
// whose copies share no edge (apart from each other, away from their cells)
// is no common-edge group: it is reported, and its copies are cut as
// ordinary ones, never left out of the plan.
TEST(OrtakKesimPlani, KullanilamayanGrupKopyaBirakmaz) {
    Is is_;
    is_.parca_ekle({parca("p", kare(0, 0, 100, 50))});
    Levha l(0, 1000, 500);
    l.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 110.2, 10}, {0, 0, false, 300, 300}};
    is_.levhalar = {l};
    const PlanToplamlari tek = kesim_plani(is_, l).toplamlar();
    ASSERT_EQ(tek.delme, 3);
    const Json hucreli{{"indeksler", {0, 2}}, {"hucreler", {{10, 10, 110, 60}, {110.2, 10, 210.2, 60}}}, {"bosluk", 0.2}};
    const std::pair<Json, std::string> durumlar[] = {
        {Json{{"indeksler", {0, 99}}}, "levhada olmayan bir kopyayı gösteriyor (kopya 99; levhada 3 kopya var)"},
        {Json{{"indeksler", {0}}}, "grupta iki kopya yok"},
        {Json{{"indeksler", {0, 0}}}, "kopya 0 grupta iki kez var"},
        {Json{{"indeksler", {-1, 0}}}, "levhada olmayan bir kopyayı gösteriyor (kopya -1"},
        {Json{{"indeksler", {0, 2}}}, "kopya 0 gruptaki hiçbir kopyayla ortak kenar paylaşmıyor"},
        {Json{{"indeksler", {0, 2}}, {"kontur", true}}, "kopya 0 gruptaki hiçbir kopyayla ortak kenar paylaşmıyor"},
        {hucreli, "kopya 2 grubun kendisine ayırdığı hücrede değil"},
        // Side by side but with nothing to cut by (no cells, no lines): cut whole.
        {Json{{"indeksler", {0, 1}}, {"bosluk", 0.2}}, ""},
    };
    for (const auto& [g, neden] : durumlar) {
        SCOPED_TRACE(g.dump());
        Levha lg = l;
        lg.ortak_gruplar = {g};
        is_.levhalar = {lg};
        const std::optional<std::string> s = ortak_grup_sorunu(is_, lg, 0);
        if (neden.empty()) {
            EXPECT_FALSE(s) << *s;
        } else {
            ASSERT_TRUE(s);
            EXPECT_EQ(s->rfind(neden, 0), 0u) << *s;
        }
        const KesimPlani plan = kesim_plani(is_, lg);
        EXPECT_EQ(plan.toplamlar().delme, tek.delme);
        EXPECT_NEAR(plan.toplamlar().kesim_mm, tek.kesim_mm, 1e-6);
        for (int i = 0; i < 3; ++i) {
            int kendi = 0;
            for (const KonturAdimi& a : plan.adimlar) kendi += a.parca_idx == i && a.tip == "kontur" && !a.delik;
            EXPECT_EQ(kendi, 1) << i;
        }
    }
    // The message after opening names the sheet and the group.
    Levha lg = l;
    lg.ortak_gruplar = {Json{{"indeksler", {0, 99}}}, Json{{"indeksler", {0, 1}}, {"kontur", true}, {"bosluk", 0.2}}};
    is_.levhalar = {l, lg};
    EXPECT_EQ(ortak_grup_uyarilari(is_),
              std::vector<std::string>{"Levha 2, ortak kenar grubu [0, 99]: levhada olmayan bir kopyayı gösteriyor "
                                       "(kopya 99; levhada 3 kopya var); kopyaları tek tek kesilir."});
    // A true pair (its shared edge cut once) stays a group.
    EXPECT_FALSE(ortak_grup_sorunu(is_, lg, 1));
    int ortak = 0;
    for (const KonturAdimi& a : kesim_plani(is_, lg).adimlar) ortak += a.tip == "ortak";
    EXPECT_GT(ortak, 0);
}

}  // namespace
}  // namespace velmorak

#include "cam/gkod_ayristir.h"
#include "cam/kesilen_parca.h"
#include "cam/lazer_post.h"

namespace velmorak {
namespace {

// The laser-on pieces of a sheet's program, read back.
std::vector<Nokta_listesi> programin_lazeri(const Is& is_, const Levha& l) {
    std::vector<Nokta_listesi> p;
    for (const test::GBlok& b : test::gkod_ayristir(gkod(is_, l, nullptr, nullptr, "GRUP")).bloklar)
        if (!b.markalama)
            for (const test::GParca& q : b.parcalar) p.push_back(test::orneklenmis(q));
    return p;
}

// A pair of 60 × 40 plates in a grid group whose gap (0.3) gives each half
// the gap, the job compensated 0.15 at kerf 0.3, and each copy asking its
// own: the job's amount, one of its own, none (switched off), or a direction
// mode that shrinks, its outline set to "yok". Where a member asks what the
// shared line gives, the group is cut as one; otherwise the window's reason
// names that copy, and every copy comes out of the program as it would
// alone: the piece its beam leaves matches a sheet holding that copy only.
// A copy asking more than the gap holds and its neighbour cut into each
// other: the outputs' check says so.
TEST(OrtakKesimPlani, KopyaKendiTelafisiyleKesilir) {
    struct Durum {
        const char* ad;
        Json kopya0;  // levha.telafi of copy 0 (null: none)
        Json ayar;    // over the job's settings
        const char* neden;
        bool komsuya;
    };
    const Durum durumlar[] = {
        {"işin telafisi", nullptr, Json::object(), "", false},
        {"kendi dış 0.5", Json{{"aktif", true}, {"kerf_dis", 0.5}, {"kerf_ic", 0.5}}, Json::object(),
         "kopya 0 dış konturunda 0.5 mm telafi istiyor, ortak çizgi ise 0.15 mm verir", true},
        {"telafisi kapalı", Json{{"aktif", false}}, Json::object(),
         "kopya 0 dış konturunda 0 mm telafi istiyor, ortak çizgi ise 0.15 mm verir", false},
        {"hepsini daralt", nullptr, Json{{"kerf_mod", "Hepsini daralt"}},
         "kopya 0 dış konturunda -0.15 mm telafi istiyor, ortak çizgi ise 0.15 mm verir", false},
        {"dış kontur yok", nullptr, Json{{"_yon", "yok"}},
         "kopya 0 dış konturunda 0 mm telafi istiyor, ortak çizgi ise 0.15 mm verir", false},
    };
    for (const Durum& d : durumlar) {
        for (const char* tip : {"Parça parça", "C tipi", "Ortak kenar önce"}) {
            SCOPED_TRACE(std::string(d.ad) + " " + tip);
            Is is_;
            is_.parca_ekle({parca("p", kare(0, 0, 60, 40))});
            is_.ayarlar["kerf_aktif"] = true;
            is_.ayarlar["kerf"] = 0.3;
            is_.ayarlar["kerf_dis"] = 0.15;
            is_.ayarlar["kerf_ic"] = 0.15;
            is_.ayarlar["coedge_kesim_tipi"] = tip;
            for (const auto& [k, v] : d.ayar.items())
                if (k == "_yon") is_.parcalar[0]->kerf_yon = Json{{"0", v}};
                else is_.ayarlar[k] = v;
            Levha l(0, 300, 200);
            l.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 10, 50.3}};
            l.ortak_gruplar = {
                Json{{"indeksler", {0, 1}}, {"hucreler", {{10, 10, 70, 50}, {10, 50.3, 70, 90.3}}}, {"bosluk", 0.3}}};
            if (!d.kopya0.is_null()) l.telafi[0] = d.kopya0;
            is_.levhalar = {l};
            const std::optional<std::string> neden = ortak_grup_sorunu(is_, l, 0);
            if (*d.neden == '\0') {
                EXPECT_FALSE(neden) << *neden;
            } else {
                ASSERT_TRUE(neden);
                EXPECT_EQ(*neden, d.neden);
            }
            const test::KesilenLevha kesilen(programin_lazeri(is_, l), 0.3);
            for (int i = 0; i < 2; ++i) {
                if (d.komsuya) break;  // the two cut into each other
                Levha tek = l;
                tek.parcalar = {l.parcalar[static_cast<std::size_t>(i)]};
                tek.ortak_gruplar.clear();
                tek.telafi.clear();
                if (auto e = l.telafi.find(i); e != l.telafi.end()) tek.telafi[0] = e->second;
                const ParcaKonturlari k = parca_konturlari(*is_.parcalar[0], l.parcalar[static_cast<std::size_t>(i)]);
                const double yalniz = test::KesilenLevha(programin_lazeri(is_, tek), 0.3).fark_mm2(k);
                EXPECT_NEAR(kesilen.fark_mm2(k), yalniz, 0.3) << "copy " << i;
            }
            EXPECT_EQ(kesim_denetimi(is_, l, kesim_plani(is_, l)).kopyada, d.komsuya);
        }
    }
}

// A hole that the compensation splits (two windows joined by a slit
// narrower than the beam) is cut piece by piece: both windows come out of
// the program; a hole it consumes (0.3 mm across under 0.2 mm) is named in
// the plan, and the outputs' check says so. Holes it leaves whole are cut
// as before, one step each.
TEST(OrtakKesimPlani, TelafininBoldiguDelikHerParcasiylaKesilir) {
    const Nokta_listesi pencereler{{10, 10}, {25, 10}, {25, 19.875}, {35, 19.875}, {35, 10}, {50, 10},
                                   {50, 30}, {35, 30}, {35, 20.125}, {25, 20.125}, {25, 30}, {10, 30}};
    struct Durum {
        const char* ad;
        std::vector<Nokta_listesi> delikler;
        std::size_t delik_adimi;
        std::size_t kesilmeyen;
    };
    const Durum durumlar[] = {
        {"yarıkla birleşen iki pencere", {pencereler}, 2, 0},
        {"telafinin yok ettiği delik", {kare(5, 35, 5.3, 35.3), kare(52, 5, 57, 10)}, 1, 1},
        {"bütün kalan delikler", {kare(10, 10, 25, 30), kare(35, 10, 50, 30)}, 2, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.parca_ekle({std::make_shared<Parca>("p", "", kare(0, 0, 60, 40), d.delikler, std::vector<Nokta_listesi>{},
                                                std::vector<VarlikRef>{}, Nokta{})});
        is_.ayarlar["kerf_aktif"] = true;
        is_.ayarlar["kerf"] = 0.4;
        is_.ayarlar["kerf_dis"] = 0.2;
        is_.ayarlar["kerf_ic"] = 0.2;
        Levha l(0, 200, 100);
        l.parcalar = {{0, 0, false, 20, 20}};
        is_.levhalar = {l};
        const KesimPlani plan = kesim_plani(is_, l);
        std::size_t delik = 0;
        for (const KonturAdimi& a : plan.adimlar) delik += a.delik;
        EXPECT_EQ(delik, d.delik_adimi);
        ASSERT_EQ(plan.kesilmeyen.size(), d.kesilmeyen);
        if (d.kesilmeyen) {
            EXPECT_EQ(plan.kesilmeyen[0].kopya, 0);
            EXPECT_EQ(plan.kesilmeyen[0].kno, 1);
        }
        EXPECT_EQ(kesim_denetimi(is_, l, plan).kesilmeyen, d.kesilmeyen > 0);
        // What the canvas draws: one compensated outline per piece cut.
        EXPECT_EQ(parca_telafisi(is_, *is_.parcalar[0], &l.parcalar[0], &l, 0).size(), 1 + d.delik_adimi);
        // The windows' material is gone but for the slit's strip, narrower
        // than the beam.
        if (d.delik_adimi == 2) {
            const ParcaKonturlari k = parca_konturlari(*is_.parcalar[0], l.parcalar[0]);
            EXPECT_LT(test::KesilenLevha(programin_lazeri(is_, l), 0.4).fark_mm2(k), 3.0);
        }
    }
}

}  // namespace
}  // namespace velmorak
