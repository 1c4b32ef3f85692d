// Block expansion, drawing units and the stand-alone DXF part reader.
#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "parts/dxf_parca.h"
#include "dxf_fikstur.h"

namespace velmorak {
namespace {

using namespace fikstur;

// Only the kind and the name are set; coordinates keep their defaults, so a LINE made here has
// both ends at one point. The name matters for an INSERT, where it is the block referred to.
dxf::Varlik v(const char* tur, const std::string& ad = "") {
    dxf::Varlik e;
    e.tur = tur;
    e.ad = ad;
    return e;
}

struct BlokTanimi {
    std::string ad;
    std::vector<dxf::Varlik> varliklar;
};

// Builds a document in memory without going through DXF text. dizinleri_kur() comes last, when the
// model and all blocks are in place.
BelgeRef belge(std::vector<dxf::Varlik> model, std::vector<BlokTanimi> bloklar = {}) {
    auto b = std::make_shared<dxf::Belge>();
    b->model = std::move(model);
    for (auto& t : bloklar) {
        dxf::Blok blok;
        blok.ad = t.ad;
        blok.varliklar = std::move(t.varliklar);
        b->bloklar.push_back(std::move(blok));
    }
    b->dizinleri_kur();
    return b;
}

// Lists the kinds in the order the walk hands them on. The entity is stored before the limit is
// tested, so dur = 3 gives three kinds, and even dur = 0 would store one.
std::vector<std::string> turler(const BelgeRef& b, std::size_t dur = SIZE_MAX) {
    std::vector<std::string> r;
    _duz_varliklar(b, model_varliklari(b), [&](const VarlikRef& e) {
        r.push_back(e->tur);
        return r.size() < dur;
    });
    return r;
}

using T = std::vector<std::string>;

TEST(DuzVarliklarTest, Tablo) {
    EXPECT_EQ(turler(belge({})), T{});
    EXPECT_EQ(turler(belge({v("INSERT", "BOS")}, {{"BOS", {}}})), T{});
    // TEXT and DIMENSION are dropped, and the INSERT gives way to what its block holds.
    EXPECT_EQ(turler(belge({v("LINE"), v("TEXT"), v("INSERT", "A")}, {{"A", {v("ARC"), v("DIMENSION")}}})),
              (T{"LINE", "ARC"}));
    // Expansion is depth first and in place: the CIRCLE of B lands between the ARC and the LINE of
    // A, and SPLINE follows only when A is finished.
    EXPECT_EQ(turler(belge({v("INSERT", "A"), v("SPLINE")},
                           {{"A", {v("ARC"), v("INSERT", "B"), v("LINE")}}, {"B", {v("CIRCLE")}}})),
              (T{"ARC", "CIRCLE", "LINE", "SPLINE"}));
    // A missing block inside a block ends that reference only.
    EXPECT_EQ(turler(belge({v("INSERT", "A"), v("LINE")}, {{"A", {v("ARC"), v("INSERT", "YOK"), v("CIRCLE")}}})),
              (T{"ARC", "CIRCLE", "LINE"}));
    // Skipped types are skipped at any depth.
    EXPECT_EQ(turler(belge({v("INSERT", "A")}, {{"A", {v("INSERT", "B")}},
                                                {"B", {v("INSERT", "C"), v("HATCH")}},
                                                {"C", {v("POINT"), v("LINE")}}})),
              (T{"LINE"}));
}

TEST(DuzVarliklarTest, KendiniCagiranBlokVeDurdurma) {
    // A block that holds itself, directly or through another, is expanded
    // once; the reference back to it is handed on unexpanded, with its
    // reason when the caller asks for one.
    const BelgeRef b = belge({v("INSERT", "S"), v("INSERT", "P")},
                             {{"S", {v("LINE"), v("INSERT", "S")}},
                              {"P", {v("ARC"), v("INSERT", "Q")}},
                              {"Q", {v("CIRCLE"), v("INSERT", "P")}}});
    // S gives its LINE and then the reference to itself; P gives ARC, Q gives CIRCLE and then the
    // reference back to P. Without a receiver for reasons, both references arrive as plain INSERT
    // entities.
    EXPECT_EQ(turler(b), (T{"LINE", "INSERT", "ARC", "CIRCLE", "INSERT"}));
    std::vector<std::string> nedenler;
    T yollanan;
    _duz_varliklar(
        b, model_varliklari(b),
        [&](const VarlikRef& e) {
            yollanan.push_back(e->tur);
            return true;
        },
        0, [&](const VarlikRef& e, const std::string& neden) { nedenler.push_back(e->ad + ": " + neden); });
    // With a receiver for reasons the two references go there instead, so no INSERT is left in
    // this list.
    EXPECT_EQ(yollanan, (T{"LINE", "ARC", "CIRCLE"}));
    EXPECT_EQ(nedenler, (T{"S: \"S\" bloğu kendini içeriyor", "P: \"P\" bloğu kendini içeriyor"}));

    // Nesting is followed 32 levels deep (the raw reader's depth); the
    // reference at the 33rd level is handed on unexpanded.
    std::vector<BlokTanimi> zincir;
    // Each of Z0 to Z39 holds a LINE and a reference to the next block. Z40 exists too, so the
    // walk can end only at the depth limit and not at a missing block.
    for (int i = 0; i < 40; ++i)
        zincir.push_back({"Z" + std::to_string(i), {v("LINE"), v("INSERT", "Z" + std::to_string(i + 1))}});
    zincir.push_back({"Z40", {v("LINE")}});
    const BelgeRef derin = belge({v("INSERT", "Z0")}, zincir);
    // Z0 to Z31 are expanded and give 32 lines; the reference to Z32 is the INSERT at the end.
    T beklenen(BLOK_DERINLIK_SINIRI, "LINE");
    beklenen.push_back("INSERT");
    // The expected list is built from the constant and would follow a change of it, so its value
    // is pinned separately.
    EXPECT_EQ(BLOK_DERINLIK_SINIRI, 32);
    EXPECT_EQ(turler(derin), beklenen);
    // A stop from the receiver reaches every nested walk.
    EXPECT_EQ(turler(derin, 3), (T{"LINE", "LINE", "LINE"}));
    // Model-space entities keep their document alive.
    std::vector<VarlikRef> tutulan;
    // A weak pointer watches the document without holding it: once g leaves its scope, only the
    // entities in tutulan can keep it alive.
    std::weak_ptr<const dxf::Belge> zayif;
    {
        const BelgeRef g = belge({v("LINE")});
        zayif = g;
        tutulan = model_varliklari(g);
    }
    EXPECT_FALSE(zayif.expired());
    EXPECT_EQ(tutulan[0]->tur, "LINE");
}

TEST(BirimCarpaniTest, Tablo) {
    // Inches, feet, millimetres, centimetres and metres have their factors; unitless (0), miles
    // (3) and a missing variable all fall back to 1.0.
    const std::pair<std::optional<long long>, double> durumlar[] = {
        {1, 25.4}, {2, 304.8}, {4, 1.0}, {5, 10.0}, {6, 1000.0}, {0, 1.0}, {3, 1.0}, {std::nullopt, 1.0}};
    for (const auto& [kod, carpan] : durumlar) {
        dxf::Belge b;
        if (kod) b.baslik_ayarla("$INSUNITS", *kod);
        EXPECT_EQ(_birim_carpani(b), carpan) << kod.value_or(-1);
    }
}

TEST(ParcalaraBolTest, Kurallar) {
    dxf::Varlik c = v("LINE");
    c.p2 = {10, 0, 0};
    auto p = _parcalara_bol(c);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].pts, (Nokta_listesi{{0, 0}, {10, 0}}));
    EXPECT_FALSE(p[0].kapali);
    EXPECT_TRUE(_parcalara_bol(v("LINE")).empty());  // both ends coincide

    dxf::Varlik d = v("CIRCLE");
    d.yaricap = 5;
    p = _parcalara_bol(d);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].kapali);
    // A closed path does not repeat its first point at the end; the flag alone says it closes.
    EXPECT_NE(p[0].pts.front(), p[0].pts.back());

    // No closed flag is set here, so whether the path closes is decided by the distance between
    // its ends.
    auto lw = [](std::vector<dxf::LwKose> k) {
        dxf::Varlik e = v("LWPOLYLINE");
        e.lw_koseler = std::move(k);
        return e;
    };
    // Ends 0.03 apart close the path, but all three corners stay.
    p = _parcalara_bol(lw({{0, 0}, {10, 0}, {0.03, 0}}));
    EXPECT_TRUE(p[0].kapali);
    EXPECT_EQ(p[0].pts.size(), 3u);
    // Here the last corner is within a millionth of the first: the path closes and the corner is
    // dropped as a repeat, leaving two points.
    p = _parcalara_bol(lw({{0, 0}, {10, 0}, {0.0000005, 0}}));
    EXPECT_TRUE(p[0].kapali);
    EXPECT_EQ(p[0].pts.size(), 2u);
    // Ends only 0.01 apart do not close a path of two points; it stays a short open line.
    EXPECT_FALSE(_parcalara_bol(lw({{0, 0}, {0.01, 0}}))[0].kapali);
    // Neighbours exactly 0.000001 apart merge into one point, while 0.0000011 on the next line
    // keeps both: the limit itself still counts as equal.
    EXPECT_EQ(_parcalara_bol(lw({{0, 0}, {0.000001, 0}, {5, 0}}))[0].pts.size(), 2u);
    EXPECT_EQ(_parcalara_bol(lw({{0, 0}, {0.0000011, 0}, {5, 0}}))[0].pts.size(), 3u);
    // No path for these: nothing, no error.
    EXPECT_TRUE(_parcalara_bol(v("INSERT", "A")).empty());
    EXPECT_TRUE(_parcalara_bol(v("TEXT")).empty());
}

Kimlikli_parca kp(Nokta_listesi pts, std::size_t id) { return {std::move(pts), {id}}; }

TEST(BagimsizZincirTest, Kurallar) {
    EXPECT_TRUE(_zincirle(std::vector<Kimlikli_parca>{}, 0.05).kapalilar.empty());
    const Nokta A{0, 0}, B{10, 0}, C{10, 10}, D{0, 10};
    // The four sides of a square come out of order and partly reversed, so joining them means
    // matching either end of a piece.
    auto kare = _zincirle({kp({C, D}, 1), kp({B, A}, 2), kp({D, A}, 3), kp({C, B}, 4)}, 0.05);
    ASSERT_EQ(kare.kapalilar.size(), 1u);
    EXPECT_TRUE(kare.aciklar.empty());
    // Eight end points become four corners: each shared corner is kept once and the start is not
    // repeated.
    EXPECT_EQ(kare.kapalilar[0].pts.size(), 4u);
    EXPECT_EQ(kare.kapalilar[0].idler, (std::set<std::size_t>{1, 2, 3, 4}));
    auto u = _zincirle({kp({A, B}, 0), kp({C, B}, 1), kp({C, D}, 2)}, 0.05);
    ASSERT_EQ(u.aciklar.size(), 1u);
    // The middle piece is stored as C to B and has to be turned round to give this order.
    EXPECT_EQ(u.aciklar[0].pts, (Nokta_listesi{A, B, C, D}));
    // A gap of 0.04 is bridged at tolerance 0.05; the 0.06 on the next line leaves two chains.
    EXPECT_EQ(_zincirle({kp({A, B}, 0), kp({{10.04, 0}, C}, 1)}, 0.05).aciklar.size(), 1u);
    EXPECT_EQ(_zincirle({kp({A, B}, 0), kp({{10.06, 0}, C}, 1)}, 0.05).aciklar.size(), 2u);
    // A single piece can close on itself: its ends are about 0.014 apart, and the last point is
    // dropped.
    EXPECT_EQ(_zincirle({kp({A, B, C, {0.01, 0.01}}, 0)}, 0.05).kapalilar[0].pts.size(), 3u);
    // A piece of no length stays an open chain, although its ends coincide.
    EXPECT_EQ(_zincirle({kp({A, A}, 0)}, 0.05).aciklar.size(), 1u);
}

// ------------------------------------------------ stand-alone reader

class EskiOkuyucuTest : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    // The file name is a parameter because part names and warnings are made from it.
    Okuma_sonucu oku(const std::vector<Gruplar>& varliklar, std::optional<int> insunits = 4,
                     const std::string& ad = "flans.dxf") {
        return _dxf_oku_eski(klasor.yaz(ad, dxf_metni(varliklar, insunits)));
    }
};

TEST_F(EskiOkuyucuTest, DelikliParca) {
    const Okuma_sonucu s = oku({dikdortgen(50, 20, 100, 50), daire(80, 45, 10)});
    ASSERT_EQ(s.parcalar.size(), 1u);
    const Parca& p = s.parcalar[0];
    EXPECT_EQ(p.ad, "flans");
    // Signed areas fix the direction of travel: the outline is positive (counter-clockwise), holes
    // are negative.
    EXPECT_GT(alan_hesapla(p.dis), 0);
    ASSERT_EQ(p.delikler.size(), 1u);
    EXPECT_LT(alan_hesapla(p.delikler[0]), 0);
    double xmin = 1e9, ymin = 1e9;
    for (const auto& n : p.dis) {
        xmin = std::min(xmin, n.x);
        ymin = std::min(ymin, n.y);
    }
    // The part is moved so that its lowest corner is exactly at the origin; ofset keeps where it
    // stood in the drawing.
    EXPECT_EQ(xmin, 0.0);
    EXPECT_EQ(ymin, 0.0);
    EXPECT_EQ(p.ofset, (Nokta{50, 20}));
    EXPECT_EQ(p.varliklar.size(), 2u);
    EXPECT_EQ(p.birim_carpani, 1.0);
    EXPECT_NE(p._doc, nullptr);
    EXPECT_TRUE(s.uyarilar.empty());
}

TEST_F(EskiOkuyucuTest, IcIceVeSira) {
    // Washer with a disc in its hole; a separate smaller square first in the file.
    const Okuma_sonucu s = oku({dikdortgen(500, 0, 60, 60), daire(0, 0, 50), daire(0, 0, 30), daire(0, 0, 20)},
                               4, "a.b.dxf");
    // The circle of radius 30 is a hole in that of radius 50, and the disc of radius 20 inside the
    // hole is a part again. Numbers go by falling area, not file order: about 5027, 3600 and 1257
    // mm².
    ASSERT_EQ(s.parcalar.size(), 3u);
    // Only the last extension is cut from the name, so the inner dot stays.
    EXPECT_EQ(s.parcalar[0].ad, "a.b-1");
    EXPECT_EQ(s.parcalar[0].delikler.size(), 1u);
    EXPECT_EQ(s.parcalar[1].ad, "a.b-2");  // 3600 mm² square
    EXPECT_NEAR(s.parcalar[1].alan, 3600, 1e-9);
    EXPECT_EQ(s.parcalar[2].ad, "a.b-3");  // the disc
    EXPECT_TRUE(s.parcalar[2].delikler.empty());
    // The same outline twice: two parts.
    EXPECT_EQ(oku({dikdortgen(0, 0, 10, 10), dikdortgen(0, 0, 10, 10)}).parcalar.size(), 2u);
}

TEST_F(EskiOkuyucuTest, AcikCizgilerVeUyarilar) {
    // The first four lines chain into a 100 × 50 outline with a round hole. Of the other three,
    // one starts in the material, one lies within the hole and one is far outside; the last two
    // make up the count in the first warning.
    const Okuma_sonucu s = oku({cizgi(0, 0, 100, 0), cizgi(100, 0, 100, 50), cizgi(100, 50, 0, 50),
                                cizgi(0, 50, 0, 0), daire(80, 25, 10), cizgi(10, 10, 150, 10),
                                cizgi(80, 25, 85, 25), cizgi(200, 200, 210, 200)});
    ASSERT_EQ(s.parcalar.size(), 1u);
    const Parca& p = s.parcalar[0];
    ASSERT_EQ(p.acik_cizgiler.size(), 1u);  // starts inside, runs outside: still the part's
    EXPECT_EQ(p.acik_cizgiler[0].front(), (Nokta{10, 10}));
    // One pierce each for the outline, the hole and the open line.
    EXPECT_EQ(p.delme_sayisi, 3);
    ASSERT_EQ(s.uyarilar.size(), 2u);
    EXPECT_EQ(s.uyarilar[0], "flans.dxf: 2 adet kapanmayan çizgi hiçbir parçanın içinde değil — yok sayıldı.");
    EXPECT_EQ(s.uyarilar[1],
              "flans.dxf: parça içinde kapanmayan çizgiler var (işaretleme/yazı olabilir) — kesim uzunluğuna "
              "eklendi.");
}

TEST_F(EskiOkuyucuTest, BirimVeHatalar) {
    const Okuma_sonucu inc = oku({dikdortgen(1, 2, 2, 1)}, 1);
    ASSERT_EQ(inc.parcalar.size(), 1u);
    // Two inches become 50.8 mm, yet ofset below stays in drawing units: 1 and 2, not 25.4 and
    // 50.8.
    EXPECT_NEAR(inc.parcalar[0].genislik, 50.8, 1e-9);
    EXPECT_EQ(inc.parcalar[0].birim_carpani, 25.4);
    EXPECT_NEAR(inc.parcalar[0].ofset.x, 1, 1e-12);
    EXPECT_NEAR(inc.parcalar[0].ofset.y, 2, 1e-12);

    const char* kontur_yok = "Dosyada kapalı bir kontur bulunamadı (parça hattı açık olabilir).";
    // Two open lines and a closed square of 0.005 mm end in the same error: a contour that small
    // does not count as one.
    for (const auto& varliklar : {std::vector<Gruplar>{cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10)},
                                  std::vector<Gruplar>{dikdortgen(0, 0, 0.005, 0.005)}}) {
        try {
            oku(varliklar);
            // Reached only when nothing was thrown; without it a reader that accepts the drawing
            // would pass the test.
            FAIL();
        } catch (const DegerHatasi& h) {
            EXPECT_STREQ(h.what(), kontur_yok);
        }
    }
    try {
        // The folder exists but the file was not written, so this is the failure to open and not
        // one of content.
        _dxf_oku_eski((klasor.yol() / "yok.dxf").string());
        FAIL();
    } catch (const DegerHatasi& h) {
        EXPECT_STREQ(h.what(), "Dosya açılamadı.");
    }
}

}  // namespace
}  // namespace velmorak
