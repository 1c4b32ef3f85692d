// The cutting plan of small sheets: by every order method the plan's own
// invariants (each contour once, holes before their outer contour, rapid
// moves chaining the steps, totals agreeing with the steps), then the
// assembly rules one by one: hole order, manual contour order, marking
// before or after, pauses, sheet lines, settings passed in, the free test,
// the common-edge seam and the time inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>
#include <set>

#include "cam/kesim_plani.h"
#include "core/errors.h"
#include "ortak/kontur_uzakligi.h"

namespace velmorak {
namespace {

Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

Nokta ortasi(const Nokta_listesi& k) {
    double x0 = k[0].x, x1 = k[0].x, y0 = k[0].y, y1 = k[0].y;
    for (Nokta p : k) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// A plate 100 x 60 with two square holes, a marking line and a film line;
// a 40 x 40 tab with an open line.
struct Is_fiksturu {
    Is is_;
    Is_fiksturu() {
        is_.parcalar.push_back(geometriden_parca(
            "PLAKA", "", dikdortgen(0, 0, 100, 60),
            {dikdortgen(60, 20, 80, 40), dikdortgen(15, 20, 35, 40)}, {},
            {{{40, 50}, {60, 50}}}, {{{5, 5}, {95, 5}}}));
        is_.parcalar.push_back(geometriden_parca("TIRNAK", "", dikdortgen(0, 0, 40, 40), {},
                                                 {{{10, 20}, {30, 20}}}));
    }
    // Eight copies over a 1000 x 500 sheet, two of them rotated or mirrored.
    Levha levha() const {
        Levha l(0, 1000, 500);
        l.parcalar = {{0, 0, false, 20, 20},   {1, 0, false, 200, 30}, {0, 90, false, 400, 40},
                      {1, 0, false, 600, 300}, {0, 0, true, 900, 200}, {1, 45, false, 300, 350},
                      {0, 180, false, 700, 150}, {1, 0, false, 50, 400}};
        return l;
    }
};

const std::vector<std::string> YONTEMLER = {"En yakın",    "X yönü",        "Y yönü", "Izgara (S)",
                                            "Isı dağıtma", "Küçükler önce", "Elle"};

// Checks that hold for every plan of a sheet without common-edge groups.
void plan_degismezleri(const Is& is_, const Levha& levha, const KesimPlani& plan, Nokta kose,
                       bool delik_once = true) {
    const int n = static_cast<int>(levha.parcalar.size());
    // The order is a permutation of the copies.
    std::vector<int> s = plan.parca_sirasi;
    std::sort(s.begin(), s.end());
    std::vector<int> beklenen(n);
    std::iota(beklenen.begin(), beklenen.end(), 0);
    ASSERT_EQ(s, beklenen);

    // Rapid moves chain the steps.
    ASSERT_EQ(plan.bos_hareketler.size(), plan.adimlar.size());
    Nokta kafa = kose;
    for (std::size_t k = 0; k < plan.adimlar.size(); ++k) {
        EXPECT_EQ(plan.bos_hareketler[k].first, kafa) << k;
        EXPECT_EQ(plan.bos_hareketler[k].second, plan.adimlar[k].delme) << k;
        kafa = plan.adimlar[k].bitis();
    }

    // Copies come in the plan's order, each as one run, sheet lines last.
    std::vector<int> gorulen;
    bool levha_cizgisi = false;
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.parca_idx < 0) {
            levha_cizgisi = true;
            continue;
        }
        EXPECT_FALSE(levha_cizgisi) << "a copy's step after the sheet lines";
        if (gorulen.empty() || gorulen.back() != a.parca_idx) gorulen.push_back(a.parca_idx);
    }
    EXPECT_EQ(gorulen, plan.parca_sirasi);

    // Every contour cut once, holes before their outer contour; open, film
    // and marking lines as many as the part has.
    for (int i = 0; i < n; ++i) {
        const Parca& p = *is_.parcalar[levha.parcalar[i].tur];
        std::map<std::string, int> tipler;
        int dis_yeri = -1, son_delik = -1, ilk_delik = -1;
        std::set<std::size_t> delikler;
        for (std::size_t k = 0; k < plan.adimlar.size(); ++k) {
            const KonturAdimi& a = plan.adimlar[k];
            if (a.parca_idx != i) continue;
            ++tipler[a.tip];
            if (a.tip != "kontur") continue;
            if (!a.delik) {
                EXPECT_EQ(dis_yeri, -1);
                dis_yeri = static_cast<int>(k);
                continue;
            }
            // Which hole: the one whose middle the step's path shares.
            const ParcaKonturlari kk = parca_konturlari(p, levha.parcalar[i]);
            std::size_t h = 0;
            while (h < kk.delikler.size() && uzaklik(ortasi(kk.delikler[h]), ortasi(a.yol)) > 1e-6) ++h;
            ASSERT_LT(h, kk.delikler.size());
            EXPECT_TRUE(delikler.insert(h).second) << "hole cut twice";
            son_delik = static_cast<int>(k);
            if (ilk_delik < 0) ilk_delik = static_cast<int>(k);
        }
        EXPECT_GE(dis_yeri, 0) << "outer contour of copy " << i;
        EXPECT_EQ(delikler.size(), p.delikler.size());
        if (son_delik >= 0) {
            if (delik_once) {
                EXPECT_LT(son_delik, dis_yeri);
            } else {
                EXPECT_GT(ilk_delik, dis_yeri);
            }
        }
        EXPECT_EQ(tipler["acik"], static_cast<int>(p.acik_cizgiler.size()));
        EXPECT_EQ(tipler["tabaka"], p.tabaka ? static_cast<int>(p.tabaka->size()) : 0);
        if (!levha.etiketler.contains(i)) {
            EXPECT_EQ(tipler["isaretleme"], p.isaretleme ? static_cast<int>(p.isaretleme->size()) : 0);
        }
    }

    // Totals agree with the steps.
    double kesim = 0, isaret = 0, bos = 0;
    int delme = 0, durak = 0;
    for (const KonturAdimi& a : plan.adimlar) {
        double l = 0;
        for (const auto& c : a.kesim_parcalari())
            for (std::size_t k = 1; k < c.size(); ++k) l += uzaklik(c[k - 1], c[k]);
        (a.isaretleme ? isaret : kesim) += l;
        delme += a.isaretleme ? 0 : 1;
        durak += a.duraklama ? 1 : 0;
    }
    for (const auto& [a, b] : plan.bos_hareketler) bos += uzaklik(a, b);
    const PlanToplamlari t = plan.toplamlar();
    EXPECT_NEAR(t.kesim_mm, kesim, 1e-6);
    EXPECT_NEAR(t.isaretleme_mm, isaret, 1e-6);
    EXPECT_NEAR(t.bos_mm, bos, 1e-6);
    EXPECT_EQ(t.delme, delme);
    EXPECT_EQ(t.duraklama, durak);
}

TEST(KesimPlani, HerSiralamaYontemindeDegismezler) {
    Is_fiksturu f;
    f.is_.ayarlar["giris_tipi"] = "Düz";
    for (const std::string& yontem : YONTEMLER)
        for (const char* kose : {"Sol alt", "Sağ üst"})
            for (bool delik_once : {true, false}) {
                SCOPED_TRACE(yontem + " / " + kose + (delik_once ? " / delik önce" : " / dış önce"));
                Levha l = f.levha();
                l.elle_sira = std::vector<int>{5, 2, 7};
                l.duraklama = {1, 4};
                l.iskelet = {{0, 250, 1000, 250}};
                l.artik_cizgiler = {{950, 0, 950, 200}, {950, 200, 980, 200}, {980, 200, 980, 500}};
                Json a = f.is_.ayarlar;
                a["sira_yontemi"] = yontem;
                a["sira_kose"] = kose;
                a["delik_once"] = delik_once;
                const KesimPlani plan = kesim_plani(f.is_, l, &a);
                const Nokta baslangic = std::string(kose) == "Sağ üst" ? Nokta{1000, 500} : Nokta{0, 0};
                plan_degismezleri(f.is_, l, plan, baslangic, delik_once);

                // Pauses sit on the last step of the paused copies.
                for (std::size_t k = 0; k < plan.adimlar.size(); ++k) {
                    const KonturAdimi& s = plan.adimlar[k];
                    const bool son = k + 1 == plan.adimlar.size() || plan.adimlar[k + 1].parca_idx != s.parca_idx;
                    EXPECT_EQ(s.duraklama, son && l.duraklama.contains(s.parca_idx)) << k;
                }
                // The skeleton line, then the remnant lines joined into one pierce.
                ASSERT_GE(plan.adimlar.size(), 2u);
                const KonturAdimi& iskelet = plan.adimlar[plan.adimlar.size() - 2];
                const KonturAdimi& artik = plan.adimlar.back();
                EXPECT_EQ(iskelet.tip, "iskelet");
                EXPECT_EQ(artik.tip, "artik");
                EXPECT_EQ(artik.yol.size(), 4u);
                EXPECT_EQ(artik.parca_idx, -1);
                if (yontem == "Elle") {
                    EXPECT_EQ(std::vector<int>(plan.parca_sirasi.begin(), plan.parca_sirasi.begin() + 3),
                              (std::vector<int>{5, 2, 7}));
                }
            }
}

TEST(KesimPlani, BosLevhaVeTekParcaDuzeni) {
    Is_fiksturu f;
    Levha bos(0, 3000, 1500);
    bos.iskelet = {{100, 0, 100, 500}, {50, 600, 50, 0}};
    bos.artik_x = 1200.0;
    f.is_.ayarlar["sira_kose"] = "Sağ üst";
    KesimPlani plan = kesim_plani(f.is_, bos);
    EXPECT_TRUE(plan.parca_sirasi.empty());
    ASSERT_EQ(plan.adimlar.size(), 3u);
    // From (3000, 1500): (100, 500) is nearest; that line runs backwards,
    // then the second from its nearer end (50, 0); the remnant line last,
    // always upwards.
    EXPECT_EQ(plan.bos_hareketler[0].first, (Nokta{3000, 1500}));
    EXPECT_EQ(plan.adimlar[0].yol, (Nokta_listesi{{100, 500}, {100, 0}}));
    EXPECT_EQ(plan.adimlar[1].yol, (Nokta_listesi{{50, 0}, {50, 600}}));
    EXPECT_EQ(plan.adimlar[2].yol, (Nokta_listesi{{1200, 0}, {1200, 1500}}));
    EXPECT_EQ(plan.adimlar[2].tip, "artik");

    // From the default corner the second line comes first (its end (50, 0)
    // is nearer), reversed; remnant lines present: no artik_x line.
    f.is_.ayarlar["sira_kose"] = "Sol alt";
    bos.artik_cizgiler = {{10, 10, 20, 10}};
    plan = kesim_plani(f.is_, bos);
    ASSERT_EQ(plan.adimlar.size(), 3u);
    EXPECT_EQ(plan.adimlar[0].yol, (Nokta_listesi{{50, 0}, {50, 600}}));
    EXPECT_EQ(plan.adimlar[1].yol, (Nokta_listesi{{100, 500}, {100, 0}}));
    EXPECT_EQ(plan.adimlar[2].yol, (Nokta_listesi{{20, 10}, {10, 10}}));  // (20, 10) nearer the head

    // A pause asked for while the plan has no step flags nothing.
    Levha tek(0, 500, 500);
    tek.parcalar = {{1, 0, false, 10, 10}};
    tek.duraklama = {0};
    plan = kesim_plani(f.is_, tek);
    EXPECT_EQ(plan.toplamlar().duraklama, 1);
}

// Which hole of a copy a step cuts (1-based), 0 for the outer contour.
int kontur_numarasi(const ParcaKonturlari& k, const KonturAdimi& a) {
    if (!a.delik) return 0;
    for (std::size_t h = 0; h < k.delikler.size(); ++h)
        if (uzaklik(ortasi(k.delikler[h]), ortasi(a.yol)) < 1e-6) return static_cast<int>(h) + 1;
    return -1;
}

std::vector<int> kontur_sirasi(const Is& is_, const Levha& l, const Json* a = nullptr) {
    const KesimPlani plan = kesim_plani(is_, l, a);
    const ParcaKonturlari k = parca_konturlari(*is_.parcalar[l.parcalar[0].tur], l.parcalar[0]);
    std::vector<int> s;
    for (const KonturAdimi& st : plan.adimlar)
        if (st.tip == "kontur") s.push_back(kontur_numarasi(k, st));
    return s;
}

TEST(KesimPlani, DelikSirasiVeElleKonturSirasi) {
    // Three holes in a row along x; holes 1 and 3 equally far from the head.
    Is is_;
    is_.parcalar.push_back(geometriden_parca(
        "SIRA", "", dikdortgen(0, 0, 300, 100),
        {dikdortgen(200, 40, 220, 60), dikdortgen(100, 40, 120, 60), dikdortgen(0 + 20, 40, 40, 60)}));
    Levha l(0, 1000, 1000);
    l.parcalar = {{0, 0, false, 0, 0}};
    // Head at (0, 0): the nearest first point is hole 3's (20, 40); then
    // from there hole 2's (100, 40), then hole 1.
    EXPECT_EQ(kontur_sirasi(is_, l), (std::vector<int>{3, 2, 1, 0}));

    Json a = is_.ayarlar;
    a["delik_once"] = false;
    EXPECT_EQ(kontur_sirasi(is_, l, &a), (std::vector<int>{0, 3, 2, 1}));

    // Manual contour orders: listed numbers first, the rest ascending.
    struct Durum {
        Json elle;
        std::vector<int> beklenen;
    };
    for (const Durum& d : {Durum{Json::array({2}), {2, 0, 1, 3}},
                           Durum{Json::array({5, 1, 1, 0}), {1, 0, 2, 3}},
                           Durum{Json::array({3, 2, 1, 0}), {3, 2, 1, 0}},
                           Durum{Json::array(), {3, 2, 1, 0}}}) {
        is_.parcalar[0]->kontur_sira = d.elle;
        EXPECT_EQ(kontur_sirasi(is_, l), d.beklenen) << d.elle.dump();
    }
}

// A plate of many holes whose first points lie on a lattice, listed in a
// shuffled order: many holes stand equally far from the head and from one
// another, so ties decide much of the chain. The chain is the nearest first
// point each time, of equal distances the lowest hole number.
TEST(KesimPlani, CokDelikliParcadaZincirEnYakinVeEsitteKucukNumara) {
    std::vector<Nokta_listesi> delikler;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 25; ++j) delikler.push_back(dikdortgen(5 + 6.0 * i, 5 + 6.0 * j, 7 + 6.0 * i, 7 + 6.0 * j));
    std::mt19937 rastgele(142);
    std::shuffle(delikler.begin(), delikler.end(), rastgele);
    Is is_;
    is_.parcalar.push_back(geometriden_parca("PERFORE", "", dikdortgen(0, 0, 185, 155), delikler));
    Levha l(0, 1000, 1000);
    l.parcalar = {{0, 0, false, 100, 50}};
    Json a = is_.ayarlar;
    a["sira_kose"] = "Sol alt";
    const ParcaKonturlari k = parca_konturlari(*is_.parcalar[0], l.parcalar[0]);
    std::vector<int> kalan(k.delikler.size()), beklenen;
    std::iota(kalan.begin(), kalan.end(), 1);
    Nokta kafa{0, 0};
    while (!kalan.empty()) {
        std::size_t en = 0;
        for (std::size_t j = 1; j < kalan.size(); ++j)
            if (uzaklik(kafa, k.delikler[kalan[j] - 1][0]) < uzaklik(kafa, k.delikler[kalan[en] - 1][0])) en = j;
        beklenen.push_back(kalan[en]);
        kafa = k.delikler[kalan[en] - 1][0];
        kalan.erase(kalan.begin() + static_cast<std::ptrdiff_t>(en));
    }
    beklenen.push_back(0);
    EXPECT_EQ(kontur_sirasi(is_, l, &a), beklenen);
}

TEST(KesimPlani, IsaretlemeOnceVeSonraEtiketVeDuraklama) {
    Is_fiksturu f;
    Levha l(0, 500, 500);
    l.parcalar = {{0, 0, false, 10, 10}, {1, 0, false, 300, 300}};
    l.etiketler = {0};
    l.duraklama = {0};
    for (bool once : {true, false}) {
        Json a = f.is_.ayarlar;
        a["isaret_once"] = once;
        a["sira_yontemi"] = "Elle";
        l.elle_sira = std::vector<int>{0, 1};
        const KesimPlani plan = kesim_plani(f.is_, l, &a);
        std::vector<std::string> tipler;
        for (const KonturAdimi& s : plan.adimlar)
            if (s.parca_idx == 0 && (tipler.empty() || tipler.back() != s.tip)) tipler.push_back(s.tip);
        const std::vector<std::string> beklenen =
            once ? std::vector<std::string>{"tabaka", "isaretleme", "kontur"}
                 : std::vector<std::string>{"tabaka", "kontur", "isaretleme"};
        EXPECT_EQ(tipler, beklenen);
        // The marking line plus the label's outlines, all marking steps.
        int isaret = 0;
        for (const KonturAdimi& s : plan.adimlar)
            if (s.parca_idx == 0 && s.tip == "isaretleme") ++isaret;
        EXPECT_GT(isaret, 1) << "label lines missing";
        // The pause of copy 0 lands on its last step, the last marking step when marking comes last.
        std::size_t son = 0;
        for (std::size_t k = 0; k < plan.adimlar.size(); ++k)
            if (plan.adimlar[k].parca_idx == 0) son = k;
        EXPECT_TRUE(plan.adimlar[son].duraklama);
        EXPECT_EQ(plan.adimlar[son].tip, once ? "kontur" : "isaretleme");
        EXPECT_EQ(plan.toplamlar().duraklama, 1);
    }
}

TEST(KesimPlani, AyarlarArgumanlaVerilirIsDegismez) {
    Is_fiksturu f;
    const Json once = f.is_.ayarlar;
    Levha l = f.levha();
    Json a = f.is_.ayarlar;
    a["sira_kose"] = "Sağ üst";
    const KesimPlani plan = kesim_plani(f.is_, l, &a);
    EXPECT_EQ(plan.bos_hareketler.at(0).first, (Nokta{1000, 500}));
    EXPECT_EQ(f.is_.ayarlar, once);
    EXPECT_EQ(kesim_plani(f.is_, l).bos_hareketler.at(0).first, (Nokta{0, 0}));

    // The sheet's own overrides win over the settings handed in.
    l.teknik = {{"sira_kose", "Sol üst"}};
    EXPECT_EQ(kesim_plani(f.is_, l, &a).bos_hareketler.at(0).first, (Nokta{0, 500}));
}

TEST(KesimPlani, HizliSiraLevhaninKendiAyarlariniKullanir) {
    Is_fiksturu f;
    Levha l = f.levha();
    const std::vector<int> is_sirasi = parca_sirasi(f.is_, l);
    EXPECT_EQ(is_sirasi, kesim_plani(f.is_, l).parca_sirasi);
    for (const Json& teknik : {Json{{"sira_kose", "Sağ üst"}}, Json{{"sira_yontemi", "Y yönü"}},
                               Json{{"sira_yontemi", "X yönü"}, {"izgara_boyutu", 100.0}}}) {
        l.teknik = teknik;
        const std::vector<int> sira = parca_sirasi(f.is_, l);
        EXPECT_EQ(sira, kesim_plani(f.is_, l).parca_sirasi) << teknik.dump();
        EXPECT_NE(sira, is_sirasi) << teknik.dump();
    }
}

// A thin frame 100 x 100 with a 96 x 96 hole (net area 784 mm², smaller
// than a 30 x 30 square), squares standing in its hole and one outside;
// a 200 x 200 frame holding a thin frame that holds a square (two levels).
struct IcIceFiksturu {
    Is is_;
    Levha levha{0, 1000, 500};
    IcIceFiksturu() {
        is_.parcalar.push_back(geometriden_parca("CERCEVE", "", dikdortgen(0, 0, 100, 100), {dikdortgen(2, 2, 98, 98)}));
        is_.parcalar.push_back(geometriden_parca("KARE", "", dikdortgen(0, 0, 30, 30), {}));
        is_.parcalar.push_back(geometriden_parca("BUYUK", "", dikdortgen(0, 0, 200, 200), {dikdortgen(4, 4, 196, 196)}));
        levha.parcalar = {{0, 0, false, 0, 0},     {1, 0, false, 60, 60},   {1, 0, false, 10, 55},
                          {1, 0, false, 200, 0},   {2, 0, false, 300, 0},   {0, 0, false, 350, 50},
                          {1, 0, false, 410, 110}};
    }
};

// Copies standing in a hole are cut before the copy around them (its hole
// and its outer contour), under every method: their slug would drop first.
TEST(KesimPlani, DelikIcindekilerOnceKesilir) {
    IcIceFiksturu f;
    // Copy -> the copies around it.
    const std::map<int, std::vector<int>> disindakiler = {{1, {0}}, {2, {0}}, {5, {4}}, {6, {5, 4}}};
    std::vector<Nokta_listesi> dislar;
    for (const Yerlesim& y : f.levha.parcalar) dislar.push_back(parca_konturlari(*f.is_.parcalar[y.tur], y).dis);
    EXPECT_EQ(delik_icindekiler(f.is_, f.levha, [&](int i) -> const Nokta_listesi& { return dislar[i]; }),
              (std::vector<std::vector<int>>{{1, 2}, {}, {}, {}, {5, 6}, {6}, {}}));
    for (const std::string& yontem : YONTEMLER) {
        Levha l = f.levha;
        if (yontem == "Elle") l.elle_sira = std::vector<int>{0, 4, 5, 1, 2, 3, 6};
        Json a = f.is_.ayarlar;
        a["sira_yontemi"] = yontem;
        const KesimPlani plan = kesim_plani(f.is_, l, &a);
        plan_degismezleri(f.is_, l, plan, {0, 0});
        std::map<int, std::size_t> ilk_adim, son_adim;
        for (std::size_t k = 0; k < plan.adimlar.size(); ++k) {
            const int i = plan.adimlar[k].parca_idx;
            if (!ilk_adim.contains(i)) ilk_adim[i] = k;
            son_adim[i] = k;
        }
        for (const auto& [ic, dislar] : disindakiler)
            for (int d : dislar) EXPECT_LT(son_adim[ic], ilk_adim[d]) << yontem << ": copy " << ic << " after " << d;
        Is is2 = f.is_;
        is2.ayarlar["sira_yontemi"] = yontem;
        EXPECT_EQ(parca_sirasi(is2, l), plan.parca_sirasi) << yontem;
    }
    // Among themselves the copies keep the method's order: here the hand's.
    Levha l = f.levha;
    l.elle_sira = std::vector<int>{0, 2, 1, 3, 4, 5, 6};
    Json a = f.is_.ayarlar;
    a["sira_yontemi"] = "Elle";
    EXPECT_EQ(kesim_plani(f.is_, l, &a).parca_sirasi, (std::vector<int>{2, 1, 0, 3, 6, 5, 4}));
    // A sequence group holding the frame stays together, its inner copies before it.
    l.sira_gruplari = {Json{{"indeksler", {3, 0}}}};
    l.elle_sira = std::vector<int>{3, 1, 0, 2, 4, 5, 6};
    EXPECT_EQ(kesim_plani(f.is_, l, &a).parca_sirasi, (std::vector<int>{1, 2, 3, 0, 6, 5, 4}));
}

// Only a copy really in the hole counts: one in the hole's box but on the
// material of a cross-shaped hole's inner corner does not.
TEST(KesimPlani, CaprazDeliginKosesindekiSayilmaz) {
    Is is_;
    const Nokta_listesi arti = {{80, 20}, {120, 20}, {120, 80}, {180, 80}, {180, 120}, {120, 120},
                                {120, 180}, {80, 180}, {80, 120}, {20, 120}, {20, 80}, {80, 80}};
    is_.parcalar.push_back(geometriden_parca("ARTI", "", dikdortgen(0, 0, 200, 200), {arti}));
    is_.parcalar.push_back(geometriden_parca("KUCUK", "", dikdortgen(0, 0, 10, 10), {}));
    Levha l(0, 1000, 500);
    l.parcalar = {{0, 0, false, 0, 0}, {1, 0, false, 95, 150}, {1, 0, false, 40, 40}};
    std::vector<Nokta_listesi> dislar;
    for (const Yerlesim& y : l.parcalar) dislar.push_back(parca_konturlari(*is_.parcalar[y.tur], y).dis);
    EXPECT_EQ(delik_icindekiler(is_, l, [&](int i) -> const Nokta_listesi& { return dislar[i]; }),
              (std::vector<std::vector<int>>{{1}, {}, {}}));
}

TEST(KesimPlani, KotuGirdiAcikHataVerir) {
    Is_fiksturu f;
    Levha l(0, 100, 100);
    l.parcalar = {{7, 0, false, 0, 0}};
    EXPECT_THROW(kesim_plani(f.is_, l), DegerHatasi);
    EXPECT_THROW(parca_sirasi(f.is_, l), DegerHatasi);
    l.parcalar = {{0, 0, false, 1e300, 0}};
    EXPECT_THROW(kesim_plani(f.is_, l), DegerHatasi);
    l.parcalar = {{0, 0, false, 0, 0}};
    f.is_.parcalar[0]->elle_sogutma = Json::array({"x"});
    EXPECT_THROW(kesim_plani(f.is_, l), DegerHatasi);
}

// ------------------------------------------------------------ free test

TEST(LevhaIzgarasi, MalzemeDolu_DelikVeHurdaSerbest) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("A", "", dikdortgen(0, 0, 100, 100), {dikdortgen(40, 40, 60, 60)}));
    is_.parcalar.push_back(geometriden_parca("B", "", dikdortgen(0, 0, 10, 10), {}));
    Levha l(0, 1000, 1000);
    l.parcalar = {{0, 0, false, 0, 0}, {1, 0, false, 45, 45}, {0, 0, false, 150, 0}};
    const LevhaIzgarasi g(is_, l);
    struct Durum {
        Nokta p;
        bool serbest;
    };
    for (const Durum& d : {
             Durum{{120, 50}, true},     // scrap between copies
             Durum{{10, 10}, false},     // material
             Durum{{42, 50}, true},      // in the hole, beside B
             Durum{{50, 50}, false},     // B's material inside A's hole
             Durum{{40, 41}, true},      // on the hole's left edge: in the hole
             Durum{{60, 41}, false},     // on its right edge: material
             Durum{{100.01, 50}, true},  // just outside, inside the grown box
             Durum{{-0.03, 50}, true},   // cell (-1, 0)
             Durum{{0, 50}, false},      // left edge counts as inside
             Durum{{500, 500}, true},    // a cell no copy reaches
         })
        EXPECT_EQ(g.serbest_mi(d.p), d.serbest) << d.p.x << ", " << d.p.y;
    EXPECT_TRUE(LevhaIzgarasi(is_, Levha(0, 10, 10)).serbest_mi({5, 5}));

    // The pierce test: free and clear of every contour by the clearance,
    // also across a cell border and for the walls of holes and inner copies.
    const double pay = 0.15;
    for (const Durum& d : {
             Durum{{120, 50}, true},      // scrap, far from every wall
             Durum{{100.1, 50}, false},   // 0.1 mm outside A
             Durum{{100.2, 50}, true},    // 0.2 mm outside A
             Durum{{149.9, 50}, false},   // 0.1 mm before the third copy, across the cell border
             Durum{{42, 50}, true},       // in A's hole, 2 mm from each wall
             Durum{{40.05, 50}, false},   // in the hole, 0.05 mm from its wall
             Durum{{44.9, 50}, false},    // in the hole, 0.1 mm from B
             Durum{{10, 10}, false},      // material
             Durum{{-0.1, 50}, false},    // left of A by 0.1 mm, cell (-1, 0)
         })
        EXPECT_EQ(g.delme_serbest_mi(d.p, pay), d.serbest) << d.p.x << ", " << d.p.y;

    // The path test: the whole path as wide as the beam, free ends or not,
    // the copies it belongs to apart.
    struct Yol {
        Nokta_listesi yol;
        double pay;
        std::vector<int> haric;
        bool serbest;
    };
    for (const Yol& d : {
             Yol{{{120, 50}, {130, 50}}, 0.15, {}, true},              // scrap
             Yol{{{140, 50}, {160, 50}}, 0.0, {}, false},              // ends free, runs into the third copy
             Yol{{{95, 50}, {105, 50}}, 0.1, {}, false},               // across A's wall
             Yol{{{95, 50}, {105, 50}}, 0.1, {0}, true},               // A's own lead-in
             Yol{{{100.1, 0}, {100.1, 100}}, 0.15, {}, false},         // 0.1 mm beside A
             Yol{{{100.1, 0}, {100.1, 100}}, 0.05, {}, true},
             Yol{{{41, 41}, {41, 59}}, 0.5, {0}, true},                // in A's hole, 4 mm from B
             Yol{{{41, 41}, {59, 59}}, 0.0, {0}, false},               // across B in A's hole
             Yol{{{41, 41}, {59, 59}}, 0.0, {0, 1}, true},
             Yol{{{10, 10}, {20, 20}}, 0.0, {}, false},                // wholly in material
             Yol{{{10, 10}}, 0.0, {}, true},                           // no piece
         })
        EXPECT_EQ(g.yol_serbest_mi(d.yol, d.pay, d.haric), d.serbest) << d.yol.front().x << ", " << d.yol.front().y;
}

// The free and pierce tests of a sheet against the scan of every contour of
// every copy over a lattice of points (step mm) in the box x0..x1 x y0..y1;
// returns how many were free and how many could be pierced.
std::pair<int, int> taramayla_ayni(const Is& is_, const Levha& l, const LevhaIzgarasi& g, double x0, double x1,
                                   double y0, double y1, double adim) {
    std::vector<ParcaKonturlari> k;
    for (const Yerlesim& y : l.parcalar) k.push_back(parca_konturlari(*is_.parcalar[y.tur], y));
    const auto malzemede = [&](Nokta p) {
        return std::any_of(k.begin(), k.end(), [&](const ParcaKonturlari& c) {
            return nokta_icinde_mi(p, c.dis) &&
                   std::none_of(c.delikler.begin(), c.delikler.end(), [&](const Nokta_listesi& d) { return nokta_icinde_mi(p, d); });
        });
    };
    const auto duvara_yakin = [&](Nokta p, double pay) {
        for (const ParcaKonturlari& c : k) {
            std::vector<const Nokta_listesi*> hepsi{&c.dis};
            for (const Nokta_listesi& d : c.delikler) hepsi.push_back(&d);
            for (const Nokta_listesi* h : hepsi)
                for (std::size_t e = 0; e < h->size(); ++e) {
                    const Nokta a = (*h)[e], b = (*h)[(e + 1) % h->size()];
                    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
                    const double t = std::clamp(L2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2 : 0.0, 0.0, 1.0);
                    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
                    if (ex * ex + ey * ey < pay * pay) return true;
                }
        }
        return false;
    };
    int serbest = 0, delinir = 0;
    for (double x = x0; x <= x1; x += adim)
        for (double y = y0; y <= y1; y += adim) {
            const Nokta p{x, y};
            const bool bos = !malzemede(p);
            EXPECT_EQ(g.serbest_mi(p), bos) << x << ", " << y;
            EXPECT_EQ(g.delme_serbest_mi(p, 0.3), bos && !duvara_yakin(p, 0.3)) << x << ", " << y;
            if (g.serbest_mi(p) != bos) return {-1, -1};
            serbest += bos;
            delinir += g.delme_serbest_mi(p, 0.3);
        }
    return {serbest, delinir};
}

// A copy of many holes answers as the scan of all its contours does: every
// point of a fine lattice over it (on hole walls too) and the pierce
// clearance by the distance to every edge. One hole too wide for the grid's
// cells stands beside many small ones, and a copy stands in a hole. A hole
// with a point that is not finite counts as the crossing rule counts it.
TEST(LevhaIzgarasi, CokDelikliKopyaTaramaninYanitlariniVerir) {
    std::vector<Nokta_listesi> delikler{dikdortgen(20, 20, 180, 130)};
    for (int i = 0; i < 40; ++i) {
        delikler.push_back(dikdortgen(2 + 5.0 * i, 3, 4 + 5.0 * i, 6));
        delikler.push_back(dikdortgen(2 + 5.0 * i, 140, 4.5 + 5.0 * i, 143.5));
    }
    Nokta_listesi daire;
    for (int k = 0; k < 400; ++k) daire.push_back({190 + 4 * std::cos(k * M_PI / 200), 75 + 4 * std::sin(k * M_PI / 200)});
    delikler.push_back(daire);
    Is is_;
    is_.parcalar.push_back(geometriden_parca("PERFORE", "", dikdortgen(0, 0, 200, 150), delikler));
    is_.parcalar.push_back(geometriden_parca("ADA", "", dikdortgen(0, 0, 30, 30), {}));
    Levha l(0, 1000, 1000);
    l.parcalar = {{0, 0, false, 10, 10}, {1, 0, false, 60, 50}};
    const LevhaIzgarasi g(is_, l);
    const auto [serbest, delinir] = taramayla_ayni(is_, l, g, 8, 212, 8, 162, 0.25);
    EXPECT_GT(delinir, 100000);  // the lattice reaches every kind of place
    EXPECT_GT(serbest - delinir, 1000);

    std::vector<Nokta_listesi> bozuk(delikler.begin() + 1, delikler.begin() + 21);
    bozuk.push_back({{150, 60}, {160, 60}, {160, 70}, {std::nan(""), std::nan("")}});
    Is b;
    b.parcalar.push_back(geometriden_parca("BOZUK", "", dikdortgen(0, 0, 200, 150), bozuk));
    Levha lb(0, 1000, 1000);
    lb.parcalar = {{0, 0, false, 0, 0}};
    const LevhaIzgarasi gb(b, lb);
    // (the rule puts the band left of that hole, far outside its box, in it)
    EXPECT_TRUE(gb.serbest_mi({20.25, 65.25}));
    EXPECT_GT(taramayla_ayni(b, lb, gb, 1, 199, 1, 149, 0.5).first, 6000);

    // A path in the wide hole is free, across the island or a small hole's
    // wall it is not; the island's own path is spared it.
    EXPECT_TRUE(g.yol_serbest_mi({{40, 40}, {60, 40}}, 0.5, std::vector<int>{}));
    EXPECT_FALSE(g.yol_serbest_mi({{65, 55}, {80, 70}}, 0.5, std::vector<int>{}));
    EXPECT_TRUE(g.yol_serbest_mi({{65, 55}, {80, 70}}, 0.5, std::vector<int>{1}));
    EXPECT_TRUE(g.yol_serbest_mi({{12.5, 14.5}, {13.5, 14.5}}, 0.2, std::vector<int>{}));  // in a small hole
    EXPECT_FALSE(g.yol_serbest_mi({{14.5, 14.5}, {16.5, 14.5}}, 0.0, std::vector<int>{}));  // material between two
    EXPECT_TRUE(g.yol_serbest_mi({{14.5, 14.5}, {16.5, 14.5}}, 0.0, std::vector<int>{0}));
    // A line across the small holes' row is free only inside them, pay off their walls.
    const auto araliklar = g.serbest_araliklar({10, 14.5}, {30, 14.5}, 0.2);
    ASSERT_EQ(araliklar.size(), 4u);
    for (std::size_t i = 0; i < araliklar.size(); ++i) {
        EXPECT_NEAR(10 + 20 * araliklar[i].first, 12.2 + 5.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(10 + 20 * araliklar[i].second, 13.8 + 5.0 * static_cast<double>(i), 1e-9);
    }
}

// The outputs' check of the cut paths: each laser-on piece as wide as the
// beam against the other copies' material, with the kerf of the settings.
TEST(KesimPlani, KesimYoluKomsuKopyayaGirerseSoylenir) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 10, 10), {}));
    is_.ayarlar["giris_aktif"] = false;
    Levha l(0, 100, 100);
    l.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 21, 10}};  // 1 mm apart
    for (const auto& [kerf, telafi, giriyor] : {std::tuple{0.2, false, false}, {1.9, false, false},
                                               {2.1, false, true}, {0.2, true, false}, {1.1, true, true}}) {
        is_.ayarlar["kerf"] = kerf;
        is_.ayarlar["kerf_aktif"] = telafi;
        is_.ayarlar["kerf_dis"] = kerf / 2;
        EXPECT_EQ(kesim_kopyaya_giriyor(is_, l, kesim_plani(is_, l)), giriyor) << kerf << (telafi ? " compensated" : "");
    }
}

// The check keeps the beam off each neighbour's as-cut piece as that
// neighbour's own settings cut it: a square compensated 2.5 mm outside at
// kerf 3 reaches 4 mm past its outline and stands 1 mm out past it; an
// uncompensated neighbour stands out nothing, so 4 mm beside it is clean,
// while a compensated twin needs 5.
TEST(KesimPlani, KesimYoluHerKomsununKendiFazlasindanUzakDurur) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("P", "", dikdortgen(0, 0, 10, 10), {}));
    is_.parcalar.push_back(geometriden_parca("Q", "", dikdortgen(0, 0, 10, 10), {}));
    is_.parcalar[0]->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 2.5}, {"kerf_ic", 0.0}};
    is_.ayarlar.update({{"giris_aktif", false}, {"kerf", 3.0}, {"kerf_aktif", false}});
    for (const auto& [tur, ara, giriyor] : {std::tuple{1, 4.1, false}, {1, 3.8, true}, {0, 5.1, false}, {0, 4.5, true}}) {
        Levha l(0, 100, 100);
        l.parcalar = {{0, 0, false, 10, 10}, {tur, 0, false, 20 + ara, 10}};
        EXPECT_EQ(kesim_kopyaya_giriyor(is_, l, kesim_plani(is_, l)), giriyor) << (tur ? "Q " : "P ") << ara << " mm";
    }
}

// How far a neighbour stands out follows the side its contour is cut on,
// its own direction included: outlines 0.5 at kerf 0.3 "Hepsini daralt" with
// the outline's own side "dis" stand out 0.35, so 0.8 apart each beam cuts
// into the other's piece, as under the mode that grows them; 1.5 apart, or
// with the outline's own side "ic", it does not.
TEST(KesimPlani, KesimYoluKomsununKendiYonundekiFazlasindanUzakDurur) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("P", "", dikdortgen(0, 0, 60, 40), {dikdortgen(10, 10, 25, 30)}));
    is_.ayarlar.update({{"giris_aktif", false}, {"kerf_aktif", true}, {"kerf", 0.3}, {"kerf_dis", 0.5},
                        {"kerf_ic", 0.15}});
    struct Durum {
        const char* kip;
        Json yon;
        double ara;
        bool giriyor;
    };
    const Durum durumlar[] = {
        {"Hepsini daralt", Json{{"0", "dis"}}, 0.8, true},
        {"Hepsini genişlet", nullptr, 0.8, true},
        {"Hepsini daralt", Json{{"0", "dis"}}, 1.5, false},
        {"Hepsini genişlet", Json{{"0", "ic"}}, 0.8, false},
    };
    for (const Durum& d : durumlar) {
        is_.ayarlar["kerf_mod"] = d.kip;
        is_.parcalar[0]->kerf_yon = d.yon;
        Levha l(0, 200, 100);
        l.parcalar = {{0, 0, false, 20, 20}, {0, 0, false, 80 + d.ara, 20}};
        EXPECT_EQ(kesim_kopyaya_giriyor(is_, l, kesim_plani(is_, l)), d.giriyor) << d.kip << " " << d.yon << " " << d.ara;
    }
}

// The check judges where each beam cuts against the other copies' material.
// A pair shrunk all round (outlines 0.15, holes 0.6, kerf 0.3) is cut copy
// by copy, each beam inside its own outline: nothing is asked, however far
// the holes' amount would carry a hole's edge. A group whose holes grow into
// their own part (by the mode or a hole's own side) cuts no other copy's
// material either.
TEST(KesimPlani, DenetimBaskaKopyalarinMalzemesineBakar) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("P", "", dikdortgen(0, 0, 140, 90), {}));
    is_.ayarlar.update({{"giris_aktif", false}, {"kerf_aktif", true}, {"kerf", 0.3}, {"kerf_dis", 0.15},
                        {"kerf_ic", 0.6}, {"kerf_mod", "Hepsini daralt"}});
    Levha cift(0, 200, 250);
    cift.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 10, 100.3}};
    cift.ortak_gruplar = {
        Json{{"indeksler", {0, 1}}, {"hucreler", {{10, 10, 150, 100}, {10, 100.3, 150, 190.3}}}, {"bosluk", 0.3}}};
    EXPECT_FALSE(kesim_denetimi(is_, cift, kesim_plani(is_, cift)).kopyada);

    is_.parcalar[0] = geometriden_parca("P", "", dikdortgen(0, 0, 60, 40),
                                        {dikdortgen(40, 15, 50, 25), dikdortgen(10, 10, 25, 30)});
    is_.ayarlar["kerf_ic"] = 0.15;
    cift.ortak_gruplar = {
        Json{{"indeksler", {0, 1}}, {"hucreler", {{10, 10, 70, 50}, {10, 50.3, 70, 90.3}}}, {"bosluk", 0.3}}};
    cift.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 10, 50.3}};
    for (const auto& [kip, yon] : {std::pair<const char*, Json>{"Hepsini genişlet", nullptr},
                                   {"İç daralt / dış genişlet", Json{{"1", "dis"}}}}) {
        is_.ayarlar["kerf_mod"] = kip;
        is_.parcalar[0]->kerf_yon = yon;
        ASSERT_FALSE(ortak_grup_sorunu(is_, cift, 0).has_value()) << kip;
        EXPECT_FALSE(kesim_denetimi(is_, cift, kesim_plani(is_, cift)).kopyada) << kip;
    }
}

// The same paths get the same answer wherever the copies stand: two bars
// turned 90 degrees in one group 0.2 apart at kerf 0.2, uncompensated, run
// their shared line and frame along the members' edges, where rounding at
// places like y 48.97 tilts a frame piece by a hair past a member's corner;
// nothing is asked at any of them.
TEST(KesimPlani, OrtakCiftDenetimiYerindenBagimsiz) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("BAR", "", dikdortgen(0, 0, 400, 40), {}));
    is_.ayarlar.update({{"giris_aktif", true}, {"giris_tipi", "Düz"}, {"giris_uzunluk", 3.0}, {"kerf_aktif", false},
                        {"kerf", 0.2}, {"kerf_dis", 0.1}, {"kerf_ic", 0.1}});
    std::vector<std::pair<double, double>> yerler{{100, 48.97}, {100, 50}};
    for (int k = 0; k < 30; ++k) yerler.emplace_back(20 + 13.37 * k, 11.11 + 4.7 * k);
    for (const auto& [x, y] : yerler) {
        Levha l(0, 600, 600);
        l.parcalar = {{0, 90, false, x + 40, y}, {0, 90, false, x + 80.2, y}};
        l.ortak_gruplar = {Json{{"indeksler", {0, 1}},
                                {"hucreler", {{x, y, x + 40, y + 400}, {x + 40.2, y, x + 80.2, y + 400}}},
                                {"bosluk", 0.2}}};
        is_.levhalar = {l};
        ASSERT_FALSE(ortak_grup_sorunu(is_, l, 0).has_value());
        EXPECT_FALSE(kesim_denetimi(is_, l, kesim_plani(is_, l)).kopyada) << x << ", " << y;
    }
}

// The sheet's own lines (skeleton, remnant, the straight remnant cut) are
// cut only off every copy's material by half the kerf and on the plate,
// however they came across a copy: made so, a copy moved, turned or pasted
// onto them afterwards, a copy standing in another's hole, a line drawn past
// the plate. What is left of each line is what lies beside the copies.
TEST(KesimPlani, LevhaCizgileriKopyalariVeLevhaDisiniKesmez) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 20, 20), {}));
    is_.parcalar.push_back(geometriden_parca("D", "", dikdortgen(0, 0, 60, 60), {dikdortgen(10, 10, 50, 50)}));
    // Compensated 1.5 mm at kerf 0.4: its piece stands 1.3 mm past its outline.
    is_.parcalar.push_back(geometriden_parca("T", "", dikdortgen(0, 0, 20, 20), {}));
    is_.parcalar[2]->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}};
    is_.ayarlar["kerf"] = 0.4;
    struct Durum {
        const char* ad;
        std::vector<Yerlesim> kopyalar;
        std::vector<Kesim_cizgisi> iskelet, artik;
        std::optional<double> artik_x;
        double beklenen_mm;  // laser-on length of the sheet's lines
    };
    const Durum durumlar[] = {
        // A skeleton line across a square: the two stretches beside it.
        {"kareyi kesen iskelet", {{0, 0, false, 40, 40}}, {{0, 50, 200, 50}}, {}, {}, 200 - 20 - 0.4},
        // The engine's line beside a copy, the copy then dragged 10 mm onto it.
        {"sürüklenen kopya", {{0, 0, false, 40, 25}}, {{0, 30, 200, 30}, {0, 70, 200, 70}}, {}, {},
         200 + 200 - 20 - 0.4},
        // A copy turned 45° across a line through its tips: cut back half
        // the kerf before each tip.
        {"döndürülen kopya", {{0, 45, false, 100, 40}}, {{100, 0, 100, 100}}, {}, {}, 100 - 20 * std::sqrt(2.0) - 0.4},
        // The remnant path drawn by hand across a copy, joined where it is whole.
        {"elle artık yolu", {{0, 0, false, 40, 40}}, {}, {{50, 0, 50, 100}, {50, 100, 150, 100}}, {},
         100 - 20 - 0.4 + 100},
        {"düz artık kesimi", {{0, 0, false, 40, 40}}, {}, {}, 50.0, 100 - 20 - 0.4},
        // In a plate's hole the line is cut between the walls: the hole's
        // scrap falls, the square in the hole is kept.
        {"delikteki kopya", {{1, 0, false, 20, 20}, {0, 0, false, 40, 40}}, {{0, 50, 200, 50}}, {}, {},
         200 - 60 - 0.4 + (40 - 0.4 - 20 - 0.4)},
        // A line drawn past the plate stops at its edge.
        {"levha dışına taşan", {}, {{-50, 20, 250, 20}}, {}, {}, 200},
        {"tümü parçada", {{0, 0, false, 40, 40}}, {{45, 50, 55, 50}}, {}, {}, 0},
        // Beside a compensated copy the beam keeps off its as-cut piece.
        {"telafili kopya", {{2, 0, false, 40, 40}}, {{0, 50, 200, 50}}, {}, {}, 200 - 20 - 2 * (0.2 + 1.3)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Levha l(0, 200, 100);
        l.parcalar = d.kopyalar;
        l.iskelet = d.iskelet;
        l.artik_cizgiler = d.artik;
        l.artik_x = d.artik_x;
        const KesimPlani plan = kesim_plani(is_, l);
        const LevhaIzgarasi g(is_, l);
        double mm = 0.0;
        for (const KonturAdimi& a : plan.adimlar) {
            if (a.parca_idx >= 0) continue;
            for (const Nokta_listesi& p : a.kesim_parcalari()) {
                EXPECT_TRUE(g.yol_serbest_mi(p, 0.2 - KESIM_DENETIM_TOLERANSI, {}));
                EXPECT_TRUE(g.levhada_mi(p, 0.0));
                for (std::size_t k = 1; k < p.size(); ++k) mm += uzaklik(p[k - 1], p[k]);
            }
        }
        EXPECT_NEAR(mm, d.beklenen_mm, 1e-6);
        EXPECT_FALSE(kesim_denetimi(is_, l, plan).kopyada);
        EXPECT_FALSE(kesim_denetimi(is_, l, plan).levha_disinda);
    }
    // A remnant path whose middle falls on a copy keeps its two ends as two
    // pierces; the lines around it stay one path.
    Levha l(0, 200, 100);
    l.parcalar = {{0, 0, false, 90, 40}};
    l.artik_cizgiler = {{50, 0, 50, 50}, {50, 50, 150, 50}, {150, 50, 150, 100}};
    const KesimPlani plan = kesim_plani(is_, l);
    EXPECT_EQ(std::count_if(plan.adimlar.begin(), plan.adimlar.end(), [](const KonturAdimi& a) { return a.tip == "artik"; }),
              2);
}

// On a remnant with a slot and a bay in its edge the sheet's own lines are
// cut only on its material, whoever drew them: a hand line across the bay,
// the straight remnant cut and a remnant line over the slot. A plan that
// runs a line over either (a plan of another version) is named by the
// question, and so is a lead-in laid into the slot.
// A job of one square part (side a) on the remnant of 200 × 100 with a bay
// x 80–120 from y 70 up and a slot x 150–156, y 20–60; kerf 0.4.
Is artik_plakali_is(double a) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, a, a), {}));
    is_.ayarlar["kerf"] = 0.4;
    Stok s("Artık", 200, 100, 1, true);
    s.sekil = test::sekil_json(test::artik_plaka());
    is_.stoklar = {s};
    return is_;
}

TEST(KesimPlani, ArtikPlakadaCizgilerYalnizMalzemedeKesilir) {
    const Is is_ = artik_plakali_is(20);
    struct Durum {
        const char* ad;
        std::vector<Kesim_cizgisi> iskelet, artik;
        std::optional<double> artik_x;
        double beklenen_mm;
    };
    const Durum durumlar[] = {
        {"yuvayı geçen iskelet", {{0, 50, 200, 50}}, {}, {}, 200 - 6},
        {"körfezi geçen elle çizgi", {{100, 0, 100, 100}, {60, 85, 140, 85}}, {}, {}, 70 + 40},
        {"yuvadan geçen düz artık kesimi", {}, {}, 153.0, 100 - 40},
        {"yuvadan geçen artık çizgisi", {}, {{140, 30, 170, 30}}, {}, 30 - 6},
        {"tümü yuvada", {{151, 25, 155, 25}}, {}, {}, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Levha l(0, 200, 100);
        l.parcalar = {{0, 0, false, 10, 10}};
        l.iskelet = d.iskelet;
        l.artik_cizgiler = d.artik;
        l.artik_x = d.artik_x;
        const KesimPlani plan = kesim_plani(is_, l);
        double mm = 0.0;
        for (const KonturAdimi& a : plan.adimlar) {
            if (a.parca_idx >= 0) continue;
            for (const Nokta_listesi& p : a.kesim_parcalari())
                for (std::size_t k = 1; k < p.size(); ++k) mm += uzaklik(p[k - 1], p[k]);
        }
        EXPECT_NEAR(mm, d.beklenen_mm, 1e-6);
        EXPECT_FALSE(kesim_denetimi(is_, l, plan).levha_disinda);
    }
    Levha l(0, 200, 100);
    l.parcalar = {{0, 0, false, 10, 10}};
    const KonturAdimi kontur(0, false, dikdortgen(10, 10, 30, 30), {10, 10}, {{10, 10}}, {{10, 10}}, {}, 0.0, {});
    KonturAdimi yuvaya = kontur;
    yuvaya.giris = {{153, 40}, {150, 40}};
    yuvaya.delme = {153, 40};
    const auto disinda = [&](std::vector<KonturAdimi> a) {
        return kesim_denetimi(is_, l, KesimPlani(std::move(a), {}, {})).levha_disinda;
    };
    EXPECT_TRUE(disinda({kontur, _acik_adim(-1, {{140, 40}, {170, 40}}, "iskelet")}));
    EXPECT_TRUE(disinda({kontur, _acik_adim(-1, {{60, 85}, {140, 85}}, "iskelet")}));
    EXPECT_TRUE(disinda({yuvaya}));
    EXPECT_FALSE(disinda({kontur, _acik_adim(-1, {{140, 40}, {150, 40}}, "iskelet"), _acik_adim(-1, {{156, 40}, {170, 40}}, "iskelet")}));
    // The plate's own test of a path: across the slot between two points on
    // the material is off it; along the slot's wall it is on it.
    const LevhaIzgarasi g(is_, l);
    EXPECT_FALSE(g.levhada_mi({{140, 40}, {170, 40}}, 0.2));
    EXPECT_FALSE(g.levhada_mi({{140, 40}, {170, 40}}, -0.2));
    EXPECT_TRUE(g.levhada_mi({{150, 10}, {150, 70}}, -0.2));
    EXPECT_FALSE(g.levhada_mi({{149.9, 10}, {149.9, 70}}, 0.2));  // within half the kerf of the slot's corner
    EXPECT_NEAR(g.levha_disi_mm({{140, 40}, {170, 40}}, 0.05), 6 - 0.1, 1e-9);
}

// A shaped stock is judged at its edges as a plain sheet is: a copy's
// contour half the kerf outside a corner (0.141 mm out along its diagonal)
// is on the plate of a rectangle given as a shape, as it is on the plain
// sheet of that size; farther out it is off both, and so are the same
// paths by the plate's own tests.
TEST(KesimPlani, SekilliLevhaKenarindaDuzLevhaGibiDenetlenir) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 20, 20), {}));
    is_.ayarlar["kerf"] = 0.2;
    Stok sekilli("Şekilli", 200, 100, 1, true);
    sekilli.sekil = test::sekil_json({dikdortgen(0, 0, 200, 100), {}});
    is_.stoklar = {Stok("Düz", 200, 100), sekilli};
    struct Durum {
        const char* ad;
        Nokta_listesi yol;
        Nokta yer;
        bool disinda;
    };
    const Durum durumlar[] = {
        {"sol alt köşede", dikdortgen(-0.1, -0.1, 20.1, 20.1), {0, 0}, false},
        {"sağ üst köşede", dikdortgen(179.9, 79.9, 200.1, 100.1), {180, 80}, false},
        {"alt kenarda", dikdortgen(89.9, -0.1, 110.1, 20.1), {90, 0}, false},
        {"köşeden 0.3 dışarıda", dikdortgen(-0.3, -0.3, 20.3, 20.3), {0, 0}, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        for (int stok : {0, 1}) {
            SCOPED_TRACE(is_.stoklar[static_cast<std::size_t>(stok)].ad);
            Levha l(stok, 200, 100);
            l.parcalar = {{0, 0, false, d.yer.x, d.yer.y}};
            const KonturAdimi kontur(0, false, d.yol, d.yol[0], {d.yol[0]}, {d.yol[0]}, {}, 0.0, {});
            EXPECT_EQ(kesim_denetimi(is_, l, KesimPlani({kontur}, {}, {})).levha_disinda, d.disinda);
            const LevhaIzgarasi g(is_, l);
            Nokta_listesi kapali = d.yol;
            kapali.push_back(d.yol[0]);
            EXPECT_EQ(g.levhada_mi(kapali, -0.11), !d.disinda);
            EXPECT_EQ(g.levha_disi_mm(kapali, 0.11) > 0, d.disinda);
        }
    }
}

// A shaped plate's convex corners are grown no farther than a mitre of
// twice the allowance, whatever their angle and however densely the edge is
// drawn: around every convex corner of a densely drawn arc and of spikes of
// 10 to 60 degrees, a point farther than the allowance from every edge and
// than twice it from every vertex is off the plate, a point within it of an
// edge on it; and a copy on the arc's top whose corners hang 0.225 mm off
// it is named.
TEST(KesimPlani, SekilliLevhaKoseleriGonyeKadarBuyur) {
    constexpr double r = 0.11;
    struct Sekil {
        std::string ad;
        Nokta_listesi dis;
    };
    std::vector<Sekil> sekiller;
    {
        // 200 wide, its top an R 2000 arc of 1,000 points reaching y 100.
        Nokta_listesi yay{{0, 0}, {200, 0}};
        const double aci = std::asin(100.0 / 2000.0);
        for (int i = 0; i <= 1000; ++i) {
            const double t = aci - 2 * aci * i / 1000.0;
            yay.push_back({100 + 2000 * std::sin(t), -1900 + 2000 * std::cos(t)});
        }
        sekiller.push_back({"yay", yay});
    }
    for (const double derece : {10.0, 20.0, 30.0, 45.0, 60.0}) {
        // A spike of that angle and 20 wide out of the right edge.
        const double boy = 10 / std::tan(derece * M_PI / 360);
        sekiller.push_back({"sivri " + std::to_string(static_cast<int>(derece)),
                            {{0, 0}, {100, 0}, {100, 40}, {100 + boy, 50}, {100, 60}, {100, 100}, {0, 100}}});
    }
    for (const Sekil& sk : sekiller) {
        SCOPED_TRACE(sk.ad);
        Is is_;
        Stok sekilli("Şekilli", 300, 200, 1, true);
        sekilli.sekil = test::sekil_json({sk.dis, {}});
        is_.stoklar = {sekilli};
        const Levha l(0, 300, 200);
        const LevhaIzgarasi g(is_, l);
        const std::size_t n = sk.dis.size();
        int uzak = 0, yakin = 0;
        for (std::size_t i = 0; i < n; i += (n > 100 ? 25 : 1)) {
            const Nokta a = sk.dis[(i + n - 1) % n], b = sk.dis[i], c = sk.dis[(i + 1) % n];
            if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) continue;  // concave
            for (const double rho : {0.5 * r, 0.95 * r, 1.5 * r, 2.5 * r, 5 * r, 20 * r, 100 * r})
                for (int k = 0; k < 72; ++k) {
                    const Nokta p{b.x + rho * std::cos(k * M_PI / 36), b.y + rho * std::sin(k * M_PI / 36)};
                    if (_nokta_icinde(p, sk.dis)) continue;
                    const double kenar = test::kontura_uzaklik(p, sk.dis);
                    double kose = INFINITY;
                    for (Nokta q : sk.dis) kose = std::min(kose, uzaklik(p, q));
                    const Nokta_listesi yol{p, {p.x + 0.001, p.y}};
                    if (kenar > r + 0.005 && kose > 2 * r + 0.005) {
                        ++uzak;
                        EXPECT_FALSE(g.levhada_mi(yol, -r)) << p.x << ", " << p.y;
                        EXPECT_GT(g.levha_disi_mm(yol, r), 0.0) << p.x << ", " << p.y;
                    } else if (kenar < r - 0.005) {
                        ++yakin;
                        EXPECT_TRUE(g.levhada_mi(yol, -r)) << p.x << ", " << p.y;
                        EXPECT_EQ(g.levha_disi_mm(yol, r), 0.0) << p.x << ", " << p.y;
                    }
                }
        }
        EXPECT_GT(uzak, 0);
        EXPECT_GT(yakin, 0);
        if (sk.dis.size() > 100) {
            // A 60 x 10 copy whose top runs along the tangent at the arc's top.
            is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 60, 10), {}));
            is_.ayarlar["kerf"] = 0.2;
            Levha k(0, 300, 200);
            k.parcalar = {{0, 0, false, 70, 90}};
            const Nokta_listesi yol = dikdortgen(70, 90, 130, 100);
            const KonturAdimi kontur(0, false, yol, yol[0], {yol[0]}, {yol[0]}, {}, 0.0, {});
            EXPECT_TRUE(kesim_denetimi(is_, k, KesimPlani({kontur}, {}, {})).levha_disinda);
        }
    }
}

// A contour over the remnant's slot is named whichever of its stretches
// crosses it, the one that closes it back to its first point too.
TEST(KesimPlani, DenetimKapananKonturunSonKenariniDeOlcer) {
    const Is is_ = artik_plakali_is(30);
    Levha l(0, 200, 100);
    l.parcalar = {{0, 0, false, 140, 40}};
    struct Durum {
        const char* ad;
        Nokta_listesi kose;
        bool disinda;
    };
    const Durum durumlar[] = {
        {"alt kenarı yuvanın üstünden", {{140, 40}, {170, 40}, {170, 70}, {140, 70}}, true},  // slot x 150–156, y 20–60
        {"malzemede", {{160, 70}, {190, 70}, {190, 90}, {160, 90}}, false},
    };
    for (const Durum& d : durumlar)
        for (std::size_t bas = 0; bas < d.kose.size(); ++bas) {
            Nokta_listesi yol(d.kose.begin() + static_cast<std::ptrdiff_t>(bas), d.kose.end());
            yol.insert(yol.end(), d.kose.begin(), d.kose.begin() + static_cast<std::ptrdiff_t>(bas));
            SCOPED_TRACE(testing::Message() << d.ad << ", ilk nokta " << yol[0].x << ", " << yol[0].y);
            const KonturAdimi kontur(0, false, yol, yol[0], {yol[0]}, {yol[0]}, {}, 0.0, {});
            EXPECT_EQ(kesim_denetimi(is_, l, KesimPlani({kontur}, {}, {})).levha_disinda, d.disinda);
        }
}

// The check the outputs ask: a sheet line put across a copy (a plan made by
// hand, as a line of another version would cut), a lead-in off the plate or
// a line off it are named; a contour along the plate's edge is not.
TEST(KesimPlani, DenetimLevhaCizgisiniVeLevhaDisiniSoyler) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 20, 20), {}));
    is_.ayarlar["kerf"] = 0.4;
    Levha l(0, 100, 100);
    l.parcalar = {{0, 0, false, 0, 0}};  // on the plate's corner
    const auto plan = [](std::vector<KonturAdimi> a) { return KesimPlani(std::move(a), {}, {}); };
    const KonturAdimi kontur(0, false, dikdortgen(0, 0, 20, 20), {0, 0}, {{0, 0}}, {{0, 0}}, {}, 0.0, {});
    KonturAdimi disaridan = kontur;
    disaridan.giris = {{-2.121, -2.121}, {0, 0}};
    disaridan.delme = {-2.121, -2.121};
    KonturAdimi iceriden = kontur;
    iceriden.giris = {{10, 23}, {10, 20}};
    struct Durum {
        const char* ad;
        std::vector<KonturAdimi> adimlar;
        bool kopyada, disinda;
    };
    const Durum durumlar[] = {
        {"kenardaki kontur", {kontur}, false, false},
        {"levha dışından giriş", {disaridan}, false, true},
        {"levhadaki giriş", {iceriden}, false, false},
        {"kopyayı kesen iskelet", {kontur, _acik_adim(-1, {{10, 0}, {10, 50}}, "iskelet")}, true, false},
        {"kopyanın yanından iskelet", {kontur, _acik_adim(-1, {{20.3, 0}, {20.3, 50}}, "iskelet")}, false, false},
        {"levha dışında artık", {kontur, _acik_adim(-1, {{-5, 30}, {-5, 60}}, "artik")}, false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const KesimDenetimi k = kesim_denetimi(is_, l, plan(d.adimlar));
        EXPECT_EQ(k.kopyada, d.kopyada);
        EXPECT_EQ(k.levha_disinda, d.disinda);
    }
}

// The members of a common-edge group are spared the beam's width of each
// other only along their contours (the shared line, the frame along their
// outlines): a group path that hooks into a member's material is named.
TEST(KesimPlani, OrtakKenarUyeleriYalnizOrtakCizgidenMuaf) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 20, 20), {}));
    is_.ayarlar["kerf"] = 0.2;
    Levha l(0, 100, 100);
    l.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 30.2, 10}};
    l.ortak_gruplar.push_back(Json{{"tip", "genel"}, {"indeksler", {0, 1}}, {"bosluk", 0.2}});
    const auto denetim = [&](const Nokta_listesi& yol) {
        return kesim_denetimi(is_, l, KesimPlani({_acik_adim(0, yol, "ortak")}, {}, {})).kopyada;
    };
    EXPECT_FALSE(denetim({{30.1, 10}, {30.1, 30}}));                          // the shared line
    EXPECT_FALSE(denetim({{10, 10}, {50.2, 10}, {50.2, 30}, {10, 30}, {10, 10}}));  // the frame on both outlines
    EXPECT_TRUE(denetim({{30.1, 30}, {29.8, 29.8}, {30.1, 29.5}, {30.1, 10}}));   // a hook 0.2 mm into a tip
    EXPECT_TRUE(denetim({{30.1, 10}, {30.1, 30}, {35, 25}}));                      // across the other member
    // Outside the group the beam's width counts as ever.
    l.ortak_gruplar.clear();
    EXPECT_TRUE(denetim({{10, 10}, {50.2, 10}}));
}

// At an edge margin of 0 a copy's drawn outline may touch the plate's edge,
// and its compensated contour then runs past it, at a sharp corner as far as
// the corner form takes it (a 33.7° tip, compensated 0.15, reaches 0.52 mm
// past its vertex): its own contour and a group's path along it are not
// named. A copy whose drawn outline is off the plate is, and so is one whose
// compensation carries its edge past half the kerf.
TEST(KesimPlani, SifirPaydaTelafiEdilenKonturLevhaDisiSayilmaz) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("G", "", {{0, 0}, {120, 0}, {0, 80}}, {}));
    is_.ayarlar.update({{"kenar_payi", 0}, {"giris_aktif", false}, {"kerf", 0.3}, {"kerf_aktif", true},
                        {"kerf_dis", 0.15}, {"kerf_ic", 0.15}, {"kerf_kose", "Keskin"}});
    struct Durum {
        const char* ad;
        double aci, disari;  // the tip this far past the top edge
        Json teknik;
        bool disinda;
    };
    const Durum durumlar[] = {
        {"ucu üst kenarda", 90, 0.0, nullptr, false},
        {"ucu 0.3 dışarıda", 90, 0.3, nullptr, true},
        {"kendi telafisi 1.5", 90, 0.0, Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}}, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        is_.parcalar[0]->teknik = d.teknik;
        Levha l(0, 400, 300);
        l.parcalar = {{0, d.aci, false, 100, 100}, {0, 0, false, 250, 20}};
        double ust = -INFINITY;
        const LevhaIzgarasi g(is_, l);
        for (Nokta p : g.konturlar()[0].dis) ust = std::max(ust, p.y);
        l.parcalar[0].y += 300 + d.disari - ust;
        const KesimPlani plan = kesim_plani(is_, l);
        EXPECT_EQ(kesim_denetimi(is_, l, plan).levha_disinda, d.disinda);
        // The same path as a common-edge group's own.
        const auto kontur = std::find_if(plan.adimlar.begin(), plan.adimlar.end(),
                                         [](const KonturAdimi& a) { return a.parca_idx == 0 && !a.delik; });
        ASSERT_NE(kontur, plan.adimlar.end());
        Nokta_listesi yol = kontur->yol;
        yol.push_back(yol.front());
        l.ortak_gruplar = {Json{{"tip", "genel"}, {"indeksler", {0, 1}}}};
        EXPECT_EQ(kesim_denetimi(is_, l, KesimPlani({_acik_adim(0, yol, "ortak")}, {}, {})).levha_disinda, d.disinda);
    }
}

// A common-edge group's frame runs half the kerf outside its members with
// square corners: on a round plate at a margin of 0, members whose drawn
// corner touches the curve have the frame's corner 0.14 mm off it, as it is
// along a straight edge at a corner of a plain sheet, and the outputs do not
// ask; members standing 0.05 mm off the plate they do.
TEST(KesimPlani, GrupCercevesiEgriKenardaDuzKenardakiGibiDenetlenir) {
    constexpr double R = 493.7314;
    constexpr int N = 10340;
    Nokta_listesi daire;
    for (int k = 0; k < N; ++k) {
        const double a = 2 * std::numbers::pi * k / N;
        daire.push_back({R + R * std::cos(a), R + R * std::sin(a)});
    }
    Is is_;
    is_.parcalar.push_back(geometriden_parca("P", "", dikdortgen(0, 0, 100, 50), {}));
    is_.ayarlar.update({{"kenar_payi", 0}, {"giris_aktif", false}, {"cikis_aktif", false}, {"kerf", 0.2},
                        {"kerf_aktif", false}});
    Stok yuvarlak("Yuvarlak", 2 * R, 2 * R, 1, true, 0.0);
    yuvarlak.sekil = test::sekil_json({daire, {}});
    is_.stoklar = {yuvarlak};
    // The lower left corner of the pair on the circle's chord at 225°, a
    // hair inside it, or moved 0.05 mm out along the circle's normal.
    const double c = R - R * std::cos(std::numbers::pi / N) * std::sqrt(0.5);
    for (const auto& [disari, disinda] : {std::pair{-0.005, false}, std::pair{0.05, true}}) {
        SCOPED_TRACE(disari);
        const double x = c + 0.005 - (disari + 0.005) * std::sqrt(0.5), y = x;
        Levha l(0, 2 * R, 2 * R);
        l.parcalar = {{0, 0, false, x, y}, {0, 0, false, x + 100.2, y}};
        l.ortak_gruplar = {Json{{"indeksler", {0, 1}},
                                {"hucreler", {{x, y, x + 100, y + 50}, {x + 100.2, y, x + 200.2, y + 50}}},
                                {"bosluk", 0.2},
                                {"kontur", true}}};
        const KesimPlani plan = kesim_plani(is_, l);
        ASSERT_TRUE(std::any_of(plan.adimlar.begin(), plan.adimlar.end(),
                                [](const KonturAdimi& a) { return a.tip == "ortak"; }));
        EXPECT_EQ(kesim_denetimi(is_, l, plan).levha_disinda, disinda);
    }
}

// Lead-ins, lead-outs and pierces are taken only on the plate: at an edge
// margin of 0 the search goes on (half length, the next candidate, the
// pierce on the contour with its warning) as for a neighbour.
TEST(KesimPlani, GirisVeCikisLevhadaAlinir) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", dikdortgen(0, 0, 20, 20), {}));
    for (const auto& [giris, cikis, genislik] : {std::tuple{3.0, 0.0, 45.0}, {10.0, 0.0, 45.0}, {3.0, 3.0, 45.0},
                                                 {10.0, 10.0, 30.0}, {3.0, 0.0, 20.0}}) {
        SCOPED_TRACE(std::to_string(giris) + " / " + std::to_string(cikis) + " / " + std::to_string(genislik));
        is_.ayarlar["giris_uzunluk"] = giris;
        is_.ayarlar["cikis_uzunluk"] = cikis;
        Levha l(0, genislik, genislik);
        l.parcalar = {{0, 0, false, 0, 0}};
        if (genislik > 40) l.parcalar.push_back({0, 0, false, 25, 25});
        const KesimPlani plan = kesim_plani(is_, l);
        const LevhaIzgarasi g(is_, l);
        const double pay = kerf_yarisi(is_.ayarlar);
        for (const KonturAdimi& a : plan.adimlar) {
            EXPECT_TRUE(g.levhada_mi({a.delme}, 0.0)) << a.delme.x << ", " << a.delme.y;
            if (a.giris.size() > 1) {
                EXPECT_TRUE(g.levhada_mi(a.giris, pay));
            }
            if (a.cikis.size() > 1) {
                EXPECT_TRUE(g.levhada_mi(a.cikis, pay));
            }
        }
        EXPECT_FALSE(kesim_denetimi(is_, l, plan).levha_disinda);
        // A square that fills its plate keeps no room for a lead-in: it is
        // pierced on its contour and says so.
        if (genislik == 20.0) {
            ASSERT_EQ(plan.adimlar.size(), 1u);
            EXPECT_TRUE(plan.adimlar[0].giris_uyarisi);
        }
    }
}

// ------------------------------------------------------------ record

TEST(KesimPlaniKaydi, ToplamlarVeSure) {
    EXPECT_EQ(KesimPlani({}, {}, {}).sure_sn(3.0, 1.0, 50.0), 0.0);
    std::vector<KonturAdimi> adimlar = {_acik_adim(0, {{0, 0}, {1000, 0}}, "acik")};
    KesimPlani plan(adimlar, {{{0, 500}, {0, 0}}}, {0});
    EXPECT_NEAR(plan.sure_sn(3.0, 1.0, 50.0), 21.6, 1e-9);
    EXPECT_NEAR(plan.sure_sn(0.0, 0.0, 50.0), 100000.0 + 0.6, 1e-6);

    // Micro-joint gaps split a closed step; one pierce all the same.
    KonturAdimi kare(0, false, dikdortgen(0, 0, 100, 100), {0, 0}, {{0, 0}}, {}, {{10, 12}, {110, 112}, {210, 212}, {310, 312}},
                     0.0, {});
    KonturAdimi isaret = _acik_adim(0, {{0, 0}, {200, 0}}, "isaretleme");
    isaret.duraklama = true;
    KonturAdimi film = _acik_adim(0, {{0, 0}, {0, 50}}, "tabaka");
    plan = KesimPlani({kare, isaret, film}, {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{0, 0}, {3, 4}}}, {0});
    const PlanToplamlari t = plan.toplamlar();
    EXPECT_NEAR(t.kesim_mm, 392.0, 1e-9);
    EXPECT_EQ(t.delme, 1);
    EXPECT_NEAR(t.isaretleme_mm, 250.0, 1e-9);
    EXPECT_NEAR(t.bos_mm, 5.0, 1e-9);
    EXPECT_EQ(t.duraklama, 1);
    // 642 mm at 3 m/min, one pierce, 5 mm at 50 m/min.
    EXPECT_NEAR(plan.sure_sn(3.0, 1.0, 50.0), 642.0 / 50.0 + 1.0 + 5.0 / (50000.0 / 60.0), 1e-9);

    // Time estimate inputs and the simple road of the technology time.
    const SureGirdisi g = sure_girdisi(plan);
    ASSERT_EQ(g.adimlar.size(), 3u);
    EXPECT_EQ(g.adimlar[2].tip, "tabaka");
    EXPECT_TRUE(g.adimlar[2].isaretleme);
    EXPECT_GE(g.adimlar[0].kesim_parcalari.size(), 4u);
    EXPECT_EQ(g.bos_hareketler, plan.bos_hareketler);
    const Json tek = {{"hiz", 3.0}, {"delme", 1.0}, {"bos_hareket_hizi", 50.0}};
    EXPECT_DOUBLE_EQ(teknoloji_suresi(plan, tek).get<double>(), plan.sure_sn(3.0, 1.0, 50.0));
}

// ---------------------------------------------------------- labels

TEST(Etiket, MetinCizgileri) {
    EXPECT_TRUE(etiket_cizgileri("", {0, 0}, 5.0).empty());
    EXPECT_TRUE(etiket_cizgileri("   ", {0, 0}, 5.0).empty());
    EXPECT_TRUE(etiket_cizgileri("H", {0, 0}, 0.0).empty());
    if (!dxf::metin_cizici_var()) GTEST_SKIP() << "no text renderer";

    const std::vector<Nokta_listesi> h = etiket_cizgileri("H", {100, 50}, 5.0);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].front(), h[0].back());
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (Nokta p : h[0]) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    EXPECT_NEAR(y0, 47.5, 0.02);
    EXPECT_NEAR(y1, 52.5, 0.02);
    EXPECT_NEAR((x0 + x1) / 2, 100.0, 1e-9);

    const std::vector<Nokta_listesi> o = etiket_cizgileri("O", {0, 0}, 5.0);
    ASSERT_EQ(o.size(), 2u);
    for (const Nokta_listesi& c : o) {
        EXPECT_EQ(c.front(), c.back());
        // Flattened within 0.05 mm: every vertex of a round letter lies on
        // its curve, so consecutive chords stay short at this size.
        for (std::size_t k = 1; k < c.size(); ++k) EXPECT_LT(uzaklik(c[k - 1], c[k]), 2.0);
    }
}

// ---------------------------------------------------- common-edge seam

// Services that cut every group by its shared lines: one line between the
// members' boxes, the frame as the union box.
std::shared_ptr<OrtakKesimHizmetleri> sahte_ortak() {
    auto h = std::make_shared<OrtakKesimHizmetleri>();
    h->ortak_grup_genel_mi = [](const Json&) { return false; };
    h->ortak_grup_hucreleri = [](const Json&) { return std::vector<KopyaKutusu>{}; };
    h->ortak_kontur_yollari = [](const Is&, const Levha&, const Json&, const std::vector<int>&) {
        return std::vector<GrupYolu>{};
    };
    h->ortak_parca_yollari = [](const Json&, const std::vector<int>&, bool) { return std::vector<GrupYolu>{}; };
    h->ortak_grup_cizgileri = [](const Json&, double L) {
        return std::pair{std::vector<Nokta_listesi>{{{100, -L}, {100, 60 + L}}},
                         std::optional<Nokta_listesi>(dikdortgen(0, 0, 200, 60))};
    };
    h->genel_grup_kes = [](const Json&, const std::vector<int>&, const Json&, const std::vector<ParcaKonturlari>&,
                           const PlanIslemleri&, int, double) {};
    h->ortak_mikro_bosluklari = [](const Nokta_listesi&, int adet, double w) {
        std::vector<Aralik> b;
        for (int k = 0; k < adet; ++k) b.push_back({10.0 * (k + 1), 10.0 * (k + 1) + w});
        return b;
    };
    h->capraz_bosluklari = [](const Nokta_listesi&, const std::vector<Nokta_listesi>&, double) {
        return std::vector<Aralik>{};
    };
    return h;
}

TEST(OrtakKenarDikisi, HizmetYokkenUyelerSiradanKesilir) {
    Is_fiksturu f;
    Levha l(0, 1000, 500);
    l.parcalar = {{0, 0, false, 0, 0}, {1, 0, false, 300, 300}, {0, 0, false, 100, 0}};
    l.ortak_gruplar = {Json{{"indeksler", {0, 2}}, {"kesim_tipi", "Ortak kenar önce"}, {"mikro_adet", 2}}};
    l.duraklama = {0, 2};
    ortak_kesim_bagla(nullptr);
    const KesimPlani plan = kesim_plani(f.is_, l);
    plan_degismezleri(f.is_, l, plan, {0, 0});
    for (const KonturAdimi& s : plan.adimlar) EXPECT_NE(s.tip, "ortak");

    // Registered: the group is cut whole at its first member: all holes,
    // the shared line (last member), the frame (first member), one pause.
    EXPECT_THROW(ortak_kesim_bagla(std::make_shared<OrtakKesimHizmetleri>()), DegerHatasi);
    ortak_kesim_bagla(sahte_ortak());
    const KesimPlani g = kesim_plani(f.is_, l);
    ortak_kesim_bagla(nullptr);
    std::vector<std::string> tipler;
    for (const KonturAdimi& s : g.adimlar)
        if (s.parca_idx != 1 && s.tip != "tabaka" && s.tip != "isaretleme")
            tipler.push_back(s.tip + std::to_string(s.parca_idx) + (s.tip == "kontur" && !s.delik ? "d" : ""));
    const std::vector<int> uyeler = [&] {
        std::vector<int> u;
        for (int i : g.parca_sirasi)
            if (i != 1) u.push_back(i);
        return u;
    }();
    const std::string a = std::to_string(uyeler[0]), b = std::to_string(uyeler[1]);
    EXPECT_EQ(tipler, (std::vector<std::string>{"kontur" + a, "kontur" + a, "kontur" + b, "kontur" + b,
                                                "ortak" + b, "ortak" + a}));
    int duraklama = 0;
    for (const KonturAdimi& s : g.adimlar) {
        if (s.tip == "ortak" && s.kapali == false) {
            EXPECT_EQ(s.bosluklar.size(), 2u);
            // Run out by the lead-in length where that stays on the plate
            // and off the other copies; the frame stands on the plate's edge.
            EXPECT_EQ(std::max(s.yol.front().y, s.yol.back().y), 63.0);
            EXPECT_EQ(std::min(s.yol.front().y, s.yol.back().y), 0.0);
        }
        duraklama += s.duraklama;
    }
    EXPECT_EQ(duraklama, 1);
    EXPECT_EQ(g.bos_hareketler.size(), g.adimlar.size());
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

TEST(OrtakKenarDikisi, GelismisSiralamaUyeleriKendiYerindeKeser) {
    Is_fiksturu f;
    Levha l(0, 1000, 500);
    // Tabs 0 and 2 form a two-cell group; plate 1 lies between them in the order.
    l.parcalar = {{1, 0, false, 0, 0}, {0, 0, false, 0, 60}, {1, 0, false, 300, 0}};
    l.ortak_gruplar = {Json{{"indeksler", {0, 2}}, {"kesim_tipi", "C tipi"}}};
    l.duraklama = {0};
    auto h = sahte_ortak();
    std::vector<bool> c_tipleri;
    h->ortak_grup_hucreleri = [](const Json&) { return std::vector<KopyaKutusu>{{0, 0, 40, 40}, {300, 0, 340, 40}}; };
    h->ortak_parca_yollari = [&c_tipleri](const Json&, const std::vector<int>& hucreler, bool c_tipi) {
        c_tipleri.push_back(c_tipi);
        std::vector<GrupYolu> y;
        for (int k : hucreler) y.push_back({k, dikdortgen(300.0 * k, 0, 300.0 * k + 40, 40)});
        return y;
    };
    ortak_kesim_bagla(h);
    struct Durum {
        bool gelismis;
        std::vector<int> kopyalar;  // copy of each run of steps
        std::size_t duraklama_kopyasi;
    };
    for (const Durum& d : {Durum{false, {0, 2, 1}, 2}, Durum{true, {0, 1, 2}, 0}}) {
        Json a = f.is_.ayarlar;
        a["gelismis_sira"] = d.gelismis;
        c_tipleri.clear();
        const KesimPlani plan = kesim_plani(f.is_, l, &a);
        EXPECT_EQ(plan.parca_sirasi, (std::vector<int>{0, 1, 2}));
        std::vector<int> kopyalar;
        for (const KonturAdimi& s : plan.adimlar)
            if (kopyalar.empty() || kopyalar.back() != s.parca_idx) kopyalar.push_back(s.parca_idx);
        EXPECT_EQ(kopyalar, d.kopyalar) << d.gelismis;
        // Group members never cut their own outer contour; each cuts its cell once.
        int ortak = 0, duraklama = 0;
        for (const KonturAdimi& s : plan.adimlar) {
            if (s.parca_idx != 1) {
                EXPECT_NE(s.tip, "kontur");
            }
            ortak += s.tip == "ortak";
            if (s.duraklama) {
                ++duraklama;
                EXPECT_EQ(s.parca_idx, static_cast<int>(d.duraklama_kopyasi));
                EXPECT_EQ(s.tip, "ortak");
            }
        }
        EXPECT_EQ(ortak, 2);
        EXPECT_EQ(duraklama, 1);
        // The C type counts only when the group is cut whole.
        EXPECT_EQ(c_tipleri, std::vector<bool>{!d.gelismis});
    }
    ortak_kesim_bagla(nullptr);
}

}  // namespace
}  // namespace velmorak
