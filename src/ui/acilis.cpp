// The splash screen: built at once, then 41 timer steps fill the bar, the
// home screen is built, and eight timer steps fade the window out.
#include "ui/acilis.h"

#include "ui/dil.h"
#include "ui/marka.h"
#include "ui/resim_islem.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace velmorak::ui {

namespace {

// Steps run from 0 to this value inclusive, so the bar is drawn 41 times: empty at 0, full at 40.
constexpr int ADIM_SAYISI = 40;

}  // namespace

const std::vector<std::string>& acilis_durumlari() {
    static const std::vector<std::string> d = {"Başlatılıyor…", "Ayarlar yükleniyor…",
                                               "Kesim parametreleri hazırlanıyor…", "Parça kütüphanesi hazırlanıyor…",
                                               "Hazır"};
    return d;
}

struct AcilisEkrani::Durum {
    // Held by reference and still used by the destructor, so the interpreter must outlive the
    // splash.
    tk::Yorumlayici& y;
    std::string kok, p, c;
    std::function<void()> bitince;
    int sure_ms = 2600;
    std::vector<std::string> durumlar;
    double K = 1;
    int W = 0, H = 0, cx0 = 0, cx1 = 0, cy = 0, cubuk_boyu = 0;
    std::string cubuk, yazi;
    int i = 0;
    bool bitti = false, kapandi = false;
    tk::Resim zemin;
    // Holds the one pending timer, bar step or fade step. The callbacks carry a bare pointer to
    // this object, so cancelling here is what keeps them from running after it is gone.
    tk::Zamanlayici zaman;

    explicit Durum(tk::Yorumlayici& y_) : y(y_) {}

    // Once the window is found missing, or the query throws, `kapandi` latches and Tk is not asked
    // again.
    bool var() {
        if (kapandi) return false;
        try {
            if (y.var_mi(p)) return true;
        } catch (const std::exception&) {
        }
        kapandi = true;
        return false;
    }

    void ciz_adim() {
        const double t = static_cast<double>(i) / ADIM_SAYISI;
        y.cagir(c, "coords", cubuk, cx0, cy, cx0 + (cx1 - cx0) * t, cy + cubuk_boyu);
        const int n = static_cast<int>(durumlar.size());
        // With five texts the index moves on every eight steps: i = 8 gives 0.2 * 5 = 1, i = 32
        // gives 4. At i = 40 the product is 5, one past the end, which the min brings back to 4.
        const int no = std::min(n - 1, static_cast<int>(t * n));
        y.cagir(c, "itemconfigure", yazi, "-text", durumlar[static_cast<std::size_t>(no)]);
    }

    void ilerle() {
        if (!var()) return;
        ciz_adim();
        if (i < ADIM_SAYISI) {
            ++i;
            // The default 2600 ms gives 65 ms a step; below 400 ms the 10 ms floor takes over, so
            // the whole run then lasts longer than `sure_ms`.
            zaman = y.sonra(std::max(10, sure_ms / ADIM_SAYISI), [this] { ilerle(); });
            return;
        }
        // Set before the call, so `bitti` reads true during `bitince` and also when it throws.
        bitti = true;
        // The failure is kept rather than handled at once, so that the fade starts first whether
        // or not the home screen came up.
        std::exception_ptr hata;
        try {
            if (bitince) bitince();
        } catch (...) {
            hata = std::current_exception();
        }
        kaybol(1.0);
        if (hata) {
            // The home screen did not come: the program must not run on
            // without a window, so the root shows, and the failure goes
            // to the crash report.
            try {
                if (y.var_mi(kok)) y.cagir("wm", "deiconify", kok);
            } catch (const std::exception&) {
            }
            tk::hata_bildir(hata, "açılış ekranı: ana ekran kurulamadı");
        }
    }

    // Opacity falls by 0.12 per call: 1.0, 0.88 and so on to 0.16, then about 0.04, which is under
    // the limit and destroys the window. The first call comes straight from `ilerle`, the rest
    // from the timer.
    void kaybol(double a) {
        try {
            if (a <= 0.05) {
                y.cagir("destroy", p);
                kapandi = true;
                return;
            }
            // Repeated at each fade step to keep the splash above the home screen that `bitince`
            // may just have shown.
            y.cagir("raise", p);
            y.cagir("wm", "attributes", p, "-alpha", a);
            zaman = y.sonra(25, [this, a] { kaybol(a - 0.12); });
        } catch (const std::exception&) {
            // A failed fade step ends the splash at once instead of leaving it half transparent
            // with no timer to remove it.
            try {
                if (y.var_mi(p)) y.cagir("destroy", p);
            } catch (const std::exception&) {
            }
            kapandi = true;
        }
    }
};

AcilisEkrani::AcilisEkrani(tk::Yorumlayici& y, std::string kok, std::function<void()> bitince, int sure_ms,
                           std::vector<std::string> durumlar)
    : d_(std::make_shared<Durum>(y)) {
    Durum& d = *d_;
    d.kok = std::move(kok);
    d.bitince = std::move(bitince);
    d.sure_ms = sure_ms;
    // Guarantees at least one text, which `front()` below and the index in `ciz_adim` rely on.
    d.durumlar = durumlar.empty() ? acilis_durumlari() : std::move(durumlar);
    d.K = tk::ekran_olcegi(y);
    d.W = static_cast<int>(640 * d.K);
    d.H = static_cast<int>(400 * d.K);
    // At a scale of 1 the window is 640 x 400, the bar runs from x = 76 to 563, and its top is at
    // y = 354.
    d.cx0 = static_cast<int>(d.W * 0.12);
    d.cx1 = static_cast<int>(d.W * 0.88);
    d.cy = d.H - static_cast<int>(46 * d.K);
    d.cubuk_boyu = std::max(3, static_cast<int>(4 * d.K));
    // Tk's root is "." and its children are ".name", so the root's dot is dropped to avoid
    // "..acilis"; a parent ".a" gives ".a.acilis".
    d.p = (d.kok == "." ? std::string() : d.kok) + ".acilis";
    d.c = d.p + ".c";

    y.cagir("toplevel", d.p, "-background", MARKA_KOYU);
    try {
        y.cagir("wm", "overrideredirect", d.p, 1);
        const long long sw = y.cagir("winfo", "screenwidth", d.p).tam();
        const long long sh = y.cagir("winfo", "screenheight", d.p).tam();
        // On a 1920 x 1080 screen at a scale of 1 this gives "640x400+640+340".
        const std::string geo = std::to_string(d.W) + "x" + std::to_string(d.H) + "+" +
                                std::to_string((sw - d.W) / 2) + "+" + std::to_string((sh - d.H) / 2);
        y.cagir("wm", "geometry", d.p, geo);
        try {
            y.cagir("wm", "attributes", d.p, "-topmost", 1);
        } catch (const std::exception&) {
            // Without it other windows may cover the splash.
        }
        y.cagir("canvas", d.c, "-width", d.W, "-height", d.H, "-background", MARKA_KOYU, "-highlightthickness", 0);
        y.cagir("pack", d.c, "-fill", "both", "-expand", 1);

        // The background: a dark vertical gradient, a red and a dark red
        // frame, the logo.
        Cizim z(d.W, d.H);
        z.dikdortgen_px(0, 0, d.W, d.H, Renk::rgb(22, 24, 28));
        // One row at a time, from (36, 39, 45) at the top to (18, 19, 23) at the bottom. The max
        // keeps a one-row height from dividing by zero.
        for (int j = 0; j < d.H; ++j) {
            const double t = static_cast<double>(j) / std::max(1, d.H - 1);
            z.dikdortgen_px(0, j, d.W, j + 1,
                            Renk::rgb(static_cast<int>(36 * (1 - t) + 18 * t), static_cast<int>(39 * (1 - t) + 19 * t),
                                      static_cast<int>(45 * (1 - t) + 23 * t)));
        }
        z.dikdortgen_px(0, 0, d.W, d.H, nullptr, Renk::rgb(217, 35, 45), 1);
        z.dikdortgen_px(1, 1, d.W - 1, d.H - 1, nullptr, Renk::rgb(60, 20, 24), 1);
        const Resim logo = logo_resmi(static_cast<int>(d.W * 0.78));
        const int logo_y = static_cast<int>(d.H * 0.08);
        z.yapistir(logo, (d.W - logo.genislik) / 2, logo_y);
        const Resim zemin = z.resim();
        // The handle is stored in `Durum`, not in a local, so it lasts as long as the canvas item
        // that shows it.
        d.zemin = y.rgba_resmi(zemin.genislik, zemin.yukseklik, zemin.piksel);
        y.cagir(d.c, "create", "image", 0, 0, "-image", d.zemin, "-anchor", "nw");

        const auto yazi_tipi = tk::liste("Segoe UI", 9);
        y.cagir(d.c, "create", "text", d.W / 2, logo_y + logo.yukseklik + static_cast<int>(14 * d.K), "-text",
                // the maker's line stays as written in Turkish; in English
                // its subtitle and the word before the version are English
                t("Lazer kesim yerleşim ve teklif programı") + "  ·  " + dil::yaz("sürüm v", "version ") + SURUM,
                "-fill", "#8D939E",
                "-font", yazi_tipi);
        y.cagir(d.c, "create", "rectangle", d.cx0, d.cy, d.cx1, d.cy + d.cubuk_boyu, "-fill", "#30343B", "-outline",
                "");
        // Created after the track, so it lies on top of it, and with zero width. The returned item
        // id lets `ciz_adim` stretch it later.
        d.cubuk = y.cagir(d.c, "create", "rectangle", d.cx0, d.cy, d.cx0, d.cy + d.cubuk_boyu, "-fill",
                          MARKA_KIRMIZI, "-outline", "")
                      .metin();
        d.yazi = y.cagir(d.c, "create", "text", d.cx0, d.cy - static_cast<int>(12 * d.K), "-anchor", "w", "-text",
                         d.durumlar.front(), "-fill", "#B8BDC6", "-font", yazi_tipi)
                     .metin();
        d.i = 0;
        ikon_uygula(y, d.p);
        Durum* ds = d_.get();
        d.zaman = y.sonra(60, [ds] { ds->ilerle(); });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the half-built window has to be
        // destroyed here before the error goes on.
        try {
            y.cagir("destroy", d.p);
        } catch (const std::exception&) {
        }
        throw;
    }
}

AcilisEkrani::~AcilisEkrani() {
    // The timer goes first, so no step can fire on a window that is being destroyed.
    d_->zaman.iptal();
    if (d_->var()) {
        try {
            d_->y.cagir("destroy", d_->p);
        } catch (const std::exception&) {
        }
    }
}

const std::string& AcilisEkrani::yol() const {
    return d_->p;
}

int AcilisEkrani::adim() const {
    return d_->i;
}

bool AcilisEkrani::bitti() const {
    return d_->bitti;
}

bool AcilisEkrani::kapandi() const {
    // Asks Tk through `var`, so a window destroyed from elsewhere is noticed too, not only one
    // that faded out.
    return !d_->var();
}

// Cancelling the timer also stops a fade under way. Afterwards `adim` reads 40 while `bitti` keeps
// its earlier value; if the window is already gone, the step is left alone.
void AcilisEkrani::son_adima_git() {
    d_->zaman.iptal();
    if (!d_->var()) return;
    d_->i = ADIM_SAYISI;
    d_->ciz_adim();
}

}  // namespace velmorak::ui
