#pragma once
// The pointer and selection events the event system sends to UI components.

namespace engine::ui {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    /// The pointer moved while pressed, after moving past the drag threshold.
    Drag = 5,
    /// Every frame, to the selected object.
    UpdateSelected = 8,
    /// The object became the selected one.
    Select = 9,
};

}  // namespace engine::ui
