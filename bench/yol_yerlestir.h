// The nesting stage of the road tool, compiled apart: the engine's headers
// and the cutting plan's cannot be included in one translation unit, since
// both name a type Konum.
#pragma once

#include <vector>

#include "model/nest_model.h"

namespace velmorak {

struct YolYerlesimi {
    std::vector<Levha> levhalar;
    std::vector<int> yerlesmeyen;  // part type of each copy that found no place
};

// Nests the job's remaining copies onto its stock with the engine, for
// sure_sn seconds of search; the job itself is not changed.
YolYerlesimi yol_yerlestir(const Is& is_, double sure_sn);

}  // namespace velmorak
