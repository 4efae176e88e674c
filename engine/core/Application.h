#pragma once
// The frame loop. One Application exists at a time; it owns the clocks and the order of a frame:
// time, physics, input, Start/Update, routines, tweens, LateUpdate, render, end-of-frame routines,
// deferred destroys and then a pending scene activation. Headless runs use a fixed step and a
// virtual real-time clock, so a run is deterministic for a given seed and input.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The frame steps subsystems (physics, input, tweens, rendering) attach to.
enum class FramePhase { Physics, Input, Tweens, Render };

struct ApplicationSettings {
    bool headless = true;
    /// Seconds per frame in headless runs.
    float fixedDeltaTime = 1.0f / 60.0f;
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

    /// Runs one frame. In headless runs it lasts the fixed step unless `delta` is given.
    void Frame(std::optional<double> delta = std::nullopt);
    void RunFrames(int count);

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

    ApplicationSettings settings_;
    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> shutdownHooks_;
    HookId nextHookId_ = 1;
    std::function<double()> realClock_;
    std::optional<double> lastReal_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    static inline Application* current_ = nullptr;
};

}  // namespace engine
