#include "game/GameMain.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/sound/SoundVibrationManager.h"
#include "framework/ui/UIManager.h"
#include "game/analytics/GameDataRecorder.h"
#include "game/play/CameraAdjust.h"
#include "game/play/EventDispatch.h"
#include "game/play/GameEffects.h"
#include "game/play/LevelModel.h"
#include "game/screens/UIMaker.h"

namespace {
// Whether the game runs under the boot scene's UI root while the start panel's object is not in
// the resource store yet. A game scene started without a UI root (the end-to-end harness) has no
// screens at all and leaves pressing play to whoever drives it.
bool StartPanelMissing() {
    if (!engine::FindObjectOfType<rkFW::UIManager>()) return false;
    return !engine::Resources::Load<engine::Prefab>(UIMaker::Instance().GetInfo(EUIName::Start).uiResPath);
}
}  // namespace

GameMain* GameMain::Instance() { return dynamic_cast<GameMain*>(LevelDriver::Current()); }

void GameMain::Awake() {
    BecomeCurrent();
    mainCamera = engine::Camera::main();
}

void GameMain::Start() {
    GameDataRecorder::Instance().GameStart();
    GameEffects::Load();
    if (mainCamera) {
        CameraAdjust::AdjustCamera(*mainCamera);
    } else {
        engine::Log::Error("GameMain: the game scene has no main camera; the view is not fitted to the screen");
    }
    // Transitional until the screens exist: in their place play starts as soon as the level is
    // built, and an ended level moves on by itself. The panels' buttons replace this.
    playsWithoutScreens = StartPanelMissing();
    rkFW::SoundVibrationManager::Instance().PlayerMusic("music", 1.0f);
    EventDispatch::LevelNewGame();
    if (playsWithoutScreens) {
        engine::Log::Debug("GameMain: there is no start screen yet; play starts without it");
        Play();
    }
}

void GameMain::OnDestroy() {
    StopBeingCurrent();
}

void GameMain::Play() {
    // A level whose record or map is missing was logged when its data were read; it is never
    // started, so the game stays on the start screen instead of playing an empty lawn.
    if (!LevelModel::Instance().CurrMapGrid()) {
        engine::Log::Warning("GameMain.Play: the current level cannot be played");
        return;
    }
    EventDispatch::LevelGamePlay();
    currentPhase = Phase::Aiming;
}

void GameMain::Shot() { EventDispatch::LevelShot(); }

void GameMain::Win() {
    currentPhase = Phase::Won;
    rkFW::SoundVibrationManager::Instance().PlaySound("win", 1.0f);
    if (playsWithoutScreens) StartCoroutine(MoveOnWithoutScreens(true));
}

void GameMain::Lose() {
    currentPhase = Phase::Lost;
    rkFW::SoundVibrationManager::Instance().PlaySound("lose", 1.0f);
    if (playsWithoutScreens) StartCoroutine(MoveOnWithoutScreens(false));
}

engine::Routine GameMain::MoveOnWithoutScreens(bool won) {
    // Long enough to see how the level ended.
    co_await engine::WaitForSeconds(1.5f);
    if (won) {
        Continue();
    } else {
        Restart();
    }
    Play();
}

void GameMain::Abandon() { Restart(); }

void GameMain::Restart() {
    LevelModel& model = LevelModel::Instance();
    model.LevelFailed();
    model.LevelDataInit();
    currentPhase = Phase::Start;
    EventDispatch::LevelNewGame();
}

void GameMain::Continue() {
    LevelModel& model = LevelModel::Instance();
    model.LevelFinish();
    model.LevelDataInit();
    currentPhase = Phase::Start;
    EventDispatch::LevelNewGame();
}

void GameMain::SetRunning(bool running) {
    if (currentPhase == Phase::Aiming || currentPhase == Phase::Running) {
        currentPhase = running ? Phase::Running : Phase::Aiming;
    }
}
