// A small flowing layout engine over cairo + pango for the quote PDF:
// paragraphs in styles (pango markup: <b>, line breaks), tables with style
// commands and repeated header rows, spacers, PNG pictures, page breaks and
// keep-together groups, flowed over A4 pages and written as PDF bytes with
// the DejaVu faces embedded. Sizes are PDF points (1/72 inch).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;

namespace velmorak::pdf {

inline constexpr double MM = 72.0 / 25.4;
inline constexpr double A4_GENISLIK = 210.0 * MM;
inline constexpr double A4_YUKSEKLIK = 297.0 * MM;

struct Renk {
    double r = 0, g = 0, b = 0;
    // "#RRGGBB" or "white"; anything else throws DegerHatasi.
    static Renk metinden(std::string_view hex);
};

// The two faces of the quote: "DejaVu" and "DejaVu-Bold".
struct Stil {
    std::string yuz = "DejaVu";
    double boyut = 10;
    double satir = 12;  // leading
    Renk renk;
    double once = 0, sonra = 0;
};

// Text for pango markup: & < > " ' escaped, so a value prints as written.
std::string kacis(std::string_view metin);

// What flowables need while they are measured and drawn.
struct Baglam {
    cairo_t* cr = nullptr;
    PangoContext* pango = nullptr;
};

class Oge {
public:
    virtual ~Oge() = default;
    // Measures for an available width; returns the height (without once/sonra).
    virtual double sar(Baglam& b, double genislik) = 0;
    // Draws at the top-left corner (x, y), y growing downwards; after sar.
    virtual void ciz(Baglam& b, double x, double y) = 0;
    // Splits into a part that fits `yukseklik` and the rest; empty when it
    // cannot. With `zorla` (the top of an empty page) the first part holds at
    // least one line or row even when that alone is taller, so that a long
    // element never loses what follows its tallest piece.
    virtual std::vector<std::shared_ptr<Oge>> bol(Baglam&, double /*genislik*/, double /*yukseklik*/,
                                                  bool /*zorla*/ = false) {
        return {};
    }
    virtual double once() const { return 0; }
    virtual double sonra() const { return 0; }
    // The width sar() found (tables narrower than the frame are centred).
    virtual double genislik() const { return 0; }
};
using OgeP = std::shared_ptr<Oge>;

// Markup text: pass user values through kacis() first.
OgeP paragraf(std::string isaretli, const Stil& stil);
OgeP bosluk(double genislik, double yukseklik);
// A PNG drawn at the given size. Throws DosyaHatasi when the file is missing
// or not a readable PNG, DegerHatasi when it has no size or is huge.
OgeP resim(const std::string& png_yolu, double genislik, double yukseklik);
// Natural pixel size of a PNG (its header), with the same checks.
std::array<int, 2> png_boyutu(const std::string& png_yolu);
// The picture at the largest size that fits the box, aspect ratio kept.
OgeP sigdirilmis_resim(const std::string& png_yolu, double maks_genislik, double maks_yukseklik);
OgeP sayfa_sonu();
OgeP bir_arada(std::vector<OgeP> ogeler);

// A table cell: plain text (style commands set its face, size, colour), one
// flowable or a list of flowables drawn one under another.
using Hucre = std::variant<std::string, OgeP, std::vector<OgeP>>;

// One style command over the cells (c0, r0)–(c1, r1); negative numbers
// count from the end. Commands apply in order, later ones win.
struct Komut {
    std::string ad;  // FONTNAME FONTSIZE TEXTCOLOR ALIGN VALIGN *PADDING BACKGROUND GRID BOX INNERGRID LINEBELOW LINEABOVE
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    std::string metin;  // face, alignment, colour of BACKGROUND/TEXTCOLOR
    double sayi = 0;    // size, padding, line width
    std::string renk;   // line colour
};

OgeP tablo(std::vector<std::vector<Hucre>> satirlar, std::vector<double> sutun_genislikleri,
           std::vector<Komut> komutlar, int tekrar_satir = 0);

// Flows the story over A4 portrait pages with the given margin and returns
// the PDF bytes. Throws Hata when the DejaVu faces are missing or cairo fails.
std::string belge_olustur(const std::vector<OgeP>& hikaye, double kenar = 20.0 * MM);

// Throws Hata unless fontconfig resolves "DejaVu Sans" regular and bold to
// DejaVu files (the faces are embedded, so they must be the real ones).
void fontlari_kaydet();

}  // namespace velmorak::pdf
