/*
 * Fires a callback on the first frame whose time is at least `duration` past the start, then
 * leaves the running list.
 */
#include "framework/core/TimerAfter.h"

namespace rkFW {

std::shared_ptr<TimerAfter> TimerAfter::Create(float duration, TimerCallBack callback) {
    std::shared_ptr<TimerAfter> timer(new TimerAfter(duration, std::move(callback)));
    Hold(timer);
    return timer;
}

TimerAfter::TimerAfter(float duration, TimerCallBack callback) : duration(duration), callback(std::move(callback)) {}

void TimerAfter::Run(float time) {
    durationOffset = time - StartTime;
    if (durationOffset < duration) return;
    if (callback) callback(time);
    // A callback may restart this timer: StartRun() appends a second occurrence, and this call
    // removes the first, leaving one running.
    Stop();
}

}  // namespace rkFW
