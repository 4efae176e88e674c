#pragma once
// What a UI component is told about the pointer with each event. The objects it names are valid
// for the duration of the call only.
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    /// Pixels, origin bottom-left.
    Vector2 position;
    /// Movement since the previous frame, pixels.
    Vector2 delta;
    /// Where the current press began.
    Vector2 pressPosition;
    /// The topmost raycast target under the pointer, or null.
    GameObject* pointerCurrentRaycast = nullptr;
    /// The object that received the current press, or null.
    GameObject* pointerPress = nullptr;
    /// The pointer has moved past the drag threshold during the current press.
    bool dragging = false;
};

}  // namespace engine::ui
