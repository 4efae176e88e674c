#pragma once
// Lowers the top edge of its UI rectangle out of the screen's notch area on its first frame, and
// lets one rectangle under it (a background) reach up by the same amount so that it still covers
// the full height.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace rkFW {

class UIRectNotchFit : public engine::Behaviour {
public:
    /// A rectangle that must keep covering the full height (scene data), or null.
    engine::Ref<engine::ui::RectTransform> keepFullRect;

    static void Fields(engine::FieldVisitor& visitor, UIRectNotchFit& fit);

    /// Moves the rectangle's top down by the notch height in design units: with Y the top of the
    /// screen's safe area and H the root canvas's height (pixels) and C the UI manager's design
    /// height, d = (1 − Y / H) · C; the rectangle's upper-right offset becomes (0, −d) and the kept
    /// rectangle's vertical upper offset +d. Nothing without a rectangle, or before the root canvas
    /// has been measured.
    void ApplySafeArea();
    void SetKeepFullRect(engine::ui::RectTransform* rect);

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::ui::RectTransform> uiRect;
};

}  // namespace rkFW
