// The result-file reader: the price data record from a made-up nesting
// result, the decimal-comma rule, and files that give no record or fail.
#include <gtest/gtest.h>

#include <fstream>

#include "core/errors.h"
#include "core/zip.h"
#include "import/nrp2_oku.h"
#include "paket_fikstur.h"

namespace velmorak {
namespace {

using fikstur::GeciciKlasor;
using paket_fikstur::Uyeler;

// Builds small ZIP archives from XML text, writes them to a temporary folder and reads them back
// through nrp2_oku, so unpacking, parsing and the derived totals are checked together. The
// constants below form a base archive; tam() assembles its members, yaz() writes them to disk, and
// the tests swap or drop single members to reach one case at a time. Three outcomes are kept
// apart: an empty optional, a typed exception, and a record in which single fields have no value.
// The figures expected in FiyatVerisi are worked out from these constants, so the two must change
// together.
const std::string TEKNIK =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Technical MaterialName=\"DKP Sac\" Thickness=\"0,1\" GasType=\" n2 \">"
    "<Jobs><Job><NestReport Density=\"7,85\" PricePerKg=\"1.5\" CutPrice=\"abc\" PiercePrice=\" 2 \"/></Job></Jobs>"
    "<NestReport Density=\"1\"/></Technical>";
// The first plate carries both amounts, so the reader has to choose 3 over 9999999. The second has
// no name, no Y and the highest amount still taken as a count. The plate inside Group must be
// ignored: counting its 5 would turn the total of 1000002 into 1000007.
const std::string PLAKALAR =
    "<NestPlates>"
    "<NestPlate Name=\"P1\" AmountUsed=\"3\" Amount=\"9999999\"><ExtMax X=\"3000\" Y=\"1500,5\"/></NestPlate>"
    "<NestPlate Amount=\" 999999 \"><ExtMax X=\"2500\"/></NestPlate>"
    "<Group><NestPlate Name=\"derin\" AmountUsed=\"5\"/></Group>"
    "</NestPlates>";
// The three results differ in what they lack: the first is complete, the second has no Statistics
// element at all, and the third has one without LengthOfCurve and with an empty TotalTime. The
// last two look alike but read differently, as 0 and as no value.
const std::string SONUCLAR =
    "<NestResults>"
    "<NestResult Index=\"1\" PartCount=\"12\" Utilization=\"80\">"
    "<Statistics LengthOfCurve=\"1234,5\" PierceCount=\"40\" TotalTime=\"600,25\"/></NestResult>"
    "<NestResult Index=\"2\" PartCount=\"3\"/>"
    "<NestResult Index=\"-3\" Utilization=\" \"><Statistics PierceCount=\" 2 \" TotalTime=\"\"/></NestResult>"
    "</NestResults>";

class Nrp2Test : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    std::string yaz(const std::string& ad, const Uyeler& uyeler) {
        const auto yol = klasor.yol() / ad;
        test::zip_yaz(yol, uyeler);
        return yol.string();
    }
    // The member order matters to the callers: index 0 is the technical data and index 1 the
    // results, and tests overwrite or erase them by position. The plates go last because they are
    // optional. Passing "-" leaves that member out, while an empty string still adds it with zero
    // bytes.
    Uyeler tam(const std::string& plakalar = PLAKALAR, const std::string& sonuclar = SONUCLAR) {
        Uyeler u{{"Technical/content.xml", TEKNIK}, {"Nest2D/Results/content.xml", sonuclar}};
        if (plakalar != "-") u.push_back({"Nest2D/Plates/content.xml", plakalar});
        return u;
    }
};

TEST(Nrp2, VirgulKurali) {
    // The text is optional so that an absent attribute and an empty one can both be listed; both
    // must give no value.
    struct Durum {
        std::optional<std::string_view> metin;
        std::optional<double> deger;
    };
    // A comma counts as the decimal sign, so "-1,5e2" is -1.5 × 100 = -150. Text with both a point
    // and a comma gives no value instead of a guess about which one groups thousands.
    for (const Durum& d : std::vector<Durum>{{"0,1", 0.1},
                                             {"2.5", 2.5},
                                             {" 3 ", 3.0},
                                             {"-1,5e2", -150.0},
                                             {"", std::nullopt},
                                             {"1.234,5", std::nullopt},
                                             {"nan", std::nullopt},
                                             {"inf", std::nullopt},
                                             {"12 mm", std::nullopt},
                                             {std::nullopt, std::nullopt}})
        EXPECT_EQ(_virgulu_noktaya_cevir(d.metin), d.deger) << d.metin.value_or("(yok)");
    EXPECT_EQ(DESTEKLENEN_UZANTILAR.front(), ".nrp2");
}

TEST_F(Nrp2Test, FiyatVerisi) {
    // The upper-case extension is deliberate: the file must still be accepted, and the record
    // holds the extension in lower case.
    const std::optional<FiyatVerisi> v = nrp2_oku(yaz("Sonuc.NRP2", tam()));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->dosya_uzantisi, ".nrp2");
    EXPECT_EQ(v->malzeme_adi, "DKP Sac");
    EXPECT_EQ(v->kalinlik_mm, 0.1);
    EXPECT_EQ(v->gaz_tipi_ham, "N2");
    EXPECT_EQ(v->gaz_tipi, "azot");
    // The first NestReport at any depth, in document order.
    ASSERT_TRUE(v->ayarlar);
    // The second NestReport in the technical data has a density of 1, so 7.85 shows that the
    // nested one, which comes first in the text, was used.
    EXPECT_EQ(v->ayarlar->yogunluk, 7.85);
    EXPECT_EQ(v->ayarlar->kg_fiyati, 1.5);
    EXPECT_EQ(v->ayarlar->delme_fiyati, 2.0);
    // A price that is no number ("abc") and a price attribute that is absent both end as no value,
    // without failing the file.
    EXPECT_EQ(v->ayarlar->kesim_fiyati, std::nullopt);
    EXPECT_EQ(v->ayarlar->fire_fiyati, std::nullopt);
    // Plates: only direct children; AmountUsed wins over Amount.
    ASSERT_EQ(v->plaka_turleri.size(), 2u);
    EXPECT_EQ(v->plaka_turleri[0].ad, "P1");
    EXPECT_EQ(v->plaka_turleri[0].adet, 3);
    EXPECT_EQ(v->plaka_turleri[0].yukseklik_mm, 1500.5);
    EXPECT_EQ(v->plaka_turleri[1].ad, "Plaka");
    EXPECT_EQ(v->plaka_turleri[1].adet, 999999);
    EXPECT_EQ(v->plaka_turleri[1].yukseklik_mm, std::nullopt);
    // The overall plate size is that of the first plate kind, not a maximum or a sum.
    EXPECT_EQ(v->plaka_genislik_mm, 3000.0);
    EXPECT_EQ(v->plaka_yukseklik_mm, 1500.5);
    // 3 used plates of the first kind plus 999999 of the second.
    EXPECT_EQ(v->plaka_adedi, 1000002);
    EXPECT_FALSE(v->plaka_adedi_yaklasik);
    // Results: without Statistics 0, 0, 0; an empty TotalTime is no value.
    ASSERT_EQ(v->sonuc_sayisi, 3);
    const auto& s = v->sonuclar;
    EXPECT_EQ(s[0].index, 1);
    EXPECT_EQ(s[0].parca_sayisi, 12);
    EXPECT_EQ(s[0].kesim_uzunlugu_mm, 1234.5);
    EXPECT_EQ(s[0].toplam_sure_sn, 600.25);
    EXPECT_EQ(s[1].kesim_uzunlugu_mm, 0.0);
    EXPECT_EQ(s[1].toplam_sure_sn, 0.0);
    EXPECT_EQ(s[1].kullanim_orani, std::nullopt);
    EXPECT_EQ(s[2].index, -3);
    EXPECT_EQ(s[2].parca_sayisi, 0);
    EXPECT_EQ(s[2].kullanim_orani, std::nullopt);
    EXPECT_EQ(s[2].kesim_uzunlugu_mm, std::nullopt);
    EXPECT_EQ(s[2].toplam_sure_sn, std::nullopt);
    EXPECT_EQ(s[2].delme_sayisi, 2);
    // The total skips results without a length: 1234.5 + 0 + none. The pierce total works the same
    // way, 40 + 0 + 2 = 42.
    EXPECT_EQ(v->toplam_kesim_uzunlugu_mm, 1234.5);
    EXPECT_EQ(v->toplam_delme, 42);
    EXPECT_EQ(v->toplam_sure_sn, 600.25);
    // A result without a use still counts in the divisor, so the single 80 is shared among three
    // results.
    EXPECT_DOUBLE_EQ(v->ortalama_kullanim_yuzde, 80.0 / 3);
    EXPECT_TRUE(v->fiyat_hesaplanabilir);
    EXPECT_FALSE(v->levha_malzeme);
    EXPECT_FALSE(v->net_alan_mm2);
}

TEST_F(Nrp2Test, PlakaVeSonucDurumlari) {
    // An Amount at the threshold is no count: the plate count is approximate.
    auto v = nrp2_oku(yaz("a.nsds", tam("<P><NestPlate AmountUsed=\"0\"/><NestPlate Amount=\"1000000\"/></P>")));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->plaka_turleri[0].adet, 0);
    // 1000000 is dropped where 999999 was kept in the test above. One kind without a count leaves
    // the whole total without a value, even though the other kind has a valid 0.
    EXPECT_EQ(v->plaka_turleri[1].adet, std::nullopt);
    EXPECT_EQ(v->plaka_adedi, std::nullopt);
    EXPECT_TRUE(v->plaka_adedi_yaklasik);
    // The first kind without ExtMax: no size although the second has one.
    v = nrp2_oku(yaz("b.nrp", tam("<P><NestPlate/><NestPlate><ExtMax X=\"1\" Y=\"2\"/></NestPlate></P>")));
    EXPECT_EQ(v->plaka_genislik_mm, std::nullopt);
    EXPECT_EQ(v->plaka_adedi, std::nullopt);
    // No plates member, or a zero-byte one: no plate kinds.
    for (const std::string& p : {std::string("-"), std::string()}) {
        v = nrp2_oku(yaz("c.lxd", tam(p)));
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->plaka_turleri.empty());
        EXPECT_EQ(v->plaka_yukseklik_mm, std::nullopt);
        EXPECT_TRUE(v->plaka_adedi_yaklasik);
        EXPECT_EQ(v->dosya_uzantisi, ".lxd");
    }
    // No results: totals 0, nothing to price, the count not approximate;
    // two uses of 80 and none average 40.
    v = nrp2_oku(yaz("d.nrp2", tam("-", "<R/>")));
    EXPECT_EQ(v->sonuc_sayisi, 0);
    EXPECT_EQ(v->ortalama_kullanim_yuzde, 0.0);
    EXPECT_FALSE(v->fiyat_hesaplanabilir);
    // Unlike the loop above, where three results had no plates to match, there is nothing here
    // that a plate count could be wrong about.
    EXPECT_FALSE(v->plaka_adedi_yaklasik);
    v = nrp2_oku(yaz("e.nrp2", tam("-", "<R><NestResult Utilization=\"80\"/><NestResult/></R>")));
    EXPECT_EQ(v->ortalama_kullanim_yuzde, 40.0);
    // Two results exist, but neither has Statistics, so length and time are 0 and there is nothing
    // to price.
    EXPECT_FALSE(v->fiyat_hesaplanabilir);
    EXPECT_EQ(v->toplam_sure_sn, 0.0);
}

TEST_F(Nrp2Test, GazAdlari) {
    // The raw code is trimmed and put in upper case, and the name is derived from it. Two codes
    // share the name "hava", "Ar" comes out as its own code in lower case, and a blank code reads
    // like an absent one.
    for (auto [kod, ham, ad] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {" GasType=\"o2\"", "O2", "oksijen"},
             {" GasType=\"Air\"", "AIR", "hava"},
             {" GasType=\"compressed_air\"", "COMPRESSED_AIR", "hava"},
             {" GasType=\"Ar\"", "AR", "ar"},
             {" GasType=\"  \"", "", "bilinmiyor"},
             {"", "", "bilinmiyor"}}) {
        Uyeler u = tam("-");
        u[0].second = "<Technical" + kod + "/>";
        const auto v = nrp2_oku(yaz("g.nrp2", u));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->gaz_tipi_ham, ham) << kod;
        EXPECT_EQ(v->gaz_tipi, ad) << kod;
        EXPECT_EQ(v->kalinlik_mm, std::nullopt);
        EXPECT_FALSE(v->ayarlar);
    }
}

TEST_F(Nrp2Test, OkunamayanDosyalar) {
    // No record: missing, not a ZIP, a required member missing.
    EXPECT_FALSE(nrp2_oku((klasor.yol() / "yok.nrp2").string()));
    EXPECT_FALSE(nrp2_oku(klasor.yaz("z.nrp2", "zip değil")));
    Uyeler u = tam();
    // Erases the results member; the second erase below, on a fresh copy, removes the technical
    // data.
    u.erase(u.begin() + 1);
    EXPECT_FALSE(nrp2_oku(yaz("a.lxds", u)));
    u = tam();
    u.erase(u.begin());
    EXPECT_FALSE(nrp2_oku(yaz("b.nrp2", u)));
    // A member failing its checksum counts as a damaged archive.
    const std::string crc = yaz("c.nrp2", tam());
    std::string bayt;
    {
        // The inner block closes this stream before the same path is rewritten.
        std::ifstream f(crc, std::ios::binary);
        bayt.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Offset 14 below is only meaningful if the file starts with a local file header.
    ASSERT_EQ(bayt.substr(0, 4), "PK\x03\x04");
    const auto merkez = bayt.find("PK\x01\x02");
    ASSERT_NE(merkez, std::string::npos);
    // ZIP stores a member's CRC-32 twice: at offset 14 of its local header and at offset 16 of its
    // central directory entry. Both get the same change, so they still agree with each other and
    // only the data contradicts them.
    for (std::size_t konum : {std::size_t{14}, merkez + 16}) bayt[konum] = static_cast<char>(bayt[konum] ^ 0x5A);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the next read.
    std::ofstream(crc, std::ios::binary | std::ios::trunc) << bayt;
    EXPECT_FALSE(nrp2_oku(crc));

    // Errors: a folder, malformed or empty required members, whole numbers
    // that are not whole, a member past the size cap.
    EXPECT_THROW(nrp2_oku(klasor.yol().string()), DosyaHatasi);
    struct Durum {
        std::string plakalar, sonuclar;
    };
    // A zero-byte results member is an error, although a zero-byte plates member is accepted as no
    // plates. Plates may be absent, but if present with text they must be well formed.
    for (const Durum& d : std::vector<Durum>{{"-", ""},
                                             {"<P>", SONUCLAR},
                                             {"-", "<R><NestResult></R>"}}) {
        EXPECT_THROW(nrp2_oku(yaz("x.nrp2", tam(d.plakalar, d.sonuclar))), XmlHatasi) << d.sonuclar;
    }
    // The last value has twenty digits and does not fit a 64-bit integer; it must fail instead of
    // wrapping or being clamped.
    for (const char* r : {"<R><NestResult><Statistics PierceCount=\"12.0\"/></NestResult></R>",
                                 "<R><NestResult Index=\"1,5\"/></R>",
                                 "<R><NestResult PartCount=\"99999999999999999999\"/></R>"})
        EXPECT_THROW(nrp2_oku(yaz("y.nrp2", tam("-", r))), DegerHatasi) << r;
    EXPECT_THROW(nrp2_oku(yaz("z.nrp2", tam("<P><NestPlate Amount=\"3.0\"/></P>"))), DegerHatasi);

    // Impossible values are refused with the attribute and the value named,
    // never taken, summed or read as 0.
    for (const char* st : {"PierceCount=\"-1\"", "PierceCount=\"9223372036854775807\"",
                           "PierceCount=\"-9223372036854775808\"", "LengthOfCurve=\"-1e308\"",
                           "LengthOfCurve=\"1e308\"", "LengthOfCurve=\"nan\"", "TotalTime=\"inf\"",
                           "TotalTime=\"-Infinity\"", "TotalTime=\"-5\"", "LengthOfCurve=\"1e400\""}) {
        const std::string r = std::string("<R><NestResult Index=\"1\"><Statistics ") + st + "/></NestResult></R>";
        try {
            nrp2_oku(yaz("v.nrp2", tam("-", r)));
            // Reached only when nothing was thrown, so a silently accepted value fails the test.
            ADD_FAILURE() << st << " taken";
        } catch (const DegerHatasi& h) {
            const std::string m = h.what();
            EXPECT_NE(m.find("olanaksız"), std::string::npos) << m;
            // The attribute name is cut from the test text up to the "=", for example PierceCount
            // from PierceCount="-1".
            EXPECT_NE(m.find(std::string(st).substr(0, std::string(st).find('='))), std::string::npos) << m;
        }
    }
    // A use above the whole plate (1e308 %), and result figures that are no
    // number at all: refused naming the attribute and the text.
    for (const char* r : {"<R><NestResult PartCount=\"-2\"/></R>", "<R><NestResult Utilization=\"-10\"/></R>",
                          "<R><NestResult Utilization=\"NaN\"/></R>", "<R><NestResult Utilization=\"1e308\"/></R>",
                          "<R><NestResult Utilization=\"100,5\"/></R>", "<R><NestResult Utilization=\"1.234,5\"/></R>",
                          "<R><NestResult><Statistics LengthOfCurve=\"abc\"/></NestResult></R>",
                          "<R><NestResult><Statistics TotalTime=\"10 dk\"/></NestResult></R>"})
        try {
            // "100,5" is a valid number under the comma rule and fails for exceeding 100. "abc" is
            // refused here, whereas the same text as a price only gives no value.
            nrp2_oku(yaz("v.nrp2", tam("-", r)));
            ADD_FAILURE() << r << " taken";
        } catch (const DegerHatasi& h) {
            EXPECT_NE(std::string(h.what()).find("olanaksız"), std::string::npos) << h.what();
        }
    // The limit itself is allowed: exactly 100 is a full plate.
    EXPECT_EQ(nrp2_oku(yaz("v.nrp2", tam("-", "<R><NestResult Utilization=\"100\"/></R>")))->sonuclar[0].kullanim_orani,
              100.0);
    // A negative amount is an error, unlike one of a million or more, which only makes the count
    // approximate.
    for (const char* pl : {"<P><NestPlate AmountUsed=\"-1\"/></P>", "<P><NestPlate Amount=\"-4\"/></P>",
                           "<P><NestPlate><ExtMax X=\"-3000\" Y=\"1500\"/></NestPlate></P>"})
        EXPECT_THROW(nrp2_oku(yaz("v.nrp2", tam(pl))), DegerHatasi) << pl;
    // An empty text stays no value; 0 is a count.
    const auto bos = nrp2_oku(
        yaz("v.nrp2", tam("-", "<R><NestResult><Statistics LengthOfCurve=\"\" PierceCount=\"0\"/></NestResult></R>")));
    ASSERT_TRUE(bos);
    EXPECT_FALSE(bos->sonuclar[0].kesim_uzunlugu_mm);
    EXPECT_EQ(bos->toplam_delme, 0);
    u = tam("-");
    // Spaces after the root element are legal XML, so the size alone causes the failure: the
    // padding equals the cap and the short document in front pushes the member past it.
    u[0].second = "<?xml version=\"1.0\"?><Technical/>" + std::string(PAKET_XML_AZAMI, ' ');
    EXPECT_THROW(nrp2_oku(yaz("w.nrp2", u)), ZipHatasi);
}

}  // namespace
}  // namespace velmorak
