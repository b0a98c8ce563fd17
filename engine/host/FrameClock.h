#pragma once
// How long each frame lasts, for a host to hand to Engine::Step. A fixed clock
// gives every frame the same step (headless runs, tests); a real-time clock
// measures the time between frames and counts a longer frame (a stall, a
// dragged window, a stalled tab) as maxDelta, so the game never leaps.
#include <limits>
#include <optional>

namespace engine {

class FrameClock {
public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;
    static constexpr float kDefaultMaxDelta = 0.1f;

    // Every frame lasts `step` seconds; 0 (or less) follows NominalStep().
    static FrameClock Fixed(float step = 0);
    // Frames last as long as the time between them, at most maxDelta.
    static FrameClock RealTime(float maxDelta = kDefaultMaxDelta);

    // One frame at the game's rate: 1 / Application::targetFrameRate() when
    // that is set, else kDefaultStep.
    static float NominalStep();

    bool fixed() const { return fixed_; }
    // The fixed step (NominalStep() when none was set); a real-time clock's first frame.
    float step() const;
    void SetStep(float seconds) { step_ = seconds > 0 ? seconds : 0; }
    float maxDelta() const { return maxDelta_; }

    // The length of the frame that starts at `now` (seconds on any clock that
    // runs forward). Fixed: step(), whatever `now` is. Real time: the seconds
    // since the previous frame's `now`, or step() for the first frame (and the
    // first after Reset); a clock that went back counts as 0. Either way never
    // more than maxDelta (a fixed clock has none).
    float Next(double now = 0);
    // Forgets the previous frame, so time spent away (minimised, hidden)
    // counts as no time at all.
    void Reset() { last_.reset(); }
    // When the previous measured frame started, if there was one since Reset.
    std::optional<double> lastFrameTime() const { return last_; }

private:
    FrameClock(bool fixed, float step, float maxDelta) : fixed_(fixed), step_(step), maxDelta_(maxDelta) {}

    bool fixed_;
    float step_;
    float maxDelta_;
    std::optional<double> last_;
};

} // namespace engine
