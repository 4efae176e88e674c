// Physics::Raycast against the world: nearest hit, layer masks, distance limits, triggers, bodies,
// and which changes a cast sees before the next step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "support/ExpectNear.h"

using namespace engine;
using namespace physics_test;

namespace {

// Builds small scenes of boxes and spheres, casts rays at them and checks the collider, point,
// normal and distance that come back. Expected points follow from the shapes: a box of depth 1
// centred at z = 5 is met at 4.5. What runs between a change and the cast matters: some tests cast
// straight away, others after a frame or SyncTransforms, and this order is what they check. The
// last test also reads the world's running count of ray candidates, to bound how much a cast looks
// at.
constexpr float Tolerance = 1e-4f;


// GoogleTest constructs a new fixture for each test, so the application exists before the test
// body makes its first object and is destroyed after the body ends.
class RaycastTest : public ::testing::Test {
protected:
    Application app;
};

TEST_F(RaycastTest, NearestColliderOnTheMaskIsHit) {
    GameObject* near = MakeBox("near", {0, 0, 5}, {1, 1, 1}, false, 3);
    GameObject* far = MakeBox("far", {0, 0, 10}, {1, 1, 1}, false, 4);
    MakeBox("farther", {0, 0, 15}, {1, 1, 1}, false, 4);
    app.Frame();

    auto any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider, near->GetComponent<Collider>());
    EXPECT_EQ(any->transform, &near->transform());
    EXPECT_NEAR(any->distance, 4.5f, Tolerance);
    ExpectNear(any->point, {0, 0, 4.5f});
    ExpectNear(any->normal, {0, 0, -1});

    // The mask has one bit per layer: 1 << 4 passes over the nearer box on layer 3, and of the two
    // boxes on layer 4 the one at z = 10 wins over the one at 15.
    auto masked = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 4);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->collider->gameObject().name(), "far");
    EXPECT_EQ(masked->collider, far->GetComponent<Collider>());

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 5)) << "nothing on layer 5";
}

TEST_F(RaycastTest, MaxDistanceLimitsTheCast) {
    MakeBox("box", {0, 0, 5}, {1, 1, 1}, false);
    // The near face is at 5 - 0.5 = 4.5, so 4.49 stops just short and 4.51 just reaches it. No
    // frame has run since the box was made, so these casts also need a new collider to be seen
    // without a step.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.49f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.51f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << "unlimited by default";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100)) << "no direction, no ray";
}

TEST_F(RaycastTest, EachFaceOfABoxGivesItsNormal) {
    // A box turned 90 degrees about y: its local +x face looks along world -z.
    GameObject* box = MakeBox("box", {2, 1, -3}, {2, 4, 6}, false);
    // The turn swaps the box's x and z extents: size {2, 4, 6} about {2, 1, -3} then spans x -1 to
    // 5, y -1 to 3 and z -4 to -2, which gives the points below.
    box->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    struct Case {
        Vector3 from;
        Vector3 point;
        Vector3 normal;
    };
    const Case cases[] = {
        {{2, 1, -20}, {2, 1, -4}, {0, 0, -1}},  // local +x
        {{2, 1, 20}, {2, 1, -2}, {0, 0, 1}},    // local -x
        {{2, 20, -3}, {2, 3, -3}, {0, 1, 0}},   // local +y
        {{2, -20, -3}, {2, -1, -3}, {0, -1, 0}},
        {{20, 1, -3}, {5, 1, -3}, {1, 0, 0}},   // local +z
        {{-20, 1, -3}, {-1, 1, -3}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The direction is deliberately not of unit length. In the first case it is 17 long while
        // the expected distance is 16, so the distance must come back in world units and not as a
        // fraction of the direction.
        auto hit = Physics::Raycast(c.from, Vector3(2, 1, -3) - c.from, 100);
        ASSERT_TRUE(hit) << c.from;
        ExpectNear(hit->point, c.point);
        ExpectNear(hit->normal, c.normal);
        EXPECT_NEAR(hit->distance, Vector3::Distance(c.from, c.point), Tolerance);
    }
}

TEST_F(RaycastTest, ColliderScalesWithItsObject) {
    GameObject* parent = MakeObject("parent", {0, 0, 0});
    // The child's sphere inherits this scale: radius 0.5 becomes 1, so a sphere centred at z = 3
    // is met at 2. Unscaled it would be met at 2.5.
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = MakeObject("child", {0, 0, 3}, 0, &parent->transform());
    AddSphere(child, 0.5f, false);
    auto hit = Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {0, 0, 2});
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheCastOrTheSettingSaysNo) {
    MakeBox("trigger", {0, 0, 3}, {1, 1, 1}, true);
    MakeBox("wall", {0, 0, 6}, {1, 1, 1}, false);
    auto nameOf = [](const std::optional<RaycastHit>& hit) { return hit ? hit->collider->name() : "none"; };
    EXPECT_EQ(nameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "trigger");
    // An interaction given to the cast overrides the global setting, here and in the Collide case
    // below; a cast that gives none follows the setting.
    EXPECT_EQ(nameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              "wall");
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(nameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "wall");
    EXPECT_EQ(
        nameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide)),
        "trigger");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    // Made out of order of distance, so that a list in order of creation would fail. The nearest
    // is a trigger, which the list includes too.
    MakeBox("c", {0, 0, 9}, {1, 1, 1}, false);
    MakeBox("a", {0, 0, 3}, {1, 1, 1}, true);
    MakeBox("b", {0, 0, 6}, {1, 1, 1}, false, 2);
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100)) names.push_back(hit.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    // The inverted mask drops only layer 2, leaving "a" and "c".
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, ~(1 << 2)).size(), 2u);
}

TEST_F(RaycastTest, OriginInsideAColliderSkipsIt) {
    // This box reaches from -1 to 1 and the ray starts at its centre; the far side it leaves
    // through at z = 1 must not count as a hit.
    MakeBox("around", {0, 0, 0}, {2, 2, 2}, false);
    MakeBox("ahead", {0, 0, 5}, {1, 1, 1}, false);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "ahead");
}

TEST_F(RaycastTest, ColliderOnAChildOfABodyReportsTheBody) {
    GameObject* mower = MakeObject("Mower", {0, 0, 0});
    Rigidbody* body = AddBody(mower, true);
    GameObject* part = MakeObject("LM", {0, 0, 4}, 0, &mower->transform());
    AddBox(part, {1, 1, 1}, false);
    auto hit = Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, part->GetComponent<Collider>());
    EXPECT_EQ(hit->rigidbody, body);
    // With a body above the collider, the hit's transform is the body's, while its collider is
    // still the part's own.
    EXPECT_EQ(hit->transform, &mower->transform());
    ExpectNear(hit->point, {0, 0, 3.5f});

    // A kinematic body's colliders are seen where the transform has them now, without a step.
    mower->transform().SetPosition({0, 0, 10});
    // The part keeps its offset of 4 from the mower, so its centre is now at z = 14 and its near
    // face at 13.5.
    hit = Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {0, 0, 13.5f});
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
    GameObject* disabled = MakeBox("disabled", {0, 0, 3}, {1, 1, 1}, false);
    GameObject* inactive = MakeBox("inactive", {0, 0, 6}, {1, 1, 1}, false);
    MakeBox("hit", {0, 0, 9}, {1, 1, 1}, false);
    // Lets a step run with the three boxes enabled, so that the changes below must take out
    // colliders already in the world, and do so without another step.
    app.Frame();
    disabled->GetComponent<Collider>()->SetEnabled(false);
    inactive->SetActive(false);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "hit");
}

// Casts between steps see a static collider as the last step left it (a cast does not scan every
// static collider); SyncTransforms brings them up to date at once.
TEST_F(RaycastTest, StaticColliderChangedSinceTheStepIsSeenAfterSyncTransforms) {
    GameObject* wall = MakeBox("wall", {0, 0, 5}, {1, 1, 1}, false);
    app.Frame();
    wall->transform().SetPosition({0, 0, 8});
    wall->GetComponent<BoxCollider>()->size = {1, 1, 3};
    // Neither change shows yet. After the sync the box spans 8 ± 1.5, so 6.5 needs both: the move
    // alone would give 7.5 and the new size alone 3.5.
    ExpectNear(Physics::Raycast({0, 0, 0}, {0, 0, 1})->point, {0, 0, 4.5f});
    Physics::SyncTransforms();
    ExpectNear(Physics::Raycast({0, 0, 0}, {0, 0, 1})->point, {0, 0, 6.5f});
}

TEST_F(RaycastTest, StaticColliderMovedBetweenFramesIsSeenAfterTheStep) {
    GameObject* wall = MakeBox("wall", {0, 0, 5}, {1, 1, 1}, false);
    app.Frame();
    wall->transform().SetPosition({0, 0, 8});
    app.Frame();
    ExpectNear(Physics::Raycast({0, 0, 0}, {0, 0, 1})->point, {0, 0, 7.5f});
}

TEST_F(RaycastTest, ShapeFieldsOfAStillStaticColliderChangedDuringAFrameAreSeenAfterSyncTransforms) {
    // Changes only the box's size, in the second frame, while the transform stays still; the sync
    // therefore has to notice the shape field itself. The near face goes from 4.5 to 5 - 2.5 =
    // 2.5.
    class Widen : public Behaviour {
    public:
        void Update() override {
            if (Time::frameCount() != 2) return;
            GetComponent<BoxCollider>()->size = {1, 1, 5};
            Physics::SyncTransforms();
        }
    };
    GameObject* door = MakeBox("door", {0, 0, 5}, {1, 1, 1}, false);
    door->AddComponent<Widen>();
    app.Frame();
    ExpectNear(Physics::Raycast({0, 0, 0}, {0, 0, 1})->point, {0, 0, 4.5f});
    app.Frame();
    ExpectNear(Physics::Raycast({0, 0, 0}, {0, 0, 1})->point, {0, 0, 2.5f});
}

// The game's aim line: casts against the walls' layer over a lawn of trigger tufts on another.
TEST_F(RaycastTest, ACastOnLayersWithFewCollidersTestsOnlyThoseAndHitsWhatACastOverEveryLayerHits) {
    constexpr int lawnLayer = 8;
    constexpr int wallLayer = 9;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column)
            MakeBox("tuft", {static_cast<float>(column), 0, static_cast<float>(row)}, {0.5f, 0.5f, 0.5f}, true,
                    lawnLayer);
    // Four colliders share the wall layer: a kinematic body's box, a trigger, a static wall, and
    // "aside", which lies off the ray.
    GameObject* crate = MakeObject("crate", {5, 0, 22}, wallLayer);
    AddBox(crate, {1, 1, 1}, false);
    AddBody(crate, true);
    GameObject* gate = MakeBox("gate", {5, 0, 25}, {2, 2, 0.2f}, true, wallLayer);
    GameObject* wall = MakeBox("wall", {5, 0, 30}, {40, 2, 1}, false, wallLayer);
    MakeBox("aside", {-10, 0, 10}, {1, 1, 1}, false, wallLayer);

    // Returns the names hit on the wall layer, nearest first, and how far the candidate counter
    // rose during the cast. Leaving out the tufts lets casts with different masks be compared with
    // the same list.
    const auto cast = [](int32_t mask) {
        const uint64_t before = PhysicsWorld::Current()->rayCandidates();
        std::vector<std::string> names;
        for (const RaycastHit& hit :
             Physics::RaycastAll({5, 0, -5}, {0, 0, 1}, 100, mask, QueryTriggerInteraction::Collide))
            if (hit.collider->gameObject().layer() == wallLayer) names.push_back(hit.collider->gameObject().name());
        return std::pair{names, PhysicsWorld::Current()->rayCandidates() - before};
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> hits;
    };
    // The cases share one scene and run in order, each starting from what the one before left. The
    // destroyed box comes last because nothing puts it back.
    const Case cases[] = {
        {"none", [] {}, {"crate", "gate", "wall"}},
        {"body moved off the ray", [&] { crate->transform().SetPosition({50, 0, 22}); }, {"gate", "wall"}},
        {"body moved back", [&] { crate->transform().SetPosition({5, 0, 22}); }, {"crate", "gate", "wall"}},
        {"trigger to another layer", [&] { gate->SetLayer(3); }, {"crate", "wall"}},
        {"trigger back", [&] { gate->SetLayer(wallLayer); }, {"crate", "gate", "wall"}},
        {"wall deactivated", [&] { wall->SetActive(false); }, {"crate", "gate"}},
        {"wall active again", [&] { wall->SetActive(true); }, {"crate", "gate", "wall"}},
        {"body's box destroyed", [&] { Object::Destroy(crate->GetComponent<Collider>()); }, {"gate", "wall"}},
    };
    for (const Case& c : cases) {
        c.make();
        // The change gets a frame before the casts, so the counts and hits are those of a world
        // that has stepped since.
        app.Frame();
        const auto [walls, wallsLooked] = cast(1 << wallLayer);
        const auto [everything, everythingLooked] = cast(1 << wallLayer | 1 << lawnLayer);
        EXPECT_EQ(walls, c.hits) << c.change;
        EXPECT_EQ(everything, c.hits) << c.change;
        // Four is the number of colliders put on the wall layer.
        EXPECT_LE(wallsLooked, 4u) << c.change << ": only the walls' layer is looked at";
        // The ray at x = 5 runs through the 20 tufts of one column, and at least two objects on
        // the wall layer are hit as well, so the count must pass 20.
        EXPECT_GT(everythingLooked, 20u) << c.change << ": the tufts along the ray are tested too";
    }
}

}  // namespace
