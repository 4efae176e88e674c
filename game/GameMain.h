#pragma once
// The driver of the game scene "Main": reports the game start, fits the camera and announces the
// first new game; afterwards the screens and the level controller call its operations to move
// between the phases of a level, opening and closing the panels as they go.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/play/LevelDriver.h"
#include "game/screens/ScreenDriver.h"

namespace engine {
class Camera;
}

class GameMain : public LevelDriver, public ScreenDriver {
public:
    /// Where the level stands, as the driver last moved it; read by tests and the bot.
    enum class Phase { Start, Aiming, Running, Won, Lost };

    /// The live driver, or null while no game scene exists.
    static GameMain* Instance();
    /// Raised just before a driver builds a level it has not played yet: the scene's first level,
    /// and the next one after a win (not a retry). The model holds that level and its progress
    /// is stored; what the run does from here on is that level's play (a recording can start here).
    static engine::Event<void()>& OnLevelBegin();

    /// The scene's main camera, looked up when the object is created; may be null.
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    /// Reports the game start, loads the effect templates into their pools, fits the camera, lets
    /// the loading panel fill and close, opens the start panel and raises the first new-game event.
    void Start() override;
    void OnDestroy() override;

    /// The start screen's play button: aiming begins under the in-level panel.
    void Play() override;
    /// Raises the shot-start event (LevelModel::Shot raises the same one when a shot is fired).
    void Shot();
    /// The level controller: the shot reached the target; the win panel replaces the in-level one.
    void Win() override;
    /// The level controller: shots ran out or every bystander was hit; the lose panel replaces the
    /// in-level one.
    void Lose() override;
    /// The in-level return button: closes the in-level panel, then as Restart.
    void Abandon() override;
    /// The lose screen's button: the level counts as failed; its start panel opens again.
    void Restart() override;
    /// The win screen's button: the next level's start panel opens.
    void Continue() override;

    Phase phase() const { return currentPhase; }
    /// The level controller reports the start and end of a run, so phase() can tell aiming from
    /// running.
    void SetRunning(bool running) override;

private:
    /// OnLevelBegin, then NewGame.
    void BeginLevel();
    /// Shows the start panel of the level the model holds and announces the new game.
    void NewGame();
    /// Opens the start panel unless it is open already.
    void ShowStartPanel();

    Phase currentPhase = Phase::Start;
    /// The boot scene's UI root is there to show the panels on.
    bool hasScreens = false;
};
