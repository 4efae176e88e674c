#pragma once
// A control that calls its listeners when clicked (pressed and released over it) while
// interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    engine::Event<void()> onClick;

    Button() = default;
    static void Fields(FieldVisitor& visitor, Button& button);

    bool Handles(EventTriggerType type) const override;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
