#pragma once
// A UI picture: a sprite tinted by the graphic's colour, or, without a sprite, a plain panel of
// that colour whose corners may be rounded.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    /// Keeps the sprite's proportions, centred in the rectangle, instead of stretching it.
    bool preserveAspect = false;
    /// Radius of the rounded corners, canvas units.
    float cornerRadius = 0;

    Image() = default;
    static void Fields(FieldVisitor& visitor, Image& image);

    /// Sizes the rectangle to the sprite's size in pixels (anchors joined at the lower-left
    /// anchor, as a size only means something then). Nothing without a sprite or a RectTransform.
    void SetNativeSize();

    void PopulateQuads(QuadBatch& batch, const RectPlacement& placement) override;
};

}  // namespace engine::ui
