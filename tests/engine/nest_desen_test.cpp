// Lattice patterns: the forbidden-position test and line crossings of a
// prepared no-fit polygon, the pattern unit, the smallest lattice (with a
// comb-like unit whose second step would overlap), the tiling of a region
// and the densest pattern of a rectangle; the banded layout and the
// pattern run of the engine.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "engine/iyilestirme.h"
#include "engine/nest_desen.h"
#include "engine/nest_motor.h"
#include "disli_sekli.h"

namespace velmorak {
namespace {

using namespace desen;

TamYol kare_tam(Tam x0, Tam y0, Tam x1, Tam y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(DesenTemel, YasakVeKesisimler) {
    // Square 0..1000 (counter-clockwise) with a clockwise hole 400..600.
    const TamYollar nfp{kare_tam(0, 0, 1000, 1000), {{400, 400}, {400, 600}, {600, 600}, {600, 400}}, {{0, 0}, {5, 5}}};
    const HazirNfp hn = _hazirla(nfp);
    ASSERT_EQ(hn.size(), 2u);
    EXPECT_EQ(hn[0].yon, 1);
    EXPECT_EQ(hn[1].yon, -1);
    EXPECT_EQ(hn[1].kutu, (std::array<Tam, 4>{400, 400, 600, 600}));
    struct Durum {
        double x, y;
        bool yasak;
    };
    for (const Durum d : {Durum{200, 200, true}, {500, 500, false}, {0, 500, false}, {1000, 1000, false},
                          {400, 500, false}, {600, 600, false}, {1500, 200, false}, {999.9, 200, true},
                          {1000.9, 200, false}, {-0.5, 200, false}})
        EXPECT_EQ(_yasak(hn, d.x, d.y), d.yasak) << d.x << ", " << d.y;
    EXPECT_EQ(_kesisimler(hn, 0, 500, 0), (std::vector<double>{1000, 0, 400, 600}));
    EXPECT_EQ(_kesisimler(hn, 0, 0, 0), (std::vector<double>{0, 1000, 1000, 0}));
    EXPECT_TRUE(_kesisimler(hn, 0, 1001, 0).empty());
    EXPECT_EQ(_kesisimler(hn, 0, 500, 100), (std::vector<double>{900, -100, 300, 500}));
}

struct Sekiller {
    SekilHaritasi tablo;
    std::unique_ptr<NfpOnbellek> onb;
    std::shared_ptr<const Sekil> ekle(TurId id, const TamYol& dis) {
        auto s = std::make_shared<const Sekil>(id, 0.0, dis, TamYollar{});
        tablo.ekle(s);
        return s;
    }
    NfpOnbellek& o() {
        if (!onb) onb = std::make_unique<NfpOnbellek>(tablo);
        return *onb;
    }
};

TEST(DesenTemel, BlokKaydirilir) {
    Sekiller s;
    auto S = s.ekle(0, kare_tam(0, 0, 500, 200));
    auto T = s.ekle(2, kare_tam(0, 0, 400, 250));
    const Blok b({{S, 0, 0}, {T, -300, 50}});
    EXPECT_EQ(b.uyeler[0].ox, 300);
    EXPECT_EQ(b.uyeler[1].ox, 0);
    EXPECT_EQ(b.uyeler[1].oy, 50);
    EXPECT_EQ(b.gen, 800);
    EXPECT_EQ(b.yuk, 300);
    EXPECT_THROW(Blok({}), DegerHatasi);
}

TEST(Kafes, DikdortgenVeElmas) {
    Sekiller s;
    auto R = s.ekle(0, kare_tam(0, 0, 1000, 500));
    auto k0 = _kafes(s.o(), Blok({{R, 0, 0}}), 0);
    ASSERT_TRUE(k0);
    EXPECT_EQ(k0->hucre, 500000);
    EXPECT_EQ(k0->v1, (Vektor{1000, 0}));
    EXPECT_EQ(k0->v2, (Vektor{0, 500}));
    auto k1 = _kafes(s.o(), Blok({{R, 0, 0}}), 1);
    ASSERT_TRUE(k1);
    EXPECT_EQ(k1->v1, (Vektor{0, 500}));
    EXPECT_EQ(k1->v2, (Vektor{1000, 0}));

    auto D = s.ekle(2, {{500, 0}, {1000, 500}, {500, 1000}, {0, 500}});
    auto kd = _kafes(s.o(), Blok({{D, 0, 0}}), 0);
    ASSERT_TRUE(kd);
    EXPECT_EQ(kd->hucre, 500000);
    EXPECT_EQ(kd->v1, (Vektor{1000, 0}));
    EXPECT_EQ(kd->v2, (Vektor{500, 500}));
}

// Two copies of a square with one square's width between them: one step of
// that width is free (the copies only touch), two steps put the first copy
// onto the second. The lattice must not take that step.
TEST(Kafes, TarakBirimiIkinciAdimdaCakismaz) {
    Sekiller s;
    auto Q = s.ekle(0, kare_tam(0, 0, 100, 100));
    const Blok tarak({{Q, 0, 0}, {Q, 200, 0}});
    auto k = _kafes(s.o(), tarak, 0);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->v1, (Vektor{300, 0}));
    // Tiled over a region, no two copies overlap.
    const std::vector<Yer> yer = dose(tarak, k->v1, k->v2, IcBolge{0, 0, 1200, 300}, 0);
    ASSERT_FALSE(yer.empty());
    for (std::size_t i = 0; i < yer.size(); ++i)
        for (std::size_t j = i + 1; j < yer.size(); ++j) {
            const bool ayri = yer[i].px + 100 <= yer[j].px || yer[j].px + 100 <= yer[i].px ||
                              yer[i].py + 100 <= yer[j].py || yer[j].py + 100 <= yer[i].py;
            EXPECT_TRUE(ayri) << i << " " << j;
        }
}

TEST(Dose, IzgaraKaydirmaVeGruplar) {
    Sekiller s;
    auto R = s.ekle(0, kare_tam(0, 0, 100, 50));
    const Blok b({{R, 0, 0}});
    auto d = dose(b, {100, 0}, {0, 50}, {0, 0, 1000, 500}, 0);
    ASSERT_EQ(d.size(), 100u);
    EXPECT_EQ(std::pair(d[1].px, d[1].py), std::pair(Tam{100}, Tam{0}));
    EXPECT_EQ(std::pair(d.back().px, d.back().py), std::pair(Tam{900}, Tam{450}));
    EXPECT_EQ(dose(b, {100, 0}, {0, 50}, {0, 0, 1000, 499}, 0).size(), 90u);
    EXPECT_EQ(dose(b, {100, 0}, {50, 50}, {0, 0, 1000, 500}, 0).size(), 95u);
    auto y = dose(b, {0, 50}, {100, 0}, {0, 0, 1000, 500}, 1);
    ASSERT_EQ(y.size(), 100u);
    EXPECT_EQ(std::pair(y[1].px, y[1].py), std::pair(Tam{0}, Tam{50}));
    // Zero steps and pitches are refused, not divided by.
    EXPECT_TRUE(dose(b, {100, 0}, {0, 0}, {0, 0, 1000, 500}, 0).empty());
    EXPECT_TRUE(dose(b, {0, 0}, {0, 50}, {0, 0, 1000, 500}, 0).empty());
    EXPECT_TRUE(dose_gruplu(b, {0, 0}, {0, 50}, {0, 0, 1000, 500}, 0).empty());
    // A lattice of more copies than a run may place (tiny parts at no gap
    // on a large sheet) is no plan: nothing, not a failed run, and not
    // millions of copies built to be thrown away.
    const Blok cift({{R, 0, 0}, {R, 0, 50}});
    struct Buyuk {
        const Blok* blok;
        Vektor v1, v2;
        IcBolge ic;
        std::size_t kopya;
    };
    for (const Buyuk& d : {Buyuk{&b, {1, 0}, {0, 1}, {0, 0, 125000, 250000}, 0},  // 31e9 cells
                           Buyuk{&b, {100, 0}, {0, 50}, {0, 0, 100000, 100000}, 0},  // 2,000,000 copies
                           Buyuk{&cift, {100, 0}, {0, 100}, {0, 0, 60000, 100000}, 0},  // 600,000 cells of 2
                           Buyuk{&cift, {100, 0}, {0, 100}, {0, 0, 1000, 1000}, 200}}) {
        SCOPED_TRACE(d.ic.x1);
        EXPECT_EQ(dose(*d.blok, d.v1, d.v2, d.ic, 0).size(), d.kopya);
        EXPECT_EQ(dose_gruplu(*d.blok, d.v1, d.v2, d.ic, 0).empty(), d.kopya == 0);
    }

    auto g = dose_gruplu(cift, {100, 0}, {0, 100}, {0, 0, 300, 250}, 0);
    ASSERT_EQ(g.size(), 9u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g[static_cast<std::size_t>(i)].size(), 2u);
    for (int i = 6; i < 9; ++i) EXPECT_EQ(g[static_cast<std::size_t>(i)].size(), 1u);
    EXPECT_EQ(g[1][0].px, 100);
}

// ------------------------------------------------------------ engine side

std::shared_ptr<Is> plakali_is(double g, double y, const std::string& donme = "0/90/180/270") {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("plaka", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {});
    p->donme = donme;
    is->parca_ekle({p});
    is->stoklar = {Stok("S", g, y)};
    return is;
}

TEST(EnIyiDesen, DikdortgeninEnYogunDeseniIzgaradir) {
    Motor m(plakali_is(1000, 500));
    const IcBolge ic = m._ic_bolge(1000, 500, 10);
    auto d = en_iyi_desen(m, 0, 0, {ic.x1 - ic.x0, ic.y1 - ic.y0}, ic);
    ASSERT_TRUE(d);
    EXPECT_GT(d->doluluk, 0.99);  // the inflated outline has rounded corners
    // Inflated 105.5 x 55.5 mm in 985.5 x 485.5 mm: the better of the two
    // orientations of the plain grid.
    const long long duz = (98550 / 10550) * (48550 / 5550), dik = (98550 / 5550) * (48550 / 10550);
    EXPECT_EQ(static_cast<long long>(dose(*d->blok, d->v1, d->v2, ic, 0).size()), std::max(duz, dik));
}

TEST(Bantli, HepsiYerlesirVeCakismaz) {
    auto is = plakali_is(1000, 500);
    Motor m(is);
    auto r = m._bantli_kur(Kalanlar{{0, 100}}, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->yerlesmeyen.empty());
    std::size_t n = 0;
    for (const Levha& l : r->levhalar) {
        n += l.parcalar.size();
        EXPECT_TRUE(m.cakisanlar(l).empty());
    }
    EXPECT_EQ(n, 100u);
    ASSERT_EQ(r->tam_levha.size(), 1u);
    EXPECT_GE(r->tam_levha[0].second, 72);

    // The pattern plan of the stock entry: the one type with its tiling.
    const Motor::DesenPlani plan = m._desen_plani(Kalanlar{{0, 8}}, 0);
    EXPECT_EQ(plan.ax, 1);  // a wide sheet is filled along its shorter side
    ASSERT_EQ(plan.planlar.size(), 1u);
    EXPECT_EQ(static_cast<int>(plan.planlar[0].second.second.size()), r->tam_levha[0].second);
    EXPECT_TRUE(m._desen_plani(Kalanlar{{0, 7}}, 0).planlar.empty());
    EXPECT_THROW(m._desen_plani(Kalanlar{{0, 8}}, 3), AnahtarHatasi);

    // Fewer than 8 copies: no band type, and the note says so.
    EXPECT_FALSE(m._bantli_kur(Kalanlar{{0, 7}}, {}));
    EXPECT_EQ(m.desen_bilgi.value_or(""), "Desen kullanılmadı: 8 ve daha fazla kopyası olan parça yok.");

    // "Her zaman": the banded layout without the mixed run.
    m.desen_bilgi.reset();
    auto h = m._desenli_diz(Kalanlar{{0, 20}}, {}, 2.0, nullptr, true);
    ASSERT_TRUE(h);
    EXPECT_TRUE(m.son_desen);
    EXPECT_EQ(m.desen_bilgi.value_or("").rfind("Bantlı (desenli) yerleşim kullanıldı (plaka: levha başına ", 0), 0u);

    // The comparison note follows the interface language, its list of types too
    // (the line itself is translated where it is shown, the list is composed here).
    m.dil_ingilizce = [] { return true; };
    ASSERT_TRUE(m._desenli_diz(Kalanlar{{0, 20}}, {}, 2.0, nullptr, true));
    const std::string her_zaman = m.desen_bilgi.value_or("");
    EXPECT_EQ(her_zaman.rfind("Bantlı (desenli) yerleşim kullanıldı (plaka: ", 0), 0u) << her_zaman;
    EXPECT_NE(her_zaman.find(" per sheet)."), std::string::npos) << her_zaman;
    EXPECT_EQ(her_zaman.find("levha başına"), std::string::npos) << her_zaman;
    ASSERT_TRUE(m._desenli_diz(Kalanlar{{0, 20}}, {}, 1.0, nullptr, false));
    const std::string not_ = m.desen_bilgi.value_or("");
    EXPECT_TRUE((not_.rfind("Banded layout used (plaka: ", 0) == 0 && not_.find(" per sheet); ") != std::string::npos) ||
                not_.rfind("Mixed nesting chosen over banded layout: ", 0) == 0)
        << not_;
    EXPECT_EQ(not_.find("levha başına"), std::string::npos) << not_;
}

// Parts so small at no gap that their lattice is past what a run may place
// give no band: the other type keeps its band, the small ones are placed
// one by one, and the note does not say there is no type of many copies.
TEST(Bantli, SinirsizDesenAtlanirKalanlarDizilir) {
    auto is = plakali_is(2000, 2000);
    is->parca_ekle({geometriden_parca("nokta", "", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {})});
    is->ayarlar["parca_araligi"] = 0.0;
    Motor m(is);
    EXPECT_FALSE(m._bantli_kur(Kalanlar{{1, 20}}, {}));
    EXPECT_EQ(m.desen_bilgi.value_or(""),
              "Desen kullanılmadı: 8 ve daha fazla kopyası olan parçalardan levhaya desen kurulamadı.");
    auto r = m._bantli_kur(Kalanlar{{0, 20}, {1, 20}}, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->yerlesmeyen.empty());
    ASSERT_EQ(r->tam_levha.size(), 1u);
    EXPECT_EQ(r->tam_levha[0].first, 0);
    std::map<int, int> sayi;
    for (const Levha& l : r->levhalar) {
        for (const Yerlesim& y : l.parcalar) ++sayi[y.tur];
        EXPECT_TRUE(m.cakisanlar(l).empty());
    }
    EXPECT_EQ(sayi, (std::map<int, int>{{0, 20}, {1, 20}}));
}

TEST(Bantli, SonLevhaToplamaKenarindanOlculur) {
    auto is = plakali_is(1000, 500);
    Motor m(is);
    Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 100, 100}});
    m.secenek["yon"] = "Sol";
    EXPECT_EQ(m._yon_boyu(l), 200);
    m.secenek["yon"] = "Sağ";
    EXPECT_EQ(m._yon_boyu(l), 900);
    m.secenek["yon"] = "Üst";
    EXPECT_EQ(m._yon_boyu(l), 400);
    EXPECT_EQ(m._yon_boyu(Levha(0, 1000, 500)), 0);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// Two band types and a part laid one at a time: bands one after another,
// every copy placed once, nothing overlapping.
TEST(Bantli, IkiBantTuruVeDolgu) {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("plaka", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {});
    auto k = geometriden_parca("kucuk", "", {{0, 0}, {30, 0}, {30, 20}, {0, 20}}, {});
    auto u = geometriden_parca("uclu", "", {{0, 0}, {80, 0}, {40, 60}}, {});
    is->parca_ekle({p, k, u});
    is->stoklar = {Stok("S", 600, 400)};
    Motor m(is);
    auto r = m._bantli_kur(Kalanlar{{0, 30}, {1, 40}, {2, 5}}, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tam_levha.size(), 2u);
    std::map<int, int> say;
    for (const Levha& l : r->levhalar) {
        EXPECT_TRUE(m.cakisanlar(l).empty());
        for (const Yerlesim& y : l.parcalar) ++say[y.tur];
    }
    for (int t : r->yerlesmeyen) ++say[t];
    EXPECT_EQ(say[0], 30);
    EXPECT_EQ(say[1], 40);
    EXPECT_EQ(say[2], 5);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// The note names the real reason: a banded layout on fewer sheets that left
// copies out was once reported as "uses fewer sheets (5 — banded: 1)".
TEST(Bantli, KarisikGerekcesiIlkFarktir) {
    struct Durum {
        SonucPuani karisik, bantli;
        bool en;
        std::string beklenen;
    };
    const std::vector<Durum> durumlar = {
        {{0, 5, 0, 0}, {12, 1, 0, 0}, false, "daha çok parça yerleştiriyor (yerleşmeyen: 0 — bantlı: 12)"},
        {{0, 5, 0, 0}, {12, 1, 0, 0}, true, "places more parts (not placed: 0 — banded: 12)"},
        {{0, 2, 0, 0}, {0, 3, 0, 0}, false, "daha az levha kullanıyor (2 levha — bantlı: 3 levha)"},
        {{0, 2, 0, 0}, {0, 3, 0, 0}, true, "uses fewer sheets (2 sheets — banded: 3)"},
        {{0, 2, 0, 0}, {0, 2, 0, 0}, false, "son levha daha kısa (400 mm — bantlı: 900 mm)"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(karisik_gerekcesi(d.karisik, 400, d.bantli, 900, d.en), d.beklenen);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

std::shared_ptr<Is> bant_ve_dolgu_isi() {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("plaka", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {});
    auto k = geometriden_parca("kucuk", "", {{0, 0}, {30, 0}, {30, 20}, {0, 20}}, {});
    auto u = geometriden_parca("uclu", "", {{0, 0}, {80, 0}, {40, 60}}, {});
    is->parca_ekle({p, k, u});
    is->stoklar = {Stok("S", 600, 400)};
    return is;
}

// The banded layout has no deadline: a deadline the caller's search left
// behind (here long past) neither cuts the band types nor the fill, and on
// unlimited stock every copy is placed.
TEST(Bantli, SureSiniriYokHerKopyaYerlesir) {
    Motor m(bant_ve_dolgu_isi());
    m._son_an = pas_saati() - 1.0;
    const Kalanlar k{{0, 30}, {1, 40}, {2, 5}};
    for (const double sure : {0.0, 1.0}) {
        const auto r = m._desenli_diz(k, {}, sure, nullptr, true);
        ASSERT_TRUE(r) << sure;
        EXPECT_TRUE(r->yerlesmeyen.empty()) << sure;
        std::size_t n = 0;
        for (const Levha& l : r->levhalar) n += l.parcalar.size();
        EXPECT_EQ(n, 75u) << sure;
    }
    ASSERT_TRUE(m._son_an);  // the caller's deadline is given back
}

// A stop while the sheets are filled: the copies left are the ones whose
// turn never came, and the pattern run says so instead of "does not fit".
TEST(Bantli, DurdurmaKalanlariUlasilmayanSayar) {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("plaka", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {});
    is->parca_ekle({p});
    // Many gears of their own sizes, fewer than a band each: a long fill.
    for (int i = 0; i < 60; ++i)
        is->parca_ekle({geometriden_parca("disli" + std::to_string(i), "", disli(12 + i % 7, 20 + i % 5, 26 + i % 9), {})});
    is->stoklar = {Stok("S", 1000, 600)};
    Kalanlar k{{0, 40}};
    for (int i = 1; i <= 60; ++i) k[i] = 7;
    Motor m(is);
    std::thread dur([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        m.durdur = true;
    });
    const auto r = m._desenli_diz(k, {}, 1.0, nullptr, true);
    dur.join();
    ASSERT_TRUE(r);
    ASSERT_FALSE(r->yerlesmeyen.empty());
    std::map<int, int> u, y;
    for (int t : m._arama_ulasilmayan) ++u[t];
    for (int t : r->yerlesmeyen) ++y[t];
    EXPECT_EQ(u, y);
}

}  // namespace
}  // namespace velmorak
