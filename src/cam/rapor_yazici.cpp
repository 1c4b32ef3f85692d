// Job report files and the quote's part list (see rapor_yazici.h).
#include "cam/rapor_yazici.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "cam/kesim_plani.h"
#include "cam/makine_ciktisi.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

// The shortest text of a real that reads back the same, at least one decimal.
std::string gercek_metni(double v) {
    // NaN and infinity have no number form in a CSV field or a sheet cell, so they stop the
    // report.
    if (!std::isfinite(v)) throw DegerHatasi("Rapora sonlu olmayan bir sayı yazılamaz.");
    return kisa_sayi(v);
}

// Plain text of a cell with a dot as decimal mark. It feeds the numeric cells and the width
// estimate of the XLSX; CSV has its own conversion because it needs a decimal comma.
std::string hucre_metni(const RaporHucresi& h) {
    if (const auto* s = std::get_if<std::string>(&h)) return *s;
    if (const auto* n = std::get_if<long long>(&h)) return std::to_string(*n);
    return gercek_metni(std::get<double>(h));
}

// A row of headings, labels and units in the language shown: its texts
// through t(), its numbers as they are. Only rows the program writes itself
// go through it, never rows of part names or sizes.
RaporSatiri baslik_satiri(const RaporSatiri& s) {
    // Works on a copy, so the caller's Turkish headings survive for the format lookup in tablo.
    RaporSatiri r = s;
    for (RaporHucresi& h : r)
        if (auto* m = std::get_if<std::string>(&h)) *m = t(*m);
    return r;
}

// Code points of UTF-8 text.
std::size_t karakter_sayisi(std::string_view s) {
    std::size_t n = 0;
    // Counts the bytes that are not continuation bytes (10xxxxxx): "Süre" has 5 bytes and gives 4.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

// A sheet with a count of zero or less still counts as cut once.
long long levha_carpani(const Levha& l) { return l.adet > 0 ? l.adet : 1; }

// ---------------------------------------------------------------- CSV

std::string csv_hucresi(const RaporHucresi& h) {
    std::string m;
    if (const auto* s = std::get_if<std::string>(&h)) {
        m = *s;
        // A name a customer typed must not run as a formula when opened.
        if (!m.empty() && (m[0] == '=' || m[0] == '+' || m[0] == '-' || m[0] == '@')) m.insert(0, 1, '\'');
    } else if (const auto* n = std::get_if<long long>(&h)) {
        m = std::to_string(*n);
    } else {
        m = gercek_metni(std::get<double>(h));
        // Fields are separated by semicolons, so the decimal mark can be a comma: 12.5 is written
        // 12,5. Numbers skip the apostrophe guard above, so -3 stays a number.
        std::replace(m.begin(), m.end(), '.', ',');
    }
    // Quotes are added just where a separator, a quote or a line break would split the field. A
    // comma is not among them, so decimals stay bare.
    if (m.find_first_of(";\"\r\n") == std::string::npos) return m;
    std::string q = "\"";
    for (char c : m) {
        // A quote inside a quoted field is doubled: 3"; A is written as "3""; A".
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

std::string rapor_csv_metni(const RaporTablolari& t, std::string_view malzeme_etiketi) {
    // The byte order mark lets spreadsheet programs recognise the text as UTF-8.
    std::string r = "\xEF\xBB\xBF";
    // Joins the cells of one row with semicolons, putting none before the first or after the last,
    // and closes it with CRLF.
    auto satir = [&](const RaporSatiri& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i) r += ';';
            r += csv_hucresi(s[i]);
        }
        r += "\r\n";
    };
    // The parameter t hides the translation function of the same name, hence the qualified call.
    satir({velmorak::t("Malzeme"), std::string(malzeme_etiketi)});
    r += "\r\n";
    satir(baslik_satiri(t.yer_bas));
    // Body rows go out untranslated, since a part name could happen to match a translatable text.
    // Headings and totals around them pass through baslik_satiri.
    for (const RaporSatiri& s : t.yer) satir(s);
    satir(baslik_satiri(t.yer_top));
    r += "\r\n";
    satir(baslik_satiri(t.par_bas));
    for (const RaporSatiri& s : t.par) satir(s);
    r += "\r\n";
    // Price rows are labels and amounts written by the program, so each one is translated.
    for (const RaporSatiri& s : t.fiy) satir(baslik_satiri(s));
    return r;
}

void _rapor_csv_yaz(const std::filesystem::path& yol, const RaporTablolari& t, std::string_view malzeme_etiketi) {
    // The whole text exists before writing begins, so an exception over a bad number leaves the
    // target file as it was.
    atomik_yaz(yol, rapor_csv_metni(t, malzeme_etiketi));
}

// ---------------------------------------------------------------- XLSX

std::string sutun_harfi(int sutun) {
    std::string r;
    while (sutun > 0) {
        // Column letters have no zero digit, so 1 is subtracted before each division. For 28: 27 %
        // 26 = 1 gives B, then 27 / 26 = 1 gives A in front, hence "AB"; 26 gives "Z". Zero or
        // less returns an empty text.
        const int k = (sutun - 1) % 26;
        r.insert(r.begin(), static_cast<char>('A' + k));
        sutun = (sutun - 1) / 26;
    }
    return r;
}

namespace {

// Readers identify elements by these exact namespace texts. This one is the default for sheets,
// workbook and styles; the next is bound to the prefix r, which the r:id attributes need.
constexpr const char* ANA_AD = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* R_AD = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The look of a cell, compared by value. Its position in the shared style list is the number a
// cell refers to, and dolgu and bicim must match the fills and formats that stiller_xml writes.
struct Stil {
    bool kalin = false;
    int dolgu = 0;  // 0 none, 2 header blue, 3 total grey (fill ids)
    bool cizgi = false;
    bool ortali = false;
    int bicim = 0;  // number format id, 0 general
    bool operator==(const Stil&) const = default;
};

// Number formats by untranslated column heading. The ids must be among those declared in
// stiller_xml; custom ids start at 164 because lower ones are reserved for built-in formats. A
// heading missing here gets the general format.
const std::map<std::string, int, std::less<>>& BICIMLER() {
    static const std::map<std::string, int, std::less<>> b = {
        {"Kullanım %", 164}, {"Kesim (m)", 165}, {"Süre (dk)", 164}, {"Alan (cm²)", 164}, {"Kesim/adet (m)", 166}};
    return b;
}
constexpr int PARA_BICIMI = 167;

std::string belge_metni(const pugi::xml_document& d) {
    struct Yazici : pugi::xml_writer {
        // Gathers the chunks pugixml hands over, so the document ends up in memory instead of a
        // file.
        std::string s;
        void write(const void* v, size_t n) override { s.append(static_cast<const char*>(v), n); }
    } y;
    // Raw output adds no indentation between elements.
    d.save(y, "", pugi::format_raw, pugi::encoding_utf8);
    return y.s;
}

pugi::xml_node kok(pugi::xml_document& d, const char* ad, const char* ns = ANA_AD) {
    // The declaration has to come before the root element. The returned node is a handle into d,
    // so d must outlive it.
    pugi::xml_node bildirim = d.append_child(pugi::node_declaration);
    bildirim.append_attribute("version") = "1.0";
    bildirim.append_attribute("encoding") = "UTF-8";
    bildirim.append_attribute("standalone") = "yes";
    pugi::xml_node k = d.append_child(ad);
    k.append_attribute("xmlns") = ns;
    return k;
}

// One worksheet in memory. Cells are gathered by row and column and turned into XML at the end,
// while their styles go at once into a list shared by all sheets. That list must outlive the
// sheet, and it has to be complete before the style sheet is written.
class Sayfa {
public:
    Sayfa(std::vector<Stil>& stiller) : stiller_(stiller) {}

    // Rows and columns count from 1. Writing to the same place again replaces both value and
    // style.
    void yaz(int satir, int sutun, const RaporHucresi& h, Stil s = {}) {
        hucreler_[satir][sutun] = {h, stil_no(s)};
    }
    void stil(int satir, int sutun, Stil s) { hucreler_[satir][sutun].second = stil_no(s); }
    void genislik(int sutun, double en) { genislikler_[sutun] = en; }
    // Number of rows from the top that stay in view; 0 leaves the sheet without a frozen pane.
    void dondur(int satir) { donuk_ = satir; }
    bool secili = false;

    std::string xml() const {
        pugi::xml_document d;
        pugi::xml_node ws = kok(d, "worksheet");
        ws.append_attribute("xmlns:r") = R_AD;
        // The format fixes the order of these children: views, default row height, columns, then
        // data.
        pugi::xml_node gor = ws.append_child("sheetViews").append_child("sheetView");
        if (secili) gor.append_attribute("tabSelected") = "1";
        gor.append_attribute("workbookViewId") = "0";
        if (donuk_ > 0) {
            pugi::xml_node p = gor.append_child("pane");
            p.append_attribute("ySplit") = donuk_;
            // The first scrolling row lies just below the frozen ones: with 3 frozen rows it is
            // A4.
            p.append_attribute("topLeftCell") = ("A" + std::to_string(donuk_ + 1)).c_str();
            p.append_attribute("activePane") = "bottomLeft";
            p.append_attribute("state") = "frozen";
        }
        ws.append_child("sheetFormatPr").append_attribute("defaultRowHeight") = "15";
        // A cols element must hold at least one col, so it is left out when no width was set.
        if (!genislikler_.empty()) {
            pugi::xml_node cols = ws.append_child("cols");
            for (const auto& [c, w] : genislikler_) {
                pugi::xml_node col = cols.append_child("col");
                // Each width gets an element of its own, a range from the column to itself.
                col.append_attribute("min") = c;
                col.append_attribute("max") = c;
                col.append_attribute("width") = w;
                col.append_attribute("customWidth") = "1";
            }
        }
        pugi::xml_node veri = ws.append_child("sheetData");
        // The ordered maps yield rows and columns in ascending order, as the format expects,
        // whatever order the cells were written in.
        for (const auto& [r, satir] : hucreler_) {
            pugi::xml_node row = veri.append_child("row");
            row.append_attribute("r") = r;
            for (const auto& [c, hs] : satir) {
                const auto& [h, s] = hs;
                pugi::xml_node cell = row.append_child("c");
                cell.append_attribute("r") = (sutun_harfi(c) + std::to_string(r)).c_str();
                // Style 0 is what a cell has by default, so the attribute is omitted for it.
                if (s) cell.append_attribute("s") = s;
                if (const auto* m = std::get_if<std::string>(&h)) {
                    // Always a string cell: a name like "=1+1" stays text.
                    cell.append_attribute("t") = "inlineStr";
                    pugi::xml_node t = cell.append_child("is").append_child("t");
                    // Without this, readers may drop spaces at the start or end of the text.
                    t.append_attribute("xml:space") = "preserve";
                    t.text() = xml_metni_temizle(*m).c_str();
                } else {
                    // A cell without a type attribute is numeric. Its value needs a dot as decimal
                    // mark; how it looks comes from the style's format.
                    cell.append_child("v").text() = hucre_metni(h).c_str();
                }
            }
        }
        return belge_metni(d);
    }

private:
    int stil_no(Stil s) {
        // Equal styles share one entry, so the list grows with the number of different looks, not
        // of cells. Entries are not reordered afterwards, which keeps numbers already given out
        // valid.
        const auto it = std::find(stiller_.begin(), stiller_.end(), s);
        if (it != stiller_.end()) return static_cast<int>(it - stiller_.begin());
        stiller_.push_back(s);
        return static_cast<int>(stiller_.size() - 1);
    }
    std::vector<Stil>& stiller_;
    // Row, then column, then the value with its style number.
    std::map<int, std::map<int, std::pair<RaporHucresi, int>>> hucreler_;
    std::map<int, double> genislikler_;
    int donuk_ = 0;
};

bool sayi_mi(const RaporHucresi& h) { return !std::holds_alternative<std::string>(h); }

// Writes a heading row at satir0, the body below it and, if toplam is neither null nor empty, a
// total row at the end. Also sets column widths and freezes the heading.
void tablo(Sayfa& ws, const RaporSatiri& bas, const std::vector<RaporSatiri>& satirlar, const RaporSatiri* toplam,
           int satir0) {
    const Stil bas_stil{true, 2, true, true, 0};
    // The formats go by the Turkish heading; the sheet shows its translation.
    std::vector<std::string> basliklar;
    const RaporSatiri gosterilen = baslik_satiri(bas);
    for (std::size_t c = 0; c < bas.size(); ++c) {
        // Keeps the original heading for the BICIMLER lookup, while the cell below gets the
        // translated one.
        basliklar.push_back(hucre_metni(bas[c]));
        ws.yaz(satir0, static_cast<int>(c + 1), gosterilen[c], bas_stil);
    }
    std::vector<const RaporSatiri*> govde;
    for (const RaporSatiri& s : satirlar) govde.push_back(&s);
    const bool toplamli = toplam && !toplam->empty();
    // Needs a named variable that lives to the end of the method, since govde keeps a pointer to
    // it.
    const RaporSatiri toplam_satiri_ = toplamli ? baslik_satiri(*toplam) : RaporSatiri{};
    if (toplamli) govde.push_back(&toplam_satiri_);
    for (std::size_t i = 0; i < govde.size(); ++i) {
        const int r = satir0 + 1 + static_cast<int>(i);
        // The total was appended after all body rows, so its index equals their number.
        const bool toplam_satiri = toplamli && i == satirlar.size();
        for (std::size_t c = 0; c < govde[i]->size(); ++c) {
            const RaporHucresi& h = (*govde[i])[c];
            Stil s;
            // Text cells, such as the label of the total row, get no number format. The bound
            // guards rows longer than the heading.
            if (c < basliklar.size() && sayi_mi(h))
                if (const auto it = BICIMLER().find(basliklar[c]); it != BICIMLER().end()) s.bicim = it->second;
            if (toplam_satiri) {
                s.kalin = true;
                s.dolgu = 3;
            }
            ws.yaz(r, static_cast<int>(c + 1), h, s);
        }
    }
    for (std::size_t c = 0; c < basliklar.size(); ++c) {
        std::size_t en = karakter_sayisi(hucre_metni(gosterilen[c]));
        for (const RaporSatiri* s : govde)
            if (c < s->size()) en = std::max(en, karakter_sayisi(hucre_metni((*s)[c])));
        // Longest text plus 3 for padding, held between 10 and 48: 4 characters give 10, 20 give
        // 23 and 60 give 48. Numbers are measured unformatted, so a long fraction may widen its
        // column more than its display needs.
        ws.genislik(static_cast<int>(c + 1), static_cast<double>(std::min<std::size_t>(48, std::max<std::size_t>(10, en + 3))));
    }
    // Everything down to the heading stays in view, including any rows above the table.
    ws.dondur(satir0);
}

// Writes the style sheet from the finished list. Cell formats point to fonts, fills and borders by
// position, so the order of the loops below is part of the contract with Stil.
std::string stiller_xml(const std::vector<Stil>& stiller) {
    pugi::xml_document d;
    pugi::xml_node ss = kok(d, "styleSheet");
    pugi::xml_node nf = ss.append_child("numFmts");
    const std::pair<int, const char*> bicimler[] = {{164, "0.0"}, {165, "0.00"}, {166, "0.000"}, {PARA_BICIMI, "#,##0.00"}};
    // The counts in this method are written by hand and have to follow the number of entries.
    nf.append_attribute("count") = 4;
    for (const auto& [id, kod] : bicimler) {
        pugi::xml_node n = nf.append_child("numFmt");
        n.append_attribute("numFmtId") = id;
        n.append_attribute("formatCode") = kod;
    }
    pugi::xml_node fonts = ss.append_child("fonts");
    fonts.append_attribute("count") = 2;
    // Plain first, bold second, matching font ids 0 and 1 used further down.
    for (bool kalin : {false, true}) {
        pugi::xml_node f = fonts.append_child("font");
        if (kalin) f.append_child("b");
        f.append_child("sz").append_attribute("val") = 11;
        f.append_child("name").append_attribute("val") = "Calibri";
    }
    pugi::xml_node fills = ss.append_child("fills");
    fills.append_attribute("count") = 4;
    // The format reserves the first two fills for "none" and "gray125", which is why the program's
    // own colours begin at id 2.
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";
    // Fill 2 for headings, then fill 3 for totals.
    for (const char* renk : {"FFDCE8FB", "FFF1F3F6"}) {
        pugi::xml_node p = fills.append_child("fill").append_child("patternFill");
        p.append_attribute("patternType") = "solid";
        p.append_child("fgColor").append_attribute("rgb") = renk;
        p.append_child("bgColor").append_attribute("indexed") = 64;
    }
    pugi::xml_node borders = ss.append_child("borders");
    borders.append_attribute("count") = 2;
    // Border 0 is empty and border 1 has a thin bottom line. The sides must appear in the fixed
    // order left, right, top, bottom, diagonal, even when empty.
    for (bool alt : {false, true}) {
        pugi::xml_node b = borders.append_child("border");
        b.append_child("left");
        b.append_child("right");
        b.append_child("top");
        pugi::xml_node bottom = b.append_child("bottom");
        if (alt) {
            bottom.append_attribute("style") = "thin";
            bottom.append_child("color").append_attribute("rgb") = "FF9AA2AD";
        }
        b.append_child("diagonal");
    }
    pugi::xml_node csx = ss.append_child("cellStyleXfs");
    csx.append_attribute("count") = 1;
    // The single base format that the xfId of 0 in each cell format refers to.
    pugi::xml_node x0 = csx.append_child("xf");
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) x0.append_attribute(a) = 0;
    pugi::xml_node cx = ss.append_child("cellXfs");
    cx.append_attribute("count") = static_cast<unsigned>(stiller.size());
    // One xf per style in list order, so its position equals the number stil_no returned. Sorting
    // or filtering here would give cells the wrong look.
    for (const Stil& s : stiller) {
        pugi::xml_node x = cx.append_child("xf");
        x.append_attribute("numFmtId") = s.bicim;
        x.append_attribute("fontId") = s.kalin ? 1 : 0;
        x.append_attribute("fillId") = s.dolgu;
        x.append_attribute("borderId") = s.cizgi ? 1 : 0;
        x.append_attribute("xfId") = 0;
        // The apply attributes mark which parts of the format are meant to override the base
        // style.
        if (s.bicim) x.append_attribute("applyNumberFormat") = 1;
        if (s.kalin) x.append_attribute("applyFont") = 1;
        if (s.dolgu) x.append_attribute("applyFill") = 1;
        if (s.cizgi) x.append_attribute("applyBorder") = 1;
        if (s.ortali) {
            x.append_attribute("applyAlignment") = 1;
            pugi::xml_node a = x.append_child("alignment");
            a.append_attribute("horizontal") = "center";
            a.append_attribute("vertical") = "center";
            a.append_attribute("wrapText") = 1;
        }
    }
    // The named style "Normal" ties the base format to the built-in default.
    pugi::xml_node cs = ss.append_child("cellStyles");
    cs.append_attribute("count") = 1;
    pugi::xml_node c = cs.append_child("cellStyle");
    c.append_attribute("name") = "Normal";
    c.append_attribute("xfId") = 0;
    c.append_attribute("builtinId") = 0;
    return belge_metni(d);
}

}  // namespace

std::string rapor_xlsx_baytlari(const RaporTablolari& t, std::string_view malzeme_etiketi) {
    // The plain style must be first: cells without a style attribute use entry 0, and Sayfa::xml
    // omits the attribute for that number.
    std::vector<Stil> stiller{Stil{}};
    // All three sheets share the list, so a style number means the same in each of them.
    Sayfa yer(stiller), par(stiller), fiy(stiller);
    yer.secili = true;
    yer.yaz(1, 1, velmorak::t("Malzeme"), Stil{true});
    yer.yaz(1, 2, std::string(malzeme_etiketi));
    // Row 1 holds the material and row 2 stays empty, so this table starts at row 3.
    tablo(yer, t.yer_bas, t.yer, &t.yer_top, 3);
    tablo(par, t.par_bas, t.par, nullptr, 1);
    for (std::size_t r = 0; r < t.fiy.size(); ++r) {
        const RaporSatiri satir = baslik_satiri(t.fiy[r]);
        for (std::size_t c = 0; c < satir.size(); ++c) {
            const RaporHucresi& h = satir[c];
            Stil s;
            // Labels in the first column are bold. Further on, reals get the money format while
            // whole numbers keep the general one.
            if (c == 0) s.kalin = true;
            else if (std::holds_alternative<double>(h)) s.bicim = PARA_BICIMI;
            fiy.yaz(static_cast<int>(r + 1), static_cast<int>(c + 1), h, s);
        }
    }
    fiy.genislik(1, 18);
    fiy.genislik(2, 16);

    // Same order as sayfalar below; the loop pairs the two by index.
    const char* adlar[] = {"Yerleşimler", "Parçalar", "Fiyat"};
    pugi::xml_document wb;
    pugi::xml_node w = kok(wb, "workbook");
    w.append_attribute("xmlns:r") = R_AD;
    w.append_child("bookViews").append_child("workbookView").append_attribute("activeTab") = 0;
    pugi::xml_node sheets = w.append_child("sheets");
    pugi::xml_document rels;
    pugi::xml_node rk = kok(rels, "Relationships", "http://schemas.openxmlformats.org/package/2006/relationships");
    pugi::xml_document tipler;
    pugi::xml_node tk = kok(tipler, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
    // Declares a content type for every part with a given extension. The more specific entries
    // made by tip take precedence for the parts they name.
    auto varsayilan = [&](const char* uzanti, const char* tip) {
        pugi::xml_node d = tk.append_child("Default");
        d.append_attribute("Extension") = uzanti;
        d.append_attribute("ContentType") = tip;
    };
    varsayilan("rels", "application/vnd.openxmlformats-package.relationships+xml");
    varsayilan("xml", "application/xml");
    auto tip = [&](const std::string& parca, const char* t_) {
        pugi::xml_node o = tk.append_child("Override");
        o.append_attribute("PartName") = parca.c_str();
        o.append_attribute("ContentType") = t_;
    };
    // Targets are relative to the folder of the workbook, so "styles.xml" means xl/styles.xml.
    auto iliski = [&](const std::string& id, const char* t_, const std::string& hedef) {
        pugi::xml_node r = rk.append_child("Relationship");
        r.append_attribute("Id") = id.c_str();
        r.append_attribute("Type") = t_;
        r.append_attribute("Target") = hedef.c_str();
    };
    tip("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    std::vector<ArsivUyesi> uyeler;
    const Sayfa* sayfalar[] = {&yer, &par, &fiy};
    std::vector<std::string> sayfa_xml;
    // A sheet is known by one number in four places: the workbook's r:id, the relationship, the
    // content type and the member name. Sheet 2 uses rId2 and sheet2.xml throughout; if one
    // differs, the program opening the file cannot find the sheet.
    for (int i = 0; i < 3; ++i) {
        const std::string no = std::to_string(i + 1);
        pugi::xml_node s = sheets.append_child("sheet");
        // The translated name is a temporary, which is fine because pugixml copies attribute
        // values.
        s.append_attribute("name") = velmorak::t(adlar[i]).c_str();
        s.append_attribute("sheetId") = i + 1;
        s.append_attribute("r:id") = ("rId" + no).c_str();
        iliski("rId" + no, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet",
               "worksheets/sheet" + no + ".xml");
        tip("/xl/worksheets/sheet" + no + ".xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        sayfa_xml.push_back(sayfalar[i]->xml());
    }
    // Takes the number after the three sheets; a fourth sheet would need rId4 itself.
    iliski("rId4", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles", "styles.xml");
    tip("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");

    pugi::xml_document kok_rels;
    // The package's entry point: a reader starts here to find the workbook.
    pugi::xml_node kr = kok(kok_rels, "Relationships", "http://schemas.openxmlformats.org/package/2006/relationships");
    pugi::xml_node r1 = kr.append_child("Relationship");
    r1.append_attribute("Id") = "rId1";
    r1.append_attribute("Type") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
    r1.append_attribute("Target") = "xl/workbook.xml";

    uyeler.push_back({"[Content_Types].xml", belge_metni(tipler)});
    uyeler.push_back({"_rels/.rels", belge_metni(kok_rels)});
    uyeler.push_back({"xl/workbook.xml", belge_metni(wb)});
    uyeler.push_back({"xl/_rels/workbook.xml.rels", belge_metni(rels)});
    for (int i = 0; i < 3; ++i) uyeler.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sayfa_xml[i]});
    // The style list is complete by now, because styles were registered while the cells were being
    // written.
    uyeler.push_back({"xl/styles.xml", stiller_xml(stiller)});
    return bellek_arsivi(uyeler, true);
}

void _rapor_xlsx_yaz(const std::filesystem::path& yol, const RaporTablolari& t, std::string_view malzeme_etiketi) {
    atomik_yaz(yol, rapor_xlsx_baytlari(t, malzeme_etiketi));
}

// ---------------------------------------------------------------- part list

void parca_delmeleri(const Is& is_, const Levha& l, const KesimPlani& plan, long long carpan,
                     std::vector<long long>& tur_delme) {
    // Counts add up over several calls, one per sheet. The vector is grown but not cleared, so
    // earlier sums survive.
    if (tur_delme.size() < is_.parcalar.size()) tur_delme.resize(is_.parcalar.size(), 0);
    for (const KonturAdimi& a : plan.adimlar) {
        // Marking steps do not count as pierces, and a step without a valid part on this sheet
        // cannot be assigned to a type.
        if (a.isaretleme || a.parca_idx < 0 || static_cast<std::size_t>(a.parca_idx) >= l.parcalar.size()) continue;
        const int tur = l.parcalar[static_cast<std::size_t>(a.parca_idx)].tur;
        // One step is one pierce on each copy of the sheet, so a layout cut 5 times adds 5. For a
        // correct average carpan has to be the multiplier that _parca_listesi uses for the same
        // sheet.
        if (tur >= 0 && static_cast<std::size_t>(tur) < tur_delme.size()) tur_delme[static_cast<std::size_t>(tur)] += carpan;
    }
}

double adet_basina(long long delme, long long adet) {
    // Without pieces there is nothing to divide by, so the result is 0.
    if (adet <= 0) return 0.0;
    // An even split stays exact, 12 over 4 giving 3; otherwise 10 over 3 becomes 3.33.
    if (delme % adet == 0) return static_cast<double>(delme / adet);
    return yuvarla_ondalik(static_cast<double>(delme) / static_cast<double>(adet), 2);
}

std::vector<ParcaListesiSatiri> _parca_listesi(const Is& is_, const std::vector<long long>* tur_delme) {
    // A list instead of a map keeps the types in the order they first appear on the sheets, which
    // is the order of the rows returned.
    std::vector<std::pair<int, long long>> sayac;
    for (const Levha& l : is_.levhalar) {
        const long long n = levha_carpani(l);
        for (const Yerlesim& y : l.parcalar) {
            auto it = std::find_if(sayac.begin(), sayac.end(), [&](const auto& e) { return e.first == y.tur; });
            // The first placement of a type opens its entry with the sheet's multiplier and later
            // ones add to it: 2 pieces on a sheet cut 3 times give 6.
            if (it == sayac.end()) sayac.emplace_back(y.tur, n);
            else it->second += n;
        }
    }
    std::vector<ParcaListesiSatiri> r;
    for (const auto& [tur, adet] : sayac) {
        // The negative test comes first, as the cast would turn -1 into a huge index. An empty
        // slot in parcalar is refused like an unknown type.
        if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !is_.parcalar[static_cast<std::size_t>(tur)])
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(tur));
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(tur)];
        char olcu[96];
        // Rounds to whole numbers, so 120.4 by 80.6 reads "120 × 81". The escaped bytes are the
        // UTF-8 multiplication sign, and snprintf cuts the text at the buffer size.
        std::snprintf(olcu, sizeof olcu, "%.0f \xC3\x97 %.0f", p.genislik, p.yukseklik);
        // Pierce counts from the cutting plan are used when there is one per part type; otherwise
        // the part's own delme_sayisi is shown.
        const bool plandan = tur_delme && tur_delme->size() == is_.parcalar.size();
        // Cutting length is per piece, converted from mm to m, while adet is the total over all
        // sheets.
        r.push_back({p.ad, olcu, adet, p.kesim_uzunlugu_mm / 1000.0,
                     plandan ? adet_basina((*tur_delme)[static_cast<std::size_t>(tur)], adet)
                             : static_cast<double>(p.delme_sayisi)});
    }
    return r;
}

}  // namespace velmorak
