#pragma once
// Draws a polyline as a ribbon of constant width whose colour runs from start to end along its
// length: the aim line and the split door's fan. The ribbon either turns to face the camera or
// lies flat, parallel to the ground.
#include <span>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/ColoredVertex.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tracked.h"

namespace engine {

enum class LineAlignment {
    /// The ribbon turns about the line to face the camera.
    View,
    /// The ribbon lies in a horizontal plane, as if painted on the lawn.
    Ground,
};
std::span<const EnumName> FieldEnumNames(LineAlignment);

class LineRenderer : public Renderer, public Tracked<LineRenderer> {
public:
    /// The points, in order; fewer than two draw nothing.
    std::vector<Vector3> positions;
    /// True: positions are world points; false: they are in the object's local space.
    bool useWorldSpace = true;
    /// Width in world units.
    float width = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineAlignment alignment = LineAlignment::View;

    static void Fields(FieldVisitor& visitor, LineRenderer& line);

    /// Appends the ribbon's triangles, as seen from `viewer` (a world point), to `out`.
    void AppendRibbon(std::vector<ColoredVertex>& out, Vector3 viewer) const;
};

}  // namespace engine
