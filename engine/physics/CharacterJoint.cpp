#include "engine/physics/CharacterJoint.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

JointSettings CharacterJoint::Settings() const {
    return {.kind = JointSettings::Kind::ConeTwist,
            .connectedBody = connectedBody,
            .anchor = anchor,
            .axis = axis,
            .enableCollision = enableCollision,
            .swingAxis = swingAxis,
            .twistLimit = twistLimit,
            .swing1Limit = swing1Limit,
            .swing2Limit = swing2Limit};
}

void CharacterJoint::Fields(FieldVisitor& visitor, CharacterJoint& joint) {
    BaseFields(visitor, joint);
    visitor.Field("swingAxis", joint.swingAxis);
    visitor.Field("twistLimit", joint.twistLimit);
    visitor.Field("swing1Limit", joint.swing1Limit);
    visitor.Field("swing2Limit", joint.swing2Limit);
}

}  // namespace engine
