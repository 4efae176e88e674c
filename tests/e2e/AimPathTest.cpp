// The paths of a shot in whole levels: the aim line, the mower's run and the split door's fan take
// their bounce count from one place, the path drawer's scene data; and every path that leaves the
// lawn ends on its near edge, where the mower started, not out on the sand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/LevelConfigDataMgr.h"
#include "e2e/support/GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/play/DoorItem.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerItem.h"
#include "support/ExpectNear.h"

using engine::Vector3;

namespace {

float Yaw(float degrees) { return GameWorld::PixelsForYaw(degrees); }

Vector3 Flat(Vector3 point) { return {point.x, 0, point.z}; }

/// Level 3 as shipped but without its bystander, so that nothing ends a run early.
GameWorld::Settings LevelThreeWithoutBystander() {
    return {.seed = 1, .levelIndex = 3, .beforeScene = [] {
                LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
                    .Id = 3, .MapRes = "Level3", .Blank = "[512|513]", .Bullet = 2, .DoorType = 3, .DoorWidth = 4}));
            }};
}

// The lawn lies between its side walls' faces at x = ±10, the far wall's face at z = 16.5, and
// its open near edge at the mower's starting line.
constexpr float lawnHalfWidth = 10;
constexpr float lawnFarZ = 16.5f;
// Slack for a path's end: the mower stops with its cutting volume touching the exit wall, which
// stands a tenth of a unit beyond that volume's reach from the start.
constexpr float edgeSlack = 0.15f;

void ExpectOnTheLawn(const std::vector<Vector3>& path, const std::string& what) {
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector3 point = path[i];
        EXPECT_LE(std::abs(point.x), lawnHalfWidth + 1e-3f) << what << ", point " << i;
        EXPECT_LE(point.z, lawnFarZ + 1e-3f) << what << ", point " << i;
        EXPECT_GE(point.z, MowerItem::startPos.z - edgeSlack) << what << ", point " << i;
    }
}

/// A path of `reflectNum` bounces after the first: its start and reflectNum + 1 wall hits, unless
/// it leaves the lawn (through its only open side, the near edge) before its last bounce.
void ExpectBounces(const std::vector<Vector3>& path, int32_t reflectNum, const std::string& what) {
    const size_t allBounces = static_cast<size_t>(reflectNum) + 2;
    if (path.size() == allBounces) return;
    EXPECT_LT(path.size(), allBounces) << what << " bounces too often";
    ASSERT_FALSE(path.empty()) << what;
    EXPECT_NEAR(path.back().z, MowerItem::startPos.z, edgeSlack) << what << " stops short at a wall";
}

std::vector<Vector3> Points(const engine::LineRenderer& line) {
    std::vector<Vector3> points;
    for (const Vector3 point : line.positions) points.push_back(Flat(point));
    return points;
}

class BounceCountTest : public ::testing::TestWithParam<int32_t> {};

}  // namespace

// The mower's reflectNum is scene data; here it is not the usual 3.
TEST_P(BounceCountTest, TheAimLineTheRunAndTheFanAllBounceAsOftenAsTheSceneSays) {
    const int32_t reflectNum = GetParam();
    GameWorld world(LevelThreeWithoutBystander());
    world.level().pathCreator->reflectNum = reflectNum;
    ASSERT_TRUE(world.Play());
    world.Aim(Yaw(1));
    const std::vector<Vector3> aim = world.level().pathCreator->GetPath();
    ExpectBounces(aim, reflectNum, "the aim line");
    DoorItem& door = *world.level().doorItem;
    ASSERT_EQ(door.lineList.size(), 2u);
    std::vector<std::vector<Vector3>> fan;
    for (const engine::Ref<engine::LineRenderer>& line : door.lineList) {
        fan.push_back(Points(*line));
        ExpectBounces(fan.back(), reflectNum, "a line of the fan");
    }

    world.Release();
    const std::vector<Vector3>& run = world.mower().Path();
    ASSERT_GE(run.size(), 2u);
    ExpectNear(run[1], aim[1], 1e-3f);
    ExpectBounces(run, reflectNum, "the main mower's run");
    ASSERT_TRUE(world.StepUntil([&] { return world.level().FissonMowerList().size() == 2; }, 5));
    for (size_t k = 0; k < 2; ++k) {
        const auto& clone = world.level().FissonMowerList()[k];
        ASSERT_TRUE(clone);
        ExpectBounces(clone->Path(), reflectNum, "split mower " + std::to_string(k));
        ExpectNear(clone->Path()[1], fan[k][1], 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(SceneData, BounceCountTest, ::testing::Values(1, 5),
                         [](const auto& info) { return "reflectNum" + std::to_string(info.param); });

TEST(AimPathTest, ARunLeavingTheLawnEndsOnItsNearEdgeAsTheAimLineShowed) {
    // Aimed 30 degrees right in level 1, the path bounces off the right, far and left walls and
    // leaves through the open near edge.
    GameWorld world(1);
    ASSERT_TRUE(world.Play());
    world.Aim(Yaw(30));
    const std::vector<Vector3> aim = world.level().pathCreator->GetPath();
    ExpectOnTheLawn(aim, "the aim line");
    EXPECT_NEAR(aim.back().z, MowerItem::startPos.z, edgeSlack) << "the aim line leaves through the near edge";

    world.Release();
    const std::vector<Vector3> run = world.mower().Path();
    ExpectOnTheLawn(run, "the run");
    // The mower sinks where its run ended.
    ASSERT_TRUE(world.StepUntil([&] { return world.mower().transform().position().y < 0; }, 20));
    const Vector3 end = world.mower().transform().position();
    ExpectNear(Flat(end), run.back(), 1e-3f);
    EXPECT_NEAR(end.z, MowerItem::startPos.z, edgeSlack);
}

TEST(AimPathTest, TheLinesOfTheDoorsFanEndOnTheLawn) {
    // Aimed through level 3's gate, both lines of the fan come back to the near edge.
    GameWorld world(LevelThreeWithoutBystander());
    ASSERT_TRUE(world.Play());
    world.Aim(Yaw(2));
    const DoorItem& door = *world.level().doorItem;
    ASSERT_EQ(door.lineList.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        std::vector<Vector3> line;
        for (const Vector3 point : door.lineList[k]->positions) line.push_back(Flat(point));
        ASSERT_GE(line.size(), 2u);
        ExpectOnTheLawn(line, "line " + std::to_string(k));
        EXPECT_NEAR(line.back().z, MowerItem::startPos.z, edgeSlack) << "line " << k << " leaves through the near edge";
    }
}
