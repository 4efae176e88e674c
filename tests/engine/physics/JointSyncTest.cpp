// A joint's constraint follows its settings: a change through any setter, a body that comes or
// goes, or the joint switched off and on reaches the physics library at the next step, while a
// joint that did not change is not read again at each step (the physics world reads it only then).
#include <gtest/gtest.h>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/JointRecord.h"
#include "engine/physics/internal/PhysicsKey.h"

using namespace engine;
using namespace physics_test;

namespace {

/// Three still bodies: the joints hang `lower` from `upper`; `other` is there to swap to.
struct Rig {
    Rigidbody* upper;
    Rigidbody* lower;
    Rigidbody* other;
    HingeJoint* hinge;
    CharacterJoint* cone;
    /// On an object without a body: it links nothing yet.
    HingeJoint* waiting;
};

btRigidBody& LibraryBody(const Rigidbody& body) { return *body.record(PhysicsKey{})->body; }

/// The joint's constraint in the library, or null when there is none.
btTypedConstraint* Constraint(const Joint& joint) {
    JointRecord* record = joint.record(PhysicsKey{});
    return record ? record->constraint.get() : nullptr;
}

btHingeConstraint& HingeOf(const Rig& rig) { return *static_cast<btHingeConstraint*>(Constraint(*rig.hinge)); }
btConeTwistConstraint& ConeOf(const Rig& rig) { return *static_cast<btConeTwistConstraint*>(Constraint(*rig.cone)); }

bool Near(const btVector3& a, Vector3 b) { return (a - btVector3(b.x, b.y, b.z)).length() < 1e-4f; }

struct JointChange {
    const char* label;
    std::function<void(Rig&)> change;
    /// Whether the library's constraints show the change.
    std::function<bool(const Rig&)> seen;
};

void PrintTo(const JointChange& value, std::ostream* out) { *out << value.label; }

class JointSyncTest : public ::testing::TestWithParam<JointChange> {
protected:
    Rig MakeRig() {
        GameObject* upper = MakeObject("upper", {0, 3, 0});
        GameObject* lower = MakeObject("lower", {0, 2, 0});
        GameObject* other = MakeObject("other", {2, 2, 0});
        Rig rig{AddBody(upper, true), AddBody(lower, true), AddBody(other, true), nullptr, nullptr, nullptr};
        rig.hinge = lower->AddComponent<HingeJoint>();
        rig.hinge->SetConnectedBody(rig.upper);
        rig.hinge->SetAnchor({0, 0.5f, 0});
        rig.hinge->SetAxis({1, 0, 0});
        rig.hinge->SetUseLimits(true);
        rig.hinge->SetLimits({-10, 10});
        rig.cone = lower->AddComponent<CharacterJoint>();
        rig.cone->SetConnectedBody(rig.upper);
        rig.cone->SetAxis({0, 1, 0});
        rig.waiting = MakeObject("late", {0, 1, 0})->AddComponent<HingeJoint>();
        rig.waiting->SetConnectedBody(rig.lower);
        return rig;
    }

    LogCapture log;  // the waiting joint is reported once
    Application app;
};

TEST_P(JointSyncTest, ReachesTheLibraryAtTheNextStep) {
    Rig rig = MakeRig();
    app.Frame();
    ASSERT_NE(Constraint(*rig.hinge), nullptr);
    ASSERT_NE(Constraint(*rig.cone), nullptr);
    ASSERT_FALSE(GetParam().seen(rig)) << "the change is not there before it is made";
    GetParam().change(rig);
    app.Frame();
    EXPECT_TRUE(GetParam().seen(rig));
}

constexpr float Deg = Mathf::Deg2Rad;

INSTANTIATE_TEST_SUITE_P(
    Cases, JointSyncTest,
    ::testing::Values(
        JointChange{"anchor", [](Rig& rig) { rig.hinge->SetAnchor({0.25f, 0.5f, 0}); },
                    [](const Rig& rig) { return Near(HingeOf(rig).getAFrame().getOrigin(), {0.25f, 0.5f, 0}); }},
        JointChange{"axis", [](Rig& rig) { rig.hinge->SetAxis({0, 0, 1}); },
                    // The library turns a hinge about its frame's z axis.
                    [](const Rig& rig) { return Near(HingeOf(rig).getAFrame().getBasis().getColumn(2), {0, 0, 1}); }},
        JointChange{"hingeLimits", [](Rig& rig) { rig.hinge->SetLimits({-30, 60}); },
                    [](const Rig& rig) {
                        return std::fabs(HingeOf(rig).getLowerLimit() + 30 * Deg) < 1e-4f &&
                               std::fabs(HingeOf(rig).getUpperLimit() - 60 * Deg) < 1e-4f;
                    }},
        // Without limits the library's lower limit lies above its upper one.
        JointChange{"hingeLimitsOff", [](Rig& rig) { rig.hinge->SetUseLimits(false); },
                    [](const Rig& rig) { return HingeOf(rig).getLowerLimit() > HingeOf(rig).getUpperLimit(); }},
        JointChange{"twistLimit", [](Rig& rig) { rig.cone->SetTwistLimit(5); },
                    [](const Rig& rig) { return std::fabs(ConeOf(rig).getTwistSpan() - 5 * Deg) < 1e-4f; }},
        JointChange{"swing1Limit", [](Rig& rig) { rig.cone->SetSwing1Limit(25); },
                    [](const Rig& rig) { return std::fabs(ConeOf(rig).getSwingSpan1() - 25 * Deg) < 1e-4f; }},
        JointChange{"swing2Limit", [](Rig& rig) { rig.cone->SetSwing2Limit(35); },
                    [](const Rig& rig) { return std::fabs(ConeOf(rig).getSwingSpan2() - 35 * Deg) < 1e-4f; }},
        // The cone's frame: x along the twist axis, z along the swing axis made square to it.
        JointChange{"swingAxis", [](Rig& rig) { rig.cone->SetSwingAxis({0, 0, 1}); },
                    [](const Rig& rig) { return Near(ConeOf(rig).getAFrame().getBasis().getColumn(2), {0, 0, 1}); }},
        JointChange{"connectedBodySwapped", [](Rig& rig) { rig.hinge->SetConnectedBody(rig.other); },
                    [](const Rig& rig) { return &HingeOf(rig).getRigidBodyB() == &LibraryBody(*rig.other); }},
        JointChange{"connectedBodyCleared", [](Rig& rig) { rig.hinge->SetConnectedBody(nullptr); },
                    [](const Rig& rig) { return &HingeOf(rig).getRigidBodyB() == &btTypedConstraint::getFixedBody(); }},
        JointChange{"collisionEnabled",
                    [](Rig& rig) {
                        rig.hinge->SetEnableCollision(true);
                        rig.cone->SetEnableCollision(true);
                    },
                    [](const Rig& rig) { return LibraryBody(*rig.lower).checkCollideWith(&LibraryBody(*rig.upper)); }},
        JointChange{"disabled", [](Rig& rig) { rig.hinge->SetEnabled(false); },
                    [](const Rig& rig) { return rig.hinge->record(PhysicsKey{}) == nullptr; }},
        JointChange{"disabledAndEnabledAgain",
                    [](Rig& rig) {
                        rig.hinge->SetEnabled(false);
                        rig.hinge->SetEnabled(true);
                        rig.hinge->SetAnchor({0, 0.75f, 0});  // to tell the new constraint from the old
                    },
                    [](const Rig& rig) {
                        return Constraint(*rig.hinge) && Near(HingeOf(rig).getAFrame().getOrigin(), {0, 0.75f, 0});
                    }},
        // The connected body leaves the simulation and comes back, moved: the joint waits, then is
        // built again from the new poses.
        JointChange{"connectedBodyBackElsewhere",
                    [](Rig& rig) {
                        rig.upper->SetEnabled(false);
                        rig.upper->transform().SetPosition({0, 4, 0});
                        rig.upper->SetEnabled(true);
                    },
                    [](const Rig& rig) {
                        return Constraint(*rig.hinge) && &HingeOf(rig).getRigidBodyB() == &LibraryBody(*rig.upper) &&
                               Near(HingeOf(rig).getBFrame().getOrigin(), {0, -1.5f, 0});
                    }},
        // A body added to the object of a joint that waited for one.
        JointChange{"ownBodyArrives", [](Rig& rig) { AddBody(&rig.waiting->gameObject(), true); },
                    [](const Rig& rig) { return Constraint(*rig.waiting) != nullptr; }}),
    [](const auto& info) { return std::string(info.param.label); });

/// A joint that counts how often the physics world reads its settings.
class CountingJoint final : public Joint {
public:
    mutable int reads = 0;

    JointSettings Settings() const override {
        ++reads;
        return {.kind = JointSettings::Kind::Hinge,
                .connectedBody = connectedBody(),
                .anchor = anchor(),
                .axis = axis(),
                .enableCollision = enableCollision()};
    }
};

TEST(JointReadTest, AJointThatDidNotChangeIsNotReadAgain) {
    Application app;
    GameObject* upper = MakeObject("upper", {0, 3, 0});
    GameObject* lower = MakeObject("lower", {0, 2, 0});
    Rigidbody* upperBody = AddBody(upper, true);
    AddBody(lower, true);
    auto* joint = lower->AddComponent<CountingJoint>();
    joint->SetConnectedBody(upperBody);
    app.Frame();
    ASSERT_NE(Constraint(*joint), nullptr);
    EXPECT_EQ(joint->reads, 1);

    // Steps and ray casts (each brings the library up to date first) while nothing changes.
    for (int frame = 0; frame < 10; ++frame) {
        upper->transform().SetPosition({0, 3 + 0.1f * frame, 0});
        Physics::Raycast({5, 2, 0}, {-1, 0, 0}, 10);
        app.Frame();
    }
    EXPECT_EQ(joint->reads, 1);

    joint->SetAnchor({0, 0.5f, 0});
    app.Frame();
    EXPECT_EQ(joint->reads, 2);
    AddBody(MakeObject("newcomer", {4, 0, 0}), true);  // a new body might be the one it waits for
    app.Frame();
    EXPECT_EQ(joint->reads, 3);
    app.Frame();
    EXPECT_EQ(joint->reads, 3);
}

}  // namespace
