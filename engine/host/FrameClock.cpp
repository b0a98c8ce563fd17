/*
 * Turns either a fixed step or the gap between successive `now` values into one frame's length,
 * clearing negative and NaN gaps before the cap is applied.
 */
#include "engine/host/FrameClock.h"

#include "engine/core/Application.h"

#include <algorithm>

namespace engine {

FrameClock FrameClock::Fixed(float step) {
    // Infinity as the cap lets Next's std::min pass a fixed step through unchanged.
    return FrameClock(true, step > 0 ? step : 0, std::numeric_limits<float>::infinity());
}

FrameClock FrameClock::RealTime(float maxDelta) { return FrameClock(false, 0, maxDelta); }

float FrameClock::NominalStep() {
    const int fps = Application::targetFrameRate();
    return fps > 0 ? 1.0f / static_cast<float>(fps) : kDefaultStep;
}

float FrameClock::step() const { return step_ > 0 ? step_ : NominalStep(); }

float FrameClock::Next(double now) {
    float dt = step();
    if (!fixed_) {
        if (last_) dt = static_cast<float>(now - *last_);
        last_ = now;
    }
    if (!(dt >= 0)) dt = 0;  // a clock that went back, or not a number
    return std::min(dt, maxDelta_);
}

} // namespace engine
