// Screenshots of the real executable in a window drawn by SDL's offscreen driver: a place that
// cannot take the file fails the run with the system's reason, and a frame is the same picture in
// every run with the same seed and input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LawnshotRun.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

const std::vector<ChildProcess::EnvironmentChange> offscreen{{"SDL_VIDEODRIVER", "offscreen"}};

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct UnwritableCase {
    std::string path;
    std::string says;
    /// The place is refused before the run starts, so no frame is played.
    bool refusedBeforeTheRun;
};

TEST(ScreenshotTest, APlaceThatCannotTakeTheFileFailsWithTheSystemsReason) {
    TemporaryFolder folder;
    const std::string missing = folder.File("missing");
    const UnwritableCase cases[] = {
        {missing + "/shot.png",
         "Cannot write the screenshot to " + missing + "/shot.png: folder " + missing + ": No such file or directory",
         true},
        {folder.Path().string(), "Cannot write the screenshot to " + folder.Path().string() + ": Is a directory", true},
        // A full disk shows only when the picture is written.
        {"/dev/full", "Screenshot could not be written to /dev/full: No space left on device", false},
    };
    for (const UnwritableCase& testCase : cases) {
        TemporaryFolder data;
        const ChildRun run = RunLawnshot({"--frames", "3", "--at-frame", "3", "--screenshot", testCase.path},
                                         data.Path().string(), {.environment = offscreen, .expectedErrors = {testCase.says}});
        EXPECT_EQ(run.exitCode, 1) << testCase.path << "\n" << run.output;
        EXPECT_NE(run.output.find(testCase.says), std::string::npos) << run.output;
        EXPECT_EQ(std::filesystem::exists(data.Path() / "prefs.sqlite"), !testCase.refusedBeforeTheRun)
            << testCase.path;
    }
}

/// Windowed frames step the fixed time step on a virtual clock when a run has an input script, so
/// the wall clock cannot change what frame 100 shows. The run ends once the picture is written.
TEST(ScreenshotTest, TheSameSeedAndInputGiveTheSamePictureInAWindow) {
    TemporaryFolder folder;
    // A sideways drag on the lawn that sends the mower off at an angle.
    const std::string script = folder.File("drag.json");
    std::ofstream(script) << R"([{"frame": 40, "type": "down", "x": 270, "y": 384},
                                 {"frame": 43, "type": "move", "x": 320, "y": 384},
                                 {"frame": 46, "type": "move", "x": 370, "y": 384},
                                 {"frame": 47, "type": "up"}])";
    auto shoot = [&](const std::string& name, int frame) {
        TemporaryFolder data;
        const std::string path = folder.File(name);
        const ChildRun run = RunLawnshot(
            {"--seed", "7", "--input", script, "--screenshot", path, "--at-frame", std::to_string(frame)},
            data.Path().string(), {.environment = offscreen});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadBytes(path);
    };
    const std::string first = shoot("first.png", 100);
    const std::string second = shoot("second.png", 100);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "frame 100 differs between two runs of the same seed and input";
    EXPECT_FALSE(shoot("earlier.png", 80) == first) << "the mower moves between frames 80 and 100";
}

}  // namespace
