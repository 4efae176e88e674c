#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Renderer::isVisible() const {
    if (!enabled) return false;
    const uint64_t activity = GameObject::activityVersion();
    if (activity != activityRead_) {
        activeInHierarchy_ = gameObject().activeInHierarchy();
        activityRead_ = activity;
    }
    return activeInHierarchy_;
}

}  // namespace engine
