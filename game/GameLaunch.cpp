#include "game/GameLaunch.h"

#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIComponents.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/analytics/OrinSDkHelper.h"
#include "game/GameMain.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"

engine::RenderSystem& GameLaunch::Install(engine::Window* window, int width, int height) {
    engine::RenderSystem& renderer = engine::RenderSystem::Install(window);
    engine::SceneFiles::Install();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();
    rkFW::RegisterFrameworkUiComponents();
    RegisterGameComponents();
    // Without a window the screen is the size asked for, so layout and aiming match a real run.
    // Scenes lay themselves out as they load (the UI root measures its canvas), so this comes first.
    if (!window) engine::Camera::SetScreenSize(width, height);
    return renderer;
}

bool GameLaunch::Begin(const Start& start) {
    // The outside SDKs start before the first scene loads.
    OrinSDkHelper::OnGameStart();
    if (start.level > 0) LevelModel::StartAt(start.level);
    if (!engine::SceneManager::LoadScene(start.scene)) return false;
    if (start.autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
        engine::Object::DontDestroyOnLoad(bot);
        bot->AddComponent<AutoPlayer>();
    }
    return true;
}

bool GameLaunch::IsLevelPlayable() {
    const GameMain* driver = GameMain::Instance();
    const LevelSceneMgr* level = LevelSceneMgr::Instance();
    return driver && driver->phase() == GameMain::Phase::Start && level && !level->GrassList().empty();
}
