/*
 * Builds an environment and argument list, then starts a program with posix_spawn, both its output
 * streams pointed at one descriptor. One route sends that descriptor to /dev/null and returns the
 * process id at once; the other uses a pipe, drains it to its end and only then collects the exit
 * status. Failures to open, pipe or spawn are thrown as std::runtime_error, after the descriptors
 * opened so far are closed.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace {

std::vector<std::string> ChangedEnvironment(const std::vector<ChildProcess::EnvironmentChange>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry = *variable;
        const std::string_view name = entry.substr(0, entry.find('='));
        // An inherited variable named in the changes is dropped here whether it is to be set or
        // removed; the loop below appends only those with a value. So FOO=1 changed to 2 appears
        // once, as FOO=2.
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const ChildProcess::EnvironmentChange& change) { return change.first == name; });
        if (!changed) variables.emplace_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) variables.push_back(name + "=" + *value);
    return variables;
}

// The pointers lead into the strings of `texts`, so that vector must stay alive and unaltered
// while they are used. The closing null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Starts `program` with its output going to `output` (a descriptor, closed in the child only).
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<ChildProcess::EnvironmentChange>& environment, int output, int closeInChild) {
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = ChangedEnvironment(environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they are added: `output` has to be copied onto
    // both streams before it is closed.
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output);
    pid_t child = 0;
    const int spawnError = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so the message is made from that and not from errno.
    if (spawnError != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawnError));
    return child;
}

}  // namespace

int ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<EnvironmentChange>& environment) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) throw std::runtime_error(std::string("/dev/null: ") + std::strerror(errno));
    pid_t child = -1;
    try {
        child = Spawn(program, arguments, environment, nowhere, -1);
    } catch (...) {
        close(nowhere);
        throw;
    }
    close(nowhere);
    return child;
}

int ChildProcess::Wait(int pid) {
    int status = 0;
    // A signal handled while waiting interrupts waitpid without the child having ended, so the
    // wait is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ChildRun ChildProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<EnvironmentChange>& environment) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    pid_t child = -1;
    try {
        child = Spawn(program, arguments, environment, pipeEnds[1], pipeEnds[0]);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    // While the parent holds a write end, read can never report the end of the output, and the
    // loop below would hang.
    close(pipeEnds[1]);

    ChildRun run;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count > 0) {
            run.output.append(buffer, static_cast<size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    // Waiting comes after reading: a child that fills the pipe blocks until someone reads it, and
    // would never end.
    run.exitCode = Wait(child);
    return run;
}
