/*
 * Turns a label placed in top-left screen pixels into glyph quads and draws them at once, keeping
 * nothing between calls.
 */
#include "engine/ui/GUI.h"

#include "engine/render/QuadBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/Screen.h"
#include "engine/ui/internal/TextGenerator.h"
#include "engine/ui/internal/UIRenderer.h"

namespace engine::ui {
namespace {

constexpr int DefaultFontSize = 13;

}  // namespace

// The rectangle is flipped so that y counts from the bottom: on a screen 960 pixels high, y 10 and
// height 20 put the lower edge at 960 - 10 - 20 = 930.
void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (text.empty()) return;
    const int size = style.fontSize > 0 ? style.fontSize : DefaultFontSize;
    const TextSettings settings{.font = style.font ? style.font : Font::Default(),
                                .fontSize = static_cast<float>(size),
                                .alignment = style.alignment,
                                .horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow,
                                .verticalOverflow = VerticalWrapMode::Overflow,
                                .extents = position.size()};
    // Labels are laid out in pixels: the rectangle's lower-left corner, counted from the bottom.
    const Rect local{position.x, static_cast<float>(Screen::height()) - position.y - position.height, position.width,
                     position.height};
    QuadBatch batch;
    // A default placement has origin 0 and scale 1, so local units are already pixels and glyphs
    // are drawn at the very size they are laid out at.
    TextGenerator::AppendQuads(TextGenerator::Layout(text, settings), settings, local, RectPlacement{}, size,
                               style.normal.textColor, batch);
    UIRenderer::DrawImmediate(batch);
}

}  // namespace engine::ui
