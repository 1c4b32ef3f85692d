// The standard-part window and the shaped remnant-sheet window (see
// standart_diyalog.h).
#include "standard_parts/standart_diyalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/yerlesim.h"
#include "parts/cizim_onarim.h"
#include "tk/modal.h"

namespace velmorak {

namespace {

// Only goes up, and cocuk puts it at the end of each path it makes, so a form built again under
// the same parent gets a path not used before.
unsigned sayac = 0;

// The root's path is ".", and joining a name to it would give two dots, so it counts as empty:
// with the counter at 0, cocuk(".", "form") gives ".form1", and cocuk(".a", "form") after it
// ".a.form2".
std::string cocuk(const std::string& ust, const std::string& ad) {
    return (ust == "." ? std::string() : ust) + "." + ad + std::to_string(++sayac);
}

// Flattens the points to the x, y, x, y list a canvas polygon takes, with the mapping of
// EskizGorunumu::ekran. Canvas y grows downwards, hence the minus: with k = 2, ox = 10, oy = 100
// the point (5, 20) becomes 20, 60.
std::vector<tk::Nesne> duz(const EskizGorunumu& g, const Nokta_listesi& p) {
    std::vector<tk::Nesne> v;
    for (Nokta q : p) {
        v.push_back(tk::Nesne::ondaliktan(g.ox + q.x * g.k));
        v.push_back(tk::Nesne::ondaliktan(g.oy - q.y * g.k));
    }
    return v;
}

// The box holds its caller until it is answered, so a refused _ekle or _tamam returns only after
// the user has read the reason.
void uyari(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik, const std::string& metin) {
    y.cagir("tk_messageBox", "-parent", ust, "-icon", "warning", "-type", "ok", "-title", baslik, "-message", metin);
}

// Waits until `pen` is gone; the event loop runs meanwhile.
void bekle(tk::Yorumlayici& y, const std::string& pen) {
    // tkwait raises an error for a window that does not exist, and the window may be gone before
    // the wait begins.
    if (y.var_mi(pen)) y.cagir("tkwait", "window", pen);
}

// Holds `pen` modal through the program's one modal helper: the grab once it
// is shown, over an owner on the screen, on top while it stands.
void modal_yap(tk::Yorumlayici& y, const std::string& pen) {
    tk::modal_tut(y, pen);
}

// Callable for a window that is already gone. The destructors run it after a normal close, and a
// TkHatasi leaving a destructor would end the program, so it is swallowed here.
void yoket(tk::Yorumlayici& y, const std::string& pen) {
    try {
        if (y.var_mi(pen)) y.cagir("destroy", pen);
    } catch (const TkHatasi&) {
    }
}

// The row of a name box and a quantity spin box under both windows' forms.
std::string ad_adet_satiri(tk::Yorumlayici& y, const std::string& satir, const char* etiket,
                           const tk::Degisken<std::string>& ad, const tk::Degisken<std::string>& adet) {
    y.cagir("ttk::frame", satir);
    y.cagir("pack", satir, "-fill", "x", "-pady", tk::liste(6, 0));
    y.cagir("ttk::label", satir + ".al", "-text", etiket);
    y.cagir("pack", satir + ".al", "-side", "left");
    y.cagir("ttk::entry", satir + ".ad", "-textvariable", ad, "-width", 26);
    y.cagir("pack", satir + ".ad", "-side", "left", "-padx", 6);
    y.cagir("ttk::label", satir + ".nl", "-text", "Adet");
    y.cagir("pack", satir + ".nl", "-side", "left", "-padx", tk::liste(6, 0));
    // The range binds the arrows only. Typed text reaches the variable unchecked, which is why
    // both windows read it through _adet_oku.
    y.cagir("ttk::spinbox", satir + ".adet", "-from", 1, "-to", 100000, "-textvariable", adet, "-width", 7);
    y.cagir("pack", satir + ".adet", "-side", "left", "-padx", 6);
    // Handed back so that the caller can pack more into the same row, as LevhaCizim does with its
    // two buttons.
    return satir;
}

}  // namespace

// Works in two passes: first the box around the outline, the remnant and `noktalar` gives the
// view, then the items are drawn back to front with it. Hole points do not widen the box. Nothing
// is deleted from the canvas, so a caller that redraws clears it first, as _onizle does.
EskizGorunumu _ciz(tk::Yorumlayici& y, const std::string& c, const Nokta_listesi& dis,
             const std::vector<Nokta_listesi>& delikler, double W, double H, double pay, const Kalan& kalan,
             const Nokta_listesi& noktalar) {
    std::vector<double> xs, ys;
    for (Nokta p : dis) xs.push_back(p.x), ys.push_back(p.y);
    if (kalan) {
        xs.insert(xs.end(), {0.0, kalan->first});
        ys.insert(ys.end(), {0.0, kalan->second});
    }
    for (Nokta p : noktalar) xs.push_back(p.x), ys.push_back(p.y);
    EskizGorunumu g;
    // With no point at all there is no box, and the iterators below would point past the end; the
    // default view goes back and nothing is drawn.
    if (xs.empty()) return g;
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    // One scale for both axes keeps the proportions, and the smaller one makes both sides fit. A
    // 200 × 100 outline in 440 × 300 with pay 16 gives 408 / 200 = 2.04 and 268 / 100 = 2.68, so k
    // is 2.04. The 1e-6 keeps a box without width or height from dividing by zero.
    g.k = std::min((W - 2 * pay) / std::max(*x1 - *x0, 1e-6), (H - 2 * pay) / std::max(*y1 - *y0, 1e-6));
    // Puts the middle of the box on the middle of the area. In the example above, with the outline
    // starting at (0, 0), ox = 220 - 100 * 2.04 = 16 and oy = 150 + 50 * 2.04 = 252, which leaves
    // 48 px free above and below.
    g.ox = W / 2 - (*x0 + *x1) / 2 * g.k;
    g.oy = H / 2 + (*y0 + *y1) / 2 * g.k;
    // Drawn first, since later canvas items cover earlier ones and the outline has to lie on top
    // of the sheet.
    if (kalan)
        y.cagir(c, "create", "rectangle", g.ox, g.oy - kalan->second * g.k, g.ox + kalan->first * g.k, g.oy,
                "-outline", "#F59E0B", "-dash", tk::liste(6, 3), "-fill", "#FFFBEB");
    // One or two points make no area; they have still counted in the fitted box.
    if (dis.size() >= 3)
        y.cagir(c, "create", "polygon", duz(g, dis), "-fill", RENK_DOLGU, "-outline", RENK_KENAR, "-width", 1.5);
    // Holes are white polygons laid over the filled outline, not cut out of it, so they must come
    // after it and they hide the remnant's colour too.
    for (const Nokta_listesi& h : delikler)
        if (!h.empty()) y.cagir(c, "create", "polygon", duz(g, h), "-fill", "white", "-outline", RENK_KENAR);
    return g;
}

int _adet_oku(const std::string& metin) {
    bool bos = true;
    // Blank text has to be recognised before _sayi, which would refuse it as no number. The cast
    // matters because isspace is undefined for the negative char values that UTF-8 bytes can have.
    for (char c : metin)
        if (!std::isspace(static_cast<unsigned char>(c))) bos = false;
    if (bos) return 1;
    // Cut before the range is tested: "2,9" gives 2, while "0,5" becomes 0 and is refused below.
    const double a = std::trunc(_sayi(metin));
    if (a < 1) throw DegerHatasi("Adet en az 1 olmalı.");
    // Tested while still a double, because converting a double beyond int's range is undefined.
    if (a > static_cast<double>(std::numeric_limits<int>::max()))
        throw DegerHatasi("Adet geçerli bir tam sayı olmalı.");
    return static_cast<int>(a);
}

// ------------------------------------------------------------ standard-part window

StandartParcaDiyalogu::StandartParcaDiyalogu(tk::Yorumlayici& yy, const std::string& ust,
                                             const std::vector<Stok>& st)
    : y(yy), ad_var(yy.degisken<std::string>("")), adet_var(yy.degisken<std::string>("1")) {
    for (const Stok& s : st)
        if (s.artik) stoklar.push_back(s);
    pen = cocuk(ust, "standart_parca");
    y.cagir("toplevel", pen);
    y.cagir("wm", "title", pen, "Standart parça ekle");
    y.cagir("wm", "transient", pen, y.cagir("winfo", "toplevel", ust));
    dialogs::boyut_ver(y, pen, 1260, 780, 1060, 680);
    const std::string ana = pen + ".ana";
    y.cagir("ttk::frame", ana, "-padding", 10);
    y.cagir("pack", ana, "-fill", "both", "-expand", 1);

    // Left pane: the cards.
    const std::string sol = ana + ".sol";
    y.cagir("ttk::frame", sol);
    y.cagir("pack", sol, "-side", "left", "-fill", "both", "-expand", 1);
    y.cagir("ttk::label", sol + ".b", "-text", "Parça türleri — seçin", "-font",
            tk::liste("Segoe UI", 10, "bold"), "-anchor", "w");
    y.cagir("pack", sol + ".b", "-anchor", "w", "-pady", tk::liste(0, 6));
    // In a list narrowed to one column of cards the heading wraps.
    y.bagla(sol, "<Configure>", [this, sol](tk::Olay& o) {
        // A pane not laid out yet reports a width of about 1, and a wrap length of 0 would turn
        // wrapping off; past 8 px the difference stays positive.
        if (o.genislik > 8) y.cagir(sol + ".b", "configure", "-wraplength", o.genislik - 6);
    });
    const std::string kap = sol + ".kap";
    y.cagir("ttk::frame", kap);
    y.cagir("pack", kap, "-fill", "both", "-expand", 1);
    kart_tuval = kap + ".c";
    const std::string kaydirma = kap + ".sb";
    y.cagir("ttk::scrollbar", kaydirma, "-orient", "vertical", "-command", tk::liste(kart_tuval, "yview"));
    // The list asks for two columns of cards, no more; on a narrow screen it
    // gives the right pane the width that pane asks (see below).
    y.cagir("canvas", kart_tuval, "-width", 2 * (KART_G + 8) + 8, "-background", "white", "-highlightthickness", 1,
            "-highlightbackground", "#D4D7DC", "-yscrollcommand", tk::liste(kaydirma, "set"));
    y.cagir("pack", kaydirma, "-side", "right", "-fill", "y");
    y.cagir("pack", kart_tuval, "-side", "left", "-fill", "both", "-expand", 1);
    // A canvas scrolls its items, not widgets packed into it, so the cards are gridded into this
    // frame and the frame is one canvas item. _kartlari_diz finds that item by its "izgara" tag to
    // set its width.
    izgara = kart_tuval + ".izgara";
    y.cagir("frame", izgara, "-background", "white");
    y.cagir(kart_tuval, "create", "window", 0, 0, "-window", izgara, "-anchor", "nw", "-tags", "izgara");
    // The frame's height changes with the number of columns. The scroll region has to follow it,
    // or the last rows could not be scrolled to.
    y.bagla(izgara, "<Configure>", [this](tk::Olay&) {
        y.cagir(kart_tuval, "configure", "-scrollregion", y.cagir(kart_tuval, "bbox", "all"));
    });
    y.bagla(kart_tuval, "<Configure>", [this](tk::Olay&) { _kartlari_diz(); });
    // The wheel scrolls the cards through the shared router, over the card
    // list only; nothing application-wide is bound.
    y.tekerlek_kaydet(kart_tuval);
    // The order of this vector is the order on screen: the free sketch first, then the shapes as
    // TURLER() lists them.
    kartlar.emplace_back(OZEL, _kart(OZEL));
    for (const StandartTur& k : TURLER()) kartlar.emplace_back(k.ad, _kart(k.ad));

    // Right pane.
    sag = ana + ".sag";
    y.cagir("ttk::frame", sag, "-padding", tk::liste(12, 0, 0, 0), "-width", 560);
    // Packed before the card list: in a window narrower than both ask, the
    // list gives way (its cards take fewer columns and it scrolls), never
    // the form, whose rows are laid out for the pane's whole width.
    y.cagir("pack", sag, "-side", "right", "-fill", "y", "-before", sol);
    // The pane keeps the width it is given instead of shrinking to its content; sec() relies on
    // this when it switches between 560 and 780.
    y.cagir("pack", "propagate", sag, 0);
    baslik = sag + ".baslik";
    y.cagir("ttk::label", baslik, "-text", "", "-font", tk::liste("Segoe UI", 12, "bold"), "-anchor", "w");
    y.cagir("pack", baslik, "-anchor", "w");
    const std::string alt = sag + ".alt";
    y.cagir("ttk::frame", alt);
    // Packed before `ayar`, so in a short window the name row, the messages and the buttons keep
    // their room and the form gives way.
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    ayar = sag + ".ayar";
    y.cagir("ttk::frame", ayar);
    y.cagir("pack", ayar, "-fill", "both", "-expand", 1, "-pady", tk::liste(6, 0));

    ad_adet_satiri(y, alt + ".satir", "Parça adı", ad_var, adet_var);
    mesaj = alt + ".mesaj";
    y.cagir("ttk::label", mesaj, "-text", "", "-foreground", "#DC2626", "-wraplength", 530, "-anchor", "w");
    y.cagir("pack", mesaj, "-anchor", "w", "-fill", "x", "-pady", tk::liste(4, 0));
    durum = alt + ".durum";
    y.cagir("ttk::label", durum, "-text", "", "-foreground", "#15803D", "-wraplength", 530, "-anchor", "w");
    y.cagir("pack", durum, "-anchor", "w", "-fill", "x");
    const std::string db = alt + ".dugmeler";
    y.cagir("ttk::frame", db);
    y.cagir("pack", db, "-fill", "x", "-pady", tk::liste(8, 0));
    y.cagir("ttk::button", db + ".kapat", "-text", "Kapat", "-command", y.geri_cagri(db + ".kapat", [this] { _kapat(); }));
    y.cagir("pack", db + ".kapat", "-side", "right");
    y.cagir("ttk::button", db + ".ekle_kapat", "-text", "Ekle ve kapat", "-command",
            y.geri_cagri(db + ".ekle_kapat", [this] { _ekle(true); }));
    y.cagir("pack", db + ".ekle_kapat", "-side", "right", "-padx", 4);
    y.cagir("ttk::button", db + ".ekle", "-text", "Ekle", "-command", y.geri_cagri(db + ".ekle", [this] { _ekle(); }));
    y.cagir("pack", db + ".ekle", "-side", "right");

    // Escape, the window's close button and "Kapat" all go through _kapat, so the editor is
    // dropped before its window in each case.
    y.bagla(pen, "<Escape>", [this](tk::Olay&) { _kapat(); });
    tk::kapanis_protokolu(y, pen, [this] { _kapat(); });
    // Comes after the widgets are built, because sec() writes to the heading, the message line and
    // both panes.
    sec("Dikdörtgen");
    modal_yap(y, pen);
}

// After a normal close both steps find nothing left to do. If the object goes while the window
// stands, the editor is released before the window that holds its widgets.
StandartParcaDiyalogu::~StandartParcaDiyalogu() {
    *canli_ = false;
    ozel.reset();
    yoket(y, pen);
}

// An empty result means no such card. That is the case for the first sec(), when `tur` is still
// empty and there is no old card to reset.
std::string StandartParcaDiyalogu::kart(const std::string& t) const {
    for (const auto& [ad, k] : kartlar)
        if (ad == t) return k;
    return "";
}

// Makes the card and returns its path but does not place it; _kartlari_diz does that once the list
// has a width. The picture comes from the same geometri and _ciz as the preview, with the shape's
// default values.
std::string StandartParcaDiyalogu::_kart(const std::string& t) {
    const std::string c = cocuk(izgara, "kart");
    y.cagir("canvas", c, "-width", KART_G, "-height", KART_Y, "-background", "white", "-highlightthickness", 1,
            "-highlightbackground", "#D4D7DC", "-highlightcolor", "#D4D7DC", "-cursor", "hand2");
    try {
        StandartSekil s;
        // The free sketch has no default values to draw from, so its card shows a fixed sample
        // outline with one round hole.
        if (t == OZEL) {
            s.dis = {{0, 0}, {60, 0}, {60, 20}, {90, 20}, {90, 50}, {30, 60}, {0, 40}};
            s.delikler = {daire_noktalari({20, 20}, 7)};
        } else {
            s = geometri(t, varsayilan_degerler(t));
        }
        // The bottom 30 px stay out of the fitted area for the caption, whose centre is at KART_Y
        // - 15.
        _ciz(y, c, s.dis, s.delikler, KART_G, KART_Y - 30, 12);
    } catch (const DegerHatasi&) {
        // The card keeps its caption without a drawing.
    }
    y.cagir(c, "create", "text", KART_G / 2, KART_Y - 15, "-text", t, "-font",
            tk::liste("Segoe UI", 8), "-fill", "#111827", "-width", KART_G - 6, "-justify", "center");
    // The name is captured by value here and below: the parameter is a reference that no longer
    // holds when the event comes.
    y.bagla(c, "<Button-1>", [this, t](tk::Olay&) { sec(t); });
    y.bagla(c, "<Enter>", [this, t, c](tk::Olay&) {
        // The chosen card is left alone on entering and leaving, so the pointer does not wipe the
        // mark sec() put on it.
        if (tur != t) y.cagir(c, "configure", "-highlightbackground", RENK_KENAR, "-highlightcolor", RENK_KENAR);
    });
    y.bagla(c, "<Leave>", [this, t, c](tk::Olay&) {
        if (tur != t) y.cagir(c, "configure", "-highlightbackground", "#D4D7DC", "-highlightcolor", "#D4D7DC");
    });
    return c;
}

// Runs at each size change of the card list, so it moves cards only when the number of columns
// differs from the one last used.
void StandartParcaDiyalogu::_kartlari_diz() {
    const int W = static_cast<int>(y.cagir("winfo", "width", kart_tuval).tam());
    // Each card counts with its padding of 4 px on both sides. A list narrower than one card still
    // gets one column, which also keeps the divisions below off zero.
    const int sutun = std::max(1, (W - 8) / (KART_G + 8));
    // The columns share the list's whole width: what is left beside them
    // goes evenly between the cards, not into an empty strip at the right.
    if (W > 1) y.cagir(kart_tuval, "itemconfigure", "izgara", "-width", std::max(W - 2, sutun * (KART_G + 8)));
    // The cells stay as they are; only the shared width set above had to follow the new size.
    if (sutun == _sutun) return;
    // Runs to the larger of the old and new counts, so dropped columns lose their weight. Going
    // from 3 to 2, column 2 is set to weight 0 and leaves the "kart" group; otherwise it would go
    // on taking a third of the width while empty.
    for (int c = 0; c < std::max(sutun, _sutun); ++c)
        y.cagir("grid", "columnconfigure", izgara, c, "-weight", c < sutun ? 1 : 0, "-uniform",
                c < sutun ? "kart" : "");
    _sutun = sutun;
    // Fills row by row: with 2 columns the card at index 5 lands in row 2, column 1.
    for (std::size_t i = 0; i < kartlar.size(); ++i)
        y.cagir("grid", kartlar[i].second, "-row", static_cast<int>(i) / sutun, "-column",
                static_cast<int>(i) % sutun, "-padx", 4, "-pady", 4);
}

// Moves the mark from the old card to the new one, empties the form and builds the one for `t`.
// Choosing the current card again starts over: name, quantity and fields return to their defaults.
// Parts already added stay in `eklenenler`.
void StandartParcaDiyalogu::sec(const std::string& t) {
    if (const std::string eski = kart(tur); !eski.empty())
        y.cagir(eski, "configure", "-background", "white", "-highlightbackground", "#D4D7DC", "-highlightcolor",
                "#D4D7DC", "-highlightthickness", 1);
    tur = t;
    if (const std::string k = kart(t); !k.empty())
        y.cagir(k, "configure", "-background", RENK_SECILI, "-highlightbackground", RENK_KENAR, "-highlightcolor",
                RENK_KENAR, "-highlightthickness", 2);
    y.cagir(baslik, "configure", "-text", t);
    ad_var.ata("");
    adet_var.ata("1");
    _hata("");
    for (const std::string& c : y.cagir("winfo", "children", ayar).metinler()) y.cagir("destroy", c);
    ozel.reset();
    vars.clear();
    // With no canvas name _onizle returns at once. `tur` already names the new shape here, so a
    // preview before _alanlar has finished would read a set of fields that does not match it.
    tuval.clear();
    olcu.clear();
    y.cagir(sag, "configure", "-width", t == OZEL ? 780 : 560);
    if (t == OZEL) {
        ozel = std::make_unique<OzelCizim>(y, ayar, stoklar, [this](const std::string& m) { _hata(m); });
    } else {
        _alanlar(t);
    }
}

// The check covers a message that arrives when the window and its label are already gone.
void StandartParcaDiyalogu::_hata(const std::string& metin) {
    if (y.var_mi(mesaj)) y.cagir(mesaj, "configure", "-text", metin);
}

// Builds a label and an entry for each field of the shape, then the size line and the preview
// canvas. A name without a table row leaves the pane empty.
void StandartParcaDiyalogu::_alanlar(const std::string& t) {
    const StandartTur* k = tur_kaydi(t);
    if (!k) return;
    const std::string f = cocuk(ayar, "form");
    y.cagir("ttk::frame", f);
    y.cagir("pack", f, "-fill", "x");
    int r = 0;
    for (const StandartAlan& a : k->alanlar) {
        y.cagir("ttk::label", f + ".l" + std::to_string(r), "-text", a.etiket);
        y.cagir("grid", f + ".l" + std::to_string(r), "-row", r, "-column", 0, "-sticky", "w", "-pady", 2);
        // The default is in place before the watcher is attached. From then on each change of the
        // text redraws the preview; while the form is being built _onizle returns early because
        // `tuval` is still empty.
        auto v = y.degisken<std::string>(_f(a.varsayilan));
        v.izle([this](const std::string&) { _onizle(); });
        y.cagir("ttk::entry", f + ".e" + std::to_string(r), "-textvariable", v, "-width", 10);
        y.cagir("grid", f + ".e" + std::to_string(r), "-row", r, "-column", 1, "-sticky", "w", "-padx", 6);
        // The variable moves into `vars` so that it lives as long as its entry; _degerler reads
        // the values from there under the field's key.
        vars.emplace_back(a.anahtar, std::move(v));
        ++r;
    }
    // The size line sits under the preview but is packed before it, so a
    // short window takes its room from the preview, never the line's: with
    // the longest forms at 1024 × 700 the canvas asks more than is left. It
    // wraps at the pane's width as the message lines do.
    tuval = cocuk(ayar, "onizleme");
    olcu = cocuk(ayar, "olcu");
    y.cagir("ttk::label", olcu, "-text", "", "-foreground", "#4B5563", "-wraplength", 530);
    y.cagir("pack", olcu, "-side", "bottom", "-anchor", "w");
    y.cagir("canvas", tuval, "-width", 440, "-height", 300, "-background", "white", "-highlightthickness", 1,
            "-highlightbackground", "#D4D7DC");
    y.cagir("pack", tuval, "-fill", "both", "-expand", 1, "-pady", tk::liste(8, 0));
    // Also brings the first drawing: the canvas has no size yet at this point, and this event
    // comes when the layout gives it one.
    y.bagla(tuval, "<Configure>", [this](tk::Olay&) { _onizle(); });
}

// Reads the texts afresh at each call. The first field that is not a number ends it with
// DegerHatasi, so callers never get a half-filled set.
Degerler StandartParcaDiyalogu::_degerler() const {
    Degerler d;
    for (const auto& [anahtar, v] : vars) d[anahtar] = _sayi(v.al());
    return d;
}

// Clears the canvas before reading the fields, so a refused value leaves an empty preview and a
// message, not a drawing of earlier values.
void StandartParcaDiyalogu::_onizle() {
    if (tuval.empty() || !y.var_mi(tuval)) return;
    y.cagir(tuval, "delete", "all");
    StandartSekil s;
    try {
        s = geometri(tur, _degerler());
        // Reached only when the values gave a shape, so a message from an earlier keystroke goes
        // away as soon as the form is valid again.
        _hata("");
    } catch (const DegerHatasi& e) {
        const std::string m = e.what();
        _hata(m.empty() ? "Değerleri kontrol edin." : m);
        y.cagir(olcu, "configure", "-text", "");
        return;
    }
    // A canvas not shown yet reports a width of 1. The floor of 100 keeps the area inside the two
    // 16 px margins positive, at 68 px or more.
    const double W = std::max(100.0, y.cagir("winfo", "width", tuval).ondalik());
    const double H = std::max(100.0, y.cagir("winfo", "height", tuval).ondalik());
    _ciz(y, tuval, s.dis, s.delikler, W, H, 16);
    double w = 0, h = 0;
    // The largest coordinates serve as the size, which holds for an outline that starts at (0, 0).
    for (Nokta p : s.dis) w = std::max(w, p.x), h = std::max(h, p.y);
    // The absolute values make the result independent of the direction in which outline and holes
    // run.
    double net = std::fabs(alan_hesapla(s.dis));
    for (const Nokta_listesi& d : s.delikler) net -= std::fabs(alan_hesapla(d));
    // Areas are in mm², and 100 mm² make 1 cm²: a plain 200 × 100 rectangle shows 200.0 cm².
    y.cagir(olcu, "configure", "-text",
            "Dış ölçü " + bir_ondalik(w) + " × " + bir_ondalik(h) + " mm  —  net alan " + bir_ondalik(net / 100) +
                " cm²  —  " + std::to_string(s.delikler.size()) + " delik");
}

// Everything that can be refused happens inside the try, so a refusal shows its reason, adds
// nothing and leaves the window open, even when `kapat` is set. After a success the window also
// stays open unless `kapat` is set, so several parts can be added in one visit.
bool StandartParcaDiyalogu::_ekle(bool kapat) {
    std::shared_ptr<Parca> p;
    std::string ad;
    int adet = 1;
    try {
        adet = _adet_oku(adet_var.al());
        ad = std::string(ascii_kirp(ad_var.al()));
        if (tur == OZEL) {
            // The empty text is turned into the general message by the handler below.
            if (!ozel) throw DegerHatasi("");
            // a name the program gives is stored in the language shown
            if (ad.empty()) ad = t("Özel parça");
            p = parca_olustur(tur, ozel->degerler(), ad, adet);
        } else {
            const Degerler v = _degerler();
            // The suggestion is made from the values, so they are read before the name is settled.
            if (ad.empty()) ad = t(_ad_oner(tur, v));
            p = parca_olustur(tur, v, ad, adet);
        }
    } catch (const DegerHatasi& e) {
        const std::string m = e.what();
        uyari(y, pen, "Standart parça", m.empty() ? "Değerleri kontrol edin." : m);
        return false;
    }
    eklenenler.push_back(p);
    // Written before a possible close, while the label still exists. The total counts the whole
    // visit, across shapes.
    y.cagir(durum, "configure", "-text",
            "Eklendi: " + oldugu_gibi(ad) + " ×" + std::to_string(adet) + "  (bu pencereden toplam " +
                std::to_string(eklenenler.size()) + " parça)");
    if (kapat) _kapat();
    return true;
}

// Closing does not undo anything: the parts in `eklenenler` remain and the entry function returns
// them.
void StandartParcaDiyalogu::_kapat() {
    ozel.reset();
    yoket(y, pen);
}

std::vector<std::shared_ptr<Parca>> standart_parca_diyalogu(tk::Yorumlayici& y, const std::string& ust,
                                                            const std::vector<Stok>& stoklar) {
    // The window's callbacks hold a pointer to this object, so it has to outlive the wait below.
    StandartParcaDiyalogu d(y, ust, stoklar);
    bekle(y, d.pen);
    // Copies the list of shared pointers, so the parts live on after the window object is
    // destroyed.
    return d.eklenenler;
}

// ------------------------------------------------------------ shaped remnant-sheet window

LevhaCizim::LevhaCizim(tk::Yorumlayici& yy, const std::string& ust, const std::string& ad,
                       std::optional<int> adet, const std::optional<Json>& sekil)
    : y(yy), ad_var(yy.degisken<std::string>(ad)),
      adet_var(yy.degisken<std::string>(adet && *adet != 0 ? std::to_string(*adet) : std::string("1"))) {
    pen = cocuk(ust, "levha_ciz");
    y.cagir("toplevel", pen);
    y.cagir("wm", "title", pen, "Levha çiz");
    y.cagir("wm", "transient", pen, y.cagir("winfo", "toplevel", ust));
    dialogs::boyut_ver(y, pen, 980, 760, 820, 600);
    const std::string ana = pen + ".ana";
    y.cagir("ttk::frame", ana, "-padding", 10);
    y.cagir("pack", ana, "-fill", "both", "-expand", 1);

    const std::string alt = ana + ".alt";
    y.cagir("ttk::frame", alt);
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    const std::string satir = ad_adet_satiri(y, alt + ".satir", "Plaka adı", ad_var, adet_var);
    // Only destroys the window. `sonuc` stays unset, and that is how the caller learns of a
    // cancel.
    y.cagir("ttk::button", satir + ".iptal", "-text", "İptal", "-command",
            y.geri_cagri(satir + ".iptal", [this] { yoket(y, pen); }));
    y.cagir("pack", satir + ".iptal", "-side", "right");
    y.cagir("ttk::button", satir + ".tamam", "-text", "Tamam", "-command",
            y.geri_cagri(satir + ".tamam", [this] { _tamam(); }));
    y.cagir("pack", satir + ".tamam", "-side", "right", "-padx", 4);
    mesaj = alt + ".mesaj";
    y.cagir("ttk::label", mesaj, "-text", "", "-foreground", "#DC2626", "-wraplength", 900, "-anchor", "w");
    y.cagir("pack", mesaj, "-anchor", "w", "-fill", "x", "-pady", tk::liste(4, 0));

    y.cagir("ttk::label", ana + ".ipucu", "-foreground", "#4B5563", "-anchor", "w", "-text",
            "Artık plakanın şeklini çizin — parçalar yalnız bu şeklin içine dizilir (deliklere ve kenar payına "
            "girmez).");
    y.cagir("pack", ana + ".ipucu", "-anchor", "w", "-pady", tk::liste(0, 4));

    // Handed to the editor and used below for a damaged sketch. It captures `this`, so the object
    // must outlive the editor; the destructor sees to that by resetting `ozel` first.
    auto hata = [this](const std::string& m) {
        if (y.var_mi(mesaj)) y.cagir(mesaj, "configure", "-text", m);
    };
    ozel = std::make_unique<OzelCizim>(y, ana, std::vector<Stok>{}, hata, false);

    // A stored sketch is checked before any of it is used: a damaged one
    // (wrong types, non-finite numbers, locks beyond the corners) opens an
    // empty sketch and says so.
    const Json* es = nullptr;
    // No shape, a shape without "eskiz" and a null "eskiz" all leave `es` null and open an empty
    // sketch without a message. The pointer goes into the caller's `sekil`, so it is used only
    // within this constructor.
    if (sekil && sekil->is_object())
        if (auto it = sekil->find("eskiz"); it != sekil->end() && !it->is_null()) es = &*it;
    if (es && !es->empty()) {
        try {
            // A refusal is thrown here, before the first assignment, so the editor never holds
            // part of a damaged sketch.
            const EskizKaydi k = eskiz_oku(*es);
            ozel->noktalar = k.degerler.noktalar;
            ozel->delikler = k.degerler.delikler;
            ozel->kilit = k.kilit;
            // Three corners are the least that enclose an area. A stored sketch with two opens as
            // an unfinished line with the drawing tool, one with three or more as a closed outline
            // with the editing tool.
            ozel->kapali = ozel->noktalar.size() >= 3;
            ozel->r_var.ata(_f(k.degerler.r));
            ozel->arac_var.ata(ozel->kapali ? "duzenle" : "ciz");
            // Called last, when the sketch, its closed state and the tool's variable all hold
            // their new values.
            ozel->_arac_degisti();
        } catch (const DegerHatasi& e) {
            hata(std::string(e.what()) + " Boş bir çizim açıldı.");
        }
    }
    y.bagla(pen, "<Escape>", [this](tk::Olay&) { yoket(y, pen); });
    modal_yap(y, pen);
}

// The editor goes first, as it holds the callback into this object and its widgets live in the
// window.
LevhaCizim::~LevhaCizim() {
    ozel.reset();
    yoket(y, pen);
}

// Builds the whole record in a local and hands it to `sonuc` only when nothing was refused. After
// a refusal the window stays open with the drawing as it was, and `sonuc` is still unset.
bool LevhaCizim::_tamam() {
    Json kayit;
    try {
        const int adet = _adet_oku(adet_var.al());
        // The record keeps both forms: `v`, the sketch as edited, goes under "eskiz" so the window
        // can open it again, and `s`, the geometry worked out from it, gives "dis" and "delikler".
        const EskizDegerleri v = ozel->degerler();
        const StandartSekil s = ozel_geometri(v);
        // The outline goes through _ccw and each hole through _cw, so the stored directions do not
        // depend on the way the user drew them.
        const Nokta_listesi dis = _ccw(s.dis);
        double g = 0, h = 0;
        // The sheet is measured from the origin: its size is the largest x and y, not the extent
        // between the corners.
        for (Nokta p : dis) g = std::max(g, p.x), h = std::max(h, p.y);
        auto liste = [](const Nokta_listesi& n) {
            Json j = Json::array();
            for (Nokta p : n) j.push_back(Json::array({dort_basamak(p.x), dort_basamak(p.y)}));
            return j;
        };
        Json delikler = Json::array();
        for (const Nokta_listesi& d : s.delikler) delikler.push_back(liste(_cw(d)));
        std::string ad(ascii_kirp(ad_var.al()));
        // a name the program gives is stored in the language shown
        if (ad.empty()) ad = t("Artık");
        kayit = Json::object();
        kayit["ad"] = ad;
        kayit["adet"] = adet;
        kayit["g"] = dort_basamak(g);
        kayit["y"] = dort_basamak(h);
        Json sekil = Json::object();
        sekil["dis"] = liste(dis);
        sekil["delikler"] = delikler;
        // The edge locks are kept by the editor and are not part of `v`, so they are passed along
        // here; the constructor restores them from the same entry.
        sekil["eskiz"] = eskiz_json(v, ozel->kilit);
        kayit["sekil"] = sekil;
    } catch (const DegerHatasi& e) {
        const std::string m = e.what();
        uyari(y, pen, "Levha çiz", m.empty() ? "Çizimi kontrol edin." : m);
        return false;
    }
    sonuc = std::move(kayit);
    yoket(y, pen);
    return true;
}

std::optional<Json> levha_ciz_diyalogu(tk::Yorumlayici& y, const std::string& ust, const std::string& ad,
                                       std::optional<int> adet, const std::optional<Json>& sekil) {
    // `sonuc` is filled by an accepted "Tamam" alone, so closing the window in another way returns
    // nothing.
    LevhaCizim l(y, ust, ad, adet, sekil);
    bekle(y, l.pen);
    return l.sonuc;
}

}  // namespace velmorak
