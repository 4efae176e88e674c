// The frame loop's stepping rule: a display frame runs the fixed simulation steps its time holds
// (none on a fast display, several on a slow one, at most a cap after a stall) and renders once,
// after them; the clocks a step reads; and steps of a chosen length for clock tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float fixedStep = 1.0f / 60.0f;

/// Per display frame, what ran: "S" for each simulation step, "R" for rendering.
std::vector<std::string> RunDisplayFrames(Application& app, const std::vector<std::optional<double>>& frames) {
    std::string journal;
    app.RegisterStage(FrameStage::Input, [&journal] { journal += 'S'; });
    app.RegisterStage(FrameStage::Render3D, [&journal] { journal += 'R'; });
    std::vector<std::string> perFrame;
    for (const std::optional<double>& frame : frames) {
        journal.clear();
        app.Frame(frame);
        perFrame.push_back(journal);
    }
    return perFrame;
}

/// "S" times `steps`, then "R": a frame that ran `steps` steps and rendered once.
std::vector<std::string> Expected(const std::vector<int>& steps) {
    std::vector<std::string> perFrame;
    for (int count : steps) perFrame.push_back(std::string(static_cast<size_t>(count), 'S') + "R");
    return perFrame;
}

/// `count` display frames of `seconds` each (none: frames without a length).
std::vector<std::optional<double>> Frames(std::optional<double> seconds, int count) {
    return std::vector<std::optional<double>>(static_cast<size_t>(count), seconds);
}

std::vector<int> Steps(const std::vector<int>& pattern, int times) {
    std::vector<int> repeated;
    for (int i = 0; i < times; ++i) repeated.insert(repeated.end(), pattern.begin(), pattern.end());
    return repeated;
}

struct DisplayCase {
    const char* name;
    std::vector<std::optional<double>> frames;
    std::vector<int> steps;
    friend void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }
};

class DisplayRateTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayRateTest, EachFrameRunsTheStepsItsTimeHoldsThenRendersOnce) {
    const DisplayCase& c = GetParam();
    Application app({.renderHeadless = true});
    EXPECT_EQ(RunDisplayFrames(app, c.frames), Expected(c.steps));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DisplayRateTest,
    ::testing::Values(
        // A deterministic run passes the step itself: never a frame without a step or with two,
        // however long it runs, whether the step comes as a float or as a double.
        DisplayCase{"TheFloatStep", Frames(double{fixedStep}, 1000), Steps({1}, 1000)},
        DisplayCase{"TheStepAsADouble", Frames(1.0 / 60.0, 1000), Steps({1}, 1000)},
        DisplayCase{"FramesWithoutALength", Frames(std::nullopt, 100), Steps({1}, 100)},
        DisplayCase{"ThirtyFps", Frames(1.0 / 30.0, 300), Steps({2}, 300)},
        DisplayCase{"FifteenFps", Frames(1.0 / 15.0, 300), Steps({4}, 300)},
        DisplayCase{"TwelveFps", Frames(1.0 / 12.0, 300), Steps({5}, 300)},
        DisplayCase{"FortyFps", Frames(1.0 / 40.0, 200), Steps({1, 2}, 100)},
        // 144 frames hold 60 steps: 5 in every 12 frames, the rest render the last step again.
        DisplayCase{"OneHundredFortyFourFps",
                    Frames(1.0 / 144.0, 1440),
                    Steps({0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1}, 120)},
        // Headless frames without a length take one step even after part of a step has gone by.
        DisplayCase{"FramesWithoutALengthAfterPartOfAStep",
                    {1.0 / 144.0, std::nullopt, std::nullopt, 1.0 / 144.0, 1.0 / 144.0},
                    {0, 1, 1, 0, 1}},
        // A stall runs the capped number of steps and drops the rest: the next frame does not
        // catch up.
        DisplayCase{"AStallIsCappedAndItsTimeDropped", {1.0 / 60.0, 2.0, 1.0 / 60.0, 1.0 / 60.0}, {1, 8, 1, 1}},
        DisplayCase{"AnEndlessStall", {std::numeric_limits<double>::infinity(), 1.0 / 60.0}, {8, 1}},
        DisplayCase{"NoTimeOrTimeGoingBack", {0.0, -1.0, std::nan(""), 1.0 / 60.0}, {0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepTest, TheCapOnStepsIsASetting) {
    Application app({.maxStepsPerFrame = 3, .renderHeadless = true});
    EXPECT_EQ(RunDisplayFrames(app, {0.5, 1.0 / 15.0}), Expected({3, 3}));
}

TEST(FixedStepTest, HeadlessFramesRenderOnlyWhenAskedTo) {
    Application app;
    EXPECT_EQ(RunDisplayFrames(app, {1.0 / 30.0, 1.0 / 144.0}), (std::vector<std::string>{"SS", ""}));
}

/// What each step and each rendering saw of the clocks.
class ClockProbe : public Behaviour {
public:
    std::vector<std::string> journal;
    std::vector<float> deltas;
    void Update() override {
        journal.push_back("U" + std::to_string(Time::frameCount()));
        deltas.push_back(Time::deltaTime());
    }
    void LateUpdate() override { journal.push_back("L" + std::to_string(Time::frameCount())); }
    void OnGUI() override { journal.push_back("G" + std::to_string(Time::frameCount())); }
};

TEST(FixedStepTest, StepsOfASlowFrameEachLastTheFixedStepAndRenderingFollowsTheLast) {
    Application app({.renderHeadless = true});
    auto* probe = GameObject::Create("probe")->AddComponent<ClockProbe>();
    app.Frame();
    probe->journal.clear();
    probe->deltas.clear();
    Time::SetTimeScale(0.5f);

    app.Frame(1.0 / 20.0);
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"U2", "L2", "U3", "L3", "U4", "L4", "G4"}));
    EXPECT_EQ(probe->deltas, std::vector<float>(3, fixedStep * 0.5f));
    EXPECT_EQ(Time::unscaledDeltaTime(), fixedStep);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), double{fixedStep} * 2.5);
    // The virtual real-time clock goes with the steps, not with the display.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), double{fixedStep} * 4);

    probe->journal.clear();
    app.Frame(1.0 / 144.0);
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"G4"})) << "a frame without a step renders the last one";
}

TEST(FixedStepTest, TheWindowedClockStepsByRealTimeAndReportsAllOfIt) {
    Application app({.headless = false});
    double now = 100;
    app.SetRealClock([&now] { return now; });
    int steps = 0;
    app.RegisterStage(FrameStage::Input, [&steps] { ++steps; });

    struct Reading {
        double clock;
        int steps;
        double realtime;
    };
    const double step = fixedStep;
    const Reading readings[] = {
        {100, 1, step},                    // the first frame lasts one step
        {100.05, 3, step + 0.05},          // three steps, all reading the frame's real time
        {100.055, 0, step + 0.05},         // too short for a step: its time waits
        {100.07, 1, step + 0.07},          // the next step reports it
        {110.07, 8, step + 10.07},         // a stall: capped steps, but real time is real
        {110.08, 0, step + 10.07},         // the stall left nothing to catch up
    };
    for (const Reading& reading : readings) {
        now = reading.clock;
        steps = 0;
        app.Frame();
        EXPECT_EQ(steps, reading.steps) << "at " << reading.clock;
        EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), reading.realtime, 1e-9) << "at " << reading.clock;
    }
    EXPECT_EQ(Time::frameCount(), 13);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 13 * step);
}

TEST(FixedStepTest, AFrameOfOneStepStepsOnceHoweverLongItLastedAndReportsTheRealTime) {
    Application app({.headless = false});
    double now = 100;
    app.SetRealClock([&now] { return now; });
    int steps = 0;
    app.RegisterStage(FrameStage::Input, [&steps] { ++steps; });

    const double step = fixedStep;
    struct Reading {
        double clock;
        double realtime;
    };
    const Reading readings[] = {
        {100, step},              // the first frame lasts one step on the real clock too
        {100.2, step + 0.2},      // a slow loading frame: still one step
        {100.2, step + 0.2},      // one that took no time at all: one step too
    };
    for (const Reading& reading : readings) {
        now = reading.clock;
        steps = 0;
        app.FrameOfOneStep();
        EXPECT_EQ(steps, 1) << "at " << reading.clock;
        EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), reading.realtime, 1e-9) << "at " << reading.clock;
    }
    // The clock's frames go on from the last one: the slow frame left no steps to catch up.
    now = 100.21;
    steps = 0;
    app.Frame();
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(FixedStepTest, AStepOfAChosenLengthRunsOnceAndRenders) {
    Application app({.renderHeadless = true});
    auto* probe = GameObject::Create("probe")->AddComponent<ClockProbe>();
    app.StepBy(2.5);
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"U1", "L1", "G1"}));
    EXPECT_EQ(Time::deltaTime(), 2.5f);
    EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), 2.5);
    app.Frame();
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 2.5 + double{fixedStep}) << "fixed steps go on from there";
}

TEST(FixedStepTest, SettingsWithoutAStepAreABug) {
    const ApplicationSettings bad[] = {{.fixedDeltaTime = 0},
                                       {.fixedDeltaTime = -1},
                                       {.fixedDeltaTime = std::nanf("")},
                                       {.maxStepsPerFrame = 0}};
    for (const ApplicationSettings& settings : bad) EXPECT_THROW(Application{settings}, std::invalid_argument);
    EXPECT_EQ(Application::Current(), nullptr);
}

}  // namespace
