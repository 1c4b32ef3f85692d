// The part technique page's logic on a sample part with three holes:
// contour numbering (the rebuild's area filter, outline by area), the
// temporary part carrying the record into part-local coordinates, the plan
// on a sheet just enclosing the part (first pierce at a manual start point,
// the start corner costing no more than the part's own size), the
// simulation's steps, the time summary with missing technology keys, the
// geometry-changed test and the writing of setting overrides.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor/parca_teknik.h"
#include "model/varsayilan_ayarlar.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

namespace velmorak {
namespace {

EOge kare(double x0, double y0, double x1, double y1, const std::string& tur = "kes") {
    return EOge({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, tur);
}
EOge daire(double cx, double cy, double r) { return EOge(cizim_geo::daire({cx, cy}, r), true, "kes"); }

// A 100 x 60 plate at (-50, 20) on the page with three holes along its middle.
EOge_listesi ornek() {
    EOge_listesi l;
    l.push_back(kare(-50, 20, 50, 80));
    l.push_back(daire(-30, 50, 5));
    l.push_back(daire(0, 50, 5));
    l.push_back(daire(30, 50, 5));
    return l;
}

Json ayarlar(const char* kose = "Sol alt") {
    Json a = IS_VARSAYILAN_AYARLAR();
    a["giris_aktif"] = false;
    a["sira_kose"] = kose;
    return a;
}

TEST(ParcaTeknik, KonturlarAlanSinirliVeDisHatEnBuyuk) {
    EOge_listesi l;
    l.push_back(daire(-30, 50, 5));                                   // hole A
    l.push_back(kare(-50, 20, 50, 80));                               // outline
    l.push_back(EOge({{0, 30}, {0.005, 30}, {0, 30.005}}, true));      // 0.0000125 mm²: dropped
    l.push_back(daire(30, 50, 5));                                    // hole B
    l.push_back(EOge({{0, 0}, {10, 0}}, false));                      // open: no contour
    const auto k = _konturlar(l);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].indeks, 1u);
    EXPECT_EQ(k[1].indeks, 0u);
    EXPECT_EQ(k[2].indeks, 3u);
    EXPECT_EQ(k[2].no, 2);  // the tiny contour took no number: B is hole 2 as in the rebuilt part
    const ParcaRef p = _gecici_parca(l, Json::object(), "p", teknik_kaydi(nullptr));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->delikler.size(), 2u);

    // Nearest contour within a tolerance; none on an empty page.
    const auto h = _en_yakin_kontur(l, {36, 50}, 1.0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->no, 2);
    EXPECT_NEAR(h->q.x, 35.0, 1e-6);
    EXPECT_FALSE(_en_yakin_kontur(l, {36, 50}, 0.5));
    EXPECT_FALSE(_en_yakin_kontur({}, {0, 0}, 10));
}

TEST(ParcaTeknik, IlkDelmeElleBaslangictaVeKoseSureyiUzatmaz) {
    const EOge_listesi l = ornek();
    Json k = teknik_kaydi(nullptr);
    k["elle_baslangic"]["1"] = Json::array({-35.0, 50.0});
    k["elle_mikro"].push_back(Json::array({0, 50.0, 35.0}));
    const ParcaRef p = _gecici_parca(l, Json::object(), "p", k);
    ASSERT_TRUE(p);
    EXPECT_EQ(parca_konumu(*p).x, -50.0);
    EXPECT_EQ(parca_konumu(*p).y, 20.0);
    EXPECT_EQ((*p->elle_baslangic)["1"], Json::array({15.0, 30.0}));  // part-local
    const auto plan = parca_plani(*p, ayarlar());
    ASSERT_FALSE(plan->plan.adimlar.empty());
    const KonturAdimi& ilk = plan->plan.adimlar.front();
    EXPECT_NEAR(ilk.delme.x + plan->ofset.x, -35.0, 1e-6);
    EXPECT_NEAR(ilk.delme.y + plan->ofset.y, 50.0, 1e-6);
    // The moves are on the page; the micro-joint splits the outline in two.
    int dis_parcalari = 0;
    for (const Hareket& h : plan->hareketler)
        if (!h.bos && !plan->plan.adimlar[h.adim].delik) ++dis_parcalari;
    EXPECT_EQ(dis_parcalari, 2);

    // Any start corner costs at most the part's own diagonal in rapid moves.
    const double kosegen = std::hypot(100.0, 60.0);
    const double bos_hiz = 50.0 * 1000.0 / 60.0;
    const double t0 = plan->plan.sure_sn(3.0, 1.0, 50.0);
    for (const char* kose : {"Sağ alt", "Sol üst", "Sağ üst"}) {
        const auto pk = parca_plani(*p, ayarlar(kose));
        EXPECT_LE(std::hypot(pk->plan.bos_hareketler[0].first.x - pk->plan.bos_hareketler[0].second.x,
                             pk->plan.bos_hareketler[0].first.y - pk->plan.bos_hareketler[0].second.y),
                  kosegen + 1e-6)
            << kose;
        EXPECT_LE(std::abs(pk->plan.sure_sn(3.0, 1.0, 50.0) - t0), 2 * kosegen / bos_hiz) << kose;
    }
}

TEST(ParcaTeknik, SimulasyonAdimlariVeOzet) {
    const ParcaRef p = _gecici_parca(ornek(), Json::object(), "p", teknik_kaydi(nullptr));
    const auto plan = parca_plani(*p, ayarlar());
    double s = 0.0;
    std::vector<double> sinirlar;
    for (const Hareket& h : plan->hareketler) {
        s += cizim_geo::uzunluk(h.pts, false);
        if (!h.bos) sinirlar.push_back(s);
    }
    ASSERT_EQ(sinirlar.size(), 4u);
    EXPECT_DOUBLE_EQ(sim_hedefi(*plan, 0.0, 1), sinirlar[0]);
    EXPECT_DOUBLE_EQ(sim_hedefi(*plan, sinirlar[0], 1), sinirlar[1]);   // on a boundary: the next one
    EXPECT_DOUBLE_EQ(sim_hedefi(*plan, sinirlar[1], -1), sinirlar[0]);
    EXPECT_DOUBLE_EQ(sim_hedefi(*plan, plan->toplam, 1), plan->toplam);
    EXPECT_DOUBLE_EQ(sim_hedefi(*plan, 0.0, -1), 0.0);

    // Missing keys take the defaults; a time that cannot be made shows "—".
    const Json t = teknoloji_tamamla(Json{{"hiz", 6.0}});
    EXPECT_EQ(t["delme"], 1.0);
    EXPECT_EQ(t["bos_hareket_hizi"], 50.0);
    EXPECT_EQ(t["hiz"], 6.0);
    EXPECT_NE(yol_ozeti(*plan, t).find(" sn"), std::string::npos);
    EXPECT_EQ(yol_ozeti(*plan, t).rfind("kesim ", 0), 0u);
    EXPECT_NE(yol_ozeti(*plan, Json::object()).find("— sn"), std::string::npos);
    // In English the line is English as a whole.
    dil::kur("en");
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    const std::string en = yol_ozeti(*plan, t);
    EXPECT_EQ(en.rfind("cut ", 0), 0u) << en;
    EXPECT_NE(en.find(" pierces • "), std::string::npos) << en;
    EXPECT_TRUE(en.ends_with(" s")) << en;
}

// A compensation switched on for this part alone ("Telafi uygula" on its
// page, the job's switch off) is in the page's plan and summary: the outline
// grows by 0.2 mm, the three holes shrink by it.
TEST(ParcaTeknik, OzetParcaninKendiTelafisiyle) {
    Json kayit = teknik_kaydi(nullptr);
    const Json a = ayarlar();
    ASSERT_FALSE(a["kerf_aktif"].get<bool>());
    const auto nominal = parca_plani(*_gecici_parca(ornek(), Json::object(), "p", kayit), a);
    kayit["teknik"] = Json{{"kerf_aktif", true}, {"kerf_dis", 0.2}, {"kerf_ic", 0.2}};
    const auto plan = parca_plani(*_gecici_parca(ornek(), Json::object(), "p", kayit), a);
    const double fark = plan->plan.toplamlar().kesim_mm - nominal->plan.toplamlar().kesim_mm;
    EXPECT_NEAR(fark, 2 * std::numbers::pi * 0.2 - 3 * 2 * std::numbers::pi * 0.2, 0.1);  // chorded circles
    EXPECT_EQ(yol_ozeti(*nominal, Json::object()).rfind("kesim 0.414 m", 0), 0u) << yol_ozeti(*nominal, Json::object());
    EXPECT_EQ(yol_ozeti(*plan, Json::object()).rfind("kesim 0.411 m", 0), 0u) << yol_ozeti(*plan, Json::object());
}

TEST(ParcaTeknik, GeometriDegistiNoktaKumeleriyle) {
    EOge_listesi l = ornek();
    l.push_back(EOge({{-40, 70}, {-20, 70}, {-20, 75}}, false, "isaret"));
    const ParcaRef p = _gecici_parca(l, Json::object(), "p", teknik_kaydi(nullptr));
    ASSERT_TRUE(p);
    // The page as it opens on the part: unchanged.
    EOge_listesi sayfa = parca_ogeleri(*p);
    EXPECT_FALSE(geometri_degisti(*p, sayfa));
    // Reversed and re-ordered lines: unchanged.
    std::reverse(sayfa.begin(), sayfa.end());
    for (EOge& o : sayfa) std::reverse(o.pts.begin(), o.pts.end());
    EXPECT_FALSE(geometri_degisti(*p, sayfa));
    // A reshaped marking line with the same sums of coordinates: changed.
    for (EOge& o : sayfa)
        if (o.tur == "isaret") {
            ASSERT_EQ(o.pts.size(), 3u);
            o.pts[0].x += 1;
            o.pts[1].x -= 1;
        }
    EXPECT_TRUE(geometri_degisti(*p, sayfa));
    // A moved part counts as changed; a marking line turned into a cut line too.
    EOge_listesi tasinan = parca_ogeleri(*p);
    for (EOge& o : tasinan) o.pts = cizim_geo::tasi(o.pts, 1, 0);
    EXPECT_TRUE(geometri_degisti(*p, tasinan));
    EOge_listesi tur = parca_ogeleri(*p);
    for (EOge& o : tur)
        if (o.tur == "isaret") o.tur = "kes";
    EXPECT_TRUE(geometri_degisti(*p, tur));
}

TEST(ParcaTeknik, OzelAyarYazma) {
    const Json genel{{"giris_tipi", "Düz"}, {"giris_uzunluk", 3}, {"kerf_aktif", false}};
    Json k = teknik_kaydi(nullptr);
    k["teknik"]["kerf_aktif"] = true;
    const Json r = ozel_ayar_yaz(k, Json{{"giris_tipi", "Yay"}, {"giris_uzunluk", 3.0}, {"yok", 1}}, genel);
    EXPECT_EQ(r, (Json{{"giris_tipi", "Yay"}}));
    EXPECT_EQ(k["teknik"], (Json{{"kerf_aktif", true}, {"giris_tipi", "Yay"}}));
    EXPECT_EQ(ozel_ayar_metni(Json{{"giris_tipi", "Yay"}, {"giris_uzunluk", 5.0}, {"a", true}}),
              "giris_tipi=Yay, giris_uzunluk=5.0, a=True");
    EXPECT_EQ(ozel_ayar_metni(Json::object()), "genel ayar");
    // An emptied value drops the override.
    ozel_ayar_yaz(k, Json{{"giris_tipi", nullptr}}, genel);
    EXPECT_FALSE(k["teknik"].contains("giris_tipi"));
}

}  // namespace
}  // namespace velmorak
