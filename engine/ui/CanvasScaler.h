#pragma once
// Sets how many screen pixels a canvas unit covers: a constant factor, or a factor that fits a
// reference resolution to the screen by one of three screen-match modes.
#include <span>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        /// Scale between fitting the width (weight 0) and fitting the height (weight 1), averaged
        /// on a logarithmic scale.
        MatchWidthOrHeight,
        /// The smaller of the two fits: the whole reference area stays visible.
        Expand,
        /// The larger of the two fits: the reference area fills the screen.
        Shrink,
    };
    friend std::span<const EnumName> FieldEnumNames(ScaleMode);
    friend std::span<const EnumName> FieldEnumNames(ScreenMatchMode);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// The factor of ConstantPixelSize.
    float scaleFactor = 1;
    /// Design size of ScaleWithScreenSize, canvas units.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// Weight of MatchWidthOrHeight, 0 (width) … 1 (height); values outside are clamped.
    float matchWidthOrHeight = 0;

    CanvasScaler() = default;
    static void Fields(FieldVisitor& visitor, CanvasScaler& scaler);

    /// Screen pixels per canvas unit on a screen of `screenSize` pixels. A reference resolution
    /// or constant factor that is not positive is bad data: it is logged (once per scaler) and
    /// the factor is 1.
    float ScaleFactorFor(Vector2 screenSize) const;

private:
    mutable bool badDataLogged_ = false;
};

}  // namespace engine::ui
