#pragma once
// The lawnshot executable's command line: its options, read strictly (whole text, in range), and
// the exit codes the program ends with.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"

/// What one run of the executable was asked to do.
struct LaunchOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::string> inputScript;
    /// File the session is recorded to, as an input script that replays it.
    std::optional<std::string> record;
    bool autoplay = false;
    uint32_t seed = 0;
    std::string dataDir;
    std::optional<std::string> screenshot;
    /// Frame of the screenshot (Time::frameCount(); the first frame is 1).
    int atFrame = 1;
    int width = 540;
    int height = 960;
    std::string scene = "Boot";
    /// Level number to start from instead of the stored one; 0: the stored one.
    int32_t level = 0;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    /// Draw the frame-rate overlay.
    bool showFps = false;
    /// End after the first frame that shows a level ready to play (start-up is timed to it).
    bool untilPlayable = false;

    /// True when the run must come out the same every time for its seed and input: it steps the
    /// fixed time step on a virtual real-time clock, in a window too.
    bool isReproducible() const { return headless || inputScript || record || autoplay || screenshot; }
};

class CommandLine {
public:
    static constexpr int ExitOk = 0;
    /// Something failed while running: no window or context at all, a scene, input script or
    /// screenshot that could not be loaded or written.
    static constexpr int ExitRuntimeFailure = 1;
    /// The command line itself is wrong; nothing was run.
    static constexpr int ExitUsage = 2;
    /// The largest width or height of a window (SDL's own limit).
    static constexpr int MaxScreenSide = 16384;

    /// Reads the options of `argv`. Null when the program must end at once with `exitCode`: after
    /// --help (ExitOk, help printed to stdout) or a usage error (ExitUsage, reason on stderr).
    static std::optional<LaunchOptions> Parse(int argc, const char* const* argv, int& exitCode);
};
