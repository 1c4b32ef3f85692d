// The generic typed form of the nesting window's settings: one row per field
// in a two-column grid, "Tamam" and "İptal", Return and Escape; numbers read
// by the generic forms' reader (whole text, comma as point).
#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/sayi_metni.h"
#include "model/nest_model.h"
#include "tk/modal.h"

#include <cmath>

namespace velmorak::dialogs {

namespace {

bool sayisal(const std::string& tur) { return tur == "sayi" || tur == "tamsayi"; }

}  // namespace

AyarOkumasi ayar_alani_oku(const AyarAlani& alan, const std::string& metin, const Json& ilk) {
    const bool tam = alan.tur == "tamsayi";
    const std::string_view s = ascii_kirp(metin);
    const std::string bas = t(tam ? "Geçersiz tam sayı: " : "Geçersiz sayı: ");
    double d = 0.0;
    if (ilk.is_number() && s == ascii_kirp(duz_yaz(ilk))) {
        // Untouched: the stored value, not its six-digit picture.
        if (!tam || ilk.is_number_integer()) return {tam ? ilk : Json(ilk.get<double>()), {}};
        d = ilk.get<double>();
    } else {
        SayiOkumasi o = ayar_sayi_oku(s);
        if (o.reddedildi()) return {nullptr, bas + metin + "\n" + o.hata};
        if (!o.deger) {
            if (s.empty()) return {};
            return {nullptr, bas + metin};
        }
        d = *o.deger;
    }
    // Below 0 a row that asks for a value above 0 says so in its own words.
    if (alan.olcu && !uzunluk_olur(d) && !(d < 0.0 && !alan.pozitif.empty()))
        return {nullptr, t_doldur("Geçersiz sayı: {0}\n0 ile {1} mm arasında olmalı.",
                                  {metin, std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM))})};
    if (!tam) return {Json(d), {}};
    if (!std::isfinite(d)) return {nullptr, bas + metin};
    if (std::fabs(d) >= static_cast<double>(alan.azami) + 1.0)
        return {nullptr, bas + metin + "\n" + t("En çok ") + std::to_string(alan.azami) + t(" olabilir.")};
    return {Json(static_cast<long long>(std::trunc(d))), {}};
}

struct AyarDiyalogu::Deger {
    const AyarAlani* alan = nullptr;
    Json ilk;
    std::unique_ptr<tk::Degisken<std::string>> m;
    std::unique_ptr<tk::Degisken<bool>> b;
    std::string giris;
};

AyarDiyalogu::AyarDiyalogu(tk::Yorumlayici& y, const std::string& ust, AyarFormu form)
    : y_(y), form_(std::move(form)) {
    static unsigned sayac = 0;
    p_ = (ust == "." ? std::string() : ust) + ".diyalog_ayar" + std::to_string(++sayac);
    y.cagir("toplevel", p_);
    y.cagir("wm", "title", p_, form_.baslik);
    try {
        y.cagir("wm", "transient", p_, ust);
    } catch (const TkHatasi&) {
    }
    y.cagir("wm", "resizable", p_, 0, 0);
    const std::string g = p_ + ".g";
    y.cagir("frame", g, "-padx", 14, "-pady", 14);
    y.cagir("pack", g, "-fill", "both", "-expand", 1);
    if (!form_.aciklama.empty()) {
        y.cagir("label", g + ".aciklama", "-text", form_.aciklama, "-wraplength", form_.genislik, "-justify", "left",
                "-foreground", "#475467");
        y.cagir("grid", g + ".aciklama", "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady",
                tk::liste(0, 8));
    }
    int satir = 1;
    for (std::size_t i = 0; i < form_.alanlar.size(); ++i, ++satir) {
        const AyarAlani& a = form_.alanlar[i];
        const std::string w = g + ".a" + std::to_string(i);
        const Json ilk = form_.degerler.is_object() && form_.degerler.contains(a.anahtar)
                             ? form_.degerler[a.anahtar]
                             : Json(nullptr);
        if (a.tur == "baslik") {
            y.cagir("label", w, "-text", a.etiket, "-font", tk::liste("Segoe UI", 9, "bold"));
            y.cagir("grid", w, "-row", satir, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", tk::liste(8, 2));
            continue;
        }
        if (a.tur == "bilgi") {
            y.cagir("label", w, "-text", a.etiket, "-foreground", "#667085", "-wraplength", form_.genislik, "-justify",
                    "left");
            y.cagir("grid", w, "-row", satir, "-column", 0, "-columnspan", 2, "-sticky", "w");
            continue;
        }
        auto d = std::make_unique<Deger>();
        d->alan = &a;
        d->ilk = ilk;
        if (a.tur == "onay") {
            d->b = std::make_unique<tk::Degisken<bool>>(y.degisken<bool>(truthy(ilk)));
            y.cagir("checkbutton", w, "-text", a.etiket, "-variable", *d->b, "-anchor", "w");
            y.cagir("grid", w, "-row", satir, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", 2);
            d->giris = w;
        } else {
            d->m = std::make_unique<tk::Degisken<std::string>>(y.degisken<std::string>(duz_yaz(ilk)));
            y.cagir("label", w + "l", "-text", a.etiket);
            y.cagir("grid", w + "l", "-row", satir, "-column", 0, "-sticky", "w", "-pady", 2, "-padx", tk::liste(0, 10));
            if (a.tur == "secim" || a.tur == "secim_yazilabilir") {
                y.cagir("ttk::combobox", w, "-textvariable", *d->m, "-values", a.secenekler, "-width", 22, "-state",
                        a.tur == "secim" ? "readonly" : "normal");
                d->giris = w;
            } else if (sayisal(a.tur)) {
                SayiKutusu::Secenek s;
                s.textvariable = d->m->ad();
                s.width = 20;
                kutular_.push_back(std::make_unique<SayiKutusu>(y, w, s));
                kutular_.back()->etiket = w + "l";
                d->giris = kutular_.back()->giris();
            } else {
                y.cagir("ttk::entry", w, "-textvariable", *d->m, "-width", 24);
                d->giris = w;
            }
            y.cagir("grid", w, "-row", satir, "-column", 1, "-sticky", "w", "-pady", 2);
        }
        // A later row with the same key takes the earlier one's place.
        bool yerine = false;
        for (auto& o : degiskenler_)
            if (o->alan->anahtar == a.anahtar) {
                o = std::move(d);
                yerine = true;
                break;
            }
        if (!yerine) degiskenler_.push_back(std::move(d));
    }
    const std::string alt = g + ".dugmeler";
    y.cagir("frame", alt);
    y.cagir("grid", alt, "-row", satir, "-column", 0, "-columnspan", 2, "-sticky", "e", "-pady", tk::liste(12, 0));
    y.cagir("button", alt + ".iptal", "-text", "İptal", "-command", y.geri_cagri(alt + ".iptal", [this] { iptal(); }));
    y.cagir("pack", alt + ".iptal", "-side", "right");
    y.cagir("button", alt + ".tamam", "-text", "Tamam", "-command",
            y.geri_cagri(alt + ".tamam", [this] { _tamam(); }));
    y.cagir("pack", alt + ".tamam", "-side", "right", "-padx", 6);
    y.bagla(p_, "<Return>", [this](tk::Olay&) { _tamam(); });
    y.bagla(p_, "<KP_Enter>", [this](tk::Olay&) { _tamam(); });
    y.bagla(p_, "<Escape>", [this](tk::Olay&) { iptal(); });
    tk::kapanis_protokolu(y, p_, [this] { iptal(); });

    ust_uzerine_yerlestir(y, p_, ust);
    tk::modal_tut(y, p_);
}

AyarDiyalogu::~AyarDiyalogu() {
    try {
        if (y_.var_mi(p_)) y_.cagir("destroy", p_);
    } catch (const TkHatasi&) {
    }
}

std::optional<Json> AyarDiyalogu::bekle() {
    if (y_.var_mi(p_)) y_.cagir("tkwait", "window", p_);
    return sonuc;
}

std::string AyarDiyalogu::giris(const std::string& anahtar) const {
    for (const auto& d : degiskenler_)
        if (d->alan->anahtar == anahtar) return d->giris;
    return "";
}

void AyarDiyalogu::_tamam() {
    if (!y_.var_mi(p_)) return;
    Json s = Json::object();
    for (const auto& d : degiskenler_) {
        const AyarAlani& a = *d->alan;
        if (d->b) {
            s[a.anahtar] = d->b->al();
        } else if (sayisal(a.tur)) {
            AyarOkumasi o = ayar_alani_oku(a, d->m->al(), d->ilk);
            if (o.hata.empty() && !a.pozitif.empty() &&
                !(o.deger.is_number() && std::isfinite(o.deger.get<double>()) && o.deger.get<double>() > 0.0))
                o.hata = a.pozitif;
            if (!o.hata.empty()) {
                y_.cagir("tk_messageBox", "-parent", p_, "-icon", "error", "-type", "ok", "-title", "Hata", "-message",
                         o.hata);
                return;
            }
            s[a.anahtar] = o.deger;
        } else {
            s[a.anahtar] = d->m->al();
        }
    }
    if (form_.denetle)
        if (const std::string h = form_.denetle(s); !h.empty()) {
            y_.cagir("tk_messageBox", "-parent", p_, "-icon", "error", "-type", "ok", "-title", "Hata", "-message", h);
            return;
        }
    sonuc = std::move(s);
    y_.cagir("destroy", p_);
}

void AyarDiyalogu::iptal() {
    if (y_.var_mi(p_)) y_.cagir("destroy", p_);
}

void ust_uzerine_yerlestir(tk::Yorumlayici& y, const std::string& pen, const std::string& ust) {
    y.cagir("update", "idletasks");
    try {
        auto tam = [&](const char* ne, const std::string& w) { return y.cagir("winfo", ne, w).tam(); };
        const std::int64_t fw = tam("reqwidth", pen), fh = tam("reqheight", pen);
        const std::int64_t x = tam("rootx", ust) + floordiv(tam("width", ust) - fw, std::int64_t{2});
        const std::int64_t yy = tam("rooty", ust) + floordiv(tam("height", ust) - fh, std::int64_t{3});
        y.cagir("wm", "geometry", pen, "+" + std::to_string(x) + "+" + std::to_string(yy));
    } catch (const TkHatasi&) {
    }
}

std::optional<Json> ayar_formu_ac(tk::Yorumlayici& y, const std::string& ust, AyarFormu form) {
    AyarDiyalogu d(y, ust, std::move(form));
    return d.bekle();
}

void ayar_sonucu_uygula(Json& ayarlar, const Json& sonuc) {
    if (!ayarlar.is_object() || !sonuc.is_object()) return;
    for (const auto& [k, v] : sonuc.items())
        if (!v.is_null() && ayarlar.contains(k)) ayarlar[k] = v;
}

}  // namespace velmorak::dialogs
