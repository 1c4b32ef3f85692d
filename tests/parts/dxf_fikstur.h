// Small DXF drawings written as text for the reading tests: a header with
// $INSUNITS, optional blocks and the model-space entities, each given as
// its groups.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ortak/gecici_klasor.h"

namespace velmorak::fikstur {

using Gruplar = std::vector<std::pair<int, std::string>>;

// Seventeen significant digits bring a double back from text unchanged, while whole numbers stay
// bare: sayi(5) is "5", which lets a test search the text for "\n40\n5\n".
inline std::string sayi(double d) {
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", d);
    return b;
}

// Appends each group as two lines, its code and then its value, in the order given: {8, "KES"}
// becomes "8\nKES\n".
inline void ekle(std::string& s, const Gruplar& g) {
    for (const auto& [kod, deger] : g) s += std::to_string(kod) + "\n" + deger + "\n";
}

inline Gruplar cizgi(double x1, double y1, double x2, double y2, const std::string& katman = "0") {
    return {{0, "LINE"}, {8, katman}, {10, sayi(x1)}, {20, sayi(y1)}, {30, "0"},
            {11, sayi(x2)}, {21, sayi(y2)}, {31, "0"}};
}

inline Gruplar daire(double x, double y, double r, const std::string& katman = "0") {
    return {{0, "CIRCLE"}, {8, katman}, {10, sayi(x)}, {20, sayi(y)}, {30, "0"}, {40, sayi(r)}};
}

inline Gruplar yay(double x, double y, double r, double bas, double son, const std::string& katman = "0") {
    return {{0, "ARC"}, {8, katman}, {10, sayi(x)}, {20, sayi(y)}, {30, "0"}, {40, sayi(r)},
            {50, sayi(bas)}, {51, sayi(son)}};
}

// Group 90 is counted from k and group 70 carries the closed flag, so a closed outline must not
// repeat its first corner at the end.
inline Gruplar lw(const std::vector<std::pair<double, double>>& k, bool kapali,
                  const std::string& katman = "0") {
    Gruplar g{{0, "LWPOLYLINE"}, {8, katman}, {90, std::to_string(k.size())}, {70, kapali ? "1" : "0"}};
    for (auto [x, y] : k) {
        g.push_back({10, sayi(x)});
        g.push_back({20, sayi(y)});
    }
    return g;
}

// For positive w and h the corners run counter-clockwise from (x, y); the closed flag supplies the
// fourth edge.
inline Gruplar dikdortgen(double x, double y, double w, double h, const std::string& katman = "0") {
    return lw({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, katman);
}

inline Gruplar yazi(double x, double y, const std::string& metin, const std::string& katman = "0") {
    return {{0, "TEXT"}, {8, katman}, {10, sayi(x)}, {20, sayi(y)}, {30, "0"}, {40, "2.5"}, {1, metin}};
}

inline Gruplar tur(const std::string& ad) { return {{0, ad}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}; }

// Tests overwrite groups by position ([1] the layer, [6] and [7] the x and y scales), so the order
// here must stay.
inline Gruplar ekleme(const std::string& blok, double x, double y, double olcek = 1.0) {
    return {{0, "INSERT"}, {8, "0"}, {2, blok}, {10, sayi(x)}, {20, sayi(y)}, {30, "0"},
            {41, sayi(olcek)}, {42, sayi(olcek)}, {43, "1"}};
}

struct Blok {
    std::string ad;
    std::vector<Gruplar> varliklar;
};

// Sections follow the order header, blocks, entities. With nullopt the $INSUNITS variable is left
// out altogether, which is a different case from unit 0; an empty block list leaves out the whole
// BLOCKS section. The default 4 means millimetres.
inline std::string dxf_metni(const std::vector<Gruplar>& varliklar, std::optional<int> insunits = 4,
                       const std::vector<Blok>& bloklar = {}) {
    std::string s;
    ekle(s, {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}});
    if (insunits) ekle(s, {{9, "$INSUNITS"}, {70, std::to_string(*insunits)}});
    ekle(s, {{0, "ENDSEC"}});
    if (!bloklar.empty()) {
        ekle(s, {{0, "SECTION"}, {2, "BLOCKS"}});
        for (const Blok& b : bloklar) {
            // The block's name stands in both group 2 and group 3, and its base point is the
            // origin, so an INSERT moves the contents by exactly its own point.
            ekle(s, {{0, "BLOCK"}, {8, "0"}, {2, b.ad}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, b.ad}});
            for (const auto& v : b.varliklar) ekle(s, v);
            ekle(s, {{0, "ENDBLK"}, {8, "0"}});
        }
        ekle(s, {{0, "ENDSEC"}});
    }
    ekle(s, {{0, "SECTION"}, {2, "ENTITIES"}});
    for (const auto& v : varliklar) ekle(s, v);
    ekle(s, {{0, "ENDSEC"}, {0, "EOF"}});
    return s;
}

using test::GeciciKlasor;

}  // namespace velmorak::fikstur
