#pragma once
// The program's window: an SDL window with an OpenGL 3.3 core context, the source of the SDL
// events that input handling reads, and the surface the renderer draws into.
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Lawnshot";
    /// Size in screen coordinates; portrait by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Wait for the display's refresh when showing a frame. Software rasterisers (Xvfb, the
    /// offscreen driver) never wait: there is no refresh to wait for and they would only stall.
    bool vsync = true;
    /// Without a display, draw into an offscreen surface (SDL's "offscreen" driver) instead of
    /// failing; screenshot runs use this.
    bool allowOffscreen = false;
};

/// Why a window did not open.
struct WindowError {
    /// No display was found (or only one that cannot show OpenGL), so the program may run
    /// headless instead; false when a display refused this window or its OpenGL context.
    bool noDisplay = false;
    std::string text;
};

class Window {
public:
    /// Opens the window and makes its context current. Null, with the reason in `error`, when no
    /// display is available or the window or its context cannot be created.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, WindowError& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands every pending SDL event to `callback` (input handling and the main loop's quit).
    void PollEvents(const std::function<void(const SDL_Event&)>& callback);

    /// Size of the drawing surface in pixels (larger than the window's size on high-dpi screens).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size in screen coordinates, the unit of SDL's pointer events.
    int width() const;
    int height() const;
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;

    /// Makes this window's context the current one (the renderer calls it before drawing).
    void MakeCurrent();
    /// Shows the frame drawn since the last swap.
    void SwapBuffers();

private:
    Window(SDL_Window* window, void* context);
    SDL_Window* window_;
    void* context_;  // SDL_GLContext
};

}  // namespace engine
