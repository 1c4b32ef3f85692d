/*
 * Runs the import window, where the user browses folders in a tree, sees a preview of a selected
 * drawing and picks the files to load. Navigation goes through git to listele, which fills the
 * tree with rows whose ids carry a prefix (D| folder, F| file, G| date group) that the other
 * handlers read back. A selection change reaches the preview worker after a short delay, and a
 * timer moves its results into a cache keyed by path. ac stores the picks and options and destroys
 * the toplevel, which ends the wait in bekle; sec then reads picks, cached analyses and options
 * from the object, which outlives its window.
 */
#include "import/pencere/makine_penceresi.h"

#include "core/dil.h"
#include "core/text.h"
#include "import/dosya_listesi.h"
#include "import/pencere/inceleme_boyut.h"
#include "import/pencere/onizleme_tuval.h"
#include "platform/klasorler.h"
#include "system/gunluk.h"
#include "tk/modal.h"

#include <algorithm>
#include <filesystem>

namespace velmorak::ithalat {

namespace fs = std::filesystem;

namespace {

// Makes a child path no other import window of this process has used. The root "." contributes
// nothing, since its children are written ".x" and not "..x": under "." the first window is
// ".ithalat1", and a second one under ".a" is ".a.ithalat2".
std::string yeni_yol(const std::string& ust) {
    static unsigned long sayac = 0;
    return (ust == "." ? std::string() : ust) + ".ithalat" + std::to_string(++sayac);
}

// A missing, empty or vanished start folder falls back to the download folder. The error_code
// overload turns an unreadable path into "not a directory" instead of an exception in the
// constructor's initialiser list.
std::string baslangic(const std::optional<std::string>& k) {
    std::error_code e;
    if (k && !k->empty() && fs::is_directory(*k, e)) return *k;
    return indirilenler();
}

// A key holding something other than text counts as absent, so a damaged option record cannot make
// the constructor throw here.
std::string metin_ya_da(const Json& j, const char* anahtar, const std::string& varsayilan) {
    return j.contains(anahtar) && j[anahtar].is_string() ? j[anahtar].get<std::string>() : varsayilan;
}

// Unlike the text variant this takes a value of whatever type and lets truthy judge it; the
// default applies only when the key is absent.
bool mantik_ya_da(const Json& j, const char* anahtar, bool varsayilan) {
    return j.contains(anahtar) ? truthy(j[anahtar]) : varsayilan;
}

tk::Nesne yazi(int boy) { return tk::liste("Segoe UI", boy); }

}  // namespace

// ------------------------------------------------------------ building

IthalatPenceresi::IthalatPenceresi(tk::Yorumlayici& y, std::string ust, std::optional<std::string> klasor,
                                   Json ayarlar, Json secenek, Onizleyici::Okuyucu okuyucu)
    : y_(y),
      ust_(std::move(ust)),
      p_(yeni_yol(ust_)),
      ayarlar_(ayarlar.is_object() ? std::move(ayarlar) : Json::object()),
      secenek_(secenek_birlestir(secenek)),
      klasor_(baslangic(klasor)),
      konum_var_(y.degisken<std::string>()),
      mod_var_(y.degisken<std::string>(metin_ya_da(secenek_, "mod", std::string(MODLAR[0])))),
      ad_var_(y.degisken<std::string>()),
      tur_var_(y.degisken<std::string>(std::string(TURLER().front().etiket))),
      birim_var_(y.degisken<std::string>(metin_ya_da(secenek_, "birim", "Metrik"))),
      grupla_var_(y.degisken<bool>(mantik_ya_da(secenek_, "grupla", true))),
      onizle_var_(y.degisken<bool>(mantik_ya_da(secenek_, "onizleme", true))),
      dogrudan_var_(y.degisken<bool>(mantik_ya_da(secenek_, "dogrudan", false))) {
    y_.cagir("toplevel", p_);
    y_.cagir("wm", "title", p_, "İthalat kısmı");
    y_.cagir("wm", "transient", p_, y_.cagir("winfo", "toplevel", ust_));
    // Sized by K, fitted into the work area, and back at the size the user
    // left it ("ithalat" in the window-sizes file).
    inceleme::pencere_boyutla(y_, p_, "ithalat", 1100, 640, 860, 440);
    // The widgets must exist before git, which writes the location box and fills the tree. Both
    // calls reach bos_onizleme while isci_ is still null, hence the null test there.
    arayuz();
    // Passing false keeps the start folder out of the back history, which would otherwise begin
    // with a step leading to the same place.
    git(klasor_, false);
    yoklama_ = y_.sonra(100, [this] { kuyruk_oku(); });
    isci_ = std::make_unique<Onizleyici>(std::move(okuyucu));
    y_.bagla(p_, "<Escape>", [this](tk::Olay&) { y_.cagir("destroy", p_); });
    // The worker is told to stop as soon as the window closes; the object
    // (and its cache) lives on until the caller has taken the result.
    y_.bagla(
        p_, "<Destroy>",
        [this](tk::Olay& o) {
            // A toplevel's binding also receives the Destroy events of the widgets inside it.
            // Without the comparison the first child to go, or a widget destroyed on its own,
            // would stop the worker.
            if (o.widget == p_) isci_.reset();
        },
        true);
}

// Both timers hold a callback on this object, so they are cancelled before its members go.
// Destroying a window that is still open runs the Destroy handler, which resets the already empty
// isci_ again without effect. Tk errors are swallowed because an exception leaving a destructor
// would end the program.
IthalatPenceresi::~IthalatPenceresi() {
    erteleme_.iptal();
    yoklama_.iptal();
    isci_.reset();
    try {
        if (y_.var_mi(p_)) y_.cagir("destroy", p_);
    } catch (const std::exception&) {
    }
}

// Returns when the toplevel is gone, whichever way it was closed. The existence tests matter
// because focus and tkwait raise a Tcl error for a window path that no longer exists.
void IthalatPenceresi::bekle() {
    tk::modal_tut(y_, p_, {}, y_.var_mi(agac_) ? agac_ : std::string());
    if (y_.var_mi(agac_)) y_.cagir("focus", agac_);
    if (y_.var_mi(p_)) y_.cagir("tkwait", "window", p_);
}

// Builds the widgets from top to bottom and binds them to the handlers. The icons come first
// because buttons, places and rows look them up by name; the closing bos_onizleme needs both the
// canvas and the information label.
void IthalatPenceresi::arayuz() {
    // The row icons are keyed by extension, dot included, so dosya_satiri can look one up directly
    // with the result of uzanti. The places get their own set at 30 px.
    for (const char* ad : {"klasor", ".dxf", ".dwg", ".lxds"}) {
        const auto r = simge_ciz(ad, 16);
        simgeler_.emplace(ad, y_.rgba_resmi(r.genislik, r.yukseklik, r.piksel));
    }
    for (const char* ad : {"yildiz", "masaustu", "kitap", "bilgisayar", "ag"}) {
        const auto r = simge_ciz(ad, 30);
        simgeler_.emplace(ad, y_.rgba_resmi(r.genislik, r.yukseklik, r.piksel));
    }

    // Top bar.
    const std::string us = p_ + ".ust";
    y_.cagir("ttk::frame", us, "-padding", std::vector<std::string>{"8", "8", "8", "4"});
    // The right-hand group is packed first: on a narrow window the location
    // box gives way, not the mode box.
    const std::string sag_ust = us + ".sag_ust";
    y_.cagir("ttk::frame", sag_ust);
    y_.cagir("pack", sag_ust, "-side", "right");
    y_.cagir("ttk::label", us + ".konum_e", "-text", "Konum:");
    y_.cagir("pack", us + ".konum_e", "-side", "left", "-padx", std::vector<std::string>{"60", "4"});
    konum_ = us + ".konum";
    // The design's 48 characters are wider in DejaVu Sans than in Segoe UI
    // and crowd the bar at 1100 px: the box asks for less and takes the
    // free width of the bar instead.
    y_.cagir("ttk::combobox", konum_, "-textvariable", konum_var_, "-width", 30);
    // On a refused place git returns before it writes konum_var_, so the typed text stays in the
    // box to be corrected.
    y_.bagla(konum_, "<Return>", [this](tk::Olay&) { git(konum_var_.al()); });
    y_.bagla(konum_, "<<ComboboxSelected>>", [this](tk::Olay&) { git(konum_var_.al()); });
    y_.cagir("pack", konum_, "-side", "left", "-fill", "x", "-expand", 1);
    // The lambda captures by reference and is only called inside this method; the handler itself
    // is moved into the callback registered for the button.
    auto dugme = [&](const std::string& w, const char* metin, std::function<void()> fn) {
        y_.cagir("button", w, "-text", tk::Ham{metin}, "-relief", "flat", "-font", yazi(10), "-width", 3, "-cursor",
                 "hand2", "-command", y_.geri_cagri(w, std::move(fn)));
        y_.cagir("pack", w, "-side", "left", "-padx", 1);
    };
    dugme(us + ".geri", "◀", [this] { geri(); });
    // "⬆" comes out as a thin small mark in the installed fonts, beside a
    // full "◀": the up button carries the matching triangle.
    dugme(us + ".yukari", "▲", [this] { yukari(); });
    // The folder emoji "📁" does not render in Tk on X11: the drawn folder
    // icon stands in its place.
    yeni_ = us + ".yeni";
    y_.cagir("button", yeni_, "-image", simgeler_.at("klasor"), "-relief", "flat", "-cursor", "hand2", "-padx", 6,
             "-command", y_.geri_cagri(yeni_, [this] { yeni_klasor(); }));
    y_.cagir("pack", yeni_, "-side", "left", "-padx", 1, "-fill", "y");
    const std::string mb = us + ".menu", menu = mb + ".m";
    y_.cagir("menubutton", mb, "-text", tk::Ham{"☰ ▾"}, "-relief", "flat", "-font", yazi(10), "-cursor", "hand2",
             "-menu", menu);
    y_.cagir("menu", menu, "-tearoff", 0);
    // The check item changes grupla_var_ itself before its command runs, so listele already sees
    // the new value. Grouping shows only while the list is sorted by date.
    y_.cagir(menu, "add", "checkbutton", "-label", "Tarihe göre grupla", "-variable", grupla_var_, "-onvalue", 1,
             "-offvalue", 0, "-command", y_.geri_cagri(menu, [this] { listele(); }));
    y_.cagir("pack", mb, "-side", "left", "-padx", 1);
    y_.cagir("ttk::checkbutton", sag_ust + ".onizle", "-text", "Preview", "-variable", onizle_var_, "-command",
             y_.geri_cagri(sag_ust + ".onizle", [this] { secim_degisti(); }));
    y_.cagir("pack", sag_ust + ".onizle", "-side", "left", "-padx", std::vector<std::string>{"0", "60"});
    y_.cagir("ttk::checkbutton", sag_ust + ".dogrudan", "-text", "Doğrudan", "-variable", dogrudan_var_, "-command",
             y_.geri_cagri(sag_ust + ".dogrudan", [this] { dogrudan_degisti(); }));
    y_.cagir("pack", sag_ust + ".dogrudan", "-side", "left");
    mod_cb_ = sag_ust + ".mod";
    std::vector<std::string> modlar(MODLAR.begin(), MODLAR.end());
    y_.cagir("ttk::combobox", mod_cb_, "-textvariable", mod_var_, "-values", modlar, "-state", "readonly", "-width",
             17);
    y_.cagir("pack", mod_cb_, "-side", "left", "-padx", 4);
    // Gives the mode box its first state from the option record; afterwards the check button's
    // command does the same on a click.
    dogrudan_degisti();

    // The bottom bands are packed before the body so that a small window
    // keeps its fields and buttons; on screen they still follow the body.
    const std::string br = p_ + ".br", alt = p_ + ".alt", govde = p_ + ".govde";
    y_.cagir("pack", us, "-side", "top", "-fill", "x");
    y_.cagir("ttk::frame", br, "-padding", std::vector<std::string>{"8", "2", "8", "8"});
    y_.cagir("pack", br, "-side", "bottom", "-fill", "x");
    y_.cagir("ttk::frame", alt, "-padding", std::vector<std::string>{"8", "6", "8", "2"});
    y_.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    y_.cagir("ttk::frame", govde, "-padding", std::vector<std::string>{"8", "0", "8", "0"});
    y_.cagir("pack", govde, "-side", "top", "-fill", "both", "-expand", 1);

    // Places.
    constexpr const char* ZEMIN = "#F8FAFC";
    sol_ = govde + ".sol";
    y_.cagir("frame", sol_, "-background", ZEMIN, "-width", 96);
    // With propagation off the frame keeps its 96 px; otherwise it would shrink or grow to fit the
    // icon labels, whose texts differ in length by language.
    y_.cagir("pack", "propagate", sol_, 0);
    y_.cagir("pack", sol_, "-side", "left", "-fill", "y");
    struct YerSatiri {
        const char* simge;
        const char* metin;
        std::function<void()> fn;
    };
    const std::vector<YerSatiri> yerler = {
        {"yildiz", "Hızlı erişim", [this] { ozel("hizli"); }},
        {"masaustu", "Masaüstü", [this] { git(masaustu()); }},
        {"kitap", "Kitaplıklar", [this] { git(belgeler()); }},
        {"bilgisayar", "Bu bilgisayar", [this] { ozel("bilgisayar"); }},
        {"ag", "Ağ", [this] { ag(); }},
    };
    for (std::size_t i = 0; i < yerler.size(); ++i) {
        const std::string f = sol_ + ".y" + std::to_string(i);
        y_.cagir("frame", f, "-background", ZEMIN, "-cursor", "hand2");
        y_.cagir("pack", f, "-fill", "x", "-pady", 6);
        y_.cagir("label", f + ".simge", "-image", simgeler_.at(yerler[i].simge), "-background", ZEMIN);
        y_.cagir("label", f + ".metin", "-text", yerler[i].metin, "-background", ZEMIN, "-font", yazi(9));
        y_.cagir("pack", f + ".simge", f + ".metin");
        // A click on a label is not delivered to the frame beneath it, so frame, icon and text
        // each get the binding. The handler is copied because yerler ends with this method.
        for (const std::string& w : {f, f + ".simge", f + ".metin"})
            y_.bagla(w, "<Button-1>", [fn = yerler[i].fn](tk::Olay&) { fn(); });
    }

    // File list.
    const std::string orta = govde + ".orta";
    y_.cagir("ttk::frame", orta);
    y_.cagir("pack", orta, "-side", "left", "-fill", "both", "-expand", 1, "-padx", 6);
    y_.cagir("ttk::style", "configure", "Ithalat.Treeview", "-rowheight", 22, "-font", yazi(9));
    agac_ = orta + ".agac";
    y_.cagir("ttk::treeview", agac_, "-columns", std::vector<std::string>{"tarih", "tur", "boyut"}, "-show",
             std::vector<std::string>{"tree", "headings"}, "-selectmode", "extended", "-style", "Ithalat.Treeview");
    // Three headings choose the sort field; the size heading has no command, as klasor_listele
    // knows no sort by size.
    y_.cagir(agac_, "heading", "#0", "-text", "Ad", "-anchor", "w", "-command",
             y_.geri_cagri(agac_, [this] { sirala("ad"); }));
    y_.cagir(agac_, "heading", "tarih", "-text", "Değiştirme tarihi", "-anchor", "w", "-command",
             y_.geri_cagri(agac_, [this] { sirala("tarih"); }));
    y_.cagir(agac_, "heading", "tur", "-text", "Tür", "-anchor", "w", "-command",
             y_.geri_cagri(agac_, [this] { sirala("tur"); }));
    y_.cagir(agac_, "heading", "boyut", "-text", "Boyut", "-anchor", "e");
    y_.cagir(agac_, "column", "#0", "-width", 270, "-stretch", 1);
    // 120 px of the design clip the heading "Değiştirme tarihi" in the
    // heading font here: the column takes the heading's width in the
    // language shown and room for its border.
    const long long tarih_basligi =
        y_.cagir("font", "measure", "TkHeadingFont", t("Değiştirme tarihi")).tam() + 16;
    // The measured heading can only widen the column: a text of 110 px gives 126 and the column
    // stays at 136, one of 150 px gives 166.
    y_.cagir(agac_, "column", "tarih", "-width", std::max<long long>(136, tarih_basligi), "-stretch", 0);
    y_.cagir(agac_, "column", "tur", "-width", 150, "-stretch", 0);
    y_.cagir(agac_, "column", "boyut", "-width", 70, "-stretch", 0, "-anchor", "e");
    y_.cagir(agac_, "tag", "configure", "grup", "-foreground", GRUP_RENK, "-font", yazi(9));
    const std::string kay = orta + ".kay";
    y_.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", std::vector<std::string>{agac_, "yview"});
    y_.cagir(agac_, "configure", "-yscrollcommand", std::vector<std::string>{kay, "set"});
    y_.cagir("pack", agac_, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("pack", kay, "-side", "right", "-fill", "y");
    y_.tekerlek_kaydet(agac_);
    y_.bagla(agac_, "<<TreeviewSelect>>", [this](tk::Olay&) { secim_degisti(); });
    // The flag becomes true for a folder or file row and stays false on a date heading or empty
    // space, which leaves the Treeview's own double click to open or close a group.
    y_.bagla(agac_, "<Double-1>", [this](tk::Olay& o) { o.kes = cift_tik(o.y); });
    y_.bagla(agac_, "<Return>", [this](tk::Olay&) { ac(); });
    y_.bagla(agac_, "<BackSpace>", [this](tk::Olay&) { yukari(); });
    y_.bagla(agac_, "<Control-a>", [this](tk::Olay& o) {
        tumunu_sec();
        o.kes = true;
    });
    // The arrow keys are handled here rather than by the widget because ok steps over the date
    // headings. With Shift the row is added to the selection instead of replacing it.
    for (auto [dizi, yon, ekle] : {std::tuple{"<Down>", 1, false}, std::tuple{"<Up>", -1, false},
                                   std::tuple{"<Shift-Down>", 1, true}, std::tuple{"<Shift-Up>", -1, true}})
        y_.bagla(agac_, dizi, [this, yon, ekle](tk::Olay& o) {
            ok(yon, ekle);
            o.kes = true;
        });

    // Preview panel.
    const std::string sag = govde + ".sag";
    y_.cagir("frame", sag, "-background", "white", "-borderwidth", 1, "-relief", "solid", "-width", 330);
    y_.cagir("pack", "propagate", sag, 0);
    y_.cagir("pack", sag, "-side", "left", "-fill", "y");
    onizleme_ = sag + ".tuval";
    y_.cagir("canvas", onizleme_, "-background", "white", "-highlightthickness", 0);
    y_.cagir("pack", onizleme_, "-fill", "both", "-expand", 1);
    // The drawing is fitted to the canvas size, so a resize has to draw it again. This goes
    // through the selection handler, which takes an analysis already in the cache without reading
    // the file again.
    y_.bagla(onizleme_, "<Configure>", [this](tk::Olay&) { secim_degisti(); });

    // File fields.
    const std::string alt_sol = alt + ".sol";
    y_.cagir("ttk::frame", alt_sol);
    // The left padding of 96 equals the width of the places column, so the fields start below the
    // file list.
    y_.cagir("pack", alt_sol, "-side", "left", "-fill", "x", "-expand", 1, "-padx", std::vector<std::string>{"96", "0"});
    y_.cagir("grid", "columnconfigure", alt_sol, 1, "-weight", 1);
    y_.cagir("ttk::label", alt_sol + ".ad_e", "-text", "Dosya adı:");
    ad_cb_ = alt_sol + ".ad";
    y_.cagir("ttk::combobox", ad_cb_, "-textvariable", ad_var_, "-width", 44);
    y_.bagla(ad_cb_, "<Return>", [this](tk::Olay&) { ac(); });
    ac_ = alt_sol + ".ac";
    y_.cagir("ttk::button", ac_, "-text", "Aç", "-width", 12, "-command", y_.geri_cagri(ac_, [this] { ac(); }));
    y_.cagir("grid", alt_sol + ".ad_e", "-row", 0, "-column", 0, "-sticky", "w", "-pady", 3);
    y_.cagir("grid", ad_cb_, "-row", 0, "-column", 1, "-sticky", "we", "-padx", 6);
    y_.cagir("grid", ac_, "-row", 0, "-column", 2, "-padx", std::vector<std::string>{"6", "0"});
    y_.cagir("ttk::label", alt_sol + ".tur_e", "-text", "Dosya türü:");
    tur_cb_ = alt_sol + ".tur";
    std::vector<std::string> turler;
    for (const DosyaTuru& t : TURLER()) turler.emplace_back(t.etiket);
    y_.cagir("ttk::combobox", tur_cb_, "-textvariable", tur_var_, "-values", turler, "-state", "readonly", "-width",
             44);
    // The extension filter is applied while the folder is read, so another type needs a new
    // listing.
    y_.bagla(tur_cb_, "<<ComboboxSelected>>", [this](tk::Olay&) { listele(); });
    const std::string iptal = alt_sol + ".iptal";
    y_.cagir("ttk::button", iptal, "-text", "İptal", "-width", 12, "-command",
             y_.geri_cagri(iptal, [this] { y_.cagir("destroy", p_); }));
    y_.cagir("grid", alt_sol + ".tur_e", "-row", 1, "-column", 0, "-sticky", "w", "-pady", 3);
    y_.cagir("grid", tur_cb_, "-row", 1, "-column", 1, "-sticky", "we", "-padx", 6);
    y_.cagir("grid", iptal, "-row", 1, "-column", 2, "-padx", std::vector<std::string>{"6", "0"});
    bilgi_sag_ = alt + ".bilgi";
    y_.cagir("ttk::label", bilgi_sag_, "-text", "", "-width", 40);
    // A read failure's line (60 characters) is longer than the 40 the label
    // is wide: it wraps at the label's width rather than being cut.
    {
        // A style without a font of its own gives an empty answer, and measuring needs a name.
        // Forty zeros are measured because the label's width of 40 is counted in zero-wide
        // characters, while -wraplength wants pixels.
        std::string yazi = y_.cagir("ttk::style", "lookup", "TLabel", "-font").metin();
        if (yazi.empty()) yazi = "TkDefaultFont";
        const long long gen = y_.cagir("font", "measure", tk::Ham{yazi}, std::string(40, '0')).tam();
        y_.cagir(bilgi_sag_, "configure", "-wraplength", gen);
    }
    // Placed before the fields, so a narrow screen shrinks the fields rather
    // than cutting the information line.
    y_.cagir("pack", bilgi_sag_, "-side", "right", "-anchor", "n", "-padx", std::vector<std::string>{"10", "0"},
             "-before", alt_sol);

    // Units.
    y_.cagir("ttk::label", br + ".baslik", "-text", birim_basligi(), "-font", yazi(8));
    y_.cagir("pack", br + ".baslik", "-side", "left", "-padx", std::vector<std::string>{"60", "6"});
    const std::string kutu = br + ".kutu";
    y_.cagir("ttk::frame", kutu, "-relief", "groove", "-borderwidth", 1, "-padding",
             std::vector<std::string>{"4", "2", "4", "2"});
    y_.cagir("pack", kutu, "-side", "left");
    for (std::size_t i = 0; i < BIRIMLER.size(); ++i) {
        const std::string r = kutu + ".b" + std::to_string(i);
        y_.cagir("ttk::radiobutton", r, "-text", std::string(BIRIMLER[i].metin), "-value",
                 std::string(BIRIMLER[i].deger), "-variable", birim_var_, "-command",
                 y_.geri_cagri(r, [this] { birim_degisti(); }));
        y_.cagir("pack", r, "-side", "left", "-padx", 2);
    }

    bos_onizleme();
}

// A handler in mesaj_ takes the place of the message box, which would otherwise block until it is
// answered. The kinds "hata" and "uyari" choose the error and warning icons; other kinds show as
// information.
void IthalatPenceresi::mesaj(const std::string& tur, const std::string& baslik, const std::string& metin) {
    if (mesaj_) {
        mesaj_(tur, baslik, metin);
        return;
    }
    const char* simge = tur == "hata" ? "error" : tur == "uyari" ? "warning" : "info";
    y_.cagir("tk_messageBox", "-parent", p_, "-icon", simge, "-type", "ok", "-title", baslik, "-message",
             tk::Ham{metin});
}

// ------------------------------------------------------------ places and navigation

void IthalatPenceresi::git(const std::string& yol, bool gecmise) {
    // Only "~" alone or before a slash means the home folder: "~/cizim" keeps "/cizim" behind the
    // home path, while "~ali" is left as it is and tested as an ordinary name.
    std::string hedef(ascii_kirp(yol));
    if (hedef == "~" || hedef.starts_with("~/")) hedef = platform::ev_klasoru().string() + hedef.substr(1);
    // A network place is reached through the folder its share is mounted at.
    if (const auto ag = ag_konumu(hedef)) {
        if (!ag->klasor) {
            mesaj("uyari", "Ağ",
                  t("Ağ paylaşımı bu bilgisayarda bağlı değil:") + "\n" + ag->adres + "\n\n" +
                      t("Paylaşımı dosya yöneticisinde açın ya da bir klasöre bağlayın, sonra yeniden deneyin."));
            // Both refusals leave before anything is changed, so folder, history and list stay as
            // they were.
            return;
        }
        hedef = *ag->klasor;
    }
    std::error_code e;
    if (!fs::is_directory(hedef, e)) {
        mesaj("uyari", "Konum", t("Klasör bulunamadı:") + "\n" + hedef);
        return;
    }
    // The folder being left is recorded only for a real move: not when going back, not for the
    // same folder, and not while the tree shows a places list instead of klasor_. The test must
    // therefore come before konum_ozel_ is cleared.
    if (gecmise && !konum_ozel_ && klasor_ != hedef) gecmis_.push_back(klasor_);
    konum_ozel_.reset();
    // Normalising can leave a slash at the end: "/a/b/.." becomes "/a/", which the loop below cuts
    // to "/a". The loop stops at one character so that the root stays "/". The result is compared
    // with the places and used to build paths, so one spelling is wanted.
    std::string mutlak = fs::absolute(hedef, e).lexically_normal().string();
    if (e) mutlak = hedef;
    while (mutlak.size() > 1 && mutlak.back() == '/') mutlak.pop_back();
    klasor_ = mutlak;
    konum_var_.ata(klasor_);
    // The drop-down offers the current folder first and then the quick-access places; a place that
    // is the current folder is skipped so it does not appear twice.
    std::vector<std::string> ogeler = {klasor_};
    for (const Yer& y : hizli(ayarlar_))
        if (y.second != klasor_) ogeler.push_back(y.second);
    std::vector<tk::Nesne> ham;
    for (const std::string& s : ogeler) ham.push_back(tk::Nesne::metinden(s));
    // Paths are shown as they are (the choke point would translate -values).
    y_.cagir(konum_, "configure", "-values", tk::Nesne::listeden(ham));
    listele();
}

// Shows a list of places in the tree instead of a folder's content. The rows get the same D| ids
// as folders, so a double click or Aç leads through git. klasor_ is left alone, and konum_ozel_
// records that the tree does not show it.
void IthalatPenceresi::ozel(const std::string& tur) {
    konum_ozel_ = tur;
    y_.cagir(agac_, "delete", y_.cagir(agac_, "children", ""));
    const std::vector<Yer> yerler = tur == "hizli" ? hizli(ayarlar_) : suruculer();
    konum_var_.ata(t(tur == "hizli" ? "Hızlı erişim" : "Bu bilgisayar"));
    for (std::size_t i = 0; i < yerler.size(); ++i) {
        const auto& [ad, yol] = yerler[i];
        // The standard places and the drive word are the program's own
        // names; a remembered folder keeps its own.
        std::string gosterilen = ad;
        // A drive name keeps what follows its fixed first word: "Yerel Disk (veri)" becomes the
        // translated word plus " (veri)". The quick-access names are translated only in the first
        // three places, where hizli puts the standard folders.
        if (tur != "hizli")
            gosterilen = t("Yerel Disk") + ad.substr(std::string_view("Yerel Disk").size());
        else if (i < 3 && (ad == "Masaüstü" || ad == "Belgeler" || ad == "İndirilenler"))
            gosterilen = t(ad);
        const std::vector<tk::Nesne> d = {tk::Nesne::metinden(""), tk::Nesne::metinden(t("Dosya klasörü")),
                                          tk::Nesne::metinden("")};
        // Tk refuses a second item with an id already in the tree, so the places must have
        // different paths.
        y_.cagir(agac_, "insert", "", "end", "-id", "D|" + yol, "-text", tk::Ham{"  " + gosterilen}, "-image",
                 simgeler_.at("klasor"), "-values", tk::Nesne::listeden(d));
    }
    bos_onizleme();
}

// The entry is removed before the move, so a folder that has vanished gives one message and the
// next press goes further back. Passing false keeps the step itself out of the history.
void IthalatPenceresi::geri() {
    if (gecmis_.empty()) return;
    const std::string k = gecmis_.back();
    gecmis_.pop_back();
    git(k, false);
}

void IthalatPenceresi::yukari() {
    // The namespace has to be written out because the member of the same name hides the free
    // function. At a root there is no parent and the button does nothing.
    if (auto u = ithalat::yukari(klasor_)) git(*u);
}

void IthalatPenceresi::ag() {
    mesaj("bilgi", "Ağ",
          t("Ağ konumuna gitmek için Konum kutusuna \\\\sunucu\\paylaşım ya da smb://sunucu/paylaşım yazıp Enter'a "
            "basın. Paylaşım bu bilgisayarda bağlı olmalı: dosya yöneticisinde açılmış ya da bir klasöre bağlanmış "
            "(o klasörü de yazabilirsiniz)."));
}

void IthalatPenceresi::yeni_klasor() {
    // ad_sor_, when set, supplies the name in place of the dialog. Cancelling gives no value and
    // confirming an empty box gives empty text; both end without a message.
    const std::optional<std::string> ad =
        ad_sor_ ? ad_sor_() : metin_sor(y_, p_, "Yeni klasör", "Klasör adı:");
    if (!ad || ad->empty()) return;
    klasor_olustur(*ad);
}

// The name is checked before it is joined, because joining an absolute path to klasor_ would drop
// klasor_ altogether. With "a/b" an existing "a" is reused and only the last part has to be new.
void IthalatPenceresi::klasor_olustur(const std::string& ad) {
    if (auto h = klasor_adi_hatasi(ad)) {
        mesaj("hata", "Yeni klasör", t(*h));
        return;
    }
    const fs::path hedef = fs::path(klasor_) / ad;
    std::error_code e;
    // create_directories reports no error for a folder that already exists, so the clash has to be
    // found beforehand. symlink_status looks at the link itself, so a link whose target is gone
    // also counts as taken.
    if (fs::exists(fs::symlink_status(hedef, e))) {
        mesaj("hata", "Yeni klasör",
              std::make_error_code(std::errc::file_exists).message() + ": " + hedef.string());
        return;
    }
    fs::create_directories(hedef, e);
    if (e) {
        mesaj("hata", "Yeni klasör", e.message() + ": " + hedef.string());
        return;
    }
    listele();
}

void IthalatPenceresi::sirala(const std::string& alan) {
    siralama_ = alan;
    listele();
}

// The cached analyses were read with the former unit, so they are all dropped and the current
// selection is requested again. A result still on its way with the old unit is sorted out in
// kuyruk_oku.
void IthalatPenceresi::birim_degisti() {
    onbellek_.clear();
    secim_degisti();
}

void IthalatPenceresi::dogrudan_degisti() {
    // The mode can be chosen only while the direct option is on; the box is greyed out otherwise
    // but keeps its value.
    y_.cagir(mod_cb_, "configure", "-state", dogrudan_var_.al() ? "readonly" : "disabled");
}

void IthalatPenceresi::birim_sec(const std::string& birim) {
    // Setting the variable moves the radio button but does not run its command, so the follow-up
    // is called here. The two setters below do likewise.
    birim_var_.ata(birim);
    birim_degisti();
}

void IthalatPenceresi::grupla_sec(bool acik) {
    grupla_var_.ata(acik);
    listele();
}

void IthalatPenceresi::onizleme_sec(bool acik) {
    onizle_var_.ata(acik);
    secim_degisti();
}

// ------------------------------------------------------------ listing

void IthalatPenceresi::listele() {
    // The old rows go first, since a new listing can use the same ids again. If the folder cannot
    // be read, the tree stays empty behind the message.
    y_.cagir(agac_, "delete", y_.cagir(agac_, "children", ""));
    const Listeleme l = klasor_listele(klasor_, tur_uzantilari(tur_var_.al()), siralama_);
    if (l.hata) {
        mesaj("hata", "Klasör", t("Klasör okunamadı:") + "\n" + *l.hata);
        return;
    }
    for (const Girdi& k : l.klasorler) {
        const std::vector<tk::Nesne> d = {tk::Nesne::metinden(dosya_listesi::tarih_metni(double(k.zaman))),
                                          tk::Nesne::metinden(t("Dosya klasörü")), tk::Nesne::metinden("")};
        y_.cagir(agac_, "insert", "", "end", "-id", "D|" + k.yol, "-text", tk::Ham{"  " + k.ad}, "-image",
                 simgeler_.at("klasor"), "-values", tk::Nesne::listeden(d));
    }
    // The groups are date ranges, so they are shown only with the sort by date. A heading gets its
    // group number as id and the file count in its text: three files of today come under "G|0" as
    // "Bugün (3)".
    if (grupla_var_.al() && siralama_ == "tarih") {
        for (const auto& [no, dosyalar] : grupla(l.dosyalar, std::time(nullptr))) {
            const std::string id = "G|" + std::to_string(no);
            y_.cagir(agac_, "insert", "", "end", "-id", id, "-text",
                     tk::Ham{t(std::string(GRUP_ADLARI[no])) + " (" + std::to_string(dosyalar.size()) + ")"},
                     "-open", 1, "-tags", "grup");
            for (const Girdi& d : dosyalar) dosya_satiri(id, d);
        }
    } else {
        for (const Girdi& d : l.dosyalar) dosya_satiri("", d);
    }
    // The rows are new and nothing is selected, so the preview of the former list is cleared and
    // its pending request dropped.
    bos_onizleme();
}

// Adds one file under a group heading, or at the top level when ebeveyn is empty. The F| id
// carries the full path, from which selection and opening work; the shown name is never read back.
void IthalatPenceresi::dosya_satiri(const std::string& ebeveyn, const Girdi& d) {
    const std::string uz = uzanti(d.ad);
    const std::vector<tk::Nesne> v = {tk::Nesne::metinden(dosya_listesi::tarih_metni(double(d.zaman))),
                                      tk::Nesne::metinden(t(tur_adi(uz))), tk::Nesne::metinden(kb_metni(d.boyut))};
    // An extension without a drawn icon gets its row without -image. The place icons cannot be hit
    // by mistake, as their keys have no leading dot.
    auto it = simgeler_.find(uz);
    if (it != simgeler_.end())
        y_.cagir(agac_, "insert", ebeveyn, "end", "-id", "F|" + d.yol, "-text", tk::Ham{"  " + d.ad}, "-image",
                 it->second, "-values", tk::Nesne::listeden(v));
    else
        y_.cagir(agac_, "insert", ebeveyn, "end", "-id", "F|" + d.yol, "-text", tk::Ham{"  " + d.ad}, "-values",
                 tk::Nesne::listeden(v));
}

// Lists the row ids in the order shown on screen, headings included. Files of a closed group are
// left out, so the arrow keys cannot land on a row the user does not see.
std::vector<std::string> IthalatPenceresi::gorunur_satirlar() {
    std::vector<std::string> r;
    for (const std::string& id : y_.cagir(agac_, "children", "").metinler()) {
        r.push_back(id);
        if (id.starts_with("G|") && y_.cagir(agac_, "item", id, "-open").mantik())
            for (const std::string& c : y_.cagir(agac_, "children", id).metinler()) r.push_back(c);
    }
    return r;
}

// Folders and headings can be part of the selection too; only F| rows pass, and cutting two
// characters leaves the path.
std::vector<std::string> IthalatPenceresi::secili_dosyalar() {
    std::vector<std::string> r;
    for (const std::string& id : y_.cagir(agac_, "selection").metinler())
        if (id.starts_with("F|")) r.push_back(id.substr(2));
    return r;
}

// ------------------------------------------------------------ selection and keys

void IthalatPenceresi::tumunu_sec() {
    // Files at the top level and inside the groups are collected, closed groups included, unlike
    // the arrow keys. Folders stay out, so that select-all followed by Aç means the files.
    std::vector<std::string> r;
    for (const std::string& id : y_.cagir(agac_, "children", "").metinler()) {
        if (id.starts_with("F|")) r.push_back(id);
        for (const std::string& c : y_.cagir(agac_, "children", id).metinler())
            if (c.starts_with("F|")) r.push_back(c);
    }
    y_.cagir(agac_, "selection", "set", r);
}

// Moves focus and selection by one row, skipping headings. With the rows D|a, G|0, F|x, F|y the
// targets are D|a, F|x, F|y: down from F|x is 1 + 1 = 2, thus F|y, and the clamp holds the ends. A
// focus that is unset or no longer visible starts at the first row.
void IthalatPenceresi::ok(int yon, bool ekle) {
    const std::vector<std::string> hepsi = gorunur_satirlar();
    std::vector<std::string> satirlar;
    for (const std::string& s : hepsi)
        if (!s.starts_with("G|")) satirlar.push_back(s);
    if (satirlar.empty()) return;
    const std::string odak = y_.cagir(agac_, "focus").metin();
    const long son = static_cast<long>(satirlar.size()) - 1;
    long i = 0;
    if (auto it = std::find(satirlar.begin(), satirlar.end(), odak); it != satirlar.end()) {
        i = std::clamp<long>(it - satirlar.begin() + yon, 0, son);
    } else if (auto h = std::find(hepsi.begin(), hepsi.end(), odak); h != hepsi.end()) {
        // The focus is on a heading, which has no index among the targets, so the next row below
        // that is not a heading serves instead. In the example above G|0 finds F|x with j = 1:
        // down goes to F|x, up to j - 1 = 0, which is D|a. With nothing but headings below, the
        // last row is taken.
        auto sonra = std::find_if(h, hepsi.end(), [](const std::string& s) { return !s.starts_with("G|"); });
        if (sonra == hepsi.end()) {
            i = son;
        } else {
            const long j = std::find(satirlar.begin(), satirlar.end(), *sonra) - satirlar.begin();
            i = yon > 0 ? j : std::max(0L, j - 1);
        }
    }
    const std::string& yeni = satirlar[static_cast<std::size_t>(i)];
    y_.cagir(agac_, "selection", ekle ? "add" : "set", std::vector<std::string>{yeni});
    // The focus has to follow the selection: the next key press starts from it, and secim_degisti
    // prefers the focused file for the preview when several are selected.
    y_.cagir(agac_, "focus", yeni);
    y_.cagir(agac_, "see", yeni);
}

bool IthalatPenceresi::cift_tik(int yy) {
    const std::string satir = y_.cagir(agac_, "identify", "row", 0, yy).metin();
    if (satir.starts_with("D|")) {
        git(satir.substr(2));
        return true;
    }
    if (satir.starts_with("F|")) {
        // The clicked file becomes the whole selection first, because ac takes all selected files
        // and would otherwise open earlier ones with it.
        y_.cagir(agac_, "selection", "set", std::vector<std::string>{satir});
        ac();
        return true;
    }
    return false;
}

void IthalatPenceresi::secim_degisti() {
    const std::vector<std::string> dosyalar = secili_dosyalar();
    // The name box is overwritten only when files are selected, so a typed name survives a click
    // on a folder or a cleared selection.
    if (!dosyalar.empty()) ad_var_.ata(ad_metni(dosyalar));
    std::optional<std::string> yol;
    // Of several selected files the focused one is previewed; if the focus is on a folder or on a
    // row that is no longer selected, the last selected file is taken.
    const std::string odak = y_.cagir(agac_, "focus").metin();
    if (odak.starts_with("F|") && std::find(dosyalar.begin(), dosyalar.end(), odak.substr(2)) != dosyalar.end())
        yol = odak.substr(2);
    else if (!dosyalar.empty())
        yol = dosyalar.back();
    if (!yol || !onizle_var_.al()) {
        bos_onizleme();
        return;
    }
    // Set before the cache is consulted, since iste and kuyruk_oku draw a result only when its
    // path is the awaited one.
    bekleyen_ = *yol;
    if (onbellek_.count(*yol)) {
        goster(*yol);
        return;
    }
    na_yaz("…", "#6B7280");
    // The request takes its own copy of the settings with the unit chosen now, so a later change
    // of unit cannot alter a request that is waiting.
    Json ayar = ayarlar_;
    ayar["birim_modu"] = birim_var_.al();
    // Each selection restarts the delay, so moving quickly through the list reads only the file
    // where it stops: selections at 0, 60 and 120 ms lead to a single request at about 270 ms.
    erteleme_.iptal();
    erteleme_ = y_.sonra(150, [this, yol = *yol, ayar = std::move(ayar)] { iste(yol, ayar); });
}

// ------------------------------------------------------------ preview

void IthalatPenceresi::iste(const std::string& yol, const Json& ayar) {
    // The selection may have moved on, or the result may have arrived, while the delay ran. A file
    // no longer awaited is not read, and one already cached is drawn straight away.
    if (yol != bekleyen_ || onbellek_.count(yol)) {
        if (yol == bekleyen_ && onbellek_.count(yol)) goster(yol);
        return;
    }
    if (isci_) isci_->iste(yol, ayar);
}

// Collects the worker's results on the window's side, as the worker itself does not touch the
// widgets. Once the window is gone it returns without setting the timer again, and the polling
// ends.
void IthalatPenceresi::kuyruk_oku() {
    if (!y_.var_mi(p_)) return;
    std::vector<Onizleyici::Sonuc> sonuclar;
    try {
        if (isci_) sonuclar = isci_->al();
    } catch (const std::exception& e) {
        log().warn("İthalat önizleme kuyruğu okunamadı: {}", e.what());
    }
    for (Onizleyici::Sonuc& s : sonuclar) {
        // One result that cannot be shown costs that result only: the
        // polling goes on.
        try {
            // The cache knows only paths, not units, so a result read with another unit than the
            // one now chosen must not enter it.
            if (s.birim != birim_var_.al()) continue;
            // Results are stored even when their file is no longer awaited, and failures are
            // stored too. Returning to a file therefore shows its drawing or error at once, until
            // birim_degisti empties the cache.
            onbellek_[s.yol] = Onizleme_girdisi{s.analiz, s.sayi, s.hata};
            if (bekleyen_ == s.yol) goster(s.yol);
        } catch (const std::exception& e) {
            log().warn("İthalat önizlemesi gösterilemedi ({}): {}", s.yol, e.what());
        }
    }
    // The timer fires once, so it is set again after each pass; an exception that got past the
    // handlers above would stop the previews for good.
    yoklama_ = y_.sonra(80, [this] { kuyruk_oku(); });
}

void IthalatPenceresi::na_yaz(const char* metin, const char* renk) {
    y_.cagir(onizleme_, "delete", "all");
    y_.cagir(onizleme_, "create", "text", 10, 10, "-anchor", "nw", "-text", tk::Ham{metin}, "-fill", renk, "-font",
             yazi(9));
}

void IthalatPenceresi::bos_onizleme() {
    na_yaz("N/A", "#111827");
    y_.cagir(bilgi_sag_, "configure", "-text", "");
    // Nothing is awaited any more: a late result is cached, never drawn
    // over the empty preview, and a request not yet sent is dropped.
    bekleyen_.reset();
    erteleme_.iptal();
    if (isci_) isci_->istegi_birak();
}

// Expects the path to be in the cache, as at throws otherwise; the callers test for it or have
// just stored it. A failed read shows N/A with its error text beside the fields.
void IthalatPenceresi::goster(const std::string& yol) {
    const Onizleme_girdisi& g = onbellek_.at(yol);
    if ((g.hata && !g.hata->empty()) || !g.analiz) {
        na_yaz("N/A", "#111827");
        y_.cagir(bilgi_sag_, "configure", "-text", tk::Ham{hata_metni(g.hata.value_or(""))});
        return;
    }
    // The canvas size is asked for at each drawing because the lines are fitted to it and the
    // window can be resized.
    const auto [W, H] = onizleme::tuval_boyutu(y_, onizleme_);
    const auto c = onizleme_cizimi(*g.analiz->cizim, W, H);
    if (!c) {
        na_yaz("N/A", "#111827");
        return;
    }
    y_.cagir(onizleme_, "delete", "all");
    onizleme::Tuval_ogeleri ogeler;
    ogeler.reserve(c->cizgiler.size());
    // Each fitted line becomes one canvas item with all its points, and the items are handed over
    // together.
    for (const auto& xy : c->cizgiler) ogeler.push_back({"line", xy, {{"-fill", "#111827"}, {"-width", "1"}}});
    onizleme::tuvale_ciz(y_, onizleme_, ogeler);
    y_.cagir(bilgi_sag_, "configure", "-text", tk::Ham{bilgi_metni(g.sayi, c->genislik, c->yukseklik)});
}

// ------------------------------------------------------------ opening

void IthalatPenceresi::ac() {
    std::vector<std::string> klasorler;
    for (const std::string& id : y_.cagir(agac_, "selection").metinler())
        if (id.starts_with("D|")) klasorler.push_back(id.substr(2));
    std::vector<std::string> dosyalar = secili_dosyalar();
    // A single selected folder with no file beside it is entered instead of being returned as a
    // result.
    if (dosyalar.empty() && klasorler.size() == 1) {
        git(klasorler.front());
        return;
    }
    // Without a selected file the name box decides. Names are taken relative to the shown folder
    // unless absolute. The first one that is a folder is entered and ends the method, dropping
    // files gathered before it; names that match nothing are passed over.
    if (dosyalar.empty()) {
        for (const std::string& ad : yazilan_adlar(ad_var_.al())) {
            const std::string aday = fs::path(ad).is_absolute() ? ad : (fs::path(klasor_) / ad).string();
            std::error_code e;
            if (fs::is_directory(aday, e)) {
                git(aday);
                return;
            }
            if (fs::is_regular_file(aday, e)) dosyalar.push_back(aday);
        }
    }
    // With nothing to open the window simply stays, and neither result nor options change.
    if (dosyalar.empty()) return;
    // Result and options are stored before the window is destroyed, since that ends the wait in
    // bekle and sec reads them next. Closing in another way skips this, so the options stay as
    // they were when the window opened.
    sonuc_ = std::move(dosyalar);
    secenek_["birim"] = birim_var_.al();
    secenek_["onizleme"] = onizle_var_.al();
    secenek_["dogrudan"] = dogrudan_var_.al();
    secenek_["mod"] = mod_var_.al();
    secenek_["grupla"] = grupla_var_.al();
    y_.cagir("destroy", p_);
}

// Hands over the drawings already read for the preview, so the caller has their analyses at hand.
// All previewed files are included, picked or not, and failed reads are left out. Without a unit
// text in the options the map stays empty, as it could not be said which unit the analyses belong
// to.
yukleme::Analiz_haritasi IthalatPenceresi::analizler() const {
    yukleme::Analiz_haritasi r;
    const Json& birim = secenek_.contains("birim") ? secenek_["birim"] : Json();
    if (!birim.is_string() || birim.get<std::string>().empty()) return r;
    for (const auto& [yol, g] : onbellek_)
        if (g.analiz) r.emplace_back(yol, g.analiz);
    return r;
}

// ------------------------------------------------------------ entry

std::optional<std::string> metin_sor(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                                     const std::string& soru) {
    // The counter gives each question its own path, even when several are asked under the same
    // parent.
    static unsigned long sayac = 0;
    const std::string p = (ust == "." ? std::string() : ust) + ".sor" + std::to_string(++sayac);
    auto metin = y.degisken<std::string>();
    // The flag is shared because the button and key handlers are kept by the interpreter and may
    // outlive this call. It becomes true only through Tamam or Enter; Escape, İptal and the
    // window's close button leave it false.
    auto tamam = std::make_shared<bool>(false);
    y.cagir("toplevel", p);
    y.cagir("wm", "title", p, baslik);
    y.cagir("wm", "transient", p, y.cagir("winfo", "toplevel", ust));
    y.cagir("wm", "resizable", p, 0, 0);
    const std::string f = p + ".f";
    y.cagir("ttk::frame", f, "-padding", 12);
    y.cagir("pack", f, "-fill", "both", "-expand", 1);
    y.cagir("ttk::label", f + ".soru", "-text", soru);
    y.cagir("ttk::entry", f + ".giris", "-textvariable", metin, "-width", 36);
    y.cagir("ttk::frame", f + ".d");
    y.cagir("ttk::button", f + ".d.tamam", "-text", "Tamam", "-width", 10, "-command", y.geri_cagri(f + ".d.tamam", [&y, p, tamam] {
                *tamam = true;
                y.cagir("destroy", p);
            }));
    y.cagir("ttk::button", f + ".d.iptal", "-text", "İptal", "-width", 10, "-command",
            y.geri_cagri(f + ".d.iptal", [&y, p] { y.cagir("destroy", p); }));
    y.cagir("grid", f + ".soru", "-row", 0, "-column", 0, "-sticky", "w");
    y.cagir("grid", f + ".giris", "-row", 1, "-column", 0, "-sticky", "we", "-pady", std::vector<std::string>{"4", "10"});
    y.cagir("grid", f + ".d", "-row", 2, "-column", 0, "-sticky", "e");
    y.cagir("pack", f + ".d.tamam", f + ".d.iptal", "-side", "left", "-padx", std::vector<std::string>{"6", "0"});
    // Bound to the toplevel, the key also works while the entry has the focus, because a widget
    // passes its key events on to its toplevel's bindings.
    y.bagla(p, "<Return>", [&y, p, tamam](tk::Olay&) {
        *tamam = true;
        y.cagir("destroy", p);
    });
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    y.cagir("focus", f + ".giris");
    tk::modal_tut(y, p, {}, f + ".giris");
    y.cagir("tkwait", "window", p);
    // A refusal gives no value, while a confirmed empty box gives an empty string; the caller has
    // to tell the two apart or test for both.
    if (!*tamam) return std::nullopt;
    return metin.al();
}

// Runs the window from opening to result in one blocking call. The object stays on the stack until
// its picks, analyses and options have been copied into the result; its destructor then finds the
// toplevel already gone.
Secim sec(tk::Yorumlayici& y, const std::string& ust, std::optional<std::string> klasor, Json ayarlar, Json secenek) {
    IthalatPenceresi p(y, ust, std::move(klasor), std::move(ayarlar), std::move(secenek));
    p.bekle();
    return {p.sonuc(), p.analizler(), p.secenek()};
}

}  // namespace velmorak::ithalat
