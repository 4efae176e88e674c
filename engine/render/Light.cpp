/*
 * Reduces the tracked lights to the one Lighting value used for a frame. Nothing is cached, so a
 * light moved, switched off or recoloured counts from the next call to Current.
 */
#include "engine/render/Light.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace engine {

void Light::Fields(FieldVisitor& visitor, Light& light) {
    visitor.Field("color", light.color);
    visitor.Field("intensity", light.intensity);
    visitor.Field("ambientColor", light.ambientColor);
}

Lighting Light::Current() {
    const Light* found = nullptr;
    ForEach([&](Light& light) {
        // Comparing instance ids makes the choice independent of the order in which ForEach visits
        // the lights.
        if (light.isActiveAndEnabled() && (!found || light.GetInstanceID() < found->GetInstanceID())) found = &light;
    });
    if (!found) return {-(Quaternion::Euler(50, -30, 0) * Vector3::forward()), Color::white(), {0.4f, 0.4f, 0.4f, 1}};
    // Forward is the way the light travels, so it is negated to point toward the sun. Intensity
    // scales the sun's colour but not the ambient one.
    return {-found->transform().forward(), found->color * found->intensity, found->ambientColor};
}

}  // namespace engine
