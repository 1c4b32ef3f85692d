// The stand-alone placer: every layout it reports (final and in progress)
// keeps parts inside the sheet's margin, apart by the part gap, and accounts
// for every copy; plus its set-up values, stop handling and result record.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/errors.h"
#include "engine/yerlestirici.h"

namespace velmorak {
namespace {

// Corners run counter-clockwise from (x0, y0) when x0 < x1 and y0 < y1. Holes are built in the
// same order as outlines, because bolge turns each ring the way it needs.
Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The vertices lie on the circle, so the sides cut slightly inside it: by about 0.06 mm at r = 30
// with 48 sides. The first point is not repeated at the end.
Nokta_listesi daire(double cx, double cy, double r, int n = 48) {
    Nokta_listesi d;
    for (int i = 0; i < n; ++i)
        d.push_back({cx + r * std::cos(2 * M_PI * i / n), cy + r * std::sin(2 * M_PI * i / n)});
    return d;
}

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis, std::vector<Nokta_listesi> delikler,
                             int adet) {
    auto p = std::make_shared<Parca>(ad, "", std::move(dis), std::move(delikler),
                                     std::vector<Nokta_listesi>{}, std::vector<VarlikRef>{}, Nokta{});
    p->adet = adet;
    return p;
}

// Field order matters, since the tests fill this with bare braces: {700, 400, 10, 5, std::nullopt}
// is width, height, margin, gap, sheet limit. Yerlestirici takes the limit before the margin, so
// the two orders must not be mixed up. An empty adet sets no limit.
struct Ayar {
    double g = 1000, y = 500, kenar = 10, aralik = 5;
    std::optional<int> adet;
};

// The real part region (outline less holes) on the sheet, in 0.01 mm, grown by buyut_mm.
TamYollar bolge(const Parca& p, const SonucYerlesim& y, double buyut_mm) {
    TamYollar r;
    TamYol dis = _tamsayi(yerlestirme::donustur(p.dis, y.aci, y.x, y.y));
    // A positive offset has to push the outline outwards and close the holes in, so the outline
    // gets positive area and each hole negative. A hole running the same way as the outline would
    // be filled, and a part nested in it would look like an overlap.
    if (!ClipperLib::Orientation(dis)) std::reverse(dis.begin(), dis.end());
    r.push_back(dis);
    for (const auto& h : p.delikler) {
        TamYol d = _tamsayi(yerlestirme::donustur(h, y.aci, y.x, y.y));
        if (ClipperLib::Orientation(d)) std::reverse(d.begin(), d.end());
        r.push_back(d);
    }
    // The second 2.0 is the arc tolerance in 0.01 mm units, so rounded corners are off by about
    // 0.02 mm at most. The first is the miter limit, which round joins do not use.
    ClipperLib::ClipperOffset co(2.0, 2.0);
    co.AddPaths(r, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    TamYollar sonuc;
    co.Execute(sonuc, buyut_mm * OLCEK);
    return sonuc;
}

// A failed ASSERT leaves this helper but not the test that called it, so the copy counts at the
// end are then skipped while the caller carries on.
void duzeni_denetle(const YerlestirmeSonucu& s, const Ayar& a, const std::vector<int>& adetler,
                    const std::string& ad) {
    std::map<TurId, int> sayim;
    // Left-over copies are counted first and placed ones added per sheet below, so a lost copy
    // makes the total too low and a copy both placed and listed makes it too high.
    for (TurId t : s.yerlesmeyenler) ++sayim[t];
    // Real outlines may come up to the simplification allowance closer than
    // asked (two reductions of 0.125 mm), and rotations are 0.01 mm off.
    const double tol = SADELESTIRME_MM + 0.02;
    for (std::size_t l = 0; l < s.plakalar.size(); ++l) {
        const auto& levha = s.plakalar[l];
        EXPECT_FALSE(levha.empty()) << ad;
        std::vector<TamYollar> bolgeler;
        for (const SonucYerlesim& y : levha) {
            ++sayim[y.tur_id];
            const Parca& p = *s.parcalar.at(static_cast<std::size_t>(y.tur_id));
            // Checking the vertices is enough: the area inside the margin is a rectangle, so a
            // polygon with all its corners in it lies in it whole.
            for (const Nokta& q : yerlestirme::donustur(p.dis, y.aci, y.x, y.y)) {
                ASSERT_GE(q.x, a.kenar - tol) << ad;
                ASSERT_GE(q.y, a.kenar - tol) << ad;
                ASSERT_LE(q.x, a.g - a.kenar + tol) << ad;
                ASSERT_LE(q.y, a.y - a.kenar + tol) << ad;
            }
            // Each of two neighbours grows by half the allowed distance, so their regions overlap
            // once the parts are closer than aralik - tol. With a 5 mm gap each grows by 2.5 mm
            // less tol / 2. Holes shrink by the same amount, which checks nested parts against the
            // hole's edge too.
            bolgeler.push_back(bolge(p, y, a.aralik / 2 - tol / 2));
        }
        // Each pair on a sheet is compared once; copies on different sheets cannot collide. The
        // limit of 1.0 is in squared 0.01 mm units, enough to let rounding slivers through but no
        // real overlap.
        for (std::size_t i = 0; i < bolgeler.size(); ++i)
            for (std::size_t j = i + 1; j < bolgeler.size(); ++j)
                ASSERT_LT(_kesisim_alani(bolgeler[i], bolgeler[j]), 1.0)
                    << ad << ": sheet " << l << " copies " << i << " and " << j;
    }
    // A negative count is expected to behave like zero. A type with no copies anywhere reads as 0,
    // because the map creates the missing entry.
    for (std::size_t t = 0; t < adetler.size(); ++t)
        EXPECT_EQ(sayim[static_cast<TurId>(t)], std::max(adetler[t], 0)) << ad << " type " << t;
}

struct Durum {
    const char* ad;
    std::vector<std::shared_ptr<Parca>> parcalar;
    Ayar ayar;
    std::vector<double> acilar;
    double sure;
};

TEST(Yerlestirici, HerDuzenGecerli) {
    const Nokta_listesi L{{0, 0}, {120, 0}, {120, 40}, {40, 40}, {40, 120}, {0, 120}};
    const Nokta_listesi U{{0, 0}, {150, 0}, {150, 100}, {110, 100}, {110, 40}, {40, 40}, {40, 100}, {0, 100}};
    const Nokta_listesi diken{{0, 0}, {200, 0}, {200, 20}, {120, 20}, {100, 140}, {80, 20}, {0, 20}};
    // Several cases are tight on purpose. In the last, three 330 mm parts and two 5 mm gaps fill
    // the 1000 mm width exactly, and seven parts have more area than one sheet, so a second is
    // needed. In the frame case an 80 x 50 part fits the 220 mm square hole but not the ring's 80
    // mm round one, its diagonal being about 94 mm.
    const std::vector<Durum> durumlar{
        {"dikdortgenler",
         {parca("a", dikdortgen(0, 0, 200, 100), {}, 5), parca("b", dikdortgen(0, 0, 90, 60), {}, 7)},
         {}, {0, 90, 180, 270}, 0.0},
        {"L ve U",
         {parca("L", L, {}, 6), parca("U", U, {}, 4)}, {}, {0, 90, 180, 270}, 0.0},
        {"dikenler ve daireler",
         {parca("d", diken, {}, 4), parca("o", daire(30, 30, 30), {}, 6)}, {}, {0, 90}, 0.0},
        {"delikli ve iceri sigan",
         {parca("cerceve", dikdortgen(0, 0, 300, 300), {dikdortgen(40, 40, 260, 260)}, 2),
          parca("kucuk", dikdortgen(0, 0, 80, 50), {}, 10),
          parca("halka", daire(0, 0, 60), {daire(0, 0, 40)}, 3)},
         {700, 400, 10, 5, std::nullopt}, {0, 90}, 0.0},
        {"15 derece, sinirli levha",
         {parca("L", L, {}, 5), parca("a", dikdortgen(0, 0, 200, 100), {}, 9)},
         {600, 400, 5, 4, 2}, aci_listesi("15° adım"), 0.0},
        {"rastgele arama",
         {parca("L", L, {}, 3), parca("U", U, {}, 3), parca("a", dikdortgen(0, 0, 70, 30), {}, 4)},
         {}, {0, 90, 180, 270}, 0.4},
        {"kenarsiz, tek aci",
         {parca("a", dikdortgen(0, 0, 330, 245), {}, 7)}, {1000, 500, 0, 5, std::nullopt}, {0}, 0.0},
    };
    for (const Durum& d : durumlar) {
        std::vector<int> adetler;
        for (const auto& p : d.parcalar) adetler.push_back(p->adet);
        Yerlestirici y(d.parcalar, d.ayar.g, d.ayar.y, d.ayar.adet, d.ayar.kenar, d.ayar.aralik, d.acilar);
        // Counts the reports, which must be numbered 1, 2, 3 and so on without a gap. Each one is
        // checked as strictly as the final result.
        int cagri = 0;
        const YerlestirmeSonucu s = y.calistir(d.sure, [&](int no, const YerlestirmeSonucu& ara) {
            EXPECT_EQ(no, ++cagri);
            duzeni_denetle(ara, d.ayar, adetler, std::string(d.ad) + " (ara)");
        });
        // The two start orders are reported even with no search time; a time above zero must add
        // at least one random order.
        EXPECT_GE(cagri, 2) << d.ad;
        if (d.sure > 0) {
            EXPECT_GT(cagri, 2) << d.ad << ": random orders were tried";
        }
        duzeni_denetle(s, d.ayar, adetler, d.ad);
        if (d.ayar.adet) {
            EXPECT_LE(s.plaka_sayisi(), static_cast<std::size_t>(*d.ayar.adet));
        }
        EXPECT_GT(s.ortalama_kullanim(), 0.0) << d.ad;
    }
}

// The sheet leaves 330 - 2 * 10 = 310 mm, so beside the 300 mm frame there is no room for a 90 mm
// part. Two of them with gaps need 5 + 90 + 5 + 90 + 5 = 195 mm of the 220 mm hole, so all four
// fit inside it in two rows.
TEST(Yerlestirici, KucukParcaDeligeGirer) {
    // One sheet just wide enough for the frame: the small parts must use its hole.
    auto cerceve = parca("cerceve", dikdortgen(0, 0, 300, 300), {dikdortgen(40, 40, 260, 260)}, 1);
    auto kucuk = parca("kucuk", dikdortgen(0, 0, 90, 90), {}, 4);
    Yerlestirici y({cerceve, kucuk}, 330, 330, 1, 10, 5, {0});
    const YerlestirmeSonucu s = y.calistir(0.0);
    ASSERT_EQ(s.plaka_sayisi(), 1u);
    EXPECT_TRUE(s.yerlesmeyenler.empty());
    duzeni_denetle(s, {330, 330, 10, 5, 1}, {1, 4}, "delik");
}

TEST(Yerlestirici, IcBolgeVeAcilar) {
    auto p = parca("a", dikdortgen(0, 0, 10, 10), {}, 1);
    // The expected bounds are the margin in 0.01 mm less 275 at the low sides, mirrored at the
    // high sides: 1000 - 275 = 725. With no margin the region reaches 275 beyond the sheet.
    EXPECT_EQ(Yerlestirici({p}, 3000, 1500).ic_bolge, (IcBolge{725, 725, 300000 - 725, 150000 - 725}));
    // 287.5 - 275 = 12.5 comes out as 12, so the half is not rounded up.
    EXPECT_EQ(Yerlestirici({p}, 3000, 1500, std::nullopt, 2.875).ic_bolge.x0, 12);
    EXPECT_EQ(Yerlestirici({p}, 3000, 1500, std::nullopt, 0.0).ic_bolge,
              (IcBolge{-275, -275, 300275, 150275}));
    // In floating point 1024.1 * 100 falls just short of 102410, and the width is cut to 102409
    // instead of rounded.
    EXPECT_EQ(Yerlestirici({p}, 1024.1, 1500, std::nullopt, 0.0).ic_bolge.x1, 102409 + 275);

    // The expected angles are the given ones plus the differences between any two, modulo 360: {0,
    // 90} adds 0 - 90 = 270, and {90} adds 90 - 90 = 0. The size check and the lookups together
    // pin the exact set.
    struct A { std::vector<double> acilar; std::vector<double> beklenen; };
    for (const A& a : {A{{0, 90}, {0, 90, 270}}, A{{0, 180}, {0, 180}}, A{{90}, {0, 90}},
                       A{{0, 90, 180, 270}, {0, 90, 180, 270}}}) {
        Yerlestirici y({p}, 100, 100, std::nullopt, 10, 5, a.acilar);
        EXPECT_EQ(y.sekiller.size(), a.beklenen.size());
        for (double b : a.beklenen) EXPECT_NO_THROW(y.sekiller.sekil(0, b));
    }
    EXPECT_THROW(Yerlestirici({p}, std::nan(""), 100), DegerHatasi);
    EXPECT_THROW(Yerlestirici({p}, 100, 1e300), DegerHatasi);
}

TEST(Yerlestirici, UcDurumlar) {
    auto kare = parca("a", dikdortgen(0, 0, 100, 100), {}, 3);
    auto dev = parca("dev", dikdortgen(0, 0, 2000, 100), {}, 2);

    // No copies: no sheet, nothing left over, no progress report.
    auto sifir = parca("z", dikdortgen(0, 0, 10, 10), {}, 0);
    int cagri = 0;
    const auto bos = Yerlestirici({sifir}, 1000, 500).calistir(1.0, [&](int, const auto&) { ++cagri; });
    EXPECT_EQ(bos.plaka_sayisi(), 0u);
    EXPECT_TRUE(bos.yerlesmeyenler.empty());
    EXPECT_EQ(bos.ortalama_kullanim(), 0.0);
    EXPECT_EQ(cagri, 0);

    // One part type: the two start orders only.
    const auto tek = Yerlestirici({kare}, 1000, 500).calistir(5.0, [&](int, const auto&) { ++cagri; });
    EXPECT_EQ(cagri, 2);
    ASSERT_EQ(tek.plaka_sayisi(), 1u);
    // The first copy sits in the corner, the edge margin away from both edges.
    EXPECT_EQ(tek.plakalar[0][0].aci, 0);
    EXPECT_NEAR(tek.plakalar[0][0].x, 10.0, 0.13);
    EXPECT_NEAR(tek.plakalar[0][0].y, 10.0, 0.13);

    // No sheet allowed: every copy is listed, in order.
    const auto yok = Yerlestirici({kare, dev}, 1000, 500, 0).calistir(0.0);
    // The larger area goes first: dev has 200 000 mm² against 10 000 for kare, so type 1 leads
    // although it was passed second.
    EXPECT_EQ(yok.yerlesmeyenler, (std::vector<TurId>{1, 1, 0, 0, 0}));
    EXPECT_EQ(yok.plaka_sayisi(), 0u);

    // A part wider than any sheet at every angle: listed, the rest nested.
    const auto genis = Yerlestirici({kare, dev}, 1000, 500).calistir(0.0);
    EXPECT_EQ(genis.yerlesmeyenler, (std::vector<TurId>{1, 1}));
    EXPECT_EQ(genis.plaka_sayisi(), 1u);
    EXPECT_EQ(genis.plakalar[0].size(), 3u);

    // Equal areas keep part order in the first start order.
    auto ikiz = parca("b", dikdortgen(0, 0, 100, 100), {}, 1);
    const auto sira = Yerlestirici({ikiz, kare}, 1000, 500).calistir(0.0);
    EXPECT_EQ(sira.plakalar[0][0].tur_id, 0);

    EXPECT_THROW(Yerlestirici({kare}, 1000, 500, std::nullopt, 10, 5, {}).calistir(0.0), DegerHatasi);
}

TEST(Yerlestirici, DurdurmaHicbirKopyayiSaklamaz) {
    auto a = parca("a", dikdortgen(0, 0, 100, 100), {}, 3);
    auto b = parca("b", dikdortgen(0, 0, 50, 80), {}, 2);

    // Stopped before the run: nothing was placed, and every copy says so.
    Yerlestirici once({a, b}, 1000, 500);
    // The flag is set before the run and has to survive its start; a run that cleared it would
    // place parts here.
    once.durdur = true;
    int cagri = 0;
    const auto s = once.calistir(5.0, [&](int no, const YerlestirmeSonucu& ara) {
        ++cagri;
        EXPECT_EQ(no, 1);
        EXPECT_EQ(ara.yerlesmeyenler.size(), 5u);
    });
    EXPECT_EQ(cagri, 1);
    EXPECT_EQ(s.plaka_sayisi(), 0u);
    EXPECT_EQ(s.yerlesmeyenler, (std::vector<TurId>{0, 0, 0, 1, 1}));

    Yerlestirici orta({a, b}, 1000, 500);
    // Stopped from the report of the second start trial: no random search,
    // and the best layout found stays whole.
    const auto orta_s = orta.calistir(5.0, [&](int no, const YerlestirmeSonucu&) {
        if (no == 2) orta.durdur = true;
    });
    std::size_t yerlesen = 0;
    for (const auto& l : orta_s.plakalar) yerlesen += l.size();
    EXPECT_EQ(yerlesen + orta_s.yerlesmeyenler.size(), 5u);
    EXPECT_EQ(yerlesen, 5u);

    // Stopped while a trial places copies: that trial's untried copies are listed.
    Yerlestirici kesik({a, b}, 1000, 500);
    // The types alternate so that the list of untried copies can be told apart from one sorted by
    // area or type. The first call, with the flag off, shows that the same order fits completely.
    const std::vector<TurId> sira{0, 1, 0, 1, 0};
    const auto d0 = kesik._yerlestir(sira);
    EXPECT_TRUE(d0.yerlesmeyen.empty());
    kesik.durdur = true;
    const auto d1 = kesik._yerlestir(sira);
    EXPECT_EQ(d1.yerlesmeyen, sira);
    EXPECT_EQ(d1.puan, (Yerlestirici::Puan{5, 0, 0}));
}

TEST(YerlestirmeSonucu, Kullanim) {
    auto p = parca("a", dikdortgen(0, 0, 250, 200), {}, 1);  // 50 000 mm²
    // The sheet has 500 000 mm², so two copies of 50 000 use 20 % and one uses 10 %, with a mean
    // of 15 %. Index 2 is one past the last sheet and must throw.
    const YerlestirmeSonucu s({{{0, 0, 0, 0}, {0, 0, 300, 0}}, {{0, 0, 0, 0}}}, {}, 1000, 500, {p});
    EXPECT_DOUBLE_EQ(s.plaka_kullanimi(0), 20.0);
    EXPECT_DOUBLE_EQ(s.plaka_kullanimi(1), 10.0);
    EXPECT_DOUBLE_EQ(s.ortalama_kullanim(), 15.0);
    EXPECT_THROW(s.plaka_kullanimi(2), DegerHatasi);
    // A zero width makes the sheet area zero, so the percentage has no value and both queries must
    // throw.
    const YerlestirmeSonucu sifir({{{0, 0, 0, 0}}}, {}, 0, 500, {p});
    EXPECT_THROW(sifir.plaka_kullanimi(0), DegerHatasi);
    EXPECT_THROW(sifir.ortalama_kullanim(), DegerHatasi);
}

TEST(YerlestirmeSonucu, AciListesi) {
    EXPECT_EQ(aci_listesi("0/90/180/270"), (std::vector<double>{0, 90, 180, 270}));
    EXPECT_EQ(aci_listesi("0/180"), (std::vector<double>{0, 180}));
    EXPECT_EQ(aci_listesi("Sabit (döndürme yok)"), (std::vector<double>{0}));
    // The steps run from 0 to 345, 24 * 15 being a full turn, so 360 is not listed as a second 0.
    const auto adim = aci_listesi("15° adım");
    ASSERT_EQ(adim.size(), 24u);
    EXPECT_EQ(adim.back(), 345);
    auto k = aci_listesi("Keyfi");
    EXPECT_EQ(k, (std::vector<double>{0, 90, 180, 270}));
    // Adding to the returned list must not change what the next call returns.
    k.push_back(1);
    EXPECT_EQ(aci_listesi("Keyfi").size(), 4u);
}

}  // namespace
}  // namespace velmorak
