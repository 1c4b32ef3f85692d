// The drawing editor's status bar: the selection summary on the left, the
// typed entry for points and values with the nudge step, and the pointer's
// place on the right.
#include "core/dil.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"

namespace velmorak {

using namespace editor_ic;

namespace {

constexpr const char* YOK = "Bu komut henüz yok.";

}  // namespace

void EditorPenceresi::durum_cubugu() {
    const std::string c = pen + ".durum";
    y_.cagir("frame", c, "-background", PANEL_BG, "-height", static_cast<int>(26 * K_));
    y_.cagir("pack", c, "-side", "bottom", "-fill", "x");
    durum_sol = c + ".sol";
    durum_sag = c + ".sag";
    y_.cagir("label", durum_sol, "-text", "", "-background", PANEL_BG, "-anchor", "w", "-font", tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", durum_sol, "-side", "left", "-padx", 6);
    y_.cagir("label", durum_sag, "-text", tk::Ham{"0,00, 0,00"}, "-background", PANEL_BG, "-width", 34, "-anchor", "e",
             "-font", tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", durum_sag, "-side", "right", "-padx", 6);
    durum_girisleri();
}

void EditorPenceresi::durum_girisleri() {
    const std::string c = pen + ".durum.girdi";
    y_.cagir("frame", c, "-background", PANEL_BG);
    y_.cagir("pack", c, "-side", "right", "-padx", 6);
    y_.cagir("label", c + ".k", "-text", "Koordinat / değer:", "-background", PANEL_BG, "-font", tk::Ham{"{Segoe UI} 9"});
    komut_kutusu = c + ".komut";
    y_.cagir("entry", komut_kutusu, "-width", 22, "-textvariable", komut_tk.ad(), "-font", tk::Ham{"Consolas 9"});
    y_.cagir("label", c + ".a", "-text", "Adım (mm):", "-background", PANEL_BG, "-font", tk::Ham{"{Segoe UI} 9"});
    adim_kutusu = c + ".adim";
    y_.cagir("ttk::combobox", adim_kutusu, "-width", 5, "-textvariable", adim_tk.ad(), "-values",
             std::vector<std::string>{"0.1", "0.5", "1", "5", "10", "50", "100"});
    for (const std::string& w : {c + ".k", komut_kutusu, c + ".a", adim_kutusu}) y_.cagir("pack", w, "-side", "left", "-padx", 2);
    ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(
        y_, komut_kutusu,
        "Çizerken nokta girin:  x,y  (mutlak)   @dx,dy  (son noktaya göre)   @uzunluk<açı\nDaire / çokgen: yarıçap.  "
        "Enter ile uygulanır."));
    y_.bagla(komut_kutusu, "<Return>", [this](tk::Olay& e) {
        koordinat_gir();
        e.kes = true;
    });
}

void EditorPenceresi::koordinat_gir() {
    k.komut_var = komut_tk.al();
    k._koordinat_gir();
    komut_tk.ata(k.komut_var);
}

void EditorPenceresi::durum_guncelle() {
    if (kapandi_) return;
    if (serit) serit->kosullari_uygula();
    y_.cagir(durum_sol, "configure", "-text", tk::Ham{t(durum_metni(m.ogeler, m.secili, m.tanimlar.size(), m.mod_parca))});
}

void EditorPenceresi::henuz_yok(const std::string& ad) {
    log(ad + ": " + YOK);
    y_.cagir(durum_sag, "configure", "-text", YOK);
}

}  // namespace velmorak
