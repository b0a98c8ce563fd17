#pragma once
// What a routine can wait for. A wait set during a frame is never satisfied
// before the next frame's routine step, except WaitForEndOfFrame, which
// resumes late in the same frame. Conditions are first tested in the next frame.
#include "engine/routine/Routine.h"

#include <functional>

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, While, Routine };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> condition);
} // namespace detail

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resume in the next frame (after Update).
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
};

struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
};

// Game time: stands still while the time scale is 0.
struct WaitForSeconds : WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::ScaledSeconds, seconds, {}); }
};

// Real time: unaffected by the time scale.
struct WaitForSecondsRealtime : WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds, {}); }
};

struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, std::move(condition)); }
};

struct WaitWhile : WaitBase {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::While, 0, std::move(condition)); }
};

} // namespace engine
