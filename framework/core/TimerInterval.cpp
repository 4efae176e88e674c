/*
 * Measures two spans on each frame, one from the start of the current interval and one from the
 * start of the timer. The first triggers the repeating callback, the second the end callback and
 * the stop. On a frame where both are due, the interval callback runs first.
 */
#include "framework/core/TimerInterval.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace rkFW {

std::shared_ptr<TimerInterval> TimerInterval::Create(float interval, float duration, TimerCallBack intervalCallback,
                                                     TimerCallBack endCallBack) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(interval > 0)) {
        engine::Log::Error("TimerInterval interval must be greater than 0; it will call back every frame: " +
                           std::to_string(interval));
    }
    std::shared_ptr<TimerInterval> timer(
        new TimerInterval(interval, duration, std::move(intervalCallback), std::move(endCallBack)));
    Hold(timer);
    return timer;
}

TimerInterval::TimerInterval(float interval, float duration, TimerCallBack intervalCallback, TimerCallBack endCallBack)
    : interval(interval),
      duration(duration),
      intervalCallback(std::move(intervalCallback)),
      endCallBack(std::move(endCallBack)) {}

std::shared_ptr<TimerBase> TimerInterval::StartRun() {
    std::shared_ptr<TimerBase> self = TimerBase::StartRun();
    // The base call has just set StartTime; a restart must also move the interval grid there, or
    // the first interval would be measured from the earlier run.
    intelvalStartTime = StartTime;
    return self;
}

void TimerInterval::Run(float time) {
    intelvalOffset = time - intelvalStartTime;
    durationOffset = time - StartTime;
    // A remainder by a zero interval is NaN, which would silence the timer for good.
    const bool everyFrame = !(interval > 0);
    if (everyFrame || intelvalOffset >= interval) {
        if (intervalCallback) intervalCallback(durationOffset);
        // Subtracting the remainder puts the start back on the grid. With interval 1 and start 10,
        // a frame at 12.3 has offset 2.3 and remainder 0.3, so the next interval counts from 12.0.
        intelvalStartTime = everyFrame ? time : time - std::fmod(intelvalOffset, interval);
    }
    if (durationOffset >= duration) {
        if (endCallBack) endCallBack(time);
        Stop();
    }
}

}  // namespace rkFW
