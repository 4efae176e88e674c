/*
 * Implements the real-time wait and keeps one shared clock per engine context, created on first
 * use. Current and Install lock the same mutex, so they may run on different threads.
 */
#include "framework/sdk/AdDelayClock.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/core/EngineContext.h"

namespace rkFW::SDK {
namespace {

struct InstalledClock {
    std::mutex lock;
    std::shared_ptr<AdDelayClock> clock;
};

}  // namespace

bool AdDelayClock::Wait(std::chrono::milliseconds delay, std::stop_token stop) {
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock held(lock);
    // Nothing notifies but a stop request, so the wait ends at the deadline or at the stop.
    woken.wait_for(held, stop, delay, [] { return false; });
    // A stop requested by the time the deadline passes also gives false.
    return !stop.stop_requested();
}

std::shared_ptr<AdDelayClock> AdDelayClock::Current() {
    InstalledClock& installed = engine::EngineContext::Current().Get<InstalledClock>();
    std::lock_guard held(installed.lock);
    // The default is stored, so later calls share it until Install replaces it.
    if (!installed.clock) installed.clock = std::make_shared<AdDelayClock>();
    return installed.clock;
}

void AdDelayClock::Install(std::shared_ptr<AdDelayClock> clock) {
    InstalledClock& installed = engine::EngineContext::Current().Get<InstalledClock>();
    std::lock_guard held(installed.lock);
    installed.clock = std::move(clock);
}

}  // namespace rkFW::SDK
