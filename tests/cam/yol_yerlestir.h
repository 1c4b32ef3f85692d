// The nesting step of the end-to-end test, compiled apart: the engine's
// headers and the cutting plan's cannot be included in one translation
// unit, since both name a type Konum.
#pragma once

#include <vector>

#include "model/nest_model.h"

namespace velmorak::test {

// The job's remaining copies nested onto its stock by the engine: the
// nested sheets and the part type of every copy left over.
std::pair<std::vector<Levha>, std::vector<int>> yerlestir(const Is& is_, double sure_sn);

}  // namespace velmorak::test
