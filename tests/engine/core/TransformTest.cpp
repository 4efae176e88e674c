// Placement: the Euler convention, parent/child composition and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

// Pins down the rotation convention and how transforms combine through a hierarchy. The quaternion
// tests compare rotated vectors with formulas or known directions, which fixes the turning sense,
// the Euler order and the range angles are read back in. The transform tests build small object
// trees under a live Application and check world placement, re-parenting, path lookup, sibling
// order and the version number that tells a reader that a placement changed.
TEST(QuaternionTest, YawTurnsPlusZTowardPlusX) {
    // Turning (x, y, z) by t about up gives (x cos t + z sin t, y, -x sin t + z cos t).
    for (float t : {30.0f, 90.0f, -45.0f, 170.0f}) {
        Vector3 p{2, 1, 3};
        // Degrees to radians. At t = 90 the formula takes (2, 1, 3) to (3, 1, -2); three different
        // components make a swapped axis or sign show up.
        float r = t * 3.14159265f / 180.0f;
        ExpectNear(Quaternion::Euler(0, t, 0) * p,
                   {p.x * std::cos(r) + p.z * std::sin(r), p.y, -p.x * std::sin(r) + p.z * std::cos(r)});
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion combined = Quaternion::Euler(30, 60, 45);
    // The rightmost factor acts on the vector first, so this product reads z, then x, then y.
    Quaternion stepwise = Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 45);
    Vector3 v{1, 2, 3};
    ExpectNear(combined * v, stepwise * v);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, -90, 0}, {0, 270, 0}},   {{0, 450, 0}, {0, 90, 0}},     {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},   {{0, 0, -30}, {0, 0, 330}},    {{45, 135, 300}, {45, 135, 300}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    // Angles are read back modulo 360: -90 gives 270 and 450 gives 90. The trip through a
    // quaternion costs some float precision, hence the tolerance of 0.01 degrees.
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-2f);
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 0, 1}, Vector3{0.3f, -0.5f, 0.8f}}) {
        // The directions need not have unit length: (1, 0, 1) is compared as about (0.707, 0,
        // 0.707).
        ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir.normalized());
    }
    // Opposite vectors are the special case: their cross product is zero and gives no axis, so
    // some perpendicular one has to be chosen.
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3::forward(), {0, 0, -1});
}

class TransformTest : public ::testing::Test {
protected:
    Application app;
};

TEST_F(TransformTest, ChildWorldPlacementComposesParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale, then rotate, then translate: (0, 0, 1) is doubled to (0, 0, 2), turned by the 90
    // degree yaw to (2, 0, 0) and moved by (10, 0, 0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    parent->transform().SetPosition({0, 5, 0});  // the cached child placement follows
    ExpectNear(child->transform().position(), {2, 5, 0});
    // The same steps undone in reverse: (2, 5, 0) less the position is (2, 0, 0), turned back (0,
    // 0, 2), and halved (0, 0, 1).
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({5, 0, 5});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 2, 3});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({1, 2, 3});

    // With true the world placement is kept, so the local one has to absorb the parent's offset
    // and yaw.
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {1, 2, 3});
    ExpectNear(a->transform().eulerAngles(), {0, 0, 0}, 1e-2f);

    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});
    // With false the local values are kept and the parent now acts on them: the yaw turns (1, 2,
    // 3) into (3, 2, -1), then (5, 0, 5) is added.
    ExpectNear(b->transform().position(), {5 + 3, 2, 5 - 1});
    EXPECT_EQ(parent->transform().childCount(), 2);
    EXPECT_EQ(parent->transform().GetChild(0), &a->transform());

    b->transform().SetParent(nullptr, true);
    ExpectNear(b->transform().position(), {8, 2, 4});
    EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTest, SetParentUnderOwnDescendantIsRefused) {
    LogCapture log;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    // Accepting this would close a loop, a under b under a, and a walk up the parents would not
    // end. Both links must stay as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(log.Count(LogLevel::Error, "SetParent refused"), 1);
}

TEST_F(TransformTest, FindWalksChildPathsAndSiblingOrderCanChange) {
    GameObject* root = GameObject::Create("Door");
    GameObject* left = GameObject::Create("Left", &root->transform());
    GameObject* line = GameObject::Create("Line", &left->transform());
    GameObject* right = GameObject::Create("Right", &root->transform());
    EXPECT_EQ(root->transform().Find("Left/Line"), &line->transform());
    EXPECT_EQ(root->transform().Find("Right"), &right->transform());
    // Each path segment is matched against direct children only; Line is a grandchild, so its bare
    // name finds nothing.
    EXPECT_EQ(root->transform().Find("Line"), nullptr);
    EXPECT_EQ(root->transform().Find("Left/Nope"), nullptr);
    // Moving Right to the front pushes Left from index 0 to 1.
    right->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &right->transform());
    EXPECT_EQ(left->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMovesOnly) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    GameObject* other = GameObject::Create("other");
    uint64_t childVersion = child->transform().version();
    uint64_t otherVersion = other->transform().version();
    parent->transform().SetPosition({1, 0, 0});
    EXPECT_NE(child->transform().version(), childVersion);
    EXPECT_EQ(other->transform().version(), otherVersion);
    childVersion = child->transform().version();
    parent->transform().SetPosition({2, 0, 0});
    // Two moves without a read in between must not cancel out: the version still has to differ
    // from the one last read.
    parent->transform().SetPosition({3, 0, 0});
    EXPECT_NE(child->transform().version(), childVersion);
}

}  // namespace
