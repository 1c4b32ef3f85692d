/*
 * Fixes the results of the number helpers at the points where floating-point work usually goes
 * astray: ties, signed zeros, overflow, and text that must read back to the same double. Most
 * cases are tables of inputs with expected values, compared by a helper that also checks the sign
 * of zero. The random cases compare a function with a second road to the same result, such as
 * printing and reading back, or a chain of the other helpers. Their generators have fixed seeds,
 * so a failure can be repeated.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace velmorak;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Same value and same sign of zero.
void ayni(double beklenen, double gercek, const std::string& not_) {
    // NaN equals nothing, itself included, so it needs its own branch.
    if (std::isnan(beklenen)) {
        EXPECT_TRUE(std::isnan(gercek)) << not_;
        return;
    }
    EXPECT_EQ(beklenen, gercek) << not_;
    // 0.0 == -0.0 holds, so the line above cannot see a lost sign.
    EXPECT_EQ(std::signbit(beklenen), std::signbit(gercek)) << not_;
}

}  // namespace

// Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. The sign survives a result of
// zero, so -0.5 gives -0.0.
TEST(Yuvarlama, CiftKenaraYuvarlar) {
    struct { double x, beklenen; } durumlar[] = {
        {0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {-0.5, -0.0}, {-1.5, -2.0}, {2.4999999999999996, 2.0},
        {1e300, 1e300}, {-2.6, -3.0},
    };
    for (auto d : durumlar) ayni(d.beklenen, yuvarla_cift(d.x), std::to_string(d.x));
}

TEST(Yuvarlama, OndalikSakliDegerUzerinden) {
    struct { double x; int n; double beklenen; } durumlar[] = {
        {0.35, 1, 0.3},    {2.45, 1, 2.5},    {0.25, 1, 0.2},   {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {2.675, 2, 2.67},  {1.005, 2, 1.0},   {-0.35, 1, -0.3}, {-0.04, 1, -0.0}, {1e300, 2, 1e300},
        {123.456789, 5, 123.45679}, {0.5, 0, 0.0}, {1.5, 0, 2.0}, {5e-324, 3, 0.0}, {1.23456789e-5, 8, 1.235e-5},
    };
    for (auto d : durumlar)
        ayni(d.beklenen, yuvarla_ondalik(d.x, d.n), std::to_string(d.x) + " n=" + std::to_string(d.n));
    ayni(NaN, yuvarla_ondalik(NaN, 2), "nan");
    ayni(-INF, yuvarla_ondalik(-INF, 2), "-inf");
    // More decimals than a double can hold leave the value unchanged; only a negative count is
    // refused.
    EXPECT_EQ(0.1, yuvarla_ondalik(0.1, 2000));
    EXPECT_THROW(yuvarla_ondalik(1.0, -1), DegerHatasi);
}

// The rounding is that of the digits "%.*f" gives, read back, for every
// value: random bits, values on and beside the halves of the file's five
// decimals, near a power of two and past 2^52 in units of the last decimal.
TEST(Yuvarlama, OndalikYaziylaAyni) {
    auto yaziyla = [](double x, int n) {
        // Room for the longest text: a sign, 309 whole digits, the point, 15 decimals and the
        // terminator come to 327 characters.
        char t[512];
        std::snprintf(t, sizeof t, "%.*f", n, x);
        return std::strtod(t, nullptr);
    };
    std::mt19937_64 u(11);
    std::vector<double> degerler = {0.000005, 0.000015, 2.500005, -2.500005, 1e-320, 4503599627370495.5,
                                    45035996.273704955, 0x1p52 / 1e5, 0x1p53 / 1e5, 1e17 / 3, 0.1, 0.3};
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t b = u();
        double x;
        std::memcpy(&x, &b, sizeof x);
        if (std::isfinite(x)) degerler.push_back(x);
        // k runs from -10^9 to 10^9, so (k + 0.5) / 1e5 lies on a half of the fifth decimal; k = 1
        // gives 0.000015.
        const double k = static_cast<double>(static_cast<std::int64_t>(u() % 2000000001) - 1000000000);
        degerler.push_back((k + 0.5) / 1e5);            // on a half (as near as a double is)
        degerler.push_back(std::nextafter((k + 0.5) / 1e5, INFINITY));
        // An integer of up to 53 bits, divided by up to 2^69, covers many magnitudes with full
        // precision.
        degerler.push_back(std::ldexp(static_cast<double>(u() >> 11), -static_cast<int>(u() % 70)));
    }
    for (const double x : degerler)
        for (const int n : {0, 1, 2, 5, 9, 15}) {
            const double a = yuvarla_ondalik(x, n), b = yaziyla(x, n);
            // Comparing bytes makes the sign of zero count, and the hexadecimal output shows the
            // exact double that failed.
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << std::hexfloat << x << " n=" << n << ": " << a << " / " << b;
        }
}

// The quotient is rounded down and the remainder takes the divisor's sign, even when it is zero:
// -10 by -2 leaves -0.0. Since -1 * 360 + 350 = -10, an angle of -10 becomes 350. 10 by 0.1 gives
// 99, not 100, because the stored 0.1 is slightly more than a tenth.
TEST(TabanBolme, GercekSayilarBolenIsaretiyle) {
    // Expected pairs as a float divmod gives them.
    struct { double a, b, bolum, kalan; } durumlar[] = {
        {-10.0, 360.0, -1.0, 350.0}, {-0.1, 1.0, -1.0, 0.9},  {7.5, 2.0, 3.0, 1.5},    {-7.5, 2.0, -4.0, 0.5},
        {7.5, -2.0, -4.0, -0.5},     {-7.5, -2.0, 3.0, -1.5}, {-0.1, -2.0, 0.0, -0.1}, {-10.0, -2.0, 5.0, -0.0},
        {10.0, -3.0, -4.0, -2.0},    {0.0, -2.0, -0.0, -0.0}, {-0.0, 2.0, -0.0, 0.0},   {10.0, 0.1, 99.0, 0.09999999999999945},
        {-7.5, 360.0, -1.0, 352.5},  {370.0, 360.0, 1.0, 10.0},
    };
    for (auto d : durumlar) {
        std::string n = std::to_string(d.a) + " / " + std::to_string(d.b);
        ayni(d.bolum, floordiv(d.a, d.b), n);
        ayni(d.kalan, floormod(d.a, d.b), n);
    }
    // A zero divisor of either sign is an error, not an infinity or NaN.
    EXPECT_THROW(floordiv(1.0, 0.0), DegerHatasi);
    EXPECT_THROW(floormod(1.0, -0.0), DegerHatasi);
}

// C++ integer division truncates towards zero, so -1 / 100 would be 0 with remainder -1; rounding
// down gives -1 and 99.
TEST(TabanBolme, Tamsayilar) {
    using I = std::int64_t;
    struct { I a, b, bolum, kalan; } durumlar[] = {
        {-10, 360, -1, 350}, {10, 360, 0, 10}, {-1, 100, -1, 99}, {7, -2, -4, -1}, {-7, -2, 3, -1},
        {-720, 360, -2, 0},  {std::numeric_limits<I>::min(), 1, std::numeric_limits<I>::min(), 0},
        {std::numeric_limits<I>::max(), -1, -std::numeric_limits<I>::max(), 0},
    };
    for (auto d : durumlar) {
        EXPECT_EQ(d.bolum, floordiv(d.a, d.b)) << d.a << " / " << d.b;
        EXPECT_EQ(d.kalan, floormod(d.a, d.b)) << d.a << " % " << d.b;
    }
    // The remainder is 0, but it cannot come from the % operator: the matching quotient, 2^63,
    // does not fit and makes the operation undefined. The quotient itself has no valid result, so
    // floordiv throws for the same arguments.
    EXPECT_EQ(0, floormod(std::numeric_limits<I>::min(), I{-1}));
    EXPECT_THROW(floordiv(std::numeric_limits<I>::min(), I{-1}), DegerHatasi);
    EXPECT_THROW(floordiv(I{1}, I{0}), DegerHatasi);
    EXPECT_THROW(floormod(I{1}, I{0}), DegerHatasi);
}

// A plain sum loses the 1.0 beside 1e100 and returns 0. Four times 1e-16 added to 1.0 also
// vanishes one by one, yet together they reach the next doubles. Once the sum is infinite the
// correction term must stay out of it, or inf - inf would turn the result into NaN.
TEST(Neumaier, KayipsizToplar) {
    struct { std::vector<double> x; double beklenen; } durumlar[] = {
        {{1e100, 1.0, -1e100}, 1.0},
        {std::vector<double>(10, 0.1), 1.0},
        {{1.0, 1e-16, 1e-16, 1e-16, 1e-16}, 1.0000000000000004},
        {{}, 0.0},
        {{INF, 1.0}, INF},
        {{1e308, 1e308}, INF},
        {{INF, -INF}, NaN},
    };
    for (const auto& d : durumlar) ayni(d.beklenen, neumaier_topla(d.x), "toplam");
    // Adding one value at a time must be as exact as summing a whole vector; a thousand times
    // 0.001 gives exactly 1.
    NeumaierToplam t;
    for (int i = 0; i < 1000; ++i) t.ekle(0.001);
    EXPECT_EQ(1.0, t.deger());
}

// Only negative zero changes; other values, NaN included, pass through.
TEST(SifirNormalle, EksiSifirSifirOlur) {
    EXPECT_FALSE(std::signbit(sifir_normalle(-0.0)));
    EXPECT_EQ(-1.5, sifir_normalle(-1.5));
    EXPECT_TRUE(std::isnan(sifir_normalle(NaN)));
}

TEST(Tamsayiya, TasmaVeNanReddedilir) {
    EXPECT_EQ(2147483647, tamsayiya<int>(2147483647.9));
    EXPECT_EQ(-2147483648, tamsayiya<int>(-2147483648.0));
    EXPECT_EQ(-3, tamsayiya<int>(-3.7));
    EXPECT_EQ(255, tamsayiya<std::uint8_t>(255.0));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), tamsayiya<std::int64_t>(-9223372036854775808.0));
    EXPECT_EQ(0u, tamsayiya<unsigned>(-0.5));
    for (double x : {NaN, INF, -INF, 2147483648.0, -2147483649.0})
        EXPECT_THROW(tamsayiya<int>(x), DegerHatasi) << x;
    // 2^63 is one more than the largest int64, but that largest value itself rounds to 2^63 as a
    // double. A check written as x <= max would let this through, and the same goes for 2^64
    // below.
    EXPECT_THROW(tamsayiya<std::int64_t>(9223372036854775808.0), DegerHatasi);
    EXPECT_THROW(tamsayiya<std::uint64_t>(18446744073709551616.0), DegerHatasi);
    EXPECT_THROW(tamsayiya<unsigned>(-1.0), DegerHatasi);
    EXPECT_THROW(tamsayiya<std::uint8_t>(256.0), DegerHatasi);
}

// The comma option adds the comma without taking away the point. The option for NaN and infinity
// also decides overflow: 1e400 becomes infinity with it and is an error without it. Too small a
// number is no error and becomes a zero that keeps its sign.
TEST(SayiOku, KabulEdilenler) {
    SayiOkuma virgul;
    virgul.ondalik_virgul = true;
    SayiOkuma serbest;
    serbest.nan_inf_izin = true;
    struct { const char* metin; SayiOkuma s; double beklenen; } durumlar[] = {
        {"12", {}, 12.0},          {"  -3.5\t\n", {}, -3.5}, {"+.5", {}, 0.5},        {"5.", {}, 5.0},
        {"1e3", {}, 1000.0},       {"1E-2", {}, 0.01},       {"-0", {}, -0.0},        {"007", {}, 7.0},
        {"2,5", virgul, 2.5},      {" -0,25 ", virgul, -0.25}, {"2.5", virgul, 2.5},  {"1e-400", {}, 0.0},
        {"-1e-400", {}, -0.0},     {"0.1", {}, 0.1},         {"inf", serbest, INF},   {"-Infinity", serbest, -INF},
        {"1e400", serbest, INF},   {"-1e400", serbest, -INF}, {"0e999999999999", {}, 0.0},
        {"0.000000000000000000000000000000000000000001e500", serbest, INF},
        {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368", {}, 1.7976931348623157e308},
    };
    for (const auto& d : durumlar) ayni(d.beklenen, sayi_oku(d.metin, d.s), d.metin);
    EXPECT_TRUE(std::isnan(sayi_oku(" NaN ", serbest)));
}

// The whole text must be one number in plain ASCII digits: hex, underscores, other scripts' digits
// and trailing letters are refused. Even with the comma option, a text with two separators is not
// read as digit grouping.
TEST(SayiOku, ReddedilenlerAcikHataVerir) {
    SayiOkuma virgul;
    virgul.ondalik_virgul = true;
    struct { const char* metin; SayiOkuma s; } durumlar[] = {
        {"", {}},     {"   ", {}},   {"abc", {}},   {"1.2.3", {}}, {"2,5", {}},  {"1,2,3", virgul}, {"1.5,2", virgul},
        {"nan", {}},  {"inf", {}},   {"-Infinity", {}}, {"1e400", {}}, {"-1e309", {}}, {"1e", {}}, {"e5", {}},
        {".", {}},    {"+-1", {}},   {"1 2", {}},   {"0x10", {}},  {"1_000", {}}, {"١", {}},     {"12abc", {}},
    };
    for (const auto& d : durumlar) {
        EXPECT_THROW(sayi_oku(d.metin, d.s), DegerHatasi) << d.metin;
        // The optional form must refuse exactly what the throwing form refuses.
        EXPECT_FALSE(sayi_oku_opt(d.metin, d.s).has_value()) << d.metin;
    }
    try {
        sayi_oku("12abc");
        FAIL();
    } catch (const DegerHatasi& e) {
        EXPECT_NE(std::string(e.what()).find("12abc"), std::string::npos) << e.what();
    }
    // A very long bad text is shown shortened.
    try {
        sayi_oku(std::string(10000, 'x'));
        FAIL();
    } catch (const DegerHatasi& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

// The text is the shortest that reads back to the same double. 1234567890123456.7 is stored as
// ...456.75, so ...456.8 is as good a text and is the one written. Exponents begin at 1e16 and
// below 1e-4, and whole values get .0. The sign of zero is kept here, unlike in the JSON writer.
TEST(KisaSayi, EnKisaGeriOkunanBicim) {
    struct { double x; const char* beklenen; } durumlar[] = {
        {2.0, "2.0"},         {0.0, "0.0"},         {-0.0, "-0.0"},           {0.1, "0.1"},
        {15.0, "15.0"},       {1.23457, "1.23457"}, {1e-07, "1e-07"},         {1e16, "1e+16"},
        {1e15, "1000000000000000.0"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {123456789.125, "123456789.125"},
        {-1.5e-10, "-1.5e-10"}, {1e22, "1e+22"},    {5e-324, "5e-324"},      {1.7976931348623157e308, "1.7976931348623157e+308"},
        {1.0 / 3.0, "0.3333333333333333"}, {NaN, "NaN"}, {INF, "Infinity"}, {-INF, "-Infinity"},
        {1234567890123456.7, "1234567890123456.8"}, {12345678901234567.0, "1.2345678901234568e+16"},
    };
    for (auto d : durumlar) EXPECT_EQ(d.beklenen, kisa_sayi(d.x)) << d.x;
}

TEST(KisaSayi, RastgeleDegerlerGeriOkunur) {
    std::mt19937_64 uretec(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bitler = uretec();
        double x;
        std::memcpy(&x, &bitler, sizeof x);
        if (!std::isfinite(x)) continue;
        std::string m = kisa_sayi(x);
        EXPECT_EQ(x, sayi_oku(m)) << m;
        // A point or an e must be present, or a JSON reader would take the number for an integer
        // and change its type.
        EXPECT_TRUE(m.find('.') != std::string::npos || m.find('e') != std::string::npos) << m;
    }
}

// A file's rounded coordinate is written byte for byte as the general road
// (round, normalise the zero, shortest text) writes it: whole numbers,
// values of 1 to 17 significant digits, on and beside the halves of the
// decimals, near 10^15 units and past it, tiny values down to the
// subnormals, the zeros and the non-finite values.
TEST(KisaSayi, YuvarlakSayiGenelYolunYazisi) {
    std::mt19937_64 u(5);
    std::vector<double> degerler = {0.0, -0.0, NaN, INF, -INF, 5e-324, -5e-324, 2.2250738585072014e-308, 1e-5, 1e-4,
                                    9.99995e-5, 4.99999e-6, 5e-6, 5.000001e-6, 1e10, -1e10, 9999999999.99999,
                                    1e15, 1e16, 1e300, -1.7976931348623157e308, 0x1p52 / 1e5, 0x1p53 / 1e5};
    for (int i = 0; i < 40000; ++i) {
        std::uint64_t b = u();
        double x;
        std::memcpy(&x, &b, sizeof x);
        degerler.push_back(x);
        const int basamak = 1 + static_cast<int>(u() % 17);  // significant digits
        double k = static_cast<double>(u() % 100000000000000000ULL);
        // Dividing a number below 10^17 by 10^(17 - basamak) and cutting the fraction leaves at
        // most basamak digits; with 3 the result is 0 to 999.
        k = std::trunc(k / std::pow(10.0, 17 - basamak));
        const double isaret = u() % 2 ? -1.0 : 1.0;
        const int us = static_cast<int>(u() % 24) - 12;
        degerler.push_back(isaret * k * std::pow(10.0, us));
        degerler.push_back(isaret * k);
        degerler.push_back(isaret * (k + 0.5) / 1e5);  // on a half of the fifth decimal (as near as a double is)
        degerler.push_back(std::nextafter(isaret * (k + 0.5) / 1e5, INF));
        degerler.push_back(std::nextafter(isaret * (k + 0.5) / 1e5, -INF));
        // 10^10 is 10^15 units of the fifth decimal, and up to 1000 such units are added or taken
        // away to land on both sides of it.
        degerler.push_back(isaret * (1e10 + static_cast<double>(static_cast<std::int64_t>(u() % 2001) - 1000) * 1e-5));
        // Shifts of up to 1099 bits reach down into the subnormals.
        degerler.push_back(std::ldexp(static_cast<double>(u() >> 11), -static_cast<int>(u() % 1100)));
    }
    for (const double x : degerler)
        for (const int n : {5, 0, 1, 4, 9, 15, 16}) {
            char yazi[SAYI_YERI];
            // The string's extent comes from the call's return value, so no terminator in the
            // buffer is relied on.
            const std::string hizli(yazi, yuvarlak_sayi_yaz(yazi, x, n));
            // The zero is normalised after rounding, because rounding itself can create one:
            // -0.000001 at five decimals gives -0.0, which must be written 0.0.
            const std::string genel = kisa_sayi(sifir_normalle(yuvarla_ondalik(x, n)));
            ASSERT_EQ(genel, hizli) << std::hexfloat << x << " n=" << n;
        }
    char yazi[SAYI_YERI];
    EXPECT_THROW(yuvarlak_sayi_yaz(yazi, 1.0, -1), DegerHatasi);
}

// Six significant digits by default, with trailing zeros dropped. 999999.5 rounds up to 1000000,
// which needs a seventh digit, and so switches to 1e+06.
TEST(GBicimi, CKutuphanesininGBicimi) {
    const std::pair<double, const char*> durumlar[] = {
        {12.5, "12.5"},         {1500.0, "1500"},       {12.345678, "12.3457"}, {0.0001, "0.0001"},
        {0.00001, "1e-05"},     {999999.0, "999999"},   {999999.5, "1e+06"},    {1234567.0, "1.23457e+06"},
        {-0.0, "-0"},           {100.0 / 3, "33.3333"},
    };
    for (const auto& [x, beklenen] : durumlar) EXPECT_EQ(velmorak::g_bicimi(x), beklenen) << x;
    // With one digit 2.5 is a tie and goes to the even 2. Infinity is "inf" here, not the
    // "Infinity" of kisa_sayi, so the two texts are not interchangeable.
    EXPECT_EQ(velmorak::g_bicimi(2.5, 1), "2");
    EXPECT_EQ(velmorak::g_bicimi(std::numeric_limits<double>::infinity()), "inf");
}
