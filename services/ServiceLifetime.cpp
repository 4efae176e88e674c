/*
 * Registers one shutdown hook per state address and forgets the address once its reset has run.
 */
#include "services/ServiceLifetime.h"

#include <set>

#include "engine/core/Application.h"

namespace services {
namespace {

std::set<const void*>& Registered() {
    static std::set<const void*> registered;
    return registered;
}

}  // namespace

void ServiceLifetime::ResetOnShutdown(const void* state, std::function<void()> reset) {
    engine::Application* application = engine::Application::Current();
    // The application is tested first, so a call without one leaves the address unmarked and free
    // to register later.
    if (application == nullptr || !Registered().insert(state).second) return;
    application->AddShutdownHook([state, reset = std::move(reset)] {
        reset();
        Registered().erase(state);
    });
}

}  // namespace services
