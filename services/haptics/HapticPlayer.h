#pragma once
// The haptics plug-in: plays one of seven haptic kinds as a rumble of the attached game
// controller and stays silent without one. Every call is written to the debug log, so runs with
// no controller (headless ones, tests) can still tell which haptics were asked for.
#include <cstdint>
#include <string_view>

struct _SDL_GameController;

namespace services {

/// The plug-in's haptic kinds, in its order; callers pass and store them as integers.
enum class HapticType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class HapticPlayer {
public:
    /// Starts SDL's game-controller support; without it (logged once) every haptic is silent.
    HapticPlayer();
    ~HapticPlayer();
    HapticPlayer(const HapticPlayer&) = delete;
    HapticPlayer& operator=(const HapticPlayer&) = delete;

    /// Plays `type` with its own strength and duration on the first attached game controller (one
    /// that was unplugged is let go and the next is looked for); silent without a controller.
    /// Logs each call at debug level; a value outside the seven kinds is refused with a warning.
    /// Main thread only. The rumble ends by itself while SDL events are being pumped.
    void Play(HapticType type);

    /// The kind's name as log lines write it ("HeavyImpact"); empty for a value outside the kinds.
    static std::string_view Name(HapticType type);

private:
    /// The open controller, after letting go of an unplugged one and opening a newly found one.
    _SDL_GameController* AttachedController();

    bool started_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace services
