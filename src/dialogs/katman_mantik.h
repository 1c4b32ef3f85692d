// What the layer parameter screens compute without a widget: the power and
// frequency curves (value at a speed, the editor's text both ways), the peak
// power in watts, the pierce time line, the name a saved record gets, the
// library lookup of the top row and its choice lists, and the screens'
// colours.
#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::dialogs {

// Colours of the parameter screens.
inline constexpr const char* PARAMETRE_ARKA = "#F4F6F9";
inline constexpr const char* YAZI2 = "#667085";
inline constexpr const char* YESIL = "#2E8B2E";
inline constexpr const char* MAVI = "#1F4FD0";
inline constexpr const char* TURUNCU = "#E07B00";
inline constexpr const char* NOT_ZEMIN = "#FFFDE7";
// The curves: power orange, frequency blue.
inline constexpr const char* GUC_EGRISI_RENGI = TURUNCU;
inline constexpr const char* FREKANS_EGRISI_RENGI = MAVI;

// The three layers in screen order: key, name, colour, default layer number.
struct KatmanTuru {
    const char* anahtar;
    const char* ad;
    const char* renk;
    int numara;
};
inline constexpr KatmanTuru KATMAN_TURLERI[] = {
    {"kesim", "Kesim", "#22E022", 1},
    {"isaretleme", "Markalama", "#F2D500", 15},
    {"tabaka", "Tabaka kaldırma", "#00C8C8", 14},
};
const KatmanTuru* katman_turu(std::string_view anahtar);

// --- curves ----------------------------------------------------------------

using EgriNoktasi = std::pair<double, double>;  // (speed %, value %)

// The points of a stored list; elements that are not two finite numbers are
// left out (a damaged file never reaches the chart as a crash).
std::vector<EgriNoktasi> egri_noktalari(const Json& noktalar);

// The curve at speed x: flat before the first and after the last point in
// list order, a smoothstep between the first forward pair that holds x.
// Nothing for an empty list.
std::optional<double> egri_degeri(const std::vector<EgriNoktasi>& noktalar, double x);

// The editor's text of a list: "speed ; value" lines (value rounded to two
// decimals), decimal comma, no line break after the last.
std::string egri_metni(const Json& noktalar);

// The editor's text read back: lines without ";" or with a speed or value
// that is no accepted number ("nan", "inf" included) are dropped, numbers
// clamped to 0..100, the list sorted by speed then value.
Json egri_metninden(std::string_view metin);

// --- peak power ------------------------------------------------------------

// The laser source power: the record's lazer_w, else the profile's
// lazer_gucu, else 1000 (zero and unreadable values skipped).
double lazer_gucu(const Json& p, const Json& makine);
// Percent as watts, whole, with "." between thousands ("1.500").
std::string watt_metni(double yuzde, double lazer);
// A watt text (thousands points dropped, decimal comma) as watts; nothing
// when it holds no number.
std::optional<double> watt_oku(std::string_view metin);
// A watt text as percent rounded to two decimals; nothing when it holds no
// number.
std::optional<double> watttan_yuzde(std::string_view metin, double lazer);

// --- piercing ----------------------------------------------------------------

// "Delme yok" for no step, else "Delik başına ≈ 1.50 sn".
std::string delme_sure_metni(long long kademe, double toplam_ms);

// --- saving and looking up ---------------------------------------------------------

// The name of a record saved without one: "2MM DKP S1.5 Oksijen", trimmed.
std::string kayit_adi(const Json& p);

// The thickness as the top row shows it: one decimal, a comma, "mm".
std::string kalinlik_metni(const Json& kalinlik);

// The records (indices, library order) that the top row's three texts pick:
// material and nozzle trimmed and compared in lower case, an empty text
// matching all; a thickness text that reads as no number matching all.
std::vector<std::size_t> kutuphane_eslesenler(const std::vector<Json>& kayitlar, std::string_view malzeme,
                                              std::string_view kalinlik, std::string_view nozul);

// The top row's choice lists from every record of the library.
struct UstSatirListeleri {
    std::vector<std::string> malzeme, kalinlik, nozul;
};
UstSatirListeleri ust_satir_listeleri(const std::vector<Json>& kayitlar);

}  // namespace velmorak::dialogs
