// The analytics facade: fan-out to its adapters in order, adapters that start once, the one-time
// event across restarts, the short device id, and ad shows passed on to a conversion checker.
#include "framework/sdk/DataSDKManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigServiceTest.h"
#include "RecordingDataSdk.h"
#include "framework/sdk/AdConfigModel.h"
#include "framework/sdk/DataSDKHelper.h"
#include "framework/sdk/JustOnceData.h"

namespace {

using rkFW::SDK::DataSDKHelper;
using rkFW::SDK::DataSDKManager;
using rkFW::SDK::JustOnceData;

// Drives the shared analytics facade with recording adapters attached to the facade's own game
// object, then compares what those adapters received. The base fixture supplies the application,
// whose frames complete object destruction, and the Prefs store, which outlives a restart of that
// application. Tests of the one-time action and the device id call their helpers directly, while
// the last test feeds ad shows through the facade into a conversion checker.
class AnalyticsFacadeTest : public ConfigServiceTest {
protected:
    // The facade's game object holds the new component, so the returned reference is good only
    // until that component is destroyed. AddDataSdk is a separate step: without it the adapter
    // would exist but receive no events.
    RecordingDataSdk& AddAdapter() {
        DataSDKManager& facade = DataSDKManager::Instance();
        RecordingDataSdk* adapter = facade.gameObject().AddComponent<RecordingDataSdk>();
        facade.AddDataSdk(*adapter);
        return *adapter;
    }
};

TEST_F(AnalyticsFacadeTest, EventsReachEveryAdapterInOrderAndInitEmptiesTheList) {
    DataSDKManager& facade = DataSDKManager::Instance();
    facade.SendEvent("before any adapter");
    RecordingDataSdk& first = AddAdapter();
    RecordingDataSdk& second = AddAdapter();
    EXPECT_EQ(first.initCalls, 1) << "an adapter starts its SDK when it is created";
    EXPECT_TRUE(first.IsInit());
    // InitSDK does the counting, so an unchanged count shows that the repeated call stopped before
    // reaching it.
    first.Init();
    EXPECT_EQ(first.initCalls, 1) << "and only once";

    facade.SendEvent("one");
    facade.SendEvent("two", 2.5f, {{"k", "v"}});
    EXPECT_EQ(first.events, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"one", "two"}));

    // Init drops the adapters from the facade's list without destroying them, so their recorded
    // events can still be read. Both stay at two events, although "three" and the level calls
    // follow.
    facade.Init();
    facade.SendEvent("three");
    EXPECT_EQ(first.events.size(), 2u);
    facade.SendLevelStart(3);
    facade.SendLevelComplete(3);
    facade.SendLevelFail(3);
    EXPECT_EQ(second.events.size(), 2u);
}

TEST_F(AnalyticsFacadeTest, ADestroyedAdapterDropsOut) {
    RecordingDataSdk& gone = AddAdapter();
    engine::Object::Destroy(&gone);
    // Destruction is completed by running a frame, so `gone` must not be used from here on.
    app->Frame();
    DataSDKManager::Instance().SendEvent("after");  // must not reach freed memory
    RecordingDataSdk& kept = AddAdapter();
    DataSDKManager::Instance().SendEvent("later");
    EXPECT_EQ(kept.events, std::vector<std::string>{"later"});
}

TEST_F(AnalyticsFacadeTest, JustOnceDataRunsOncePerInstallationAlsoAfterARestart) {
    int runs = 0;
    JustOnceData first("Once_Test_Key", [&runs] { ++runs; });
    EXPECT_TRUE(first.isFirst());
    first.Send();
    first.Send();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Once_Test_Key"), 1);
    // Only the application is replaced. Prefs stays open and `runs` lives in the test, so the
    // stored 1 is what makes the next instance report that it is not the first.
    Restart();
    JustOnceData again("Once_Test_Key", [&runs] { ++runs; });
    EXPECT_FALSE(again.isFirst());
    again.Send();
    EXPECT_EQ(runs, 1);
    // A null action is skipped, but Send still records the key as used.
    JustOnceData withoutAction("Other_Once_Key", nullptr);
    withoutAction.Send();
    EXPECT_EQ(engine::Prefs::GetInt("Other_Once_Key"), 1);
}

TEST_F(AnalyticsFacadeTest, DeviceIdIsTheLastTenCharactersOfTheIdentifier) {
    // From 32 characters the first 22 are dropped. Eight characters are fewer than ten and come
    // back whole, and exactly ten is the boundary where nothing is cut.
    EXPECT_EQ(DataSDKHelper::ShortDeviceId("0123456789abcdefghijklmnopqrstuv"), "mnopqrstuv");
    EXPECT_EQ(DataSDKHelper::ShortDeviceId("01234567"), "01234567");
    EXPECT_EQ(DataSDKHelper::ShortDeviceId("0123456789"), "0123456789");
    const std::string identifier = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(DataSDKHelper::GetDeviceId(), identifier.substr(identifier.size() - 10));
}

TEST_F(AnalyticsFacadeTest, AdShowsReachAnAttachedCheckerOnly) {
    DataSDKManager& facade = DataSDKManager::Instance();
    facade.RewardShowCheck();  // no checker: nothing happens
    rkFW::SDK::AdConfigModel::Instance().SetTqAnalyticsData(
        R"({"data": {"config": [{"strategy": 3, "aims": 1}, {"strategy": 4, "aims": 2}]}})", false);
    rkFW::TqAnalyticsChecker* checker = facade.gameObject().AddComponent<rkFW::TqAnalyticsChecker>();
    facade.analyticsChecker = checker;
    int conversions = 0;
    checker->StartAnalytics([&conversions] { ++conversions; });
    // One interstitial brings strategy 4 to 1 of its aim of 2 and leaves strategy 3 short of its
    // aim of 1, so there is no conversion until the rewarded show follows.
    facade.InterstitialShowCheck();
    EXPECT_EQ(checker->configDict.at(4).Current, 1);
    EXPECT_EQ(conversions, 0);
    facade.RewardShowCheck();
    EXPECT_EQ(conversions, 1);
}

}  // namespace
