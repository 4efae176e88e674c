#pragma once
// A joint that lets its body turn only about `axis` (knees, elbows), optionally within `limits`.
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace engine {

class HingeJoint final : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;

    JointSettings Settings() const override;

    static void Fields(FieldVisitor& visitor, HingeJoint& joint);
};

}  // namespace engine
