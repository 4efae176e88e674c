#pragma once
// Relays the raw pointer and selection events of one object to one callback per event, each
// called with the object. It takes over the event-trigger component's handling of those seven
// events; drags keep the trigger's behaviour (they pass to what lies below).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace rkFW {

class EventTriggerListener : public engine::ui::EventTrigger {
public:
    using Callback = std::function<void(engine::GameObject&)>;

    Callback onClick;
    Callback onDown;
    Callback onEnter;
    Callback onExit;
    Callback onUp;
    Callback onSelect;
    Callback onUpdateSelect;

    /// The relay on `go`, attached first when it has none.
    static EventTriggerListener& Get(engine::GameObject& go);

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnSelect(engine::ui::PointerEventData& data) override;
    void OnUpdateSelected(engine::ui::PointerEventData& data) override;

private:
    void Relay(Callback callback);
};

}  // namespace rkFW
