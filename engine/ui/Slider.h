#pragma once
// A control holding a value between a minimum and a maximum (0 and 1 by default), shown by a fill
// rectangle that stretches from the start edge to the value, and an optional handle at the value.
// Pressing or dragging along the fill's area sets the value.
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    friend std::span<const EnumName> FieldEnumNames(Direction);

    engine::Event<void(float)> onValueChanged;
    /// Stretched from the start edge of its parent's rectangle to the value.
    Ref<RectTransform> fillRect;
    /// Moved along its parent's rectangle to the value.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;

    Slider() = default;
    static void Fields(FieldVisitor& visitor, Slider& slider);

    float value() const { return value_; }
    /// Sets the value (clamped to the range, rounded when whole numbers are asked for) and moves
    /// the fill and handle; the listeners hear of it when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 … 1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnEnable() override;
    bool Handles(EventTriggerType type) const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    /// The value `value` becomes: in range, rounded if asked.
    float Constrained(float value) const;
    void UpdateVisuals();
    /// Sets the value from a pointer position over the fill's (or handle's) area.
    void FollowPointer(const PointerEventData& data);

    float value_ = 0;
};

}  // namespace engine::ui
