/*
 * Turns a haptic kind into a rumble of the first game controller that opens. Play looks up the
 * kind's pattern, asks AttachedController for a device and scales the pattern to SDL's motor
 * range. The controller is opened on first need and kept between calls. A failed step ends in a
 * log line, never in an error for the caller.
 */
#include "services/haptics/HapticPlayer.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace services {
namespace {

/// How each kind feels: the strength of the low-frequency (heavy) and high-frequency (sharp)
/// motors in [0, 1], and how long they run. Taps are short and sharp, notifications longer,
/// impacts grow in weight from light to heavy.
struct Pattern {
    std::string_view name;
    float lowMotor;
    float highMotor;
    uint32_t milliseconds;
};

// Indexed by the numeric value of HapticType, so the rows must stay in the order of that enum.
constexpr std::array<Pattern, 7> patterns{{
    {"Selection", 0.00f, 0.30f, 15},
    {"Success", 0.35f, 0.60f, 90},
    {"Warning", 0.55f, 0.55f, 140},
    {"Failure", 0.85f, 0.70f, 220},
    {"LightImpact", 0.20f, 0.40f, 25},
    {"MediumImpact", 0.50f, 0.65f, 45},
    {"HeavyImpact", 1.00f, 0.90f, 70},
}};

// The range check covers values cast from plain integers: with seven rows, -1 and 7 both give
// null, which Name turns into an empty text and Play into a warning.
const Pattern* PatternOf(HapticType type) {
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < static_cast<int32_t>(patterns.size()) ? &patterns[static_cast<size_t>(index)]
                                                                       : nullptr;
}

// Maps [0, 1] to the full 16-bit range; adding a half rounds to nearest. 0.5 gives 32767.5 + 0.5 =
// 32768, and 1.0 gives 65535.5, cut to 65535. A strength above 1 would not fit.
Uint16 MotorLevel(float strength) { return static_cast<Uint16>(strength * 0xFFFF + 0.5f); }

std::string Describe(const Pattern& pattern) {
    char text[64];
    std::snprintf(text, sizeof text, "rumble %.2f/%.2f for %u ms", pattern.lowMotor, pattern.highMotor,
                  pattern.milliseconds);
    return text;
}

}  // namespace

HapticPlayer::HapticPlayer() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_)
        engine::Log::Warning(std::string("HapticPlayer: game controllers are unavailable (") + SDL_GetError() +
                             "); haptics stay silent");
}

HapticPlayer::~HapticPlayer() {
    // The controller is closed before its subsystem is shut down. The quit runs only after a
    // successful start, because SDL counts these pairs.
    if (controller_) SDL_GameControllerClose(controller_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::string_view HapticPlayer::Name(HapticType type) {
    const Pattern* pattern = PatternOf(type);
    return pattern ? pattern->name : std::string_view();
}

SDL_GameController* HapticPlayer::AttachedController() {
    if (!started_) return nullptr;
    // An unplugged controller is closed and forgotten here, so the search below can pick another
    // in the same call.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    // Stops at the first device that opens; one that fails to open leaves null and the search goes
    // on. As it runs again on each call without a controller, one plugged in later is found by the
    // next Play.
    for (int index = 0; !controller_ && index < SDL_NumJoysticks(); ++index)
        if (SDL_IsGameController(index)) controller_ = SDL_GameControllerOpen(index);
    return controller_;
}

void HapticPlayer::Play(HapticType type) {
    const Pattern* pattern = PatternOf(type);
    if (!pattern) {
        engine::Log::Warning("Haptic kind " + std::to_string(static_cast<int32_t>(type)) +
                             " does not exist; nothing played");
        return;
    }
    const std::string kind = "Haptic " + std::string(pattern->name) + ": ";
    SDL_GameController* controller = AttachedController();
    if (!controller) {
        engine::Log::Debug(kind + "no game controller attached");
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    // SDL may have no name for a controller and then returns null, which must not reach
    // std::string.
    const std::string where = std::string(" on '") + (name ? name : "game controller") + "'";
    // A nonzero result means that the rumble could not be played, for example on a controller
    // without motors; it is only logged.
    if (SDL_GameControllerRumble(controller, MotorLevel(pattern->lowMotor), MotorLevel(pattern->highMotor),
                                 pattern->milliseconds) != 0) {
        engine::Log::Debug(kind + "cannot " + Describe(*pattern) + where + " (" + SDL_GetError() + ")");
        return;
    }
    engine::Log::Debug(kind + Describe(*pattern) + where);
}

}  // namespace services
