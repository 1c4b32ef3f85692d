// The evolutionary search: child making and its operators, angle plans,
// remaining stock counts, the island's trials, records and migrants, and
// the run's deadline on parts of many convex pieces, and what a run with a
// live preview ends with.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/arama.h"
#include "engine/nest_motor.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis, const std::string& donme = "0/90/180/270") {
    auto p = std::make_shared<Parca>(ad, "", std::move(dis), std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                     std::vector<VarlikRef>{}, Nokta{});
    p->donme = donme;
    return p;
}

Nokta_listesi dikdortgen(double g, double y) { return {{0, 0}, {g, 0}, {g, y}, {0, y}}; }

// Three types: a plate that turns by quarters, an L that turns by quarters,
// a triangle that does not turn.
std::shared_ptr<Is> ornek_is() {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", dikdortgen(100, 50)),
                    parca("L", {{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}),
                    parca("ucgen", {{0, 0}, {90, 0}, {0, 50}}, "Sabit (döndürme yok)")});
    is->stoklar = {Stok("S", 400, 300)};
    return is;
}

std::map<int, int> cokluk(const std::vector<int>& s) {
    std::map<int, int> m;
    for (int t : s) ++m[t];
    return m;
}

// ------------------------------------------------------------ child making

TEST(Cocuk, HerKopyaBirKezKalirGenKopyaylaGider) {
    // Each gene names its copy uniquely, so the pairs (type, gene) must
    // survive every operator as a set.
    const std::vector<int> s1{0, 0, 1, 2, 2, 2, 1, 0};
    Genler g1;
    for (std::size_t i = 0; i < s1.size(); ++i) g1.push_back(static_cast<double>(i));
    const std::vector<int> s2{2, 1, 0, 2, 0, 1, 2, 0};
    Genler g2;
    for (std::size_t i = 0; i < s2.size(); ++i) g2.push_back(100.0 + static_cast<double>(i));
    const std::vector<int> s1_once = s1;
    const Genler g1_once = g1;
    for (std::uint64_t tohum = 0; tohum < 200; ++tohum) {
        Rastgele r(tohum);
        for (const auto& [s, g] : {_sira_degistir(s1, g1, r), _blok_degistir(s1, g1, r)}) {
            ASSERT_EQ(cokluk(s), cokluk(s1));
            std::set<std::pair<int, double>> once, sonra;
            for (std::size_t i = 0; i < s1.size(); ++i) once.insert({s1[i], *g1[i]});
            for (std::size_t i = 0; i < s.size(); ++i) sonra.insert({s[i], *g[i]});
            EXPECT_EQ(once, sonra);
        }
        const auto [c, cg] = _caprazla(s1, g1, s2, g2, r);
        ASSERT_EQ(cokluk(c), cokluk(s1));
        ASSERT_EQ(cg.size(), c.size());
        // The slice of the first parent keeps its positions; the rest come from the second.
        for (std::size_t i = 0; i < c.size(); ++i)
            if (*cg[i] < 100.0) { EXPECT_EQ(c[i], s1[static_cast<std::size_t>(*cg[i])]) << i; }
        EXPECT_EQ(s1, s1_once);
        EXPECT_EQ(g1, g1_once);
    }
}

TEST(Cocuk, BlokDegisimiBloklariBolmez) {
    const std::vector<int> s{0, 0, 1, 2, 2, 2};
    const Genler g(s.size());
    for (std::uint64_t tohum = 0; tohum < 50; ++tohum) {
        Rastgele r(tohum);
        const auto [y, yg] = _blok_degistir(s, g, r);
        // Runs of one type stay whole: the type changes at most twice.
        int degisim = 0;
        for (std::size_t i = 1; i < y.size(); ++i) degisim += y[i] != y[i - 1];
        EXPECT_LE(degisim, 2);
    }
    // One type only: nothing to exchange.
    Rastgele r(3);
    EXPECT_EQ(_blok_degistir({4, 4, 4}, Genler(3), r).first, (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(_sira_degistir({4, 4, 4}, Genler(3), r).first, (std::vector<int>{4, 4, 4}));
}

TEST(Cocuk, GenDegisimiIzinliAcilardaKalir) {
    auto is = ornek_is();
    Motor m(is);
    const std::vector<int> sira{0, 0, 1, 1, 2, 2};
    const DuzenPtr plan = std::make_shared<const AciDuzeni>(AciDuzeni{{0, {90.0}}, {1, {0.0, 180.0}}});
    for (std::uint64_t tohum = 0; tohum < 200; ++tohum) {
        Rastgele r(tohum);
        const Aday serbest = cocuk(m, sira, Genler(sira.size()), nullptr, {}, r, false, false);
        const Aday planli = cocuk(m, sira, Genler(sira.size()), plan, {}, r, false, false);
        EXPECT_EQ(planli.kisit, plan);  // the very plan
        for (const Aday* a : {&serbest, &planli})
            for (std::size_t i = 0; i < a->sira.size(); ++i) {
                if (!a->gen[i]) continue;
                const int t = a->sira[i];
                const std::vector<double> izinli = a->kisit ? a->kisit->at(t) : m.acilar(t);
                EXPECT_TRUE(std::any_of(izinli.begin(), izinli.end(), [&](double x) { return x == *a->gen[i]; }))
                    << "type " << t << " gene " << *a->gen[i];
                // Every copy of a type carries one gene.
                for (std::size_t j = 0; j < a->sira.size(); ++j)
                    if (a->sira[j] == t) { EXPECT_EQ(a->gen[j], a->gen[i]); }
            }
        // The plan has no entry for type 2: its genes stay free.
        for (std::size_t i = 0; i < planli.sira.size(); ++i)
            if (planli.sira[i] == 2) { EXPECT_FALSE(planli.gen[i].has_value()); }
    }
    // One type: the order never changes, every gene change reaches all copies.
    Rastgele r(1);
    const Aday tek = cocuk(m, {0, 0, 0}, Genler(3), nullptr, {}, r, true, false);
    EXPECT_EQ(tek.sira, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(tek.gen[0] == tek.gen[1] && tek.gen[1] == tek.gen[2]);
}

// ------------------------------------------------------------ angle plans

TEST(AciDuzenleri, DortYonVeSabitTur) {
    auto is = ornek_is();
    is->ayarlar["otomatik_hizala"] = false;
    Motor m(is);
    const auto d = m._aci_duzenleri({{0, 1}, {2, 1}});
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(*d[0], (AciDuzeni{{0, {0}}, {2, {0}}}));
    EXPECT_EQ(*d[1], (AciDuzeni{{0, {0, 180}}, {2, {0}}}));
    EXPECT_EQ(*d[2], (AciDuzeni{{0, {90}}, {2, {0}}}));
    EXPECT_EQ(*d[3], (AciDuzeni{{0, {90, 270}}, {2, {0}}}));
    // Every type with one angle: no plans; none for no copies either.
    EXPECT_TRUE(m._aci_duzenleri({{2, 3}}).empty());
    EXPECT_TRUE(m._aci_duzenleri({}).empty());
    // Only 0 and 180: the two plans of the first pass.
    is->parcalar[0]->donme = "0/180";
    m.yenile();
    EXPECT_EQ(m._aci_duzenleri({{0, 1}}).size(), 2u);
}

// ------------------------------------------------------------ remaining stock

TEST(StokKalanlari, AdetSinirVeSayilanLevhalar) {
    auto is = ornek_is();
    is->stoklar = {Stok("a", 100, 100), Stok("b", 100, 100, 5), Stok("c", 100, 100), Stok("d", 100, 100, 2)};
    is->stoklar[1].sinir = 3;
    is->stoklar[2].sinir = 2;
    Motor m(is);
    Levha b3(1, 100, 100);
    b3.adet = 3;
    Levha b1(1, 100, 100);
    Levha bos(1, 100, 100);
    bos.adet = 0;
    const std::vector<Levha> sabit{b3, Levha(-1, 10, 10), Levha(7, 10, 10)};
    const auto k = m.stok_kalanlari(sabit, {b1});
    ASSERT_EQ(k.size(), 4u);
    EXPECT_FALSE(k[0].has_value());
    EXPECT_EQ(k[1], 0);  // min(5, 3) - 4, not -1
    EXPECT_EQ(k[2], 2);
    EXPECT_EQ(k[3], 2);
    EXPECT_EQ(m.stok_kalanlari({bos})[1], 2);  // a zero count is one sheet
    is->stoklar.clear();
    EXPECT_TRUE(m.stok_kalanlari({}).empty());
}

// ------------------------------------------------------------ island

TEST(Ada, SifirSureTekDenemeVeKayitlar) {
    auto is = ornek_is();
    Motor m(is);
    const Kalanlar k{{1, 3}, {0, 4}, {2, 2}};
    const AdaSonucu r = m._ara_ada(k, {}, 0.0, nullptr, {}, 7, {0, 1}, nullptr, std::nullopt, 3);
    EXPECT_EQ(m.son_deneme, 1);
    ASSERT_EQ(r.en_iyi.size(), 1u);
    EXPECT_EQ(r.en_iyi[0].kisit_no, 0);
    EXPECT_EQ(cokluk(r.en_iyi[0].sira), (std::map<int, int>{{0, 4}, {1, 3}, {2, 2}}));
    EXPECT_EQ(r.ss_no, (std::vector<int>{0}));

    // Island 1 of 2 with no time: no start pair of its own, the blank
    // candidate of the first start order.
    m._ara_ada(k, {}, 0.0, nullptr, {}, 7, {1, 2});
    EXPECT_EQ(m.son_deneme, 1);

    // Stopped before it starts: exactly one trial, and that is the result;
    // the copies it never reached are reported.
    m.durdur = true;
    const AdaSonucu d = m._ara_ada(k, {}, 5.0, nullptr);
    EXPECT_EQ(m.son_deneme, 1);
    EXPECT_EQ(d.yerlesmeyen.size(), 9u);
    m.durdur = false;
}

TEST(Ada, EvrimHavuzuSiraliVeGocmenler) {
    auto is = ornek_is();
    Motor m(is);
    const Kalanlar k{{0, 5}, {1, 4}, {2, 3}};
    int son = 0;
    const AdaSonucu r = m._ara_ada(
        k, {}, 0.6, [&](int n, const std::vector<Levha>&, const std::vector<int>&) { son = n; }, {}, 11, {0, 1},
        nullptr, std::nullopt, 10);
    EXPECT_GT(m.son_deneme.value_or(0), 4);
    EXPECT_EQ(son, *m.son_deneme);
    ASSERT_FALSE(r.en_iyi.empty());
    EXPECT_LE(r.en_iyi.size(), 6u);
    for (std::size_t i = 1; i < r.en_iyi.size(); ++i) EXPECT_LE(r.en_iyi[i - 1].puan, r.en_iyi[i].puan);
    const std::size_t plan_sayisi = m._aci_duzenleri(k).size();
    for (const EnIyiKayit& e : r.en_iyi) {
        ASSERT_TRUE(e.kisit_no);
        EXPECT_LE(static_cast<std::size_t>(*e.kisit_no), plan_sayisi);
        EXPECT_EQ(cokluk(e.sira), (std::map<int, int>{{0, 5}, {1, 4}, {2, 3}}));
    }

    // Migrants with plan numbers in and out of range are all tried.
    std::vector<Gocmen> g;
    for (std::optional<int> no : {std::optional<int>(0), std::optional<int>(), std::optional<int>(-1),
                                  std::optional<int>(static_cast<int>(plan_sayisi) + 1), std::optional<int>(2)})
        g.push_back({r.en_iyi[0].sira, r.en_iyi[0].gen, no});
    m.durdur = false;
    const AdaSonucu rg = m._ara_ada(k, {}, 0.0, nullptr, {}, 3, {0, 1}, &g, std::vector<int>{0}, 1);
    EXPECT_EQ(m.son_deneme, 1);  // no time: the first migrant only
    EXPECT_EQ(rg.ss_no, (std::vector<int>{0}));
    m._ara_ada(k, {}, 0.3, nullptr, {}, 3, {0, 1}, &g, std::vector<int>{0}, 1);
    EXPECT_GE(m.son_deneme.value_or(0), 5);
}

TEST(Ada, DurgunluktaYenidenBaslarVeEnIyiyiTutar) {
    // One type on a plentiful sheet: every child scores the same, so the
    // island stagnates; after 1.5 s it restarts from its best and keeps it.
    auto is = ornek_is();
    is->stoklar = {Stok("S", 2000, 2000)};
    Motor m(is);
    std::vector<std::chrono::steady_clock::time_point> anlar;
    const auto bas = std::chrono::steady_clock::now();
    m.levha_onizleme = [&](const std::vector<LevhaOzeti>&) { anlar.push_back(std::chrono::steady_clock::now()); };
    const AdaSonucu r = m._ara_ada({{0, 2}, {1, 2}}, {}, 2.0, nullptr, {}, 5, {0, 1}, nullptr, std::nullopt, 6);
    ASSERT_FALSE(r.en_iyi.empty());
    EXPECT_LE(r.en_iyi.size(), 2u + 4u);  // the restart cut the pool to two before its trials
    EXPECT_EQ(r.yerlesmeyen.size(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(20));
}

// ------------------------------------------------------------ deadline

// A jagged ring outline of n teeth: many convex pieces, slow no-fit polygons.
Nokta_listesi tirtikli(int n, double r0, double r1) {
    Nokta_listesi p;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = M_PI * i / n;
        const double r = (i % 2) ? r1 : r0;
        p.push_back({r0 + r * std::cos(a), r0 + r * std::sin(a)});
    }
    return p;
}

// A run whose deadline has passed still makes its first complete layout
// (every copy placed or reported as not fitting) and nothing more: every
// later step keeps to the deadline. The layout is made with the exact
// no-fit regions, past the deadline as before it.
TEST(Sure, SureBitinceIlkTamYerlesimYapilir) {
    auto is = std::make_shared<Is>();
    for (int i = 0; i < 4; ++i) is->parca_ekle({parca("t" + std::to_string(i), tirtikli(28 + i, 100, 60 + 2 * i))});
    is->stoklar = {Stok("S", 3000, 1500)};
    is->ayarlar["paralel_arama"] = false;
    Motor m(is);
    Kalanlar k;
    for (int i = 0; i < 4; ++i) k[i] = 2;
    m._son_an = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - 1.0;
    const DizSonucu s = m.diz(k, {}, 1.0);
    std::size_t yerlesen = 0;
    for (const Levha& l : s.levhalar) yerlesen += l.parcalar.size();
    EXPECT_EQ(yerlesen, 8u);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    EXPECT_EQ(m.son_deneme, 1);
    for (const Levha& l : s.levhalar) EXPECT_TRUE(m.cakisanlar(l).empty());
    EXPECT_GT(m.onbellek->hesaplanan, 0u);
}

// ------------------------------------------------------------ what the run shows

// Four plates of 100 × 50 on one 400 × 300 sheet, or two on each of two,
// well inside the sheet's margins and apart.
Levha levha_ile(std::initializer_list<std::pair<double, double>> yerler) {
    Levha l(0, 400, 300);
    for (const auto& [x, y] : yerler) l.parcalar.push_back(Yerlesim{0, 0.0, false, x, y});
    return l;
}
const std::vector<Levha> TEK_LEVHA{levha_ile({{20, 20}, {140, 20}, {20, 100}, {140, 100}})};
const std::vector<Levha> IKI_LEVHA{levha_ile({{20, 20}, {140, 20}}), levha_ile({{20, 20}, {140, 20}})};

// A run whose search shows `gosterilenler` on its way and ends with `sonuc`;
// the passes after the search are off, so what the search ends with counts.
DizSonucu gosterip_bitir(const std::vector<std::vector<Levha>>& gosterilenler, const std::vector<Levha>& sonuc,
                         std::vector<std::size_t>* onizlemeler) {
    auto is = ornek_is();
    Motor m(is);
    m.secenek_ayarla(Json{{"desen", "Kapalı"}, {"cift_modul", false}, {"bosluk_doldur", false},
                          {"son_levha_bosalt", false}, {"sikistir", false}, {"ayni_birlestir", false}});
    m.kancalar.ara = [&](Motor& mm, const Kalanlar&, const std::vector<Levha>&, double, const AramaIlerleme&,
                         const std::vector<Levha>&) {
        for (const auto& g : gosterilenler) mm._onizle(g);
        return DizSonucu{sonuc, {}};
    };
    if (onizlemeler)
        m.levha_onizleme = [onizlemeler](const std::vector<LevhaOzeti>& o) {
            std::size_t n = 0;
            for (const LevhaOzeti& l : o) n += l.parcalar.size() > 0 ? 1 : 0;
            onizlemeler->push_back(n);
        };
    return m.diz({{0, 4}}, {}, 2.0);
}

// The best layout the preview showed is what the run ends with, unless its
// own result is better; the preview never moves to a worse layout.
TEST(Onizleme, GosterilenEnIyiUygulanir) {
    std::vector<std::size_t> o;
    // Shown: one sheet, then two (not shown); the search ends on two sheets.
    DizSonucu r = gosterip_bitir({TEK_LEVHA, IKI_LEVHA}, IKI_LEVHA, &o);
    EXPECT_EQ(r.levhalar.size(), 1u);
    EXPECT_TRUE(r.yerlesmeyen.empty());
    EXPECT_EQ(o, (std::vector<std::size_t>{1}));
    // Shown: two sheets; the search ends better, on one: that one stays.
    o.clear();
    r = gosterip_bitir({IKI_LEVHA}, TEK_LEVHA, &o);
    EXPECT_EQ(r.levhalar.size(), 1u);
    EXPECT_EQ(o, (std::vector<std::size_t>{2}));
    // A preview with copies missing does not count as better.
    o.clear();
    r = gosterip_bitir({{levha_ile({{20, 20}})}}, IKI_LEVHA, &o);
    EXPECT_EQ(r.levhalar.size(), 2u);
    EXPECT_TRUE(r.yerlesmeyen.empty());
    // Without a preview nothing is kept: the search's result stands.
    r = gosterip_bitir({TEK_LEVHA}, IKI_LEVHA, nullptr);
    EXPECT_EQ(r.levhalar.size(), 2u);
}

}  // namespace
}  // namespace velmorak
