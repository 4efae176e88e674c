// Start-up in a window: the game launched to the first frame that shows a level ready to play
// (--until-playable), against a minimal SDL + OpenGL program launched to its first frame, both
// timed from launch to the line each prints once that frame is shown. They take turns, so that a change in the machine's load reaches
// both, and the medians are compared.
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
#include <string>
#include <vector>

extern char** environ;

namespace {

/// Milliseconds from launching `argv` to the first line it prints (it prints that line once its
/// first frame is shown); negative when it printed none or failed. Its end is not timed: the
/// game's teardown is no part of its start.
double TimedRun(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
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
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
    // The game's store lives in a folder of the bench's own; the first launch makes it, as the
    // player's first start does, and is not counted.
    std::string folder = (std::filesystem::temp_directory_path() / "lawnshot-start-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::vector<std::string> game = {argv[1], "--until-playable", "--data-dir", folder};
    const std::vector<std::string> minimal = {argv[2]};

    bool failed = TimedRun(game) < 0 || TimedRun(minimal) < 0;
    std::vector<double> gameTimes, minimalTimes;
    for (int run = 0; run < runs && !failed; ++run) {
        gameTimes.push_back(TimedRun(game));
        minimalTimes.push_back(TimedRun(minimal));
        failed = gameTimes.back() < 0 || minimalTimes.back() < 0;
    }
    std::filesystem::remove_all(folder);
    if (failed) {
        std::printf("start: no result (a launch failed; is there a display?)\n");
        return 1;
    }
    const double gameMs = Median(gameTimes);
    const double minimalMs = Median(minimalTimes);
    std::printf("start: windowed start to the first lawn frame / minimal SDL+GL program = %.2f (%.1f ms / %.1f ms; "
                "goal <= 1.1)\n",
                gameMs / minimalMs, gameMs, minimalMs);
    return 0;
}
