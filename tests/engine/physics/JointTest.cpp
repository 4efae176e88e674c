// Joints: limbs stay linked while a ragdoll falls, linked bodies do not push each other apart, a
// joint without a connected body holds its body to the world.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

/// A joint's anchor as seen from each of its two bodies: apart only when the joint gives way.
struct Link {
    Joint* joint;
    Transform* connected;
    Vector3 anchorOnConnected;

    // Carries the joint's anchor into the connected body's local space at the poses of this
    // moment, so call it while the limbs are still linked as built. For the elbow, the forearm at
    // x 1.1 with anchor -0.3 gives the world point (0.8, 3.3, 0), which is (0.3, 0, 0) seen from
    // the upper arm at (0.5, 3.3, 0). The joint must have a connected body, as it is dereferenced
    // unchecked.
    static Link Of(Joint* joint) {
        Transform& other = joint->connectedBody()->transform();
        return {joint, &other, other.InverseTransformPoint(joint->transform().TransformPoint(joint->anchor()))};
    }
    // Both points go back to world space through the current transforms: bodies that move as one
    // keep the gap near zero, and drift between them shows as a distance.
    float Gap() const {
        return Vector3::Distance(joint->transform().TransformPoint(joint->anchor()),
                                 connected->TransformPoint(anchorOnConnected));
    }
};

CapsuleCollider* AddCapsule(GameObject* object, float radius, float height, int direction) {
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    capsule->direction = direction;
    return capsule;
}

class JointTest : public ::testing::Test {
protected:
    // The ground belongs to the running Application; the fixture's app member is already
    // constructed when SetUp runs.
    void SetUp() override { Physics::SetGround(0); }
    Application app;
};

TEST_F(JointTest, RagdollLimbsStayLinkedAfterFallingOntoTheGround) {
    // A torso with an arm: shoulder (cone-twist) and elbow (hinge), each limb a child of the one
    // it hangs from, starting as kinematic triggers and switched to physics, as a bystander is.
    GameObject* torso = MakeObject("torso", {0, 3, 0});
    AddCapsule(torso, 0.25f, 1, 1)->isTrigger = true;
    Rigidbody* torsoBody = AddBody(torso, true);
    torsoBody->mass = 3;
    // Positions are given in world space even for a child, because MakeObject sets the position
    // after parenting.
    GameObject* upper = MakeObject("upperArm", {0.5f, 3.3f, 0}, 0, &torso->transform());
    AddCapsule(upper, 0.1f, 0.6f, 0)->isTrigger = true;
    Rigidbody* upperBody = AddBody(upper, true);
    auto* shoulder = upper->AddComponent<CharacterJoint>();
    shoulder->SetConnectedBody(torsoBody);
    shoulder->SetAnchor({-0.3f, 0, 0});  // inside the torso: linked limbs must not push apart
    GameObject* fore = MakeObject("forearm", {1.1f, 3.3f, 0}, 0, &upper->transform());
    AddCapsule(fore, 0.08f, 0.6f, 0)->isTrigger = true;
    Rigidbody* foreBody = AddBody(fore, true);
    auto* elbow = fore->AddComponent<HingeJoint>();
    elbow->SetConnectedBody(upperBody);
    // The anchor lies at x 1.1 - 0.3 = 0.8, which is also the far end of the upper arm: 0.5 plus
    // half its height of 0.6.
    elbow->SetAnchor({-0.3f, 0, 0});
    elbow->SetAxis({0, 0, 1});
    elbow->SetUseLimits(true);
    elbow->SetLimits({-120, 0});

    // Taken before the first frame, so the gaps are measured against the poses the limbs were
    // built in.
    Link links[] = {Link::Of(shoulder), Link::Of(elbow)};
    app.RunFrames(10);
    EXPECT_FLOAT_EQ(torso->transform().position().y, 3) << "kinematic limbs stay put";

    // Both switches are needed: a kinematic body ignores gravity, and a trigger collider reports
    // touches instead of colliding.
    for (Rigidbody* body : {torsoBody, upperBody, foreBody}) {
        body->isKinematic = false;
        body->GetComponent<Collider>()->isTrigger = false;
    }
    // The links are checked in each frame, not just at rest, so a joint that gives way briefly
    // during the impact fails the test too.
    for (int frame = 0; frame < 300; ++frame) {
        app.Frame();
        for (const Link& link : links) ASSERT_LT(link.Gap(), 0.05f) << link.joint->name() << " frame " << frame;
    }
    // The torso capsule is 1 high, so standing upright on the ground its centre would be at 0.5; a
    // lower centre means it also tipped over.
    EXPECT_LT(torso->transform().position().y, 0.5f) << "the ragdoll fell";
    EXPECT_GT(fore->transform().position().y, 0.0f) << "and lies on the ground";
}

TEST_F(JointTest, LinkedBodiesDoNotPushEachOtherApartUnlessAsked) {
    // Without gravity, contact between the two boxes is the one thing here that could set them
    // moving.
    Physics::SetGravity({0, 0, 0});
    // Boxes 1 wide with centres 0.8 apart overlap by 0.2. The hinge sits halfway, at x 0.8 - 0.4 =
    // 0.4, and turns about z. Returns the box that carries the joint.
    auto overlappingPair = [](float z, bool enableCollision) {
        GameObject* a = MakeObject("a", {0, 2, z});
        AddBox(a, {1, 1, 1}, false);
        Rigidbody* bodyA = AddBody(a, false);
        GameObject* b = MakeObject("b", {0.8f, 2, z});
        AddBox(b, {1, 1, 1}, false);
        AddBody(b, false);
        auto* hinge = b->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(bodyA);
        hinge->SetAnchor({-0.4f, 0, 0});
        hinge->SetAxis({0, 0, 1});
        hinge->SetEnableCollision(enableCollision);
        return b;
    };
    // The pairs stand 5 apart along z, so neither can disturb the other.
    GameObject* quiet = overlappingPair(0, false);
    GameObject* pushed = overlappingPair(5, true);
    app.RunFrames(60);
    EXPECT_NEAR(quiet->transform().position().x, 0.8f, 1e-3f);
    // The hinge may let the box turn rather than slide, so turn and shift are added up; with the
    // factor 100, a shift of 0.01 alone reaches the threshold of 1.
    EXPECT_GT(Quaternion::Angle(pushed->transform().rotation(), Quaternion::identity()) +
                  std::fabs(pushed->transform().position().x - 0.8f) * 100,
              1.0f)
        << "colliding links push until they no longer overlap";
}

TEST_F(JointTest, JointWithoutConnectedBodyHoldsItsBodyToTheWorld) {
    GameObject* bob = MakeObject("bob", {1, 4, 0});
    AddSphere(bob, 0.2f, false);
    AddBody(bob, false);
    auto* pivot = bob->AddComponent<HingeJoint>();
    pivot->SetAnchor({-1, 0, 0});  // the world point (0, 4, 0)
    pivot->SetAxis({0, 0, 1});
    app.RunFrames(120);
    // The local anchor is carried back through the final pose: however far the ball has swung,
    // that point must still be at the pivot.
    Vector3 anchor = bob->transform().TransformPoint(pivot->anchor());
    EXPECT_LT(Vector3::Distance(anchor, {0, 4, 0}), 0.02f);
    EXPECT_LT(bob->transform().position().y, 3.5f) << "it swung down";
}

TEST_F(JointTest, JointOnAnObjectWithoutABodyIsReportedOnce) {
    LogCapture capture;
    GameObject* loose = MakeObject("loose", {0, 1, 0});
    loose->AddComponent<HingeJoint>();
    // Several frames, because a joint that links nothing stays that way at each step and must not
    // repeat its warning.
    app.RunFrames(3);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "HingeJoint on 'loose' links nothing"), 1);
}

TEST_F(JointTest, JointLetsGoWhenItsConnectedBodyGoes) {
    GameObject* anchorObject = MakeObject("anchor", {0, 4, 0});
    AddBox(anchorObject, {0.2f, 0.2f, 0.2f}, false);
    Rigidbody* anchorBody = AddBody(anchorObject, true);
    GameObject* weight = MakeObject("weight", {0, 3, 0});
    AddBox(weight, {0.5f, 0.5f, 0.5f}, false);
    AddBody(weight, false);
    auto* joint = weight->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(anchorBody);
    // One above the weight's centre at y 3, so the anchor falls on the centre of the kinematic box
    // at y 4.
    joint->SetAnchor({0, 1, 0});
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({1, 0, 0});
    app.RunFrames(60);
    EXPECT_NEAR(weight->transform().position().y, 3, 0.05f) << "hangs from the kinematic anchor";
    // Destroying the object takes its body along. The joint must then let go, and not hold the
    // weight to the world as a joint that never had a connected body does.
    Object::Destroy(anchorObject);
    app.RunFrames(120);
    // Resting height: half of the 0.5 box above the ground at 0.
    EXPECT_NEAR(weight->transform().position().y, 0.25f, 0.02f) << "falls once the anchor is gone";
}

}  // namespace
