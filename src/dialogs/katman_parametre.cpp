// The layer parameter screens (see katman_parametre.h).
#include "dialogs/katman_parametre.h"

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "dialogs/kaydirma.h"
#include "dialogs/katman_mantik.h"
#include "dialogs/kutuphane_mantik.h"
#include "dialogs/parametre_kutuphanesi.h"
#include "dialogs/sayi_metni.h"
#include "dialogs/yerlesim.h"
#include "ui/simge.h"
#include "tk/modal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace velmorak::dialogs {

using tk::liste;

// --- message boxes and file dialogs -----------------------------------------------

namespace {

// Builds the modal windows in which layer parameters and the machine profile are edited.
// KatmanParametreleri puts one KatmanSekmesi per shown layer beside the general page,
// parametre_duzenle shows a single tab for one record, and makine_profili the general page alone.
// A tab keeps its record in p, and the form's bindings point into the dictionaries of p, so
// replacing p must be followed by _doldur. Values go from p to the Tk variables on loading and
// come back in topla, which refuses whatever denetle refuses. The profile inside Kutuphane is read
// and written under its lock, and user messages go through the shared parametre_kutulari set.
tk::Nesne tur_listesi(const ParametreKutulari::Turler& turler) {
    std::vector<tk::Nesne> l;
    // Tk's -filetypes wants pairs of a name and a list of patterns. The pattern text is split as a
    // Tcl list, so "*.lxds *.nsds" becomes two patterns under one name.
    for (const auto& [ad, desen] : turler) l.push_back(liste(ad, tk::Nesne::metinden(desen).liste()));
    return tk::Nesne::listeden(std::span<const tk::Nesne>(l));
}

}  // namespace

// The functions capture nothing and get the interpreter and the parent window on each call, so one
// set serves all windows.
ParametreKutulari tk_parametre_kutulari() {
    ParametreKutulari k;
    k.mesaj = [](tk::Yorumlayici& y, const std::string& ust, const std::string& tur, const std::string& baslik,
                 const std::string& metin) {
        // "bilgi" needs no branch: whatever is neither "hata" nor "uyari" gets the info icon.
        const char* simge = tur == "hata" ? "error" : tur == "uyari" ? "warning" : "info";
        y.cagir("tk_messageBox", "-parent", ust, "-icon", simge, "-type", "ok", "-title", baslik, "-message", metin);
    };
    k.evet_hayir = [](tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                      const std::string& metin) {
        return y.cagir("tk_messageBox", "-parent", ust, "-icon", "question", "-type", "yesno", "-title", baslik,
                       "-message", metin)
                   .metin() == "yes";
    };
    k.dosya_ac = [](tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                    const ParametreKutulari::Turler& turler, bool coklu) {
        tk::Nesne s = y.cagir("tk_getOpenFile", "-parent", ust, "-title", baslik, "-filetypes", tur_listesi(turler),
                              "-multiple", coklu);
        // With -multiple off Tk returns a plain path, and reading that as a list would split it at
        // its spaces. A cancelled dialog returns an empty text, which becomes an empty vector, so
        // callers test for emptiness alone.
        if (!coklu) {
            std::string tek = s.metin();
            return tek.empty() ? std::vector<std::string>{} : std::vector<std::string>{tek};
        }
        return s.metinler();
    };
    k.json_kaydet = [](tk::Yorumlayici& y, const std::string& ust, const std::string& onerilen) {
        // A cancelled dialog gives an empty text, which is passed on as it is.
        return y
            .cagir("tk_getSaveFile", "-parent", ust, "-filetypes", tur_listesi({{"JSON", "*.json"}}),
                   "-defaultextension", ".json", "-initialfile", onerilen)
            .metin();
    };
    k.klasor_sec = [](tk::Yorumlayici& y, const std::string& ust, const std::string& baslik) {
        return y.cagir("tk_chooseDirectory", "-parent", ust, "-title", baslik).metin();
    };
    return k;
}

// The set is built on first use and handed out by reference, so a function assigned to one of its
// slots stays in force for later calls in the whole process.
ParametreKutulari& parametre_kutulari() {
    static ParametreKutulari k = tk_parametre_kutulari();
    return k;
}

// --- shared window helpers -----------------------------------------------------

namespace {

unsigned& pencere_sayaci() {
    static unsigned n = 0;
    return n;
}

// Path of the window opened last by KatmanParametreleri, parametre_duzenle or makine_profili.
// Closing does not clear it, so it can name a window that is gone; the help window and the curve
// editor do not set it.
std::string son_pencere;

// Children of the root window "." are named ".katman1" and not "..katman1", so the root's own dot
// is dropped. The running number gives a window opened again under the same parent a path of its
// own.
std::string alt_yol(const std::string& ust, const std::string& ad) {
    return (ust == "." ? std::string() : ust) + "." + ad + std::to_string(++pencere_sayaci());
}

std::string ust_pencere(tk::Yorumlayici& y, const std::string& w) {
    return y.cagir("winfo", "toplevel", w).metin();
}

// Runs in destructors and in catch blocks, where a second exception would end the program or hide
// the first one. A window that is already gone is no error.
void yok_et(tk::Yorumlayici& y, const std::string& w) noexcept {
    try {
        if (y.var_mi(w)) y.cagir("destroy", w);
    } catch (...) {
    }
}

}  // namespace

// Tk answers with a list of windows, of which the first is taken. An empty text stands for "nobody
// holds the grab", and grab_geri_ver then does nothing.
std::string simdiki_grab(tk::Yorumlayici& y) {
    try {
        auto g = y.cagir("grab", "current").metinler();
        return g.empty() ? std::string() : g.front();
    } catch (const TkHatasi&) {
        return "";
    }
}

void grab_al(tk::Yorumlayici& y, const std::string& pen) {
    // Held by the modal helper for as long as the window stands: the grab
    // once it is shown, the keyboard, and the window over an owner on the
    // screen; called again, the window takes the grab back.
    if (y.var_mi(pen)) tk::modal_tut(y, pen);
}

void grab_geri_ver(tk::Yorumlayici& y, const std::string& onceki) {
    // The window closed gave the grab back through the helper; the rule
    // puts the one holding it now on top.
    if (!onceki.empty()) tk::modal_yenile(y);
}

namespace {

// Shows `pen` modally: takes the grab, waits until the window is gone and
// gives the grab back to the window that held it before.
void modal_bekle(tk::Yorumlayici& y, const std::string& pen) {
    const std::string onceki = simdiki_grab(y);
    grab_al(y, pen);
    // The window may be gone by now, and tkwait raises an error for a path that does not exist.
    if (y.var_mi(pen)) y.cagir("tkwait", "window", pen);
    grab_geri_ver(y, onceki);
}

// Widget classes take their state in different ways. The ttk buttons use state flags, a combobox
// goes back to readonly so that no free text can be typed, and SayiKutusu switches itself. The
// class is asked from Tk, so callers can pass a mixed list of paths, as _delme_durum does.
void etkinlestir(tk::Yorumlayici& y, const std::string& w, bool etkin) {
    const std::string sinif = y.cagir("winfo", "class", w).metin();
    if (sinif == "SayiKutusu") SayiKutusu::durum_ayarla(y, w, etkin);
    else if (sinif == "TCombobox") y.cagir(w, "configure", "-state", etkin ? "readonly" : "disabled");
    else if (sinif == "TCheckbutton" || sinif == "TRadiobutton" || sinif == "TButton")
        y.cagir(w, "state", etkin ? "!disabled" : "disabled");
    else y.cagir(w, "configure", "-state", etkin ? "normal" : "disabled");
}

// A variable that is gone or unset raises an error in Tcl. It reads as an empty text here, which
// the callers handle like an empty box.
std::string var_metni(tk::Yorumlayici& y, const std::string& var) {
    try {
        return y.cagir("set", var).metin();
    } catch (const TkHatasi&) {
        return "";
    }
}

// An error while reading counts as not ticked, so a missing variable keeps the optional page, time
// or curve switched off.
bool var_dogru(tk::Yorumlayici& y, const std::string& var) {
    try {
        return y.cagir("set", var).mantik();
    } catch (const TkHatasi&) {
        return false;
    }
}

const tk::Nesne YAZI9() { return liste("Segoe UI", 9); }

// The empty first entry lets the gas stay unset on the cutting and piercing pages. The film and
// cooling pages list GAZLAR without it.
std::vector<std::string> gaz_secenekleri() {
    std::vector<std::string> s{""};
    s.insert(s.end(), GAZLAR.begin(), GAZLAR.end());
    return s;
}

}  // namespace

std::string son_parametre_penceresi() { return son_pencere; }

// --- help ----------------------------------------------------------------------------

std::string makineden_parametre_yardimi(tk::Yorumlayici& y, const std::string& ust) {
    const std::string pen = alt_yol(ust, "yardim");
    y.cagir("toplevel", pen);
    y.cagir("wm", "title", pen, "Makineden parametre al");
    y.cagir("wm", "transient", pen, ust_pencere(y, ust));
    const std::string t = pen + ".t";
    y.cagir("text", t, "-width", 86, "-height", 28, "-font", liste("Segoe UI", 10), "-wrap", "word", "-relief",
            "flat", "-padx", 14, "-pady", 10);
    // The folder emoji lies outside what Tk draws here: the icon stands in its place.
    const std::string metin = velmorak::t(YARDIM_METNI);
    const std::string klasor = "📂";
    // Position and size are byte counts of the UTF-8 text, so the cut after the icon skips the
    // whole emoji and leaves no partial character.
    const std::size_t yer = metin.find(klasor);
    if (yer == std::string::npos) {
        y.cagir(t, "insert", "1.0", metin);
    } else {
        y.cagir(t, "insert", "end", metin.substr(0, yer));
        y.cagir(t, "image", "create", "end", "-image", ui::simge(y, "ac", 14).ad());
        y.cagir(t, "insert", "end", metin.substr(yer + klasor.size()));
    }
    // Comes after the inserts, because a disabled text widget ignores insert.
    y.cagir(t, "configure", "-state", "disabled");
    y.cagir("ttk::button", pen + ".kapat", "-text", "Kapat", "-command",
            y.geri_cagri(pen + ".kapat", [&y, pen] { yok_et(y, pen); }));
    // Packed before the text, so that the button keeps its room when the window gets smaller.
    y.cagir("pack", pen + ".kapat", "-side", "bottom", "-anchor", "e", "-padx", 10, "-pady", liste(0, 10));
    y.cagir("pack", t, "-fill", "both", "-expand", 1);
    return pen;
}

// --- the layer tab -----------------------------------------------------------------------

namespace {
// Also a marker: _degisti compares the shown status with this text to decide whether the first
// edit clears the line.
constexpr const char* SECILMEDI = "Bu katmana parametre seçilmedi — Malzeme/Kalınlık seçin";
constexpr const char* UST_ZEMIN = "#F3F4F6";
}  // namespace

// A null kayit means that the layer has no parameters yet: the tab starts from an empty record
// with atandi false, and KatmanParametreleri stores null for it unless something is changed or
// loaded. A given record is copied into p, so the caller sees edits through the result of topla
// alone.
KatmanSekmesi::KatmanSekmesi(tk::Yorumlayici& y, std::string yol, const Json* kayit, Kutuphane& k, Json& m,
                             const Json& malz, std::string renk)
    : kut(k), makine(m), malzeme(malz.is_object() ? malz : Json::object()), y_(y), yol_(std::move(yol)),
      canli_(std::make_shared<bool>(true)) {
    atandi = kayit != nullptr;
    if (kayit) {
        p = *kayit;
        // Runs before _doldur, because the bindings made there keep addresses inside p and the
        // record's shape has to be settled by then.
        tamamla(p);
    } else {
        p = bos_parametre("");
        // The material's thickness is taken over when it is set and readable; otherwise the one
        // from bos_parametre stays.
        if (auto it = malzeme.find("kalinlik"); it != malzeme.end() && truthy(*it))
            if (auto v = as_number(*it)) p["kalinlik"] = *v;
    }
    // _kur makes the parts that stay for the tab's whole life. _doldur fills them from p and runs
    // again for each record loaded, so the containers must exist first.
    _kur(renk);
    _doldur();
}

KatmanSekmesi::~KatmanSekmesi() {
    *canli_ = false;
    // The order matters. The shared flag is already false, so callbacks fired by the destroy
    // return early. The widgets go next, while the form and the trace commands they use still
    // exist.
    yok_et(y_, yol_);
    form.reset();
    izler_.clear();
}

std::string KatmanSekmesi::ad(const std::string& ust) { return form->yeni_ad(ust); }

// A null renk keeps the present colour. The text is kept in durum_metni_ as well, since _degisti
// compares it without asking Tk.
void KatmanSekmesi::_durum(const std::string& metin, const char* renk) {
    if (renk) y_.cagir(durum_lbl, "configure", "-text", metin, "-foreground", renk);
    else y_.cagir(durum_lbl, "configure", "-text", metin);
    durum_metni_ = metin;
}

// Builds the top row, the tick row, the notes and the notebook with its empty pages. The record's
// own fields are added later by _doldur, which empties those containers and refills them.
void KatmanSekmesi::_kur(const std::string& renk) {
    y_.cagir("ttk::frame", yol_);
    const std::string ust = yol_ + ".ust";
    y_.cagir("frame", ust, "-background", UST_ZEMIN);
    y_.cagir("pack", ust, "-side", "top", "-fill", "x");
    auto etiket = [&](const std::string& w, const char* metin, tk::Nesne padx) {
        y_.cagir("label", w, "-text", metin, "-foreground", YESIL, "-background", UST_ZEMIN, "-font", YAZI9());
        y_.cagir("pack", w, "-side", "left", "-padx", padx);
    };
    auto ayrac = [&](const std::string& w) {
        y_.cagir("ttk::separator", w, "-orient", "vertical");
        y_.cagir("pack", w, "-side", "left", "-fill", "y", "-padx", 4);
    };
    auto kutu = [&](std::unique_ptr<tk::Degisken<std::string>>& v, std::string& cb, const std::string& w, int gen) {
        // The variable comes first because the combobox refers to it by name.
        v = std::make_unique<tk::Degisken<std::string>>(y_.degisken<std::string>(""));
        cb = w;
        y_.cagir("ttk::combobox", cb, "-textvariable", v->ad(), "-width", gen);
        y_.cagir("pack", cb, "-side", "left");
        // The function holds its own share of canli_, so it can learn that the tab is gone without
        // reading a member through a dead pointer.
        auto sec = [this, c = canli_](tk::Olay&) {
            if (*c) _kutuphaneden_sec();
        };
        // A pick from the list and Return after typed text both start the lookup, so a value
        // outside the list can be searched too.
        y_.bagla(cb, "<<ComboboxSelected>>", sec);
        y_.bagla(cb, "<Return>", sec);
    };
    etiket(ust + ".lm", "Malzeme", liste(4, 2));
    kutu(malz_var, malz_cb, ust + ".malz", 24);
    ayrac(ust + ".a1");
    etiket(ust + ".lk", "Kalınlık", liste(0, 2));
    kutu(kal_var, kal_cb, ust + ".kal", 9);
    ayrac(ust + ".a2");
    etiket(ust + ".ln", "nozzle:", liste(0, 2));
    kutu(noz_var, noz_cb, ust + ".noz", 20);
    klasor_btn = ust + ".ac";
    y_.cagir("label", klasor_btn, "-image", ui::simge(y_, "ac", 20).ad(), "-background", UST_ZEMIN, "-cursor",
             "hand2");
    y_.cagir("pack", klasor_btn, "-side", "left", "-padx", liste(6, 2));
    kaydet_btn = ust + ".kaydet";
    y_.cagir("label", kaydet_btn, "-image", ui::simge(y_, "kaydet", 20).ad(), "-background", UST_ZEMIN, "-cursor",
             "hand2");
    y_.cagir("pack", kaydet_btn, "-side", "left", "-padx", 2);
    durum_lbl = ust + ".durum";
    y_.cagir("label", durum_lbl, "-text", "", "-background", UST_ZEMIN, "-foreground", "#B42318", "-font", YAZI9(),
             "-anchor", "w");
    y_.cagir("pack", durum_lbl, "-side", "left", "-padx", 8, "-fill", "x", "-expand", 1);
    // The line wraps in the room the row leaves it rather than being cut.
    // That room is the row's width less its other widgets, so the line's
    // own size never feeds back into it.
    y_.bagla(ust, "<Configure>", [this, ust, c = canli_](tk::Olay& o) {
        if (!*c || !y_.var_mi(durum_lbl)) return;
        long long diger = 0;
        // Sums the widths the other widgets ask for, with 8 more for each as padding. The status
        // label is left out, otherwise its own width would push the limit about.
        for (const std::string& w : y_.cagir("pack", "slaves", ust).metinler())
            if (w != durum_lbl) diger += y_.cagir("winfo", "reqwidth", w).tam() + 8;
        // A row 900 wide whose other widgets take 620 leaves 264 for the text. The lower limit of
        // 120 keeps a narrow row from giving zero or a negative width.
        const long long oda = std::max<long long>(120, o.genislik - diger - 16);
        // Set only on a difference, so that an unchanged width causes no new layout work.
        if (y_.cagir(durum_lbl, "cget", "-wraplength").tam() != oda)
            y_.cagir(durum_lbl, "configure", "-wraplength", oda);
    });
    y_.bagla(klasor_btn, "<Button-1>", [this, c = canli_](tk::Olay& o) {
        if (!*c) return;
        const std::string menu = yol_ + ".menu";
        // The menu of the last click still stands under this path, and Tk refuses to create a
        // second widget with the same name.
        if (y_.var_mi(menu)) y_.cagir("destroy", menu);
        y_.cagir("menu", menu, "-tearoff", 0);
        y_.cagir(menu, "add", "command", "-label", "Kütüphaneden seç…", "-command",
                 y_.geri_cagri(menu, [this] { _kutuphane_penceresi(); }));
        y_.cagir(menu, "add", "command", "-label", "Makine dosyasından aç (.lxds / .nsds)…", "-command",
                 y_.geri_cagri(menu, [this] { _dosyadan_ac(); }));
        y_.cagir("tk_popup", menu, o.kok_x, o.kok_y);
    });
    y_.bagla(kaydet_btn, "<Button-1>", [this, c = canli_](tk::Olay&) {
        if (*c) _kutuphaneye_kaydet();
    });

    y_.cagir("frame", yol_ + ".serit1", "-height", 3, "-background", renk);
    y_.cagir("pack", yol_ + ".serit1", "-side", "top", "-fill", "x");
    onay_satiri = yol_ + ".onay";
    y_.cagir("ttk::frame", onay_satiri, "-padding", 4);
    y_.cagir("pack", onay_satiri, "-side", "top", "-fill", "x");

    // The bottom parts go in first so that they keep their room when the
    // window shrinks.
    y_.cagir("frame", yol_ + ".serit2", "-height", 3, "-background", renk);
    y_.cagir("pack", yol_ + ".serit2", "-side", "bottom", "-fill", "x");
    const std::string notlar = yol_ + ".not";
    y_.cagir("frame", notlar, "-relief", "groove", "-borderwidth", 1);
    y_.cagir("pack", notlar, "-side", "bottom", "-fill", "x", "-padx", 4, "-pady", liste(6, 4));
    y_.cagir("frame", notlar + ".bas");
    y_.cagir("pack", notlar + ".bas", "-side", "top", "-fill", "x");
    y_.cagir("label", notlar + ".bas.l", "-text", "Kullanıcı Notları", "-font", YAZI9());
    y_.cagir("pack", notlar + ".bas.l", "-side", "left", "-padx", 4);
    not_baslik = notlar + ".bas.ad";
    // Shows the record's name beside the notes title; the text is set in _doldur.
    y_.cagir("label", not_baslik, "-text", "", "-foreground", TURUNCU, "-font", liste("Segoe UI", 9, "bold"));
    y_.cagir("pack", not_baslik, "-side", "left");
    not_txt = notlar + ".t";
    y_.cagir("text", not_txt, "-height", 4, "-background", NOT_ZEMIN, "-font", YAZI9(), "-relief", "solid",
             "-borderwidth", 1);
    y_.cagir("pack", not_txt, "-side", "top", "-fill", "x", "-padx", 4, "-pady", liste(0, 4));

    nb = yol_ + ".nb";
    y_.cagir("ttk::notebook", nb);
    y_.cagir("pack", nb, "-side", "top", "-fill", "both", "-expand", 1, "-padx", 2);
    // The cutting and piercing pages hold more rows than a small screen
    // leaves them: their content scrolls (kes and delme name the content,
    // nb.kes and nb.delme the pages).
    y_.cagir("ttk::frame", nb + ".kes");
    y_.cagir("ttk::frame", nb + ".delme");
    kes = kaydirmali_alan(y_, nb + ".kes", 6);
    delme = kaydirmali_alan(y_, nb + ".delme", 6);
    film = nb + ".film";
    sogutma = nb + ".sogutma";
    y_.cagir("ttk::frame", film, "-padding", 10);
    y_.cagir("ttk::frame", sogutma, "-padding", 10);
    y_.cagir(nb, "add", nb + ".kes", "-text", "Kes");
    y_.cagir(nb, "add", nb + ".delme", "-text", "Delme");
    form = std::make_unique<Form>(y_, [this] { _degisti(); });
}

// Compares the dictionary by address and not by content, because the three piercing steps use the
// same keys. A copy of a dictionary therefore matches nothing. The result points into the form's
// list, so use it at once and do not keep it while fields are added or the form is rebuilt. Null
// means that no such binding exists.
Bag* KatmanSekmesi::bag_bul(const Json& sozluk, std::string_view anahtar) {
    for (Bag& b : form->baglar)
        if (b.sozluk == &sozluk && b.anahtar == anahtar) return &b;
    return nullptr;
}

// Rebuilds the fields from p. It must run whenever p has been replaced, since the old bindings
// still hold addresses in the former record.
void KatmanSekmesi::_doldur() {
    // While this is set _degisti returns at once, so filling the widgets does not mark an empty
    // layer as assigned.
    yukleniyor_ = true;
    // The widgets go first, then the form with their variables and the trace commands, so nothing
    // on the screen refers to an object that is already gone.
    for (const std::string& c : {onay_satiri, kes, delme, film, sogutma})
        for (const std::string& w : y_.cagir("winfo", "children", c).metinler()) y_.cagir("destroy", w);
    form.reset();
    izler_.clear();
    kademe_ogeleri.clear();
    watt_alanlari.clear();
    // A binding holds the address of its dictionary: the record's top level
    // gets every bound key now, so that writing one back never moves the others.
    if (!p.contains("mutlak_deger")) p["mutlak_deger"] = false;
    form = std::make_unique<Form>(y_, [this] { _degisti(); });

    // The row's ten widgets fit the window's width with the installed
    // fonts (wider than the design's) only a size smaller.
    y_.cagir("ttk::style", "configure", "KatmanOnay.TCheckbutton", "-font", liste("Segoe UI", 8));
    auto tik = [&](const char* metin, Json& d, const char* anahtar, std::function<void()> komut = {}) {
        auto [cb, v] = form->onay(onay_satiri, metin, d, anahtar, std::move(komut));
        y_.cagir(cb, "configure", "-style", "KatmanOnay.TCheckbutton");
        y_.cagir("pack", cb, "-side", "left", "-padx", liste(0, 4));
    };
    // Runs when the film or cooling tick changes and shows or hides the matching notebook page.
    auto ek = [this] { _ek_sekmeler(); };
    tik("Kaldırmayı azalt", p, "kaldirma_azalt");
    tik("Ön delme", p["bayraklar"], "on_delme");
    tik("Tabaka kaldırma", p["film"], "aktif", ek);
    tik("Yeniden soğutun", p["sogutma"], "aktif", ek);
    tik("Çoklu kesme", p, "coklu_kesme");
    {
        const std::string v = form->degisken();
        const std::string cb = ad(onay_satiri);
        y_.cagir("ttk::combobox", cb, "-textvariable", v, "-width", 3, "-values",
                 std::vector<std::string>{"0", "1", "2", "3", "4", "5"});
        y_.cagir("pack", cb, "-side", "left", "-padx", liste(0, 4));
        form->baglar.emplace_back(y_, p, "coklu_sayi", v, "sayi", 1.0);
        // This box is not made by form->alan, so its label and path are set by hand. denetle uses
        // them for the message and for the field to show when the text is refused.
        form->baglar.back().etiket = "Çoklu kesme";
        form->baglar.back().kutu = cb;
    }
    tik("Gaz açık", p["bayraklar"], "gaz_surekli");
    tik("Kesilmemiş", p["bayraklar"], "kesme_yok");
    tik("Takip etme", p["bayraklar"], "takip_yok");
    {
        const std::string v = form->degisken();
        const std::string cb = ad(onay_satiri);
        y_.cagir("ttk::combobox", cb, "-textvariable", v, "-width", 12, "-state", "readonly", "-values", MODLAR);
        y_.cagir("pack", cb, "-side", "left", "-padx", 4);
        form->baglar.emplace_back(y_, p, "mod", v, "metin");
    }

    _kes_sekmesi();
    _delme_sekmesi();
    _film_sogutma_sekmeleri();
    // Loads the variables of the bindings collected so far, so it follows the three page builders.
    // The calls after it read those variables: the ticks decide which pages and time boxes are in
    // use.
    form->yukle();
    _ek_sekmeler();
    _delme_durum();
    _ust_satir_doldur();
    // The notes box has no binding, so it is filled here and read back by hand in topla. A value
    // that is not text shows as empty.
    y_.cagir(not_txt, "delete", "1.0", "end");
    y_.cagir(not_txt, "insert", "1.0", p.contains("notlar") && p["notlar"].is_string() ? p["notlar"].get<std::string>() : "");
    y_.cagir(not_baslik, "configure", "-text",
             p.contains("ad") && p["ad"].is_string() ? p["ad"].get<std::string>() : std::string());
    yukleniyor_ = false;
}

void KatmanSekmesi::_kes_sekmesi() {
    // The bindings keep the address of this dictionary, so it may be changed in place but must not
    // be moved while the form stands.
    Json& k = p["kesim"];
    const std::string sol = kes + ".sol";
    y_.cagir("ttk::frame", sol);
    y_.cagir("grid", sol, "-row", 0, "-column", 0, "-rowspan", 2, "-sticky", "nw");
    auto alan = [&](const std::string& ust, int r, int c, const char* etiket, Json& d, const char* anahtar,
                    const char* birim, const char* renk = "#111827", bool kalin = false, double carpan = 1.0) {
        Form::AlanAyari a;
        a.birim = birim;
        a.renk = renk;
        a.kalin = kalin;
        a.carpan = carpan;
        return form->alan(ust, r, c, etiket, d, anahtar, a);
    };
    // The factor 60 goes with the mm/min unit, as on the slow start and stop rows and on the film
    // and cooling speeds. A speed field added without it would be on another scale than these.
    alan(sol, 0, 0, "Kesme hızı:", k, "hiz", "mm/min", "#111827", true, 60);
    alan(sol, 1, 0, "Kaldırma yüksekliği:", k, "kaldirma", "mm", "#111827", true);
    alan(sol, 2, 0, "Nozul yüksekliği:", k, "yukseklik", "mm", YESIL);
    form->secim(sol, 3, 0, "Gaz türü:", k, "gaz", gaz_secenekleri(), MAVI);
    alan(sol, 4, 0, "Gaz basıncı:", k, "basinc", "BAR", MAVI);
    // Takes two grid rows, 5 for percent and 6 for watts, so the next field starts at row 7.
    _guc_alani(sol, 5, k, "Tepe gücü:");
    alan(sol, 7, 0, "Görev döngüsü:", k, "guc", "%", TURUNCU);
    alan(sol, 8, 0, "Darbe frekansı:", k, "frekans", "Hz", TURUNCU);
    alan(sol, 9, 0, "Huzme genişliği:", k, "huzme", "x");
    alan(sol, 10, 0, "Odak konumu:", k, "odak", "mm");
    alan(sol, 11, 0, "Lazer açma gecikmesi:", k, "acma_gecikme", "ms");
    alan(sol, 12, 0, "Lazer kapatma gecikmesi:", k, "kapama_gecikme", "ms");

    const std::string yavas = kes + ".yavas";
    y_.cagir("ttk::frame", yavas, "-relief", "groove", "-borderwidth", 1, "-padding", 6);
    y_.cagir("grid", yavas, "-row", 0, "-column", 1, "-sticky", "new", "-padx", liste(16, 0));
    const std::pair<const char*, const char*> yavaslar[] = {{"Yavaş başlangıç", "yavas_giris"},
                                                            {"Yavaş durdurma", "yavas_bitis"}};
    int r = 0;
    // Both rows are built alike from their own dictionary. A field fills three columns with label,
    // box and unit, so the length starts at column 1 and the speed at column 4.
    for (const auto& [baslik, anahtar] : yavaslar) {
        Json& d = p[anahtar];
        form->onay(yavas, baslik, d, "aktif", {},
                   {"-row", std::to_string(r), "-column", "0", "-sticky", "w", "-padx", "0 10"});
        alan(yavas, r, 1, "Uzunluk", d, "uzunluk", "mm");
        alan(yavas, r, 4, "Speed:", d, "hiz", "mm/min", "#111827", false, 60);
        ++r;
    }

    const std::string ef = kes + ".egri";
    y_.cagir("ttk::frame", ef, "-relief", "groove", "-borderwidth", 1, "-padding", 6);
    y_.cagir("grid", ef, "-row", 1, "-column", 1, "-sticky", "nsew", "-padx", liste(16, 0), "-pady", liste(8, 0));
    const std::string bas = ef + ".bas";
    y_.cagir("ttk::frame", bas);
    y_.cagir("pack", bas, "-side", "top", "-fill", "x");
    // The ticks change what the chart shows, so each of the three redraws it.
    auto ciz = [this] { _egri_ciz(); };
    auto [g, gv] = form->onay(bas, "Güç eğrisi", p["egriler"]["guc"], "aktif", ciz);
    y_.cagir("pack", g, "-side", "left");
    // The variable names are kept in members, from which _egri_ciz reads whether a curve is
    // switched on.
    guc_eg_var = gv;
    auto [f, fv] = form->onay(bas, "Frekans eğrisi", p["egriler"]["frekans"], "aktif", ciz);
    y_.cagir("pack", f, "-side", "left", "-padx", 8);
    frek_eg_var = fv;
    auto [m, mv] = form->onay(bas, "Mutlak değer", p, "mutlak_deger", ciz);
    y_.cagir("pack", m, "-side", "left");
    y_.cagir("ttk::button", bas + ".duz", "-text", "Düzenle", "-command",
             y_.geri_cagri(bas + ".duz", [this] { _egri_duzenle(); }));
    y_.cagir("pack", bas + ".duz", "-side", "right");
    egri = ef + ".c";
    y_.cagir("canvas", egri, "-width", 560, "-height", 270, "-background", "white", "-highlightthickness", 0);
    y_.cagir("pack", egri, "-side", "top", "-fill", "both", "-expand", 1, "-pady", liste(4, 0));
    // The canvas has no real size until it is laid out, so this event brings the first fitting
    // drawing as well as those after a resize.
    y_.bagla(egri, "<Configure>", [this, c = canli_](tk::Olay&) {
        if (*c) _egri_ciz();
    });
    // The chart's column and row take the spare room; the fields on the left keep their size.
    y_.cagir("grid", "columnconfigure", kes, 1, "-weight", 1);
    y_.cagir("grid", "rowconfigure", kes, 1, "-weight", 1);
}

// Shows one stored percentage in two linked boxes, percent and watts. The percent box alone is
// bound to the record, and the watt box is a second view of it, kept in step by traces on both
// variables. Both boxes are returned so that the piercing page can switch them with their step.
std::pair<SayiKutusu*, SayiKutusu*> KatmanSekmesi::_guc_alani(const std::string& ust, int r, Json& sozluk,
                                                               std::string_view etiket) {
    Form::AlanAyari a;
    a.birim = "%";
    a.renk = TURUNCU;
    auto satir = form->alan(ust, r, 0, etiket, sozluk, "tepe_guc", a);
    // form->alan has just added the percent's binding, so it is the last one. The name must be
    // read before another field is added.
    const std::string yuzde_var = form->baglar.back().var;
    const std::string watt_var = form->degisken();
    SayiKutusu::Secenek s;
    s.textvariable = watt_var;
    SayiKutusu& w = form->kutu_ekle(std::make_unique<SayiKutusu>(y_, ad(ust), s));
    y_.cagir("grid", w.yol(), "-row", r + 1, "-column", 1, "-sticky", "w", "-pady", 2);
    const std::string wl = ad(ust);
    y_.cagir("ttk::label", wl, "-text", "W");
    y_.cagir("grid", wl, "-row", r + 1, "-column", 2, "-sticky", "w", "-padx", liste(3, 8));
    // denetle goes through this list to check the watt texts. The empty last part is the group,
    // which _delme_sekmesi sets to the step's name.
    watt_alanlari.push_back({watt_var, w.giris(), std::string(etiket), {}});

    // Shared by both functions, because setting one variable fires the other's trace. Without it
    // the rounded value would come back over the typed one: with a 30000 W source a typed 1001
    // gives 3.34 %, which would return as 1.002.
    auto kilit = std::make_shared<bool>(false);
    auto yuzdeden = [this, yuzde_var, watt_var, kilit] {
        if (*kilit) return;
        const std::optional<double> v = parametre_oku(var_metni(y_, yuzde_var), std::nullopt);
        // A text that is no number yet leaves the watts as they were, so a half-typed percentage
        // does not disturb the other box.
        if (!v) return;
        *kilit = true;
        // The flag has to drop when the call fails too; left set, it would stop both boxes from
        // following each other.
        try {
            y_.cagir("set", watt_var, watt_metni(*v, lazer_gucu(p, makine)));
        } catch (...) {
            *kilit = false;
            throw;
        }
        *kilit = false;
    };
    auto wattan = [this, yuzde_var, watt_var, kilit] {
        if (*kilit) return;
        const std::optional<double> v = watttan_yuzde(var_metni(y_, watt_var), lazer_gucu(p, makine));
        if (!v) return;
        *kilit = true;
        try {
            y_.cagir("set", yuzde_var, ondalik(*v));
        } catch (...) {
            *kilit = false;
            throw;
        }
        *kilit = false;
    };
    auto izle = [this](const std::string& var, std::function<void()> fn) {
        // izler_ keeps the command that the trace calls by name; a local object would be gone when
        // this function returns.
        izler_.push_back(y_.komut("", [fn = std::move(fn)](const tk::Argumanlar&) { fn(); }));
        y_.cagir("trace", "add", "variable", var, "write", izler_.back().ad());
    };
    izle(yuzde_var, yuzdeden);
    izle(watt_var, wattan);
    // A trace fires on writing, so a number already in the variable needs this one call. While the
    // variable is still empty nothing happens, and form->yukle brings the watts through the trace.
    yuzdeden();
    return {satir.kutu, &w};
}

// Builds the step choice, three step columns with the same fields, and the time line. All three
// columns are created whatever the record's step count is; _delme_durum then enables those in use,
// so values in the other columns are kept.
void KatmanSekmesi::_delme_sekmesi() {
    Json& d = p["delme"];
    long long n = 0;
    if (truthy(d["aktif"])) {
        std::optional<double> v = as_number(d.contains("kademe_sayisi") ? d["kademe_sayisi"] : Json());
        // The cast is defined only for values that fit, so a count that is not finite or is too
        // large leaves n at 0, which means no piercing.
        if (v && std::isfinite(*v) && std::fabs(*v) < 1e9) n = static_cast<long long>(*v);
    }
    kademe_var = std::make_unique<tk::Degisken<long long>>(y_.degisken<long long>(n));
    const std::string govde = delme + ".govde";
    y_.cagir("ttk::frame", govde);
    // The formula and the time per hole follow the steps right under them.
    y_.cagir("pack", govde, "-side", "top", "-fill", "x");
    const std::string m0 = govde + ".m0";
    y_.cagir("ttk::frame", m0);
    y_.cagir("grid", m0, "-row", 0, "-column", 0, "-sticky", "w");
    auto radyo = [&](const std::string& w, const std::string& metin, int deger) {
        // The four buttons stand in two different parents but form one group, because they share
        // kademe_var.
        y_.cagir("ttk::radiobutton", w, "-text", metin, "-value", deger, "-variable", kademe_var->ad(), "-command",
                 y_.geri_cagri(w, [this] { _delme_durum(); }));
    };
    // Each step's choice stands over the step's column and heads it.
    const auto baslik = [](int i) { return std::to_string(i) + " Kademeli"; };
    radyo(m0 + ".r0", "Delme yok", 0);
    radyo(m0 + ".r1", baslik(1), 1);
    // The first two choices share the cell above column 0. Steps 2 and 3 stand above columns 1 and
    // 2, which is why their grid column is i - 1.
    y_.cagir("pack", m0 + ".r0", "-side", "left", "-padx", liste(0, 8));
    y_.cagir("pack", m0 + ".r1", "-side", "left");
    for (int i = 2; i <= 3; ++i) {
        const std::string w = govde + ".r" + std::to_string(i);
        radyo(w, baslik(i), i);
        y_.cagir("grid", w, "-row", 0, "-column", i - 1, "-sticky", "w");
    }

    // The bindings keep the addresses of the list's elements, so its length must not change while
    // the form stands.
    Json& kademeler = d["kademeler"];
    for (int c = 0; c < 3; ++c) {
        Json& k = kademeler[static_cast<std::size_t>(c)];
        const std::string sut = govde + ".k" + std::to_string(c);
        y_.cagir("ttk::frame", sut);
        y_.cagir("grid", sut, "-row", 1, "-column", c, "-sticky", "nw", "-padx", liste(0, 12), "-pady", liste(6, 0));
        // Notes where this step's bindings and watt boxes begin. The loops at the end give
        // everything from there on the step's name as its group.
        const std::size_t ilk_bag = form->baglar.size(), ilk_watt = watt_alanlari.size();
        Kademe o;
        auto alan = [&](int r, const char* etiket, const char* anahtar, const char* birim, const char* renk,
                        std::vector<double> on) {
            Form::AlanAyari a;
            a.birim = birim;
            a.renk = renk;
            a.degerler = std::move(on);
            return form->alan(sut, r, 0, etiket, k, anahtar, a);
        };
        // A time that counts only while its tick box, standing in the label's
        // cell, is ticked.
        auto tikli = [&](int r, const char* metin, const char* tik, const char* anahtar, std::vector<double> on,
                         std::string& cb, std::string& var, std::string& kutu) {
            auto satir = alan(r, "", anahtar, "ms", "#111827", std::move(on));
            // The tick box takes the label's cell, so the empty label made by alan has to go.
            y_.cagir("destroy", satir.etiket);
            // Must come before form->onay, which adds a binding of its own and so changes what
            // back() returns. The label text is needed for a refusal message, since the widget's
            // label is gone.
            form->baglar.back().etiket = metin;
            std::tie(cb, var) = form->onay(sut, metin, k, tik, [this] { _delme_durum(); },
                                           {"-row", std::to_string(r), "-column", "0", "-sticky", "e"});
            kutu = satir.kutu->yol();
        };
        tikli(0, "Adım süresi:", "adim_aktif", "inis", {200, 500, 1000, 2000, 3000}, o.adim_cb, o.adim_var,
              o.adim_kutu);
        // hepsi collects the boxes that depend on the step count alone. The two timed boxes stay
        // out of it, because their own ticks count as well.
        o.hepsi.push_back(alan(1, "Delme yüksekliği:", "yukseklik", "mm", YESIL, {3, 5, 8, 10, 15}).kutu->yol());
        o.hepsi.push_back(form->secim(sut, 2, 0, "Delme gazı:", k, "gaz", gaz_secenekleri(), MAVI).first);
        o.hepsi.push_back(alan(3, "Gaz basıncı:", "basinc", "BAR", MAVI, {0.5, 1, 2, 5, 8, 10}).kutu->yol());
        auto [yuzde, watt] = _guc_alani(sut, 4, k, "Tepe gücü:");
        o.hepsi.push_back(yuzde->yol());
        o.hepsi.push_back(watt->yol());
        o.hepsi.push_back(alan(6, "Görev döngüsü:", "guc", "%", TURUNCU, {10, 40, 60, 80, 100}).kutu->yol());
        o.hepsi.push_back(alan(7, "Darbe frekansı:", "frekans", "Hz", TURUNCU, {50, 100, 200, 1000, 5000}).kutu->yol());
        o.hepsi.push_back(alan(8, "Huzme genişliği:", "huzme", "x", "#111827", {0, 1, 2}).kutu->yol());
        o.hepsi.push_back(alan(9, "Odak konumu:", "odak", "mm", "#111827", {-6, -3, 0, 3}).kutu->yol());
        o.hepsi.push_back(alan(10, "Delme süresi:", "sure", "ms", "#111827", {50, 100, 200, 340, 500, 1000}).kutu->yol());
        tikli(11, "Ekstra Darbe:", "ekstra_aktif", "ufleme", {0, 250, 500, 1000, 2000}, o.ekstra_cb, o.ekstra_var,
              o.ekstra_kutu);
        // The three steps share their labels: a refusal names the step too.
        for (std::size_t i = ilk_bag; i < form->baglar.size(); ++i) form->baglar[i].grup = baslik(c + 1);
        for (std::size_t i = ilk_watt; i < watt_alanlari.size(); ++i) watt_alanlari[i].grup = baslik(c + 1);
        // _delme_durum pairs entry i with element i of the record's step list, so the steps must
        // be added in this order.
        kademe_ogeleri.push_back(std::move(o));
    }
    y_.cagir("ttk::label", delme + ".formul", "-text",
             "Toplam delme süresi = delme süresi + (işaretliyse) adım süresi + ekstra darbe", "-foreground", YAZI2);
    y_.cagir("pack", delme + ".formul", "-side", "top", "-anchor", "w", "-pady", liste(6, 0));
    delme_sure_lbl = delme + ".sure";
    y_.cagir("ttk::label", delme_sure_lbl, "-text", "", "-foreground", "#1a5fb4");
    y_.cagir("pack", delme_sure_lbl, "-side", "top", "-anchor", "w");
}

// Brings the step columns and the time line in line with the chosen count. With 2 chosen, columns
// 0 and 1 are enabled and added up, and column 2 is disabled and left out. The times are read from
// the boxes and not from the record, because typed values reach p only when topla runs.
void KatmanSekmesi::_delme_durum() {
    long long n = 0;
    try {
        n = kademe_var->al();
    } catch (const TkHatasi&) {
        // A variable that cannot be read as a whole number counts as no piercing.
        n = 0;
    }
    double t = 0.0;
    Json& kademeler = p["delme"]["kademeler"];
    for (std::size_t i = 0; i < kademe_ogeleri.size(); ++i) {
        const Kademe& o = kademe_ogeleri[i];
        const bool aktif = static_cast<long long>(i) < n;
        for (const std::string& w : o.hepsi) etkinlestir(y_, w, aktif);
        const bool adim = var_dogru(y_, o.adim_var), ekstra = var_dogru(y_, o.ekstra_var);
        etkinlestir(y_, o.adim_cb, aktif);
        etkinlestir(y_, o.ekstra_cb, aktif);
        // The tick boxes follow the step, but a time box needs both the step in use and its own
        // tick.
        etkinlestir(y_, o.adim_kutu, aktif && adim);
        etkinlestir(y_, o.ekstra_kutu, aktif && ekstra);
        if (!aktif) continue;
        // Has to stay a reference: bag_bul compares addresses, and a copy would find no binding
        // and add 0.
        const Json& k = kademeler[i];
        auto oku = [&](const char* anahtar) {
            Bag* b = bag_bul(k, anahtar);
            return b ? parametre_oku(var_metni(y_, b->var), 0.0).value_or(0.0) : 0.0;
        };
        // A step with 500 ms of piercing, a ticked step time of 200 and an unticked extra pulse of
        // 250 adds 700 ms, which shows as 0.70 sn.
        t += oku("sure");
        if (adim) t += oku("inis");
        if (ekstra) t += oku("ufleme");
    }
    y_.cagir(delme_sure_lbl, "configure", "-text", delme_sure_metni(n, t));
    // A changed choice or tick counts as an edit of the layer. During _doldur the loading flag
    // holds this back.
    _degisti();
}

// Both pages are filled even while the notebook hides them, so their values are loaded, checked
// and written back whether or not the extra step is ticked.
void KatmanSekmesi::_film_sogutma_sekmeleri() {
    auto alan = [&](const std::string& ust, int r, const char* etiket, Json& d, const char* anahtar,
                    const char* birim, const char* renk = "#111827", bool kalin = false, double carpan = 1.0) {
        Form::AlanAyari a;
        a.birim = birim;
        a.renk = renk;
        a.kalin = kalin;
        a.carpan = carpan;
        form->alan(ust, r, 0, etiket, d, anahtar, a);
    };
    const std::vector<std::string> gazlar(GAZLAR.begin(), GAZLAR.end());
    Json& f = p["film"];
    alan(film, 0, "Hız:", f, "hiz", "mm/min", "#111827", true, 60);
    alan(film, 1, "Nozul yüksekliği:", f, "yukseklik", "mm", YESIL);
    form->secim(film, 2, 0, "Gaz türü:", f, "gaz", gazlar, MAVI);
    alan(film, 3, "Gaz basıncı:", f, "basinc", "BAR", MAVI);
    // This peak power is a plain percent field, without the linked watt box of the cutting and
    // piercing pages.
    alan(film, 4, "Tepe gücü:", f, "tepe_guc", "%", TURUNCU);
    alan(film, 5, "Görev döngüsü:", f, "guc", "%", TURUNCU);
    alan(film, 6, "Darbe frekansı:", f, "frekans", "Hz", TURUNCU);
    alan(film, 7, "Odak konumu:", f, "odak", "mm");
    Json& s = p["sogutma"];
    alan(sogutma, 0, "Hız:", s, "hiz", "mm/min", "#111827", true, 60);
    alan(sogutma, 1, "Nozul yüksekliği:", s, "yukseklik", "mm", YESIL);
    form->secim(sogutma, 2, 0, "Gaz türü:", s, "gaz", gazlar, MAVI);
    alan(sogutma, 3, "Gaz basıncı:", s, "basinc", "BAR", MAVI);
}

// Makes the notebook show exactly the optional pages whose tick is set. forget takes the tab away
// but keeps the page and its widgets, so ticking again brings back what was typed.
void KatmanSekmesi::_ek_sekmeler() {
    std::vector<std::string> sekmeler = y_.cagir(nb, "tabs").metinler();
    const std::pair<std::string, const char*> ekler[] = {{film, "Tabaka kaldırma"}, {sogutma, "Soğutma"}};
    for (const auto& [sayfa, baslik] : ekler) {
        Bag* b = bag_bul(p[sayfa == film ? "film" : "sogutma"], "aktif");
        const bool acik = b && var_dogru(y_, b->var);
        const bool var = std::find(sekmeler.begin(), sekmeler.end(), sayfa) != sekmeler.end();
        if (acik && !var) y_.cagir(nb, "add", sayfa, "-text", baslik);
        else if (!acik && var) y_.cagir(nb, "forget", sayfa);
    }
    _degisti();
}

// Clears the canvas and draws grid, axes and curves anew. The ticks come from the variables, but
// the points come from p, so an edited curve shows after _egri_tamam has stored it.
void KatmanSekmesi::_egri_ciz() {
    if (egri.empty() || !y_.var_mi(egri)) return;
    y_.cagir(egri, "delete", "all");
    // A canvas that is not laid out yet reports a size of 1. The lower limits keep the plot area
    // from turning inside out.
    const double W = std::max<double>(static_cast<double>(y_.cagir("winfo", "width", egri).tam()), 300.0);
    const double H = std::max<double>(static_cast<double>(y_.cagir("winfo", "height", egri).tam()), 160.0);
    const double x0 = 40, y0 = 16, x1 = W - 12, y1 = H - 28;
    const tk::Nesne yazi = liste("Segoe UI", 8);
    const tk::Nesne kesik = liste(3, 3);
    for (int i = 0; i <= 10; ++i) {
        const double x = x0 + (x1 - x0) * i / 10;
        y_.cagir(egri, "create", "line", x, y0, x, y1, "-fill", "#C7CCD4", "-dash", kesik);
        y_.cagir(egri, "create", "text", x, y1 + 12, "-text", tk::Ham{std::to_string(10 * i)}, "-font", yazi);
    }
    for (int i = 0; i <= 5; ++i) {
        const double yy = y1 - (y1 - y0) * i / 5;
        y_.cagir(egri, "create", "line", x0, yy, x1, yy, "-fill", "#C7CCD4", "-dash", kesik);
        if (i > 0)
            y_.cagir(egri, "create", "text", x0 - 14, yy, "-text", tk::Ham{std::to_string(20 * i)}, "-font", yazi);
    }
    y_.cagir(egri, "create", "line", x0, y1, x1, y1, "-width", 2);
    y_.cagir(egri, "create", "line", x0, y1, x0, y0 - 8, "-width", 2, "-arrow", "last");
    y_.cagir(egri, "create", "text", x0 + 4, y0 - 6, "-text", "Power(%)", "-anchor", "w", "-font", yazi);
    y_.cagir(egri, "create", "text", x1 - 4, y1 - 10, "-text", "Speed(%)", "-anchor", "e", "-font", yazi);
    // Turns percentages into pixels. Canvas y grows downward, so the value is taken off the bottom
    // edge: on a 560 by 270 canvas the point (50, 100) lands at x = 294, y = 16.
    auto konum = [&](double s, double v) { return std::pair(x0 + (x1 - x0) * s / 100, y1 - (y1 - y0) * v / 100); };
    const std::tuple<const char*, std::string, const char*> egriler[] = {
        {"guc", guc_eg_var, GUC_EGRISI_RENGI}, {"frekans", frek_eg_var, FREKANS_EGRISI_RENGI}};
    for (const auto& [anahtar, var, renk] : egriler) {
        // The name is empty until the cutting page has been built, and a curve that is not ticked
        // is left out.
        if (var.empty() || !var_dogru(y_, var)) continue;
        const Json& e = p["egriler"][anahtar];
        const std::vector<EgriNoktasi> n = egri_noktalari(e.is_object() && e.contains("noktalar") ? e["noktalar"] : Json());
        if (n.empty()) continue;
        std::vector<tk::Nesne> xy;
        // Takes a value at each whole percent instead of joining the points, so that the smooth
        // course between them is visible. The list is not empty here, so egri_degeri returns a
        // value for each s.
        for (int s = 0; s <= 100; ++s) {
            auto [x, yy] = konum(s, egri_degeri(n, s).value_or(0.0));
            xy.push_back(tk::Nesne::ondaliktan(x));
            xy.push_back(tk::Nesne::ondaliktan(yy));
        }
        y_.cagir(egri, "create", "line", tk::Nesne::listeden(std::span<const tk::Nesne>(xy)), "-fill", renk, "-width",
                 2, "-tags", "egri_" + std::string(anahtar));
        // Drawn after the line so that the markers lie above it.
        for (const auto& [s, v] : n) {
            auto [x, yy] = konum(s, v);
            y_.cagir(egri, "create", "oval", x - 4, yy - 4, x + 4, yy + 4, "-outline", "#111827", "-fill", "white",
                     "-tags", "nokta_" + std::string(anahtar));
        }
    }
}

// Opens the text editor for both curves. A tab has one such editor at a time, and a second request
// raises the open one, so the text typed in it is not lost.
void KatmanSekmesi::_egri_duzenle() {
    if (!egri_penceresi.empty() && y_.var_mi(egri_penceresi)) {
        y_.cagir("raise", egri_penceresi);
        return;
    }
    const std::string pen = alt_yol(yol_, "egri");
    egri_penceresi = pen;
    y_.cagir("toplevel", pen);
    y_.cagir("wm", "title", pen, "Eğri noktaları");
    y_.cagir("wm", "transient", pen, ust_pencere(y_, yol_));
    y_.cagir("ttk::button", pen + ".tamam", "-text", "✔  Tamam(O)", "-command",
             y_.geri_cagri(pen + ".tamam", [this] { _egri_tamam(); }));
    y_.cagir("pack", pen + ".tamam", "-side", "bottom", "-anchor", "e", "-padx", 8, "-pady", liste(0, 8));
    const std::string enb = pen + ".nb";
    y_.cagir("ttk::notebook", enb);
    y_.cagir("pack", enb, "-side", "top", "-fill", "both", "-expand", 1, "-padx", 8, "-pady", 8);
    const std::pair<const char*, const char*> sayfalar[] = {{"guc", "Güç eğrisi"}, {"frekans", "Frekans eğrisi"}};
    for (const auto& [anahtar, baslik] : sayfalar) {
        // The path ends in the curve's key, and _egri_tamam puts the same path together to read
        // the text. A change of the naming must be made in both places.
        const std::string s = enb + "." + anahtar;
        y_.cagir("ttk::frame", s, "-padding", 8);
        y_.cagir(enb, "add", s, "-text", baslik);
        y_.cagir("ttk::label", s + ".ipucu", "-text", "Her satıra bir nokta: hız % ; değer %   (örn. 15,47 ; 67,69)",
                 "-foreground", YAZI2);
        y_.cagir("pack", s + ".ipucu", "-side", "top", "-anchor", "w");
        y_.cagir("text", s + ".t", "-width", 34, "-height", 8, "-font", liste("Consolas", 10));
        y_.cagir("pack", s + ".t", "-side", "top", "-fill", "both", "-expand", 1, "-pady", 4);
        const Json& e = p["egriler"][anahtar];
        y_.cagir(s + ".t", "insert", "1.0", egri_metni(e.is_object() && e.contains("noktalar") ? e["noktalar"] : Json()));
    }
    // The editor borrows the grab; the window that held it gets it back.
    egri_onceki_grab_ = simdiki_grab(y_);
    y_.bagla(pen, "<Destroy>", [this, pen, c = canli_](tk::Olay& o) {
        // A binding on a toplevel also receives the events of its children, so their <Destroy> has
        // to be filtered out.
        if (o.widget != pen) return;
        // The editor can go down together with its tab. No member may be read then, and the empty
        // text makes grab_geri_ver do nothing.
        const std::string onceki = *c ? egri_onceki_grab_ : std::string();
        if (*c) egri_penceresi.clear();
        grab_geri_ver(y_, onceki);
    });
    // Comes after the former holder has been noted; the other way round, the editor itself would
    // be noted.
    grab_al(y_, pen);
}

void KatmanSekmesi::_egri_tamam() {
    // Copied because the destroy below clears egri_penceresi through the <Destroy> binding.
    const std::string pen = egri_penceresi;
    if (pen.empty() || !y_.var_mi(pen)) return;
    for (const char* anahtar : {"guc", "frekans"}) {
        // A text widget keeps a line break of its own at the end, and end-1c leaves that one out.
        const std::string metin = y_.cagir(pen + ".nb." + anahtar + ".t", "get", "1.0", "end-1c").metin();
        Json& e = p["egriler"][anahtar];
        // A damaged curve is replaced by an empty dictionary so that the points can be stored. In
        // a sound one only the points change, and the tick under "aktif" stays.
        if (!e.is_object()) e = Json::object();
        e["noktalar"] = egri_metninden(metin);
    }
    y_.cagir("destroy", pen);
    _degisti();
    _egri_ciz();
}

void KatmanSekmesi::_ust_satir_doldur() {
    // The lists cover the whole library and are not narrowed by what the other two boxes hold.
    const UstSatirListeleri l = ust_satir_listeleri(kut.parametreler);
    y_.cagir(malz_cb, "configure", "-values", l.malzeme);
    y_.cagir(kal_cb, "configure", "-values", l.kalinlik);
    y_.cagir(noz_cb, "configure", "-values", l.nozul);
    auto metin = [&](const char* k) {
        return p.contains(k) && p[k].is_string() ? p[k].get<std::string>() : std::string();
    };
    malz_var->ata(metin("malzeme"));
    kal_var->ata(kalinlik_metni(p.contains("kalinlik") ? p["kalinlik"] : Json()));
    noz_var->ata(metin("nozul"));
    // The note on a record marked yalniz_fsm comes before the other states. Otherwise the line is
    // empty for an assigned layer and asks for a choice for an unassigned one.
    if (truthy(p.value("yalniz_fsm", Json(false))))
        _durum("Yalnız .fsm adına bağlı — değerler makineden .lxds ile alınmalı", "#B54708");
    else _durum(atandi ? "" : SECILMEDI);
}

// Loads a record only when the three texts match exactly one. With several matches or none the tab
// keeps its present record and the status line says what to do or what was not found.
void KatmanSekmesi::_kutuphaneden_sec() {
    const std::vector<std::size_t> e =
        kutuphane_eslesenler(kut.parametreler, malz_var->al(), kal_var->al(), noz_var->al());
    if (e.size() == 1) {
        const Json q = kut.parametreler[e.front()];
        yukle(q);
    } else if (e.size() > 1) {
        _durum(velmorak::t_doldur("{0} parametre uyuyor — nozzle seçin ya da klasör düğmesiyle listeden seçin",
                        {std::to_string(e.size())}),
               "#B54708");
    } else {
        _durum("Bu seçimle kütüphanede parametre yok", "#B42318");
    }
}

// Replaces the tab's record. The work is done on a copy, so if tamamla throws, p and the form
// still belong together.
void KatmanSekmesi::yukle(const Json& q) {
    Json kopya = q;
    tamamla(kopya);
    // From here the bindings no longer fit the record, so nothing may use the form until _doldur
    // has rebuilt it.
    p = std::move(kopya);
    // Set before _doldur, which chooses the status text by this flag.
    atandi = true;
    _doldur();
    // Comes after _doldur, which writes the status line itself and would overwrite this message.
    _durum("Yüklendi: " + (q.contains("ad") && q["ad"].is_string() ? q["ad"].get<std::string>() : std::string()),
           "#067647");
}

void KatmanSekmesi::_kutuphane_penceresi() {
    auto deger = [&](const char* k) { return malzeme.contains(k) ? malzeme[k] : Json(); };
    // The material's thickness and gas go to the library window as suggestions; a key that is
    // missing there is passed as null.
    Json oneri = Json::object();
    oneri["kalinlik"] = deger("kalinlik");
    oneri["gaz"] = deger("gaz");
    std::optional<Json> secilen;
    {
        // The inner block ends the window object's life before yukle rebuilds the tab. Closing it
        // without a choice leaves secilen empty and the tab unchanged.
        KutuphanePenceresi k(y_, ust_pencere(y_, yol_), &kut, true, oneri);
        secilen = k.bekle();
    }
    if (secilen) yukle(*secilen);
}

void KatmanSekmesi::_dosyadan_ac() {
    ParametreKutulari& kk = parametre_kutulari();
    const std::vector<std::string> secim = kk.dosya_ac(
        y_, ust_pencere(y_, yol_), "Makine parametre dosyası", {{"CypCut / CypNest", "*.lxds *.nsds"}, {"Tümü", "*.*"}},
        false);
    if (secim.empty() || secim.front().empty()) return;
    const std::string yol = secim.front();
    // Such a file can be picked through the "*.*" filter. It is not read; the help window opens
    // instead, and the extension is compared without regard to case.
    if (ascii_kucuk(yol).ends_with(".fsm")) {
        makineden_parametre_yardimi(y_, yol_);
        return;
    }
    std::vector<Json> kayitlar;
    try {
        kayitlar = dosyadan_oku(yol);
    } catch (const std::exception& e) {
        kk.mesaj(y_, yol_, "hata", "Parametre", std::string("Okunamadı:\n") + e.what());
        return;
    }
    if (kayitlar.empty()) {
        kk.mesaj(y_, yol_, "bilgi", "Parametre", "Dosyada parametreli katman yok.");
        return;
    }
    // All records of the file go into the library, but the tab takes the first one alone, which
    // the message at the end says when there were more.
    for (Json& r : kayitlar) tekil_ekle(kut, r);
    try {
        kutuphaneyi_kaydet(kut);
    } catch (const Hata&) {
        // the records stay in memory; the next successful save stores them
    }
    yukle(kayitlar.front());
    if (kayitlar.size() > 1)
        kk.mesaj(y_, yol_, "bilgi", "Parametre",
                 "Dosyada " + std::to_string(kayitlar.size()) +
                     " katman parametresi vardı; hepsi kütüphaneye eklendi, ilki bu katmana yüklendi.");
}

void KatmanSekmesi::_kutuphaneye_kaydet() {
    // topla would throw for the same refusal. Asking first allows the field to be shown together
    // with the message.
    if (auto h = denetle()) {
        alani_goster(y_, h->second);
        parametre_kutulari().mesaj(y_, yol_, "hata", "Kütüphane", h->first);
        return;
    }
    // This is p itself, so a name made here stays with the tab's record as well.
    Json& r = topla();
    if (!r.contains("ad") || !truthy(r["ad"])) r["ad"] = kayit_adi(r);
    // The library gets a copy, so whatever tekil_ekle does to its argument cannot disturb the
    // record that the bindings point into.
    Json kopya = r;
    tekil_ekle(kut, kopya);
    try {
        kutuphaneyi_kaydet(kut);
    } catch (const Hata& e) {
        parametre_kutulari().mesaj(y_, yol_, "hata", "Kütüphane", e.what());
        return;
    }
    atandi = true;
    // Takes new materials, thicknesses and nozzles into the choice lists. It also writes the
    // status line, so the success message has to follow it.
    _ust_satir_doldur();
    _durum("Kaydedildi: " + (r["ad"].is_string() ? r["ad"].get<std::string>() : std::string()), "#067647");
}

// Called on a change in the form. It marks the layer as assigned, which makes
// KatmanParametreleri::tamam check and store it instead of writing null. The hint to choose a
// parameter is cleared, but other status messages stay.
void KatmanSekmesi::_degisti() {
    if (yukleniyor_) return;
    atandi = true;
    if (!durum_lbl.empty() && durum_metni_ == SECILMEDI) _durum("");
}

// Returns the first refusal as message text and widget path, or nothing. The bound fields are
// checked first, then the watt boxes, then the thickness. Nothing is written, so it can be called
// as often as needed.
std::optional<std::pair<std::string, std::string>> KatmanSekmesi::denetle() const {
    if (const Bag* b = form->denetle()) return std::pair(*b->hata(), b->kutu);
    // The watt box holds no key: a text it cannot read would leave the % box
    // (the stored value) as it was.
    for (const WattAlani& w : watt_alanlari) {
        const std::string m = var_metni(y_, w.var);
        // An empty watt text is accepted, and so is a box for which kutu_kapali holds.
        if (!ascii_kirp(m).empty() && !watt_oku(m) && !kutu_kapali(y_, w.kutu))
            return std::pair(gecersiz_sayi_metni(w.etiket, m, w.grup), w.kutu);
    }
    // The thickness box belongs to the top row and has no binding, so the form's own check does
    // not cover it.
    const std::string kal = kal_var->al();
    if (!ascii_kirp(kal).empty() && !parametre_oku(kal, std::nullopt))
        return std::pair(gecersiz_sayi_metni("Kalınlık", kal), kal_cb);
    return std::nullopt;
}

// Writes the screen's values into p and returns p itself, so a caller that wants to keep the
// result has to copy it. A refused value throws DegerHatasi before anything is written.
Json& KatmanSekmesi::topla() {
    if (auto h = denetle()) throw DegerHatasi(h->first);
    form->yaz();
    long long n = 0;
    try {
        n = kademe_var->al();
    } catch (const TkHatasi&) {
        n = 0;
    }
    // Both fields come from the one choice, so they cannot contradict each other: 0 switches
    // piercing off, 2 gives true and 2. The values of steps not in use stay in the record.
    p["delme"]["aktif"] = n > 0;
    p["delme"]["kademe_sayisi"] = n > 0 ? n : 0;
    p["malzeme"] = std::string(ascii_kirp(malz_var->al()));
    // An empty thickness box keeps the number already stored.
    if (std::optional<double> k = parametre_oku(kal_var->al(), std::nullopt)) p["kalinlik"] = *k;
    p["nozul"] = std::string(ascii_kirp(noz_var->al()));
    const Json& gaz = p["kesim"]["gaz"];
    // The record's own gas follows the cutting gas. When no cutting gas is set the former value
    // stays.
    if (gaz.is_string() && !gaz.get_ref<const std::string&>().empty()) p["gaz"] = gaz;
    p["notlar"] = std::string(ascii_kirp(y_.cagir(not_txt, "get", "1.0", "end-1c").metin()));
    // Stores a real true or false, even when the record held another kind of value or none.
    p["bayraklar"]["gaz_surekli"] = truthy(p["bayraklar"].value("gaz_surekli", Json(false)));
    return p;
}

// --- the window --------------------------------------------------------------------

KatmanParametreleri::KatmanParametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& katmanlar,
                                         const Json& malzeme, std::vector<std::string> kullanilan,
                                         const Json& kanallar, Kutuphane* k)
    : kut(k ? *k : Kutuphane::ortak()), y_(y) {
    // C++ does not run the destructor of an object whose constructor throws, so the cleanup has to
    // be done here.
    try {
        kur(ust, katmanlar, malzeme, kullanilan, kanallar);
    } catch (...) {
        // A damaged record stops the building: no half-built window stays
        // with commands bound to this object.
        sekmeler.clear();
        genel.reset();
        yok_et(y, pen);
        throw;
    }
}

// Builds the window and returns with it open; bekle does the waiting. The general page comes
// first, then the layers in the order of KATMAN_TURLERI.
void KatmanParametreleri::kur(const std::string& ust, const Json& katmanlar, const Json& malzeme,
                              const std::vector<std::string>& kullanilan, const Json& kanallar) {
    tk::Yorumlayici& y = y_;
    pen = alt_yol(ust, "katman");
    son_pencere = pen;
    y.cagir("toplevel", pen);
    y.cagir("wm", "title", pen, "Katman Parametresi Ayarları");
    y.cagir("wm", "transient", pen, ust_pencere(y, ust));
    ortalayarak_boyut_ver(y, pen, ust, 980, 900, 900, 760);
    {
        // The lock covers the copying alone. Afterwards the window works on its own values, and
        // the library sees changes when tamam merges them back.
        std::lock_guard<std::mutex> tut(kut.kilit);
        makine = alt_ayar(kut.makine, VARSAYILAN_MAKINE);
    }

    const std::string alt = pen + ".alt";
    y.cagir("ttk::frame", alt, "-padding", 8);
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    ipucu = alt + ".ipucu";
    y.cagir("ttk::label", ipucu, "-foreground", YAZI2);
    y.cagir("pack", ipucu, "-side", "left");
    y.cagir("ttk::button", alt + ".tamam", "-text", "✔  Tamam(O)", "-command",
            y.geri_cagri(alt + ".tamam", [this] { tamam(); }));
    y.cagir("pack", alt + ".tamam", "-side", "right");

    nb = pen + ".nb";
    y.cagir("ttk::notebook", nb);
    y.cagir("pack", nb, "-side", "top", "-fill", "both", "-expand", 1, "-padx", 6, "-pady", liste(6, 0));
    genel = std::make_unique<GenelParametreler>(y, nb + ".genel", makine);
    y.cagir(nb, "add", genel->yol(), "-text", "Genel Parametreler");

    const bool kanal_var = kanallar.is_object() && !kanallar.empty();
    for (const KatmanTuru& kt : KATMAN_TURLERI) {
        const std::string anahtar = kt.anahtar;
        const bool kayitli = katmanlar.is_object() && katmanlar.contains(anahtar) && truthy(katmanlar[anahtar]);
        const bool kullan = std::find(kullanilan.begin(), kullanilan.end(), anahtar) != kullanilan.end();
        // The cutting layer gets a tab in any case. The other two get one when they are named in
        // kullanilan or have a stored value in katmanlar.
        if (anahtar != "kesim" && !kullan && !kayitli) continue;
        // Kept in a member, because the notebook tab refers to the picture by name for as long as
        // the window stands.
        resimler_.push_back(kare(y, kt.renk, 14));
        // A stored value that is no dictionary still gives a tab, but one that starts without a
        // record.
        const Json* kayit = kayitli && katmanlar[anahtar].is_object() ? &katmanlar[anahtar] : nullptr;
        auto sekme = std::make_unique<KatmanSekmesi>(y, nb + ".k_" + anahtar, kayit, kut, makine, malzeme, kt.renk);
        long long numara = kt.numara;
        if (kanal_var) {
            // Given channels replace the table's numbers altogether. With {"kesim": 3} the cutting
            // tab reads Katman3, and a marking tab reads Katman1 and not Katman15.
            numara = 1;
            if (kanallar.contains(anahtar))
                if (std::optional<double> v = as_number(kanallar[anahtar]); v && std::fabs(*v) < 1e9)
                    numara = static_cast<long long>(*v);
        }
        y.cagir(nb, "add", sekme->yol(), "-text", "Katman" + std::to_string(numara), "-image",
                resimler_.back().ad(), "-compound", "left");
        sekmeler.emplace_back(anahtar, std::move(sekme));
    }
    // Entries without a tab are set aside in diger. tamam starts its result from them, so they
    // come back unchanged.
    if (katmanlar.is_object())
        for (const auto& [anahtar, deger] : katmanlar.items()) {
            bool sekmeli = false;
            for (const auto& s : sekmeler) sekmeli = sekmeli || s.first == anahtar;
            if (!sekmeli) diger[anahtar] = deger;
        }
    // The list is not empty, since the cutting layer is never skipped, and it is the first in the
    // table.
    y.cagir(nb, "select", sekmeler.front().second->yol());
    y.bagla(nb, "<<NotebookTabChanged>>", [this](tk::Olay&) { _ipucu(); });
    y.bagla(pen, "<Alt-o>", [this](tk::Olay& o) {
        o.kes = true;
        tamam();
    });
    // Closes without setting sonuc, so bekle returns nothing and the typed values are dropped.
    y.bagla(pen, "<Escape>", [this](tk::Olay&) {
        if (y_.var_mi(pen)) y_.cagir("destroy", pen);
    });
    _ipucu();
    // Noted before this window takes the grab; bekle passes it on when the window is gone.
    onceki_grab_ = simdiki_grab(y);
    grab_al(y, pen);
}

// The window goes first, while the tabs and the general page that its commands are bound to still
// exist.
KatmanParametreleri::~KatmanParametreleri() {
    yok_et(y_, pen);
    sekmeler.clear();
    genel.reset();
}

void KatmanParametreleri::_ipucu() {
    std::string secili;
    try {
        secili = y_.cagir(nb, "select").metin();
    } catch (const TkHatasi&) {
        return;
    }
    // The keys of sekmeler come from KATMAN_TURLERI, so katman_turu finds an entry and the pointer
    // is not null. With the general page selected no tab matches and the last line applies.
    for (const auto& [anahtar, s] : sekmeler)
        if (s->yol() == secili) {
            y_.cagir(ipucu, "configure", "-text", std::string(katman_turu(anahtar)->ad) + " katmanı");
            return;
        }
    y_.cagir(ipucu, "configure", "-text", "Makinenin genel ayarları — süre hesabında kullanılır");
}

// Checks all pages first, then merges the profile into the library and saves it, and last collects
// the layers into sonuc. The general page is written even when no layer was touched.
void KatmanParametreleri::tamam() {
    if (!y_.var_mi(pen)) return;
    // A field that holds no number stops the whole OK: nothing is stored,
    // the window stays with what was typed and shows the field.
    std::optional<std::pair<std::string, std::string>> red;
    if (const Bag* b = genel->form.denetle()) red = std::pair(*b->hata(), b->kutu);
    // Stops at the first refusal. Tabs that are not assigned are skipped, because nothing is read
    // from them.
    for (auto& [anahtar, sekme] : sekmeler)
        if (!red && sekme->atandi) red = sekme->denetle();
    if (red) {
        alani_goster(y_, red->second);
        parametre_kutulari().mesaj(y_, pen, "hata", "Katman Parametresi Ayarları", red->first);
        return;
    }
    const Json& m = genel->yaz();
    {
        // Held for the merge alone, so the lock is free again during the save and while a message
        // box waits for an answer.
        std::lock_guard<std::mutex> tut(kut.kilit);
        if (!kut.makine.is_object()) kut.makine = Json::object();
        // Copied key by key, so entries of the library's profile that the page does not return are
        // kept.
        for (const auto& [anahtar, deger] : m.items()) kut.makine[anahtar] = deger;
    }
    try {
        kutuphaneyi_kaydet(kut);
    } catch (const Hata& e) {
        // A failed save is reported but does not hold the window: the profile stays changed in
        // memory and the layers are still returned.
        parametre_kutulari().mesaj(y_, pen, "hata", "Genel Parametreler", std::string("Kaydedilemedi:\n") + e.what());
    }
    Json s = diger;
    // An unassigned layer is stored as null, which tells it apart from one with values.
    for (auto& [anahtar, sekme] : sekmeler) s[anahtar] = sekme->atandi ? sekme->topla() : Json();
    // Has to be set before the destroy, because bekle goes on and returns it as soon as the window
    // is gone. The result is complete by then, so an exception above leaves sonuc as it was.
    sonuc = std::move(s);
    if (y_.var_mi(pen)) y_.cagir("destroy", pen);
}

// May also be called when the window is closed already; it then returns the stored result at once.
// No value means that the window was closed without OK.
std::optional<Json> KatmanParametreleri::bekle() {
    if (y_.var_mi(pen)) y_.cagir("tkwait", "window", pen);
    grab_geri_ver(y_, onceki_grab_);
    return sonuc;
}

// --- single record and machine profile --------------------------------------------------

std::optional<Json> parametre_duzenle(tk::Yorumlayici& y, const std::string& ust, const Json& p,
                                      const std::string& baslik, Kutuphane* k) {
    // Without a library of its own the caller gets the shared one.
    Kutuphane& kut = k ? *k : Kutuphane::ortak();
    const std::string pen = alt_yol(ust, "parametre");
    son_pencere = pen;
    y.cagir("toplevel", pen);
    y.cagir("wm", "transient", pen, ust_pencere(y, ust));
    y.cagir("wm", "title", pen,
            baslik + " — " + (p.is_object() && p.contains("ad") && p["ad"].is_string() ? p["ad"].get<std::string>() : ""));
    ortalayarak_boyut_ver(y, pen, ust, 980, 860);
    // Declared before sekme_, so it is destroyed after the tab that works with it.
    Json makine;
    {
        std::lock_guard<std::mutex> tut(kut.kilit);
        makine = alt_ayar(kut.makine, VARSAYILAN_MAKINE);
    }
    std::optional<Json> sonuc;
    const std::string alt = pen + ".alt";
    y.cagir("ttk::frame", alt);
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 8, "-pady", liste(0, 8));
    std::unique_ptr<KatmanSekmesi> sekme_;
    // Without this a record that stops the tab's building would leave an empty window on the
    // screen.
    try {
        sekme_ = std::make_unique<KatmanSekmesi>(y, pen + ".sekme", &p, kut, makine);
    } catch (...) {
        yok_et(y, pen);
        throw;
    }
    KatmanSekmesi& sekme = *sekme_;
    y.cagir("ttk::button", alt + ".iptal", "-text", "İptal", "-command", y.geri_cagri(alt + ".iptal", [&y, pen] { yok_et(y, pen); }));
    y.cagir("pack", alt + ".iptal", "-side", "right");
    // The command refers to sonuc and sekme on this function's stack. That holds because
    // modal_bekle below does not let the function return while the window stands.
    y.cagir("ttk::button", alt + ".tamam", "-text", "✔  Tamam(O)", "-command",
            y.geri_cagri(alt + ".tamam", [&y, &sonuc, &sekme, pen, baslik] {
                // A refused value keeps the window open with what was typed, so the field can be
                // corrected.
                if (auto h = sekme.denetle()) {
                    alani_goster(y, h->second);
                    parametre_kutulari().mesaj(y, pen, "hata", baslik, h->first);
                    return;
                }
                // topla returns the tab's own record; the assignment copies it, so the result
                // outlives the tab.
                sonuc = sekme.topla();
                yok_et(y, pen);
            }));
    y.cagir("pack", alt + ".tamam", "-side", "right", "-padx", 6);
    y.cagir("pack", sekme.yol(), "-side", "top", "-fill", "both", "-expand", 1, "-padx", 6, "-pady", 6);
    // Cancel and closing end the wait as well. sonuc is then still empty, which tells the caller
    // that nothing is to be stored.
    modal_bekle(y, pen);
    return sonuc;
}

// Makes the bare window under a path chosen by the caller: title, owner and size, but no content
// and no grab. makine_profili adds both.
void makine_profili_penceresi(tk::Yorumlayici& y, const std::string& pen, const std::string& ust) {
    y.cagir("toplevel", pen);
    y.cagir("wm", "transient", pen, ust_pencere(y, ust));
    y.cagir("wm", "title", pen, "Katman Parametresi Ayarları — Genel Parametreler");
    // Its parameters scroll: the window keeps inside a small screen.
    ortalayarak_boyut_ver(y, pen, ust, 960, 760, 640, 400);
}

// Edits the machine profile alone. Returns true only when the values were saved to the library;
// cancel and closing the window give false.
bool makine_profili(tk::Yorumlayici& y, const std::string& ust, Kutuphane& kut) {
    const std::string pen = alt_yol(ust, "makine");
    son_pencere = pen;
    makine_profili_penceresi(y, pen, ust);
    Json profil;
    {
        // The page edits this copy, so cancelling leaves the library's profile as it was.
        std::lock_guard<std::mutex> tut(kut.kilit);
        profil = alt_ayar(kut.makine, VARSAYILAN_MAKINE);
    }
    bool sonuc = false;
    const std::string alt = pen + ".alt";
    y.cagir("ttk::frame", alt);
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 8, "-pady", liste(0, 8));
    // Lives on the stack together with sonuc, and the OK command refers to both. The wait at the
    // end keeps them alive until the window is gone.
    GenelParametreler genel(y, pen + ".genel", profil);
    y.cagir("ttk::button", alt + ".iptal", "-text", "İptal", "-command", y.geri_cagri(alt + ".iptal", [&y, pen] { yok_et(y, pen); }));
    y.cagir("pack", alt + ".iptal", "-side", "right");
    y.cagir("ttk::button", alt + ".tamam", "-text", "✔  Tamam(O)", "-command",
            y.geri_cagri(alt + ".tamam", [&y, &kut, &genel, &sonuc, pen] {
                // Nothing has been merged yet at this point, so a refusal leaves the library
                // untouched.
                if (const Bag* b = genel.form.denetle()) {
                    alani_goster(y, b->kutu);
                    parametre_kutulari().mesaj(y, pen, "hata", "Genel Parametreler", *b->hata());
                    return;
                }
                const Json& m = genel.yaz();
                {
                    // The lock ends with this block, before the save and before any message box.
                    // Keys that the page does not return stay in the profile.
                    std::lock_guard<std::mutex> tut(kut.kilit);
                    if (!kut.makine.is_object()) kut.makine = Json::object();
                    for (const auto& [anahtar, deger] : m.items()) kut.makine[anahtar] = deger;
                }
                try {
                    // On failure the window stays open, so OK can be pressed again. The merged
                    // values are already in kut.makine by then, and the result stays false until a
                    // save succeeds.
                    kutuphaneyi_kaydet(kut);
                } catch (const Hata& e) {
                    parametre_kutulari().mesaj(y, pen, "hata", "Genel Parametreler",
                                               std::string("Kaydedilemedi:\n") + e.what());
                    return;
                }
                // Set before the window closes, because the wait ends there and this value is
                // returned.
                sonuc = true;
                yok_et(y, pen);
            }));
    y.cagir("pack", alt + ".tamam", "-side", "right", "-padx", 6);
    y.cagir("pack", genel.yol(), "-side", "top", "-fill", "both", "-expand", 1, "-padx", 6, "-pady", 6);
    modal_bekle(y, pen);
    return sonuc;
}

}  // namespace velmorak::dialogs
