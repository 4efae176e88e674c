#include "framework/core/TimerManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/core/TimerBase.h"

namespace rkFW {

void TimerManager::Add(std::shared_ptr<TimerBase> tb) { holdList.push_back(std::move(tb)); }

void TimerManager::StartRun(std::shared_ptr<TimerBase> tb) {
    auto held = std::find(holdList.begin(), holdList.end(), tb);
    if (held != holdList.end()) holdList.erase(held);
    runList.push_back(std::move(tb));
}

void TimerManager::Stop(const TimerBase& tb) {
    auto running = std::find_if(runList.begin(), runList.end(), [&tb](const auto& timer) { return timer.get() == &tb; });
    if (running != runList.end()) runList.erase(running);
}

void TimerManager::Update() {
    if (runList.empty()) return;
    // The copy keeps every timer of this pass alive and in place while callbacks stop or start timers.
    const std::vector<std::shared_ptr<TimerBase>> pass = runList;
    const float now = engine::Time::time();
    for (const auto& timer : pass) timer->Run(now);
}

}  // namespace rkFW
