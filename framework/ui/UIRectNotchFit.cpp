/*
 * Turns the gap between the safe area's top and the canvas's top into design units, once in Start.
 */
#include "framework/ui/UIRectNotchFit.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/UIManager.h"

namespace rkFW {

void UIRectNotchFit::Fields(engine::FieldVisitor& visitor, UIRectNotchFit& fit) {
    visitor.Field("keepFullRect", fit.keepFullRect);
}

void UIRectNotchFit::SetKeepFullRect(engine::ui::RectTransform* rect) { keepFullRect = rect; }

void UIRectNotchFit::Awake() { uiRect = GetComponent<engine::ui::RectTransform>(); }

void UIRectNotchFit::Start() { ApplySafeArea(); }

void UIRectNotchFit::ApplySafeArea() {
    if (!uiRect) return;
    const UIManager& manager = UIManager::Instance();
    const float canvasPixelHeight = manager.RootCanvsPixelSize().y;
    // UIManager measures the canvas in its own Start; until then the height is zero and dividing
    // by it must be avoided.
    if (canvasPixelHeight <= 0) return;
    const engine::Rect safeArea = engine::ui::Screen::safeArea();
    const float safeTop = safeArea.y + safeArea.height;
    // A safe top of 2300 on a 2400-pixel canvas with design height 1200 gives (1 - 2300 / 2400) *
    // 1200 = 50.
    const float notch = (1 - safeTop / canvasPixelHeight) * manager.CanvasSize().y;
    uiRect->SetOffsetMax({0, -notch});
    if (keepFullRect) keepFullRect->SetOffsetMax({keepFullRect->offsetMax().x, notch});
}

}  // namespace rkFW
