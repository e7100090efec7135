#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Zorva {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Until, Child, Other };
    Kind Type = Kind::None;
    double Value = 0;                // Seconds: duration, turned into a due time by the scheduler
    std::function<bool()> Predicate; // Until
    std::coroutine_handle<> ChildHandle;
    std::shared_ptr<struct RoutineState> OtherState;
};

// Shared between a running routine and the handles to it.
struct RoutineState {
    bool Done = false;
    bool Stopped = false;
};

// A resumable routine: a C++20 coroutine stepped once per frame by the runtime.
//   co_await NextFrame();  co_await WaitSeconds(1.0f);  co_await WaitUntil([&]{ return ready; });
//   co_await OtherRoutine();  (runs it to completion, starting at once)
//   co_await handle;          (waits for a routine started elsewhere)
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        std::exception_ptr Error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return bool(_handle); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child: the parent resumes when it has finished.
    struct ChildAwaiter {
        Handle Child;
        bool await_ready() const noexcept { return !Child; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) noexcept {
            parent.promise().Wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, Child, {}};
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Refers to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const { return _state && !_state->Done; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

    struct Awaiter {
        std::shared_ptr<RoutineState> State;
        bool await_ready() const noexcept { return !State || State->Done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            h.promise().Wait = RoutineWait{RoutineWait::Kind::Other, 0, {}, {}, State};
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<RoutineState> _state;
};

struct SimpleWaitAwaiter {
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().Wait = std::move(Wait);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline SimpleWaitAwaiter NextFrame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}, {}, {}}};
}
// Resumes in the first frame at least this many seconds of frame time later.
inline SimpleWaitAwaiter WaitSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, {}, {}, {}}};
}
// Resumes in the first frame (from the next one on) in which the predicate holds.
inline SimpleWaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(predicate), {}, {}}};
}
inline SimpleWaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

} // namespace Zorva
