/*
 * Reads and sets the clock of the current engine, looked up on each call; the double totals are
 * narrowed to float except in the AsDouble calls.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current().time(); }
}

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
// For long runs: past 262144 seconds a float moves in steps of 1/32 s, longer than a frame at 60
// Hz.
double Time::timeAsDouble() { return T().time; }
double Time::realtimeAsDouble() { return T().realtimeSinceStartup; }
int Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { T().fixedDeltaTime = step; }

} // namespace engine
