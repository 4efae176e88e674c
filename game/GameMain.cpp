#include "game/GameMain.h"

#include "engine/core/EngineContext.h"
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
#include "game/screens/LevelPanel.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/StartPanel.h"
#include "game/screens/UIMaker.h"
#include "game/screens/WinPanel.h"

namespace {
/// Held by the running application, so that a listener never outlives its run.
struct LevelBeginListeners {
    engine::Event<void()> event;
};
}  // namespace

GameMain* GameMain::Instance() { return dynamic_cast<GameMain*>(LevelDriver::Current()); }

engine::Event<void()>& GameMain::OnLevelBegin() {
    return engine::EngineContext::Current().Get<LevelBeginListeners>().event;
}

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
    // Started on its own (--scene Main) the game scene has no UI root, so it shows no screens.
    hasScreens = engine::FindObjectOfType<rkFW::UIManager>() != nullptr;
    if (!hasScreens) engine::Log::Warning("GameMain: no UI root (the boot scene was not run); no screens are shown");
    rkFW::PanelBase* panel = nullptr;
    if (hasScreens && UIMaker::Instance().TryGetExistPanel(EUIName::Load, panel))
        if (auto* loadPanel = dynamic_cast<LoadPanel*>(panel)) loadPanel->SetFullAndClose();
    rkFW::SoundVibrationManager::Instance().PlayerMusic("music", 1.0f);
    BeginLevel();
}

void GameMain::OnDestroy() {
    StopBeingCurrent();
}

void GameMain::Play() {
    // A level whose record or map is missing was logged when its data were read; it is never
    // started, so the player stays on its start screen instead of playing an empty lawn.
    if (!LevelModel::Instance().CurrMapGrid()) {
        engine::Log::Warning("GameMain.Play: the current level cannot be played");
        ShowStartPanel();
        return;
    }
    EventDispatch::LevelGamePlay();
    if (hasScreens) UIMaker::Instance().ShowPanel<LevelPanel>(EUIName::Level);
    currentPhase = Phase::Aiming;
}

void GameMain::Shot() { EventDispatch::LevelShot(); }

void GameMain::Win() {
    currentPhase = Phase::Won;
    rkFW::SoundVibrationManager::Instance().PlaySound("win", 1.0f);
    if (!hasScreens) return;
    UIMaker::Instance().ClosePanel(EUIName::Level, true);
    UIMaker::Instance().ShowPanel<WinPanel>(EUIName::Win);
}

void GameMain::Lose() {
    currentPhase = Phase::Lost;
    rkFW::SoundVibrationManager::Instance().PlaySound("lose", 1.0f);
    if (!hasScreens) return;
    UIMaker::Instance().ClosePanel(EUIName::Level, true);
    UIMaker::Instance().ShowPanel<LosePanel>(EUIName::Lose);
}

void GameMain::Abandon() {
    if (hasScreens) UIMaker::Instance().ClosePanel(EUIName::Level, true);
    Restart();
}

void GameMain::Restart() {
    LevelModel& model = LevelModel::Instance();
    model.LevelFailed();
    model.LevelDataInit();
    NewGame();
}

void GameMain::Continue() {
    LevelModel& model = LevelModel::Instance();
    model.LevelFinish();
    model.LevelDataInit();
    BeginLevel();
}

void GameMain::BeginLevel() {
    OnLevelBegin().Invoke();
    NewGame();
}

void GameMain::NewGame() {
    currentPhase = Phase::Start;
    ShowStartPanel();
    EventDispatch::LevelNewGame();
}

void GameMain::ShowStartPanel() {
    // A start panel still open (a game scene started again under the same UI root) stays.
    if (hasScreens && !UIMaker::Instance().IsExistPanel(EUIName::Start))
        UIMaker::Instance().ShowPanel<StartPanel>(EUIName::Start);
}

void GameMain::SetRunning(bool running) {
    if (currentPhase == Phase::Aiming || currentPhase == Phase::Running) {
        currentPhase = running ? Phase::Running : Phase::Aiming;
    }
}
