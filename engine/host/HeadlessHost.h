#pragma once
// Runs an engine without a window or sound: a fixed frame step, simulated real
// time, input from a script of injections. Keeps no global state of its own, so
// tests and tools may run one after another in a process.
// Lacks: drawing (a screenshot draws off-screen through the render module),
// sound output (the null audio back end records what played), real time.
#include "engine/host/FrameClock.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Engine;
class InputSystem;

class HeadlessHost {
public:
    static constexpr float kDefaultStep = FrameClock::kDefaultStep;

    explicit HeadlessHost(Engine& engine) : engine_(engine) {}

    // Seconds per frame. Without one (or with 0), each frame takes
    // 1 / Application::targetFrameRate() when that is set, else kDefaultStep.
    void SetStep(float seconds) { clock_.SetStep(seconds); }
    float step() const { return clock_.step(); }

    // Runs `inject` just before frame `frame` (as Time::frameCount counts it during
    // that frame), so what it injects is that frame's input. Entries for the same
    // frame run in the order they were added; entries whose frame has passed run
    // before the next frame.
    void At(int frame, std::function<void(InputSystem&)> inject);
    // Asked before every frame, after that frame's At entries, with the frame's
    // number (as At counts it): a long script hands over its input as the frames
    // come instead of all up front. Sources are asked in the order they were added.
    using Source = std::function<void(int frame, InputSystem&)>;
    void AddSource(Source source);

    // After every frame; tools watch the run here.
    std::function<void()> afterFrame;
    // After OnApplicationQuit has gone out at shutdown (saves are flushed here).
    std::function<void()> onShutdown;

    // Up to `frames` frames, fewer when the game asks to quit (checked before
    // each frame). Returns the number of frames run.
    int RunFrames(int frames);
    // RunFrames, then Shutdown.
    int Run(int frames);
    // OnApplicationQuit to every component, then onShutdown; once only.
    void Shutdown();

    bool shutDown() const { return shutDown_; }

private:
    void ApplyScript(int frame);

    Engine& engine_;
    FrameClock clock_ = FrameClock::Fixed();
    std::multimap<int, std::function<void(InputSystem&)>> script_;
    std::vector<Source> sources_;
    bool shutDown_ = false;
};

} // namespace engine
