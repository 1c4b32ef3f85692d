// The sheet view of the nesting window without Tk: the transform between
// sheet millimetres (y up) and canvas pixels (y down), zoom about a point
// and its limits, the fit of a plate, the wheel factor, screen clipping
// (segment and rectangle) and the visibility test, the ruler step and ticks,
// colours, and the texts the canvas and the window title show.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"
#include "platform/dosya_deseni.h"

namespace velmorak::nest {

// ------------------------------------------------------------- palette

inline constexpr const char* ZEMIN = "#000000";
inline constexpr const char* LEVHA_RENGI = "#F2F2F2";
inline constexpr const char* PANEL_BG = "#F0F0F0";
inline constexpr const char* SERIT_BG = "#F8F9FA";
inline constexpr const char* UST_BG = "#FFFFFF";
inline constexpr const char* CIZGI = "#D4D7DC";
inline constexpr const char* VURGU = "#CCE4F7";
inline constexpr const char* GRUP_YAZI = "#6B7280";
inline constexpr const char* BASLIK_MAVI = "#1F5FBF";
inline constexpr const char* CETVEL_BG = "#FAFAFA";
inline constexpr const char* SECIM_RENGI = "#FFFFFF";
inline constexpr const char* CAKISMA_RENGI = "#FF3B30";
inline constexpr const char* TELAFI_RENGI = "#FF4FD8";
inline constexpr const char* LISTE_SECIM = "#A9CBEF";
inline constexpr const char* LISTE_TAMAM = "#DCFCE7";
inline constexpr const char* LISTE_FAZLA = "#FEF3C7";

inline constexpr int SATIR_Y = 64;
inline constexpr double EN_BUYUK_OLCEK = 40.0;

// The base colour of part colour number `no` (sixteen colours, repeating).
const char* parca_rengi(int no);
// A colour "#rrggbb" lightened towards white: v + (255 − v) × oran per
// channel, truncated; written in lower case. Not "#" and six hex digits:
// DegerHatasi.
std::string acik(const std::string& renk, double oran = 0.3);

// ------------------------------------------------------------ transform

struct Gorunum {
    double olcek = 0.2;  // pixels per millimetre, above 0
    double ox = 60.0;    // canvas x of sheet x = 0
    double oy = 500.0;   // canvas y of sheet y = 0

    Nokta ekran(double x, double y) const { return {ox + x * olcek, oy - y * olcek}; }
    Nokta dunya(double sx, double sy) const { return {(sx - ox) / olcek, (oy - sy) / olcek}; }
    // Zoom by k about the canvas point (sx, sy), clamped to [alt, ust] (the
    // upper bound first, the lower last); the sheet point under (sx, sy)
    // stays there.
    void yakinlas(double sx, double sy, double k, double alt, double ust);
};

// Plate size the view works with: the active sheet's, else the first stock
// entry's, else 3000 × 1500.
std::pair<double, double> plaka_boyutu(const Is& is_, const Levha* levha);
// Zoom limits for a canvas W × H (each at least 100) and a plate g × y.
std::pair<double, double> olcek_siniri(double W, double H, double g, double y);
// The view that centres a g × y plate in a W × H canvas (each at least 100)
// with 40 px free on the limiting sides.
Gorunum sigdir(double W, double H, double g, double y);
// The zoom factor of one wheel event (120 per notch, clamped to ±480).
double tekerlek_carpani(int delta);

// ------------------------------------------------------------- clipping

inline constexpr double KIRPMA_PAYI = 20.0;
inline constexpr double GORUNUR_PAYI = 5.0;

// Liang–Barsky against x ∈ [−20, W + 20], y ∈ [−20, H + 20].
std::optional<std::array<double, 4>> kirp_cizgi(double W, double H, double x0, double y0, double x1,
                                                double y1);
// Each x clamped into [−20, W + 20], each y into [−20, H + 20].
std::array<double, 4> kirp_dikdortgen(double W, double H, double x0, double y0, double x1, double y1);
// A sheet box (x0, y0, x1, y1) reaches into the canvas widened by 5 px.
bool gorunur_mu(const Gorunum& g, double W, double H, const std::array<double, 4>& kutu);
// The box of a point list (smallest x, smallest y, largest x, largest y).
std::array<double, 4> nokta_kutusu(const Nokta_listesi& n);

// --------------------------------------------------------------- rulers

// The ruler step: the first of 1, 2, 5, … 5000 mm at least 60 px long.
double cetvel_adimi(double olcek);

struct CetvelIsareti {
    double deger;  // sheet millimetres
    int boy;       // 11, 6 or 3 px
    bool yazi;     // a labelled step
};
// Ticks from floor(bas / adim) × adim while the step value is at most son.
std::vector<CetvelIsareti> cetvel_isaretleri(double bas, double son, double adim);

// ----------------------------------------------------------------- texts

// The general number format ("%g", six digits): 5.0 -> "5", 2.5 -> "2.5".
std::string sayi_metni(double v);
// "Sonuç1/2  •  Stok 3000x1500  •  %45.2 kullanım  •  12 parça"
std::string levha_ozeti(const Is& is_, int aktif);
// "Yerleşim yok  •  3 parça türü, 7 parça", or "" for a job without parts.
std::string is_ozeti(const Is& is_);
// The window's place and size when it is not maximised: the design's
// 1400 × 860 at (10, 10) of the work area (x, y, width, height), narrowed
// and lowered to what the area holds with room for the window manager's
// frame, as the geometry text "WxH+X+Y".
std::string normal_geometri(int x, int y, int genislik, int yukseklik);

// The window title: file name (or "Yeni iş" translated), " *" when
// changed, " - VELMORAK".
std::string pencere_basligi(const Is& is_);
// The proposed project file name: the job name with characters other than
// letters, digits, "-", "_", " ", "." replaced by "_", trimmed; empty:
// "yerlesim_" and the local time "%Y%m%d_%H%M"; ".nest" appended.
std::string onerilen_dosya_adi(const std::string& is_adi, const std::string& zaman);
// File-dialog patterns in both letter cases (platform/dosya_deseni.h).
using platform::dosya_desenleri;
// "azot|2": gas, "|", thickness in the general number format. A material
// without gas or thickness, or a thickness that is no number: DegerHatasi.
std::string profil_anahtari(const Json& malzeme);
// The canvas hint of a mode ("" for a mode without one).
std::string mod_ipucu(const std::string& mod, const std::string& olcum_metni);

}  // namespace velmorak::nest
