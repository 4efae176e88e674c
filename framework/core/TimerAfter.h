#pragma once
// A timer that calls back once, `duration` seconds of game time after it was started, with the
// game-clock time of that frame, and then stops itself.
#include <memory>

#include "framework/core/TimerBase.h"
#include "framework/core/TimerCallBack.h"

namespace rkFW {

class TimerAfter : public TimerBase {
public:
    /// A new timer, held by the scheduler until StartRun(). `duration` is in seconds.
    static std::shared_ptr<TimerAfter> Create(float duration, TimerCallBack callback);

    void Run(float time) override;

private:
    TimerAfter(float duration, TimerCallBack callback);

    float duration;
    float durationOffset = 0;  // seconds since start, as of the last Run
    TimerCallBack callback;
};

}  // namespace rkFW
