/*
 * Resets an object's placement relative to its parent; the GameObject overload forwards to the
 * Transform one.
 */
#include "framework/core/NodeExtension.h"

namespace rkFW {

void NodeExtension::Reset(engine::GameObject& object) { Reset(object.transform()); }

void NodeExtension::Reset(engine::Transform& placement) {
    placement.SetLocalScale(engine::Vector3::one());
    placement.SetLocalRotation(engine::Quaternion::identity());
    placement.SetLocalPosition(engine::Vector3::zero());
}

}  // namespace rkFW
