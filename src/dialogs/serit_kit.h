// The ribbon kit shared by the drawing editor and the nesting window: the
// ribbon button `SeritDugme` (icon with text, big or small, an optional
// drop-down menu, enabled or grey, tooltip) and `Serit`, the groups, columns,
// buttons and menus of one ribbon frame with its command registry (the
// command search's dictionary), its conditional buttons and its width
// fitting (8-point texts, then small and last big buttons as icons only, the
// pinned group kept). The nesting window's ribbon uses the same button and
// kit with its own fitting (tabs, a store of first values): for it a button
// keeps a frozen size when its text changes while shown, a text the fitting
// has hidden, and the tooltip that tells the hidden text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/diyalog_kit.h"
#include "tk/tk.h"

namespace velmorak::nest_arayuz {

// Hover help of a widget: when the pointer has rested on it for
// BEKLEME_MS, a small borderless pale-yellow box with the text opens beside
// the point where the pointer entered (not where it rests), kept inside the
// widget's toplevel and above every other window; leaving the widget or
// pressing a mouse button on it closes the box or cancels the wait. Its
// handlers come beside the widget's own ones. The box goes with the object;
// once the object is gone its handlers do nothing.
class Ipucu {
public:
    static constexpr int BEKLEME_MS = 600;
    Ipucu(tk::Yorumlayici& y, std::string w, std::string metin);
    ~Ipucu();
    Ipucu(const Ipucu&) = delete;
    Ipucu& operator=(const Ipucu&) = delete;

    // The pointer entered at the screen point (x, y): the wait starts again.
    void _bekle(int x, int y);
    void _iptal();   // cancels a pending show
    void _goster();  // the timer's end: the box at the entry point
    void _gizle();   // closes the box and cancels the wait
    // The shown box (a toplevel path), or none.
    const std::optional<std::string>& pencere() const;
    bool bekliyor() const;

private:
    struct Durum;
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak::nest_arayuz

namespace velmorak::dialogs {

inline constexpr const char* SERIT_ARKA = "#F8F9FA";
inline constexpr const char* SERIT_CIZGI = "#D4D7DC";
inline constexpr const char* SERIT_GRUP_YAZI = "#6B7280";
inline constexpr const char* SERIT_VURGU = "#CCE4F7";

class SeritDugme {
public:
    SeritDugme(tk::Yorumlayici& y, const std::string& ust, const std::string& metin, const std::string& simge_adi,
               std::function<void()> komut = {}, std::string menu = {}, bool buyuk = false,
               const std::string& durum = "normal", const std::string& ipucu = {});
    ~SeritDugme();
    SeritDugme(const SeritDugme&) = delete;
    SeritDugme& operator=(const SeritDugme&) = delete;

    // Packs by its own rules (big: left, fill y, 1 px pads; small: anchor w).
    SeritDugme& paketle();
    // Packs with the options `kw` ({"-side", "left", ...}) when they name a
    // side; otherwise completes them with the rules above.
    SeritDugme& paketle(const std::vector<std::string>& kw);
    void etkinlestir(bool etkin = true);
    // Changes the text. The first change while the button is shown freezes
    // the frame at its size (so a shorter text moves no neighbour); while
    // the fitting hides the text, the new one only waits in `_gizli_yazi`.
    void yazi(const std::string& metin);
    // The fitting's side: empties the label and keeps its text (nothing when
    // the label is already empty); the first hiding adds a tooltip with the
    // text (line breaks as blanks) beside the button's own.
    void yazi_gizle();
    // Adds the tooltip with a hidden text (once per button).
    void gizli_ipucu_ekle(const std::string& metin);
    // Puts the kept text back and releases a frozen size.
    void yazi_goster();
    void boyutu_coz();
    void _menu_ac();
    void tikla();  // what a left click does

    std::string cerceve, etiket, ok;
    std::string ilk_metin;  // the label as built (before translation)
    std::function<void()> komut;
    std::function<void()> menu_oncesi;
    std::string menu;
    std::string simge_adi;
    bool buyuk;
    bool etkin = true;
    bool _boyut_sabit = false;  // frozen at its shown size by `yazi`
    bool _yazi_gizli = false;   // the fitting has emptied the label
    std::string _gizli_yazi;    // the text to show again
    bool _gizli_ipucu = false;  // the hidden-text tooltip is attached

    // The tooltip texts (own, hidden text) the label shows, in that order.
    std::string ipucu_metni() const;

private:
    void vurgu(bool acik);
    void ipucu_kur();
    tk::Yorumlayici& y_;
    std::string ipucu_, gizli_ipucu_;
    std::unique_ptr<nest_arayuz::Ipucu> ipucu_nesnesi_;
    // False once the button is gone: its menu may outlive it.
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// One ribbon: groups into the frame `cerceve`, which the caller made.
class Serit {
public:
    Serit(tk::Yorumlayici& y, std::string pencere, std::string cerceve);
    ~Serit();

    // A group with its title; the result is its inner frame. `kose` adds
    // the corner mark "⇲" at the right of the title row.
    std::string grup(const std::string& baslik, bool sag = false, bool kose = false);
    std::string sutun(const std::string& ust);
    // A button; a command is registered for the search under its text in
    // lower case (line breaks as blanks) and remembered as the last command
    // when it runs.
    SeritDugme& dugme(const std::string& ust, const std::string& simge, const std::string& metin,
                      std::function<void()> komut = {}, const std::string& menu = {}, bool buyuk = false,
                      const std::string& ipucu = {}, std::function<bool()> kosul = {});
    struct MenuOgesi {
        std::string etiket;             // empty: separator
        std::function<void()> komut;
        std::string degisken = {};      // a boolean Tcl variable: a check entry
        std::optional<std::string> deger = {};  // with `degisken`: a choice entry that sets this value
        std::string alt_menu = {};      // a menu: a cascade entry opening it
    };
    std::string menu_yap(const std::vector<MenuOgesi>& ogeler);
    // A menu whose parent is `ust` (a cascade of another menu), or the
    // window when `ust` is empty; destroyed with the ribbon.
    std::string menu_yap(const std::vector<MenuOgesi>& ogeler, const std::string& ust);
    // Enables or greys every conditional button.
    void kosullari_uygula();
    // Fits the ribbon to the window width (nothing when it is unchanged).
    void sigdir();

    std::string pencere, cerceve, kaydet_grubu;
    std::map<std::string, std::function<void()>> komutlar;
    // When set, a button with a command is also handed here with its text
    // and its own command, before the button is made (the nesting window's
    // ordered search registry).
    std::function<void(const std::string& metin, const std::function<void()>& komut)> kaydedici;
    // The groups made directly in `cerceve`, left to right: the title, the
    // outer frame and the separator after it (the tabs show and hide them).
    struct GrupKaydi {
        std::string baslik, dis, ayrac;
    };
    std::vector<GrupKaydi> gruplar;
    std::optional<std::pair<std::string, std::function<void()>>> son_komut;
    std::vector<std::unique_ptr<SeritDugme>> dugmeler;

    // The widgets whose font is the ribbon font (their family is whatever
    // the font table maps "Segoe UI" to): the set the fitting shrinks.
    std::vector<std::string> serit_yazili;

private:
    int olc();
    tk::Yorumlayici& y_;
    int son_gen_ = -1;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> ilk_;
    std::vector<std::string> menuler_;
    std::vector<std::pair<SeritDugme*, std::function<bool()>>> kosullu_;
};

}  // namespace velmorak::dialogs
