// Our own DXF reader and writer. Owns the document model (header, layers,
// text styles, blocks, model space), reading ASCII and binary DXF strictly or
// with recovery, block expansion, object-to-world coordinates, entity paths
// and their flattening, text outlines, and writing new R2010/R12 documents
// and transformed copies of read entities. Knows nothing of the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace velmorak::dxf {

// ---------------------------------------------------------------- errors

// The content is not a well-formed DXF file (strict read), or even a
// recovery read found nothing it could use. A file that cannot be opened or
// read raises DosyaHatasi instead.
class YapiHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "YapiHatasi"; }
};

// Block expansion reached its cap (GenisletmeSayaci): the drawing asks for
// more entities than any real one holds.
class AcilimSiniriHatasi : public YapiHatasi {
public:
    using YapiHatasi::YapiHatasi;
};

// An entity that cannot be represented as a path. The three reasons are the
// three kinds a caller is told to treat as "no path": a type that has no
// path (TEXT, POINT, an unexpanded INSERT, ...), a value that makes no path
// (a broken spline knot vector, no vertices) and a kind not implemented.
class YolHatasi : public Hata {
public:
    enum class Neden { tur, deger, uygulanmamis };
    YolHatasi(Neden neden, const std::string& mesaj) : Hata(mesaj), neden_(neden) {}
    const char* tur() const override { return "YolHatasi"; }
    Neden neden() const { return neden_; }

private:
    Neden neden_;
};

// An entity that cannot be transformed or copied keeping its kind (the writer).
class DonusturulemezHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "DonusturulemezHatasi"; }
};

// ---------------------------------------------------------------- geometry

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// 4x4 affine matrix acting on column vectors: p' = M * (x, y, z, 1).
// A * B applies B first, so steps "applied in this order" s1, s2, s3 make
// s3 * s2 * s1.
struct Matris44 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row-major
    double operator()(int satir, int sutun) const { return m[satir * 4 + sutun]; }
    double& operator()(int satir, int sutun) { return m[satir * 4 + sutun]; }

    static Matris44 birim() { return {}; }
    static Matris44 oteleme(double x, double y, double z = 0);
    static Matris44 olcekleme(double sx, double sy, double sz = 1);
    static Matris44 z_donme(double radyan);  // counter-clockwise about +z
    Matris44 operator*(const Matris44& b) const;
    Vec3 nokta(const Vec3& p) const;  // point (translation applied)
    Vec3 yon(const Vec3& v) const;    // direction (no translation)
};

// An optional matrix kept behind a pointer: most entities have none, and a
// matrix inline would double the size of every entity.
class SecimliMatris {
public:
    SecimliMatris() = default;
    SecimliMatris(const Matris44& m) : m_(std::make_unique<Matris44>(m)) {}
    SecimliMatris(const SecimliMatris& o) : m_(o.m_ ? std::make_unique<Matris44>(*o.m_) : nullptr) {}
    SecimliMatris(SecimliMatris&&) noexcept = default;
    SecimliMatris& operator=(const SecimliMatris& o) {
        if (this != &o) m_ = o.m_ ? std::make_unique<Matris44>(*o.m_) : nullptr;
        return *this;
    }
    SecimliMatris& operator=(SecimliMatris&&) noexcept = default;
    SecimliMatris& operator=(const Matris44& m) {
        m_ = std::make_unique<Matris44>(m);
        return *this;
    }
    explicit operator bool() const { return m_ != nullptr; }
    bool has_value() const { return m_ != nullptr; }
    const Matris44& operator*() const { return *m_; }
    const Matris44* operator->() const { return m_.get(); }
    void reset() { m_.reset(); }

private:
    std::unique_ptr<Matris44> m_;
};

// Object coordinate system of an extrusion vector by the arbitrary-axis rule.
struct Ocs {
    Vec3 ux{1, 0, 0}, uy{0, 1, 0}, uz{0, 0, 1};
    explicit Ocs(const Vec3& ekstruzyon = {0, 0, 1});
    bool birim_mi() const;  // +Z: object coordinates are world coordinates
    Vec3 dunyaya(const Vec3& p) const;   // OCS -> WCS
    Vec3 nesneye(const Vec3& p) const;   // WCS -> OCS
};

// ---------------------------------------------------------------- entities

// One raw group of the file: code and value as text (binary values are
// formatted as the shortest text that reads back to the same number).
struct Grup {
    int kod = 0;
    std::string deger;
};

// A record whose groups break its kind's table (see grup_tablosu.h): a group
// it must have is missing, one it holds once comes twice (in the record or
// in one vertex), a count disagrees with what was read, or a BLOCK header
// holds a group no header has.
struct GrupIhlali {
    enum class Tur { eksik, iki_kez, sayi, yersiz };
    int kod = 0;
    Tur tur = Tur::eksik;
    std::size_t kose = 0;    // 1-based vertex the breach is in; 0 for the record itself
    long long okunan = 0;    // sayi: how many were read
    long long beklenen = 0;  // sayi: how many the count group says
    // sayi: the count group's text when it is no whole number (a count that
    // cannot be read breaks the table as a wrong one does).
    std::optional<std::string> beklenen_metni{};
};

// LWPOLYLINE vertex (OCS x, y) and HATCH polyline boundary vertex.
struct LwKose {
    double x = 0, y = 0;
    double bulge = 0;
    double bas_genislik = 0, son_genislik = 0;
};

// POLYLINE's VERTEX: OCS for 2D polylines, WCS for 3D ones.
struct Kose {
    Vec3 p;
    double bulge = 0;
    int bayraklar = 0;  // group 70 of the VERTEX
};

struct SplineVerisi {
    int derece = 3;
    int bayraklar = 0;                // 70: 1 closed, 2 periodic, 4 rational
    std::vector<double> dugumler;     // 40
    std::vector<double> agirliklar;   // 41 (empty: all 1)
    std::vector<Vec3> kontrol;        // 10 (WCS)
    std::vector<Vec3> uydurma;        // 11 fit points (WCS)
    std::optional<Vec3> bas_teget, son_teget;  // 12, 13
};

// One edge of a HATCH edge boundary (OCS of the hatch).
struct HatchKenari {
    enum class Tur { cizgi = 1, yay = 2, elips = 3, spline = 4 } tur = Tur::cizgi;
    Vec3 a, b;                  // line: start, end; arc/ellipse: a = centre, b = major axis (ellipse)
    double yaricap = 0;         // arc radius; ellipse: minor/major ratio
    double bas_aci = 0, son_aci = 0;  // degrees
    bool saat_tersi = true;     // 73
    SplineVerisi spline;
};

struct HatchSiniri {
    int bayraklar = 0;          // 92; bit 2 = polyline boundary
    bool polyline = false;
    bool kapali = true;
    std::vector<LwKose> koseler;       // polyline boundary
    std::vector<HatchKenari> kenarlar; // edge boundary
};

// An entity as read (or built for writing). Typed fields hold the values of
// the kinds the program uses; `gruplar` keeps every group of the entity in
// file order so that other kinds can be looked at and copies keep their
// attributes. Plane entities (ARC, CIRCLE, LWPOLYLINE, 2D POLYLINE, TEXT,
// INSERT, SOLID, HATCH) hold OCS values; LINE, POINT, ELLIPSE, SPLINE,
// MTEXT and 3D POLYLINE hold WCS values.
struct Varlik {
    std::string tur;                    // DXF type name in capitals: "LINE", "INSERT", ...
    std::optional<std::string> katman;  // group 8; absent when the file gives none
    std::string tutamac;                // handle (group 5, or 105 for DIMSTYLE); may be empty
    Vec3 ekstruzyon{0, 0, 1};           // 210/220/230
    bool ekstruzyon_var = false;        // the file stated an extrusion
    double kalinlik = 0;                // 39
    int renk = 256;                     // 62, 256 = BYLAYER
    bool kagit_alani = false;           // 67 = 1
    // A number of the entity was nan, inf or past a double's range, or (for
    // the kinds that are drawn: lines, curves, polylines, references, ...)
    // a value that shapes it could not be read as a number at all ("100,5",
    // "abc", empty); the recovery read put 0 in its place, so the entity's
    // shape is not the drawing's. Readers of geometry refuse such an entity.
    bool sonlu_degil = false;
    // The recovery read skipped or mended one of the entity's lines (a
    // group code that is no number, a coordinate without its pair, ...):
    // its values may be another entity's or missing.
    bool hasarli = false;
    // The file's own record broke its kind's group table. Judged when the
    // file is read, so copies made by block expansion (a circle that became
    // an ellipse under a non-uniform scale) carry the record's verdict.
    std::optional<GrupIhlali> grup_ihlali{};
    std::vector<Grup> gruplar;

    // LINE, POINT (p1), SOLID/TRACE/3DFACE (p1..p4), INSERT (p1 = insertion),
    // TEXT (p1 first alignment point, p2 second), MTEXT (p1 insertion,
    // p2 direction), DIMENSION (p1 definition point), ELLIPSE (p1 centre,
    // p2 major axis end relative to the centre)
    Vec3 p1, p2, p3, p4;
    bool p2_var = false;  // TEXT: an alignment point 11 was given; MTEXT: direction 11 given
    bool p4_var = false;  // SOLID/TRACE/3DFACE: 4th corner given

    // CIRCLE, ARC (centre in p1)
    double yaricap = 0;
    double bas_aci = 0, son_aci = 0;  // ARC: degrees as in the file (50, 51)

    // ELLIPSE
    double oran = 1;                           // 40 minor/major
    double bas_param = 0, son_param = 6.283185307179586;  // 41, 42 radians

    // LWPOLYLINE and POLYLINE
    std::vector<LwKose> lw_koseler;
    std::vector<Kose> koseler;   // POLYLINE's VERTEX entities
    int bayraklar = 0;           // 70 of LWPOLYLINE/POLYLINE/INSERT(attribs follow=66)...
    bool kapali = false;         // closed flag (bit 1 of 70)
    double yukseklik = 0;        // elevation: LWPOLYLINE 38, POLYLINE z of 10
    double sabit_genislik = 0;   // 43 (LWPOLYLINE)

    // SPLINE
    SplineVerisi spline;

    // INSERT (also MINSERT rows/columns); DIMENSION block name in `ad`
    std::string ad;                       // 2: block name (INSERT, DIMENSION)
    Vec3 olcek{1, 1, 1};                  // 41, 42, 43
    double donme = 0;                     // 50 degrees (INSERT, TEXT, MTEXT)
    int sutun_sayisi = 1, satir_sayisi = 1;       // 70, 71
    double sutun_araligi = 0, satir_araligi = 0;  // 44, 45
    std::vector<Varlik> ozellikler;       // ATTRIBs following the INSERT

    // TEXT, MTEXT, ATTRIB, ATTDEF (text decoded to UTF-8; MTEXT 3+1 joined,
    // formatting codes left in)
    std::string metin;
    double metin_yuksekligi = 0;   // 40
    double genislik_carpani = 1;   // 41 (TEXT); MTEXT: reference column width
    double egiklik = 0;            // 51 oblique degrees
    std::string stil = "Standard"; // 7
    int yatay_hiza = 0, dikey_hiza = 0;  // TEXT 72, 73 (ATTRIB 74)
    int uretim_bayraklari = 0;     // TEXT 71: 2 backward (mirror x), 4 upside down (mirror y)
    int baglanti = 1;              // MTEXT 71 attachment point 1..9
    double satir_araligi_carpani = 1;  // MTEXT 44

    // HATCH
    std::vector<HatchSiniri> sinirlar;

    // Set only on virtual entities made by block expansion whose transform
    // could not be folded into the entity's own values (bulges or text under
    // non-uniform scaling, HATCH, IMAGE, ...): the entity keeps its type and
    // its values as in the block, and its path (or text outline) is carried
    // by this matrix into the world. Readers of raw values must check it.
    SecimliMatris ek_donusum;

    bool yuzey_mi() const;  // POLYLINE polyface/mesh (70 bits 16, 64): no path
    bool uc_boyutlu() const { return tur == "POLYLINE" && (bayraklar & 8); }
};

// ---------------------------------------------------------------- document

struct Katman {
    std::string ad;
    int renk = 7;                          // ACI; negative = layer off
    std::string cizgi_tipi = "Continuous";
    int bayraklar = 0;                     // 70: 1 frozen, 4 locked
};

struct MetinStili {
    std::string ad;
    std::string font;          // 3: primary font file ("arial.ttf", "txt", "romans.shx")
    std::string buyuk_font;    // 4
    double yukseklik = 0;      // 40 fixed height (0 = not fixed)
    double genislik_carpani = 1;  // 41
    double egiklik = 0;        // 50
    int uretim_bayraklari = 0; // 71
    std::string aile;          // TrueType family name from the style's xdata, if any
};

struct Blok {
    std::string ad;
    Vec3 taban;                 // 10 base point
    int bayraklar = 0;          // 70: 4 xref, 1 anonymous
    std::vector<Varlik> varliklar;
    // Its base point could not be read (see Varlik::sonlu_degil): every
    // entity a reference makes of it is marked so.
    bool sonlu_degil = false;
    // The header holds a group no BLOCK header has (the values of an entity
    // whose first lines were lost).
    std::optional<GrupIhlali> grup_ihlali{};
};

enum class Surum { R12, R2010 };

struct Belge {
    Belge() = default;
    Belge(const Belge&) = default;
    Belge(Belge&&) noexcept = default;
    Belge& operator=(const Belge&) = default;
    Belge& operator=(Belge&&) noexcept = default;
    // A drawing of hundreds of thousands of entities is released side by
    // side (see belge.cpp).
    ~Belge();

    std::string surum = "AC1009";  // $ACADVER as read ("AC1009" when absent)
    std::string kodlama = "cp1252"; // code page the text was decoded from ("utf-8" for R2007+)
    bool ikili = false;             // binary DXF

    // Header variables in file order; each holds its groups (a point has 10/20/30).
    std::vector<std::pair<std::string, std::vector<Grup>>> baslik;
    std::vector<Katman> katmanlar;
    std::vector<MetinStili> stiller;
    std::vector<Blok> bloklar;
    std::vector<Varlik> model;  // model space, in file order

    // How the file ended (reading only). kesik: the data stops inside a
    // section (before its ENDSEC): the file was cut off and what was read
    // is not the whole drawing. eof_eksik: every section closed but the
    // end marker EOF never came.
    bool kesik = false;
    bool eof_eksik = false;
    // The recovery read mended the file: the first line it skipped or
    // mended (a byte offset in a binary file). Never set by a strict read.
    std::optional<std::uint64_t> ilk_hasar;
    std::size_t hasar_sayisi = 0;  // places it skipped or mended
    // The first line the recovery read skipped that names a kind of cut
    // geometry ("ELLIPSE" where a group code belongs: the "0" before it
    // went missing): that entity's groups went to its neighbour or nowhere.
    // Groups holding a point skipped where an entity should start (its type
    // line or its "0" line lost) set only the line: the kind is not known.
    std::string kayip_tur;
    std::uint64_t kayip_satir = 0;

    // Header lookup with a default when the variable is missing or unreadable.
    const std::vector<Grup>* baslik_degiskeni(std::string_view ad) const;
    long long baslik_tamsayi(std::string_view ad, long long varsayilan) const;
    double baslik_sayi(std::string_view ad, double varsayilan) const;
    std::string baslik_metin(std::string_view ad, const std::string& varsayilan) const;

    // Case-insensitive lookups (DXF names are); null when absent.
    const Blok* blok(std::string_view ad) const;
    const Katman* katman(std::string_view ad) const;
    const MetinStili* stil(std::string_view ad) const;

    // Writing.
    void baslik_ayarla(std::string_view ad, long long deger);    // 70-type integer
    void baslik_ayarla(std::string_view ad, int deger) { baslik_ayarla(ad, static_cast<long long>(deger)); }
    void baslik_ayarla(std::string_view ad, double deger);       // 40-type real
    void baslik_ayarla(std::string_view ad, const std::string& deger);  // 1-type text
    Katman& katman_ekle(const std::string& ad, int aci_renk);
    Varlik& ekle(Varlik v);  // to model space (a copy of another document's entity is fine)

    // Internal lookup indexes (rebuilt by the reader and the *_ekle calls).
    std::map<std::string, std::size_t, std::less<>> blok_dizini, katman_dizini, stil_dizini;
    void dizinleri_kur();
};

// ---------------------------------------------------------------- reading

struct OkumaSonucu {
    Belge belge;
    std::vector<std::string> denetim;  // audit report: what recovery skipped or fixed
};

// Strict read. DosyaHatasi when the file cannot be opened or read,
// YapiHatasi when its content is not well-formed DXF. ASCII (LF or CR LF)
// and binary DXF of every version; text turned into UTF-8 from $DWGCODEPAGE
// (or UTF-8 for R2007+), \U+XXXX escapes decoded.
Belge oku(const std::filesystem::path& yol);
Belge oku_bellekten(std::string_view veri);

// Recovery read: keeps whatever can be read and lists what it skipped.
// DosyaHatasi as above; YapiHatasi only when nothing DXF-like is found.
OkumaSonucu kurtararak_oku(const std::filesystem::path& yol);
OkumaSonucu kurtararak_oku_bellekten(std::string_view veri);

// ---------------------------------------------------------------- blocks

// Cap on the entities made by expansion through one sayac, so that a huge
// fan-out (a block of a thousand inserts of a block of a thousand inserts,
// ...) ends with YapiHatasi instead of exhausting memory.
struct GenisletmeSayaci {
    std::size_t uretilen = 0;
    std::size_t sinir = 5'000'000;
};

// Virtual entities of a block reference: one new entity per entity of the
// referenced block (per cell of a MINSERT grid), placed by the reference's
// insertion point, scale, rotation and extrusion, in block order; nested
// references come out as references again (with their placement composed),
// a non-uniformly scaled circle or arc as an ELLIPSE. The reference's own
// ATTRIBs (Varlik::ozellikler) are not part of it; ATTDEFs of the block are
// left out. YapiHatasi when the block is
// missing, AcilimSiniriHatasi when the cap is reached. With no sayac, a per-call cap applies.
std::vector<Varlik> sanal_varliklar(const Belge& belge, const Varlik& insert,
                                    GenisletmeSayaci* sayac = nullptr);

// The transform of a reference (block base point to world), for one MINSERT cell.
Matris44 blok_donusumu(const Varlik& insert, int satir = 0, int sutun = 0);

// ---------------------------------------------------------------- paths

enum class SegmentTuru { dogru, kubik };

struct Segment {
    SegmentTuru tur = SegmentTuru::dogru;
    Vec3 k1, k2;   // control points of a cubic Bezier
    Vec3 bitis;
};

// One connected path: a start point and segments.
struct AltYol {
    Vec3 baslangic;
    std::vector<Segment> segmentler;
};

// A path in world coordinates and drawing units.
struct Yol {
    std::vector<AltYol> parcalar;
    bool alt_yollu() const { return parcalar.size() > 1; }  // several separate sub-paths
    std::vector<Yol> alt_yollar() const;                    // one Yol per sub-path
};

// Path of an entity: LINE, ARC, CIRCLE, ELLIPSE, SPLINE, LWPOLYLINE,
// POLYLINE (2D, 3D), SOLID, TRACE, 3DFACE, HATCH boundaries (one sub-path
// per loop), IMAGE and WIPEOUT frames. YolHatasi for
// everything else and for values that make no path.
Yol yol_yap(const Varlik& v);

// A SPLINE given by fit points alone as the control points and knots of the
// curve this reader draws through them (one cubic per pair of neighbouring
// fit points, degree 3, each inner knot three times), so that any reader of
// a written copy draws the same curve; other readers lay their own curve
// through bare fit points. A spline with control points comes back as it is.
// YolHatasi for fit points that make no curve.
SplineVerisi kontrol_noktali(const SplineVerisi& s);

// Vertices of a polyline from the path's start to its end that deviates from
// the curves by at most `mesafe` (drawing units). For a path with sub-paths,
// the sub-paths one after the other.
std::vector<Vec3> duzlestir(const Yol& yol, double mesafe);
std::vector<Vec3> duzlestir(const AltYol& alt_yol, double mesafe);  // one sub-path

// ---------------------------------------------------------------- text

// True when FreeType and fontconfig can be used to render text.
bool metin_cizici_var();

// Outline paths of a TEXT, MTEXT, ATTRIB or ATTDEF entity in world
// coordinates and drawing units, placed as the entity is drawn, in the font
// of its text style (TrueType name from the STYLE table; SHX or missing
// fonts fall back to DejaVu Sans). Each path holds the contours of one glyph
// as sub-paths. Hata when the entity cannot be rendered.
std::vector<Yol> metin_yollari(const Belge& belge, const Varlik& metin);

// ---------------------------------------------------------------- writing

// A new, empty document with the standard tables (layer "0", style
// "Standard", line types) for the given version.
Belge yeni_belge(Surum surum = Surum::R2010);

// New entities for the model space (z = 0 unless given).
Varlik lwpolyline(const std::vector<std::array<double, 2>>& noktalar, bool kapali,
                  const std::string& katman);
Varlik cizgi(const Vec3& bas, const Vec3& son, const std::string& katman);
Varlik nokta(const Vec3& p, const std::string& katman);
Varlik yazi(const std::string& metin, double yukseklik, const Vec3& konum,
            const std::string& katman);

// A copy of an entity of another document that belongs to none: handle,
// owner and reactor groups are dropped so the copy can be added anywhere.
Varlik ayrik_kopya(const Varlik& v);

// Transforms an entity in place so that it keeps its kind (an arc stays an
// arc; a mirroring matrix flips the extrusion). DonusturulemezHatasi for
// kinds that cannot keep their kind under the matrix (a circle under
// non-uniform scaling, HATCH, DIMENSION, ...).
void donustur(Varlik& v, const Matris44& m);

// Sets the layer of an entity.
inline void katman_ata(Varlik& v, const std::string& katman) { v.katman = katman; }

// Rewrites an entity with extrusion (0, 0, -1) to extrusion (0, 0, 1) with
// the same world geometry (TEXT through its backward flag). Returns false
// when the entity is not of that kind (nothing changed);
// DonusturulemezHatasi when it cannot be rewritten (MTEXT, INSERT, ...).
bool ekstruzyonu_duzelt(Varlik& v);

// The document as DXF text (R2010 AC1024, or R12 AC1009 for simple files:
// lines, polylines, points, text, circles, arcs). Text is written as UTF-8
// for R2010 and as cp1252 for R12. Layers that entities use but the table
// lacks are added (colour 7); an entity's line type is kept when it is
// ByLayer, ByBlock or Continuous, and text is written in style "Standard",
// since a copy from another document brings no table entries with it.
// DonusturulemezHatasi for entity kinds this writer cannot write.
std::string yaz(const Belge& belge, Surum surum = Surum::R2010);

// Writes the document to `yol` (replacing a file there, atomically).
void kaydet(const Belge& belge, const std::filesystem::path& yol, Surum surum = Surum::R2010);

}  // namespace velmorak::dxf
