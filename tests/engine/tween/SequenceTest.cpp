// Sequences on the headless clock (1/60 s per frame): appended, joined, inserted and delayed
// tweens at known frames, unscaled sequences, completion, killing, destroyed targets and misuse.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

/// A stand-in for a UI rectangle: a size reached through callbacks.
class Panel : public Behaviour {
public:
    // The menu test folds the height from 600 to 100.
    Vector2 size{200, 600};
    // Alpha starts at 0, so a panel is fully transparent until its fade begins.
    Color color = Color(1, 1, 1, 0);
};

// The callbacks hold a reference to the panel itself, so it must outlive the tween.
Tween Size(Panel& panel, Vector2 to, float seconds) {
    return Tween::To(panel, [&panel] { return panel.size; }, [&panel](Vector2 v) { panel.size = v; }, to, seconds);
}

Tween Fade(Panel& panel, float alpha, float seconds) {
    return Tween::Fade(panel, [&panel] { return panel.color; }, [&panel](Color c) { panel.color = c; }, alpha, seconds);
}

// Members are initialized in the order written: the application exists before the target is
// created, and the target before its transform is taken. Completion callbacks write to the
// journal, so a test can check both their order and their frame.
class SequenceTest : public ::testing::Test {
protected:
    Application app;
    GameObject* go = GameObject::Create("target");
    Transform& transform = go->transform();
    std::vector<std::string> journal;

    // The frame number is read when the callback fires, not when it is made, giving entries such
    // as "up@30". The label is copied, but the fixture is captured by pointer and must still exist
    // at that time.
    std::function<void()> Record(std::string label) {
        return [this, label] { journal.push_back(label + "@" + std::to_string(Time::frameCount())); };
    }
};

TEST_F(SequenceTest, AppendedMovesRunOneAfterTheOtherFromWhereThePreviousEnded) {
    // A flung bystander: up and away in 0.5 s with ease-out, then down in 0.4 s with ease-in.
    Vector3 p1{0, 5, 2}, p2{0, 0.3f, 6};
    Sequence::Create()
        .Append(Tween::Move(transform, p1, 0.5f).SetEase(Ease::OutQuad).OnComplete(Record("up")))
        .Append(Tween::Move(transform, p2, 0.4f).SetEase(Ease::InQuad).OnComplete(Record("down")))
        .OnComplete(Record("landed"));
    // 15 frames are 0.25 s, half of the first move; ease-out at one half gives 1 - 0.5 * 0.5 =
    // 0.75.
    app.RunFrames(15);
    ExpectNear(transform.position(), p1 * 0.75f);
    app.RunFrames(15);
    ExpectNear(transform.position(), p1);
    // 12 frames are 0.2 s, half of the second move; ease-in gives 0.5 * 0.5 = 0.25 of the way,
    // measured from p1 and not from the origin.
    app.RunFrames(12);
    ExpectNear(transform.position(), p1 + (p2 - p1) * 0.25f);
    app.RunFrames(12);
    ExpectNear(transform.position(), p2);
    // The moves take 30 and 24 frames. On frame 54 the last tween's callback comes before that of
    // the sequence.
    EXPECT_EQ(journal, (std::vector<std::string>{"up@30", "down@54", "landed@54"}));
}

TEST_F(SequenceTest, JoinedTweensWithDelaysOnUnscaledTimeFoldAMenu) {
    // Three items shrink, each 0.05 s after the previous; the background follows at 0.075 s; all
    // on unscaled time, so a paused game does not hold the menu up.
    GameObject* items[3];
    Sequence fold = Sequence::Create().SetUnscaledTime().OnComplete(Record("folded"));
    for (int i = 0; i < 3; ++i) {
        items[i] = GameObject::Create("item" + std::to_string(i));
        // Nothing has been appended, so every joined tween is placed at time 0 and only its own
        // delay staggers it.
        fold.Join(Tween::Scale(items[i]->transform(), Vector3::zero(), 0.2f)
                      .SetEase(Ease::InOutCubic)
                      .SetDelay(static_cast<float>(i) * 0.05f));
    }
    Panel* background = go->AddComponent<Panel>();
    fold.Join(Size(*background, {200, 100}, 0.2f).SetEase(Ease::InOutCubic).SetDelay(0.075f));
    // The longest delay plus duration counts: the third item ends at 0.1 + 0.2 = 0.3 s, the
    // background at 0.275 s.
    EXPECT_NEAR(fold.Duration(), 0.3f, 1e-6f);
    // With scaled time stopped, any progress below can come only from unscaled time.
    Time::SetTimeScale(0);

    struct Check {
        int frame;
        float scales[3];
        float height;
    };
    // The heights follow from the 0.075 s delay. At 0.1 s the background is 0.025 / 0.2 = 0.125
    // through, and 4 * 0.125^3 = 0.0078125. At 0.2 s it is 0.625 through, and 1 - 0.75^3 / 2 =
    // 0.7890625.
    const Check checks[] = {
        {3, {0.9375f, 1, 1}, 600},                     // 0.05 s: the second item begins
        {6, {0.5f, 0.9375f, 1}, 600 - 500 * 0.0078125f},  // 0.1 s: the third begins
        {12, {0, 0.0625f, 0.5f}, 600 - 500 * 0.7890625f},
        {18, {0, 0, 0}, 100},
    };
    for (const Check& check : checks) {
        // The table holds absolute frame numbers, so only the difference is run: 3, 3, 6 and 6
        // frames.
        app.RunFrames(check.frame - static_cast<int>(Time::frameCount()));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(items[i]->transform().localScale().x, check.scales[i], 1e-4f)
                << "item " << i << " at frame " << check.frame;
        EXPECT_NEAR(background->size.y, check.height, 1e-2f) << "at frame " << check.frame;
        EXPECT_EQ(fold.IsActive(), check.frame < 18);
    }
    EXPECT_EQ(journal, std::vector<std::string>{"folded@18"});
}

TEST_F(SequenceTest, FadesAfterAndTogetherCompleteTheWholeSequence) {
    // A title fades in over 0.8 s, then a button and its text together over 0.6 s.
    Panel* title = go->AddComponent<Panel>();
    Panel* button = GameObject::Create("button")->AddComponent<Panel>();
    Panel* text = GameObject::Create("text")->AddComponent<Panel>();
    // Join places the text at the start of the latest appended tween, the button's at 0.8 s, not
    // at the start of the sequence. The total is 0.8 + 0.6 = 1.4 s, or 84 frames.
    Sequence entrance = Sequence::Create()
                            .Append(Fade(*title, 1, 0.8f))
                            .Append(Fade(*button, 1, 0.6f).SetEase(Ease::InSine))
                            .Join(Fade(*text, 1, 0.6f).SetEase(Ease::InSine))
                            .OnComplete(Record("entered"));
    EXPECT_NEAR(entrance.Duration(), 1.4f, 1e-6f);
    app.RunFrames(48);
    EXPECT_EQ(title->color.a, 1.0f);
    EXPECT_EQ(button->color.a, 0.0f);
    // 18 frames are 0.3 s, half of the fade; the sine ease-in there is 1 - cos(45 degrees) =
    // 0.2928932.
    app.RunFrames(18);
    EXPECT_NEAR(button->color.a, 0.2928932f, 1e-4f);
    EXPECT_EQ(button->color.a, text->color.a);
    // This reaches frame 83, one short of the end, to show that completion does not come early.
    app.RunFrames(17);
    EXPECT_TRUE(journal.empty());
    app.Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"entered@84"});
}

TEST_F(SequenceTest, IntervalsInsertsAndTheSequenceDelayPlaceTweensInTime) {
    GameObject* side = GameObject::Create("side");
    // Counted from the end of the delay, the first move runs from 0 to 0.5 s, the interval to 1.0
    // s and the second move to 1.5 s. The inserted move runs from 0.25 to 1.25 s without shifting
    // the others. Adding the 0.5 s delay, the callbacks fall at 1.75 s and 2.0 s, frames 105 and
    // 120.
    Sequence::Create()
        .SetDelay(0.5f)
        .Append(Tween::Move(transform, {1, 0, 0}, 0.5f))
        .AppendInterval(0.5f)
        .Append(Tween::Move(transform, {1, 0, 1}, 0.5f).OnComplete(Record("second")))
        .Insert(0.25f, Tween::Move(side->transform(), {0, 2, 0}, 1.0f).OnComplete(Record("side")));
    app.RunFrames(30);  // still in the sequence's delay
    EXPECT_EQ(transform.position(), Vector3::zero());
    app.RunFrames(15);  // 0.25 s in: the first move is half way, the inserted one begins
    ExpectNear(transform.position(), {0.5f, 0, 0});
    EXPECT_EQ(side->transform().position(), Vector3::zero());
    app.RunFrames(45);  // 1.0 s in: the interval has passed, the second move begins
    ExpectNear(transform.position(), {1, 0, 0});
    // The inserted move has run 0.75 s of its 1.0 s, and with no ease set it is linear: 0.75 * 2 =
    // 1.5.
    ExpectNear(side->transform().position(), {0, 1.5f, 0});
    app.RunFrames(30);
    ExpectNear(transform.position(), {1, 0, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"side@105", "second@120"}));
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
    // The interval is the latest appended step, so the move starts at 0 beside it. The shorter
    // move does not lengthen the sequence, which stays active until the interval ends on frame 60.
    Sequence pause = Sequence::Create().AppendInterval(1.0f).Join(Tween::Move(transform, {3, 0, 0}, 0.5f));
    EXPECT_NEAR(pause.Duration(), 1.0f, 1e-6f);
    app.RunFrames(30);
    EXPECT_EQ(transform.position(), Vector3(3, 0, 0));
    EXPECT_TRUE(pause.IsActive());
    app.RunFrames(30);
    EXPECT_FALSE(pause.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEveryTweenInStartOrder) {
    // One step of 2 s (as a large time scale makes): the later move must start from where the
    // earlier one ended, whatever the order in which they were placed.
    Sequence::Create()
        .Insert(0.5f, Tween::Move(transform, {4, 0, 4}, 0.4f).OnComplete(Record("second")))
        .Insert(0, Tween::Move(transform, {0, 0, 4}, 0.5f).OnComplete(Record("first")))
        .OnComplete(Record("all"));
    app.StepBy(2.0);
    // Run in the order of placement, the moves would leave the object at (0, 0, 4).
    EXPECT_EQ(transform.position(), Vector3(4, 0, 4));
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1", "second@1", "all@1"}));
}

TEST_F(SequenceTest, KillingATargetEndsTheWholeSequenceWhereItIs) {
    GameObject* other = GameObject::Create("other");
    Sequence both = Sequence::Create()
                        .Append(Tween::Move(transform, {6, 0, 0}, 1.0f).OnComplete(Record("own")))
                        .Join(Tween::Move(other->transform(), {6, 0, 0}, 1.0f))
                        .OnComplete(Record("sequence"));
    app.RunFrames(30);
    // One tween has this target, so the count is 1, yet its sibling stops as well. Both stay at 3,
    // half of 6 after 30 of 60 frames, and no completion callback fires.
    EXPECT_EQ(Tween::Kill(other->transform()), 1);
    app.RunFrames(60);
    ExpectNear(transform.position(), {3, 0, 0});
    ExpectNear(other->transform().position(), {3, 0, 0});
    EXPECT_FALSE(both.IsActive());
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryTweenInOrder) {
    Sequence steps = Sequence::Create()
                         .Append(Tween::Move(transform, {0, 0, 4}, 0.5f).OnComplete(Record("first")))
                         .Append(Tween::Move(transform, {4, 0, 4}, 0.5f).OnComplete(Record("second")))
                         .OnComplete(Record("all"));
    app.RunFrames(10);
    // The first move is only a third done and the second has not begun; both are taken to their
    // ends on the current frame, 10.
    steps.Kill(true);
    EXPECT_EQ(transform.position(), Vector3(4, 0, 4));
    EXPECT_EQ(journal, (std::vector<std::string>{"first@10", "second@10", "all@10"}));
    // Further frames must not fire the callbacks a second time.
    app.RunFrames(60);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(SequenceTest, DestroyedTargetEndsTheSequenceSilently) {
    GameObject* other = GameObject::Create("other");
    Sequence::Create()
        .Append(Tween::Move(transform, {6, 0, 0}, 1.0f))
        .Append(Tween::Move(other->transform(), {6, 0, 0}, 1.0f))
        .OnComplete(Record("sequence"));
    app.RunFrames(30);
    Object::Destroy(go);
    // 120 frames exceed the 90 that were left, so the second move would have finished had the
    // sequence lived on. Its target still exists but never moves.
    app.RunFrames(120);
    EXPECT_EQ(other->transform().position(), Vector3::zero());
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, AnAdoptedTweenNoLongerPlaysOnItsOwn) {
    Tween move = Tween::Move(transform, {6, 0, 0}, 1.0f);
    Sequence delayed = Sequence::Create().AppendInterval(1.0f).Append(move);
    // On its own the move would be finished after these 60 frames; inside the sequence it is only
    // about to start.
    app.RunFrames(60);
    EXPECT_EQ(transform.position(), Vector3::zero());
    EXPECT_TRUE(move.IsActive());  // it plays, inside the sequence
    // Killing an adopted tween through its own handle ends the sequence that holds it.
    move.Kill();
    EXPECT_FALSE(delayed.IsActive());
}

TEST_F(SequenceTest, MisuseIsRefused) {
    Tween played = Tween::Move(transform, {1, 0, 0}, 1.0f);
    Sequence started = Sequence::Create().AppendInterval(5.0f);
    // This single frame makes both the lone tween and the sequence count as started.
    app.Frame();
    Sequence fresh = Sequence::Create();
    EXPECT_THROW(fresh.Append(played), std::logic_error);  // it has played on its own already
    Tween once = Tween::Move(transform, {2, 0, 0}, 1.0f);
    fresh.Append(once);
    EXPECT_THROW(fresh.Join(once), std::logic_error);  // already in a sequence
    // A sequence that has begun to play takes no more tweens or intervals.
    EXPECT_THROW(started.Append(Tween::Move(transform, {3, 0, 0}, 1.0f)), std::logic_error);
    EXPECT_THROW(started.AppendInterval(1.0f), std::logic_error);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
    Sequence::Create().OnComplete(Record("empty"));
    // Even with nothing to play, completion waits for a frame instead of firing during creation.
    app.Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"empty@1"});
}

}  // namespace
