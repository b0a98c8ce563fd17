/*
 * Drives started routines: Start takes over the frame and runs it to its first wait, then the
 * frame and end-of-frame passes resume those whose wait is met. A running routine records its wait
 * through SetWait, and Resume reads that record afterwards to tell waiting from ended. Ended
 * entries are only marked dead while a pass runs; Compact removes them when passDepth_ is back to
 * 0, so the loop's indexes hold. Frames, records and states are kept for later routines.
 */
#include "engine/routine/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> condition) {
    RoutineRecord* record = h.promise().record;
    if (!record) return;
    record->current = h;
    Engine::Current().routines().SetWait(*record, kind, seconds, std::move(condition));
}
} // namespace detail

void* Routine::promise_type::operator new(std::size_t size) {
    if (Engine::HasCurrent()) return Engine::Current().routines().TakeFrame(size);
    return ::operator new(size);
}

// Both paths of operator new get memory from ::operator new, so a frame made without a current
// engine may be kept by a scheduler, and the reverse.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (Engine::HasCurrent()) Engine::Current().routines().GiveFrame(frame, size);
    else ::operator delete(frame);
}

// Sizes must match exactly; a larger kept frame is not used for a smaller request.
void* RoutineScheduler::TakeFrame(std::size_t size) {
    for (Frames& kept : frames_)
        if (kept.size == size && !kept.free.empty()) {
            void* frame = kept.free.back();
            kept.free.pop_back();
            return frame;
        }
    return ::operator new(size);
}

void RoutineScheduler::GiveFrame(void* frame, std::size_t size) {
    if (!frame) return;
    for (Frames& kept : frames_)
        if (kept.size == size) {
            kept.free.push_back(frame);
            return;
        }
    frames_.push_back({size, {frame}});
}

// Clear comes first because destroying a routine can add its frame to frames_.
RoutineScheduler::~RoutineScheduler() {
    Clear();
    for (Frames& kept : frames_)
        for (void* frame : kept.free) ::operator delete(frame);
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    std::unique_ptr<RoutineRecord> record;
    if (spareRecords_.empty()) {
        record = std::make_unique<RoutineRecord>();
    } else {
        record = std::move(spareRecords_.back());
        spareRecords_.pop_back();
    }
    record->root = record->current = handle;
    record->owner = owner;
    record->ownerLife = owner ? owner->liveness() : nullptr;
    // A state no old handle reads any more serves again.
    if (!record->state || record->state.use_count() > 1) record->state = SpareState();
    *record->state = RoutineState{};
    record->state->record = record.get();
    // Needed before the first step: SetWait and the awaiters find the scheduler entry through the
    // promise.
    handle.promise().record = record.get();
    // Stays valid if the routine starts others and records_ grows, since the vector moves pointers
    // and not the records.
    RoutineRecord& ref = *record;
    records_.push_back(std::move(record));
    // Copied before Compact, which strips the state from the record if the first step already
    // ended the routine.
    Coroutine result(ref.state);
    Resume(ref);  // the first step runs at once
    if (passDepth_ == 0) Compact();
    return result;
}

void RoutineScheduler::SetWait(RoutineRecord& record, WaitKind kind, float seconds,
                               std::function<bool()> condition) {
    record.wait = kind;
    record.condition = std::move(condition);
    record.awaited.reset();
    record.waitFrame = time_.frameCount;
    // Lets RunPass tell waits set before it began from those set during it.
    record.waitTick = ++tick_;
    // At time 2.0, a wait of 0.5 sets until to 2.5 and ends in the first frame step at or past
    // that.
    if (kind == WaitKind::ScaledSeconds) record.until = time_.time + seconds;
    if (kind == WaitKind::RealSeconds) record.until = time_.realtimeSinceStartup + seconds;
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    if (record.dead) return;
    record.running = true;
    // Cleared first, so a routine that suspends without calling SetWait still shows None below and
    // is killed.
    record.wait = WaitKind::None;
    record.current.resume();
    record.running = false;
    if (record.root.done()) {
        Finish(record);
    } else if (record.stopRequested || record.wait == WaitKind::None) {
        // Stopped from inside, or suspended on something that is not a wait we know.
        Kill(record);
    }
}

void RoutineScheduler::Finish(RoutineRecord& record) {
    if (record.dead) return;
    // Set before destroy, so a Kill reached from a destructor in the frame returns early.
    record.dead = true;
    // Destroying the root also destroys the nested routines its frame owns, so current needs no
    // destroy of its own.
    record.root.destroy();
    record.root = record.current = {};
    record.state->finished = true;
    record.state->record = nullptr;
    record.condition = nullptr;
    record.awaited.reset();
}

void RoutineScheduler::Kill(RoutineRecord& record) {
    if (record.dead) return;
    if (record.running) {
        record.stopRequested = true;  // destroyed once it reaches its next wait
        return;
    }
    Finish(record);
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    if (!routine.state() || !routine.state()->record) return;
    Kill(*routine.state()->record);
    if (passDepth_ == 0) Compact();
}

// Matches owners by address. A routine that calls this for its own owner is only flagged, and runs
// on to its next suspension.
void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& record : records_)
        if (record->owner == owner) Kill(*record);
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Clear() {
    for (auto& record : records_) {
        record->running = false;
        Finish(*record);
    }
    records_.clear();
}

bool RoutineScheduler::Ready(const RoutineRecord& record, bool endOfFrame) const {
    if (record.dead || record.running) return false;
    // Skips the waitFrame test, so a wait set earlier in this frame can end in it.
    if (endOfFrame) return record.wait == WaitKind::EndOfFrame;
    // A wait set in frame 7 is first considered in frame 8.
    if (record.waitFrame >= time_.frameCount) return false;
    switch (record.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return time_.time >= record.until;
    case WaitKind::RealSeconds: return time_.realtimeSinceStartup >= record.until;
    // An empty condition never ends Until, but ends While on its first test.
    case WaitKind::Until: return record.condition && record.condition();
    case WaitKind::While: return !record.condition || !record.condition();
    case WaitKind::Routine: return !record.awaited || record.awaited->finished;
    default: return false;
    }
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    ++passDepth_;
    // If tick_ is 10 here, a wait set during the pass gets 11 or more and is skipped below.
    // Routines started meanwhile are appended and reached by this same loop, so they need that
    // test.
    const std::uint64_t passTick = tick_;
    // Routines started or re-suspended during this pass wait for the next one.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& record = *records_[i];
        if (record.waitTick > passTick) continue;
        // Tested before Ready, so the condition of a routine whose owner is gone is not called.
        // Routines without an owner have no ownerLife and skip this.
        if (record.ownerLife && !record.ownerLife->alive) {
            Kill(record);
            continue;
        }
        if (Ready(record, endOfFrame)) Resume(record);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::RunFrameStep() { RunPass(false); }
void RoutineScheduler::RunEndOfFrame() { RunPass(true); }

std::shared_ptr<RoutineState> RoutineScheduler::SpareState() {
    // States of ended routines serve again once no handle reads them.
    for (std::size_t i = 0; i < retiredStates_.size(); ++i)
        if (retiredStates_[i].use_count() == 1) {
            std::shared_ptr<RoutineState> state = std::move(retiredStates_[i]);
            retiredStates_[i] = std::move(retiredStates_.back());
            retiredStates_.pop_back();
            return state;
        }
    return std::make_shared<RoutineState>();
}

void RoutineScheduler::Compact() {
    // Ended records are kept, emptied, for the routines started next.
    std::size_t out = 0;
    // Live records slide down in order: with A live, B dead and C live, C moves to slot 1 and the
    // resize to 2 drops the emptied tail.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i]->dead) {
            if (out != i) records_[out] = std::move(records_[i]);
            ++out;
            continue;
        }
        std::unique_ptr<RoutineRecord> ended = std::move(records_[i]);
        std::shared_ptr<RoutineState> state = std::move(ended->state);
        *ended = RoutineRecord{};
        // An unshared state stays with its record for Start to reuse; one still held by a handle
        // must keep reading as finished, so it waits in retiredStates_.
        if (state.use_count() == 1) ended->state = std::move(state);
        else if (state) retiredStates_.push_back(std::move(state));
        spareRecords_.push_back(std::move(ended));
    }
    records_.resize(out);
}

// Dead records remain in the list until Compact, so the size alone would count too many.
std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [](const auto& r) { return !r->dead; }));
}

} // namespace engine
