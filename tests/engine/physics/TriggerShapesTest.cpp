// Trigger overlaps between the volume shapes that have no closed-form test with each other, solid
// or trigger on either side, match the exact geometry as one volume slides past the other: such a
// trigger pair is narrowed by an overlap test of its own, and this holds it to the shapes' true
// extents (capsule caps, rotated boxes).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"

using namespace engine;
using namespace physics_test;

namespace {

using AddVolume = std::function<void(GameObject*, bool trigger)>;

void Box(GameObject* object, bool trigger) { AddBox(object, {1, 1, 1}, trigger); }

void Ball(GameObject* object, bool trigger) { AddSphere(object, 0.5f, trigger); }

/// A capsule of radius 0.25 along `direction`, 2 long from cap to cap.
AddVolume Capsule(int direction) {
    return [direction](GameObject* object, bool trigger) {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 2;
        capsule->direction = direction;
        capsule->isTrigger = trigger;
    };
}

struct ShapeCase {
    const char* name;
    AddVolume mover;      // on a kinematic body sliding along x at height 0
    float moverYaw;       // degrees
    bool moverIsTrigger;  // else the resting volume is the trigger
    AddVolume resting;    // at the origin, static
    float reach;          // the volumes overlap while |x| < reach
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class TriggerShapesTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override { Journal().clear(); }
    Application app;
};

TEST_P(TriggerShapesTest, OverlapFollowsTheShapesTrueExtents) {
    const ShapeCase& shape = GetParam();
    GameObject* resting = MakeObject("resting", {0, 0, 0});
    shape.resting(resting, !shape.moverIsTrigger);
    GameObject* mover = MakeObject("mover", {-3, 0, 0});
    mover->transform().SetEulerAngles({0, shape.moverYaw, 0});
    shape.mover(mover, shape.moverIsTrigger);
    AddBody(mover, true);
    mover->AddComponent<TriggerRecorder>();

    bool inside = false;
    for (int step = 0; step <= 120; ++step) {
        // Offset by a third of a step, so that no position lies on an exact boundary.
        const float x = -3 + 0.05f * static_cast<float>(step) + 0.0167f;
        mover->transform().SetPosition({x, 0, 0});
        app.Frame();
        const bool now = std::fabs(x) < shape.reach;
        std::vector<std::string> expected;
        if (now != inside) expected.push_back(std::string("mover ") + (now ? "enter" : "exit") + " resting");
        inside = now;
        ASSERT_EQ(Journal(), expected) << "x = " << x;
        Journal().clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerShapesTest,
    ::testing::Values(
        ShapeCase{"UprightCapsuleIntoTriggerBox", Capsule(1), 0, false, Box, 0.75f},
        ShapeCase{"LyingCapsuleIntoTriggerBox", Capsule(0), 0, false, Box, 1.5f},
        ShapeCase{"TriggerCapsuleTurnedAcrossIntoBox", Capsule(0), 90, true, Box, 0.75f},
        ShapeCase{"TurnedTriggerBoxIntoBox", Box, 45, true, Box, 0.5f + std::sqrt(0.5f)},
        ShapeCase{"CapsuleIntoTriggerCapsule", Capsule(1), 0, false, Capsule(1), 0.5f},
        ShapeCase{"LyingCapsuleIntoTriggerCapsule", Capsule(0), 0, false, Capsule(1), 1.25f},
        // The lying axis passes the upright one at 45 degrees: they come within 0.5 at |x| < 0.71.
        ShapeCase{"TurnedLyingTriggerCapsuleIntoCapsule", Capsule(0), 45, true, Capsule(1), std::sqrt(0.5f)},
        ShapeCase{"TriggerBallIntoCapsule", Ball, 0, true, Capsule(1), 0.75f},
        ShapeCase{"CapsuleIntoTriggerBall", Capsule(0), 0, false, Ball, 1.5f}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
