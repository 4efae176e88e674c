/*
 * Runs the complete game headless for tests and plays it through queued pointer events. The
 * constructor opens the store, starts the application, loads the boot scene and steps frames until
 * the start panel exists, so a constructed world is ready for a press. Play, Next and Abandon go
 * through PressButton, which waits with StepUntil and then taps the button's place on screen.
 * Drags queue one event per frame, and Aim leaves the pointer position in heldAt for Release to
 * use. Since paths, preferences and the game's managers are reached through static calls, one
 * world should end before the next begins.
 */
#include "e2e/support/GameWorld.h"

#include <gtest/gtest.h>


#include "config/LevelConfigDataMgr.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/screens/UIMaker.h"
#include "game/GameComponents.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"
#include "services/EventLog.h"

namespace {
// Seconds a start-up may take at most before a test gives up on it.
constexpr float bootSeconds = 10;
// Where the drag starts: the middle of the lawn, below the door.
constexpr engine::Vector2 pressPoint{GameWorld::screenWidth / 2.0f, GameWorld::screenHeight * 0.4f};
// Frames the pointer takes to cover a drag.
constexpr int dragFrames = 6;

/// The pointer events of a drag by `pixels`, one per simulation step: press, moves, release.
std::vector<engine::PointerEvent> DragEvents(float pixels) {
    // The height stays at pressPoint.y for the whole drag, so x is the one coordinate that
    // changes.
    auto at = [](engine::PointerAction action, float x) {
        return engine::PointerEvent{
            .action = action, .device = engine::PointerDevice::Mouse, .position = {{x, pressPoint.y}}};
    };
    std::vector<engine::PointerEvent> events{at(engine::PointerAction::Down, pressPoint.x)};
    // A drag of 120 pixels presses at x = 270, moves to 290, 310 and so on up to 390, and releases
    // at 390. The last move already reaches the full distance, so the release adds no movement.
    for (int i = 1; i <= dragFrames; ++i)
        events.push_back(at(engine::PointerAction::Move, pressPoint.x + pixels * static_cast<float>(i) / dragFrames));
    events.push_back(at(engine::PointerAction::Up, pressPoint.x + pixels));
    return events;
}
}  // namespace

GameWorld::GameWorld(Settings settings, const std::string& dataFolder) {
    const std::string data = dataFolder.empty() ? folder.File("data") : dataFolder;
    // The path and the preferences must be in place before the application exists, because the
    // game reads its progress from them once it runs.
    engine::Paths::SetPersistentDataPath(data);
    engine::Prefs::Open(data + "/prefs.sqlite");
    // A level index of 0 writes nothing, so a number already stored in a reused data folder stays
    // in force.
    if (settings.levelIndex > 0) engine::Prefs::SetInt("Level_Index_Key", settings.levelIndex);
    app = std::make_unique<engine::Application>(engine::ApplicationSettings{.headless = true, .seed = settings.seed});
    engine::ui::Screen::SetResolution(screenWidth, screenHeight);
    engine::SceneFiles::Install();
    RegisterGameComponents();
    EXPECT_TRUE(engine::SceneManager::LoadScene("Boot"));
    // The tables and the maps are read in one frame, a few frames before the game scene starts.
    EXPECT_TRUE(StepUntil([] { return LevelConfigDataMgr::Count() > 0; }, bootSeconds)) << "the tables never loaded";
    // StepUntil returns without another step once the tables are there, which leaves this hook its
    // moment before the game scene starts.
    if (settings.beforeScene) settings.beforeScene();
    // The driver's Start builds the first level and asks for the start panel, placed a frame later.
    rkFW::PanelBase* start = nullptr;
    EXPECT_TRUE(StepUntil([&] { return UIMaker::Instance().TryGetExistPanel(EUIName::Start, start); }, bootSeconds))
        << "the start screen never opened";
}

GameWorld::~GameWorld() {
    // The application goes first, while the preferences are still open and the data path is still
    // set, so that anything it does on shutdown finds both.
    app.reset();
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath("");
}

void GameWorld::Step(int frames) { app->RunFrames(frames); }

void GameWorld::DisplayFrame(double seconds) { app->Frame(seconds); }

bool GameWorld::StepUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. The test
    // after the loop catches a condition that came true in the last step.
    for (float waited = 0; waited < seconds; waited += frameSeconds) {
        if (done()) return true;
        Step();
    }
    return done();
}

engine::ui::Button* GameWorld::PanelButton(EUIName uiName, const std::string& path) {
    return UIMaker::Instance().FindButton(uiName, path);
}

bool GameWorld::PressButton(EUIName uiName, const std::string& path, float seconds) {
    // The button is looked up anew in each frame, because the panel may not be open yet and the
    // lookup then gives null.
    const auto answers = [&] {
        engine::ui::Button* button = PanelButton(uiName, path);
        return button && button->IsInteractable();
    };
    if (!StepUntil(answers, seconds)) return false;
    Tap(PanelButton(uiName, path)->GetComponent<engine::ui::RectTransform>()->screenRect().center());
    return true;
}

void GameWorld::Tap(engine::Vector2 pixels) {
    // Each event gets its own frame, so the game sees the button held for one step before it is
    // let go.
    for (engine::PointerAction action : {engine::PointerAction::Down, engine::PointerAction::Up}) {
        engine::InputSystem::Queue({.action = action, .device = engine::PointerDevice::Mouse, .position = pixels});
        Step();
    }
}

bool GameWorld::Play() { return PressButton(EUIName::Start, "PlayBtn"); }

bool GameWorld::Next() {
    rkFW::PanelBase* panel = nullptr;
    // The panel that ended the level is placed a frame after the level ended.
    const auto open = [&](EUIName uiName) { return UIMaker::Instance().TryGetExistPanel(uiName, panel); };
    if (!StepUntil([&] { return open(EUIName::Win) || open(EUIName::Lose); }, bootSeconds)) return false;
    return PressButton(open(EUIName::Win) ? EUIName::Win : EUIName::Lose, "NextBtn");
}

bool GameWorld::Abandon() {
    if (!PressButton(EUIName::Level, "Settings2/SettingBtn")) return false;
    // The menu unfolds in 0.3 s; its items answer only once grown.
    Step(static_cast<int>(0.3f / frameSeconds) + 1);
    return PressButton(EUIName::Level, "Settings2/ReturnBtn");
}

void GameWorld::Drag(float pixels) {
    Aim(pixels);
    Release();
}

void GameWorld::Aim(float pixels) {
    std::vector<engine::PointerEvent> events = DragEvents(pixels);
    // Dropping the final release leaves the press and six moves, which take seven frames and end
    // with the pointer still down.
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
    // The table is indexed by the numeric value of PointerAction, so its order has to match Down,
    // Move, Up.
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

// StepUntil looks at the phase before its first step, so this relies on the shot being under way
// by the end of Drag's last frame.
bool GameWorld::Shoot(float pixels) {
    Drag(pixels);
    return StepUntil([this] { return phase() != GameMain::Phase::Running; });
}

// The scale is linear: 45 degrees take 0.4 of the screen width, 0.4 * 540 = 216 pixels, and 10
// degrees take 48. Negative degrees give a drag to the left.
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

// The level must already be built, since the pointer is dereferenced without a check.
MowerItem& GameWorld::mower() const { return *level().mowerItem; }

std::vector<std::string> GameWorld::AnalyticsEvents() const {
    std::vector<std::string> events;
    for (const nlohmann::ordered_json& line : services::EventLog::Read()) {
        if (line["service"] != "game_analytics" || line["call"] != "NewDesignEvent") continue;
        const nlohmann::ordered_json& parameters = line["parameters"];
        std::string event = parameters["eventId"].get<std::string>();
        // An event without custom fields is its bare id. Otherwise the JSON follows after one
        // space with its keys in logged order, so tests can compare whole strings.
        if (parameters.contains("customFields")) event.append(" ").append(parameters["customFields"].dump());
        events.push_back(event);
    }
    return events;
}
