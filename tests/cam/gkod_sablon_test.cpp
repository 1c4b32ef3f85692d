// G-code templates and their file, the line writer with its number format,
// numbering and modal feed, the layer feeds, the cleaning of free text, the
// program file's bytes and the summary of a program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "cam/lazer_post.h"
#include "core/errors.h"
#include "parts/dxf_fikstur.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using fikstur::GeciciKlasor;

// These names are the keys the tests use to look up templates, so they must match the built-in
// names byte for byte, Turkish letters included.
const char* ISO = "ISO / Fanuc lazer";
const char* FSCUT = "FSCUT / CypCut G-kodu";
const char* SINUMERIK = "Sinumerik tarzı (Trumpf / Bystronic sınıfı)";

// Binary mode keeps CR LF pairs and stray bytes as they are on disk, which the exact comparisons
// rely on. A file that cannot be opened gives an empty string, so the comparison fails instead of
// the helper throwing.
std::string oku(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Collects the keys in the object's own iteration order, so a comparison with a list checks the
// order of the templates as well as their presence.
std::vector<std::string> adlar(const Json& set) {
    std::vector<std::string> r;
    for (const auto& [ad, _] : set.items()) r.push_back(ad);
    return r;
}

// ---------------------------------------------------------------- templates

TEST(GkodSablon, YerlesikSetVeAyarlar) {
    GeciciKlasor k;
    // Nothing has been written to this path, so this is the case of a missing file: the result has
    // to equal the built-in set.
    const Json set = sablonlar(k.yol() / "lazer_postlari.json");
    EXPECT_EQ(adlar(set), (std::vector<std::string>{ISO, FSCUT, SINUMERIK, "Özel"}));
    EXPECT_EQ(set["Özel"], set[ISO]);
    EXPECT_EQ(set, SABLONLAR());
    EXPECT_EQ(set[ISO]["baslik"],
              "%\nO{program_no} ({ad})\n(MALZEME {malzeme} {kalinlik} MM, LEVHA {levha_g}X{levha_y})\n"
              "(OLUSTURMA {tarih})\nG90 G21 G17 G40\nG92 X0 Y0");
    EXPECT_EQ(set[ISO]["isaret_basla"], "M09 (MARKALAMA)\nM07");
    EXPECT_EQ(set[SINUMERIK]["yay_sol"], "G3 X{x} Y{y} I={i} J={j}");
    EXPECT_EQ(set[SINUMERIK]["uzanti"], ".mpf");
    EXPECT_EQ(set[FSCUT]["bosluk_bitir"], "M07 K{katman}");
    // The field names are compared as an ordered list, so moving a field in the built-in template
    // fails here just as adding or dropping one does.
    std::vector<std::string> alanlar;
    for (const auto& [a, _] : set[ISO].items()) alanlar.push_back(a);
    EXPECT_EQ(alanlar, (std::vector<std::string>{
                           "uzanti", "baslik", "bitis", "hizli", "dogrusal", "yay_sag", "yay_sol",
                           "kesim_basla", "kesim_bitir", "isaret_basla", "isaret_bitir",
                           "bosluk_basla", "bosluk_bitir", "duraklama", "telafi_sol", "telafi_sag",
                           "telafi_iptal", "satir_no", "ondalik", "f_modal"}));
    // Comparing the serialized text also pins the key order and the number types: 1000 has to stay
    // an integer and not become 1000.0.
    EXPECT_EQ(json_yaz(VARSAYILAN()),
              "{\"sablon\": \"ISO / Fanuc lazer\", \"telafi\": \"Program\", \"yay\": true, "
              "\"yay_tol\": 0.01, \"program_no\": 1000, \"d_no\": 1}");
}

TEST(GkodSablon, DosyaninGirisleriYerlesiklerinUzerine) {
    GeciciKlasor k;
    const fs::path dosya = k.yol() / "lazer_postlari.json";
    // The entries cover a new name, a built-in with one changed and one unknown field, a changed
    // "Özel", a value that is an array and is therefore skipped, and an empty object that still
    // creates a template.
    k.yaz("lazer_postlari.json",
          "{\"Yeni\": {\"uzanti\": \".mpf\"},"
          " \"FSCUT / CypCut G-kodu\": {\"kesim_basla\": \"M07 K{katman} P1\", \"not\": 5},"
          " \"Özel\": {\"duraklama\": \"M01\"},"
          " \"Yok sayılan\": [1, 2],"
          " \"İkinci\": {}}");
    Json set = sablonlar(dosya);
    // Built-ins keep their places even when the file changes them; new names follow in file order.
    EXPECT_EQ(adlar(set), (std::vector<std::string>{ISO, FSCUT, SINUMERIK, "Özel", "Yeni", "İkinci"}));
    // The overlay works field by field: kesim_basla is replaced, the unknown field "not" is
    // carried along, and the fields the file leaves out keep their built-in values.
    Json beklenen = SABLONLAR()[FSCUT];
    beklenen["kesim_basla"] = "M07 K{katman} P1";
    beklenen["not"] = 5;
    EXPECT_EQ(set[FSCUT], beklenen);
    Json yeni = SABLONLAR()["Özel"];
    yeni["uzanti"] = ".mpf";
    EXPECT_EQ(set["Yeni"], yeni);
    EXPECT_EQ(set["Özel"]["duraklama"], "M01");
    // A new name starts from the built-in "Özel", not from the changed one.
    EXPECT_EQ(set["İkinci"], SABLONLAR()["Özel"]);

    // Sets are independent of each other and of the built-ins.
    set[ISO]["hizli"] = "X";
    EXPECT_EQ(SABLONLAR()[ISO]["hizli"], "G0 X{x} Y{y}");
    EXPECT_EQ(sablonlar(dosya)[ISO]["hizli"], "G0 X{x} Y{y}");
}

TEST(GkodSablon, OkunamayanDosyaYerlesikSetiVerir) {
    // Four kinds of unusable content: broken syntax, valid JSON that is not an object, bytes that
    // are not UTF-8, and a file of zero length. Loading must fall back to the built-ins without
    // throwing.
    for (const char* icerik : {"{bozuk", "[1, 2]", "\xff\xfe{}", ""}) {
        GeciciKlasor k;
        k.yaz("lazer_postlari.json", icerik);
        EXPECT_EQ(sablonlar(k.yol() / "lazer_postlari.json"), SABLONLAR()) << icerik;
    }
}

TEST(GkodSablon, KaydetmeSirasiVeBicimi) {
    GeciciKlasor k;
    const fs::path dosya = k.yol() / "lazer_postlari.json";
    Json d = Json::object();
    d["kesim_basla"] = "M07\nM50";
    d["ondalik"] = 2;
    // The return value is an optional warning, so false means the save had nothing to report. The
    // file does not exist yet and is created by this call.
    EXPECT_FALSE(sablon_kaydet("Özel", d, dosya));
    Json d2 = Json::object();
    d2["uzanti"] = ".mpf";
    EXPECT_FALSE(sablon_kaydet("Makine B", d2, dosya));
    // The exact text shows that just the given fields are stored, not the template completed from
    // "Özel", and that Turkish letters are written as themselves, not as escapes.
    EXPECT_EQ(oku(dosya),
              "{\n  \"Özel\": {\n    \"kesim_basla\": \"M07\\nM50\",\n    \"ondalik\": 2\n  },\n"
              "  \"Makine B\": {\n    \"uzanti\": \".mpf\"\n  }\n}");
    // The same name again: one entry, in its first place, the new fields laid
    // over the former ones (a block edited by hand in the file is kept).
    Json d3 = Json::object();
    // An empty string is a real value, not a missing one: it has to reach the file, because an
    // empty text is how a template switches a block off.
    d3["duraklama"] = "";
    d3["ondalik"] = 3;
    sablon_kaydet("Özel", d3, dosya);
    const Json dosyada = json_oku(oku(dosya));
    EXPECT_EQ(adlar(dosyada), (std::vector<std::string>{"Özel", "Makine B"}));
    EXPECT_EQ(dosyada["Özel"]["kesim_basla"], "M07\nM50");
    EXPECT_EQ(dosyada["Özel"]["ondalik"], 3);
    EXPECT_EQ(dosyada["Özel"]["duraklama"], "");
    // No temporary file may stay beside the target once the save has returned.
    EXPECT_FALSE(fs::exists(k.yol() / "lazer_postlari.json.tmp"));
}

// A file that cannot be parsed is never written over: it is kept aside and
// the caller is told. A byte-order mark from a text editor is read.
TEST(GkodSablon, BozukDosyaKenaraAlinirBomOkunur) {
    GeciciKlasor k;
    const fs::path dosya = k.yol() / "lazer_postlari.json";
    Json d = Json::object();
    d["uzanti"] = ".cnc";
    // One text is cut off in the middle, the other is valid JSON of the wrong kind; both count as
    // damaged. The order matters for the checks after the loop: the first is kept as .bozuk, and
    // since that name is then taken, the second becomes .bozuk1.
    for (const std::string& bozuk : {std::string("{\"A\": {\"uzanti\": "), std::string("[]")}) {
        k.yaz("lazer_postlari.json", bozuk);
        const std::optional<std::string> uyari = sablon_kaydet("B", d, dosya);
        ASSERT_TRUE(uyari);
        EXPECT_NE(uyari->find("lazer_postlari.json.bozuk"), std::string::npos) << *uyari;
        // The new file holds the saved template alone; nothing is salvaged from the damaged text,
        // which lives on in the file set aside.
        EXPECT_EQ(json_oku(oku(dosya)), Json({{"B", d}}));
    }
    EXPECT_EQ(oku(k.yol() / "lazer_postlari.json.bozuk"), "{\"A\": {\"uzanti\": ");
    EXPECT_EQ(oku(k.yol() / "lazer_postlari.json.bozuk1"), "[]");

    k.yaz("lazer_postlari.json", "\xEF\xBB\xBF{\"A\": {\"uzanti\": \".x\"}}");
    EXPECT_EQ(sablonlar(dosya)["A"]["uzanti"], ".x");
    // No warning and a surviving "A" show that the byte-order mark is not mistaken for damage when
    // saving either.
    EXPECT_FALSE(sablon_kaydet("B", d, dosya));
    const Json dosyada = json_oku(oku(dosya));
    EXPECT_EQ(adlar(dosyada), (std::vector<std::string>{"A", "B"}));
}

// ---------------------------------------------------------------- filling

TEST(GkodSablon, Doldurma) {
    // The type of a value decides which format specs it accepts: "ad" is text, the other two are
    // integers.
    const GkodDegerleri d = {{"ad", std::string("PARÇA")}, {"n", 42LL}, {"e", -7LL}};
    struct Durum {
        const char* metin;
        const char* beklenen;
    };
    // In "{{{n}}}" the outer pairs become single braces around 42. The sign counts towards the
    // width, so {e:05} gives -0007. Centring -7 in 7 leaves five fill characters, two on the left
    // and three on the right. Width and precision count characters, not bytes: PARÇA is five
    // characters in six bytes and gets two spaces at width 7.
    for (const Durum& c : std::vector<Durum>{
             {"({ad}) N{n}", "(PARÇA) N42"},
             {"{{ad}} {{{n}}}", "{ad} {42}"},
             {"{n:06d}|{n:>5}|{n:<4}|{n:^6}|{n:+}", "000042|   42|42  |  42  |+42"},
             {"{e:05}|{n:x}|{n:X}|{n:b}|{n:.2f}|{e:*^7}", "-0007|2a|2A|101010|42.00|**-7***"},
             {"{ad:>7}|{ad:.3}|{ad:_<6}", "  PARÇA|PAR|PARÇA_"},
             {"", ""},
         })
        EXPECT_EQ(sablon_doldur(c.metin, d), c.beklenen) << c.metin;
    // A well-formed field without a value raises its own error type, which must name the field so
    // that the user can find it in the template.
    try {
        sablon_doldur("O{program_no}", d);
        FAIL();
    } catch (const AnahtarHatasi& e) {
        EXPECT_NE(std::string(e.what()).find("program_no"), std::string::npos);
    }
    // The fields ad and n do have values, so each error here comes from the form: unpaired braces,
    // no name, a spec that does not suit the type, a conversion, or an attribute access.
    for (const char* bozuk : {"{ad", "ad}", "{}", "{ad:d}", "{n:s}", "{n:.2d}", "{ad!r}", "{ad.x}",
                              "{n:q}", "{ad:+}"})
        EXPECT_THROW(sablon_doldur(bozuk, d), DegerHatasi) << bozuk;
}

TEST(GkodSablon, SerbestMetinTemizlenir) {
    // A closing bracket would end a comment and a line break would start a machine line, so
    // brackets, semicolon and percent turn into "_" and control characters into a space.
    // Replacement is one for one: CR and tab together leave two spaces.
    EXPECT_EQ(gkod_metni_temizle("Levha (2) ; 50%\nM30\r\tG0\x7f"), "Levha _2_ _ 50_ M30  G0 ");
    // Line breaks beyond ASCII are caught too, each multi-byte sequence giving one space, while
    // Turkish letters stay.
    EXPECT_EQ(gkod_metni_temizle("Çelik ŞİŞ\xe2\x80\xa8X\xc2\x85Y"), "Çelik ŞİŞ X Y");
    // Bytes that form no valid UTF-8 become "_". The literal is split because a hex escape would
    // otherwise take in the "b" as another hex digit.
    EXPECT_EQ(gkod_metni_temizle("a\xff" "b\xc3"), "a_b_");
}

// ---------------------------------------------------------------- the writer

TEST(GkodYaz, SayiBicimi) {
    struct Durum {
        long long od;
        double v;
        const char* beklenen;
    };
    // Rounding works on the stored binary value, and exact halves go to the even digit: 0.125
    // gives 0.12 and 0.375 gives 0.38. 0.35 is stored slightly below its decimal value and so
    // gives 0.3. Trailing zeros go only after a decimal point, so 100 at no decimals stays 100,
    // and a value that rounds to zero loses its minus sign.
    for (const Durum& c : std::vector<Durum>{{3, 1234.5678, "1234.568"},
                                             {3, 1500.0, "1500"},
                                             {3, 2.0, "2"},
                                             {3, -2.5, "-2.5"},
                                             {3, 0.1 + 0.2, "0.3"},
                                             {3, -0.0001, "0"},
                                             {3, 1e-07, "0"},
                                             {3, 0.0, "0"},
                                             {3, -0.0, "0"},
                                             {3, 0.5, "0.5"},
                                             {1, 0.25, "0.2"},
                                             {1, 0.35, "0.3"},
                                             {0, 100.4, "100"},
                                             {0, 100.0, "100"},
                                             {0, 2.5, "2"},
                                             {0, -0.4, "0"},
                                             {5, 1.0 / 3, "0.33333"},
                                             {2, 0.125, "0.12"},
                                             {2, 0.375, "0.38"},
                                             {0, 3.5, "4"},
                                             {3, -1e20, "-100000000000000000000"}}) {
        Json s = SABLONLAR()[ISO];
        s["ondalik"] = c.od;
        EXPECT_EQ(_Yaz(s).sayi(c.v), c.beklenen) << c.od << " " << c.v;
    }
    Json s = SABLONLAR()[ISO];
    s.erase("ondalik");
    EXPECT_EQ(_Yaz(s).od, 3);
    s["ondalik"] = "2";
    EXPECT_EQ(_Yaz(s).sayi(1.005), "1");  // 1.005 is stored a little below
    // A negative count gets through the constructor and is refused when the first number is
    // formatted; text that is not a number is already refused in the constructor.
    s["ondalik"] = -1;
    _Yaz eksi(s);
    EXPECT_THROW(eksi.sayi(1), DegerHatasi);
    s["ondalik"] = "üç";
    EXPECT_THROW(_Yaz{s}, DonusumHatasi);
    EXPECT_THROW(_Yaz(SABLONLAR()[ISO]).sayi(std::nan("")), DegerHatasi);
}

// The number format against printf itself on values of every size, on exact
// decimal halves and on their neighbours one step away (where the rounding
// of a scaled value could tip either way).
TEST(GkodYaz, SayiPrintfIleAyni) {
    // The reference lets printf round and then trims. For -0.0001 at 3 decimals it goes from
    // "-0.000" to "-0." to "-0" and ends as "0".
    const auto printf_ile = [](double v, int od) {
        char t[512];
        std::snprintf(t, sizeof t, "%.*f", od, v);
        std::string r = t;
        // Without a decimal point the zeros are part of the number; trimming them would turn 100
        // into 1.
        if (r.find('.') != std::string::npos) {
            while (r.back() == '0') r.pop_back();
            if (r.back() == '.') r.pop_back();
        }
        return r == "-0" ? std::string("0") : r;
    };
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int od : {0, 1, 2, 3, 4, 6, 9, 15, 16, 20}) {
        Json s = SABLONLAR()[ISO];
        s["ondalik"] = od;
        const _Yaz w(s);
        std::vector<double> degerler;
        // The exponent runs from -4 to 9, so the values reach from far below the last decimal up
        // to about a thousand million.
        for (int k = 0; k < 3000; ++k) degerler.push_back(u(rng) * std::pow(10.0, (k % 14) - 4));
        for (int k = -2000; k <= 2000; ++k) {
            // The remainder keeps the divisor at 10^9 or less, so the 15, 16 and 20 decimal runs
            // reuse the halves of 5, 6 and 0 decimals. With od 2 and k 100 the value is 1.005.
            const double yarim = (k + 0.5) / std::pow(10.0, od % 10);  // x.xx5 as near as a double gets
            degerler.insert(degerler.end(), {yarim, std::nextafter(yarim, 1e300), std::nextafter(yarim, -1e300)});
        }
        for (int k = -3000; k <= 3000; ++k) degerler.push_back(k / 1024.0);  // exact halves: 0.125 at 2 decimals
        // The two large neighbours lie at 2^52, from where a double can no longer hold a fraction;
        // just below it a half still fits and has to be rounded.
        degerler.insert(degerler.end(), {0.0, -0.0, 4503599627370495.5, 4503599627370496.0, 1e22, -7e15,
                                         std::numeric_limits<double>::denorm_min(), 0.5, 1.5, 2.5, -2.5});
        for (double v : degerler) ASSERT_EQ(w.sayi(v), printf_ile(v, od)) << od << " " << v;
    }
}

TEST(GkodYaz, BloklarVeSatirNumaralari) {
    Json s = SABLONLAR()[ISO];
    s["satir_no"] = true;
    _Yaz w(s);
    // Numbers rise by 10 and go to machine lines only: "%" and lines starting with a bracket get
    // none and do not use one up.
    w.ekle(s["baslik"], {{"program_no", 1000LL}, {"ad", std::string("A")}, {"malzeme", std::string("DKP")},
                         {"kalinlik", std::string("2")}, {"levha_g", std::string("3000")},
                         {"levha_y", std::string("1500")}, {"tarih", std::string("16.12.2026 09:05")}});
    // The leading space means the line does not start with a bracket, so it is numbered and the
    // space is kept.
    w.ekle(Json(" (YORUM)"));
    // Blank lines inside a block are dropped, and an empty or null text writes nothing at all; M08
    // therefore directly follows M07 with the next number.
    w.ekle(Json("M07\n\n   \nM08"));
    w.ekle(Json(""));
    w.ekle(Json());
    EXPECT_EQ(w.satirlar, (std::vector<std::string>{
                              "%", "N10 O1000 (A)", "(MALZEME DKP 2 MM, LEVHA 3000X1500)",
                              "(OLUSTURMA 16.12.2026 09:05)", "N20 G90 G21 G17 G40", "N30 G92 X0 Y0",
                              "N40  (YORUM)", "N50 M07", "N60 M08"}));
    EXPECT_THROW(w.ekle(Json(5)), DegerHatasi);

    const Json sin = SABLONLAR()[SINUMERIK];
    _Yaz w2(sin);
    // This header asks for neither program_no nor tarih, so they can be left out. Its comment
    // lines start with a semicolon and stay unnumbered as well.
    w2.ekle(sin["baslik"], {{"ad", std::string("A")}, {"malzeme", std::string("M")},
                            {"kalinlik", std::string("1")}, {"levha_g", std::string("2")},
                            {"levha_y", std::string("3")}});
    EXPECT_EQ(w2.satirlar, (std::vector<std::string>{"; A", "; MALZEME M 1 MM  LEVHA 2X3",
                                                     "N10 G90 G71 G17", "N20 G40"}));
}

TEST(GkodYaz, HareketlerVeModalHiz) {
    const Json s = SABLONLAR()[ISO];
    _Yaz w(s);
    // The first rapid is written even though it goes to 0,0: the writer does not assume where the
    // machine stands.
    w.hizli({0, 0});
    w.hizli({0, 5e-7});  // within 1e-6 mm: nothing
    // F is written when the feed differs from the last one written: 3000 appears once, then 6000.
    // The rapid in between does not reset it, so the move to X11 carries no F.
    w.hareket(s["dogrusal"], {1, 0}, 3000.0);
    w.hareket(s["dogrusal"], {2, 0}, 3000.0);
    w.hareket(s["dogrusal"], {3, 0}, 6000.0);
    w.hizli({10, 0});
    w.hareket(s["dogrusal"], {11, 0.25}, 6000.0);
    w.hizli({0, 0});
    // Without a feed no F is written and the remembered one stays, which is why w.f is still 6000
    // at the end.
    w.hareket(s["yay_sol"], {10, 0}, std::nullopt, {{"i", 5}, {"j", 0}});
    w.hareket(Json("G1 X{x} {{y}}"), {1.5, 2}, std::nullopt);
    EXPECT_EQ(w.satirlar, (std::vector<std::string>{
                              "G0 X0 Y0", "G1 X1 Y0 F3000", "G1 X2 Y0", "G1 X3 Y0 F6000",
                              "G0 X10 Y0", "G1 X11 Y0.25", "G0 X0 Y0", "G3 X10 Y0 I5 J0",
                              "G1 X1.5 {y}"}));
    EXPECT_EQ(*w.x, 1.5);
    EXPECT_EQ(*w.f, 6000.0);
    // A move needs a text: null is an error here, whereas ekle accepts it as an empty block.
    EXPECT_THROW(w.hareket(Json(), {0, 0}), DegerHatasi);

    Json s2 = s;
    s2["f_modal"] = false;
    _Yaz w2(s2);
    w2.hizli({0, 0});
    w2.hareket(s2["dogrusal"], {1, 0}, 3000.0);
    w2.hareket(s2["dogrusal"], {2, 0}, 3000.0);
    EXPECT_EQ(w2.satirlar, (std::vector<std::string>{"G0 X0 Y0", "G1 X1 Y0 F3000", "G1 X2 Y0 F3000"}));
}

// Move texts of every shape give the line sablon_doldur fills from the same
// values, or the same error: plain fields, doubled braces, format specs,
// repeated and unknown fields, unpaired braces, several lines.
TEST(GkodYaz, HareketMetniSablonDoldurIleAyni) {
    const char* metinler[] = {"G1 X{x} Y{y}", "G2 X{x} Y{y} I={i} J={j}", "{{x}} X{x}}}", "X{x:>9} Y{y:.2}",
                              "X{x}X{x} Y{y}", "G1 X{z}", "G1 X{x", "G1 X}", "G1 {}", "G1 X{x!r}",
                              "G1\nX{x}\n  \nY{y}", "", "   ", "(YORUM {i})", "J{j}I{i}"};
    for (bool satir_no : {false, true})
        for (const char* m : metinler) {
            Json s = SABLONLAR()[ISO];
            s["satir_no"] = satir_no;
            // The first writer uses the move functions; the second serves as the reference, going
            // through sayi, sablon_doldur and ekle for the same values.
            _Yaz w(s), beklenen(s);
            const Nokta p{12.3456, -0.5};
            std::string hata, beklenen_hata;
            try {
                w.yay(Json(m), p, 3000.0, 1.25, -7.0);
                // The feed changes from 3000 to 4000 so that both lines carry an F, as the
                // reference assumes. This call gives no j, so texts using {j} succeed in the first
                // call and fail in the second.
                w.hareket(Json(m), p, 4000.0, {{"i", 2.0}});
            } catch (const std::exception& e) {
                hata = e.what();
            }
            try {
                for (int k = 0; k < 2; ++k) {
                    GkodDegerleri d{{"x", beklenen.sayi(p.x)}, {"y", beklenen.sayi(p.y)}};
                    if (k == 0) d.insert(d.end(), {{"i", beklenen.sayi(1.25)}, {"j", beklenen.sayi(-7.0)}});
                    else d.emplace_back("i", beklenen.sayi(2.0));
                    // Filled once: braces doubled so that ekle's filling leaves the text as it is.
                    std::string kacisli;
                    // For example "{{x}} X{x}}}" is filled to "{x} X12.346}" and doubled to "{{x}}
                    // X12.346}}", which ekle turns back into the filled text.
                    for (char c : sablon_doldur(m, d) + (k == 0 ? " F3000" : " F4000"))
                        kacisli += c == '{' || c == '}' ? std::string(2, c) : std::string(1, c);
                    beklenen.ekle(Json(kacisli));
                }
            } catch (const std::exception& e) {
                beklenen_hata = e.what();
            }
            // The messages are compared, not just the fact of failing. Lines are compared only
            // when no error is expected.
            EXPECT_EQ(hata, beklenen_hata) << m;
            if (beklenen_hata.empty()) {
                EXPECT_EQ(w.satirlar, beklenen.satirlar) << m;
            }
        }
}

TEST(GkodYaz, KatmanHizlari) {
    Is is_;
    EXPECT_EQ(json_yaz(_hizlar(is_)), "{\"kesim\": 3000.0, \"isaretleme\": 6000.0, \"tabaka\": 8000.0}");
    // Layer speeds are per second and feeds per minute: 25 becomes 1500 and the text "40" becomes
    // 2400. The marking layer has no speed, so its default of 6000 stays.
    is_.katman_parametreleri = {{"kesim", {{"kesim", {{"hiz", 25}}}}},
                                {"isaretleme", {{"ad", "yalniz ad"}}},
                                {"tabaka", {{"kesim", {{"hiz", "40"}}}}}};
    EXPECT_EQ(json_yaz(_hizlar(is_)), "{\"kesim\": 1500.0, \"isaretleme\": 6000.0, \"tabaka\": 2400.0}");
    // A speed that does not convert, a null layer and, below, null parameters as a whole fall back
    // to the defaults without an error.
    is_.katman_parametreleri = {{"kesim", {{"kesim", {{"hiz", "hızlı"}}}}}, {"tabaka", nullptr}};
    EXPECT_EQ(json_yaz(_hizlar(is_)), "{\"kesim\": 3000.0, \"isaretleme\": 6000.0, \"tabaka\": 8000.0}");
    is_.katman_parametreleri = nullptr;
    EXPECT_EQ(_hizlar(is_)["kesim"], 3000.0);
}

TEST(GkodYaz, Donusumler) {
    EXPECT_EQ(gkod_tam_sayi(Json(" 12 "), "a"), 12);
    // The fraction is cut towards zero, where rounding down would give -4. A fraction in text,
    // such as "1.5", is refused instead.
    EXPECT_EQ(gkod_tam_sayi(Json(-3.9), "a"), -3);
    EXPECT_EQ(gkod_tam_sayi(Json(true), "a"), 1);
    for (const Json& v : {Json("1.5"), Json(""), Json(nullptr), Json(std::nan("")), Json::array()})
        EXPECT_THROW(gkod_tam_sayi(v, "a"), DonusumHatasi) << v.dump();
    EXPECT_EQ(gkod_sayi(Json("0.05"), "a"), 0.05);
    // The text "nan" is refused although common number parsers accept it; otherwise it could slip
    // into later arithmetic.
    for (const Json& v : {Json("nan"), Json("x"), Json(nullptr)})
        EXPECT_THROW(gkod_sayi(v, "a"), DonusumHatasi) << v.dump();
}

// ---------------------------------------------------------------- file, summary

TEST(GkodDosya, AsciiVeCrLf) {
    // One character gives one "?", however many bytes it takes: the two-byte Ş and the four-byte
    // sequence below each leave a single mark, and so does an invalid byte.
    EXPECT_EQ(gkod_dosya_metni("(IŞIK)\nG0 X1\n"), "(I?IK)\r\nG0 X1\r\n");
    EXPECT_EQ(gkod_dosya_metni("a\xff\xf0\x9f\x98\x80z"), "a??z");
    GeciciKlasor k;
    gkod_dosyaya_yaz(k.yol() / "L1.nc", "%\nÇ\n");
    EXPECT_EQ(oku(k.yol() / "L1.nc"), "%\r\n?\r\n");
    EXPECT_FALSE(fs::exists(k.yol() / "L1.nc.tmp"));
}

TEST(GkodOzet, Sayimlar) {
    struct Durum {
        std::string metin;
        GkodOzeti beklenen;
    };
    // Eight lines, one rapid and two arcs, in the order of the expected counts; G1 counts as
    // neither. The CR LF copy must give the same, so the pair is one line break.
    const std::string program = "%\nG0 X0 Y0\nM07\nG1 X1 Y0 F3000\nG2 X2 Y1 I1 J0\nG3 X3 Y2 I0 J1\nM08\nM30\n";
    std::string crlf;
    for (char c : program) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A move word counts only in capitals, after a blank or at a line start, and with a space
    // behind it: "G0" before a tab, "G2X1" and "g2" do not count. Each occurrence counts, even two
    // on a line or one inside a comment, so "( G2 )" is an arc while "(G3 )" is not. Blank lines
    // count, but a final line break adds none. The last case has six different line breaks and so
    // seven lines.
    for (const Durum& c : std::vector<Durum>{
             {"", {0, 0, 0}},
             {"G0 X0 Y0\n", {1, 1, 0}},
             {program, {8, 1, 2}},
             {crlf, {8, 1, 2}},
             {"N20 G00 X5 Y5", {1, 1, 0}},
             {"G00\nG0\tX1\nG2X1 Y0\ng2 X1", {4, 0, 0}},
             {"G0 G00 X1", {1, 2, 0}},
             {"G02 G03 X1 Y1 ( G2 ) (G3 )", {1, 0, 3}},
             {"G1 X1\nG01 X2\nM07\n\n", {4, 0, 0}},
             {"G0 X1\rG0 X2\vG0 X3\fG0 X4\x1cG0 X5\xc2\x85G0 X6\xe2\x80\xa8G0 X7", {7, 7, 0}},
         })
        EXPECT_EQ(ozet(c.metin), c.beklenen) << c.metin;
}

}  // namespace
}  // namespace velmorak
