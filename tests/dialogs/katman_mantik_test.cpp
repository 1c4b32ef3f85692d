// The parameter screens' computations without Tk: curve values and the point
// editor's text, the peak power in watts, the name of a saved record, the
// top row's lookup, the library table's rows, search and sort keys, the JSON
// exchange (ids kept unique, all or nothing), the import report and the
// records linked to material files.
#include "cam/parametre.h"
#include "core/dil.h"
#include "core/errors.h"
#include "dialogs/katman_mantik.h"
#include "dialogs/kutuphane_mantik.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

using namespace velmorak;
using namespace velmorak::dialogs;

namespace {

// Builds a curve in the form in which records store it, an array of two-number arrays, for use
// both as input and as the expected result.
Json noktalar(std::initializer_list<std::pair<double, double>> n) {
    Json s = Json::array();
    for (auto [a, b] : n) s.push_back(Json::array({a, b}));
    return s;
}

// The process id in the name keeps test runs at the same time apart, and a folder left by an
// earlier run with the same id is emptied first. Each caller removes its folder at the end.
std::filesystem::path gecici_klasor(const char* ad) {
    auto k = std::filesystem::temp_directory_path() / (std::string("velmorak_h30_") + ad + "_" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(k);
    std::filesystem::create_directories(k);
    return k;
}

}  // namespace

TEST(EgriDegeri, TabloIleDurumlar) {
    const auto iki = egri_noktalari(noktalar({{20, 40}, {60, 80}}));
    // Between two points the curve follows an S-shape, y0 + (y1 - y0) * t * t * (3 - 2t). For x =
    // 30, t = 10/40 = 0.25, the factor is 0.15625 and the result 40 + 6.25 = 46.25. Outside the
    // points the end values hold.
    const std::pair<double, double> durumlar[] = {{0, 40},        {10, 40}, {20, 40},          {25, 41.71875},
                                                  {30, 46.25},    {40, 60}, {50, 73.75},       {55, 78.28125},
                                                  {60, 80},       {99, 80}};
    for (auto [x, beklenen] : durumlar) EXPECT_DOUBLE_EQ(*egri_degeri(iki, x), beklenen) << x;

    // Without points there is no value at all, which callers must tell apart from 0; a single
    // point gives its value at every speed.
    EXPECT_FALSE(egri_degeri({}, 50).has_value());
    const auto tek = egri_noktalari(noktalar({{30, 55}}));
    EXPECT_EQ(*egri_degeri(tek, 0), 55);
    EXPECT_EQ(*egri_degeri(tek, 99), 55);

    // Equal speeds make a vertical step.
    const auto basamak = egri_noktalari(noktalar({{0, 10}, {50, 20}, {50, 80}, {100, 90}}));
    // At the step itself the pair that ends there wins, giving 20. Just past it the upper point
    // takes over: t = 0.01 adds about 0.003 to 80.
    EXPECT_DOUBLE_EQ(*egri_degeri(basamak, 50), 20);
    EXPECT_NEAR(*egri_degeri(basamak, 50.5), 80.003, 1e-3);

    // Unsorted: backward pairs never match; an uncovered speed gives the last value.
    const auto karisik = egri_noktalari(noktalar({{10, 1}, {90, 9}, {40, 4}}));
    // The last value means last in the array: 95 gives 4, not the 9 that belongs to the highest
    // speed. For 50 the pair 10 to 90 applies with t = 0.5, giving 1 + 8 * 0.5 = 5.
    EXPECT_DOUBLE_EQ(*egri_degeri(karisik, 95), 4);
    EXPECT_DOUBLE_EQ(*egri_degeri(karisik, 50), 1 + 8 * (0.5 * 0.5 * (3 - 1.0)));

    // Damaged elements are left out instead of failing.
    Json bozuk = Json::parse(R"([[10, 5], "x", [20], [null, 3], [30, 7]])");
    // Kept are [10, 5] and [30, 7]; the text, the single number and the pair with a null speed are
    // dropped.
    EXPECT_EQ(egri_noktalari(bozuk).size(), 2u);
}

TEST(EgriMetni, EditorSatirlari) {
    // The points keep their given order here, and the two columns are rounded differently:
    // 33.333333 becomes 33,3333 while 66.666666 becomes 66,67. Trailing zeros go, so 100.0 is
    // written as 100.
    EXPECT_EQ(egri_metni(noktalar({{15.47, 67.69}, {100.0, 0.0}, {33.333333, 66.666666}})),
              "15,47 ; 67,69\n100 ; 0\n33,3333 ; 66,67");
    EXPECT_EQ(egri_metni(Json::array()), "");

    struct Durum {
        const char* satir;
        Json beklenen;
    };
    // Finite values outside 0 to 100 are clamped, 120 to 100 and -5 to 0, but infinity is refused
    // and not clamped. A line needs exactly two numbers; a missing or a third field drops it.
    const Durum durumlar[] = {
        {"80 % ; 90 %", noktalar({{80, 90}})},
        {"15,47;67,69", noktalar({{15.47, 67.69}})},
        {"120 ; -5", noktalar({{100, 0}})},
        {"nan ; 50", Json::array()},  // a speed that is no number is refused, never a point
        {"inf ; 50", Json::array()},
        {"50", Json::array()},
        {"50 ; ", Json::array()},
        {"abc ; 5", Json::array()},
        {"10 ; 20 ; 30", Json::array()},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(egri_metninden(d.satir), d.beklenen) << d.satir;
    // Reading sorts by speed and then by the second value, and skips the blank line. Both points
    // at speed 10 remain, since equal speeds are a valid vertical step.
    EXPECT_EQ(egri_metninden("60;1\n\n10;2\n10;1\n"), noktalar({{10, 1}, {10, 2}, {60, 1}}));
}

TEST(TepeGucu, YuzdeVeWatt) {
    Json p = bos_parametre();
    Json m = VARSAYILAN_MAKINE;
    m["lazer_gucu"] = 6000.0;
    // The power is looked up in order: the record's own lazer_w if set, then the machine's, then
    // 1000. The three calls in this test take one step each.
    EXPECT_EQ(lazer_gucu(p, m), 6000.0);
    EXPECT_EQ(watt_metni(50, 6000), "3.000");
    EXPECT_EQ(*watttan_yuzde("1.500", 6000), 25);
    EXPECT_EQ(*watttan_yuzde("1500", 6000), 25);
    // 2000 / 6000 is 33.333... percent, and the result is rounded to two decimals.
    EXPECT_EQ(*watttan_yuzde("2000", 6000), 33.33);
    p["lazer_w"] = 3000.0;
    EXPECT_EQ(watt_metni(100, lazer_gucu(p, m)), "3.000");
    p["lazer_w"] = 0;
    m["lazer_gucu"] = 0;
    EXPECT_EQ(lazer_gucu(p, m), 1000.0);
    // Percentages above 100 are not clamped here: 120 % of 1000 W is written as 1.200, with the
    // point as thousands separator.
    EXPECT_EQ(watt_metni(120, 1000), "1.200");
    EXPECT_EQ(watt_metni(1200, 10000), "120.000");
    EXPECT_EQ(watt_metni(80, 1000), "800");
    EXPECT_EQ(*watttan_yuzde("1.5", 1000), 1.5);  // the point separates thousands: 15 W
    // The comma is the decimal sign: 1500.5 W of 1000 W gives 150.05 %.
    EXPECT_EQ(*watttan_yuzde("1500,5", 1000), 150.05);
    EXPECT_FALSE(watttan_yuzde("", 1000));
    EXPECT_FALSE(watttan_yuzde("nan", 1000));
    // With no steps the time is ignored, even though 500 is passed. Otherwise the milliseconds are
    // shown as seconds, 1750 as 1.75.
    EXPECT_EQ(delme_sure_metni(0, 500), "Delme yok");
    EXPECT_EQ(delme_sure_metni(1, 1750), "Delik başına ≈ 1.75 sn");
}

TEST(KayitAdiVeArama, UstSatir) {
    Json p = bos_parametre("");
    p["kalinlik"] = 2.0;
    p["malzeme"] = "DKP";
    p["nozul"] = "S1.5";
    EXPECT_EQ(kayit_adi(p), "2MM DKP S1.5 Oksijen");
    p["nozul"] = "";
    // An empty nozzle in the middle leaves its separator behind, hence two blanks, whereas empty
    // parts at the end leave no trailing blanks, as the next case shows.
    EXPECT_EQ(kayit_adi(p), "2MM DKP  Oksijen");
    p["malzeme"] = "";
    p["kesim"]["gaz"] = "";
    EXPECT_EQ(kayit_adi(p), "2MM");

    std::vector<Json> k;
    // The thickness is taken as Json and not as a number so that a record with a null thickness
    // can be made as well.
    auto kayit = [&](const char* m, Json kal, const char* n) {
        Json r = bos_parametre("x");
        r["malzeme"] = m;
        r["kalinlik"] = kal;
        r["nozul"] = n;
        k.push_back(r);
    };
    kayit("CS", 2.0, "D1");
    kayit("cs", 2.0000005, "D2");
    kayit("CS ", 2.01, "D1");
    kayit("CS-304", 0.0, "");
    kayit("DKP", nullptr, "");
    using V = std::vector<std::size_t>;
    // Material is compared without outer blanks and letter case, and as a whole, so CS-304 does
    // not match. Thickness has a small tolerance: 2.0000005 counts as 2, while 2.01 does not.
    EXPECT_EQ(kutuphane_eslesenler(k, "  CS ", "2", ""), (V{0, 1}));
    EXPECT_EQ(kutuphane_eslesenler(k, "cs", "2", "d2"), (V{1}));
    // A null thickness is treated as 0 in the lookup, so both the 0.0 record and the null one are
    // found.
    EXPECT_EQ(kutuphane_eslesenler(k, "", "0", ""), (V{3, 4}));
    // A thickness that cannot be read does not filter, so all records match. "1,5 mm" in the next
    // case is readable as 1.5 and finds nothing, which shows the difference.
    EXPECT_EQ(kutuphane_eslesenler(k, "", "abc", ""), (V{0, 1, 2, 3, 4}));
    EXPECT_EQ(kutuphane_eslesenler(k, "", "1,5 mm", ""), V{});
    EXPECT_EQ(kutuphane_eslesenler({}, "", "", ""), V{});

    const UstSatirListeleri l = ust_satir_listeleri(k);
    // Materials are listed by their exact text, so "CS", "CS " and "cs" stay separate although the
    // lookup folds them together; the order is by code, capitals before small letters.
    EXPECT_EQ(l.malzeme, (std::vector<std::string>{"CS", "CS ", "CS-304", "DKP", "cs"}));
    // Duplicates are judged by number and not by text: 2.0, 2.0000005 and 2.01 are three entries
    // that all read "2,0mm". The null thickness adds no entry of its own.
    EXPECT_EQ(l.kalinlik, (std::vector<std::string>{"0,0mm", "2,0mm", "2,0mm", "2,0mm"}));
    EXPECT_EQ(l.nozul, (std::vector<std::string>{"D1", "D2"}));
    EXPECT_EQ(kalinlik_metni(0.5), "0,5mm");
}

TEST(KutuphaneTablosu, SatirlarAramaVeSiraAnahtarlari) {
    Json p = bos_parametre("Deneme");
    p["kalinlik"] = 2.0;
    p["kesim"]["hiz"] = 25.0;
    p["delme"]["kademeler"][0]["sure"] = 200.0;
    p["kaynak"] = "a.lxds";
    p["yalniz_fsm"] = true;
    const auto s = tablo_satiri(p, VARSAYILAN_MAKINE);
    // The cell after the speed is derived from it: 25 * 60 / 1000 = 1.50. The pierce cell shows
    // the step count and the time in seconds, so 200 becomes 0.20s.
    EXPECT_EQ(s, (std::vector<std::string>{"Deneme", "", "2", "Oksijen", "", "25", "1.50", "1k 0.20s",
                                           "a.lxds  (yalnız .fsm — değerler yok)"}));
    p["delme"]["aktif"] = false;
    p["kesim"]["hiz"] = "hız";  // a value of the wrong kind shows as 0
    const auto s2 = tablo_satiri(p, VARSAYILAN_MAKINE);
    EXPECT_EQ(s2[5], "0");
    EXPECT_EQ(s2[6], "0.00");
    // With piercing switched off the step count is still shown, but the 200 stored in the step no
    // longer counts towards the time.
    EXPECT_EQ(s2[7], "1k 0.00s");
    // In English the cell names the steps ("k" reads as nothing there).
    t_dili_kur("en");
    EXPECT_EQ(tablo_satiri(p, VARSAYILAN_MAKINE)[7], "1 step 0.00s");
    p["delme"]["kademe_sayisi"] = 3;
    EXPECT_EQ(tablo_satiri(p, VARSAYILAN_MAKINE)[7], "3 steps 0.00s");
    // The language is global, so it goes back to Turkish before the remaining checks, which expect
    // Turkish text.
    t_dili_kur("tr");

    // Sort keys: numbers first by value, then texts by code point.
    struct Durum {
        const char *a, *b;
        bool kucuk;
    };
    // Numbers compare by value, so 2 comes before 10, and an empty cell comes after every number.
    // By code point "Z" (U+005A) precedes "Ç" (U+00C7), which is not the order of the Turkish
    // alphabet.
    const Durum durumlar[] = {{"1.5", "2", true},     {"2", "10", true},       {"10", "", true},
                              {"2k 0.90s", "3k 0.10s", true}, {"Zırh", "Çelik", true}, {"3kW", "abc", true},
                              {"1,5", "abc", true},   {"", "a", true},         {"b", "B", false},
                              {"nan", "x", true}};
    for (const Durum& d : durumlar) {
        EXPECT_EQ(sira_anahtari(d.a) < sira_anahtari(d.b), d.kucuk) << d.a << " < " << d.b;
        // A key must never be less than itself; a comparison that breaks this rule makes std::sort
        // undefined.
        EXPECT_FALSE(sira_anahtari(d.b) < sira_anahtari(d.b));
    }
    EXPECT_EQ(sira_anahtari("nan").tur, 1);  // "nan" is a text, not a number

    std::vector<Json> k;
    auto kayit = [&](const char* ad, const char* malz, Json kal) {
        Json r = bos_parametre(ad);
        r["malzeme"] = malz;
        r["kalinlik"] = kal;
        k.push_back(r);
    };
    kayit("A", "ALÜMİNYUM", 10.0);
    kayit("ISI", "Paslanmaz", 2.0);
    kayit("Çelik", "DKP", 1.5);
    kayit("Zırh", "DKP", nullptr);
    using V = std::vector<std::size_t>;
    const Json& m = VARSAYILAN_MAKINE;
    EXPECT_EQ(tablo_sirasi(k, m, "   ", std::nullopt), (V{0, 1, 2, 3}));
    // Case folding does not follow Turkish rules: the small "i" does not find "İ", nor the small
    // "ı" a plain "I". Typing the capitals as stored does find the record.
    EXPECT_EQ(tablo_sirasi(k, m, "alüminyum", std::nullopt), V{});
    EXPECT_EQ(tablo_sirasi(k, m, "ALÜMİNYUM", std::nullopt), V{0});
    EXPECT_EQ(tablo_sirasi(k, m, "ısı", std::nullopt), V{});
    // A search may span several cells: here the material supplies "Paslanmaz" and the thickness
    // the 2.
    EXPECT_EQ(tablo_sirasi(k, m, "paslanmaz 2", std::nullopt), V{1});
    // Sorted by value the order is 1.5, 2, 10, and the record without a thickness comes last,
    // because its empty cell ranks as text.
    EXPECT_EQ(tablo_sirasi(k, m, "", sutun_sirasi("kal")), (V{2, 1, 0, 3}));
    EXPECT_EQ(tablo_sirasi(k, m, "", sutun_sirasi("ad")), (V{0, 1, 3, 2}));
    // The numbers returned are positions in the library and not in the filtered list, so they can
    // be used on `k` directly even after a search.
    EXPECT_EQ(tablo_sirasi(k, m, "dkp", sutun_sirasi("kal")), (V{2, 3}));
    EXPECT_EQ(sayac_metni(3, 40), "3 / 40 parametre");
}

TEST(JsonAktarim, KimliklerTekilVeHepsiYaDaHicbiri) {
    const auto klasor = gecici_klasor("json");
    Kutuphane kut(klasor / "kut.json");
    Json a = bos_parametre("A");
    Json b = bos_parametre("B");
    kut.ekle(a, false);
    kut.ekle(b, false);
    // Copied as a string, because the record it comes from is replaced further down and the id has
    // to be compared afterwards.
    const std::string a_id = kut.parametreler[0]["id"];

    // Export form: one blank per level, letters as they are, LF, no final break.
    Json t = bos_parametre("Çelik");
    const std::string metin = disa_aktarim_metni({t});
    EXPECT_EQ(metin.substr(0, 18), "{\n \"parametreler\":");
    EXPECT_NE(metin.find("Çelik"), std::string::npos);
    EXPECT_EQ(metin.find('\r'), std::string::npos);
    EXPECT_EQ(metin.back(), '}');
    EXPECT_EQ(disa_aktarim_metni({}), "{\n \"parametreler\": []\n}");

    // A record of another name carrying A's id, and two records of one file
    // sharing an id: every record of the library ends with an id of its own.
    Json c = bos_parametre("C");
    c["id"] = a_id;
    Json d = bos_parametre("D");
    d["id"] = "ortak";
    Json e = bos_parametre("E");
    e["id"] = "ortak";
    Json belge{{"parametreler", Json::array({c, d, e})}};
    EXPECT_EQ(json_ice_aktar(kut, json_yaz(belge)), 3);
    ASSERT_EQ(kut.parametreler.size(), 5u);
    std::set<std::string> idler;
    for (const Json& r : kut.parametreler) idler.insert(r["id"].get<std::string>());
    // The set merges equal ids, so five entries for five records prove that no two share one.
    EXPECT_EQ(idler.size(), 5u);
    EXPECT_EQ(kut.parametreler[0]["id"], a_id);  // the library's record keeps its id

    // Same name and layer number replaces in place and keeps the id.
    Json a2 = bos_parametre("  a ");
    a2["notlar"] = "yeni";
    EXPECT_EQ(json_ice_aktar(kut, json_yaz(Json{{"parametreler", Json::array({a2})}})), 1);
    EXPECT_EQ(kut.parametreler.size(), 5u);
    EXPECT_EQ(kut.parametreler[0]["notlar"], "yeni");
    EXPECT_EQ(kut.parametreler[0]["id"], a_id);

    // A broken element anywhere: nothing of the file is taken.
    const std::vector<Json> once = kut.parametreler;
    // Several entries put a sound record before the broken one. They fail if records are added
    // while the file is still being checked, so checking has to be finished before the first one
    // is taken.
    const char* bozuklar[] = {
        R"({"parametreler": [{"ad": "F"}, 5]})",
        R"({"parametreler": [{"ad": "G"}, {"ad": "H", "delme": 3}]})",
        R"({"parametreler": [{"ad": "I"}, {"ad": 12}]})",
        R"({"parametreler": {"ad": "J"}})",
        R"({"parametreler": "metin"})",
        R"([{"ad": "K"}])",
        "\xEF\xBB\xBF{}",
        "{bozuk",
    };
    for (const char* b : bozuklar) {
        EXPECT_THROW(json_ice_aktar(kut, b), Hata) << b;
        EXPECT_EQ(kut.parametreler, once) << b;
    }
    // A readable document without the list is no error; it simply brings in nothing.
    EXPECT_EQ(json_ice_aktar(kut, "{\"surum\": 1}"), 0);

    // Records whose values are of the wrong kind are refused by name; the
    // sound ones beside them are taken and counted.
    const struct {
        const char* kayit;
        const char* neden;
    } yanlislar[] = {
        {R"({"ad": "K1", "kesim": "abc"})", "\"kesim\" bir sözlük değil"},
        {R"({"ad": "K2", "kesim": {"hiz": "hizli"}})", "\"kesim.hiz\" bir sayı değil"},
        {R"({"ad": "K3", "kalinlik": true})", "\"kalinlik\" bir sayı değil"},
        {R"({"ad": "K4", "delme": {"kademeler": [{"sure": "uzun"}]}})", "\"delme.kademeler.1.sure\" bir sayı değil"},
        {R"({"kesim": {"hiz": null}})", "\"kesim.hiz\" bir sayı değil"},
    };
    const std::size_t onceki_sayi = kut.parametreler.size();
    for (const auto& k : yanlislar) {
        Alinmayanlar alinmayanlar;
        // The sound record has the same name in every pass, so it is added once and then replaced.
        // That is why the library is just one record larger after the loop.
        const std::string belge_metni = std::string(R"({"parametreler": [{"ad": "Saglam"}, )") + k.kayit + "]}";
        EXPECT_EQ(json_ice_aktar(kut, belge_metni, &alinmayanlar), 1) << k.kayit;
        ASSERT_EQ(alinmayanlar.size(), 1u) << k.kayit;
        EXPECT_EQ(alinmayanlar[0].second, k.neden) << k.kayit;
    }
    // A speed in numeric text reads as the table reads it: taken.
    Alinmayanlar yok;
    EXPECT_EQ(json_ice_aktar(kut, R"({"parametreler": [{"ad": "Saglam", "kesim": {"hiz": "50"}}]})", &yok), 1);
    EXPECT_TRUE(yok.empty());
    EXPECT_EQ(kut.parametreler.size(), onceki_sayi + 1);  // "Saglam", replaced by itself
    for (const Json& r : kut.parametreler) EXPECT_TRUE(as_number(r["kesim"]["hiz"])) << r["ad"];
    Alinmayanlar alinmayanlar;
    // This record has no name, so the report identifies it by its position in the file, counted
    // from 1.
    EXPECT_EQ(json_ice_aktar(kut, std::string(R"({"parametreler": [)") + yanlislar[4].kayit + "]}", &alinmayanlar), 0);
    EXPECT_EQ(json_alim_raporu(0, alinmayanlar), "0 parametre alındı.\n\nAlınmayanlar:\n• 1. kayıt: \"kesim.hiz\" bir sayı değil");
    EXPECT_EQ(json_alim_raporu(3, {}), "3 parametre alındı.");
    std::filesystem::remove_all(klasor);
}

TEST(IceAktarim, RaporVeFsmKayitlari) {
    IceAktarimSonucu s;
    s.yeni = 4;
    EXPECT_EQ(ice_aktarim_raporu(3, s), "3 dosya okundu.\nYeni: 4   Güncellenen: 0");
    s.hatalar.emplace_back("c.lxds", "parametreli katman yok");
    EXPECT_EQ(ice_aktarim_raporu(3, s),
              "3 dosya okundu.\nYeni: 4   Güncellenen: 0\n\nOkunamayanlar:\n• c.lxds: parametreli katman yok");
    // Together with the one above this makes 15 errors, the most that are listed in full. The 16th
    // added below is not listed but counted, 16 - 15 = 1.
    for (int i = 1; i < 15; ++i) s.hatalar.emplace_back("x", "y");
    EXPECT_EQ(ice_aktarim_raporu(15, s).find("… ve"), std::string::npos);
    s.hatalar.emplace_back("x", "y");
    const std::string r = ice_aktarim_raporu(16, s);
    EXPECT_TRUE(r.ends_with("\n… ve 1 dosya daha")) << r;

    // The record's fields are read from the file name: 5MM gives the thickness, then come material
    // and nozzle, and O2 becomes "Oksijen". Double blanks are reduced in `ad`, but `fsm` keeps the
    // file name exactly as it is on disk.
    const Json p = fsm_kaydi("/mak/klasor/5MM CS  D1.0  O2.fsm");
    EXPECT_EQ(p["ad"], "5MM CS D1.0 O2");
    EXPECT_EQ(p["kalinlik"], 5.0);
    EXPECT_EQ(p["malzeme"], "CS");
    EXPECT_EQ(p["nozul"], "D1.0");
    EXPECT_EQ(p["gaz"], "Oksijen");
    EXPECT_EQ(p["kesim"]["gaz"], "Oksijen");
    EXPECT_EQ(p["fsm"], "5MM CS  D1.0  O2.fsm");
    EXPECT_EQ(p["kaynak"], p["fsm"]);
    // The folder always ends in a backslash, even when the path was written with forward slashes.
    EXPECT_EQ(p["fsm_yolu"], "/mak/klasor\\");
    EXPECT_EQ(p["yalniz_fsm"], true);
    const Json q = fsm_kaydi("C:\\a\\Sac.FSM");
    // A name without a gas code clears the gas in both places; otherwise the "Oksijen" that an
    // empty record starts with would look like something read from the file.
    EXPECT_EQ(q["gaz"], "");
    EXPECT_EQ(q["kesim"]["gaz"], "");
    EXPECT_EQ(q["fsm_yolu"], "C:\\a\\");

    const auto klasor = gecici_klasor("fsm");
    Kutuphane kut(klasor / "kut.json");
    Json alinmis = bos_parametre("5mm cs d1.0 o2 ");
    kut.ekle(alinmis, false);
    // The return value counts new records. The first file matches the imported record once blanks
    // and letter case are evened out, so only the second is added.
    EXPECT_EQ(fsm_bagla(kut, {"/a/5MM CS  D1.0  O2.fsm", "/a/2MM DKP N2.fsm"}), 1);  // the imported name is skipped
    EXPECT_EQ(kut.parametreler.size(), 2u);
    const std::string id = kut.parametreler[1]["id"];
    EXPECT_EQ(fsm_bagla(kut, {"/b/2MM DKP N2.fsm"}), 0);  // linked again: replaced in place
    EXPECT_EQ(kut.parametreler.size(), 2u);
    EXPECT_EQ(kut.parametreler[1]["id"], id);
    // Linking the same file name from another folder updates the folder, while the record keeps
    // its id and its place.
    EXPECT_EQ(kut.parametreler[1]["fsm_yolu"], "/b\\");
    std::filesystem::remove_all(klasor);
}

TEST(KlasorTarama, BaglantilarIzlenmezOkunamayanAtlanir) {
    const auto k = gecici_klasor("tara");
    std::filesystem::create_directories(k / "alt" / "derin");
    // The extension is matched in either case, so a.NSDS is expected in the result, while x.fsm
    // must be left out.
    for (auto p : {k / "b.lxds", k / "alt" / "a.NSDS", k / "alt" / "derin" / "c.lxds", k / "alt" / "x.fsm"})
        std::ofstream(p) << "x";
    std::filesystem::create_directory_symlink(k, k / "alt" / "dongu");  // a loop through a link
    std::filesystem::create_directories(k / "kapali");
    std::ofstream(k / "kapali" / "d.lxds") << "x";
    std::filesystem::permissions(k / "kapali", std::filesystem::perms::none);
    const auto yollar = klasor_tara(k);
    // The rights are given back before anything is checked, because remove_all() at the end could
    // not empty the closed folder otherwise.
    std::filesystem::permissions(k / "kapali", std::filesystem::perms::owner_all);
    std::vector<std::string> adlar;
    for (const auto& y : yollar) adlar.push_back(std::filesystem::relative(y, k).string());
    // A root user reads the closed folder too; the link loop is never walked.
    std::erase(adlar, "kapali/d.lxds");
    // The test does not sort the paths itself, so the comparison also checks that klasor_tara()
    // returns them in order.
    EXPECT_EQ(adlar, (std::vector<std::string>{"alt/a.NSDS", "alt/derin/c.lxds", "b.lxds"}));
    std::filesystem::remove_all(k);
}
