// The flowing layout engine of the quote PDF (see pdf_dizgi.h).
#include "quote/pdf_dizgi.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

#include "core/errors.h"

namespace velmorak::pdf {

namespace {

// A PNG larger than this is refused before cairo allocates its pixels.
constexpr long long PNG_AZAMI_KENAR = 20000;
// The edge limit alone would still let through 20000 × 20000, or 400 million pixels; this bounds
// the area to about 67 million, some 256 MiB at four bytes a pixel.
constexpr long long PNG_AZAMI_PIKSEL = 64LL * 1024 * 1024;

// Lets unique_ptr give back the GObject reference, also when an exception leaves a function
// halfway.
struct LayoutSil {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutSil>;

// The caller owns the result and must free it. Any face name other than "DejaVu-Bold" gets the
// normal weight.
PangoFontDescription* yazi_tanimi(const std::string& yuz, double boyut) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, "DejaVu Sans");
    // There is no italic face: the family maps italic to the upright faces.
    pango_font_description_set_style(d, PANGO_STYLE_NORMAL);
    pango_font_description_set_weight(d, yuz == "DejaVu-Bold" ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is not scaled by the resolution of the pango context, so `boyut` stays in
    // the same units as the coordinates, which are points on the PDF surface.
    pango_font_description_set_absolute_size(d, boyut * PANGO_SCALE);
    return d;
}

// The layout keeps its own copy of the description, which is why it can be freed at once. The
// width is held to at least 1 because pango reads -1 as "do not wrap". WORD_CHAR breaks inside a
// word only when the word alone is too wide for the line.
Layout layout_yap(Baglam& b, const std::string& yuz, double boyut, double genislik) {
    Layout l(pango_layout_new(b.pango));
    PangoFontDescription* d = yazi_tanimi(yuz, boyut);
    pango_layout_set_font_description(l.get(), d);
    pango_font_description_free(d);
    pango_layout_set_width(l.get(), static_cast<int>(std::max(1.0, genislik) * PANGO_SCALE));
    pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
    return l;
}

void renk_kur(cairo_t* cr, const Renk& r) { cairo_set_source_rgb(cr, r.r, r.g, r.b); }

// Draws lines [ilk, son) of a layout, one per `satir`, from the top y.
void satirlari_ciz(Baglam& b, PangoLayout* l, int ilk, int son, double x, double y, double boyut, double satir,
                   const Renk& renk) {
    renk_kur(b.cr, renk);
    // The baseline sits at 0.8 of the size, plus half of the extra leading. Size 10 with leading
    // 12 gives 8 + 1 = 9, so the lines stand at y + 9, y + 21 and so on. Pango's own line heights
    // are not used, which keeps the drawing in step with heights measured as line count × satir.
    const double taban = boyut * 0.8 + (satir - boyut) / 2.0;
    PangoLayoutIter* it = pango_layout_get_iter(l);
    int i = 0;
    do {
        if (i >= son) break;
        // The iterator can only start at the first line, so lines before `ilk` are walked over
        // without drawing. The offset i - ilk puts the first drawn line at the top of the part.
        if (i >= ilk) {
            PangoRectangle kutu;
            pango_layout_iter_get_line_extents(it, nullptr, &kutu);
            // Alignment of the layout shows in the line's x offset.
            cairo_move_to(b.cr, x + static_cast<double>(kutu.x) / PANGO_SCALE, y + (i - ilk) * satir + taban);
            pango_cairo_show_layout_line(b.cr, pango_layout_iter_get_line_readonly(it));
        }
        ++i;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
}

// ---------------------------------------------------------------------------

class Paragraf : public Oge {
public:
    // Holds the lines [ilk, son) of the whole wrapped text; a negative `son` means up to the last
    // line. The markup is parsed once here just to check it, so a bad one throws while the story
    // is being built and not in the middle of a page.
    Paragraf(std::string isaretli, Stil stil, int ilk = 0, int son = -1)
        : isaretli_(std::move(isaretli)), stil_(std::move(stil)), ilk_(ilk), son_(son) {
        if (!pango_parse_markup(isaretli_.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr))
            throw DegerHatasi("Paragraf biçimi okunamadı: " + isaretli_);
    }
    // The layout is rebuilt only when the width changes, so measuring again at the same width is
    // cheap. n_ counts the lines of the whole text, while the returned height covers only this
    // element's own range.
    double sar(Baglam& b, double genislik) override {
        if (!layout_ || genislik != genislik_) {
            layout_ = layout_yap(b, stil_.yuz, stil_.boyut, genislik);
            pango_layout_set_markup(layout_.get(), isaretli_.c_str(), -1);
            genislik_ = genislik;
            n_ = pango_layout_get_line_count(layout_.get());
        }
        return (son() - ilk_) * stil_.satir;
    }
    void ciz(Baglam& b, double x, double y) override {
        satirlari_ciz(b, layout_.get(), ilk_, son(), x, y, stil_.boyut, stil_.satir, stil_.renk);
    }
    // Both parts keep the full markup and differ only in their line range, so they must be wrapped
    // at the same width for the line numbers to agree. With leading 12 and 40 of room, 40 / 12
    // gives 3 lines, and a text of 10 lines becomes [0, 3) and [3, end). The 1e-9 keeps a line
    // that fits exactly from being lost to rounding.
    std::vector<OgeP> bol(Baglam& b, double genislik, double yukseklik, bool zorla) override {
        sar(b, genislik);
        int sigan = static_cast<int>(std::floor(yukseklik / stil_.satir + 1e-9));
        if (zorla) sigan = std::max(sigan, 1);
        // Empty both when not even one line fits and when all the remaining lines do; in the
        // second case there is nothing to cut.
        if (sigan < 1 || ilk_ + sigan >= son()) return {};
        Stil ilk_stil = stil_, kalan_stil = stil_;
        // The space after belongs to the end of the paragraph and the space before to its start,
        // so neither may appear at the cut.
        ilk_stil.sonra = 0;
        kalan_stil.once = 0;
        return {std::make_shared<Paragraf>(isaretli_, ilk_stil, ilk_, ilk_ + sigan),
                std::make_shared<Paragraf>(isaretli_, kalan_stil, ilk_ + sigan, son_)};
    }
    double once() const override { return stil_.once; }
    double sonra() const override { return stil_.sonra; }
    double genislik() const override { return genislik_; }

private:
    // Valid only after sar() has set n_. The minimum keeps a fixed end within the lines that
    // exist.
    int son() const { return son_ < 0 ? n_ : std::min(son_, n_); }
    std::string isaretli_;
    Stil stil_;
    int ilk_, son_;
    Layout layout_;
    double genislik_ = -1;
    int n_ = 0;
};

// Takes up room without drawing; the height moves the flow on, and the width counts only where the
// element is aligned.
class Bosluk : public Oge {
public:
    Bosluk(double g, double h) : g_(g), h_(h) {}
    double sar(Baglam&, double) override { return h_; }
    void ciz(Baglam&, double, double) override {}
    double genislik() const override { return g_; }

private:
    double g_, h_;
};

class Resim : public Oge {
public:
    // The header check comes first so that an oversized picture is refused before cairo decodes
    // it. If decoding fails the surface is released by hand, because the destructor does not run
    // for an object whose constructor throws.
    Resim(std::string yol, double g, double h) : yol_(std::move(yol)), g_(g), h_(h) {
        png_boyutu(yol_);
        yuzey_ = cairo_image_surface_create_from_png(yol_.c_str());
        if (cairo_surface_status(yuzey_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(yuzey_);
            yuzey_ = nullptr;
            throw DosyaHatasi("Resim okunamadı: " + yol_);
        }
    }
    ~Resim() override {
        if (yuzey_) cairo_surface_destroy(yuzey_);
    }
    double sar(Baglam&, double) override { return h_; }
    // Translating before scaling keeps the corner at (x, y) unscaled. A picture 200 pixels wide
    // drawn at 100 points gets a horizontal factor of 0.5. Save and restore keep this transform
    // away from whatever is drawn next.
    void ciz(Baglam& b, double x, double y) override {
        const double pg = cairo_image_surface_get_width(yuzey_), py = cairo_image_surface_get_height(yuzey_);
        cairo_save(b.cr);
        cairo_translate(b.cr, x, y);
        cairo_scale(b.cr, g_ / pg, h_ / py);
        cairo_set_source_surface(b.cr, yuzey_, 0, 0);
        cairo_paint(b.cr);
        cairo_restore(b.cr);
    }
    double genislik() const override { return g_; }

private:
    std::string yol_;
    double g_, h_;
    cairo_surface_t* yuzey_ = nullptr;
};

// A marker without size; belge_olustur recognises it by its type and turns the page instead of
// drawing it.
class SayfaSonu : public Oge {
public:
    double sar(Baglam&, double) override { return 0; }
    void ciz(Baglam&, double, double) override {}
};

// Used for measuring only: belge_olustur asks for the total height, decides about the page, then
// puts the members into its own queue, which is why ciz() has nothing to do.
class BirArada : public Oge {
public:
    explicit BirArada(std::vector<OgeP> o) : ogeler(std::move(o)) {}
    double sar(Baglam& b, double genislik) override {
        double h = 0;
        for (std::size_t i = 0; i < ogeler.size(); ++i) {
            // Only the spacing between members counts. The space before the first and after the
            // last lies outside the group, as once and sonra do for a single element.
            if (i > 0) h += ogeler[i]->once();
            h += ogeler[i]->sar(b, genislik);
            if (i + 1 < ogeler.size()) h += ogeler[i]->sonra();
        }
        return h;
    }
    void ciz(Baglam&, double, double) override {}
    std::vector<OgeP> ogeler;
};

// ---------------------------------------------------------------------------
// Tables

struct Kenar {
    double kalinlik = 0;
    Renk renk;
};

// The final look of one cell once all commands have run. An unset `zemin` leaves the cell unfilled
// and an unset `kenar` leaves that side without a line.
struct HucreOzelligi {
    std::string yuz = "DejaVu";
    double boyut = 10;
    Renk renk;
    int hiza = 0;   // 0 left, 1 centre, 2 right
    int dikey = 0;  // 0 bottom, 1 middle, 2 top
    double sol = 6, sag = 6, ust = 3, alt = 3;
    std::optional<Renk> zemin;
    std::array<std::optional<Kenar>, 4> kenar;  // top, bottom, left, right
};

class Tablo : public Oge {
public:
    // Each row is padded with empty text or cut to the number of columns, so that every [r][c]
    // used later exists. The property grid must have its full size before the commands are applied
    // to it.
    Tablo(std::vector<std::vector<Hucre>> satirlar, std::vector<double> genislikler, const std::vector<Komut>& komutlar,
          int tekrar)
        : satirlar_(std::move(satirlar)), genislikler_(std::move(genislikler)), tekrar_(tekrar) {
        const int R = static_cast<int>(satirlar_.size()), C = static_cast<int>(genislikler_.size());
        for (auto& s : satirlar_) s.resize(genislikler_.size(), std::string());
        ozellik_.assign(static_cast<std::size_t>(R), std::vector<HucreOzelligi>(static_cast<std::size_t>(C)));
        for (const Komut& k : komutlar) uygula(k, R, C);
        tekrar_ = std::clamp(tekrar_, 0, R);
    }
    // Used by bol() for the parts of a table. The properties arrive already resolved, since
    // running the commands again would count rows from the part and not from the whole table: the
    // bottom line of a BOX stays with the last row of its range and is not repeated at each cut.
    Tablo(std::vector<std::vector<Hucre>> satirlar, std::vector<double> genislikler,
          std::vector<std::vector<HucreOzelligi>> ozellik, int tekrar)
        : satirlar_(std::move(satirlar)), genislikler_(std::move(genislikler)), ozellik_(std::move(ozellik)),
          tekrar_(tekrar) {}

    // Ignores the offered width, as the columns are fixed. It fills the row heights, content
    // heights, text layouts and text offsets that ciz() and bol() read, so it must run before
    // them.
    double sar(Baglam& b, double) override {
        yukseklikler_.assign(satirlar_.size(), 0.0);
        icerik_.assign(satirlar_.size(), std::vector<double>(genislikler_.size(), 0.0));
        metinler_.clear();
        metinler_.resize(satirlar_.size());
        metin_x_.assign(satirlar_.size(), std::vector<double>(genislikler_.size(), 0.0));
        for (std::size_t r = 0; r < satirlar_.size(); ++r) {
            metinler_[r].resize(genislikler_.size());
            for (std::size_t c = 0; c < genislikler_.size(); ++c) {
                const HucreOzelligi& o = ozellik_[r][c];
                const double ic = std::max(1.0, genislikler_[c] - o.sol - o.sag);
                double h = 0;
                const Hucre& hucre = satirlar_[r][c];
                if (const auto* m = std::get_if<std::string>(&hucre)) {
                    if (!m->empty()) {
                        // Like the usual writers, a text a little wider than
                        // its cell runs into the padding; only a text wider
                        // than the whole cell wraps.
                        Layout l = layout_yap(b, o.yuz, o.boyut, ic);
                        pango_layout_set_text(l.get(), m->c_str(), -1);
                        // Without a width the text is not wrapped, so the extents give its natural
                        // width, which then decides how it is set. In a column of 50 with padding
                        // 6 + 6 the inner width is 38: a text 42 wide gets 48 and stays on one
                        // line, while one 60 wide wraps at 48.
                        pango_layout_set_width(l.get(), -1);
                        PangoRectangle olcu;
                        pango_layout_get_extents(l.get(), nullptr, &olcu);
                        const double dogal = static_cast<double>(olcu.width) / PANGO_SCALE;
                        const double tam = std::max(1.0, genislikler_[c] - 2.0);
                        const bool tasar = dogal > ic;
                        pango_layout_set_width(l.get(), static_cast<int>((tasar ? tam : ic) * PANGO_SCALE));
                        // The wider setting leaves 1 point free on each side of the column, so its
                        // text starts at 1 and not at the left padding.
                        metin_x_[r][c] = tasar ? 1.0 : o.sol;
                        pango_layout_set_alignment(l.get(), o.hiza == 2   ? PANGO_ALIGN_RIGHT
                                                            : o.hiza == 1 ? PANGO_ALIGN_CENTER
                                                                          : PANGO_ALIGN_LEFT);
                        // The 1.2 must match the leading passed in ciz(), or the text would not
                        // fill the height measured here. One line at size 10 takes 12, and with
                        // the default padding the row is 18 high.
                        h = pango_layout_get_line_count(l.get()) * o.boyut * 1.2;
                        metinler_[r][c] = std::move(l);
                    }
                } else if (const auto* p = std::get_if<OgeP>(&hucre)) {
                    if (*p) h = (*p)->sar(b, ic);
                } else {
                    // Members of a list are stacked without their once and sonra; empty pointers
                    // take no height.
                    for (const OgeP& x : std::get<std::vector<OgeP>>(hucre))
                        if (x) h += x->sar(b, ic);
                }
                icerik_[r][c] = h;
                yukseklikler_[r] = std::max(yukseklikler_[r], h + o.ust + o.alt);
            }
        }
        double toplam = 0;
        for (double h : yukseklikler_) toplam += h;
        return toplam;
    }

    double genislik() const override {
        double g = 0;
        for (double x : genislikler_) g += x;
        return g;
    }

    // Relies on the arrays of the last sar(). Each pass goes over the whole table, because working
    // cell by cell would let the fill of the next cell cover half of a line on the shared edge.
    void ciz(Baglam& b, double x0, double y0) override {
        cairo_t* cr = b.cr;
        // Fills first, then contents, then lines over them.
        double y = y0;
        for (std::size_t r = 0; r < satirlar_.size(); ++r) {
            double x = x0;
            for (std::size_t c = 0; c < genislikler_.size(); ++c) {
                if (const auto& z = ozellik_[r][c].zemin) {
                    renk_kur(cr, *z);
                    cairo_rectangle(cr, x, y, genislikler_[c], yukseklikler_[r]);
                    cairo_fill(cr);
                }
                x += genislikler_[c];
            }
            y += yukseklikler_[r];
        }
        y = y0;
        for (std::size_t r = 0; r < satirlar_.size(); ++r) {
            double x = x0;
            for (std::size_t c = 0; c < genislikler_.size(); ++c) {
                const HucreOzelligi& o = ozellik_[r][c];
                const double ic = std::max(1.0, genislikler_[c] - o.sol - o.sag);
                const double h = icerik_[r][c];
                // In a row 30 high with padding 3 + 3 and content 12 high, top starts at y + 3,
                // middle at y + 9 and bottom at y + 15.
                double cy = o.dikey == 2   ? y + o.ust
                            : o.dikey == 1 ? y + o.ust + (yukseklikler_[r] - o.ust - o.alt - h) / 2.0
                                           : y + yukseklikler_[r] - o.alt - h;
                const Hucre& hucre = satirlar_[r][c];
                // The width is capped at the inner width so the shift never goes negative. A
                // paragraph reports the full width it was wrapped to and gets no shift, so `hiza`
                // moves only narrower things such as pictures and nested tables. `cy` is captured
                // by reference, which lets the list below move down between calls.
                auto yerlestir = [&](const OgeP& p) {
                    const double w = std::min(p->genislik(), ic);
                    const double dx = o.hiza == 2 ? ic - w : o.hiza == 1 ? (ic - w) / 2.0 : 0.0;
                    p->ciz(b, x + o.sol + dx, cy);
                };
                if (std::holds_alternative<std::string>(hucre)) {
                    // sar() makes no layout for an empty text, so there is nothing to draw.
                    if (metinler_[r][c]) {
                        PangoLayout* l = metinler_[r][c].get();
                        satirlari_ciz(b, l, 0, pango_layout_get_line_count(l), x + metin_x_[r][c], cy, o.boyut,
                                      o.boyut * 1.2, o.renk);
                    }
                } else if (const auto* p = std::get_if<OgeP>(&hucre)) {
                    if (*p) yerlestir(*p);
                } else {
                    for (const OgeP& p : std::get<std::vector<OgeP>>(hucre)) {
                        if (!p) continue;
                        yerlestir(p);
                        // Measured again at the same inner width as in sar(), so the steps add up
                        // to the content height found there.
                        cy += p->sar(b, ic);
                    }
                }
                x += genislikler_[c];
            }
            y += yukseklikler_[r];
        }
        // Square caps lengthen each end by half the line width, which closes the corners where two
        // borders meet.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        y = y0;
        for (std::size_t r = 0; r < satirlar_.size(); ++r) {
            double x = x0;
            for (std::size_t c = 0; c < genislikler_.size(); ++c) {
                const auto& k = ozellik_[r][c].kenar;
                const double w = genislikler_[c], h = yukseklikler_[r];
                // The order must match `kenar`: top, bottom, left, right. An edge shared by two
                // cells is drawn by both when both set it, and the later cell then lies on top.
                const std::array<std::array<double, 4>, 4> uclar = {{
                    {x, y, x + w, y},
                    {x, y + h, x + w, y + h},
                    {x, y, x, y + h},
                    {x + w, y, x + w, y + h},
                }};
                for (int i = 0; i < 4; ++i) {
                    if (!k[i] || k[i]->kalinlik <= 0) continue;
                    renk_kur(cr, k[i]->renk);
                    cairo_set_line_width(cr, k[i]->kalinlik);
                    cairo_move_to(cr, uclar[i][0], uclar[i][1]);
                    cairo_line_to(cr, uclar[i][2], uclar[i][3]);
                    cairo_stroke(cr);
                }
                x += w;
            }
            y += yukseklikler_[r];
        }
    }

    // Counts the rows that fit, header rows included. With rows of 20, room for 70 and one header
    // row, rows 0 to 2 form the first part, and the rest starts with row 0 again, followed by row
    // 3.
    std::vector<OgeP> bol(Baglam& b, double genislik, double yukseklik, bool zorla) override {
        sar(b, genislik);
        double h = 0;
        std::size_t k = 0;
        while (k < satirlar_.size() && h + yukseklikler_[k] <= yukseklik + 1e-9) h += yukseklikler_[k++];
        // On an empty page the header and one body row are taken even when they are too tall. Each
        // cut thus uses up at least one body row, so repeating the header cannot keep the flow
        // going for ever.
        if (zorla) k = std::max(k, static_cast<std::size_t>(tekrar_) + 1);
        // A header alone is no useful part, and when k reaches the last row nothing is left for a
        // second one.
        if (k <= static_cast<std::size_t>(tekrar_) || k >= satirlar_.size()) return {};
        auto parca = [&](std::size_t a, std::size_t z, bool baslikli) {
            std::vector<std::vector<Hucre>> s;
            std::vector<std::vector<HucreOzelligi>> o;
            if (baslikli)
                for (int i = 0; i < tekrar_; ++i) {
                    s.push_back(satirlar_[static_cast<std::size_t>(i)]);
                    o.push_back(ozellik_[static_cast<std::size_t>(i)]);
                }
            for (std::size_t i = a; i < z; ++i) {
                s.push_back(satirlar_[i]);
                o.push_back(ozellik_[i]);
            }
            // The part keeps the header count, so the rest can be cut again and repeat its header
            // on every further page. The first part already holds the header as its own top rows
            // and needs no copy.
            return std::make_shared<Tablo>(std::move(s), genislikler_, std::move(o), tekrar_);
        };
        return {parca(0, k, false), parca(k, satirlar_.size(), true)};
    }

private:
    // Writes one command into every cell of its range, so a later command simply overwrites an
    // earlier one. With 5 rows, -1 becomes row 4; ends outside the table are clamped, and a range
    // that turns out reversed touches no cell.
    void uygula(const Komut& k, int R, int C) {
        auto norm = [](int v, int n) { return v < 0 ? v + n : v; };
        const int c0 = std::max(0, norm(k.c0, C)), c1 = std::min(C - 1, norm(k.c1, C));
        const int r0 = std::max(0, norm(k.r0, R)), r1 = std::min(R - 1, norm(k.r1, R));
        const std::string& ad = k.ad;
        std::optional<Kenar> cizgi;
        // The line colour is read once, and only for line commands; for the others `renk` may hold
        // no colour, and metinden() would throw.
        if (ad == "GRID" || ad == "BOX" || ad == "INNERGRID" || ad == "LINEBELOW" || ad == "LINEABOVE")
            cizgi = Kenar{k.sayi, Renk::metinden(k.renk)};
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                HucreOzelligi& o = ozellik_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (ad == "FONTNAME") o.yuz = k.metin;
                else if (ad == "FONTSIZE") o.boyut = k.sayi;
                else if (ad == "TEXTCOLOR") o.renk = Renk::metinden(k.metin);
                else if (ad == "ALIGN") o.hiza = k.metin == "RIGHT" ? 2 : k.metin == "CENTER" ? 1 : 0;
                else if (ad == "VALIGN") o.dikey = k.metin == "TOP" ? 2 : k.metin == "MIDDLE" ? 1 : 0;
                else if (ad == "TOPPADDING") o.ust = k.sayi;
                else if (ad == "BOTTOMPADDING") o.alt = k.sayi;
                else if (ad == "LEFTPADDING") o.sol = k.sayi;
                else if (ad == "RIGHTPADDING") o.sag = k.sayi;
                else if (ad == "BACKGROUND") o.zemin = Renk::metinden(k.metin);
                else if (ad == "GRID") o.kenar = {cizgi, cizgi, cizgi, cizgi};
                else if (ad == "LINEBELOW") o.kenar[1] = cizgi;
                else if (ad == "LINEABOVE") o.kenar[0] = cizgi;
                else if (ad == "BOX" || ad == "INNERGRID") {
                    // One comparison serves both commands: BOX sets a side that lies on the edge
                    // of the range, INNERGRID one that does not. In a 3 × 3 range the top left
                    // cell gets top and left from BOX, bottom and right from INNERGRID. Sides that
                    // do not match keep what earlier commands gave them.
                    const bool kutu = ad == "BOX";
                    if ((r == r0) == kutu) o.kenar[0] = cizgi;
                    if ((r == r1) == kutu) o.kenar[1] = cizgi;
                    if ((c == c0) == kutu) o.kenar[2] = cizgi;
                    if ((c == c1) == kutu) o.kenar[3] = cizgi;
                } else {
                    throw DegerHatasi("Bilinmeyen tablo komutu: " + ad);
                }
            }
        }
    }

    std::vector<std::vector<Hucre>> satirlar_;
    std::vector<double> genislikler_;
    std::vector<std::vector<HucreOzelligi>> ozellik_;
    int tekrar_;
    // This and the three fields below hold measurements, empty until sar() runs and replaced at
    // each call.
    std::vector<double> yukseklikler_;
    std::vector<std::vector<double>> icerik_;
    std::vector<std::vector<Layout>> metinler_;
    std::vector<std::vector<double>> metin_x_;
};

// Cairo hands over the PDF in pieces as it produces them. The closure is the output string, which
// has to live until the surface is finished.
cairo_status_t akisa_yaz(void* kapanis, const unsigned char* veri, unsigned int uzunluk) {
    static_cast<std::string*>(kapanis)->append(reinterpret_cast<const char*>(veri), uzunluk);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Takes "black" as well, and hex digits in either case. "#1A80FF" reads as 26, 128 and 255, which
// become about 0.102, 0.502 and 1.
Renk Renk::metinden(std::string_view hex) {
    if (hex == "white") return {1, 1, 1};
    if (hex == "black") return {0, 0, 0};
    if (hex.size() != 7 || hex[0] != '#') throw DegerHatasi("Renk okunamadı: " + std::string(hex));
    unsigned v[3];
    for (int i = 0; i < 3; ++i) {
        unsigned x = 0;
        for (int j = 0; j < 2; ++j) {
            const char ch = hex[static_cast<std::size_t>(1 + 2 * i + j)];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) throw DegerHatasi("Renk okunamadı: " + std::string(hex));
            x = x * 16 + static_cast<unsigned>(d);
        }
        v[i] = x;
    }
    return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
}

// The length is passed along because a string_view need not end in a zero byte. GLib allocates the
// result, so it is copied and then freed with g_free.
std::string kacis(std::string_view metin) {
    gchar* k = g_markup_escape_text(metin.data(), static_cast<gssize>(metin.size()));
    std::string s(k);
    g_free(k);
    return s;
}

// Reads only the first 24 bytes: the signature, the length and name of the first chunk, then width
// and height at offsets 16 and 20. A shorter file fails at the read.
std::array<int, 2> png_boyutu(const std::string& yol) {
    std::ifstream f(yol, std::ios::binary);
    unsigned char b[24] = {};
    if (!f || !f.read(reinterpret_cast<char*>(b), 24)) throw DosyaHatasi("Resim okunamadı: " + yol);
    static const unsigned char imza[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(imza, imza + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        throw DosyaHatasi("PNG resmi değil: " + yol);
    // Big-endian, so the bytes 00 00 03 20 give 800. The top byte is widened before its shift,
    // because from 0x80 upwards the result would not fit an int.
    auto be = [&](int i) {
        return (static_cast<long long>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
    };
    const long long g = be(16), h = be(20);
    if (g <= 0 || h <= 0) throw DegerHatasi("Resmin boyutu yok: " + yol);
    // Both limits are needed: 10000 × 8000 passes the edges but is refused for its 80 million
    // pixels. The product is computed in 64 bits.
    if (g > PNG_AZAMI_KENAR || h > PNG_AZAMI_KENAR || g * h > PNG_AZAMI_PIKSEL)
        throw DegerHatasi("Resim çok büyük: " + yol);
    return {static_cast<int>(g), static_cast<int>(h)};
}

OgeP paragraf(std::string isaretli, const Stil& stil) { return std::make_shared<Paragraf>(std::move(isaretli), stil); }
OgeP bosluk(double g, double h) { return std::make_shared<Bosluk>(g, h); }
OgeP resim(const std::string& yol, double g, double h) { return std::make_shared<Resim>(yol, g, h); }
// The smaller ratio wins, so neither side leaves the box: 400 × 200 pixels in a box of 100 × 100
// gives 0.25 and a picture of 100 × 50. A picture smaller than the box is enlarged.
OgeP sigdirilmis_resim(const std::string& yol, double mg, double my) {
    const auto [w, h] = png_boyutu(yol);
    const double oran = std::min(mg / w, my / h);
    return resim(yol, w * oran, h * oran);
}
OgeP sayfa_sonu() { return std::make_shared<SayfaSonu>(); }
OgeP bir_arada(std::vector<OgeP> ogeler) { return std::make_shared<BirArada>(std::move(ogeler)); }
OgeP tablo(std::vector<std::vector<Hucre>> satirlar, std::vector<double> genislikler, std::vector<Komut> komutlar,
           int tekrar) {
    return std::make_shared<Tablo>(std::move(satirlar), std::move(genislikler), komutlar, tekrar);
}

// Fontconfig answers with the nearest font it has even when the wanted one is absent, so a match
// proves nothing until its family name is compared.
void fontlari_kaydet() {
    // fontconfig's configuration is shared; one check at a time.
    static std::mutex kilit;
    std::lock_guard<std::mutex> k(kilit);
    for (const char* desen : {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold"}) {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(desen));
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult r;
        FcPattern* m = FcFontMatch(nullptr, p, &r);
        std::string aile;
        FcChar8* a = nullptr;
        // The string belongs to the matched pattern and is copied before that pattern is
        // destroyed.
        if (m && FcPatternGetString(m, FC_FAMILY, 0, &a) == FcResultMatch) aile = reinterpret_cast<char*>(a);
        if (m) FcPatternDestroy(m);
        FcPatternDestroy(p);
        if (aile != "DejaVu Sans")
            throw Hata(std::string("Yazı tipi bulunamadı: ") + desen + " (fonts-dejavu-core kurulu olmalı)");
    }
}

// Works through a queue. Each element is either drawn, replaced by its parts at the front, or put
// back after a page turn, so the order of the story is kept while elements are cut.
std::string belge_olustur(const std::vector<OgeP>& hikaye, double kenar) {
    fontlari_kaydet();
    std::string cikti;
    cairo_surface_t* yuzey = cairo_pdf_surface_create_for_stream(akisa_yaz, &cikti, A4_GENISLIK, A4_YUKSEKLIK);
    cairo_t* cr = cairo_create(yuzey);
    PangoContext* pc = pango_cairo_create_context(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    // Hinting would round glyph metrics to a pixel grid, which a PDF does not have; without it the
    // measured widths scale evenly.
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pc, fo);
    cairo_font_options_destroy(fo);
    // Releases the cairo and pango objects on every way out, exceptions included. It is declared
    // after `cikti` and so destroyed before it, which matters because destroying an unfinished
    // surface can still write to that string.
    struct Temizle {
        cairo_surface_t* y;
        cairo_t* c;
        PangoContext* p;
        ~Temizle() {
            g_object_unref(p);
            cairo_destroy(c);
            cairo_surface_destroy(y);
        }
    } temizle{yuzey, cr, pc};
    // Cairo reports failure through an object in an error state and not through a null pointer, so
    // the status is checked once the cleanup is in place.
    if (cairo_surface_status(yuzey) != CAIRO_STATUS_SUCCESS)
        throw Hata(std::string("PDF başlatılamadı: ") + cairo_status_to_string(cairo_surface_status(yuzey)));

    Baglam b{cr, pc};
    const double W = A4_GENISLIK - 2 * kenar, ust = kenar, alt = A4_YUKSEKLIK - kenar;
    double y = ust;
    // True while nothing has been drawn on the current page. It drops the space before the first
    // element, keeps page breaks from adding blank pages, and tells bol() when it must give up at
    // least one piece.
    bool bos = true;
    auto yeni_sayfa = [&] {
        cairo_show_page(cr);
        y = ust;
        bos = true;
    };
    std::deque<OgeP> sira(hikaye.begin(), hikaye.end());
    while (!sira.empty()) {
        OgeP o = sira.front();
        sira.pop_front();
        if (!o) continue;
        if (dynamic_cast<SayfaSonu*>(o.get())) {
            if (!bos) yeni_sayfa();
            continue;
        }
        const double once = bos ? 0.0 : o->once();
        const double kalan = alt - y - once;
        // The group moves to a new page only if it misses the remaining room but would fit a whole
        // page; a longer one starts here and flows on. Either way it is dissolved into its
        // members, which are then placed one by one with the room worked out afresh.
        if (auto* grup = dynamic_cast<BirArada*>(o.get())) {
            const double h = grup->sar(b, W);
            if (h > kalan && !bos && h <= alt - ust) {
                yeni_sayfa();
            }
            sira.insert(sira.begin(), grup->ogeler.begin(), grup->ogeler.end());
            continue;
        }
        const double h = o->sar(b, W);
        // The tolerance keeps rounding in summed heights from pushing out an element that fits
        // exactly.
        if (h > kalan + 1e-6) {
            auto parcalar = o->bol(b, W, kalan, bos);
            if (!parcalar.empty()) {
                sira.insert(sira.begin(), parcalar.begin(), parcalar.end());
                // The first part fits on this page; the rest follows.
                continue;
            }
            // Tried again with a full page of room. Since `bos` is then true, the same element
            // cannot come back here a second time without being drawn or cut.
            if (!bos) {
                yeni_sayfa();
                sira.push_front(o);
                continue;
            }
            // Taller than a whole page and not divisible: drawn, cut by the page.
        }
        y += once;
        const double g = o->genislik();
        // Only a width between 0 and W is centred. Paragraphs report the full W and start at the
        // margin, and 0 stands for an element that gives no width.
        const double x = kenar + (g > 0 && g < W ? (W - g) / 2.0 : 0.0);
        o->ciz(b, x, y);
        // This may pass the bottom margin; the remaining room is then negative and the next
        // element that takes up height moves to a new page.
        y += h + o->sonra();
        bos = false;
    }
    // Finishing writes out the last page and the end of the file, so it must come before the
    // status check and before the string is returned.
    cairo_surface_finish(yuzey);
    if (cairo_surface_status(yuzey) != CAIRO_STATUS_SUCCESS)
        throw Hata(std::string("PDF yazılamadı: ") + cairo_status_to_string(cairo_surface_status(yuzey)));
    return cikti;
}

}  // namespace velmorak::pdf
