// The split door in whole levels: a clean pass splits the main mower into one mower per line of
// the fan and the shot ends after every mower has reported; a mower that touched a wall first is
// not split.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "e2e/support/GameWorld.h"
#include "engine/core/Log.h"
#include "framework/core/EventManager.h"
#include "game/play/DoorItem.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

/// The identity numbers of the run-end reports so far ("Exsit: <number>" lines).
std::multiset<int32_t> Reports(const LogCapture& log) {
    std::multiset<int32_t> reports;
    for (const std::string& text : log.Texts(LogLevel::Debug)) {
        if (text.rfind("Exsit: ", 0) == 0) reports.insert(std::stoi(text.substr(7)));
    }
    return reports;
}

float Yaw(float degrees) { return GameWorld::PixelsForYaw(degrees); }

/// Counts "LevelShotEndEvent" while alive.
class ShotEndCounter {
public:
    ShotEndCounter() { rkFW::EventManager::Instance().RegisterEvent("LevelShotEndEvent", handler); }
    ~ShotEndCounter() { rkFW::EventManager::Instance().RemoveEvent("LevelShotEndEvent", handler); }
    int count = 0;
    std::multiset<int32_t> reportsAtEnd;
    const LogCapture* log = nullptr;

private:
    rkFW::EventManager::Handler handler = [this] {
        ++count;
        if (log) reportsAtEnd = Reports(*log);
    };
};

}  // namespace

TEST(SplitDoorTest, ACleanPassThroughAFiveWayDoorStartsFourMowersAndTheShotEndsAfterFiveReports) {
    GameWorld world(5);
    EXPECT_TRUE(world.level().doorItem->gameObject().activeSelf());
    EXPECT_EQ(world.level().doorItem->count, 4);
    world.Play();
    LogCapture log;
    ShotEndCounter shotEnds;
    shotEnds.log = &log;
    const int32_t mainMower = world.mower().IdentityNumber();
    world.Drag(Yaw(2));
    ASSERT_TRUE(world.StepUntil([&] { return world.level().FissonMowerList().size() == 4; }));
    std::multiset<int32_t> expected{mainMower};
    for (const auto& clone : world.level().FissonMowerList()) {
        ASSERT_TRUE(clone);
        EXPECT_FALSE(clone->IsMain());
        expected.insert(clone->IdentityNumber());
    }
    EXPECT_EQ(world.level().MowerHashList().size(), 5u);
    ASSERT_TRUE(world.StepUntil([&] { return world.phase() != GameMain::Phase::Running; }));
    EXPECT_EQ(shotEnds.count, 1);
    EXPECT_EQ(shotEnds.reportsAtEnd, expected);
    EXPECT_EQ(Reports(log), expected);
    EXPECT_EQ(world.phase(), GameMain::Phase::Won);
    world.Step();
    for (const auto& clone : world.level().FissonMowerList()) EXPECT_FALSE(clone) << "a split mower outlived its run";
}

TEST(SplitDoorTest, AMowerThatHitAWallBeforePassingTheDoorIsNotSplit) {
    GameWorld world(5);
    world.Play();
    LogCapture log;
    ShotEndCounter shotEnds;
    world.Drag(Yaw(-45));
    // The aimed path bounces off the left wall first and crosses the gate on its second segment.
    const std::vector<engine::Vector3>& path = world.mower().Path();
    ASSERT_GE(path.size(), 3u);
    const engine::Vector3 a = path[1];
    const engine::Vector3 b = path[2];
    ASSERT_LT((a.z - 2) * (b.z - 2), 0);
    const float gateX = a.x + (2 - a.z) / (b.z - a.z) * (b.x - a.x);
    ASSERT_LT(std::abs(gateX), 2.0f);
    ASSERT_TRUE(world.StepUntil([&] { return world.phase() != GameMain::Phase::Running; }));
    EXPECT_TRUE(world.level().FissonMowerList().empty());
    EXPECT_EQ(Reports(log), std::multiset<int32_t>{world.mower().IdentityNumber()});
    EXPECT_EQ(shotEnds.count, 1);
    EXPECT_EQ(world.phase(), GameMain::Phase::Aiming);
}

TEST(SplitDoorTest, ALevelWithoutADoorHidesIt) {
    GameWorld world(2);
    EXPECT_FALSE(world.level().doorItem->gameObject().activeSelf());
}
