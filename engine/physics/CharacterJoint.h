#pragma once
// A ball joint with limits (hips, shoulders, neck): the body twists about `axis` by up to
// `twistLimit` degrees either way and swings away from it within a cone of `swing1Limit` degrees
// about `swingAxis` and `swing2Limit` degrees about the axis across both.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
public:
    /// In local directions; made square to `axis` when the joint is built.
    Vector3 swingAxis = Vector3::up();
    float twistLimit = 20;
    float swing1Limit = 40;
    float swing2Limit = 40;

    JointSettings Settings() const override;

    static void Fields(FieldVisitor& visitor, CharacterJoint& joint);
};

}  // namespace engine
