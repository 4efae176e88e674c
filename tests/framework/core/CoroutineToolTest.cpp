/*
 * Checks a tool that runs coroutines independently of the object or scene that asked for them.
 * Routines start either directly or through a registered name with an optional value, and can be
 * stopped by handle, by name or all together. The test routines count the frames in which they
 * run. Starting one counts 1 at once and each later app.Frame() adds 1, so a count tells exactly
 * how long a routine lived.
 */
#include "framework/core/CoroutineTool.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "HeadlessAppTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace {

using engine::Routine;
using rkFW::CoroutineTool;

/// Counts the frames in which it runs, from its start on.
Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame();
    }
}

/// Counts into `count`, or into `unnamedCount` when started without a value.
int unnamedCount = 0;
Routine CountFramesFromValue(std::any value) {
    // The value must hold exactly an int*, otherwise any_cast throws std::bad_any_cast.
    return CountFrames(value.has_value() ? std::any_cast<int*>(value) : &unnamedCount);
}

constexpr const char* kOtherScene = "CoroutineToolTestOther";

class CoroutineToolTest : public HeadlessAppTest {
protected:
    CoroutineToolTest() {
        engine::SceneManager::RegisterScene(kOtherScene, [](const std::string&, engine::Scene&) { return true; });
        CoroutineTool::RegisterRoutine("CountFrames", &CountFramesFromValue);
        // The counter is a global, so a count left by an earlier test has to be cleared.
        unnamedCount = 0;
    }

    CoroutineTool& tool = CoroutineTool::Instance();
};

TEST_F(CoroutineToolTest, RoutineKeepsRunningAfterItsRequesterAndItsSceneAreGone) {
    int count = 0;
    // The Ref turns false once its object is destroyed, which is how the test sees that the scene
    // change removed the requester.
    const engine::Ref<engine::GameObject> requester(engine::GameObject::Create("Requester"));
    tool.DoCoroutine(CountFrames(&count));
    EXPECT_EQ(count, 1) << "a routine runs up to its first suspension when started";
    app.Frame();
    EXPECT_EQ(count, 2);

    ASSERT_TRUE(engine::SceneManager::LoadScene(kOtherScene));
    EXPECT_FALSE(requester);
    app.Frame();
    app.Frame();

    // Two from before the scene change and two from the frames after it.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(tool.RunningCoroutineCount(), 1u);
}

TEST_F(CoroutineToolTest, StopByHandleStopsOnlyThatRoutine) {
    int stopped = 0;
    int kept = 0;
    engine::Coroutine handle = tool.DoCoroutine(CountFrames(&stopped));
    tool.DoCoroutine(CountFrames(&kept));

    tool.Stop(handle);
    app.Frame();
    app.Frame();
    tool.Stop(handle);  // stale now: nothing happens

    // Stopped before its first frame, it keeps the 1 from its start, while the other reaches 1 + 2
    // = 3.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(kept, 3);
}

TEST_F(CoroutineToolTest, NamedRoutineStartsWithOrWithoutAValueAndStopsByName) {
    int named = 0;
    int byHandle = 0;
    engine::Coroutine withValue = tool.DoCoroutine("CountFrames", &named);
    engine::Coroutine withoutValue = tool.DoCoroutine("CountFrames");
    tool.DoCoroutine(CountFrames(&byHandle));
    EXPECT_TRUE(withValue);
    EXPECT_TRUE(withoutValue);
    app.Frame();

    tool.Stop("CountFrames");
    app.Frame();

    // Start plus one frame gives 2 for both routines started by name. The one started directly
    // under no name also runs in the second frame.
    EXPECT_EQ(named, 2);
    EXPECT_EQ(unnamedCount, 2);
    EXPECT_EQ(byHandle, 3);
}

TEST_F(CoroutineToolTest, UnknownNameIsLoggedAndGivesAnEmptyHandle) {
    engine::LogCapture log;
    engine::Coroutine handle = tool.DoCoroutine("NoSuchRoutine", 5);

    EXPECT_FALSE(handle);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CoroutineTool has no routine named NoSuchRoutine"), 1);
    EXPECT_EQ(tool.RunningCoroutineCount(), 0u);
}

TEST_F(CoroutineToolTest, StopAllStopsEveryRoutine) {
    int first = 0;
    int second = 0;
    tool.DoCoroutine(CountFrames(&first));
    tool.DoCoroutine("CountFrames", &second);

    tool.StopAll();
    app.Frame();

    // Each count stays at the 1 from its start, whether the routine was started directly or by
    // name.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tool.RunningCoroutineCount(), 0u);
}

}  // namespace
