// Printing through CUPS (see yazici.h).
#include "quote/yazici.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

namespace velmorak {

// Turns chosen PDF pages into a single print job. cups_yazdir finds the printer, takes the size
// and margins of its sheet through aygit_bilgisi, and lets sayfa_yeri work out where each page
// goes. Poppler renders the pages as pictures and cairo collects them in a PDF held in memory. The
// job is created only when that PDF is complete, so a page that fails to render sends nothing to
// the printer. From then on a failed transfer cancels the job before the error is thrown.
AygitBilgisi aygit_bilgisi(int dpi_x, int dpi_y, int fiziksel_g, int fiziksel_y, int yatay, int dikey, int ofs_x,
                           int ofs_y) {
    AygitBilgisi a;
    a.dpi_x = dpi_x != 0 ? dpi_x : 300;
    a.dpi_y = dpi_y != 0 ? dpi_y : 300;
    a.kag_g = fiziksel_g != 0 ? fiziksel_g : yatay;
    a.kag_y = fiziksel_y != 0 ? fiziksel_y : dikey;
    a.ofs_x = ofs_x;
    a.ofs_y = ofs_y;
    return a;
}

// Works in device pixels. An 842 x 1191 pt page at 300 dpi is about 3508 x 4963 pixels; on a 2480
// x 3508 sheet k becomes about 0.707 and both sides shrink by it.
SayfaYeri sayfa_yeri(double gen_pt, double yuk_pt, const AygitBilgisi& a) {
    SayfaYeri s;
    s.g = gen_pt / 72.0 * a.dpi_x;
    s.y = yuk_pt / 72.0 * a.dpi_y;
    // The negated comparisons also catch NaN, which a plain "<= 0" would let through. Zero must
    // stop here because the next step divides by both sizes.
    if (!(s.g > 0) || !(s.y > 0) || !std::isfinite(s.g) || !std::isfinite(s.y))
        throw DegerHatasi("Sayfanın boyutu yok.");
    s.k = std::min({1.0, a.kag_g / s.g, a.kag_y / s.y});
    s.g *= s.k;
    s.y *= s.k;
    // Centred on the physical sheet, then counted from the corner of the printable area: sheet
    // 2480, page 2000, offset 50 gives 240 - 50 = 190. The result is negative when the page
    // reaches into the margin.
    s.x0 = (a.kag_g - s.g) / 2.0 - a.ofs_x;
    s.y0 = (a.kag_y - s.y) / 2.0 - a.ofs_y;
    // A 600 dpi device still gets a picture of 300 pixels per inch; the placing stretches it to
    // the full rectangle.
    s.olcek = std::min(a.dpi_x, EN_FAZLA_DPI) / 72.0 * s.k;
    // Toward zero, the far edges from the sums.
    s.sol = static_cast<long long>(std::trunc(s.x0));
    s.ust = static_cast<long long>(std::trunc(s.y0));
    // From 10.6 with width 5.6 the edge is trunc(16.2) = 16; truncating both parts first would
    // give 15 and lose a pixel.
    s.sag = static_cast<long long>(std::trunc(s.x0 + s.g));
    s.alt = static_cast<long long>(std::trunc(s.y0 + s.y));
    return s;
}

std::vector<int> sayfa_listesi(int ilk, int son, int n) {
    std::vector<int> s;
    // A range of 0 to 9 in a three-page document gives 0, 1, 2.
    for (int i = std::max(1, ilk); i <= std::min(son, n); ++i) s.push_back(i - 1);
    return s;
}

namespace {

// Owns the destination array of CUPS. Pointers taken from it hold only as long as this object
// lives.
struct Hedefler {
    cups_dest_t* d = nullptr;
    int n = 0;
    Hedefler() { n = cupsGetDests2(CUPS_HTTP_DEFAULT, &d); }
    ~Hedefler() { cupsFreeDests(n, d); }
};

}  // namespace

std::vector<Yazici> yazicilari_listele() {
    Hedefler h;
    std::vector<Yazici> v;
    for (int i = 0; i < h.n; ++i) {
        const cups_dest_t& d = h.d[i];
        // An instance is a saved option set of a printer that is already listed under the same
        // name.
        if (d.instance) continue;
        const char* aciklama = cupsGetOption("printer-info", d.num_options, d.options);
        v.push_back({d.name, aciklama ? aciklama : "", d.is_default != 0});
    }
    // true sorts above false, and the stable sort keeps the order of CUPS among the others.
    std::stable_sort(v.begin(), v.end(), [](const Yazici& a, const Yazici& b) { return a.varsayilan > b.varsayilan; });
    return v;
}

void cups_yazdir(const std::string& yazici, const poppler::document& pdf, const std::vector<int>& sayfalar,
                 const std::string& belge_adi, int kopya) {
    if (sayfalar.empty()) throw YaziciHatasi("Yazdırılacak sayfa yok.");
    Hedefler h;
    // d points into the array of h, so h has to stay in scope until the job is finished.
    cups_dest_t* d = cupsGetDest(yazici.c_str(), nullptr, h.n, h.d);
    if (!d) throw YaziciHatasi("Yazıcı bulunamadı: " + yazici);
    std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> bilgi(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d),
                                                                  cupsFreeDestInfo);
    // The sheet in hundredths of a millimetre; A4 when the printer tells none.
    cups_size_t kagit{};
    if (!bilgi || !cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d, bilgi.get(), 0, &kagit) || kagit.width <= 0 ||
        kagit.length <= 0) {
        // Clearing the whole struct also zeroes the margins, so the A4 fallback is printable from
        // edge to edge.
        kagit = cups_size_t{};
        kagit.width = 21000;
        kagit.length = 29700;
    }
    // 2540 hundredths of a millimetre make an inch: 21000 becomes 2480 pixels at 300 dpi.
    auto piksel = [](int yuzde_mm) { return static_cast<int>(std::lround(yuzde_mm / 2540.0 * EN_FAZLA_DPI)); };
    const AygitBilgisi a =
        aygit_bilgisi(EN_FAZLA_DPI, EN_FAZLA_DPI, piksel(kagit.width), piksel(kagit.length),
                      piksel(kagit.width - kagit.left - kagit.right), piksel(kagit.length - kagit.top - kagit.bottom),
                      piksel(kagit.left), piksel(kagit.top));
    const double pt = 72.0 / EN_FAZLA_DPI;  // points per device pixel

    // The pages, each a picture placed on the sheet, as one PDF document.
    std::string belge;
    cairo_surface_t* yuzey = cairo_pdf_surface_create_for_stream(
        [](void* k, const unsigned char* v, unsigned int n) {
            static_cast<std::string*>(k)->append(reinterpret_cast<const char*>(v), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &belge, a.kag_g * pt, a.kag_y * pt);
    cairo_t* cr = cairo_create(yuzey);
    // Cleans up on a throw as well. Declared after belge, so it is destroyed first: closing the
    // surface may still append bytes to that string.
    struct Temizle {
        cairo_surface_t* y;
        cairo_t* c;
        ~Temizle() {
            cairo_destroy(c);
            cairo_surface_destroy(y);
        }
    } temizle{yuzey, cr};
    for (int i : sayfalar) {
        if (i < 0 || i >= pdf.pages()) throw DegerHatasi("Belgede " + std::to_string(i + 1) + ". sayfa yok.");
        std::unique_ptr<poppler::page> sayfa(pdf.create_page(i));
        if (!sayfa) throw Hata("Sayfa açılamadı: " + std::to_string(i + 1));
        const poppler::rectf r = sayfa->page_rect(poppler::media_box);
        const SayfaYeri yer = sayfa_yeri(r.width(), r.height(), a);
        poppler::page_renderer cizer;
        cizer.set_render_hint(poppler::page_renderer::antialiasing, true);
        cizer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
        cizer.set_paper_color(0xFFFFFFFF);
        // This format has the pixel layout of CAIRO_FORMAT_ARGB32, so cairo can read the picture's
        // memory in place.
        cizer.set_image_format(poppler::image::format_argb32);
        poppler::image resim = cizer.render_page(sayfa.get(), yer.olcek * 72.0, yer.olcek * 72.0);
        sayfa.reset();
        if (!resim.is_valid() || resim.width() <= 0 || resim.height() <= 0)
            throw Hata("Sayfa çizilemedi: " + std::to_string(i + 1));
        cairo_surface_t* r_yuzey = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(resim.data()), CAIRO_FORMAT_ARGB32, resim.width(), resim.height(),
            resim.bytes_per_row());
        cairo_save(cr);
        // sol and ust count from the printable area, the cairo page from the sheet edge, so the
        // offsets are added back.
        cairo_translate(cr, (yer.sol + a.ofs_x) * pt, (yer.ust + a.ofs_y) * pt);
        // Scales by the real pixel size of the picture, so it fills the truncated rectangle
        // whatever rounding the renderer did.
        cairo_scale(cr, (yer.sag - yer.sol) * pt / resim.width(), (yer.alt - yer.ust) * pt / resim.height());
        cairo_set_source_surface(cr, r_yuzey, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_show_page(cr);
        // The pixels belong to resim, which is freed at the end of this pass, so the surface must
        // let go of them first.
        cairo_surface_finish(r_yuzey);
        cairo_surface_destroy(r_yuzey);
    }
    // Finishing writes the end of the PDF; only afterwards is belge complete and the status final.
    cairo_surface_finish(yuzey);
    if (cairo_surface_status(yuzey) != CAIRO_STATUS_SUCCESS) throw YaziciHatasi("Yazdırma başlatılamadı.");

    // The copies are the printer's: one document, the job's "copies".
    int secenek_sayisi = 0;
    cups_option_t* secenekler = nullptr;
    secenek_sayisi = cupsAddIntegerOption("copies", std::clamp(kopya, 1, EN_FAZLA_KOPYA), secenek_sayisi, &secenekler);
    int is_no = 0;
    const ipp_status_t olustu =
        cupsCreateDestJob(CUPS_HTTP_DEFAULT, d, bilgi.get(), &is_no, belge_adi.c_str(), secenek_sayisi, secenekler);
    cupsFreeOptions(secenek_sayisi, secenekler);
    // Codes up to this one are successes, including a job accepted with ignored or conflicting
    // options.
    if (olustu > IPP_STATUS_OK_CONFLICTING) throw YaziciHatasi("Yazdırma başlatılamadı.");
    auto iptal = [&] { cupsCancelDestJob(CUPS_HTTP_DEFAULT, d, is_no); };
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, d, bilgi.get(), is_no, belge_adi.c_str(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, belge.data(), belge.size()) != HTTP_STATUS_CONTINUE) {
        iptal();
        throw YaziciHatasi("Sayfa yazıcıya gönderilemedi.");
    }
    // The printer's answer to the document arrives only here, so a job whose bytes were all sent
    // can still fail.
    if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, d, bilgi.get()) > IPP_STATUS_OK_CONFLICTING) {
        iptal();
        throw YaziciHatasi("Sayfa yazıcıya gönderilemedi.");
    }
}

}  // namespace velmorak
