// Bystanders in whole levels: hitting one of two goes on with the level; hitting the last one
// stops every mower where it is and loses the level 0.15 seconds later.
#include <gtest/gtest.h>

#include "e2e/support/GameWorld.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/EventManager.h"
#include "game/play/BaseRole.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"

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
