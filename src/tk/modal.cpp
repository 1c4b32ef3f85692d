// Modal windows: owner on the screen, grab once viewable, focus kept while
// the grab is held, grab and focus given back afterwards.
#include "tk/modal.h"

#include "tk/hata.h"
#include "tk/yorumlayici.h"

#include <algorithm>
#include <map>
#include <set>

namespace velmorak::tk {

struct Modal::Durum {
    Yorumlayici* y = nullptr;
    std::string pen, odak, sahip;
    std::vector<std::string> adaylar;
    std::string onceki_grab, onceki_odak;
    bool etkin = true;
    bool duraklatildi = false;
    bool gorundu = false;  // mapped at least once
    Zamanlayici yerlestir_z, odak_z, odak_gec_z, harita_z;
};

namespace {

using Durum = Modal::Durum;

// Per interpreter (main thread only): the modal windows in force, newest
// last, and the owners whose map, unmap and destruction are watched.
struct Kayit {
    std::vector<std::weak_ptr<Durum>> etkinler;
    std::set<std::string> izlenen;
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

// The grab, and the keyboard with it, for a viewable modal window.
void al(Durum& d) {
    Yorumlayici& y = *d.y;
    if (!d.etkin || d.duraklatildi || !gorunur(y, d.pen) || ustte_baskasi(d)) return;
    try {
        if (simdiki_grab(y) != d.pen) y.cagir("grab", "set", d.pen);
    } catch (const std::exception&) {
        return;  // another application holds a global grab; tried again at the next map
    }
    try {
        if (!icinde(simdiki_odak(y), d.pen)) y.cagir("focus", "-force", hedef_odak(d));
    } catch (const std::exception&) {
    }
}

void izle(Durum& d, const std::string& sahip);

// Moves the modal window over the first owner still on the screen and
// shows it again when it went with an owner that is gone from the screen.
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
        for (const auto& a : adaylar) izle(d, a);  // an owner that comes back is stood over again
        // Shown once and gone with its owner (Tk and the window manager
        // take transients along): back on the screen over the new owner.
        const std::string durum = y.cagir("wm", "state", d.pen).metin();
        if (d.gorundu && sahip_gitti && (durum == "withdrawn" || durum == "iconic"))
            y.cagir("wm", "deiconify", d.pen);
        if (gorunur(y, d.pen) && !ustte_baskasi(d)) y.cagir("raise", d.pen);
    } catch (const std::exception&) {
    }
    al(d);
}

// Every modal of the interpreter looks again for its owner once the events
// of the moment are handled (an owner iconified takes its transients with
// it; they come back over the next owner).
void hepsini_yerlestir(Yorumlayici& y) {
    for (const auto& d : etkinler(y.kimlik())) {
        std::weak_ptr<Durum> z = d;
        d->yerlestir_z = y.bosta([z] {
            if (auto d = z.lock()) yerlestir(*d);
        });
    }
}

void izle(Durum& d, const std::string& sahip) {
    Yorumlayici& y = *d.y;
    std::string ust;
    try {
        ust = y.cagir("winfo", "toplevel", sahip).metin();
    } catch (const std::exception&) {
        return;
    }
    Kayit& k = kayitlar()[y.kimlik()];
    if (!k.izlenen.insert(ust).second) return;
    Yorumlayici* yp = &y;
    auto olay = [yp, ust](bool gitti) {
        return [yp, ust, gitti](Olay& o) {
            if (o.widget != ust) return;
            if (gitti) kayitlar()[yp->kimlik()].izlenen.erase(ust);
            hepsini_yerlestir(*yp);
        };
    };
    try {
        y.bagla(ust, "<Unmap>", olay(false), true);
        y.bagla(ust, "<Map>", olay(false), true);
        y.bagla(ust, "<Destroy>", olay(true), true);
    } catch (const std::exception&) {
        k.izlenen.erase(ust);
    }
}

// The focus that leaves a modal window holding the grab (a click on the
// window behind it, which a window manager answers with the focus; Tk then
// knows no focus at all) comes back to it: keys sent elsewhere would go
// nowhere while the grab holds.
void odagi_geri_al(const std::shared_ptr<Durum>& d) {
    std::weak_ptr<Durum> z = d;
    auto bak = [z] {
        auto d = z.lock();
        if (!d || !d->etkin || d->duraklatildi) return;
        Yorumlayici& y = *d->y;
        if (simdiki_grab(y) != d->pen || icinde(simdiki_odak(y), d->pen) || !gorunur(y, d->pen)) return;
        try {
            y.cagir("focus", "-force", hedef_odak(*d));
        } catch (const std::exception&) {
        }
    };
    // Once the events of the moment are handled, and again a little later:
    // the focus events of a window manager's answer may come after.
    d->odak_z = d->y->bosta(bak);
    d->odak_gec_z = d->y->sonra(100, bak);
}

void birak_(Durum& d) {
    if (!d.etkin) return;
    d.etkin = false;
    d.yerlestir_z.iptal();
    d.odak_z.iptal();
    d.odak_gec_z.iptal();
    d.harita_z.iptal();
    Yorumlayici& y = *d.y;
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
    try {
        const std::string odak = simdiki_odak(y);
        if ((odak.empty() || icinde(odak, d.pen) || !gorunur(y, odak)) && gorunur(y, d.onceki_odak) &&
            !icinde(d.onceki_odak, d.pen))
            y.cagir("focus", d.onceki_odak);
    } catch (const std::exception&) {
    }
    // A modal window destroyed with the focus leaves the display's focus to
    // no window of the program: it goes to the widget that had it before,
    // once the window is gone.
    if (!var(y, d.pen) && !d.onceki_odak.empty() && !icinde(d.onceki_odak, d.pen)) {
        Yorumlayici* yp = &y;
        std::string onceki = d.onceki_odak;
        try {
            yp->bosta([yp, onceki] {
                if (simdiki_odak(*yp).empty() && gorunur(*yp, onceki)) {
                    try {
                        yp->cagir("focus", "-force", onceki);
                    } catch (const std::exception&) {
                    }
                }
            }).birak();
        } catch (const std::exception&) {
        }
    }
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
    kayitlar()[y.kimlik()].etkinler.push_back(d_);
    std::weak_ptr<Durum> z = d_;
    const std::string p = d_->pen;
    try {
        // Under a window manager the window is not viewable yet when it is
        // built, and a grab fails then: it is taken when the window is mapped.
        y.bagla(p, "<Map>", [z, p](Olay& o) {
            if (auto d = z.lock(); d && o.widget == p) {
                d->gorundu = true;
                al(*d);
                // A window manager may hand the focus to the window behind
                // once this one is up (the focus of a window mapped just
                // before): the keyboard comes back a little later.
                d->harita_z = d->y->sonra(150, [z] {
                    if (auto d = z.lock()) al(*d);
                });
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
}

Modal::~Modal() {
    birak();
}

void Modal::sahipler(std::vector<std::string> adaylar) {
    d_->adaylar = std::move(adaylar);
    yerlestir(*d_);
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
}

void Modal::devam() {
    d_->duraklatildi = false;
    al(*d_);
}

void Modal::birak() {
    try {
        birak_(*d_);
    } catch (...) {
    }
}

}  // namespace velmorak::tk
