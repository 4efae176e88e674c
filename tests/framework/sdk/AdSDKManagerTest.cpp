// The ad facade over the simulator: pacing of interstitials by cool-down and interval, the
// rewarded flow's single callback at the close, loads started for unavailable ads, and the events
// each stage records, all on the application's virtual clock.
#include "framework/sdk/AdSDKManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AdSimulationTest.h"
#include "engine/core/Object.h"
#include "framework/sdk/ADReqData.h"

namespace {

using rkFW::SDK::ADReqData;
using rkFW::SDK::AdSDKManager;
using rkFW::SDK::EAdReqType;
using ::testing::UnorderedElementsAre;

class AdSDKManagerTest : public AdSimulationTest {
protected:
    // Ids 5 and 7 are R_Revive and I_ReChallenge, the placements used below. Other placements fall
    // back to the Undefined entry and its empty name.
    AdSDKManagerTest() {
        // Named stages for two placements, so that the recorded stages say whose they are.
        ADReqData::Instance().AddReqDataEventArgs(nlohmann::json::parse(R"([
            {"Id": 5, "Request": "revive_request", "Show": "revive_show", "End": "revive_end", "Failed": "revive_failed"},
            {"Id": 7, "Request": "rechallenge_request", "Show": "rechallenge_show", "End": "rechallenge_end",
             "Failed": "rechallenge_failed"}])"));
    }

    /// Starts the facade and lets the two loads of its start-up finish.
    AdSDKManager& StartAds() {
        AdSDKManager& ads = AdSDKManager::Instance();
        ads.Init();
        // Both loads end within these 0.6 s. Clearing the events afterwards leaves a test with
        // only what it causes itself. The clock is already past zero then, which matters for
        // RunFor, which counts from now, but not for RunUntil, which takes a time on the clock.
        RunFor(0.6);
        recorder->events.clear();
        return ads;
    }
    /// Asks for an interstitial and reports whether the close callback ran at once (not shown).
    bool InterstitialSkipped(AdSDKManager& ads, int& closes) {
        // No frame runs between the two readings, so the count can only grow if the callback was
        // called directly. A shown interstitial calls it later, so the caller's counter, captured
        // by reference, must stay alive until the close.
        const int before = closes;
        ads.TryShowInterstitial([&closes] { ++closes; }, EAdReqType::I_ReChallenge);
        return closes > before;
    }
};

TEST_F(AdSDKManagerTest, StartUpLoadsOneInterstitialAndOneRewardedVideoAndReportsTheFirstInterstitialLoad) {
    AdSDKManager& ads = AdSDKManager::Instance();
    std::vector<bool> rewardedLoads;
    // The handler is added before Init, so that the result of the start-up load cannot be missed.
    ads.RequestRewardVedioHandle.Add([&rewardedLoads](bool ok) { rewardedLoads.push_back(ok); });
    ads.Init();
    EXPECT_TRUE(recorder->events.empty()) << "the loads of the start-up are not recorded as requests";

    RunFor(0.6);
    // Both loads end together, so their results come in either order.
    EXPECT_THAT(recorder->events, UnorderedElementsAre("Inter_load_sucess_startGame", "Video_load_sucess"));
    EXPECT_EQ(rewardedLoads, std::vector<bool>{true});
}

TEST_F(AdSDKManagerTest, RewardedVideoDeliversShownRewardAndCloseHalfASecondApartAndTheCallerHearsTrueOnce) {
    AdSDKManager& ads = StartAds();
    std::vector<bool> rewards;
    std::vector<std::thread::id> rewardThreads;
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    ads.TryShowRewardedVideo([] { FAIL() << "the video is available"; },
                             [&](bool rewarded) {
                                 rewards.push_back(rewarded);
                                 rewardThreads.push_back(std::this_thread::get_id());
                             },
                             EAdReqType::R_Revive);

    std::vector<double> shownAt, rewardedAt, endedAt;
    // Each round compares the state before and after one frame, and takes the time after it. A
    // stage can therefore be noticed up to one step late, which is what the tolerance of 1.01
    // steps below allows for.
    while (engine::Time::realtimeSinceStartupAsDouble() < start + 2) {
        const size_t seen = recorder->events.size();
        const bool wasRewarded = ads.isGotReward;
        Frame();
        const double now = engine::Time::realtimeSinceStartupAsDouble() - start;
        for (size_t i = seen; i < recorder->events.size(); ++i) {
            if (recorder->events[i] == "Video_show_all") shownAt.push_back(now);
            if (recorder->events[i] == "Video_end_all") endedAt.push_back(now);
        }
        // The flag stays set after the reward, so only the change from false to true is a reward
        // moment.
        if (!wasRewarded && ads.isGotReward) rewardedAt.push_back(now);
    }

    ASSERT_EQ(shownAt.size(), 1u);
    ASSERT_EQ(rewardedAt.size(), 1u);
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(shownAt[0], 0.5, step * 1.01);
    EXPECT_NEAR(rewardedAt[0], 1.0, step * 1.01);
    EXPECT_NEAR(endedAt[0], 1.5, step * 1.01);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    // The caller's callback runs on the thread that drives the frames, although the simulated show
    // waits on another one.
    EXPECT_EQ(rewardThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"Video_show_all", "revive_show", "Video_end_all", "revive_end"}));
    EXPECT_FALSE(ads.rewardedVideoRewardCallBack) << "the callback is cleared once called";
}

TEST_F(AdSDKManagerTest, RewardedVideoClosedWithoutARewardReportTellsTheCallerFalse) {
    AdSDKManager& ads = StartAds();
    // Without this action the simulator has nobody to tell about the reward, and the show goes
    // straight on to its close.
    ads.adSdk->RewardedVedioRewardedAction = nullptr;  // this show reports no reward
    // The show has to reset this flag at its start. If it did not, the caller would hear true for
    // a video that gave no reward.
    ads.isGotReward = true;                            // left over from an earlier video
    std::vector<bool> rewards;
    ads.ShowRewardedVideo([&rewards](bool rewarded) { rewards.push_back(rewarded); }, EAdReqType::R_Revive);
    RunFor(2);
    EXPECT_EQ(rewards, std::vector<bool>{false});
}

TEST_F(AdSDKManagerTest, UnavailableRewardedVideoCallsTheUnavailableCallbackOnlyAndStartsARecordedLoad) {
    AdSDKManager& ads = StartAds();
    // Switching this off makes the simulated ads unavailable, and lets the load started below
    // fail.
    ads.adSdk->IsEditorAdEnable = false;
    std::vector<bool> loads;
    ads.RequestRewardVedioHandle.Add([&loads](bool ok) { loads.push_back(ok); });
    int unavailable = 0;
    int rewarded = 0;
    ads.TryShowRewardedVideo([&] { ++unavailable; }, [&](bool) { ++rewarded; }, EAdReqType::R_Revive);

    // No frame has run yet, so the unavailable callback and the two request events come directly
    // from the call.
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Video_request_all", "revive_request"}));
    RunFor(2);
    // Even when the load has ended, the reward callback stays silent: the caller has already had
    // its answer through the other one.
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(loads, std::vector<bool>{false});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Video_request_all", "revive_request", "Video_load_failed"}));
}

TEST_F(AdSDKManagerTest, ShowRewardedVideoReportsAnUnavailableVideoAsFalseToItsOneCallback) {
    AdSDKManager& ads = StartAds();
    ads.adSdk->IsEditorAdEnable = false;
    std::vector<bool> results;
    ads.ShowRewardedVideo([&results](bool rewarded) { results.push_back(rewarded); }, EAdReqType::R_Revive);
    RunFor(2);
    // With a single callback, unavailability and a missing reward look the same to the caller:
    // both are false, heard once.
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdSDKManagerTest, InterstitialWithinTheFirstFifteenSecondsClosesAtOnceAndLeavesTheCounter) {
    AdSDKManager& ads = StartAds();
    ads.SetInterstitialCD(15, 3);
    // At 10 s the cool-down of 15 s, which counts from the start, still has 5 s to go.
    RunUntil(10);
    int closes = 0;
    EXPECT_TRUE(InterstitialSkipped(ads, closes));
    EXPECT_EQ(closes, 1);
    // A request refused by the cool-down does not use up a place in the interval of three.
    EXPECT_EQ(ads.InterstitialNum, 0);
    RunFor(2);
    EXPECT_TRUE(recorder->events.empty()) << "nothing was shown or requested";
}

TEST_F(AdSDKManagerTest, CoolDownCountsFromTheLastInterstitialShown) {
    AdSDKManager& ads = StartAds();
    RunUntil(15);
    int closes = 0;
    EXPECT_FALSE(InterstitialSkipped(ads, closes)) << "15 s after start-up the cool-down is over";
    RunFor(1.1);
    EXPECT_EQ(closes, 1) << "the close callback runs when the interstitial closes";
    // The cool-down runs from the request at 15 s, not from the show stage half a second later or
    // the close at 16 s. It is therefore still on at 29.9 s and over at 30.05 s, where the later
    // starting points would hold it until 30.5 or 31 s.
    RunUntil(15 + 14.9);
    EXPECT_TRUE(InterstitialSkipped(ads, closes));
    RunUntil(15 + 15.05);
    EXPECT_FALSE(InterstitialSkipped(ads, closes));
    RunFor(1.1);
    // Three requests give three closes: two when the shown interstitials closed and one at once
    // for the skipped request.
    EXPECT_EQ(closes, 3);
}

TEST_F(AdSDKManagerTest, IntervalOfThreeShowsTheFirstAndEveryThirdRequestAfterIt) {
    AdSDKManager& ads = StartAds();
    // With no cool-down, the interval alone decides which requests show.
    ads.SetInterstitialCD(0, 3);
    std::vector<int> shown;
    int closes = 0;
    for (int request = 1; request <= 9; ++request) {
        if (!InterstitialSkipped(ads, closes)) shown.push_back(request);
        RunFor(1.1);  // a shown interstitial closes after 1 s
        EXPECT_EQ(closes, request) << "one close per request";
    }
    // A request shows when the counter before it is a multiple of three: 0, 3 and 6 belong to
    // requests 1, 4 and 7. Skipped requests count as well, which is why the counter ends at 9.
    EXPECT_EQ(shown, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(ads.InterstitialNum, 9);
}

TEST_F(AdSDKManagerTest, UnavailableInterstitialClosesAtOnceAndRequestsALoadForThePlacement) {
    AdSDKManager& ads = StartAds();
    ads.adSdk->IsEditorAdEnable = false;
    // At 20 s the cool-down is over, so the missing ad is the only reason for the immediate close.
    RunUntil(20);
    int closes = 0;
    EXPECT_TRUE(InterstitialSkipped(ads, closes));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"rechallenge_request"});
    RunFor(1);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"rechallenge_request"})
        << "a load result after a placement asked sends nothing";
}

TEST_F(AdSDKManagerTest, ShownInterstitialRecordsShowThenEndOfItsPlacement) {
    AdSDKManager& ads = StartAds();
    RunUntil(16);
    int closes = 0;
    EXPECT_FALSE(InterstitialSkipped(ads, closes));
    // The show comes 0.5 s after the request and the close 0.5 s after that. The checks at 0.55
    // and 1.05 s fall just behind each of them.
    RunFor(0.55);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"rechallenge_show"});
    EXPECT_EQ(closes, 0) << "the close callback waits for the close";
    RunFor(0.5);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"rechallenge_show", "rechallenge_end"}));
    EXPECT_EQ(closes, 1);
}

TEST_F(AdSDKManagerTest, StagesOfUndefinedSendNothingAndAPlacementWithoutRowsSendsAnEmptyName) {
    AdSDKManager& ads = StartAds();
    ads.adSdk->IsEditorAdEnable = false;
    // Both callbacks are empty here, so the unavailable path must check them before calling.
    ads.TryShowRewardedVideo({}, {}, EAdReqType::Undefined);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"Video_request_all"});
    recorder->events.clear();
    // R_All has no rows and gets the empty name of the fallback entry. The empty event is still
    // sent, while the Undefined placement itself sends none.
    ads.TryShowRewardedVideo({}, {}, EAdReqType::R_All);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Video_request_all", ""}));
}

TEST_F(AdSDKManagerTest, CallbacksWaitForTheDrainOfTheNextFrameAndNeverRunOnTheWorker) {
    AdSDKManager& ads = StartAds();
    int closes = 0;
    RunUntil(16);
    ads.TryShowInterstitial([&closes] { ++closes; }, EAdReqType::I_ReChallenge);
    // Only the clock moves here, and no frame runs. The script's first wait ends and its step is
    // posted, but nothing takes it from the queue.
    clock->AdvanceTo(engine::Time::realtimeSinceStartupAsDouble() + 5);
    EXPECT_TRUE(recorder->events.empty()) << "posted steps wait in the queue";
    EXPECT_EQ(closes, 0);
    // The jump of 5 s does not cover both waits, because the second one starts only after the
    // first has ended.
    app.Frame();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"rechallenge_show"})
        << "the close waits 0.5 s after the show was posted";
}

TEST_F(AdSDKManagerTest, DestroyingTheFacadeStopsTheScriptsAndDropsTheirSteps) {
    AdSDKManager& ads = StartAds();
    int rewarded = 0;
    ads.ShowRewardedVideo([&rewarded](bool) { ++rewarded; }, EAdReqType::R_Revive);
    // The video is on screen at this point and its reward and close are still to come, so the
    // script is in the middle of a wait.
    RunFor(0.55);
    EXPECT_EQ(recorder->events.size(), 2u) << "shown";
    engine::Object::Destroy(&ads.gameObject());
    // The destruction is carried out with this frame, so the waits are counted after it.
    app.Frame();
    EXPECT_EQ(clock->PendingWaits(), 0) << "the waiting script was stopped and joined";
    const size_t recorded = recorder->events.size();
    // Two seconds would have been enough for the rest of the show, so a step that had survived
    // would appear as a callback or an event.
    RunFor(2);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(recorder->events.size(), recorded);
}

TEST_F(AdSDKManagerTest, BannerCallsChangeNothing) {
    AdSDKManager& ads = StartAds();
    ads.ShowBanner();
    ads.HideBanner();
    ads.DestroyBanner();
    RunFor(1);
    EXPECT_TRUE(recorder->events.empty());
    // No pending wait means that the banner calls did not start a script in the background either.
    EXPECT_EQ(clock->PendingWaits(), 0);
    EXPECT_TRUE(ads.IsSDKInit());
}

TEST_F(AdSDKManagerTest, EveryOperationBeforeInitIsAnError) {
    // The instance exists without Init, so it can be called too early. Even ShowBanner, which does
    // nothing after Init, throws before it.
    AdSDKManager& ads = AdSDKManager::Instance();
    EXPECT_THROW(ads.IsAvailableInterstitial(), std::logic_error);
    EXPECT_THROW(ads.TryShowInterstitial({}, EAdReqType::I_Receive), std::logic_error);
    EXPECT_THROW(ads.ShowBanner(), std::logic_error);
}

}  // namespace
