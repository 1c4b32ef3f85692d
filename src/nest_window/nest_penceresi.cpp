/*
 * Builds the main window for one nesting job and joins it to the application shell. The
 * constructor makes the toplevel, measures the screen scale, takes over the given job or loads the
 * defaults, and then lays out frames whose contents come from the builders in `nest_kancalari()`,
 * so those have to be filled before a window is made. Job settings flow into Tk variables before
 * the widgets that bind them exist. Log lines pass through one queue that is written in short
 * pieces between events, and the status bar measures its own text to choose between one row and
 * two. Teardown runs the other way: timers, then the overlap worker, then the panels, then the
 * widgets.
 */
#include "nest_window/nest_penceresi.h"
#include "nest_window/cikti.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/paneller.h"
#include "nest_window/serit.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/tuval_mantik.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/dil.h"
#include "app/fiyat_ayarlari.h"
#include "core/errors.h"
#include "core/text.h"
#include "dialogs/nest_diyaloglar.h"
#include "nest_window/tk_yuzey.h"
#include "nest_window/varsayilanlar.h"
#include "phone/telefon_kabuk.h"
#include "system/pencere_konum.h"
#include "ui/simge.h"

namespace velmorak::nest {

namespace {

// Shared by every nesting window and set again by each constructor, so the window built last
// decides it. It never falls below 1.0, and pixel sizes multiplied by it are cut to whole numbers:
// 250 at a scale of 1.25 gives 312.
double K_ = 1.0;

// A missing key and a value that `as_number` can't read both end as 0, so the entry shows a number
// in either case. `son` is put straight after it, as the degree sign is for the rotation step.
std::string baslangic_metni(const Json& a, const char* ad, const std::string& son = "") {
    return sayi_metni(as_number(a.value(ad, Json(0.0))).value_or(0.0)) + son;
}

// The pan and zoom keys of the canvas while the canvas tools are not built:
// wheel about the pointer, +/- about the pointer, middle-button drag to pan,
// F / F3 / double middle click to fit.
class TemelAraclar : public Bolum {
public:
    TemelAraclar(NestPenceresi& n) : n_(n) {
        tk::Yorumlayici& y = n.y;
        const std::string t = n.tuval;
        // Tk sends key events to the widget with the focus, so the canvas takes it when the
        // pointer enters; without this the key bindings below would not fire.
        y.bagla(t, "<Enter>", [this](tk::Olay&) { n_.y.cagir("focus", n_.tuval); });
        // Key handlers zoom about this remembered point.
        y.bagla(t, "<Motion>", [this](tk::Olay& o) { imlec_ = {o.x, o.y}; });
        y.bagla(t, "<Button-2>", [this](tk::Olay& o) { kaydir_ = {o.x, o.y}; });
        // Adds just the step since the last event, then moves the reference point. Pressing at
        // (100, 100) and dragging to (110, 95) adds 10 to `ox` and -5 to `oy`; without the update
        // of `kaydir_` the next event would add the same 10 and -5 again.
        y.bagla(t, "<B2-Motion>", [this](tk::Olay& o) {
            n_._elle_yakinlasti = true;
            n_.tv.g.ox += o.x - kaydir_.first;
            n_.tv.g.oy += o.y - kaydir_.second;
            kaydir_ = {o.x, o.y};
            n_._hizli_ciz();
        });
        y.bagla(t, "<Double-Button-2>", [this](tk::Olay&) { n_._tam_gorunum(); });
        for (const char* k : {"<KeyPress-f>", "<KeyPress-F>", "<KeyPress-F3>"})
            y.bagla(t, k, [this](tk::Olay&) { n_._tam_gorunum(); });
        // `equal` is the unshifted plus key on many keyboards, so zooming in needs no Shift. The
        // factors here and below are inverses: 1.2 followed by 1/1.2 asks for the starting scale
        // again.
        for (const char* k : {"<KeyPress-plus>", "<KeyPress-KP_Add>", "<KeyPress-equal>"})
            y.bagla(t, k, [this](tk::Olay&) { n_._yakinlas(imlec_.first, imlec_.second, 1.2); });
        for (const char* k : {"<KeyPress-minus>", "<KeyPress-KP_Subtract>"})
            y.bagla(t, k, [this](tk::Olay&) { n_._yakinlas(imlec_.first, imlec_.second, 1.0 / 1.2); });
    }

private:
    NestPenceresi& n_;
    // Both are canvas pixels: the pointer's last place and the last point of a middle-button drag.
    // Until the pointer has moved over the canvas, a zoom key works about the top left corner, (0,
    // 0).
    std::pair<int, int> imlec_{0, 0}, kaydir_{0, 0};
};

}  // namespace

double K() { return K_; }

// Made on the first call, so other static objects may use it whatever their order of construction.
// The window reads the panel builders while it is being built; a builder set later has no effect
// on a window already open.
NestKancalari& nest_kancalari() {
    static NestKancalari k;
    return k;
}

// With neither question box given the answer is no, so a caller must word its question so that
// "no" is the choice that changes nothing.
bool Kutular::evet_mi(const std::string& ust, const std::string& baslik, const std::string& metin) const {
    if (evet_hayir) return evet_hayir(ust, baslik, metin);
    if (evet_hayir_iptal) return evet_hayir_iptal(ust, baslik, metin).value_or(false);
    return false;
}

// The boxes keep a pointer to the interpreter, which therefore has to outlive the returned object
// and its copies.
Kutular tk_kutulari(tk::Yorumlayici& y) {
    Kutular k;
    tk::Yorumlayici* yp = &y;
    // A question that has no third way out gets two buttons: a Cancel
    // beside No would only make the user wonder what differs.
    k.evet_hayir = [yp](const std::string& ust, const std::string& baslik, const std::string& metin) {
        return yp->cagir("tk_messageBox", "-parent", ust, "-icon", "question", "-type", "yesno", "-title", baslik,
                         "-message", metin)
                   .metin() == "yes";
    };
    // Makes one three-way question per icon, so the plain and the warning box differ in nothing
    // but the picture. The icon name is kept as a bare pointer, which holds because string
    // literals are passed.
    auto soru = [yp](const char* simge) {
        return [yp, simge](const std::string& ust, const std::string& baslik,
                           const std::string& metin) -> std::optional<bool> {
            const std::string c = yp->cagir("tk_messageBox", "-parent", ust, "-icon", simge, "-type", "yesnocancel",
                                            "-title", baslik, "-message", metin)
                                      .metin();
            if (c == "yes") return true;
            if (c == "no") return false;
            // Cancel must stay apart from "no": callers get an empty optional and can stop the
            // whole action instead of going on without it.
            return std::nullopt;
        };
    };
    k.evet_hayir_iptal = soru("question");
    k.uyari_evet_hayir_iptal = soru("warning");
    k.mesaj = [yp](const std::string& ust, const std::string& tur, const std::string& baslik,
                   const std::string& metin) {
        // The kinds by their own names or by Tk's.
        const char* simge = tur == "hata" || tur == "error"     ? "error"
                            : tur == "uyari" || tur == "warning" ? "warning"
                                                                 : "info";
        yp->cagir("tk_messageBox", "-parent", ust, "-icon", simge, "-type", "ok", "-title", baslik, "-message",
                  metin);
    };
    // The command is put together word by word because the folder, file name and extension options
    // are left out when empty. Tk answers an empty string when the user cancels, and that is
    // passed on as it is. The inner `k` is this word list and hides the outer one, the set of
    // boxes being filled.
    k.dosya = [yp](const std::string& ust, const Kutular::DosyaSorusu& s) {
        std::vector<tk::Nesne> turler;
        // Tk wants each file type as a pair of label and pattern list, so the patterns are nested
        // as a list of their own inside the entry.
        for (const auto& [ad, desenler] : s.turler) {
            const std::vector<std::string> d = dosya_desenleri(desenler);
            turler.push_back(tk::liste(ad, tk::Nesne::listeden(std::span<const std::string>(d))));
        }
        tk::detail::Kelimeler k;
        auto ekle = [&](const auto& v) { tk::detail::kelime_ekle(k, v); };
        ekle(s.kaydet ? "tk_getSaveFile" : "tk_getOpenFile");
        ekle("-parent");
        ekle(ust);
        ekle("-title");
        ekle(s.baslik);
        ekle("-filetypes");
        ekle(turler);
        if (!s.klasor.empty()) {
            ekle("-initialdir");
            ekle(s.klasor);
        }
        if (!s.dosya.empty()) {
            ekle("-initialfile");
            ekle(tk::Ham{s.dosya});
        }
        if (!s.uzanti.empty()) {
            ekle("-defaultextension");
            ekle(s.uzanti);
        }
        return yp->cagir_kelimeler(k).metin();
    };
    return k;
}

// The given boxes are used when they bring at least one of the two question functions; a set with
// just `mesaj`, for instance, is replaced whole by the Tk boxes. The order of the body matters:
// scale before layout, job before engine, variables before widgets.
NestPenceresi::NestPenceresi(tk::Yorumlayici& y_, const std::string& ana, std::unique_ptr<Kabuk> kabuk_,
                             std::optional<Is> is_baslangic, Kutular kutular_)
    : y(y_),
      kutular(kutular_.evet_hayir_iptal || kutular_.evet_hayir ? std::move(kutular_) : tk_kutulari(y_)),
      kabuk(std::move(kabuk_)),
      etiket_var(y.degisken<bool>(false)),
      yol_goster_var(y.degisken<bool>(false)),
      sira_no_var(y.degisken<bool>(false)),
      _kose_var(y.degisken<std::string>("Sol alt")),
      giris_aktif_var(y.degisken<bool>(false)),
      baslangic_var(y.degisken<std::string>("")),
      kerf_aktif_var(y.degisken<bool>(false)),
      telafi_goster_var(y.degisken<bool>(true)),
      mikro_aktif_var(y.degisken<bool>(false)),
      sogutma_aktif_var(y.degisken<bool>(false)),
      kapama_var(y.degisken<double>(0.0)),
      sira_var(y.degisken<std::string>("")),
      delik_once_var(y.degisken<bool>(true)),
      aralik_var(y.degisken<std::string>("")),
      kenar_var(y.degisken<std::string>("")),
      sim_var(y.degisken<double>(0.0)),
      sim_hiz_var(y.degisken<double>(1.0)),
      plaka_siniri_var(y.degisken<bool>(false)),
      ara_var(y.degisken<std::string>("")),
      sadece_yerlesen_var(y.degisken<bool>(false)),
      hassas_var(y.degisken<std::string>("1")),
      aci_var(y.degisken<std::string>("1°")),
      yapisma_var(y.degisken<bool>(false)),
      teknik_goster_var(y.degisken<bool>(true)),
      giris_tipi_var(y.degisken<std::string>("")),
      kerf_mod_var(y.degisken<std::string>("")),
      sogutma_giris_var(y.degisken<bool>(false)),
      kapama_tipi_var(y.degisken<std::string>("")),
      coedge_var(y.degisken<bool>(false)),
      gelismis_sira_var(y.degisken<bool>(false)),
      ince_ayar_var(y.degisken<bool>(true)),
      yapisma_r_var(y.degisken<std::string>("30")) {
    // The counter is never set back, so a path isn't reused after a window closes. Under the root
    // "." the parent part is dropped, since Tk paths start with a single dot: ".nest1", but
    // ".a.nest2" under ".a".
    static int sayac = 0;
    pen_ = (ana == "." ? std::string() : ana) + ".nest" + std::to_string(++sayac);
    y.cagir("toplevel", pen_);
    // A job's window often comes at the end of a reading (a drawing, a
    // project), by itself.
    tk::kendiliginden_acilir(y, pen_);
    y.cagir("wm", "title", pen_, tk::Ham{"VELMORAK"});
    {
        // The normal size the window comes back to from maximised, inside a
        // small screen's work area.
        platform::Dikdortgen a{0, 0, 1400 + 20, 860 + 50};
        // When the work area can't be read, the 1420 by 910 rectangle above stands in for it.
        try {
            a = tk::calisma_alani(y, ana == "" ? "." : ana);
        } catch (const Hata&) {
        }
        y.cagir("wm", "geometry", pen_, normal_geometri(a.x, a.y, a.genislik, a.yukseklik));
    }
    // Comes after the geometry call, so the window manager has a normal size to return to. If
    // maximising fails, the window simply stays at that size.
    try {
        tk::maximize(y, pen_);
    } catch (const Hata&) {
    }
    try {
        pencere_konum::ana_pencere_yap(y, pen_);
    } catch (const std::exception&) {
    }
    // Without a handler for this protocol Tk would destroy the toplevel at once when the close
    // button is pressed, and `_x_kapat` would not be asked.
    komutlar_.push_back(y.komut("", [this] { _x_kapat(); }));
    y.cagir("wm", "protocol", pen_, "WM_DELETE_WINDOW", komutlar_.back());
    try {
        // Pixels per inch against the usual 96: 120 gives 1.25, while 72 would give 0.75 and is
        // raised to 1.0. This has to run before `_arayuzu_kur`, which sizes the panes with it.
        K_ = std::max(1.0, y.cagir("winfo", "fpixels", pen_, "1i").ondalik() / 96.0);
    } catch (const Hata&) {
        K_ = 1.0;
    }
    ui::ekran_olcegi_ayarla(K_);

    // A job that was handed in keeps its own settings; the stored defaults are loaded just for a
    // new, empty one.
    if (is_baslangic) {
        is_ = std::make_shared<Is>(std::move(*is_baslangic));
    } else {
        is_ = std::make_shared<Is>();
        _varsayilanlari_yukle();
    }
    try {
        // Runs before the variables are filled from the job, so they show what it has set. A
        // failure here must not keep the window from opening.
        _param_otomatik(true);
    } catch (const std::exception&) {
    }
    // The engine gets the same shared job the window holds, not a copy, so edits made through
    // `is_` concern the engine's job too.
    motor = std::make_unique<Motor>(is_);
    // `kabuga_bagla` calls this as well and it runs again for each window, so registering the
    // commands must stand repetition.
    komutlari_kaydet();
    _degiskenleri_esitle_temel();
    _stil();
    _arayuzu_kur();
    tv.telafi_goster = telafi_goster_var.al();
    // The timer is kept in a member so the destructor can cancel it if the window closes within
    // these 100 ms.
    _ilk_yenileme = y.sonra(100, [this] { _tumunu_yenile(); });
    // The timed backups and the recovery record of the nest commands group.
    for (const char* ad : {"_yedek_zamanla", "_kurtarma_baslat"})
        if (komut_var(ad)) komut_calistir(*this, ad);
    log("Yerleşim programı hazır. Parça eklemek için sol paneldeki + düğmesini kullanın veya DXF dosyalarını seçin.");
}

NestPenceresi::~NestPenceresi() {
    *canli_ = false;
    // These timers call back into this window, so they are stopped before anything they could
    // touch is taken down.
    _ilk_yenileme.iptal();
    _tekerlek_is.iptal();
    _boyut_isi.iptal();
    _tam_cizim_zamanlayici.iptal();
    _sim_zamanlayici.iptal();
    _cakisma_yoklama.iptal();
    // A check still running ends on its own; its answer is dropped.
    _cakisma_denetcisi.reset();
    // The panels hold bindings on the widgets; they go before the widgets.
    orta_araclar_.reset();
    sol_panel_.reset();
    sag_panel_.reset();
    serit_.reset();
    ust_cubuk_.reset();
    // The toplevel may already be gone, for instance with its parent. Nothing may escape from
    // here: an exception leaving a destructor ends the program.
    try {
        if (y.var_mi(pen_)) y.cagir("destroy", pen_);
    } catch (const std::exception&) {
    }
}

// Copies one way, from the job's settings to the Tk variables; nothing is written back to the job
// here. Each value has a fallback, since a job may lack keys or hold them with another type.
void NestPenceresi::_degiskenleri_esitle_temel() {
    const Json& a = is_->ayarlar;
    _kose_var.ata(a.contains("sira_kose") && a["sira_kose"].is_string() ? a["sira_kose"].get<std::string>()
                                                                         : std::string("Sol alt"));
    _cam_degiskenleri_esitle();
    hassas_var.ata(baslangic_metni(a, "hassas_ayar"));
    aci_var.ata(baslangic_metni(a, "donme_acisi", "°"));
    yapisma_var.ata(truthy(a.value("yapisma", Json(false))));
    const Json yuva = a.value("yuva", Json());
    // `yuva` may be missing or not be an object, so its type is tested before a key is looked up
    // in it.
    coedge_var.ata(yuva.is_object() && truthy(yuva.value("coedge", Json(false))));
    gelismis_sira_var.ata(a.contains("gelismis_sira") && truthy(a["gelismis_sira"]));
    // On by default: just a stored boolean `false` turns it off. A missing key, or a value of
    // another type such as the number 0, leaves it on, unlike `gelismis_sira`, where a missing key
    // means off.
    ince_ayar_var.ata(!(a.contains("ince_ayar") && a["ince_ayar"].is_boolean() && !a["ince_ayar"].get<bool>()));
    // Falls back to 30 twice, for a missing key and for a value that isn't a number, where the
    // plain entries above fall back to 0.
    yapisma_r_var.ata(sayi_metni(as_number(a.value("yapisma_mesafesi", Json(30.0))).value_or(30.0)));
}

// ttk styles belong to the interpreter, not to one window, so every nesting window sets the same
// values again. The "Log." styles are the ones the notebook in `_orta_pane` asks for.
void NestPenceresi::_stil() {
    y.cagir("ttk::style", "configure", "Panel.TCheckbutton", "-background", PANEL_BG, "-font", tk::liste("Segoe UI", 9));
    y.cagir("ttk::style", "configure", "Log.TNotebook", "-background", PANEL_BG, "-tabmargins", tk::liste(2, 2, 2, 0));
    y.cagir("ttk::style", "configure", "Log.TNotebook.Tab", "-font", tk::liste("Segoe UI", 9), "-padding",
            tk::liste(6, 1));
    y.cagir(pen_, "configure", "-background", PANEL_BG);
}

// Tk's packer hands out space in packing order, so the bars at the top and the status bar at the
// foot come first and the body last. In a low window the body then shrinks and the bars keep their
// height.
void NestPenceresi::_arayuzu_kur() {
    NestKancalari& h = nest_kancalari();
    ust_cerceve = pen_ + ".ust";
    y.cagir("frame", ust_cerceve, "-background", UST_BG);
    y.cagir("pack", ust_cerceve, "-side", "top", "-fill", "x");
    baslik_etiketi = ust_cerceve + ".baslik";
    y.cagir("label", baslik_etiketi, "-text", tk::Ham{"VELMORAK"}, "-background", UST_BG, "-foreground", "#1F2937",
            "-font", tk::liste("Segoe UI Semibold", 10));
    y.cagir("pack", baslik_etiketi, "-side", "left", "-padx", 10, "-pady", 4);
    if (h.ust_cubuk) ust_cubuk_ = h.ust_cubuk(*this, ust_cerceve);

    serit_cercevesi = pen_ + ".serit";
    y.cagir("frame", serit_cercevesi, "-background", SERIT_BG);
    y.cagir("pack", serit_cercevesi, "-side", "top", "-fill", "x");
    if (h.serit) serit_ = h.serit(*this, serit_cercevesi);
    y.cagir("frame", pen_ + ".cizgi", "-background", CIZGI, "-height", 1);
    y.cagir("pack", pen_ + ".cizgi", "-side", "top", "-fill", "x");

    _durum_cubugu();

    const std::string govde = pen_ + ".govde";
    y.cagir("panedwindow", govde, "-orient", "horizontal", "-sashwidth", 4, "-background", CIZGI, "-borderwidth", 0,
            "-sashrelief", "flat");
    y.cagir("pack", govde, "-side", "top", "-fill", "both", "-expand", 1);
    sol_cerceve = govde + ".sol";
    orta_cerceve = govde + ".orta";
    sag_cerceve = govde + ".sag";
    y.cagir("frame", sol_cerceve, "-background", PANEL_BG, "-width", static_cast<int>(250 * K_));
    y.cagir("frame", orta_cerceve, "-background", PANEL_BG);
    y.cagir("frame", sag_cerceve, "-background", PANEL_BG, "-width", static_cast<int>(250 * K_));
    // Starts at 250 and can't be dragged below 210, both scaled: at 1.5 that is 375 and 315
    // pixels.
    y.cagir(govde, "add", sol_cerceve, "-minsize", static_cast<int>(210 * K_), "-width", static_cast<int>(250 * K_));
    y.cagir(govde, "add", orta_cerceve, "-minsize", 400, "-stretch", "always");
    // The right pane stretches never: as the last pane it would by default
    // give way beside the middle whenever the middle asks for more than the
    // window has (a wide bottom bar on a 1366-pixel screen), and Tk keeps a
    // pane's minimum only at a sash. So the middle alone grows and shrinks.
    y.cagir(govde, "add", sag_cerceve, "-minsize", static_cast<int>(235 * K_), "-width", static_cast<int>(250 * K_),
            "-stretch", "never");
    // This builder runs before `_orta_pane`, so `tuval`, the rulers and the log panes have no path
    // yet and it can't use them while building. The right panel's builder, two lines on, can.
    if (h.sol_panel) sol_panel_ = h.sol_panel(*this, sol_cerceve);
    _orta_pane(orta_cerceve);
    if (h.sag_panel) sag_panel_ = h.sag_panel(*this, sag_cerceve);
}

// A grid with the corner and the top ruler in the first row, the left ruler and the canvas in the
// second, and the scrollbar beside both. Row 1 and column 1 alone have a weight, so a resize goes
// to the canvas while the rulers keep their thickness.
void NestPenceresi::_orta_pane(const std::string& c) {
    const std::string ust = c + ".ust";
    y.cagir("frame", ust, "-background", PANEL_BG);
    const std::string kose = ust + ".kose";
    const int cg = static_cast<int>(26 * K_);
    y.cagir("canvas", kose, "-width", 22, "-height", 18, "-background", CETVEL_BG, "-highlightthickness", 0);
    cetvel_x = ust + ".cx";
    cetvel_y = ust + ".cy";
    tuval = ust + ".tuval";
    y.cagir("canvas", cetvel_x, "-height", 18, "-background", CETVEL_BG, "-highlightthickness", 0, "-borderwidth", 0);
    y.cagir("canvas", cetvel_y, "-width", cg, "-background", CETVEL_BG, "-highlightthickness", 0, "-borderwidth", 0);
    y.cagir("canvas", tuval, "-background", ZEMIN, "-highlightthickness", 0, "-borderwidth", 0, "-width", 600,
            "-height", 400);
    const std::string kay = ust + ".kay";
    // Tk appends the scrollbar's own words to the call, such as "moveto 0.4" or "scroll 1 units";
    // they are passed on as text for `_dikey_kaydir` to read.
    y.cagir("scrollbar", kay, "-orient", "vertical", "-command",
            y.geri_cagri(kay, [this](const tk::Argumanlar& a) { _dikey_kaydir(a.metinler()); }));
    // Puts the slider over the middle 40 percent of its trough, which leaves room to drag it
    // either way.
    y.cagir(kay, "set", 0.3, 0.7);
    y.cagir("grid", kose, "-row", 0, "-column", 0);
    y.cagir("grid", cetvel_x, "-row", 0, "-column", 1, "-sticky", "ew");
    y.cagir("grid", cetvel_y, "-row", 1, "-column", 0, "-sticky", "ns");
    y.cagir("grid", tuval, "-row", 1, "-column", 1, "-sticky", "nsew");
    y.cagir("grid", kay, "-row", 0, "-column", 2, "-rowspan", 2, "-sticky", "ns");
    y.cagir("grid", "rowconfigure", ust, 1, "-weight", 1);
    y.cagir("grid", "columnconfigure", ust, 1, "-weight", 1);
    tuval_yuzeyi_ = std::make_unique<TkYuzeyi>(y, tuval);
    cetvel_x_yuzeyi_ = std::make_unique<TkYuzeyi>(y, cetvel_x);
    cetvel_y_yuzeyi_ = std::make_unique<TkYuzeyi>(y, cetvel_y);
    y.bagla(tuval, "<Configure>", [this](tk::Olay& o) { _tuval_boyut(o.genislik, o.yukseklik); });
    // Sideways wheel movement is ignored. The sign is turned and a step scaled to 120, so `adim` 1
    // arrives in `_tekerlek` as -120.
    y.tekerlek_kaydet(tuval, [this](const tk::TekerlekOlayi& t) {
        if (!t.yatay) _tekerlek(t.olay.x, t.olay.y, -t.adim * 120);
    });

    // The log tabs at the foot, the bottom bar above them and the canvas
    // over both, packed in that order: when the bar wraps into more rows in
    // a short window, the canvas gives way, not the tabs.
    alt_cerceve = c + ".alt";
    y.cagir("frame", alt_cerceve, "-background", PANEL_BG, "-height", 4);
    const std::string nb = c + ".log";
    // The log tabs: 88 pixels of page at every screen scale, each page a
    // read-only text in the monospaced log font, its tab with an icon.
    y.cagir("ttk::notebook", nb, "-style", "Log.TNotebook", "-height", 88);
    y.cagir("pack", nb, "-side", "bottom", "-fill", "x");
    y.cagir("pack", alt_cerceve, "-side", "bottom", "-fill", "x");
    y.cagir("pack", ust, "-side", "top", "-fill", "both", "-expand", 1);
    // Makes one log page and returns its path, which the caller keeps for the writer. The text is
    // disabled so the user can't type in it, which is why `_log_parca_yaz` has to unlock it for
    // each insert.
    auto alan = [&](const std::string& ad, const char* baslik, const char* simge_adi) {
        const std::string t = nb + "." + ad;
        y.cagir("text", t, "-height", 5, "-font", tk::liste("Consolas", 9), "-background", "white", "-relief", "flat",
                "-highlightthickness", 0, "-padx", 4, "-state", "disabled", "-wrap", "word", "-foreground", "#1F2937");
        y.cagir(nb, "add", t, "-text", baslik, "-image", ui::simge(y, simge_adi, 14).ad(), "-compound", "left");
        return t;
    };
    log_cizim = alan("cizim", "Çizim", "cizim_sekme");
    log_sistem = alan("sistem", "Sistem", "sistem_sekme");
    // The basic tools are used just when no builder is set, so the two sets of canvas bindings are
    // not both made. Either way the canvas must exist by now, because they bind to it.
    if (nest_kancalari().orta_araclar)
        orta_araclar_ = nest_kancalari().orta_araclar(*this, alt_cerceve);
    else
        orta_araclar_ = std::make_unique<TemelAraclar>(*this);
}

// Widgets packed to the right stand from the edge inwards: the combobox outermost, then its label,
// the separator and the pointer's text. The left text is packed last and takes what remains.
void NestPenceresi::_durum_cubugu() {
    const std::string f = pen_ + ".durum";
    y.cagir("frame", f, "-background", PANEL_BG, "-highlightthickness", 1, "-highlightbackground", CIZGI,
            "-highlightcolor", CIZGI);
    y.cagir("pack", f, "-side", "bottom", "-fill", "x");
    const std::string cb = f + ".hassas";
    // The list offers common steps, but the box is left editable, so `hassas_var` can hold any
    // text the user types.
    y.cagir("ttk::combobox", cb, "-width", 6, "-textvariable", hassas_var, "-values",
            std::vector<std::string>{"0.1", "0.5", "1", "2", "5", "10", "50"});
    y.cagir("pack", cb, "-side", "right", "-padx", tk::liste(0, 4), "-pady", 1);
    y.cagir("label", f + ".hl", "-text", "Hassas ayar", "-font", tk::liste("Segoe UI", 9), "-background", PANEL_BG);
    y.cagir("pack", f + ".hl", "-side", "right");
    y.cagir("frame", f + ".ayirici", "-background", CIZGI, "-width", 1);
    y.cagir("pack", f + ".ayirici", "-side", "right", "-fill", "y", "-padx", 4);
    durum_sag = f + ".sag";
    y.cagir("label", durum_sag, "-text", tk::Ham{"0,00, 0,00"}, "-font", tk::liste("Segoe UI", 9), "-background",
            PANEL_BG);
    y.cagir("pack", durum_sag, "-side", "right");
    durum_sol = f + ".sol";
    y.cagir("label", durum_sol, "-text", "", "-foreground", "#475467", "-font", tk::liste("Segoe UI", 9),
            "-background", PANEL_BG, "-anchor", "w");
    y.cagir("pack", durum_sol, "-side", "left", "-fill", "x", "-expand", 1);
    // Just a change of width starts a new layout. Moving the left text to its own row changes the
    // bar's height and fires this event again; reacting to that too would repeat the work for
    // nothing.
    y.bagla(f, "<Configure>", [this](tk::Olay& e) {
        if (e.genislik != _durum_genislik) _durum_sigdir(true);
    });
}

// Compares what the label holds before and after, not the argument, because the text shown may
// differ from the one passed in. Writing the same message again then costs no new measuring.
void NestPenceresi::durum_sol_yaz(const std::string& metin) {
    if (!y.var_mi(durum_sol)) return;
    const std::string once = y.cagir(durum_sol, "cget", "-text").metin();
    y.cagir(durum_sol, "configure", "-text", metin);
    if (y.cagir(durum_sol, "cget", "-text").metin() != once) _durum_sigdir(true);
}

// With `yeniden` the widths are measured and stored; without it the stored ones are reused, so
// following the pointer costs little. `_durum_ayri` still holds the old layout until the last
// line, and the widgets are repacked just when the layout changes.
void NestPenceresi::_durum_sigdir(bool yeniden) {
    if (!y.var_mi(durum_sol)) return;
    if (!yeniden && _durum_ayri) return;  // up already: the pointer's text moves nothing
    const std::string f = pen_ + ".durum";
    if (yeniden) {
        _durum_genislik = y.cagir("winfo", "width", f).tam();
        const std::string metin = y.cagir(durum_sol, "cget", "-text").metin();
        // Padding and border count on both sides: 1 and 1 give 2 * (1 + 1) = 4 pixels on top of
        // the measured text.
        const long long kenar =
            2 * (y.cagir(durum_sol, "cget", "-padx").tam() + y.cagir(durum_sol, "cget", "-borderwidth").tam());
        _durum_sol_px = metin.empty() ? 0.0
                                      : static_cast<double>(y.cagir("font", "measure", y.cagir(durum_sol, "cget", "-font"),
                                                                    tk::Ham{metin}).tam() + kenar);
        // The right-hand group's widgets with their padding, durum_sag apart
        // (its text follows the pointer).
        _durum_sabit_px = 2.0 * static_cast<double>(y.cagir(f, "cget", "-highlightthickness").tam());
        for (const tk::Nesne& w : y.cagir("pack", "slaves", f).liste()) {
            const std::string ad = w.metin();
            if (ad == durum_sol || ad == durum_sag) continue;
            const std::vector<tk::Nesne> pad = y.cagir("dict", "get", y.cagir("pack", "info", ad), "-padx").liste();
            double p = 0.0;
            for (const tk::Nesne& v : pad) p += static_cast<double>(v.tam());
            // Tk reports padding as one number for both sides or as a pair. The separator's 4
            // therefore becomes 8, while the combobox's pair 0 and 4 is already the full sum, 4.
            if (pad.size() == 1) p *= 2.0;
            _durum_sabit_px += static_cast<double>(y.cagir("winfo", "reqwidth", ad).tam()) + p;
        }
    }
    if (_durum_genislik <= 1) return;  // not shown yet: its <Configure> comes
    // Measured on each call, since this text follows the pointer and its width changes with the
    // digits.
    const double sag = _durum_sabit_px + static_cast<double>(y.cagir("winfo", "reqwidth", durum_sag).tam());
    const bool ayri = durum_ayri_satir(_durum_ayri, yeniden, _durum_sol_px, sag, static_cast<double>(_durum_genislik));
    if (ayri) {
        // Leaves 12 pixels free at the bar's width, so 800 wraps at 788. The floor of 40 matters
        // in a very narrow bar, because a wrap length of 0 would mean no wrapping at all.
        const long long sinir = std::max<long long>(40, _durum_genislik - 12);
        y.cagir(durum_sol, "configure", "-wraplength", sinir, "-justify", "left");
        if (!_durum_ayri) {
            const std::vector<tk::Nesne> sira = y.cagir("pack", "slaves", f).liste();
            // The label has to stand ahead of every other widget in the packing order to get a row
            // of the full width; behind them it would get just the space they leave.
            y.cagir("pack", "configure", durum_sol, "-side", "top", "-fill", "x", "-expand", 0, "-before",
                    sira.front().metin());
        }
    } else if (_durum_ayri) {
        y.cagir(durum_sol, "configure", "-wraplength", 0);
        // Goes back to the end of the order, behind `durum_sag`, so the right-hand group takes its
        // room first again.
        y.cagir("pack", "configure", durum_sol, "-side", "left", "-fill", "x", "-expand", 1, "-after", durum_sag);
    }
    _durum_ayri = ayri;
}

void NestPenceresi::log(const std::string& metin, bool sistem) {
    _log_yaz({sistem, yerel_zaman("%H:%M:%S"), "", metin, false});
}

// The lines share one time stamp, taken when they are queued. The first piece is written at once;
// lines already waiting stand in front in the queue, so they still come out first.
void NestPenceresi::log_satirlari(const std::vector<std::pair<std::string, std::string>>& satirlar) {
    if (satirlar.empty()) return;
    const std::string saat = yerel_zaman("%H:%M:%S");
    for (const auto& [on, mesaj] : satirlar) _log_sirasi.push_back({false, saat, on, mesaj, true});
    _log_parca_yaz();
}

void NestPenceresi::_log_yaz(LogSatiri s) {
    // Behind lines still waiting, in their order.
    _log_sirasi.push_back(std::move(s));
    // A size of 1 means nothing was waiting, and the line is written now. Otherwise the timer
    // already set for the earlier lines will reach this one too.
    if (_log_sirasi.size() == 1) _log_parca_yaz();
}

// The waiting lines, for at most a few tens of milliseconds at a time, one
// insert per pane; the rest after the window's next events. (The insert
// and its layout are not timed: a thousand lines a piece at most keep them
// short too.)
void NestPenceresi::_log_parca_yaz() {
    const auto bas = std::chrono::steady_clock::now();
    std::string metin[2];
    for (std::size_t i = 0; !_log_sirasi.empty(); ++i) {
        // The clock is read just at every 256th line, at `i` 255, 511 and 767, because reading it
        // for each line would be wasted time; 1000 lines end the piece in any case.
        if (i == 1000 || ((i & 255) == 255 && std::chrono::steady_clock::now() - bas >= std::chrono::milliseconds(40)))
            break;
        const LogSatiri& s = _log_sirasi.front();
        const std::string satir = s.on + (s.mesaj_cevrilir ? velmorak::t(s.mesaj) : s.mesaj);
        metin[s.sistem ? 1 : 0] += s.saat + "  " + velmorak::t(satir) + "\n";
        // `s` refers to the front of the queue, so the line may be removed just after its last
        // use.
        _log_sirasi.pop_front();
    }
    for (int i = 0; i < 2; ++i) {
        const std::string& t = i ? log_sistem : log_cizim;
        // The lines have left the queue by now, so those for a pane that isn't built yet, or is
        // gone, are dropped and not kept for later.
        if (metin[i].empty() || t.empty() || !y.var_mi(t)) continue;
        // A disabled Tk text ignores inserts from the program as well, so it is unlocked for the
        // write and locked again after it.
        y.cagir(t, "configure", "-state", "normal");
        y.cagir(t, "insert", "end", tk::Ham{metin[i]});
        y.cagir(t, "see", "end");
        y.cagir(t, "configure", "-state", "disabled");
    }
    // `log_satirlari` can call this while the timer is already waiting; the test keeps a second
    // one from being started.
    if (!_log_sirasi.empty() && !_log_zamanlayici.bekliyor())
        _log_zamanlayici = y.sonra(1, [this] { _log_parca_yaz(); });
}

// Null when no sheet is active or the index lies past the end, as after sheets were removed. The
// pointer leads into the job's vector, so it must not be kept across a change to the list of
// sheets.
Levha* NestPenceresi::levha_yaz() {
    if (tv.aktif < 0 || static_cast<std::size_t>(tv.aktif) >= is_->levhalar.size()) return nullptr;
    return &is_->levhalar[static_cast<std::size_t>(tv.aktif)];
}

// Without a shell, or with one that has no settings, the window's own `bos_ortak_` is used: values
// set there last as long as the window.
Json& NestPenceresi::_ortak() { return ortak_ayar(kabuk ? kabuk->ayarlar() : nullptr, bos_ortak_); }

// The shell's settings need the key path to "nest", while `bos_ortak_` stands for that section
// itself and takes no path.
JsonYeri NestPenceresi::_ortak_yeri() {
    Json* a = kabuk ? kabuk->ayarlar() : nullptr;
    return a ? JsonYeri(a, {"nest"}) : JsonYeri(&bos_ortak_);
}

// True while the answer of an overlap check is still owed, or while the left or right panel is
// making pictures.
bool NestPenceresi::arka_plan_isi_var() const {
    if (!_cakisma_guncel) return true;
    for (const auto* b : {&sol_panel_, &sag_panel_})
        if (*b && (*b)->arka_isi_var()) return true;
    return false;
}

// The thumbnails belong to the parts list, which sets this function; without that panel it is
// empty and must not be called.
void NestPenceresi::_onbellekleri_bosalt() {
    tv.kontur.bosalt();
    tv.telafi.bosalt();
    if (resimleri_bosalt) resimleri_bosalt();
}

void NestPenceresi::_buluta_gonder() {
    if (!kabuk) return;
    try {
        kabuk->telefona_gonder(*this);
    } catch (const std::exception& e) {
        log("Telefona gönderilemedi: " + std::string(e.what()), true);
    }
}

void NestPenceresi::_yardim() {
    static int sayac = 0;
    // Each call opens another window under a fresh number, since Tk refuses to create a path that
    // exists. As a child of the main window it is destroyed along with it.
    const std::string w = pen_ + ".yardim" + std::to_string(++sayac);
    y.cagir("toplevel", w);
    y.cagir("wm", "title", w, "Yazılım yardımı — kısayollar");
    y.cagir("wm", "transient", w, pen_);
    y.cagir("label", w + ".l", "-text", dialogs::KISAYOLLAR(), "-font", tk::liste("Consolas", 9), "-justify", "left");
    y.cagir("pack", w + ".l", "-padx", 14, "-pady", 12);
}

// ------------------------------------------------------------- shell glue

namespace {

// Holds a reference to the application, which must therefore outlive every window that owns this
// adapter.
class UygulamaKabugu : public Kabuk {
public:
    explicit UygulamaKabugu(app::Uygulama& u) : u_(u) {}
    Json* ayarlar() override { return &u_.ayarlar(); }
    void ayarlari_yaz() override { u_.ayarlari_yaz(); }
    void son_dosya_ekle(const std::string& yol) override { u_.son_dosya_ekle(yol); }
    void yogunluk_ayarla(const std::string& deger) override {
        // Entries with another name or without a variable are passed over, so with no density
        // entry the call does nothing.
        for (auto& [ad, v] : u_.fiyat_degiskenleri().oranlar)
            if (ad == "yogunluk" && v) v->ata(deger);
    }
    // Null while the application has no price tool, so callers have to test it at each use.
    app::FiyatDegiskenleri* fiyat_degiskenleri() override {
        return u_.app() ? &u_.app()->degiskenler() : nullptr;
    }
    // The `nest::` is needed: inside this method the plain name would find the member itself and
    // not the free function.
    void telefona_gonder(NestPenceresi& n) override { nest::telefona_gonder(u_, n); }
    bool telefon_penceresi(const std::string& ust) override {
        u_.telefon_penceresi(ust);
        return true;
    }

private:
    app::Uygulama& u_;
};

}  // namespace

std::unique_ptr<Kabuk> uygulama_kabugu(app::Uygulama& u) { return std::make_unique<UygulamaKabugu>(u); }

// Has to run before the first nesting window is built, because each window takes its panel
// builders from these hooks during construction.
void kabuga_bagla() {
    // The command groups also fill the hooks of windows that open before
    // any nesting window: the nest task window of the first new job draws
    // shaped remnants through one of them.
    komutlari_kaydet();
    panelleri_bagla();  // the parts list and the results list
    seridi_bagla();  // the top bar with the command search, and the ribbon
    telefon_kaynaklarini_bagla();  // the phone server reads the open job and the prices
    tuval_araclarini_bagla();  // the bar under the canvas and the canvas bindings
    // The job is moved into the window, so the caller's object must not be used as a job
    // afterwards. No boxes are passed, which gives the window the Tk ones.
    app::kancalar().nest_penceresi = [](app::Uygulama& u, Is&& is_) -> std::shared_ptr<app::NestPenceresi> {
        return std::make_shared<NestPenceresi>(u.y(), u.kok(), uygulama_kabugu(u), std::move(is_));
    };
    // The new job goes through the nest task window.
    app::kancalar().yeni_yuva = [](app::Uygulama& u, bool hizli, const std::vector<std::string>& dxfler,
                                   const yukleme::Analiz_haritasi& onbellek) {
        // The empty braces are the list of drawn part types: this road brings drawing files only.
        kabuk_yeni_yuva(u, hizli, dxfler, {}, onbellek);
    };
    app::kancalar().yeni_cizim = [](app::Uygulama& u) { kabuk_yeni_cizim(u); };
}

}  // namespace velmorak::nest
