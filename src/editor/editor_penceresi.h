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

// The part list's spin box steps a quantity within 1..ADET_KUTUSU_EN_COK;
// a typed one may go beyond, up to EN_COK_ADET.
inline constexpr int ADET_KUTUSU_EN_COK = 100000;
inline constexpr int EN_COK_ADET = 1000000;

// A part-list quantity as typed: a comma reads as the decimal point, blanks
// around it and an exponent are allowed; the number is cut toward zero and
// held within 1..EN_COK_ADET ("2,5" -> 2, "3.99" -> 3, "0" and "-7" -> 1,
// "1e3" -> 1000, "1,000" -> 1). Nothing for a text that is no finite
// number ("", "abc", "1.000,5", "inf", "nan").
std::optional<int> adet_oku(const std::string& metin);

// The findings as the problem list shows them: errors, then warnings, then
// the rest, each level in the analysis's order; "Parça yok" is left out
// while part definitions exist.
std::vector<const Sorun*> sirali_sorunlar(const std::vector<Sorun>& sorunlar, bool tanim_var);
// The level column of the problem list: "(Hata)", "(Uyarı)" or "(Bilgi)".
std::string seviye_etiketi(const std::string& seviye);

// The banner over the canvas ("" for none): in part mode the closing prompt
// when the check found errors; in drawing mode the errors' prompt, else the
// count of cut lines that belong to no part definition.
std::string afis_metni(const Analiz* an, bool mod_parca, std::size_t tanimsiz);

// The part list's picture of a part: `boyut` x `boyut` RGBA pixels, white,
// the outline filled blue and the holes white again, the part's box centred
// with 3 pixels to spare at its longer side; y points up as in the drawing.
std::vector<unsigned char> parca_resmi(const Parca& p, int boyut);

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

    // Whether a step the window timed at its opening (the ribbon's fit, the
    // first view and its later fits, bringing the window to the front) has
    // yet to run: until then the layout may still change.
    bool acilis_suruyor() const;

    // Widgets (paths) a test or the picture tool reads.
    std::string pen, tuval, cetvel_x, cetvel_y, durum_sol, durum_sag, sorun_agac, liste, log_cizim, baslik;
    std::string ara_kutusu;  // the top bar's command search
    // The banner over the canvas, the part list's header, the re-check mark
    // "⟳" and the merge button "birleştirmek" (drawing mode only).
    std::string mesaj, parca_baslik, yenile_isareti, birlestir_dugmesi;
    // The problem list's scroll bar and the count of its findings in the
    // header (drawing mode only).
    std::string sorun_kaydirma, sorun_sayisi;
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
    // Display switches of the ribbon's menus: grid, end marks, direction
    // arrows, the background lock, and the cut path and the compensated
    // contours (drawn in part mode only; the cut path starts on there).
    tk::Degisken<bool> izgara_var, uc_var, ok_var, arka_kilit_var, yol_var, telafi_var;
    // The status bar's typed entry ("Koordinat / değer:") and nudge step.
    std::string komut_kutusu, adim_kutusu;
    tk::Degisken<std::string> komut_tk, adim_tk;
    // The text of the top bar's command search box.
    tk::Degisken<std::string> komut_ara_tk;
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
    // The tool column's button of the tool `ad` ("" when it has none).
    std::string sutun_dugmesi(const std::string& ad) const;

private:
    friend class ParcaTeknikSayfasi;
    void komutlari_bagla();
    // The tool column left of the canvas; the colour swatches and line
    // types right of it.
    void arac_sutunu(const std::string& ust);
    void renk_sutunu(const std::string& ust);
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
    // The left pane: the problem list over the part list.
    void sorun_paneli(const std::string& ust);
    void parca_paneli(const std::string& ust);
    void orta_panel(const std::string& ust);
    void kisayollar();
    // True while a text field of the editor (entry, text, spin box, themed
    // entry or combobox) has the keyboard focus.
    bool yazi_alani();
    void one_getir();
    void cetvelleri_ciz();
    void yon_oku(const EOge& o);
    std::vector<double> ekran_noktalari(const EOge& o, double kutu[4]) const;
    void tutamaklari_ciz();

    void bas(tk::Olay& e);
    void hareket(tk::Olay& e);
    void birak(tk::Olay& e);
    void cift(tk::Olay& e);
    void imlec(tk::Olay& e);
    void uzerinde(double sx, double sy);
    void kay_bas(tk::Olay& e);
    void kaydir(tk::Olay& e);
    void sag_birak(tk::Olay& e);
    void sorun_sec();
    void sorunlari_listele();
    void parca_listesini_ciz();
    void parca_basligini_yaz();
    void ust_mesaj();

public:
    // The part list: a row's name and quantity as typed, and the choice of
    // a definition (its lines selected, the view fitted on the part).
    void ad_degisti(std::size_t i, const std::string& metin);
    void adet_degisti(std::size_t i, const std::string& metin);
    void tanim_sec(std::size_t i);
    // The embedded name field and quantity spin box of each row, in row order.
    const std::vector<std::string>& liste_widgetlari() const { return liste_widgetlar_; }

private:

    tk::Yorumlayici& y_;
    double K_ = 1.0;
    bool kapandi_ = false;
    std::optional<Surukle> surukle_;
    std::optional<std::tuple<double, double, bool>> kay_;
    std::vector<tk::Zamanlayici> zamanlayicilar_;
    tk::Zamanlayici cizim_bosta_;
    tk::Zamanlayici onizleme_is_;
    std::vector<std::unique_ptr<nest_arayuz::Ipucu>> ipuclari_;
    std::vector<Sorun> sorun_listesi_;
    std::vector<std::string> liste_widgetlar_;
    std::vector<tk::Resim> liste_resimler_;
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
