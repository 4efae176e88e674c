#pragma once
// What the drawing tests need: a window (SDL's offscreen driver first, so no X server is needed,
// else whatever display there is) and a PNG read back to check pixel colours.
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Window.h"

inline std::unique_ptr<engine::Window> OpenTestWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowError offscreenError;
    std::unique_ptr<engine::Window> window = engine::Window::Open({}, offscreenError);
    if (window) return window;
    unsetenv("SDL_VIDEODRIVER");
    engine::WindowError displayError;
    window = engine::Window::Open({}, displayError);
    if (!window) error = "offscreen: " + offscreenError.text + "; display: " + displayError.text;
    return window;
}

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path) { pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 3); }
    ~Picture() { stbi_image_free(pixels_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel at a screen position (origin bottom-left, as cameras and rectangles give it).
    Rgb At(float screenX, float screenY) const {
        const int x = static_cast<int>(screenX), y = height_ - 1 - static_cast<int>(screenY);
        const unsigned char* p =
            pixels_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    Rgb At(engine::Vector2 screen) const { return At(screen.x, screen.y); }
    Rgb At(engine::Vector3 screen) const { return At(screen.x, screen.y); }
    /// Pixels of `area` (screen pixels, origin bottom-left) within `tolerance` of `colour`.
    int Count(const engine::Rect& area, Rgb colour, int tolerance = 40) const {
        int found = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                const Rgb p = At(static_cast<float>(x), static_cast<float>(y));
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance)
                    ++found;
            }
        return found;
    }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0, channels_ = 0;
};
