// The drawing editor's tool column beside the canvas, with the line types
// and the colour swatches.
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "ui/simge.h"

namespace velmorak {

using namespace editor_ic;

void EditorPenceresi::arac_sutunu(const std::string& ust) {
    const std::string araclar = ust + ".araclar";
    y_.cagir("frame", araclar, "-background", PANEL_BG, "-width", 34);
    y_.cagir("pack", araclar, "-side", "left", "-fill", "y");
    struct A {
        const char* ad;
        const char* simge;
        const char* ipucu;
    };
    for (const A& a : {A{"sec", "sec", "Seç"}, A{"kaydir", "el", "Kaydır"}, A{"sigdir", "goruntu", "Tam görünüm (F)"}}) {
        const std::string b = araclar + "." + a.ad;
        const std::string ad = a.ad;
        y_.cagir("button", b, "-image", ui::simge(y_, a.simge, 20).ad(), "-relief", "flat", "-background", PANEL_BG,
                 "-borderwidth", 1, "-command", y_.geri_cagri(b, [this, ad] {
                     if (ad == "sigdir")
                         tam_gorunum();
                     else
                         arac_sec(ad);
                 }));
        y_.cagir("pack", b, "-side", "top", "-pady", 2, "-padx", 2);
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, b, a.ipucu));
        if (ad != "sigdir") arac_dugmeleri_.push_back({ad, b});
    }
    tur_paneli(araclar);
}

void EditorPenceresi::tur_paneli(const std::string& ust) {
    const std::string c = ust + ".turler";
    y_.cagir("frame", c, "-background", PANEL_BG);
    y_.cagir("pack", c, "-side", "top", "-pady", tk::Ham{"10 0"});
    struct T {
        const char* ad;
        const char* simge;
        const char* tur;
        const char* ipucu;
    };
    for (const T& t : {T{"tabaka", "ilk_katman", "tabaka", "İlk katman: TABAKA KALDIRMA (film yakma, kesimden önce)"},
                       T{"isaret", "son_katman", "isaret", "Son katman: MARKALAMA (işaretleme, kesilmez)"},
                       T{"arka", "arka_katman", "arka", "Arka plan katmanı: çizimde kalır, KESİLMEZ ve parçaya girmez"}}) {
        const std::string b = c + "." + t.ad;
        const std::string tur = t.tur;
        y_.cagir("button", b, "-image", ui::simge(y_, t.simge, 18).ad(), "-relief", "flat", "-background", PANEL_BG,
                 "-borderwidth", 0, "-command", y_.geri_cagri(b, [this, tur] { k._tur_ver(tur); }));
        y_.cagir("pack", b, "-side", "top", "-pady", 1);
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, b, t.ipucu));
    }
    for (std::size_t i = 0; i < RENKLER.size(); ++i) {
        const std::string b = c + ".r" + std::to_string(i);
        y_.cagir("label", b, "-background", std::string(RENKLER[i]), "-width", 2, "-height", 0, "-font",
                 tk::Ham{"{Segoe UI} 5"}, "-relief", "solid", "-borderwidth", 1);
        y_.cagir("pack", b, "-side", "top", "-pady", 1);
        const int ri = static_cast<int>(i);
        y_.bagla(b, "<Button-1>", [this, ri](tk::Olay&) { k._renk_ver(ri); });
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(
            y_, b, "Seçili çizgileri bu renge (kesim katmanı " + std::to_string(i + 1) + ") al"));
    }
}

}  // namespace velmorak
