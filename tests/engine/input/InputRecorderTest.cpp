// The recorder of a session's pointer: what it streams, line by line as play goes, reads back as the
// same events by step, and the session from its last start point can be saved whole at any point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(InputRecorderTest, EventsFedAnyWayAreStreamedByStepAndReadBackTheSame) {
    TemporaryFolder folder;
    const std::string stream = folder.File("session.json");
    const std::string soFar = folder.File("so-far.json");
    std::string whileRunning;
    {
        Application app;
        InputSystem::Record(std::make_unique<InputRecorder>(nlohmann::json{{"seed", 9}}, stream));
        const auto played = InputScript::Parse(R"([{"frame": 2, "type": "down", "x": 10.25, "y": 20}])", "script");
        ASSERT_TRUE(played);
        InputSystem::UseScript(*played);
        app.RunFrames(3);
        InputSystem::Queue({.action = PointerAction::Move, .device = PointerDevice::Touch, .position = Vector2(1.0f / 3, 7)});
        InputSystem::Queue({.action = PointerAction::Up, .device = PointerDevice::Mouse, .position = std::nullopt});
        app.RunFrames(InputRecorder::ReachedEvery);
        ASSERT_TRUE(InputSystem::Recorder()->SaveSoFar(soFar));
        whileRunning = ReadText(stream);
    }
    // Every line is on the disk while the game runs; only the closing line waits for the end.
    EXPECT_EQ(whileRunning.find("{\"end\""), std::string::npos);
    EXPECT_NE(whileRunning.find("{\"reached\":60},\n"), std::string::npos) << whileRunning;

    for (const std::string& path : {stream, soFar}) {
        LogCapture capture;
        const auto recording = InputScript::Load(path);
        ASSERT_TRUE(recording) << path;
        EXPECT_TRUE(capture.Lines().empty()) << path;
        EXPECT_EQ(recording->recording(), (nlohmann::json{{"seed", 9}}));
        EXPECT_EQ(recording->endFrame(), 63) << path;
        ASSERT_EQ(recording->steps().size(), 3u);
        const auto& steps = recording->steps();
        EXPECT_EQ(steps[0].frame, 2);
        EXPECT_EQ(steps[0].event.position, Vector2(10.25f, 20));
        EXPECT_EQ(steps[1].frame, 4);
        EXPECT_EQ(steps[1].event.device, PointerDevice::Touch);
        EXPECT_EQ(steps[1].event.position, Vector2(1.0f / 3, 7)) << "positions are written exactly";
        EXPECT_EQ(steps[2].frame, 4);
        EXPECT_EQ(steps[2].event.action, PointerAction::Up);
        EXPECT_FALSE(steps[2].event.position.has_value());
        EXPECT_TRUE(nlohmann::json::accept(ReadText(path))) << "a closed recording is a whole JSON document";
    }
}

/// A start point is where a level began: the save holds that point's header and the events after
/// it, renumbered as if the point had come in the step the first one came in.
TEST(InputRecorderTest, ASaveAfterAStartPointHoldsOnlyWhatFollowedItRenumberedToTheFirstPointsStep) {
    TemporaryFolder folder;
    const std::string saved = folder.File("level.json");
    Application app;
    InputSystem::Record(std::make_unique<InputRecorder>(nlohmann::json{{"session", true}}, std::nullopt));
    InputRecorder& recorder = *InputSystem::Recorder();
    const auto moveTo = [](float x) {
        InputSystem::Queue({.action = PointerAction::Move, .device = PointerDevice::Mouse, .position = Vector2(x, 0)});
    };
    moveTo(1);
    app.RunFrames(10);
    recorder.MarkStart({{"point", 1}});  // step 10
    moveTo(2);
    app.RunFrames(6);  // 11 to 16; the move in 11
    moveTo(3);
    app.RunFrames(1);  // 17, which the second point comes after
    recorder.MarkStart({{"point", 2}});
    moveTo(4);
    app.RunFrames(3);  // 18 to 20; the move in 18
    moveTo(5);
    app.RunFrames(2);  // 21 and 22; the move in 21
    ASSERT_TRUE(recorder.SaveSoFar(saved));

    const auto recording = InputScript::Load(saved);
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->recording(), (nlohmann::json{{"point", 2}}));
    // The second point came in step 17, the first in step 10: seven steps earlier.
    ASSERT_EQ(recording->steps().size(), 2u);
    EXPECT_EQ(recording->steps()[0].frame, 18 - 7);
    EXPECT_EQ(recording->steps()[0].event.position, Vector2(4, 0));
    EXPECT_EQ(recording->steps()[1].frame, 21 - 7);
    EXPECT_EQ(recording->steps()[1].event.position, Vector2(5, 0));
    EXPECT_EQ(recording->endFrame(), 22 - 7);
}

}  // namespace

