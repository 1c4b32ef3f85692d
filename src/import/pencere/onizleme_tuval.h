// The canvas views of a checked drawing: the analysis view (as read, or what
// the check made of it), the line-only view of the file chooser and the
// review window, and the small cell view of an all-files grid. Each view is
// first a list of canvas items (testable without Tk), then drawn onto a Tk
// canvas by `tuvale_ciz`.
#pragma once

#include "import/onizleme.h"
#include "tk/tk.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::onizleme {

struct Tuval_ogesi {
    std::string tur;          // "line", "polygon", "oval", "rectangle"
    std::vector<double> xy;   // canvas coordinates, flattened
    std::vector<std::pair<std::string, std::string>> secenekler;  // -fill, -width, ...
};
using Tuval_ogeleri = std::vector<Tuval_ogesi>;

// Colours of problem levels.
inline constexpr const char* UYARI_RENGI = "#D97706";
inline constexpr const char* HATA_RENGI = "#DC2626";

// The arrow head at the middle of a→b (canvas px) pointing to b; none when
// the segment is shorter than 3·boy.
std::optional<Tuval_ogesi> _ok(std::array<double, 2> a, std::array<double, 2> b, const std::string& renk,
                               double boy = 7);

// The screen lines of drawn items that look alike (one colour and width, no
// dash, no arrows): closed items each closed, and open items joined into one
// line where one ends within a quarter pixel of where the next begins or
// ends, in whichever direction. A circle a converter wrote as 72 LINE
// chords is one canvas line, not 72, drawn through the same points; items
// that meet nothing stay lines of their own. Items of fewer than two points
// (closed: one) are left out.
std::vector<std::vector<double>> zincir_cizgileri(const Gorunum& g, const std::vector<const Oge*>& ogeler);

struct Analiz_cizimi {
    Tuval_ogeleri ogeler;
    Gorunum gorunum;
};

// W, H: the canvas size, at least 50 each.
Analiz_cizimi analiz_ogeleri(Analiz& analiz, double W, double H, bool orijinal = false,
                             std::optional<Nokta> vurgu = std::nullopt, bool isaret_noktalari = true,
                             double kenar = 12);
Analiz_cizimi cizgi_ogeleri(Analiz& analiz, double W, double H, double kenar = 14, bool yon_oklari = true,
                            std::optional<Nokta> vurgu = std::nullopt,
                            std::optional<Gorunum> gorunum = std::nullopt,
                            std::optional<std::size_t> secili_parca = std::nullopt);
// None when there is nothing to draw. `elle`: parts defined by hand, laid
// side by side, instead of the analysis.
std::optional<Analiz_cizimi> hucre_ogeleri(Analiz& analiz, double x0, double y0, double w, double h,
                                           const std::string& renk, const std::vector<ParcaRef>* elle = nullptr,
                                           double kenar = 8);

// Tk side: the canvas's size (at least 50 × 50), and the views drawn onto it
// after deleting every item (the cell view deletes nothing).
std::pair<double, double> tuval_boyutu(tk::Yorumlayici& y, const std::string& c);
void tuvale_ciz(tk::Yorumlayici& y, const std::string& c, const Tuval_ogeleri& ogeler);
Gorunum analiz_ciz(tk::Yorumlayici& y, const std::string& c, Analiz& analiz, bool orijinal = false,
                   std::optional<Nokta> vurgu = std::nullopt, bool isaret_noktalari = true, double kenar = 12);
Gorunum cizgi_ciz(tk::Yorumlayici& y, const std::string& c, Analiz& analiz, double kenar = 14,
                  bool yon_oklari = true, std::optional<Nokta> vurgu = std::nullopt,
                  std::optional<Gorunum> gorunum = std::nullopt,
                  std::optional<std::size_t> secili_parca = std::nullopt);
std::optional<Gorunum> hucre_ciz(tk::Yorumlayici& y, const std::string& c, Analiz& analiz, double x0, double y0,
                                 double w, double h, const std::string& renk,
                                 const std::vector<ParcaRef>* elle = nullptr, double kenar = 8);

}  // namespace velmorak::onizleme
