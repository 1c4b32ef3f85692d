/*
 * Builds an engine for each call and moves the two result lists out instead of copying them.
 */
#include "cam/yol_yerlestir.h"

#include "engine/nest_motor.h"

namespace velmorak::test {

std::pair<std::vector<Levha>, std::vector<int>> yerlestir(const Is& is_, double sure_sn) {
    Motor motor(is_);
    DizSonucu s = motor.diz(is_.kalanlar(), {}, sure_sn);
    return {std::move(s.levhalar), std::move(s.yerlesmeyen)};
}

}  // namespace velmorak::test
