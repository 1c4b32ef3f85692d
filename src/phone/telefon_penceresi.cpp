/*
 * Builds and runs a Tk window that starts and stops the phone server and shows its address, QR
 * code, PIN and phone sessions. One routine, `_ciz`, draws the whole content from the server's
 * present state; the start/stop, new PIN and disconnect actions change the server and then draw
 * again, so no widget is updated piecemeal. After drawing, the QR code is shrunk if the window is
 * too tall, and then a window already on screen is moved up if it runs past the bottom. `goster`
 * ties the object's life to its toplevel: closing the window deletes the object later, at idle
 * time.
 */
#include "phone/telefon_penceresi.h"

#include <algorithm>
#include <span>

#include "tk/tk.h"

namespace velmorak::telefon {

namespace {

// A Tk font must be a list here, because the family name holds a space. Without a weight the list
// has just two elements.
tk::Nesne yazi(int boy, const char* agirlik = nullptr) {
    return agirlik ? tk::liste("Segoe UI", boy, agirlik) : tk::liste("Segoe UI", boy);
}

}  // namespace

// `y`, `sunucu` and `ayarlar` in the context are used without a null check, so they must be set
// and outlive the window; the function members may be empty. The running number keeps paths of
// several windows apart: under "." the first is ".telefon1", under ".ana" it would be
// ".ana.telefon1".
TelefonPenceresi::TelefonPenceresi(TelefonBaglami b, const std::string& ust) : b_(std::move(b)), y_(*b_.y) {
    static unsigned sayac = 0;
    p_ = (ust == "." ? std::string() : ust) + ".telefon" + std::to_string(++sayac);
    y_.cagir("toplevel", p_, "-background", ZEMIN);
    // Shown once built, fitted and placed: mapped any sooner, a window manager
    // keeps the first size it saw on the screen.
    y_.cagir("wm", "withdraw", p_);
    y_.cagir("wm", "title", p_, "Telefon bağlantısı");
    y_.cagir("wm", "resizable", p_, 0, 0);
    // A parent the window manager refuses costs only the tie to it; the window still opens.
    try {
        y_.cagir("wm", "transient", p_, ust);
    } catch (const std::exception&) {
    }
    f_ = p_ + ".f";
    y_.cagir("frame", f_, "-background", ZEMIN, "-padx", 26, "-pady", 20);
    y_.cagir("pack", f_, "-fill", "both", "-expand", 1);
    _ciz();
    try {
        // The requested sizes are right only once Tk has done its pending layout work.
        y_.guncelle_bosta();
        const long long sw = y_.cagir("winfo", "screenwidth", p_).tam();
        const long long sh = y_.cagir("winfo", "screenheight", p_).tam();
        const long long w = y_.cagir("winfo", "reqwidth", p_).tam();
        const long long h = y_.cagir("winfo", "reqheight", p_).tam();
        // Division rounded down, also below zero: -5 by 2 gives -3, where plain C++ division gives
        // -2. A window larger than the screen makes the difference negative, and the outer max
        // then puts it at 0.
        auto bol = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        const long long x = std::max(0LL, bol(sw - w, 2));
        // Never so low that the window and its title bar leave the screen.
        const long long yy = std::max(0LL, std::min(bol(sh - h, 3), sh - h - tk::BASLIK_PAYI));
        // Only a position is given, so the window goes on taking its size from its content at each
        // redraw.
        y_.cagir("wm", "geometry", p_, "+" + std::to_string(x) + "+" + std::to_string(yy));
    } catch (const std::exception&) {
    }
    y_.cagir("wm", "deiconify", p_);
}

TelefonPenceresi::~TelefonPenceresi() {
    acilista_var_.reset();
    try {
        // When the user closed the window, the toplevel is gone before this runs, so there is
        // nothing left to destroy.
        if (y_.var_mi(p_)) y_.cagir("destroy", p_);
    } catch (const std::exception&) {
    }
}

bool TelefonPenceresi::acik() const { return y_.var_mi(p_); }

// The counter is not reset by a redraw, so a new widget does not reuse the path of one drawn
// earlier.
std::string TelefonPenceresi::ad_(const std::string& s) { return f_ + "." + s + std::to_string(++sayac_); }

// `pady` is Tk's padding: one number for both sides, or "above below" as in "2 8". Text wraps at
// 440 pixels, which bounds the window's width.
std::string TelefonPenceresi::_etiket(const std::string& metin, const char* renk, const tk::Nesne& font,
                                      const std::string& pady) {
    const std::string w = ad_("e");
    y_.cagir("label", w, "-text", metin, "-background", ZEMIN, "-foreground", renk, "-font", font, "-justify", "left",
             "-wraplength", 440);
    y_.cagir("pack", w, "-anchor", "w", "-pady", pady);
    return w;
}

// Runs from the constructor, while the window is withdrawn, and again after each action. While the
// server is stopped it ends early, with a hint in place of the QR code, PIN and session rows.
void TelefonPenceresi::_ciz() {
    for (const auto& c : y_.cagir("winfo", "children", f_).metinler()) y_.cagir("destroy", c);
    // Emptied first, so that a stopped server or a failed QR drawing leaves them empty; the
    // shrinking step at the end relies on that.
    qr_metni_.clear();
    _qr_etiketi.clear();
    std::string durum = b_.bulut_durumu ? b_.bulut_durumu() : std::string();
    if (durum.empty()) durum = "Henüz gönderim yok.";
    const bool calisiyor = b_.sunucu->calisiyor();

    _etiket("Telefon bağlantısı", YAZI, yazi(15, "bold"));
    // Where the uploader sends jobs, once the outside service is configured.
    if (const std::string h = b_.bulut_sunucusu ? b_.bulut_sunucusu() : std::string(); !h.empty())
        _etiket("Her yerden: işler kaydedilince ve yuva bitince kendiliğinden " + h +
                    "'a gider. Telefonda o adresi açıp VELMORAK Telefon kullanıcı adı ve şifrenizle girin.",
                YAZI, yazi(9));
    // The colour follows the text itself: a status containing "gönderildi" is green, while the
    // default "Henüz gönderim yok." is muted.
    _etiket("Son durum: " + durum, durum.find("gönderildi") != std::string::npos ? YESIL : SOLUK, yazi(9), "2 8");
    y_.cagir("ttk::separator", ad_("ay"), "-orient", "horizontal");
    // Rebuilds the separator's path from the counter, so no other `ad_` call may come between
    // these two lines.
    y_.cagir("pack", f_ + ".ay" + std::to_string(sayac_), "-fill", "x", "-pady", 8);
    _etiket("Aynı Wi-Fi'den doğrudan bağlantı (isteğe bağlı):", YAZI, yazi(10, "bold"), "0 4");

    const std::string satir = ad_("durum");
    y_.cagir("frame", satir, "-background", ZEMIN);
    y_.cagir("pack", satir, "-fill", "x");
    y_.cagir("label", satir + ".l", "-text", calisiyor ? "● Açık" : "● Kapalı", "-background", ZEMIN, "-foreground",
             calisiyor ? YESIL : SOLUK, "-font", yazi(11, "bold"));
    y_.cagir("pack", satir + ".l", "-side", "left");
    y_.cagir("ttk::button", satir + ".d", "-text", calisiyor ? "Durdur" : "Başlat", "-command",
             y_.geri_cagri(satir + ".d", [this] { _degistir(); }));
    y_.cagir("pack", satir + ".d", "-side", "right");

    if (const std::string h = b_.sunucu->son_hata(); !h.empty()) _etiket(h, KIRMIZI, yazi(9), "6 0");
    if (b_.sunucu->kilitli())
        _etiket("Telefondan giriş 10 dakika kilitli: çok fazla yanlış PIN denendi.", KIRMIZI, yazi(9), "6 0");

    bool acilista = false;
    // A missing setting, or one that is not a boolean, counts as off.
    if (auto it = b_.ayarlar->find("acilista"); it != b_.ayarlar->end() && it->is_boolean()) acilista = it->get<bool>();
    // Kept in a member because the checkbutton knows the variable by name only and `_acilista`
    // reads it later. The earlier variable is replaced here, after its checkbutton was destroyed
    // above.
    acilista_var_ = std::make_unique<tk::Degisken<bool>>(y_.degisken<bool>(acilista));
    const std::string kutu = ad_("acilista");
    y_.cagir("checkbutton", kutu, "-text", "Program açılınca kendiliğinden başlat", "-variable", acilista_var_->ad(),
             "-background", ZEMIN, "-activebackground", ZEMIN, "-highlightthickness", 0, "-command",
             y_.geri_cagri(kutu, [this] { _acilista(); }));
    y_.cagir("pack", kutu, "-anchor", "w", "-pady", "6 0");

    if (!calisiyor) {
        _etiket("Başlatınca telefonla okutacağınız QR kod burada görünür.", SOLUK, yazi(9), "10 0");
        const std::string k = ad_("kapat");
        // Destroys the toplevel only; the object itself goes through the <Destroy> binding made in
        // `goster`.
        y_.cagir("ttk::button", k, "-text", "Kapat", "-command", y_.geri_cagri(k, [this] { y_.cagir("destroy", p_); }));
        y_.cagir("pack", k, "-anchor", "e", "-pady", "16 0");
        _ekranda_tut();
        return;
    }
    const std::string adres = b_.sunucu->adres();
    const std::string ayrac = ad_("ay");
    y_.cagir("ttk::separator", ayrac, "-orient", "horizontal");
    y_.cagir("pack", ayrac, "-fill", "x", "-pady", 12);
    _etiket("1) Telefon bu bilgisayarla aynı Wi-Fi'de olsun. 2) Telefon kamerasıyla QR kodu okutun. 3) Açılan sayfada "
            "giriş yapın, tarayıcı menüsünden “Ana ekrana ekle” deyin.",
            YAZI, yazi(9));
    try {
        const std::string png = qr_png(adres, 7);
        tk::Resim r = y_.png_resmi(std::span(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
        const std::string l = ad_("qr");
        y_.cagir("label", l, "-image", r.ad(), "-background", ZEMIN);
        y_.cagir("pack", l, "-pady", "10 4");
        // The members are set last, once the label exists. An exception before this leaves
        // `_qr_etiketi` empty, and the address and PIN below are still drawn.
        qr_resim_ = std::move(r);
        qr_metni_ = adres;
        _qr_etiketi = l;
    } catch (const std::exception& h) {
        _etiket(std::string("QR kod çizilemedi: ") + h.what(), KIRMIZI, yazi(9));
    }
    const std::string al = ad_("adres");
    y_.cagir("label", al, "-text", adres, "-background", ZEMIN, "-foreground", MAVI, "-font",
             tk::liste("Consolas", 13));
    y_.cagir("pack", al);

    const std::string ps = ad_("pin");
    y_.cagir("frame", ps, "-background", ZEMIN);
    y_.cagir("pack", ps, "-pady", "10 0");
    y_.cagir("label", ps + ".b", "-text", "PIN:", "-background", ZEMIN, "-foreground", SOLUK, "-font", yazi(11));
    y_.cagir("pack", ps + ".b", "-side", "left");
    y_.cagir("label", ps + ".pin", "-text", b_.sunucu->pin(), "-background", ZEMIN, "-foreground", YAZI, "-font",
             tk::liste("Consolas", 20, "bold"));
    y_.cagir("pack", ps + ".pin", "-side", "left", "-padx", 8);
    y_.cagir("ttk::button", ps + ".yenile", "-text", "PIN'i değiştir", "-command",
             y_.geri_cagri(ps + ".yenile", [this] { _pin_yenile(); }));
    y_.cagir("pack", ps + ".yenile", "-side", "left");

    const std::size_t n = b_.sunucu->oturumlar().liste().size();
    const std::string ts = ad_("telefonlar");
    y_.cagir("frame", ts, "-background", ZEMIN);
    y_.cagir("pack", ts, "-fill", "x", "-pady", "12 0");
    y_.cagir("label", ts + ".l", "-text", "Bağlı telefon: " + std::to_string(n), "-background", ZEMIN, "-foreground",
             SOLUK, "-font", yazi(9));
    y_.cagir("pack", ts + ".l", "-side", "left");
    if (n > 0) {
        y_.cagir("ttk::button", ts + ".kes", "-text", "Hepsinin bağlantısını kes", "-command",
                 y_.geri_cagri(ts + ".kes", [this] { _oturumlari_kapat(); }));
        y_.cagir("pack", ts + ".kes", "-side", "left", "-padx", 8);
    }
    _etiket("Güvenlik duvarı sorarsa yerel ağ için izin verin. Telefon yalnız bakar ve indirir; programda bir şey "
            "değiştiremez.",
            SOLUK, yazi(8), "10 0");
    const std::string k = ad_("kapat");
    y_.cagir("ttk::button", k, "-text", "Kapat", "-command", y_.geri_cagri(k, [this] { y_.cagir("destroy", p_); }));
    y_.cagir("pack", k, "-anchor", "e", "-pady", "12 0");
    // Shrinking comes first, since the height it leaves decides whether the window must move.
    if (!_qr_etiketi.empty()) _qr_sigdir(_qr_etiketi, adres);
    _ekranda_tut();
}

void TelefonPenceresi::_ekranda_tut() {
    try {
        y_.guncelle_bosta();
        // During the constructor's drawing the window is not mapped yet; the constructor places it
        // itself.
        if (!y_.cagir("winfo", "ismapped", p_).mantik()) return;
        const platform::Dikdortgen alan = tk::calisma_alani(y_, p_);
        if (alan.yukseklik <= 0) return;
        const long long h = y_.cagir("winfo", "reqheight", p_).tam();
        const long long ic = y_.cagir("winfo", "rooty", p_).tam();
        const long long alt = alan.y + alan.yukseklik;
        if (ic + h <= alt) return;
        // The frame's place as the window manager keeps it: "WxH+X+Y".
        const std::string g = y_.cagir("wm", "geometry", p_).metin();
        // For "400x600+100+50", `a` is 7 and `b` is 11, giving x = 100 and a frame top of 50.
        const std::size_t a = g.find_first_of("+-"), b = g.find_first_of("+-", a == std::string::npos ? a : a + 1);
        if (a == std::string::npos || b == std::string::npos) return;
        const long long x = std::stoll(g.substr(a, b - a)), cerceve = std::stoll(g.substr(b));
        // `rooty` is the top of the content and the geometry's Y that of the frame, so their
        // difference is the title bar: 81 - 50 = 31, raised to `BASLIK_PAYI` if that is more.
        const long long baslik = std::max<long long>(ic - cerceve, tk::BASLIK_PAYI);
        // With the work area's bottom at 1040, a height of 700 and 40 for the title bar, the new
        // top is 300. A window too tall for the area starts at its top, keeping the title bar in
        // reach.
        const long long yeni = std::max<long long>(alan.y, alt - h - baslik);
        y_.cagir("wm", "geometry", p_, "+" + std::to_string(x) + "+" + std::to_string(yeni));
    } catch (const std::exception&) {
        // The window stays where it is.
    }
}

void TelefonPenceresi::_qr_sigdir(const std::string& qr, const std::string& adres) {
    // The code's modules at 7 pixels each, with its border of 2 modules.
    constexpr int KARE = 7, EN_AZ = 3;
    try {
        y_.guncelle_bosta();
        const platform::Dikdortgen alan = tk::calisma_alani(y_, p_);
        const long long sinir = alan.yukseklik - tk::BASLIK_PAYI;
        const long long fazla = y_.cagir("winfo", "reqheight", p_).tam() - sinir;
        if (alan.yukseklik <= 0 || fazla <= 0) return;
        // Modules along one side, border included. This holds only while the image is the one
        // drawn at `KARE` pixels a module, so the size passed to `qr_png` in `_ciz` must stay
        // equal to it.
        const long long modul = y_.cagir("image", "height", qr_resim_.ad()).tam() / KARE;
        if (modul <= 0) return;
        // The excess is spread over the modules, rounded up: 37 modules and 50 pixels too many
        // take 2 off each, so 5 pixels remain and 74 are saved. Below 3 it does not go, even if
        // the window stays too tall.
        const long long kare = std::max<long long>(EN_AZ, KARE - (fazla + modul - 1) / modul);
        const std::string png = qr_png(adres, static_cast<int>(kare));
        tk::Resim r = y_.png_resmi(std::span(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
        // The label gets the new image before the member lets go of the old one.
        y_.cagir(qr, "configure", "-image", r.ad());
        qr_resim_ = std::move(r);
    } catch (const std::exception&) {
        // The code stays as it was drawn.
    }
}

// The outcome of a start is not looked at here; the redraw shows it through `calisiyor` and
// `son_hata`.
void TelefonPenceresi::_degistir() {
    if (b_.sunucu->calisiyor())
        b_.sunucu->durdur();
    else
        b_.sunucu->baslat();
    if (b_.kaydet) b_.kaydet();
    _ciz();
}

void TelefonPenceresi::_acilista() {
    (*b_.ayarlar)["acilista"] = acilista_var_->al();
    if (b_.kaydet) b_.kaydet();
}

void TelefonPenceresi::_pin_yenile() {
    // Without a question function the PIN is changed at once, unasked.
    if (b_.evet_hayir && !b_.evet_hayir(p_, "PIN",
                                        "Yeni PIN oluşturulsun mu? Bağlı telefonların bağlantısı kesilir, yeni PIN ile "
                                        "tekrar girmeleri gerekir."))
        return;
    b_.sunucu->pin_yenile();
    if (b_.kaydet) b_.kaydet();
    _ciz();
}

void TelefonPenceresi::_oturumlari_kapat() {
    if (b_.evet_hayir && !b_.evet_hayir(p_, "Telefon", "Bütün telefonların bağlantısı kesilsin mi?")) return;
    b_.sunucu->oturumlar().hepsini_kapat();
    _ciz();
}

void goster(TelefonBaglami b, const std::string& ust) {
    // Taken before `b` is moved from; the binding below needs the interpreter after that.
    tk::Yorumlayici& y = *b.y;
    auto* p = new TelefonPenceresi(std::move(b), ust);
    const std::string ad = p->p();
    // The object goes once its toplevel is gone (the binding also sees the
    // children's <Destroy>: only the toplevel's own counts).
    y.bagla(ad, "<Destroy>", [&y, p, ad](tk::Olay& o) {
        if (o.widget != ad) return;
        // Deleting waits for idle time because Tk is still in the middle of destroying the window
        // when this event arrives.
        y.bosta([p] { delete p; }).birak();
    });
}

}  // namespace velmorak::telefon
