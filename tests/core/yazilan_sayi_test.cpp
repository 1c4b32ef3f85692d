#include "core/yazilan_sayi.h"
#include "core/dil.h"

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

// A text a shop may mean two ways (one point or one comma, then exactly
// three digits, after one to three digits that are no lone 0) is refused,
// naming both numbers in the language shown; what reads one way reads as
// before. A lone 0 groups no thousands.
TEST(YazilanSayi, IkiTurluOkunanReddedilirTekTurluOkunanOkunur) {
    struct Durum {
        const char* metin;
        std::optional<double> deger;
        const char* hata;
    };
    const Durum durumlar[] = {
        {"7.850", std::nullopt, "7.850 iki türlü okunabilir: 7,85 ya da 7850"},
        {"7,850", std::nullopt, "7,850 iki türlü okunabilir: 7,85 ya da 7850"},
        {"12.500", std::nullopt, "12.500 iki türlü okunabilir: 12,5 ya da 12500"},
        {"1,250", std::nullopt, "1,250 iki türlü okunabilir: 1,25 ya da 1250"},
        {" -7.850 ", std::nullopt, "-7.850 iki türlü okunabilir: -7,85 ya da -7850"},
        {"1.000", std::nullopt, "1.000 iki türlü okunabilir: 1 ya da 1000"},
        {"100.001", std::nullopt, "100.001 iki türlü okunabilir: 100,001 ya da 100001"},
        {"7.850 kg/m³", std::nullopt, "7.850 kg/m³ iki türlü okunabilir: 7,85 ya da 7850"},
        {"7.850,", std::nullopt, "7.850, iki türlü okunabilir: 7,85 ya da 7850"},
        // One way only.
        {"0.125", 0.125, ""}, {"-0,500", -0.5, ""}, {"1.5", 1.5, ""}, {"7,85", 7.85, ""}, {"0,5", 0.5, ""},
        {"7 850", 7850.0, ""}, {"1 250,50", 1250.5, ""}, {"1 250,500", 1250.5, ""}, {"1234.567", 1234.567, ""},
        {"7.8500", 7.85, ""}, {"7.85e3", 7850.0, ""}, {"12 500", 12500.0, ""}, {"7850", 7850.0, ""},
        // A lone 0 before a blank groups nothing.
        {"0 500", std::nullopt, ""}, {"-0 500", std::nullopt, ""}, {"0 500,5", std::nullopt, ""},
    };
    for (const Durum& d : durumlar) {
        const SayiOkumasi o = yazilan_sayi_oku(d.metin, {"kg/m³"});
        EXPECT_EQ(o.deger, d.deger) << '"' << d.metin << '"';
        EXPECT_EQ(o.hata, d.hata) << '"' << d.metin << '"';
    }
    // The whole-number reading refuses the same.
    EXPECT_EQ(yazilan_tam_sayi_oku("1.000").hata, "1.000 iki türlü okunabilir: 1 ya da 1000");
    // With English shown the fraction takes a point (the template is
    // translated on its way to the screen).
    t_dili_kur("en");
    EXPECT_EQ(yazilan_sayi_oku("7,850", {}).hata, "7,850 iki türlü okunabilir: 7.85 ya da 7850");
    t_dili_kur("tr");
}

// A percent field takes its sign before the number as Turkish writes it,
// or after it; a field of another unit takes no percent sign.
TEST(YazilanSayi, YuzdeIsaretiOnceYaDaSonra) {
    for (const char* m : {"%20", "% 20", " %20 ", "20 %", "20%", "%20,0"})
        EXPECT_EQ(yazilan_sayi_oku(m, {"%"}).deger, 20.0) << m;
    EXPECT_EQ(yazilan_sayi_oku("%-5", {"%"}).deger, -5.0);
    for (const char* m : {"%20 %", "%%20", "%", "20%%", "%1 5", "2%0"}) EXPECT_FALSE(yazilan_sayi_oku(m, {"%"}).deger) << m;
    EXPECT_FALSE(yazilan_sayi_oku("%20", {}).deger);
    EXPECT_FALSE(yazilan_sayi_oku("%20", {"mm"}).deger);
    EXPECT_EQ(yazilan_sayi_oku("%7.850", {"%"}).hata, "%7.850 iki türlü okunabilir: 7,85 ya da 7850");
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
