#pragma once
// Everything the physics world builds a joint's constraint from; a change rebuilds it.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;

struct JointSettings {
    enum class Kind { Hinge, ConeTwist };

    Kind kind = Kind::Hinge;
    /// Null: the joint holds its body to a fixed point in the world.
    Ref<Rigidbody> connectedBody;
    Vector3 anchor = Vector3::zero();
    Vector3 axis = Vector3::zero();
    bool enableCollision = false;
    // Hinge: the turn about `axis` from the pose at creation, degrees.
    bool useLimits = false;
    float minAngle = 0;
    float maxAngle = 0;
    // Cone-twist, degrees to either side.
    Vector3 swingAxis = Vector3::zero();
    float twistLimit = 0;
    float swing1Limit = 0;
    float swing2Limit = 0;

    bool operator==(const JointSettings&) const = default;
};

}  // namespace engine
