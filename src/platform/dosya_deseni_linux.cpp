/*
 * Builds the dialog's pattern list through one helper that appends a pattern only if it is not yet
 * present, so first occurrences fix the order and nothing appears twice.
 */
#include "platform/dosya_deseni.h"

#include <algorithm>

namespace velmorak::platform {

std::vector<std::string> dosya_desenleri(const std::vector<std::string>& desenler) {
    std::vector<std::string> s;
    auto ekle = [&](const std::string& d) {
        if (std::find(s.begin(), s.end(), d) == s.end()) s.push_back(d);
    };
    for (const std::string& d : desenler) {
        if (d == "*.*" || d == "*") {
            ekle("*");
            continue;
        }
        ekle(d);
        std::string b = d;
        // "*.dxf" also yields "*.DXF"; bytes outside a-z stay as they are.
        for (char& c : b)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        ekle(b);
    }
    return s;
}

}  // namespace velmorak::platform
