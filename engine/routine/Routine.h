#pragma once
// Cooperative routines: C++20 coroutines returning Routine, run by the engine's
// scheduler on the main thread. Inside a routine, co_await one of the waits of
// Waits.h, another Routine (runs inline, the caller resumes when it ends) or a
// Coroutine handle (waits until that routine has finished or was stopped).
#include "engine/routine/Coro.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;          // the scheduler entry this frame runs under
        coro::coroutine_handle<> continuation;    // the routine awaiting this one inline

        // Frames come from the running engine's scheduler, which keeps those of
        // ended routines for the next ones (no heap use once a game has warmed up).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // co_await a Routine: runs it inline under the caller's scheduler entry.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Shared state behind a Coroutine handle.
struct RoutineState {
    bool finished = false;   // ran to its end or was stopped
    RoutineRecord* record = nullptr;
};

// Handle of a started routine: stop it, or co_await it to wait for its end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool valid() const { return state_ != nullptr; }
    bool finished() const { return !state_ || state_->finished; }
    explicit operator bool() const { return state_ && !state_->finished; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> state;
        bool await_ready() const noexcept { return !state || state->finished; }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

} // namespace engine
