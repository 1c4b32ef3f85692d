// Writing DXF: new documents with their standard tables, entity factories,
// and the text of a document as R2010 (AC1024) or R12 (AC1009).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/files.h"
#include "dxf/dxf.h"
#include "dxf/ic.h"
#include "dxf/kodlama.h"

namespace velmorak::dxf {

namespace {

// Turns a document into DXF text and supplies the factories that make new documents and entities
// to feed it. The writer appends group code and value pairs to one string: tables, blocks,
// entities and objects first, and the header last, because the header needs the next free handle.
// The release chosen at construction steers each step: R12 output has no handles, owners, subclass
// markers, classes or objects. Entities are checked before anything is written, and errors leave
// as exceptions, so a caller gets either the complete text or none.
const std::set<std::string> YAZILABILIR = {"LINE", "POINT", "CIRCLE", "ARC", "ELLIPSE", "LWPOLYLINE", "POLYLINE",
                                           "SPLINE", "TEXT", "MTEXT", "ATTDEF", "SOLID", "TRACE", "3DFACE"};
// LWPOLYLINE is allowed here although R12 has no such entity, because it is written as a POLYLINE
// with VERTEX records. ELLIPSE, SPLINE, MTEXT and ATTDEF are refused for R12 and not approximated.
const std::set<std::string> R12_YAZILABILIR = {"LINE", "POINT", "CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE",
                                               "TEXT", "SOLID", "TRACE", "3DFACE"};

// Gives the shortest text that reads back as the same double, independent of the locale, so the
// decimal mark is a point. A value without a point or exponent gets ".0": 3 becomes "3.0", while
// 1e20 stays "1e+20". NaN and infinity throw, which aborts the whole write.
std::string sayi(double d) {
    if (!std::isfinite(d)) throw DegerHatasi("DXF'e sonlu olmayan sayı yazılamaz.");
    if (d == 0) d = 0;  // no "-0"
    char t[40];
    auto r = std::to_chars(t, t + sizeof t, d);
    std::string s(t, r.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// Compares without regard to case for ASCII letters only; other bytes must be identical. Line type
// names are matched this way, so "ByLayer" equals "BYLAYER".
bool buyuk_esit(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// One object writes one document. The output string, the handle counter and the layer list are
// shared by all methods, and calis leaves them used, so a second run needs a new object. The
// document is held by reference and must outlive the writer.
class Yazici {
public:
    Yazici(const Belge& b, Surum s) : b_(b), r12_(s == Surum::R12) {}

    std::string calis() {
        // The check covers the entire model before any output, so an unsupported entity stops the
        // write early. A permitted type is still refused when it carries an extra transform or is
        // a surface, since varlik writes neither.
        for (const Varlik& v : b_.model) {
            const auto& izin = r12_ ? R12_YAZILABILIR : YAZILABILIR;
            if (!izin.count(v.tur) || v.ek_donusum || v.yuzey_mi())
                throw DonusturulemezHatasi(v.tur + " bu DXF sürümüne yazılamıyor.");
        }
        // Layers the entities use but the table lacks are added, so that
        // every reader finds them.
        katmanlar_ = b_.katmanlar;
        // Layer "0" goes to the front when absent, because entities without a layer name are
        // written on it.
        if (!b_.katman("0")) katmanlar_.insert(katmanlar_.begin(), {"0", 7, "Continuous", 0});
        std::set<std::string> bilinen;
        auto buyuk = [](std::string s) {
            for (char& c : s)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            return s;
        };
        for (const Katman& k : katmanlar_) bilinen.insert(buyuk(k.ad));
        for (const Varlik& v : b_.model) {
            std::string k = v.katman.value_or("0");
            if (k.empty()) k = "0";
            // The set holds upper-cased names, so a layer is added once whatever its spelling.
            // With "Duvar" in the table, an entity on "DUVAR" adds nothing, while one on "Kapi"
            // adds a layer with colour 7. This must finish before tablolar, which writes the
            // number of layers ahead of the records.
            if (bilinen.insert(buyuk(k)).second) katmanlar_.push_back({k, 7, "Continuous", 0});
        }
        // Only a size estimate to save reallocations; longer output still grows the string.
        o_.reserve(4096 + b_.model.size() * 200);
        if (!r12_) bolum_ac("CLASSES"), bolum_kapa();
        tablolar();
        bloklar();
        bolum_ac("ENTITIES");
        for (const Varlik& v : b_.model) varlik(v);
        bolum_kapa();
        if (!r12_) nesneler();
        g(0, "EOF");
        // The body is set aside so that the header can be built in the same buffer and put in
        // front. The clear is needed because a moved-from string has no guaranteed content.
        std::string govde = std::move(o_);
        o_.clear();
        baslik();
        return o_ + govde;
    }

private:
    const Belge& b_;
    bool r12_;
    std::string o_;
    // Handles from here on are handed out in call order: "30", "31" and so on. A new fixed handle
    // has to stay below this value and differ from the others, or two objects would share one.
    unsigned long long tut_ = 0x30;  // below are the fixed handles of the standard objects
    // The owners of all model space and paper space content. The block records, the BLOCK
    // entities, the drawn entities and the layouts must all refer to these same values.
    std::string msp_kayit_ = "1F", psp_kayit_ = "23";
    std::vector<Katman> katmanlar_;

    // Fixed handles of the standard objects.
    static constexpr const char* H_VPORT_T = "8";
    static constexpr const char* H_LTYPE_T = "5";
    static constexpr const char* H_LAYER_T = "2";
    static constexpr const char* H_STYLE_T = "3";
    static constexpr const char* H_VIEW_T = "6";
    static constexpr const char* H_UCS_T = "7";
    static constexpr const char* H_APPID_T = "9";
    static constexpr const char* H_DIMSTYLE_T = "A";
    static constexpr const char* H_BR_T = "1";
    static constexpr const char* H_KOK = "C";
    static constexpr const char* H_GRUP = "D";
    static constexpr const char* H_DUZEN_S = "1A";
    static constexpr const char* H_MODEL_DUZEN = "1B";
    static constexpr const char* H_KAGIT_DUZEN = "1C";

    // Every call uses up a number, so an object whose handle others refer to must keep the
    // returned string and not ask again.
    std::string yeni_tutamac() {
        char t[20];
        std::snprintf(t, sizeof t, "%llX", tut_++);
        return t;
    }

    // Every pair goes through here: the code right-aligned to three columns on its own line, then
    // the value on the next. Code 0 is written as "  0" and 210 as "210". The value is copied as
    // it is, so a line break inside it would shift all later pairs; free text therefore goes
    // through gm.
    void g(int kod, std::string_view deger) {
        char t[8];
        std::snprintf(t, sizeof t, "%3d", kod);
        o_ += t;
        o_ += '\n';
        o_ += deger;
        o_ += '\n';
    }
    void gs(int kod, double d) { g(kod, sayi(d)); }
    void gi(int kod, long long i) { g(kod, std::to_string(i)); }
    // For names and text from the document. Line breaks become spaces, because a value has to fit
    // on one line. R12 text is converted to code page 1252 after that; for R2010 the bytes are
    // left alone.
    void gm(int kod, std::string_view m) {
        std::string s(m);
        for (char& c : s)
            if (c == '\n' || c == '\r') c = ' ';
        if (r12_) s = cp1252_yaz(s);
        g(kod, s);
    }
    // The coordinates use codes ten apart: kod 10 gives 10, 20 and 30, and kod 210 gives 210, 220
    // and 230. Passing false for z writes a 2D point, as several viewport and layout fields
    // require.
    void nokta(int kod, const Vec3& p, bool z = true) {
        gs(kod, p.x);
        gs(kod + 10, p.y);
        if (z) gs(kod + 20, p.z);
    }
    // Writes the object's own handle and then its owner's. Without h a new handle is drawn, which
    // suits objects that nothing else refers to. In R12 it writes nothing and leaves the counter
    // alone.
    void tutamac(const std::string& sahip, const std::string& h = {}) {
        if (r12_) return;
        g(5, h.empty() ? yeni_tutamac() : h);
        g(330, sahip);
    }
    // Subclass markers tell a reader which class the following codes belong to. The same code can
    // mean different things after different markers, so codes must not be moved across them.
    void alt(const char* s) {
        if (!r12_) g(100, s);
    }

    void bolum_ac(const char* ad) {
        g(0, "SECTION");
        g(2, ad);
    }
    void bolum_kapa() { g(0, "ENDSEC"); }

    void baslik() {
        bolum_ac("HEADER");
        g(9, "$ACADVER");
        g(1, r12_ ? "AC1009" : "AC1024");
        g(9, "$DWGCODEPAGE");
        g(3, "ANSI_1252");
        if (!r12_) {
            g(9, "$HANDSEED");
            // Has to be higher than every handle in use. The counter only grows and the body is
            // already complete, so the next value satisfies this; building the header earlier
            // would not.
            g(5, yeni_tutamac());
        }
        for (const auto& [ad, gruplar] : b_.baslik) {
            // These three were written above with values that fit this output. Copying the
            // document's own would give duplicates and could announce another release, as when an
            // R12 document is written as R2010.
            if (ad == "$ACADVER" || ad == "$DWGCODEPAGE" || ad == "$HANDSEED") continue;
            g(9, ad);
            for (const Grup& x : gruplar) g(x.kod, x.deger);
        }
        bolum_kapa();
    }

    void tablo_ac(const char* ad, const char* h, int n) {
        g(0, "TABLE");
        g(2, ad);
        if (!r12_) {
            g(5, h);
            g(330, "0");
            g(100, "AcDbSymbolTable");
        }
        // The record count follows the handle and marker lines. The callers pass it in, so adding
        // a record to a table means changing its count as well.
        gi(70, n);
        if (!r12_ && std::string_view(ad) == "DIMSTYLE") g(100, "AcDbDimStyleTable");
    }
    void kayit(const char* tur, const char* tablo, const char* alt_sinif) {
        g(0, tur);
        if (!r12_) {
            // DIMSTYLE records carry their handle in code 105, because code 5 has another meaning
            // in that table.
            g(tur == std::string_view("DIMSTYLE") ? 105 : 5, yeni_tutamac());
            g(330, tablo);
            g(100, "AcDbSymbolTableRecord");
            g(100, alt_sinif);
        }
    }

    void tablolar() {
        bolum_ac("TABLES");
        tablo_ac("VPORT", H_VPORT_T, 1);
        kayit("VPORT", H_VPORT_T, "AcDbViewportTableRecord");
        g(2, "*ACTIVE");
        gi(70, 0);
        nokta(10, {}, false);
        nokta(11, {1, 1, 0}, false);
        nokta(12, {}, false);
        nokta(13, {}, false);
        nokta(14, {0.5, 0.5, 0}, false);
        nokta(15, {0.5, 0.5, 0}, false);
        nokta(16, {0, 0, 1});
        nokta(17, {});
        gs(40, 1000);
        gs(41, 1.34);
        gs(42, 50);
        gs(43, 0);
        gs(44, 0);
        gs(50, 0);
        gs(51, 0);
        gi(71, 0);
        gi(72, 1000);
        gi(73, 1);
        gi(74, 3);
        gi(75, 0);
        gi(76, 0);
        gi(77, 0);
        gi(78, 0);
        g(0, "ENDTAB");

        // The count must match the list below: three line types for R2010 and one for R12. The
        // names in ortak are limited to the same list, so an entity cannot refer to an undefined
        // line type.
        tablo_ac("LTYPE", H_LTYPE_T, r12_ ? 1 : 3);
        std::vector<const char*> cizgiler = {"ByBlock", "ByLayer", "Continuous"};
        if (r12_) cizgiler = {"CONTINUOUS"};
        for (const char* c : cizgiler) {
            kayit("LTYPE", H_LTYPE_T, "AcDbLinetypeTableRecord");
            g(2, c);
            gi(70, 0);
            g(3, std::string_view(c) == "Continuous" || std::string_view(c) == "CONTINUOUS" ? "Solid line" : "");
            gi(72, 65);
            gi(73, 0);
            gs(40, 0);
        }
        g(0, "ENDTAB");

        tablo_ac("LAYER", H_LAYER_T, static_cast<int>(katmanlar_.size()));
        auto katman = [&](const Katman& k) {
            kayit("LAYER", H_LAYER_T, "AcDbLayerTableRecord");
            gm(2, k.ad);
            // Only the frozen (1) and locked (4) bits are kept; a value of 69 is written as 5.
            gi(70, k.bayraklar & (1 | 4));
            // A layer colour of 0 is replaced by 7. Negative colours, which mark a layer that is
            // switched off, pass through unchanged.
            gi(62, k.renk == 0 ? 7 : k.renk);
            gm(6, r12_ ? "CONTINUOUS" : "Continuous");
            if (!r12_) {
                gi(370, -3);
                g(390, "0");  // no plot style
            }
        };
        for (const Katman& k : katmanlar_) katman(k);
        g(0, "ENDTAB");

        tablo_ac("STYLE", H_STYLE_T, 1);
        kayit("STYLE", H_STYLE_T, "AcDbTextStyleTableRecord");
        g(2, r12_ ? "STANDARD" : "Standard");
        gi(70, 0);
        gs(40, 0);
        gs(41, 1);
        gs(50, 0);
        gi(71, 0);
        gs(42, 2.5);
        g(3, "txt");
        g(4, "");
        g(0, "ENDTAB");

        tablo_ac("VIEW", H_VIEW_T, 0);
        g(0, "ENDTAB");
        tablo_ac("UCS", H_UCS_T, 0);
        g(0, "ENDTAB");
        tablo_ac("APPID", H_APPID_T, 1);
        kayit("APPID", H_APPID_T, "AcDbRegAppTableRecord");
        g(2, "ACAD");
        gi(70, 0);
        g(0, "ENDTAB");
        tablo_ac("DIMSTYLE", H_DIMSTYLE_T, 1);
        kayit("DIMSTYLE", H_DIMSTYLE_T, "AcDbDimStyleTableRecord");
        g(2, r12_ ? "STANDARD" : "Standard");
        gi(70, 0);
        g(0, "ENDTAB");
        if (!r12_) {
            tablo_ac("BLOCK_RECORD", H_BR_T, 2);
            // Each record names its layout in code 340, and nesneler writes the layout that points
            // back in code 330. The two lists have to pair the same space with the same layout.
            for (auto [ad, h, duzen] : {std::tuple{"*Model_Space", msp_kayit_, H_MODEL_DUZEN},
                                        std::tuple{"*Paper_Space", psp_kayit_, H_KAGIT_DUZEN}}) {
                g(0, "BLOCK_RECORD");
                g(5, h);
                g(330, H_BR_T);
                g(100, "AcDbSymbolTableRecord");
                g(100, "AcDbBlockTableRecord");
                g(2, ad);
                g(340, duzen);
                gi(70, 0);
                gi(280, 1);
                gi(281, 0);
            }
            g(0, "ENDTAB");
        }
        bolum_kapa();
    }

    void bloklar() {
        bolum_ac("BLOCKS");
        // R12 gets an empty BLOCKS section. R2010 needs a BLOCK and ENDBLK pair for each of the
        // two block records, even though the entities themselves stand in ENTITIES.
        if (!r12_) {
            for (auto [ad, kayit_h] : {std::pair{"*Model_Space", msp_kayit_}, std::pair{"*Paper_Space", psp_kayit_}}) {
                g(0, "BLOCK");
                tutamac(kayit_h);
                g(100, "AcDbEntity");
                if (std::string_view(ad) == "*Paper_Space") gi(67, 1);
                g(8, "0");
                g(100, "AcDbBlockBegin");
                g(2, ad);
                gi(70, 0);
                nokta(10, {});
                g(3, ad);
                g(1, "");
                g(0, "ENDBLK");
                tutamac(kayit_h);
                g(100, "AcDbEntity");
                if (std::string_view(ad) == "*Paper_Space") gi(67, 1);
                g(8, "0");
                g(100, "AcDbBlockEnd");
            }
        }
        bolum_kapa();
    }

    // Builds a small tree: the root dictionary names the group and layout dictionaries, and the
    // layout dictionary names the two layouts. Children are referred to before they are written,
    // which works because their handles are fixed constants.
    void nesneler() {
        bolum_ac("OBJECTS");
        g(0, "DICTIONARY");
        g(5, H_KOK);
        g(330, "0");
        g(100, "AcDbDictionary");
        gi(281, 1);
        g(3, "ACAD_GROUP");
        g(350, H_GRUP);
        g(3, "ACAD_LAYOUT");
        g(350, H_DUZEN_S);
        g(0, "DICTIONARY");
        g(5, H_GRUP);
        g(330, H_KOK);
        g(100, "AcDbDictionary");
        gi(281, 1);
        g(0, "DICTIONARY");
        g(5, H_DUZEN_S);
        g(330, H_KOK);
        g(100, "AcDbDictionary");
        gi(281, 1);
        g(3, "Model");
        g(350, H_MODEL_DUZEN);
        g(3, "Layout1");
        g(350, H_KAGIT_DUZEN);
        int sira = 0;
        for (auto [ad, h, kayit_h] : {std::tuple{"Model", H_MODEL_DUZEN, msp_kayit_},
                                      std::tuple{"Layout1", H_KAGIT_DUZEN, psp_kayit_}}) {
            g(0, "LAYOUT");
            g(5, h);
            g(330, H_DUZEN_S);
            g(100, "AcDbPlotSettings");
            g(1, "");
            g(2, "none_device");
            g(4, "");
            g(6, "");
            for (int k : {40, 41, 42, 43}) gs(k, 0);
            gs(44, 420);
            gs(45, 297);
            for (int k : {46, 47, 48, 49, 140, 141}) gs(k, 0);
            gs(142, 1);
            gs(143, 1);
            // sira is 0 for Model and 1 for Layout1. It picks the flag that marks the model layout
            // here and serves as the tab order further down.
            gi(70, sira == 0 ? 1024 : 0);
            gi(72, 1);
            gi(73, 0);
            gi(74, 5);
            g(7, "");
            gi(75, 16);
            gi(76, 0);
            gi(77, 2);
            gi(78, 300);
            gs(147, 1);
            gs(148, 0);
            gs(149, 0);
            // Codes 1, 70 and 76 occur again after this marker with other meanings, so the plot
            // settings must stay complete above it.
            g(100, "AcDbLayout");
            g(1, ad);
            gi(70, 1);
            gi(71, sira);
            nokta(10, {}, false);
            nokta(11, {420, 297, 0}, false);
            nokta(12, {});
            // The minimum is larger than the maximum on purpose: inverted limits stand for empty
            // extents.
            nokta(14, {1e20, 1e20, 1e20});
            nokta(15, {-1e20, -1e20, -1e20});
            gs(146, 0);
            nokta(13, {});
            nokta(16, {1, 0, 0});
            nokta(17, {0, 1, 0});
            gi(76, 1);
            g(330, kayit_h);
            ++sira;
        }
        bolum_kapa();
    }

    // Attributes a copy keeps besides its geometry; the line type only when
    // this document defines it, the text style only when it is ours.
    void ortak(const Varlik& v, const std::string& h, const char* sinif) {
        g(0, v.tur);
        if (!r12_) {
            g(5, h);
            g(330, msp_kayit_);
            g(100, "AcDbEntity");
        }
        std::string katman = v.katman.value_or("0");
        if (katman.empty()) katman = "0";
        gm(8, katman);
        for (const Grup& x : v.gruplar) {
            switch (x.kod) {
                case 6:
                    // Only names present in the written LTYPE table are kept; for others the code
                    // is left out and the entity follows its layer. R12 defines a single line
                    // type, so all three names turn into CONTINUOUS there, the same type its
                    // layers get.
                    if (buyuk_esit(x.deger, "BYLAYER") || buyuk_esit(x.deger, "BYBLOCK") ||
                        buyuk_esit(x.deger, "CONTINUOUS"))
                        g(6, r12_ ? "CONTINUOUS" : (buyuk_esit(x.deger, "BYLAYER") ? "ByLayer"
                                                     : buyuk_esit(x.deger, "BYBLOCK") ? "ByBlock"
                                                                                      : "Continuous"));
                    break;
                case 48:
                case 60:
                    g(x.kod, x.deger);
                    break;
                case 370:
                case 420:
                case 440:
                    // Line weight, true colour and transparency are unknown to R12, so they are
                    // dropped.
                    if (!r12_) g(x.kod, x.deger);
                    break;
                default:
                    break;
            }
        }
        // 256 means "by layer", which is also what a reader assumes when the code is absent.
        if (v.renk != 256) gi(62, v.renk);
        alt(sinif);
    }

    void ekstruzyon(const Varlik& v) {
        // The default direction (0, 0, 1) is left out, since readers assume it.
        if (v.ekstruzyon.x != 0 || v.ekstruzyon.y != 0 || v.ekstruzyon.z != 1) nokta(210, v.ekstruzyon);
    }

    std::string stil(const Varlik& v) {
        return r12_ ? "STANDARD" : "Standard";
        (void)v;
    }

    void varlik(const Varlik& v) {
        const std::string& t = v.tur;
        // Drawn before the branches because a heavy polyline passes it on as the owner of its
        // vertices. It stays empty for R12.
        std::string h = r12_ ? std::string() : yeni_tutamac();
        if (t == "LINE") {
            ortak(v, h, "AcDbLine");
            if (v.kalinlik != 0) gs(39, v.kalinlik);
            nokta(10, v.p1);
            nokta(11, v.p2);
            ekstruzyon(v);
        } else if (t == "POINT") {
            ortak(v, h, "AcDbPoint");
            nokta(10, v.p1);
            if (v.kalinlik != 0) gs(39, v.kalinlik);
            ekstruzyon(v);
        } else if (t == "CIRCLE" || t == "ARC") {
            ortak(v, h, "AcDbCircle");
            if (v.kalinlik != 0) gs(39, v.kalinlik);
            nokta(10, v.p1);
            gs(40, v.yaricap);
            // The extrusion belongs to the circle part, so for an ARC it has to come before the
            // AcDbArc marker, with only the angles after it.
            ekstruzyon(v);
            if (t == "ARC") {
                alt("AcDbArc");
                gs(50, v.bas_aci);
                gs(51, v.son_aci);
            }
        } else if (t == "ELLIPSE") {
            ortak(v, h, "AcDbEllipse");
            nokta(10, v.p1);
            nokta(11, v.p2);
            ekstruzyon(v);
            gs(40, v.oran);
            gs(41, v.bas_param);
            gs(42, v.son_param);
        } else if (t == "LWPOLYLINE" && !r12_) {
            ortak(v, h, "AcDbPolyline");
            gi(90, static_cast<long long>(v.lw_koseler.size()));
            // The closed state comes from kapali and not from bit 1 of bayraklar; of the other
            // flags only 128 survives. A closed polyline with 128 set gives 129.
            gi(70, (v.kapali ? 1 : 0) | (v.bayraklar & 128));
            if (v.sabit_genislik != 0) gs(43, v.sabit_genislik);
            if (v.yukseklik != 0) gs(38, v.yukseklik);
            if (v.kalinlik != 0) gs(39, v.kalinlik);
            for (const LwKose& k : v.lw_koseler) {
                // Code 10 starts a new vertex, so the widths and bulge that follow belong to it.
                // Writing them before the point would attach them to the previous vertex.
                gs(10, k.x);
                gs(20, k.y);
                if (k.bas_genislik != 0 || k.son_genislik != 0) {
                    gs(40, k.bas_genislik);
                    gs(41, k.son_genislik);
                }
                if (k.bulge != 0) gs(42, k.bulge);
            }
            ekstruzyon(v);
        } else if (t == "LWPOLYLINE" || t == "POLYLINE") {
            agir_cokgen(v, h);
        } else if (t == "SPLINE") {
            ortak(v, h, "AcDbSpline");
            if (v.ekstruzyon_var) nokta(210, v.ekstruzyon);
            const SplineVerisi& s = v.spline;
            gi(70, s.bayraklar);
            gi(71, s.derece);
            gi(72, static_cast<long long>(s.dugumler.size()));
            gi(73, static_cast<long long>(s.kontrol.size()));
            gi(74, static_cast<long long>(s.uydurma.size()));
            gs(42, 1e-10);
            gs(43, 1e-10);
            if (!s.uydurma.empty()) gs(44, 1e-10);
            if (s.bas_teget) nokta(12, *s.bas_teget);
            if (s.son_teget) nokta(13, *s.son_teget);
            for (double k : s.dugumler) gs(40, k);
            // Weights are written only when there is one for each control point, because readers
            // pair the two lists by position.
            if (s.agirliklar.size() == s.kontrol.size())
                for (double w : s.agirliklar) gs(41, w);
            for (const Vec3& p : s.kontrol) nokta(10, p);
            for (const Vec3& p : s.uydurma) nokta(11, p);
        } else if (t == "TEXT" || t == "ATTDEF") {
            ortak(v, h, "AcDbText");
            if (v.kalinlik != 0) gs(39, v.kalinlik);
            nokta(10, v.p1);
            gs(40, v.metin_yuksekligi);
            gm(1, v.metin);
            if (v.donme != 0) gs(50, v.donme);
            if (v.genislik_carpani != 1) gs(41, v.genislik_carpani);
            if (v.egiklik != 0) gs(51, v.egiklik);
            g(7, stil(v));
            if (v.uretim_bayraklari != 0) gi(71, v.uretim_bayraklari);
            if (v.yatay_hiza != 0) gi(72, v.yatay_hiza);
            // The second point matters only with a non-default alignment, so it is left out for
            // plain left and baseline text.
            if (v.p2_var && (v.yatay_hiza != 0 || v.dikey_hiza != 0)) nokta(11, v.p2);
            ekstruzyon(v);
            if (t == "ATTDEF") {
                alt("AcDbAttributeDefinition");
                g(3, "");
                std::string etiket = "ETIKET";
                // The last non-empty code 2 wins. An attribute definition needs a tag, so a fixed
                // one is used when the entity has none.
                for (const Grup& x : v.gruplar)
                    if (x.kod == 2 && !x.deger.empty()) etiket = x.deger;
                gm(2, etiket);
                gi(70, 0);
                // Vertical alignment is code 74 in an ATTDEF but 73 in a TEXT, and in both it
                // comes after the second marker.
                if (v.dikey_hiza != 0) gi(74, v.dikey_hiza);
            } else {
                alt("AcDbText");
                if (v.dikey_hiza != 0) gi(73, v.dikey_hiza);
            }
        } else if (t == "MTEXT") {
            ortak(v, h, "AcDbMText");
            nokta(10, v.p1);
            gs(40, v.metin_yuksekligi);
            bool sutun = false;  // a reference column width was given
            for (const Grup& x : v.gruplar) sutun |= x.kod == 41;
            // For MTEXT this field holds the column width, and only when the entity had a code 41.
            // Otherwise 0 is written, meaning no wrapping.
            gs(41, sutun ? v.genislik_carpani : 0);
            gi(71, v.baglanti);
            gi(72, 1);
            std::string m = v.metin;
            // Line breaks of the text become MTEXT paragraph codes.
            std::string d;
            for (char c : m) {
                if (c == '\n') d += "\\P";
                else if (c != '\r') d += c;
            }
            std::size_t i = 0;
            // Long text is split into code 3 pieces of at most 250 bytes, and the rest goes into
            // code 1. 600 ASCII characters give 250, 250 and 100, while exactly 250 go into code 1
            // alone. The strict comparison also keeps d[i + n] inside the string.
            while (d.size() - i > 250) {
                std::size_t n = 250;
                while (n > 1 && (static_cast<unsigned char>(d[i + n]) & 0xC0) == 0x80) --n;  // keep UTF-8 whole
                g(3, d.substr(i, n));
                i += n;
            }
            g(1, d.substr(i));
            g(7, stil(v));
            ekstruzyon(v);
            // The direction vector and the angle both set the rotation, so only one is written,
            // and the vector takes precedence.
            if (v.p2_var) nokta(11, v.p2);
            else if (v.donme != 0) gs(50, v.donme);
            if (v.satir_araligi_carpani != 1) gs(44, v.satir_araligi_carpani);
        } else if (t == "SOLID" || t == "TRACE" || t == "3DFACE") {
            ortak(v, h, t == "3DFACE" ? "AcDbFace" : "AcDbTrace");
            nokta(10, v.p1);
            nokta(11, v.p2);
            nokta(12, v.p3);
            // A triangle repeats its third corner, since the entity always has four.
            nokta(13, v.p4_var ? v.p4 : v.p3);
            if (t != "3DFACE") {
                if (v.kalinlik != 0) gs(39, v.kalinlik);
                ekstruzyon(v);
            }
        } else {
            throw DonusturulemezHatasi(t + " yazılamıyor.");
        }
    }

    // Writes a POLYLINE header, one VERTEX for each corner and a closing SEQEND. It also serves
    // LWPOLYLINE in R12, whose corners are first turned into vertices at the polyline's elevation.
    void agir_cokgen(const Varlik& v, const std::string& h) {
        bool uc_b = v.tur == "POLYLINE" && (v.bayraklar & 8);
        // ortak takes the entity name from tur, so a copy with the name changed is passed; the
        // original is still needed to tell the two sources apart.
        Varlik bas = v;
        bas.tur = "POLYLINE";
        ortak(bas, h, uc_b ? "AcDb3dPolyline" : "AcDb2dPolyline");
        gi(66, 1);
        nokta(10, {0, 0, v.yukseklik});
        // The two mesh bits, 16 and 64, are cleared because only plain vertices follow. An
        // LWPOLYLINE starts from 0, since its flag bits have other meanings, and gets just the
        // closed bit.
        int bayrak = v.tur == "POLYLINE" ? (v.bayraklar & ~(16 | 64)) : 0;
        if (v.kapali) bayrak |= 1;
        gi(70, bayrak);
        if (v.sabit_genislik != 0) {
            gs(40, v.sabit_genislik);
            gs(41, v.sabit_genislik);
        }
        ekstruzyon(v);
        std::vector<Kose> k = v.koseler;
        if (v.tur == "LWPOLYLINE")
            for (const LwKose& q : v.lw_koseler) k.push_back({{q.x, q.y, v.yukseklik}, q.bulge, 0});
        std::string katman = v.katman.value_or("0");
        if (katman.empty()) katman = "0";
        for (const Kose& q : k) {
            g(0, "VERTEX");
            tutamac(h);
            alt("AcDbEntity");
            gm(8, katman);
            alt("AcDbVertex");
            alt(uc_b ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
            nokta(10, q.p);
            if (q.bulge != 0) gs(42, q.bulge);
            // Vertices of a 3D polyline get exactly 32. For 2D ones the 3D and mesh bits are
            // removed and the lower bits, such as those for curve fitting, remain.
            gi(70, uc_b ? 32 : (q.bayraklar & ~(16 | 32 | 64 | 128)));
        }
        // Ends the vertex list; without it a reader would take the next entity as part of this
        // polyline.
        g(0, "SEQEND");
        tutamac(h);
        alt("AcDbEntity");
        gm(8, katman);
    }
};

}  // namespace

// Sets up the minimum a document needs: version, encoding, layer "0" and one text style. The
// release given here does not bind the writer, which follows the one passed to yaz.
Belge yeni_belge(Surum surum) {
    Belge b;
    b.surum = surum == Surum::R12 ? "AC1009" : "AC1024";
    b.kodlama = surum == Surum::R12 ? "cp1252" : "utf-8";
    b.baslik.push_back({"$ACADVER", {{1, b.surum}}});
    b.katmanlar.push_back({"0", 7, "Continuous", 0});
    b.stiller.push_back({"Standard", "txt", "", 0, 1, 0, 0, ""});
    b.dizinleri_kur();
    return b;
}

namespace {
Varlik yeni(const char* tur, const std::string& katman) {
    Varlik v;
    v.tur = tur;
    v.katman = katman.empty() ? "0" : katman;
    return v;
}
}  // namespace

// The closed state is stored both in kapali and as bit 1 of bayraklar, so code that changes one
// should change the other.
Varlik lwpolyline(const std::vector<std::array<double, 2>>& noktalar, bool kapali, const std::string& katman) {
    Varlik v = yeni("LWPOLYLINE", katman);
    for (auto& p : noktalar) v.lw_koseler.push_back({p[0], p[1], 0, 0, 0});
    v.kapali = kapali;
    v.bayraklar = kapali ? 1 : 0;
    return v;
}

Varlik cizgi(const Vec3& bas, const Vec3& son, const std::string& katman) {
    Varlik v = yeni("LINE", katman);
    v.p1 = bas;
    v.p2 = son;
    return v;
}

Varlik nokta(const Vec3& p, const std::string& katman) {
    Varlik v = yeni("POINT", katman);
    v.p1 = p;
    return v;
}

Varlik yazi(const std::string& metin, double yukseklik, const Vec3& konum, const std::string& katman) {
    Varlik v = yeni("TEXT", katman);
    v.metin = metin;
    v.metin_yuksekligi = yukseklik;
    v.p1 = konum;
    return v;
}

// A new writer for each call keeps handles and output from carrying over, so the same document can
// be written repeatedly with the same result.
std::string yaz(const Belge& belge, Surum surum) { return Yazici(belge, surum).calis(); }

void kaydet(const Belge& belge, const std::filesystem::path& yol, Surum surum) {
    // The text is complete before atomik_yaz is called, so an entity that cannot be written or a
    // non-finite number throws before the target path is touched.
    atomik_yaz(yol, yaz(belge, surum));
}

}  // namespace velmorak::dxf
