#pragma once
// The physics world's entry for one Joint: the settings its constraint was built from and the
// bodies it links.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/JointSettings.h"

namespace engine {

class Joint;
struct BodyRecord;

struct JointRecord {
    Joint* joint;
    JointSettings settings;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    /// The warning that the joint links nothing was given.
    bool warned = false;
    /// The joint's settings version and the body set's membership version when the joint was last
    /// read (0: never): while both hold, nothing its constraint is built from can have changed.
    uint64_t settingsVersion = 0;
    uint64_t bodiesVersion = 0;
    size_t index = 0;  // in the world's list of joints
};

}  // namespace engine
