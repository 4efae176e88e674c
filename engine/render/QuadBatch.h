#pragma once
// The textured quads of one 2D drawing pass (the UI's canvases, an immediate label), in drawing
// order, grouped into runs that share a texture so that RenderSystem::DrawQuads draws each run with
// one call. Built on the CPU, also headless.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One corner of a quad as the 2D shader reads it.
struct QuadVertex {
    /// Screen pixels, origin bottom-left.
    Vector2 position;
    /// Texels of the run's texture, origin top-left (ignored for plain colour).
    Vector2 texel;
    Color color;
    /// Pixels from the quad's centre, its half size and its corner radius: the shader rounds the
    /// corners from these.
    Vector2 fromCentre;
    Vector2 halfSize;
    float cornerRadius = 0;
};

class QuadBatch {
public:
    /// Consecutive vertices drawn with one texture; a null texture draws plain colour.
    struct Run {
        std::shared_ptr<const Texture2D> texture;
        size_t firstVertex;
        size_t vertexCount;
    };

    /// Appends a quad covering `screen` (pixels) showing the `texels` part of `texture` (origin
    /// top-left; ignored when `texture` is null) tinted by `color`, its corners rounded by
    /// `cornerRadius` pixels (at most half its shorter side). Empty quads are skipped.
    void AddQuad(const Rect& screen, const Rect& texels, Color color, const std::shared_ptr<const Texture2D>& texture,
                 float cornerRadius = 0);

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    bool empty() const { return vertices_.empty(); }
    void Clear();

private:
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine
