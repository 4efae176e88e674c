#pragma once
// What the level controller asks of the game scene's driver when a shot starts and ends. The
// driver sits above the gameplay module (it also drives the screens), so the controller reaches it
// through this face instead of including it.
#include "engine/core/Behaviour.h"

class LevelDriver : public engine::Behaviour {
public:
    /// The live driver of the game scene, or null while there is none.
    static LevelDriver* Current();

    /// The shot reached the target.
    virtual void Win() = 0;
    /// Shots ran out or every bystander was hit.
    virtual void Lose() = 0;
    /// A run started (true) or the mower is back and aiming again (false).
    virtual void SetRunning(bool running) = 0;

protected:
    /// Called by the driver when its object is created and destroyed.
    void BecomeCurrent();
    void StopBeingCurrent();
};
