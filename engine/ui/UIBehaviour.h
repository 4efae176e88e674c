#pragma once
// Base of the UI components: the event handlers the event system calls. A component says which
// events it answers; the event system sends an event to the nearest object (the one under the
// pointer or an ancestor) with an enabled component answering it, and there to every such
// component in component order.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventTriggerType.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class UIBehaviour : public Behaviour {
public:
    /// Whether this component answers `type`; the event system only calls handlers it answers.
    virtual bool Handles(EventTriggerType type) const;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnSelect(PointerEventData&) {}
    virtual void OnUpdateSelected(PointerEventData&) {}

    /// Calls the handler of `type` (the event system's single entry point into a component).
    void Receive(EventTriggerType type, PointerEventData& data);

protected:
    UIBehaviour() = default;
};

}  // namespace engine::ui
