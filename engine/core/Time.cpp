/*
 * Clears the game clocks and moves them forward by one step.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time_ = unscaledTime_ = realtime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

void Time::Advance(double unscaledDelta, double realDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    // With timeScale_ 0.5, a step of 0.02 gives 0.01 here.
    deltaTime_ = static_cast<float>(unscaledDelta * timeScale_);
    unscaledTime_ += unscaledDelta;
    time_ += unscaledDelta * timeScale_;
    realtime_ += realDelta;
}

}  // namespace engine
