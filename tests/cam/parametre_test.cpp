// Layer record, value readers, material file names and the text forms that
// go into controller files.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "cam/parametre.h"
#include "core/errors.h"

namespace velmorak {
namespace {

TEST(CamSayi, ControllerNumberTexts) {
    EXPECT_EQ(_sayi("1,5"), 1.5);
    EXPECT_EQ(_sayi(" 2 "), 2.0);
    EXPECT_EQ(_sayi(Json(3)), 3.0);
    EXPECT_EQ(_sayi(Json(nullptr), 7.0), 7.0);
    EXPECT_EQ(_sayi(nullptr, 7.0), 7.0);
    // Each of these counts as unreadable and gives the fallback. "1.000,5" is refused because a
    // thousands separator is not supported, and "nan", "inf" and the overflowing "1e999" because
    // no value that isn't finite may get into a record.
    for (const char* bozuk : {"", "   ", "abc", "1.000,5", "true", "nan", "inf", "1e999"}) {
        EXPECT_EQ(_sayi(bozuk, 9.0), 9.0) << bozuk;
        // Without a fallback the caller gets nullopt and can tell a missing value from a real 0.
        EXPECT_EQ(_sayi(bozuk), std::nullopt) << bozuk;
    }
    // A JSON boolean is not taken as the number 1.
    EXPECT_EQ(_sayi(Json(true), 9.0), 9.0);
}

TEST(CamGaz, CodesBothWays) {
    // Blanks and a zero fraction are tolerated, but a leading zero is not: "02" further down
    // becomes the unknown gas "Gaz 02".
    for (const char* kod : {"2", "2.0", " 2 "}) EXPECT_EQ(_gaz_kodu(kod), "Oksijen") << kod;
    EXPECT_EQ(_gaz_kodu("0"), "Hava");
    EXPECT_EQ(_gaz_kodu("1"), "Hava");
    EXPECT_EQ(_gaz_kodu("3"), "Azot");
    // An unknown code stays visible in the name. Such a name has no code of its own when written,
    // which is what lets the package's attribute survive.
    EXPECT_EQ(_gaz_kodu("7"), "Gaz 7");
    EXPECT_EQ(_gaz_kodu("02"), "Gaz 02");
    EXPECT_EQ(_gaz_kodu(""), "Gaz ");

    // A name written as a code reads back as the same name; "0" goes out as "1".
    for (const char* ad : {"Hava", "Oksijen", "Azot"}) {
        Json oz = Json::object();
        _gaz_yaz(oz, ad);
        EXPECT_EQ(_gaz_kodu(oz["GasType"].get<std::string>()), ad);
    }
    // Codes 0 and 1 both read as Hava, so the original 0 can't be recovered from the name.
    Json oz = {{"GasType", "0"}};
    _gaz_yaz(oz, _gaz_kodu("0"));
    EXPECT_EQ(oz["GasType"], "1");

    Json bilinmeyen = {{"A", "1"}, {"GasType", "7"}};
    _gaz_yaz(bilinmeyen, _gaz_kodu("7"));  // "Gaz 7" has no code: the package's stays
    EXPECT_EQ(bilinmeyen, (Json{{"A", "1"}, {"GasType", "7"}}));
    // An empty name means that no gas is set and removes the attribute, in contrast to an unknown
    // name, which leaves it alone.
    _gaz_yaz(bilinmeyen, "");
    EXPECT_EQ(bilinmeyen, (Json{{"A", "1"}}));
    _gaz_yaz(bilinmeyen, nullptr);
    _gaz_yaz(bilinmeyen, "Argon");
    EXPECT_EQ(bilinmeyen, (Json{{"A", "1"}}));
}

TEST(CamGuc, PerMilleAndPeakPowerReading) {
    // Values above 100 are taken as per mille and divided by 10, others as percent. Exactly 100 is
    // still percent, while 100.5 becomes 10.05, so the result drops sharply just past the limit.
    EXPECT_EQ(_yuzde_binde(1000.0), 100.0);
    EXPECT_EQ(_yuzde_binde(500.0), 50.0);
    EXPECT_EQ(_yuzde_binde(100.0), 100.0);
    EXPECT_EQ(_yuzde_binde(100.5), 10.05);
    EXPECT_EQ(_yuzde_binde(40.0), 40.0);
    EXPECT_EQ(_yuzde_binde(std::nullopt), std::nullopt);

    struct Durum {
        Json oz;
        Json beklenen;
    };
    // Neither start value matches what a case writes to that field, so an untouched field can be
    // recognised, such as tepe_w staying 1 when only LaserCurrent is given.
    const Json baslangic = {{"tepe_guc", 100.0}, {"tepe_w", 1.0}};
    // LaserCurrent decides the percentage if it can be read. Otherwise PeakPower is used as per
    // mille, so 800 gives 80. An unreadable LaserCurrent is treated like a missing one, and
    // without either attribute nothing changes.
    const Durum durumlar[] = {
        {{{"LaserCurrent", "60"}, {"PeakPower", "1800"}}, {{"tepe_guc", 60.0}, {"tepe_w", 1800.0}}},
        {{{"PeakPower", "800"}}, {{"tepe_guc", 80.0}, {"tepe_w", 800.0}}},
        {{{"LaserCurrent", "45"}}, {{"tepe_guc", 45.0}, {"tepe_w", 1.0}}},
        {{{"LaserCurrent", "x"}, {"PeakPower", "500"}}, {{"tepe_guc", 50.0}, {"tepe_w", 500.0}}},
        {Json::object(), baslangic},
    };
    for (const auto& d : durumlar) {
        // A fresh copy for each case, because _guc_oku writes into its second argument.
        Json k = baslangic;
        _guc_oku(d.oz, k);
        EXPECT_EQ(k, d.beklenen) << d.oz.dump();
    }
}

TEST(CamYaz, NumberTextForms) {
    // The form is nine significant digits with the zero before the point dropped: 0.1 + 0.2 gives
    // 0.300000000 and then ".3". Exponent forms stay as they are, a numeric string is converted
    // first ("2.50" to "2.5"), and null is written as 0.
    const std::pair<Json, const char*> durumlar[] = {
        {nullptr, "0"},
        {true, "true"},
        {false, "false"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {0.05, ".05"},
        {0.00001, "1e-05"},
        {-0.00001, "-1e-05"},
        {1234567890.0, "1.23456789e+09"},
        {123456789, "123456789"},
        {0.1 + 0.2, ".3"},
        {"2.50", "2.5"},
        {1000, "1000"},
        {2.5, "2.5"},
        {5000.0, "5000"},
        {33.333333333333336, "33.3333333"},
    };
    for (const auto& [deger, metin] : durumlar) EXPECT_EQ(_yaz(deger), metin) << deger.dump();
    // Unlike _sayi, which falls back, writing refuses what isn't a number, so a bad value can't
    // reach a controller file as a made-up one.
    EXPECT_THROW(_yaz("abc"), DonusumHatasi);
    EXPECT_THROW(_yaz(Json::array()), DonusumHatasi);
}

TEST(CamYaz, PeakPowerInWatts) {
    struct Durum {
        Json yuzde;
        double w;
        const char* akim;
        const char* tepe;
    };
    // LaserCurrent carries the percentage itself and PeakPower the watts: 3000 * 80 / 100 = 2400.
    // A null percentage writes 0 to both.
    const Durum durumlar[] = {
        {80, 3000, "80", "2400"},
        {33.3333, 1000, "33.3333", "333.333"},
        {100, 1000, "100", "1000"},
        {nullptr, 1000, "0", "0"},
    };
    for (const auto& d : durumlar) {
        Json oz = Json::object();
        _guc_yaz(oz, d.yuzde, d.w);
        EXPECT_EQ(oz, (Json{{"LaserCurrent", d.akim}, {"PeakPower", d.tepe}})) << d.yuzde.dump();
    }
}

TEST(CamEgriXml, MachineFormOfACurve) {
    Json egri = {{"aktif", true}, {"noktalar", {{0, 20}, {100, 100}}}, {"oz", Json::object()}};
    // The curve has no "tekrar", so the default of four knots per point applies: two points give
    // KnotCount 8. SmoothType 3 is added because the curve is active and stores none of its own.
    std::string beklenen = "<PwmRatioFunc KnotCount=\"8\" SmoothType=\"3\">\n"
                           "\t<NormalS X=\"1\"/>\n\t<NormalE X=\"1\"/>\n"
                           "\t<Bound Top=\"1\" Right=\"100\" Bottom=\"100\"/>\n";
    for (int i = 0; i < 4; ++i) beklenen += "\t<Knot X=\"0\" Y=\"20\"/>\n";
    for (int i = 0; i < 4; ++i) beklenen += "\t<Knot X=\"100\" Y=\"100\"/>\n";
    beklenen += "</PwmRatioFunc>";
    EXPECT_EQ(egri_xml("PwmRatioFunc", egri), beklenen);

    egri["aktif"] = false;
    const std::string kapali = egri_xml("PwmRatioFunc", egri);
    // Switching the curve off drops the added SmoothType, but the knots are still counted and
    // written.
    EXPECT_EQ(kapali.substr(0, kapali.find('\n')), "<PwmRatioFunc KnotCount=\"8\">");

    // Read from a package: stored attributes keep their order, KnotCount its place.
    Json okunan = {{"aktif", true},
                   {"noktalar", {{0, 0.5}, {50, 60}, {100, 80}}},
                   {"oz", {{"KnotCount", "12"}, {"SmoothType", "2"}}},
                   {"tekrar", 4}};
    const std::string s = egri_xml("PwmRatioFunc", okunan);
    // KnotCount is computed again as 3 points * 4 = 12. The stored SmoothType 2 is not replaced by
    // the 3 of a new curve.
    EXPECT_EQ(s.substr(0, s.find('\n')), "<PwmRatioFunc KnotCount=\"12\" SmoothType=\"2\">");
    EXPECT_NE(s.find("\t<Knot X=\"0\" Y=\"0.5\"/>"), std::string::npos);  // "%.9g" keeps the zero
    EXPECT_EQ(okunan["oz"], (Json{{"KnotCount", "12"}, {"SmoothType", "2"}}));

    okunan["tekrar"] = 1;
    okunan["noktalar"] = {{1, 1}, {1, 1}};
    const std::string bir = egri_xml("PwmFreqFunc", okunan);
    // Equal points are not merged when writing: two points with one repeat give 2, which also
    // overrides the stored "12".
    EXPECT_EQ(bir.substr(0, bir.find('\n')), "<PwmFreqFunc KnotCount=\"2\" SmoothType=\"2\">");
    // Six line breaks: the opening tag, NormalS, NormalE, Bound and two knots. The closing tag
    // ends without one.
    EXPECT_EQ(std::count(bir.begin(), bir.end(), '\n'), 6);

    for (bool aktif : {true, false}) {
        Json bos = {{"aktif", aktif}, {"noktalar", Json::array()}, {"oz", {{"A", "1"}}}};
        // Without points only an empty element is written, whether active or not, and the stored
        // attributes are dropped.
        EXPECT_EQ(egri_xml("PwmFreqFunc", bos), "<PwmFreqFunc/>");
    }
}

TEST(CamEgriXml, ValuesFromAPackageCannotAddElements) {
    Json egri = {{"aktif", false},
                 {"noktalar", {{10, 20}}},
                 {"oz", {{"Not", "\"/><Evil a=\"1\"/><X y=\"&"}}},
                 {"tekrar", 1}};
    const std::string s = egri_xml("PwmFreqFunc", egri);
    pugi::xml_document belge;
    // Parsing the text again proves more than comparing strings: the hostile value must come back
    // unchanged as one attribute and must not have become an element.
    ASSERT_TRUE(belge.load_string(s.c_str()));
    pugi::xml_node kok = belge.document_element();
    EXPECT_STREQ(kok.name(), "PwmFreqFunc");
    EXPECT_STREQ(kok.attribute("Not").value(), "\"/><Evil a=\"1\"/><X y=\"&");
    EXPECT_FALSE(kok.child("Evil"));
    // NormalS, NormalE, Bound and the single Knot.
    EXPECT_EQ(std::distance(kok.children().begin(), kok.children().end()), 4);

    // Values can be escaped but XML names can't, so a name holding quotes or blanks has to be
    // refused. The same goes for the element name below.
    egri["oz"] = {{"a=\"1\" b", "x"}};
    EXPECT_THROW(egri_xml("PwmFreqFunc", egri), DegerHatasi);
    // Cleared so that each of the next two errors can come only from the input it is about.
    egri["oz"] = Json::object();
    EXPECT_THROW(egri_xml("Pwm Func", egri), DegerHatasi);
    egri["tekrar"] = 1e9;  // a hand-edited count must not build a file of that size
    EXPECT_THROW(egri_xml("PwmFreqFunc", egri), DegerHatasi);
}

TEST(CamKayit, NewRecordDefaults) {
    Json a = bos_parametre();
    Json b = bos_parametre();
    EXPECT_EQ(a["ad"], "Yeni parametre");
    EXPECT_NE(a["id"], b["id"]);
    const std::string id = a["id"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The id is a random UUID written without hyphens; its 13th digit is the version, 4.
    EXPECT_EQ(id[12], '4');
    EXPECT_EQ(a["tarih"].get<std::string>().size(), 16u);
    EXPECT_EQ(a["delme"]["kademeler"].size(), 9u);
    EXPECT_EQ(a["delme"]["kademe_sayisi"], 1);
    EXPECT_EQ(a["delme"]["aktif"], true);
    // tepe_w is not among the defaults. It is added when a package's PeakPower is read.
    EXPECT_EQ(a["kesim"].size(), 19u);
    // Null means that the power is unknown, and ham_guncelle then takes its argument or 1000 W.
    EXPECT_TRUE(a["lazer_w"].is_null());
    // The kind of number is checked on its own because Json treats 1 and 1.0 as equal, so a
    // comparison of values would miss a change.
    EXPECT_TRUE(a["kalinlik"].is_number_float());
    EXPECT_TRUE(a["katman_no"].is_number_integer());
    EXPECT_EQ(a["bayraklar"].size(), BAYRAKLAR.size());

    // Stages never share state.
    a["delme"]["kademeler"][0]["sure"] = 1.0;
    EXPECT_EQ(a["delme"]["kademeler"][1]["sure"], 500.0);
    EXPECT_EQ(_bos_kademe()["sure"], 500.0);
    EXPECT_EQ(bos_parametre("X")["ad"], "X");
}

TEST(CamKayit, CompletionKeepsWhatIsThere) {
    Json bos = Json::object();
    tamamla(bos);
    EXPECT_EQ(bos["ad"], "Parametre");
    EXPECT_EQ(bos.size(), bos_parametre().size());

    Json p = {{"ad", "Eski"},
              {"ozel", {{"x", 1}}},
              {"kesim", {{"hiz", "80"}}},
              {"egriler", {{"guc", {{"aktif", true}}}}},
              {"delme", {{"kademeler", {{{"sure", 1.0}}, Json::object(), Json::object()}}}}};
    Json& sonuc = tamamla(p);
    // The record is completed in place and the same object is returned, so references to it stay
    // usable.
    EXPECT_EQ(&sonuc, &p);
    EXPECT_EQ(p["ozel"], (Json{{"x", 1}}));
    EXPECT_EQ(p["kesim"]["hiz"], "80");  // never converted
    EXPECT_EQ(p["kesim"].size(), 19u);
    EXPECT_EQ(p["egriler"]["guc"], (Json{{"aktif", true}}));  // one level deep only
    EXPECT_EQ(p["egriler"]["frekans"]["noktalar"], Json::array());
    EXPECT_EQ(p["delme"]["kademeler"].size(), 9u);
    EXPECT_EQ(p["delme"]["kademeler"][0]["sure"], 1.0);
    // Stages are the exception to the one-level rule: every existing stage is filled key by key,
    // and then the list is extended to nine.
    EXPECT_EQ(p["delme"]["kademeler"][0]["ufleme"], 250.0);
    EXPECT_EQ(p["delme"]["aktif"], true);

    Json uzun = {{"delme", {{"kademeler", Json::array()}}}};
    for (int i = 0; i < 12; ++i) uzun["delme"]["kademeler"].push_back(Json::object());
    // A list longer than nine is never shortened, so no stored stage is lost.
    EXPECT_EQ(tamamla(uzun)["delme"]["kademeler"].size(), 12u);

    Json liste = Json::array();
    EXPECT_THROW(tamamla(liste), DegerHatasi);
    // Wrong types are reported and not replaced by defaults, which would silently discard the
    // user's data.
    Json kotu = {{"delme", {{"kademeler", {1, 2}}}}};
    EXPECT_THROW(tamamla(kotu), DegerHatasi);
}

TEST(CamAdCoz, MaterialFileNames) {
    struct Durum {
        const char* ad;
        Json beklenen;
    };
    // The first match for each field wins and later ones stay in the material: "CS CS O2 N2" gives
    // Oksijen and "CS CS N2". A lone number can be the thickness, as in MS_8_N2. Only one
    // extension is removed, so "12.fsm.fsm" leaves "12.fsm", which is no number. The dotted
    // capital in OKSİJEN keeps it from matching the gas word. In the last row the literal is split
    // because the hex escape would otherwise swallow the digit 2.
    const Durum durumlar[] = {
        {"5MM CS  D1.0  O2.fsm",
         {{"ad", "5MM CS D1.0 O2"}, {"kalinlik", 5.0}, {"nozul", "D1.0"}, {"gaz", "Oksijen"}, {"malzeme", "CS"}}},
        {"MS_8_N2.fsm", {{"ad", "MS_8_N2"}, {"gaz", "Azot"}, {"kalinlik", 8.0}, {"malzeme", "MS"}}},
        {"Paslanmaz 1,5mm azot d2,0.xml",
         {{"ad", "Paslanmaz 1,5mm azot d2,0"}, {"kalinlik", 1.5}, {"gaz", "Azot"}, {"nozul", "D2,0"},
          {"malzeme", "Paslanmaz"}}},
        {"Al-3mm-hava.LCM", {{"ad", "Al-3mm-hava"}, {"kalinlik", 3.0}, {"gaz", "Hava"}, {"malzeme", "Al"}}},
        {"", {{"ad", ""}}},
        {"CS CS O2 N2", {{"ad", "CS CS O2 N2"}, {"gaz", "Oksijen"}, {"malzeme", "CS CS N2"}}},
        {" 2mm 3mm ", {{"ad", "2mm 3mm"}, {"kalinlik", 2.0}, {"malzeme", "3mm"}}},
        {"12.fsm.fsm", {{"ad", "12.fsm"}, {"malzeme", "12.fsm"}}},
        {"OKSİJEN 4MM", {{"ad", "OKSİJEN 4MM"}, {"kalinlik", 4.0}, {"malzeme", "OKSİJEN"}}},
        {"oksijen", {{"ad", "oksijen"}, {"gaz", "Oksijen"}}},
        {"D1.5 d2 s235", {{"ad", "D1.5 d2 s235"}, {"nozul", "D1.5"}, {"malzeme", "d2 s235"}}},
        {"\xc2\xa0" "2\tMM\xe3\x80\x80x", {{"ad", "2 MM x"}, {"kalinlik", 2.0}, {"malzeme", "MM x"}}},
    };
    for (const auto& d : durumlar) {
        const Json sonuc = ad_coz(d.ad);
        EXPECT_EQ(sonuc, d.beklenen) << d.ad;
        // dump() writes the keys in their stored order, so this fixes the order too. In MS_8_N2
        // the gas comes before the thickness, although the 8 stands first in the name.
        EXPECT_EQ(sonuc.dump(), d.beklenen.dump()) << "key order of " << d.ad;
    }
}

TEST(CamHamGuncelle, RecordMadeInTheProgram) {
    // A partial record: completed in place before anything is read.
    Json p = {{"kesim", {{"guc", 55.0}, {"tepe_guc", 80.0}, {"gaz", "Azot"}, {"kerf", 0.0}}},
              {"delme", {{"aktif", false}}},
              {"yavas_giris", {{"hiz", 7.5}}}};
    const Json h = ham_guncelle(p, 3000.0);

    std::vector<std::string> girisler;
    for (const auto& [ad, deger] : h.items()) girisler.push_back(ad);
    std::vector<std::string> beklenen = {"Channel", "CamParams", "Cut", "LayerCutParams"};
    for (int i = 1; i <= 9; ++i) beklenen.push_back("Pierce" + std::to_string(i));
    // Only these elements are made for a record without package data. Film, cooling and corner
    // elements are not invented.
    EXPECT_EQ(girisler, beklenen);
    EXPECT_EQ(h["Channel"], (Json{{"ParamFlag", "768"}, {"DefPwmFreqFunc", "true"}, {"DefPwmRatioFunc", "true"}}));
    // Piercing is off, so PierceStepCount is 0 although the default stage count is 1. The inactive
    // slow lead is written with length 0 but keeps its speed. CutGap is left out, since kerf is 0
    // and no package text exists.
    EXPECT_EQ(h["CamParams"],
              (Json{{"WorkSpeed", "50"}, {"LiftHeight", "5"}, {"DelayBeforeLaserOff", "0"},
                    {"PierceStepCount", "0"}, {"SlowLeadLength", "0"}, {"SlowLeadSpeed", "7.5"},
                    {"SlowEndLength", "0"}, {"SlowEndSpeed", "5"}}));
    EXPECT_EQ(h["Cut"]["PwmRatio"], ".55");
    EXPECT_EQ(h["Cut"]["LaserCurrent"], "80");
    EXPECT_EQ(h["Cut"]["PeakPower"], "2400");
    EXPECT_EQ(h["Cut"]["GasType"], "3");
    EXPECT_EQ(h["Cut"]["BeamSize"], "0");
    EXPECT_EQ(h["LayerCutParams"],
              (Json{{"WorkAcc", "2000"}, {"FirFreq", "4"}, {"ArcTolerance", ".05"}, {"CornerTolerance", ".1"}}));
    EXPECT_EQ(h["Pierce1"]["TimeStay"], "500");
    EXPECT_EQ(h["Pierce1"]["PeakPower"], "3000");
    EXPECT_FALSE(h["Pierce1"].contains("Flags"));
    // The new raw form is only returned. The record's own "ham" stays empty.
    EXPECT_EQ(p["ham"], Json::object());

    // Without a power anywhere 1000 W is taken.
    Json q = bos_parametre();
    EXPECT_EQ(ham_guncelle(q)["Cut"]["PeakPower"], "1000");
    q["lazer_w"] = 2000.0;
    // The record's own power goes before the argument: 100 percent of 2000 W, not of 3000 W.
    EXPECT_EQ(ham_guncelle(q, 3000.0)["Cut"]["PeakPower"], "2000");
}

TEST(CamHamGuncelle, RawRecordOfAPackageIsKeptAndUpdated) {
    Json p = bos_parametre();
    p["kesim"]["kerf"] = 0.2;
    p["delme"]["kademe_sayisi"] = 2.7;
    p["delme"]["kademeler"][0]["ekstra_aktif"] = false;
    p["delme"]["kademeler"][0]["adim_aktif"] = true;
    p["delme"]["kademeler"][0]["gaz"] = "Gaz 7";
    // Twelve stages, but only the first nine are written. Pierce10 below must therefore keep the
    // package's content and not take that of stage ten.
    for (int i = 0; i < 3; ++i) p["delme"]["kademeler"].push_back(_bos_kademe());
    p["ham"] = {{"Channel", {{"ChannelPort", "2"}}},
                {"CamParams", {{"Bilinmeyen", "k"}, {"CutGap", "0,15"}, {"WorkSpeed", "1"}}},
                {"Ozel", {{"A", "1"}}},
                {"Pierce1", {{"Flags", "7"}, {"GasType", "7"}, {"Z", "z"}}},
                {"Pierce2", {{"Flags", "6"}}},
                {"Pierce3", {{"Flags", "bozuk"}}},
                {"Pierce10", {{"Height", "9"}}}};
    const Json eski = p["ham"];
    const Json h = ham_guncelle(p);
    EXPECT_EQ(p["ham"], eski);
    // A second call gives the same result, which holds only because the first left its source data
    // alone.
    EXPECT_EQ(ham_guncelle(p), h);

    // The defaults for Channel, such as ParamFlag, are not mixed into a Channel that came from a
    // package.
    EXPECT_EQ(h["Channel"], (Json{{"ChannelPort", "2"}}));
    EXPECT_EQ(h["CamParams"].begin().key(), "Bilinmeyen");
    // The new value takes the decimal sign of the old text: "0,15" leads to "0,2", and the "0.15"
    // set further down to ".2".
    EXPECT_EQ(h["CamParams"]["CutGap"], "0,2");
    EXPECT_EQ(h["CamParams"]["PierceStepCount"], "2");
    // Only the bits 4 and 2 belong to the record. From 7 = 4 + 2 + 1 the 4 is cleared and the 2
    // set, and the unknown 1 is kept, which gives 3.
    EXPECT_EQ(h["Pierce1"]["Flags"], "3");
    EXPECT_EQ(h["Pierce1"]["GasType"], "7");
    EXPECT_EQ(h["Pierce1"]["Z"], "z");
    // Here 6 loses both bits, and a result of 0 removes the attribute. In Pierce3 an unreadable
    // text counts as 0 and ends the same way.
    EXPECT_FALSE(h["Pierce2"].contains("Flags"));
    EXPECT_FALSE(h["Pierce3"].contains("Flags"));
    EXPECT_EQ(h["Pierce10"], (Json{{"Height", "9"}}));
    std::vector<std::string> girisler;
    for (const auto& [ad, deger] : h.items()) girisler.push_back(ad);
    // Elements from the package keep their places and the new ones follow, so Ozel stays third and
    // Pierce9 comes last, even after Pierce10.
    EXPECT_EQ(girisler[2], "Ozel");
    EXPECT_EQ(girisler.back(), "Pierce9");

    p["ham"]["CamParams"]["CutGap"] = "0.15";
    EXPECT_EQ(ham_guncelle(p)["CamParams"]["CutGap"], ".2");

    p["kesim"]["hiz"] = "hızlı";
    EXPECT_THROW(ham_guncelle(p), DonusumHatasi);
    // Restored first, so that the second error can come only from the stage's "sure".
    p["kesim"]["hiz"] = 50.0;
    p["delme"]["kademeler"][1].erase("sure");
    p["delme"]["kademeler"][1]["sure"] = Json::array();
    EXPECT_THROW(ham_guncelle(p), DonusumHatasi);
}

TEST(CamTablolar, ProfileAndVocabulary) {
    // These sizes are fixed on purpose: whoever adds or removes a field has to change the number
    // here as well.
    EXPECT_EQ(VARSAYILAN_MAKINE.size(), 47u);
    // Together with the last key this catches a changed order at either end of the profile.
    EXPECT_EQ(VARSAYILAN_MAKINE.begin().key(), "hareket_hizi");
    EXPECT_EQ((--VARSAYILAN_MAKINE.end()).key(), "isaret_once");
    EXPECT_EQ(MAKINE_ALANLARI.size(), 14u);
    // A field listed without a default in the profile would have no value to show, so each key
    // must exist there.
    for (const Alan& a : MAKINE_ALANLARI) EXPECT_TRUE(VARSAYILAN_MAKINE.contains(a.anahtar)) << a.anahtar;
    EXPECT_EQ(KESIM_ALANLARI.size(), 18u);
    EXPECT_EQ(KALEM_ADLARI.size(), 9u);
    EXPECT_EQ(KATMANLAR.front().anahtar, "tabaka");
}

}  // namespace
}  // namespace velmorak
