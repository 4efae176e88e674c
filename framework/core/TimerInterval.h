#pragma once
// A timer that calls back every `interval` seconds of game time with the seconds since its
// start, and once more when `duration` is over with the game-clock time. The interval callback
// fires at most once per frame; intervals that elapse together count once and the phase of the
// interval grid is kept. An interval that is not greater than 0 calls back every frame.
#include <memory>

#include "framework/core/TimerBase.h"
#include "framework/core/TimerCallBack.h"

namespace rkFW {

class TimerInterval : public TimerBase {
public:
    /// A new timer, held by the scheduler until StartRun(). Times are in seconds.
    static std::shared_ptr<TimerInterval> Create(float interval, float duration, TimerCallBack intervalCallback,
                                                 TimerCallBack endCallBack);

    std::shared_ptr<TimerBase> StartRun() override;
    void Run(float time) override;

private:
    TimerInterval(float interval, float duration, TimerCallBack intervalCallback, TimerCallBack endCallBack);

    float interval;
    float duration;
    TimerCallBack intervalCallback;
    TimerCallBack endCallBack;
    float intelvalOffset = 0;     // seconds since the current interval began, as of the last Run
    float durationOffset = 0;     // seconds since start, as of the last Run
    float intelvalStartTime = 0;  // game-clock time at which the current interval began
};

}  // namespace rkFW
