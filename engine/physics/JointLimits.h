#pragma once
// The range a hinge may turn through, in degrees from the pose it was built in.

namespace engine {

struct JointLimits {
    float min = 0;
    float max = 0;
};

}  // namespace engine
