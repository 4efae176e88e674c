#pragma once
// Relays the raw pointer and selection events of its object to listeners registered per event:
// pointer enter, exit, down, up and click, select and update-selected. Subclasses may override the
// handlers instead. It does not take drags, so a slider or other drag target above it still gets
// them.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class EventTrigger : public UIBehaviour {
public:
    /// The listeners of one kind of event.
    struct Entry {
        EventTriggerType eventID;
        engine::Event<void(PointerEventData&)> callback;
    };
    /// Every entry whose eventID matches an event is called for it, in list order.
    std::vector<Entry> triggers;

    EventTrigger() = default;

    bool Handles(EventTriggerType type) const override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(PointerEventData& data) override;
    void OnUpdateSelected(PointerEventData& data) override;

private:
    void Notify(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine::ui
