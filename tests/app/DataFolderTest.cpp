// The executable on its persistent data folder: a folder another game holds is refused with exit
// code 1 and a line naming it, and each run signs every event log line with its own session id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/LawnshotRun.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    /// Runs a short headless game on the data folder and waits for it to end.
    ChildRun PlayHeadless(std::vector<std::string> expectedErrors = {}) {
        return RunLawnshot({"--headless", "--frames", "30", "--seed", "1"}, data.string(),
                           {.expectedErrors = std::move(expectedErrors)});
    }

    /// The session field of every event log line, oldest first.
    std::vector<std::string> Sessions() const {
        std::vector<std::string> sessions;
        std::ifstream file(data / "events.jsonl", std::ios::binary);
        for (std::string line; std::getline(file, line);)
            sessions.push_back(nlohmann::json::parse(line).value("session", std::string("(none)")));
        return sessions;
    }

    TemporaryFolder folder;
    const std::filesystem::path data = folder.Path();
};

}  // namespace

TEST_F(DataFolderTest, AGameOnAFolderInUseSaysWhichFolderAndExitsWithOne) {
    std::optional<engine::DataFolderLock> firstGame = engine::DataFolderLock::Acquire(data.string());
    ASSERT_TRUE(firstGame && firstGame->held());

    const ChildRun refused = PlayHeadless({"The data folder " + data.string() + " is in use by another game"});
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite")) << "the refused game opened nothing there";
    EXPECT_FALSE(std::filesystem::exists(data / "events.jsonl"));

    firstGame.reset();
    const ChildRun played = PlayHeadless();
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
}

TEST_F(DataFolderTest, EachRunSignsEveryEventLogLineWithItsOwnSessionId) {
    ASSERT_EQ(PlayHeadless().exitCode, 0);
    const size_t firstRunLines = Sessions().size();
    ASSERT_GT(firstRunLines, 1u) << "the boot writes several SDK calls";
    ASSERT_EQ(PlayHeadless().exitCode, 0);
    const std::vector<std::string> sessions = Sessions();
    ASSERT_GT(sessions.size(), firstRunLines);

    const std::set<std::string> first(sessions.begin(), sessions.begin() + static_cast<long>(firstRunLines));
    const std::set<std::string> second(sessions.begin() + static_cast<long>(firstRunLines), sessions.end());
    ASSERT_EQ(first.size(), 1u) << "one id for every line of a run";
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(*first.begin(), *second.begin()) << "runs with the same seed still differ";
    for (const std::string& id : {*first.begin(), *second.begin()})
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
}
