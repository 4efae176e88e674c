// The local SDK stand-ins: the publisher's later-frame "initialised" notification and level calls,
// the app-events SDK's initialisation gate, the game-analytics events, and the attribution start
// with its token check and logging switch. Each call they accept is one event log line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/AppEventsSdk.h"
#include "services/AttributionSdk.h"
#include "services/EventLog.h"
#include "services/GameAnalyticsSdk.h"
#include "services/PublisherSdk.h"
#include "services/SdkTest.h"

using engine::LogCapture;
using engine::LogLevel;
using services::AppEventsSdk;
using services::AttributionSdk;
using services::GameAnalyticsSdk;
using services::PublisherSdk;

namespace {

class SdkStandInsTest : public SdkTest {
protected:
    int notifications = 0;
    // Subscribes a handler that captures the fixture. Tests call it before Initialize, so that an
    // early notification would be counted as well.
    void CountNotifications() {
        PublisherSdk::OnInitialised() += [this] { ++notifications; };
    }
};

}  // namespace

TEST_F(SdkStandInsTest, PublisherReportsInitialisedOnTheNextFrameAndOnlyOnce) {
    CountNotifications();
    PublisherSdk::Initialize();
    EXPECT_FALSE(PublisherSdk::IsInitialized());
    EXPECT_EQ(notifications, 0) << "never within the requesting call";

    app.Frame();
    EXPECT_TRUE(PublisherSdk::IsInitialized());
    EXPECT_EQ(notifications, 1);
    // A repeated call after the start is ignored. The three frames that follow give a second
    // notification time to show up, and the log check below proves that no further line was
    // written either.
    PublisherSdk::Initialize();
    app.RunFrames(3);
    EXPECT_EQ(notifications, 1);

    EXPECT_EQ(Calls(), (std::vector<std::string>{"publisher Initialize {\"appId\":\"test-publisher\"}",
                                                 "publisher Initialised {}"}));
    EXPECT_EQ(services::EventLog::Read()[1]["frame"], 1);
}

TEST_F(SdkStandInsTest, PublisherStartedDuringAFrameReportsOnTheFrameAfterIt) {
    app.RunFrames(4);
    CountNotifications();
    PublisherSdk::Initialize();
    PublisherSdk::Initialize();  // still starting: ignored
    app.Frame();
    EXPECT_EQ(notifications, 1);
    // One line for the accepted Initialize and one for Initialised; the repeated call while
    // starting leaves no trace.
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(services::EventLog::Read()[0]["frame"], 4);
    // Requested at frame 4 and reported at frame 5, so the wait is counted from the request and
    // not from the application's start.
    EXPECT_EQ(services::EventLog::Read()[1]["frame"], 5);
}

TEST_F(SdkStandInsTest, PublisherWithoutItsAppIdNeverStarts) {
    // Starts from the complete settings and takes out one name, so the missing id is the sole
    // reason for the refusal.
    nlohmann::json settings = CompleteSettings();
    settings.erase("publisher_app_id");
    WriteSettings(settings);
    CountNotifications();
    LogCapture log;
    PublisherSdk::Initialize();
    // Runs well past the single frame a normal start takes, so that a late notification would be
    // caught.
    app.RunFrames(5);
    EXPECT_FALSE(PublisherSdk::IsInitialized());
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'publisher_app_id' is missing"), 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SdkStandInsTest, PublisherLevelCallsCarryTheLevelNumber) {
    const std::vector<std::pair<std::function<void(int32_t)>, std::string>> calls = {
        {&PublisherSdk::LevelStarted, "LevelStarted"},
        {&PublisherSdk::LevelRestart, "LevelRestart"},
        {&PublisherSdk::LevelFailed, "LevelFailed"},
        {&PublisherSdk::LevelComplete, "LevelComplete"},
    };
    std::vector<std::string> expected;
    // Multiplying by 7 gives the four calls the levels 7, 14, 21 and 28. As they differ, a call
    // that recorded a fixed or stale level would not match its expected line.
    for (int32_t level = 1; const auto& [call, name] : calls) {
        call(level * 7);
        expected.push_back("publisher " + name + " {\"level\":" + std::to_string(level * 7) + "}");
        ++level;
    }
    EXPECT_EQ(Calls(), expected);
}

// Uses no fixture, because SdkTest holds one application for the whole test, while this needs two
// that live one after the other.
TEST(PublisherSdkLifetime, EachApplicationStartsWithAPublisherThatNeverStarted) {
    TemporaryFolder folder;
    // Sends the event log to the temporary folder. The path is shared by the whole process, so the
    // last line of the test has to reset it.
    engine::Paths::SetPersistentDataPath(folder.Path().string());
    int notifications = 0;
    {
        // The inner block ends this application before the second one is created. That destruction
        // is what must clear the publisher's state and handlers.
        engine::Application first;
        PublisherSdk::OnInitialised() += [&notifications] { ++notifications; };
        PublisherSdk::Initialize();  // the shipped settings hold the app id
        first.Frame();
        EXPECT_TRUE(PublisherSdk::IsInitialized());
    }
    engine::Application second;
    EXPECT_FALSE(PublisherSdk::IsInitialized());
    // Checked before the second start: a handler left over from the first application would refer
    // to an owner that has moved on.
    EXPECT_TRUE(PublisherSdk::OnInitialised().empty());
    PublisherSdk::Initialize();
    second.Frame();
    EXPECT_TRUE(PublisherSdk::IsInitialized());
    EXPECT_EQ(notifications, 1) << "the first application's handler went with it";
    engine::Paths::SetPersistentDataPath("");
}

TEST(PublisherSdkLifetime, WithoutARunningApplicationInitializeIsRefused) {
    LogCapture log;
    // The notification is due on a later frame, and without an application no frame would come, so
    // the request is refused with an error.
    PublisherSdk::Initialize();
    EXPECT_FALSE(PublisherSdk::IsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Error, "PublisherSdk: Initialize needs a running application"), 1);
}

TEST_F(SdkStandInsTest, AppEventsDropEventsUntilInitialisedThenLogThem) {
    LogCapture log;
    // Events sent too early are lost, not queued: the expected list further down has neither
    // "early" nor a second ActivateApp.
    AppEventsSdk::LogAppEvent("early");
    AppEventsSdk::ActivateApp();
    EXPECT_EQ(log.Count(LogLevel::Warning, "AppEventsSdk: 'early' before the SDK is initialised is dropped"), 1);
    EXPECT_TRUE(Calls().empty());

    int completions = 0;
    // Unlike the publisher, this SDK completes within the call: IsInitialized is checked straight
    // afterwards with no frame in between.
    AppEventsSdk::Init([&completions] { ++completions; });
    EXPECT_TRUE(AppEventsSdk::IsInitialized());
    AppEventsSdk::Init([&completions] { ++completions; });
    EXPECT_EQ(completions, 2) << "a second Init only completes";
    AppEventsSdk::ActivateApp();
    AppEventsSdk::LogAppEvent("plain");
    AppEventsSdk::LogAppEvent("with", {{"level_id", "3"}});
    // Passing an empty set differs from passing none: "plain" is logged without a "parameters"
    // entry, while this one records "parameters":{}.
    AppEventsSdk::LogAppEvent("empty", {});

    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "app_events Init {\"appId\":\"test-app-events\"}",
                           "app_events ActivateApp {}",
                           "app_events LogAppEvent {\"logEvent\":\"plain\"}",
                           "app_events LogAppEvent {\"logEvent\":\"with\",\"parameters\":{\"level_id\":\"3\"}}",
                           "app_events LogAppEvent {\"logEvent\":\"empty\",\"parameters\":{}}",
                       }));
}

TEST_F(SdkStandInsTest, AppEventsWithoutTheirAppIdStayUninitialisedButStillComplete) {
    nlohmann::json settings = CompleteSettings();
    settings.erase("app_events_app_id");
    WriteSettings(settings);
    LogCapture log;
    bool completedUninitialised = false;
    // The callback notes the state at the moment it runs. The flag starts as false, so it turns
    // true only if the completion came and the SDK was uninitialised then.
    AppEventsSdk::Init([&completedUninitialised] { completedUninitialised = !AppEventsSdk::IsInitialized(); });
    EXPECT_TRUE(completedUninitialised);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'app_events_app_id' is missing"), 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SdkStandInsTest, GameAnalyticsRecordsDesignEventsWhetherOrNotInitialisedAndNeverItsKeys) {
    // There is no gate here as in the app-events SDK: an event sent before Initialize is recorded,
    // and the log keeps it ahead of the Initialize line.
    GameAnalyticsSdk::NewDesignEvent("before");
    GameAnalyticsSdk::Initialize();
    GameAnalyticsSdk::NewDesignEvent("with", {{"level_id", "2"}, {"level_time", "14"}});

    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "game_analytics NewDesignEvent {\"eventId\":\"before\"}",
                           "game_analytics Initialize {}",
                           "game_analytics NewDesignEvent "
                           "{\"eventId\":\"with\",\"customFields\":{\"level_id\":\"2\",\"level_time\":\"14\"}}",
                       }));
    // The event log is a plain text file, so the two key values from the fixture's settings must
    // not appear in any recorded call.
    for (const std::string& call : Calls()) {
        EXPECT_EQ(call.find("test-secret-key"), std::string::npos);
        EXPECT_EQ(call.find("test-game-key"), std::string::npos);
    }
}

TEST_F(SdkStandInsTest, GameAnalyticsWithoutEitherKeyIsNotInitialised) {
    for (const char* missing : {"game_analytics_game_key", "game_analytics_secret_key"}) {
        SCOPED_TRACE(missing);
        // Each round begins with the full settings again, so exactly one key is missing at a time
        // and the warning must name that one.
        nlohmann::json settings = CompleteSettings();
        settings.erase(missing);
        WriteSettings(settings);
        LogCapture log;
        GameAnalyticsSdk::Initialize();
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'") + missing + "' is missing"), 1);
    }
    // Checked after both rounds: having one of the two keys is not enough to record an Initialize.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SdkStandInsTest, AttributionStartsOnlyWithATwelveCharacterLowercaseToken) {
    struct TokenCase {
        std::string token;
        bool starts;
    };
    // The refused tokens each break one rule: "lawnshotdev" has 11 characters and "lawnshotdev12"
    // has 13, while the last three have 12 but contain capitals, a hyphen or a space. The empty
    // token is refused as well.
    const std::vector<TokenCase> cases = {
        {"lawnshotdev1", true}, {"0123456789ab", true},   {"", false},           {"lawnshotdev", false},
        {"lawnshotdev12", false}, {"LAWNSHOTDEV1", false}, {"lawnshot-dev", false}, {"lawnshot dev", false},
    };
    for (const TokenCase& token : cases) {
        SCOPED_TRACE(token.token);
        // The log grows over the cases, so the number of lines is compared with the count before
        // this start. An accepted token adds one even when an earlier case has already started the
        // SDK.
        const size_t before = Calls().size();
        LogCapture log;
        AttributionSdk::Start({.appToken = token.token});
        EXPECT_EQ(Calls().size() - before, token.starts ? 1u : 0u);
        EXPECT_EQ(log.Count(LogLevel::Error, "AttributionSdk: the app token must be 12 lowercase letters or digits"),
                  token.starts ? 0 : 1);
    }
}

TEST_F(SdkStandInsTest, AttributionLogsItsStartUnlessSuppressionIsBothAskedForAndAllowed) {
    using services::AttributionLogLevel;
    // recordedLevel is the level expected in the event log, which can differ from the level asked
    // for.
    struct LoggingCase {
        AttributionLogLevel level;
        bool allowSuppress;
        std::string recordedLevel;
        int debugLines;
    };
    // Suppress without permission falls back to "info" and logs its start. Permission alone
    // changes nothing: Info stays "info" in the third case.
    const std::vector<LoggingCase> cases = {
        {AttributionLogLevel::Suppress, true, "suppress", 0},
        {AttributionLogLevel::Suppress, false, "info", 1},
        {AttributionLogLevel::Info, true, "info", 1},
    };
    for (const LoggingCase& logging : cases) {
        SCOPED_TRACE(logging.recordedLevel + (logging.allowSuppress ? " allowed" : " not allowed"));
        LogCapture log;
        AttributionSdk::Start({.appToken = "lawnshotdev1",
                               .environment = services::AttributionEnvironment::Production,
                               .allowSuppressLogLevel = logging.allowSuppress,
                               .logLevel = logging.level,
                               .sendInBackground = true});
        EXPECT_EQ(log.Count(LogLevel::Debug, "AttributionSdk: started in the production environment"),
                  logging.debugLines);
        // Earlier cases have left their lines in the same log, so the last line is the one that
        // belongs to this start.
        EXPECT_EQ(Calls().back(), "attribution Start {\"appToken\":\"lawnshotdev1\",\"environment\":\"production\","
                                  "\"logLevel\":\"" + logging.recordedLevel + "\",\"sendInBackground\":true}");
    }
}
