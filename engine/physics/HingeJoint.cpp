#include "engine/physics/HingeJoint.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

JointSettings HingeJoint::Settings() const {
    return {.kind = JointSettings::Kind::Hinge,
            .connectedBody = connectedBody,
            .anchor = anchor,
            .axis = axis,
            .enableCollision = enableCollision,
            .useLimits = useLimits,
            .minAngle = limits.min,
            .maxAngle = limits.max};
}

void HingeJoint::Fields(FieldVisitor& visitor, HingeJoint& joint) {
    BaseFields(visitor, joint);
    visitor.Field("useLimits", joint.useLimits);
    visitor.Field("minLimit", joint.limits.min);
    visitor.Field("maxLimit", joint.limits.max);
}

}  // namespace engine
