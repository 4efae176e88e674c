// The analytics of whole levels: start, failure, replay and win reported with the player's level
// number, in the order they happen; the win carries the whole seconds since the (re)start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/GameWorld.h"
#include "engine/core/Time.h"

TEST(AnalyticsTest, AStartAnAbandonAReplayAWinAndTheNextStartAreReportedInOrder) {
    GameWorld world(3);
    ASSERT_TRUE(world.Play());
    world.Step(60);
    ASSERT_TRUE(world.Abandon());
    // Read before the second Play, so the time spent in the abandoned attempt stays out of the
    // expected level_time.
    const float replayStart = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(world.Play());
    world.Step(60);
    ASSERT_TRUE(world.Shoot(GameWorld::PixelsForYaw(-1)));
    ASSERT_TRUE(world.Shoot(GameWorld::PixelsForYaw(4)));
    ASSERT_EQ(world.phase(), GameMain::Phase::Won);
    // The cast drops the fraction, so 7.9 seconds count as 7. The clock is read while the phase is
    // still Won, before Next and Play move on.
    const auto levelTime = static_cast<int>(engine::Time::realtimeSinceStartup() - replayStart);
    ASSERT_GT(levelTime, 5);
    ASSERT_TRUE(world.Next());
    ASSERT_TRUE(world.Play());
    const std::vector<std::string> expected = {
        "game_start",
        R"(level_start {"level_id":"3"})",
        R"(level_fail {"level_id":"3"})",
        R"(level_replay {"level_id":"3"})",
        R"(level_victor {"level_id":"3","level_time":")" + std::to_string(levelTime) + R"("})",
        R"(level_start {"level_id":"4"})",
    };
    // Comparing the whole list also catches extra, missing or swapped events; Next, for instance,
    // must add no entry of its own.
    EXPECT_EQ(world.AnalyticsEvents(), expected);
}

TEST(AnalyticsTest, ALossThenARestartIsReportedAsAFailureAndTheNextPlayAsAReplay) {
    GameWorld world(1);
    ASSERT_TRUE(world.Play());
    // Three equal shots at 20 degrees have to leave the level unfinished for the phase to become
    // Lost.
    for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(world.Shoot(GameWorld::PixelsForYaw(20)));
    ASSERT_EQ(world.phase(), GameMain::Phase::Lost);
    // After a loss Next stays on level 1, so the Play that follows is expected as level_replay
    // with the same id, not as a level_start.
    ASSERT_TRUE(world.Next());
    ASSERT_TRUE(world.Play());
    const std::vector<std::string> expected = {
        "game_start",
        R"(level_start {"level_id":"1"})",
        R"(level_fail {"level_id":"1"})",
        R"(level_replay {"level_id":"1"})",
    };
    EXPECT_EQ(world.AnalyticsEvents(), expected);
}
