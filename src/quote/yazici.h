// Printing PDF pages through CUPS: the printers (CUPS destinations), the
// placing of a page at its true size on the printer's sheet (pure
// arithmetic, tested on its own), and one job that carries the chosen pages,
// each rendered as a picture of at most 300 pixels per inch and placed on
// the sheet, handed to CUPS through its API (no command line).
#pragma once

#include <string>
#include <vector>

#include "core/errors.h"

namespace poppler {
class document;
}

namespace velmorak {

// The printing error; its text is shown to the user as it is.
class YaziciHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "YaziciHatasi"; }
};

inline constexpr int EN_FAZLA_DPI = 300;
inline constexpr int EN_FAZLA_KOPYA = 999;

// The figures of a printing device, in device pixels and pixels per inch,
// already with their fallbacks (0 dpi means 300; no sheet size means the
// printable area).
struct AygitBilgisi {
    int dpi_x = 300, dpi_y = 300;
    int kag_g = 0, kag_y = 0;  // physical sheet
    int ofs_x = 0, ofs_y = 0;  // sheet edge to printable area
};

// Fallbacks of the raw device answers.
AygitBilgisi aygit_bilgisi(int dpi_x, int dpi_y, int fiziksel_g, int fiziksel_y, int yatay_cozunurluk,
                           int dikey_cozunurluk, int ofs_x, int ofs_y);

// Where one page goes: shrink factor k (never above 1), its size and corner
// in device pixels, the rectangle truncated toward zero, and the rendering
// scale in picture pixels per point.
struct SayfaYeri {
    double k = 1, g = 0, y = 0, x0 = 0, y0 = 0, olcek = 0;
    long long sol = 0, ust = 0, sag = 0, alt = 0;
};
// Throws DegerHatasi for a page without width or height.
SayfaYeri sayfa_yeri(double gen_pt, double yuk_pt, const AygitBilgisi& a);

// 0-based pages of a 1-based range: first below 1 raised to 1, last beyond
// the page count cut to it; an empty range gives no page.
std::vector<int> sayfa_listesi(int ilk, int son, int sayfa_sayisi);

struct Yazici {
    std::string ad;
    std::string aciklama;
    bool varsayilan = false;
};

// The CUPS destinations, the default first; empty without a print service.
std::vector<Yazici> yazicilari_listele();

// Prints the pages (0-based, in the order given) of `pdf` on the printer as
// one job named `belge_adi`, `kopya` copies of it (1 to EN_FAZLA_KOPYA).
// Errors: YaziciHatasi "Yazdırılacak sayfa yok." (no page: nothing is sent),
// "Yazıcı bulunamadı: " + name, "Yazdırma başlatılamadı.", "Sayfa yazıcıya
// gönderilemedi."; a page outside the document or a render failure gives its
// own text. The job is cancelled on any failure.
void cups_yazdir(const std::string& yazici, const poppler::document& pdf, const std::vector<int>& sayfalar,
                 const std::string& belge_adi, int kopya = 1);

}  // namespace velmorak
