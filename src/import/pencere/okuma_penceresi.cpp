/*
 * Splits a batch of drawings three ways: nothing left to read returns at once, a small plan is
 * read on the spot, and a larger one goes to a background reader behind a modal window. That
 * window never waits on the reader; a 50 ms timer drains its messages, updates the widgets and
 * destroys the window at the end or on cancel. The destruction is the signal the waiting caller
 * resumes on, after which results are put in order or dropped.
 */
#include "import/pencere/okuma_penceresi.h"
#include "tk/modal.h"

#include <algorithm>

namespace velmorak::yukleme {

namespace {

// The counter only grows, so two windows under one owner never share a path: "." gives ".okuma1",
// then ".a" gives ".a.okuma2". The root is dropped because "..okuma1" is no valid Tk path.
std::string yeni_yol(const std::string& ust) {
    static unsigned long sayac = 0;
    return (ust == "." ? std::string() : ust) + ".okuma" + std::to_string(++sayac);
}

std::string baslik_metni(std::size_t sayi, std::size_t toplam) {
    return std::to_string(sayi) + " / " + std::to_string(toplam) + " çizim okundu";
}

}  // namespace

// The reader owns its copies of the unit mode and settings, since the worker may still be in a
// file after the caller's arguments are gone.
Okuma_penceresi::Okuma_penceresi(tk::Yorumlayici& y, std::string ust, const std::vector<std::string>& yollar,
                                 Plan plan, std::optional<std::string> birim_modu, Json ayar)
    : Okuma_penceresi(y, std::move(ust), yollar, std::move(plan),
                      [birim_modu = std::move(birim_modu), ayar = std::move(ayar)](const std::string& yol) {
                          return _analiz(yol, birim_modu, ayar);
                      }) {}

// The path is built from the member `ust_`, not from the parameter, which has been moved from by
// then; this relies on `ust_` being declared before `pen_`.
Okuma_penceresi::Okuma_penceresi(tk::Yorumlayici& y, std::string ust, const std::vector<std::string>& yollar,
                                 Plan plan, Arka_okuma::Okuyucu okuyucu)
    : y_(y), ust_(std::move(ust)), pen_(yeni_yol(ust_)), yollar_(yollar), plan_(std::move(plan)) {
    const std::size_t n = plan_.yapilacak.size();
    y_.cagir("toplevel", pen_);
    // Kept hidden until it is filled and placed, so it does not appear first in one spot and then
    // jump.
    y_.cagir("wm", "withdraw", pen_);
    y_.cagir("wm", "title", pen_, "Çizimler okunuyor");
    y_.cagir("wm", "transient", pen_, y_.cagir("winfo", "toplevel", ust_).metin());
    y_.cagir("wm", "resizable", pen_, 0, 0);
    tk::kapanis_protokolu(y_, pen_, [this] { iptal(); });
    const std::string cer = pen_ + ".c";
    y_.cagir("ttk::frame", cer, "-padding", 14);
    y_.cagir("pack", cer, "-fill", "both", "-expand", 1);
    baslik_ = cer + ".baslik";
    y_.cagir("ttk::label", baslik_, "-font", std::vector<std::string>{"Segoe UI", "10", "bold"}, "-anchor", "w",
             "-text", baslik_metni(0, n));
    dosya_ = cer + ".dosya";
    y_.cagir("ttk::label", dosya_, "-text", tk::Ham{""}, "-width", 56, "-anchor", "w");
    cubuk_ = cer + ".cubuk";
    // One unit of the bar is one file, so a value of 2.4 means two files done and 40% of the
    // third.
    y_.cagir("ttk::progressbar", cubuk_, "-mode", "determinate", "-maximum", static_cast<long long>(n), "-length",
             static_cast<long long>(420 * tk::ekran_olcegi(y_)));
    const std::string satir = cer + ".satir";
    y_.cagir("ttk::frame", satir);
    dugme_ = satir + ".iptal";
    y_.cagir("ttk::button", dugme_, "-text", "İptal", "-command", y_.geri_cagri(dugme_, [this] {
                 iptal();
                 y_.cagir(dugme_, "state", "disabled");
                 y_.cagir(dosya_, "configure", "-text", "İptal ediliyor…");
             }));
    y_.cagir("pack", baslik_, "-fill", "x");
    y_.cagir("pack", dosya_, "-fill", "x", "-pady", std::vector<std::string>{"4", "8"});
    y_.cagir("pack", cubuk_, "-fill", "x");
    y_.cagir("pack", satir, "-fill", "x", "-pady", std::vector<std::string>{"10", "0"});
    y_.cagir("pack", dugme_, "-side", "right");
    // Goes through the button rather than `iptal`, so Escape also disables it and changes the
    // label; once disabled, further presses do nothing.
    y_.bagla(pen_, "<Escape>", [this](tk::Olay&) { y_.cagir(dugme_, "invoke"); });
    // Centred across the owner, a third of the way down, never left of or above it.
    try {
        // Requested sizes are only right after the pending layout has run. The window is still
        // withdrawn, hence `reqwidth` and not `width`.
        y_.guncelle_bosta();
        const long long ux = y_.cagir("winfo", "rootx", ust_).tam(), uy = y_.cagir("winfo", "rooty", ust_).tam();
        const long long uw = y_.cagir("winfo", "width", ust_).tam(), uh = y_.cagir("winfo", "height", ust_).tam();
        const long long w = y_.cagir("winfo", "reqwidth", pen_).tam(), h = y_.cagir("winfo", "reqheight", pen_).tam();
        // An owner at x 100, 800 wide, and a window 450 wide give 100 + 175 = 275. A failure here
        // costs only the placement, so it is swallowed.
        y_.cagir("wm", "geometry", pen_,
                 "+" + std::to_string(ux + std::max(0LL, (uw - w) / 2)) + "+" +
                     std::to_string(uy + std::max(0LL, (uh - h) / 3)));
    } catch (const TkHatasi&) {
    }
    y_.cagir("wm", "deiconify", pen_);
    tk::modal_tut(y_, pen_);
    is_ = std::make_unique<Arka_okuma>(plan_.yapilacak, std::move(okuyucu));
    // Fires once; `oku` arms it again itself. `is_` must be set before, as `oku` uses it
    // unchecked.
    zaman_ = y_.sonra(50, [this] { oku(); });
}

Okuma_penceresi::~Okuma_penceresi() {
    // The timer's callback holds `this`, so it must not outlive the object.
    zaman_.iptal();
    if (is_) is_->iptal();
    if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
}

// Only asks for the stop: the window stays until the next `oku` sees the request.
void Okuma_penceresi::iptal() {
    if (is_) is_->iptal();
}

void Okuma_penceresi::oku() {
    if (!y_.var_mi(pen_)) return;
    for (Arka_okuma::Mesaj& m : is_->al()) {
        switch (m.tur) {
            case Arka_okuma::Mesaj::basla:
                y_.cagir(dosya_, "configure", "-text", tk::Ham{dosya_etiketi(m.yol)});
                ++baslayan_;
                break;
            case Arka_okuma::Mesaj::ok:
                // Arrives in reading order, after whatever the plan had already collected; `bekle`
                // restores the order of `yollar_`.
                plan_.toplanan.emplace_back(m.yol, std::move(m.analiz));
                ++sayi_;
                break;
            case Arka_okuma::Mesaj::hata:
                hatalar_.push_back(hata_satiri(m.yol, m.metin));
                // A failed file counts as done too, otherwise the heading and bar would never
                // reach the total.
                ++sayi_;
                break;
            case Arka_okuma::Mesaj::bitti:
                bitti_ = true;
                break;
        }
    }
    // The bar moves within the file being read too: a single large drawing
    // does not stand at 0 until its end.
    const double icinde = baslayan_ > sayi_ && !bitti_ ? std::clamp(is_->oran(), 0.0, 1.0) : 0.0;
    y_.cagir(cubuk_, "configure", "-value", static_cast<double>(sayi_) + icinde);
    y_.cagir(baslik_, "configure", "-text", baslik_metni(sayi_, plan_.yapilacak.size()));
    if (bitti_ || is_->iptal_edildi()) {
        // Ends the `tkwait` in `bekle`. Returning without a new timer ends the polling.
        y_.cagir("destroy", pen_);
        return;
    }
    zaman_ = y_.sonra(50, [this] { oku(); });
}

std::optional<Okuma_sonucu> Okuma_penceresi::bekle() {
    // `tkwait` runs the event loop, which is what lets `oku` fire meanwhile. Waiting on a window
    // already gone would be a Tk error, hence the test.
    if (y_.var_mi(pen_)) y_.cagir("tkwait", "window", pen_);
    // The window went before the reading ended (its owner or the program
    // closed): the reading is given up as if cancelled.
    if (!bitti_) is_->iptal();
    // A cancel wins even if the last file was finished in the meantime: no partial or complete
    // result is handed out.
    if (is_->iptal_edildi()) return std::nullopt;
    Okuma_sonucu s;
    s.analizler = _sirala(yollar_, plan_.toplanan);
    s.hatalar = hatalar_;
    return s;
}

std::optional<Okuma_sonucu> analiz_et(tk::Yorumlayici& y, const std::string& ust,
                                      const std::vector<std::string>& yollar,
                                      const std::optional<std::string>& birim_modu, const Json& ayar,
                                      const Analiz_haritasi& onbellek) {
    Plan plan = planla(yollar, onbellek);
    if (plan.yapilacak.empty()) return Okuma_sonucu{_sirala(yollar, plan.toplanan), {}};
    if (plan.kucuk) {
        // Resets the cursor on return and on an exception alike. The owner may be gone by then,
        // and an exception leaving a destructor would end the program, so all are caught.
        struct Imlec {
            tk::Yorumlayici& y;
            const std::string& ust;
            ~Imlec() {
                try {
                    y.cagir(ust, "configure", "-cursor", "");
                } catch (...) {
                }
            }
        } imlec{y, ust};
        try {
            y.cagir(ust, "configure", "-cursor", "watch");
            // The read below blocks the event loop, so the busy cursor has to be shown before it
            // starts.
            y.guncelle_bosta();
        } catch (const TkHatasi&) {
        }
        return hemen_oku(yollar, std::move(plan), birim_modu, ayar);
    }
    // Lives on the stack across the wait: its callbacks hold its address, and it is destroyed only
    // after `bekle` has built the result.
    Okuma_penceresi p(y, ust, yollar, std::move(plan), birim_modu, ayar);
    return p.bekle();
}

}  // namespace velmorak::yukleme
