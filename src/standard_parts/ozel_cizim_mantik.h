// The sketch editor's logic that needs no widget: the view transform and fit,
// the wheel zoom, the grid step, hit testing, snapping, number reading, the
// typed-edge rule, and the editing operations (typed dimensions, corners,
// holes, locks) on top of the sketch state. The canvas window derives from
// OzelCizimDuzeni and adds the widgets, the drawing and the event wiring.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "standard_parts/ozel_cizim_cekirdek.h"

namespace velmorak {

// ------------------------------------------------------------ numbers

// The number of a typed field: trimmed, a comma read as the decimal point,
// exponent accepted; "nan", "inf" and values beyond a double are refused.
// DegerHatasi with the reason otherwise.
double _sayi(std::string_view s);
// At least `n` numbers of a typed text: "," is the decimal point, "×" and
// "x" separate like blanks. DegerHatasi when a piece is not a finite number
// or fewer than `n` were found; OlcuSiniri (a DegerHatasi) when a piece lies
// beyond AZAMI_OLCU.
struct OlcuSiniri : DegerHatasi {
    using DegerHatasi::DegerHatasi;
};
std::vector<double> _sayilar(std::string_view s, std::size_t n);
// At most two decimals, trailing zeros dropped, "0" for minus zero.
std::string _yuvarla(double v);
// Exactly one decimal (the size lines: 200.0).
std::string bir_ondalik(double v);

// ------------------------------------------------------------ view

using Kalan = std::optional<std::pair<double, double>>;  // remnant (W, H) in mm

struct EskizGorunumu {
    double k = 1.0;   // canvas pixels per mm
    double ox = 0.0;  // canvas position of the sketch origin
    double oy = 0.0;
    Nokta ekran(double x, double y) const { return {ox + x * k, oy - y * k}; }
    Nokta ekran(Nokta p) const { return ekran(p.x, p.y); }
    Nokta dunya(double sx, double sy) const { return {(sx - ox) / k, (oy - sy) / k}; }
};

// The fitted view of a W × H canvas, or nothing when the canvas is too small
// to fit into (under 50 px, or too small for the margins to leave a positive
// scale): the caller then keeps its view.
std::optional<EskizGorunumu> sigdir_hesapla(double W, double H, const Nokta_listesi& noktalar, const Kalan& kalan);
// One wheel step about the canvas point (sx, sy): in when `ice`, the scale
// kept within 0.02 to 80 px/mm and the sketch point under the pointer kept.
EskizGorunumu yakinlastir(const EskizGorunumu& g, bool ice, double sx, double sy);
// The grid step of the grid box's text: at least 0.1 mm, 10 for no number.
double izgara_adimi(std::string_view metin);
// The step the grid is drawn with: the chosen one times 5 until 8 px apart.
double cizilen_izgara_adimi(double adim, double k);

// ------------------------------------------------------------ hit testing

struct Isaret {
    std::string tur;  // "kose", "kenar", "delik"
    int i = 0;
    bool operator==(const Isaret&) const = default;
};

double _nokta_dogru(double px, double py, Nokta a, Nokta b);
// The corner (7 px), hole or edge (5 px) under the canvas point, in that order.
std::optional<Isaret> bul(const EskizGorunumu& g, const Nokta_listesi& noktalar, bool kapali,
                          const std::vector<EskizDeligi>& delikler, double sx, double sy);

// ------------------------------------------------------------ snapping

inline constexpr double YAKALAMA_PX = 9.0;

struct EskizYakalamasi {
    Nokta q;                                // the snapped point, 4 decimals
    std::optional<std::string> yakalanan;   // "kose", "kalan" or nothing
    std::optional<Nokta> hiza;              // the corner lined up with
};

// Snaps the canvas point (sx, sy): to a corner (not those in `haric`) or a
// remnant corner within 9 px, else to the grid and the remnant's edge lines;
// then, with `kilit` and no `haric`, horizontal or vertical from the last
// corner and lined up with another corner.
EskizYakalamasi yakala(const EskizGorunumu& g, const Nokta_listesi& noktalar, const Kalan& kalan, double izgara, double sx,
                double sy, const std::set<int>* haric = nullptr, bool kilit = false);

// ------------------------------------------------------------ typed edge

// The end of the edge typed into the draw tool's buffer ("250", "250 30",
// "250<30", commas as decimal points) from `son`; the direction without an
// angle follows the pointer in quarter turns. The refusal text otherwise.
struct YazilanKenar {
    std::optional<Nokta> uc;
    std::string hata;
};
YazilanKenar yazilan_kenar(std::string_view yazilan, const std::optional<Nokta>& fare, Nokta son);

// The interior angle at corner i, in [0, 360); 0 with fewer than 3 corners.
double ic_aci(const Nokta_listesi& noktalar, int i);

// ------------------------------------------------------------ editing

// The sketch and the editing operations, without widgets. Every operation
// that changes the sketch takes one undo snapshot first; a refusal takes none
// and goes to `hata`. An index that no longer names an item does nothing.
class OzelCizimDuzeni : public OzelCizimCekirdek {
public:
    std::function<void(const std::string&)> hata = [](const std::string&) {};
    std::string arac = "ciz";
    std::string yazilan;
    std::optional<Nokta> fare;
    std::optional<Isaret> uzerinde;

    // Typed dimensions from the entry box.
    void _kenar_boyu(int i, const std::string& s);
    void _kose_koy(int i, const std::string& s);
    std::optional<std::string> _kose_aci(int i, double aci);
    void _delik_koy(int i, const std::string& s);
    double _ic_aci(int i) const { return ic_aci(noktalar, i); }

    // Drawing and editing steps.
    void _nokta_ekle(Nokta q);
    // False when refused (fewer than 3 corners); the window then switches tools.
    bool _kapat_veri();
    void _delik_ekle(const std::string& tur, Nokta q, const std::string& s);
    void _kose_ekle(int i, Nokta q);
    void _kilit_degistir(int i);
    void _yazilani_uygula();
    // BackSpace with an empty buffer: the last corner and its edge's lock.
    void _son_koseyi_sil();
    // Delete over `uzerinde`.
    void _ogeyi_sil();

protected:
    bool gecerli_kose(int i) const { return i >= 0 && i < static_cast<int>(noktalar.size()); }
    bool gecerli_delik(int i) const { return i >= 0 && i < static_cast<int>(delikler.size()); }
};

}  // namespace velmorak
