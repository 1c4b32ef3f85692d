// The dialog kit (see diyalog_kit.h).
#include "dialogs/diyalog_kit.h"

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/sayi_metni.h"
#include "dialogs/yerlesim.h"
#include "system/pencere_konum.h"
#include "tk/eksik_kaydi.h"
#include "tk/modal.h"

#include <algorithm>
#include <cmath>

namespace velmorak::dialogs {

using tk::Ham;
using tk::liste;

tk::Nesne YAZI() { return liste("Segoe UI", 9); }
tk::Nesne KUCUK() { return liste("Segoe UI", 8); }

namespace {

std::string sinif(tk::Yorumlayici& y, std::string_view w) { return y.cagir("winfo", "class", w).metin(); }

int tam(tk::Yorumlayici& y, std::string_view a, std::string_view w) {
    return static_cast<int>(y.cagir("winfo", a, w).tam());
}

}  // namespace

// --- tooltip -------------------------------------------------------------------

Ipucu::Ipucu(tk::Yorumlayici& y, std::string w, std::string metin, IpucuBicimi bicim)
    : y_(y),
      w_(std::move(w)),
      metin_(std::move(metin)),
      bicim_(std::move(bicim)),
      p_(std::make_shared<std::optional<std::string>>()) {
    tk::ipucu_kaydet(w_, metin_);
    y_.bagla(w_, "<Enter>", [this](tk::Olay&) { goster(); });
    y_.bagla(w_, "<Leave>", [this](tk::Olay&) { gizle(); });
}

Ipucu::~Ipucu() {
    try {
        gizle();
        // The bindings call this object: a widget that outlives it keeps none.
        if (y_.var_mi(w_)) {
            y_.cagir("bind", w_, "<Enter>", "");
            y_.cagir("bind", w_, "<Leave>", "");
        }
    } catch (...) {
    }
}

void Ipucu::goster() {
    if (*p_) return;
    static unsigned sayac = 0;
    std::string p = w_ + ".ipucu" + std::to_string(++sayac);
    y_.cagir("toplevel", p);
    *p_ = p;
    pencere_konum::konum_tamam(p);
    y_.cagir("wm", "overrideredirect", p, 1);
    y_.cagir("label", p + ".l", "-text", metin_, "-background", bicim_.zemin, "-relief", "solid", "-borderwidth", 1,
             "-wraplength", bicim_.sarma, "-justify", "left", "-font", tk::liste("Segoe UI", bicim_.punto), "-padx", 6,
             "-pady", 4);
    y_.cagir("pack", p + ".l");
    const int wx = tam(y_, "rootx", w_), wy = tam(y_, "rooty", w_);
    try {
        ipucu_yerlestir(y_, p, w_, wx + 6, wy);
    } catch (const std::exception&) {
        y_.cagir("wm", "geometry", p, "+" + std::to_string(wx + 18) + "+" + std::to_string(wy + 18));
    }
}

void Ipucu::gizle() {
    if (!*p_) return;
    std::string p = **p_;
    p_->reset();
    if (y_.var_mi(p)) y_.cagir("destroy", p);
}

// --- the frame -------------------------------------------------------------------

struct Diyalog::Alan {
    std::string anahtar, tur;
    bool boyut = false;
    std::string birim;   // the unit a number field shows after it
    std::string etiket;  // its label, which a refusal names
    std::string ilk_metin;
    Json ilk_deger;
    std::unique_ptr<tk::Degisken<std::string>> m;
    std::unique_ptr<tk::Degisken<bool>> b;
    const std::string& ad() const { return m ? m->ad() : b->ad(); }
    bool sayisal() const { return tur == "sayi" || tur == "tamsayi"; }
    std::string metin() const { return m ? m->al() : (b->al() ? "1" : "0"); }
};

std::string Diyalog::yeni_ad(std::string_view ust) {
    std::string s(ust);
    if (s == ".") s.clear();
    static unsigned sayac = 0;  // one count for all dialogs: they may build into one parent
    return s + ".w" + std::to_string(++sayac);
}

Diyalog::Diyalog(tk::Yorumlayici& y, std::string ust, Ayar a)
    : degerler(a.degerler.is_object() ? a.degerler : Json::object()),
      y_(y),
      ust_(std::move(ust)),
      canli_(std::make_shared<bool>(true)) {
    static unsigned pencere_sayaci = 0;
    pen_ = (ust_ == "." ? std::string() : ust_) + ".diyalog" + std::to_string(++pencere_sayaci);
    y.cagir("toplevel", pen_);
    y.cagir("wm", "title", pen_, a.pencere_adi);
    try {
        y.cagir("wm", "transient", pen_, y.cagir("winfo", "toplevel", ust_));
    } catch (const TkHatasi&) {
    }
    y.cagir(pen_, "configure", "-background", ARKA);
    tk::kapanis_protokolu(y, pen_, [this] { _iptal(); });
    if (a.genislik.value_or(0) != 0 && a.yukseklik.value_or(0) != 0) {
        boyut_ = std::pair{*a.genislik, *a.yukseklik};
        y.cagir("wm", "geometry", pen_, std::to_string(*a.genislik) + "x" + std::to_string(*a.yukseklik));
    }

    const std::string bas = pen_ + ".bas";
    y.cagir("frame", bas, "-background", "white");
    y.cagir("pack", bas, "-side", "top", "-fill", "x");
    y.cagir("label", bas + ".baslik", "-text", a.baslik, "-background", "white", "-font",
            liste("Segoe UI", 12, "bold"));
    y.cagir("pack", bas + ".baslik", "-anchor", "w", "-padx", 16, "-pady", liste(10, 0));
    if (!a.aciklama.empty()) {
        y.cagir("label", bas + ".aciklama", "-text", a.aciklama, "-background", "white", "-font", KUCUK(),
                "-wraplength", a.genislik.value_or(520) - 40, "-justify", "left");
        y.cagir("pack", bas + ".aciklama", "-anchor", "w", "-padx", 18, "-pady", liste(2, 8));
    } else {
        y.cagir("frame", bas + ".bosluk", "-background", "white", "-height", 8);
        y.cagir("pack", bas + ".bosluk");
    }
    y.cagir("frame", pen_ + ".cizgi1", "-height", 1, "-background", "#D1D5DB");
    y.cagir("pack", pen_ + ".cizgi1", "-side", "top", "-fill", "x");

    alt_ = pen_ + ".alt";
    y.cagir("frame", alt_, "-background", ARKA);
    y.cagir("pack", alt_, "-side", "bottom", "-fill", "x", "-padx", 12, "-pady", 8);
    int n = 0;
    for (const auto& [metin, kod] : a.sol_dugmeler) {
        std::string b = alt_ + ".sol" + std::to_string(n++);
        y.cagir("ttk::button", b, "-text", metin, "-command", y.geri_cagri(b, [this, kod = kod] { _tamam(kod); }));
        y.cagir("pack", b, "-side", "left", "-padx", liste(0, 6));
    }
    y.cagir("ttk::button", alt_ + ".iptal", "-text", a.iptal, "-command",
            y.geri_cagri(alt_ + ".iptal", [this] { _iptal(); }));
    y.cagir("pack", alt_ + ".iptal", "-side", "right");
    tamam_dugmesi_ = alt_ + ".tamam";
    y.cagir("ttk::button", tamam_dugmesi_, "-text", a.tamam, "-command",
            y.geri_cagri(tamam_dugmesi_, [this] { _tamam(); }));
    y.cagir("pack", tamam_dugmesi_, "-side", "right", "-padx", 6);
    y.cagir("frame", pen_ + ".cizgi2", "-height", 1, "-background", "#D1D5DB");
    y.cagir("pack", pen_ + ".cizgi2", "-side", "bottom", "-fill", "x");

    govde_ = pen_ + ".govde";
    y.cagir("frame", govde_, "-background", ARKA);
    y.cagir("pack", govde_, "-fill", "both", "-expand", 1, "-padx", 12, "-pady", 8);
    y.bagla(pen_, "<Escape>", [this](tk::Olay&) { _iptal(); });
}

Diyalog::~Diyalog() {
    *canli_ = false;
    ipuclari_.clear();
    try {
        if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    } catch (...) {
    }
    kutular_.clear();
    kurallar_.clear();
    alanlar_.clear();
}

// --- variables and values ----------------------------------------------------------

Diyalog::Alan& Diyalog::alan(const std::string& anahtar) const {
    for (const auto& a : alanlar_)
        if (a->anahtar == anahtar) return *a;
    throw AnahtarHatasi("Diyalogda böyle bir alan yok: " + anahtar);
}

bool Diyalog::var_mi(const std::string& anahtar) const {
    for (const auto& a : alanlar_)
        if (a->anahtar == anahtar) return true;
    return false;
}

const std::string& Diyalog::tur(const std::string& anahtar) const { return alan(anahtar).tur; }

std::vector<std::string> Diyalog::anahtarlar() const {
    std::vector<std::string> s;
    for (const auto& a : alanlar_) s.push_back(a->anahtar);
    return s;
}

std::string Diyalog::_var(const std::string& anahtar, const std::string& tur, const Json& varsayilan, bool boyut) {
    for (const auto& a : alanlar_)
        if (a->anahtar == anahtar) return a->ad();
    auto a = std::make_unique<Alan>();
    a->anahtar = anahtar;
    a->tur = tur;
    a->boyut = boyut;
    a->ilk_deger = degerler.contains(anahtar) ? degerler[anahtar] : varsayilan;
    if (tur == "onay") {
        a->b = std::make_unique<tk::Degisken<bool>>(y_.degisken<bool>(truthy(a->ilk_deger)));
        a->b->izle([this](const bool&) { yenile(); });
    } else {
        a->ilk_metin = yaz(a->ilk_deger);
        a->m = std::make_unique<tk::Degisken<std::string>>(y_.degisken<std::string>(a->ilk_metin));
        a->m->izle([this](const std::string&) { yenile(); });
    }
    alanlar_.push_back(std::move(a));
    return alanlar_.back()->ad();
}

void Diyalog::ata(const std::string& anahtar, const Json& deger) {
    Alan& a = alan(anahtar);
    if (a.b) a.b->ata(truthy(deger));
    else a.m->ata(deger.is_boolean() ? std::string(deger.get<bool>() ? "1" : "0") : yaz(deger));
}

std::string Diyalog::metin(const std::string& anahtar) const { return alan(anahtar).metin(); }

namespace {

// A number field read on OK or for the rules. A text left as it was shown
// gives the starting value itself, so an untouched field returns exactly what
// it was given.
struct SayiAlanOkumasi {
    Json deger;        // null when empty or unreadable
    std::string hata;  // the message when the text cannot be taken
};

SayiAlanOkumasi sayi_alani_oku(std::string_view metin, std::string_view ilk_metin, const Json& ilk_deger,
                               bool tamsayi, bool boyut, const std::string& birim, const std::string& etiket) {
    const std::string_view s = ascii_kirp(metin);
    // The refusal's line names the field by its label, as shown.
    auto red = [&](const std::string& neden) {
        std::string ad = t(etiket);
        while (!ad.empty() && (ad.back() == ':' || ad.back() == ' ')) ad.pop_back();
        std::string m = ad.empty() ? t_doldur("Geçersiz sayı: {0}", {oldugu_gibi(std::string(s))})
                                   : t_doldur("{0} alanında geçersiz sayı: {1}", {oldugu_gibi(ad), oldugu_gibi(std::string(s))});
        if (!neden.empty()) m += "\n" + neden;
        return SayiAlanOkumasi{nullptr, m};
    };
    std::optional<double> d;
    if (s == ascii_kirp(ilk_metin) && ilk_deger.is_number()) {
        d = ilk_deger.get<double>();
    } else {
        // The unit as the field shows it, in either language.
        SayiOkumasi o = kit_sayi_oku(s, boyut, birim);
        if (!o.deger && !o.reddedildi() && !birim.empty()) o = kit_sayi_oku(s, boyut, t(birim));
        if (o.reddedildi()) return red(o.hata);
        if (!o.deger) {
            if (s.empty()) return {};
            return red({});
        }
        d = o.deger;
    }
    if (!tamsayi) return {Json(*d), {}};
    if (!std::isfinite(*d)) return {ilk_deger, {}};  // untouched non-finite starting value
    try {
        return {Json(tamsayiya_yuvarla(*d)), {}};
    } catch (const DegerHatasi& e) {
        return red(e.what());
    }
}

}  // namespace

Json Diyalog::deger(const std::string& anahtar) const {
    const Alan& a = alan(anahtar);
    if (a.b) return a.b->al();
    if (a.sayisal()) return sayi_alani_oku(a.m->al(), a.ilk_metin, a.ilk_deger, a.tur == "tamsayi", a.boyut, a.birim, a.etiket).deger;
    return a.m->al();
}

Json Diyalog::degerler_simdi() const {
    Json d = Json::object();
    for (const auto& a : alanlar_) {
        try {
            d[a->anahtar] = deger(a->anahtar);
        } catch (const TkHatasi&) {
            d[a->anahtar] = nullptr;
        } catch (const DegerHatasi&) {
            d[a->anahtar] = nullptr;
        }
    }
    return d;
}

void Diyalog::kural(std::function<bool(const Json&)> kosul, std::vector<Oge> widgetlar) {
    kurallar_.emplace_back(std::move(kosul), std::move(widgetlar));
    yenile();
}

void Diyalog::ayarla(tk::Yorumlayici& y, const Oge& w, bool etkin) {
    try {
        const std::string s = sinif(y, w.yol);
        if (s == "TCombobox") {
            y.cagir(w.yol, "configure", "-state", etkin ? "readonly" : "disabled");
        } else if (!w.kutu.empty() && s != "Radiobutton" && s != "Checkbutton") {
            ayarla(y, Oge(w.kutu), etkin);
            if (!w.etiket.empty()) y.cagir(w.etiket, "configure", "-foreground", etkin ? "black" : "#9CA3AF");
        } else if (s == "SayiKutusu") {
            SayiKutusu::durum_ayarla(y, w.yol, etkin);
        } else {
            y.cagir(w.yol, "configure", "-state", etkin ? "normal" : "disabled");
        }
    } catch (const TkHatasi&) {
    }
}

void Diyalog::yenile() {
    if (kurallar_.empty()) return;
    const Json simdi = degerler_simdi();
    for (const auto& [kosul, widgetlar] : kurallar_) {
        bool etkin = true;
        try {
            etkin = kosul(simdi);
        } catch (const std::exception&) {
            etkin = true;  // a condition that cannot be evaluated enables its widgets
        }
        for (const Oge& w : widgetlar) ayarla(y_, w, etkin);
    }
}

std::optional<std::string> Diyalog::dogrula(const Json&) { return std::nullopt; }

// --- builders ------------------------------------------------------------------------

std::string Diyalog::cerceve(std::string_view ust, std::string_view baslik, bool yerlestir, Ekler yer) {
    std::string f = yeni_ad(ust);
    y_.cagir("labelframe", f, "-text", baslik, "-background", ARKA, "-font", YAZI(), "-padx", 8, "-pady", 4);
    if (yerlestir) {
        if (yer.empty()) y_.cagir("pack", f, "-fill", "x", "-pady", liste(0, 6));
        else cagir_ekli(y_, yer, "pack", f);
    }
    return f;
}

std::pair<std::string, std::vector<std::string>> Diyalog::sekmeler(std::string_view ust,
                                                                   const std::vector<std::string>& adlar, Ekler yer) {
    std::string nb = yeni_ad(ust);
    y_.cagir("ttk::notebook", nb);
    if (yer.empty()) y_.cagir("pack", nb, "-fill", "both", "-expand", 1);
    else cagir_ekli(y_, yer, "pack", nb);
    std::vector<std::string> sayfalar;
    for (const auto& ad : adlar) {
        std::string s = yeni_ad(nb);
        y_.cagir("frame", s, "-background", ARKA, "-padx", 6, "-pady", 6);
        y_.cagir(nb, "add", s, "-text", ad);
        sayfalar.push_back(s);
    }
    return {nb, sayfalar};
}

std::string Diyalog::radyo(std::string_view ust, std::string_view metin, const std::string& anahtar,
                           std::string_view deger, const Json& varsayilan, Ekler ek) {
    std::string v = _var(anahtar, "secim", varsayilan);
    std::string r = yeni_ad(ust);
    // No tristate look for an empty or unmatched value: nothing is selected.
    cagir_ekli(y_, ek, "radiobutton", r, "-text", metin, "-variable", v, "-value", deger, "-background", ARKA,
               "-anchor", "w", "-font", YAZI(), "-tristatevalue", "\x01", "-highlightbackground", ARKA);
    return r;
}

std::string Diyalog::onay(std::string_view ust, std::string_view metin, const std::string& anahtar,
                          const Json& varsayilan, Ekler ek) {
    std::string v = _var(anahtar, "onay", varsayilan);
    std::string c = yeni_ad(ust);
    cagir_ekli(y_, ek, "checkbutton", c, "-text", metin, "-variable", v, "-background", ARKA, "-anchor", "w", "-font",
               YAZI(), "-highlightbackground", ARKA);
    return c;
}

std::string Diyalog::izgara_etiketi(std::string_view ust, std::string_view etiket, int satir, int sutun) {
    std::string l = yeni_ad(ust);
    y_.cagir("label", l, "-text", etiket, "-background", ARKA, "-font", YAZI());
    y_.cagir("grid", l, "-row", satir, "-column", sutun, "-sticky", "w", "-pady", 2, "-padx", liste(0, 6));
    return l;
}

std::string Diyalog::satir_cercevesi(std::string_view ust, std::string_view etiket) {
    std::string f = yeni_ad(ust);
    y_.cagir("frame", f, "-background", ARKA);
    if (!etiket.empty()) {
        std::string l = yeni_ad(f);
        y_.cagir("label", l, "-text", etiket, "-background", ARKA, "-font", YAZI());
        y_.cagir("pack", l, "-side", "left", "-padx", liste(0, 6));
    }
    return f;
}

Oge Diyalog::sayi(std::string_view ust, std::string_view etiket, const std::string& anahtar, SayiAlani s) {
    std::string v = _var(anahtar, s.tamsayi ? "tamsayi" : "sayi", s.varsayilan, s.boyut);
    alan(anahtar).birim = s.birim;
    alan(anahtar).etiket = std::string(etiket);
    SayiKutusu::Secenek ks;
    ks.textvariable = v;
    ks.width = s.genislik;
    if (s.satir) {
        std::string l = izgara_etiketi(ust, etiket, *s.satir, s.sutun);
        kutular_.push_back(std::make_unique<SayiKutusu>(y_, yeni_ad(ust), ks));
        SayiKutusu& k = *kutular_.back();
        y_.cagir("grid", k.yol(), "-row", *s.satir, "-column", s.sutun + 1, "-sticky", "w", "-pady", 2);
        if (!s.birim.empty()) {
            std::string b = yeni_ad(ust);
            y_.cagir("label", b, "-text", s.birim, "-background", ARKA, "-font", KUCUK());
            y_.cagir("grid", b, "-row", *s.satir, "-column", s.sutun + 2, "-sticky", "w", "-padx", liste(2, 10));
        }
        k.etiket = l;
        Oge o(k.yol());
        o.etiket = l;  // not greyed by a rule on the box (no kutu): the caller may name it
        return o;
    }
    std::string f = yeni_ad(ust);
    y_.cagir("frame", f, "-background", ARKA);
    std::string l = yeni_ad(f);
    y_.cagir("label", l, "-text", etiket, "-background", ARKA, "-font", YAZI());
    y_.cagir("pack", l, "-side", "left", "-padx", liste(0, 6));
    kutular_.push_back(std::make_unique<SayiKutusu>(y_, yeni_ad(f), ks));
    SayiKutusu& k = *kutular_.back();
    y_.cagir("pack", k.yol(), "-side", "left");
    if (!s.birim.empty()) {
        std::string b = yeni_ad(f);
        y_.cagir("label", b, "-text", s.birim, "-background", ARKA, "-font", KUCUK());
        y_.cagir("pack", b, "-side", "left", "-padx", 2);
    }
    k.etiket = l;
    Oge o(f);
    o.kutu = k.yol();
    o.etiket = l;
    return o;
}

SayiKutusu* Diyalog::kutu(const std::string& anahtar) const {
    if (!var_mi(anahtar)) return nullptr;
    const std::string& v = alan(anahtar).ad();
    for (const auto& k : kutular_)
        if (k->var() == v) return k.get();
    return nullptr;
}

Oge Diyalog::secim(std::string_view ust, std::string_view etiket, const std::string& anahtar,
                   const std::vector<std::string>& secenekler, const Json& varsayilan, int genislik,
                   std::optional<int> satir, int sutun) {
    Json ilk = varsayilan;
    if (ilk.is_null()) {
        if (secenekler.empty()) throw DegerHatasi("Seçim alanının seçeneği yok: " + anahtar);
        ilk = secenekler.front();
    }
    std::string v = _var(anahtar, "secim", ilk);
    if (satir) {
        izgara_etiketi(ust, etiket, *satir, sutun);
        std::string cb = yeni_ad(ust);
        y_.cagir("ttk::combobox", cb, "-textvariable", v, "-values", secenekler, "-state", "readonly", "-width",
                 genislik);
        y_.cagir("grid", cb, "-row", *satir, "-column", sutun + 1, "-sticky", "w", "-pady", 2);
        return Oge(cb);
    }
    std::string f = satir_cercevesi(ust, etiket);
    std::string cb = yeni_ad(f);
    y_.cagir("ttk::combobox", cb, "-textvariable", v, "-values", secenekler, "-state", "readonly", "-width", genislik);
    y_.cagir("pack", cb, "-side", "left");
    Oge o(f);
    o.kutu = cb;
    return o;
}

Oge Diyalog::metin_alani(std::string_view ust, std::string_view etiket, const std::string& anahtar,
                         const Json& varsayilan, int genislik) {
    std::string v = _var(anahtar, "metin", varsayilan);
    std::string f = satir_cercevesi(ust, etiket);
    std::string e = yeni_ad(f);
    y_.cagir("ttk::entry", e, "-textvariable", v, "-width", genislik);
    y_.cagir("pack", e, "-side", "left");
    Oge o(f);
    o.kutu = e;
    return o;
}

std::string Diyalog::soru(std::string_view ust, std::string_view metin) {
    std::string l = yeni_ad(ust);
    y_.cagir("label", l, "-text", Ham{"?"}, "-foreground", "#6B7280", "-background", ARKA, "-font", KUCUK(), "-relief",
             "solid", "-borderwidth", 1, "-width", 2, "-cursor", "question_arrow");
    ipuclari_.push_back(std::make_unique<Ipucu>(y_, l, std::string(metin)));
    return l;
}

std::string Diyalog::bilgi(std::string_view ust, std::string_view metin, std::string_view renk, bool yerlestir,
                           int genislik, Ekler yer) {
    std::string l = yeni_ad(ust);
    y_.cagir("label", l, "-text", metin, "-background", ARKA, "-foreground", renk, "-font", KUCUK(), "-justify", "left",
             "-wraplength", genislik);
    if (yerlestir) {
        if (yer.empty()) y_.cagir("pack", l, "-anchor", "w");
        else cagir_ekli(y_, yer, "pack", l);
    }
    return l;
}

std::string Diyalog::sema(std::string_view ust, const CizFn& ciz, int genislik, int yukseklik) {
    std::string c = yeni_ad(ust);
    y_.cagir("canvas", c, "-width", genislik, "-height", yukseklik, "-background", SEMA_ZEMIN, "-highlightthickness", 1,
             "-highlightbackground", "#9CA3AF");
    if (ciz) ciz(y_, c, genislik, yukseklik);
    return c;
}

std::string dikdortgen(tk::Yorumlayici& y, const std::string& c, double x0, double y0, double x1, double y1,
                       std::string_view dolgu, std::string_view cizgi, Ekler ek) {
    return cagir_ekli(y, ek, c, "create", "rectangle", x0, y0, x1, y1, "-fill", dolgu, "-outline", cizgi).metin();
}

std::string daire(tk::Yorumlayici& y, const std::string& c, double x, double yy, double r, std::string_view dolgu,
                  std::string_view cizgi, Ekler ek) {
    return cagir_ekli(y, ek, c, "create", "oval", x - r, yy - r, x + r, yy + r, "-fill", dolgu, "-outline", cizgi)
        .metin();
}

std::string ok(tk::Yorumlayici& y, const std::string& c, double x0, double y0, double x1, double y1,
               std::string_view renk, int kalin) {
    return y.cagir(c, "create", "line", x0, y0, x1, y1, "-fill", renk, "-width", kalin, "-arrow", "last",
                   "-arrowshape", liste(8, 10, 4))
        .metin();
}

// --- closing and showing -------------------------------------------------------------

void Diyalog::hata_goster(const std::string& mesaj) {
    y_.cagir("tk_messageBox", "-parent", pen_, "-icon", "error", "-type", "ok", "-title", "Hata", "-message", mesaj);
}

void Diyalog::_tamam(std::string dugme) {
    Json s = Json::object();
    for (const auto& a : alanlar_) {
        if (a->sayisal()) {
            SayiAlanOkumasi o = sayi_alani_oku(a->m->al(), a->ilk_metin, a->ilk_deger, a->tur == "tamsayi", a->boyut, a->birim,
                                               a->etiket);
            if (!o.hata.empty()) {
                hata_goster(o.hata);
                return;
            }
            s[a->anahtar] = o.deger;
        } else if (a->b) {
            bool b = false;
            try {
                b = a->b->al();
            } catch (const TkHatasi&) {
            }
            s[a->anahtar] = b;
        } else {
            s[a->anahtar] = a->m->al();
        }
    }
    if (auto hata = dogrula(s); hata && !hata->empty()) {
        hata_goster(*hata);
        return;
    }
    s["_dugme"] = dugme.empty() ? std::string("tamam") : dugme;
    sonuc = std::move(s);
    if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
}

void Diyalog::_iptal() {
    sonuc.reset();
    if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
}

void Diyalog::ac(bool ortala) {
    y_.cagir("update", "idletasks");
    if (boyut_) {
        // The sizes were chosen for narrower fonts than the ones installed
        // here: a window never starts smaller than its content asks for.
        const int g = std::max(boyut_->first, tam(y_, "reqwidth", pen_));
        const int h = std::max(boyut_->second, tam(y_, "reqheight", pen_));
        if (g != boyut_->first || h != boyut_->second) {
            y_.cagir("wm", "geometry", pen_, std::to_string(g) + "x" + std::to_string(h));
            y_.cagir("update", "idletasks");
        }
    }
    if (ortala) {
        try {
            const std::string u = y_.cagir("winfo", "toplevel", ust_).metin();
            int g = tam(y_, "width", pen_);
            if (g <= 1) g = tam(y_, "reqwidth", pen_);
            int h = tam(y_, "height", pen_);
            if (h <= 1) h = tam(y_, "reqheight", pen_);
            const int ux = tam(y_, "rootx", u), uy = tam(y_, "rooty", u);
            const int uw = tam(y_, "width", u), uh = tam(y_, "height", u);
            Nokta n = diyalog_konumu(ux, uy, uw, uh, g, h, std::nullopt);
            std::optional<CalismaAlani> alan;
            try {
                alan = ekran_calisma_alani(y_, n.x + static_cast<int>(floordiv(std::int64_t{g}, 2)), n.y);
            } catch (const std::exception&) {
            }
            n = diyalog_konumu(ux, uy, uw, uh, g, h, alan);
            y_.cagir("wm", "geometry", pen_, "+" + std::to_string(n.x) + "+" + std::to_string(n.y));
        } catch (const TkHatasi&) {
        }
    }
    tk::modal_tut(y_, pen_);
    yenile();
}

std::optional<Json> Diyalog::goster(bool ortala) {
    ac(ortala);
    if (y_.var_mi(pen_)) y_.cagir("tkwait", "window", pen_);
    return sonuc;
}

Diyalog::Ayar diyalog_ayari(std::string ad, std::string baslik, std::string aciklama, Json degerler, int g, int h,
                            std::string tamam, std::vector<std::pair<std::string, std::string>> sol) {
    Diyalog::Ayar a;
    a.pencere_adi = std::move(ad);
    a.baslik = std::move(baslik);
    a.aciklama = std::move(aciklama);
    a.degerler = std::move(degerler);
    a.genislik = g;
    a.yukseklik = h;
    a.tamam = std::move(tamam);
    a.sol_dugmeler = std::move(sol);
    return a;
}

}  // namespace velmorak::dialogs
