/*
 * Fills the replaceable dialog functions with calls to Tk's own message box and file dialog, using
 * the root window as parent when none is named.
 */
#include "app/kutular.h"

#include "tk/tk.h"

namespace velmorak::app {

Kutular tk_kutulari(tk::Yorumlayici& y) {
    // The functions keep this pointer after the call returns, so the interpreter must outlive
    // every copy of them.
    tk::Yorumlayici* yp = &y;
    Kutular k;
    k.mesaj = [yp](const std::string& ust, const std::string& tur, const std::string& baslik,
                   const std::string& metin) {
        // A kind other than "hata" and "uyari" gets the info icon.
        const char* simge = tur == "hata" ? "error" : tur == "uyari" ? "warning" : "info";
        yp->cagir("tk_messageBox", "-parent", ust.empty() ? "." : ust, "-icon", simge, "-type", "ok", "-title",
                  baslik, "-message", metin);
    };
    k.evet_hayir = [yp](const std::string& ust, const std::string& baslik, const std::string& metin) {
        return yp->cagir("tk_messageBox", "-parent", ust.empty() ? "." : ust, "-icon", "question", "-type",
                         "yesno", "-title", baslik, "-message", metin)
                   .metin() == "yes";
    };
    k.dosya_ac = [yp](const std::string& ust, const std::string& baslik,
                      const std::vector<std::pair<std::string, std::string>>& turler) {
        std::vector<tk::Nesne> liste;
        // Patterns arrive as one Tcl list in a string: "*.a *.b" becomes two patterns under one
        // label.
        for (const auto& [ad, desen] : turler) liste.push_back(tk::liste(ad, tk::Nesne::metinden(desen).liste()));
        return yp->cagir("tk_getOpenFile", "-parent", ust.empty() ? "." : ust, "-title", baslik, "-filetypes", liste)
            .metin();
    };
    return k;
}

}  // namespace velmorak::app
