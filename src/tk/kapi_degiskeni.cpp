// The check at the door for texts that reach the screen past the widget
// options: a label, button or check box that shows a variable (-textvariable)
// shows each value the variable is given, and a tooltip shows its text only
// while the pointer rests on its widget. Both are judged when the text is
// set, so the English run sees them whether or not a test happens to show
// them.
#include "core/dil.h"
#include "tk/eksik_kaydi.h"
#include "tk/ic.h"

#include <tcl.h>

#include <string>
#include <string_view>

namespace velmorak::tk::detail {

namespace {

constexpr int IZ = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES;
// The trace's mark: a variable shown by several widgets is traced once.
char g_isaret;

// A shown variable's text is shown as it is (raw): judged as raw texts are.
void yargila(Tcl_Interp* interp, const char* ad) {
    const char* deger = Tcl_GetVar2(interp, ad, nullptr, TCL_GLOBAL_ONLY);
    if (!deger) return;
    const std::string ad_s(ad);
    kapida_yargila(deger, deger, true, [&] { return "-textvariable " + ad_s; });
}

char* yazildi(ClientData, Tcl_Interp* interp, const char* ad, const char*, int bayrak) {
    if ((bayrak & TCL_TRACE_WRITES) && kapi_denetimi_acik()) yargila(interp, ad);
    return nullptr;
}

bool yazi_gosteren(std::string_view komut) {
    for (std::string_view s : {"label", "ttk::label", "button", "ttk::button", "checkbutton", "ttk::checkbutton",
                               "radiobutton", "ttk::radiobutton", "menubutton", "ttk::menubutton", "message"})
        if (komut == s) return true;
    return false;
}

bool yazi_gosteren_sinif(std::string_view s) {
    for (std::string_view a : {"Label", "TLabel", "Button", "TButton", "Checkbutton", "TCheckbutton", "Radiobutton",
                               "TRadiobutton", "Menubutton", "TMenubutton", "Message"})
        if (s == a) return true;
    return false;
}

}  // namespace

void degisken_kapisi(Cekirdek& c, const Kelimeler& k) {
    if (!kapi_denetimi_acik()) return;
    const auto& v = k.nesneler;
    if (v.size() < 4) return;
    const std::string komut = v[0].metin();
    // made with the variable, or given it later by configure
    const bool yapilis = yazi_gosteren(komut);
    if (!yapilis && !(komut.size() > 1 && komut[0] == '.' && v[1].metin() == "configure")) return;
    for (std::size_t i = 2; i + 1 < v.size(); ++i) {
        if (v[i].metin() != "-textvariable") continue;
        const std::string ad = v[i + 1].metin();
        if (ad.empty()) return;
        if (!yapilis) {
            try {
                if (!yazi_gosteren_sinif(c.ham_cagir("winfo", "class", komut).metin())) return;
            } catch (const std::exception&) {
                return;
            }
        }
        if (!Tcl_VarTraceInfo2(c.interp, ad.c_str(), nullptr, IZ, yazildi, nullptr))
            Tcl_TraceVar2(c.interp, ad.c_str(), nullptr, IZ, yazildi, &g_isaret);
        yargila(c.interp, ad.c_str());
        return;
    }
}

}  // namespace velmorak::tk::detail
