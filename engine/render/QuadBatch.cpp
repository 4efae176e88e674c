/*
 * Collects screen rectangles as six vertices each and groups neighbours that share a texture into
 * runs. Only the latest run can grow, so quads keep the order they were added in: textures A, A,
 * B, A make three runs of 12, 6 and 6 vertices. Keeping quads of one texture together therefore
 * keeps the runs few.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace engine {

void QuadBatch::AddQuad(const Rect& screen, const Rect& texels, Color color,
                        const std::shared_ptr<const Texture2D>& texture, float cornerRadius) {
    // Comes before a run is opened, so no run stays empty, and ensures the positive half sizes
    // that the clamp of the radius needs.
    if (screen.width <= 0 || screen.height <= 0 || color.a <= 0) return;
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, vertices_.size(), 0});

    const Vector2 halfSize{screen.width / 2, screen.height / 2};
    // At most half the shorter side: a 20 × 10 quad asked for radius 8 gets 5.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(halfSize.x, halfSize.y));
    auto corner = [&](float x, float y, float u, float v) {
        const Vector2 position{x, y};
        vertices_.push_back({.position = position,
                             .texel = {u, v},
                             .color = color,
                             .fromCentre = position - screen.center(),
                             .halfSize = halfSize,
                             .cornerRadius = radius});
    };
    // The top edge of the quad (larger y) shows the top row of the texels.
    const float left = screen.xMin(), right = screen.xMax(), bottom = screen.yMin(), top = screen.yMax();
    corner(left, bottom, texels.xMin(), texels.yMax());
    corner(right, bottom, texels.xMax(), texels.yMax());
    corner(right, top, texels.xMax(), texels.yMin());
    corner(left, bottom, texels.xMin(), texels.yMax());
    corner(right, top, texels.xMax(), texels.yMin());
    corner(left, top, texels.xMin(), texels.yMin());
    runs_.back().vertexCount += 6;
}

void QuadBatch::Clear() {
    // Both go together, since runs hold offsets into the vertices.
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine
