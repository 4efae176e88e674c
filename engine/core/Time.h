#pragma once
// The game clocks of the current frame: scaled game time, unscaled time and real time since
// start-up. Values are constant within a frame; Application advances them at the frame's start.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds since start-up; stands still while timeScale is 0.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Real seconds since start-up (a virtual clock in headless runs).
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float timeScale() { return timeScale_; }
    /// Negative scales are treated as 0.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Frames begun since start-up; the first frame is 1.
    static int64_t frameCount() { return frameCount_; }

private:
    friend class Application;
    static void Reset();
    /// Starts a new frame that lasted `unscaledDelta` seconds of game time and
    /// `realDelta` seconds of real time.
    static void Advance(double unscaledDelta, double realDelta);

    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
};

}  // namespace engine
