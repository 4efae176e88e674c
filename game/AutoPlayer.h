#pragma once
// The `--autoplay` bot: plays as a player would, through the pointer. Whenever the level waits
// for an aim it foresees a fan of aims on the lawn as it stands (AimForecast), lets AimPlanner's
// beam search pick the plan for the shots left, presses on the lawn, drags sideways to the plan's
// first aim and releases; whenever a screen's play, next or retry button answers, it taps it.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

class AutoPlayer : public engine::Behaviour {
public:
    void Update() override;

    /// The aim (degrees, + turns right) the bot fires next in the live level; 0 without one.
    static float PlannedYaw();

private:
    bool shooting = false;

    engine::Routine Shoot();
    /// Taps a screen's button at `at` (pixels), after the same look as before a shot.
    engine::Routine Press(engine::Vector2 at);
};
