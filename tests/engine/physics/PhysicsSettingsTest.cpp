// The world's settings: the layer matrix, gravity and the ground belong to one Application, and
// bad arguments are logged and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;
using namespace physics_test;

namespace {

TEST(PhysicsSettingsTest, LayerMatrixIsSymmetricAndStartsFull) {
    Application app;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics::GetIgnoreLayerCollision(a, b));
    // Uses 31, the highest valid layer, to cover the edge of the matrix; the pair with 30 below
    // shows that its neighbour is untouched.
    Physics::IgnoreLayerCollision(3, 31);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 31));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 30));
    // Lifted with the layers in the other order than they were set, which must clear the same
    // pair.
    Physics::IgnoreLayerCollision(31, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
}

// The project's settings say which layers never meet; every world starts so, and the game may
// still change it.
TEST(PhysicsSettingsTest, AWorldStartsWithTheProjectsIgnoredLayerPairs) {
    TemporaryFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the Application reads it. A layer's number is its place in the list: A is 1, B is 2
    // and C is 3.
    std::ofstream(folder.File("ProjectSettings.json"))
        << R"({"layers": ["Default", "A", "B", "C"], "ignoredLayerCollisions": [["A", "B"], ["C", "C"]]})";
    // Must come before the Application is constructed, since a world takes its ignored pairs from
    // the project's settings when it starts.
    Paths::SetDataPath(folder.Path().string());
    {
        Application app;
        Journal().clear();
        // The mover reaches into both boxes; its twin only into the one of its own layer.
        MakeMover("mover", {0, 0, 0}, 0.5f, true, 1);
        // Along x the mover spans -0.5 to 0.5, this box the same, "met" 0.3 to 1.3 and the twin
        // 0.7 to 1.7. The two boxes overlap as well, but neither has a body, so they send no
        // messages.
        MakeBox("apart", {0, 0, 0}, {1, 1, 1}, true, 2);
        MakeBox("met", {0.8f, 0, 0}, {1, 1, 1}, true, 3);
        MakeMover("twin", {1.2f, 0, 0}, 0.5f, true, 3);
        app.Frame();
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 2));
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 1));
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 3));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 3));
        // Sorted because the test is about who meets whom, not the order of delivery.
        std::sort(Journal().begin(), Journal().end());
        EXPECT_EQ(Journal(), (std::vector<std::string>{"met enter mover", "mover enter met"}));

        Journal().clear();
        // Nothing moves here: lifting the rule must be enough for the overlapping pair to meet at
        // the next step. "met" and the mover are still touching, so they do not enter again.
        Physics::IgnoreLayerCollision(1, 2, false);
        app.Frame();
        std::sort(Journal().begin(), Journal().end());
        EXPECT_EQ(Journal(), (std::vector<std::string>{"apart enter mover", "mover enter apart"}));
    }
    // The data path is static, so without this later tests would still be pointed at this test's
    // folder.
    Paths::SetDataPath("");
}

TEST(PhysicsSettingsTest, LayersOutsideTheRangeAreLoggedAndIgnored) {
    Application app;
    LogCapture capture;
    // One call is below the range in its first argument, the other above it in its second, so both
    // ends and both parameters are covered.
    Physics::IgnoreLayerCollision(-1, 3);
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_EQ(capture.Count(LogLevel::Error, "IgnoreLayerCollision: layers are 0..31"), 2);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
    // Layer 3 was the valid half of both calls, so a partly applied change would show in its row.
    for (int b = 0; b < 32; ++b) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, b));
}

TEST(PhysicsSettingsTest, EachApplicationStartsAFreshWorld) {
    {
        Application app;
        Physics::SetGround(0);
        Physics::IgnoreLayerCollision(1, 2);
        Physics::SetGravity({0, -1, 0});
        Physics::SetQueriesHitTriggers(false);
        MakeBox("box", {0, 0, 5}, {1, 1, 1}, false);
        // Proves that the ray does hit the box in this world; without it, the miss in the next
        // world would show nothing.
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    }
    Application app;
    EXPECT_FALSE(Physics::ground());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << "the old world's colliders are gone";
}

TEST(PhysicsSettingsTest, GravityCanBeChangedWhileBodiesSleep) {
    Application app;
    Physics::SetGround(0);
    GameObject* crate = MakeObject("crate", {0, 0.5f, 0});
    AddBox(crate, {1, 1, 1}, false);
    Rigidbody* body = AddBody(crate, false);
    // Long enough for the crate to come to rest and fall asleep, which the assertion below
    // requires.
    app.RunFrames(200);
    ASSERT_TRUE(body->IsSleeping());
    Physics::SetGravity({0, 9.81f, 0});
    // The nudge wakes the crate but is too weak to explain the result: at speed 0.01, climbing
    // from 0.5 to 3 would take 250 seconds.
    body->AddForce({0, 0.01f, 0}, ForceMode::VelocityChange);
    app.RunFrames(60);
    EXPECT_GT(crate->transform().position().y, 3) << "falls up under the new gravity";
}

TEST(PhysicsSettingsTest, GroundCanBeMovedAndRemoved) {
    Application app;
    Physics::SetGround(2);
    EXPECT_EQ(Physics::ground(), 2.0f);
    GameObject* ball = MakeObject("ball", {0, 4, 0});
    AddSphere(ball, 0.5f, false);
    AddBody(ball, false);
    app.RunFrames(200);
    // The ground at 2 plus the radius of 0.5.
    EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.02f);
    // Cast at z 3, well clear of the ball, so the ground is all that lies below the ray.
    EXPECT_FALSE(Physics::Raycast({0, 10, 3}, {0, -1, 0})) << "the ground is not a collider";
    Physics::RemoveGround();
    EXPECT_FALSE(Physics::ground());
    app.RunFrames(60);
    // The ball has been resting for a while by now, so removing the ground must also set a body in
    // motion that may be asleep.
    EXPECT_LT(ball->transform().position().y, 0);
}

TEST(PhysicsSettingsTest, BadCapsuleDirectionIsLoggedAndReadAsUp) {
    Application app;
    LogCapture capture;
    GameObject* pole = MakeObject("pole", {0, 0, 0});
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 4;
    capsule->direction = 5;
    // Tells the directions apart: upright, a capsule of height 4 around the origin has its top at
    // y 2, while lying down it would be hit at its radius, y 0.5.
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2, 1e-4f);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "CapsuleCollider on 'pole' has direction 5"), 1);
}

TEST(PhysicsSettingsTest, ColliderWithoutARunningApplicationIsLoggedAndInert) {
    LogCapture capture;
    // No Application is created in this test, so the collider has no physics world to join. The
    // error comes from building the object; no frame is run.
    GameObject* box = MakeBox("box", {0, 0, 5}, {1, 1, 1}, false);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Collider on 'box' is not simulated: physics needs a running Application"),
              1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Destroyed at once by hand, as there is no Application here whose frame or shutdown could do
    // it.
    World::DestroyImmediate(box);
}

}  // namespace
