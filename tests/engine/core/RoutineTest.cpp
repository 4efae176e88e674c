// Routines: when each wait resumes in the frame, and that a routine stops for good with its owner.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Checks at which point of a frame a suspended routine resumes, and what ends it early. Runner's
// coroutines write label@frame marks into trace, beside the entries from its own Update and
// LateUpdate, so a test reads both order and frame number from one list. The fixture builds a new
// Application per test, and the frame count is 0 until the first Frame call; the literal frame
// numbers in the expectations depend on that. Tests start a routine, drive frames by hand, then
// compare trace, the running count or the log.
class Runner : public Behaviour {
public:
    std::vector<std::string> trace;

    void Update() override { trace.push_back("Update" + std::to_string(Time::frameCount())); }
    void LateUpdate() override { trace.push_back("Late" + std::to_string(Time::frameCount())); }

    Routine Steps() {
        Mark("start");
        co_await NextFrame();
        Mark("next");
        co_await EndOfFrame();
        Mark("end");
    }
    Routine Seconds(float seconds) {
        co_await WaitForSeconds(seconds);
        Mark("seconds");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Mark("realtime");
    }
    // Taken by value: parameters are copied into the coroutine frame, so the flag stays alive
    // across the suspension.
    Routine Until(std::shared_ptr<bool> flag) {
        auto raised = [flag] { return *flag; };  // named: g++ 12 mishandles a capturing lambda inside co_await
        co_await WaitUntil(raised);
        Mark("until");
    }
    Routine Await(std::shared_ptr<AsyncOperation> operation) {
        co_await operation;
        Mark("awaited");
    }
    Routine Inner() {
        Mark("inner-start");
        co_await NextFrame();
        Mark("inner-end");
    }
    Routine Outer() {
        Mark("outer-start");
        co_await Inner();
        Mark("outer-end");
    }
    // A reference here would dangle: callers pass a literal, and the temporary string dies when
    // the starting statement ends, long before the second Mark.
    Routine Forever(std::string label) {
        for (;;) {
            Mark(label);
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        Mark("before-stop");
        // The call returns into the body that is still running. A coroutine may only be destroyed
        // while suspended, so the stop can take hold no earlier than the co_await below.
        StopAllCoroutines();
        co_await NextFrame();
        Mark("after-stop");
    }
    Routine DestroysOwner() {
        Mark("destroying");
        // Destroy only queues, so the body goes on to its co_await with the owner still alive.
        Object::Destroy(&gameObject());
        co_await NextFrame();
        Mark("survived");
    }
    Routine Fails() {
        // Suspending first makes the throw come out of a resume inside Frame, not out of
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }

    int Count(const std::string& what) const { return static_cast<int>(std::count(trace.begin(), trace.end(), what)); }

private:
    void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class RoutineTest : public ::testing::Test {
protected:
    Application app;
    // Keep this below app: members are initialised in declaration order, and the object is to be
    // created while the Application exists. The pointer does not own the component.
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceThenNextFrameAfterUpdateThenEndOfFrameAfterLateUpdate) {
    app.Frame();  // frame 1
    // Drops the entries of frame 1, so the expected list begins with the routine's own start.
    runner->trace.clear();
    runner->StartCoroutine(runner->Steps());
    app.Frame();  // frame 2
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"start@1", "Update2", "next@2", "Late2", "end@2"}));
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTimeAndRealtimeDoesNot) {
    runner->StartCoroutine(runner->Seconds(0.5f));
    runner->StartCoroutine(runner->Realtime(0.5f));
    Time::SetTimeScale(0);
    app.RunFrames(40);
    EXPECT_EQ(runner->Count("seconds@" + std::to_string(Time::frameCount())), 0);
    EXPECT_EQ(runner->Count("realtime@30"), 1);  // 30 frames of 1/60 s
    Time::SetTimeScale(1);
    app.RunFrames(40);
    // Scaled time stands still for frames 1 to 40, then 30 frames of 1/60 s, 41 to 70, make up the
    // 0.5 s. The routine marks once, so a mark at 70 also rules out an earlier one.
    EXPECT_EQ(runner->Count("seconds@70"), 1);
}

TEST_F(RoutineTest, WaitUntilAndAsyncOperationResumeInTheFirstFrameAfter) {
    auto flag = std::make_shared<bool>(false);
    auto operation = std::make_shared<AsyncOperation>();
    runner->StartCoroutine(runner->Until(flag));
    runner->StartCoroutine(runner->Await(operation));
    app.RunFrames(3);
    EXPECT_EQ(runner->Count("until@3") + runner->Count("awaited@3"), 0);
    *flag = true;
    operation->Complete();
    app.Frame();
    EXPECT_EQ(runner->Count("until@4"), 1);
    EXPECT_EQ(runner->Count("awaited@4"), 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionBeforeTheCallerGoesOn) {
    runner->StartCoroutine(runner->Outer());
    // No frame has run yet: StartCoroutine runs Outer up to its co_await, which in turn runs Inner
    // up to its own wait.
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"outer-start@0", "inner-start@0"}));
    app.Frame();
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"outer-start@0", "inner-start@0", "Update1", "inner-end@1",
                                                       "outer-end@1", "Late1"}));
    EXPECT_EQ(runner->RunningCoroutineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndByNameLeaveTheOthersRunning) {
    Coroutine a = runner->StartCoroutine(runner->Forever("a"));
    runner->StartCoroutine("named", runner->Forever("b"));
    runner->StartCoroutine(runner->Forever("c"));
    app.Frame();
    runner->StopCoroutine(a);
    runner->StopCoroutine(std::string("named"));
    runner->trace.clear();
    app.Frame();
    EXPECT_EQ(runner->Count("a@2") + runner->Count("b@2"), 0);
    EXPECT_EQ(runner->Count("c@2"), 1);
    // A count of 1 shows that the stopped routines were removed, not merely left suspended.
    EXPECT_EQ(runner->RunningCoroutineCount(), 1u);
}

TEST_F(RoutineTest, StoppedWithItsObjectDeactivatedAndNeverResumedAfterwards) {
    runner->StartCoroutine(runner->Forever("f"));
    app.Frame();
    runner->gameObject().SetActive(false);
    EXPECT_EQ(runner->RunningCoroutineCount(), 0u);
    // Activating the object again must not revive the routine; only a new StartCoroutine could.
    runner->gameObject().SetActive(true);
    runner->trace.clear();
    app.RunFrames(3);
    EXPECT_EQ(runner->Count("f@2") + runner->Count("f@3") + runner->Count("f@4"), 0);
}

TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepAndNeverResumes) {
    runner->StartCoroutine(runner->StopsItself());
    app.RunFrames(2);
    EXPECT_EQ(runner->Count("before-stop@0"), 1);
    EXPECT_EQ(runner->Count("after-stop@1") + runner->Count("after-stop@2"), 0);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerEndsWithTheOwner) {
    // The raw runner pointer dangles once the owner is destroyed, so the check goes through a
    // checked handle.
    Ref<Runner> ref(runner);
    runner->StartCoroutine(runner->DestroysOwner());
    app.RunFrames(3);  // the owner went at the end of frame 1; its routine went with it
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndRemoved) {
    LogCapture log;
    runner->StartCoroutine(runner->Fails());
    // The exception must not leave Frame; it ends up as one error line, and the routine is
    // dropped.
    app.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "routine broke"), 1);
    EXPECT_EQ(runner->RunningCoroutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    runner->gameObject().SetActive(false);
    // Forever is called before StartCoroutine can refuse, yet trace stays empty: making a Routine
    // runs none of its body, only starting it does.
    Coroutine handle = runner->StartCoroutine(runner->Forever("x"));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(runner->trace.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1);
}

}  // namespace
