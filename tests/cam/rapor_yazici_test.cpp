// Report files read back: CSV cells (decimal comma, quoting, formula-like
// names made harmless), the file's lines, the XLSX workbook opened with our
// own ZIP and XML reading (names are string cells, never formulas; styles,
// frozen panes, widths), and the quote's part list.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>

#include "cam/rapor_yazici.h"
#include "core/zip.h"
#include "ortak/gecici_klasor.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using S = std::string;

RaporTablolari ornek() {
    RaporTablolari t;
    t.yer_bas = {S("Yerleşim"), S("Plaka (mm)"), S("Plaka adedi"), S("Parça sayısı"), S("Kullanım %"),
                 S("Kesim (m)"), S("Delme"), S("Süre (dk)")};
    t.yer = {{1LL, S("3000x1500"), 2LL, 14LL, 78.4, 52.31, 28LL, 6.5}};
    t.yer_top = {S("TOPLAM"), S(""), 2LL, 28LL, 78.4, 104.62, 56LL, 13.0};
    t.par_bas = {S("Parça"), S("Ölçü (mm)"), S("İstenen adet"), S("Yerleşen"), S("Eksik"), S("Alan (cm²)"),
                 S("Kesim/adet (m)"), S("Delme/adet")};
    // Each part name tests one rule: "FLANŞ;2" holds the CSV separator, "=1+1" looks like a
    // formula, and 60 letters run past the widest column. Changing one breaks the exact strings
    // and widths expected further down.
    t.par = {{S("FLANŞ;2"), S("250.0x120.5"), 10LL, 12LL, 0LL, 300.0, 1.234, 3LL},
             {S("=1+1"), S("10.0x10.0"), 1LL, 1LL, 0LL, 1.0, 0.04, 1LL},
             {S(std::string(60, 'U')), S("1.0x1.0"), 1LL, 1LL, 0LL, 0.0, 0.0, 1LL}};
    // Price rows may differ in length: the first has four cells, the second two, and the CSV adds
    // no trailing separators to the short one.
    t.fiy = {{S("Malzeme (TL)"), 1234.5, S("kg"), 31.4}, {S("İşçilik (EUR)"), 99.0}};
    return t;
}

TEST(RaporCsv, Hucreler) {
    // The type picks the rule: 75.0 keeps one decimal as "75,0" while 75LL gives "75", and the
    // number -3 stays bare while the text "-5" gets an apostrophe. The apostrophe goes in before
    // the quoting, so "=a;b" ends with it inside the quotes. The point in "250.0x120.5" stays,
    // because it is text.
    const std::pair<RaporHucresi, const char*> tablo[] = {
        {75.0, "75,0"},     {75LL, "75"},           {0.35, "0,35"},         {52.31, "52,31"},
        {-3LL, "-3"},       {S("250.0x120.5"), "250.0x120.5"}, {S("a;b"), "\"a;b\""},
        {S("a\"b"), "\"a\"\"b\""}, {S("x\ny"), "\"x\ny\""}, {S("=1+1"), "'=1+1"},
        {S("+90"), "'+90"}, {S("-5"), "'-5"},       {S("@SUM(A1)"), "'@SUM(A1)"}, {S("=a;b"), "\"'=a;b\""},
        {S(""), ""}};
    for (const auto& [h, m] : tablo) EXPECT_EQ(csv_hucresi(h), m);
}

TEST(RaporCsv, DosyaSatirlari) {
    test::GeciciKlasor k;
    const fs::path p = k.yol() / "r.csv";
    _rapor_csv_yaz(p, ornek(), "DKP-2,00-Oksijen");
    // Binary mode keeps the \r\n pairs as they are on disk; text mode on Windows would turn them
    // into \n and the searches below would fail.
    std::ifstream f(p, std::ios::binary);
    const std::string m((std::istreambuf_iterator<char>(f)), {});
    // The file opens with the UTF-8 byte order mark, then the material line and an empty line
    // before the first table.
    EXPECT_TRUE(m.starts_with("\xEF\xBB\xBFMalzeme;DKP-2,00-Oksijen\r\n\r\n"));
    // The empty second cell of the total row still takes its place, hence the two separators after
    // TOPLAM. The blank line that follows ends the layout table.
    EXPECT_NE(m.find("\r\n1;3000x1500;2;14;78,4;52,31;28;6,5\r\nTOPLAM;;2;28;78,4;104,62;56;13,0\r\n\r\n"),
              std::string::npos);
    // The name with a separator is quoted whole, and the next row starts with the apostrophe put
    // before "=1+1".
    EXPECT_NE(m.find("\r\n\"FLANŞ;2\";250.0x120.5;10;12;0;300,0;1,234;3\r\n'=1+1;"), std::string::npos);
    EXPECT_TRUE(m.ends_with("\r\nİşçilik (EUR);99,0\r\n"));
    // No temporary file may stay beside the target after a successful save.
    EXPECT_FALSE(fs::exists(k.yol() / "r.csv.tmp"));
}

// The cells of one sheet: reference -> the <c> node.
struct Sayfa {
    // Owns the parsed XML. The nodes handed out by hucre are handles into this document, so the
    // Sayfa must outlive them.
    pugi::xml_document d;
    // Searches the tree under sheetData depth first. A missing cell gives a null node, whose
    // attributes and children read as empty, so a wrong reference shows up as a failed comparison
    // and not as a crash.
    pugi::xml_node hucre(const std::string& ref) {
        return d.child("worksheet").child("sheetData").find_node(
            [&](pugi::xml_node n) { return std::string(n.name()) == "c" && ref == n.attribute("r").value(); });
    }
};

// A workbook read back: its sheet names in order, its three sheets and the
// cell styles.
struct Kitap {
    std::vector<std::string> adlar;
    Sayfa yer, par, fiy;
    pugi::xml_document st;
    // Handles into st, in the order of the cellXfs list. That order matters, since a cell names
    // its style by position. They stay valid only while st lives unchanged.
    std::vector<pugi::xml_node> xf;
    // Reads everything up front, so the archive can close when the constructor ends. The checks
    // are EXPECT and not ASSERT because ASSERT returns from the function, which a constructor does
    // not allow; after a failed load the documents are just empty.
    explicit Kitap(const fs::path& p) {
        ZipArsiv z(p.string());
        pugi::xml_document wb;
        EXPECT_TRUE(wb.load_string(z.oku("xl/workbook.xml", 1 << 20).c_str()));
        for (pugi::xml_node s : wb.child("workbook").child("sheets").children("sheet"))
            adlar.push_back(s.attribute("name").value());
        EXPECT_TRUE(yer.d.load_string(z.oku("xl/worksheets/sheet1.xml", 1 << 20).c_str()));
        EXPECT_TRUE(par.d.load_string(z.oku("xl/worksheets/sheet2.xml", 1 << 20).c_str()));
        EXPECT_TRUE(fiy.d.load_string(z.oku("xl/worksheets/sheet3.xml", 1 << 20).c_str()));
        EXPECT_TRUE(st.load_string(z.oku("xl/styles.xml", 1 << 20).c_str()));
        // Takes the xf entries from cellXfs alone: the format also allows xf entries in
        // cellStyleXfs, and mixing them in would shift every index.
        for (pugi::xml_node x : st.child("styleSheet").child("cellXfs").children("xf")) xf.push_back(x);
    }
    // A cell without an "s" attribute reads as 0, the default style. An index past the end makes
    // at() throw, which fails the test.
    pugi::xml_node stil(pugi::xml_node c) const { return xf.at(c.attribute("s").as_uint()); }
};

TEST(RaporXlsx, KendiOkuyucumuzlaOkunur) {
    test::GeciciKlasor k;
    const fs::path p = k.yol() / "r.xlsx";
    // Puts an older file at the target so the save has to replace it. The unnamed stream is closed
    // at the end of this statement, before the writer opens the path.
    std::ofstream(p) << "eski";
    _rapor_xlsx_yaz(p, ornek(), "DKP-2,00-Oksijen");
    ZipArsiv z(p.string());
    for (const char* u : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                          "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                          "xl/worksheets/sheet3.xml"})
        EXPECT_TRUE(z.var(u)) << u;

    Kitap kitap(p);
    EXPECT_EQ(kitap.adlar, (std::vector<std::string>{"Yerleşimler", "Parçalar", "Fiyat"}));
    Sayfa &yer = kitap.yer, &par = kitap.par, &fiy = kitap.fiy;
    auto stil = [&](pugi::xml_node c) { return kitap.stil(c); };

    // Names are string cells with the very text, never formulas.
    for (const char* ref : {"A2", "A3"}) {
        // Row 1 of this sheet is the heading, so A2 and A3 are the first two parts. An inline
        // string keeps its text in the cell itself, under is/t.
        pugi::xml_node c = par.hucre(ref);
        EXPECT_STREQ(c.attribute("t").value(), "inlineStr") << ref;
        EXPECT_FALSE(c.child("f")) << ref;
    }
    EXPECT_STREQ(par.hucre("A2").child("is").child("t").text().get(), "FLANŞ;2");
    EXPECT_STREQ(par.hucre("A3").child("is").child("t").text().get(), "=1+1");
    // Searching the raw sheet text extends the check from the two cells above to the entire sheet.
    EXPECT_EQ(std::string(z.oku("xl/worksheets/sheet2.xml", 1 << 20)).find("<f>"), std::string::npos);

    // Layout of "Yerleşimler": material line, header in row 3, total row bold on grey, frozen at A4.
    EXPECT_STREQ(yer.hucre("B1").child("is").child("t").text().get(), "DKP-2,00-Oksijen");
    // The cell holds just a style index; stil resolves it to the xf entry that carries fill, font
    // and number format. Fills 0 and 1 are reserved by the format, so 2 is the first one a
    // workbook can define for itself.
    EXPECT_STREQ(stil(yer.hucre("A3")).attribute("fillId").value(), "2");
    EXPECT_STREQ(stil(yer.hucre("A3")).child("alignment").attribute("wrapText").value(), "1");
    // The stored value keeps the decimal point, unlike the CSV's "78,4"; how it is shown is left
    // to the number format. Ids from 164 up are for custom formats.
    EXPECT_STREQ(yer.hucre("E4").child("v").text().get(), "78.4");
    EXPECT_STREQ(stil(yer.hucre("E4")).attribute("numFmtId").value(), "164");
    // Row 5 is the total: heading in row 3, the one layout in row 4. Its cells keep the number
    // format of their column, 165 for metres and the general format 0 for the whole-number pierces
    // in G.
    EXPECT_STREQ(stil(yer.hucre("F5")).attribute("fillId").value(), "3");
    EXPECT_STREQ(stil(yer.hucre("F5")).attribute("fontId").value(), "1");
    EXPECT_STREQ(stil(yer.hucre("F5")).attribute("numFmtId").value(), "165");
    EXPECT_STREQ(stil(yer.hucre("G5")).attribute("numFmtId").value(), "0");
    pugi::xml_node pane = yer.d.child("worksheet").child("sheetViews").child("sheetView").child("pane");
    EXPECT_STREQ(pane.attribute("topLeftCell").value(), "A4");
    EXPECT_STREQ(pane.attribute("state").value(), "frozen");
    // Widths: "Delme" 10, "Kesim/adet (m)" 17, a 60-character name 48.
    auto genislik = [](Sayfa& s, int sutun) {
        // Matches a col entry by its first column only, so a column inside a wider min-max range
        // would not be found and would give 0.
        for (pugi::xml_node c : s.d.child("worksheet").child("cols").children("col"))
            if (c.attribute("min").as_int() == sutun) return c.attribute("width").as_double();
        return 0.0;
    };
    // The 14-character heading gets 17, the 5-character one 10 and not 8, and the 60-character
    // name stops at 48, so the width follows the text only between a lower and an upper limit.
    EXPECT_EQ(genislik(yer, 7), 10.0);
    EXPECT_EQ(genislik(par, 7), 17.0);
    EXPECT_EQ(genislik(par, 1), 48.0);
    EXPECT_EQ(genislik(fiy, 1), 18.0);
    EXPECT_EQ(genislik(fiy, 2), 16.0);
    // The price sheet has no heading row: B1 is already the first amount, 1234.5.
    EXPECT_STREQ(stil(fiy.hucre("B1")).attribute("numFmtId").value(), "167");
    EXPECT_STREQ(stil(fiy.hucre("A2")).attribute("fontId").value(), "1");
    EXPECT_FALSE(fs::exists(k.yol() / "r.xlsx.tmp"));
}

// English chosen: the headings, labels and sheet names the program writes
// are English; names and sizes stay as they are (a part named like a
// heading too), and the number formats still follow their columns.
TEST(RaporDili, BasliklarIngilizce) {
    RaporTablolari t = ornek();
    // Gives the third part the same text as a heading, which must be translated in the heading row
    // and left alone in the name column.
    t.par[2][0] = S("Eksik");
    test::GeciciKlasor k;
    // The chosen language is held outside the writers, so it is set just around the two saves and
    // then reset for the tests that follow. The checks below read finished files and do not depend
    // on it.
    dil::kur("en");
    _rapor_csv_yaz(k.yol() / "r.csv", t, "DKP-2,00-Oksijen");
    _rapor_xlsx_yaz(k.yol() / "r.xlsx", t, "DKP-2,00-Oksijen");
    dil::detail::sifirla();

    std::ifstream f(k.yol() / "r.csv", std::ios::binary);
    const std::string m((std::istreambuf_iterator<char>(f)), {});
    EXPECT_TRUE(m.starts_with("\xEF\xBB\xBFMaterial;DKP-2,00-Oksijen\r\n\r\n"
                              "Layout;Plate (mm);Plate count;Part count;Utilisation %;Cut (m);Pierce;Time (min)\r\n"))
        << m;
    EXPECT_NE(m.find("\r\nTOTAL;;2;28;"), std::string::npos);
    EXPECT_NE(m.find("\r\nPart;Size (mm);Qty asked;Placed;Missing;Area (cm²);Cut/pc (m);Pierces/pc\r\n"),
              std::string::npos);
    // The part keeps its name although the heading with the same text came out as "Missing" above.
    EXPECT_NE(m.find("\r\nEksik;1.0x1.0;"), std::string::npos);
    // Only the label's word changes; the currency in brackets, the unit and the decimal comma
    // stay.
    EXPECT_TRUE(m.ends_with("\r\nMaterial (TL);1234,5;kg;31,4\r\nLabour (EUR);99,0\r\n")) << m;

    Kitap kitap(k.yol() / "r.xlsx");
    EXPECT_EQ(kitap.adlar, (std::vector<std::string>{"Layouts", "Parts", "Price"}));
    Sayfa &yer = kitap.yer, &par = kitap.par;
    auto bicim = [&](pugi::xml_node c) { return std::string(kitap.stil(c).attribute("numFmtId").value()); };
    EXPECT_STREQ(yer.hucre("A1").child("is").child("t").text().get(), "Material");
    EXPECT_STREQ(yer.hucre("E3").child("is").child("t").text().get(), "Utilisation %");
    EXPECT_STREQ(yer.hucre("A5").child("is").child("t").text().get(), "TOTAL");
    // Same ids as in the Turkish workbook: the choice of format must not hang on the heading's
    // wording, or it would be lost in translation.
    EXPECT_EQ(bicim(yer.hucre("E4")), "164");
    EXPECT_EQ(bicim(yer.hucre("F5")), "165");
    EXPECT_STREQ(par.hucre("G1").child("is").child("t").text().get(), "Cut/pc (m)");
    EXPECT_EQ(bicim(par.hucre("G2")), "166");
    // The third part is in row 4, below the heading and two other parts.
    EXPECT_STREQ(par.hucre("A4").child("is").child("t").text().get(), "Eksik");
}

TEST(RaporXlsx, KaydedilemezseEskiDosyaKalir) {
    test::GeciciKlasor k;
    // The folder "yok" does not exist. The save must throw, without creating the folder or leaving
    // a temporary file behind.
    EXPECT_THROW(_rapor_xlsx_yaz(k.yol() / "yok" / "r.xlsx", ornek(), "x"), DosyaHatasi);
    EXPECT_TRUE(fs::is_empty(k.yol()));
}

TEST(ParcaListesi, SiraVeAdetler) {
    Is is_;
    // The odd sizes test the rounding in the size text: 200.4 by 99.6 becomes "200 × 100".
    auto a = geometriden_parca("A", "", {{0, 0}, {200.4, 0}, {200.4, 99.6}, {0, 99.6}}, {});
    auto b = geometriden_parca("B", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
    is_.parca_ekle({b, a});  // B is part type 0, A part type 1
    // Two copies of A on a sheet repeated three times give 6. The second sheet has a repeat count
    // of 0, which counts as one, and adds one A and one B: 7 and 1 in total.
    Levha uc(0, 1000, 1000, {{1, 0, false, 0, 0}, {1, 0, false, 300, 0}});
    uc.adet = 3;
    Levha tek(0, 1000, 1000, {{1, 0, false, 0, 0}, {0, 0, false, 300, 0}});
    tek.adet = 0;
    is_.levhalar = {uc, tek};
    const std::vector<ParcaListesiSatiri> r = _parca_listesi(is_);
    ASSERT_EQ(r.size(), 2u);
    // A leads although it is part type 1, so the rows do not follow the type numbers.
    EXPECT_EQ(r[0].ad, "A");
    EXPECT_EQ(r[0].adet, 7);
    EXPECT_EQ(r[0].olcu, "200 × 100");
    // Cut length is per piece, in metres, and is not multiplied by the 7 copies.
    EXPECT_DOUBLE_EQ(r[0].kesim_m, a->kesim_uzunlugu_mm / 1000.0);
    EXPECT_EQ(r[1].ad, "B");
    EXPECT_EQ(r[1].adet, 1);
    EXPECT_EQ(r[1].delme, 1);
    // A sheet without placed parts gives an empty list, although both part types are still in the
    // job.
    is_.levhalar = {Levha(0, 10, 10)};
    EXPECT_TRUE(_parca_listesi(is_).empty());
}

}  // namespace
}  // namespace velmorak
