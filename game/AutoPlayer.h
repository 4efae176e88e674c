#pragma once
// The `--autoplay` bot: plays as a player would, through the pointer. Whenever the level waits
// for an aim it presses on the lawn, drags sideways by a random distance (seeded, so a run is
// repeatable) and releases; whenever a screen's play, next or retry button answers, it taps it.
// Its draws come from a stream of its own: a player is no part of the game, so a recording of its
// play replays without it to the same game.
#include <random>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Routine.h"

class AutoPlayer : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    bool shooting = false;
    std::mt19937 draws;

    engine::Routine Shoot();
    /// Taps a screen's button at `at` (pixels), after the same look as before a shot.
    engine::Routine Press(engine::Vector2 at);
};
