#pragma once
// Runs this build's lawnshot executable (its path comes from the build, LAWNSHOT_EXECUTABLE).
#include <algorithm>
#include <string>
#include <vector>

#include "app/support/ChildProcess.h"

/// Runs lawnshot with `arguments`, keeping its progress and event log in `dataFolder`. The child
/// has no display (SDL's dummy video driver) and makes no sound, whatever the test runs on, unless
/// `environment` changes that.
inline ChildRun RunLawnshot(std::vector<std::string> arguments, const std::string& dataFolder,
                            const std::vector<ChildProcess::EnvironmentChange>& environment = {}) {
    arguments.push_back("--data-dir");
    arguments.push_back(dataFolder);
    std::vector<ChildProcess::EnvironmentChange> changes{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    for (const ChildProcess::EnvironmentChange& change : environment) {
        auto same = std::find_if(changes.begin(), changes.end(), [&](const auto& base) { return base.first == change.first; });
        if (same != changes.end())
            same->second = change.second;
        else
            changes.push_back(change);
    }
    return ChildProcess::Run(LAWNSHOT_EXECUTABLE, arguments, changes);
}
