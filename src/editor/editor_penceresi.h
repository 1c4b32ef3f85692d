// The drawing editor's window: top bar, ribbon (the shared ribbon kit), left
// panel with the problem list and the part-definition list, the canvas with
// its tool column and rulers, the status bar, the keyboard shortcuts, and the
// mouse: picking, snapping, grips, moving, box selection, panning, zoom and
// the context menu. The window owns one Editor_modeli, fills its hooks and
// registers itself as the editor's opener (editor_penceresini_kaydet).
//
// Logic that needs no widget lives in editor_fare.h (pointer questions) and
// editor_komutlari.h (tools and commands); the window wires them to the
// ribbon, the keys, the mouse and its dialogs (editor_komut_pencere.cpp).
// Commands of the part page that are not built yet report so in the log.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/serit_kit.h"
#include "editor/editor_fare.h"
#include "editor/editor_giris.h"
#include "editor/editor_komutlari.h"
#include "editor/editor_modeli.h"
#include "tk/tk.h"

namespace velmorak {

// A part-list quantity as typed: a whole number 1..100000 (blanks around it
// allowed); nothing for any other text ("nan", "1e9", "2.5", "").
std::optional<int> adet_oku(const std::string& metin);

// The file name the DXF export offers: the editor's name cleaned like other
// file names (letters, digits, "-", "_", " ", "." only, bounded length)
// followed by ".dxf".
std::string dxf_onerilen_ad(const std::string& ad);

class EditorPenceresi {
public:
    EditorPenceresi(tk::Yorumlayici& y, Editor_acilisi a);
    ~EditorPenceresi();
    EditorPenceresi(const EditorPenceresi&) = delete;
    EditorPenceresi& operator=(const EditorPenceresi&) = delete;

    // Widgets (paths) a test or the picture tool reads.
    std::string pen, tuval, cetvel_x, cetvel_y, durum_sol, durum_sag, sorun_agac, liste, log_cizim, baslik;
    // The log notebook under the canvas: the drawing log (tab "Çekim") and
    // the system log (tab "Sistem").
    std::string log_defteri, log_sistem;

    Editor_modeli m;
    Gorunum g;
    Editor_komutlari k;            // tools and commands on m and g
    std::string& arac;             // k.arac
    Nokta_listesi& gecici;         // k.gecici
    bool oto_sigdir = true;
    std::optional<Editor_sonucu> sonuc;
    std::unique_ptr<dialogs::Serit> serit;
    // The part technique page (part mode only; parca_teknik_sayfasi.h).
    std::unique_ptr<class ParcaTeknikSayfasi> parca_sayfasi;
    std::string baglam_menusu;  // the context menu of the last right click
    // Display switches of the "Seç" menu.
    tk::Degisken<bool> izgara_var, uc_var, ok_var, arka_kilit_var;
    // The status bar's typed entry ("Koordinat / değer:") and nudge step.
    std::string komut_kutusu, adim_kutusu;
    tk::Degisken<std::string> komut_tk, adim_tk;
    // The ribbon commands in ribbon order: (search name, the kit's key).
    std::vector<std::pair<std::string, std::string>> komut_sirasi;

    bool kapali() const { return kapandi_; }

    // View.
    void ciz();
    void tam_gorunum(std::optional<cizim_geo::Kutu> kutu = std::nullopt);
    void yakinlas(double sx, double sy, double k);
    // Tools and commands.
    void arac_sec(const std::string& ad);
    void escape();
    void geri_al();
    void ileri_al();
    void henuz_yok(const std::string& ad);
    void tamam();
    void iptal();
    void log(const std::string& metin, bool sistem = false);
    void durum_guncelle();
    void listeleri_ciz();
    // Runs the first ribbon command whose search name holds the text.
    void komut_ara(const std::string& metin);
    void son_komutu_tekrarla();
    void koordinat_gir();
    // Overlays of the full redraw: rubber band, measurement, click preview.
    void gecici_ciz();
    void olcum_ciz();
    void onizleme_ciz();
    void onizleme_guncelle(double sx, double sy);
    // The frame of the ribbon button that starts the tool `ad` ("" when the
    // ribbon has none); the active tool's button is highlighted.
    std::string arac_dugmesi(const std::string& ad) const;

private:
    friend class ParcaTeknikSayfasi;
    void komutlari_bagla();
    void durum_girisleri();
    void tur_paneli(const std::string& ust);
    void secim_menusu_kur();
    std::string dugme(const std::string& ust, const std::string& simge, const std::string& metin,
                      std::function<void()> komut, const std::string& menu = {}, bool buyuk = false,
                      const std::string& ipucu = {}, std::function<bool()> kosul = {});
    struct Surukle {
        enum Tip { ALAN, KOSE, TASI } tip = ALAN;
        double x = 0, y = 0;
        bool basladi = false;
        Tutamak t{};
        std::vector<Tutamak> bagli;
        Nokta eski{}, yeni{};
        Nokta kaynak{};
        Nokta mm{};
        double ex = 0, ey = 0;  // the pointer of the last drag step
    };
    void kutu_ciz();

    void arayuz();
    void ust_cubuk();
    void serit_kur();
    void durum_cubugu();
    void sol_panel(const std::string& ust);
    void orta_panel(const std::string& ust);
    void kisayollar();
    void one_getir();
    void cetvelleri_ciz();
    void tutamaklari_ciz();

    void bas(tk::Olay& e);
    void hareket(tk::Olay& e);
    void birak(tk::Olay& e);
    void cift(tk::Olay& e);
    void imlec(tk::Olay& e);
    void kay_bas(tk::Olay& e);
    void kaydir(tk::Olay& e);
    void sag_birak(tk::Olay& e);
    void sorun_sec();
    void liste_sec();
    void liste_cift(tk::Olay& e);

    tk::Yorumlayici& y_;
    double K_ = 1.0;
    bool kapandi_ = false;
    std::optional<Surukle> surukle_;
    std::optional<std::tuple<double, double, bool>> kay_;
    std::vector<tk::Zamanlayici> zamanlayicilar_;
    tk::Zamanlayici cizim_bosta_;
    tk::Zamanlayici onizleme_is_;
    std::vector<std::unique_ptr<dialogs::Ipucu>> ipuclari_;
    std::vector<Nokta> sorun_konumlari_;
    std::string adet_kutusu_;
    std::vector<std::pair<std::string, std::string>> arac_dugmeleri_;
    // The ribbon buttons that start a tool, by the tool's key.
    std::vector<std::pair<std::string, dialogs::SeritDugme*>> serit_araclari_;
    void serit_araci(const std::string& ad, const std::string& cerceve);
    void araci_vurgula();
};

// Registers the window as the editor's opener on this interpreter: the entry
// points of editor_giris.h then open it and wait until it closes.
void editor_penceresini_kaydet(tk::Yorumlayici& y);

}  // namespace velmorak
