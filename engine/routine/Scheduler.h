#pragma once
// Runs the routines started on components. Owned by the Engine; game code
// uses Component::StartCoroutine and the waits of Waits.h.
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct RoutineRecord {
    Routine::Handle root;
    Routine::Handle current;  // innermost routine of the inline chain
    Component* owner = nullptr;
    std::shared_ptr<detail::Liveness> ownerLife;
    std::shared_ptr<RoutineState> state;

    WaitKind wait = WaitKind::None;
    double until = 0;                      // for timed waits, in the matching clock
    std::function<bool()> condition;       // Until / While
    std::shared_ptr<RoutineState> awaited;  // Routine (a started Coroutine)
    int waitFrame = 0;
    std::uint64_t waitTick = 0;

    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

class RoutineScheduler {
public:
    // Waits are timed on `time`, the owning engine's clock, which outlives the scheduler.
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Component* owner, Routine routine);
    void Stop(const Coroutine& routine);
    void StopAll(const Component* owner);
    void Clear();

    // Frame step: next-frame, timed, conditional and routine waits.
    void RunFrameStep();
    // End of frame: WaitForEndOfFrame.
    void RunEndOfFrame();

    std::size_t ActiveCount() const;

    // Routine frames of that size: a kept one, or a new one.
    void* TakeFrame(std::size_t size);
    void GiveFrame(void* frame, std::size_t size);
    void SetWait(RoutineRecord& record, WaitKind kind, float seconds, std::function<bool()> condition);

private:
    void Resume(RoutineRecord& record);
    void Kill(RoutineRecord& record);
    void Finish(RoutineRecord& record);
    bool Ready(const RoutineRecord& record, bool endOfFrame) const;
    void RunPass(bool endOfFrame);
    void Compact();

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::vector<std::unique_ptr<RoutineRecord>> spareRecords_;  // of ended routines, for the next ones
    struct Frames {
        std::size_t size;
        std::vector<void*> free;
    };
    std::vector<Frames> frames_;
    std::vector<std::shared_ptr<RoutineState>> retiredStates_;  // ended, still read by a handle
    std::shared_ptr<RoutineState> SpareState();
    std::uint64_t tick_ = 0;
    int passDepth_ = 0;
};

} // namespace engine
