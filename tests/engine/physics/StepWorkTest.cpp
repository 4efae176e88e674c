// A step hands the physics library only the work that what changed needs, counted (not timed) on
// a lawn of still trigger tufts with movers like the game's: a mower and a bystander's limbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int lawnSide = 20;

class StepWorkTest : public ::testing::Test {
protected:
    Application app;

    void SetUp() override {
        Journal().clear();
        for (int row = 0; row < lawnSide; ++row)
            for (int column = 0; column < lawnSide; ++column)
                MakeBox("tuft", {static_cast<float>(column), 0, static_cast<float>(row)}, {0.5f, 0.5f, 0.5f}, true);
    }

    static const BulletWorld::Counts& Counts() { return PhysicsWorld::Current()->counts(); }

    /// A bystander's limb: a thin recorded trigger capsule on a kinematic body, its axis the
    /// `direction` (0, 1, 2: x, y, z) turned by `angles`.
    static GameObject* MakeLimb(const char* name, Vector3 position, Vector3 angles, float height, int direction) {
        GameObject* object = MakeObject(name, position);
        object->transform().SetEulerAngles(angles);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = 0.1f;
        capsule->height = height;
        capsule->direction = direction;
        capsule->isTrigger = true;
        AddBody(object, true);
        object->AddComponent<TriggerRecorder>();
        return object;
    }

    /// The work handed to the library over `frames` frames, with `move` called before each.
    template <class Move>
    BulletWorld::Counts WorkWhile(int frames, Move move) {
        app.Frame();
        const BulletWorld::Counts before = Counts();
        for (int frame = 0; frame < frames; ++frame) {
            move(frame);
            app.Frame();
        }
        return {.boundsUpdates = Counts().boundsUpdates - before.boundsUpdates,
                .overlapTests = Counts().overlapTests - before.overlapTests,
                .convexSearches = Counts().convexSearches - before.convexSearches,
                .restingTreeRebuilds = Counts().restingTreeRebuilds - before.restingTreeRebuilds};
    }
};

TEST_F(StepWorkTest, ABodyWhoseOnlyVolumeIsATriggerHasOnlyThatVolumesBoundsRefreshed) {
    // A bystander's limb before it goes limp: a kinematic body whose capsule is a trigger, which
    // follows the body as an object of its own; the body itself holds no solid volume.
    GameObject* limb = MakeObject("limb", {5, 0, 5});
    AddBody(limb, true);
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    const BulletWorld::Counts work =
        WorkWhile(10, [&](int frame) { limb->transform().SetPosition({5 + 0.3f * (frame + 1), 0, 5}); });
    EXPECT_EQ(work.boundsUpdates, 10u);
}

TEST_F(StepWorkTest, ABodyWithASolidVolumeHasItsBoundsRefreshedWhenItMoves) {
    GameObject* crate = MakeObject("crate", {5, 0, 5});
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, true);
    const BulletWorld::Counts work =
        WorkWhile(10, [&](int frame) { crate->transform().SetPosition({5 + 0.3f * (frame + 1), 0, 5}); });
    EXPECT_EQ(work.boundsUpdates, 10u);
}

TEST_F(StepWorkTest, NothingMovingRefreshesNoBounds) {
    MakeMover("mower", {5, 0, 5}, 0.4f);
    GameObject* limb = MakeObject("limb", {8, 0, 8});
    AddBody(limb, true);
    limb->AddComponent<CapsuleCollider>()->isTrigger = true;
    EXPECT_EQ(WorkWhile(10, [](int) {}).boundsUpdates, 0u);
}

// The tree the movers' bounds are looked up in is rebuilt once when a lawn has come to rest, and
// again only when many more objects have (a tuft cut or added now and then leaves it as it is).
TEST_F(StepWorkTest, TheRestingTreeIsRebuiltWhenALawnComesToRestNotForEachNewcomer) {
    app.RunFrames(5);
    EXPECT_EQ(Counts().restingTreeRebuilds, 1u) << "once the lawn came to rest";
    for (int tuft = 0; tuft < 20; ++tuft) MakeBox("late", {static_cast<float>(tuft), 0, -2}, {0.5f, 0.5f, 0.5f}, true);
    EXPECT_EQ(WorkWhile(5, [](int) {}).restingTreeRebuilds, 0u) << "20 more on 400";
    for (int tuft = 0; tuft < 100; ++tuft)
        MakeBox("later", {static_cast<float>(tuft % 20), 0, -3.0f - static_cast<float>(tuft / 20)}, {0.5f, 0.5f, 0.5f},
                true);
    EXPECT_EQ(WorkWhile(5, [](int) {}).restingTreeRebuilds, 1u) << "120 more on 400";
}

// The ground's endless plane rests in that tree too: it holds a body up after the rebuild, and the
// tufts rebuilt around it still meet a mower.
TEST_F(StepWorkTest, TheGroundAndTheLawnStillMeetWhatMovesAfterTheRestingTreeIsRebuilt) {
    Physics::SetGround(0);
    app.RunFrames(5);
    ASSERT_EQ(Counts().restingTreeRebuilds, 1u);
    GameObject* crate = MakeObject("crate", {50, 3, 50});
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, false);
    MakeMover("mower", {7, 0, 7}, 0.3f);
    app.RunFrames(120);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    std::sort(Journal().begin(), Journal().end());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"mower enter tuft", "tuft enter mower"}));
}

TEST_F(StepWorkTest, AStandingTriggerAmongTuftsIsNotTestedAgainUntilItMoves) {
    // A bystander's own trigger box, standing across four tufts (box against box has no closed
    // form: each pair is an overlap test).
    GameObject* bystander = MakeObject("bystander", {4.5f, 0, 4.5f});
    AddBox(bystander, {0.7f, 1.7f, 0.7f}, true);
    AddBody(bystander, true);
    bystander->AddComponent<TriggerRecorder>();
    EXPECT_EQ(WorkWhile(10, [](int) {}).overlapTests, 0u);
    EXPECT_EQ(Journal().size(), 8u) << "both sides of the four pairs hear their enters once";
    // A small sway keeps the same four tufts: each pair is tested again at each step.
    const BulletWorld::Counts swaying =
        WorkWhile(10, [&](int frame) { bystander->transform().SetPosition({4.5f + 0.001f * (frame + 1), 0, 4.5f}); });
    EXPECT_EQ(swaying.overlapTests, 40u);
    EXPECT_EQ(Journal().size(), 8u);
}

TEST_F(StepWorkTest, SwayingLimbsWhoseBoundsTouchButVolumesDoNotNeedNoGeneralConvexTest) {
    // Two thin capsules side by side along parallel diagonals, 0.85 apart: their bounds overlap
    // and each step tests the pair, settled in closed form.
    MakeLimb("limb", {30, 0, 0}, {0, 0, 45}, 1.5f, 1);
    GameObject* other = MakeLimb("limb", {30.6f, 0.6f, 0}, {0, 0, 45}, 1.5f, 1);
    const BulletWorld::Counts work =
        WorkWhile(10, [&](int frame) { other->transform().SetPosition({30.6f + 0.001f * (frame + 1), 0.6f, 0}); });
    EXPECT_EQ(work.overlapTests, 10u);
    EXPECT_EQ(work.convexSearches, 0u);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(StepWorkTest, OverlapsOfALimbPokingOutOfABoxAndOfCrossedLimbsNeedNoGeneralConvexTest) {
    // A bystander's arm through her own box with its centre outside it, and a leg crossing the
    // other: both overlaps are certain in closed form while they sway.
    GameObject* box = MakeBox("bystander", {30, 0, 0}, {1, 2, 1}, true);
    AddBody(box, true);
    GameObject* arm = MakeLimb("arm", {30.9f, 0.5f, 0}, {0, 0, 0}, 1.2f, 0);
    MakeLimb("leg", {33, 0, 0}, {0, 0, 0}, 1.2f, 0);
    GameObject* otherLeg = MakeLimb("otherLeg", {33, 0, 0}, {0, 90, 0}, 1.2f, 0);
    const BulletWorld::Counts work = WorkWhile(10, [&](int frame) {
        const float sway = 0.001f * static_cast<float>(frame + 1);
        arm->transform().SetPosition({30.9f + sway, 0.5f, 0});
        otherLeg->transform().SetPosition({33 + sway, 0, 0});
    });
    EXPECT_EQ(work.overlapTests, 20u);
    EXPECT_EQ(work.convexSearches, 0u);
    EXPECT_EQ(Journal().size(), 4u) << "both sides of the two pairs heard their enters once";
}

// A mower's sphere against a tuft's box is settled by its centre's distance to the box, as the
// library's own sphere-box test and GJK answer, without a general convex test; the corners are
// where bounds overlap and volumes need not.
TEST_F(StepWorkTest, AMowersSphereTouchesATuftBoxUpToItsCornersWithoutAGeneralConvexTest) {
    constexpr float radius = 0.3f;
    constexpr float half = 0.25f;
    constexpr float diagonal = 0.70710678f;
    // Away from the lawn, so that only these two are within the sphere's reach.
    MakeBox("tuft", {40, 0, 40}, {0.5f, 0.5f, 0.5f}, true);
    GameObject* turned = MakeBox("turnedTuft", {30, 0, 30}, {0.5f, 0.5f, 0.5f}, true);
    turned->transform().SetEulerAngles({0, 45, 0});
    struct Case {
        const char* what;
        Vector3 centre;
        const char* tuft;  // the one it enters, or none
    };
    const Case cases[] = {
        {"just within the face", {40, 0, 40 + half + radius - 0.01f}, "tuft"},
        {"just beyond the face", {40, 0, 40 + half + radius + 0.01f}, nullptr},
        {"centre inside the box", {40.1f, 0.1f, 40}, "tuft"},
        {"just within the corner",
         {40 + half + (radius - 0.01f) * diagonal, 0, 40 + half + (radius - 0.01f) * diagonal},
         "tuft"},
        {"just beyond the corner, within its bounds",
         {40 + half + (radius + 0.01f) * diagonal, 0, 40 + half + (radius + 0.01f) * diagonal},
         nullptr},
        {"just within a turned box's corner", {30 + half / diagonal + radius - 0.01f, 0, 30}, "turnedTuft"},
        {"just beyond a turned box's corner", {30 + half / diagonal + radius + 0.01f, 0, 30}, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Journal().clear();
        GameObject* mower = MakeMover("mower", test.centre, radius);
        const BulletWorld::Counts work = WorkWhile(1, [](int) {});
        EXPECT_EQ(work.convexSearches, 0u);
        std::vector<std::string> heard = Journal();
        std::sort(heard.begin(), heard.end());
        const std::string tuft = test.tuft ? test.tuft : "";
        const std::vector<std::string> expected =
            test.tuft ? std::vector<std::string>{"mower enter " + tuft, tuft + " enter mower"} : std::vector<std::string>{};
        EXPECT_EQ(heard, expected);
        Object::Destroy(mower);
        app.Frame();
    }
}

}  // namespace
