#pragma once
// Lays text out: UTF-8 decoding, line breaking at spaces and between CJK characters, alignment in
// a rectangle, and the sizes texts would like to have. Texts and immediate labels share it, for
// measuring (also headless) and for drawing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextSettings.h"

namespace engine {
class QuadBatch;
}  // namespace engine

namespace engine::ui {

struct RectPlacement;

/// Characters placed in a rectangle.
struct TextLayout {
    struct PlacedCharacter {
        char32_t character;
        /// Pen position on the baseline, from the rectangle's top-left corner (x right, y up, so
        /// lines below the top have negative y).
        Vector2 pen;
    };
    std::vector<PlacedCharacter> characters;
    /// Lines laid out (before truncation, for the preferred height).
    int lineCount = 0;
    /// Width of the widest line.
    float width = 0;
};

class TextGenerator {
public:
    /// Places the characters of `text` in a rectangle of `settings.extents`. Without a font the
    /// layout is empty.
    static TextLayout Layout(std::string_view text, const TextSettings& settings);
    /// Width the text needs on one line per paragraph (no wrapping).
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    /// Height the text needs with the settings' wrapping at the rectangle's width, no truncation.
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

    /// Appends a quad per visible character of `layout` (laid out with `settings`) to `batch`:
    /// `local` is the rectangle the layout was made for, in the units of `placement`; glyphs are
    /// drawn at `pixelSize` pixels per em and scaled to the placement from there.
    static void AppendQuads(const TextLayout& layout, const TextSettings& settings, const Rect& local,
                            const RectPlacement& placement, int pixelSize, Color color, QuadBatch& batch);
};

}  // namespace engine::ui
