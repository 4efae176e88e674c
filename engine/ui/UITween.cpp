/*
 * Each tween is a getter and setter pair over a UI component, handed to the tween module together
 * with the component itself, the target value and the duration.
 */
#include "engine/ui/UITween.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

Tween UITween::Size(RectTransform& rect, Vector2 to, float seconds) {
    return Tween::To(
        rect, [&rect] { return rect.sizeDelta; }, [&rect](Vector2 size) { rect.sizeDelta = size; }, to, seconds);
}

Tween UITween::Fade(Graphic& graphic, float alpha, float seconds) {
    return Tween::Fade(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color color) { graphic.color = color; }, alpha, seconds);
}

// Steps go through SetValue rather than a field, which is how the slider's listeners hear them.
Tween UITween::Value(Slider& slider, float to, float seconds) {
    return Tween::To(
        slider, [&slider] { return slider.value(); }, [&slider](float value) { slider.SetValue(value); }, to, seconds);
}

}  // namespace engine::ui
