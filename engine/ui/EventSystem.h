#pragma once
// Routes the pointer to the UI once per frame: pointer enter and exit, down, up, click and drag go
// to the topmost raycast target under the pointer (canvases in drawing order, later children on
// top) or the nearest ancestor that answers the event; the selected object hears update-selected
// every frame. A mouse hovers wherever it goes; a finger enters when it lands and exits when it
// lifts. It also answers whether the pointer is over the UI.
//
// Events are routed in the UIEvents stage, after LateUpdate, so handlers see what the whole step
// has set up.
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

class EventSystem {
public:
    /// Pixels the pointer must travel while pressed before a drag starts.
    static constexpr float pixelDragThreshold = 10;

    /// Whether the pointer is over a raycast target of any canvas now (false before any pointer
    /// input). Answers for the current pointer position, so Update code may ask it.
    static bool IsPointerOverGameObject();
    /// The topmost raycast target at a screen position (pixels, origin bottom-left), or null.
    static Graphic* Raycast(Vector2 screen);

    /// The selected object (the control pressed last), or null.
    static GameObject* currentSelectedGameObject();
    /// Selects `selected` (null: nothing); a newly selected object's handlers hear Select.
    static void SetSelectedGameObject(GameObject* selected);

    /// Starts routing for the running Application; canvases call it when they are enabled.
    static void Attach();
};

}  // namespace engine::ui
