// The one JSON writer and reader, and the settings helpers over ordered_json.
// Only this header pulls in nlohmann (it is costly to compile): include it
// in the files that need it, not in other headers when avoidable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velmorak {

using Json = nlohmann::ordered_json;

struct JsonYazim {
    int girinti = -1;                   // -1: one line; >= 0: items on new lines
    std::string oge_ayraci = ", ";      // with girinti >= 0 use "," (as the files do)
    std::string anahtar_ayraci = ": ";
    bool ascii = true;                  // \uXXXX escapes for non-ASCII text
    bool sirala = false;                // keys sorted (by code point) instead of insertion order
};

// Writes exactly the files' form: insertion order, the given separators,
// reals in the shortest round-trip form with ".0" for whole values, bare
// NaN / Infinity / -Infinity, strings escaped like the files expect.
std::string json_yaz(const Json& deger, const JsonYazim& yazim = {});

// Reads JSON text, also accepting NaN, Infinity and -Infinity outside strings.
// Bad input throws DegerHatasi with the line and column.
Json json_oku(std::string_view metin);

// Absent/null, false, 0, "", [] and {} are false.
bool truthy(const Json& deger);
// A number (not a boolean) or numeric text read through sayi_oku; otherwise nullopt.
std::optional<double> as_number(const Json& deger);

// A new map: the defaults with every stored key laid over them (stored
// values win, also empty ones; unknown stored keys survive after the
// defaults' keys). A missing, null or empty stored entry counts as empty.
// A stored entry that is not an object throws DegerHatasi.
Json alt_ayar(const Json& kayitli, const Json& varsayilan);

}  // namespace velmorak
