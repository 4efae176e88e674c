// Trigger enters and exits: who reports (a trigger and a body on at least one side), who hears,
// in which order, and the exits of colliders that are switched off, deactivated or destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using Lines = std::vector<std::string>;

// Shared ground for the trigger tests. The journal lives outside the fixture and outlasts a single
// test, so it is cleared before each one; otherwise lines left by an earlier test would show up in
// the first comparison. Behaviours write their lines while `app` runs a frame, and the tests read
// them back through Take().
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }

    // Copies the journal and then empties it, so a call returns just what was heard since the call
    // before. A test can therefore compare the whole result: an extra, repeated or late line fails
    // it as surely as an absent one.
    Lines Take() {
        Lines lines = Journal();
        Journal().clear();
        return lines;
    }

    Application app;
};

// The ball runs from x = -2.9 to 10.9 in steps of 0.2 and stops at odd tenths, so it does not land
// on a boundary such as -1 or 1. It enters box0 at frame 11 (x = -0.9) and leaves at frame 21 (x =
// 1.1). Between two boxes there is a gap, here from 1 to 2, where it touches none.
TEST_F(TriggerTest, MoverThroughARowOfTriggersEntersAndLeavesEachOnceAtTheRightFrames) {
    // Boxes of size 1 at x = 0, 3, 6, 9; a ball of radius 0.5 overlaps box i while |x - xi| < 1.
    const float boxes[] = {0, 3, 6, 9};
    for (int i = 0; i < 4; ++i) MakeBox("box" + std::to_string(i), {boxes[i], 0, 0}, {1, 1, 1}, true);
    GameObject* ball = MakeMover("ball", {-3.1f, 0, 0}, 0.5f);

    Lines expected;
    bool inside[4] = {};
    for (int frame = 1; frame <= 70; ++frame) {
        float x = -3.1f + 0.2f * static_cast<float>(frame);
        ball->transform().SetPosition({x, 0, 0});
        app.Frame();
        for (int i = 0; i < 4; ++i) {
            bool now = std::fabs(x - boxes[i]) < 1;
            // Only a change of state adds lines. While the ball stays inside or outside, the
            // expected list is empty, which also rules out a repeated enter.
            if (now == inside[i]) continue;
            inside[i] = now;
            std::string box = "box" + std::to_string(i);
            const char* what = now ? " enter " : " exit ";
            // Sides in instance-id order: the boxes were made before the ball.
            expected.push_back(box + what + "ball");
            expected.push_back("ball" + std::string(what) + box);
        }
        // Compared frame by frame, so an event that is one step late fails here and names the
        // frame.
        ASSERT_EQ(Take(), expected) << "frame " << frame << ", x = " << x;
        expected.clear();
    }
}

// One mix of trigger flags and bodies for two volumes at the same place. `reports` is true when at
// least one of the two is a trigger and the mover has a body; the box has none in these cases.
struct PairCase {
    const char* name;
    bool moverIsTrigger;
    bool moverHasBody;
    bool staticIsTrigger;
    bool reports;
};

void PrintTo(const PairCase& pair, std::ostream* out) { *out << pair.name; }

// Takes the parameter through WithParamInterface because TriggerTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, PairReportsOnlyWithATriggerAndABody) {
    const PairCase& pair = GetParam();
    MakeBox("box", {0, 0, 0}, {1, 1, 1}, pair.staticIsTrigger);
    // Put together by hand rather than with MakeMover, because the body has to be optional here.
    GameObject* ball = MakeObject("ball", {0, 0, 0});
    AddSphere(ball, 0.5f, pair.moverIsTrigger);
    if (pair.moverHasBody) AddBody(ball, true);
    ball->AddComponent<TriggerRecorder>();
    app.Frame();
    // Stays empty for a pair that must not report, so the same comparison then demands silence.
    Lines expected;
    if (pair.reports) expected = {"box enter ball", "ball enter box"};
    EXPECT_EQ(Take(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPairTest,
    ::testing::Values(PairCase{"cutter_touches_tuft", true, true, true, true},
                      PairCase{"cutter_touches_wall", true, true, false, true},
                      PairCase{"solid_body_touches_tuft", false, true, true, true},
                      PairCase{"solid_body_touches_wall", false, true, false, false},
                      PairCase{"two_static_triggers", true, false, true, false},
                      PairCase{"static_trigger_and_static_wall", true, false, false, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, PairEndsWhenItsOnlyBodyGoes) {
    MakeBox("box", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* ball = MakeMover("ball", {0, 0, 0}, 0.5f);
    app.Frame();
    ASSERT_EQ(Take().size(), 2u);
    // Destroy is deferred to the end of a frame. The next frame's step still finds the body and
    // the pair stands; the step after that finds two volumes without a body and ends it.
    Object::Destroy(ball->GetComponent<Rigidbody>());
    app.Frame();
    EXPECT_TRUE(Take().empty()) << "the body goes at the end of the frame";
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"box exit ball", "ball exit box"})) << "two static triggers do not report";
}

// The body and the collider sit on different objects: Mower has the body and no volume, LM has the
// volume and no body. An enter reaches the collider's own object and the object of its body, so
// both are heard. The tuft hears a single line, and it names the collider LM, not the body's
// object.
TEST_F(TriggerTest, BodyOnAnAncestorHearsWhatItsChildTouches) {
    GameObject* mower = MakeObject("Mower", {0, 0, -10});
    AddBody(mower, true);
    mower->AddComponent<TriggerRecorder>();
    // LM sits at its parent's own place, so moving the mower to the origin puts the ball right on
    // the tuft.
    GameObject* cutter = MakeObject("LM", {0, 0, -10}, 0, &mower->transform());
    AddSphere(cutter, 0.5f, true);
    cutter->AddComponent<TriggerRecorder>();
    MakeBox("tuft", {0, 0, 0}, {1, 1, 1}, true);
    app.Frame();
    EXPECT_TRUE(Take().empty());

    mower->transform().SetPosition({0, 0, 0});
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"LM enter tuft", "Mower enter tuft", "tuft enter LM"}));
    mower->transform().SetPosition({0, 0, 10});
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"LM exit tuft", "Mower exit tuft", "tuft exit LM"}));
}

// From left to right the boxes stand as second (-0.4), third (0), first (0.4). An order taken from
// their positions would therefore differ from the order of creation that is expected here.
TEST_F(TriggerTest, SeveralEntersOfOneStepComeInInstanceIdOrder) {
    MakeBox("first", {0.4f, 0, 0}, {1, 1, 1}, true);
    MakeBox("second", {-0.4f, 0, 0}, {1, 1, 1}, true);
    MakeBox("third", {0, 0.4f, 0}, {1, 1, 1}, true);
    // Starts out of reach, so that the three enters fall into one later step instead of the first
    // one.
    GameObject* ball = MakeMover("ball", {0, 0, -5}, 0.5f);
    app.Frame();
    ball->transform().SetPosition({0, 0, 0});
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"first enter ball", "ball enter first", "second enter ball", "ball enter second",
                             "third enter ball", "ball enter third"}));
}

// One way for a volume to leave the world while it is being touched. `leave` is a plain function
// pointer, so the lambdas given for it can't capture anything; `heard` holds the lines that must
// follow.
struct Leaving {
    const char* how;
    void (*leave)(GameObject& box);
    Lines heard;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.how; }

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leaving> {};

// Starts from a standing overlap, applies the change and runs one frame, which gives a deferred
// Destroy the time to take effect. The two further frames must stay silent: the exit is told once,
// and the pair does not come back.
TEST_P(TriggerLeaveTest, ColliderLeavingTheWorldReportsItsExit) {
    GameObject* box = MakeBox("box", {0, 0, 0}, {1, 1, 1}, true);
    MakeMover("ball", {0, 0, 0}, 0.5f);
    app.Frame();
    ASSERT_EQ(Take().size(), 2u);
    GetParam().leave(*box);
    app.Frame();
    EXPECT_EQ(Take(), GetParam().heard) << GetParam().how;
    app.RunFrames(2);
    EXPECT_TRUE(Take().empty()) << GetParam().how;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        Leaving{"collider disabled", [](GameObject& box) { box.GetComponent<Collider>()->SetEnabled(false); },
                {"box exit ball", "ball exit box"}},
        Leaving{"collider destroyed", [](GameObject& box) { Object::Destroy(box.GetComponent<Collider>()); },
                {"box exit ball", "ball exit box"}},
        // An inactive or dying object's behaviours hear nothing.
        Leaving{"object deactivated", [](GameObject& box) { box.SetActive(false); }, {"ball exit box"}},
        Leaving{"object destroyed", [](GameObject& box) { Object::Destroy(&box); }, {"ball exit box"}}),
    [](const ::testing::TestParamInfo<Leaving>& info) {
        // Test names may hold only letters, digits and underscores, so "collider disabled" becomes
        // "collider_disabled".
        std::string name = info.param.how;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(TriggerTest, DisablingReportsTheExitAtOnceAndEnablingEntersAgain) {
    GameObject* box = MakeBox("box", {0, 0, 0}, {1, 1, 1}, true);
    MakeMover("ball", {0, 0, 0}, 0.5f);
    app.Frame();
    Take();
    box->GetComponent<Collider>()->SetEnabled(false);
    // No frame has run since the collider was switched off, so these lines must have been written
    // inside SetEnabled itself. Code that disables a collider has to expect exit handlers to run
    // before the call returns.
    EXPECT_EQ(Take(), (Lines{"box exit ball", "ball exit box"}));
    box->GetComponent<Collider>()->SetEnabled(true);
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"box enter ball", "ball enter box"}));
}

// Switching a collider off inside an enter handler changes the set of pairs while the step's
// events are still being handed out. The tuft's touch with mowerB was found in the same step, yet
// it must be dropped: no second "cut by" line and no enter for mowerB. The mowers also touch each
// other, their centres 0.6 apart with radii adding up to 1, hence the last two lines.
TEST_F(TriggerTest, ATriggerSwitchedOffByItsEnterIsEnteredOnlyOnce) {
    // Two mowers reach one tuft in the same step; the tuft switches its volume off when cut.
    class Tuft : public Behaviour {
    public:
        void OnTriggerEnter(Collider& other) override {
            Journal().push_back("cut by " + other.name());
            // Raises the exit at once, yet mowerA still has to hear the enter first. The tuft
            // handles no exit, so it adds no line for its own side.
            GetComponent<Collider>()->SetEnabled(false);
        }
    };
    GameObject* tuft = MakeObject("tuft", {0, 0, 0});
    AddBox(tuft, {1, 1, 1}, true);
    tuft->AddComponent<Tuft>();
    MakeMover("mowerA", {0.3f, 0, 0}, 0.5f);
    MakeMover("mowerB", {-0.3f, 0, 0}, 0.5f);
    app.Frame();
    // mowerA hears its enter before the exit; mowerB's touch finds the tuft's volume already off.
    EXPECT_EQ(Take(), (Lines{"cut by mowerA", "mowerA enter tuft", "mowerA exit tuft", "mowerA enter mowerB",
                             "mowerB enter mowerA"}));
}

TEST_F(TriggerTest, LayerChangeOfAMoverTakesEffectAtTheNextStep) {
    // Shuts out the pair of layers 0 and 8 but not 0 with 0. The box stays in its layer, so moving
    // the ball to 8 and back ends and renews the overlap without any movement.
    Physics::IgnoreLayerCollision(0, 8);
    MakeBox("box", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* ball = MakeMover("ball", {0, 0, 0}, 0.5f);
    app.Frame();
    ASSERT_EQ(Take().size(), 2u);
    ball->SetLayer(8);
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"box exit ball", "ball exit box"}));
    ball->SetLayer(0);
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"box enter ball", "ball enter box"}));
}

TEST_F(TriggerTest, LayerChangeOfAStaticColliderDuringAFrameTakesEffectAtTheNextStep) {
    class Relayer : public Behaviour {
    public:
        void Update() override {
            // Changes the layer from inside a running frame, on an object without a body. The test
            // on the frame count makes it happen once, after the overlap has been reported.
            if (Time::frameCount() == 2) gameObject().SetLayer(8);
        }
    };
    Physics::IgnoreLayerCollision(0, 8);
    GameObject* box = MakeBox("box", {0, 0, 0}, {1, 1, 1}, true);
    box->AddComponent<Relayer>();
    MakeMover("ball", {0, 0, 0}, 0.5f);
    app.Frame();
    ASSERT_EQ(Take().size(), 2u);
    app.Frame();  // the step after the Update that changed the layer
    EXPECT_EQ(Take(), (Lines{"box exit ball", "ball exit box"}));
    app.Frame();
    EXPECT_EQ(Take(), Lines{});
}

// Two boxes share one place and differ only in layer, so the layer alone decides which is heard.
// The pair is ignored as (8, 9) and restored as (9, 8): the order of the two layers must not
// matter. Nothing moves afterwards, so a change to the layer table has to act on standing overlaps
// too.
TEST_F(TriggerTest, IgnoredLayerPairsNeverReportAndReportAgainWhenRestored) {
    Physics::IgnoreLayerCollision(8, 9);
    MakeBox("ignored", {0, 0, 0}, {1, 1, 1}, true, 9);
    MakeBox("seen", {0, 0, 0}, {1, 1, 1}, true, 10);
    MakeMover("ball", {0, 0, 0}, 0.5f, true, 8);
    app.RunFrames(2);
    EXPECT_EQ(Take(), (Lines{"seen enter ball", "ball enter seen"}));
    Physics::IgnoreLayerCollision(9, 8, false);
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"ignored enter ball", "ball enter ignored"}));
    Physics::IgnoreLayerCollision(8, 9, true);
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"ignored exit ball", "ball exit ignored"}));
}

TEST_F(TriggerTest, ChangedRadiusKeepsAnOverlapThatStillHoldsAndEndsOneThatDoesNot) {
    // The box's near face is at x = 1.2 - 0.5 = 0.7. Radii 1 and 0.8 reach it from the origin; 0.5
    // falls 0.2 short.
    MakeBox("box", {1.2f, 0, 0}, {1, 1, 1}, true);
    GameObject* ball = MakeMover("ball", {0, 0, 0}, 1);
    app.Frame();
    ASSERT_EQ(Take().size(), 2u);
    ball->GetComponent<SphereCollider>()->radius = 0.8f;
    app.Frame();
    EXPECT_TRUE(Take().empty()) << "still touching: no exit, no second enter";
    ball->GetComponent<SphereCollider>()->radius = 0.5f;
    app.Frame();
    EXPECT_EQ(Take(), (Lines{"box exit ball", "ball exit box"}));
}

TEST_F(TriggerTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    class Failing : public Behaviour {
    public:
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject* box = MakeObject("box", {0, 0, 0});
    AddBox(box, {1, 1, 1}, true);
    // The failing behaviour shares its object with a recorder. The line "box enter ball" thus
    // shows that the throw did not keep the event from the same object's other behaviour, and
    // "ball enter box" that the other side heard it too.
    box->AddComponent<Failing>();
    box->AddComponent<TriggerRecorder>();
    MakeMover("ball", {0, 0, 0}, 0.5f);
    LogCapture capture;
    app.Frame();
    EXPECT_EQ(capture.Count(LogLevel::Error, "OnTriggerEnter of Failing on 'box' failed: boom"), 1);
    EXPECT_EQ(Take(), (Lines{"box enter ball", "ball enter box"}));
}

}  // namespace
