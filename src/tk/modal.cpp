// Modal windows: owner on the screen, grab once viewable, focus kept while
// the grab is held, grab and focus given back afterwards.
#include "tk/modal.h"

#include "tk/hata.h"
#include "tk/yorumlayici.h"

#include <tk.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace velmorak::tk {

struct Modal::Durum : std::enable_shared_from_this<Modal::Durum> {
    Yorumlayici* y = nullptr;
    std::string pen, odak, sahip;
    std::vector<std::string> adaylar;
    std::string onceki_grab, onceki_odak;
    bool etkin = true;
    bool duraklatildi = false;
    bool gorundu = false;  // mapped at least once
    bool yol_verdi = false;  // frameless, withdrawn while a newer one holds the input
    bool vazgecildi = false;  // given up for a close of the window it stands over
    unsigned long long sira = 0;  // the order it was made in
    Zamanlayici odak_z, odak_gec_z, harita_z, grab_z;
};

namespace {

using Durum = Modal::Durum;

// Per interpreter (main thread only): the modal windows in force, newest
// last, the windows held by modal_tut, and whether the rule's watch on
// every window and its pending check are in place.
struct Kayit {
    Yorumlayici* y = nullptr;
    std::vector<std::weak_ptr<Durum>> etkinler;
    std::map<std::string, std::unique_ptr<Modal>> tutulanlar;
    bool gozcu = false;
    bool bekleyen = false;
    bool donus_bekleyen = false;  // the keyboard's return to the holder asked
    unsigned long long sira = 0;  // of modal windows and closes asked
    struct Kapanis {
        std::string pen;
        std::function<void()> kapat;
        std::weak_ptr<const void> canli;
        bool canli_var = false;
        unsigned long long sira = 0;
    };
    std::vector<Kapanis> kapanislar;  // closes waiting for the waits over their window
    std::vector<std::string> sorulan;  // windows whose close asks its question now
    bool kapanis_bekleyen = false;
};

std::map<unsigned long long, Kayit>& kayitlar() {
    static std::map<unsigned long long, Kayit> k;
    return k;
}

std::vector<std::shared_ptr<Durum>> etkinler(unsigned long long kimlik) {
    std::vector<std::shared_ptr<Durum>> r;
    auto it = kayitlar().find(kimlik);
    if (it == kayitlar().end()) return r;
    std::erase_if(it->second.etkinler, [](const auto& w) { return w.expired(); });
    for (const auto& w : it->second.etkinler)
        if (auto d = w.lock(); d && d->etkin) r.push_back(d);
    return r;
}

bool icinde(const std::string& w, const std::string& pen) {
    return w == pen || (w.size() > pen.size() && w.compare(0, pen.size(), pen) == 0 && w[pen.size()] == '.');
}

bool var(Yorumlayici& y, const std::string& w) {
    try {
        return !w.empty() && y.var_mi(w);
    } catch (const std::exception&) {
        return false;
    }
}

bool gorunur(Yorumlayici& y, const std::string& w) {
    try {
        return var(y, w) && y.cagir("winfo", "viewable", w).mantik();
    } catch (const std::exception&) {
        return false;
    }
}

std::string simdiki_grab(Yorumlayici& y) {
    try {
        auto g = y.cagir("grab", "current").metinler();
        return g.empty() ? std::string() : g.front();
    } catch (const std::exception&) {
        return "";
    }
}

std::string simdiki_odak(Yorumlayici& y) {
    try {
        return y.cagir("focus").metin();
    } catch (const std::exception&) {
        return "";
    }
}

// A menu or a drop-down list (windows the window manager never frames):
// they hold a grab of their own while they are posted.
bool gecici_pencere(Yorumlayici& y, const std::string& w) {
    try {
        if (y.cagir("winfo", "class", w).metin() == "Menu") return true;
        return y.cagir("wm", "overrideredirect", y.cagir("winfo", "toplevel", w).metin()).mantik();
    } catch (const std::exception&) {
        return false;
    }
}

// The widget that takes the keyboard: the one named, else the one of the
// window that had it last (a field the window focused itself).
std::string hedef_odak(const Durum& d) {
    if (var(*d.y, d.odak)) return d.odak;
    try {
        const std::string son = d.y->cagir("focus", "-lastfor", d.pen).metin();
        if (icinde(son, d.pen) && var(*d.y, son)) return son;
    } catch (const std::exception&) {
    }
    return d.pen;
}

// The widget the keyboard goes back to when the modal window goes: the one
// that had it as the window was held, or, where the window had taken it
// already (Tk focuses a window the window manager focuses as it maps it)
// or the keyboard was in another program then, or that widget has gone,
// the one its owner had last. "" when none is on the screen.
std::string donus_odagi(const Durum& d) {
    Yorumlayici& y = *d.y;
    if (gorunur(y, d.onceki_odak) && !icinde(d.onceki_odak, d.pen)) return d.onceki_odak;
    std::vector<std::string> sahipler{d.sahip};
    sahipler.insert(sahipler.end(), d.adaylar.begin(), d.adaylar.end());
    for (const auto& a : sahipler) {
        try {
            if (!var(y, a) || icinde(a, d.pen)) continue;
            const std::string ust = y.cagir("winfo", "toplevel", a).metin();
            if (icinde(ust, d.pen) || !gorunur(y, ust)) continue;
            const std::string son = y.cagir("focus", "-lastfor", ust).metin();
            return gorunur(y, son) && !icinde(son, d.pen) ? son : ust;
        } catch (const std::exception&) {
        }
    }
    return "";
}

// Whether `w` is a modal window in force (a frameless one such as the
// keypad included).
bool modal_kayitli(Yorumlayici& y, const std::string& w) {
    for (const auto& d : etkinler(y.kimlik()))
        if (d->pen == w) return true;
    return false;
}

// Where the display's keyboard focus is: on a window of the program, on
// another program's window (a window manager hands it to the window the
// user clicked, another program's too; Tk then names no focus either way),
// or nowhere (the root window, or no window at all: a display without a
// window manager, after the focused window went).
enum class XOdagi { bizde, baskasinda, hicbirinde };

int x_hatasi_yut(ClientData, XErrorEvent*) {
    return 0;
}

XOdagi x_odagi(Yorumlayici& y) {
    Tk_Window ana = Tk_MainWindow(y.ham());
    if (!ana) return XOdagi::hicbirinde;
    Display* ekran = Tk_Display(ana);
    // A window of another program may go while it is looked at.
    Tk_ErrorHandler h = Tk_CreateErrorHandler(ekran, -1, -1, -1, x_hatasi_yut, nullptr);
    Window w = None;
    int geri = 0;
    XGetInputFocus(ekran, &w, &geri);
    XOdagi r = (w == None || w == PointerRoot) ? XOdagi::hicbirinde : XOdagi::baskasinda;
    for (int adim = 0; r == XOdagi::baskasinda && adim < 64; ++adim) {
        if (Tk_IdToWindow(ekran, w)) {
            r = XOdagi::bizde;
            break;
        }
        Window kok = None, ust = None, *cocuklar = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(ekran, w, &kok, &ust, &cocuklar, &n)) break;
        if (cocuklar) XFree(cocuklar);
        if (w == kok) {
            r = XOdagi::hicbirinde;
            break;
        }
        if (ust == kok || ust == None) break;  // a top-level window of another client
        w = ust;
    }
    Tk_DeleteErrorHandler(h);
    return r;
}

// Whether a window manager runs on the display (it names itself on the root
// window).
bool pencere_yoneticisi_var(Yorumlayici& y) {
    Tk_Window ana = Tk_MainWindow(y.ham());
    if (!ana) return false;
    Display* ekran = Tk_Display(ana);
    const Atom denetim = XInternAtom(ekran, "_NET_SUPPORTING_WM_CHECK", True);
    if (denetim == None) return false;
    Atom tur = None;
    int bicim = 0;
    unsigned long adet = 0, kalan = 0;
    unsigned char* veri = nullptr;
    const int r = XGetWindowProperty(ekran, RootWindow(ekran, Tk_ScreenNumber(ana)), denetim, 0, 1, False,
                                     AnyPropertyType, &tur, &bicim, &adet, &kalan, &veri);
    if (veri) XFree(veri);
    return r == Success && tur != None && adet > 0;
}

// Whether the focus that left the modal window may be taken back for it:
// from a window of the program, and from no window at all on a display
// without a window manager (a window unmapped with the focus). Never from
// another program, nor from the nothing a window manager passes through
// while the user goes to another program.
bool odak_geri_alinir(Yorumlayici& y) {
    switch (x_odagi(y)) {
    case XOdagi::bizde:
        return true;
    case XOdagi::hicbirinde:
        return !pencere_yoneticisi_var(y);
    case XOdagi::baskasinda:
        break;
    }
    return false;
}

bool odak_baska_programda(Yorumlayici& y) {
    return x_odagi(y) == XOdagi::baskasinda;
}

// Whether a modal window opened after `d` holds the input now: `d` then
// leaves grab and focus to it.
bool ustte_baskasi(const Durum& d) {
    const auto e = etkinler(d.y->kimlik());
    auto it = std::find_if(e.begin(), e.end(), [&](const auto& x) { return x.get() == &d; });
    if (it == e.end()) return false;
    for (++it; it != e.end(); ++it)
        if (!(*it)->duraklatildi && gorunur(*d.y, (*it)->pen)) return true;
    return false;
}

// Whether a mouse button is held on the display now.
bool dugme_basili(Yorumlayici& y) {
    Tk_Window ana = Tk_MainWindow(y.ham());
    if (!ana) return false;
    Display* ekran = Tk_Display(ana);
    Window kok = None, cocuk = None;
    int kx = 0, ky = 0, x = 0, yy = 0;
    unsigned int durum = 0;
    if (!XQueryPointer(ekran, RootWindow(ekran, Tk_ScreenNumber(ana)), &kok, &cocuk, &kx, &ky, &x, &yy, &durum))
        return false;
    return (durum & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

void al(Durum& d, bool zorla);

// A grab that cannot be taken now is asked again from the event loop.
void grab_yeniden(Durum& d, bool zorla) {
    if (d.grab_z.bekliyor()) return;
    std::weak_ptr<Durum> z = d.weak_from_this();
    try {
        d.grab_z = d.y->sonra(50, [z, zorla] {
            if (auto d = z.lock()) al(*d, zorla);
        });
    } catch (const std::exception&) {
    }
}

// The grab, and the keyboard with it, for a viewable modal window. The
// focus is taken when the grab changes hands, when `zorla` says so, or
// when another window of the program has it; one that went to another
// program is left there.
void al(Durum& d, bool zorla) {
    Yorumlayici& y = *d.y;
    if (!d.etkin || d.duraklatildi || !gorunur(y, d.pen) || ustte_baskasi(d)) return;
    const std::string g = simdiki_grab(y);
    // A menu or a list of its own is posted for a moment: it gives the
    // grab back itself.
    // (A frameless modal window such as the keypad is no such list: it
    // gives way to a newer modal window.)
    if (g != d.pen && !g.empty() && gorunur(y, g) &&
        (icinde(g, d.pen) || (gecici_pencere(y, g) && !modal_kayitli(y, g))))
        return;
    bool aldi = false;
    try {
        if (g != d.pen) {
            // With a mouse button held Tk makes the grab a global one for
            // the while, and waits out another program's hold on the pointer
            // (a window manager's while a title bar is pressed) in sleeps on
            // this thread: the grab is taken once the buttons are up.
            if (dugme_basili(y)) {
                grab_yeniden(d, zorla);
                return;
            }
            y.cagir("grab", "set", d.pen);
            aldi = true;
        }
    } catch (const std::exception&) {
        grab_yeniden(d, zorla);  // another application holds a global grab
        return;
    }
    try {
        const std::string odak = simdiki_odak(y);
        // While the user is in another program the field is only named as
        // the program's focus: it is his when he comes back.
        if (!icinde(odak, d.pen) && (zorla || aldi || !odak.empty())) klavyeyi_al(y, hedef_odak(d));
    } catch (const std::exception&) {
    }
}

std::vector<std::string> yigin_sirasi(Yorumlayici& y);

// Whether a window of the program other than `pen` (and those inside it)
// is on the screen: a modal window minimised alone would leave it dead.
bool baska_pencere_ekranda(Yorumlayici& y, const std::string& pen) {
    for (const auto& w : yigin_sirasi(y))
        if (!icinde(w, pen)) return true;
    return false;
}

// Moves the modal window over the first owner still on the screen and
// shows it again when it is out of sight while another window of the
// program is on the screen: gone with an owner that left the screen (Tk and
// the window manager take transients along), or minimised on its own. With
// every window of the program minimised it stays so, and comes back with
// the window the user restores.
void yerlestir(Durum& d) {
    Yorumlayici& y = *d.y;
    if (!d.etkin || !var(y, d.pen)) return;
    std::vector<std::string> adaylar;
    for (const auto& a : d.adaylar)
        if (!icinde(a, d.pen)) adaylar.push_back(a);
    const std::string yeni = ekrandaki_sahip(y, adaylar);
    try {
        // With no owner on the screen (the program still starting, a test
        // without windows) the window stays where it was put.
        const std::string simdiki = y.cagir("wm", "transient", d.pen).metin();
        const bool sahip_gitti = !simdiki.empty() && ekrandaki_sahip(y, {simdiki}).empty();
        if (!yeni.empty() && yeni != simdiki) y.cagir("wm", "transient", d.pen, yeni);
        d.sahip = yeni.empty() ? simdiki : yeni;
        const std::string durum = y.cagir("wm", "state", d.pen).metin();
        const bool gizli = durum == "withdrawn" || durum == "iconic";
        // (Minimised while standing over an owner that is not on the screen,
        // it waits for one: shown over an iconified owner, the window
        // manager would take it along again.)
        const bool ustunde_durur = !yeni.empty() || simdiki.empty();
        if (d.gorundu && gizli && !d.yol_verdi && (sahip_gitti || (durum == "iconic" && ustunde_durur)) &&
            baska_pencere_ekranda(y, d.pen))
            y.cagir("wm", "deiconify", d.pen);
    } catch (const std::exception&) {
    }
}

// The program's framed windows from the bottom of the stacking up (menus,
// drop-down lists and tooltips left out).
std::vector<std::string> yigin_sirasi(Yorumlayici& y) {
    std::vector<std::string> r;
    try {
        for (const auto& w : y.cagir("wm", "stackorder", ".").metinler())
            if (!y.cagir("wm", "overrideredirect", w).mantik()) r.push_back(w);
    } catch (const std::exception&) {
    }
    return r;
}

// The modal windows on the screen stand in their order above every other
// window of the program, the one holding the grab on top; a window opened
// inside one of them (its own list or help) stays over it. Raises only
// when the order is not so already.
void diz(Yorumlayici& y, const std::vector<std::shared_ptr<Durum>>& e, const Durum* tutan) {
    std::vector<std::string> istenen;
    for (const auto& d : e)
        if (d.get() != tutan && gorunur(y, d->pen)) {
            istenen.push_back(d->pen);
            // A modal window below kept above all others (the recovery
            // prompt's first moments) would stand over the one holding the
            // input: it stacks as the others do.
            try {
                if (tutan && y.cagir("wm", "attributes", d->pen, "-topmost").mantik())
                    y.cagir("wm", "attributes", d->pen, "-topmost", 0);
            } catch (const std::exception&) {
            }
        }
    if (tutan) istenen.push_back(tutan->pen);
    if (istenen.empty()) return;
    const auto sira = yigin_sirasi(y);
    auto modal_mi = [&](const std::string& w) { return std::find(istenen.begin(), istenen.end(), w) != istenen.end(); };
    auto ic_pencere = [&](const std::string& w) {
        return !modal_mi(w) &&
               std::any_of(istenen.begin(), istenen.end(), [&](const std::string& p) { return icinde(w, p); });
    };
    std::vector<std::string> dis;
    for (const auto& w : sira)
        if (!ic_pencere(w)) dis.push_back(w);
    std::vector<std::string> gorunen;
    for (const auto& w : istenen)
        if (std::find(dis.begin(), dis.end(), w) != dis.end()) gorunen.push_back(w);
    if (gorunen.empty()) return;  // not mapped by the window manager yet
    const auto ust = static_cast<std::ptrdiff_t>(gorunen.size());
    if (dis.size() >= gorunen.size() && std::equal(gorunen.begin(), gorunen.end(), dis.end() - ust)) return;
    for (const auto& p : gorunen) {
        try {
            y.cagir("raise", p);
            for (const auto& w : sira)
                if (w != p && icinde(w, p) && !modal_mi(w)) y.cagir("raise", w);
        } catch (const std::exception&) {
        }
    }
}

// The rule, once the events of the moment are handled: every modal window
// over an owner on the screen, the one holding the grab viewable, holding
// it and the keyboard, and on top of the program's windows.
void koru(Yorumlayici& y) {
    const auto e = etkinler(y.kimlik());
    if (e.empty()) return;
    for (const auto& d : e) yerlestir(*d);
    // A frameless modal window (the keypad) floats over every framed one,
    // the window manager stacks nothing over it: it steps aside while a
    // newer modal window holds the input, and comes back once none does.
    for (const auto& d : e) {
        if (!d->yol_verdi || ustte_baskasi(*d)) continue;
        d->yol_verdi = false;
        try {
            if (var(y, d->pen)) y.cagir("wm", "deiconify", d->pen);
        } catch (const std::exception&) {
        }
    }
    Durum* tutan = nullptr;
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (!(*it)->duraklatildi && gorunur(y, (*it)->pen)) {
            tutan = it->get();
            break;
        }
    if (tutan) {
        for (const auto& d : e) {
            if (d.get() == tutan) break;
            if (d->duraklatildi || !gorunur(y, d->pen) || !gecici_pencere(y, d->pen)) continue;
            d->yol_verdi = true;
            try {
                y.cagir("wm", "withdraw", d->pen);
            } catch (const std::exception&) {
            }
        }
        al(*tutan, false);
    }
    diz(y, e, tutan);
}

void koru_zamanla(Yorumlayici& y) {
    auto it = kayitlar().find(y.kimlik());
    if (it == kayitlar().end() || it->second.bekleyen) return;
    if (!var(y, ".")) return;  // the program's windows are going: nothing to keep
    it->second.bekleyen = true;
    Yorumlayici* yp = &y;
    const unsigned long long kimlik = y.kimlik();
    try {
        y.bosta([yp, kimlik] {
            auto it = kayitlar().find(kimlik);
            if (it == kayitlar().end()) return;
            it->second.bekleyen = false;
            koru(*yp);
        }).birak();
    } catch (const std::exception&) {
        it->second.bekleyen = false;
    }
}

// The keyboard given back to the window holding the grab when the user
// comes back to the program: a click on a window of it behind the modal
// one, or the window manager's own road (a task bar, a key that goes
// through the windows). The display's focus then lands on a window outside
// the grab, which Tk leaves unnamed and deaf (it drops focus events outside
// a grab): the holder takes the focus, since the user is in the program
// again. While he is in another program nothing is taken from it.
void donuste_odak(unsigned long long kimlik) {
    auto it = kayitlar().find(kimlik);
    if (it == kayitlar().end() || !it->second.y) return;
    it->second.donus_bekleyen = false;
    Yorumlayici& y = *it->second.y;
    const auto e = etkinler(kimlik);
    for (auto d = e.rbegin(); d != e.rend(); ++d) {
        if ((*d)->duraklatildi || !gorunur(y, (*d)->pen)) continue;
        const Durum& tutan = **d;
        if (simdiki_grab(y) != tutan.pen || icinde(simdiki_odak(y), tutan.pen)) return;
        if (x_odagi(y) != XOdagi::bizde) return;
        try {
            y.cagir("focus", "-force", hedef_odak(tutan));
        } catch (const std::exception&) {
        }
        return;
    }
}

// Every focus the display gives a window of a program with a modal window
// in force, seen before Tk filters it; the check runs once the events of
// the moment are handled.
int odak_geldi(ClientData, XEvent* o) {
    if (o->type != FocusIn || o->xfocus.send_event || o->xfocus.detail == NotifyInferior ||
        o->xfocus.detail == NotifyPointerRoot)
        return 0;
    for (auto& [kimlik, k] : kayitlar()) {
        if (!k.y || k.donus_bekleyen || k.etkinler.empty()) continue;
        Tk_Window ana = Tk_MainWindow(k.y->ham());
        if (!ana || Tk_Display(ana) != o->xany.display) continue;
        Tk_Window w = Tk_IdToWindow(o->xany.display, o->xany.window);
        if (!w || Tk_Interp(w) != k.y->ham() || etkinler(kimlik).empty()) continue;
        k.donus_bekleyen = true;
        const unsigned long long id = kimlik;
        try {
            k.y->bosta([id] { donuste_odak(id); }).birak();
        } catch (const std::exception&) {
            k.donus_bekleyen = false;
        }
    }
    return 0;
}

bool& odak_gozcusu_kurulu() {
    static bool kurulu = false;
    return kurulu;
}

// Every window's map, unmap, destruction and change of visibility (another
// window stacked over it) brings the rule's check, while a modal window is
// in force.
void gozcu_kur(Yorumlayici& y) {
    Kayit& k = kayitlar()[y.kimlik()];
    if (k.gozcu) return;
    k.gozcu = true;
    k.y = &y;
    if (!odak_gozcusu_kurulu()) {
        Tk_CreateGenericHandler(odak_geldi, nullptr);
        odak_gozcusu_kurulu() = true;
    }
    Yorumlayici* yp = &y;
    const unsigned long long kimlik = y.kimlik();
    for (const char* dizi : {"<Map>", "<Unmap>", "<Destroy>", "<Visibility>"}) {
        try {
            y.bagla("all", dizi, [yp, kimlik](Olay&) {
                if (!etkinler(kimlik).empty()) koru_zamanla(*yp);
            }, true);
        } catch (const std::exception&) {
        }
    }
}

// The focus that leaves a modal window holding the grab for another window
// of the program (a click on the window behind it, which a window manager
// answers with the focus; Tk then knows no focus at all) comes back to it:
// keys sent there would go nowhere while the grab holds. A focus that went
// to another program stays there.
void odagi_geri_al(const std::shared_ptr<Durum>& d) {
    std::weak_ptr<Durum> z = d;
    auto bak = [z] {
        auto d = z.lock();
        if (!d || !d->etkin || d->duraklatildi) return;
        Yorumlayici& y = *d->y;
        if (simdiki_grab(y) != d->pen || icinde(simdiki_odak(y), d->pen) || !gorunur(y, d->pen)) return;
        // The user went to another program: the keys are his to give there.
        if (!odak_geri_alinir(y)) return;
        try {
            y.cagir("focus", "-force", hedef_odak(*d));
        } catch (const std::exception&) {
        }
    };
    // Once the events of the moment are handled, and again a little later:
    // the focus events of a window manager's answer may come after.
    d->odak_z = d->y->bosta(bak);
    d->odak_gec_z = d->y->sonra(100, bak);
    koru_zamanla(*d->y);
}

void kapanis_zamanla(Yorumlayici& y, int ms);

void birak_(Durum& d) {
    if (!d.etkin) return;
    d.etkin = false;
    d.odak_z.iptal();
    d.odak_gec_z.iptal();
    d.harita_z.iptal();
    d.grab_z.iptal();
    Yorumlayici& y = *d.y;
    // (While its <Destroy> bindings run, the window is still on the
    // display, with the display's focus when it had it.)
    const bool klavye_bizde = odak_geri_alinir(y);
    const std::string donus = donus_odagi(d);
    // (A window being destroyed still holds its grab while its <Destroy>
    // bindings run, and Tk no longer counts it as existing.)
    try {
        if (simdiki_grab(y) == d.pen) y.cagir("grab", "release", d.pen);
    } catch (const std::exception&) {
    }
    // A modal window opened over another gives the grab back to it; the
    // newest modal still in force takes it otherwise.
    std::string geri = d.onceki_grab;
    if (!gorunur(y, geri) || icinde(geri, d.pen)) {
        geri.clear();
        const auto e = etkinler(y.kimlik());
        if (!e.empty() && gorunur(y, e.back()->pen)) geri = e.back()->pen;
    }
    try {
        const std::string simdi = simdiki_grab(y);
        if (!geri.empty() && (simdi.empty() || simdi == d.pen)) y.cagir("grab", "set", geri);
    } catch (const std::exception&) {
    }
    // The keyboard goes back before the window goes: a window manager
    // hands the focus of a window that goes to one of its own choosing (the
    // other program the user was in before he came back, most of all), and
    // with the focus moved already it has none to hand. The program takes
    // it back once, here: wherever the keyboard goes afterwards (another
    // program, another window of the program) is the user's doing, and it
    // stays there. While the keyboard is in another program the widget is
    // only named, for the user's return.
    try {
        const std::string odak = simdiki_odak(y);
        if ((odak.empty() || icinde(odak, d.pen) || !gorunur(y, odak)) && !donus.empty()) {
            if (klavye_bizde)
                y.cagir("focus", "-force", donus);
            else
                y.cagir("focus", donus);
        }
    } catch (const std::exception&) {
    }
    // The modal window below takes the top of the stacking back.
    koru_zamanla(y);
    // A close that waited for this window goes on.
    kapanis_zamanla(y, 0);
}

// The modal windows in force that stand over `pen`, oldest first: opened
// from a widget inside it (their first owner), inside it themselves, or
// opened from one of those; every one for the program's root ".". Each is
// a wait of code that reads `pen`'s owner.
std::vector<std::shared_ptr<Durum>> ustundekiler(Yorumlayici& y, const std::string& pen) {
    std::vector<std::shared_ptr<Durum>> r;
    std::vector<std::string> kume{pen};
    auto ait = [&](const std::string& w) {
        if (pen == ".") return true;
        return std::any_of(kume.begin(), kume.end(), [&](const std::string& k) { return icinde(w, k); });
    };
    for (const auto& d : etkinler(y.kimlik())) {
        if (d->pen == pen) continue;  // its own wait is what its close ends
        const std::string koken = d->adaylar.empty() ? std::string() : d->adaylar.front();
        if (ait(d->pen) || (!koken.empty() && ait(koken))) {
            r.push_back(d);
            kume.push_back(d->pen);
        }
    }
    return r;
}

// A modal window given up as its own close does (its "İptal"): the close
// box's command, or the window's destruction where it sets none.
void vazgec(Durum& d) {
    d.vazgecildi = true;
    Yorumlayici& y = *d.y;
    try {
        if (!var(y, d.pen)) return;
        const std::string komut = y.cagir("wm", "protocol", d.pen, "WM_DELETE_WINDOW").metin();
        if (komut.empty())
            y.cagir("destroy", d.pen);
        else
            y.cagir("uplevel", "#0", komut);
    } catch (const std::exception&) {
    }
}

// The closes asked: each whose window no wait stands over any more runs;
// for the others the innermost wait standing since before the ask is
// given up, once. (The closes run from a timer, never at idle: code that
// has just come back from its wait may still run `update idletasks`.)
void kapanislari_denetle(unsigned long long kimlik) {
    auto it = kayitlar().find(kimlik);
    if (it == kayitlar().end() || !it->second.y) return;
    it->second.kapanis_bekleyen = false;
    Yorumlayici& y = *it->second.y;
    std::vector<Kayit::Kapanis> istekler = std::move(it->second.kapanislar);
    it->second.kapanislar.clear();
    std::vector<Kayit::Kapanis> kalan;
    std::vector<std::function<void()>> calisacak;
    for (auto& k : istekler) {
        if ((k.canli_var && k.canli.expired()) || !var(y, k.pen)) continue;
        const auto u = ustundekiler(y, k.pen);
        if (u.empty()) {
            calisacak.push_back(std::move(k.kapat));
            continue;
        }
        // A window its give-up opened (a question) is the user's to answer.
        const auto& en_ic = u.back();
        if (en_ic->sira < k.sira && !en_ic->vazgecildi) vazgec(*en_ic);
        kalan.push_back(std::move(k));
    }
    it = kayitlar().find(kimlik);
    if (it == kayitlar().end()) return;
    for (auto& k : kalan) it->second.kapanislar.push_back(std::move(k));
    if (!it->second.kapanislar.empty()) kapanis_zamanla(y, 100);
    for (auto& f : calisacak) {
        try {
            if (f) f();
        } catch (const std::exception&) {
        }
    }
}

void kapanis_zamanla(Yorumlayici& y, int ms) {
    auto it = kayitlar().find(y.kimlik());
    if (it == kayitlar().end() || it->second.kapanis_bekleyen || it->second.kapanislar.empty()) return;
    it->second.kapanis_bekleyen = true;
    const unsigned long long kimlik = y.kimlik();
    try {
        y.sonra(ms, [kimlik] { kapanislari_denetle(kimlik); }).birak();
    } catch (const std::exception&) {
        it->second.kapanis_bekleyen = false;
    }
}

// The windows a modal window held by modal_tut stands over when the caller
// names none.
std::vector<std::string> varsayilan_sahipler(Yorumlayici& y, const std::string& pen) {
    std::vector<std::string> r;
    try {
        const std::string t = y.cagir("wm", "transient", pen).metin();
        if (!t.empty()) r.push_back(t);
        const std::string ust = y.cagir("winfo", "parent", pen).metin();
        if (!ust.empty()) r.push_back(y.cagir("winfo", "toplevel", ust).metin());
    } catch (const std::exception&) {
    }
    r.push_back(".");
    return r;
}

}  // namespace

std::string ekrandaki_sahip(Yorumlayici& y, const std::vector<std::string>& adaylar) {
    for (const auto& a : adaylar) {
        try {
            if (!var(y, a)) continue;
            const std::string ust = y.cagir("winfo", "toplevel", a).metin();
            if (!gorunur(y, ust)) continue;
            const std::string durum = y.cagir("wm", "state", ust).metin();
            if (durum == "iconic" || durum == "withdrawn" || durum == "icon") continue;
            return ust;
        } catch (const std::exception&) {
        }
    }
    return "";
}

Modal::Modal(Yorumlayici& y, std::string pen, std::vector<std::string> sahipler, std::string odak)
    : d_(std::make_shared<Durum>()) {
    d_->y = &y;
    d_->pen = std::move(pen);
    d_->odak = std::move(odak);
    d_->adaylar = std::move(sahipler);
    d_->onceki_grab = simdiki_grab(y);
    d_->onceki_odak = simdiki_odak(y);
    if (!var(y, d_->pen)) {
        d_->etkin = false;  // no window: nothing to hold
        return;
    }
    Kayit& kayit = kayitlar()[y.kimlik()];
    d_->sira = ++kayit.sira;
    kayit.etkinler.push_back(d_);
    gozcu_kur(y);
    std::weak_ptr<Durum> z = d_;
    const std::string p = d_->pen;
    try {
        // Under a window manager the window is not viewable yet when it is
        // built, and a grab fails then: it is taken when the window is mapped.
        y.bagla(p, "<Map>", [z, p](Olay& o) {
            if (auto d = z.lock(); d && o.widget == p) {
                d->gorundu = true;
                al(*d, true);
                // A window manager may hand the focus to the window behind
                // once this one is up (the focus of a window mapped just
                // before): the keyboard comes back a little later, unless
                // the user went to another program meanwhile.
                d->harita_z = d->y->sonra(150, [z] {
                    if (auto d = z.lock()) al(*d, odak_geri_alinir(*d->y));
                });
                koru_zamanla(*d->y);
            }
        }, true);
        y.bagla(p, "<FocusOut>", [z](Olay&) {
            if (auto d = z.lock()) odagi_geri_al(d);
        }, true);
        y.bagla(p, "<Destroy>", [z, p](Olay& o) {
            if (auto d = z.lock(); d && o.widget == p) birak_(*d);
        }, true);
    } catch (const std::exception&) {
    }
    d_->gorundu = gorunur(y, d_->pen);
    yerlestir(*d_);
    al(*d_, true);
    koru_zamanla(y);
}

Modal::~Modal() {
    birak();
}

void Modal::sahipler(std::vector<std::string> adaylar) {
    d_->adaylar = std::move(adaylar);
    yerlestir(*d_);
    koru_zamanla(*d_->y);
}

bool Modal::etkin() const {
    return d_->etkin;
}

std::string Modal::sahip() const {
    return d_->sahip;
}

void Modal::duraklat() {
    d_->duraklatildi = true;
    try {
        if (var(*d_->y, d_->pen) && simdiki_grab(*d_->y) == d_->pen) d_->y->cagir("grab", "release", d_->pen);
    } catch (const std::exception&) {
    }
    koru_zamanla(*d_->y);
}

void Modal::devam() {
    d_->duraklatildi = false;
    yerlestir(*d_);
    al(*d_, true);
    koru_zamanla(*d_->y);
}

void Modal::birak() {
    try {
        birak_(*d_);
    } catch (...) {
    }
}

void modal_tut(Yorumlayici& y, const std::string& pen, std::vector<std::string> sahipler, std::string odak) {
    if (!var(y, pen)) return;
    if (sahipler.empty()) sahipler = varsayilan_sahipler(y, pen);
    Kayit& k = kayitlar()[y.kimlik()];
    if (auto t = k.tutulanlar.find(pen); t != k.tutulanlar.end()) {
        if (t->second->etkin()) {
            t->second->devam();  // held already: it takes the grab back
            return;
        }
        k.tutulanlar.erase(t);
    }
    auto m = std::make_unique<Modal>(y, pen, std::move(sahipler), std::move(odak));
    Modal* mp = m.get();
    k.tutulanlar[pen] = std::move(m);
    const unsigned long long kimlik = y.kimlik();
    try {
        y.bagla(pen, "<Destroy>", [kimlik, pen, mp](Olay& o) {
            if (o.widget != pen) return;
            auto it = kayitlar().find(kimlik);
            if (it == kayitlar().end()) return;
            auto t = it->second.tutulanlar.find(pen);
            if (t != it->second.tutulanlar.end() && t->second.get() == mp) it->second.tutulanlar.erase(t);
        }, true);
    } catch (const std::exception&) {
    }
}

void modal_birak(Yorumlayici& y, const std::string& pen) {
    auto it = kayitlar().find(y.kimlik());
    if (it == kayitlar().end()) return;
    auto t = it->second.tutulanlar.find(pen);
    if (t == it->second.tutulanlar.end()) return;
    auto m = std::move(t->second);
    it->second.tutulanlar.erase(t);
    m.reset();
}

void kapanis_iste(Yorumlayici& y, const std::string& pen, std::function<void()> kapat,
                  std::weak_ptr<const void> canli, std::function<bool()> sor) {
    if (!kapat) return;
    const unsigned long long kimlik = y.kimlik();
    Kayit& k = kayitlar()[kimlik];
    if (!k.y) k.y = &y;
    const auto ayni = [&](const auto& i) { return i.pen == pen; };
    if (std::any_of(k.kapanislar.begin(), k.kapanislar.end(), ayni)) return;
    // A close's question standing (this window's or another's, the
    // program's close asking every window) answers this close too: a
    // second question would open over the first.
    if (!k.sorulan.empty()) return;
    if (!var(y, pen)) return;
    auto u = ustundekiler(y, pen);
    if (u.empty()) {
        kapat();
        return;
    }
    const bool canli_var = !canli.expired();
    if (sor) {
        // The question stands over the waits; they go on only once it is
        // answered (the code that waits sits below it).
        kayitlar()[kimlik].sorulan.push_back(pen);
        bool git = false;
        try {
            git = sor();
        } catch (...) {
            std::erase(kayitlar()[kimlik].sorulan, pen);
            throw;
        }
        std::erase(kayitlar()[kimlik].sorulan, pen);
        if (!git || (canli_var && canli.expired()) || !var(y, pen)) return;
        u = ustundekiler(y, pen);
        if (u.empty()) {
            kapat();
            return;
        }
    }
    Kayit& kk = kayitlar()[kimlik];
    kk.kapanislar.push_back({pen, std::move(kapat), std::move(canli), canli_var, ++kk.sira});
    // The innermost wait is given up now: its frame returns first.
    vazgec(*u.back());
    kapanis_zamanla(y, 100);
}

bool kapanis_bekliyor(Yorumlayici& y, const std::string& pen) {
    auto it = kayitlar().find(y.kimlik());
    if (it == kayitlar().end()) return false;
    return std::any_of(it->second.kapanislar.begin(), it->second.kapanislar.end(), [&](const Kayit::Kapanis& k) {
        return !(k.canli_var && k.canli.expired()) && (k.pen == "." || icinde(pen, k.pen)) && var(y, k.pen);
    });
}

void kapanis_protokolu(Yorumlayici& y, const std::string& pen, std::function<void()> kapat) {
    Yorumlayici* yp = &y;
    y.cagir("wm", "protocol", pen, "WM_DELETE_WINDOW",
            y.geri_cagri(pen, [yp, pen, kapat = std::move(kapat)] { kapanis_iste(*yp, pen, kapat); }));
}

void modal_yenile(Yorumlayici& y) {
    koru(y);
}

std::string modal_tutan(Yorumlayici& y) {
    const auto e = etkinler(y.kimlik());
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (!(*it)->duraklatildi && gorunur(y, (*it)->pen)) return (*it)->pen;
    return "";
}

namespace {

// The frame Tk gives the window manager for the top-level window `pen`
// (the parent of the window's own X window, once Tk has made it); None
// before.
Window yonetilen_pencere(Yorumlayici& y, const std::string& pen) {
    Tk_Window ana = Tk_MainWindow(y.ham());
    if (!ana || !var(y, pen)) return None;
    Tk_Window w = Tk_NameToWindow(y.ham(), pen.c_str(), ana);
    if (!w) {
        Tcl_ResetResult(y.ham());
        return None;
    }
    if (Tk_WindowId(w) == None) return None;
    Window kok = None, ust = None, *cocuklar = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(Tk_Display(w), Tk_WindowId(w), &kok, &ust, &cocuklar, &n)) return None;
    if (cocuklar) XFree(cocuklar);
    return ust == kok ? None : ust;
}

// The window's user time as the window manager reads it when the window is
// mapped: 0 asks it not to hand the window the keyboard; none lets it
// judge as it does for every new window.
void kullanici_zamani(Yorumlayici& y, const std::string& pen, bool klavyesiz) {
    const Window c = yonetilen_pencere(y, pen);
    if (c == None) return;
    Tk_Window ana = Tk_MainWindow(y.ham());
    Display* ekran = Tk_Display(ana);
    const Atom zaman = Tk_InternAtom(ana, "_NET_WM_USER_TIME");
    if (klavyesiz) {
        const unsigned long sifir = 0;
        XChangeProperty(ekran, c, zaman, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&sifir), 1);
    } else {
        XDeleteProperty(ekran, c, zaman);
    }
}

// The frame of a withdrawn window made when Tk has not made it yet: Tk
// makes it at the window's first map, and maps nothing while the window is
// withdrawn.
void cerceve_hazirla(Yorumlayici& y, const std::string& pen) {
    if (yonetilen_pencere(y, pen) != None) return;
    if (Tk_Window w = Tk_NameToWindow(y.ham(), pen.c_str(), Tk_MainWindow(y.ham()))) {
        Tk_MapWindow(w);
    } else {
        Tcl_ResetResult(y.ham());
    }
}

// A withdrawn window about to be shown: its frame made, and its user time
// set by where the keyboard is now.
void gosterilecek(Yorumlayici& y, const std::string& pen) {
    cerceve_hazirla(y, pen);
    kullanici_zamani(y, pen, odak_baska_programda(y));
}

}  // namespace

void kendiliginden_acilir(Yorumlayici& y, const std::string& pen) {
    try {
        if (!var(y, pen) || y.cagir("winfo", "ismapped", pen).mantik() ||
            y.cagir("wm", "state", pen).metin() != "normal")
            return;
        // (Tk keeps a transient hidden while its owner is off the screen.)
        const std::string sahip = y.cagir("wm", "transient", pen).metin();
        if (!sahip.empty() && !gorunur(y, sahip)) return;
        y.cagir("wm", "withdraw", pen);
    } catch (const std::exception&) {
        return;
    }
    Yorumlayici* yp = &y;
    try {
        y.bosta([yp, pen] {
            Yorumlayici& y = *yp;
            try {
                if (!var(y, pen)) return;
                // Its layout first, as Tk lays a new window out before it
                // maps it.
                y.guncelle_bosta();
                if (!var(y, pen) || y.cagir("wm", "state", pen).metin() != "withdrawn") return;
                // (This may run inside Tk's own first map of the window,
                // before Tk has made its frame.)
                gosterilecek(y, pen);
                y.cagir("wm", "deiconify", pen);
            } catch (const std::exception&) {
            }
        }).birak();
    } catch (const std::exception&) {
        try {
            y.cagir("wm", "deiconify", pen);
        } catch (const std::exception&) {
        }
    }
}

void klavyeyi_al(Yorumlayici& y, const std::string& w) {
    try {
        if (!var(y, w)) return;
        if (odak_baska_programda(y))
            y.cagir("focus", w);
        else
            y.cagir("focus", "-force", w);
    } catch (const std::exception&) {
    }
}

namespace detail {

std::vector<Komut> modal_kur(Yorumlayici& y) {
    Yorumlayici* yp = &y;
    // Tk's dialogs (message boxes, file, folder and colour choosers, the
    // error dialog) take and give back their grab through these two.
    auto tut = y.komut("::velmorak::modal_tut", [yp](const Argumanlar& a) {
        if (a.empty()) return;
        modal_tut(*yp, a[0], {}, a.size() > 1 ? a[1] : std::string());
    });
    auto birak = y.komut("::velmorak::modal_birak", [yp](const Argumanlar& a) {
        if (!a.empty()) modal_birak(*yp, a[0]);
    });
    // Tk's dialogs are laid out withdrawn and shown by PlaceWindow: a box
    // that comes by itself while the user is in another program leaves the
    // keyboard there, as the program's own windows do.
    auto yerlestir_once = y.komut("::velmorak::kutu_gosterilecek", [yp](const Argumanlar& a) {
        if (a.empty() || !var(*yp, a[0])) return;
        try {
            if (yp->cagir("wm", "state", a[0]).metin() != "withdrawn") return;
            gosterilecek(*yp, a[0]);
        } catch (const std::exception&) {
        }
    });
    y.betik(R"(
if {[info procs ::tk::PlaceWindow] ne "" && [info procs ::velmorak::_tk_PlaceWindow] eq ""} {
    rename ::tk::PlaceWindow ::velmorak::_tk_PlaceWindow
    proc ::tk::PlaceWindow {w args} {
        wm withdraw $w
        update idletasks
        ::velmorak::kutu_gosterilecek $w
        ::velmorak::_tk_PlaceWindow $w {*}$args
    }
}
proc ::tk::SetFocusGrab {grab {focus {}}} {
    ::velmorak::modal_tut $grab $focus
}
proc ::tk::RestoreFocusGrab {grab focus {destroy destroy}} {
    ::velmorak::modal_birak $grab
    if {$destroy eq "withdraw"} {
        wm withdraw $grab
    } else {
        destroy $grab
    }
}
)");
    std::vector<Komut> r;
    r.push_back(std::move(tut));
    r.push_back(std::move(birak));
    r.push_back(std::move(yerlestir_once));
    return r;
}

void modal_yorumlayici_gitti(unsigned long long kimlik) {
    auto it = kayitlar().find(kimlik);
    if (it == kayitlar().end()) return;
    // Nothing of the interpreter is touched any more.
    for (const auto& w : it->second.etkinler)
        if (auto d = w.lock()) d->etkin = false;
    Kayit eski = std::move(it->second);
    kayitlar().erase(it);
    if (kayitlar().empty() && odak_gozcusu_kurulu()) {
        Tk_DeleteGenericHandler(odak_geldi, nullptr);
        odak_gozcusu_kurulu() = false;
    }
}

}  // namespace detail

}  // namespace velmorak::tk
