// Single tweens on the headless clock (1/60 s per frame): what each kind moves, when it begins,
// unscaled time, killing, and targets destroyed while a tween runs.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

/// A component with plain values that tweens reach through callbacks, as UI controls will.
class Gauge : public Behaviour {
public:
    // The tests reach these fields only through getter and setter lambdas, so each tween type is
    // exercised without the tween knowing where its value lives.
    float value = 0;
    Vector2 size{100, 40};
    Color color = Color::white();
};

// Each test gets a new fixture and with it a new application, so frame numbers count from 0 and a
// recorded 60 means sixty frames after the start of the test.
class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: members are built in declaration order, and the object below is
    // created while the application already exists. It is also the last one destroyed.
    Application app;
    GameObject* go = GameObject::Create("target");
    Transform& transform = go->transform();
    std::vector<int64_t> completedAt;

    // Returns a callback that notes the frame in which it runs, so one list shows both how often a
    // completion came and when. The lambda holds this and is therefore tied to the life of the
    // fixture.
    std::function<void()> RecordCompletion() {
        return [this] { completedAt.push_back(Time::frameCount()); };
    }
};

TEST_F(TweenTest, MoveCoversTheWayFrameByFrameAndCompletesOnTheLastFrame) {
    // The handle is kept only to ask about the state later. The tween runs without it, as the
    // tests that drop the return value show.
    Tween tween = Tween::Move(transform, {6, 0, 0}, 1.0f).OnComplete(RecordCompletion());
    struct Check {
        int frames;
        float x;
    };
    int done = 0;
    // The frame counts are totals, so the loop runs only the difference to the previous entry.
    // Fifteen frames are 0.25 s, which gives x = 6 × 0.25 = 1.5. The entry for frame 0 checks that
    // making the tween moves nothing by itself.
    for (Check check : {Check{0, 0}, {1, 0.1f}, {15, 1.5f}, {30, 3}, {59, 5.9f}, {60, 6}}) {
        app.RunFrames(check.frames - done);
        done = check.frames;
        ExpectNear(transform.position(), {check.x, 0, 0});
        EXPECT_EQ(tween.IsActive(), check.frames < 60) << "after frame " << check.frames;
    }
    // Running on past the end must neither overshoot nor call the completion again.
    app.RunFrames(5);
    EXPECT_EQ(transform.position(), Vector3(6, 0, 0));
    EXPECT_EQ(completedAt, std::vector<int64_t>{60});
}

TEST_F(TweenTest, EaseShapesTheWay) {
    // The default way is linear and would be at 4 after half the time, so the 6 below can only
    // come from the ease.
    Tween::Move(transform, {0, 0, 8}, 1.0f).SetEase(Ease::OutQuad);
    app.RunFrames(30);
    ExpectNear(transform.position(), {0, 0, 6});  // 1 − (1 − 0.5)² of 8
}

TEST_F(TweenTest, TweenStartedInUpdateFirstMovesInTheNextFrame) {
    // It counts from the frame time at which it was made, so one second later it is done.
    struct Starter : Behaviour {
        void Start() override { Tween::Move(transform(), {3, 0, 0}, 1.0f); }
    };
    go->AddComponent<Starter>();
    // This frame runs Start, which makes the tween. The position is still zero afterwards, so a
    // tween does not advance in the frame that made it.
    app.Frame();
    EXPECT_EQ(transform.position(), Vector3::zero());
    app.RunFrames(30);
    ExpectNear(transform.position(), {1.5f, 0, 0});
    app.RunFrames(30);
    EXPECT_EQ(transform.position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItBegins) {
    // The delay takes frames 1 to 30 and the move takes 31 to 60, so the completion is due in
    // frame 60, not in frame 30.
    Tween::Move(transform, {10, 0, 0}, 0.5f).SetDelay(0.5f).OnComplete(RecordCompletion());
    app.RunFrames(10);
    EXPECT_EQ(transform.position(), Vector3::zero());
    // Frame 10 lies inside the delay. Had the start value been read when the tween was made, frame
    // 45 would show 5, half way from 0 to 10, instead of 7.
    transform.SetPosition({4, 0, 0});  // moved by other code during the delay
    app.RunFrames(20);
    ExpectNear(transform.position(), {4, 0, 0});
    app.RunFrames(15);
    ExpectNear(transform.position(), {7, 0, 0});  // half way from 4 to 10
    app.RunFrames(15);
    EXPECT_EQ(transform.position(), Vector3(10, 0, 0));
    EXPECT_EQ(completedAt, std::vector<int64_t>{60});
}

TEST_F(TweenTest, MoveLocalFollowsTheParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({0, 0, 5});
    transform.SetParent(&parent->transform(), false);
    // The target is local, so the parent's offset is added to it: local (2, 0, 0) under a parent
    // at z = 5 is world (2, 0, 5). A world move to the same target would end at z = 0.
    Tween::MoveLocal(transform, {2, 0, 0}, 0.5f);
    app.RunFrames(30);
    EXPECT_EQ(transform.localPosition(), Vector3(2, 0, 0));
    ExpectNear(transform.position(), {2, 0, 5});
}

TEST_F(TweenTest, RotateTurnsTheShortWayToTheTargetRotation) {
    // From 350 to 30 the short way is 40 degrees, and half of it ends at 370, which reads as 10.
    // The long way of 320 degrees would be at 190 by then.
    transform.SetEulerAngles({0, 350, 0});
    Tween::Rotate(transform, Quaternion::Euler(0, 30, 0), 1.0f);
    app.RunFrames(30);
    EXPECT_NEAR(transform.eulerAngles().y, 10, 1e-2f);  // through 0, not back round through 180
    app.RunFrames(30);
    EXPECT_NEAR(transform.eulerAngles().y, 30, 1e-3f);
}

TEST_F(TweenTest, LookAtFacesThePointSeenWhenItBegins) {
    // The mower turns toward its next path point with quadratic ease-in while it also moves.
    Tween::LookAt(transform, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad);
    // The move changes the direction to the point while the turn runs. Seen from the origin the
    // point lies at 90 degrees, but from the end of the move at 135, so the final 90 shows that
    // the direction was fixed at the beginning.
    Tween::Move(transform, {0, 0, 10}, 1.0f);
    app.RunFrames(30);
    EXPECT_NEAR(transform.eulerAngles().y, 22.5f, 1e-2f);  // 0.5² of the quarter turn
    app.RunFrames(30);
    EXPECT_NEAR(transform.eulerAngles().y, 90, 1e-3f);
}

TEST_F(TweenTest, LookAtItsOwnPositionKeepsTheRotation) {
    transform.SetEulerAngles({0, 30, 0});
    transform.SetPosition({1, 0, 1});
    // The way from the object to the point has no length here and so gives no direction to face.
    // The run of 40 frames goes past the 30 of the tween, so its last step is covered too.
    Tween::LookAt(transform, {1, 0, 1}, 0.5f);
    app.RunFrames(40);
    EXPECT_NEAR(transform.eulerAngles().y, 30, 1e-3f);
}

TEST_F(TweenTest, ScaleReachesTheTargetScale) {
    transform.SetLocalScale({4, 4, 4});
    Tween::Scale(transform, Vector3::one(), 0.4f).SetEase(Ease::OutQuint);
    app.RunFrames(12);  // 0.2 s: 1 − 0.5⁵ of the way
    // The scale falls by 3 in all, and 3 × 0.96875 of that is done, which leaves 1.09375.
    ExpectNear(transform.localScale(), Vector3::one() * (4 - 3 * 0.96875f));
    app.RunFrames(12);
    EXPECT_EQ(transform.localScale(), Vector3::one());
}

TEST_F(TweenTest, ValuesThroughCallbacks) {
    Gauge* gauge = go->AddComponent<Gauge>();
    Tween::To(*gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 0.7f, 0.5f);
    Tween::To(*gauge, [gauge] { return gauge->size; }, [gauge](Vector2 v) { gauge->size = v; }, Vector2(300, 40), 0.5f);
    Tween::To(*gauge, [gauge] { return gauge->color; }, [gauge](Color c) { gauge->color = c; }, Color::black(), 0.5f);
    // Half the time has passed: 0 to 0.7 is at 0.35, the width from 100 to 300 is at 200, and
    // green from 1 to 0 is at 0.5.
    app.RunFrames(15);
    EXPECT_NEAR(gauge->value, 0.35f, 1e-5f);
    EXPECT_NEAR(gauge->size.x, 200, 1e-3f);
    EXPECT_NEAR(gauge->color.g, 0.5f, 1e-5f);
    app.RunFrames(15);
    // The end values are compared exactly, because the last step must deliver the target itself
    // and not a rounded sum of steps.
    EXPECT_EQ(gauge->value, 0.7f);
    EXPECT_EQ(gauge->size, Vector2(300, 40));
    EXPECT_EQ(gauge->color, Color::black());
}

TEST_F(TweenTest, FadeMovesOnlyAlphaAndKeepsColourChangesMadeMeanwhile) {
    Gauge* gauge = go->AddComponent<Gauge>();
    gauge->color = Color(1, 1, 1, 0);
    Tween::Fade(*gauge, [gauge] { return gauge->color; }, [gauge](Color c) { gauge->color = c; }, 1.0f, 1.0f)
        .SetEase(Ease::InSine);
    app.RunFrames(30);
    // Stands for other code that recolours the control during the fade. The fade has to read the
    // current colour at each step and replace alpha alone; writing back a colour kept from the
    // beginning would turn red to 1 again.
    gauge->color.r = 0.2f;
    app.RunFrames(15);
    EXPECT_EQ(gauge->color.r, 0.2f);
    EXPECT_NEAR(gauge->color.a, 0.6173166f, 1e-4f);  // in-sine at 0.75
    app.RunFrames(15);
    EXPECT_EQ(gauge->color, Color(0.2f, 1, 1, 1));
}

TEST_F(TweenTest, UnscaledTweenAdvancesWhileTimeStandsStill) {
    GameObject* other = GameObject::Create("other");
    Tween::Move(transform, {6, 0, 0}, 1.0f).SetUnscaledTime();
    Tween::Move(other->transform(), {6, 0, 0}, 1.0f);
    Time::SetTimeScale(0);
    app.RunFrames(30);
    ExpectNear(transform.position(), {3, 0, 0});
    EXPECT_EQ(other->transform().position(), Vector3::zero());
    // The same 15 frames now count 0.25 s for the unscaled tween, from 3 to 4.5, and 0.5 s for the
    // scaled one, from 0 to 3.
    Time::SetTimeScale(2);
    app.RunFrames(15);
    ExpectNear(transform.position(), {4.5f, 0, 0});
    ExpectNear(other->transform().position(), {3, 0, 0});
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndCallsNothing) {
    Tween tween = Tween::Move(transform, {6, 0, 0}, 1.0f).OnComplete(RecordCompletion());
    Tween::Scale(transform, {2, 2, 2}, 1.0f).OnComplete(RecordCompletion());
    app.RunFrames(30);
    // Kill returns how many tweens it ended: here the move and the scale, both bound to this
    // transform.
    EXPECT_EQ(Tween::Kill(transform), 2);
    Vector3 stopped = transform.position();
    ExpectNear(stopped, {3, 0, 0});
    app.RunFrames(60);
    EXPECT_EQ(transform.position(), stopped);
    ExpectNear(transform.localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_TRUE(completedAt.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tween::Kill(transform), 0);
}

TEST_F(TweenTest, KillingAGameObjectCoversTheTweensOfItsComponentsOnly) {
    GameObject* other = GameObject::Create("other");
    Tween::Move(transform, {6, 0, 0}, 1.0f);
    Tween::Move(other->transform(), {6, 0, 0}, 1.0f);
    app.RunFrames(30);
    // The tween was started on the transform but is found through its game object. The result is 1
    // because the other object's tween is neither counted nor stopped.
    EXPECT_EQ(Tween::Kill(*go), 1);
    app.RunFrames(30);
    ExpectNear(transform.position(), {3, 0, 0});
    EXPECT_EQ(other->transform().position(), Vector3(6, 0, 0));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    Tween::Move(transform, {6, 0, 0}, 1.0f).SetDelay(0.5f).OnComplete(RecordCompletion());
    app.RunFrames(10);
    // At frame 10 the tween is still waiting out its delay and has not moved at all. Completing it
    // sets the end value and calls back inside this call, before another frame runs, hence the
    // recorded 10.
    Tween::Kill(transform, true);
    EXPECT_EQ(transform.position(), Vector3(6, 0, 0));
    EXPECT_EQ(completedAt, std::vector<int64_t>{10});
    app.RunFrames(60);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TweenTest, HandleKillStopsOnlyThatTween) {
    Tween moving = Tween::Move(transform, {6, 0, 0}, 1.0f);
    Tween::Scale(transform, {2, 2, 2}, 1.0f);
    app.RunFrames(30);
    // Killing through the handle leaves the scale alone, although Kill with the transform would
    // have ended both.
    moving.Kill();
    app.RunFrames(30);
    ExpectNear(transform.position(), {3, 0, 0});
    EXPECT_EQ(transform.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    Tween tween = Tween::Move(transform, {6, 0, 0}, 1.0f).OnComplete(RecordCompletion());
    app.RunFrames(20);
    // From the following frames on, go and transform refer to a destroyed object, so the checks
    // below use only the handle and the list.
    Object::Destroy(go);
    app.RunFrames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(completedAt.empty());
}

TEST_F(TweenTest, CompletionMayChainAnotherTween) {
    Tween::Move(transform, {1, 0, 0}, 0.5f).OnComplete([this] {
        completedAt.push_back(Time::frameCount());
        // Started inside the callback in frame 30, this tween counts from that same frame: z is 1
        // at frame 45 and 2 at frame 60. A frame lost in the handover would be recorded as 61.
        Tween::Move(transform, {1, 0, 2}, 0.5f).OnComplete(RecordCompletion());
    });
    app.RunFrames(45);
    ExpectNear(transform.position(), {1, 0, 1});
    app.RunFrames(15);
    EXPECT_EQ(transform.position(), Vector3(1, 0, 2));
    EXPECT_EQ(completedAt, (std::vector<int64_t>{30, 60}));
}

TEST_F(TweenTest, ZeroSecondTweenLandsInTheNextFrame) {
    // Even without a duration the value is not set at creation. The jump and the completion wait
    // for the next frame, as they would for a longer tween.
    Tween::Move(transform, {5, 0, 0}, 0).OnComplete(RecordCompletion());
    EXPECT_EQ(transform.position(), Vector3::zero());
    app.Frame();
    EXPECT_EQ(transform.position(), Vector3(5, 0, 0));
    EXPECT_EQ(completedAt, std::vector<int64_t>{1});
}

TEST(TweenLifetimeTest, EachApplicationPlaysItsOwnTweensAndEndsThem) {
    // The optional lets the handle be declared outside the block and filled inside it, so it
    // outlives the application that played the tween.
    std::optional<Tween> leftOver;
    {
        Application first;
        GameObject* go = GameObject::Create("first");
        leftOver = Tween::Move(go->transform(), {1, 0, 0}, 1.0f);
        first.RunFrames(10);
        EXPECT_TRUE(leftOver->IsActive());
    }
    EXPECT_FALSE(leftOver->IsActive());

    Application second;
    GameObject* go = GameObject::Create("second");
    EXPECT_EQ(Tween::Kill(go->transform()), 0);
    Tween::Move(go->transform(), {2, 0, 0}, 0.5f);
    second.RunFrames(30);
    EXPECT_EQ(go->transform().position(), Vector3(2, 0, 0));
}

TEST(TweenLifetimeTest, WithoutApplicationNothingCanStart) {
    Object plain;
    float value = 0;
    // With no application there is no frame loop to advance the tween, so starting one throws.
    // Kill stays callable in the same state and reports that it ended nothing.
    EXPECT_THROW(Tween::To(plain, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f), std::logic_error);
    EXPECT_EQ(Tween::Kill(plain), 0);
}

}  // namespace
