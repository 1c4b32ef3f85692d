// The laser-on paths of an output read back as a machine would take them
// (G-code stretches, package shapes): the sheets that put the sheet's own
// lines across copies, and the check that no path runs through a copy's
// material or off the plate.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/kesim_plani.h"
#include "model/nest_model.h"

namespace velmorak::test {

struct LazerDurumu {
    std::string ad;
    Levha levha;
};

// Skeleton and remnant lines across a 1000 × 500 sheet with copies of part
// type `tur` (a box of 40 × 30 with nothing inside) left clear of them,
// moved, pasted and turned onto them, and in the plate's corners; and a
// sheet barely larger than one copy, the copy in its corner. The job's edge
// margin is 0, so no copy is held off the plate's edge.
inline std::vector<LazerDurumu> lazer_durumlari(int tur) {
    const auto uzun = [](std::vector<Yerlesim> kopyalar) {
        Levha l(0, 1000, 500);
        l.parcalar = std::move(kopyalar);
        l.iskelet = {{0, 250, 1000, 250}, {100, 0, 100, 500}};
        l.artik_cizgiler = {{200, 0, 200, 500}};
        return l;
    };
    Levha kucuk(0, 45, 35);
    kucuk.parcalar = {{tur, 0, false, 0, 0}};
    return {
        {"çizgiler boşta", uzun({{tur, 0, false, 300, 300}})},
        {"kopya çizgiye taşındı", uzun({{tur, 0, false, 300, 300}, {tur, 0, false, 80, 230}})},
        {"yapıştırılan kopya", uzun({{tur, 0, false, 300, 300}, {tur, 0, false, 180, 20}})},
        {"döndürülen kopya", uzun({{tur, 45, false, 120, 220}})},
        {"köşede, kenar payı 0", uzun({{tur, 0, false, 0, 0}, {tur, 0, false, 960, 470}})},
        {"küçük levha, kenar payı 0", kucuk},
    };
}

// Every piece of every path lies on the plate and runs into no copy's
// material deeper than 0.05 mm (a contour runs on its own copy's wall).
// Gives the pieces checked.
inline int lazer_yolu_denetle(const LevhaIzgarasi& g, const std::vector<Nokta_listesi>& yollar) {
    int parca = 0;
    for (const Nokta_listesi& y : yollar)
        for (std::size_t i = 1; i < y.size(); ++i) {
            const Nokta a = y[i - 1], b = y[i];
            ++parca;
            EXPECT_TRUE(g.levhada_mi({a, b}, -0.001)) << a.x << ", " << a.y << " – " << b.x << ", " << b.y;
            const Nokta m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            for (std::size_t c = 0; c < g.konturlar().size(); ++c)
                EXPECT_FALSE(g.malzemeye_girer_mi({a, m, b}, 0.05, std::vector<int>{static_cast<int>(c)}))
                    << "copy " << c << " at " << m.x << ", " << m.y;
        }
    return parca;
}

}  // namespace velmorak::test
