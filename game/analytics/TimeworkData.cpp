/*
 * Measures one span of real time between Start and Send, with a negative start time marking the
 * stopped state.
 */
#include "game/analytics/TimeworkData.h"

#include "engine/core/Time.h"

TimeworkData::TimeworkData(std::string signKey, std::function<void(float)> dataAction)
    : signKey_(std::move(signKey)), dataAction_(std::move(dataAction)) {}

void TimeworkData::Start() { startTime_ = engine::Time::realtimeSinceStartup(); }

void TimeworkData::Send() {
    if (startTime_ < 0) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (now <= startTime_) return;
    // The timer is cleared after the callback, so a Start made inside it would be undone.
    if (dataAction_) dataAction_(now - startTime_);
    startTime_ = -1;
}
