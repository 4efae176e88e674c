// The ad simulator on its own: availability from its switch, the delays and order of each script,
// overlapping scripts, and callbacks that reach only the main thread's drain.
#include "framework/sdk/InEditorADSDK.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdSimulationTest.h"
#include "engine/core/GameObject.h"

namespace {

using rkFW::SDK::InEditorADSDK;
using ::testing::UnorderedElementsAre;

// Plays the simulator's scripts and checks which callbacks arrive, in which frame and on which
// thread. The constructor wires the video and interstitial callbacks to Note, which appends to two
// parallel lists; running frames moves the manual clock, and the dispatcher then delivers the
// steps that are due. Most expectations therefore read as a callback name plus a frame number,
// such as "@30" for half a second.
class InEditorADSDKTest : public AdSimulationTest {
protected:
    // The base constructor has already installed the manual clock, so the simulator's waits follow
    // the frames from its first script.
    InEditorADSDKTest() {
        sdk = engine::GameObject::Create("Ads")->AddComponent<InEditorADSDK>();
        // The name is captured by value because the callbacks run long after this constructor has
        // returned.
        auto note = [this](std::string name) {
            return [this, name](bool value) { Note(name + (value ? " true" : " false")); };
        };
        sdk->SetRewardedVedioAction(note("video loaded"), note("video shown"), note("video rewarded"),
                                    [this] { Note("video closed"); });
        sdk->SetInterstitialAction(note("interstitial loaded"), note("interstitial shown"),
                                   [this] { Note("interstitial closed"); });
    }

    // Elapsed seconds times 60 gives the frame, so 0.5 s is noted as @30; rounding absorbs the
    // error of summed frame times. `start` stays 0 in these tests, which makes the numbers count
    // from time zero.
    void Note(const std::string& what) {
        heard.push_back(what + " @" + std::to_string(static_cast<int>(
                                          std::lround((engine::Time::realtimeSinceStartupAsDouble() - start) * 60))));
        threads.push_back(std::this_thread::get_id());
    }

    InEditorADSDK* sdk = nullptr;
    double start = 0;
    std::vector<std::string> heard;  // what was called, at which frame after the start
    std::vector<std::thread::id> threads;
};

TEST_F(InEditorADSDKTest, InitCallsItsCallbackAtOnceWithTrue) {
    std::vector<bool> results;
    // The callback has to be set before Init, which calls it synchronously; no frame is run before
    // the check.
    sdk->SetInitAction([&results](bool ok) { results.push_back(ok); });
    sdk->Init();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(sdk->IsSDKInit());
}

TEST_F(InEditorADSDKTest, ScriptsPlayEveryHalfSecondInOrderOnTheMainThread) {
    sdk->ShowRewardedVideo();
    sdk->ShowInterstitial();
    sdk->RequestRewardedVideo();
    // Two seconds are 120 frames, well past the last step at frame 90, so a surplus or repeated
    // callback would show up too.
    RunFor(2);
    // Waits that end together are released together: their steps come in either order.
    EXPECT_THAT(heard, UnorderedElementsAre("video shown true @30", "interstitial shown true @30",
                                            "video loaded true @30", "video rewarded true @60",
                                            "interstitial closed @60", "video closed @90"));
    for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(InEditorADSDKTest, SwitchOffMakesNothingAvailableAndLoadsFailAfterHalfASecond) {
    EXPECT_TRUE(sdk->IsAvailableRewardedVideo());
    EXPECT_TRUE(sdk->IsAvailableInterstitial());
    // The switch takes effect on availability at once, but a request is still accepted and answers
    // false after its usual delay.
    sdk->IsEditorAdEnable = false;
    EXPECT_FALSE(sdk->IsAvailableRewardedVideo());
    EXPECT_FALSE(sdk->IsAvailableInterstitial());
    sdk->RequestInterstitial();
    sdk->RequestRewardedVideo();
    RunFor(1);
    EXPECT_THAT(heard, UnorderedElementsAre("interstitial loaded false @30", "video loaded false @30"));
}

TEST_F(InEditorADSDKTest, ALoadReportsTheSwitchAsItIsWhenItsDelayEnds) {
    sdk->RequestRewardedVideo();
    RunFor(0.25);
    // This is about frame 15 of a 30-frame wait. A load that took the switch's value at the time
    // of the request would report true.
    sdk->IsEditorAdEnable = false;
    RunFor(0.5);
    EXPECT_EQ(heard, std::vector<std::string>{"video loaded false @30"});
}

TEST_F(InEditorADSDKTest, CallbacksThatAreNotSetAreSkipped) {
    // A missing callback must not shorten or end the script: the reward still comes at frame 60,
    // after the silent show step at 30.
    sdk->RewardedVedioShowAction = nullptr;
    sdk->RewardedVedioCloseAction = nullptr;
    sdk->ShowRewardedVideo();
    RunFor(2);
    EXPECT_EQ(heard, std::vector<std::string>{"video rewarded true @60"});
}

TEST_F(InEditorADSDKTest, ManyOverlappingScriptsEachDeliverEveryStepOnce) {
    // One show starts per frame and each lasts 60 frames, so the last starts at frame 39 while the
    // first is still open until 60. All 40 therefore overlap, and the final close falls at frame
    // 99.
    constexpr int kShows = 40;
    for (int i = 0; i < kShows; ++i) {
        sdk->ShowInterstitial();
        Frame();
    }
    RunFor(2);
    int shown = 0, closed = 0;
    for (const std::string& what : heard) {
        // Matching by prefix ignores the frame suffix, which differs from show to show.
        if (what.starts_with("interstitial shown")) ++shown;
        if (what.starts_with("interstitial closed")) ++closed;
    }
    EXPECT_EQ(shown, kShows);
    EXPECT_EQ(closed, kShows);
    for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(InEditorADSDKTest, TheRealClockAlsoDeliversThroughTheDispatcherAndAStopEndsItsWait) {
    // Null takes the manual clock out of use, and it must be done before the request so that the
    // load waits on the real clock. Later calls to Frame still move the manual clock, but return
    // at once because no worker is registered with it.
    rkFW::SDK::AdDelayClock::Install(nullptr);
    sdk->RequestInterstitial();
    // Destroying the simulator stops the real wait at once instead of sleeping it out.
    engine::Object::Destroy(&sdk->gameObject());
    app.Frame();
    RunFor(1);
    // No load result, true or false, may be delivered once the simulator is gone.
    EXPECT_TRUE(heard.empty());
}

}  // namespace
