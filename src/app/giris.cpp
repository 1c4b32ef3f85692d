// The start-up sign-in: its checks and its small modal window.
#include "app/giris.h"

#include "core/text.h"
#include "system/gunluk.h"
#include "system/pencere_konum.h"
#include "system/sifre.h"
#include "ui/dil.h"
#include "tk/modal.h"

#include <chrono>
#include <memory>

namespace velmorak::app {

// Settings that are not an object, a missing "giris_dogrulama" and a value that truthy rejects all
// count as the option being off.
bool giris_gerekli(const Json& ayarlar) {
    if (!ayarlar.is_object() || !truthy(ayarlar.value("giris_dogrulama", Json(false)))) return false;
    auto it = ayarlar.find("kullanicilar");
    // Without a record no name could pass dene, so a prompt could only end the program. A missing,
    // mistyped or empty "kullanicilar" therefore asks nothing.
    if (it == ayarlar.end() || !it->is_object() || it->empty()) {
        log().warn("Girişte şifre sorma açık ama kayıtlı kullanıcı yok; giriş sorulmadı");
        return false;
    }
    return true;
}

// Only a failed check costs a try, since a match returns before kalan_ is lowered. Starting from
// 3, wrong answers give yanlis (2 left), yanlis (1 left) and bitti (0 left); after that each call
// returns bitti without checking the password.
GirisSonucu GirisDenetimi::dene(const std::string& ad, const std::string& sifre) {
    if (kalan_ <= 0) return GirisSonucu::bitti;
    std::optional<std::string> kayit;
    auto it = ayarlar_.find("kullanicilar");
    if (it != ayarlar_.end() && it->is_object()) {
        auto k = it->find(ad);
        if (k != it->end() && k->is_string()) kayit = k->get<std::string>();
    }
    // An unknown name is checked against nothing, so it fails like a wrong password.
    auto [dogru, yeni] = sifre_dogrula(sifre, kayit);
    // A stored record is a condition of its own here, whatever sifre_dogrula answers for an empty
    // one. It also guarantees that `it` points at a real object, so the write through it below is
    // valid.
    if (dogru && kayit) {
        if (yeni) {
            (*it)[ad] = *yeni;
            yukseltildi_ = true;
        }
        return GirisSonucu::tamam;
    }
    --kalan_;
    log().warn("Girişte yanlış kullanıcı adı veya şifre (kalan hak: {})", kalan_);
    return kalan_ > 0 ? GirisSonucu::yanlis : GirisSonucu::bitti;
}

GirisPenceresi::GirisPenceresi(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar)
    : ad(y.degisken<std::string>()), sifre(y.degisken<std::string>()), y_(y), denetim_(ayarlar) {
    static unsigned sayac = 0;
    // The root's path "." is dropped, because appending to it would give "..giris1": under "." the
    // window is ".giris1", under ".ana" it is ".ana.giris1". The counter gives each window a path
    // of its own.
    pen_ = (ust == "." ? std::string() : ust) + ".giris" + std::to_string(++sayac);
    y.cagir("toplevel", pen_, "-background", "#FFFFFF", "-padx", 18, "-pady", 14);
    // "Giriş" is the cutting term's row (lead-in); signing in has its own English.
    y.cagir("wm", "title", pen_, tk::Ham{dil::yaz("Giriş", "Sign in")});
    y.cagir("wm", "resizable", pen_, 0, 0);
    pencere_konum::konum_tamam(pen_);
    const std::string& pen = pen_;
    y.cagir("label", pen + ".baslik", "-text", "Kullanıcı girişi", "-bg", "#FFFFFF", "-fg", "#1F2937", "-font",
            tk::liste("Segoe UI", 12, "bold"));
    y.cagir("grid", pen + ".baslik", "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", "0 8");
    y.cagir("label", pen + ".ad_e", "-text", "Kullanıcı adı", "-bg", "#FFFFFF");
    y.cagir("ttk::entry", pen + ".ad", "-textvariable", ad, "-width", 24);
    y.cagir("label", pen + ".sifre_e", "-text", "Şifre", "-bg", "#FFFFFF");
    y.cagir("ttk::entry", pen + ".sifre", "-textvariable", sifre, "-width", 24, "-show", "•");
    y.cagir("grid", pen + ".ad_e", "-row", 1, "-column", 0, "-sticky", "w", "-pady", 3);
    y.cagir("grid", pen + ".ad", "-row", 1, "-column", 1, "-pady", 3, "-padx", "8 0");
    y.cagir("grid", pen + ".sifre_e", "-row", 2, "-column", 0, "-sticky", "w", "-pady", 3);
    y.cagir("grid", pen + ".sifre", "-row", 2, "-column", 1, "-pady", 3, "-padx", "8 0");
    y.cagir("label", pen + ".mesaj", "-text", "", "-bg", "#FFFFFF", "-fg", "#DC2626");
    y.cagir("grid", pen + ".mesaj", "-row", 3, "-column", 0, "-columnspan", 2, "-sticky", "w");
    y.cagir("frame", pen + ".alt", "-bg", "#FFFFFF");
    y.cagir("grid", pen + ".alt", "-row", 4, "-column", 0, "-columnspan", 2, "-sticky", "e", "-pady", "8 0");
    // This callback and the ones below capture `this`, so the object has to outlive its window;
    // the destructor destroys the window for that reason.
    y.cagir("ttk::button", pen + ".alt.cikis", "-text", "Çıkış", "-command", y.geri_cagri(pen, [this] { vazgec(); }));
    y.cagir("ttk::button", pen + ".alt.gir", "-text", tk::Ham{dil::yaz("Giriş", "Sign in")},
            "-command", y.geri_cagri(pen, [this] { gir(); }));
    y.cagir("pack", pen + ".alt.cikis", "-side", "left", "-padx", "0 6");
    y.cagir("pack", pen + ".alt.gir", "-side", "left");
    y.bagla(pen, "<Return>", [this](tk::Olay&) { gir(); });
    y.bagla(pen, "<Escape>", [this](tk::Olay&) { vazgec(); });
    tk::kapanis_protokolu(y, pen, [this] { vazgec(); });
    // Tk works out requested sizes when idle, so without this step reqwidth and reqheight would
    // not yet reflect the widgets.
    y.guncelle_bosta();
    try {
        const long long w = y.cagir("winfo", "reqwidth", pen).tam();
        const long long h = y.cagir("winfo", "reqheight", pen).tam();
        const long long sw = y.cagir("winfo", "screenwidth", pen).tam();
        const long long sh = y.cagir("winfo", "screenheight", pen).tam();
        // Centred across, but a third of the free height down: a 320x210 window on a 1920x1080
        // screen goes to "+800+290".
        y.cagir("wm", "geometry", pen, "+" + std::to_string((sw - w) / 2) + "+" + std::to_string((sh - h) / 3));
        y.cagir("focus", "-force", pen + ".ad");
    } catch (const std::exception&) {
    }
}

GirisPenceresi::~GirisPenceresi() {
    // The window may already be gone, and an exception leaving a destructor would end the program.
    try {
        if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    } catch (const std::exception&) {
    }
}

// Records the outcome in durum_ and leaves the window standing; the wait in giris_sor sees the
// change and ends. Once an outcome is set, further presses do nothing and cost no try.
void GirisPenceresi::gir() {
    if (durum_ != Durum::bekliyor) return;
    const std::string ad_metni = ad.al();
    // The password is passed on as typed. The cleaned name serves both as the key looked up and as
    // the name reported by kullanici().
    const std::string temiz(ascii_kirp(ad_metni));
    switch (denetim_.dene(temiz, sifre.al())) {
    case GirisSonucu::tamam:
        kullanici_ = temiz;
        durum_ = Durum::girdi;
        break;
    case GirisSonucu::yanlis:
        // The entry is tied to this variable, so the field empties too, while the name stays for
        // the next try.
        sifre.ata("");
        y_.cagir(pen_ + ".mesaj", "configure", "-text", "Kullanıcı adı veya şifre yanlış.");
        break;
    // Running out of tries ends in the same state as giving up, so giris_sor answers nothing for
    // both.
    case GirisSonucu::bitti:
        durum_ = Durum::vazgecti;
        break;
    }
}

void GirisPenceresi::vazgec() {
    if (durum_ == Durum::bekliyor) durum_ = Durum::vazgecti;
}

std::optional<std::string> giris_sor(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar,
                                     std::function<void(const std::string&)> hazir) {
    GirisPenceresi p(y, ust, ayarlar);
    // Runs before the wait, so a callback that already signs in or gives up makes the loop below
    // end without waiting.
    if (hazir) hazir(p.yol());
    // The second test covers a window destroyed without vazgec: durum_ then stays bekliyor, and
    // the state alone would never end the loop. The check after the loop treats that case as no
    // sign-in.
    auto bitti = [&] { return p.durum() != GirisPenceresi::Durum::bekliyor || !y.var_mi(p.yol()); };
    while (!bitti()) y.bekle(bitti, std::chrono::hours(1));
    if (p.durum() != GirisPenceresi::Durum::girdi) {
        log().warn("Giriş yapılmadı; program kapanıyor");
        return std::nullopt;
    }
    log().info("Giriş: {}", p.kullanici());
    return p.kullanici();
}

}  // namespace velmorak::app
