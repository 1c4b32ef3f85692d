// Small editor drawings built in code for the editor model tests.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editor/cizim_editoru.h"

namespace velmorak::editor_test {

inline EOge kare(double x0, double y0, double x1, double y1, const std::string& tur = "kes") {
    return EOge({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, tur);
}

inline EOge daire(double cx, double cy, double r, const std::string& tur = "kes") {
    return EOge(cizim_geo::daire({cx, cy}, r), true, tur);
}

inline EOge cizgi(double x0, double y0, double x1, double y1, const std::string& tur = "kes") {
    return EOge({{x0, y0}, {x1, y1}}, false, tur);
}

inline Kimlikler idler(const EOge_listesi& l) {
    Kimlikler r;
    for (const EOge& o : l) r.insert(o.id);
    return r;
}

inline Kimlikler idler(std::initializer_list<const EOge*> l) {
    Kimlikler r;
    for (const EOge* o : l) r.insert(o->id);
    return r;
}

// An asymmetric L-like outline (no mirror symmetry) and its mirror image,
// both with their box at the origin.
inline Nokta_listesi l_sekli() { return {{0, 0}, {30, 0}, {30, 8}, {10, 8}, {10, 20}, {0, 20}}; }
inline Nokta_listesi l_ayna() { return {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 8}, {0, 8}}; }

inline EOge kaydirilmis(const Nokta_listesi& p, double dx, double dy, const std::string& tur = "kes") {
    return EOge(cizim_geo::tasi(p, dx, dy), true, tur);
}

}  // namespace velmorak::editor_test
