// The nesting stage of the road tool, kept in a file of its own so that
// the callers need only the job model, not the engine's headers.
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
