// The split door in whole levels: a clean pass splits the main mower into one mower per line of
// the fan and the shot ends after every mower has reported; a mower that touched a wall first is
// not split; the door splits exactly the aims that pass through its gate, with the split mowers
// born apart on the lines the player saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "config/LevelConfigDataMgr.h"
#include "e2e/support/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "framework/core/EventManager.h"
#include "game/play/DoorItem.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerItem.h"
#include "support/ExpectNear.h"

using engine::LogCapture;
using engine::Vector3;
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

// Level 3's gate: 4 units wide across x = 0, its volume 0.4 deep at z = 2, so the aim enters it
// at z = 1.8; two lines at -30 and +30 degrees.
constexpr float gateHalfWidth = 2;
constexpr float gateNearFaceZ = 1.8f;

/// Level 3 as shipped but without its bystander, so that nothing besides the gate lies on an
/// aim's first segment.
GameWorld::Settings LevelThreeWithoutBystander() {
    return {.seed = 1, .levelIndex = 3, .beforeScene = [] {
                LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                    .Id = 3, .MapRes = "Level3", .Blank = "[512|513]", .Bullet = 2, .DoorType = 3, .DoorWidth = 4}));
            }};
}

/// The drag that aims the mower at its start through the gate's near face at `crossingX`.
float AimAcrossTheGateAt(float crossingX) {
    const float startToGate = gateNearFaceZ - MowerItem::startPos.z;
    return Yaw(std::atan2(crossingX, startToGate) * 180 / 3.14159265f);
}

Vector3 Flat(Vector3 point) { return {point.x, 0, point.z}; }

/// How far `point` lies off the straight line through `from` and `to`, in the x-z plane.
float OffLine(Vector3 point, Vector3 from, Vector3 to) {
    const Vector3 along = Flat(to - from).normalized();
    const Vector3 offset = Flat(point - from);
    return (offset - along * Vector3::Dot(offset, along)).magnitude();
}

struct GateAim {
    const char* name;
    float crossingX;
    bool throughGate;
};

void PrintTo(const GateAim& aim, std::ostream* out) { *out << aim.name; }

class GateAimTest : public ::testing::TestWithParam<GateAim> {};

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
    ASSERT_TRUE(world.Play());
    LogCapture log;
    ShotEndCounter shotEnds;
    shotEnds.log = &log;
    const int32_t mainMower = world.mower().IdentityNumber();
    world.Drag(Yaw(1));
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

// A damaged level table asking for a door of a thousand lines gets the largest door, built and
// played as any other.
TEST(SplitDoorTest, ALevelRecordAskingForTooManyDoorLinesGetsTheLargestDoor) {
    LogCapture log;
    GameWorld world({.seed = 1, .levelIndex = 3, .beforeScene = [] {
                         LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                             .Id = 3, .MapRes = "Level3", .Blank = "", .Bullet = 2, .DoorType = 1000, .DoorWidth = 4}));
                     }});
    EXPECT_EQ(log.Count(LogLevel::Warning, "level 3, column DoorType: 1000 is more than the largest"), 1);
    EXPECT_TRUE(world.level().doorItem->gameObject().activeSelf());
    EXPECT_EQ(world.level().doorItem->count, LevelConfigData::MaxDoorType - 1);
    EXPECT_EQ(world.level().doorItem->lineList.size(), static_cast<size_t>(LevelConfigData::MaxDoorType - 1));
    ASSERT_TRUE(world.Play());
    world.Drag(Yaw(2));
    ASSERT_TRUE(world.StepUntil([&] { return !world.level().FissonMowerList().empty(); }));
    EXPECT_EQ(world.level().FissonMowerList().size(), static_cast<size_t>(LevelConfigData::MaxDoorType - 1));
}

TEST(SplitDoorTest, AMowerThatHitAWallBeforePassingTheDoorIsNotSplit) {
    GameWorld world(5);
    ASSERT_TRUE(world.Play());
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

// Every case drags from straight ahead, so the aims beside the gate pass through it on the way:
// what the door answers must be the final aim's, not an earlier one's.
TEST_P(GateAimTest, TheDoorSplitsExactlyTheAimsThroughItsGateFromWhereTheyCrossIt) {
    const GateAim& given = GetParam();
    GameWorld world(LevelThreeWithoutBystander());
    ASSERT_TRUE(world.Play());
    world.Aim(AimAcrossTheGateAt(given.crossingX));
    DoorItem& door = *world.level().doorItem;
    ASSERT_EQ(door.lineList.size(), 2u);
    const std::vector<Vector3> aim = world.level().pathCreator->GetPath();
    ASSERT_GE(aim.size(), 2u);
    const Vector3 crossing = aim[0] + (aim[1] - aim[0]) * ((gateNearFaceZ - aim[0].z) / (aim[1].z - aim[0].z));
    ASSERT_NEAR(crossing.x, given.crossingX, 0.05f) << "the drag aims where the case says";
    for (const engine::Ref<engine::LineRenderer>& line : door.lineList) {
        if (given.throughGate) {
            ASSERT_GE(line->positions.size(), 2u) << "an aim through the gate shows the fan";
            ExpectNear(Flat(line->positions[0]), crossing, 1e-3f);
        } else {
            EXPECT_TRUE(line->positions.empty()) << "an aim beside the gate shows no fan";
        }
    }
    const std::vector<std::vector<Vector3>> shown{door.lineList[0]->positions, door.lineList[1]->positions};

    world.Release();
    // The mower's cutting volume has left the gate's volume well before the mower is 5 units on.
    ASSERT_TRUE(world.StepUntil([&] { return world.mower().transform().position().z > 5; }, 5));
    const auto& clones = world.level().FissonMowerList();
    if (!given.throughGate) {
        EXPECT_TRUE(clones.empty()) << "a mower aimed beside the gate is not split";
        return;
    }
    ASSERT_EQ(clones.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        ASSERT_TRUE(clones[k]);
        const std::vector<Vector3>& line = shown[k];
        const std::vector<Vector3>& run = clones[k]->Path();
        ASSERT_GE(run.size(), 2u);
        ExpectNear(run[1], Flat(line[1]), 1e-3f);
        for (const Vector3 onLine : {run[0], clones[k]->transform().position()}) {
            EXPECT_LT(OffLine(onLine, line[0], line[1]), 1e-3f) << "split mower " << k << " starts on its line";
            EXPECT_GT(Vector3::Dot(Flat(onLine - line[0]), Flat(line[1] - line[0])), 0) << "past the crossing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aims, GateAimTest,
                         ::testing::Values(GateAim{"Centre", 0, true},
                                           GateAim{"InsideLeftEdge", -(gateHalfWidth - 0.15f), true},
                                           GateAim{"InsideRightEdge", gateHalfWidth - 0.15f, true},
                                           GateAim{"JustOutsideLeftEdge", -(gateHalfWidth + 0.15f), false},
                                           GateAim{"JustOutsideRightEdge", gateHalfWidth + 0.15f, false},
                                           // Within the cutting volume's reach (1.2) of the gate.
                                           GateAim{"OutsideRightWithinReach", gateHalfWidth + 0.8f, false},
                                           GateAim{"FarOutsideLeft", -3 * gateHalfWidth, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitDoorTest, SplitMowersAreBornClearOfEachOtherAndOfTheMainMower) {
    // The mower model is 1.65 units wide: mowers whose centres are closer overlap on screen.
    constexpr float mowerWidth = 1.65f;
    for (const int level : {3, 5}) {
        GameWorld world(level == 3 ? LevelThreeWithoutBystander()
                                   : GameWorld::Settings{.seed = 1, .levelIndex = 5, .beforeScene = {}});
        ASSERT_TRUE(world.Play());
        world.Drag(Yaw(2));
        ASSERT_TRUE(world.StepUntil([&] { return !world.level().FissonMowerList().empty(); }, 5)) << "level " << level;
        std::vector<Vector3> mowers{world.mower().transform().position()};
        for (const auto& clone : world.level().FissonMowerList()) mowers.push_back(clone->transform().position());
        for (size_t a = 0; a < mowers.size(); ++a) {
            for (size_t b = a + 1; b < mowers.size(); ++b) {
                EXPECT_GE(Vector3::Distance(Flat(mowers[a]), Flat(mowers[b])), mowerWidth)
                    << "level " << level << ", mowers " << a << " and " << b << " (0 is the main one)";
            }
        }
    }
}
