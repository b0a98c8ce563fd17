/*
 * Steps the engine for a given number of frames, handing it scripted and then sourced input ahead
 * of each Step, and ends with a shutdown that takes effect once.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

void HeadlessHost::At(int frame, std::function<void(InputSystem&)> inject) {
    if (inject) script_.emplace(frame, std::move(inject));
}

void HeadlessHost::AddSource(Source source) {
    if (source) sources_.push_back(std::move(source));
}

void HeadlessHost::ApplyScript(int frame) {
    // One at a time: an injection may add entries of its own.
    while (!script_.empty() && script_.begin()->first <= frame) {
        // Taken out and erased before the call: an injection may add an earlier entry, and begin()
        // would then be that one.
        auto inject = std::move(script_.begin()->second);
        script_.erase(script_.begin());
        inject(engine_.input());
    }
    for (Source& source : sources_) source(frame, engine_.input());
}

int HeadlessHost::RunFrames(int frames) {
    int run = 0;
    while (run < frames && !Application::quitRequested()) {
        // frameCount still names the frame before, so after frame 9 this applies entries for 10.
        ApplyScript(engine_.time().frameCount + 1);
        engine_.Step(clock_.Next());
        ++run;
        if (afterFrame) afterFrame();
    }
    return run;
}

int HeadlessHost::Run(int frames) {
    const int run = RunFrames(frames);
    Shutdown();
    return run;
}

void HeadlessHost::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine_.SendApplicationQuit();
    if (onShutdown) onShutdown();
}

} // namespace engine
