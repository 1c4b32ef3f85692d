// Technique settings layers and kerf compensation: which copy is compensated,
// by how much and to which side, and the offset itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cam/cam.h"
#include "core/errors.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return geometriden_parca("P", "", dis, delikler);
}

Nokta_listesi kare(double x0, double y0, double a) {
    return {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}};
}

struct Kutu {
    double x0, y0, x1, y1;
};
Kutu kutu(const Nokta_listesi& k) {
    Kutu b{1e300, 1e300, -1e300, -1e300};
    for (const Nokta& p : k) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

TEST(CamTeknikAyar, LayersAndTheCompensationDecision) {
    Is is_;
    auto p = parca(kare(0, 0, 10));
    is_.parca_ekle({p});

    // Layer kerf only when chosen and present.
    is_.ayarlar["kerf_parametreden"] = true;
    EXPECT_EQ(etkin_ayarlar(is_)["kerf"], 0.2);
    is_.katman_parametreleri["kesim"] = {{"kesim", {{"kerf", 0}}}};
    EXPECT_EQ(etkin_ayarlar(is_)["kerf_dis"], 0.1);
    is_.katman_parametreleri["kesim"] = {{"kesim", {{"kerf", 0.3}}}};
    Json e = etkin_ayarlar(is_);
    EXPECT_EQ(e["kerf"], 0.3);
    EXPECT_EQ(e["kerf_dis"], 0.15);
    EXPECT_EQ(e["kerf_ic"], 0.15);
    EXPECT_EQ(is_.ayarlar["kerf"], 0.2);  // the job's own settings stay
    is_.katman_parametreleri["kesim"] = {{"kesim", {{"kerf", "abc"}}}};
    EXPECT_THROW(etkin_ayarlar(is_), DegerHatasi);
    is_.ayarlar["kerf_parametreden"] = false;
    // Settings passed in stand for the job's.
    Json baska = is_.ayarlar;
    baska["giris_uzunluk"] = 7.0;
    EXPECT_EQ(levha_ayarlari(is_, nullptr, &baska)["giris_uzunluk"], 7.0);

    Levha l(0, 1000, 500, {Yerlesim{0}, Yerlesim{0}});
    l.teknik = {{"kerf_aktif", true}};
    EXPECT_TRUE(truthy(levha_ayarlari(is_, &l)["kerf_aktif"]));
    Json ciktisiz = is_.ayarlar;
    ciktisiz["_telafisiz"] = true;
    EXPECT_FALSE(truthy(levha_ayarlari(is_, &l, &ciktisiz)["kerf_aktif"]));
    l.teknik = Json::object();

    auto aktif = [&](const Json& a_levha, std::optional<int> idx = 0) {
        return truthy(yerlesim_ayarlari(a_levha, *p, &l, idx)["kerf_aktif"]);
    };
    Json a = levha_ayarlari(is_, &l);
    // The part's own switch and amounts count on every sheet, over the
    // sheet's switch either way; a copy's own entry counts over both.
    p->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 0.3}};
    EXPECT_TRUE(aktif(a));
    EXPECT_TRUE(aktif(a, std::nullopt));
    EXPECT_EQ(yerlesim_ayarlari(a, *p, &l, 0)["kerf_dis"], 0.3);
    Json acik = a;
    acik["kerf_aktif"] = true;
    p->teknik = Json{{"kerf_aktif", false}};
    EXPECT_FALSE(aktif(acik));
    p->teknik = Json{{"kerf_dis", 0.3}};  // no switch of its own: the sheet's
    EXPECT_FALSE(aktif(a));
    EXPECT_TRUE(aktif(acik));
    p->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 0.3}};
    l.telafi[0] = false;
    EXPECT_FALSE(aktif(a));
    p->teknik = Json{{"kerf_dis", 0.3}};
    l.telafi[0] = true;
    EXPECT_TRUE(aktif(a));
    EXPECT_FALSE(aktif(a, std::nullopt));  // no index: no per-copy entry
    a["kerf_aktif"] = true;
    l.telafi[0] = false;
    EXPECT_FALSE(aktif(a));
    l.telafi[0] = Json{{"aktif", true}, {"kerf_dis", 0.2}, {"kerf_ic", nullptr}, {"kerf_mod", "Hepsini daralt"}};
    Json ap = yerlesim_ayarlari(a, *p, &l, 0);
    EXPECT_TRUE(truthy(ap["kerf_aktif"]));
    EXPECT_EQ(ap["kerf_dis"], 0.2);
    EXPECT_EQ(ap["kerf_ic"], 0.1);
    EXPECT_EQ(ap["kerf_mod"], "Hepsini daralt");
    EXPECT_NE(ozel_telafi(l, 0), nullptr);
    EXPECT_EQ(ozel_telafi(l, 1), nullptr);
    l.telafi[1] = true;
    EXPECT_EQ(ozel_telafi(l, 1), nullptr);
    l.telafi[0] = Json{{"kerf_dis", 0.2}};  // no "aktif": on
    a["kerf_aktif"] = false;
    EXPECT_TRUE(aktif(a));

    // Machine output: only copies with their own amounts stay compensated.
    a["_telafisiz"] = "makine";
    EXPECT_TRUE(aktif(a, 0));
    EXPECT_FALSE(aktif(a, 1));
    a["_telafisiz"] = true;
    EXPECT_FALSE(aktif(a, 0));

    // Older part techniques hold only a cut width.
    p->teknik = Json{{"kerf", 0.4}, {"kerf_ic", 0.05}};
    Json b = parca_ayarlari(is_.ayarlar, *p);
    EXPECT_EQ(b["kerf_dis"], 0.2);
    EXPECT_EQ(b["kerf_ic"], 0.2);
    p->teknik = Json{{"kerf", 0.4}, {"kerf_dis", 0.1}};
    b = parca_ayarlari(is_.ayarlar, *p);
    EXPECT_EQ(b["kerf_dis"], 0.1);
    EXPECT_EQ(b["kerf_ic"], 0.1);
}

TEST(CamKerf, AmountsAndSigns) {
    struct Miktar {
        Json a;
        bool delik;
        double beklenen;
    };
    const Miktar miktarlar[] = {
        {{{"kerf_dis", 0.15}}, false, 0.15},         {{{"kerf_dis", nullptr}, {"kerf", 0.3}}, false, 0.15},
        {{{"kerf_dis", 0}, {"kerf", 0.3}}, false, 0.0}, {{{"kerf_ic", "0.2"}}, true, 0.2},
        {{{"kerf_ic", "abc"}}, true, 0.0},           {{{"kerf_dis", -0.1}}, false, 0.0},
        {Json::object(), false, 0.0},
    };
    for (const auto& m : miktarlar) EXPECT_EQ(telafi_miktari(m.a, m.delik), m.beklenen) << m.a.dump();

    Json a = {{"kerf_aktif", true}, {"kerf_dis", 0.1}, {"kerf_ic", 0.1}};
    struct Isaret {
        const char* mod;
        KerfYonu yon;
        int dis, delik;
    };
    const Isaret isaretler[] = {
        {"Hepsini daralt", {}, -1, -1},          {"İç genişlet / dış daralt", {}, -1, +1},
        {"Hepsini genişlet", {}, +1, +1},        {"X", {}, +1, -1},
        {"Hepsini daralt", "dis", +1, +1},       {"Hepsini genişlet", "ic", -1, -1},
        {"Hepsini genişlet", "yok", 0, 0},
    };
    for (const auto& s : isaretler) {
        a["kerf_mod"] = s.mod;
        EXPECT_EQ(telafi_isareti(a, false, s.yon), s.dis) << s.mod;
        EXPECT_EQ(telafi_isareti(a, true, s.yon), s.delik) << s.mod;
    }
    a.erase("kerf_mod");
    EXPECT_EQ(telafi_isareti(a, false), +1);
    a["kerf_aktif"] = false;
    EXPECT_EQ(telafi_isareti(a, false, "dis"), 0);
    const Nokta_listesi k = kare(0, 0, 10);
    EXPECT_EQ(telafi_konturu(k, false, a), k);
}

TEST(CamKerf, Offsets) {
    const Nokta_listesi k = kare(0, 0, 10);
    const Nokta_listesi ters(k.rbegin(), k.rend());
    for (const Nokta_listesi* girdi : {&k, &ters}) {
        auto keskin = _ofset(*girdi, 0.1, true);
        ASSERT_TRUE(keskin);
        EXPECT_EQ(keskin->size(), 4u);
        for (const Nokta& p : *keskin) {
            EXPECT_NEAR(std::abs(p.x - 5), 5.1, 1e-9);
            EXPECT_NEAR(std::abs(p.y - 5), 5.1, 1e-9);
        }
        // Round corners: every vertex 0.1 mm from the square, arcs within 0.01 mm.
        auto yuvarlak = _ofset(*girdi, 0.1);
        ASSERT_TRUE(yuvarlak);
        EXPECT_GT(yuvarlak->size(), 4u);
        for (const Nokta& p : *yuvarlak) {
            const YolKonumu en = _en_yakin_konum(k, p);
            EXPECT_NEAR(std::hypot(p.x - en.nokta.x, p.y - en.nokta.y), 0.1, 0.002);
        }
        auto ic = _ofset(*girdi, -0.1);
        ASSERT_TRUE(ic);
        const Kutu b = kutu(*ic);
        EXPECT_NEAR(b.x0, 0.1, 1e-9);
        EXPECT_NEAR(b.x1, 9.9, 1e-9);
        EXPECT_NEAR(b.y1, 9.9, 1e-9);
        EXPECT_FALSE(_ofset(*girdi, -6));
    }
    // Truncation toward zero on entry.
    const Nokta_listesi tek = {{1.2347, -1.2347}, {11.2347, -1.2347}, {11.2347, 8.7653}, {1.2347, 8.7653}};
    const Kutu t = kutu(*_ofset(tek, 0.001, true));
    EXPECT_NEAR(t.x0, 1.233, 1e-12);
    EXPECT_NEAR(t.y0, -1.235, 1e-12);
    EXPECT_EQ(_ofset(tek, 5e-10), tek);
    EXPECT_THROW(_ofset({{1e300, 0}, {1, 1}, {0, 1}}, 1), DegerHatasi);

    // A dumbbell split by an inward offset keeps its larger end.
    const Nokta_listesi halter = {{0, 0}, {30, 0}, {30, 9.9}, {40, 9.9}, {40, 0}, {50, 0},
                                  {50, 20}, {40, 20}, {40, 10.1}, {30, 10.1}, {30, 20}, {0, 20}};
    auto parca_k = _ofset(halter, -1, true);
    ASSERT_TRUE(parca_k);
    EXPECT_LT(kutu(*parca_k).x1, 30);
    // Every piece it leaves, the larger first; a ring's inside is no piece.
    const std::vector<Nokta_listesi> parcalar = _ofset_parcalari(halter, -1, true);
    ASSERT_EQ(parcalar.size(), 2u);
    EXPECT_EQ(parcalar[0], *parca_k);
    EXPECT_GT(kutu(parcalar[1]).x0, 40);
    // A cavity whose narrow mouth the growth closes leaves a ring.
    const Nokta_listesi oyuk = {{0, 0},  {20, 0}, {20, 20}, {0, 20}, {0, 10.2}, {5, 10.2},
                                {5, 15}, {15, 15}, {15, 5}, {5, 5},  {5, 9.8},  {0, 9.8}};
    const std::vector<Nokta_listesi> halka = _ofset_parcalari(oyuk, 0.5, true);
    ASSERT_EQ(halka.size(), 1u);
    EXPECT_NEAR(kutu(halka[0]).x0, -0.5, 1e-9);
    EXPECT_TRUE(_ofset_parcalari(halter, -15).empty());
}

TEST(CamKerf, CompensatedContoursOfACopy) {
    Is is_;
    // Holes 1 and 2; hole 3 is 0.3 mm across and vanishes under 0.2 mm.
    auto p = parca(kare(0, 0, 100), {kare(10, 10, 20), kare(50, 10, 20), kare(80, 80, 0.3)});
    p->kerf_yon = Json{{"2", "yok"}};
    is_.parca_ekle({p});
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf_ic"] = 0.2;
    Levha l(0, 1000, 500, {Yerlesim{0, 90.0, false, 300, 100}});
    is_.levhalar.push_back(l);

    const auto sonuc = parca_telafisi(is_, *p, &l.parcalar[0], &l, 0);
    ASSERT_EQ(sonuc.size(), 2u);
    EXPECT_EQ(sonuc[0].kno, 0);
    EXPECT_FALSE(sonuc[0].delik);
    EXPECT_EQ(sonuc[1].kno, 1);
    EXPECT_TRUE(sonuc[1].delik);
    // Outer grown by 0.1 around the placed square (200..300 x 100..200).
    const Kutu d = kutu(sonuc[0].kontur);
    EXPECT_NEAR(d.x0, 199.9, 2e-3);
    EXPECT_NEAR(d.y1, 200.1, 2e-3);
    // Hole 1 (10..30 x 10..30 locally) shrunk by 0.2 on the sheet.
    const Kutu h = kutu(sonuc[1].kontur);
    EXPECT_NEAR(h.x1 - h.x0, 19.6, 2e-3);
    EXPECT_NEAR(h.x0, 270.2, 2e-3);
    EXPECT_TRUE(telafi_var(is_, l));

    // The part's own switch counts on the sheet as in the part-local view.
    is_.ayarlar["kerf_aktif"] = false;
    p->teknik = Json{{"kerf_aktif", true}};
    EXPECT_EQ(parca_telafisi(is_, *p, nullptr).size(), 2u);
    EXPECT_EQ(parca_telafisi(is_, *p, &l.parcalar[0], &l, 0).size(), 2u);
    EXPECT_TRUE(telafi_var(is_, l));
    p->teknik = Json::object();
    EXPECT_FALSE(telafi_var(is_, l));
    // Zero amounts are not replaced by half the kerf.
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf_dis"] = 0;
    is_.ayarlar["kerf_ic"] = 0;
    EXPECT_FALSE(telafi_var(is_, l));
    EXPECT_FALSE(telafi_var(is_, Levha(0, 10, 10)));
    Levha yanlis(0, 10, 10, {Yerlesim{5}});
    EXPECT_THROW(telafi_var(is_, yanlis), DegerHatasi);
}

}  // namespace
}  // namespace velmorak
