#pragma once
// The `--autoplay` bot: plays as a player would, through the pointer. Whenever the level waits
// for an aim it presses on the lawn, drags sideways by a random distance (seeded, so a run is
// repeatable) and releases.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class AutoPlayer : public engine::Behaviour {
public:
    void Update() override;

private:
    bool shooting = false;

    engine::Routine Shoot();
};
