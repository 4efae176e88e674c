#pragma once
// What the renderer drew in its last frame, in its drawing order: the view, the sun, the copies of
// each built-in mesh, the blended triangles of lines and particles, then the 2D batches over them.
// The renderer builds it each frame and draws from it; benchmarks draw the same list with plain
// OpenGL as a yardstick, and tests read what a scene put on screen.
#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ColoredVertex.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadBatch.h"

namespace engine {

/// One drawn copy of a mesh, as the mesh shader reads it.
struct MeshInstance {
    Matrix4x4 model;
    Color color;
};

struct DrawList {
    Color clearColor = Color::black();
    /// False when no main camera drew: the frame holds the clear colour and the 2D batches only.
    bool hasCamera = false;
    Matrix4x4 viewProjection;
    Lighting lighting;
    /// Indexed by BuiltinMesh and drawn in that order, opaque, depth-tested, back faces culled.
    std::array<std::vector<MeshInstance>, Mesh::BuiltinCount> meshes;
    /// Unlit triangles blended over the meshes, tested against depth without writing it.
    std::vector<ColoredVertex> blended;
    /// The 2D batches in the order they were drawn, each as RenderSystem::DrawQuads received it.
    std::vector<QuadBatch> quads;
};

}  // namespace engine
