// Recording a session and replaying it with the real executable: a replay, headless or in a window,
// plays the same game (the same event log, line for line, and the same progress) from the progress
// the recording started at, never in the player's own folder; a recording cut by a kill replays up
// to the kill; a broken recording is refused with its line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "support/LawnshotRun.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

using Progress = std::map<std::string, std::variant<int32_t, std::string>>;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

/// The event log of a data folder, each line as written but for its session id.
std::vector<std::string> EventLogWithoutSession(const std::filesystem::path& data) {
    static const std::regex session(R"(^\{"session":"[0-9a-f]{16}",)");
    std::vector<std::string> lines;
    for (const std::string& line : Lines(ReadText(data / "events.jsonl"))) {
        EXPECT_TRUE(std::regex_search(line, session)) << line;
        lines.push_back(std::regex_replace(line, session, "{"));
    }
    return lines;
}

/// The step an event log line was written in.
int64_t FrameOf(const std::string& line) { return nlohmann::json::parse(line).at("frame").get<int64_t>(); }

/// The last step of a whole line of a recording that holds `fragment` (0 when none does).
int64_t LastStep(const std::string& recording, const std::string& fragment) {
    int64_t last = 0;
    for (std::string line : Lines(recording)) {
        if (line.find(fragment) == line.npos || !line.ends_with(',')) continue;
        const size_t start = line.starts_with('[') ? 1 : 0;
        const nlohmann::json element = nlohmann::json::parse(line.substr(start, line.size() - 1 - start), nullptr, false);
        if (element.is_discarded()) continue;
        last = std::max(last, element.value("frame", element.value("reached", int64_t{0})));
    }
    return last;
}

int Count(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != line.npos; }));
}

Progress StoredProgress(const std::filesystem::path& data) {
    engine::Prefs::Open((data / "prefs.sqlite").string());
    Progress progress = engine::Prefs::Entries();
    engine::Prefs::Close();
    return progress;
}

/// A player's folder with some progress: level 2 reached, and a text setting.
void StoreProgress(const std::filesystem::path& data) {
    engine::Prefs::Open((data / "prefs.sqlite").string());
    engine::Prefs::SetInt("Level_Index_Key", 2);
    engine::Prefs::SetString("Player_Note", "kept as it was");
    engine::Prefs::Close();
}

const std::vector<std::string> autoplay{"--headless", "--autoplay", "--seed", "2"};

class ReplayTest : public ::testing::Test {
protected:
    /// One recorded session shared by the tests: the bot plays from level 2 on, winning levels 2
    /// and 3 and starting level 4 (with this seed), in 3000 steps.
    static void SetUpTestSuite() {
        folder = new TemporaryFolder;
        StoreProgress(Player());
        std::vector<std::string> arguments = autoplay;
        arguments.insert(arguments.end(), {"--frames", "3000", "--record", Recording()});
        const ChildRun run = RunLawnshot(arguments, Player().string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    static void TearDownTestSuite() { delete folder; }

    static std::filesystem::path Player() {
        std::filesystem::create_directories(folder->Path() / "player");
        return folder->Path() / "player";
    }
    static std::string Recording() { return folder->File("session.json"); }

    /// A recording made from the shared one's lines.
    std::string WriteRecording(const std::string& name, const std::string& text) const {
        const std::string path = scratch.File(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static inline TemporaryFolder* folder = nullptr;
    TemporaryFolder scratch;
};

TEST_F(ReplayTest, TheRecordingIsAWholeInputScriptOfSeveralLevels) {
    const std::vector<std::string> log = EventLogWithoutSession(Player());
    EXPECT_GE(Count(log, R"("call":"LevelComplete")"), 2) << "the session must span several levels";
    EXPECT_EQ(Count(log, R"("call":"LevelStarted","parameters":{"level":2})"), 1) << "it starts from the stored level";
    const nlohmann::json recording = nlohmann::json::parse(ReadText(Recording()));
    ASSERT_TRUE(recording.is_array());
    const nlohmann::json& header = recording.front().at("recording");
    EXPECT_EQ(header.at("seed"), 2);
    EXPECT_EQ(header.at("level"), 2);
    EXPECT_EQ(header.at("progress"), (nlohmann::json{{"Level_Index_Key", 2}, {"Player_Note", "kept as it was"}}));
    EXPECT_EQ(header.at("width"), 540);
    EXPECT_EQ(header.at("height"), 960);
    EXPECT_EQ(header.at("levelData").get<std::string>().size(), 16u);
    EXPECT_EQ(recording.back(), (nlohmann::json{{"end", 3000}}));
}

/// Headless, and in a window drawn by SDL's offscreen driver: the replay plays the same game.
TEST_F(ReplayTest, AReplayGivesTheSameEventLogAndProgressHeadlessAndInAWindow) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<ChildProcess::EnvironmentChange> environment;
    };
    const Case cases[] = {{"headless", {"--headless", "--input", Recording()}, {}},
                          {"in a window", {"--input", Recording()}, {{"SDL_VIDEODRIVER", "offscreen"}}}};
    const std::vector<std::string> played = EventLogWithoutSession(Player());
    const Progress progress = StoredProgress(Player());
    ASSERT_EQ(std::get<int32_t>(progress.at("Level_Index_Key")), 4);
    for (const Case& testCase : cases) {
        TemporaryFolder data;
        const ChildRun run = RunLawnshot(testCase.arguments, data.Path().string(), {.environment = testCase.environment});
        ASSERT_EQ(run.exitCode, 0) << testCase.what << "\n" << run.output;
        EXPECT_EQ(run.output, "") << testCase.what;
        EXPECT_EQ(EventLogWithoutSession(data.Path()), played) << testCase.what;
        EXPECT_EQ(StoredProgress(data.Path()), progress) << testCase.what;
    }
}

/// Without --data-dir a replay plays in a folder of its own, which it removes: the player's
/// default folder is never made or touched.
TEST_F(ReplayTest, AReplayNeverWritesIntoThePlayersOwnFolder) {
    TemporaryFolder home;
    const ChildRun run = ChildProcess::Run(
        LAWNSHOT_EXECUTABLE, {"--headless", "--input", Recording(), "--frames", "300"},
        {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_DATA_HOME", home.File("data")},
         {"HOME", home.Path().string()}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "data" / "lawnshot")) << "the player's data folder was made";

    // A folder that holds progress is not overwritten with the recording's.
    TemporaryFolder data;
    StoreProgress(data.Path());
    engine::Prefs::Open(data.File("prefs.sqlite"));
    engine::Prefs::SetInt("Level_Index_Key", 9);
    engine::Prefs::Close();
    const ChildRun refused =
        RunLawnshot({"--headless", "--input", Recording()}, data.Path().string(),
                    {.expectedErrors = {"would overwrite the progress stored in " + data.Path().string()}});
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_EQ(std::get<int32_t>(StoredProgress(data.Path()).at("Level_Index_Key")), 9);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "events.jsonl")) << "the refused replay played nothing";
}

/// A recording made by another build on other level data still plays, with one warning naming both.
TEST_F(ReplayTest, ARecordingFromAnotherBuildAndDataPlaysOnWithOneWarning) {
    std::vector<std::string> lines = Lines(ReadText(Recording()));
    nlohmann::json header = nlohmann::json::parse(lines[0].substr(1, lines[0].size() - 2));
    header["recording"]["version"] = "an-older-build";
    header["recording"]["levelData"] = "0123456789abcdef";
    lines[0] = "[" + header.dump() + ",";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const std::string path = WriteRecording("other-build.json", text);

    TemporaryFolder data;
    const ChildRun run = RunLawnshot({"--headless", "--input", path}, data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> output = Lines(run.output);
    ASSERT_EQ(output.size(), 1u) << run.output;
    EXPECT_TRUE(output[0].starts_with("[warning] The replay " + path + " was recorded on other data: build an-older-build (here "))
        << output[0];
    EXPECT_NE(output[0].find("; level data 0123456789abcdef (here "), std::string::npos) << output[0];
    EXPECT_EQ(EventLogWithoutSession(data.Path()), EventLogWithoutSession(Player())) << "it still plays the same game";
}

/// Damage a kill cannot make is refused with the line and what is wrong on it; nothing is played.
TEST_F(ReplayTest, ABrokenRecordingIsRefusedWithItsLineAndReason) {
    const std::vector<std::string> lines = Lines(ReadText(Recording()));
    ASSERT_GT(lines.size(), 5u);
    auto joined = [](std::vector<std::string> some) {
        std::string text;
        for (const std::string& line : some) text += line + "\n";
        return text;
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {joined({lines[0], lines[1], "garbage", lines[2], lines.back()}), "line 3: not valid JSON"},
        {joined({R"([{"recording": {"version": "x"}},)", lines[1], lines.back()}),
         "line 1: the recording header needs \"version\" and \"levelData\" texts"},
        {joined({lines[0], lines[1], lines.back(), lines[2]}), "line 4: text after the closing \"]\""},
        {joined({lines[0], lines[2], lines[1], lines.back()}), "line 3: frame "},
    };
    for (const Case& testCase : cases) {
        const std::string path = WriteRecording("broken.json", testCase.text);
        TemporaryFolder data;
        const ChildRun run = RunLawnshot({"--headless", "--input", path}, data.Path().string(),
                                         {.expectedErrors = {"Input script rejected: " + path + ": " + testCase.reason}});
        EXPECT_EQ(run.exitCode, 1) << testCase.reason << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "events.jsonl")) << testCase.reason;
    }
}

/// A session ended by SIGKILL in the middle of a level leaves a recording without its closing
/// line, which replays, with a warning, up to the last step it reached: the replay's event log is
/// the killed session's up to there.
TEST_F(ReplayTest, ASessionKilledMidLevelReplaysUpToTheKill) {
    TemporaryFolder player;
    StoreProgress(player.Path());
    const std::string recording = player.File("killed.json");
    std::vector<std::string> arguments = autoplay;
    arguments.insert(arguments.end(), {"--record", recording, "--frames", "100000000", "--data-dir", player.Path().string()});
    const int pid = ChildProcess::Start(LAWNSHOT_EXECUTABLE, arguments, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    // Killed once the bot has fired its first shot in the second level it plays (level 3), so the
    // kill falls in the middle of that level.
    auto firedInSecondLevel = [&] {
        for (const std::string& line : Lines(ReadText(player.Path() / "events.jsonl")))
            if (line.find(R"("call":"LevelStarted","parameters":{"level":3})") != line.npos)
                return LastStep(ReadText(recording), R"("type":"up")") > FrameOf(line);
        return false;
    };
    while (!firedInSecondLevel() && waitpid(pid, nullptr, WNOHANG) == 0) usleep(20000);
    ASSERT_EQ(kill(pid, SIGKILL), 0) << "the session ended before the kill";
    ASSERT_EQ(ChildProcess::Wait(pid), 128 + SIGKILL);

    const std::string text = ReadText(recording);
    ASSERT_EQ(text.find(R"({"end")"), std::string::npos) << "a killed session writes no closing line";
    const std::vector<std::string> killed = EventLogWithoutSession(player.Path());

    TemporaryFolder data;
    const ChildRun run = RunLawnshot({"--headless", "--input", recording}, data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> output = Lines(run.output);
    ASSERT_EQ(output.size(), 1u) << run.output;
    EXPECT_TRUE(output[0].starts_with("[warning] Input script " + recording + " has no closing line")) << output[0];

    const std::vector<std::string> replayed = EventLogWithoutSession(data.Path());
    // The last step the recording reached; the killed process may have been in the middle of it,
    // so the lines of earlier steps are compared.
    const int64_t lastStep = LastStep(text, "");
    std::vector<std::string> killedBefore, replayedBefore;
    for (const std::string& line : killed)
        if (FrameOf(line) < lastStep) killedBefore.push_back(line);
    for (const std::string& line : replayed)
        if (FrameOf(line) < lastStep) replayedBefore.push_back(line);
    EXPECT_EQ(replayedBefore, killedBefore);
    EXPECT_EQ(Count(replayedBefore, R"("call":"LevelStarted","parameters":{"level":3})"), 1)
        << "the replay reaches the level the kill fell in";
}

}  // namespace
