// The window-free parts of the sheet editing tools and part sources: moves in
// the cut order, batch lists (CSV with header, decimal comma, quotes, BOM,
// invalid UTF-8; a workbook's active sheet; only regular files count), the
// quantity entry rule, library file names, manual points through turned and
// mirrored copies, and the technique drawing of a sheet.
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <tuple>

#include <unicode/unistr.h>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "nest_window/duzenle.h"
#include "nest_window/kaynak.h"
#include "nest_window/ornek_is.h"
#include "nest_window/yuva_komutlari.h"

using namespace velmorak;
using namespace velmorak::nest;
namespace fs = std::filesystem;

namespace {

struct GeciciKlasor {
    fs::path yol;
    GeciciKlasor() {
        yol = fs::temp_directory_path() / ("duzenle_test_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(yol);
    }
    ~GeciciKlasor() {
        std::error_code hk;
        fs::remove_all(yol, hk);
    }
    fs::path yaz(const std::string& ad, const std::string& metin) const {
        std::ofstream(yol / ad, std::ios::binary) << metin;
        return yol / ad;
    }
};

// A workbook whose members are given; ASSERTs inside need a void function.
void kitap_yaz(const fs::path& x, const std::vector<std::pair<std::string, std::string>>& uyeler) {
    int hata = 0;
    zip_t* z = zip_open(x.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    ASSERT_NE(z, nullptr);
    for (auto& [ad, veri] : uyeler) {
        zip_source_t* s = zip_source_buffer(z, veri.data(), veri.size(), 0);
        ASSERT_GE(zip_file_add(z, ad.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A one-sheet workbook with that sheet data and, when given, shared strings.
void tek_sayfa(const fs::path& x, const std::string& sheet_data, const std::optional<std::string>& paylasilan) {
    std::vector<std::pair<std::string, std::string>> uyeler = {
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?><worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>"}};
    if (paylasilan) uyeler.emplace_back("xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst>" + *paylasilan + "</sst>");
    kitap_yaz(x, uyeler);
}

}  // namespace

TEST(SiraKaydir, TheMovesOfTheSelection) {
    const std::vector<int> sira{0, 1, 2, 3, 4};
    struct Durum {
        std::set<int> secili;
        std::string nereye;
        std::vector<int> beklenen;
    };
    for (const Durum& d : std::vector<Durum>{{{1, 3}, "ilk", {1, 3, 0, 2, 4}},
                                             {{1, 3}, "son", {0, 2, 4, 1, 3}},
                                             {{1, 3}, "once", {1, 0, 3, 2, 4}},
                                             {{1, 3}, "sonra", {0, 2, 1, 4, 3}},
                                             {{1, 2}, "once", {1, 2, 0, 3, 4}},
                                             {{0, 1}, "once", {0, 1, 2, 3, 4}},
                                             {{3, 4}, "sonra", {0, 1, 2, 3, 4}}})
        EXPECT_EQ(sira_kaydir(sira, d.secili, d.nereye), d.beklenen) << d.nereye;
}

TEST(PartiListesi, CsvRulesAndPaths) {
    // BOM, ";" chosen by count, a quoted cell after a blank, a doubled quote,
    // CR LF line ends and a broken byte.
    const auto s = csv_satirlari("\xEF\xBB\xBF" "dosya;adet\r\na.dxf;2,5\r\nb; \"c;d\"\"e\"\n\xFF" "x;1\n");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], (std::vector<std::string>{"dosya", "adet"}));
    EXPECT_EQ(s[1], (std::vector<std::string>{"a.dxf", "2,5"}));
    EXPECT_EQ(s[2], (std::vector<std::string>{"b", " \"c", "d\"\"e\""}));
    EXPECT_EQ(s[3][0], "\xEF\xBF\xBDx");
    // More "," than ";" in the sample: "," separates.
    EXPECT_EQ(csv_satirlari("a.dxf,\"2,5\"\nb,3\n")[0], (std::vector<std::string>{"a.dxf", "2,5"}));

    GeciciKlasor k;
    k.yaz("a.dxf", "0\nEOF\n");
    k.yaz("b.dxf", "0\nEOF\n");
    fs::create_directory(k.yol / "klasor.dxf");
    const auto r = parti_coz(
        {{"PARÇA", "ADET"}, {"a.dxf", "2"}, {"b", "3"}, {" \"a.dxf\"", "100"}, {"yok.dxf", "4"},
         {"dosya adı", "1"}, {"klasor.dxf", "1"}, {"b.dxf", "-4"}, {"", "9"}, {"./a.dxf", ""}, {" ", ""}},
        k.yol);
    const std::string a = (k.yol / "a.dxf").string(), b = (k.yol / "b.dxf").string();
    EXPECT_EQ(r.yollar, (std::vector<std::string>{a, b, (k.yol / "./a.dxf").string()}));
    EXPECT_EQ(r.adetler.at(a), 102);
    EXPECT_EQ(r.adetler.at(b), 4);  // -4 gives 1
    EXPECT_EQ(r.adetler.at((k.yol / "./a.dxf").string()), 1);
    EXPECT_TRUE(r.gecersiz_adet.empty());
    EXPECT_EQ(r.cevrilen_adet, (std::vector<std::string>{"8: b.dxf — -4 → 1"}));
    EXPECT_EQ(r.adsiz, (std::vector<std::size_t>{9}));  // a quantity without a name is named; an empty row is not
    // A folder is no drawing; a header word with a second word is no header.
    EXPECT_EQ(r.eksik, (std::vector<std::string>{"yok.dxf", "dosya adı", "klasor.dxf"}));
}

// One rule for a quantity: an empty cell is 1, a number (a decimal comma
// allowed) is truncated toward zero and taken as at least 1, and a cell
// that is no number or whose count passes 100000 refuses the row by name;
// the rest of the list stays. A count not written as itself is noted.
TEST(PartiListesi, QuantitiesAreNumbersTruncatedOrRefusedByRow) {
    GeciciKlasor k;
    k.yaz("a.dxf", "0\nEOF\n");
    k.yaz("b.dxf", "0\nEOF\n");
    const std::optional<int> yok;
    struct Durum {
        std::string hucre;
        std::optional<int> adet;
        bool not_ = false;  // named among the rows whose count is not as written
    };
    const std::vector<Durum> durumlar = {
        {"", 1},           {" 7 ", 7},          {"100000", 100000}, {"2,0", 2, true},   {"2,5", 2, true},
        {"3.9", 3, true},  {"0,4", 1, true},    {"0", 1, true},     {"-4", 1, true},    {"-5", 1, true},
        {"1e2", 100, true}, {"+3", 3, true},    {"007", 7, true},   {"1.000", yok},     {"100000,9", 100000, true},
        {"100001", yok},   {"99999999999999999999", yok},           {"1e308", yok},     {"nan", yok},
        {"-inf", yok},     {"abc", yok},        {"3 adet", yok},    {"10pcs", yok},     {"１２", yok},
        {"=2*3", yok},     {"1 000", yok},      {"1,000,5", yok},   {"½", yok},         {"True", yok},
        {"#DIV/0!", yok},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.hucre);
        const auto r = parti_coz({{"b.dxf", "2"}, {"a.dxf", d.hucre}}, k.yol);
        const std::string a = (k.yol / "a.dxf").string();
        EXPECT_EQ(r.adetler.at((k.yol / "b.dxf").string()), 2);
        if (d.adet) {
            EXPECT_EQ(r.adetler.at(a), *d.adet);
            EXPECT_TRUE(r.gecersiz_adet.empty());
            if (d.not_) {
                EXPECT_EQ(r.cevrilen_adet,
                          (std::vector<std::string>{"2: a.dxf — " + std::string(ascii_kirp(d.hucre)) + " → " +
                                                    std::to_string(*d.adet)}));
            } else {
                EXPECT_TRUE(r.cevrilen_adet.empty());
            }
        } else {
            EXPECT_FALSE(r.adetler.contains(a));
            EXPECT_TRUE(r.cevrilen_adet.empty());
            ASSERT_EQ(r.gecersiz_adet.size(), 1u);
            EXPECT_TRUE(r.gecersiz_adet[0].starts_with("2: a.dxf — ")) << r.gecersiz_adet[0];
        }
    }
    // Rows of one file past the cap together: the row that passes it is refused.
    const auto r = parti_coz({{"a.dxf", "60000"}, {"a.dxf", "50000"}, {"a.dxf", "3"}}, k.yol);
    EXPECT_EQ(r.adetler.at((k.yol / "a.dxf").string()), 60003);
    EXPECT_EQ(r.gecersiz_adet, (std::vector<std::string>{"2: a.dxf — 50000 (dosyanın toplamı 100000'i aşar)"}));
}

TEST(PartiListesi, FileChecksAndWorkbook) {
    GeciciKlasor k;
    EXPECT_THROW(parti_satirlari(k.yol / "yok.csv"), DosyaHatasi);
    EXPECT_THROW(parti_satirlari(k.yol), DosyaHatasi);  // a folder
    EXPECT_THROW(parti_satirlari(k.yaz("bozuk.xlsx", "bu bir zip değil")), Hata);

    // A workbook of two sheets whose second is active; its cells through the
    // shared strings, an inline string and numbers.
    const fs::path x = k.yol / "liste.xlsx";
    kitap_yaz(x, {
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="A" sheetId="1" r:id="rId1"/><sheet name="B" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>)"},
        {"xl/sharedStrings.xml", R"(<?xml version="1.0"?><sst><si><t>a.dxf</t></si><si><r><t>b</t></r></si></sst>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0"?><worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>yanlış</t></is></c></row></sheetData></worksheet>)"},
        {"xl/worksheets/sheet2.xml",
         R"(<?xml version="1.0"?><worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>3</v></c></row><row r="2"><c r="A2" t="s"><v>1</v></c><c r="C2"><v>2.5</v></c></row></sheetData></worksheet>)"}});
    const auto s = parti_satirlari(x);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (std::vector<std::string>{"a.dxf", "3"}));
    EXPECT_EQ(s[1], (std::vector<std::string>{"b", "", "2.5"}));
}

// Workbook cells that hold no count reach the quantity rule as what they
// are (a formula never calculated as its text, an error, a truth value), so
// their rows are refused by name; a damaged workbook is refused naming the
// cell, never read with rows missing.
TEST(PartiListesi, WorkbookCellsAndDamage) {
    GeciciKlasor k;
    k.yaz("a.dxf", "0\nEOF\n");
    const fs::path x = k.yol / "liste.xlsx";
    tek_sayfa(x,
              R"(<row><c r="A1" t="inlineStr"><is><t>a.dxf</t></is></c><c r="B1"><f>2*3</f></c></row>)"
              R"(<row><c r="A2" t="inlineStr"><is><t>a.dxf</t></is></c><c r="B2" t="e"><f>1/0</f><v>#DIV/0!</v></c></row>)"
              R"(<row><c r="A3" t="inlineStr"><is><t>a.dxf</t></is></c><c r="B3" t="b"><v>1</v></c></row>)"
              R"(<row><c r="A4" t="inlineStr"><is><t>a.dxf</t></is></c><c r="B4"><f>1+1</f><v>2</v></c></row>)"
              R"(<row><c r="XFD5" t="inlineStr"><is><t>a.dxf</t></is></c></row>)"
              R"(<row><c r="A6" t="inlineStr"><is><t>a.dxf</t></is></c><c r="B6"><f t="shared" si="0"/><v></v></c></row>)",
              std::nullopt);
    const auto r = parti_coz(parti_satirlari(x), k.yol);
    EXPECT_EQ(r.gecersiz_adet, (std::vector<std::string>{"1: a.dxf — =2*3", "2: a.dxf — #DIV/0!", "3: a.dxf — True",
                                                         "6: a.dxf — =…"}));
    EXPECT_EQ(r.adetler.at((k.yol / "a.dxf").string()), 2);
    EXPECT_EQ(r.adsiz, (std::vector<std::size_t>{5}));  // the name far off column A

    const std::string ad = R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1"><v>2</v></c></row>)";
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::string>> bozuklar = {
        {ad, std::nullopt, "A1 hücresi paylaşılan metinleri kullanıyor ama kitapta xl/sharedStrings.xml yok"},
        {ad, "<si><t>a.dxf</t></si>", ""},
        {R"(<row><c r="A1" t="s"><v>7</v></c></row>)", "<si><t>a.dxf</t></si>",
         "A1 hücresi olmayan bir paylaşılan metni gösteriyor (7; kitapta 1 metin var)"},
        {R"(<row><c r="A1" t="s"><v>-1</v></c></row>)", "<si><t>a.dxf</t></si>", "olmayan bir paylaşılan metni"},
        {R"(<row><c t="s"><v>x</v></c></row>)", "<si><t>a.dxf</t></si>", "A1 hücresi olmayan"},
        {R"(<row><c r="XFE1"><v>1</v></c></row>)", std::nullopt, "geçersiz hücre başvurusu \"XFE1\" (1. satır)"},
        {R"(<row><c r="A0"><v>1</v></c></row>)", std::nullopt, "geçersiz hücre başvurusu \"A0\""},
        {R"(<row><c r="A1048577"><v>1</v></c></row>)", std::nullopt, "geçersiz hücre başvurusu"},
        {R"(<row><c r="1A"><v>1</v></c></row>)", std::nullopt, "geçersiz hücre başvurusu"},
        {R"(<row><c r="AAAAAAAAAAAAAAAAAAAA1"><v>1</v></c></row>)", std::nullopt, "geçersiz hücre başvurusu"},
    };
    for (const auto& [veri, paylasilan, beklenen] : bozuklar) {
        SCOPED_TRACE(veri);
        tek_sayfa(x, veri, paylasilan);
        if (beklenen.empty()) {
            EXPECT_EQ(parti_satirlari(x).at(0), (std::vector<std::string>{"a.dxf", "2"}));
            continue;
        }
        try {
            (void)parti_satirlari(x);
            ADD_FAILURE() << "read";
        } catch (const Hata& e) {
            EXPECT_NE(std::string(e.what()).find(beklenen), std::string::npos) << e.what();
        }
    }
}

// A list saved in UTF-16 (with or without its mark) or in the Turkish
// Windows encoding is read with its letters; the encoding is named.
TEST(PartiListesi, ListsInOtherEncodings) {
    GeciciKlasor k;
    const std::string utf8 = "ölçü şİğ.dxf;2\n";
    auto utf16 = [&](bool le) {
        std::string o;
        const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
        for (int32_t i = 0; i < u.length(); ++i) {
            const char16_t c = u.charAt(i);
            const char a = static_cast<char>(c & 0xFF), b = static_cast<char>(c >> 8);
            o += le ? std::string{a, b} : std::string{b, a};
        }
        return o;
    };
    const std::vector<std::tuple<std::string, std::string, std::string>> durumlar = {
        {"utf8", utf8, ""},
        {"le_isaretli", "\xFF\xFE" + utf16(true), "UTF-16LE"},
        {"be_isaretli", "\xFE\xFF" + utf16(false), "UTF-16BE"},
        {"le", utf16(true), "UTF-16LE"},
        {"be", utf16(false), "UTF-16BE"},
        {"cp1254", "\xF6l\xE7\xFC \xFE\xDD\xF0.dxf;2\n", "Windows-1254 (Türkçe)"},
    };
    for (const auto& [ad, bayt, kodlama] : durumlar) {
        SCOPED_TRACE(ad);
        std::string okunan = "?";
        const auto s = parti_satirlari(k.yaz(ad + ".csv", bayt), &okunan);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0], (std::vector<std::string>{"ölçü şİğ.dxf", "2"}));
        EXPECT_EQ(okunan, kodlama.empty() ? "?" : kodlama);
    }
    // A Latin-1 list: its letters are those of the Turkish encoding.
    const auto s = parti_satirlari(k.yaz("latin1.csv", "\xF6l\xE7\xFC-\xE9.dxf;1\n"));
    EXPECT_EQ(s.at(0).at(0), "ölçü-é.dxf");
}

TEST(AdetTablosu, EntryRule) {
    EXPECT_EQ(adet_metni("2,7"), 2);
    EXPECT_EQ(adet_metni(" 2.7 "), 2);
    EXPECT_EQ(adet_metni("-3"), 0);
    EXPECT_EQ(adet_metni("1e3"), 1000);
    EXPECT_EQ(adet_metni(""), std::nullopt);
    EXPECT_EQ(adet_metni("abc"), std::nullopt);
    EXPECT_EQ(adet_metni("inf"), std::nullopt);
    // the one reading of a typed number
    EXPECT_EQ(adet_metni("1 250"), 1250);
    EXPECT_EQ(adet_metni("1 5"), std::nullopt);
}

TEST(Kutuphane, FileNameStaysInTheFolder) {
    const fs::path k = "/kutuphane";
    EXPECT_EQ(kutuphane_dosyasi(k, "Flanş 200/3"), k / "Flanş 200_3.dxf");
    EXPECT_EQ(kutuphane_dosyasi(k, "   "), k / "parca.dxf");
    EXPECT_EQ(kutuphane_dosyasi(k, "**?"), k / "___.dxf");
    EXPECT_EQ(kutuphane_dosyasi(k, "../../etc/passwd"), k / ".._.._etc_passwd.dxf");
    EXPECT_EQ(kutuphane_dosyasi(k, ".."), k / "parca.dxf");
    const fs::path uzun = kutuphane_dosyasi(k, std::string(400, 'x'));
    EXPECT_EQ(uzun.parent_path(), k);
    EXPECT_LE(uzun.filename().string().size(), 255u);
}

TEST(ElleTeknik, PointsFollowTurnedAndMirroredCopies) {
    Is is_;
    is_.parca_ekle({geometriden_parca("P", "", ornek::dikdortgen(0, 0, 100, 50), {ornek::dikdortgen(10, 10, 20, 20)})});
    Parca& p = *is_.parcalar[0];
    p.elle_baslangic = Json{{"1", {10.0, 15.0}}, {"0", {100.0, 25.0}}};
    p.elle_mikro = Json::array({Json::array({0, 50.0, 0.0}), Json::array({1, 20.0, 12.0})});
    p.elle_sogutma = Json::array({Json::array({0.0, 25.0})});
    const Yerlesim y{0, 90.0, true, 300.0, 200.0};
    const auto s = _elle_teknik_noktalari(is_, y);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].tur, "baslangic");
    EXPECT_EQ(s[0].anahtar, 1);  // stored order kept
    EXPECT_EQ(s[2].tur, "mikro");
    EXPECT_EQ(s[3].anahtar, 1);
    EXPECT_EQ(s[4].tur, "sogutma");
    for (const TeknikNoktasi& t : s) {
        const Nokta geri = ters_donustur(t.nokta, y.aci, y.x, y.y, y.ayna);
        const Nokta ileri = donustur({geri}, y.aci, y.x, y.y, y.ayna).front();
        EXPECT_NEAR(ileri.x, t.nokta.x, 1e-9);
        EXPECT_NEAR(ileri.y, t.nokta.y, 1e-9);
    }
    // Mirrored, then turned by 90°: local (100, 25) -> (-100, 25) -> (-25, -100).
    EXPECT_NEAR(s[1].nokta.x, 300.0 - 25.0, 1e-9);
    EXPECT_NEAR(s[1].nokta.y, 200.0 - 100.0, 1e-9);
}

TEST(TeknikCizimi, MarksPausesLabelsGroupsAndLines) {
    Is is_;
    is_.parca_ekle({geometriden_parca("Etiketli", "", ornek::dikdortgen(0, 0, 100, 50), {})});
    Parca& p = *is_.parcalar[0];
    p.elle_baslangic = Json{{"0", {0.0, 10.0}}};
    p.elle_mikro = Json::array({Json::array({0, 50.0, 0.0}), Json::array({0, 50.0, 50.0})});
    p.elle_sogutma = Json::array({Json::array({100.0, 25.0})});
    Levha l(0, 1000, 500);
    for (int i = 0; i < 3; ++i) l.parcalar.push_back(Yerlesim{0, 0.0, false, 100.0 + 150.0 * i, 100.0});
    l.parcalar.push_back(Yerlesim{0, 0.0, false, 90000.0, 100.0});  // far off the canvas
    l.duraklama = {0, 3};
    l.etiketler = {1, 3};
    l.artik_cizgiler = {{800, 0, 800, 500}};
    l.iskelet = {{0, 450, 1000, 450}};
    l.ortak_gruplar.push_back(Json{{"indeksler", {0, 1}}, {"x0", 100.0}, {"y0", 100.0}, {"w", 100.0}, {"h", 50.0},
                                   {"satir", 1}, {"sutun", 2}});
    Gorunum g{2.0, 10.0, 1000.0};
    KonturOnbellegi k;
    auto say = [](const KayitYuzeyi& s, nest::Oge::Tur tur, const std::string& renk) {
        return std::count_if(s.ogeler.begin(), s.ogeler.end(), [&](const nest::Oge& o) {
            return o.tur == tur && (o.dolgu.value_or(o.renk) == renk || o.renk == renk);
        });
    };
    KayitYuzeyi s(2400, 1200);
    teknikleri_ciz(is_, l, g, k, true, s);
    EXPECT_EQ(say(s, nest::Oge::OVAL, "#22C55E"), 3);
    EXPECT_EQ(say(s, nest::Oge::DIKDORTGEN, "#F97316"), 6);
    EXPECT_EQ(say(s, nest::Oge::POLIGON, "#22D3EE"), 3);
    EXPECT_EQ(say(s, nest::Oge::DIKDORTGEN, "#DC2626"), 1);  // the far copy draws nothing
    const auto etiket = std::find_if(s.ogeler.begin(), s.ogeler.end(), [](const nest::Oge& o) { return o.tur == nest::Oge::YAZI; });
    ASSERT_NE(etiket, s.ogeler.end());
    EXPECT_EQ(etiket->metin, "Etiketli");
    EXPECT_EQ(etiket->yazi.boy, 10);  // 5 mm at 2 px/mm
    EXPECT_EQ(say(s, nest::Oge::DIKDORTGEN, "#A78BFA"), 1);
    EXPECT_EQ(say(s, nest::Oge::CIZGI, "#F87171"), 1);
    EXPECT_EQ(say(s, nest::Oge::CIZGI, "#E879F9"), 1);

    KayitYuzeyi kapali(2400, 1200);
    teknikleri_ciz(is_, l, g, k, false, kapali);
    EXPECT_EQ(std::count_if(kapali.ogeler.begin(), kapali.ogeler.end(),
                            [](const nest::Oge& o) { return o.tur == nest::Oge::OVAL || o.tur == nest::Oge::YAZI; }),
              0);
    EXPECT_EQ(say(kapali, nest::Oge::CIZGI, "#F87171"), 1);
}

// Clearing a technique answers its log line composed after translation: the
// technique's name and the line are translated first, then the count goes
// in, so an English count of one reads singular.
TEST(TeknikTemizle, LogLineComposedAfterTranslation) {
    Is is_;
    for (const char* ad : {"A", "B"})
        is_.parca_ekle({geometriden_parca(ad, "", ornek::dikdortgen(0, 0, 100, 50), {})});
    EXPECT_EQ(teknik_sil(is_, nullptr, "mikro", "secili", {0, 1}), "Mikro bağlantılar 2 parça türünden temizlendi.");
    Levha l(0, 1000, 500);
    EXPECT_EQ(teknik_sil(is_, &l, "sogutma", "gecerli", {}), "Soğutma noktaları geçerli yerleşimden temizlendi.");
    EXPECT_EQ(teknik_sil(is_, nullptr, "giris", "tumu", {}), "Girişler tüm yerleşimlerden temizlendi.");
    EXPECT_EQ(teknik_sil(is_, nullptr, "baska", "tumu", {}), "");
    t_kur([](std::string_view s) -> std::string {
        if (s == "Mikro bağlantılar") return "Micro-joints";
        if (s == "{0} {1} parça türünden temizlendi.") return "{0} cleared from {1} part {1|type|types}.";
        return std::string(s);
    });
    const std::string bir = teknik_sil(is_, nullptr, "mikro", "secili", {1});
    const std::string iki = teknik_sil(is_, nullptr, "mikro", "secili", {0, 1});
    t_kur({});
    EXPECT_EQ(bir, "Micro-joints cleared from 1 part type.");
    EXPECT_EQ(iki, "Micro-joints cleared from 2 part types.");
}
