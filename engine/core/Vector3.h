/*
 * Provides by-value arithmetic for three floats: sums, scaling, products, interpolation and
 * angles. The longer operations are built from the shorter ones: normalized and Distance go
 * through magnitude, and SignedAngle takes its size from Angle and its sign from Cross and Dot.
 * Angle and normalized return zero for very short input instead of dividing by it.
 */
#pragma once
// Three-component float vector: positions and directions in world units (y up, lawn in x-z).
#include <cmath>
#include <ostream>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector of the same direction; the zero vector stays zero.
    Vector3 normalized() const {
        float m = magnitude();
        // The threshold keeps the division away from lengths near zero; (3, 0, 4) has length 5 and
        // becomes (0.6, 0, 0.8).
        return m > 1e-12f ? *this / m : zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Perpendicular to both inputs, and swapping them flips the sign: right() with up() gives
        // (0, 0, 1), which is forward().
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Holds t within 0 to 1, so t = 1.5 gives b; LerpUnclamped would go past it.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    /// Mirror of `direction` about the plane with unit normal `normal`.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // Takes away twice the part along the normal: (1, -1, 0) about (0, 1, 0) has dot -1 and
        // becomes (1, 1, 0).
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    /// Unsigned angle between two directions, in degrees.
    static float Angle(Vector3 a, Vector3 b);
    /// Signed angle from `from` to `to` about `axis`, in degrees (-180, 180].
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    float c = Dot(a, b) / denom;
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29577951308232f;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // Turning right() to up() is 90 about forward() and -90 about back(). A zero product keeps the
    // plus sign, so opposite directions give 180.
    return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
