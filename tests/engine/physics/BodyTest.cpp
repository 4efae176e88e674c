// Rigidbodies: kinematic bodies follow their transforms, dynamic ones fall, rest on the ground and
// drive their transforms; the kinematic switch, forces, and colliders of children joining a body.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// Length of one physics step in seconds; the expected speeds below count one step for each plain
// app.Frame(), so 60 frames make a second.
constexpr float Step = 1.0f / 60.0f;

class BodyTest : public ::testing::Test {
protected:
    // Puts the ground back at height 0 before each test, so a test may remove it without restoring
    // it.
    void SetUp() override { Physics::SetGround(0); }
    Application app;
};

TEST_F(BodyTest, KinematicBodyStaysWhereItsTransformPutsIt) {
    GameObject* crate = MakeObject("crate", {0, 5, 0});
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, true);
    // In these 30 frames, half a second, a falling crate would drop by about 1.2 units.
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 5);
    crate->transform().SetPosition({1, 4, 0});
    app.RunFrames(30);
    EXPECT_EQ(crate->transform().position(), Vector3(1, 4, 0));
}

TEST_F(BodyTest, KinematicBodyReportsTheSpeedsOfItsLastMove) {
    // Steps without dynamic bodies keep a kinematic body's move and work its speeds out when they
    // are read: read at once, after a pause, after the body left the world, or set meanwhile, they
    // are those of the last move (0.1 along x and 3 degrees about y in one step).
    struct Case {
        const char* name;
        // Runs between the move and the reading of the speeds. A plain function pointer is enough
        // because the lambdas capture nothing.
        void (*after)(Application&, Rigidbody&);
        Vector3 linear;
        Vector3 angular;
    };
    // 3 degrees are about 0.0524 radians, and in a sixtieth of a second that makes about 3.14
    // radians per second. The shift of 0.1 in the same step makes 6 units per second.
    const float turn = 3 * Mathf::Deg2Rad / Step;
    // A frame of zero length must not count as a step in which the body stood still, while a real
    // frame without a move brings both speeds to zero. Setting the velocity replaces the linear
    // part and leaves the turning speed as the move made it.
    const Case cases[] = {
        {"read at once", [](Application&, Rigidbody&) {}, {0.1f / Step, 0, 0}, {0, turn, 0}},
        {"read after a paused frame", [](Application& app, Rigidbody&) { app.Frame(0); }, {0.1f / Step, 0, 0},
         {0, turn, 0}},
        {"read after the body left the world", [](Application&, Rigidbody& body) { body.SetEnabled(false); },
         {0.1f / Step, 0, 0}, {0, turn, 0}},
        {"set after the move", [](Application&, Rigidbody& body) { body.SetVelocity({0, 0, 2}); }, {0, 0, 2},
         {0, turn, 0}},
        {"a still step after the move", [](Application& app, Rigidbody&) { app.Frame(); }, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject* crate = MakeObject("crate", {0, 1, 0});
        AddBox(crate, {1, 1, 1}, false);
        Rigidbody* body = AddBody(crate, true);
        // Gives the body one step at its starting pose, so that the next frame measures the move
        // from there.
        app.Frame();
        crate->transform().SetPosition({0.1f, 1, 0});
        crate->transform().SetEulerAngles({0, 3, 0});
        app.Frame();
        test.after(app, *body);
        EXPECT_NEAR((body->velocity() - test.linear).magnitude(), 0, 1e-3f);
        EXPECT_NEAR((body->angularVelocity() - test.angular).magnitude(), 0, 1e-3f);
        GameObject::Destroy(crate);
        // Lets a frame pass after the destroy call before the next case puts a new crate in the
        // same place.
        app.Frame();
    }
}

TEST_F(BodyTest, BodySwitchedToDynamicFallsOntoTheGroundAndRests) {
    GameObject* crate = MakeObject("crate", {0, 5, 0});
    AddBox(crate, {1, 1, 1}, false);
    Rigidbody* body = AddBody(crate, true);
    app.RunFrames(10);
    body->isKinematic = false;
    app.Frame();
    EXPECT_LT(crate->transform().position().y, 5) << "falls from the first step on";
    // The fall of 4.5 units takes about one second, which leaves about four of these five seconds
    // to settle. The box then rests with its centre at half its height, 0.5.
    app.RunFrames(300);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 0.05f);
    EXPECT_LT(Quaternion::Angle(crate->transform().rotation(), Quaternion::identity()), 1.0f);
}

TEST_F(BodyTest, BodySwitchedBackToKinematicStopsAndFollowsItsTransform) {
    GameObject* ball = MakeObject("ball", {0, 10, 0});
    AddSphere(ball, 0.5f, false);
    Rigidbody* body = AddBody(ball, false);
    app.RunFrames(30);
    float fallen = ball->transform().position().y;
    // Half a second of falling brings the ball from 10 to somewhat below 9. Without this check, a
    // ball that never moved would pass the rest of the test.
    ASSERT_LT(fallen, 9);
    body->isKinematic = true;
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(ball->transform().position().y, fallen);
    // The speed gained in the fall has to be dropped by the switch, not merely ignored while the
    // body is kinematic.
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(BodyTest, SphereRestsOnTheGroundAtItsRadius) {
    GameObject* ball = MakeObject("ball", {0, 3, 0});
    AddSphere(ball, 0.25f, false);
    Rigidbody* body = AddBody(ball, false);
    // Longer than the fall of 2.75 units needs, since a body goes to sleep only after it has been
    // at rest for a while.
    app.RunFrames(400);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(BodyTest, WithoutGroundABodyKeepsFallingAndWithoutGravityItFloats) {
    Physics::RemoveGround();
    GameObject* falling = MakeObject("falling", {0, 1, 0});
    AddBox(falling, {1, 1, 1}, false);
    AddBody(falling, false);
    GameObject* floating = MakeObject("floating", {5, 1, 0});
    AddBox(floating, {1, 1, 1}, false);
    // Gravity is turned off before the first frame, so the height can be compared exactly with the
    // starting value.
    AddBody(floating, false)->useGravity = false;
    // One second of falling gives 1 - 4.905, about -3.9. The tolerance leaves room for the error
    // of moving in 60 separate steps.
    app.RunFrames(60);
    // About g t^2 / 2 after one second.
    EXPECT_NEAR(falling->transform().position().y, 1 - 9.81f / 2, 0.2f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 1);
}

struct ForceCase {
    ForceMode mode;
    Vector3 push;
    Vector3 velocityAfterOneStep;  // for a body of mass 2
};

// Takes SetUp and the Application from BodyTest, and one ForceCase for each run from the parameter
// interface.
class ForceTest : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, PushChangesTheVelocityForOneStepOnly) {
    GameObject* puck = MakeObject("puck", {0, 5, 0});
    AddSphere(puck, 0.5f, false);
    Rigidbody* body = AddBody(puck, false);
    // Without gravity, whatever velocity the puck has comes from the push alone.
    body->useGravity = false;
    body->mass = 2;
    app.Frame();
    body->AddForce(GetParam().push, GetParam().mode);
    app.Frame();
    Vector3 velocity = body->velocity();
    EXPECT_NEAR(velocity.x, GetParam().velocityAfterOneStep.x, 1e-4f);
    EXPECT_NEAR(velocity.y, GetParam().velocityAfterOneStep.y, 1e-4f);
    // A push that stayed in effect would keep adding speed during these five steps.
    app.RunFrames(5);
    EXPECT_NEAR(body->velocity().x, velocity.x, 1e-4f) << "the push acted for one step";
}

// Supplies both the printed form of a case and the suffix of its test name, which GoogleTest
// restricts to letters, digits and underscores.
std::string NameOf(ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: return "Force";
        case ForceMode::Acceleration: return "Acceleration";
        case ForceMode::Impulse: return "Impulse";
        case ForceMode::VelocityChange: return "VelocityChange";
    }
    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ForceCase; otherwise failures would print the raw bytes of the struct.
void PrintTo(const ForceCase& force, std::ostream* out) { *out << NameOf(force.mode) << ' ' << force.push; }

// With mass 2 and a push of 6, Force gives 6 / 2 / 60 = 0.05 and Acceleration, which ignores the
// mass, 6 / 60 = 0.1. Impulse and VelocityChange act at once, without the step length: 6 / 2 = 3
// and 6.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, {6, 0, 0}, {6 / 2.0f * Step, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, {6, 0, 0}, {6 * Step, 0, 0}},
                                           ForceCase{ForceMode::Impulse, {6, 0, 0}, {3, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, {6, 0, 0}, {6, 0, 0}}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return NameOf(info.param.mode); });

TEST_F(BodyTest, UpwardAccelerationThrowsUpOnlyDynamicBodies) {
    // A ragdoll limb's ThrowUp: 3 units per second squared for one step.
    GameObject* limb = MakeObject("limb", {0, 0.5f, 0});
    AddBox(limb, {1, 1, 1}, false);
    Rigidbody* dynamic = AddBody(limb, false);
    GameObject* pinned = MakeObject("pinned", {3, 0.5f, 0});
    AddBox(pinned, {1, 1, 1}, false);
    Rigidbody* kinematic = AddBody(pinned, true);
    // Two seconds let the limb settle on the ground, so the push has to move a body that is
    // already at rest.
    app.RunFrames(120);
    // One step at 200 adds about 3.3 units per second and gravity takes back about 0.16, which
    // leaves the speed well above the 2 checked below.
    dynamic->AddForce({0, 200, 0}, ForceMode::Acceleration);
    kinematic->AddForce({0, 200, 0}, ForceMode::Acceleration);
    app.Frame();
    EXPECT_GT(dynamic->velocity().y, 2);
    EXPECT_FLOAT_EQ(pinned->transform().position().y, 0.5f);
}

TEST_F(BodyTest, SetVelocityMovesTheBodyAndItsTransform) {
    GameObject* puck = MakeObject("puck", {0, 5, 0});
    AddSphere(puck, 0.5f, false);
    Rigidbody* body = AddBody(puck, false);
    body->useGravity = false;
    body->SetVelocity({0, 0, 3});
    // The new velocity can be read back at once, before any frame has run.
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 3));
    app.RunFrames(60);
    EXPECT_NEAR(puck->transform().position().z, 3, 0.01f);
}

TEST_F(BodyTest, CollidersOfChildrenBelongToTheBody) {
    // The body's box hangs below its origin on a child: the child's box rests on the ground.
    GameObject* root = MakeObject("root", {0, 4, 0});
    Rigidbody* body = AddBody(root, false);
    // The position is in world space: the part sits one unit below the root at 4. When the part
    // comes to rest at 0.5, the root is therefore held at 1.5.
    GameObject* part = MakeObject("part", {0, 3, 0}, 0, &root->transform());
    BoxCollider* box = AddBox(part, {1, 1, 1}, false);
    // The collider finds the body on its parent as soon as it is added, without a frame in
    // between.
    EXPECT_EQ(box->attachedRigidbody(), body);
    app.RunFrames(300);
    EXPECT_NEAR(part->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(root->transform().position().y, 1.5f, 0.02f);
}

TEST_F(BodyTest, ColliderAddedBeforeItsBodyJoinsTheBody) {
    GameObject* crate = MakeObject("crate", {0, 2, 0});
    BoxCollider* box = AddBox(crate, {1, 1, 1}, false);
    // The frame lets the collider exist without a body first, so that adding the body has to take
    // over a collider already in the world.
    app.Frame();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Rigidbody* body = AddBody(crate, false);
    EXPECT_EQ(box->attachedRigidbody(), body);
    app.RunFrames(200);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    // Only the body component is destroyed; the crate and its collider stay, and the link is
    // checked after the next frame.
    Object::Destroy(body);
    app.Frame();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit) << "the collider stays as a static one";
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(BodyTest, DynamicBodyRestsOnAStaticCollider) {
    // The table is centred at 1 and 2 high, so its top is at 2 and the crate comes to rest at 2.5.
    // A crate that passed through would end at 0.5 on the ground.
    MakeBox("table", {0, 1, 0}, {4, 2, 4}, false);
    GameObject* crate = MakeObject("crate", {0, 5, 0});
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, false);
    app.RunFrames(300);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.02f);
}

TEST_F(BodyTest, IgnoredLayersFallThroughEachOther) {
    // With the ground in place, the ghost would be stopped there and could never fall below -10.
    Physics::RemoveGround();
    // Layers the project's settings leave unnamed.
    Physics::IgnoreLayerCollision(20, 21);
    MakeBox("table", {0, 1, 0}, {4, 2, 4}, false, 21);
    GameObject* ghost = MakeObject("ghost", {1.5f, 5, 0}, 20);
    AddBox(ghost, {1, 1, 1}, false);
    AddBody(ghost, false);
    // The crate on layer 22 is the control: it shows that the table still stops layers outside the
    // ignored pair. Its box spans x from -1.5 to -0.5 and the ghost's from 1 to 2, so both start
    // above the table without touching each other.
    GameObject* crate = MakeObject("crate", {-1, 5, 0}, 22);
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, false);
    app.RunFrames(300);
    EXPECT_LT(ghost->transform().position().y, -10);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.02f);
}

TEST_F(BodyTest, TooSmallMassIsLoggedAndRaised) {
    // Has to exist before the frames run, or the warning would be logged without being captured.
    LogCapture capture;
    GameObject* feather = MakeObject("feather", {0, 2, 0});
    AddBox(feather, {1, 1, 1}, false);
    AddBody(feather, false)->mass = 0;
    app.RunFrames(200);
    // A count of exactly 1 after 200 frames means the warning is not repeated with each step.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Rigidbody on 'feather' has mass 0"), 1);
    // Despite the mass of 0 it was given, the body falls and rests like any other box.
    EXPECT_NEAR(feather->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
