/*
 * Drives the one-shot and the interval timer frame by frame and compares the callbacks with an
 * expected list of kind, argument and frame time. A timer does nothing until StartRun puts it into
 * the scheduler; FrameAt and StepBy then advance the game clock, and the callbacks of that frame
 * append to the fixture's list. The case tables cover the timing arithmetic, and the tests after
 * them cover starting, stopping and restarting, also from inside a callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessAppTest.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/core/TimerAfter.h"
#include "framework/core/TimerInterval.h"
#include "framework/core/TimerManager.h"

namespace {

using rkFW::TimerAfter;
using rkFW::TimerCallBack;
using rkFW::TimerInterval;

/// One timer callback: which one ('A' after, 'I' interval, 'E' end), its argument and the frame.
struct Call {
    char kind;
    float argument;
    double frameTime;
};

class TimerTest : public HeadlessAppTest {
protected:
    TimerCallBack Recorder(char kind) {
        // Stores the argument the timer passed next to the time read from the clock, so a timer
        // that passes the wrong value in the right frame is still caught.
        return [this, kind](float argument) { calls.push_back({kind, argument, engine::Time::timeAsDouble()}); };
    }

    /// Expects the recorded calls, given as (kind, argument, frame time) with a float tolerance.
    void ExpectCalls(const std::vector<Call>& expected) {
        // Stops on a size mismatch before the loop indexes calls. The assertion leaves only this
        // function, so the calling test goes on with its next line.
        ASSERT_EQ(calls.size(), expected.size()) << Describe();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(calls[i].kind, expected[i].kind) << "call " << i << Describe();
            // The argument is a float and gets the wider tolerance, while the frame time is a
            // double and must agree to 1e-9.
            EXPECT_NEAR(calls[i].argument, expected[i].argument, 1e-4) << "call " << i << Describe();
            EXPECT_NEAR(calls[i].frameTime, expected[i].frameTime, 1e-9) << "call " << i << Describe();
        }
    }
    std::string Describe() const {
        std::string text = "\n  recorded:";
        for (const Call& call : calls)
            text += " " + std::string(1, call.kind) + std::to_string(call.argument) + "@" + std::to_string(call.frameTime);
        return text;
    }

    std::vector<Call> calls;
};

struct AfterCase {
    const char* name;
    float duration;
    // Clock time of a frame run before the timer is created. With 0 there is no such frame.
    double start;
    std::vector<double> frames;
    std::vector<Call> expected;
    friend void PrintTo(const AfterCase& c, std::ostream* out) { *out << c.name; }
};

class TimerAfterCaseTest : public TimerTest, public ::testing::WithParamInterface<AfterCase> {};

// The timer fires in the first frame whose clock is at least start plus duration. Started at 10
// with duration 1, it lets the frame at 10.5 pass and fires at 11.02.
TEST_P(TimerAfterCaseTest, FiresOnceWithTheGameClockTimeThenStops) {
    const AfterCase& c = GetParam();
    if (c.start > 0) FrameAt(c.start);
    TimerAfter::Create(c.duration, Recorder('A'))->StartRun();
    for (double time : c.frames) FrameAt(time);
    ExpectCalls(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TimerAfterCaseTest,
    ::testing::Values(AfterCase{"ZeroDurationFiresInTheFirstFrame", 0, 0, {0.25, 0.5, 0.75}, {{'A', 0.25f, 0.25}}},
                      AfterCase{"OneSecondFromTenFiresAtElevenPointZeroTwo",
                                1,
                                10,
                                {10.5, 11.02, 12, 13},
                                {{'A', 11.02f, 11.02}}},
                      AfterCase{"DurationReachedExactlyFires", 1, 2, {2.5, 3, 3.5}, {{'A', 3.0f, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntervalCase {
    const char* name;
    float interval;
    float duration;
    std::vector<double> frames;
    std::vector<Call> expected;
    friend void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.name; }
};

class TimerIntervalCaseTest : public TimerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(TimerIntervalCaseTest, CallsBackPerIntervalAndAtTheEnd) {
    const IntervalCase& c = GetParam();
    // Has to exist before Create, which is where the error line is logged.
    engine::LogCapture log;
    TimerInterval::Create(c.interval, c.duration, Recorder('I'), Recorder('E'))->StartRun();
    for (double time : c.frames) FrameAt(time);
    ExpectCalls(c.expected);
    // An interval that is not positive is a caller's mistake: said once, at creation.
    const std::vector<std::string> expectedErrors =
        c.interval > 0 ? std::vector<std::string>{}
                       : std::vector<std::string>{"TimerInterval interval must be greater than 0; it will call back "
                                                  "every frame: " + std::to_string(c.interval)};
    // The whole list of error lines is compared, so a line repeated in later frames would fail as
    // well.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), expectedErrors);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TimerIntervalCaseTest,
    ::testing::Values(
        // Interval callbacks get the seconds since start, the end callback the clock time.
        IntervalCase{"IntervalOneDurationThree",
                     1,
                     3,
                     {1.0, 2.5, 3.1, 4.2, 5.0},
                     {{'I', 1.0f, 1.0}, {'I', 2.5f, 2.5}, {'I', 3.1f, 3.1}, {'E', 3.1f, 3.1}}},
        // After the frame at 2.5 the interval runs from 2.0, so 3.0 is due and 3.75 is not.
        IntervalCase{"PhaseOfTheIntervalGridIsKept",
                     1,
                     10,
                     {2.5, 3.0, 3.75, 4.0},
                     {{'I', 2.5f, 2.5}, {'I', 3.0f, 3.0}, {'I', 4.0f, 4.0}}},
        IntervalCase{"GapOfThreeAndAHalfIntervalsCallsBackOnce",
                     1,
                     10,
                     {3.5, 3.75, 4.0},
                     {{'I', 3.5f, 3.5}, {'I', 4.0f, 4.0}}},
        IntervalCase{"EndBeforeTheFirstInterval", 5, 2, {1, 2, 6}, {{'E', 2.0f, 2}}},
        IntervalCase{"ZeroIntervalCallsBackEveryFrame",
                     0,
                     1,
                     {0.5, 0.75, 1.0, 1.5},
                     {{'I', 0.5f, 0.5}, {'I', 0.75f, 0.75}, {'I', 1.0f, 1.0}, {'E', 1.0f, 1.0}}},
        IntervalCase{"NegativeIntervalCallsBackEveryFrame",
                     -1,
                     1,
                     {0.5, 1.0, 1.5},
                     {{'I', 0.5f, 0.5}, {'I', 1.0f, 1.0}, {'E', 1.0f, 1.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, TimerDoesNotRunBeforeItIsStarted) {
    // With duration 0 it would fire in the very next frame if creating it were enough to start it.
    auto held = TimerAfter::Create(0, Recorder('A'));
    FrameAt(1);
    FrameAt(2);
    ExpectCalls({});

    held->StartRun();
    FrameAt(3);
    ExpectCalls({{'A', 3.0f, 3}});
}

TEST_F(TimerTest, SchedulerKeepsAStartedTimerWhoseCreatorDroppedIt) {
    // The pointer returned by Create is a temporary that ends with this statement, so from here on
    // the scheduler's hold alone keeps the timer alive.
    TimerAfter::Create(1, Recorder('A'))->StartRun();
    FrameAt(0.5);
    FrameAt(1.0);
    ExpectCalls({{'A', 1.0f, 1.0}});
}

TEST_F(TimerTest, StartingTwiceRunsTwicePerFrameAndOneStopRemovesOneOccurrence) {
    auto twice = TimerAfter::Create(0, Recorder('A'));
    twice->StartRun();
    twice->StartRun();
    FrameAt(1);
    FrameAt(2);
    // Each StartRun adds an entry of its own. The frame at 1 runs both, although the timer stops
    // when it fires, and the frame at 2 runs none.
    ExpectCalls({{'A', 1.0f, 1}, {'A', 1.0f, 1}});

    calls.clear();
    twice->StartRun();
    twice->StartRun();
    twice->Stop();
    FrameAt(3);
    FrameAt(4);
    // Two starts less one stop leave one entry, hence a single call at 3.
    ExpectCalls({{'A', 3.0f, 3}});
}

TEST_F(TimerTest, StopOnATimerThatIsNotRunningHasNoEffect) {
    auto running = TimerAfter::Create(1, Recorder('A'));
    auto held = TimerAfter::Create(0, Recorder('H'));
    running->StartRun();
    // This timer was never started, and stopping it must not take out the running one in its
    // place.
    held->Stop();
    held->Stop();
    FrameAt(1);
    ExpectCalls({{'A', 1.0f, 1}});

    calls.clear();
    running->Stop();  // already stopped by itself
    held->StartRun();
    FrameAt(2);
    ExpectCalls({{'H', 2.0f, 2}});
}

TEST_F(TimerTest, RestartMeasuresFromTheNewStart) {
    auto timer = TimerAfter::Create(1, Recorder('A'));
    timer->StartRun();
    FrameAt(0.75);
    timer->Stop();
    timer->StartRun();
    // Counted from the first start the timer would be due at 1.0. Counted from the restart at 0.75
    // it is due at 1.75, so this frame stays silent.
    FrameAt(1.5);
    FrameAt(1.75);
    ExpectCalls({{'A', 1.75f, 1.75}});
}

TEST_F(TimerTest, TimerStoppedByAnEarlierCallbackStillRunsInThatPass) {
    // The callback captures this by reference and reads it only once frames run, by which time it
    // has been assigned below.
    std::shared_ptr<TimerAfter> later;
    TimerAfter::Create(0, [&](float) {
        calls.push_back({'S', 0, engine::Time::timeAsDouble()});
        later->Stop();
    })->StartRun();
    later = TimerAfter::Create(0, Recorder('L'));
    later->StartRun();

    // Timers run in the order they were started, so the stopping one comes first. The other still
    // fires in this frame, because a stop does not reach into a pass that has begun.
    FrameAt(1);
    FrameAt(2);
    ExpectCalls({{'S', 0, 1}, {'L', 1.0f, 1}});
}

TEST_F(TimerTest, TimerStartedByACallbackRunsFromTheNextFrame) {
    auto started = TimerAfter::Create(0, Recorder('N'));
    TimerAfter::Create(0, [&](float) {
        calls.push_back({'S', 0, engine::Time::timeAsDouble()});
        started->StartRun();
    })->StartRun();

    // With duration 0 the new timer would fire in this frame if it could join the running pass.
    // Its first call comes at 2.
    FrameAt(1);
    FrameAt(2);
    ExpectCalls({{'S', 0, 1}, {'N', 2.0f, 2}});
}

TEST_F(TimerTest, CallbackMayRestartItsOwnTimer) {
    std::shared_ptr<TimerAfter> repeating;
    int restarts = 0;
    repeating = TimerAfter::Create(1, [&](float time) {
        calls.push_back({'R', time, engine::Time::timeAsDouble()});
        // The first call makes restarts 1 and starts the timer again at time 1, so it is due at 2.
        // The second call makes restarts 2 and leaves it stopped, so the frame at 3 is silent.
        if (++restarts < 2) repeating->StartRun();
    });
    repeating->StartRun();

    for (double time : {1.0, 1.5, 2.0, 3.0}) FrameAt(time);
    ExpectCalls({{'R', 1.0f, 1}, {'R', 2.0f, 2}});
}

TEST_F(TimerTest, EmptyCallbacksAreSkipped) {
    // The first timer has no interval callback, so the frame at 1 records nothing and the end
    // callback at 2 still comes.
    TimerInterval::Create(1, 2, {}, Recorder('E'))->StartRun();
    TimerAfter::Create(0, {})->StartRun();
    FrameAt(1);
    FrameAt(2);
    ExpectCalls({{'E', 2.0f, 2}});
}

TEST_F(TimerTest, TimersReadTheScaledGameClock) {
    TimerAfter::Create(1, Recorder('A'))->StartRun();
    engine::Time::SetTimeScale(0);
    // At scale 0 a step of 5 seconds leaves the game clock where it was, so a duration of 1 is not
    // reached.
    app.StepBy(5);
    ExpectCalls({});

    engine::Time::SetTimeScale(2);
    // Two steps of 0.25 at scale 2 advance the clock by 0.5 each, which reaches the duration at
    // exactly 1.0.
    app.StepBy(0.25);
    app.StepBy(0.25);
    ExpectCalls({{'A', 1.0f, 1.0}});
}

TEST_F(TimerTest, SchedulerIsAPersistentObjectNamedAfterItsClass) {
    TimerAfter::Create(1, {});
    EXPECT_EQ(rkFW::TimerManager::Instance().gameObject().name(), "TimerManager");
    EXPECT_EQ(rkFW::TimerManager::Instance().gameObject().scene(), &engine::SceneManager::PersistentScene());
}

}  // namespace
