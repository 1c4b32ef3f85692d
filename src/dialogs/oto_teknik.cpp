// The automatic technique tab (see oto_teknik.h): its frame, page tree, field
// registry, enabling rules, the six pages and the reading of the settings.
#include "dialogs/oto_teknik.h"

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "dialogs/sayi_metni.h"
#include "dialogs/teknik_diyaloglari.h"

#include <algorithm>
#include <cmath>

namespace velmorak::dialogs {

namespace {

// The classic Tk widgets take this colour through -background and the two ttk styles take it
// through the style, so changing it here keeps the check boxes and radio buttons level with the
// frames around them.
constexpr const char* ZEMIN = "white";
tk::Nesne YAZI10() { return tk::liste("Segoe UI", 10); }

// Counts the tab returns as whole numbers stay within this magnitude.
constexpr double OTO_ADET_AZAMI = 1000.0;

}  // namespace

// The texts are both what the list shows and what `oku` returns under "kerf_mod". The first entry
// is also the field's default, so reordering the list changes what a job without that key starts
// with.
const std::vector<std::string>& KERF_MODLARI() {
    static const std::vector<std::string> l{"İç daralt / dış genişlet", "Hepsini daralt", "Hepsini genişlet",
                                            "İç genişlet / dış daralt"};
    return l;
}
// _sayfa_mikro compares these texts literally to choose which number field is enabled, so a
// respelled entry must be changed there as well, or its field stays disabled.
const std::vector<std::string>& MIKRO_KURALLARI() {
    static const std::vector<std::string> l{"Sabit adet", "Her X mm", "Uzun kenarlarda"};
    return l;
}
// "Yok" is matched by its text in two places: `oku` sets the size to zero for it, and
// _sayfa_kapama disables the size field.
const std::vector<std::string>& KAPAMA_TIPLERI() {
    static const std::vector<std::string> l{"Aşırı kesim", "Boşluk", "Yok"};
    return l;
}
// The id serves three times: as the tree item's id, as the last part of the page frame's Tk path,
// and as the key `goster` looks up. The order is the tree's order. The constructor's last branch
// takes any id it does not name, so a new page needs its own branch there.
const std::vector<std::pair<std::string, std::string>>& SAYFALAR() {
    static const std::vector<std::pair<std::string, std::string>> l{{"kursun", "otomatik kurşun"},
                                                                    {"tazminat", "Otomatik tazminat"},
                                                                    {"kose", "Köşe tekniği"},
                                                                    {"mikro", "Otomatik mikro bağlantı"},
                                                                    {"sogutma", "otomatik soğutma"},
                                                                    {"kapama", "otomatik boşluk/aşırı kesim"}};
    return l;
}

// Folds the stored rule into two radio choices. "Oran" gives oran and uzun, while "Köşe" and "En
// yakın" both give oto and uc, so the latter reads back as "Köşe". Any other text falls to oto and
// uzun, which reads back as "Uzun kenar ortası". A value that is no string counts as "Köşe".
std::pair<std::string, std::string> oto_konum(const Json& baslangic) {
    const std::string b = baslangic.is_string() ? baslangic.get<std::string>() : "Köşe";
    const std::string konum = b == "Oran" ? "oran" : b == "Yöne göre" ? "yon" : "oto";
    return {konum, b == "Köşe" || b == "En yakın" ? "uc" : "uzun"};
}

// The sub-choice matters only when the position is neither "oran" nor "yon": ("oran", "uc") still
// gives "Oran", while ("oto", "uc") gives "Köşe".
std::string oto_baslangic(const std::string& konum, const std::string& uc) {
    if (konum == "oran") return "Oran";
    if (konum == "yon") return "Yöne göre";
    return uc == "uc" ? "Köşe" : "Uzun kenar ortası";
}

// One bound settings key. The kind is "onay", "sayi" or "secim", and it decides which one of the
// two variables is set: the bool for "onay", the string for the others. `_var` creates the entry,
// then the field maker fills in the widget path; the label is kept for number fields, where `hata`
// needs it.
struct OtoTeknik::Alan {
    std::string anahtar, tur, widget, etiket;
    std::unique_ptr<tk::Degisken<std::string>> m;
    std::unique_ptr<tk::Degisken<bool>> b;
    // The name of the Tcl variable, handed to widgets as -variable or -textvariable. It relies on
    // exactly one of the two pointers being set.
    std::string ad() const { return m ? m->ad() : b->ad(); }
};

// Works on its own copy of the settings. Anything but a JSON object is replaced by an empty one,
// so the fields then open with their defaults. The interpreter is held by reference and must
// outlive the tab, whose destructor still calls it.
OtoTeknik::OtoTeknik(tk::Yorumlayici& y, const std::string& ust, const Json& ayarlar)
    : y_(y), a_(ayarlar.is_object() ? ayarlar : Json::object()) {
    // ttk check boxes and radio buttons have no -background option of their own, so the colour has
    // to come from a style.
    for (const char* s : {"Oto.TCheckbutton", "Oto.TRadiobutton"}) y.cagir("ttk::style", "configure", s, "-background", ZEMIN);
    // Shared by all instances, so two tabs in the same container get different paths. The root
    // window "." is dropped from the prefix, because a path such as "..oto_teknik1" is not valid
    // in Tk.
    static unsigned sayac = 0;
    cerceve_ = (ust == "." ? std::string() : ust) + ".oto_teknik" + std::to_string(++sayac);
    y.cagir("frame", cerceve_, "-background", ZEMIN);
    const std::string sol = cerceve_ + ".sol";
    y.cagir("frame", sol, "-background", ZEMIN, "-highlightthickness", 1, "-highlightbackground", "#C9CDD3");
    y.cagir("pack", sol, "-side", "left", "-fill", "y", "-padx", tk::liste(6, 0), "-pady", 6);
    agac = sol + ".agac";
    y.cagir("ttk::treeview", agac, "-show", "tree", "-selectmode", "browse", "-height", 8);
    // The design's 190 pixels, wider when a title needs it in the installed font.
    long long agac_genislik = 190;
    for (const auto& [id, baslik] : SAYFALAR()) {
        y.cagir(agac, "insert", "", "end", "-id", id, "-text", baslik);
        // The width only grows: a title measuring 150 pixels needs 178 and leaves the 190 alone,
        // one measuring 180 widens the column to 208. The translated title is measured, since its
        // length can differ from the source text.
        agac_genislik = std::max(agac_genislik, y.cagir("font", "measure", "TkDefaultFont", t(baslik)).tam() + 28);
    }
    y.cagir(agac, "column", "#0", "-width", agac_genislik);
    y.cagir("pack", agac, "-fill", "y", "-expand", 1);
    sag = cerceve_ + ".sag";
    y.cagir("frame", sag, "-background", ZEMIN);
    y.cagir("pack", sag, "-side", "left", "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 6);
    // From here on `_kurallari_uygula` does its work; before this it returns at once.
    sayfalar_var_ = true;
    for (const auto& [id, baslik] : SAYFALAR()) {
        const std::string s = sag + "." + id;
        y.cagir("frame", s, "-background", ZEMIN);
        if (id == "kursun") _sayfa_kursun(s);
        else if (id == "tazminat") _sayfa_tazminat(s);
        else if (id == "kose") _sayfa_kose(s);
        else if (id == "mikro") _sayfa_mikro(s);
        else if (id == "sogutma") _sayfa_sogutma(s);
        else _sayfa_kapama(s);
        sayfalar.emplace_back(id, s);
    }
    // An empty selection is ignored, so the page in view stays when the tree has nothing selected.
    y.bagla(agac, "<<TreeviewSelect>>", [this](tk::Olay&) {
        auto s = y_.cagir(agac, "selection").metinler();
        if (!s.empty()) goster(s.front());
    });
    y.cagir(agac, "selection", "set", std::vector<std::string>{"kursun"});
    // Tk delivers the selection event later, from its event loop. Calling `goster` directly shows
    // the first page at once, and the repeat through the event merely packs the same page again.
    goster("kursun");
    // Widgets are created enabled, and the rules run by themselves only when a variable changes.
    // This pass gives the opening values their matching widget states.
    _kurallari_uygula();
}

OtoTeknik::~OtoTeknik() {
    // Cleared first, so that a variable watcher firing while the widgets go away finds the rules
    // switched off.
    sayfalar_var_ = false;
    try {
        // The container may already have been destroyed along with its children, hence the check.
        // Tk errors are swallowed because an exception leaving a destructor ends the program.
        if (y_.var_mi(cerceve_)) y_.cagir("destroy", cerceve_);
    } catch (const TkHatasi&) {
    }
}

void OtoTeknik::goster(const std::string& k) {
    // The page is looked up before anything is hidden, so an unknown id throws with the current
    // page still in view.
    const auto it = std::find_if(sayfalar.begin(), sayfalar.end(), [&](const auto& p) { return p.first == k; });
    if (it == sayfalar.end()) throw AnahtarHatasi("Sayfa yok: " + k);
    // Hiding all pages spares the tab from tracking which one is shown; pack forget does nothing
    // to a frame that is not packed.
    for (const auto& [id, f] : sayfalar) y_.cagir("pack", "forget", f);
    y_.cagir("pack", it->second, "-fill", "both", "-expand", 1);
}

// One counter serves all parents, so a child name such as ".o7" is used once within the tab.
std::string OtoTeknik::yeni(const std::string& ust) { return ust + ".o" + std::to_string(++sayac_); }

// The group itself is packed into the page, while its fields are placed with grid. Tk does not
// allow both managers among the children of one parent, so anything added to a group must go
// through grid too.
std::string OtoTeknik::_cer(const std::string& ust, const std::string& baslik) {
    const std::string f = yeni(ust);
    y_.cagir("labelframe", f, "-text", baslik, "-font", tk::liste("Segoe UI", 10, "bold"), "-background", ZEMIN,
             "-padx", 8, "-pady", 4);
    y_.cagir("pack", f, "-fill", "x", "-pady", tk::liste(0, 8));
    return f;
}

// Registers a key and returns its Tcl variable name. The stored value wins over the default, even
// if it is false, zero or an empty text. A stored null gives way to the default for texts and
// numbers, but a check box passes it to `truthy` as it is.
std::string OtoTeknik::_var(const std::string& anahtar, const std::string& tur, const Json& varsayilan) {
    const Json d = a_.contains(anahtar) ? a_[anahtar] : varsayilan;
    auto alan = std::make_unique<Alan>();
    alan->anahtar = anahtar;
    alan->tur = tur;
    if (tur == "onay") {
        alan->b = std::make_unique<tk::Degisken<bool>>(y_.degisken<bool>(truthy(d)));
        // Rules on one field read the values of others, so a change reruns the whole set rather
        // than the rules of this key.
        alan->b->izle([this](const bool&) { _kurallari_uygula(); });
    } else {
        const Json g = d.is_null() ? varsayilan : d;
        alan->m = std::make_unique<tk::Degisken<std::string>>(
            y_.degisken<std::string>(tur == "sayi" ? oto_teknik_yaz(g) : g.is_string() ? g.get<std::string>() : duz_yaz(g)));
        alan->m->izle([this](const std::string&) { _kurallari_uygula(); });
    }
    // Taken before the entry is moved into the list, after which the local pointer is empty.
    const std::string ad = alan->ad();
    auto it = std::find_if(v_.begin(), v_.end(), [&](const auto& x) { return x->anahtar == anahtar; });
    // A repeated key is replaced where it stands, while a new one goes to the end. The field
    // makers write the widget path to `v_.back()` straight after this call, so they need a key
    // that has not been registered before.
    if (it != v_.end()) *it = std::move(alan);
    else v_.push_back(std::move(alan));
    return ad;
}

namespace {

// Builds the grid command word by word, because the number of extra options varies. Each string
// stays one word: "0 12" reaches Tk as a single -padx value, which it reads as 0 on the left and
// 12 on the right.
void izgaraya(tk::Yorumlayici& y, const std::string& w, int satir, int sutun, std::initializer_list<std::string> ek = {}) {
    std::vector<std::string> e{"-row", std::to_string(satir), "-column", std::to_string(sutun), "-sticky", "w"};
    e.insert(e.end(), ek);
    tk::detail::Kelimeler k;
    tk::detail::kelime_ekle(k, "grid");
    tk::detail::kelime_ekle(k, w);
    for (const auto& s : e) tk::detail::kelime_ekle(k, s);
    y.cagir_kelimeler(k);
}

}  // namespace

// Without a row the check box is packed, with one it goes through grid; the parent's other
// children must use the same manager. The default span of 2 matches the label and input columns of
// the other field makers.
std::string OtoTeknik::_onay(const std::string& ust, const std::string& metin, const std::string& anahtar,
                             bool varsayilan, std::optional<int> satir, int sutun, int span) {
    const std::string v = _var(anahtar, "onay", varsayilan);
    const std::string w = yeni(ust);
    y_.cagir("ttk::checkbutton", w, "-text", metin, "-variable", v, "-style", "Oto.TCheckbutton");
    if (!satir) y_.cagir("pack", w, "-anchor", "w");
    else izgaraya(y_, w, *satir, sutun, {"-columnspan", std::to_string(span), "-pady", "1", "-padx", "0 12"});
    v_.back()->widget = w;
    return w;
}

// Takes two columns, the label in `sutun` and the list in the next, so a second field on the same
// row starts at `sutun` + 2.
std::string OtoTeknik::_secim(const std::string& ust, const std::string& etiket, const std::string& anahtar,
                              const std::vector<std::string>& secenekler, const Json& varsayilan, int satir, int sutun,
                              int genislik) {
    const std::string l = yeni(ust);
    y_.cagir("label", l, "-text", etiket, "-font", YAZI10(), "-background", ZEMIN);
    izgaraya(y_, l, satir, sutun, {"-pady", "2"});
    const std::string v = _var(anahtar, "secim", varsayilan);
    const std::string cb = yeni(ust);
    // readonly stops typing but not what the variable already holds: a stored text missing from
    // the list is still shown, and `oku` returns it until another entry is picked.
    y_.cagir("ttk::combobox", cb, "-textvariable", v, "-values", secenekler, "-state", "readonly", "-width", genislik);
    izgaraya(y_, cb, satir, sutun + 1, {"-padx", "6 18", "-pady", "2"});
    v_.back()->widget = cb;
    return cb;
}

std::string OtoTeknik::_sayi_k(const std::string& ust, const std::string& etiket, const std::string& anahtar,
                               const Json& varsayilan, const std::string& birim, int satir, int sutun, int genislik) {
    const std::string l = yeni(ust);
    y_.cagir("label", l, "-text", etiket, "-font", YAZI10(), "-background", ZEMIN);
    izgaraya(y_, l, satir, sutun, {"-pady", "2"});
    const std::string v = _var(anahtar, "sayi", varsayilan);
    // The entry and its unit share one grid cell through this inner frame. They are packed inside
    // it, which does not clash with the grid outside.
    const std::string f = yeni(ust);
    y_.cagir("frame", f, "-background", ZEMIN);
    izgaraya(y_, f, satir, sutun + 1, {"-padx", "6 18", "-pady", "2"});
    const std::string e = f + ".e";
    y_.cagir("ttk::entry", e, "-textvariable", v, "-width", genislik, "-justify", "right");
    y_.cagir("pack", e, "-side", "left");
    y_.cagir("label", f + ".b", "-text", birim, "-font", YAZI10(), "-background", ZEMIN);
    y_.cagir("pack", f + ".b", "-side", "left", "-padx", tk::liste(3, 0));
    // The entry is recorded, not the frame around it, because -state has to be set on the entry
    // and a plain frame has no such option.
    v_.back()->widget = e;
    v_.back()->etiket = etiket;
    return e;
}

// The key must already be registered with `_var`, as the search result is used unchecked. Buttons
// given the same key share its variable and so exclude one another.
std::string OtoTeknik::_radyo(const std::string& ust, const std::string& metin, const std::string& anahtar,
                              const std::string& deger) {
    const auto it = std::find_if(v_.begin(), v_.end(), [&](const auto& x) { return x->anahtar == anahtar; });
    const std::string w = yeni(ust);
    y_.cagir("ttk::radiobutton", w, "-text", metin, "-variable", (*it)->ad(), "-value", deger, "-style",
             "Oto.TRadiobutton");
    // Stored by value without the key, so values have to differ across groups for `radyo` to find
    // the right button.
    radyolar_.emplace_back(deger, w);
    return w;
}

void OtoTeknik::_not(const std::string& ust, const std::string& metin, bool sar) {
    const std::string l = yeni(ust);
    // A -wraplength of 0 tells Tk not to wrap, so the text then breaks only at its own newlines.
    y_.cagir("label", l, "-text", metin, "-foreground", "#6B7280", "-font", tk::liste("Segoe UI", 9), "-background",
             ZEMIN, "-wraplength", sar ? 520 : 0, "-justify", "left");
    y_.cagir("pack", l, "-anchor", "w");
}

// Rules run in the order they were added and each sets its widgets outright. A widget therefore
// belongs in one rule, with its full condition; in two, the later rule would win.
void OtoTeknik::_kural(std::function<bool()> kosul, std::vector<std::string> bilesenler) {
    kurallar_.emplace_back(std::move(kosul), std::move(bilesenler));
}

// The JSON type follows the field's kind: a boolean, a number or a text. Unreadable number text is
// not reported here; `hata` does that, so ask it before relying on the numbers.
Json OtoTeknik::_deger(const std::string& anahtar) const {
    const auto it = std::find_if(v_.begin(), v_.end(), [&](const auto& x) { return x->anahtar == anahtar; });
    if (it == v_.end()) throw AnahtarHatasi(anahtar);
    const Alan& a = **it;
    if (a.tur == "onay") return a.b->al();
    if (a.tur == "sayi") return oto_teknik_sayi(a.m->al(), 0.0);
    return a.m->al();
}

// A check box or number field compares as false, since its value is no string.
bool OtoTeknik::_esit(const char* anahtar, const char* deger) const {
    const Json d = _deger(anahtar);
    return d.is_string() && d.get<std::string>() == deger;
}

void OtoTeknik::_kurallari_uygula() {
    if (!sayfalar_var_) return;
    for (const auto& [kosul, bilesenler] : kurallar_) {
        bool etkin = false;
        try {
            etkin = kosul();
        } catch (const AnahtarHatasi&) {
            // The condition asked for a key that is not registered, so the widgets of this rule
            // keep their present state and the next rule is tried.
            continue;
        } catch (const TkHatasi&) {
            continue;
        }
        for (const auto& w : bilesenler) {
            try {
                // An enabled list must go back to readonly; "normal" would let the user type a
                // text that is not among its choices.
                const bool liste = y_.cagir("winfo", "class", w).metin() == "TCombobox";
                y_.cagir(w, "configure", "-state", etkin ? (liste ? "readonly" : "normal") : "disabled");
            } catch (const TkHatasi&) {
            }
        }
    }
}

// Empty for an unknown key and also for keys shown as radio buttons, whose widgets are kept by
// value and found through `radyo`.
std::string OtoTeknik::giris(const std::string& anahtar) const {
    for (const auto& a : v_)
        if (a->anahtar == anahtar) return a->widget;
    return "";
}

std::string OtoTeknik::radyo(const std::string& deger) const {
    for (const auto& [d, w] : radyolar_)
        if (d == deger) return w;
    return "";
}

// Goes through the fields in the order the pages created them and looks at disabled ones too, so a
// bad text in a switched-off entry is reported as well.
std::string OtoTeknik::hata() const {
    for (const auto& a : v_)
        if (a->tur == "sayi" && !oto_teknik_oku(a->m->al()))
            return t_doldur("{0} {1} — geçersiz sayı.", {t(a->etiket), oldugu_gibi(ascii_kirp(a->m->al()))});
    return "";
}

// Built from the registered fields alone: a key in the given settings that has no field here is
// not carried over, so the caller has to merge the result. Disabled fields are included with the
// values they hold.
Json OtoTeknik::oku() const {
    Json d = Json::object();
    for (const auto& a : v_)
        if (a->anahtar.empty() || a->anahtar[0] != '_') d[a->anahtar] = _deger(a->anahtar);
    // The count as a whole number, halves to even, kept within its cap.
    const double adet = d.contains("mikro_adet") ? d["mikro_adet"].get<double>() : 2.0;
    // The clamp comes before the rounding, so a huge entry is cut down before it is turned into an
    // integer: 2.5 gives 2, 3.5 gives 4, 5000 gives 1000.
    d["mikro_adet"] = tamsayiya_yuvarla(std::clamp(adet, -OTO_ADET_AZAMI, OTO_ADET_AZAMI));
    // The two private radio choices are joined into the single stored rule. No field has this key,
    // so it would otherwise be absent from the result.
    d["baslangic"] = oto_baslangic(_deger("_konum").get<std::string>(), _deger("_uc").get<std::string>());
    // Disabling the size field leaves its text in place. With "Yok" chosen and 0.3 still in the
    // entry, the size returned must be 0.
    if (d.value("kapama_tipi", Json("")) == "Yok") d["kapama"] = 0.0;
    return d;
}

// --- the pages ----------------------------------------------------------------------

void OtoTeknik::_sayfa_kursun(const std::string& s) {
    const std::string b1 = yeni(s);
    y_.cagir("frame", b1, "-background", ZEMIN);
    y_.cagir("pack", b1, "-fill", "x", "-pady", tk::liste(0, 8));
    // This switch is in no rule, because once disabled by its own condition it could not be turned
    // on again.
    _onay(b1, "otomatik olarak giriş çizgisi ekle", "giris_aktif", true, 0, 0);
    const std::string ic = _onay(b1, "iç kontura uygula", "giris_ic", true, 0, 2);
    const std::string dis = _onay(b1, "dış kontura uygula", "giris_dis", true, 0, 4);

    const std::string g = _cer(s, "Giriş (Leadin)");
    const std::string g_tip = _secim(g, "türü:", "giris_tipi", GIRIS_TIPLERI(), "Düz", 0, 0);
    const std::string g_uz = _sayi_k(g, "Uzunluk:", "giris_uzunluk", 3.0, "mm", 0, 2);
    const std::string g_aci = _sayi_k(g, "açı:", "giris_aci", 90.0, "°", 1, 0);
    const std::string g_r = _sayi_k(g, "yarıçap:", "giris_yaricap", 1.0, "mm", 1, 2);
    const std::string g_d = _onay(g, "giriş çizgisinde delik", "giris_daire", false, 2, 0);
    const std::string g_dr = _sayi_k(g, "delik yarıçapı:", "giris_daire_r", 0.5, "mm", 2, 2);

    const std::string c = _cer(s, "Çıkış (Öncü)");
    const std::string c_tip = _secim(c, "türü:", "cikis_tipi", GIRIS_TIPLERI(), "Yok", 0, 0);
    const std::string c_uz = _sayi_k(c, "Uzunluk:", "cikis_uzunluk", 0.0, "mm", 0, 2);
    const std::string c_aci = _sayi_k(c, "açı:", "cikis_aci", 30.0, "°", 1, 0);
    const std::string c_l = _onay(c, "çıkışta lazer kapalı", "cikis_lazer_kapali", false, 1, 2);

    const std::string k = _cer(s, "Giriş konumu");
    // Without a stored rule this starts from "Köşe", which selects "oto" and, below it, "uc".
    const auto [konum, uc] = oto_konum(a_.contains("baslangic") ? a_["baslangic"] : Json("Köşe"));
    // The two page-local choices: entered under private keys, never stored.
    _var("_konum", "secim", konum);
    // A separate variable keeps the sub-choice while another position is selected, so going to
    // "oran" and back to "oto" restores it. Both variables must exist before the radio buttons
    // below are made.
    _var("_uc", "secim", uc);
    const std::string r_oto = _radyo(k, "otomatik olarak giriş konumu seçin", "_konum", "oto");
    izgaraya(y_, r_oto, 0, 0, {"-columnspan", "3"});
    const std::string r_uc = _radyo(k, "parça ucundan içeri götür", "_uc", "uc");
    izgaraya(y_, r_uc, 1, 0, {"-padx", "22 0"});
    const std::string atlama = _sayi_k(k, "atlama mesafesi:", "giris_atlama", 0.0, "mm", 1, 1);
    const std::string r_uzun = _radyo(k, "uzun kenardan içeri doğru ilerle", "_uc", "uzun");
    izgaraya(y_, r_uzun, 2, 0, {"-padx", "22 0"});
    const std::string r_oran = _radyo(k, "genel oran (çevre üzerinde 0~1)", "_konum", "oran");
    izgaraya(y_, r_oran, 3, 0);
    const std::string oran = _sayi_k(k, "", "baslangic_oran", 0.5, "", 3, 1);
    const std::string r_yon = _radyo(k, "yönüne göre giriş konumu", "_konum", "yon");
    izgaraya(y_, r_yon, 4, 0);
    const std::string kose = _secim(k, "", "giris_yon_kose", KOSELER(), "Sol üst", 4, 1, 10);

    // Each condition below holds its own copy of this lambda, which keeps the tab's `this`. That
    // pointer stays good because the class can be neither copied nor moved.
    auto on = [this] { return truthy(_deger("giris_aktif")); };
    _kural(on, {ic, dis, g_tip, g_uz, g_aci, g_d, c_tip, c_uz, c_aci, c_l, r_oto, r_oran, r_yon});
    // The radius is open only for the two types that contain an arc, matched by their exact text.
    _kural([this, on] { return on() && (_esit("giris_tipi", "Yay") || _esit("giris_tipi", "Düz+Yay")); }, {g_r});
    _kural([this, on] { return on() && truthy(_deger("giris_daire")); }, {g_dr});
    _kural([this, on] { return on() && _esit("_konum", "oto"); }, {r_uc, r_uzun});
    // Both choices are tested because "_uc" keeps its value under other positions: with "oran"
    // selected and "_uc" still "uc", the skip distance must stay disabled.
    _kural([this, on] { return on() && _esit("_konum", "oto") && _esit("_uc", "uc"); }, {atlama});
    _kural([this, on] { return on() && _esit("_konum", "oran"); }, {oran});
    _kural([this, on] { return on() && _esit("_konum", "yon"); }, {kose});
}

void OtoTeknik::_sayfa_tazminat(const std::string& s) {
    const std::string b1 = yeni(s);
    y_.cagir("frame", b1, "-background", ZEMIN);
    y_.cagir("pack", b1, "-fill", "x", "-pady", tk::liste(0, 8));
    _onay(b1, "otomatik tazminat (kerf telafisi) uygula", "kerf_aktif", false);
    const std::string d = _cer(s, "Telafi değerleri");
    const std::string dis = _sayi_k(d, "dış genişlik:", "kerf_dis", 0.1, "mm", 0);
    const std::string ic = _sayi_k(d, "iç genişlik:", "kerf_ic", 0.1, "mm", 1);
    const std::string par = _onay(d, "kesim parametresinden al", "kerf_parametreden", false, 2, 0);
    const std::string yon = _cer(s, "Yön");
    const std::string mod = _secim(yon, "telafi yönü:", "kerf_mod", KERF_MODLARI(), KERF_MODLARI().front(), 0, 0, 26);
    _not(s, "Telafi değeri = kerf genişliği / 2. Makinede telafi açıksa burada kapalı bırakın.", false);
    auto on = [this] { return truthy(_deger("kerf_aktif")); };
    _kural(on, {par, mod});
    // The two widths are open for typing only while they are not taken from the cutting parameter.
    // Ticking that box disables them but keeps their numbers, which `oku` goes on returning beside
    // the flag.
    _kural([this, on] { return on() && !truthy(_deger("kerf_parametreden")); }, {dis, ic});
}

void OtoTeknik::_sayfa_kose(const std::string& s) {
    const std::string k = _cer(s, "Telafili konturda köşeler");
    // The variable is registered by hand, since `_radyo` only looks a key up. No rule covers these
    // two buttons, so the corner choice stays open even when compensation is off.
    _var("kerf_kose", "secim", "Yuvarlak");
    izgaraya(y_, _radyo(k, "keskin köşe (uzatılmış)", "kerf_kose", "Keskin"), 0, 0);
    izgaraya(y_, _radyo(k, "yuvarlak köşe", "kerf_kose", "Yuvarlak"), 1, 0);
    const std::string sv = _cer(s, "Sivri köşeler");
    _onay(sv, "sivri köşede soğutma noktası", "sogutma_aktif", false, 0, 0);
    const std::string aci = _sayi_k(sv, "bu açıdan küçük köşeler:", "sogutma_aci", 60.0, "°", 1);
    _not(s, "Not: köşede ilmek (loop) / köşe yuvarlatma kesim motorunda yok; köşede ısınmayı soğutma noktasıyla önleyin.",
         true);
    // Only the angle depends on the switch; the check box itself has to stay usable.
    _kural([this] { return truthy(_deger("sogutma_aktif")); }, {aci});
}

void OtoTeknik::_sayfa_mikro(const std::string& s) {
    const std::string b1 = yeni(s);
    y_.cagir("frame", b1, "-background", ZEMIN);
    y_.cagir("pack", b1, "-fill", "x", "-pady", tk::liste(0, 8));
    _onay(b1, "otomatik mikro bağlantı ekle", "mikro_aktif", false);
    const std::string k = _cer(s, "Kural");
    const std::string kural = _secim(k, "kural:", "mikro_kural", MIKRO_KURALLARI(), "Sabit adet", 0, 0, 16);
    // The entry accepts fractions like the other number fields; `oku` makes the value whole.
    const std::string adet = _sayi_k(k, "adet:", "mikro_adet", 2, "", 1);
    const std::string aralik = _sayi_k(k, "aralık:", "mikro_aralik", 300.0, "mm", 2);
    const std::string kenar = _sayi_k(k, "en kısa kenar:", "mikro_min_kenar", 100.0, "mm", 3);
    const std::string gen = _sayi_k(k, "bağlantı genişliği:", "mikro_genislik", 0.5, "mm", 4);
    const std::string dis = _onay(k, "sadece dış hatlar", "mikro_sadece_dis", true, 5, 0);
    auto on = [this] { return truthy(_deger("mikro_aktif")); };
    _kural(on, {kural, gen, dis});
    // This rule and the next two exclude one another, so at most one of count, spacing and
    // shortest edge is open. The closed ones keep their values and are still returned.
    _kural([this, on] { return on() && _esit("mikro_kural", "Sabit adet"); }, {adet});
    _kural([this, on] { return on() && _esit("mikro_kural", "Her X mm"); }, {aralik});
    _kural([this, on] { return on() && _esit("mikro_kural", "Uzun kenarlarda"); }, {kenar});
}

void OtoTeknik::_sayfa_sogutma(const std::string& s) {
    const std::string k = _cer(s, "Soğutma noktası");
    _onay(k, "girişte soğutma noktası", "sogutma_giriste", false, 0, 0);
    const std::string l = yeni(k);
    // Made by hand instead of with `_not`, which packs its label: this group already holds a check
    // box placed with grid, and the two managers cannot share a parent.
    y_.cagir("label", l, "-text", "Sivri köşedeki soğutma 'Köşe tekniği' sayfasında.", "-foreground", "#6B7280",
             "-font", tk::liste("Segoe UI", 9), "-background", ZEMIN);
    izgaraya(y_, l, 1, 0, {"-columnspan", "4"});
}

void OtoTeknik::_sayfa_kapama(const std::string& s) {
    const std::string k = _cer(s, "Kontur sonu");
    _secim(k, "tip:", "kapama_tipi", KAPAMA_TIPLERI(), "Aşırı kesim", 0, 0, 14);
    const std::string boy = _sayi_k(k, "boyut:", "kapama", 0.0, "mm", 1);
    _not(s,
         "Aşırı kesim: kontur sonunda bu kadar üst üste kesilir. Boşluk: bu kadar kesilmeden bırakılır (parça "
         "düşmez). Ölçüye göre farklı değer için Teknik → Mühür menüsü.",
         true);
    // The rule closes the entry for "Yok" without touching its text, so choosing another type
    // brings the earlier size back.
    _kural([this] { return !_esit("kapama_tipi", "Yok"); }, {boy});
}

}  // namespace velmorak::dialogs
