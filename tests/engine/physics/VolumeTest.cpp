// Exact ray tests against placed, scaled volumes: faces and normals, caps, misses and inside starts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/internal/Volume.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

// Slack for float rounding in the square roots and rotations below.
constexpr float Tolerance = 1e-4f;


// The half extents run from the centre to the faces: {1, 2, 3} makes a box of 2 by 4 by 6.
Volume BoxAt(Vector3 position, Vector3 halfExtents, Quaternion rotation = Quaternion::identity()) {
    Volume box;
    box.kind = ColliderShape::Kind::Box;
    box.position = position;
    box.rotation = rotation;
    box.halfExtents = halfExtents;
    return box;
}

Volume Capsule(Vector3 position, float radius, float halfHeight, int axis) {
    Volume capsule;
    capsule.kind = ColliderShape::Kind::Capsule;
    capsule.position = position;
    capsule.radius = radius;
    capsule.halfHeight = halfHeight;
    capsule.axis = axis;
    return capsule;
}

// A ray with a unit direction, how far it travels to the surface, and the outward normal it must
// meet there.
struct FaceCase {
    Vector3 origin;
    Vector3 direction;
    float distance;
    Vector3 normal;
};

TEST(VolumeTest, RayMeetsEachFaceOfABoxWithItsOutwardNormal) {
    // Spans 0 to 2 in x, 0 to 4 in y and 0 to 6 in z. From x = 10 the ray meets x = 2 after 8,
    // from x = -10 it meets x = 0 after 10. The extents differ, so axes mixed up in the test would
    // give a wrong distance.
    Volume box = BoxAt({1, 2, 3}, {1, 2, 3});
    const FaceCase cases[] = {
        {{10, 2, 3}, {-1, 0, 0}, 8, {1, 0, 0}},  {{-10, 2, 3}, {1, 0, 0}, 10, {-1, 0, 0}},
        {{1, 10, 3}, {0, -1, 0}, 6, {0, 1, 0}},  {{1, -10, 3}, {0, 1, 0}, 10, {0, -1, 0}},
        {{1, 2, 10}, {0, 0, -1}, 4, {0, 0, 1}},  {{1, 2, -10}, {0, 0, 1}, 10, {0, 0, -1}},
    };
    for (const FaceCase& c : cases) {
        auto hit = box.Raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit) << c.origin;
        EXPECT_NEAR(hit->distance, c.distance, Tolerance) << c.origin;
        ExpectNear(hit->normal, c.normal);
    }
}

TEST(VolumeTest, TurnedBoxTurnsItsFaces) {
    // Turned 45 degrees about y, the box's +x face looks along (1, 0, -1) / sqrt 2.
    Volume box = BoxAt({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0));
    Vector3 outward = Vector3(1, 0, -1).normalized();
    // Starts 5 from the centre along the face's normal; the face is 1 from the centre, which
    // leaves 4.
    auto hit = box.Raycast(outward * 5, -outward, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4, Tolerance);
    ExpectNear(hit->normal, outward);
}

TEST(VolumeTest, RayFromInsideOrLeavingTheSurfaceDoesNotHit) {
    Volume box = BoxAt({0, 0, 0}, {1, 1, 1});
    // The far side, where this ray leaves the box, does not count as a hit.
    EXPECT_FALSE(box.Raycast({0, 0, 0}, {1, 0, 0}, 100));
    // From a point on the +x face, reflected away from it: the next cast of a bouncing path.
    EXPECT_FALSE(box.Raycast({1, 0.2f, 0}, Vector3(1, 0, 1).normalized(), 100));
    Volume ball = Capsule({0, 0, 0}, 1, 0, 1);
    ball.kind = ColliderShape::Kind::Sphere;
    EXPECT_FALSE(ball.Raycast({0.5f, 0, 0}, {1, 0, 0}, 100));
}

TEST(VolumeTest, MaxDistanceIsInclusiveAndShorterRaysMiss) {
    // The near face is at z = 5 - 1 = 4, so a ray of length 4 just reaches it and one of 3.99 does
    // not.
    Volume box = BoxAt({0, 0, 5}, {1, 1, 1});
    EXPECT_TRUE(box.Raycast({0, 0, 0}, {0, 0, 1}, 4));
    EXPECT_FALSE(box.Raycast({0, 0, 0}, {0, 0, 1}, 3.99f));
    EXPECT_FALSE(box.Raycast({0, 0, 0}, {0, 0, -1}, 100)) << "the box is behind the ray";
    EXPECT_FALSE(box.Raycast({0, 3, 0}, {0, 0, 1}, 100)) << "the ray passes above";
}

TEST(VolumeTest, SphereHitPointAndNormal) {
    Volume ball = Capsule({0, 0, 0}, 2, 0, 1);
    ball.kind = ColliderShape::Kind::Sphere;
    auto hit = ball.Raycast({-10, 1, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    // The ray passes 1 above the centre of a ball of radius 2, so it enters sqrt(4 - 1) before the
    // middle, at x = -1.732, after about 8.268. The normal is that point divided by the radius.
    float expected = 10 - std::sqrt(3.0f);
    EXPECT_NEAR(hit->distance, expected, Tolerance);
    ExpectNear(hit->normal, Vector3(-std::sqrt(3.0f), 1, 0) / 2);
}

TEST(VolumeTest, CapsuleIsHitOnItsSideAndOnItsCaps) {
    // Radius 0.5, caps centred at y = -1 and y = +1.
    Volume capsule = Capsule({0, 0, 0}, 0.5f, 1, 1);
    // At y = 0.5 the ray is between the cap centres and meets the straight side at x = -0.5.
    auto side = capsule.Raycast({-5, 0.5f, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 4.5f, Tolerance);
    ExpectNear(side->normal, {-1, 0, 0});
    // The upper tip is at 1 + 0.5 = 1.5, which leaves 3.5 of the 5.
    auto top = capsule.Raycast({0, 5, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->distance, 3.5f, Tolerance);
    ExpectNear(top->normal, {0, 1, 0});
    // Along its axis but off-centre: meets the cap sphere, not the cylinder's end.
    auto offCentre = capsule.Raycast({0.3f, -5, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(offCentre);
    // At 0.3 from the axis the cap reaches sqrt(0.25 - 0.09) = 0.4 beyond its centre, so the
    // surface is at y = -1.4 and the distance is 3.6. At 0.6 the ray is outside the radius and
    // misses.
    EXPECT_NEAR(offCentre->distance, 5 - 1 - 0.4f, Tolerance);
    EXPECT_FALSE(capsule.Raycast({0.6f, -5, 0}, {0, 1, 0}, 100));
}

// Rays from afar that pass just inside a volume's farthest points, where they come nearest to
// leaving it: a box's corners, a capsule's cap ends.
TEST(VolumeTest, FarRaysGrazingTheOutermostPointsHit) {
    const Quaternion turn = Quaternion::Euler(30, 45, 60);
    const Volume box = BoxAt({3, -2, 7}, {1, 2, 3}, turn);
    const Volume capsule = [&] {
        Volume turned = Capsule({3, -2, 7}, 0.5f, 2, 2);
        turned.rotation = turn;
        return turned;
    }();
    struct Case {
        const char* what;
        // A reference, so the volumes must outlive the list of cases.
        const Volume& volume;
        // For the capsule this is 2 + 0.5 = 2.5 along its axis, the halfHeight and the radius
        // together.
        Vector3 outermost;  // in the volume's own frame
        Vector3 direction;
    };
    const Case cases[] = {
        {"box corner", box, {1, 2, 3}, Vector3(1, -1, 0).normalized()},
        {"box corner", box, {-1, 2, -3}, Vector3(0, 1, -1).normalized()},
        {"capsule cap end", capsule, {0, 0, 2.5f}, Vector3(1, 0, 0)},
        {"capsule cap end", capsule, {0, 0, -2.5f}, Vector3(0, -1, 1).normalized()},
    };
    for (const Case& c : cases)
        for (float far : {10.0f, 1000.0f}) {
            // Pulled in by a thousandth, so the ray surely passes through the volume, but barely.
            // That margin is a few thousandths of a unit, while floats near 1000 are about 0.00006
            // apart and their squares, near a million, about 0.06. Arithmetic on squared distances
            // from the far origin could lose the hit.
            const Vector3 inside = c.volume.position + turn * (c.outermost * 0.999f);
            const Vector3 origin = inside - c.direction * far;
            // The grazing point lies halfway along the ray, well clear of the length limit.
            EXPECT_TRUE(c.volume.Raycast(origin, c.direction, 2 * far)) << c.what << " from " << far;
        }
}

// The scale (2, 3, 4) comes from the parent, so the volumes must take it over through the
// hierarchy. The three factors differ, which shows which axis each size was scaled by.
TEST(VolumeTest, VolumesScaleWithTheObject) {
    Application app;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2, 3, 4});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});

    Volume box = Volume::Of({.kind = ColliderShape::Kind::Box, .center = {0, 1, 0}, .size = {1, 1, 1}},
                            child->transform());
    // The child's x of 1 becomes 2 and the centre's y of 1 becomes 3. The half extents are 0.5
    // times the scale of their own axis.
    ExpectNear(box.position, {2, 3, 0});
    ExpectNear(box.halfExtents, {1, 1.5f, 2});

    // A ball can't be stretched, so one factor has to serve: 0.5 * 4 = 2.
    Volume sphere = Volume::Of({.kind = ColliderShape::Kind::Sphere, .radius = 0.5f}, child->transform());
    EXPECT_FLOAT_EQ(sphere.radius, 2) << "the largest axis of the scale";

    Volume capsule = Volume::Of(
        {.kind = ColliderShape::Kind::Capsule, .radius = 0.5f, .height = 4, .direction = 0}, child->transform());
    EXPECT_FLOAT_EQ(capsule.radius, 2) << "the larger of y and z";
    EXPECT_FLOAT_EQ(capsule.halfHeight, 2) << "4 * 2 / 2 less the radius";

    // The radius grows to 1 * 4 = 4, while half the height is just 1 * 3 / 2 = 1.5. The difference
    // would be negative and is held at 0.
    Volume flat = Volume::Of({.kind = ColliderShape::Kind::Capsule, .radius = 1, .height = 1, .direction = 1},
                             parent->transform());
    EXPECT_FLOAT_EQ(flat.halfHeight, 0) << "a capsule shorter than its width is a ball";
}

}  // namespace
