// Tk's own dialogs in the program's language. Tk's message boxes and its
// file and folder dialogs ask msgcat for their buttons and captions; Tk has
// no Turkish catalogue, so on X11 they would stay English (or follow the
// system locale) whatever the program's language. Each interpreter gets the
// locale of t_dili() (core/dil.h): "tr" with the Turkish texts below, "en"
// with Tk's own English keys, so that a dialog never mixes languages.
#include "core/dil.h"
#include "core/errors.h"
#include "tk/ic.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::tk::detail {

namespace {

// Tk's msgcat keys as its message box (msgbox.tcl) and its file and folder
// dialogs (tkfbox.tcl, choosedir.tcl) ask for them, with the Turkish text.
// "&" marks the underlined letter; "%1$s" is the path Tk fills in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> TURKCE{{
    {"&OK", "&Tamam"},
    {"OK", "Tamam"},
    {"&Cancel", "İ&ptal"},
    {"Cancel", "İptal"},
    {"&Yes", "&Evet"},
    {"&No", "&Hayır"},
    {"&Abort", "&Durdur"},
    {"&Retry", "&Yeniden dene"},
    {"&Ignore", "&Yok say"},
    {"Open", "Aç"},
    {"&Open", "&Aç"},
    {"Save As", "Farklı kaydet"},
    {"&Save", "&Kaydet"},
    {"&Directory:", "&Klasör:"},
    {"File &name:", "Dosya &adı:"},
    {"File &names:", "Dosya a&dları:"},
    {"Files of &type:", "Dosya &türü:"},
    {"&Selection:", "&Seçim:"},
    {"Choose Directory", "Klasör seçin"},
    {"Show &Hidden Files and Directories", "&Gizli dosya ve klasörleri göster"},
    {"Show &Hidden Directories", "&Gizli klasörleri göster"},
    {"All Files", "Tüm dosyalar"},
    {"File \"%1$s\"  does not exist.", "\"%1$s\" dosyası yok."},
    {"File \"%1$s\" does not exist.", "\"%1$s\" dosyası yok."},
    {"Directory \"%1$s\" does not exist.", "\"%1$s\" klasörü yok."},
    {"Cannot change to the directory \"%1$s\".\nPermission denied.", "\"%1$s\" klasörüne geçilemiyor.\nİzin yok."},
    {"Invalid file name \"%1$s\".", "Geçersiz dosya adı: \"%1$s\"."},
    {"File \"%1$s\" already exists.\nDo you want to overwrite it?", "\"%1$s\" dosyası zaten var.\nÜzerine yazılsın mı?"},
}};

}  // namespace

void katalog_kur(Cekirdek& c) {
    std::string kod = t_dili();
    if (kod == c.katalog_dili) return;
    // Tk's own English is the catalogue's keys: "en" has no rows of its
    // own, so a system locale (de_DE, say) cannot slip into an English
    // program either.
    if (kod != "tr") kod = "en";
    try {
        c.ham_cagir("::msgcat::mclocale", kod);
    } catch (const velmorak::TkHatasi&) {
        // A Tk without msgcat keeps its own texts.
        c.katalog_dili = t_dili();
        return;
    }
    if (kod == "tr") {
        std::vector<std::string> ciftler;
        ciftler.reserve(2 * TURKCE.size());
        for (const auto& [anahtar, metin] : TURKCE) {
            ciftler.emplace_back(anahtar);
            ciftler.emplace_back(metin);
        }
        // Tk's dialogs look their keys up from the ::tk namespace down.
        c.ham_cagir("namespace", "inscope", "::tk", "::msgcat::mcmset", "tr", ciftler);
    }
    c.katalog_dili = t_dili();
}

}  // namespace velmorak::tk::detail
