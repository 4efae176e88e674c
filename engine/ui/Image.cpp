/*
 * Draws a sprite or a plain panel as a single quad in the element's rectangle. Without a sprite
 * the quad has no texture and an empty texel area.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::Fields(FieldVisitor& visitor, Image& image) {
    GraphicFields(visitor, image);
    visitor.Field("sprite", image.sprite);
    visitor.Field("preserveAspect", image.preserveAspect);
    visitor.Field("cornerRadius", image.cornerRadius);
}

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!sprite || !rect) return;
    // With the anchors joined their span is zero, so sizeDelta is the whole size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = sprite->rect().size();
}

void Image::PopulateQuads(QuadBatch& batch, const RectPlacement& placement) {
    Rect area = placement.rect;
    if (sprite && preserveAspect && area.width > 0 && area.height > 0) {
        const Vector2 native = sprite->rect().size();
        // The smaller ratio makes both sides fit: a 50 × 50 sprite in 200 × 100 gets min(4, 2) = 2
        // and shows as 100 × 100. Raycast still tests the whole rectangle, margins included.
        const float fit = std::min(area.width / native.x, area.height / native.y);
        const Vector2 shown = native * fit;
        area = {area.center().x - shown.x / 2, area.center().y - shown.y / 2, shown.x, shown.y};
    }
    const Rect texels = sprite ? sprite->rect() : Rect{};
    // Mirrored elements have negative scales, hence the absolute values; under uneven scaling the
    // smaller one sets the radius.
    const float pixelsPerUnit = std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
    batch.AddQuad(placement.ToScreen(area), texels, drawnColor(), sprite ? sprite->texture() : nullptr,
                  cornerRadius * pixelsPerUnit);
}

}  // namespace engine::ui
