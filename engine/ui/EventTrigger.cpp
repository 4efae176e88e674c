/*
 * Passes the event handlers on to one shared search through the registered entries, which invokes
 * those whose event matches.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

// The answer does not depend on the entries, so a click stops at this object even when nothing
// listens for it, and handlers on its ancestors are not reached.
bool EventTrigger::Handles(EventTriggerType type) const { return type != EventTriggerType::Drag; }

void EventTrigger::Notify(EventTriggerType type, PointerEventData& data) {
    // A listener may add entries; the walk goes by index over the entries there were.
    const size_t count = triggers.size();
    // Reading the size again ends the walk early when a listener has removed entries.
    for (size_t i = 0; i < count && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

void EventTrigger::OnPointerEnter(PointerEventData& data) { Notify(EventTriggerType::PointerEnter, data); }
void EventTrigger::OnPointerExit(PointerEventData& data) { Notify(EventTriggerType::PointerExit, data); }
void EventTrigger::OnPointerDown(PointerEventData& data) { Notify(EventTriggerType::PointerDown, data); }
void EventTrigger::OnPointerUp(PointerEventData& data) { Notify(EventTriggerType::PointerUp, data); }
void EventTrigger::OnPointerClick(PointerEventData& data) { Notify(EventTriggerType::PointerClick, data); }
void EventTrigger::OnSelect(PointerEventData& data) { Notify(EventTriggerType::Select, data); }
void EventTrigger::OnUpdateSelected(PointerEventData& data) { Notify(EventTriggerType::UpdateSelected, data); }

}  // namespace engine::ui
