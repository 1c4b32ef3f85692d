// Drawing model, analysis defaults and layer roles.
#include <gtest/gtest.h>

#include "parts/cizim_model.h"

namespace velmorak {
namespace {

TEST(OgeTest, UzunlukVeKimlik) {
    const Nokta_listesi kare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A closed outline also counts the side back to its start: four sides of 10 give 40, while the
    // open one stops at 30.
    EXPECT_DOUBLE_EQ(oge_yap(kare, true, nullptr, "0")->uzunluk, 40.0);
    EXPECT_DOUBLE_EQ(oge_yap(kare, false, nullptr, "0")->uzunluk, 30.0);
    // With two points the closed flag adds no return side, so the 3-4-5 segment measures 5, not
    // 10. A single point measures 0.
    EXPECT_DOUBLE_EQ(oge_yap({{0, 0}, {3, 4}}, true, nullptr, "0")->uzunluk, 5.0);
    EXPECT_EQ(oge_yap({{1, 1}}, true, nullptr, "0")->uzunluk, 0.0);
    const OgeRef a = oge_yap(kare, true, nullptr, "0");
    EXPECT_FALSE(a->sentetik);
    EXPECT_NE(a, oge_yap(kare, true, nullptr, "0"));  // equal data, two items
    EXPECT_TRUE(oge_yap(kare, true, nullptr, "0", true)->sentetik);
}

TEST(CizimTest, KatmanlarVeSayim) {
    Oge_listesi ogeler = {oge_yap({{0, 0}, {1, 0}}, false, nullptr, "KESIM"),
                          oge_yap({{0, 0}, {1, 0}}, false, nullptr, "0"),
                          oge_yap({{0, 0}, {1, 0}}, false, nullptr, "ÇERÇEVE"),
                          oge_yap({{0, 0}, {1, 0}}, false, nullptr, "KESIM")};
    Tur_sayimi sayim;
    say(sayim, "TEXT");
    say(sayim, "DIMENSION");
    say(sayim, "TEXT");
    const Cizim c("a.dxf", nullptr, ogeler, sayim, 1.0);
    // Layer names come from the items, once each despite the two on KESIM, in byte order: the
    // UTF-8 lead byte of Ç (0xC3) sorts after the ASCII letters.
    EXPECT_EQ(c.katmanlar, (std::vector<std::string>{"0", "KESIM", "ÇERÇEVE"}));
    EXPECT_EQ(c.yok_sayilan, (Tur_sayimi{{"TEXT", 2}, {"DIMENSION", 1}}));
    // Items compare by identity, so this holds only if the drawing shares the caller's items
    // instead of cloning them.
    EXPECT_EQ(c.ogeler[0], ogeler[0]);
    EXPECT_TRUE(c.metinler.empty());
    EXPECT_TRUE(Cizim("b", nullptr, {}, {}, 1.0).katmanlar.empty());
}

TEST(AyarTest, VarsayilanlarVeUstuneYazma) {
    ASSERT_EQ(VARSAYILAN_AYARLAR.size(), 17u);
    // Key order is part of the contract: storage sorted by name would put birim_modu before
    // kucuk_sil and fail here.
    EXPECT_EQ(VARSAYILAN_AYARLAR.begin().key(), "kucuk_sil");
    EXPECT_EQ((--VARSAYILAN_AYARLAR.end()).key(), "birim_modu");
    EXPECT_EQ(VARSAYILAN_AYARLAR["metin_katmani"], "İşaretle");
    EXPECT_TRUE(VARSAYILAN_AYARLAR["katman_esleme"].is_object());
    EXPECT_EQ(alt_ayar(Json::object(), VARSAYILAN_AYARLAR), VARSAYILAN_AYARLAR);
    Json kayitli = {{"kucuk_esik", 0.1}};
    Json birlesik = alt_ayar(kayitli, VARSAYILAN_AYARLAR);
    EXPECT_EQ(birlesik["kucuk_esik"], 0.1);
    // Putting the one overridden key back to its default must restore full equality, which shows
    // the merge left the other keys alone.
    birlesik["kucuk_esik"] = 0.05;
    EXPECT_EQ(birlesik, VARSAYILAN_AYARLAR);
}

TEST(KatmanRoluTest, VarsayilanEsleme) {
    // Matching ignores case, Turkish İ included. FİLM_İŞARET holds words of two roles and film
    // wins; names that match nothing, the empty one too, fall back to Kes.
    const std::pair<const char*, const char*> durumlar[] = {
        {"film", "Tabaka"},        {"tabaka", "Tabaka"},      {"FİLM_İŞARET", "Tabaka"},
        {"YAZI_KAZI", "İşaretle"}, {"isaret", "İşaretle"},    {"İşaret", "İşaretle"},
        {"işaret", "İşaretle"},    {"Gravür", "İşaretle"},    {"Dimension", "Kesme"},
        {"Defpoints", "Kesme"},    {"maks", "Kesme"},         {"gizli", "Kesme"},
        {"ölçü", "Kesme"},         {"Kesim", "Kes"},          {"0", "Kes"},
        {"", "Kes"},
    };
    for (const auto& [ad, rol] : durumlar) EXPECT_EQ(varsayilan_esleme(ad), rol) << ad;
    for (const auto& rol : ESLEME_SECENEKLERI)
        EXPECT_NE(std::string(rol), "") << "roles are fixed texts";
}

}  // namespace
}  // namespace velmorak
