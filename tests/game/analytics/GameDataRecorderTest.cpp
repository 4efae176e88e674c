// Game event recording: the five events with their parameters, in the order of the SDKs, the
// publisher's level calls, and the level timer behind "level_victor".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/GameDataRecorder.h"
#include "game/analytics/OrinSDkHelper.h"
#include "services/SdkTest.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Gives the exact log line a social network event should leave. `parameters` is JSON text already
// put together, and an empty string drops the "parameters" key altogether, so
// AppEvent("game_start") ends in {"logEvent":"game_start"}. The tests compare whole lines, so key
// order and spacing matter.
std::string AppEvent(const std::string& name, const std::string& parameters = "") {
    return "app_events LogAppEvent {\"logEvent\":\"" + name + "\"" +
           (parameters.empty() ? "" : ",\"parameters\":" + parameters) + "}";
}

// Same scheme as AppEvent, but this SDK names the keys "eventId" and "customFields".
std::string DesignEvent(const std::string& name, const std::string& fields = "") {
    return "game_analytics NewDesignEvent {\"eventId\":\"" + name + "\"" +
           (fields.empty() ? "" : ",\"customFields\":" + fields) + "}";
}

// The publisher takes the level as a JSON number: level 3 gives {"level":3}, while LevelId quotes
// it for the two analytics SDKs.
std::string PublisherCall(const std::string& call, int level) {
    return "publisher " + call + " {\"level\":" + std::to_string(level) + "}";
}

// Parameters travel as strings, so LevelId(3) is {"level_id":"3"} with the number in quotes.
std::string LevelId(int level) { return "{\"level_id\":\"" + std::to_string(level) + "\"}"; }

class GameDataRecorderTest : public SdkTest {
protected:
    GameDataRecorder& recorder() { return GameDataRecorder::Instance(); }

    /// Starts the outside SDKs as the game does and returns the number of log lines that took.
    size_t StartSdks() {
        // OnGameStart by itself just starts the publisher's SDK. The others start in the next
        // frame, once the publisher is ready, and until then the social network drops events.
        // Tests that expect an "app_events" line therefore need this frame first.
        OrinSDkHelper::OnGameStart();
        app.Frame();
        return Calls().size();
    }
};

}  // namespace

TEST_F(GameDataRecorderTest, GameStartGoesToTheSocialNetworkThenToGameAnalytics) {
    // Calls(mark) returns the log from that index on, which keeps the start-up lines out of the
    // comparison.
    const size_t mark = StartSdks();
    recorder().GameStart();
    EXPECT_EQ(Calls(mark), (std::vector<std::string>{AppEvent("game_start"), DesignEvent("game_start")}));
}

TEST_F(GameDataRecorderTest, StartFailAndRetryOfLevelThreeReportStartFailAndReplay) {
    const size_t mark = StartSdks();
    recorder().LevelStart(3);
    recorder().LevelFail(3);
    // A restart goes to both analytics SDKs as "level_replay", while the publisher's own call is
    // named LevelRestart. The three recorder calls leave three lines each, nine in all.
    recorder().LevelRestart(3);
    EXPECT_EQ(Calls(mark), (std::vector<std::string>{
                               AppEvent("level_start", LevelId(3)), DesignEvent("level_start", LevelId(3)),
                               PublisherCall("LevelStarted", 3),
                               AppEvent("level_fail", LevelId(3)), DesignEvent("level_fail", LevelId(3)),
                               PublisherCall("LevelFailed", 3),
                               AppEvent("level_replay", LevelId(3)), DesignEvent("level_replay", LevelId(3)),
                               PublisherCall("LevelRestart", 3),
                           }));
}

TEST_F(GameDataRecorderTest, AWinReportsTheWholeSecondsSinceTheStartThenThePublishersComplete) {
    struct DurationCase {
        double seconds;
        std::string levelTime;
    };
    StartSdks();
    // The seconds are cut off, not rounded: 59.9 gives "59" and 125.75 gives "125". A win after
    // 0.4 s is still reported, with "0", because some time has passed.
    for (const DurationCase& duration : std::vector<DurationCase>{{59.9, "59"}, {0.4, "0"}, {125.75, "125"}}) {
        SCOPED_TRACE(duration.seconds);
        // Taken anew in each round, since the log keeps growing over the three cases.
        const size_t mark = Calls().size();
        recorder().LevelStart(4);
        app.StepBy(duration.seconds);
        recorder().LevelVictor();
        const std::string data = "{\"level_id\":\"4\",\"level_time\":\"" + duration.levelTime + "\"}";
        // LevelStart(4) has left three lines of its own, so the win's lines begin at mark + 3.
        EXPECT_EQ(Calls(mark + 3), (std::vector<std::string>{AppEvent("level_victor", data),
                                                             DesignEvent("level_victor", data),
                                                             PublisherCall("LevelComplete", 4)}));
    }
}

TEST_F(GameDataRecorderTest, TheLevelTimeOfARetriedLevelCountsFromTheRetry) {
    const size_t mark = StartSdks();
    recorder().LevelStart(2);
    app.StepBy(30.0);
    recorder().LevelFail(2);
    app.StepBy(4.0);
    // The restart starts the timer again. The win comes 30 + 4 + 12.5 = 46.5 s after the first
    // start but 12.5 s after this one, and so reports "12".
    recorder().LevelRestart(2);
    app.StepBy(12.5);
    recorder().LevelVictor();
    EXPECT_EQ(Calls(mark).back(), PublisherCall("LevelComplete", 2));
    // A win leaves three lines, the publisher's last, so the social network's event is the third
    // from the end.
    EXPECT_EQ(Calls(mark).end()[-3], AppEvent("level_victor", "{\"level_id\":\"2\",\"level_time\":\"12\"}"));
}

TEST_F(GameDataRecorderTest, AWinWhileTheTimerIsNotRunningSendsNothing) {
    const size_t mark = StartSdks();
    // Lets real time pass, so that the silence below comes from a timer that is not running and
    // not from an elapsed time of zero.
    app.Frame();
    recorder().LevelVictor();
    EXPECT_EQ(Calls().size(), mark) << "no start since the process began";

    recorder().LevelStart(1);
    app.StepBy(3.0);
    recorder().LevelVictor();
    const size_t afterWin = Calls().size();
    // The first win stopped the timer when it reported. Three more seconds pass, so a timer still
    // running would have something to send.
    app.StepBy(3.0);
    recorder().LevelVictor();
    EXPECT_EQ(Calls().size(), afterWin) << "no start since the last win";
}

TEST_F(GameDataRecorderTest, AWinInTheFrameOfTheStartWaitsForTimeToPass) {
    const size_t mark = StartSdks();
    recorder().LevelStart(5);
    recorder().LevelVictor();
    // The three lines are those of LevelStart. The win measured zero seconds, so it sent nothing
    // and left the timer running for the next attempt.
    EXPECT_EQ(Calls().size(), mark + 3);
    app.StepBy(2.5);
    recorder().LevelVictor();
    // Second from the end is the game-analytics line, between the social network's and the
    // publisher's. The 2.5 s count from the start, not from the ignored win.
    EXPECT_EQ(Calls(mark).end()[-2], DesignEvent("level_victor", "{\"level_id\":\"5\",\"level_time\":\"2\"}"));
}

TEST_F(GameDataRecorderTest, LevelVictorCarriesTheLevelIndexStoredAtTheStart) {
    // The level model advances its level number before it sends the timer.
    const size_t mark = StartSdks();
    recorder().LevelStart(7);
    app.StepBy(1.5);
    // Send is called on the timer directly and gets no level number, so the 7 in the report can
    // come from nowhere but LevelStart.
    recorder().levelPassTimeData.Send();
    EXPECT_EQ(Calls(mark + 3), (std::vector<std::string>{
                                   AppEvent("level_victor", "{\"level_id\":\"7\",\"level_time\":\"1\"}"),
                                   DesignEvent("level_victor", "{\"level_id\":\"7\",\"level_time\":\"1\"}"),
                                   PublisherCall("LevelComplete", 7)}));
    EXPECT_EQ(recorder().levelPassTimeData.signKey(), "GameTime_SignKey");
}

TEST_F(GameDataRecorderTest, EventsBeforeTheSocialNetworkIsReadyReachOnlyGameAnalytics) {
    LogCapture log;
    // Comes before OnGameStart, so no outside SDK has been started, and the game-analytics line
    // becomes calls[0].
    recorder().GameStart();
    OrinSDkHelper::OnGameStart();
    recorder().LevelStart(1);  // the publisher has not reported yet
    app.Frame();
    const size_t started = Calls().size();
    recorder().LevelFail(1);

    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(calls[0], DesignEvent("game_start"));
    // Index 1 is passed over: it holds the publisher's Initialize line from OnGameStart. Had the
    // social network received either early event, the indexes here would shift and the checks
    // fail.
    EXPECT_EQ(calls[2], DesignEvent("level_start", LevelId(1)));
    EXPECT_EQ(calls[3], PublisherCall("LevelStarted", 1));
    EXPECT_EQ(Calls(started), (std::vector<std::string>{AppEvent("level_fail", LevelId(1)),
                                                        DesignEvent("level_fail", LevelId(1)),
                                                        PublisherCall("LevelFailed", 1)}));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "the helper does not hand early events to its SDK";
}
