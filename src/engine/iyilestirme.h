// The engine's default pattern and improvement hooks: the pattern run, gap
// filling, ruin-and-recreate compaction, the flat floor, the
// overlap-tolerant compaction and emptying the last sheet. Inside a run
// every pass also ends at the run's deadline, so the run keeps its time.
#pragma once

#include <functional>

#include "engine/nest_motor.h"

namespace velmorak {

// Fills the pattern and improvement hooks of k.
void iyilestirme_kancalari(MotorKancalari& k);

// Within its scope the engine's long placement steps end with Kesinti once
// `son` (steady-clock seconds) or the run's deadline has passed or the stop
// flag is up, so that one step of a pass cannot run far past its time; the
// previous test is put back at the end of the scope.
class SureKapsami {
public:
    SureKapsami(Motor& m, double son);
    ~SureKapsami();
    SureKapsami(const SureKapsami&) = delete;
    SureKapsami& operator=(const SureKapsami&) = delete;

private:
    NfpOnbellek& o_;
    std::function<bool()> eski_;
};

// Steady-clock seconds: the clock the improvement passes spend their time
// by. pas_saati_kur puts another in its place (nothing: the steady clock
// again), so that a test can give a pass a budget of steps instead of
// seconds, the same on any machine. Not to be changed while a pass runs.
double pas_saati();
void pas_saati_kur(std::function<double()> saat);

}  // namespace velmorak
