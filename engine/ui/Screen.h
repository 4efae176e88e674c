#pragma once
// The display the UI lays itself out on: its size in pixels, its density and the part of it free
// of notches and rounded corners. With a window the size follows the drawing surface; headless
// runs and tests set all three, for the running application only.
#include <optional>

#include "engine/core/Rect.h"

namespace engine::ui {

class Screen {
public:
    /// Width of the drawing surface in pixels (the window's drawable size, kept current by the
    /// renderer; 540 in headless runs until set).
    static int width();
    /// Height of the drawing surface in pixels (960 in headless runs until set).
    static int height();
    /// Sets the size for headless runs and tests; with a window the renderer replaces it every
    /// frame. Sizes below one pixel are refused and logged.
    static void SetResolution(int width, int height);

    /// Dots per inch: the value given to SetDpi, else the display's when a display is open, else 96.
    static float dpi();
    /// Fixes the density (tests, headless runs); nothing returns to the display's. Values of zero or
    /// less are refused and logged.
    static void SetDpi(std::optional<float> dpi);

    /// The area free of notches in pixels, origin bottom-left: the value given to SetSafeArea, else
    /// the whole screen.
    static Rect safeArea();
    /// Fixes the safe area (tests, headless runs); nothing returns to the whole screen.
    static void SetSafeArea(std::optional<Rect> area);
};

}  // namespace engine::ui
