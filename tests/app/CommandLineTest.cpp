// The executable's command line, run for real as a child process: what each misuse answers, the
// exit codes, and what a plain run prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LawnshotRun.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

struct CommandLineCase {
    std::vector<std::string> arguments;
    int exitCode;
    /// A part of what the program prints.
    std::string says;
    std::vector<ChildProcess::EnvironmentChange> environment = {};
    /// A part of each error line it logs.
    std::vector<std::string> errors = {};
};

/// 0 ok, 1 runtime failure, 2 usage error (nothing run); each misuse names the option and the text.
TEST(CommandLineTest, EachCaseEndsWithItsExitCodeAndSaysWhy) {
    const std::string sizeRule = "--size: expected WIDTHxHEIGHT, each a whole number from 1 to 16384 (like 540x960), got '";
    const std::string frameRule = "expected a whole number from 1 to 2147483647, got '";
    const CommandLineCase cases[] = {
        {{"--headless", "--size", "540x960junk"}, 2, sizeRule + "540x960junk'"},
        {{"--headless", "--size", "99999999999x5"}, 2, sizeRule + "99999999999x5'"},
        {{"--headless", "--size", "16385x960"}, 2, sizeRule + "16385x960'"},
        {{"--headless", "--size", "0x960"}, 2, sizeRule + "0x960'"},
        {{"--headless", "--size", "540"}, 2, sizeRule + "540'"},
        {{"--headless", "--size", "540x960x2"}, 2, sizeRule + "540x960x2'"},
        {{"--headless", "--frames", "0"}, 2, "--frames: " + frameRule + "0'"},
        {{"--headless", "--frames", "12abc"}, 2, "--frames: " + frameRule + "12abc'"},
        {{"--headless", "--frames", "99999999999"}, 2, "--frames: " + frameRule + "99999999999'"},
        {{"--headless", "--level", "0"}, 2, "--level: " + frameRule + "0'"},
        {{"--headless", "--level", "-3"}, 2, "--level: " + frameRule + "-3'"},
        {{"--headless", "--level", "2x"}, 2, "--level: " + frameRule + "2x'"},
        {{"--screenshot", "shot.png", "--at-frame", "0"}, 2, "--at-frame: " + frameRule + "0'"},
        {{"--screenshot", "shot.png", "--frames", "5", "--at-frame", "10"},
         2,
         "--at-frame: 10 is after the last frame of the run (--frames 5)"},
        {{"--at-frame", "3"}, 2, "--at-frame requires --screenshot"},
        {{"--headless", "--screenshot", "shot.png"}, 2, "--screenshot: draws the window's picture and cannot be used with --headless"},
        {{"--seed", "4294967296"}, 2, "--seed: expected a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--log-level", "loud"}, 2, "--log-level: expected debug, warning, error or none, got 'loud'"},
        {{"--input", "/no/such/script.json"}, 2, "--input: File does not exist"},
        {{"--headless", "--no-such-option"}, 2, "--no-such-option"},
        {{"--headless", "--frames", "2", "--scene", "NoSuchScene"},
         1,
         "Scene 'NoSuchScene'",
         {},
         {"Scene file of 'NoSuchScene' is missing", "Scene 'NoSuchScene' could not be loaded"}},
        // Without the boot scene nothing loads the level table: the message says so.
        {{"--headless", "--frames", "3", "--scene", "Main"},
         0,
         "which has not run (start from the boot scene)",
         {},
         {"GetRealLevelId: there are no level records", "Level data missing: no level record for level 1"}},
        // A display that cannot give the OpenGL version the renderer needs is a failure, not a
        // missing display to quietly run headless without (Mesa caps the version when told to).
        {{"--frames", "3"},
         1,
         "Cannot create an OpenGL 3.3 core context on the offscreen display",
         {{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_GL_VERSION_OVERRIDE", "3.0"}},
         {"Cannot create an OpenGL 3.3 core context on the offscreen display"}},
    };
    for (const CommandLineCase& testCase : cases) {
        TemporaryFolder data;
        const ChildRun run = RunLawnshot(testCase.arguments, data.Path().string(),
                                         {.environment = testCase.environment, .expectedErrors = testCase.errors});
        std::string shown;
        for (const std::string& argument : testCase.arguments) shown += argument + " ";
        EXPECT_EQ(run.exitCode, testCase.exitCode) << shown << "\n" << run.output;
        EXPECT_NE(run.output.find(testCase.says), std::string::npos) << shown << "\n" << run.output;
        if (testCase.exitCode == 2) {
            EXPECT_FALSE(std::filesystem::exists(data.Path() / "prefs.sqlite")) << shown << ": a usage error runs nothing";
        }
    }
}

TEST(CommandLineTest, HelpListsTheExitCodesAndHowARunEnds) {
    TemporaryFolder data;
    const ChildRun run = RunLawnshot({"--help"}, data.Path().string());
    EXPECT_EQ(run.exitCode, 0);
    for (const char* line : {"0  ok", "1  runtime failure", "2  usage error", "Escape or closing the window ends the run",
                             "(default warning)"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

/// Debug lines stay behind --log-level debug, and a run without any display prints only that it
/// has none: no library probing for a display speaks on the game's console.
TEST(CommandLineTest, APlainRunPrintsNothingButAMissingDisplay) {
    TemporaryFolder data;
    const ChildRun headless = RunLawnshot({"--headless", "--frames", "120", "--seed", "1"}, data.Path().string());
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_EQ(headless.output, "");

    const ChildRun noDisplay = RunLawnshot({"--frames", "30"}, data.Path().string(),
                                           {.environment = {{"SDL_VIDEODRIVER", std::nullopt},
                                                            {"DISPLAY", std::nullopt},
                                                            {"WAYLAND_DISPLAY", std::nullopt},
                                                            {"XDG_RUNTIME_DIR", std::nullopt}}});
    EXPECT_EQ(noDisplay.exitCode, 0) << noDisplay.output;
    EXPECT_EQ(noDisplay.output.rfind("[warning] No display available", 0), 0u) << noDisplay.output;
    EXPECT_NE(noDisplay.output.find("running a headless demo instead\n"), std::string::npos) << noDisplay.output;
    EXPECT_EQ(std::count(noDisplay.output.begin(), noDisplay.output.end(), '\n'), 1) << noDisplay.output;
}

TEST(CommandLineTest, UntilPlayableEndsAtTheFirstFrameOfAPlayableLevelAndSaysWhichItWas) {
    TemporaryFolder data;
    std::string said;
    for (int run = 0; run < 2; ++run) {
        const ChildRun child =
            RunLawnshot({"--headless", "--until-playable", "--frames", "600", "--seed", "1"}, data.Path().string());
        EXPECT_EQ(child.exitCode, 0) << child.output;
        if (run == 1) {
            EXPECT_EQ(child.output, said) << "a headless start takes the same frames each time";
        }
        said = child.output;
    }
    int frame = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "Playable at frame %d\n", &frame), 1) << said;
    EXPECT_EQ(said, "Playable at frame " + std::to_string(frame) + "\n");
    // The boot scene loads the tables and switches to the game scene within a few frames; the
    // run would otherwise go on to its 600th.
    EXPECT_GT(frame, 1);
    EXPECT_LT(frame, 60);
}

/// The UI root measures its canvas while the boot scene loads, so a headless run's screen size
/// must be in place before that: 1080 x 2340 matched by width to 750 design units is 1624 high.
TEST(CommandLineTest, AHeadlessScreenSizeIsInPlaceWhenTheBootSceneLaysOutItsCanvas) {
    TemporaryFolder data;
    const ChildRun run = RunLawnshot({"--headless", "--size", "1080x2340", "--frames", "1", "--log-level", "debug"},
                                     data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("UIManager: canvas of 750 x 1624 for a screen of 1080 x 2340"), std::string::npos)
        << run.output;
}

}  // namespace
