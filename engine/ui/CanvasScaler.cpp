/*
 * Turns a screen size into pixels per canvas unit, from either a fixed factor or the ratio of the
 * screen to a design size, after turning away settings that are not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine::ui {
namespace {

constexpr EnumName ScaleModeNames[] = {{0, "ConstantPixelSize"}, {1, "ScaleWithScreenSize"}};
constexpr EnumName ScreenMatchModeNames[] = {{0, "MatchWidthOrHeight"}, {1, "Expand"}, {2, "Shrink"}};

}  // namespace

std::span<const EnumName> FieldEnumNames(CanvasScaler::ScaleMode) { return ScaleModeNames; }
std::span<const EnumName> FieldEnumNames(CanvasScaler::ScreenMatchMode) { return ScreenMatchModeNames; }

void CanvasScaler::Fields(FieldVisitor& visitor, CanvasScaler& scaler) {
    visitor.Field("uiScaleMode", scaler.uiScaleMode);
    visitor.Field("scaleFactor", scaler.scaleFactor);
    visitor.Field("referenceResolution", scaler.referenceResolution);
    visitor.Field("screenMatchMode", scaler.screenMatchMode);
    visitor.Field("matchWidthOrHeight", scaler.matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    const bool constant = uiScaleMode == ScaleMode::ConstantPixelSize;
    // Only the setting that the current mode reads is checked, so a bad reference resolution does
    // not matter under a constant factor. Both axes must be positive because each is a divisor
    // below.
    const bool usable = constant ? scaleFactor > 0 : referenceResolution.x > 0 && referenceResolution.y > 0;
    if (!usable) {
        if (!badDataLogged_) {
            badDataLogged_ = true;
            Log::Error("CanvasScaler on '" + name() + "' has a " +
                       (constant ? "scale factor" : "reference resolution") + " that is not positive; it scales by 1");
        }
        return 1;
    }
    if (constant) return scaleFactor;
    const float widthFit = screenSize.x / referenceResolution.x;
    const float heightFit = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(widthFit, heightFit);
        case ScreenMatchMode::Shrink: return std::max(widthFit, heightFit);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Averaging the exponents lets opposite fits cancel: fits of 2 and 0.5 at weight 0.5 have
    // logarithms 1 and -1, which average to 0 and give a scale of 1, where a plain mean would give
    // 1.25.
    const float weighted = Mathf::Lerp(std::log2(widthFit), std::log2(heightFit), matchWidthOrHeight);
    return std::pow(2.0f, weighted);
}

}  // namespace engine::ui
