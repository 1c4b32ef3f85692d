// The mouse and keyboard on the sheet canvas of the nesting window: the
// canvas bindings, the bottom bar under the canvas, selection by click and
// box, the move drag with its fit check and the drop with snapping,
// rotating, mirroring and moving the selection, the selection commands,
// the window's shortcut keys, measuring, panning, the hover status line,
// the context menu and the per-copy kerf; and the canvas tool slot with its
// tools (region rectangle, micro-joint line, dynamic array, remnant path,
// skeleton lines and the part that follows the cursor). The logic without
// Tk is in tuval_mantik.h; this class only wires the widgets to it.
//
// `tuval_araclarini_bagla()` sets the window's hook for the bar under the
// canvas; the window builds one `TuvalEtkilesimi` per window and reaches it
// through `NestPenceresi::tuval_etkilesimi` (the commands of komut_tuval.cpp).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editor/editor_komutlari.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/tuval_mantik.h"

namespace velmorak::nest_arayuz {
class Ipucu;
}

namespace velmorak::nest {

// Fills `nest_kancalari().orta_araclar`.
void tuval_araclarini_bagla();

// The per-copy kerf question for `adet` copies: its title, its fields
// (outer offset, hole offset, direction) and its note.
struct OzelTelafiFormu {
    std::string baslik;
    Form_alanlari alanlar;
    std::string aciklama;
};
OzelTelafiFormu ozel_telafi_formu(int adet);

// The active canvas tool.
struct Arac {
    std::string tip;                         // "bolge", "mikro_cizgi", "dizi_dinamik", "artik_ciz", …
    Json ek = Json::object();                // the starter's own keys ("boy", "idx", "limit", "yon", …)
    std::optional<std::pair<int, int>> bas;  // press point of a two-point drag (canvas pixels)
    std::optional<Nokta> bas_d;              // the same in mm
    // the part on the cursor ("yapisik")
    int tur = 0;
    double aci = 0.0;
    bool ayna = false;
    std::optional<Nokta> konum;
    bool uygun = false;
    std::optional<std::tuple<int, int, bool>> son;
    bool ctrl = false;
    // the dynamic array's preview cache
    std::optional<std::pair<DiziBoyutu, DiziPlani>> plan;
};

class TuvalEtkilesimi : public Bolum {
public:
    TuvalEtkilesimi(NestPenceresi& n, const std::string& cerceve);
    ~TuvalEtkilesimi() override;

    // ---- canvas handlers
    void _tuval_bas(const tk::Olay& e);
    void _tuval_hareket(const tk::Olay& e);
    void _tuval_birak(const tk::Olay& e);
    void _tuval_cift(const tk::Olay& e);
    void _imlec(const tk::Olay& e);
    void _kaydir_bas(const tk::Olay& e);
    void _kaydir_hareket(const tk::Olay& e);
    void _tuval_sag_tik(const tk::Olay& e);

    // ---- modes, drop, snap
    void _mod_degistir(const std::string& mod);
    void _tasi_denetle();
    void _sonra_duzelt(bool sessiz = false);
    void _sonra_duzelt_beklet();

    // ---- commands on the selection
    // A bar field's number; none for a text that is no number, which the
    // log names with the field (its label, Turkish).
    std::optional<double> _cubuk_degeri(const tk::Degisken<std::string>& alan, std::string_view etiket);
    void _gecersiz_cubuk_degeri(const tk::Degisken<std::string>& alan, std::string_view etiket);
    void _kaydir_secili(int ax, int ay);
    // After the selection moved by (dx, dy) mm: its whole common-edge groups
    // move along, the groups it only partly holds are dissolved (logged).
    void _grup_tasindi(double dx, double dy);
    void _dondur(int yon, std::optional<double> aci = std::nullopt);
    void _ayna();
    void _en_iyi_yere();
    void _secileni_kaldir();
    void _geri_al();
    void _ileri_al();
    void _tumunu_sec();
    void _esc();
    void _kisayollar();
    // Ctrl+C / Ctrl+X: the selected copies onto the window's clipboard (cut
    // also takes them off the sheet, one undo step); Ctrl+V: the clipboard's
    // copies onto the shown sheet at free places, one undo step.
    void _kopyala(bool kes = false);
    void _yapistir();
    // G held: the co-edge switch is the other way round while the key is
    // down and comes back when it is let go.
    void _coedge_basili(bool basili);

    // ---- bar commands
    void _yapisma_degistir();
    void _yapisma_gorunum();
    void _aralik_degisti();

    // ---- per-copy kerf
    void _ozel_telafi_ver();
    void _ozel_telafi_kaldir();
    // The per-copy kerf question (tests replace it): starting values in,
    // {"kerf_dis", "kerf_ic", "kerf_mod"} out, none when cancelled.
    std::function<std::optional<Json>(const Json& baslangic, int adet)> telafi_sor;

    // ---- status line and measuring marks
    void _durum_sag_yaz();
    void _olcum_ciz(CizimYuzeyi& s);

    // ---- the tool slot
    void _arac_baslat(const std::string& tip, Json ek = Json::object());
    void _arac_bitir(bool iptal = false);
    bool _arac_bas(const tk::Olay& e);
    void _arac_hareket(const tk::Olay& e);
    void _arac_birak(const tk::Olay& e);
    void _arac_ciz(int x, int y, int durum);
    void _shift_basildi();
    void _dinamik_olustur(const tk::Olay& e);
    void _iskelet_cizgi_ekle(Nokta w);
    void _iskelet_cizgi_sil(const tk::Olay& e);

    // ---- the part on the cursor
    void _yapisik_baslat(int tur, std::optional<double> aci = std::nullopt, bool ayna = false);
    std::optional<std::pair<Yerlesim, bool>> _yapisik_hesapla(int sx, int sy, bool ctrl);
    void _yapisik_ciz(int sx, int sy, bool ctrl);
    void _yapisik_tikla(int sx, int sy, int durum);
    bool _yapisik_dondur(int yon = 0, std::optional<double> aci = std::nullopt, bool ayna = false,
                         bool sifirla = false);
    bool _plaka_disinda(int sx, int sy);
    // The working sheet: the shown sheet, else a new empty sheet of the
    // selected stock (kept in `calisma_levhasi_`), else none.
    Levha* _yapisik_levha();

    // The current context menu (empty when none was built).
    const std::string& menu() const { return menu_; }

    NestPenceresi& n;
    std::optional<Arac> arac;
    std::vector<Nokta> arac_noktalar;
    std::string yapisma_dugmesi;
    bool iki_satir = false;  // the bar stands in more than one row (the pane is too narrow for one)
    int tasi_denetim_sayisi = 0;  // runs of the drag check (tests)

private:
    struct Surukle {
        std::string tip;  // "tasi", "alan", "bag", "firca"
        int x = 0, y = 0;
        double dx = 0.0, dy = 0.0;
        int kaynak = -1;
    };
    struct Kaydirma {
        int x, y;
        double ox, oy;
        bool hareket;
    };
    void _bagla_tuval();
    void _cubuk_kur(const std::string& cerceve);
    void _cubuk_sigdir();
    void _menu_ac(const tk::Olay& e, const std::optional<int>& i);
    bool _yazi_alani();
    void _cizgi(const std::vector<double>& xy, const std::string& renk, double kalinlik, const std::string& etiket,
                const std::vector<int>& tire = {}, const char* ok = nullptr);
    void _dikdortgen(const std::array<double, 4>& xy, const std::string& renk, double kalinlik,
                     const std::string& etiket, const std::vector<int>& tire = {});
    void _oge(const char* tur, const std::vector<double>& xy, const char* renk_secenegi, const std::string& renk,
              double kalinlik, const std::string& etiket, const std::vector<int>& tire, const char* ok);
    void _sistem_log(const std::string& m) { n.log(m, true); }
    void _kismen_tasinan_logla(int adet);
    // A tool's text beside the pointer at canvas (x, y), kept inside the canvas.
    void _imlec_yazisi(double x, double y, const std::string& metin, const std::string& renk, int boyut);

    std::optional<Surukle> surukle_;
    std::optional<Kaydirma> kaydirma_;
    Nokta imlec_xy_{0.0, 0.0};
    std::optional<std::string> imlec_telafi_;
    int son_secili_sayisi_ = -1;
    std::string menu_;
    std::vector<std::string> cubuk_ogeleri_;  // the bar's controls in order
    std::size_t ikinci_bas_ = 0;              // the first control of the second row when one is needed
    std::vector<std::size_t> satirlar_;       // the row each control stands in now (empty before the first fit)
    std::unique_ptr<Levha> calisma_levhasi_;
    std::vector<std::unique_ptr<nest_arayuz::Ipucu>> ipuclari_;
    std::vector<PanoKopyasi> pano_;
    bool coedge_basili_ = false;
    tk::Zamanlayici tasi_is_, duzelt_id_, kaydir_is_, ok_is_, coedge_birak_is_;
};

}  // namespace velmorak::nest
