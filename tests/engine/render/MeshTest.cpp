// Built-in meshes: names, sizes, and outward-facing triangles (the renderer culls the others).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Runs the same three checks over seven built-in meshes, then pins down details of single shapes.
// A name must lead to its kind, the vertices must fill the expected box, and the winding of each
// triangle must agree with its normals. The checks read the vertex and index lists directly, so no
// Application is needed.
struct MeshCase {
    std::string name;
    BuiltinMesh kind;
    Vector3 lowest;  // corners of the bounding box
    Vector3 highest;
};

void PrintTo(const MeshCase& value, std::ostream* out) { *out << value.name; }

class BuiltinMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(BuiltinMeshTest, NameFindsTheMesh) { EXPECT_EQ(Mesh::FindBuiltin(GetParam().name), GetParam().kind); }

TEST_P(BuiltinMeshTest, FillsItsUsualBox) {
    const Mesh& mesh = Mesh::Builtin(GetParam().kind);
    ASSERT_FALSE(mesh.vertices.empty());
    Vector3 low = mesh.vertices[0].position, high = low;
    for (const MeshVertex& vertex : mesh.vertices)
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], vertex.position[i]);
            high[i] = std::max(high[i], vertex.position[i]);
        }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(low[i], GetParam().lowest[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(high[i], GetParam().highest[i], 1e-4f) << "axis " << i;
    }
}

TEST_P(BuiltinMeshTest, EveryTriangleFacesOutwardWithUnitNormals) {
    const Mesh& mesh = Mesh::Builtin(GetParam().kind);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const MeshVertex& vertex : mesh.vertices) EXPECT_NEAR(vertex.normal.magnitude(), 1, 1e-4f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side the winding faces: a (0,0,0), b (0,0,1), c (1,0,0)
        // gives (0,1,0), which is up. Its length is twice the area, so a value near zero means a
        // collapsed triangle.
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.magnitude(), 1e-7f) << "empty triangle at " << i;
        // On curved shapes the corner normals differ from the flat face, so their sum stands in
        // for the outward direction.
        EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i << " faces inward";
    }
}

// Each name is both the lookup key and the end of the test's name, so it must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Builtins, BuiltinMeshTest,
    ::testing::Values(MeshCase{"cube", BuiltinMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"sphere", BuiltinMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"capsule", BuiltinMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      MeshCase{"cylinder", BuiltinMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      MeshCase{"cone", BuiltinMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{"plane", BuiltinMesh::Plane, {-5, 0, -5}, {5, 0, 5}},
                      MeshCase{"quad", BuiltinMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshTest, OneSidedMeshesFaceTheirDocumentedWay) {
    for (const MeshVertex& vertex : Mesh::Builtin(BuiltinMesh::Plane).vertices)
        EXPECT_EQ(vertex.normal, Vector3::up());
    // Back is -z, so a quad that has not been turned shows its face to a viewer looking along +z.
    for (const MeshVertex& vertex : Mesh::Builtin(BuiltinMesh::Quad).vertices)
        EXPECT_EQ(vertex.normal, Vector3::back());
}

// The lawn draws thousands of cones standing on the ground: eight sides and no base keep them cheap.
TEST(MeshTest, TheConeHasEightSidesAndNoBase) {
    const Mesh& cone = Mesh::Builtin(BuiltinMesh::Cone);
    // One triangle a side makes 24 indices. A base would add more, and its downward faces would
    // fail the check below.
    EXPECT_EQ(cone.indices.size(), 8u * 3);
    for (size_t i = 0; i < cone.indices.size(); i += 3) {
        const Vector3 a = cone.vertices[cone.indices[i]].position, b = cone.vertices[cone.indices[i + 1]].position,
                      c = cone.vertices[cone.indices[i + 2]].position;
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0) << "triangle " << i / 3 << " faces down";
    }
}

// Spheres and capsules are the bystanders' heads and limbs, small on screen: 12 sides, 4 rings a
// quarter circle, every vertex on the round surface. Each band between two rings holds two
// triangles a side, one at a pole.
TEST(MeshTest, SpheresAndCapsulesHaveTwelveSidesAndFourRingsAQuarterCircle) {
    struct RoundCase {
        BuiltinMesh kind;
        const char* name;
        size_t bands;  // between neighbouring rings, poles included
        float halfStraight;  // half the height of the straight part between the caps
    };
    for (const RoundCase& round : {RoundCase{BuiltinMesh::Sphere, "sphere", 2 * 4, 0},
                                   RoundCase{BuiltinMesh::Capsule, "capsule", 2 * 4 + 1, 0.5f}}) {
        const Mesh& mesh = Mesh::Builtin(round.kind);
        // The bands at the two poles lose one triangle a side each: 8 bands give the sphere 12 *
        // 14 = 168 triangles, and 9 give the capsule 12 * 16 = 192.
        EXPECT_EQ(mesh.indices.size() / 3, 12 * (2 * round.bands - 2)) << round.name;
        for (const MeshVertex& vertex : mesh.vertices) {
            // Clamping picks the nearest point on the axis between the cap centres. A capsule
            // vertex at y 0.9 is measured from y 0.5, and one at y 0.3 from its own height. For
            // the sphere the range is zero, so the origin is used.
            const float capY = std::clamp(vertex.position.y, -round.halfStraight, round.halfStraight);
            const Vector3 fromCentre = vertex.position - Vector3{0, capY, 0};
            EXPECT_NEAR(fromCentre.magnitude(), 0.5f, 1e-5f) << round.name;
        }
    }
}

TEST(MeshTest, UnknownNamesFindNothing) {
    // Lookup takes the exact lower-case name, with no trimming and no synonyms.
    for (const char* name : {"", "Cube", "box", "cube "}) EXPECT_FALSE(Mesh::FindBuiltin(name)) << name;
}

}  // namespace
