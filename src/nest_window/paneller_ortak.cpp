// What both side panels share: the command and dialog seams, the quantity
// editor over a list cell, the toolbar button and the pop-up menus.
#include "nest_window/paneller.h"

#include "dialogs/nest_diyaloglar.h"
#include "ui/simge.h"

namespace velmorak::nest {

// The map is created on the first call and lives until the program ends, so code that registers a
// command and code that looks one up share it whatever the order of their files' initialisation.
std::map<std::string, ParcaKomutu>& parca_komutlari() {
    static std::map<std::string, ParcaKomutu> k;
    return k;
}

// Starts as an empty function, and calling an empty std::function throws, so test it before the
// call.
std::function<std::optional<GorevSonucu>(NestPenceresi&)>& gorev_penceresi() {
    static std::function<std::optional<GorevSonucu>(NestPenceresi&)> f;
    return f;
}

ArkaPlan& arka_plan() {
    // This default runner returns only after both steps are over. If the first step throws, the
    // completion step is skipped and the exception reaches the caller.
    static ArkaPlan f = [](NestPenceresi&, ArkaIs a) {
        IsBaglami b;
        b.bildir = [](const std::string&) {};
        b.durdur = std::make_shared<std::atomic<bool>>(false);
        if (a.is) a.is(b);
        if (a.bitti) a.bitti();
    };
    return f;
}

PlakaSorusu& plaka_sorusu() {
    static PlakaSorusu f = [](NestPenceresi& n, const Levha& l, int no) {
        return dialogs::plaka_degistir(n.y, n.pen(), *n.is_, l, no);
    };
    return f;
}

void bos_levha_ac(NestPenceresi& n, std::optional<int> stok_no) {
    // Leaves before the undo step is taken, so a job without plates gets no undo entry for a call
    // that changes nothing.
    if (n.is_->stoklar.empty()) return;
    std::size_t s = 0;
    // An index in range is used even when that plate is not in use. With 3 plates, 2 is accepted,
    // while 3 or -1 falls through to the search, which leaves 0 when no plate is in use.
    if (stok_no && *stok_no >= 0 && static_cast<std::size_t>(*stok_no) < n.is_->stoklar.size()) {
        s = static_cast<std::size_t>(*stok_no);
    } else {
        for (std::size_t i = 0; i < n.is_->stoklar.size(); ++i)
            if (n.is_->stoklar[i].aktif) {
                s = i;
                break;
            }
    }
    const Stok& st = n.is_->stoklar[s];
    // Must come before the new sheet is added, so that undoing returns to the list without it.
    n._kaydet_geri();
    n.is_->levhalar.emplace_back(static_cast<int>(s), st.genislik, st.yukseklik);
    n.tv.aktif = static_cast<int>(n.is_->levhalar.size()) - 1;
    n._tumunu_yenile(true);
}

// ------------------------------------------------------------ quantity editor

AdetDuzenleyici::AdetDuzenleyici(tk::Yorumlayici& y, const std::string& c, double x0, double y0, double /*x1*/,
                                 double y1, int deger, std::function<void(const std::string&)> kaydet)
    : y_(y), c_(c), kaydet_(std::move(kaydet)) {
    // Each editor gets its own widget path, because Tk refuses to create a widget under a path
    // that still exists.
    static int sayac = 0;
    dialogs::SayiKutusu::Secenek s;
    s.width = 5;
    s.font_boyut = 9;
    // The callbacks below capture `this` but may run after the editor is gone. They test this weak
    // pointer first, which expires once the destructor drops `canli_`.
    std::weak_ptr<bool> canli = canli_;
    s.komut = [this, canli] {
        if (canli.expired() || !sk_) return;
        kaydet_(sk_->get());
    };
    sk_ = std::make_unique<dialogs::SayiKutusu>(y_, c_ + ".adet" + std::to_string(++sayac), std::move(s));
    sk_->set(std::to_string(deger));
    // Keys of the box's own entry (only while the keypad is closed).
    auto sonra_kapat = [this, canli] {
        // Closing destroys the entry whose key handler is still running, so it is put off until
        // that handler has returned.
        kapat_is_ = y_.sonra(0, [this, canli] {
            if (!canli.expired()) kapat();
        });
    };
    y_.bagla(sk_->giris(), "<Return>", [this, canli, sonra_kapat](tk::Olay& e) {
        e.kes = true;
        if (canli.expired()) return;
        // The text is read before closing, since `kapat()` destroys the box that holds it.
        kaydet_(sk_->get());
        sonra_kapat();
    });
    y_.bagla(sk_->giris(), "<KP_Enter>", [this, canli, sonra_kapat](tk::Olay& e) {
        e.kes = true;
        if (canli.expired()) return;
        kaydet_(sk_->get());
        sonra_kapat();
    });
    // Closes without calling `kaydet_`, but a value already passed on through the box's own
    // command is not taken back.
    y_.bagla(sk_->giris(), "<Escape>", [canli, sonra_kapat](tk::Olay& e) {
        e.kes = true;
        if (!canli.expired()) sonra_kapat();
    });
    // The item takes its height from the cell: y0 = 40 and y1 = 62 give 22 pixels. Its id is kept
    // so that `kapat()` can delete it.
    oge_ = y_.cagir(c_, "create", "window", x0, y0, "-anchor", "nw", "-window", sk_->yol(), "-height", y1 - y0)
               .metin();
    y_.guncelle_bosta();
    tt_ = sk_->ac();
    if (tt_) {
        const std::string pen = tt_->pen();
        y_.bagla(pen, "<Destroy>", [this, canli, pen](tk::Olay& e) {
            // A binding on a toplevel also receives the Destroy events of the widgets inside it;
            // only the one for the keypad window itself counts.
            if (canli.expired() || e.widget != pen) return;
            tt_ = nullptr;
            kapat_is_ = y_.sonra(30, [this, canli] {
                if (!canli.expired()) kapat();
            });
        }, true);
    }
}

// The flag is set before anything is destroyed, so a repeated or nested call returns at once. The
// canvas may already be gone, hence the check and the caught error.
void AdetDuzenleyici::kapat() {
    if (kapali_) return;
    kapali_ = true;
    try {
        if (y_.var_mi(c_)) y_.cagir(c_, "delete", oge_);
    } catch (const TkHatasi&) {
    }
    sk_.reset();
    tt_ = nullptr;
}

AdetDuzenleyici::~AdetDuzenleyici() {
    // Expiring the token first makes handlers set off by the teardown below return without
    // touching the half-destroyed editor.
    canli_.reset();
    kapat_is_.iptal();
    try {
        kapat();
    } catch (...) {
    }
}

// ------------------------------------------------------------ toolbar, menus

AracDugmesi liste_dugmesi(tk::Yorumlayici& y, NestPenceresi& n, const std::string& ust, const std::string& simge_adi,
                          std::function<void()> komut, const std::string& menu, const std::string& ipucu) {
    AracDugmesi d;
    d.simge = ust + ".b_" + simge_adi;
    // Tight paddings: the results panel's row of five buttons with their
    // arrows fits its narrow panel on a 1366-pixel screen.
    y.cagir("label", d.simge, "-image", ui::simge(y, simge_adi, 18), "-background", PANEL_BG, "-padx", 1,
            "-cursor", "hand2");
    y.cagir("pack", d.simge, "-side", "left", "-padx", 1);
    const std::string b = d.simge;
    auto ac = [&y, b, menu] {
        const int x = y.cagir("winfo", "rootx", b).tam();
        const int yy = y.cagir("winfo", "rooty", b).tam() + y.cagir("winfo", "height", b).tam();
        y.cagir("tk_popup", menu, x, yy);
    };
    if (!menu.empty()) {
        d.ok = ust + ".o_" + simge_adi;
        y.cagir("label", d.ok, "-text", "▾", "-background", PANEL_BG, "-foreground", "#555",
                "-font", tk::liste("Segoe UI", 8), "-padx", 0, "-cursor", "hand2");
        y.cagir("pack", d.ok, "-side", "left");
        y.bagla(d.ok, "<Button-1>", [ac](tk::Olay&) { ac(); });
    }
    // An icon with a command runs it and leaves the menu to the arrow; without a command, the icon
    // opens the menu itself.
    y.bagla(d.simge, "<Button-1>", [komut, ac, menu](tk::Olay&) {
        if (komut) komut();
        else if (!menu.empty()) ac();
    });
    y.bagla(d.simge, "<Enter>", [&y, b](tk::Olay&) { y.cagir(b, "configure", "-background", VURGU); }, true);
    y.bagla(d.simge, "<Leave>", [&y, b](tk::Olay&) { y.cagir(b, "configure", "-background", PANEL_BG); }, true);
    if (!ipucu.empty()) d.ipucu = std::make_unique<nest_arayuz::Ipucu>(y, d.simge, ipucu);
    (void)n;
    return d;
}

std::string pencere_menusu(tk::Yorumlayici& y, NestPenceresi& n,
                           const std::vector<std::pair<std::string, std::function<void()>>>& ogeler) {
    static int sayac = 0;
    // The root window's path is already a dot, so appending ".pm1" to it would give the invalid
    // "..pm1".
    const std::string m = n.pen() == "." ? ".pm" + std::to_string(++sayac) : n.pen() + ".pm" + std::to_string(++sayac);
    y.cagir("menu", m, "-tearoff", 0, "-font", tk::liste("Segoe UI", 9));
    for (const auto& [etiket, f] : ogeler) {
        if (etiket.empty()) {
            y.cagir(m, "add", "separator");
        } else if (!f) {
            y.cagir(m, "add", "command", "-label", etiket, "-state", "disabled");
        } else {
            // The lambda holds its own copy of the command, so the entry keeps working after
            // `ogeler` is gone.
            y.cagir(m, "add", "command", "-label", etiket, "-command", y.geri_cagri(m, [f] { f(); }));
        }
    }
    return m;
}

namespace {
// Keyed by the window's address and holding plain pointers: the map owns neither window nor panel,
// so a panel has to be taken out before it dies.
std::map<const NestPenceresi*, std::pair<SolPanel*, SagPanel*>>& paneller() {
    static std::map<const NestPenceresi*, std::pair<SolPanel*, SagPanel*>> m;
    return m;
}
}  // namespace

SolPanel* sol_paneli(const NestPenceresi& n) {
    const auto it = paneller().find(&n);
    return it == paneller().end() ? nullptr : it->second.first;
}
SagPanel* sag_paneli(const NestPenceresi& n) {
    const auto it = paneller().find(&n);
    return it == paneller().end() ? nullptr : it->second.second;
}

// A null panel leaves its side untouched, so each panel can register or remove itself alone. The
// window's entry goes when both sides are empty.
void panel_kaydet(const NestPenceresi& n, SolPanel* sol, SagPanel* sag, bool sil) {
    auto& k = paneller()[&n];
    if (sol) k.first = sil ? nullptr : sol;
    if (sag) k.second = sil ? nullptr : sag;
    if (!k.first && !k.second) paneller().erase(&n);
}

void panelleri_bagla() {
    auto& h = nest_kancalari();
    h.sol_panel = [](NestPenceresi& n, const std::string& c) -> std::unique_ptr<Bolum> {
        return std::make_unique<SolPanel>(n, c);
    };
    h.sag_panel = [](NestPenceresi& n, const std::string& c) -> std::unique_ptr<Bolum> {
        return std::make_unique<SagPanel>(n, c);
    };
}

}  // namespace velmorak::nest
