#pragma once
// The main-thread dispatcher: work posted from any thread runs on the main thread, at once when
// it is posted there, otherwise at the next per-frame drain. Posting never blocks a worker.
#include <thread>

#include "engine/core/SynchronizationContext.h"
#include "framework/core/CallbackQueue.h"

namespace rkFW {

class OneThreadSynchronizationContext : public engine::SynchronizationContext {
public:
    /// The one dispatcher. It is built during static initialisation, on the thread that runs
    /// main(), so that thread is its main thread even when a worker is the first to post.
    static OneThreadSynchronizationContext& Instance();

    OneThreadSynchronizationContext(const OneThreadSynchronizationContext&) = delete;
    OneThreadSynchronizationContext& operator=(const OneThreadSynchronizationContext&) = delete;

    /// The thread that built the dispatcher: the main thread.
    const std::thread::id mainThreadId = std::this_thread::get_id();

    /// On the main thread calls `callback(state)` before returning; from any other thread queues
    /// it for the next drain and returns at once. An empty callback is ignored.
    void Post(Callback callback, void* state) override;

    /// Runs every queued callback in queue order, including those posted while it runs. A callback
    /// that throws is logged and ends this drain; the ones still queued run at the next drain.
    /// Called once per frame on the main thread by rkFWBase.
    void Update();

private:
    OneThreadSynchronizationContext() = default;

    CallbackQueue queue;
};

}  // namespace rkFW
