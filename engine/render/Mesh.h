#pragma once
// Triangle geometry of the built-in meshes that models are composed of in prefab data. Sizes
// follow the usual conventions: cube 1 unit, sphere 1 unit across, capsule and cylinder 2 high
// and 1 across, cone 1 high with a base 1 across (open there: it stands on the surface that hides
// its base), plane 10 × 10 facing up, quad 1 × 1 facing -z.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

enum class BuiltinMesh { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

class Mesh {
public:
    static constexpr int BuiltinCount = 7;

    /// The built-in mesh with that data name ("cube", "sphere", "capsule", "cylinder", "cone",
    /// "plane", "quad"), or nothing for any other name.
    static std::optional<BuiltinMesh> FindBuiltin(std::string_view name);
    /// Geometry of a built-in mesh, built on first use and shared afterwards.
    static const Mesh& Builtin(BuiltinMesh kind);

    /// Triangles are listed so that, seen from outside, their corners run clockwise in the
    /// engine's left-handed space: (b - a) × (c - a) points out of the surface.
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

}  // namespace engine
