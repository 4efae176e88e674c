/*
 * Flips a stored flag on a click and shows or hides the graphic by fading its alpha to 1 or 0.
 * Changes through SetIsOn reach the listeners after the graphic has been updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::Fields(FieldVisitor& visitor, Toggle& toggle) {
    SelectableFields(visitor, toggle);
    visitor.Field("isOn", toggle.isOn_);
    visitor.Field("graphic", toggle.graphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

// Fields writes isOn_ directly, so the graphic is matched to it here.
void Toggle::OnEnable() { ShowGraphic(); }

bool Toggle::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerClick || Selectable::Handles(type);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine::ui
