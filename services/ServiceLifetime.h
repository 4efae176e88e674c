#pragma once
// Ties the state of the local SDK stand-ins to the running application: in the game it lives until
// the process ends, and each application a test starts begins with SDKs that were never started.
#include <functional>

namespace services {

class ServiceLifetime {
public:
    /// Runs `reset` when the running application shuts down. Calls with the same `state` during
    /// one application register once; without a running application nothing is registered.
    static void ResetOnShutdown(const void* state, std::function<void()> reset);
};

}  // namespace services
