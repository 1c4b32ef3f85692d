/*
 * Builds an engine for one search and moves its sheets and unplaced copies out.
 */
#include "yol_yerlestir.h"

#include "engine/nest_motor.h"

namespace velmorak {

YolYerlesimi yol_yerlestir(const Is& is_, double sure_sn) {
    Motor motor(is_);
    DizSonucu s = motor.diz(is_.kalanlar(), {}, sure_sn);
    return {std::move(s.levhalar), std::move(s.yerlesmeyen)};
}

}  // namespace velmorak
