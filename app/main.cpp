// The lawnshot executable: reads the command line, opens the store and the window (or runs
// headless), loads the first scene and runs the frame loop.
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/LevelReplay.h"
#include "app/OutputFile.h"
#include "app/ReplayHeader.h"
#include "app/ThrowawayFolder.h"
#include "app/WindowLoop.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "framework/diagnostics/ShowFPS.h"
#include "game/GameLaunch.h"

namespace {

/// Frames a headless run plays when no --frames was given: a short demo.
constexpr int DemoFrames = 600;

/// The window asked for, or null for a headless run. Null with `failed` set when the run cannot
/// go on: a display that refused the window, or no way at all to draw a screenshot.
std::unique_ptr<engine::Window> OpenWindow(const LaunchOptions& options, bool& failed) {
    failed = false;
    if (options.headless) return nullptr;
    engine::WindowError error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(
        {.width = options.width, .height = options.height, .allowOffscreen = options.screenshot.has_value()},
        error);
    if (window) return window;
    if (error.noDisplay && !options.screenshot) {
        engine::Log::Warning(error.text + ": running a headless demo instead");
        return nullptr;
    }
    engine::Log::Error(options.screenshot ? error.text + "; no screenshot can be taken" : error.text);
    failed = true;
    return nullptr;
}

/// Reads the header of the recording `script` replays into `replay` and makes the run match it:
/// its seed, its screen and, unless --frames says otherwise, its length. False when the header is
/// not one (logged as a rejected script).
bool ReadReplay(const engine::InputScript& script, LaunchOptions& options, std::optional<ReplayHeader>& replay) {
    std::string problem;
    replay = ReplayHeader::FromJson(script.recording(), problem);
    if (!replay) {
        engine::Log::Error("Input script rejected: " + *options.inputScript + ": line 1: " + problem);
        return false;
    }
    const std::string differences = replay->DifferencesFromThisBuild();
    if (!differences.empty())
        engine::Log::Warning("The replay " + *options.inputScript + " was recorded on other data: " + differences +
                             "; it plays on, but may not come out as it was played");
    options.seed = replay->seed;
    options.level = replay->LevelToStartAt();
    options.width = replay->width;
    options.height = replay->height;
    if (!options.frames) options.frames = static_cast<int>(std::max<int64_t>(script.lastFrame(), 1));
    return true;
}

/// --until-playable: whether the level is ready to play, said on stdout once it is, as it happens
/// (the start bench times the start to that line, leaving out the run's end).
bool SaysWhenPlayable() {
    if (!GameLaunch::IsLevelPlayable()) return false;
    fmt::print("Playable at frame {}\n", engine::Time::frameCount());
    std::fflush(stdout);
    return true;
}

/// Loads the first scene and plays the run; the exit code.
int Play(const LaunchOptions& options, engine::Window* window, const engine::InputScript* script,
         const std::optional<ReplayHeader>& replay) {
    engine::Application app({.headless = window == nullptr, .seed = options.seed});
    engine::RenderSystem& renderer = GameLaunch::Install(window, options.width, options.height);
    if (script) engine::InputSystem::UseScript(*script);
    // A window always records, so that F9 can save what was played.
    std::optional<ReplayHeader> session;
    if (options.record || window)
        session = ReplayHeader::OfThisRun(options.seed, window ? window->width() : options.width,
                                          window ? window->height() : options.height, options.level);
    const LevelReplay levels(std::move(session), options.record, replay);
    if (!GameLaunch::Begin({.scene = options.scene, .autoplay = options.autoplay, .level = options.level}))
        return CommandLine::ExitRuntimeFailure;
    if (options.showFps) {
        // The overlay sits on an object of the boot scene that outlives the scene switch.
        if (rkFW::ShowFPS* overlay = engine::FindObjectOfType<rkFW::ShowFPS>()) {
            overlay->isShowFPS = true;
        } else {
            engine::Log::Warning("--fps: the scene " + options.scene + " has no frame-rate overlay");
        }
    }
    if (!window) {
        const int frames = options.frames.value_or(DemoFrames);
        for (int frame = 0; frame < frames && !app.quitRequested(); ++frame) {
            app.Frame();
            if (options.untilPlayable && SaysWhenPlayable()) break;
        }
        return CommandLine::ExitOk;
    }
    if (options.screenshot) renderer.RequestScreenshot(*options.screenshot, options.atFrame);
    WindowLoop::Run(app, *window,
                    {.frames = options.frames,
                     .fixedStep = options.isReproducible(),
                     .endAfterScreenshot = options.screenshot.has_value(),
                     .ignoresPointer = script && !script->recording().is_null(),
                     .saveReplay = [&levels] { levels.SaveCurrentLevel(); },
                     .endWhen = options.untilPlayable ? std::function<bool()>(SaysWhenPlayable) : nullptr});
    if (!options.screenshot) return CommandLine::ExitOk;
    if (renderer.isScreenshotPending()) {
        engine::Log::Error("The run ended before frame " + std::to_string(options.atFrame) + "; no screenshot was written");
        return CommandLine::ExitRuntimeFailure;
    }
    return renderer.screenshotFailed() ? CommandLine::ExitRuntimeFailure : CommandLine::ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = CommandLine::ExitOk;
    const std::optional<LaunchOptions> parsed = CommandLine::Parse(argc, argv, exitCode);
    if (!parsed) return exitCode;
    LaunchOptions options = *parsed;
    engine::Log::SetPrintLevel(options.logLevel);

    for (const auto& [what, path] : {std::pair{"the screenshot", options.screenshot}, std::pair{"the recording", options.record}}) {
        if (!path) continue;
        const std::string reason = OutputFile::WhyNotWritable(*path);
        if (!reason.empty()) {
            engine::Log::Error(fmt::format("Cannot write {} to {}: {}", what, *path, reason));
            return CommandLine::ExitRuntimeFailure;
        }
    }
    // A replay decides the seed and the screen, so its recording is read before anything opens.
    std::optional<engine::InputScript> script;
    std::optional<ReplayHeader> replay;
    if (options.inputScript) {
        script = engine::InputScript::Load(*options.inputScript);
        if (!script) return CommandLine::ExitRuntimeFailure;
        if (!script->recording().is_null() && !ReadReplay(*script, options, replay)) return CommandLine::ExitRuntimeFailure;
    }
    bool windowFailed = false;
    std::unique_ptr<engine::Window> window = OpenWindow(options, windowFailed);
    if (windowFailed) return CommandLine::ExitRuntimeFailure;

    // A replay never touches the player's own progress: it plays in a folder of its own.
    std::optional<ThrowawayFolder> replayFolder;
    if (replay && options.dataDir.empty()) options.dataDir = replayFolder.emplace().path();
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    // Held until main returns; Acquire names the folder when another game holds it.
    const auto dataFolderLock = engine::DataFolderLock::Acquire(engine::Paths::PersistentDataPath());
    if (!dataFolderLock) return CommandLine::ExitRuntimeFailure;
    engine::Prefs::Open(engine::Paths::PersistentDataPath() + "/prefs.sqlite");
    if (replay) {
        if (!engine::Prefs::Entries().empty()) {
            engine::Log::Error("The replay starts from the progress it recorded and would overwrite the progress "
                               "stored in " + options.dataDir + ": give an empty data folder, or none");
            engine::Prefs::Close();
            return CommandLine::ExitRuntimeFailure;
        }
        replay->RestoreProgress();
    }
    // The window outlives the application, whose renderer draws into it until the end.
    exitCode = Play(options, window.get(), script ? &*script : nullptr, replay);
    engine::Prefs::Close();
    return exitCode;
}
