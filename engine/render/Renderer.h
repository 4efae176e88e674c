#pragma once
// Base of the components that draw something: the flag that shows or hides what they draw.
#include "engine/core/Component.h"

namespace engine {

class Renderer : public Component {
public:
    /// Drawn while true and the object is active in the hierarchy.
    bool enabled = true;

    /// Enabled and on an object that is active in the hierarchy.
    bool isVisible() const;

protected:
    Renderer() = default;
};

}  // namespace engine
