// The ribbon kit shared by the drawing editor and the nesting window: the
// ribbon button `SeritDugme` (icon with text, big or small, an optional
// drop-down menu, enabled or grey, tooltip) and `Serit`, the groups, columns,
// buttons and menus of one ribbon frame with its command registry (the
// command search's dictionary), its conditional buttons and its width
// fitting (8-point texts, then small and last big buttons as icons only, the
// pinned group kept).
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
    void etkinlestir(bool etkin = true);
    void yazi(const std::string& metin);
    void _menu_ac();
    void tikla();  // what a left click does

    std::string cerceve, etiket, ok;
    std::function<void()> komut;
    std::function<void()> menu_oncesi;
    std::string menu;
    std::string simge_adi;
    bool buyuk;
    bool etkin = true;

private:
    void vurgu(bool acik);
    tk::Yorumlayici& y_;
    std::unique_ptr<Ipucu> ipucu_;
};

// One ribbon: groups into the frame `cerceve`, which the caller made.
class Serit {
public:
    Serit(tk::Yorumlayici& y, std::string pencere, std::string cerceve);
    ~Serit();

    // A group with its title; the result is its inner frame.
    std::string grup(const std::string& baslik, bool sag = false);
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
        std::string degisken;           // a boolean Tcl variable: a check entry
    };
    std::string menu_yap(const std::vector<MenuOgesi>& ogeler);
    // Enables or greys every conditional button.
    void kosullari_uygula();
    // Fits the ribbon to the window width (nothing when it is unchanged).
    void sigdir();

    std::string pencere, cerceve, kaydet_grubu;
    std::map<std::string, std::function<void()>> komutlar;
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
    std::vector<std::unique_ptr<Ipucu>> gizli_ipuclari_;
    std::vector<std::string> ipuclu_;
    std::vector<std::string> menuler_;
    std::vector<std::pair<SeritDugme*, std::function<bool()>>> kosullu_;
};

}  // namespace velmorak::dialogs
