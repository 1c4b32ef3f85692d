// The controller package reader: geometry records, the package's shape list
// and blocks, part types, the package drawing and hostile packages.
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>

#include <sys/stat.h>

#include "import/lxds_oku.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "paket_fikstur.h"
#include "parts/cizim_oku.h"

namespace velmorak {
namespace {

using namespace paket_fikstur;
using fikstur::GeciciKlasor;

long sayim(const Tur_sayimi& s, const std::string& tur) {
    for (const auto& [ad, n] : s)
        if (ad == tur) return n;
    return 0;
}

bool yakin(Nokta a, Nokta b, double tol = 1e-9) { return std::hypot(a.x - b.x, a.y - b.y) <= tol; }

std::string kare(double x0, double y0, double w, double h) {
    return poly_verisi({{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}, true);
}

class LxdsTest : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    std::string yaz(const std::string& ad, const Uyeler& uyeler) {
        const auto yol = klasor.yol() / ad;
        std::filesystem::create_directories(yol.parent_path());
        test::zip_yaz(yol, uyeler);
        return yol.string();
    }
    static pugi::xml_node el(pugi::xml_document& d, const std::string& xml) {
        EXPECT_TRUE(d.load_string(xml.c_str()));
        return d.document_element();
    }
};

// ------------------------------------------------------- geometry records

TEST(LxdsGeometri, CokluCizgi) {
    const Cizgi kapali_kare = _poly(kare(0, 0, 10, 10));
    EXPECT_TRUE(kapali_kare.kapali);
    EXPECT_EQ(kapali_kare.noktalar, (Nokta_listesi{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // An open polyline ignores its last bulge.
    const Cizgi acik = _poly(poly_verisi({{0, 0}, {5, 0}, {5, 5, 0.7}}, false));
    EXPECT_EQ(acik.noktalar, (Nokta_listesi{{0, 0}, {5, 0}, {5, 5}}));
    // Two half circles: the last point, within 1e-9 of the first, is dropped.
    const Cizgi iki_yay = _poly(poly_verisi({{0, 0, 1}, {10, 0, 1}}, true));
    ASSERT_EQ(iki_yay.noktalar.size(), 32u);
    EXPECT_EQ(iki_yay.noktalar[0], (Nokta{0, 0}));
    EXPECT_TRUE(yakin(iki_yay.noktalar[16], {10, 0}));
    EXPECT_TRUE(yakin(iki_yay.noktalar[8], {5, -5}));
    EXPECT_TRUE(yakin(iki_yay.noktalar[24], {5, 5}));
    // No vertex, a negative count, one vertex.
    EXPECT_TRUE(_poly(poly_verisi({}, true)).noktalar.empty());
    EXPECT_TRUE(_poly(poly_verisi({}, false, -3)).kapali == false);
    EXPECT_EQ(_poly(poly_verisi({{3, 4, 1}}, true)).noktalar, (Nokta_listesi{{3, 4}}));
    // A NaN on a straight segment is copied; on an arc it gives no count.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(_poly(poly_verisi({{0, 0}, {nan, 1}}, false)).noktalar[1].x));
    EXPECT_THROW(_poly(poly_verisi({{0, 0, nan}, {1, 1}}, false)), KayitHatasi);
    EXPECT_THROW(_poly(poly_verisi({{0, 0, 1}, {std::numeric_limits<double>::infinity(), 0}}, false)), KayitHatasi);
    // Short payloads and counts past the end fail as a whole.
    EXPECT_THROW(_poly(std::string(15, '\0')), KayitHatasi);
    // A count below the stored vertices (a rectangle read as a triangle, or
    // as nothing) or above them (a part type's only outline gone) refuses
    // the package naming both numbers; it is no record to skip quietly.
    const std::pair<std::int32_t, std::string> sayilar[] = {
        {3, "(3) kayıttaki 4 köşeden az"},  {1, "(1) kayıttaki 4 köşeden az"},
        {0, "(0) kayıttaki 4 köşeden az"},  {-1, "(-1) kayıttaki 4 köşeden az"},
        {5, "(5) kayıttaki 4 köşeden fazla"},
        {std::numeric_limits<std::int32_t>::max(), "(2147483647) kayıttaki 4 köşeden fazla"}};
    for (const auto& [sayi, metin] : sayilar) {
        try {
            _poly(poly_verisi({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, sayi));
            ADD_FAILURE() << sayi;
        } catch (const KayitHatasi&) {
            ADD_FAILURE() << sayi << ": skipped as a damaged record";
        } catch (const DegerHatasi& h) {
            EXPECT_NE(std::string(h.what()).find(metin), std::string::npos) << h.what();
        }
    }
    // The caller's point budget is a package limit, not a damaged record.
    try {
        _poly(poly_verisi({{0, 0, 1}, {10, 0, 1}}, true), 20);
        FAIL();
    } catch (const KayitHatasi&) {
        FAIL();
    } catch (const DegerHatasi& h) {
        EXPECT_NE(std::string(h.what()).find("nokta"), std::string::npos);
    }
}

TEST(LxdsGeometri, YayParcalari) {
    struct Durum {
        Nokta p1;
        double bulge;
        std::size_t adet;
    };
    for (const Durum& d : std::vector<Durum>{
             {{10, 0}, 1.0, 16},      // floor(5 pi) + 1
             {{10, 0}, -1.0, 16},
             {{0.1, 0}, 0.1, 4},      // a very short arc
             {{10000, 0}, 1.0, 720},  // a very long one
             {{10, 0}, 1e-13, 1},     // straight
             {{1e-13, 0}, 1.0, 1},    // no chord
         }) {
        const Nokta_listesi p = _yay_noktalari({0, 0}, d.p1, d.bulge);
        ASSERT_EQ(p.size(), d.adet) << d.bulge;
        EXPECT_TRUE(yakin(p.back(), d.p1, 1e-6));
        if (d.adet == 16) {  // counter-clockwise from (0,0) to (10,0) runs below the chord
            for (const Nokta& q : p) EXPECT_LE(q.y * d.bulge, 1e-9);
        }
    }
}

TEST(LxdsGeometri, Daire) {
    for (auto [r, adet] : std::vector<std::pair<double, std::size_t>>{{1, 24}, {10, 125}, {100, 720}, {0, 24}, {-1e300, 24}}) {
        const Cizgi c = _daire(daire_verisi(5, 6, r));
        EXPECT_TRUE(c.kapali);
        ASSERT_EQ(c.noktalar.size(), adet) << r;
        EXPECT_EQ(c.noktalar[0], (Nokta{5 + r, 6}));
    }
    EXPECT_TRUE(yakin(_daire(daire_verisi(0, 0, 10)).noktalar[1], {10 * std::cos(2 * std::numbers::pi / 125), 10 * std::sin(2 * std::numbers::pi / 125)}));
    EXPECT_THROW(_daire(std::string(27, '\0')), KayitHatasi);
    EXPECT_THROW(_daire(daire_verisi(0, 0, std::numeric_limits<double>::infinity())), KayitHatasi);
}

TEST(LxdsGeometri, UyeVerisi) {
    const std::string yuk = "0123456789abcdefghij";
    Geometri g;
    // Class names of 10, 4 and 0 bytes put the member mark at A+32, A+24, A+24.
    const auto a10 = g.kayit("LwPolyline", yuk), a4 = g.kayit("Line", yuk), a0 = g.kayit("", yuk);
    EXPECT_EQ(g.veri.substr(a10 + 32, 4), "\xC1\xC1\xC1\xC1");
    EXPECT_EQ(g.veri.substr(a4 + 24, 4), "\xC1\xC1\xC1\xC1");
    EXPECT_EQ(g.veri.substr(a0 + 24, 4), "\xC1\xC1\xC1\xC1");
    for (auto a : {a10, a4, a0}) EXPECT_EQ(_uye_verisi(g.veri, a), yuk);
    // L = 40 with a 4-byte member name: the 12 bytes from P + 24 to P + 36.
    const auto a40 = g.kayit("Circle", yuk, 40);
    EXPECT_EQ(_uye_verisi(g.veri, a40), yuk.substr(0, 12));
    // A length past the data is cut at its end; a negative one gives nothing.
    const auto buyuk = g.kayit("Circle", yuk, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(_uye_verisi(g.veri, buyuk).size(), g.veri.size() - (buyuk + 16 + 16 + 16 + 8));
    EXPECT_TRUE(_uye_verisi(g.veri, g.kayit("Circle", yuk, -100)).empty());
    const auto isaretsiz = g.kayit("Circle", yuk, {}, "\xC1\xC1\xC1\xC0");
    EXPECT_THROW(_uye_verisi(g.veri, isaretsiz), KayitHatasi);
    for (std::uint64_t a : {std::uint64_t(g.veri.size()), std::uint64_t(g.veri.size() - 10),
                            std::numeric_limits<std::uint64_t>::max()})
        EXPECT_THROW(_uye_verisi(g.veri, a), KayitHatasi) << a;
}

// ------------------------------------------------------------------ package

TEST_F(LxdsTest, SekilListesiVeSayimlar) {
    Geometri g;
    const auto kare_a = g.kayit("LwPolyline", kare(0, 0, 1, 1));
    const auto daire_a = g.kayit("Circle", daire_verisi(0, 0, 1));
    const auto spline_a = g.kayit("Spline", kare(0, 0, 1, 1));
    const auto bozuk_a = g.kayit("LwPolyline", kare(0, 0, 1, 1), {}, "\xC1\xC1\xC1\xC0");
    const auto kisa_a = g.kayit("LwPolyline", kare(0, 0, 1, 1).substr(0, 40));
    const std::string a = std::to_string(kare_a);
    const std::string liste =
        sekil_el("LwPolyline", "7", kare_a) +
        "<LwPolyline  Handle=\"8\" GeoAddr=\"" + a + "\"/>\n"       // two spaces
        "<LwPolyline GeoAddr=\"" + a + "\" Handle=\"9\"/>\n"        // GeoAddr first
        "<Ellipse Handle=\"10\"/><LwPolyline GeoAddr=\"" + a + "\"/>\n" +  // ">" in between
        sekil_el("LwPolyline", "007", kare_a) + sekil_el("Spline", "5", spline_a) +
        "<LwPolyline Handle=\"6\" GeoAddr=\"1\" Layer=\"x\" GeoAddr=\"" + a + "\"/>\n" +  // the last one counts
        sekil_el("Çember", "11", daire_a) + sekil_el("LwPolyline", "12", bozuk_a) +
        sekil_el("LwPolyline", "13", kisa_a) + sekil_el("Circle", "14", 99999999) +
        "<LwPolyline Handle=\"15\" GeoAddr=\"99999999999999999999999\"/>" +
        sekil_el("Circle", "7", daire_a);  // a later entry wins, the first place stays
    LxdsPaket p(yaz("a.lxds", paket(g, liste)));
    std::vector<std::string> sira;
    for (const auto& [h, k] : p.sekiller()) sira.push_back(h);
    EXPECT_EQ(sira, (std::vector<std::string>{"7", "007", "5", "6", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(p.sekiller()[0].second.sinif, "Circle");
    EXPECT_EQ(p.sekiller()[3].second.adres, kare_a);
    EXPECT_EQ(p.sekiller()[8].second.adres, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(p.blok_var(""));

    EXPECT_EQ(p.sekil("7")->noktalar.size(), 24u);
    EXPECT_EQ(p.sekil("007")->noktalar.size(), 4u);
    for (const char* yok : {"8", "9", "10", "70"}) EXPECT_FALSE(p.sekil(yok)) << yok;
    EXPECT_TRUE(p.yok_sayilan().empty());
    for (const char* h : {"5", "11", "12", "14", "15", "5"}) EXPECT_FALSE(p.sekil(h)) << h;
    EXPECT_EQ(p.yok_sayilan(), (Tur_sayimi{{"Spline", 2}, {"Çember", 1}, {"LwPolyline", 2}, {"Circle", 1}}));
    // A record cut short of the vertices its count names refuses the package.
    EXPECT_THROW(p.sekil("13"), DegerHatasi);
}

TEST_F(LxdsTest, Eklemeler) {
    Geometri g;
    const auto cizgi_a = g.kayit("LwPolyline", poly_verisi({{2, 1}, {3, 1}}, false));
    const auto kapali_a = g.kayit("LwPolyline", kare(1, 1, 1, 1));
    const auto spline_a = g.kayit("Spline", kare(0, 0, 1, 1));
    std::string b = blok("B", duz("1") + duz("2"), 1, 1) + blok("S", "<Shape Class=\"Spline\" Handle=\"3\"/>");
    // L0 .. L9: each holds a line and an insert of the next.
    for (int k = 0; k < 10; ++k) b += blok("L" + std::to_string(k), duz("1") + ekleme("L" + std::to_string(k + 1)));
    LxdsPaket p(yaz("a.lxds", paket(g, sekil_el("LwPolyline", "1", cizgi_a) + sekil_el("LwPolyline", "2", kapali_a) +
                                           sekil_el("Spline", "3", spline_a),
                                       b)));
    pugi::xml_document d;
    const auto ac = [&](const std::string& xml) { return p.ogeler(el(d, xml)); };

    Cizgi_listesi c = ac(ekleme("B", 10, 5, "1.5707963267948966", "2", "1"));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(yakin(c[0].noktalar[0], {10, 7}, 1e-12));
    EXPECT_FALSE(c[0].kapali);
    EXPECT_TRUE(c[1].kapali);
    // A mirrored insert: x mirrored about the base point, flag unchanged.
    c = ac(ekleme("B", 0, 0, "", "-1"));
    EXPECT_EQ(c[0].noktalar, (Nokta_listesi{{-1, 0}, {-2, 0}}));
    EXPECT_TRUE(c[1].kapali);
    // An element named Insert is an insert; a Shape with an empty Class is plain.
    EXPECT_EQ(ac("<Insert><BlockName>B</BlockName></Insert>").size(), 2u);
    EXPECT_EQ(ac("<Shape Class=\"\" Handle=\"1\"/>").size(), 1u);
    EXPECT_TRUE(ac("<Shape Class=\"Insert\"><BlockName>yok</BlockName></Shape>").empty());
    // Numbers: an empty Rotation is 0; text that is no number fails even
    // before the block is looked up, and so does an empty X.
    EXPECT_EQ(ac("<Shape Class=\"Insert\"><BlockName>B</BlockName><Rotation/></Shape>").size(), 2u);
    EXPECT_THROW(ac("<Shape Class=\"Insert\"><BlockName>yok</BlockName><Rotation>abc</Rotation></Shape>"), DegerHatasi);
    EXPECT_THROW(ac("<Shape Class=\"Insert\"><BlockName>B</BlockName><InsertPoint X=\"\"/></Shape>"), DegerHatasi);
    // Inserts are expanded at depths 0 to 8: nine lines out of ten levels.
    EXPECT_EQ(ac(ekleme("L0")).size(), 9u);
    // A Spline reached through an insert is counted each time.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ac(ekleme("S")).empty());
    EXPECT_EQ(sayim(p.yok_sayilan(), "Spline"), 3);
}

TEST_F(LxdsTest, KendiniEkleyenBlokVeYayilimSiniri) {
    Geometri g;
    const auto a = g.kayit("LwPolyline", kare(0, 0, 1, 1));
    const std::string sekil = sekil_el("LwPolyline", "1", a);
    for (const auto& [b, ilk] : std::vector<std::pair<std::string, std::string>>{
             {blok("S", duz("1") + ekleme("S")), "S"},
             {blok("A", ekleme("B")) + blok("B", duz("1") + ekleme("A")), "A"}}) {
        const std::string yol = yaz("d.lxds", paket(g, sekil, b, parca(" Name=\"p\"", ekleme(ilk))));
        try {
            parcalar(yol);
            FAIL();
        } catch (const DegerHatasi& h) {
            EXPECT_NE(std::string(h.what()).find("kendini ekliyor"), std::string::npos) << h.what();
        }
    }
    // Ten inserts a level through eight levels ask for 10^8 expansions.
    std::string b;
    const auto on = [](const std::string& ad) {
        std::string s;
        for (int i = 0; i < 10; ++i) s += "<Shape Class=\"Insert\"><BlockName>" + ad + "</BlockName></Shape>";
        return s;
    };
    for (int k = 0; k < 8; ++k) b += blok("F" + std::to_string(k), on("F" + std::to_string(k + 1)));
    const std::string yol = yaz("f.lxds", paket(g, sekil, b, parca("", ekleme("F0"))));
    try {
        parcalar(yol);
        FAIL();
    } catch (const DegerHatasi& h) {
        EXPECT_NE(std::string(h.what()).find("çok fazla"), std::string::npos) << h.what();
    }
}

// ------------------------------------------------------------- part types

TEST_F(LxdsTest, ParcaTurleri) {
    Geometri g;
    const auto kare_a = g.kayit("LwPolyline", kare(0, 0, 10, 10));
    const auto cizgi_a = g.kayit("LwPolyline", poly_verisi({{100, 0}, {150, 0}}, false));
    const auto daire_a = g.kayit("Circle", daire_verisi(0, 0, 1));
    const auto tek_a = g.kayit("LwPolyline", poly_verisi({{7, 7}}, false));
    const auto spline_a = g.kayit("Spline", kare(0, 0, 1, 1));
    const std::string uc = sekil_el("LwPolyline", "1", kare_a) + sekil_el("LwPolyline", "2", cizgi_a) +
                           sekil_el("Circle", "3", daire_a);
    const std::string tek = sekil_el("LwPolyline", "4", tek_a), spline = sekil_el("Spline", "5", spline_a);

    // Without part types: the whole drawing, in shape-list order, a
    // single-vertex polyline included.
    PaketParcalari r = parcalar(yaz("a.lxds", paket(g, uc + tek)));
    ASSERT_EQ(r.parcalar.size(), 1u);
    EXPECT_EQ(r.parcalar[0].ad, "çizim");
    EXPECT_EQ(r.parcalar[0].adet, 1);
    ASSERT_EQ(r.parcalar[0].ogeler.size(), 4u);
    EXPECT_EQ(r.parcalar[0].ogeler[2].noktalar.size(), 24u);
    EXPECT_EQ(r.parcalar[0].ogeler[3].noktalar, (Nokta_listesi{{7, 7}}));

    const std::string parcalar_ic =
        parca(" Name=\"boş\"", "<Insert Handle=\"1\"/>") +                 // no Shape child
        parca(" Name=\"Flanş\" Amount=\"4\"", duz("1")) +
        parca(" Name=\"tek\"", duz("4")) +                                 // fewer than 2 points
        parca(" Amount=\"2.9\"", duz("2")) + parca(" Amount=\"\"", ekleme("B", 5, 0)) +
        parca(" Name=\"s\"", "<Shape Class=\"Insert\"><BlockName>S</BlockName></Shape>");
    const std::string b = blok("B", duz("1") + duz("2")) + blok("S", duz("5") + duz("5") + duz("5"));
    r = parcalar(yaz("b.lxds", paket(g, uc + tek + spline, b, parcalar_ic)));
    ASSERT_EQ(r.parcalar.size(), 3u);
    EXPECT_EQ(r.parcalar[0].ad, "Flanş");
    EXPECT_EQ(r.parcalar[0].adet, 4);
    EXPECT_EQ(r.parcalar[1].ad, "parça2");
    EXPECT_EQ(r.parcalar[1].adet, 2);
    EXPECT_EQ(r.parcalar[2].ad, "parça3");
    EXPECT_EQ(r.parcalar[2].adet, 1);
    // On an English screen the names the program gives are English; a
    // name the package holds stays as written.
    dil::kur("en");
    const PaketParcalari en = parcalar(yaz("b_en.lxds", paket(g, uc + tek + spline, b, parcalar_ic)));
    const PaketParcalari en_cizim = parcalar(yaz("a_en.lxds", paket(g, uc + tek)));
    dil::detail::sifirla();
    ASSERT_EQ(en.parcalar.size(), 3u);
    EXPECT_EQ(en.parcalar[0].ad, "Flanş");
    EXPECT_EQ(en.parcalar[1].ad, "part2");
    EXPECT_EQ(en.parcalar[2].ad, "part3");
    ASSERT_EQ(en_cizim.parcalar.size(), 1u);
    EXPECT_EQ(en_cizim.parcalar[0].ad, "drawing");
    ASSERT_EQ(r.parcalar[2].ogeler.size(), 2u);
    EXPECT_EQ(r.parcalar[2].ogeler[1].noktalar[0], (Nokta{105, 0}));
    EXPECT_EQ(r.yok_sayilan, (Tur_sayimi{{"Spline", 3}}));

    // Part types that give nothing fall back to the whole drawing.
    r = parcalar(yaz("c.lxds", paket(g, uc, "", parca("", ekleme("yok")) + parca("", duz("4")))));
    ASSERT_EQ(r.parcalar.size(), 1u);
    EXPECT_EQ(r.parcalar[0].ad, "çizim");
    // Only an undecoded class: no part type, one count.
    r = parcalar(yaz("d.lxds", paket(g, spline)));
    EXPECT_TRUE(r.parcalar.empty());
    EXPECT_EQ(r.yok_sayilan, (Tur_sayimi{{"Spline", 1}}));
    // "Amount": cut toward zero; a count outside 1 … 100000, or text that is
    // no number, refuses the package naming the part type.
    for (auto [adet, beklenen] : std::vector<std::pair<std::string, long>>{{" 7 ", 7}, {"2.9", 2}, {"100000", 100000}}) {
        r = parcalar(yaz("e.lxds", paket(g, uc, "", parca(" Amount=\"" + adet + "\"", duz("1")))));
        EXPECT_EQ(r.parcalar.at(0).adet, beklenen) << adet;
    }
    for (const char* adet : {"abc", "nan", "1e300"})
        EXPECT_THROW(parcalar(yaz("f.lxds", paket(g, uc, "", parca(std::string(" Amount=\"") + adet + "\"", duz("1"))))),
                     DegerHatasi)
            << adet;
    for (const char* adet : {"0", "-5", "0.5", "100001"}) {
        try {
            parcalar(yaz("f.lxds", paket(g, uc, "", parca(std::string(" Name=\"Flanş\" Amount=\"") + adet + "\"", duz("1")))));
            ADD_FAILURE() << adet;
        } catch (const DegerHatasi& h) {
            EXPECT_EQ(std::string(h.what()), "Paketteki 'Flanş' parça türünün adedi (" + std::string(adet) +
                                                 ") kabul edilmedi: adet 1 ile 100000 arasında bir tam sayı olmalı; paket okunamadı.");
        }
    }
}

// ---------------------------------------------------------------- drawing

TEST_F(LxdsTest, PaketCizimi) {
    Geometri g;
    const auto a = g.kayit("LwPolyline", poly_verisi({{30, 5}, {130, 25}}, false));
    const auto b = g.kayit("LwPolyline", poly_verisi({{-10, -3}, {40, 7}}, false));
    const auto c = g.kayit("LwPolyline", kare(0, 0, 1, 1));
    const auto s = g.kayit("Spline", kare(0, 0, 1, 1));
    const std::string yol =
        yaz("p.lxds", paket(g,
                            sekil_el("LwPolyline", "1", a) + sekil_el("LwPolyline", "2", b) +
                                sekil_el("LwPolyline", "3", c) + sekil_el("Spline", "4", s),
                            "", parca(" Name=\"A\" Amount=\"5\"", duz("1")) + parca("", duz("2")) + parca("", duz("3")) +
                                    parca("", "<Shape Class=\"Spline\" Handle=\"4\"/>")));
    const Cizim hepsi = cizim(yol);
    EXPECT_EQ(hepsi.yol, yol);
    EXPECT_EQ(hepsi.doc, nullptr);
    EXPECT_EQ(hepsi.birim, 1.0);
    EXPECT_EQ(hepsi.yok_sayilan, (Tur_sayimi{{"Spline", 1}}));
    ASSERT_EQ(hepsi.ogeler.size(), 3u);
    EXPECT_EQ(hepsi.ogeler[0]->pts, (Nokta_listesi{{0, 0}, {100, 20}}));
    EXPECT_EQ(hepsi.ogeler[1]->pts, (Nokta_listesi{{120, 0}, {170, 10}}));
    EXPECT_EQ(hepsi.ogeler[2]->pts[0], (Nokta{190, 0}));
    for (const OgeRef& o : hepsi.ogeler) {
        EXPECT_EQ(o->katman, "0");
        EXPECT_TRUE(o->sentetik);
        EXPECT_EQ(o->varlik, nullptr);
    }
    EXPECT_TRUE(hepsi.ogeler[2]->kapali);
    EXPECT_DOUBLE_EQ(hepsi.ogeler[2]->uzunluk, 4.0);

    struct Secim {
        long no;
        const char* sonek;
        Nokta ilk;
    };
    for (const Secim& d : {Secim{1, "#2", {0, 0}}, Secim{0, "#1", {0, 0}}, Secim{-1, "#0", {0, 0}}}) {
        const Cizim bir = cizim(yol, d.no);
        EXPECT_EQ(bir.yol, yol + d.sonek);
        ASSERT_FALSE(bir.ogeler.empty());
        EXPECT_EQ(bir.ogeler[0]->pts[0], d.ilk);
    }
    EXPECT_EQ(cizim(yol, 1).ogeler[0]->pts[1], (Nokta{50, 10}));
    for (long no : {3L, -4L, std::numeric_limits<long>::max(), std::numeric_limits<long>::min()})
        EXPECT_THROW(cizim(yol, no), AnahtarHatasi) << no;

    // A whole drawing whose one polyline has no point has no box.
    Geometri bos;
    const auto e = bos.kayit("LwPolyline", poly_verisi({}, false));
    EXPECT_THROW(cizim(yaz("bos.lxds", paket(bos, sekil_el("LwPolyline", "1", e)))), DegerHatasi);
}

TEST_F(LxdsTest, VarlikSayisi) {
    Geometri g;
    std::string liste;
    for (int i = 0; i < 5; ++i) liste += sekil_el(i % 2 ? "Spline" : "LwPolyline", std::to_string(i), 123456);
    EXPECT_EQ(varlik_sayisi(yaz("a.lxds", paket(g, liste + "<Bozuk \xff\xfe/>"))), 5);
    EXPECT_EQ(varlik_sayisi((klasor.yol() / "yok.lxds").string()), 0);
    EXPECT_EQ(varlik_sayisi(klasor.yaz("z.lxds", "zip değil")), 0);
    EXPECT_EQ(varlik_sayisi(yaz("b.lxds", {{"Geometry2D/data.bin", "x"}})), 0);
    EXPECT_EQ(varlik_sayisi(klasor.yol().string()), 0);
}

// ----------------------------------------------------------- hostile input

TEST_F(LxdsTest, BozukPaketler) {
    Geometri g;
    const auto a = g.kayit("LwPolyline", kare(0, 0, 1, 1));
    const std::string sekil = sekil_el("LwPolyline", "1", a);
    const std::string dis_varlik =
        "<?xml version=\"1.0\"?><!DOCTYPE Blocks [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Blocks>&e;</Blocks>";

    const auto hata_turu = [&](const std::string& yol) -> std::string {
        try {
            parcalar(yol);
            return "";
        } catch (const ZipBozukHatasi&) {
            return "bozuk";
        } catch (const ZipUyeYokHatasi&) {
            return "uye-yok";
        } catch (const XmlHatasi&) {
            return "xml";
        } catch (const DosyaHatasi&) {
            return "dosya";
        }
    };
    EXPECT_EQ(hata_turu(klasor.yaz("z.lxds", "PK\x03\x04 gibi ama değil")), "bozuk");
    EXPECT_EQ(hata_turu((klasor.yol() / "yok.lxds").string()), "dosya");
    EXPECT_EQ(hata_turu(klasor.yol().string()), "dosya");
    const std::string fifo = (klasor.yol() / "fifo.lxds").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(hata_turu(fifo), "dosya");
    EXPECT_EQ(hata_turu(yaz("a.lxds", {{"Shapes2D/content.xml", sekil_listesi(sekil)}})), "uye-yok");
    EXPECT_EQ(hata_turu(yaz("b.lxds", {{"Geometry2D/data.bin", g.veri}})), "uye-yok");
    Uyeler u = paket(g, sekil);
    u.push_back({"Blocks/content.xml", "<Blocks><Block Name=\"x\"></Blocks>"});
    EXPECT_EQ(hata_turu(yaz("c.lxds", u)), "xml");
    u.back().second = dis_varlik;  // external entities are never loaded
    EXPECT_EQ(hata_turu(yaz("d.lxds", u)), "");
    u = paket(g, sekil);
    u.push_back({"Nest2D/Parts/content.xml", "<NestParts><NestPart>"});
    EXPECT_EQ(hata_turu(yaz("e.lxds", u)), "xml");
    // Tiny elements past the tag cap, well inside the size cap.
    std::string cok = "<NestParts>";
    for (std::size_t i = 0; i < PAKET_XML_ETIKET_AZAMI; ++i) cok += "<a/>";
    u.back().second = cok + "</NestParts>";
    EXPECT_EQ(hata_turu(yaz("e.lxds", u)), "xml");

    // A damaged record is skipped and counted, and the drawing carries the
    // counts for the drawing check to show.
    Geometri h;
    const auto daire_kesik = h.kayit("Circle", daire_verisi(0, 0, 1).substr(0, 20));
    const auto kisa = h.kayit("LwPolyline", kare(0, 0, 1, 1).substr(0, 12));
    const Cizim c = cizim(yaz("f.lxds", paket(h, sekil_el("Circle", "3", daire_kesik) + sekil_el("LwPolyline", "5", kisa))));
    EXPECT_TRUE(c.ogeler.empty());
    EXPECT_EQ(c.yok_sayilan, (Tur_sayimi{{"Circle", 1}, {"LwPolyline", 1}}));
    // A polyline whose count runs past its vertices (a record cut short, a
    // count too high) would
    // take a part type's outline away: the package is refused, naming both
    // numbers.
    Geometri k;
    const auto kesik = k.kayit("LwPolyline", kare(0, 0, 1, 1).substr(0, 50));
    const auto tasan = k.kayit("LwPolyline", poly_verisi({{0, 0}, {1, 1}}, false, 1000000));
    const std::pair<std::uint64_t, std::string> durumlar[] = {{kesik, "(4) kayıttaki 1 köşeden fazla"},
                                                              {tasan, "(1000000) kayıttaki 2 köşeden fazla"}};
    for (const auto& [adres, metin] : durumlar) {
        try {
            parcalar(yaz("g.lxds", paket(k, sekil_el("LwPolyline", "1", adres))));
            ADD_FAILURE() << metin;
        } catch (const DegerHatasi& e) {
            EXPECT_NE(std::string(e.what()).find(metin), std::string::npos) << e.what();
        }
    }
}

TEST_F(LxdsTest, KarisikBaytlar) {
    // Random damage to the geometry and the shape list never gets past a
    // clear error: every outcome is a result or a Hata.
    Geometri g;
    std::string liste;
    liste += sekil_el("LwPolyline", "1", g.kayit("LwPolyline", poly_verisi({{0, 0, 0.5}, {10, 0}, {10, 10, -2}}, true)));
    liste += sekil_el("Circle", "2", g.kayit("Circle", daire_verisi(1, 2, 3)));
    liste += sekil_el("LwPolyline", "3", g.kayit("LwPolyline", kare(5, 5, 2, 2)));
    // Undamaged: the three shapes.
    const Cizim saglam = cizim(yaz("s.lxds", {{"Geometry2D/data.bin", g.veri},
                                               {"Shapes2D/content.xml", sekil_listesi(liste)}}));
    ASSERT_EQ(saglam.ogeler.size(), 3u);
    std::mt19937 rng(7);
    int okunan = 0, hatali = 0;
    for (int tur = 0; tur < 150; ++tur) {
        SCOPED_TRACE(tur);
        Geometri bozuk = g;
        std::string bozuk_liste = sekil_listesi(liste);
        std::string& hedef = tur % 3 == 2 ? bozuk_liste : bozuk.veri;
        for (int i = 0; i < 4; ++i) hedef[rng() % hedef.size()] = static_cast<char>(rng());
        if (tur % 5 == 0) hedef.resize(rng() % hedef.size());
        const std::string yol = yaz("k.lxds", {{"Geometry2D/data.bin", bozuk.veri}, {"Shapes2D/content.xml", bozuk_liste}});
        try {
            const Cizim c = cizim(yol);
            ++okunan;
            // What comes through is bounded: no more items than shapes, and
            // an untouched package reads as the sound one.
            EXPECT_LE(c.ogeler.size(), saglam.ogeler.size());
            for (const OgeRef& o : c.ogeler) EXPECT_LE(o->pts.size(), 1u + 720u * (bozuk.veri.size() / 32));
            if (bozuk.veri == g.veri && bozuk_liste == sekil_listesi(liste)) {
                ASSERT_EQ(c.ogeler.size(), saglam.ogeler.size());
                for (std::size_t i = 0; i < c.ogeler.size(); ++i) EXPECT_EQ(c.ogeler[i]->pts, saglam.ogeler[i]->pts);
            }
        } catch (const Hata& h) {
            ++hatali;
            EXPECT_FALSE(std::string(h.what()).empty());
        }
    }
    // The reader reads past damage where it can: most damaged packages
    // still give a drawing.
    EXPECT_GT(okunan, hatali);
}

TEST_F(LxdsTest, BuyukUye) {
    // A member that unpacks past the cap, by its stored size (the stored
    // size that lies is tested with the reader, in core).
    Geometri g;
    Uyeler u = paket(g, "");
    u[1].second.assign(LXDS_XML_AZAMI + 1, ' ');
    EXPECT_THROW(parcalar(yaz("a.lxds", u)), ZipHatasi);
}

// ------------------------------------------------------ the drawing reader

TEST_F(LxdsTest, CizimOkuUzerinden) {
    lxds_okuyucuyu_kaydet();
    Geometri g;
    const auto a = g.kayit("LwPolyline", kare(0, 0, 10, 10));
    const auto b = g.kayit("Circle", daire_verisi(50, 50, 5));
    const auto c = g.kayit("LwPolyline", poly_verisi({{0, 0, 1}, {10, 0}}, false));
    // A folder whose name holds "#" and a number is an ordinary folder.
    const std::string yol = yaz("Jobs#3/iş.lxds",
                                paket(g, sekil_el("LwPolyline", "1", a) + sekil_el("Circle", "2", b) +
                                             sekil_el("LwPolyline", "3", c),
                                      "", parca("", duz("1")) + parca("", "<Shape Class=\"Circle\" Handle=\"2\"/>") +
                                              parca("", duz("3"))));
    const Cizim ikinci = cizim_oku(yol + "#2");
    EXPECT_EQ(ikinci.yol, yol + "#2");
    ASSERT_EQ(ikinci.ogeler.size(), 1u);
    EXPECT_EQ(ikinci.ogeler[0]->pts.size(), 62u);  // floor(10 pi / 0.5)
    EXPECT_TRUE(yakin(ikinci.ogeler[0]->pts[0], {10, 5}, 0.02));
    EXPECT_EQ(cizim_oku(ikinci.yol).ogeler[0]->pts, ikinci.ogeler[0]->pts);  // its path reads back the same
    EXPECT_EQ(cizim_oku(yol).ogeler.size(), 3u);
    EXPECT_EQ(cizim_oku(yol + "#").ogeler.size(), 3u);
    EXPECT_THROW(cizim_oku(yol + "#4"), AnahtarHatasi);
    // A DXF in a folder named like a package with a part number.
    const std::string dxf = klasor.yaz("x.lxds#3/p.dxf", fikstur::dxf_metni({fikstur::cizgi(0, 0, 1, 0)}));
    EXPECT_EQ(cizim_oku(dxf).ogeler.size(), 1u);
    paket_okuyucu_ata(nullptr);
}

}  // namespace
}  // namespace velmorak
