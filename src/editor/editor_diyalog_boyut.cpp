// The resize dialog: its logic and its window.
#include "editor/editor_diyalog_boyut.h"

#include "core/errors.h"
#include "editor/editor_diyalog.h"
#include "editor/editor_diyalog_ic.h"
#include "ui/simge.h"

namespace velmorak::cizim_diyaloglari {

using namespace ic;

// ------------------------------------------------------------------ logic

Boyut_mantigi::Boyut_mantigi(double genislik, double yukseklik, const Json& onceki_)
    : g0(genislik), y0(yukseklik), kilit(true), merkez("merkez") {
    // A null or non-object `onceki` becomes an empty object, so the three `contains` tests below
    // fail and the starting values stay: lock on, centre "merkez", no history.
    const Json onceki = onceki_.is_object() ? onceki_ : Json::object();
    if (onceki.contains("kilit")) kilit = truthy(onceki["kilit"]);
    if (onceki.contains("merkez") && onceki["merkez"].is_string()) merkez = onceki["merkez"].get<std::string>();
    // Entries that are not numbers are skipped without an error; the rest keep their order and
    // duplicates.
    if (onceki.contains("gecmis") && onceki["gecmis"].is_array())
        for (const Json& v : onceki["gecmis"])
            if (v.is_number()) gecmis.push_back(metin(v.get<double>()));
}

// The "mm" written here is removed again by `_sayi`, so a text from this method can sit in a field
// and be read back by `diger` and `sonuc`.
std::string Boyut_mantigi::metin(double v) { return _yaz(v) + "mm"; }

// The factor comes from the opening size and not from the two current fields, so the rounding to
// three decimals does not build up over repeated edits. Opened at 200 x 100, "50" typed as width
// gives 50 * 100 / 200, so the height becomes "25mm".
std::optional<std::string> Boyut_mantigi::diger(const std::string& hangi, const std::string& yazi) const {
    if (!kilit) return std::nullopt;
    const auto v = _sayi(yazi);
    // Half-typed, empty, zero or negative text gives nothing, and the other field then keeps its
    // text while the user is still typing.
    if (!v || *v <= 0) return std::nullopt;
    // The test on the opening size guards the division. For a drawing opened at 200 x 0, a new
    // width yields the height "0mm", while a new height yields nothing.
    if (hangi == "g" && g0 > 0) return metin(*v * y0 / g0);
    if (hangi == "y" && y0 > 0) return metin(*v * g0 / y0);
    return std::nullopt;
}

std::string Boyut_mantigi::uyari() const { return kilit ? "" : "Kilit açıldı. Grafiğin yeni boyutuna dikkat edin!"; }

std::optional<Json> Boyut_mantigi::sonuc(const std::string& g_, const std::string& y_, const std::string& merkez_) const {
    auto g = _sayi(g_), yy = _sayi(y_);
    // A dimension that opened at zero, such as the height of a flat line, ignores its field, even
    // an unreadable one, and passes on its opening value. Opened at 200 x 0, the texts "50mm" and
    // "abc" are accepted as 50 x 0.
    if (g0 <= 1e-9) g = g0;
    if (y0 <= 1e-9) yy = y0;
    // The positive test covers just the dimensions that opened above the threshold; without that
    // condition a flat drawing would be refused each time.
    if (!g || !yy || (g0 > 1e-9 && *g <= 0) || (y0 > 1e-9 && *yy <= 0)) return std::nullopt;
    return Json{{"g", *g}, {"y", *yy}, {"merkez", merkez_}, {"kilit", kilit}};
}

// ----------------------------------------------------------------- window

struct Boyut_durumu {
    // The button toggles the lock in this copy, and OK reports it from here.
    Boyut_mantigi m;
    tk::Degisken<std::string> g_var, y_var, merkez_var;
    // True while the code itself writes a field; `degisti` then returns at once. It starts true
    // and is released when the window is built.
    bool oto = true;
    // Stays empty until OK is accepted, so cancelling needs no code of its own to report nothing.
    std::optional<Json> sonuc;
};

// An open dialog and a cancelled one both give nothing here; whoever shows the dialog without
// waiting must check separately whether the window still exists.
std::optional<Json> Acik_boyut::sonuc() const { return durum ? durum->sonuc : std::nullopt; }

Acik_boyut boyut_degistir_ac(tk::Yorumlayici& y, const std::string& ust, double genislik, double yukseklik,
                             const Json& onceki) {
    // The state receives a copy of this object. The local one serves the building below, for the
    // history lists, and does not follow later lock changes.
    Boyut_mantigi m(genislik, yukseklik, onceki);
    auto d = std::make_shared<Boyut_durumu>(Boyut_durumu{m, y.degisken<std::string>(Boyut_mantigi::metin(genislik)),
                                                         y.degisken<std::string>(Boyut_mantigi::metin(yukseklik)),
                                                         y.degisken<std::string>(m.merkez), true, std::nullopt});
    const std::string baslik = "boyutu değiştirin";
    const std::string p =
        _baslikli(y, ust, baslik, "bu fonksiyon grafiklerin boyutunu değiştirmek için kullanılır.", "boyut");

    const std::string iz = p + ".izgara";
    y.cagir("frame", iz, "-background", ZEMIN);
    y.cagir("pack", iz, "-fill", "x", "-padx", 36, "-pady", tk::Ham{"14 4"});
    auto etiket = [&](const std::string& w, const std::string& yazi, int satir) {
        y.cagir("label", w, "-text", yazi, "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 10"});
        y.cagir("grid", w, "-row", satir, "-column", 0, "-sticky", "w", "-pady", 4);
    };
    etiket(iz + ".mevcut", "Mevcut boyut:", 0);
    // Columns 1 and 3 place the current sizes directly above the two entry fields, leaving column
    // 2 to the lock.
    for (auto [c, v] : {std::pair{1, genislik}, std::pair{3, yukseklik}}) {
        const std::string w = iz + ".m" + std::to_string(c);
        const std::string s = Boyut_mantigi::metin(v);
        y.cagir("ttk::combobox", w, "-width", 11, "-values", std::vector<std::string>{s});
        y.cagir(w, "set", s);
        y.cagir(w, "configure", "-state", "disabled");
        y.cagir("grid", w, "-row", 0, "-column", c, "-sticky", "w", "-pady", 4);
    }
    etiket(iz + ".yeni", "yeni boyutu girin", 1);
    const std::string e_g = iz + ".g", e_y = iz + ".y";
    y.cagir("ttk::combobox", e_g, "-width", 11, "-textvariable", d->g_var.ad(), "-values", m.gecmis);
    y.cagir("ttk::combobox", e_y, "-width", 11, "-textvariable", d->y_var.ad(), "-values", m.gecmis);
    y.cagir("grid", e_g, "-row", 1, "-column", 1, "-sticky", "w");
    y.cagir("grid", e_y, "-row", 1, "-column", 3, "-sticky", "w");
    const std::string kg = iz + ".kilit";
    y.cagir("frame", kg, "-background", ZEMIN);
    y.cagir("grid", kg, "-row", 1, "-column", 2, "-padx", 4);
    y.cagir("label", kg + ".s", "-text", "─", "-foreground", "#6B7280", "-background", ZEMIN);
    const std::string b_kilit = kg + ".b";
    y.cagir("label", kg + ".d", "-text", "─", "-foreground", "#6B7280", "-background", ZEMIN);
    const std::string uyari = p + ".uyari";
    y.cagir("label", uyari, "-text", "", "-foreground", KIRMIZI, "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 10"});
    // The callbacks hold the state (their commands live with the window).
    std::weak_ptr<Boyut_durumu> zd = d;
    // The callbacks that lock a weak pointer do nothing once the state is gone. `degisti` is also
    // registered on the state's own variables, where a shared pointer could make the state keep
    // itself alive.
    auto gorunum = [&y, zd, b_kilit, uyari] {
        auto d = zd.lock();
        if (!d) return;
        const bool k = d->m.kilit;
        // Tk measures a button's width in characters while it shows text and in pixels once it has
        // an image, hence 26 here against the 2 given at creation.
        y.cagir(b_kilit, "configure", "-image", ui::simge(y, k ? "kilit" : "kilit_acik", 18).ad(), "-background",
                k ? "#DBEAFE" : "#FEE2E2", "-width", 26);
        y.cagir(uyari, "configure", "-text", d->m.uyari());
    };
    auto degisti = [zd](const std::string& hangi) {
        auto d = zd.lock();
        // Writing the height fires the height's own callback. Without this test, typing "50" as
        // width would set the height to "25mm", which would in turn rewrite the width to "50mm"
        // under the user's cursor.
        if (!d || d->oto) return;
        const auto yeni = d->m.diger(hangi, hangi == "g" ? d->g_var.al() : d->y_var.al());
        if (!yeni) return;
        d->oto = true;
        try {
            (hangi == "g" ? d->y_var : d->g_var).ata(*yeni);
        } catch (...) {
            // If the write throws, the flag must still be cleared, or the two fields would stay
            // unlinked for the rest of the dialog.
            d->oto = false;
            throw;
        }
        d->oto = false;
    };
    // Closing the lock lets the width win. Opened at 200 x 100 and edited freely to 80 x 70, the
    // height becomes "40mm". `gorunum` also rewrites the message line, which clears an earlier
    // refusal.
    y.cagir("button", b_kilit, "-relief", "groove", "-font", tk::Ham{"{Segoe UI} 10"}, "-width", 2, "-command",
            y.geri_cagri(p, [d, gorunum, degisti] {
                d->m.kilit = !d->m.kilit;
                gorunum();
                if (d->m.kilit) degisti("g");
            }));
    for (const std::string& w : {kg + ".s", b_kilit, kg + ".d"}) y.cagir("pack", w, "-side", "left");
    y.cagir("pack", uyari, "-anchor", "w", "-padx", 36, "-pady", 4);

    const std::string grup = p + ".merkez";
    y.cagir("labelframe", grup, "-text", "Ölçek merkezi", "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 9"},
            "-padx", 10, "-pady", 4);
    y.cagir("pack", grup, "-fill", "x", "-padx", 36, "-pady", tk::Ham{"2 10"});
    // Themed radio buttons on the group's fill, not the theme's own.
    zemin_stili(y);
    // Grid order makes the index the position: 5 goes to row 1, column 2, the entry with the key
    // "sag".
    for (int i = 0; i < 9; ++i) {
        const std::string w = grup + ".r" + std::to_string(i);
        y.cagir("ttk::radiobutton", w, "-text", MERKEZLER[i].first, "-value", MERKEZLER[i].second, "-variable",
                d->merkez_var.ad(), "-style", "Zemin.TRadiobutton");
        y.cagir("grid", w, "-row", i / 3, "-column", i % 3, "-sticky", "w", "-padx", tk::Ham{"0 30"}, "-pady", 2);
    }
    auto tamam = [&y, zd, p, uyari] {
        auto d = zd.lock();
        if (!d) return;
        auto r = d->m.sonuc(d->g_var.al(), d->y_var.al(), d->merkez_var.al());
        if (!r) {
            // A refusal keeps the window and both texts, so the user can correct them and press OK
            // again.
            y.cagir(uyari, "configure", "-text", BOYUT_RED);
            return;
        }
        // The result must be stored before the window is destroyed, because that ends the wait in
        // `boyut_degistir`, which then reads it.
        d->sonuc = std::move(r);
        y.cagir("destroy", p);
    };
    const std::string dg = p + ".dugmeler";
    y.cagir("frame", dg, "-background", ZEMIN);
    y.cagir("pack", dg, "-fill", "x", "-padx", 16, "-pady", tk::Ham{"4 14"});
    y.cagir("ttk::button", dg + ".iptal", "-text", "Cancel", "-width", 12, "-command",
            y.geri_cagri(p, [&y, p] { y.cagir("destroy", p); }));
    y.cagir("ttk::button", dg + ".tamam", "-text", "OK", "-width", 12, "-command", y.geri_cagri(p, tamam));
    // Packing from the right gives the first button the outer edge, so Cancel is rightmost and OK
    // stands to its left.
    y.cagir("pack", dg + ".iptal", "-side", "right");
    y.cagir("pack", dg + ".tamam", "-side", "right", "-padx", 8);
    gorunum();
    // From here on a change in one field may rewrite the other; the look is already set and the
    // opening texts were written with the flag still up.
    d->oto = false;
    d->g_var.izle([degisti](const std::string&) { degisti("g"); });
    d->y_var.izle([degisti](const std::string&) { degisti("y"); });
    // A pick from the list is passed on here besides the variable callbacks. Handling it twice is
    // harmless, since the other field is computed from the picked one alone and comes out the
    // same.
    for (const auto& [w, h] : {std::pair{e_g, std::string("g")}, std::pair{e_y, std::string("y")}}) {
        const std::string hh = h;
        y.bagla(w, "<<ComboboxSelected>>", [degisti, hh](tk::Olay&) { degisti(hh); });
    }
    y.bagla(p, "<Return>", [tamam](tk::Olay&) { tamam(); });
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    tut(y, p, e_g);
    return {p, d};
}

std::optional<Json> boyut_degistir(tk::Yorumlayici& y, const std::string& ust, double genislik, double yukseklik,
                                   const Json& onceki) {
    const Acik_boyut a = boyut_degistir_ac(y, ust, genislik, yukseklik, onceki);
    // `tkwait window` raises an error for a path that does not exist, so a window already gone is
    // skipped. `a` holds the state across the wait, which keeps the result readable after the
    // window and its callbacks are gone.
    if (y.var_mi(a.yol)) y.cagir("tkwait", "window", a.yol);
    return a.sonuc();
}

}  // namespace velmorak::cizim_diyaloglari
