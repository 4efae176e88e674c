// Seeded randomness is repeatable and in range; log captures see every line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 16; ++i) values.push_back(Random::value());
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

/// A replay sets the stream back to a state taken mid-session and must draw what the session drew.
TEST(RandomTest, AStateTakenMidStreamRepeatsTheNumbersThatFollowedIt) {
    auto draw = [] {
        std::vector<int32_t> values;
        for (int i = 0; i < 16; ++i) values.push_back(Random::Range(0, 1000000));
        return values;
    };
    Random::InitState(7);
    draw();
    const Random::State taken = Random::GetState();
    const std::vector<int32_t> after = draw();
    Random::InitState(7);
    EXPECT_NE(draw(), after) << "the state mid-stream is not the seed's";
    Random::SetState(taken);
    EXPECT_EQ(draw(), after);
    // The generator cannot leave an all-zero state; it is made one it can.
    Random::SetState({0, 0, 0, 0});
    EXPECT_NE(Random::GetState(), (Random::State{0, 0, 0, 0}));
}

TEST(RandomTest, RangesStayInBounds) {
    Random::InitState(1);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        int32_t v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        float f = Random::Range(-2.0f, 5.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

// The rule the test programs rely on: only an error line that no capture saw reaches the hook.
TEST(LogTest, OnlyErrorsLoggedWithoutACaptureReachTheUncapturedErrorHook) {
    std::vector<std::string> reached;
    const auto previous = Log::SetUncapturedErrorHook([&](std::string_view text) { reached.emplace_back(text); });
    Log::Warning("warning alone");
    Log::Error("error alone");
    std::thread([] { Log::Error("error from a worker"); }).join();
    {
        LogCapture capture;
        Log::Error("error under a capture");
    }
    Log::Debug("debug alone");
    Log::SetUncapturedErrorHook(previous);
    EXPECT_EQ(reached, (std::vector<std::string>{"error alone", "error from a worker"}));
}

TEST(LogTest, CapturesLinesFromEveryThreadByLevel) {
    LogCapture capture;
    Log::Debug("d one");
    std::thread([] { Log::Error("e from worker"); }).join();
    Log::Warning("w one");
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"e from worker"});
    EXPECT_EQ(capture.Count(LogLevel::Debug, "one"), 1);
    EXPECT_EQ(capture.Lines().size(), 3u);
    LogLevel level;
    EXPECT_TRUE(Log::ParseLevel("warning", level));
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_FALSE(Log::ParseLevel("loud", level));
}

}  // namespace
