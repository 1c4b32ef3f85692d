/*
 * Checks the UTF-8 text helpers against tables of inputs and expected results. Case mapping and
 * path splitting work on whole Unicode text, while the ascii_ functions must leave bytes outside
 * ASCII as they are. Malformed UTF-8 is an error for the Unicode case functions, but passes
 * through the ASCII ones. The tests share no state.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "core/errors.h"

using namespace velmorak;

TEST(Metin, BuyukKucukHarfKokYerelAyariyla) {
    struct { const char* metin; const char* buyuk; const char* kucuk; } durumlar[] = {
        {"işaret", "IŞARET", "işaret"},
        {"ığüşöç", "IĞÜŞÖÇ", "ığüşöç"},
        {"Istanbul İzmir", "ISTANBUL İZMIR", "istanbul i̇zmir"},  // İ lower-cases to i + combining dot
        {"straße", "STRASSE", "straße"},
        {"Kes", "KES", "kes"},
        {"", "", ""},
        {"A1_b-2.dxf", "A1_B-2.DXF", "a1_b-2.dxf"},
    };
    for (auto d : durumlar) {
        EXPECT_EQ(d.buyuk, buyuk_harf(d.metin)) << d.metin;
        EXPECT_EQ(d.kucuk, kucuk_harf(d.metin)) << d.metin;
    }
    EXPECT_THROW(buyuk_harf("a\xff"), DegerHatasi);
    EXPECT_THROW(kucuk_harf("\xc3"), DegerHatasi);
}

TEST(Metin, TabanAdIkiAyiriciylaBolunur) {
    // The extension runs from the last dot of the base name, lower-cased. A dot that starts the
    // name or stands in a folder name does not count.
    struct { const char* yol; const char* ad; const char* uzanti; } durumlar[] = {
        {"C:\\Çizimler\\Parça 1.DXF", "Parça 1.DXF", ".dxf"},
        {"/home/a/b.nest", "b.nest", ".nest"},
        {"a/b\\c.tar.GZ", "c.tar.GZ", ".gz"},
        {"dosya", "dosya", ""},
        {"klasor/", "", ""},
        {"", "", ""},
        {"x/.nest", ".nest", ""},
        {"x\\..", "..", ""},
        {"a.b\\c", "c", ""},
        {"ŞEKİL.DXF", "ŞEKİL.DXF", ".dxf"},
    };
    for (auto d : durumlar) {
        EXPECT_EQ(d.ad, taban_ad(d.yol)) << d.yol;
        EXPECT_EQ(d.uzanti, uzanti_kucuk(d.yol)) << d.yol;
    }
}

TEST(Metin, Utf8Gecerliligi) {
    // std::string with a length, because a plain literal would end at the NUL inside "a\0b".
    struct { std::string metin; bool gecerli; } durumlar[] = {
        {"", true}, {"abc", true}, {"çğ😀", true}, {std::string("a\0b", 3), true},
        {"\xff", false}, {"\xc3", false}, {"\xc0\xaf", false},      // overlong '/'
        {"\xe0\x80\xaf", false}, {"\xed\xa0\x80", false},          // surrogate
        {"\xf4\x90\x80\x80", false},                                // above U+10FFFF
        {"\xf0\x9f\x98", false}, {"\x80", false}, {"\xf4\x8f\xbf\xbf", true},
    };
    for (const auto& d : durumlar) EXPECT_EQ(d.gecerli, utf8_gecerli(d.metin)) << d.metin;
}

TEST(Metin, Onaltilik) {
    const unsigned char bayt[] = {0x00, 0x0f, 0x10, 0xa5, 0xff};
    EXPECT_EQ(onaltilik(bayt), "000f10a5ff");
    EXPECT_EQ(onaltilik({bayt, 1}), "00");
    EXPECT_EQ(onaltilik({}), "");
}

TEST(Metin, AsciiKirp) {
    EXPECT_EQ(ascii_kirp(" \t\n\r\v\f a b \f\v\r\n\t "), "a b");
    EXPECT_EQ(ascii_kirp("ab"), "ab");
    EXPECT_EQ(ascii_kirp(" \t "), "");
    EXPECT_EQ(ascii_kirp(""), "");
    // Only ASCII blanks: a no-break space stays.
    EXPECT_EQ(ascii_kirp("\xc2\xa0x "), "\xc2\xa0x");
}

TEST(Metin, AsciiHarfBuyuklugu) {
    EXPECT_EQ(ascii_kucuk("Technical/İÇ.XML"), "technical/İÇ.xml");
    EXPECT_EQ(ascii_buyuk("a.dxf ış"), "A.DXF ış");
    EXPECT_EQ(ascii_kucuk(std::string("A\xffZ")), std::string("a\xffz"));
    EXPECT_TRUE(ascii_esit_harfsiz("Segoe UI", "segoe ui"));
    EXPECT_TRUE(ascii_esit_harfsiz("INF", "inf"));
    EXPECT_FALSE(ascii_esit_harfsiz("inf", "infinity"));
    EXPECT_FALSE(ascii_esit_harfsiz("İ", "i\xcc\x87"));
    // [ and { differ by 0x20, just as a letter's two cases do, so folding by that bit alone would
    // match them.
    EXPECT_FALSE(ascii_esit_harfsiz("a[", "A{"));
}
