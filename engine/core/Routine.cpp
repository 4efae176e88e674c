/*
 * Runs coroutines across frames and decides when each may go on. A co_await leaves a RoutineWait
 * in the routine's promise; Due() checks the innermost frame's wait, and Resume() then runs the
 * stack until a frame suspends or none is left. A Routine owns its coroutine frame until
 * release(), and a nested one then belongs to the stack.
 */
#include "engine/core/Routine.h"

#include <atomic>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
    // Just notes the child here; Resume() sees Kind::Nested and pushes it onto the stack.
    parent.promise().wait = RoutineWait{.kind = RoutineWait::Kind::Nested, .until = 0, .predicate = {}, .operation = {}};
    parent.promise().child = child;
}

RoutineState::~RoutineState() {
    // Innermost first, because a nested frame may refer to objects in the frame that awaits it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

uint64_t RoutineState::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

bool RoutineState::Due(RoutinePhase phase) const {
    if (stack.empty()) return false;
    const RoutineWait& wait = stack.back().promise().wait;
    // Tested before the frame check, so a wait begun in frame 10's update can end in that same
    // frame; the other kinds wait for frame 11 at least.
    if (wait.kind == RoutineWait::Kind::EndOfFrame) return phase == RoutinePhase::EndOfFrame;
    if (phase != RoutinePhase::AfterUpdate || Time::frameCount() <= suspendedFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::Seconds: return Time::timeAsDouble() >= wait.until;
        case RoutineWait::Kind::SecondsRealtime: return Time::realtimeSinceStartupAsDouble() >= wait.until;
        case RoutineWait::Kind::Until: return wait.predicate && wait.predicate();
        case RoutineWait::Kind::Async: return !wait.operation || wait.operation->isDone();
        case RoutineWait::Kind::Nested:
        case RoutineWait::Kind::EndOfFrame: break;
    }
    return false;
}

bool RoutineState::Resume() {
    while (!stack.empty()) {
        Routine::Handle top = stack.back();
        top.resume();
        if (top.promise().error) {
            // Copied first, as the promise dies with its frame. An error in a nested routine ends
            // the whole stack, so the awaiting routines cannot catch it. Clearing the stack keeps
            // the destructor from destroying the frames twice.
            std::exception_ptr error = top.promise().error;
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
            stack.clear();
            std::rethrow_exception(error);
        }
        if (!top.done()) {
            if (top.promise().wait.kind == RoutineWait::Kind::Nested) {
                // Run the nested routine at once up to its own first suspension.
                stack.push_back(std::exchange(top.promise().child, {}));
                continue;
            }
            suspendedFrame = Time::frameCount();
            return true;
        }
        // final_suspend() keeps a finished frame alive so that done() and error can be read, which
        // is why it is destroyed by hand.
        top.destroy();
        stack.pop_back();
        // The parent continues in the same frame, right after its nested routine ended.
    }
    return false;
}

namespace {
detail::WaitAwaiter Make(RoutineWait wait) { return detail::WaitAwaiter{std::move(wait)}; }
}  // namespace

detail::WaitAwaiter WaitForSeconds(float seconds) {
    // The deadline is fixed at this call, not at the co_await: 1.5 seconds asked for at time 12
    // end at 13.5.
    return Make({.kind = RoutineWait::Kind::Seconds, .until = Time::timeAsDouble() + seconds, .predicate = {}, .operation = {}});
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return Make({.kind = RoutineWait::Kind::SecondsRealtime,
                 .until = Time::realtimeSinceStartupAsDouble() + seconds,
                 .predicate = {},
                 .operation = {}});
}
detail::WaitAwaiter NextFrame() { return Make({.kind = RoutineWait::Kind::NextFrame, .until = 0, .predicate = {}, .operation = {}}); }
detail::WaitAwaiter EndOfFrame() { return Make({.kind = RoutineWait::Kind::EndOfFrame, .until = 0, .predicate = {}, .operation = {}}); }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return Make({.kind = RoutineWait::Kind::Until, .until = 0, .predicate = std::move(predicate), .operation = {}});
}
detail::WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return Make({.kind = RoutineWait::Kind::Async, .until = 0, .predicate = {}, .operation = std::move(operation)});
}

}  // namespace engine
