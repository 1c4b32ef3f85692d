#include "core/yazilan_sayi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace velmorak;

namespace {

// The whole-number reading: what each text gives, a number, nothing (no
// number in it) or a refusal with its reason.
TEST(YazilanTamSayi, TamOlaniAlirKesirliyiReddeder) {
    struct Durum {
        const char* metin;
        bool negatif_olmaz;
        std::optional<long long> deger;
        const char* hata;
    };
    const Durum durumlar[] = {
        // Whole numbers, however they are written.
        {"3", false, 3, ""},
        {"  3 ", false, 3, ""},
        {"\t7\t", true, 7, ""},
        {"+3", true, 3, ""},
        {"2,0", false, 2, ""},
        {"2.0", true, 2, ""},
        {"5,", false, 5, ""},
        {"1e3", false, 1000, ""},
        {"1 000", true, 1000, ""},
        {"1 250 000", false, 1250000, ""},
        {"-0", true, 0, ""},
        {"0", true, 0, ""},
        {"-1", false, -1, ""},
        {"-2,0", false, -2, ""},
        // Past the bound: held at it, each field's own range decides.
        {"1e99", false, TAM_SAYI_SINIRI, ""},
        {"-1e300", false, -TAM_SAYI_SINIRI, ""},
        {"1000000000000000000", true, TAM_SAYI_SINIRI, ""},
        // A fraction is a number, refused for what it is.
        {"2.5", false, std::nullopt, "Tam sayı olmalı: 2.5"},
        {" 2,5 ", true, std::nullopt, "Tam sayı olmalı: 2,5"},
        {",5", false, std::nullopt, "Tam sayı olmalı: ,5"},
        {"-0,5", false, std::nullopt, "Tam sayı olmalı: -0,5"},
        {"1e-3", false, std::nullopt, "Tam sayı olmalı: 1e-3"},
        {"12 500,5", false, std::nullopt, "Tam sayı olmalı: 12 500,5"},
        // What the number reading refuses, refused the same.
        {"-1", true, std::nullopt, "Negatif olamaz: -1"},
        {"-2,5", true, std::nullopt, "Negatif olamaz: -2,5"},
        {"nan", false, std::nullopt, "Sonlu bir sayı olmalı: nan"},
        {"inf", false, std::nullopt, "Sonlu bir sayı olmalı: inf"},
        {"-inf", false, std::nullopt, "Sonlu bir sayı olmalı: -inf"},
        {"1e400", true, std::nullopt, "Sonlu bir sayı olmalı: 1e400"},
        // No number at all.
        {"", false, std::nullopt, ""},
        {"   ", false, std::nullopt, ""},
        {"abc", false, std::nullopt, ""},
        {"4a", false, std::nullopt, ""},
        {"1 5", false, std::nullopt, ""},
        {"1mm0", false, std::nullopt, ""},
        {"1.000,5", false, std::nullopt, ""},
        {"0x10", false, std::nullopt, ""},
        {"--3", false, std::nullopt, ""},
    };
    for (const Durum& d : durumlar) {
        const TamSayiOkumasi o = yazilan_tam_sayi_oku(d.metin, {}, d.negatif_olmaz);
        EXPECT_EQ(o.deger, d.deger) << '"' << d.metin << '"';
        EXPECT_EQ(o.hata, d.hata) << '"' << d.metin << '"';
        EXPECT_EQ(o.reddedildi(), *d.hata != '\0') << '"' << d.metin << '"';
    }
}

// The unit a field shows after its number is cut off as the number reading
// cuts it; any other text after the number is no number.
TEST(YazilanTamSayi, AlaninBiriminiKeser) {
    EXPECT_EQ(yazilan_tam_sayi_oku("12 mm", {"mm"}).deger, 12);
    EXPECT_EQ(yazilan_tam_sayi_oku("12mm", {"mm"}).deger, 12);
    EXPECT_EQ(yazilan_tam_sayi_oku("12,5 mm", {"mm"}).hata, "Tam sayı olmalı: 12,5 mm");
    EXPECT_FALSE(yazilan_tam_sayi_oku("12 kg", {"mm"}).deger);
    EXPECT_FALSE(yazilan_tam_sayi_oku("12 mm", {}).deger);
}

}  // namespace
