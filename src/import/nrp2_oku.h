// Reader of outside nesting results and packages for pricing (".nrp2",
// ".nrp", ".nsds", ".lxds", ".lxd": ZIP archives of XML members, all read
// the same way) into the price data record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "import/fiyat_verisi.h"

namespace velmorak {

// Extensions the price tool accepts, in its order.
inline constexpr std::array<std::string_view, 5> DESTEKLENEN_UZANTILAR = {".nrp2", ".nrp", ".lxds", ".lxd",
                                                                           ".nsds"};

// An "Amount" of this many plates or more is no count.
inline constexpr long long _ANLAMSIZ_ADET_ESIGI = 1000000;

// Decimal attribute text: every "," counts as a decimal point, blanks around
// are ignored; absent, empty or not a number (also "nan", "inf") gives no value.
std::optional<double> _virgulu_noktaya_cevir(const std::optional<std::string_view>& deger);

// The record of the file, or no value when the file does not exist, is not
// a ZIP archive (or its structure or a checksum is broken), or lacks
// "Technical/content.xml" or "Nest2D/Results/content.xml".
// Errors: XmlHatasi (a member not well-formed, an empty required one
// included), DegerHatasi (a whole-number attribute that is not one, and an
// impossible value: a written infinity or not-a-number, a negative number,
// a count of pierces, parts or plates above a thousand million, a cut length
// above 1e12 mm or a time above 1e10 s),
// DosyaHatasi (unreadable file, a folder), ZipHatasi (member too large,
// encrypted, not inflatable).
std::optional<FiyatVerisi> nrp2_oku(const std::string& dosya_yolu);

}  // namespace velmorak
