// Start-up in a window: the game launched to the first frame that shows a level ready to play
// (--until-playable), against a minimal SDL + OpenGL program launched to show that same frame (its
// draw list, taken from the game run once in this process, read from a file, uploaded and drawn
// with plain GL), each timed from launch to the line it prints once the frame is shown. The
// minimal program showing only a cleared window is timed too, for scale. They take turns, so that
// a change in the machine's load reaches all, and the medians are compared.
// Usage: bench_start GAME MINIMAL [RUNS]   (needs a display; bench/run gives it one)
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/GameLaunch.h"
#include "support/BackBufferPicture.h"
#include "support/PlainFrame.h"
#include "support/PlainGlProgram.h"

extern char** environ;

namespace {

/// The first lawn frame the executable shows, as plain data, and how far the plain program's
/// picture of it is from the game's.
struct FirstFrame {
    PlainFrame frame;
    /// Share of the pixels that differ.
    double differingShare = 1;
};

/// The first lawn frame the executable shows on the data folder `folder`: the game run in this
/// process as `lawnshot --until-playable` runs it (the same window, seed, scene and frame loop),
/// its last draw list kept as plain data and drawn once more by the plain program to compare.
/// Nullopt when no window opens or no level becomes playable.
std::optional<FirstFrame> FirstLawnFrame(const std::string& folder) {
    engine::WindowError error;
    std::unique_ptr<engine::Window> window = engine::Window::Open({}, error);
    if (!window) return std::nullopt;
    engine::Paths::SetPersistentDataPath(folder);
    engine::Prefs::Open(folder + "/prefs.sqlite");
    std::optional<FirstFrame> first;
    {
        engine::Application app({.headless = false});
        const engine::RenderSystem& renderer = GameLaunch::Install(window.get(), window->width(), window->height());
        if (GameLaunch::Begin({})) {
            WindowLoopSettings loop;
            loop.hasStarted = GameLaunch::IsLevelPlayable;
            loop.endWhen = GameLaunch::IsLevelPlayable;
            WindowLoop::Run(app, *window, loop);
        }
        if (GameLaunch::IsLevelPlayable()) {
            // The shown frame's buffer is gone; drawn again without a step, the picture is the same.
            app.Render();
            const int width = window->drawableWidth(), height = window->drawableHeight();
            const BackBufferPicture gamePicture = BackBufferPicture::Read(width, height);
            first = FirstFrame{.frame = PlainFrame::Of(renderer.lastDrawList())};
            PlainGlProgram plain(first->frame, width, height);
            plain.Draw();
            first->differingShare = gamePicture.DifferingShare(BackBufferPicture::Read(width, height));
            if (!plain.error().empty()) first.reset();
        }
    }
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath("");
    return first;
}

/// The environment the bench was started with, which every launch is given: the game run in this
/// process changes its own (the engine gives the X input method no compose table), and neither
/// program may inherit what the game does for itself.
std::vector<std::string> StartingEnvironment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    return variables;
}

/// The texts as the null-ended list of C strings that posix_spawn takes.
std::vector<char*> CStrings(const std::vector<std::string>& texts) {
    std::vector<char*> strings;
    for (const std::string& text : texts) strings.push_back(const_cast<char*>(text.c_str()));
    strings.push_back(nullptr);
    return strings;
}

/// Milliseconds from launching `argv` in `environment` to the first line it prints (it prints that
/// line once its first frame is shown); negative when it printed none or failed. Its end is not
/// timed: the game's teardown is no part of its start.
double TimedRun(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    std::vector<char*> args = CStrings(argv);
    std::vector<char*> variables = CStrings(environment);
    int output[2];
    if (pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), variables.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return -1;
    }
    char byte = 0;
    bool saidLine = false;
    while (!saidLine && read(output[0], &byte, 1) == 1) saidLine = byte == '\n';
    const auto shown = std::chrono::steady_clock::now();
    char rest[256];
    while (read(output[0], rest, sizeof rest) > 0) {
    }
    close(output[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !saidLine) return -1;
    return std::chrono::duration<double, std::milli>(shown - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME MINIMAL [RUNS]\n", argv[0]);
        return 2;
    }
    // Enough turns that one slow launch of either (the machine's load comes and goes) moves no median.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    // The game's store lives in a folder of the bench's own; the first launch makes it, as the
    // player's first start does, and is not counted.
    std::string folder = (std::filesystem::temp_directory_path() / "lawnshot-start-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::string frameFile = folder + "/first-frame.bin";
    const std::vector<std::string> game = {argv[1], "--until-playable", "--data-dir", folder};
    const std::vector<std::string> minimal = {argv[2], frameFile};
    const std::vector<std::string> cleared = {argv[2]};

    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const std::vector<std::string> environment = StartingEnvironment();
    bool failed = TimedRun(game, environment) < 0;
    const std::optional<FirstFrame> first = failed ? std::nullopt : FirstLawnFrame(folder);
    failed = failed || !first || !first->frame.Write(frameFile) || TimedRun(minimal, environment) < 0 ||
             TimedRun(cleared, environment) < 0;
    std::vector<double> gameTimes, minimalTimes, clearedTimes;
    for (int run = 0; run < runs && !failed; ++run) {
        for (auto [launch, times] : {std::pair{&game, &gameTimes}, std::pair{&minimal, &minimalTimes},
                                     std::pair{&cleared, &clearedTimes}}) {
            times->push_back(TimedRun(*launch, environment));
            failed = failed || times->back() < 0;
        }
    }
    std::filesystem::remove_all(folder);
    if (failed) {
        std::printf("start: no result (a launch or the first frame's capture failed; is there a display?)\n");
        return 1;
    }
    size_t instances = 0;
    for (const PlainFrame::MeshCopies& mesh : first->frame.meshes) instances += mesh.instances.size();
    std::printf("start: the first lawn frame: %zu mesh instances, %zu 2D vertices; the plain program's picture "
                "differs from the game's in %.2f%% of pixels\n",
                instances, first->frame.quads.size(), 100 * first->differingShare);
    const double gameMs = Median(gameTimes);
    const double minimalMs = Median(minimalTimes);
    std::printf("start: windowed start to the first lawn frame / minimal SDL+GL program showing that frame = %.2f "
                "(%.1f ms / %.1f ms; goal <= 1.1)\n",
                gameMs / minimalMs, gameMs, minimalMs);
    const double clearedMs = Median(clearedTimes);
    std::printf("start: for scale, a minimal SDL+GL program showing a cleared window = %.1f ms (the game's start is "
                "%.2f of it)\n",
                clearedMs, gameMs / clearedMs);
    return 0;
}
