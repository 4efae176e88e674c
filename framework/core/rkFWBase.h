#pragma once
// The framework's persistent base object: installs the main-thread dispatcher as the main
// thread's ambient synchronization context and drains it once per frame.
#include "framework/core/MonoSingleton.h"

namespace rkFW {

class rkFWBase : public MonoSingleton<rkFWBase> {
public:
    /// Makes OneThreadSynchronizationContext the ambient context of the calling (main) thread.
    /// Called once by the framework's start-up.
    void Init();

    /// Runs the dispatcher's drain.
    void Update() override;
};

}  // namespace rkFW
