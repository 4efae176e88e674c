#include "engine/render/MeshRenderer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& visitor, MeshRenderer& renderer) {
    visitor.Field("enabled", renderer.enabled);
    visitor.Field("mesh", renderer.mesh);
    visitor.Field("color", renderer.color);
}

std::optional<BuiltinMesh> MeshRenderer::builtinMesh() {
    // Looked up again only when the name changes: thousands of renderers ask every frame.
    if (isResolved_ && mesh == resolvedName_) return resolved_;
    resolvedName_ = mesh;
    resolved_ = Mesh::FindBuiltin(mesh);
    isResolved_ = true;
    if (!resolved_) Log::Error("Unknown mesh '" + mesh + "' on '" + name() + "'");
    return resolved_;
}

const Matrix4x4& MeshRenderer::worldMatrix() {
    const Transform& placement = transform();
    const uint64_t version = placement.version();
    if (hasWorldMatrix_ && version == worldMatrixVersion_) return worldMatrix_;
    worldMatrix_ = Matrix4x4::TRS(placement.position(), placement.rotation(), placement.lossyScale());
    worldMatrixVersion_ = version;
    hasWorldMatrix_ = true;
    return worldMatrix_;
}

}  // namespace engine
