// Common-edge blocks of the engine: the co-edge gap, the edge profile, the
// block grid, the block preparation and its pairs, the pairing cache (keyed
// on the outline itself), the opening of blocks into groups on the sheet, a
// whole run with common edges and the pair array of a triangle on a sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "core/errors.h"
#include "engine/ortak_kenar_blok.h"
#include "parts/cizim_kontrol.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return std::make_shared<Parca>(ad, "", std::move(dis), std::move(delikler), std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::shared_ptr<Is> is_kur(std::vector<std::shared_ptr<Parca>> parcalar, double g = 3000, double y = 1500) {
    auto is = std::make_shared<Is>();
    is->parca_ekle(parcalar);
    is->stoklar = {Stok("S", g, y)};
    return is;
}

TEST(OrtakKenarBlok, Bosluk) {
    auto is = is_kur({parca("p", kare(0, 0, 100, 50))});
    Motor m(is);
    struct Durum {
        Json ayar;
        double beklenen;
    };
    const Durum durumlar[] = {
        {Json::object(), 0.2},
        {{{"kerf_aktif", true}}, 0.2},
        {{{"kerf_aktif", true}, {"kerf_dis", 0.15}}, 0.3},
        {{{"kerf_aktif", true}, {"kerf_dis", nullptr}, {"kerf", 0.3}}, 0.3},
        {{{"kerf_aktif", true}, {"kerf_dis", -0.1}}, 0.0},
        {{{"kerf_aktif", false}, {"kerf", nullptr}}, 0.0},
    };
    const Json eski = is->ayarlar;
    for (const Durum& d : durumlar) {
        is->ayarlar = eski;
        is->ayarlar.update(d.ayar);
        EXPECT_NEAR(coedge_boslugu(m), d.beklenen, 1e-12) << d.ayar.dump();
    }
    is->ayarlar = eski;
    is->ayarlar["kerf_aktif"] = true;
    is->ayarlar["kerf_parametreden"] = true;
    is->katman_parametreleri = {{"kesim", {{"kesim", {{"kerf", 0.25}}}}}};
    EXPECT_NEAR(coedge_boslugu(m), 0.25, 1e-12);
    EXPECT_NEAR(m.kancalar.coedge_boslugu(m), 0.25, 1e-12);  // registered by default
}

// Squares p and q side by side on one sheet: the job's settings `ayar` over
// the defaults, each part's technique page, the sheet's technique and copy
// 0's own compensation.
std::shared_ptr<Is> iki_kare(const Json& ayar, const std::optional<Json>& p_teknik, const std::optional<Json>& q_teknik,
                             const Json& levha_teknik, const std::optional<Json>& kopya) {
    auto is = is_kur({parca("p", kare(0, 0, 10, 10)), parca("q", kare(0, 0, 10, 10))});
    is->ayarlar.update(ayar);
    if (p_teknik) is->parcalar[0]->teknik = *p_teknik;
    if (q_teknik) is->parcalar[1]->teknik = *q_teknik;
    Levha l(0, 3000, 1500, {Yerlesim{0, 0.0, false, 10, 10}, Yerlesim{1, 0.0, false, 30, 10}});
    l.teknik = levha_teknik;
    if (kopya) l.telafi[0] = *kopya;
    is->levhalar.push_back(l);
    return is;
}

// The gap copies keep covers the compensation wherever it is set (the job,
// a sheet's technique, a part's technique page, one copy): a beam's reach
// past its copy and a neighbour's piece cut oversize (compensation past half
// the kerf). Without compensation anywhere the part gap alone holds.
TEST(OrtakKenarBlok, AralikHerTelafiyiKapsar) {
    struct Durum {
        const char* ad;
        Json ayar;                  // over the job's settings
        std::optional<Json> parca;  // the part's technique
        Json levha_teknik = Json::object();
        std::optional<Json> kopya;  // copy 0's own compensation
        double beklenen;
    };
    const Json kerf3 = {{"kerf", 3}, {"kerf_aktif", false}, {"parca_araligi", 1.0}};
    const Durum durumlar[] = {
        {"telafi yok", kerf3, {}, Json::object(), {}, 1.0},
        {"işte", {{"kerf", 3}, {"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}, {"parca_araligi", 1.0}}, {},
         Json::object(), {}, 3.0},
        {"parça sayfasında", kerf3, Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}}, Json::object(), {}, 3.0},
        {"parçada yalnız kesim genişliği", kerf3, Json{{"kerf_aktif", true}, {"kerf", 2}}, Json::object(), {}, 2.0},
        {"levha tekniğinde", kerf3, {}, Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}}, {}, 3.0},
        {"tek kopyada", kerf3, {}, Json::object(), Json{{"kerf_dis", 1.5}, {"kerf_ic", 1.0}}, 3.0},
        // Switched on alone: the job's own compensation (0.1) and half the kerf.
        {"tek kopyada açık", kerf3, {}, Json::object(), Json(true), 1.6},
        {"parça kapatır", {{"kerf", 3}, {"kerf_aktif", true}, {"kerf_dis", 1.5}, {"parca_araligi", 1.0}},
         Json{{"kerf_aktif", false}}, Json::object(), {}, 3.0},
        // Past half the kerf the neighbour stands out 1 mm: 4 + 1.
        {"yarım kerften büyük", {{"kerf", 3}, {"kerf_aktif", true}, {"kerf_dis", 2.5}, {"kerf_ic", 0}, {"parca_araligi", 1.0}},
         {}, Json::object(), {}, 5.0},
        {"geniş aralık", {{"kerf", 3}, {"kerf_aktif", true}, {"kerf_dis", 1.5}, {"parca_araligi", 8.0}}, {}, Json::object(),
         {}, 8.0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Motor m(iki_kare(d.ayar, d.parca, {}, d.levha_teknik, d.kopya));
        EXPECT_NEAR(m.etkin_aralik(), d.beklenen, 1e-12);
    }
}

// Each type keeps its own compensation's share of the gap: two copies keep
// the sum of their types' shares, enough for the gap and for either one's
// beam past its outline onto the other's as-cut piece, while copies of an
// uncompensated type keep the part gap alone among themselves. A job
// compensated alike everywhere, or not at all, keeps its one gap.
TEST(OrtakKenarBlok, HerTurKendiTelafiPayini) {
    struct Durum {
        const char* ad;
        Json ayar;
        std::optional<Json> parca;  // p's technique
        Json levha_teknik = Json::object();
        std::optional<Json> q_teknik;
        std::optional<Json> kopya;  // copy 0's (a p) own compensation
        double p, q;                // the shares
    };
    const Json kerf3 = {{"kerf", 3}, {"kerf_aktif", false}, {"parca_araligi", 1.0}};
    const Json telafili = {{"kerf", 3}, {"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}, {"parca_araligi", 1.0}};
    const Json yarim_ustu = {{"kerf_aktif", true}, {"kerf_dis", 2.5}, {"kerf_ic", 0}};
    const auto ile = [](Json a, const Json& b) {
        a.update(b);
        return a;
    };
    const Durum durumlar[] = {
        {"telafi yok", kerf3, {}, Json::object(), {}, {}, 0.5, 0.5},
        {"her yerde aynı", telafili, {}, Json::object(), {}, {}, 1.5, 1.5},
        // p's beam reaches 3 mm: 2.5 + 0.5 beside q, 5 between two p.
        {"parça sayfasında", kerf3, Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}}, Json::object(), {},
         {}, 2.5, 0.5},
        {"levha tekniğinde, q kapatır", kerf3, {}, Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}},
         Json{{"kerf_aktif", false}}, {}, 2.5, 0.5},
        {"tek kopyada", kerf3, {}, Json::object(), {}, Json{{"kerf_dis", 1.5}, {"kerf_ic", 1.0}}, 2.5, 0.5},
        // Reach 4, oversize 1 everywhere: 5 between any two.
        {"her yerde yarım kerften büyük", ile(kerf3, yarim_ustu), {}, Json::object(), {}, {}, 2.5, 2.5},
        // p reaches 4 and stands out 1, q reaches 3: p-q 4, q-q 3, p-p 5.
        {"iki telafi", telafili, yarim_ustu, Json::object(), {}, {}, 2.5, 1.5},
        // p reaches 4 and stands out 1 beside uncompensated q: 3.5 + 0.5.
        {"yarım kerften büyük, komşu telafisiz", kerf3, yarim_ustu, Json::object(), {}, {}, 3.5, 0.5},
        {"geniş aralık", ile(kerf3, {{"parca_araligi", 8.0}}), Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}},
         Json::object(), {}, {}, 4.0, 4.0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Motor m(iki_kare(d.ayar, d.parca, d.q_teknik, d.levha_teknik, d.kopya));
        EXPECT_NEAR(m.tur_payi(0), d.p, 1e-12);
        EXPECT_NEAR(m.tur_payi(1), d.q, 1e-12);
        // The widest gap is the sheets' one (etkin_aralik) where one
        // compensation holds everywhere.
        EXPECT_GE(m.en_genis_aralik(), m.etkin_aralik());
    }
}

// A type that grows by a larger share than the job's least keeps the edge
// margin itself, not its share past it: a compensated square with its
// outline on the margin, at a plain sheet's edge or at a shaped sheet's
// cut-out, is no overlap; 1 mm nearer, it is. Placing keeps it further off.
TEST(OrtakKenarBlok, BuyukPayliTurKenarPayinaKadarGelir) {
    for (const bool sekilli : {false, true}) {
        SCOPED_TRACE(sekilli ? "kesik levha" : "düz levha");
        auto is = is_kur({parca("p", kare(0, 0, 10, 10)), parca("q", kare(0, 0, 10, 10))}, 200, 200);
        is->ayarlar.update({{"kerf", 3}, {"kerf_aktif", false}, {"parca_araligi", 1.0}, {"kenar_payi", 10.0}});
        is->parcalar[0]->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}};
        if (sekilli)
            is->stoklar[0].sekil = Json{{"dis", {{0, 0}, {200, 0}, {200, 200}, {0, 200}}},
                                        {"delikler", {{{100, 50}, {150, 50}, {150, 150}, {100, 150}}}}};
        Motor m(is);
        ASSERT_GT(m.tur_payi(0), m.tur_payi(1));
        // At the cut-out's left edge (100) on a shaped sheet, else at the
        // sheet's left edge (0): the square's near side 10 mm off, then 9.
        for (const double ara : {10.0, 9.0}) {
            const double x = sekilli ? 100 - ara - 10 : ara;
            const Levha l(0, 200, 200, {Yerlesim{0, 0.0, false, x, 95}, Yerlesim{1, 0.0, false, 170, 20}});
            EXPECT_EQ(m.cakisanlar(l).empty(), ara == 10.0) << ara << " mm";
        }
    }
}

TEST(OrtakKenarBlok, IzgaraVeProfil) {
    struct Durum {
        int k;
        double cw, ch, ust, g, lmin;
        bool sira;
        std::pair<int, int> beklenen;
    };
    const Durum durumlar[] = {
        {2, 100, 100, 100, 0, 0, false, {1, 2}},    {2, 300, 100, 300, 0.2, 10, false, {2, 1}},
        {6, 300, 100, 300, 0.2, 10, false, {3, 2}}, {4, 100, 100, 100, 0.2, 10, false, {2, 2}},
        {12, 120, 40, 120, 0.2, 10, false, {6, 2}}, {7, 50, 80, 50, 0.3, 10, false, {1, 7}},
        {4, 100, 100, 0, 0.2, 10, false, {1, 4}},   {4, 100, 100, 100, 0.2, 10, true, {1, 4}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(izgara(d.k, d.cw, d.ch, d.ust, d.g, d.lmin, d.sira), d.beklenen) << d.k << " " << d.cw;

    // 420 × 100 with 10.5 mm steps cut out of every corner.
    const double s = 10.5;
    auto is = is_kur({parca("duz", kare(0, 0, 420, 100)),
                      parca("basamak", {{s, 0}, {420 - s, 0}, {420 - s, s}, {420, s}, {420, 100 - s}, {420 - s, 100 - s},
                                        {420 - s, 100}, {s, 100}, {s, 100 - s}, {0, 100 - s}, {0, s}, {s, s}})});
    Motor m(is);
    const auto p0 = _kenar_profili(m, 0);
    ASSERT_EQ(p0.size(), 2u);
    EXPECT_NEAR(p0[0].yan, 100, 1e-9);
    EXPECT_NEAR(p0[0].ust, 420, 1e-9);
    EXPECT_TRUE(p0[0].dik);
    EXPECT_NEAR(p0[1].yan, 420, 1e-6);
    const auto p1 = _kenar_profili(m, 1);
    ASSERT_EQ(p1.size(), 2u);
    EXPECT_NEAR(p1[0].yan, 79, 1e-9);
    EXPECT_NEAR(p1[0].ust, 399, 1e-9);
    EXPECT_FALSE(p1[0].dik);
    EXPECT_NEAR(p1[1].yan, 399, 1e-6);
    EXPECT_NEAR(p1[1].ust, 79, 1e-6);
}

TEST(OrtakKenarBlok, HazirlikKismiMod) {
    // Defaults: partial mode, two copies per block, 10 mm least edge.
    auto is = is_kur({parca("p", kare(0, 0, 300, 100))});
    Motor m(is);
    m.secenek["coedge"] = true;
    m.yenile();
    EXPECT_EQ(_coedge_hazirla(m, Kalanlar{{0, 5}}), (Kalanlar{{0, 1}, {1, 2}}));
    ASSERT_EQ(m.turler->bloklar.size(), 1u);
    const SanalTur& b = *m.turler->bloklar[0];
    ASSERT_EQ(b.uyeler.size(), 2u);
    EXPECT_DOUBLE_EQ(b.uyeler[0].aci, 90.0);
    EXPECT_NEAR(b.genislik, 200.2, 1e-9);
    EXPECT_NEAR(b.yukseklik, 300, 1e-9);
    EXPECT_EQ(b.ad, "ortak kenar");
    EXPECT_NEAR(b.alan, 60000, 1e-9);
    m.yenile();
    EXPECT_EQ(_coedge_hazirla(m, Kalanlar{{0, 4}}), (Kalanlar{{1, 2}}));

    // Reasons for types that cannot join.
    auto is2 = is_kur({parca("daire", {{0, 0}, {9, 0}, {9, 9}, {0, 9}}), parca("p", kare(0, 0, 300, 100))});
    is2->parcalar[1]->donme = "Sabit (döndürme yok)";
    Motor m2(is2);
    m2.secenek["coedge_min"] = 20.0;
    const Kalanlar k2 = _coedge_hazirla(m2, Kalanlar{{0, 3}, {1, 4}});
    ASSERT_TRUE(m2.coedge_disi);
    EXPECT_EQ((*m2.coedge_disi)["0"], "ortak kesilebilecek düz kenar 9.0 mm < 20 mm");
    EXPECT_FALSE(m2.coedge_disi->contains("1"));
    EXPECT_EQ(k2, (Kalanlar{{0, 3}, {2, 2}}));
}

Nokta_listesi daire(double cx, double cy, double r) {
    Nokta_listesi p;
    for (int i = 0; i < 32; ++i) p.push_back({cx + r * std::cos(i * M_PI / 16), cy + r * std::sin(i * M_PI / 16)});
    return p;
}

// A hole drawn over the outline (a round notch, a slot across an edge) takes
// the stretch it crosses: the outline the type takes up holds it, the edge
// profile shares no edge it crosses and still shares those it leaves
// straight, and a pairing keeps the partner clear of it. Plain plates and
// holes inside keep their outline point for point, and the pair module
// still pairs the outer contours alone.
TEST(OrtakKenarBlok, KenariAsanDelikKenariPaylastirmaz) {
    const Nokta_listesi levha = kare(0, 0, 140, 90);
    auto is = is_kur({parca("delikli", levha, {daire(70, 45, 10)}), parca("centik", levha, {daire(70, 0, 5)}),
                      parca("teget", levha, {daire(70, 5, 5)}), parca("yuva", levha, {kare(130, 40, 150, 50)}),
                      parca("az çentik", levha, {daire(70, 4.8, 5)})});
    EXPECT_EQ(kapladigi_dis(*is->parcalar[0]), levha);
    EXPECT_EQ(kapladigi_dis(*is->parcalar[2]), levha);
    const Nokta_listesi c = kapladigi_dis(*is->parcalar[1]);
    const auto k = kutu(c);
    EXPECT_NEAR(k[1], -5, 1e-3);
    EXPECT_NEAR(std::fabs(alan_hesapla(c)), 12600 + std::fabs(alan_hesapla(daire(70, 0, 5))) / 2, 0.05);
    for (const Nokta& q : levha) EXPECT_NE(std::find(c.begin(), c.end(), q), c.end()) << q.x << ", " << q.y;

    Motor m(is);
    // The notched plate: side by side along its whole sides, never one above
    // the other; the slotted one one above the other along its whole width.
    const auto centik = _kenar_profili(m, 1);
    ASSERT_EQ(centik.size(), 2u);
    EXPECT_FALSE(centik[0].dik);
    EXPECT_NEAR(centik[0].yan, 90, 1e-6);
    EXPECT_NEAR(centik[0].ust, 0, 1e-9);
    const auto yuva = _kenar_profili(m, 3);
    ASSERT_EQ(yuva.size(), 2u);
    EXPECT_FALSE(yuva[0].dik);
    EXPECT_NEAR(yuva[0].ust, 140, 1e-6);

    // A pairing of either keeps each member's hole the gap clear of the other member.
    for (int t : {1, 3}) {
        SCOPED_TRACE(is->parcalar[static_cast<std::size_t>(t)]->ad);
        const std::optional<Eslesme> e = m.kancalar.eslesme(m, t, t, 0.2, 10.0, true);
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->kapladigi);
        const Parca& p = *is->parcalar[static_cast<std::size_t>(t)];
        const auto yer = [&](const Nokta_listesi& n, double aci, Nokta kay) { return donustur(n, aci, kay.x, kay.y); };
        EXPECT_TRUE(ortak_kenar::_cakisma_yok(yer(p.delikler[0], e->aci_a, e->kay_a), yer(p.dis, e->aci_b, e->kay_b), 0.2));
        EXPECT_TRUE(ortak_kenar::_cakisma_yok(yer(p.delikler[0], e->aci_b, e->kay_b), yer(p.dis, e->aci_a, e->kay_a), 0.2));
    }
    // The window's array of cells takes a plate only without such a hole,
    // one 0.2 mm past the edge too (its box is still 99.8 % full).
    for (int t : {0, 1, 2, 3, 4}) EXPECT_EQ(dikdortgen_mi(m, Yerlesim{t, 0, false, 500, 500}), t == 0 || t == 2) << t;
    // The pair array lays such pairs on a sheet alike: every member's hole
    // keeps the gap clear of its partner and the array's copies keep clear
    // of one another.
    for (int t : {1, 3}) {
        SCOPED_TRACE(is->parcalar[static_cast<std::size_t>(t)]->ad);
        Levha l(0, 3000, 1500, {Yerlesim{t, 0, false, 500, 500}});
        const auto [eklenen, hata] = genel_coedge_dizisi(m, l, 0, 2, 2);
        ASSERT_FALSE(hata) << *hata;
        ASSERT_EQ(l.ortak_gruplar.size(), 4u);
        EXPECT_TRUE(m.cakisanlar(l).empty());
        const Parca& p = *is->parcalar[static_cast<std::size_t>(t)];
        const auto yer = [&](const Nokta_listesi& n, int i) {
            const Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
            return donustur(n, y.aci, y.x, y.y, y.ayna);
        };
        for (const Json& g : l.ortak_gruplar) {
            const std::vector<int> u = grup_indeksleri(g);
            ASSERT_EQ(u.size(), 2u);
            EXPECT_TRUE(ortak_kenar::_cakisma_yok(yer(p.delikler[0], u[0]), yer(p.dis, u[1]), 0.2));
            EXPECT_TRUE(ortak_kenar::_cakisma_yok(yer(p.delikler[0], u[1]), yer(p.dis, u[0]), 0.2));
        }
    }
    // The pair module pairs the outer contour as a plate without the notch.
    const std::optional<Eslesme> cift = m.kancalar.eslesme(m, 1, 1, 0.2, 10.0, false);
    const std::optional<Eslesme> duz = m.kancalar.eslesme(m, 0, 0, 0.2, 10.0, false);
    ASSERT_TRUE(cift && duz);
    EXPECT_FALSE(cift->kapladigi);
    EXPECT_EQ(cift->ortak, duz->ortak);
    EXPECT_EQ(cift->kay_b.x, duz->kay_b.x);
    EXPECT_EQ(cift->kay_b.y, duz->kay_b.y);
}

TEST(OrtakKenarBlok, EslesmeOnbellegiHatYaKaynar) {
    auto is = is_kur({parca("ucgen", {{0, 0}, {100, 0}, {0, 50}})});
    Motor m(is);
    const std::optional<Eslesme> e1 = m.kancalar.eslesme(m, 0, 0, 0.2, 10.0, true);
    ASSERT_TRUE(e1);
    // Same key: the stored answer.
    const std::optional<Eslesme> e1b = m.kancalar.eslesme(m, 0, 0, 0.20001, 10.0, true);
    ASSERT_TRUE(e1b);
    EXPECT_EQ(e1b->g, 0.2);
    // An edited outline with the same number of points is paired again.
    is->parcalar[0]->dis = {{0, 0}, {200, 0}, {0, 50}};
    const std::optional<Eslesme> e2 = m.kancalar.eslesme(m, 0, 0, 0.2, 10.0, true);
    ASSERT_TRUE(e2);
    const auto boy = [](const Eslesme& e) {
        return std::hypot(e.ortak[1][0].get<double>() - e.ortak[0][0].get<double>(),
                          e.ortak[1][1].get<double>() - e.ortak[0][1].get<double>());
    };
    EXPECT_NEAR(boy(*e1), std::hypot(100, 50), 1e-6);
    EXPECT_NEAR(boy(*e2), std::hypot(200, 50), 1e-6);
    // A circle-like outline has none, and the none is kept.
    is->parca_ekle({parca("daire", [] {
        Nokta_listesi p;
        for (int i = 0; i < 45; ++i) p.push_back({20 * std::cos(i * 2 * M_PI / 45), 20 * std::sin(i * 2 * M_PI / 45)});
        return p;
    }())});
    EXPECT_FALSE(m.kancalar.eslesme(m, 1, 1, 0.2, 10.0, true));
    EXPECT_FALSE(m.kancalar.eslesme(m, 1, 1, 0.2, 10.0, true));

    // A hole moved over the edge, the outline and the hole's point count
    // unchanged, is paired again: the partner keeps clear of it.
    is->parca_ekle({parca("delikli", {{0, 0}, {100, 0}, {0, 50}}, {daire(25, 12, 4)})});
    const std::optional<Eslesme> ic = m.kancalar.eslesme(m, 2, 2, 0.2, 10.0, true);
    ASSERT_TRUE(ic);
    EXPECT_NEAR(boy(*ic), std::hypot(100, 50), 1e-6);
    is->parcalar[2]->delikler = {daire(49, 24.5, 4)};
    const std::optional<Eslesme> tasan = m.kancalar.eslesme(m, 2, 2, 0.2, 10.0, true);
    ASSERT_TRUE(tasan);
    const Parca& p = *is->parcalar[2];
    EXPECT_TRUE(ortak_kenar::_cakisma_yok(donustur(p.delikler[0], tasan->aci_a, tasan->kay_a.x, tasan->kay_a.y),
                                          donustur(p.dis, tasan->aci_b, tasan->kay_b.x, tasan->kay_b.y), 0.2));
}

// A run of copies of one part on sheets of one size.
struct GrupDurumu {
    const char* ad;
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
    int adet;
    double g, y;
    Json secenek;
    int stok = 0;   // sheets in stock (0: as many as it takes)
    int en_az = 0;  // copies the run places at least
};

// Groups that would not fit the sheet: a notched bar whose row of two is
// longer than the sheet, notched plates at group size 8, strips and bars in
// "Hepsi" mode whose one block would stand past the sheet. Every block the
// preparation builds fits the sheet inside its margins at one of its
// angles, and a run places every copy, the "Hepsi" strips in groups.
// Copies of a block that fits no sheet of the stock (it fits only the
// largest width and height of two sheets taken together) nest on their own.
TEST(OrtakKenarBlok, LevhayaSigmayanGrupBolunur) {
    using Durum = GrupDurumu;
    const Json kismi{{"coedge", true}};
    const Json hepsi{{"coedge", true}, {"coedge_mod", "Hepsi"}};
    const Durum durumlar[] = {
        {"uzun kenarda çentikli çubuk", kare(0, 0, 1500, 300), {daire(750, 0, 8)}, 6, 3000, 1500, kismi},
        {"çentikli levhalar", kare(0, 0, 600, 200), {daire(300, 0, 8)}, 4, 1000, 500, kismi},
        {"sekizli grup", kare(0, 0, 140, 90), {daire(70, 0, 5)}, 8, 1000, 500, {{"coedge", true}, {"coedge_max", 8}}},
        {"beş şerit", kare(0, 0, 1800, 300), {}, 5, 3000, 1500, hepsi},
        {"on iki şerit", kare(0, 0, 1800, 300), {}, 12, 3000, 1500, hepsi},
        {"altı çubuk", kare(0, 0, 600, 80), {}, 6, 1000, 500, hepsi},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto is = is_kur({parca("p", d.dis, d.delikler)}, d.g, d.y);
        Motor m(is);
        m.secenek_ayarla(d.secenek);
        m.yenile();
        _coedge_hazirla(m, Kalanlar{{0, d.adet}});
        const double W = d.g - 2 * m.marj(-1), H = d.y - 2 * m.marj(-1);
        for (const auto& b : m.turler->bloklar) {
            const bool doner = std::any_of(b->acilar.begin(), b->acilar.end(),
                                           [](double a) { return std::fabs(std::fmod(a, 180.0) - 90.0) < 1e-9; });
            EXPECT_TRUE((b->genislik <= W && b->yukseklik <= H) || (doner && b->yukseklik <= W && b->genislik <= H))
                << b->genislik << " × " << b->yukseklik;
        }
        m.yenile();
        const DizSonucu s = m.diz(Kalanlar{{0, d.adet}}, {}, 0.3);
        EXPECT_TRUE(s.yerlesmeyen.empty());
        int kopya = 0;
        std::size_t grup = 0;
        for (const Levha& l : s.levhalar) {
            kopya += static_cast<int>(l.parcalar.size()) * std::max(1, l.adet);
            grup += l.ortak_gruplar.size();
            EXPECT_TRUE(m.cakisanlar(l).empty());
        }
        EXPECT_EQ(kopya, d.adet);
        if (d.delikler.empty()) {
            EXPECT_GT(grup, 0u);
        }
    }

    // A mixed row of plates of one height (different parts joined) ends
    // before it outgrows the sheet.
    {
        std::vector<std::shared_ptr<Parca>> plakalar;
        for (int i = 0; i < 5; ++i) plakalar.push_back(parca("p" + std::to_string(i), kare(0, 0, 400 + 10 * i, 300)));
        auto is = is_kur(plakalar, 1000, 500);
        Motor m(is);
        m.secenek_ayarla(Json{{"coedge", true}, {"coedge_mod", "Hepsi"}, {"coedge_ayni", false}});
        m.yenile();
        _coedge_hazirla(m, Kalanlar{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
        EXPECT_FALSE(m.turler->bloklar.empty());
        for (const auto& b : m.turler->bloklar)
            EXPECT_TRUE(std::min(b->genislik, b->yukseklik) <= 480 && std::max(b->genislik, b->yukseklik) <= 980)
                << b->genislik << " × " << b->yukseklik;
    }

    // Two plates side by side make a 600 × 1000 block: it fits 2200 × 2200,
    // the largest width and height of the two sheets, but neither sheet.
    auto is = is_kur({parca("p", kare(0, 0, 1000, 300))});
    is->stoklar = {Stok("A", 2200, 400), Stok("B", 400, 2200)};
    Motor m(is);
    m.secenek_ayarla(kismi);
    m.yenile();
    _coedge_hazirla(m, Kalanlar{{0, 2}});
    ASSERT_EQ(m.turler->bloklar.size(), 1u);
    m.yenile();
    const DizSonucu s = m.diz(Kalanlar{{0, 2}}, {}, 0.3);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    int kopya = 0;
    for (const Levha& l : s.levhalar) kopya += static_cast<int>(l.parcalar.size()) * std::max(1, l.adet);
    EXPECT_EQ(kopya, 2);
}

// When a group no sheet left took is opened, its copies are nested on
// their own onto the sheets the groups filled, within the run's time: their
// search ends no later than the groups' search was to end (its first
// complete layout may still pass it). A stop during that search ends it
// before another trial, the groups' copies kept.
TEST(OrtakKenarBlok, KalanGrubunKopyalariDoluLevhalaraDizilir) {
    const GrupDurumu durumlar[] = {
        // four strips fit a sheet, in one block or not
        {"on iki şerit iki levhada", kare(0, 0, 1800, 300), {}, 12, 3000, 1500,
         {{"coedge", true}, {"coedge_mod", "Hepsi"}}, 2, 8},
        {"kırk çentikli levha bir levhada", kare(0, 0, 140, 90), {daire(70, 0, 5)}, 40, 1000, 500,
         {{"coedge", true}}, 1, 27},
    };
    for (const GrupDurumu& d : durumlar) {
        for (const bool dur : {false, true}) {
            SCOPED_TRACE(std::string(d.ad) + (dur ? ", durdurulan" : ""));
            auto is = is_kur({parca("p", d.dis, d.delikler)}, d.g, d.y);
            is->stoklar = {Stok("S", d.g, d.y, d.stok)};
            is->ayarlar["paralel_arama"] = false;
            Motor m(is);
            m.secenek_ayarla(d.secenek);
            // Stopped: the groups' search ends by its trials, leaving the
            // rest of a long time to theirs.
            if (dur) m._deneme_siniri = 3;
            const auto ara = m.kancalar.ara;
            int cagri = 0, sonra = 0, gruplu = 0;
            bool bloklu = false, yedek = false, durduruldu = false;
            std::optional<double> son_an, yedek_son_an;
            m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double sure,
                                 const AramaIlerleme& il, const std::vector<Levha>& sayim) {
                const int n = static_cast<int>(mm.is_.parcalar.size());
                const bool blok = std::any_of(k.begin(), k.end(), [n](const auto& e) { return e.first >= n; });
                ++cagri;
                if (cagri == 1) {
                    bloklu = blok;
                    son_an = mm._son_an;
                } else if (cagri == 2 && !blok) {
                    yedek = true;
                    yedek_son_an = mm._son_an;
                    for (const Levha& l : sabit) gruplu += static_cast<int>(l.parcalar.size()) * std::max(1, l.adet);
                }
                return ara(mm, k, sabit, sure, il, sayim);
            };
            const AramaIlerleme ilerleme = [&](int, const std::vector<Levha>&, const std::vector<int>&) {
                if (durduruldu) ++sonra;
                if (dur && yedek && cagri == 2 && !durduruldu) {
                    m.durdur = true;
                    durduruldu = true;
                }
            };
            const DizSonucu s = m.diz(Kalanlar{{0, d.adet}}, {}, dur ? 600.0 : 0.3, ilerleme);
            ASSERT_TRUE(bloklu);
            ASSERT_TRUE(yedek);
            EXPECT_GT(gruplu, 0);
            ASSERT_TRUE(son_an && yedek_son_an);
            EXPECT_LE(*yedek_son_an, *son_an);
            int kopya = 0;
            for (const Levha& l : s.levhalar) {
                kopya += static_cast<int>(l.parcalar.size()) * std::max(1, l.adet);
                EXPECT_TRUE(m.cakisanlar(l).empty());
            }
            EXPECT_LE(s.levhalar.size(), static_cast<std::size_t>(d.stok));
            EXPECT_GE(kopya, gruplu);
            if (dur) {
                EXPECT_TRUE(durduruldu);
                EXPECT_EQ(sonra, 0);
            } else {
                EXPECT_GE(kopya, d.en_az) << gruplu;
            }
        }
    }
}

// The trials a run reports while its stock runs short count the copies left
// out, a block as its members, as the run's result counts them: twelve
// strips in "Hepsi" blocks on one sheet that takes four.
TEST(OrtakKenarBlok, DenemelerYerlesmeyenKopyalariSayar) {
    auto is = is_kur({parca("p", kare(0, 0, 1800, 300))});
    is->stoklar = {Stok("S", 3000, 1500, 1)};
    is->ayarlar["paralel_arama"] = false;
    Motor m(is);
    m.secenek_ayarla(Json{{"coedge", true}, {"coedge_mod", "Hepsi"}});
    const int n = static_cast<int>(is->parcalar.size());
    std::vector<std::vector<int>> bildirilen;
    const AramaIlerleme ilerleme = [&](int, const std::vector<Levha>&, const std::vector<int>& u) {
        bildirilen.push_back(u);
    };
    const DizSonucu s = m.diz(Kalanlar{{0, 12}}, {}, 0.3, ilerleme);
    ASSERT_FALSE(s.yerlesmeyen.empty());
    ASSERT_FALSE(bildirilen.empty());
    for (const std::vector<int>& u : bildirilen)
        for (int t : u) EXPECT_LT(t, n) << "a block reported as one copy";
    EXPECT_GE(bildirilen.back().size(), s.yerlesmeyen.size());
}

TEST(OrtakKenarBlok, BloklarLevhadaGrupOlurAcilir) {
    auto is = is_kur({parca("p", kare(0, 0, 100, 50)), parca("ucgen", {{0, 0}, {100, 0}, {0, 50}})});
    Motor m(is);
    m.secenek["coedge"] = true;
    m.yenile();
    const Kalanlar k = _coedge_hazirla(m, Kalanlar{{0, 2}, {1, 2}});
    ASSERT_EQ(m.turler->bloklar.size(), 2u);  // a grid block of rectangles, a pair of triangles
    EXPECT_EQ(k, (Kalanlar{{2, 1}, {3, 1}}));
    EXPECT_TRUE(m.turler->bloklar[1]->genel);
    EXPECT_FALSE(m.coedge_disi->contains("1"));  // the pair took the triangle's reason away

    // The grid block turned 90° at (500, 200): cells carried onto the sheet.
    std::vector<Levha> levhalar{Levha(0, 3000, 1500, {Yerlesim{2, 90, false, 500, 200}, Yerlesim{3, 0, false, 1000, 100}})};
    const DizSonucu ac = m._bloklari_ac(levhalar, {2});
    const Levha& l = ac.levhalar[0];
    ASSERT_EQ(l.parcalar.size(), 4u);
    ASSERT_EQ(l.ortak_gruplar.size(), 2u);
    const Json& izgara_g = l.ortak_gruplar[0];
    EXPECT_EQ(izgara_g["indeksler"], Json::array({0, 1}));
    const SanalTur& b0 = *m.turler->bloklar[0];
    const double W = b0.genislik, H = b0.yukseklik;
    const Json& h0 = izgara_g["hucreler"][0];
    EXPECT_NEAR(h0[0].get<double>(), 500 - H, 1e-6);
    EXPECT_NEAR(h0[1].get<double>(), 200, 1e-6);
    EXPECT_NEAR(izgara_g["hucreler"][1][3].get<double>(), 200 + W, 1e-6);
    EXPECT_DOUBLE_EQ(izgara_g["bosluk"].get<double>(), 0.2);
    const Json& genel = l.ortak_gruplar[1];
    EXPECT_EQ(genel["tip"], "genel");
    EXPECT_EQ(genel["indeksler"], Json::array({2, 3}));
    // The shared line sits between the two triangles on the sheet.
    const Json& c = genel["ortak"][0];
    for (const Json& p : c) {
        EXPECT_GT(p[0].get<double>(), 999.0);
        EXPECT_GT(p[1].get<double>(), 99.0);
    }
    // The members do not collide; the group spares them its own gap.
    EXPECT_TRUE(m.cakisanlar(l).empty());
    EXPECT_EQ(ac.yerlesmeyen, (std::vector<int>{0, 0}));
}

TEST(OrtakKenarBlok, OrtakKenarliCalisma) {
    auto is = is_kur({parca("p", kare(0, 0, 100, 50)), parca("ucgen", {{0, 0}, {100, 0}, {0, 50}})}, 800, 400);
    Motor m(is);
    m.secenek["coedge"] = true;
    m.secenek["coedge_max"] = 4;
    const DizSonucu s = m.diz(Kalanlar{{0, 9}, {1, 4}}, {}, 0.5);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    EXPECT_TRUE(m.turler->bloklar.empty());
    int kopya = 0, grup = 0;
    for (const Levha& l : s.levhalar) {
        kopya += static_cast<int>(l.parcalar.size());
        grup += static_cast<int>(l.ortak_gruplar.size());
        for (const Yerlesim& y : l.parcalar) EXPECT_LT(y.tur, 2);
        EXPECT_TRUE(m.cakisanlar(l).empty());
    }
    EXPECT_EQ(kopya, 13);
    EXPECT_GE(grup, 3);  // two blocks of four rectangles, pairs of triangles
}

TEST(OrtakKenarBlok, CiftModuluUcgenleriEsler) {
    // A right triangle fills half its box: the pair module pairs it with its
    // 180° twin at the part gap (5 mm), without a common cut.
    auto is = is_kur({parca("ucgen", {{0, 0}, {100, 0}, {0, 50}})}, 1000, 500);
    Motor m(is);
    EXPECT_EQ(m._cift_hazirla(Kalanlar{{0, 5}}), (Kalanlar{{0, 1}, {1, 2}}));
    ASSERT_EQ(m.turler->bloklar.size(), 1u);
    const SanalTur& b = *m.turler->bloklar[0];
    EXPECT_TRUE(b.cift);
    EXPECT_EQ(b.ad, "çift");
    EXPECT_NEAR(b.alan, 5000, 1e-9);
    const double n = 5 / std::hypot(100, 50);
    EXPECT_NEAR(b.genislik, 100 + 50 * n, 0.02);
    EXPECT_NEAR(b.yukseklik, 50 + 100 * n, 0.02);
    // A run with the pairs: every copy placed, opened, no group, nothing colliding.
    m.yenile();
    const DizSonucu r = m.diz(Kalanlar{{0, 6}}, {}, 1.0);
    EXPECT_TRUE(r.yerlesmeyen.empty());
    for (const Levha& l : r.levhalar) {
        EXPECT_TRUE(l.ortak_gruplar.empty());
        EXPECT_TRUE(m.cakisanlar(l).empty());
        for (const Yerlesim& y : l.parcalar) EXPECT_EQ(y.tur, 0);
    }
}

TEST(OrtakKenarBlok, UcgenDizisi) {
    auto is = is_kur({parca("ucgen", {{0, 0}, {100, 0}, {0, 50}})}, 1000, 500);
    is->ayarlar["kenar_payi"] = 10.0;
    Motor m(is);
    Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 20, 20}});
    l.parcalar.push_back(Yerlesim{0, 0, true, 600, 300});
    EXPECT_EQ(genel_coedge_dizisi(m, l, 1, 2, 2).second, "Aynalanmış parçada co-edge dizisi yapılamaz.");
    l.parcalar.pop_back();

    const auto [eklenen, hata] = genel_coedge_dizisi(m, l, 0, 2, 3, std::nullopt, 2, std::nullopt);
    ASSERT_FALSE(hata) << *hata;
    EXPECT_EQ(eklenen.size(), 11u);
    EXPECT_EQ(l.parcalar.size(), 12u);
    ASSERT_EQ(l.ortak_gruplar.size(), 6u);
    EXPECT_EQ(l.ortak_gruplar[0]["indeksler"], Json::array({0, 1}));
    EXPECT_EQ(l.ortak_gruplar[0]["mikro_adet"], 2);
    EXPECT_EQ(l.ortak_gruplar[0]["mikro_boyut"], 0.5);
    EXPECT_TRUE(m.cakisanlar(l).empty());

    // Nothing fits beside a copy in the far corner: the sheet stays as it was.
    Levha dar(0, 1000, 500, {Yerlesim{0, 0, false, 889.95, 439.9}});  // the pair box crosses the margin
    const auto [yok, neden] = genel_coedge_dizisi(m, dar, 0, 1, 1);
    EXPECT_TRUE(yok.empty());
    EXPECT_EQ(neden, "Eş parça plakaya sığmadı ya da başka parçalarla çakışıyor.");
    EXPECT_EQ(dar.parcalar.size(), 1u);
    EXPECT_TRUE(dar.ortak_gruplar.empty());
}

}  // namespace
}  // namespace velmorak
