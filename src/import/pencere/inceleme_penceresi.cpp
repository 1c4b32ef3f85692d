/*
 * Builds and runs the modal review window in which drawings are checked, repaired and either
 * accepted or passed to the editor. The state is one analysis, one settings record and one set of
 * decisions per file; each repair changes the decisions, yeniden checks the drawing again, and
 * dosya_sec refreshes the lists and the canvas from the new analysis. Drawing goes through ciz,
 * which shows either the grid of all files or the active one and defers requests that arrive while
 * it runs. Thumbnails and the editor's preparation run on workers whose results are polled by
 * timers, so the widget calls stay in the window's own callbacks. on_tanimla creates the window,
 * waits until it is destroyed and returns what it left behind.
 */
#include "import/pencere/inceleme_penceresi.h"

#include "core/arka_is.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "editor/cizim_editoru.h"
#include "editor/cizim_geo.h"
#include "editor/editor_giris.h"
#include "import/pencere/dosya_secici.h"
#include "import/pencere/okuma_penceresi.h"
#include "import/pencere/onizleme_tuval.h"
#include "parts/cizim_model.h"
#include "ui/marka.h"
#include "ui/simge.h"
#include "tk/modal.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unordered_map>

namespace velmorak::inceleme {

namespace {

using tk::Ham;
using Liste = std::vector<std::string>;

const char* const ZEMIN = "#F0F0F0";
const Liste YAZI = {"Segoe UI", "9"};
const Liste YAZI_8 = {"Segoe UI", "8"};

// Makes a widget path that is not reused, because the counter outlives each window. The root "."
// is dropped as a prefix, since its children start with a single dot: "." gives ".on_tanim1", and
// ".a" then gives ".a.on_tanim2".
std::string yeni_yol(const std::string& ust) {
    static unsigned long sayac = 0;
    return (ust == "." ? std::string() : ust) + ".on_tanim" + std::to_string(++sayac);
}

std::string sayi_metni(double v, const char* kalip) {
    char b[64];
    std::snprintf(b, sizeof b, kalip, v);
    return b;
}

tk::Nesne degerler(const Liste& l) {
    return tk::Nesne::listeden(std::span<const std::string>(l));
}

}  // namespace

// The messages of one editor preparation. The worker holds this by shared
// ownership together with the analyses it reads, so neither goes while it runs.
struct OnTanimlama::Hazirlama {
    // One record serves three kinds of message. Progress uses i, n and the file name; the final
    // message carries the prepared result, which may be empty; a failure puts its error text into
    // `ad`.
    struct Mesaj {
        enum Tur { ilerleme, bitti, hata } tur = ilerleme;
        int i = 0, n = 0;
        std::string ad;
        std::optional<Hazirlik> h;
    };
    std::mutex kilit;
    std::deque<Mesaj> kuyruk;
    void koy(Mesaj m) {
        std::lock_guard k(kilit);
        kuyruk.push_back(std::move(m));
    }
    // Takes the whole queue in one exchange, so the lock is held for the swap and not while the
    // window handles the messages. The worker can go on adding meanwhile.
    std::deque<Mesaj> al() {
        std::lock_guard k(kilit);
        return std::exchange(kuyruk, {});
    }
};

// ------------------------------------------------------------ construction

OnTanimlama::OnTanimlama(tk::Yorumlayici& y, std::string ust, const Analiz_haritasi& analizler_,
                         JsonYeri ayar_kayit, Secenekler secenek)
    : y_(y),
      ust_(std::move(ust)),
      ayar_kayit_(std::move(ayar_kayit)),
      secenek_(std::move(secenek)),
      fark_var_(y.degisken<bool>(false)),
      tur_var_(y.degisken<std::string>("dosya")) {
    // Null analyses and repeated paths are left out here and again in dosya_ekle. The rest of the
    // class depends on it: the list and the grid dereference each entry without a test. Every
    // accepted file also gets its own settings and an empty decision record.
    for (const auto& [yol, an] : analizler_) {
        if (!an || bul(analizler, yol)) continue;
        analizler.emplace_back(yol, an);
        ayarlar[yol] = an->ayarlar;
        duzeltme[yol] = bos_duzeltme();
    }
    // The form starts from the first file's settings, or from the defaults when there is no file.
    ayar = analizler.empty() ? VARSAYILAN_AYARLAR : ayarlar[analizler.front().first];
    K = _olcek(y_);

    p = yeni_yol(ust_);
    y_.cagir("toplevel", p);
    // It comes at the end of the reading, often with the user gone to
    // another program meanwhile: there it leaves the keyboard alone.
    tk::kendiliginden_acilir(y_, p);
    y_.cagir("wm", "title", p, "Önceden tanımlanan parça — kontrol");
    ekrana_sigdir(y_, p, 1500 * K, 900 * K, 1000 * K, 640 * K);
    try {
        ui::ikon_uygula(y_, p);
    } catch (const std::exception&) {
    }
    tam_ekran_ = Tam_ekran(y_, p);
    // A binding on a toplevel also receives the events of the widgets inside it, so the path is
    // compared first. The timers are cancelled because their callbacks would address widgets that
    // no longer exist.
    y_.bagla(p, "<Destroy>", [this](tk::Olay& e) {
        if (e.widget != p) return;
        kapandi_ = true;
        nabiz_z_.iptal();
        goster_z_.iptal();
        ilerleme_z_.iptal();
        ciz_z_.iptal();
        tam_ekran_.iptal();
    });

    arayuz();
    dosyalari_listele();
    if (!analizler.empty()) {
        std::string ilk = analizler.front().first;
        // The first file with an error is made the active one, so that its findings are at hand;
        // without errors it is the first file.
        for (const auto& [yol, an] : analizler)
            if (hatali_mi(*an)) {
                ilk = yol;
                break;
            }
        // The window opens on the grid of all files: the file's own page is
        // listed, not drawn.
        kuruluyor_ = true;
        dosya_sec(ilk);
        kuruluyor_ = false;
    }
    hepsi_goster();
    // The title bar's close button counts as cancelling, with no result, rather than as accepting.
    tk::kapanis_protokolu(y_, p, [this] { iptal(); });
}

OnTanimlama::~OnTanimlama() {
    nabiz_z_.iptal();
    goster_z_.iptal();
    ilerleme_z_.iptal();
    ciz_z_.iptal();
    resim_z_.iptal();
    hucre_z_.iptal();
    tam_ekran_.iptal();
    // Pictures still being made end on their own; they are dropped.
    resim_isleri_.clear();
    // A preparation still running keeps its own state; its result is dropped.
    hazirlama_.reset();
    // The window may have been destroyed already by kapat, and an exception leaving a destructor
    // would end the program. A failing destroy is therefore swallowed.
    try {
        if (y_.var_mi(p)) y_.cagir("destroy", p);
    } catch (const std::exception&) {
    }
}

// tkwait runs the event loop until the window is destroyed, so every handler of this class runs
// inside this call. The results are complete once it returns.
void OnTanimlama::bekle() {
    if (kapandi_ || !y_.var_mi(p)) return;
    grab_al();
    y_.cagir("tkwait", "window", p);
}

void OnTanimlama::grab_al() {
    if (kapandi_ || !y_.var_mi(p)) return;
    // The helper is created once and resumed afterwards, so this method can be called after each
    // interruption: a closed progress window, a message, or an editor left without a result.
    if (modal_) {
        modal_->devam();
        return;
    }
    // A window of its own (not transient): it keeps its place; the grab,
    // the focus and giving both back are the modal helper's.
    std::vector<std::string> sahipler;
    try {
        const std::string ust = y_.cagir("wm", "transient", p).metin();
        if (!ust.empty()) sahipler = {ust, "."};
    } catch (const TkHatasi&) {
    }
    modal_ = std::make_unique<tk::Modal>(y_, p, std::move(sahipler));
}

void OnTanimlama::kapat() {
    // The modal helper goes first, while its window still exists. kapandi_ is set before the
    // destroy so that handlers triggered by it return early; the destroy itself ends the wait in
    // bekle.
    modal_.reset();
    kapandi_ = true;
    if (y_.var_mi(p)) y_.cagir("destroy", p);
}

void OnTanimlama::mesaj_kutusu(const std::string& tur, const std::string& baslik, const std::string& metin) {
    // A callback given by the caller takes the place of the native box, here and in soru, so the
    // window can be driven without one.
    if (secenek_.kutular.mesaj) {
        secenek_.kutular.mesaj(p, tur, baslik, metin);
        return;
    }
    const char* simge = tur == "hata" ? "error" : tur == "uyari" ? "warning" : "info";
    y_.cagir("tk_messageBox", "-parent", p, "-icon", simge, "-title", baslik, "-message", metin);
}

bool OnTanimlama::soru(const std::string& baslik, const std::string& metin) {
    if (secenek_.kutular.evet_hayir) return secenek_.kutular.evet_hayir(p, baslik, metin);
    return y_.cagir("tk_messageBox", "-parent", p, "-icon", "question", "-type", "yesno", "-title", baslik,
                    "-message", metin)
               .metin() == "yes";
}

// ------------------------------------------------------------------ layout

void OnTanimlama::arayuz() {
    // Design pixels become screen pixels by the scale and are cut to whole numbers: 290 at K =
    // 1.25 gives 362.
    auto px = [this](double v) { return static_cast<long long>(v * K); };
    y_.cagir(p, "configure", "-background", ZEMIN);

    // The bottom bar first, so that a small window keeps its buttons.
    const std::string alt = p + ".alt";
    y_.cagir("frame", alt, "-background", ZEMIN);
    y_.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 8, "-pady", 6);
    // The buttons are packed before the hint, so that a narrow screen wraps
    // the hint instead of cutting a button.
    y_.cagir("label", alt + ".ipucu", "-text",
             "Her parça önce burada kontrol edilir: çizimi düzenleyin ya da doğrudan içeri alın.   F11: tam ekran",
             "-background", ZEMIN, "-foreground", "#4B5563", "-font", YAZI, "-anchor", "w", "-justify", "left");
    // The full-screen glyph has no shape in the installed fonts: the drawn icon stands before the words.
    y_.cagir("ttk::button", alt + ".kapla", "-text", "Ekranı kapla", "-image", ui::simge(y_, "tam_ekran", 16),
             "-compound", "left", "-width", 16, "-command",
             y_.geri_cagri(alt + ".kapla", [this] { ekrani_kapla(y_, p); }));
    const std::array<std::pair<const char*, std::function<void()>>, 4> dugmeler = {{
        {"İptal et", [this] { iptal(); }},
        {"Hepsini içeri al", [this] { yuva_kur(); }},
        {"İçeri al", [this] { iceri_al(); }},
        {"Çizimi düzenle", [this] { cizmeye_git(); }},
    }};
    // Packed from the right, the first entry ends up at the far right and the last one furthest to
    // the left.
    for (std::size_t i = 0; i < dugmeler.size(); ++i) {
        const std::string d = alt + ".d" + std::to_string(i);
        y_.cagir("ttk::button", d, "-text", dugmeler[i].first, "-width", 16, "-command",
                 y_.geri_cagri(d, dugmeler[i].second));
        y_.cagir("pack", d, "-side", "right", "-padx", 4);
    }
    // This path names "İçeri al" by its index in the table above. If the table is reordered, the
    // index has to follow, or al_durumu would switch another button off.
    b_al = alt + ".d2";
    // The hint asks for no width of its own: it takes what the buttons leave
    // and wraps to it.
    y_.cagir(alt + ".ipucu", "configure", "-width", 1);
    y_.cagir("pack", alt + ".ipucu", "-side", "left", "-fill", "x", "-expand", 1);
    y_.cagir("pack", alt + ".kapla", "-side", "left", "-padx", Liste{"12", "0"});
    y_.bagla(alt + ".ipucu", "<Configure>", [this, ipucu = alt + ".ipucu"](tk::Olay& e) {
        y_.cagir(ipucu, "configure", "-wraplength", std::max(e.genislik - 4, 100));
    });

    const std::string govde = p + ".govde";
    y_.cagir("panedwindow", govde, "-orient", "horizontal", "-sashwidth", 4, "-background", "#D4D7DC",
             "-borderwidth", 0);
    y_.cagir("pack", govde, "-fill", "both", "-expand", 1);
    const std::string sol = govde + ".sol", orta = govde + ".orta", sag = govde + ".sag";
    govde_ = govde;
    // The first layout from the screen's width (the window opens zoomed);
    // the window's own width decides from its first <Configure> on.
    dar_ = tk::calisma_alani(y_, p).genislik < DAR_SINIR * K;
    const long long sag_g = px(300);
    y_.cagir("frame", sol, "-background", ZEMIN);
    y_.cagir("frame", orta, "-background", ZEMIN);
    y_.cagir("frame", sag, "-background", ZEMIN, "-width", sag_g);
    // Only the drawing grows and shrinks with the window: by default the last
    // pane would take its share and cut the lists and buttons on the right.
    // The side panes' widths are the layout's (duzen).
    y_.cagir(govde, "add", sol, "-stretch", "never");
    y_.cagir(govde, "add", orta, "-stretch", "always");
    y_.cagir(govde, "add", sag, "-minsize", px(290), "-width", sag_g, "-stretch", "never");

    // Left: the files.
    y_.cagir("label", sol + ".baslik", "-text", "Parçalar dosyası", "-background", ZEMIN, "-foreground", "#6B7280",
             "-font", YAZI);
    y_.cagir("pack", sol + ".baslik", "-anchor", "w", "-padx", 4);
    const std::string lej = sol + ".lej";
    y_.cagir("frame", lej, "-background", ZEMIN);
    y_.cagir("pack", lej, "-fill", "x", "-padx", 6, "-pady", 6);
    // "+" in place of the full-width plus sign, which the installed fonts lack.
    // Packed first, so the legend beside it wraps rather than cut it.
    y_.cagir("button", lej + ".ekle", "-text", "+\ndosya", "-font", YAZI_8, "-relief", "groove", "-background",
             "#F8F9FA", "-width", 7, "-command", y_.geri_cagri(lej + ".ekle", [this] { dosya_ekle(); }));
    y_.cagir("pack", lej + ".ekle", "-side", "right");
    y_.cagir("frame", lej + ".s", "-background", ZEMIN);
    y_.cagir("pack", lej + ".s", "-side", "left", "-fill", "x", "-expand", 1);
    const std::array<std::pair<const char*, const char*>, 2> satirlar = {
        {{"#22C55E", "Hepsini yasal olarak tanı"}, {"#DC2626", "Çizimde hatalar var."}}};
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const std::string s = lej + ".s.l" + std::to_string(i);
        y_.cagir("frame", s, "-background", ZEMIN);
        y_.cagir("pack", s, "-anchor", "w", "-pady", 2);
        y_.cagir("canvas", s + ".n", "-width", 14, "-height", 14, "-background", ZEMIN, "-highlightthickness", 0);
        y_.cagir(s + ".n", "create", "oval", 2, 2, 12, 12, "-fill", satirlar[i].first, "-outline", "");
        y_.cagir("label", s + ".m", "-text", satirlar[i].second, "-background", ZEMIN, "-font", YAZI, "-justify",
                 "left");
        y_.cagir("pack", s + ".n", "-side", "left");
        y_.cagir("pack", s + ".m", "-side", "left", "-padx", 4);
    }
    // The legend's texts wrap at the width left beside the button (less
    // the dot, the padding and the label's border).
    y_.bagla(lej + ".s", "<Configure>", [this, lej](tk::Olay& e) {
        if (e.genislik <= 1) return;
        for (std::size_t i = 0; i < 2; ++i)
            y_.cagir(lej + ".s.l" + std::to_string(i) + ".m", "configure", "-wraplength", std::max(e.genislik - 26, 60));
    });
    dosya_ozet = sol + ".ozet";
    y_.cagir("label", dosya_ozet, "-text", "", "-background", "white", "-font", YAZI, "-anchor", "w", "-justify",
             "left");
    y_.cagir("pack", dosya_ozet, "-fill", "x", "-padx", 2);
    y_.bagla(dosya_ozet, "<Configure>", [this](tk::Olay&) { ozet_yaz(); });
    const std::string liste_cer = sol + ".liste";
    y_.cagir("frame", liste_cer, "-background", "white");
    y_.cagir("pack", liste_cer, "-fill", "both", "-expand", 1, "-padx", 2);
    dosya_liste = liste_cer + ".c";
    y_.cagir("ttk::scrollbar", liste_cer + ".kay", "-orient", "vertical", "-command", Liste{dosya_liste, "yview"});
    y_.cagir("canvas", dosya_liste, "-background", "white", "-highlightthickness", 0, "-yscrollcommand",
             Liste{liste_cer + ".kay", "set"}, "-width", px(240));
    y_.cagir("pack", liste_cer + ".kay", "-side", "right", "-fill", "y");
    y_.cagir("pack", dosya_liste, "-side", "left", "-fill", "both", "-expand", 1);
    y_.bagla(dosya_liste, "<Button-1>", [this](tk::Olay& e) { dosya_tik(e.y); });
    y_.bagla(dosya_liste, "<Configure>", [this](tk::Olay&) { dosyalari_listele(); });
    y_.tekerlek_kaydet(dosya_liste, [this](const tk::TekerlekOlayi& t) { liste_tekerlek(t.adim < 0 ? -1 : 1); });

    // Centre: the tool row, the drawing area and the settings panel.
    const std::string ust_s = orta + ".ust";
    y_.cagir("frame", ust_s, "-background", ZEMIN);
    y_.cagir("pack", ust_s, "-fill", "x");
    y_.cagir("ttk::button", ust_s + ".hepsi", "-text", "▦ Hepsi tek sayfada", "-command",
             y_.geri_cagri(ust_s + ".hepsi", [this] { hepsi_goster(); }));
    y_.cagir("pack", ust_s + ".hepsi", "-side", "left", "-padx", 4);
    y_.cagir("ttk::checkbutton", ust_s + ".fark", "-text", "dosya farklılığını göster (orijinal | tanınan)",
             "-variable", fark_var_, "-style", "Fark.TCheckbutton", "-command",
             y_.geri_cagri(ust_s + ".fark", [this] { ciz(); }));
    y_.cagir("pack", ust_s + ".fark", "-side", "left", "-padx", 4);
    // Beside the button the check's text wraps at the width left to it
    // (less its box and padding).
    y_.bagla(ust_s, "<Configure>", [this, ust_s](tk::Olay& e) {
        if (e.genislik <= 1 || kapandi_) return;
        // The free width is the row less the button's requested width, 16 pixels of padding and 24
        // for the check's own box: a 700 pixel row with a 150 pixel button leaves 510. It is not
        // allowed below 120.
        const long long yer =
            std::max<long long>(e.genislik - y_.cagir("winfo", "reqwidth", ust_s + ".hepsi").tam() - 16 - 24, 120);
        // A style's change lays out every widget of it again: only a new width.
        if (yer == fark_sarma_) return;
        fark_sarma_ = yer;
        y_.cagir("ttk::style", "configure", "Fark.TCheckbutton", "-wraplength", yer);
    });
    // The colour legend on a line of its own under the tools: on one line
    // with them it is cut off on a narrow screen.
    const std::string lejant = orta + ".lejant";
    y_.cagir("frame", lejant, "-background", ZEMIN);
    y_.cagir("pack", lejant, "-fill", "x");
    // The legend flows over as many lines as its width needs; the line
    // frames come before the labels, so that the labels stand over them.
    for (std::size_t i = 0; i < 6; ++i)
        y_.cagir("frame", lejant + ".s" + std::to_string(i), "-background", ZEMIN);
    const std::array<std::pair<const char*, const char*>, 6> renkler = {{
        {"#22C55E", "geçerli kontur (ok: kesim yönü)"},
        {"#EF4444", "hatalı / açık"},
        {"#F59E0B", "iç açık çizgi"},
        {"#60A5FA", "işaretleme"},
        {"#C084FC", "tabaka"},
        {"#6B7280", "silinen"},
    }};
    for (std::size_t i = 0; i < renkler.size(); ++i) {
        const std::string l = lejant + ".l" + std::to_string(i);
        y_.cagir("label", l, "-text", Ham{"■ " + t(renkler[i].second)}, "-foreground", renkler[i].first,
                 "-background", ZEMIN, "-font", YAZI_8);
        lejant_.push_back(l);
    }
    y_.bagla(lejant, "<Configure>", [this, lejant](tk::Olay& e) { lejant_diz(lejant, e.genislik); });
    // Width 0 stands for not known yet: all the labels go on the first line, and the first
    // <Configure> with a real width spreads them.
    lejant_diz(lejant, 0);

    const std::string ayar_p = orta + ".ayar";
    cizim_cer = orta + ".cizim";
    y_.cagir("frame", cizim_cer, "-background", "black");
    y_.cagir("frame", ayar_p, "-background", ZEMIN);
    // The panel is packed before the drawing area so that a short window
    // takes the height from the drawing, not from the settings.
    y_.cagir("pack", ayar_p, "-side", "bottom", "-fill", "x");
    y_.cagir("pack", cizim_cer, "-fill", "both", "-expand", 1);
    t_ana = cizim_cer + ".ana";
    t_orj = cizim_cer + ".orj";
    mesaj = cizim_cer + ".mesaj";
    y_.cagir("canvas", t_ana, "-background", "black", "-highlightthickness", 0, "-cursor", "crosshair");
    y_.cagir("canvas", t_orj, "-background", "black", "-highlightthickness", 0);
    y_.cagir("label", mesaj, "-text", "", "-background", "black", "-foreground", "#F87171", "-font",
             Liste{"Segoe UI", "12"});
    y_.bagla(t_ana, "<Configure>", [this](tk::Olay&) { tuval_boyutlandi(); });
    y_.bagla(t_orj, "<Configure>", [this](tk::Olay&) { tuval_boyutlandi(); });
    // The position is taken from root coordinates less the canvas's own origin, which gives the
    // canvas pixel to zoom about. The two factors are reciprocal, so one step in and one step out
    // return to the same scale.
    y_.tekerlek_kaydet(t_ana, [this](const tk::TekerlekOlayi& t) {
        const double x = t.olay.kok_x - y_.cagir("winfo", "rootx", t_ana).tam();
        const double yy = t.olay.kok_y - y_.cagir("winfo", "rooty", t_ana).tam();
        yakinlas(x, yy, t.adim < 0 ? 1.2 : 1 / 1.2);
    });
    // The press stores the starting point of a drag; kaydir moves the view by the distance from it
    // and then stores the new point.
    for (const char* d : {"<ButtonPress-2>", "<ButtonPress-3>"})
        y_.bagla(t_ana, d, [this](tk::Olay& e) { kay_ = std::pair(e.x, e.y); });
    for (const char* d : {"<B2-Motion>", "<B3-Motion>"})
        y_.bagla(t_ana, d, [this](tk::Olay& e) { kaydir(e.x, e.y); });
    y_.bagla(t_ana, "<Double-Button-2>", [this](tk::Olay&) { sigdir(); });
    y_.bagla(t_ana, "<Double-Button-1>", [this](tk::Olay&) {
        if (!hepsi) sigdir();
    });
    y_.bagla(t_ana, "<Button-1>", [this](tk::Olay& e) { tuval_tik(e.x, e.y); });
    y_.bagla(t_ana, "<Motion>", [this](tk::Olay& e) { tuval_hareket(e.x, e.y); });

    const std::string baslik = ayar_p + ".baslik";
    y_.cagir("frame", baslik, "-background", ZEMIN);
    y_.cagir("pack", baslik, "-fill", "x", "-pady", Liste{"6", "2"});
    y_.cagir("label", baslik + ".m", "-text", "Önceden tanımlama ayarları", "-background", ZEMIN, "-font",
             Liste{"Segoe UI", "9", "bold"});
    y_.cagir("pack", baslik + ".m", "-side", "left", "-padx", 4);
    y_.cagir("ttk::button", baslik + ".hepsi", "-text", "Hepsini kullan.", "-command",
             y_.geri_cagri(baslik + ".hepsi", [this] { uygula(true); }));
    y_.cagir("pack", baslik + ".hepsi", "-side", "right", "-padx", 4);
    y_.cagir("ttk::button", baslik + ".bu", "-text", "Kullanma akımı", "-command",
             y_.geri_cagri(baslik + ".bu", [this] { uygula(false); }));
    y_.cagir("pack", baslik + ".bu", "-side", "right");
    const std::string sekme_satiri = ayar_p + ".sekmeler";
    y_.cagir("frame", sekme_satiri, "-background", ZEMIN);
    y_.cagir("pack", sekme_satiri, "-fill", "x");
    const std::string sekmeler = sekme_satiri + ".dugmeler";
    sekmeler_ = sekmeler;
    y_.cagir("frame", sekmeler, "-background", ZEMIN);
    sekme_alan = sekme_satiri + ".alan";
    y_.cagir("frame", sekme_alan, "-background", "white", "-highlightthickness", 1, "-highlightbackground",
             "#D4D7DC", "-highlightcolor", "#D4D7DC");
    y_.cagir("pack", sekme_alan, "-side", "left", "-fill", "both", "-expand", 1, "-padx", Liste{"0", "4"}, "-pady",
             Liste{"0", "4"});
    // The pages' themed widgets in the design's 9-point face (the theme's is
    // larger and would not fit beside each other).
    y_.cagir("ttk::style", "configure", "Sayfa.TCheckbutton", "-font", YAZI);
    y_.cagir("ttk::style", "configure", "Sayfa.TLabel", "-font", YAZI);
    y_.cagir("ttk::style", "configure", "Beyaz.TLabel", "-font", YAZI, "-background", "white");
    y_.cagir("ttk::style", "configure", "Sayfa.TLabelframe.Label", "-font", YAZI);
    y_.bagla(sekme_alan, "<Configure>", [this](tk::Olay&) { sayfa_diz(); });
    const std::array<std::pair<const char*, const char*>, 3> sekme_adlari = {
        {{"opt", "çizim optimizasyonu"}, {"harita", "Harita çizimleri (katmanlar)"}, {"kucuk", "Küçük yerine koy."}}};
    // The keys are the page names that sekme compares against, and they also become part of the
    // button paths. The callback copies its key instead of referring to the loop's variable.
    for (const auto& [anahtar, metin] : sekme_adlari) {
        const std::string d = sekmeler + "." + anahtar;
        y_.cagir("button", d, "-text", metin, "-relief", "groove", "-background", "#F8F9FA", "-font", YAZI,
                 "-command", y_.geri_cagri(d, [this, a = std::string(anahtar)] { sekme(a); }));
        sekme_dugmeleri[anahtar] = d;
        sekme_sirasi_.push_back(d);
    }
    // Needs the panes, the page area and the tab buttons to exist already, since it configures and
    // repacks all of them.
    duzen(dar_);
    // The window's own width chooses the layout: a window made small on a
    // large screen takes the narrow one, made wide again the wide one. The
    // layout changes only when the choice does, so resizing inside either
    // range costs nothing and the layout's own changes bring no other.
    y_.bagla(p, "<Configure>", [this](tk::Olay& e) {
        // Size changes of inner widgets arrive at this binding too, so the path is checked. A
        // width of 1 is what Tk reports before the window has been laid out.
        if (e.widget != p || kapandi_ || e.genislik <= 1) return;
        const bool dar = e.genislik < DAR_SINIR * K;
        if (dar != dar_) {
            duzen(dar);
            // The option page places some boxes by dar_, so the page is built again for the new
            // layout. The values live in variables outside the widgets and survive that.
            if (!aktif_sekme_.empty()) sekme(aktif_sekme_);
        }
    }, true);
    // The variables must exist before the first page is built, because its widgets look them up
    // with at(), which throws for a missing key.
    degiskenler();
    sekme("opt");

    sag_panel(sag);
}

// The narrow layout (a window under DAR_SINIR wide, a 1024 px laptop's):
// the side panes give the middle the room its settings need, the settings'
// tabs stand in a row over the page, and long rows of the page split.
void OnTanimlama::duzen(bool dar) {
    auto px = [this](double v) { return static_cast<long long>(v * K); };
    dar_ = dar;
    const std::string sol = govde_ + ".sol", orta = govde_ + ".orta";
    y_.cagir(govde_, "paneconfigure", sol, "-minsize", dar ? px(200) : px(220), "-width", dar ? px(210) : px(260));
    y_.cagir(govde_, "paneconfigure", orta, "-minsize", dar ? 400 : 500);
    // Long check texts wrap, so that the groups fit beside each other.
    y_.cagir("ttk::style", "configure", "Sayfa.TCheckbutton", "-wraplength", dar ? px(165) : px(210));
    // "-before" keeps the tabs ahead of the page in the packing order even when they are packed
    // again. The packer serves its slaves in that order, so the page takes what the tabs leave.
    if (dar)
        y_.cagir("pack", sekmeler_, "-side", "top", "-fill", "x", "-padx", 4, "-pady", Liste{"0", "2"},
                 "-before", sekme_alan);
    else
        y_.cagir("pack", sekmeler_, "-side", "left", "-fill", "y", "-padx", Liste{"4", "6"}, "-pady", 0, "-before",
                 sekme_alan);
    for (const std::string& d : sekme_sirasi_) {
        // In a row the tabs take their texts' width with little padding.
        y_.cagir(d, "configure", "-width", dar ? 0 : 24, "-padx", dar ? 2 : 4);
        if (dar)
            y_.cagir("pack", d, "-side", "left", "-fill", "x", "-expand", 1, "-padx", Liste{"0", "2"}, "-pady", 0);
        else
            y_.cagir("pack", d, "-side", "top", "-fill", "x", "-expand", 0, "-padx", 0, "-pady", 2);
    }
}

// The colour legend's labels in lines of `genislik`, as many to a line as fit.
void OnTanimlama::lejant_diz(const std::string& lejant, int genislik) {
    // An unchanged width ends the call, so the <Configure> events caused by repacking settle
    // instead of going round.
    if (kapandi_ || genislik == lejant_gen_) return;
    lejant_gen_ = genislik;
    std::size_t satir = 0;
    long long x = 0;
    for (const std::string& l : lejant_) {
        const long long g = y_.cagir("winfo", "reqwidth", l).tam() + 6;
        // A label opens a new line when it would cross the edge. With widths 120, 100 and 110 in
        // 300 pixels the third would end at 330 and moves down. The test x > 0 lets a label wider
        // than the whole row stay alone on its line without an empty one before it.
        if (x > 0 && genislik > 1 && x + g > genislik) {
            ++satir;
            x = 0;
        }
        x += g;
        y_.cagir("pack", l, "-in", lejant + ".s" + std::to_string(satir), "-side", "left", "-padx", 3);
    }
    // Six line frames are enough for six labels even with one label to a line. Frames left without
    // labels are taken out of the layout, so they claim no height.
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string s = lejant + ".s" + std::to_string(i);
        if (i <= satir)
            y_.cagir("pack", s, "-side", "top", "-anchor", "w");
        else
            y_.cagir("pack", "forget", s);
    }
}

void OnTanimlama::sag_panel(const std::string& sag) {
    auto px = [this](double v) { return static_cast<long long>(v * K); };
    y_.cagir("label", sag + ".pb", "-text", "Parçalar listesi", "-foreground", "#6B7280", "-background", ZEMIN,
             "-font", YAZI);
    y_.cagir("pack", sag + ".pb", "-anchor", "w", "-padx", 4);
    const std::string filtre = sag + ".filtre";
    y_.cagir("frame", filtre, "-background", ZEMIN);
    y_.cagir("pack", filtre, "-fill", "x", "-padx", 6, "-pady", 6);
    y_.cagir("label", filtre + ".m", "-text", "türü:", "-background", ZEMIN, "-font", YAZI);
    y_.cagir("pack", filtre + ".m", "-side", "left");
    tur_kutusu = filtre + ".tur";
    y_.cagir("ttk::combobox", tur_kutusu, "-textvariable", tur_var_, "-values", Liste{"dosya", "tüm dosyalar"},
             "-state", "readonly", "-width", 14);
    y_.cagir("pack", tur_kutusu, "-side", "left", "-padx", 6);
    y_.bagla(tur_kutusu, "<<ComboboxSelected>>", [this](tk::Olay&) { parcalari_listele(); });

    parca_agac = sag + ".parcalar";
    y_.cagir("ttk::treeview", parca_agac, "-columns", Liste{"ad", "olcu"}, "-show", Liste{"tree", "headings"},
             "-selectmode", "browse");
    y_.cagir(parca_agac, "heading", "#0", "-text", "");
    y_.cagir(parca_agac, "column", "#0", "-width", px(24), "-stretch", 0);
    y_.cagir(parca_agac, "heading", "ad", "-text", "Parça");
    y_.cagir(parca_agac, "heading", "olcu", "-text", "Ölçü");
    y_.cagir(parca_agac, "column", "ad", "-width", px(130));
    y_.cagir(parca_agac, "column", "olcu", "-width", px(90));
    const std::string pcer = sag + ".pcer";
    y_.cagir("frame", pcer, "-background", ZEMIN);
    y_.cagir("ttk::scrollbar", pcer + ".kay", "-orient", "vertical", "-command", Liste{parca_agac, "yview"});
    y_.cagir(parca_agac, "configure", "-yscrollcommand", Liste{pcer + ".kay", "set"});
    y_.cagir("pack", pcer + ".kay", "-side", "right", "-fill", "y");
    y_.cagir("pack", parca_agac, "-in", pcer, "-side", "left", "-fill", "both", "-expand", 1);
    // The list was created before this frame and would lie beneath it, as later siblings are
    // stacked higher; it has to be raised to be seen.
    y_.cagir("raise", parca_agac, pcer);
    y_.bagla(parca_agac, "<<TreeviewSelect>>", [this](tk::Olay&) { parca_secildi(); });

    y_.cagir("label", sag + ".sb", "-text", "Sorunlar", "-foreground", "#6B7280", "-background", ZEMIN, "-font",
             YAZI);
    sorun_agac = sag + ".sorunlar";
    y_.cagir("ttk::treeview", sorun_agac, "-columns", Liste{"dosya", "tur", "m"}, "-show", "headings", "-height", 8,
             "-selectmode", "browse");
    const std::array<std::tuple<const char*, const char*, int>, 3> sutunlar = {
        {{"dosya", "Dosya", 70}, {"tur", "Tür", 95}, {"m", "Açıklama", 140}}};
    for (const auto& [s, b, g] : sutunlar) {
        y_.cagir(sorun_agac, "heading", s, "-text", b);
        // The message column gives way when the pane is narrow.
        y_.cagir(sorun_agac, "column", s, "-width", px(g), "-stretch", std::string(s) == "m" ? 1 : 0, "-minwidth", 40);
    }
    // The tags carry the level names themselves, so a row tagged with its finding's level gets the
    // colour without a further lookup.
    for (const auto& [sev, renk] : SEVIYE_RENK) y_.cagir(sorun_agac, "tag", "configure", sev, "-foreground", renk);
    y_.bagla(sorun_agac, "<<TreeviewSelect>>", [this](tk::Olay&) { sorun_secildi(); });
    sorun_aciklama = sag + ".aciklama";
    y_.cagir("label", sorun_aciklama, "-text", "Bir soruna tıklayın: hatanın olduğu yere gidilir.", "-background",
             "white", "-foreground", "#6B7280", "-font", YAZI, "-anchor", "w", "-justify", "left", "-wraplength",
             px(290), "-highlightthickness", 1, "-highlightbackground", "#E5E7EB");

    // The button rows are packed from the bottom up before the lists, so
    // that a short screen shortens the parts list and never cuts a button.
    struct Dugme {
        const char* metin;
        std::string* alan;
        std::function<void()> fn;
    };
    struct Satir {
        const char* etiket;
        std::vector<Dugme> dugmeler;
        Liste pady;
    };
    std::vector<Satir> satirlar = {
        {nullptr,
         {{"Zorla kapat", &b_kapat, [this] { elle("kapat"); }},
          {"Sil", &b_sil, [this] { elle("sil"); }},
          {"Tüm açıkları kapat", nullptr, [this] { tumunu_kapat(); }}},
         {"4", "4"}},
        {"İç çizgi:",
         {{"İşaretleme", &b_isaret, [this] { ic_cizgi("isaret"); }}, {"Kes", &b_kes, [this] { ic_cizgi("kes"); }}},
         {"0", "2"}},
        {nullptr, {{"Hepsini işaretleme yap", nullptr, [this] { hepsi_isaret(); }}}, {"0", "4"}},
        {"Delik içi:",
         {{"Delik içindekileri sil", nullptr, [this] { delik_ici_sil(); }},
          {"Ayrı parça", &b_birak, [this] { elle("birak"); }}},
         {"0", "4"}},
        {nullptr, {{"Havşa / diş: iç daireleri kes", nullptr, [this] { ic_daireleri_kes(); }}}, {"0", "4"}},
    };
    std::vector<std::string> satir_yollari;
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const std::string r = sag + ".r" + std::to_string(i);
        satir_yollari.push_back(r);
        y_.cagir("frame", r, "-background", ZEMIN);
        if (satirlar[i].etiket) {
            y_.cagir("label", r + ".e", "-text", satirlar[i].etiket, "-background", ZEMIN, "-font", YAZI);
            y_.cagir("pack", r + ".e", "-side", "left", "-padx", Liste{"2", "4"});
        }
        for (std::size_t j = 0; j < satirlar[i].dugmeler.size(); ++j) {
            const Dugme& d = satirlar[i].dugmeler[j];
            const std::string b = r + ".b" + std::to_string(j);
            y_.cagir("ttk::button", b, "-text", d.metin, "-width", -4, "-command", y_.geri_cagri(b, d.fn));
            if (d.alan) {
                *d.alan = b;
                y_.cagir(b, "state", "disabled");
            }
            y_.cagir("pack", b, "-side", "left", "-padx", 2);
        }
    }
    for (std::size_t i = satirlar.size(); i-- > 0;)
        y_.cagir("pack", satir_yollari[i], "-side", "bottom", "-fill", "x", "-pady", satirlar[i].pady);
    y_.cagir("pack", sorun_aciklama, "-side", "bottom", "-fill", "x", "-padx", 2, "-pady", Liste{"2", "0"});
    y_.cagir("pack", sorun_agac, "-side", "bottom", "-fill", "x", "-padx", 2);
    y_.cagir("pack", sag + ".sb", "-side", "bottom", "-anchor", "w", "-padx", 4, "-pady", Liste{"6", "0"});
    y_.cagir("pack", pcer, "-fill", "both", "-expand", 1, "-padx", 2);
}

// --------------------------------------------------------------- file list

namespace {
// Pictures drawn at once: the list fills in without taking every core.
constexpr std::size_t RESIM_ISCISI = 2;
}  // namespace

// The file's picture in the list once it is made; until then none, and the
// drawing of it is queued for a worker (the drawing is never changed, so the
// worker reads it as it stands). The list is drawn again as pictures come.
const tk::Resim* OnTanimlama::kucuk_resim(const std::string& yol) {
    // An entry holding no picture means that making it failed or the file has no drawing, and it
    // is not tried again. A missing entry means not made yet. The second test keeps a path from
    // being queued twice, as this runs with every redraw of the list.
    if (auto it = resimler_.find(yol); it != resimler_.end()) return it->second ? &*it->second : nullptr;
    if (!resim_isleri_.contains(yol) && std::find(resim_sirasi_.begin(), resim_sirasi_.end(), yol) == resim_sirasi_.end())
        resim_sirasi_.push_back(yol);
    resimleri_baslat();
    return nullptr;
}

void OnTanimlama::resimleri_yokla() {
    bool gelen = false;
    for (auto it = resim_isleri_.begin(); it != resim_isleri_.end();) {
        // A result that is not ready stays for the next poll; al is called just for finished ones,
        // so the window does not wait here.
        if (!it->second.hazir()) {
            ++it;
            continue;
        }
        std::optional<tk::Resim> r;
        try {
            const std::optional<onizleme::Resim> rgb = it->second.al();
            if (rgb && rgb->genislik > 0) {
                std::vector<unsigned char> rgba;
                rgba.reserve(rgb->rgb.size() / 3 * 4);
                // Widens three bytes per pixel to four with full opacity. The bound i + 2 stops
                // before an incomplete last triple.
                for (std::size_t i = 0; i + 2 < rgb->rgb.size(); i += 3)
                    rgba.insert(rgba.end(), {rgb->rgb[i], rgb->rgb[i + 1], rgb->rgb[i + 2], 255});
                r = y_.rgba_resmi(rgb->genislik, rgb->yukseklik, rgba);
            }
        } catch (const std::exception&) {
            r.reset();
        }
        // Stored even when empty, which marks the file as finished and ends further attempts in
        // kucuk_resim.
        resimler_[it->first] = std::move(r);
        it = resim_isleri_.erase(it);
        gelen = true;
    }
    resimleri_baslat();
    // One redraw covers all the pictures that arrived in this poll, however many there were.
    if (gelen && !kapandi_) dosyalari_listele();
}

void OnTanimlama::resimleri_baslat() {
    // Runs until the worker slots are full or the queue is empty. A file without a drawing is
    // recorded as having no picture and takes no slot, so the next path follows at once.
    while (resim_isleri_.size() < RESIM_ISCISI && !resim_sirasi_.empty()) {
        const std::string yol = std::move(resim_sirasi_.front());
        resim_sirasi_.pop_front();
        const AnalizRef an = bul(analizler, yol);
        if (!an || !an->cizim) {
            resimler_[yol] = std::nullopt;
            continue;
        }
        const onizleme::Boyut b{static_cast<int>(std::floor(70 * K)), static_cast<int>(std::floor(68 * K))};
        try {
            // The task holds the drawing by shared ownership and the size by value, with no
            // reference to the window. It can therefore finish after a re-check has replaced the
            // analysis or the window has gone.
            resim_isleri_.emplace(yol, arka::Sonuc<onizleme::Resim>([cizim = an->cizim, b] {
                std::vector<onizleme::Cizgi> cizgiler;
                for (const OgeRef& o : cizim->ogeler)
                    if (o) cizgiler.push_back({o->pts, o->kapali});
                return onizleme::cizgi_resmi(cizgiler, b, {17, 24, 39}, {255, 255, 255}, 4);
            }));
        } catch (const std::exception&) {
            resimler_[yol] = std::nullopt;
        }
    }
    // One timer serves all the tasks: it is started when work is running and none is pending, and
    // stops being renewed once every task has been collected.
    if (!resim_isleri_.empty() && !resim_z_.bekliyor()) resim_z_ = y_.sonra(30, [this] { resimleri_yokla(); });
}

std::pair<std::string, std::size_t> OnTanimlama::olcu(const std::string& yol, Analiz& an) {
    const auto ps = an.parcalar();
    auto it = olcu_bellek_.find(yol);
    // The stored size holds while the analysis, its part list and the number of parts are all the
    // same. The record keeps the analysis alive, so the address compared here cannot be taken over
    // by a new one after a re-check.
    if (it != olcu_bellek_.end() && it->second.an.get() == &an && it->second.parcalar == ps &&
        it->second.sayi == ps->size())
        return it->second.deger;
    Olcu_kaydi k{bul(analizler, yol), ps, ps->size(), dosya_olcusu(an)};
    olcu_bellek_[yol] = k;
    return k.deger;
}

void OnTanimlama::dosyalari_listele() {
    if (kapandi_) return;
    y_.cagir(dosya_liste, "delete", "all");
    const int h = static_cast<int>(std::floor(80 * K));
    // The list's own width once it has one (a narrow pane on a laptop's
    // screen), so that no line runs under its edge.
    const double gercek = static_cast<double>(y_.cagir("winfo", "width", dosya_liste).tam());
    // Before the first layout Tk reports a width of 1; the design width stands in until then, and
    // the list's <Configure> binding draws it again at the true width.
    const double W = gercek > 1 ? gercek : std::floor(240 * K);
    dosya_sira.clear();
    int tanimsiz = 0;
    for (std::size_t i = 0; i < analizler.size(); ++i) {
        const auto& [yol, an] = analizler[i];
        // Row i of the canvas is entry i of dosya_sira. dosya_tik turns a click into a file by
        // this index, so both must use the same row height.
        dosya_sira.push_back(yol);
        const double y = static_cast<double>(i) * h;
        const bool hatali = hatali_mi(*an);
        if (hatali) ++tanimsiz;
        if (aktif && *aktif == yol)
            y_.cagir(dosya_liste, "create", "rectangle", 0, y, W, y + h, "-fill", "#93C5FD", "-outline", "");
        y_.cagir(dosya_liste, "create", "oval", 6 * K, y + h / 2.0 - 5 * K, 16 * K, y + h / 2.0 + 5 * K, "-fill",
                 hatali ? "#DC2626" : "#22C55E", "-outline", "");
        if (const tk::Resim* r = kucuk_resim(yol))
            y_.cagir(dosya_liste, "create", "image", 22 * K, y + 6 * K, "-anchor", "nw", "-image", *r);
        // One line: a name too long for the row is shortened in the middle,
        // so that it never runs into the size below it.
        std::string ad = dosya_adi(yol);
        const double yer = W - 100 * K;
        const Liste yazi = {tk::yazi_tipi_esle("Segoe UI"), "9"};
        if (const double en = y_.cagir("font", "measure", yazi, ad).ondalik(); en > yer) {
            // From the proportional guess down until it fits.
            const auto uzun = static_cast<std::size_t>(
                std::count_if(ad.begin(), ad.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
            // A name of 60 characters measuring 400 pixels where 200 are free starts at 60 * 200 /
            // 400 + 1 = 31 and loses one character a round until it fits. The loop stops after
            // trying 9, so a very narrow list still shows something of the name. Starting from the
            // estimate saves measuring the long forms.
            for (auto n = static_cast<std::size_t>(static_cast<double>(uzun) * yer / en) + 1;
                 n > 8 && y_.cagir("font", "measure", yazi, ad).ondalik() > yer; --n)
                ad = orta_kisalt(dosya_adi(yol), n);
        }
        y_.cagir(dosya_liste, "create", "text", 98 * K, y + 10 * K, "-anchor", "nw", "-text", Ham{ad}, "-font", YAZI);
        const auto [olcu_metni, sayi] = olcu(yol, *an);
        const std::string olcu_satiri = sigan_metin(olcu_metni, yer, [&](const std::string& m) {
            return y_.cagir("font", "measure", yazi, Ham{m}).ondalik();
        }, false);
        y_.cagir(dosya_liste, "create", "text", 98 * K, y + 34 * K, "-anchor", "nw", "-text", Ham{olcu_satiri},
                 "-font", YAZI, "-fill", "#374151");
        // The state line takes two lines of the row when one is too short.
        const Durum_satiri d = durum_satiri(hatali, alinan.count(yol) > 0, sayi);
        // A state line that is too wide starts 4 design pixels higher and gets a wrapping width,
        // which leaves room for a second line. A width of 0 tells the canvas not to wrap.
        const bool iki_satir = y_.cagir("font", "measure", YAZI_8, Ham{t(d.metin)}).ondalik() > yer;
        y_.cagir(dosya_liste, "create", "text", 98 * K, y + (iki_satir ? 50 : 54) * K, "-anchor", "nw", "-text",
                 d.metin, "-font", YAZI_8, "-fill", d.renk, "-width", iki_satir ? std::max(20.0, yer) : 0.0);
        y_.cagir(dosya_liste, "create", "line", 0, y + h - 1, W, y + h - 1, "-fill", "#E5E7EB");
    }
    y_.cagir(dosya_liste, "configure", "-scrollregion",
             Liste{"0", "0", sayi_metni(W, "%g"), std::to_string(analizler.size() * h)});
    const std::string ilk = "  " + t_doldur("{0} çizim içe aktarıldı", {std::to_string(analizler.size())});
    const std::string ikinci =
        tanimsiz > 0 ? t_doldur("{0} tanımlanmamış", {std::to_string(tanimsiz)}) : t("hepsi tanımlandı");
    ozet_ = {ilk, ikinci};
    y_.cagir(dosya_ozet, "configure", "-foreground", tanimsiz > 0 ? "#DC2626" : "#15803D");
    ozet_yaz();
}

// The two counts on one line where they fit, else one under the other.
void OnTanimlama::ozet_yaz() {
    if (kapandi_ || !y_.var_mi(dosya_ozet)) return;
    const auto& [ilk, ikinci] = ozet_;
    std::string metin = ilk + "    " + ikinci;
    const long long W = y_.cagir("winfo", "width", dosya_ozet).tam();
    // Compares the joined text plus 6 pixels for the label's own edge with the width it has;
    // before the first layout the one-line form is kept.
    if (W > 1 && y_.cagir("font", "measure", YAZI, metin).tam() + 6 > W) metin = ilk + "\n  " + ikinci;
    // The text is set only when it differs. Going from one line to two changes the label's height,
    // which sends another <Configure> and brings this method back; the comparison ends that round.
    if (y_.cagir(dosya_ozet, "cget", "-text").metin() != metin) y_.cagir(dosya_ozet, "configure", "-text", Ham{metin});
}

void OnTanimlama::dosya_tik(int y) {
    // The click is in window pixels and is first turned into a position on the scrolled canvas.
    // With rows of 80, a canvas position of 170 gives index 2, the third file; a click below the
    // last row does nothing.
    const double cy = y_.cagir(dosya_liste, "canvasy", y).ondalik();
    const int h = static_cast<int>(std::floor(80 * K));
    const double i = std::floor(cy / h);
    if (i >= 0 && i < static_cast<double>(dosya_sira.size())) dosya_sec(dosya_sira[static_cast<std::size_t>(i)]);
}

void OnTanimlama::liste_tekerlek(int adim) {
    const std::vector<std::string> g = y_.cagir(dosya_liste, "yview").metinler();
    // The fractions 0 and 1 mean that the whole list is in view. Scrolling is refused then, so
    // that a short list does not drift within its pane.
    if (g.size() == 2 && std::stod(g[0]) == 0.0 && std::stod(g[1]) == 1.0) return;
    y_.cagir(dosya_liste, "yview", "scroll", adim, "units");
}

void OnTanimlama::aktifi_goster() {
    if (kapandi_ || !aktif) return;
    const auto it = std::find(dosya_sira.begin(), dosya_sira.end(), *aktif);
    if (it == dosya_sira.end()) return;
    const double h = std::floor(80 * K);
    const double toplam = static_cast<double>(dosya_sira.size()) * h;
    const double gorunen = std::max<double>(y_.cagir("winfo", "height", dosya_liste).tam(), 1);
    if (toplam <= gorunen) return;
    const double y0 = static_cast<double>(it - dosya_sira.begin()) * h;
    const double ust = y_.cagir(dosya_liste, "canvasy", 0).ondalik();
    // Scrolls by the least that brings the row into view: a row above goes to the top edge, one
    // below to the bottom edge. With ten rows of 80 and 400 visible, row 6 ends at 560, so the
    // view moves to (560 - 400) / 800 = 0.2.
    if (y0 < ust)
        y_.cagir(dosya_liste, "yview", "moveto", y0 / toplam);
    else if (y0 + h > ust + gorunen)
        y_.cagir(dosya_liste, "yview", "moveto", (y0 + h - gorunen) / toplam);
}

void OnTanimlama::dosya_sec(const std::string& yol) {
    // Leaves the grid and drops everything tied to the previous file: the marked spot, the chosen
    // part and the view. The empty view with oto_sigdir_ set makes the next ciz fit the drawing.
    hepsi = false;
    aktif = yol;
    vurgu.reset();
    secili_parca.reset();
    gorunum.reset();
    oto_sigdir_ = true;
    // The layer page shows the layers of the file shown: built again for it.
    if (aktif_sekme_ == "harita" && katman_dosyasi != aktif) sekme("harita");
    dosyalari_listele();
    parcalari_listele();
    sorunlari_listele();
    ciz();
    // Put off until the window is idle, because it asks for the list's height, which is settled
    // only after the pending layout.
    goster_z_ = y_.bosta([this] { aktifi_goster(); });
}

// -------------------------------------------------------------- parts list

void OnTanimlama::parcalari_listele() {
    y_.cagir(parca_agac, "delete", y_.cagir(parca_agac, "children", ""));
    std::vector<std::string> yollar;
    if (tur_var_.al() == "tüm dosyalar") {
        for (const auto& [yol, an] : analizler) yollar.push_back(yol);
    } else if (aktif) {
        yollar.push_back(*aktif);
    }
    for (const std::string& yol : yollar) {
        const AnalizRef an = bul(analizler, yol);
        if (!an) continue;
        // The row ids carry the meaning of the row: "d|" and the path for a file, "p|", the path
        // and the index for a part. parca_secildi reads them back, so the two have to change
        // together.
        const std::string d = "d|" + yol;
        y_.cagir(parca_agac, "insert", "", "end", "-id", d, "-text", Ham{"▾"}, "-open", 1, "-values",
                 degerler({dosya_adi(yol), ""}));
        const auto ps = an->parcalar();
        for (std::size_t i = 0; i < ps->size(); ++i) {
            const Parca& pa = *(*ps)[i];
            y_.cagir(parca_agac, "insert", d, "end", "-id", "p|" + yol + "|" + std::to_string(i), "-text", "",
                     "-values",
                     degerler({pa.ad, sayi_metni(pa.genislik, "%.1f") + "×" + sayi_metni(pa.yukseklik, "%.1f")}));
        }
    }
}

// Switches the active file without touching the lists, the view or the selection, unlike
// dosya_sec. Handlers that run because of a selection use it, since rebuilding their own list
// would drop the row being handled.
void OnTanimlama::aktif_yap(const std::string& yol) {
    aktif = yol;
    if (aktif_sekme_ == "harita" && katman_dosyasi != aktif) sekme("harita");
}

void OnTanimlama::parca_secildi() {
    const std::vector<std::string> secim = y_.cagir(parca_agac, "selection").metinler();
    if (secim.empty() || secim[0].rfind("p|", 0) != 0) {
        secili_parca.reset();
    } else {
        const std::string& id = secim[0];
        const std::size_t son = id.rfind('|');
        // The index follows the last bar, so a bar inside the path does no harm. In "p|/a/b.dxf|3"
        // the last bar is at 10, which gives the 8 characters from position 2 as the path and 3 as
        // the index. A file row does not start with "p|" and clears the chosen part.
        const std::string yol = id.substr(2, son - 2);
        if (!aktif || *aktif != yol) {
            aktif_yap(yol);
            // The file list moves its highlight and the findings are listed anew, but the parts
            // list is left as it is because its selection is what brought us here.
            dosyalari_listele();
            sorunlari_listele();
        }
        secili_parca = static_cast<std::size_t>(std::stoul(id.substr(son + 1)));
        hepsi = false;
    }
    ciz();
}

// ------------------------------------------------------------------ issues

void OnTanimlama::sorunlari_listele() {
    y_.cagir(sorun_agac, "delete", y_.cagir(sorun_agac, "children", ""));
    sorunlar = sorunlari_sirala(analizler);
    sorun_eklenen_ = 0;
    // A slice of the previous list may still be waiting. It is cancelled after the counter is
    // reset, so the rows of the new list are not added by two chains at once.
    sorun_z_.iptal();
    sorunlari_ekle();
    // The new list has no selection, and these five buttons act on the chosen finding, so they
    // stay off until sorun_secildi enables the ones that apply.
    for (const std::string& b : {b_kapat, b_sil, b_isaret, b_kes, b_birak}) y_.cagir(b, "state", "disabled");
    y_.cagir(sorun_aciklama, "configure", "-text",
             sorunlar.empty() ? "Sorun yok." : "Bir soruna tıklayın: hatanın olduğu yere gidilir.", "-foreground",
             "#6B7280");
    al_durumu();
}

// The rows of the issue list, in order, for at most a few tens of
// milliseconds at a time; the rest after the window's next events.
void OnTanimlama::sorunlari_ekle() {
    if (kapandi_ || !y_.var_mi(sorun_agac)) return;
    // A text wider than its column ends in "…" (a file name is cut in its
    // middle), so that no finding reads as a cut word; the line under the
    // list shows the whole finding when it is chosen.
    std::string yazi = y_.cagir("ttk::style", "lookup", "Treeview", "-font").metin();
    if (yazi.empty()) yazi = "TkDefaultFont";
    // Hundreds of findings repeat their file names, kinds and many of their
    // texts: each text is measured once, each column's width asked once.
    std::unordered_map<std::string, double> olculen;
    auto olc = [&](const std::string& m) {
        auto it = olculen.find(m);
        if (it == olculen.end())
            it = olculen.emplace(m, y_.cagir("font", "measure", yazi, Ham{m}).ondalik()).first;
        return it->second;
    };
    std::unordered_map<std::string, double> genislikler;
    auto sigan = [&](const std::string& m, const char* sutun, bool orta) {
        auto it = genislikler.find(sutun);
        // The column's width less 10 pixels for the cell's padding is asked once per slice. A
        // column widened later does not change rows already cut.
        if (it == genislikler.end())
            it = genislikler
                     .emplace(sutun, static_cast<double>(y_.cagir(sorun_agac, "column", sutun, "-width").tam()) - 10)
                     .first;
        return sigan_metin(m, it->second, olc, orta);
    };
    const auto bas = std::chrono::steady_clock::now();
    for (; sorun_eklenen_ < sorunlar.size(); ++sorun_eklenen_) {
        // The clock is read at every 256th row only. A slice therefore ends at such a row, and the
        // next one resumes there with a fresh start time, which lets it pass the same test and
        // move on.
        if ((sorun_eklenen_ & 255) == 0 && std::chrono::steady_clock::now() - bas >= std::chrono::milliseconds(40))
            break;
        const std::size_t i = sorun_eklenen_;
        const auto& [yol, s] = sorunlar[i];
        // The row id is the index into `sorunlar`; secili_sorun turns it back into the finding.
        // The displayed texts may be shortened and are not used for that.
        y_.cagir(sorun_agac, "insert", "", "end", "-id", std::to_string(i), "-values",
                 degerler({sigan(dosya_adi(yol), "dosya", true), sigan(t(s.tur), "tur", false),
                           sigan(t(s.mesaj), "m", false)}),
                 "-tags", Liste{s.seviye});
    }
    if (sorun_eklenen_ < sorunlar.size()) sorun_z_ = y_.sonra(1, [this] { sorunlari_ekle(); });
}

void OnTanimlama::al_durumu() {
    if (b_al.empty() || !y_.var_mi(b_al)) return;
    const AnalizRef an = aktif ? bul(analizler, *aktif) : nullptr;
    // With no active analysis the button stays enabled; iceri_al makes its own checks when it is
    // pressed.
    y_.cagir(b_al, "state", an && hatali_mi(*an) ? "disabled" : "!disabled");
}

// Returns a copy of the finding. The handlers that use it go on to replace the analysis and
// rebuild `sorunlar`, which would leave a reference dangling.
std::optional<std::pair<std::string, Sorun>> OnTanimlama::secili_sorun() const {
    const std::vector<std::string> secim = y_.cagir(sorun_agac, "selection").metinler();
    if (secim.empty()) return std::nullopt;
    const std::size_t i = std::stoul(secim[0]);
    if (i >= sorunlar.size()) return std::nullopt;
    return sorunlar[i];
}

void OnTanimlama::sorun_secildi() {
    const auto secili = secili_sorun();
    if (!secili) return;
    const auto& [yol, s] = *secili;
    y_.cagir(sorun_aciklama, "configure", "-text", Ham{dosya_adi(yol) + " — " + t(s.tur) + ": " + t(s.mesaj)},
             "-foreground", seviye_rengi(s.seviye).value_or("#374151"));
    if (!aktif || *aktif != yol) {
        // Switches the file by hand instead of through dosya_sec, which would rebuild the list of
        // findings and lose the selection that is being shown.
        aktif_yap(yol);
        secili_parca.reset();
        dosyalari_listele();
        parcalari_listele();
        al_durumu();
    }
    hepsi = false;
    vurgu = s.konum;
    const Dugme_durumu d = dugme_durumu(s);
    const std::array<std::pair<const std::string*, bool>, 5> dugmeler = {
        {{&b_kapat, d.kapat}, {&b_sil, d.sil}, {&b_birak, d.birak}, {&b_isaret, d.isaret}, {&b_kes, d.kes}}};
    for (const auto& [b, acik] : dugmeler) y_.cagir(*b, "state", acik ? "!disabled" : "disabled");
    // A finding with a position is zoomed to. One without a position shows the whole drawing,
    // because the cleared view lets ciz fit it.
    if (s.konum) {
        konuma_git(*s.konum);
    } else {
        gorunum.reset();
        oto_sigdir_ = true;
    }
    ciz();
    // Comes after ciz because the ring is laid over the finished drawing and placed with its view.
    if (s.konum) nabiz();
}

// ---------------------------------------------------------------- the views

void OnTanimlama::konuma_git(Nokta konum) {
    const AnalizRef an = aktif ? bul(analizler, *aktif) : nullptr;
    std::vector<const Nokta_listesi*> listeler;
    if (an && an->cizim)
        for (const OgeRef& o : an->cizim->ogeler)
            if (o && !o->pts.empty()) listeler.push_back(&o->pts);
    const Nokta_listesi birim{{0, 0}, {1, 1}};
    // A drawing without points gets the unit square as its extent, so the box below is still
    // computed from something.
    if (listeler.empty()) listeler.push_back(&birim);
    const cizim_geo::Kutu k = cizim_geo::odak_kutusu_yerinde(listeler);
    // Pending layout work is finished first, as the sizes asked below would otherwise be those
    // from before it. With the comparison shown, the drawing has half the width.
    y_.guncelle_bosta();
    const bool fark = fark_var_.al();
    const double W = std::max<long long>(y_.cagir("winfo", "width", cizim_cer).tam() / (fark ? 2 : 1), 50);
    const double H = std::max<long long>(y_.cagir("winfo", "height", cizim_cer).tam(), 50);
    gorunum = inceleme::konuma_git({k[0], k[1], k[2], k[3]}, konum, W, H);
    // The chosen view has to survive the next ciz, which drops an automatically fitted view when
    // the canvas size has changed.
    oto_sigdir_ = false;
}

void OnTanimlama::nabiz(int adim) {
    // Cancelling first means a newly chosen finding restarts the ring instead of running a second
    // chain beside the old one.
    nabiz_z_.iptal();
    if (kapandi_) return;
    y_.cagir(t_ana, "delete", "nabiz");
    // Ten rings at 140 ms last about 1.4 seconds; the eleventh call has already deleted the last
    // ring and ends here. The pulse also stops when the spot, the view or the single-file page has
    // gone.
    if (adim >= 10 || !vurgu || !gorunum || hepsi) return;
    const auto [sx, sy] = gorunum->ekr(*vurgu);
    // The radius grows through 16, 23, 30, 37 and 44 times K and then starts over, while the
    // colour changes with every step.
    const double r = (16 + (adim % 5) * 7) * K;
    y_.cagir(t_ana, "create", "oval", sx - r, sy - r, sx + r, sy + r, "-outline", adim % 2 ? "#EF4444" : "#FDE047",
             "-width", 3, "-tags", "nabiz");
    nabiz_z_ = y_.sonra(140, [this, adim] { nabiz(adim + 1); });
}

std::array<long long, 5> OnTanimlama::tuval_boyutlari() {
    return {hepsi ? 1 : 0, y_.cagir("winfo", "width", t_ana).tam(), y_.cagir("winfo", "height", t_ana).tam(),
            y_.cagir("winfo", "width", t_orj).tam(), y_.cagir("winfo", "height", t_orj).tam()};
}

void OnTanimlama::tuval_boyutlandi() {
    if (kapandi_) return;
    // While ciz is placing the canvases their sizes are in transit, so the event is just noted and
    // the comparison is made once the drawing is done.
    if (ciziyor_) {
        boyut_bak_ = true;
        return;
    }
    // Events caused by the last drawing's own placing report the sizes it was drawn at and are
    // ignored. The mode is part of the comparison, so grid and single page are not taken for each
    // other.
    if (cizilen_boyut_ && *cizilen_boyut_ == tuval_boyutlari()) return;
    ciz();
}

void OnTanimlama::ciz() {
    if (kapandi_ || !aktif || kuruluyor_) return;
    // Placing the canvases sends <Configure>, which asks for this again: the
    // nested request is drawn once, after this one.
    if (ciziyor_) {
        yeniden_ciz_ = true;
        return;
    }
    const AnalizRef an = bul(analizler, *aktif);
    if (!an) return;
    ciziyor_ = true;
    // Its destructor runs on every way out of ciz, exceptions included, so ciziyor_ cannot stay
    // set and block later drawings. It also records the sizes just drawn at and starts the
    // follow-up work from the idle queue, which keeps ciz from calling itself. A full redraw takes
    // precedence over a mere size check.
    struct Bitir {
        OnTanimlama& w;
        ~Bitir() {
            w.ciziyor_ = false;
            if (w.kapandi_) return;
            try {
                w.cizilen_boyut_ = w.tuval_boyutlari();
            } catch (const std::exception&) {
                w.cizilen_boyut_.reset();
            }
            if (std::exchange(w.yeniden_ciz_, false))
                w.ciz_z_ = w.y_.bosta([&w = w] { w.ciz(); });
            else if (std::exchange(w.boyut_bak_, false))
                w.ciz_z_ = w.y_.bosta([&w = w] { w.tuval_boyutlandi(); });
        }
    } bitir{*this};
    // All three are taken out first; each mode then places just the ones it needs.
    for (const std::string& w : {t_ana, t_orj, mesaj}) y_.cagir("place", "forget", w);
    if (hepsi) {
        y_.cagir("place", t_ana, "-relx", 0, "-rely", 0, "-relwidth", 1, "-relheight", 1);
        y_.guncelle_bosta();
        hepsi_ciz();
        return;
    }
    // The banner of a drawing with errors stands above the drawing, never
    // over it: the canvases start below it.
    int ust = 0;
    if (hatali_mi(*an)) {
        y_.cagir(mesaj, "configure", "-text",
                 "Çizimde hatalar var — kırmızı çizgiler parça olarak alınmaz. Sorunlar listesinden düzeltin veya "
                 "'Çizimi düzenle' ile çizimi düzenleyin.");
        y_.cagir(mesaj, "configure", "-wraplength",
                 std::max<long long>(y_.cagir("winfo", "width", cizim_cer).tam() - 24, 200));
        y_.cagir("place", mesaj, "-relx", 0.5, "-y", 6, "-anchor", "n");
        ust = static_cast<int>(y_.cagir("winfo", "reqheight", mesaj).tam()) + 12;
    }
    if (fark_var_.al()) {
        // place adds the pixel values to the relative ones, so relheight 1 with height -ust leaves
        // the area less the banner: 600 pixels with a banner of 50 give 550. The left canvas gives
        // up 2 pixels of width, which separates the two drawings.
        y_.cagir("place", t_orj, "-relx", 0, "-y", ust, "-relwidth", 0.5, "-relheight", 1, "-width", -2, "-height",
                 -ust);
        y_.cagir("place", t_ana, "-relx", 0.5, "-y", ust, "-relwidth", 0.5, "-relheight", 1, "-height", -ust);
        y_.guncelle_bosta();
        onizleme::analiz_ciz(y_, t_orj, *an, true);
    } else {
        y_.cagir("place", t_ana, "-relx", 0, "-y", ust, "-relwidth", 1, "-relheight", 1, "-height", -ust);
        y_.guncelle_bosta();
    }
    const std::pair<int, int> boyut{static_cast<int>(y_.cagir("winfo", "width", t_ana).tam()),
                                    static_cast<int>(y_.cagir("winfo", "height", t_ana).tam())};
    // A fitted view belongs to the canvas size it was made for. Dropping it on a new size makes
    // cizgi_ciz fit again, whereas a view the user zoomed or dragged has oto_sigdir_ off and is
    // kept.
    if (oto_sigdir_ && sigdir_boyut_ != boyut) gorunum.reset();
    const bool sigdi = !gorunum;
    // The view that was used comes back from the call. Zooming, dragging and the pulse all work
    // from this value, so it is stored even when nothing was fitted.
    gorunum = onizleme::cizgi_ciz(y_, t_ana, *an, 14, true, vurgu, gorunum, secili_parca);
    if (sigdi) sigdir_boyut_ = boyut;
    if (ust > 0) y_.cagir("raise", mesaj);
}

void OnTanimlama::hepsi_ciz() {
    // Cells still waiting belong to the previous grid, whose text items are deleted below; they
    // must not be drawn into the new one.
    hucre_z_.iptal();
    hucre_sirasi_.clear();
    y_.cagir(t_ana, "delete", "all");
    const double W = std::max<long long>(y_.cagir("winfo", "width", t_ana).tam(), 50);
    const double H = std::max<long long>(y_.cagir("winfo", "height", t_ana).tam(), 50);
    hucreler.clear();
    const std::size_t n = analizler.size();
    if (n == 0) return;
    const int yazi = static_cast<int>(44 * K);
    struct Renk {
        const char *cer, *zem, *cizgi, *alt;
    };
    auto renk = [](const std::string& d) -> Renk {
        if (d == "hata") return {"#DC2626", "#2A0A0A", "#F87171", "#F87171"};
        if (d == "uyari") return {"#F59E0B", "#14110A", "#22C55E", "#FBBF24"};
        return {"#374151", "#000000", "#22C55E", "#9CA3AF"};
    };
    // Measures an item as it was actually laid out, wrapping included. The fallback is used when
    // the canvas reports no box for the item.
    auto yukseklik = [this](const std::string& id, double yedek) {
        if (const std::vector<std::string> b = y_.cagir(t_ana, "bbox", id).metinler(); b.size() == 4)
            return std::stod(b[3]) - std::stod(b[1]);
        return yedek;
    };
    std::vector<std::string> durumlar;
    int hata_sayisi = 0;
    for (const auto& [yol, an] : analizler) {
        durumlar.push_back(hucre_durumu(*an));
        if (durumlar.back() == "hata") ++hata_sayisi;
    }
    // The status line first: a line wrapped on a narrow canvas widens its
    // band instead of running over the first row of cells.
    const std::string durum =
        hata_sayisi > 0
            ? t_doldur("{0} dosyada hata var (kırmızı). Sağdaki Sorunlar listesinde açıklamaya tıklayın: hatanın "
                       "yerine gidilir. Dosyaya tıklayınca tek başına açılır.",
                       {std::to_string(hata_sayisi)})
            : t_doldur("{0} çizim — hatalı parça yok. Dosyaya tıklayınca tek başına açılır.", {std::to_string(n)});
    const std::string durum_id = y_.cagir(t_ana, "create", "text", W / 2, 0, "-text", Ham{durum}, "-fill",
                                          hata_sayisi > 0 ? "#F87171" : "#4ADE80", "-font",
                                          Liste{"Segoe UI", "10"}, "-width", W - 8)
                                     .metin();
    const int ust = durum_bandi(static_cast<int>(30 * K), K, yukseklik(durum_id, 0));
    // The status line was created at height 0 just to be measured; with the band's height known it
    // moves to the band's middle.
    y_.cagir(t_ana, "coords", durum_id, W / 2, ust / 2.0);
    const Izgara iz = izgara_sec(n, W, H, ust, yazi);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& [yol, an] = analizler[i];
        const std::string& durum = durumlar[i];
        const Renk r = renk(durum);
        // Cells fill row by row: with three columns, i = 4 lands in column 1 of row 1, both
        // counted from zero.
        const double x0 = static_cast<double>(i % iz.sutun) * iz.hw;
        const double y0 = ust + static_cast<double>(i / iz.sutun) * iz.hh;
        const double pp = 3 * K;
        const bool bu = aktif && *aktif == yol;
        y_.cagir(t_ana, "create", "rectangle", x0 + pp, y0 + pp, x0 + iz.hw - pp, y0 + iz.hh - pp, "-fill", r.zem,
                 "-outline", bu ? "#93C5FD" : r.cer, "-width", bu || durum == "hata" ? 3 : 1);
        // The two lines are measured before the drawing: a name that wraps
        // takes its room from the drawing, so the second line stays inside
        // the cell.
        const auto [olcu_metni, sayi] = olcu(yol, *an);
        const std::string ad = y_.cagir(t_ana, "create", "text", x0 + iz.hw / 2, y0, "-anchor", "n", "-text",
                                         Ham{dosya_adi(yol)}, "-fill", "white", "-font", YAZI, "-width",
                                         iz.hw - 4 * pp)
                                   .metin();
        const std::string alt = y_.cagir(t_ana, "create", "text", x0 + iz.hw / 2, y0, "-anchor", "n", "-text",
                                          Ham{hucre_alt_satiri(*an, durum, sayi, olcu_metni)}, "-fill", r.alt,
                                          "-font", YAZI_8, "-width", iz.hw - 4 * pp)
                                    .metin();
        double ad_h = yukseklik(ad, 15 * K);
        const double alt_h = yukseklik(alt, 13 * K);
        // A cell too short for the whole wrapped name (many files in a low
        // window) shows the name's start with "…", so the second line keeps
        // its place inside the cell.
        const double ad_yeri = (iz.hh - 2 * pp) * 0.8 - alt_h - 4 * K - 1;  // the band's most (hucre_bandi)
        if (ad_h > ad_yeri) {
            const std::string tam = dosya_adi(yol);
            std::vector<std::size_t> sinirlar;  // code-point starts
            for (std::size_t i = 0; i < tam.size(); ++i)
                if ((static_cast<unsigned char>(tam[i]) & 0xC0) != 0x80) sinirlar.push_back(i);
            auto bas = [&](std::size_t k) { return tam.substr(0, k < sinirlar.size() ? sinirlar[k] : tam.size()) + "…"; };
            std::size_t alt_sinir = 1, ust_sinir = sinirlar.size();
            // Halves the range of lengths to find the longest start whose wrapped height fits. The
            // lower bound is a length known to fit, or 1, which is accepted untested. Rounding the
            // middle up keeps two neighbouring bounds from repeating for ever: 1 to 20 tries 11,
            // and if that fits, 11 to 20 tries 16.
            while (alt_sinir < ust_sinir) {
                const std::size_t orta = (alt_sinir + ust_sinir + 1) / 2;
                y_.cagir(t_ana, "itemconfigure", ad, "-text", Ham{bas(orta)});
                if (yukseklik(ad, 15 * K) <= ad_yeri)
                    alt_sinir = orta;
                else
                    ust_sinir = orta - 1;
            }
            // The last length tried may have been one that did not fit, so the chosen one is set
            // again and its height measured anew.
            y_.cagir(t_ana, "itemconfigure", ad, "-text", Ham{bas(alt_sinir)});
            ad_h = yukseklik(ad, 15 * K);
        }
        const double bant = hucre_bandi(yazi, K, ad_h, alt_h, iz.hh - 2 * pp);
        const double ad_y = y0 + iz.hh - pp - bant + 2 * K;
        y_.cagir(t_ana, "coords", ad, x0 + iz.hw / 2, ad_y);
        y_.cagir(t_ana, "coords", alt, x0 + iz.hw / 2, ad_y + ad_h + 1);
        // The drawing gets the frame's inside less the text band and is queued, so frames and
        // texts of all cells appear before the slower drawings.
        hucre_sirasi_.push_back({yol, ad, alt, r.cizgi, x0 + pp, y0 + pp, iz.hw - 2 * pp, iz.hh - 2 * pp - bant});
        // The click area is the full cell, margin included, so a click in the gap between two
        // frames still opens a file.
        hucreler.push_back({x0, y0, x0 + iz.hw, y0 + iz.hh, yol});
    }
    hucreleri_ciz();
}

// The cells' drawings, in order, for a slice of a few tens of milliseconds
// at a time (one cell at least); the rest after the window's next events.
void OnTanimlama::hucreleri_ciz() {
    // Leaving the grid does not cancel this timer; the slice notices the change and drops what is
    // left of the queue.
    if (kapandi_ || !hepsi) {
        hucre_sirasi_.clear();
        return;
    }
    const auto bas = std::chrono::steady_clock::now();
    // The first cell of a slice is drawn without asking the clock, so the queue shrinks with each
    // call even if hucre_dilimi is zero.
    for (bool ilk = true;
         !hucre_sirasi_.empty() && (ilk || std::chrono::steady_clock::now() - bas < secenek_.hucre_dilimi);
         ilk = false) {
        const Hucre_cizimi c = std::move(hucre_sirasi_.front());
        hucre_sirasi_.pop_front();
        if (const AnalizRef an = bul(analizler, c.yol)) {
            try {
                onizleme::hucre_ciz(y_, t_ana, *an, c.x0, c.y0, c.w, c.h, c.renk);
            } catch (const std::exception&) {
            }
        }
        // The two text items existed before the drawing and would be covered by lines reaching
        // into the band, so they are lifted above it.
        y_.cagir(t_ana, "raise", c.ad);
        y_.cagir(t_ana, "raise", c.alt);
    }
    if (!hucre_sirasi_.empty()) hucre_z_ = y_.sonra(1, [this] { hucreleri_ciz(); });
}

void OnTanimlama::yakinlas(double sx, double sy, double k) {
    if (!gorunum) return;
    oto_sigdir_ = false;
    gorunum = inceleme::yakinlas(*gorunum, sx, sy, k);
    ciz();
}

void OnTanimlama::kaydir(int x, int y) {
    if (!gorunum || !kay_) return;
    oto_sigdir_ = false;
    // The offsets are in canvas pixels, so the pointer's movement is added as it is, without the
    // scale. Storing the new position makes the next event add just its own step.
    gorunum->ox += x - kay_->first;
    gorunum->oy += y - kay_->second;
    kay_ = std::pair(x, y);
    ciz();
}

void OnTanimlama::sigdir() {
    gorunum.reset();
    oto_sigdir_ = true;
    ciz();
}

void OnTanimlama::hepsi_goster() {
    // The active file stays set: it is the one framed in the grid, and ciz does nothing without
    // it.
    hepsi = true;
    vurgu.reset();
    secili_parca.reset();
    ciz();
}

std::optional<std::string> OnTanimlama::hucre_yolu(double x, double y) const {
    for (const Hucre& h : hucreler)
        if (h.x0 <= x && x < h.x1 && h.y0 <= y && y < h.y1) return h.yol;
    return std::nullopt;
}

void OnTanimlama::tuval_tik(int x, int y) {
    if (!hepsi) return;
    if (const auto yol = hucre_yolu(x, y)) dosya_sec(*yol);
}

void OnTanimlama::tuval_hareket(int x, int y) {
    const char* imlec = !hepsi ? "crosshair" : hucre_yolu(x, y) ? "hand2" : "arrow";
    y_.cagir(t_ana, "configure", "-cursor", imlec);
}

// ------------------------------------------------------------ settings tabs

void OnTanimlama::degiskenler() {
    const Json f = form_degerleri(ayar);
    v_mantik.clear();
    v_metin.clear();
    for (const auto& [k, v] : f.items()) {
        // The type form_degerleri gave a value chooses its kind of variable. The layer variables
        // go as well, and clearing katman_dosyasi marks that no layer page is built.
        if (v.is_boolean())
            v_mantik.emplace(k, y_.degisken<bool>(v.get<bool>()));
        else
            v_metin.emplace(k, y_.degisken<std::string>(v.get<std::string>()));
    }
    katman_vars.clear();
    katman_dosyasi.reset();
}

Json OnTanimlama::ayar_oku_form() const {
    Json f = Json::object();
    // The variables exist for all the pages whether shown or not, so settings on the other tabs
    // are read too.
    for (const auto& [k, v] : v_mantik) f[k] = v.al();
    for (const auto& [k, v] : v_metin) f[k] = v.al();
    return ayar_oku(ayar, f);
}

void OnTanimlama::sekme(const std::string& anahtar) {
    for (const auto& [k, d] : sekme_dugmeleri)
        y_.cagir(d, "configure", "-background", k == anahtar ? "#CCE4F7" : "#F8F9FA");
    // The old page's widgets are destroyed, while v_mantik and v_metin live on. That is why an
    // entry not yet applied is still there after switching between the option tabs.
    for (const std::string& c : y_.cagir("winfo", "children", sekme_alan).metinler()) y_.cagir("destroy", c);
    aktif_sekme_ = anahtar;
    const std::string& a = sekme_alan;
    auto etiket = [&](const std::string& w, const auto& metin) {
        y_.cagir("label", w, "-text", metin, "-background", "white", "-font", YAZI, "-anchor", "w");
    };
    auto kutu = [&](const std::string& w, const std::string& anahtar_, const Liste& liste, int en, bool salt) {
        y_.cagir("ttk::combobox", w, "-font", YAZI, "-textvariable", v_metin.at(anahtar_), "-values", liste, "-width", en, "-state",
                 salt ? "readonly" : "normal");
    };
    auto isaret = [&](const std::string& w, const char* metin, const std::string& anahtar_) {
        y_.cagir("ttk::checkbutton", w, "-text", metin, "-variable", v_mantik.at(anahtar_), "-style",
                 "Sayfa.TCheckbutton");
    };
    gruplar_.clear();
    katman_satirlari_.clear();
    // 0 matches no real arrangement, so sayfa_diz at the end places the new page even when the
    // width has not changed.
    sayfa_sutun_ = 0;
    if (anahtar == "opt") {
        etiket(a + ".bilgi", Ham{t_doldur("Dış dosyalar ({0}) içe aktarılırken orijinal çizim burada optimize edilir.",
                                          {kucuk_harf(CIZIM_ADI)})});
        y_.cagir("grid", a + ".bilgi", "-row", 0, "-column", 0, "-columnspan", 4, "-sticky", "we", "-padx", 6, "-pady",
                 Liste{"4", "2"});
        auto grup = [&](int r, int c, const char* baslik) {
            const std::string g = a + ".g" + std::to_string(r) + std::to_string(c);
            y_.cagir("ttk::labelframe", g, "-text", baslik, "-padding", Liste{"8", "2"}, "-style", "Sayfa.TLabelframe");
            y_.cagir("grid", g, "-row", r, "-column", c, "-sticky", "nsew", "-padx", 4, "-pady", 3);
            gruplar_.push_back(g);
            return g;
        };
        auto yerles = [&](const std::string& w, int r, int c, const char* yapis, int span = 1, int padx = 0) {
            y_.cagir("grid", w, "-row", r, "-column", c, "-columnspan", span, "-sticky", yapis, "-padx", padx);
        };
        // A group's switch over its whole first row, and a labelled length box below it.
        auto anahtarli_uzunluk = [&](const std::string& g, const char* metin, const char* anahtar_,
                                     const char* etiket_, const char* uzunluk, const Liste& liste) {
            isaret(g + ".c", metin, anahtar_);
            yerles(g + ".c", 0, 0, "w", 2);
            y_.cagir("ttk::label", g + ".l", "-text", etiket_, "-style", "Sayfa.TLabel");
            yerles(g + ".l", 1, 0, "e");
            kutu(g + ".k", uzunluk, liste, 8, false);
            yerles(g + ".k", 1, 1, "w", 1, 4);
        };
        std::string g = grup(1, 0, "Görünmez sil");
        anahtarli_uzunluk(g, "Önemsiz (çok küçük) çizgileri otomatik kaldır", "kucuk_sil", "Şundan küçükler:",
                          "kucuk_esik", {"0.01mm", "0.05mm", "0.1mm", "0.2mm", "0.5mm"});
        g = grup(1, 1, "Katılım segmenti (birleştirme)");
        isaret(g + ".c", "Otomatik katılım:", "yakin_birlestir");
        yerles(g + ".c", 0, 0, "w");
        // On a narrow screen the choice goes under its switch, so the group keeps its width.
        const int r = dar_ ? 1 : 0;
        kutu(g + ".cer", "dis_cerceve", {"Otomatik", "Parça", "Kesilmemiş"}, 11, true);
        yerles(g + ".cer", r, dar_ ? 0 : 1, "w", dar_ ? 2 : 1, dar_ ? 20 : 4);
        y_.cagir("ttk::label", g + ".l", "-text", "Birleşme hassasiyeti", "-style", "Sayfa.TLabel");
        yerles(g + ".l", r + 1, 0, "e");
        kutu(g + ".k", "birlestirme_tol", {"0.05mm", "0.1mm", "0.2mm", "0.5mm", "1mm"}, 8, false);
        yerles(g + ".k", r + 1, 1, "w", 1, 4);
        g = grup(1, 2, "Çoğaltmaları sil");
        anahtarli_uzunluk(g, "Çift (üst üste) çizgileri sil", "cift_sil", "Tolerans:", "cift_tol",
                          {"0.01mm", "0.05mm", "0.1mm"});
        g = grup(2, 0, "Otomatik pürüzsüz");
        anahtarli_uzunluk(g, "Otomatik pürüzsüzleştir (Bezier / spline düzelt)", "puruzsuz", "Pürüzsüzlük:",
                          "puruzsuz_tol", {"0.01mm", "0.05mm", "0.1mm"});
        isaret(g + ".d", "Daireyi tanı (çokgen → tam daire)", "daire_tani");
        yerles(g + ".d", 2, 0, "w", 2);
        g = grup(2, 1, "Otomatik patlama");
        isaret(g + ".c", "Metni eğriye dönüştür", "metin_egri");
        yerles(g + ".c", 0, 0, "w");
        kutu(g + ".k", "metin_katmani", {"İşaretle", "Kes"}, 9, true);
        yerles(g + ".k", dar_ ? 1 : 0, dar_ ? 0 : 1, "w", 1, dar_ ? 20 : 4);
        g = grup(2, 2, "Dış yönü sabitle");
        isaret(g + ".cw", "cw", "dis_cw");
        // The two directions exclude each other: each switch clears the other when used. Both may
        // be off, which stands for the automatic direction.
        y_.cagir(g + ".cw", "configure", "-command", y_.geri_cagri(g + ".cw", [this] { v_mantik.at("dis_ccw").ata(false); }));
        yerles(g + ".cw", 0, 0, "w");
        isaret(g + ".ccw", "ccw", "dis_ccw");
        y_.cagir(g + ".ccw", "configure", "-command",
                 y_.geri_cagri(g + ".ccw", [this] { v_mantik.at("dis_cw").ata(false); }));
        yerles(g + ".ccw", 0, 1, "w", 1, 20);
        for (int c = 0; c < 3; ++c) y_.cagir("grid", "columnconfigure", a, c, "-weight", 1);
    } else if (anahtar == "harita") {
        etiket(a + ".bilgi",
               "Her katmanın nasıl kullanılacağı: Kes / İşaretle (markalama) / Tabaka (film yakma) / Kesme (yok say)");
        y_.cagir("grid", a + ".bilgi", "-row", 0, "-column", 0, "-columnspan", 6, "-sticky", "w", "-padx", 6, "-pady",
                 4);
        katman_vars.clear();
        // Remembers whose layers the rows belong to. uygula needs it to keep one file's rows out
        // of another file's settings, and dosya_sec to know when the page must be rebuilt.
        katman_dosyasi = aktif;
        const AnalizRef an = aktif ? bul(analizler, *aktif) : nullptr;
        if (!an || !an->cizim) return;
        const Json& dosya_ayari = ayarlar[*aktif];
        Liste roller;
        for (const auto r : ESLEME_SECENEKLERI) roller.emplace_back(r);
        const auto& katmanlar = an->cizim->katmanlar;
        for (std::size_t i = 0; i < katmanlar.size(); ++i) {
            // A first arrangement of six layers to a column pair, label and box side by side:
            // layer 7 goes to row 2 of the pair that starts at grid column 2. sayfa_diz then
            // adapts it to the width.
            const int satir = 1 + static_cast<int>(i % 6), sutun = 2 * static_cast<int>(i / 6);
            const std::string l = a + ".k" + std::to_string(i), k = a + ".r" + std::to_string(i);
            // A long name keeps its start and its end, which tell layers apart.
            y_.cagir("label", l, "-text", Ham{orta_kisalt(katmanlar[i], 16)}, "-background", "white", "-font", YAZI,
                     "-anchor", "w", "-width", 16);
            y_.cagir("grid", l, "-row", satir, "-column", sutun, "-sticky", "w", "-padx", Liste{"8", "2"});
            auto& [ad, var] =
                katman_vars.emplace_back(katmanlar[i], y_.degisken<std::string>(katman_rolu(dosya_ayari, katmanlar[i])));
            y_.cagir("ttk::combobox", k, "-font", YAZI, "-textvariable", var, "-values", roller, "-state", "readonly",
                     "-width", 10);
            y_.cagir("grid", k, "-row", satir, "-column", sutun + 1, "-sticky", "w", "-pady", 1);
            katman_satirlari_.emplace_back(l, k);
            (void)ad;
        }
    } else {
        etiket(a + ".bilgi", "Çok küçük kapalı konturlar (ör. çizimdeki merkez işaretleri, kesilemeyecek kadar küçük "
                             "delikler) için:");
        y_.cagir("grid", a + ".bilgi", "-row", 0, "-column", 0, "-columnspan", 4, "-sticky", "w", "-padx", 6, "-pady",
                 4);
        y_.cagir("ttk::label", a + ".l1", "-text", "En büyük ölçüsü şundan küçük:", "-style", "Beyaz.TLabel");
        y_.cagir("grid", a + ".l1", "-row", 1, "-column", 0, "-sticky", "e", "-padx", 6);
        kutu(a + ".k1", "kucuk_kontur_esik", {"0.5mm", "1mm", "2mm", "3mm"}, 8, false);
        y_.cagir("grid", a + ".k1", "-row", 1, "-column", 1, "-sticky", "w");
        y_.cagir("ttk::label", a + ".l2", "-text", "İşlem:", "-style", "Beyaz.TLabel");
        y_.cagir("grid", a + ".l2", "-row", 2, "-column", 0, "-sticky", "e", "-padx", 6, "-pady", 4);
        kutu(a + ".k2", "kucuk_kontur_islem", {"Bırak", "Sil", "İşaretle"}, 10, true);
        y_.cagir("grid", a + ".k2", "-row", 2, "-column", 1, "-sticky", "w");
    }
    sayfa_diz();
}

void OnTanimlama::sayfa_diz() {
    if (kapandi_) return;
    const long long W = y_.cagir("winfo", "width", sekme_alan).tam();
    auto gen = [this](const std::string& w) { return y_.cagir("winfo", "reqwidth", w).tam(); };
    // The explanation line wraps inside the area instead of widening the
    // columns it spans.
    if (const std::string bilgi = sekme_alan + ".bilgi"; W > 1 && y_.var_mi(bilgi))
        y_.cagir(bilgi, "configure", "-wraplength", std::max<long long>(W - 16, 100), "-justify", "left");
    if (aktif_sekme_ == "opt" && gruplar_.size() == 6) {
        // Three groups side by side where they fit, else two.
        long long uc = 0;
        // Each column is as wide as the wider of the two groups stacked in it, plus 8 pixels of
        // padding.
        for (std::size_t c = 0; c < 3; ++c) uc += std::max(gen(gruplar_[c]), gen(gruplar_[c + 3])) + 8;
        const int sutun = W <= 1 || uc <= W ? 3 : 2;
        // Rearranging changes the page's size and calls this again through <Configure>; an
        // unchanged column count ends it there.
        if (sutun == sayfa_sutun_) return;
        sayfa_sutun_ = sutun;
        // Groups fill row by row beneath the explanation in row 0. With two columns, group 3
        // stands in row 2, column 1.
        for (std::size_t i = 0; i < gruplar_.size(); ++i)
            y_.cagir("grid", "configure", gruplar_[i], "-row", 1 + static_cast<int>(i) / sutun, "-column",
                     static_cast<int>(i) % sutun);
        for (int c = 0; c < 3; ++c) y_.cagir("grid", "columnconfigure", sekme_alan, c, "-weight", c < sutun ? 1 : 0);
    } else if (aktif_sekme_ == "kucuk") {
        // The small page stands at the left, not spread over the option page's columns.
        for (int c = 0; c < 3; ++c) y_.cagir("grid", "columnconfigure", sekme_alan, c, "-weight", 0);
    } else if (aktif_sekme_ == "harita" && !katman_satirlari_.empty()) {
        // Columns of six layers, as many as fit; the rest go into longer columns.
        const long long cift = gen(katman_satirlari_[0].first) + gen(katman_satirlari_[0].second) + 12;
        const std::size_t n = katman_satirlari_.size();
        const std::size_t gereken = (n + 5) / 6;
        // Twenty layers need four column pairs of six; where two fit, each takes ten rows. At
        // least one pair is used however narrow the page is, and it then holds all the layers.
        const std::size_t sigan = W <= 1 ? gereken : std::max<std::size_t>(1, static_cast<std::size_t>((W - 8) / cift));
        const std::size_t ciftler = std::min(gereken, sigan);
        const std::size_t satir = (n + ciftler - 1) / ciftler;
        if (static_cast<int>(satir) == sayfa_sutun_) return;
        // On this page the member holds the number of rows, not of columns; sekme resets it
        // whenever the page changes.
        sayfa_sutun_ = static_cast<int>(satir);
        for (int c = 0; c < 6; ++c) y_.cagir("grid", "columnconfigure", sekme_alan, c, "-weight", 0);
        for (std::size_t i = 0; i < n; ++i) {
            const int r = 1 + static_cast<int>(i % satir), c = 2 * static_cast<int>(i / satir);
            y_.cagir("grid", "configure", katman_satirlari_[i].first, "-row", r, "-column", c);
            y_.cagir("grid", "configure", katman_satirlari_[i].second, "-row", r, "-column", c + 1);
        }
    }
}

// ------------------------------------------------------- fixes and re-checks

void OnTanimlama::yeniden(const std::string& yol) {
    const AnalizRef eski = bul(analizler, yol);
    if (!eski) return;
    // The drawing as read is checked afresh with the file's current settings and all its
    // decisions, so decisions add up without altering the drawing. The result is a new object:
    // workers still reading the old analysis keep it, and the size stored by olcu no longer
    // matches. The caller refreshes the lists and the canvas.
    auto yeni = std::make_shared<Analiz>(analiz_et(eski->cizim, ayarlar[yol], kararlar(duzeltme[yol])));
    koy(analizler, yol, std::move(yeni));
}

void OnTanimlama::uygula(bool hepsine) {
    // A length box whose text holds no length stops the whole apply; the
    // box keeps what was typed.
    {
        Json f = Json::object();
        // The check happens before anything is stored, so a refused apply leaves the settings,
        // decisions and analyses of every file as they were.
        for (const auto& [k, v] : v_metin) f[k] = v.al();
        if (const std::optional<std::string> hata = uzunluk_hatasi(f)) {
            mesaj_kutusu("hata", "Önceden tanımlanan parça — kontrol", *hata);
            return;
        }
    }
    const Json yeni = ayar_oku_form();
    ayar = yeni;
    std::vector<std::string> hedefler;
    if (hepsine) {
        for (const auto& [yol, an] : analizler) hedefler.push_back(yol);
    } else if (aktif) {
        hedefler.push_back(*aktif);
    }
    std::vector<std::pair<std::string, std::string>> satirlar;
    for (const auto& [katman, var] : katman_vars) satirlar.emplace_back(katman, var.al());
    for (const std::string& hedef : hedefler) {
        // The layer rows name the layers of the file they were built for:
        // they reach another file only when applying to every file.
        const bool bu_dosyanin = katman_dosyasi && *katman_dosyasi == hedef;
        Json kayit = yeni;
        // Each file keeps its own layer map, read here before the record is overwritten. Without
        // matching rows an empty list is laid over it, which leaves the map unchanged.
        kayit["katman_esleme"] =
            katman_esleme_birlestir(ayarlar[hedef], hepsine || bu_dosyanin ? satirlar : decltype(satirlar){});
        ayarlar[hedef] = kayit;
        // Has to run before yeniden, because the new check reads the decision set from which these
        // deletions are withdrawn.
        kesilmeyen_katman_silmelerini_geri_al(duzeltme[hedef], delik_silmeleri[hedef], kayit["katman_esleme"]);
        yeniden(hedef);
    }
    Json on_tanim = yeni;
    // The layer map belongs to the individual file and is left out of the settings remembered for
    // later drawings.
    on_tanim.erase("katman_esleme");
    (*ayar_kayit_)["on_tanim"] = on_tanim;
    // dosya_sec switches to the single page, so the grid is noted beforehand and shown again
    // afterwards.
    const bool izgara = hepsi;
    if (aktif) dosya_sec(*aktif);
    if (izgara) hepsi_goster();
}

void OnTanimlama::elle(const std::string& islem) {
    const auto secili = secili_sorun();
    // The finding is a copy, so its key and path stay valid while the decisions change and the
    // list is rebuilt. A finding without a key cannot carry a decision.
    if (!secili || !secili->second.zincir_anahtari) return;
    const std::string yol = secili->first;
    aktif_yap(yol);
    // Inserting into a set makes a repeated press harmless: the same key is held once.
    duzeltme[yol][islem].insert(*secili->second.zincir_anahtari);
    // Chosen one by one, a deletion is the user's own and stays.
    if (islem == "sil") delik_silmeleri[yol].erase(*secili->second.zincir_anahtari);
    yeniden(yol);
    dosya_sec(yol);
}

void OnTanimlama::ic_cizgi(const std::string& islem) {
    const auto secili = secili_sorun();
    if (!secili || !secili->second.zincir_anahtari) return;
    const std::string yol = secili->first;
    aktif_yap(yol);
    auto& d = duzeltme[yol];
    const KararAnahtari& k = *secili->second.zincir_anahtari;
    const bool kes = islem == "kes";
    // "Kes" and "İşaretleme" exclude each other for one line, so choosing one takes back the
    // other. Otherwise both decisions would reach the check for the same key.
    d[kes ? "kes" : "isaret"].insert(k);
    d[kes ? "isaret" : "kes"].erase(k);
    yeniden(yol);
    dosya_sec(yol);
}

std::optional<std::vector<KararAnahtari>> OnTanimlama::bulgu_anahtarlari(
    const std::function<std::optional<KararAnahtari>(const Sorun&)>& sec) const {
    const AnalizRef an = aktif ? bul(analizler, *aktif) : nullptr;
    // No result at all means that there is no active analysis; an empty list means that the file
    // has no such finding. The callers treat the two differently.
    if (!an) return std::nullopt;
    std::vector<KararAnahtari> r;
    for (const Sorun& s : an->sorunlar)
        if (auto k = sec(s)) r.push_back(std::move(*k));
    return r;
}

void OnTanimlama::karar_ekle(const std::string& tur, const std::vector<KararAnahtari>& anahtarlar) {
    // Uses the active file without a test, so it may be called only after the caller has found its
    // analysis. All the keys are added first and the drawing is checked once.
    duzeltme[*aktif][tur].insert(anahtarlar.begin(), anahtarlar.end());
    yeniden(*aktif);
    dosya_sec(*aktif);
}

namespace {

// The finding's own key when it is of kind `tur`.
auto turun_anahtari(const char* tur) {
    return [tur](const Sorun& s) { return s.tur == tur ? s.zincir_anahtari : std::nullopt; };
}

}  // namespace

void OnTanimlama::tumunu_kapat() {
    // Also without an open contour the file is checked and drawn again.
    if (const auto k = bulgu_anahtarlari(turun_anahtari("Açık kontur"))) karar_ekle("kapat", *k);
}

void OnTanimlama::hepsi_isaret() {
    const auto k = bulgu_anahtarlari(turun_anahtari("Açık çizgi (iç)"));
    if (!k) return;
    duzeltme[*aktif]["kes"].clear();  // earlier "Kes" decisions of this file give way
    karar_ekle("isaret", *k);
}

void OnTanimlama::delik_ici_sil() {
    const AnalizRef an = aktif ? bul(analizler, *aktif) : nullptr;
    if (!an) return;
    std::vector<KararAnahtari> k;
    const Anahtar_kumesi& sil = duzeltme[*aktif]["sil"];
    auto& nedenler = delik_silmeleri[*aktif];
    // The reasons are written before karar_ekle adds the keys; afterwards each key would be in the
    // set and none could be told from an earlier deletion by the user. A finding without a known
    // enclosing layer is deleted too, but without a reason, so a later change of the layer map
    // does not bring it back.
    for (const Sorun& s : an->sorunlar) {
        if (s.tur != "Delik içinde" || !s.zincir_anahtari) continue;
        k.push_back(*s.zincir_anahtari);
        // Remembered only when this command is what deletes it.
        if (s.kapsayan_katman && !sil.count(*s.zincir_anahtari)) nedenler[*s.zincir_anahtari] = *s.kapsayan_katman;
    }
    if (!k.empty()) karar_ekle("sil", k);
}

void OnTanimlama::ic_daireleri_kes() {
    // The outer circle of a hole drawn as two nested circles goes; the inner one is cut.
    const auto k = bulgu_anahtarlari([](const Sorun& s) { return s.dis_anahtari; });
    if (!k) return;
    // An empty list gets an explanation, since nothing would visibly change; the file is not
    // checked again in that case.
    if (k->empty()) {
        mesaj_kutusu("bilgi", "İç daireleri kes", "Bu çizimde iç içe daire çizilmiş delik yok.");
        return;
    }
    // These deletions are meant to last, so a reason noted earlier by delik_ici_sil is dropped and
    // a layer change cannot undo them.
    for (const KararAnahtari& a : *k) delik_silmeleri[*aktif].erase(a);
    karar_ekle("sil", *k);
}

// ------------------------------------------------------------- adding files

void OnTanimlama::dosya_ekle() {
    std::optional<std::string> klasor;
    if (aktif) klasor = std::filesystem::path(*aktif).parent_path().string();
    const auto [secilen, onbellek] = secenek_.dosya_sec ? secenek_.dosya_sec(p, klasor, ayar)
                                                        : dosya_listesi::dosya_sec(y_, p, klasor, ayar);
    // The file dialog and the reading below process events, so the review window may have been
    // closed meanwhile. After each of them the flag is checked before a widget is touched.
    if (kapandi_) return;
    std::vector<std::string> yeni;
    for (const std::string& s : secilen)
        if (!bul(analizler, s) && std::find(yeni.begin(), yeni.end(), s) == yeni.end()) yeni.push_back(s);
    if (!yeni.empty()) {
        const auto r = yukleme::analiz_et(y_, p, yeni, std::nullopt, ayar, onbellek);
        if (!r || kapandi_) return;
        if (!r->hatalar.empty()) {
            std::string m;
            // Files that could not be read are reported together, one message to a line, and the
            // readable ones are still added.
            for (const std::string& h : r->hatalar) m += (m.empty() ? "" : "\n") + h;
            mesaj_kutusu("uyari", "Dosya", m);
        }
        for (const auto& [yol, an] : r->analizler) {
            if (!an || bul(analizler, yol)) continue;
            analizler.emplace_back(yol, an);
            ayarlar[yol] = an->ayarlar;
            duzeltme[yol] = bos_duzeltme();
        }
    }
    if (secilen.empty()) return;
    // The last chosen file is opened, also when it was already in the list. If it could not be
    // read, the active file is shown again.
    if (bul(analizler, secilen.back()))
        dosya_sec(secilen.back());
    else if (aktif)
        dosya_sec(*aktif);
}

// ---------------------------------------------------------------- taking in

void OnTanimlama::iceri_al() {
    if (!aktif) return;
    const AnalizRef an = bul(analizler, *aktif);
    if (an && hatali_mi(*an)) {
        mesaj_kutusu("uyari", "İçeri al",
                     "Bu çizimde hata var (kırmızı). Önce sorunları düzeltin (Zorla kapat / Sil) ya da 'Çizimi "
                     "düzenle' ile parçayı tanımlayın.");
        return;
    }
    // Marks the file and moves on to the first one not marked yet; when none is left, the review
    // ends. The mark is no guarantee: alinan_parcalar leaves out a file that has become faulty
    // since.
    alinan.insert(*aktif);
    for (const auto& [yol, a] : analizler)
        if (!alinan.count(yol)) {
            dosya_sec(yol);
            return;
        }
    std::vector<std::string> hepsi_;
    for (const auto& [yol, a] : analizler) hepsi_.push_back(yol);
    bitir(hepsi_);
}

void OnTanimlama::yuva_kur() {
    const Yuva_karari k = yuva_karari(analizler);
    // Two outcomes end here with a message and leave the window open. A mix of good and faulty
    // files goes on after the user's consent, and without errors no question is asked.
    switch (k.tur) {
        case Yuva_karari::delik:
            mesaj_kutusu("uyari", "Delik içinde çizim", k.metin);
            return;
        case Yuva_karari::hepsi_hatali:
            mesaj_kutusu("uyari", "Çözülmemiş hatalar", k.metin);
            return;
        case Yuva_karari::sor:
            if (!soru("Çözülmemiş hatalar", k.metin)) return;
            break;
        case Yuva_karari::al:
            break;
    }
    std::vector<std::string> yollar;
    for (const auto& [yol, a] : analizler) yollar.push_back(yol);
    bitir(yollar);
}

void OnTanimlama::bitir(const std::vector<std::string>& yollar) {
    Alinan_parcalar r = alinan_parcalar(analizler, yollar);
    sonuc = std::move(r.parcalar);
    // The map shrinks to the files whose parts were taken, because on_tanimla returns it as the
    // record of what came in.
    analizler = std::move(r.analizler);
    (*ayar_kayit_)["on_tanim_atla"] = false;
    kapat();
}

void OnTanimlama::iptal() {
    // No value means cancelled, which the caller can tell apart from an accepted but empty list of
    // parts.
    sonuc.reset();
    kapat();
}

// ---------------------------------------------------- hand-off to the editor

void OnTanimlama::cizmeye_git() {
    if (!aktif || hazirlaniyor_ || kapandi_) return;
    // Holds each analysis by shared ownership, so the worker reads this state even if the review
    // replaces an analysis later. hazirlaniyor_ keeps a second preparation from starting beside
    // this one.
    std::vector<std::shared_ptr<const Analiz>> liste;
    for (const auto& [yol, an] : analizler) liste.push_back(an);
    hazirlaniyor_ = true;

    ilerleme_pen = p + ".hazirlik";
    y_.cagir("toplevel", ilerleme_pen);
    y_.cagir("wm", "title", ilerleme_pen, "Çizimi düzenle");
    y_.cagir("wm", "transient", ilerleme_pen, p);
    y_.cagir("wm", "resizable", ilerleme_pen, 0, 0);
    const std::string f = ilerleme_pen + ".f";
    y_.cagir("ttk::frame", f, "-padding", 16);
    y_.cagir("pack", f, "-fill", "both", "-expand", 1);
    ilerleme_etiket = f + ".m";
    y_.cagir("ttk::label", ilerleme_etiket, "-text", "Çizimler hazırlanıyor…", "-width", 48, "-anchor", "w");
    y_.cagir("pack", ilerleme_etiket, "-fill", "x");
    ilerleme_cubuk = f + ".c";
    // One step for each file and one for the analysis after them: three files give a maximum of 4,
    // which the bar reaches with a message of i = 3, as its value is i + 1.
    y_.cagir("ttk::progressbar", ilerleme_cubuk, "-mode", "determinate", "-length", 340, "-maximum",
             std::max<long long>(1, static_cast<long long>(liste.size()) + 1));
    y_.cagir("pack", ilerleme_cubuk, "-pady", 8);
    // Closing the progress window gives up this preparation: the review
    // window is usable again and the worker's late answer is dropped.
    y_.cagir("wm", "protocol", ilerleme_pen, "WM_DELETE_WINDOW", y_.geri_cagri(ilerleme_pen, [this] {
                 ilerleme_bitir();
                 grab_al();
             }));
    // The position, centred across and a third of the way down, is a nicety; if Tk refuses it, the
    // preparation goes on wherever the window stands.
    try {
        y_.guncelle_bosta();
        const long long x = y_.cagir("winfo", "rootx", p).tam() +
                            (y_.cagir("winfo", "width", p).tam() - y_.cagir("winfo", "reqwidth", ilerleme_pen).tam()) / 2;
        const long long yy = y_.cagir("winfo", "rooty", p).tam() + y_.cagir("winfo", "height", p).tam() / 3;
        y_.cagir("wm", "geometry", ilerleme_pen, "+" + std::to_string(x) + "+" + std::to_string(yy));
    } catch (const TkHatasi&) {
    }
    tk::modal_tut(y_, ilerleme_pen, {p, "."});

    auto d = std::make_shared<Hazirlama>();
    hazirlama_ = d;
    // The worker gets copies of the settings and shared pointers but no pointer to the window, so
    // it may outlive it. It reports through the queue and makes no widget calls.
    arka::baslat([d, liste = std::move(liste), ayar_ = ayar]() {
        using M = Hazirlama::Mesaj;
        try {
            // The editor gets each drawing as the review holds it, with its fixes.
            std::vector<std::shared_ptr<const Analiz>> duzeltilmis;
            for (const auto& an : liste) duzeltilmis.push_back(duzenleyici_analizi(an));
            auto h = analizlerden_hazirla(duzeltilmis, ayar_, [&d](int i, int n, const std::string& ad) {
                d->koy(M{M::ilerleme, i, n, ad, std::nullopt});
            });
            d->koy(M{M::bitti, 0, 0, "", std::move(h)});
        } catch (const std::exception& e) {
            d->koy(M{M::hata, 0, 0, hata_metni(e), std::nullopt});
        } catch (...) {
            d->koy(M{M::hata, 0, 0, "?", std::nullopt});
        }
    });
    ilerleme_z_ = y_.sonra(80, [this] { ilerleme_oku(); });
}

void OnTanimlama::ilerleme_oku() {
    if (!hazirlama_ || kapandi_) return;
    // The local copy keeps the message state alive: ilerleme_bitir releases the member in the
    // middle of this method.
    const auto d = hazirlama_;
    for (Hazirlama::Mesaj& m : d->al()) {
        if (m.tur == Hazirlama::Mesaj::ilerleme) {
            if (y_.var_mi(ilerleme_etiket)) {
                y_.cagir(ilerleme_etiket, "configure", "-text", Ham{ilerleme_metni(m.i, m.n, m.ad)});
                y_.cagir(ilerleme_cubuk, "configure", "-value", m.i + 1);
            }
            continue;
        }
        // The first message that is not progress ends the preparation. The progress window is
        // closed before a message box or the editor opens, and the timer is not set again.
        ilerleme_bitir();
        if (m.tur == Hazirlama::Mesaj::hata) {
            mesaj_kutusu("hata", "Çizimi düzenle", t("Çizimler hazırlanamadı:") + "\n" + m.ad);
            grab_al();
        } else {
            duzenleyiciyi_ac(std::move(m.h));
        }
        return;
    }
    ilerleme_z_ = y_.sonra(80, [this] { ilerleme_oku(); });
}

void OnTanimlama::ilerleme_bitir() {
    ilerleme_z_.iptal();
    // Letting go of the state is what discards a late answer: the worker still holds its own
    // reference and writes to a queue that nobody reads. Finishing and giving up both pass through
    // here, so a new preparation can start after either.
    hazirlama_.reset();
    hazirlaniyor_ = false;
    try {
        if (y_.var_mi(ilerleme_pen)) y_.cagir("destroy", ilerleme_pen);
    } catch (const TkHatasi&) {
    }
}

void OnTanimlama::duzenleyiciyi_ac(std::optional<Hazirlik> h) {
    // An empty result is not an error: the preparation succeeded but found no line to edit.
    if (!h) {
        mesaj_kutusu("bilgi", "Çizimi düzenle", "Düzenlenecek çizgi yok.");
        grab_al();
        return;
    }
    if (modal_) modal_->duraklat();  // the editor takes over
    std::optional<std::vector<ParcaRef>> parcalar;
    try {
        parcalar = hazirliktan_duzenle(p, std::move(*h));
    } catch (const std::exception& e) {
        if (!kapandi_) mesaj_kutusu("hata", "Çizimi düzenle", hata_metni(e));
    }
    // The review window can be destroyed while the editor is open; from there on no widget may be
    // addressed.
    if (kapandi_) return;
    // Without parts the review goes on where it was: the grab is resumed and the window is raised
    // and given the focus again.
    if (!parcalar) {
        grab_al();
        try {
            y_.cagir("raise", p);
            y_.cagir("focus", "-force", p);
        } catch (const TkHatasi&) {
        }
        return;
    }
    // The editor's parts become the result as they are. Unlike bitir, this path leaves the map of
    // analyses complete.
    sonuc = std::move(*parcalar);
    (*ayar_kayit_)["on_tanim_atla"] = false;
    kapat();
}

// ----------------------------------------------------------------- one call

Inceleme_sonucu on_tanimla(tk::Yorumlayici& y, const std::string& ust, const Analiz_haritasi& analizler,
                           JsonYeri ayar_kayit, Secenekler secenek) {
    // The window object lives for this one call. The three members are copied into the result
    // before its destructor runs, and the decisions are returned after a cancel as well.
    OnTanimlama w(y, ust, analizler, std::move(ayar_kayit), std::move(secenek));
    w.bekle();
    return {w.sonuc, w.analizler, w.duzeltme};
}

}  // namespace velmorak::inceleme
