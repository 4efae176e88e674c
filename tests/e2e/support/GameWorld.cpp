#include "e2e/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "config/ConfigDataInit.h"
#include "config/ConfigLoader.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/GameComponents.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MapLoader.h"
#include "game/play/MowerItem.h"
#include "services/EventLog.h"

namespace {
// Where the drag starts: the middle of the lawn, below the door.
constexpr engine::Vector2 pressPoint{GameWorld::screenWidth / 2.0f, GameWorld::screenHeight * 0.4f};
// Frames the pointer takes to cover a drag.
constexpr int dragFrames = 6;

void LoadLevelTable() {
    const std::string path = engine::Paths::StreamingAssetsPath() + "/Config/LevelConfig.bytes";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "the level table was not generated: " << path;
    const std::vector<std::uint8_t> body{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ConfigLoader::HandleTableRead("LevelConfig", "", body);
    ConfigDataInit::InitConfigData();
}

/// The pointer events of a drag by `pixels`, one per simulation step: press, moves, release.
std::vector<engine::PointerEvent> DragEvents(float pixels) {
    auto at = [](engine::PointerAction action, float x) {
        return engine::PointerEvent{
            .action = action, .device = engine::PointerDevice::Mouse, .position = {{x, pressPoint.y}}};
    };
    std::vector<engine::PointerEvent> events{at(engine::PointerAction::Down, pressPoint.x)};
    for (int i = 1; i <= dragFrames; ++i)
        events.push_back(at(engine::PointerAction::Move, pressPoint.x + pixels * static_cast<float>(i) / dragFrames));
    events.push_back(at(engine::PointerAction::Up, pressPoint.x + pixels));
    return events;
}
}  // namespace

GameWorld::GameWorld(Settings settings) {
    engine::Paths::SetPersistentDataPath(folder.File("data"));
    engine::Prefs::Open(folder.File("data/prefs.sqlite"));
    if (settings.levelIndex > 0) engine::Prefs::SetInt("Level_Index_Key", settings.levelIndex);
    app = std::make_unique<engine::Application>(engine::ApplicationSettings{.headless = true, .seed = settings.seed});
    engine::ui::Screen::SetResolution(screenWidth, screenHeight);
    engine::SceneFiles::Install();
    RegisterGameComponents();
    // As the framework's start-up does, with the settings stored in this world's store.
    rkFW::SoundVibrationManager::Instance().Init();
    LoadLevelTable();
    MapLoader::Instance().LoadLevelMap();
    if (settings.beforeScene) settings.beforeScene();
    EXPECT_TRUE(engine::SceneManager::LoadScene("Main"));
    // The first frame runs the driver's Start: the first level is built.
    Step();
}

GameWorld::~GameWorld() {
    app.reset();
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath("");
}

void GameWorld::Step(int frames) { app->RunFrames(frames); }

void GameWorld::DisplayFrame(double seconds) { app->Frame(seconds); }

bool GameWorld::StepUntil(const std::function<bool()>& done, float seconds) {
    for (float waited = 0; waited < seconds; waited += frameSeconds) {
        if (done()) return true;
        Step();
    }
    return done();
}

void GameWorld::Play() {
    driver().Play();
    Step();
}

void GameWorld::Drag(float pixels) {
    Aim(pixels);
    Release();
}

void GameWorld::Aim(float pixels) {
    std::vector<engine::PointerEvent> events = DragEvents(pixels);
    events.pop_back();
    for (const engine::PointerEvent& event : events) {
        engine::InputSystem::Queue(event);
        Step();
    }
    heldAt = pressPoint.x + pixels;
}

void GameWorld::Release() {
    engine::InputSystem::Queue(
        {.action = engine::PointerAction::Up, .device = engine::PointerDevice::Mouse, .position = {{heldAt, pressPoint.y}}});
    Step();
}

nlohmann::json GameWorld::DragScript(float pixels, int64_t firstStep) {
    static const char* const types[] = {"down", "move", "up"};
    nlohmann::json script = nlohmann::json::array();
    int64_t step = firstStep;
    for (const engine::PointerEvent& event : DragEvents(pixels))
        script.push_back({{"frame", step++},
                          {"type", types[static_cast<int>(event.action)]},
                          {"x", event.position->x},
                          {"y", event.position->y}});
    return script;
}

bool GameWorld::Shoot(float pixels) {
    Drag(pixels);
    return StepUntil([this] { return phase() != GameMain::Phase::Running; });
}

float GameWorld::PixelsForYaw(float degrees) { return degrees / 45.0f * 0.4f * static_cast<float>(screenWidth); }

GameMain& GameWorld::driver() const {
    GameMain* found = GameMain::Instance();
    if (!found) throw std::logic_error("the game scene has no GameMain");
    return *found;
}

LevelSceneMgr& GameWorld::level() const {
    LevelSceneMgr* found = LevelSceneMgr::Instance();
    if (!found) throw std::logic_error("the game scene has no LevelSceneMgr");
    return *found;
}

MowerItem& GameWorld::mower() const { return *level().mowerItem; }

std::vector<std::string> GameWorld::AnalyticsEvents() const {
    std::vector<std::string> events;
    for (const nlohmann::ordered_json& line : services::EventLog::Read()) {
        if (line["service"] != "game_analytics" || line["call"] != "NewDesignEvent") continue;
        const nlohmann::ordered_json& parameters = line["parameters"];
        std::string event = parameters["eventId"].get<std::string>();
        if (parameters.contains("customFields")) event.append(" ").append(parameters["customFields"].dump());
        events.push_back(event);
    }
    return events;
}
