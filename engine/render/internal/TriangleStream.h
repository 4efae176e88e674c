#pragma once
// Unindexed coloured triangles rebuilt every frame (line ribbons, particle billboards), drawn
// with one call. Renderer sources only.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/ColoredVertex.h"

namespace engine::gl {

class TriangleStream {
public:
    /// Attribute locations: 0 position, 1 colour, 2 place within a round sprite.
    TriangleStream();
    ~TriangleStream();
    TriangleStream(const TriangleStream&) = delete;
    TriangleStream& operator=(const TriangleStream&) = delete;

    /// Draws the triangles (three vertices each); nothing when the list is empty.
    void Draw(const std::vector<ColoredVertex>& vertices);

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace engine::gl
