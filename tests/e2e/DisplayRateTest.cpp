// A shot's outcome does not hang on the display's frame rate: the same input script, played at 15,
// 30, 60 and 144 frames a second, hits the same bystanders, splits at the same door, cuts the same
// share of the lawn at the same step and writes the same event log, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/support/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Paths.h"
#include "framework/core/EventManager.h"
#include "game/play/BaseRole.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "services/EventLog.h"

namespace {

struct Shot {
    const char* name;
    int32_t level;
    float yaw;
    /// What the shot does at 60 frames a second, so that the comparison is about a real outcome.
    int bystandersHit;
    int mowersReported;
    GameMain::Phase phase;
    friend void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
};

/// Everything a shot leaves behind that must not depend on the display.
struct Outcome {
    int64_t shotEndStep = 0;
    float cutShare = -1;
    int bystandersHit = 0;
    int mowersReported = 0;
    GameMain::Phase phase = GameMain::Phase::Start;
    /// The event log's lines without the session id, which differs between runs by design.
    std::vector<std::string> eventLog;
};

/// The simulation step of the drag's press, counted from the press of the play button; its moves
/// and release follow one step apart, so at the slower rates several of them fall into one display
/// frame.
constexpr int64_t pressStep = 10;
/// Simulation steps each run lasts after play starts: the shot, its evaluation and a while after.
/// A multiple of four, so that frames of four steps end on it too.
constexpr int64_t runSteps = 60 * 9;

Outcome Play(const Shot& shot, double framesPerSecond) {
    GameWorld world(shot.level);
    EXPECT_TRUE(world.Play());
    const std::string scriptPath = engine::Paths::PersistentDataPath() + "/drag.json";
    std::ofstream(scriptPath) << GameWorld::DragScript(GameWorld::PixelsForYaw(shot.yaw), engine::Time::frameCount() + pressStep).dump();
    EXPECT_TRUE(engine::InputSystem::LoadScript(scriptPath));

    Outcome outcome;
    engine::LogCapture log;
    const rkFW::EventManager::Handler onShotEnd = [&] {
        if (outcome.shotEndStep != 0) return;
        outcome.shotEndStep = engine::Time::frameCount();
        outcome.cutShare = LevelModel::Instance().LevelProgress();
        for (const auto& role : world.level().RoleList()) outcome.bystandersHit += role->IsKill() ? 1 : 0;
        for (const std::string& text : log.Texts(engine::LogLevel::Debug))
            outcome.mowersReported += text.rfind("Exsit: ", 0) == 0 ? 1 : 0;
    };
    rkFW::EventManager::Instance().RegisterEvent("LevelShotEndEvent", onShotEnd);
    const int64_t start = engine::Time::frameCount();
    while (engine::Time::frameCount() - start < runSteps) world.DisplayFrame(1.0 / framesPerSecond);
    rkFW::EventManager::Instance().RemoveEvent("LevelShotEndEvent", onShotEnd);
    EXPECT_EQ(engine::Time::frameCount() - start, runSteps);
    outcome.phase = world.phase();
    // Ending the level logs the outcome, stamped with the step and the clock.
    if (outcome.phase == GameMain::Phase::Won || outcome.phase == GameMain::Phase::Lost)
        EXPECT_TRUE(world.Next());
    else
        EXPECT_TRUE(world.Abandon());

    for (nlohmann::ordered_json line : services::EventLog::Read()) {
        line.erase("session");
        outcome.eventLog.push_back(line.dump());
    }
    return outcome;
}

class DisplayRateTest : public ::testing::TestWithParam<Shot> {};

TEST_P(DisplayRateTest, TheSameScriptPlaysTheSameShotAtAnyFrameRate) {
    const Shot& shot = GetParam();
    const Outcome reference = Play(shot, 60);
    ASSERT_NE(reference.shotEndStep, 0) << "the shot never ended";
    EXPECT_EQ(reference.bystandersHit, shot.bystandersHit);
    EXPECT_EQ(reference.mowersReported, shot.mowersReported);
    EXPECT_EQ(reference.phase, shot.phase);
    EXPECT_GT(reference.cutShare, 0);

    for (const double fps : {15.0, 30.0, 144.0}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const Outcome outcome = Play(shot, fps);
        EXPECT_EQ(outcome.shotEndStep, reference.shotEndStep);
        EXPECT_EQ(outcome.cutShare, reference.cutShare);
        EXPECT_EQ(outcome.bystandersHit, reference.bystandersHit);
        EXPECT_EQ(outcome.mowersReported, reference.mowersReported);
        EXPECT_EQ(outcome.phase, reference.phase);
        EXPECT_EQ(outcome.eventLog, reference.eventLog);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, DisplayRateTest,
    ::testing::Values(Shot{"HitsABystander", 2, 18, 1, 1, GameMain::Phase::Aiming},
                      Shot{"SplitsAtTheDoorAndWins", 4, 4, 2, 3, GameMain::Phase::Won}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
