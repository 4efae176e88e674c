// Bystanders in whole levels: hitting one of two goes on with the level; hitting the last one
// stops every mower where it is and loses the level 0.15 seconds later, and a shot that ends in
// those 0.15 seconds still reports its progress.
#include <gtest/gtest.h>

#include "config/LevelConfigDataMgr.h"

#include "e2e/support/GameWorld.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/EventManager.h"
#include "game/play/BaseRole.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"
#include "game/play/SimpleConfig.h"

namespace {
int Hit(const LevelSceneMgr& level) {
    int hit = 0;
    for (const BaseRole* role : level.RoleList()) hit += role->IsKill() ? 1 : 0;
    return hit;
}
}  // namespace

TEST(BystanderTest, HittingTheLastStandingBystanderStopsTheMowerAndLosesAMomentLater) {
    GameWorld world(2);
    ASSERT_EQ(world.level().RoleList().size(), 2u);
    world.Play();
    ASSERT_TRUE(world.Shoot(GameWorld::PixelsForYaw(18)));
    EXPECT_EQ(Hit(world.level()), 1);
    EXPECT_EQ(world.phase(), GameMain::Phase::Aiming);

    float lastHitTime = -1;
    const rkFW::EventManager::Handler onHit = [&lastHitTime] { lastHitTime = engine::Time::time(); };
    rkFW::EventManager::Instance().RegisterEvent("LevelHitRoleEvent", onHit);
    world.Drag(GameWorld::PixelsForYaw(-20));
    ASSERT_TRUE(world.StepUntil([&] { return world.phase() == GameMain::Phase::Lost; }, 20));
    rkFW::EventManager::Instance().RemoveEvent("LevelHitRoleEvent", onHit);
    const float lostTime = engine::Time::time();
    EXPECT_EQ(Hit(world.level()), 2);
    EXPECT_NEAR(lostTime - lastHitTime, 0.15f, GameWorld::frameSeconds + 1e-4f);
    EXPECT_EQ(LevelModel::Instance().bullet(), 1);

    // The stopped mower stays where it is and never reports.
    const engine::Vector3 stopped = world.mower().transform().position();
    world.Step(300);
    const engine::Vector3 later = world.mower().transform().position();
    EXPECT_NEAR(later.x, stopped.x, 1e-4f);
    EXPECT_NEAR(later.z, stopped.z, 1e-4f);
    EXPECT_EQ(world.level().MowerHashList().size(), 1u);
    EXPECT_EQ(world.phase(), GameMain::Phase::Lost);
}

TEST(BystanderTest, AShotThatEndsWhileTheLossIsDueStillReportsItsProgressAndIsLostOnce) {
    // Level 1's open lawn with its only bystander just before the end of a four-bounce aim, and a
    // target low enough that the main mower reports at once at the end of its path, without
    // sinking: its report comes within the 0.15 seconds between the last hit and the loss.
    GameWorld world({.seed = 1, .levelIndex = 1, .beforeScene = [] {
                         LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                             .Id = 1, .MapRes = "Level1", .Blank = "[299|319|339]", .Bullet = 3, .DoorType = 0,
                             .DoorWidth = 0}));
                     }});
    SimpleConfig::Instance()->LevelPassMin = 0.05f;
    SimpleConfig::Instance()->LevelPassMax = 0.05f;
    world.Play();

    float hitTime = -1;
    float shotEndTime = -1;
    int shotEnds = 0;
    float progressAtShotEnd = -1;
    const rkFW::EventManager::Handler onHit = [&] { hitTime = engine::Time::time(); };
    const rkFW::EventManager::Handler onShotEnd = [&] {
        ++shotEnds;
        shotEndTime = engine::Time::time();
        progressAtShotEnd = LevelModel::Instance().LevelProgress();
    };
    rkFW::EventManager& events = rkFW::EventManager::Instance();
    events.RegisterEvent("LevelHitRoleEvent", onHit);
    events.RegisterEvent("LevelShotEndEvent", onShotEnd);
    world.Drag(GameWorld::PixelsForYaw(45));
    ASSERT_EQ(world.mower().Path().size(), 5u);
    bool wonOnTheWay = false;
    const bool lost = world.StepUntil(
        [&] {
            wonOnTheWay = wonOnTheWay || world.phase() == GameMain::Phase::Won;
            return world.phase() == GameMain::Phase::Lost;
        },
        20);
    const float lostTime = engine::Time::time();
    world.Step(120);
    events.RemoveEvent("LevelHitRoleEvent", onHit);
    events.RemoveEvent("LevelShotEndEvent", onShotEnd);

    ASSERT_TRUE(lost);
    ASSERT_GT(hitTime, 0);
    ASSERT_TRUE(world.level().MowerHashList().empty()) << "the mower did not report";
    ASSERT_EQ(shotEnds, 1) << "the shot's progress update was lost";
    EXPECT_GT(shotEndTime, hitTime);
    EXPECT_LT(shotEndTime, lostTime);
    EXPECT_GT(progressAtShotEnd, 0.05f);
    EXPECT_FLOAT_EQ(progressAtShotEnd, world.level().GetFullPercent());
    EXPECT_NEAR(lostTime - hitTime, 0.15f, GameWorld::frameSeconds + 1e-4f);
    // One decision only, the loss: the target this shot reached does not win it first, and the
    // loss comes when the delay is over, not at the shot's report.
    EXPECT_FALSE(wonOnTheWay);
    EXPECT_EQ(world.phase(), GameMain::Phase::Lost);
}
