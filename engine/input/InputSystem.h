#pragma once
// Feeds Input: collects pointer events from SDL (the window loop), from an input script or from
// other code, and applies them in the input phase of the next simulation step, so that Input reads
// the same all through a step. What a display frame collected is seen by exactly one step, its
// first (or the next one, when the frame runs none). Made on first use in the running
// Application's context, and gone with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class InputSystem {
public:
    /// What Input reports for the current simulation step.
    struct FrameState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        /// Pixels, origin at the bottom-left corner.
        Vector2 position;
        std::optional<Touch> touch;
    };

    /// Called by the window loop for every SDL event. Left-button and motion events of the mouse,
    /// the events of the first finger down and window size changes are kept; the rest is ignored,
    /// as are the mouse events SDL makes up from touches (the first finger drives the primary
    /// button itself). SDL's top-left coordinates are turned into the bottom-left origin with the
    /// window height, so the window loop calls SetScreenSize once the window exists.
    /// Throws std::logic_error when no Application runs, like every function that feeds input.
    static void HandleSdlEvent(const SDL_Event& event);
    /// The window's size in the units of SDL's mouse events (its pixels); kept up to date from
    /// SDL's size-change events afterwards.
    static void SetScreenSize(int width, int height);
    /// Plays the script in `path` (see InputScript), replacing any script before. A rejected file
    /// changes nothing and returns false; the loader has logged why.
    static bool LoadScript(const std::string& path);
    /// Plays the events of `script`, replacing any script before. Events of steps that have already
    /// passed apply at the next input phase.
    static void UseScript(const InputScript& script);
    /// Queues an event for the next step's input phase (bots and tests feed the pointer this way).
    static void Queue(const PointerEvent& event);
    /// Hands every event applied from now on, whatever fed it, to `recorder`, which ends (writing
    /// its closing line) when this Application's input system goes or another recorder replaces it.
    static void Record(std::unique_ptr<InputRecorder> recorder);
    /// The recorder of this Application's input, or null.
    static InputRecorder* Recorder();

    /// The state of the current step, or null when no input was ever fed to this Application.
    static const FrameState* CurrentFrame();

private:
    friend class EngineContext;
    /// Takes the Input stage of the running Application.
    InputSystem();
    static InputSystem& Current();
    void BeginFrame();
    void Apply(const PointerEvent& event);
    void ApplyToButton(const PointerEvent& event);
    void ApplyToTouch(const PointerEvent& event);
    Vector2 FromWindow(float x, float y) const;

    FrameState frame_;
    /// The first finger lifted in the step it landed: it shows as began now and ended next step.
    bool touchEndsNextFrame_ = false;
    std::vector<PointerEvent> queued_;
    std::vector<InputScript::Step> script_;
    size_t nextStep_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::optional<int64_t> followedFinger_;
    std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace engine
