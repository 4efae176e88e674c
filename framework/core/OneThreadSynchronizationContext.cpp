/*
 * Runs callbacks on the thread that built the dispatcher: Post calls them directly there and
 * queues them from elsewhere, and Update empties the queue.
 */
#include "framework/core/OneThreadSynchronizationContext.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace rkFW {
namespace {

// Call only inside a catch block: the bare rethrow terminates the program when no exception is
// being handled.
std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

OneThreadSynchronizationContext& OneThreadSynchronizationContext::Instance() {
    static OneThreadSynchronizationContext dispatcher;
    return dispatcher;
}

namespace {
// Forces construction during static initialisation, which runs on the main thread.
[[maybe_unused]] const OneThreadSynchronizationContext& builtAtStartUp = OneThreadSynchronizationContext::Instance();
}  // namespace

void OneThreadSynchronizationContext::Post(Callback callback, void* state) {
    if (!callback) return;
    if (std::this_thread::get_id() == mainThreadId) {
        // An exception thrown here reaches the poster, unlike one thrown in Update.
        callback(state);
        return;
    }
    // Only the pointer is captured, so what `state` points to must stay valid until Update has run
    // the callback.
    queue.Push([callback = std::move(callback), state] { callback(state); });
}

void OneThreadSynchronizationContext::Update() {
    while (std::optional<CallbackQueue::Callback> a = queue.Pop()) {
        try {
            (*a)();
        } catch (...) {
            engine::Log::Error("OneThreadSynchronizationContext: a posted callback failed: " +
                               DescribeCurrentException());
            // The failed callback has already been popped, so the next drain does not repeat it.
            return;
        }
    }
}

}  // namespace rkFW
