#pragma once
// Times the waits of the ad simulator's worker threads. The installed clock belongs to the
// running application's context; without one, waits take real time. Tests install a clock they
// advance themselves, so the simulator's timing is exact and nothing waits on a wall clock.
#include <chrono>
#include <memory>
#include <stop_token>

namespace rkFW::SDK {

class AdDelayClock {
public:
    virtual ~AdDelayClock() = default;

    /// On the main thread, before a worker task is started.
    virtual void TaskStarted() {}
    /// On the worker: waits `delay`; false when `stop` was requested first (the task then ends).
    virtual bool Wait(std::chrono::milliseconds delay, std::stop_token stop);
    /// On the worker, as its task ends (also after a stopped wait).
    virtual void TaskEnded() {}

    /// The clock of the current context: the installed one, else one that waits in real time.
    static std::shared_ptr<AdDelayClock> Current();
    /// Installs `clock` in the current context (null restores real time). Tasks already running
    /// keep the clock they started with.
    static void Install(std::shared_ptr<AdDelayClock> clock);
};

}  // namespace rkFW::SDK
