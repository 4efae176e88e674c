// Animator: controller data, state switching and cross-fades, and how its motion composes with
// other movement. Runs headless: gameplay sees the animated transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/assets/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;

namespace {

// Builds a channel and leaves its phase at the default. The amplitude's unit depends on the kind,
// as the tests below show: a distance for Bob, degrees for Sway, degrees per second for Spin, and
// a share of the scale for Stretch. An empty path means the animator's own object; otherwise it is
// looked up among that object's children.
AnimationChannel Channel(ChannelKind kind, Vector3 axis, float amplitude, float frequency = 1, std::string path = "") {
    AnimationChannel channel;
    channel.kind = kind;
    channel.axis = axis;
    channel.amplitude = amplitude;
    channel.frequency = frequency;
    channel.path = std::move(path);
    return channel;
}

// A clip with a single upward bob. Its offset follows a sine, amplitude * sin(2 * pi * frequency *
// time), so it is zero at the start and at its peak after a quarter cycle.
AnimationClip Bob(std::string name, float amplitude, float frequency, std::string path = "") {
    return {std::move(name), {Channel(ChannelKind::Bob, Vector3::up(), amplitude, frequency, std::move(path))}};
}

// Tests of one animator whose states are set in code. They depend on a frame being 1/60 s: frame
// counts are chosen to land on peaks and zero crossings of the sine, where the expected height is
// a round number.
class AnimatorTest : public ::testing::Test {
protected:
    // The object rests at y = 1, not 0, so a state that wrote its offset as the position instead
    // of adding it would be noticed. Nothing plays yet; the tests choose the state. Calling it
    // twice makes two separate objects of the same name.
    Animator* MakeAnimator() {
        GameObject* object = GameObject::Create("girl");
        object->transform().SetPosition({0, 1, 0});
        Animator* animator = object->AddComponent<Animator>();
        // A quarter cycle lasts 15 frames at 1 Hz: bob peaks then.
        animator->states = {Bob("act1", 0.5f, 1), Bob("act2", 2, 1)};
        return animator;
    }

    Application app;
};

TEST_F(AnimatorTest, PlayedStateMovesTheObjectHeadless) {
    Animator* animator = MakeAnimator();
    animator->Play("act1");
    EXPECT_TRUE(animator->IsInState("act1"));
    app.RunFrames(15);
    EXPECT_NEAR(animator->stateTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(animator->transform().position().y, 1.5f, 1e-4f);
    // 45 frames in total are 0.75 s, three quarters of a cycle: the bob is at its lowest, 1 - 0.5.
    app.RunFrames(30);
    EXPECT_NEAR(animator->transform().position().y, 0.5f, 1e-4f);
}

// During a fade both states run on their own clocks and their offsets are mixed by the share of
// the fade that has passed. The old state isn't frozen: act1 has moved on from its peak to 0 by
// the middle of the fade. The new state's clock starts with the fade, not after it.
TEST_F(AnimatorTest, CrossFadeBlendsLinearlyThenSettlesOnTheNewState) {
    Animator* animator = MakeAnimator();
    animator->Play("act1");
    app.RunFrames(15);  // act1 at its peak: +0.5
    animator->CrossFade("act2", 0.5f);
    EXPECT_TRUE(animator->isInTransition());
    app.RunFrames(15);  // act1 at 0.5 s (0), act2 at 0.25 s (+2), half way through the fade
    EXPECT_NEAR(animator->transform().position().y, 1 + 0.5f * 0 + 0.5f * 2, 1e-3f);
    // One frame more than the remaining 0.25 s, so rounding in the summed frame times can't decide
    // whether the fade is over.
    app.RunFrames(16);
    EXPECT_FALSE(animator->isInTransition());
    app.RunFrames(44);  // act2 at 1.25 s: +2
    EXPECT_NEAR(animator->transform().position().y, 3, 1e-3f);
}

// An offset applied by one state has to be taken off when the next state has no channel for that
// object. Otherwise the arm would stay raised at the height it had when "wave" was left.
TEST_F(AnimatorTest, SwitchingAtOnceReturnsTransformsTheNewStateLeavesAlone) {
    Animator* animator = MakeAnimator();
    GameObject* arm = GameObject::Create("ArmL", &animator->transform());
    animator->states.push_back(Bob("wave", 1, 1, "ArmL"));
    animator->Play("wave");
    app.RunFrames(15);
    EXPECT_NEAR(arm->transform().localPosition().y, 1, 1e-4f);
    animator->Play("act1");
    // One frame must be enough, since Play switches without a fade.
    app.RunFrames(1);
    EXPECT_NEAR(arm->transform().localPosition().y, 0, 1e-5f);
}

TEST_F(AnimatorTest, MotionAddsToMovementFromElsewhere) {
    Animator* animator = MakeAnimator();
    animator->Play("act1");
    app.RunFrames(15);
    // A tween or game code moves the object meanwhile; the bob rides on top of the new place.
    animator->transform().SetPosition({4, 10, 0});
    // The new height of 10 was set while an offset of +0.5 was applied, so it counts as a resting
    // height of 9.5. At 0.75 s the offset is -0.5, which gives 9. Taking 10 itself as the resting
    // height would give 9.5.
    app.RunFrames(30);
    EXPECT_NEAR(animator->transform().position().x, 4, 1e-5f);
    EXPECT_NEAR(animator->transform().position().y, 10 - 0.5f - 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, SpinAndSwayTurnAndStretchScales) {
    Animator* animator = MakeAnimator();
    // Two channels of one state act on the same object, one on its rotation and one on its scale,
    // and neither may disturb the other.
    animator->states = {{"spin",
                         {Channel(ChannelKind::Spin, Vector3::up(), 360),
                          Channel(ChannelKind::Stretch, Vector3::up(), 0.5f)}},
                        {"sway", {Channel(ChannelKind::Sway, Vector3::forward(), 30)}}};
    animator->Play("spin");
    // The spin turns steadily, 360 * 0.25 = 90 degrees, while the stretch swings like a bob: 1 +
    // 0.5 at its peak, and along its own axis only.
    app.RunFrames(15);  // a quarter turn and the stretch's peak
    EXPECT_NEAR(animator->transform().eulerAngles().y, 90, 0.05f);
    EXPECT_NEAR(animator->transform().localScale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(animator->transform().localScale().x, 1, 1e-6f);
    animator->Play("sway");
    // The sway peaks at 30 degrees about z. The y angle and the y scale must be back at rest, or
    // the spin and stretch of the earlier state have leaked into this one.
    app.RunFrames(15);
    EXPECT_NEAR(animator->transform().localScale().y, 1, 1e-4f);
    const Vector3 angles = animator->transform().eulerAngles();
    EXPECT_NEAR(angles.y, 0, 0.05f);
    EXPECT_NEAR(angles.z, 30, 0.05f);
}

TEST_F(AnimatorTest, UnknownStatesAndTargetsAreLoggedAndChangeNothing) {
    // Set up before the animator does anything, so that no message can slip past the counts.
    LogCapture log;
    Animator* animator = MakeAnimator();
    animator->Play("act1");
    animator->CrossFade("dance", 0.2f);
    // A fade to an unknown state is refused as a whole: the playing state goes on and no
    // transition begins.
    EXPECT_TRUE(animator->IsInState("act1"));
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(log.Count(LogLevel::Error, "Animator state not found: 'dance'"), 1);

    animator->states.push_back(Bob("wave", 1, 1, "Missing/Arm"));
    animator->Play("wave");
    // The state runs for three frames without its target, yet the message may come just once. A
    // lookup that reported its failure in each frame would flood the log.
    app.RunFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Animator target not found: 'Missing/Arm'"), 1);
}

TEST_F(AnimatorTest, DefaultStatePlaysUnlessAStateWasChosen) {
    Animator* plain = MakeAnimator();
    // Set after the component was added and still honoured, so the default must not be read as
    // early as AddComponent. It takes effect by the first frame, and just when no state has been
    // chosen until then.
    plain->defaultState = "act2";
    Animator* chosen = MakeAnimator();
    chosen->defaultState = "act2";
    chosen->Play("act1");  // as a bystander does when it is created
    app.RunFrames(1);
    EXPECT_TRUE(plain->IsInState("act2"));
    EXPECT_TRUE(chosen->IsInState("act1"));
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseWhereItIs) {
    Animator* animator = MakeAnimator();
    animator->Play("act1");
    app.RunFrames(15);
    animator->SetEnabled(false);
    // Half a cycle in, a running bob would be back at y = 1. Staying at 1.5 shows both that the
    // motion stops and that switching off does not take the applied offset away.
    app.RunFrames(15);
    EXPECT_NEAR(animator->transform().position().y, 1.5f, 1e-4f);
}

// The animator binds each clip's channels to its targets once; whatever changes what a channel
// moves must be seen at the next frame. Each case bobs one arm, changes something after a quarter
// cycle, and checks a peak later which arm moves and which one is back at rest.
struct BindingChange {
    // Names the case in the test's name, so it must be unique and without spaces.
    const char* label;
    /// The path the state "wave" bobs at first (kept in a controller asset).
    const char* firstPath;
    /// Whether the state also bobs ArmR from the start.
    bool alsoArmR;
    // Runs after 15 frames, while the first arm is at its peak. The applied offset of 1 is what
    // has to be taken off again if the channel moves on to another target.
    void (*change)(Animator& animator, GameObject& armL);
    // Looked up from the girl after the change, so a renamed arm is given here by its new name.
    const char* moved;
    /// Null: no arm is expected at rest.
    const char* resting;
};

void PrintTo(const BindingChange& value, std::ostream* out) { *out << value.label; }

// Does not build on AnimatorTest: the log capture has to exist before the application, and the
// animator takes its clip from a controller rather than from its own list.
class AnimatorBindingTest : public ::testing::TestWithParam<BindingChange> {};

// Returns a new controller on each call, so assigning the result swaps the asset even if the clips
// are alike. The second channel is taken out of a throwaway clip, whose name doesn't matter.
std::shared_ptr<AnimatorController> WaveController(const std::string& path, bool alsoArmR) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back(Bob("wave", 1, 1, path));
    if (alsoArmR) controller->states[0].channels.push_back(Bob("", 1, 1, "ArmR").channels[0]);
    return controller;
}

// One run for each way a binding can go stale. When a state is set in code, the controller still
// holds a "wave" for ArmL, so the test also requires that the animator's own states win over the
// controller's. No change may restart the state's clock either: counted from the change, the final
// check would fall at 1 s, where the offset is 0 and not 1.
TEST_P(AnimatorBindingTest, IsSeenAtTheNextFrame) {
    LogCapture log;  // a target that comes later is reported missing first
    Application app;
    GameObject* girl = GameObject::Create("girl");
    GameObject* armL = GameObject::Create("ArmL", &girl->transform());
    GameObject::Create("ArmR", &girl->transform());
    Animator* animator = girl->AddComponent<Animator>();
    animator->controller = WaveController(GetParam().firstPath, GetParam().alsoArmR);
    animator->Play("wave");
    app.RunFrames(15);
    GetParam().change(*animator, *armL);
    app.RunFrames(60);  // 1.25 s into the state: a peak again
    const Transform* moved = girl->transform().Find(GetParam().moved);
    // Find gives null if the path leads nowhere; stopping here keeps the next line from
    // dereferencing it.
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->localPosition().y, 1, 1e-4f);
    // Null when the other arm has been destroyed and can't be looked up.
    if (GetParam().resting) {
        EXPECT_NEAR(girl->transform().Find(GetParam().resting)->localPosition().y, 0, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBindingTest,
    ::testing::Values(
        BindingChange{"controllerSwapped", "ArmL", false,
                      [](Animator& animator, GameObject&) { animator.controller = WaveController("ArmR", false); },
                      "ArmR", "ArmL"},
        BindingChange{"channelRetargetedInPlace", "ArmL", false,
                      [](Animator& animator, GameObject&) { animator.controller->states[0].channels[0].path = "ArmR"; },
                      "ArmR", "ArmL"},
        BindingChange{"stateSetInCode", "ArmL", false,
                      [](Animator& animator, GameObject&) { animator.states = {Bob("wave", 1, 1, "ArmR")}; }, "ArmR",
                      "ArmL"},
        BindingChange{"targetAddedLater", "ArmL/Hand", false,
                      [](Animator&, GameObject& armL) { GameObject::Create("Hand", &armL.transform()); }, "ArmL/Hand",
                      "ArmR"},
        BindingChange{"targetDestroyed", "ArmL", true, [](Animator&, GameObject& armL) { Object::Destroy(&armL); },
                      "ArmR", nullptr},
        // A target is the object found at the path, not the name: a renamed arm keeps its motion.
        BindingChange{"targetRenamed", "ArmL", false, [](Animator&, GameObject& armL) { armL.SetName("ArmX"); },
                      "ArmX", "ArmR"}),
    [](const auto& info) { return std::string(info.param.label); });

// Each state leaves out something different. The bob has no axis and gets up; the sway's axis [1,
// 0, 0] must replace that default; "rest" has no channels and is still kept, with an empty list,
// since a state without motion is valid.
TEST(AnimatorControllerTest, ParsesStatesAndChannelsWithDefaults) {
    const AnimatorController controller = AnimatorController::Parse(R"({"states": [
        {"name": "act1", "channels": [
            {"type": "bob", "amplitude": 0.2, "frequency": 2},
            {"type": "sway", "path": "Body/Head", "axis": [1, 0, 0], "amplitude": 10, "phase": 90}]},
        {"name": "spin", "channels": [{"type": "spin", "amplitude": 720}]},
        {"name": "rest"}]})",
                                                                  "test");
    // The checks below follow pointers and indexes into the result, so the test stops here if the
    // count is wrong.
    ASSERT_EQ(controller.states.size(), 3u);
    const AnimationClip* act1 = controller.FindState("act1");
    ASSERT_NE(act1, nullptr);
    ASSERT_EQ(act1->channels.size(), 2u);
    EXPECT_EQ(act1->channels[0].kind, ChannelKind::Bob);
    EXPECT_EQ(act1->channels[0].axis, Vector3::up());
    EXPECT_FLOAT_EQ(act1->channels[0].frequency, 2);
    EXPECT_EQ(act1->channels[1].path, "Body/Head");
    EXPECT_EQ(act1->channels[1].axis, Vector3::right());
    EXPECT_FLOAT_EQ(act1->channels[1].phase, 90);
    EXPECT_EQ(controller.FindState("spin")->channels[0].kind, ChannelKind::Spin);
    EXPECT_TRUE(controller.FindState("rest")->channels.empty());
    // An unknown name gives null rather than an empty clip, so callers have to test the result.
    EXPECT_EQ(controller.FindState("act4"), nullptr);
}

/// `count` copies of `text`, joined by `separator`.
std::string Repeat(const std::string& text, size_t count, const std::string& separator = "") {
    std::string repeated;
    // The separator goes before each copy but the first, so none trails at the end, where JSON
    // would not allow it.
    for (size_t i = 0; i < count; ++i) repeated += (i ? separator : "") + text;
    return repeated;
}

// A damaged controller file: a channel list nesting a hundred thousand levels is read without
// recursing into it, and long lists keep the largest counts with one line each.
TEST(AnimatorControllerTest, DeepNestingAndLongListsAreBounded) {
    LogCapture log;
    // The nested brackets form one entry of the channel list, and that entry is a list instead of
    // an object. It is dropped with a single complaint, however deep it goes, and the state itself
    // stays.
    const AnimatorController deep = AnimatorController::Parse(
        R"({"states": [{"name": "a", "channels": [)" + Repeat("[", 100000) + Repeat("]", 100000) + "]}]}", "Deep");
    ASSERT_EQ(deep.states.size(), 1u);
    EXPECT_TRUE(deep.states[0].channels.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "Bad animation data in Deep: a channel of state 'a' has no type"), 1);

    std::string states;
    // Counts up to and including the limit, which makes one state too many: s0 to s256 for a limit
    // of 256. The surplus entry is valid, so only the limit can be the reason for leaving it out.
    for (size_t i = 0; i <= AnimatorController::MaxStates; ++i) {
        states += (i ? ", " : "") + std::string(R"({"name": "s)") + std::to_string(i) + R"("})";
    }
    const AnimatorController many = AnimatorController::Parse(R"({"states": [)" + states + "]}", "Many");
    EXPECT_EQ(many.states.size(), AnimatorController::MaxStates);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bad animation data in Many: more than 256 states are listed; the rest are "
                                         "left out"),
              1);

    const AnimatorController wide = AnimatorController::Parse(
        R"({"states": [{"name": "w", "channels": [)" +
            Repeat(R"({"type": "bob"})", AnimatorController::MaxChannels + 1, ", ") + "]}]}",
        "Wide");
    ASSERT_EQ(wide.states.size(), 1u);
    EXPECT_EQ(wide.states[0].channels.size(), AnimatorController::MaxChannels);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bad animation data in Wide: state 'w' lists more than 256 channels; the "
                                         "rest are left out"),
              1);
    // The three parses together log three lines: a damaged file must not cost a line for each bad
    // level or surplus entry.
    EXPECT_EQ(log.Lines().size(), 3u);
}

// One damaged text and what must be left of it. `channelsKeptInFirst` refers to the first state
// that was kept, not the first one listed, and goes unused when none is. `complaint` leaves out
// the prefix that names the source.
struct BadDataCase {
    const char* label;
    const char* text;
    size_t statesKept;
    size_t channelsKeptInFirst;
    const char* complaint;
};

void PrintTo(const BadDataCase& value, std::ostream* out) { *out << value.label; }

class AnimatorControllerBadDataTest : public ::testing::TestWithParam<BadDataCase> {};

// Damage costs the smallest part that holds it. A bad channel is dropped and its state stays; a
// channel list that is no list costs the whole state; of two states with one name, one remains.
// With "wobble" followed by "bob", one state with one channel is left.
TEST_P(AnimatorControllerBadDataTest, IsLoggedAndLeftOut) {
    LogCapture log;
    const AnimatorController controller = AnimatorController::Parse(GetParam().text, "Animations/Bad");
    EXPECT_EQ(controller.states.size(), GetParam().statesKept);
    // Some cases keep no state, and indexing the empty list would be undefined.
    if (!controller.states.empty()) {
        EXPECT_EQ(controller.states[0].channels.size(), GetParam().channelsKeptInFirst);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, std::string("Bad animation data in Animations/Bad: ") + GetParam().complaint),
              1)
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerBadDataTest,
    ::testing::Values(
        BadDataCase{"notJson", "{states: oops", 0, 0, "not JSON"},
        BadDataCase{"noStates", R"({"clips": []})", 0, 0, "no list of states"},
        BadDataCase{"statesNotList", R"({"states": {"name": "a"}})", 0, 0, "no list of states"},
        BadDataCase{"nameless", R"({"states": [{"channels": []}, {"name": "b"}]})", 1, 0, "a state has no name"},
        BadDataCase{"twice", R"({"states": [{"name": "a"}, {"name": "a"}]})", 1, 0, "the state 'a' is listed twice"},
        BadDataCase{"channelsNotList", R"({"states": [{"name": "a", "channels": 3}]})", 0, 0,
                    "the channels of state 'a' are not a list"},
        BadDataCase{"unknownType",
                    R"({"states": [{"name": "a", "channels": [{"type": "wobble"}, {"type": "bob"}]}]})", 1, 1,
                    "a channel of state 'a' has the unknown type 'wobble'"},
        BadDataCase{"untyped", R"({"states": [{"name": "a", "channels": [{"amplitude": 1}]}]})", 1, 0,
                    "a channel of state 'a' has no type"},
        BadDataCase{"shortAxis", R"({"states": [{"name": "a", "channels": [{"type": "sway", "axis": [0, 1]}]}]})",
                    1, 0, "a channel of state 'a' has an axis that is not three numbers"},
        BadDataCase{"textAmplitude",
                    R"({"states": [{"name": "a", "channels": [{"type": "bob", "amplitude": "big"}]}]})", 1, 0,
                    "a channel of state 'a' has a non-numeric amplitude"},
        BadDataCase{"numericPath", R"({"states": [{"name": "a", "channels": [{"type": "bob", "path": 4}]}]})", 1,
                    0, "a channel of state 'a' has a path that is not text"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AnimatorControllerTest, ControllersAreAssetsOfTheResourceStore) {
    // Declared first so that it is destroyed last, after the application that loads from it.
    TemporaryFolder data;
    std::filesystem::create_directories(data.Path() / "Resources" / "Animations");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before anything loads it.
    std::ofstream(data.Path() / "Resources" / "Animations" / "Girl.json")
        << R"({"states": [{"name": "act3", "channels": [{"type": "bob", "amplitude": 1}]}]})";
    std::ofstream(data.Path() / "Resources" / "Animations" / "Broken.json") << "{";
    // Has to come before the first Load, which looks for "Animations/Girl" as
    // Resources/Animations/Girl.json below this path.
    Paths::SetDataPath(data.Path().string());
    RegisterRenderComponents();
    {
        // The inner scope ends the application before the data path is reset below.
        Application app;
        Animator* animator = GameObject::Create("girl")->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("Animations/Girl");
        ASSERT_NE(animator->controller, nullptr);
        animator->Play("act3");
        app.RunFrames(15);
        // The object was created at the origin, so its height is the bob's amplitude alone.
        EXPECT_NEAR(animator->transform().position().y, 1, 1e-4f);

        LogCapture log;
        const auto broken = Resources::Load<AnimatorController>("Animations/Broken");
        // A broken file still gives a controller, one without states, so code that loads it gets
        // an object it can use and the log tells the reason. Unlike the path passed to Load, the
        // message names the file with its extension.
        ASSERT_NE(broken, nullptr);
        EXPECT_TRUE(broken->states.empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "Bad animation data in Animations/Broken.json: not JSON"), 1);
    }
    // The data path is shared by the whole process and must not go on pointing at this test's
    // folder.
    Paths::SetDataPath("");
}

}  // namespace
