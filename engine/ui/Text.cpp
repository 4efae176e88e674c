/*
 * Gathers the component's fields into a TextSettings and leaves measuring, layout and quad
 * building to TextGenerator. Measuring and drawing both go through Settings, so they agree on
 * font, spacing and wrapping. No layout is stored: each call works from the current text and
 * fields, so changing a field needs no refresh.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/TextGenerator.h"

namespace engine::ui {

void Text::Fields(FieldVisitor& visitor, Text& text) {
    GraphicFields(visitor, text);
    visitor.Field("text", text.text);
    visitor.Field("font", text.font);
    visitor.Field("fontSize", text.fontSize);
    visitor.Field("alignment", text.alignment);
    visitor.Field("lineSpacing", text.lineSpacing);
    visitor.Field("horizontalOverflow", text.horizontalOverflow);
    visitor.Field("verticalOverflow", text.verticalOverflow);
}

TextSettings Text::Settings(Vector2 extents) const {
    // A text of no size has nothing to lay out; without a font the generator lays out nothing.
    std::shared_ptr<Font> shown = fontSize <= 0 ? nullptr : font ? font : Font::Default();
    return {.font = std::move(shown),
            .fontSize = static_cast<float>(fontSize),
            .lineSpacing = lineSpacing,
            .alignment = alignment,
            .horizontalOverflow = horizontalOverflow,
            .verticalOverflow = verticalOverflow,
            .extents = extents};
}

// Empty extents will do here, since this width is measured without wrapping.
float Text::preferredWidth() const { return TextGenerator::PreferredWidth(text, Settings({})); }

float Text::preferredHeight() const {
    return TextGenerator::PreferredHeight(text, Settings(RectTransform::PlacementOf(gameObject()).rect.size()));
}

// Layout works in canvas units; pixelSize is the font size in screen pixels. A font size of 14 at
// a canvas scale of 1.5 gives 21, and the lower bound of 1 keeps very small scales from rounding
// to zero.
void Text::PopulateQuads(QuadBatch& batch, const RectPlacement& placement) {
    if (text.empty()) return;
    const TextSettings settings = Settings(placement.rect.size());
    const TextLayout layout = TextGenerator::Layout(text, settings);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(settings.fontSize * placement.canvasScale)));
    TextGenerator::AppendQuads(layout, settings, placement.rect, placement, pixelSize, drawnColor(), batch);
}

}  // namespace engine::ui
