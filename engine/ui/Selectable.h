#pragma once
// Base of the UI controls: whether the control answers the player, the graphic that shows its
// state, and the tint that state lays over it (normal, highlighted under the pointer, pressed,
// selected, disabled). A press on an interactable control selects it.
#include <span>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Tracked.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;

class Selectable : public UIBehaviour, public Tracked<Selectable> {
public:
    enum class Transition { None, ColorTint };
    friend std::span<const EnumName> FieldEnumNames(Transition);

    /// The tints of the control's states; each multiplies the target graphic's colour.
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
        Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
        Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
        Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
        float colorMultiplier = 1;
    };

    /// A control that is not interactable ignores presses, clicks and drags (they still stop at
    /// it rather than reaching what lies below).
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic the tint goes to; usually the control's own image.
    Ref<Graphic> targetGraphic;

    static void SelectableFields(FieldVisitor& visitor, Selectable& selectable);

    /// Interactable, and enabled on an active object.
    bool IsInteractable() const;
    /// Lays the tint of the control's current state over its target graphic (the UI renderer
    /// calls it before drawing).
    void ApplyTransition();

    bool Handles(EventTriggerType type) const override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

protected:
    Selectable() = default;

private:
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
};

}  // namespace engine::ui
