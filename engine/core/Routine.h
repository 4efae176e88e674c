#pragma once
// Routines: C++20 coroutines that run over several frames, owned by the Behaviour that started
// them. `co_await` one of the waits below (or an AsyncOperation, or another Routine) to suspend.
// Parameters are taken by value: references dangle after the first suspension.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperation;

enum class RoutinePhase { AfterUpdate, EndOfFrame };

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Async, Nested };
    Kind kind = Kind::NextFrame;
    double until = 0;  // clock value for the two second waits
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::coroutine_handle<promise_type> child;  // a nested routine this one waits on

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    /// Awaiting a routine runs it as a nested step; the caller resumes once it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

private:
    Handle handle_;
};

/// Handle returned by StartCoroutine; stopping through a stale handle does nothing.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Coroutine&) const = default;

private:
    uint64_t id_ = 0;
};

/// A running routine: the stack of coroutine frames (outermost first) and its bookkeeping.
struct RoutineState {
    uint64_t id = 0;
    std::string name;
    std::vector<Routine::Handle> stack;
    int64_t suspendedFrame = 0;
    bool stopped = false;
    bool running = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    /// True when the innermost frame's wait is over in this phase of the current frame.
    bool Due(RoutinePhase phase) const;
    /// Resumes frames until one suspends or the whole routine is finished. Returns false when
    /// the routine is finished; an escaping error is rethrown after the routine was cleaned up.
    bool Resume();
    static uint64_t NextId();
};

namespace detail {
/// The wait slot of the routine executing right now (set by the runner around each resume).
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes after `seconds` of scaled game time (at the earliest next frame).
detail::WaitAwaiter WaitForSeconds(float seconds);
/// Resumes after `seconds` of real time (at the earliest next frame).
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
/// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
/// Resumes at the end of the current simulation step, after LateUpdate and before deferred destroys.
detail::WaitAwaiter EndOfFrame();
/// Resumes in the first later frame in which `predicate` returns true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
/// Resumes in the first later frame in which the operation is done.
detail::WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
