/*
 * Tests the lazily built singleton base under racing threads, after disposal, across application
 * lifetimes and when the constructor throws. Instance builds the object on the first read, and
 * Dispose makes the next read build another without ending the old one there and then. The static
 * counters outlive the objects and carry over from one round to the next. Each test disposes the
 * object it still holds, so a later read starts from an empty slot.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Application.h"

namespace {

class SlowSingleton : public rkFW::Singleton<SlowSingleton> {
public:
    SlowSingleton() {
        ++constructions;
        // Keeps the first reader inside the constructor while the others arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Atomic, so the count would stay right even if several threads ran the constructor at once.
    static inline std::atomic<int> constructions{0};
};

class CountedSingleton : public rkFW::Singleton<CountedSingleton> {
public:
    int value = 0;
};

// Counts its constructions and destructions, to see which context made and ended it.
class AuditedSingleton : public rkFW::Singleton<AuditedSingleton> {
public:
    AuditedSingleton() { ++constructions; }
    ~AuditedSingleton() override { ++destructions; }
    int value = 0;
    static inline int constructions = 0;
    static inline int destructions = 0;
};

// Throws from its constructor while failuresLeft is above zero. The attempt is counted before the
// throw, so failed tries are included.
class FailingSingleton : public rkFW::Singleton<FailingSingleton> {
public:
    FailingSingleton() {
        ++attempts;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("constructor failed");
        }
    }
    static inline int attempts = 0;
    static inline int failuresLeft = 0;
};

TEST(SingletonTest, ThreadsRacingTheFirstReadGetOneObjectBuiltOnce) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 4; ++round) {
        // The counter runs on across rounds, so each round measures from its own starting value.
        const int before = SlowSingleton::constructions;
        std::latch start(kThreads);
        std::vector<SlowSingleton*> seen(kThreads, nullptr);
        std::vector<std::thread> readers;
        for (int i = 0; i < kThreads; ++i) {
            readers.emplace_back([&, i] {
                // The latch lets the readers go together once the eighth has arrived, so they meet
                // at the first read.
                start.arrive_and_wait();
                // Each thread writes its own element of a vector sized beforehand, so the writes
                // need no lock, and join makes them visible to the test.
                seen[i] = &SlowSingleton::Instance();
            });
        }
        for (auto& reader : readers) reader.join();

        EXPECT_EQ(SlowSingleton::constructions, before + 1) << "round " << round;
        for (SlowSingleton* object : seen) EXPECT_EQ(object, seen[0]) << "round " << round;
        // Empties the slot, so the next round races for a first read again.
        seen[0]->Dispose();
    }
}

TEST(SingletonTest, DisposeForgetsTheObjectButLeavesItUsable) {
    CountedSingleton& first = CountedSingleton::Instance();
    first.value = 5;
    EXPECT_EQ(&CountedSingleton::Instance(), &first);

    first.Dispose();
    CountedSingleton& second = CountedSingleton::Instance();

    // Comparing addresses works only because the disposed object still exists. Had its memory been
    // freed, the new object could have landed in the same place.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(first.value, 5);
    EXPECT_EQ(&CountedSingleton::Instance(), &second);
    second.Dispose();
}

TEST(SingletonTest, EachApplicationHasItsOwnMadeAfreshAndDestroyedWithIt) {
    AuditedSingleton& outside = AuditedSingleton::Instance();
    outside.value = 7;
    const int constructed = AuditedSingleton::constructions;
    for (int run = 0; run < 2; ++run) {
        engine::Application app;
        AuditedSingleton& first = AuditedSingleton::Instance();
        EXPECT_EQ(first.value, 0) << "run " << run << " starts from a new object";
        first.value = run + 1;
        first.Dispose();
        AuditedSingleton::Instance().value = 10;
    }
    // Each run builds one object before Dispose and one after it, so two runs add 2 * 2 = 4.
    EXPECT_EQ(AuditedSingleton::constructions, constructed + 4) << "two objects in each run";
    EXPECT_EQ(AuditedSingleton::destructions, 4) << "the disposed ones too go with their application";
    EXPECT_EQ(&AuditedSingleton::Instance(), &outside) << "outside an application the process keeps its own";
    EXPECT_EQ(outside.value, 7);
    outside.Dispose();
}

TEST(SingletonTest, ThrowingConstructorLeavesTheSlotEmptyAndTheLockFree) {
    FailingSingleton::attempts = 0;
    FailingSingleton::failuresLeft = 1;

    EXPECT_THROW(FailingSingleton::Instance(), std::runtime_error);
    // The same thread takes the lock again: a lock still held would deadlock here.
    FailingSingleton& created = FailingSingleton::Instance();
    // The failed try and the good one make 2, and the read below must not add a third.
    EXPECT_EQ(FailingSingleton::attempts, 2);
    EXPECT_EQ(&FailingSingleton::Instance(), &created);
    EXPECT_EQ(FailingSingleton::attempts, 2);
    created.Dispose();
}

}  // namespace
