#pragma once
// A UI text: UTF-8 text in a TrueType font at a size, colour and alignment, wrapped to its
// rectangle; it also tells the size it would like to have.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextSettings.h"

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    /// The font; null uses Font::Default().
    std::shared_ptr<Font> font;
    /// Canvas units per em.
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    Text() = default;
    static void Fields(FieldVisitor& visitor, Text& text);

    /// Width the text needs without wrapping (its widest paragraph), canvas units.
    float preferredWidth() const;
    /// Height the text needs wrapped at its rectangle's current width, canvas units.
    float preferredHeight() const;

    void PopulateQuads(QuadBatch& batch, const RectPlacement& placement) override;

private:
    /// The settings for laying the text out in a rectangle of `extents`.
    TextSettings Settings(Vector2 extents) const;
};

}  // namespace engine::ui
