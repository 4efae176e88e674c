/*
 * Plays one level in the real game without a window, firing the given aims in turn, and reports
 * what each shot reached and how the level stood. Play starts from an emptied store, presses the
 * start button, and for each aim waits for the aiming phase, feeds in a drag and waits for the
 * shot to be evaluated. Waiting goes through StepUntil, which runs the game frame by frame up to a
 * limit, so a stuck game ends the trial early instead of hanging it. Each input event also joins
 * the outcome's script under its frame number.
 */
#include "levelcheck/LevelTrial.h"

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameLaunch.h"
#include "game/GameMain.h"
#include "game/play/AimForecast.h"
#include "game/play/BaseRole.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/SimpleConfig.h"
#include "game/screens/UIMaker.h"

namespace {
// The executable's default screen, where the drag lengths below turn the mower as intended.
constexpr int screenWidth = 540;
constexpr int screenHeight = 960;
// The press lies on the lawn below the door; the drag is spread over this many steps.
constexpr float pressX = screenWidth * 0.5f;
constexpr float pressY = screenHeight * 0.4f;
constexpr int dragFrames = 6;
// The aiming turns the mower by its full 45 degrees over 0.4 screen widths.
constexpr float fullTurnDegrees = 45;
// With a width of 540 this is 216 pixels, so an aim of 15 degrees drags 72 pixels and one of 44
// ends near x = 481, still on the screen.
constexpr float fullTurnPixels = 0.4f * screenWidth;
// Game time a level may take to ask for its first aim, and a shot to be evaluated.
constexpr int maxWaitFrames = 60 * 60;

// The condition is tested before each frame, so one that already holds costs no game time, and
// once more after the last frame.
bool StepUntil(engine::Application& app, const std::function<bool()>& done) {
    for (int frame = 0; frame < maxWaitFrames; ++frame) {
        if (done()) return true;
        app.RunFrames(1);
    }
    return done();
}

// Counts as Start while there is no GameMain, which lets callers poll from the first frame on.
GameMain::Phase PhaseNow() {
    const GameMain* driver = GameMain::Instance();
    return driver ? driver->phase() : GameMain::Phase::Start;
}

bool AnyBystanderHit() {
    const LevelSceneMgr* level = LevelSceneMgr::Instance();
    if (!level) return false;
    for (const auto& role : level->RoleList())
        if (role && role->IsKill()) return true;
    return false;
}

/// Taps the button at `path` of the panel `uiName` as soon as it answers, through a script whose
/// events join `script`; false when it never answers.
bool PressButton(engine::Application& app, EUIName uiName, const std::string& path, nlohmann::json& script) {
    // Looked up afresh at each call, so a panel that appears only after some frames is found.
    const auto button = [&] { return UIMaker::Instance().FindButton(uiName, path); };
    if (!StepUntil(app, [&] { return button() && button()->IsInteractable(); })) return false;
    const engine::Vector2 at = button()->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    // The frame count belongs to a frame already begun, so the tap is set for the two that follow.
    const int64_t frame = engine::Time::frameCount() + 1;
    nlohmann::json tap = nlohmann::json::array();
    tap.push_back({{"frame", frame}, {"type", "down"}, {"x", at.x}, {"y", at.y}});
    tap.push_back({{"frame", frame + 1}, {"type", "up"}, {"x", at.x}, {"y", at.y}});
    engine::InputSystem::UseScript(*engine::InputScript::Parse(tap.dump(), "levelcheck"));
    for (const auto& event : tap) script.push_back(event);
    return true;
}

}  // namespace

// A positive yaw drags to the right. From frame 100 on, the press falls on 100, the six moves on
// 101 to 106 and the release on 107, at the spot the last move reached.
nlohmann::json LevelTrial::DragScript(float yaw, int64_t firstFrame) {
    const float pixels = yaw / fullTurnDegrees * fullTurnPixels;
    nlohmann::json script = nlohmann::json::array();
    int64_t frame = firstFrame;
    script.push_back({{"frame", frame++}, {"type", "down"}, {"x", pressX}, {"y", pressY}});
    for (int i = 1; i <= dragFrames; ++i)
        script.push_back({{"frame", frame++},
                          {"type", "move"},
                          {"x", pressX + pixels * static_cast<float>(i) / dragFrames},
                          {"y", pressY}});
    script.push_back({{"frame", frame}, {"type", "up"}, {"x", pressX + pixels}, {"y", pressY}});
    return script;
}

LevelTrial::Outcome LevelTrial::Play(const Settings& settings, const std::vector<float>& yaws) {
    // Progress stored by an earlier trial could change this one, so each starts with an empty
    // folder. Everything in the folder is lost, so it must be used for nothing else.
    std::filesystem::remove_all(settings.dataFolder);
    std::filesystem::create_directories(settings.dataFolder);
    engine::Paths::SetPersistentDataPath(settings.dataFolder);
    engine::Prefs::Open(settings.dataFolder + "/prefs.sqlite");
    Outcome outcome;
    {
        // The surrounding block ends the application before the store is closed and the path is
        // reset below.
        engine::Application app({.headless = true, .seed = settings.seed});
        GameLaunch::Install(nullptr, screenWidth, screenHeight);
        const bool started = GameLaunch::Begin({.level = settings.level}) &&
                             StepUntil(app, [] { return SimpleConfig::Instance() != nullptr; });
        if (started && settings.target != Settings::Target::Drawn) {
            // Done before the start button is pressed. Making both ends of the range equal leaves
            // the draw a single value, the highest target; 2 means twice the whole lawn, which no
            // share can reach.
            SimpleConfig& tuning = *SimpleConfig::Instance();
            if (settings.target == Settings::Target::Unreachable) tuning.LevelPassMax = 2;
            tuning.LevelPassMin = tuning.LevelPassMax;
        }
        if (started && PressButton(app, EUIName::Start, "PlayBtn", outcome.script)) {
            for (size_t shot = 0; shot < yaws.size(); ++shot) {
                // When a wait runs out, the loop ends and the outcome keeps the shots evaluated so
                // far.
                if (!StepUntil(app, [] { return PhaseNow() == GameMain::Phase::Aiming; })) break;
                const nlohmann::json drag = DragScript(yaws[shot], engine::Time::frameCount() + 1);
                engine::InputSystem::UseScript(*engine::InputScript::Parse(drag.dump(), "levelcheck"));
                for (const auto& event : drag) outcome.script.push_back(event);
                // The phase is still Aiming while the drag plays. Without this wait the test
                // below, which takes any phase but Running as the end of the shot, would hold at
                // once.
                if (!StepUntil(app, [] { return PhaseNow() == GameMain::Phase::Running; })) break;
                const bool last = shot + 1 == yaws.size();
                // A shot is over when the game leaves the running phase. If asked to stop early,
                // the last shot also ends once no mower is left, ahead of the game's verdict, so
                // won and lost may both stay false.
                const auto evaluated = [&] {
                    if (PhaseNow() != GameMain::Phase::Running) return true;
                    const LevelSceneMgr* level = LevelSceneMgr::Instance();
                    return last && settings.stopAtLastEvaluation && level && level->MowerHashList().empty();
                };
                if (!StepUntil(app, evaluated)) break;
                const LevelSceneMgr* level = LevelSceneMgr::Instance();
                outcome.target = LevelModel::Instance().LevelTarget();
                outcome.shots.push_back(
                    {.yaw = yaws[shot], .share = level ? level->GetFullPercent() : 0, .bystanderHit = AnyBystanderHit()});
                outcome.won = PhaseNow() == GameMain::Phase::Won;
                outcome.lost = PhaseNow() == GameMain::Phase::Lost;
                if (outcome.won || outcome.lost) break;
            }
            // The win counts (and is stored and recorded) once the player moves on from the win screen.
            if (outcome.won) PressButton(app, EUIName::Win, "NextBtn", outcome.script);
            // Read while the application still lives. After a trial of one aim this is the cut of
            // that shot alone, which LevelSearch uses to plan.
            if (const LevelSceneMgr* level = LevelSceneMgr::Instance()) outcome.cut = AimForecast::CutTufts(*level);
        }
    }
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath("");
    return outcome;
}
