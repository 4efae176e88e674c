#pragma once
// One built-in mesh on the GPU with a per-instance buffer of placements and colours, drawn with
// a single instanced call however many renderers share the mesh. Renderer sources only.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

class InstancedMesh {
public:
    /// Attribute locations: 0 position, 1 normal, 2-5 the model matrix's columns, 6 colour.
    explicit InstancedMesh(const Mesh& mesh);
    ~InstancedMesh();
    InstancedMesh(const InstancedMesh&) = delete;
    InstancedMesh& operator=(const InstancedMesh&) = delete;

    /// Draws every instance in one call; nothing when the list is empty. The instances are sent to
    /// the GPU only when they differ from the last ones drawn (a still lawn is sent once); true
    /// when they were. `mayHaveChanged` false: the caller knows them to be the last ones drawn.
    bool Draw(const std::vector<MeshInstance>& instances, bool mayHaveChanged);

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    /// What the instance buffer holds.
    std::vector<MeshInstance> uploaded_;
};

}  // namespace engine::gl
