/*
 * Runs the boot sequence as a chain in which each step starts the next: Awake starts the
 * framework, its completion starts the table loading coroutine, and that one's completion prepares
 * the data and starts the scene load. The order matters because OnConfigLoaded reads tables that
 * exist only once loading has ended.
 */
#include "game/GameStart.h"

#include "config/ConfigDataInit.h"
#include "config/ConfigLoader.h"
#include "config/LanguageConfigMgr.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/localisation/LanguageManager.h"
#include "framework/start/rkFWStart.h"
#include "game/play/MapLoader.h"
#include "game/screens/LoadPanel.h"
#include "game/screens/UIMaker.h"

namespace {
// The progress at which the engine has read a scene whose activation is held back.
constexpr float sceneReadProgress = 0.9f;
}  // namespace

void GameStart::Awake() {
    if (engine::Application* application = engine::Application::Current()) {
        application->targetFrameRate = 60;
        application->sleepTimeout = engine::Application::NeverSleep;
    }
    gameObject().AddComponent<rkFW::rkFWStart>()->Init([this] { AfterFwInit(); });
}

void GameStart::AfterFwInit() { StartCoroutine(ConfigLoader::LoadAllConfig([this] { OnConfigLoaded(); })); }

void GameStart::OnConfigLoaded() {
    ConfigDataInit::InitConfigData();
    rkFW::LanguageManager::Instance().SetConfig(LanguageConfigMgr::GetData().GetRowList());
    MapLoader::Instance().LoadLevelMap();
    // LoadGameScene yields for a frame before it requests the scene, so the loading panel below is
    // asked for before the load begins.
    StartCoroutine(LoadGameScene());
    UIMaker::Instance().ShowPanel<LoadPanel>(EUIName::Load);
}

engine::Routine GameStart::LoadGameScene() {
    co_await engine::NextFrame();
    asyncOperation = engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Single);
    asyncOperation->allowSceneActivation = false;
    // While activation is held back the load cannot finish, so the loop watches progress instead:
    // at 0.5 it waits another frame, at 0.9 it lets the scene activate and ends. Waiting for
    // isDone alone would hang here.
    while (!asyncOperation->isDone()) {
        if (asyncOperation->progress() >= sceneReadProgress) {
            asyncOperation->allowSceneActivation = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
}
