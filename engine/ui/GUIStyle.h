#pragma once
// How an immediate label looks: text colour, font size, alignment in its rectangle, wrapping.
#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/ui/TextSettings.h"

namespace engine::ui {

class Font;

/// The look of one state of a style (labels have only the normal one).
struct GUIStyleState {
    Color textColor = Color::black();
};

struct GUIStyle {
    GUIStyleState normal;
    /// Pixels per em; 0 uses the default of 13.
    int32_t fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    /// Null uses Font::Default().
    std::shared_ptr<Font> font;
};

}  // namespace engine::ui
