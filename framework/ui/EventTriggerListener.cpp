/*
 * Finds or attaches the relay on an object and passes seven engine events through one helper,
 * which hands the matching callback that object and drops the event data.
 */
#include "framework/ui/EventTriggerListener.h"

namespace rkFW {

// Repeated calls share one component, so assigning a callback replaces the one set by an earlier
// caller.
EventTriggerListener& EventTriggerListener::Get(engine::GameObject& go) {
    if (auto* existing = go.GetComponent<EventTriggerListener>()) return *existing;
    return *go.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Relay(Callback callback) {
    // A copy: the callback may replace itself (AddClickListener) while it runs.
    if (callback) callback(gameObject());
}

// An event whose callback is empty does nothing here.
void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData&) { Relay(onClick); }
void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData&) { Relay(onDown); }
void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData&) { Relay(onEnter); }
void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData&) { Relay(onExit); }
void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData&) { Relay(onUp); }
void EventTriggerListener::OnSelect(engine::ui::PointerEventData&) { Relay(onSelect); }
void EventTriggerListener::OnUpdateSelected(engine::ui::PointerEventData&) { Relay(onUpdateSelect); }

}  // namespace rkFW
