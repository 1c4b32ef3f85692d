// Window pictures and monitor work areas on X11 (XGetImage, XRandR), PNG
// through cairo.
#include "platform/pencere_resmi.h"

#include "core/errors.h"
#include "core/files.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace velmorak::platform {

namespace {

// Xlib reports a bad window id through a process-wide handler whose default
// ends the program; while we talk to the server it only notes the error.
std::mutex g_x_kilidi;
bool g_x_hatasi = false;

// Xlib ignores the returned value and carries on after the failed request, so a failure shows only
// when hata() is asked for it.
int hata_not_et(Display*, XErrorEvent*) {
    g_x_hatasi = true;
    return 0;
}

// Holds one display connection together with g_x_kilidi for its whole life, because the error
// handler and g_x_hatasi are shared by the process. The mutex is not recursive: code with a live
// Baglanti must not build a second one on the same thread.
class Baglanti {
public:
    explicit Baglanti(const std::string& ekran) : kilit_(g_x_kilidi) {
        d_ = XOpenDisplay(ekran.empty() ? nullptr : ekran.c_str());
        if (!d_) throw Hata("ekrana bağlanılamadı: " + (ekran.empty() ? std::string("$DISPLAY") : ekran));
        g_x_hatasi = false;
        eski_ = XSetErrorHandler(hata_not_et);
    }
    // XSync comes first so that errors of requests still in the buffer reach hata_not_et and not
    // the restored handler. The lock is released after this body, when the old handler is back in
    // place.
    ~Baglanti() {
        XSync(d_, False);
        XSetErrorHandler(eski_);
        XCloseDisplay(d_);
    }
    Baglanti(const Baglanti&) = delete;
    Baglanti& operator=(const Baglanti&) = delete;
    Display* operator*() const { return d_; }
    // Requests are buffered and their errors arrive late, so XSync waits for the server before the
    // flag is read. Reading clears it: each call reports what failed since the one before.
    bool hata() {
        XSync(d_, False);
        return std::exchange(g_x_hatasi, false);
    }

private:
    std::lock_guard<std::mutex> kilit_;
    Display* d_ = nullptr;
    XErrorHandler eski_ = nullptr;
};

// Bits of a channel mask: where it starts and how wide it is.
struct Kanal {
    int kaydir = 0;
    int genislik = 0;
    explicit Kanal(unsigned long maske) {
        // A mask of 0 has no set bit to stop the first loop. The width stays 0, for which al()
        // gives 0.
        if (!maske) return;
        while (!(maske & 1)) {
            maske >>= 1;
            ++kaydir;
        }
        while (maske & 1) {
            maske >>= 1;
            ++genislik;
        }
    }
    // Brings a channel to 8 bits: a wider one loses its low bits, a narrower one is stretched so
    // that full stays full. With mask 0xF800 (shift 11, width 5) the value 31 becomes 31 * 255 /
    // 31 = 255 and 16 becomes 131.
    std::uint8_t al(unsigned long p) const {
        if (genislik == 0) return 0;
        unsigned long v = (p >> kaydir) & ((1ul << genislik) - 1);
        if (genislik >= 8) return static_cast<std::uint8_t>(v >> (genislik - 8));
        return static_cast<std::uint8_t>(v * 255 / ((1ul << genislik) - 1));
    }
};

cairo_status_t dizgiye_yaz(void* hedef, const unsigned char* veri, unsigned int uzunluk) {
    static_cast<std::string*>(hedef)->append(reinterpret_cast<const char*>(veri), uzunluk);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

RgbaResim pencere_yakala(unsigned long pencere, const std::string& ekran) {
    return pencere_yakala_yerinde(pencere, ekran).resim;
}

EkrandakiResim pencere_yakala_yerinde(unsigned long pencere, const std::string& ekran) {
    Baglanti b(ekran);
    XWindowAttributes oz{};
    if (!XGetWindowAttributes(*b, pencere, &oz) || b.hata())
        throw Hata("pencere bulunamadı: " + std::to_string(pencere));
    if (oz.map_state != IsViewable) throw Hata("pencere ekranda değil: " + std::to_string(pencere));
    // Only the part on the screen can be read.
    int kx = 0, ky = 0;
    Window cocuk = 0;
    XTranslateCoordinates(*b, pencere, oz.root, 0, 0, &kx, &ky, &cocuk);
    // The kept rectangle is in window coordinates. A window 200 wide at kx = -30 on a 1920 wide
    // screen gives sol 30 and sag 200, so 170 columns; at kx = 1900 it gives 0 and 20.
    const int sol = std::max(0, -kx), ust = std::max(0, -ky);
    const int sag = std::min(oz.width, oz.screen ? WidthOfScreen(oz.screen) - kx : oz.width);
    const int alt = std::min(oz.height, oz.screen ? HeightOfScreen(oz.screen) - ky : oz.height);
    if (sag <= sol || alt <= ust) throw Hata("pencere ekranın dışında: " + std::to_string(pencere));
    XImage* g = XGetImage(*b, pencere, sol, ust, static_cast<unsigned>(sag - sol),
                          static_cast<unsigned>(alt - ust), AllPlanes, ZPixmap);
    if (!g || b.hata()) {
        if (g) XDestroyImage(g);
        throw Hata("pencerenin resmi alınamadı: " + std::to_string(pencere));
    }
    // XDestroyImage is a macro and has no address to pass, hence the lambda. The owner also frees
    // the image when the resize below throws.
    std::unique_ptr<XImage, int (*)(XImage*)> sahip(g, [](XImage* i) { return XDestroyImage(i); });
    const Kanal r(g->red_mask), gr(g->green_mask), bl(g->blue_mask);
    EkrandakiResim yerinde;
    yerinde.x = kx + sol;
    yerinde.y = ky + ust;
    RgbaResim& sonuc = yerinde.resim;
    sonuc.genislik = g->width;
    sonuc.yukseklik = g->height;
    sonuc.piksel.resize(static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height) * 4);
    std::uint8_t* p = sonuc.piksel.data();
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x) {
            // XGetPixel deals with the image's depth and byte order; the masks then pick the
            // channels, and alpha is written as 255.
            unsigned long v = XGetPixel(g, x, y);
            *p++ = r.al(v);
            *p++ = gr.al(v);
            *p++ = bl.al(v);
            *p++ = 255;
        }
    return yerinde;
}

std::string png_baytlari(const RgbaResim& resim) {
    if (resim.genislik <= 0 || resim.yukseklik <= 0 ||
        resim.piksel.size() != static_cast<std::size_t>(resim.genislik) * static_cast<std::size_t>(resim.yukseklik) * 4)
        throw DegerHatasi("resmin boyu ile verisi uyuşmuyor");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, resim.genislik, resim.yukseklik);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> sahip(s, cairo_surface_destroy);
    // cairo reports a failed allocation through the status of the returned surface, not through a
    // null pointer.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw Hata("resim için bellek ayrılamadı");
    cairo_surface_flush(s);
    unsigned char* veri = cairo_image_surface_get_data(s);
    const int adim = cairo_image_surface_get_stride(s);
    const std::uint8_t* k = resim.piksel.data();
    for (int y = 0; y < resim.yukseklik; ++y) {
        // The stride is counted in bytes and may exceed four times the width, so each row start is
        // computed from it.
        auto* satir = reinterpret_cast<std::uint32_t*>(veri + static_cast<std::ptrdiff_t>(y) * adim);
        for (int x = 0; x < resim.genislik; ++x, k += 4) {
            const std::uint32_t a = k[3];
            auto on = [a](std::uint32_t c) { return (c * a + 127) / 255; };  // cairo keeps premultiplied colours
            satir[x] = (a << 24) | (on(k[0]) << 16) | (on(k[1]) << 8) | on(k[2]);
        }
    }
    cairo_surface_mark_dirty(s);
    std::string png;
    if (cairo_surface_write_to_png_stream(s, dizgiye_yaz, &png) != CAIRO_STATUS_SUCCESS)
        throw Hata("PNG yazılamadı");
    return png;
}

void png_kaydet(const RgbaResim& resim, const std::filesystem::path& yol) {
    // The picture is encoded completely before atomik_yaz is called, so an encoding error leaves
    // the target untouched.
    atomik_yaz(yol, png_baytlari(resim));
}

// Picks the monitor nearest to the point and cuts the desktop's work area down to it. If only one
// of the two is known, that one is returned; if neither is, nothing.
std::optional<Dikdortgen> calisma_alani(int x, int y, const std::string& ekran) {
    Baglanti b(ekran);
    Display* d = *b;
    const Window kok = DefaultRootWindow(d);

    std::optional<Dikdortgen> monitor;
    int rr_olay = 0, rr_hata = 0;
    if (XRRQueryExtension(d, &rr_olay, &rr_hata)) {
        int n = 0;
        XRRMonitorInfo* m = XRRGetMonitors(d, kok, True, &n);
        if (m) {
            long en_yakin = -1;
            for (int i = 0; i < n; ++i) {
                const Dikdortgen r{m[i].x, m[i].y, m[i].width, m[i].height};
                if (r.genislik <= 0 || r.yukseklik <= 0) continue;
                // Distance of the point from the rectangle; 0 inside.
                const long dx = std::max({0L, static_cast<long>(r.x) - x, static_cast<long>(x) - (r.x + r.genislik - 1)});
                const long dy = std::max({0L, static_cast<long>(r.y) - y, static_cast<long>(y) - (r.y + r.yukseklik - 1)});
                const long uzaklik = dx * dx + dy * dy;
                // The strict comparison keeps the first monitor when two are equally far away.
                if (en_yakin < 0 || uzaklik < en_yakin) {
                    en_yakin = uzaklik;
                    monitor = r;
                }
            }
            XRRFreeMonitors(m);
        }
    }
    // The result is dropped on purpose: a failed monitor query counts as no monitor, and its error
    // is cleared.
    b.hata();

    std::optional<Dikdortgen> alan;
    const Atom workarea = XInternAtom(d, "_NET_WORKAREA", True);
    if (workarea != None) {
        Atom tur = None;
        int bicim = 0;
        unsigned long adet = 0, kalan = 0;
        unsigned char* veri = nullptr;
        long masaustu = 0;
        const Atom guncel = XInternAtom(d, "_NET_CURRENT_DESKTOP", True);
        if (guncel != None &&
            XGetWindowProperty(d, kok, guncel, 0, 1, False, XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) ==
                Success &&
            veri) {
            if (bicim == 32 && adet == 1) masaustu = reinterpret_cast<long*>(veri)[0];
            XFree(veri);
            veri = nullptr;
        }
        if (XGetWindowProperty(d, kok, workarea, 0, 4096, False, XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) ==
                Success &&
            veri) {
            const long* v = reinterpret_cast<long*>(veri);  // format 32 arrives as longs
            if (bicim == 32 && adet >= 4) {
                // Each desktop owns four values. With adet 8, desktop 1 needs 8 and is accepted;
                // desktop 2 would need 12, so desktop 0 is used.
                if (masaustu < 0 || static_cast<unsigned long>(masaustu * 4 + 4) > adet) masaustu = 0;
                const long* w = v + masaustu * 4;
                if (w[2] > 0 && w[3] > 0)
                    alan = Dikdortgen{static_cast<int>(w[0]), static_cast<int>(w[1]), static_cast<int>(w[2]),
                                      static_cast<int>(w[3])};
            }
            XFree(veri);
        }
    }
    b.hata();
    if (!alan) return monitor;
    if (!monitor) return alan;
    // The work area spans every monitor; the part on this monitor counts.
    const int x0 = std::max(alan->x, monitor->x), y0 = std::max(alan->y, monitor->y);
    // A work area of 3840x1040 at 0,0 and a monitor of 1920x1080 at 1920,0 give 1920x1040 at
    // 1920,0.
    const int x1 = std::min(alan->x + alan->genislik, monitor->x + monitor->genislik);
    const int y1 = std::min(alan->y + alan->yukseklik, monitor->y + monitor->yukseklik);
    if (x1 <= x0 || y1 <= y0) return monitor;
    return Dikdortgen{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace velmorak::platform
