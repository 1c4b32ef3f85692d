// The number readers and writers of the windows, one table per variant.
#include "core/errors.h"
#include "dialogs/sayi_metni.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/yerlesim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>

using namespace velmorak;
using namespace velmorak::dialogs;

namespace {

// Rows are filled by position, so the field order is part of every table. A row with two values
// leaves reddedilir false and thereby also asserts that nothing was refused: {"5a", none} is a
// typo, {"nan", none, true} a refusal.
struct Durum {
    const char* metin;
    std::optional<double> beklenen;  // none: no number
    bool reddedilir = false;         // refused with a reason
};

// Passes false as the second argument, so the tables run with negatives allowed; refusing them is
// checked apart. The values are compared exactly, without tolerance.
void dene(const std::function<SayiOkumasi(std::string_view, bool)>& oku, std::initializer_list<Durum> durumlar) {
    for (const Durum& d : durumlar) {
        SayiOkumasi o = oku(d.metin, false);
        EXPECT_EQ(o.deger, d.beklenen) << '"' << d.metin << '"';
        EXPECT_EQ(o.reddedildi(), d.reddedilir) << '"' << d.metin << '"' << " " << o.hata;
    }
}

// 1 with 400 zeros, beyond the largest double (about 1.8e308). It is a named constant because the
// table keeps only its c_str() pointer.
const std::string COK_BUYUK = "1" + std::string(400, '0');

}  // namespace

// One number read whole, with the field's unit after it ("mm" here) and
// digits grouped by a blank; a typo is no number, never its first digits.
TEST(SayiMetni, KitOkuyucusu) {
    dene([](std::string_view m, bool n) { return kit_sayi_oku(m, n, "mm"); },
         {
             {"10mm", 10.0}, {"12 mm", 12.0}, {"0,5", 0.5}, {"-3,25 mm", -3.25}, {"12.", 12.0}, {"2e3", 2000.0},
             {"+4", 4.0}, {"1 500", 1500.0}, {"7 850", 7850.0}, {"2 500", 2500.0},
             // the keypad writes a separator first
             {",5", 0.5}, {"-,5", -0.5}, {".5", 0.5}, {"abc", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
             {"-", std::nullopt}, {",", std::nullopt}, {"ab12.5cd", std::nullopt}, {"1.2.3", std::nullopt},
             {"5a", std::nullopt}, {"1O", std::nullopt}, {"1O0", std::nullopt}, {"1OO", std::nullopt},
             {"0,1a", std::nullopt}, {"12 kg", std::nullopt}, {"mm", std::nullopt}, {"\xd9\xa5", std::nullopt},
             {"nan", std::nullopt, true}, {"inf", std::nullopt, true}, {COK_BUYUK.c_str(), std::nullopt, true},
         });
    // Without a unit the field takes none.
    EXPECT_EQ(kit_sayi_oku("12 mm").deger, std::nullopt);
    // A unit may hold a slash and characters of several bytes, not just plain letters.
    EXPECT_EQ(kit_sayi_oku("30 €/h", false, "€/h").deger, 30.0);
    EXPECT_EQ(sayi_coz("yok", 7.0), 7.0);
    // The fallback stands in for a typo and, in the next check, for a refused number alike; a
    // caller that has to tell them apart needs the SayiOkumasi.
    EXPECT_EQ(sayi_coz("1O", 7.0), 7.0);
    EXPECT_EQ(sayi_coz(COK_BUYUK, 7.0), 7.0);
    SayiOkumasi negatif = kit_sayi_oku("-5 mm", true, "mm");
    EXPECT_FALSE(negatif.deger);
    EXPECT_NE(negatif.hata.find("Negatif"), std::string::npos);
    EXPECT_EQ(kit_sayi_oku("5 mm", true, "mm").deger, 5.0);
}

// A blank inside a number only groups digits as thousands are grouped:
// one to three digits, then groups of exactly three (the fraction after the
// last). Any other blank makes the text no number, as a typo.
TEST(SayiMetni, BoslukYalnizBinlikleriGruplar) {
    // Grouping does not mix with an exponent: "2e3" alone is read, "1 000e3" is not.
    dene([](std::string_view m, bool n) { return kit_sayi_oku(m, n, "mm"); },
         {
             {"7 850", 7850.0}, {"1 250 000", 1250000.0}, {"12 500,5", 12500.5}, {"12 500.5", 12500.5},
             {"-1 250", -1250.0}, {"1 250 mm", 1250.0}, {"1 250,5mm", 1250.5}, {"999 999", 999999.0},
             {"1 5", std::nullopt}, {"0 5", std::nullopt}, {"12 5", std::nullopt}, {"1 2 3", std::nullopt},
             {"0 15", std::nullopt}, {"1234 567", std::nullopt}, {"1 2345", std::nullopt}, {"1 25", std::nullopt},
             {"12 500 ,5", std::nullopt}, {"1  250", std::nullopt}, {"- 5", std::nullopt}, {"1,5 000", std::nullopt},
             {"1 000e3", std::nullopt}, {"1 5 mm", std::nullopt}, {"7 85 0", std::nullopt},
         });
    // Every reader of the windows makes the same reading.
    for (const char* m : {"1 5", "0 15", "1 8", "3 0"}) {
        EXPECT_EQ(ayar_sayi_oku(m).deger, std::nullopt) << m;
        EXPECT_EQ(parametre_sayi_oku(m).deger, std::nullopt) << m;
        EXPECT_EQ(oto_teknik_oku(m), std::nullopt) << m;
        // With the blank dropped these texts would give 15, 15, 18 and 30, all below the 1000
        // passed here, so size cannot explain a missing value.
        EXPECT_EQ(adet_sayisi_oku(m, 1000), std::nullopt) << m;
    }
    // The counterpart of the loop: a reader that turned down every blank would pass above and fail
    // here.
    EXPECT_EQ(ayar_sayi_oku("7 850").deger, 7850.0);
    EXPECT_EQ(adet_sayisi_oku("1 250", 100000), 1250);
}

TEST(SayiMetni, ParametreOkuyucusu) {
    // The unit must match as a whole, and its case counts: "0,8 BAR" is read and "12 bar" is not,
    // "mm/min" is known and "mm/s" is not. Two units in a row, or a point and a comma together,
    // make the text no number.
    dene(parametre_sayi_oku, {
        {"12,50 mm/min", 12.5}, {" 1500 ", 1500.0}, {"0,8 BAR", 0.8}, {"45 %", 45.0}, {"3000W", 3000.0},
        {"20 Hz", 20.0}, {"150 ms", 150.0}, {"2 mm", 2.0}, {"-3,5", -3.5}, {",5", 0.5}, {"1 234,5", 1234.5},
        {"1e3", 1000.0}, {"5%mm", std::nullopt}, {"5mm%", std::nullopt}, {"5a", std::nullopt}, {"12 bar", std::nullopt},
        {"12 mm/s", std::nullopt}, {"1.000,5", std::nullopt}, {"mm", std::nullopt}, {"", std::nullopt},
        {"nan", std::nullopt, true}, {"inf", std::nullopt, true}, {"-infinity", std::nullopt, true},
        {"1e999", std::nullopt, true},
    });
    EXPECT_EQ(parametre_oku("5mm%", 7.0), 7.0);
    EXPECT_EQ(parametre_oku("nan", 7.0), 7.0);
    // The fallback may itself be none, which lets a caller see that the field gave no value.
    EXPECT_EQ(parametre_oku("", std::nullopt), std::nullopt);
    EXPECT_TRUE(parametre_sayi_oku("-2 mm", true).reddedildi());
}

TEST(SayiMetni, FormOkuyucusu) {
    // Unlike the parameter reader, this one takes no unit. An overflow such as "1e400" is refused,
    // never passed on as infinity.
    dene(ayar_sayi_oku, {
        {" 2,5 ", 2.5}, {"1e3", 1000.0}, {"3 000", 3000.0}, {"12 mm", std::nullopt}, {"", std::nullopt},
        {"nan", std::nullopt, true}, {"Infinity", std::nullopt, true}, {"1e400", std::nullopt, true},
    });
}

TEST(SayiMetni, TeknikSekmesiOkuyucusu) {
    EXPECT_EQ(oto_teknik_oku("2,5 mm"), 2.5);
    EXPECT_EQ(oto_teknik_oku("90°"), 90.0);
    // "mm" followed by anything else is no unit, so the text is not read as 1.
    EXPECT_EQ(oto_teknik_oku("1mm2"), std::nullopt);
    EXPECT_EQ(oto_teknik_oku("0,1a"), std::nullopt);
    EXPECT_EQ(oto_teknik_sayi("5a", 3.0), 3.0);
}

TEST(SayiMetni, KitYazicisiGeriOkunur) {
    // Null gives an empty box and text passes through unchanged. Numbers never take an exponent
    // here: 0.00001 stays "0.00001", where duz_yaz writes "1e-05".
    const std::pair<Json, const char*> durumlar[] = {
        {nullptr, ""}, {2.0, "2"}, {0.5, "0.5"}, {2.25, "2.25"}, {1500000.0, "1500000"}, {1.5e6, "1500000"},
        {0.00001, "0.00001"}, {12.3456789, "12.3456789"}, {5, "5"}, {"metin", "metin"}, {-0.25, "-0.25"},
    };
    for (const auto& [deger, beklenen] : durumlar) EXPECT_EQ(yaz(deger), beklenen) << deger.dump();
    // A value with three decimals is written so that it reads one way, by
    // every writer that fills a box: read back it is the same value.
    for (const double x : {1.125, 7.85, 12.5, 100.001, -2.375, 0.125, 12.125}) {
        EXPECT_EQ(kit_sayi_oku(kit_sayi_yaz(x)).deger, x) << kit_sayi_yaz(x);
        EXPECT_EQ(ayar_sayi_oku(ondalik(x)).deger, x) << ondalik(x);
        EXPECT_EQ(ayar_sayi_oku(oto_teknik_yaz(Json(x))).deger, x) << oto_teknik_yaz(Json(x));
    }
    // Three decimals after a nonzero whole part could pass for a thousands group, so a fourth
    // digit is added. Asking ondalik for three digits does not prevent it; "0,125" stays, as no
    // group follows a lone 0.
    EXPECT_EQ(kit_sayi_yaz(1.125), "1.1250");
    EXPECT_EQ(ondalik(1.125), "1,1250");
    EXPECT_EQ(ondalik(1.125, 3), "1,1250");
    EXPECT_EQ(ondalik(0.125, 3), "0,125");
    // Every finite double reads back to itself through the kit's reader.
    std::mt19937_64 u(5);
    // Sizes run from tiny fractions to about 1e31, so both long runs of zeros and long whole parts
    // are written.
    std::uniform_int_distribution<int> us(-30, 30);
    std::uniform_real_distribution<double> m(-10, 10);
    for (int i = 0; i < 2000; ++i) {
        double x = m(u) * std::pow(10.0, us(u));
        EXPECT_EQ(kit_sayi_oku(kit_sayi_yaz(x)).deger, x) << kit_sayi_yaz(x);
    }
}

TEST(SayiMetni, OndalikVeDuzYazi) {
    // Without a digit count, six significant digits are kept: 999999 fits, 999999.5 rounds up to
    // "1e+06". With a count the notation is fixed: 0.125 is an exact tie and goes to the even
    // "0,12", while 2.675 is stored slightly below its text and gives "2,67".
    const std::tuple<std::optional<double>, std::optional<int>, const char*> durumlar[] = {
        {12.5, {}, "12,5"}, {1500.0, {}, "1500"}, {15000.0, {}, "15000"}, {12.345678, {}, "12,3457"},
        {100.0 / 3, {}, "33,3333"}, {0.0001, {}, "0,0001"}, {0.00001, {}, "1e-05"}, {999999.0, {}, "999999"},
        {999999.5, {}, "1e+06"}, {1234567.0, {}, "1,23457e+06"}, {12.5, 2, "12,50"}, {2.0, 1, "2,0"},
        {0.125, 2, "0,12"}, {2.675, 2, "2,67"}, {std::nullopt, 3, ""},
    };
    for (const auto& [v, b, beklenen] : durumlar) EXPECT_EQ(ondalik(v, b), beklenen);
    EXPECT_EQ(duz_yaz(12.5), "12.5");
    EXPECT_EQ(duz_yaz(1500.0), "1500");
    EXPECT_EQ(duz_yaz(0.00001), "1e-05");
    EXPECT_EQ(duz_yaz(42), "42");
    EXPECT_EQ(duz_yaz(nullptr), "");
    // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(tamsayiya_yuvarla(2.5), 2);
    EXPECT_EQ(tamsayiya_yuvarla(3.5), 4);
    EXPECT_EQ(tamsayiya_yuvarla(-2.5), -2);
    // 1e30 fits no 64-bit integer; the function must throw before converting, since such a cast is
    // undefined.
    EXPECT_THROW(tamsayiya_yuvarla(1e30), DegerHatasi);
}

TEST(TusTakimiMantigi, TusDizileri) {
    struct D {
        const char* ilk;
        std::vector<const char*> tuslar;
        const char* son;
    };
    // The first digit or separator replaces the old text, but "+/-" edits it and ends that state,
    // so "12,5" becomes "-12,5" and then "-12,53". A second separator is ignored, whether the
    // first was a comma or a point.
    const D durumlar[] = {
        {"12,5", {"3"}, "3"},           {"12,5", {"."}, ","},
        {"12,5", {"+/-"}, "-12,5"},     {"12,5", {"+/-", "3"}, "-12,53"},
        {"12,5", {"C", ".", ".", "5"}, ",5"}, {"", {"+/-"}, "-"},
        {"", {"+/-", "+/-"}, ""},       {"-7", {"+/-"}, "7"},
        {"12,5", {"BS"}, "12,"},        {"12,5", {"BS", "7"}, "7"},
        {"4.2", {"+/-", "."}, "-4.2"},
    };
    for (const D& d : durumlar) {
        std::string m = d.ilk;
        bool ilk = true;
        for (const char* t : d.tuslar) {
            if (std::string_view(t) == "C") {
                m.clear();
                ilk = false;
            } else if (std::string_view(t) == "BS") {
                // ilk is left as it was, so after a deletion the next digit still replaces
                // everything: "12,5" becomes "12," and then "7".
                m = geri_sil(m);
            } else {
                // ilk has to be changed by the call itself; otherwise the 3 after "+/-" would wipe
                // out the sign and the old digits.
                m = tus_uygula(m, ilk, t);
            }
        }
        EXPECT_EQ(m, d.son) << d.ilk;
    }
    EXPECT_EQ(tamam_metni("  "), std::nullopt);
    EXPECT_EQ(tamam_metni("-"), std::nullopt);
    EXPECT_EQ(tamam_metni(","), std::nullopt);
    // Only blank text, a lone sign and a lone separator give none, on which OK closes the keypad
    // as a cancel. Anything else is handed on trimmed, without being parsed.
    EXPECT_EQ(tamam_metni("-,"), "-,");
    EXPECT_EQ(tamam_metni(" 12, "), "12,");
}

TEST(Yerlesim, SigdirmeVeOrtalama) {
    const CalismaAlani alan{0, 0, 1920, 1040};
    // 900 + 200 passes the bottom at 1040, so the box goes above the last argument: 870 - 200 =
    // 670. Without that argument it goes above the given y itself, 900 - 200 = 700.
    EXPECT_EQ(sigdir_hesapla(alan, 150, 200, 100, 900, 870), (Nokta{100, 670}));
    EXPECT_EQ(sigdir_hesapla(alan, 150, 200, 100, 800, 770), (Nokta{100, 800}));
    EXPECT_EQ(sigdir_hesapla(alan, 150, 240, 100, 800, 770), (Nokta{100, 800}));  // exactly fits
    // Neither place fits: 800 + 1200 is too low and 770 - 1200 is negative, so the top edge of the
    // area wins.
    EXPECT_EQ(sigdir_hesapla(alan, 150, 1200, 100, 800, 770), (Nokta{100, 0}));
    EXPECT_EQ(sigdir_hesapla(alan, 150, 200, 100, 900, std::nullopt), (Nokta{100, 700}));
    EXPECT_EQ(sigdir_hesapla(alan, 150, 200, 1900, 100, 70), (Nokta{1770, 100}));
    // An area left of the main screen has negative coordinates; the limit is its own left edge,
    // not 0.
    EXPECT_EQ(sigdir_hesapla({-1920, 0, 0, 1040}, 150, 200, -2000, 100, 70), (Nokta{-1920, 100}));
    // Centring gives 100 + (300 - 401) / 2 = 49.5, which must round down to 49; cutting -50.5
    // toward zero would give 50.
    EXPECT_EQ(diyalog_konumu(100, 0, 300, 800, 401, 200, std::nullopt), (Nokta{49, 200}));
    // The bottom lands at 700 + 300 = 1000, 40 clear of the area's edge.
    EXPECT_EQ(diyalog_konumu(0, 600, 800, 900, 400, 300, alan), (Nokta{200, 700}));
    EXPECT_EQ(diyalog_konumu(0, 0, 800, 900, 400, 1100, alan), (Nokta{200, 0}));
    // The box stands 12 right of and 18 below the point. Too low, it moves above the point (590 -
    // 20 - 6 = 564); too far right, it is only pushed back, 2 short of the edge (800 - 50 - 2 =
    // 748).
    EXPECT_EQ(ipucu_konumu(100, 100, 50, 20, CalismaAlani{0, 0, 800, 600}), (Nokta{112, 118}));
    EXPECT_EQ(ipucu_konumu(100, 590, 50, 20, CalismaAlani{0, 0, 800, 600}), (Nokta{112, 564}));
    EXPECT_EQ(ipucu_konumu(790, 100, 50, 20, CalismaAlani{0, 0, 800, 600}), (Nokta{748, 118}));
}
