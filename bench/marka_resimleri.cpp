// Draws the brand pictures of the resource folder: the logo
// "daxtero_logo.png", the square program icon "daxtero_ikon.png" and the
// window icon file "daxtero.ico" (PNG images of 16, 32, 48 and 256 px).
// The committed files in resimler/ come from this tool; run it again after a
// change of the design:
//
//     marka_resimleri OUT_FOLDER
//
// The mark: a sheet on the dark brand plate with a part's contour being cut
// out of it in the brand red, the laser's spark at the cut's head.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
constexpr Rgb KOYU{22 / 255.0, 24 / 255.0, 28 / 255.0};
constexpr Rgb KIRMIZI{217 / 255.0, 35 / 255.0, 45 / 255.0};
constexpr Rgb SAC{0.80, 0.82, 0.85};       // the sheet
constexpr Rgb SAC_KENAR{0.62, 0.65, 0.70};  // its lit edge
constexpr Rgb YAZI{230 / 255.0, 230 / 255.0, 230 / 255.0};

void renk(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void yuvarlak_dikdortgen(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// The mark in the square (x, y, s): on a dark plate when `plaka`.
void isaret(cairo_t* cr, double x, double y, double s, bool plaka) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    if (plaka) {
        yuvarlak_dikdortgen(cr, 0, 0, 1, 1, 0.2);
        renk(cr, KOYU);
        cairo_fill(cr);
    }
    // The sheet, a little turned, so that it reads as a plate and not as a
    // frame.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -8 * PI / 180);
    yuvarlak_dikdortgen(cr, -0.33, -0.33, 0.66, 0.66, 0.05);
    renk(cr, SAC);
    cairo_fill_preserve(cr);
    renk(cr, SAC_KENAR);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    // The part being cut: a "D" whose contour is cut three quarters of the
    // way round; the spark sits at the cut's head.
    const double cx = -0.05, r = 0.19;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // the part's whole contour, faint
    cairo_move_to(cr, -0.2, -r);
    cairo_line_to(cr, cx, -r);
    cairo_arc(cr, cx, 0, r, -PI / 2, PI / 2);
    cairo_line_to(cr, -0.2, r);
    cairo_close_path(cr);
    renk(cr, KOYU, 0.35);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    // the cut so far
    cairo_move_to(cr, -0.2, r);
    cairo_line_to(cr, -0.2, -r);
    cairo_line_to(cr, cx, -r);
    cairo_arc(cr, cx, 0, r, -PI / 2, PI / 5);
    renk(cr, KIRMIZI);
    cairo_set_line_width(cr, 0.075);
    cairo_stroke(cr);
    const double kx = cx + r * std::cos(PI / 5), ky = r * std::sin(PI / 5);
    cairo_pattern_t* isik = cairo_pattern_create_radial(kx, ky, 0, kx, ky, 0.16);
    cairo_pattern_add_color_stop_rgba(isik, 0, 1, 0.95, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(isik, 0.3, KIRMIZI.r, KIRMIZI.g, KIRMIZI.b, 0.9);
    cairo_pattern_add_color_stop_rgba(isik, 1, KIRMIZI.r, KIRMIZI.g, KIRMIZI.b, 0);
    cairo_set_source(cr, isik);
    cairo_arc(cr, kx, ky, 0.16, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(isik);
    cairo_restore(cr);
    cairo_restore(cr);
}

cairo_surface_t* ikon(int n) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(s);
    isaret(cr, 0, 0, n, true);
    cairo_destroy(cr);
    return s;
}

// 769 × 373 like the quote's letterhead cell: the mark and the brand word on
// the dark plate, a red rule under the word.
cairo_surface_t* logo() {
    constexpr int G = 769, H = 373;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, G, H);
    cairo_t* cr = cairo_create(s);
    yuvarlak_dikdortgen(cr, 0, 0, G, H, 40);
    renk(cr, KOYU);
    cairo_fill(cr);
    isaret(cr, 28, (H - 300) / 2.0, 300, false);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const char* ad = "DAXTERO";
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, ad, &e);
    const double x0 = 345, genislik = G - x0 - 40;
    cairo_set_font_size(cr, 100 * genislik / e.x_advance);
    cairo_text_extents(cr, ad, &e);
    const double taban = H / 2.0 + e.height / 2 - 12;
    renk(cr, YAZI);
    cairo_move_to(cr, x0 - e.x_bearing, taban);
    cairo_show_text(cr, ad);
    renk(cr, KIRMIZI);
    cairo_rectangle(cr, x0, taban + 22, e.width, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

cairo_status_t biriktir(void* kap, const unsigned char* veri, unsigned int n) {
    static_cast<std::string*>(kap)->append(reinterpret_cast<const char*>(veri), n);
    return CAIRO_STATUS_SUCCESS;
}

std::string png(cairo_surface_t* s) {
    std::string b;
    cairo_surface_write_to_png_stream(s, biriktir, &b);
    return b;
}

void le(std::string& b, std::uint32_t v, int bayt) {
    for (int i = 0; i < bayt; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// An icon file of PNG images (the form Windows reads since Vista).
std::string ico(const std::vector<int>& boylar) {
    std::vector<std::string> resimler;
    for (int n : boylar) {
        cairo_surface_t* s = ikon(n);
        resimler.push_back(png(s));
        cairo_surface_destroy(s);
    }
    std::string b;
    le(b, 0, 2);
    le(b, 1, 2);  // icon
    le(b, static_cast<std::uint32_t>(boylar.size()), 2);
    std::uint32_t konum = 6 + 16 * static_cast<std::uint32_t>(boylar.size());
    for (std::size_t i = 0; i < boylar.size(); ++i) {
        const int n = boylar[i];
        b.push_back(static_cast<char>(n >= 256 ? 0 : n));  // 0 stands for 256
        b.push_back(static_cast<char>(n >= 256 ? 0 : n));
        b.push_back(0);  // no palette
        b.push_back(0);
        le(b, 1, 2);   // planes
        le(b, 32, 2);  // bits per pixel
        le(b, static_cast<std::uint32_t>(resimler[i].size()), 4);
        le(b, konum, 4);
        konum += static_cast<std::uint32_t>(resimler[i].size());
    }
    for (const std::string& r : resimler) b += r;
    return b;
}

bool yaz(const std::filesystem::path& yol, const std::string& b) {
    std::ofstream f(yol, std::ios::binary | std::ios::trunc);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "kullanım: %s KLASÖR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path k = argv[1];
    std::error_code hk;
    std::filesystem::create_directories(k, hk);
    cairo_surface_t* l = logo();
    cairo_surface_t* i = ikon(256);
    const bool tamam = yaz(k / "daxtero_logo.png", png(l)) && yaz(k / "daxtero_ikon.png", png(i)) &&
                       yaz(k / "daxtero.ico", ico({16, 32, 48, 256}));
    cairo_surface_destroy(l);
    cairo_surface_destroy(i);
    // The font caches go too, so that a leak check sees nothing of ours.
    cairo_debug_reset_static_data();
    FcFini();
    if (!tamam) {
        std::fprintf(stderr, "yazılamadı: %s\n", k.string().c_str());
        return 1;
    }
    return 0;
}
