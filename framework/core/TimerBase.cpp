/*
 * Records the start time and forwards starting, stopping and holding to the one TimerManager,
 * whose lists decide which timers run.
 */
#include "framework/core/TimerBase.h"

#include "engine/core/Time.h"
#include "framework/core/TimerManager.h"

namespace rkFW {

std::shared_ptr<TimerBase> TimerBase::StartRun() {
    StartTime = engine::Time::time();
    // Needs a shared_ptr owner already; without one, as in a constructor, shared_from_this()
    // throws std::bad_weak_ptr.
    std::shared_ptr<TimerBase> self = shared_from_this();
    TimerManager::Instance().StartRun(self);
    return self;
}

void TimerBase::Stop() { TimerManager::Instance().Stop(*this); }

void TimerBase::Hold(const std::shared_ptr<TimerBase>& timer) { TimerManager::Instance().Add(timer); }

}  // namespace rkFW
