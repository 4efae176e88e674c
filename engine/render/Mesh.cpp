#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

constexpr int Segments = 24;  // around the y axis of cylinders
// The lawn draws thousands of small cones: with smooth normals, 8 sides look as round as 24 at their
// size on screen, for a third of the triangles.
constexpr int ConeSegments = 8;
// Spheres and capsules make the bystanders' heads and limbs, a few dozen pixels on screen: there 12
// sides and 4 rings a quarter circle look as round as 24 and 8, for under a third of the triangles
// (the software renderer spent more on their 14,000 triangles than on the pixels they cover).
constexpr int RoundSegments = 12;
constexpr int Rings = 4;  // per quarter circle of a sphere or a capsule's cap

constexpr std::array<std::string_view, Mesh::BuiltinCount> Names = {"cube", "sphere", "capsule", "cylinder",
                                                                  "cone", "plane", "quad"};

uint16_t AddVertex(Mesh& mesh, Vector3 position, Vector3 normal) {
    mesh.vertices.push_back({position, normal.normalized()});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

void AddTriangle(Mesh& mesh, uint16_t a, uint16_t b, uint16_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

/// A flat rectangle around `center`; `u` and `v` are half its sides, with u × v along its normal.
void AddQuad(Mesh& mesh, Vector3 center, Vector3 u, Vector3 v) {
    const Vector3 normal = Vector3::Cross(u, v);
    uint16_t a = AddVertex(mesh, center - u - v, normal);
    uint16_t b = AddVertex(mesh, center + u - v, normal);
    uint16_t c = AddVertex(mesh, center + u + v, normal);
    uint16_t d = AddVertex(mesh, center - u + v, normal);
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

Vector3 Around(float radius, float y, float angle) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

/// One point of a surface of revolution: its distance from the y axis, its height, and its
/// normal split into the part away from the axis and the part along y.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

/// Sweeps a profile, listed bottom to top, once around the y axis in `segments` steps.
void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments = Segments) {
    const auto first = static_cast<uint16_t>(mesh.vertices.size());
    for (const ProfilePoint& point : profile)
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * Mathf::PI * static_cast<float>(s) / segments;
            AddVertex(mesh, Around(point.radius, point.y, angle), Around(point.normalOut, point.normalUp, angle));
        }
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring)
        for (int s = 0; s < segments; ++s) {
            auto at = [&](size_t r, int segment) {
                return static_cast<uint16_t>(first + r * (segments + 1) + static_cast<size_t>(segment));
            };
            // Rings of radius 0 (poles, the cone's tip) would make one triangle of each pair empty.
            if (profile[ring].radius > 0) AddTriangle(mesh, at(ring, s), at(ring + 1, s + 1), at(ring, s + 1));
            if (profile[ring + 1].radius > 0) AddTriangle(mesh, at(ring, s), at(ring + 1, s), at(ring + 1, s + 1));
        }
}

/// A flat disc at height y facing up (or down).
void AddDisc(Mesh& mesh, float radius, float y, bool facingUp) {
    const Vector3 normal = facingUp ? Vector3::up() : Vector3::down();
    const uint16_t center = AddVertex(mesh, {0, y, 0}, normal);
    for (int s = 0; s <= Segments; ++s)
        AddVertex(mesh, Around(radius, y, 2 * Mathf::PI * static_cast<float>(s) / Segments), normal);
    for (int s = 0; s < Segments; ++s) {
        auto rim = static_cast<uint16_t>(center + 1 + s);
        if (facingUp)
            AddTriangle(mesh, center, static_cast<uint16_t>(rim + 1), rim);
        else
            AddTriangle(mesh, center, rim, static_cast<uint16_t>(rim + 1));
    }
}

/// Arc of whole quarter circles of a sphere of radius 0.5 centred at height `centerY`, from latitude
/// `from` to `to` (radians).
void AppendArc(std::vector<ProfilePoint>& profile, float centerY, float from, float to) {
    const int rings = Rings * static_cast<int>(std::lround((to - from) / (Mathf::PI / 2)));
    for (int r = 0; r <= rings; ++r) {
        const float latitude = from + (to - from) * static_cast<float>(r) / static_cast<float>(rings);
        const float c = std::cos(latitude), s = std::sin(latitude);
        profile.push_back({0.5f * c, centerY + 0.5f * s, c, s});
    }
}

Mesh BuildCube() {
    Mesh mesh;
    const Vector3 x = Vector3::right() * 0.5f, y = Vector3::up() * 0.5f, z = Vector3::forward() * 0.5f;
    AddQuad(mesh, x, y, z);
    AddQuad(mesh, -x, z, y);
    AddQuad(mesh, y, z, x);
    AddQuad(mesh, -y, x, z);
    AddQuad(mesh, z, x, y);
    AddQuad(mesh, -z, y, x);
    return mesh;
}

Mesh BuildSphere() {
    Mesh mesh;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0, -Mathf::PI / 2, Mathf::PI / 2);
    AddLathe(mesh, profile, RoundSegments);
    return mesh;
}

Mesh BuildCapsule() {
    Mesh mesh;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, -0.5f, -Mathf::PI / 2, 0);
    AppendArc(profile, 0.5f, 0, Mathf::PI / 2);
    AddLathe(mesh, profile, RoundSegments);
    return mesh;
}

Mesh BuildCylinder() {
    Mesh mesh;
    AddLathe(mesh, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
    AddDisc(mesh, 0.5f, -1, false);
    AddDisc(mesh, 0.5f, 1, true);
    return mesh;
}

Mesh BuildCone() {
    Mesh mesh;
    // The side's normal leans up by the slope: rising 1 over a run of 0.5. Open at the base: a cone
    // stands on a surface that hides it.
    AddLathe(mesh, {{0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}}, ConeSegments);
    return mesh;
}

Mesh BuildPlane() {
    Mesh mesh;
    AddQuad(mesh, Vector3::zero(), Vector3::forward() * 5, Vector3::right() * 5);
    return mesh;
}

Mesh BuildQuad() {
    Mesh mesh;
    AddQuad(mesh, Vector3::zero(), Vector3::up() * 0.5f, Vector3::right() * 0.5f);
    return mesh;
}

}  // namespace

std::optional<BuiltinMesh> Mesh::FindBuiltin(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<BuiltinMesh>(i);
    return std::nullopt;
}

const Mesh& Mesh::Builtin(BuiltinMesh kind) {
    // In the order of BuiltinMesh.
    static const std::array<Mesh, BuiltinCount> meshes = {BuildCube(), BuildSphere(), BuildCapsule(), BuildCylinder(),
                                                          BuildCone(), BuildPlane(),  BuildQuad()};
    return meshes[static_cast<size_t>(kind)];
}

}  // namespace engine
