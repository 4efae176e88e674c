#pragma once
// Draws one built-in mesh in one colour at its object's placement, lit by the sun. Renderers of
// the same mesh are drawn together in one instanced call.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tracked.h"

namespace engine {

class FieldVisitor;

class MeshRenderer : public Renderer, public Tracked<MeshRenderer> {
public:
    /// Name of a built-in mesh ("cube", "sphere", "capsule", "cylinder", "cone", "plane", "quad").
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string mesh);
    Color color() const { return color_; }
    void SetColor(Color color);

    static void Fields(FieldVisitor& visitor, MeshRenderer& renderer);

    /// The built-in mesh `mesh` names; nothing for an unknown name, which is logged once per
    /// renderer and name.
    std::optional<BuiltinMesh> builtinMesh();
    /// Its object's placement in the world, as the mesh shader reads it. Recomputed only after the
    /// object (or an ancestor) moved: the renderer asks thousands of still tufts every frame.
    const Matrix4x4& worldMatrix();

private:
    std::string mesh_ = "cube";
    Color color_ = Color::white();
    Matrix4x4 worldMatrix_;
    uint64_t worldMatrixVersion_ = 0;
    bool hasWorldMatrix_ = false;
    std::string resolvedName_;
    std::optional<BuiltinMesh> resolved_;
    bool isResolved_ = false;
};

}  // namespace engine
