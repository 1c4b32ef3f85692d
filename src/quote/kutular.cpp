// The Tk standard dialogs behind Kutular.
#include "quote/kutular.h"

#include "core/dil.h"
#include "tk/tk.h"

namespace velmorak::quote {

// Fills each function of Kutular with a call to the matching Tk dialog command and returns Tk's
// answer as a bool or a path. The functions keep a plain pointer to the interpreter, so y must
// outlive the returned Kutular and its copies.
Kutular tk_kutulari(tk::Yorumlayici& y) {
    Kutular k;
    tk::Yorumlayici* yp = &y;
    k.mesaj = [yp](const std::string& ust, const std::string& tur, const std::string& baslik,
                   const std::string& metin) {
        // Only "hata" and "evet_hayir" are told apart; another value of tur gets the info icon and
        // a single OK button.
        const char* simge = tur == "hata" ? "error" : tur == "evet_hayir" ? "question" : "info";
        const char* tip = tur == "evet_hayir" ? "yesno" : "ok";
        // Ham marks the message as text to show unchanged, while the title goes in as a plain
        // string and can be translated.
        const std::string cevap = yp->cagir("tk_messageBox", "-parent", ust, "-icon", simge, "-type", tip, "-title",
                                            baslik, "-message", tk::Ham{metin})
                                      .metin();
        // A plain message box answers "ok" and so gives true; for a question, "no" gives false.
        return cevap == "yes" || cevap == "ok";
    };
    k.pdf_kaydet = [yp](const std::string& ust, const std::string& baslik, const std::string& dosya_adi) {
        // Tk adds the default extension when the typed name has none, so "teklif" comes back as
        // "teklif.pdf".
        return yp->cagir("tk_getSaveFile", "-parent", ust, "-title", baslik, "-defaultextension", ".pdf",
                         "-initialfile", tk::Ham{dosya_adi}, "-filetypes",
                         tk::liste(tk::liste("PDF dosyası", "*.pdf")))
            .metin();
    };
    k.dosya_ac = [yp](const std::string& ust) {
        return yp->cagir("tk_getOpenFile", "-parent", ust, "-title", "Bir CypCut/CypNest dosyası seçin", "-filetypes",
                         tk::liste(tk::liste("CypCut/CypNest dosyaları", "*.nrp2 *.nrp *.lxds *.lxd *.nsds"),
                                   tk::liste(".nrp2 (Nesting Sonucu)", "*.nrp2"),
                                   tk::liste(".lxds (Toolpath)", "*.lxds"), tk::liste(".nsds", "*.nsds"),
                                   tk::liste("Tüm dosyalar", "*")))
            .metin();
    };
    k.klasor_sec = [yp](const std::string& ust, const std::string& baslik) {
        return yp->cagir("tk_chooseDirectory", "-parent", ust, "-title", baslik).metin();
    };
    return k;
}

}  // namespace velmorak::quote
