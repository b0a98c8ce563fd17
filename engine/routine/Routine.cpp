/*
 * Control passes here between nested routine frames and the scheduler. Awaiting a child jumps into
 * it under its parent's record; its end jumps back to the parent, or to the caller of resume when
 * it has none. record->current follows each jump, so the scheduler resumes the innermost frame.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"

#include <string>

namespace engine {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation) {
        if (promise.record) promise.record->current = Handle::from_address(promise.continuation.address());
        return promise.continuation;
    }
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
    try {
        // A child's exception stops here too, so its parent resumes normally.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
#endif
    // Like an engine script error: the routine ends, the game goes on.
    Log::Error("Routine stopped by an exception: " + what);
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) {
    child.promise().record = parent.promise().record;
    child.promise().continuation = parent;
    if (parent.promise().record) parent.promise().record->current = child;
    return child;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineRecord* record = h.promise().record;
    if (!record) return;
    detail::SetWait(h, WaitKind::Routine, 0, {});
    // Must follow SetWait, which clears awaited.
    record->awaited = state;
}

} // namespace engine
