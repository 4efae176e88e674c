// The executable on its persistent data folder: a folder another game holds is refused with exit
// code 1 and a line naming it, and each run signs every event log line with its own session id.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/TemporaryFolder.h"

extern char** environ;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string errors;
};

class DataFolderTest : public ::testing::Test {
protected:
    /// Runs a short headless game on the data folder and waits for it to end.
    GameRun PlayHeadless() {
        const std::string errorsFile = scratch.File("stderr.txt");
        std::vector<std::string> arguments = {LAWNSHOT_EXECUTABLE, "--headless", "--frames", "30", "--seed", "1",
                                              "--data-dir", data.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        GameRun run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream file(errorsFile, std::ios::binary);
        run.errors.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return run;
    }

    /// The session field of every event log line, oldest first.
    std::vector<std::string> Sessions() const {
        std::vector<std::string> sessions;
        std::ifstream file(data / "events.jsonl", std::ios::binary);
        for (std::string line; std::getline(file, line);)
            sessions.push_back(nlohmann::json::parse(line).value("session", std::string("(none)")));
        return sessions;
    }

    TemporaryFolder scratch;
    TemporaryFolder folder;
    const std::filesystem::path data = folder.Path();
};

}  // namespace

TEST_F(DataFolderTest, AGameOnAFolderInUseSaysWhichFolderAndExitsWithOne) {
    std::optional<engine::DataFolderLock> firstGame = engine::DataFolderLock::Acquire(data.string());
    ASSERT_TRUE(firstGame && firstGame->held());

    const GameRun refused = PlayHeadless();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("The data folder " + data.string() + " is in use by another game"),
              std::string::npos)
        << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite")) << "the refused game opened nothing there";
    EXPECT_FALSE(std::filesystem::exists(data / "events.jsonl"));

    firstGame.reset();
    const GameRun played = PlayHeadless();
    EXPECT_EQ(played.exitCode, 0) << played.errors;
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
