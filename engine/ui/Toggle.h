#pragma once
// A control that switches between on and off when clicked, showing its graphic (a check mark)
// while on and telling its listeners of every change.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    engine::Event<void(bool)> onValueChanged;
    /// Shown while the toggle is on, hidden while it is off.
    Ref<Graphic> graphic;

    Toggle() = default;
    static void Fields(FieldVisitor& visitor, Toggle& toggle);

    bool isOn() const { return isOn_; }
    /// Switches the toggle; the listeners hear of it when the value changes.
    void SetIsOn(bool on);
    /// Switches the toggle without telling the listeners.
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    bool Handles(EventTriggerType type) const override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();

    bool isOn_ = false;
};

}  // namespace engine::ui
