// The bouncing path: mirror bounces between walls, at most four wall hits, rays of at most 100
// units, exit walls ending a path only where no wall lies along the ray, and the bend given to
// near head-on bounces when the angle limit is on.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Vector3.h"
#include "game/play/MovePathCreator.h"
#include "game/play/PlayTestSupport.h"
#include "support/ExpectNear.h"

using engine::Vector3;

namespace {

void ExpectPath(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ExpectNear(actual[i], expected[i], 1e-3f);
}

Vector3 Diagonal() { return Vector3{1, 0, 1}.normalized(); }

class MovePathCreatorTest : public ::testing::Test {
protected:
    /// Two walls facing each other at x = ±5, 200 units long: a 45-degree ray zigzags between them.
    void MakeCorridor() {
        play_test::MakeBlock("Wall", {5.5f, 0, 0}, {1, 4, 400});
        play_test::MakeBlock("Wall", {-5.5f, 0, 0}, {1, 4, 400});
    }

    engine::Application app;
};

}  // namespace

TEST_F(MovePathCreatorTest, BouncesMirrorWiseAndStopsAtTheFourthWallHit) {
    MakeCorridor();
    const std::vector<Vector3> path = MovePathCreator::GetWallReflect({0, 0, 0}, Diagonal(), 3, false);
    ExpectPath(path, {{0, 0, 0}, {5, 0, 5}, {-5, 0, 15}, {5, 0, 25}, {-5, 0, 35}});
}

TEST_F(MovePathCreatorTest, TheHitCountLimitsTheBounces) {
    MakeCorridor();
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, Diagonal(), 0, false), {{0, 0, 0}, {5, 0, 5}});
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, Diagonal(), 1, false), {{0, 0, 0}, {5, 0, 5}, {-5, 0, 15}});
}

TEST_F(MovePathCreatorTest, ARayMeetingNothingEndsThirtyUnitsOut) {
    ExpectPath(MovePathCreator::GetWallReflect({1, 0, 2}, {0, 0, 1}, 3, false), {{1, 0, 2}, {1, 0, 32}});
}

TEST_F(MovePathCreatorTest, WallsAndExitWallsBeyondOneHundredUnitsAreNotSeen) {
    play_test::MakeBlock("Wall", {0, 0, 101}, {10, 4, 1});
    play_test::MakeBlock("ExitWall", {0, 0, 102}, {10, 4, 1});
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, {0, 0, 1}, 3, false), {{0, 0, 0}, {0, 0, 30}});
}

TEST_F(MovePathCreatorTest, AWallJustWithinOneHundredUnitsIsHit) {
    play_test::MakeBlock("Wall", {0, 0, 99.5f}, {10, 4, 1});
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, {0, 0, 1}, 0, false), {{0, 0, 0}, {0, 0, 99}});
}

TEST_F(MovePathCreatorTest, AnExitWallEndsThePathWhereNoWallLiesAlongTheRay) {
    play_test::MakeBlock("ExitWall", {0, 0, 40.5f}, {10, 4, 1});
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, {0, 0, 1}, 3, false), {{0, 0, 0}, {0, 0, 40}});
}

struct ExitCase {
    const char* name;
    float exitFaceZ;
    float degrees;  // of the ray from +z toward +x
    Vector3 end;
};

void PrintTo(const ExitCase& given, std::ostream* out) { *out << given.name; }

class ExitStopTest : public MovePathCreatorTest, public ::testing::WithParamInterface<ExitCase> {};

// With a cutting radius of 1.2 the run ends where the mower's cutting volume meets the exit wall.
TEST_P(ExitStopTest, APathLeavingThroughAnExitWallStopsWhereTheCuttingVolumeMeetsIt) {
    const ExitCase& given = GetParam();
    play_test::MakeConfig()->mowerColliderRadius = 1.2f;
    play_test::MakeBlock("ExitWall", {0, 0, given.exitFaceZ + 0.5f}, {40, 4, 1});
    const float radians = given.degrees * 3.14159265f / 180;
    const Vector3 direction{std::sin(radians), 0, std::cos(radians)};
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, direction, 3, false), {{0, 0, 0}, given.end});
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ExitStopTest,
    ::testing::Values(ExitCase{"HeadOn", 40, 0, {0, 0, 38.8f}},
                      // 1.2 short of the face measured across it, 1.2 / cos 60 along the ray.
                      ExitCase{"Oblique", 10, 60, {8.8f * std::tan(3.14159265f / 3), 0, 8.8f}},
                      // Nearer than the radius: the path ends where the ray began.
                      ExitCase{"NearerThanTheRadius", 0.5f, 0, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovePathCreatorTest, AWallBehindAnExitWallStillBouncesThePath) {
    play_test::MakeBlock("ExitWall", {0, 0, 10.5f}, {20, 4, 1});
    play_test::MakeBlock("Wall", {0, 0, 50.5f}, {20, 4, 1});
    const std::vector<Vector3> path = MovePathCreator::GetWallReflect({0, 0, 0}, {0, 0, 1}, 0, false);
    ExpectPath(path, {{0, 0, 0}, {0, 0, 50}});
}

TEST_F(MovePathCreatorTest, WithoutTheAngleLimitAHeadOnBounceComesStraightBack) {
    play_test::MakeConfig();
    play_test::MakeBlock("Wall", {0, 0, 10.5f}, {20, 4, 1});
    const std::vector<Vector3> path = MovePathCreator::GetWallReflect({0, 0, 0}, {0, 0, 1}, 0, false);
    ExpectPath(path, {{0, 0, 0}, {0, 0, 10}});
    play_test::MakeBlock("Wall", {0, 0, -10.5f}, {20, 4, 1});
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, {0, 0, 1}, 1, false), {{0, 0, 0}, {0, 0, 10}, {0, 0, -10}});
}

TEST_F(MovePathCreatorTest, TheAngleLimitBendsANearHeadOnBounceFurtherToItsOwnSide) {
    play_test::MakeConfig(15);
    play_test::MakeBlock("Wall", {0, 0, 10.5f}, {40, 4, 1});
    play_test::MakeBlock("Wall", {0, 0, -10.5f}, {40, 4, 1});
    // Arriving 5 degrees right of the normal, the mirror bounce leaves 5 degrees to the right
    // (+x); the bend adds 15 degrees on that side, so it leaves 20 degrees from the normal.
    const float in = 5 * 3.14159265f / 180;
    const std::vector<Vector3> path =
        MovePathCreator::GetWallReflect({0, 0, 0}, {std::sin(in), 0, std::cos(in)}, 1, true);
    ASSERT_EQ(path.size(), 3u);
    const Vector3 out = (path[2] - path[1]).normalized();
    EXPECT_NEAR(Vector3::Angle(out, {0, 0, -1}), 20, 1e-2f);
    EXPECT_GT(out.x, 0);
}

TEST_F(MovePathCreatorTest, TheAngleLimitLeavesBouncesAwayFromTheNormalAlone) {
    play_test::MakeConfig(15);
    MakeCorridor();
    ExpectPath(MovePathCreator::GetWallReflect({0, 0, 0}, Diagonal(), 1, true), {{0, 0, 0}, {5, 0, 5}, {-5, 0, 15}});
}
