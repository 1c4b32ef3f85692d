// The free sketch editor's widgets, drawing and event wiring (see ozel_cizim.h).
#include "standard_parts/ozel_cizim.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <cmath>
#include <cstdio>

#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

// Red marks trouble (an invalid outline, or one reaching past the remnant) and also emphasis: the
// hovered hole or corner, the first corner, and the crosshair of the hole tools.
const char* const KIRMIZI = "#DC2626";
const char* const AMBER = "#F59E0B";
const char* const KAHVE = "#B45309";

// The four hint texts are shown by _arac_degisti, one per tool. They name the clicks and keys that
// the mouse handlers and _tus act on, so a change in those handlers needs the matching change
// here.
const std::string IPUCU_CIZ =
    "Köşelere tıklayın: çizgiler yatay / dikey gider (Shift: serbest açı). Uzunluk yazıp Enter: son kenar o "
    "uzunlukta ve kilitli (\"250 30\" = 250 mm, 30°). İlk köşeye tıklayın ya da sağ tık: şekli kapat. "
    "Backspace: son köşeyi sil.";
const std::string IPUCU_DUZENLE =
    "Çift tık: kenarda uzunluk (ve yön), köşede iç açı ya da X Y, delikte X Y Ø. Ölçü verilen kenar kilitlenir "
    "(mavi), başka değişikliklerde boyu korunur. Köşe / deliği sürükleyin. Kenara sağ tık: kilit / araya köşe. "
    "Delete: sil. Tekerlek: yakınlaştır, orta tuş: kaydır.";
const std::string IPUCU_DAIRE = "Delik merkezine tıklayın, çapı yazın.";
const std::string IPUCU_DIKDORTGEN =
    "Delik merkezine tıklayın, genişlik yükseklik köşe yarıçapı yazın (ör. 60 20 10).";

// The font is passed as a two-element list, which keeps the family name with its space as one
// element.
tk::Nesne yazi8() { return tk::liste("Segoe UI", 8); }

// Flattens points into the x y x y sequence that canvas lines and polygons take, converting each
// from sketch millimetres to canvas pixels with the current view.
std::vector<tk::Nesne> koordinatlar(const EskizGorunumu& g, const Nokta_listesi& p) {
    std::vector<tk::Nesne> v;
    v.reserve(p.size() * 2);
    for (Nokta q : p) {
        const Nokta e = g.ekran(q);
        v.push_back(tk::Nesne::ondaliktan(e.x));
        v.push_back(tk::Nesne::ondaliktan(e.y));
    }
    return v;
}

// Shared by every editor in the process and by their entry boxes. It is raised before use, so two
// widgets named from it under one parent do not get the same path.
unsigned sayac = 0;

}  // namespace

OzelCizim::OzelCizim(tk::Yorumlayici& yy, const std::string& ust, std::vector<Stok> st,
                     std::function<void(const std::string&)> h, bool kalan_secimi)
    : y(yy),
      stoklar(std::move(st)),
      kalan_var(yy.degisken<std::string>("Yok")),
      kg_var(yy.degisken<std::string>("500")),
      ky_var(yy.degisken<std::string>("300")),
      arac_var(yy.degisken<std::string>("ciz")),
      izgara_var(yy.degisken<std::string>("10")),
      r_var(yy.degisken<std::string>("0")) {
    // Wraps the host's message callback. A message from an edit or tool change also stores the
    // current durum() in _ret, which keeps yenile from replacing that message while the sketch
    // stays the same. An empty message drops the stored state. Reports made by yenile itself run
    // with _denetimde set and leave _ret alone.
    hata = [this, ev = std::move(h)](const std::string& m) {
        if (!_denetimde) {
            if (m.empty()) _ret.reset();
            else _ret = durum();
        }
        ev(m);
    };
    // Matches the initial text of r_var, because the watcher below copies the text only when the
    // variable changes.
    r_metni = "0";
    // The root window's path is "." itself, so it is dropped here: a child becomes ".ozel1", not
    // "..ozel1".
    cer = (ust == "." ? std::string() : ust) + ".ozel" + std::to_string(++sayac);
    y.cagir("ttk::frame", cer);
    y.cagir("pack", cer, "-fill", "both", "-expand", 1);

    // Remnant bar.
    const std::string kb = cer + ".kalan";
    y.cagir("ttk::frame", kb);
    // The bar's widgets are created even when it is not shown, because _kalan_degisti configures
    // them and kalan() reads the combobox without checking whether they are visible.
    if (kalan_secimi) y.cagir("pack", kb, "-fill", "x");
    y.cagir("ttk::label", kb + ".l", "-text", "Kalan parça");
    y.cagir("pack", kb + ".l", "-side", "left");
    // Two fixed entries come before the stock sheets, so combobox entry i stands for stoklar[i -
    // 2]. kalan() depends on this offset and on these exact two texts.
    std::vector<std::string> secenekler{"Yok", "Elle gir"};
    for (const Stok& s : stoklar)
        secenekler.push_back(gosterilen_stok_adi(s.ad) + " (" + g_bicimi(s.genislik) + " × " + g_bicimi(s.yukseklik) + ")");
    kalan_kutusu = kb + ".secim";
    y.cagir("ttk::combobox", kalan_kutusu, "-textvariable", kalan_var, "-state", "readonly", "-width", 22,
            "-values", secenekler);
    y.cagir("pack", kalan_kutusu, "-side", "left", "-padx", 4);
    // Choosing an entry refits the view to the new remnant. The watchers on the two size fields
    // pass false instead, so the view does not jump with every digit typed.
    y.bagla(kalan_kutusu, "<<ComboboxSelected>>", [this](tk::Olay&) { _kalan_degisti(true); });
    kg = kb + ".kg";
    ky = kb + ".ky";
    y.cagir("ttk::entry", kg, "-textvariable", kg_var, "-width", 6, "-state", "disabled");
    y.cagir("pack", kg, "-side", "left");
    y.cagir("ttk::label", kb + ".x", "-text", tk::Ham{"×"});
    y.cagir("pack", kb + ".x", "-side", "left");
    y.cagir("ttk::entry", ky, "-textvariable", ky_var, "-width", 6, "-state", "disabled");
    y.cagir("pack", ky, "-side", "left");
    kg_var.izle([this](const std::string&) { _kalan_degisti(false); });
    ky_var.izle([this](const std::string&) { _kalan_degisti(false); });
    dolu = kb + ".dolu";
    y.cagir("ttk::button", dolu, "-text", "Dış hat = kalan parça", "-state", "disabled", "-command",
            y.geri_cagri(dolu, [this] { _kalan_dis_hat(); }));
    y.cagir("pack", dolu, "-side", "left", "-padx", tk::liste(6, 0));

    // Tool bar.
    const std::string ab = cer + ".arac";
    y.cagir("ttk::frame", ab);
    y.cagir("pack", ab, "-fill", "x", "-pady", tk::liste(6, 4));
    const std::pair<const char*, const char*> araclar[] = {
        {"ciz", "✎ Çiz"}, {"duzenle", "↖ Düzenle"}, {"daire", "○ Delik"}, {"dikdortgen", "▭ Dikdörtgen delik"}};
    // The buttons share arac_var and one command: _arac_degisti reads the chosen value from the
    // variable. The value also serves as the last part of the widget's path.
    for (const auto& [deger, metin] : araclar) {
        const std::string w = ab + "." + deger;
        y.cagir("ttk::radiobutton", w, "-text", metin, "-variable", arac_var, "-value", deger, "-style",
                "Toolbutton", "-command", y.geri_cagri(w, [this] { _arac_degisti(); }));
        y.cagir("pack", w, "-side", "left", "-padx", tk::liste(0, 2));
        arac_dugmeleri.push_back(w);
    }
    // The grid step is packed first, at the row's right end: the row is
    // laid out in packing order, so the box keeps its room however narrow
    // the pane is, and the buttons take their text's width rather than the
    // theme's wide minimum.
    y.cagir("ttk::label", ab + ".il", "-text", "Izgara");
    const std::string ik = ab + ".izgara";
    y.cagir("ttk::combobox", ik, "-textvariable", izgara_var, "-width", 4, "-values",
            std::vector<std::string>{"1", "5", "10", "25", "50"});
    y.cagir("pack", ik, "-side", "right");
    y.cagir("pack", ab + ".il", "-side", "right", "-padx", tk::liste(8, 2));
    for (auto [ad, metin, komut] : {std::tuple<const char*, const char*, std::function<void()>>{
                                        ".geri", "Geri al", [this] { _geri_al(); }},
                                    {".temizle", "Temizle", [this] { _temizle(); }},
                                    {".sigdir", "Sığdır", [this] { _sigdir(true); }}}) {
        const std::string w = ab + ad;
        y.cagir("ttk::button", w, "-text", metin, "-width", 0, "-command", y.geri_cagri(w, komut));
        y.cagir("pack", w, "-side", "left", "-padx", std::string(ad) == ".geri" ? tk::liste(8, 2) : tk::liste(2, 2));
    }
    // The chosen step affects both snapping and the drawn grid, so a redraw is enough to show it.
    y.bagla(ik, "<<ComboboxSelected>>", [this](tk::Olay&) { yenile(); });

    // Canvas.
    tuval = cer + ".tuval";
    y.cagir("canvas", tuval, "-background", "white", "-highlightthickness", 1, "-highlightbackground", "#D4D7DC",
            "-cursor", "crosshair", "-takefocus", 1);
    // While _ilk_sigdir is set, a size change fits the sketch into the canvas. _sigdir clears the
    // flag after a successful fit, and from then on a resize redraws without losing the user's
    // zoom and pan.
    y.bagla(tuval, "<Configure>", [this](tk::Olay&) { _sigdir(_ilk_sigdir); });
    // Bit 1 of the event state is Shift, which frees the drawing direction from the angle lock
    // both here and on a click.
    y.bagla(tuval, "<Motion>", [this](tk::Olay& o) { _hareket(o.x, o.y, (o.durum & 1) != 0); });
    y.bagla(tuval, "<Button-1>", [this](tk::Olay& o) { _tikla(o.x, o.y, (o.durum & 1) != 0); });
    y.bagla(tuval, "<B1-Motion>", [this](tk::Olay& o) { _surukle(o.x, o.y); });
    y.bagla(tuval, "<ButtonRelease-1>", [this](tk::Olay&) { _birak(); });
    y.bagla(tuval, "<Double-Button-1>", [this](tk::Olay& o) { _cift_tik(o.x, o.y); });
    y.bagla(tuval, "<Button-3>", [this](tk::Olay& o) { _sag_tik(o.x, o.y, o.kok_x, o.kok_y); });
    // Middle-button panning keeps the last pointer position in _kaydir and adds each movement to
    // the view origin: going from x 100 to x 107 adds 7 pixels to gor.ox. Storing the new position
    // each time prevents a movement from being counted twice.
    y.bagla(tuval, "<Button-2>", [this](tk::Olay& o) { _kaydir = Nokta{double(o.x), double(o.y)}; });
    y.bagla(tuval, "<B2-Motion>", [this](tk::Olay& o) {
        if (!_kaydir) return;
        gor.ox += o.x - _kaydir->x;
        gor.oy += o.y - _kaydir->y;
        _kaydir = Nokta{double(o.x), double(o.y)};
        yenile();
    });
    // The event is cut off only when _tus reports that it used the key, so this handler lets other
    // keys go on.
    y.bagla(tuval, "<Key>", [this](tk::Olay& o) {
        if (_tus(o.tus, o.karakter, o.durum)) o.kes = true;
    });
    // Takes the keyboard as soon as the pointer enters, so that lengths and shortcuts can be typed
    // without clicking first.
    y.bagla(tuval, "<Enter>", [this](tk::Olay&) { y.cagir("focus", tuval); });
    y.bagla(tuval, "<Leave>", [this](tk::Olay&) { _fare_cikti(); });
    // The wheel zooms about the pointer through the shared router: the
    // application's own wheel bindings stay as they are.
    y.tekerlek_kaydet(tuval, [this](const tk::TekerlekOlayi& o) {
        // The wheel event carries screen coordinates, while the zoom needs canvas ones. With the
        // canvas starting at screen x 400, a pointer at 540 becomes 140.
        const double sx = o.olay.kok_x - y.cagir("winfo", "rootx", tuval).ondalik();
        const double sy = o.olay.kok_y - y.cagir("winfo", "rooty", tuval).ondalik();
        _tekerlek(o.adim < 0, sx, sy);
    });

    // Bottom bar and status lines.
    const std::string alt = cer + ".alt";
    y.cagir("ttk::frame", alt);
    y.cagir("ttk::label", alt + ".rl", "-text", "Köşe yarıçapı (tüm köşeler, mm)");
    y.cagir("pack", alt + ".rl", "-side", "left");
    y.cagir("ttk::entry", alt + ".r", "-textvariable", r_var, "-width", 6);
    y.cagir("pack", alt + ".r", "-side", "left", "-padx", 6);
    // r_metni keeps the raw text, even when it is not a number yet; yenile does the parsing and
    // copes with a failure.
    r_var.izle([this](const std::string& s) {
        r_metni = s;
        yenile();
    });
    sigar = alt + ".sigar";
    y.cagir("ttk::label", sigar, "-text", "");
    y.cagir("pack", sigar, "-side", "left", "-padx", tk::liste(12, 0));
    konum = alt + ".konum";
    y.cagir("ttk::label", konum, "-text", "", "-foreground", "#4B5563");
    y.cagir("pack", konum, "-side", "right");
    ipucu = cer + ".ipucu";
    // The help asks no width of its own (one character): it wraps at the
    // width its pane gives it, however narrow the window.
    y.cagir("ttk::label", ipucu, "-text", "", "-foreground", RENK_KENAR, "-wraplength", 740, "-anchor", "w",
            "-justify", "left", "-width", 1);
    // The callback holds its own copy of the shared flag canli_ and tests it before touching any
    // member, because a size event may still arrive after the destructor has begun. Tk gives a
    // width of 1 to a window not yet laid out, hence the test. A pane 60 pixels wide still wraps
    // at 100, one of 744 at 740.
    y.bagla(ipucu, "<Configure>", [this, c = canli_](tk::Olay& e) {
        if (*c && e.genislik > 1 && y.var_mi(ipucu))
            y.cagir(ipucu, "configure", "-wraplength", std::max(e.genislik - 4, 100));
    });
    olcu = cer + ".olcu";
    y.cagir("ttk::label", olcu, "-text", "", "-foreground", "#4B5563", "-anchor", "w");
    // The rows under the canvas are packed before it, from the bottom up:
    // a short window takes its room from the canvas, never from them.
    y.cagir("pack", olcu, "-side", "bottom", "-fill", "x");
    y.cagir("pack", ipucu, "-side", "bottom", "-fill", "x", "-pady", tk::liste(2, 0));
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-pady", tk::liste(4, 0));
    y.cagir("pack", tuval, "-fill", "both", "-expand", 1);

    // Must come last: it sets the canvas cursor and the hint text and redraws, which needs the
    // canvas and the status labels to exist.
    _arac_degisti();
}

// Clears the flag before destroying the widgets, so callbacks that check canli_ during the
// teardown leave the object alone. A Tk error is swallowed because an exception must not leave a
// destructor, and the widget may already have gone with its parent.
OzelCizim::~OzelCizim() {
    *canli_ = false;
    try {
        if (y.var_mi(cer)) y.cagir("destroy", cer);
    } catch (const TkHatasi&) {
    }
}

// Both sizes are asked from Tk on each call, so they follow the layout; before the first layout Tk
// answers 1.
double OzelCizim::genislik() const { return y.cagir("winfo", "width", tuval).ondalik(); }
double OzelCizim::yukseklik() const { return y.cagir("winfo", "height", tuval).ondalik(); }

// ------------------------------------------------------------ remnant

Kalan OzelCizim::kalan() const {
    // Gives the remnant's width and height, or no value when none applies. Callers then leave out
    // the frame, the fit check and the remnant's part in snapping.
    const std::string s = kalan_var.al();
    if (s == "Yok") return std::nullopt;
    if (s == "Elle gir") {
        try {
            // Both sizes must be above zero and within AZAMI_OLCU. A half-typed or unreadable
            // number counts as no remnant, so the frame disappears while typing and no error is
            // raised.
            const double w = _sayi(kg_var.al()), h = _sayi(ky_var.al());
            if (w > 0 && h > 0 && w <= AZAMI_OLCU && h <= AZAMI_OLCU) return std::make_pair(w, h);
        } catch (const DegerHatasi&) {
        }
        return std::nullopt;
    }
    // The sheet whose place in the list this entry has: two sheets of one
    // name each keep their own size.
    try {
        // The chosen text is compared with the list the combobox itself holds, and the position
        // leads to the sheet: a match at i = 3 gives stoklar[1]. The second bound keeps the index
        // inside stoklar should the two lengths differ.
        const auto liste = y.cagir(kalan_kutusu, "cget", "-values").metinler();
        for (std::size_t i = 2; i < liste.size() && i - 2 < stoklar.size(); ++i)
            if (liste[i] == s) return std::make_pair(stoklar[i - 2].genislik, stoklar[i - 2].yukseklik);
    } catch (const TkHatasi&) {
    }
    return std::nullopt;
}

void OzelCizim::_kalan_degisti(bool sigdir) {
    // The size fields can be edited only for a hand-entered remnant, while the outline button
    // works for anything but "Yok".
    const std::string s = kalan_var.al();
    const char* durum = s == "Elle gir" ? "normal" : "disabled";
    y.cagir(kg, "configure", "-state", durum);
    y.cagir(ky, "configure", "-state", durum);
    y.cagir(dolu, "configure", "-state", s == "Yok" ? "disabled" : "normal");
    _sigdir(sigdir);
}

void OzelCizim::_kalan_dis_hat() {
    const Kalan k = kalan();
    if (!k) return;
    // Saved before the outline is replaced, so undo brings the old one back. Holes stay as they
    // are.
    _kaydet();
    // A rectangle from the origin, running right along the bottom and then up, as y grows upwards
    // in sketch coordinates.
    noktalar = {{0.0, 0.0}, {k->first, 0.0}, {k->first, k->second}, {0.0, k->second}};
    // Locks are stored by edge number, and those numbers belonged to the replaced outline.
    kilit.clear();
    kapali = true;
    arac_var.ata("duzenle");
    _arac_degisti();
}

// ------------------------------------------------------------ tools

void OzelCizim::_arac_degisti() {
    // Handlers read `arac`, not the variable, so code that sets arac_var has to call this method
    // for the change to take effect.
    std::string a = arac_var.al();
    // A closed outline takes no further corners: the draw tool is refused with a message and the
    // edit tool is selected in its place.
    if (a == "ciz" && kapali) {
        hata("Şekil kapalı: köşeleri Düzenle ile değiştirin ya da Temizle ile yeniden çizin.");
        arac_var.ata("duzenle");
        a = "duzenle";
    }
    arac = a;
    // A partly typed length and an open entry box belong to the tool being left.
    yazilan.clear();
    _kutu_kapat();
    y.cagir(tuval, "configure", "-cursor", a == "duzenle" ? "arrow" : "crosshair");
    const std::string& metin = a == "ciz"       ? IPUCU_CIZ
                               : a == "duzenle" ? IPUCU_DUZENLE
                               : a == "daire"   ? IPUCU_DAIRE
                                                : IPUCU_DIKDORTGEN;
    y.cagir(ipucu, "configure", "-text", metin);
    yenile();
}

void OzelCizim::_geri_al() {
    if (!_geri_al_veri()) return;
    // Undo can reopen a closed outline. The edit tool then gives way to the draw tool so that
    // corners can be added again; a hole tool stays selected. In the opposite case, a closed
    // outline under the draw tool, _arac_degisti switches to editing.
    if (!kapali && arac_var.al() == "duzenle") arac_var.ata("ciz");
    _arac_degisti();
}

void OzelCizim::_temizle() {
    // An empty sketch is not saved, so repeated clearing adds no empty undo steps.
    if (!noktalar.empty() || !delikler.empty()) _kaydet();
    noktalar.clear();
    delikler.clear();
    kapali = false;
    kilit.clear();
    arac_var.ata("ciz");
    _arac_degisti();
}

void OzelCizim::_kapat() {
    // _kapat_veri does the closing and tells whether it succeeded. On a refusal the current tool
    // stays and the drawing can go on.
    if (!_kapat_veri()) return;
    arac_var.ata("duzenle");
    _arac_degisti();
}

// ------------------------------------------------------------ view

void OzelCizim::_sigdir(bool zorla) {
    // Without force the view stays put and only the picture is renewed.
    if (!zorla) {
        yenile();
        return;
    }
    auto g = sigdir_hesapla(genislik(), yukseklik(), noktalar, kalan());
    // No view could be worked out, so the old one remains. _ilk_sigdir also stays as it was, which
    // lets the next size change try again.
    if (!g) return;
    _ilk_sigdir = false;
    gor = *g;
    yenile();
}

void OzelCizim::_tekerlek(bool ice, double sx, double sy) {
    gor = yakinlastir(gor, ice, sx, sy);
    yenile();
}

EskizYakalamasi OzelCizim::_yakala(double sx, double sy, const std::set<int>* haric, bool kilit_) {
    // Besides returning the snapped point, this records what it snapped to and the alignment
    // point, which yenile draws as the marker box and the guide line. `haric` names corners to
    // leave out of snapping, and `kilit_` asks for the angle lock.
    EskizYakalamasi s = yakala(gor, noktalar, kalan(), _izgara(), sx, sy, haric, kilit_);
    yakalanan = s.yakalanan;
    hiza = s.hiza;
    return s;
}

// ------------------------------------------------------------ mouse

void OzelCizim::_hareket(double sx, double sy, bool serbest) {
    // `fare` holds the snapped point in sketch coordinates, not the raw pointer, so the preview
    // shows where a click would land. The angle lock is requested only for drawing without Shift.
    fare = _yakala(sx, sy, nullptr, !serbest && arac == "ciz").q;
    y.cagir(konum, "configure", "-text", tk::Ham{"X " + g_bicimi(fare->x) + "   Y " + g_bicimi(fare->y)});
    // The hovered item is left alone during a drag, so the highlight does not pass to something
    // the pointer crosses.
    if (arac == "duzenle" && !surukle) {
        uzerinde = bul(gor, noktalar, kapali, delikler, sx, sy);
        const char* imlec = !uzerinde                   ? "arrow"
                            : uzerinde->tur == "kenar" ? "hand2"
                                                       : "fleur";
        y.cagir(tuval, "configure", "-cursor", imlec);
    }
    yenile();
}

void OzelCizim::_fare_cikti() {
    // Without a pointer position yenile draws no crosshair, preview line or typed text.
    fare.reset();
    yenile();
}

void OzelCizim::_tikla(double sx, double sy, bool serbest) {
    y.cagir("focus", tuval);
    _kutu_kapat();
    if (arac == "ciz") {
        const Nokta q = _yakala(sx, sy, nullptr, !serbest).q;
        // Closing needs at least three corners. The distance is measured in pixels from the raw
        // pointer, so the reach stays the same at any zoom and does not depend on snapping: a
        // click 6 right and 8 below the first corner is 10 pixels away.
        if (noktalar.size() >= 3) {
            const Nokta ilk = gor.ekran(noktalar[0]);
            if (std::hypot(ilk.x - sx, ilk.y - sy) <= YAKALAMA_PX) {
                _kapat();
                return;
            }
        }
        _nokta_ekle(q);
    } else if (arac == "daire" || arac == "dikdortgen") {
        const Nokta q = _yakala(sx, sy).q;
        // The callback keeps copies of the tool and the clicked point: by the time the size is
        // confirmed, the pointer has usually moved and `arac` may have changed.
        const std::string tur = arac;
        _kutu_ac(sx, sy, tur == "daire" ? "Ø" : "G Y r", tur == "daire" ? "10" : "60 20 0",
                 [this, tur, q](const std::string& s) { _delik_ekle(tur, q, s); });
    } else if (arac == "duzenle") {
        uzerinde = bul(gor, noktalar, kapali, delikler, sx, sy);
        if (uzerinde && (uzerinde->tur == "kose" || uzerinde->tur == "delik")) {
            // Saved once at the press, so a whole drag is undone in one step. The corner positions
            // at this moment are copied into the drag record as its base.
            _kaydet();
            surukle = Surukleme{uzerinde->tur, uzerinde->i, noktalar};
        }
    }
    yenile();
}

void OzelCizim::_surukle(double sx, double sy) {
    if (!surukle) return;
    const int i = surukle->i;
    if (surukle->tur == "kose") {
        // Undo or a deletion can change the sketch while the button is held. An index that no
        // longer exists, or a base with another number of corners, makes the movement be ignored.
        if (!gecerli_kose(i) || surukle->taban.size() != noktalar.size()) return;
        // The corners that move together with corner i are left out of snapping, otherwise the
        // dragged corner could catch on itself or on its companions.
        const std::set<int> grup = _zincir(i);
        const Nokta q = _yakala(sx, sy, &grup).q;
        // Passes the positions from the start of the drag, so each movement is worked out from the
        // same base and rounding does not build up from one event to the next.
        _kose_tasi(i, q, &surukle->taban, &grup);
    } else {
        if (!gecerli_delik(i)) return;
        const Nokta q = _yakala(sx, sy).q;
        delikler[i].x = q.x;
        delikler[i].y = q.y;
    }
    // Hides the pointer marks, since the dragged item itself shows the position.
    fare.reset();
    yenile();
}

void OzelCizim::_birak() {
    if (!surukle) return;
    surukle.reset();
    yenile();
}

void OzelCizim::_cift_tik(double sx, double sy) {
    if (arac != "duzenle") return;
    const auto o = bul(gor, noktalar, kapali, delikler, sx, sy);
    if (!o) return;
    const int i = o->i;
    if (o->tur == "kenar") {
        const int n = static_cast<int>(noktalar.size());
        // The remainder joins the last edge to the first corner: with four corners, edge 3 runs
        // from corner 3 to corner 0.
        const Nokta a = noktalar[i], b = noktalar[(i + 1) % n];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        // The direction lies between -180 and 180 degrees, counterclockwise from the x axis: an
        // edge from (0, 0) to (30, 30) has 45. Length and direction fill the box in the order its
        // label gives.
        const double yon = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI;
        _kutu_ac(sx, sy, "Uzunluk  Yön°", _yuvarla(L) + " " + _yuvarla(yon),
                 [this, i](const std::string& s) { _kenar_boyu(i, s); });
    } else if (o->tur == "kose") {
        _kutu_ac(sx, sy, "Açı° ya da X Y", _yuvarla(_ic_aci(i)),
                 [this, i](const std::string& s) { _kose_koy(i, s); });
    } else {
        const EskizDeligi& d = delikler[i];
        const bool daire = d.tur == "daire";
        // The present values are written in the order of the box's label. The callback keeps the
        // hole's index rather than the reference `d`, because the list may change before the text
        // is confirmed.
        std::string deger = g_bicimi(d.x) + " " + g_bicimi(d.y) + " ";
        deger += daire ? g_bicimi(d.D) : g_bicimi(d.g) + " " + g_bicimi(d.h) + " " + g_bicimi(d.r);
        _kutu_ac(sx, sy, daire ? "X Y Ø" : "X Y G Y r", deger,
                 [this, i](const std::string& s) { _delik_koy(i, s); });
    }
}

std::string OzelCizim::_sag_tik(double sx, double sy, int kok_x, int kok_y) {
    // While drawing, a right click closes the outline. With the edit tool it opens a menu when it
    // hits an edge, and the menu's path is returned; otherwise the result is an empty string.
    if (arac == "ciz") {
        _kapat();
        return "";
    }
    if (arac != "duzenle") return "";
    const auto o = bul(gor, noktalar, kapali, delikler, sx, sy);
    if (!o || o->tur != "kenar") return "";
    const int i = o->i;
    // No corner has the index -1, so this passes a set that names no real corner.
    const std::set<int> hic{-1};
    const Nokta q = _yakala(sx, sy, &hic).q;
    const std::string m = tuval + ".menu";
    // The menu reuses one path, and Tk refuses to create a second widget under an existing path.
    if (y.var_mi(m)) y.cagir("destroy", m);
    y.cagir("menu", m, "-tearoff", 0);
    y.cagir(m, "add", "command", "-label", kilit.count(i) ? "Ölçü kilidini aç" : "Ölçüyü kilitle", "-command",
            y.geri_cagri(m, [this, i] {
                _kilit_degistir(i);
                yenile();
            }));
    // The new corner goes where the edge was right-clicked, as snapped at that moment, not where
    // the menu entry is picked.
    y.cagir(m, "add", "command", "-label", "Araya köşe ekle", "-command", y.geri_cagri(m, [this, i, q] {
                _kose_ekle(i, q);
                yenile();
            }));
    y.cagir("tk_popup", m, kok_x, kok_y);
    return m;
}

// ------------------------------------------------------------ keys

bool OzelCizim::_tus(const std::string& ks, const std::string& ch, int durum) {
    std::string kucuk = ks;
    // Lower-cased so that undo also works with Shift or Caps Lock, when the key arrives as "Z".
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : kucuk) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Bit 4 of the state is Control. Undo is tested first, so it works under every tool and its
    // "z" does not reach the drawing keys.
    if ((durum & 4) && kucuk == "z") {
        _geri_al();
        return true;
    }
    if (arac == "ciz") {
        // Characters for a typed length and angle are gathered in `yazilan`, as in "250 30", until
        // Enter applies them. The size test rejects keys without a character and characters of
        // several bytes.
        const bool kabul = ch.size() == 1 && ((ch[0] >= '0' && ch[0] <= '9') || ch[0] == '.' || ch[0] == ',' ||
                                              ch[0] == '-' || ch[0] == '<' || ch[0] == ' ');
        if (kabul) {
            yazilan += ch;
        } else if (ks == "BackSpace") {
            // Backspace first eats the typed text; with none left it removes the last corner.
            if (!yazilan.empty()) yazilan.pop_back();
            else _son_koseyi_sil();
        } else if (ks == "Return" || ks == "KP_Enter") {
            _yazilani_uygula();
        } else if (ks == "Escape") {
            yazilan.clear();
        } else if (ks == "c" || ks == "C") {
            _kapat();
        }
        yenile();
        // The draw tool claims every key, including those it has no use for.
        return true;
    }
    // Delete acts on the item last found under the pointer. With nothing there the key is reported
    // as unused.
    if (arac == "duzenle" && ks == "Delete" && uzerinde) {
        _ogeyi_sil();
        yenile();
        return true;
    }
    return false;
}

// ------------------------------------------------------------ entry box

void OzelCizim::_kutu_ac(double sx, double sy, const std::string& etiket, const std::string& deger,
                         std::function<void(const std::string&)> uygula) {
    // One box is open at a time; opening another discards the text of the first.
    _kutu_kapat();
    const std::string c = tuval + ".kutu" + std::to_string(++sayac);
    y.cagir("frame", c, "-background", RENK_KENAR, "-padx", 1, "-pady", 1);
    y.cagir("frame", c + ".i", "-background", "white");
    y.cagir("pack", c + ".i");
    y.cagir("label", c + ".i.l", "-text", etiket, "-background", "white", "-font", yazi8());
    y.cagir("pack", c + ".i.l", "-side", "left", "-padx", tk::liste(4, 2));
    const std::string e = c + ".i.e";
    // Counts characters, not bytes, since a non-ASCII letter takes several bytes in UTF-8. "60 20
    // 0" has 7 characters and gives a width of 9, while "10" gets the minimum of 8.
    y.cagir("ttk::entry", e, "-width", std::max(8, static_cast<int>(Tcl_NumUtfChars(deger.c_str(), -1)) + 2));
    y.cagir(e, "insert", 0, tk::Ham{deger});
    y.cagir("pack", e, "-side", "left", "-padx", tk::liste(0, 2), "-pady", 2);
    // The text is read before the box closes, because closing destroys the entry. `uygula` may run
    // host code that deletes this editor, so the flag is held weakly and checked before any member
    // is used again.
    auto tamam = [this, e, uygula](tk::Olay& o) {
        o.kes = true;
        const std::string metin = y.cagir(e, "get").metin();
        std::weak_ptr<bool> canli = canli_;
        _kutu_kapat();
        uygula(metin);
        if (canli.expired() || !*canli.lock()) return;
        if (y.var_mi(tuval)) y.cagir("focus", tuval);
        yenile();
    };
    y.bagla(e, "<Return>", tamam);
    y.bagla(e, "<KP_Enter>", tamam);
    // Escape closes the box without applying its text and hands the keyboard back to the canvas.
    y.bagla(e, "<Escape>", [this](tk::Olay& o) {
        o.kes = true;
        _kutu_kapat();
        if (y.var_mi(tuval)) y.cagir("focus", tuval);
    });
    // Keeps the box's left edge at least 160 pixels from the right border: on a canvas 600 wide, a
    // click at 580 puts it at 440 instead of 592.
    const double x = std::min(sx + 12, genislik() - 160);
    const std::string kimlik =
        y.cagir(tuval, "create", "window", x, sy + 10, "-window", c, "-anchor", "nw").metin();
    // The canvas item's id is kept beside the frame's path: yenile needs the id to spare the box,
    // and closing needs both.
    _kutu = std::make_pair(c, kimlik);
    y.cagir("focus", e);
    // The preset value is selected, so typing replaces it at once.
    y.cagir(e, "selection", "range", 0, "end");
    y.cagir(e, "icursor", "end");
}

void OzelCizim::_kutu_kapat() {
    if (!_kutu) return;
    // Copied and cleared before any Tk call, so a nested call finds no box to close. Deleting the
    // canvas item does not destroy the frame it held, hence the second step, and the separate try
    // blocks let that step run even when the first fails.
    const auto [c, kimlik] = *_kutu;
    _kutu.reset();
    try {
        y.cagir(tuval, "delete", kimlik);
    } catch (const TkHatasi&) {
    }
    try {
        if (y.var_mi(c)) y.cagir("destroy", c);
    } catch (const TkHatasi&) {
    }
}

// ------------------------------------------------------------ drawing

std::optional<std::array<double, 4>> OzelCizim::_etiket(double x, double yy, const std::string& metin,
                                                         const std::string& renk, const std::string& arka) {
    // The text is drawn first because its extent is known only afterwards. The background is then
    // fitted around it with a small margin.
    const std::string t =
        y.cagir(tuval, "create", "text", x, yy, "-text", tk::Ham{metin}, "-fill", renk, "-font", yazi8()).metin();
    const auto b = y.cagir(tuval, "bbox", t).liste();
    if (b.size() != 4) return std::nullopt;
    std::array<double, 4> k{b[0].ondalik(), b[1].ondalik(), b[2].ondalik(), b[3].ondalik()};
    const std::string r = y.cagir(tuval, "create", "rectangle", k[0] - 2, k[1] - 1, k[2] + 2, k[3] + 1, "-fill",
                                  arka, "-outline", "")
                              .metin();
    // The background goes just below its own text, not to the bottom of the canvas, so it still
    // covers the lines drawn earlier. The returned box is the text's, which the caller uses to
    // place the lock sign.
    y.cagir(tuval, "lower", r, t);
    return k;
}

void OzelCizim::_kilit_simgesi(double x, double yy, const std::string& renk) {
    // The sign is a half-circle shackle, two short legs and a filled body. It reaches 4.5 pixels
    // to each side of x, so the caller's distance of 9 from the text leaves a gap.
    y.cagir(tuval, "create", "arc", x - 3, yy - 8, x + 3, yy - 1, "-start", 0, "-extent", 180, "-style", "arc",
            "-outline", renk, "-width", 1.5);
    y.cagir(tuval, "create", "line", x - 3, yy - 4.5, x - 3, yy - 2, "-fill", renk, "-width", 1.5);
    y.cagir(tuval, "create", "line", x + 3, yy - 4.5, x + 3, yy - 2, "-fill", renk, "-width", 1.5);
    y.cagir(tuval, "create", "rectangle", x - 4.5, yy - 2, x + 4.5, yy + 4, "-fill", renk, "-outline", renk);
}

void OzelCizim::_izgara_ciz() {
    const double W = genislik(), H = yukseklik();
    // The drawn step is worked out from the chosen grid and the current scale, so it need not
    // equal the snapping step.
    const double adim = cizilen_izgara_adimi(_izgara(), gor.k);
    const Nokta sol_ust = gor.dunya(0, 0), sag_alt = gor.dunya(W, H);
    // Counting whole multiples keeps the lines exact, where adding the step repeatedly would
    // drift. With a step of 10 and a left edge at -23, i starts at -3, so the first line lies at
    // -30, just outside the view. Every tenth line is darker, on the negative side too.
    for (long long i = static_cast<long long>(std::floor(sol_ust.x / adim)); i * adim <= sag_alt.x; ++i) {
        const double sx = gor.ekran(i * adim, 0).x;
        y.cagir(tuval, "create", "line", sx, 0, sx, H, "-fill", i % 10 == 0 ? "#CBD5E1" : "#E5E7EB");
    }
    // Runs from the bottom edge upwards, since sketch y grows up while canvas y grows down.
    for (long long j = static_cast<long long>(std::floor(sag_alt.y / adim)); j * adim <= sol_ust.y; ++j) {
        const double sy = gor.ekran(0, j * adim).y;
        y.cagir(tuval, "create", "line", 0, sy, W, sy, "-fill", j % 10 == 0 ? "#CBD5E1" : "#E5E7EB");
    }
    const Nokta o = gor.ekran(0, 0);
    y.cagir(tuval, "create", "line", o.x, 0, o.x, H, "-fill", "#94A3B8");
    y.cagir(tuval, "create", "line", 0, o.y, W, o.y, "-fill", "#94A3B8");
}

void OzelCizim::yenile() {
    // The whole picture is rebuilt on each call, and the drawing order is the stacking order:
    // grid, remnant, outline, holes, labels, corners, pointer. An open entry box is spared from
    // the wipe, which keeps its text and focus.
    std::optional<std::string> kutu;
    if (_kutu) kutu = _kutu->second;
    try {
        if (!y.var_mi(tuval)) return;
        if (!kutu) y.cagir(tuval, "delete", "all");
        else
            for (const std::string& i : y.cagir(tuval, "find", "all").metinler())
                if (i != *kutu) y.cagir(tuval, "delete", i);
    } catch (const TkHatasi&) {
        return;
    }
    _izgara_ciz();
    const Kalan kal = kalan();
    const int n = static_cast<int>(noktalar.size());

    // Remnant.
    if (kal) {
        // a is the remnant's lower left corner and b its upper right one, so b.y is the top edge
        // on the canvas.
        const Nokta a = gor.ekran(0, 0), b = gor.ekran(kal->first, kal->second);
        y.cagir(tuval, "create", "rectangle", a.x, b.y, b.x, a.y, "-outline", AMBER, "-dash", tk::liste(6, 3),
                "-width", 1.5);
        _etiket((a.x + b.x) / 2, b.y - 9, g_bicimi(kal->first) + " × " + g_bicimi(kal->second), KAHVE);
    }

    // Validity.
    bool gecerli = false;
    if (kapali) {
        // A refused edit's message stands while the sketch equals the state stored with it. The
        // first change drops that state, and the validity result is reported again.
        if (_ret && !(*_ret == durum())) _ret.reset();
        std::string neden;
        try {
            // Called for its exception alone: the geometry is discarded, and the error's text
            // becomes the reason shown.
            ozel_geometri(degerler());
            gecerli = true;
        } catch (const DegerHatasi& e) {
            neden = e.what();
        }
        if (!_ret) {
            // The flag keeps the wrapper from storing this report as a refused edit. An empty
            // reason is passed on as well, which tells the host that the outline is valid.
            _denetimde = true;
            hata(neden);
            _denetimde = false;
        }
    }

    // Outline.
    std::optional<Nokta_listesi> dis;
    bool tasar = false;
    if (kapali && n >= 3) {
        // An unreadable radius leaves 0, so the outline is still drawn, with sharp corners.
        double r = 0.0;
        try {
            r = _sayi(r_metni.empty() ? "0" : r_metni);
        } catch (const DegerHatasi&) {
        }
        // A self-crossing outline is drawn with its plain corners; rounding is applied to the
        // others.
        dis = kendini_kesiyor(noktalar) ? noktalar : koseleri_yuvarla(noktalar, r);
        if (kal)
            for (Nokta p : *dis)
                if (p.x < -1e-6 || p.y < -1e-6 || p.x > kal->first + 1e-6 || p.y > kal->second + 1e-6) {
                    tasar = true;
                    break;
                }
        // The outline turns red for either problem, but the fill turns red only for invalid
        // geometry, so a valid shape that merely leaves the remnant can be told apart.
        const char* kenar = gecerli && !tasar ? RENK_KENAR : KIRMIZI;
        y.cagir(tuval, "create", "polygon", koordinatlar(gor, *dis), "-fill", gecerli ? RENK_DOLGU : "#FEE2E2",
                "-outline", kenar, "-width", 2);
    } else if (n >= 2) {
        y.cagir(tuval, "create", "line", koordinatlar(gor, noktalar), "-fill", RENK_KENAR, "-width", 2);
    }

    // Holes.
    for (int i = 0; i < static_cast<int>(delikler.size()); ++i) {
        const EskizDeligi& d = delikler[i];
        const char* renk = uzerinde == Isaret{"delik", i} ? KIRMIZI : RENK_KENAR;
        const Nokta c = gor.ekran(d.x, d.y);
        std::string metin;
        // The hole's height in millimetres, which sets how far above the centre its label goes.
        double s;
        if (d.tur == "daire") {
            const double R = d.D / 2 * gor.k;
            y.cagir(tuval, "create", "oval", c.x - R, c.y - R, c.x + R, c.y + R, "-fill", "white", "-outline", renk,
                    "-width", 1.5);
            metin = "Ø" + g_bicimi(d.D);
            s = d.D;
        } else {
            const Nokta a = gor.ekran(d.x - d.g / 2, d.y - d.h / 2), b = gor.ekran(d.x + d.g / 2, d.y + d.h / 2);
            y.cagir(tuval, "create", "rectangle", a.x, a.y, b.x, b.y, "-fill", "white", "-outline", renk, "-width",
                    1.5);
            metin = g_bicimi(d.g) + "×" + g_bicimi(d.h);
            s = d.h;
        }
        y.cagir(tuval, "create", "line", c.x - 4, c.y, c.x + 4, c.y, "-fill", renk);
        y.cagir(tuval, "create", "line", c.x, c.y - 4, c.x, c.y + 4, "-fill", renk);
        // The label clears the hole's upper edge by 9 pixels: a 20 mm hole at 2 pixels per mm puts
        // it 20 / 2 * 2 + 9 = 29 above the centre. Very small holes use at least 10.
        _etiket(c.x, c.y - std::max(10.0, s / 2 * gor.k + 9), metin, renk);
    }

    // Edge dimensions.
    const double yon = kapali && n >= 3 && alan_hesapla(noktalar) > 0 ? 1.0 : -1.0;
    // An open outline lacks the edge back to the start. With no corners this gives -1 and the loop
    // does not run.
    const int kenar_sayisi = kapali ? n : n - 1;
    for (int i = 0; i < kenar_sayisi; ++i) {
        const Nokta a = noktalar[i], b = noktalar[(i + 1) % n];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        // Coinciding corners have no direction, and the division by L below would fail.
        if (L < 1e-9) continue;
        const double nx = (b.y - a.y) / L * yon, ny = -(b.x - a.x) / L * yon;
        const Nokta m = gor.ekran((a.x + b.x) / 2, (a.y + b.y) / 2);
        const bool ustunde = uzerinde == Isaret{"kenar", i};
        if (ustunde) {
            const Nokta ea = gor.ekran(a), eb = gor.ekran(b);
            y.cagir(tuval, "create", "line", ea.x, ea.y, eb.x, eb.y, "-fill", AMBER, "-width", 3);
        }
        // Trailing zeros are cut, then a bare point: "250.0" becomes "250" and "42.4" stays. This
        // relies on the text having a decimal point, since "250" alone would shrink to "25".
        std::string metin = bir_ondalik(L);
        while (metin.back() == '0') metin.pop_back();
        if (metin.back() == '.') metin.pop_back();
        if (metin == "-0") metin = "0";
        // The shift is 13 pixels at any zoom. ny is subtracted because canvas y grows downwards.
        const double lx = m.x + nx * 13, ly = m.y - ny * 13;
        if (kilit.count(i)) {
            const char* arka = ustunde ? KAHVE : RENK_KENAR;
            // A locked length is shown in white on a filled plate, with the lock sign to the right
            // of the text at its middle height.
            if (auto k = _etiket(lx, ly, metin, "white", arka)) _kilit_simgesi((*k)[2] + 9, ((*k)[1] + (*k)[3]) / 2, arka);
        } else {
            _etiket(lx, ly, metin, ustunde ? KAHVE : "#1F2937", ustunde ? "#FFF7ED" : "white");
        }
    }

    // Corner angles.
    if (kapali && n >= 3 && !kendini_kesiyor(noktalar)) {
        const auto v = _vektorler();
        for (int i = 0; i < n; ++i) {
            const double aci = _ic_aci(i);
            // Corners within 0.05 degrees of 90, 180 or 270 get no label, which keeps ordinary
            // right-angled outlines uncluttered.
            if (std::min({std::fabs(aci - 90), std::fabs(aci - 180), std::fabs(aci - 270)}) < 0.05) continue;
            // The incoming edge is reversed, so both vectors point away from the corner.
            const Vektor e1{-v[(i - 1 + n) % n].x, -v[(i - 1 + n) % n].y}, e2 = v[i];
            const double l1 = std::hypot(e1.x, e1.y), l2 = std::hypot(e2.x, e2.y);
            if (l1 < 1e-9 || l2 < 1e-9) continue;
            // The sum of the two unit vectors points along the bisector of the smaller angle. It
            // vanishes for a straight corner, which is skipped for want of a direction.
            const double bx = e1.x / l1 + e2.x / l2, by = e1.y / l1 + e2.y / l2, lb = std::hypot(bx, by);
            if (lb < 1e-6) continue;
            // Scales the bisector to 24 pixels and turns it round for angles above 180, so the
            // label stays inside the shape. For 60 degrees between (1, 0) and (0.5, 0.866), the
            // sum has length 1.732 and the label moves by about (20.8, 12).
            const double kk = (aci < 180 ? 1.0 : -1.0) * 24 / lb;
            const Nokta s = gor.ekran(noktalar[i]);
            _etiket(s.x + bx * kk, s.y - by * kk, _yuvarla(aci) + "°", "#7C3AED", "#F5F3FF");
        }
    }

    // Corners.
    for (int i = 0; i < n; ++i) {
        const Nokta s = gor.ekran(noktalar[i]);
        const bool ustunde = uzerinde == Isaret{"kose", i};
        const double rr = ustunde ? 5 : 3.5;
        // The first corner is red even when not hovered, as it is the one to click to close the
        // outline.
        y.cagir(tuval, "create", "oval", s.x - rr, s.y - rr, s.x + rr, s.y + rr, "-fill",
                i == 0 || ustunde ? KIRMIZI : RENK_KENAR, "-outline", "white");
    }

    // Pointer.
    if (fare) {
        const Nokta f = gor.ekran(*fare);
        if (arac == "ciz") {
            // Previews the edge from the last corner to the pointer. Typed text takes the place of
            // the measured length and angle; with the last corner at (0, 0) and the pointer at
            // (30, 40) the measurement is 50.0 at 53 degrees.
            if (n >= 1 && !kapali) {
                const Nokta p = noktalar.back();
                const double L = std::hypot(fare->x - p.x, fare->y - p.y);
                const double aci = std::atan2(fare->y - p.y, fare->x - p.x) * 180.0 / M_PI;
                const Nokta ep = gor.ekran(p);
                y.cagir(tuval, "create", "line", ep.x, ep.y, f.x, f.y, "-fill", RENK_KENAR, "-dash", tk::liste(4, 3));
                if (!yazilan.empty())
                    _etiket(f.x + 16, f.y + 16, yazilan + "▏", "#1F5FBF", "#DBEAFE");
                else
                    _etiket(f.x + 16, f.y + 16,
                            bir_ondalik(L) + "  ∠" + std::to_string(static_cast<long long>(std::nearbyint(aci))) + "°");
            } else if (!yazilan.empty()) {
                _etiket(f.x + 16, f.y + 16, yazilan + "▏", "#1F5FBF", "#DBEAFE");
            }
            if (hiza && n >= 1 && !kapali) {
                const Nokta h = gor.ekran(*hiza);
                y.cagir(tuval, "create", "line", h.x, h.y, f.x, f.y, "-fill", AMBER, "-dash", tk::liste(2, 3));
            }
            // Drawn when the point comes from a snap, so the user sees that a click will hit it
            // exactly.
            if (yakalanan)
                y.cagir(tuval, "create", "rectangle", f.x - 5, f.y - 5, f.x + 5, f.y + 5, "-outline", AMBER, "-width",
                        2);
            y.cagir(tuval, "create", "line", f.x - 8, f.y, f.x + 8, f.y, "-fill", "#9CA3AF");
            y.cagir(tuval, "create", "line", f.x, f.y - 8, f.x, f.y + 8, "-fill", "#9CA3AF");
        } else if (arac == "daire" || arac == "dikdortgen") {
            y.cagir(tuval, "create", "line", f.x - 8, f.y, f.x + 8, f.y, "-fill", KIRMIZI);
            y.cagir(tuval, "create", "line", f.x, f.y - 8, f.x, f.y + 8, "-fill", KIRMIZI);
        }
    }

    // Status lines.
    if (kapali && gecerli && dis) {
        // The overall size is taken from the rounded outline, so rounding off a sharp tip can make
        // it smaller than the span of the corners.
        double x0 = dis->front().x, x1 = x0, y0 = dis->front().y, y1 = y0;
        for (Nokta p : *dis) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        y.cagir(olcu, "configure", "-text",
                "Dış ölçü " + bir_ondalik(x1 - x0) + " × " + bir_ondalik(y1 - y0) + " mm  —  " +
                    std::to_string(delikler.size()) + " delik");
    } else if (!kapali) {
        y.cagir(olcu, "configure", "-text",
                std::to_string(n) + " köşe — şekli kapatın (ilk köşeye tıklayın ya da sağ tık)");
    } else {
        y.cagir(olcu, "configure", "-text", "");
    }
    if (kal && kapali && gecerli && dis) {
        // The verdicts are tried from the easiest: already inside as drawn, fits after moving,
        // fits after a quarter turn, does not fit.
        const auto [yerinde, donuk] = kalana_sigar_mi(*dis, kal->first, kal->second);
        const char* yesil = "#15803D";
        if (!tasar) y.cagir(sigar, "configure", "-text", "✓ Kalan parçanın içinde", "-foreground", yesil);
        else if (yerinde)
            y.cagir(sigar, "configure", "-text", "✓ Kalan parçaya sığar (taşındığında)", "-foreground", yesil);
        else if (donuk)
            y.cagir(sigar, "configure", "-text", "✓ 90° döndürülünce sığıyor", "-foreground", yesil);
        else y.cagir(sigar, "configure", "-text", "✗ Kalan parçaya sığmıyor", "-foreground", KIRMIZI);
    } else {
        // Clears an old verdict once the outline is open or invalid, or the remnant is gone.
        y.cagir(sigar, "configure", "-text", "");
    }
    // The spared box is older than everything just drawn, so it is raised back to the top.
    if (kutu) y.cagir(tuval, "raise", *kutu);
}

}  // namespace velmorak
