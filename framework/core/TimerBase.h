#pragma once
// A timer driven once per frame by TimerManager on the game clock. Ownership: timers are made by
// the factories of the derived classes and shared: the scheduler holds every created timer while
// it is held or running, and creators keep the returned pointer only if they want to stop or
// restart it. A stopped timer lives as long as someone else still holds it.
#include <memory>

namespace rkFW {

class TimerBase : public std::enable_shared_from_this<TimerBase> {
public:
    virtual ~TimerBase() = default;
    TimerBase(const TimerBase&) = delete;
    TimerBase& operator=(const TimerBase&) = delete;

    /// Starts, or restarts, the timer from the current game-clock time and returns it, so that
    /// creation and start chain. Starting a running timer again makes it run twice per frame.
    virtual std::shared_ptr<TimerBase> StartRun();
    /// Takes one occurrence of the timer out of the running timers; no effect when it is not
    /// running. A stopped timer can be started again.
    virtual void Stop();
    /// The scheduler's per-frame call with the game-clock time, in seconds.
    virtual void Run(float time) = 0;

protected:
    TimerBase() = default;
    /// Hands a newly built timer to the scheduler, which holds it until it is started.
    static void Hold(const std::shared_ptr<TimerBase>& timer);

    /// Game-clock time of the last StartRun(), in seconds.
    float StartTime = 0;
};

}  // namespace rkFW
