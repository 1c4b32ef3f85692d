// Holes that run out past their part's outline (round notches drawn as
// whole circles over the edge): the laser cuts them whole, so copies keep
// the part gap to them as to the outline, a pair of the pair module whose
// notches would reach into the twin's gap is not formed, and the shop
// drawing with such notches nests with the gap kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nest_motor.h"
#include "engine/tasan_delik.h"
#include "ortak/veri.h"
#include "parts/cizim_kontrol.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return std::make_shared<Parca>(ad, "", std::move(dis), std::move(delikler), std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

Nokta_listesi daire(double cx, double cy, double r, int n = 32) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        d.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return d;
}

double nokta_parca(const Nokta& p, const Nokta& a, const Nokta& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double parca_parca(const Nokta& a, const Nokta& b, const Nokta& c, const Nokta& d) {
    auto cap = [](const Nokta& o, const Nokta& p, const Nokta& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cap(a, b, c), d2 = cap(a, b, d), d3 = cap(c, d, a), d4 = cap(c, d, b);
    if (d1 * d2 < 0 && d3 * d4 < 0) return 0.0;
    return std::min({nokta_parca(c, a, b), nokta_parca(d, a, b), nokta_parca(a, c, d), nokta_parca(b, c, d)});
}

// Least distance between the cut contours (outline and every hole) of two
// copies on one sheet.
double en_az_aralik(const Is& is_, const Levha& l) {
    std::vector<std::vector<Nokta_listesi>> kopyalar;
    for (const Yerlesim& y : l.parcalar) {
        const Parca& p = *is_.parcalar.at(static_cast<std::size_t>(y.tur));
        std::vector<Nokta_listesi> k{donustur(p.dis, y.aci, y.x, y.y, y.ayna)};
        for (const Nokta_listesi& h : p.delikler) k.push_back(donustur(h, y.aci, y.x, y.y, y.ayna));
        kopyalar.push_back(std::move(k));
    }
    double en = 1e9;
    for (std::size_t i = 0; i < kopyalar.size(); ++i)
        for (std::size_t j = i + 1; j < kopyalar.size(); ++j)
            for (const Nokta_listesi& a : kopyalar[i])
                for (const Nokta_listesi& b : kopyalar[j])
                    for (std::size_t s = 0; s < a.size(); ++s)
                        for (std::size_t t = 0; t < b.size(); ++t)
                            en = std::min(en, parca_parca(a[s], a[(s + 1) % a.size()], b[t], b[(t + 1) % b.size()]));
    return en;
}

// The simplification of the shapes (0.25 mm) and the arc tolerances.
constexpr double PAY = 0.3;

TEST(TasanDelik, DisaTasanDelikKatilirIcerdekiKalir) {
    const TamYol dis{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
    // Inside; inside and touching the edge from within; out by 0.2 mm (within
    // the simplification); half out over the right edge; wholly outside.
    TamYollar delikler{_tamsayi(daire(50, 30, 10)), _tamsayi(daire(90, 30, 10)), _tamsayi(daire(50, 50.2, 10)),
                       _tamsayi(daire(100, 30, 6)), _tamsayi(daire(150, 30, 5))};
    const TamYollar eski = delikler;
    const TamYol yeni = tasan_delikleri_kat(dis, delikler, 25);
    ASSERT_EQ(delikler.size(), 3u);
    EXPECT_EQ(delikler[0], eski[0]);
    EXPECT_EQ(delikler[1], eski[1]);
    EXPECT_EQ(delikler[2], eski[2]);
    EXPECT_TRUE(ClipperLib::Orientation(yeni));
    Tam x1 = 0;
    for (const TamNokta& p : yeni) x1 = std::max(x1, p.X);
    EXPECT_EQ(x1, 10600);  // the notch's circle, not the far one
    EXPECT_NEAR(std::fabs(ClipperLib::Area(yeni)), 60e6 + _alan(eski[3]) / 2, 0.01 * _alan(eski[3]));

    TamYollar icte{_tamsayi(daire(50, 30, 10))};
    EXPECT_EQ(tasan_delikleri_kat(dis, icte, 25), dis);
    EXPECT_EQ(icte.size(), 1u);
}

TEST(TasanDelik, KopyalarCentiklereDeAraligiKorur) {
    // A 100 × 60 plate with a round notch of radius 6 on either end drawn
    // as a whole circle over the edge, and a hole inside: side by side at a
    // 5 mm gap the two notches' circles crossed each other.
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("centikli", {{0, 0}, {100, 0}, {100, 60}, {0, 60}},
                          {daire(0, 30, 6), daire(100, 30, 6), daire(50, 30, 10)})});
    is->ayarlar["parca_araligi"] = 5.0;
    is->stoklar = {Stok("S", 400, 160)};
    Motor m(is);

    // Outlines 7 mm apart, the notches' circles 5 mm into each other: both
    // the sheet check and the exact check see it; 17 mm apart keeps the gap.
    Levha l(0, 400, 160);
    l.parcalar = {Yerlesim{0, 0, false, 20, 20}, Yerlesim{0, 0, false, 127, 20}};
    EXPECT_EQ(m.cakisanlar(l), (std::set<int>{0, 1}));
    EXPECT_EQ(m.kesin_cakisanlar(l), (std::set<int>{0, 1}));
    l.parcalar[1].x = 137;
    EXPECT_TRUE(m.cakisanlar(l).empty());
    EXPECT_TRUE(m.kesin_cakisanlar(l).empty());

    // The copy's box holds the notches, so an array steps over them.
    const auto k = m._gercek_kutu(l.parcalar[0]);
    EXPECT_NEAR(k[0], 14.0, 1e-9);
    EXPECT_NEAR(k[1], 20.0, 1e-9);
    EXPECT_NEAR(k[2], 126.0, 1e-9);
    EXPECT_NEAR(k[3], 80.0, 1e-9);
    Levha dizi(0, 400, 160);
    dizi.parcalar = {l.parcalar[0]};
    const auto yeni = m.dizi_olustur(dizi, 0, 1, 3, 5.0, 5.0);
    ASSERT_TRUE(yeni);
    EXPECT_EQ(yeni->size(), 2u);
    EXPECT_TRUE(m.cakisanlar(dizi).empty());
    EXPECT_GE(en_az_aralik(*is, dizi), 5.0 - PAY);

    const DizSonucu s = m.diz(Kalanlar{{0, 6}}, {}, 0.5);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    for (const Levha& l : s.levhalar) {
        EXPECT_TRUE(m.cakisanlar(l).empty());
        if (l.parcalar.size() > 1) {
            EXPECT_GE(en_az_aralik(*is, l), 5.0 - PAY);
        }
    }
}

TEST(TasanDelik, CentigiIkizinAraligaTasanCiftKurulmaz) {
    // A right triangle pairs hypotenuse to hypotenuse with its 180° twin. A
    // notch of radius 4 on the middle of the hypotenuse meets the twin's
    // notch there: that pair cannot keep the gap. The same hole inside the
    // triangle leaves the pair as it was.
    const Nokta_listesi ucgen{{0, 0}, {100, 0}, {0, 60}};
    struct Durum {
        Nokta merkez;
        bool cift;
    };
    for (const Durum d : {Durum{{50, 30}, false}, Durum{{25, 15}, true}}) {
        auto is = std::make_shared<Is>();
        is->parca_ekle({parca("ucgen", ucgen, {daire(d.merkez.x, d.merkez.y, 4)})});
        is->ayarlar["parca_araligi"] = 5.0;
        is->stoklar = {Stok("S", 1000, 500)};
        Motor m(is);
        const Kalanlar k = m._cift_hazirla(Kalanlar{{0, 2}});
        EXPECT_EQ(k, d.cift ? (Kalanlar{{1, 1}}) : (Kalanlar{{0, 2}})) << d.merkez.x;
        EXPECT_EQ(m.turler->bloklar.size(), d.cift ? 1u : 0u);
        m.yenile();
        const DizSonucu s = m.diz(Kalanlar{{0, 4}}, {}, 0.5);
        EXPECT_TRUE(s.yerlesmeyen.empty());
        for (const Levha& l : s.levhalar)
            if (l.parcalar.size() > 1) {
                EXPECT_GE(en_az_aralik(*is, l), 5.0 - PAY) << d.merkez.x;
            }
    }
}

TEST(TasanDelik, SacCizimindeCentikliParca) {
    // The S-shaped plate of a shop drawing, its notches round holes drawn
    // over the outline, after "Delik içindekileri sil": copies stood 0.24 mm
    // apart at a 5 mm gap.
    Dosya_okuma d = dosyayi_oku(test::dxf_ornegi("skd__issue39.dxf").string());
    Kararlar k;
    for (const Sorun& r : d.analiz.sorunlar)
        if (r.tur == "Delik içinde" && r.zincir_anahtari) k.zincir_sil.insert(*r.zincir_anahtari);
    if (!k.zincir_sil.empty()) d.parcalar = analiz_et(d.analiz.cizim, Json(), k).parcalar();
    ASSERT_TRUE(d.parcalar && d.parcalar->size() == 1u);
    auto is = std::make_shared<Is>();
    is->parca_ekle(*d.parcalar);
    is->ayarlar["parca_araligi"] = 5.0;
    is->stoklar = {Stok("S", 1200, 1000)};
    Motor m(is);
    const DizSonucu s = m.diz(Kalanlar{{0, 4}}, {}, 1.0);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    for (const Levha& l : s.levhalar)
        if (l.parcalar.size() > 1) {
            EXPECT_GE(en_az_aralik(*is, l), 5.0 - PAY);
        }
}

}  // namespace
}  // namespace velmorak
