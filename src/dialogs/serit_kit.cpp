#include "dialogs/serit_kit.h"

#include <algorithm>

#include "core/dil.h"
#include "core/errors.h"
#include "dialogs/yerlesim.h"
#include "system/pencere_konum.h"
#include "tk/eksik_kaydi.h"
#include "tk/hata.h"
#include "ui/simge.h"

namespace velmorak::dialogs {

namespace {

std::string tek_satir(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

std::string kucuk_harf(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

int sayac = 0;
std::string yeni_ad(const std::string& ust, const char* on) {
    return (ust == "." ? std::string() : ust) + "." + on + std::to_string(++sayac);
}

}  // namespace

}  // namespace velmorak::dialogs

// ---------------------------------------------------------------- Ipucu

namespace velmorak::nest_arayuz {

// What the widget's handlers and the timer reach: it outlives the object
// only as long as a handler runs, and `canli` tells whether the object still
// stands.
struct Ipucu::Durum {
    tk::Yorumlayici& y;
    std::string w, metin;
    std::optional<std::string> p;
    tk::Zamanlayici zamanlayici;
    int x = 0, yy = 0;
    bool canli = true;
};

Ipucu::Ipucu(tk::Yorumlayici& y, std::string w, std::string metin)
    : d_(std::make_shared<Durum>(Durum{y, std::move(w), std::move(metin), {}, {}})) {
    tk::ipucu_kaydet(d_->w, d_->metin);
    std::weak_ptr<Durum> z = d_;
    auto kendisi = [this, z]() -> Ipucu* {
        auto d = z.lock();
        return d && d->canli ? this : nullptr;
    };
    y.bagla(d_->w, "<Enter>", [kendisi](tk::Olay& e) {
        if (Ipucu* i = kendisi()) i->_bekle(e.kok_x, e.kok_y);
    }, true);
    y.bagla(d_->w, "<Leave>", [kendisi](tk::Olay&) {
        if (Ipucu* i = kendisi()) i->_gizle();
    }, true);
    // Per button: a widget's own "<Button-1>" is more specific than a plain
    // "<ButtonPress>" and would be the only one of the two that runs.
    for (const char* b : {"<ButtonPress-1>", "<ButtonPress-2>", "<ButtonPress-3>"})
        y.bagla(d_->w, b, [kendisi](tk::Olay&) {
            if (Ipucu* i = kendisi()) i->_gizle();
        }, true);
}

Ipucu::~Ipucu() {
    d_->canli = false;
    try {
        _gizle();
    } catch (...) {
    }
}

void Ipucu::_bekle(int x, int y) {
    _iptal();
    d_->x = x;
    d_->yy = y;
    d_->zamanlayici = d_->y.sonra(BEKLEME_MS, [this] { _goster(); });
}

void Ipucu::_iptal() { d_->zamanlayici.iptal(); }

void Ipucu::_goster() {
    Durum& d = *d_;
    d.zamanlayici = {};
    if (d.p || !d.y.var_mi(d.w)) return;
    static unsigned sayac = 0;
    const std::string p = d.w + ".ipucu" + std::to_string(++sayac);
    try {
        d.y.cagir("toplevel", p);
        d.p = p;
        pencere_konum::konum_tamam(p);
        d.y.cagir("wm", "overrideredirect", p, 1);
        d.y.cagir("label", p + ".l", "-text", d.metin, "-background", "#FFFFE0", "-relief", "solid",
                  "-borderwidth", 1, "-font", tk::liste("Segoe UI", 9), "-justify", "left", "-padx", 4, "-pady", 2,
                  "-wraplength", 420);
        d.y.cagir("pack", p + ".l");
        dialogs::ipucu_yerlestir(d.y, p, d.w, d.x, d.yy);
    } catch (const TkHatasi&) {
    }
}

void Ipucu::_gizle() {
    _iptal();
    if (!d_->p) return;
    const std::string p = *d_->p;
    d_->p.reset();
    if (d_->y.var_mi(p)) d_->y.cagir("destroy", p);
}

const std::optional<std::string>& Ipucu::pencere() const { return d_->p; }

bool Ipucu::bekliyor() const { return d_->zamanlayici.bekliyor(); }

}  // namespace velmorak::nest_arayuz

namespace velmorak::dialogs {

// ------------------------------------------------------------ SeritDugme

SeritDugme::SeritDugme(tk::Yorumlayici& y, const std::string& ust, const std::string& metin_,
                       const std::string& simge_adi_, std::function<void()> komut_, std::string menu_, bool buyuk_,
                       const std::string& durum, const std::string& ipucu)
    : ilk_metin(metin_), komut(std::move(komut_)), menu(std::move(menu_)), simge_adi(simge_adi_), buyuk(buyuk_), y_(y) {
    etkin = durum != "disabled";
    cerceve = yeni_ad(ust, "sd");
    y.cagir("frame", cerceve, "-background", SERIT_ARKA, "-highlightthickness", 1, "-highlightbackground",
            SERIT_ARKA, "-highlightcolor", SERIT_ARKA);
    etiket = cerceve + ".e";
    y.cagir("label", etiket, "-text", metin_, "-image", ui::simge(y, simge_adi, buyuk ? 32 : 16, !etkin).ad(),
            "-compound", buyuk ? "top" : "left", "-background", SERIT_ARKA, "-foreground",
            etkin ? "#1F2937" : "#A0A7B4", "-font", tk::Ham{"{Segoe UI} 9"}, "-padx", buyuk ? 3 : 2, "-pady", 1,
            "-justify", "center", "-cursor", etkin ? "hand2" : "arrow");
    y.cagir("pack", etiket, "-side", buyuk ? "top" : "left");
    if (!menu.empty()) {
        ok = cerceve + ".ok";
        y.cagir("label", ok, "-text", tk::Ham{"▾"}, "-foreground", "#555", "-background", SERIT_ARKA, "-font",
                tk::Ham{"{Segoe UI} 8"});
        y.cagir("pack", ok, "-side", buyuk ? "top" : "left");
        y.bagla(ok, "<Button-1>", [this](tk::Olay&) { _menu_ac(); });
    }
    for (const std::string& w : {cerceve, etiket, ok}) {
        if (w.empty()) continue;
        y.bagla(w, "<Enter>", [this](tk::Olay&) { vurgu(true); });
        y.bagla(w, "<Leave>", [this](tk::Olay&) { vurgu(false); });
    }
    y.bagla(cerceve, "<Button-1>", [this](tk::Olay&) { tikla(); });
    y.bagla(etiket, "<Button-1>", [this](tk::Olay&) { tikla(); });
    ipucu_ = ipucu;
    if (!ipucu_.empty()) ipucu_kur();
}

SeritDugme::~SeritDugme() {
    *canli_ = false;
    ipucu_nesnesi_.reset();
    try {
        if (y_.var_mi(cerceve)) y_.cagir("destroy", cerceve);
    } catch (...) {
    }
}

SeritDugme& SeritDugme::paketle() {
    if (buyuk)
        y_.cagir("pack", cerceve, "-side", "left", "-fill", "y", "-padx", 1, "-pady", 1);
    else
        y_.cagir("pack", cerceve, "-anchor", "w", "-pady", 0);
    return *this;
}

SeritDugme& SeritDugme::paketle(const std::vector<std::string>& kw) {
    std::vector<std::string> k = kw;
    bool yan = false;
    for (std::size_t i = 0; i + 1 < k.size(); i += 2)
        if (k[i] == "-side") yan = true;
    if (!yan) {
        auto koy = [&k](const std::string& ad, const std::string& deger) {
            for (std::size_t i = 0; i + 1 < k.size(); i += 2)
                if (k[i] == ad) {
                    k[i + 1] = deger;
                    return;
                }
            k.push_back(ad);
            k.push_back(deger);
        };
        if (buyuk) {
            koy("-side", "left");
            koy("-fill", "y");
            koy("-padx", "1");
            koy("-pady", "1");
        } else {
            koy("-anchor", "w");
            koy("-pady", "0");
        }
    }
    tk::detail::Kelimeler w;
    tk::detail::kelime_ekle(w, "pack");
    tk::detail::kelime_ekle(w, cerceve);
    for (const auto& x : k) tk::detail::kelime_ekle(w, x);
    y_.cagir_kelimeler(w);
    return *this;
}

void SeritDugme::etkinlestir(bool e) {
    if (e == etkin) return;
    etkin = e;
    y_.cagir(etiket, "configure", "-image", ui::simge(y_, simge_adi, buyuk ? 32 : 16, !etkin).ad(), "-foreground",
             etkin ? "#1F2937" : "#A0A7B4", "-cursor", etkin ? "hand2" : "arrow");
    if (!etkin) vurgu(false);
}

void SeritDugme::yazi(const std::string& metin) {
    // The label shows (and the fitting keeps) the text as translated.
    if (_yazi_gizli) {
        _gizli_yazi = t(metin);
        return;
    }
    if (!_boyut_sabit && y_.cagir("winfo", "ismapped", cerceve).mantik()) {
        const long long w = y_.cagir("winfo", "width", cerceve).tam();
        const long long h = y_.cagir("winfo", "height", cerceve).tam();
        if (w > 1 && h > 1) {
            y_.cagir("pack", "propagate", cerceve, 0);
            y_.cagir(cerceve, "configure", "-width", w, "-height", h);
            _boyut_sabit = true;
        }
    }
    y_.cagir(etiket, "configure", "-text", metin);
}

void SeritDugme::yazi_gizle() {
    const std::string m = y_.cagir(etiket, "cget", "-text").metin();
    if (m.empty()) return;
    _gizli_yazi = m;
    _yazi_gizli = true;
    y_.cagir(etiket, "configure", "-text", "");
    gizli_ipucu_ekle(m);
}

void SeritDugme::gizli_ipucu_ekle(const std::string& metin) {
    if (_gizli_ipucu) return;
    _gizli_ipucu = true;
    gizli_ipucu_ = tek_satir(metin);
    ipucu_kur();
}

void SeritDugme::yazi_goster() {
    if (!_yazi_gizli) return;
    _yazi_gizli = false;
    y_.cagir(etiket, "configure", "-text", tk::Ham{_gizli_yazi});
}

void SeritDugme::boyutu_coz() {
    if (!_boyut_sabit) return;
    y_.cagir("pack", "propagate", cerceve, 1);
    y_.cagir(cerceve, "configure", "-width", 0, "-height", 0);
    _boyut_sabit = false;
}

std::string SeritDugme::ipucu_metni() const {
    if (gizli_ipucu_.empty()) return ipucu_;
    if (ipucu_.empty()) return gizli_ipucu_;
    // Both already in the language shown: the joined text has no row of its own.
    return t(gizli_ipucu_) + "\n" + t(ipucu_);
}

void SeritDugme::ipucu_kur() {
    ipucu_nesnesi_.reset();
    const std::string m = ipucu_metni();
    // Its handlers come beside the label's highlight.
    if (!m.empty()) ipucu_nesnesi_ = std::make_unique<nest_arayuz::Ipucu>(y_, etiket, m);
}

void SeritDugme::vurgu(bool acik) {
    if (acik && !etkin) return;
    const char* renk = acik ? SERIT_VURGU : SERIT_ARKA;
    y_.cagir(cerceve, "configure", "-background", renk, "-highlightbackground", acik ? "#90C2EE" : SERIT_ARKA);
    y_.cagir(etiket, "configure", "-background", renk);
    if (!ok.empty()) y_.cagir(ok, "configure", "-background", renk);
}

void SeritDugme::_menu_ac() {
    if (menu.empty() || !etkin) return;
    if (menu_oncesi) menu_oncesi();
    const long long x = y_.cagir("winfo", "rootx", cerceve).tam();
    const long long yy = y_.cagir("winfo", "rooty", cerceve).tam() + y_.cagir("winfo", "height", cerceve).tam();
    // The posted menu holds the pointer, so the button's <Leave> may never
    // come (the menu closed with Escape): when the menu goes, the highlight
    // stays only while the pointer is on the button.
    y_.bagla(menu, "<Unmap>", [this, canli = canli_](tk::Olay& o) {
        if (!*canli || o.widget != menu || !y_.var_mi(cerceve)) return;
        const std::vector<std::string> xy = y_.cagir("winfo", "pointerxy", cerceve).metinler();
        std::string alti;
        if (xy.size() == 2) alti = y_.cagir("winfo", "containing", xy[0], xy[1]).metin();
        if (alti != cerceve && alti.rfind(cerceve + ".", 0) != 0) vurgu(false);
    });
    y_.cagir("tk_popup", menu, x, yy);
}

void SeritDugme::tikla() {
    if (!etkin) return;
    if (komut)
        komut();
    else
        _menu_ac();
}

// ------------------------------------------------------------------ Serit

Serit::Serit(tk::Yorumlayici& y, std::string pen, std::string cer)
    : pencere(std::move(pen)), cerceve(std::move(cer)), y_(y) {}

Serit::~Serit() {
    dugmeler.clear();
    for (const auto& m : menuler_) {
        try {
            if (y_.var_mi(m)) y_.cagir("destroy", m);
        } catch (...) {
        }
    }
}

std::string Serit::grup(const std::string& baslik, bool sag, bool kose) {
    const std::string dis = yeni_ad(cerceve, "g"), ayrac = yeni_ad(cerceve, "a");
    y_.cagir("frame", dis, "-background", SERIT_ARKA);
    y_.cagir("frame", ayrac, "-width", 1, "-background", SERIT_CIZGI);
    if (sag) {
        const auto cocuklar = y_.cagir("winfo", "children", cerceve).metinler();
        std::string ilk;
        for (const auto& c : cocuklar)
            if (c != dis && c != ayrac) {
                ilk = c;
                break;
            }
        if (!ilk.empty()) {
            y_.cagir("pack", dis, "-side", "right", "-fill", "y", "-before", ilk);
            y_.cagir("pack", ayrac, "-side", "right", "-fill", "y", "-pady", 4, "-before", ilk);
        } else {
            y_.cagir("pack", dis, "-side", "right", "-fill", "y");
            y_.cagir("pack", ayrac, "-side", "right", "-fill", "y", "-pady", 4);
        }
    } else {
        y_.cagir("pack", dis, "-side", "left", "-fill", "y");
    }
    const std::string ic = dis + ".ic", satir = dis + ".bas", yazi = satir + ".y";
    y_.cagir("frame", ic, "-background", SERIT_ARKA);
    y_.cagir("pack", ic, "-fill", "both", "-expand", 1, "-padx", 1);
    y_.cagir("frame", satir, "-background", SERIT_ARKA);
    y_.cagir("pack", satir, "-fill", "x", "-side", "bottom");
    y_.cagir("label", yazi, "-text", baslik, "-background", SERIT_ARKA, "-foreground", SERIT_GRUP_YAZI, "-font",
             tk::Ham{"{Segoe UI} 9"});
    if (kose) {
        y_.cagir("pack", yazi, "-side", "left", "-expand", 1);
        const std::string k = satir + ".kose";
        y_.cagir("label", k, "-text", tk::Ham{"⇲"}, "-background", SERIT_ARKA, "-foreground", "#9AA3B2", "-font",
                 tk::Ham{"{Segoe UI} 8"});
        y_.cagir("pack", k, "-side", "right");
        serit_yazili.push_back(k);
    } else {
        y_.cagir("pack", yazi, "-expand", 1);
    }
    serit_yazili.push_back(yazi);
    if (!sag) {
        y_.cagir("pack", ayrac, "-side", "left", "-fill", "y", "-pady", 4);
        gruplar.push_back({baslik, dis, ayrac});
    }
    if (sag) kaydet_grubu = ic;
    return ic;
}

std::string Serit::sutun(const std::string& ust) {
    const std::string s = yeni_ad(ust, "s");
    y_.cagir("frame", s, "-background", SERIT_ARKA);
    y_.cagir("pack", s, "-side", "left", "-fill", "y", "-padx", 1);
    return s;
}

SeritDugme& Serit::dugme(const std::string& ust, const std::string& simge, const std::string& metin,
                         std::function<void()> komut, const std::string& menu, bool buyuk, const std::string& ipucu,
                         std::function<bool()> kosul) {
    std::function<void()> sarili;
    if (komut) {
        const std::string ad = tek_satir(metin);
        sarili = [this, ad, komut]() {
            son_komut = std::make_pair(ad, komut);
            komut();
        };
        komutlar[kucuk_harf(ad)] = sarili;
        if (kaydedici) kaydedici(metin, komut);
    }
    dugmeler.push_back(std::make_unique<SeritDugme>(y_, ust, metin, simge, sarili, menu, buyuk, "normal", ipucu));
    SeritDugme& d = *dugmeler.back();
    d.paketle();
    serit_yazili.push_back(d.etiket);
    if (!d.ok.empty()) serit_yazili.push_back(d.ok);
    if (kosul) {
        auto* p = &d;
        kosullu_.push_back({p, std::move(kosul)});
    }
    return d;
}

std::string Serit::menu_yap(const std::vector<MenuOgesi>& ogeler) { return menu_yap(ogeler, {}); }

std::string Serit::menu_yap(const std::vector<MenuOgesi>& ogeler, const std::string& ust) {
    const std::string m = yeni_ad(ust.empty() ? pencere : ust, "m");
    y_.cagir("menu", m, "-tearoff", 0, "-font", tk::Ham{"{Segoe UI} 9"});
    for (const auto& o : ogeler) {
        if (o.etiket.empty())
            y_.cagir(m, "add", "separator");
        else if (!o.alt_menu.empty())
            y_.cagir(m, "add", "cascade", "-label", o.etiket, "-menu", o.alt_menu);
        else if (!o.degisken.empty() && o.deger && o.komut)
            y_.cagir(m, "add", "radiobutton", "-label", o.etiket, "-variable", o.degisken, "-value", tk::Ham{*o.deger},
                     "-command", y_.geri_cagri(m, o.komut));
        else if (!o.degisken.empty() && o.deger)
            y_.cagir(m, "add", "radiobutton", "-label", o.etiket, "-variable", o.degisken, "-value", tk::Ham{*o.deger});
        else if (!o.degisken.empty() && o.komut)
            y_.cagir(m, "add", "checkbutton", "-label", o.etiket, "-variable", o.degisken, "-command",
                     y_.geri_cagri(m, o.komut));
        else if (!o.degisken.empty())
            y_.cagir(m, "add", "checkbutton", "-label", o.etiket, "-variable", o.degisken);
        else
            y_.cagir(m, "add", "command", "-label", o.etiket, "-command", y_.geri_cagri(m, o.komut));
    }
    if (ust.empty()) menuler_.push_back(m);  // a cascade goes with its parent
    return m;
}

void Serit::kosullari_uygula() {
    for (auto& [d, k] : kosullu_) {
        try {
            d->etkinlestir(k());
        } catch (const TkHatasi&) {
        }
    }
}

int Serit::olc() {
    y_.cagir("update", "idletasks");
    int top = 0;
    for (const auto& c : y_.cagir("winfo", "children", cerceve).metinler())
        if (y_.cagir("winfo", "manager", c).metin() == "pack") top += static_cast<int>(y_.cagir("winfo", "reqwidth", c).tam());
    return top;
}

void Serit::sigdir() {
    if (!y_.var_mi(cerceve) || !y_.var_mi(pencere)) return;
    const int W = static_cast<int>(y_.cagir("winfo", "width", pencere).tam());
    if (W < 50 || W == son_gen_) return;
    son_gen_ = W;
    for (const auto& [w, secenekler] : ilk_) {
        if (!y_.var_mi(w)) continue;
        for (const auto& [ad, deger] : secenekler) {
            try {
                y_.cagir(w, "configure", ad, tk::Ham{deger});
            } catch (const TkHatasi&) {
            }
        }
    }
    ilk_.clear();
    auto kaydet = [this](const std::string& w, const std::string& ad) {
        auto it = std::find_if(ilk_.begin(), ilk_.end(), [&](const auto& p) { return p.first == w; });
        if (it == ilk_.end()) {
            ilk_.push_back({w, {}});
            it = ilk_.end() - 1;
        }
        for (const auto& [a, _] : it->second)
            if (a == ad) return;
        it->second.push_back({ad, y_.cagir(w, "cget", ad).metin()});
    };
    if (olc() <= W) return;
    // The ribbon font is "Segoe UI", which the font table maps to another
    // family: the fitting shrinks the widgets built with it (a test of the
    // configured family name would never match the mapped one).
    for (const std::string& w : serit_yazili) {
        if (!y_.var_mi(w)) continue;
        try {
            kaydet(w, "-font");
            y_.cagir(w, "configure", "-font", tk::Ham{"{Segoe UI} 8"});
            const std::string padx = y_.cagir(w, "cget", "-padx").metin();
            if (!padx.empty() && padx != "0") {
                kaydet(w, "-padx");
                y_.cagir(w, "configure", "-padx", 1);
            }
        } catch (const TkHatasi&) {
        }
    }
    auto sabit = [this](const SeritDugme& d) {
        return !kaydet_grubu.empty() && d.cerceve.compare(0, kaydet_grubu.size() + 1, kaydet_grubu + ".") == 0;
    };
    for (bool buyuk : {false, true}) {
        if (olc() <= W) return;
        for (auto it = dugmeler.rbegin(); it != dugmeler.rend(); ++it) {
            SeritDugme& d = **it;
            if (d.buyuk != buyuk || sabit(d) || !y_.var_mi(d.etiket)) continue;
            const std::string metin = y_.cagir(d.etiket, "cget", "-text").metin();
            if (metin.empty()) continue;
            kaydet(d.etiket, "-text");
            y_.cagir(d.etiket, "configure", "-text", "");
            d.gizli_ipucu_ekle(metin);
            if (olc() <= W) return;
        }
    }
}

}  // namespace velmorak::dialogs
