#include "engine/physics/internal/Volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

Vector3 Absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 Axis(int index) {
    Vector3 axis;
    axis[index] = 1;
    return axis;
}

/// Entry distance of the ray into a sphere the ray starts outside of.
std::optional<float> EnterSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
    Vector3 offset = origin - center;
    float along = Vector3::Dot(offset, direction);
    float outside = offset.sqrMagnitude() - radius * radius;
    float discriminant = along * along - outside;
    if (discriminant < 0) return std::nullopt;
    float distance = -along - std::sqrt(discriminant);
    if (distance < 0) return std::nullopt;
    return distance;
}

/// Squared distance from `point` to the segment from `a` to `b`.
float SqrDistanceToSegment(Vector3 point, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float length = ab.sqrMagnitude();
    float t = length > 0 ? std::clamp(Vector3::Dot(point - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return (point - (a + ab * t)).sqrMagnitude();
}

}  // namespace

Volume Volume::Of(const ColliderShape& shape, const Transform& transform) {
    Vector3 scale = Absolute(transform.lossyScale());
    Volume volume;
    volume.kind = shape.kind;
    volume.position = transform.TransformPoint(shape.center);
    volume.rotation = transform.rotation();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            volume.halfExtents = Absolute(Vector3::Scale(shape.size, scale)) * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            volume.radius = std::fabs(shape.radius) * std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderShape::Kind::Capsule: {
            volume.axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
            float across = std::max(scale[(volume.axis + 1) % 3], scale[(volume.axis + 2) % 3]);
            volume.radius = std::fabs(shape.radius) * across;
            volume.halfHeight = std::max(0.0f, std::fabs(shape.height) * scale[volume.axis] * 0.5f - volume.radius);
            break;
        }
    }
    return volume;
}

std::optional<Volume::Hit> Volume::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    if (MissesBound(origin, direction)) return std::nullopt;
    std::optional<Hit> hit =
        kind == ColliderShape::Kind::Box ? RaycastBox(origin, direction) : RaycastCapsule(origin, direction);
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

bool Volume::MissesBound(Vector3 origin, Vector3 direction) const {
    // The ray's nearest approach to the centre against a sphere holding the whole volume, with
    // room for the rounding of that approach (it loses digits far from the centre): a miss here
    // is certain, so only rays that come close pay for the exact test.
    const float reach = kind == ColliderShape::Kind::Box ? halfExtents.magnitude() : halfHeight + radius;
    const Vector3 toCentre = position - origin;
    const float along = Vector3::Dot(toCentre, direction);
    const float distanceSquared = toCentre.sqrMagnitude();
    const float slack = 1e-4f * (reach * reach + distanceSquared) + 1e-6f;
    return distanceSquared - along * along > reach * reach + slack;
}

std::optional<Volume::Hit> Volume::RaycastBox(Vector3 origin, Vector3 direction) const {
    // Slabs in the box's own frame; the last slab entered gives the face that was hit.
    Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 localOrigin = inverse * (origin - position);
    Vector3 localDirection = inverse * direction;
    float enter = -INFINITY;
    float leave = INFINITY;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        float extent = halfExtents[i];
        if (localDirection[i] == 0) {
            if (std::fabs(localOrigin[i]) > extent) return std::nullopt;
            continue;
        }
        float near = (-extent - localOrigin[i]) / localDirection[i];
        float far = (extent - localOrigin[i]) / localDirection[i];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            face = i;
        }
        leave = std::min(leave, far);
    }
    if (face < 0 || enter < 0 || enter > leave) return std::nullopt;
    Vector3 normal = Axis(face) * (localDirection[face] > 0 ? -1.0f : 1.0f);
    return Hit{enter, rotation * normal};
}

std::optional<Volume::Hit> Volume::RaycastCapsule(Vector3 origin, Vector3 direction) const {
    // A sphere is a capsule whose caps coincide. The first entry into the union of the two cap
    // spheres and the cylinder between them is the earliest entry into any of the three.
    Vector3 spine = kind == ColliderShape::Kind::Capsule ? rotation * (Axis(axis) * halfHeight) : Vector3::zero();
    Vector3 a = position - spine;
    Vector3 b = position + spine;
    if (SqrDistanceToSegment(origin, a, b) <= radius * radius) return std::nullopt;

    std::optional<float> best;
    auto consider = [&best](std::optional<float> distance) {
        if (distance && (!best || *distance < *best)) best = distance;
    };
    consider(EnterSphere(origin, direction, a, radius));
    consider(EnterSphere(origin, direction, b, radius));

    Vector3 ab = b - a;
    float abLength = ab.sqrMagnitude();
    if (abLength > 0) {
        // The ray's part across the axis against the cylinder's circle.
        Vector3 offset = origin - a;
        float abDirection = Vector3::Dot(ab, direction);
        float abOffset = Vector3::Dot(ab, offset);
        float quadratic = abLength - abDirection * abDirection;
        float linear = abLength * Vector3::Dot(offset, direction) - abOffset * abDirection;
        float constant = abLength * offset.sqrMagnitude() - abOffset * abOffset - radius * radius * abLength;
        float discriminant = linear * linear - quadratic * constant;
        if (quadratic > 0 && discriminant >= 0) {
            float distance = (-linear - std::sqrt(discriminant)) / quadratic;
            float along = abOffset + distance * abDirection;
            if (distance >= 0 && along > 0 && along < abLength) consider(distance);
        }
    }
    if (!best) return std::nullopt;
    Vector3 point = origin + direction * *best;
    float t = abLength > 0 ? std::clamp(Vector3::Dot(point - a, ab) / abLength, 0.0f, 1.0f) : 0.0f;
    return Hit{*best, (point - (a + ab * t)).normalized()};
}

}  // namespace engine
