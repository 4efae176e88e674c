/*
 * Keeps each renderer's enabled flag and a process-wide change counter that tells the render
 * system when its draw list is out of date.
 */
#include "engine/render/Renderer.h"

#include <atomic>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::atomic<uint64_t>& SettingsChanges() {
    static std::atomic<uint64_t> changes{0};
    return changes;
}

}  // namespace

void Renderer::SetEnabled(bool enabled) {
    // Setting the same value again must not count as a change, or it would cost a full rebuild of
    // the draw list.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    SettingsChanged();
}

bool Renderer::isVisible() const {
    if (!enabled_) return false;
    const uint64_t activity = GameObject::activityVersion();
    if (activity != activityRead_) {
        activeInHierarchy_ = gameObject().activeInHierarchy();
        activityRead_ = activity;
    }
    return activeInHierarchy_;
}

uint64_t Renderer::settingsVersion() { return SettingsChanges().load(std::memory_order_relaxed); }

void Renderer::SettingsChanged() { SettingsChanges().fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
