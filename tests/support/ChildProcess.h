#pragma once
// Runs a program as a child process with a changed environment and collects what it printed, for
// the tests that drive the real lawnshot executable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// How a child run ended.
struct ChildRun {
    /// The exit status; 128 + the signal's number when a signal ended it.
    int exitCode = -1;
    /// Standard output and standard error as they came, interleaved.
    std::string output;
};

class ChildProcess {
public:
    /// A variable to set (a value) or to remove (none).
    using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;

    /// Runs `program` with `arguments` in this process's environment changed by `environment`,
    /// and waits for it to end.
    static ChildRun Run(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<EnvironmentChange>& environment);
    /// Starts `program` like Run but returns at once with its process id; what it prints is
    /// dropped. The caller ends it (a signal, or its own end) and collects it with Wait.
    static int Start(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<EnvironmentChange>& environment);
    /// Waits for the child `pid` to end; its exit code as ChildRun gives it.
    static int Wait(int pid);
};
