// Number texts of the windows, in one place: the readers of the settings
// dialogs, of the parameter screens and of the generic forms, and the writers
// that put a number into a field. Every reader refuses "nan", "inf", values
// beyond the range of a double and, where a size is asked for, negative
// values, with a message saying why.
#pragma once

#include "core/json.h"
#include "core/yazilan_sayi.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace velmorak::dialogs {

// The one reading of a typed number (core/yazilan_sayi.h), which every
// reader below makes.
using velmorak::SayiOkumasi;
using velmorak::yazilan_sayi_oku;

// The settings dialogs' reader: that reading with the unit the field shows.
SayiOkumasi kit_sayi_oku(std::string_view metin, bool negatif_olmaz = false, std::string_view birim = {});

// The same as a plain answer: the number, or `varsayilan` when the text holds
// none or a refused one.
std::optional<double> sayi_coz(std::string_view metin, std::optional<double> varsayilan = std::nullopt,
                               std::string_view birim = {});

// The parameter screens' reader: that reading with the units "mm/min", "mm",
// "%", "W", "Hz", "ms" and "BAR".
SayiOkumasi parametre_sayi_oku(std::string_view metin, bool negatif_olmaz = false);

// The same with the old value for anything that gives no accepted number
// (the screens' _oku).
std::optional<double> parametre_oku(std::string_view metin, std::optional<double> eski);

// The generic forms' reader: that reading, no unit.
SayiOkumasi ayar_sayi_oku(std::string_view metin, bool negatif_olmaz = false);

// A typed count through that reader: cut toward zero and held within
// 1 … en_cok ("2,5" -> 2, "0" -> 1, "1e3" -> 1000); nothing for a text that
// is no finite number ("", "abc", "1.000,5", "inf").
std::optional<int> adet_sayisi_oku(std::string_view metin, int en_cok);

// The settings dialogs' writer of a starting value: "" for null, a real in the
// shortest plain decimal that kit_sayi_oku reads back to the very same double
// (2.0 -> "2", 1500000.0 -> "1500000", 0.00001 -> "0.00001"; no exponent, no
// rounding to six digits; one that would read two ways with a 0 after it,
// 1.125 -> "1.1250"), a whole number in digits, a text unchanged,
// true/false as "True"/"False".
std::string yaz(const Json& deger);
std::string kit_sayi_yaz(double x);

// The parameter screens' writer (_ondalik): %g with six significant digits, or with
// `basamak` fixed decimals, and a decimal comma ("12,5", "1e-05", "12,50";
// one that would read two ways with a 0 after it, "1,1250"). "" for no value.
std::string ondalik(std::optional<double> deger, std::optional<int> basamak = std::nullopt);

// Short plain text with a point for table cells (_f): %g for a real, the digits of
// a whole number, a text unchanged, "" for null.
std::string duz_yaz(const Json& deger);

// The automatic technique tab's reader: that reading with the units "mm"
// and "°"; anything else, "nan" and "inf" included, gives `varsayilan`
// ("2,5 mm" -> 2.5).
double oto_teknik_sayi(std::string_view metin, double varsayilan = 0.0);
// The same reading; none for an empty text or one that is no finite number.
std::optional<double> oto_teknik_oku(std::string_view metin);

// The automatic technique tab's writer: a whole real as an integer ("3"),
// any other real in its shortest form; every point shown as a comma
// ("0,5", "1e-05"; "1,1250" for 1.125, which would read two ways). Texts and
// other values as they stand, points likewise.
std::string oto_teknik_yaz(const Json& deger);

// Halves to even, then the checked conversion to a whole number; refuses what
// does not fit.
long long tamsayiya_yuvarla(double x);

}  // namespace velmorak::dialogs
