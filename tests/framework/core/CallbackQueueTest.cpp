/*
 * Checks on a single thread that a callback queue is first in, first out, reports being empty
 * through a false result, and owns what its callbacks capture.
 */
#include "framework/core/CallbackQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using rkFW::CallbackQueue;

TEST(CallbackQueueTest, HandsOutCallbacksInPushOrderAcrossEmptyingAndRefilling) {
    CallbackQueue queue;
    std::vector<int> ran;
    EXPECT_FALSE(queue.Pop());

    // Refilling after the queue ran dry exercises the consumer's return to the stub node.
    for (int round = 0; round < 3; ++round) {
        // The round and index are captured by value because the callbacks run after this loop has
        // ended.
        for (int i = 0; i < round + 1; ++i) queue.Push([&ran, round, i] { ran.push_back(round * 10 + i); });
        while (auto callback = queue.Pop()) (*callback)();
        EXPECT_FALSE(queue.Pop());
    }

    EXPECT_EQ(ran, (std::vector<int>{0, 10, 11, 20, 21, 22}));
}

TEST(CallbackQueueTest, DestroyingTheQueueReleasesCallbacksNeverTaken) {
    auto captured = std::make_shared<int>(0);
    {
        CallbackQueue queue;
        queue.Push([captured] {});
        queue.Push([captured] {});
        // Three owners: the local pointer and one copy in each queued callback.
        EXPECT_EQ(captured.use_count(), 3);
    }
    EXPECT_EQ(captured.use_count(), 1);
}

}  // namespace
