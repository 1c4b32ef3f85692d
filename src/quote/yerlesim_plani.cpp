// Layout data of outside nesting results and the plan drawing.
#include "quote/yerlesim_plani.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "core/zip.h"
#include "import/nrp2_oku.h"
#include "quote/bicim.h"

namespace velmorak {

namespace {

constexpr const char* OZET_UYESI = "Nest2D/Results/content.xml";
constexpr const char* PARCA_UYESI = "Nest2D/Parts/content.xml";
// Bounds both sides of a picture in yerlesim_plani_png_bytes, but only the width in
// plan_resmi_boyutu, where the height follows from AZAMI_ORAN.
constexpr int AZAMI_PIKSEL = 4000;
constexpr double AZAMI_ORAN = 4.0;

// An absent attribute gives nullopt, an empty one an empty view. The view points into the
// document's own text, so callers copy it before storing it beyond the document's life.
std::optional<std::string_view> nitelik(const pugi::xml_node& n, const char* ad) {
    pugi::xml_attribute a = n.attribute(ad);
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

// Read, or 0: no value and zero both give 0.
double oku_veya_sifir(const pugi::xml_node& n, const char* ad) {
    const std::optional<double> v = _virgulu_noktaya_cevir(nitelik(n, ad));
    return v && *v != 0.0 ? *v : 0.0;
}

// An absent attribute counts as 0, but one that is present must be a whole number to its last
// character: "12a", empty text and out-of-range values all throw.
long long tamsayi_oku(const pugi::xml_node& n, const char* ad) {
    const auto v = nitelik(n, ad);
    if (!v) return 0;
    std::string_view s = ascii_kirp(*v);
    // from_chars does not accept a leading plus, so "+7" needs it removed to be read as 7.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long x = 0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (s.empty() || hata != std::errc() || son != s.data() + s.size())
        throw DegerHatasi(std::string("Tam sayı değil: ") + ad + "=\"" + std::string(*v) + "\"");
    return x;
}

// Looks at direct children only. The empty node returned when nothing matches tests false, and an
// empty `n` leads to the same result.
pugi::xml_node ilk_cocuk(const pugi::xml_node& n, const char* ad) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::string_view(c.name()) == ad) return c;
    return {};
}

// ---- drawing ----

struct Alan {
    double x0, y0, x1, y1;  // pixels, y downwards
};

// (x, y) is an anchor, and the alignment values shift the text back by half or all of its measured
// size: a text 40 pixels wide with x = 100 and hiza_x = 2 starts at 60.
void metin_yaz(cairo_t* cr, const std::string& metin, double boyut_px, double x, double y, int hiza_x, int hiza_y,
               bool kalin = false) {
    if (metin.empty()) return;
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, "DejaVu Sans");
    pango_font_description_set_weight(d, kalin ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(d, boyut_px * PANGO_SCALE);
    pango_layout_set_font_description(l, d);
    // The layout keeps its own copy of the description, so this one can be freed before the text
    // is measured.
    pango_font_description_free(d);
    pango_layout_set_text(l, metin.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(l, &w, &h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // hiza: 0 start, 1 centre, 2 end
    cairo_move_to(cr, x - w * hiza_x / 2.0, y - h * hiza_y / 2.0);
    pango_cairo_show_layout(cr, l);
    g_object_unref(l);
}

// A round step giving about one tick per `bosluk` pixels (2 to 8 ticks).
double guzel_adim(double aralik, double piksel, double bosluk) {
    // Written as a negated test so that NaN is caught too. Without this, the logarithm below would
    // get zero or a negative number.
    if (!(aralik > 0) || !std::isfinite(aralik)) return 1.0;
    const double sayi = std::clamp(std::floor(piksel / std::max(bosluk, 1.0)), 2.0, 8.0);
    const double ham = aralik / sayi;
    const double kuvvet = std::pow(10.0, std::floor(std::log10(ham)));
    const double n = ham / kuvvet;
    // Range 1040 on 500 pixels with spacing 50: 10 is clamped to 8, the raw step is 130, its power
    // of ten 100, and 1.3 rounds to 1, so the step is 100. The tick count is only a target, as
    // rounding moves the step either way.
    return (n < 1.5 ? 1.0 : n < 3.0 ? 2.0 : n < 7.0 ? 5.0 : 10.0) * kuvvet;
}

std::string tik_metni(double v) {
    char b[32];
    // Tick values are built by multiplying and adding steps, so zero can arrive as a tiny
    // remainder or as -0, which would print with a minus sign.
    std::snprintf(b, sizeof b, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
    return b;
}

// Draws the plan into the pixel area `eksen`; `pt` is pixels per point.
void plani_ciz(cairo_t* cr, const PlanVerisi& veri, Alan eksen, double pt, bool kucuk) {
    // A missing plate size is drawn as 0; the 1e-9 floor on the ranges below then keeps the scale
    // from dividing by zero.
    const double pg = veri.plaka_genislik.value_or(0.0), py = veri.plaka_yukseklik.value_or(0.0);
    // The margin is 2% of the longer side and goes on all four sides: a 1000 x 500 plate gets 20,
    // so x runs from -20 to 1020 and y from -20 to 520.
    const double pay = std::max(pg, py) * 0.02;
    const double xmin = -pay, xmax = pg + pay, ymin = -pay, ymax = py + pay;
    const double rx = std::max(xmax - xmin, 1e-9), ry = std::max(ymax - ymin, 1e-9);
    // Equal scale on both axes: the box shrinks to the plate's proportions.
    const double aw = std::max(1.0, eksen.x1 - eksen.x0), ah = std::max(1.0, eksen.y1 - eksen.y0);
    // The tighter direction decides. For ranges 1040 x 540 in an area of 520 x 540 pixels the
    // ratios are 0.5 and 1, so the box is 520 x 270 and is centred with 135 pixels free above and
    // below.
    const double olcek = std::min(aw / rx, ah / ry);
    const double kw = rx * olcek, kh = ry * olcek;
    const Alan kutu{eksen.x0 + (aw - kw) / 2.0, eksen.y0 + (ah - kh) / 2.0, eksen.x0 + (aw + kw) / 2.0,
                    eksen.y0 + (ah + kh) / 2.0};
    auto px = [&](double x) { return kutu.x0 + (x - xmin) * olcek; };
    // Plan y grows upwards and pixel y downwards, so ymin falls on the bottom edge of the box.
    auto py_ = [&](double y) { return kutu.y1 - (y - ymin) * olcek; };

    cairo_save(cr);
    cairo_rectangle(cr, kutu.x0, kutu.y0, kw, kh);
    // Parts reaching beyond the box are cut off at its edge. The restore after the parts lifts the
    // clip, which the tick labels need because they lie outside the box.
    cairo_clip(cr);
    // Plate.
    cairo_move_to(cr, px(0), py_(0));
    cairo_line_to(cr, px(pg), py_(0));
    cairo_line_to(cr, px(pg), py_(py));
    cairo_line_to(cr, px(0), py_(py));
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0xF8 / 255.0, 0xFA / 255.0, 0xFC / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0x15 / 255.0, 0x65 / 255.0, 0xC0 / 255.0);
    const double plaka_cizgi = (kucuk ? 1.0 : 1.5) * pt;
    const double kesik[2] = {3.7 * plaka_cizgi, 1.6 * plaka_cizgi};
    cairo_set_dash(cr, kesik, 2, 0);
    cairo_set_line_width(cr, plaka_cizgi);
    cairo_stroke(cr);
    // Back to solid lines, or the part outlines would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Parts, over the plate.
    for (const YerlesikParca& p : veri.parcalar) {
        const auto k = _dikdortgen_koseleri(p.x, p.y, p.genislik, p.yukseklik, p.aci_radyan);
        bool sonlu = true;
        // Tested after scaling, since a finite plan coordinate can still overflow in pixels. The
        // whole part is dropped before any of its points joins the path shared by all parts.
        for (const auto& c : k) sonlu = sonlu && std::isfinite(px(c[0])) && std::isfinite(py_(c[1]));
        if (!sonlu) continue;
        cairo_move_to(cr, px(k[0][0]), py_(k[0][1]));
        for (int i = 1; i < 4; ++i) cairo_line_to(cr, px(k[i][0]), py_(k[i][1]));
        cairo_close_path(cr);
    }
    // All parts form one path, filled once and then stroked once, so no part's fill can cover the
    // outline of a neighbour.
    cairo_set_source_rgb(cr, 0x86 / 255.0, 0xEF / 255.0, 0xAC / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0x15 / 255.0, 0x80 / 255.0, 0x3D / 255.0);
    cairo_set_line_width(cr, (kucuk ? 0.3 : 0.6) * pt);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Thumbnails have no axes. The return has to stay behind the restore to keep save and restore
    // paired.
    if (kucuk) return;

    // Axes: frame, ticks with labels, "mm" under the x axis.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8 * pt);
    cairo_rectangle(cr, kutu.x0, kutu.y0, kw, kh);
    cairo_stroke(cr);
    const double tik = 3.5 * pt, yazi = 7 * pt;
    auto tikler = [&](double a, double b, double piksel, double bosluk, auto&& ciz) {
        const double adim = guzel_adim(b - a, piksel, bosluk);
        int n = 0;
        // Starts at the first multiple of the step inside the range. The small tolerance keeps a
        // last tick that summed rounding has pushed just past the end, and the limit of 50 ends
        // the loop even if adding the step no longer changes v.
        for (double v = std::ceil(a / adim) * adim; v <= b + adim * 1e-9 && n < 50; v += adim, ++n) ciz(v);
    };
    // Room for a label of five digits across, two lines of text upwards.
    tikler(xmin, xmax, kw, yazi * 4.0, [&](double v) {
        cairo_move_to(cr, px(v), kutu.y1);
        cairo_line_to(cr, px(v), kutu.y1 + tik);
        cairo_stroke(cr);
        metin_yaz(cr, tik_metni(v), yazi, px(v), kutu.y1 + tik + 1.5 * pt, 1, 0);
    });
    tikler(ymin, ymax, kh, yazi * 2.5, [&](double v) {
        cairo_move_to(cr, kutu.x0, py_(v));
        cairo_line_to(cr, kutu.x0 - tik, py_(v));
        cairo_stroke(cr);
        metin_yaz(cr, tik_metni(v), yazi, kutu.x0 - tik - 2 * pt, py_(v), 2, 1);
    });
    metin_yaz(cr, "mm", 10 * pt, (kutu.x0 + kutu.x1) / 2.0, kutu.y1 + tik + yazi * 1.6 + 2 * pt, 1, 0);
}

// Owns the surface and its context for one picture. Use it as a local and do not copy it: a copy
// would hold the same pointers and release them a second time.
struct Yuzey {
    cairo_surface_t* s;
    cairo_t* cr;
    // `cr` is created from `s`, so `s` must stay declared first. The white paint is needed because
    // a new RGB24 surface starts black.
    Yuzey(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(s)) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    ~Yuzey() {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    std::string png() {
        cairo_surface_flush(s);
        std::string out;
        const cairo_status_t st = cairo_surface_write_to_png_stream(
            s,
            [](void* k, const unsigned char* v, unsigned int n) {
                static_cast<std::string*>(k)->append(reinterpret_cast<const char*>(v), n);
                return CAIRO_STATUS_SUCCESS;
            },
            &out);
        // A surface that could not be created shows up here as well, because cairo hands back an
        // error object rather than null.
        if (st != CAIRO_STATUS_SUCCESS) throw Hata(std::string("Resim yazılamadı: ") + cairo_status_to_string(st));
        return out;
    }
};

// Large style: title on top, axes with ticks, labels and "mm".
std::string buyuk_ciz(const PlanVerisi& veri, int w, int h, double pt, const std::string& baslik) {
    Yuzey y(w, h);
    // Room in points for the title above, and for tick labels and "mm" below. At 100 pixels per
    // inch this is about 28 pixels on top, 44 below, 67 on the left and 11 on the right.
    const double ust = 10 * pt * 1.4 + 6 * pt, alt = 7 * pt * 1.4 + 10 * pt * 1.4 + 8 * pt;
    const double sol = 7 * pt * 6 + 6 * pt, sag = 8 * pt;
    metin_yaz(y.cr, baslik, 10 * pt, w / 2.0, 3 * pt, 1, 0);
    plani_ciz(y.cr, veri, {sol, ust, std::max(sol + 10, w - sag), std::max(ust + 10, h - alt)}, pt, false);
    return y.png();
}

}  // namespace

std::vector<PlanSatiri> sonuclari_listele(const std::string& dosya_yolu) {
    std::string metin;
    {
        ZipArsiv arsiv(dosya_yolu);
        // A package without the summary member is not an error; it lists as having no results.
        if (!arsiv.var(OZET_UYESI)) return {};
        metin = arsiv.oku(OZET_UYESI, PAKET_XML_AZAMI);
    }
    pugi::xml_document belge;
    xml_oku(belge, metin, OZET_UYESI);
    std::vector<PlanSatiri> satirlar;
    for (pugi::xml_node n = belge.document_element().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || std::string_view(n.name()) != "NestResult") continue;
        PlanSatiri s;
        s.index = tamsayi_oku(n, "Index");
        // Only an absent Name leads to the made-up name; an empty one is kept as it is.
        if (const auto ad = nitelik(n, "Name")) s.ad = std::string(*ad);
        else s.ad = sonuc_adi(nitelik(n, "Index").value_or("?"));
        s.kullanim_orani = oku_veya_sifir(n, "Utilization");
        s.parca_sayisi = tamsayi_oku(n, "PartCount");
        satirlar.push_back(std::move(s));
    }
    // Rows with equal Index, including those where it is absent and read as 0, keep their order in
    // the file.
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const PlanSatiri& a, const PlanSatiri& b) { return a.index < b.index; });
    return satirlar;
}

// The Index of a listed row selects the member: 3 reads "Nest2D/Results/3/content.xml". If that
// member is absent the result is nullopt, unlike a layout without parts, which comes back with an
// empty list.
std::optional<PlanVerisi> yerlesim_verisi_oku(const std::string& dosya_yolu, long long sonuc_index) {
    const std::string uye = "Nest2D/Results/" + std::to_string(sonuc_index) + "/content.xml";
    std::string parca_metni, sonuc_metni;
    {
        ZipArsiv arsiv(dosya_yolu);
        parca_metni = arsiv.oku(PARCA_UYESI, PAKET_XML_AZAMI);
        if (!arsiv.var(uye)) return std::nullopt;
        sonuc_metni = arsiv.oku(uye, PAKET_XML_AZAMI);
    }
    struct Boyut {
        std::string ad;
        double genislik, yukseklik;
    };
    // Keyed by Handle, with nullopt as a valid key: a part without Handle matches placements
    // without RefNestPartHandle. When a handle repeats, the last part wins.
    std::map<std::optional<std::string>, Boyut> boyutlar;
    pugi::xml_document parcalar;
    xml_oku(parcalar, parca_metni, PARCA_UYESI);
    for (pugi::xml_node n = parcalar.document_element().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || std::string_view(n.name()) != "NestPart") continue;
        const pugi::xml_node r = ilk_cocuk(n, "PartRect");
        // Without a rectangle there is no size to draw, so the part is not entered and its
        // placements are skipped further down.
        if (!r) continue;
        std::optional<std::string> tutamac;
        if (const auto h = nitelik(n, "Handle")) tutamac = std::string(*h);
        boyutlar[tutamac] = {std::string(nitelik(n, "Name").value_or("Parça")), oku_veya_sifir(r, "Width"),
                             oku_veya_sifir(r, "Height")};
    }

    pugi::xml_document sonuc;
    xml_oku(sonuc, sonuc_metni, uye);
    const pugi::xml_node kok = sonuc.document_element();
    PlanVerisi veri;
    if (const pugi::xml_node e = ilk_cocuk(kok, "ExtMax")) {
        veri.plaka_genislik = _virgulu_noktaya_cevir(nitelik(e, "X"));
        veri.plaka_yukseklik = _virgulu_noktaya_cevir(nitelik(e, "Y"));
    } else {
        // No ExtMax at all means a size of 0, a value that is present, not an empty optional.
        veri.plaka_genislik = 0.0;
        veri.plaka_yukseklik = 0.0;
    }
    veri.kullanim_orani = _virgulu_noktaya_cevir(nitelik(kok, "Utilization"));
    // Depth first in document order, without recursion (deep files stay safe).
    std::vector<pugi::xml_node> yigin = {kok};
    while (!yigin.empty()) {
        const pugi::xml_node n = yigin.back();
        yigin.pop_back();
        // Children are pushed last to first so that the first is popped next: for A and B, A and
        // everything below it come before B. This order is also the drawing order of the parts.
        for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
            if (c.type() == pugi::node_element) yigin.push_back(c);
        if (std::string_view(n.name()) != "NestedParts") continue;
        std::optional<std::string> tutamac;
        if (const auto h = nitelik(n, "RefNestPartHandle")) tutamac = std::string(*h);
        const auto b = boyutlar.find(tutamac);
        // A placement with an unknown handle, or lacking ExtraData or PartTrans, is left out, so
        // there can be fewer parts here than PartCount says.
        if (b == boyutlar.end()) continue;
        const pugi::xml_node ek = ilk_cocuk(n, "ExtraData");
        if (!ek) continue;
        const pugi::xml_node tr = ilk_cocuk(ek, "PartTrans");
        if (!tr) continue;
        veri.parcalar.push_back({b->second.ad, oku_veya_sifir(tr, "X"), oku_veya_sifir(tr, "Y"), b->second.genislik,
                                 b->second.yukseklik, oku_veya_sifir(ek, "PartRotation")});
    }
    return veri;
}

// Turns the rectangle about its own (0, 0) corner, then moves that corner to (x, y). With x = 10,
// y = 20, g = 4, h = 2 and a quarter turn, the corners are (10, 20), (10, 24), (8, 24), (8, 20).
std::array<std::array<double, 2>, 4> _dikdortgen_koseleri(double x, double y, double g, double h, double aci) {
    const double c = std::cos(aci), s = std::sin(aci);
    const std::array<std::array<double, 2>, 4> ham = {{{0, 0}, {g, 0}, {g, h}, {0, h}}};
    std::array<std::array<double, 2>, 4> k{};
    for (int i = 0; i < 4; ++i)
        k[i] = {x + ham[i][0] * c - ham[i][1] * s, y + ham[i][0] * s + ham[i][1] * c};
    return k;
}

std::string plan_basligi(const std::string& ad, double kullanim_orani) {
    return ad + " — " + t_doldur("%{0} kullanım", {sabit(kullanim_orani, 1)});
}

std::string yerlesim_plani_png_bytes(const PlanVerisi& veri, int genislik_px, int yukseklik_px,
                                     const std::string& baslik, bool kucuk) {
    const int w = std::clamp(genislik_px, 50, AZAMI_PIKSEL), h = std::clamp(yukseklik_px, 50, AZAMI_PIKSEL);
    // Fixed at 100 pixels per inch whatever the picture size, so a 7 point text is about 9.7
    // pixels high even in a small picture.
    const double pt = 100.0 / 72.0;
    if (!kucuk) return buyuk_ciz(veri, w, h, pt, baslik);
    Yuzey y(w, h);
    const bool basli = !baslik.empty();
    if (basli) metin_yaz(y.cr, baslik, 7 * pt, w / 2.0, 1, 1, 0);
    // A title reserves the top tenth: at a height of 170 the plan starts at 17 pixels, without a
    // title at 3.4.
    plani_ciz(y.cr, veri, {0.02 * w, (basli ? 0.1 : 0.02) * h, 0.98 * w, 0.98 * h}, pt, true);
    return y.png();
}

std::array<int, 2> plan_resmi_boyutu(const PlanVerisi& veri, double genislik_inc) {
    const double dpi = 130.0;
    // Zero, negative, NaN and infinite widths all fall back to 8 inches.
    if (!(genislik_inc > 0) || !std::isfinite(genislik_inc)) genislik_inc = 8.0;
    genislik_inc = std::min(genislik_inc, AZAMI_PIKSEL / dpi);
    const double pg = veri.plaka_genislik.value_or(0.0);
    double oran = pg != 0.0 ? veri.plaka_yukseklik.value_or(0.0) / pg : 1.0;
    // A result file's proportions must not make a picture of any height.
    if (!std::isfinite(oran) || oran < 0) oran = 1.0;
    oran = std::min(oran, AZAMI_ORAN);
    // An 8 inch picture of a 3000 x 1500 plate is 4 inches high, giving 1040 x 520 pixels. A 100 x
    // 1000 plate has its ratio cut from 10 to 4, giving 1040 x 4160. Very flat plates still get 2
    // inches, so the title and axes have room.
    const double yuk_inc = std::max(genislik_inc * oran, 2.0);
    return {static_cast<int>(std::lround(genislik_inc * dpi)), static_cast<int>(std::lround(yuk_inc * dpi))};
}

std::string yerlesim_plani_ciz(const PlanVerisi& veri, const std::string& cikti_png_yolu, const std::string& baslik,
                               double genislik_inc) {
    const auto [w, h] = plan_resmi_boyutu(veri, genislik_inc);
    // The scale must match the 130 pixels per inch in plan_resmi_boyutu, or text and lines come
    // out in the wrong proportion to the picture. The picture is complete in memory before writing
    // starts, so a drawing error leaves an existing file untouched.
    atomik_yaz(cikti_png_yolu, buyuk_ciz(veri, w, h, 130.0 / 72.0, baslik));
    return cikti_png_yolu;
}

}  // namespace velmorak
