#pragma once
// The game clocks of the current simulation step: scaled game time, unscaled time and real time
// since start-up. Values are constant within a step; Application advances them at the step's start
// and rendering reads those of the last step. Game time moves in fixed steps (a display frame may
// run several steps or none), so everything that counts or times frames counts steps.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds since start-up; stands still while timeScale is 0.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    /// The fixed step times timeScale.
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    /// The fixed step.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Real seconds since start-up, as read at the start of the display frame running this step. On
    /// the virtual clock of headless and deterministic runs it advances by the step with each step,
    /// so it reads the same at any simulated display rate.
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float timeScale() { return timeScale_; }
    /// Negative scales are treated as 0.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Simulation steps begun since start-up; the first is 1. Input scripts, the event log,
    /// next-frame waits and screenshots count by it, so they play the same at any display rate.
    static int64_t frameCount() { return frameCount_; }

private:
    friend class Application;
    static void Reset();
    /// Starts a new step that lasts `unscaledDelta` seconds of game time and reports `realDelta`
    /// seconds of real time.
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
