#pragma once
// 4 × 4 float matrix, column-major as OpenGL reads it: placement of meshes and the camera's view
// and projection. Works in the engine's coordinates (y up, z forward, left-handed).
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Matrix4x4 {
    /// Column-major: element (row r, column c) is m[c * 4 + r].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    /// Scale, then rotation, then translation: the placement of an object in its parent's space.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// World to camera space for a camera at `position` facing `rotation`; the result is
    /// OpenGL's eye space (x right, y up, looking down -z).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    /// OpenGL perspective projection; `verticalFieldOfView` in degrees.
    static Matrix4x4 Perspective(float verticalFieldOfView, float aspect, float nearPlane, float farPlane);
    /// OpenGL orthographic projection; `halfHeight` is half the visible height in world units.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& other) const;
    /// Transforms a point, dividing by w.
    Vector3 MultiplyPoint(Vector3 point) const;
};

}  // namespace engine
