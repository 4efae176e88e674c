#pragma once
// The sun: a directional light shining along its object's forward axis, plus the ambient light
// that reaches every surface whatever its facing. Scenes without one get a default sun.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Tracked.h"

namespace engine {

class FieldVisitor;

/// What the renderer lights the scene with this frame.
struct Lighting {
    /// Unit vector from the surfaces toward the sun.
    Vector3 towardSun;
    Color sun;
    Color ambient;
};

class Light : public Behaviour, public Tracked<Light> {
public:
    Color color = Color::white();
    float intensity = 1;
    Color ambientColor = {0.4f, 0.4f, 0.4f, 1};

    static void Fields(FieldVisitor& visitor, Light& light);

    /// The oldest enabled light on an active object, or a sun from above and behind the viewer's
    /// left shoulder when there is none.
    static Lighting Current();
};

}  // namespace engine
