/*
 * Turns the hinge's settings into the value the physics world builds from, splitting the limits
 * into two angles in degrees, and visits the same settings by name.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

JointSettings HingeJoint::Settings() const {
    // The angles are copied even while useLimits is false; the builder checks the flag.
    return {.kind = JointSettings::Kind::Hinge,
            .connectedBody = connectedBody(),
            .anchor = anchor(),
            .axis = axis(),
            .enableCollision = enableCollision(),
            .useLimits = useLimits_,
            .minAngle = limits_.min,
            .maxAngle = limits_.max};
}

void HingeJoint::Fields(FieldVisitor& visitor, HingeJoint& joint) {
    BaseFields(visitor, joint);
    visitor.Field("useLimits", joint.useLimits_);
    visitor.Field("minLimit", joint.limits_.min);
    visitor.Field("maxLimit", joint.limits_.max);
}

}  // namespace engine
