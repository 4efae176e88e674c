/*
 * Records pointer events as two flags and turns them, with the control's interactable state and
 * the event system's current selection, into one tint for the target graphic. The handlers change
 * no colour themselves; ApplyTransition works the tint out afresh from the current state each time
 * it is called. Derived controls reuse SelectableFields for the shared fields and call the base
 * Handles and OnPointerDown from their own overrides.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

constexpr EnumName TransitionNames[] = {{0, "None"}, {1, "ColorTint"}};

}  // namespace

std::span<const EnumName> FieldEnumNames(Selectable::Transition) { return TransitionNames; }

void Selectable::SelectableFields(FieldVisitor& visitor, Selectable& selectable) {
    visitor.Field("interactable", selectable.interactable);
    visitor.Field("transition", selectable.transition);
    visitor.Field("normalColor", selectable.colors.normalColor);
    visitor.Field("highlightedColor", selectable.colors.highlightedColor);
    visitor.Field("pressedColor", selectable.colors.pressedColor);
    visitor.Field("selectedColor", selectable.colors.selectedColor);
    visitor.Field("disabledColor", selectable.colors.disabledColor);
    visitor.Field("colorMultiplier", selectable.colors.colorMultiplier);
    visitor.Field("targetGraphic", selectable.targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

// The order of the tests is the priority: disabled wins over pressed, pressed over highlighted,
// highlighted over selected. A press that slides off the control leaves isPointerDown_ true but
// isPointerInside_ false, so it shows the selected tint if the control is still selected, and the
// pressed tint again when the pointer returns.
void Selectable::ApplyTransition() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color tint = colors.normalColor;
    if (!IsInteractable())
        tint = colors.disabledColor;
    else if (isPointerDown_ && isPointerInside_)
        tint = colors.pressedColor;
    else if (isPointerInside_)
        tint = colors.highlightedColor;
    else if (EventSystem::currentSelectedGameObject() == &gameObject())
        tint = colors.selectedColor;
    targetGraphic->CrossFadeColor(tint * colors.colorMultiplier);
}

bool Selectable::Handles(EventTriggerType type) const {
    // Select is answered (with nothing to do) so that pressing the selected control again keeps
    // the selection instead of clearing and re-selecting it.
    return type == EventTriggerType::PointerEnter || type == EventTriggerType::PointerExit ||
           type == EventTriggerType::PointerDown || type == EventTriggerType::PointerUp ||
           type == EventTriggerType::Select;
}

void Selectable::OnPointerEnter(PointerEventData&) { isPointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { isPointerInside_ = false; }

// A control that is not interactable returns before either effect, so it neither looks pressed nor
// takes the selection.
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    isPointerDown_ = true;
    EventSystem::SetSelectedGameObject(&gameObject());
}

// Cleared without asking IsInteractable, so a control made non-interactable during a press does
// not stay pressed once it is interactable again.
void Selectable::OnPointerUp(PointerEventData&) { isPointerDown_ = false; }

// A control switched off hears no exit or up; it starts afresh when it comes back.
void Selectable::OnDisable() { isPointerInside_ = isPointerDown_ = false; }

}  // namespace engine::ui
