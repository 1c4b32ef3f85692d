// The PDF preview window (see rapor_onizleme.h).
#include "quote/rapor_onizleme.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "core/yazilan_sayi.h"
#include "ui/dil.h"
#include "tk/modal.h"

namespace velmorak {

namespace {

// Shows a PDF held in memory as a scrolling column of pages in a Tk window, and asks in a dialog
// for the printer, the pages and the copies. Opening loads the document, records every page size
// and builds the window; the first usable canvas width then triggers a fit to width, which lays
// out white page boxes. Scrolling and zooming place rendered images over the boxes near the view,
// with the byte-bounded store deciding which images stay. The window holds a reference to its own
// object, so its destruction ends the object's life, and most entry points first check canli_
// because events can arrive after that.
constexpr const char* ZEMIN = "#5F6368";
// Upper bound for one rendered page, 41,943,040 pixels; gorunenleri_ciz lowers the resolution of a
// page that would pass it.
constexpr double AZAMI_SAYFA_PIKSEL = 40.0 * 1024 * 1024;
constexpr const char* ARAC_BG = "#F3F4F6";
// Shared by the print dialog and the preview window and raised before each use, so two windows
// under one parent cannot get the same widget path.
int sayac = 0;

}  // namespace

// A photo image of one rendered page, deleted with the last reference.
struct RaporOnizleme::Foto {
    // Takes over an image that already exists in the interpreter; the name must not be handed to a
    // second Foto, or the image would be deleted twice. Copying is disabled for the same reason.
    Foto(tk::Yorumlayici* y_, std::string ad_) : y(y_), ad(std::move(ad_)) {}
    Foto(const Foto&) = delete;
    Foto& operator=(const Foto&) = delete;
    tk::Yorumlayici* y;
    std::string ad;
    ~Foto() {
        try {
            // A destructor must not let an exception out, so a failed delete is swallowed, for
            // example when the interpreter no longer knows the image.
            y->cagir("image", "delete", ad);
        } catch (...) {
        }
    }
};

// Builds the dialog, then blocks in tkwait until its window is gone. The buttons hand their result
// over through local variables captured by reference, which works only because this call does not
// return while the window exists.
std::optional<YaziciSecimi> yazici_sec(tk::Yorumlayici& y, const std::string& ust, const std::vector<Yazici>& yazicilar,
                                       int sayfa_sayisi) {
    // As the print dialog says where it cannot open for want of a printer.
    if (yazicilar.empty()) throw YaziciHatasi("Yazdır penceresi açılamadı (yazıcı bulunamadı). Bir yazıcı tanımlı mı?");
    // The root window's path is a single dot, so it is replaced by nothing: under "." the first
    // dialog is ".yazdir1", not "..yazdir1".
    const std::string w = (ust == "." ? std::string() : ust) + ".yazdir" + std::to_string(++sayac);
    y.cagir("toplevel", w);
    y.cagir("wm", "title", w, "Yazdır");
    try {
        // Ties the dialog to the toplevel that holds ust. Where Tk refuses this, the dialog still
        // works as an ordinary window, so the error is dropped.
        y.cagir("wm", "transient", w, y.cagir("winfo", "toplevel", ust));
    } catch (const TkHatasi&) {
    }
    y.cagir("wm", "resizable", w, 0, 0);
    auto ad = y.degisken<std::string>(yazicilar.front().ad);
    auto kip = y.degisken<std::string>("tum");
    auto ilk = y.degisken<std::string>("1");
    // The range starts out as the whole document. The lower bound of 1 keeps the field and the
    // spinboxes valid even when the page count is 0.
    auto son = y.degisken<std::string>(std::to_string(std::max(1, sayfa_sayisi)));
    std::vector<std::string> adlar;
    for (const Yazici& p : yazicilar) adlar.push_back(p.ad);
    const std::string c = w + ".c";
    y.cagir("ttk::frame", c, "-padding", 12);
    y.cagir("pack", c, "-fill", "both", "-expand", 1);
    y.cagir("ttk::label", c + ".yl", "-text", "Yazıcı:");
    y.cagir("ttk::combobox", c + ".y", "-state", "readonly", "-width", 36, "-textvariable", ad);
    // The names go in as a real Tcl list, so a printer name with a space in it stays one entry.
    y.cagir(c + ".y", "configure", "-values", tk::Nesne::listeden(std::span<const std::string>(adlar)));
    y.cagir("ttk::radiobutton", c + ".tum", "-text", "Tüm sayfalar", "-variable", kip, "-value", "tum");
    y.cagir("ttk::radiobutton", c + ".ara", "-text", "Sayfalar:", "-variable", kip, "-value", "ara");
    y.cagir("ttk::spinbox", c + ".ilk", "-from", 1, "-to", std::max(1, sayfa_sayisi), "-width", 5, "-textvariable",
            ilk);
    y.cagir("ttk::label", c + ".tire", "-text", "–");
    y.cagir("ttk::spinbox", c + ".son", "-from", 1, "-to", std::max(1, sayfa_sayisi), "-width", 5, "-textvariable",
            son);
    y.cagir("grid", c + ".yl", "-row", 0, "-column", 0, "-sticky", "w", "-pady", "0 8");
    y.cagir("grid", c + ".y", "-row", 0, "-column", 1, "-columnspan", 3, "-sticky", "we", "-pady", "0 8");
    y.cagir("grid", c + ".tum", "-row", 1, "-column", 0, "-columnspan", 4, "-sticky", "w");
    y.cagir("grid", c + ".ara", "-row", 2, "-column", 0, "-sticky", "w");
    y.cagir("grid", c + ".ilk", "-row", 2, "-column", 1, "-sticky", "w");
    y.cagir("grid", c + ".tire", "-row", 2, "-column", 2, "-padx", 4);
    y.cagir("grid", c + ".son", "-row", 2, "-column", 3, "-sticky", "w");
    auto kopya = y.degisken<std::string>("1");
    y.cagir("ttk::label", c + ".kl", "-text", "Kopya sayısı:");
    y.cagir("ttk::spinbox", c + ".kopya", "-from", 1, "-to", EN_FAZLA_KOPYA, "-width", 5, "-textvariable", kopya);
    y.cagir("grid", c + ".kl", "-row", 3, "-column", 0, "-sticky", "w", "-pady", "8 0");
    y.cagir("grid", c + ".kopya", "-row", 3, "-column", 1, "-sticky", "w", "-pady", "8 0");
    // A range that holds no page is told here instead of sending an empty job.
    y.cagir("ttk::label", c + ".uyari", "-text", "", "-foreground", "#DC2626");
    y.cagir("grid", c + ".uyari", "-row", 4, "-column", 0, "-columnspan", 4, "-sticky", "w", "-pady", "8 0");
    std::optional<YaziciSecimi> sonuc;
    const std::string b = c + ".b";
    y.cagir("ttk::frame", b);
    y.cagir("grid", b, "-row", 5, "-column", 0, "-columnspan", 4, "-sticky", "e", "-pady", "12 0");
    // Reads the fields from top to bottom and returns at the first one that fails, leaving the
    // window open with the reason in the red label. Only a run that gets through every check sets
    // sonuc and destroys the window.
    y.cagir("ttk::button", b + ".tamam", "-text", "Yazdır", "-command", y.geri_cagri(b + ".tamam", [&] {
                // A count as typed, read by the one whole-number reading; a
                // text that holds no whole number is named and the dialog stays.
                const auto sayi = [&](const std::string& m, const char* alan) -> std::optional<int> {
                    // The value is capped at 1,000,000,000 before it is narrowed to int, so a very
                    // long typed number cannot wrap round to a small or negative one.
                    if (const std::optional<long long> n = yazilan_tam_sayi_oku(m, {}, true).deger)
                        return static_cast<int>(std::min<long long>(*n, 1'000'000'000));
                    y.cagir(c + ".uyari", "configure", "-text",
                            t_doldur("{0} alanında geçersiz sayı: {1}", {t(alan), oldugu_gibi(ascii_kirp(m))}));
                    return std::nullopt;
                };
                YaziciSecimi s;
                s.yazici = ad.al();
                const std::optional<int> kopya_sayisi = sayi(kopya.al(), "Kopya sayısı");
                if (!kopya_sayisi) return;
                // A count outside the range is corrected silently rather than reported: 0 copies
                // becomes 1, and more than EN_FAZLA_KOPYA becomes EN_FAZLA_KOPYA.
                s.kopya = std::clamp(*kopya_sayisi, 1, EN_FAZLA_KOPYA);
                if (kip.al() == "tum") {
                    s.ilk = 1;
                    s.son = sayfa_sayisi;
                } else {
                    const std::optional<int> i = sayi(ilk.al(), "Sayfalar");
                    if (!i) return;
                    const std::optional<int> j = sayi(son.al(), "Sayfalar");
                    if (!j) return;
                    // The typed range is cut to the document before it is tested. With 10 pages, 0
                    // to 4 becomes 1 to 4 and 3 to 99 becomes 3 to 10, while 12 to 15 becomes 12
                    // to 10 and is refused as empty.
                    s.ilk = std::max(1, *i);
                    s.son = std::min(sayfa_sayisi, *j);
                    if (s.ilk > s.son) {
                        y.cagir(c + ".uyari", "configure", "-text",
                                "Sayfa aralığı boş: ilk sayfa son sayfadan sonra geliyor.");
                        return;
                    }
                }
                // The result must be stored before the window is destroyed, because the
                // destruction ends the wait below and the function then returns sonuc. Cancel,
                // Escape and the window's own close button leave it without a value.
                sonuc = s;
                y.cagir("destroy", w);
            }));
    y.cagir("ttk::button", b + ".iptal", "-text", "İptal", "-command",
            y.geri_cagri(b + ".iptal", [&] { y.cagir("destroy", w); }));
    y.cagir("pack", b + ".iptal", "-side", "right");
    y.cagir("pack", b + ".tamam", "-side", "right", "-padx", "0 6");
    y.bagla(w, "<Escape>", [&](tk::Olay&) {
        if (y.var_mi(w)) y.cagir("destroy", w);
    });
    // The grab comes before the wait, so the parent cannot be used while tkwait runs the event
    // loop.
    tk::modal_tut(y, w);
    y.cagir("tkwait", "window", w);
    return sonuc;
}

// The store's size is read from the member secenek_, not from the parameter, which has been moved
// from by then. This relies on secenek_ being declared before onbellek_ in the class, since
// members are initialised in declaration order.
RaporOnizleme::RaporOnizleme(tk::Yorumlayici& y, std::string pdf_bayt, std::string dosya_adi, OnizlemeSecenegi secenek)
    : y_(y),
      bayt_(std::move(pdf_bayt)),
      dosya_adi_(std::move(dosya_adi)),
      secenek_(std::move(secenek)),
      onbellek_(secenek_.onbellek_bayt) {
    // Dialogs given in the options replace the Tk ones, so a caller can answer the save and
    // message boxes itself.
    kutular_ = secenek_.kutular ? *secenek_.kutular : quote::tk_kutulari(y);
}

// Everything that can refuse the file, its size, a failed load, a password lock or a broken page,
// is tested before kur makes the window, so a refusal leaves nothing on screen.
std::shared_ptr<RaporOnizleme> RaporOnizleme::ac(tk::Yorumlayici& y, const std::string& ust, std::string pdf_bayt,
                                                 const std::string& dosya_adi, const std::string& baslik,
                                                 OnizlemeSecenegi secenek) {
    // poppler's own complaints about a damaged file reach the user as our error.
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    // The loader takes the length as an int, so a longer buffer is refused here instead of being
    // passed with a truncated length.
    if (pdf_bayt.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw Hata("PDF açılamadı: " + dosya_adi + " (çok büyük)");
    // The constructor is private, which rules out make_shared; plain new inside this static member
    // can reach it.
    std::shared_ptr<RaporOnizleme> o(new RaporOnizleme(y, std::move(pdf_bayt), dosya_adi, std::move(secenek)));
    // poppler reads from the object's own copy of the bytes.
    o->pdf_.reset(poppler::document::load_from_raw_data(o->bayt_.data(), static_cast<int>(o->bayt_.size())));
    if (!o->pdf_ || o->pdf_->is_locked()) throw Hata("PDF açılamadı: " + dosya_adi);
    o->n_ = o->pdf_->pages();
    // All sizes are collected here, in points, so that the layout of the whole document is known
    // before a single page is rendered. The index in boyutlar_ is the zero-based page number,
    // while messages count from 1.
    for (int i = 0; i < o->n_; ++i) {
        std::unique_ptr<poppler::page> p(o->pdf_->create_page(i));
        if (!p) throw Hata("PDF sayfası açılamadı: " + std::to_string(i + 1));
        const poppler::rectf r = p->page_rect(poppler::media_box);
        o->boyutlar_.emplace_back(r.width(), r.height());
    }
    try {
        o->kur(ust, baslik);
    } catch (...) {
        // A window that was only half built is removed before the error goes on to the caller. The
        // object is still held by o here, so handlers already bound can run during the destroy.
        if (!o->pen_.empty() && y.var_mi(o->pen_)) y.cagir("destroy", o->pen_);
        throw;
    }
    // This deliberate cycle keeps the object alive when the caller drops the result; kapandi
    // breaks it. It is set only after kur has succeeded, so a failed build leaves no cycle behind.
    o->kendim_ = o;
    return o;
}

// After a normal close canli_ is already false and nothing is left to do. The branch serves an
// object that dies without kapandi having run, such as when kur fails before the destroy binding
// is made; clearing canli_ first makes late handlers return early.
RaporOnizleme::~RaporOnizleme() {
    if (canli_) {
        canli_ = false;
        try {
            if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
        } catch (...) {
        }
    }
}

// Builds the toolbar, the canvas with its scrollbars and the bindings, but draws no page: the
// canvas has no real width yet, so the first drawing waits for the Configure handler.
void RaporOnizleme::kur(const std::string& ust, const std::string& baslik) {
    tk::Yorumlayici& y = y_;
    pen_ = (ust == "." ? std::string() : ust) + ".onizleme" + std::to_string(++sayac);
    y.cagir("toplevel", pen_);
    canli_ = true;
    // The title is assembled from a translated heading and the file's own name, and goes in as
    // tk::Ham so that the finished text is taken as it is.
    y.cagir("wm", "title", pen_, tk::Ham{t(baslik) + " — " + dosya_adi_});
    try {
        y.cagir("wm", "transient", pen_, y.cagir("winfo", "toplevel", ust));
    } catch (const TkHatasi&) {
    }
    const long long H = y.cagir("winfo", "screenheight", pen_).tam();
    const long long W = y.cagir("winfo", "screenwidth", pen_).tam();
    const long long yuk = std::min(H - 120, 1000LL);
    // The window is shaped roughly like an upright page within the screen. On a 1920 by 1080
    // screen yuk is 960 and gen is 787, the whole part of 0.82 times 960.
    const long long gen = std::min(W - 80, static_cast<long long>(0.82 * static_cast<double>(yuk)));
    y.cagir("wm", "geometry", pen_, std::to_string(gen) + "x" + std::to_string(yuk));
    y.cagir("wm", "minsize", pen_, 520, 400);
    tk::kapanis_protokolu(y, pen_, [this] { kapat(); });

    const std::string arac = pen_ + ".arac";
    y.cagir("frame", arac, "-bg", ARAC_BG);
    y.cagir("pack", arac, "-side", "top", "-fill", "x");
    auto dugme = [&](const std::string& ad, const std::string& metin, std::function<void()> fn) {
        const std::string w = arac + "." + ad;
        y.cagir("ttk::button", w, "-text", metin, "-command", y.geri_cagri(w, std::move(fn)));
        return w;
    };
    y.cagir("pack", dugme("yazdir", "Yazdır…", [this] { yazdir(); }), "-side", "left", "-padx", "8 4", "-pady", 6);
    y.cagir("pack", dugme("kaydet", "PDF olarak kaydet…", [this] { kaydet(); }), "-side", "left", "-padx", 4, "-pady",
            6);
    y.cagir("frame", arac + ".ayrac", "-width", 1, "-bg", "#D1D5DB");
    y.cagir("pack", arac + ".ayrac", "-side", "left", "-fill", "y", "-padx", 8, "-pady", 6);
    const std::string eksi = dugme("eksi", "−", [this] { yakinlas(-1); });
    y.cagir(eksi, "configure", "-width", 3);
    y.cagir("pack", eksi, "-side", "left", "-pady", 6);
    olcek_etiketi_ = arac + ".olcek";
    y.cagir("label", olcek_etiketi_, "-text", "", "-bg", ARAC_BG, "-width", 6, "-font", tk::liste("Segoe UI", 9));
    y.cagir("pack", olcek_etiketi_, "-side", "left");
    const std::string arti = dugme("arti", "+", [this] { yakinlas(1); });
    y.cagir(arti, "configure", "-width", 3);
    y.cagir("pack", arti, "-side", "left", "-pady", 6);
    y.cagir("pack", dugme("sigdir", "Genişliğe sığdır", [this] { sigdir(); }), "-side", "left", "-padx", "8 4",
            "-pady", 6);
    y.cagir("pack", dugme("kapat", "Kapat", [this] { kapat(); }), "-side", "right", "-padx", 8, "-pady", 6);
    sayfa_etiketi_ = arac + ".sayfa";
    // Room for "Sayfa 12 / 34" before any page is shown.
    y.cagir("label", sayfa_etiketi_, "-text", "", "-bg", ARAC_BG, "-width", 14, "-font", tk::liste("Segoe UI", 9));
    y.cagir("pack", sayfa_etiketi_, "-side", "right", "-padx", 8);
    // Wide enough for the whole toolbar in the fonts of this system.
    y.guncelle_bosta();
    // The requested width is correct only after the idle tasks above have run the geometry
    // manager. If the translated buttons need more than gen, the window is widened, but not past
    // the screen width less 80.
    const long long arac_genislik = y.cagir("winfo", "reqwidth", arac).tam();
    if (arac_genislik > gen) {
        y.cagir("wm", "geometry", pen_,
                std::to_string(std::min(W - 80, arac_genislik)) + "x" + std::to_string(yuk));
    }
    y.cagir("frame", pen_ + ".cizgi", "-height", 1, "-bg", "#D1D5DB");
    y.cagir("pack", pen_ + ".cizgi", "-side", "top", "-fill", "x");

    const std::string govde = pen_ + ".govde";
    y.cagir("frame", govde, "-bg", ZEMIN);
    y.cagir("pack", govde, "-fill", "both", "-expand", 1);
    tuval_ = govde + ".tuval";
    dikey_ = govde + ".dikey";
    const std::string yatay = govde + ".yatay";
    y.cagir("canvas", tuval_, "-bg", ZEMIN, "-highlightthickness", 0);
    y.cagir("ttk::scrollbar", dikey_, "-orient", "vertical", "-command", tk::liste(tuval_, "yview"));
    y.cagir("ttk::scrollbar", yatay, "-orient", "horizontal", "-command", tk::liste(tuval_, "xview"));
    // Tk calls this with the visible fractions whenever the vertical view changes, whether by
    // wheel, key, scrollbar or resize. It is therefore the one place that keeps the scrollbar, the
    // page label and the rendered pages in step with scrolling.
    y.cagir(tuval_, "configure", "-xscrollcommand", tk::liste(yatay, "set"), "-yscrollcommand",
            y.geri_cagri(tuval_, [this](const tk::Argumanlar& a) {
                if (a.size() >= 2) y_.cagir(dikey_, "set", a.nesne(0), a.nesne(1));
                sayfa_guncelle();
                gorunenleri_planla();
            }));
    y.cagir("pack", dikey_, "-side", "right", "-fill", "y");
    y.cagir("pack", yatay, "-side", "bottom", "-fill", "x");
    // The canvas is packed after both scrollbars because pack hands out space in order: when the
    // window shrinks, the canvas gives way first and the scrollbars stay visible.
    y.cagir("pack", tuval_, "-side", "left", "-fill", "both", "-expand", 1);

    // The wheel through the one router; Ctrl+wheel zooms one step a notch.
    y.tekerlek_kaydet(pen_, [this](const tk::TekerlekOlayi& t) {
        // Bit 4 of a Tk event state is the Control key. A negative step zooms in; without Control
        // each step scrolls three units in the wheel's direction.
        if (t.olay.durum & 4) {
            yakinlas(t.adim < 0 ? 1 : -1);
        } else if (!t.yatay) {
            y_.cagir(tuval_, "yview", "scroll", t.adim * 3, "units");
        } else {
            y_.cagir(tuval_, "xview", "scroll", t.adim * 3, "units");
        }
    });
    auto tus = [&](const char* dizi, std::function<void()> fn) {
        y.bagla(pen_, dizi, [fn = std::move(fn)](tk::Olay&) { fn(); });
    };
    tus("<Control-p>", [this] { yazdir(); });
    tus("<Control-s>", [this] { kaydet(); });
    tus("<Escape>", [this] { kapat(); });
    tus("<Prior>", [this] { y_.cagir(tuval_, "yview", "scroll", -1, "pages"); });
    tus("<Next>", [this] { y_.cagir(tuval_, "yview", "scroll", 1, "pages"); });
    tus("<Control-plus>", [this] { yakinlas(1); });
    // On many keyboards the plus sign is the shifted equals key, so Ctrl with the unshifted key
    // zooms in as well.
    tus("<Control-equal>", [this] { yakinlas(1); });
    tus("<Control-KP_Add>", [this] { yakinlas(1); });
    tus("<Control-minus>", [this] { yakinlas(-1); });
    tus("<Control-KP_Subtract>", [this] { yakinlas(-1); });
    y.bagla(tuval_, "<Configure>", [this](tk::Olay&) {
        // Before it is mapped a Tk canvas can report a width of 1, which would give a useless
        // scale, so the first fit waits for more than 50 pixels. Later resizes find ilk_ false and
        // keep the zoom the user has chosen.
        if (ilk_ && y_.cagir("winfo", "width", tuval_).tam() > 50) {
            ilk_ = false;
            sigdir();
        }
    });
    y.bagla(pen_, "<Destroy>", [this](tk::Olay& o) {
        // A binding on a toplevel also receives the events of the widgets inside it, so every
        // button and label reports its destruction here. Only the window's own event may end the
        // object.
        if (o.widget == pen_) kapandi();
    }, true);
    y.cagir("focus", pen_);
}

// When zoom_adimi has no further step in that direction it returns no value, and the view is left
// untouched without a redraw.
void RaporOnizleme::yakinlas(int yon) {
    if (const auto z = zoom_adimi(olcek_, yon)) olcek_ayarla(*z);
}

void RaporOnizleme::sigdir() {
    if (!canli_) return;
    olcek_ayarla(sigdir_olcegi(static_cast<double>(y_.cagir("winfo", "width", tuval_).tam()), boyutlar_));
}

void RaporOnizleme::olcek_ayarla(double olcek) {
    if (!canli_) return;
    // The top of the view is kept as a fraction of the whole height and must be read before ciz
    // replaces the scroll region. A view that began a quarter of the way down, at 0.25, begins at
    // 0.25 of the new height too.
    const double f = y_.cagir(tuval_, "yview").liste().at(0).ondalik();
    olcek_ = olcek;
    ciz();
    y_.cagir(tuval_, "yview", "moveto", f);
    // Drawn directly instead of through gorunenleri_planla, so the visible pages are filled in
    // within this call and do not wait for an idle moment as empty boxes.
    gorunenleri_ciz();
    sayfa_guncelle();
}

// Lays the pages out afresh for the current width and scale and draws only a shadow and a white
// box for each; gorunenleri_ciz puts the images on top.
void RaporOnizleme::ciz() {
    const double W = static_cast<double>(y_.cagir("winfo", "width", tuval_).tam());
    duzen_ = sayfa_duzeni(W, boyutlar_, olcek_);
    y_.cagir(tuval_, "delete", "all");
    // Deleting everything on the canvas has made all the remembered item names stale, so the list
    // is reset to one empty name per page. The photos themselves stay in the store under the scale
    // they were rendered at.
    ogeler_.assign(static_cast<std::size_t>(n_), std::string());
    for (const SayfaKutusu& k : duzen_.sayfalar) {
        y_.cagir(tuval_, "create", "rectangle", k.x + 3, k.y + 3, k.x + k.w + 3, k.y + k.h + 3, "-fill", "#3C4043",
                 "-outline", "");
        y_.cagir(tuval_, "create", "rectangle", k.x, k.y, k.x + k.w, k.y + k.h, "-fill", "white", "-outline", "");
    }
    y_.cagir(tuval_, "configure", "-scrollregion",
             tk::liste(0, 0, duzen_.bolge_genislik, duzen_.bolge_yukseklik));
    char b[64];
    // the percent sign goes after the number in English ("92%"), before it in Turkish ("%92")
    if (dil::ingilizce())
        std::snprintf(b, sizeof b, "%.0f%%", olcek_ * 100.0);
    else
        std::snprintf(b, sizeof b, "%%%.0f", olcek_ * 100.0);
    y_.cagir(olcek_etiketi_, "configure", "-text", tk::Ham{b});
}

void RaporOnizleme::gorunenleri_planla() {
    // One wheel turn can report many view changes. While a drawing is pending, further requests
    // are dropped, because the pending one reads the scroll position only when it runs.
    if (!canli_ || cizim_.bekliyor()) return;
    cizim_ = y_.bosta([this] { gorunenleri_ciz(); });
}

void RaporOnizleme::gorunenleri_ciz() {
    if (!canli_ || duzen_.sayfalar.empty()) return;
    const double ust = y_.cagir(tuval_, "canvasy", 0).ondalik();
    const double h = static_cast<double>(y_.cagir("winfo", "height", tuval_).tam());
    // Pages are prepared half a window beyond each edge, so a short scroll meets finished images.
    // With the top at 1000 and a height of 800, the band runs from 600 to 2200.
    const double bas = ust - h / 2.0, son = ust + 1.5 * h;
    for (int i = 0; i < n_; ++i) {
        const SayfaKutusu& k = duzen_.sayfalar[static_cast<std::size_t>(i)];
        if (k.y + k.h < bas || k.y > son) continue;
        // The scale is part of the key, so a page rendered at one zoom is not shown at another,
        // and returning to an earlier zoom can reuse what is still held.
        const auto anahtar = SayfaOnbellegi<std::shared_ptr<Foto>>::anahtar(i, olcek_);
        std::shared_ptr<Foto>* foto = onbellek_.al(anahtar);
        if (!foto) {
            std::unique_ptr<poppler::page> sayfa(pdf_->create_page(i));
            if (!sayfa) throw Hata("PDF sayfası açılamadı: " + std::to_string(i + 1));
            poppler::page_renderer cizer;
            cizer.set_render_hint(poppler::page_renderer::antialiasing, true);
            cizer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
            cizer.set_paper_color(0xFFFFFFFF);
            cizer.set_image_format(poppler::image::format_argb32);
            // A page of any size is rendered to at most AZAMI_SAYFA_PIKSEL pixels.
            double dpi = olcek_ * 96.0;
            const double alan = (boyutlar_[static_cast<std::size_t>(i)].first / 72.0 * dpi) *
                                (boyutlar_[static_cast<std::size_t>(i)].second / 72.0 * dpi);
            // Both sides scale with dpi, so the pixel count scales with its square and the
            // correction is a square root: a page at four times the limit is rendered at half the
            // resolution.
            if (alan > AZAMI_SAYFA_PIKSEL) dpi *= std::sqrt(AZAMI_SAYFA_PIKSEL / alan);
            poppler::image r = cizer.render_page(sayfa.get(), dpi, dpi);
            sayfa.reset();
            if (!r.is_valid() || r.width() <= 0 || r.height() <= 0)
                throw Hata("PDF sayfası çizilemedi: " + std::to_string(i + 1));
            const int w = r.width(), hh = r.height();
            char bas_metni[64];
            // The page reaches Tk as binary PPM, a short text header followed by three bytes per
            // pixel. For 793 by 1123 pixels the header takes 16 bytes and the buffer 2,671,633 in
            // all.
            const int bn = std::snprintf(bas_metni, sizeof bas_metni, "P6\n%d %d\n255\n", w, hh);
            std::vector<unsigned char> ppm(static_cast<std::size_t>(bn) + static_cast<std::size_t>(w) * hh * 3);
            std::copy(bas_metni, bas_metni + bn, ppm.begin());
            unsigned char* d = ppm.data() + bn;
            for (int yy = 0; yy < hh; ++yy) {
                // Each row starts at its own multiple of bytes_per_row, which may be larger than
                // four times the width; walking straight on from the previous row would skew the
                // picture.
                const unsigned char* s = reinterpret_cast<const unsigned char*>(r.const_data()) +
                                         static_cast<std::size_t>(yy) * static_cast<std::size_t>(r.bytes_per_row());
                for (int xx = 0; xx < w; ++xx, s += 4) {
                    // Native-endian ARGB: B, G, R, A in memory.
                    *d++ = s[2];
                    *d++ = s[1];
                    *d++ = s[0];
                }
            }
            const std::string ad = y_.cagir("image", "create", "photo", "-format", "ppm", "-data",
                                            tk::Nesne::baytlardan(ppm))
                                       .metin();
            auto yeni = std::make_shared<Foto>(&y_, ad);
            // Storing the new page may push older ones out, and their keys come back here. Each is
            // charged at four bytes per pixel, the size of the picture and not of the three-byte
            // PPM.
            for (const auto& atilan : onbellek_.koy(anahtar, yeni, static_cast<std::size_t>(w) * hh * 4)) {
                // Items of other zooms were already removed by ciz, and their page numbers now
                // belong to different items, so only keys of the current scale are handled.
                // Clearing the name lets the page be drawn again when it returns to view.
                if (atilan.second != anahtar.second) continue;
                std::string& oge = ogeler_[static_cast<std::size_t>(atilan.first)];
                if (!oge.empty()) y_.cagir(tuval_, "delete", oge);
                oge.clear();
            }
            foto = onbellek_.al(anahtar);
        }
        std::string& oge = ogeler_[static_cast<std::size_t>(i)];
        // An item is made only where the page has none, so repeated passes over the same view do
        // not pile images on top of each other.
        if (oge.empty())
            oge = y_.cagir(tuval_, "create", "image", k.x, k.y, "-anchor", "nw", "-image", (*foto)->ad).metin();
    }
}

void RaporOnizleme::sayfa_guncelle() {
    if (!canli_ || duzen_.sayfalar.empty()) return;
    // The page counted as current is the one at a third of the window's height, not the one at its
    // top edge. With the top at 900 and a height of 600, the reference is 1100.
    const double ref = y_.cagir(tuval_, "canvasy", 0).ondalik() +
                       static_cast<double>(y_.cagir("winfo", "height", tuval_).tam()) / 3.0;
    const int k = gecerli_sayfa(duzen_.sayfalar, ref);
    y_.cagir(sayfa_etiketi_, "configure", "-text",
             tk::Ham{t("Sayfa") + " " + std::to_string(k) + " / " + std::to_string(n_)});
}

void RaporOnizleme::kaydet() {
    if (!canli_) return;
    const std::string yol = kutular_.pdf_kaydet(pen_, "PDF olarak kaydet", dosya_adi_);
    if (yol.empty()) return;
    try {
        // The bytes the window was opened with are written unchanged, so the zoom and the
        // resolution on screen have no effect on the saved file.
        atomik_yaz(yol, bayt_);
    } catch (const DosyaHatasi& e) {
        kutular_.mesaj(pen_, "hata", "PDF", t("Kaydedilemedi:") + "\n" + e.what());
        return;
    }
    kutular_.mesaj(pen_, "bilgi", "PDF", t("PDF kaydedildi:") + "\n" + yol);
}

void RaporOnizleme::yazdir() {
    if (!canli_) return;
    auto kendim = shared_from_this();  // the dialog runs the event loop
    try {
        const auto secim = secenek_.yazici_secici(y_, pen_, secenek_.yazicilar(), n_);
        // The preview is not blocked for good by its dialog: it may have been destroyed while the
        // dialog ran, so canli_ is tested again before the window or the document is used.
        if (secim && canli_) {
            y_.cagir(pen_, "configure", "-cursor", "watch");
            // The idle update makes the waiting cursor appear before the print call, which holds
            // up the event loop until it returns.
            y_.guncelle_bosta();
            const std::vector<int> sayfalar = sayfa_listesi(secim->ilk, secim->son, n_);
            if (sayfalar.empty()) throw YaziciHatasi("Yazdırılacak sayfa yok.");
            secenek_.yazdirici(secim->yazici, *pdf_, sayfalar, dosya_adi_, secim->kopya);
        }
    } catch (const std::exception& e) {
        if (canli_) kutular_.mesaj(pen_, "hata", "Yazdır", t("Yazdırılamadı:") + "\n" + t(e.what()));
    }
    try {
        // Runs after success and failure alike, so an error while printing does not leave the
        // waiting cursor on the window.
        if (canli_) y_.cagir(pen_, "configure", "-cursor", "");
    } catch (...) {
    }
}

void RaporOnizleme::kapat() {
    // Only the window is destroyed here; the cleanup follows from its destroy event, so every way
    // of closing goes through kapandi.
    if (canli_) y_.cagir("destroy", pen_);
}

void RaporOnizleme::kapandi() {
    canli_ = false;
    cizim_.iptal();
    ogeler_.clear();
    // Dropping the store's references deletes the photo images now, even if someone outside still
    // holds the object.
    onbellek_.temizle();
    // The last reference goes once this event is over.
    if (kendim_) y_.bosta([k = std::move(kendim_)] {}).birak();
}

}  // namespace velmorak
