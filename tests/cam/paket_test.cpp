// Controller parameter packages made here with libzip, read into layer records.
#include <gtest/gtest.h>

#include <fstream>

#include "cam/paket_yardimci.h"
#include "cam/parametre.h"
#include "core/errors.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

// Three channels that each take a different path. The first carries nearly every element, with
// decimal commas, padded text, an unreadable PwmRatio and an attribute and element unknown to the
// reader. The second has no CamParams and gives no record. The third has an empty CamParams, so
// its record shows the defaults and the fallbacks to package data.
const char* const KANAL = R"(<Channel ChannelPort="2" ParamFlag="768" Ozel="x">
  <MaterialName>  5MM CS  D1.0  O2.fsm </MaterialName>
  <MaterialPath>C:\fsm\</MaterialPath>
  <PwmRatioFunc SmoothType="2" KnotCount="8">
    <Knot X="0" Y="50"/><Knot X="0" Y="50"/><Knot X="0" Y="50"/><Knot X="0" Y="50"/>
    <Knot X="100" Y="80"/><Knot X="100" Y="80"/><Knot X="100" Y="80"/><Knot X="100" Y="80"/>
  </PwmRatioFunc>
  <PwmFreqFunc Not="&quot;/&gt;&lt;Evil a=&quot;1&quot;/&gt;"><Knot X="10" Y="20"/></PwmFreqFunc>
  <CamParams WorkSpeed="25,5" LiftHeight="10" CutGap="0,15" MicroLen="0.3" PierceStepCount="2.7"
             SlowLeadLength="3" SlowLeadSpeed="8" Bilinmeyen="k">
    <Cut Height="1.2" GasPressure="0.8" PwmFreq="5000" Focus="-1.5" TimeStay="100" BeamSize="2"
         LaserCurrent="60" PeakPower="1800" PwmRatio="0,35" GasType="2"/>
    <LayerCutParams WorkAcc="3000" FirFreq="5" ArcTolerance=".02" CornerTolerance="0.08"/>
    <Pierce1 Height="6" TimeStay="300" Flags="6" GasType="3" PeakPower="800"/>
    <Pierce2 Height="4"/>
    <Pierce4 Flags="4"/>
    <LeadLineParam LeadDecSpd="12"/>
    <CornerParams Angle="90" PwmRatio="abc"/>
    <FilmEvaporate Speed="" WorkSpeed="150" PeakPower="500" GasType="1"/>
    <CoolPoint Speed="300"/>
    <Ozel A="1"/>
  </CamParams>
</Channel>
<Channel ChannelPort="3"><MaterialName>atla</MaterialName></Channel>
<Channel ChannelPort="0"><CamParams/></Channel>
)";

class CamPaket : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this initialiser runs again and every
    // test starts with an empty folder. The path depends only on the name and the process id:
    // separate processes don't collide, but tests inside one process share the path and rely on
    // running one after another.
    fs::path klasor = test::gecici_klasor("paket");
    void TearDown() override { fs::remove_all(klasor); }
};

TEST_F(CamPaket, ChannelsBecomeLayerRecords) {
    // The file name is input too: its words 3MM, DKP and N2 supply the fields of the record that
    // has no material file name.
    const fs::path yol = klasor / "3MM DKP N2.lxds";
    test::zip_yaz(yol, {{"Geometry/x.bin", "..."},
                        {"Technical/content.xml",
                         test::teknik_xml(KANAL, R"( Thickness="4" MaterialName="DKP" GasType="air")")}});
    const std::vector<Json> kayitlar = dosyadan_oku(yol);
    // Fatal on purpose, because both records are indexed below. Two records from three channels
    // also proves that the one without CamParams is skipped.
    ASSERT_EQ(kayitlar.size(), 2u);

    const Json& p = kayitlar[0];
    EXPECT_EQ(p["ad"], "5MM CS D1.0 O2");
    // The material file name wins over the root attributes, which say Thickness 4, DKP and air.
    // The root's values differ from the expected ones so that a wrong source shows up.
    EXPECT_EQ(p["kalinlik"], 5.0);
    EXPECT_EQ(p["malzeme"], "CS");
    EXPECT_EQ(p["nozul"], "D1.0");
    EXPECT_EQ(p["gaz"], "Oksijen");
    // Only the outer blanks are trimmed here. The double spaces inside and the extension stay,
    // while "ad" above has them collapsed and removed.
    EXPECT_EQ(p["fsm"], "5MM CS  D1.0  O2.fsm");
    EXPECT_EQ(p["fsm_yolu"], "C:\\fsm\\");
    EXPECT_EQ(p["katman_no"], 2);
    EXPECT_EQ(p["kaynak"], "3MM DKP N2.lxds");
    // The package states no laser power, so it is worked out from the Cut element: PeakPower 1800
    // W at LaserCurrent 60 percent gives 1800 / 0.60 = 3000 W.
    EXPECT_EQ(p["lazer_w"], 3000.0);

    const Json& k = p["kesim"];
    // Compared as a whole, so a surplus or lost key fails as well. PwmRatio "0,35" is a fraction
    // and becomes 35 percent. The 0.0 of kapama_gecikme has no attribute behind it and shows what
    // a missing one leaves.
    const Json beklenen_kesim = {
        {"hiz", 25.5},         {"yukseklik", 1.2},    {"gaz", "Oksijen"},   {"basinc", 0.8},
        {"tepe_guc", 60.0},    {"guc", 35.0},         {"akim", 100.0},      {"frekans", 5000.0},
        {"odak", -1.5},        {"huzme", 2.0},        {"acma_gecikme", 100.0},
        {"kapama_gecikme", 0.0}, {"kaldirma", 10.0},  {"kerf", 0.15},       {"mikro", 0.3},
        {"ivme", 3000.0},      {"fir", 5.0},          {"yay_tol", 0.02},    {"kose_tol", 0.08},
        {"tepe_w", 1800.0}};
    EXPECT_EQ(k, beklenen_kesim);

    const Json& d = p["delme"];
    // PierceStepCount "2.7" is cut to 2, not rounded to 3.
    EXPECT_EQ(d["kademe_sayisi"], 2);
    EXPECT_EQ(d["aktif"], true);
    // The list has nine stages even though only Pierce1, Pierce2 and Pierce4 are present. Each one
    // keeps its own index and the gaps are filled, so Pierce4 is found at index 3.
    ASSERT_EQ(d["kademeler"].size(), 9u);
    const Json& s1 = d["kademeler"][0];
    EXPECT_EQ(s1["yukseklik"], 6.0);
    EXPECT_EQ(s1["sure"], 300.0);
    EXPECT_EQ(s1["gaz"], "Azot");
    // Pierce1 has no LaserCurrent, so its PeakPower 800 is read as per mille, 800 / 10 = 80
    // percent, while tepe_w keeps the raw 800.
    EXPECT_EQ(s1["tepe_guc"], 80.0);
    EXPECT_EQ(s1["tepe_w"], 800.0);
    // Flags is a bit set: 4 stands for ekstra_aktif and 2 for adim_aktif. Pierce1 has 6 = 4 + 2
    // and gets both, Pierce4 has 4 and gets only the first.
    EXPECT_EQ(s1["ekstra_aktif"], true);
    EXPECT_EQ(s1["adim_aktif"], true);
    EXPECT_EQ(d["kademeler"][1]["gaz"], "");  // present without GasType
    EXPECT_EQ(d["kademeler"][2], _bos_kademe());  // absent: the default stage
    EXPECT_EQ(d["kademeler"][3]["ekstra_aktif"], true);
    EXPECT_EQ(d["kademeler"][3]["adim_aktif"], false);

    EXPECT_EQ(p["yavas_giris"], (Json{{"aktif", true}, {"uzunluk", 3.0}, {"hiz", 8.0}}));
    EXPECT_EQ(p["yavas_bitis"], (Json{{"aktif", false}, {"uzunluk", 0.0}, {"hiz", 5.0}}));
    EXPECT_EQ(p["giris_hatti"]["hiz"], 12.0);
    // A LeadLineParam that carries only a speed does not switch the lead line on; the value is
    // stored all the same.
    EXPECT_EQ(p["giris_hatti"]["aktif"], false);
    EXPECT_EQ(p["kose"]["aci"], 90.0);
    // PwmRatio "abc" can't be read, so the default of 10 stays and the rest of the element is
    // still taken.
    EXPECT_EQ(p["kose"]["guc"], 10.0);
    EXPECT_EQ(p["kose"]["aktif"], false);
    EXPECT_EQ(p["film"]["aktif"], true);
    // Speed is present but empty, so the value comes from WorkSpeed. An empty text counts as no
    // value and not as 0.
    EXPECT_EQ(p["film"]["hiz"], 150.0);
    EXPECT_EQ(p["film"]["tepe_guc"], 50.0);
    EXPECT_EQ(p["film"]["gaz"], "Hava");
    EXPECT_EQ(p["sogutma"]["aktif"], true);
    EXPECT_EQ(p["sogutma"]["hiz"], 300.0);

    const Json& guc = p["egriler"]["guc"];
    // The eight knots are two points written four times each. They are folded into distinct points
    // plus the repeat count in "tekrar", which egri_xml needs to write the same knots again.
    EXPECT_EQ(guc["noktalar"], (Json{{0.0, 50.0}, {100.0, 80.0}}));
    EXPECT_EQ(guc["tekrar"], 4);
    EXPECT_EQ(guc["aktif"], true);
    EXPECT_EQ(guc["oz"], (Json{{"SmoothType", "2"}, {"KnotCount", "8"}}));
    EXPECT_EQ(p["egriler"]["frekans"]["aktif"], false);
    EXPECT_EQ(p["egriler"]["frekans"]["tekrar"], 1);

    std::vector<std::string> ham;
    for (const auto& [ad, deger] : p["ham"].items()) ham.push_back(ad);
    // The raw elements stand in document order, and an unknown one such as Ozel is kept. The curve
    // and material elements are not among them.
    EXPECT_EQ(ham, (std::vector<std::string>{"Channel", "CamParams", "Cut", "LayerCutParams", "Pierce1",
                                             "Pierce2", "Pierce4", "LeadLineParam", "CornerParams",
                                             "FilmEvaporate", "CoolPoint", "Ozel"}));
    EXPECT_EQ(p["ham"]["Channel"]["Ozel"], "x");
    EXPECT_EQ(p["ham"]["CamParams"]["WorkSpeed"], "25,5");  // texts exactly as in the file
    EXPECT_EQ(p["ham"]["LayerCutParams"]["ArcTolerance"], ".02");

    // Without a material file name: the package's file name and the root.
    const Json& q = kayitlar[1];
    EXPECT_EQ(q["ad"], "3MM DKP N2 \u2014 katman 1");
    // ChannelPort 0 gives layer number 1, and the same number ends the generated name.
    EXPECT_EQ(q["katman_no"], 1);
    EXPECT_EQ(q["kalinlik"], 3.0);
    EXPECT_EQ(q["malzeme"], "DKP");
    EXPECT_EQ(q["gaz"], "Azot");
    // The gas found in the package name fills only the record's own "gaz". The cutting gas stays
    // empty because there is no Cut element.
    EXPECT_EQ(q["kesim"]["gaz"], "");
    EXPECT_EQ(q["fsm"], "");
    EXPECT_EQ(q["delme"]["kademe_sayisi"], 1);
    EXPECT_EQ(q["ham"].size(), 2u);
    EXPECT_NE(p["id"], q["id"]);
}

TEST_F(CamPaket, ReadRecordGoesBackIntoItsPackageForm) {
    const fs::path yol = klasor / "a.nsds";
    test::zip_yaz(yol, {{"Technical/content.xml", test::teknik_xml(KANAL)}});
    Json p = dosyadan_oku(yol).at(0);
    const Json h = ham_guncelle(p, 1000.0);
    // A changed form is fine here, since the decimal comma of WorkSpeed becomes a point, but
    // CutGap keeps its comma and leading zero.
    EXPECT_EQ(h["CamParams"]["WorkSpeed"], "25.5");
    EXPECT_EQ(h["CamParams"]["CutGap"], "0,15");
    EXPECT_EQ(h["CamParams"]["Bilinmeyen"], "k");
    EXPECT_EQ(h["Cut"]["PwmRatio"], ".35");
    EXPECT_EQ(h["Cut"]["LaserCurrent"], "60");
    EXPECT_EQ(h["Cut"]["PeakPower"], "1800");  // the record's own 3000 W wins
    EXPECT_EQ(h["Cut"]["GasType"], "2");
    EXPECT_EQ(h["Pierce1"]["Flags"], "6");
    EXPECT_EQ(h["Pierce1"]["GasType"], "3");

    // Attribute texts of the package reach another package only escaped
    // ('>' may stand in an attribute value).
    const std::string xml = egri_xml("PwmFreqFunc", p["egriler"]["frekans"]);
    // Only the opening tag is compared. KnotCount is missing in the package and is added from the
    // data: one point times one repeat.
    EXPECT_EQ(xml.substr(0, xml.find('\n')),
              "<PwmFreqFunc Not=\"&quot;/>&lt;Evil a=&quot;1&quot;/>\" KnotCount=\"1\">");
}

TEST_F(CamPaket, TechnicalMemberChoice) {
    const std::string bir = test::teknik_xml(test::kanal_xml(1, "BIR.fsm"));
    const std::string iki = test::teknik_xml(test::kanal_xml(1, "IKI.fsm"));
    const std::string uc = test::teknik_xml(test::kanal_xml(1, "UC.fsm"));
    struct Durum {
        std::vector<std::pair<std::string, std::string>> uyeler;
        const char* ad;
    };
    // In the first two cases the expected member is listed second, so archive order doesn't
    // decide. The third shows that the folder is matched without regard to case and that
    // content.xml in a foreign folder is passed over.
    const Durum durumlar[] = {
        {{{"Technical/Details/1/content.xml", iki}, {"Technical/content.xml", bir}}, "BIR"},
        {{{"technical/Details/2/content.xml", uc}, {"Technical/Details/1/content.xml", iki}}, "IKI"},
        {{{"x/content.xml", bir}, {"TECHNICAL/Details/2/content.xml", uc}}, "UC"},
    };
    int i = 0;
    for (const auto& d : durumlar) {
        const fs::path yol = klasor / ("secim" + std::to_string(i++) + ".lxds");
        test::zip_yaz(yol, d.uyeler);
        EXPECT_EQ(dosyadan_oku(yol).at(0)["ad"], d.ad);
    }

    const fs::path yok = klasor / "yok.lxds";
    // Unlike the folder's, the case of the member's file name counts: Content.xml is not accepted.
    test::zip_yaz(yok, {{"Technical/Content.xml", bir}});
    try {
        dosyadan_oku(yok);
        ADD_FAILURE();
    } catch (const DegerHatasi& e) {
        EXPECT_STREQ(e.what(), "Dosyada teknik parametre bölümü bulunamadı.");
    }

    const fs::path kanalsiz = klasor / "kanalsiz.lxds";
    // A valid document without channels is an empty result, not an error.
    test::zip_yaz(kanalsiz, {{"Technical/content.xml", "<Technical/>"}});
    EXPECT_TRUE(dosyadan_oku(kanalsiz).empty());
}

TEST_F(CamPaket, BadPackagesGiveClearErrors) {
    EXPECT_THROW(dosyadan_oku(klasor / "yok.lxds"), DosyaHatasi);

    const fs::path metin = klasor / "metin.lxds";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(metin) << "zip degil";
    EXPECT_THROW(dosyadan_oku(metin), ZipHatasi);

    const fs::path bozuk_xml = klasor / "bozuk.lxds";
    test::zip_yaz(bozuk_xml, {{"Technical/content.xml", "<Technical><Channels></Technical>"}});
    EXPECT_THROW(dosyadan_oku(bozuk_xml), XmlHatasi);

    // An oversized member is refused before it is unpacked.
    const fs::path buyuk = klasor / "buyuk.lxds";
    // One byte over the limit. Blanks are no XML document either, so the ZipHatasi below shows
    // that the size check came before the parser.
    test::zip_yaz(buyuk, {{"Technical/content.xml", std::string(TEKNIK_UYE_AZAMI + 1, ' ')}});
    EXPECT_THROW(dosyadan_oku(buyuk), ZipHatasi);

    // Many distinct names are taken in one pass, and the layer count is capped.
    std::string cok_oz;
    // With a linear search for each name, 100000 attributes would cost about five billion
    // comparisons, which would make this test very slow.
    for (int i = 0; i < 100000; ++i) cok_oz += " a" + std::to_string(i) + "=\"1\"";
    const fs::path oznitelikli = klasor / "oznitelikli.lxds";
    test::zip_yaz(oznitelikli, {{"Technical/content.xml",
                                 test::teknik_xml("<Channel><CamParams" + cok_oz + "/></Channel>")}});
    EXPECT_EQ(dosyadan_oku(oznitelikli).at(0)["ham"]["CamParams"].size(), 100000u);
    std::string kanallar;
    // The "<=" makes one channel more than the cap. Each needs its CamParams, because a channel
    // without it gives no record.
    for (std::size_t i = 0; i <= KATMAN_AZAMI; ++i) kanallar += "<Channel><CamParams/></Channel>";
    const fs::path katmanli = klasor / "katmanli.lxds";
    test::zip_yaz(katmanli, {{"Technical/content.xml", test::teknik_xml(kanallar)}});
    EXPECT_THROW(dosyadan_oku(katmanli), DegerHatasi);

    // Text that claims UTF-8 and is not cannot reach the library file.
    const fs::path latin = klasor / "latin.lxds";
    // The byte FE occurs nowhere in valid UTF-8, while the XML header written by teknik_xml
    // declares that encoding.
    test::zip_yaz(latin, {{"Technical/content.xml", test::teknik_xml(test::kanal_xml(1, "A\xfe.fsm"))}});
    EXPECT_THROW(dosyadan_oku(latin), XmlHatasi);
}

}  // namespace
}  // namespace velmorak
