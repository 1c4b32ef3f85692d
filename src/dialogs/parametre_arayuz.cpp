// Field bindings, forms and the general machine parameters tab (see
// parametre_arayuz.h).
#include "dialogs/parametre_arayuz.h"

#include "dialogs/kaydirma.h"

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "core/text.h"
#include "dialogs/sayi_metni.h"

#include <cmath>

namespace velmorak::dialogs {

using tk::liste;

// --- binding -----------------------------------------------------------------------

Bag::Bag(tk::Yorumlayici& yy, Json& s, std::string a, std::string v, std::string t, double c)
    : y(&yy), sozluk(&s), anahtar(std::move(a)), var(std::move(v)), tur(std::move(t)), carpan(c) {
    // yaz divides by this factor and yukle multiplies by it, so zero, infinity or NaN is refused
    // here, before a field can show or store a meaningless number.
    if (!(std::isfinite(carpan) && carpan != 0.0)) throw DegerHatasi("Gösterim çarpanı sıfır olamaz: " + anahtar);
}

// Fills the Tk variable from the dictionary. A missing key, or a dictionary that is no object, is
// read as null; showing a field adds no key.
void Bag::yukle() {
    const Json bos;
    const Json& d = sozluk->is_object() && sozluk->contains(anahtar) ? (*sozluk)[anahtar] : bos;
    if (tur == "onay") {
        y->cagir("set", var, truthy(d) ? 1 : 0);
        return;
    }
    std::string s;
    if (tur == "metin") {
        // A float bound to a text field is shortened for display; other values go through the
        // general text conversion.
        if (d.is_number_float()) s = tek_okunur(kisa_sayi(d.get<double>()));
        else s = dialogs::yaz(d);
    } else {
        // Stored value times factor gives the shown one: 100 with factor 60 appears as 6000. A
        // value that is no number leaves the box empty.
        std::optional<double> v = as_number(d);
        s = v ? ondalik(*v * carpan) : std::string();
        // Remembers the exact text shown. yaz and hata compare against it, so neither the rounding
        // of the display nor an unreadable stored value counts as an edit.
        yuklenen = s;
    }
    y->cagir("set", var, s);
}

// Moves the field's value into the dictionary. Tick boxes and texts are written each time; a
// number is written only when its text differs from the loaded one and can be read.
void Bag::yaz() {
    // Anything that is not an object is replaced by an empty one here, so its old content is gone
    // before the key is set.
    if (!sozluk->is_object()) *sozluk = Json::object();
    if (tur == "onay") {
        bool b = false;
        // A variable whose text Tk cannot read as a boolean is stored as false instead of stopping
        // the write.
        try {
            b = y->cagir("set", var).mantik();
        } catch (const TkHatasi&) {
        }
        (*sozluk)[anahtar] = b;
        return;
    }
    const std::string s = y->cagir("set", var).metin();
    if (tur == "metin") {
        (*sozluk)[anahtar] = std::string(ascii_kirp(s));
        return;
    }
    if (s == yuklenen) return;  // untouched: the stored value stays exactly
    // Throws before the dictionary entry is touched, so a refused number leaves the old one in
    // place.
    if (std::optional<std::string> h = hata()) throw DegerHatasi(*h);
    SayiOkumasi o = parametre_sayi_oku(s);
    // The reverse of yukle: 6000 typed with factor 60 is stored as 100. Without a readable number,
    // as in a disabled box holding stray text, the stored value stays.
    if (o.deger) (*sozluk)[anahtar] = *o.deger / carpan;
}

// Answers the message for a number that cannot be stored, or nothing. It changes neither variable
// nor dictionary, so it can be asked repeatedly; texts and tick boxes are never refused.
std::optional<std::string> Bag::hata() const {
    if (tur != "sayi") return std::nullopt;
    std::string s;
    try {
        s = y->cagir("set", var).metin();
    } catch (const TkHatasi&) {
        return std::nullopt;
    }
    // The loaded text passes even if the reader would reject it, and so does a blank box: neither
    // is treated as a typing mistake.
    if (s == yuklenen || ascii_kirp(s).empty()) return std::nullopt;
    if (parametre_sayi_oku(s).deger) return std::nullopt;
    // The user cannot correct a disabled box, so its content must not block the whole form. It is
    // asked last, as it needs a call to the widget.
    if (kutu_kapali(*y, kutu)) return std::nullopt;
    return gecersiz_sayi_metni(etiket, s, grup);
}

// Builds the message from the translated label without its trailing colon and spaces: "Hareket
// hızı:" is named as "Hareket hızı", followed by the group in brackets if there is one. A label
// that ends up empty gives the shorter message without a field name.
std::string gecersiz_sayi_metni(std::string_view etiket, std::string_view metin, std::string_view grup) {
    std::string ad = t(etiket);
    while (!ad.empty() && (ad.back() == ':' || ad.back() == ' ')) ad.pop_back();
    const std::string yazilan(ascii_kirp(metin));
    if (ad.empty()) return t_doldur("Geçersiz sayı: {0}", {oldugu_gibi(yazilan)});
    if (!grup.empty()) ad += " (" + t(grup) + ")";
    return t_doldur("{0} alanında geçersiz sayı: {1}", {oldugu_gibi(ad), oldugu_gibi(yazilan)});
}

// True only for an existing widget whose -state is "disabled". An empty path, a destroyed widget
// or one without that option counts as open, so its number is still checked.
bool kutu_kapali(tk::Yorumlayici& y, const std::string& w) {
    if (w.empty() || !y.var_mi(w)) return false;
    try {
        return y.cagir(w, "cget", "-state").metin() == "disabled";
    } catch (const TkHatasi&) {
        return false;
    }
}

// --- form ----------------------------------------------------------------------------

Form::Form(tk::Yorumlayici& y, std::function<void()> d) : degisti(std::move(d)), y_(y) {}

// The root's path is already a dot, so it is dropped: "." gives ".f1", while ".a" gives ".a.f1".
std::string Form::yeni_ad(const std::string& ust) {
    static unsigned sayac = 0;  // one count for every form: two forms may share a parent
    return (ust == "." ? std::string() : ust) + ".f" + std::to_string(++sayac);
}

// Reports changes of the variable to degisti. Nothing is hooked up if degisti is empty at this
// moment, so a callback assigned later does not reach fields built earlier.
void Form::izle(tk::Degisken<std::string>& v) {
    if (!degisti) return;
    // The callback keeps this form's address: the form must not be moved or destroyed while the
    // variable can still call it.
    v.izle([this](const std::string&) {
        if (degisti) degisti();
    });
}

void Form::izle(tk::Degisken<bool>& v) {
    if (!degisti) return;
    v.izle([this](const bool&) {
        if (degisti) degisti();
    });
}

// The form owns the variable and hands out its Tk name. Callers that want to watch it take
// metinler_.back(), which holds only until the next call.
std::string Form::degisken(const std::string& ilk) {
    metinler_.push_back(std::make_unique<tk::Degisken<std::string>>(y_.degisken<std::string>(ilk)));
    return metinler_.back()->ad();
}

// The box is held by pointer, so the returned reference stays valid when kutular_ grows.
SayiKutusu& Form::kutu_ekle(std::unique_ptr<SayiKutusu> k) {
    kutular_.push_back(std::move(k));
    return *kutular_.back();
}

namespace {

// The parent's background for a plain label, when the parent has one.
std::vector<std::string> arka_plan(tk::Yorumlayici& y, const std::string& ust) {
    // ttk widgets have no -background option and make cget fail; the label then keeps its default
    // colour.
    try {
        return {"-background", y.cagir(ust, "cget", "-background").metin()};
    } catch (const TkHatasi&) {
        return {};
    }
}

}  // namespace

// Lays out label, number box and unit in columns c, c+1 and c+2, then binds the box to the key.
// Fields side by side therefore start three columns apart, as the 0, 3 and 6 of the motion group
// do.
Form::AlanSatiri Form::alan(const std::string& ust, int r, int c, std::string_view etiket, Json& sozluk,
                            const std::string& anahtar, AlanAyari a) {
    AlanSatiri satir{};
    satir.etiket = yeni_ad(ust);
    std::vector<std::string> ek = arka_plan(y_, ust);
    if (a.etiket_genislik) {
        ek.push_back("-width");
        ek.push_back(std::to_string(*a.etiket_genislik));
    }
    cagir_ekli(y_, ek, "label", satir.etiket, "-text", etiket, "-foreground", a.renk, "-font",
               a.kalin ? liste("Segoe UI Semibold", 9, "bold") : liste("Segoe UI", 9, "normal"), "-anchor", "e");
    y_.cagir("grid", satir.etiket, "-row", r, "-column", c, "-sticky", "e", "-padx", liste(4, 2), "-pady", 2);
    std::string v = degisken();
    SayiKutusu::Secenek ks;
    ks.textvariable = v;
    ks.width = a.genislik;
    ks.etkin = a.etkin;
    SayiKutusu& k = kutu_ekle(std::make_unique<SayiKutusu>(y_, yeni_ad(ust), ks));
    if (!a.degerler.empty()) {
        std::vector<std::string> hizli;
        // Quick values are given in the shown unit and are not multiplied by the factor: 6000 in a
        // mm/min list appears as 6000.
        for (double d : a.degerler) hizli.push_back(ondalik(d));
        k.hizli(std::move(hizli));
    }
    y_.cagir("grid", k.yol(), "-row", r, "-column", c + 1, "-sticky", "w", "-pady", 2);
    satir.kutu = &k;
    if (!a.birim.empty()) {
        satir.birim = yeni_ad(ust);
        cagir_ekli(y_, arka_plan(y_, ust), "label", satir.birim, "-text", a.birim, "-foreground", "#111827", "-font",
                   liste("Segoe UI", 9));
        y_.cagir("grid", satir.birim, "-row", r, "-column", c + 2, "-sticky", "w", "-padx", liste(3, 8));
    }
    // The binding keeps the address of the dictionary, so the Json must outlive the form and stay
    // where it is.
    baglar.emplace_back(y_, sozluk, anahtar, v, "sayi", a.carpan);
    baglar.back().etiket = std::string(etiket);
    baglar.back().kutu = k.giris();
    baglar.back().yukle();
    // Watched only after loading, so that filling in the stored value does not report a change.
    izle(*metinler_.back());
    return satir;
}

// Binds a combobox as text, so yaz stores its trimmed content without checking it against the
// list. The answer is the combobox first, then its label.
std::pair<std::string, std::string> Form::secim(const std::string& ust, int r, int c, std::string_view etiket,
                                                 Json& sozluk, const std::string& anahtar,
                                                 const std::vector<std::string>& degerler, std::string_view renk,
                                                 int genislik, std::string_view durum) {
    std::string l = yeni_ad(ust);
    cagir_ekli(y_, arka_plan(y_, ust), "label", l, "-text", etiket, "-foreground", renk, "-font",
               liste("Segoe UI", 9), "-anchor", "e");
    y_.cagir("grid", l, "-row", r, "-column", c, "-sticky", "e", "-padx", liste(4, 2), "-pady", 2);
    std::string v = degisken();
    std::string cb = yeni_ad(ust);
    y_.cagir("ttk::combobox", cb, "-textvariable", v, "-width", genislik, "-values", degerler, "-state", durum);
    y_.cagir("grid", cb, "-row", r, "-column", c + 1, "-sticky", "w", "-pady", 2);
    baglar.emplace_back(y_, sozluk, anahtar, v, "metin");
    baglar.back().yukle();
    izle(*metinler_.back());
    return {cb, l};
}

// Creates a tick box with its own boolean variable and answers the widget path and the variable
// name. With an empty grid list the box is not placed, and the caller has to do it.
std::pair<std::string, std::string> Form::onay(const std::string& ust, std::string_view metin, Json& sozluk,
                                               const std::string& anahtar, std::function<void()> komut, Ekler grid) {
    onaylar_.push_back(std::make_unique<tk::Degisken<bool>>(y_.degisken<bool>(false)));
    std::string v = onaylar_.back()->ad();
    std::string cb = yeni_ad(ust);
    if (komut) y_.cagir("ttk::checkbutton", cb, "-text", metin, "-variable", v, "-command", y_.geri_cagri(cb, komut));
    else y_.cagir("ttk::checkbutton", cb, "-text", metin, "-variable", v);
    if (!grid.empty()) cagir_ekli(y_, grid, "grid", cb);
    baglar.emplace_back(y_, sozluk, anahtar, v, "onay");
    baglar.back().yukle();
    izle(*onaylar_.back());
    return {cb, v};
}

// Reloads each binding from its dictionary; typed text that was not written is lost.
void Form::yukle() {
    for (auto& b : baglar) b.yukle();
}

// Answers the first refused field in the order of creation, or null. The pointer leads into
// baglar, so it should be used before another field is added.
const Bag* Form::denetle() const {
    for (const Bag& b : baglar)
        if (b.hata()) return &b;
    return nullptr;
}

void Form::yaz() {
    // All fields are checked before the first is written. Otherwise a bad number in the fifth
    // field would leave the four before it already changed.
    if (const Bag* b = denetle()) throw DegerHatasi(*b->hata());
    for (auto& b : baglar) b.yaz();
}

// Brings a field into view and gives it the focus, for instance after a refusal. An empty or
// vanished path does nothing.
void alani_goster(tk::Yorumlayici& y, const std::string& w) {
    if (w.empty() || !y.var_mi(w)) return;
    // From the widget up: each notebook on the way shows the page that holds it.
    std::string alt = w;
    // Cuts one name off the path per turn: ".d.nb.p1.f5" visits ".d.nb.p1", ".d.nb" and ".d". The
    // i > 0 test ends the loop at the leading dot and keeps i - 1 from wrapping round.
    for (std::size_t i = w.rfind('.'); i != std::string::npos && i > 0; i = w.rfind('.', i - 1)) {
        const std::string ust = w.substr(0, i);
        if (y.var_mi(ust) && y.cagir("winfo", "class", ust).metin() == "TNotebook") {
            // The added dot keeps page ".nb.p1" from matching a widget under ".nb.p10".
            for (const std::string& sayfa : y.cagir(ust, "tabs").metinler())
                if (alt == sayfa || alt.rfind(sayfa + ".", 0) == 0) y.cagir(ust, "select", sayfa);
        }
        alt = ust;
    }
    try {
        y.cagir("focus", w);
    } catch (const TkHatasi&) {
    }
}

// Answers the path it was given, so a caller can create the group and name it as parent in one
// statement. Padding such as "0 8" is a Tcl pair: nothing before, 8 pixels after.
std::string kutu_grubu(tk::Yorumlayici& y, const std::string& yol, std::string_view baslik, Ekler grid) {
    y.cagir("ttk::labelframe", yol, "-text", baslik, "-padding", liste(8, 4));
    cagir_ekli(y, grid, "grid", yol);
    return yol;
}

// Makes an opaque square image in one colour, four bytes per pixel: size 12 takes 576 bytes.
tk::Resim kare(tk::Yorumlayici& y, std::string_view renk, int boyut) {
    std::vector<std::string> rgb = y.cagir("winfo", "rgb", ".", renk).metinler();
    std::vector<unsigned char> p(static_cast<std::size_t>(boyut) * boyut * 4);
    for (std::size_t i = 0; i < p.size(); i += 4) {
        // Tk gives each channel in 16 bits and the image needs 8, so the low byte is dropped:
        // 65535 becomes 255, 4369 becomes 17.
        for (int k = 0; k < 3; ++k) p[i + k] = static_cast<unsigned char>(std::stoi(rgb.at(k)) >> 8);
        p[i + 3] = 255;
    }
    return y.rgba_resmi(boyut, boyut, p);
}

// --- general machine parameters ----------------------------------------------------------

namespace {

// In mm/min as shown; with the factor 60 of the speed fields a choice of 6000 is stored as 100.
const std::vector<double> HIZLAR{1000, 2000, 3000, 5000, 6000, 9000, 12000, 15000, 18000, 24000};
const std::vector<double> IVMELER{500, 1000, 1500, 2000, 3000, 5000, 8000, 10000};

}  // namespace

// Builds the whole tab over one dictionary. m is held by reference here and by address in each
// binding, so it must outlive this object.
GenelParametreler::GenelParametreler(tk::Yorumlayici& y, const std::string& yol, Json& m)
    : form(y), y_(y), yol_(yol), m_(m) {
    // More rows than a laptop's screen leaves the tab (or the dialog): the
    // content scrolls.
    y.cagir("ttk::frame", yol_);
    // The groups are children of this inner area, not of yol_; a group put directly under yol_
    // would not scroll with them.
    const std::string ic = kaydirmali_alan(y, yol_, 8);
    auto sayi = [&](const std::string& g, int r, int c, const char* etiket, const char* anahtar, const char* birim,
                    double carpan, std::vector<double> on, int genislik = 8) {
        Form::AlanAyari a;
        a.birim = birim;
        a.carpan = carpan;
        a.degerler = std::move(on);
        a.genislik = genislik;
        form.alan(g, r, c, etiket, m_, anahtar, a);
    };
    auto birler = [] {
        std::vector<double> v;
        for (int i = 1; i <= 10; ++i) v.push_back(i);
        return v;
    };

    std::string g1 = kutu_grubu(y, ic + ".hareket", "Hareket Kontrolü",
                                {"-row", "0", "-column", "0", "-columnspan", "2", "-sticky", "ew", "-pady", "0 8"});
    sayi(g1, 0, 0, "Hareket hızı:", "hareket_hizi", "mm/min", 60, HIZLAR);
    sayi(g1, 1, 0, "Çerçeve hızı:", "cerceve_hizi", "mm/min", 60, HIZLAR);
    sayi(g1, 2, 0, "Eğri hassasiyeti:", "egri_hass", "mm", 1, {0.01, 0.02, 0.05, 0.1, 0.2});
    sayi(g1, 3, 0, "Köşe hassasiyeti:", "kose_hass", "mm", 1, {0.05, 0.1, 0.2, 0.5});
    sayi(g1, 0, 3, "Hareket ivmesi:", "hareket_ivme", "mm/s^2", 1, IVMELER);
    sayi(g1, 1, 3, "Kesme hızlanması:", "kesim_ivme", "mm/s^2", 1, IVMELER);
    sayi(g1, 2, 3, "Yürütme ivmesi:", "yurutme_ivme", "mm/s^2", 1, IVMELER);
    sayi(g1, 0, 6, "Hareket düşük geçiş frekansı:", "hareket_filtre", "Hz", 1, birler());
    sayi(g1, 1, 6, "Kesme düşük geçiş frekansı:", "kesim_filtre", "Hz", 1, birler());
    sayi(g1, 2, 6, "Yürütme düşük geçiş frekansı:", "yurutme_filtre", "Hz", 1, birler());

    const std::string xy = g1 + ".xy";
    y.cagir("ttk::frame", xy);
    y.cagir("grid", xy, "-row", 4, "-column", 6, "-columnspan", 3, "-sticky", "e", "-pady", liste(10, 0));
    y.cagir("ttk::label", xy + ".l", "-text", "XY ekseni hareketini ayarlayın:");
    y.cagir("pack", xy + ".l", "-side", "top", "-anchor", "e");
    // A missing key selects "ayni". The choice has no binding in the form, so yaz below stores it
    // itself and form.yukle does not refresh it.
    const bool ayni = !m_.is_object() || !m_.contains("xy_ayni") || truthy(m_["xy_ayni"]);
    // Kept as a member because both radio buttons share this variable after the constructor has
    // ended.
    xy_var_ = std::make_unique<tk::Degisken<std::string>>(y.degisken<std::string>(ayni ? "ayni" : "ayri"));
    y.cagir("ttk::radiobutton", xy + ".ayni", "-text", "Aynı", "-value", "ayni", "-variable", xy_var_->ad());
    y.cagir("pack", xy + ".ayni", "-side", "left", "-padx", 6);
    y.cagir("ttk::radiobutton", xy + ".ayri", "-text", "Ayrı", "-value", "ayri", "-variable", xy_var_->ad());
    y.cagir("pack", xy + ".ayri", "-side", "left");

    std::string g2 = kutu_grubu(y, ic + ".varsayilan", "Varsayılan Ayarlar",
                                {"-row", "1", "-column", "0", "-sticky", "nsew", "-padx", "0 8"});
    struct Satir {
        const char *etiket, *anahtar, *birim;
        std::vector<double> on;
    };
    const Satir varsayilanlar[] = {
        {"Patlama darbesi frekansı:", "patlama_frekans", "Hz", {1000, 2000, 5000, 10000}},
        {"Patlama tepe gücü:", "patlama_guc", "%", {10, 20, 50, 100}},
        {"Varsayılan gaz darbesi:", "gaz_darbe", "BAR", {1, 2, 4, 6, 8, 10}},
        {"Gaz açma gecikmesi:", "gaz_gecikme", "ms", {100, 200, 300, 500}},
        {"İlk gaz açma gecikmesi:", "ilk_gaz_gecikme", "ms", {200, 400, 600, 1000}},
        {"Gaz anahtarı gecikmesi:", "gaz_degistirme", "ms", {200, 500, 1000}},
        {"Soğutma gecikmesi:", "sogutma_noktasi", "ms", {500, 1000, 2000}},
        {"Devam et, geri al:", "geri_al", "mm", {0, 1, 2, 5}},
    };
    int r = 0;
    for (const Satir& s : varsayilanlar) sayi(g2, r++, 0, s.etiket, s.anahtar, s.birim, 1, s.on);

    std::string g3 = kutu_grubu(y, ic + ".birim", "Birim",
                                {"-row", "2", "-column", "0", "-sticky", "nsew", "-padx", "0 8", "-pady", "8 0"});
    // Each unit list has a single entry. The number fields do not read these keys: their factors
    // and unit labels are fixed in the calls.
    form.secim(g3, 0, 0, "Zaman birimi:", m_, "birim_zaman", {"ms"}, "#111827", 12);
    form.secim(g3, 1, 0, "Hız birimi:", m_, "birim_hiz", {"mm/min"}, "#111827", 12);
    form.secim(g3, 2, 0, "Hızlanma birimi:", m_, "birim_ivme", {"mm/s^2"}, "#111827", 12);
    form.secim(g3, 3, 0, "Basınç birimi:", m_, "birim_basinc", {"BAR"}, "#111827", 12);
    sayi(g3, 4, 0, "Lazer kaynağı gücü:", "lazer_gucu", "W", 1, {1000, 1500, 2000, 3000, 6000, 12000}, 10);

    std::string g4 =
        kutu_grubu(y, ic + ".takip", "Kontrolü Takip Et", {"-row", "1", "-column", "1", "-sticky", "nsew"});
    sayi(g4, 0, 0, "Maksimum takip mesafesi:", "max_takip", "mm", 1, {5, 8, 10, 15, 20});
    auto onay = [&](const std::string& g, const char* metin, const char* anahtar, int rr, int c, int span) {
        return form
            .onay(g, metin, m_, anahtar, {},
                  {"-row", std::to_string(rr), "-column", std::to_string(c), "-columnspan", std::to_string(span),
                   "-sticky", "w"})
            .first;
    };
    onay(g4, "FrogLeap kaldırma", "frogleap", 1, 0, 3);
    onay(g4, "DryRun ise takip et", "dryrun_takip", 2, 0, 2);
    onay(g4, "No follow cutting", "takipsiz_kesim", 2, 2, 2);
    onay(g4, "Kısa hareketi optimize edin", "kisa_hareket_opt", 3, 0, 2);
    std::string odak = onay(g4, "Odağı kademeli olarak kaydır", "odak_kademeli", 3, 2, 2);
    // Disabled for the user only: its binding still loads the stored value and writes it back.
    y.cagir(odak, "state", liste("disabled"));
    onay(g4, "Sabit yüksekliği koru", "sabit_yukseklik", 4, 0, 2);
    const std::string sy = g4 + ".sabit";
    y.cagir("ttk::frame", sy);
    y.cagir("grid", sy, "-row", 4, "-column", 2, "-columnspan", 2, "-sticky", "w");
    // Built by hand instead of with alan, since box and button sit together in a frame beside the
    // tick box and have no label of their own.
    std::string v = form.degisken();
    SayiKutusu::Secenek ks;
    ks.textvariable = v;
    SayiKutusu& k = form.kutu_ekle(std::make_unique<SayiKutusu>(y, sy + ".k", ks));
    y.cagir("pack", k.yol(), "-side", "left");
    y.cagir("ttk::button", sy + ".oku", "-text", "konumunu oku", "-state", "disabled");
    y.cagir("pack", sy + ".oku", "-side", "left", "-padx", 4);
    form.baglar.emplace_back(y, m_, "sabit_yukseklik_deger", v, "sayi", 1.0);
    // Borrowed from the tick box in the same row, so that a refused number can still be named in
    // the message.
    form.baglar.back().etiket = "Sabit yüksekliği koru";
    form.baglar.back().kutu = k.giris();
    form.baglar.back().yukle();
    sayi(g4, 5, 0, "Hareket mesafesi şundan kısaysa indir:", "kisa_hareket_esigi", "mm", 1, {5, 10, 20, 50});
    sayi(g4, 6, 0, "FrogLeap yukarı hareket gecikmesi:", "frog_yukari", "ms", 1, {0, 50, 100});
    sayi(g4, 7, 0, "FrogLeap aşağı hareket gecikmesi:", "frog_asagi", "ms", 1, {0, 50, 100});
    sayi(g4, 8, 0, "Tam kalkma yüksekliği (500):", "tam_kalkma", "mm", 1, {30, 50, 80, 100});

    std::string g5 = kutu_grubu(y, ic + ".gelismis", "Gelişmiş",
                                {"-row", "2", "-column", "1", "-sticky", "nsew", "-pady", "8 0"});
    onay(g5, "Alarmı manuel olarak sıfırla", "alarm_manuel", 0, 0, 2);
    y.cagir("ttk::button", g5 + ".plc", "-text", "PLC Prosesini Düzenle", "-state", "disabled");
    y.cagir("grid", g5 + ".plc", "-row", 0, "-column", 2, "-columnspan", 2, "-padx", 8);
    onay(g5, "Otomatik grup ön delme", "oto_grup_on_delme", 1, 0, 2);
    onay(g5, "MicroJoint'te Flycut", "mj_flycut", 2, 0, 2);
    onay(g5, "Sınırsız flycut", "sinirsiz_flycut", 2, 2, 2);
    onay(g5, "Önemli ayarları gizle", "onemli_gizle", 3, 0, 2);
    onay(g5, "hassas tarama", "hassas_tarama", 3, 2, 2);
    sayi(g5, 4, 0, "FlyCut aşırı kesim:", "ucan_tasma", "mm", 1, {0, 0.05, 0.1, 0.2});

    y.cagir("grid", "columnconfigure", ic, 0, "-weight", 1);
    y.cagir("grid", "columnconfigure", ic, 1, "-weight", 1);
}

// The widgets go first, while the form and its variables still exist, as members are destroyed
// after this body. The parent may already have taken the frame with it, and no exception may leave
// a destructor.
GenelParametreler::~GenelParametreler() {
    try {
        if (y_.var_mi(yol_)) y_.cagir("destroy", yol_);
    } catch (...) {
    }
}

Json& GenelParametreler::yaz() {
    // Throws on a refused number before anything is written, so the axis choice below stays
    // unchanged as well.
    form.yaz();
    if (!m_.is_object()) m_ = Json::object();
    m_["xy_ayni"] = xy_var_->al() == "ayni";
    return m_;
}

}  // namespace velmorak::dialogs
