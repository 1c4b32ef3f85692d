// The controller package of a sheet: record bytes, handles of a worked sheet,
// the member list of both layouts with their MD5 checks, the read-back by the
// package importer (same contours) and by our own summary, hostile names,
// damaged packages and refused layer speeds.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <pugixml.hpp>

#include <zip.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>

#include "cam/kesim_plani.h"
#include "cam/lazer_yolu_denetimi.h"
#include "cam/makine_ciktisi.h"
#include "cam/parametre.h"
#include "core/errors.h"
#include "core/zip.h"
#include "import/lxds_oku.h"
#include "import/nrp2_oku.h"
#include "quote/yerlesim_plani.h"
#include "ortak/gecici_klasor.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

// Builds controller packages in memory from a small job with two part types and reads them back in
// several ways: as a plain zip, through the package importers and price tool, and through
// oku_ozet. Readers that need a path get the bytes through dosyaya, while oku_ozet takes them
// directly. Sheets name part types by index, so the order in which the fixture adds them matters.
// Several tests take levha_sekilleri on the same job and sheet as the expected result, which ties
// its order to the order of the shapes in the package. The record tests call the byte and XML
// helpers alone, without a job.
Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
// Clockwise, as a hole of a checked part runs.
Nokta_listesi delik(double x0, double y0, double x1, double y1) {
    // The same four corners as dikdortgen, but going up the left side first. Neither list repeats
    // its start point, so a rectangle is four vertices and the closing edge is implied.
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Gives upper-case digits, as the package's own MD5 text has them, so the two compare directly.
std::string md5_hex(std::string_view v) {
    unsigned char d[16];
    unsigned n = 0;
    EVP_Digest(v.data(), v.size(), d, &n, EVP_md5(), nullptr);
    char b[33];
    // Each pass writes two digits and a terminator that the next pass overwrites; the last
    // terminator lands at index 32, hence the 33 bytes.
    for (int i = 0; i < 16; ++i) std::snprintf(b + 2 * i, 3, "%02X", d[i]);
    return b;
}

// The stream is closed within its own statement, so the returned path can go straight into a
// reader.
std::string dosyaya(const fs::path& p, const std::string& bayt) {
    std::ofstream(p, std::ios::binary) << bayt;
    return p.string();
}

// GoogleTest builds a new fixture object for each test, so a test may change is_ without affecting
// the others.
struct PaketFiksturu : ::testing::Test {
    test::GeciciKlasor klasor;
    Is is_;

    void SetUp() override {
        const fs::path k = klasor.yol();
        // Binds the parameter library's folder to this test's own one, so the tests do not depend
        // on a library stored elsewhere. The path is captured by value because k ends with this
        // function.
        Kutuphane::program_klasoru_bagla([k] { return k; });
        is_.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}};
        // Type 0 has one hole and type 1 has none, so the two types together make three contours.
        is_.parca_ekle({geometriden_parca("FLANŞ", "", dikdortgen(0, 0, 100, 60), {delik(20, 20, 40, 40)}),
                        geometriden_parca("TIRNAK", "", dikdortgen(0, 0, 40, 30), {})});
    }
    // The provider is static and outlives the fixture, so it has to be unbound before the next
    // test.
    void TearDown() override { Kutuphane::program_klasoru_bagla(nullptr); }

    // Two copies of the holed part and a remnant line.
    Levha ornek() const {
        // The copies span x 50 to 150 and 300 to 400, well clear of the line at 900. The sheet
        // gives five shapes: a hole and an outline per copy, plus the line.
        Levha l(0, 3000, 1500);
        l.parcalar = {{0, 0, false, 50, 50}, {0, 0, false, 300, 50}};
        l.artik_x = 900.0;
        return l;
    }
};

TEST(PaketKayitlari, BaytlarTablodakiGibi) {
    // Four bytes of head plus the text, filled up to a multiple of 8: 4 + 14 = 18 becomes 24, 4 +
    // 10 = 14 becomes 16, and 4 + 4 = 8 stays.
    EXPECT_EQ(_ad("TGksLwPolyline").size(), 24u);
    EXPECT_EQ(_ad("LwPolyline").size(), 16u);
    EXPECT_EQ(_ad("Abcd").size(), 8u);
    EXPECT_EQ(_ad("TGksLwPolyline").substr(0, 4), std::string("S\0\x0e\0", 4));
    EXPECT_THROW(_ad("ç"), DegerHatasi);

    // A geometry record is 100 bytes plus 32 per vertex: 4 vertices give 228, 2 give 164 and none
    // gives 100.
    const std::string kare = poly_geometri(dikdortgen(0, 0, 10, 10), true);
    ASSERT_EQ(kare.size(), 228u);
    // The low byte of the record's own length. The cast is needed because 228 does not fit a
    // signed char.
    EXPECT_EQ(static_cast<unsigned char>(kare[8]), 228);
    EXPECT_EQ(static_cast<unsigned char>(kare[48]), 184);
    // Byte 80 is the flag for a closed outline and byte 84 starts the vertex count.
    EXPECT_EQ(kare[80], 1);
    EXPECT_EQ(kare[84], 4);
    // The length is given explicitly because the expected text starts with zero bytes, where a
    // plain literal would end.
    EXPECT_EQ(kare.substr(216), std::string("\0\0\0\0\xC0\xC0\xC0\xC0\xD0\xD0\xD0\xD0", 12));
    EXPECT_EQ(poly_geometri({{0, 0}, {1, 1}}, false).size(), 164u);
    EXPECT_EQ(poly_geometri({}, false).size(), 100u);
    // A coordinate that is not a number is refused instead of being written into the record.
    EXPECT_THROW(poly_geometri({{0, NAN}}, false), DegerHatasi);

    const std::string parca = poly_sekil(1001, 1), plaka = poly_sekil(1001, 1, true, giris_param(1, 0, 0.78, 3));
    ASSERT_EQ(parca.size(), 356u);
    // The handle is stored with its low byte first: 1001 is 3 × 256 + 233, so E9 comes before 03.
    EXPECT_EQ(parca.substr(72, 4), std::string("\xE9\x03\0\0", 4));
    EXPECT_EQ(parca.substr(240, 8), std::string("\x18\x2D\x44\x54\xFB\x21\xF9\x3F", 8));
    EXPECT_EQ(parca.substr(256, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    EXPECT_EQ(parca.substr(264, 8), std::string("\0\0\0\0\0\0\xE0\x3F", 8));
    // Adds up the positions that differ instead of counting them, so a single difference at byte
    // 312 gives 312.
    int fark = 0;
    for (std::size_t i = 0; i < 356; ++i) fark += parca[i] != plaka[i] ? static_cast<int>(i) : 0;
    EXPECT_EQ(fark, 312);  // the plate ignores its lead-in and differs at 312 only
    // The fraction is cut off, not rounded: 2.9 is stored as 2.
    EXPECT_EQ(poly_sekil(1, 2.9).substr(112, 4), std::string("\2\0\0\0", 4));
    // A handle too large for its field is refused instead of being cut down, and so is a lead-in
    // record of the wrong length.
    EXPECT_THROW(poly_sekil(1LL << 40, 1), DegerHatasi);
    EXPECT_THROW(poly_sekil(1, 1, false, std::string(59, 'x')), DegerHatasi);

    // Even without records the file has a head of 4096 bytes, and bytes 4 to 7 hold that size, low
    // byte first.
    const VeriDosyasi bos = _veri_dosyasi({});
    EXPECT_EQ(bos.bayt.size(), 4096u);
    EXPECT_EQ(bos.bayt.substr(0, 12), std::string("BCMP\0\x10\0\0\1\0\0\0", 12));
    const VeriDosyasi iki = _veri_dosyasi({poly_sekil(1, 1), poly_sekil(2, 1)});
    // Records start on multiples of 8. The first 356 bytes take up 360, so the second record
    // starts at 4096 + 360 = 4456 and the file ends at 4816.
    EXPECT_EQ(iki.adresler, (std::vector<std::uint64_t>{4096, 4456}));
    EXPECT_EQ(iki.bayt.size(), 4816u);
    const VeriDosyasi geo = _veri_dosyasi({poly_geometri(dikdortgen(0, 0, 1, 1), true), poly_geometri({{0, 0}, {1, 0}}, false)});
    // The same filling for geometry: 228 takes up 232, so the second record is at 4328, and its
    // 164 bytes take up 168, which ends the file at 4496.
    EXPECT_EQ(geo.adresler, (std::vector<std::uint64_t>{4096, 4328}));
    EXPECT_EQ(geo.bayt.size(), 4496u);

    // Nine significant digits without trailing zeros, and an exponent for very large or small
    // values. 999999999.5 rounds up to ten digits and so turns into 1e+09; the sign of a negative
    // zero is kept.
    const std::pair<double, const char*> sayilar[] = {{0, "0"},       {3000.0, "3000"}, {0.1, "0.1"},
                                                       {1.0 / 3, "0.333333333"}, {0.00001, "1e-05"},
                                                       {1234567890, "1.23456789e+09"}, {999999999.5, "1e+09"},
                                                       {-3.25, "-3.25"}, {-0.0, "-0"}};
    for (const auto& [v, t] : sayilar) EXPECT_EQ(_s(v), t);
    EXPECT_EQ(_nokta(0, 0), "<Point/>");
    EXPECT_EQ(_nokta(10, 0), "<Point X=\"10\"/>");
    // A coordinate no larger than 0.000000001 counts as zero, and a zero coordinate is left out of
    // the element.
    EXPECT_EQ(_nokta(0.0000000005, 2.5), "<Point Y=\"2.5\"/>");
    EXPECT_EQ(_nokta(0.000000001, 0.000000001), "<Point/>");
    EXPECT_EQ(_nokta(-3.25, 1200), "<Point X=\"-3.25\" Y=\"1200\"/>");

    const std::string g1 = _guid(), g2 = _guid();
    EXPECT_NE(g1, g2);
    // Upper-case digits in braces; the 4 at the head of the third group and the 8, 9, A or B at
    // the head of the fourth mark a random UUID.
    EXPECT_TRUE(std::regex_match(g1, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})")));
}

TEST(PaketKayitlari, XmlDegerleri) {
    // Double quotes are the default, single quotes are used when the value contains a double one,
    // and only a value with both needs the entity.
    EXPECT_EQ(xml_oz_tirnak("a&b"), "\"a&amp;b\"");
    EXPECT_EQ(xml_oz_tirnak("a\"b"), "'a\"b'");
    EXPECT_EQ(xml_oz_tirnak("a\"b'c"), "\"a&quot;b'c\"");
    // A parser turns a raw tab or line break inside an attribute into a space, so both are written
    // as character references.
    EXPECT_EQ(xml_oz_tirnak("a\tb<\n"), "\"a&#9;b&lt;&#10;\"");
    // The literal is split because the b would otherwise be read as another digit of the escape
    // before it, and the length of 6 keeps the zero byte. All three control characters are
    // dropped, as XML 1.0 cannot carry them.
    EXPECT_EQ(xml_oz_tirnak(std::string("a\x01\x1f" "b\0c", 6)), "\"abc\"");
    EXPECT_EQ(xml_oge_metni("x & <y>\x02"), "x &amp; &lt;y&gt;");
    EXPECT_EQ(_bloklar_xml({}), std::string(_XML_BAS) + "<Blocks Handle=\"4\"/>\n");
    const std::string b = _bloklar_xml({{7, 8, "{G}", 3, {1, 2, 3}, ""}});
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 11);
    EXPECT_NE(b.find("<Block Handle=\"7\" Name=\"{G}\" OutlineID=\"3\">"), std::string::npos);
}

// Handles come from one running counter over all kinds of objects, so one object more or less
// shifts the numbers that follow it.
TEST_F(PaketFiksturu, TutamaklarVeUyeListesi) {
    const PaketSonucu p = paket_olustur(is_, ornek());
    EXPECT_EQ(p.sekil_sayisi, 5);
    const std::string yol = dosyaya(klasor.yol() / "a.lxds", p.bayt);
    ZipArsiv z(yol);
    const std::vector<std::string> beklenen{
        "info.xml", "content.xml", "Nest2D/Results/", "Nest2D/Results/content.xml", "Nest2D/Results/1/",
        "Nest2D/Results/1/content.xml", "Shapes2D/", "Shapes2D/data.bin", "Shapes2D/content.xml", "TextStyles/",
        "TextStyles/content.xml", "Blocks/", "Blocks/content.xml", "Technical/", "Technical/content.xml", "Layers/",
        "Layers/content.xml", "Nest2D/Parts/", "Nest2D/Parts/content.xml", "Nest2D/Plates/",
        "Nest2D/Plates/content.xml", "Nest2D/", "Nest2D/content.xml", "Viewports/", "Viewports/content.xml",
        "Geometry2D/", "Geometry2D/data.bin", "Geometry2D/content.xml"};
    // Compares the order as well as the names; folders are entries of their own, with a slash at
    // the end.
    EXPECT_EQ(z.adlar(), beklenen);

    const std::string sekiller = z.oku("Shapes2D/content.xml", 1 << 20);
    std::vector<std::string> tutamaklar;
    const std::regex r("Handle=\"(\\d+)\"");
    for (auto it = std::sregex_iterator(sekiller.begin(), sekiller.end(), r); it != std::sregex_iterator(); ++it)
        tutamaklar.push_back((*it)[1]);
    // Nine shapes: two contours of the one part type in use, the plate twice, and the sheet's
    // five. Type 1 has no copy here and so adds none. The gaps are handles of other objects, such
    // as part type 1001, plate 1007 and copies 1011 and 1014.
    EXPECT_EQ(tutamaklar, (std::vector<std::string>{"1002", "1003", "1008", "1009", "1010", "1012", "1013", "1015", "1016"}));
    EXPECT_NE(sekiller.find("<MD5>" + md5_hex(z.oku("Shapes2D/data.bin", 1 << 20)) + "</MD5>"), std::string::npos);
    EXPECT_NE(z.oku("Geometry2D/content.xml", 1 << 20).find(md5_hex(z.oku("Geometry2D/data.bin", 1 << 20))),
              std::string::npos);
    EXPECT_NE(z.oku("content.xml", 1 << 20).find("HandleSeed=\"1031\""), std::string::npos);
    const std::string sonuc = z.oku("Nest2D/Results/1/content.xml", 1 << 20);
    EXPECT_NE(sonuc.find("<NestResult Handle=\"1021\" Name=\"Sonuc1\""), std::string::npos);
    // The name is put together from the material, the thickness with two decimals and a comma, and
    // the gas with a capital letter.
    EXPECT_NE(sonuc.find("MaterialName=\"DKP-2,00-Oksijen\""), std::string::npos);
    EXPECT_NE(sonuc.find("<ExtMax X=\"3000\" Y=\"1500\"/>"), std::string::npos);
    const std::size_t i1 = sonuc.find("Handle=\"1011\" ChannelPort=\"1\" NestPart=\"1001\"");
    const std::size_t i2 = sonuc.find("Handle=\"1014\" ChannelPort=\"1\" NestPart=\"1001\"");
    const std::size_t i3 = sonuc.find("<Shape Class=\"LwPolyline\" Handle=\"1016\"/>");
    const std::size_t i4 = sonuc.find("Handle=\"1009\" NestPlate=\"1007\"");
    // The copies come first, then the free line, then the plate. npos is the largest value of its
    // type, so a missing earlier text breaks the chain by itself and only the last position needs
    // its own test.
    EXPECT_TRUE(i1 < i2 && i2 < i3 && i3 < i4 && i4 != std::string::npos);
    const std::string bloklar = z.oku("Blocks/content.xml", 1 << 20);
    EXPECT_NE(bloklar.find("<Block Handle=\"1005\""), std::string::npos);
    EXPECT_NE(bloklar.find("<Shapes Handle=\"1006\">"), std::string::npos);
    EXPECT_NE(bloklar.find("OutlineID=\"1012\" Flags=\"512\">"), std::string::npos);
    EXPECT_NE(bloklar.find("<Block Handle=\"1019\""), std::string::npos);
    const std::string plakalar = z.oku("Nest2D/Plates/content.xml", 1 << 20);
    // Zero coordinates are left out, so the corner at the origin is an empty Point.
    EXPECT_NE(plakalar.find("\t\t\t<Point/>\n\t\t\t<Point X=\"3000\"/>\n\t\t\t<Point X=\"3000\" Y=\"1500\"/>\n\t\t\t<Point Y=\"1500\"/>\n"),
              std::string::npos);
    // Every XML member is well-formed and without carriage returns.
    for (const std::string& ad : z.adlar()) {
        if (!ad.ends_with(".xml")) continue;
        const std::string m = z.oku(ad, 1 << 20);
        EXPECT_TRUE(m.starts_with(_XML_BAS)) << ad;
        EXPECT_EQ(m.find('\r'), std::string::npos) << ad;
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(m.c_str())) << ad;
    }
}

// The result layout has the 28 members of the drawing layout plus 12 "sign" members, 40 in all.
TEST_F(PaketFiksturu, Nrp2ImzaUyeleri) {
    const PaketSonucu p = paket_olustur(is_, ornek(), nullptr, true, "nrp2", "S");
    ZipArsiv z(dosyaya(klasor.yol() / "a.nrp2", p.bayt));
    const std::vector<std::string> adlar = z.adlar();
    EXPECT_EQ(adlar.size(), 40u);
    int imza = 0;
    for (std::size_t i = 0; i < adlar.size(); ++i) {
        if (!adlar[i].ends_with("sign")) continue;
        ++imza;
        ASSERT_GT(i, 0u);
        const std::string onceki = adlar[i - 1];
        // Cutting the 11 characters of "content.xml" off the preceding name leaves its folder, so
        // a sign member has to stand right after the content.xml of the same folder.
        EXPECT_EQ(onceki.substr(0, onceki.size() - 11) + "sign", adlar[i]);
        std::string ham = z.oku(adlar[i], 64);
        std::string hex;
        for (unsigned char c : ham) {
            char b[3];
            std::snprintf(b, 3, "%02X", c);
            hex += b;
        }
        // The sign member holds the bare 16 bytes of the digest, so they are turned into hex text
        // before the comparison.
        EXPECT_EQ(hex, md5_hex(z.oku(onceki, 1 << 20)));
    }
    EXPECT_EQ(imza, 12);
    EXPECT_NE(z.oku("content.xml", 1 << 20).find("Version=\"537207297\""), std::string::npos);
    // An upper-case variant is the drawing layout.
    ZipArsiv z2(dosyaya(klasor.yol() / "b.lxds", paket_olustur(is_, ornek(), nullptr, true, "NRP2").bayt));
    EXPECT_EQ(z2.adlar().size(), 28u);
}

// The package importer reads every shape and part type back as written.
// The program's own result file in its own price tool: material, thickness
// and gas, the result with its parts, the plan's cut length and pierces, and
// the layout plan with every copy as its box where the copy stands.
// A layout whose copies overlap (exported after "Evet" to the overlap
// question) is read back by the program's own reader: its use is the whole
// plate at most.
TEST_F(PaketFiksturu, UstUsteKopyalarlaPaketGeriOkunur) {
    Levha l = ornek();
    l.genislik = 400;
    l.yukseklik = 200;
    l.artik_x.reset();
    l.parcalar.resize(1);
    // The use of a single copy in percent, from which the number of copies needed to pass 100
    // follows. If one copy used 7 percent, 150 / 7 rounds up to 22 and one more makes 23 copies,
    // 161 percent.
    const double tek = is_.levha_kullanimi(l);
    l.parcalar.resize(static_cast<std::size_t>(std::ceil(150.0 / tek)) + 1, l.parcalar.front());
    ASSERT_GT(is_.levha_kullanimi(l), 100.0);
    const std::string yol = dosyaya(klasor.yol() / "ust.nrp2", paket_olustur(is_, l, nullptr, true, "nrp2", "Sonuc1").bayt);
    const std::optional<FiyatVerisi> v = nrp2_oku(yol);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->sonuclar.size(), 1u);
    // The use is held at 100, but the number of parts is still the full one.
    EXPECT_EQ(v->sonuclar[0].kullanim_orani, 100.0);
    EXPECT_EQ(v->sonuclar[0].parca_sayisi, static_cast<long long>(l.parcalar.size()));
}

// Every package kind the program writes, in its own price tool: the result
// with its parts and the layout plan with every copy as its box where the
// copy stands (the .lxds of "Makineye" too, whose plan once showed an empty
// plate). The result file also carries the material, thickness and gas and
// the plan's cut length and pierces; the CypCut drawing layout does not.
TEST_F(PaketFiksturu, HerPaketFiyatAracindaKopyalariylaOkunur) {
    Levha l = ornek();
    // One copy at a right angle and one mirrored at 30 degrees, so that the angle and the
    // mirroring both have to survive the reading.
    l.parcalar.push_back({1, 90, false, 700, 100});
    l.parcalar.push_back({1, 30, true, 800, 400});
    for (const char* bicim : {"nrp2", "lxds"}) {
        SCOPED_TRACE(bicim);
        const bool nrp2 = std::string_view(bicim) == "nrp2";
        const std::string yol = dosyaya(klasor.yol() / (std::string("sonuc.") + bicim),
                                        paket_olustur(is_, l, nullptr, true, bicim, "Sonuc1").bayt);
        const std::optional<FiyatVerisi> v = nrp2_oku(yol);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->sonuclar.size(), 1u);
        EXPECT_EQ(v->sonuclar[0].parca_sayisi, 4);
        if (nrp2) {
            EXPECT_EQ(v->malzeme_adi, "DKP");
            ASSERT_TRUE(v->kalinlik_mm);
            EXPECT_EQ(*v->kalinlik_mm, 2.0);
            EXPECT_EQ(v->gaz_tipi, "oksijen");
            const PlanToplamlari top = kesim_plani(is_, l).toplamlar();
            EXPECT_EQ(v->toplam_delme, top.delme);
            // The cut length may differ by a thousandth of itself, while the number of pierces has
            // to agree exactly.
            EXPECT_NEAR(v->toplam_kesim_uzunlugu_mm, top.kesim_mm, 1e-3 * top.kesim_mm);
            ASSERT_TRUE(v->plaka_genislik_mm);
            EXPECT_EQ(*v->plaka_genislik_mm, 3000.0);
        } else {
            ZipArsiv z(yol);
            EXPECT_EQ(z.oku("Nest2D/Results/content.xml", 1 << 20).find("Statistics"), std::string::npos);
        }

        const std::vector<PlanSatiri> satirlar = sonuclari_listele(yol);
        ASSERT_EQ(satirlar.size(), 1u);
        EXPECT_EQ(satirlar[0].parca_sayisi, 4);
        // The index from the listing selects the result whose plan is read, so the listing has to
        // come first.
        const std::optional<PlanVerisi> plan = yerlesim_verisi_oku(yol, satirlar[0].index);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->plaka_genislik, 3000.0);
        EXPECT_EQ(plan->plaka_yukseklik, 1500.0);
        ASSERT_EQ(plan->parcalar.size(), l.parcalar.size());
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
            SCOPED_TRACE(i);
            const YerlesikParca& yp = plan->parcalar[i];
            const Parca& p = *is_.parcalar[static_cast<std::size_t>(l.parcalar[i].tur)];
            EXPECT_EQ(yp.ad, p.ad);
            // The drawn rectangle is the box of the copy's outline on the sheet.
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            // The reader gives a box with an angle, so the extent of its four turned corners is
            // compared with the extent of the transformed outline. This also holds at 30 degrees
            // because both part types are rectangles, whose box corners are their own corners.
            for (const auto& [x, y] : _dikdortgen_koseleri(yp.x, yp.y, yp.genislik, yp.yukseklik, yp.aci_radyan))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            const Yerlesim& y = l.parcalar[i];
            double bx0 = 1e9, by0 = 1e9, bx1 = -1e9, by1 = -1e9;
            for (const Nokta& q : donustur(p.dis, y.aci, y.x, y.y, y.ayna))
                bx0 = std::min(bx0, q.x), by0 = std::min(by0, q.y), bx1 = std::max(bx1, q.x), by1 = std::max(by1, q.y);
            EXPECT_NEAR(x0, bx0, 1e-4);
            EXPECT_NEAR(y0, by0, 1e-4);
            EXPECT_NEAR(x1, bx1, 1e-4);
            EXPECT_NEAR(y1, by1, 1e-4);
        }
    }
}

// The package read back by the package reader: every shape the machine
// cuts stays off the copies and on the plate, whatever put a skeleton or
// remnant line across a copy (a move, a paste, a turn), at an edge margin
// of 0, on a sheet barely larger than its copy and off a remnant's hole and
// bay, as the program does.
TEST_F(PaketFiksturu, KesilenSekillerKopyadanVeLevhaDisindanGecmez) {
    is_.ayarlar["kerf"] = 0.4;
    is_.ayarlar["kenar_payi"] = 0;
    int n = 0;
    const test::PlakaSekli artik = test::artik_plaka();
    // Type 1 is the 40 × 30 box these states are built for. The call also adds the remnant's stock
    // to is_, so it has to run before any of the sheets is written.
    for (const test::LazerDurumu& d : test::tum_lazer_durumlari(is_, 1)) {
        SCOPED_TRACE(d.ad);
        const std::string yol =
            dosyaya(klasor.yol() / ("lazer" + std::to_string(n++) + ".lxds"), paket_olustur(is_, d.levha).bayt);
        // The sheet's shapes follow the part types' contours and the plate.
        const std::size_t adet = levha_sekilleri(is_, d.levha).size();
        LxdsPaket paket(yol);
        ASSERT_GE(paket.sekiller().size(), adet);
        std::vector<Nokta_listesi> yollar;
        // Counts back from the end, because the number of contours in front depends on which part
        // types the sheet uses.
        for (std::size_t i = paket.sekiller().size() - adet; i < paket.sekiller().size(); ++i) {
            const std::optional<Cizgi> c = paket.sekil(paket.sekiller()[i].first);
            ASSERT_TRUE(c);
            yollar.push_back(c->noktalar);
            // A closed shape does not repeat its start point. Appending it puts the closing edge
            // under the check too.
            if (c->kapali && !c->noktalar.empty()) yollar.back().push_back(c->noktalar.front());
        }
        // A count above zero shows that there were paths to check; with an empty list the check
        // would pass without testing anything. The plate's shape is passed only for states on the
        // remnant, since the others stand on a plain rectangle.
        EXPECT_GT(test::lazer_yolu_denetle(LevhaIzgarasi(is_, d.levha), yollar, d.artik ? &artik : nullptr), 0);
    }
}

TEST_F(PaketFiksturu, IceAktaranAyniGeometriyiOkur) {
    Levha l = ornek();
    // Brings the second part type into use, mirrored and turned, so the package now has contours
    // of both types.
    l.parcalar.push_back({1, 90, true, 800, 400});
    const std::vector<SekilGirdisi> beklenen = levha_sekilleri(is_, l);
    const PaketSonucu p = paket_olustur(is_, l);
    const std::string yol = dosyaya(klasor.yol() / "c.lxds", p.bayt);

    const PaketParcalari pp = parcalar(yol);
    ASSERT_EQ(pp.parcalar.size(), 2u);
    EXPECT_EQ(pp.parcalar[0].ad, "FLANŞ");
    EXPECT_EQ(pp.parcalar[0].adet, 2);
    EXPECT_EQ(pp.parcalar[1].ad, "TIRNAK");
    ASSERT_EQ(pp.parcalar[0].ogeler.size(), 2u);
    // Holes come before the outline, and a part type's contours are read back in its own
    // coordinates, not where a copy stands. The points are compared exactly, without a tolerance.
    EXPECT_EQ(pp.parcalar[0].ogeler[0].noktalar, is_.parcalar[0]->delikler[0]);
    EXPECT_EQ(pp.parcalar[0].ogeler[1].noktalar, is_.parcalar[0]->dis);
    EXPECT_TRUE(pp.parcalar[0].ogeler[1].kapali);

    // Sheet shapes: the records after the part contours and the plate.
    LxdsPaket paket(yol);
    const std::size_t ilk = 3 + 2;  // part contours (2 + 1), plate twice
    ASSERT_EQ(paket.sekiller().size(), ilk + beklenen.size());
    for (std::size_t i = 0; i < beklenen.size(); ++i) {
        const std::optional<Cizgi> c = paket.sekil(paket.sekiller()[ilk + i].first);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->noktalar, beklenen[i].noktalar) << i;
        EXPECT_EQ(c->kapali, beklenen[i].kapali) << i;
    }

    // Our own summary agrees, channels and lead-in records included.
    const PaketOzeti oz = oku_ozet(p.bayt);
    ASSERT_EQ(oz.sekil, static_cast<int>(ilk + beklenen.size()));
    // Eleven shapes in all: the three part contours and the six of the sheet are on channel 1, the
    // two plate outlines on channel 0.
    EXPECT_EQ(oz.kanallar, (std::vector<std::pair<int, int>>{{1, 9}, {0, 2}}));
    EXPECT_EQ(oz.sekiller[3].kanal, 0);
    EXPECT_EQ(oz.sekiller[3].noktalar, (Nokta_listesi{{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}}));
    for (std::size_t i = 0; i < beklenen.size(); ++i) EXPECT_EQ(oz.sekiller[ilk + i].noktalar, beklenen[i].noktalar);
    int girisli = 0;
    for (const SekilGirdisi& s : beklenen) girisli += s.giris.has_value();
    // Two copies with a hole and an outline each make four, and the copy of the second type makes
    // five.
    EXPECT_EQ(girisli, 5);  // closed part contours; the remnant line has none
}

TEST_F(PaketFiksturu, KanallarVeGirisKaydi) {
    is_.ayarlar["giris_tipi"] = "Düz";
    is_.ayarlar["giris_uzunluk"] = 3.0;
    is_.ayarlar["giris_aci"] = 45.0;
    // The map sends the "kesim" layer to channel 3 instead of its default.
    const std::vector<SekilGirdisi> s = levha_sekilleri(is_, ornek(), Json{{"kesim", 3}});
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front().kanal, 3);
    // The shapes of a copy start with its hole, so index 1 is the first outline.
    ASSERT_FALSE(s[1].delik);  // the outer contour, where a 45° lead fits
    ASSERT_TRUE(s[1].giris);
    const std::string& g = *s[1].giris;
    // Copied out with memcpy because offsets 28 and 36 are not multiples of 8, so reading them
    // through a double pointer would not be aligned.
    double aci, uz;
    std::memcpy(&aci, g.data() + 28, 8);
    std::memcpy(&uz, g.data() + 36, 8);
    EXPECT_EQ(g[4], GIRIS_DUZ);
    // The setting is in degrees and the record in radians: 45 degrees is 0.785398.
    EXPECT_DOUBLE_EQ(aci, 0.7853981633974483);
    EXPECT_GT(uz, 0.0);
    EXPECT_FALSE(s.back().giris);  // the remnant line
    // A line that belongs to no copy carries -1 as its part.
    EXPECT_EQ(s.back().parca, -1);
}

TEST_F(PaketFiksturu, BozukPaketOkunurkenHataVerir) {
    const std::string iyi = paket_olustur(is_, ornek()).bayt;
    EXPECT_NO_THROW(oku_ozet(iyi));
    EXPECT_THROW(oku_ozet("bu bir zip değil"), ZipHatasi);
    // The directory of a zip stands at its end, so half a file cannot be opened as an archive at
    // all.
    EXPECT_THROW(oku_ozet(iyi.substr(0, iyi.size() / 2)), ZipHatasi);

    // The package rebuilt with one member changed (fresh checksums, so the
    // checks met are the summary's own).
    auto yeniden = [&](const std::string& uye, auto&& f) {
        ZipArsiv z(dosyaya(klasor.yol() / "e.lxds", iyi));
        zip_error_t e;
        zip_error_init(&e);
        zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &e);
        zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &e);
        // zip_close gives up the archive's hold on the source; the extra reference keeps the
        // finished buffer readable after it.
        zip_source_keep(src);
        std::vector<std::string> tut;
        // libzip keeps only a pointer to each buffer and reads it in zip_close. The strings must
        // not move before then, and the reserve prevents a reallocation for the 28 members of this
        // layout.
        tut.reserve(64);
        for (const std::string& ad : z.adlar()) {
            if (ad.ends_with("/")) {
                zip_dir_add(za, ad.c_str(), 0);
                continue;
            }
            tut.push_back(z.oku(ad, 1 << 24));
            if (ad == uye) f(tut.back());
            zip_file_add(za, ad.c_str(), zip_source_buffer(za, tut.back().data(), tut.back().size(), 0), 0);
        }
        zip_close(za);
        zip_source_open(src);
        // The position at the end of the source is the size of the finished archive; then the
        // reading starts again from the front.
        zip_source_seek(src, 0, SEEK_END);
        std::string b(static_cast<std::size_t>(zip_source_tell(src)), '\0');
        zip_source_seek(src, 0, SEEK_SET);
        zip_source_read(src, b.data(), b.size());
        zip_source_close(src);
        zip_source_free(src);
        return b;
    };
    // Turns the head size of 4096 into 4097, which no longer fits the file.
    EXPECT_THROW(oku_ozet(yeniden("Shapes2D/data.bin", [](std::string& v) { v[4] ^= 1; })), DegerHatasi);
    EXPECT_THROW(oku_ozet(yeniden("Shapes2D/data.bin", [](std::string& v) { v[0] = 'X'; })), DegerHatasi);
    // Changes the handle inside the first shape record, so it disagrees with the one listed in the
    // XML.
    EXPECT_THROW(oku_ozet(yeniden("Shapes2D/data.bin", [](std::string& v) { v[4096 + 72] ^= 1; })), DegerHatasi);
    // Leaves a file of six bytes, too short even for the size field that starts at byte 4.
    EXPECT_THROW(oku_ozet(yeniden("Shapes2D/data.bin", [](std::string& v) { v.resize(6); v[4] = 6; v[5] = 0; })),
                 DegerHatasi);
    // A vertex count far past the data: refused before anything is reserved.
    EXPECT_THROW(oku_ozet(yeniden("Geometry2D/data.bin", [](std::string& v) { v[4096 + 87] = 0x7F; })), DegerHatasi);
    // Changes the first digit of an address: 4096, for example, becomes 9096, where no record
    // starts.
    EXPECT_THROW(oku_ozet(yeniden("Shapes2D/content.xml",
                                  [](std::string& v) { v.replace(v.find("GeoAddr=\"") + 9, 1, "9"); })),
                 DegerHatasi);
    // A byte that cannot occur in UTF-8 makes the whole member unacceptable.
    EXPECT_THROW(oku_ozet(yeniden("Shapes2D/content.xml", [](std::string& v) { v += "\xff"; })), DegerHatasi);
    EXPECT_THROW(oku_ozet(yeniden("Geometry2D/data.bin", [](std::string&) {}).substr(0, 0)), ZipHatasi);
    // A changed geometry header is not read.
    EXPECT_NO_THROW(oku_ozet(yeniden("Geometry2D/data.bin", [](std::string& v) { v[0] = 'X'; })));
    // Only bit 0 of the flags counts.
    const PaketOzeti oz = oku_ozet(yeniden("Geometry2D/data.bin", [](std::string& v) { v[4096 + 80] = 2; }));
    EXPECT_FALSE(oz.sekiller[0].kapali);
}

TEST_F(PaketFiksturu, AdlarKacirilirHizlarDenetlenir) {
    // The explicit length of 8 covers the quotes, the markup characters and the control character.
    // The parser has to give the same name back without the control character, which is dropped on
    // writing.
    is_.parcalar[0]->ad = std::string("A\"<b>&\x01'", 8);
    const PaketSonucu p = paket_olustur(is_, ornek(), nullptr, true, "lxds", "R\"1");
    ZipArsiv z(dosyaya(klasor.yol() / "f.lxds", p.bayt));
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(z.oku("Nest2D/Parts/content.xml", 1 << 20).c_str()));
    EXPECT_STREQ(d.child("Parts").child("NestPart").attribute("Name").value(), "A\"<b>&'");
    pugi::xml_document r;
    ASSERT_TRUE(r.load_string(z.oku("Nest2D/Results/content.xml", 1 << 20).c_str()));
    EXPECT_STREQ(r.child("NestResults").child("NestResult").attribute("Name").value(), "R\"1");

    const Json once = is_.katman_parametreleri;
    // Zero and negative speeds are both refused while the package is built, and the message has to
    // name the layer so that the user can find the record.
    for (double hiz : {0.0, -5.0}) {
        is_.katman_parametreleri = Json{{"isaretleme", {{"kesim", {{"hiz", hiz}}}}}};
        try {
            paket_olustur(is_, ornek());
            // Reached only if no exception came; without it a speed that is let through would go
            // unnoticed.
            ADD_FAILURE() << hiz;
        } catch (const DegerHatasi& h) {
            EXPECT_NE(std::string(h.what()).find("isaretleme"), std::string::npos);
        }
    }
    // A record is completed on a copy: the job keeps what it had.
    is_.katman_parametreleri = Json{{"kesim", {{"kesim", {{"hiz", 20.0}}}}}};
    const Json kayit = is_.katman_parametreleri;
    const std::string teknik = _teknik_xml(is_, VARSAYILAN_KANALLAR());
    EXPECT_EQ(is_.katman_parametreleri, kayit);
    EXPECT_NE(teknik.find("<Channel ParamFlag=\"768\" DefPwmFreqFunc=\"true\" DefPwmRatioFunc=\"true\" ChannelPort=\"1\">"),
              std::string::npos);
    EXPECT_NE(teknik.find("\t\t<Channel ChannelPort=\"15\"/>"), std::string::npos);
}

// A job without layer parameters: the head channel and fifteen empty ports,
// in order, in a document that parses.
TEST(PaketTeknik, ParametresizIsBosKanallar) {
    Is is_;
    const std::string t = _teknik_xml(is_, VARSAYILAN_KANALLAR());
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(t.c_str())) << t;
    std::vector<pugi::xml_node> kanallar;
    for (pugi::xml_node k : d.child("Technical").child("Channels").children()) kanallar.push_back(k);
    ASSERT_EQ(kanallar.size(), 16u);
    EXPECT_STREQ(kanallar[0].attribute("ParamFlag").value(), "256");
    // Starts at 1 because index 0 is the head channel, the one with flags; from there on the index
    // equals the port number.
    for (std::size_t p = 1; p < kanallar.size(); ++p) {
        EXPECT_STREQ(kanallar[p].name(), "Channel");
        EXPECT_EQ(kanallar[p].attribute("ChannelPort").as_int(), static_cast<int>(p));
        EXPECT_FALSE(kanallar[p].first_child()) << p;
        EXPECT_FALSE(kanallar[p].attribute("ParamFlag")) << p;
    }
}

// A sheet without copies: no part types, the plate twice and the sheet's
// own lines as free shapes; the deflated nrp2 layout reads back the same.
TEST_F(PaketFiksturu, BosLevhaVeNrp2OkumasI) {
    // No copies are added, so the skeleton line is the only shape of the sheet itself.
    Levha l(0, 1000, 500);
    l.iskelet = {{0, 250, 1000, 250}};
    const PaketSonucu p = paket_olustur(is_, l, nullptr, true, "nrp2");
    ZipArsiv z(dosyaya(klasor.yol() / "bos.nrp2", p.bayt));
    // An empty part list is still written as an element with a start and an end tag, while the
    // empty block list below closes itself.
    EXPECT_EQ(z.oku("Nest2D/Parts/content.xml", 1 << 20), std::string(_XML_BAS) + "<Parts>\n</Parts>\n");
    EXPECT_NE(z.oku("Nest2D/content.xml", 1 << 20).find("<Parts Count=\"0\"/>"), std::string::npos);
    EXPECT_NE(z.oku("Nest2D/Results/content.xml", 1 << 20).find("PartCount=\"0\""), std::string::npos);
    EXPECT_EQ(z.oku("Blocks/content.xml", 1 << 20), std::string(_XML_BAS) + "<Blocks Handle=\"4\"/>\n");
    const PaketOzeti oz = oku_ozet(p.bayt);
    // The plate's two outlines come first, which puts the skeleton line at index 2.
    ASSERT_EQ(oz.sekil, 3);
    EXPECT_EQ(oz.sekiller[2].noktalar, (Nokta_listesi{{0, 250}, {1000, 250}}));
    EXPECT_FALSE(oz.sekiller[2].kapali);
    // The importer gets the result layout here and has to find the same three shapes, whatever the
    // file extension.
    LxdsPaket paket(z.yol());
    ASSERT_EQ(paket.sekiller().size(), 3u);
    EXPECT_EQ(paket.sekil(paket.sekiller()[2].first)->noktalar, oz.sekiller[2].noktalar);
}

}  // namespace
}  // namespace velmorak
