#pragma once
// Runs this build's lawnshot executable (its path comes from the build, LAWNSHOT_EXECUTABLE), and
// holds a child's error lines to the same rule as the tests' own: each one must be expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

struct LawnshotRunSettings {
    /// Variables to set or remove on top of the dummy video and audio drivers.
    std::vector<ChildProcess::EnvironmentChange> environment = {};
    /// A fragment of each error line the run is expected to print. The test fails on an error line
    /// that holds none of them, and on a fragment that no error line holds.
    std::vector<std::string> expectedErrors = {};
};

/// The text of every "[error] " line in a child's output, in order.
inline std::vector<std::string> ErrorLines(const std::string& output) {
    static constexpr std::string_view prefix = "[error] ";
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
    return lines;
}

/// Runs lawnshot with `arguments`, keeping its progress and event log in `dataFolder`. The child
/// has no display (SDL's dummy video driver) and makes no sound, whatever the test runs on, unless
/// the settings' environment changes that.
inline ChildRun RunLawnshot(std::vector<std::string> arguments, const std::string& dataFolder,
                            const LawnshotRunSettings& settings = {}) {
    arguments.push_back("--data-dir");
    arguments.push_back(dataFolder);
    std::vector<ChildProcess::EnvironmentChange> changes{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    for (const ChildProcess::EnvironmentChange& change : settings.environment) {
        auto same = std::find_if(changes.begin(), changes.end(), [&](const auto& base) { return base.first == change.first; });
        if (same != changes.end())
            same->second = change.second;
        else
            changes.push_back(change);
    }
    const ChildRun run = ChildProcess::Run(LAWNSHOT_EXECUTABLE, arguments, changes);

    std::string shown;
    for (const std::string& argument : arguments) shown += " " + argument;
    const std::vector<std::string> errors = ErrorLines(run.output);
    const auto holds = [](const std::string& line, const std::string& fragment) {
        return line.find(fragment) != std::string::npos;
    };
    for (const std::string& line : errors) {
        const bool expected = std::any_of(settings.expectedErrors.begin(), settings.expectedErrors.end(),
                                          [&](const std::string& fragment) { return holds(line, fragment); });
        if (!expected) ADD_FAILURE() << "lawnshot" << shown << " printed an unexpected error line: " << line;
    }
    for (const std::string& fragment : settings.expectedErrors) {
        const bool printed =
            std::any_of(errors.begin(), errors.end(), [&](const std::string& line) { return holds(line, fragment); });
        if (!printed) ADD_FAILURE() << "lawnshot" << shown << " printed no error line holding: " << fragment << "\n" << run.output;
    }
    return run;
}
