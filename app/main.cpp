// The lawnshot executable: parses the command line, opens the store and the window (or runs
// headless), loads the first scene and runs the frame loop.
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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
#include "framework/ui/FrameworkUiComponents.h"
#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/analytics/OrinSDkHelper.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::string> inputScript;
    bool autoplay = false;
    uint32_t seed = 0;
    std::string dataDir;
    std::string screenshot;
    int atFrame = 1;
    std::string size = "540x960";
    std::string scene = "Boot";
    std::string logLevel = "debug";
};

/// Frames a headless run plays when no --frames was given: a short demo.
constexpr int DemoFrames = 600;

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

void RegisterComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterUiComponents();
    rkFW::RegisterFrameworkUiComponents();
    RegisterGameComponents();
}

int RunHeadless(engine::Application& app, const Options& options, const engine::WindowSettings& size) {
    // Without a window the screen is the size asked for, so layout and aiming match a real run.
    engine::Camera::SetScreenSize(size.width, size.height);
    app.RunFrames(options.frames.value_or(DemoFrames));
    return 0;
}

int RunWindowed(engine::Application& app, engine::Window& window, const Options& options) {
    engine::RenderSystem& renderer = *engine::RenderSystem::Current();
    engine::InputSystem::SetScreenSize(window.width(), window.height());
    if (!options.screenshot.empty()) renderer.RequestScreenshot(options.screenshot, options.atFrame);
    bool quit = false;
    for (int frame = 0; !quit && !app.quitRequested(); ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        window.PollEvents([&](const SDL_Event& event) {
            if (event.type == SDL_QUIT) quit = true;
            engine::InputSystem::HandleSdlEvent(event);
        });
        app.Frame();
        renderer.Present();
        if (options.frames && frame + 1 >= *options.frames) break;
        if (!options.screenshot.empty() && !renderer.isScreenshotPending()) break;
        if (engine::Application::targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate);
            std::this_thread::sleep_until(frameStart + budget);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Lawnshot: aim the mower, bounce it off the walls, cut the lawn."};
    cli.add_flag("--headless", options.headless, "Run without a window at a fixed step");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--input", options.inputScript, "Pointer events by frame (JSON)")->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", options.autoplay, "Let a bot aim and play");
    cli.add_option("--seed", options.seed, "Seed of every random draw");
    cli.add_option("--data-dir", options.dataDir, "Folder for progress and the event log");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the frame given by --at-frame");
    cli.add_option("--at-frame", options.atFrame, "Frame of the screenshot")->check(CLI::PositiveNumber);
    cli.add_option("--size", options.size, "Window size WxH");
    cli.add_option("--scene", options.scene, "Start from this scene instead of the boot scene");
    cli.add_option("--log-level", options.logLevel, "debug, warning, error or none");
    CLI11_PARSE(cli, argc, argv);

    engine::LogLevel level;
    if (!engine::Log::ParseLevel(options.logLevel, level)) {
        std::fprintf(stderr, "--log-level: expected debug, warning, error or none, got '%s'\n", options.logLevel.c_str());
        return 2;
    }
    engine::Log::SetPrintLevel(level);
    engine::WindowSettings windowSettings;
    if (!ParseSize(options.size, windowSettings.width, windowSettings.height)) {
        std::fprintf(stderr, "--size: expected WxH, got '%s'\n", options.size.c_str());
        return 2;
    }

    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    // Held until main returns; Acquire names the folder when another game holds it.
    const auto dataFolderLock = engine::DataFolderLock::Acquire(engine::Paths::PersistentDataPath());
    if (!dataFolderLock) return 1;
    engine::Prefs::Open(engine::Paths::PersistentDataPath() + "/prefs.sqlite");

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        windowSettings.allowOffscreen = !options.screenshot.empty();
        std::string error;
        window = engine::Window::Open(windowSettings, error);
        if (!window) engine::Log::Warning("No display (" + error + "): running a headless demo instead");
    }
    if (!window && !options.screenshot.empty()) {
        engine::Log::Error("--screenshot needs a display or SDL's offscreen driver; no picture is written");
    }

    int result = 0;
    {
        engine::Application app({.headless = window == nullptr, .seed = options.seed});
        engine::RenderSystem::Install(window.get());
        engine::SceneFiles::Install();
        RegisterComponents();
        if (options.inputScript && !engine::InputSystem::LoadScript(*options.inputScript)) return 1;
        // The outside SDKs start before the first scene loads.
        OrinSDkHelper::OnGameStart();
        if (!engine::SceneManager::LoadScene(options.scene)) return 1;
        if (options.autoplay) {
            engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
            engine::Object::DontDestroyOnLoad(bot);
            bot->AddComponent<AutoPlayer>();
        }
        result = window ? RunWindowed(app, *window, options) : RunHeadless(app, options, windowSettings);
    }
    engine::Prefs::Close();
    return result;
}
