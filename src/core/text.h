// Text helpers: Unicode case mapping through ICU with the root locale (no
// Turkish rules), base names of paths that may come from Windows, UTF-8 checks.
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmorak {

// Root locale: "işaret" -> "IŞARET", "i" -> "I", "I" -> "i". Invalid UTF-8
// throws DegerHatasi.
// The local time `an` (now when absent) in strftime form `bicim`
// ("%Y%m%d_%H%M"); at most 63 bytes.
std::string yerel_zaman(const char* bicim, std::optional<std::time_t> an = std::nullopt);

std::string buyuk_harf(std::string_view metin);
std::string kucuk_harf(std::string_view metin);
// Turkish rules: "I" -> "ı", "İ" -> "i", the rest as kucuk_harf
// ("IŞIK" -> "ışık", "DİŞLİ" -> "dişli"). Invalid UTF-8 throws DegerHatasi.
std::string turkce_kucuk_harf(std::string_view metin);

// The last component of a path split on both '/' and '\'.
std::string taban_ad(std::string_view yol);

// The base name's extension with its dot, lower-cased ("a/B.DXF" -> ".dxf");
// "" when there is none. A leading dot (".nest") is a name, not an extension.
std::string uzanti_kucuk(std::string_view yol);

bool utf8_gecerli(std::string_view metin);

// Only the ASCII letters change case; every other byte, UTF-8 too, stays.
std::string ascii_kucuk(std::string_view metin);
std::string ascii_buyuk(std::string_view metin);
// Equal but for the case of ASCII letters.
bool ascii_esit_harfsiz(std::string_view a, std::string_view b);

// Without the ASCII blanks (space, \t, \n, \r, \v, \f) around it.
std::string_view ascii_kirp(std::string_view metin);

// Bytes as lower-case hexadecimal, two digits a byte.
std::string onaltilik(std::span<const unsigned char> bayt);

}  // namespace velmorak
