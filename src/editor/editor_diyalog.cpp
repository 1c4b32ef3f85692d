/*
 * Builds the editor's Tk dialogs, above all a form generated from a list of field descriptions
 * with initial values in JSON. sayilar_ac creates the window and returns at once, while sayilar
 * also waits until it is gone and hands back the result. Window and caller share a Form_durumu,
 * whose result is filled only when the input is accepted, so every other way of closing yields
 * nullopt. Helpers in ic create the window first and take the modal grab last, once the widgets
 * exist. Numbers are shown with a decimal comma.
 */
#include "editor/editor_diyalog.h"

#include "editor/editor_diyalog_ic.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/errors.h"
#include "core/numbers.h"
#include "ui/simge.h"
#include "tk/modal.h"

namespace velmorak::cizim_diyaloglari {

namespace ic {

namespace {
// Shared by all dialogs and never reset, so a closed dialog's number is not handed out again.
int sayac = 0;
}  // namespace

// Returns an unused widget path. The root "." contributes nothing, since a leading ".." would be
// no valid path: the first form gives ".diyalog_sayi1" under the root and ".ed.diyalog_sayi1"
// under ".ed".
std::string yeni_yol(tk::Yorumlayici& y, const std::string& ust, const char* ad) {
    std::string p;
    do {
        p = (ust == "." ? std::string() : ust) + ".diyalog_" + ad + std::to_string(++sayac);
    } while (y.var_mi(p));
    return p;
}

void pencere(tk::Yorumlayici& y, const std::string& p, const std::string& ust, const std::string& baslik) {
    y.cagir("toplevel", p);
    y.cagir("wm", "title", p, baslik);
    // ust may be any widget inside a window, so its toplevel is looked up; the dialog then stays
    // above that window.
    y.cagir("wm", "transient", p, y.cagir("winfo", "toplevel", ust).metin());
    y.cagir("wm", "resizable", p, 0, 0);
}

// Call it after the dialog's widgets exist, because odak must name a real widget. An empty odak
// leaves the focus to modal_tut.
void tut(tk::Yorumlayici& y, const std::string& p, const std::string& odak) {
    tk::modal_tut(y, p, {}, odak);
    if (!odak.empty()) {
        y.cagir("focus", odak);
        try {
            // Selects the whole text so that typing replaces it. Widgets without these subcommands
            // raise TkHatasi, which is ignored since they have no text to select.
            y.cagir(odak, "selection", "range", 0, "end");
            y.cagir(odak, "icursor", "end");
        } catch (const TkHatasi&) {
        }
    }
}

// Creates the window with a white heading band and returns its path. The content and the call to
// tut are left to the caller.
std::string _baslikli(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                      const std::string& alt_baslik, const char* ad) {
    const std::string p = yeni_yol(y, ust, ad);
    pencere(y, p, ust, baslik);
    y.cagir(p, "configure", "-background", ZEMIN);
    const std::string bant = p + ".ust";
    y.cagir("frame", bant, "-background", "white");
    y.cagir("pack", bant, "-fill", "x");
    y.cagir("label", bant + ".b", "-text", baslik, "-background", "white", "-font", tk::Ham{"{Segoe UI Semibold} 15"});
    // Two numbers in -pady are the space above and below, here 14 and 2 pixels; Ham passes them as
    // one Tcl list.
    y.cagir("pack", bant + ".b", "-anchor", "w", "-padx", 20, "-pady", tk::Ham{"14 2"});
    y.cagir("label", bant + ".a", "-text", alt_baslik, "-background", "white", "-font", tk::Ham{"{Segoe UI} 9"});
    y.cagir("pack", bant + ".a", "-anchor", "w", "-padx", 20, "-pady", tk::Ham{"0 12"});
    return p;
}

void zemin_stili(tk::Yorumlayici& y) {
    // The style is global to the interpreter, so it is set just when the colour differs and not
    // again for each dialog.
    if (y.cagir("ttk::style", "configure", "Zemin.TRadiobutton", "-background").metin() != ZEMIN)
        y.cagir("ttk::style", "configure", "Zemin.TRadiobutton", "-background", ZEMIN);
}

}  // namespace ic

using namespace ic;

namespace {

// Floats are tested first because is_number is true for them as well, and the integer branch would
// cut off their decimals. Null gives an empty field.
std::string baslangic_metni(const Json& v) {
    if (v.is_number_float()) return _yaz(v.get<double>());
    if (v.is_number()) return std::to_string(v.get<long long>());
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

}  // namespace

std::optional<double> _sayi(const std::string& metin) {
    // The unit a field shows may end its text, never stand inside it.
    static constexpr std::string_view BIRIMLER[] = {"mm", "°"};
    return yazilan_sayi(metin, true, BIRIMLER);
}

// Writes a number for display without trailing zeros: with three decimals 2.5 goes from "2.500" to
// "2,5", and 10 from "10.000" to "10". At least one decimal is printed, and zeros are cut only
// after a point, so those of a whole number such as 100 survive.
std::string _yaz(double v, int basamak) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", std::max(1, basamak), v);
    std::string s = b;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// ------------------------------------------------------------ number form

struct Form_durumu {
    // Each field gets both variables, but just one is bound to a widget: onay for a checkbox,
    // metin for everything else.
    struct Alan {
        Form_alani a;
        tk::Degisken<std::string> metin;
        tk::Degisken<bool> onay;
    };
    std::vector<Alan> alanlar;
    // Stays empty until the form is accepted; that is how a cancelled form is told from one with
    // empty fields.
    std::optional<Json> sonuc;
};

// Opens the form and returns its path and state without waiting. The caller may watch the window
// itself or, like sayilar, block until it closes.
Acik_form sayilar_ac(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                     const Form_alanlari& alanlar, const Json& degerler, const std::string& aciklama) {
    const std::string p = yeni_yol(y, ust, "sayi");
    pencere(y, p, ust, baslik);
    const std::string f = p + ".f";
    y.cagir("ttk::frame", f, "-padding", 14);
    y.cagir("pack", f, "-fill", "both", "-expand", 1);
    if (!aciklama.empty()) {
        y.cagir("ttk::label", f + ".aciklama", "-text", aciklama, "-wraplength", 320, "-foreground", "#4B5563");
        y.cagir("grid", f + ".aciklama", "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady",
                tk::Ham{"0 8"});
    }
    // The form's state lives as long as its callbacks: the window's.
    auto d = std::make_shared<Form_durumu>();
    std::string ilk;
    // Row 0 belongs to the description, present or not, so the fields start at 1.
    int r = 1;
    for (const Form_alani& a : alanlar) {
        // A key missing from degerler becomes null, which shows as an empty field or an unticked
        // box.
        const Json bas = degerler.is_object() && degerler.contains(a.anahtar) ? degerler.at(a.anahtar) : Json();
        std::string ilk_metin = baslangic_metni(a.tur == "onay" ? Json() : bas);
        // _yaz writes decimal commas, but these fields accept only a point; without the swap the
        // form would refuse its own initial value.
        if (a.nokta_ile) std::replace(ilk_metin.begin(), ilk_metin.end(), ',', '.');
        d->alanlar.push_back({a, y.degisken<std::string>(ilk_metin),
                              y.degisken<bool>(bas.is_boolean() && bas.get<bool>())});
        // This reference holds only until the next push_back moves the list, so it must not be
        // captured by a callback.
        const Form_durumu::Alan& al = d->alanlar.back();
        const std::string w = f + ".a" + std::to_string(r);
        if (a.tur == "onay") {
            y.cagir("ttk::checkbutton", w, "-text", a.etiket, "-variable", al.onay.ad());
            y.cagir("grid", w, "-row", r, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", 2);
        } else {
            y.cagir("ttk::label", w + "e", "-text", a.etiket);
            y.cagir("grid", w + "e", "-row", r, "-column", 0, "-sticky", "w", "-pady", 2, "-padx", tk::Ham{"0 8"});
            if (a.tur == "secim") {
                // Wide enough for its longest choice (a few characters spare
                // for a longer translation), so that none is cut.
                long en_uzun = 16;
                // Counts characters and not UTF-8 bytes. A longest choice of 20 characters gives
                // width 24; the result stays between 16 and 40.
                for (const std::string& s : a.secenekler)
                    en_uzun = std::max(en_uzun, 4 + static_cast<long>(std::count_if(s.begin(), s.end(), [](char c) {
                                                    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                                                })));
                y.cagir("ttk::combobox", w, "-textvariable", al.metin.ad(), "-values", a.secenekler, "-state", "readonly",
                        "-width", std::min(en_uzun, 40L));
            } else {
                y.cagir("ttk::entry", w, "-textvariable", al.metin.ad(), "-width", 18);
            }
            y.cagir("grid", w, "-row", r, "-column", 1, "-sticky", "w", "-pady", 2);
            // The first field that is not a checkbox receives the focus when the form opens.
            if (ilk.empty()) ilk = w;
        }
        ++r;
    }
    const std::string hata = f + ".hata";
    y.cagir("ttk::label", hata, "-text", "", "-foreground", KIRMIZI);
    y.cagir("grid", hata, "-row", r, "-column", 0, "-columnspan", 2, "-sticky", "w");
    const std::string dg = f + ".dugmeler";
    y.cagir("ttk::frame", dg);
    y.cagir("grid", dg, "-row", r + 1, "-column", 0, "-columnspan", 2, "-sticky", "e", "-pady", tk::Ham{"10 0"});
    // Collects all values in a local object first. The first bad field shows a message and
    // returns, so the window stays open and the result stays empty.
    auto tamam = [&y, d, p, hata] {
        Json j = Json::object();
        for (const auto& al : d->alanlar) {
            const Form_alani& a = al.a;
            if (a.tur == "onay") {
                j[a.anahtar] = al.onay.al();
            } else if (a.tur == "sayi" || a.tur == "tamsayi") {
                if (a.nokta_ile && al.metin.al().find(',') != std::string::npos) {
                    y.cagir(hata, "configure", "-text", "Ondalık ayırıcı olarak nokta yazın (örnek: 2.5).");
                    return;
                }
                auto v = _sayi(al.metin.al());
                // A value below the field's minimum is treated like text that is no number and
                // gets the same message.
                if (v && a.en_az && *v < *a.en_az) v.reset();
                // Near 9e15 doubles stop telling neighbouring whole numbers apart; the bound also
                // keeps the cast to long long in range.
                if (v && a.tur == "tamsayi" && std::abs(*v) > 9e15) v.reset();
                if (!v) {
                    y.cagir(hata, "configure", "-text", "Sayıları kontrol edin.");
                    return;
                }
                if (a.tur == "tamsayi")
                    j[a.anahtar] = static_cast<long long>(yuvarla_cift(*v));
                else
                    j[a.anahtar] = *v;
            } else {
                j[a.anahtar] = al.metin.al();
            }
        }
        // The result has to be stored before the window is destroyed, since that ends the wait in
        // sayilar, which then reads it.
        d->sonuc = std::move(j);
        y.cagir("destroy", p);
    };
    y.cagir("ttk::button", dg + ".tamam", "-text", "Tamam", "-command", y.geri_cagri(p, tamam));
    y.cagir("ttk::button", dg + ".iptal", "-text", "İptal", "-command", y.geri_cagri(p, [&y, p] { y.cagir("destroy", p); }));
    y.cagir("pack", dg + ".tamam", "-side", "left", "-padx", 4);
    y.cagir("pack", dg + ".iptal", "-side", "left");
    y.bagla(p, "<Return>", [tamam](tk::Olay&) { tamam(); });
    // Escape closes the window just as the cancel button does, without touching the result.
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    tut(y, p, ilk);
    return {p, d};
}

std::optional<Json> sayilar(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                            const Form_alanlari& alanlar, const Json& degerler, const std::string& aciklama) {
    const Acik_form f = sayilar_ac(y, ust, baslik, alanlar, degerler, aciklama);
    // The window may already be gone at this point, and tkwait fails on a path that does not
    // exist. The state is still readable afterwards because f shares its ownership.
    if (y.var_mi(f.yol)) y.cagir("tkwait", "window", f.yol);
    return f.durum->sonuc;
}

}  // namespace velmorak::cizim_diyaloglari
