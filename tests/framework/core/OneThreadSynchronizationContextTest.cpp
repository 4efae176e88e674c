/*
 * Exercises the dispatcher that carries callbacks from worker threads to the main thread. Worker
 * posts wait until Update runs them, while a post made on the main thread runs inside Post itself,
 * and the tests tell the two apart by looking before and after a drain. The fixture's helpers post
 * from a short-lived thread and join it, which fixes the order of posts. The later tests reach the
 * same dispatcher through rkFWBase, whose Init installs it as the current context and whose frames
 * drain it.
 */
#include "framework/core/OneThreadSynchronizationContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HeadlessAppTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/rkFWBase.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SynchronizationContext;
using rkFW::OneThreadSynchronizationContext;

class DispatcherTest : public HeadlessAppTest {
protected:
    /// Posts from a worker thread and waits until that Post has returned.
    void PostFromWorker(SynchronizationContext::Callback callback, void* state = nullptr) {
        // The lambda may capture by reference because join ends the thread before the parameters
        // go out of scope.
        std::thread([&] { dispatcher.Post(std::move(callback), state); }).join();
    }
    /// Posts from a worker a callback that records its name.
    void PostNamedFromWorker(std::string name) {
        // The name is captured by value, since the callback runs in a later drain when this
        // function has long returned.
        PostFromWorker([this, name](void*) { ran.push_back(name); });
    }

    // Fetched on the test's thread as the fixture is built, so a dispatcher first made here takes
    // that thread as its main thread.
    OneThreadSynchronizationContext& dispatcher = OneThreadSynchronizationContext::Instance();
    std::vector<std::string> ran;
};

TEST_F(DispatcherTest, MainThreadIsTheThreadThatBuiltTheDispatcher) {
    EXPECT_EQ(dispatcher.mainThreadId, std::this_thread::get_id());
}

TEST_F(DispatcherTest, MainThreadPostRunsInsidePostWithItsState) {
    int value = 7;
    int seen = 0;
    int calls = 0;
    dispatcher.Post(
        [&](void* state) {
            ++calls;
            seen = *static_cast<int*>(state);
        },
        &value);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 7);
    // Had Post queued the callback as well as running it, this drain would raise calls to 2.
    dispatcher.Update();
    EXPECT_EQ(calls, 1) << "a main-thread post never reaches the queue";
}

TEST_F(DispatcherTest, WorkerPostRunsOnTheMainThreadAtTheNextDrainOnly) {
    int value = 3;
    int seen = 0;
    int calls = 0;
    std::thread::id ranOn;
    PostFromWorker(
        [&](void* state) {
            ++calls;
            seen = *static_cast<int*>(state);
            ranOn = std::this_thread::get_id();
        },
        &value);

    // The worker has already been joined, so zero means that the callback is waiting, not that the
    // thread is late.
    EXPECT_EQ(calls, 0);
    dispatcher.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A callback leaves the queue once it has run, so a second drain keeps calls at 1.
    dispatcher.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(DispatcherTest, WorkerPostsRunInPostingOrderInOneDrain) {
    PostNamedFromWorker("first");
    PostNamedFromWorker("second");
    PostNamedFromWorker("third");

    dispatcher.Update();

    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DispatcherTest, CallbacksPostedDuringTheDrainRunInTheSameDrain) {
    PostFromWorker([this](void*) {
        ran.push_back("outer");
        // This worker posts and is joined while Update is still inside the outer callback. Update
        // therefore must not hold a lock that Post needs while it runs callbacks, or the join
        // would never return.
        PostNamedFromWorker("queued by the drain");
        // Already on the main thread, so this runs inside Post and overtakes the entry queued just
        // before it.
        dispatcher.Post([this](void*) { ran.push_back("main-thread post"); }, nullptr);
    });

    dispatcher.Update();

    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "main-thread post", "queued by the drain"}));
}

TEST_F(DispatcherTest, EmptyCallbackIsIgnored) {
    // Tries an empty callback on both routes, the main thread and a worker. The named post shows
    // that the drain still reaches what was posted after them.
    dispatcher.Post({}, nullptr);
    PostFromWorker({});
    PostNamedFromWorker("after");

    dispatcher.Update();

    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
}

// One way for a callback to fail, with the text expected behind the fixed log prefix: the
// exception's own message for a std::exception, a general text for a thrown int.
struct ThrowCase {
    const char* name;
    std::function<void()> fail;
    const char* logged;
    friend void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }
};

class DispatcherThrowTest : public DispatcherTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(DispatcherThrowTest, ThrowingCallbackEndsTheDrainAndTheRestRunNextTime) {
    LogCapture log;
    PostNamedFromWorker("before");
    PostFromWorker([this](void*) {
        ran.push_back("failing");
        GetParam().fail();
    });
    // Waits behind the failing callback, so it has to survive the first drain and run in the
    // second.
    PostNamedFromWorker("after");

    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "failing"}));
    EXPECT_EQ(log.Count(LogLevel::Error, std::string("OneThreadSynchronizationContext: a posted callback failed: ") +
                                             GetParam().logged),
              1);

    dispatcher.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "failing", "after"}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DispatcherThrowTest,
    ::testing::Values(ThrowCase{"StandardError", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
                      ThrowCase{"OtherThrow", [] { throw 42; }, "unknown error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Four workers post 5000 callbacks each, 20000 in all, while the main thread drains in a loop.
// Order is checked within one worker only, so each has its own list, which must read 0, 1, 2 and
// so on up to 4999.
TEST_F(DispatcherTest, ManyWorkersPostingWhileTheMainThreadDrainsDeliverEachPostOnceInOrder) {
    constexpr int kWorkers = 4;
    constexpr int kPostsPerWorker = 5000;
    std::vector<std::vector<int>> delivered(kWorkers);
    // These are plain variables, not atomics, because the callbacks are expected to run on the
    // main thread alone.
    bool draining = false;
    int outsideDrain = 0;
    int offMainThread = 0;
    const std::thread::id mainThread = std::this_thread::get_id();

    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        workers.emplace_back([&, worker] {
            for (int sequence = 0; sequence < kPostsPerWorker; ++sequence) {
                dispatcher.Post(
                    [&, worker, sequence](void*) {
                        if (!draining) ++outsideDrain;
                        if (std::this_thread::get_id() != mainThread) ++offMainThread;
                        delivered[worker].push_back(sequence);
                    },
                    nullptr);
            }
            // Raised after the worker's last Post, so once it reaches kWorkers nothing more will
            // be queued.
            ++finished;
        });
    }
    auto drain = [&] {
        draining = true;
        dispatcher.Update();
        draining = false;
    };
    while (finished < kWorkers) {
        drain();
        std::this_thread::yield();
    }
    for (auto& worker : workers) worker.join();
    // Posts can arrive after the loop's last Update and before the last worker reports itself
    // finished. This drain picks them up before the lists are checked.
    drain();

    EXPECT_EQ(outsideDrain, 0);
    EXPECT_EQ(offMainThread, 0);
    for (int worker = 0; worker < kWorkers; ++worker) {
        // The size is asserted first, so the indexing below stays in range.
        ASSERT_EQ(delivered[worker].size(), static_cast<size_t>(kPostsPerWorker)) << "worker " << worker;
        for (int sequence = 0; sequence < kPostsPerWorker; ++sequence)
            ASSERT_EQ(delivered[worker][sequence], sequence) << "worker " << worker;
    }
}

class FrameworkBaseTest : public DispatcherTest {};

TEST_F(FrameworkBaseTest, InitInstallsTheDispatcherOnTheCallingThreadOnly) {
    rkFW::rkFWBase::Instance().Init();

    EXPECT_EQ(SynchronizationContext::Current(), &dispatcher);
    // Starts non-null, so the null seen afterwards must come from the worker's own lookup.
    SynchronizationContext* onWorker = &dispatcher;
    std::thread([&] { onWorker = SynchronizationContext::Current(); }).join();
    EXPECT_EQ(onWorker, nullptr);
    EXPECT_EQ(rkFW::rkFWBase::Instance().gameObject().name(), "rkFWBase");
}

TEST_F(FrameworkBaseTest, FrameLoopDrainsOncePerFrame) {
    rkFW::rkFWBase::Instance().Init();
    std::vector<int64_t> frames;
    auto recordFrame = [&frames](void*) { frames.push_back(engine::Time::frameCount()); };

    PostFromWorker(recordFrame);
    EXPECT_TRUE(frames.empty());
    app.Frame();
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));

    PostFromWorker(recordFrame);
    PostFromWorker(recordFrame);
    app.Frame();
    app.Frame();
    // Both posts run in frame 2 and the extra frame adds nothing, which gives 1, 2, 2: one frame
    // drains the whole batch and not one callback per frame.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 2}));
}

TEST_F(FrameworkBaseTest, ThrowingCallbackInTheFrameLoopLeavesTheRestForTheNextFrame) {
    LogCapture log;
    rkFW::rkFWBase::Instance().Init();
    PostNamedFromWorker("before");
    PostFromWorker([](void*) { throw std::runtime_error("bad callback"); });
    PostNamedFromWorker("after");

    app.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"before"}));
    // Count matches part of a line, as the logged text also carries the dispatcher's prefix.
    EXPECT_EQ(log.Count(LogLevel::Error, "bad callback"), 1);

    app.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
}

TEST_F(FrameworkBaseTest, AmbientContextHandsWorkerResultsBackToTheMainThread) {
    rkFW::rkFWBase::Instance().Init();
    SynchronizationContext* context = SynchronizationContext::Current();
    std::thread::id ranOn;
    int result = 0;

    std::thread([&] {
        // Copied into the callback by value, because this local is gone when the frame runs the
        // callback.
        int computed = 6 * 7;
        context->Post([&, computed](void*) {
            result = computed;
            ranOn = std::this_thread::get_id();
        }, nullptr);
    }).join();
    app.Frame();

    EXPECT_EQ(result, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
