#pragma once
// The persistent host on which static services run their timed routines, and
// the real-time wait they use so that pausing the game does not hold them up.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Tavrin {

class CoroutineHelper : public engine::Component {
public:
    // The host, made on first use (and again after it was destroyed) on an
    // object named "CoroutineHelper" that is kept across scene loads.
    static CoroutineHelper& Instance();

    // Waits frame by frame until real time has advanced by `time` seconds from
    // the moment the routine first runs, whatever the time scale.
    static engine::Routine WaitForRealSeconds(float time);
};

} // namespace Tavrin
