// The number box and its keypad (see sayi_kutusu.h).
#include "dialogs/sayi_kutusu.h"

#include "core/errors.h"
#include "core/text.h"
#include "dialogs/yerlesim.h"
#include "system/pencere_konum.h"
#include "tk/modal.h"

#include <utility>

namespace velmorak::dialogs {

using tk::Ham;
using tk::liste;

// --- key logic ---------------------------------------------------------------

std::string tus_uygula(std::string v, bool& ilk, std::string_view t) {
    // The sign key is handled before the first-key rule, so it changes the shown value instead of
    // replacing it: "25" becomes "-25", and a second press gives "25" again. It also ends the
    // first-key state, so a following 3 is appended. On empty text it leaves a lone "-", ready for
    // digits.
    if (t == "+/-") {
        ilk = false;
        if (!v.empty() && v[0] == '-') return v.substr(1);
        return "-" + v;
    }
    // The first digit or separator replaces the old value: with "12,5" shown, 7 gives "7" and the
    // next 3 gives "73".
    if (ilk) {
        v.clear();
        ilk = false;
    }
    // The key is named "." but inserts a comma. A separator of either kind already in the text
    // makes it do nothing, so "1.5" stays "1.5".
    if (t == ".") {
        if (v.find_first_of(",.") != std::string::npos) return v;
        return v + ",";
    }
    return v + std::string(t);
}

std::string geri_sil(std::string metin) {
    if (metin.empty()) return metin;
    // Remove one whole UTF-8 character.
    std::size_t i = metin.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(metin[i]) & 0xC0) == 0x80) --i;
    // `i` now stands on the character's first byte, so the cut takes the whole character: a
    // three-byte text ending in a two-byte letter keeps one byte. Cutting a single byte would
    // leave invalid UTF-8 for Tk to display.
    metin.resize(i);
    return metin;
}

// Nothing is returned for text that holds no digit yet: empty, a lone sign or a lone comma. The
// keypad then closes as if cancelled and the box keeps its value. Other text is passed on trimmed,
// without being parsed.
std::optional<std::string> tamam_metni(std::string_view metin) {
    std::string v(ascii_kirp(metin));
    if (v.empty() || v == "-" || v == ",") return std::nullopt;
    return v;
}

// --- the box -------------------------------------------------------------------

struct SayiKutusu::Durum {
    // State shared by the box, its event handlers and an open keypad. The box and the keypad own
    // it jointly, while the handlers hold it weakly, so the keypad can still deliver its closing
    // notices if a notice destroys the box.
    tk::Yorumlayici* y = nullptr;
    std::string yol, giris, var;
    // Set only when the caller supplied no variable. `var` names the variable in use in both
    // cases, so the rest of the code need not tell them apart.
    std::unique_ptr<tk::Degisken<std::string>> kendi_var;
    std::function<void()> komut, iptal;
    std::vector<std::string> hizli;
};

namespace {

tk::Nesne yazi_tipi(std::string_view aile, int boyut, std::string_view stil = {}) {
    if (stil.empty()) return liste(aile, boyut);
    return liste(aile, boyut, stil);
}

// Treats a Tk error as "not there", so that cleanup can ask about a widget even when the
// interpreter no longer answers.
bool var_mi(tk::Yorumlayici& y, std::string_view w) {
    try {
        return y.var_mi(w);
    } catch (const TkHatasi&) {
        return false;
    }
}

}  // namespace

// Creates a frame holding the entry ".e" and an arrow label that opens the keypad. The handlers
// for the arrow and Alt-Down capture `this`, so the box must stay at its address for as long as
// its widgets exist.
SayiKutusu::SayiKutusu(tk::Yorumlayici& y, std::string yol, Secenek s) : y_(y), yol_(std::move(yol)) {
    d_ = std::make_shared<Durum>();
    d_->y = &y;
    d_->yol = yol_;
    d_->giris = yol_ + ".e";
    if (s.textvariable.empty()) {
        d_->kendi_var = std::make_unique<tk::Degisken<std::string>>(y.degisken<std::string>(""));
        d_->var = d_->kendi_var->ad();
    } else {
        d_->var = s.textvariable;
    }
    d_->komut = std::move(s.komut);
    y.cagir("frame", yol_, "-class", "SayiKutusu", "-borderwidth", 1, "-relief", "solid", "-background", "#9CA3AF");
    y.cagir("entry", d_->giris, "-textvariable", d_->var, "-width", s.width, "-justify", "right", "-relief", "flat",
            "-font", yazi_tipi(s.font_aile, s.font_boyut), "-disabledbackground", "#F3F4F6",
            "-disabledforeground", "#9CA3AF");
    y.cagir("pack", d_->giris, "-side", "left", "-fill", "y", "-ipady", 1);
    std::weak_ptr<Durum> zd = d_;
    // Only a box given an action at construction binds Return.
    if (d_->komut) {
        for (const char* dizi : {"<Return>", "<KP_Enter>"})
            y.bagla(d_->giris, dizi, [zd](tk::Olay&) {
                if (auto d = zd.lock(); d && d->komut) {
                    // Runs a copy, because the action may itself replace or clear the stored one
                    // while it is still executing.
                    auto f = d->komut;
                    f();
                }
            });
    }
    y.cagir("label", ok(), "-text", Ham{"▾"}, "-width", 2, "-background", "#F3F4F6", "-foreground", "#374151",
            "-font", yazi_tipi("Segoe UI", 8), "-cursor", "hand2");
    y.cagir("pack", ok(), "-side", "left", "-fill", "y");
    y.bagla(ok(), "<Button-1>", [this](tk::Olay&) { ac(); });
    y.bagla(d_->giris, "<Alt-Down>", [this](tk::Olay& o) {
        ac();
        // Stops the key here, so that no further binding acts on it after the keypad has opened.
        o.kes = true;
    });
    durum(s.etkin);
}

SayiKutusu::~SayiKutusu() {
    // The keypad goes first: its window is a child of the frame, and closing it may still return
    // the focus and send the cancel notice.
    tt_.reset();
    if (var_mi(y_, yol_)) {
        try {
            y_.cagir("destroy", yol_);
        } catch (const TkHatasi&) {
        }
    }
}

const std::string& SayiKutusu::giris() const { return d_->giris; }
const std::string& SayiKutusu::var() const { return d_->var; }

// Returns the text exactly as typed, without checking that it is a number. A variable that no
// longer exists reads as empty.
std::string SayiKutusu::get() const {
    try {
        return y_.cagir("set", d_->var).metin();
    } catch (const TkHatasi&) {
        return "";
    }
}

// Changes the text only; the box's action is not run.
void SayiKutusu::set(std::string_view metin) { y_.cagir("set", d_->var, metin); }

// Works from the widget path alone, so it can switch a box whose object is not at hand. It relies
// on the child names ".e" and ".ok" given in the constructor.
void SayiKutusu::durum_ayarla(tk::Yorumlayici& y, std::string_view yol, bool etkin) {
    std::string w(yol);
    y.cagir(w + ".e", "configure", "-state", etkin ? "normal" : "disabled");
    y.cagir(w + ".ok", "configure", "-foreground", etkin ? "#374151" : "#C0C4CC", "-cursor",
            etkin ? "hand2" : "arrow");
}

void SayiKutusu::durum(bool etkin) { durum_ayarla(y_, yol_, etkin); }

bool SayiKutusu::etkin() const { return y_.cagir(d_->giris, "cget", "-state").metin() != "disabled"; }

void SayiKutusu::state(const std::vector<std::string>& durumlar) {
    bool kapali = false;
    // Only the exact word "disabled" closes the box. An empty list or any other word, such as
    // "!disabled", enables it.
    for (const auto& s : durumlar) kapali = kapali || s == "disabled";
    durum(!kapali);
}

// A disabled box gives null. An open keypad is closed before the next one is made, so a box has at
// most one, and that closing counts as a cancel. The box owns the returned keypad; the pointer is
// valid until the next ac() or the end of the box.
TusTakimi* SayiKutusu::ac() {
    if (!etkin()) return nullptr;
    tt_.reset();
    tt_ = std::make_unique<TusTakimi>(y_, d_);
    return tt_.get();
}

bool SayiKutusu::tus_takimi_acik() const {
    try {
        return tt_ && tt_->acik();
    } catch (...) {
        return false;
    }
}

void SayiKutusu::komut(std::function<void()> f) { d_->komut = std::move(f); }
void SayiKutusu::iptal(std::function<void()> f) { d_->iptal = std::move(f); }
// Read when a keypad is built, so a change shows at the next opening; the two actions above are
// looked up at the moment they are needed.
void SayiKutusu::hizli(std::vector<std::string> degerler) { d_->hizli = std::move(degerler); }

// --- the keypad ---------------------------------------------------------------

struct TusTakimi::Durum {
    tk::Yorumlayici* y = nullptr;
    std::shared_ptr<SayiKutusu::Durum> kutu;
    std::string pen, goruntu;
    std::unique_ptr<tk::Degisken<std::string>> var;
    std::string onceki_odak;  // the widget that had the keyboard before the keypad
    bool ilk = true;
    bool ok = true;  // false once the keys are built; true after OK or the cancel notice
    // True from the creation of the window until its destroy event, not merely until kapat() is
    // called.
    bool acik = false;
    tk::Zamanlayici odak;

    std::string metin() const { return var->al(); }
    void goster(const std::string& s) { var->ata(s); }

    void tus(std::string_view t) { goster(tus_uygula(metin(), ilk, t)); }
    void temizle() {
        goster("");
        // The display is empty, so there is no old value left for the next key to replace.
        ilk = false;
    }
    void kapat() {
        // Does no bookkeeping itself: destroying the window raises the destroy event, and
        // kapandi() does the rest. That way a window destroyed by something else is handled alike,
        // and a second call does nothing.
        if (acik && var_mi(*y, pen)) y->cagir("destroy", pen);
    }
    void tamam() {
        // Unusable text closes the keypad with `ok` still false, so kapandi() treats it as a
        // cancel.
        auto v = tamam_metni(metin());
        if (!v) {
            kapat();
            return;
        }
        auto k = kutu;  // the notices below may end this keypad's owner
        y->cagir("set", k->var, *v);
        // Has to be set before the window closes, or kapandi() would send the cancel notice after
        // a successful OK. The action runs last, when the value is written and the keypad is gone,
        // so it may open another window or remove the box.
        ok = true;
        kapat();
        // The keypad forced the keyboard onto itself; it goes back the same
        // way, or the program would take no keys until its window is
        // activated again.
        odak_ver(k->giris);
        if (k->komut) {
            auto f = k->komut;
            f();
        }
    }
    // A quick value is the same as typing it and pressing OK, so it is written and the action runs
    // without a further key.
    void hazir(std::string_view deger) {
        goster(std::string(deger));
        tamam();
    }
    void odak_ver(const std::string& w) {
        try {
            // The target may have been destroyed or hidden in the meantime; the focus is then left
            // alone.
            if (!w.empty() && y->var_mi(w) && y->cagir("winfo", "viewable", w).mantik())
                y->cagir("focus", "-force", w);
        } catch (const TkHatasi&) {
        }
    }
    // The window is gone (the modal helper gives the grab back): closed
    // without OK, the keyboard goes to where it was; the box is told once.
    void kapandi() {
        acik = false;
        // Stops the delayed setup, which would otherwise try to grab a window that no longer
        // exists.
        odak.iptal();
        if (!ok) {
            // Set before the notice runs, so that nothing the notice triggers can send it a second
            // time.
            ok = true;
            odak_ver(onceki_odak.empty() ? kutu->giris : onceki_odak);
            if (kutu->iptal) {
                auto f = kutu->iptal;
                f();
            }
        }
    }
};

namespace {

int tam(tk::Yorumlayici& y, std::string_view a, std::string_view w) {
    return static_cast<int>(y.cagir("winfo", a, w).tam());
}

}  // namespace

TusTakimi::TusTakimi(tk::Yorumlayici& y, std::shared_ptr<SayiKutusu::Durum> kutu) : d_(std::make_shared<Durum>()) {
    static unsigned sayac = 0;
    Durum& d = *d_;
    d.y = &y;
    d.kutu = std::move(kutu);
    // The window's path lies under the box, so destroying the box's frame destroys the keypad as
    // well. The counter keeps paths distinct between successive keypads.
    d.pen = d.kutu->yol + ".tt" + std::to_string(++sayac);
    y.cagir("toplevel", d.pen, "-background", "#E5E7EB", "-borderwidth", 1, "-relief", "solid");
    d.acik = true;
    pencere_konum::konum_tamam(d.pen);
    try {
        // Asked before the keypad takes the keyboard. An empty answer means that no widget of the
        // program had it, and a cancel then puts it into the box's entry.
        d.onceki_odak = y.cagir("focus").metin();
    } catch (const TkHatasi&) {
    }
    y.cagir("wm", "overrideredirect", d.pen, 1);
    const std::string& k = d.kutu->yol;
    const int x = tam(y, "rootx", k), ust_y = tam(y, "rooty", k);
    // The keypad opens directly under the box: a box at height 400 that is 24 pixels tall puts it
    // at 424.
    const int yy = ust_y + tam(y, "height", k);
    y.cagir("wm", "geometry", d.pen, "+" + std::to_string(x) + "+" + std::to_string(yy));
    std::string baslangic;
    try {
        baslangic = y.cagir("set", d.kutu->var).metin();
    } catch (const TkHatasi&) {
    }
    // The keypad edits a copy of the text. The box's variable is written only by OK, so a cancel
    // has nothing to undo.
    d.var = std::make_unique<tk::Degisken<std::string>>(y.degisken<std::string>(baslangic));
    d.ilk = true;

    std::weak_ptr<Durum> zd = d_;
    // Turns a function on the state into a callback that ignores its arguments and does nothing
    // once the state is gone. The weak pointer matters because the interpreter keeps the
    // callbacks; a strong one would let them keep the keypad's state alive.
    auto ile = [zd](auto f) {
        return [zd, f](auto&&...) {
            if (auto d = zd.lock()) f(*d);
        };
    };
    d.goruntu = d.pen + ".g";
    y.cagir("entry", d.goruntu, "-textvariable", d.var->ad(), "-justify", "right", "-font", yazi_tipi("Segoe UI", 11),
            "-relief", "solid", "-borderwidth", 1, "-width", 14);
    y.cagir("grid", d.goruntu, "-row", 0, "-column", 0, "-columnspan", 4, "-padx", 6, "-pady", liste(6, 8), "-sticky",
            "ew", "-ipady", 4);
    static const char* TUSLAR[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ".", "+/-"}};
    int no = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            std::string t = TUSLAR[r][c];
            // Buttons are numbered row by row, so "7" is ".k0" and "0" is ".k9". Grid row 0
            // belongs to the display, hence the keys start at row 1.
            std::string b = d.pen + ".k" + std::to_string(no++);
            y.cagir("button", b, "-text", Ham{t}, "-width", 4, "-height", 2, "-font", yazi_tipi("Segoe UI", 10),
                    "-relief", "groove", "-background", "#F9FAFB", "-command",
                    y.geri_cagri(b, ile([t](Durum& d) { d.tus(t); })));
            y.cagir("grid", b, "-row", r + 1, "-column", c, "-padx", 2, "-pady", 2);
        }
    std::string c = d.pen + ".c", okb = d.pen + ".ok";
    y.cagir("button", c, "-text", Ham{"C"}, "-width", 5, "-font", yazi_tipi("Segoe UI", 10), "-relief", "groove",
            "-background", "#F9FAFB", "-command", y.geri_cagri(c, ile([](Durum& d) { d.temizle(); })));
    y.cagir("grid", c, "-row", 1, "-column", 3, "-rowspan", 2, "-sticky", "ns", "-padx", liste(4, 6), "-pady", 2);
    y.cagir("button", okb, "-text", Ham{"OK"}, "-width", 5, "-font", yazi_tipi("Segoe UI", 10, "bold"), "-relief",
            "groove", "-background", "#F9FAFB", "-command", y.geri_cagri(okb, ile([](Durum& d) { d.tamam(); })));
    y.cagir("grid", okb, "-row", 3, "-column", 3, "-rowspan", 2, "-sticky", "ns", "-padx", liste(4, 6), "-pady",
            liste(2, 6));
    std::vector<std::string> hizli = d.kutu->hizli;
    if (!hizli.empty()) {
        std::string h = d.pen + ".h";
        y.cagir("frame", h, "-background", "#E5E7EB");
        y.cagir("grid", h, "-row", 5, "-column", 0, "-columnspan", 4, "-padx", 4, "-pady", liste(2, 6), "-sticky",
                "ew");
        for (std::size_t i = 0; i < hizli.size(); ++i) {
            std::string b = h + ".b" + std::to_string(i), deger = hizli[i];
            y.cagir("button", b, "-text", Ham{deger}, "-width", 5, "-font", yazi_tipi("Segoe UI", 9), "-relief",
                    "groove", "-background", "#EEF2FF", "-command",
                    y.geri_cagri(b, ile([deger](Durum& d) { d.hazir(deger); })));
            // Four quick values to a row: the sixth, with index 5, lands in row 1, column 1.
            y.cagir("grid", b, "-row", i / 4, "-column", i % 4, "-padx", 1, "-pady", 1, "-sticky", "ew");
        }
    }
    // From here on, closing without OK counts as a cancel. Had the window gone earlier, while it
    // was still being built, no notice would be sent.
    d.ok = false;

    // Keys reach the window; typed into the display itself they only edit it.
    auto pencereden = [pen = d.pen](const tk::Olay& o) { return o.widget == pen; };
    // These three are not filtered by widget, so they also work while the cursor is in the
    // display; the digit keys below are filtered, or each digit would be entered twice there.
    y.bagla(d.pen, "<Escape>", ile([](Durum& d) { d.kapat(); }));
    y.bagla(d.pen, "<Return>", ile([](Durum& d) { d.tamam(); }));
    y.bagla(d.pen, "<KP_Enter>", ile([](Durum& d) { d.tamam(); }));
    for (char r = '0'; r <= '9'; ++r) {
        std::string t(1, r);
        y.bagla(d.pen, "<KeyPress-" + t + ">", [zd, t, pencereden](tk::Olay& o) {
            if (auto d = zd.lock(); d && pencereden(o)) d->tus(t);
        });
    }
    for (const char* dizi : {"<KeyPress-period>", "<KeyPress-comma>"})
        y.bagla(d.pen, dizi, [zd, pencereden](tk::Olay& o) {
            if (auto d = zd.lock(); d && pencereden(o)) d->tus(".");
        });
    y.bagla(d.pen, "<BackSpace>", [zd, pencereden](tk::Olay& o) {
        if (auto d = zd.lock(); d && pencereden(o)) d->goster(geri_sil(d->metin()));
    });
    y.bagla(d.pen, "<FocusOut>", [](tk::Olay&) {});
    y.bagla(d.pen, "<Destroy>", [zd](tk::Olay& o) {
        auto d = zd.lock();
        // A binding on a toplevel also receives the events of its children, so each button's
        // destruction arrives here too. Only the window's own event ends the keypad.
        if (d && o.widget == d->pen) d->kapandi();
    });

    ekrana_sigdir(y, d.pen, x, yy, ust_y);

    // The grab waits 10 ms so that the window can appear first. The keypad may be closed in that
    // time, so the state is checked again; the timer is kept in `odak` so that closing can cancel
    // it.
    d.odak = y.sonra(10, [zd] {
        auto d = zd.lock();
        if (!d || !d->acik) return;
        tk::Yorumlayici& y = *d->y;
        // Grab and keyboard through the modal helper, which gives the grab
        // back to the window below when the keypad goes.
        tk::modal_tut(y, d->pen, {}, d->pen);
        // With the grab held, clicks elsewhere in the program are reported to the keypad, and one
        // outside its area cancels it. Clicks on its own buttons arrive here as well, hence the
        // test by screen position. At x 300 and 200 wide, a click at 500 is still inside and one
        // at 520 closes it.
        y.bagla(
            d->pen, "<Button-1>",
            [zd](tk::Olay& o) {
                auto d = zd.lock();
                if (!d || !d->acik) return;
                tk::Yorumlayici& y = *d->y;
                const int x0 = tam(y, "rootx", d->pen), y0 = tam(y, "rooty", d->pen);
                const int g = tam(y, "width", d->pen), h = tam(y, "height", d->pen);
                const bool icinde = x0 <= o.kok_x && o.kok_x <= x0 + g && y0 <= o.kok_y && o.kok_y <= y0 + h;
                if (!icinde) d->kapat();
            },
            true);
    });
}

TusTakimi::~TusTakimi() {
    try {
        // Destroying an open keypad counts as a cancel, so the box's notice can run from here;
        // nothing it throws may leave the destructor.
        d_->kapat();
    } catch (...) {
    }
    d_->odak.iptal();
}

const std::string& TusTakimi::pen() const { return d_->pen; }
bool TusTakimi::acik() const { return d_->acik; }
std::string TusTakimi::metin() const { return d_->metin(); }
// The calls from here on run the same state functions as the buttons, so driving the keypad from
// code follows the same rules, including the first-key replacement.
void TusTakimi::tus(std::string_view t) { d_->tus(t); }
void TusTakimi::temizle() { d_->temizle(); }
void TusTakimi::hazir(std::string_view deger) { d_->hazir(deger); }
void TusTakimi::tamam() { d_->tamam(); }
void TusTakimi::kapat() { d_->kapat(); }

}  // namespace velmorak::dialogs
