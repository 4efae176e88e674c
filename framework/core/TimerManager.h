#pragma once
// The scheduler of TimerAfter and TimerInterval: keeps the timers created but not started and
// the running ones, and runs the running ones once per frame with the game-clock time.
#include <memory>
#include <vector>

#include "framework/core/MonoSingleton.h"

namespace rkFW {

class TimerBase;

class TimerManager : public MonoSingleton<TimerManager> {
public:
    /// Holds a newly created timer until it is started. Called by the timer factories.
    void Add(std::shared_ptr<TimerBase> tb);
    /// Moves the timer from the held ones (if it is there) to the end of the running ones.
    /// Called by TimerBase::StartRun().
    void StartRun(std::shared_ptr<TimerBase> tb);
    /// Removes the first running occurrence of the timer. Called by TimerBase::Stop().
    void Stop(const TimerBase& tb);

    /// Runs every running timer in start order. Timers stopped during the pass still run in it if
    /// they come later; timers started during the pass run from the next frame on.
    void Update() override;

private:
    std::vector<std::shared_ptr<TimerBase>> holdList;
    std::vector<std::shared_ptr<TimerBase>> runList;
};

}  // namespace rkFW
