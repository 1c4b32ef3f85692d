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

// One row under the body, read from left to right: the status text; free
// space; "Koordinat / değer:" and the typed entry; a separator; the pointer
// readout; a separator; the nudge step's words and its box. The pieces after
// the status text are packed at the right, so they are made right to left.
void EditorPenceresi::durum_cubugu() {
    const std::string c = pen + ".durum";
    y_.cagir("frame", c, "-background", PANEL_BG, "-highlightthickness", 1, "-highlightbackground", CIZGI_RENK,
             "-highlightcolor", CIZGI_RENK);
    y_.cagir("pack", c, "-side", "bottom", "-fill", "x");
    const tk::Ham yazi{"{Segoe UI} 9"};
    durum_sol = c + ".sol";
    y_.cagir("label", durum_sol, "-text", "", "-foreground", "#374151", "-background", PANEL_BG, "-font", yazi);
    y_.cagir("pack", durum_sol, "-side", "left");
    adim_kutusu = c + ".adim";
    y_.cagir("ttk::combobox", adim_kutusu, "-width", 5, "-textvariable", adim_tk.ad(), "-values",
             std::vector<std::string>{"0.1", "0.5", "1", "5", "10", "50", "100"});
    y_.cagir("pack", adim_kutusu, "-side", "right", "-padx", 4, "-pady", 1);
    auto etiket = [&](const std::string& ad, const char* metin) {
        y_.cagir("label", c + "." + ad, "-text", metin, "-background", PANEL_BG, "-font", yazi);
        y_.cagir("pack", c + "." + ad, "-side", "right");
    };
    auto ayrac = [&](const std::string& ad) {
        y_.cagir("frame", c + "." + ad, "-width", 1, "-background", CIZGI_RENK);
        y_.cagir("pack", c + "." + ad, "-side", "right", "-fill", "y", "-padx", 4);
    };
    etiket("hareket", "hareket et dış");
    etiket("ince", "  ince ayarlama");
    ayrac("ayrac1");
    // The readout keeps at least the room of 22 characters, so that the
    // pointer's numbers do not shift their neighbours, and grows for a longer
    // text (the cut path's totals in part mode) instead of losing its ends.
    const std::string okuma = c + ".okuma";
    y_.cagir("frame", okuma, "-background", PANEL_BG);
    y_.cagir("pack", okuma, "-side", "right", "-fill", "y");
    durum_sag = okuma + ".sag";
    y_.cagir("label", durum_sag, "-text", tk::Ham{"0,00, 0,00"}, "-background", PANEL_BG, "-font", yazi);
    y_.cagir("grid", durum_sag, "-row", 0, "-column", 0);
    const long long karakter = y_.cagir("font", "measure", yazi, "0").tam();
    y_.cagir("grid", "columnconfigure", okuma, 0, "-minsize", 22 * karakter);
    y_.cagir("grid", "rowconfigure", okuma, 0, "-weight", 1);
    ayrac("ayrac2");
    komut_kutusu = c + ".komut";
    y_.cagir("entry", komut_kutusu, "-width", 22, "-textvariable", komut_tk.ad(), "-font", tk::Ham{"Consolas 9"});
    y_.cagir("pack", komut_kutusu, "-side", "right", "-padx", 2);
    etiket("k", "Koordinat / değer:");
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
