#pragma once
// A joint that lets its body turn only about `axis` (knees, elbows), optionally within `limits`.
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace engine {

class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use) { Change(useLimits_, use); }
    JointLimits limits() const { return limits_; }
    void SetLimits(JointLimits limits) { Change(limits_, limits); }

    JointSettings Settings() const override;

    static void Fields(FieldVisitor& visitor, HingeJoint& joint);

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
