/*
 * Gathers the cone-twist settings into one JointSettings value, which the physics world compares
 * with the one it last built from, and visits the stored fields by name.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

JointSettings CharacterJoint::Settings() const {
    // Fields of the other joint kind, such as useLimits, keep their defaults and so never make two
    // results differ.
    return {.kind = JointSettings::Kind::ConeTwist,
            .connectedBody = connectedBody(),
            .anchor = anchor(),
            .axis = axis(),
            .enableCollision = enableCollision(),
            .swingAxis = swingAxis_,
            .twistLimit = twistLimit_,
            .swing1Limit = swing1Limit_,
            .swing2Limit = swing2Limit_};
}

void CharacterJoint::Fields(FieldVisitor& visitor, CharacterJoint& joint) {
    BaseFields(visitor, joint);
    visitor.Field("swingAxis", joint.swingAxis_);
    visitor.Field("twistLimit", joint.twistLimit_);
    visitor.Field("swing1Limit", joint.swing1Limit_);
    visitor.Field("swing2Limit", joint.swing2Limit_);
}

}  // namespace engine
