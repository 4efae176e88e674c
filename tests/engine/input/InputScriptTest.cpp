// Input scripts: what a valid file holds, and that every kind of bad file is rejected with one
// error line that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

using namespace engine;

namespace {

// One text that must be refused, with the reason expected for it. The reason is only the tail of
// the log line: the test below puts "Input script rejected: bad.json: " before it and compares the
// whole line, so a change of wording in the parser has to be made here as well.
struct BadScript {
    const char* text;
    const char* reason;
};

// Events of a plain array are named by their index from 0, JSON syntax errors and the lines of a
// recording by line from 1. Two numbers are valid JSON but out of range: 18446744073709551615 is
// the largest unsigned 64-bit value, too big for a signed frame, and 1e60 is more than a float can
// hold. Order is checked against "reached" lines too: after {"reached": 60} an event of frame 2 is
// refused.
const BadScript badScripts[] = {
    {"", "line 1: not valid JSON"},
    {R"([{"frame": 1, "type": "down")", "line 1: not valid JSON"},
    {"[{\"frame\": 1,\n \"type\": \"down\"},\n {oops}]", "line 3: not valid JSON"},
    {R"([{"frame": 1, "type": "down", "device": "pen"}])", R"(event 0: "device" must be "mouse" or "touch")"},
    {R"([{"frame": 1, "type": "down"}, {"end": 4}, {"frame": 5, "type": "up"}])", R"(event 1: "end" must be the last element)"},
    // A recording: one element per line; the line names what is wrong.
    {"[{\"recording\": 3},\n{\"end\": 2}]\n", "line 1: the recording header must be an object"},
    {"[{\"recording\": {}},\n{\"frame\": 2, \"type\": \"down\"},\ngarbage\n{\"end\": 9}]\n", "line 3: not valid JSON"},
    {"[{\"recording\": {}},\n{\"frame\": 2, \"type\": \"down\"}\n{\"end\": 9}]\n",
     R"(line 2: an element must end with "," or "]")"},
    {"[{\"recording\": {}},\n{\"reached\": 60},\n{\"frame\": 2, \"type\": \"down\"},\n", "line 3: frame 2 comes after frame 60"},
    {"[{\"recording\": {}},\n{\"reached\": 0},\n", R"(line 2: "reached" must be a whole number of at least 1)"},
    {"[{\"recording\": {}},\n{\"end\": 9}]\n{\"frame\": 10, \"type\": \"down\"},\n", R"(line 3: text after the closing "]")"},
    {R"({"frame": 1, "type": "down"})", "the document must be an array of events"},
    {R"([3])", "event 0: not an object"},
    {R"([{"type": "down"}])", R"(event 0: "frame" must be a whole number of at least 1)"},
    {R"([{"frame": 0, "type": "down"}])", R"(event 0: "frame" must be a whole number of at least 1)"},
    {R"([{"frame": -4, "type": "down"}])", R"(event 0: "frame" must be a whole number of at least 1)"},
    {R"([{"frame": 1.5, "type": "down"}])", R"(event 0: "frame" must be a whole number of at least 1)"},
    {R"([{"frame": "3", "type": "down"}])", R"(event 0: "frame" must be a whole number of at least 1)"},
    {R"([{"frame": 18446744073709551615, "type": "down"}])",
     R"(event 0: "frame" must be a whole number of at least 1)"},
    {R"([{"frame": 5, "type": "down"}, {"frame": 4, "type": "up"}])", "event 1: frame 4 comes after frame 5"},
    {R"([{"frame": 1}])", R"(event 0: "type" must be "down", "move" or "up")"},
    {R"([{"frame": 1, "type": "click"}])", R"(event 0: "type" must be "down", "move" or "up")"},
    {R"([{"frame": 1, "type": 1}])", R"(event 0: "type" must be "down", "move" or "up")"},
    {R"([{"frame": 1, "type": "down", "x": "10", "y": 20}])", R"(event 0: "x" and "y" must be numbers)"},
    {R"([{"frame": 1, "type": "down", "x": 10, "y": 1e60}])", R"(event 0: "x" and "y" must be numbers)"},
    {R"([{"frame": 1, "type": "move", "x": 10}])", R"(event 0: "x" and "y" must be given together)"},
    {R"([{"frame": 1, "type": "down"}, {"frame": 2, "type": "down"}])",
     R"(event 1: "down" while the button is already down)"},
    {R"([{"frame": 1, "type": "up"}])", R"(event 0: "up" while the button is not down)"},
};

TEST(InputScriptTest, BadScriptsAreRejectedWithOneErrorLine) {
    for (const BadScript& bad : badScripts) {
        // A new capture for each text, so that the list compared below holds the lines of this
        // text alone.
        LogCapture capture;
        EXPECT_FALSE(InputScript::Parse(bad.text, "bad.json").has_value()) << bad.text;
        // Comparing the whole list, not searching it, is what proves there is exactly one error: a
        // second line would fail the test even with the right first one.
        EXPECT_EQ(capture.Texts(LogLevel::Error),
                  std::vector<std::string>{std::string("Input script rejected: bad.json: ") + bad.reason})
            << bad.text;
    }
}

TEST(InputScriptTest, ValidScriptKeepsEventsInOrderWithOptionalPositions) {
    LogCapture capture;
    // Two events share frame 10, which the order rule allows since only a smaller frame is
    // refused; they must stay in the order written. The unknown key "note" is skipped, and the
    // last event leaves out both "x" and "y".
    auto script = InputScript::Parse(R"([
        {"frame": 10, "type": "down", "x": 270, "y": 300},
        {"frame": 10, "type": "move", "x": 280.5, "y": 300, "note": "ignored"},
        {"frame": 12, "type": "up"}
    ])",
                                     "drag.json");
    ASSERT_TRUE(script.has_value());
    const auto& steps = script->steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].frame, 10);
    EXPECT_EQ(steps[0].event.action, PointerAction::Down);
    EXPECT_EQ(steps[0].event.position, Vector2(270, 300));
    EXPECT_EQ(steps[1].frame, 10);
    EXPECT_EQ(steps[1].event.action, PointerAction::Move);
    EXPECT_EQ(steps[1].event.position, Vector2(280.5f, 300));
    EXPECT_EQ(steps[2].frame, 12);
    EXPECT_EQ(steps[2].event.action, PointerAction::Up);
    // A missing position stays empty instead of becoming (0, 0), so a release without one can
    // leave the pointer where it was.
    EXPECT_FALSE(steps[2].event.position.has_value());
    // No event here names a device, and the mouse is the default.
    EXPECT_EQ(steps[2].event.device, PointerDevice::Mouse);
    EXPECT_TRUE(capture.Lines().empty());
}

/// A recording killed at any point reads up to its last whole line with one warning; a whole one
/// reads without a word.
TEST(InputScriptTest, ARecordingWithoutItsClosingLineReadsUpToItsLastWholeLine) {
    // The "reached" line stands between the two events, so a cut right after it shows that it
    // counts by itself: the last frame is then 60, although the last event kept is of frame 3.
    const std::string whole = "[{\"recording\": {\"seed\": 4}},\n"
                              "{\"frame\": 3, \"type\": \"down\", \"x\": 1.5, \"y\": 2, \"device\": \"touch\"},\n"
                              "{\"reached\": 60},\n"
                              "{\"frame\": 61, \"type\": \"up\"},\n"
                              "{\"end\": 70}]\n";
    struct Case {
        // The number of characters kept from the start of the text.
        size_t cutAt;
        size_t events;
        // The frame named by the last whole line kept, be it an event, "reached" or "end"; 0 when
        // only the header is left.
        int64_t lastFrame;
        const char* warning;  // null: no warning
    };
    const size_t secondEvent = whole.find("{\"frame\": 61");
    const Case cases[] = {
        {whole.size(), 2, 70, nullptr},
        {whole.find("{\"end\""), 2, 61, "it plays up to step 61 (line 4)"},
        {whole.find("{\"end\"") + 5, 2, 61, "it plays up to step 61 (line 4)"},
        {secondEvent + 10, 1, 60, "it plays up to step 60 (line 3)"},
        {secondEvent, 1, 60, "it plays up to step 60 (line 3)"},
        {whole.find('\n') + 1, 0, 0, "it plays up to step 0 (line 1)"},
    };
    for (const Case& testCase : cases) {
        LogCapture capture;
        auto script = InputScript::Parse(whole.substr(0, testCase.cutAt), "killed.json");
        ASSERT_TRUE(script.has_value()) << testCase.cutAt;
        EXPECT_EQ(script->recording(), (nlohmann::json{{"seed", 4}}));
        EXPECT_EQ(script->steps().size(), testCase.events) << testCase.cutAt;
        EXPECT_EQ(script->lastFrame(), testCase.lastFrame) << testCase.cutAt;
        EXPECT_EQ(script->truncated(), testCase.warning != nullptr) << testCase.cutAt;
        // The end frame comes from the closing line alone, so a cut recording has none, although
        // it still has a last frame.
        EXPECT_EQ(script->endFrame().has_value(), testCase.warning == nullptr);
        if (testCase.warning) {
            ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u) << testCase.cutAt;
            EXPECT_NE(capture.Texts(LogLevel::Warning)[0].find(testCase.warning), std::string::npos)
                << capture.Texts(LogLevel::Warning)[0];
        } else {
            // This checks every level, so a whole recording must not log even an information line.
            EXPECT_TRUE(capture.Lines().empty());
        }
        // The cut after the header leaves no events, and reading steps()[0] would then be out of
        // range.
        if (testCase.events > 0) {
            EXPECT_EQ(script->steps()[0].event.device, PointerDevice::Touch);
            EXPECT_EQ(script->steps()[0].event.position, Vector2(1.5f, 2));
        }
    }
}

// An empty array is valid, unlike an empty text, which the table above expects to be rejected as
// not valid JSON.
TEST(InputScriptTest, EmptyArrayIsAScriptWithoutEvents) {
    auto script = InputScript::Parse("[]", "empty.json");
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(script->steps().empty());
}

TEST(InputScriptTest, FilesThatCannotBeReadAreRejected) {
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "lawnshot-input-script-test";
    std::filesystem::create_directories(folder);
    // The second path is the folder itself. On Linux a folder may open as a stream and fail only
    // when it is read, so a loader that checks the opening alone could take it for an empty file
    // and give another reason.
    for (const std::filesystem::path& path : {folder / "missing.json", folder}) {
        LogCapture capture;
        EXPECT_FALSE(InputScript::Load(path.string()).has_value());
        EXPECT_EQ(capture.Texts(LogLevel::Error),
                  std::vector<std::string>{"Input script rejected: " + path.string() + ": cannot read the file"});
    }
    std::string good = (folder / "good.json").string();
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load reads it.
    std::ofstream(good) << R"([{"frame": 1, "type": "down", "x": 1, "y": 2}])";
    auto script = InputScript::Load(good);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->steps().size(), 1u);
    std::filesystem::remove_all(folder);
}

}  // namespace
