// The periodic and manual version checks, the notice window and the version
// row.
#include "ui/guncelleme_tk.h"

#include "platform/tarayici.h"
#include "tk/ondeki_pencere.h"
#include "ui/marka.h"
#include "tk/modal.h"

#include <deque>
#include <mutex>

namespace velmorak::ui::guncelleme {

namespace {

// One check's hand-back: the worker puts one answer, the main thread takes it.
struct Kuyruk {
    std::mutex m;
    // An empty element is an answer too: it says that the check failed.
    std::deque<std::optional<Bilgi>> ogeler;
};

// A failing query counts as "not there", so callers can use this as a guard inside timer callbacks
// without handling exceptions.
bool var(tk::Yorumlayici& y, const std::string& w) {
    if (w.empty()) return false;
    try {
        return y.var_mi(w);
    } catch (const std::exception&) {
        return false;
    }
}

// Runs on the main thread and looks once per YOKLAMA_MS until the answer has arrived, then calls
// `geri` there and stops. If the widget is gone the polling ends and the answer is dropped, so
// `geri` can count on the widget having existed at this look.
void yokla(tk::Yorumlayici& y, std::string widget, std::shared_ptr<Kuyruk> k,
           std::function<void(std::optional<Bilgi>)> geri) {
    if (!var(y, widget)) return;
    // Two levels: the outer one is empty while nothing has arrived, the inner one when the check
    // ended without a status. Merging them would make a failed check poll for ever.
    std::optional<std::optional<Bilgi>> oge;
    {
        // The lock covers only the removal; `geri` runs after it is released, so a slow callback
        // such as a message box does not hold the queue.
        std::lock_guard l(k->m);
        if (!k->ogeler.empty()) {
            oge = std::move(k->ogeler.front());
            k->ogeler.pop_front();
        }
    }
    if (!oge) {
        tk::Yorumlayici* yp = &y;
        try {
            y.sonra(YOKLAMA_MS, [yp, widget, k, geri] { yokla(*yp, widget, k, geri); }).birak();
        } catch (const std::exception&) {
        }
        return;
    }
    geri(std::move(*oge));
}

// Prefers the window that has the focus, so a notice belongs to the one the user is working in;
// without a focus, or when the query fails, it is `ust`.
std::string ust_pencere(tk::Yorumlayici& y, const std::string& ust) {
    try {
        const std::string odak = y.cagir("focus").metin();
        if (!odak.empty()) return y.cagir("winfo", "toplevel", odak).metin();
    } catch (const std::exception&) {
    }
    return ust;
}

// The root "." must not add a second dot: under it "x" gives ".x", under ".a" it gives ".a.x".
// While a path is taken, 2, 3 and so on are appended, so a second window becomes ".x2".
std::string cocuk(tk::Yorumlayici& y, const std::string& ust, const std::string& ad) {
    std::string yol = (ust == "." ? std::string() : ust) + "." + ad;
    for (int i = 2; var(y, yol); ++i) yol = (ust == "." ? std::string() : ust) + "." + ad + std::to_string(i);
    return yol;
}

void ac(const std::string& adres) {
    try {
        if (baglanti().adres_ac)
            baglanti().adres_ac(adres);
        else
            platform::varsayilan_programla_ac(adres);
    } catch (const std::exception&) {
    }
}

}  // namespace

// One instance for the whole program, handed out by reference: a hook set through it is seen by
// every later call here.
TkBaglanti& baglanti() {
    static TkBaglanti b;
    return b;
}

// Finds the language by letting `yaz` choose between the two codes; any answer but "en" counts as
// Turkish.
std::string _dil(const YazFn& yaz) {
    return yaz("tr", "en") == "en" ? "en" : "tr";
}

std::string _ad() {
    const std::string ad = URUN_ADI;
    return ad.empty() ? "Tamblerix" : ad;
}

// The worker touches only the shared queue and no Tk call; the timer on the main thread collects
// the answer. Both lambdas hold the queue, so it lives until the later of them is done, even when
// the widget disappears first.
void _calistir(tk::Yorumlayici& y, const std::string& widget, const YazFn& yaz,
               std::function<void(std::optional<Bilgi>)> geri) {
    auto k = std::make_shared<Kuyruk>();
    arka_planda(
        std::nullopt, _dil(yaz),
        [k](std::optional<Bilgi> b) {
            std::lock_guard l(k->m);
            k->ogeler.push_back(std::move(b));
        },
        true);
    tk::Yorumlayici* yp = &y;
    try {
        y.sonra(YOKLAMA_MS, [yp, widget, k, geri = std::move(geri)] { yokla(*yp, widget, k, geri); }).birak();
    } catch (const std::exception&) {
    }
}

// Builds a label that acts as a button through its bindings and leaves placing it to the caller.
// The callbacks run after this function returns, so they hold copies of the path and the command.
std::string _dugme(tk::Yorumlayici& y, const std::string& yol, const std::string& metin, std::function<void()> komut,
                   bool birincil) {
    const char* zemin = birincil ? MAVI : GRI;
    const char* ustunde = birincil ? MAVI_KOYU : GRI_KOYU;
    y.cagir("label", yol, "-text", tk::Ham{metin}, "-bg", zemin, "-fg", birincil ? "white" : YAZI, "-font",
            birincil ? tk::liste("Segoe UI", 10, "bold") : tk::liste("Segoe UI", 10), "-cursor", "hand2", "-padx",
            16, "-pady", 5);
    tk::Yorumlayici* yp = &y;
    y.bagla(yol, "<Button-1>", [komut = std::move(komut)](tk::Olay&) { komut(); });
    y.bagla(yol, "<Enter>", [yp, yol, ustunde](tk::Olay&) { yp->cagir(yol, "configure", "-bg", ustunde); });
    y.bagla(yol, "<Leave>", [yp, yol, zemin](tk::Olay&) { yp->cagir(yol, "configure", "-bg", zemin); });
    return yol;
}

std::string bildirim(tk::Yorumlayici& y, const std::string& ust, const YazFn& yaz, const Bilgi& b) {
    const std::string sahip = ust_pencere(y, ust);
    const std::string pen = cocuk(y, sahip, "surum_bildirimi");
    y.cagir("toplevel", pen, "-bg", BEYAZ);
    y.cagir("wm", "title", pen, tk::Ham{yaz("Yeni sürüm var", "Update available")});
    y.cagir("wm", "resizable", pen, 0, 0);
    try {
        ikon_uygula(y, pen);
    } catch (...) {
    }
    try {
        // Tk hides a transient window along with its master, so the tie is made only to an owner
        // that is on screen; otherwise the notice itself would stay invisible.
        if (y.cagir("winfo", "viewable", sahip).mantik()) y.cagir("wm", "transient", pen, sahip);
    } catch (const std::exception&) {
    }
    const std::string govde = pen + ".g";
    y.cagir("frame", govde, "-bg", BEYAZ, "-padx", 24, "-pady", 20);
    y.cagir("pack", govde, "-fill", "both", "-expand", 1);
    auto etiket = [&](const std::string& ad, const std::string& metin, const char* renk, tk::Nesne yazi,
                      int ust_bosluk) {
        y.cagir("label", govde + "." + ad, "-text", tk::Ham{metin}, "-bg", BEYAZ, "-fg", renk, "-font", yazi,
                "-wraplength", 420, "-justify", "left");
        y.cagir("pack", govde + "." + ad, "-anchor", "w", "-pady", std::to_string(ust_bosluk) + " 0");
    };
    const std::string ad = _ad();
    etiket("baslik",
           yaz(ad + " " + b.son + " yayımlandı (kurulu: " + b.mevcut + ").",
               ad + " " + b.son + " is available (installed: " + b.mevcut + ")."),
           YAZI, tk::liste("Segoe UI", 11, "bold"), 0);
    if (!b.notlar.empty()) etiket("notlar", b.notlar, YAZI, tk::liste("Segoe UI", 10), 10);
    etiket("kurulum",
           yaz("Yeni kurulum eski sürümü kendiliğinden kaldırıp yerine kurar; ayarlarınız ve işleriniz korunur.",
               "The new installer removes the old version and installs the new one; your settings and jobs are "
               "kept."),
           SOLUK, tk::liste("Segoe UI", 9), 10);
    const std::string dugmeler = govde + ".dugmeler";
    y.cagir("frame", dugmeler, "-bg", BEYAZ);
    y.cagir("pack", dugmeler, "-fill", "x", "-pady", "16 0");
    tk::Yorumlayici* yp = &y;
    // Can be reached from the button, Escape, the window's close control and after a download, so
    // it first checks that the window still exists.
    auto kapat = [yp, pen] {
        try {
            if (yp->var_mi(pen)) yp->cagir("destroy", pen);
        } catch (const std::exception&) {
        }
    };
    const std::string adres = b.indir;
    auto indir = [kapat, adres] {
        ac(adres);
        kapat();
    };
    // Packed to the right first, this button stands outermost; the second one goes to its left,
    // with 8 pixels between them.
    _dugme(y, dugmeler + ".indir", yaz("İndir", "Download"), indir, true);
    y.cagir("pack", dugmeler + ".indir", "-side", "right");
    _dugme(y, dugmeler + ".sonra", yaz("Sonra hatırlat", "Remind me later"), kapat);
    y.cagir("pack", dugmeler + ".sonra", "-side", "right", "-padx", "0 8");
    tk::kapanis_protokolu(y, pen, kapat);
    // A binding on a toplevel also receives the keys of the widgets inside it, so both keys work
    // wherever the focus is in the notice.
    y.bagla(pen, "<Escape>", [kapat](tk::Olay&) { kapat(); });
    y.bagla(pen, "<Return>", [indir](tk::Olay&) { indir(); });
    try {
        // Pending layout work has to run first, or the requested sizes would not yet reflect the
        // packed content.
        y.guncelle_bosta();
        const long long w = y.cagir("winfo", "reqwidth", pen).tam();
        const long long h = y.cagir("winfo", "reqheight", pen).tam();
        long long x, yy;
        if (y.cagir("winfo", "viewable", sahip).mantik()) {
            // Centred across the owner and a third of the way down. An owner at 100 with width
            // 1000 and a notice 480 wide give 100 + 260 = 360. A notice larger than its owner
            // starts at the owner's edge.
            x = y.cagir("winfo", "rootx", sahip).tam() +
                std::max(0LL, (y.cagir("winfo", "width", sahip).tam() - w) / 2);
            yy = y.cagir("winfo", "rooty", sahip).tam() +
                 std::max(0LL, (y.cagir("winfo", "height", sahip).tam() - h) / 3);
        } else {
            x = (y.cagir("winfo", "screenwidth", pen).tam() - w) / 2;
            yy = (y.cagir("winfo", "screenheight", pen).tam() - h) / 3;
        }
        // Clamping at 0 keeps the notice's top left corner from going to negative coordinates when
        // it is larger than the screen.
        y.cagir("wm", "geometry", pen, "+" + std::to_string(std::max(0LL, x)) + "+" + std::to_string(std::max(0LL, yy)));
        y.cagir("raise", pen);
    } catch (const std::exception&) {
    }
    return pen;
}

// --- the periodic checker -------------------------------------------------------------

Denetleyici::Denetleyici(tk::Yorumlayici& y, std::string ust, YazFn yaz, double aralik_saat)
    : y_(y), ust_(std::move(ust)), yaz_(std::move(yaz)), aralik_ms_(static_cast<long long>(aralik_saat * 3600 * 1000)) {}

void Denetleyici::zamanla_ilk(int gecikme_ms) {
    // The timer holds a weak reference, so a waiting timer does not keep the checker alive and
    // finds nothing to do once it is gone. This needs an object already owned by a shared_ptr,
    // which is why the first timer is not set in the constructor.
    std::weak_ptr<Denetleyici> z = weak_from_this();
    try {
        y_.sonra(gecikme_ms, [z] {
              if (auto d = z.lock()) d->_zamanla();
          }).birak();
    } catch (const std::exception&) {
    }
}

void Denetleyici::denetle() {
    if (!var(y_, ust_)) return;
    std::weak_ptr<Denetleyici> z = weak_from_this();
    _calistir(y_, ust_, yaz_, [z](std::optional<Bilgi> b) {
        if (auto d = z.lock()) d->_sonuc(b);
    });
}

void Denetleyici::_zamanla() {
    // The next round is scheduled without waiting for this answer, so a failed check does not end
    // the series.
    denetle();
    std::weak_ptr<Denetleyici> z = weak_from_this();
    try {
        // The timer takes an int, so long intervals are capped: 24 hours are 86400000 ms and pass
        // unchanged, 600 hours would be 2160000000 and become 2147483647, nearly 25 days.
        const int ms = static_cast<int>(std::min<long long>(aralik_ms_, 0x7fffffff));
        y_.sonra(ms, [z] {
              if (auto d = z.lock()) d->_zamanla();
          }).birak();
    } catch (const std::exception&) {
    }
}

// Failed checks and current versions stay silent here, unlike in elle_denetle.
void Denetleyici::_sonuc(const std::optional<Bilgi>& b) {
    if (!b || !b->yeni || !var(y_, ust_)) return;
    // acik_ keeps the path of the last notice, so a further check does not open a second one while
    // the first is still open.
    if (var(y_, acik_)) return;
    // While a modal dialog holds the grab the notice waits.
    try {
        const std::string tutan = y_.cagir("grab", "current", ust_).metin();
        if (!tutan.empty()) {
            std::weak_ptr<Denetleyici> z = weak_from_this();
            // `b` is only a reference to the caller's status and would be gone when the timer
            // fires. The later call repeats all tests, so it waits again if a grab is still held.
            Bilgi kopya = *b;
            y_.sonra(KILIT_BEKLEME_MS, [z, kopya] {
                  if (auto d = z.lock()) d->_sonuc(kopya);
              }).birak();
            return;
        }
    } catch (const std::exception&) {
    }
    acik_ = bildirim(y_, ust_, yaz_, *b);
}

std::shared_ptr<Denetleyici> baslat(tk::Yorumlayici& y, const std::string& ust, YazFn yaz, int gecikme_ms,
                                    double aralik_saat) {
    auto d = std::make_shared<Denetleyici>(y, ust, std::move(yaz), aralik_saat);
    // Called only now that `d` is owned, because weak_from_this gives an empty reference before
    // that. The caller has to keep the returned pointer: dropping it ends the checks.
    d->zamanla_ilk(gecikme_ms);
    return d;
}

// Tells the user the outcome in every case: no answer, a newer version or an up-to-date one.
// Nothing appears if `ust` is closed before the answer is collected.
void elle_denetle(tk::Yorumlayici& y, const std::string& ust, YazFn yaz) {
    tk::Yorumlayici* yp = &y;
    _calistir(y, ust, yaz, [yp, ust, yaz](std::optional<Bilgi> b) {
        auto kutu = [&](const std::string& metin) {
            // The answer comes seconds after the question: over the window in
            // front by then, so that the box (which holds the input) is seen.
            const std::string sahip = tk::ondeki_pencere(*yp, ust);
            if (baglanti().bilgi_kutusu)
                baglanti().bilgi_kutusu(*yp, sahip, _ad(), metin);
            else
                yp->cagir("tk_messageBox", "-parent", sahip, "-icon", "info", "-type", "ok", "-title",
                          tk::Ham{_ad()}, "-message", tk::Ham{metin});
        };
        if (!b)
            kutu(yaz("Sürüm bilgisi alınamadı (internet bağlantısını denetleyin).",
                     "Could not check for updates (check the internet connection)."));
        else if (b->yeni)
            bildirim(*yp, ust, yaz, *b);
        else {
            std::string m = yaz("En son sürümü kullanıyorsunuz ({s}).", "You are using the latest version ({s}).");
            // Relies on `yaz` returning one of the two texts above, which both hold {s}; without
            // it find gives npos and replace throws.
            m.replace(m.find("{s}"), 3, b->mevcut);
            kutu(m);
        }
    });
}

// --- the version row --------------------------------------------------------------------

SurumSatiri::SurumSatiri(tk::Yorumlayici& y, const std::string& yol, YazFn yaz)
    : y_(y), yol_(yol), yaz_(std::move(yaz)) {
    std::string zemin = BEYAZ;
    // The parent is the path up to the last dot: ".a.b" gives ".a", while ".b" gives an empty
    // string and stands for the root.
    const std::string ust = yol_.substr(0, yol_.rfind('.'));
    try {
        // Takes over the parent's background; a parent without a -bg option raises an error and
        // the row stays BEYAZ.
        zemin = y_.cagir(ust.empty() ? "." : ust, "cget", "-bg").metin();
    } catch (const std::exception&) {
    }
    y_.cagir("frame", yol_, "-bg", zemin);
    yazi_ = yol_ + ".yazi";
    y_.cagir("label", yazi_, "-text", "", "-bg", zemin, "-fg", SOLUK, "-font", tk::liste("Segoe UI", 9),
             "-wraplength", 380, "-justify", "left", "-anchor", "w");
    y_.cagir("pack", yazi_, "-side", "left", "-fill", "x", "-expand", 1);
    // Created but not packed: _indir_ayarla shows it once a newer version is known.
    indir_b_ = _dugme(y_, yol_ + ".indir", yaz_("İndir", "Download"), [this] { _indir(); }, true);
    std::optional<Bilgi> onceki;
    if (auto s = son_bilgi()) onceki = *s;
    // Shows the last known status at once, or the "checking" text if there is none, and the new
    // check replaces it when it ends.
    _goster(onceki, true);
    std::weak_ptr<bool> canli = canli_;
    _calistir(y_, yol_, yaz_, [this, canli](std::optional<Bilgi> b) {
        // The callback holds a bare `this`, so the weak flag decides first: once the row and its
        // canli_ are gone, lock fails and `this` is not touched.
        if (canli.lock()) _goster(b, false);
    });
}

SurumSatiri::~SurumSatiri() {
    *canli_ = false;
    // An exception must not leave a destructor, as that would end the program; the frame may also
    // have been destroyed with its parent already.
    try {
        if (y_.var_mi(yol_)) y_.cagir("destroy", yol_);
    } catch (const std::exception&) {
    }
}

void SurumSatiri::_goster(const std::optional<Bilgi>& b, bool bekliyor) {
    if (!var(y_, yol_)) return;
    // Without a status, `bekliyor` separates a check still under way from one that failed. A
    // failure also replaces an earlier status on screen and hides the button.
    if (!b) {
        const std::string son = bekliyor ? yaz_(" · son sürüm denetleniyor…", " · checking for updates…")
                                         : yaz_(" · son sürüm denetlenemedi (internet yok)",
                                                " · could not check for updates (offline)");
        y_.cagir(yazi_, "configure", "-text", tk::Ham{yaz_("Kurulu sürüm: ", "Installed version: ") + kurulu_surum() + son},
                 "-fg", SOLUK, "-font", tk::liste("Segoe UI", 9));
        _indir_ayarla(false);
        return;
    }
    // Kept for the download button, which opens the link of the status shown last.
    b_ = b;
    const std::string taban = yaz_("Kurulu sürüm: " + b->mevcut + " · Sitedeki son sürüm: " + b->son,
                                   "Installed version: " + b->mevcut + " · Latest version: " + b->son);
    if (b->yeni)
        y_.cagir(yazi_, "configure", "-text", tk::Ham{taban + yaz_(" — güncelleme var", " — update available")},
                 "-fg", TURUNCU, "-font", tk::liste("Segoe UI", 9, "bold"));
    else
        y_.cagir(yazi_, "configure", "-text", tk::Ham{taban + yaz_(" — güncel", " — up to date")}, "-fg", YESIL,
                 "-font", tk::liste("Segoe UI", 9));
    _indir_ayarla(b->yeni);
}

void SurumSatiri::_indir_ayarla(bool gorunur) {
    // Skips the Tk call when nothing changes, so repeated results do not pack the button again.
    if (gorunur == indir_gorunur_) return;
    indir_gorunur_ = gorunur;
    if (gorunur)
        y_.cagir("pack", indir_b_, "-side", "right", "-padx", "8 0");
    else
        y_.cagir("pack", "forget", indir_b_);
}

void SurumSatiri::_indir() {
    if (b_) ac(b_->indir);
}

}  // namespace velmorak::ui::guncelleme
