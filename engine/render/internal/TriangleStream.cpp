/*
 * The constructor records the layout of ColoredVertex once, and each Draw replaces the buffer's
 * contents and draws them straight away. Nothing is kept between calls, so several lists can be
 * drawn in turn through one object.
 */
#include "engine/render/internal/TriangleStream.h"

#include <cstddef>
#include <cstdint>

namespace engine::gl {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

TriangleStream::TriangleStream() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // The call stores the currently bound buffer along with the offset, so the buffer must be
    // bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), Offset(offsetof(ColoredVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), Offset(offsetof(ColoredVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                          Offset(offsetof(ColoredVertex, spritePosition)));
    glBindVertexArray(0);
}

TriangleStream::~TriangleStream() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void TriangleStream::Draw(const std::vector<ColoredVertex>& vertices) {
    if (vertices.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(ColoredVertex));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // New storage under the same buffer name leaves the recorded attribute pointers valid, and the
    // list may grow or shrink between calls.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace engine::gl
