#pragma once
// The driver of the game scene "Main": reports the game start, fits the camera and announces the
// first new game; afterwards the screens and the level controller call its operations to move
// between the phases of a level.
//
// The in-level, win, lose and start panels are not part of the game yet: the operations below
// do the level and event steps only and leave every panel step out until the screens exist.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/play/LevelDriver.h"

namespace engine {
class Camera;
}

class GameMain : public LevelDriver {
public:
    /// Where the level stands, as the driver last moved it; read by tests and the bot.
    enum class Phase { Start, Aiming, Running, Won, Lost };

    /// The live driver, or null while no game scene exists.
    static GameMain* Instance();

    /// The scene's main camera, looked up when the object is created; may be null.
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    /// Reports the game start, loads the effect templates into their pools, fits the camera and
    /// raises the first new-game event.
    void Start() override;
    void OnDestroy() override;

    /// The start screen's play button: aiming begins.
    void Play();
    /// Raises the shot-start event (LevelModel::Shot raises the same one when a shot is fired).
    void Shot();
    /// The level controller: the shot reached the target.
    void Win() override;
    /// The level controller: shots ran out or every bystander was hit.
    void Lose() override;
    /// The in-level return button: counts as a failure and offers the same level again.
    void Abandon();
    /// The lose screen's button: the same level again.
    void Restart();
    /// The win screen's button: the next level.
    void Continue();

    Phase phase() const { return currentPhase; }
    /// The level controller reports the start and end of a run, so phase() can tell aiming from
    /// running.
    void SetRunning(bool running) override;

private:
    Phase currentPhase = Phase::Start;
    /// Transitional until the screens exist: play starts without a start screen, and a won or
    /// lost level moves on by itself after a short pause instead of waiting for a panel's button.
    bool playsWithoutScreens = false;

    engine::Routine MoveOnWithoutScreens(bool won);
};
