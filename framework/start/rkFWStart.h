#pragma once
// The framework's start-up component: installs the UI manager on the boot scene's "UIRoot" and
// the main-thread dispatcher, starts the framework's services (the language manager with its
// fonts, the template loader, then the sound and vibration manager with the stored settings), then
// reports back to whoever started it. There is no download step and no initialisation after one.
#include <functional>

#include "engine/core/Behaviour.h"

namespace rkFW {

class rkFWStart : public engine::Behaviour {
public:
    /// Starts the framework and calls `onInitialized` once, before returning. Without a "UIRoot"
    /// object in the loaded scenes the UI manager cannot be installed: an error is logged and
    /// start-up stops there, so `onInitialized` never runs.
    void Init(std::function<void()> onInitialized);

private:
    std::function<void()> initializedCallBack;
};

}  // namespace rkFW
