// The settings file: its form, the round trip, the fall-backs of a damaged
// file, the backup and the value readers.
#include "app/ayar_deposu.h"

#include "core/errors.h"
#include "core/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace velmorak::app {
namespace {

class AyarDeposu : public ::testing::Test {
protected:
    void SetUp() override {
        klasor = fs::temp_directory_path() / ("h22_ayar_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        yol = klasor / "ayarlar.json";
    }
    void TearDown() override { fs::remove_all(klasor); }
    void yaz(const fs::path& p, const std::string& s) {
        std::ofstream(p, std::ios::binary) << s;
    }
    std::string oku(const fs::path& p) { return dosya_oku(p, 1 << 20); }
    fs::path ek(const char* son) {
        fs::path p = yol;
        p += son;
        return p;
    }
    fs::path klasor, yol;
};

TEST_F(AyarDeposu, GidisDonusSiraVeSayiTuru) {
    const std::string metin = "{\n  \"zeta\": 45.0,\n  \"alfa\": 45,\n  \"firma\": {\n    \"ad\": \"Çelik Şirketi\"\n  },\n"
                              "  \"bos\": {},\n  \"liste\": [],\n  \"kucuk\": 1e-06\n}";
    yaz(yol, metin);
    YuklemeDurumu d;
    Json a = ayarlari_yukle(yol, &d);
    EXPECT_EQ(d, YuklemeDurumu::dosya);
    EXPECT_TRUE(a["zeta"].is_number_float());
    EXPECT_TRUE(a["alfa"].is_number_integer());
    ayarlari_kaydet(a, yol);
    EXPECT_EQ(oku(yol), metin);  // same bytes: order, 45.0 against 45, letters as themselves
    a["yeni"] = true;
    ayarlari_kaydet(a, yol);
    EXPECT_EQ(oku(ek(".yedek")), metin);  // the backup holds the file before the last write
    EXPECT_TRUE(oku(yol).ends_with("\"yeni\": true\n}"));
    EXPECT_FALSE(fs::exists(ek(".tmp")));
}

TEST_F(AyarDeposu, BozukDosyaKenaraKonur) {
    // Missing file: empty settings, the backup is not looked at.
    yaz(ek(".yedek"), "{\"dil\": \"en\"}");
    YuklemeDurumu d;
    EXPECT_EQ(ayarlari_yukle(yol, &d), Json::object());
    EXPECT_EQ(d, YuklemeDurumu::yok);
    // Damaged in each way: the backup is read and the file kept aside.
    for (const std::string& bozuk : {std::string(), std::string("{\"dil\": "), std::string("\xEF\xBB\xBF{}"), std::string("[1]"),
                                    std::string("{\"a\": \"\xFF\"}")}) {
        yaz(yol, bozuk);
        fs::remove(ek(".bozuk"));
        Json a = ayarlari_yukle(yol, &d);
        EXPECT_EQ(d, YuklemeDurumu::yedek);
        EXPECT_EQ(a["dil"], "en");
        EXPECT_EQ(oku(ek(".bozuk")), bozuk);
        EXPECT_EQ(oku(yol), bozuk);  // loading never changes the file
    }
    // The next save keeps the good backup: a damaged file never replaces it.
    Json a = ayarlari_yukle(yol);
    a["kdv"] = "20";
    ayarlari_kaydet(a, yol);
    EXPECT_EQ(oku(ek(".yedek")), "{\"dil\": \"en\"}");
    EXPECT_EQ(ayarlari_yukle(yol)["kdv"], "20");
    // Both damaged: empty settings, nothing replaced.
    yaz(yol, "{");
    yaz(ek(".yedek"), "x");
    EXPECT_EQ(ayarlari_yukle(yol, &d), Json::object());
    EXPECT_EQ(d, YuklemeDurumu::bos);
    EXPECT_EQ(oku(yol), "{");
}

// Each damaged file keeps its own copy: a second damage never overwrites the
// first, and the same damaged file met at the next start makes no new copy.
TEST_F(AyarDeposu, HerBozukDosyaAyriKenaraKonur) {
    yaz(ek(".yedek"), "{}");
    for (const char* bozuk : {"{\"ilk\": ", "{\"ilk\": ", "[2]", "x", "[2]"}) {
        yaz(yol, bozuk);
        (void)ayarlari_yukle(yol);
    }
    EXPECT_EQ(oku(ek(".bozuk")), "{\"ilk\": ");
    EXPECT_EQ(oku(ek(".bozuk1")), "[2]");
    EXPECT_EQ(oku(ek(".bozuk2")), "x");
    EXPECT_FALSE(fs::exists(ek(".bozuk3")));
}

// A damaged file past the size of any settings file: three starts, one
// copy; a file of the same size that differs in its last byte gets its own.
TEST_F(AyarDeposu, BuyukBozukDosyaBirKezKenaraKonur) {
    std::string buyuk(65u << 20, 'x');
    yaz(yol, buyuk);
    for (int i = 0; i < 3; ++i) (void)ayarlari_yukle(yol);
    EXPECT_TRUE(fs::exists(ek(".bozuk")));
    EXPECT_FALSE(fs::exists(ek(".bozuk1")));
    buyuk.back() = 'y';
    yaz(yol, buyuk);
    (void)ayarlari_yukle(yol);
    (void)ayarlari_yukle(yol);
    EXPECT_TRUE(fs::exists(ek(".bozuk1")));
    EXPECT_FALSE(fs::exists(ek(".bozuk2")));
}

TEST_F(AyarDeposu, KayitHatalari) {
    // The folder cannot be made (a file is in the way): the error reaches the caller.
    yaz(klasor / "dosya", "");
    EXPECT_THROW(ayarlari_kaydet(Json::object(), klasor / "dosya" / "ayarlar.json"), Hata);
    // A value with no JSON form (broken UTF-8): nothing written.
    yaz(yol, "{}");
    Json a = Json::object();
    a["ad"] = std::string("\xFF");
    EXPECT_THROW(ayarlari_kaydet(a, yol), Hata);
    EXPECT_EQ(oku(yol), "{}");
    // The folder is made again when it went away.
    fs::remove_all(klasor);
    ayarlari_kaydet(Json{{"a", 1}}, yol);
    EXPECT_EQ(oku(yol), "{\n  \"a\": 1\n}");
    EXPECT_FALSE(fs::exists(ek(".yedek")));
}

TEST_F(AyarDeposu, OkuyucularVarsayilanaDoner) {
    yaz(yol, "{\"x\": NaN, \"y\": Infinity, \"z\": \"abc\", \"s\": \"12,5\", \"n\": null, \"t\": 7, \"b\": \"\", "
             "\"r\": 3.9, \"k\": [1]}");
    const Json a = ayarlari_yukle(yol);
    const std::string once = oku(yol);
    EXPECT_EQ(ayar_sayisi(a, "x", 1.5), 1.5);
    EXPECT_EQ(ayar_sayisi(a, "y", 2.0), 2.0);
    EXPECT_EQ(ayar_sayisi(a, "z", 3.0), 3.0);
    EXPECT_EQ(ayar_sayisi(a, "s", 0.0), 12.5);
    EXPECT_EQ(ayar_sayisi(a, "n", 4.0), 4.0);
    EXPECT_EQ(ayar_sayisi(a, "yok", 5.0), 5.0);
    // A stored text is read as a typed number is: grouped thousands read,
    // any other blank inside is no number.
    EXPECT_EQ(ayar_sayisi(Json{{"g", "7 850"}}, "g", 0.0), 7850.0);
    EXPECT_EQ(ayar_sayisi(Json{{"g", "1 5"}}, "g", 2.0), 2.0);
    EXPECT_EQ(ayar_tamsayisi(a, "t", 0), 7);
    EXPECT_EQ(ayar_tamsayisi(a, "r", 0), 3);
    EXPECT_EQ(ayar_tamsayisi(a, "b", 9), 0);
    EXPECT_EQ(ayar_tamsayisi(a, "x", 9), 9);
    EXPECT_EQ(ayar_tamsayisi(a, "z", 9), 9);
    EXPECT_EQ(ayar_tamsayisi(a, "k", 9), 9);
    EXPECT_TRUE(ayar_mantigi(a, "x", true));
    EXPECT_FALSE(ayar_mantigi(a, "b", true));
    EXPECT_TRUE(ayar_mantigi(a, "yok", true));
    EXPECT_EQ(ayar_yazisi(a, "z", "-"), "abc");
    EXPECT_EQ(ayar_yazisi(a, "t", "-"), "7");
    EXPECT_EQ(ayar_yazisi(a, "k", "-"), "-");
    EXPECT_EQ(oku(yol), once);  // readers never write
}

}  // namespace
}  // namespace velmorak::app
