#pragma once
// How a piece of text is laid out: font, size, line spacing, where it sits in its rectangle and
// what happens to lines that do not fit.
#include <memory>
#include <span>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

class Font;

/// Where text (or a grid of cells) sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
std::span<const EnumName> FieldEnumNames(TextAnchor);

/// Wrap: lines break to fit the rectangle's width. Overflow: lines run on past it.
enum class HorizontalWrapMode { Wrap, Overflow };
std::span<const EnumName> FieldEnumNames(HorizontalWrapMode);

/// Truncate: lines that do not fit the rectangle's height are left out. Overflow: they are shown.
enum class VerticalWrapMode { Truncate, Overflow };
std::span<const EnumName> FieldEnumNames(VerticalWrapMode);

/// 0, 0.5 or 1: how far along each axis an anchor places things (x left to right, y bottom to top).
Vector2 AlignmentFactors(TextAnchor anchor);

struct TextSettings {
    std::shared_ptr<Font> font;
    /// Units per em, in the units of the rectangle (canvas units, or pixels for immediate labels).
    float fontSize = 14;
    /// Multiplies the font's distance between lines.
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Size of the rectangle the text is laid out in.
    Vector2 extents;
};

}  // namespace engine::ui
