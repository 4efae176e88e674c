// The start-up of the program as the executable runs it: the boot scene "Boot" brings the
// framework up, loads the tables and the maps, and hands over to the game scene "Main", where
// play begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "config/LevelConfigDataMgr.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/core/OneThreadSynchronizationContext.h"
#include "framework/core/rkFWBase.h"
#include "framework/localisation/LanguageManager.h"
#include "framework/sound/SoundVibrationManager.h"
#include "framework/ui/UIManager.h"
#include "services/EventLog.h"
#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/GameMain.h"
#include "game/GameStart.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MapLoader.h"
#include "game/screens/UIMaker.h"
#include "support/ScopedLocale.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Frames a start-up may take at most before a test gives up on it.
constexpr int bootFrameLimit = 600;

class BootTest : public ::testing::Test {
protected:
    BootTest() {
        engine::Paths::SetPersistentDataPath(folder.File("data"));
        engine::Prefs::Open(folder.File("data/prefs.sqlite"));
        StartApplication();
    }
    ~BootTest() override {
        app.reset();
        engine::Prefs::Close();
        engine::Paths::SetPersistentDataPath("");
    }

    /// A headless application on a phone-sized screen that can load the game's scenes.
    void StartApplication() {
        app = std::make_unique<engine::Application>(engine::ApplicationSettings{.headless = true, .seed = 1});
        engine::ui::Screen::SetResolution(540, 960);
        engine::SceneFiles::Install();
        RegisterGameComponents();
    }

    static bool MainIsActive() { return engine::SceneManager::GetActiveScene().name() == "Main"; }

    /// Whether the game scene shows the start screen of a level, the loading panel gone.
    static bool OnStartScreen() {
        rkFW::PanelBase* panel = nullptr;
        return GameMain::Instance() && GameMain::Instance()->phase() == GameMain::Phase::Start &&
               UIMaker::Instance().TryGetExistPanel(EUIName::Start, panel) &&
               !UIMaker::Instance().IsExistPanel(EUIName::Load);
    }

    /// Runs the boot scene until the first level's start screen shows; false when it never did.
    bool BootToStartScreen() {
        if (!engine::SceneManager::LoadScene("Boot")) return false;
        for (int frame = 0; frame < bootFrameLimit && !OnStartScreen(); ++frame) app->RunFrames(1);
        return OnStartScreen();
    }

    TemporaryFolder folder;
    std::unique_ptr<engine::Application> app;
};

TEST_F(BootTest, TheBootSceneLoadsTheTablesAndMapsThenHandsOverToTheGameSceneWherePlayBegins) {
    LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));

    // The framework is up within the frame that created the boot scene.
    EXPECT_EQ(app->targetFrameRate, 60);
    EXPECT_EQ(app->sleepTimeout, engine::Application::NeverSleep);
    engine::GameObject* uiRoot = engine::GameObject::Find("UIRoot");
    ASSERT_NE(uiRoot, nullptr);
    const engine::Ref<rkFW::UIManager> uiManager = uiRoot->GetComponent<rkFW::UIManager>();
    ASSERT_TRUE(uiManager);
    const engine::Ref<rkFW::rkFWBase> base = engine::FindObjectOfType<rkFW::rkFWBase>();
    ASSERT_TRUE(base);
    EXPECT_EQ(engine::SynchronizationContext::Current(), &rkFW::OneThreadSynchronizationContext::Instance());
    const engine::Ref<rkFW::SoundVibrationManager> sound = engine::FindObjectOfType<rkFW::SoundVibrationManager>();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->gameObject().GetComponents<engine::AudioSource>().size(), 3u) << "started once";
    EXPECT_TRUE(engine::Prefs::HasKey(rkFW::SoundVibrationManager::Vibration_Mute_Settings_Key))
        << "the stored settings are read before the start-up goes on";
    EXPECT_EQ(LevelConfigDataMgr::Count(), 0) << "the tables are read on later frames";

    std::optional<int64_t> tablesFrame;
    std::optional<int64_t> mainFrame;
    bool mapsWithTables = false;
    const engine::Event<void(engine::Scene&)>::Handler onSceneLoaded = [&](engine::Scene& scene) {
        if (scene.name() == "Main") mainFrame = engine::Time::frameCount();
    };
    engine::SceneManager::sceneLoaded() += onSceneLoaded;
    for (int frame = 0; frame < bootFrameLimit && !OnStartScreen(); ++frame) {
        app->RunFrames(1);
        if (!tablesFrame && LevelConfigDataMgr::Count() > 0) {
            tablesFrame = engine::Time::frameCount();
            mapsWithTables = !MapLoader::Instance().mapDict().empty();
        }
    }
    engine::SceneManager::sceneLoaded() -= onSceneLoaded;

    ASSERT_TRUE(tablesFrame) << "the level table was never loaded";
    EXPECT_TRUE(mapsWithTables) << "the maps are loaded in the frame the tables are";
    ASSERT_TRUE(mainFrame) << "the game scene was never activated";
    // After the tables: one frame waited, one in which the engine reads the scene (progress 0.9)
    // and one in which the held activation is allowed. Fewer means the wait was skipped or the
    // scene was let in before it had been read.
    EXPECT_EQ(*mainFrame - *tablesFrame, 3);
    EXPECT_TRUE(MainIsActive());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<GameStart>(), nullptr);

    // The framework objects made at boot are the ones still running the game.
    EXPECT_TRUE(base);
    EXPECT_TRUE(uiManager);
    EXPECT_EQ(engine::GameObject::Find("UIRoot"), &uiManager->gameObject());
    EXPECT_EQ(uiManager->gameObject().scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(base->gameObject().scene(), &engine::SceneManager::PersistentScene());
    bool drained = false;
    std::thread worker([&] {
        rkFW::OneThreadSynchronizationContext::Instance().Post([&](void*) { drained = true; }, nullptr);
    });
    worker.join();
    EXPECT_FALSE(drained);
    app->RunFrames(1);
    EXPECT_TRUE(drained) << "the dispatcher is drained once per frame after the scene switch";

    ASSERT_NE(GameMain::Instance(), nullptr);
    EXPECT_EQ(GameMain::Instance()->phase(), GameMain::Phase::Start) << "play waits for the start screen's button";
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

/// The names of the objects kept across scene loads (the framework's managers), in order.
std::vector<std::string> PersistentObjects() {
    std::vector<std::string> names;
    for (engine::GameObject* root : engine::SceneManager::PersistentScene().GetRootGameObjects())
        names.push_back(root->name());
    std::sort(names.begin(), names.end());
    return names;
}

/// What a ray straight down through the middle of the lawn meets: the tufts' and walls' colliders.
size_t CollidersUnderTheLawnMiddle() { return engine::Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20).size(); }

TEST_F(BootTest, ASecondApplicationInTheSameProcessStartsFromNothingAndReadsTheStoredLevelAgain) {
    engine::Prefs::SetInt("Level_Index_Key", 3);
    ASSERT_TRUE(BootToStartScreen());
    EXPECT_EQ(LevelModel::Instance().LevelIndex(), 3);
    const std::vector<std::string> managers = PersistentObjects();
    ASSERT_FALSE(managers.empty());
    ASSERT_GT(CollidersUnderTheLawnMiddle(), 0u);
    ASSERT_FALSE(engine::ui::Canvas::RootCanvasesInDrawingOrder().empty());

    app.reset();
    EXPECT_EQ(engine::SynchronizationContext::Current(), nullptr) << "the dispatcher went with its application";
    // The player reached another level meanwhile: the next run must read it, not remember the old.
    engine::Prefs::SetInt("Level_Index_Key", 5);
    StartApplication();

    // Nothing of the first run is left: no objects, bodies or canvases, no tables or maps.
    int objects = 0;
    engine::World::ForEachRoot([&](engine::GameObject&) { return ++objects, true; });
    EXPECT_EQ(objects, 0);
    EXPECT_EQ(CollidersUnderTheLawnMiddle(), 0u);
    EXPECT_TRUE(engine::ui::Canvas::RootCanvasesInDrawingOrder().empty());
    EXPECT_EQ(LevelConfigDataMgr::Count(), 0);
    EXPECT_TRUE(MapLoader::Instance().mapDict().empty());
    EXPECT_EQ(GameMain::Instance(), nullptr);

    LogCapture log;
    ASSERT_TRUE(BootToStartScreen());
    EXPECT_EQ(LevelModel::Instance().LevelIndex(), 5) << "the level model is new and read the store";
    EXPECT_EQ(PersistentObjects(), managers) << "each manager exists once, as in the first run";
    EXPECT_GT(CollidersUnderTheLawnMiddle(), 0u);
    EXPECT_EQ(engine::SynchronizationContext::Current(), &rkFW::OneThreadSynchronizationContext::Instance());
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(BootTest, ABootSceneWithoutAUIRootLogsWhyAndStartUpGoesNoFurther) {
    engine::SceneManager::RegisterScene("BootWithoutUIRoot", [](const std::string&, engine::Scene&) {
        engine::GameObject::Create("GameStart")->AddComponent<GameStart>();
        return true;
    });
    LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("BootWithoutUIRoot"));
    app->RunFrames(120);

    EXPECT_EQ(log.Count(LogLevel::Error, "the boot scene has no UIRoot object"), 1);
    EXPECT_EQ(engine::FindObjectOfType<rkFW::rkFWBase>(), nullptr);
    EXPECT_EQ(engine::SynchronizationContext::Current(), nullptr);
    EXPECT_EQ(LevelConfigDataMgr::Count(), 0);
    EXPECT_TRUE(MapLoader::Instance().mapDict().empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "BootWithoutUIRoot");
    EXPECT_EQ(GameMain::Instance(), nullptr);
}

TEST_F(BootTest, TheBotPlaysThroughLevelsPressingTheScreensButtons) {
    // The executable's --autoplay: a bot on a persistent object presses play, aims and releases,
    // and presses the win or lose screen's button, all through the pointer.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
    engine::Object::DontDestroyOnLoad(bot);
    bot->AddComponent<AutoPlayer>();

    std::vector<std::string> events;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        app->Frame();
        if (frame % 30 != 0) continue;  // reading the whole log every frame would dominate the test
        events.clear();
        for (const auto& line : services::EventLog::Read())
            if (line["service"] == "game_analytics") events.push_back(line["parameters"]["eventId"].get<std::string>());
        if (events.size() >= 5) break;
    }
    ASSERT_GE(events.size(), 5u) << "the bot did not finish two levels in 90 s of play";
    EXPECT_EQ(events[0], "game_start");
    EXPECT_EQ(events[1], "level_start");
    // Every ended level is followed by the next start: the bot went through the end screens.
    for (size_t i = 2; i + 1 < events.size(); i += 2) {
        EXPECT_TRUE(events[i] == "level_victor" || events[i] == "level_fail") << events[i];
        EXPECT_TRUE(events[i + 1] == "level_start" || events[i + 1] == "level_replay") << events[i + 1];
    }
    // The bot plans its aims on the lawn it sees: the first two levels fall at the first try.
    EXPECT_EQ(events[2], "level_victor");
    EXPECT_EQ(events[4], "level_victor");
}

TEST_F(BootTest, BootingAgainReloadsTheTablesUnderTheLevelBeingPlayedAndBuildsItAgain) {
    // The second boot scene's GameStart rebuilds the level registry while the level model, which
    // outlives scenes, still holds the level it was playing; the new game scene builds from it.
    ASSERT_TRUE(BootToStartScreen());
    const size_t grassCells = LevelSceneMgr::Instance()->GrassList().size();
    const size_t bystanders = LevelSceneMgr::Instance()->RoleList().size();
    ASSERT_GT(grassCells, 0u);

    LogCapture log;
    ASSERT_TRUE(BootToStartScreen());
    ASSERT_NE(LevelModel::Instance().CurLevelConfig(), nullptr);
    EXPECT_EQ(LevelModel::Instance().CurLevelConfig()->id(), 1);
    EXPECT_EQ(LevelSceneMgr::Instance()->GrassList().size(), grassCells);
    EXPECT_EQ(LevelSceneMgr::Instance()->RoleList().size(), bystanders);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(BootTest, BootHandsTheLanguageTableToTheLanguageManagerWhichUsesTheLocalesLanguageAndFont) {
    struct Case {
        std::string lang;
        std::string nextText;
        std::string levelTitle;
        std::string font;
    };
    const std::vector<Case> cases = {
        {"en_US.UTF-8", "Next", "Level 12", "Fonts/DejaVuSans.ttf"},
        {"zh_CN.UTF-8", "下一关", "第12关", "Fonts/DroidSansFallbackFull.ttf"},
        {"ja_JP.UTF-8", "次へ", "ステージ12", "Fonts/DroidSansFallbackFull.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        app.reset();
        StartApplication();
        LogCapture log;
        {
            ScopedLocale locale(c.lang);
            ASSERT_TRUE(BootToStartScreen());
        }
        rkFW::LanguageManager& manager = rkFW::LanguageManager::Instance();
        EXPECT_EQ(manager.GetText("win_next"), c.nextText);
        auto* text = engine::GameObject::Create("Title")->AddComponent<engine::ui::Text>();
        manager.SetTextForamt(*text, "level_title", "12", true);
        EXPECT_EQ(text->text, c.levelTitle);
        ASSERT_TRUE(text->font) << "the language's font was loaded at boot";
        EXPECT_EQ(text->font->source(), c.font);
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    }
}

struct ScreenCase {
    int width;
    int height;
    /// The fitted vertical field of view: 60 degrees at the 750 x 1334 design aspect and wider,
    /// scaled up by the design aspect over the screen's on taller screens.
    float fieldOfView;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

class BootScreenTest : public BootTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BootScreenTest, TheGameCameraIsFittedSoTheWholeWallRingIsOnScreen) {
    const ScreenCase screen = GetParam();
    // Before the boot scene, as the executable sets the window's size.
    engine::Camera::SetScreenSize(screen.width, screen.height);
    ASSERT_TRUE(BootToStartScreen());

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->fieldOfView, screen.fieldOfView, 0.05f);

    // The outer box of the level's wall blocks, from their feet to their tops.
    const std::vector<engine::Ref<engine::GameObject>>& walls = LevelSceneMgr::Instance()->WallList();
    ASSERT_FALSE(walls.empty());
    float left = INFINITY, right = -INFINITY, nearSide = INFINITY, farSide = -INFINITY, top = 0;
    for (const engine::Ref<engine::GameObject>& wall : walls) {
        const auto* block = wall->GetComponent<engine::BoxCollider>();
        ASSERT_NE(block, nullptr);
        const engine::Vector3 center = wall->transform().TransformPoint(block->center);
        const engine::Vector3 half = block->size * 0.5f;
        left = std::min(left, center.x - half.x);
        right = std::max(right, center.x + half.x);
        nearSide = std::min(nearSide, center.z - half.z);
        farSide = std::max(farSide, center.z + half.z);
        top = std::max(top, center.y + half.y);
    }
    for (const float x : {left, right}) {
        for (const float z : {nearSide, farSide}) {
            for (const float y : {0.0f, top}) {
                const engine::Vector3 pixel = camera->WorldToScreenPoint({x, y, z});
                SCOPED_TRACE("corner (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
                             ") at pixel (" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) + ")");
                EXPECT_GT(pixel.z, 0);
                EXPECT_GE(pixel.x, 0);
                EXPECT_LE(pixel.x, static_cast<float>(screen.width));
                EXPECT_GE(pixel.y, 0);
                EXPECT_LE(pixel.y, static_cast<float>(screen.height));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BootScreenTest,
                         ::testing::Values(ScreenCase{1080, 2340, 73.09f}, ScreenCase{1080, 2400, 74.96f},
                                           ScreenCase{720, 1280, 60}, ScreenCase{960, 540, 60}));

}  // namespace
