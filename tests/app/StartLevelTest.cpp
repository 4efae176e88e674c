// Starting the executable at a chosen level: the player's stored progress stays as it was until
// that level is won, and a win moves it on from the chosen level, as any win does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/LawnshotRun.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

using Progress = std::map<std::string, std::variant<int32_t, std::string>>;

Progress StoredProgress(const std::filesystem::path& data) {
    engine::Prefs::Open((data / "prefs.sqlite").string());
    Progress progress = engine::Prefs::Entries();
    engine::Prefs::Close();
    return progress;
}

/// Whether the event log holds a call of this name.
bool Logged(const std::filesystem::path& data, const std::string& call) {
    std::ifstream file(data / "events.jsonl");
    for (std::string line; std::getline(file, line);)
        if (line.find(R"("call":")" + call + '"') != line.npos) return true;
    return false;
}

struct StartLevelCase {
    const char* what;
    /// The level number stored before the run; none for a first run.
    std::optional<int32_t> stored;
    std::vector<std::string> arguments;
    /// Whether the run wins, and whether it loses, the level it starts at.
    bool won;
    bool lost;
    /// The level number stored after the run; none when nothing is stored.
    std::optional<int32_t> storedAfter;
};

TEST(StartLevelTest, StoredProgressChangesOnlyWhenTheChosenLevelIsWon) {
    // With this seed the bot wins level 10 and loses level 14 within the frames given.
    const std::vector<std::string> bot{"--autoplay", "--seed", "2", "--frames", "1500"};
    const auto botAt = [&](const char* level) {
        std::vector<std::string> arguments{"--level", level};
        arguments.insert(arguments.end(), bot.begin(), bot.end());
        return arguments;
    };
    const StartLevelCase cases[] = {
        {"a level above the stored one, lost", 7, botAt("14"), false, true, 7},
        {"a level below the stored one, left on the start screen", 7, {"--level", "3", "--frames", "600"}, false, false, 7},
        {"a first run at a chosen level, lost", std::nullopt, botAt("14"), false, true, std::nullopt},
        {"a level above the stored one, won", 7, botAt("10"), true, false, 11},
    };
    for (const StartLevelCase& testCase : cases) {
        TemporaryFolder data;
        engine::Prefs::Open(data.File("prefs.sqlite"));
        if (testCase.stored) engine::Prefs::SetInt("Level_Index_Key", *testCase.stored);
        engine::Prefs::SetString("Player_Note", "kept as it was");
        engine::Prefs::Close();
        std::vector<std::string> arguments{"--headless"};
        arguments.insert(arguments.end(), testCase.arguments.begin(), testCase.arguments.end());
        const ChildRun run = RunLawnshot(arguments, data.Path().string());
        ASSERT_EQ(run.exitCode, 0) << testCase.what << "\n" << run.output;
        ASSERT_EQ(Logged(data.Path(), "LevelComplete"), testCase.won) << testCase.what;
        ASSERT_EQ(Logged(data.Path(), "LevelFailed"), testCase.lost) << testCase.what;

        Progress expected{{"Player_Note", "kept as it was"}};
        if (testCase.storedAfter) expected["Level_Index_Key"] = *testCase.storedAfter;
        Progress progress = StoredProgress(data.Path());
        // Diamonds and settings a run may store are not the level number; only these two are.
        std::erase_if(progress, [](const auto& entry) { return entry.first != "Level_Index_Key" && entry.first != "Player_Note"; });
        EXPECT_EQ(progress, expected) << testCase.what;
    }
}

}  // namespace
