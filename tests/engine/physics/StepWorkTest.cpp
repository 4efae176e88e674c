// A step hands the physics library only the work that what changed needs, counted (not timed) on
// a lawn of still trigger tufts with movers like the game's: a mower and a bystander's limbs.
#include <gtest/gtest.h>

#include <cstdint>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/physics/internal/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int lawnSide = 20;

class StepWorkTest : public ::testing::Test {
protected:
    Application app;

    void SetUp() override {
        for (int row = 0; row < lawnSide; ++row)
            for (int column = 0; column < lawnSide; ++column)
                MakeBox("tuft", {static_cast<float>(column), 0, static_cast<float>(row)}, {0.5f, 0.5f, 0.5f}, true);
    }

    static const BulletWorld::Counts& Counts() { return PhysicsWorld::Current()->counts(); }

    /// Bounds updates handed to the library over `frames` frames, with `move` called before each.
    template <class Move>
    uint64_t BoundsUpdatesWhile(int frames, Move move) {
        app.Frame();
        const uint64_t before = Counts().boundsUpdates;
        for (int frame = 0; frame < frames; ++frame) {
            move(frame);
            app.Frame();
        }
        return Counts().boundsUpdates - before;
    }
};

TEST_F(StepWorkTest, ABodyWhoseOnlyVolumeIsATriggerHasOnlyThatVolumesBoundsRefreshed) {
    // A bystander's limb before it goes limp: a kinematic body whose capsule is a trigger, which
    // follows the body as an object of its own; the body itself holds no solid volume.
    GameObject* limb = MakeObject("limb", {5, 0, 5});
    AddBody(limb, true);
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    const uint64_t updates =
        BoundsUpdatesWhile(10, [&](int frame) { limb->transform().SetPosition({5 + 0.3f * (frame + 1), 0, 5}); });
    EXPECT_EQ(updates, 10u);
}

TEST_F(StepWorkTest, ABodyWithASolidVolumeHasItsBoundsRefreshedWhenItMoves) {
    GameObject* crate = MakeObject("crate", {5, 0, 5});
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, true);
    const uint64_t updates =
        BoundsUpdatesWhile(10, [&](int frame) { crate->transform().SetPosition({5 + 0.3f * (frame + 1), 0, 5}); });
    EXPECT_EQ(updates, 10u);
}

TEST_F(StepWorkTest, NothingMovingRefreshesNoBounds) {
    MakeMover("mower", {5, 0, 5}, 0.4f);
    GameObject* limb = MakeObject("limb", {8, 0, 8});
    AddBody(limb, true);
    limb->AddComponent<CapsuleCollider>()->isTrigger = true;
    EXPECT_EQ(BoundsUpdatesWhile(10, [](int) {}), 0u);
}

}  // namespace
