/*
 * Pins down, byte for byte, how JSON values become text and how text becomes values again,
 * together with the settings helpers built on those values. The writer's cases fix separators,
 * indentation, escapes and number texts, and the reader's cases fix value types, key order,
 * repeated keys, depth and error texts. The last part reads one text twice, once generically and
 * once with the list at key "p" taken as pairs of doubles, and compares the two results through
 * shared helpers. Those helpers take the generic reader as the reference, so a change to it moves
 * both sides of these comparisons.
 */
#include "core/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/paralel_dongu.h"

using namespace velmorak;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Gathers the values whose written form is easiest to get wrong: both infinities, NaN, negative
// zero, empty containers, control characters and non-ASCII letters. The one-line writing test and
// the read-back test share it, so a new entry also needs its text in the expected string of the
// first.
Json ornek() {
    Json j = Json::object();
    j["surum"] = 2;
    j["ad"] = "Şase ğ";
    // In this braced list every element is a two-element list starting with a string, so the Json
    // type builds an object, not an array.
    j["malzeme"] = {{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}};
    j["liste"] = Json::array({1, 2.5, -0.0, 1e16, 1e-07, NaN, INF, -INF, nullptr, true, false});
    j["bos_n"] = Json::object();
    j["bos_d"] = Json::array();
    // A hex escape in C++ takes as many hex digits as follow, so i and j, which are none, end \x01
    // and \x7f where intended.
    j["z"] = "a\"b\\c\nd\re\tf\bg\fh\x01i\x7fj/";
    return j;
}

JsonYazim girintili(int n) {
    JsonYazim y;
    y.girinti = n;
    y.ascii = false;
    return y;
}

}  // namespace

TEST(JsonYaz, TekSatirVarsayilanBicim) {
    EXPECT_EQ(
        R"({"surum": 2, "ad": "\u015ease \u011f", "malzeme": {"ad": "DKP", "kalinlik": 2.0, "gaz": "oksijen"}, )"
        R"("liste": [1, 2.5, 0.0, 1e+16, 1e-07, NaN, Infinity, -Infinity, null, true, false], "bos_n": {}, "bos_d": [], )"
        R"("z": "a\"b\\c\nd\re\tf\bg\fh\u0001i\u007fj/"})",
        json_yaz(ornek()));
}

// With ascii off only the non-ASCII letters change: they pass through as UTF-8, and backslashes
// are still doubled. The number type decides the text, so the double 3000.0 keeps its .0 and the
// integer 1500 gets none.
TEST(JsonYaz, ProjeDosyasiBicimiAsciiDisiOlduguGibi) {
    JsonYazim y;
    y.ascii = false;
    Json j = Json::object();
    j["ad"] = "İş 1";
    j["stoklar"] = Json::array({{{"ad", "Levha"}, {"g", 3000.0}, {"y", 1500}}});
    j["oran"] = 1.23457;
    j["dosya"] = "C:\\çizimler\\parça.dxf";
    EXPECT_EQ(R"({"ad": "İş 1", "stoklar": [{"ad": "Levha", "g": 3000.0, "y": 1500}], "oran": 1.23457, )"
              R"("dosya": "C:\\çizimler\\parça.dxf"})",
              json_yaz(j, y));
}

TEST(JsonYaz, GirintiliBicim) {
    Json j = Json::object();
    j["a"] = Json::array({1, Json::object({{"q", Json::array()}})});
    j["b"] = "ğ";
    j["c"] = Json::object();
    // Empty containers stay on one line as [] and {} at any depth. The default item separator
    // loses its trailing space before a line break, so no line ends in a blank.
    EXPECT_EQ("{\n  \"a\": [\n    1,\n    {\n      \"q\": []\n    }\n  ],\n  \"b\": \"ğ\",\n  \"c\": {}\n}",
              json_yaz(j, girintili(2)));
    EXPECT_EQ("{\n \"a\": [\n  1,\n  {\n   \"q\": []\n  }\n ],\n \"b\": \"ğ\",\n \"c\": {}\n}",
              json_yaz(j, girintili(1)));
    // An indent of 0 is not the one-line form: each item still gets its own line, with no spaces
    // before it. The escaped ğ comes from this object keeping the default ascii setting, unlike
    // the two above.
    JsonYazim sifir;
    sifir.girinti = 0;
    EXPECT_EQ("{\n\"a\": [\n1,\n{\n\"q\": []\n}\n],\n\"b\": \"\\u011f\",\n\"c\": {}\n}", json_yaz(j, sifir));
    // An explicit separator other than the default is kept as given.
    JsonYazim ozel = girintili(2);
    ozel.oge_ayraci = ";";
    ozel.anahtar_ayraci = "=";
    EXPECT_EQ("[\n  1;\n  2\n]", json_yaz(Json::array({1, 2}), ozel));
    EXPECT_EQ("{\n  \"a\"=1\n}", json_yaz(Json::object({{"a", 1}}), ozel));
}

TEST(JsonYaz, SikiAyraclarVeSiraliAnahtarlar) {
    Json j = Json::object();
    j["b"] = 1;
    j["ç"] = 2;
    j["a"] = Json::object({{"z", 1}, {"y", 2}});
    j["c"] = 3;
    JsonYazim y;
    y.oge_ayraci = ",";
    y.anahtar_ayraci = ":";
    y.sirala = true;
    EXPECT_EQ(R"({"a":{"y":2,"z":1},"b":1,"c":3,"\u00e7":2})", json_yaz(j, y));
    // Sorting affects the text only. The same object written with defaults afterwards still has
    // its keys in insertion order.
    EXPECT_EQ(R"({"b": 1, "\u00e7": 2, "a": {"z": 1, "y": 2}, "c": 3})", json_yaz(j));
}

TEST(JsonYaz, SayilarVeUcDegerler) {
    struct { Json deger; const char* beklenen; } durumlar[] = {
        {Json(2.0), "2.0"},
        {Json(-3), "-3"},
        {Json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Json(0.1 + 0.2), "0.30000000000000004"},
        {Json(1e15), "1000000000000000.0"},
        {Json(-1e-5), "-1e-05"},
        {Json("😀"), R"("\ud83d\ude00")"},
        {Json("\xc2\x80"), R"("\u0080")"},
        {Json(nullptr), "null"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(d.beklenen, json_yaz(d.deger));
}

// 0xff occurs nowhere in UTF-8, 0xc3 starts a two-byte character that never ends, and ED A0 80
// spells the surrogate U+D800. Keys are checked like values, and the check also holds with ascii
// off, when the bytes would otherwise be copied straight to the output.
TEST(JsonYaz, GecersizUtf8Reddedilir) {
    EXPECT_THROW(json_yaz(Json("a\xff")), DegerHatasi);
    EXPECT_THROW(json_yaz(Json::object({{"\xc3", 1}})), DegerHatasi);
    JsonYazim y;
    y.ascii = false;
    EXPECT_THROW(json_yaz(Json("\xed\xa0\x80"), y), DegerHatasi);
}

// The spelling picks the type: a point or an exponent makes a float, so 1e2 is one, while -0 is an
// integer and has no sign left to keep. Integers up to 2^64-1 stay exact; 99999999999999999999 is
// larger and becomes the double 1e20, and 1e999 becomes infinity rather than an error.
TEST(JsonOku, NanInfinityVeTurler) {
    Json j = json_oku(" {\"a\": [NaN, Infinity, -Infinity, 1, 1.0, 1e2, -0, \"NaN\", 18446744073709551615,"
                      " 99999999999999999999, 1e999, \"\\u00e7\\ud83d\\ude00\\/\"], \"b\": {\"c\": null}}\r\n\t");
    const Json& a = j["a"];
    // NaN is unequal to itself, so an equality check could not succeed here.
    EXPECT_TRUE(std::isnan(a[0].get<double>()));
    EXPECT_EQ(INF, a[1].get<double>());
    EXPECT_EQ(-INF, a[2].get<double>());
    EXPECT_TRUE(a[3].is_number_integer());
    EXPECT_TRUE(a[4].is_number_float());
    EXPECT_TRUE(a[5].is_number_float());
    EXPECT_TRUE(a[6].is_number_integer());
    EXPECT_EQ("NaN", a[7].get<std::string>());
    EXPECT_EQ(std::numeric_limits<std::uint64_t>::max(), a[8].get<std::uint64_t>());
    EXPECT_EQ(1e20, a[9].get<double>());
    EXPECT_EQ(INF, a[10].get<double>());
    EXPECT_EQ("ç😀/", a[11].get<std::string>());
    EXPECT_TRUE(j["b"]["c"].is_null());
}

// Texts are compared, not values: NaN would make equal documents compare unequal, and -0.0 comes
// back as 0.0 after one writing.
TEST(JsonOku, YazilaniAynenGeriOkur) {
    for (int girinti : {-1, 0, 2}) {
        JsonYazim y;
        y.girinti = girinti;
        Json j = ornek();
        std::string metin = json_yaz(j, y);
        // Writing what was read gives the same bytes: an unchanged job saves identically.
        EXPECT_EQ(metin, json_yaz(json_oku(metin), y));
    }
}

// The second "a" overwrites the value 1 with 3 but does not move the key behind "b".
TEST(JsonOku, TekrarlananAnahtarIlkYerindeSonDegerle) {
    Json j = json_oku(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(R"({"a": 3, "b": 2})", json_yaz(j));
}

// The last entry repeats k7, so 50,001 entries give 50,000 keys and k49999 stays last. Finding
// repeats by scanning all earlier keys would take over a billion comparisons at this size.
TEST(JsonOku, BuyukNesneSirayiVeTekrarlariKorur) {
    std::string metin = "{";
    for (int i = 0; i < 50000; ++i) metin += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    metin += "\"k7\": -1}";
    Json j = json_oku(metin);
    ASSERT_EQ(50000u, j.size());
    EXPECT_EQ(-1, j["k7"]);
    // Seen as its underlying container, the object gives its entries by position, which access by
    // key cannot show.
    const Json::object_t::Container& ogeler = j.get_ref<const Json::object_t&>();
    EXPECT_EQ("k49999", ogeler.back().first);
    // The merged order is the defaults' keys first, then the stored keys that are left, in their
    // own order. So k3 moves to the front with its stored 3 instead of the default 0, yeni follows
    // with its default, and k0 comes third.
    Json a = alt_ayar(j, Json::object({{"k3", 0}, {"yeni", 1}}));
    ASSERT_EQ(50001u, a.size());
    const Json::object_t::Container& sirali = a.get_ref<const Json::object_t&>();
    EXPECT_EQ("k3", sirali[0].first);
    EXPECT_EQ(3, sirali[0].second);
    EXPECT_EQ("yeni", sirali[1].first);
    EXPECT_EQ("k0", sirali[2].first);
}

// The reader is strict where others are lenient: it refuses trailing commas, single quotes,
// unquoted keys, lower-case nan, a byte order mark, raw line breaks in strings and lone
// surrogates. Text after a complete value is an error too, as in "[1] 2".
TEST(JsonOku, BozukGirdiAcikHataVerir) {
    const char* durumlar[] = {
        "",        "   ",        "{",          "[1,]",      "{\"a\" 1}",  "{\"a\": 1,}", "{a: 1}",
        "[1] 2",   "nan",        "-NaN",       "+1",        "01",         "1.",        ".5",
        "1e",      "-",          "tru",        "\"abc",     "\"a\nb\"",   "\"\\x\"",   "\"\\u12\"",
        "\"\\ud800\"", "\"\\udc00\\ud800\"", "'a'", "\xEF\xBB\xBF{}", "[\"\xff\"]", "{\"a\":}", "[1 2]",
        "Infinityx", "nul",
    };
    for (const char* d : durumlar) EXPECT_THROW(json_oku(d), DegerHatasi) << d;
    try {
        json_oku("{\n  \"a\": [1,\n  2,, 3]}");
        FAIL();
    } catch (const DegerHatasi& e) {
        EXPECT_NE(std::string(e.what()).find("satır 3"), std::string::npos) << e.what();
    }
}

// 400 levels must still be readable, so any limit on depth has to lie above that.
TEST(JsonOku, IcIceDerinlikSiniri) {
    std::string derin = std::string(400, '[') + std::string(400, ']');
    EXPECT_NO_THROW(json_oku(derin));
    // Very deep input must give an error, not a stack overflow.
    EXPECT_THROW(json_oku(std::string(1000000, '[')), DegerHatasi);
    // Nesting through object values must end in an error just as nesting through arrays does.
    std::string nesneler;
    for (int i = 0; i < 100000; ++i) nesneler += "{\"a\":";
    EXPECT_THROW(json_oku(nesneler), DegerHatasi);
}

// Numbers are false only at zero of either sign, so NaN is true. Strings and containers go by
// length, not content: "0", a single space, [0] and {"a": null} are all true.
TEST(Ayarlar, Truthy) {
    struct { Json deger; bool beklenen; } durumlar[] = {
        {Json(nullptr), false}, {Json(false), false}, {Json(0), false}, {Json(0u), false}, {Json(0.0), false},
        {Json(-0.0), false},    {Json(""), false},    {Json::array(), false}, {Json::object(), false},
        {Json(true), true},     {Json(-1), true},     {Json(0.1), true},  {Json(NaN), true}, {Json("0"), true},
        {Json(" "), true},      {Json::array({0}), true}, {Json::object({{"a", nullptr}}), true},
    };
    for (const auto& d : durumlar) EXPECT_EQ(d.beklenen, truthy(d.deger)) << d.deger.dump();
    Json j = Json::object();
    // A missing key read with a null fallback counts as false, so callers need not ask first
    // whether it exists.
    EXPECT_FALSE(truthy(j.value("yok", Json())));
}

// Text is trimmed and parsed, but only finite numbers with a decimal point are taken: "nan", "inf"
// and "2,5" give no value. Booleans are not numbers here, so true does not become 1. Unusable
// input gives nullopt, not an exception.
TEST(Ayarlar, AsNumber) {
    struct { Json deger; std::optional<double> beklenen; } durumlar[] = {
        {Json(3), 3.0},          {Json(2.5), 2.5},         {Json(" 4.5 "), 4.5}, {Json("-1e3"), -1000.0},
        {Json(true), std::nullopt}, {Json(nullptr), std::nullopt}, {Json(""), std::nullopt},
        {Json("abc"), std::nullopt}, {Json("nan"), std::nullopt}, {Json("inf"), std::nullopt},
        {Json("2,5"), std::nullopt}, {Json::array({1}), std::nullopt},
    };
    for (const auto& d : durumlar) EXPECT_EQ(d.beklenen, as_number(d.deger)) << d.deger.dump();
}

// A stored null in place of the whole section means nothing was saved and yields the defaults. A
// null under a key is a value like any other and replaces the default, as "sekil" shows.
TEST(Ayarlar, AltAyarKayitliDegerlerKazanir) {
    Json varsayilan = json_oku(R"({"marj": 5.0, "sekil": "Çizgi", "disaridan": true, "maks_alan": 0})");
    struct { const char* kayitli; const char* beklenen; } durumlar[] = {
        {"null", R"({"marj": 5.0, "sekil": "\u00c7izgi", "disaridan": true, "maks_alan": 0})"},
        {"{}", R"({"marj": 5.0, "sekil": "\u00c7izgi", "disaridan": true, "maks_alan": 0})"},
        // A stored value wins even when empty; unknown keys survive after the defaults' keys.
        {R"({"eski": 1, "maks_alan": "", "marj": 8})",
         R"({"marj": 8, "sekil": "\u00c7izgi", "disaridan": true, "maks_alan": "", "eski": 1})"},
        {R"({"disaridan": false, "sekil": null})",
         R"({"marj": 5.0, "sekil": null, "disaridan": false, "maks_alan": 0})"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(d.beklenen, json_yaz(alt_ayar(json_oku(d.kayitli), varsayilan))) << d.kayitli;
    // Nested sections are values, not merged key by key.
    Json ic = alt_ayar(json_oku(R"({"a": {"x": 1}})"), json_oku(R"({"a": {"x": 0, "y": 0}})"));
    // The stored "a" replaces the default "a" whole, so the default's inner "y" is gone.
    EXPECT_EQ(R"({"a": {"x": 1}})", json_yaz(ic));
    // Except for a stored null, both arguments must be objects. An array or a string is refused
    // rather than treated as empty.
    EXPECT_THROW(alt_ayar(json_oku("[1]"), varsayilan), DegerHatasi);
    EXPECT_THROW(alt_ayar(json_oku("\"x\""), varsayilan), DegerHatasi);
    EXPECT_THROW(alt_ayar(Json::object(), Json::array()), DegerHatasi);
}

// Only a missing key is an error; a key that holds null is returned as it is. The third argument
// opens the message, so the text tells the user where the key was expected.
TEST(Json, GerekliAlan) {
    const Json d = json_oku(R"({"a": null, "b": 2})");
    EXPECT_TRUE(gerekli_alan(d, "a", "Kayıtta").is_null());
    EXPECT_EQ(2, gerekli_alan(d, "b", "Kayıtta").get<int>());
    try {
        gerekli_alan(d, "c", "Kayıtta");
        ADD_FAILURE();
    } catch (const AnahtarHatasi& e) {
        EXPECT_STREQ("Kayıtta \"c\" anahtarı eksik", e.what());
    }
    // A value that is no object at all gives the same error type as a missing key, so one catch
    // covers both.
    EXPECT_THROW(gerekli_alan(json_oku("[1]"), "a", "Kayıtta"), AnahtarHatasi);
    EXPECT_THROW(gerekli_alan(Json(), "a", "Kayıtta"), AnahtarHatasi);
}

namespace {

// What a text reads to with the generic reader, and with the lists of pairs
// at the key "p" read straight into pairs: the value or the error's text.
struct Okunan {
    // Empty exactly when reading failed; hata then holds the message, and is empty after a
    // success.
    std::optional<Json> deger;
    std::string hata;
};

// Turns a reading into data, so that two outcomes can be compared whether they succeeded or not.
// Only DegerHatasi is caught; another exception kind escapes and fails the test.
Okunan okunan(const std::string& metin, bool ciftler) {
    try {
        if (!ciftler) return {json_oku(metin), {}};
        JsonOkuma o;
        // The path from the root must be one step long, through an object, with the key "p". In
        // [{"p": ...}] the array adds a step, so the list there is read generically.
        o.cift_listesi_yeri = [](const std::vector<JsonAdim>& y) {
            return y.size() == 1 && !y[0].dizide && y[0].anahtar == "p";
        };
        return {json_oku(metin, o), {}};
    } catch (const DegerHatasi& e) {
        return {std::nullopt, e.what()};
    }
}

// Comparing bits tells -0.0 from 0.0, which == does not.
std::uint64_t bitler(double d) { return std::bit_cast<std::uint64_t>(d); }

// The pairs read straight are the generic reader's values to the last bit,
// and every other value and every error is the generic reader's own.
void ayni_okunur(const std::string& metin, const std::string& ne) {
    const Okunan genel = okunan(metin, false), hizli = okunan(metin, true);
    // Past this check either both readings failed with the same message or both gave a value. That
    // is why testing genel alone is enough before both are dereferenced below.
    ASSERT_EQ(genel.hata, hizli.hata) << ne;
    if (!genel.deger) return;
    const Json& g = *genel.deger;
    const Json& h = *hizli.deger;
    // contains() must come before h["p"]: on a const object, indexing a missing key is undefined.
    // The pair count has a value only if the list was really kept as pairs; otherwise comparing
    // the two texts is enough.
    const bool ciftli = h.is_object() && h.contains("p") && cift_sayisi(h["p"]).has_value();
    if (!ciftli) {
        EXPECT_EQ(json_yaz(g), json_yaz(h)) << ne;
        return;
    }
    const Json& gp = g["p"];
    ASSERT_TRUE(gp.is_array() && !gp.empty()) << ne;
    ASSERT_EQ(gp.size(), *cift_sayisi(h["p"])) << ne;
    // Each pair fills two neighbouring doubles, so index 5 is the second coordinate of pair 2.
    std::vector<double> xy(2 * gp.size());
    ciftleri_kopyala(h["p"], xy.data());
    std::size_t farkli = 0;
    // The loop stops at the first difference, so a broken long list reports one index instead of
    // thousands of failures. A coordinate the generic reader holds as an integer counts as a
    // difference: kept as a double, 1 would be saved as 1.0.
    while (farkli < xy.size()) {
        const Json& g_ = gp[farkli / 2][farkli % 2];
        if (!g_.is_number_float() || bitler(g_.get<double>()) != bitler(xy[farkli])) break;
        ++farkli;
    }
    EXPECT_EQ(xy.size(), farkli) << ne << ": the first coordinate that differs";
    // Nothing but the list at "p" is read so.
    Json gk = g, hk = h;
    gk.erase("p");
    hk.erase("p");
    EXPECT_EQ(json_yaz(gk), json_yaz(hk)) << ne;
}

}  // namespace

// A list of pairs at a chosen place reads to the generic reader's values,
// bit for bit, and anything else there to its value or its error: bad
// numbers, NaN and Infinity, ranges a double cannot hold, whole numbers,
// wrong nesting, non-numbers, truncated and empty lists.
TEST(JsonOku, CiftListesiGenelOkuyucununDegerleriyle) {
    // No entry states whether it ends up as pairs; the helper looks at what came back and demands
    // equal results either way. One odd element decides for the whole list: in [[1, 2.0]] the
    // integer 1 must stay an integer.
    const char* degerler[] = {
        "[[1.5, 2.5]]",
        "[ [ 1.5 ,2.5 ] ,\n\t[-0.0, 0.0]\r\n]",
        "[[0.1000000000000000055511151231257827, 1.7976931348623157e308]]",
        "[[4.9e-324, 2.2250738585072014e-308], [1E+2, -3e-2], [12345678901234567890.5, 0.30000000000000004]]",
        "[[1e-400, 1.0]]",
        "[[1e400, 1.0]]",
        "[[-1e99999999999999999999, 1.0]]",
        "[[1, 2.0]]",
        "[[1.0, 18446744073709551616]]",
        "[[NaN, 1.0]]",
        "[[1.0, Infinity]]",
        "[[-Infinity, 1.0]]",
        "[[1.0, 2.0, 3.0]]",
        "[[1.0]]",
        "[[]]",
        "[]",
        "[1.0, 2.0]",
        "[[1.0, [2.0]]]",
        "[[[1.0, 2.0]]]",
        "[[\"1.0\", 2.0]]",
        "[[true, 1.0]]",
        "[[null, 1.0]]",
        "[[{}, 1.0]]",
        "[[1.0, 2.0],]",
        "[[1.0, 2.0] [3.0, 4.0]]",
        "[[1.0 2.0]]",
        "[[01.5, 2.0]]",
        "[[1., 2.0]]",
        "[[.5, 2.0]]",
        "[[+1.0, 2.0]]",
        "[[1e, 2.0]]",
        "[[-, 2.0]]",
        "[[1.0, 2.0x]]",
        "[[1.0, 2.0]",
        "[[1.0, 2.0], [3.0",
        "[[1.0, 2.0]]]",
        "[[1.0, 2.0]] 5",
        "5",
        "null",
        "{\"x\": [[1.0, 2.0]]}",
    };
    for (const char* d : degerler) {
        const std::string deger = d;
        // Each list is tried in three settings: at the chosen place with another list after it,
        // with the closing brace cut off, and one array deeper, where the place does not match.
        ayni_okunur("{\"p\": " + deger + ", \"q\": [[1.5, 2.5]]}", deger);
        ayni_okunur("{\"p\": " + deger, deger + " (cut)");
        ayni_okunur("[{\"p\": " + deger + "}]", deger + " (not at the place)");
    }
    // A repeated key takes the last value, whichever road read either.
    ayni_okunur(R"({"p": [[1.0, 2.0]], "p": [[1, 2]]})", "repeated");
    // In this order the list that counts is the one that can be kept as pairs.
    ayni_okunur(R"({"p": [[1, 2]], "p": [[1.0, 2.0]]})", "repeated");
}

// The numbers of a list of pairs read to the generic reader's values, bit
// for bit, whatever their digits: the shortest texts of random doubles,
// whole digits around 2^53, up to 25 digits with leading zeros, up to 23
// decimals, exponents, subnormals and the zeros. The list is long enough to
// be read in pieces side by side too.
TEST(JsonOku, CiftListesiRastgeleSayilarGenelOkuyucuyla) {
    std::mt19937_64 u(3);
    // 9007199254740993 is 2^53 + 1, halfway between two doubles: with .0 it rounds to the even
    // neighbour ...992, with .5 to ...994. A reader that dropped the decimals would get the second
    // one wrong.
    std::vector<std::string> sayilar = {"0.0", "-0.0", "0.00000", "9007199254740992.0", "9007199254740993.0",
                                        "9007199254740993.5", "-9007199254740991.5", "0.9007199254740993",
                                        "1.0000000000000000000001", "123456789012345678901.5", "4.9e-324",
                                        "0.0000000000000000000001", "0.00000000000000000000001", "1.7976931348623157e308"};
    const auto rakamlar = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + u() % 10);
        return s;
    };
    while (sayilar.size() < 150000) {
        std::uint64_t b = u();
        double x;
        std::memcpy(&x, &b, sizeof x);
        // Patterns that are NaN or infinite are skipped, because their texts are words and not
        // decimal digits.
        if (std::isfinite(x)) sayilar.push_back(kisa_sayi(x));
        const std::string tam = std::to_string(u() % 100000);
        sayilar.push_back((u() % 2 ? "-" : "") + tam + "." + rakamlar(1 + static_cast<int>(u() % 23)));
        // Up to seven zeros follow the point before the random digits, so many texts have more
        // decimals than significant digits.
        sayilar.push_back("0." + std::string(u() % 8, '0') + rakamlar(1 + static_cast<int>(u() % 17)));
        // The first digit is 1 to 9, since JSON allows no leading zero; up to 24 more follow
        // before the point.
        sayilar.push_back(std::to_string(1 + u() % 9) + rakamlar(static_cast<int>(u() % 25)) + "." +
                          rakamlar(1 + static_cast<int>(u() % 5)));
        sayilar.push_back(std::to_string((std::uint64_t{1} << 53) - 50 + u() % 100) + ".0" + rakamlar(static_cast<int>(u() % 3)));
        sayilar.push_back(kisa_sayi(yuvarla_ondalik(std::ldexp(static_cast<double>(u() >> 11), -static_cast<int>(u() % 60)), 5)));
    }
    std::string p = "[";
    // Two numbers go into each pair, and an odd one at the end is dropped, which matches the size
    // / 2 expected below.
    for (std::size_t i = 0; i + 1 < sayilar.size(); i += 2) p += (i ? ", [" : "[") + sayilar[i] + ", " + sayilar[i + 1] + "]";
    const std::string metin = "{\"p\": " + p + "]}";
    ayni_okunur(metin, "random numbers");
    const Okunan h = okunan(metin, true);
    ASSERT_TRUE(h.deger) << h.hata;
    // The helper accepts a list that was read generically, so it alone would not notice if the
    // pair reading never took place. Here a generic result counts as 0 and fails.
    EXPECT_EQ(sayilar.size() / 2, cift_sayisi(h.deger->at("p")).value_or(0));  // read as pairs, not generically
}

// Long lists, read in pieces side by side past their first pairs: the same
// values and errors on one thread and on many, with a fault anywhere in the
// list (at the switch to pieces, in a piece, at the last pair), an end the
// pieces cannot find ("] ]", another list's "]]" further on), and two long
// lists in one document.
TEST(JsonOku, UzunCiftListesiParcaParcaAyniOkunur) {
    const std::size_t n = 100'000;
    std::vector<std::string> ciftler(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The casts keep both coordinates doubles, so whole values are written with .0. The second
        // coordinate falls from 1e-3 to about 1e-8, which takes the texts from plain decimals to
        // exponents.
        Json c = Json::array({static_cast<double>(i) * 0.1 - 7.3, 1e-3 / static_cast<double>(i + 1)});
        ciftler[i] = json_yaz(c);
    }
    // Joins all pairs, with the one at index bozuk replaced by yerine; an index of n replaces
    // none. A line break before every thousandth pair means that an error text naming its line
    // must count the lines of all earlier pieces.
    const auto liste = [&](std::size_t bozuk, const std::string& yerine, const std::string& son) {
        std::string s = "[";
        for (std::size_t i = 0; i < n; ++i) {
            if (i) s += i % 1000 == 0 ? ",\n " : ", ";
            s += i == bozuk ? yerine : ciftler[i];
        }
        return s + son;
    };
    struct Durum {
        std::size_t yer;
        const char* yerine;
        const char* son;
    };
    // The faults differ in kind. An integer, a NaN or a string is valid JSON and only rules out
    // pairs, while the extra bracket, the missing comma and the cut pair are errors whose text
    // must match the generic reader's.
    const Durum durumlar[] = {
        {n, "", "]"},
        {n, "", " ]"},
        {65535, "[1, 2.0]", "]"},
        {65536, "[NaN, 2.0]", "]"},
        {80000, "[1.0, \"2\"]", "]"},
        {95000, "[1.0]]", "]"},
        {85000, "[1.0, 2.0] [3.0, 4.0]", "]"},
        {n - 1, "[1.0, 2", ""},
    };
    for (const Durum& d : durumlar) {
        const std::string p = liste(d.yer, d.yerine, d.son);
        const std::string ne = std::to_string(d.yer) + " " + d.yerine + " |" + d.son + "|";
        ayni_okunur("{\"p\": " + p + "}", ne);
        if (d.yer == n) {
            // A whole list reads so, on the road of pieces too.
            const Okunan h = okunan("{\"p\": " + p + "}", true);
            ASSERT_TRUE(h.deger) << ne;
            EXPECT_EQ(n, cift_sayisi(h.deger->at("p")).value_or(0)) << ne;
        }
        // With the ending " ]" the first list closes as "] ]", so the nearest "]]" after it
        // belongs to "q". A search for "]]" alone would run past the end of the list.
        if (d.yer == n)
            ayni_okunur("{\"p\": " + p + ", \"q\": [[1.5, 2.5]], \"p\": " + p + "}", ne + " (twice)");
        if (d.yer == n || d.yer == 80000) {
            // The limit needs a name: an unnamed temporary would be destroyed before the reading
            // starts.
            const paralel_dongu::Sinir tek(1);
            ayni_okunur("{\"p\": " + p + "}", ne + " (one thread)");
        }
    }
}
