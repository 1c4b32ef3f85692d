// Directional sheet state: tile geometry, gathering edges and scores, the
// best-point choice, and the incrementally kept free region checked against
// a recomputation from scratch after many placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/nest_motor_plaka.h"

namespace velmorak {
namespace {

TamYol dikdortgen_yol(Tam x0, Tam y0, Tam x1, Tam y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::shared_ptr<const Sekil> kutu_sekli(Tam g, Tam y, TurId tur = 0) {
    return std::make_shared<const Sekil>(tur, 0.0, dikdortgen_yol(0, 0, g, y), TamYollar{});
}

double alan(const TamYollar& yollar) {
    double a = 0;
    for (const auto& y : yollar) a += ClipperLib::Area(y);
    return a;
}

// ------------------------------------------------------------ tiles

TEST(KaroGeometrisi, IcSigmaDikdortgeni) {
    const YonPlaka p(0, {0, 0, 100000, 60000});
    EXPECT_FALSE(p._ifp(*kutu_sekli(100001, 10)).has_value());
    EXPECT_EQ(p._ifp(*kutu_sekli(100000, 10)), (Kutu{0, 0, 1, 59990}));
    EXPECT_EQ(p._ifp(*kutu_sekli(30000, 60000)), (Kutu{0, 0, 70000, 1}));
}

TEST(KaroGeometrisi, HucrelerVeDikdortgenler) {
    const Tam K = _KARO;
    const Kutu f{1000, 2000, 1000 + 2 * K, 2000 + K / 2};  // three columns, the last one zero wide
    EXPECT_EQ(YonPlaka::_karo_dikdortgen({2, 0}, f),
              (TamYollar{dikdortgen_yol(1000 + 2 * K, 2000, 1000 + 2 * K, 2000 + K / 2)}));
    EXPECT_EQ(YonPlaka::_karo_dikdortgen({0, 0}, f), (TamYollar{dikdortgen_yol(1000, 2000, 1000 + K, 2000 + K / 2)}));

    struct Durum {
        Kutu kutu;
        std::vector<Karo> beklenen;
    };
    const std::vector<Durum> tablo = {
        {{0, 2000, 999, 3000}, {}},                                        // wholly left of fx0
        {{0, 2000, 1000, 3000}, {{0, 0}}},                                 // right edge on fx0
        {{1000 + K - 1, 2000, 1000 + K, 2000}, {{0, 0}, {1, 0}}},         // reaches a tile edge
        {{1000 + K, 2000, 1000 + K, 2000}, {{1, 0}}},                     // a point on the edge
        {{1000 + 2 * K, 2100, 1000 + 3 * K, 2200}, {{2, 0}}},             // the zero-wide column
        {{-5 * K, -5 * K, 5 * K, 5 * K}, {{0, 0}, {1, 0}, {2, 0}}},       // larger on every side
        {{1500, 2500, 1500, 2500}, {{0, 0}}},                              // a single point
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(testing::Message() << d.kutu.x0 << " " << d.kutu.x1);
        EXPECT_EQ(YonPlaka::_hucreler(d.kutu, f), d.beklenen);
    }
    const Kutu g{0, 0, K * 5 / 2, K};  // widths K, K, K/2; rows K and zero
    EXPECT_EQ(YonPlaka::_hucreler({-1, -1, 3 * K, 2 * K}, g),
              (std::vector<Karo>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(YonPlaka::_karo_dikdortgen({2, 0}, g), (TamYollar{dikdortgen_yol(2 * K, 0, K * 5 / 2, K)}));

    EXPECT_EQ(YonPlaka::_kutu({{{5, 7}, {-3, 9}}, {{2, -1}}}), (Kutu{-3, -1, 5, 9}));
    EXPECT_THROW(YonPlaka::_kutu({{}}), DegerHatasi);
}

// A comb of teeth beyond every side of the box, and the same with a hole:
// the path cut short beyond the box takes the same area off every region
// inside the box, with fewer vertices and none new.
TEST(KaroGeometrisi, KutuyaKirpmaAyniFark) {
    const Kutu kutu{10000, 10000, 20000, 20000};
    TamYol tarak;  // counter-clockwise, teeth 500 wide from x = 0 to 30000, 3000 to 27000 high
    for (Tam x = 0; x < 30000; x += 1000) {
        tarak.emplace_back(x, 3000);
        tarak.emplace_back(x + 500, 3000 + (x % 3000 == 0 ? 24000 : 12000));
    }
    tarak.emplace_back(30000, 3000);
    tarak.emplace_back(30000, 0);
    tarak.emplace_back(0, 0);
    std::reverse(tarak.begin(), tarak.end());
    TamYol delik = dikdortgen_yol(12000, 2000, 13000, 18000);  // clockwise: a hole reaching out below
    std::reverse(delik.begin(), delik.end());
    const TamYollar bolgeler[] = {
        {dikdortgen_yol(kutu.x0, kutu.y0, kutu.x1, kutu.y1)},
        {dikdortgen_yol(10000, 10000, 11000, 20000), dikdortgen_yol(15000, 12000, 20000, 13000)},
    };
    for (const TamYollar& kesen : {TamYollar{tarak}, TamYollar{tarak, delik}}) {
        TamYollar kisa;
        std::size_t once = 0, sonra = 0;
        for (const TamYol& y : kesen) {
            kisa.push_back(YonPlaka::_kutuya_kirp(y, kutu));
            once += y.size();
            sonra += kisa.back().size();
            for (const TamNokta& p : kisa.back()) EXPECT_NE(std::find(y.begin(), y.end(), p), y.end());
        }
        EXPECT_LT(sonra, once);
        for (const TamYollar& b : bolgeler) {
            const TamYollar tam = _fark(b, kesen), kirpik = _fark(b, kisa);
            EXPECT_GT(alan(tam), 0.0);
            EXPECT_EQ(alan(tam), alan(kirpik));
            EXPECT_EQ(alan(_fark(tam, kirpik)), 0.0);
            EXPECT_EQ(alan(_fark(kirpik, tam)), 0.0);
        }
    }
    // Wholly beyond one side: nothing is left; wholly inside: unchanged.
    EXPECT_TRUE(YonPlaka::_kutuya_kirp(dikdortgen_yol(0, 0, 9999, 30000), kutu).empty());
    EXPECT_EQ(YonPlaka::_kutuya_kirp(dikdortgen_yol(11000, 11000, 12000, 12000), kutu),
              dikdortgen_yol(11000, 11000, 12000, 12000));
}

TEST(KaroHaritasi, SiraKorunur) {
    KaroHaritasi<std::shared_ptr<const int>> h(3, 3);
    auto d = [](int v) { return std::make_shared<const int>(v); };
    h.koy({1, 1}, d(1));
    h.koy({0, 2}, d(2));
    h.koy({2, 0}, d(3));
    h.koy({1, 1}, d(4));  // replaced: keeps its place
    h.sil({0, 2});
    h.koy({0, 2}, d(5));  // came back: goes last
    std::vector<int> sira;
    for (const auto& y : h) sira.push_back(*y.deger);
    EXPECT_EQ(sira, (std::vector<int>{4, 3, 5}));
    EXPECT_EQ(h.size(), 3u);
    EXPECT_THROW(h.koy({3, 0}, d(6)), DegerHatasi);
    EXPECT_THROW((KaroHaritasi<std::shared_ptr<const int>>(Tam{1} << 10, Tam{1} << 10)), DegerHatasi);
    for (int k = 0; k < 100; ++k) {  // many removals compact the slots; order stays
        h.sil({2, 0});
        h.koy({2, 0}, d(k));
    }
    sira.clear();
    for (const auto& y : h) sira.push_back(*y.deger);
    EXPECT_EQ(sira, (std::vector<int>{4, 5, 99}));
}

// ------------------------------------------------------------ edges, scores

TEST(YonPlaka, KenarSecimiVeUzanti) {
    EXPECT_EQ(YonPlaka(0, {0, 0, 3, 2}).yon, "Sol");
    EXPECT_EQ(YonPlaka(0, {0, 0, 2, 3}).yon, "Alt");
    EXPECT_EQ(YonPlaka(0, {0, 0, 2, 2}).yon, "Sol");
    EXPECT_EQ(YonPlaka(0, {0, 0, 2, 3}, "Yatay").yon, "Alt");
    EXPECT_TRUE(YonPlaka(0, {0, 0, 3, 2}, "Üst").dikey);
    EXPECT_FALSE(YonPlaka(0, {0, 0, 2, 3}, "Sağ").dikey);
    const YonPlaka v(3, {0, 0, 5, 5});
    EXPECT_TRUE(v.delik_kullan);
    EXPECT_FALSE(v.delik_once);
    EXPECT_EQ(v.sira, 3);

    const IcBolge ic{100, 200, 100000, 50000};
    const auto B = kutu_sekli(3000, 2000);
    for (const std::string yon : {"Sol", "Sağ", "Alt", "Üst"}) {
        YonPlaka p(0, ic, yon);
        EXPECT_EQ(p.uzanti(), 0) << yon;
        EXPECT_EQ(p.min_x, ic.x1);
        EXPECT_EQ(p.min_y, ic.y1);
    }
    YonPlaka sol(0, ic, "Sol");
    sol.yerlestir(B, ic.x0, 5000);
    EXPECT_EQ(sol.uzanti(), 3000);
    YonPlaka ust(0, ic, "Üst");
    ust.yerlestir(B, 7000, ic.y1 - 2000);
    EXPECT_EQ(ust.uzanti(), 2000);
    YonPlaka sag(0, ic, "Sağ");
    sag.yerlestir(B, 90000, 300);
    EXPECT_EQ(sag.uzanti(), ic.x1 - 90000);
    EXPECT_EQ(sag.max_x, 93000);
}

TEST(YonPlaka, PuanlarKenaraGore) {
    const auto B = kutu_sekli(3000, 2000);
    YonPlaka sol(0, {0, 0, 100000, 100000}, "Sol");
    sol.max_x = 55000;
    EXPECT_EQ(sol._anahtarlar(*B, 50000, 7), (std::array<Tam, 3>{550, 7, 50000}));
    EXPECT_EQ(sol._anahtarlar(*B, 52000, 7)[0], 550);  // 55000 still
    EXPECT_EQ(sol._anahtarlar(*B, 56000, 7)[0], 590);
    EXPECT_EQ(sol._anahtarlar(*B, 58000, 7)[0], 610);

    // The first copy on "Sağ": min_x starts at x1, so e = (-px) // 100.
    YonPlaka sag(0, {0, 0, 100000, 100000}, "Sağ");
    EXPECT_EQ(sag._anahtarlar(*B, 12, 4), (std::array<Tam, 3>{-1, 4, -12}));
    EXPECT_EQ(sag._anahtarlar(*B, 100, 4)[0], -1);
    EXPECT_EQ(sag._anahtarlar(*B, 101, 4)[0], -2);
    sag.min_x = 250050;
    EXPECT_EQ(sag._anahtarlar(*B, 300000, 4)[0], -2501);

    YonPlaka alt(0, {0, 0, 100000, 100000}, "Alt");
    EXPECT_EQ(alt._anahtarlar(*B, 10, 20), (std::array<Tam, 3>{20, 10, 20}));
    YonPlaka ust(0, {0, 0, 100000, 100000}, "Üst");
    EXPECT_EQ(ust._anahtarlar(*B, 10, 250), (std::array<Tam, 3>{-3, 10, -250}));
    EXPECT_EQ(ust._puan(*B, 10, 250), ust._anahtarlar(*B, 10, 250));
}

TEST(YonPuan, DelikBayragiOnce) {
    // Hole positions first on every edge, also against the negative extent
    // classes of "Sağ" and "Üst".
    EXPECT_LT((YonPuan{true, {-5, 0, 0}}), (YonPuan{false, {-30, 0, 0}}));
    EXPECT_LT((YonPuan{true, {900, 0, 0}}), (YonPuan{false, {3, 0, 0}}));
    EXPECT_LT((YonPuan{true, {-30, 0, 0}}), (YonPuan{true, {-5, 0, 0}}));
    EXPECT_LT((YonPuan{false, {1, 2, 3}}), (YonPuan{false, {1, 2, 4}}));
    EXPECT_EQ((YonPuan{false, {1, 2, 3}}), (YonPuan{false, {1, 2, 3}}));
}

// One tile whose only path holds the candidate points in order.
struct AdayKarolari {
    explicit AdayKarolari(const TamYol& noktalar) : karolar(1, 1), diziler(1, 1) {
        karolar.koy({0, 0}, std::make_shared<const TamYollar>(TamYollar{noktalar}));
    }
    KaroBolgeleri karolar;
    KaroDizileri diziler;
};

TEST(EnIyiNokta, TercihKurali) {
    const auto B = kutu_sekli(10000, 500);
    YonPlaka p(0, {0, 0, 1000000, 1000000}, "Sol");
    p.max_x = 500000;
    {
        AdayKarolari a({{300000, 10000}, {270000, 10100}, {270000, 10200}, {298500, 10050}});
        const auto r = p._en_iyi_nokta(*B, a.karolar, a.diziler);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->puan, (YonPuan{false, {5000, 10100, 270000}}));
        EXPECT_EQ(r->px, 270000);
        EXPECT_EQ(r->py, 10100);
        ASSERT_TRUE(a.diziler.bul({0, 0}));
        EXPECT_EQ((*a.diziler.bul({0, 0}))->size(), 4u);
    }
    struct Durum {
        TamYol adaylar;
        TamNokta beklenen;
    };
    const TamNokta en{300000, 10000};
    const std::vector<Durum> tablo = {
        {{en, {298000, 10150}}, {298000, 10150}},                 // both bounds inclusive
        {{en, {295000, 10151}}, en},                              // s one too high
        {{en, {298001, 10100}}, en},                              // gain one unit short
        {{en, {100000, 9000}, {150000, 9000}}, {100000, 9000}},   // plain best: lower wins
        {{en, {280000, 10140}, {270000, 10150}, {270000, 10120}}, {270000, 10120}},  // least t, then s
        {{{505000, 9000}, {200000, 9000}, {290000, 20000}}, {200000, 9000}},
        {{{495000, 9000}, {100000, 9050}}, {100000, 9050}},       // x + W = 505000 is still e 5050
        {{{300000, 10000}, {300000, 10000}}, en},                 // equal keys: the first
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(testing::Message() << d.beklenen.X << " " << d.beklenen.Y);
        AdayKarolari a(d.adaylar);
        const auto r = p._en_iyi_nokta(*B, a.karolar, a.diziler);
        ASSERT_TRUE(r);
        EXPECT_EQ(TamNokta(r->px, r->py), d.beklenen);
        EXPECT_EQ(r->puan.est, p._puan(*B, r->px, r->py));
    }
    // A smaller extent class wins however high it lies; the gain rule never
    // crosses classes.
    {
        AdayKarolari a({{495000, 1000}, {480000, 90000}});
        p.max_x = 0;
        const auto r = p._en_iyi_nokta(*B, a.karolar, a.diziler);
        EXPECT_EQ(r->px, 480000);
    }
    KaroBolgeleri bos(1, 1);
    KaroDizileri diz(1, 1);
    EXPECT_FALSE(p._en_iyi_nokta(*B, bos, diz));
    EXPECT_TRUE(diz.empty());
    bos.koy({0, 0}, std::make_shared<const TamYollar>(TamYollar{{}}));
    EXPECT_FALSE(p._en_iyi_nokta(*B, bos, diz));
    EXPECT_EQ(diz.size(), 1u);  // the empty array is still cached
}

// ------------------------------------------------------------ free region

std::shared_ptr<Parca> parca(Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return std::make_shared<Parca>("p", "", std::move(dis), std::move(delikler), std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A small shop mix: a plate, an L bracket, a frame with a large window, a
// small square that fits into the window, and a wedge.
struct Ortam {
    Ortam()
        : turler({parca(dikdortgen(0, 0, 120, 60)),
                  parca({{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 80}, {0, 80}}),
                  parca(dikdortgen(0, 0, 160, 150), {dikdortgen(20, 20, 140, 130)}),
                  parca(dikdortgen(0, 0, 40, 40)),
                  parca({{0, 0}, {90, 0}, {60, 50}, {0, 50}})}),
          temeller(turler, 2.75),
          sekiller(temeller),
          onbellek(sekiller) {}
    ParcaTurleri turler;
    TembelTemeller temeller;
    TembelSekiller sekiller;
    NfpOnbellek onbellek;
};

// The shape's filled area (inflated outline less shrunk holes) at a position.
TamYollar dolu(const Sekil& s, Tam px, Tam py) {
    return _kaydir(_fark({s.dis}, s.delikler), px, py);
}

struct Kaba {
    TamYollar serbest;
    TamYollar delik;
};

// Free region of B's reference point recomputed from scratch.
Kaba kaba_serbest(const YonPlaka& p, const Sekil& B, NfpOnbellek& ob) {
    const auto f = p._ifp(B);
    if (!f) return {};
    const TamYollar ifp{dikdortgen_yol(f->x0, f->y0, f->x1, f->y1)};
    TamYollar engel = p.engel_yasagi(B, ob);
    TamYollar yasak = engel;
    for (const auto& y : p.yerlesenler)
        for (auto& q : _kaydir(ob.nfp(*y.sekil, B), y.px, y.py)) yasak.push_back(std::move(q));
    Kaba k;
    k.serbest = _fark(ifp, yasak);
    const bool delik = p.delik_kullan && p.ic_yasak.count(B.tur_id / 2) == 0;
    if (delik) {
        for (const auto& a : p.yerlesenler) {
            const TamYollar& hf = ob.delik_uyumu(*a.sekil, B);
            if (hf.empty()) continue;
            TamYollar diger = engel;
            for (const auto& c : p.yerlesenler)
                if (&c != &a)
                    for (auto& q : _kaydir(ob.nfp(*c.sekil, B), c.px, c.py)) diger.push_back(std::move(q));
            for (auto& q : _fark(_kesisim(_kaydir(hf, a.px, a.py), ifp), diger)) k.delik.push_back(std::move(q));
        }
    }
    if (!k.delik.empty()) {
        k.delik = _birlesim(k.delik);
        TamYollar hepsi = k.serbest;
        hepsi.insert(hepsi.end(), k.delik.begin(), k.delik.end());
        k.serbest = _birlesim(hepsi);
    }
    return k;
}

TamYollar karolarin_birlesimi(const KaroBolgeleri& h) {
    TamYollar hepsi;
    for (const auto& y : h) hepsi.insert(hepsi.end(), y.deger->begin(), y.deger->end());
    TamYollar gecerli = _gecerli(hepsi);
    return gecerli.empty() ? gecerli : _birlesim(gecerli);
}

double fark_alani(const TamYollar& a, const TamYollar& b) {
    return std::fabs(alan(_fark(a, b))) + std::fabs(alan(_fark(b, a)));
}

// Integer rounding where clipping cuts an edge leaves slivers of a unit or
// so along tile edges and boundaries; anything real is far larger.
constexpr double KIRINTI = 2000.0;  // 0.2 mm²

void bolge_kaba_ile_ayni(YonPlaka& p, const Sekil& B, NfpOnbellek& ob) {
    const BolgeGirdisi& g = p.bolgeler(B, ob);
    const Kaba k = kaba_serbest(p, B, ob);
    EXPECT_LT(fark_alani(karolarin_birlesimi(g.serbest), k.serbest), KIRINTI)
        << "tur " << B.tur_id << " aci " << B.aci << " yerlesen " << p.yerlesenler.size();
    EXPECT_LT(fark_alani(karolarin_birlesimi(g.delik), k.delik), KIRINTI)
        << "tur " << B.tur_id << " aci " << B.aci << " yerlesen " << p.yerlesenler.size();
    EXPECT_EQ(g.dahil, p.yerlesenler.size());
}

// The copy lies in the inner region and overlaps no placed copy or obstacle.
void gercekten_serbest(const YonPlaka& p, const Sekil& B, Tam px, Tam py) {
    EXPECT_GE(px, p.ic.x0);
    EXPECT_GE(py, p.ic.y0);
    EXPECT_LE(px + B.genislik, std::max(p.ic.x1, p.ic.x0 + B.genislik + 1));
    EXPECT_LE(py + B.yukseklik, std::max(p.ic.y1, p.ic.y0 + B.yukseklik + 1));
    const TamYollar b = dolu(B, px, py);
    for (const auto& y : p.yerlesenler)
        EXPECT_LT(_kesisim_alani(b, dolu(*y.sekil, y.px, y.py)), KIRINTI) << "tur " << B.tur_id;
    for (const auto& e : p.engeller) EXPECT_LT(_kesisim_alani(b, {e.engel->mutlak}), KIRINTI);
}

struct Senaryo {
    const char* ad;
    IcBolge ic;
    const char* yon;
    bool delik_kullan = true;
    bool delik_once = false;
    std::set<TurId> ic_yasak;
    bool sekilli = false;
};

// Best of the type's angles and mirror sides, as the engine asks.
std::optional<std::pair<YonKonum, std::shared_ptr<const Sekil>>> en_iyisi(YonPlaka& p, Ortam& o, TurId tur) {
    std::optional<std::pair<YonKonum, std::shared_ptr<const Sekil>>> en;
    for (TurId ayna : {0, 1})
        for (double aci : {0.0, 90.0}) {
            if (ayna && tur != 1) continue;
            auto B = o.sekiller(2 * tur + ayna, aci);
            const auto r = p.en_iyi_yon_konum(*B, o.onbellek);
            if (r && (!en || r->puan < en->first.puan)) en = std::make_pair(*r, B);
        }
    return en;
}

Senaryo senaryo(const char* ad, IcBolge ic, const char* yon, bool kullan = true, bool once = false,
                std::set<TurId> yasak = {}, bool sekilli = false) {
    return Senaryo{ad, ic, yon, kullan, once, std::move(yasak), sekilli};
}

class SerbestBolge : public testing::TestWithParam<Senaryo> {};

TEST_P(SerbestBolge, KabaHesaplaAyniVeNoktalarSerbest) {
    const Senaryo& s = GetParam();
    Ortam o;
    YonPlaka p(0, s.ic, s.yon, s.delik_kullan, s.delik_once);
    p.ic_yasak = s.ic_yasak;
    if (s.sekilli) {
        // An L-shaped remnant with a round hole, 10 mm margin less the inflation.
        Json sekil = Json::object();
        sekil["dis"] = Json::array({Json::array({0, 0}), Json::array({700, 0}), Json::array({700, 250}),
                                    Json::array({350, 250}), Json::array({350, 500}), Json::array({0, 500})});
        Json delik = Json::array();
        for (int k = 0; k < 16; ++k)
            delik.push_back(Json::array({150 + 50 * std::cos(k * std::numbers::pi / 8), 150 + 50 * std::sin(k * std::numbers::pi / 8)}));
        sekil["delikler"] = Json::array({delik});
        const TamYollar yollar = plaka_engelleri(sekil, 10 - 2.75);
        for (std::size_t i = 0; i < yollar.size(); ++i) {
            auto e = std::make_shared<const Engel>(engel_kimligi(0, static_cast<std::int64_t>(i)), yollar[i]);
            p.engeller.push_back({e, e->px, e->py});
        }
    }
    const auto izlenen = {o.sekiller(6, 0), o.sekiller(2, 90), o.sekiller(3, 0)};
    if (std::string(s.ad) == "KaroKati") {  // the small square's grid ends in zero-wide tiles
        const auto f = p._ifp(*o.sekiller(6, 0));
        ASSERT_TRUE(f);
        EXPECT_EQ((f->x1 - f->x0) % _KARO, 0);
        EXPECT_EQ((f->y1 - f->y0) % _KARO, 0);
    }
    for (const auto& B : izlenen) bolge_kaba_ile_ayni(p, *B, o.onbellek);  // fresh entries

    std::size_t yerlesen = 0;
    for (int k = 0; k < 40; ++k) {
        const TurId tur = (k * 3) % 5;
        const auto r = en_iyisi(p, o, tur);
        if (!r) continue;
        gercekten_serbest(p, *r->second, r->first.px, r->first.py);
        p.yerlestir(r->second, r->first.px, r->first.py);
        ++yerlesen;
        if (k % 6 == 5)
            for (const auto& B : izlenen) bolge_kaba_ile_ayni(p, *B, o.onbellek);
    }
    EXPECT_GT(yerlesen, 12u);
    for (const auto& B : izlenen) bolge_kaba_ile_ayni(p, *B, o.onbellek);
    if (!s.delik_kullan || s.ic_yasak.count(3)) {
        EXPECT_TRUE(p.bolgeler(*o.sekiller(6, 0), o.onbellek).delik.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levhalar, SerbestBolge,
    testing::Values(senaryo("Sol", {725, 725, 100000 - 725, 60000 - 725}, "Sol"),
                    senaryo("SagDelikOnce", {725, 725, 100000 - 725, 60000 - 725}, "Sağ", true, true),
                    senaryo("Alt", {725, 725, 60000 - 725, 100000 - 725}, "Alt"),
                    senaryo("UstDelikOnce", {725, 725, 60000 - 725, 100000 - 725}, "Üst", true, true),
                    senaryo("NegatifPay", {-275, -275, 80000 + 275, 50000 + 275}, "Otomatik", true, true),
                    senaryo("DelikYok", {725, 725, 100000 - 725, 60000 - 725}, "Sol", false, true),
                    senaryo("IcYasak", {725, 725, 100000 - 725, 60000 - 725}, "Alt", true, true, {3}),
                    senaryo("KaroKati", {0, 0, 50000 + 4550, 50000 + 4550}, "Sol", true, true),
                    senaryo("Sekilli", {725, 725, 70000 - 725, 50000 - 725}, "Sol", true, true, {}, true)),
    [](const testing::TestParamInfo<Senaryo>& i) { return std::string(i.param.ad); });

TEST(SerbestBolge, YerlestirmeYalnizDokunduguKarolariDegistirir) {
    Ortam o;
    YonPlaka p(0, {0, 0, 200000, 100000}, "Sol");
    const auto B = o.sekiller(6, 0);
    auto A = o.sekiller(0, 0);
    p.yerlestir(A, 0, 0);
    {
        BolgeGirdisi& g0 = p.bolgeler(*B, o.onbellek);
        p._en_iyi_nokta(*B, g0.serbest, g0.dz_s);  // the full scan fills the arrays of every tile
    }
    std::map<Karo, const void*> bolgeler, diziler;
    for (const auto& y : p.bolgeler(*B, o.onbellek).serbest) bolgeler[y.karo] = y.deger.get();
    for (const auto& y : p.bolgeler(*B, o.onbellek).dz_s) diziler[y.karo] = y.deger.get();
    ASSERT_EQ(bolgeler.size(), diziler.size());

    const Tam px = 120000, py = 40000;
    p.yerlestir(A, px, py);
    const BolgeGirdisi& g = p.bolgeler(*B, o.onbellek);
    std::set<Karo> dokunulan;
    for (const auto& yol : _kaydir(o.onbellek.nfp(*A, *B), px, py))
        for (const Karo& k : YonPlaka::_hucreler(YonPlaka::_kutu({yol}), *g.ifp)) dokunulan.insert(k);
    EXPECT_FALSE(dokunulan.empty());
    std::size_t ayni = 0, degisen = 0;
    for (const auto& [k, b] : bolgeler) {
        // A tile the new region's box reaches is cut only where the region
        // meets it: a changed region has lost its array, an unchanged one
        // keeps both.
        if (dokunulan.count(k) && (!g.serbest.contains(k) || g.serbest.bul(k)->get() != b)) {
            EXPECT_FALSE(g.dz_s.contains(k));
            ++degisen;
            continue;
        }
        ASSERT_TRUE(g.serbest.contains(k));
        EXPECT_EQ(g.serbest.bul(k)->get(), b);
        EXPECT_EQ(g.dz_s.bul(k)->get(), diziler[k]);
        ++ayni;
    }
    EXPECT_GT(ayni, 20u);
    EXPECT_GT(degisen, 0u);
    // No new copy: the same entry comes back without work.
    EXPECT_EQ(&p.bolgeler(*B, o.onbellek), &g);
}

TEST(SerbestBolge, KopyaGeometriPaylasirAmaAyriIlerler) {
    Ortam o;
    YonPlaka p(0, {725, 725, 100000 - 725, 60000 - 725}, "Sol");
    for (int k = 0; k < 6; ++k) {
        const auto r = en_iyisi(p, o, k % 5);
        ASSERT_TRUE(r);
        p.yerlestir(r->second, r->first.px, r->first.py);
    }
    const auto B = o.sekiller(0, 0);
    const auto once = p.en_iyi_yon_konum(*B, o.onbellek);
    ASSERT_TRUE(once);

    YonPlaka k = p.kopya();
    EXPECT_TRUE(k._yasak.empty());
    EXPECT_EQ(k._bolge.size(), p._bolge.size());  // the free regions come along, shared
    EXPECT_EQ(k.yerlesenler.size(), p.yerlesenler.size());
    const auto& gp = p.bolgeler(*B, o.onbellek);
    const auto& gk = k.bolgeler(*B, o.onbellek);
    EXPECT_EQ(gk.serbest.begin()->deger.get(), gp.serbest.begin()->deger.get());  // the same free region

    k.yerlestir(B, once->px, once->py);
    const auto sonra_k = k.en_iyi_yon_konum(*B, o.onbellek);
    const auto sonra_p = p.en_iyi_yon_konum(*B, o.onbellek);
    ASSERT_TRUE(sonra_k && sonra_p);
    EXPECT_EQ(sonra_p->px, once->px);
    EXPECT_EQ(sonra_p->py, once->py);
    EXPECT_TRUE(sonra_k->px != once->px || sonra_k->py != once->py);
    EXPECT_EQ(p.yerlesenler.size() + 1, k.yerlesenler.size());
    bolge_kaba_ile_ayni(p, *B, o.onbellek);
    bolge_kaba_ile_ayni(k, *B, o.onbellek);
}

TEST(SerbestBolge, KenardanTaramaTumTaramayleAyni) {
    // On a sheet of many tiles the best point is looked for from the
    // gathering edge outwards, passing over lines of tiles that cannot win:
    // the same answer as the scan of every tile, for every edge, with holes.
    for (const std::string yon : {"Sol", "Sağ", "Alt", "Üst"}) {
        SCOPED_TRACE(yon);
        Ortam o;
        YonPlaka p(0, {725, 725, 300000 - 725, 150000 - 725}, yon);
        for (int k = 0; k < 40; ++k) {
            const auto r = en_iyisi(p, o, k % 5);
            ASSERT_TRUE(r);
            p.yerlestir(r->second, r->first.px, r->first.py);
        }
        for (TurId t = 0; t < 10; ++t)
            for (double aci : {0.0, 90.0}) {
                const auto B = o.sekiller(t, aci);
                BolgeGirdisi& g = p.bolgeler(*B, o.onbellek);
                ASSERT_GT(g.serbest.size(), 16u);
                for (const auto& [harita, diziler] : {std::pair{&g.serbest, &g.dz_s}, std::pair{&g.delik, &g.dz_d}}) {
                    KaroDizileri d1 = *diziler, d2 = *diziler;
                    const auto tam = p._en_iyi_nokta(*B, *harita, d1);
                    const auto kenardan = p._en_iyi_nokta(*B, *harita, d2, nullptr, &*g.ifp);
                    ASSERT_EQ(tam.has_value(), kenardan.has_value());
                    if (tam) {
                        EXPECT_EQ(tam->px, kenardan->px);
                        EXPECT_EQ(tam->py, kenardan->py);
                        EXPECT_EQ(tam->puan, kenardan->puan);
                    }
                }
            }
    }
}

TEST(SerbestBolge, BuyukLevhaninBolgeleriKopyayaGecmez) {
    // A 100 x 50 m sheet: 80,000 tiles per map, past what a copy carries.
    Ortam o;
    YonPlaka p(0, {0, 0, 10'000'000, 5'000'000}, "Sol");
    p.bolgeler(*o.sekiller(0, 0), o.onbellek);
    ASSERT_EQ(p._bolge.size(), 1u);
    EXPECT_TRUE(p.kopya()._bolge.empty());
}

TEST(SerbestBolge, DelikOnceSagVeUstteDeDelikKazanir) {
    for (const std::string yon : {"Sağ", "Üst", "Sol"}) {
        SCOPED_TRACE(yon);
        Ortam o;
        YonPlaka p(0, {725, 725, 100000 - 725, 60000 - 725}, yon, true, true);
        const auto cerceve = o.sekiller(4, 0);
        const auto kucuk = o.sekiller(6, 0);
        const auto plaka = o.sekiller(0, 0);
        // No hole yet: an ordinary three-element score.
        const auto bos = p.en_iyi_yon_konum(*kucuk, o.onbellek);
        ASSERT_TRUE(bos);
        EXPECT_FALSE(bos->puan.delik);

        p.yerlestir(cerceve, 40000, 20000);
        const auto delik = p.en_iyi_yon_konum(*kucuk, o.onbellek);
        const auto duz = p.en_iyi_yon_konum(*plaka, o.onbellek);
        ASSERT_TRUE(delik && duz);
        EXPECT_TRUE(delik->puan.delik);
        EXPECT_FALSE(duz->puan.delik);
        EXPECT_LT(delik->puan, duz->puan);  // the engine takes the hole position
        EXPECT_GT(delik->px, 40000);
        EXPECT_LT(delik->px + kucuk->genislik, 40000 + cerceve->genislik);
        gercekten_serbest(p, *kucuk, delik->px, delik->py);
        // The core's interface gives the same position with the triple.
        const auto k = p.en_iyi_konum(*kucuk, o.onbellek);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->puan, delik->puan.est);
        EXPECT_EQ(k->px, delik->px);
    }
}

TEST(SerbestBolge, SigmayanSekilVeBuyukLevha) {
    Ortam o;
    YonPlaka p(0, {0, 0, 5000, 5000}, "Sol");
    const auto B = o.sekiller(0, 0);
    EXPECT_FALSE(p.en_iyi_yon_konum(*B, o.onbellek));
    p.yerlestir(o.sekiller(6, 0), 0, 0);
    EXPECT_TRUE(p.bolgeler(*B, o.onbellek).serbest.empty());
    EXPECT_FALSE(p.en_iyi_konum(*B, o.onbellek));

    YonPlaka dev(0, {0, 0, Tam{1} << 30, Tam{1} << 30}, "Sol");
    EXPECT_THROW(dev.bolgeler(*B, o.onbellek), DegerHatasi);
}

}  // namespace
}  // namespace velmorak
