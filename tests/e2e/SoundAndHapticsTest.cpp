// What the player hears and feels during whole shots: music from the start, the mowing loop while
// mowers run, a bounce on each wall, the split door, each bystander hit and the level's end, a
// heavy haptic on every collision and on the split; and none of it once the settings mute it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/GameWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"

using engine::LogCapture;
using engine::LogLevel;
using rkFW::SoundVibrationManager;

namespace {

struct Heard {
    int music = 0;
    int mowing = 0;
    int bounce = 0;
    int doorSplit = 0;
    int bystanderHit = 0;
    int win = 0;
    int lose = 0;
    int haptics = 0;
};

/// What the manager started playing and the haptics asked for, as their debug lines tell.
Heard HeardIn(const LogCapture& log) {
    auto plays = [&](const std::string& clip) { return log.Count(LogLevel::Debug, "plays '" + clip + "'"); };
    return {.music = plays("music"),
            .mowing = plays("mowing"),
            .bounce = plays("bounce"),
            .doorSplit = plays("door_split"),
            .bystanderHit = plays("bystander_hit"),
            .win = plays("win"),
            .lose = plays("lose"),
            .haptics = log.Count(LogLevel::Debug, "Haptic HeavyImpact")};
}

/// The manager's looping-effect source (the third it adds).
const engine::AudioSource& LoopSource() {
    return *SoundVibrationManager::Instance().gameObject().GetComponents<engine::AudioSource>().at(2);
}

GameWorld::Settings Level(int32_t index, bool muted) {
    return {.seed = 1, .levelIndex = index, .beforeScene = [muted] {
                if (!muted) return;
                // The settings menu's two switches.
                SoundVibrationManager::Instance().MuteSoundAndMusic(true);
                SoundVibrationManager::Instance().MuteVibration(true);
            }};
}

float Yaw(float degrees) { return GameWorld::PixelsForYaw(degrees); }

TEST(SoundAndHapticsTest, AShotThroughTheDoorThatBouncesAndWinsIsHeardAndFeltAtEachEvent) {
    LogCapture log;
    GameWorld world(Level(4, false));
    world.Play();
    world.Step(5);
    EXPECT_EQ(HeardIn(log).music, 1) << "the music starts with the game";

    world.Drag(Yaw(-6));
    ASSERT_TRUE(world.StepUntil([&] { return HeardIn(log).doorSplit > 0; }, 10));
    EXPECT_TRUE(LoopSource().isPlaying()) << "the mowing loop plays while the mowers run";
    ASSERT_TRUE(world.StepUntil([&] { return world.phase() != GameMain::Phase::Running; }));
    world.Step(5);
    ASSERT_EQ(world.phase(), GameMain::Phase::Won);

    const Heard heard = HeardIn(log);
    EXPECT_EQ(heard.mowing, 1);
    EXPECT_FALSE(LoopSource().isPlaying()) << "and stops once none runs";
    EXPECT_EQ(heard.doorSplit, 1);
    EXPECT_GE(heard.bounce, 1);
    EXPECT_EQ(heard.bystanderHit, 0);
    EXPECT_EQ(heard.win, 1);
    EXPECT_EQ(heard.lose, 0);
    // Every bounce and the split shake the phone; exit walls do too, without a sound.
    EXPECT_GE(heard.haptics, heard.bounce + heard.doorSplit);
    EXPECT_EQ(heard.music, 1) << "a new level keeps the music running";
}

TEST(SoundAndHapticsTest, EachBystanderHitIsHeardAndFeltAndTheLostLevelEndsOnItsSting) {
    LogCapture log;
    GameWorld world(Level(2, false));
    world.Play();
    ASSERT_TRUE(world.Shoot(Yaw(18)));
    EXPECT_EQ(HeardIn(log).bystanderHit, 1);
    EXPECT_FALSE(LoopSource().isPlaying());
    const int hapticsBefore = HeardIn(log).haptics;
    EXPECT_GE(hapticsBefore, 1);

    world.Drag(Yaw(-20));
    ASSERT_TRUE(world.StepUntil([&] { return world.phase() == GameMain::Phase::Lost; }, 20));
    world.Step(5);
    const Heard heard = HeardIn(log);
    EXPECT_EQ(heard.bystanderHit, 2);
    EXPECT_GT(heard.haptics, hapticsBefore);
    EXPECT_EQ(heard.lose, 1);
    EXPECT_EQ(heard.win, 0);
    EXPECT_FALSE(LoopSource().isPlaying()) << "the stopped mowers are not heard";
}

TEST(SoundAndHapticsTest, WithSoundMusicAndVibrationMutedTheSameShotsAreSilentAndStill) {
    LogCapture log;
    {
        GameWorld world(Level(4, true));
        world.Play();
        ASSERT_TRUE(world.Shoot(Yaw(-6)));
        world.Step(5);
        EXPECT_EQ(world.phase(), GameMain::Phase::Won) << "the same shot";
    }
    {
        GameWorld world(Level(2, true));
        world.Play();
        ASSERT_TRUE(world.Shoot(Yaw(18)));
        world.Drag(Yaw(-20));
        ASSERT_TRUE(world.StepUntil([&] { return world.phase() == GameMain::Phase::Lost; }, 20));
        world.Step(5);
    }
    EXPECT_EQ(log.Count(LogLevel::Debug, "SoundVibrationManager: plays"), 0);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Haptic "), 0);
}

}  // namespace
