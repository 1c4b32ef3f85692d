// The parameter library file: round trip, damaged files, matching, ranking
// and batch import.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "cam/paket_yardimci.h"
#include "cam/parametre.h"
#include "core/errors.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

// Drives a Kutuphane against a JSON file in a temporary folder and compares what the object holds
// with what the file holds. Loading happens in the constructor, changes stay in memory until
// kaydet, and a second Kutuphane on the same path shows what really reached the disk. Cases about
// old or damaged files plant their text with yaz first, so the file must be in place before the
// object is constructed. The package cases write small archives beside it, and the last case swaps
// the process-wide folder provider and has to put it back.
std::string oku(const fs::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    // Binary mode and a copy of the whole buffer keep each byte, which the byte-for-byte
    // comparisons need. A file that cannot be opened gives an empty string, not an error.
    s << f.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so a Kutuphane constructed right
// after it reads the full text. A missing parent folder makes the open fail silently, which is why
// callers that write to yol create its folder first.
void yaz(const fs::path& yol, const std::string& metin) { std::ofstream(yol, std::ios::binary) << metin; }

class CamKutuphane : public ::testing::Test {
protected:
    fs::path klasor = test::gecici_klasor("kutuphane");
    // Built from klasor, so klasor has to stay declared before it. The "alt" level is not created
    // here, so the first save has to create it.
    fs::path yol = klasor / "alt" / "parametre_kutuphanesi.json";
    void TearDown() override { fs::remove_all(klasor); }
};

// The first object is destroyed before the file is examined, so the values checked on the second
// one can only have come from disk.
TEST_F(CamKutuphane, SaveAndLoadKeepUnknownKeys) {
    {
        Kutuphane k(yol);
        // A file that does not exist yet is a normal start: empty list, no warning.
        EXPECT_TRUE(k.parametreler.empty());
        EXPECT_FALSE(k.uyari);
        Json p = bos_parametre("Paslanmaz 2MM çelik");
        p["yeni_alan"] = {{"a", 1}, {"b", {1, 2}}};
        p["kesim"]["ozel_hiz"] = 12.5;
        p["ham"] = {{"Channel", {{"X", "1"}}}, {"CamParams", {{"Y", ",5"}}}};
        EXPECT_EQ(k.ekle(p), "yeni");
        k.makine["lazer_gucu"] = 3000.0;
        k.makine["ozel_makine"] = "x";
        k.kaydet();
    }
    const std::string metin = oku(yol);
    // Fixes "surum" as the first key and an indent of one space; the expected text is exactly 16
    // characters long.
    EXPECT_EQ(metin.substr(0, 16), "{\n \"surum\": 1,\n ");
    EXPECT_NE(metin.find("Paslanmaz 2MM çelik"), std::string::npos);  // written as it is
    EXPECT_FALSE(fs::exists(yol.string() + ".tmp"));

    Kutuphane k(yol);
    ASSERT_EQ(k.parametreler.size(), 1u);
    const Json& p = k.parametreler[0];
    EXPECT_EQ(p["yeni_alan"], (Json{{"a", 1}, {"b", {1, 2}}}));
    EXPECT_EQ(p["kesim"]["ozel_hiz"], 12.5);
    EXPECT_EQ(p["ham"]["CamParams"]["Y"], ",5");
    // A writer that dropped a zero fraction, 2.0 as 2, would bring the number back as an integer.
    EXPECT_TRUE(p["kalinlik"].is_number_float());
    EXPECT_EQ(k.makine["lazer_gucu"], 3000.0);
    // The key added last is still last after the reload, which a container that sorts its keys
    // would not promise.
    EXPECT_EQ((--k.makine.end()).key(), "ozel_makine");
    EXPECT_EQ(k.makine.size(), 48u);

    // An unchanged library saves to the same bytes.
    k.kaydet();
    EXPECT_EQ(oku(yol), metin);
}

// The first record has no name, no id and only one cutting value. Loading keeps its hiz of 80 and
// fills the other 18 of the 19 "kesim" keys around it.
TEST_F(CamKutuphane, OldFormsAreCompletedOnLoad) {
    fs::create_directories(yol.parent_path());
    yaz(yol, R"({"parametreler": [{"kesim": {"hiz": 80}}, {"ad": "B"}], "makine": {"lazer_gucu": 5}})");
    Kutuphane k(yol);
    ASSERT_EQ(k.parametreler.size(), 2u);
    EXPECT_EQ(k.parametreler[0]["ad"], "Parametre");
    EXPECT_EQ(k.parametreler[0]["kesim"]["hiz"], 80);
    EXPECT_EQ(k.parametreler[0]["kesim"].size(), 19u);
    EXPECT_EQ(k.makine, VARSAYILAN_MAKINE);  // without "egri_hass" the stored profile is old
    // Copied by value, because yukle replaces the records and a reference into the old ones would
    // no longer be valid.
    const Json ilk_id = k.parametreler[0]["id"];
    k.yukle();
    EXPECT_NE(k.parametreler[0]["id"], ilk_id);  // fresh until saved
    k.kaydet();
    EXPECT_NE(oku(yol).find("\"egri_hass\""), std::string::npos);
    // Once saved, the generated id is part of the file, so another load gives the same one.
    EXPECT_EQ(Kutuphane(yol).parametreler[0]["id"], k.parametreler[0]["id"]);
}

// A machine profile with many keys (a hostile or runaway file) loads and
// estimates in linear time; filled key by key into an ordered object it took
// minutes. Stored keys follow the defaults in their order, and a repeated
// one keeps its first place with the later value.
TEST_F(CamKutuphane, ProfileWithManyKeysLoadsAndEstimates) {
    constexpr int N = 20000;
    std::string makine = R"({"egri_hass": 0.1, )";
    for (int i = 0; i < N; ++i) makine += "\"x" + std::to_string(i) + "\": 1, ";
    // "x7" comes a second time here, after the loop wrote it with 1. The size expected below is
    // the defaults plus N, so the repeat adds no entry, and "egri_hass" and "levha_hazirlik" count
    // among the defaults.
    makine += R"("x7": 2, "levha_hazirlik": 30.0})";
    fs::create_directories(yol.parent_path());
    yaz(yol, R"({"parametreler": [], "makine": )" + makine + "}");
    Kutuphane k(yol);
    ASSERT_EQ(k.makine.size(), VARSAYILAN_MAKINE.size() + N);
    // The stored extras start right after the defaults, x0 first, so x7 stands 7 places further
    // on.
    const auto yedi = std::next(k.makine.items().begin(), static_cast<std::ptrdiff_t>(VARSAYILAN_MAKINE.size() + 7));
    EXPECT_EQ(yedi.key(), "x7");
    EXPECT_EQ(yedi.value(), 2);
    // With an empty input and an empty record the estimate comes to the levha_hazirlik value of 30
    // alone.
    EXPECT_EQ(plan_suresi(SureGirdisi{}, Json::object(), k.makine_kopyasi()), 30.0);
}

// All passes share one folder and the files set aside stay there, so each pass needs a new side
// name: ".bozuk", then ".bozuk1", ".bozuk2" and so on.
TEST_F(CamKutuphane, DamagedFileIsKeptAsideNotOverwritten) {
    fs::create_directories(yol.parent_path());
    const std::string bozuklar[] = {
        "{\"parametreler\": [",                 // not JSON
        "{\"parametreler\": [\"\xff\"]}",        // not UTF-8
        "[1, 2]",                                // another top level
        "{\"parametreler\": 5}",
        "{\"parametreler\": [1]}",
        "{\"parametreler\": [{\"delme\": 3}]}",
        "{\"makine\": \"x\"}",
    };
    int sira = 0;
    for (const std::string& bozuk : bozuklar) {
        SCOPED_TRACE(bozuk);
        // Truncates the one-record library that the previous pass saved under the same path.
        yaz(yol, bozuk);
        Kutuphane k(yol);
        EXPECT_TRUE(k.parametreler.empty());
        ASSERT_TRUE(k.uyari);
        const std::string ek = sira == 0 ? ".bozuk" : ".bozuk" + std::to_string(sira);
        const fs::path kenar = yol.string() + ek;
        EXPECT_NE(k.uyari->find(kenar.filename().string()), std::string::npos) << *k.uyari;
        EXPECT_EQ(oku(kenar), bozuk);
        EXPECT_FALSE(fs::exists(yol));
        ++sira;

        // Saving is allowed again here because the damaged text has already left yol.
        k.ekle(bos_parametre());
        k.kaydet();
        EXPECT_EQ(Kutuphane(yol).parametreler.size(), 1u);
        EXPECT_EQ(oku(kenar), bozuk);  // still there after the save
    }
}

TEST(CamKutuphaneYolu, FileThatCannotBeMovedAsideIsNeverWritten) {
    // A file of the kernel's own: unreadable as a library and impossible to rename.
    const fs::path yol = "/proc/version";
    if (!fs::exists(yol)) GTEST_SKIP();
    Kutuphane k(yol);
    ASSERT_TRUE(k.uyari);
    EXPECT_NE(k.uyari->find("alınamadı"), std::string::npos) << *k.uyari;
    // With the old file still in its place, a save has to throw instead of replacing it.
    EXPECT_THROW(k.kaydet(), DosyaHatasi);
    EXPECT_FALSE(fs::exists("/proc/version.bozuk"));
}

// Names match without regard to case or outer spaces, and the layer number has to be equal too.
// The list starts as a, b, c, where a and c match each other.
TEST_F(CamKutuphane, AddingReplacesBySameNameAndLayer) {
    Kutuphane k(yol);
    auto kayit = [](const char* ad, int katman) {
        Json p = bos_parametre(ad);
        p["katman_no"] = katman;
        return p;
    };
    Json a = kayit("dkp 2mm", 1), b = kayit("Diger", 1), c = kayit("DKP 2MM", 1);
    k.ekle(a);
    k.ekle(b);
    k.ekle(c, false);  // a duplicate, kept when replacing is off
    const Json eski_id = k.parametreler[0]["id"];

    // Matches index 0 and index 2; the first one is updated in place. It keeps its id, while the
    // name is stored as given, spaces included.
    Json yeni = kayit(" DKP 2MM ", 1);
    yeni["kesim"]["hiz"] = 99.0;
    EXPECT_EQ(k.ekle(yeni), "guncel");
    ASSERT_EQ(k.parametreler.size(), 3u);
    EXPECT_EQ(k.parametreler[0]["id"], eski_id);
    EXPECT_EQ(k.parametreler[0]["ad"], " DKP 2MM ");
    EXPECT_EQ(k.parametreler[0]["kesim"]["hiz"], 99.0);
    EXPECT_EQ(k.parametreler[2]["kesim"]["hiz"], 50.0);  // only the first match

    Json baska = kayit("dkp 2mm", 2);
    EXPECT_EQ(k.ekle(baska), "yeni");
    // The copy carries the id of record 0 and is appended as the fifth entry, so that id now
    // occurs twice and the sil below takes the count from 5 to 3.
    Json kopya = k.parametreler[0];
    EXPECT_EQ(k.ekle(kopya, false), "yeni");
    EXPECT_EQ(k.parametreler.size(), 5u);

    EXPECT_EQ((*k.bul(eski_id.get<std::string>()))["kesim"]["hiz"], 99.0);
    k.sil(eski_id.get<std::string>());  // both records with that id go
    EXPECT_EQ(k.parametreler.size(), 3u);
    EXPECT_EQ(k.bul(eski_id.get<std::string>()), nullptr);
    k.sil("yok");
    EXPECT_EQ(k.parametreler.size(), 3u);
}

TEST_F(CamKutuphane, RankingByThicknessGasAndMaterial) {
    Kutuphane k(yol);
    struct Satir {
        const char* ad;
        double kalinlik;
        const char* gaz;
        const char* malzeme;
    };
    const Satir satirlar[] = {{"A", 2, "azot", "DKP"},
                              {"B", 3, "Azot", "DKP"},
                              {"C", 2, "Oksijen", "DKP"},
                              {"D", 2.5, "Azot", "DKP"},
                              {"Paslanmaz 2MM", 2, "Azot", "Paslanmaz"}};
    // Insertion order A, B, C, D, P is what decides between equal records in the expectations
    // below.
    for (const auto& s : satirlar) {
        Json p = bos_parametre(s.ad);
        p["kalinlik"] = s.kalinlik;
        p["gaz"] = s.gaz;
        p["malzeme"] = s.malzeme;
        k.ekle(p, false);
    }
    auto sira = [](const std::vector<Json>& kayitlar) {
        std::string s;
        for (const Json& p : kayitlar) s += p["ad"].get<std::string>().substr(0, 1);
        return s;
    };
    // Thickness counts first: A, P and C are exactly 2, then D is off by 0.5 and B by 1. Among the
    // first three, A matches gas and material, P only the gas and C only the material, so gas
    // outweighs material. "azot" matches "Azot".
    EXPECT_EQ(sira(k.uygunlar("DKP", 2, "Azot")), "APCDB");
    EXPECT_EQ(sira(k.uygunlar()), "ABCDP");
    EXPECT_EQ(sira(k.uygunlar("dk")), "ABCDP");        // a substring of the material
    EXPECT_EQ(sira(k.uygunlar("2mm")), "PABCD");       // found in the name only
    // B is exact, D is off by 0.5, and A, C and P are all off by 1 and keep their insertion order.
    EXPECT_EQ(sira(k.uygunlar(nullptr, "3")), "BDACP");  // numeric text
    EXPECT_THROW(k.uygunlar(nullptr, "üç"), DegerHatasi);
}

TEST_F(CamKutuphane, BatchImportCountsAndReportsPerFile) {
    using test::kanal_xml;
    const fs::path bir = klasor / "bir.lxds", iki = klasor / "iki.nsds", uc = klasor / "uc.lxds",
                   metin = klasor / "metin.lxds", eksik = klasor / "eksik.lxds";
    test::zip_yaz(bir, {{"Technical/content.xml",
                         test::teknik_xml(kanal_xml(1, "A.fsm") + kanal_xml(2, "B.fsm"))}});
    // A readable package whose only channel has no parameters is reported with a message of its
    // own, not counted as an empty success.
    test::zip_yaz(iki, {{"Technical/content.xml", test::teknik_xml("<Channel/>")}});
    test::zip_yaz(uc, {{"Technical/content.xml",
                        test::teknik_xml(kanal_xml(1, "C.fsm") + kanal_xml(2, "b.fsm") + kanal_xml(3, "D.fsm"))}});
    yaz(metin, "zip degil");
    test::zip_yaz(eksik, {{"baska.xml", "<a/>"}});

    Kutuphane k(yol);
    // The first package adds A and B, the fourth adds C and D and updates B through "b.fsm" on the
    // same layer: 4 new, 1 updated. A failing file does not stop the batch, and the errors keep
    // the order of the input.
    IceAktarimSonucu s = k.toplu_ice_aktar({bir, metin, iki, uc, eksik});
    EXPECT_EQ(s.yeni, 4);
    EXPECT_EQ(s.guncel, 1);
    ASSERT_EQ(s.hatalar.size(), 3u);
    EXPECT_EQ(s.hatalar[0].first, "metin.lxds");
    EXPECT_FALSE(s.hatalar[0].second.empty());
    EXPECT_EQ(s.hatalar[1], (std::pair<std::string, std::string>{"iki.nsds", "parametreli katman yok"}));
    EXPECT_EQ(s.hatalar[2],
              (std::pair<std::string, std::string>{"eksik.lxds", "Dosyada teknik parametre bölümü bulunamadı."}));
    EXPECT_EQ(k.parametreler.size(), 4u);
    EXPECT_EQ(k.parametreler[1]["ad"], "b");
    EXPECT_FALSE(fs::exists(yol));  // the import does not save
}

TEST_F(CamKutuphane, PackageFilesInAFolderTree) {
    // The extension is compared without case, only the last one counts, and a name that is nothing
    // but the extension is refused.
    EXPECT_TRUE(desteklenen_mi("a/b.LXDS"));
    EXPECT_TRUE(desteklenen_mi("c:\\x\\b.nsds"));
    EXPECT_FALSE(desteklenen_mi("b.nsds.bak"));
    EXPECT_FALSE(desteklenen_mi(".lxds"));

    fs::create_directories(klasor / "b" / "c");
    fs::create_directories(klasor / "a");
    // The files are empty, so the scan has to go by name and not by content.
    for (const char* ad : {"b/c/z.nsds", "b/y.LXDS", "a/x.txt", "a/B.lxds", "k.lxds"}) yaz(klasor / ad, "");
    const std::vector<fs::path> bulunan = klasor_tara(klasor);
    std::vector<std::string> goreli;
    for (const auto& p : bulunan) goreli.push_back(p.lexically_relative(klasor).string());
    // Sorted by path and not by file name: b/c/z.nsds comes before b/y.LXDS because folder c
    // precedes y.
    EXPECT_EQ(goreli, (std::vector<std::string>{"a/B.lxds", "b/c/z.nsds", "b/y.LXDS", "k.lxds"}));
    EXPECT_TRUE(klasor_tara(klasor / "yok").empty());
}

TEST(CamKutuphaneYolu, DataFolderFromTheShell) {
    Kutuphane::program_klasoru_bagla([] { return fs::path("/veri/klasor"); });
    EXPECT_EQ(_kutuphane_yolu(), fs::path("/veri/klasor/parametre_kutuphanesi.json"));
    // An exception from the provider does not reach the caller; the path falls back to another
    // folder with the same file name.
    Kutuphane::program_klasoru_bagla([]() -> fs::path { throw std::runtime_error("yok"); });
    EXPECT_EQ(_kutuphane_yolu().filename(), "parametre_kutuphanesi.json");
    EXPECT_NE(_kutuphane_yolu().parent_path(), fs::path("/veri/klasor"));
    // The provider is static and would otherwise stay bound for tests that run later in the same
    // process.
    Kutuphane::program_klasoru_bagla(nullptr);
}

}  // namespace
}  // namespace velmorak
