/*
 * Claims pointer clicks on top of what Selectable answers, and checks interactability only when
 * the click arrives.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Fields(FieldVisitor& visitor, Button& button) { SelectableFields(visitor, button); }

bool Button::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerClick || Selectable::Handles(type);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
