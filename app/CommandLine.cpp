/*
 * Turns argv into a LaunchOptions: CLI11 splits the arguments, and the code here decides which
 * values count. Parse ties each option to one local LaunchOptions by reference or callback, so
 * parsing fills it directly. Whole numbers and sizes pass through ParseWholeNumber, whatever
 * option they belong to. A reader that refuses a value throws CLI::ValidationError, and the single
 * catch in Parse turns that, like CLI11's own errors and the help request, into an exit code and
 * an empty result. Rules between two options are checked only after parsing.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

namespace {

// The exit codes are plain text here, so a change to the Exit constants of CommandLine has to be
// repeated in this footer.
constexpr const char* HelpFooter =
    "In a window, Escape or closing the window ends the run; --screenshot ends it once the picture is\n"
    "written, and draws offscreen (SDL's offscreen driver) when there is no display. F9 saves the replay\n"
    "of the session so far beside the event log. A replay (--input of a recording) starts from the\n"
    "progress it recorded, in a throw-away data folder unless --data-dir names an empty one.\n"
    "\n"
    "Exit codes:\n"
    "  0  ok\n"
    "  1  runtime failure: no window or OpenGL context on the display, a scene or input script that\n"
    "     cannot be loaded, a screenshot that cannot be written\n"
    "  2  usage error: the command line is wrong, nothing was run";

/// The whole of `text` as a decimal number from `min` to `max`; none for anything else (signs,
/// spaces, other bases, trailing characters, overflow).
std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t min, int64_t max) {
    // The digit test comes first because from_chars would accept a leading minus. It also means a
    // negative `min` never lets a negative number in. Leading zeros pass: "007" reads as 7.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Digits alone can still be too many: "99999999999999999999" does not fit 64 bits, and
    // from_chars reports that through `error` instead of wrapping round.
    if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

/// Adds option `name` taking a whole number from `min` to `max`, handed to `store`.
CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, int64_t min, int64_t max,
                            std::function<void(int64_t)> store, const std::string& description) {
    // The option is registered as text so that ParseWholeNumber, not CLI11's own conversion,
    // decides what a number is. The lambda outlives this call, so it holds copies of the name and
    // limits and owns `store`.
    auto read = [name, min, max, store = std::move(store)](const std::string& text) {
        const std::optional<int64_t> value = ParseWholeNumber(text, min, max);
        if (!value)
            throw CLI::ValidationError(name, "expected a whole number from " + std::to_string(min) + " to " +
                                                 std::to_string(max) + ", got '" + text + "'");
        store(*value);
    };
    return cli.add_option_function<std::string>(name, read, description)->type_name("N");
}

/// "WIDTHxHEIGHT", each side a whole number a window can have.
void ReadScreenSize(const std::string& text, LaunchOptions& options) {
    const std::string_view whole = text;
    // Splits at the first lower-case x: "540x960" gives "540" and "960". In "540x960x2" the second
    // part is "960x2", which fails the digit test, and "x960" fails on its empty width.
    const size_t separator = whole.find('x');
    std::optional<int64_t> width, height;
    if (separator != std::string_view::npos) {
        width = ParseWholeNumber(whole.substr(0, separator), 1, CommandLine::MaxScreenSide);
        height = ParseWholeNumber(whole.substr(separator + 1), 1, CommandLine::MaxScreenSide);
    }
    // Both sides are judged before either is stored, so a bad height cannot leave a new width
    // behind in `options`.
    if (!width || !height)
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each a whole number from 1 to " +
                                                 std::to_string(CommandLine::MaxScreenSide) + " (like 540x960), got '" +
                                                 text + "'");
    options.width = static_cast<int>(*width);
    options.height = static_cast<int>(*height);
}

/// The options that make sense alone but not together.
void CheckCombinations(const LaunchOptions& options) {
    if (options.headless && options.screenshot)
        throw CLI::ValidationError("--screenshot", "draws the window's picture and cannot be used with --headless; "
                                                   "without a display it draws offscreen on its own");
    // Frames count from 1, so --frames 10 with --at-frame 10 is accepted and 11 is refused.
    // Without --frames the length is not known here, and the run itself has to find out whether
    // the frame was reached.
    if (options.screenshot && options.frames && options.atFrame > *options.frames)
        throw CLI::ValidationError("--at-frame", std::to_string(options.atFrame) +
                                                     " is after the last frame of the run (--frames " +
                                                     std::to_string(*options.frames) + "), so no picture would be written");
}

}  // namespace

std::optional<LaunchOptions> CommandLine::Parse(int argc, const char* const* argv, int& exitCode) {
    LaunchOptions options;
    CLI::App cli{"Lawnshot: aim the mower, bounce it off the walls, cut the lawn."};
    cli.footer(HelpFooter);
    // Range limits are chosen to fit the field each value ends in, which is what keeps the
    // narrowing casts in the callbacks below from losing anything.
    constexpr int64_t maxInt = std::numeric_limits<int>::max();
    cli.add_flag("--headless", options.headless, "Run without a window at a fixed step");
    AddWholeNumber(cli, "--frames", 1, maxInt, [&](int64_t value) { options.frames = static_cast<int>(value); },
                   "Stop after this many frames (headless default: a short demo)");
    cli.add_option("--input", options.inputScript, "Pointer events by frame (JSON), or a recording to replay")
        ->check(CLI::ExistingFile)
        ->type_name("FILE");
    cli.add_option("--record", options.record, "Record the session to FILE, to be replayed with --input")
        ->type_name("FILE");
    cli.add_flag("--autoplay", options.autoplay, "Let a bot aim and play");
    cli.add_flag("--fps", options.showFps, "Show the frame rate in the top-left corner");
    cli.add_flag("--until-playable", options.untilPlayable,
                 "End after the first frame that shows a level ready to play, saying so on stdout (to time the start)");
    AddWholeNumber(
        cli, "--seed", 0, std::numeric_limits<uint32_t>::max(),
        [&](int64_t value) { options.seed = static_cast<uint32_t>(value); }, "Seed of every random draw");
    cli.add_option("--data-dir", options.dataDir, "Folder for progress and the event log")->type_name("DIR");
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshot, "Write a PNG of the frame given by --at-frame, then end")
            ->type_name("FILE");
    // Tied to --screenshot through `needs`: given alone, --at-frame is a usage error instead of
    // being silently ignored.
    AddWholeNumber(cli, "--at-frame", 1, maxInt, [&](int64_t value) { options.atFrame = static_cast<int>(value); },
                   "Frame of the screenshot (default 1)")
        ->needs(screenshot);
    cli.add_option_function<std::string>(
           "--size", [&](const std::string& text) { ReadScreenSize(text, options); }, "Window size WxH (default 540x960)")
        ->type_name("WxH");
    // Starts at 1 because 0 in LaunchOptions::level already means the stored level.
    AddWholeNumber(cli, "--level", 1, std::numeric_limits<int32_t>::max(),
                   [&](int64_t value) { options.level = static_cast<int32_t>(value); },
                   "Start at this level; the stored progress changes only when it is won");
    cli.add_option("--scene", options.scene, "Start from this scene instead of the boot scene")->type_name("NAME");
    cli.add_option_function<std::string>(
           "--log-level",
           [&](const std::string& text) {
               if (!engine::Log::ParseLevel(text, options.logLevel))
                   throw CLI::ValidationError("--log-level", "expected debug, warning, error or none, got '" + text + "'");
           },
           "debug, warning, error or none (default warning)")
        ->type_name("LEVEL");

    try {
        cli.parse(argc, argv);
        // Has to follow parse, since options may come in any order and both halves of a pair must
        // be filled in. It stays inside the try so that its errors are printed and counted like
        // those of a single option.
        CheckCombinations(options);
    } catch (const CLI::ParseError& error) {
        // CLI11 prints help to stdout and errors to stderr; its many error numbers become one.
        exitCode = cli.exit(error) == 0 ? ExitOk : ExitUsage;
        return std::nullopt;
    }
    return options;
}
