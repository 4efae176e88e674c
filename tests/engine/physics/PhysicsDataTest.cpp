// Physics components in object-tree data: a mower prefab as a scene file writes it, and a copy
// made by Instantiate that keeps the serialised fields and links its joint inside the copy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestScene.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Application.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any tree is read, so that the reader can resolve type names such as
        // "Rigidbody" to components.
        RegisterPhysicsComponents();
        // The journal is a function-local static that outlives each test, so messages left by an
        // earlier test would break the exact comparison below.
        Journal().clear();
    }
    Application app;
};

TEST_F(PhysicsDataTest, MowerFromDataCutsWithItsChildVolume) {
    auto tree = nlohmann::json::parse(R"({
        "name": "Mower", "id": "mower", "transform": { "position": [0, 0, -16] },
        "components": [ { "type": "Rigidbody", "isKinematic": true, "mass": 2.5 } ],
        "children": [ { "name": "LM", "tag": "Mower",
            "components": [ { "type": "SphereCollider", "radius": 0.75, "isTrigger": true,
                              "center": [0, 0.5, 0] } ] } ] })");
    GameObject* mower = ObjectTreeReader::Read(tree, nullptr, "test");
    ASSERT_NE(mower, nullptr);
    auto* body = mower->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FLOAT_EQ(body->mass, 2.5f);
    auto* cutter = mower->transform().Find("LM")->gameObject().GetComponent<SphereCollider>();
    ASSERT_NE(cutter, nullptr);
    EXPECT_FLOAT_EQ(cutter->radius, 0.75f);
    EXPECT_TRUE(cutter->isTrigger);
    EXPECT_EQ(cutter->center, Vector3(0, 0.5f, 0));
    // The cutter's object has no body of its own, so its collider belongs to the one on the
    // parent.
    EXPECT_EQ(cutter->attachedRigidbody(), body);

    // At the origin, 16 away from where the mower was read in. No frame has run yet, so the first
    // step already sees the mower at its new place.
    MakeBox("tuft", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    mower->transform().SetPosition({0, 0, 0});
    app.Frame();
    // The cutter's centre is 0.5 above the mower and its radius 0.75, so it reaches down to y
    // -0.25 and overlaps the tuft. Only the tuft has a recorder, hence one message and no "LM
    // enter tuft".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"tuft enter LM"}));
}

// The tree holds a reference from the arm's joint up to its parent's body, the case where a plain
// field copy would go wrong: the copied arm would hang from the original girl.
TEST_F(PhysicsDataTest, CopyKeepsFieldsAndLinksItsJointInsideTheCopy) {
    auto tree = nlohmann::json::parse(R"({
        "name": "girl", "id": "girl", "transform": { "position": [0, 2, 0] },
        "components": [ { "type": "Rigidbody", "isKinematic": true },
                        { "type": "CapsuleCollider", "radius": 0.2, "height": 1.2, "direction": 1 } ],
        "children": [ { "name": "arm", "id": "arm", "transform": { "position": [0.5, 0, 0] },
            "components": [ { "type": "Rigidbody", "isKinematic": true },
                            { "type": "BoxCollider", "size": [0.6, 0.1, 0.1], "isTrigger": true },
                            { "type": "CharacterJoint", "connectedBody": { "ref": "girl" },
                              "anchor": [-0.3, 0, 0], "axis": [1, 0, 0], "swingAxis": [0, 0, 1],
                              "twistLimit": 15, "swing1Limit": 30, "swing2Limit": 45 },
                            { "type": "HingeJoint", "useLimits": true, "minLimit": -10, "maxLimit": 80,
                              "enableCollision": true } ] } ] })");
    GameObject* original = ObjectTreeReader::Read(tree, nullptr, "test");
    ASSERT_NE(original, nullptr);
    // Copied while the original still exists, so a joint wrongly left on the original's body would
    // hold a valid pointer and show up only in the comparison below.
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);

    auto* capsule = copy->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius, 0.2f);
    EXPECT_FLOAT_EQ(capsule->height, 1.2f);
    GameObject& arm = copy->transform().Find("arm")->gameObject();
    EXPECT_EQ(arm.GetComponent<BoxCollider>()->size, Vector3(0.6f, 0.1f, 0.1f));
    auto* shoulder = arm.GetComponent<CharacterJoint>();
    ASSERT_NE(shoulder, nullptr);
    // Compared by address with the copy's own body. The original's body has the same field values,
    // so comparing those could not tell the two apart.
    EXPECT_EQ(shoulder->connectedBody(), copy->GetComponent<Rigidbody>()) << "remapped into the copy";
    EXPECT_EQ(shoulder->anchor(), Vector3(-0.3f, 0, 0));
    EXPECT_EQ(shoulder->swingAxis(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(shoulder->twistLimit(), 15);
    EXPECT_FLOAT_EQ(shoulder->swing1Limit(), 30);
    EXPECT_FLOAT_EQ(shoulder->swing2Limit(), 45);
    // This joint names no connected body in the data; it is here for the fields that
    // CharacterJoint lacks.
    auto* hinge = arm.GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_TRUE(hinge->useLimits());
    // The data writes minLimit and maxLimit as two separate fields, while the component returns
    // them together as one limits value.
    EXPECT_FLOAT_EQ(hinge->limits().min, -10);
    EXPECT_FLOAT_EQ(hinge->limits().max, 80);
    EXPECT_TRUE(hinge->enableCollision());
}

}  // namespace
