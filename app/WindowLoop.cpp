#include "app/WindowLoop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace {

bool EndsTheRun(const SDL_Event& event) {
    return event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
}

}  // namespace

void WindowLoop::Run(engine::Application& app, engine::Window& window, const WindowLoopSettings& settings) {
    engine::RenderSystem& renderer = *engine::RenderSystem::Current();
    engine::InputSystem::SetScreenSize(window.width(), window.height());
    // A frame given its length runs on the application's virtual clock: one step a frame, however
    // long it took, as in a headless run.
    std::optional<double> delta;
    if (settings.fixedStep) delta = app.settings().fixedDeltaTime;
    bool starting = settings.hasStarted && !settings.fixedStep;
    bool ended = false;
    for (int frame = 0; !ended && !app.quitRequested(); ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        window.PollEvents([&](const SDL_Event& event) {
            ended = ended || EndsTheRun(event);
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F9 && !event.key.repeat && settings.saveReplay)
                settings.saveReplay();
            if (!settings.ignoresPointer || event.type == SDL_WINDOWEVENT) engine::InputSystem::HandleSdlEvent(event);
        });
        if (ended) break;
        bool shown = true;
        const bool wasStarting = starting;
        if (starting) {
            // The first loading frame is drawn, so the window shows something at once; the ones
            // after it only step until the game has started, at whose frame the picture is drawn:
            // each would show the loading screen again for a few milliseconds at the cost of a
            // whole frame's drawing.
            shown = frame == 0;
            if (shown) {
                app.FrameOfOneStep();
            } else {
                app.FrameOfOneStepUnrendered();
            }
            starting = frame + 1 < settings.maxStartingFrames && !settings.hasStarted();
            if (!shown && !starting) {
                app.Render();
                shown = true;
            }
        } else {
            app.Frame(delta);
        }
        if (shown) renderer.Present();
        if (settings.frames && frame + 1 >= *settings.frames) break;
        if (settings.endAfterScreenshot && !renderer.isScreenshotPending()) break;
        if (shown && settings.endWhen && settings.endWhen()) break;
        if (wasStarting) continue;
        // Pacing only: the clocks above decide what a frame shows.
        if (app.targetFrameRate > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / app.targetFrameRate);
            std::this_thread::sleep_until(frameStart + budget);
        }
    }
}
