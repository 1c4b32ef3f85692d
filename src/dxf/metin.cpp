// TEXT and MTEXT as glyph outlines: the style's font found with fontconfig
// (SHX and missing fonts fall back to DejaVu Sans), glyphs read with
// FreeType and placed as the entity says.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "dxf/dxf.h"
#include "dxf/ic.h"

namespace velmorak::dxf {

namespace {

// Used both when a style names no usable font and when the font it names cannot be loaded; it is
// also the cache key under which yedek() keeps that font.
constexpr const char* YEDEK_AILE = "DejaVu Sans";
constexpr std::size_t AZAMI_KARAKTER = 10'000;  // one text entity; more is no lettering

// A null yuz marks a family that could not be loaded. Such entries are cached as well, so bul
// checks yuz before handing out a pointer.
struct Yazitipi {
    FT_Face yuz = nullptr;
    double buyuk_harf = 0;  // cap height in font units
    double alt_pay = 0;     // descender (positive) in font units
};

// FreeType objects are not thread-safe: one lock guards the library and
// every face, which are kept for the life of the process.
class Yazitipleri {
public:
    // Built at the first call, which C++ makes safe when several threads arrive together.
    static Yazitipleri& tek() {
        static Yazitipleri y;
        return y;
    }
    // bul does not lock by itself. A caller takes this before hazir and bul and holds it as long
    // as it uses the face, because each FT_Load_Glyph overwrites the one glyph slot of that face.
    std::mutex kilit;

    bool hazir() const { return kutuphane_ != nullptr; }

    // Font for a style; null when not even the fallback can be loaded.
    const Yazitipi* bul(const std::string& font_dosyasi, const std::string& aile) {
        // The family wins over the file name. Without a family, "C:\Fonts\Arial.TTF" gives
        // "Arial", while "txt.shx" gives nothing and so asks for the fallback.
        std::string istek = aile;
        if (istek.empty()) {
            std::string d = font_dosyasi;
            std::size_t b = d.find_last_of("/\\");
            if (b != std::string::npos) d = d.substr(b + 1);
            std::string kucuk;
            // The cast matters: std::tolower is undefined for negative char values, as bytes of a
            // non-ASCII name can be. The lowered copy only tests the extension; the request keeps
            // its letter case.
            for (char c : d) kucuk.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            bool tt = kucuk.size() > 4 && (kucuk.ends_with(".ttf") || kucuk.ends_with(".otf") ||
                                            kucuk.ends_with(".ttc"));
            if (tt) istek = d.substr(0, d.size() - 4);
        }
        if (istek.empty()) istek = YEDEK_AILE;  // SHX fonts and styles without a font
        auto it = onbellek_.find(istek);
        // A family that failed before goes straight to the fallback instead of through fontconfig
        // again.
        if (it != onbellek_.end()) return it->second.yuz ? &it->second : yedek();
        Yazitipi y = ac(istek);
        onbellek_[istek] = y;
        return y.yuz ? &onbellek_[istek] : yedek();
    }

private:
    FT_Library kutuphane_ = nullptr;
    FcConfig* ayar_ = nullptr;
    // A std::map keeps its elements in place when others are added, so pointers returned by bul
    // stay valid while the cache grows.
    std::map<std::string, Yazitipi> onbellek_;

    Yazitipleri() {
        if (FT_Init_FreeType(&kutuphane_) != 0) kutuphane_ = nullptr;
        // A configuration of our own: the window toolkit uses fontconfig's
        // shared default one, which we must neither change nor release.
        ayar_ = FcInitLoadConfigAndFonts();
        // Without a font configuration nothing could be looked up, so the library is given up too,
        // and hazir() alone tells whether both are there.
        if (!ayar_ && kutuphane_) {
            FT_Done_FreeType(kutuphane_);
            kutuphane_ = nullptr;
        }
    }

    // Faces belong to the library, so they go first; FT_Done_FreeType would free them itself and
    // leave the cached pointers dangling.
    ~Yazitipleri() {
        for (auto& [ad, y] : onbellek_)
            if (y.yuz) FT_Done_Face(y.yuz);
        if (kutuphane_) FT_Done_FreeType(kutuphane_);
        if (ayar_) FcConfigDestroy(ayar_);
    }

    // Looks in the cache directly instead of calling bul, so a fallback that failed to load ends
    // in null and not in endless recursion.
    const Yazitipi* yedek() {
        auto it = onbellek_.find(YEDEK_AILE);
        if (it == onbellek_.end()) it = onbellek_.emplace(YEDEK_AILE, ac(YEDEK_AILE)).first;
        return it->second.yuz ? &it->second : nullptr;
    }

    // fontconfig answers with the closest font it has, so a family that is not installed usually
    // still yields a face. An empty result means no match, a file that does not open, or a font
    // without scalable outlines.
    Yazitipi ac(const std::string& aile) {
        Yazitipi y;
        if (!kutuphane_) return y;
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(aile.c_str()));
        FcPatternAddBool(p, FC_OUTLINE, FcTrue);
        // FcFontMatch expects a pattern that has been through both substitutions; they add the
        // configured aliases and the default values.
        FcConfigSubstitute(ayar_, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult r;
        FcPattern* m = FcFontMatch(ayar_, p, &r);
        FcPatternDestroy(p);
        if (!m) return y;
        // This will point into the memory of m, so m is destroyed only after FT_New_Face has used
        // the path.
        FcChar8* dosya = nullptr;
        int indeks = 0;
        if (FcPatternGetString(m, FC_FILE, 0, &dosya) == FcResultMatch) {
            // Picks the face inside a collection such as a .ttc file; it stays 0 when the pattern
            // does not say.
            FcPatternGetInteger(m, FC_INDEX, 0, &indeks);
            FT_Face f;
            if (FT_New_Face(kutuphane_, reinterpret_cast<const char*>(dosya), indeks, &f) == 0) {
                if (FT_IS_SCALABLE(f)) {
                    y.yuz = f;
                    TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
                    // The cap height field exists in the OS/2 table only from version 2 on.
                    // Otherwise the top of the letter H is measured below.
                    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) y.buyuk_harf = os2->sCapHeight;
                    if (y.buyuk_harf <= 0) {
                        FT_UInt g = FT_Get_Char_Index(f, 'H');
                        if (g && FT_Load_Glyph(f, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
                            FT_BBox b;
                            FT_Outline_Get_CBox(&f->glyph->outline, &b);
                            y.buyuk_harf = b.yMax;
                        }
                    }
                    // The last resort is 0.7 em, so 1000 units per em give 700. metin_yollari
                    // divides by this height, so it must not stay at zero.
                    if (y.buyuk_harf <= 0) y.buyuk_harf = f->units_per_EM * 0.7;
                    y.alt_pay = std::fabs(static_cast<double>(f->descender));
                } else {
                    FT_Done_Face(f);
                }
            }
        }
        FcPatternDestroy(m);
        return y;
    }
};

// UTF-8 into code points (bad bytes become U+FFFD).
std::u32string kod_noktalari(std::string_view s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int n;
        // The lead byte gives the length and the first bits. For C4 B0, C4 leaves 4 and B0 leaves
        // 0x30, and (4 << 6) | 0x30 is U+0130.
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { r.push_back(0xFFFD); ++i; continue; }
        if (i + n > s.size()) { r.push_back(0xFFFD); break; }
        bool iyi = true;
        for (int k = 1; k < n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) { iyi = false; break; }
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the lead byte is given up, so decoding resumes at the very next byte and a valid
        // character there is kept.
        if (!iyi) { r.push_back(0xFFFD); ++i; continue; }
        r.push_back(cp);
        i += n;
    }
    return r;
}

// %%c, %%d, %%p and the underline/overline toggles of TEXT.
std::u32string yuzde_kodlari(const std::u32string& s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Three characters are needed, so a "%%" at the very end stays as written. "%%c50" becomes
        // the diameter sign and 50; an unknown code keeps its percent signs.
        if (s[i] == U'%' && i + 2 < s.size() && s[i + 1] == U'%') {
            char32_t k = s[i + 2];
            if (k == U'c' || k == U'C') { r.push_back(U'\u2300'); i += 2; continue; }
            if (k == U'd' || k == U'D') { r.push_back(U'\u00B0'); i += 2; continue; }
            if (k == U'p' || k == U'P') { r.push_back(U'\u00B1'); i += 2; continue; }
            // These toggles are swallowed: no line is drawn under, over or through the letters.
            if (k == U'u' || k == U'U' || k == U'o' || k == U'O' || k == U'k' || k == U'K') { i += 2; continue; }
            if (k == U'%') { r.push_back(U'%'); i += 2; continue; }
        }
        r.push_back(s[i]);
    }
    return r;
}

// MTEXT formatting codes removed; paragraphs split into lines.
std::vector<std::u32string> mtext_satirlari(const std::u32string& s) {
    // There is at least one line even for empty text, which the block height in metin_yollari
    // counts on.
    std::vector<std::u32string> satirlar(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c == U'{' || c == U'}') continue;
        // A lone backslash at the end of the text has no code after it and is kept as a character.
        if (c == U'\\' && i + 1 < s.size()) {
            char32_t k = s[++i];
            switch (k) {
                case U'P': satirlar.emplace_back(); break;
                case U'~': satirlar.back().push_back(U' '); break;
                case U'\\': case U'{': case U'}': satirlar.back().push_back(k); break;
                case U'L': case U'l': case U'O': case U'o': case U'K': case U'k': break;
                // "\S1^2;" comes out as "1/2". Without a closing semicolon the stack takes the
                // rest of the text.
                case U'S': {  // stacked text a^b or a/b: written side by side
                    std::size_t e = s.find(U';', i + 1);
                    std::u32string st = s.substr(i + 1, e == std::u32string::npos ? std::u32string::npos : e - i - 1);
                    for (char32_t x : st) satirlar.back().push_back(x == U'^' || x == U'#' ? U'/' : x);
                    i = e == std::u32string::npos ? s.size() : e;
                    break;
                }
                default: {  // \A1; \H2.5x; \f...; \C1; \T; \Q; \W ... up to ';'
                    std::size_t e = s.find(U';', i + 1);
                    // i stops on the semicolon and the loop's own step passes it; with no
                    // semicolon the rest of the text is dropped.
                    i = e == std::u32string::npos ? s.size() : e;
                    break;
                }
            }
            continue;
        }
        if (c == U'\n') { satirlar.emplace_back(); continue; }
        satirlar.back().push_back(c);
    }
    for (auto& sat : satirlar) sat = yuzde_kodlari(sat);
    return satirlar;
}

// State handed to the FreeType callbacks through their user pointer. su_an points into
// yol->parcalar, so it is valid only until the next contour is added, when ft_tasi sets it anew.
struct Cizici {
    AltYol* su_an = nullptr;
    Yol* yol = nullptr;
    double olcek = 1, kx = 0, ky = 0;
    Vec3 d(const FT_Vector* p) const { return {kx + p->x * olcek, ky + p->y * olcek, 0}; }
    // The current point, which FreeType does not pass to the callbacks: the end of the last
    // segment, or the contour's start when it has none yet.
    Vec3 son() const { return su_an->segmentler.empty() ? su_an->baslangic : su_an->segmentler.back().bitis; }
    void kapat() {
        if (su_an && mesafe(son(), su_an->baslangic) > 0)
            su_an->segmentler.push_back({SegmentTuru::dogru, {}, {}, su_an->baslangic});
    }
};

// Closes the previous contour before push_back, which may move the list and leave su_an pointing
// at freed memory. Returning 0 lets the decomposition go on; the other callbacks return 1 to stop
// it when no contour is open.
int ft_tasi(const FT_Vector* p, void* u) {
    auto* c = static_cast<Cizici*>(u);
    c->kapat();
    c->yol->parcalar.push_back({c->d(p), {}});
    c->su_an = &c->yol->parcalar.back();
    return 0;
}
int ft_cizgi(const FT_Vector* p, void* u) {
    auto* c = static_cast<Cizici*>(u);
    if (!c->su_an) return 1;
    c->su_an->segmentler.push_back({SegmentTuru::dogru, {}, {}, c->d(p)});
    return 0;
}
// Raises the quadratic curve to an identical cubic: each control point lies two thirds of the way
// from an end to the quadratic one. Ends (0,0) and (6,0) with control (3,3) give (2,2) and (4,2).
int ft_konik(const FT_Vector* k, const FT_Vector* p, void* u) {
    auto* c = static_cast<Cizici*>(u);
    if (!c->su_an) return 1;
    Vec3 a = c->son(), q = c->d(k), b = c->d(p);
    c->su_an->segmentler.push_back({SegmentTuru::kubik, a + (q - a) * (2.0 / 3), b + (q - b) * (2.0 / 3), b});
    return 0;
}
int ft_kubik(const FT_Vector* k1, const FT_Vector* k2, const FT_Vector* p, void* u) {
    auto* c = static_cast<Cizici*>(u);
    if (!c->su_an) return 1;
    c->su_an->segmentler.push_back({SegmentTuru::kubik, c->d(k1), c->d(k2), c->d(p)});
    return 0;
}

// The points already include the pen offset within the line, so one matrix places all glyphs of a
// line.
struct Glif {
    Yol yol;       // in font units, origin at the pen position 0
    double ilerleme = 0;
};

// Outlines of one line of text in font units, pen starting at 0; the width.
double satir_yollari(const Yazitipi& f, const std::u32string& s, std::vector<Glif>& out) {
    FT_Face yuz = f.yuz;
    double x = 0;
    FT_UInt onceki = 0;
    // The two zeros are FreeType's shift and delta: coordinates arrive unchanged.
    static const FT_Outline_Funcs islevler = {ft_tasi, ft_cizgi, ft_konik, ft_kubik, 0, 0};
    for (char32_t c : s) {
        FT_UInt g = FT_Get_Char_Index(yuz, c);
        // Kerning moves the pen before the glyph is placed. Index 0 means no previous glyph or one
        // the font lacks, and such pairs are not kerned.
        if (FT_HAS_KERNING(yuz) && onceki && g) {
            FT_Vector k;
            if (FT_Get_Kerning(yuz, onceki, g, FT_KERNING_UNSCALED, &k) == 0) x += k.x;
        }
        onceki = g;
        // Unscaled loading gives outline and advance in font units, matching the unscaled kerning.
        // A glyph that fails to load is left out and does not advance the pen.
        if (FT_Load_Glyph(yuz, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        Glif gl;
        if (yuz->glyph->format == FT_GLYPH_FORMAT_OUTLINE && yuz->glyph->outline.n_points > 0) {
            Cizici c2;
            c2.yol = &gl.yol;
            c2.kx = x;
            gl.yol.parcalar.reserve(yuz->glyph->outline.n_contours);
            FT_Outline_Decompose(&yuz->glyph->outline, &islevler, &c2);
            // ft_tasi closes a contour only when another begins, so the last one is closed here.
            c2.kapat();
        }
        gl.ilerleme = yuz->glyph->advance.x;
        x += gl.ilerleme;
        // A space has an advance but no outline: it moves the pen and adds no path.
        if (!gl.yol.parcalar.empty()) out.push_back(std::move(gl));
    }
    return x;
}

// Width of a text in font units from the glyph advances.
double genislik(const Yazitipi& f, const std::u32string& s) {
    // Kerning is left out, so this can differ a little from the width satir_yollari returns; it
    // serves only to choose line breaks.
    double x = 0;
    for (char32_t c : s) {
        FT_UInt g = FT_Get_Char_Index(f.yuz, c);
        if (FT_Load_Glyph(f.yuz, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            x += f.yuz->glyph->advance.x;
    }
    return x;
}

// Lines broken between words so that none is wider than `en` (font units);
// a single word wider than that stays whole.
std::vector<std::u32string> sar(const Yazitipi& f, const std::vector<std::u32string>& satirlar, double en) {
    // Greedy filling. With en 10, a space of 1 and three words of 4, the second word fits (4+1+4 =
    // 9) and the third does not (9+1+4 = 14), so it starts a new line.
    std::vector<std::u32string> r;
    const double bosluk = genislik(f, U" ");
    for (const std::u32string& sat : satirlar) {
        std::u32string su_an;
        double w = 0;
        std::size_t i = 0;
        bool bos_satir = true;
        // The equal sign lets an empty line through once with an empty word, so blank lines
        // between paragraphs survive.
        while (i <= sat.size()) {
            std::size_t j = sat.find(U' ', i);
            if (j == std::u32string::npos) j = sat.size();
            std::u32string kelime = sat.substr(i, j - i);
            double kw = genislik(f, kelime);
            // The first word skips this test, which is why an overlong word stays whole. The space
            // at a break is dropped.
            if (!bos_satir && w + bosluk + kw > en) {
                r.push_back(su_an);
                su_an = kelime;
                w = kw;
            } else {
                if (!bos_satir) {
                    su_an.push_back(U' ');
                    w += bosluk;
                }
                su_an += kelime;
                w += kw;
            }
            bos_satir = false;
            i = j + 1;
        }
        r.push_back(su_an);
    }
    return r;
}

// Moving the end and control points is exact for straight and cubic segments under an affine
// matrix, and the callbacks above make no other kinds.
void yolu_donustur(Yol& y, const Matris44& m) {
    for (AltYol& a : y.parcalar) {
        a.baslangic = m.nokta(a.baslangic);
        for (Segment& s : a.segmentler) {
            s.k1 = m.nokta(s.k1);
            s.k2 = m.nokta(s.k2);
            s.bitis = m.nokta(s.bitis);
        }
    }
}

// The OCS axes are the columns, so the matrix takes OCS points to world points.
Matris44 ocs_matrisi(const Vec3& eks) {
    Ocs o(eks);
    Matris44 m;
    m(0, 0) = o.ux.x; m(0, 1) = o.uy.x; m(0, 2) = o.uz.x;
    m(1, 0) = o.ux.y; m(1, 1) = o.uy.y; m(1, 2) = o.uz.y;
    m(2, 0) = o.ux.z; m(2, 1) = o.uy.z; m(2, 2) = o.uz.z;
    return m;
}

// Shifts x by y times the tangent: at 15 degrees a point 10 above the baseline moves about 2.68 to
// the right, and the baseline stays.
Matris44 egme(double tan_aci) {
    Matris44 m;
    m(0, 1) = tan_aci;
    return m;
}

}  // namespace

// The first call may load the fallback font. It takes the lock itself, so it must not be called by
// a thread already holding it.
bool metin_cizici_var() {
    Yazitipleri& y = Yazitipleri::tek();
    std::lock_guard<std::mutex> k(y.kilit);
    return y.hazir() && y.bul("", YEDEK_AILE) != nullptr;
}

// Both branches lay out glyphs in font units and then move them with a matrix. An unusable entity
// throws DegerHatasi; a missing library or font throws Hata.
std::vector<Yol> metin_yollari(const Belge& belge, const Varlik& v) {
    bool mtext = v.tur == "MTEXT";
    if (!mtext && v.tur != "TEXT" && v.tur != "ATTRIB" && v.tur != "ATTDEF")
        throw DegerHatasi(v.tur + " bir yazı değil.");
    double h = v.metin_yuksekligi;
    const MetinStili* st = belge.stil(v.stil);
    // Only a height of exactly 0 takes the style's; a negative one is refused by the next check,
    // whose negated form also catches NaN.
    if (h == 0 && st) h = st->yukseklik;
    // Letters a kilometre high in a millimetre drawing are no lettering; at
    // such sizes every glyph flattens into hundreds of thousands of points.
    if (!(h > 0) || !(h <= 1e6)) throw DegerHatasi("Yazı yüksekliği geçersiz.");
    // A cheap bound before decoding: a UTF-8 character has at most four bytes, so more than 40,000
    // bytes must exceed the limit. The exact count is checked after decoding.
    if (v.metin.size() > AZAMI_KARAKTER * 4) throw DegerHatasi("Yazı çok uzun.");

    Yazitipleri& yt = Yazitipleri::tek();
    std::lock_guard<std::mutex> kilit(yt.kilit);
    if (!yt.hazir()) throw Hata("Yazı çizici yüklenemedi.");
    const Yazitipi* f = yt.bul(st ? st->font : "", st ? st->aile : "");
    if (!f) throw Hata("Yazı tipi bulunamadı.");
    // A text height of 7 with capitals of 1400 units gives 0.005.
    const double s = h / f->buyuk_harf;  // font units -> drawing units: capitals as high as the text

    std::vector<Yol> sonuc;
    std::u32string ham = kod_noktalari(v.metin);
    if (ham.size() > AZAMI_KARAKTER) throw DegerHatasi("Yazı çok uzun.");
    if (mtext) {
        std::vector<std::u32string> satirlar = mtext_satirlari(ham);
        // Words wrap at the reference column width when the entity gives one.
        double sutun_genisligi = 0;
        // genislik_carpani holds the column width of an MTEXT only if the entity really carries
        // group 41; otherwise its default would be mistaken for a width.
        for (const Grup& g : v.gruplar)
            if (g.kod == 41) sutun_genisligi = v.genislik_carpani;
        if (sutun_genisligi > 0 && std::isfinite(sutun_genisligi))
            satirlar = sar(*f, satirlar, sutun_genisligi / s);
        // Baselines lie 5/3 of the height apart: height 3 gives 5, and a spacing factor of 2 gives
        // 10.
        double aralik = h * 5.0 / 3.0 * (v.satir_araligi_carpani > 0 ? v.satir_araligi_carpani : 1);
        // Attachment points run 1 to 9 by rows from the top left: 8 gives column 1, row 2, the
        // bottom centre. Values out of range count as 1.
        int bag = v.baglanti >= 1 && v.baglanti <= 9 ? v.baglanti : 1;
        int sutun = (bag - 1) % 3, sira = (bag - 1) / 3;
        // From the top of the first line's capitals to the last baseline. With height 3, spacing 5
        // and three lines it is 13; the first baseline is then at -3 for top, 3.5 for middle and
        // 10 for bottom, where the last baseline falls on 0.
        double toplam = h + aralik * (static_cast<double>(satirlar.size()) - 1);
        // Baseline of the first line, measured from the attachment point.
        double y0 = sira == 0 ? -h : sira == 1 ? -h + toplam / 2 : -h + toplam;
        // Frame: the direction vector (world) when given, else the rotation in the OCS.
        Matris44 yer;
        if (v.p2_var && uzunluk(v.p2) > 0) {
            Vec3 n = birimle(v.ekstruzyon);
            if (uzunluk(n) == 0) n = {0, 0, 1};
            // Removes the part of the direction along the normal so that the axes are
            // perpendicular. A direction parallel to the normal leaves nothing, and the OCS x axis
            // takes its place.
            Vec3 ux = birimle(v.p2 - n * nokta_carpim(v.p2, n));
            if (uzunluk(ux) == 0) ux = Ocs(n).ux;
            Vec3 uy = capraz(n, ux);
            Vec3 p = v.p1;  // MTEXT's insertion point is a world point
            yer(0, 0) = ux.x; yer(0, 1) = uy.x; yer(0, 2) = n.x; yer(0, 3) = p.x;
            yer(1, 0) = ux.y; yer(1, 1) = uy.y; yer(1, 2) = n.y; yer(1, 3) = p.y;
            yer(2, 0) = ux.z; yer(2, 1) = uy.z; yer(2, 2) = n.z; yer(2, 3) = p.z;
        } else {
            // The translation is outermost because the insertion point is in world coordinates;
            // only the rotation belongs to the OCS.
            yer = Matris44::oteleme(v.p1.x, v.p1.y, v.p1.z) * ocs_matrisi(v.ekstruzyon) *
                  Matris44::z_donme(v.donme * PI / 180);
        }
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            std::vector<Glif> g;
            double w = satir_yollari(*f, satirlar[i], g) * s;
            // Each line is aligned by its own width, so centred and right-hand lines need not
            // share a left edge.
            double x0 = sutun == 0 ? 0 : sutun == 1 ? -w / 2 : -w;
            Matris44 m = yer * Matris44::oteleme(x0, y0 - aralik * static_cast<double>(i), 0) *
                         Matris44::olcekleme(s, s, 1);
            for (Glif& gl : g) {
                yolu_donustur(gl.yol, m);
                sonuc.push_back(std::move(gl.yol));
            }
        }
    } else {
        std::u32string metin = yuzde_kodlari(ham);
        std::vector<Glif> g;
        // The entity's own factor comes first, then the style's, then 1; values not above zero are
        // passed over.
        double genislik = v.genislik_carpani > 0 ? v.genislik_carpani : (st && st->genislik_carpani > 0 ? st->genislik_carpani : 1);
        genislik = std::clamp(genislik, 0.01, 100.0);  // the range CAD programs accept
        double w_birim = satir_yollari(*f, metin, g);  // font units
        double w = w_birim * s * genislik;
        int yh = v.yatay_hiza, dh = v.dikey_hiza;
        Vec3 konum = v.p1;
        double sx = s * genislik, sy = s;
        double donme = v.donme * PI / 180;
        double x0 = 0, y0 = 0;
        // With any alignment other than the default, the second point is the anchor, provided the
        // entity gave one.
        bool hizali = (yh != 0 || dh != 0) && v.p2_var;
        if (hizali) konum = v.p2;
        // Text without width cannot be stretched between two points; w > 0 keeps it from the
        // division below.
        if ((yh == 3 || yh == 5) && dh == 0 && v.p2_var && w > 0) {
            // Aligned and fit: the text spans the two points.
            Vec3 a = v.p1, b = v.p2;
            double l = std::hypot(b.x - a.x, b.y - a.y);
            donme = std::atan2(b.y - a.y, b.x - a.x);
            konum = a;
            // Aligned text scales both ways, fitted text in width only. A distance of 50 for text
            // 40 wide gives 1.25.
            if (yh == 3) {
                double k = l / w;
                sx *= k;
                sy *= k;
            } else {
                sx *= l / w;
            }
            w = l;
        } else {
            if (yh == 1 || yh == 4) x0 = -w / 2;
            else if (yh == 2) x0 = -w;
            double cap = h;
            // Offsets of the baseline from the anchor: for height 10, -5 for middle and -10 for
            // top. Bottom alignment raises the text by the font's descender.
            if (yh == 4 && dh == 0) y0 = -cap / 2;
            else if (dh == 1) y0 = f->alt_pay * s;
            else if (dh == 2) y0 = -cap / 2;
            else if (dh == 3) y0 = -cap;
        }
        // The tangent grows without bound towards 90 degrees, so the slant is held to 85 either
        // way.
        double egik = std::tan(std::clamp(v.egiklik, -85.0, 85.0) * PI / 180);
        double ayna_x = (v.uretim_bayraklari & 2) ? -1 : 1;
        double ayna_y = (v.uretim_bayraklari & 4) ? -1 : 1;
        // Read from the right: scale, slant about the baseline, shift to the alignment, mirror
        // about the anchor, rotate, move, then OCS to world. Unlike MTEXT, the anchor is an OCS
        // point, so its translation stands inside the OCS matrix.
        Matris44 m = ocs_matrisi(v.ekstruzyon) * Matris44::oteleme(konum.x, konum.y, konum.z) *
                     Matris44::z_donme(donme) * Matris44::olcekleme(ayna_x, ayna_y, 1) *
                     Matris44::oteleme(x0, y0, 0) * egme(egik) * Matris44::olcekleme(sx, sy, 1);
        for (Glif& gl : g) {
            yolu_donustur(gl.yol, m);
            sonuc.push_back(std::move(gl.yol));
        }
    }
    // Applied last, to points already placed by the entity's own values.
    if (v.ek_donusum)
        for (Yol& y : sonuc) yolu_donustur(y, *v.ek_donusum);
    return sonuc;
}

}  // namespace velmorak::dxf
