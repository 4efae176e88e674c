#pragma once
// A ball joint with limits (hips, shoulders, neck): the body twists about `axis` by up to
// `twistLimit` degrees either way and swings away from it within a cone of `swing1Limit` degrees
// about `swingAxis` and `swing2Limit` degrees about the axis across both.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
public:
    /// In local directions; made square to `axis` when the joint is built.
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 axis) { Change(swingAxis_, axis); }
    float twistLimit() const { return twistLimit_; }
    void SetTwistLimit(float degrees) { Change(twistLimit_, degrees); }
    float swing1Limit() const { return swing1Limit_; }
    void SetSwing1Limit(float degrees) { Change(swing1Limit_, degrees); }
    float swing2Limit() const { return swing2Limit_; }
    void SetSwing2Limit(float degrees) { Change(swing2Limit_, degrees); }

    JointSettings Settings() const override;

    static void Fields(FieldVisitor& visitor, CharacterJoint& joint);

private:
    Vector3 swingAxis_ = Vector3::up();
    float twistLimit_ = 20;
    float swing1Limit_ = 40;
    float swing2Limit_ = 40;
};

}  // namespace engine
