/*
 * Builds placement, view and projection matrices and combines them. Vectors are columns, so the
 * right-hand matrix of a product acts first: projection * view * placement takes a mesh point to
 * clip space. The brace lists run column by column, so four consecutive numbers are one column,
 * not a row.
 */
#include "engine/render/Matrix4x4.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 right = rotation * Vector3::right() * scale.x;
    const Vector3 up = rotation * Vector3::up() * scale.y;
    const Vector3 forward = rotation * Vector3::forward() * scale.z;
    return {{right.x, right.y, right.z, 0, up.x, up.y, up.z, 0, forward.x, forward.y, forward.z, 0, position.x,
             position.y, position.z, 1}};
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of the camera's rigid placement, with z negated: OpenGL's eye looks down -z
    // while the engine's camera looks along its +z.
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 back = -(rotation * Vector3::forward());
    // A rotation's inverse is its transpose, so the axes lie along the rows here; the last column
    // brings the camera to the origin. An unrotated camera at z = -10 sees the world origin at z =
    // -10, ten units ahead.
    return {{right.x, up.x, back.x, 0, right.y, up.y, back.y, 0, right.z, up.z, back.z, 0,
             -Vector3::Dot(right, position), -Vector3::Dot(up, position), -Vector3::Dot(back, position), 1}};
}

Matrix4x4 Matrix4x4::Perspective(float verticalFieldOfView, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(verticalFieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = nearPlane - farPlane;
    Matrix4x4 result;
    result.m[0] = f / aspect;
    result.m[5] = f;
    result.m[10] = (farPlane + nearPlane) / depth;
    // Makes w the distance ahead of the camera (-z), by which x, y and z are later divided. With
    // planes at 1 and 3, z = -1 ends at depth -1 and z = -3 at depth 1.
    result.m[11] = -1;
    result.m[14] = 2 * farPlane * nearPlane / depth;
    // The identity that result starts from has 1 here, which would be added to that distance.
    result.m[15] = 0;
    return result;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Matrix4x4 result;
    result.m[0] = 1.0f / (halfHeight * aspect);
    result.m[5] = 1.0f / halfHeight;
    result.m[10] = -2.0f / (farPlane - nearPlane);
    result.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * other(k, column);
            result.m[column * 4 + row] = sum;
        }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = (*this)(row, 0) * point.x + (*this)(row, 1) * point.y + (*this)(row, 2) * point.z + (*this)(row, 3);
    // w is 1 after a placement or view; after a perspective it is 0 for points in the camera's own
    // plane, which must not be passed.
    return Vector3(out[0], out[1], out[2]) / out[3];
}

}  // namespace engine
