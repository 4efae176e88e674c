/*
 * Answers questions about the display from three sources: the size comes from Camera, while
 * density and safe area prefer values fixed in the current EngineContext and otherwise fall back
 * to the display or the whole screen.
 */
#include "engine/ui/Screen.h"

#include <SDL.h>

#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine::ui {
namespace {

/// The density desktop systems assume when a display does not report one.
constexpr float DefaultDpi = 96;

/// What headless runs and tests fixed for one context.
struct FixedScreen {
    std::optional<float> dpi;
    std::optional<Rect> safeArea;
};

FixedScreen& Fixed() { return EngineContext::Current().Get<FixedScreen>(); }

}  // namespace

int Screen::width() { return Camera::screenWidth(); }

int Screen::height() { return Camera::screenHeight(); }

void Screen::SetResolution(int width, int height) { Camera::SetScreenSize(width, height); }

float Screen::dpi() {
    if (const std::optional<float>& fixed = Fixed().dpi) return *fixed;
    float diagonal = 0;
    // SDL is asked about display 0 only once its video part is running; a failed query or a
    // density of zero falls through to the default.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0)
        return diagonal;
    return DefaultDpi;
}

void Screen::SetDpi(std::optional<float> dpi) {
    // Written as a negated comparison so that NaN is refused too. A refusal keeps the earlier
    // value, while an empty optional clears it.
    if (dpi && !(*dpi > 0)) {
        Log::Error("Screen dpi refused: " + std::to_string(*dpi));
        return;
    }
    Fixed().dpi = dpi;
}

Rect Screen::safeArea() {
    if (const std::optional<Rect>& fixed = Fixed().safeArea) return *fixed;
    // Computed on each call, so it follows changes of size.
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(std::optional<Rect> area) { Fixed().safeArea = area; }

}  // namespace engine::ui
