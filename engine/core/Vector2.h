/*
 * Does component-wise arithmetic on pairs of floats; the binary operators return new vectors,
 * while += and -= change the left side and return it.
 */
#pragma once
// Two-component float vector: screen positions in pixels and UI sizes.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of both floats, without tolerance, so values that differ only by rounding
    // are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    // By Pythagoras, (3, 4) gives sqrt(9 + 16) = 5.
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
