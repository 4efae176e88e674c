#pragma once
// Base of the components that draw something: the flag that shows or hides what they draw.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Renderer : public Component {
public:
    /// Drawn while true and the object is active in the hierarchy.
    bool enabled = true;

    /// Enabled and on an object that is active in the hierarchy. The object's activity is read
    /// again only after some object's activity changed: the renderer asks thousands of tufts
    /// every frame, and reaching each one's object costs more than the rest of the question.
    bool isVisible() const;

protected:
    Renderer() = default;

private:
    mutable uint64_t activityRead_ = UINT64_MAX;
    mutable bool activeInHierarchy_ = false;
};

}  // namespace engine
