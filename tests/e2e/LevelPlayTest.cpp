// Whole levels played headless through the real input path, with the shipped level table, maps
// and game scene: wins, losses, the last shot, rebuilding and levels whose data are missing. The
// aims were chosen for seed 1; every run with that seed plays out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "config/LevelConfigDataMgr.h"
#include "e2e/support/GameWorld.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "game/play/BaseRole.h"
#include "game/play/DoorItem.h"
#include "game/play/GrassCell2.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"

using engine::LogCapture;
using engine::LogLevel;
using Phase = GameMain::Phase;

namespace {
// Turns an aim angle in degrees into the drag in pixels that Drag and Shoot take. The sign picks
// the side: a positive angle aims towards positive x, a negative one towards negative x.
float Yaw(float degrees) { return GameWorld::PixelsForYaw(degrees); }
}  // namespace

TEST(LevelPlayTest, TheFirstLevelIsBuiltWhenTheSceneStartsAndNothingIsCutBeforeTheFirstShot) {
    GameWorld world;
    world.Step(60);
    EXPECT_EQ(world.level().GetFullPercent(), 0);
    EXPECT_EQ(world.phase(), Phase::Start);
    EXPECT_EQ(LevelModel::Instance().LevelIndex(), 1);
    // The map has 640 cells, and the three blank ones that make room for the bystander get no
    // grass, which leaves 637.
    EXPECT_EQ(world.level().GrassList().size(), 640u - 3u);
    EXPECT_EQ(world.level().RoleList().size(), 1u);
    // A level without a door still has the door object; it is switched off, so the pointer can be
    // followed here.
    EXPECT_FALSE(world.level().doorItem->gameObject().activeSelf());
}

TEST(LevelPlayTest, BuildingALevelReadsEachPrefabsTreeOnceHoweverManyCopiesItMakes) {
    int64_t readBeforeScene = 0;
    // The hook runs inside the GameWorld constructor, before the scene is built. The counter is
    // process-wide, so the baseline has to be taken there and captured by reference; taken after
    // the constructor it would already include the first build.
    GameWorld world({.seed = 1, .levelIndex = 0, .beforeScene = [&] {
                         readBeforeScene = engine::ObjectTreeReader::ObjectsRead();
                     }});
    const int64_t readByFirstBuild = engine::ObjectTreeReader::ObjectsRead() - readBeforeScene;
    const size_t cells = world.level().GrassList().size();
    // The cell count is the yardstick for both bounds below, so it is pinned first: with an empty
    // lawn the comparisons would say nothing.
    ASSERT_EQ(cells, 640u - 3u);
    // The game scene and one read of each template: far fewer objects than the cells, each of
    // which is a cell object with its tufts.
    EXPECT_LT(readByFirstBuild, static_cast<int64_t>(cells));

    // A rebuild makes every cell again from the templates; what it still reads are the copies of
    // live objects (the shot counter's items), which do not grow with the lawn.
    const int64_t readBeforeRebuild = engine::ObjectTreeReader::ObjectsRead();
    ASSERT_TRUE(world.Play());
    // Abandoning is what triggers the rebuild, and the same number of cells afterwards shows that
    // a whole lawn was made again within the measured reads.
    ASSERT_TRUE(world.Abandon());
    ASSERT_EQ(world.level().GrassList().size(), cells);
    EXPECT_LT(engine::ObjectTreeReader::ObjectsRead() - readBeforeRebuild, static_cast<int64_t>(cells));
}

TEST(LevelPlayTest, AShotThatFallsShortOfTheTargetCutsALaneAndAimingResumes) {
    GameWorld world;
    ASSERT_TRUE(world.Play());
    EXPECT_EQ(world.phase(), Phase::Aiming);
    // Unlike Drag, which only gives the input, Shoot also plays the shot out, so the phase read
    // next is the one after the shot was judged.
    ASSERT_TRUE(world.Shoot(Yaw(30)));
    EXPECT_EQ(world.phase(), Phase::Aiming);
    EXPECT_GT(LevelModel::Instance().LevelProgress(), 0.2f);
    EXPECT_LT(LevelModel::Instance().LevelProgress(), LevelModel::Instance().LevelTarget());
    EXPECT_EQ(LevelModel::Instance().bullet(), 2);
    // The same mower is used for the next shot, so it must be back at the start line, z = -16, and
    // facing straight ahead again although it left at 30 degrees.
    const engine::Vector3 back = world.mower().transform().position();
    EXPECT_NEAR(back.z, -16, 1e-3f);
    EXPECT_NEAR(world.mower().transform().eulerAngles().y, 0, 1e-3f);
}

TEST(LevelPlayTest, AnAimThroughTheSplitDoorWinsTheLevel) {
    GameWorld world(4);
    ASSERT_TRUE(world.Play());
    ASSERT_TRUE(world.Shoot(Yaw(4)));
    EXPECT_EQ(world.phase(), Phase::Won);
    EXPECT_GE(LevelModel::Instance().LevelProgress(), LevelModel::Instance().LevelTarget());
    // Shots are left over, so the win comes from reaching the target and not from the shots
    // running out.
    EXPECT_EQ(LevelModel::Instance().bullet(), 2);
}

TEST(LevelPlayTest, ShotsThatNeverReachTheTargetLoseWhenTheyRunOut) {
    GameWorld world(1);
    ASSERT_TRUE(world.Play());
    // Repeating one aim sends the mower over a lane that is already cut, so progress stays under
    // the target. The phase is checked after each of these two shots to show that the loss belongs
    // to the third.
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(world.Shoot(Yaw(30)));
        EXPECT_EQ(world.phase(), Phase::Aiming);
    }
    ASSERT_TRUE(world.Shoot(Yaw(30)));
    EXPECT_EQ(world.phase(), Phase::Lost);
    EXPECT_EQ(LevelModel::Instance().bullet(), 0);
    EXPECT_LT(LevelModel::Instance().LevelProgress(), LevelModel::Instance().LevelTarget());
    // No fourth shot: input stays off.
    world.Drag(Yaw(-30));
    // If the drag were taken, these steps would give the shot time to start and change the count
    // of shots left.
    world.Step(120);
    EXPECT_EQ(LevelModel::Instance().bullet(), 0);
}

TEST(LevelPlayTest, ReachingTheTargetWithTheLastShotWins) {
    GameWorld world(1);
    ASSERT_TRUE(world.Play());
    // Three different aims cut different lanes, so their shares add up. The first two together
    // must stay below the target, or the last shot would decide nothing.
    ASSERT_TRUE(world.Shoot(Yaw(34)));
    ASSERT_TRUE(world.Shoot(Yaw(-44)));
    EXPECT_EQ(world.phase(), Phase::Aiming);
    EXPECT_LT(LevelModel::Instance().LevelProgress(), LevelModel::Instance().LevelTarget());
    ASSERT_TRUE(world.Shoot(Yaw(-26)));
    EXPECT_EQ(LevelModel::Instance().bullet(), 0);
    // With no shots left and the target reached, both endings could apply; the target has to be
    // judged before the empty count.
    EXPECT_EQ(world.phase(), Phase::Won);
}

TEST(LevelPlayTest, ContinueAfterAWinBuildsTheNextLevel) {
    GameWorld world(4);
    ASSERT_TRUE(world.Play());
    ASSERT_TRUE(world.Shoot(Yaw(4)));
    ASSERT_EQ(world.phase(), Phase::Won);
    ASSERT_TRUE(world.Next());
    EXPECT_EQ(world.phase(), Phase::Start);
    EXPECT_EQ(LevelModel::Instance().LevelIndex(), 5);
    // The level number and the table row are held separately, so both are checked to have moved
    // from 4 to 5.
    EXPECT_EQ(LevelModel::Instance().CurLevelConfig()->id(), 5);
    EXPECT_EQ(world.level().RoleList().size(), 3u);
}

TEST(LevelPlayTest, AbandoningARunningShotRebuildsTheLevelWithNothingOfTheLastOneLeft) {
    GameWorld world(5);
    ASSERT_TRUE(world.Play());
    world.Drag(Yaw(1));
    // Stops in the middle of the shot, once four split mowers are on the lawn, so that the
    // abandoned level holds objects of every kind gathered below.
    ASSERT_TRUE(world.StepUntil([&] { return world.level().FissonMowerList().size() == 4; }));
    // These references turn false when their object is destroyed, which is what the check after
    // the rebuild reads. Raw pointers would dangle there. They must be gathered before Abandon,
    // since the level's lists are refilled by it.
    std::vector<engine::Ref<engine::GameObject>> previous;
    for (const auto& cell : world.level().GrassList()) previous.emplace_back(&cell->gameObject());
    for (const auto& wall : world.level().WallList()) previous.push_back(wall);
    for (const auto& role : world.level().RoleGoList()) previous.push_back(role);
    for (const auto& mower : world.level().FissonMowerList()) previous.emplace_back(&mower->gameObject());

    ASSERT_TRUE(world.Abandon());
    for (const auto& object : previous) EXPECT_FALSE(object) << "an object of the abandoned level survived";
    EXPECT_TRUE(world.level().FissonMowerList().empty());
    EXPECT_EQ(world.level().GrassList().size(), 520u - 10u);
    EXPECT_EQ(world.phase(), Phase::Start);

    // The main mower's abandoned run never reports into the rebuilt level.
    world.Step(600);
    // A late report from the old run would show up as a changed phase, a cut share above zero or a
    // mower away from its start.
    EXPECT_EQ(world.phase(), Phase::Start);
    EXPECT_EQ(world.level().GetFullPercent(), 0);
    const engine::Vector3 mower = world.mower().transform().position();
    EXPECT_NEAR(mower.z, -16, 1e-3f);
    EXPECT_NEAR(mower.x, 0, 1e-3f);
    EXPECT_EQ(LevelModel::Instance().LevelIndex(), 5);
    // Abandoning counts as failing the level: the number stays at 5 and the level is marked as
    // failed.
    EXPECT_TRUE(LevelModel::Instance().isFailLevel());
}

TEST(LevelPlayTest, ALevelWhoseMapIsMissingStaysOnTheStartScreen) {
    // The capture has to exist before the world, because the level is built, and the error logged,
    // inside the world's constructor.
    LogCapture log;
    GameWorld world({.seed = 1, .levelIndex = 2, .beforeScene = [] {
                         LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                             .Id = 2, .MapRes = "Missing", .Blank = "", .Bullet = 3, .DoorType = 0, .DoorWidth = 0}));
                     }});
    EXPECT_EQ(log.Count(LogLevel::Error, "no map \"Missing\" for level 2"), 1);
    EXPECT_TRUE(world.level().GrassList().empty());
    // Play itself succeeds, as the button can be pressed, but with no level built the phase does
    // not leave Start, and the drag that follows finds the mower inactive.
    ASSERT_TRUE(world.Play());
    world.Drag(Yaw(10));
    world.Step(60);
    EXPECT_EQ(world.phase(), Phase::Start);
    EXPECT_FALSE(world.mower().gameObject().activeSelf());
}

TEST(LevelPlayTest, ALevelWithoutBystandersIsLostAtTheEndOfItsFirstShot) {
    // Every blank list shorter than three cells: no bystander stands, so none is left unhit.
    GameWorld world({.seed = 1, .levelIndex = 1, .beforeScene = [] {
                         // Replaces the row of level 1 before the scene reads it. The two cells
                         // listed are one short of the three a bystander needs.
                         LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                             .Id = 1, .MapRes = "Level1", .Blank = "[329|330]", .Bullet = 3, .DoorType = 0,
                             .DoorWidth = 0}));
                     }});
    EXPECT_TRUE(world.level().RoleList().empty());
    ASSERT_TRUE(world.Play());
    ASSERT_TRUE(world.Shoot(Yaw(20)));
    // The level is lost with two shots left, so the cause is not the shot count: with an empty
    // list, the condition that no bystander is left standing already holds. The progress above
    // zero shows that the shot still ran and was counted.
    EXPECT_EQ(world.phase(), Phase::Lost);
    EXPECT_EQ(LevelModel::Instance().bullet(), 2);
    EXPECT_GT(LevelModel::Instance().LevelProgress(), 0);
}

TEST(LevelPlayTest, AStoredLevelNumberBelowOneIsPlayedAsLevelOne) {
    LogCapture log;
    // Here levelIndex 0 leaves the choice of level to the stored number, which the hook writes
    // before the scene reads it.
    GameWorld world({.seed = 1, .levelIndex = 0, .beforeScene = [] { engine::Prefs::SetInt("Level_Index_Key", -5); }});
    EXPECT_EQ(log.Count(LogLevel::Warning, "the stored level number -5 is below 1"), 1);
    EXPECT_EQ(LevelModel::Instance().LevelIndex(), 1);
    EXPECT_EQ(world.level().GrassList().size(), 640u - 3u);
    ASSERT_TRUE(world.Play());
    ASSERT_TRUE(world.Shoot(Yaw(30)));
    EXPECT_EQ(world.phase(), Phase::Aiming);
    EXPECT_EQ(LevelModel::Instance().bullet(), 2);
}

TEST(LevelPlayTest, ALevelRowWithValuesOutOfRangeIsPlayedWithSaneOnes) {
    // No shot, a width that is not a number and a cell that is not one: one shot, the gate as the
    // scene has it, and the lawn's first cell keeps its grass.
    LogCapture log;
    GameWorld world({.seed = 1, .levelIndex = 1, .beforeScene = [] {
                         LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                             .Id = 1, .MapRes = "Level1", .Blank = "[329|330|none|331]", .Bullet = 0, .DoorType = 3,
                             .DoorWidth = std::numeric_limits<float>::quiet_NaN()}));
                     }});
    // One warning for each bad value: the shot count of 0, the width and the entry "none".
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
    // The bad entry is dropped and 329, 330 and 331 remain, enough for one bystander. Had "none"
    // been read as cell 0, four cells would be blank and the count would be 636.
    EXPECT_EQ(world.level().GrassList().size(), 640u - 3u);
    EXPECT_EQ(world.level().RoleList().size(), 1u);
    const DoorItem& door = *world.level().doorItem;
    EXPECT_TRUE(door.gameObject().activeSelf());
    const engine::Vector3 gate = door.gameObject().GetComponent<engine::BoxCollider>()->size;
    // Both halves are needed: a width that is not a number fails either one, but infinity would
    // pass the comparison with 0.
    EXPECT_TRUE(std::isfinite(gate.x) && gate.x > 0) << gate.x;
    ASSERT_TRUE(world.Play());
    EXPECT_EQ(LevelModel::Instance().bullet(), 1);
    ASSERT_TRUE(world.Shoot(Yaw(30)));
    // The count of 0 was raised to 1, so this was the only shot and the level must be decided,
    // whichever way it went.
    EXPECT_NE(world.phase(), Phase::Aiming);
}
