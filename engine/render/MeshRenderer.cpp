/*
 * Holds a mesh name and a colour, and works out on demand what drawing needs from them: the
 * built-in mesh and the world matrix. Each result is cached beside the key it came from, a name or
 * a transform version, and the key is compared at every call. So a name written directly through
 * Fields is picked up as surely as one set by SetMesh.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& visitor, MeshRenderer& renderer) {
    visitor.Field("enabled", renderer.enabledField());
    visitor.Field("mesh", renderer.mesh_);
    visitor.Field("color", renderer.color_);
    // The visitor may have written them.
    SettingsChanged();
}

void MeshRenderer::SetMesh(std::string mesh) {
    // Setting an equal value returns early, so SettingsChanged runs only for a real change.
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    SettingsChanged();
}

void MeshRenderer::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SettingsChanged();
}

std::optional<BuiltinMesh> MeshRenderer::builtinMesh() {
    // Looked up again only when the name changes: thousands of renderers ask every frame.
    if (isResolved_ && mesh_ == resolvedName_) return resolved_;
    resolvedName_ = mesh_;
    resolved_ = Mesh::FindBuiltin(mesh_);
    // Set for an unknown name too, or the failed lookup and its error would repeat at every call.
    isResolved_ = true;
    if (!resolved_) Log::Error("Unknown mesh '" + mesh_ + "' on '" + name() + "'");
    return resolved_;
}

const Matrix4x4& MeshRenderer::worldMatrix() {
    const Transform& placement = transform();
    const uint64_t version = placement.version();
    // The flag tells a matrix not yet computed from one computed at version 0.
    if (hasWorldMatrix_ && version == worldMatrixVersion_) return worldMatrix_;
    worldMatrix_ = Matrix4x4::TRS(placement.position(), placement.rotation(), placement.lossyScale());
    worldMatrixVersion_ = version;
    hasWorldMatrix_ = true;
    return worldMatrix_;
}

}  // namespace engine
