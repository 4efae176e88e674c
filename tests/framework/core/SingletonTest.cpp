#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class SlowSingleton : public rkFW::Singleton<SlowSingleton> {
public:
    SlowSingleton() {
        ++constructions;
        // Keeps the first reader inside the constructor while the others arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    static inline std::atomic<int> constructions{0};
};

class CountedSingleton : public rkFW::Singleton<CountedSingleton> {
public:
    int value = 0;
};

// Counts its constructions and disposals, to tell a disposed object from one built to be disposed.
class AuditedSingleton : public rkFW::Singleton<AuditedSingleton> {
public:
    AuditedSingleton() { ++constructions; }
    void Dispose() override {
        ++disposals;
        Singleton::Dispose();
    }
    static inline int constructions = 0;
    static inline int disposals = 0;
};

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
        const int before = SlowSingleton::constructions;
        std::latch start(kThreads);
        std::vector<SlowSingleton*> seen(kThreads, nullptr);
        std::vector<std::thread> readers;
        for (int i = 0; i < kThreads; ++i) {
            readers.emplace_back([&, i] {
                start.arrive_and_wait();
                seen[i] = &SlowSingleton::Instance();
            });
        }
        for (auto& reader : readers) reader.join();

        EXPECT_EQ(SlowSingleton::constructions, before + 1) << "round " << round;
        for (SlowSingleton* object : seen) EXPECT_EQ(object, seen[0]) << "round " << round;
        seen[0]->Dispose();
    }
}

TEST(SingletonTest, DisposeForgetsTheObjectButLeavesItUsable) {
    CountedSingleton& first = CountedSingleton::Instance();
    first.value = 5;
    EXPECT_EQ(&CountedSingleton::Instance(), &first);

    first.Dispose();
    CountedSingleton& second = CountedSingleton::Instance();

    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(first.value, 5);
    EXPECT_EQ(&CountedSingleton::Instance(), &second);
    second.Dispose();
}

TEST(SingletonTest, DisposeExistingBuildsNothingAndDisposesWhatExistsThroughItsOwnDispose) {
    AuditedSingleton::DisposeExisting();
    EXPECT_EQ(AuditedSingleton::constructions, 0) << "nothing existed, so nothing was built";
    EXPECT_EQ(AuditedSingleton::disposals, 0);

    AuditedSingleton& first = AuditedSingleton::Instance();
    AuditedSingleton::DisposeExisting();
    EXPECT_EQ(AuditedSingleton::disposals, 1);
    EXPECT_NE(&AuditedSingleton::Instance(), &first) << "the disposed object was forgotten";
    EXPECT_EQ(AuditedSingleton::constructions, 2);

    AuditedSingleton::DisposeExisting();
    AuditedSingleton::DisposeExisting();
    EXPECT_EQ(AuditedSingleton::disposals, 2) << "a second call finds nothing left to dispose";
    EXPECT_EQ(AuditedSingleton::constructions, 2);
}

TEST(SingletonTest, ThrowingConstructorLeavesTheSlotEmptyAndTheLockFree) {
    FailingSingleton::attempts = 0;
    FailingSingleton::failuresLeft = 1;

    EXPECT_THROW(FailingSingleton::Instance(), std::runtime_error);
    // The same thread takes the lock again: a lock still held would deadlock here.
    FailingSingleton& created = FailingSingleton::Instance();
    EXPECT_EQ(FailingSingleton::attempts, 2);
    EXPECT_EQ(&FailingSingleton::Instance(), &created);
    EXPECT_EQ(FailingSingleton::attempts, 2);
    created.Dispose();
}

}  // namespace
