// The price variables, the settings window with its compute-unit and
// sign-in sections, and the user records window.
#include "app/fiyat_ayarlari.h"

#include "app/ayar_deposu.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/yazilan_sayi.h"
#include "dialogs/diyalog_kit.h"
#include "dialogs/sayi_metni.h"
#include "engine/hizlandirici.h"
#include "import/fiyat_ayari.h"
#include "engine/paralel.h"
#include "system/gunluk.h"
#include "system/sifre.h"
#include "ui/dil.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cmath>
#include <thread>

namespace velmorak::app {

namespace {

std::string kirp(const std::string& s) {
    return std::string(ascii_kirp(s));
}

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx): "şifre" is 6 bytes but
// counts as 5.
std::size_t kod_noktasi_sayisi(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Writes the settings; a failure is logged and told, and answers false.
bool yaz_ve_bildir(const std::function<void()>& yaz, const Kutular& k, const std::string& ust) {
    // An empty `yaz` counts as a successful save, so a window without a writer closes as usual.
    // Exceptions derived from std::exception end here, which lets the callers work with the bool
    // alone.
    try {
        if (yaz) yaz();
        return true;
    } catch (const std::exception& e) {
        log().error("Ayarlar kaydedilemedi: {}", e.what());
        if (k.mesaj) k.mesaj(ust, "hata", "Hata", t("Ayarlar kaydedilemedi:") + "\n" + e.what());
        return false;
    }
}

// Variables of the shell's own, when no price tool is built.
struct KendiDegiskenler : FiyatDegiskenleri {
    // Owns the variables to which the raw pointers of the base struct point. Each one sits in its
    // own allocation, so the pointers handed out earlier stay valid while the vector grows.
    std::vector<std::unique_ptr<MetinDegiskeni>> metinler;
    std::unique_ptr<tk::Degisken<bool>> dahil;
};

}  // namespace

// Turns a stored value into the text of an entry field. Text passes unchanged and whole numbers
// become plain digits; a finite real number goes through its JSON form and `tek_okunur`. Booleans,
// null, lists, objects and non-finite numbers give `varsayilan`.
std::string ayar_degeri_metni(const Json& d, const std::string& varsayilan) {
    if (d.is_string()) return d.get<std::string>();
    if (d.is_number_integer()) return std::to_string(d.get<long long>());
    if (d.is_number_float()) {
        const double v = d.get<double>();
        if (std::isfinite(v)) return tek_okunur(json_yaz(d));
    }
    return varsayilan;
}

// Fills a set of variables from the settings. Later edits stay in the variables until `tum_kaydet`
// copies them back, and that function keeps a pointer to `ayarlar`, so the settings object must
// outlive the result.
std::unique_ptr<FiyatDegiskenleri> fiyat_degiskenleri_olustur(tk::Yorumlayici& y, Json& ayarlar,
                                                             std::function<void()> yaz) {
    auto d = std::make_unique<KendiDegiskenler>();
    // The default stands in for a missing key or a value of an unsuitable kind. A stored empty
    // text counts as a value and stays empty.
    auto al = [&](const Json& kaynak, const std::string& k, const std::string& v) {
        if (kaynak.is_object() && kaynak.contains(k)) return ayar_degeri_metni(kaynak[k], v);
        return v;
    };
    auto yeni = [&](const std::string& ilk) {
        d->metinler.push_back(std::make_unique<MetinDegiskeni>(y.degisken<std::string>(ilk)));
        return d->metinler.back().get();
    };
    d->oranlar.emplace_back("yogunluk", yeni(al(ayarlar, "yogunluk", "7800")));
    for (const char* k : {"kg_fiyati", "kesim_fiyati", "delme_fiyati"}) d->oranlar.emplace_back(k, yeni(al(ayarlar, k, "")));
    // `value` falls back to the empty object just when the key is missing. A stored value of
    // another kind comes back as it is, which is why `al` tests for an object before looking
    // inside.
    const Json gazlar = ayarlar.value("gaz_ucretleri", Json::object());
    for (const auto& [gaz, v] : {std::pair<const char*, const char*>{"oksijen", "45.0"}, {"azot", "110.0"}, {"hava", "65.0"}})
        d->gazlar.emplace_back(gaz, yeni(al(gazlar, gaz, v)));
    const Json firma = ayarlar.value("firma", Json::object());
    for (const char* k : {"ad", "adres", "telefon", "eposta"}) d->firma.emplace_back(k, yeni(al(firma, k, "")));
    // Older files kept the name under "malzeme_adi".
    d->malzeme_adi = yeni(al(ayarlar, "malzeme_adi_varsayilan", al(ayarlar, "malzeme_adi", "Galvaniz Sac")));
    d->dahil = std::make_unique<tk::Degisken<bool>>(y.degisken<bool>(ayar_mantigi(ayarlar, "malzeme_dahil", true)));
    d->malzeme_dahil = d->dahil.get();
    d->kar = yeni(al(ayarlar, "kar_marji", "0"));
    // Has to follow the line that fills `kar`: a file without a labour margin takes the material
    // margin. With "kar_marji" at 20 and no "iscilik_kar_marji", both fields start at 20.
    d->iscilik_kar = yeni(al(ayarlar, "iscilik_kar_marji", d->kar->al()));
    d->kdv = yeni(al(ayarlar, "kdv", "0"));
    d->fiyat_yontemi = yeni(al(ayarlar, "fiyat_yontemi", "sure"));
    d->malzeme_yontemi = yeni(al(ayarlar, "malzeme_yontemi", "artik"));
    d->fire = yeni(al(ayarlar, "fire_yuzde", "15.0"));
    // The save function is stored inside the object it works on, so it takes a plain pointer; a
    // shared owner would keep itself alive. Returning the unique_ptr moves the ownership but not
    // the object, and the address stays right.
    KendiDegiskenler* p = d.get();
    Json* a = &ayarlar;
    d->tum_kaydet = [p, a, yaz = std::move(yaz)] {
        Json& s = *a;
        // Built anew and put in place of the stored object, so "firma" holds just the keys for
        // which there are variables. The gas prices below are treated the same way.
        Json f = Json::object();
        for (auto& [k, v] : p->firma) f[k] = v->al();
        s["firma"] = f;
        s["malzeme_adi_varsayilan"] = p->malzeme_adi->al();
        // The name now stands under "malzeme_adi_varsayilan", the key that is read first on
        // loading, and the older key is not carried along.
        s.erase("malzeme_adi");
        Json gaz = Json::object();
        for (auto& [k, v] : p->gazlar) gaz[k] = v->al();
        s["gaz_ucretleri"] = gaz;
        // Prices go into the settings as the text of their fields, not as JSON numbers.
        // `ayar_degeri_metni` gives such text back unchanged on the next load, so "45.0" does not
        // turn into "45".
        for (auto& [k, v] : p->oranlar) s[k] = v->al();
        s["malzeme_dahil"] = p->malzeme_dahil->al();
        s["kar_marji"] = p->kar->al();
        s["iscilik_kar_marji"] = p->iscilik_kar->al();
        s["kdv"] = p->kdv->al();
        s["fiyat_yontemi"] = p->fiyat_yontemi->al();
        s["malzeme_yontemi"] = p->malzeme_yontemi->al();
        s["fire_yuzde"] = p->fire->al();
        if (yaz) yaz();
    };
    return d;
}

// --- compute unit and sign-in ------------------------------------------------------------

HesapDegerleri hesap_degerleri(const Json& ayarlar) {
    // Gathers the compute and sign-in settings with their defaults for the window. The worker
    // count becomes text because its field is bound to a text variable, and a stored negative
    // count shows as 0.
    HesapDegerleri d;
    d.hesap_birimi = ayar_yazisi(ayarlar, "hesap_birimi", "Otomatik");
    d.isci_sayisi = std::to_string(std::max<long long>(0, ayar_tamsayisi(ayarlar, "isci_sayisi", 0)));
    d.paralel_arama = ayar_mantigi(ayarlar, "paralel_arama", true);
    d.gpu_tarama = ayar_mantigi(ayarlar, "gpu_tarama", true);
    d.giris_dogrulama = ayar_mantigi(ayarlar, "giris_dogrulama", false);
    return d;
}

// Gives no value for text that is no whole number and for counts above the limit: 1000000000
// passes, 1000000001 does not. The save button checks with this same function before the settings
// are touched.
std::optional<long long> isci_sayisi_oku(const std::string& metin) {
    const std::optional<long long> n = yazilan_tam_sayi_oku(metin, {}, true).deger;
    if (!n || *n > 1'000'000'000) return std::nullopt;
    return n;
}

// Copies the window's compute and sign-in choices into the settings in memory; writing the file is
// left to the caller. False means that sign-in was asked for without a stored user, and the other
// choices have been taken over even then. A worker count that cannot be read leaves the stored one
// in place.
bool hesap_ayarlarini_yaz(Json& ayarlar, const HesapDegerleri& d) {
    ayarlar["hesap_birimi"] = d.hesap_birimi;
    if (const std::optional<long long> isci = isci_sayisi_oku(d.isci_sayisi)) ayarlar["isci_sayisi"] = *isci;
    ayarlar["paralel_arama"] = d.paralel_arama;
    ayarlar["gpu_tarama"] = d.gpu_tarama;
    const bool kullanici_var = ayarlar.contains("kullanicilar") && ayarlar["kullanicilar"].is_object() &&
                               !ayarlar["kullanicilar"].empty();
    // Without a stored user there is no password that could answer the question at start, so
    // sign-in is stored as off.
    if (d.giris_dogrulama && !kullanici_var) {
        ayarlar["giris_dogrulama"] = false;
        return false;
    }
    ayarlar["giris_dogrulama"] = d.giris_dogrulama;
    return true;
}

// --- user records --------------------------------------------------------------------------

namespace {

// Finds the stored password record of a user. A missing list, a list of the wrong kind, an unknown
// name and a record that is not text give the same empty answer, so callers treat these cases
// alike as "no such user".
std::optional<std::string> kayit_of(const Json& ayarlar, const std::string& ad) {
    auto it = ayarlar.find("kullanicilar");
    if (it == ayarlar.end() || !it->is_object()) return std::nullopt;
    auto k = it->find(ad);
    if (k == it->end() || !k->is_string()) return std::nullopt;
    return k->get<std::string>();
}

}  // namespace

// Adds a user or changes a password in the settings in memory. No value means success; otherwise
// the text is the message to show. The checks come before the first change, so a refused entry
// leaves the settings as they were. Names are compared and stored without surrounding blanks.
std::optional<std::string> kullanici_kaydet(Json& ayarlar, const std::string& ad_ham, const std::string& sifre,
                                            const std::string& tekrar, const std::string& mevcut) {
    const std::string ad = kirp(ad_ham);
    if (ad.empty()) return t("Kullanıcı adı girin.");
    // Counts characters, not bytes: "şif" takes 4 bytes but has 3 characters and is refused.
    if (kod_noktasi_sayisi(sifre) < 4) return t("Şifre en az 4 karakter olmalı.");
    if (sifre != tekrar) return t("Şifreler aynı değil.");
    // Changing a user's password needs that user's current one.
    if (auto eski = kayit_of(ayarlar, ad)) {
        if (!sifre_dogrula(mevcut, eski).first) return t("Mevcut şifre yanlış.");
    }
    // Computed before the settings are touched: an exception here leaves the user list as it was.
    const std::string kayit = sifre_ozeti(sifre);
    Json& k = ayarlar["kullanicilar"];
    // `operator[]` creates a missing list as null, so the first user turns it into an object here.
    // A stored value of another kind is replaced in the same way.
    if (!k.is_object()) k = Json::object();
    k[ad] = kayit;
    return std::nullopt;
}

// Has three answers: no value allows the deletion, an empty text means that the name is not
// stored, and any other text is the message to show. Callers must tell the empty text apart from a
// message.
std::optional<std::string> kullanici_silinebilir(const Json& ayarlar, const std::string& ad_ham,
                                                 const std::string& mevcut) {
    const std::string ad = kirp(ad_ham);
    // Also protects the loop below: once a record has been found, "kullanicilar" exists and is an
    // object. Indexing a const JSON object with a missing key would be undefined behaviour.
    if (!kayit_of(ayarlar, ad)) return std::string();
    // The password of that user or of any other stored user allows it.
    for (const auto& [kim, kayit] : ayarlar["kullanicilar"].items())
        if (kayit.is_string() && sifre_dogrula(mevcut, kayit.get<std::string>()).first) return std::nullopt;
    return t("Mevcut şifre yanlış.");
}

// Deletes without asking for a password, so `kullanici_silinebilir` has to be asked first. As in
// the other user functions, just the settings in memory change.
void kullanici_sil(Json& ayarlar, const std::string& ad_ham) {
    const std::string ad = kirp(ad_ham);
    auto it = ayarlar.find("kullanicilar");
    if (it == ayarlar.end() || !it->is_object()) return;
    it->erase(ad);
    // With the last user gone nobody could sign in, so the question at start is switched off along
    // with it.
    if (it->empty()) ayarlar["giris_dogrulama"] = false;
}

KullaniciPenceresi::KullaniciPenceresi(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar,
                                       std::function<void()> yaz, Kutular kutular)
    : ad(y.degisken<std::string>()),
      s1(y.degisken<std::string>()),
      s2(y.degisken<std::string>()),
      mevcut(y.degisken<std::string>()),
      y_(y),
      ayarlar_(ayarlar),
      kaydet_(std::move(yaz)),
      kutular_(std::move(kutular)) {
    // Gives each window a path of its own. When the settings window opens this one again, the new
    // window is built before the old object is destroyed, and a fixed path would collide.
    static unsigned sayac = 0;
    pen_ = ".kullanici" + std::to_string(++sayac);
    y_.cagir("toplevel", pen_);
    y_.cagir("wm", "title", pen_, "Kullanıcı");
    y_.cagir("wm", "transient", pen_, ust);
    y_.cagir("wm", "resizable", pen_, 0, 0);
    const std::string f = pen_ + ".f";
    y_.cagir("ttk::frame", f, "-padding", 14);
    y_.cagir("pack", f);
    struct Satir {
        const char* etiket;
        MetinDegiskeni* var;
        bool gizli;
    };
    // The order of this table gives the rows of the form and the numbers in the widget names: the
    // user name gets ".e0" and ".g0", the current password ".e3" and ".g3".
    const Satir satirlar[] = {{"Kullanıcı adı", &ad, false},
                              {"Şifre", &s1, true},
                              {"Şifre (tekrar)", &s2, true},
                              {"Mevcut şifre", &mevcut, true}};
    int r = 0;
    for (const auto& s : satirlar) {
        const std::string e = f + ".e" + std::to_string(r), g = f + ".g" + std::to_string(r);
        y_.cagir("ttk::label", e, "-text", s.etiket);
        y_.cagir("grid", e, "-row", r, "-column", 0, "-sticky", "w", "-pady", 3);
        if (s.gizli)
            y_.cagir("ttk::entry", g, "-textvariable", *s.var, "-width", 24, "-show", "•");
        else
            y_.cagir("ttk::entry", g, "-textvariable", *s.var, "-width", 24);
        y_.cagir("grid", g, "-row", r, "-column", 1, "-pady", 3, "-padx", "8 0");
        ++r;
    }
    // The row counter stands at 4 after the loop, so the hint takes row 4, the message line row 5
    // and the buttons row 6. A further entry in the table moves them down by itself.
    y_.cagir("ttk::label", f + ".ipucu", "-text", "(Şifre değiştirmek ya da silmek için mevcut şifre gerekir)",
             "-foreground", "#94A3B8", "-font", tk::liste("Segoe UI", 8));
    y_.cagir("grid", f + ".ipucu", "-row", r++, "-column", 0, "-columnspan", 2, "-sticky", "w");
    mesaj_ = f + ".mesaj";
    y_.cagir("ttk::label", mesaj_, "-text", "", "-foreground", "#DC2626");
    y_.cagir("grid", mesaj_, "-row", r++, "-column", 0, "-columnspan", 2, "-sticky", "w");
    const std::string d = f + ".d";
    y_.cagir("ttk::frame", d);
    y_.cagir("grid", d, "-row", r, "-column", 0, "-columnspan", 2, "-sticky", "e", "-pady", "8 0");
    y_.cagir("ttk::button", d + ".sil", "-text", "Sil", "-command", y_.geri_cagri(pen_, [this] { sil(); }));
    y_.cagir("ttk::button", d + ".kaydet", "-text", "Kaydet", "-command", y_.geri_cagri(pen_, [this] { kaydet(); }));
    y_.cagir("pack", d + ".sil", "-side", "left", "-padx", 4);
    y_.cagir("pack", d + ".kaydet", "-side", "left");
}

KullaniciPenceresi::~KullaniciPenceresi() {
    try {
        // The user may have closed the window already, in which case there is nothing to destroy.
        // A Tk error is dropped because an exception must not leave a destructor.
        if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    } catch (const std::exception&) {
    }
}

// The object outlives its window on the screen: closing destroys the Tk window, while this object
// stays until its owner drops it.
bool KullaniciPenceresi::acik() const {
    return y_.var_mi(pen_);
}

std::string KullaniciPenceresi::mesaj() const {
    return acik() ? y_.cagir(mesaj_, "cget", "-text").metin() : "";
}

// A refused entry shows its reason in the message line, a failed write is told in a box, and both
// leave the window open. It closes after a write that succeeded.
void KullaniciPenceresi::kaydet() {
    if (auto hata = kullanici_kaydet(ayarlar_, ad.al(), s1.al(), s2.al(), mevcut.al())) {
        y_.cagir(mesaj_, "configure", "-text", tk::Ham{*hata});
        return;
    }
    if (!yaz_ve_bildir(kaydet_, kutular_, pen_)) return;
    y_.cagir("destroy", pen_);
}

void KullaniciPenceresi::sil() {
    const std::string isim = kirp(ad.al());
    auto hata = kullanici_silinebilir(ayarlar_, isim, mevcut.al());
    // The empty text stands for an unknown name: nothing is shown and the window stays as it is.
    // This test has to come before the next one, which would put an empty message on the label.
    if (hata && hata->empty()) return;  // not a stored user
    if (hata) {
        y_.cagir(mesaj_, "configure", "-text", tk::Ham{*hata});
        return;
    }
    // Asked after the password check, so the question appears just for a deletion that is allowed.
    // `evet_hayir` is called without a test and has to be set by whoever opens the window.
    if (!kutular_.evet_hayir(pen_, "Kullanıcı", "'" + isim + t("' silinsin mi?"))) return;
    kullanici_sil(ayarlar_, isim);
    if (!yaz_ve_bildir(kaydet_, kutular_, pen_)) return;
    y_.cagir("destroy", pen_);
}

// --- the settings window --------------------------------------------------------------------

AyarPenceresi::AyarPenceresi(tk::Yorumlayici& y, const std::string& kok, Json& ayarlar, FiyatDegiskenleri& d,
                             AyarPenceresiBaglantisi b)
    : dil(y.degisken<std::string>(ayar_yazisi(ayarlar, "dil", "tr"))),
      hb(y.degisken<std::string>()),
      isci(y.degisken<std::string>()),
      malzeme_adi(y.degisken<std::string>(fiyat_malzeme_adi_gosterilen(d.malzeme_adi->al()))),
      paralel(y.degisken<bool>(true)),
      gpu(y.degisken<bool>(true)),
      dogrulama(y.degisken<bool>(false)),
      y_(y),
      ayarlar_(ayarlar),
      d_(d),
      b_(std::move(b)),
      acilista_(fiyat_alanlarinin_metinleri(d)) {
    if (!b_.algila)
        b_.algila = [](const std::string& birim) {
            // The preference has to be set before `bilgi` is asked, so that the answer is about
            // the chosen unit. Since a detection runs at each change of the unit box, this default
            // sets the preference before anything is saved.
            hizlandirici::tercih_ayarla(birim);
            return hizlandirici::bilgi();
        };
    if (!b_.uygula)
        b_.uygula = [](const Json& a) {
            // Hands the saved choices on to the compute engine, with the same defaults that
            // `hesap_degerleri` uses, so a settings object lacking these keys gives the engine the
            // values the form shows.
            hizlandirici::tercih_ayarla(ayar_yazisi(a, "hesap_birimi", "Otomatik"));
            paralel::ayarla("isci_sayisi", Json(ayar_tamsayisi(a, "isci_sayisi", 0)));
            paralel::ayarla("gpu_tarama", Json(ayar_mantigi(a, "gpu_tarama", true)));
        };
    // Counts up over the life of the process, so a new settings window cannot meet the path of an
    // earlier one that still exists.
    static unsigned pencere_sayaci = 0;
    pen_ = ".ayarlar" + std::to_string(++pencere_sayaci);
    y_.cagir("toplevel", pen_);
    y_.cagir("wm", "title", pen_, "Ayarlar");
    y_.cagir("wm", "geometry", pen_, "380x640+440+40");
    y_.cagir("wm", "transient", pen_, kok);
    const std::string dis = pen_ + ".dis";
    y_.cagir("ttk::frame", dis);
    y_.cagir("pack", dis, "-fill", "both", "-expand", 1);
    tuval_ = dis + ".c";
    // A short name for the member. The lambdas below capture it by value and so carry their own
    // copy of the path instead of reaching into this object.
    const std::string& tuval = tuval_;
    const std::string kaydirma = dis + ".s";
    y_.cagir("canvas", tuval, "-highlightthickness", 0);
    y_.cagir("ttk::scrollbar", kaydirma, "-orient", "vertical", "-command", tk::liste(tuval, "yview"));
    y_.cagir(tuval, "configure", "-yscrollcommand", tk::liste(kaydirma, "set"));
    y_.cagir("pack", tuval, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("pack", kaydirma, "-side", "right", "-fill", "y");
    govde_ = tuval + ".govde";
    y_.cagir("ttk::frame", govde_, "-padding", 12);
    // A frame cannot scroll in Tk, so the form is embedded in a canvas and the canvas is scrolled.
    y_.cagir(tuval, "create", "window", 0, 0, "-window", govde_, "-anchor", "nw");
    tk::Yorumlayici* yp = &y_;
    // The canvas does not follow the size of the embedded form by itself. Each size change of the
    // form sets the scroll region again; without this the scrollbar would not know how far the
    // form reaches.
    y_.bagla(govde_, "<Configure>", [yp, tuval](tk::Olay&) {
        yp->cagir(tuval, "configure", "-scrollregion", yp->cagir(tuval, "bbox", "all"));
    });
    y_.tekerlek_kaydet(tuval);

    int sayac = 0;
    // Each call uses up a number, even with the same prefix: `ad("b")` and then `ad("ayr")` end in
    // ".b0" and ".ayr1". A path needed again therefore has to be kept in a variable.
    auto ad = [&](const char* on) { return govde_ + "." + on + std::to_string(sayac++); };
    auto baslik = [&](const char* metin, const char* pady) {
        const std::string w = ad("b");
        y_.cagir("ttk::label", w, "-text", metin, "-font", tk::liste("Segoe UI", 9, "bold"));
        y_.cagir("pack", w, "-anchor", "w", "-pady", pady);
    };
    auto ayirici = [&] {
        const std::string w = ad("ayr");
        y_.cagir("ttk::separator", w, "-orient", "horizontal");
        y_.cagir("pack", w, "-fill", "x", "-pady", 10);
    };
    // Builds one row with a label and an entry. A value in `kutu_g` fixes the entry's width in
    // characters; without one the entry takes the rest of the row.
    auto satir = [&](const char* etiket, MetinDegiskeni& v, int etiket_g, std::optional<int> kutu_g,
                     const char* pady = "1") {
        const std::string r = ad("r");
        y_.cagir("ttk::frame", r);
        y_.cagir("pack", r, "-fill", "x", "-pady", pady);
        y_.cagir("ttk::label", r + ".e", "-text", etiket, "-width", etiket_g);
        y_.cagir("pack", r + ".e", "-side", "left");
        if (kutu_g) {
            y_.cagir("ttk::entry", r + ".g", "-textvariable", v, "-width", *kutu_g);
            y_.cagir("pack", r + ".g", "-side", "left");
        } else {
            y_.cagir("ttk::entry", r + ".g", "-textvariable", v);
            y_.cagir("pack", r + ".g", "-side", "left", "-fill", "x", "-expand", 1);
        }
    };

    // Language.
    {
        const std::string r = ad("dil");
        y_.cagir("frame", r);
        y_.cagir("pack", r, "-fill", "x", "-pady", "0 2");
        y_.cagir("label", r + ".e", "-text", tk::Ham{"Dil / Language"}, "-font", tk::liste("Segoe UI", 9, "bold"));
        y_.cagir("pack", r + ".e", "-side", "left");
        // A click on a language runs `dil_degisti`, which saves at once and does not wait for the
        // save button at the end of the form.
        for (const auto& [kod, isim] : dil::DILLER) {
            const std::string w = r + "." + std::string(kod);
            y_.cagir("radiobutton", w, "-text", tk::Ham{std::string(isim)}, "-value", std::string(kod), "-variable",
                     dil, "-command", y_.geri_cagri(w, [this] { dil_degisti(); }));
            y_.cagir("pack", w, "-side", "left", "-padx", "10 0");
        }
        ayirici();
    }
    // Firm.
    baslik("Firma Bilgileri (PDF teklif anteti)", "0 4");
    const std::pair<const char*, const char*> firma[] = {
        {"ad", "Firma Adı"}, {"adres", "Adres"}, {"telefon", "Telefon"}, {"eposta", "E-posta"}};
    // The outer loop sets the order on the screen, whatever the order of the variables is. A firm
    // field for which there is no variable gets no row.
    for (const auto& [k, etiket] : firma)
        for (auto& [fk, v] : d_.firma)
            if (fk == k) satir(etiket, *v, 15, std::nullopt);
    ayirici();
    satir("Malzeme Adı", malzeme_adi, 18, std::nullopt);
    // The window edits a copy in its shown form, and this watcher carries each change to the
    // shared variable. `saklanan` is the text as it was when the window opened, so typing
    // something else and then going back to the shown name restores the stored text exactly.
    malzeme_adi.izle([hedef = d_.malzeme_adi, saklanan = d_.malzeme_adi->al()](const std::string& v) {
        hedef->ata(fiyat_malzeme_adi_saklanacak(v, saklanan));
    });
    {
        const std::string w = ad("ipucu");
        y_.cagir("ttk::label", w, "-text",
                 "(dosyadaki ham ad Çince/anlamsız gelebiliyor — PDF'te görünecek gerçek adı siz yazın)", "-font",
                 tk::liste("Segoe UI", 8), "-foreground", "#94A3B8", "-wraplength", 340, "-justify", "left");
        y_.cagir("pack", w, "-anchor", "w", "-pady", "0 8");
    }
    baslik("İşçilik Fiyat Yöntemi", "4 4");
    for (const auto& [kod, etiket] : {std::pair<const char*, const char*>{"sure", "Kesim süresi × saat ücreti"},
                                      {"metre", "Kesim metresi + delme fiyatı"}}) {
        const std::string w = ad("yontem");
        // Bound directly to the shared price variable, like the rate, margin and gas fields of
        // this form. A change is there at once for other users of the variable; the save button
        // checks it and writes it to the file.
        y_.cagir("ttk::radiobutton", w, "-text", etiket, "-value", kod, "-variable", *d_.fiyat_yontemi);
        y_.cagir("pack", w, "-anchor", "w");
    }
    baslik("Gaz Tipine Göre Saat Ücreti (€/saat)", "4 4");
    for (auto& [gaz, v] : d_.gazlar) {
        std::string etiket = gaz;
        // Works on one byte, which suits the ASCII keys: "oksijen" becomes "Oksijen". The cast to
        // unsigned char is needed because `toupper` is undefined for negative values.
        if (!etiket.empty()) etiket[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(etiket[0])));
        satir(etiket.c_str(), *v, 18, 10);
    }
    ayirici();
    // The form needs its four rates: a missing one ends the construction with an exception, unlike
    // a missing firm field, which is left out.
    auto oran = [&](const char* k) -> MetinDegiskeni& {
        for (auto& [ok, v] : d_.oranlar)
            if (ok == k) return *v;
        throw AnahtarHatasi(std::string("fiyat değişkeni yok: ") + k);
    };
    baslik("Malzeme Birim Fiyatı (₺)", "0 4");
    satir("Yoğunluk (kg/m³)", oran("yogunluk"), 22, 10);
    satir("Kg Fiyatı (₺)", oran("kg_fiyati"), 22, 10);
    baslik("İşçilik Birim Fiyatları (€)", "10 4");
    satir("Kesim Fiyatı (€/m)", oran("kesim_fiyati"), 22, 10);
    satir("Delme Fiyatı (€/adet)", oran("delme_fiyati"), 22, 10);
    {
        const std::string w = ad("dahil");
        y_.cagir("ttk::checkbutton", w, "-text", "Malzeme bu teklife dahil", "-variable", *d_.malzeme_dahil);
        y_.cagir("pack", w, "-anchor", "w", "-pady", "10 4");
    }
    satir("Malzeme Kâr Marjı (%)", *d_.kar, 22, 10, "6 1");
    satir("İşçilik Kâr Marjı (%)", *d_.iscilik_kar, 22, 10);
    satir("KDV (%)", *d_.kdv, 22, 10);

    // Compute unit.
    const HesapDegerleri h = hesap_degerleri(ayarlar_);
    // Filled before the watcher on `hb` is set further down. In the other order, loading the
    // stored unit would start a detection of its own besides the first one.
    hb.ata(h.hesap_birimi);
    isci.ata(h.isci_sayisi);
    paralel.ata(h.paralel_arama);
    gpu.ata(h.gpu_tarama);
    dogrulama.ata(h.giris_dogrulama);
    ayirici();
    baslik("Hesap birimi (otomatik yuva)", "0");
    {
        const std::string r = ad("r");
        y_.cagir("ttk::frame", r);
        y_.cagir("pack", r, "-fill", "x", "-pady", 2);
        y_.cagir("ttk::label", r + ".e", "-text", "Birim", "-width", 18);
        birim_kutusu_ = r + ".g";
        y_.cagir("ttk::combobox", r + ".g", "-textvariable", hb, "-values", hizlandirici::SECENEKLER(), "-state",
                 "readonly", "-width", 16);
        y_.cagir("pack", r + ".e", "-side", "left");
        y_.cagir("pack", r + ".g", "-side", "left");
    }
    {
        const std::string r = ad("r");
        // `hardware_concurrency` may answer 0 when the number is unknown, and the range then still
        // reaches 1. The range guides the arrows of the box; typed text is checked on saving by
        // `isci_sayisi_oku`.
        const unsigned cekirdek = std::max(1u, std::thread::hardware_concurrency());
        y_.cagir("ttk::frame", r);
        y_.cagir("pack", r, "-fill", "x", "-pady", 2);
        y_.cagir("ttk::label", r + ".e", "-text", "İşlemci çekirdeği", "-width", 18);
        isci_kutusu_ = r + ".g";
        y_.cagir("ttk::spinbox", r + ".g", "-textvariable", isci, "-from", 0, "-to", cekirdek, "-width", 6);
        y_.cagir("ttk::label", r + ".n", "-text", "0 = otomatik", "-foreground", "#94A3B8");
        y_.cagir("pack", r + ".e", "-side", "left");
        y_.cagir("pack", r + ".g", "-side", "left");
        y_.cagir("pack", r + ".n", "-side", "left", "-padx", 6);
    }
    for (auto [metin, var] : {std::pair<const char*, tk::Degisken<bool>*>{"Çok çekirdekli arama", &paralel},
                              {"Ekran kartı ile sıralama taraması", &gpu}}) {
        const std::string w = ad("onay");
        y_.cagir("ttk::checkbutton", w, "-text", metin, "-variable", *var);
        y_.cagir("pack", w, "-anchor", "w");
    }
    durum_ = ad("durum");
    y_.cagir("ttk::label", durum_, "-text", "Algılanıyor…", "-foreground", "#475569", "-wraplength", 340,
             "-justify", "left", "-font", tk::liste("Segoe UI", 8));
    y_.cagir("pack", durum_, "-anchor", "w", "-pady", "2 0");
    // Comes after the status label is made, because the detection takes the label's path along and
    // writes its answer there.
    algila_baslat();
    hb.izle([this](const std::string&) { algila_baslat(); });
    // The unit box and the spin box would take the wheel as a change of
    // their value; under a scrolling wheel they scroll the form instead.
    for (const std::string& kutu : {birim_kutusu_, isci_kutusu_})
        y_.tekerlek_kaydet(kutu, [yp, tuval](const tk::TekerlekOlayi& o) {
            yp->cagir(tuval, "yview", "scroll", o.adim, "units");
        });

    // Users and sign-in.
    ayirici();
    baslik("Kullanıcılar ve giriş", "0");
    {
        const std::string w = ad("giris");
        y_.cagir("ttk::checkbutton", w, "-text", "Girişte şifre sor", "-variable", dogrulama);
        y_.cagir("pack", w, "-anchor", "w");
        const std::string k = ad("kullanici");
        y_.cagir("ttk::button", k, "-text", "Kullanıcı ekle / şifre değiştir…", "-command",
                 y_.geri_cagri(k, [this] { kullanici_penceresi(); }));
        y_.cagir("pack", k, "-anchor", "w", "-pady", 2);
        // Read once while the form is built, so the count shown does not follow users added later
        // from this window. A stored value that is not an object counts as 0.
        const Json kul = ayarlar_.value("kullanicilar", Json::object());
        const std::string s = ad("sayi");
        y_.cagir("ttk::label", s, "-text",
                 tk::Ham{t("Kayıtlı kullanıcı: ") + std::to_string(kul.is_object() ? kul.size() : 0)}, "-foreground",
                 "#94A3B8", "-font", tk::liste("Segoe UI", 8));
        y_.cagir("pack", s, "-anchor", "w");
    }
    {
        const std::string w = kaydet_dugmesi_ = ad("kaydet");
        y_.cagir("ttk::button", w, "-text", "Kaydet ve Kapat", "-command",
                 y_.geri_cagri(w, [this] { kaydet_ve_kapat(); }));
        y_.cagir("pack", w, "-fill", "x", "-pady", "16 0");
    }
}

AyarPenceresi::~AyarPenceresi() {
    *canli_ = false;
    // The user window goes first: its save function reaches `d_` through this object.
    kullanici_.reset();
    try {
        if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    } catch (const std::exception&) {
    }
    // The detections are bounded; their answers find the window gone.
    algilar_.clear();
}

bool AyarPenceresi::acik() const {
    return y_.var_mi(pen_);
}

// Needs a window that still exists, since asking `wm state` for a destroyed one is a Tk error. A
// refused focus is passed over: the window has been raised by then.
void AyarPenceresi::one_getir() {
    // Asked for again from the home screen: shown again when it was
    // minimised, and in front with the keyboard, not only raised.
    const std::string durum = y_.cagir("wm", "state", pen_).metin();
    if (durum == "iconic" || durum == "withdrawn") y_.cagir("wm", "deiconify", pen_);
    y_.cagir("raise", pen_);
    try {
        y_.cagir("focus", "-force", pen_);
    } catch (const TkHatasi&) {
    }
}

// Detection runs on its own thread, so the form stays usable meanwhile. The thread gets copies and
// a weak pointer but not `this`, and the unit is read here, on the calling thread, because Tk
// variables belong to the interpreter's thread.
void AyarPenceresi::algila_baslat() {
    const std::string birim = hb.al();
    std::weak_ptr<bool> canli = canli_;
    tk::Yorumlayici* yp = &y_;
    const std::string durum = durum_;
    auto algila = b_.algila;
    std::erase_if(algilar_, [](std::jthread& t) { return !t.joinable(); });
    algilar_.emplace_back([birim, canli, yp, durum, algila] {
        std::string metin;
        try {
            // The detection composes its line in Turkish; it is shown through its template rows.
            metin = t(algila(birim));
        } catch (const std::exception& e) {
            metin = t("Algılanamadı: ") + e.what();
        }
        try {
            // Widgets are changed on the main thread, so the answer is posted there. Both tests
            // run at that moment: `canli` covers a destroyed object, in which case the interpreter
            // is not touched, and `var_mi` covers a window that was closed while its object lives
            // on.
            tk::post_to_main([canli, yp, durum, metin] {
                if (canli.lock() && yp->var_mi(durum)) yp->cagir(durum, "configure", "-text", tk::Ham{metin});
            });
        } catch (...) {
        }
    });
}

void AyarPenceresi::dil_degisti() {
    const std::string yeni = dil.al();
    // A click on the language already chosen also arrives here, and it neither writes nor shows a
    // box. A missing setting counts as "tr", the same default with which the buttons start.
    if (yeni == ayar_yazisi(ayarlar_, "dil", "tr")) return;
    ayarlar_["dil"] = yeni;
    try {
        // The caller's writer has precedence; without one the settings go to the program's default
        // settings file.
        if (b_.ayarlari_yaz)
            b_.ayarlari_yaz();
        else
            ayarlari_kaydet(ayarlar_);
    } catch (const std::exception& e) {
        log().error("Dil seçimi kaydedilemedi: {}", e.what());
        b_.kutular.mesaj(pen_, "hata", "Hata", t("Ayarlar kaydedilemedi:") + "\n" + e.what());
        return;
    }
    // Both languages in Turkish, for whoever chose English; in English the
    // Turkish sentence would read as the English one again: said once.
    const std::string tr = "Dil değişikliği programı yeniden başlatınca geçerli olur.";
    const std::string en = "The language change takes effect after restarting the program.";
    // The test asks whether the running program translates the Turkish sentence into exactly this
    // English one. If so, the box shows it once; otherwise the Turkish text comes first and the
    // English one follows after an empty line.
    b_.kutular.mesaj(pen_, "bilgi", "Dil / Language", t(tr) == en ? en : tr + "\n\n" + en);
}

void AyarPenceresi::kullanici_penceresi() {
    // Assigning drops an earlier user window, but only after the new one has been built. Saving
    // there goes through `tum_kaydet`, so the current price variables are written together with
    // the user list.
    kullanici_ = std::make_unique<KullaniciPenceresi>(
        y_, pen_, ayarlar_,
        [this] {
            if (d_.tum_kaydet) d_.tum_kaydet();
        },
        b_.kutular);
}

namespace {

// Lists the number fields that the settings window checks, under the keys by which
// `fiyat_ayari_oku` knows them; the gas "azot" becomes "gaz_azot". The waste percentage is absent
// because that window has no field for it. A pointer may be null, and both callers skip such
// entries.
std::vector<std::pair<std::string, MetinDegiskeni*>> fiyat_alanlari(const FiyatDegiskenleri& d) {
    std::vector<std::pair<std::string, MetinDegiskeni*>> alanlar = d.oranlar;
    for (const auto& [gaz, v] : d.gazlar) alanlar.emplace_back("gaz_" + gaz, v);
    alanlar.emplace_back("kar_marji", d.kar);
    alanlar.emplace_back("iscilik_kar_marji", d.iscilik_kar);
    alanlar.emplace_back("kdv", d.kdv);
    return alanlar;
}

}  // namespace

// Keeps the texts as they are when the window opens. `fiyat_alanlarini_oku` compares with them on
// saving to find the fields the user has changed.
std::map<std::string, std::string> fiyat_alanlarinin_metinleri(const FiyatDegiskenleri& d) {
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : fiyat_alanlari(d))
        if (v) m[k] = v->al();
    return m;
}

// Checks the number fields and answers the message for the first one that fails, or no value when
// all pass. New texts are collected first and assigned at the end, so a bad last field does not
// leave the earlier ones rewritten. Without `acilista` unchanged fields are checked too.
std::optional<std::string> fiyat_alanlarini_oku(FiyatDegiskenleri& d,
                                                const std::map<std::string, std::string>* acilista) {
    std::vector<std::pair<MetinDegiskeni*, std::string>> yeni;
    for (const auto& [k, v] : fiyat_alanlari(d)) {
        if (!v) continue;
        const std::string metin = v->al();
        if (acilista) {
            const auto ilk = acilista->find(k);
            // A field left as it was is not judged: an old stored text that no longer reads as a
            // number would otherwise keep the user from saving an unrelated change.
            if (ilk != acilista->end() && ilk->second == metin) continue;
        }
        const std::string_view kirpik = ascii_kirp(metin);
        // An empty field is allowed and stays empty, which means that no value is given.
        if (kirpik.empty()) continue;
        const SayiOkumasi o = fiyat_ayari_oku(k, metin);
        // A key without an entry in the field table is named by the key itself in the message.
        const FiyatAyariAlani* a = fiyat_ayari_alani(k);
        const std::string ad = t(a ? a->etiket : k.c_str());
        if (!o.deger) {
            std::string m = t_doldur("{0} geçerli bir sayı olmalı: {1}", {ad, oldugu_gibi(kirpik)});
            // A text that reads two ways says both numbers it could be.
            if (o.reddedildi()) m += "\n" + t(o.hata);
            return m;
        }
        // No price, rate, margin or tax is below 0.
        if (*o.deger < 0) return t_doldur("{0} 0'dan küçük olamaz: {1}", {ad, oldugu_gibi(kirpik)});
        // A plain number keeps its text as typed ("45.0"); one with its unit
        // or grouped digits is stored as the number it reads.
        if (yazilan_sayi_oku(kirpik, {}).deger != o.deger || kirpik.find(' ') != std::string_view::npos ||
            kirpik.find('\t') != std::string_view::npos)
            yeni.emplace_back(v, dialogs::kit_sayi_yaz(*o.deger));
    }
    // Reached after all fields have passed. The list holds texts that the plain reader understands
    // differently or that have a space or tab inside; "45.0" is not among them and keeps its form.
    for (auto& [v, m] : yeni) v->ata(m);
    return std::nullopt;
}

// Reads and checks everything first, then changes the settings, hands them to the compute engine
// and writes the file. The window closes after a successful write, and a failed check or write
// leaves it open with the user's entries.
void AyarPenceresi::kaydet_ve_kapat() {
    // Every number field is read first: one that holds no number keeps the
    // window open and the settings as they were.
    if (const std::optional<std::string> hata = fiyat_alanlarini_oku(d_, &acilista_)) {
        b_.kutular.mesaj(pen_, "hata", "Ayarlar", *hata);
        return;
    }
    // Must be tested here: `hesap_ayarlarini_yaz` would keep the old count without a word, and the
    // user would take the typed one for saved.
    if (!isci_sayisi_oku(isci.al())) {
        b_.kutular.mesaj(pen_, "hata", "Ayarlar",
                         t_doldur("{0} geçerli bir tam sayı olmalı: {1}",
                                  {t("İşlemci çekirdeği"), oldugu_gibi(ascii_kirp(isci.al()))}));
        return;
    }
    HesapDegerleri h;
    h.hesap_birimi = hb.al();
    h.isci_sayisi = isci.al();
    h.paralel_arama = paralel.al();
    h.gpu_tarama = gpu.al();
    h.giris_dogrulama = dogrulama.al();
    // False does not stop the save: the user is told that sign-in stayed off, and the remaining
    // choices are written.
    if (!hesap_ayarlarini_yaz(ayarlar_, h))
        b_.kutular.mesaj(pen_, "uyari", dil::yaz("Giriş", "Sign in"), "Önce bir kullanıcı ekleyin — şifre sorma açılmadı.");
    // An engine that refuses the choices does not keep them from being written to the file.
    try {
        b_.uygula(ayarlar_);
    } catch (const std::exception&) {
    }
    // `tam_kaydet` has precedence when it is set, and variables without one are saved through
    // `tum_kaydet`.
    if (!yaz_ve_bildir(d_.tam_kaydet ? d_.tam_kaydet : d_.tum_kaydet, b_.kutular, pen_)) return;
    y_.cagir("destroy", pen_);
}

// --- the price settings dialog ------------------------------------------------------------

std::optional<double> fiyat_sayisi(const std::string& metin) { return dialogs::yazilan_sayi_oku(metin, {}).deger; }

// Writes a price as short text. Null and non-finite numbers give an empty field, text passes
// unchanged and whole numbers take their JSON form. Real numbers are rounded to six decimals and
// lose their trailing zeros: 12.5 is printed as "12.500000" and becomes "12.5".
std::string fiyat_metni(const Json& v) {
    if (v.is_null()) return "";
    if (v.is_number_float()) {
        const double x = v.get<double>();
        if (!std::isfinite(x)) return "";
        // Large enough for any double: the greatest one has 309 digits before the point, and sign,
        // point, six decimals and the closing zero come on top.
        char b[400];
        std::snprintf(b, sizeof b, "%.6f", x);
        std::string m = b;
        while (!m.empty() && m.back() == '0') m.pop_back();
        // The zeros are cut up to the point, which then goes as well: "100.000000" becomes "100."
        // and then "100". The zeros of the whole part are out of reach because the point stops the
        // loop.
        if (!m.empty() && m.back() == '.') m.pop_back();
        // A tiny negative number rounds to "-0.000000", which the cutting turns into "-0".
        if (m == "-0") m = "0";
        // A price the pricing would read two ways (1.125) is stored so that
        // it reads one way.
        return tek_okunur(std::move(m));
    }
    if (v.is_string()) return v.get<std::string>();
    return json_yaz(v);
}

namespace {

// An empty or unreadable field becomes JSON null, which the dialog receives as a value not given
// instead of a wrong number.
Json sayi_ya_da_bos(const std::string& anahtar, const std::string& metin) {
    auto v = fiyat_ayari_oku(anahtar, metin).deger;
    return v ? Json(*v) : Json();
}

// Answers null for a rate that does not exist, and the callers below test for it. The helper of
// the same name in the settings window throws instead.
MetinDegiskeni* oran(const FiyatDegiskenleri& d, const std::string& k) {
    for (auto& [ok, v] : d.oranlar)
        if (ok == k) return v;
    return nullptr;
}

std::string buyuk_bas(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The first text of each pair is the code that is stored and compared, the second its label. The
// code has to match the defaults and the rules of the dialog below; the label can change freely.
const std::pair<const char*, const char*> YONTEMLER[] = {{"sure", "Kesim süresi × saat ücreti"},
                                                        {"metre", "Kesim metresi + delme fiyatı"}};
const std::pair<const char*, const char*> MALZEME_YONTEMLERI[] = {
    {"artik", "Artık çizgisine kadar (kesilen bölüm)"},
    {"tam", "Tam plaka"},
    {"son", "Son yerleşim kısmi, diğerleri tam plaka"},
    {"net", "Net parça ağırlığı + fire %"}};

}  // namespace

std::string fiyat_malzeme_adi_gosterilen(const std::string& saklanan) {
    return secilen(saklanan, {FIYAT_MALZEME_LISTESI});
}

// Undoes `fiyat_malzeme_adi_gosterilen` for a name that was not edited: if the text still equals
// the shown form of `saklanan`, the stored text comes back unchanged. Any other text is stored as
// typed.
std::string fiyat_malzeme_adi_saklanacak(const std::string& yazilan, const std::string& saklanan) {
    return yazilan == fiyat_malzeme_adi_gosterilen(saklanan) ? saklanan : yazilan;
}

// Builds the dialog's start values from the variables. The keys are a contract with the fields in
// `fiyat_diyalogu_kur` and with `fiyat_sonucunu_yaz`; gas and firm keys carry the prefixes "gaz_"
// and "firma_". An empty method takes its default, so a radio button is chosen from the start.
Json fiyat_diyalog_degerleri(const FiyatDegiskenleri& d) {
    Json v = Json::object();
    const std::string yontem = d.fiyat_yontemi->al();
    v["yontem"] = yontem.empty() ? "sure" : yontem;
    for (const char* k : {"kesim_fiyati", "delme_fiyati", "yogunluk", "kg_fiyati"})
        v[k] = oran(d, k) ? sayi_ya_da_bos(k, oran(d, k)->al()) : Json();
    v["malzeme_dahil"] = d.malzeme_dahil->al();
    v["malzeme_adi"] = fiyat_malzeme_adi_gosterilen(d.malzeme_adi->al());
    v["kar"] = sayi_ya_da_bos("kar_marji", d.kar->al());
    v["iscilik_kar"] = sayi_ya_da_bos("iscilik_kar_marji", d.iscilik_kar->al());
    v["kdv"] = sayi_ya_da_bos("kdv", d.kdv->al());
    const std::string my = d.malzeme_yontemi->al();
    v["malzeme_yontemi"] = my.empty() ? "artik" : my;
    v["fire_yuzde"] = sayi_ya_da_bos("fire_yuzde", d.fire->al());
    for (auto& [gaz, var] : d.gazlar) v["gaz_" + gaz] = sayi_ya_da_bos("gaz_" + gaz, var->al());
    for (auto& [k, var] : d.firma) v["firma_" + k] = var->al();
    return v;
}

// Chooses between the new text and the stored one. For a stored "0.00001234" handed back
// unchanged, six decimals would give "0.000012", another number, so the stored text stays. For a
// stored "45.0" and the value 45 the new text "45" reads the same and is used.
std::string fiyat_metni_saklanan(const Json& v, const std::string& saklanan) {
    if (v.is_number()) {
        const std::optional<double> eski = fiyat_sayisi(saklanan);
        const std::string yeni = fiyat_metni(v);
        if (eski && *eski == v.get<double>() && fiyat_sayisi(yeni) != eski) return saklanan;
        return yeni;
    }
    return fiyat_metni(v);
}

// Carries the dialog's answer back to the variables and does not write the file. `r` has to hold
// all fields: a missing key is not "unchanged" but counts as empty, so a missing firm field would
// clear the stored one and a missing price its number.
void fiyat_sonucunu_yaz(FiyatDegiskenleri& d, const Json& r) {
    auto metin = [&](const char* k) { return r.contains(k) && r[k].is_string() ? r[k].get<std::string>() : ""; };
    auto sayi = [&](const std::string& k) { return r.contains(k) ? r[k] : Json(); };
    // A number the field was given and handed back untouched keeps its
    // stored text where six decimals would change it (0.00001234, a seventh
    // significant digit).
    auto yaz = [](MetinDegiskeni& hedef, const Json& v) { hedef.ata(fiyat_metni_saklanan(v, hedef.al())); };
    // A missing or empty method falls back to the same default that the dialog was given, and so
    // does the material method below.
    const std::string yontem = metin("yontem");
    d.fiyat_yontemi->ata(yontem.empty() ? "sure" : yontem);
    for (const char* k : {"kesim_fiyati", "delme_fiyati", "yogunluk", "kg_fiyati"})
        if (auto* v = oran(d, k)) yaz(*v, sayi(k));
    for (auto& [gaz, v] : d.gazlar) yaz(*v, sayi("gaz_" + gaz));
    for (auto& [k, v] : d.firma) v->ata(kirp(metin(("firma_" + k).c_str())));
    d.malzeme_dahil->ata(r.contains("malzeme_dahil") && truthy(r["malzeme_dahil"]));
    d.malzeme_adi->ata(fiyat_malzeme_adi_saklanacak(metin("malzeme_adi"), d.malzeme_adi->al()));
    const std::string my = metin("malzeme_yontemi");
    d.malzeme_yontemi->ata(my.empty() ? "artik" : my);
    // A cleared waste share goes back to 15 instead of staying empty, while a typed 0 is kept as
    // 0.
    if (sayi("fire_yuzde").is_null())
        d.fire->ata("15");
    else
        yaz(*d.fire, sayi("fire_yuzde"));
    // Margins and tax are not left empty: a cleared field and a zero both end as "0".
    auto yuzde = [&](MetinDegiskeni& hedef, const char* k) {
        const Json v = sayi(k);
        if (v.is_null() || (v.is_number() && v.get<double>() == 0))
            hedef.ata("0");
        else
            yaz(hedef, v);
    };
    yuzde(*d.kar, "kar");
    yuzde(*d.iscilik_kar, "iscilik_kar");
    yuzde(*d.kdv, "kdv");
}

// Builds the dialog without showing it. It works on the copied values in `a.degerler`, so `d`
// stays unchanged until `fiyat_sonucunu_yaz` is called with the answer.
std::unique_ptr<dialogs::Diyalog> fiyat_diyalogu_kur(tk::Yorumlayici& y, const std::string& ust,
                                                    const FiyatDegiskenleri& d) {
    dialogs::Diyalog::Ayar a;
    a.pencere_adi = "Fiyat ayarları";
    a.baslik = "Fiyat ayarları";
    a.aciklama =
        "Teklif ve özel raporda kullanılan fiyatlar. Malzeme ₺, işçilik € olarak ayrı hesaplanır. Bu ayarlar açılış "
        "ekranındaki Fiyat teklifi bölümüyle ortaktır. Değişiklikler Kaydet'e basınca geçerli olur.";
    a.degerler = fiyat_diyalog_degerleri(d);
    a.genislik = 620;
    a.yukseklik = 600;
    a.tamam = "Kaydet";
    auto dy = std::make_unique<dialogs::Diyalog>(y, ust, std::move(a));
    dialogs::Diyalog& g = *dy;
    // The pages are used by position below: 0 is labour, 1 material, 2 margins and tax, 3 the
    // firm. A tab put in between would shift these numbers.
    auto [defter, sayfalar] = g.sekmeler(g.govde(), {"İşçilik", "Malzeme", "Kâr ve KDV", "Firma bilgileri"});
    (void)defter;
    auto sayi = [&](const std::string& ust_c, const std::string& etiket, const std::string& k, const char* birim,
                    int satir) {
        dialogs::Diyalog::SayiAlani s;
        s.birim = birim;
        s.satir = satir;
        // No price, rate, margin or tax is below 0.
        s.boyut = true;
        return g.sayi(ust_c, etiket, k, s);
    };
    // Labour.
    const std::string yf = g.cerceve(sayfalar[0], "Fiyat yöntemi");
    for (const auto& [kod, etiket] : YONTEMLER) {
        const std::string r = g.radyo(yf, etiket, "yontem", kod);
        y.cagir("pack", r, "-anchor", "w");
    }
    const std::string gf = g.cerceve(sayfalar[0], "Kesim süresi × saat ücreti (gaz tipine göre)");
    std::vector<dialogs::Oge> gaz_alanlari;
    int i = 0;
    // The gas rows follow the variables, so an added gas gets its row here and joins the rule for
    // the labour method without further code.
    for (auto& [gaz, v] : d.gazlar) gaz_alanlari.push_back(sayi(gf, buyuk_bas(gaz) + ":", "gaz_" + gaz, "€/saat", i++));
    const std::string mf = g.cerceve(sayfalar[0], "Kesim metresi + delme fiyatı");
    std::vector<dialogs::Oge> metre_alanlari = {sayi(mf, "Kesim birim fiyatı:", "kesim_fiyati", "€/m", 0),
                                                sayi(mf, "Delme birim fiyatı:", "delme_fiyati", "€/adet", 1)};
    g.bilgi(sayfalar[0], "Kesim süresi ve kesim/delme bilgileri yerleşimin kesim planından alınır.");
    // Material.
    const std::string dahil = g.onay(sayfalar[1], "Malzeme teklife dahil (işaretli değilse malzemeyi müşteri getirir)",
                                     "malzeme_dahil");
    y.cagir("pack", dahil, "-anchor", "w", "-pady", "0 6");
    const std::string mal = g.cerceve(sayfalar[1], "Malzeme");
    std::vector<dialogs::Oge> malzeme_alanlari = {sayi(mal, "Yoğunluk:", "yogunluk", "kg/m³", 0),
                                                  sayi(mal, "Kg fiyatı:", "kg_fiyati", "₺/kg", 1)};
    const dialogs::Oge ad = g.metin_alani(sayfalar[1], "Teklifte görünecek malzeme adı:", "malzeme_adi", "", 26);
    y.cagir("pack", ad.yol, "-anchor", "w", "-pady", "4 0");
    const std::string nf = g.cerceve(sayfalar[1], "Malzeme nasıl hesaplansın");
    for (const auto& [kod, etiket] : MALZEME_YONTEMLERI) {
        const std::string r = g.radyo(nf, etiket, "malzeme_yontemi", kod);
        y.cagir("pack", r, "-anchor", "w");
        // The method buttons join the density and the price per kg, so the one rule about included
        // material governs them as well. The field for the material name is not in the list and
        // does not depend on it.
        malzeme_alanlari.push_back(dialogs::Oge(r));
    }
    dialogs::Diyalog::SayiAlani fs;
    fs.birim = "%";
    const dialogs::Oge fire = g.sayi(nf, "Fire payı:", "fire_yuzde", fs);
    y.cagir("pack", fire.yol, "-anchor", "w", "-padx", "22 0", "-pady", "2 0");
    g.bilgi(sayfalar[1],
            "Artık çizgisine kadar: her plakada artık çizgisinin parçalar tarafı yazılır; çizgi yoksa parçaların "
            "bittiği yerden en geniş boş şerit (en az 100 mm) artık sayılır. Açılış ekranındaki CypNest dosyalarında "
            "yerleşim bilgisi olmadığından tam plaka hesaplanır.");
    // Margins and VAT.
    const std::string kf = g.cerceve(sayfalar[2], "Kâr marjı");
    sayi(kf, "Malzeme kârı:", "kar", "%", 0);
    sayi(kf, "İşçilik kârı:", "iscilik_kar", "%", 1);
    const std::string vf = g.cerceve(sayfalar[2], "Vergi");
    sayi(vf, "KDV:", "kdv", "%", 0);
    // Firm.
    const std::string ff = g.cerceve(sayfalar[3], "Teklif antetinde görünür");
    for (const auto& [k, etiket] : {std::pair<const char*, const char*>{"ad", "Firma adı:"}, {"adres", "Adres:"},
                                    {"telefon", "Telefon:"}, {"eposta", "E-posta:"}}) {
        const dialogs::Oge o = g.metin_alani(ff, etiket, std::string("firma_") + k, "", 48);
        y.cagir("pack", o.yol, "-anchor", "w", "-pady", 2);
    }
    // A missing key or a value that is not text counts as unequal. The rules take this helper by
    // value because they are kept by the dialog after this function has ended.
    auto metin_esit = [](const Json& v, const char* k, const char* deger) {
        return v.contains(k) && v[k].is_string() && v[k].get<std::string>() == deger;
    };
    // The two method rules are exact opposites, so one of the two groups applies at a time. A
    // missing or unknown method counts as the time method, because just "metre" is tested.
    g.kural([metin_esit](const Json& v) { return !metin_esit(v, "yontem", "metre"); }, gaz_alanlari);
    g.kural([metin_esit](const Json& v) { return metin_esit(v, "yontem", "metre"); }, metre_alanlari);
    g.kural([](const Json& v) { return v.contains("malzeme_dahil") && truthy(v["malzeme_dahil"]); }, malzeme_alanlari);
    // The waste share needs both conditions: with "net" chosen but the material not included, it
    // does not apply.
    g.kural(
        [metin_esit](const Json& v) {
            return v.contains("malzeme_dahil") && truthy(v["malzeme_dahil"]) && metin_esit(v, "malzeme_yontemi", "net");
        },
        {fire});
    return dy;
}

// Shows the dialog and saves its answer. Without price variables there is just a notice. False
// after a cancel means that nothing changed; after a failed write the variables already hold the
// new values, and the user has been told that the file does not.
bool fiyat_ayarlari_ac(tk::Yorumlayici& y, const std::string& ust, FiyatDegiskenleri* d, const Kutular& k) {
    if (!d) {
        k.mesaj(ust, "bilgi", "Fiyat ayarları",
                "Fiyat ayarları program içinden açılan yerleşim ekranında kullanılabilir.");
        return false;
    }
    auto dy = fiyat_diyalogu_kur(y, ust, *d);
    auto sonuc = dy->goster();
    if (!sonuc) return false;
    fiyat_sonucunu_yaz(*d, *sonuc);
    return yaz_ve_bildir(d->tum_kaydet, k, ust);
}

}  // namespace velmorak::app
