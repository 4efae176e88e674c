// The event log: one flushed JSON line per SDK call, appended, and read back in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/EventLog.h"
#include "services/SdkTest.h"

using engine::LogCapture;
using engine::LogLevel;
using services::EventLog;

namespace {

// Returns the raw bytes of the log, so that line endings can be checked without going through
// EventLog::Read. Binary mode keeps newlines as they were written.
std::string FileText() {
    std::ifstream file(EventLog::FilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class EventLogTest : public SdkTest {};

}  // namespace

TEST_F(EventLogTest, WritesOneLineWithServiceCallParametersFrameAndRealTime) {
    app.RunFrames(3);
    EventLog::Write("publisher", "LevelStarted", {{"level", 3}});

    EXPECT_EQ(EventLog::FilePath(), folder.File("data") + "/events.jsonl");
    const std::string text = FileText();
    ASSERT_FALSE(text.empty());
    // The first newline is also the last character, which rules out both a second line and an
    // unfinished one.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "exactly one line, ended";
    const nlohmann::json line = nlohmann::json::parse(text);
    EXPECT_EQ(line["service"], "publisher");
    EXPECT_EQ(line["call"], "LevelStarted");
    EXPECT_EQ(line["parameters"], nlohmann::json({{"level", 3}}));
    EXPECT_EQ(line["frame"], 3);
    // No frame runs between the write and this check, so the clock still shows the same value. The
    // next check ties it to the frame count: three frames at 60 per second are 0.05 seconds, with
    // a tolerance for rounding.
    EXPECT_DOUBLE_EQ(line["time"].get<double>(), engine::Time::realtimeSinceStartupAsDouble());
    EXPECT_NEAR(line["time"].get<double>(), 3.0 / 60.0, 1e-6);
}

TEST_F(EventLogTest, EveryLineCarriesTheOneSessionIdOfThisRun) {
    const std::string id = EventLog::SessionId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
    EventLog::Write("game_analytics", "Initialize");
    app.Frame();
    EventLog::Write("publisher", "LevelStarted", {{"level", 1}});

    const auto lines = EventLog::Read();
    ASSERT_EQ(lines.size(), 2u);
    // Reading with a default turns a missing "session" into "", which fails the comparison and
    // prints the line instead of accessing an absent key.
    for (const auto& line : lines) EXPECT_EQ(line.value("session", ""), id) << line.dump();
    // Asking again after the writes must give the same id; it is fixed for the run and not made
    // per call.
    EXPECT_EQ(EventLog::SessionId(), id);
}

TEST_F(EventLogTest, AppendsToWhatEarlierRunsWroteAndReadsBackOldestFirst) {
    EventLog::Write("game_analytics", "Initialize");
    EventLog::Write("app_events", "ActivateApp");
    app.Frame();
    EventLog::Write("publisher", "LevelFailed", {{"level", 2}});

    EXPECT_EQ(Calls(), (std::vector<std::string>{"game_analytics Initialize {}", "app_events ActivateApp {}",
                                                 "publisher LevelFailed {\"level\":2}"}));
    // The first two lines were written at frame 0 and the third after one frame, so index 2
    // carries frame 1. This also confirms that the oldest line comes first.
    EXPECT_EQ(EventLog::Read()[2]["frame"], 1);
}

TEST_F(EventLogTest, ReadingSkipsLinesThatAreNotJsonObjects) {
    // The fixture creates the assets folder but not this one, and an output stream does not create
    // missing folders.
    std::filesystem::create_directories(folder.File("data"));
    // The first line does not parse, the second is valid JSON but an array, and the third is
    // blank. The event written next must still be read, so bad lines do not end the reading.
    std::ofstream(EventLog::FilePath(), std::ios::binary) << "not json\n[1, 2]\n\n";
    EventLog::Write("attribution", "Start");

    LogCapture log;
    const auto lines = EventLog::Read();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "Start");
    // Lines are counted from 1 in the error text.
    EXPECT_EQ(log.Count(LogLevel::Error, "EventLog: line 1 of"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "EventLog: line 2 of"), 1);
}

TEST_F(EventLogTest, ALogThatCannotBeWrittenLosesTheLineWithAnErrorLine) {
    std::filesystem::create_directories(EventLog::FilePath());  // a folder where the file should be
    LogCapture log;
    EventLog::Write("publisher", "LevelComplete", {{"level", 1}});
    EXPECT_EQ(log.Count(LogLevel::Error, "EventLog: cannot append to " + EventLog::FilePath()), 1);
    // Reading must cope with the folder as well and give an empty result.
    EXPECT_TRUE(EventLog::Read().empty());
}

TEST_F(EventLogTest, TextThatIsNotUtf8IsWrittenWithReplacementsInsteadOfFailing) {
    // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, whose UTF-8 bytes are EF BF
    // BD, so one bad character does not cost the whole event.
    EventLog::Write("app_events", "LogAppEvent", {{"logEvent", "level\xff"}});
    const auto lines = EventLog::Read();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"]["logEvent"], "level\xEF\xBF\xBD");
}

// ToJson works on its argument alone, so this needs no application, settings or folders and uses a
// plain TEST.
TEST(EventLogParameters, KeepTheirBuildOrderAndALaterNameReplacesAnEarlierOne) {
    EXPECT_EQ(EventLog::ToJson({{"level_id", "3"}, {"level_time", "59"}}).dump(),
              R"({"level_id":"3","level_time":"59"})");
    // The repeated "b" takes the later value "3" but keeps its first place, ahead of "a". Sorting
    // by name or appending the repeat would both give a different text.
    EXPECT_EQ(EventLog::ToJson({{"b", "1"}, {"a", "2"}, {"b", "3"}}).dump(), R"({"b":"3","a":"2"})");
    EXPECT_EQ(EventLog::ToJson({}).dump(), "{}");
}
