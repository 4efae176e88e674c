/*
 * Routes an event type to the matching virtual handler. A component answers nothing until it
 * overrides Handles.
 */
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

bool UIBehaviour::Handles(EventTriggerType) const { return false; }

// Handles is not asked here; the caller does that first. A new event type needs a case here, or it
// reaches no handler.
void UIBehaviour::Receive(EventTriggerType type, PointerEventData& data) {
    switch (type) {
        case EventTriggerType::PointerEnter: return OnPointerEnter(data);
        case EventTriggerType::PointerExit: return OnPointerExit(data);
        case EventTriggerType::PointerDown: return OnPointerDown(data);
        case EventTriggerType::PointerUp: return OnPointerUp(data);
        case EventTriggerType::PointerClick: return OnPointerClick(data);
        case EventTriggerType::Drag: return OnDrag(data);
        case EventTriggerType::UpdateSelected: return OnUpdateSelected(data);
        case EventTriggerType::Select: return OnSelect(data);
    }
}

}  // namespace engine::ui
