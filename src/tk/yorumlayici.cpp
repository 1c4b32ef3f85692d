#include "tk/yorumlayici.h"

#include "core/dil.h"
#include "core/errors.h"
#include "tk/eksik_kaydi.h"
#include "tk/ic.h"
#include "tk/modal.h"
#include "tk/tk.h"

#include <tk.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace velmorak::tk {

namespace detail {

namespace {

std::atomic<Tcl_ThreadId> g_ana_is{nullptr};

// The bind tags the layer puts on widgets: one whose <Destroy> drops what
// hangs on the widget, one that routes the wheel before the class bindings.
constexpr const char* SAHIP_ETIKETI = "VelmorakSahip";
constexpr const char* TEKERLEK_ETIKETI = "VelmorakTekerlek";
constexpr const char* BAGLI_KOMUTU = "::velmorak::bagli";

// The %-fields a binding hands to C++, in the order olay_oku reads them.
constexpr const char* OLAY_ALANLARI[] = {"%W", "%x", "%y", "%X", "%Y", "%K", "%k", "%A",
                                         "%D", "%b", "%s", "%w", "%h", "%d", "%T"};

int tam_ya_da_sifir(Tcl_Obj* o) {
    int v = 0;
    if (Tcl_GetIntFromObj(nullptr, o, &v) != TCL_OK) return 0;
    return v;
}

Olay olay_oku(const Argumanlar& a) {
    Olay o;
    if (a.size() < std::size(OLAY_ALANLARI)) return o;
    auto tam = [&](std::size_t i) { return tam_ya_da_sifir(a.nesne(i).ham()); };
    auto metin = [&](std::size_t i) {
        std::string s = a[i];
        return s == "??" ? std::string() : s;
    };
    o.widget = a[0];
    o.x = tam(1);
    o.y = tam(2);
    o.kok_x = tam(3);
    o.kok_y = tam(4);
    o.tus = metin(5);
    o.tus_kodu = tam(6);
    o.karakter = metin(7);
    o.delta = tam(8);
    o.dugme = tam(9);
    o.durum = tam(10);
    o.genislik = tam(11);
    o.yukseklik = tam(12);
    o.ayrinti = metin(13);
    o.tur = tam(14);
    return o;
}

int komut_proc(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // A local owner: the callback may delete its own command (a button that
    // closes its window), which must not free the callable under our feet.
    std::shared_ptr<KomutDurumu> d = *static_cast<std::shared_ptr<KomutDurumu>*>(cd);
    int kod = TCL_OK;
    Nesne sonuc;
    try {
        Argumanlar a(std::span<Tcl_Obj* const>(objv + 1, static_cast<std::size_t>(objc - 1)));
        if (d->olay) {
            Olay o = olay_oku(a);
            d->olay(o);
            if (o.kes) kod = TCL_BREAK;
        } else if (d->fn) {
            sonuc = d->fn(a);
        }
    } catch (...) {
        sonuc = Nesne();
        hata_bildir(std::current_exception(), d->baglam.empty() ? "komut " + d->ad : d->baglam);
    }
    if (sonuc)
        Tcl_SetObjResult(interp, sonuc.ham());
    else
        Tcl_ResetResult(interp);
    return kod;
}

// "::velmorak::bagli <command> <args...>": runs the command with its
// arguments when it still exists and passes its result and return code on
// (a "break" of the command stays a break); a command that is gone is
// skipped. Widget bindings go through it: the bindings added to one event
// of a widget run as one script, and when the first of them destroys the
// widget (a button that closes its window) the commands of the others have
// gone with it.
int bagli_proc(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 2 || !Tcl_GetCommandFromObj(interp, objv[1])) {
        Tcl_ResetResult(interp);
        return TCL_OK;
    }
    return Tcl_EvalObjv(interp, objc - 1, objv + 1, 0);
}

void komut_silindi(ClientData cd) {
    auto* p = static_cast<std::shared_ptr<KomutDurumu>*>(cd);
    (*p)->canli = false;
    (*p)->token = nullptr;
    delete p;
}

void zaman_proc(ClientData cd) {
    auto* p = static_cast<ZamanDurumu*>(cd);
    std::shared_ptr<ZamanDurumu> d;
    if (p->c) {
        auto it = p->c->zamanlayicilar.find(p);
        if (it != p->c->zamanlayicilar.end()) {
            d = std::move(it->second);
            p->c->zamanlayicilar.erase(it);
        }
    }
    if (!d) return;
    d->bekliyor = false;
    d->token = nullptr;
    std::function<void()> fn = std::move(d->fn);
    if (fn) koruyarak(d->bosta ? "after idle" : "after", fn);
}

char* iz_proc(ClientData cd, Tcl_Interp* interp, const char*, const char*, int bayraklar) {
    auto* d = static_cast<DegiskenDurumu*>(cd);
    if (!(bayraklar & TCL_TRACE_WRITES) || !d->izleyici) return nullptr;
    std::function<void(const Nesne&)> f = d->izleyici;
    std::string ad = d->ad;
    try {
        Nesne n(Tcl_GetVar2Ex(interp, ad.c_str(), nullptr, TCL_GLOBAL_ONLY));
        f(n);
    } catch (...) {
        hata_bildir(std::current_exception(), "değişken " + ad);
    }
    return nullptr;
}

std::string_view gorunum(const Nesne& n) {
    int len = 0;
    const char* p = Tcl_GetStringFromObj(n.ham(), &len);
    return std::string_view(p, static_cast<std::size_t>(len));
}

bool cevrilen_secenek(std::string_view s) {
    return s == "-text" || s == "-label" || s == "-title" || s == "-message" || s == "-detail";
}

// Where a text was shown, for the check at the door: the Tk call (the
// command, its subcommand and the option or word) and the title of the
// window it shows in.
std::string kapi_yeri(Cekirdek& c, const Kelimeler& k, std::size_t i) {
    const auto& v = k.nesneler;
    std::string r(gorunum(v[0]));
    if (v.size() > 1 && i != 1) r += " " + std::string(gorunum(v[1]));
    if (i >= 2) {
        const std::string_view onceki = gorunum(v[i - 1]);
        if (onceki.size() > 1 && onceki[0] == '-') r += " " + std::string(onceki);
        else r += " [" + std::to_string(i) + "]";
    }
    std::string pencere = r.size() && r[0] == '.' ? std::string(gorunum(v[0])) : std::string();
    if (pencere.empty()) {
        for (std::size_t j = 1; j + 1 < v.size(); ++j)
            if (gorunum(v[j]) == "-parent") pencere = std::string(gorunum(v[j + 1]));
        if (gorunum(v[0]) == "wm" && v.size() > 2) pencere = std::string(gorunum(v[2]));
    }
    if (pencere.empty()) return r;
    try {
        if (!c.ham_cagir("winfo", "exists", pencere).mantik()) return r;
        const std::string ust = c.ham_cagir("winfo", "toplevel", pencere).metin();
        r += "  (window " + ust;
        const std::string baslik = c.ham_cagir("wm", "title", ust).metin();
        if (!baslik.empty()) r += " \"" + baslik + "\"";
        r += ")";
    } catch (const TkHatasi&) {
    }
    return r;
}

// The choke point for visible texts and Windows font names; see the header
// of tk/yorumlayici.h for what it touches.
void metinleri_cevir(Cekirdek& c, Kelimeler& k) {
    auto& v = k.nesneler;
    const std::size_t n = v.size();
    if (n < 2) return;
    const bool kapi = kapi_denetimi_acik();
    // The check at the door judges each text as the screen shows it.
    auto yargila = [&](std::size_t i, std::string_view metin, bool ham) {
        if (!kapi) return;
        kapida_yargila(metin, gorunum(v[i]), ham, [&] { return kapi_yeri(c, k, i); });
    };
    auto cevir = [&](std::size_t i) {
        const std::string metin(gorunum(v[i]));
        v[i] = Nesne::metinden(goster(metin));
        yargila(i, metin, false);
    };
    auto ham = [&](std::size_t i) {
        ham_goster(gorunum(v[i]));
        yargila(i, gorunum(v[i]), true);
    };
    // Rows and values are the program's finished texts: judged as they are.
    auto icerik = [&](std::size_t i) {
        if (!kapi || v[i].ham()->typePtr != nullptr) return;
        yargila(i, gorunum(v[i]), true);
    };
    const std::string komut(gorunum(v[0]));
    const std::string alt(gorunum(v[1]));
    if (komut == "wm") {
        if (n == 4 && alt == "title") {
            if (k.ham[3]) ham(3);
            else cevir(3);
        }
        return;
    }
    // Tk's own dialogs take their buttons and captions from msgcat; the
    // language may have been fixed after this interpreter was made.
    if (komut == "tk_messageBox" || komut == "tk_getOpenFile" || komut == "tk_getSaveFile" ||
        komut == "tk_chooseDirectory")
        katalog_kur(c);
    const bool widget_komutu = !komut.empty() && komut[0] == '.';
    auto sinif = [&]() -> std::string {
        try {
            return c.ham_cagir("winfo", "class", komut).metin();
        } catch (const TkHatasi&) {
            return {};  // the call itself will report the bad path
        }
    };
    // Inserted rows of a listbox, an entry or a text are content, not
    // labels; only tree items and menu entries carry options there. The
    // rows of a list and the lines of a text area (a log pane) are what a
    // person reads, and the check at the door judges them; an entry's text
    // is a value the person edits.
    if (widget_komutu && alt == "insert") {
        std::string s = sinif();
        if (s != "Treeview" && s != "Menu") {
            if (kapi && s == "Listbox")
                for (std::size_t i = 3; i < n; ++i) icerik(i);
            if (kapi && s == "Text")
                for (std::size_t i = 3; i < n; i += 2) icerik(i);
            return;
        }
    }
    // A table cell set on its own.
    if (kapi && widget_komutu && alt == "set" && n == 5 && sinif() == "Treeview") icerik(4);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Option names are plain words; a number, a list or image bytes in
        // that place is a value and is not turned into text for the check.
        if (v[i].ham()->typePtr != nullptr) continue;
        const std::string_view s = gorunum(v[i]);
        if (s.size() < 2 || s[0] != '-') continue;
        if (k.ham[i + 1]) {
            if (cevrilen_secenek(s)) ham(i + 1);
            ++i;
            continue;
        }
        Nesne& deger = v[i + 1];
        if (cevrilen_secenek(s)) {
            cevir(i + 1);
        } else if (s == "-values") {
            // the cells of a table row and the values a choice box shows
            // (a translating box's are already its shown forms)
            if (kapi)
                for (const std::string& d : deger.metinler())
                    kapida_yargila(d, d, true, [&] { return kapi_yeri(c, k, i + 1); });
        } else if (s == "-filetypes") {
            std::vector<Nesne> turler = deger.liste();
            for (auto& tur : turler) {
                std::vector<Nesne> parca = tur.liste();
                if (parca.empty()) continue;
                const std::string etiket = parca[0].metin();
                parca[0] = Nesne::metinden(goster(etiket));
                if (kapi)
                    kapida_yargila(etiket, parca[0].metin(), false, [&] { return kapi_yeri(c, k, i + 1); });
                tur = Nesne::listeden(std::span<const Nesne>(parca));
            }
            deger = Nesne::listeden(std::span<const Nesne>(turler));
        } else if (s == "-font") {
            std::vector<Nesne> parca = deger.liste();
            if (!parca.empty()) {
                std::string aile = parca[0].metin();
                std::string yeni = yazi_tipi_esle(aile);
                if (yeni != aile) {
                    parca[0] = Nesne::metinden(yeni);
                    deger = Nesne::listeden(std::span<const Nesne>(parca));
                }
            }
        } else if (s == "-family") {
            deger = Nesne::metinden(yazi_tipi_esle(gorunum(deger)));
        } else {
            continue;
        }
        ++i;
    }
}

}  // namespace

Tcl_ThreadId ana_is_parcacigi() {
    return g_ana_is.load();
}

std::string Cekirdek::yeni_ad(const char* on_ek) {
    return std::string(on_ek) + std::to_string(++sayac);
}

void Cekirdek::ana_is_kontrol() const {
    if (Tcl_GetCurrentThread() != is_parcacigi)
        throw TkHatasi("Tk yalnız ana iş parçacığından kullanılabilir (diğerleri post_to_main ile)");
}

void Cekirdek::canli_kontrol() const {
    if (!canli || !interp) throw TkHatasi("Tk yorumlayıcısı kapandı");
}

Nesne Cekirdek::calistir(std::span<const Nesne> kelimeler) {
    ana_is_kontrol();
    canli_kontrol();
    if (kelimeler.empty()) throw TkHatasi("boş Tk komutu");
    Nesne bos(Tcl_NewObj());
    std::vector<Tcl_Obj*> v;
    v.reserve(kelimeler.size());
    for (const Nesne& n : kelimeler) v.push_back(n ? n.ham() : bos.ham());
    int kod = Tcl_EvalObjv(interp, static_cast<int>(v.size()), v.data(), TCL_EVAL_GLOBAL);
    Nesne sonuc(Tcl_GetObjResult(interp));
    Tcl_ResetResult(interp);
    if (kod == TCL_ERROR) throw TkHatasi(sonuc.metin());
    return sonuc;
}

std::shared_ptr<KomutDurumu> Cekirdek::komut_kur(std::string ad, KomutFn fn, OlayFn olay, std::string baglam) {
    ana_is_kontrol();
    canli_kontrol();
    auto d = std::make_shared<KomutDurumu>();
    d->interp = interp;
    d->ad = std::move(ad);
    d->fn = std::move(fn);
    d->olay = std::move(olay);
    d->baglam = std::move(baglam);
    auto* cd = new std::shared_ptr<KomutDurumu>(d);
    d->token = Tcl_CreateObjCommand(interp, d->ad.c_str(), komut_proc, cd, komut_silindi);
    d->canli = true;
    return d;
}

void Cekirdek::komut_sil(KomutDurumu& k) noexcept {
    if (k.canli && k.token) Tcl_DeleteCommandFromToken(k.interp, k.token);
}

void Cekirdek::bindtag_ekle(const std::string& widget, const char* etiket, bool basa) {
    std::vector<std::string> etiketler = ham_cagir("bindtags", widget).metinler();
    for (const auto& e : etiketler)
        if (e == etiket) return;
    etiketler.insert(basa ? etiketler.begin() : etiketler.end(), etiket);
    ham_cagir("bindtags", widget, etiketler);
}

void Cekirdek::sahibe_bagla(const std::string& widget, std::shared_ptr<KomutDurumu> k) {
    if (widget.empty()) {
        kalici.push_back(Komut(std::move(k)));
        return;
    }
    // The usual call creates the widget with its -command in one go, so
    // the owner may not exist yet: it is tagged once the call made it.
    if (ham_cagir("winfo", "exists", widget).mantik())
        bindtag_ekle(widget, SAHIP_ETIKETI, false);
    else
        dogacak_sahipler.insert(widget);
    widget_komutlari[widget].push_back(std::move(k));
}

void Cekirdek::dogan_sahipleri_etiketle(const Kelimeler& k) {
    if (dogacak_sahipler.empty() || k.nesneler.size() < 2) return;
    auto it = dogacak_sahipler.find(std::string(gorunum(k.nesneler[1])));
    if (it == dogacak_sahipler.end()) return;
    std::string w = *it;
    if (!ham_cagir("winfo", "exists", w).mantik()) return;
    dogacak_sahipler.erase(it);
    bindtag_ekle(w, SAHIP_ETIKETI, false);
}

void Cekirdek::sahip_izle(const std::string& widget) {
    bindtag_ekle(widget, SAHIP_ETIKETI, false);
}

void Cekirdek::sahip_gitti(const std::string& widget) {
    kutu_gitti(*this, widget);
    tekerlekler.erase(widget);
    dogacak_sahipler.erase(widget);
    auto it = widget_komutlari.find(widget);
    if (it != widget_komutlari.end()) {
        auto komutlar = std::move(it->second);
        widget_komutlari.erase(it);
        for (auto& k : komutlar) komut_sil(*k);
    }
    for (auto b = baglar.lower_bound({widget, std::string()}); b != baglar.end() && b->first.first == widget;)
        b = baglar.erase(b);
}

}  // namespace detail

using detail::Cekirdek;
using detail::KomutDurumu;

// ---- handles ----

Komut::Komut(Komut&& b) noexcept : d_(std::move(b.d_)) {}

Komut& Komut::operator=(Komut&& b) noexcept {
    if (this != &b) {
        sil();
        d_ = std::move(b.d_);
    }
    return *this;
}

Komut::~Komut() {
    sil();
}

const std::string& Komut::ad() const {
    static const std::string bos;
    return d_ ? d_->ad : bos;
}

bool Komut::canli() const {
    return d_ && d_->canli;
}

void Komut::sil() {
    if (d_ && d_->canli && d_->token) Tcl_DeleteCommandFromToken(d_->interp, d_->token);
    d_.reset();
}

Zamanlayici::Zamanlayici(Zamanlayici&& b) noexcept : d_(std::move(b.d_)) {}

Zamanlayici& Zamanlayici::operator=(Zamanlayici&& b) noexcept {
    if (this != &b) {
        iptal();
        d_ = std::move(b.d_);
    }
    return *this;
}

Zamanlayici::~Zamanlayici() {
    iptal();
}

void Zamanlayici::iptal() {
    if (d_ && d_->bekliyor) {
        if (d_->bosta)
            Tcl_CancelIdleCall(detail::zaman_proc, d_.get());
        else
            Tcl_DeleteTimerHandler(d_->token);
        d_->bekliyor = false;
        d_->token = nullptr;
        d_->fn = nullptr;
        if (d_->c) d_->c->zamanlayicilar.erase(d_.get());
    }
    d_.reset();
}

bool Zamanlayici::bekliyor() const {
    return d_ && d_->bekliyor;
}

void Zamanlayici::birak() {
    d_.reset();
}

Resim::Resim(Resim&& b) noexcept : c_(std::move(b.c_)), ad_(std::move(b.ad_)) {}

Resim& Resim::operator=(Resim&& b) noexcept {
    if (this != &b) {
        sil();
        c_ = std::move(b.c_);
        ad_ = std::move(b.ad_);
    }
    return *this;
}

Resim::~Resim() {
    sil();
}

void Resim::sil() noexcept {
    if (c_ && c_->canli && !ad_.empty()) {
        try {
            c_->ham_cagir("image", "delete", ad_);
        } catch (...) {
            // Already deleted by a script; nothing left to free.
        }
    }
    c_.reset();
    ad_.clear();
}

DegiskenTemeli::DegiskenTemeli(std::shared_ptr<Cekirdek> c, const Nesne& ilk) {
    c->ana_is_kontrol();
    c->canli_kontrol();
    d_ = std::make_unique<detail::DegiskenDurumu>();
    d_->ad = c->yeni_ad("::velmorak::d");
    d_->c = std::move(c);
    yaz(ilk);
}

DegiskenTemeli::DegiskenTemeli(DegiskenTemeli&& b) noexcept : d_(std::move(b.d_)) {}

DegiskenTemeli& DegiskenTemeli::operator=(DegiskenTemeli&& b) noexcept {
    if (this != &b) {
        DegiskenTemeli eski(std::move(*this));
        d_ = std::move(b.d_);
    }
    return *this;
}

DegiskenTemeli::~DegiskenTemeli() {
    if (!d_ || !d_->c->canli) return;
    Tcl_Interp* in = d_->c->interp;
    if (d_->izleniyor)
        Tcl_UntraceVar2(in, d_->ad.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_WRITES, detail::iz_proc, d_.get());
    Tcl_UnsetVar2(in, d_->ad.c_str(), nullptr, TCL_GLOBAL_ONLY);
}

const std::string& DegiskenTemeli::ad() const {
    return d_->ad;
}

Nesne DegiskenTemeli::oku() const {
    d_->c->ana_is_kontrol();
    d_->c->canli_kontrol();
    Tcl_Interp* in = d_->c->interp;
    Tcl_Obj* o = Tcl_GetVar2Ex(in, d_->ad.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (!o) {
        std::string m = Tcl_GetStringResult(in);
        Tcl_ResetResult(in);
        throw TkHatasi(m);
    }
    return Nesne(o);
}

void DegiskenTemeli::yaz(const Nesne& deger) {
    d_->c->ana_is_kontrol();
    d_->c->canli_kontrol();
    Tcl_Interp* in = d_->c->interp;
    Nesne bos(Tcl_NewObj());
    if (!Tcl_SetVar2Ex(in, d_->ad.c_str(), nullptr, deger ? deger.ham() : bos.ham(),
                       TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
        std::string m = Tcl_GetStringResult(in);
        Tcl_ResetResult(in);
        throw TkHatasi(m);
    }
}

void DegiskenTemeli::izle_ham(std::function<void(const Nesne&)> fn) {
    d_->c->ana_is_kontrol();
    d_->c->canli_kontrol();
    d_->izleyici = std::move(fn);
    if (!d_->izleniyor) {
        Tcl_TraceVar2(d_->c->interp, d_->ad.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_WRITES, detail::iz_proc,
                      d_.get());
        d_->izleniyor = true;
    }
}

void DegiskenTemeli::aralik_disi(const Nesne& n) {
    throw TkHatasi("değer aralık dışında: \"" + n.metin() + "\"");
}

// ---- the interpreter ----

Yorumlayici::Yorumlayici(const char* argv0) : c_(std::make_shared<Cekirdek>()) {
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [argv0] {
        Tcl_FindExecutable(argv0);
        // Under LANG=C Tcl would take the system encoding for iso8859-1 and
        // garble every Turkish file name it passes to the system.
        Tcl_SetSystemEncoding(nullptr, "utf-8");
    });
    Tcl_Interp* in = Tcl_CreateInterp();
    // Tk names the application (and its X window class) after argv0.
    if (argv0) Tcl_SetVar2(in, "argv0", nullptr, argv0, TCL_GLOBAL_ONLY);
    if (Tcl_Init(in) != TCL_OK || Tk_Init(in) != TCL_OK) {
        std::string m = Tcl_GetStringResult(in);
        Tcl_DeleteInterp(in);
        throw TkHatasi("Tk başlatılamadı: " + m);
    }
    c_->interp = in;
    c_->canli = true;
    c_->is_parcacigi = Tcl_GetCurrentThread();
    detail::g_ana_is.store(c_->is_parcacigi);
    static std::atomic<unsigned long long> kimlik_sayaci{0};
    c_->kimlik = ++kimlik_sayaci;

    Cekirdek* c = c_.get();
    c->ham_cagir("namespace", "eval", "::velmorak", "");
    auto gitti = c->komut_kur(
        "::velmorak::sahip_gitti", [c](const Argumanlar& a) { c->sahip_gitti(a[0]); return Nesne(); }, {},
        "pencere kapanışı");
    c->kalici.push_back(Komut(gitti));
    c->ham_cagir("bind", detail::SAHIP_ETIKETI, "<Destroy>", liste(gitti->ad, "%W"));
    Tcl_CreateObjCommand(c->interp, detail::BAGLI_KOMUTU, detail::bagli_proc, nullptr, nullptr);

    // Errors of Tcl scripts run from the event loop reach the same handler
    // as those of C++ callbacks, and never Tk's modal bgerror dialog.
    auto bg = c->komut_kur(
        "::velmorak::arka_plan_hatasi",
        [](const Argumanlar& a) {
            // The message is what the user is shown; Tcl's own trace says
            // where, so it goes with the context.
            std::string metin = a.size() > 0 ? a[0] : std::string();
            std::string baglam = "tcl";
            if (a.size() > 1) {
                Tcl_Obj* anahtar = Tcl_NewStringObj("-errorinfo", -1);
                Nesne anahtar_n(anahtar);
                Tcl_Obj* deger = nullptr;
                if (Tcl_DictObjGet(nullptr, a.nesne(1).ham(), anahtar, &deger) == TCL_OK && deger)
                    baglam += ": " + Nesne(deger).metin();
            }
            hata_bildir(std::make_exception_ptr(TkHatasi(metin)), baglam);
            return Nesne();
        },
        {}, "tcl");
    c->kalici.push_back(Komut(bg));
    c->ham_cagir("interp", "bgerror", "", bg->ad);
    detail::katalog_kur(*c);
    program_gorunumu(*this);
    for (auto& k : detail::modal_kur(*this)) c->kalici.push_back(std::move(k));
    try {
        detail::odak_kaydirma_kur(*this);
    } catch (const std::exception&) {
    }
    Tcl_CallWhenDeleted(
        in, [](ClientData k, Tcl_Interp*) { detail::modal_yorumlayici_gitti(reinterpret_cast<std::uintptr_t>(k)); },
        reinterpret_cast<ClientData>(static_cast<std::uintptr_t>(c->kimlik)));
}

Yorumlayici::~Yorumlayici() {
    Cekirdek& c = *c_;
    for (auto& [p, z] : c.zamanlayicilar) {
        if (z->bosta)
            Tcl_CancelIdleCall(detail::zaman_proc, p);
        else
            Tcl_DeleteTimerHandler(z->token);
        z->bekliyor = false;
        z->c = nullptr;
    }
    c.zamanlayicilar.clear();
    // The display outlives the interpreter: its focus record must not name
    // a window of this one once they are gone.
    const detail::GidenPencereler gidenler = detail::gidecek_pencereler(c.interp);
    // Destroying the windows first lets their <Destroy> bindings run while
    // the interpreter still stands.
    if (Tk_MainWindow(c.interp)) {
        try {
            c.ham_cagir("destroy", ".");
        } catch (...) {
            // A failing <Destroy> binding must not stop the teardown.
        }
    }
    Tcl_ResetResult(c.interp);
    for (auto& [w, komutlar] : c.widget_komutlari)
        for (auto& k : komutlar) c.komut_sil(*k);
    c.widget_komutlari.clear();
    c.baglar.clear();
    c.tekerlekler.clear();
    for (auto& [w, kutu] : std::map(c.kutular)) detail::kutu_gitti(c, w);
    c.kalici.clear();
    Tcl_DeleteInterp(c.interp);
    detail::odak_kaydindan_sil(gidenler);
    c.canli = false;
    c.interp = nullptr;
}

unsigned long long Yorumlayici::kimlik() const {
    return c_->kimlik;
}

Tcl_Interp* Yorumlayici::ham() const {
    return c_->interp;
}

namespace {

// A file or folder dialog Tk could not load: the user is told, the next
// call loads it afresh. False for any other error.
bool dosya_penceresi_yuklenemedi(Yorumlayici& y, const detail::Kelimeler& k, const TkHatasi& e) {
    if (k.nesneler.empty()) return false;
    const std::string komut = k.nesneler[0].metin();
    if (komut != "tk_getOpenFile" && komut != "tk_getSaveFile" && komut != "tk_chooseDirectory") return false;
    // Tk loads these dialogs from its library the first time: with no
    // descriptor left the index of that library cannot be read, and Tcl's
    // autoloader then takes it as read for good ("invalid command name
    // ::tk::dialog::file::" at every later call). Anything else (a bad
    // option, a parent gone) is the caller's error.
    const std::string m = e.what();
    if (m.find("invalid command name") == std::string::npos && m.find("couldn't") == std::string::npos &&
        m.find("too many open files") == std::string::npos)
        return false;
    auto yeniden_okunsun = [&y] {
        try {
            y.cagir("unset", "-nocomplain", "::tcl::auto_oldpath");
        } catch (const TkHatasi&) {
        }
    };
    yeniden_okunsun();
    std::string ust = ".";
    for (std::size_t i = 1; i + 1 < k.nesneler.size(); ++i)
        if (k.nesneler[i].metin() == "-parent") ust = k.nesneler[i + 1].metin();
    try {
        if (!y.var_mi(ust)) ust = ".";
        y.cagir("tk_messageBox", "-parent", ust, "-icon", "error", "-type", "ok", "-title", "Dosya penceresi",
              "-message", t("Dosya penceresi açılamadı:") + "\n" + m);
    } catch (const std::exception&) {
        // The box could not be loaded either; the next call tries both again.
    }
    yeniden_okunsun();
    return true;
}

}  // namespace

Nesne Yorumlayici::cagir_kelimeler(detail::Kelimeler& k) {
    c_->ana_is_kontrol();
    c_->canli_kontrol();
    detail::KutuIsi kutu = detail::kutu_oncesi(*c_, k);
    detail::metinleri_cevir(*c_, k);
    detail::kutu_metnini_sigdir(*c_, k);
    Nesne sonuc;
    try {
        sonuc = c_->calistir(k.nesneler);
    } catch (const TkHatasi& e) {
        if (!dosya_penceresi_yuklenemedi(*this, k, e)) throw;
        return Nesne::metinden("");  // as if cancelled: nothing was chosen
    }
    detail::degisken_kapisi(*c_, k);
    c_->dogan_sahipleri_etiketle(k);
    if (kutu.tur != detail::KutuIsi::yok) sonuc = detail::kutu_sonrasi(*c_, kutu, std::move(sonuc));
    return sonuc;
}

Nesne Yorumlayici::betik(std::string_view metin) {
    c_->ana_is_kontrol();
    c_->canli_kontrol();
    Tcl_Interp* in = c_->interp;
    int kod = Tcl_EvalEx(in, metin.data(), static_cast<int>(metin.size()), TCL_EVAL_GLOBAL);
    Nesne sonuc(Tcl_GetObjResult(in));
    Tcl_ResetResult(in);
    if (kod == TCL_ERROR) throw TkHatasi(sonuc.metin());
    return sonuc;
}

Komut Yorumlayici::komut_olustur(std::string_view ad, KomutFn fn) {
    std::string isim = ad.empty() ? c_->yeni_ad("::velmorak::c") : std::string(ad);
    return Komut(c_->komut_kur(std::move(isim), std::move(fn), {}, {}));
}

Nesne Yorumlayici::geri_cagri_olustur(std::string_view sahip, KomutFn fn, const detail::Kelimeler& ekler) {
    auto k = c_->komut_kur(c_->yeni_ad("::velmorak::k"), std::move(fn), {}, "komut (" + std::string(sahip) + ")");
    try {
        c_->sahibe_bagla(std::string(sahip), k);
    } catch (...) {
        c_->komut_sil(*k);
        throw;
    }
    std::vector<Nesne> kelimeler{Nesne::metinden(k->ad)};
    kelimeler.insert(kelimeler.end(), ekler.nesneler.begin(), ekler.nesneler.end());
    return Nesne::listeden(std::span<const Nesne>(kelimeler));
}

namespace {

std::string bind_betigi(const std::string& komut, bool korumali = false) {
    std::vector<std::string> kelimeler;
    if (korumali) kelimeler.emplace_back(detail::BAGLI_KOMUTU);
    kelimeler.push_back(komut);
    for (const char* alan : detail::OLAY_ALANLARI) kelimeler.emplace_back(alan);
    return Nesne::listeden(std::span<const std::string>(kelimeler)).metin();
}

}  // namespace

void Yorumlayici::bagla(std::string_view hedef, std::string_view dizi, OlayFn fn, bool ekle) {
    std::string h(hedef), d(dizi);
    auto k = c_->komut_kur(c_->yeni_ad("::velmorak::o"), {}, std::move(fn), "olay " + h + " " + d);
    try {
        // A widget's command goes with the widget, possibly while the
        // script of this event still runs; see bagli_proc.
        const bool widget = !h.empty() && h[0] == '.';
        c_->ham_cagir("bind", h, d, (ekle ? "+" : "") + bind_betigi(k->ad, widget));
        // A class or tag binding stays with the interpreter, held below.
        if (widget) c_->sahibe_bagla(h, k);
    } catch (...) {
        c_->komut_sil(*k);
        throw;
    }
    auto& onceki = c_->baglar[{h, d}];
    if (!ekle) {
        for (auto& eski : onceki) c_->komut_sil(*eski);
        onceki.clear();
    }
    onceki.push_back(k);
}

Zamanlayici Yorumlayici::sonra(int ms, std::function<void()> fn) {
    c_->ana_is_kontrol();
    c_->canli_kontrol();
    auto d = std::make_shared<detail::ZamanDurumu>();
    d->c = c_.get();
    d->fn = std::move(fn);
    d->bekliyor = true;
    d->token = Tcl_CreateTimerHandler(ms < 0 ? 0 : ms, detail::zaman_proc, d.get());
    c_->zamanlayicilar[d.get()] = d;
    return Zamanlayici(d);
}

Zamanlayici Yorumlayici::bosta(std::function<void()> fn) {
    c_->ana_is_kontrol();
    c_->canli_kontrol();
    auto d = std::make_shared<detail::ZamanDurumu>();
    d->c = c_.get();
    d->fn = std::move(fn);
    d->bekliyor = true;
    d->bosta = true;
    Tcl_DoWhenIdle(detail::zaman_proc, d.get());
    c_->zamanlayicilar[d.get()] = d;
    return Zamanlayici(d);
}

Resim Yorumlayici::rgba_resmi(int genislik, int yukseklik, std::span<const unsigned char> rgba) {
    if (genislik <= 0 || yukseklik <= 0 ||
        rgba.size() != static_cast<std::size_t>(genislik) * static_cast<std::size_t>(yukseklik) * 4)
        throw DegerHatasi("resmin boyu ile verisi uyuşmuyor");
    Nesne ad = c_->ham_cagir("image", "create", "photo", "-width", genislik, "-height", yukseklik);
    Resim r(c_, ad.metin());
    Tk_PhotoHandle foto = Tk_FindPhoto(c_->interp, r.ad().c_str());
    if (!foto) throw TkHatasi("resim bulunamadı: " + r.ad());
    Tk_PhotoImageBlock blok{};
    blok.pixelPtr = const_cast<unsigned char*>(rgba.data());
    blok.width = genislik;
    blok.height = yukseklik;
    blok.pitch = genislik * 4;
    blok.pixelSize = 4;
    blok.offset[0] = 0;
    blok.offset[1] = 1;
    blok.offset[2] = 2;
    blok.offset[3] = 3;
    if (Tk_PhotoPutBlock(c_->interp, foto, &blok, 0, 0, genislik, yukseklik, TK_PHOTO_COMPOSITE_SET) != TCL_OK) {
        std::string m = Tcl_GetStringResult(c_->interp);
        Tcl_ResetResult(c_->interp);
        throw TkHatasi("resim yazılamadı: " + m);
    }
    return r;
}

Resim Yorumlayici::png_resmi(std::span<const unsigned char> png) {
    // Tk takes empty data for "no data" and makes an empty image.
    if (png.empty()) throw TkHatasi("PNG verisi boş");
    Nesne veri = Nesne::baytlardan(png);
    Nesne ad = c_->ham_cagir("image", "create", "photo", "-format", "png", "-data", veri);
    return Resim(c_, ad.metin());
}

namespace {

bool kendi_kayar(Cekirdek& c, const std::string& widget) {
    std::string sinif = c.ham_cagir("winfo", "class", widget).metin();
    auto it = c.kendi_kayan_siniflar.find(sinif);
    if (it != c.kendi_kayan_siniflar.end()) return it->second;
    bool var = false;
    for (const std::string& dizi : c.ham_cagir("bind", sinif).metinler())
        if (dizi.find("MouseWheel") != std::string::npos || dizi.find("Button-4") != std::string::npos) var = true;
    c.kendi_kayan_siniflar[sinif] = var;
    return var;
}

void tekerlek_yonlendir(Cekirdek& c, Olay& o) {
    int adim = 0;
    // X11 sends the wheel as buttons 4 and 5; callbacks see the notch as
    // the other systems report it, 120 per notch.
    if (o.dugme == 4) {
        adim = -1;
        o.delta = 120;
    } else if (o.dugme == 5) {
        adim = 1;
        o.delta = -120;
    } else {
        if (o.delta == 0) return;
        adim = -o.delta / 120;
        if (adim == 0) adim = o.delta > 0 ? -1 : 1;
    }
    const bool yatay = (o.durum & 1) != 0;
    // The wheel belongs to the widget under the pointer, which on some
    // systems is not the one the event went to.
    std::string w = c.ham_cagir("winfo", "containing", o.kok_x, o.kok_y).metin();
    if (w.empty()) w = o.widget;
    while (!w.empty()) {
        auto it = c.tekerlekler.find(w);
        if (it != c.tekerlekler.end()) {
            o.kes = true;
            if (it->second) {
                TekerlekFn f = it->second;
                f(TekerlekOlayi{adim, yatay, o});
            } else {
                c.ham_cagir(w, yatay ? "xview" : "yview", "scroll", adim, "units");
            }
            return;
        }
        if (kendi_kayar(c, w)) return;
        if (c.ham_cagir("winfo", "toplevel", w).metin() == w) return;
        w = c.ham_cagir("winfo", "parent", w).metin();
    }
}

}  // namespace

void Yorumlayici::tekerlek_kaydet(std::string_view widget, TekerlekFn fn) {
    std::string w(widget);
    Cekirdek* c = c_.get();
    if (!var_mi(w)) throw TkHatasi("pencere yok: " + w);
    if (!c->tekerlek_kuruldu) {
        auto k = c->komut_kur(
            "::velmorak::tekerlek", {}, [c](Olay& o) { tekerlek_yonlendir(*c, o); }, "fare tekerleği");
        c->kalici.push_back(Komut(k));
        std::string betik = bind_betigi(k->ad);
        for (const char* dizi : {"<MouseWheel>", "<Shift-MouseWheel>", "<Button-4>", "<Button-5>",
                                 "<Shift-Button-4>", "<Shift-Button-5>"}) {
            c->ham_cagir("bind", "all", dizi, betik);
            c->ham_cagir("bind", detail::TEKERLEK_ETIKETI, dizi, betik);
        }
        c->tekerlek_kuruldu = true;
    }
    c->bindtag_ekle(w, detail::TEKERLEK_ETIKETI, true);
    c->bindtag_ekle(w, detail::SAHIP_ETIKETI, false);
    c->tekerlekler[w] = std::move(fn);
}

bool Yorumlayici::var_mi(std::string_view widget) {
    // Once the main window is destroyed (the program is closing) no window
    // exists, and Tk refuses the question itself.
    if (!Tk_MainWindow(c_->interp)) return false;
    return c_->ham_cagir("winfo", "exists", widget).mantik();
}

void Yorumlayici::guncelle_bosta() {
    c_->ham_cagir("update", "idletasks");
}

int Yorumlayici::pompala() {
    c_->ana_is_kontrol();
    // A bound on the count keeps an idle callback that re-arms itself from
    // holding the caller here forever.
    int n = 0;
    while (n < 100000 && Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) ++n;
    return n;
}

bool Yorumlayici::bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure) {
    c_->ana_is_kontrol();
    const auto son = std::chrono::steady_clock::now() + sure;
    for (;;) {
        if (kosul()) return true;
        if (std::chrono::steady_clock::now() >= son) return kosul();
        if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Yorumlayici::ana_dongu() {
    c_->ana_is_kontrol();
    while (c_->canli) {
        if (!Tk_MainWindow(c_->interp)) {
            Tcl_ResetResult(c_->interp);
            return;
        }
        Tcl_DoOneEvent(TCL_ALL_EVENTS);
    }
}

}  // namespace velmorak::tk
