#pragma once
// The `--autoplay` bot: plays as a player would, through the pointer. Whenever the level waits
// for an aim it presses on the lawn, drags sideways by a random distance (seeded, so a run is
// repeatable) and releases. Its draws come from a stream of its own: a player is no part of the
// game, so a recording of its play replays without it to the same game.
#include <random>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class AutoPlayer : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    bool shooting = false;
    std::mt19937 draws;

    engine::Routine Shoot();
};
