#include "framework/core/EventManager.h"

namespace rkFW {

void EventManager::RegisterEvent(const std::string& eventName, Handler handler) {
    localListener[eventName].Add(std::move(handler));
}

void EventManager::RemoveEvent(const std::string& eventName, const Handler& handler) {
    auto found = localListener.find(eventName);
    if (found != localListener.end()) found->second.Remove(handler);
}

void EventManager::InvokeEvent(const std::string& eventName) {
    auto found = localListener.find(eventName);
    // engine::Event invokes a snapshot, and map entries never move, so handlers may register and
    // remove freely during the call.
    if (found != localListener.end()) found->second.Invoke();
}

void EventManager::Clear() {
    for (const auto& [type, listener] : dictListener) listener->Dispose();
    dictListener.clear();
}

}  // namespace rkFW
