// The copies of a sheet nested again that stand nearer a neighbour than
// the part gap where the user did not leave them, for the tests of the
// re-nest that judge it against the engine's own placing.
#pragma once

#include <cstddef>
#include <set>
#include <tuple>
#include <vector>

#include "engine/nest_motor.h"
#include "engine/nest_motor_temel.h"
#include "engine/yerlestirme.h"

namespace velmorak::test {

// Copies of yeni the copy test without its tolerance names both on the true
// outlines (Motor::kesin_cakisanlar) and on the placement shapes shrunk by
// 0.02 mm alone (as the engine places them, touching), each but those
// standing exactly where elle held a copy the tolerant test does not name.
inline std::vector<int> aralik_altinda_tasinanlar(Motor& m, const Levha& elle, const Levha& yeni) {
    const std::set<int> adli = m.cakisanlar(elle);
    std::set<std::tuple<int, double, double, double, bool>> birakilan;
    for (std::size_t i = 0; i < elle.parcalar.size(); ++i)
        if (!adli.count(static_cast<int>(i))) {
            const Yerlesim& y = elle.parcalar[i];
            birakilan.emplace(y.tur, y.x, y.y, y.aci, y.ayna);
        }
    const auto bolge = [&](const Yerlesim& y) { return _kucult(m._dolu_bolge(y).yollar, 0.02); };
    std::vector<int> sonuc;
    for (const int i : m.kesin_cakisanlar(yeni)) {
        const Yerlesim& y = yeni.parcalar[static_cast<std::size_t>(i)];
        if (birakilan.count({y.tur, y.x, y.y, y.aci, y.ayna})) continue;
        const TamYollar a = bolge(y);
        for (std::size_t j = 0; j < yeni.parcalar.size(); ++j)
            if (static_cast<int>(j) != i && _kesisim_alani(a, bolge(yeni.parcalar[j])) > 0) {
                sonuc.push_back(i);
                break;
            }
    }
    return sonuc;
}

}  // namespace velmorak::test
