/*
 * The constructor records the whole vertex layout in a vertex array object, with mesh data in
 * static buffers and the instance buffer still without storage. Draw then only binds that object,
 * refills the instance buffer if needed and issues the call. Its CPU copy of the last upload
 * decides whether to refill, so buffer and copy must change together. A current OpenGL context is
 * needed throughout, including destruction.
 */
#include "engine/render/internal/InstancedMesh.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::gl {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

InstancedMesh::InstancedMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);

    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));

    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The 16-bit indices must match GL_UNSIGNED_SHORT in Draw.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        // A matrix takes four attribute slots of four floats: column 2 goes to location 4, 32
        // bytes into the model.
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        // Divisor 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
}

InstancedMesh::~InstancedMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool InstancedMesh::Draw(const std::vector<MeshInstance>& instances, bool mayHaveChanged) {
    if (instances.empty()) return false;
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    // The sizes are compared first, so memcmp runs only on lists of equal length and cannot read
    // past the copy. With `mayHaveChanged` false both tests are skipped and the buffer is drawn as
    // it stands.
    const bool changed = mayHaveChanged && (instances.size() != uploaded_.size() ||
                                            std::memcmp(instances.data(), uploaded_.data(), static_cast<size_t>(bytes)) != 0);
    glBindVertexArray(vertexArray_);
    if (changed) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A fresh store, so the driver need not wait for last frame's draw to finish.
        glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
        uploaded_ = instances;
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    return changed;
}

}  // namespace engine::gl
