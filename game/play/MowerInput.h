#pragma once
// Turns a sideways drag on the lawn into a yaw of the main mower, within ±maxYValue degrees, and
// tells the level controller when a drag starts and ends (the end fires the shot). Sits on the
// game scene's object "Input".
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class MowerInput : public engine::Behaviour {
public:
    /// Called when a drag starts on the lawn.
    engine::Event<void()> OnStartRotate;
    /// Called when a drag ends; the level controller fires the shot then.
    engine::Event<void()> OnEndRotate;
    /// Input is read only while this is true (set by the level controller).
    bool isInput = false;
    /// The object the drag turns: the main mower, set by the level controller at play.
    engine::Ref<engine::GameObject> target;
    /// Largest yaw to either side, degrees; a drag of maxValue pixels turns the target this far.
    int32_t maxYValue = 45;

    static void Fields(engine::FieldVisitor& visitor, MowerInput& input);

    /// Sets maxValue from the screen width.
    void Awake() override;
    void Update() override;

    /// Maps a yaw of 0..360 degrees into -180..180 and clamps it to ±maxYValue.
    float CheckAngle(float y) const;
    /// Drag distance in pixels that corresponds to maxYValue (0.4 of the screen width).
    float maxValue() const { return maxValue_; }

private:
    bool isPress = false;
    engine::Vector2 pressPos;
    float maxValue_ = 0;

    /// Turns the target by `value` pixels of horizontal drag.
    void RotateTarget(float value);
};
