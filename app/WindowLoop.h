#pragma once
// The frame loop of a run in a window: SDL events, one frame, the picture shown, until the window
// is closed or Escape is pressed, the game quits, the frames run out or the screenshot is taken.
// F9 saves the replay of the current level so far.
#include <functional>
#include <optional>

namespace engine {
class Application;
class Window;
}  // namespace engine

struct WindowLoopSettings {
    /// Stop after this many frames; none: until the player or the game ends the run.
    std::optional<int> frames;
    /// Step the application's fixed time step on a virtual real-time clock instead of the wall
    /// clock, so that every frame comes out the same in each run with the same seed and input.
    bool fixedStep = false;
    /// End once the screenshot asked of the renderer has been taken (written or failed).
    bool endAfterScreenshot = false;
    /// A replay plays its recorded pointer only: the mouse and fingers on the window are ignored.
    bool ignoresPointer = false;
    /// Called when the player presses F9 (saves the replay of the current level so far).
    std::function<void()> saveReplay = {};
    /// Until this first holds after a frame, the game is still starting: a loading frame's length
    /// means nothing to the player, so each takes one simulation step however long it lasted and
    /// the next follows at once, without pacing; of them, only the first is drawn (so the window
    /// shows something at once) and the one after which this holds. None: every frame goes by the
    /// clock and the pace, and each is drawn.
    /// A fixed-step run ignores it (its frames are one step each already, and always paced). A
    /// start that never holds (a boot that failed) stops counting after `maxStartingFrames`, so the
    /// game does not run unpaced and faster than real time for good.
    std::function<bool()> hasStarted = {};
    int maxStartingFrames = 120;
    /// End after the first shown frame at which this holds; none: never.
    std::function<bool()> endWhen = {};
};

class WindowLoop {
public:
    /// Runs frames of `app`, whose renderer draws into `window`, until one of the ends above.
    static void Run(engine::Application& app, engine::Window& window, const WindowLoopSettings& settings);
};
