// The laser-on paths of an output read back as a machine would take them
// (G-code stretches, package shapes): the sheets that put the sheet's own
// lines across copies, and the check that no path runs through a copy's
// material or off the plate.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cam/kesim_plani.h"
#include "engine/nest_motor.h"
#include "model/nest_model.h"
#include "ortak/kontur_uzakligi.h"

namespace velmorak::test {

struct LazerDurumu {
    std::string ad;
    Levha levha;
    bool artik = false;  // on the remnant of artik_plaka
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

// The length of the path, sampled every 0.02 mm, whose points do not keep
// to the plate's material: with pay >= 0 on it at least pay from its edges,
// with pay < 0 no farther than -pay off it. Measured on its own, without
// the program's tests.
inline double sekil_disi_mm(const Nokta_listesi& yol, const PlakaSekli& s, double pay) {
    constexpr double ADIM = 0.02;
    double mm = 0.0;
    for (std::size_t i = 1; i < yol.size(); ++i) {
        const Nokta a = yol[i - 1], b = yol[i];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        const int n = std::max(1, static_cast<int>(std::ceil(L / ADIM)));
        for (int k = 0; k <= n; ++k) {
            const Nokta p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
            double uz = kontura_uzaklik(p, s.dis);
            for (const Nokta_listesi& h : s.delikler) uz = std::min(uz, kontura_uzaklik(p, h));
            bool uzerinde = nokta_icinde_mi(p, s.dis);
            for (const Nokta_listesi& h : s.delikler) uzerinde = uzerinde && !nokta_icinde_mi(p, h);
            const bool iyi = pay >= 0 ? uzerinde && uz >= pay - 1e-6 : uzerinde || uz <= -pay;
            if (!iyi) mm += L / n;
        }
    }
    return mm;
}

// Every piece of every path lies on the plate (on a shaped one's material,
// off its holes and bays) and runs into no copy's material deeper than
// 0.05 mm (a contour runs on its own copy's wall). Gives the pieces checked.
inline int lazer_yolu_denetle(const LevhaIzgarasi& g, const std::vector<Nokta_listesi>& yollar,
                              const PlakaSekli* sekil = nullptr) {
    int parca = 0;
    for (const Nokta_listesi& y : yollar)
        for (std::size_t i = 1; i < y.size(); ++i) {
            const Nokta a = y[i - 1], b = y[i];
            ++parca;
            EXPECT_TRUE(g.levhada_mi({a, b}, -0.001)) << a.x << ", " << a.y << " – " << b.x << ", " << b.y;
            if (sekil) {
                EXPECT_LT(sekil_disi_mm({a, b}, *sekil, -0.01), 0.05) << a.x << ", " << a.y << " – " << b.x << ", " << b.y;
            }
            const Nokta m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            for (std::size_t c = 0; c < g.konturlar().size(); ++c)
                EXPECT_FALSE(g.malzemeye_girer_mi({a, m, b}, 0.05, std::vector<int>{static_cast<int>(c)}))
                    << "copy " << c << " at " << m.x << ", " << m.y;
        }
    return parca;
}

// States on the remnant of artik_plaka, its stock added to is_ (the copies
// of part type `tur`, a box of 40 × 30): a hand line across the bay, the
// skeleton break's grid with its defaults, the straight remnant cut and a
// remnant line over the slot, and copies beside the slot and in the bay's
// corners, where a lead-in could reach over the hole.
inline std::vector<LazerDurumu> artik_lazer_durumlari(Is& is_, int tur) {
    // The other states stand on stock 0, a rectangle.
    if (is_.stoklar.empty()) is_.stoklar.push_back(Stok("Levha", 1000, 500));
    Stok s("Artık", 200, 100, 1, true);
    s.sekil = sekil_json(artik_plaka());
    is_.stoklar.push_back(s);
    const int stok = static_cast<int>(is_.stoklar.size()) - 1;
    const auto levha = [&](std::vector<Yerlesim> kopyalar) {
        Levha l(stok, 200, 100);
        l.parcalar = std::move(kopyalar);
        return l;
    };
    std::vector<LazerDurumu> r;
    Levha el = levha({{tur, 0, false, 10, 10}});
    el.iskelet = {{100, 0, 100, 100}, {60, 85, 140, 85}};
    r.push_back({"körfezi kesen elle çizgi", el, true});
    Levha izgara = levha({{tur, 0, false, 10, 10}, {tur, 0, false, 100, 10}, {tur, 0, false, 157, 62}});
    izgara.iskelet = Motor(is_).iskelet_kir(izgara);
    r.push_back({"iskeleti kır", izgara, true});
    Levha duz = levha({{tur, 0, false, 10, 10}});
    duz.artik_x = 153;
    r.push_back({"delikten geçen düz artık kesimi", duz, true});
    Levha artik = levha({{tur, 0, false, 10, 10}});
    artik.artik_cizgiler = {{60, 40, 190, 40}};
    r.push_back({"delikten geçen artık çizgisi", artik, true});
    r.push_back({"deliğin ve körfezin yanında", levha({{tur, 0, false, 156.5, 25}, {tur, 0, false, 80.5, 39.5},
                                                        {tur, 0, false, 121, 61}, {tur, 0, false, 40, 39.5}}),
                 true});
    return r;
}

// Both: the whole sheets' states, then the remnant's.
inline std::vector<LazerDurumu> tum_lazer_durumlari(Is& is_, int tur) {
    std::vector<LazerDurumu> r = lazer_durumlari(tur);
    for (LazerDurumu& d : artik_lazer_durumlari(is_, tur)) r.push_back(std::move(d));
    return r;
}

}  // namespace velmorak::test
