// The pointer as game code sees it in Update, frame by frame, when fed by a script, by queued
// events or by SDL events of the mouse and of fingers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

/// What Update saw of the pointer in one frame.
struct Seen {
    // down and up are true only in the step of the change, and held tells whether the button is
    // still down after all events of the step. A press and release in one step therefore gives
    // down and up without held.
    bool down, held, up;
    Vector2 position;
    int touches;
    // Compares member by member, so a new field is covered without a change here; the printing
    // below has to be extended by hand.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator through the argument's type and prints both values with it when a
// comparison fails, where it would otherwise show raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& seen) {
    return os << "{down " << seen.down << ", held " << seen.held << ", up " << seen.up << ", at ("
              << seen.position.x << ", " << seen.position.y << "), touches " << seen.touches << "}";
}

/// Records the pointer in Update, as the aiming input reads it.
class Probe : public Behaviour {
public:
    std::vector<Seen> frames;  // index 0 is frame 1
    std::vector<Touch> touches;
    std::vector<double> times;  // the game time of each frame

    // Adds one entry to each of the three lists, so the same index in all of them means the same
    // step.
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::mousePosition(), Input::touchCount()});
        times.push_back(Time::timeAsDouble());
        // GetTouch throws when there is no touch, so a placeholder at (-1, -1) is kept instead.
        // Its phase is Ended too, so a test that expects the end of a touch must also check the
        // count of touches.
        touches.push_back(Input::touchCount() > 0 ? Input::GetTouch(0) : Touch{{-1, -1}, TouchPhase::Ended});
    }
    // Frames count from 1 as in the scripts. A frame that has not run throws from at() instead of
    // reading past the list; frame 0 does so too, since -1 becomes a huge index.
    const Seen& At(int frame) const { return frames.at(static_cast<size_t>(frame - 1)); }
};

// Throws on a bad script, because ASSERT_TRUE can't be used in a function that returns a value; a
// typing error in a test's script then fails that test at once.
InputScript Script(const char* text) {
    auto script = InputScript::Parse(text, "test");
    if (!script) throw std::invalid_argument("test script rejected");
    return *script;
}

class InputTest : public ::testing::Test {
protected:
    Application app;
    // Declared after app, so that it is created when the application already exists. The fixture
    // keeps a plain pointer and does not delete the probe.
    Probe* probe = GameObject::Create("probe")->AddComponent<Probe>();
};

TEST_F(InputTest, ScriptedPressDragAndReleaseFrameByFrame) {
    InputSystem::UseScript(Script(R"([
        {"frame": 3, "type": "down", "x": 270, "y": 300},
        {"frame": 4, "type": "move", "x": 300, "y": 300},
        {"frame": 5, "type": "move", "x": 330, "y": 310},
        {"frame": 7, "type": "up"}
    ])"));
    app.RunFrames(8);
    // The button is held from frame 3 to 6. Frame 6 has no event and repeats the position of frame
    // 5, and the release in frame 7 gives no position, so the pointer stays at (330, 310). Touches
    // stay 0 because these events count as the mouse's.
    const Seen expected[] = {
        {false, false, false, {0, 0}, 0},     {false, false, false, {0, 0}, 0},
        {true, true, false, {270, 300}, 0},   {false, true, false, {300, 300}, 0},
        {false, true, false, {330, 310}, 0},  {false, true, false, {330, 310}, 0},
        {false, false, true, {330, 310}, 0},  {false, false, false, {330, 310}, 0},
    };
    for (int frame = 1; frame <= 8; ++frame) EXPECT_EQ(probe->At(frame), expected[frame - 1]) << "frame " << frame;
}

TEST_F(InputTest, DownAndUpInOneFrameBothShowForThatFrameOnly) {
    InputSystem::UseScript(Script(R"([
        {"frame": 2, "type": "down", "x": 10, "y": 20},
        {"frame": 2, "type": "up", "x": 10, "y": 20}
    ])"));
    app.RunFrames(3);
    // held is false although the button went down in this frame, since it is up again after the
    // frame's last event.
    EXPECT_EQ(probe->At(2), (Seen{true, false, true, {10, 20}, 0}));
    EXPECT_EQ(probe->At(3), (Seen{false, false, false, {10, 20}, 0}));
}

TEST_F(InputTest, ScriptFileDrivesThePointerAndABadFileChangesNothing) {
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "lawnshot-input-test";
    std::filesystem::create_directories(folder);
    std::string good = (folder / "good.json").string(), bad = (folder / "bad.json").string();
    std::ofstream(good) << R"([{"frame": 2, "type": "down", "x": 5, "y": 6}, {"frame": 3, "type": "up"}])";
    // Valid JSON, but a release without a press before it, so it is rejected by the rules for
    // events.
    std::ofstream(bad) << R"([{"frame": 1, "type": "up"}])";

    ASSERT_TRUE(InputSystem::LoadScript(good));
    LogCapture capture;
    // The rejected file must leave the script loaded before it in place: the press in frame 2 and
    // the release in frame 3 checked below come from the good file.
    EXPECT_FALSE(InputSystem::LoadScript(bad));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Input script rejected: " + bad), 1);
    app.RunFrames(3);
    EXPECT_TRUE(probe->At(2).down);
    EXPECT_TRUE(probe->At(3).up);
    std::filesystem::remove_all(folder);
}

TEST_F(InputTest, StepsOfFramesAlreadyPastApplyAtTheNextFrame) {
    app.RunFrames(5);
    // Five frames have already run, so the event of frame 2 is overdue. It is applied in frame 6
    // instead of being dropped.
    InputSystem::UseScript(Script(R"([{"frame": 2, "type": "down", "x": 1, "y": 1}])"));
    app.Frame();
    EXPECT_TRUE(probe->At(6).down);
}

TEST_F(InputTest, QueuedEventsWaitForTheNextInputPhase) {
    app.Frame();
    InputSystem::Queue({.action = PointerAction::Down, .device = PointerDevice::Mouse, .position = Vector2(7, 8)});
    // Queueing alone changes nothing that game code can read; the event is applied by the next
    // frame.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    app.Frame();
    EXPECT_EQ(probe->At(2), (Seen{true, true, false, {7, 8}, 0}));
    // Only button 0 follows the pointer; another button reads as not pressed even while 0 is down.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, MovingWithoutPressingOnlyMovesThePointer) {
    InputSystem::Queue({.action = PointerAction::Move, .device = PointerDevice::Mouse, .position = Vector2(40, 50)});
    app.Frame();
    EXPECT_EQ(probe->At(1), (Seen{false, false, false, {40, 50}, 0}));
}

TEST_F(InputTest, NoInputReadsAsNothing) {
    app.Frame();
    EXPECT_EQ(probe->At(1), (Seen{false, false, false, {0, 0}, 0}));
    // Callers have to check touchCount() first, as there is no empty touch to return.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(InputLifetimeTest, EachApplicationStartsWithAnUntouchedPointer) {
    {
        Application first;
        InputSystem::Queue({.action = PointerAction::Down, .device = PointerDevice::Mouse, .position = Vector2(3, 4)});
        first.Frame();
        // The first application ends with the button still down and no release sent, so a state
        // that outlived it would show in the checks after it.
        ASSERT_TRUE(Input::GetMouseButton(0));
    }
    // Reading with no application running is allowed and gives an untouched pointer, while feeding
    // an event then throws, as the next test shows.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Application second;
    second.Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2::zero());
}

TEST(InputLifetimeTest, FeedingInputNeedsARunningApplication) {
    EXPECT_THROW(InputSystem::Queue({}), std::logic_error);
}

// The which argument tells a real mouse from the one SDL makes up out of touches, whose id is
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse, so the tests using this set a screen size first.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST_F(InputTest, SdlMouseEventsArriveWithTheOriginAtTheBottomLeft) {
    InputSystem::SetScreenSize(540, 960);
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    app.Frame();
    InputSystem::HandleSdlEvent(MouseMotion(130, 200));
    // The right button must change neither the button state nor the position: its (0, 0) would
    // otherwise move the pointer, but frame 2 still expects (130, 760).
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
    InputSystem::HandleSdlEvent(MouseMotion(500, 10, SDL_TOUCH_MOUSEID));  // made up by SDL from a touch
    app.Frame();
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 130, 960));
    app.Frame();
    // SDL counts y from the top, so it is flipped with the screen height: 960 - 200 = 760 here,
    // and 960 - 960 = 0 for the release at the bottom edge.
    EXPECT_EQ(probe->At(1), (Seen{true, true, false, {100, 760}, 0}));
    EXPECT_EQ(probe->At(2), (Seen{false, true, false, {130, 760}, 0}));
    EXPECT_EQ(probe->At(3), (Seen{false, false, true, {130, 0}, 0}));
}

TEST_F(InputTest, WindowResizeChangesTheFlip) {
    InputSystem::SetScreenSize(540, 960);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 800;
    resized.window.data2 = 600;
    InputSystem::HandleSdlEvent(resized);
    InputSystem::HandleSdlEvent(MouseMotion(10, 100));
    app.Frame();
    // Flipped with the new height: 600 - 100 = 500. With the old height it would be 860.
    EXPECT_EQ(probe->At(1).position, Vector2(10, 500));
}

TEST_F(InputTest, FirstFingerGoesThroughItsPhasesAndDrivesThePrimaryButton) {
    InputSystem::SetScreenSize(500, 1000);
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    app.Frame();
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger: ignored
    app.Frame();
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f));
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    app.Frame();
    // Lifting the finger that is not followed must not end the touch, so frame 4 is still
    // Stationary and held.
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    app.Frame();
    // The release has a position of its own, which counts: y goes from 750 to 500 in the same step
    // in which the touch ends.
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.6f, 0.5f));
    app.Frame();
    // One more frame shows that the ended touch is reported for a single step and then gone.
    app.Frame();

    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Stationary,
                                 TouchPhase::Ended};
    // On a screen of 500 by 1000, the finger at (0.5, 0.25) is at x = 0.5 * 500 = 250 and y = (1 -
    // 0.25) * 1000 = 750.
    const Vector2 positions[] = {{250, 750}, {250, 750}, {300, 750}, {300, 750}, {300, 500}};
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(probe->At(frame).touches, 1) << "frame " << frame;
        EXPECT_EQ(probe->touches[frame - 1].phase, phases[frame - 1]) << "frame " << frame;
        EXPECT_EQ(probe->touches[frame - 1].position, positions[frame - 1]) << "frame " << frame;
        EXPECT_EQ(probe->At(frame).position, positions[frame - 1]) << "frame " << frame;
    }
    EXPECT_EQ(probe->At(6).touches, 0);
    EXPECT_TRUE(probe->At(1).down);
    EXPECT_TRUE(probe->At(4).held);
    EXPECT_TRUE(probe->At(5).up);
    EXPECT_FALSE(probe->At(5).held);
}

TEST_F(InputTest, TapWithinOneFrameBeginsThenEndsTheNextFrame) {
    // The button shows down and up at once; the touch keeps one frame per phase.
    InputSystem::SetScreenSize(500, 1000);
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    app.RunFrames(3);
    EXPECT_EQ(probe->At(1), (Seen{true, false, true, {250, 500}, 1}));
    EXPECT_EQ(probe->touches[0].phase, TouchPhase::Began);
    // The button has nothing left to report in this frame, yet the touch still counts as 1 so that
    // its Ended phase can be seen.
    EXPECT_EQ(probe->At(2), (Seen{false, false, false, {250, 500}, 1}));
    EXPECT_EQ(probe->touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(probe->At(3).touches, 0);
}

TEST_F(InputTest, AFingerLandingAfterTheFirstLiftedIsFollowed) {
    InputSystem::SetScreenSize(500, 1000);
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    app.Frame();
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    app.Frame();
    // The finger has another id than the first. It is taken up because the first has lifted, while
    // a finger that lands during a touch is ignored.
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERDOWN, 2, 0.2f, 0.5f));
    app.Frame();
    EXPECT_EQ(probe->touches[2].phase, TouchPhase::Began);
    EXPECT_EQ(probe->touches[2].position, Vector2(100, 500));
    EXPECT_TRUE(probe->At(3).down);
}

// A display frame may run several simulation steps or none. "Frame" above is a step; below, the
// display frames are given their length.

TEST(InputDisplayRateTest, AScriptPlaysByStepTheSameAtAnyDisplayRate) {
    const InputScript script = Script(R"([
        {"frame": 3, "type": "down", "x": 270, "y": 300},
        {"frame": 4, "type": "move", "x": 300, "y": 300},
        {"frame": 5, "type": "move", "x": 330, "y": 310},
        {"frame": 7, "type": "up"}
    ])");
    std::vector<Seen> atSixty;
    std::vector<double> timesAtSixty;
    // 60 comes first because its run is the reference for the others. At 60 steps a second, a
    // display frame at 144 fps often runs no step, while one at 12 fps runs about five.
    for (const double fps : {60.0, 144.0, 30.0, 15.0, 12.0}) {
        SCOPED_TRACE(fps);
        Application app;
        auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
        InputSystem::UseScript(script);
        while (Time::frameCount() < 20) app.Frame(1.0 / fps);
        // A display frame may run several steps, so the loop can stop beyond step 20; cutting the
        // lists to 20 entries keeps them comparable.
        probe->frames.resize(20);
        probe->times.resize(20);
        if (atSixty.empty()) {
            atSixty = probe->frames;
            timesAtSixty = probe->times;
            // The reference is itself checked at frames 3 and 7, the press and the release.
            // Without this, runs that are all wrong in the same way would pass.
            ASSERT_EQ(atSixty[2], (Seen{true, true, false, {270, 300}, 0}));
            ASSERT_EQ(atSixty[6], (Seen{false, false, true, {330, 310}, 0}));
        }
        EXPECT_EQ(probe->frames, atSixty);
        EXPECT_EQ(probe->times, timesAtSixty) << "each event must come at the same game time";
    }
}

// The display frames here are given a length, measured against a step of 1/60 second: 1/15 second
// runs four steps and 1/20 second runs three. Time that does not fill a step is carried over to
// the next display frame.
class InputStepTest : public ::testing::Test {
protected:
    Application app;
    Probe* probe = GameObject::Create("probe")->AddComponent<Probe>();
};

TEST_F(InputStepTest, WhatAFrameOfSeveralStepsCollectedIsSeenByItsFirstStepOnly) {
    InputSystem::SetScreenSize(540, 960);
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    InputSystem::HandleSdlEvent(MouseMotion(130, 200));
    app.Frame(1.0 / 15.0);
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 140, 200));
    app.Frame(1.0 / 20.0);
    // The press and the move come in one display frame, so the first step already shows the moved
    // position, x = 130 and not 100. The two frames give 4 + 3 = 7 entries, and down and up each
    // appear in one of them.
    const Seen pressed{true, true, false, {130, 760}, 0}, holding{false, true, false, {130, 760}, 0},
        released{false, false, true, {140, 760}, 0}, idle{false, false, false, {140, 760}, 0};
    EXPECT_EQ(probe->frames, (std::vector<Seen>{pressed, holding, holding, holding, released, idle, idle}));
}

TEST_F(InputStepTest, ATapInAFrameOfSeveralStepsBeginsInTheFirstAndEndsInTheSecond) {
    InputSystem::SetScreenSize(500, 1000);
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    InputSystem::HandleSdlEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    app.Frame(1.0 / 15.0);
    ASSERT_EQ(probe->frames.size(), 4u);
    EXPECT_EQ(probe->At(1), (Seen{true, false, true, {250, 500}, 1}));
    EXPECT_EQ(probe->touches[0].phase, TouchPhase::Began);
    // The end of the touch is put off by one step, not by one display frame, so both phases are
    // seen within the same call of Frame.
    EXPECT_EQ(probe->At(2), (Seen{false, false, false, {250, 500}, 1}));
    EXPECT_EQ(probe->touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(probe->At(3).touches, 0);
    EXPECT_EQ(probe->At(4).touches, 0);
}

TEST_F(InputStepTest, EventsOfFramesWithoutAStepWaitForTheNextStepAndNoneIsLost) {
    InputSystem::SetScreenSize(540, 960);
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 960));
    app.Frame(1.0 / 144.0);
    InputSystem::HandleSdlEvent(MouseMotion(20, 960));
    app.Frame(1.0 / 144.0);
    EXPECT_TRUE(probe->frames.empty()) << "two frames at 144 fps hold less than a step";
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 30, 960));
    app.Frame(1.0 / 144.0);
    app.Frame(1.0 / 144.0);
    app.Frame(1.0 / 144.0);
    // A step is about 16.7 ms and a frame here about 6.9 ms. The third frame brings the sum to
    // 20.8 ms and runs the first step, which sees all three events at once, at the last position.
    // The fifth brings it to 34.7 ms and runs the second step, which has no events left.
    EXPECT_EQ(probe->frames, (std::vector<Seen>{{true, false, true, {30, 0}, 0}, {false, false, false, {30, 0}, 0}}));
}

}  // namespace
