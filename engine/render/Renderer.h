#pragma once
// Base of the components that draw something: the flag that shows or hides what they draw.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Renderer : public Component {
public:
    /// Drawn while true and the object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    /// Enabled and on an object that is active in the hierarchy. The object's activity is read
    /// again only after some object's activity changed: the renderer asks thousands of tufts
    /// every frame, and reaching each one's object costs more than the rest of the question.
    bool isVisible() const;

    /// Changes whenever some renderer's enabled flag, or a mesh renderer's mesh or colour, changes:
    /// the render system keeps last frame's draw list while it and the objects' placements and
    /// activity stay the same.
    static uint64_t settingsVersion();

protected:
    Renderer() = default;
    /// Called by every change of a setting the draw list is made of.
    static void SettingsChanged();
    /// The enabled flag as a field, for Fields(): the visitor may write it.
    bool& enabledField() { return enabled_; }

private:
    bool enabled_ = true;
    mutable uint64_t activityRead_ = UINT64_MAX;
    mutable bool activeInHierarchy_ = false;
};

}  // namespace engine
