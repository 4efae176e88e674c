// Bystanders: the standing, animated figure; a mower's touch marks the hit once, announces it once
// and flings the figure away from the mower; the ragdoll it becomes falls and rests with its limbs
// held by their joints; other volumes leave it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "RoleTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace role_test;

namespace {

constexpr size_t limbCount = 11;  // hips, spine, head, two arms and two legs of two parts each

// The two ends of a flight: the figure rises to `peak`, then comes down to `landing`.
struct Fling {
    Vector3 peak;
    Vector3 landing;
};

/// Where a figure standing at `position` rises to and lands when pushed from `orgPoint`.
Fling ExpectedFling(Vector3 position, Vector3 orgPoint) {
    // The direction keeps any height difference between the two points, so a push from below also
    // tilts it upwards.
    Vector3 away = (position - orgPoint).normalized();
    // Five units along the diagonal between away and up. For a figure at the origin pushed from
    // {0, 0, -1}, away is {0, 0, 1} and the peak is about {0, 3.54, 3.54}.
    Vector3 peak = position + (away + Vector3::up()).normalized() * 5;
    Vector3 end = peak + away * 2.5f;
    // The height is fixed at 0.3 whatever the peak. In the example above the figure lands at about
    // {0, 0.3, 6.04}, 2.5 further along than its peak.
    return {peak, {end.x, 0.3f, end.z}};
}

/// A joint's anchor as its connected body sees it, to tell later whether the two still meet.
struct AnchorPair {
    Joint* joint;
    Vector3 inConnected;

    // Compares the anchor as the joint's own limb places it now with the point stored for the
    // connected body, both in world space. The gap is zero when the pair is taken and grows as the
    // limbs are pulled apart.
    float Gap() const {
        Vector3 own = joint->transform().TransformPoint(joint->anchor());
        return Vector3::Distance(own, joint->connectedBody()->transform().TransformPoint(inConnected));
    }
};

// Stores where each joint's anchor lies at this moment, so it has to be called while the figure
// still stands whole. The limbs stay owned by the figure, which must outlive the pairs.
std::vector<AnchorPair> Anchors(GameObject& figure) {
    std::vector<AnchorPair> pairs;
    for (Joint* joint : figure.GetComponentsInChildren<Joint>()) {
        EXPECT_NE(joint->connectedBody(), nullptr) << joint->name();
        // A joint without a connected body has already failed the check above. It is left out
        // because Gap would follow the null pointer.
        if (!joint->connectedBody()) continue;
        Vector3 world = joint->transform().TransformPoint(joint->anchor());
        pairs.push_back({joint, joint->connectedBody()->transform().InverseTransformPoint(world)});
    }
    return pairs;
}

class BaseRoleTest : public RoleScene {
protected:
    /// Touches `girl` with a mower's volume at `offset` from it and returns the cutter.
    GameObject* Touch(GameObject& girl, Vector3 offset, const std::string& tag = "Mower") {
        Vector3 at = girl.transform().position() + offset;
        // Puts the mower on the ground whatever the figure's height: for a figure at y = 0.3 the
        // cutter still stands at 0.
        at.y = 0;
        GameObject* cutter = MakeCutter(at, tag);
        // One frame is enough for the physics step to find the contact and report it, so the hit
        // has been handled when Touch returns.
        app.Frame();
        return cutter;
    }

    bool RunUntilRagdoll(RoleRagdoll& ragdoll) {
        return RunUntil([&] { return ragdoll.isRagdollEnable(); }, 3);
    }
};

TEST_F(BaseRoleTest, GirlStandsOnTheLawnWithKinematicTriggerLimbsAndItsOwnVolumeOnTheRoleLayer) {
    GameObject* girl = SpawnGirl({2, 0, 3});
    ASSERT_NE(girl, nullptr);
    auto* role = girl->GetComponent<BaseRole>();
    ASSERT_NE(role, nullptr);
    ASSERT_NE(role->roleRagdoll, nullptr);
    EXPECT_EQ(girl->GetComponents<RoleRagdoll>().size(), 1u);
    EXPECT_FALSE(role->IsKill());
    EXPECT_FALSE(role->roleRagdoll->isRagdollEnable());
    EXPECT_EQ(girl->layer(), LayerMask::NameToLayer("Role"));
    EXPECT_TRUE(girl->CompareTag("Role"));
    auto* ownVolume = girl->GetComponent<BoxCollider>();
    ASSERT_NE(ownVolume, nullptr);
    EXPECT_TRUE(ownVolume->isTrigger);

    const RoleRagdoll& ragdoll = *role->roleRagdoll;
    // Both sizes are asserted first because the loop reads the two lists with the same index.
    ASSERT_EQ(ragdoll.ragdollRigidbodys.size(), limbCount);
    ASSERT_EQ(ragdoll.ragdollColliders.size(), limbCount);
    for (size_t k = 0; k < limbCount; ++k) {
        Rigidbody* body = ragdoll.ragdollRigidbodys[k].get();
        // The figure has a body on its own object too, and it must not be in this list: the
        // ragdoll lets the listed bodies fall, while the figure's own stays kinematic.
        EXPECT_NE(&body->gameObject(), girl) << "the figure's own body is not a limb";
        EXPECT_TRUE(body->isKinematic) << body->name();
        ASSERT_NE(ragdoll.ragdollColliders[k], nullptr) << body->name();
        EXPECT_EQ(&ragdoll.ragdollColliders[k]->gameObject(), &body->gameObject()) << "index-matched";
        EXPECT_TRUE(ragdoll.ragdollColliders[k]->isTrigger) << body->name();
        EXPECT_NE(body->gameObject().layer(), girl->layer()) << "a limb must not count as a second hit";
    }

    // Limbs are moved by the animation only: a second later the figure still stands.
    Transform* head = girl->transform().Find("Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    const float headHeight = head->position().y;
    EXPECT_GT(headHeight, 1.4f);
    app.RunFrames(60);
    EXPECT_NEAR(head->position().y, headHeight, 0.1f);
    for (const auto& body : ragdoll.ragdollRigidbodys) EXPECT_GT(body->transform().position().y, 0.0f) << body->name();
}

/// The names of the volumes that enter its object's volumes.
class EnterLog : public Behaviour {
public:
    // Keeps repeated entries, so comparing the whole list checks the number of contacts as well as
    // their names.
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.name()); }
    std::vector<std::string> entered;
};

// A standing figure among tufts: her limbs stand inside her own volume and among the tufts, but
// only a mower's touch reaches her, and her limbs hear nothing of the lawn or of her.
TEST_F(BaseRoleTest, AStandingFiguresLimbsMeetNeitherTheLawnNorHerOwnVolume) {
    GameObject* girl = SpawnGirl({0, 0, 0});
    // Placed at the figure's own position, so that the tufts stand around her limbs.
    GameObject* cell = SpawnPrefab("Prefabs/Grass_Split2", {0, 0, 0});
    ASSERT_NE(girl, nullptr);
    ASSERT_NE(cell, nullptr);
    auto* herLog = girl->AddComponent<EnterLog>();
    std::vector<EnterLog*> limbLogs;
    // Each limb gets a log of its own, since trigger events go to the behaviours of the object
    // touched.
    for (const Ref<Collider>& limb : girl->GetComponent<RoleRagdoll>()->ragdollColliders)
        limbLogs.push_back(limb->gameObject().AddComponent<EnterLog>());
    ASSERT_EQ(limbLogs.size(), limbCount);
    app.RunFrames(30);
    EXPECT_EQ(herLog->entered, std::vector<std::string>{});
    for (const EnterLog* log : limbLogs) EXPECT_EQ(log->entered, std::vector<std::string>{}) << log->name();

    Touch(*girl, {0, 0, -0.8f});
    // Also proves that the log works, so the empty lists above mean something. "LM" is the mower's
    // volume, and it entered exactly once.
    EXPECT_EQ(herLog->entered, std::vector<std::string>{"LM"});
    EXPECT_TRUE(girl->GetComponent<BaseRole>()->IsKill());
}

TEST_F(BaseRoleTest, EachBystanderStartsOneOfTheThreeExercisesAtRandomAndMovesItsLimbs) {
    std::set<std::string> seen;
    std::vector<GameObject*> girls;
    // If the three exercises are equally likely, the chance that 30 figures miss one is about 3 ×
    // (2/3)^30, roughly 1 in 64,000. The figures stand 3 units apart.
    for (int i = 0; i < 30; ++i) {
        GameObject* girl = SpawnGirl({static_cast<float>(i) * 3, 0, 0});
        ASSERT_NE(girl, nullptr);
        auto* animator = girl->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_FALSE(animator->isInTransition()) << "the exercise starts at once";
        seen.insert(animator->currentState());
        girls.push_back(girl);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"act1", "act2", "act3"}));

    // Every exercise visibly moves some limb.
    std::vector<std::vector<Quaternion>> before;
    // Notes the rotation of each limb now, in the order of ragdollRigidbodys, to be compared by
    // the same indexes after 20 frames.
    for (GameObject* girl : girls) {
        std::vector<Quaternion> pose;
        for (const engine::Ref<Rigidbody>& body : girl->GetComponent<RoleRagdoll>()->ragdollRigidbodys)
            pose.push_back(body->transform().rotation());
        before.push_back(pose);
    }
    app.RunFrames(20);
    for (size_t g = 0; g < girls.size(); ++g) {
        const auto& bodies = girls[g]->GetComponent<RoleRagdoll>()->ragdollRigidbodys;
        float largest = 0;
        // Takes the limb that turned most, because an exercise may keep some limbs still.
        for (size_t k = 0; k < bodies.size(); ++k)
            largest = std::max(largest, Quaternion::Angle(before[g][k], bodies[k]->transform().rotation()));
        EXPECT_GT(largest, 3.0f) << girls[g]->GetComponent<Animator>()->currentState();
    }
}

struct TouchCase {
    const char* name;
    Vector3 offset;  // of the mower's volume from the bystander
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const TouchCase& touch, std::ostream* out) { *out << touch.name; }

class FlingTest : public BaseRoleTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(FlingTest, MowerTouchMarksTheHitOnceAndFlingsTheFigureAwayToLandAsARagdoll) {
    GameObject* girl = SpawnGirl({1, 0, 2});
    ASSERT_NE(girl, nullptr);
    auto* role = girl->GetComponent<BaseRole>();
    RoleRagdoll& ragdoll = *role->roleRagdoll;
    auto* animator = girl->GetComponent<Animator>();
    // Read before the touch, as the expected flight starts from where the figure stood.
    const Vector3 start = girl->transform().position();

    GameObject* cutter = Touch(*girl, GetParam().offset);
    // The push comes from the position of the mower's "LM" volume, not from the cutter's root, so
    // the expected flight has to use the same point.
    const Vector3 orgPoint = cutter->transform().Find("LM")->position();
    EXPECT_TRUE(role->IsKill());
    EXPECT_EQ(HitEvents(), 1);
    EXPECT_EQ(animator->currentState(), "spin");
    EXPECT_FALSE(ragdoll.isRagdollEnable()) << "the ragdoll waits for the end of the flight";

    const Fling expected = ExpectedFling(start, orgPoint);
    float highest = 0;
    int flightFrames = 0;
    // The limit of 120 frames, 2 s, ends the loop if the ragdoll never comes on; the assertion
    // after it then fails the test.
    while (!ragdoll.isRagdollEnable() && flightFrames < 120) {
        app.Frame();
        highest = std::max(highest, girl->transform().position().y);
        ++flightFrames;
    }
    ASSERT_TRUE(ragdoll.isRagdollEnable());
    // 0.9 s is 54 frames at 60 per second, and the tolerance of 0.05 s allows three frames either
    // way.
    EXPECT_NEAR(flightFrames / 60.0f, 0.9f, 0.05f) << "0.5 s up and 0.4 s down";
    EXPECT_NEAR(highest, expected.peak.y, 0.05f);
    const Vector3 landed = girl->transform().position();
    EXPECT_NEAR(landed.x, expected.landing.x, 1e-3f);
    EXPECT_NEAR(landed.y, 0.3f, 1e-3f);
    EXPECT_NEAR(landed.z, expected.landing.z, 1e-3f);
    Vector3 away = landed - orgPoint;
    Vector3 towards = start - orgPoint;
    // A positive dot product on the ground plane means that the landing point lies on the same
    // side of the mower as the starting point. This holds for each of the directions without
    // naming one.
    EXPECT_GT(away.x * towards.x + away.z * towards.z, 0) << "lands on the side away from the mower";
    // Heights are set to zero to measure along the ground alone.
    EXPECT_GT(Vector3::Distance({landed.x, 0, landed.z}, {orgPoint.x, 0, orgPoint.z}), 3.0f);

    for (size_t k = 0; k < ragdoll.ragdollRigidbodys.size(); ++k) {
        EXPECT_FALSE(ragdoll.ragdollRigidbodys[k]->isKinematic);
        EXPECT_FALSE(ragdoll.ragdollColliders[k]->isTrigger);
    }
    EXPECT_FALSE(girl->GetComponent<BoxCollider>()->enabled()) << "the own volume goes off";
    // Just the limbs are let go; the body on the figure's own object stays kinematic.
    EXPECT_TRUE(girl->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(animator->enabled()) << "switched off at the end of the landing frame";
    EXPECT_EQ(HitEvents(), 1);
}

// The case names become part of the test names, where GoogleTest accepts letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(FromEverySide, FlingTest,
                         ::testing::Values(TouchCase{"FromTheNearEdge", {0, 0, -0.8f}},
                                           TouchCase{"FromTheRight", {0.8f, 0, 0}},
                                           TouchCase{"FromBehindLeft", {-0.6f, 0, 0.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseRoleTest, TwoMowersTouchingInTheSameStepCountAsOneHit) {
    GameObject* girl = SpawnGirl({0, 0, 0});
    auto* role = girl->GetComponent<BaseRole>();
    MakeCutter({0, 0, -0.8f});
    // Both cutters exist before the single frame below, so their contacts are found in the same
    // step.
    MakeCutter({0.8f, 0, 0});
    app.Frame();
    EXPECT_TRUE(role->IsKill());
    EXPECT_EQ(HitEvents(), 1);
    ASSERT_TRUE(RunUntilRagdoll(*role->roleRagdoll));
    EXPECT_EQ(HitEvents(), 1);
}

TEST_F(BaseRoleTest, TouchDuringTheFlightFlingsAgainButIsNotANewHit) {
    GameObject* girl = SpawnGirl({0, 0, 0});
    auto* role = girl->GetComponent<BaseRole>();
    GameObject* first = Touch(*girl, {0, 0, -0.8f});
    // The first mower is removed so that any further contact in the flight comes from the second.
    Object::Destroy(first);
    // Ten frames are a sixth of a second, well within the 0.5 s of rising, so the figure is still
    // in the air.
    app.RunFrames(10);
    ASSERT_FALSE(role->roleRagdoll->isRagdollEnable());

    // A second mower meets the figure in the air.
    GameObject* second = MakeCutter(girl->transform().position() + Vector3{0.5f, -0.3f, 0});
    app.Frame();
    // Contacts are found after the step's motion, so the new fling starts where that left the figure.
    const Vector3 from = girl->transform().position();
    const Fling again = ExpectedFling(from, second->transform().Find("LM")->position());
    EXPECT_EQ(HitEvents(), 1) << "the level controller hears of each bystander once";
    EXPECT_TRUE(role->IsKill());
    // Removed before the flight goes on, so it cannot start a third fling and spoil the expected
    // landing.
    Object::Destroy(second);
    ASSERT_TRUE(RunUntilRagdoll(*role->roleRagdoll));
    EXPECT_NEAR(girl->transform().position().x, again.landing.x, 0.05f) << "the new fling replaced the first";
    EXPECT_NEAR(girl->transform().position().z, again.landing.z, 0.05f);
    EXPECT_EQ(HitEvents(), 1);
}

TEST_F(BaseRoleTest, RagdollFallsAndRestsOnTheGroundWithItsLimbsHeldTogether) {
    GameObject* girl = SpawnGirl({0, 0, 0});
    auto* role = girl->GetComponent<BaseRole>();
    // Taken before the touch, while the joints still meet in the standing pose.
    const std::vector<AnchorPair> anchors = Anchors(*girl);
    ASSERT_EQ(anchors.size(), limbCount - 1) << "every limb but the hips hangs on a joint";

    // The hit is handled by the time Touch returns, so the mower can go at once and does not push
    // the limbs later.
    Object::Destroy(Touch(*girl, {0, 0, -0.8f}));
    ASSERT_TRUE(RunUntilRagdoll(*role->roleRagdoll));
    const auto& bodies = role->roleRagdoll->ragdollRigidbodys;
    Transform* head = girl->transform().Find("Hips/Spine/Head");
    const float headAtLanding = head->position().y;

    // Lengths below are in the figure's own units: the prefab scales the whole figure.
    const float size = girl->transform().localScale().x;
    float widestGap = 0;
    // Six seconds at 60 frames each. The widest gap is kept over all frames and joints, so a joint
    // that tears for a moment and closes again still counts.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        app.Frame();
        for (const AnchorPair& pair : anchors) widestGap = std::max(widestGap, pair.Gap());
    }
    EXPECT_LT(widestGap, 0.06f * size) << "the joints hold the limbs together all through the fall";
    EXPECT_LT(head->position().y, 0.5f * size) << "the figure fell over (its head was at " << headAtLanding << ")";
    // The first body in the list serves as the centre from which the other limbs may not stray.
    const Vector3 hips = bodies.front()->transform().position();
    for (const engine::Ref<Rigidbody>& body : bodies) {
        const Vector3 at = body->transform().position();
        EXPECT_GT(at.y, -0.02f) << body->name() << " sank into the ground";
        EXPECT_LT(at.y, 0.6f * size) << body->name() << " still up";
        EXPECT_LT(Vector3::Distance(at, hips), 1.2f * size) << body->name() << " came loose";
        EXPECT_LT(body->velocity().magnitude(), 0.15f) << body->name() << " still moving";
    }
}

/// A plain figure in code: two jointed limbs and a trigger volume, without a body or an animator
/// on its own object.
GameObject* MakePlainFigure(Vector3 position) {
    GameObject* root = GameObject::Create("Figure");
    root->transform().SetPosition(position);
    root->SetLayer(LayerMask::NameToLayer("Role"));
    auto* volume = root->AddComponent<BoxCollider>();
    volume->size = {0.6f, 1.6f, 0.6f};
    // The volume is 1.6 high around 0.5, so it reaches from 0.3 below the root to 1.3 above. With
    // the root at 0.3, as in the test below, it spans 0 to 1.6.
    volume->center = {0, 0.5f, 0};
    volume->isTrigger = true;
    Rigidbody* upperBody = nullptr;
    for (int i = 0; i < 2; ++i) {
        // The second limb hangs under the first, whose body was stored in the previous round;
        // `upperBody` is null until then.
        Transform* parent = i == 0 ? &root->transform() : &upperBody->transform();
        GameObject* limb = GameObject::Create(i == 0 ? "Upper" : "Lower", parent);
        limb->transform().SetLocalPosition({0, i == 0 ? 1.0f : -0.5f, 0});
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->radius = 0.1f;
        capsule->height = 0.5f;
        // The capsule reaches from the limb's pivot down to 0.5 below it, which is where the lower
        // limb's own pivot sits. The knee thus joins the two ends.
        capsule->center = {0, -0.25f, 0};
        auto* body = limb->AddComponent<Rigidbody>();
        if (i == 0) {
            upperBody = body;
        } else {
            auto* knee = limb->AddComponent<HingeJoint>();
            knee->SetConnectedBody(upperBody);
        }
    }
    // Has to come last: the test finds both limbs in the ragdoll's lists with no frame in between,
    // so they must exist by now. No RoleRagdoll is added here, yet the role has one afterwards.
    root->AddComponent<BaseRole>();
    return root;
}

TEST_F(BaseRoleTest, FigureWithoutItsOwnBodyStillBecomesARagdollAndLaterTouchesOnlyPushItsLimbsUp) {
    // With gravity off, any upward speed measured below comes from the mower's push.
    Physics::SetGravity(Vector3::zero());
    GameObject* figure = MakePlainFigure({0, 0.3f, 0});
    auto* role = figure->GetComponent<BaseRole>();
    RoleRagdoll& ragdoll = *role->roleRagdoll;
    ASSERT_EQ(ragdoll.ragdollRigidbodys.size(), 2u);
    for (const engine::Ref<Rigidbody>& body : ragdoll.ragdollRigidbodys) EXPECT_TRUE(body->isKinematic);

    GameObject* cutter = Touch(*figure, {0, 0, -0.7f});
    EXPECT_EQ(HitEvents(), 1);
    // Moved far away instead of destroyed, because the same mower returns later. The figure flies
    // the other way, towards positive z.
    cutter->transform().SetPosition({0, 0, -20});
    ASSERT_TRUE(RunUntilRagdoll(ragdoll));
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_FALSE(ragdoll.ragdollRigidbodys[k]->isKinematic);
        EXPECT_FALSE(ragdoll.ragdollColliders[k]->isTrigger);
    }
    auto* ownVolume = figure->GetComponent<BoxCollider>();
    EXPECT_TRUE(ownVolume->enabled()) << "without its own body the figure keeps its volume";
    app.RunFrames(3);
    // The starting value for the push: the limbs have no vertical speed yet.
    for (const engine::Ref<Rigidbody>& body : ragdoll.ragdollRigidbodys) EXPECT_NEAR(body->velocity().y, 0, 1e-4f);

    // The same mower comes back over the fallen figure: one push of 3 units/s² for one step.
    const Vector3 resting = figure->transform().position();
    // The resting height is 0.3, so the offset of -0.3 brings the mower back to the ground.
    cutter->transform().SetPosition(resting + Vector3{0, -0.3f, -0.5f});
    app.Frame();
    EXPECT_TRUE(role->IsKill());
    // The touch arrives after this frame's step; the push acts in the next one.
    for (const engine::Ref<Rigidbody>& body : ragdoll.ragdollRigidbodys) EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
    app.Frame();
    // An acceleration of 3 over one step of 1/60 s gives a speed of 0.05.
    const float pushed = 3.0f / 60.0f;
    for (const auto& body : ragdoll.ragdollRigidbodys) EXPECT_NEAR(body->velocity().y, pushed, 2e-3f) << body->name();
    // The mower has stayed where it is. A push repeated in this step would double the speed to
    // 0.1, far outside the tolerance.
    app.Frame();
    for (const engine::Ref<Rigidbody>& body : ragdoll.ragdollRigidbodys)
        EXPECT_NEAR(body->velocity().y, pushed, 2e-3f) << "the push lasts a single step";
    EXPECT_EQ(HitEvents(), 1) << "a ragdoll raises nothing";
    EXPECT_TRUE(role->IsKill());
    EXPECT_EQ(figure->transform().position(), resting) << "no new fling";
}

class NotAMowerTest : public BaseRoleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotAMowerTest, VolumeThatIsNotAMowerLeavesTheBystanderStanding) {
    GameObject* girl = SpawnGirl({0, 0, 0});
    auto* role = girl->GetComponent<BaseRole>();
    // The exercise is picked at random for each figure, so its name has to be noted to check that
    // it went on.
    const std::string exercise = girl->GetComponent<Animator>()->currentState();
    const Vector3 start = girl->transform().position();
    // The volume is the one a mower would have, and at 0.5 it is nearer than the 0.8 that counts
    // as a hit in the other tests. The tag alone makes the difference.
    Touch(*girl, {0, 0, -0.5f}, GetParam());
    // A fling would be at its highest after these 0.5 s, so the position check below could not
    // miss it.
    app.RunFrames(30);
    EXPECT_FALSE(role->IsKill());
    EXPECT_EQ(HitEvents(), 0);
    EXPECT_EQ(girl->GetComponent<Animator>()->currentState(), exercise);
    EXPECT_EQ(girl->transform().position(), start);
    EXPECT_FALSE(role->roleRagdoll->isRagdollEnable());
}

INSTANTIATE_TEST_SUITE_P(Tags, NotAMowerTest, ::testing::Values("Untagged", "Role", "Wall", "Door"));

TEST_F(BaseRoleTest, BystandersStandingTogetherDoNotKnockEachOtherOver) {
    GameObject* first = SpawnGirl({0, 0, 0});
    // About 0.36 from the first figure, the square root of 0.09 + 0.04, so the two stand closer
    // together than a mower's hit needs.
    GameObject* second = SpawnGirl({0.3f, 0, 0.2f});
    app.RunFrames(60);
    EXPECT_FALSE(first->GetComponent<BaseRole>()->IsKill());
    EXPECT_FALSE(second->GetComponent<BaseRole>()->IsKill());
    EXPECT_EQ(HitEvents(), 0);
}

TEST_F(BaseRoleTest, YogaMatIsAThinColouredMatOnTheGroundThatNothingBumpsInto) {
    GameObject* mat = SpawnPrefab("Prefabs/YogaMat", {0, 0.01f, 0.4f});
    ASSERT_NE(mat, nullptr);
    std::vector<MeshRenderer*> parts = mat->GetComponentsInChildren<MeshRenderer>();
    // Without this check the loop would pass on a mat with no visible parts.
    ASSERT_FALSE(parts.empty());
    for (MeshRenderer* part : parts) {
        EXPECT_LT(part->transform().position().y, 0.15f) << part->name();
        EXPECT_NE(part->color(), Color::white()) << part->name();
    }
    EXPECT_TRUE(mat->GetComponentsInChildren<Collider>().empty());
}

TEST_F(BaseRoleTest, LimbWithoutAVolumeIsLoggedAndStillFallsWithTheRest) {
    LogCapture log;
    GameObject* root = GameObject::Create("Figure");
    root->transform().SetPosition({0, 0.3f, 0});
    auto* volume = root->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    GameObject* limb = GameObject::Create("Arm", &root->transform());
    // A body without a collider is what makes this limb incomplete; its joint is missing too, so
    // it falls on its own.
    limb->AddComponent<Rigidbody>();
    auto* role = root->AddComponent<BaseRole>();
    EXPECT_EQ(log.Count(LogLevel::Warning, "RoleRagdoll: limb without a volume: 'Arm' of 'Figure'"), 1);
    ASSERT_EQ(role->roleRagdoll->ragdollColliders.size(), 1u);
    // The missing volume keeps its place as a null entry, so the collider list still matches the
    // body list index by index. Code that walks the colliders has to allow for null.
    EXPECT_EQ(role->roleRagdoll->ragdollColliders[0], nullptr);
    // Called directly, without a touch or a flight, to show that switching over copes with the
    // null entry and still frees the body.
    role->roleRagdoll->EnableRagdoll();
    EXPECT_FALSE(limb->GetComponent<Rigidbody>()->isKinematic);
    const float height = limb->transform().position().y;
    app.RunFrames(10);
    EXPECT_LT(limb->transform().position().y, height);
}

}  // namespace
