// Geometry of the drawing check: containment, shape tests, the hierarchy
// with its frame rules, line positions, and part building from records.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "parts/cizim_kontrol.h"
#include "parts/kontrol_fikstur.h"

namespace velmorak {
namespace {

using namespace kontrol;

std::vector<std::vector<std::size_t>> kapsayanlar(const std::vector<Nokta_listesi>& l) {
    std::vector<const Nokta_listesi*> p;
    std::vector<double> a;
    std::vector<Nokta> ic;
    for (const auto& k : l) {
        p.push_back(&k);
        a.push_back(std::abs(alan_hesapla(k)));
        ic.push_back(_ic_nokta(k));
    }
    return _kapsayanlar(p, a, ic);
}

using Liste = std::vector<std::vector<std::size_t>>;

TEST(KapsayanlarTest, Tablo) {
    const auto A = dikdortgen_n(0, 0, 30, 30), B = dikdortgen_n(5, 5, 25, 25), C = dikdortgen_n(10, 10, 20, 20);
    EXPECT_EQ(kapsayanlar({}), Liste{});
    EXPECT_EQ(kapsayanlar({A}), (Liste{{}}));
    EXPECT_EQ(kapsayanlar({A, B, C}), (Liste{{}, {0}, {0, 1}}));
    EXPECT_EQ(kapsayanlar({C, B, A}), (Liste{{1, 2}, {2}, {}}));
    EXPECT_EQ(kapsayanlar({A, A}), (Liste{{}, {}}));  // equal areas never enclose
    // An L-shaped frame: a square inside its box but outside its outline.
    const Nokta_listesi L{{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}};
    EXPECT_EQ(kapsayanlar({L, dikdortgen_n(50, 50, 60, 60), dikdortgen_n(2, 50, 8, 60)}), (Liste{{}, {}, {0}}));
    // Outlines on one vertical line: cells of 1e-9 mm, same answers.
    EXPECT_EQ(kapsayanlar({{{0, 0}, {0, 10}, {0, 5}}, {{0, 1}, {0, 2}, {0, 3}}}), (Liste{{}, {}}));
}

TEST(KapsayanlarTest, IzgaraIkiliTestleEsit) {
    // Many small squares in a frame: the grid gives what every pair gives.
    std::vector<Nokta_listesi> l{dikdortgen_n(-1, -1, 101, 101)};
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            l.push_back(dikdortgen_n(i * 5, j * 5, i * 5 + 4, j * 5 + 4));
            if ((i + j) % 3 == 0) l.push_back(dikdortgen_n(i * 5 + 1, j * 5 + 1, i * 5 + 3, j * 5 + 3));
        }
    const auto sonuc = kapsayanlar(l);
    for (std::size_t i = 0; i < l.size(); ++i) {
        std::vector<std::size_t> ikili;
        const Nokta p = _ic_nokta(l[i]);
        for (std::size_t k = 0; k < l.size(); ++k)
            if (k != i && std::abs(alan_hesapla(l[k])) > std::abs(alan_hesapla(l[i])) && nokta_icinde_mi(p, l[k]))
                ikili.push_back(k);
        ASSERT_EQ(sonuc[i], ikili) << i;
    }
}

TEST(KapsayanlarTest, BuyukKonturlarNoktaTestiyleEsit) {
    // Outlines of many points are tested through horizontal bands of their
    // edges: the answers must be those of nokta_icinde_mi, points on
    // vertices, on edges and on horizontal edges included.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> r(20.0, 60.0);
    Nokta_listesi yildiz;  // integer vertices, many on shared y values
    for (int i = 0; i < 400; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 400;
        const double rr = i % 7 == 0 ? 60.0 : r(rng);
        yildiz.push_back({std::round(rr * std::cos(a)), std::round(rr * std::sin(a) / 4) * 4});
    }
    Nokta_listesi tarak;  // long vertical teeth: edges over many bands
    for (int i = 0; i < 40; ++i) {
        tarak.push_back({i * 2.0, 0});
        tarak.push_back({i * 2.0, 100});
        tarak.push_back({i * 2.0 + 1, 100});
        tarak.push_back({i * 2.0 + 1, 0});
    }
    tarak.push_back({80, -1});
    tarak.push_back({0, -1});
    for (const Nokta_listesi* buyuk : {&yildiz, &tarak}) {
        std::vector<Nokta> sorular(buyuk->begin(), buyuk->end());
        for (std::size_t i = 0; i < buyuk->size(); ++i) {
            const Nokta a = (*buyuk)[i], b = (*buyuk)[(i + 1) % buyuk->size()];
            sorular.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
        }
        std::uniform_real_distribution<double> x(-70, 90), y(-70, 110);
        for (int i = 0; i < 2000; ++i) sorular.push_back({std::round(x(rng) * 2) / 2, std::round(y(rng) * 2) / 2});
        // The outline and one tiny probe per point, its interior point the point.
        std::vector<const Nokta_listesi*> p{buyuk};
        std::vector<double> a{1e9};
        std::vector<Nokta> ic{_ic_nokta(*buyuk)};
        const Nokta_listesi minik{{0, 0}, {1e-3, 0}, {0, 1e-3}};
        for (const Nokta& q : sorular) {
            p.push_back(&minik);
            a.push_back(1e-6);
            ic.push_back(q);
        }
        const auto sonuc = _kapsayanlar(p, a, ic);
        int icte = 0;
        for (std::size_t i = 0; i < sorular.size(); ++i) {
            const bool beklenen = nokta_icinde_mi(sorular[i], *buyuk);
            icte += beklenen;
            ASSERT_EQ(sonuc[i + 1] == std::vector<std::size_t>{0}, beklenen) << sorular[i].x << ", " << sorular[i].y;
        }
        EXPECT_GT(icte, 100);
    }
}

Nokta_listesi duzgun_cokgen(int n, double r, double faz = 0.0) {
    Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = faz + 2.0 * std::numbers::pi * i / n;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

Nokta_listesi elips(double w, double h) {
    Nokta_listesi p;
    for (int i = 0; i < 360; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 360;
        p.push_back({w / 2 * std::cos(a), h / 2 * std::sin(a)});
    }
    return p;
}

// A 10 mm square with corners rounded at r (16 points per corner).
Nokta_listesi yuvarlak_kare(double r) {
    Nokta_listesi p;
    const Nokta merkez[4] = {{10 - r, r}, {10 - r, 10 - r}, {r, 10 - r}, {r, r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 16; ++i) {
            const double a = (k - 1) * std::numbers::pi / 2 + std::numbers::pi / 2 * i / 16;
            p.push_back({merkez[k].x + r * std::cos(a), merkez[k].y + r * std::sin(a)});
        }
    return p;
}

TEST(SekilTest, DikdortgenVeDaire) {
    struct D {
        const char* ad;
        Nokta_listesi p;
        bool dikdortgen, daire;
    };
    const std::vector<D> tablo = {
        {"kare", dikdortgen_n(0, 0, 10, 10), true, false},
        {"0.5 köşe", yuvarlak_kare(0.5), true, false},
        {"1 köşe", yuvarlak_kare(1.0), false, false},
        {"L", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, false, false},
        {"45 derece kare", duzgun_cokgen(4, 5), false, false},
        {"doğru parçası", {{0, 0}, {10, 0}}, false, false},
        {"elips 100x102", elips(100, 102), false, true},
        {"elips 100x103", elips(100, 103), false, false},
        {"16-gen", duzgun_cokgen(16, 10), false, true},
        {"8-gen", duzgun_cokgen(8, 10), false, false},
        {"8-gen düz kenar", duzgun_cokgen(8, 10, std::numbers::pi / 8), false, false},
    };
    for (const auto& d : tablo) {
        EXPECT_EQ(_dikdortgen_mi(d.p), d.dikdortgen) << d.ad;
        EXPECT_EQ(_daire_mi(d.p), d.daire) << d.ad;
    }
}

TEST(SekilTest, ParcaGibi) {
    const auto D20 = daire_n(0, 0, 10), kare = dikdortgen_n(-2, -2, 2, 2);
    const auto ic_03 = daire_n(0.3, 0, 5), ic_05 = daire_n(0.5, 0, 5), ic_2 = daire_n(0, 0, 2);
    EXPECT_FALSE(_parca_gibi(D20, {}));
    EXPECT_FALSE(_parca_gibi(kare, {}));
    EXPECT_TRUE(_parca_gibi(dikdortgen_n(-20, -20, 20, 20), {&ic_03}));
    EXPECT_FALSE(_parca_gibi(D20, {&ic_03}));
    EXPECT_TRUE(_parca_gibi(D20, {&ic_05}));
    EXPECT_TRUE(_parca_gibi(D20, {&ic_03, &kare}));
    EXPECT_FALSE(_parca_gibi(D20, {&ic_03, &ic_2}));
}

std::vector<KonturRef> konturlar(const std::vector<Nokta_listesi>& l) {
    std::vector<KonturRef> k;
    for (const auto& p : l) k.push_back(kontur(p));
    return k;
}

TEST(HiyerarsiTest, CerceveKurallari) {
    struct D {
        const char* ad;
        std::vector<Nokta_listesi> l;
        const char* kural;
        std::vector<int> derinlik;
    };
    const auto cerceve = dikdortgen_n(0, 0, 200, 100);
    const auto p1 = dikdortgen_n(10, 10, 60, 60), d1 = dikdortgen_n(20, 20, 30, 30), p2 = dikdortgen_n(100, 10, 150, 60);
    const auto dis1 = daire_n(50, 50, 10), ic1 = daire_n(50, 50, 5), dis2 = daire_n(150, 50, 10),
               ic2 = daire_n(150, 50, 5), kucuk_kare = dikdortgen_n(153, 53, 155, 55);
    const std::vector<D> tablo = {
        {"boş", {}, "Otomatik", {}},
        {"alansız", {{{0, 0}, {1, 1}, {2, 2}}}, "Otomatik", {}},
        {"Otomatik: çerçeve", {cerceve, p1, d1, p2}, "Otomatik", {-1, 0, 1, 0}},
        {"Otomatik: deliksiz iki parça", {cerceve, p1, p2}, "Otomatik", {0, 1, 1}},
        {"Otomatik: tek parça", {cerceve, p1, d1}, "Otomatik", {0, 1, 2}},
        {"Otomatik: havşalı plaka", {cerceve, dis1, ic1, dis2, ic2}, "Otomatik", {0, 1, 2, 1, 2}},
        {"Otomatik: havşa yanında kare", {cerceve, dis1, ic1, dis2, ic2, kucuk_kare}, "Otomatik",
         {-1, 0, 1, 0, 1, 1}},
        {"Otomatik: dairesel sınır", {daire_n(100, 50, 120), p1, d1, p2}, "Otomatik", {0, 1, 2, 1}},
        {"Parça", {cerceve, p1, d1, p2}, "Parça", {0, 1, 2, 1}},
        {"küçük harf kural", {cerceve, p1, d1, p2}, "otomatik", {0, 1, 2, 1}},
        {"Kesilmemiş: delikli plaka", {p1, d1}, "Kesilmemiş", {-1, 0}},
        {"Kesilmemiş: iki plaka", {p1, p2}, "Kesilmemiş", {0, 0}},
    };
    // Squares in squares, each ring between two holding a small square:
    // the same nesting either way below.
    std::vector<Nokta_listesi> kareler;
    for (int k = 1; k <= 30; ++k) {
        kareler.push_back(dikdortgen_n(-10.0 * k, -10.0 * k, 10.0 * k, 10.0 * k));
        kareler.push_back(dikdortgen_n(10.0 * k + 4, -1, 10.0 * k + 6, 1));
    }
    std::vector<D> tum = tablo;
    for (const char* kural : {"Parça", "Kesilmemiş", "Otomatik"}) tum.push_back({"iç içe kareler", kareler, kural, {}});
    for (const auto& d : tum) {
        const auto k = konturlar(d.l);
        const auto h = _hiyerarsi(k, d.kural);
        if (std::string_view(d.ad) != "iç içe kareler") {
            EXPECT_EQ(h.derinlik, d.derinlik) << d.ad;
        }
        for (std::size_t i = 0; i < h.derinlik.size(); ++i) {
            if (h.derinlik[i] >= 0) { EXPECT_EQ(h.kapsayan[i].size(), static_cast<std::size_t>(h.derinlik[i])) << d.ad; }
            for (std::size_t k : h.kapsayan[i]) EXPECT_FALSE(h.cerceveler.count(k)) << d.ad;
        }
        // None of these outlines meets another: found from the nearest
        // containers alone, the nesting is the same.
        const auto z = _hiyerarsi(k, d.kural, true);
        EXPECT_TRUE(z.zincir || z.konturlar.empty()) << d.ad;
        EXPECT_EQ(z.derinlik, h.derinlik) << d.ad;
        EXPECT_EQ(z.ust, h.ust) << d.ad;
        EXPECT_EQ(z.cerceveler, h.cerceveler) << d.ad;
        for (std::size_t i = 0; i < z.derinlik.size(); ++i) {
            std::vector<std::size_t> l;
            z.kapsayanlar(i, [&](std::size_t c) { l.push_back(c); });
            std::sort(l.begin(), l.end());
            EXPECT_EQ(l, h.kapsayan[i]) << d.ad << " " << i;
        }
    }
    // Where the crossing check gave up, 4,500 squares in squares (each
    // held by every square around it: more than the listing's budget) are
    // nested by their nearest containers, with the listed answer.
    {
        std::vector<Nokta_listesi> cok;
        for (int i = 1; i <= 4500; ++i) cok.push_back(dikdortgen_n(-i, -i, i, i));
        const auto k = konturlar(cok);
        const auto h = _hiyerarsi(k, "Parça");
        const auto z = _hiyerarsi(k, "Parça", false, true);
        EXPECT_FALSE(h.zincir);
        EXPECT_TRUE(z.zincir);
        EXPECT_EQ(z.derinlik, h.derinlik);
        EXPECT_EQ(z.ust, h.ust);
        EXPECT_EQ(z.derinlik[0], 4499);
    }
    // Contours of no area drop out and the numbers close up.
    const auto k = konturlar({{{0, 0}, {1, 0}, {2, 0}}, p1});
    const auto h = _hiyerarsi(k, "Parça");
    ASSERT_EQ(h.konturlar.size(), 1u);
    EXPECT_EQ(h.konturlar[0], k[1]);
}

// A star whose spikes are thinner than the inner point's step at every
// edge's middle (inner corners 0.00003 mm apart): the point is found inside
// after a bounded number of midpoints, not after every one of them.
TEST(IcNoktaTest, InceDikenliYildizSinirli) {
    Nokta_listesi p;
    const std::size_t n = 200000;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const double r = i % 2 ? 1.0 : 1000.0;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const Nokta q = _ic_nokta(p);
    EXPECT_TRUE(nokta_icinde_mi(q, p)) << q.x << ", " << q.y;
    // A plain outline keeps its first midpoint.
    const Nokta_listesi kare = dikdortgen_n(0, 0, 10, 10);
    EXPECT_EQ(_ic_nokta(kare), (Nokta{5, 0.001}));
}

TEST(CizgiKonumuTest, Tablo) {
    EXPECT_EQ(_orta_nokta({{0, 0}, {10, 0}}), (Nokta{5, 0}));
    EXPECT_EQ(_orta_nokta({{0, 0}, {3, 0}, {3, 4}}), (Nokta{3, 0.5}));
    EXPECT_EQ(_orta_nokta({{0, 0}, {1, 0}, {2, 0}}), (Nokta{1, 0}));
    EXPECT_EQ(_orta_nokta({{0, 0}, {0, 0}, {4, 0}}), (Nokta{2, 0}));
    EXPECT_EQ(_orta_nokta({{2, 3}, {2, 3}}), (Nokta{2, 3}));
    EXPECT_EQ(_orta_nokta({{2, 3}}), (Nokta{2, 3}));

    const auto dis = dikdortgen_n(0, 0, 10, 5);
    struct D {
        Nokta_listesi cizgi;
        bool icinde;
    };
    const std::vector<D> tablo = {
        {{{0, 2}, {10, 2}}, true}, {{{10, 2}, {0, 2}}, true},  {{{5, 2}, {20, 2}}, true},
        {{{20, 2}, {5, 2}}, true}, {{{12, 1}, {20, 1}}, false}, {{}, false},
        {{{5, 2}}, true},          {{{5, 2}, {5, 2}}, true},
    };
    for (const auto& d : tablo) EXPECT_EQ(_cizgi_icinde(d.cizgi, dis), d.icinde) << d.cizgi.size();

    const auto kare = dikdortgen_n(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(_kenara_uzaklik({5, 5}, kare), 5.0);
    EXPECT_DOUBLE_EQ(_kenara_uzaklik({0.5, 5}, kare), 0.5);
    EXPECT_NEAR(_kenara_uzaklik({15, 15}, kare), 7.0711, 1e-4);
    EXPECT_DOUBLE_EQ(_kenara_uzaklik({10, 3}, kare), 0.0);
    EXPECT_TRUE(std::isinf(_kenara_uzaklik({1, 1}, {})));
    EXPECT_DOUBLE_EQ(_kenara_uzaklik({3, 4}, {{0, 0}}), 5.0);
    EXPECT_DOUBLE_EQ(_kenara_uzaklik({3, 4}, {{0, 0}, {0, 0}}), 5.0);
}

// ------------------------------------------------------------ part building

TEST(ParcaKurmaTest, SiraAdYonVeOfset) {
    // Three plates of areas 50, 200 and 200; the first drawn clockwise.
    Oge_listesi o{yol({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, true), dikdortgen(20, 0, 40, 10),
                  dikdortgen(50, 0, 70, 10)};
    Analiz an = analiz_et(cizim(o, "C:\\is\\a.b.dxf"));
    const auto p = *an.parcalar();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]->ad, "a.b-1");
    EXPECT_EQ(p[0]->ofset, (Nokta{20, 0}));
    EXPECT_EQ(p[1]->ofset, (Nokta{50, 0}));
    EXPECT_EQ(p[2]->ad, "a.b-3");
    EXPECT_EQ(*p[2]->dosya_sira, 2);
    EXPECT_GT(alan_hesapla(p[2]->dis), 0.0);
    EXPECT_FALSE(an.cerceve_atlandi);

    // Unit factor: the offset in drawing units; ters with "CCW".
    Analiz an2 = analiz_et(cizim({dikdortgen(254, 508, 354, 608), yol({{270, 520}, {280, 520}, {280, 530}, {270, 530}}, true),
                                  dikdortgen(300, 520, 310, 530)},
                                 ".gizli", 25.4),
                           {{"dis_yon", "CCW"}});
    const auto q = *an2.parcalar();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]->ad, ".gizli");
    EXPECT_DOUBLE_EQ(q[0]->ofset.x, 10.0);
    EXPECT_DOUBLE_EQ(q[0]->ofset.y, 20.0);
    EXPECT_EQ(q[0]->dis[0], (Nokta{0, 0}));
    for (const auto& d : q[0]->delikler) EXPECT_LT(alan_hesapla(d), 0.0);
    EXPECT_EQ(*q[0]->ters, (std::set<int>{0, 1, 2}));
    EXPECT_FALSE(analiz_et(cizim({dikdortgen(0, 0, 1, 1)}), {{"dis_yon", "CW"}}).parcalar()->at(0)->ters);
}

TEST(ParcaKurmaTest, HalkaDelikteAyriParca) {
    // A plate with a hole, a ring in the hole kept as a part, a hole in the ring.
    const AdaAnahtari halka{{30, 30}, {70, 70}};
    Analiz an = analiz_et(cizim({dikdortgen(0, 0, 100, 100), dikdortgen(20, 20, 80, 80), dikdortgen(30, 30, 70, 70),
                                 dikdortgen(40, 40, 60, 60)}),
                          {}, {.delik_birak = {halka}});
    const auto p = *an.parcalar();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->delikler.size(), 1u);
    EXPECT_EQ(p[1]->delikler.size(), 1u);
    EXPECT_DOUBLE_EQ(p[1]->alan, 1600.0 - 400.0);
}

TEST(ParcaKurmaTest, AcikCizgiHangiYondenCizilirseParcaninki) {
    // A line cut as an open line goes to the part one of its ends starts
    // in, whichever way it was drawn; a line starting in neither goes to
    // no part.
    const auto ic = ZincirAnahtari{{50, 50}, {150, 50}};
    for (const auto& [x0, x1] : {std::pair{50.0, 150.0}, std::pair{150.0, 50.0}}) {
        SCOPED_TRACE(x0);
        Analiz an = analiz_et(cizim({dikdortgen(0, 0, 100, 100), cizgi(x0, 50, x1, 50)}), {}, {.zincir_kes = {ic}});
        ASSERT_EQ(an.parcalar()->at(0)->acik_cizgiler.size(), 1u);
        const auto& c = an.parcalar()->at(0)->acik_cizgiler[0];
        EXPECT_EQ(std::max(c.front().x, c.back().x), 150.0);  // reaches outside, unclipped
    }
    const auto dis = ZincirAnahtari{{150, 50}, {250, 50}};
    Analiz an = analiz_et(cizim({dikdortgen(0, 0, 100, 100), cizgi(150, 50, 250, 50)}), {}, {.zincir_kes = {dis}});
    EXPECT_TRUE(an.parcalar()->at(0)->acik_cizgiler.empty());
}

}  // namespace
}  // namespace velmorak
