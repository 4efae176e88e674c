/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer presses and drags become a fraction of the track, then a value through
 * SetNormalizedValue and SetValue, which constrains it, moves the visuals and tells the listeners.
 * Direction affects just the two ends of that path, UpdateVisuals and FollowPointer, so the value
 * itself knows nothing of screen orientation.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr EnumName DirectionNames[] = {{0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"}, {3, "TopToBottom"}};

bool IsHorizontal(Slider::Direction direction) {
    return direction == Slider::Direction::LeftToRight || direction == Slider::Direction::RightToLeft;
}

bool IsReversed(Slider::Direction direction) {
    return direction == Slider::Direction::RightToLeft || direction == Slider::Direction::TopToBottom;
}

// Returns a reference so that callers can write the chosen axis as well as read it.
float& Along(Vector2& v, bool horizontal) { return horizontal ? v.x : v.y; }

}  // namespace

std::span<const EnumName> FieldEnumNames(Slider::Direction) { return DirectionNames; }

void Slider::Fields(FieldVisitor& visitor, Slider& slider) {
    SelectableFields(visitor, slider);
    visitor.Field("fillRect", slider.fillRect);
    visitor.Field("handleRect", slider.handleRect);
    visitor.Field("direction", slider.direction);
    visitor.Field("minValue", slider.minValue);
    visitor.Field("maxValue", slider.maxValue);
    visitor.Field("wholeNumbers", slider.wholeNumbers);
    visitor.Field("value", slider.value_);
}

// The ends are sorted first because std::clamp needs its low bound not to exceed its high one,
// while minValue may be set above maxValue.
float Slider::Constrained(float value) const {
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    float constrained = std::clamp(value, low, high);
    if (wholeNumbers) constrained = std::round(constrained);
    return constrained;
}

// The comparison uses the constrained value: on a 0 to 1 slider already at 1, setting 5 gives 1
// again and the listeners hear nothing.
void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrained(value);
    UpdateVisuals();
}

// A range whose ends are about equal gives 0, which avoids dividing by zero. A range running
// downwards works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(fraction)); }

void Slider::UpdateVisuals() {
    const bool horizontal = IsHorizontal(direction);
    const float shown = IsReversed(direction) ? 1 - normalizedValue() : normalizedValue();
    if (fillRect) {
        Vector2 lower = Vector2::zero(), upper = Vector2::one();
        if (IsReversed(direction))
            Along(lower, horizontal) = shown;
        else
            Along(upper, horizontal) = shown;
        fillRect->anchorMin = lower;
        fillRect->anchorMax = upper;
    }
    if (handleRect) {
        Vector2 lower = Vector2::zero(), upper = Vector2::one();
        Along(lower, horizontal) = Along(upper, horizontal) = shown;
        handleRect->anchorMin = lower;
        handleRect->anchorMax = upper;
    }
}

// Fields writes value_ directly, past SetValue, so a loaded value is brought into range here,
// without telling the listeners.
void Slider::OnEnable() {
    value_ = Constrained(value_);
    UpdateVisuals();
}

bool Slider::Handles(EventTriggerType type) const { return type == EventTriggerType::Drag || Selectable::Handles(type); }

// The base runs first to mark the press and select the control; then the value jumps to the
// pointer at once, without waiting for a drag.
void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FollowPointer(data);
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* track = handleRect ? handleRect.get() : fillRect.get();
    if (!track) return;
    // The parent is measured because the fill's and handle's own anchors move with the value,
    // while the parent's area is what those anchors are fractions of.
    const Transform* area = track->transform().parent();
    if (!area) return;
    const Rect screen = RectTransform::PlacementOf(area->gameObject()).screenRect();
    const bool horizontal = IsHorizontal(direction);
    const float length = horizontal ? screen.width : screen.height;
    if (length <= 0) return;
    // For an area starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. A pointer beyond the area gives a fraction outside 0 to 1, which
    // SetNormalizedValue clamps.
    float fraction = horizontal ? (data.position.x - screen.x) / length : (data.position.y - screen.y) / length;
    if (IsReversed(direction)) fraction = 1 - fraction;
    SetNormalizedValue(fraction);
}

}  // namespace engine::ui
