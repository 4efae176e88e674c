#pragma once
// The driver of the boot scene: brings the framework up, loads the tables (handing the Language
// table to the language manager) and the level maps, shows the loading panel, then loads the game
// scene "Main" in the background and lets it replace the boot scene.
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class GameStart : public engine::Behaviour {
public:
    /// Runs the whole start-up sequence; it goes on over the next frames on its own.
    void Awake() override;

private:
    void AfterFwInit();
    void OnConfigLoaded();
    engine::Routine LoadGameScene();

    /// The pending load of the game scene; empty until it starts.
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
};
