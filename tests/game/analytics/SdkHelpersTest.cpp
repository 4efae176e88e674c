// Start-up of the outside SDKs: nothing starts before the publisher's SDK is ready, then the
// social network, attribution and game-analytics SDKs start in this order; missing settings skip
// one SDK with a clear line; the helpers' event forms.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/AdjustSDKHelper.h"
#include "game/analytics/FaceBookSDKHelper.h"
#include "game/analytics/GameAnalyticsSDKHelper.h"
#include "game/analytics/OrinSDkHelper.h"
#include "services/AppEventsSdk.h"
#include "services/SdkTest.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// The lines that follow the publisher's Initialize, in start order. Tests pick from them by index:
// 0 is the publisher, 1 and 2 the social network, 3 attribution, 4 game analytics. The attribution
// entry is two adjacent literals joined into one string, so the list has five entries; a comma
// between them would shift the indexes.
const std::vector<std::string> startedSdks = {
    "publisher Initialised {}",
    "app_events Init {\"appId\":\"test-app-events\"}",
    "app_events ActivateApp {}",
    "attribution Start {\"appToken\":\"testtoken123\",\"environment\":\"production\",\"logLevel\":\"suppress\","
    "\"sendInBackground\":true}",
    "game_analytics Initialize {}",
};

class SdkHelpersTest : public SdkTest {
protected:
    // The environment outlives a test within one process and goes before the settings file, so a
    // token left set would reach later tests.
    ~SdkHelpersTest() override { unsetenv("LAWNSHOT_ADJUST_APP_TOKEN"); }

    // Writes the complete settings less one key. Tests call it before they start the SDKs. Erasing
    // a key that does not exist changes nothing and gives no error, so a misspelt name would leave
    // the settings complete.
    void WriteSettingsWithout(const std::string& name) {
        nlohmann::json settings = CompleteSettings();
        settings.erase(name);
        WriteSettings(settings);
    }
};

}  // namespace

TEST_F(SdkHelpersTest, OnGameStartStartsTheOtherSdksOnceThePublisherIsReady) {
    LogCapture log;
    OrinSDkHelper::OnGameStart();
    // Before the first frame the publisher's own start is the sole line; Calls(1) below skips it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"publisher Initialize {\"appId\":\"test-publisher\"}"}));
    app.Frame();
    EXPECT_EQ(Calls(1), startedSdks);
    app.RunFrames(3);
    // One Initialize line and the five of startedSdks make six, and three further frames add none.
    EXPECT_EQ(Calls().size(), 1 + startedSdks.size());
    EXPECT_TRUE(log.Texts(LogLevel::Debug).empty()) << "the attribution SDK's own logging is suppressed";
}

TEST_F(SdkHelpersTest, ASecondOnGameStartAddsNoSecondStart) {
    OrinSDkHelper::OnGameStart();
    OrinSDkHelper::OnGameStart();
    app.RunFrames(2);
    // The comparison begins at index 1, so a second Initialize line would show up here just as a
    // repeated start of the other SDKs would.
    EXPECT_EQ(Calls(1), startedSdks);
}

TEST_F(SdkHelpersTest, WithoutThePublishersAppIdNoOtherSdkStarts) {
    WriteSettingsWithout("publisher_app_id");
    OrinSDkHelper::OnGameStart();
    // Ready takes one frame in the other tests, so ten leave ample time for a late start. Not even
    // the publisher's Initialize is logged.
    app.RunFrames(10);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SdkHelpersTest, ASocialNetworkThatFailsToStartIsLoggedAndDropsEventsWhileTheOthersStart) {
    WriteSettingsWithout("app_events_app_id");
    LogCapture log;
    OrinSDkHelper::OnGameStart();
    app.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to Initialize the Facebook SDK"), 1);
    // Entries 1 and 2, the social network's Init and ActivateApp, are missing; attribution and
    // game analytics still follow in their usual order.
    EXPECT_EQ(Calls(1), (std::vector<std::string>{startedSdks[0], startedSdks[3], startedSdks[4]}));

    const size_t mark = Calls().size();
    // Tries both forms of SendEvent, with and without parameters, as each has to drop the event.
    FaceBookSDKHelper::Instance().SendEvent("game_start");
    FaceBookSDKHelper::Instance().SendEvent("level_start", {{"level_id", "1"}});
    EXPECT_EQ(Calls().size(), mark);
}

TEST_F(SdkHelpersTest, InitOfAnInitialisedSocialNetworkOnlyReportsAnActivation) {
    FaceBookSDKHelper::Instance().Init();
    FaceBookSDKHelper::Instance().Init();
    // The first Init leaves the Init and ActivateApp lines, the second just another ActivateApp.
    // No publisher line comes first because the helper is called directly.
    EXPECT_EQ(Calls(), (std::vector<std::string>{startedSdks[1], startedSdks[2], startedSdks[2]}));
}

TEST_F(SdkHelpersTest, TheAttributionTokenComesFromTheEnvironmentBeforeTheFile) {
    // The last argument, 1, replaces a value already set. The settings file still holds its own
    // token, so the line below shows which source wins.
    setenv("LAWNSHOT_ADJUST_APP_TOKEN", "fromtheenv12", 1);
    AdjustSDKHelper::Instance().Init();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attribution Start {\"appToken\":\"fromtheenv12\",\"environment\":"
                                                 "\"production\",\"logLevel\":\"suppress\",\"sendInBackground\":true}"}));
}

TEST_F(SdkHelpersTest, WithoutAnAttributionTokenOnlyThatSdkIsSkipped) {
    WriteSettingsWithout("adjust_app_token");
    LogCapture log;
    OrinSDkHelper::OnGameStart();
    app.Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "'adjust_app_token' is missing"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "AdjustSDKHelper::Init is skipped"), 1);
    // Entry 3, the attribution start, is the one left out.
    EXPECT_EQ(Calls(1), (std::vector<std::string>{startedSdks[0], startedSdks[1], startedSdks[2], startedSdks[4]}));
}

TEST_F(SdkHelpersTest, AnEmptyParameterMapSendsTheEventWithoutParameters) {
    // The social network drops events until it is initialised, so its SDK is started here without
    // a callback. The mark is taken afterwards to leave out the lines this logs.
    services::AppEventsSdk::Init(nullptr);
    const size_t mark = Calls().size();
    FaceBookSDKHelper::Instance().SendEvent("a");
    // An empty map must give the same line as no map: the key is left out instead of being sent as
    // an empty object.
    FaceBookSDKHelper::Instance().SendEvent("a", {});
    GameAnalyticsSDKHelper::Instance().SendEvent("b");
    GameAnalyticsSDKHelper::Instance().SendEvent("b", {});
    FaceBookSDKHelper::Instance().SendEvent("c", {{"level_id", "8"}});
    GameAnalyticsSDKHelper::Instance().SendEvent("c", {{"level_id", "8"}});
    EXPECT_EQ(Calls(mark), (std::vector<std::string>{
                               "app_events LogAppEvent {\"logEvent\":\"a\"}",
                               "app_events LogAppEvent {\"logEvent\":\"a\"}",
                               "game_analytics NewDesignEvent {\"eventId\":\"b\"}",
                               "game_analytics NewDesignEvent {\"eventId\":\"b\"}",
                               "app_events LogAppEvent {\"logEvent\":\"c\",\"parameters\":{\"level_id\":\"8\"}}",
                               "game_analytics NewDesignEvent {\"eventId\":\"c\",\"customFields\":{\"level_id\":\"8\"}}",
                           }));
}
