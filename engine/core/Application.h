#pragma once
// The frame loop. One Application exists at a time; it owns the clocks and the order of a frame.
// The simulation advances in fixed steps, whatever the display does, so that the outcome of a shot
// never depends on the frame rate: a display frame runs as many steps as its time holds (none on a
// fast display, several on a slow one) and then renders once. A step is time, physics, input,
// Start/Update, routines, tweens, LateUpdate, end-of-frame routines, deferred destroys and then a
// pending scene activation; rendering is the Render hooks and OnGUI. Headless runs and frames
// given their length use a virtual real-time clock, so a run is deterministic for a given seed and
// input.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The stages subsystems attach to: Physics, Input and Tweens run in every simulation step, Render
/// once per display frame after its steps.
enum class FramePhase { Physics, Input, Tweens, Render };

struct ApplicationSettings {
    bool headless = true;
    /// Seconds of one simulation step.
    float fixedDeltaTime = 1.0f / 60.0f;
    /// Most steps one display frame runs. A longer frame (a breakpoint, a dragged window) drops the
    /// time it could not simulate instead of catching up, which would stall the next frames too.
    int maxStepsPerFrame = 8;
    uint32_t seed = 0;
    /// In headless runs, render hooks and OnGUI still run (screenshots need them).
    bool renderHeadless = false;
};

class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    /// Destroys every object of every scene (running their OnDisable/OnDestroy), then runs the
    /// shutdown hooks of the subsystems and resets the clocks.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application, or null.
    static Application* Current();

    /// Runs one display frame: the simulation steps due, then rendering. `delta` is the length of
    /// the frame in seconds on the virtual real-time clock (tests and deterministic runs simulate a
    /// display rate with it); without it a headless frame lasts one step and a windowed frame the
    /// real time since the last one. A frame of exactly one step (as float or double) runs exactly
    /// one step.
    void Frame(std::optional<double> delta = std::nullopt);
    /// Runs `count` frames without a given length: in headless runs, `count` simulation steps.
    void RunFrames(int count);
    /// Runs one simulation step of `seconds` (unscaled, on the virtual real-time clock too) instead
    /// of the fixed step, then renders. For unit tests of code that reads the clocks at chosen times
    /// (timers, tweens, measured durations); the game's own frames always take fixed steps.
    void StepBy(double seconds);

    /// True while the destructor tears the world down. Objects then end because the program does,
    /// not because the game ended them, so what would carry a game flow on from an end step (a
    /// panel's return callback) must not run: that flow, and what it refers to, is over.
    bool isShuttingDown() const { return shuttingDown_; }

    bool isHeadless() const { return settings_.headless; }
    bool rendersFrames() const { return !settings_.headless || settings_.renderHeadless; }
    const ApplicationSettings& settings() const { return settings_; }

    /// Replaces the real clock (seconds, monotonic) used outside headless runs.
    void SetRealClock(std::function<double()> clock);

    using HookId = uint64_t;
    /// Runs `hook` in that frame phase, hooks of one phase in the order added.
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);
    /// Runs once when the application shuts down, after every object is gone, newest first.
    void AddShutdownHook(std::function<void()> hook);

    /// Asks the program's main loop to stop after the current frame.
    static void Quit();
    bool quitRequested() const { return quitRequested_; }

    /// Frames per second the windowed loop aims for; -1 runs as fast as possible.
    static inline int targetFrameRate = -1;
    /// -1: the display never sleeps while the game runs.
    static inline int sleepTimeout = -2;
    static constexpr int NeverSleep = -1;

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> run;
    };
    void RunHooks(FramePhase phase);
    /// Adds a display frame of `seconds` to the time not yet simulated and takes the steps it
    /// holds out of it.
    int StepsDue(double seconds);
    /// One simulation step of `seconds`; `realDelta` is the real time it reports.
    void Simulate(double seconds, double realDelta);
    void Render();

    ApplicationSettings settings_;
    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> shutdownHooks_;
    HookId nextHookId_ = 1;
    std::function<double()> realClock_;
    std::optional<double> lastReal_;
    /// Display time not yet simulated, less than one step between frames.
    double unsimulated_ = 0;
    /// Real time of the windowed clock not yet reported to a step (frames that ran no step).
    double unreportedReal_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    static inline Application* current_ = nullptr;
};

}  // namespace engine
