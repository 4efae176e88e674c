// The split door: the fan of lines while aiming, the gate's width, the lines kept across levels,
// and the split itself, once per shot and only for the main mower passing the gate untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "DoorTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "support/ExpectNear.h"

using namespace engine;
using namespace door_test;

namespace {

// The size check comes first so that the loop cannot read past the shorter list. A failed ASSERT
// leaves only this helper, so the calling test carries on with its next statement.
void ExpectPath(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectNear(actual[i], expected[i], what + ", point " + std::to_string(i));
}

// Directions come in pairs, 30 degrees further out each time, with the negative side first. Five
// lines aimed at yaw 10 make two pairs: 10 - 30 = -20 and 10 + 30 = 40, then 10 - 60 = -50 and 10
// + 60 = 70. The fifth line has no partner and adds no direction.
struct FanCase {
    const char* name;
    int32_t count;
    float aimYaw;
    std::vector<float> yaws;  // of the fan's directions, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of FanCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const FanCase& fan, std::ostream* out) { *out << fan.name; }

class FanTest : public DoorScene, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanTest, AimThroughTheGateFansPairsOfLinesAroundTheAimInOrder) {
    const FanCase& fan = GetParam();
    // The count goes in before the aim, because the aim works out the fan for the count held at
    // that moment.
    door->SetCount(fan.count);
    // The ray's direction need not be of unit length.
    door->SetRay(crossing, Ray{{0, 0.5f, -16}, Heading(fan.aimYaw) * 3}, 3);
    // Holds for the counts 0 and 1 too: the aim counts as through the gate even when there is no
    // fan to show.
    EXPECT_TRUE(door->isThrough);
    ExpectNear(door->hitPoint, crossing, "hit point");
    ASSERT_EQ(door->directionList.size(), fan.yaws.size());
    ASSERT_EQ(door->pathList.size(), fan.yaws.size());
    for (size_t k = 0; k < fan.yaws.size(); ++k) {
        ExpectNear(door->directionList[k], Heading(fan.yaws[k]), "direction " + std::to_string(k));
        ExpectPath(door->pathList[k], FanPath(fan.yaws[k], false), "path " + std::to_string(k));
    }

    // Each counted line gets an object, the odd one included: a count of 3 gives three lines but
    // only two directions and paths.
    ASSERT_EQ(door->lineList.size(), static_cast<size_t>(std::max(fan.count, 0)));
    for (size_t k = 0; k < door->lineList.size(); ++k) {
        LineRenderer* line = door->lineList[k].get();
        EXPECT_TRUE(line->gameObject().activeSelf()) << "line " << k;
        if (k < fan.yaws.size()) {
            // The drawn points are raised to y 1.5, while pathList above keeps the heights that
            // GetWallReflect returned.
            ExpectPath(line->positions, FanPath(fan.yaws[k], true), "line " + std::to_string(k));
        } else {
            EXPECT_TRUE(line->positions.empty()) << "line " << k << " has no partner and stays empty";
        }
    }
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Counts, FanTest,
    ::testing::Values(FanCase{"NoLines", 0, 0, {}}, FanCase{"OneLineStaysEmpty", 1, 0, {}},
                      FanCase{"Two", 2, 0, {-30, 30}}, FanCase{"ThirdStaysEmpty", 3, 0, {-30, 30}},
                      FanCase{"Four", 4, 0, {-30, 30, -60, 60}}, FanCase{"FiveAimedAside", 5, 10, {-20, 40, -50, 70}},
                      FanCase{"Six", 6, 0, {-30, 30, -60, 60, -90, 90}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorScene, LinesAreMadeFromTheHiddenTemplateOnDemandAndKeptAcrossLevels) {
    GameObject* lineTemplate = &door->transform().Find("Line")->gameObject();
    EXPECT_FALSE(lineTemplate->activeSelf());
    EXPECT_EQ(door->linePrefab, lineTemplate);
    EXPECT_TRUE(door->lineList.empty());

    door->SetCount(4);
    AimStraight();
    ASSERT_EQ(door->lineList.size(), 4u);
    // A copy of the list, so the later comparisons show that the door still holds the very same
    // line objects in the same order.
    const std::vector<Ref<LineRenderer>> made = door->lineList;
    for (size_t k = 0; k < made.size(); ++k) {
        Transform& line = made[k]->transform();
        EXPECT_EQ(made[k]->name(), "line_" + std::to_string(k));
        EXPECT_EQ(line.parent(), &door->transform());
        // The scene puts the template at (1, 2, 3) with a scale of 2, so a line that merely kept
        // the template's placement would fail here.
        EXPECT_EQ(line.localPosition(), Vector3::zero()) << "placement reset";
        EXPECT_EQ(line.localScale(), Vector3::one());
        EXPECT_EQ(line.localRotation(), Quaternion::identity());
        EXPECT_FALSE(made[k]->positions.empty());
    }
    EXPECT_FALSE(lineTemplate->activeSelf()) << "the template itself is never shown";

    // A level with two lines: the third and fourth stay, hidden and empty.
    door->SetCount(2);
    EXPECT_EQ(door->lineList, made);
    for (size_t k = 0; k < 4; ++k) {
        // Lowering the count empties all four lines at once; the two that stay shown get points
        // again only at the next aim.
        EXPECT_EQ(made[k]->gameObject().activeSelf(), k < 2) << "line " << k;
        EXPECT_TRUE(made[k]->positions.empty()) << "line " << k;
    }
    AimStraight();
    EXPECT_EQ(door->directionList.size(), 2u);
    EXPECT_FALSE(made[2]->gameObject().activeSelf());

    door->SetCount(4);
    EXPECT_EQ(door->lineList, made) << "no new lines for a count seen before";
    // Five children come from the scene (two posts, the panel, the floor and the template) and
    // four are the lines.
    EXPECT_EQ(door->transform().childCount(), 5 + 4);
}

struct WidthCase {
    float width;
    float passage;  // expected size of the volume along x
    float postX;    // expected world x of the right post (the left one mirrors it)
    float panelScale;
};

void PrintTo(const WidthCase& given, std::ostream* out) { *out << "width " << given.width; }

class WidthTest : public DoorScene, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthTest, WidthSetsThePassageAndPutsThePostsHalfAUnitOutside) {
    const WidthCase& given = GetParam();
    // Moves the gate along z only: the posts' world x still equals their offset from the gate,
    // while a z lost on the way would show up.
    door->transform().SetPosition({0, 0, 2});
    const Vector3 left = door->leftGoalpostTrans->transform().position();
    const Vector3 right = door->rightGoalpostTrans->transform().position();
    door->SetDoorWidth(given.width);
    BoxCollider* passage = door->doorCollider.get();
    EXPECT_FLOAT_EQ(passage->size.x, given.passage);
    EXPECT_FLOAT_EQ(passage->size.y, 2);
    EXPECT_FLOAT_EQ(passage->size.z, 0.5f);
    ExpectNear(door->leftGoalpostTrans->transform().position(), {-given.postX, left.y, left.z}, "left post");
    ExpectNear(door->rightGoalpostTrans->transform().position(), {given.postX, right.y, right.z}, "right post");
    for (GameObject* part : {door->wallTrans.get(), door->floorTrans.get()}) {
        EXPECT_FLOAT_EQ(part->transform().localScale().x, given.panelScale) << part->name();
    }
    // The panel and the floor start with different z scales, 1 and 0.05, and each must keep its
    // own.
    EXPECT_FLOAT_EQ(door->wallTrans->transform().localScale().z, 1) << "only x changes";
    EXPECT_FLOAT_EQ(door->floorTrans->transform().localScale().z, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Widths, WidthTest,
                         ::testing::Values(WidthCase{6, 6, 3.5f, 0.7f}, WidthCase{2.5f, 2.5f, 1.75f, 0.35f},
                                           // 0 or less keeps the gate as the scene made it.
                                           WidthCase{0, 4, 2.5f, 0.5f}, WidthCase{-3, 4, 2.5f, 0.5f}));

TEST_F(DoorScene, AMissedAimForgetsTheFanAndFiringKeepsTheLastAim) {
    door->SetCount(4);
    AimStraight();
    const std::vector<Vector3> directions = door->directionList;

    // The two calls are opposites: ClearDoorLine drops the aim but leaves the line objects active,
    // while HideAllLine deactivates the objects and keeps the aim for the split.
    door->ClearDoorLine();
    EXPECT_FALSE(door->isThrough);
    EXPECT_TRUE(door->directionList.empty());
    EXPECT_TRUE(door->pathList.empty());
    for (const engine::Ref<LineRenderer>& line : door->lineList) {
        EXPECT_TRUE(line->positions.empty());
        EXPECT_TRUE(line->gameObject().activeSelf()) << "a miss leaves the lines shown";
    }

    AimStraight();
    // Set by hand to stand for a gate already used by an earlier shot.
    door->isTriggered = true;
    door->HideAllLine();
    EXPECT_TRUE(door->isThrough) << "the shot was aimed through the gate";
    EXPECT_FALSE(door->isTriggered) << "armed for the new shot";
    for (const engine::Ref<LineRenderer>& line : door->lineList) EXPECT_FALSE(line->gameObject().activeSelf());
    EXPECT_EQ(door->directionList, directions) << "the split uses the last aim";
}

TEST_F(DoorScene, AMowerAimedBesideTheGateIsNotSplitWhenItsCuttingVolumeGrazesIt) {
    door->SetCount(4);
    AimStraight();
    door->ClearDoorLine();
    door->HideAllLine();
    // The cutting volume is 0.5 in radius: 2.3 beside the centre it overlaps the 4-unit gate.
    Drive(*mower, -3, 3, 2.3f);
    // The cutting ball spans x 1.8 to 2.8 and the gate ends at 2, so the two do overlap. The aim
    // cleared beforehand is what has to keep the door from triggering.
    EXPECT_FALSE(door->isTriggered);
    EXPECT_TRUE(level->FissonMowerList().empty());
}

TEST_F(DoorScene, TheMowersAimLineTellsTheDoorWhereItCrossesAndClearsItWhenItMisses) {
    door->SetCount(2);
    MovePathCreator& aim = *level->pathCreator;
    aim.RefreshLine();
    EXPECT_TRUE(door->isThrough);
    // The path drawer sits half a unit up and the gate is 0.5 deep around z 0, which puts the
    // entry at y 0.5 and z -0.25.
    ExpectNear(door->hitPoint, crossing, "the aim enters the gate's near face");
    ExpectPath(door->lineList[0]->positions, FanPath(-30, true), "line 0");
    ExpectPath(door->lineList[1]->positions, FanPath(30, true), "line 1");

    // Seen from z -16, a turn of 30 degrees is about 9 units aside at the gate, far beyond its
    // half width of 2.
    mower->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    aim.RefreshLine();
    EXPECT_FALSE(door->isThrough);
    for (const engine::Ref<LineRenderer>& line : door->lineList) {
        EXPECT_TRUE(line->positions.empty());
        EXPECT_TRUE(line->gameObject().activeSelf());
    }
}

TEST_F(DoorScene, AGateBeyondTheAimsFirstBounceGetsNoFan) {
    door->SetCount(2);
    MovePathCreator& aim = *level->pathCreator;
    aim.RefreshLine();
    // Checked before the wall goes up, so that the lost aim below can only come from the wall.
    ASSERT_TRUE(door->isThrough);
    // A wall across the lane between the mower and the gate: the mower bounces before the gate.
    MakeBlock("Wall", {0, 1, -6}, {4, 2, 0.5f});
    aim.RefreshLine();
    EXPECT_FALSE(door->isThrough);
    EXPECT_TRUE(door->directionList.empty());
    for (const engine::Ref<LineRenderer>& line : door->lineList) EXPECT_TRUE(line->positions.empty());
}

TEST_F(DoorScene, MainMowerLeavingTheGateUntouchedSplitsOncePerShotAlongTheFan) {
    door->SetCount(4);
    AimStraight();
    door->HideAllLine();
    // Placed straight in front of the gate and moved out at the far side, in quarter-unit steps
    // with a frame after each.
    Drive(*mower, -3, 3);
    EXPECT_TRUE(door->isTriggered);
    const auto& clones = level->FissonMowerList();
    ASSERT_EQ(clones.size(), 4u);
    const float yaws[] = {-30, 30, -60, 60};
    // Born this far out, neighbouring lines 30 degrees apart are splitSpacing apart; the controller
    // places each split mower one unit along its path, so the path starts one unit short of that.
    const float bornAt = door->splitSpacing / (2 * std::sin(15 * 3.14159265f / 180));
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_TRUE(clones[k]) << k;
        EXPECT_FALSE(clones[k]->IsMain());
        std::vector<Vector3> expected = FanPath(yaws[k], false);
        // Two points at distance r with 30 degrees between them are 2 * r * sin(15) apart, which
        // bornAt solves for r. For a spacing of 1 that is about 1.93, so the path would start 0.93
        // from the crossing.
        expected[0] = crossing + Heading(yaws[k]) * (bornAt - 1);
        ExpectPath(clones[k]->Path(), expected, "split mower " + std::to_string(k));
    }
    EXPECT_EQ(level->MowerHashList().size(), 4u);

    // Back and through again in the same shot, while the split mowers cross the gate too.
    Drive(*mower, 3, -3);
    Drive(*mower, -3, 3);
    // Gives the split mowers time to move on, so that a further split caused by them would show in
    // the count.
    app.RunFrames(30);
    EXPECT_EQ(level->FissonMowerList().size(), 4u);

    // The next shot arms the door again.
    door->HideAllLine();
    Drive(*mower, -3, 3);
    // The first four stay in the list and the new shot adds four more.
    EXPECT_EQ(level->FissonMowerList().size(), 8u);
}

class TouchedFirstTest : public DoorScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(TouchedFirstTest, MowerThatHitSomethingBeforeTheGateDoesNotSplit) {
    // The parameter names the block's layer. The block covers z -4.25 to -3.75, so a drive from -6
    // touches it before the gate. It cannot stop the mower, whose position is set directly.
    MakeBlock(GetParam(), {0, 1, -4}, {1, 2, 0.5f});
    door->SetCount(4);
    AimStraight();
    door->HideAllLine();
    Drive(*mower, -6, 3);
    // Proves that the touch was noticed; otherwise the missing split could have some other cause.
    EXPECT_TRUE(mower->isHasCollision());
    EXPECT_FALSE(door->isTriggered);
    EXPECT_TRUE(level->FissonMowerList().empty());
}

INSTANTIATE_TEST_SUITE_P(Obstacles, TouchedFirstTest, ::testing::Values("Wall", "ExitWall", "Role"));

TEST_F(DoorScene, SplitMowersAndVolumesThatAreNotMowersPassWithoutSplitting) {
    door->SetCount(4);
    AimStraight();
    door->HideAllLine();
    // Only the flag changes; the aim and the drive are those of a shot that does split.
    mower->SetIsMain(false);
    Drive(*mower, -3, 3);
    EXPECT_FALSE(door->isTriggered) << "a split mower never splits";

    mower->SetIsMain(true);
    // The tag is changed on the child that carries the cutting volume, since that is the collider
    // which meets the gate. The mower is the main one again, so only the tag can prevent the
    // split.
    mower->transform().Find("LM")->gameObject().SetTag("Role");
    Drive(*mower, 3, -3);
    Drive(*mower, -3, 3);
    EXPECT_FALSE(door->isTriggered) << "only a volume tagged \"Mower\" counts";
    EXPECT_TRUE(level->FissonMowerList().empty());
}

TEST_F(DoorScene, DoorWithoutPairedLinesStillTriggersButSplitsNothing) {
    for (int32_t count : {0, 1}) {
        door->SetCount(count);
        AimStraight();
        // Arms the door again for each count. Without it the trigger left over from count 0 would
        // make the check for count 1 pass by itself.
        door->HideAllLine();
        Drive(*mower, -3, 3);
        EXPECT_TRUE(door->isTriggered) << count;
        // Takes the mower back in front of the gate for the next count; the door has already
        // triggered, so this pass changes nothing.
        Drive(*mower, 3, -3);
    }
    EXPECT_TRUE(level->FissonMowerList().empty());
}

TEST_F(DoorScene, DoorMissingItsPartsIsLoggedAndStillAnswersEveryCall) {
    LogCapture log;
    GameObject* bare = GameObject::Create("BareDoor");
    // The capture has to exist before this line, because the missing parts are reported as soon as
    // the component is added, before a frame has run.
    DoorItem* broken = bare->AddComponent<DoorItem>();
    EXPECT_EQ(log.Count(LogLevel::Error, "DoorItem: no passage volume on 'BareDoor'"), 1);
    for (const char* part : {"ConverterWall", "ConverterWall (1)", "PortalWall", "Bottom", "Line"})
        EXPECT_EQ(log.Count(LogLevel::Error, "DoorItem: missing child '" + std::string(part) + "'"), 1) << part;
    broken->SetCount(4);
    broken->SetDoorWidth(5);
    broken->SetRay(crossing, Ray{{0, 0.5f, -16}, {0, 0, 1}}, 3);
    // With no template there is nothing to draw on, yet the four directions are needed by a split
    // and must not depend on the lines.
    EXPECT_EQ(broken->directionList.size(), 4u) << "the fan is still worked out";
    broken->ClearDoorLine();
    broken->HideAllLine();
    EXPECT_TRUE(broken->lineList.empty());
}

TEST_F(DoorScene, LineTemplateWithoutALineRendererIsLoggedAndMakesNoLines) {
    GameObject& lineTemplate = door->transform().Find("Line")->gameObject();
    Object::Destroy(lineTemplate.GetComponent<LineRenderer>());
    // Runs a frame so that the renderer is gone before SetCount looks for it on the template.
    app.Frame();
    LogCapture log;
    door->SetCount(3);
    EXPECT_TRUE(door->lineList.empty());
    // One error for the whole request, not one for each of the three lines.
    EXPECT_EQ(log.Count(LogLevel::Error, "DoorItem: the line template has no line renderer"), 1);
    AimStraight();
    door->HideAllLine();
    Drive(*mower, -3, 3);
    // A count of 3 holds one full pair, hence two split mowers.
    EXPECT_EQ(level->FissonMowerList().size(), 2u) << "the split does not need the lines";
}

}  // namespace
