/*
 * Turns a polyline into a plain triangle list. AppendRibbon brings the points into world space,
 * measures the distance along them, gives each point a left and a right edge point, and joins
 * neighbouring pairs with two triangles. A View ribbon depends on where the viewer stands, so it
 * holds only for the viewer it was built for; a Ground ribbon ignores the viewer.
 */
#include "engine/render/LineRenderer.h"

#include <array>

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr std::array<EnumName, 2> AlignmentNames = {{{0, "View"}, {1, "Ground"}}};

// Compared with squared lengths, so it stands for a length of 1e-6 units.
constexpr float Tiny = 1e-12f;

}  // namespace

std::span<const EnumName> FieldEnumNames(LineAlignment) { return AlignmentNames; }

void LineRenderer::Fields(FieldVisitor& visitor, LineRenderer& line) {
    visitor.Field("enabled", line.enabledField());
    visitor.Field("positions", line.positions);
    visitor.Field("useWorldSpace", line.useWorldSpace);
    visitor.Field("width", line.width);
    visitor.Field("startColor", line.startColor);
    visitor.Field("endColor", line.endColor);
    visitor.Field("alignment", line.alignment);
}

void LineRenderer::AppendRibbon(std::vector<ColoredVertex>& out, Vector3 viewer) const {
    const size_t count = positions.size();
    if (count < 2) return;
    std::vector<Vector3> points(positions);
    if (!useWorldSpace)
        for (Vector3& point : points) point = transform().TransformPoint(point);

    std::vector<float> along(count, 0);
    for (size_t i = 1; i < count; ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    const float length = along.back();
    // Points that all coincide give no direction, and the blend along[i] / length would divide by
    // zero.
    if (length * length < Tiny) return;

    std::vector<Vector3> left(count), right(count);
    Vector3 tangent = Vector3::right();
    Vector3 side = Vector3::forward() * (width * 0.5f);
    for (size_t i = 0; i < count; ++i) {
        // Corners take the mean of both segments' directions; where the line doubles back on
        // itself, or repeats a point, the last good direction carries on.
        const Vector3 span = points[i + 1 < count ? i + 1 : i] - points[i > 0 ? i - 1 : i];
        const Vector3 incoming = i > 0 ? points[i] - points[i - 1] : Vector3::zero();
        if (span.sqrMagnitude() > Tiny)
            tangent = span.normalized();
        else if (incoming.sqrMagnitude() > Tiny)
            tangent = incoming.normalized();
        const Vector3 facing = alignment == LineAlignment::Ground ? Vector3::up() : (viewer - points[i]).normalized();
        const Vector3 across = Vector3::Cross(tangent, facing);
        // Where the line runs straight along facing, the cross product vanishes and the previous
        // point's side is kept, or the forward default at the first point.
        if (across.sqrMagnitude() > Tiny) side = across.normalized() * (width * 0.5f);
        left[i] = points[i] - side;
        right[i] = points[i] + side;
    }

    auto corner = [&](const std::vector<Vector3>& edge, size_t i) {
        // Distance, not point index, sets the colour: three points with gaps of 1 and 3 get blends
        // of 0, 0.25 and 1.
        return ColoredVertex{edge[i], Color::LerpUnclamped(startColor, endColor, along[i] / length), {0, 0}};
    };
    for (size_t i = 0; i + 1 < count; ++i) {
        // Both triangles wind so that (b - a) × (c - a) points to the side facing is on, as in
        // Mesh.
        out.insert(out.end(), {corner(left, i), corner(right, i), corner(right, i + 1)});
        out.insert(out.end(), {corner(left, i), corner(right, i + 1), corner(left, i + 1)});
    }
}

}  // namespace engine
