// The replay F9 saves in a window is the replay of the current level: a session that won level 1
// and played part of level 2 saves a recording that starts at level 2, from the progress and the
// random state level 2 began with, and replays (headless, in the real executable) the same level-2
// play: the same events, step for step from the level's beginning, and the same progress. Where it
// went shows in a toast over the game, which leaves the pointer to the game and goes after its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelReplay.h"
#include "e2e/support/GameWorld.h"
#include "app/ReplayHeader.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/GameLaunch.h"
#include "game/GameMain.h"
#include "game/play/LevelModel.h"
#include "game/screens/ToastPanel.h"
#include "game/screens/UIMaker.h"
#include "support/LawnshotRun.h"

namespace {

using Progress = std::map<std::string, std::variant<int32_t, std::string>>;

constexpr uint32_t seed = 2;
constexpr int width = 540;
constexpr int height = 960;

/// The event log lines of `data` written after step `levelBegan`, each without its session and
/// clock, and its step counted from `levelBegan`.
std::vector<nlohmann::json> LevelEvents(const std::filesystem::path& data, int64_t levelBegan) {
    std::vector<nlohmann::json> events;
    std::ifstream file(data / "events.jsonl");
    for (std::string line; std::getline(file, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        const int64_t frame = event.at("frame").get<int64_t>();
        if (frame <= levelBegan) continue;
        event.erase("session");
        event.erase("time");
        event["frame"] = frame - levelBegan;
        events.push_back(std::move(event));
    }
    return events;
}

int CountCalls(const std::vector<nlohmann::json>& events, const std::string& call) {
    int count = 0;
    for (const nlohmann::json& event : events) count += event.at("call") == call;
    return count;
}

Progress StoredProgress(const std::filesystem::path& data) {
    engine::Prefs::Open((data / "prefs.sqlite").string());
    Progress progress = engine::Prefs::Entries();
    engine::Prefs::Close();
    return progress;
}

TEST(LevelReplayTest, TheSavedCurrentLevelReplaysThatLevelsPlayStepForStep) {
    TemporaryFolder folder;
    const std::filesystem::path played = folder.Path() / "played";
    std::filesystem::create_directories(played);
    engine::Paths::SetPersistentDataPath(played.string());
    engine::Prefs::Open((played / "prefs.sqlite").string());

    // The session as the executable plays it in a window: recorded from its start, the bot playing.
    std::vector<int64_t> levelsBegan;
    std::optional<std::string> saved;
    int64_t savedAt = 0;
    Progress progressAtSave;
    {
        engine::Application app({.headless = true, .seed = seed});
        GameLaunch::Install(nullptr, width, height);
        const LevelReplay levels(ReplayHeader::OfThisRun(seed, width, height, 0), std::nullopt, std::nullopt);
        GameMain::OnLevelBegin() += [&] { levelsBegan.push_back(engine::Time::frameCount()); };
        ASSERT_TRUE(GameLaunch::Begin({.autoplay = true}));
        // Level 1 is won; level 2 is played up to the end of its first shot, and a little more.
        const auto stepUntil = [&](const std::function<bool(const GameMain&)>& done) {
            for (int step = 0; step < 60 * 60; ++step, app.RunFrames(1))
                if (const GameMain* driver = GameMain::Instance(); driver && done(*driver)) return true;
            return false;
        };
        ASSERT_TRUE(stepUntil([](const GameMain& driver) {
            return LevelModel::Instance().LevelIndex() == 2 && driver.phase() == GameMain::Phase::Aiming;
        })) << "the bot did not win level 1 and start level 2";
        ASSERT_TRUE(stepUntil([](const GameMain& driver) { return driver.phase() == GameMain::Phase::Running; }));
        ASSERT_TRUE(stepUntil([](const GameMain& driver) { return driver.phase() != GameMain::Phase::Running; }));
        app.RunFrames(20);
        saved = levels.SaveCurrentLevel();
        savedAt = engine::Time::frameCount();
        progressAtSave = engine::Prefs::Entries();
    }
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath("");
    ASSERT_TRUE(saved);
    ASSERT_EQ(levelsBegan.size(), 2u) << "the session began levels 1 and 2";
    EXPECT_EQ(std::filesystem::path(*saved).parent_path(), played) << "saved beside the event log";

    const std::optional<engine::InputScript> script = engine::InputScript::Load(*saved);
    ASSERT_TRUE(script);
    const nlohmann::json& header = script->recording();
    EXPECT_EQ(header.at("level"), 2);
    EXPECT_EQ(header.at("progress").at("Level_Index_Key"), 2);
    EXPECT_TRUE(header.contains("random")) << "level 2 began mid-stream; the seed cannot say where";
    // Renumbered from the level's beginning: a run reaches its first level in the steps the
    // session took to reach level 1.
    const int64_t shift = levelsBegan[1] - levelsBegan[0];
    EXPECT_EQ(script->endFrame(), savedAt - shift);
    ASSERT_FALSE(script->steps().empty());
    EXPECT_GT(script->steps().front().frame, levelsBegan[0]) << "only level 2's own input";

    const std::vector<nlohmann::json> original = LevelEvents(played, levelsBegan[1]);
    ASSERT_EQ(CountCalls(LevelEvents(played, 0), "LevelComplete"), 1) << "level 1 was won";
    ASSERT_GE(CountCalls(original, "LevelStarted"), 1) << "level 2 was played";

    TemporaryFolder replayed;
    const ChildRun run = RunLawnshot({"--headless", "--input", *saved}, replayed.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(LevelEvents(replayed.Path(), levelsBegan[0]), original);
    EXPECT_EQ(StoredProgress(replayed.Path()), progressAtSave);
}

ToastPanel* OpenToast() { return dynamic_cast<ToastPanel*>(rkFW::UIManager::Instance().GetExistPanel(ToastPanel::uiPath)); }

TEST(LevelReplayTest, F9ShowsWhereTheReplayWentInAToastThatLeavesThePointerToTheGameAndGoes) {
    std::optional<LevelReplay> levels;
    GameWorld world({.seed = seed, .levelIndex = 0, .beforeScene = [&] {
                         levels.emplace(ReplayHeader::OfThisRun(seed, width, height, 0), std::nullopt, std::nullopt);
                     }});
    const auto toastText = [] { return OpenToast()->Find<engine::ui::Text>("Bg/Text").text; };
    const int stepsShown = static_cast<int>(ToastPanel::showSeconds / GameWorld::frameSeconds + 0.5f);

    const std::optional<std::string> first = levels->SaveCurrentLevel();
    ASSERT_TRUE(first);
    ASSERT_TRUE(world.StepUntil([] { return OpenToast() != nullptr; }, 1)) << "no toast";
    ASSERT_TRUE(world.StepUntil([] { return !UIMaker::Instance().IsExistPanel(EUIName::Load); }, 1)) << "loading";
    EXPECT_EQ(toastText(), "Replay saved: " + *first);
    // Nothing of it takes the pointer: a press where it lies goes to the lawn under it.
    const engine::Vector2 middle = OpenToast()->FindRect("Bg").screenRect().center();
    EXPECT_EQ(engine::ui::EventSystem::Raycast(middle), nullptr);

    // A second save while it shows: the toast names the new file and stays its full time again.
    world.Step(stepsShown / 2);
    const std::optional<std::string> second = levels->SaveCurrentLevel();
    ASSERT_TRUE(second);
    ASSERT_NE(*second, *first);
    ASSERT_NE(OpenToast(), nullptr);
    EXPECT_EQ(toastText(), "Replay saved: " + *second);
    world.Step(stepsShown - 2);
    EXPECT_NE(OpenToast(), nullptr) << "gone before its time";
    world.Step(4);
    EXPECT_EQ(OpenToast(), nullptr) << "still there after its time";
    EXPECT_TRUE(world.Play()) << "the game answers as before";
}

/// The replay above would play the same events with any random state (this level's events do not
/// depend on it), so the hand-over of the state is checked where it happens: the replayed level
/// begins with the recorded state.
TEST(LevelReplayTest, AReplayedLevelBeginsWithTheRandomStateItWasRecordedWith) {
    ReplayHeader replay = ReplayHeader::OfThisRun(seed, width, height, 0);
    replay.random = engine::Random::State{11, 22, 33, 44};
    std::optional<LevelReplay> levels;
    std::vector<engine::Random::State> statesAtBegin;
    GameWorld world({.seed = seed, .levelIndex = 0, .beforeScene = [&] {
                         levels.emplace(std::nullopt, std::nullopt, replay);
                         GameMain::OnLevelBegin() += [&] { statesAtBegin.push_back(engine::Random::GetState()); };
                     }});
    ASSERT_EQ(statesAtBegin.size(), 1u);
    EXPECT_EQ(statesAtBegin[0], replay.random);
    // A level left and built again is a retry, not a beginning: it is not given the state again.
    ASSERT_TRUE(world.Play());
    ASSERT_TRUE(world.Abandon());
    ASSERT_TRUE(world.Play());
    EXPECT_EQ(statesAtBegin.size(), 1u) << "a retry is no level beginning";
}

}  // namespace

