/*
 * Keeps one context pointer per thread and supplies the default way to run posted work.
 */
#include "engine/core/SynchronizationContext.h"

#include <thread>

namespace engine {
namespace {
thread_local SynchronizationContext* current = nullptr;
}  // namespace

void SynchronizationContext::Post(Callback callback, void* state) {
    // Detached, so nothing waits for it: `state` must stay valid until the callback ends.
    std::thread([callback = std::move(callback), state] { callback(state); }).detach();
}

SynchronizationContext* SynchronizationContext::Current() { return current; }

void SynchronizationContext::SetSynchronizationContext(SynchronizationContext* context) { current = context; }

}  // namespace engine
