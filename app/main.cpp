// The lawnshot executable: reads the command line, opens the store and the window (or runs
// headless), loads the first scene and runs the frame loop.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/OutputFile.h"
#include "app/WindowLoop.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIComponents.h"
#include "framework/diagnostics/ShowFPS.h"
#include "framework/ui/FrameworkUiComponents.h"
#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/analytics/OrinSDkHelper.h"

namespace {

/// Frames a headless run plays when no --frames was given: a short demo.
constexpr int DemoFrames = 600;

void RegisterComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();
    rkFW::RegisterFrameworkUiComponents();
    RegisterGameComponents();
}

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

/// Loads the first scene and plays the run; the exit code.
int Play(const LaunchOptions& options, engine::Window* window) {
    engine::Application app({.headless = window == nullptr, .seed = options.seed});
    engine::RenderSystem& renderer = engine::RenderSystem::Install(window);
    engine::SceneFiles::Install();
    RegisterComponents();
    // Without a window the screen is the size asked for, so layout and aiming match a real run.
    // Scenes lay themselves out as they load (the UI root measures its canvas), so this comes first.
    if (!window) engine::Camera::SetScreenSize(options.width, options.height);
    if (options.inputScript && !engine::InputSystem::LoadScript(*options.inputScript))
        return CommandLine::ExitRuntimeFailure;
    // The outside SDKs start before the first scene loads.
    OrinSDkHelper::OnGameStart();
    if (!engine::SceneManager::LoadScene(options.scene)) return CommandLine::ExitRuntimeFailure;
    if (options.showFps) {
        // The overlay sits on the boot scene's UI root, which outlives the scene switch.
        if (rkFW::ShowFPS* overlay = engine::FindObjectOfType<rkFW::ShowFPS>()) {
            overlay->isShowFPS = true;
        } else {
            engine::Log::Warning("--fps: the scene " + options.scene + " has no frame-rate overlay");
        }
    }
    if (options.autoplay) {
        engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
        engine::Object::DontDestroyOnLoad(bot);
        bot->AddComponent<AutoPlayer>();
    }
    if (!window) {
        app.RunFrames(options.frames.value_or(DemoFrames));
        return CommandLine::ExitOk;
    }
    if (options.screenshot) renderer.RequestScreenshot(*options.screenshot, options.atFrame);
    WindowLoop::Run(app, *window,
                    {.frames = options.frames,
                     .fixedStep = options.isReproducible(),
                     .endAfterScreenshot = options.screenshot.has_value()});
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
    const std::optional<LaunchOptions> options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    engine::Log::SetPrintLevel(options->logLevel);

    if (options->screenshot) {
        const std::string reason = OutputFile::WhyNotWritable(*options->screenshot);
        if (!reason.empty()) {
            engine::Log::Error("Cannot write the screenshot to " + *options->screenshot + ": " + reason);
            return CommandLine::ExitRuntimeFailure;
        }
    }
    bool windowFailed = false;
    std::unique_ptr<engine::Window> window = OpenWindow(*options, windowFailed);
    if (windowFailed) return CommandLine::ExitRuntimeFailure;

    if (!options->dataDir.empty()) engine::Paths::SetPersistentDataPath(options->dataDir);
    // Held until main returns; Acquire names the folder when another game holds it.
    const auto dataFolderLock = engine::DataFolderLock::Acquire(engine::Paths::PersistentDataPath());
    if (!dataFolderLock) return CommandLine::ExitRuntimeFailure;
    engine::Prefs::Open(engine::Paths::PersistentDataPath() + "/prefs.sqlite");
    // The window outlives the application, whose renderer draws into it until the end.
    exitCode = Play(*options, window.get());
    engine::Prefs::Close();
    return exitCode;
}
