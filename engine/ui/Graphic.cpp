/*
 * Combines a graphic's own colour with the tint and fade laid over it, and hit-tests its screen
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldVisitor.h"

namespace engine::ui {

void Graphic::GraphicFields(FieldVisitor& visitor, Graphic& graphic) {
    visitor.Field("color", graphic.color);
    visitor.Field("raycastTarget", graphic.raycastTarget);
}

Color Graphic::drawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fadeAlpha_};
}

// Alpha plays no part here: a fully faded graphic still takes presses while raycastTarget is set.
bool Graphic::Raycast(Vector2 screen, const RectPlacement& placement) const {
    return raycastTarget && placement.screenRect().Contains(screen);
}

}  // namespace engine::ui
