/*
 * Copies component by component, with no change of axes, sign or units, so converting there and
 * back keeps the values.
 */
#pragma once
// Conversions between the engine's vectors and rotations and the physics library's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 position, Quaternion rotation) {
    // The library's constructor takes the rotation first, the reverse of this function's
    // parameters.
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine
