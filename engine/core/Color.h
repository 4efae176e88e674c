/*
 * A colour of four floats with the arithmetic that blending needs; nothing here clamps, so results
 * can leave 0..1.
 */
#pragma once
// RGBA colour with channels in 0..1.
#include <ostream>

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled as well: white times 0.5 is half transparent, not just grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Computes x + (y - x) * t on all four channels. From alpha 1 to alpha 0 at t = 0.25 it gives
    // 0.75; from black to white at t = 2 the red channel is 2.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y + x * -1.0f) * t; }
};

inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
