// Number forms of the price tool, the quote and the plan windows: "." before
// the decimals and "," between groups of three in every language, rounded
// on the exact stored value (ties to even, as printf does).
#pragma once

#include <string>
#include <string_view>

namespace velmorak {

std::string sabit(double x, int ondalik);   // ".0f", ".1f"
std::string gruplu(double x, int ondalik);  // ",.2f" / ",.1f" / "," (0)
std::string genel(double x);                // "g"
// First letter upper case, the rest lower case ("AZOT" -> "Azot").
std::string bas_harf_buyuk(std::string_view s);

}  // namespace velmorak
