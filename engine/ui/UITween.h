#pragma once
// Tweens of UI properties the tween module cannot see: a rectangle's size, a graphic's alpha and a
// slider's value. They behave as every tween does (see engine/tween/Tween.h); killing the tweens
// of the component or its object stops them.
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class Graphic;
class RectTransform;
class Slider;

class UITween {
public:
    /// Moves the rectangle's sizeDelta to `to` over `seconds`.
    static Tween Size(RectTransform& rect, Vector2 to, float seconds);
    /// Moves the graphic's colour alpha to `alpha` over `seconds`, leaving its other channels free.
    static Tween Fade(Graphic& graphic, float alpha, float seconds);
    /// Moves the slider's value to `to` over `seconds`; its listeners hear every step.
    static Tween Value(Slider& slider, float to, float seconds);
};

}  // namespace engine::ui
