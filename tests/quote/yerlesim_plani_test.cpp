// Layout data of outside results read from small archives, the corners of a
// placed part, and the plan picture's size limits.
#include "quote/yerlesim_plani.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/dil.h"
#include "core/errors.h"
#include "core/zip.h"
#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"
#include "ortak/zip_yaz.h"
#include "quote/pdf_dizgi.h"

namespace velmorak {
namespace {

// Checks how a nesting archive is read and its plan drawn. Three small XML texts are zipped under
// the member paths the reader looks in; sonuclari_listele must turn the first into a list sorted
// by index, and yerlesim_verisi_oku must join the other two into placed parts. The later tests
// hand rectangles and plans straight to the corner, size, caption and PNG functions. Tests that
// install a translator with t_kur clear it again, so that the others see the Turkish texts.
const char* OZET =
    "<R><NestResult Index=\"3\" Name=\"C\" Utilization=\"78,4\" PartCount=\"12\"/>"
    "<NestResult Index=\"03\" Utilization=\"61.2\"/><NestResult Name=\"\"/><Other/>"
    "<NestResult Index=\"1\" Name=\"A &amp; &lt;b&gt;\" Utilization=\"x\" PartCount=\"5\"/></R>";
const char* PARCALAR =
    "<P><NestPart Handle=\"h1\" Name=\"Flanş\"><PartRect Width=\"100\" Height=\"50,5\"/></NestPart>"
    "<NestPart Handle=\"h2\"/><NestPart><PartRect Width=\"10\" Height=\"10\"/></NestPart>"
    "<NestPart Handle=\"h1\" Name=\"Son\"><PartRect Width=\"200\" Height=\"20\"/></NestPart></P>";
// The second placement sits inside the first, so it is found only by going down the tree. The last
// one has no ExtraData and thus no position, so four placements leave two parts.
const char* SONUC3 =
    "<Result Utilization=\"81,26\"><ExtMax X=\"3000\" Y=\"1500\"/>"
    "<NestedParts RefNestPartHandle=\"h1\"><ExtraData PartRotation=\"1,5707963267948966\"><PartTrans X=\"10\" Y=\"20\"/>"
    "</ExtraData><NestedParts><ExtraData><PartTrans X=\"1\" Y=\"2\"/></ExtraData></NestedParts></NestedParts>"
    "<NestedParts RefNestPartHandle=\"h2\"><ExtraData><PartTrans/></ExtraData></NestedParts>"
    "<NestedParts RefNestPartHandle=\"h1\"/></Result>";

TEST(YerlesimPlani, SonuclariListeleVeVeriOku) {
    test::GeciciKlasor k;
    const auto yol = (k / "is.nrp2").string();
    test::zip_yaz(yol, {{"Nest2D/Results/content.xml", OZET},
                        {"Nest2D/Parts/content.xml", PARCALAR},
                        {"Nest2D/Results/3/content.xml", SONUC3}});
    const auto liste = sonuclari_listele(yol);
    ASSERT_EQ(liste.size(), 4u);
    // The entry without an Index counts as 0 and sorts first. Its Name is present but empty, so it
    // stays empty and gets no made-up name.
    EXPECT_EQ(liste[0].index, 0);
    EXPECT_EQ(liste[0].ad, "");
    EXPECT_EQ(liste[1].index, 1);
    EXPECT_EQ(liste[1].ad, "A & <b>");
    // A ratio that is no number reads as 0.0 and does not fail the whole list.
    EXPECT_EQ(liste[1].kullanim_orani, 0.0);
    EXPECT_EQ(liste[2].ad, "C");  // equal indices keep the file order
    EXPECT_DOUBLE_EQ(liste[2].kullanim_orani, 78.4);
    EXPECT_EQ(liste[2].parca_sayisi, 12);
    // The made-up name takes the index text as written, "03", although the entry sorts as 3.
    EXPECT_EQ(liste[3].ad, "Sonuç03");

    const auto veri = yerlesim_verisi_oku(yol, 3);
    ASSERT_TRUE(veri);
    EXPECT_EQ(veri->plaka_genislik, 3000.0);
    EXPECT_EQ(veri->plaka_yukseklik, 1500.0);
    EXPECT_DOUBLE_EQ(*veri->kullanim_orani, 81.26);
    // The later part type of a handle wins; a nested placement without a
    // handle matches the part type without one; h2 has no rectangle.
    ASSERT_EQ(veri->parcalar.size(), 2u);
    EXPECT_EQ(veri->parcalar[0].ad, "Son");
    EXPECT_EQ(veri->parcalar[0].genislik, 200.0);
    EXPECT_EQ(veri->parcalar[0].x, 10.0);
    EXPECT_NEAR(veri->parcalar[0].aci_radyan, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(veri->parcalar[1].ad, "Parça");
    EXPECT_EQ(veri->parcalar[1].x, 1.0);
    // A result missing from an otherwise good archive gives an empty value, not an exception.
    EXPECT_FALSE(yerlesim_verisi_oku(yol, 7));
}

// A result read without a name is named in the language shown when it is
// read; a result's own name stays as the file gives it.
TEST(YerlesimPlani, AdsizSonucGosterilenDildeAdlanir) {
    test::GeciciKlasor k;
    const auto yol = (k / "is.nrp2").string();
    test::zip_yaz(yol, {{"Nest2D/Results/content.xml", OZET}});
    // Only the pattern is translated; the index is put in afterwards, so the translation must keep
    // {0}.
    t_kur([](std::string_view m) { return m == "Sonuç{0}" ? std::string("Result{0}") : std::string(m); });
    const auto liste = sonuclari_listele(yol);
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and would
    // skip a later reset.
    t_kur({});
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[2].ad, "C");
    EXPECT_EQ(liste[3].ad, "Result03");
}

TEST(YerlesimPlani, Hatalar) {
    test::GeciciKlasor k;
    const auto bos = (k / "bos.nrp2").string();
    test::zip_yaz(bos, {{"x.txt", "x"}});
    EXPECT_TRUE(sonuclari_listele(bos).empty());
    EXPECT_THROW(yerlesim_verisi_oku(bos, 1), ZipUyeYokHatasi);
    EXPECT_THROW(sonuclari_listele(k.yaz("metin.nrp2", "zip degil")), Hata);
    EXPECT_THROW(sonuclari_listele((k / "yok.nrp2").string()), DosyaHatasi);
    const auto kotu = (k / "kotu.nrp2").string();
    // Unlike the ratio, the index is strict: "3.0" is refused even though its value is whole.
    test::zip_yaz(kotu, {{"Nest2D/Results/content.xml", "<R><NestResult Index=\"3.0\"/></R>"}});
    EXPECT_THROW(sonuclari_listele(kotu), DegerHatasi);
    const auto xml = (k / "xml.nrp2").string();
    test::zip_yaz(xml, {{"Nest2D/Results/content.xml", "<R><NestResult"}});
    EXPECT_THROW(sonuclari_listele(xml), XmlHatasi);
}

TEST(YerlesimPlani, KoselerVeResimBoyutu) {
    const auto k0 = _dikdortgen_koseleri(5, 7, 10, 4, 0);
    EXPECT_EQ(k0[2][0], 15);
    EXPECT_EQ(k0[2][1], 11);
    // The turn is about the first corner, which stays at (5, 7). Corner 1 lies 10 along the width,
    // so a quarter turn takes it to (5, 17); corner 2 goes to (5 - 4, 7 + 10) = (1, 17).
    const auto k90 = _dikdortgen_koseleri(5, 7, 10, 4, std::numbers::pi / 2);
    EXPECT_NEAR(k90[1][0], 5, 1e-12);
    EXPECT_NEAR(k90[1][1], 17, 1e-12);
    EXPECT_NEAR(k90[2][0], 1, 1e-12);
    EXPECT_NEAR(k90[3][1], 7, 1e-12);

    struct Durum {
        std::optional<double> g, h;
        double inc;
        int w, y;
    };
    // The width is 130 px per inch: 8 gives 1040 and 4.5 gives 585. The height follows the sheet's
    // ratio but not below 260, so 6000 by 1000 gives 260 where the ratio alone would give 173.
    for (const Durum& d : {Durum{3000, 1500, 8, 1040, 520}, Durum{6000, 1000, 8, 1040, 260},
                           Durum{1500, 3000, 8, 1040, 2080}, Durum{std::nullopt, std::nullopt, 8, 1040, 1040},
                           // A hostile ratio is clamped to 4, a missing height gives the least height.
                           Durum{1, 1e9, 8, 1040, 4160}, Durum{3000, std::nullopt, 4.5, 585, 260}}) {
        PlanVerisi v;
        v.plaka_genislik = d.g;
        v.plaka_yukseklik = d.h;
        const auto b = plan_resmi_boyutu(v, d.inc);
        EXPECT_EQ(b[0], d.w);
        EXPECT_EQ(b[1], d.y);
    }
    // 71.25 lies exactly halfway and is printed with the even digit, 71.2.
    EXPECT_EQ(plan_basligi("Levha A", 71.25), "Levha A — %71.2 kullanım");
    // the caption drawn into the picture reads in the language shown
    t_kur([](std::string_view s) -> std::string {
        return s == "%{0} kullanım" ? std::string("{0}% utilisation") : std::string(s);
    });
    EXPECT_EQ(plan_basligi("Sonuc1", 9.0), "Sonuc1 — 9.0% utilisation");
    t_kur({});
}

TEST(YerlesimPlani, ResimlerYazilir) {
    test::GeciciKlasor k;
    PlanVerisi v;
    v.plaka_genislik = 3000;
    v.plaka_yukseklik = 1500;
    v.parcalar.push_back({"a", 100, 100, 500, 300, 0.3});
    v.parcalar.push_back({"b", 1e300, -1e300, 5, 5, 0});  // far away: left out, no failure
    const auto yol = (k / "plan.png").string();
    EXPECT_EQ(yerlesim_plani_ciz(v, yol, "Başlık & <x>"), yol);
    EXPECT_EQ((pdf::png_boyutu(yol)), (std::array<int, 2>{1040, 520}));
    // A picture asked for at 30 by 20 comes out at 50 by 50, each side being raised to the least
    // size.
    const std::string kucuk = yerlesim_plani_png_bytes(v, 30, 20, "", true);
    ASSERT_GT(kucuk.size(), 24u);
    // The PNG signature starts with a byte that is not text, so the letters begin at offset 1.
    EXPECT_EQ(kucuk.substr(1, 3), "PNG");
    // Width and height bytes of the header: 50 × 50.
    EXPECT_EQ(static_cast<unsigned char>(kucuk[19]), 50);
    EXPECT_EQ(static_cast<unsigned char>(kucuk[23]), 50);
    PlanVerisi bos;
    // A plan with neither sheet size nor parts still yields a picture.
    EXPECT_FALSE(yerlesim_plani_png_bytes(bos, 800, 500, "x").empty());
}

}  // namespace
}  // namespace velmorak
