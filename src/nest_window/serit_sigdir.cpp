// Fitting the nesting window's ribbon to the window's width: every fit goes
// back to the ribbon as built (the store of first values), then climbs one
// row, one row at 8 points, tabs, tabs at 8 points, small texts hidden,
// large texts hidden, and stops at the first rung that fits. The bar under
// the canvas gets the 8-point step only. A fit runs 250 ms after the window
// opens, after a change of the window's state once the left mouse button is
// up, and 30 ms after a tab is chosen in tab mode.
//
// The ribbon font is "Segoe UI", which the font table maps to an installed
// family: a widget is shrunk when it was built with the ribbon font (the
// kit keeps that set) or when its family is the ribbon family as mapped.
#include "nest_window/serit.h"

#include <tk.h>

#include <algorithm>

#include "core/dil.h"
#include "core/text.h"
#include "nest_window/gorunum.h"
#include "platform/fare_durumu.h"
#include "tk/tk.h"

namespace velmorak::nest {

// ------------------------------------------------------------------ tabs

void NestSeridi::_sekme_cubugu_kur() {
    // The bar is only created here. _sigdir() packs it above the ribbon when the groups don't fit
    // in one row, and takes it out again when they do.
    sekme_cubugu = n.pen() + ".sekmeler";
    y.cagir("frame", sekme_cubugu, "-background", SERIT_BG);
    // Labels are pushed in the order of SERIT_SEKMELERI(), so an index into this list is also the
    // tab number held in _sekme.
    _sekme_etiketleri.clear();
    for (std::size_t i = 0; i < SERIT_SEKMELERI().size(); ++i) {
        const std::string l = sekme_cubugu + ".s" + std::to_string(i);
        y.cagir("label", l, "-text", SERIT_SEKMELERI()[i].ad, "-background", SERIT_BG, "-foreground", "#374151",
                "-font", tk::liste("Segoe UI", 9), "-padx", 14, "-pady", 2, "-cursor", "hand2");
        y.cagir("pack", l, "-side", "left");
        const int no = static_cast<int>(i);
        y.bagla(l, "<Button-1>", [this, no](tk::Olay&) { _sekme_sec(no); });
        _sekme_etiketleri.push_back(l);
    }
    y.cagir("frame", sekme_cubugu + ".cizgi", "-background", CIZGI, "-height", 1);
    y.cagir("pack", sekme_cubugu + ".cizgi", "-side", "bottom", "-fill", "x");
    _sekme = 0;
    _sekmeli = false;
}

// Outside tab mode a choice is only remembered and painted. In tab mode the groups are swapped at
// once, then a full fit follows, because the new tab's groups have a width of their own.
void NestSeridi::_sekme_sec(int no) {
    _sekme = no;
    _sekme_sec_gorunum();
    if (!_sekmeli) return;
    _serit_gruplarini_goster(SERIT_SEKMELERI()[static_cast<std::size_t>(no)].gruplar);
    _sigdir_ertele();
}

void NestSeridi::_sekme_sec_gorunum() {
    for (std::size_t k = 0; k < _sekme_etiketleri.size(); ++k) {
        const bool secili = static_cast<int>(k) == _sekme;
        // "Segoe UI Semibold" of the design: the mapped family in bold.
        y.cagir(_sekme_etiketleri[k], "configure", "-background", secili ? "#DCE8FB" : SERIT_BG, "-foreground",
                secili ? "#1E5BD8" : "#374151", "-font",
                secili ? tk::liste("Segoe UI", 9, "bold") : tk::liste("Segoe UI", 9));
    }
}

// An absent list shows all groups; otherwise a group is shown when its title is in the list, and
// an empty list shows none.
void NestSeridi::_serit_gruplarini_goster(const std::optional<std::vector<std::string>>& basliklar) {
    // Everything is unpacked first because pack appends at the end: packing only the missing
    // groups would put them to the right of those already there and lose the kit's order.
    for (const auto& g : kit.gruplar) y.cagir("pack", "forget", g.dis, g.ayrac);
    for (const auto& g : kit.gruplar) {
        if (basliklar && std::find(basliklar->begin(), basliklar->end(), g.baslik) == basliklar->end()) continue;
        y.cagir("pack", g.dis, "-side", "left", "-fill", "y");
        y.cagir("pack", g.ayrac, "-side", "left", "-fill", "y", "-pady", 4);
    }
}

// ------------------------------------------------------- first values

void NestSeridi::_serit_ilk_kaydet(const std::string& w, bool metin) {
    auto it = std::find_if(_serit_ilk.begin(), _serit_ilk.end(), [&](const auto& e) { return e.first == w; });
    if (it == _serit_ilk.end()) {
        _serit_ilk.push_back({w, {}});
        // push_back may move the vector's storage, so the iterator is taken again.
        it = _serit_ilk.end() - 1;
    }
    std::vector<const char*> adlar{"-font", "-padx"};
    if (metin) adlar.push_back("-text");
    for (const char* ad : adlar) {
        // The first value wins. If a padding of 14 was stored and the widget now has 1, a second
        // call leaves the 14 alone, so restoring still gives the built look.
        if (std::any_of(it->second.begin(), it->second.end(), [&](const auto& s) { return s.first == ad; })) continue;
        try {
            // A widget class without the option raises an error here. The try sits inside the
            // loop, so the remaining options are still stored.
            it->second.push_back({ad, y.cagir(w, "cget", ad).metin()});
        } catch (const TkHatasi&) {
        }
    }
}

void NestSeridi::_serit_geri_yukle() {
    std::map<std::string, dialogs::SeritDugme*> etiketler;
    for (dialogs::SeritDugme* d : tum_dugmeler()) etiketler[d->etiket] = d;
    // The store is emptied before restoring, so the next shrink records values afresh from the
    // restored widgets.
    const auto kayit = std::move(_serit_ilk);
    _serit_ilk.clear();
    for (const auto& [w, secenekler] : kayit) {
        if (!y.var_mi(w)) continue;
        try {
            for (const auto& [ad, deger] : secenekler) {
                if (ad == "-text") {
                    // A ribbon button's label also has state in its SeritDugme. The hidden flag is
                    // cleared with the text, and the text kept by the button is preferred over the
                    // stored one when it isn't empty.
                    if (auto it = etiketler.find(w); it != etiketler.end()) {
                        dialogs::SeritDugme& d = *it->second;
                        d._yazi_gizli = false;
                        y.cagir(w, "configure", "-text", tk::Ham{d._gizli_yazi.empty() ? deger : d._gizli_yazi});
                        continue;
                    }
                    y.cagir(w, "configure", "-text", tk::Ham{deger});
                } else {
                    y.cagir(w, "configure", ad, tk::Ham{deger});
                }
            }
        } catch (const TkHatasi&) {
        }
    }
    // Sizes frozen by a text change are let go: each button takes its
    // natural size again.
    for (dialogs::SeritDugme* d : tum_dugmeler()) {
        try {
            if (y.var_mi(d->cerceve)) d->boyutu_coz();
        } catch (const TkHatasi&) {
        }
    }
}

// ------------------------------------------------------------- fitting

bool NestSeridi::serit_yazisi(const std::string& w, const std::string& yazi_tipi) const {
    if (std::find(kit.serit_yazili.begin(), kit.serit_yazili.end(), w) != kit.serit_yazili.end()) return true;
    std::string aile;
    try {
        // A font description is a Tcl list whose first element is the family: {Segoe UI} 9 bold
        // gives Segoe UI. An empty or malformed description counts as not a ribbon font.
        const std::vector<tk::Nesne> p = tk::Nesne::metinden(yazi_tipi).liste();
        if (p.empty()) return false;
        aile = p.front().metin();
    } catch (const std::exception&) {
        return false;
    }
    return ascii_esit_harfsiz(aile, "Segoe UI") || ascii_esit_harfsiz(aile, "Segoe UI Semibold") ||
           ascii_esit_harfsiz(aile, tk::yazi_tipi_esle("Segoe UI"));
}

// Walks all descendants of kok but leaves kok itself unchanged. Values are stored before each
// change, so _serit_geri_yukle() can undo the whole pass.
void NestSeridi::kucult(const std::string& kok, int boyut) {
    for (const std::string& c : y.cagir("winfo", "children", kok).metinler()) {
        try {
            const std::string yazi_tipi = y.cagir(c, "cget", "-font").metin();
            if (!yazi_tipi.empty() && serit_yazisi(c, yazi_tipi)) {
                _serit_ilk_kaydet(c);
                const bool kalin = yazi_tipi.find("bold") != std::string::npos ||
                                   yazi_tipi.find("Semibold") != std::string::npos;
                y.cagir(c, "configure", "-font",
                        kalin ? tk::liste("Segoe UI", boyut, "bold") : tk::liste("Segoe UI", boyut));
            }
            const std::string sinif = y.cagir("winfo", "class", c).metin();
            if (sinif == "Label" || sinif == "Button") {
                const std::string padx = y.cagir(c, "cget", "-padx").metin();
                // Zero padding is skipped, since setting it to 1 would widen the widget.
                if (!padx.empty() && padx != "0") {
                    _serit_ilk_kaydet(c);
                    y.cagir(c, "configure", "-padx", 1);
                }
            }
        } catch (const TkHatasi&) {
        }
        // The recursion stays outside the try: a frame has no -font and lands in the catch, yet
        // its children must still be visited.
        kucult(c, boyut);
    }
}

// Unpacked groups have no geometry manager, so groups of other tabs don't count towards the
// measured width.
std::vector<std::string> NestSeridi::gorunen() {
    std::vector<std::string> v;
    for (const std::string& c : y.cagir("winfo", "children", serit_cercevesi).metinler())
        if (y.cagir("winfo", "manager", c).metin() == "pack") v.push_back(c);
    return v;
}

int NestSeridi::olc() {
    // Requested widths are recomputed in idle tasks; without this the sum could still reflect the
    // fonts and texts from before the last change.
    y.cagir("update", "idletasks");
    long long top = 0;
    for (const std::string& c : gorunen()) top += y.cagir("winfo", "reqwidth", c).tam();
    return static_cast<int>(top);
}

void NestSeridi::dugmeler(const std::string& kok, bool buyuk, std::vector<dialogs::SeritDugme*>& cikti,
                          const std::map<std::string, dialogs::SeritDugme*>& harita) {
    for (const std::string& c : y.cagir("winfo", "children", kok).metinler()) {
        if (auto it = harita.find(c); it != harita.end() && it->second->buyuk == buyuk) {
            cikti.push_back(it->second);
            // A matched button is taken whole, without searching its inner widgets.
            continue;
        }
        dugmeler(c, buyuk, cikti, harita);
    }
}

std::vector<dialogs::SeritDugme*> NestSeridi::gorunen_dugmeler(bool buyuk) {
    std::map<std::string, dialogs::SeritDugme*> harita;
    for (dialogs::SeritDugme* d : tum_dugmeler()) harita[d->cerceve] = d;
    std::vector<dialogs::SeritDugme*> v;
    for (const std::string& g : gorunen()) {
        // A direct child of the ribbon can itself be a button, and dugmeler() looks only below its
        // root.
        if (auto it = harita.find(g); it != harita.end() && it->second->buyuk == buyuk) {
            v.push_back(it->second);
            continue;
        }
        dugmeler(g, buyuk, v, harita);
    }
    return v;
}

void NestSeridi::_sigdir() {
    if (!y.var_mi(serit_cercevesi)) return;
    _sigdir_bekleyen.iptal();
    ++sigdirma_sayisi;
    try {
        _son_pencere_durumu = tk::pencere_durumu(y, n.pen());
    } catch (const TkHatasi&) {
    }
    // Measuring must start from the built sizes, or an already shrunk ribbon would seem to fit and
    // never grow back.
    _serit_geri_yukle();
    y.cagir("update", "idletasks");
    const int genislik = static_cast<int>(y.cagir("winfo", "width", n.pen()).tam());
    _serit_gruplarini_goster(std::nullopt);
    y.cagir("update", "idletasks");
    int gereken = olc();
    _sekmeli = false;
    if (gereken > genislik && !kit.gruplar.empty()) {
        // This shrink is a trial, undone below, that only decides on tab mode. With a width of
        // 1280, a need of 1400 and 1250 at 8 points, tabs stay off; gereken remains 1400, so the
        // shrink is applied for good further down. At 1350 tabs are used, and their groups are
        // first measured at full size.
        kucult(serit_cercevesi, 8);
        if (olc() > genislik) _sekmeli = true;
        _serit_geri_yukle();
        y.cagir("update", "idletasks");
    }
    if (_sekmeli) {
        if (y.cagir("winfo", "manager", sekme_cubugu).metin() != "pack")
            y.cagir("pack", sekme_cubugu, "-fill", "x", "-before", serit_cercevesi);
        _serit_gruplarini_goster(SERIT_SEKMELERI()[static_cast<std::size_t>(_sekme)].gruplar);
        _sekme_sec_gorunum();
        gereken = olc();
    } else {
        y.cagir("pack", "forget", sekme_cubugu);
    }
    if (gereken > genislik) {
        kucult(serit_cercevesi, 8);
        n.log(doldur("Ekran dar: şerit menü yazıları küçültüldü ({0} > {1} piksel).",
                     {std::to_string(gereken), std::to_string(genislik)}),
              true);
        // Small buttons lose their texts before large ones, from the end of the list backwards,
        // with a new measurement after each so no more are hidden than needed.
        for (bool buyuk : {false, true}) {
            if (olc() <= genislik) break;
            const std::vector<dialogs::SeritDugme*> liste = gorunen_dugmeler(buyuk);
            for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
                // A button without text would gain no room and would store an empty first text.
                if (y.cagir((*it)->etiket, "cget", "-text").metin().empty()) continue;
                _serit_ilk_kaydet((*it)->etiket, true);
                (*it)->yazi_gizle();
                if (olc() <= genislik) break;
            }
        }
    }
    // The bar under the canvas: the 8-point step only.
    if (!n.alt_cubuk.empty() && y.var_mi(n.alt_cubuk)) {
        const long long alt_gen = y.cagir("winfo", "width", n.alt_cubuk).tam();
        // A bar not laid out yet reports a width of 1, so narrow values are ignored. The shrink
        // uses the ribbon's store, so the next fit restores this bar too.
        if (y.cagir("winfo", "reqwidth", n.alt_cubuk).tam() > alt_gen && alt_gen > 50) kucult(n.alt_cubuk, 8);
    }
}

// Restarting the timer merges quick tab choices into one fit.
void NestSeridi::_sigdir_ertele() {
    _sigdir_bekleyen.iptal();
    _sigdir_bekleyen = y.sonra(30, [this] { _sigdir(); });
}

// ------------------------------------------------------------ triggers

void NestSeridi::_pencere_boyutu_degisti(const tk::Olay& e) {
    // Bindings on a toplevel also receive events of the widgets inside it; only the window's own
    // count.
    if (e.widget != n.pen()) return;
    std::string durum;
    try {
        durum = tk::pencere_durumu(y, n.pen());
    } catch (const TkHatasi&) {
        return;
    }
    // The first state seen is just recorded, and a resize within the same state starts no fit.
    if (_son_pencere_durumu.empty() || durum == _son_pencere_durumu) {
        _son_pencere_durumu = durum;
        return;
    }
    _son_pencere_durumu = durum;
    _sigdir_bekleyen.iptal();
    _sigdir_bekleyen = y.sonra(400, [this] { _sigdir_surukleme_bitince(); });
}

bool NestSeridi::_fare_basili() {
    // X11: the left button's bit of the pointer state (XQueryPointer).
    try {
        return platform::fare_dugmesi_basili(Tk_Display(Tk_MainWindow(y.ham())));
    } catch (...) {
        // A failed query counts as released, so the fit goes ahead instead of polling on.
        return false;
    }
}

void NestSeridi::_sigdir_surukleme_bitince() {
    if (_fare_basili()) {
        // The poll uses the same timer handle as the other triggers, so a newer request can cancel
        // it.
        _sigdir_bekleyen = y.sonra(200, [this] { _sigdir_surukleme_bitince(); });
        return;
    }
    _sigdir();
}

}  // namespace velmorak::nest
