#include "engine/render/MeshRenderer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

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

}  // namespace engine
