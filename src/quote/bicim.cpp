// Number forms (see bicim.h).
#include "quote/bicim.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/text.h"

namespace velmorak {

std::string sabit(double x, int ondalik) {
    // The largest double has 309 digits before the point, which fit here; longer output would be
    // cut.
    char b[512];
    std::snprintf(b, sizeof b, "%.*f", ondalik, x);
    return b;
}

std::string gruplu(double x, int ondalik) {
    std::string s = sabit(x, ondalik);
    if (!std::isfinite(x)) return s;
    const std::size_t bas = (s[0] == '-') ? 1 : 0;
    std::size_t nokta = s.find('.');
    if (nokta == std::string::npos) nokta = s.size();
    // Works from the point to the left, so earlier positions stay valid: 1234567.50 gets commas at
    // 4 and 1. For -123, i is 1 and equals bas, so none follows the sign.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(nokta) - 3; i > static_cast<std::ptrdiff_t>(bas); i -= 3)
        s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

std::string genel(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", x);
    return b;
}

std::string bas_harf_buyuk(std::string_view s) {
    if (s.empty()) return std::string(s);
    const std::string k = kucuk_harf(s);
    // Takes in UTF-8 continuation bytes, so a first letter of several bytes stays whole.
    std::size_t n = 1;
    while (n < k.size() && (static_cast<unsigned char>(k[n]) & 0xC0) == 0x80) ++n;
    return buyuk_harf(k.substr(0, n)) + k.substr(n);
}

}  // namespace velmorak
