// The nesting step of the end-to-end test, kept in a file of its own so that
// the callers need only the job model, not the engine's headers.
#pragma once

#include <vector>

#include "model/nest_model.h"

namespace velmorak::test {

// The job's remaining copies nested onto its stock by the engine: the
// nested sheets and the part type of every copy left over.
std::pair<std::vector<Levha>, std::vector<int>> yerlestir(const Is& is_, double sure_sn);

}  // namespace velmorak::test
