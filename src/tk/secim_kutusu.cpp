// Themed comboboxes in the chosen language. The program gives a box Turkish
// values and binds it to a Turkish-valued variable; the box shows the t()
// forms and reading it gives the Turkish value back:
//
// - created with -values of which at least one has a t() form of its own,
//   a box translates for life: the shown list is the translated one, the
//   stored list is kept here (index-parallel);
// - with a -textvariable, the box shows a variable of its own, kept in step
//   with the caller's one by two write traces and a busy flag that drops the
//   echo of a write made by the other direction;
// - `get` maps the shown text back (the first stored value with that shown
//   form, or the text itself), `set` shows the t() form of a value of the
//   list and any other value as it is (a typed one), `cget -values`
//   gives the stored list, `configure -values` replaces both lists.
//
// A box whose values need no translation at creation stays the toolkit's
// own. With no translator installed t() changes nothing, so no box
// translates.
#include "core/dil.h"
#include "core/errors.h"
#include "tk/eksik_kaydi.h"
#include "tk/hata.h"
#include "tk/ic.h"

#include <tcl.h>

#include <algorithm>
#include <optional>

namespace velmorak::tk::detail {

namespace {

std::string_view gorunum(Tcl_Obj* o) {
    int len = 0;
    const char* p = Tcl_GetStringFromObj(o, &len);
    return std::string_view(p, static_cast<std::size_t>(len));
}

bool ceviri_var(const std::vector<std::string>& ogeler) {
    for (const std::string& o : ogeler)
        if (goster(o) != o) return true;
    return false;
}

Nesne cevrilmis_liste(const std::vector<std::string>& ogeler) {
    std::vector<std::string> g;
    g.reserve(ogeler.size());
    for (const std::string& o : ogeler) g.push_back(goster(o));
    return Nesne::listeden(std::span<const std::string>(g));
}

std::optional<std::string> oku(Tcl_Interp* in, const std::string& ad) {
    Tcl_Obj* o = Tcl_GetVar2Ex(in, ad.c_str(), nullptr, TCL_GLOBAL_ONLY);
    if (!o) return std::nullopt;
    return std::string(gorunum(o));
}

void yaz(Tcl_Interp* in, const std::string& ad, const std::string& deger) {
    Nesne n = Nesne::metinden(deger);
    if (!Tcl_SetVar2Ex(in, ad.c_str(), nullptr, n.ham(), TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
        std::string m = Tcl_GetStringResult(in);
        Tcl_ResetResult(in);
        throw TkHatasi(m);
    }
}

// One direction of the binding, with the busy flag cleared on every way out.
template <class F>
void mesgulken(KutuDurumu& k, F&& f) {
    if (k.mesgul) return;
    k.mesgul = true;
    try {
        f();
    } catch (...) {
        k.mesgul = false;
        throw;
    }
    k.mesgul = false;
}

// A value the box offers in the language shown; any other is what the user
// typed (or an earlier version stored) and is shown as it is, even when the
// table has a row for it.
std::string gosterilen(const KutuDurumu& k, std::string_view deger) {
    if (std::find(k.degerler.begin(), k.degerler.end(), deger) != k.degerler.end()) return goster(deger);
    veri_kaydet(deger);
    return std::string(deger);
}

void asildan(KutuDurumu& k) {
    mesgulken(k, [&] {
        if (auto v = oku(k.interp, k.asil)) yaz(k.interp, k.goster, gosterilen(k, *v));
    });
}

void gosterden(KutuDurumu& k) {
    mesgulken(k, [&] {
        if (auto v = oku(k.interp, k.goster)) yaz(k.interp, k.asil, geri(*v, k.degerler));
    });
}

char* asil_izi(ClientData cd, Tcl_Interp*, const char*, const char*, int bayrak) {
    if (bayrak & TCL_TRACE_WRITES) koruyarak("açılır kutu değişkeni", [cd] { asildan(*static_cast<KutuDurumu*>(cd)); });
    return nullptr;
}

char* goster_izi(ClientData cd, Tcl_Interp*, const char*, const char*, int bayrak) {
    if (bayrak & TCL_TRACE_WRITES)
        koruyarak("açılır kutu değişkeni", [cd] { gosterden(*static_cast<KutuDurumu*>(cd)); });
    return nullptr;
}

constexpr int IZ_BAYRAGI = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES;

bool kutu_komutu(std::string_view s) {
    return s == "configure" || s == "config" || s == "get" || s == "set" || s == "cget";
}

}  // namespace

KutuIsi kutu_oncesi(Cekirdek& c, Kelimeler& k) {
    auto& v = k.nesneler;
    const std::size_t n = v.size();
    if (n < 2) return {};
    const std::string_view komut = gorunum(v[0].ham());

    if (komut == "ttk::combobox") {
        int degerler = -1, degisken = -1;
        for (std::size_t i = 2; i + 1 < n; i += 2) {
            const std::string_view s = gorunum(v[i].ham());
            if (s == "-values" && !k.ham[i + 1]) degerler = static_cast<int>(i + 1);
            if (s == "-textvariable") degisken = static_cast<int>(i + 1);
        }
        if (degerler < 0) return {};
        std::vector<std::string> ogeler = v[degerler].metinler();
        if (!ceviri_var(ogeler)) return {};
        auto d = std::make_shared<KutuDurumu>();
        d->interp = c.interp;
        d->yol = std::string(gorunum(v[1].ham()));
        v[degerler] = cevrilmis_liste(ogeler);
        d->degerler = std::move(ogeler);
        if (degisken >= 0) {
            std::string asil(gorunum(v[degisken].ham()));
            if (!asil.empty()) {
                // A name without namespace means a global variable, as Tk reads it.
                d->asil = asil.rfind("::", 0) == 0 ? asil : "::" + asil;
                d->goster = c.yeni_ad("::velmorak::kutu");
                v[degisken] = Nesne::metinden(d->goster);
            }
        }
        return {KutuIsi::kuruldu, std::move(d)};
    }

    if (komut.empty() || komut[0] != '.') return {};
    const std::string_view alt = gorunum(v[1].ham());
    if (!kutu_komutu(alt)) return {};
    auto it = c.kutular.find(std::string(komut));
    if (it == c.kutular.end()) return {};
    const std::shared_ptr<KutuDurumu>& d = it->second;

    if (alt == "get" && n == 2) return {KutuIsi::geri_cevir, d};
    if (alt == "set" && n == 3) {
        if (!k.ham[2]) v[2] = Nesne::metinden(gosterilen(*d, gorunum(v[2].ham())));
        return {};
    }
    if (alt == "cget" && n == 3 && gorunum(v[2].ham()) == "-values") return {KutuIsi::degerler, d};
    if (alt == "configure" || alt == "config") {
        // Checked whole before anything changes: a bad list is refused by
        // Tcl here and the stored values stay.
        for (std::size_t i = 2; i + 1 < n; i += 2) {
            if (gorunum(v[i].ham()) != "-values" || k.ham[i + 1]) continue;
            std::vector<std::string> ogeler = v[i + 1].metinler();
            v[i + 1] = cevrilmis_liste(ogeler);
            d->degerler = std::move(ogeler);
        }
    }
    return {};
}

Nesne kutu_sonrasi(Cekirdek& c, const KutuIsi& is, Nesne sonuc) {
    KutuDurumu& d = *is.kutu;
    switch (is.tur) {
        case KutuIsi::kuruldu:
            c.kutular[d.yol] = is.kutu;
            c.sahip_izle(d.yol);
            if (!d.goster.empty()) {
                asildan(d);  // the box opens showing the caller's value
                Tcl_TraceVar2(d.interp, d.asil.c_str(), nullptr, IZ_BAYRAGI, asil_izi, &d);
                Tcl_TraceVar2(d.interp, d.goster.c_str(), nullptr, IZ_BAYRAGI, goster_izi, &d);
                d.izleniyor = true;
            }
            return sonuc;
        case KutuIsi::geri_cevir:
            return Nesne::metinden(geri(sonuc.metin(), d.degerler));
        case KutuIsi::degerler:
            return Nesne::listeden(std::span<const std::string>(d.degerler));
        case KutuIsi::yok:
            break;
    }
    return sonuc;
}

void kutu_gitti(Cekirdek& c, const std::string& widget) {
    auto it = c.kutular.find(widget);
    if (it == c.kutular.end()) return;
    std::shared_ptr<KutuDurumu> d = std::move(it->second);
    c.kutular.erase(it);
    if (d->izleniyor && c.interp) {
        Tcl_UntraceVar2(d->interp, d->asil.c_str(), nullptr, IZ_BAYRAGI, asil_izi, d.get());
        Tcl_UntraceVar2(d->interp, d->goster.c_str(), nullptr, IZ_BAYRAGI, goster_izi, d.get());
        Tcl_UnsetVar2(d->interp, d->goster.c_str(), nullptr, TCL_GLOBAL_ONLY);
        d->izleniyor = false;
    }
}

}  // namespace velmorak::tk::detail
