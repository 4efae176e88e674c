// Bystanders in whole levels: they read at a glance, a hit is unmistakable (the figure flies,
// the camera shakes, a burst goes off), hitting one of two goes on with the level; hitting the
// last one stops every mower where it is and loses the level 0.15 seconds later, and a shot that
// ends in those 0.15 seconds still reports its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "config/LevelConfigDataMgr.h"
#include "e2e/support/GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/EventManager.h"
#include "game/play/BaseRole.h"
#include "game/play/RoleRagdoll.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"
#include "game/play/SimpleConfig.h"

namespace {
int Hit(const LevelSceneMgr& level) {
    int hit = 0;
    for (const engine::Ref<BaseRole>& role : level.RoleList()) hit += role->IsKill() ? 1 : 0;
    return hit;
}

/// Pixel size (width, height) of the screen rectangle that a box of `size` around `center`, in
/// the local space of `placement`, covers in the main camera's view.
engine::Vector2 ScreenSize(const engine::Transform& placement, engine::Vector3 center, engine::Vector3 size) {
    const engine::Camera& camera = *engine::Camera::main();
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            for (const float z : {-0.5f, 0.5f}) {
                const engine::Vector3 corner = center + engine::Vector3::Scale(size, {x, y, z});
                const engine::Vector3 pixel = camera.WorldToScreenPoint(placement.TransformPoint(corner));
                left = std::min(left, pixel.x);
                right = std::max(right, pixel.x);
                bottom = std::min(bottom, pixel.y);
                top = std::max(top, pixel.y);
            }
        }
    }
    return {right - left, top - bottom};
}

engine::Vector2 ScreenPoint(engine::Vector3 world) {
    const engine::Vector3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
    return {pixel.x, pixel.y};
}
}  // namespace

TEST(BystanderTest, ABystanderIsAboutTheMowersSizeOnScreenAndItsVolumeHoldsItsWholeFigure) {
    GameWorld world;  // level 1: one bystander in the middle of the lawn
    ASSERT_EQ(world.level().RoleList().size(), 1u);
    const BaseRole& role = *world.level().RoleList().front();
    const auto* volume = role.gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    const engine::Vector2 figure = ScreenSize(role.transform(), volume->center, volume->size);
    // The mower's body is a unit cube scaled to its size.
    const engine::Transform* body = world.mower().transform().Find("LM/Model/Body");
    ASSERT_NE(body, nullptr);
    const engine::Vector2 mower = ScreenSize(*body, {0, 0, 0}, {1, 1, 1});
    EXPECT_GT(figure.x, 0.9f * mower.x) << "figure " << figure.x << " px wide, mower " << mower.x;
    EXPECT_GT(figure.y, 0.9f * mower.y) << "figure " << figure.y << " px high, mower " << mower.y;

    // The volume a mower touches is the figure the player sees: every limb lies inside it.
    for (const engine::Ref<engine::Collider>& limb : role.roleRagdoll->ragdollColliders) {
        ASSERT_NE(limb, nullptr);
        const engine::Vector3 at = role.transform().InverseTransformPoint(limb->transform().position());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::fabs(at[axis] - volume->center[axis]), volume->size[axis] * 0.5f) << limb->name();
        }
    }
}

TEST(BystanderTest, AHitFlingsTheFigureVisiblyShakesTheCameraAndBurstsWhereItStood) {
    GameWorld world(2);
    ASSERT_TRUE(world.Play());
    engine::Transform& camera = engine::Camera::main()->transform();
    const engine::Vector3 cameraPlace = camera.position();
    const BaseRole* hit = nullptr;
    engine::Vector2 stoodAt;
    const rkFW::EventManager::Handler onHit = [&] {
        for (const engine::Ref<BaseRole>& role : world.level().RoleList())
            if (role->IsKill()) hit = role.get();
        stoodAt = ScreenPoint(hit->transform().position());
    };
    rkFW::EventManager::Instance().RegisterEvent("LevelHitRoleEvent", onHit);
    world.Drag(GameWorld::PixelsForYaw(18));
    ASSERT_TRUE(world.StepUntil([&] { return hit != nullptr; }, 10));
    rkFW::EventManager::Instance().RemoveEvent("LevelHitRoleEvent", onHit);

    // A burst from particle data goes off where the figure was hit.
    ASSERT_NE(hit->hitEffect, nullptr);
    world.Step();
    EXPECT_GE(static_cast<int>(hit->hitEffect->particles().size()), hit->hitEffect->burstCount);

    // During the fling the camera shakes and the figure flies clear of where it stood.
    float farthestShake = 0;
    float farthestFlight = 0;
    const engine::Vector3 volumeSize = hit->gameObject().GetComponent<engine::BoxCollider>()->size;
    const float figureWidth = ScreenSize(hit->transform(), {0, 0, 0}, volumeSize).x;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        farthestShake = std::max(farthestShake, engine::Vector3::Distance(camera.position(), cameraPlace));
        farthestFlight = std::max(farthestFlight, (ScreenPoint(hit->transform().position()) - stoodAt).magnitude());
    }
    EXPECT_GT(farthestShake, 0.2f);
    EXPECT_GT(farthestFlight, 1.5f * figureWidth) << "the fling covered " << farthestFlight << " px";
    // The shake is short and leaves the camera where it was.
    EXPECT_EQ(camera.position(), cameraPlace);
}

TEST(BystanderTest, HittingTheLastStandingBystanderStopsTheMowerAndLosesAMomentLater) {
    GameWorld world(2);
    ASSERT_EQ(world.level().RoleList().size(), 2u);
    ASSERT_TRUE(world.Play());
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
                             .Id = 1, .MapRes = "Level1", .Blank = "[279|299|319]", .Bullet = 3, .DoorType = 0,
                             .DoorWidth = 0}));
                     }});
    SimpleConfig::Instance()->LevelPassMin = 0.05f;
    SimpleConfig::Instance()->LevelPassMax = 0.05f;
    ASSERT_TRUE(world.Play());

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
