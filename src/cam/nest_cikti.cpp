// Sheet picture, geometry DXF and cut-path DXF (see nest_cikti.h).
#include "cam/nest_cikti.h"

#include <cairo.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "cam/cam.h"
#include "cam/kesim_plani.h"
#include "cam/ortak_kesim.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "engine/ortak_kenar.h"
#include "parts/parca_geometrisi.h"

namespace velmorak {

namespace {

constexpr double PI = 3.14159265358979323846;

const Parca& parca_turu(const Is& is_, const Yerlesim& y) {
    if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[static_cast<std::size_t>(y.tur)])
        throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(y.tur));
    return *is_.parcalar[static_cast<std::size_t>(y.tur)];
}

double json_sayi(const Json& v, const char* ne) {
    std::optional<double> x = v.is_boolean() ? std::nullopt : as_number(v);
    if (!x || !std::isfinite(*x)) throw DegerHatasi(std::string(ne) + " bir sayı değil.");
    return *x;
}

// Points of a stored outline: the first two members of each point.
Nokta_listesi json_noktalar(const Json& j) {
    if (!j.is_array()) throw DegerHatasi("Levha şeklinin çevresi bir nokta listesi değil.");
    Nokta_listesi r;
    for (const Json& p : j) {
        if (!p.is_array() || p.size() < 2) throw DegerHatasi("Levha şeklinde bozuk bir nokta var.");
        r.push_back({json_sayi(p[0], "Levha şeklinin x değeri"), json_sayi(p[1], "Levha şeklinin y değeri")});
    }
    return r;
}

// (outline, holes) of a shaped plate; none for a rectangle.
std::optional<std::pair<Nokta_listesi, std::vector<Nokta_listesi>>> plaka_sekli(const Is* is_, const Levha& levha) {
    if (!is_) return std::nullopt;
    const Json* sk = is_->levha_sekli(levha);
    if (!sk || !truthy(*sk)) return std::nullopt;
    if (!sk->is_object() || !sk->contains("dis")) throw AnahtarHatasi("Levha şeklinde \"dis\" yok.");
    std::pair<Nokta_listesi, std::vector<Nokta_listesi>> r{json_noktalar(sk->at("dis")), {}};
    if (const auto it = sk->find("delikler"); it != sk->end() && it->is_array())
        for (const Json& d : *it) r.second.push_back(json_noktalar(d));
    return r;
}

std::vector<std::array<double, 2>> xy(const Nokta_listesi& n) {
    std::vector<std::array<double, 2>> r;
    r.reserve(n.size());
    for (const Nokta& p : n) r.push_back({p.x, p.y});
    return r;
}

void lw(dxf::Belge& b, const Nokta_listesi& n, bool kapali, const char* katman) {
    b.ekle(dxf::lwpolyline(xy(n), kapali, katman));
}

void cizgi(dxf::Belge& b, Nokta a, Nokta c, const char* katman) {
    b.ekle(dxf::cizgi({a.x, a.y, 0}, {c.x, c.y, 0}, katman));
}

// ---------------------------------------------------------------- picture

struct Renk {
    double r, g, b;
};
Renk renk_coz(std::string_view hex) {
    auto iki = [&](std::size_t i) { return std::stoi(std::string(hex.substr(i, 2)), nullptr, 16) / 255.0; };
    return {iki(1), iki(3), iki(5)};
}

struct Cizer {
    cairo_t* cr;
    double x0, y0, s;   // top-left of the plotting area (px), px per mm
    double xmin, ymax;  // data at the top-left corner
    double pt;          // px per point
    double px(double x) const { return x0 + (x - xmin) * s; }
    double py(double y) const { return y0 + (ymax - y) * s; }
    void yol(const BilesikYol& y) const {
        for (std::size_t i = 0; i < y.koseler.size(); ++i) {
            const Nokta& p = y.koseler[i];
            switch (y.kodlar[i]) {
                case YolKodu::git: cairo_move_to(cr, px(p.x), py(p.y)); break;
                case YolKodu::ciz: cairo_line_to(cr, px(p.x), py(p.y)); break;
                case YolKodu::kapat: cairo_close_path(cr); break;
            }
        }
    }
    void dolgu(const BilesikYol& y, Renk dolgu, double alfa, Renk kenar, double kalinlik) const {
        cairo_new_path(cr);
        yol(y);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, dolgu.r, dolgu.g, dolgu.b, alfa);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, kenar.r, kenar.g, kenar.b);
        cairo_set_line_width(cr, kalinlik * pt);
        cairo_stroke(cr);
    }
    // The outline less the union of its holes, for holes that cover a place
    // twice or reach past the outline (where the winding of one compound
    // shape would fill them again): the outline filled in a group, each
    // hole cleared from it on its own, the group laid on at `alfa`; then
    // every ring's edge.
    void birlesik_dolgu(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler, Renk dolgu,
                        double alfa, Renk kenar, double kalinlik) const {
        cairo_push_group(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        yol(_parca_yolu(dis, {}));
        cairo_set_source_rgb(cr, dolgu.r, dolgu.g, dolgu.b);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (const Nokta_listesi& h : delikler) {
            cairo_new_path(cr);
            yol(_parca_yolu(h, {}));
            cairo_fill(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alfa);
        cairo_new_path(cr);
        yol(_parca_yolu(dis, delikler));
        cairo_set_source_rgb(cr, kenar.r, kenar.g, kenar.b);
        cairo_set_line_width(cr, kalinlik * pt);
        cairo_stroke(cr);
    }
    void cizgi(const Nokta_listesi& n, Renk r, double kalinlik) const {
        if (n.empty()) return;
        cairo_new_path(cr);
        cairo_move_to(cr, px(n[0].x), py(n[0].y));
        for (std::size_t i = 1; i < n.size(); ++i) cairo_line_to(cr, px(n[i].x), py(n[i].y));
        cairo_set_source_rgb(cr, r.r, r.g, r.b);
        cairo_set_line_width(cr, kalinlik * pt);
        cairo_stroke(cr);
    }
};

// Tick positions: a step of 1, 2, 2.5 or 5 times a power of ten giving at
// most about seven ticks over the range.
std::vector<double> isaretler(double a, double b) {
    const double aralik = b - a;
    if (!(aralik > 0)) return {};
    const double ham = aralik / 7.0;
    const double us = std::pow(10.0, std::floor(std::log10(ham)));
    double adim = 10 * us;
    for (double c : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (c * us >= ham) {
            adim = c * us;
            break;
        }
    std::vector<double> r;
    for (double t = std::ceil(a / adim - 1e-9) * adim; t <= b + 1e-9 * aralik; t += adim)
        r.push_back(std::fabs(t) < adim * 1e-9 ? 0.0 : t);
    return r;
}

std::string isaret_metni(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

cairo_status_t png_yaz(void* hedef, const unsigned char* veri, unsigned int boy) {
    static_cast<std::string*>(hedef)->append(reinterpret_cast<const char*>(veri), boy);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string_view parca_rengi(long long no) {
    return PARCA_RENKLERI[static_cast<std::size_t>(floormod(static_cast<std::int64_t>(no), std::int64_t{16}))];
}

BilesikYol _parca_yolu(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    BilesikYol r;
    auto halka = [&](const Nokta_listesi& h) {
        if (h.empty()) throw DegerHatasi("Çizilecek bir çevrede hiç nokta yok.");
        for (std::size_t i = 0; i < h.size(); ++i) {
            r.koseler.push_back(h[i]);
            r.kodlar.push_back(i == 0 ? YolKodu::git : YolKodu::ciz);
        }
        r.koseler.push_back(h[0]);
        r.kodlar.push_back(YolKodu::kapat);
    };
    halka(dis);
    for (const Nokta_listesi& d : delikler) halka(d);
    return r;
}

std::filesystem::path levha_png(const Is& is_, const Levha& levha, const std::filesystem::path& cikti_yolu,
                                double genislik_inc, const std::string& baslik) {
    const double G = levha.genislik, Y = levha.yukseklik;
    if (G == 0) throw DegerHatasi("Levhanın genişliği 0: levha resmi çizilemez.");
    if (!std::isfinite(G) || !std::isfinite(Y) || G < 0 || Y <= 0)
        throw DegerHatasi("Levhanın ölçüleri geçersiz: levha resmi çizilemez.");
    if (!std::isfinite(genislik_inc) || genislik_inc <= 0 || genislik_inc > RESIM_GENISLIK_AZAMI_INC)
        throw DegerHatasi("Resim genişliği 0 ile 30 inç arasında olmalı.");
    const double oran = Y / G;
    const bool kucuk = genislik_inc < 6;
    const int gpx = std::max(1, static_cast<int>(std::lround(genislik_inc * RESIM_DPI)));
    double yuk_inc = std::max(genislik_inc * oran, 1.5);
    // A long roll sheet is drawn in a picture of capped height: equal aspect
    // then narrows the plotting area instead of growing the picture.
    yuk_inc = std::min({yuk_inc, RESIM_PIKSEL_AZAMI / gpx / RESIM_DPI, RESIM_KENAR_AZAMI_PX / RESIM_DPI});
    const int ypx = std::max(1, static_cast<int>(std::lround(yuk_inc * RESIM_DPI)));

    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> yuzey(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gpx, ypx), cairo_surface_destroy);
    if (cairo_surface_status(yuzey.get()) != CAIRO_STATUS_SUCCESS) throw Hata("Levha resmi için bellek ayrılamadı.");
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> c(cairo_create(yuzey.get()), cairo_destroy);
    cairo_t* cr = c.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    const double pt = RESIM_DPI / 72.0;
    const double yazi_pt = kucuk ? 6 : 7;
    const double pay = std::max(G, Y) * 0.015;
    const double xmin = -pay, xmax = G + pay, ymin = -pay, ymax = Y + pay;
    const std::vector<double> xi = isaretler(xmin, xmax), yi = isaretler(ymin, ymax);

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, yazi_pt * pt);
    auto genislik = [&](const std::string& t) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.c_str(), &e);
        return e.x_advance;
    };
    double en_genis_y = 0, son_x = 0;
    for (double v : yi) en_genis_y = std::max(en_genis_y, genislik(isaret_metni(v)));
    if (!xi.empty()) son_x = genislik(isaret_metni(xi.back()));
    const double cubuk = 3.5 * pt, bosluk = 3.5 * pt, kenar = 4 * pt;
    const double yazi_px = yazi_pt * pt;
    double ust = kenar + yazi_px / 2;
    if (!baslik.empty()) ust += 9 * pt * 1.6;
    const double sol = kenar + en_genis_y + bosluk + cubuk;
    const double alt = kenar + yazi_px * 1.3 + bosluk + cubuk;
    const double sag = kenar + son_x / 2;
    const double aw = gpx - sol - sag, ah = ypx - ust - alt;
    if (aw <= 1 || ah <= 1) throw DegerHatasi("Levha resmi bu genişlikte çizilemeyecek kadar küçük.");
    // Equal aspect: the plotting area shrinks along one axis, centred.
    const double s = std::min(aw / (xmax - xmin), ah / (ymax - ymin));
    const double pw = (xmax - xmin) * s, ph = (ymax - ymin) * s;
    const Cizer z{cr, sol + (aw - pw) / 2, ust + (ah - ph) / 2, s, xmin, ymax, pt};

    cairo_save(cr);
    cairo_rectangle(cr, z.x0, z.y0, pw, ph);
    cairo_clip(cr);
    const Renk plaka_dolgu = renk_coz("#F1F5F9"), plaka_kenar = renk_coz("#1565C0");
    if (const auto sk = plaka_sekli(&is_, levha))
        z.dolgu(_parca_yolu(sk->first, sk->second), plaka_dolgu, 1.0, plaka_kenar, kucuk ? 0.8 : 1.2);
    else
        z.dolgu(_parca_yolu({{0, 0}, {G, 0}, {G, Y}, {0, Y}}, {}), plaka_dolgu, 1.0, plaka_kenar, kucuk ? 0.8 : 1.2);

    // Filled shapes first, in list order; every line above them.
    std::vector<std::pair<Nokta_listesi, Renk>> cizgiler;
    for (const Yerlesim& y : levha.parcalar) {
        const Parca& p = parca_turu(is_, y);
        const ParcaKonturlari k = parca_konturlari(p, y);
        const Renk r = renk_coz(parca_rengi(p.renk_no.value_or(0)));
        if (delikler_birlesir(p))
            z.birlesik_dolgu(k.dis, k.delikler, r, 0x88 / 255.0, r, kucuk ? 0.3 : 0.5);
        else
            z.dolgu(_parca_yolu(k.dis, k.delikler), r, 0x88 / 255.0, r, kucuk ? 0.3 : 0.5);
        for (const Nokta_listesi& a : k.aciklar) cizgiler.emplace_back(a, r);
    }
    for (const auto& [n, r] : cizgiler) z.cizgi(n, r, 0.3);
    if (levha.artik_x && *levha.artik_x != 0) {
        const double d[] = {4 * pt, 2 * pt};
        cairo_set_dash(cr, d, 2, 0);
        z.cizgi({{*levha.artik_x, 0}, {*levha.artik_x, Y}}, renk_coz("#DC2626"), 0.8);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_restore(cr);

    // Frame, ticks and their labels.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8 * pt);
    cairo_rectangle(cr, z.x0, z.y0, pw, ph);
    cairo_stroke(cr);
    for (double v : xi) {
        const double x = z.px(v), yb = z.y0 + ph;
        cairo_move_to(cr, x, yb);
        cairo_line_to(cr, x, yb + cubuk);
        cairo_stroke(cr);
        const std::string t = isaret_metni(v);
        cairo_move_to(cr, x - genislik(t) / 2, yb + cubuk + bosluk + yazi_px);
        cairo_show_text(cr, t.c_str());
    }
    for (double v : yi) {
        const double y = z.py(v);
        cairo_move_to(cr, z.x0, y);
        cairo_line_to(cr, z.x0 - cubuk, y);
        cairo_stroke(cr);
        const std::string t = isaret_metni(v);
        cairo_move_to(cr, z.x0 - cubuk - bosluk - genislik(t), y + yazi_px * 0.36);
        cairo_show_text(cr, t.c_str());
    }
    if (!baslik.empty()) {
        cairo_set_font_size(cr, 9 * pt);
        cairo_text_extents_t e;
        cairo_text_extents(cr, baslik.c_str(), &e);
        cairo_move_to(cr, z.x0 + pw / 2 - e.x_advance / 2, z.y0 - 9 * pt * 0.6);
        cairo_show_text(cr, baslik.c_str());
    }
    cairo_surface_flush(yuzey.get());
    std::string png;
    if (cairo_surface_write_to_png_stream(yuzey.get(), png_yaz, &png) != CAIRO_STATUS_SUCCESS)
        throw Hata("Levha resmi PNG olarak kodlanamadı.");
    atomik_yaz(cikti_yolu, png);
    return cikti_yolu;
}

// ---------------------------------------------------------------- DXF

dxf::Belge _yeni_belge(const std::array<std::pair<std::string_view, int>, 9>& katmanlar) {
    dxf::Belge b = dxf::yeni_belge(dxf::Surum::R2010);
    b.baslik_ayarla("$INSUNITS", 4);
    for (const auto& [ad, r] : katmanlar) b.katman_ekle(std::string(ad), r);
    return b;
}

void _plaka_siniri(dxf::Belge& belge, const Levha& levha, const Is* is_) {
    if (const auto sk = plaka_sekli(is_, levha)) {
        lw(belge, sk->first, true, "PLAKA");
        for (const Nokta_listesi& d : sk->second) lw(belge, d, true, "PLAKA");
        return;
    }
    const double G = levha.genislik, Y = levha.yukseklik;
    lw(belge, {{0, 0}, {G, 0}, {G, Y}, {0, Y}}, true, "PLAKA");
}

void _levha_ekleri(dxf::Belge& belge, const Is& is_, const Levha& levha, bool plaka_siniri) {
    if (plaka_siniri) _plaka_siniri(belge, levha, &is_);
    std::vector<Kesim_cizgisi> artik = levha.artik_cizgiler;
    if (artik.empty() && levha.artik_x && *levha.artik_x != 0)
        artik.push_back({*levha.artik_x, 0, *levha.artik_x, levha.yukseklik});
    // As the plan cuts them: a reader of the drawing cuts what it is given.
    for (const Kesim_cizgisi& c : kesilen_cizgiler(is_, levha, artik)) cizgi(belge, {c[0], c[1]}, {c[2], c[3]}, "ARTIK");
    for (const Kesim_cizgisi& c : kesilen_cizgiler(is_, levha, levha.iskelet))
        cizgi(belge, {c[0], c[1]}, {c[2], c[3]}, "ISKELET");
}

dxf::Matris44 _matris(const Parca& parca, const Yerlesim& y) {
    using dxf::Matris44;
    Matris44 m = Matris44::oteleme(-parca.ofset.x, -parca.ofset.y, 0);
    const double k = parca.birim_carpani.value_or(1.0);
    if (k != 1.0) m = Matris44::olcekleme(k, k, 1) * m;
    if (y.ayna) m = Matris44::olcekleme(-1, 1, 1) * m;
    m = Matris44::z_donme(y.aci * PI / 180.0) * m;
    return Matris44::oteleme(y.x, y.y, 0) * m;
}

bool kopyalanabilir_varlik(const dxf::Varlik& v) {
    static const std::set<std::string, std::less<>> TURLER = {"LINE",   "ARC",        "CIRCLE",  "ELLIPSE",
                                                              "SPLINE", "LWPOLYLINE", "POLYLINE"};
    if (!TURLER.count(v.tur) || v.ek_donusum || v.yuzey_mi()) return false;
    auto temiz = [](std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; };
    for (const dxf::Grup& g : v.gruplar)
        if (!temiz(g.deger)) return false;
    return temiz(v.ad) && temiz(v.tutamac) && temiz(v.metin) && (!v.katman || temiz(*v.katman));
}

namespace {

// The copy's source entities placed on the sheet, or none when the copy is
// to be written from its contours.
std::optional<std::vector<dxf::Varlik>> varlik_kopyalari(const Parca& p, const Yerlesim& y) {
    if (p.cizgi_ile_yaz.value_or(false) || p.varliklar.empty()) return std::nullopt;
    const dxf::Matris44 m = _matris(p, y);
    std::vector<dxf::Varlik> r;
    try {
        for (const VarlikRef& kaynak : p.varliklar) {
            if (!kaynak || !kopyalanabilir_varlik(*kaynak)) return std::nullopt;
            dxf::Varlik v = dxf::ayrik_kopya(*kaynak);
            // Written as the curve that was cut, not as fit points another
            // reader would draw its own curve through.
            if (v.tur == "SPLINE") v.spline = dxf::kontrol_noktali(v.spline);
            dxf::donustur(v, m);
            if (y.ayna) {
                try {
                    dxf::ekstruzyonu_duzelt(v);
                } catch (const Hata&) {
                    // stays as transformed
                }
            }
            dxf::katman_ata(v, "KESIM");
            r.push_back(std::move(v));
        }
    } catch (const Hata&) {
        return std::nullopt;
    }
    return r;
}

// Where the source entities of a part type leave a gap that the drawing
// check closed when it chained them into contours (a tiny line it deleted,
// ends a few micrometres apart): each pair of entity ends that meet no other
// end and lie within the joining tolerance, in part-local millimetres. The
// contour runs straight across such a gap, and so does the written file.
std::vector<std::pair<Nokta, Nokta>> varlik_bosluklari(const Parca& p) {
    constexpr double BULUSMA = 1e-3;  // mm: ends this near meet
    const double tol = BIRLESTIRME_TOLERANSI_MM + 1e-9;
    const double k = p.birim_carpani.value_or(1.0);
    std::vector<Nokta> uclar;
    for (const VarlikRef& v : p.varliklar) {
        if (!v) continue;
        dxf::Yol yol;
        try {
            yol = dxf::yol_yap(*v);
        } catch (const Hata&) {
            continue;  // no path: nothing to join
        }
        for (const dxf::AltYol& a : yol.parcalar) {
            const dxf::Vec3 s0 = a.baslangic, s1 = a.segmentler.empty() ? a.baslangic : a.segmentler.back().bitis;
            const Nokta q0{(s0.x - p.ofset.x) * k, (s0.y - p.ofset.y) * k};
            const Nokta q1{(s1.x - p.ofset.x) * k, (s1.y - p.ofset.y) * k};
            if (!std::isfinite(q0.x) || !std::isfinite(q0.y) || !std::isfinite(q1.x) || !std::isfinite(q1.y)) continue;
            if (std::hypot(q1.x - q0.x, q1.y - q0.y) <= BULUSMA) continue;  // closed
            uclar.push_back(q0);
            uclar.push_back(q1);
        }
    }
    // Ends by x: the neighbours of an end within d lie in a window of x.
    std::vector<std::size_t> sira(uclar.size());
    for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
    std::sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return uclar[a].x < uclar[b].x; });
    const auto komsular = [&](double d, const auto& f) {
        for (std::size_t a = 0; a < sira.size(); ++a)
            for (std::size_t b = a + 1; b < sira.size() && uclar[sira[b]].x - uclar[sira[a]].x <= d; ++b) {
                const Nokta u = uclar[sira[a]], w = uclar[sira[b]];
                const double e = std::hypot(w.x - u.x, w.y - u.y);
                if (e <= d) f(sira[a], sira[b], e);
            }
    };
    std::vector<bool> bulusan(uclar.size(), false);
    komsular(BULUSMA, [&](std::size_t a, std::size_t b, double) { bulusan[a] = bulusan[b] = true; });
    struct Aday {
        std::size_t a, b;
        double d;
    };
    std::vector<Aday> adaylar;
    komsular(tol, [&](std::size_t a, std::size_t b, double d) {
        if (!bulusan[a] && !bulusan[b]) adaylar.push_back({a, b, d});
    });
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& x, const Aday& y) { return x.d < y.d; });
    std::vector<std::pair<Nokta, Nokta>> r;
    for (const Aday& c : adaylar) {
        if (bulusan[c.a] || bulusan[c.b]) continue;
        bulusan[c.a] = bulusan[c.b] = true;
        r.emplace_back(uclar[c.a], uclar[c.b]);
    }
    return r;
}

double etiket_yuksekligi(const Is& is_) {
    const auto it = is_.ayarlar.find("etiket_yukseklik");
    if (it == is_.ayarlar.end() || it->is_null()) return 5.0;
    const double h = json_sayi(*it, "Etiket yüksekliği");
    if (!(h > 0)) throw DegerHatasi("Etiket yüksekliği sıfırdan büyük olmalı.");
    return h;
}

}  // namespace

std::filesystem::path geometri_dxf(const Is& is_, const Levha& levha, const std::filesystem::path& cikti_yolu,
                                   bool plaka_siniri) {
    dxf::Belge b = _yeni_belge();
    // A group the plan cuts copy by copy (a member missing from the sheet,
    // copies apart) is drawn copy by copy as well.
    std::set<int> uyeler;
    std::vector<const Json*> gruplar;
    for (std::size_t gi = 0; gi < levha.ortak_gruplar.size(); ++gi) {
        if (ortak_grup_sorunu(is_, levha, gi)) continue;
        gruplar.push_back(&levha.ortak_gruplar[gi]);
        for (int i : grup_indeksleri(levha.ortak_gruplar[gi])) uyeler.insert(i);
    }
    std::map<const Parca*, std::vector<std::pair<Nokta, Nokta>>> bosluklar;  // per part type

    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        const Yerlesim& y = levha.parcalar[i];
        const Parca& p = parca_turu(is_, y);
        auto yerlestir = [&](const Nokta_listesi& n) { return donustur(n, y.aci, y.x, y.y, y.ayna); };
        if (p.isaretleme)
            for (const Nokta_listesi& c : *p.isaretleme) lw(b, yerlestir(c), false, "ISARETLEME");
        if (p.tabaka)
            for (const Nokta_listesi& c : *p.tabaka) lw(b, yerlestir(c), false, "TABAKA");
        if (levha.etiketler.count(static_cast<int>(i)) && !p.dis.empty()) {
            const Nokta_listesi d = yerlestir(p.dis);
            double x0 = d[0].x, x1 = d[0].x, y0 = d[0].y, y1 = d[0].y;
            for (const Nokta& q : d) {
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            }
            for (const Nokta_listesi& c : etiket_cizgileri(p.ad, {(x0 + x1) / 2, (y0 + y1) / 2}, etiket_yuksekligi(is_)))
                lw(b, c, false, "ISARETLEME");
        }
        if (uyeler.count(static_cast<int>(i))) {
            const ParcaKonturlari k = parca_konturlari(p, y);
            for (const Nokta_listesi& d : k.delikler) lw(b, d, true, "KESIM");
            for (const Nokta_listesi& a : k.aciklar) lw(b, a, false, "KESIM");
            continue;
        }
        if (std::optional<std::vector<dxf::Varlik>> kopyalar = varlik_kopyalari(p, y)) {
            for (dxf::Varlik& v : *kopyalar) b.ekle(std::move(v));
            auto it = bosluklar.find(&p);
            if (it == bosluklar.end()) it = bosluklar.emplace(&p, varlik_bosluklari(p)).first;
            for (const auto& [u, w] : it->second) {
                const Nokta_listesi c = yerlestir({u, w});
                cizgi(b, c[0], c[1], "KESIM");
            }
            continue;
        }
        // Contour fallback.
        const ParcaKonturlari k = parca_konturlari(p, y);
        lw(b, k.dis, true, "KESIM");
        for (const Nokta_listesi& d : k.delikler) lw(b, d, true, "KESIM");
        for (const Nokta_listesi& a : k.aciklar) lw(b, a, false, "KESIM");
    }

    for (const Json* gp : gruplar) {
        const Json& g = *gp;
        if (g.is_object() && truthy(g.value("kontur", Json(false)))) {
            for (const auto& [idx, yol] : ortak_kontur_yollari(is_, levha, g).first) lw(b, yol, false, "KESIM");
            continue;
        }
        const auto [cizgiler, cerceve] = _ortak_grup_cizgileri(g, 0.0);
        for (const Nokta_listesi& c : cizgiler)
            if (!c.empty()) cizgi(b, c.front(), c.back(), "KESIM");
        if (cerceve) {
            lw(b, *cerceve, true, "KESIM");
            continue;
        }
        double bosluk = 0.0;
        if (g.is_object())
            if (const auto it = g.find("bosluk"); it != g.end() && truthy(*it)) bosluk = json_sayi(*it, "Grup boşluğu");
        const double tol = bosluk / 2 + 0.05;
        std::vector<ortak_kenar::OrtakCizgi> ortaklar;
        for (const Nokta_listesi& c : cizgiler)
            if (!c.empty()) ortaklar.emplace_back(c.front(), c.back());
        for (int i : grup_indeksleri(g)) {
            if (i < 0 || static_cast<std::size_t>(i) >= levha.parcalar.size()) continue;
            const Yerlesim& y = levha.parcalar[static_cast<std::size_t>(i)];
            const Nokta_listesi dis = parca_konturlari(parca_turu(is_, y), y).dis;
            for (const Nokta_listesi& parca : ortak_kenar::kalan_yollar(dis, ortaklar, tol)) lw(b, parca, false, "KESIM");
        }
    }
    _levha_ekleri(b, is_, levha, plaka_siniri);
    dxf::kaydet(b, cikti_yolu);
    return cikti_yolu;
}

std::filesystem::path kesim_yolu_dxf(const Is& is_, const Levha& levha, const std::filesystem::path& cikti_yolu,
                                     bool plaka_siniri) {
    dxf::Belge b = _yeni_belge();
    const KesimPlani plan = kesim_plani(is_, levha);
    for (const auto& [a, c] : plan.bos_hareketler)
        if (std::hypot(c.x - a.x, c.y - a.y) > 0.01) cizgi(b, a, c, "BOS_HAREKET");
    for (const KonturAdimi& adim : plan.adimlar) {
        const char* katman = adim.tip == "isaretleme" ? "ISARETLEME"
                             : adim.tip == "artik"    ? "ARTIK"
                             : adim.tip == "iskelet"  ? "ISKELET"
                             : adim.tip == "tabaka"   ? "TABAKA"
                                                      : "KESIM";
        for (const Nokta_listesi& p : adim.kesim_parcalari())
            if (p.size() >= 2) lw(b, p, false, katman);
        for (const Nokta& s : adim.sogutma) b.ekle(dxf::nokta({s.x, s.y, 0}, "SOGUTMA"));
        if (adim.duraklama) {
            const Nokta e = adim.bitis();
            b.ekle(dxf::nokta({e.x, e.y, 0}, "DURAKLAMA"));
            b.ekle(dxf::yazi("DUR", 5.0, {e.x, e.y, 0}, "DURAKLAMA"));
        }
    }
    if (plaka_siniri) _plaka_siniri(b, levha, &is_);
    dxf::kaydet(b, cikti_yolu);
    return cikti_yolu;
}

// ---------------------------------------------------------------- file names

std::string dosya_adi_temizle(std::string_view ad, std::string_view yedek) {
    std::string r;
    const auto* b = reinterpret_cast<const std::uint8_t*>(ad.data());
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(ad.size(), INT32_MAX));
    for (std::int32_t i = 0; i < n;) {
        const std::int32_t bas = i;
        UChar32 c;
        U8_NEXT(b, i, n, c);
        std::string parca;
        if (c >= 0 && (u_isalnum(c) || c == '-' || c == '_' || c == ' ' || c == '.'))
            parca.assign(ad.substr(static_cast<std::size_t>(bas), static_cast<std::size_t>(i - bas)));
        else
            parca = "_";
        if (r.size() + parca.size() > DOSYA_ADI_AZAMI) break;
        r += parca;
    }
    const std::size_t ilk = r.find_first_not_of(' ');
    r = ilk == std::string::npos ? std::string() : r.substr(ilk, r.find_last_not_of(' ') - ilk + 1);
    if (r.find_first_not_of('.') == std::string::npos) return std::string(yedek);
    return r;
}

std::filesystem::path klasorde_dosya(const std::filesystem::path& klasor, std::string_view ad,
                                     std::string_view uzanti, std::set<std::string>& kullanilan,
                                     std::string_view yedek, bool bostaki_dosyalar) {
    const std::string kok = dosya_adi_temizle(ad, dosya_adi_temizle(yedek, "yerlesim"));
    for (int k = 1;; ++k) {
        const std::string aday = (k == 1 ? kok : kok + "_" + std::to_string(k)) + std::string(uzanti);
        if (kullanilan.contains(aday)) continue;
        // Anything at the name (a dangling link too) is someone's file.
        std::error_code hk;
        if (bostaki_dosyalar && std::filesystem::exists(std::filesystem::symlink_status(klasor / aday, hk))) continue;
        kullanilan.insert(aday);
        return klasor / aday;
    }
}

}  // namespace velmorak
