#pragma once
// The per-thread ambient hook through which asynchronous continuations are handed back to a
// chosen thread. The base class runs posted work on a new worker thread.
#include <functional>

namespace engine {

class SynchronizationContext {
public:
    using Callback = std::function<void(void*)>;
    virtual ~SynchronizationContext() = default;

    /// Queues `callback(state)` to run asynchronously.
    virtual void Post(Callback callback, void* state);

    /// The context installed on the calling thread, or null.
    static SynchronizationContext* Current();
    static void SetSynchronizationContext(SynchronizationContext* context);
};

}  // namespace engine
