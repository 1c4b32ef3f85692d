// The sample job of the nest window tests: three plates A, B (a remnant of
// four sheets with its own 5 mm margin) and C, and one empty result on each.
#pragma once

#include "model/nest_model.h"

namespace velmorak::dialogs::ornek {

inline Is uc_plakali() {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("A", 3000, 1500);
    is_.stoklar.emplace_back("B", 2500, 1250, 4, true, 5.0);
    is_.stoklar.emplace_back("C", 2000, 1000);
    for (int s = 0; s < 3; ++s) is_.levhalar.emplace_back(s, is_.stoklar[s].genislik, is_.stoklar[s].yukseklik);
    return is_;
}

}  // namespace velmorak::dialogs::ornek
