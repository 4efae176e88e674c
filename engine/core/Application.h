#pragma once
// The frame loop. One Application exists at a time; it owns the clocks and runs the stages of a
// frame in the order FrameStage declares. The simulation advances in fixed steps, whatever the
// display does, so that the outcome of a shot never depends on the frame rate: a display frame
// runs as many steps as its time holds (none on a fast display, several on a slow one), each step
// running every stage from Time to SceneActivation, and then renders once (Render3D,
// RenderCanvases, OnGUI). A subsystem registers its work into the stage it owns; the world's own
// work (Starts and Updates, routines, LateUpdate, deferred destroys, scene activation, OnGUI) and
// the clocks are stages of the same list, registered by the application itself. Headless runs and
// frames given their length use a virtual real-time clock, so a run is deterministic for a given
// seed and input.
//
// The application owns the engine context (EngineContext): the state of the world, of every
// subsystem and of the singletons lives there and nowhere else, so that when it is gone nothing of
// the run is left, and another application can run after it in the same process.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/core/FrameStage.h"

namespace engine {

class SynchronizationContext;

struct ApplicationSettings {
    bool headless = true;
    /// Seconds of one simulation step.
    float fixedDeltaTime = 1.0f / 60.0f;
    /// Most steps one display frame runs. A longer frame (a breakpoint, a dragged window) drops the
    /// time it could not simulate instead of catching up, which would stall the next frames too.
    int maxStepsPerFrame = 8;
    uint32_t seed = 0;
    /// In headless runs, the rendering stages still run (screenshots need them).
    bool renderHeadless = false;
};

class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    /// Ends the run, in this order:
    /// 1. every object of every scene is destroyed, with its OnDisable and OnDestroy (components
    ///    still reach every subsystem and singleton; the component singletons' slots empty);
    /// 2. the stages lose their work, so nothing left refers to what goes next;
    /// 3. the context is cleared: the scenes, subsystems and singletons are destroyed newest
    ///    first, so one made on behalf of another (the canvas drawing after the renderer it draws
    ///    through) goes before it;
    /// 4. the thread gets back the synchronization context it had when the application started
    ///    (the one installed during the run went with the context);
    /// 5. the clocks are reset and the application stops being the current one.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application, or null.
    static Application* Current();

    /// The state of this run (see EngineContext).
    EngineContext& context() { return context_; }

    /// Runs one display frame: the simulation steps due, then rendering. `delta` is the length of
    /// the frame in seconds on the virtual real-time clock (tests and deterministic runs simulate a
    /// display rate with it); without it a headless frame lasts one step and a windowed frame the
    /// real time since the last one. A frame of exactly one step (as float or double) runs exactly
    /// one step.
    void Frame(std::optional<double> delta = std::nullopt);
    /// Runs one display frame of exactly one simulation step, however long the frame lasted; the
    /// real-time clock still reports the time that passed. For frames whose length means nothing to
    /// the player (the game still loading): a slow one does not make the next frame catch up with
    /// several steps, and a fast one does not wait for the clock to hold a step.
    void FrameOfOneStep();
    /// FrameOfOneStep without rendering: a loading frame nobody is shown, its picture never drawn.
    /// The windowed loop steps the loading frames after the first one so.
    void FrameOfOneStepUnrendered();
    /// Runs the rendering stages alone, on what the last step left: draws, after all, a frame that
    /// was stepped unrendered (the loading frame at which the game has started).
    void Render();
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

    /// Gives `stage` its work in this application's frames. The subsystem that owns the stage calls
    /// it once, when it starts for this application; Time, StartAndUpdate, Routines, LateUpdate,
    /// EndOfStepRoutines, Destroys, SceneActivation and OnGUI are the application's own. A stage
    /// has one owner, so registering work for a stage that has some is a bug (std::logic_error).
    void RegisterStage(FrameStage stage, std::function<void()> work);
    /// Leaves `stage` without work from its next run on; its owner calls it when it is done.
    void UnregisterStage(FrameStage stage);

    /// Asks the program's main loop to stop after the current frame.
    static void Quit();
    bool quitRequested() const { return quitRequested_; }

    /// Frames per second the windowed loop aims for; -1 runs as fast as possible.
    int targetFrameRate = -1;
    /// -1: the display never sleeps while the game runs.
    int sleepTimeout = -2;
    static constexpr int NeverSleep = -1;

private:
    /// Runs the stages at positions [first, end) of the list, in order.
    void RunStages(size_t first, size_t end);
    /// Seconds on the real clock since the last windowed frame read it (one step at the first).
    double RealTimeSinceLastFrame();
    /// Adds a display frame of `seconds` to the time not yet simulated and takes the steps it
    /// holds out of it.
    int StepsDue(double seconds);
    /// One simulation step of `seconds`; `realDelta` is the real time it reports.
    void Simulate(double seconds, double realDelta);

    ApplicationSettings settings_;
    EngineContext context_;
    std::array<std::function<void()>, frameStageCount> stages_;
    /// What the thread had installed when the application started.
    SynchronizationContext* outerSynchronizationContext_;
    /// The length and the reported real time of the step being simulated, for the Time stage.
    double stepSeconds_ = 0;
    double stepRealDelta_ = 0;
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
