// Picture work over cairo and plain loops; see resim_islem.h.
#include "ui/resim_islem.h"

#include "core/errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

namespace velmorak::ui {

namespace {

std::size_t boyut(int g, int y) {
    return static_cast<std::size_t>(g) * static_cast<std::size_t>(y) * 4;
}

std::uint8_t sikistir(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

double lanczos3(double x) {
    x = std::fabs(x);
    if (x < 1e-12) return 1.0;
    if (x >= 3.0) return 0.0;
    const double px = std::numbers::pi * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

// Weights of one output row or column: for each output position the first
// source index and the normalised weights.
struct Agirliklar {
    std::vector<int> bas;
    std::vector<std::vector<double>> w;
};

Agirliklar agirliklar(int kaynak, int hedef) {
    Agirliklar a;
    const double olcek = static_cast<double>(kaynak) / hedef;
    const double filtre = std::max(olcek, 1.0);
    const double destek = 3.0 * filtre;
    for (int i = 0; i < hedef; ++i) {
        const double merkez = (i + 0.5) * olcek;
        const int x0 = std::max(0, static_cast<int>(std::floor(merkez - destek + 0.5)));
        const int x1 = std::min(kaynak, static_cast<int>(std::floor(merkez + destek + 0.5)));
        std::vector<double> w;
        double toplam = 0;
        for (int x = x0; x < x1; ++x) {
            const double v = lanczos3((x - merkez + 0.5) / filtre);
            w.push_back(v);
            toplam += v;
        }
        if (toplam != 0)
            for (double& v : w) v /= toplam;
        a.bas.push_back(x0);
        a.w.push_back(std::move(w));
    }
    return a;
}

}  // namespace

Resim bos_resim(int genislik, int yukseklik) {
    Resim r;
    r.genislik = genislik;
    r.yukseklik = yukseklik;
    r.piksel.assign(boyut(genislik, yukseklik), 0);
    return r;
}

Renk::Renk(const char* ad) {
    if (!ad) return;
    const std::string s(ad);
    if (s == "white") {
        r = g = b = 1.0;
        var = true;
        return;
    }
    unsigned v = 0;
    if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x", &v) != 1)
        throw DegerHatasi("renk anlaşılmadı: " + s);
    r = ((v >> 16) & 255) / 255.0;
    g = ((v >> 8) & 255) / 255.0;
    b = (v & 255) / 255.0;
    var = true;
}

Renk Renk::rgb(int r, int g, int b) {
    Renk k;
    k.r = r / 255.0;
    k.g = g / 255.0;
    k.b = b / 255.0;
    k.var = true;
    return k;
}

Cizim::Cizim(int genislik, int yukseklik)
    : gen_(genislik), yuk_(yukseklik), s_(genislik), w_(std::max(1, genislik / 16)) {
    yuzey_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, genislik), std::max(1, yukseklik));
    cr_ = cairo_create(yuzey_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(yuzey_);
        throw Hata("çizim yüzeyi için bellek ayrılamadı");
    }
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
}

Cizim::~Cizim() {
    cairo_destroy(cr_);
    cairo_surface_destroy(yuzey_);
}

void Cizim::dikdortgen_px(double x0, double y0, double x1, double y1, Renk dolgu, Renk cizgi, double gen) {
    if (dolgu.var) {
        cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
        cairo_set_source_rgb(cr_, dolgu.r, dolgu.g, dolgu.b);
        cairo_fill(cr_);
    }
    if (cizgi.var) {
        const double h = gen / 2;
        cairo_rectangle(cr_, x0 + h, y0 + h, std::max(0.0, x1 - x0 - gen), std::max(0.0, y1 - y0 - gen));
        cairo_set_source_rgb(cr_, cizgi.r, cizgi.g, cizgi.b);
        cairo_set_line_width(cr_, gen);
        cairo_stroke(cr_);
    }
}

void Cizim::dikdortgen(double x0, double y0, double x1, double y1, Renk dolgu, Renk cizgi, double gen) {
    dikdortgen_px(x0 * gen_, y0 * yuk_, x1 * gen_, y1 * yuk_, dolgu, cizgi, gen);
}

void Cizim::elips(double x0, double y0, double x1, double y1, Renk dolgu, Renk cizgi, double gen) {
    const double cx = (x0 + x1) / 2 * gen_, cy = (y0 + y1) / 2 * yuk_;
    const double rx = (x1 - x0) / 2 * gen_, ry = (y1 - y0) / 2 * yuk_;
    auto yol = [&](double ax, double ay) {
        if (ax <= 0 || ay <= 0) return false;
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, ax, ay);
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr_);
        return true;
    };
    if (dolgu.var && yol(rx, ry)) {
        cairo_set_source_rgb(cr_, dolgu.r, dolgu.g, dolgu.b);
        cairo_fill(cr_);
    }
    if (cizgi.var && yol(rx - gen / 2, ry - gen / 2)) {
        cairo_set_source_rgb(cr_, cizgi.r, cizgi.g, cizgi.b);
        cairo_set_line_width(cr_, gen);
        cairo_stroke(cr_);
    }
}

void Cizim::yuvarlak_dikdortgen(double x0, double y0, double x1, double y1, double r, Renk dolgu, Renk cizgi,
                                double gen) {
    auto yol = [&](double a0, double b0, double a1, double b1, double rr) {
        rr = std::clamp(rr, 0.0, std::min(a1 - a0, b1 - b0) / 2);
        const double pi = std::numbers::pi;
        cairo_new_path(cr_);
        cairo_arc(cr_, a1 - rr, b0 + rr, rr, -pi / 2, 0);
        cairo_arc(cr_, a1 - rr, b1 - rr, rr, 0, pi / 2);
        cairo_arc(cr_, a0 + rr, b1 - rr, rr, pi / 2, pi);
        cairo_arc(cr_, a0 + rr, b0 + rr, rr, pi, 3 * pi / 2);
        cairo_close_path(cr_);
    };
    const double a0 = x0 * gen_, b0 = y0 * yuk_, a1 = x1 * gen_, b1 = y1 * yuk_;
    if (dolgu.var) {
        yol(a0, b0, a1, b1, r);
        cairo_set_source_rgb(cr_, dolgu.r, dolgu.g, dolgu.b);
        cairo_fill(cr_);
    }
    if (cizgi.var) {
        const double h = gen / 2;
        yol(a0 + h, b0 + h, a1 - h, b1 - h, std::max(0.0, r - h));
        cairo_set_source_rgb(cr_, cizgi.r, cizgi.g, cizgi.b);
        cairo_set_line_width(cr_, gen);
        cairo_stroke(cr_);
    }
}

void Cizim::cokgen(const std::vector<double>& xy, Renk dolgu, Renk cizgi, double gen) {
    if (xy.size() < 6) return;
    auto yol = [&] {
        cairo_new_path(cr_);
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr_, xy[i] * gen_, xy[i + 1] * yuk_);
        cairo_close_path(cr_);
    };
    if (dolgu.var) {
        yol();
        cairo_set_source_rgb(cr_, dolgu.r, dolgu.g, dolgu.b);
        cairo_fill(cr_);
    }
    if (cizgi.var) {
        yol();
        cairo_set_source_rgb(cr_, cizgi.r, cizgi.g, cizgi.b);
        cairo_set_line_width(cr_, gen);
        cairo_stroke(cr_);
    }
}

void Cizim::cizgi(const std::vector<double>& xy, Renk renk, double gen) {
    if (xy.size() < 4 || !renk.var) return;
    cairo_new_path(cr_);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr_, xy[i] * gen_, xy[i + 1] * yuk_);
    cairo_set_source_rgb(cr_, renk.r, renk.g, renk.b);
    cairo_set_line_width(cr_, gen);
    cairo_stroke(cr_);
}

void Cizim::yay(double x0, double y0, double x1, double y1, double bas, double son, Renk renk, double gen) {
    if (!renk.var) return;
    const double cx = (x0 + x1) / 2 * gen_, cy = (y0 + y1) / 2 * yuk_;
    const double rx = (x1 - x0) / 2 * gen_ - gen / 2, ry = (y1 - y0) / 2 * yuk_ - gen / 2;
    if (rx <= 0 || ry <= 0) return;
    while (son < bas) son += 360;
    if (son - bas > 360) son = bas + 360;
    const double d = std::numbers::pi / 180;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_path(cr_);
    cairo_arc(cr_, 0, 0, 1, bas * d, son * d);
    cairo_restore(cr_);
    cairo_set_source_rgb(cr_, renk.r, renk.g, renk.b);
    cairo_set_line_width(cr_, gen);
    cairo_stroke(cr_);
}

void Cizim::yazi_px(double x, double y, const char* metin, Renk renk, double boy, bool kalin) {
    if (!renk.var) return;
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           kalin ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, boy);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    cairo_move_to(cr_, x, y + fe.ascent);
    cairo_set_source_rgb(cr_, renk.r, renk.g, renk.b);
    cairo_show_text(cr_, metin);
    cairo_new_path(cr_);
}

void Cizim::yazi_ortala(double x, double y, const char* metin, Renk renk, double boy, bool kalin) {
    if (!renk.var) return;
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           kalin ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, boy * s_);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, metin, &te);
    // The font size sets the em box: scale so the inked glyphs are `boy` high.
    if (te.height > 0) {
        cairo_set_font_size(cr_, boy * s_ * boy * s_ / te.height);
        cairo_text_extents(cr_, metin, &te);
    }
    cairo_move_to(cr_, x * gen_ - te.x_bearing - te.width / 2, y * yuk_ - te.y_bearing - te.height / 2);
    cairo_set_source_rgb(cr_, renk.r, renk.g, renk.b);
    cairo_show_text(cr_, metin);
    cairo_new_path(cr_);
}

void Cizim::yazi(double x, double y, const char* metin, Renk renk) {
    yazi_px(x * gen_, y * yuk_, metin, renk);
}

void Cizim::yapistir(const Resim& r, int x, int y) {
    if (r.genislik <= 0 || r.yukseklik <= 0) return;
    Cizim kaynak(r.genislik, r.yukseklik);
    cairo_surface_flush(kaynak.yuzey_);
    unsigned char* v = cairo_image_surface_get_data(kaynak.yuzey_);
    const int adim = cairo_image_surface_get_stride(kaynak.yuzey_);
    const std::uint8_t* k = r.piksel.data();
    for (int j = 0; j < r.yukseklik; ++j) {
        auto* satir = reinterpret_cast<std::uint32_t*>(v + static_cast<std::ptrdiff_t>(j) * adim);
        for (int i = 0; i < r.genislik; ++i, k += 4) {
            const std::uint32_t a = k[3];
            auto on = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            satir[i] = (a << 24) | (on(k[0]) << 16) | (on(k[1]) << 8) | on(k[2]);
        }
    }
    cairo_surface_mark_dirty(kaynak.yuzey_);
    cairo_set_source_surface(cr_, kaynak.yuzey_, x, y);
    cairo_paint(cr_);
}

Resim Cizim::resim() const {
    return yuzeyden(yuzey_);
}

Resim yuzeyden(cairo_surface_t* yuzey) {
    cairo_surface_flush(yuzey);
    const int g = cairo_image_surface_get_width(yuzey), y = cairo_image_surface_get_height(yuzey);
    const int adim = cairo_image_surface_get_stride(yuzey);
    const bool alfa = cairo_image_surface_get_format(yuzey) == CAIRO_FORMAT_ARGB32;
    const unsigned char* v = cairo_image_surface_get_data(yuzey);
    Resim r = bos_resim(g, y);
    std::uint8_t* h = r.piksel.data();
    for (int j = 0; j < y; ++j) {
        const auto* satir = reinterpret_cast<const std::uint32_t*>(v + static_cast<std::ptrdiff_t>(j) * adim);
        for (int i = 0; i < g; ++i, h += 4) {
            const std::uint32_t p = satir[i];
            const std::uint32_t a = alfa ? p >> 24 : 255;
            auto duz = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
            h[0] = static_cast<std::uint8_t>(duz((p >> 16) & 255));
            h[1] = static_cast<std::uint8_t>(duz((p >> 8) & 255));
            h[2] = static_cast<std::uint8_t>(duz(p & 255));
            h[3] = static_cast<std::uint8_t>(a);
        }
    }
    return r;
}

Resim lanczos(const Resim& r, int genislik, int yukseklik) {
    if (genislik <= 0 || yukseklik <= 0) throw DegerHatasi("resim boyu sıfırdan büyük olmalı");
    if (r.genislik <= 0 || r.yukseklik <= 0) return bos_resim(genislik, yukseklik);
    // Premultiplied colours in doubles.
    std::vector<double> k(boyut(r.genislik, r.yukseklik));
    for (std::size_t i = 0; i < k.size(); i += 4) {
        const double a = r.piksel[i + 3];
        k[i] = r.piksel[i] * a / 255.0;
        k[i + 1] = r.piksel[i + 1] * a / 255.0;
        k[i + 2] = r.piksel[i + 2] * a / 255.0;
        k[i + 3] = a;
    }
    const Agirliklar ax = agirliklar(r.genislik, genislik);
    std::vector<double> yatay(boyut(genislik, r.yukseklik));
    for (int y = 0; y < r.yukseklik; ++y)
        for (int x = 0; x < genislik; ++x)
            for (int c = 0; c < 4; ++c) {
                double t = 0;
                const auto& w = ax.w[static_cast<std::size_t>(x)];
                for (std::size_t i = 0; i < w.size(); ++i)
                    t += w[i] * k[(static_cast<std::size_t>(y) * r.genislik + ax.bas[static_cast<std::size_t>(x)] + i) * 4 + c];
                yatay[(static_cast<std::size_t>(y) * genislik + x) * 4 + c] = t;
            }
    const Agirliklar ay = agirliklar(r.yukseklik, yukseklik);
    Resim s = bos_resim(genislik, yukseklik);
    for (int y = 0; y < yukseklik; ++y)
        for (int x = 0; x < genislik; ++x) {
            double t[4] = {0, 0, 0, 0};
            const auto& w = ay.w[static_cast<std::size_t>(y)];
            for (std::size_t i = 0; i < w.size(); ++i) {
                const std::size_t o = ((ay.bas[static_cast<std::size_t>(y)] + i) * genislik + x) * 4;
                for (int c = 0; c < 4; ++c) t[c] += w[i] * yatay[o + c];
            }
            std::uint8_t* h = &s.piksel[(static_cast<std::size_t>(y) * genislik + x) * 4];
            const std::uint8_t a = sikistir(t[3]);
            h[3] = a;
            for (int c = 0; c < 3; ++c) h[c] = a == 0 ? 0 : sikistir(t[c] * 255.0 / a);
        }
    return s;
}

Resim keskinlestir(const Resim& r, int boyut) {
    if (boyut > 40) return r;
    const int g = r.genislik, y = r.yukseklik;
    // Gaussian of sigma 0.8, three pixels each way, edges repeated.
    constexpr int YARI = 3;
    double cekirdek[2 * YARI + 1];
    double toplam = 0;
    for (int i = -YARI; i <= YARI; ++i) toplam += cekirdek[i + YARI] = std::exp(-(i * i) / (2 * 0.8 * 0.8));
    for (double& c : cekirdek) c /= toplam;
    auto al = [&](const std::vector<double>& v, int x, int yy, int c) {
        x = std::clamp(x, 0, g - 1);
        yy = std::clamp(yy, 0, y - 1);
        return v[(static_cast<std::size_t>(yy) * g + x) * 4 + c];
    };
    std::vector<double> v(r.piksel.begin(), r.piksel.end()), ara(v.size()), bulanik(v.size());
    for (int j = 0; j < y; ++j)
        for (int i = 0; i < g; ++i)
            for (int c = 0; c < 3; ++c) {
                double t = 0;
                for (int d = -YARI; d <= YARI; ++d) t += cekirdek[d + YARI] * al(v, i + d, j, c);
                ara[(static_cast<std::size_t>(j) * g + i) * 4 + c] = t;
            }
    for (int j = 0; j < y; ++j)
        for (int i = 0; i < g; ++i)
            for (int c = 0; c < 3; ++c) {
                double t = 0;
                for (int d = -YARI; d <= YARI; ++d) t += cekirdek[d + YARI] * al(ara, i, j + d, c);
                bulanik[(static_cast<std::size_t>(j) * g + i) * 4 + c] = t;
            }
    Resim s = r;
    for (std::size_t p = 0; p < s.piksel.size(); p += 4) {
        for (int c = 0; c < 3; ++c) {
            const int deger = r.piksel[p + c];
            const int fark = deger - static_cast<int>(std::lround(bulanik[p + c]));
            if (std::abs(fark) >= 1) s.piksel[p + c] = static_cast<std::uint8_t>(std::clamp(deger + fark * 140 / 100, 0, 255));
        }
        std::uint8_t& a = s.piksel[p + 3];
        if (a < 40)
            a = 0;
        else if (a > 200)
            a = 255;
    }
    return s;
}

Resim gri_yap(const Resim& r) {
    Resim s = r;
    for (std::size_t p = 0; p < s.piksel.size(); p += 4) {
        const std::uint32_t l = (r.piksel[p] * 19595u + r.piksel[p + 1] * 38470u + r.piksel[p + 2] * 7471u + 0x8000u) >> 16;
        s.piksel[p] = s.piksel[p + 1] = s.piksel[p + 2] = static_cast<std::uint8_t>(l);
        s.piksel[p + 3] = static_cast<std::uint8_t>(r.piksel[p + 3] / 2);
    }
    return s;
}

std::optional<Resim> png_oku(const std::filesystem::path& yol) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(yol, ec)) return std::nullopt;
    cairo_surface_t* s = cairo_image_surface_create_from_png(yol.c_str());
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> sahip(s, cairo_surface_destroy);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    const cairo_format_t f = cairo_image_surface_get_format(s);
    if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) return std::nullopt;
    if (cairo_image_surface_get_width(s) <= 0 || cairo_image_surface_get_height(s) <= 0) return std::nullopt;
    return yuzeyden(s);
}

}  // namespace velmorak::ui
