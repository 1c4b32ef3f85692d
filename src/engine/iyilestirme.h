// The engine's default pattern and improvement hooks: the pattern run, gap
// filling, ruin-and-recreate compaction, the flat floor, the
// overlap-tolerant compaction and emptying the last sheet. Inside a run
// every pass also ends at the run's deadline, so the run keeps its time.
#pragma once

#include "engine/nest_motor.h"

namespace velmorak {

// Fills the pattern and improvement hooks of k.
void iyilestirme_kancalari(MotorKancalari& k);

}  // namespace velmorak
