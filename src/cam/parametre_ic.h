// Helpers shared by the files of the cutting-parameter module; not for other
// folders. The XML readers take pugixml nodes of a package's Technical member.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/json.h"

namespace velmorak {

// Surrounding white space removed, the Unicode white space of a Python
// strip() included (NBSP, ideographic space, ...).
std::string_view kirp(std::string_view s);
// Length of the white space code point at s[i], 0 when there is none.
std::size_t bosluk_boyu(std::string_view s, std::size_t i);

// j[k] of a record section; AnahtarHatasi when j is no object or lacks k.
const Json& al(const Json& j, const char* k);
Json& al(Json& j, const char* k);
// float(v or 0): an unset value (null, 0, "", false) is 0, true is 1, a
// number or numeric text its value; anything else throws DegerHatasi naming ne.
double sayi_veya_sifir(const Json& v, const char* ne);

// The attributes of an element as a JSON object of texts, in file order.
Json oznitelikler(const pugi::xml_node& e);

Json _kademe_oku(const pugi::xml_node& e, const Json& varsayilan);
Json _egri_oku(const pugi::xml_node& e);
// Null when the channel has no CamParams.
Json _kanal_oku(const pugi::xml_node& kanal, const Json& teknik_ozellik, std::string_view kaynak);

// Python's str() of a stored attribute value ("True", "None", 0.5 as "0.5").
std::string duz_metin(const Json& v);
// An XML element or attribute name: a letter, "_", ":" or a non-ASCII byte
// first, then those, digits, "-" and ".".
bool xml_adi_mi(std::string_view ad);

}  // namespace velmorak
