#pragma once
// The stages of a frame: the one list of what a frame does, in the order Application runs it.
// Each stage is one slot that belongs to one subsystem (or to the application itself), so a
// frame's order is this list and never the order in which subsystems happened to start.
//
// Why this order:
// - Time first: everything a step does reads the step's clocks.
// - Input next, so every later stage of the step sees the same pointer.
// - Completions of web requests, resource loads and outside services, before any behaviour runs:
//   a callback, Update or routine waiting on one sees it in the step it completes.
// - The step's code, then its tweens: Starts and Updates, routines, then tweens, so that a tween
//   the code kills this step does not move again and one it starts begins from what it left.
// - Physics after all motion: it steps the moved bodies and delivers the triggers their new
//   positions make in that same step, so LateUpdate, the UI and the rendered picture never show a
//   mower a step ahead of what it has cut or hit.
// - LateUpdate sees the step's final positions and contacts.
// - UI events then, so handlers see the settled state and hit-test the layout this step draws,
//   and what a click does lands before the end of the step.
// - End-of-step routines, then the deferred destroys (nothing later in the step can still reach a
//   destroyed object), then a pending scene activation, so a new scene starts on the next step.
// - Rendering, once per rendered frame after its steps: the 3D scene, the canvases over it, OnGUI
//   on top.
#include <cstddef>
#include <string_view>

namespace engine {

enum class FrameStage {
    // Every simulation step.
    Time,
    Input,
    WebRequests,
    ResourceLoads,
    ServiceCallbacks,
    StartAndUpdate,
    Routines,
    Tweens,
    Physics,
    LateUpdate,
    UIEvents,
    EndOfStepRoutines,
    Destroys,
    SceneActivation,
    // Every rendered frame, after its steps.
    Render3D,
    RenderCanvases,
    OnGUI,
};

/// OnGUI must stay the last stage: the count goes by it.
inline constexpr size_t frameStageCount = static_cast<size_t>(FrameStage::OnGUI) + 1;
/// The first stage of rendering; every stage before it belongs to a simulation step.
inline constexpr FrameStage firstRenderStage = FrameStage::Render3D;

/// The stage's name as declared, for log lines.
std::string_view FrameStageName(FrameStage stage);

}  // namespace engine
