// Picture work of the icon service and the brand pictures: straight RGBA
// pictures, a drawing surface over cairo with the primitives the icons use,
// premultiplied Lanczos-3 resampling, an unsharp mask, grey with alpha and
// PNG reading.
#pragma once

#include "platform/pencere_resmi.h"

#include <cairo.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace velmorak::ui {

using Resim = platform::RgbaResim;

// A transparent black picture.
Resim bos_resim(int genislik, int yukseklik);

// A colour of "#RRGGBB" or "white"; an empty pointer is "no colour" (no
// fill, no outline).
struct Renk {
    double r = 0, g = 0, b = 0;
    bool var = false;
    Renk() = default;
    Renk(const char* ad);  // NOLINT: colours are written as texts
    Renk(std::nullptr_t) {}
    static Renk rgb(int r, int g, int b);
};

// A drawing surface over a square or rectangular picture. Positions given
// as fractions of the side (the icon box) unless a name says pixels; widths
// in pixels. Outlines lie inside the box of their shape; lines have flat
// ends. The default font does not grow with the picture.
class Cizim {
public:
    Cizim(int genislik, int yukseklik);
    explicit Cizim(int kenar) : Cizim(kenar, kenar) {}
    ~Cizim();
    Cizim(const Cizim&) = delete;
    Cizim& operator=(const Cizim&) = delete;

    int s() const { return s_; }  // the side the fractions are taken of
    int w() const { return w_; }  // the stroke unit: max(1, s / 16)

    void dikdortgen(double x0, double y0, double x1, double y1, Renk dolgu, Renk cizgi = nullptr, double gen = 1);
    void elips(double x0, double y0, double x1, double y1, Renk dolgu, Renk cizgi = nullptr, double gen = 1);
    void yuvarlak_dikdortgen(double x0, double y0, double x1, double y1, double yaricap_px, Renk dolgu,
                             Renk cizgi = nullptr, double gen = 1);
    void cokgen(const std::vector<double>& xy, Renk dolgu, Renk cizgi = nullptr, double gen = 1);
    void cizgi(const std::vector<double>& xy, Renk renk, double gen = 1);
    // Angles in degrees, 0 at three o'clock, growing clockwise on the screen.
    void yay(double x0, double y0, double x1, double y1, double bas, double son, Renk renk, double gen = 1);
    // Top-left corner of the text at (x, y).
    void yazi(double x, double y, const char* metin, Renk renk);
    // In pixels: a rectangle and a horizontal line (brand pictures).
    void dikdortgen_px(double x0, double y0, double x1, double y1, Renk dolgu, Renk cizgi = nullptr, double gen = 1);
    void yazi_px(double x, double y, const char* metin, Renk renk, double boy = 11, bool kalin = false);
    // A text whose inked box is centred on (x, y) of the box, its height
    // `boy` as a fraction of the side: a mark that grows with the icon.
    void yazi_ortala(double x, double y, const char* metin, Renk renk, double boy, bool kalin = true);
    // Lays a picture over the surface through its alpha, top-left at (x, y) px.
    void yapistir(const Resim& r, int x, int y);

    Resim resim() const;  // straight RGBA
    cairo_t* cr() const { return cr_; }

private:
    cairo_surface_t* yuzey_ = nullptr;
    cairo_t* cr_ = nullptr;
    int gen_, yuk_, s_, w_;
};

// Resamples to genislik × yukseklik with a Lanczos filter of three lobes,
// colours weighted by alpha (premultiplied) so that transparent black does
// not darken edges.
Resim lanczos(const Resim& r, int genislik, int yukseklik);

// Unsharp mask of radius 0.8, 140 %, threshold 1 on the colour channels and
// alpha cleaned to 0 below 40 and 255 above 200, for sides of 40 px and
// less; larger pictures come back unchanged.
Resim keskinlestir(const Resim& r, int boyut);

// Grey by luma (ITU-R 601-2) with the alpha halved.
Resim gri_yap(const Resim& r);

// A PNG file as straight RGBA (a picture without alpha is opaque); none
// when the file is missing or is no PNG.
std::optional<Resim> png_oku(const std::filesystem::path& yol);

// Straight RGBA from/to cairo's premultiplied ARGB32.
Resim yuzeyden(cairo_surface_t* yuzey);

}  // namespace velmorak::ui
