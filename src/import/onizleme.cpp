/*
 * Turns drawings and project files into small pictures and a short text summary, with no window
 * involved. A thumbnail request first derives a cache name from the source file's state. On a hit
 * the cached path is returned with a fresh time, and on a miss the source is read, drawn on a
 * cairo surface, copied out as RGB rows and written as PNG under that name. Drawings go through a
 * fit transform and a point-thinning walk, while projects are drawn directly from their JSON with
 * a scale of their own. The cache folder is the only state the calls share, and pruning relies on
 * the file times that cache hits refresh.
 */
#include "import/onizleme.h"

#include "core/arka_is.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "parts/cizim_oku.h"
#include "system/uygulama_yollari.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <system_error>

namespace velmorak::onizleme {

namespace fs = std::filesystem;

// Starts from an inside-out box (+inf minima, -inf maxima), so the first point sets all four
// sides. Null list pointers are passed over.
Kutu nokta_kutusu(const std::vector<const Nokta_listesi*>& listeler) {
    const double inf = std::numeric_limits<double>::infinity();
    Kutu k = {inf, inf, -inf, -inf};
    bool var = false;
    for (const Nokta_listesi* l : listeler) {
        if (!l) continue;
        for (const Nokta& p : *l) {
            var = true;
            k[0] = std::min(k[0], p.x);
            k[1] = std::min(k[1], p.y);
            k[2] = std::max(k[2], p.x);
            k[3] = std::max(k[3], p.y);
        }
    }
    // Without this the infinities would reach the scale computation in sigdir.
    if (!var) return {0.0, 0.0, 1.0, 1.0};
    return k;
}

// The tighter axis decides the scale and the other is centred. A box 0,0–100,50 in 220 × 150 with
// a margin of 10 gives min(200/100, 130/50) = 2, ox = 10 and oy = 125, so (0,0) lands at (10,125)
// and (100,50) at (210,25).
Gorunum sigdir(const Kutu& k, double W, double H, double kenar) {
    const double gx = k[2] - k[0];
    const double gy = k[3] - k[1];
    Gorunum g;
    // The floor of 1e-6 avoids a division by zero. For a horizontal line the height term becomes
    // huge and the width alone sets the scale.
    g.olcek = std::min((W - 2 * kenar) / std::max(gx, 1e-6), (H - 2 * kenar) / std::max(gy, 1e-6));
    g.ox = (W - gx * g.olcek) / 2 - k[0] * g.olcek;
    g.oy = (H + gy * g.olcek) / 2 + k[1] * g.olcek;
    return g;
}

// Computes the offset once and keeps it in the part: an offset of 2 with a factor of 25.4 is
// stored as 50.8. Later changes to `ofset` or `birim_carpani` have no effect here while
// `_ofset_mm` holds a value.
Nokta parca_ofseti(Parca& p) {
    if (!p._ofset_mm) {
        const double k = p.birim_carpani.value_or(1.0);
        p._ofset_mm = Nokta{p.ofset.x * k, p.ofset.y * k};
    }
    return *p._ofset_mm;
}

// Returns a moved copy; the part's own contour stays in its local coordinates.
Nokta_listesi _dunya_dis(Parca& p) {
    const Nokta o = parca_ofseti(p);
    Nokta_listesi r;
    r.reserve(p.dis.size());
    for (const Nokta& n : p.dis) r.push_back({n.x + o.x, n.y + o.y});
    return r;
}

namespace {

std::string bir_ondalik(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f", v);  // round half to even on the binary value, as printf does
    return b;
}

}  // namespace

// Counts the findings by level, then measures one box around all moved outer contours together.
// Findings of any level other than the two tested are not counted.
std::string analiz_ozeti(Analiz& analiz) {
    auto ps = analiz.parcalar();
    long hata = 0, uyari = 0;
    for (const Sorun& s : analiz.sorunlar) {
        if (s.seviye == "hata") ++hata;
        if (s.seviye == "uyari") ++uyari;
    }
    std::vector<Nokta_listesi> dislar;
    for (const ParcaRef& p : *ps) dislar.push_back(_dunya_dis(*p));
    // Stays empty when no contour has a point; otherwise the unit box of nokta_kutusu would be
    // shown as a size of 1.0 × 1.0 mm.
    std::string olcu;
    bool nokta_var = false;
    for (const auto& d : dislar) nokta_var |= !d.empty();
    if (nokta_var) {
        std::vector<const Nokta_listesi*> l;
        // The pointers refer to elements of `dislar`, so they are taken only after that vector has
        // stopped growing.
        for (const auto& d : dislar) l.push_back(&d);
        const Kutu k = nokta_kutusu(l);
        olcu = bir_ondalik(k[2] - k[0]) + " × " + bir_ondalik(k[3] - k[1]) + " mm";
    }
    std::string durum;
    if (hata == 0 && uyari == 0) {
        durum = t("✔ Sorun yok");
    } else {
        if (hata > 0) durum = t_doldur("✖ {0} hata", {std::to_string(hata)});
        // The two blanks separate the warnings from an error count before them and are left out
        // when there is none.
        if (uyari > 0) durum += std::string(hata > 0 ? "  " : "") + t_doldur("⚠ {0} uyarı", {std::to_string(uyari)});
    }
    return t_doldur("{0} parça   •   {1}", {std::to_string(ps->size()), olcu}) + "\n" + durum;
}

// ------------------------------------------------------------- cache

fs::path onbellek_klasoru() { return program_klasoru() / "onizlemeler"; }

namespace {

// This text becomes part of the cache key, so a change of its format gives every drawing thumbnail
// a new name.
std::string renk_metni(Renk r) {
    return "(" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " + std::to_string(r[2]) + ")";
}

// The digest only shortens the key to a fixed-length file name. EVP_Digest reports success as 1,
// and anything else throws.
std::string md5_hex(std::string_view v) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(v.data(), v.size(), d, &n, EVP_md5(), nullptr) != 1) throw Hata("MD5 özeti alınamadı.");
    return onaltilik(std::span<const unsigned char>(d, n));
}

}  // namespace

// Joins path, modification time in nanoseconds, size, picture dimensions and kind with "|". An
// edited source thus gets a new key, and its old picture is simply no longer asked for. No cached
// picture is ever compared with its source.
std::optional<std::string> _imza(const fs::path& yol, Boyut boyut, const std::string& tur) {
    std::error_code e;
    // Made absolute and normalised, so that "a/./b" and "a/b" give the same key.
    const fs::path mutlak = fs::absolute(yol, e).lexically_normal();
    if (e) return std::nullopt;
    const auto zaman = fs::last_write_time(mutlak, e);
    if (e) return std::nullopt;
    const auto boy = fs::file_size(mutlak, e);
    if (e) return std::nullopt;
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::file_clock::to_sys(zaman).time_since_epoch())
                             .count();
    // The constant at the end is in every key; changing it makes all pictures cached so far
    // unreachable, which is the way to force a redraw after the drawing code changes.
    return mutlak.string() + "|" + std::to_string(ns) + "|" + std::to_string(boy) + "|(" +
           std::to_string(boyut.genislik) + ", " + std::to_string(boyut.yukseklik) + ")|" + tur + "|3";
}

// An unreadable source gives no value, but a cache folder that cannot be created throws, because
// create_directories is called without an error code.
std::optional<fs::path> _onbellek_yolu(const fs::path& yol, Boyut boyut, const std::string& tur) {
    auto imza = _imza(yol, boyut, tur);
    if (!imza) return std::nullopt;
    const fs::path klasor = onbellek_klasoru();
    fs::create_directories(klasor);
    return klasor / (md5_hex(*imza) + ".png");
}

// ------------------------------------------------------------- pictures

namespace {

// A cairo RGB24 surface that frees itself.
class Yuzey {
public:
    Yuzey(Boyut b, Renk zemin) {
        // Tested before cairo is called: the destructor does not run when a constructor throws,
        // and at this point there is nothing to release.
        if (b.genislik < 1 || b.yukseklik < 1 || b.genislik > 4096 || b.yukseklik > 4096)
            throw DegerHatasi("Önizleme boyutu geçersiz.");
        s_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.genislik, b.yukseklik);
        c_ = cairo_create(s_);
        renk(zemin);
        cairo_paint(c_);
        cairo_set_line_width(c_, 1.0);
    }
    ~Yuzey() {
        cairo_destroy(c_);
        cairo_surface_destroy(s_);
    }
    // Both cairo handles are owned here; a copy would release them a second time.
    Yuzey(const Yuzey&) = delete;
    Yuzey& operator=(const Yuzey&) = delete;
    cairo_t* c() { return c_; }
    void renk(Renk r) { cairo_set_source_rgb(c_, r[0] / 255.0, r[1] / 255.0, r[2] / 255.0); }
    // Copies the pixels into tightly packed RGB. An RGB24 pixel is a 32-bit word in the machine's
    // own byte order with red in bits 16–23, so shifting the word works on any byte order where
    // picking bytes would not.
    Resim resim() {
        // cairo requires a flush before its pixel memory is read directly, so that pending drawing
        // is in it.
        cairo_surface_flush(s_);
        Resim r;
        r.genislik = cairo_image_surface_get_width(s_);
        r.yukseklik = cairo_image_surface_get_height(s_);
        const int adim = cairo_image_surface_get_stride(s_);
        const unsigned char* v = cairo_image_surface_get_data(s_);
        r.rgb.resize(static_cast<std::size_t>(r.genislik) * r.yukseklik * 3);
        std::size_t j = 0;
        for (int y = 0; y < r.yukseklik; ++y) {
            // Rows are found through the stride, which cairo chooses, not through the width.
            const auto* satir = reinterpret_cast<const uint32_t*>(v + static_cast<std::size_t>(y) * adim);
            for (int x = 0; x < r.genislik; ++x) {
                const uint32_t p = satir[x];
                r.rgb[j++] = (p >> 16) & 255;
                r.rgb[j++] = (p >> 8) & 255;
                r.rgb[j++] = p & 255;
            }
        }
        return r;
    }

private:
    cairo_surface_t* s_ = nullptr;
    cairo_t* c_ = nullptr;
};

// 1-px lines land on pixel centres.
void git(cairo_t* c, double x, double y, bool ilk) {
    // 12.0 and 12.9 both become 12.5. A 1-px stroke centred on a whole number would be smeared
    // over two rows of pixels.
    if (ilk) cairo_move_to(c, std::floor(x) + 0.5, std::floor(y) + 0.5);
    else cairo_line_to(c, std::floor(x) + 0.5, std::floor(y) + 0.5);
}

// Cuts each side into equal pieces and draws every second one. A side of 100 with a step of 4 has
// 25 pieces, of which numbers 0, 2 … 24 make 13 dashes.
void kesikli_dikdortgen(Yuzey& d, double x0, double y0, double x1, double y1, Renk renk, double adim) {
    const std::array<std::array<double, 4>, 4> kenarlar = {
        {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}}};
    d.renk(renk);
    for (const auto& k : kenarlar) {
        const double L = std::hypot(k[2] - k[0], k[3] - k[1]);
        // At least one piece, so a side shorter than the step is drawn whole instead of vanishing.
        const int n = std::max(1, static_cast<int>(std::floor(L / adim)));
        for (int i = 0; i < n; i += 2) {
            const double t0 = static_cast<double>(i) / n, t1 = std::min(1.0, static_cast<double>(i + 1) / n);
            git(d.c(), k[0] + (k[2] - k[0]) * t0, k[1] + (k[3] - k[1]) * t0, true);
            git(d.c(), k[0] + (k[2] - k[0]) * t1, k[1] + (k[3] - k[1]) * t1, false);
        }
    }
    // All dashes were gathered in one path as separate move/line pairs; this strokes them together
    // and clears the path.
    cairo_stroke(d.c());
}

// cairo may call this many times for one picture, so each piece is appended. `hedef` must point to
// a std::string.
cairo_status_t png_parcasi(void* hedef, const unsigned char* veri, unsigned int n) {
    static_cast<std::string*>(hedef)->append(reinterpret_cast<const char*>(veri), n);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

namespace {

// The sleeve walk of ekran_noktalari over n points given by `nokta(i)`
// (drawing coordinates), each mapped to the screen as it is reached: no copy
// of the list is made, as an outline may hold hundreds of thousands of
// chords.
template <class F>
std::vector<double> ekran_yolu(const Gorunum& g, std::size_t n, const F& nokta) {
    constexpr double TOL = 0.25;  // pixels
    auto e = [&](std::size_t i) { return g.ekr(nokta(i)); };
    std::vector<double> r;
    auto koy = [&](const std::array<double, 2>& q) {
        r.push_back(q[0]);
        r.push_back(q[1]);
    };
    if (n == 0) return r;
    // A sleeve from the last point kept: every point passed over lies
    // within TOL of the way on from it, which the directions passing within
    // TOL of all of them bound (a wedge lo..hi, narrowed point by point; no
    // trigonometry, a square root per point).
    std::array<double, 2> k = e(0), onceki = k;
    koy(k);
    bool kama = false;
    double lox = 0, loy = 0, hix = 0, hiy = 0;
    // Positive when b is turned from a in the direction from +x towards +y, zero when they are
    // parallel. All wedge tests rest on this sign.
    auto capraz = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    // The two tangents from k to the circle of radius TOL about q, each as
    // a direction only (scaled by d², which no sign test below minds).
    auto tegetler = [&](double vx, double vy, double d2, double& rx, double& ry, double& lx, double& ly) {
        // Needs d2 > TOL², which the distance tests in the loop ensure before the call; otherwise
        // the point's circle would contain k and no tangent would exist. For v = (1, 0), c is
        // about 0.968, giving the edges (0.968, -0.25) and (0.968, 0.25).
        const double c = std::sqrt(d2 - TOL * TOL);
        rx = vx * c + vy * TOL, ry = -vx * TOL + vy * c;
        lx = vx * c - vy * TOL, ly = vx * TOL + vy * c;
    };
    // The last point is tested too (the way to it must pass the points
    // before it), and always kept below.
    std::array<double, 2> q = k;
    // `onceki = q` stands in the loop header so that it also runs after each `continue`; it must
    // be the direct predecessor when a point is rejected. For (0,0), (10,0), (20,0), (20,10) the
    // last point falls outside the wedge, (20,0) is kept, and the result is (0,0), (20,0),
    // (20,10).
    for (std::size_t i = 1; i < n; ++i, onceki = q) {
        q = e(i);
        double vx = q[0] - k[0], vy = q[1] - k[1];
        double d2 = vx * vx + vy * vy;
        // A point this close to k is within tolerance of any line starting there, so it does not
        // narrow the wedge.
        if (d2 <= TOL * TOL) continue;
        // Outside the wedge, a straight line from k to q would miss some passed point by more than
        // TOL. The point before q is therefore kept and becomes the new start.
        if (kama && (capraz(lox, loy, vx, vy) < 0 || capraz(vx, vy, hix, hiy) < 0)) {
            k = onceki;
            koy(k);
            kama = false;
            vx = q[0] - k[0], vy = q[1] - k[1];
            d2 = vx * vx + vy * vy;
            // The distance is measured again because q may lie close to the new start even though
            // it was far from the old one.
            if (d2 <= TOL * TOL) continue;
        }
        // The last point needs only the test above; it is appended after the loop, so narrowing
        // the wedge for it would be wasted.
        if (i + 1 == n) break;
        double rx, ry, lx, ly;
        tegetler(vx, vy, d2, rx, ry, lx, ly);
        if (!kama) {
            lox = rx, loy = ry, hix = lx, hiy = ly;
            kama = true;
            continue;
        }
        // Intersects the wedge with the tangents of q. The result cannot be empty, since the
        // direction to q itself lies in both.
        if (capraz(lox, loy, rx, ry) > 0) lox = rx, loy = ry;
        if (capraz(lx, ly, hix, hiy) > 0) hix = lx, hiy = ly;
    }
    if (n > 1) koy(e(n - 1));
    // Six numbers are three points. The rule also covers three or more points on one straight
    // line: they would shrink to the two ends, so all are returned.
    if (r.size() < 6 && n >= 3) {
        r.clear();
        for (std::size_t i = 0; i < n; ++i) koy(e(i));
    }
    return r;
}

}  // namespace

std::vector<double> ekran_noktalari(const Gorunum& g, const Nokta_listesi& p, Nokta kay, Yol yol) {
    const std::size_t n = p.size();
    // An empty list is never closed, as the extra index would read a point that does not exist.
    const bool kapat = n > 0 && (yol == Yol::kapali || yol == Yol::ters_kapali);
    const bool ters = yol == Yol::ters_kapali;
    return ekran_yolu(g, n + (kapat ? 1 : 0), [&](std::size_t i) {
        // With three points the closed walk reads 0, 1, 2, 0 and the reversed one 2, 1, 0, 2.
        const Nokta& a = p[ters ? (i < n ? n - 1 - i : n - 1) : (i < n ? i : 0)];
        return Nokta{a.x + kay.x, a.y + kay.y};
    });
}

// All lines share one box and one scale, so their relative positions are kept. With no point at
// all the result is the plain background.
Resim cizgi_resmi(const std::vector<Cizgi>& cizgiler, Boyut boyut, Renk renk, Renk zemin, double pay) {
    Yuzey d(boyut, zemin);
    std::vector<const Nokta_listesi*> l;
    bool var = false;
    for (const Cizgi& c : cizgiler) {
        l.push_back(&c.pts);
        var |= !c.pts.empty();
    }
    if (!var) return d.resim();
    const Gorunum g = sigdir(nokta_kutusu(l), boyut.genislik, boyut.yukseklik, pay);
    d.renk(renk);
    for (const Cizgi& c : cizgiler) {
        // A single point draws nothing, though it has already counted in the box.
        if (c.pts.size() < 2) continue;
        cairo_new_path(d.c());
        // Closing a line of two points would only run back over the same stroke, so it is drawn
        // open.
        const std::vector<double> q = ekran_noktalari(g, c.pts, {}, c.kapali && c.pts.size() > 2 ? Yol::kapali : Yol::acik);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move.
        for (std::size_t i = 0; i + 1 < q.size(); i += 2) cairo_line_to(d.c(), q[i], q[i + 1]);
        cairo_stroke(d.c());
    }
    return d.resim();
}

// `rgb` must hold width × height × 3 bytes; the loop reads them without checking.
void png_yaz(const Resim& resim, const fs::path& hedef) {
    // The rows go back into a cairo surface for the PNG encoder.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, resim.genislik, resim.yukseklik);
    cairo_surface_flush(s);
    unsigned char* v = cairo_image_surface_get_data(s);
    const int adim = cairo_image_surface_get_stride(s);
    std::size_t j = 0;
    for (int y = 0; y < resim.yukseklik; ++y) {
        auto* satir = reinterpret_cast<uint32_t*>(v + static_cast<std::size_t>(y) * adim);
        for (int x = 0; x < resim.genislik; ++x, j += 3)
            satir[x] = 0xFF000000u | (uint32_t(resim.rgb[j]) << 16) | (uint32_t(resim.rgb[j + 1]) << 8) |
                       resim.rgb[j + 2];
    }
    // Tells cairo that the pixels were changed behind its back; required after direct writes and
    // before the surface is used again.
    cairo_surface_mark_dirty(s);
    std::string png;
    const cairo_status_t st = cairo_surface_write_to_png_stream(s, png_parcasi, &png);
    // Released before the status is tested, so that the throw below does not leak it.
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw DosyaHatasi("PNG yazılamadı: " + hedef.string());
    // The rename makes the picture appear whole.
    atomik_yaz(hedef, png);
}

namespace {

// A cached picture handed out counts as used: its time is refreshed so that
// the pruning keeps it.
std::optional<fs::path> onbellekte(const fs::path& p) {
    std::error_code e;
    if (!fs::is_regular_file(p, e)) return std::nullopt;
    // A failure to refresh the time is ignored: the picture is still usable and merely ages
    // sooner.
    fs::last_write_time(p, fs::file_time_type::clock::now(), e);
    return p;
}

}  // namespace

// The order is mirror, turn, move, and it matters. Point (10, 0) turned by 90° and moved by (5, 0)
// goes to (5, 10); mirrored first, it goes to (5, -10).
Nokta_listesi _donustur(const Nokta_listesi& n, double aci, double tx, double ty, bool ayna) {
    const double r = aci * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    Nokta_listesi o;
    o.reserve(n.size());
    for (const Nokta& p : n) {
        const double x = ayna ? -p.x : p.x;
        o.push_back({x * c - p.y * s + tx, x * s + p.y * c + ty});
    }
    return o;
}

namespace {

// Strict: one malformed point rejects the whole list by throwing.
Nokta_listesi json_noktalar(const Json& j) {
    Nokta_listesi r;
    if (!j.is_array()) throw DegerHatasi("Nokta listesi beklenirdi.");
    for (const Json& p : j) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw DegerHatasi("Nokta (x, y) beklenirdi.");
        r.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return r;
}

// For required values: a missing or non-numeric entry throws, unlike in `liste`.
double sayi(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_number())
        throw DegerHatasi(std::string("Sayı beklenirdi: ") + anahtar);
    return j[anahtar].get<double>();
}

// For optional lists: a missing entry or one of another type counts as an empty list. The result
// is a copy, so callers must keep it alive while they point into it.
Json liste(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_array()) return Json::array();
    return j[anahtar];
}

}  // namespace

// A source that cannot be read or parsed gives no path, while one that parses but has the wrong
// shape throws. In both cases nothing is written to the cache, so the next call tries again.
std::optional<fs::path> proje_resmi(const fs::path& yol, Boyut boyut) {
    // "proje-duz": pictures of older versions drew the sheet turned; they are
    // not taken again (pruning removes them in time).
    auto hedef = _onbellek_yolu(yol, boyut, "proje-duz");
    if (!hedef) return std::nullopt;
    if (auto h = onbellekte(*hedef)) return h;
    Json proje;
    try {
        proje = json_oku(dosya_oku(yol, std::size_t{512} << 20));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!proje.is_object()) throw DegerHatasi("Proje dosyası bir nesne değil.");
    Yuzey d(boyut, ZEMIN);
    const Json levhalar = liste(proje, "levhalar");
    const Json parcalar = liste(proje, "parcalar");
    const Json stoklar = liste(proje, "stoklar");
    const Json* levha = nullptr;
    double g = 0, h = 0;
    // The first sheet is drawn with its parts; without sheets the first stock entry supplies an
    // empty outline, and without either the bare background is cached.
    if (!levhalar.empty()) {
        levha = &levhalar[0];
        g = sayi(*levha, "g");
        h = sayi(*levha, "y");
    } else if (!stoklar.empty()) {
        g = sayi(stoklar[0], "g");
        h = sayi(stoklar[0], "y");
    } else {
        png_yaz(d.resim(), *hedef);
        return hedef;
    }
    // Written as negated comparisons so that a NaN is refused along with zero and negative sizes.
    if (!(g > 0) || !(h > 0) || !std::isfinite(g) || !std::isfinite(h))
        throw DegerHatasi("Levha ölçüsü geçersiz.");
    // The sheet as the nesting canvas shows it: x to the right, y up, never turned.
    const double W = boyut.genislik, H = boyut.yukseklik;
    const double pg = g, ph = h;
    // Leaves at least 8 px at the left and right and 6 px above and below. A 3000 × 1500 sheet in
    // 220 × 150 gets min(204/3000, 138/1500) = 0.068, so ox = 8 and oy = 126, and its top edge
    // lies at 24.
    const double k = std::min((W - 16) / pg, (H - 12) / ph);
    const double ox = (W - pg * k) / 2, oy = (H + ph * k) / 2;
    auto ekr = [&](Nokta p) { return Nokta{ox + p.x * k, oy - p.y * k}; };
    kesikli_dikdortgen(d, ox, oy - ph * k, ox + pg * k, oy, PLAKA, 4);
    if (levha) {
        for (const Json& kopya : liste(*levha, "parcalar")) {
            // The five values are part index, angle, mirror flag, x and y. A wrong count throws,
            // whereas an index that is no integer or is out of range only skips that copy.
            if (!kopya.is_array() || kopya.size() != 5) throw DegerHatasi("Yerleşim kaydı beş değer olmalı.");
            if (!kopya[0].is_number_integer()) continue;
            const long long t = kopya[0].get<long long>();
            if (t < 0 || t >= static_cast<long long>(parcalar.size())) continue;
            const Json& pv = parcalar[static_cast<std::size_t>(t)];
            if (!pv.is_object() || !pv.contains("geo") || !truthy(pv["geo"])) continue;
            const Json& geo = pv["geo"];
            const double aci = kopya[1].get<double>(), x = kopya[3].get<double>(), y = kopya[4].get<double>();
            const bool ayna = truthy(kopya[2]);
            // Places the points, maps them to the picture and leaves a closed path for the caller
            // to paint. With fewer than three points it returns false and adds no path, so the
            // caller must not paint.
            auto yol_ciz = [&](const Json& nj) {
                Nokta_listesi p = _donustur(json_noktalar(nj), aci, x, y, ayna);
                if (p.size() < 3) return false;
                cairo_new_path(d.c());
                for (const Nokta& n : p) {
                    const Nokta q = ekr(n);
                    cairo_line_to(d.c(), q.x, q.y);
                }
                cairo_close_path(d.c());
                return true;
            };
            if (yol_ciz(geo.at("dis"))) {
                d.renk(DOLGU);
                // The path must survive the fill because the outline is stroked from it just
                // below.
                cairo_fill_preserve(d.c());
                d.renk(CIZGI);
                cairo_stroke(d.c());
            }
            // Holes are painted in the background colour over the filled part, so they have to
            // come after it.
            for (const Json& delik : liste(geo, "delikler")) {
                if (yol_ciz(delik)) {
                    d.renk(ZEMIN);
                    cairo_fill(d.c());
                }
            }
        }
    }
    png_yaz(d.resim(), *hedef);
    return hedef;
}

std::optional<fs::path> cizim_resmi(const fs::path& yol, Boyut boyut, Renk renk, Renk zemin) {
    // Both colours belong to the kind, so the same drawing in other colours has its own cached
    // picture.
    auto hedef = _onbellek_yolu(yol, boyut, "cizim" + renk_metni(renk) + renk_metni(zemin));
    if (!hedef) return std::nullopt;
    if (auto h = onbellekte(*hedef)) return h;
    std::vector<Cizgi> cizgiler;
    // Only reading is guarded; an error while drawing or writing the picture reaches the caller.
    try {
        const Cizim c = cizim_oku(yol.string());
        for (const OgeRef& o : c.ogeler) cizgiler.push_back({o->pts, o->kapali});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    png_yaz(cizgi_resmi(cizgiler, boyut, renk, zemin), *hedef);
    return hedef;
}

// Walks the folder without descending into subfolders and looks only at ".png" and ".tmp" names. A
// missing folder sets `e` at once and the result is 0.
int onizlemeleri_buda(const fs::path& klasor, std::chrono::hours yas) {
    std::error_code e;
    const auto sinir = fs::file_time_type::clock::now() - yas;
    int silinen = 0;
    fs::directory_iterator it(klasor, e), son;
    for (; !e && it != son; it.increment(e)) {
        const fs::path p = it->path();
        const std::string ad = p.filename().string();
        const bool gecici = ad.size() > 4 && ad.ends_with(".tmp");
        if (!gecici && p.extension() != ".png") continue;
        // Kept apart from `e`, which controls the loop: trouble with one entry must not end the
        // walk.
        std::error_code e2;
        if (!it->is_regular_file(e2) || e2) continue;
        const auto zaman = fs::last_write_time(p, e2);
        if (e2) continue;
        // A temporary file older than an hour belongs to a writer that died.
        const auto esik = gecici ? fs::file_time_type::clock::now() - std::chrono::hours(1) : sinir;
        // fs::remove returns false when it fails or the file is already gone, so only real
        // removals are counted.
        if (zaman < esik && fs::remove(p, e2)) ++silinen;
    }
    return silinen;
}

void onizleme_budama_baslat() {
    arka::baslat([] {
        // Nothing may escape from the background task, and a failed pruning only leaves old
        // pictures in place.
        try {
            onizlemeleri_buda(onbellek_klasoru());
        } catch (...) {
        }
    });
}

}  // namespace velmorak::onizleme
